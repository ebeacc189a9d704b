// SPDX-License-Identifier: MIT
// A temporary folder on the real disk, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarnix::testing {

// A relative path written with '/' between its parts, with the host's
// separator instead ('\' on Windows).
std::string InHostStyle(std::string_view relative);
// The bytes the core hands the operating system for a path: UTF-8 on every
// platform (on POSIX the path's own bytes).
std::string HostBytes(const std::filesystem::path& path);
// The path that the core's bytes name: the inverse of HostBytes.
std::filesystem::path HostPathOf(std::string_view bytes);

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder as the core writes folders: absolute, ending with the host's
  // separator.
  std::string Folder() const;
  // Folder() followed by a relative path written with '/', in the host's style.
  std::string At(std::string_view relative) const { return Folder() + InHostStyle(relative); }
  // Writes a file below the folder (parents created); answers its full path.
  // Relative paths are written with '/' and name files as the core's bytes do.
  std::string Write(const std::string& relative, const std::string& bytes) const;
  // The bytes of a file below the folder; empty when it is missing.
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::filesystem::path Below(const std::string& relative) const;

  std::filesystem::path path_;
};

}  // namespace tarnix::testing
