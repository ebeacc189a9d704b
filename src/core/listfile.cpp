/*
 * Loads and saves line lists through the file system, raising PlatformError with the file's name
 * on failure. A single list is saved as a group of one, so both ways of saving take the same path.
 */
#include "core/listfile.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/platform_error.h"
#include "core/replace.h"

namespace tarnix {

LineList LoadLines(FileSystem& fs, std::string_view file) {
  std::optional<std::string> bytes = fs.ReadWhole(file);
  if (!bytes) throw PlatformError(FormatPlatformMessage(CannotOpenFile, file));
  return LineList::FromBytes(std::move(*bytes));
}

void SaveLines(FileSystem& fs, std::string_view file, const LineList& lines) {
  const ListFile one{file, &lines};
  SaveLineGroup(fs, {&one, 1});
}

void SaveLineGroup(FileSystem& fs, std::span<const ListFile> lists) {
  // Each list's buffer itself when it holds the byte form, else a copy built
  // once; either way one write a file.
  std::vector<std::string> built(lists.size());
  std::vector<FileWrite> writes;
  writes.reserve(lists.size());
  for (size_t i = 0; i < lists.size(); ++i) {
    const std::optional<std::string_view> view = lists[i].lines->ByteView();
    // The view in writes points either into the caller's list or into built[i]. Since built has
    // its full size from the start, its strings never move, and the views hold until the group is
    // written.
    if (!view) built[i] = lists[i].lines->ToBytes();
    writes.push_back({lists[i].file, view ? *view : std::string_view(built[i])});
  }
  if (const std::optional<size_t> failed = ReplaceFileGroup(fs, writes)) {
    throw PlatformError(FormatPlatformMessage(CannotCreateFile, lists[*failed].file));
  }
}

}  // namespace tarnix
