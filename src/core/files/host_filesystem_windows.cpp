// SPDX-License-Identifier: MIT
// The Windows file system: UTF-8 paths go to the W functions as UTF-16.
#include "core/files/host_filesystem.h"

#include <io.h>

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <string>

#include "core/base/platform_error.h"
#include "core/base/windows_lean.h"
#include "core/files/native_path.h"

namespace tarnix {
namespace {

std::wstring Wide(std::string_view path) { return WidePath(path); }

DWORD AttributesOf(std::string_view path) { return GetFileAttributesW(Wide(path).c_str()); }

// A disk file: not a folder, a console, a pipe or a device such as NUL.
bool IsDiskFile(HANDLE handle, uint64_t& size) {
  if (GetFileType(handle) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return false;
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return true;
}

// A folder or a read-only file is not replaced: the rename would refuse it
// only after other files of a group were replaced, and keeping it aside
// would get past its read-only attribute. When it is not, the last error
// says so, as an opening to write would.
bool MayReplaceFile(std::string_view target) {
  const DWORD attributes = AttributesOf(target);
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) == 0) return true;
  SetLastError(ERROR_ACCESS_DENIED);
  return false;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD part = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, part, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    done += written;
  }
  return true;
}

std::string WithBackslash(std::string_view folder) {
  std::string out(folder);
  if (!out.empty() && out.back() != '\\' && out.back() != '/' && out.back() != ':') out += '\\';
  return out;
}

// Opening a name follows its links; the handle tells what is at their end.
bool LeadsToAFolder(const std::string& path) {
  const HANDLE handle =
      CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool folder = GetFileInformationByHandle(handle, &info) &&
                      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  CloseHandle(handle);
  return folder;
}

// The step on `path` failed for the reason GetLastError tells.
Status Failed(Step step, std::string_view path) {
  return Status::Failed(step, std::string(path), SystemReason(GetLastError()));
}

// Ok where the call succeeded, else the failure GetLastError tells.
Status Checked(bool succeeded, Step step, std::string_view path) {
  return succeeded ? Status() : Failed(step, path);
}

// Calls found(name, data) for every entry of the folder but "." and "..";
// a failure where the folder cannot be read.
template <typename Found>
Status ForEachEntry(std::string_view folder, Found found) {
  if (folder.empty()) return {};
  const std::wstring pattern = Wide(WithBackslash(folder) + '*');
  WIN32_FIND_DATAW data{};
  const HANDLE search = FindFirstFileW(pattern.c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) {
    return GetLastError() == ERROR_FILE_NOT_FOUND ? Status() : Failed(Step::List, folder);
  }
  do {
    std::string name = Utf8OfWide(data.cFileName);
    if (name != "." && name != "..") found(std::move(name), data);
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return {};
}

// What tells that a file changed: its size, and the times of its last
// write and its last change (which every write, cut and change of its times
// sets); nullopt where the system does not tell them.
struct FileState {
  uint64_t size = 0;
  int64_t written = 0;
  int64_t changed = 0;
  friend bool operator==(const FileState&, const FileState&) = default;
};

std::optional<FileState> StateOf(HANDLE file) {
  FILE_BASIC_INFO basic{};
  LARGE_INTEGER size{};
  if (!GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) ||
      !GetFileSizeEx(file, &size)) {
    return std::nullopt;
  }
  return FileState{static_cast<uint64_t>(size.QuadPart), basic.LastWriteTime.QuadPart,
                   basic.ChangeTime.QuadPart};
}

