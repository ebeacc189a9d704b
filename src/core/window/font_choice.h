// SPDX-License-Identifier: MIT
// The faces both windows give Form1's texts: the window's face, the info
// line's bold face and the lists' fixed-pitch face. Each is the first of its
// rule's candidates that passes every test of the rule, as the window's probe
// of its system's fonts answers them; where none passes, the window falls back
// on its own (the Windows window on what the font mapper gives for the last
// candidate, the info line on the window's face). Faces are UTF-8.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnix {

// What a face must show to be taken.
enum class FaceTest {
  OwnName,     // the system has it under its own name, not a stand-in
  Cyrillic,    // it has glyphs for every letter of CyrillicSample
  FixedPitch,  // the system calls it fixed pitch
  SameWidths,  // every character of SameWidthsSample is as wide as every other
  RealBold,    // drawn bold it darkens clearly more than drawn regular (DrawsBold)
};

struct FontRule {
  int height96;                             // the characters' height in pixels at 96 dots per inch
  bool bold;                                // asked at the bold weight
  bool fixedPitch;                          // asked of the fixed-pitch family
  std::span<const std::string_view> faces;  // the candidates, the first preferred
  std::span<const FaceTest> tests;          // in the order they are asked
};

inline constexpr std::string_view FormFaces[] = {"MS Sans Serif", "Microsoft Sans Serif", "Tahoma"};
inline constexpr FaceTest FormTests[] = {FaceTest::OwnName, FaceTest::Cyrillic};
// MS Sans Serif 8 pt, a character height of 11 pixels at 96 dots per inch.
inline constexpr FontRule FormFontRule{11, false, false, FormFaces, FormTests};

// After the window's own face (ChooseFace's `first`), the first with a real
// bold and Cyrillic letters: some systems map a bold request to a face that
// draws Latin or Cyrillic letters at their regular weight.
inline constexpr std::string_view InfoFaces[] = {"Microsoft Sans Serif", "Tahoma", "Arial",
                                                 "Liberation Sans", "DejaVu Sans"};
inline constexpr FaceTest InfoTests[] = {FaceTest::OwnName, FaceTest::Cyrillic, FaceTest::RealBold};
inline constexpr FontRule InfoFontRule{13, true, false, InfoFaces, InfoTests};

// Any name the system gives: the test is whether the names line up in columns.
inline constexpr std::string_view ListsFaces[] = {"Courier New Cyr", "Courier New",
                                                  "Lucida Console",  "Consolas",
                                                  "Liberation Mono", "DejaVu Sans Mono"};
inline constexpr FaceTest ListsTests[] = {FaceTest::FixedPitch, FaceTest::Cyrillic,
                                          FaceTest::SameWidths};
inline constexpr FontRule ListsFontRule{11, false, true, ListsFaces, ListsTests};

// The samples of the tests (UTF-8).
inline constexpr std::string_view CyrillicSample = "АБЖЯабжяЁё";
inline constexpr std::string_view SameWidthsSample = "Wi.Жы_-";
// RealBold draws both, each bold against regular.
inline constexpr std::string_view BoldSamples[] = {"Game: Orion7  Turn=012", CyrillicSample};

// Whether a sample drawn bold darkens `boldInk` pixels clearly more than the
// `regularInk` of its regular weight: more than a fifth more.
constexpr bool DrawsBold(int boldInk, int regularInk) { return boldInk * 5 > regularInk * 6; }

// A window's answer about its system's fonts: whether `face`, asked at the
// rule's height, weight and family, passes the test.
using FaceProbe = std::function<bool(std::string_view face, const FontRule& rule, FaceTest test)>;

// The first face, `first` (when not empty) before the rule's candidates,
// that passes every test of the rule, asked in the rule's order and no
// further than the first that fails; nullopt when none passes.
std::optional<std::string> ChooseFace(const FontRule& rule, const FaceProbe& probe,
                                      std::string_view first = {});

}  // namespace tarnix
