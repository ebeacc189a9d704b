/*
 * Builds on smaller file system calls to answer a path's last name, or a file's whole bytes.
 */
#include "core/filesystem.h"

namespace tarnix {

Text FileSystem::NameOnDisk(std::string_view path) {
  const Text named = WithoutTrailingSeparator(Style(), path);
  if (!FileExists(named) && !FolderExists(named)) return {};
  return LastName(Style(), named);
}

std::optional<std::string> FileSystem::ReadWhole(std::string_view path) {
  const std::unique_ptr<FileReader> reader = OpenToRead(path);
  if (!reader) return std::nullopt;
  std::string bytes;
  // Bytes gathered before a failed read are dropped, so a caller never takes part of a file for
  // the whole.
  if (!ReadToEnd(*reader, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace tarnix
