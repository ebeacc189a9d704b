// SPDX-License-Identifier: MIT
// What groups of version 1.01 left behind. That version kept no journal:
// the names of ours told how far a group got. They read
// ".tarnix-<tag>.<name>.<kind>", where <tag> is the group's own, <name> the
// file it belongs to, and <kind> is
//   tmp    the new file of <name>;
//   old    the old file of <name>, kept aside;
//   none   <name> had no file before the group;
//   moved  (an empty mark "<name>=<backup>.moved") the old file of <name>
//          went on as <backup>.
// While any "tmp" name of a group is left, its new files were not all in
// place, and the group is put back as it was; once none is left, it was
// finished. A player who updates with such a group left in a folder gets
// it put right by the first command there.
#pragma once

#include <span>
#include <string_view>

#include "core/files/filesystem.h"

namespace tarnix {

// Whether `name` is a name of ours of the kind: ".tarnix-<more>.<kind>".
bool IsOurNameOfKind(std::string_view name, std::string_view kind);

// Whether `name` is one of version 1.01's names above.
bool IsMarkerName(std::string_view name);

// Puts back or finishes the groups that the marker names `names` (of files
// in `folder`) tell of, and removes the names; names that tell of no group
// just go. Answers the failure on the first file it could not put right:
// its group then stays as it is, for a later call.
Status FinishMarkedGroups(FileSystem& fs, std::string_view folder,
                          std::span<const std::string> names);

}  // namespace tarnix
