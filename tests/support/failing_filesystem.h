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

  bool MakeFolder(std::string_view path) override;
  bool MakeEmptyFile(std::string_view path) override;
  std::unique_ptr<FileReader> OpenToRead(std::string_view path) override;
  bool MayReplace(std::string_view path) override;
  // The new file for a target that may not be written is refused.
  bool WriteReplacement(std::string_view path, std::string_view bytes,
                        std::string_view target) override;
  // kRefused after a failure of the kinds below, else the wrapped one's.
  Text LastFailure() const override;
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
  // Notes whether the call is refused here; answers that.
  bool Refused(bool refused);

  HostFileSystem host_;
  bool refused_ = false;
};

}  // namespace tarnix::testing
