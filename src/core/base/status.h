// SPDX-License-Identifier: MIT
// The outcome of a step on the disk, as a value: ok, or a failure that
// tells which step failed, on which path, and the system's reason in its
// own words (UTF-8). Result<T> is a value or such a failure.
#pragma once

#include <cassert>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace tarnix {

// The steps a failure can be of.
enum class Step { Create, Write, Rename, KeepAside, Remove, Sync, Read, Lock, List };

// "create", "write", "rename", "keep aside", "remove", "sync", "read",
// "lock", "list".
std::string_view StepName(Step step);

class [[nodiscard]] Status {
 public:
  // Ok.
  Status() = default;
  // The step on `path` failed for `reason` (empty where the system gave
  // none).
  static Status Failed(Step step, std::string path, std::string reason = {}) {
    Status failed;
    failed.ok_ = false;
    failed.step_ = step;
    failed.path_ = std::move(path);
    failed.reason_ = std::move(reason);
    return failed;
  }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Of a failure only.
  Step step() const { return step_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

  // The same failure told of another path (the one the player knows of two
  // a step moved between) or for another reason.
  Status WithPath(std::string path) const& {
    Status told = *this;
    told.path_ = std::move(path);
    return told;
  }
  Status WithReason(std::string reason) const& {
    Status told = *this;
    told.reason_ = std::move(reason);
    return told;
  }

  friend bool operator==(const Status&, const Status&) = default;

 private:
  bool ok_ = true;
  Step step_ = Step::Read;
  std::string path_;
  std::string reason_;
};

// "write ts0.dat: Permission denied", "ok": for logs and test output, never
// for the user (PlatformError makes the user's message).
std::string Describe(const Status& status);

// A value, or the failure of the step that was to give it.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : held_(std::move(value)) {}          // NOLINT: a value converts
  Result(Status failure) : held_(std::move(failure)) {  // NOLINT: so does a failure
    assert(!std::get<Status>(held_).ok());
  }

  bool ok() const { return held_.index() == 0; }
  explicit operator bool() const { return ok(); }
  // Ok for a value.
  Status status() const { return ok() ? Status() : std::get<Status>(held_); }

  T& value() & { return std::get<T>(held_); }
  const T& value() const& { return std::get<T>(held_); }
  T&& value() && { return std::get<T>(std::move(held_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  // The value, or `otherwise` for a failure.
  T value_or(T otherwise) && { return ok() ? std::move(value()) : std::move(otherwise); }
  T value_or(T otherwise) const& { return ok() ? value() : std::move(otherwise); }

 private:
  std::variant<T, Status> held_;
};

inline std::string_view StepName(Step step) {
  switch (step) {
    case Step::Create:
      return "create";
    case Step::Write:
      return "write";
    case Step::Rename:
      return "rename";
    case Step::KeepAside:
      return "keep aside";
    case Step::Remove:
      return "remove";
    case Step::Sync:
      return "sync";
    case Step::Read:
      return "read";
    case Step::Lock:
      return "lock";
    case Step::List:
      return "list";
  }
  return "step";
}

inline std::string Describe(const Status& status) {
  if (status.ok()) return "ok";
  std::string out(StepName(status.step()));
  (out += ' ') += status.path();
  if (!status.reason().empty()) (out += ": ") += status.reason();
  return out;
}

}  // namespace tarnix
