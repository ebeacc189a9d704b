// SPDX-License-Identifier: MIT
#include "tests/support/failing_filesystem.h"

namespace tarnix::testing {

// Compares the end of the path byte by byte, not whole file names: "a.dat" also matches
// "data.dat", and case counts. An empty set matches nothing.
bool FailingFileSystem::Named(const std::set<std::string>& names, std::string_view path) {
  for (const std::string& name : names) {
    if (path.ends_with(name)) return true;
  }
  return false;
}

// readOnly wins over the names. Removals and renames don't ask this, so they go through even when
// it is set.
bool FailingFileSystem::Writable(std::string_view path) const {
  return !readOnly && !Named(unwritableNames, path);
}

Status FailingFileSystem::Refused(Step step, std::string_view path) {
  return Status::Failed(step, std::string(path), std::string(kRefused));
}

// Only readOnly is looked at, so a folder is made even if its name is among unwritableNames.
Status FailingFileSystem::MakeFolder(std::string_view path) {
  return readOnly ? Refused(Step::Create, path) : ForwardingFileSystem::MakeFolder(path);
}

Status FailingFileSystem::MakeEmptyFile(std::string_view path) {
  return Writable(path) ? ForwardingFileSystem::MakeEmptyFile(path) : Refused(Step::Create, path);
}

Result<std::unique_ptr<FileReader>> FailingFileSystem::OpenToRead(std::string_view path) {
  // The hook runs before the names are checked, so what it adds to unreadableNames already counts
  // for this opening.
  if (beforeRead) beforeRead(path);
  if (Named(unreadableNames, path)) return Refused(Step::Read, path);
  return ForwardingFileSystem::OpenToRead(path);
}

Status FailingFileSystem::MayReplace(std::string_view path) {
  return Writable(path) ? ForwardingFileSystem::MayReplace(path) : Refused(Step::Write, path);
}

Status FailingFileSystem::WriteReplacement(std::string_view path, std::string_view bytes,
                                           std::string_view target) {
  if (beforeWrite) beforeWrite(target);
  // The target is tested and reported, not the path written to, so unwritableNames lists the files
  // to be replaced.
  if (!Writable(target)) return Refused(Step::Write, target);
  return ForwardingFileSystem::WriteReplacement(path, bytes, target);
}

}  // namespace tarnix::testing
