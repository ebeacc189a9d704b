// SPDX-License-Identifier: MIT
#include "cli/recoder.h"

#if !defined(_WIN32)
#include <langinfo.h>
#endif

#include <cerrno>

#include "core/base/encoding.h"

namespace tarnix::cli {
namespace {

// An encoding's name without regard to letter case, '-' and '_'.
std::string Folded(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '-' || c == '_') continue;
    // Only a to z are raised, whatever the locale's rules for letters: "utf-8" and "UTF_8" both
    // become "UTF8".
    out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

// Converts byte by byte: form writes a byte's form (at most three bytes) and
// answers its length.
template <typename Form>
void ConvertBytes(TextView cp1251, const std::function<void(std::string_view)>& sink, Form form) {
  char piece[256];
  size_t filled = 0;
  for (const char c : cp1251) {
    // Room for the longest form is kept free, so no character is split between pieces: at 253
    // bytes filled one more still fits, at 254 the piece goes out first.
    if (filled + 3 > sizeof piece) {
      sink(std::string_view(piece, filled));
      filled = 0;
    }
    filled += form(static_cast<unsigned char>(c), piece + filled);
  }
  if (filled > 0) sink(std::string_view(piece, filled));
}

}  // namespace

Recoder::Recoder(const char* targetEncoding) {
  const std::string target = Folded(targetEncoding);
  if (target == "UTF8") {
    kind_ = Kind::Utf8;
  } else if (target == "CP1251" || target == "WINDOWS1251") {
    kind_ = Kind::Cp1251;
  } else {
#if !defined(_WIN32)
    // When iconv does not know the name either, kind_ keeps its initial Unknown and Convert falls
    // back to ASCII and '?'.
    fromCp1251_ = iconv_open(targetEncoding, "CP1251");
    if (fromCp1251_ != reinterpret_cast<iconv_t>(-1)) {
      kind_ = Kind::Iconv;
      // This one may fail alone: the kind stays Iconv, code page 1251 texts still convert, and
      // InTarget answers "?" for each character it is given.
      fromUtf8_ = iconv_open(targetEncoding, "UTF-8");
    }
#endif
  }
}

Recoder::~Recoder() {
#if !defined(_WIN32)
  // Both start as -1 and are opened only for an encoding left to iconv, so the other kinds have
  // nothing to close.
  for (const iconv_t cd : {fromCp1251_, fromUtf8_}) {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
#endif
}

#if defined(_WIN32)
Recoder Recoder::ForLocale() { return Utf8(); }
#else
Recoder Recoder::ForLocale() { return Recoder(nl_langinfo(CODESET)); }
#endif

// The class cannot be copied or moved; returning a prvalue builds the object directly in the
// caller's variable.
Recoder Recoder::Stored() { return Recoder(Kind::Cp1251); }

Recoder Recoder::Utf8() { return Recoder(Kind::Utf8); }

std::string Recoder::operator()(TextView cp1251) const {
  if (!Converts()) return std::string(AsBytes(cp1251));
  std::string out;
  Convert(cp1251, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

void Recoder::Convert(TextView cp1251, const std::function<void(std::string_view)>& sink) const {
  if (cp1251.empty()) return;
  if (!Converts()) {
    sink(AsBytes(cp1251));
    return;
  }
  if (kind_ == Kind::Utf8) {
    ConvertBytes(cp1251, sink, Cp1251ByteAsUtf8);
    return;
  }
  if (kind_ == Kind::Unknown) {
    ConvertBytes(cp1251, sink, [](unsigned char byte, char* out) {
      out[0] = byte < 0x80 ? static_cast<char>(byte) : '?';
      return size_t{1};
    });
    return;
  }
#if !defined(_WIN32)
  iconv(fromCp1251_, nullptr, nullptr, nullptr, nullptr);  // back to the initial shift state

  // iconv takes its input as char** but does not write through it.
  char* in = const_cast<char*>(cp1251.data());
  size_t inLeft = cp1251.size();
  char buffer[256];
  while (inLeft > 0) {
    char* to = buffer;
    size_t toLeft = sizeof buffer;
    // iconv moves in and to forward and lowers both counts even when it stops early, so what was
    // converted before the stop is handed on and the loop resumes at the first byte not taken.
    const size_t done = iconv(fromCp1251_, &in, &inLeft, &to, &toLeft);
    if (to != buffer) sink(std::string_view(buffer, static_cast<size_t>(to - buffer)));
    if (done != static_cast<size_t>(-1)) continue;
    // The buffer was full, not the input bad: it has just been emptied into sink, and the next
    // round starts with all 256 bytes free.
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: this byte has no form in the target encoding.
    sink("?");
    // A code page 1251 character is one byte, so skipping one byte skips exactly the character
    // shown as '?' and the loop moves on.
    ++in;
    --inLeft;
  }
  char* to = buffer;
  size_t toLeft = sizeof buffer;
  // With no input, iconv writes the sequence that returns a stateful encoding to its initial shift
  // state; without it, text that follows could be read in the wrong state.
  iconv(fromCp1251_, nullptr, nullptr, &to, &toLeft);
  if (to != buffer) sink(std::string_view(buffer, static_cast<size_t>(to - buffer)));
#endif
}

std::string Recoder::Path(std::string_view utf8) const {
  if (kind_ == Kind::Cp1251) {
    const Text stored = Utf8ToCp1251(utf8, '?');
    return std::string(stored.data(), stored.size());
  }
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const Utf8Character c = FirstUtf8Character(utf8);
    const std::string_view bytes = utf8.substr(0, c.length);
    // Only the view moves on; bytes still points into the caller's text and stays valid below.
    utf8.remove_prefix(c.length);
    if (!c.wellFormed) {
      out += '?';
    } else if (c.codePoint < 0x80 || kind_ == Kind::Utf8) {
      out.append(bytes);
    } else {
      out += InTarget(bytes);
    }
  }
  return out;
}

std::string Recoder::InTarget(std::string_view character) const {
#if !defined(_WIN32)
  if (kind_ == Kind::Iconv && fromUtf8_ != reinterpret_cast<iconv_t>(-1)) {
    // An earlier character that failed may have left the descriptor in the middle of a shift; each
    // call starts afresh.
    iconv(fromUtf8_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(character.data());
    size_t inLeft = character.size();
    char buffer[32];
    char* to = buffer;
    size_t toLeft = sizeof buffer;
    // The second call adds the return to the initial state, so each result stands by itself and
    // Path can put plain ASCII bytes right after it. If either call fails, the partial output is
    // dropped for "?".
    if (iconv(fromUtf8_, &in, &inLeft, &to, &toLeft) != static_cast<size_t>(-1) &&
        iconv(fromUtf8_, nullptr, nullptr, &to, &toLeft) != static_cast<size_t>(-1)) {
      return std::string(buffer, static_cast<size_t>(to - buffer));
    }
  }
#endif
  (void)character;
  return "?";
}

}  // namespace tarnix::cli
