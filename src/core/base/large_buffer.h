// SPDX-License-Identifier: MIT
// The storage of big line lists. Their bytes and places may take hundreds of
// megabytes; touched a page at a time, memory of that size costs a page
// fault each 4 KiB. An allocation of several megabytes asks the system for
// large pages, where it has them (Linux's transparent huge pages), so that
// a list of a million lines costs a few hundred faults instead of tens of
// thousands. Nothing else changes: the memory is the allocator's own.
#pragma once

#include <cstddef>
#include <new>
#include <string>

namespace tarnix {

// Asks for large pages for the whole large pages inside [data, data + size),
// when size is several of them; does nothing where the system has none.
void AskForLargePages(void* data, size_t size);

template <typename T>
struct LargeBufferAllocator {
  using value_type = T;
  LargeBufferAllocator() = default;
  template <typename U>
  explicit LargeBufferAllocator(const LargeBufferAllocator<U>&) noexcept {}
  T* allocate(size_t n) {
    void* data = ::operator new(n * sizeof(T));
    AskForLargePages(data, n * sizeof(T));
    return static_cast<T*>(data);
  }
  void deallocate(T* data, size_t) noexcept { ::operator delete(data); }
  friend bool operator==(const LargeBufferAllocator&, const LargeBufferAllocator&) { return true; }
};

// The bytes of a line list.
using ListBytes = std::basic_string<char, std::char_traits<char>, LargeBufferAllocator<char>>;

}  // namespace tarnix
