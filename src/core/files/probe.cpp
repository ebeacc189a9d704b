// SPDX-License-Identifier: MIT
#include "core/files/probe.h"

#include <optional>
#include <string>

#include "core/files/path_style.h"

namespace tarnix {
namespace {

constexpr uint32_t kNameTries = 999'999;

// The first name of the numbered series that is not taken; nullopt when every
// name tried is taken.
template <typename Taken>
std::optional<std::string> FindFreeName(FileSystem& fs, std::string_view name, Taken taken) {
  const PathStyle style = fs.Style();
  const std::string folder = FolderPart(style, name);
  const std::string extension = ExtensionOf(style, name);
  const std::string_view base =
      name.substr(folder.size(), name.size() - folder.size() - extension.size());
  std::string candidate(name);
  for (uint32_t n = 1; n <= kNameTries; ++n) {
    if (!taken(candidate)) return candidate;
    candidate = folder;
    candidate.append(base);
    candidate += '-';
    candidate += std::to_string(n);
    candidate += extension;
  }
  return std::nullopt;
}

// Where the probe goes: the path's folder part when that folder exists, else
// the nearest existing folder above it, never above the path's root (a drive
// root such as C:\, a network share's root, or /). The current folder for a
// relative path none of whose folders exists; nullopt when not even the root
// of an absolute path exists, and for a path that names no folder it could
// climb to (such as "1:\x").
std::optional<std::string> NearestExistingFolder(FileSystem& fs, const std::string& path) {
  const PathStyle style = fs.Style();
  const std::string root = RootOf(style, path);
  std::string folder = FolderPart(style, path);
  while (!folder.empty() && !fs.FolderExists(folder)) {
    if (!root.empty() && folder.size() <= root.size()) return std::nullopt;
    std::string above = folder;
    while (!above.empty() && IsSeparator(style, above.back())) above.pop_back();
    above = FolderPart(style, above);
    if (above.size() >= folder.size()) return std::nullopt;
    folder = std::move(above);
  }
  if (folder.empty() && !root.empty()) return std::nullopt;
  return folder;
}

}  // namespace

bool CanWriteTo(FileSystem& fs, std::string_view path) {
  // The path without the blanks around it.
  const size_t start = path.find_first_not_of(' ');
  const std::string trimmed(start == std::string_view::npos
                                ? std::string_view()
                                : path.substr(start, path.find_last_not_of(' ') + 1 - start));
  if (trimmed.empty()) return false;

  std::optional<std::string> probe;
  bool created = false;
  try {
    // On Windows too: a standard user of current Windows cannot create files
    // in the root of the system drive, which a probe of the drive root would
    // take for a read-only disk.
    const auto folder = NearestExistingFolder(fs, trimmed);
    if (!folder) return false;
    std::string first = *folder;
    first.append(ProbeFileName);
    // The probe steps past a name taken by a folder as well as by a file.
    probe = FindFreeName(
        fs, first, [&fs](const std::string& n) { return fs.FileExists(n) || fs.FolderExists(n); });
    if (!probe) return false;  // every name is taken: touch none of them
    created = fs.MakeEmptyFile(*probe).ok();
  } catch (...) {
    created = false;
  }
  // Only a probe this call made is deleted: a name that was taken after all
  // (a dangling link, a file made meanwhile) stays as it was.
  if (created) {
    try {
      (void)fs.RemoveFile(*probe);
    } catch (...) {
    }
  }
  return created;
}

std::string FreeFileName(FileSystem& fs, std::string_view name) {
  auto free = FindFreeName(fs, name, [&fs](const std::string& n) { return fs.FileExists(n); });
  return free ? std::move(*free) : std::string(name);
}

}  // namespace tarnix
