// SPDX-License-Identifier: MIT
#include "core/files/filesystem.h"

#include "core/base/platform_error.h"

namespace tarnix {

Text FileSystem::NameOnDisk(std::string_view path) {
  const Text named = WithoutTrailingSeparator(Style(), path);
  if (!FileExists(named) && !FolderExists(named)) return {};
  return LastName(Style(), named);
}

std::optional<std::string> FileSystem::ReadWhole(std::string_view path, Text* failure) {
  const std::unique_ptr<FileReader> reader = OpenToRead(path);
  if (!reader) {
    if (failure != nullptr) *failure = WhyFailed(*this, path);
    return std::nullopt;
  }
  std::string bytes;
  if (!ReadToEnd(*reader, bytes)) {
    if (failure != nullptr) *failure = reader->Failure();
    return std::nullopt;
  }
  return bytes;
}

std::unique_ptr<FileReader> OpenToReadOrRaise(FileSystem& fs, std::string_view path) {
  std::unique_ptr<FileReader> reader = fs.OpenToRead(path);
  if (!reader) throw PlatformError(FormatPlatformMessage(CannotOpenFile, path, WhyFailed(fs, path)));
  return reader;
}

Text WhyFailed(FileSystem& fs, std::string_view path) {
  Text reason = fs.LastFailure();
  // Every folder of the path from the outermost in, the root not counted:
  // the first that is a file is in the way of all that lies below it.
  const PathStyle style = fs.Style();
  const size_t rootSize = RootOf(style, path).size();
  for (size_t at = rootSize; at < path.size(); ++at) {
    if (!IsSeparator(style, path[at]) || at == 0 || IsSeparator(style, path[at - 1])) continue;
    const std::string_view folder = path.substr(0, at);
    if (fs.FileExists(folder)) return FormatPlatformMessage(FileInTheWay, folder);
  }
  return reason;
}

}  // namespace tarnix