class WindowsFileReader final : public FileReader {
 public:
  WindowsFileReader(HANDLE file, uint64_t size, std::string_view path)
      : file_(file), size_(size), opened_(StateOf(file)), path_(path) {}
  ~WindowsFileReader() override { CloseHandle(file_); }
  Result<size_t> Read(std::span<char> into) override {
    const DWORD part = static_cast<DWORD>(std::min<size_t>(into.size(), 1u << 30));
    DWORD read = 0;
    if (!ReadFile(file_, into.data(), part, &read, nullptr)) return Failed(Step::Read, path_);
    return static_cast<size_t>(read);
  }
  uint64_t SizeWhenOpened() const override { return size_; }
  bool ChangedSinceOpened() const override {
    const std::optional<FileState> now = StateOf(file_);
    return !now || !opened_ || *now != *opened_;
  }

 private:
  HANDLE file_;
  uint64_t size_;
  std::optional<FileState> opened_;
  std::string path_;
};

// A lock that holds nothing: the folder could not be opened to be held.
class NoFolderLock final : public FolderLock {};

// A lock on the first byte of the folder's lock file, which every process
// that reaches the folder reaches too, through any path, on this machine or
// over a network share; the system releases it when the process ends.
class FileFolderLock final : public FolderLock {
 public:
  explicit FileFolderLock(HANDLE file) : file_(file) {}
  ~FileFolderLock() override {
    OVERLAPPED at{};
    UnlockFileEx(file_, 0, 1, 0, &at);
    CloseHandle(file_);
  }

 private:
  HANDLE file_;
};

// The folder's lock file, made (hidden) where it is missing; opened to be
// read alone where the folder cannot be written. Others may read and write
// it meanwhile, never delete it, so the file a lock is on stays the
// folder's. INVALID_HANDLE_VALUE where it can be neither made nor opened.
HANDLE OpenLockFile(std::string_view folder) {
  const std::wstring path = Wide(WithBackslash(folder) + std::string(FolderLockFileName));
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  }
  return file;
}

constexpr DWORD kLockPoll = 20;  // milliseconds between tries

}  // namespace

std::string SystemReason(unsigned long error) {
  // In the user's language (language 0), without the line end it ends with.
  wchar_t* text = nullptr;
  const DWORD size = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (size == 0 || text == nullptr) return "Error " + std::to_string(error);
  std::wstring reason(text, size);
  LocalFree(text);
  while (!reason.empty() && std::iswspace(reason.back())) reason.pop_back();
  return Utf8OfWide(reason);
}

PathStyle HostFileSystem::Style() const { return PathStyle::Windows; }

