// SPDX-License-Identifier: MIT
// The one exception type for failures of platform operations (files, folders,
// ini values). Its message is the text the user sees in the error box.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "core/base/status.h"

namespace tarnix {

// "Cannot open file %s" with the file's name for %s, and the like.
inline std::string FormatPlatformMessage(std::string_view pattern, std::string_view name) {
  std::string out(pattern);
  const auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, name);
  return out;
}

// The message of a failed step with the system's reason after it: "Cannot
// open file /home/me/r.rep. No such file or directory". Without a reason the
// message alone.
inline std::string FormatPlatformMessage(std::string_view pattern, std::string_view name,
                                         std::string_view reason) {
  std::string out = FormatPlatformMessage(pattern, name);
  if (!reason.empty()) {
    out += ". ";
    out += reason;
  }
  return out;
}

class PlatformError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // The failure of a step, told in the command's own words: `pattern`
  // ("Unable to write to %s") with the failure's path for %s and its reason
  // after it.
  PlatformError(std::string_view pattern, const Status& failed)
      : std::runtime_error(FormatPlatformMessage(pattern, failed.path(), failed.reason())) {}
};

// Raises PlatformError(pattern, status) where the status is a failure.
inline void ThrowIfFailed(const Status& status, std::string_view pattern) {
  if (!status.ok()) throw PlatformError(pattern, status);
}

inline constexpr std::string_view CannotOpenFile = "Cannot open file %s";
inline constexpr std::string_view CannotCreateFile = "Cannot create file %s";
inline constexpr std::string_view UnableToWriteTo = "Unable to write to %s";
inline constexpr std::string_view FolderInUse = "The folder %s is in use by another program";
// The reason where a file stands in the place of a folder of a path.
inline constexpr std::string_view FileInTheWay = "%s is a file, not a folder";
// The reason where a name to be read as a file names a pipe, a device or
// the like.
inline constexpr std::string_view NotARegularFile = "Not a regular file";

}  // namespace tarnix
