// SPDX-License-Identifier: MIT
#include "core/base/strings.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
// MSVC does not define __SSE2__, but every x64 processor has SSE2, so _M_X64 admits it too;
// elsewhere the plain byte loop does the whole search.
#define TARNIX_TEXT_SSE2 1
#endif

namespace tarnix {

namespace {

// Upper-case table: a-z, the 32 Russian letters 0xE0..0xFF and 0xB8 (yo).
struct UpperTable {
  unsigned char map[256];
  constexpr UpperTable() : map() {
    // The identity fill comes first so that every byte without an upper case maps to itself; the
    // later lines overwrite only the letters.
    for (int c = 0; c < 256; ++c) map[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c) map[c] = static_cast<unsigned char>(c - 0x20);
    for (int c = 0xE0; c <= 0xFF; ++c) map[c] = static_cast<unsigned char>(c - 0x20);
    // This letter lies outside the run above and is 0x10 from its upper case, not 0x20, so it
    // needs an entry of its own.
    map[0xB8] = 0xA8;
  }
};
constexpr UpperTable kUpper;

// The delimiter test of any set, and a faster one for Blanks, the set of
// nearly every call. NextIn answers the first delimiter in s at or after
// from (s.size() when there is none).
struct InSet {
  // Held by reference, so the set must outlive this object.
  const CharSet& set;
  // Where char is signed, a byte such as 0xE0 is negative and would turn into a huge index; the
  // cast keeps it in 0..255, which the unchecked operator[] relies on.
  bool operator()(char c) const { return set[static_cast<unsigned char>(c)]; }
  size_t NextIn(TextView s, size_t from) const {
    while (from < s.size() && !(*this)(s[from])) ++from;
    return from;
  }
};
struct IsBlankOrTab {
  bool operator()(char c) const { return c == ' ' || c == '\t'; }
  // Needs from <= s.size(): the remaining length below is unsigned and would wrap otherwise.
  size_t NextIn(TextView s, size_t from) const {
#ifdef TARNIX_TEXT_SSE2
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    // Whole blocks of 16 only, so no load reads past the end of the view; the byte loop after it
    // takes the last 0 to 15 bytes.
    while (s.size() - from >= 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + from));
      const int hits =
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, blank), _mm_cmpeq_epi8(chunk, tab)));
      // Bit k of the mask stands for byte from + k, so the lowest set bit is the first delimiter:
      // with "abc de" at from, bit 3 is the lowest and the answer is from + 3.
      if (hits != 0)
        return from + static_cast<size_t>(std::countr_zero(static_cast<unsigned>(hits)));
      from += 16;
    }
#endif
    while (from < s.size() && !(*this)(s[from])) ++from;
    return from;
  }
};

// Text made up of delimiters alone is used up by the first loop, which leaves end at 0 and gives
// an empty view.
template <typename IsDelimiter>
TextView TrimWith(IsDelimiter isDelimiter, TextView s) {
  size_t begin = 0;
  size_t end = s.size();
  while (end > begin && isDelimiter(s[end - 1])) --end;
  while (begin < end && isDelimiter(s[begin])) ++begin;
  return s.substr(begin, end - begin);
}

}  // namespace

CharSet MakeCharSet(std::string_view members) {
  CharSet set;
  for (char c : members) set.set(static_cast<unsigned char>(c));
  return set;
}

// Filled by a function call that is not constexpr, so static initialisers in other source files
// must not count on these two sets being ready. The address of Blanks matters as well: TrimSetView
// and IsBlanks recognise the set by it.
const CharSet Blanks = MakeCharSet("\t ");
const CharSet BlanksAndDash = MakeCharSet("\t -");

TextView TrimSpacesView(TextView s) {
  size_t begin = 0;
  size_t end = s.size();
  while (end > begin && s[end - 1] == ' ') --end;
  while (begin < end && s[begin] == ' ') ++begin;
  return s.substr(begin, end - begin);
}

TextView TrimSetView(const CharSet& set, TextView s) {
  // Only the address is compared; an equal copy of the set takes the general loops below, with the
  // same result.
  if (&set == &Blanks) return TrimWith(IsBlankOrTab{}, s);
  size_t begin = 0;
  size_t end = s.size();
  while (end > begin && set[static_cast<unsigned char>(s[end - 1])]) --end;
  while (begin < end && set[static_cast<unsigned char>(s[begin])]) ++begin;
  return s.substr(begin, end - begin);
}

void TrimRightSpaces(Text& s) {
  size_t end = s.size();
  while (end > 0 && s[end - 1] == ' ') --end;
  s.resize(end);
}

