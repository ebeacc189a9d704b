// SPDX-License-Identifier: MIT
// Text operations on 8-bit code page 1251 texts: trims, upper case, padding,
// decimal numbers and word scanning. Positions are 1-based.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <span>
#include <string_view>

namespace tarnix {

using Text = std::string;  // 8-bit code page 1251 bytes
using CharSet = std::bitset<256>;

CharSet MakeCharSet(std::string_view members);
extern const CharSet Blanks;         // tab, blank
extern const CharSet BlanksAndDash;  // tab, blank, '-'

// Blank trims remove code 32 only; tabs stay.
void TrimRightSpaces(Text& s);
void TrimLeftSpaces(Text& s);
void TrimSpaces(Text& s);
Text TrimCopy(std::string_view s);
// The same trims as views into the caller's text: the bounds move, nothing is
// copied. The view lives as long as the text it was taken from.
std::string_view TrimSpacesView(std::string_view s);

void TrimRightSet(const CharSet& set, Text& s);
void TrimLeftSet(const CharSet& set, Text& s);
void TrimSet(const CharSet& set, Text& s);
Text TrimSetCopy(const CharSet& set, std::string_view s);
std::string_view TrimSetView(const CharSet& set, std::string_view s);

// Upper case for a-z and the Russian letters of code page 1251 (with ё),
// independent of the locale.
void UpperCyrChar(char& c);
void UpperCyr(Text& s);
Text UpperCopy(std::string_view s);

void PadText(Text& s, char fill, int32_t width, bool atEnd);
Text NumToText(int32_t value, int32_t width);

// status: 0 found, 4 fewer words than the index, 6 nothing left after trimming.
struct WordScan {
  Text word;
  int32_t position = 0;
  uint16_t status = 0;
};
WordScan ScanWord(const CharSet& delimiters, std::string_view text, uint8_t index);
bool GetWord(const CharSet& delimiters, std::string_view text, uint8_t index, Text& word);
// The procedure form: only the word, empty when nothing was found.
Text GetWord(const CharSet& delimiters, std::string_view text, uint8_t index);
// The procedure form's word as a view into text, which it lives as long as;
// nothing is copied.
std::string_view GetWordView(const CharSet& delimiters, std::string_view text, uint8_t index);
// Words 1 to words.size() of text split at blanks and tabs, in one scan:
// words[i] is GetWordView(Blanks, text, i + 1). Answers how many were found;
// the others are left empty.
size_t GetBlankWordsView(std::string_view text, std::span<std::string_view> words);

// The standard integer conversion of a whole word: optional sign, then decimal
// digits, or hexadecimal digits after '$', 'x' or '0x' (either case); the value
// must fit a signed 32-bit integer. Answers false and leaves value alone otherwise.
bool TextToInt(std::string_view word, int32_t& value);

// Orders names without regard to the case of ASCII letters; names that
// differ only in case keep a fixed order among themselves.
bool AsciiCaseLess(std::string_view a, std::string_view b);

}  // namespace tarnix
