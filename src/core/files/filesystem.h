// SPDX-License-Identifier: MIT
// The one seam through which the core touches the disk. Paths are byte
// strings in the host's own form; HostFileSystem is the real disk, tests put
// a file system of their own in its place.
//
// One thread: every call comes from the program's one thread, one at a time.
//
// The seam offers small steps; what is made of them lives in the core, once
// for every file system: whole files replaced (core/replace.h), groups of
// files replaced all or nothing, and what a killed process left finished or
// undone.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/status.h"
#include "core/base/strings.h"
#include "core/files/path_style.h"

namespace tarnix {

// An open file read from its start to its end in parts.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Fills the front of `into` with the next bytes and answers how many; 0 at
  // the end of the file; a failure of the step "read" on the file's path
  // when reading failed. A file cut short meanwhile simply ends sooner.
  virtual Result<size_t> Read(std::span<char> into) = 0;
  // The file's size when it was opened: a hint for the room to read into.
  virtual uint64_t SizeWhenOpened() const = 0;
  // Whether the file is no longer as it was when it was opened: its size or
  // the time of its last change is another, as another program that writes
  // it meanwhile makes them. A reader that cannot tell answers false.
  virtual bool ChangedSinceOpened() const { return false; }
};

// Reads the rest of the file into `bytes` (which it replaces): into room of
// the size found at the opening, and past it, for a file that grew
// meanwhile, through a small buffer, so that the end of a file of exactly
// that size is met without growing the room. The failure of a read that
// fails.
template <typename Bytes>
Status ReadToEnd(FileReader& file, Bytes& bytes) {
  bytes.clear();
  bytes.resize(static_cast<size_t>(file.SizeWhenOpened()));
  size_t filled = 0;
  char more[1 << 12];
  for (;;) {
    const bool inRoom = filled < bytes.size();
    const std::span<char> into = inRoom
                                     ? std::span<char>(bytes.data() + filled, bytes.size() - filled)
                                     : std::span<char>(more);
    const Result<size_t> n = file.Read(into);
    if (!n) return n.status();
    if (*n == 0) break;
    if (!inRoom) bytes.append(more, *n);
    filled += *n;
  }
  bytes.resize(filled);
  return {};
}

// A reader of bytes held in memory, as if they were a file's.
class BytesReader final : public FileReader {
 public:
  explicit BytesReader(std::string_view bytes) : rest_(bytes), size_(bytes.size()) {}
  Result<size_t> Read(std::span<char> into) override {
    const size_t n = std::min(into.size(), rest_.size());
    std::copy_n(rest_.data(), n, into.data());
    rest_.remove_prefix(n);
    return n;
  }
  uint64_t SizeWhenOpened() const override { return size_; }

 private:
  std::string_view rest_;
  uint64_t size_;
};

// Held while a command works in a folder; releases the folder when destroyed.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

// What tells whether a file changed: its size, the times of its last write
// and its last change, and which file it is (a file moved into the name by
// a rename is another one). Two stamps of a name are equal while nobody
// wrote, cut, replaced or removed its file.
struct FileStamp {
  uint64_t size = 0;
  int64_t written = 0;
  int64_t changed = 0;
  uint64_t identity = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Every step below that can fail answers a Status (or a Result): ok, or the
// step, the path it names and the system's reason in its own words and in
// the user's language where it has one, as UTF-8 ("No such file or
// directory"; empty where it gave none).
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual PathStyle Style() const = 0;
  // A file (not a folder) of this name exists.
  virtual bool FileExists(std::string_view path) = 0;
  virtual bool FolderExists(std::string_view path) = 0;
  // The stamp of the file (not folder) `path`; nullopt where none is there
  // or it cannot be told.
  virtual std::optional<FileStamp> StampOf(std::string_view path) = 0;
  // Creates one folder level ("create"); fails also when it exists.
  virtual Status MakeFolder(std::string_view path) = 0;
  // Creates a new empty file ("create"); fails also when the name is taken
  // (by a file, a folder or a link).
  virtual Status MakeEmptyFile(std::string_view path) = 0;
  // Removes a file, never a folder ("remove").
  virtual Status RemoveFile(std::string_view path) = 0;
  // RemoveFile where the file is there; a file that is not there is no
  // failure.
  Status RemoveIfThere(std::string_view path);

