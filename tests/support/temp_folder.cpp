// SPDX-License-Identifier: MIT
#include "tests/support/temp_folder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "core/files/native_path.h"
#include "core/files/path_style.h"

#include "core/base/windows_lean.h"

namespace tarnix::testing {

std::string InHostStyle(std::string_view relative) {
  std::string out(relative);
  for (char& c : out) {
    // On a POSIX host the separator is '/' itself, so the text comes back unchanged; on Windows
    // "a/b" becomes "a\b".
    if (c == '/') c = Separator(HostPathStyle());
  }
  return out;
}

std::string HostBytes(const std::filesystem::path& path) { return Utf8Path(path); }
std::filesystem::path HostPathOf(std::string_view bytes) { return NativePath(bytes); }

TempFolder::TempFolder() {
  std::random_device entropy;
  const auto base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = base / ("tarnix-test-" + std::to_string(entropy()));
    // create_directory answers false when the name is already there, and the loop then draws
    // another number. Other failures throw from here, so the error below the loop is reached after
    // 100 taken names.
    if (std::filesystem::create_directory(candidate)) {
      // canonical resolves symbolic links and needs an existing path, so it comes after the
      // creation.
      path_ = std::filesystem::canonical(candidate);
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have taken the owner's rights from the folder, and removal needs them back. Both
  // calls take an error code because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Folder() const { return HostBytes(path_) + Separator(HostPathStyle()); }

std::filesystem::path TempFolder::Below(const std::string& relative) const {
  return path_ / HostPathOf(InHostStyle(relative));
}

std::string TempFolder::Write(const std::string& relative, const std::string& bytes) const {
  const auto file = Below(relative);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A stream that could not be opened is false here too, so one check covers the open and the
  // write.
  if (!out) throw std::runtime_error("cannot write " + HostBytes(file));
  return HostBytes(file);
}

std::string TempFolder::Read(const std::string& relative) const {
  std::ifstream in(Below(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempFolder::Exists(const std::string& relative) const {
  return std::filesystem::exists(Below(relative));
}

}  // namespace tarnix::testing
