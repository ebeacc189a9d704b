// SPDX-License-Identifier: MIT
// Calendar date check and the dd.mm.yyyy form.
#pragma once

#include <cstdint>

#include "core/base/strings.h"

namespace tarnix {

inline constexpr uint16_t DateOk = 0;
inline constexpr uint16_t DateBadDay = 101;
inline constexpr uint16_t DateBadMonth = 102;

uint16_t CheckDate(uint16_t year, uint16_t month, uint16_t day);
// out := "00.00.0000" first; a valid date is then written as dd.mm.yyyy.
bool FormatDate(Text& out, uint16_t year, uint16_t month, uint16_t day);

}  // namespace tarnix
