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

std::unique_ptr<FileReader> FailingFileSystem::OpenToRead(std::string_view path) {
  if (beforeRead) beforeRead(path);
  if (Named(unreadableNames, path)) return nullptr;
  return ForwardingFileSystem::OpenToRead(path);
}

bool FailingFileSystem::MayReplace(std::string_view path) {
  return Writable(path) && ForwardingFileSystem::MayReplace(path);
}

bool FailingFileSystem::WriteReplacement(std::string_view path, std::string_view bytes,
                                         std::string_view target) {
  if (beforeWrite) beforeWrite(target);
  return Writable(target) && ForwardingFileSystem::WriteReplacement(path, bytes, target);
}

}  // namespace tarnix::testing
