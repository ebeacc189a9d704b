// SPDX-License-Identifier: MIT
#include "win32/fonts.h"

#include <cstdint>
#include <string_view>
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

// Whether `face` drawn bold puts clearly more ink on the page than drawn
// regular, for Latin and Cyrillic letters alike: some systems map a bold
// request to a face that draws one of them at its regular weight.
bool DrawsBold(const wchar_t* face, int height, DWORD pitchAndFamily) {
  HFONT bold = Make(face, height, FW_BOLD, pitchAndFamily);
  HFONT regular = Make(face, height, FW_NORMAL, pitchAndFamily);
  bool real = true;
  for (const wchar_t* sample : {L"Game: Orion7  Turn=012", kCyrillicSample}) {
    real = real && InkOf(bold, sample) * 5 > InkOf(regular, sample) * 6;
  }
  DeleteObject(bold);
  DeleteObject(regular);
  return real;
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
    GdiFlush();
    int ink = 0;
    const auto* pixels = static_cast<const uint32_t*>(bits);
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
  static std::wstring boldFace;
  static std::wstring listFace;
  if (sansFace.empty()) {
    HFONT found =
        FirstFitting({L"MS Sans Serif", L"Microsoft Sans Serif", L"Tahoma"}, false,
                     scaled(kFormHeight96), FW_NORMAL, DEFAULT_PITCH | FF_SWISS, ShowsCyrillic);
    sansFace = FaceOf(found);
    DeleteObject(found);
  }
  if (boldFace.empty()) {
    // The window's face where its bold is real, else the first face that
    // has a real bold with Cyrillic letters.
    boldFace = sansFace;
    for (const wchar_t* face : {sansFace.c_str(), L"Microsoft Sans Serif", L"Tahoma", L"Arial",
                                L"Liberation Sans", L"DejaVu Sans"}) {
      HFONT font = Make(face, scaled(kInfoHeight96), FW_BOLD, DEFAULT_PITCH | FF_SWISS);
      const bool fits = _wcsicmp(FaceOf(font).c_str(), face) == 0 && ShowsCyrillic(font) &&
                        DrawsBold(face, scaled(kInfoHeight96), DEFAULT_PITCH | FF_SWISS);
      DeleteObject(font);
      if (fits) {
        boldFace = face;
        break;
      }
    }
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
  info = Make(boldFace.c_str(), scaled(kInfoHeight96), FW_BOLD, DEFAULT_PITCH | FF_SWISS);
  lists = Make(listFace.c_str(), scaled(kListHeight96), FW_NORMAL, FIXED_PITCH | FF_MODERN);
}

FormFonts::~FormFonts() {
  for (HFONT font : {form, info, lists}) {
    if (font != nullptr) DeleteObject(font);
  }
}

}  // namespace tarnix::win32
