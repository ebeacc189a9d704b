// Whole files replaced so that a reader never sees half a file, and groups
// of files replaced all or nothing, over the small steps of FileSystem.
//
// A new file is first written in full and made durable under a temporary
// name beside its target (".tarnix-<tag>.tmp"), then renamed over the
// target. A group of files in one folder is replaced in this order:
//   1. every new file is written under its temporary name;
//   2. a journal (".tarnix-<tag>.group") names each temporary file, its
//      target and, where the target exists, the second name the old file
//      will be kept under (".tarnix-<tag>.old"); once the journal is in
//      place the group is bound to be finished;
//   3. every old file is kept aside under its second name;
//   4. every new file is renamed over its target;
//   5. the old files and the journal are removed.
// A step of 3 or 4 that fails undoes the steps done before it from the
// names kept aside, so every file of the group is as it was. A process
// killed at any moment leaves the old files, the new files, or a journal:
// FinishInterruptedWrites, called by the next command in that folder while
// it holds the folder, then completes the group.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "core/filesystem.h"

namespace tarnix {

// One file of a group: its path and its new bytes.
struct FileWrite {
  std::string_view path;
  std::string_view bytes;
};

// Replaces the whole file, creating it when missing; on failure the old
// file stays as it was and no temporary file is left.
bool ReplaceWholeFile(FileSystem& fs, std::string_view path, std::string_view bytes);

// Replaces the files, all in one folder, as one group: every one or none.
// Answers nullopt when all are replaced, else the index of the first file
// that could not be written or replaced (every file then is as it was).
// Raises std::invalid_argument for files of different folders.
std::optional<size_t> ReplaceFileGroup(FileSystem& fs, std::span<const FileWrite> files);

// Completes what a killed process left in the folder: a group whose journal
// is there is finished (or, where one of its files cannot be replaced now,
// put back as it was), and temporary files of writes that had not got so
// far are removed. Only to be called while holding the folder's lock.
// Never raises beyond std::bad_alloc.
void FinishInterruptedWrites(FileSystem& fs, std::string_view folder);

// Whether a file name is one of the temporary names above.
bool IsTemporaryName(std::string_view name);

}  // namespace tarnix
