// The host's file system, with writes refused everywhere or reads and writes
// refused for files of given names, for the windows' tests on a real program
// folder.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/host_filesystem.h"
#include "tests/support/forwarding_filesystem.h"

namespace tarnix::testing {

class FailingFileSystem final : public ForwardingFileSystem {
 public:
  FailingFileSystem() : ForwardingFileSystem(host_) {}
  bool MakeFolder(std::string_view path) override;
  bool MakeEmptyFile(std::string_view path) override;
  std::optional<std::string> ReadWhole(std::string_view path) override;
  bool WriteWhole(std::string_view path, std::string_view bytes) override;

  // Called before every read and every whole-file write, with the path.
  std::function<void(std::string_view)> beforeRead;
  std::function<void(std::string_view)> beforeWrite;
  bool readOnly = false;
  // Files whose paths end with one of these names.
  std::set<std::string> unreadableNames;
  std::set<std::string> unwritableNames;

 private:
  static bool Named(const std::set<std::string>& names, std::string_view path);
  HostFileSystem host_;
};

}  // namespace tarnix::testing
