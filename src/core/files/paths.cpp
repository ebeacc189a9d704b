// SPDX-License-Identifier: MIT
#include "core/files/paths.h"

namespace tarnix {
namespace {

// Windows: whether the walk's prefix names a folder below a drive root.
// POSIX: every prefix below the root.
bool IsFolderToMake(PathStyle style, const std::string& prefix) {
  // On Windows "C:" has 2 characters and is skipped, while "C:\a" has 4 and is made. On POSIX the
  // prefix is empty only when the path has no part at all, as in "/".
  return style == PathStyle::Windows ? prefix.size() > 3 : !prefix.empty();
}

void NextWindowsPart(PathWalk& walk, std::string_view path) {
  const size_t length = path.size();
  if (length <= 3) {
    walk.more = false;
    return;
  }
  // The stored position is 1-based; 0 is taken as the beginning too.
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
      // In "C:\Games\x" the first backslash is at index 2, so the position becomes 4 and the next
      // call starts at index 3, on the 'G'.
      walk.position = stop + 2;  // 1-based index just after the backslash
      walk.more = true;
    } else {
      walk.position = length;
      walk.more = false;
    }
  }
  // The prefix stays as it was. A path that begins with a backslash ends here on the first call,
  // with an empty prefix.
  if (part.empty()) {
    walk.more = false;
    return;
  }
  if (!walk.first) walk.prefix += '\\';
  walk.prefix.append(part);
}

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
  // Separators after the part are skipped now, so that more is true only if another part follows:
  // "a//b/" gives "a", then "b", and ends.
  size_t next = stop;
  while (next < length && path[next] == '/') ++next;
  if (next < length) {
    walk.position = next + 1;
    walk.more = true;
  } else {
    walk.position = length;
    walk.more = false;
  }
  // A leading '/' is put in front of the first part alone; later parts are joined by a single '/',
  // however many the path had.
  if (walk.first) {
    walk.prefix.clear();
    if (path.front() == '/') walk.prefix.push_back('/');
  } else {
    walk.prefix += '/';
  }
  walk.prefix.append(part);
}

}  // namespace

void NextPathPart(PathStyle style, PathWalk& walk, std::string_view path) {
  if (style == PathStyle::Windows) {
    NextWindowsPart(walk, path);
  } else {
    NextPosixPart(walk, path);
  }
}

Status MakePath(FileSystem& fs, std::string_view path) {
  const PathStyle style = fs.Style();
  Status result;
  PathWalk walk;
  while (walk.more) {
    NextPathPart(style, walk, path);
    // Must be cleared between calls: while it is set, the Windows step adds no separator and the
    // POSIX step starts the prefix afresh.
    walk.first = false;
    if (!IsFolderToMake(style, walk.prefix)) continue;
    Status made;
    try {
      made = fs.MakeFolder(walk.prefix);
    } catch (...) {
      // An exception counts as a failure of this one folder, and the walk goes on.
      made = Status::Failed(Step::Create, walk.prefix);
    }
    // Keeps the first failure without stopping, so deeper folders are still tried below one that
    // could not be made because it exists.
    if (result.ok()) result = std::move(made);
  }
  return result;
}

}  // namespace tarnix
