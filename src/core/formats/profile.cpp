// SPDX-License-Identifier: MIT
// Private-profile files, read and written the way the Windows profile calls
// treat them:
// - a line whose first non-blank character is '[' opens a section; its name
//   runs to the first ']' (or the line's end);
// - inside a section, a line holding '=' is a key line: the key is the text
//   before the first '=', the value the text after it;
// - names match without regard to ASCII letter case, with the blanks and tabs
//   around them ignored; only the first section of a name and the first key
//   of a name in it count;
// - a value comes back without the blanks and tabs around it and, when it
//   stands in matching single or double quotes, without those quotes;
// - lines end with CR LF, a lone CR or a lone LF; lines the write does not
//   touch keep their bytes and line ends, new lines end with CR LF.
#include "core/formats/profile.h"

#include <optional>

#include "core/base/platform_error.h"
#include "core/base/strings.h"
#include "core/files/replace.h"

namespace tarnix {

namespace {

constexpr TextView kLineEnd = "\r\n";

TextView TrimBlanksAndTabs(TextView s) { return TrimSetView(Blanks, s); }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(TextView stored, TextView wanted) {
  if (stored.size() != wanted.size()) return false;
  for (size_t i = 0; i < stored.size(); ++i) {
    if (AsciiLower(stored[i]) != AsciiLower(wanted[i])) return false;
  }
  return true;
}

// One line of the file: [begin, end) is its text, [end, next) its line end.
struct Line {
  size_t begin = 0;
  size_t end = 0;
  size_t next = 0;
  bool HasLineEnd() const { return next > end; }
};

class LineReader {
 public:
  explicit LineReader(TextView bytes) : bytes_(bytes) {}

  std::optional<Line> Next() {
    if (at_ >= bytes_.size()) return std::nullopt;
    Line line;
    line.begin = at_;
    const size_t stop = bytes_.find_first_of("\r\n", at_);
    line.end = stop == TextView::npos ? bytes_.size() : stop;
    line.next = line.end;
    if (line.next < bytes_.size()) {
      if (bytes_[line.next] == '\r' && line.next + 1 < bytes_.size() &&
          bytes_[line.next + 1] == '\n') {
        line.next += 2;
      } else {
        line.next += 1;
      }
    }
    at_ = line.next;
    return line;
  }

  TextView TextOf(const Line& line) const {
    return bytes_.substr(line.begin, line.end - line.begin);
  }

