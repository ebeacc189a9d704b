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
// (TemporaryNamePrefix), so that no game folder is given it.
inline constexpr std::string_view FolderLockFileName = ".tarnix-lock";

class HostFileSystem final : public FileSystem {
 public:
  PathStyle Style() const override;
  bool FileExists(std::string_view path) override;
  bool FolderExists(std::string_view path) override;
  bool MakeFolder(std::string_view path) override;
  bool MakeEmptyFile(std::string_view path) override;
  bool RemoveFile(std::string_view path) override;
  std::unique_ptr<FileReader> OpenToRead(std::string_view path) override;
  bool MayReplace(std::string_view path) override;
  bool WriteReplacement(std::string_view path, std::string_view bytes,
                        std::string_view target) override;
  bool Rename(std::string_view from, std::string_view to) override;
  bool KeepAside(std::string_view target, std::string_view keep) override;
  void SyncFolder(std::string_view folder) override;
  std::vector<Text> FileNames(std::string_view folder) override;
  std::vector<Text> Subfolders(std::string_view folder) override;
#ifdef _WIN32
  // The long name in the stored letter case.
  Text NameOnDisk(std::string_view path) override;
#endif
  // POSIX: flock on the folder itself. Windows: LockFileEx on the folder's
  // own lock file FolderLockFileName, which every process that reaches the
  // folder reaches too: through every path (another drive letter, another
  // letter case, a short name), in every session, for every user and from
  // every machine on a shared folder.
  std::unique_ptr<FolderLock> LockFolder(std::string_view folder,
                                         std::chrono::milliseconds patience) override;
  // The system's text for the error of the last failed call: strerror of
  // errno on POSIX (the locale's words where its texts are UTF-8, else the
  // English ones), FormatMessageW of GetLastError on Windows (in the user's
  // language).
  Text LastFailure() const override { return lastFailure_; }

 private:
  // Notes the system's reason for the call that has just failed and
  // answers false.
  bool Failed();

  Text lastFailure_;
};

// The system's text for an error number of the host (errno on POSIX, a
// GetLastError value on Windows), as LastFailure gives it.
Text SystemReason(unsigned long error);

}  // namespace tarnix
