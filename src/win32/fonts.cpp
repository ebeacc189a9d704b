// SPDX-License-Identifier: MIT
#include "win32/fonts.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/window/font_choice.h"
#include "win32/wide.h"

namespace tarnix::win32 {
namespace {

// Makes the window's fonts and measures what Windows really delivers for a face name, since
// CreateFontW quietly substitutes another font when a face is absent. FormFonts hands ChooseFace a
// probe; the probe runs Passes, which makes trial fonts, draws or measures with them and deletes
// them again. WithMade and WithFont bracket such work so that fonts and screen contexts are given
// back. The chosen faces live in statics shared by all FormFonts objects, while the font handles
// belong to each object.
HFONT Make(const std::wstring& face, const FontRule& rule, int dpi) {
  // A negative height asks for the height of the characters rather than of the whole cell: a
  // `height96` of 12 at 144 dots per inch gives -18.
  return CreateFontW(
      -MulDiv(rule.height96, dpi, 96), 0, 0, 0, rule.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
      FALSE, RUSSIAN_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
      rule.fixedPitch ? FIXED_PITCH | FF_MODERN : DEFAULT_PITCH | FF_SWISS, face.c_str());
}

// Runs `look` with the font made for `face` by the rule, then deletes it.
template <typename Look>
auto WithMade(const std::wstring& face, const FontRule& rule, int dpi, Look look) {
  const HFONT font = Make(face, rule, dpi);
  auto result = look(font);
  DeleteObject(font);
  return result;
}

// Runs `look` with the font selected into a screen context.
template <typename Look>
auto WithFont(HGDIOBJ font, Look look) {
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(dc, font);
  auto result = look(dc);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return result;
}

bool FixedPitch(HFONT font) {
  return WithFont(font, [](HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // The flag's name says the opposite of what it means: set for variable pitch.
    return (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0;
  });
}

// Whether the face drawn bold puts clearly more ink on the page than drawn
// regular, for every sample.
bool DrawsBoldFace(const std::wstring& face, const FontRule& rule, int dpi) {
  FontRule regularRule = rule;
  regularRule.bold = false;
  HFONT bold = Make(face, rule, dpi);
  HFONT regular = Make(face, regularRule, dpi);
  bool real = true;
  for (const std::string_view sample : BoldSamples) {
    const std::wstring text = FromUtf8(sample);
    // Once a sample has failed, `&&` skips the drawing for the rest, but the loop runs on to the
    // deletions below instead of returning early.
    real = real && DrawsBold(InkOf(bold, text), InkOf(regular, text));
  }
  DeleteObject(bold);
  DeleteObject(regular);
  return real;
}

// Whether the font the mapper gives for `face` passes `test`.
bool Passes(std::string_view face, const FontRule& rule, FaceTest test, int dpi) {
  const std::wstring name = FromUtf8(face);
  if (test == FaceTest::RealBold) return DrawsBoldFace(name, rule, dpi);
  return WithMade(name, rule, dpi, [&](HFONT font) {
    switch (test) {
      case FaceTest::OwnName:
        return _wcsicmp(FaceOf(font).c_str(), name.c_str()) == 0;
      case FaceTest::Cyrillic:
        return ShowsCyrillic(font);
      case FaceTest::FixedPitch:
        return FixedPitch(font);
      default:
        return SameWidths(font, FromUtf8(SameWidthsSample));
    }
  });
}

// The face the mapper gives for the rule's choice, else for its last candidate.
std::wstring FaceFor(const FontRule& rule, const FaceProbe& probe, int dpi) {
  // `rule.faces` must not be empty, as its last entry is the fallback. Making a font from the
  // answer and asking its name turns the face wished for into the one in use.
  const std::string face = ChooseFace(rule, probe).value_or(std::string(rule.faces.back()));
  return WithMade(FromUtf8(face), rule, dpi, FaceOf);
}

}  // namespace

int HeightOf(HGDIOBJ font) {
  return WithFont(font, [](HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return static_cast<int>(metrics.tmHeight);
  });
}

int InkOf(HFONT font, std::wstring_view text) {
  return WithFont(font, [text](HDC screen) {
    SIZE size{};
    GetTextExtentPoint32W(screen, text.data(), static_cast<int>(text.size()), &size);
    if (size.cx <= 0 || size.cy <= 0) return 0;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    // A negative height puts the top row first. At 32 bits a row has no padding, so a text of 20
    // by 10 is 200 pixels in sequence for the loop below.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return 0;
    HDC dc = CreateCompatibleDC(screen);
    const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ oldFont = SelectObject(dc, GetCurrentObject(screen, OBJ_FONT));
    const RECT all{0, 0, size.cx, size.cy};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 0, 0, text.data(), static_cast<int>(text.size()));
    // GDI may hold drawing back in a batch, so it is flushed before the bits are read directly.
    GdiFlush();
    int ink = 0;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    // Only the lowest byte, blue, is tested: below 128 counts as dark, so the pale edges of
    // smoothed letters do not.
    for (long i = 0; i < static_cast<long>(size.cx) * size.cy; ++i)
      ink += (pixels[i] & 0xFF) < 128 ? 1 : 0;
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return ink;
  });
}

std::wstring FaceOf(HFONT font) {
  return WithFont(font, [](HDC dc) {
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    return std::wstring(face);
  });
}

bool ShowsCyrillic(HFONT font) {
  return WithFont(font, [](HDC dc) {
    const std::wstring sample = FromUtf8(CyrillicSample);
    std::vector<WORD> glyphs(sample.size());
    // With this flag a missing letter comes back as 0xFFFF; without it, the font's default glyph
    // would come back and could not be told from a real one.
    if (GetGlyphIndicesW(dc, sample.c_str(), static_cast<int>(sample.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR) {
      return false;
    }
    for (const WORD glyph : glyphs) {
      if (glyph == 0xFFFF) return false;
    }
    return true;
  });
}

bool SameWidths(HFONT font, const std::wstring& sample) {
  return WithFont(font, [&sample](HDC dc) {
    // -1 marks that nothing has been measured yet; the first width then becomes the measure for
    // the rest. An empty sample passes.
    int first = -1;
    for (const wchar_t c : sample) {
      SIZE size{};
      GetTextExtentPoint32W(dc, &c, 1, &size);
      if (first < 0) first = size.cx;
      if (size.cx != first) return false;
    }
    return true;
  });
}

FormFonts::FormFonts(int dpi) {
  // The faces are looked for once per process: the answer does not change
  // with the size.
  static std::wstring sansFace;
  static std::wstring boldFace;
  static std::wstring listFace;
  // `sansFace` doubles as the mark that the search is done. It is found first because the choice
  // of the bold face takes it as input and falls back to it.
  if (sansFace.empty()) {
    const FaceProbe probe = [dpi](std::string_view face, const FontRule& rule, FaceTest test) {
      return Passes(face, rule, test, dpi);
    };
    sansFace = FaceFor(FormFontRule, probe, dpi);
    boldFace =
        FromUtf8(ChooseFace(InfoFontRule, probe, ToUtf8(sansFace)).value_or(ToUtf8(sansFace)));
    listFace = FaceFor(ListsFontRule, probe, dpi);
  }
  form = Make(sansFace, FormFontRule, dpi);
  info = Make(boldFace, InfoFontRule, dpi);
  lists = Make(listFace, ListsFontRule, dpi);
}

FormFonts::~FormFonts() {
  for (HFONT font : {form, info, lists}) {
    if (font != nullptr) DeleteObject(font);
  }
}

}  // namespace tarnix::win32