 private:
  TextView bytes_;
  size_t at_ = 0;
};

// The section name of a section line.
std::optional<TextView> SectionName(TextView line) {
  const TextView text = TrimBlanksAndTabs(line);
  if (text.empty() || text.front() != '[') return std::nullopt;
  const TextView inner = text.substr(1);
  return TrimBlanksAndTabs(inner.substr(0, inner.find(']')));
}

struct KeyLine {
  TextView key;
  TextView value;
};

std::optional<KeyLine> ParseKeyLine(TextView line) {
  const size_t equals = line.find('=');
  if (equals == TextView::npos) return std::nullopt;
  return KeyLine{TrimBlanksAndTabs(line.substr(0, equals)), line.substr(equals + 1)};
}

Text StoredValue(TextView raw) {
  TextView value = TrimBlanksAndTabs(raw);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return Text(value.substr(0, ProfileBufferSize - 1));
}

Text DefaultValue(TextView defaultValue) {
  TextView value = defaultValue.substr(0, ProfileBufferSize - 1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return Text(value);
}

bool EndsWithLineEnd(TextView bytes) {
  return !bytes.empty() && (bytes.back() == '\r' || bytes.back() == '\n');
}

}  // namespace

Text ProfileGet(TextView contents, TextView section, TextView key, TextView defaultValue) {
  const TextView wantedSection = TrimBlanksAndTabs(section);
  const TextView wantedKey = TrimBlanksAndTabs(key);
  LineReader reader(contents);
  bool inSection = false;
  while (const auto line = reader.Next()) {
    const TextView text = reader.TextOf(*line);
    if (const auto name = SectionName(text)) {
      if (inSection) break;  // only the first section of the name counts
      inSection = SameName(*name, wantedSection);
      continue;
    }
    if (!inSection) continue;
    const auto entry = ParseKeyLine(text);
    if (entry && SameName(entry->key, wantedKey)) return StoredValue(entry->value);
  }
  return DefaultValue(defaultValue);
}

namespace {

// Where a key's value goes in a file's contents: the key's line where the
// section has it, else after the section's last non-empty line (its header
// when it has none), else in a new section at the end.
struct KeyPlace {
  bool sectionFound = false;
  std::optional<Line> keyLine;
  TextView storedKey;  // the key as the file spells it
  Line lastFilled;
};

KeyPlace FindKey(TextView contents, TextView sectionName, TextView keyName) {
  KeyPlace place;
  LineReader reader(contents);
  bool inSection = false;
  while (const auto line = reader.Next()) {
    const TextView text = reader.TextOf(*line);
    if (const auto name = SectionName(text)) {
      if (inSection) break;
      if (SameName(*name, sectionName)) {
        inSection = place.sectionFound = true;
        place.lastFilled = *line;
      }
      continue;
    }
    if (!inSection) continue;
    const auto entry = ParseKeyLine(text);
    if (entry && SameName(entry->key, keyName)) {
      place.keyLine = *line;
      place.storedKey = entry->key;
      break;
    }
    if (!TrimBlanksAndTabs(text).empty()) place.lastFilled = *line;
  }
  return place;
}

}  // namespace

Text ProfileSet(TextView contents, TextView section, TextView key, TextView value) {
  const TextView sectionName = TrimBlanksAndTabs(section);
  const TextView keyName = TrimBlanksAndTabs(key);
  const KeyPlace place = FindKey(contents, sectionName, keyName);

  Text out;
  out.reserve(contents.size() + sectionName.size() + keyName.size() + value.size() + 8);
  const auto appendEntry = [&] {
    out.append(keyName);
    out += '=';
    out.append(value);
  };

  if (place.keyLine) {
    // The key's line gets the new value; the key keeps its spelling and the
    // line its line end.
    out.append(contents.substr(0, place.keyLine->begin));
    out.append(place.storedKey);
    out += '=';
    out.append(value);
    out.append(contents.substr(place.keyLine->end));
  } else if (place.sectionFound) {
    out.append(contents.substr(0, place.lastFilled.next));
    if (!place.lastFilled.HasLineEnd()) out.append(kLineEnd);
    appendEntry();
    out.append(kLineEnd);
    out.append(contents.substr(place.lastFilled.next));
  } else {
    out.append(contents);
    if (!contents.empty() && !EndsWithLineEnd(contents)) out.append(kLineEnd);
    out += '[';
    out.append(sectionName);
    out += ']';
    out.append(kLineEnd);
    appendEntry();
    out.append(kLineEnd);
  }
  return out;
}

void WriteProfileStrings(FileSystem& fs, std::string_view file,
                         std::span<const ProfileEntry> entries) {
  const std::string contents = ProfileWithValues(fs, file, entries);
  ThrowIfFailed(ReplaceWholeFile(fs, file, contents), UnableToWriteTo);
}

std::string ProfileWithValues(FileSystem& fs, std::string_view file,
                              std::span<const ProfileEntry> entries) {
  // A line break would start a line of its own in the file: a new key or
  // section that nobody wrote.
  for (const ProfileEntry& entry : entries) {
    for (const TextView text : {entry.section, entry.key, entry.value}) {
      if (text.find_first_of("\r\n") != TextView::npos) {
        throw PlatformError(UnableToWriteTo, Status::Failed(Step::Write, std::string(file)));
      }
    }
  }
  Text contents;
  if (fs.FileExists(file)) {
    // A file that exists but cannot be read is not overwritten blindly.
    Result<std::string> existing = fs.ReadWhole(file);
    ThrowIfFailed(existing.status(), UnableToWriteTo);
    contents.assign(existing->data(), existing->size());
  }
  for (const ProfileEntry& entry : entries) {
    contents = ProfileSet(contents, entry.section, entry.key, entry.value);
  }
  return std::string(contents.data(), contents.size());
}

}  // namespace tarnix
