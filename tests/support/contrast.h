// SPDX-License-Identifier: MIT
// WCAG's contrast ratio of two colours, from 1 (the same) to 21 (black on
// white): what the marks and the focus ring need against the lists, from
// the layout's colours and from the pixels a window painted.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarnix::testing {

// The relative luminance of a colour 0xRRGGBB in sRGB.
inline double Luminance(uint32_t colour) {
  const auto channel = [colour](int shift) {
    const double c = ((colour >> shift) & 0xFF) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
}

inline double Contrast(uint32_t a, uint32_t b) {
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

// What WCAG asks of a graphical object against what is next to it.
inline constexpr double kMarkContrast = 3.0;

}  // namespace tarnix::testing
