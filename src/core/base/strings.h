// SPDX-License-Identifier: MIT
// Text operations on 8-bit code page 1251 texts: trims, upper case, padding,
// decimal numbers and word scanning. Positions are 1-based.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarnix {

// 8-bit code page 1251 bytes: the lines of lists and reports, the values of
// the info file, the messages shown. A type of its own, so that such bytes
// and UTF-8 (paths, std::string) do not pass for each other; std::string's
// whole API stays. The encoding's functions convert between the two; where
// the bytes are the same either way (a file's bytes, ASCII), AsText, AsBytes
// or Text(bytes.data(), bytes.size()) say so.
struct Cp1251Traits : std::char_traits<char> {};
using Text = std::basic_string<char, Cp1251Traits>;
using TextView = std::basic_string_view<char, Cp1251Traits>;
using CharSet = std::bitset<256>;

// The same bytes seen as the other kind, nothing copied: only for the edges
// where bytes of one kind are known to be the other (a file's bytes, which
// are the list's text; ASCII digits and names).
constexpr TextView AsText(std::string_view bytes) { return {bytes.data(), bytes.size()}; }
constexpr std::string_view AsBytes(TextView text) { return {text.data(), text.size()}; }

CharSet MakeCharSet(std::string_view members);
extern const CharSet Blanks;         // tab, blank
extern const CharSet BlanksAndDash;  // tab, blank, '-'

// Blank trims remove code 32 only; tabs stay.
void TrimRightSpaces(Text& s);
void TrimLeftSpaces(Text& s);
void TrimSpaces(Text& s);
Text TrimCopy(TextView s);
// The same trims as views into the caller's text: the bounds move, nothing is
// copied. The view lives as long as the text it was taken from.
TextView TrimSpacesView(TextView s);

void TrimRightSet(const CharSet& set, Text& s);
void TrimLeftSet(const CharSet& set, Text& s);
void TrimSet(const CharSet& set, Text& s);
Text TrimSetCopy(const CharSet& set, TextView s);
TextView TrimSetView(const CharSet& set, TextView s);

// Upper case for a-z and the Russian letters of code page 1251 (with ё),
// independent of the locale.
void UpperCyrChar(char& c);
void UpperCyr(Text& s);
Text UpperCopy(TextView s);

void PadText(Text& s, char fill, int32_t width, bool atEnd);
Text NumToText(int32_t value, int32_t width);

// status: 0 found, 4 fewer words than the index, 6 nothing left after trimming.
struct WordScan {
  Text word;
  int32_t position = 0;
  uint16_t status = 0;
};
WordScan ScanWord(const CharSet& delimiters, TextView text, uint8_t index);
bool GetWord(const CharSet& delimiters, TextView text, uint8_t index, Text& word);
// The procedure form: only the word, empty when nothing was found.
Text GetWord(const CharSet& delimiters, TextView text, uint8_t index);
// The procedure form's word as a view into text, which it lives as long as;
// nothing is copied.
TextView GetWordView(const CharSet& delimiters, TextView text, uint8_t index);
// Words 1 to words.size() of text split at blanks and tabs, in one scan:
// words[i] is GetWordView(Blanks, text, i + 1). Answers how many were found;
// the others are left empty.
size_t GetBlankWordsView(TextView text, std::span<TextView> words);

// The standard integer conversion of a whole word: optional sign, then decimal
// digits, or hexadecimal digits after '$', 'x' or '0x' (either case); the value
// must fit a signed 32-bit integer. Answers false and leaves value alone otherwise.
bool TextToInt(TextView word, int32_t& value);

// Orders names (of files, UTF-8) without regard to the case of ASCII letters; names that
// differ only in case keep a fixed order among themselves.
bool AsciiCaseLess(std::string_view a, std::string_view b);

}  // namespace tarnix

// Texts hash as their bytes do.
template <>
struct std::hash<tarnix::TextView> {
  size_t operator()(tarnix::TextView text) const noexcept {
    return std::hash<std::string_view>()(tarnix::AsBytes(text));
  }
};
template <>
struct std::hash<tarnix::Text> {
  size_t operator()(const tarnix::Text& text) const noexcept {
    return std::hash<tarnix::TextView>()(text);
  }
};
