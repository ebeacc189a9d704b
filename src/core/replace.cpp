// SPDX-License-Identifier: MIT
#include "core/replace.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/pathstyle.h"

namespace tarnix {
namespace {

constexpr std::string_view kPrefix = ".tarnix-";
constexpr std::string_view kNew = "tmp";
constexpr std::string_view kKept = "old";
constexpr std::string_view kNone = "none";
constexpr std::string_view kMoved = "moved";
constexpr char kGoesOnAs = '=';

// folder + ".tarnix-" + tag + "." + name + "." + kind
std::string OurName(std::string_view folder, std::string_view tag, std::string_view name,
                    std::string_view kind) {
  std::string path(folder);
  path += kPrefix;
  path += tag;
  path += '.';
  path += name;
  path += '.';
  path += kind;
  return path;
}

// A tag for a group: the clock's ticks and a count of the tags made, so
// tags stay apart within the process, and the folder lock keeps other
// processes out; one whose first name is taken is passed over.
std::string FreeTag(FileSystem& fs, std::string_view folder, std::string_view firstName) {
  static unsigned long long made = 0;
  for (;;) {
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char tag[48];
    std::snprintf(tag, sizeof tag, "%llx-%llx", ticks & 0xffffffffffull, ++made);
    if (!fs.FileExists(OurName(folder, tag, firstName, kNew))) return tag;
  }
}

// A file of a group and the names it goes by while the group is replaced;
// a name is empty where it does not apply.
struct Member {
  std::string target;
  std::string fresh;   // its new file
  std::string kept;    // its old file, kept aside
  std::string none;    // the mark that it had no old file
  std::string backup;      // the file its old file goes on as
  std::string backupKept;  // the backup's own old file, kept aside
  std::string moved;       // the mark that its old file went on as the backup
  bool movedOn = false;    // its old file is the backup now
};

// The file a step failed for, with the reason, asked for before anything
// else is tried.
FileFailure FailureOf(FileSystem& fs, std::string_view path) {
  return {Text(path), WhyFailed(fs, path)};
}

bool RemoveIfThere(FileSystem& fs, const std::string& path) {
  return path.empty() || !fs.FileExists(path) || fs.RemoveFile(path);
}

// Puts every member back as it was before the group: those placed (their
// new file in place) and those kept aside. Our names are removed last, and
// only when everything else was put back, so that a failure here leaves a
// group that FinishInterruptedWrites puts back later.
void Undo(FileSystem& fs, const std::vector<Member>& members, size_t placed) {
  // The first step that fails ends it: a later one could put a file where
  // the failed one still has to go. A "moved" mark goes as soon as its file
  // is back, before the backup's own old file comes back where it was.
  for (size_t j = 0; j < members.size(); ++j) {
    const Member& m = members[j];
    bool back = true;
    if (m.movedOn) {
      back = fs.Rename(m.backup, m.target);
    } else if (!m.kept.empty() && fs.FileExists(m.kept)) {
      back = fs.Rename(m.kept, m.target);
    } else if (!m.none.empty() && j < placed) {
      back = fs.RemoveFile(m.target);
    }
    back = back && RemoveIfThere(fs, m.moved);
    if (back && !m.backupKept.empty() && fs.FileExists(m.backupKept)) {
      back = fs.Rename(m.backupKept, m.backup);
    }
    if (!back) return;
  }
  for (const Member& m : members) {
    for (const std::string* ours : {&m.none, &m.fresh}) (void)RemoveIfThere(fs, *ours);
  }
}

// One of our names, split: ".tarnix-<tag>.<name>.<kind>".
struct OurParts {
  std::string tag;
  std::string name;
  std::string backup;  // after '=' in the name of an old file that goes on as a backup
  std::string kind;
};

std::optional<OurParts> SplitOurName(std::string_view file) {
  if (!IsTemporaryName(file)) return std::nullopt;
  file.remove_prefix(kPrefix.size());
  const size_t tagEnd = file.find('.');
  const size_t kindStart = file.rfind('.');
  if (tagEnd == std::string_view::npos || kindStart <= tagEnd) return std::nullopt;
  OurParts parts{std::string(file.substr(0, tagEnd)),
                 std::string(file.substr(tagEnd + 1, kindStart - tagEnd - 1)),
                 {},
                 std::string(file.substr(kindStart + 1))};
  if (const size_t at = parts.name.find(kGoesOnAs); at != std::string::npos) {
    parts.backup = parts.name.substr(at + 1);
    parts.name.resize(at);
  }
  // Only names of this folder are touched.
  for (const std::string* name : {&parts.name, &parts.backup}) {
    if (name->find_first_of("/\\:") != std::string::npos || *name == "." || *name == "..") {
      return std::nullopt;
    }
  }
  return parts;
}

bool IsPlainName(std::string_view name) {
  return !name.empty() && name.find(kGoesOnAs) == std::string_view::npos;
}

}  // namespace

bool IsTemporaryName(std::string_view name) {
  if (!name.starts_with(kPrefix)) return false;
  for (const std::string_view kind : {kNew, kKept, kNone, kMoved}) {
    if (name.size() > kPrefix.size() + kind.size() + 1 && name.ends_with(kind) &&
        name[name.size() - kind.size() - 1] == '.') {
      return true;
    }
  }
  return false;
}

bool ReplaceWholeFile(FileSystem& fs, std::string_view path, std::string_view bytes,
                      Text* failure) {
  const FileWrite one{path, bytes};
  std::optional<FileFailure> failed = ReplaceFileGroup(fs, {&one, 1});
  if (failed && failure != nullptr) *failure = std::move(failed->reason);
  return !failed.has_value();
}

std::optional<FileFailure> ReplaceFileGroup(FileSystem& fs, std::span<const FileWrite> files) {
  if (files.empty()) return std::nullopt;
  const PathStyle style = fs.Style();
  const Text folder = FolderPart(style, files[0].path);
  for (const FileWrite& file : files) {
    if (FolderPart(style, file.path) != folder) {
      throw std::invalid_argument("ReplaceFileGroup: the files of a group lie in one folder");
    }
    if (!IsPlainName(file.path.substr(folder.size())) ||
        (!file.keepOldAs.empty() && !IsPlainName(file.keepOldAs))) {
      throw std::invalid_argument("ReplaceFileGroup: a name of the group holds '='");
    }
  }
  const std::string tag = FreeTag(fs, folder, files[0].path.substr(folder.size()));
  std::vector<Member> members;
  members.reserve(files.size());
  for (const FileWrite& file : files) {
    const std::string_view name = file.path.substr(folder.size());
    Member m;
    m.target = std::string(file.path);
    m.fresh = OurName(folder, tag, name, kNew);
    if (!file.keepOldAs.empty()) m.backup = folder + std::string(file.keepOldAs);
    members.push_back(std::move(m));
  }

  // 1. The new files, in full; a backup that may not be replaced stops
  // the group first.
  for (size_t i = 0; i < files.size(); ++i) {
    const Member& m = members[i];
    const bool backupFree = m.backup.empty() || fs.MayReplace(m.backup);
    if (!backupFree || !fs.WriteReplacement(m.fresh, files[i].bytes, m.target)) {
      FileFailure failure = FailureOf(fs, backupFree ? m.target : m.backup);
      for (size_t j = 0; j < i; ++j) (void)fs.RemoveFile(members[j].fresh);
      return failure;
    }
  }
  // A group of one needs nothing kept aside: the rename replaces the file
  // in one step.
  if (members.size() == 1 && members[0].backup.empty()) {
    if (!fs.Rename(members[0].fresh, members[0].target)) {
      FileFailure failure = FailureOf(fs, members[0].target);
      (void)fs.RemoveFile(members[0].fresh);
      return failure;
    }
    fs.SyncFolder(folder);
    return std::nullopt;
  }
  // 2. The old files kept aside; one that goes on as a backup goes there
  // at once, once the backup's own old file is kept aside.
  for (size_t i = 0; i < members.size(); ++i) {
    Member& m = members[i];
    const std::string_view name = std::string_view(m.target).substr(folder.size());
    bool kept = true;
    if (!m.backup.empty() && fs.FileExists(m.backup)) {
      m.backupKept = OurName(folder, tag, std::string_view(m.backup).substr(folder.size()), kKept);
      kept = fs.KeepAside(m.backup, m.backupKept);
    }
    if (kept && !fs.FileExists(m.target)) {
      m.none = OurName(folder, tag, name, kNone);
      kept = fs.MakeEmptyFile(m.none);
    } else if (kept && m.backup.empty()) {
      m.kept = OurName(folder, tag, name, kKept);
      kept = fs.KeepAside(m.target, m.kept);
    } else if (kept) {
      m.moved = OurName(folder, tag, std::string(name) + kGoesOnAs + m.backup.substr(folder.size()),
                        kMoved);
      kept = fs.MakeEmptyFile(m.moved) && fs.KeepAside(m.target, m.backup);
      m.movedOn = kept;
    }
    if (!kept) {
      FileFailure failure = FailureOf(fs, m.target);
      Undo(fs, members, 0);
      return failure;
    }
  }
  // 3. The new files in place.
  for (size_t i = 0; i < members.size(); ++i) {
    if (!fs.Rename(members[i].fresh, members[i].target)) {
      FileFailure failure = FailureOf(fs, members[i].target);
      Undo(fs, members, i);
      return failure;
    }
  }
  // 4. What is left of ours goes.
  fs.SyncFolder(folder);
  for (const Member& m : members) {
    for (const std::string* ours : {&m.kept, &m.backupKept, &m.none, &m.moved}) {
      (void)RemoveIfThere(fs, *ours);
    }
  }
  return std::nullopt;
}

std::optional<FileFailure> FinishInterruptedWrites(FileSystem& fs, std::string_view folder) {
  std::optional<FileFailure> unfinished;
  // Our names by group, each with its parts.
  std::map<std::string, std::vector<std::pair<std::string, OurParts>>> groups;
  std::vector<std::string> strays;
  for (const Text& name : fs.FileNames(folder)) {
    if (!IsTemporaryName(name)) continue;
    std::string path = std::string(folder) + name;
    if (std::optional<OurParts> parts = SplitOurName(name)) {
      groups[parts->tag].emplace_back(std::move(path), std::move(*parts));
    } else {
      strays.push_back(std::move(path));
    }
  }
  if (groups.empty() && strays.empty()) return std::nullopt;
  const auto in = [folder](const std::string& name) { return std::string(folder) + name; };
  for (const auto& [tag, names] : groups) {
    const bool unplaced = std::any_of(names.begin(), names.end(),
                                      [](const auto& entry) { return entry.second.kind == kNew; });
    if (unplaced) {
      // Back to the files from before the group: an old file that went on
      // as a backup comes back from there, then every old file kept aside,
      // and a new one where there was none goes; our names go once all is
      // back. The first step that fails ends it, as in Undo; the group then
      // stays for a later call.
      bool back = true;
      const auto step = [&](bool done, const std::string& path) {
        if (!done && !unfinished) unfinished = FailureOf(fs, path);
        back = done;
        return done;
      };
      // While a "moved" mark is there, its backup holds nothing but the
      // old file of its name: the mark goes once that is back.
      for (const auto& [path, parts] : names) {
        if (parts.kind != kMoved) continue;
        if (fs.FileExists(in(parts.backup)) &&
            !step(fs.Rename(in(parts.backup), in(parts.name)), in(parts.name))) {
          break;
        }
        if (!step(fs.RemoveFile(path), path)) break;
      }
      for (const auto& [path, parts] : names) {
        if (!back) break;
        if (parts.kind == kKept) step(fs.Rename(path, in(parts.name)), in(parts.name));
        if (parts.kind == kNone && !fs.FileExists(OurName(folder, tag, parts.name, kNew))) {
          step(RemoveIfThere(fs, in(parts.name)), in(parts.name));
        }
      }
      if (!back) continue;
    }
    // Put back, or finished: what is left of ours goes.
    for (const auto& [path, parts] : names) (void)RemoveIfThere(fs, path);
  }
  for (const std::string& path : strays) (void)RemoveIfThere(fs, path);
  fs.SyncFolder(folder);
  return unfinished;
}

}  // namespace tarnix
