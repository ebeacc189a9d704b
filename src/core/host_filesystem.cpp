// The operating system's file system. Paths are UTF-8: on POSIX they are
// handed to the operating system unchanged; on Windows they are converted to
// UTF-16 for the W functions, so that every name is reached, also one
// outside the ANSI code page, and names found on the disk come back as
// UTF-8.
//
// Writes go to a temporary file beside the target, which is flushed to the
// disk and then renamed over the target, so a reader never sees half a
// file. The temporary files are named ".tarnix-<pid>-<n>-<ticks>.tmp"; those
// a killed process leaves behind are removed by RemoveUnfinishedWrites.
#include "core/host_filesystem.h"

#include "core/large_pages.h"
#include "core/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <future>
#include <string>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <direct.h>
#include <io.h>

#include "core/windows_lean.h"
#else
#include <dirent.h>
#include <sys/mman.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace tarnix {

namespace {

constexpr std::string_view kTempPrefix = ".tarnix-";
constexpr std::string_view kTempSuffix = ".tmp";

#ifdef _WIN32
using StatBuffer = struct _stat64;
int OpenPath(const std::string& path, int flags) {
  return _wopen(WidePath(path).c_str(), flags | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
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
  // Refuses a read-only target by itself.
  return MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}
int UnlinkFile(const std::string& path) { return _wunlink(WidePath(path).c_str()); }
int MakeOneFolder(const std::string& path) { return _wmkdir(WidePath(path).c_str()); }
constexpr int kCreateNew = _O_CREAT | _O_EXCL | _O_WRONLY;
constexpr int kReadOnly = _O_RDONLY;
void SyncFolder(const std::string&) {}
// A folder or a read-only file is not replaced; the rename would refuse it
// only after other files of a group were replaced.
bool MayReplace(const std::string& target) {
  const DWORD attributes = GetFileAttributesW(WidePath(target).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0;
}
void CopyModeOf(const std::string&, int) {}
// A disk file: not a folder, a console, a pipe or a device such as NUL.
bool IsRegularFile(int fd, int64_t& size) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return false;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  size = static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) |
                              info.nFileSizeLow);
  return true;
}
#else
using StatBuffer = struct stat;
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
// O_NONBLOCK: opening a pipe must not wait for a writer.
constexpr int kCreateNew = O_CREAT | O_EXCL | O_WRONLY;
constexpr int kReadOnly = O_RDONLY | O_NONBLOCK;

