// SPDX-License-Identifier: MIT
// The window's fonts at a given number of dots per inch, all with the
// Russian character set, their faces chosen by the rules of
// core/window/font_choice.h as the font mapper answers them.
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
