// SPDX-License-Identifier: MIT
// The operating system's file system, with the host's path style: POSIX in
// host_filesystem_posix.cpp, Windows in host_filesystem_windows.cpp.
//
// Paths are UTF-8: on POSIX they are handed to the system unchanged; on
// Windows they are converted to UTF-16 for the W functions, so that every
// name is reached, also one outside the ANSI code page, and names found on
// the disk come back as UTF-8.
#pragma once

#include "core/files/filesystem.h"

namespace tarnix {

// The file in a folder that the Windows folder lock is taken on: made by
// the first command there, hidden, and left there; a name of ours
// (TemporaryNamePrefix), so that no game folder is given it. FileNames
// leaves it out.
inline constexpr std::string_view FolderLockFileName = ".tarnix-lock";

class HostFileSystem final : public FileSystem {
 public:
  PathStyle Style() const override;
  bool FileExists(std::string_view path) override;
  bool FolderExists(std::string_view path) override;
  // POSIX: stat's size, modification and change times and inode.
  // Windows: the size, last write and change times and the file index.
  std::optional<FileStamp> StampOf(std::string_view path) override;
  Status MakeFolder(std::string_view path) override;
  Status MakeEmptyFile(std::string_view path) override;
  Status RemoveFile(std::string_view path) override;
  Result<std::unique_ptr<FileReader>> OpenToRead(std::string_view path) override;
  Status MayReplace(std::string_view path) override;
  Status WriteReplacement(std::string_view path, std::string_view bytes,
                          std::string_view target) override;
  Status Rename(std::string_view from, std::string_view to) override;
  Status KeepAside(std::string_view target, std::string_view keep) override;
  Status SyncFolder(std::string_view folder) override;
  Result<std::vector<std::string>> FileNames(std::string_view folder) override;
  Result<std::vector<std::string>> Subfolders(std::string_view folder) override;
#ifdef _WIN32
  // The long name in the stored letter case.
  std::string NameOnDisk(std::string_view path) override;
#endif
  // POSIX: flock on the folder itself. Windows: LockFileEx on the folder's
  // own lock file FolderLockFileName, which every process that reaches the
  // folder reaches too: through every path (another drive letter, another
  // letter case, a short name), in every session, for every user and from
  // every machine on a shared folder.
  Result<std::unique_ptr<FolderLock>> LockFolder(std::string_view folder,
                                                 std::chrono::milliseconds patience) override;
};

// The system's text for an error number of the host (errno on POSIX, a
// GetLastError value on Windows), as a failure's reason: strerror on POSIX
// (the locale's words where its texts are UTF-8, else the English ones),
// FormatMessageW on Windows (in the user's language).
std::string SystemReason(unsigned long error);

}  // namespace tarnix
