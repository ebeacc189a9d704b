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
  static std::string OnDrive(std::string_view posix) {
    if (posix.empty() || posix.front() != '/') return {};
    std::string path = "C:";
    for (const char c : posix) path += c == '/' ? '\\' : c;
    return path;
  }

  // The POSIX path of a path of the drive.
  static std::string OffDrive(std::string_view onDrive) {
    std::string path;
    for (const char c : onDrive.substr(2)) path += c == '\\' ? '/' : c;
    return path;
  }

  PathStyle Style() const override { return PathStyle::Posix; }
  bool FileExists(std::string_view path) override { return drive.FileExists(OnDrive(path)); }
  bool FolderExists(std::string_view path) override { return drive.FolderExists(OnDrive(path)); }
  std::optional<FileStamp> StampOf(std::string_view path) override {
    return drive.StampOf(OnDrive(path));
  }
  Status MakeFolder(std::string_view path) override {
    return Posix(drive.MakeFolder(OnDrive(path)));
  }
  Status MakeEmptyFile(std::string_view path) override {
    return Posix(drive.MakeEmptyFile(OnDrive(path)));
  }
  Status RemoveFile(std::string_view path) override {
    return Posix(drive.RemoveFile(OnDrive(path)));
  }
  // A reader's failures name the drive's path.
  Result<std::unique_ptr<FileReader>> OpenToRead(std::string_view path) override {
    return Posix(drive.OpenToRead(OnDrive(path)));
  }
  Status MayReplace(std::string_view path) override {
    return Posix(drive.MayReplace(OnDrive(path)));
  }
  Status WriteReplacement(std::string_view path, std::string_view bytes,
                          std::string_view target) override {
    return Posix(drive.WriteReplacement(OnDrive(path), bytes, OnDrive(target)));
  }
  Status Rename(std::string_view from, std::string_view to) override {
    return Posix(drive.Rename(OnDrive(from), OnDrive(to)));
  }
  Status KeepAside(std::string_view target, std::string_view keep) override {
    return Posix(drive.KeepAside(OnDrive(target), OnDrive(keep)));
  }
  Status SyncFolder(std::string_view) override { return {}; }
  Result<std::vector<std::string>> FileNames(std::string_view folder) override {
    return Posix(drive.FileNames(OnDrive(folder)));
  }
  Result<std::vector<std::string>> Subfolders(std::string_view folder) override {
    return Posix(drive.Subfolders(OnDrive(folder)));
  }
  Result<std::unique_ptr<FolderLock>> LockFolder(std::string_view folder,
                                                 std::chrono::milliseconds patience) override {
    return Posix(drive.LockFolder(OnDrive(folder), patience));
  }

 private:
  // The drive's failure told of the POSIX path.
  static Status Posix(const Status& status) {
    return status.ok() ? status : status.WithPath(OffDrive(status.path()));
  }
  template <typename T>
  static Result<T> Posix(Result<T> result) {
    if (!result) return Posix(result.status());
    return result;
  }
};

}  // namespace tarnix::testing
