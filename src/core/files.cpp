#include "files.h"

#include <optional>
#include <string>

#include "profile.h"

namespace tarnix {

namespace {

constexpr std::string_view kProbeName = "~!789.~~~";
constexpr uint32_t kNameTries = 999'999;

// The first name of the numbered series that no file has; nullopt when every
// name tried is taken.
std::optional<Text> FindFreeName(FileSystem& fs, std::string_view name) {
  const PathStyle style = fs.Style();
  const Text folder = FolderPart(style, name);
  const Text extension = ExtensionOf(style, name);
  const std::string_view base =
      name.substr(folder.size(), name.size() - folder.size() - extension.size());
  Text candidate(name);
  for (uint32_t n = 1; n <= kNameTries; ++n) {
    if (!fs.FileExists(candidate)) return candidate;
    candidate = folder;
    candidate.append(base);
    candidate += '-';
    candidate += std::to_string(n);
    candidate += extension;
  }
  return std::nullopt;
}

// Where the probe goes on POSIX: the path's folder part when that folder
// exists, else the nearest existing folder above it. The current folder for a
// relative path none of whose folders exists; nullopt when not even the root
// of an absolute path exists.
std::optional<Text> NearestExistingFolder(FileSystem& fs, const Text& path) {
  const PathStyle style = fs.Style();
  Text folder = FolderPart(style, path);
  while (!folder.empty() && !fs.FolderExists(folder)) {
    while (!folder.empty() && IsSeparator(style, folder.back())) folder.pop_back();
    folder = FolderPart(style, folder);
  }
  if (folder.empty() && !RootOf(style, path).empty()) return std::nullopt;
  return folder;
}

// Windows: whether the walk's prefix names a folder below a drive root.
// POSIX: every prefix below the root.
bool IsFolderToMake(PathStyle style, const Text& prefix) {
  return style == PathStyle::Windows ? prefix.size() > 3 : !prefix.empty();
}

void NextWindowsPart(PathWalk& walk, std::string_view path) {
  const size_t length = path.size();
  if (length <= 3) {
    walk.more = false;
    return;
  }
  const size_t start = walk.position == 0 ? 0 : walk.position - 1;
  if (start >= length) {
    walk.more = false;
    return;
  }
  const size_t stop = path.find('\\', start);
  std::string_view part;
  if (stop == std::string_view::npos) {
    part = path.substr(start);
    walk.position = length;
    walk.more = false;
  } else {
    part = path.substr(start, stop - start);
    if (stop + 1 < length) {
      walk.position = stop + 2;  // 1-based index just after the backslash
      walk.more = true;
    } else {
      walk.position = length;
      walk.more = false;
    }
  }
  if (part.empty()) {
    walk.more = false;
    return;
  }
  if (!walk.first) walk.prefix += '\\';
  walk.prefix.append(part);
}

// POSIX: a run of '/' separates two parts; a leading '/' is the root, which
// the prefix starts with but which is never a part of its own.
void NextPosixPart(PathWalk& walk, std::string_view path) {
  const size_t length = path.size();
  size_t start = walk.position == 0 ? 0 : walk.position - 1;
  while (start < length && path[start] == '/') ++start;
  if (start >= length) {
    walk.position = length;
    walk.more = false;
    return;
  }
  size_t stop = path.find('/', start);
  if (stop == std::string_view::npos) stop = length;
  const std::string_view part = path.substr(start, stop - start);
  size_t next = stop;
  while (next < length && path[next] == '/') ++next;
  if (next < length) {
    walk.position = next + 1;
    walk.more = true;
  } else {
    walk.position = length;
    walk.more = false;
  }
  if (walk.first) {
    walk.prefix.clear();
    if (path.front() == '/') walk.prefix.push_back('/');
  } else {
    walk.prefix += '/';
  }
  walk.prefix.append(part);
}

}  // namespace

bool CanWriteTo(FileSystem& fs, std::string_view path) {
  const Text trimmed = TrimCopy(path);
  if (trimmed.empty()) return false;

  std::optional<Text> probe;
  bool created = false;
  try {
    Text first;
    if (fs.Style() == PathStyle::Windows) {
      first = Text(1, trimmed.front()) + ":\\";
    } else {
      const auto folder = NearestExistingFolder(fs, trimmed);
      if (!folder) return false;
      first = *folder;
    }
    first.append(kProbeName);
    probe = FindFreeName(fs, first);
    if (!probe) return false;  // every name is taken: touch none of them
    created = fs.MakeEmptyFile(*probe);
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

Text FreeFileName(FileSystem& fs, std::string_view name) {
  auto free = FindFreeName(fs, name);
  return free ? std::move(*free) : Text(name);
}

Text ReadIniText(FileSystem& fs, std::string_view file, std::string_view section,
                 std::string_view key, std::string_view defaultValue) {
  Text value = ReadProfileString(fs, file, section, key, defaultValue);
  TrimSpaces(value);
  return value;
}

void WriteIniText(FileSystem& fs, std::string_view file, std::string_view section,
                  std::string_view key, std::string_view value) {
  WriteProfileString(fs, file, section, key, TrimCopy(value));
}

void WriteIniTextGuarded(FileSystem& fs, std::string_view file, std::string_view section,
                         std::string_view key, std::string_view value) {
  if (CanWriteTo(fs, file)) WriteIniText(fs, file, section, key, value);
}

void NextPathPart(PathStyle style, PathWalk& walk, std::string_view path) {
  if (style == PathStyle::Windows) {
    NextWindowsPart(walk, path);
  } else {
    NextPosixPart(walk, path);
  }
}

bool MakePath(FileSystem& fs, std::string_view path) {
  const PathStyle style = fs.Style();
  bool result = true;
  PathWalk walk;
  while (walk.more) {
    NextPathPart(style, walk, path);
    walk.first = false;
    if (!IsFolderToMake(style, walk.prefix)) continue;
    try {
      if (!fs.MakeFolder(walk.prefix)) result = false;
    } catch (...) {
      result = false;
    }
  }
  return result;
}

LineList LoadLines(FileSystem& fs, std::string_view file) {
  const auto bytes = fs.ReadWhole(file);
  if (!bytes) throw PlatformError(FormatPlatformMessage(CannotOpenFile, file));
  return LineList::FromBytes(*bytes);
}

void SaveLines(FileSystem& fs, std::string_view file, const LineList& lines) {
  if (!fs.WriteWhole(file, lines.ToBytes())) {
    throw PlatformError(FormatPlatformMessage(CannotCreateFile, file));
  }
}

}  // namespace tarnix
