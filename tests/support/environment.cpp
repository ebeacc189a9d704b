// SPDX-License-Identifier: MIT
#include "tests/support/environment.h"

#include <cstdlib>
#include <stdexcept>

namespace tarnix::testing {

// Throws on failure, so a test stops here instead of running on with the old environment.
void SetEnvironment(const std::string& name, const std::string& value) {
#ifdef _WIN32
  // An empty value would remove the variable instead.
  if (value.empty()) throw std::invalid_argument("Windows keeps no empty variables: " + name);
  const int rc = _putenv_s(name.c_str(), value.c_str());
#else
  // The final 1 makes setenv overwrite; with 0 an existing value would stay and the call would
  // still return 0.
  const int rc = ::setenv(name.c_str(), value.c_str(), 1);
#endif
  if (rc != 0) throw std::runtime_error("cannot set " + name);
}

void ClearEnvironment(const std::string& name) {
#ifdef _WIN32
  // _putenv_s removes a variable when given an empty value.
  const int rc = _putenv_s(name.c_str(), "");
#else
  const int rc = ::unsetenv(name.c_str());
#endif
  if (rc != 0) throw std::runtime_error("cannot clear " + name);
}

}  // namespace tarnix::testing
