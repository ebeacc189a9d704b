#include "core/filesystem.h"

namespace tarnix {

Text FileSystem::NameOnDisk(std::string_view path) {
  const PathStyle style = Style();
  while (!path.empty() && IsSeparator(style, path.back())) path.remove_suffix(1);
  if (!FileExists(path) && !FolderExists(path)) return {};
  return Text(path.substr(FolderPart(style, path).size()));
}

std::optional<std::string> FileSystem::ReadWhole(std::string_view path) {
  const std::unique_ptr<FileReader> reader = OpenToRead(path);
  if (!reader) return std::nullopt;
  std::string bytes;
  if (!ReadToEnd(*reader, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace tarnix
