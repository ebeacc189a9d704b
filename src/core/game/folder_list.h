// SPDX-License-Identifier: MIT
// The rows of the folder list: the root, every ancestor of the current folder,
// the current folder, and its subfolders.
#pragma once

#include <vector>

#include "core/base/strings.h"
#include "core/files/filesystem.h"

namespace tarnix {

struct FolderRow {
  std::string path;     // full path, ending with a separator
  std::string caption;  // what the row shows: the folder's name, or the root itself
  int depth = 0;        // indentation level, 0 for the root
  bool open = false;    // the root, an ancestor or the current folder
  bool current = false;
};

std::vector<FolderRow> FolderRows(FileSystem& fs, std::string_view current);
// The row index of the current folder in rows, -1 when absent.
int CurrentRow(const std::vector<FolderRow>& rows);

}  // namespace tarnix
