// The one seam through which the core touches the disk. Paths are byte
// strings in the host's own form; HostFileSystem is the real disk, tests put
// a file system of their own in its place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/pathstyle.h"
#include "core/text.h"

namespace tarnix {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  virtual PathStyle Style() const = 0;
  // A file (not a folder) of this name exists.
  virtual bool FileExists(std::string_view path) = 0;
  virtual bool FolderExists(std::string_view path) = 0;
  // Creates one folder level; false when it fails, also when it exists.
  virtual bool MakeFolder(std::string_view path) = 0;
  // Creates a new empty file; false when that fails, also when the name is
  // taken (by a file, a folder or a link).
  virtual bool MakeEmptyFile(std::string_view path) = 0;
  virtual bool RemoveFile(std::string_view path) = 0;
  // The whole file; nullopt when it cannot be opened or read.
  virtual std::optional<std::string> ReadWhole(std::string_view path) = 0;
  // Replaces the whole file, creating it when missing; never leaves a
  // half-written file: on failure the old file stays as it was.
  virtual bool WriteWhole(std::string_view path, std::string_view bytes) = 0;
  // Names of the subfolders of a folder, sorted case-insensitively.
  virtual std::vector<Text> Subfolders(std::string_view folder) = 0;
};

}  // namespace tarnix
