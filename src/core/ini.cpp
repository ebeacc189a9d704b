/*
 * Reads and writes single profile values, trimming each one on its way in and out.
 */
#include "core/ini.h"

#include "core/probe.h"
#include "core/profile.h"

namespace tarnix {

Text ReadIniText(FileSystem& fs, std::string_view file, std::string_view section,
                 std::string_view key, std::string_view defaultValue) {
  Text value = ReadProfileString(fs, file, section, key, defaultValue);
  // The trim covers whatever came back, so a default handed back loses its padding too.
  TrimSpaces(value);
  return value;
}

void WriteIniText(FileSystem& fs, std::string_view file, std::string_view section,
                  std::string_view key, std::string_view value) {
  WriteProfileString(fs, file, section, key, TrimCopy(value));
}

void WriteIniTextGuarded(FileSystem& fs, std::string_view file, std::string_view section,
                         std::string_view key, std::string_view value) {
  // Where the probe says no, the write is dropped and the caller is not told.
  if (CanWriteTo(fs, file)) WriteIniText(fs, file, section, key, value);
}

}  // namespace tarnix
