/*
 * A single flag, utf8_, decides everything here: code page 1251 text is either turned into UTF-8
 * or handed on unchanged. Convert encodes into a fixed array and empties it through sink whenever
 * fewer than three bytes are left, so pieces hold whole characters.
 */
#include <cstring>

#include "cli/recoder.h"
#include "core/encoding.h"

namespace tarnix::cli {

Recoder::Recoder(const char* targetEncoding)
    : utf8_(std::strcmp(targetEncoding, "UTF-8") == 0 ||
            std::strcmp(targetEncoding, "utf-8") == 0) {}

Recoder::~Recoder() = default;

Recoder Recoder::ForTerminal() { return Recoder("UTF-8"); }

Recoder Recoder::Identity() { return Recoder(); }

std::string Recoder::operator()(std::string_view cp1251) const {
  return utf8_ ? Cp1251ToUtf8(cp1251) : std::string(cp1251);
}

void Recoder::Convert(std::string_view cp1251,
                      const std::function<void(std::string_view)>& sink) const {
  if (!utf8_) {
    // Empty text never reaches sink, on either route.
    if (!cp1251.empty()) sink(cp1251);
    return;
  }
  char piece[256];
  size_t filled = 0;
  for (const char c : cp1251) {
    // A character takes at most three bytes of UTF-8.
    if (filled + 3 > sizeof piece) {
      sink(std::string_view(piece, filled));
      filled = 0;
    }
    const char32_t code = Cp1251CodePoint(static_cast<unsigned char>(c));
    if (code < 0x80) {
      piece[filled++] = static_cast<char>(code);
    } else if (code < 0x800) {
      // Two bytes: 0xC0 is U+0410, which gives 0xD0 0x90.
      piece[filled++] = static_cast<char>(0xC0 | (code >> 6));
      piece[filled++] = static_cast<char>(0x80 | (code & 0x3F));
    } else {
      // Three bytes: 0x88 is U+20AC, which gives 0xE2 0x82 0xAC.
      piece[filled++] = static_cast<char>(0xE0 | (code >> 12));
      piece[filled++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      piece[filled++] = static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  if (filled > 0) sink(std::string_view(piece, filled));
}

}  // namespace tarnix::cli
