// SPDX-License-Identifier: MIT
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

bool FailingFileSystem::Refused(bool refused) {
  refused_ = refused;
  return refused;
}

Text FailingFileSystem::LastFailure() const {
  return refused_ ? Text(kRefused) : ForwardingFileSystem::LastFailure();
}

bool FailingFileSystem::MakeFolder(std::string_view path) {
  return !Refused(readOnly) && ForwardingFileSystem::MakeFolder(path);
}

bool FailingFileSystem::MakeEmptyFile(std::string_view path) {
  return !Refused(!Writable(path)) && ForwardingFileSystem::MakeEmptyFile(path);
}

std::unique_ptr<FileReader> FailingFileSystem::OpenToRead(std::string_view path) {
  if (beforeRead) beforeRead(path);
  if (Refused(Named(unreadableNames, path))) return nullptr;
  return ForwardingFileSystem::OpenToRead(path);
}

bool FailingFileSystem::MayReplace(std::string_view path) {
  return !Refused(!Writable(path)) && ForwardingFileSystem::MayReplace(path);
}

bool FailingFileSystem::WriteReplacement(std::string_view path, std::string_view bytes,
                                         std::string_view target) {
  if (beforeWrite) beforeWrite(target);
  return !Refused(!Writable(target)) && ForwardingFileSystem::WriteReplacement(path, bytes, target);
}

}  // namespace tarnix::testing
