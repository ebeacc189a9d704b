// SPDX-License-Identifier: MIT
// A file system that fails in the ways a test asks for and passes every
// other call to the file system it wraps (the real disk unless another is
// given).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "core/files/host_filesystem.h"
#include "tests/support/forwarding_filesystem.h"

namespace tarnix::testing {

class FailingFileSystem final : public ForwardingFileSystem {
 public:
  FailingFileSystem() : ForwardingFileSystem(host_) {}
  explicit FailingFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}

  Status MakeFolder(std::string_view path) override;
  Status MakeEmptyFile(std::string_view path) override;
  Result<std::unique_ptr<FileReader>> OpenToRead(std::string_view path) override;
  Status MayReplace(std::string_view path) override;
  // The new file for a target that may not be written is refused.
  Status WriteReplacement(std::string_view path, std::string_view bytes,
                          std::string_view target) override;
  // The reason of a failure of the kinds below.
  static constexpr std::string_view kRefused = "Refused as the test asked";

  // Called before every opening to read, with the path, and before every
  // new file is written, with the path of the file it is to replace.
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
  static Status Refused(Step step, std::string_view path);

  HostFileSystem host_;
};

}  // namespace tarnix::testing
