// SPDX-License-Identifier: MIT
// What the commands of a turn need from outside: the views implement these,
// tests fake them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/base/strings.h"

namespace tarnix {

struct OpenDialogSettings {
  Text filter;            // "Description|pattern|Description|pattern|..."
  Text defaultExtension;  // without the dot
  std::string initialFolder;
};

// The open-file dialog: the chosen file's full path, or nullopt when cancelled.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual std::optional<std::string> ChooseFile(const OpenDialogSettings& settings) = 0;
};

// The answers of a modal question.
enum class Answer { Yes, No, Cancel };

// The captions of a question's three buttons (code page 1251), for a window
// that names them itself.
struct AnswerCaptions {
  TextView yes;
  TextView no;
  TextView cancel;
};

// Modal message with one OK button, a modal question with Yes, No and
// Cancel, the default beep, and a word that a command waits.
class Notifier {
 public:
  virtual ~Notifier() = default;
  // The message is code page 1251 text.
  virtual void ShowMessage(TextView text) = 0;
  // The question (code page 1251) says what each answer does; a box closed
  // without an answer is Cancel.
  virtual Answer Ask(TextView question, const AnswerCaptions& captions) = 0;
  virtual void Beep() = 0;
  // A command has waited a second for `folder` (a path, UTF-8), which
  // another program works in, and goes on waiting: told once a wait, without
  // stopping it (the window in its status strip, the command line on
  // standard error). Where nobody is told, nothing.
  virtual void TellWaiting(std::string_view folder) { (void)folder; }
};

// Lets the window process its pending messages once.
class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void ProcessMessages() = 0;
};

// The current local date and time as the platform's standard text: the short
// date, then, unless the time is exactly midnight, one blank and the long time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual Text NowText() = 0;
};

// A uniform pseudo-random integer in 0 .. n-1 (n > 0), seeded once.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Seed() = 0;
  virtual uint32_t Below(uint32_t n) = 0;
  // `count` draws below n as the digits of one number, the first draw its
  // highest digit; n to the power count must fit in 64 bits. This form makes
  // `count` calls of Below(n); a source may draw the number at once, which
  // gives every digit the same chances, independent of the others.
  virtual uint64_t DrawDigits(uint32_t n, unsigned count) {
    uint64_t number = 0;
    for (unsigned i = 0; i < count; ++i) number = number * n + Below(n);
    return number;
  }
};

}  // namespace tarnix