void TrimLeftSpaces(Text& s) {
  size_t begin = 0;
  while (begin < s.size() && s[begin] == ' ') ++begin;
  s.erase(0, begin);
}

void TrimSpaces(Text& s) {
  // Cutting the right end first leaves fewer bytes for the left trim to move.
  TrimRightSpaces(s);
  TrimLeftSpaces(s);
}

Text TrimCopy(TextView s) { return Text(TrimSpacesView(s)); }

void TrimRightSet(const CharSet& set, Text& s) {
  size_t end = s.size();
  while (end > 0 && set[static_cast<unsigned char>(s[end - 1])]) --end;
  s.resize(end);
}

void TrimLeftSet(const CharSet& set, Text& s) {
  size_t begin = 0;
  while (begin < s.size() && set[static_cast<unsigned char>(s[begin])]) ++begin;
  s.erase(0, begin);
}

void TrimSet(const CharSet& set, Text& s) {
  TrimRightSet(set, s);
  TrimLeftSet(set, s);
}

Text TrimSetCopy(const CharSet& set, TextView s) { return Text(TrimSetView(set, s)); }

void UpperCyrChar(char& c) { c = static_cast<char>(kUpper.map[static_cast<unsigned char>(c)]); }

void UpperCyr(Text& s) {
  for (char& c : s) UpperCyrChar(c);
}

Text UpperCopy(TextView s) {
  Text result(s);
  UpperCyr(result);
  return result;
}

void PadText(Text& s, char fill, int32_t width, bool atEnd) {
  // A width above 255 adds nothing at all, rather than padding up to 255.
  if (width > 255) return;
  // Compared as signed 64-bit, so a negative width counts as already reached; as an unsigned
  // number it would ask for an enormous fill.
  if (static_cast<int64_t>(s.size()) >= width) return;
  const size_t missing = static_cast<size_t>(width) - s.size();
  if (atEnd) {
    s.append(missing, fill);
  } else {
    s.insert(0, missing, fill);
  }
}

Text NumToText(int32_t value, int32_t width) {
  const std::string digits = std::to_string(value);
  Text result(digits.data(), digits.size());
  // The width is a minimum: 7 at width 3 gives "007", while 1234 at width 3 stays whole.
  if (width > 0) PadText(result, '0', width, false);
  return result;
}

namespace {

// ScanWord on views: the word is a view into text, and nothing is copied.
struct WordPlace {
  TextView word;
  int32_t position = 0;
  uint16_t status = 0;
};

template <typename IsDelimiter>
WordPlace ScanWordWith(IsDelimiter isDelimiter, TextView text, uint8_t index) {
  WordPlace scan;
  // The trimmed copy: blanks, then delimiters, then blanks again.
  const TextView t = TrimSpacesView(TrimWith(isDelimiter, TrimSpacesView(text)));
  // Index 0 asks for the whole trimmed text and is tested before emptiness, so it reports status 0
  // even when nothing is left.
  if (index == 0) {
    scan.word = TrimSpacesView(t);
    scan.status = 0;
    return scan;
  }
  if (t.empty()) {
    scan.status = 6;
    return scan;
  }
  unsigned count = 0;
  size_t i = 0;
  const size_t n = t.size();
  while (i < n) {
    // Skip delimiters; empty runs between them are not words.
    while (i < n && isDelimiter(t[i])) ++i;
    if (i == n) break;
    const size_t start = i;
    i = isDelimiter.NextIn(t, i);
    if (++count == index) {
      // Blanks inside the run are trimmed when they are not delimiters. Split at commas, "a, b ,c"
      // gives "b" as word 2, and a run of blanks alone between two commas counts as a word, found
      // but empty.
      scan.word = TrimSpacesView(t.substr(start, i - start));
      // Counts from the start of the trimmed text and points at the run before its own blanks are
      // cut: word 2 of "  ab cd" split at blanks is at 4, not 6.
      scan.position = static_cast<int32_t>(start + 1);
      scan.status = 0;
      return scan;
    }
  }
  scan.status = 4;
  return scan;
}

// Word index (1 or more) split at blanks and tabs: the index-th maximal run of
// other characters, or nullopt. ScanWord's trims take only blanks and tabs
// off the ends, and a word holds neither, so for this set they change
// nothing the word depends on and are left out.
std::optional<TextView> BlankWord(TextView text, uint8_t index) {
  const IsBlankOrTab isDelimiter;
  unsigned count = 0;
  size_t i = 0;
  const size_t n = text.size();
  for (;;) {
    while (i < n && isDelimiter(text[i])) ++i;
    if (i == n) return std::nullopt;
    const size_t start = i;
    i = isDelimiter.NextIn(text, i);
    if (++count == index) return text.substr(start, i - start);
  }
}

// The address test settles the usual case at once; comparing contents lets a caller's own set of
// tab and blank use the faster scan too.
bool IsBlanks(const CharSet& set) { return &set == &Blanks || set == Blanks; }

WordPlace ScanWordIn(const CharSet& delimiters, TextView text, uint8_t index) {
  if (IsBlanks(delimiters)) return ScanWordWith(IsBlankOrTab{}, text, index);
  return ScanWordWith(InSet{delimiters}, text, index);
}

}  // namespace

