// SPDX-License-Identifier: MIT
// Whole files replaced so that a reader never sees half a file, and groups
// of files replaced all or nothing, over the small steps of FileSystem.
//
// Every name the steps use is one of ours, beside the group's files in their
// folder: ".tarnix-<tag>.<name>.<kind>", where <tag> is the group's own and
// <name> the file it belongs to, and <kind> is
//   tmp    the new file of <name>, written in full and made durable;
//   old    the old file of <name>, kept aside (moved) until the group is done;
//   none   <name> had no file before the group;
//   moved  (an empty mark, "<name>=<backup>.moved") the old file of <name>
//          has gone on as <backup>.
// A group is replaced in this order:
//   1. every new file is written under its "tmp" name;
//   2. every old file is kept aside under its "old" name (a file that has
//      none gets its "none" mark); one that goes on as a backup is moved
//      there, once the backup's own old file is kept aside and the "moved"
//      mark made;
//   3. every new file is renamed over its file;
//   4. what is left of ours is removed.
// A step of 2 or 3 that fails undoes the steps before it from the names
// kept aside, so every file of the group is as it was. A process killed at
// any moment leaves names of ours that tell how far it got: while any "tmp"
// name of a group is left, its step 3 was not done, and the group is put
// back as it was; once none is left, it is finished. FinishInterruptedWrites
// does that for the next command in the folder.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "core/filesystem.h"

namespace tarnix {

// One file of a group: its path and its new bytes, and, where `keepOldAs`
// names another file of its folder, the file `path` held before goes on
// under that name, replacing what it held, as part of the group (where
// `path` held no file, neither does that name afterwards).
struct FileWrite {
  std::string_view path;
  std::string_view bytes;
  std::string_view keepOldAs{};
};

// Replaces the whole file, creating it when missing; on failure the old
// file stays as it was, no name of ours is left, and `failure` (where
// given) tells why.
bool ReplaceWholeFile(FileSystem& fs, std::string_view path, std::string_view bytes,
                      Text* failure = nullptr);

// Replaces the files, all in one folder, as one group: every one or none.
// Answers nullopt when all are replaced, else the path of the first file
// that could not be written or replaced, or the backup that may not be
// replaced, with the reason (every file then is as it was).
// Raises std::invalid_argument for files of different folders, and for
// names with '=' in them, which the names of ours keep for themselves.
std::optional<FileFailure> ReplaceFileGroup(FileSystem& fs, std::span<const FileWrite> files);

// Finishes or undoes what a killed process left in the folder, as above,
// and removes what is left of ours. Answers the first file it could not
// put right, with the reason (a rename that failed: the group stays as it
// is, for a later call), nullopt when every group is whole. Only to be called while holding
// the folder's lock. Never raises beyond std::bad_alloc.
std::optional<FileFailure> FinishInterruptedWrites(FileSystem& fs, std::string_view folder);

// Whether a file name is one of the names of ours above.
bool IsTemporaryName(std::string_view name);

}  // namespace tarnix
