// SPDX-License-Identifier: MIT
// The POSIX file system: paths are handed to the system as they are.
#include "core/files/host_filesystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "core/base/platform_error.h"

namespace tarnix {
namespace {

int OpenPath(const std::string& path, int flags, mode_t mode = 0666) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool IsLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool SyncFile(int fd) {
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

// A target this user may replace: missing, a dangling link, or a file (not
// a folder) this user may write. Root writes through permission bits. When
// it may not, errno tells why.
bool MayReplaceFile(const std::string& target) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return false;
  }
  return ::access(target.c_str(), W_OK) == 0 || errno == ENOENT;
}

// A replaced regular file keeps its permission bits, never set-id or sticky
// bits; the replacement of anything else gets the default mode.
void CopyModeOf(const std::string& target, int fd) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    (void)::fchmod(fd, st.st_mode & 0777);
  }
}

std::string FolderPath(std::string_view folder) {
  std::string path = folder.empty() ? std::string("./") : std::string(folder);
  if (path.back() != '/') path += '/';
  return path;
}

// What tells that a file changed: its size, and the times of its last
// write and its last change (which every write, cut and change of its times
// sets).
bool SameFileState(const struct stat& a, const struct stat& b) {
  return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
         a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
         a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// The step on `path` failed for the reason errno tells.
Status Failed(Step step, std::string_view path) {
  return Status::Failed(step, std::string(path), SystemReason(static_cast<unsigned long>(errno)));
}

// Ok where the call succeeded, else the failure errno tells.
Status Checked(bool succeeded, Step step, std::string_view path) {
  return succeeded ? Status() : Failed(step, path);
}

class PosixFileReader final : public FileReader {
 public:
  PosixFileReader(int fd, const struct stat& opened, std::string_view path)
      : fd_(fd),
        size_(static_cast<uint64_t>(std::max<off_t>(opened.st_size, 0))),
        opened_(opened),
        path_(path) {}
  ~PosixFileReader() override { (void)::close(fd_); }
  Result<size_t> Read(std::span<char> into) override {
    for (;;) {
      const ssize_t n = ::read(fd_, into.data(), into.size());
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) return Failed(Step::Read, path_);
    }
  }
  uint64_t SizeWhenOpened() const override { return size_; }
  bool ChangedSinceOpened() const override {
    struct stat now {};
    return ::fstat(fd_, &now) != 0 || !SameFileState(now, opened_);
  }

 private:
  int fd_;
  uint64_t size_;
  struct stat opened_;
  std::string path_;
};

// A lock that holds nothing: the folder could not be opened to be held.
class NoFolderLock final : public FolderLock {};

class FlockFolderLock final : public FolderLock {
 public:
  explicit FlockFolderLock(int fd) : fd_(fd) {}
  ~FlockFolderLock() override { (void)::close(fd_); }  // closing releases the lock

 private:
  int fd_;
};

constexpr auto kLockPoll = std::chrono::milliseconds(20);

}  // namespace

std::string SystemReason(unsigned long error) {
  // strerror speaks the locale's language in the locale's encoding; where
  // that is not UTF-8 (nor ASCII), the C locale's English words.
  const int number = static_cast<int>(error);
  const std::string_view codeset = ::nl_langinfo(CODESET);
  if (codeset == "UTF-8" || codeset == "ANSI_X3.4-1968") return std::strerror(number);
  static const locale_t english = ::newlocale(LC_ALL_MASK, "C", locale_t{});
  return english != locale_t{} ? ::strerror_l(number, english) : std::strerror(number);
}

PathStyle HostFileSystem::Style() const { return PathStyle::Posix; }

bool HostFileSystem::FileExists(std::string_view path) {
  const std::string name(path);
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0) return !S_ISDIR(st.st_mode);
  // A link to nothing still takes its name.
  return IsLink(name);
}

