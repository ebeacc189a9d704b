// SPDX-License-Identifier: MIT
// A file system in memory that speaks Windows paths: drive letters, '\' as
// the separator, names matched without regard to ASCII letter case. It can
// show what the real disk here cannot: a read-only drive, a write that fails,
// a file that cannot be read, and the order in which operations were tried.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/filesystem.h"

namespace tarnix::testing {

class MemoryFileSystem : public FileSystem {
 public:
  // Write: a new file written for a target (WriteReplacement), logged with
  // the target's path; Rename and KeepAside: logged with the new name.
  enum class Op { MakeFolder, MakeEmptyFile, RemoveFile, Write, Rename, KeepAside };
  struct LogEntry {
    Op op;
    std::string path;
    bool ok;
  };

  // The drives that exist, by letter ("CD": drives C and D).
  explicit MemoryFileSystem(std::string_view drives = "C");

  PathStyle Style() const override { return PathStyle::Windows; }
  bool FileExists(std::string_view path) override;
  bool FolderExists(std::string_view path) override;
  // The size, and as its time of last write the count of the writes made
  // on this file system when its file was written.
  std::optional<FileStamp> StampOf(std::string_view path) override;
  Status MakeFolder(std::string_view path) override;
  Status MakeEmptyFile(std::string_view path) override;
  Status RemoveFile(std::string_view path) override;
  // Reads the file as it is at each read, from where the last one ended.
  Result<std::unique_ptr<FileReader>> OpenToRead(std::string_view path) override;
  Status MayReplace(std::string_view path) override;
  Status WriteReplacement(std::string_view path, std::string_view bytes,
                          std::string_view target) override;
  Status Rename(std::string_view from, std::string_view to) override;
  Status KeepAside(std::string_view target, std::string_view keep) override;
  Status SyncFolder(std::string_view) override { return {}; }
  // A folder that does not exist is listed as empty.
  Result<std::vector<std::string>> FileNames(std::string_view folder) override;
  Result<std::vector<std::string>> Subfolders(std::string_view folder) override;
  // The name as first created, which letter case does not change.
  std::string NameOnDisk(std::string_view path) override;
  // The reason of a failure: one of the k... texts below, or kFailed.
  static constexpr std::string_view kFailed = "The operation failed";
  static constexpr std::string_view kReadOnly = "The drive is read-only";
  static constexpr std::string_view kWriteFailed = "The write failed";
  static constexpr std::string_view kRenameFailed = "The rename failed";
  static constexpr std::string_view kNoSuchFile = "No such file";
  static constexpr std::string_view kAFolder = "It is a folder";
  static constexpr std::string_view kUnreadable = "The file cannot be read";
  // A folder is held by one lock at a time; a second one is refused at once.
  Result<std::unique_ptr<FolderLock>> LockFolder(std::string_view folder,
                                                 std::chrono::milliseconds patience) override;

  // Every create, write and delete on the drive fails while it is read-only.
  void SetReadOnly(char drive, bool readOnly);
  // The next write (WriteReplacement or MakeEmptyFile) fails, writing
  // nothing.
  void FailNextWrite() { FailWrite(0); }
  // The write after `skipped` more writes fails; -1: none fails.
  void FailWrite(int skipped) { writesBeforeFailure_ = skipped; }
  // The rename (Rename or KeepAside) after `skipped` more renames fails,
  // changing nothing; -1: none fails.
  void FailRename(int skipped) { renamesBeforeFailure_ = skipped; }
  // Whether a failure set up with FailWrite or FailRename is still to come.
  bool FailurePending() const { return writesBeforeFailure_ >= 0 || renamesBeforeFailure_ >= 0; }
  // Each read of a file gives at most this many bytes (0: all there is).
  void SetReadSize(size_t bytes) { readSize_ = bytes; }
  // Once a file of this path has been read from, it is cut down to its
  // first `kept` bytes, as another program might do meanwhile.
  void CutShortWhenRead(std::string_view path, size_t kept);
  // Whether a lock on the folder is held.
  bool Locked(std::string_view folder) const;
  // Reading the file fails while it is unreadable; it still exists.
  void SetUnreadable(std::string_view path, bool unreadable);

  // Test helpers that bypass read-only drives, failures and the log; parent
  // folders are made as needed.
  void PutFile(std::string_view path, std::string_view bytes);
  void PutFolder(std::string_view path);
  // The file's bytes (also of an unreadable file); nullopt when there is none.
  std::optional<std::string> GetFile(std::string_view path) const;
  // Full names of all files, in the stored case, sorted case-insensitively.
  std::vector<std::string> AllFiles() const;

  // Every create, write and delete tried, in order, with its outcome.
  const std::vector<LogEntry>& Log() const { return log_; }
  // The paths of the logged operations of one kind, in order.
  std::vector<std::string> Attempts(Op op) const;
  void ClearLog() { log_.clear(); }

 private:
  struct Node {
    std::string name;  // full path as first created, e.g. "C:\Games\X"
    bool folder = false;
    bool unreadable = false;
    std::string bytes;
    uint64_t written = 0;  // writes_ when it was written
  };
  struct Parsed {
    char drive = 0;         // upper case
    std::string key;        // "C:" or "C:\GAMES\X": upper case, no final backslash
    std::string parentKey;  // empty for a drive root
    std::string display;    // as given, without a final backslash
    bool root = false;
  };

  std::optional<Parsed> Parse(std::string_view path) const;
  bool Writable(const Parsed& p) const;
  bool ParentIsFolder(const Parsed& p) const;
  bool TakeWriteFailure();
  bool TakeRenameFailure();
  Status Move(Op op, std::string_view from, std::string_view to, bool replace);
  class Reader;
  // Logs the operation; its failure, of the step of `op` on `path`, where
  // not `ok`.
  Status Record(Op op, std::string_view path, bool ok, std::string_view reason = kFailed);

  std::string drives_;
  std::string readOnly_;
  int writesBeforeFailure_ = -1;  // -1: no failure to come
  int renamesBeforeFailure_ = -1;
  size_t readSize_ = 0;
  uint64_t writes_ = 0;
  std::map<std::string, size_t> cutShort_;  // by key: bytes kept once read from
  std::shared_ptr<std::set<std::string>> locked_ =
      std::make_shared<std::set<std::string>>();  // keys
  std::map<std::string, Node> nodes_;             // by key
  std::vector<LogEntry> log_;
};

}  // namespace tarnix::testing
