// SPDX-License-Identifier: MIT
// The window's fonts at a given number of dots per inch: MS Sans Serif 8 pt
// (a character height of 11 pixels at 96 dots per inch) for the window, the
// same face bold at 13 pixels for the info line, and Courier New Cyr at 11
// pixels for the lists, all with the Russian character set. Where a face is
// missing or shows no Cyrillic letters, the next of its fallbacks is taken:
// Microsoft Sans Serif or Tahoma for the window, any fixed-pitch face with
// Cyrillic letters for the lists. The info line takes the first of the
// window's face and its fallbacks (then Arial) whose bold draws bold.
#pragma once

#include <string>
#include <string_view>

#include "core/base/windows_lean.h"

namespace tarnix::win32 {

struct FormFonts {
  explicit FormFonts(int dpi);
  ~FormFonts();
  FormFonts(const FormFonts&) = delete;
  FormFonts& operator=(const FormFonts&) = delete;

  HFONT form = nullptr;
  HFONT info = nullptr;
  HFONT lists = nullptr;
};

// The height of the font's characters (a text's line), in pixels.
int HeightOf(HGDIOBJ font);
// How many pixels a text in the font darkens, drawn black on white.
int InkOf(HFONT font, std::wstring_view text);
// The face the font mapper gave a font.
std::wstring FaceOf(HFONT font);
// Whether the font has glyphs for the Russian letters.
bool ShowsCyrillic(HFONT font);
// Whether every character of `sample` is as wide as every other.
bool SameWidths(HFONT font, const std::wstring& sample);

}  // namespace tarnix::win32