WordScan ScanWord(const CharSet& delimiters, TextView text, uint8_t index) {
  const WordPlace place = ScanWordIn(delimiters, text, index);
  WordScan scan;
  scan.word = Text(place.word);
  scan.position = place.position;
  scan.status = place.status;
  return scan;
}

bool GetWord(const CharSet& delimiters, TextView text, uint8_t index, Text& word) {
  // Emptied before text is read, so text must not be a view into word.
  word.clear();
  const TextView copy = TrimSpacesView(text);
  if (copy.empty()) return false;
  // Index 0 has to go the other way: BlankWord counts from 1 and would find nothing, where
  // ScanWordIn gives the whole trimmed text.
  if (index > 0 && IsBlanks(delimiters)) {
    const std::optional<TextView> found = BlankWord(copy, index);
    if (found) word.assign(*found);
    return found.has_value();
  }
  const WordPlace scan = ScanWordIn(delimiters, copy, index);
  // A failed scan leaves its view empty, so word ends up empty along with the false answer.
  word.assign(scan.word);
  return scan.status == 0;
}

Text GetWord(const CharSet& delimiters, TextView text, uint8_t index) {
  return Text(GetWordView(delimiters, text, index));
}

TextView GetWordView(const CharSet& delimiters, TextView text, uint8_t index) {
  if (index > 0 && IsBlanks(delimiters)) return BlankWord(text, index).value_or(TextView());
  const TextView copy = TrimSpacesView(text);
  if (copy.empty()) return {};
  return ScanWordIn(delimiters, copy, index).word;
}

size_t GetBlankWordsView(TextView text, std::span<TextView> words) {
  const IsBlankOrTab isDelimiter;
  const size_t n = text.size();
  size_t found = 0;
  size_t i = 0;
  // Stops once the span is full, so the answer never exceeds words.size() and further words go
  // uncounted. "ab  cd" with three places gives "ab", "cd", an empty view and the answer 2.
  while (found < words.size()) {
    while (i < n && isDelimiter(text[i])) ++i;
    if (i == n) break;
    const size_t start = i;
    i = isDelimiter.NextIn(text, i);
    words[found++] = text.substr(start, i - start);
  }
  // Clears what an earlier call may have left in the unused places.
  for (size_t rest = found; rest < words.size(); ++rest) words[rest] = {};
  return found;
}

bool TextToInt(TextView word, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
    negative = word[i] == '-';
    ++i;
  }
  unsigned base = 10;
  // The sign comes before the prefix, so "-$10" is -16. A lone "0" fails the length test of the
  // second branch and is read as decimal.
  if (i < word.size() && (word[i] == '$' || word[i] == 'x' || word[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < word.size() && word[i] == '0' && (word[i + 1] == 'x' || word[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == word.size()) return false;  // no digits at all
  // The magnitude may reach 2^31 only for a negative value.
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  uint64_t magnitude = 0;
  for (; i < word.size(); ++i) {
    const char c = word[i];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return false;
    }
    magnitude = magnitude * base + digit;
    // Tested after each digit, so magnitude is at most 2^31 before the next multiplication and
    // cannot overflow 64 bits, however long the word is.
    if (magnitude > limit) return false;
  }
  // Negated in 64 bits because 2^31 does not fit int32_t before the sign is applied; this way
  // "-2147483648" converts. value is written only here, after every digit has passed.
  value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                   : static_cast<int32_t>(magnitude);
  return true;
}

bool AsciiCaseLess(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    // Unsigned bytes put those from 0x80 up after ASCII on every platform, whether char is signed
    // or not.
    return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  };
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = lower(a[i]);
    const unsigned char y = lower(b[i]);
    if (x != y) return x < y;
  }
  // One name is a prefix of the other, ignoring case, and the shorter goes first.
  if (a.size() != b.size()) return a.size() < b.size();
  // Equal but for case: the plain byte order decides, so "README" comes before "readme" and only
  // identical names are equivalent in a sort or an ordered container.
  return a < b;
}

}  // namespace tarnix