bool HostFileSystem::FolderExists(std::string_view path) {
  struct stat st {};
  return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<FileStamp> HostFileSystem::StampOf(std::string_view path) {
  struct stat st {};
  if (::stat(std::string(path).c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
  const auto nanoseconds = [](const struct timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
  };
  return FileStamp{static_cast<uint64_t>(std::max<off_t>(st.st_size, 0)), nanoseconds(st.st_mtim),
                   nanoseconds(st.st_ctim), static_cast<uint64_t>(st.st_ino)};
}

Status HostFileSystem::MakeFolder(std::string_view path) {
  return Checked(::mkdir(std::string(path).c_str(), 0777) == 0, Step::Create, path);
}

Status HostFileSystem::MakeEmptyFile(std::string_view path) {
  // A new file only: a name that is taken, also by a link, is never written
  // through. An error of the close is discarded: the file was made.
  const int fd = OpenPath(std::string(path), O_CREAT | O_EXCL | O_WRONLY);
  if (fd < 0) return Failed(Step::Create, path);
  (void)::close(fd);
  return {};
}

Status HostFileSystem::RemoveFile(std::string_view path) {
  // Never removes a folder.
  return Checked(::unlink(std::string(path).c_str()) == 0, Step::Remove, path);
}

Result<std::unique_ptr<FileReader>> HostFileSystem::OpenToRead(std::string_view path) {
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused
  // right after, as is everything but a regular file.
  const int fd = OpenPath(std::string(path), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return Failed(Step::Read, path);
  struct stat st {};
  const bool stated = ::fstat(fd, &st) == 0;
  if (!stated || !S_ISREG(st.st_mode)) {
    Status failed =
        !stated ? Failed(Step::Read, path)
        : S_ISDIR(st.st_mode)
            ? Status::Failed(Step::Read, std::string(path), SystemReason(EISDIR))
            : Status::Failed(Step::Read, std::string(path), std::string(NotARegularFile));
    (void)::close(fd);
    return failed;
  }
  return std::unique_ptr<FileReader>(std::make_unique<PosixFileReader>(fd, st, path));
}

Status HostFileSystem::MayReplace(std::string_view path) {
  return Checked(MayReplaceFile(std::string(path)), Step::Write, path);
}

Status HostFileSystem::WriteReplacement(std::string_view path, std::string_view bytes,
                                        std::string_view target) {
  const std::string name(path);
  const std::string replaced(target);
  if (!MayReplaceFile(replaced)) return Failed(Step::Write, target);
  const int fd = OpenPath(name, O_CREAT | O_EXCL | O_WRONLY);
  if (fd < 0) return Failed(Step::Write, target);
  CopyModeOf(replaced, fd);
  Status written = Checked(WriteAll(fd, bytes) && SyncFile(fd), Step::Write, target);
  if (::close(fd) != 0 && written.ok()) written = Failed(Step::Write, target);
  if (!written.ok()) (void)::unlink(name.c_str());
  return written;
}

Status HostFileSystem::Rename(std::string_view from, std::string_view to) {
  return Checked(std::rename(std::string(from).c_str(), std::string(to).c_str()) == 0, Step::Rename,
                 to);
}

Status HostFileSystem::KeepAside(std::string_view target, std::string_view keep) {
  // Where the name is free, as the caller makes sure, renaming moves the
  // file; renameat2's RENAME_NOREPLACE would say so itself, but not every
  // file system has it.
  const std::string to(keep);
  if (IsLink(to) || ::access(to.c_str(), F_OK) == 0) {
    errno = EEXIST;
    return Failed(Step::KeepAside, target);
  }
  return Checked(std::rename(std::string(target).c_str(), to.c_str()) == 0, Step::KeepAside,
                 target);
}

Status HostFileSystem::SyncFolder(std::string_view folder) {
  const int fd = OpenPath(FolderPath(folder), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return Failed(Step::Sync, folder);
  Status synced = Checked(::fsync(fd) == 0, Step::Sync, folder);
  (void)::close(fd);
  return synced;
}

namespace {

// The names of a folder's entries (not "." and "..") that `keep` takes,
// given the folder's path with its separator and the entry; a failure for
// a folder that cannot be read.
template <typename Keep>
Result<std::vector<std::string>> EntryNames(std::string_view folder, Keep keep) {
  const std::string prefix = FolderPath(folder);
  std::vector<std::string> names;
  DIR* dir = ::opendir(prefix.c_str());
  if (dir == nullptr) return Failed(Step::List, folder);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != ".." && keep(prefix + entry->d_name, *entry))
      names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace

Result<std::vector<std::string>> HostFileSystem::FileNames(std::string_view folder) {
  return EntryNames(folder, [](const std::string& path, const dirent& entry) {
    // The entry's type where the file system tells it, else the name's own.
    if (entry.d_type != DT_UNKNOWN) return entry.d_type != DT_DIR;
    struct stat st {};
    return !(::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
  });
}

Result<std::vector<std::string>> HostFileSystem::Subfolders(std::string_view folder) {
  Result<std::vector<std::string>> names =
      EntryNames(folder, [](const std::string& path, const dirent&) {
        // stat follows links: a link to a folder counts as the folder.
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      });
  if (names) std::sort(names->begin(), names->end(), AsciiCaseLess);
  return names;
}

Result<std::unique_ptr<FolderLock>> HostFileSystem::LockFolder(std::string_view folder,
                                                               std::chrono::milliseconds patience) {
  using Held = std::unique_ptr<FolderLock>;
  const int fd = OpenPath(FolderPath(folder), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return Held(std::make_unique<NoFolderLock>());
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Held(std::make_unique<FlockFolderLock>(fd));
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      // A file system without locks: nothing can be held there.
      (void)::close(fd);
      return Held(std::make_unique<NoFolderLock>());
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      (void)::close(fd);
      return Status::Failed(Step::Lock, std::string(folder));
    }
    std::this_thread::sleep_for(kLockPoll);
  }
}

}  // namespace tarnix
