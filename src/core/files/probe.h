// SPDX-License-Identifier: MIT
// Whether a disk can be written, and free file names.
#pragma once

#include <string_view>

#include "core/base/strings.h"
#include "core/files/filesystem.h"

namespace tarnix {

// The name of the probe file that CanWriteTo creates and deletes at once.
inline constexpr std::string_view ProbeFileName = "~!789.~~~";

// Whether a file can be created on the drive of the path: an empty file
// named ProbeFileName (or the first free numbered variant of it) is created
// and deleted at once in the nearest existing folder of the path (its folder
// part, or the nearest folder above it that exists, up to its root). A name
// that is taken, by a file or by a folder, is passed over and never written
// to or deleted. False for an empty or all-blank path, and when not even the
// path's root exists. Never raises.
bool CanWriteTo(FileSystem& fs, std::string_view path);

// The name itself when no file (a folder does not count) of it exists, else
// the first free numbered variant (name-1.ext, name-2.ext, ... name-999998.ext);
// the name itself when all of them are taken.
std::string FreeFileName(FileSystem& fs, std::string_view name);

}  // namespace tarnix
