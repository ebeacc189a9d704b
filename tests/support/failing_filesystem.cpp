#include "tests/support/failing_filesystem.h"

namespace tarnix::testing {

bool FailingFileSystem::Named(const std::set<std::string>& names, std::string_view path) {
  for (const std::string& name : names) {
    if (path.size() >= name.size() && path.substr(path.size() - name.size()) == name) return true;
  }
  return false;
}

bool FailingFileSystem::MakeFolder(std::string_view path) {
  return !readOnly && inner().MakeFolder(path);
}

bool FailingFileSystem::MakeEmptyFile(std::string_view path) {
  return !readOnly && !Named(unwritableNames, path) && inner().MakeEmptyFile(path);
}

std::optional<std::string> FailingFileSystem::ReadWhole(std::string_view path) {
  if (beforeRead) beforeRead(path);
  if (Named(unreadableNames, path)) return std::nullopt;
  return inner().ReadWhole(path);
}

bool FailingFileSystem::WriteWhole(std::string_view path, std::string_view bytes) {
  if (beforeWrite) beforeWrite(path);
  return !readOnly && !Named(unwritableNames, path) && inner().WriteWhole(path, bytes);
}

}  // namespace tarnix::testing
