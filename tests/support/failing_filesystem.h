// A file system that fails in the ways a test asks for and passes every
// other call to the file system it wraps (the real disk unless another is
// given).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/host_filesystem.h"
#include "tests/support/forwarding_filesystem.h"

namespace tarnix::testing {

class FailingFileSystem final : public ForwardingFileSystem {
 public:
  FailingFileSystem() : ForwardingFileSystem(host_) {}
  explicit FailingFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

  bool MakeFolder(std::string_view path) override;
  bool MakeEmptyFile(std::string_view path) override;
  std::optional<std::string> ReadWhole(std::string_view path) override;
  bool WriteWhole(std::string_view path, std::string_view bytes) override;
  // A group with a file that may not be written replaces none of its files,
  // as when a new file cannot be written out.
  GroupWriteResult WriteWholeGroup(std::span<const FileWrite> files) override;

  // Called before every read, and before every whole-file write (also of
  // each file of a group), with the path.
  std::function<void(std::string_view)> beforeRead;
  std::function<void(std::string_view)> beforeWrite;
  // Every create and write fails.
  bool readOnly = false;
  // Files whose names end with one of these cannot be read, or written.
  std::set<std::string> unreadableNames;
  std::set<std::string> unwritableNames;

 private:
  static bool Named(const std::set<std::string>& names, std::string_view path);
  bool Writable(std::string_view path) const;

  HostFileSystem host_;
};

}  // namespace tarnix::testing
