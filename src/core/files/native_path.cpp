// SPDX-License-Identifier: MIT
#include "core/files/native_path.h"

#if defined(_WIN32)
#include "core/base/windows_lean.h"
#endif

namespace tarnix {

#if defined(_WIN32)
// The API is called twice, first without a buffer to learn the length and then to fill a string of
// that size. The length is passed explicitly, so the view needs no terminating zero and none is
// counted in the result. A failed measurement gives an empty string.
std::wstring WidePath(std::string_view utf8) {
  // The API rejects a length of 0 as an invalid argument.
  if (utf8.empty()) return {};
  const int length = static_cast<int>(utf8.size());
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), size);
  return wide;
}

// Measures and then fills, as WidePath does in the other direction.
std::string Utf8OfWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = static_cast<int>(wide.size());
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), size, nullptr, nullptr);
  }
  return utf8;
}

std::filesystem::path NativePath(std::string_view utf8) { return {WidePath(utf8)}; }

std::string Utf8Path(const std::filesystem::path& path) { return Utf8OfWide(path.native()); }

std::string OwnExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // The length leaves out the terminator, so one equal to the buffer's size means the path was
    // cut off. The buffer then doubles, from 260 to 520 and so on, until the path fits.
    if (length < path.size()) {
      path.resize(length);
      return Utf8OfWide(path);
    }
    path.resize(path.size() * 2);
  }
}
#else
std::filesystem::path NativePath(std::string_view utf8) { return {std::string(utf8)}; }

std::string Utf8Path(const std::filesystem::path& path) { return path.native(); }

std::string OwnExecutablePath() {
  std::error_code error;
  // With the error argument, a link that cannot be read gives the empty result instead of raising
  // a filesystem error.
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.native();
}
#endif

}  // namespace tarnix
