// SPDX-License-Identifier: MIT
// What the command line needs of its host beyond the core: writing to a
// terminal (a console on Windows).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace tarnix::cli {

// The end of every line the command line prints: CR LF on Windows, LF
// elsewhere.
#if defined(_WIN32)
inline constexpr std::string_view kLineEnd = "\r\n";
#else
inline constexpr std::string_view kLineEnd = "\n";
#endif

// Whether the stream is a terminal (a console on Windows).
bool IsTerminal(std::FILE* stream);

// Writes text in the locale's encoding (Recoder::ForLocale gives it):
// on POSIX the bytes as they are; on Windows the text is UTF-8, written to a
// console as its characters (WriteConsoleW) and anywhere else as UTF-8 bytes.
// False when the write failed.
bool WriteTerminal(std::FILE* stream, std::string_view text);

// Sounds the bell of the terminal on standard error: the bell character on
// POSIX, MessageBeep with 0 on Windows.
void Bell();

// Standard output and standard error in binary mode, so that bytes pass
// unchanged (no CR added before a line end on Windows); nothing to do on
// POSIX.
void UseBinaryStreams();

}  // namespace tarnix::cli
