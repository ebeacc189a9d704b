// SPDX-License-Identifier: MIT
// Reader and writer of private-profile (ini) files: [Section] lines and
// key=value lines, names matched without regard to letter case, bytes passed
// through unchanged, CR LF line ends.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/base/strings.h"
#include "core/files/filesystem.h"

namespace tarnix {

inline constexpr size_t ProfileBufferSize = 2048;  // values come back with at most 2047 characters

// On the bytes of a profile file, which are code page 1251 text.
Text ProfileGet(TextView contents, TextView section, TextView key, TextView defaultValue);
// The file's bytes after the value is set: the section and the key are added
// when missing, an existing value is replaced in place (the key keeps the
// spelling the file gives it), every other line stays.
Text ProfileSet(TextView contents, TextView section, TextView key, TextView value);

// One value of several set together.
struct ProfileEntry {
  TextView section;
  TextView key;
  TextView value;
};
// Sets every value in order, as ProfileSet one after the other would, with
// one write of the file: either all of them are stored or, when it raises,
// none. A missing file is taken as empty. Raises PlatformError "Unable to
// write to %s", leaving the file as it was, when it cannot create or
// replace the file, when the file exists but cannot be read, and when a
// section, a key or a value holds a CR or an LF.
void WriteProfileStrings(FileSystem& fs, std::string_view file,
                         std::span<const ProfileEntry> entries);
// The bytes WriteProfileStrings would write: the file as it is with every
// value set, for a caller that replaces the file together with others.
// Raises as WriteProfileStrings does before it writes, touching nothing.
std::string ProfileWithValues(FileSystem& fs, std::string_view file,
                              std::span<const ProfileEntry> entries);

}  // namespace tarnix
