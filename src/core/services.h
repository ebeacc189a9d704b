// What the commands of a turn need from outside: the views implement these,
// tests fake them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/text.h"

namespace tarnix {

struct OpenDialogSettings {
  Text filter;            // "Description|pattern|Description|pattern|..."
  Text defaultExtension;  // without the dot
  Text initialFolder;
};

// The open-file dialog: the chosen file's full path, or nullopt when cancelled.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  virtual std::optional<Text> ChooseFile(const OpenDialogSettings& settings) = 0;
};

// Modal message with one OK button, and the default beep.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void ShowMessage(std::string_view text) = 0;
  virtual void Beep() = 0;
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
  // Fills `out` with draws below n, in order, the same as calling Below(n)
  // once for each; a source may do it without a call per draw.
  virtual void FillBelow(uint32_t n, std::span<uint32_t> out) {
    for (uint32_t& draw : out) draw = Below(n);
  }
};

}  // namespace tarnix
