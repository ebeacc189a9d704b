#include "win32/wide.h"

#include "core/native_path.h"
#include "core/windows_lean.h"

namespace tarnix::win32 {
namespace {

constexpr UINT kCp1251 = 1251;

std::wstring Widened(UINT codePage, std::string_view bytes) {
  if (bytes.empty()) return {};
  const int length = static_cast<int>(bytes.size());
  const int size = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
  std::wstring out(static_cast<size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(codePage, 0, bytes.data(), length, out.data(), size);
  return out;
}

std::string Narrowed(UINT codePage, std::wstring_view text, const char* replacement) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size =
      WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, replacement, nullptr);
  std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(codePage, 0, text.data(), length, out.data(), size, replacement, nullptr);
  }
  return out;
}

}  // namespace

std::wstring FromCp1251(std::string_view bytes) { return Widened(kCp1251, bytes); }

Text ToCp1251(std::wstring_view text) { return Narrowed(kCp1251, text, "?"); }

std::wstring FromUtf8(std::string_view bytes) { return WidePath(bytes); }

std::string ToUtf8(std::wstring_view text) { return Utf8OfWide(text); }

}  // namespace tarnix::win32
