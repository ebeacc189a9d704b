// SPDX-License-Identifier: MIT
// Fakes of the services the core asks of its front ends, shared by the core,
// window, command-line and benchmark code.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/services.h"
#include "core/base/strings.h"

namespace tarnix::testing {

// The open dialog: answers from a queue (nullopt: cancelled; an empty queue
// cancels too) and records what it was asked with.
class FakeChooser final : public FileChooser {
 public:
  std::optional<std::string> ChooseFile(const OpenDialogSettings& settings) override {
    asked.push_back(settings);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::optional<std::string>> answers;
  std::vector<OpenDialogSettings> asked;
};

// Records messages, questions and beeps in the order they came, and the
// folders a command said it waits for; a question is answered from
// `answers` (Cancel when none is left), after `whileAsked` where set.
class FakeNotifier final : public Notifier {
 public:
  void ShowMessage(TextView text) override { events.emplace_back(text); }
  Answer Ask(TextView question, const AnswerCaptions&) override {
    events.emplace_back(question);
    ++questions;
    if (whileAsked) whileAsked();
    if (answers.empty()) return Answer::Cancel;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Beep() override { events.push_back(BeepEvent); }
  void TellWaiting(std::string_view folder) override { waits.emplace_back(folder); }
  static inline const Text BeepEvent = "<beep>";
  std::vector<Text> events;
  std::vector<std::string> waits;
  std::deque<Answer> answers;
  size_t questions = 0;
  std::function<void()> whileAsked;
};

// Counts the times the window's messages were to be processed, and runs a
// hook each time (a click that comes in meanwhile).
class FakeEvents final : public EventPump {
 public:
  void ProcessMessages() override {
    ++calls;
    if (hook) hook();
  }
  int calls = 0;
  std::function<void()> hook;
};

class FakeClock final : public Clock {
 public:
  Text NowText() override { return now; }
  Text now = "06.09.2003 14:35:10";
};

// A fixed-seed generator; counts its seeding and its draws.
class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(uint32_t seed = 12345) : seed_(seed) {}
  void Seed() override {
    ++seeds;
    engine_.seed(seed_);
  }
  uint32_t Below(uint32_t n) override {
    ++draws;
    return std::uniform_int_distribution<uint32_t>(0, n - 1)(engine_);
  }
  int seeds = 0;
  long draws = 0;

 private:
  uint32_t seed_;
  std::mt19937 engine_{0};
};

// Gives the draws of a script, in order, then starts it again; records the
// bounds it was asked for.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<uint32_t> script) : script_(std::move(script)) {}
  void Seed() override {}
  uint32_t Below(uint32_t n) override {
    bounds.push_back(n);
    return script_[next_++ % script_.size()];
  }
  std::vector<uint32_t> bounds;

 private:
  std::vector<uint32_t> script_;
  size_t next_ = 0;
};

// Draws that make RandomTypeName give the name (each character's first place
// in "._-._-").
inline std::vector<uint32_t> DrawsFor(TextView name) {
  std::vector<uint32_t> draws;
  for (const char c : name) draws.push_back(c == '.' ? 0u : c == '_' ? 1u : 2u);
  return draws;
}

// Draws for `count` (at most 27) different names in turn: name k starts
// with k's three digits in base 3.
inline std::vector<uint32_t> DrawsForDifferentNames(uint32_t count) {
  std::vector<uint32_t> draws;
  for (uint32_t k = 0; k < count; ++k) {
    for (uint32_t j = 0; j < 16; ++j)
      draws.push_back(j < 3 ? k / (j == 0 ? 1 : j == 1 ? 3 : 9) % 3 : j % 3);
  }
  return draws;
}

}  // namespace tarnix::testing
