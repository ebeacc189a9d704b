// SPDX-License-Identifier: MIT
// Setting and clearing environment variables in tests, on POSIX and Windows.
#pragma once

#include <string>

namespace tarnix::testing {

// Sets the variable for this process, replacing any value it had.
void SetEnvironment(const std::string& name, const std::string& value);
// Removes the variable from this process's environment.
void ClearEnvironment(const std::string& name);

}  // namespace tarnix::testing
