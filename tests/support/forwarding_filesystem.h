// SPDX-License-Identifier: MIT
// A file system that passes every call to another one. A test that needs a
// file system failing in one way derives from it and overrides only that.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/filesystem.h"

namespace tarnix::testing {

// Each override hands its arguments on unchanged and returns the inner result as it came, failures
// included. Wrappers can be stacked, since the inner one may itself be a wrapper. A derived
// override sees only calls made through the wrapper, not those the inner file system makes on
// itself.
class ForwardingFileSystem : public FileSystem {
 public:
  // Only binds the reference. FailingFileSystem passes its own member host_, which is constructed
  // after this base, so calling the inner file system here would use an object that doesn't exist
  // yet.
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  PathStyle Style() const override { return inner_.Style(); }
  bool FileExists(std::string_view path) override { return inner_.FileExists(path); }
  bool FolderExists(std::string_view path) override { return inner_.FolderExists(path); }
  std::optional<FileStamp> StampOf(std::string_view path) override { return inner_.StampOf(path); }
  Status MakeFolder(std::string_view path) override { return inner_.MakeFolder(path); }
  Status MakeEmptyFile(std::string_view path) override { return inner_.MakeEmptyFile(path); }
  Status RemoveFile(std::string_view path) override { return inner_.RemoveFile(path); }
  // The reader comes straight from the inner file system, so an override can refuse the opening,
  // but to affect later reads it must wrap the reader.
  Result<std::unique_ptr<FileReader>> OpenToRead(std::string_view path) override {
    return inner_.OpenToRead(path);
  }
  Status MayReplace(std::string_view path) override { return inner_.MayReplace(path); }
  Status WriteReplacement(std::string_view path, std::string_view bytes,
                          std::string_view target) override {
    return inner_.WriteReplacement(path, bytes, target);
  }
  Status Rename(std::string_view from, std::string_view to) override {
    return inner_.Rename(from, to);
  }
  Status KeepAside(std::string_view target, std::string_view keep) override {
    return inner_.KeepAside(target, keep);
  }
  Status SyncFolder(std::string_view folder) override { return inner_.SyncFolder(folder); }
  Result<std::vector<std::string>> FileNames(std::string_view folder) override {
    return inner_.FileNames(folder);
  }
  Result<std::vector<std::string>> Subfolders(std::string_view folder) override {
    return inner_.Subfolders(folder);
  }
  std::string NameOnDisk(std::string_view path) override { return inner_.NameOnDisk(path); }
  Result<std::unique_ptr<FolderLock>> LockFolder(std::string_view folder,
                                                 std::chrono::milliseconds patience) override {
    return inner_.LockFolder(folder, patience);
  }

 protected:
  // Calls made through this skip the derived class's own overrides.
  FileSystem& inner() { return inner_; }

 private:
  // Not owned: the wrapped file system must outlive every call made through this one.
  FileSystem& inner_;
};

}  // namespace tarnix::testing
