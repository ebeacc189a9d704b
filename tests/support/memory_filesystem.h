// A file system in memory that speaks Windows paths: drive letters, '\' as
// the separator, names matched without regard to ASCII letter case. It can
// show what the real disk here cannot: a read-only drive, a write that fails,
// a file that cannot be read, and the order in which operations were tried.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/filesystem.h"

namespace tarnix::testing {

class MemoryFileSystem : public FileSystem {
 public:
  enum class Op { MakeFolder, MakeEmptyFile, RemoveFile, WriteWhole };
  struct LogEntry {
    Op op;
    Text path;
    bool ok;
  };

  // The drives that exist, by letter ("CD": drives C and D).
  explicit MemoryFileSystem(std::string_view drives = "C");

  PathStyle Style() const override { return PathStyle::Windows; }
  bool FileExists(std::string_view path) override;
  bool FolderExists(std::string_view path) override;
  bool MakeFolder(std::string_view path) override;
  bool MakeEmptyFile(std::string_view path) override;
  bool RemoveFile(std::string_view path) override;
  std::optional<std::string> ReadWhole(std::string_view path) override;
  bool WriteWhole(std::string_view path, std::string_view bytes) override;
  std::vector<Text> Subfolders(std::string_view folder) override;
  // A folder is held by one lock at a time; a second one is refused at once.
  std::unique_ptr<FolderLock> LockFolder(std::string_view folder,
                                         std::chrono::milliseconds patience) override;
  // Writes here never leave anything unfinished.
  void RemoveUnfinishedWrites(std::string_view) override {}

  // Every create, write and delete on the drive fails while it is read-only.
  void SetReadOnly(char drive, bool readOnly);
  // The next WriteWhole or MakeEmptyFile fails and leaves the old file.
  void FailNextWrite() { FailWrite(0); }
  // The write after `skipped` more writes (WriteWhole or MakeEmptyFile) fails.
  void FailWrite(int skipped) { writesBeforeFailure_ = skipped; }
  // Whether a failure set up with FailWrite is still to come.
  bool FailurePending() const { return writesBeforeFailure_ >= 0; }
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
  std::vector<Text> AllFiles() const;

  // Every create, write and delete tried, in order, with its outcome.
  const std::vector<LogEntry>& Log() const { return log_; }
  // The paths of the logged operations of one kind, in order.
  std::vector<Text> Attempts(Op op) const;
  void ClearLog() { log_.clear(); }

 private:
  struct Node {
    Text name;  // full path as first created, e.g. "C:\Games\X"
    bool folder = false;
    bool unreadable = false;
    std::string bytes;
  };
  struct Parsed {
    char drive = 0;  // upper case
    Text key;        // "C:" or "C:\GAMES\X": upper case, no final backslash
    Text parentKey;  // empty for a drive root
    Text display;    // as given, without a final backslash
    bool root = false;
  };

  std::optional<Parsed> Parse(std::string_view path) const;
  bool Writable(const Parsed& p) const;
  bool ParentIsFolder(const Parsed& p) const;
  bool TakeWriteFailure();
  bool Record(Op op, std::string_view path, bool ok);

  std::string drives_;
  std::string readOnly_;
  int writesBeforeFailure_ = -1;  // -1: no failure to come
  std::shared_ptr<std::set<Text>> locked_ = std::make_shared<std::set<Text>>();  // keys
  std::map<Text, Node> nodes_;  // by key
  std::vector<LogEntry> log_;
};

}  // namespace tarnix::testing
