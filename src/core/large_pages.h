// Asking the system to back a big buffer with large pages.
#pragma once

#include <cstddef>

namespace tarnix {

// A buffer of `size` bytes at `data`, about to be filled, is better made of
// large pages: far fewer page faults. Only where the system offers them on
// request (Linux); elsewhere, and for buffers under 4 MiB, nothing is done.
// Changes nothing the program can see but its speed.
void AskForLargePages(void* data, size_t size);

}  // namespace tarnix
