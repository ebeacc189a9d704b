// SPDX-License-Identifier: MIT
// One value of an ini file at a time, trimmed of blanks.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/strings.h"
#include "core/files/filesystem.h"
#include "core/formats/profile.h"

namespace tarnix {

// The stored value, or the default when the file, the section or the key is
// missing, trimmed of blanks at both ends. Never raises.
Text ReadIniText(FileSystem& fs, std::string_view file, TextView section, TextView key,
                 TextView defaultValue);

// The values of one ini file read once, each as ReadIniText answers it.
class IniValues {
 public:
  IniValues(FileSystem& fs, std::string_view file);
  Text Get(TextView section, TextView key, TextView defaultValue) const;

 private:
  Text contents_;
};

// Stores the value trimmed of blanks; the file, the section and the key are
// made as needed. Raises PlatformError "Unable to write to %s" (the file's
// name) when the file cannot be written; it then stays as it was.
void WriteIniText(FileSystem& fs, std::string_view file, TextView section, TextView key,
                  TextView value);

// Several values stored as WriteIniText stores each, in one write of the
// file: all of them, or, when it raises, none.
void WriteIniTexts(FileSystem& fs, std::string_view file, std::span<const ProfileEntry> entries);

// WriteIniText, only when CanWriteTo(file) answers true; otherwise nothing
// is written and nothing raised.
void WriteIniTextGuarded(FileSystem& fs, std::string_view file, TextView section, TextView key,
                         TextView value);
// WriteIniTexts, only when CanWriteTo(file) answers true.
void WriteIniTextsGuarded(FileSystem& fs, std::string_view file,
                          std::span<const ProfileEntry> entries);
// The bytes WriteIniTexts would write, for a caller that replaces the file
// together with others. Raises as WriteIniTexts does before it writes (a
// file that exists but cannot be read, a line end in a text), touching
// nothing.
std::string IniTexts(FileSystem& fs, std::string_view file, std::span<const ProfileEntry> entries);
// The bytes WriteIniTextsGuarded would write, for a caller that replaces
// the file together with others; nullopt where it would write nothing
// (CanWriteTo answers false). Raises as WriteIniTexts does before it
// writes (a file that exists but cannot be read, a line end in a text),
// touching nothing.
std::optional<std::string> IniTextsGuarded(FileSystem& fs, std::string_view file,
                                           std::span<const ProfileEntry> entries);

}  // namespace tarnix
