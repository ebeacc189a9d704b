// SPDX-License-Identifier: MIT
// Conversions between code page 1251, the encoding of every text the system
// reads and writes, and UTF-8, the encoding of paths inside the program.
// Both are table-driven and independent of the locale and the platform.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/base/strings.h"

namespace tarnix {

// Every byte as its character in UTF-8; ASCII stays as it is. The one byte
// that code page 1251 leaves undefined, 0x98, becomes U+0098, as the Windows
// conversion gives it, so that every byte text survives the way there and
// back.
std::string Cp1251ToUtf8(TextView cp1251);

// Every UTF-8 character as its code page 1251 byte. A character that code
// page 1251 has no byte for, and every byte that does not belong to a
// well-formed UTF-8 sequence, becomes `replacement`.
Text Utf8ToCp1251(std::string_view utf8, char replacement = '?');

// Utf8ToCp1251 written to `out`, which may be the text's own bytes: the
// converted text is never longer. Its length.
size_t Utf8ToCp1251Into(std::string_view utf8, char* out, char replacement = '?');

// What a text's bytes are as UTF-8, in the order in which the form of texts
// joined by a line end (ASCII, which no UTF-8 sequence holds) is the larger
// of their forms.
enum class Utf8Form {
  Ascii,      // bytes below 0x80 alone, read alike as UTF-8 and as code page 1251
  Utf8,       // well-formed UTF-8 with a character beyond ASCII
  Malformed,  // a byte that belongs to no well-formed UTF-8 sequence
};
Utf8Form Utf8FormOf(std::string_view bytes);

// Whether the text holds a well-formed UTF-8 character that code page 1251
// has no byte for (malformed bytes do not count).
bool HoldsCharacterOutsideCp1251(std::string_view utf8);

// One character at the start of a UTF-8 text: its code point and the bytes
// it takes. A malformed sequence (a stray continuation byte, a lead byte no
// sequence has, an overlong form, a surrogate, a sequence cut short) counts
// as one character that is not well-formed, of the bytes up to where it
// breaks off.
struct Utf8Character {
  char32_t codePoint = 0;  // when wellFormed
  size_t length = 1;
  bool wellFormed = false;
};
// `utf8` must not be empty.
Utf8Character FirstUtf8Character(std::string_view utf8);

// The Unicode code point of one code page 1251 byte.
char32_t Cp1251CodePoint(unsigned char byte);

// The UTF-8 form of one code page 1251 byte, written to `out` (room for
// three bytes); its length.
size_t Cp1251ByteAsUtf8(unsigned char byte, char* out);

}  // namespace tarnix
