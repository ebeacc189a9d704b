#include "core/filesystem.h"

namespace tarnix {

Text FileSystem::NameOnDisk(std::string_view path) {
  const PathStyle style = Style();
  while (!path.empty() && IsSeparator(style, path.back())) path.remove_suffix(1);
  if (!FileExists(path) && !FolderExists(path)) return {};
  return Text(path.substr(FolderPart(style, path).size()));
}

std::optional<std::string> FileSystem::ReadWhole(std::string_view path) {
  const std::unique_ptr<FileReader> reader = OpenToRead(path);
  if (!reader) return std::nullopt;
  // Read into room of the size found at the opening; past it (a file that
  // grew meanwhile) through a small buffer, so that the end of a file of
  // exactly that size is met without growing the room.
  std::string bytes(static_cast<size_t>(reader->SizeWhenOpened()), '\0');
  size_t filled = 0;
  char more[1 << 12];
  for (;;) {
    const bool inRoom = filled < bytes.size();
    const std::span<char> into =
        inRoom ? std::span<char>(bytes).subspan(filled) : std::span<char>(more);
    const std::optional<size_t> n = reader->Read(into);
    if (!n) return std::nullopt;
    if (*n == 0) break;
    if (!inRoom) bytes.append(more, *n);
    filled += *n;
  }
  bytes.resize(filled);
  return bytes;
}

}  // namespace tarnix
