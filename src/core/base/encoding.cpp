// SPDX-License-Identifier: MIT
#include "core/base/encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define TARNIX_ENCODING_SSE2 1
#endif

namespace tarnix {
namespace {

// Code points of the bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F.
constexpr std::array<char16_t, 64> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

// The byte of a code point, or -1 when code page 1251 has none.
int ByteOf(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0x0410 && c <= 0x044F) return static_cast<int>(c - 0x0410 + 0xC0);
  for (size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == c) return static_cast<int>(0x80 + i);
  }
  return -1;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The first byte at or after `from` that is not ASCII; size when there is none.
size_t SkipAscii(std::string_view bytes, size_t from) {
  const size_t size = bytes.size();
  const char* const data = bytes.data();
#ifdef TARNIX_ENCODING_SSE2
  if (size - from >= 16) {
    // Blocks of 16 bytes, the last one ending with the text: the bytes it
    // shares with the block before are ASCII already.
    for (size_t at = from;; at += 16) {
      const size_t block = std::min(at, size - 16);
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + block));
      const int high = _mm_movemask_epi8(chunk);
      if (high != 0) {
        return block + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(high)));
      }
      if (block == size - 16) return size;
    }
  }
#endif
  while (from < size && static_cast<unsigned char>(data[from]) < 0x80) ++from;
  return from;
}

}  // namespace

char32_t Cp1251CodePoint(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return static_cast<char32_t>(0x0410 + (byte - 0xC0));
  return kUpperHalf[byte - 0x80];
}

size_t Cp1251ByteAsUtf8(unsigned char byte, char* out) {
  const char32_t c = Cp1251CodePoint(byte);
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  // Every code point of code page 1251 lies below U+10000.
  out[0] = static_cast<char>(0xE0 | (c >> 12));
  out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[2] = static_cast<char>(0x80 | (c & 0x3F));
  return 3;
}

std::string Cp1251ToUtf8(TextView cp1251) {
  std::string out;
  out.reserve(cp1251.size() * 2);
  char bytes[3];
  for (const char c : cp1251)
    out.append(bytes, Cp1251ByteAsUtf8(static_cast<unsigned char>(c), bytes));
  return out;
}

Utf8Character FirstUtf8Character(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (lead < 0x80) return {lead, 1, true};
  // The length of the sequence and the least code point it may carry, so
  // that overlong forms are refused like any other malformed sequence.
  size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
    least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    least = 0x10000;
  }
  size_t taken = 1;
  while (length > 0 && taken < length && taken < utf8.size() &&
         IsContinuation(static_cast<unsigned char>(utf8[taken]))) {
    c = (c << 6) | (static_cast<unsigned char>(utf8[taken]) & 0x3F);
    ++taken;
  }
  const bool wellFormed =
      length > 0 && taken == length && c >= least && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
  return {c, taken, wellFormed};
}

Text Utf8ToCp1251(std::string_view utf8, char replacement) {
  Text out(utf8.size(), '\0');
  out.resize(Utf8ToCp1251Into(utf8, out.data(), replacement));
  return out;
}

size_t Utf8ToCp1251Into(std::string_view utf8, char* out, char replacement) {
  size_t written = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    // Each byte is read before a byte is written at its place or before it;
    // a run of ASCII moves as it is.
    const size_t ascii = SkipAscii(utf8, i);
    if (ascii > i) {
      if (out + written != utf8.data() + i) std::memmove(out + written, utf8.data() + i, ascii - i);
      written += ascii - i;
      i = ascii;
      if (i == utf8.size()) break;
    }
    const Utf8Character c = FirstUtf8Character(utf8.substr(i));
    const int byte = c.wellFormed ? ByteOf(c.codePoint) : -1;
    out[written++] = byte < 0 ? replacement : static_cast<char>(byte);
    i += c.length;
  }
  return written;
}

Utf8Form Utf8FormOf(std::string_view bytes) {
  Utf8Form form = Utf8Form::Ascii;
  for (size_t i = SkipAscii(bytes, 0); i < bytes.size(); i = SkipAscii(bytes, i)) {
    const Utf8Character c = FirstUtf8Character(bytes.substr(i));
    if (!c.wellFormed) return Utf8Form::Malformed;
    form = Utf8Form::Utf8;
    i += c.length;
  }
  return form;
}

bool HoldsCharacterOutsideCp1251(std::string_view utf8) {
  for (size_t i = SkipAscii(utf8, 0); i < utf8.size(); i = SkipAscii(utf8, i)) {
    const Utf8Character c = FirstUtf8Character(utf8.substr(i));
    if (c.wellFormed && ByteOf(c.codePoint) < 0) return true;
    i += c.length;
  }
  return false;
}

}  // namespace tarnix
