// The operating system's file system, with the host's path style.
#pragma once

#include <future>
#include <string>
#include <vector>

#include "core/filesystem.h"

namespace tarnix {

class HostFileSystem final : public FileSystem {
 public:
  HostFileSystem() = default;
  // Waits for the removals still under way.
  ~HostFileSystem() override;
  PathStyle Style() const override;
  bool FileExists(std::string_view path) override;
  bool FolderExists(std::string_view path) override;
  bool MakeFolder(std::string_view path) override;
  bool MakeEmptyFile(std::string_view path) override;
  bool RemoveFile(std::string_view path) override;
  std::optional<std::string> ReadWhole(std::string_view path) override;
  // Files of 1 MiB and more are mapped (POSIX mmap, Windows a file mapping).
  std::optional<FileView> ViewWhole(std::string_view path) override;
  bool WriteWhole(std::string_view path, std::string_view bytes) override;
  GroupWriteResult WriteWholeGroup(std::span<const FileWrite> files) override;
  std::vector<Text> Subfolders(std::string_view folder) override;
  std::unique_ptr<FolderLock> LockFolder(std::string_view folder,
                                         std::chrono::milliseconds patience) override;
  void RemoveUnfinishedWrites(std::string_view folder) override;

 private:
  // Removes the files of these names on a thread of its own, after the
  // removals started before.
  void RemoveLater(std::vector<std::string> names);

  std::future<void> removing_;
};

}  // namespace tarnix
