// SPDX-License-Identifier: MIT
#include "core/files/filesystem.h"

#include <cstring>

#include "core/base/platform_error.h"

namespace tarnix {

std::string FileSystem::NameOnDisk(std::string_view path) {
  // Stripped first, so that "saves/" and "saves" are looked up alike and both answer "saves".
  const std::string named = WithoutTrailingSeparator(Style(), path);
  if (!FileExists(named) && !FolderExists(named)) return {};
  return LastName(Style(), named);
}

Status FileSystem::RemoveIfThere(std::string_view path) {
  // A folder of this name also gives ok and stays, since FileExists is false for it.
  return FileExists(path) ? RemoveFile(path) : Status();
}

Result<std::string> FileSystem::ReadWhole(std::string_view path) {
  const Result<std::unique_ptr<FileReader>> reader = OpenToRead(path);
  if (!reader) return WhyFailed(*this, reader.status());
  std::string bytes;
  // Bytes read before the failure are dropped with it.
  if (Status read = ReadToEnd(**reader, bytes); !read.ok()) return read;
  return bytes;
}

bool FileHoldsBytes(FileSystem& fs, std::string_view path, std::string_view bytes) {
  const Result<std::unique_ptr<FileReader>> reader = fs.OpenToRead(path);
  // A differing size settles it without reading.
  if (!reader || (*reader)->SizeWhenOpened() != bytes.size()) return false;
  char part[1 << 14];
  for (;;) {
    const Result<size_t> n = (*reader)->Read(part);
    // The file may have grown since it was opened; this bound keeps memcmp inside `bytes`.
    if (!n || *n > bytes.size()) return false;
    // An end met while bytes are still expected means the file was cut short meanwhile.
    if (*n == 0) return bytes.empty();
    if (std::memcmp(part, bytes.data(), *n) != 0) return false;
    bytes.remove_prefix(*n);
  }
}

std::unique_ptr<FileReader> OpenToReadOrRaise(FileSystem& fs, std::string_view path) {
  Result<std::unique_ptr<FileReader>> reader = fs.OpenToRead(path);
  // WhyFailed passes an ok status through without touching the disk.
  ThrowIfFailed(WhyFailed(fs, reader.status()), CannotOpenFile);
  return std::move(*reader);
}

Status WhyFailed(FileSystem& fs, Status failed) {
  if (failed.ok()) return failed;
  // Every folder of the path from the outermost in, the root not counted:
  // the first that is a file is in the way of all that lies below it.
  const PathStyle style = fs.Style();
  const std::string_view path = failed.path();
  const size_t rootSize = RootOf(style, path).size();
  for (size_t at = rootSize; at < path.size(); ++at) {
    // Stops only at the first separator after a part: "/games/Vega2/a.txt" with root "/" tests
    // "/games" (at 6), then "/games/Vega2" (at 12), never "a.txt".
    if (!IsSeparator(style, path[at]) || at == 0 || IsSeparator(style, path[at - 1])) continue;
    const std::string_view folder = path.substr(0, at);
    if (fs.FileExists(folder))
      return failed.WithReason(FormatPlatformMessage(FileInTheWay, folder));
  }
  return failed;
}

}  // namespace tarnix
