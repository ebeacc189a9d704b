// SPDX-License-Identifier: MIT
// A file system whose process is killed at a step: every change of a file
// (a removal, a write, a rename, a file kept aside) is a step, and the one
// numbered `steps` (from 0) throws Killed instead of being done. The steps
// before it are done; nothing after it, as when the process dies there.
#pragma once

#include <string_view>

#include "tests/support/forwarding_filesystem.h"

namespace tarnix::testing {

struct Killed {};

class DyingFileSystem final : public ForwardingFileSystem {
 public:
  DyingFileSystem(FileSystem& inner, int steps) : ForwardingFileSystem(inner), steps_(steps) {}
  Status RemoveFile(std::string_view path) override {
    Step();
    return ForwardingFileSystem::RemoveFile(path);
  }
  Status WriteReplacement(std::string_view path, std::string_view bytes,
                          std::string_view target) override {
    Step();
    return ForwardingFileSystem::WriteReplacement(path, bytes, target);
  }
  Status Rename(std::string_view from, std::string_view to) override {
    Step();
    return ForwardingFileSystem::Rename(from, to);
  }
  Status KeepAside(std::string_view target, std::string_view keep) override {
    Step();
    return ForwardingFileSystem::KeepAside(target, keep);
  }
  // From now on the step numbered `steps` (from 0) is the fatal one; with
  // -1 none is, until the next call.
  void DieAt(int steps) { steps_ = steps; }
  // Whether the work ran to its end without reaching the fatal step.
  bool Survived() const { return steps_ >= 0; }

 private:
  void Step() {
    if (steps_-- == 0) throw Killed{};
  }
  int steps_;
};

}  // namespace tarnix::testing
