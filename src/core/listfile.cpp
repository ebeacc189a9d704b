#include "core/listfile.h"

#include "core/platform_error.h"

namespace tarnix {

LineList LoadLines(FileSystem& fs, std::string_view file) {
  const auto bytes = fs.ReadWhole(file);
  if (!bytes) throw PlatformError(FormatPlatformMessage(CannotOpenFile, file));
  return LineList::FromBytes(*bytes);
}

void SaveLines(FileSystem& fs, std::string_view file, const LineList& lines) {
  if (!fs.WriteWhole(file, lines.ToBytes())) {
    throw PlatformError(FormatPlatformMessage(CannotCreateFile, file));
  }
}

}  // namespace tarnix
