// SPDX-License-Identifier: MIT
#include "core/files/path_style.h"

namespace tarnix {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Index of the last character that ends a folder part, or npos.
size_t LastFolderEnd(PathStyle style, std::string_view path) {
  // The ':' makes "C:a.txt" split into "C:" and "a.txt". A '/' does not end a folder part in this
  // style.
  if (style == PathStyle::Windows) return path.find_last_of("\\:");
  return path.find_last_of('/');
}

}  // namespace

PathStyle HostPathStyle() {
#ifdef _WIN32
  return PathStyle::Windows;
#else
  return PathStyle::Posix;
#endif
}

char Separator(PathStyle style) { return style == PathStyle::Windows ? '\\' : '/'; }

bool IsSeparator(PathStyle style, char c) { return c == Separator(style); }

std::string FolderPart(PathStyle style, std::string_view path) {
  const size_t end = LastFolderEnd(style, path);
  if (end == std::string_view::npos) return {};
  return std::string(path.substr(0, end + 1));
}

std::string ExtensionOf(PathStyle style, std::string_view path) {
  const size_t end = LastFolderEnd(style, path);
  const size_t nameStart = end == std::string_view::npos ? 0 : end + 1;
  const size_t dot = path.find_last_of('.');
  // A dot before the name belongs to a folder: in "a.b\c" the dot is at 1 and the name starts at
  // 4, so there is no extension. A name that begins with its only dot, such as ".x", is all
  // extension.
  if (dot == std::string_view::npos || dot < nameStart) return {};
  return std::string(path.substr(dot));
}

std::string WithTrailingSeparator(PathStyle style, std::string_view folder) {
  std::string out(folder);
  // Empty text stays empty; adding a separator would turn "no folder" into a root on POSIX.
  if (!out.empty() && !IsSeparator(style, out.back())) out += Separator(style);
  return out;
}

std::string WithoutTrailingSeparator(PathStyle style, std::string_view path) {
  // The root's length is the floor for trimming, so "C:\" stays whole while "C:\a\\" becomes
  // "C:\a".
  const size_t root = RootOf(style, path).size();
  while (path.size() > root && IsSeparator(style, path.back())) path.remove_suffix(1);
  return std::string(path);
}

std::string LastName(PathStyle style, std::string_view path) {
  const std::string named = WithoutTrailingSeparator(style, path);
  // "C:\Games\" is first trimmed to "C:\Games", then loses its 3-character folder part and leaves
  // "Games". A bare root leaves nothing.
  return named.substr(FolderPart(style, named).size());
}

std::string RootOf(PathStyle style, std::string_view path) {
  if (style == PathStyle::Posix)
    return !path.empty() && path[0] == '/' ? std::string("/") : std::string();
  // Drive root: "C:\".
  if (path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' && path[2] == '\\') {
    return std::string(path.substr(0, 3));
  }
  // Network root: "\\server\share\".
  if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
    const size_t serverEnd = path.find('\\', 2);
    // No share follows the server, or the server's name is empty.
    if (serverEnd == std::string_view::npos || serverEnd == 2) return {};
    const size_t shareEnd = path.find('\\', serverEnd + 1);
    // Two separators after the server leave the share's name empty.
    if (shareEnd == serverEnd + 1) return {};
    if (shareEnd == std::string_view::npos) {
      if (serverEnd + 1 == path.size()) return {};
      // The root gets its final separator even where the path lacks it, so it can be one character
      // longer than the path: 14 characters of "\\server\share" give a root of 15. Callers must
      // not use its size as an index into the path unchecked.
      return std::string(path) + '\\';
    }
    return std::string(path.substr(0, shareEnd + 1));
  }
  return {};
}

}  // namespace tarnix
