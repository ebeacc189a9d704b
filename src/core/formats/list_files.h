// SPDX-License-Identifier: MIT
// The list files of a working folder: a line list read from or written to
// one file, or several lists written as one group.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "core/files/filesystem.h"
#include "core/files/replace.h"
#include "core/formats/line_list.h"

namespace tarnix {

// Why a list file that does not fit in memory is not read.
inline constexpr std::string_view ListTooLargeForMemory = "Not enough memory to hold it";

// Why a list file larger than a list holds (LineList::MaxBytes) is not read.
inline constexpr std::string_view ListFileTooLarge =
    "The file is larger than 4 GiB, more than a list file may hold";

// The file's lines, in the buffer that the file was read into; raises
// PlatformError "Cannot open file %s" (the file's name) when it cannot be
// read, also, with ListFileTooLarge for its reason, when it is larger than
// LineList::MaxBytes (it is then not read at all), and with
// ListTooLargeForMemory when it does not fit in memory. `starts` tells
// which line starts the list keeps.
LineList LoadLines(FileSystem& fs, std::string_view file,
                   LineStarts starts = LineStarts::EveryLine);
// LoadLines, telling in `changed` whether the file changed while it was read
// (FileReader::ChangedSinceOpened).
LineList LoadLines(FileSystem& fs, std::string_view file, bool& changed);
// LoadLines answering the failure (a step "read" on the file, with the
// reason LoadLines raises with) instead of raising; `changed`, where
// given, and `starts` as above.
Result<LineList> ReadLines(FileSystem& fs, std::string_view file, bool* changed = nullptr,
                           LineStarts starts = LineStarts::EveryLine);

// Whether the file holds exactly the bytes the list is written as
// (FileHoldsBytes).
bool FileHoldsLines(FileSystem& fs, std::string_view file, const LineList& lines);

// One list of a group written together; where `keepOldAs` is given, the
// file `file` held before goes on under that name (FileWrite). With
// `lineEndAfterLast`, CR LF follows the last line even where the list was
// read without one.
struct ListFile {
  std::string_view file;
  const LineList* lines;
  std::string_view keepOldAs{};
  bool lineEndAfterLast = false;
};

// Replaces the lists' files, all in one folder, as one group, every one or
// none (ReplaceFileGroup), each in its byte form; raises PlatformError "Cannot
// create file %s" naming the first file that could not be written or
// replaced, and every file then stays as it was.
void SaveLineGroup(FileSystem& fs, std::span<const ListFile> lists);

// SaveLineGroup's group with other files of the folder ahead of the lists
// (`ahead`, their bytes as they are), answering what ReplaceFileGroup
// answers instead of raising; `folder` as ReplaceFileGroup takes it.
Status ReplaceLineGroup(FileSystem& fs, std::span<const FileWrite> ahead,
                        std::span<const ListFile> lists, GroupFolder folder = GroupFolder::Any);

}  // namespace tarnix
