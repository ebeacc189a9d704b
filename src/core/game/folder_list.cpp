// SPDX-License-Identifier: MIT
#include "core/game/folder_list.h"

#include "core/files/path_style.h"

namespace tarnix {

std::vector<FolderRow> FolderRows(FileSystem& fs, std::string_view current) {
  std::vector<FolderRow> rows;
  const PathStyle style = fs.Style();
  const char separator = Separator(style);
  const std::string folder = WithTrailingSeparator(style, current);
  if (folder.empty()) return rows;

  const std::string root = RootOf(style, folder);
  std::string path = root;
  int depth = 0;
  if (!root.empty()) {
    rows.push_back({root, root, depth++, true, false});
  }
  // Every folder from the root down to the current one, one row each; empty
  // parts (two separators in a row) are not folders.
  size_t at = root.size();
  while (at < folder.size()) {
    size_t end = at;
    while (end < folder.size() && !IsSeparator(style, folder[end])) ++end;
    if (end > at) {
      const std::string part = folder.substr(at, end - at);
      path += part;
      path += separator;
      rows.push_back({path, part, depth++, true, false});
    }
    at = end + 1;
  }
  if (rows.empty()) return rows;
  rows.back().current = true;

  for (const std::string& name : fs.Subfolders(path).value_or({})) {
    rows.push_back({path + name + separator, name, depth, false, false});
  }
  return rows;
}

int CurrentRow(const std::vector<FolderRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].current) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tarnix