// The attributes of the name itself: a link counts as taken even when what it
// points to is gone. Unlike the C runtime's stat, a folder written with its
// final separator ("C:\\Games\\") is found.
bool HostFileSystem::FileExists(std::string_view path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool HostFileSystem::FolderExists(std::string_view path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<FileStamp> HostFileSystem::StampOf(std::string_view path) {
  // Opened for its attributes alone, sharing everything: no other program's
  // reading, writing or replacing of the file is stopped meanwhile.
  const HANDLE file = CreateFileW(Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const std::optional<FileState> state = StateOf(file);
  const bool told = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!state || !told || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::nullopt;
  }
  return FileStamp{state->size, state->written, state->changed,
                   (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

Status HostFileSystem::MakeFolder(std::string_view path) {
  return Checked(CreateDirectoryW(Wide(path).c_str(), nullptr) != 0, Step::Create, path);
}

Status HostFileSystem::MakeEmptyFile(std::string_view path) {
  // A new file only: a name that is taken, also by a link, is never written
  // through.
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed(Step::Create, path);
  CloseHandle(file);
  return {};
}

Status HostFileSystem::RemoveFile(std::string_view path) {
  // Never removes a folder.
  return Checked(DeleteFileW(Wide(path).c_str()) != 0, Step::Remove, path);
}

Result<std::unique_ptr<FileReader>> HostFileSystem::OpenToRead(std::string_view path) {
  // Others may go on reading and writing the file meanwhile, as they could
  // with the C runtime's open, and may move it or replace it: a command
  // that reads a folder's info file without its lock (to know whether the
  // folder is ours) never stops another's group there.
  const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed(Step::Read, path);
  uint64_t size = 0;
  if (!IsDiskFile(file, size)) {
    CloseHandle(file);
    return Status::Failed(Step::Read, std::string(path), std::string(NotARegularFile));
  }
  return std::unique_ptr<FileReader>(std::make_unique<WindowsFileReader>(file, size, path));
}

Status HostFileSystem::MayReplace(std::string_view path) {
  return Checked(MayReplaceFile(path), Step::Write, path);
}

Status HostFileSystem::WriteReplacement(std::string_view path, std::string_view bytes,
                                        std::string_view target) {
  if (!MayReplaceFile(target)) return Failed(Step::Write, target);
  const std::wstring name = Wide(path);
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Failed(Step::Write, target);
  Status written = Checked(WriteAll(file, bytes) && FlushFileBuffers(file), Step::Write, target);
  if (!CloseHandle(file) && written.ok()) written = Failed(Step::Write, target);
  if (!written.ok()) DeleteFileW(name.c_str());
  return written;
}

Status HostFileSystem::Rename(std::string_view from, std::string_view to) {
  // Refuses a read-only target by itself.
  return Checked(MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                             MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0,
                 Step::Rename, to);
}

Status HostFileSystem::KeepAside(std::string_view target, std::string_view keep) {
  return Checked(MoveFileExW(Wide(target).c_str(), Wide(keep).c_str(), MOVEFILE_WRITE_THROUGH) != 0,
                 Step::KeepAside, target);
}

// Renames are written through (MOVEFILE_WRITE_THROUGH): nothing is left to
// make durable.
Status HostFileSystem::SyncFolder(std::string_view) { return {}; }

Result<std::vector<std::string>> HostFileSystem::FileNames(std::string_view folder) {
  std::vector<std::string> names;
  const Status listed =
      ForEachEntry(folder, [&names](std::string name, const WIN32_FIND_DATAW& data) {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && name != FolderLockFileName)
          names.push_back(std::move(name));
      });
  if (!listed.ok()) return listed;
  return names;
}

Result<std::vector<std::string>> HostFileSystem::Subfolders(std::string_view folder) {
  std::vector<std::string> names;
  const std::string prefix = WithBackslash(folder);
  const Status listed = ForEachEntry(folder, [&](std::string name, const WIN32_FIND_DATAW& data) {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return;
    // A link to a folder counts as the folder it leads to, when that exists.
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
        !LeadsToAFolder(prefix + name)) {
      return;
    }
    names.push_back(std::move(name));
  });
  if (!listed.ok()) return listed;
  std::sort(names.begin(), names.end(), AsciiCaseLess);
  return names;
}

std::string HostFileSystem::NameOnDisk(std::string_view path) {
  std::string name(path);
  while (!name.empty() && (name.back() == '\\' || name.back() == '/')) name.pop_back();
  WIN32_FIND_DATAW data{};
  const HANDLE search = FindFirstFileW(Wide(name).c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return {};
  FindClose(search);
  return Utf8OfWide(data.cFileName);
}

Result<std::unique_ptr<FolderLock>> HostFileSystem::LockFolder(std::string_view folder,
                                                               std::chrono::milliseconds patience) {
  using Held = std::unique_ptr<FolderLock>;
  const HANDLE file = OpenLockFile(folder);
  if (file == INVALID_HANDLE_VALUE) return Held(std::make_unique<NoFolderLock>());
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(patience.count());
  for (;;) {
    OVERLAPPED at{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
      return Held(std::make_unique<FileFolderLock>(file));
    }
    const DWORD error = GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
      // A file system without locks: nothing can be held there.
      CloseHandle(file);
      return Held(std::make_unique<NoFolderLock>());
    }
    if (GetTickCount64() >= deadline) {
      CloseHandle(file);
      return Status::Failed(Step::Lock, std::string(folder));
    }
    Sleep(kLockPoll);
  }
}

}  // namespace tarnix
