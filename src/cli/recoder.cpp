#include "cli/recoder.h"

#if !defined(_WIN32)
#include <langinfo.h>
#endif

#include <cerrno>

#include "core/encoding.h"

namespace tarnix::cli {
namespace {

// An encoding's name without regard to letter case, '-' and '_'.
std::string Folded(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '-' || c == '_') continue;
    out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

void ConvertToUtf8(std::string_view cp1251, const std::function<void(std::string_view)>& sink) {
  char piece[256];
  size_t filled = 0;
  for (const char c : cp1251) {
    // A character takes at most three bytes of UTF-8.
    if (filled + 3 > sizeof piece) {
      sink(std::string_view(piece, filled));
      filled = 0;
    }
    filled += Cp1251ByteAsUtf8(static_cast<unsigned char>(c), piece + filled);
  }
  if (filled > 0) sink(std::string_view(piece, filled));
}

}  // namespace

Recoder::Recoder(const char* targetEncoding) {
  const std::string target = Folded(targetEncoding);
  if (target == "UTF8") {
    kind_ = Kind::Utf8;
  } else if (target == "CP1251" || target == "WINDOWS1251") {
    kind_ = Kind::Stored;
  } else {
#if !defined(_WIN32)
    cd_ = iconv_open(targetEncoding, "CP1251");
    if (cd_ != reinterpret_cast<iconv_t>(-1)) kind_ = Kind::Iconv;
#endif
  }
}

Recoder::~Recoder() {
#if !defined(_WIN32)
  if (kind_ == Kind::Iconv) iconv_close(cd_);
#endif
}

#if defined(_WIN32)
Recoder Recoder::ForTerminal() { return Recoder("UTF-8"); }
#else
Recoder Recoder::ForTerminal() { return Recoder(nl_langinfo(CODESET)); }
#endif

Recoder Recoder::Identity() { return Recoder(); }

std::string Recoder::operator()(std::string_view cp1251) const {
  if (!Converts()) return std::string(cp1251);
  std::string out;
  Convert(cp1251, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

void Recoder::Convert(std::string_view cp1251,
                      const std::function<void(std::string_view)>& sink) const {
  if (cp1251.empty()) return;
  if (kind_ == Kind::Stored) {
    sink(cp1251);
    return;
  }
  if (kind_ == Kind::Utf8) {
    ConvertToUtf8(cp1251, sink);
    return;
  }
#if !defined(_WIN32)
  iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state

  // iconv takes its input as char** but does not write through it.
  char* in = const_cast<char*>(cp1251.data());
  size_t inLeft = cp1251.size();
  char buffer[256];
  while (inLeft > 0) {
    char* to = buffer;
    size_t toLeft = sizeof buffer;
    const size_t done = iconv(cd_, &in, &inLeft, &to, &toLeft);
    if (to != buffer) sink(std::string_view(buffer, static_cast<size_t>(to - buffer)));
    if (done != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: this byte has no form in the target encoding.
    sink(std::string_view(in, 1));
    ++in;
    --inLeft;
  }
  char* to = buffer;
  size_t toLeft = sizeof buffer;
  iconv(cd_, nullptr, nullptr, &to, &toLeft);
  if (to != buffer) sink(std::string_view(buffer, static_cast<size_t>(to - buffer)));
#endif
}

}  // namespace tarnix::cli
