#include "win32/fonts.h"

#include <vector>

namespace tarnix::win32 {
namespace {

constexpr int kFormHeight96 = 11;
constexpr int kInfoHeight96 = 13;
constexpr int kListHeight96 = 11;
constexpr const wchar_t* kCyrillicSample = L"АБЖЯабжяЁё";

HFONT Make(const wchar_t* face, int height, int weight, DWORD pitchAndFamily) {
  return CreateFontW(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily,
                     face);
}

// Runs `look` with the font selected into a screen context.
template <typename Look>
auto WithFont(HFONT font, Look look) {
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

// The first face of `faces` that the mapper gives under its own name (or
// under any name, when `anyName`) and that passes `fits`; else the font
// the mapper gives for the last face.
template <typename Fits>
HFONT FirstFitting(std::initializer_list<const wchar_t*> faces, bool anyName, int height,
                   int weight, DWORD pitchAndFamily, Fits fits) {
  HFONT font = nullptr;
  for (const wchar_t* face : faces) {
    if (font != nullptr) DeleteObject(font);
    font = Make(face, height, weight, pitchAndFamily);
    if ((anyName || _wcsicmp(FaceOf(font).c_str(), face) == 0) && fits(font)) return font;
  }
  return font;
}

}  // namespace

std::wstring FaceOf(HFONT font) {
  return WithFont(font, [](HDC dc) {
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    return std::wstring(face);
  });
}

bool ShowsCyrillic(HFONT font) {
  return WithFont(font, [](HDC dc) {
    const std::wstring sample = kCyrillicSample;
    std::vector<WORD> glyphs(sample.size());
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
  const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  // The faces are looked for once per process: the answer does not change
  // with the size.
  static std::wstring sansFace;
  static std::wstring listFace;
  if (sansFace.empty()) {
    HFONT found =
        FirstFitting({L"MS Sans Serif", L"Microsoft Sans Serif", L"Tahoma"}, false,
                     scaled(kFormHeight96), FW_NORMAL, DEFAULT_PITCH | FF_SWISS, ShowsCyrillic);
    sansFace = FaceOf(found);
    DeleteObject(found);
  }
  if (listFace.empty()) {
    HFONT found = FirstFitting(
        {L"Courier New Cyr", L"Courier New", L"Lucida Console", L"Consolas", L"Liberation Mono",
         L"DejaVu Sans Mono"},
        true, scaled(kListHeight96), FW_NORMAL, FIXED_PITCH | FF_MODERN, [](HFONT font) {
          return FixedPitch(font) && ShowsCyrillic(font) && SameWidths(font, L"Wi.Жы_-");
        });
    listFace = FaceOf(found);
    DeleteObject(found);
  }
  form = Make(sansFace.c_str(), scaled(kFormHeight96), FW_NORMAL, DEFAULT_PITCH | FF_SWISS);
  info = Make(sansFace.c_str(), scaled(kInfoHeight96), FW_BOLD, DEFAULT_PITCH | FF_SWISS);
  lists = Make(listFace.c_str(), scaled(kListHeight96), FW_NORMAL, FIXED_PITCH | FF_MODERN);
}

FormFonts::~FormFonts() {
  for (HFONT font : {form, info, lists}) {
    if (font != nullptr) DeleteObject(font);
  }
}

}  // namespace tarnix::win32
