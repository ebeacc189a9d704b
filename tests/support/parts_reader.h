// SPDX-License-Identifier: MIT
// A file of bytes in memory whose reads give at most `part` bytes each, as a
// pipe or a slow disk may, and whose size is not known when it is opened.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/files/filesystem.h"

namespace tarnix::testing {

class PartsReader final : public FileReader {
 public:
  PartsReader(std::string_view bytes, size_t part) : rest_(bytes), part_(part) {}
  Result<size_t> Read(std::span<char> into) override {
    const size_t n = std::min({into.size(), rest_.size(), part_});
    std::copy_n(rest_.data(), n, into.data());
    rest_.remove_prefix(n);
    return n;
  }
  uint64_t SizeWhenOpened() const override { return 0; }

 private:
  std::string_view rest_;
  size_t part_;
};

}  // namespace tarnix::testing
