// SPDX-License-Identifier: MIT
#include "core/formats/ini.h"

#include "core/files/probe.h"
#include "core/formats/profile.h"

#include <vector>

namespace tarnix {

Text ReadIniText(FileSystem& fs, std::string_view file, TextView section, TextView key,
                 TextView defaultValue) {
  return IniValues(fs, file).Get(section, key, defaultValue);
}

IniValues::IniValues(FileSystem& fs, std::string_view file) {
  const std::string bytes = fs.ReadWhole(file).value_or({});
  contents_.assign(bytes.data(), bytes.size());
}

Text IniValues::Get(TextView section, TextView key, TextView defaultValue) const {
  Text value = ProfileGet(contents_, section, key, defaultValue);
  TrimSpaces(value);
  return value;
}

void WriteIniText(FileSystem& fs, std::string_view file, TextView section, TextView key,
                  TextView value) {
  const ProfileEntry one{section, key, value};
  WriteIniTexts(fs, file, {&one, 1});
}

void WriteIniTextGuarded(FileSystem& fs, std::string_view file, TextView section, TextView key,
                         TextView value) {
  const ProfileEntry one{section, key, value};
  WriteIniTextsGuarded(fs, file, {&one, 1});
}

namespace {

// The entries with their values trimmed of blanks, as WriteIniText stores
// them; `values` holds the trimmed texts.
std::vector<ProfileEntry> Trimmed(std::span<const ProfileEntry> entries,
                                  std::vector<Text>& values) {
  values.clear();
  values.reserve(entries.size());
  std::vector<ProfileEntry> trimmed;
  trimmed.reserve(entries.size());
  for (const ProfileEntry& entry : entries) {
    values.push_back(TrimCopy(entry.value));
    trimmed.push_back({entry.section, entry.key, values.back()});
  }
  return trimmed;
}

}  // namespace

void WriteIniTexts(FileSystem& fs, std::string_view file, std::span<const ProfileEntry> entries) {
  std::vector<Text> values;
  WriteProfileStrings(fs, file, Trimmed(entries, values));
}

void WriteIniTextsGuarded(FileSystem& fs, std::string_view file,
                          std::span<const ProfileEntry> entries) {
  if (CanWriteTo(fs, file)) WriteIniTexts(fs, file, entries);
}

std::string IniTexts(FileSystem& fs, std::string_view file, std::span<const ProfileEntry> entries) {
  std::vector<Text> values;
  return ProfileWithValues(fs, file, Trimmed(entries, values));
}

std::optional<std::string> IniTextsGuarded(FileSystem& fs, std::string_view file,
                                           std::span<const ProfileEntry> entries) {
  if (!CanWriteTo(fs, file)) return std::nullopt;
  return IniTexts(fs, file, entries);
}

}  // namespace tarnix
