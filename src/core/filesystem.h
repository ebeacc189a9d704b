// The one seam through which the core touches the disk. Paths are byte
// strings in the host's own form; HostFileSystem is the real disk, tests put
// a file system of their own in its place.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/pathstyle.h"
#include "core/text.h"

namespace tarnix {

// One file of a group written together.
struct FileWrite {
  std::string_view path;
  std::string_view bytes;
};

// How a group write ended: the files [0, replaced) are replaced; when
// replaced < count, files[failed] is the one that could not be written, and
// the files from `replaced` on stay as they were.
struct GroupWriteResult {
  size_t replaced = 0;
  size_t failed = 0;
};

// The bytes of a whole file, read-only, and what keeps them: a buffer of
// their own or a mapping of the file. Moving keeps the bytes where they are.
struct FileView {
  std::string_view bytes;
  std::shared_ptr<const void> keeper;

  // A view of bytes that the view keeps itself.
  static FileView Owning(std::string bytes) {
    auto owned = std::make_shared<const std::string>(std::move(bytes));
    return FileView{*owned, std::move(owned)};
  }
};

// Held while a command works in a folder; releases the folder when destroyed.
class FolderLock {
 public:
  virtual ~FolderLock() = default;
};

// The reading calls (Style, FileExists, FolderExists, ReadWhole, ViewWhole,
// Subfolders) may be made from several threads at once, as long as no other
// call is made meanwhile; the others come from one thread at a time.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual PathStyle Style() const = 0;
  // A file (not a folder) of this name exists.
  virtual bool FileExists(std::string_view path) = 0;
  virtual bool FolderExists(std::string_view path) = 0;
  // Creates one folder level; false when it fails, also when it exists.
  virtual bool MakeFolder(std::string_view path) = 0;
  // Creates a new empty file; false when that fails, also when the name is
  // taken (by a file, a folder or a link).
  virtual bool MakeEmptyFile(std::string_view path) = 0;
  virtual bool RemoveFile(std::string_view path) = 0;
  // The whole file; nullopt when it cannot be opened or read, and for
  // anything that is not a regular file (a folder, a pipe, a device).
  virtual std::optional<std::string> ReadWhole(std::string_view path) = 0;
  // The whole file, as ReadWhole answers it, for a reader that lets go of
  // the bytes soon after: a host may map a large file instead of copying it,
  // and a mapped file that another program cuts short meanwhile can stop
  // this one, so the view is never kept past the command that took it.
  // This form reads the file through ReadWhole.
  virtual std::optional<FileView> ViewWhole(std::string_view path) {
    std::optional<std::string> read = ReadWhole(path);
    if (!read) return std::nullopt;
    return FileView::Owning(std::move(*read));
  }
  // Replaces the whole file, creating it when missing; never leaves a
  // half-written file: on failure (also when the existing file may not be
  // written by this user) the old file stays as it was.
  virtual bool WriteWhole(std::string_view path, std::string_view bytes) = 0;
  // Replaces several files as one step as far as the platform allows: every
  // new file is written out in full first, then the files are replaced one
  // right after the other, in order. This form writes them one by one.
  virtual GroupWriteResult WriteWholeGroup(std::span<const FileWrite> files) {
    for (size_t i = 0; i < files.size(); ++i) {
      if (!WriteWhole(files[i].path, files[i].bytes)) return {i, i};
    }
    return {files.size(), files.size()};
  }
  // Names of the subfolders of a folder, sorted case-insensitively.
  virtual std::vector<Text> Subfolders(std::string_view folder) = 0;
  // Takes the folder for this process, waiting up to `patience` while
  // another process holds it; nullptr when it is still held then. A folder
  // that cannot be opened at all is not held by anyone: the lock then holds
  // nothing.
  virtual std::unique_ptr<FolderLock> LockFolder(std::string_view folder,
                                                 std::chrono::milliseconds patience) = 0;
  // Removes what writes that never finished (a killed process) left in the
  // folder; only to be called while holding the folder's lock.
  virtual void RemoveUnfinishedWrites(std::string_view folder) = 0;
};

}  // namespace tarnix
