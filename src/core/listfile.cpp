#include "core/listfile.h"

#include <optional>
#include <string>
#include <utility>

#include "core/platform_error.h"

namespace tarnix {

LineList LoadLines(FileSystem& fs, std::string_view file) {
  std::optional<std::string> bytes = fs.ReadWhole(file);
  if (!bytes) throw PlatformError(FormatPlatformMessage(CannotOpenFile, file));
  return LineList::FromBytes(std::move(*bytes));
}

void SaveLines(FileSystem& fs, std::string_view file, const LineList& lines) {
  // The list's buffer itself when it holds the byte form, else a copy built
  // once; either way one write.
  const std::optional<std::string_view> view = lines.ByteView();
  const std::string built = view ? std::string() : lines.ToBytes();
  if (!fs.WriteWhole(file, view ? *view : std::string_view(built))) {
    throw PlatformError(FormatPlatformMessage(CannotCreateFile, file));
  }
}

}  // namespace tarnix