  // Opens a regular file for reading ("read"); fails when it cannot be
  // opened and for anything that is not a regular file (a folder, a pipe,
  // a device).
  virtual Result<std::unique_ptr<FileReader>> OpenToRead(std::string_view path) = 0;
  // The whole file through OpenToRead; fails when it cannot be opened
  // (with WhyFailed's reason) or a read fails.
  Result<std::string> ReadWhole(std::string_view path);

  // Whether this user may replace what `path` names: nothing, or a file (not
  // a folder) this user may write (no read-only attribute, write
  // permission). A failure of "write" on `path` where not.
  virtual Status MayReplace(std::string_view path) = 0;
  // Writes `bytes` as the new file `path` (a name that must be free) that
  // is to take the place of `target`, and makes it durable on the disk.
  // Refused, writing nothing, where `target` may not be replaced
  // (MayReplace). The new file takes the permission bits of a regular file
  // `target`. A failure is of "write" on `target`.
  virtual Status WriteReplacement(std::string_view path, std::string_view bytes,
                                  std::string_view target) = 0;
  // Gives the file `from` the name `to`, replacing a file of that name; both
  // in one folder. A failure is of "rename" on `to`.
  virtual Status Rename(std::string_view from, std::string_view to) = 0;
  // Moves the file `target` to the free name `keep` in the same folder,
  // never replacing a file there. Fails, changing nothing, where the file
  // could not be replaced either: held open by a program that does not
  // share it, an append-only or immutable file, another user's file in a
  // shared (sticky) folder. A failure is of "keep aside" on `target`.
  virtual Status KeepAside(std::string_view target, std::string_view keep) = 0;
  // Makes the names given in the folder so far durable on the disk
  // ("sync").
  virtual Status SyncFolder(std::string_view folder) = 0;
  // Names of the files (not folders) in a folder, in no order ("list"); a
  // file that the host keeps there for itself (the Windows folder lock's)
  // is left out.
  virtual Result<std::vector<std::string>> FileNames(std::string_view folder) = 0;
  // Names of the subfolders of a folder, sorted case-insensitively
  // ("list").
  virtual Result<std::vector<std::string>> Subfolders(std::string_view folder) = 0;
  // The name that the file or folder reached by `path` has in its folder,
  // as stored: where the disk folds letter case or knows short names, it
  // may differ from the last part of `path`. Empty when nothing is there.
  // This form answers the last part of the path itself.
  virtual std::string NameOnDisk(std::string_view path);

  // Takes the folder for this process, waiting up to `patience` while
  // another process holds it; a failure of "lock" on the folder, without a
  // reason, when it is still held then. The same folder reached by any
  // spelling of its path is one folder. A folder that cannot be opened at
  // all is not held by anyone: the lock then holds nothing.
  virtual Result<std::unique_ptr<FolderLock>> LockFolder(std::string_view folder,
                                                         std::chrono::milliseconds patience) = 0;
};

// The failure, told better where a file stands in the place of a folder of
// its path: that is its reason then ("/games/Vega2 is a file, not a
// folder").
Status WhyFailed(FileSystem& fs, Status failed);

// Whether the file `path` holds exactly `bytes`; false where it cannot be
// read. Read in parts, up to the first byte that differs.
bool FileHoldsBytes(FileSystem& fs, std::string_view path, std::string_view bytes);

// OpenToRead, raising PlatformError "Cannot open file %s" with WhyFailed's
// reason when the file cannot be opened.
std::unique_ptr<FileReader> OpenToReadOrRaise(FileSystem& fs, std::string_view path);

}  // namespace tarnix
