// File, folder and ini routines on top of the file-system seam.
#pragma once

#include <cstddef>
#include <string_view>

#include "filesystem.h"
#include "linelist.h"
#include "platform_error.h"
#include "text.h"

namespace tarnix {

struct PathWalk {
  size_t position = 1;  // 1-based index where the next part begins
  Text prefix;          // folders walked so far, never ending with a separator
  bool more = true;
  bool first = true;
};

// Whether a file can be created on the drive of the path (Windows: the drive's
// root; POSIX: the nearest existing folder of the path). Never raises.
bool CanWriteTo(FileSystem& fs, std::string_view path);
// The name itself when no file of it exists, else the first free numbered
// variant (name-1.ext, name-2.ext, ...); the name itself when all are taken.
Text FreeFileName(FileSystem& fs, std::string_view name);

// Stored value (or the default), trimmed of blanks.
Text ReadIniText(FileSystem& fs, std::string_view file, std::string_view section,
                 std::string_view key, std::string_view defaultValue);
// Raises PlatformError "Unable to write to %s" when the write fails.
void WriteIniText(FileSystem& fs, std::string_view file, std::string_view section,
                  std::string_view key, std::string_view value);
// Writes only when CanWriteTo(file) answers true.
void WriteIniTextGuarded(FileSystem& fs, std::string_view file, std::string_view section,
                         std::string_view key, std::string_view value);

void NextPathPart(PathStyle style, PathWalk& walk, std::string_view path);
// Creates every folder of the path, outermost first; true when every creation
// attempted succeeded. Never raises.
bool MakePath(FileSystem& fs, std::string_view path);

// A list file as a line list; raises "Cannot open file %s" when it cannot be read.
LineList LoadLines(FileSystem& fs, std::string_view file);
// Raises "Cannot create file %s" when it cannot be written.
void SaveLines(FileSystem& fs, std::string_view file, const LineList& lines);

}  // namespace tarnix