bool IsLink(const std::string& path) {
  StatBuffer st{};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Makes a rename durable; a folder that cannot be synced is no error.
void SyncFolder(const std::string& folder) {
  const int fd = OpenPath(folder.empty() ? std::string(".") : folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  (void)::fsync(fd);
  (void)::close(fd);
}

// The rename would replace a file this user may not write (a read-only or
// someone else's file): refused. A dangling link may be replaced.
bool MayReplace(const std::string& target) {
  StatBuffer st{};
  if (::lstat(target.c_str(), &st) != 0) return true;
  if (S_ISDIR(st.st_mode)) return false;
  return ::access(target.c_str(), W_OK) == 0 || errno == ENOENT;
}

// A replaced regular file keeps its permission bits, never set-id or sticky
// bits; the replacement of anything else gets the default mode.
void CopyModeOf(const std::string& original, int fd) {
  StatBuffer st{};
  if (::lstat(original.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    (void)::fchmod(fd, st.st_mode & 0777);
  }
}

bool IsRegularFile(int fd, int64_t& size) {
  StatBuffer st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size = static_cast<int64_t>(st.st_size);
  return true;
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

std::string FolderOf(std::string_view path) { return FolderPart(HostPathStyle(), path); }

unsigned long long ProcessId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long long>(::getpid());
#endif
}

// A name for a temporary file in the folder, unique enough within it.
std::string TempNameIn(const std::string& folder, unsigned attempt) {
  static std::atomic<unsigned> counter{0};
  const auto ticks =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  char name[80];
  std::snprintf(name, sizeof name, "%.*s%llx-%x-%llx%.*s", static_cast<int>(kTempPrefix.size()),
                kTempPrefix.data(), ProcessId(), counter++ + attempt, ticks & 0xffffffffull,
                static_cast<int>(kTempSuffix.size()), kTempSuffix.data());
  return folder + name;
}

bool IsTempName(std::string_view name) {
  return name.size() > kTempPrefix.size() + kTempSuffix.size() && name.starts_with(kTempPrefix) &&
         name.ends_with(kTempSuffix);
}

// A new file beside the target holding the bytes, flushed to the disk;
// empty when it could not be made.
std::string WriteTemporary(const std::string& target, std::string_view bytes) {
  if (!MayReplace(target)) return {};
  const std::string folder = FolderOf(target);
  std::string temp;
  int fd = -1;
  for (unsigned attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = TempNameIn(folder, attempt);
    fd = OpenPath(temp, kCreateNew);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return {};
  CopyModeOf(target, fd);
  bool ok = WriteAll(fd, bytes) && SyncFile(fd);
  ok = (CloseFile(fd) == 0) && ok;
  if (!ok) {
    (void)UnlinkFile(temp);
    return {};
  }
  return temp;
}

// Replacing a large file also frees it, which takes a while; a second name
// given to it first (a hard link) keeps it, so that it is freed afterwards,
// off the caller's way, when that name is removed. The name is a temporary
// one, so a killed process leaves nothing that stays. Empty where the file
// is small or missing or the file system has no hard links; never on
// Windows, which frees a replaced file at once anyway.
constexpr int64_t kParkFrom = int64_t{4} << 20;

std::string Park(const std::string& target) {
#ifdef _WIN32
  (void)target;
  return {};
#else
  StatBuffer st{};
  if (::lstat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kParkFrom) {
    return {};
  }
  const std::string folder = FolderOf(target);
  for (unsigned attempt = 0; attempt < 4; ++attempt) {
    std::string name = TempNameIn(folder, attempt);
    if (::link(target.c_str(), name.c_str()) == 0) return name;
    if (errno != EEXIST) break;
  }
  return {};
#endif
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

// A lock that holds nothing: the folder could not be opened to be held.
class NoFolderLock final : public FolderLock {};

#ifdef _WIN32
// A named mutex per folder: its name is a hash of the folder's full path in
// upper case. A process that ends releases it.
class MutexFolderLock final : public FolderLock {
 public:
  explicit MutexFolderLock(HANDLE mutex) : mutex_(mutex) {}
  ~MutexFolderLock() override {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }

 private:
  HANDLE mutex_;
};

std::wstring MutexNameOf(std::string_view folder) {
  const std::wstring given = WidePath(folder);
  std::wstring full(given.size() + MAX_PATH, L'\0');
  const DWORD length =
      GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  std::string path = length > 0 && length < full.size()
                         ? Utf8OfWide(std::wstring_view(full.data(), length))
                         : std::string(folder);
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (char c : path) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '/') c = '\\';
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  wchar_t name[64];
  std::swprintf(name, 64, L"Local\\Tarnix.folder.%016llx", static_cast<unsigned long long>(hash));
  return name;
}
#else
constexpr auto kLockPoll = std::chrono::milliseconds(20);

class FlockFolderLock final : public FolderLock {
 public:
  explicit FlockFolderLock(int fd) : fd_(fd) {}
  ~FlockFolderLock() override { (void)::close(fd_); }  // closing releases the lock

 private:
  int fd_;
};
#endif

}  // namespace

PathStyle HostFileSystem::Style() const { return HostPathStyle(); }

#ifdef _WIN32
// The attributes of the name itself: a link counts as taken even when what it
// points to is gone. Unlike the C runtime's stat, a folder written with its
// final separator ("C:\\Games\\") is found.
bool HostFileSystem::FileExists(std::string_view path) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool HostFileSystem::FolderExists(std::string_view path) {
  const DWORD attributes = GetFileAttributesW(WidePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
#else
bool HostFileSystem::FileExists(std::string_view path) {
  const std::string name(path);
  StatBuffer st{};
  if (::stat(name.c_str(), &st) == 0) return !S_ISDIR(st.st_mode);
  // A link to nothing still takes its name.
  return IsLink(name);
}

bool HostFileSystem::FolderExists(std::string_view path) {
  StatBuffer st{};
  return ::stat(std::string(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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

namespace {

// The rest of an open file, into one buffer of the size it was found to
// have; a file that grows meanwhile is read on through a small buffer, so
// the big one is not grown just to meet the end.
std::optional<std::string> ReadOpenFile(int fd, int64_t size) {
  const auto expected = static_cast<size_t>(std::max<int64_t>(size, 0));
  std::string bytes;
  bytes.reserve(expected);
  AskForLargePages(bytes.data(), bytes.capacity());
  bytes.resize(expected);
  size_t filled = 0;
  char more[1 << 14];
  for (;;) {
    const bool inPlace = filled < bytes.size();
    char* const into = inPlace ? bytes.data() + filled : more;
    const size_t room = inPlace ? bytes.size() - filled : sizeof more;
    const long long n = ReadSome(fd, into, room);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    if (!inPlace) bytes.append(more, static_cast<size_t>(n));
    filled += static_cast<size_t>(n);
  }
  bytes.resize(filled);
  return bytes;
}

// Below this a file is read: mapping it would cost more than the copy.
constexpr int64_t kMapFrom = int64_t{1} << 20;

// The first `size` bytes of an open file as a read-only mapping; nullopt
// when it cannot be mapped.
std::optional<FileView> MapOpenFile(int fd, int64_t size) {
  const auto length = static_cast<size_t>(size);
#ifdef _WIN32
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  const HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) return std::nullopt;
  // The view keeps the mapping; a file cut shorter than `size` meanwhile
  // has a mapping too small for the view, which then fails.
  void* const data = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, length);
  CloseHandle(mapping);
  if (data == nullptr) return std::nullopt;
  std::shared_ptr<const void> keeper(data, [](const void* view) { UnmapViewOfFile(view); });
#else
  int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
  flags |= MAP_POPULATE;  // every page at once, not a fault each
#endif
  void* const data = ::mmap(nullptr, length, PROT_READ, flags, fd, 0);
  if (data == MAP_FAILED) return std::nullopt;
  std::shared_ptr<const void> keeper(
      data, [length](const void* view) { (void)::munmap(const_cast<void*>(view), length); });
#endif
  return FileView{std::string_view(static_cast<const char*>(data), length), std::move(keeper)};
}

}  // namespace

std::optional<std::string> HostFileSystem::ReadWhole(std::string_view path) {
  const int fd = OpenPath(std::string(path), kReadOnly);
  if (fd < 0) return std::nullopt;
  int64_t size = 0;
  std::optional<std::string> bytes;
  if (IsRegularFile(fd, size)) bytes = ReadOpenFile(fd, size);
  (void)CloseFile(fd);
  return bytes;
}

std::optional<FileView> HostFileSystem::ViewWhole(std::string_view path) {
  const int fd = OpenPath(std::string(path), kReadOnly);
  if (fd < 0) return std::nullopt;
  int64_t size = 0;
  std::optional<FileView> view;
  if (IsRegularFile(fd, size)) {
    if (size >= kMapFrom) view = MapOpenFile(fd, size);
    if (!view) {
      if (auto read = ReadOpenFile(fd, size)) view = FileView::Owning(std::move(*read));
    }
  }
  (void)CloseFile(fd);
  return view;
}

bool HostFileSystem::WriteWhole(std::string_view path, std::string_view bytes) {
  const FileWrite one{path, bytes};
  return WriteWholeGroup({&one, 1}).replaced == 1;
}

GroupWriteResult HostFileSystem::WriteWholeGroup(std::span<const FileWrite> files) {
  std::vector<std::string> temps;
  temps.reserve(files.size());
  const auto removeFrom = [&](size_t first) {
    for (size_t i = first; i < temps.size(); ++i) {
      if (!temps[i].empty()) (void)UnlinkFile(temps[i]);
    }
  };
  // The new files are written side by side, each by a thread of its own but
  // the first, so that their flushes to the disk overlap.
  temps.resize(files.size());
  {
    std::vector<std::future<std::string>> others;
    others.reserve(files.size() > 0 ? files.size() - 1 : 0);
    for (size_t i = 1; i < files.size(); ++i) {
      others.push_back(std::async(std::launch::async, [&files, i] {
        return WriteTemporary(std::string(files[i].path), files[i].bytes);
      }));
    }
    if (!files.empty()) temps[0] = WriteTemporary(std::string(files[0].path), files[0].bytes);
    for (size_t i = 1; i < files.size(); ++i) temps[i] = others[i - 1].get();
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (temps[i].empty()) {
      removeFrom(0);
      return {0, i};
    }
  }
  std::vector<std::string> parked;
  parked.reserve(files.size());
  for (const FileWrite& file : files) parked.push_back(Park(std::string(file.path)));
  std::vector<std::string> folders;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string target(files[i].path);
    if (!MoveOver(temps[i], target)) {
      removeFrom(i);
      for (const std::string& folder : folders) SyncFolder(folder);
      RemoveLater(std::move(parked));
      return {i, i};
    }
    std::string folder = FolderOf(target);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
      folders.push_back(std::move(folder));
    }
  }
  for (const std::string& folder : folders) SyncFolder(folder);
  RemoveLater(std::move(parked));
  return {files.size(), files.size()};
}

HostFileSystem::~HostFileSystem() {
  if (removing_.valid()) removing_.get();
}

void HostFileSystem::RemoveLater(std::vector<std::string> names) {
  std::erase(names, std::string());
  if (names.empty()) return;
  if (removing_.valid()) removing_.get();
  removing_ = std::async(std::launch::async, [names = std::move(names)] {
    for (const std::string& name : names) (void)UnlinkFile(name);
  });
}

#ifdef _WIN32
namespace {

// Opening a name follows its links; the handle tells what is at their end.
bool LeadsToAFolder(const std::string& path) {
  const HANDLE handle =
      CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool folder = GetFileInformationByHandle(handle, &info) &&
                      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(handle);
  return folder;
}

std::string WithBackslash(std::string_view folder) {
  std::string out(folder);
  if (!out.empty() && out.back() != '\\' && out.back() != '/' && out.back() != ':') out += '\\';
  return out;
}

}  // namespace

// The names come back from the W calls as UTF-8, like every other path.
std::vector<Text> HostFileSystem::Subfolders(std::string_view folder) {
  std::vector<Text> names;
  if (folder.empty()) return names;
  const std::string prefix = WithBackslash(folder);
  const std::wstring pattern = WidePath(prefix + '*');
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const Text name = Utf8OfWide(found.cFileName);
    if (name == "." || name == "..") continue;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) continue;
    // A link to a folder counts as the folder it leads to, when that exists.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        !LeadsToAFolder(prefix + name)) {
      continue;
    }
    names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end(), CaseLess);
  return names;
}

std::unique_ptr<FolderLock> HostFileSystem::LockFolder(std::string_view folder,
                                                       std::chrono::milliseconds patience) {
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexNameOf(folder).c_str());
  if (mutex == nullptr) return std::make_unique<NoFolderLock>();
  const DWORD waited = WaitForSingleObject(mutex, static_cast<DWORD>(patience.count()));
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return nullptr;
  }
  return std::make_unique<MutexFolderLock>(mutex);
}

