// The operating system's file system. Paths are byte strings handed to the
// operating system unchanged (on Windows through the ANSI calls, so code page
// 1251 names stay what they are).
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/host_filesystem.h"

#ifdef _WIN32
#include <direct.h>
#include <io.h>
#include "core/windows_lean.h"
#else
#include <unistd.h>
#endif

namespace tarnix {

namespace {

#ifdef _WIN32
using StatBuffer = struct _stat64;
int StatOf(const std::string& path, StatBuffer& st) { return _stat64(path.c_str(), &st); }
int OpenPath(const std::string& path, int flags) {
  return _open(path.c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}
int CloseFile(int fd) { return _close(fd); }
long long ReadSome(int fd, char* buffer, size_t size) {
  return _read(fd, buffer, static_cast<unsigned>(std::min<size_t>(size, 1u << 30)));
}
long long WriteSome(int fd, const char* buffer, size_t size) {
  return _write(fd, buffer, static_cast<unsigned>(std::min<size_t>(size, 1u << 30)));
}
bool SyncFile(int fd) { return _commit(fd) == 0; }
bool MoveOver(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}
int UnlinkFile(const std::string& path) { return _unlink(path.c_str()); }
int MakeOneFolder(const std::string& path) { return _mkdir(path.c_str()); }
constexpr int kCreateNew = _O_CREAT | _O_EXCL | _O_WRONLY;
constexpr int kReadOnly = _O_RDONLY;
void SyncFolderOf(const std::string&) {}
void CopyModeOf(const std::string&, int) {}
#else
using StatBuffer = struct stat;
int StatOf(const std::string& path, StatBuffer& st) { return ::stat(path.c_str(), &st); }
bool IsFolderMode(const StatBuffer& st) { return S_ISDIR(st.st_mode); }
int OpenPath(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}
int CloseFile(int fd) { return ::close(fd); }
long long ReadSome(int fd, char* buffer, size_t size) { return ::read(fd, buffer, size); }
long long WriteSome(int fd, const char* buffer, size_t size) { return ::write(fd, buffer, size); }
bool SyncFile(int fd) {
  int rc;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}
bool MoveOver(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}
int UnlinkFile(const std::string& path) { return ::unlink(path.c_str()); }
int MakeOneFolder(const std::string& path) { return ::mkdir(path.c_str(), 0777); }
constexpr int kCreateNew = O_CREAT | O_EXCL | O_WRONLY;
constexpr int kReadOnly = O_RDONLY;

bool IsLink(const std::string& path) {
  StatBuffer st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Makes the rename itself durable; a folder that cannot be synced is no error.
void SyncFolderOf(const std::string& folder) {
  const int fd = OpenPath(folder.empty() ? std::string(".") : folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  (void)::fsync(fd);
  (void)::close(fd);
}

// A replaced file keeps the permissions it had.
void CopyModeOf(const std::string& original, int fd) {
  StatBuffer st{};
  if (StatOf(original, st) == 0 && !IsFolderMode(st)) (void)::fchmod(fd, st.st_mode & 07777);
}
#endif

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const long long n = WriteSome(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string FolderOf(const std::string& path) { return FolderPart(HostPathStyle(), path); }

// A short name for the temporary file, unique enough within one folder.
std::string TempNameIn(const std::string& folder, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
#ifdef _WIN32
  const unsigned long long pid = GetCurrentProcessId();
#else
  const auto pid = static_cast<unsigned long long>(::getpid());
#endif
  char name[64];
  std::snprintf(name, sizeof name, ".tarnix-%llx-%x-%llx.tmp", pid, counter++ + attempt,
                ticks & 0xffffffffull);
  return folder + name;
}

bool CaseLess(const Text& a, const Text& b) {
  const auto lower = [](unsigned char c) {
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  };
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = lower(static_cast<unsigned char>(a[i]));
    const unsigned char y = lower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;  // names that differ only in case keep a fixed order
}

}  // namespace

PathStyle HostFileSystem::Style() const { return HostPathStyle(); }

#ifdef _WIN32
// The attributes of the name itself: a link counts as taken even when what it
// points to is gone. Unlike the C runtime's stat, a folder written with its
// final separator ("C:\\Games\\") is found.
bool HostFileSystem::FileExists(std::string_view path) {
  const DWORD attributes = GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool HostFileSystem::FolderExists(std::string_view path) {
  const DWORD attributes = GetFileAttributesA(std::string(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
#else
bool HostFileSystem::FileExists(std::string_view path) {
  const std::string name(path);
  StatBuffer st{};
  if (StatOf(name, st) == 0) return !IsFolderMode(st);
  // A link to nothing still takes its name.
  return IsLink(name);
}

bool HostFileSystem::FolderExists(std::string_view path) {
  StatBuffer st{};
  return StatOf(std::string(path), st) == 0 && IsFolderMode(st);
}
#endif

bool HostFileSystem::MakeFolder(std::string_view path) {
  return MakeOneFolder(std::string(path)) == 0;
}

bool HostFileSystem::MakeEmptyFile(std::string_view path) {
  // A new file only: a name that is taken, also by a link, is never written
  // through. An error of the close is discarded: the file was made.
  const int fd = OpenPath(std::string(path), kCreateNew);
  if (fd < 0) return false;
  (void)CloseFile(fd);
  return true;
}

bool HostFileSystem::RemoveFile(std::string_view path) {
  return UnlinkFile(std::string(path)) == 0;  // never removes a folder
}

std::optional<std::string> HostFileSystem::ReadWhole(std::string_view path) {
  const std::string name(path);
  const int fd = OpenPath(name, kReadOnly);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  StatBuffer st{};
  if (StatOf(name, st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    const long long n = ReadSome(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;  // a folder ends here too (EISDIR)
      break;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  (void)CloseFile(fd);
  if (!ok) return std::nullopt;
  return bytes;
}

bool HostFileSystem::WriteWhole(std::string_view path, std::string_view bytes) {
  const std::string target(path);
  const std::string folder = FolderOf(target);
  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = TempNameIn(folder, attempt);
    fd = OpenPath(temp, kCreateNew);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return false;
  CopyModeOf(target, fd);
  bool ok = WriteAll(fd, bytes) && SyncFile(fd);
  ok = (CloseFile(fd) == 0) && ok;
  ok = ok && MoveOver(temp, target);
  if (!ok) {
    (void)UnlinkFile(temp);
    return false;
  }
  SyncFolderOf(folder);
  return true;
}

#ifdef _WIN32
namespace {

// Opening a name follows its links; the handle tells what is at their end.
bool LeadsToAFolder(const std::string& path) {
  const HANDLE handle =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool folder = GetFileInformationByHandle(handle, &info) &&
                      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(handle);
  return folder;
}

}  // namespace

// Through the ANSI calls, like every other path: std::filesystem would read
// the folder's bytes as Latin-1 and give the names back as UTF-8.
std::vector<Text> HostFileSystem::Subfolders(std::string_view folder) {
  std::vector<Text> names;
  if (folder.empty()) return names;
  std::string pattern(folder);
  const char last = pattern.back();
  if (last != '\\' && last != '/' && last != ':') pattern += '\\';
  const std::string prefix = pattern;
  pattern += '*';
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const Text name = found.cFileName;
    if (name == "." || name == "..") continue;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
    // A link to a folder counts as the folder it leads to, when that exists.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        !LeadsToAFolder(prefix + name)) {
      continue;
    }
    names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end(), CaseLess);
  return names;
}
#else
std::vector<Text> HostFileSystem::Subfolders(std::string_view folder) {
  std::vector<Text> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(std::filesystem::path(std::string(folder)), ec);
  if (ec) return names;
  const std::filesystem::directory_iterator end;
  while (it != end) {
    std::error_code typeError;
    if (it->is_directory(typeError)) {  // follows links to folders
      Text name = it->path().filename().string();
      if (name != "." && name != "..") names.push_back(std::move(name));
    }
    it.increment(ec);
    if (ec) break;
  }
  std::sort(names.begin(), names.end(), CaseLess);
  return names;
}
#endif

}  // namespace tarnix
