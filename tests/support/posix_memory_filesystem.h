// SPDX-License-Identifier: MIT
// The memory file system seen through POSIX paths: "/home/me" is the memory
// drive's "C:\home\me", and a relative path names nothing. For the code whose
// paths differ between the platforms, such as the program folder's choice.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/memory_filesystem.h"

namespace tarnix::testing {

class PosixMemoryFileSystem final : public FileSystem {
 public:
  // The drive behind the paths, for its helpers and its log (in its paths).
  MemoryFileSystem drive{"C"};

  // The drive's path of a POSIX path; empty (no path of the drive) for a
  // relative one.
  static Text OnDrive(std::string_view posix) {
    if (posix.empty() || posix.front() != '/') return {};
    Text path = "C:";
    for (const char c : posix) path += c == '/' ? '\\' : c;
    return path;
  }

  PathStyle Style() const override { return PathStyle::Posix; }
  Text LastFailure() const override { return drive.LastFailure(); }
  bool FileExists(std::string_view path) override { return drive.FileExists(OnDrive(path)); }
  bool FolderExists(std::string_view path) override { return drive.FolderExists(OnDrive(path)); }
  bool MakeFolder(std::string_view path) override { return drive.MakeFolder(OnDrive(path)); }
  bool MakeEmptyFile(std::string_view path) override {
    return drive.MakeEmptyFile(OnDrive(path));
  }
  bool RemoveFile(std::string_view path) override { return drive.RemoveFile(OnDrive(path)); }
  std::unique_ptr<FileReader> OpenToRead(std::string_view path) override {
    return drive.OpenToRead(OnDrive(path));
  }
  bool MayReplace(std::string_view path) override { return drive.MayReplace(OnDrive(path)); }
  bool WriteReplacement(std::string_view path, std::string_view bytes,
                        std::string_view target) override {
    return drive.WriteReplacement(OnDrive(path), bytes, OnDrive(target));
  }
  bool Rename(std::string_view from, std::string_view to) override {
    return drive.Rename(OnDrive(from), OnDrive(to));
  }
  bool KeepAside(std::string_view target, std::string_view keep) override {
    return drive.KeepAside(OnDrive(target), OnDrive(keep));
  }
  void SyncFolder(std::string_view) override {}
  std::vector<Text> FileNames(std::string_view folder) override {
    return drive.FileNames(OnDrive(folder));
  }
  std::vector<Text> Subfolders(std::string_view folder) override {
    return drive.Subfolders(OnDrive(folder));
  }
  std::unique_ptr<FolderLock> LockFolder(std::string_view folder,
                                         std::chrono::milliseconds patience) override {
    return drive.LockFolder(OnDrive(folder), patience);
  }
};

}  // namespace tarnix::testing