void HostFileSystem::RemoveUnfinishedWrites(std::string_view folder) {
  const std::string prefix = WithBackslash(folder);
  const std::wstring pattern =
      WidePath(prefix + std::string(kTempPrefix) + '*' + std::string(kTempSuffix));
  WIN32_FIND_DATAW found{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    const std::string name = Utf8OfWide(found.cFileName);
    if (IsTempName(name)) (void)DeleteFileW(WidePath(prefix + name).c_str());
  } while (FindNextFileW(search, &found));
  FindClose(search);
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

std::unique_ptr<FolderLock> HostFileSystem::LockFolder(std::string_view folder,
                                                       std::chrono::milliseconds patience) {
  const std::string name = folder.empty() ? std::string(".") : std::string(folder);
  const int fd = OpenPath(name, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return std::make_unique<NoFolderLock>();
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::make_unique<FlockFolderLock>(fd);
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      // A file system without locks: nothing can be held there.
      (void)::close(fd);
      return std::make_unique<NoFolderLock>();
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      (void)::close(fd);
      return nullptr;
    }
    std::this_thread::sleep_for(kLockPoll);
  }
}

void HostFileSystem::RemoveUnfinishedWrites(std::string_view folder) {
  std::string prefix = folder.empty() ? std::string("./") : std::string(folder);
  if (prefix.back() != '/') prefix += '/';
  DIR* dir = ::opendir(prefix.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTempName(entry->d_name)) continue;
    const std::string path = prefix + entry->d_name;
    StatBuffer st{};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) (void)::unlink(path.c_str());
  }
  ::closedir(dir);
}
#endif

}  // namespace tarnix
