// A file system that passes every call to another one. A test that needs a
// file system failing in one way derives from it and overrides only that.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/filesystem.h"

namespace tarnix::testing {

class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

  PathStyle Style() const override { return inner_.Style(); }
  bool FileExists(std::string_view path) override { return inner_.FileExists(path); }
  bool FolderExists(std::string_view path) override { return inner_.FolderExists(path); }
  bool MakeFolder(std::string_view path) override { return inner_.MakeFolder(path); }
  bool MakeEmptyFile(std::string_view path) override { return inner_.MakeEmptyFile(path); }
  bool RemoveFile(std::string_view path) override { return inner_.RemoveFile(path); }
  std::optional<std::string> ReadWhole(std::string_view path) override {
    return inner_.ReadWhole(path);
  }
  // ViewWhole is not forwarded: it reads through ReadWhole, so a test that
  // makes ReadWhole fail makes it fail too.
  bool WriteWhole(std::string_view path, std::string_view bytes) override {
    return inner_.WriteWhole(path, bytes);
  }
  GroupWriteResult WriteWholeGroup(std::span<const FileWrite> files) override {
    return inner_.WriteWholeGroup(files);
  }
  std::vector<Text> Subfolders(std::string_view folder) override {
    return inner_.Subfolders(folder);
  }
  std::unique_ptr<FolderLock> LockFolder(std::string_view folder,
                                         std::chrono::milliseconds patience) override {
    return inner_.LockFolder(folder, patience);
  }
  void RemoveUnfinishedWrites(std::string_view folder) override {
    inner_.RemoveUnfinishedWrites(folder);
  }

 protected:
  FileSystem& inner() { return inner_; }

 private:
  FileSystem& inner_;
};

}  // namespace tarnix::testing
