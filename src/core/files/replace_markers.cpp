// SPDX-License-Identifier: MIT
#include "core/files/replace_markers.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/files/replace.h"

namespace tarnix {
namespace {

constexpr std::string_view kNew = "tmp";
constexpr std::string_view kKept = "old";
constexpr std::string_view kNone = "none";
constexpr std::string_view kMoved = "moved";
constexpr std::string_view kKinds[] = {kNew, kKept, kNone, kMoved};
constexpr char kGoesOnAs = '=';

// One marker name, split: ".tarnix-<tag>.<name>[=<backup>].<kind>".
struct Marker {
  std::string path;
  std::string tag;
  std::string name;
  std::string backup;  // after '=' in the name of a "moved" mark
  std::string kind;
};

bool IsNameOfThisFolder(std::string_view name) {
  return name.find_first_of("/\\:") == std::string_view::npos && name != "." && name != "..";
}

// The marker's parts; nullopt for a name that tells of no file of the
// folder.
std::optional<Marker> SplitMarker(std::string_view folder, std::string_view file) {
  const std::string_view full = file;
  file.remove_prefix(TemporaryNamePrefix.size());
  const size_t tagEnd = file.find('.');
  const size_t kindStart = file.rfind('.');
  if (tagEnd == std::string_view::npos || kindStart <= tagEnd) return std::nullopt;
  Marker marker{std::string(folder) + std::string(full),
                std::string(file.substr(0, tagEnd)),
                std::string(file.substr(tagEnd + 1, kindStart - tagEnd - 1)),
                {},
                std::string(file.substr(kindStart + 1))};
  if (const size_t at = marker.name.find(kGoesOnAs); at != std::string::npos) {
    marker.backup = marker.name.substr(at + 1);
    marker.name.resize(at);
  }
  if (!IsNameOfThisFolder(marker.name) || !IsNameOfThisFolder(marker.backup)) return std::nullopt;
  return marker;
}

// Back to the files from before the group: an old file that went on as a
// backup comes back from there, then every old file kept aside, and a new
// one where there was none goes. The first step that fails ends it: a later
// one could put a file where the failed one still has to go.
Status PutBack(FileSystem& fs, std::string_view folder, const std::vector<Marker>& group) {
  const auto in = [folder](const std::string& name) { return std::string(folder) + name; };
  const auto placed = [&group](const std::string& name) {
    return std::none_of(group.begin(), group.end(),
                        [&](const Marker& m) { return m.kind == kNew && m.name == name; });
  };
  // While a "moved" mark is there, its backup holds nothing but the old
  // file of its name: the mark goes once that is back.
  for (const Marker& m : group) {
    if (m.kind != kMoved) continue;
    if (fs.FileExists(in(m.backup))) {
      if (Status back = fs.Rename(in(m.backup), in(m.name)); !back.ok()) return WhyFailed(fs, back);
    }
    if (Status gone = fs.RemoveFile(m.path); !gone.ok()) return WhyFailed(fs, gone);
  }
  for (const Marker& m : group) {
    Status step;
    if (m.kind == kKept) step = fs.Rename(m.path, in(m.name));
    if (m.kind == kNone && placed(m.name)) step = fs.RemoveIfThere(in(m.name));
    if (!step.ok()) return WhyFailed(fs, step);
  }
  return {};
}

}  // namespace

bool IsOurNameOfKind(std::string_view name, std::string_view kind) {
  return name.starts_with(TemporaryNamePrefix) &&
         name.size() > TemporaryNamePrefix.size() + kind.size() + 1 && name.ends_with(kind) &&
         name[name.size() - kind.size() - 1] == '.';
}

bool IsMarkerName(std::string_view name) {
  return std::any_of(std::begin(kKinds), std::end(kKinds),
                     [name](std::string_view kind) { return IsOurNameOfKind(name, kind); });
}

Status FinishMarkedGroups(FileSystem& fs, std::string_view folder,
                          std::span<const std::string> names) {
  std::map<std::string, std::vector<Marker>> groups;  // by tag
  std::vector<std::string> strays;
  for (const std::string& name : names) {
    if (std::optional<Marker> marker = SplitMarker(folder, name)) {
      groups[marker->tag].push_back(std::move(*marker));
    } else {
      strays.push_back(std::string(folder) + name);
    }
  }
  Status unfinished;
  for (const auto& [tag, group] : groups) {
    const bool unplaced =
        std::any_of(group.begin(), group.end(), [](const Marker& m) { return m.kind == kNew; });
    if (Status failed = unplaced ? PutBack(fs, folder, group) : Status(); !failed.ok()) {
      if (unfinished.ok()) unfinished = std::move(failed);
      continue;  // stays for a later call
    }
    for (const Marker& m : group) (void)fs.RemoveIfThere(m.path);
  }
  for (const std::string& path : strays) (void)fs.RemoveIfThere(path);
  return unfinished;
}

}  // namespace tarnix
