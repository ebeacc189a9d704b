// SPDX-License-Identifier: MIT
// Whole files replaced so that a reader never sees half a file, and groups
// of files replaced all or nothing, over the small steps of FileSystem.
//
// A group moves files along chains of names in its folder, one chain for
// each file of the group. For ts0.dat, whose old file goes on as its backup
// ts0.da~ (FileWrite::keepOldAs), which holds an older one, it is
//   .tarnix-<tag>.ts0.dat.new  ts0.dat  ts0.da~  .tarnix-<tag>.ts0.da~.kept
// its new file, the file, the backup, and a name of ours that keeps what
// the backup held. A chain ends at the first of these names that holds no
// file; a file without a backup has ".tarnix-<tag>.<name>.kept" after its
// name; a backup that goes because its file has none has a chain of its
// own: "<backup>, .tarnix-<tag>.<backup>.kept". Each file of a chain moves
// one name on, the one nearest the end first, and back the other way, so
// that one name of the chain is free at any moment: it tells how far the
// chain got.
//
// A group is replaced in this order:
//   1. every new file is written in full and made durable;
//   2. the journal ".tarnix-<tag>.journal" lists the chains, one a line,
//      and is made durable, its name too;
//   3. every old file moves on along its chain, in the order of the
//      group's files, then every new file into place, in the reverse
//      order, so that a file that cannot move stops the group before any
//      file is replaced;
//   4. the group is settled: where every chain moved on in full, it is
//      done and the kept files go; else every chain moves back, in the
//      reverse order, and the new files go. The journal goes last.
// So the first file of a group is the first to leave its name and the last
// to take it again, the new file or the old one: while its name holds a
// file, every other file of the group is wholly old or wholly new. A file
// that marks a folder as whole (a turn folder's info file) goes first.
// A step that fails ends in 4 at once, and so does a process killed at any
// moment, once the next command in the folder calls
// FinishInterruptedWrites: one rule for both. A group of one file without
// a backup needs no journal: one rename replaces the file. Nor does a group
// whose first file marks its folder, in a folder that holds no file yet
// (GroupFolder::MarkedByFirstFile): the old group is nothing, and until the
// marking file takes its name, last, the folder is not marked, so the
// files already in place are leftovers that nothing reads as lists; a kill
// leaves them so, a failed step moves them back out.
//
// Groups left by version 1.01, which told how far they got by marker names
// of their own, are finished or put back as that version did
// (core/replace_markers.h).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "core/files/filesystem.h"

namespace tarnix {

// Every name of ours begins so; no other file of a folder does.
inline constexpr std::string_view TemporaryNamePrefix = ".tarnix-";

// One file of a group: its path and its new bytes, and, where `keepOldAs`
// names another file of its folder, the file `path` held before goes on
// under that name, replacing what it held, as part of the group (where
// `path` held no file, neither does that name afterwards).
struct FileWrite {
  std::string_view path;
  std::string_view bytes;
  std::string_view keepOldAs{};
};

// What a group's folder is to its readers. MarkedByFirstFile: the group's
// first file is what marks the folder as whole (a turn folder's info file
// with the marker), and no reader takes the other files of a folder that is
// not marked.
enum class GroupFolder { Any, MarkedByFirstFile };

// Replaces the whole file, creating it when missing; on failure the old
// file stays as it was, no name of ours is left, and the failure tells why.
Status ReplaceWholeFile(FileSystem& fs, std::string_view path, std::string_view bytes);

// Replaces the files, all in one folder, as one group: every one or none.
// Answers ok when all are replaced, else the failure of the step that
// failed first, told of the file of the group it was on (never of a name
// of ours), with the system's reason (every file then is as it was): a file
// whose new bytes could not be written or that may not be replaced, a
// backup that may not be replaced, a file or a backup that could not be
// moved aside (held open without delete sharing, append-only, another
// user's in a sticky folder), a file whose new one could not take its
// place, or the group's journal that could not be written.
// Raises std::invalid_argument for files of different folders, for a name
// given twice (as a file or as a backup) and for a name that holds '/' or a
// line end, which the journal keeps for itself.
Status ReplaceFileGroup(FileSystem& fs, std::span<const FileWrite> files,
                        GroupFolder folder = GroupFolder::Any);

// Finishes or undoes what a killed process left in the folder, as above,
// and removes what is left of ours. Answers the failure on the first file
// it could not put right (a rename that failed, or a journal that could
// not be read: the group stays as it is, for a later call), ok when every
// group is whole. Only to be called while holding the folder's lock. Never
// raises beyond std::bad_alloc.
Status FinishInterruptedWrites(FileSystem& fs, std::string_view folder);

// Where `path`, a file that a group replaces without a backup of it, holds
// no file because a group in its folder is not settled (killed in its
// middle, or at work in another process), the name of ours that keeps the
// file it held: once the group is settled, `path` holds that file again
// (its new file has not taken its place, so the group is not done) or, in
// a process still at work, the new one. Empty where there is none.
std::string SetAsideFileOf(FileSystem& fs, std::string_view path);

// Whether the folder holds a file of one of the names of ours: what a
// killed process left for FinishInterruptedWrites, or a group at work.
bool HoldsNamesOfOurs(FileSystem& fs, std::string_view folder);

// Whether a file name is one of the names of ours above, or of version
// 1.01's.
bool IsTemporaryName(std::string_view name);

}  // namespace tarnix
