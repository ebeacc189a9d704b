#include "tests/support/failing_filesystem.h"

namespace tarnix::testing {

bool FailingFileSystem::Named(const std::set<std::string>& names, std::string_view path) {
  for (const std::string& name : names) {
    if (path.ends_with(name)) return true;
  }
  return false;
}

bool FailingFileSystem::Writable(std::string_view path) const {
  return !readOnly && !Named(unwritableNames, path);
}

bool FailingFileSystem::MakeFolder(std::string_view path) {
  return !readOnly && ForwardingFileSystem::MakeFolder(path);
}

bool FailingFileSystem::MakeEmptyFile(std::string_view path) {
  return Writable(path) && ForwardingFileSystem::MakeEmptyFile(path);
}

std::optional<std::string> FailingFileSystem::ReadWhole(std::string_view path) {
  if (beforeRead) beforeRead(path);
  if (Named(unreadableNames, path)) return std::nullopt;
  return ForwardingFileSystem::ReadWhole(path);
}

bool FailingFileSystem::WriteWhole(std::string_view path, std::string_view bytes) {
  if (beforeWrite) beforeWrite(path);
  return Writable(path) && ForwardingFileSystem::WriteWhole(path, bytes);
}

GroupWriteResult FailingFileSystem::WriteWholeGroup(std::span<const FileWrite> files) {
  if (beforeWrite) {
    for (const FileWrite& file : files) beforeWrite(file.path);
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (!Writable(files[i].path)) return {0, i};
  }
  return ForwardingFileSystem::WriteWholeGroup(files);
}

}  // namespace tarnix::testing
