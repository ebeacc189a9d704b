// A temporary folder on the real disk, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>

namespace tarnix::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder as the core writes folders: absolute, ending with '/'.
  std::string Folder() const { return path_.string() + "/"; }
  // Writes a file below the folder (parents created); answers its full path.
  std::string Write(const std::string& relative, const std::string& bytes) const;
  // The bytes of a file below the folder; empty when it is missing.
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::filesystem::path path_;
};

}  // namespace tarnix::testing
