// SPDX-License-Identifier: MIT
#include "core/window/font_choice.h"

namespace tarnix {
namespace {

bool PassesAll(std::string_view face, const FontRule& rule, const FaceProbe& probe) {
  for (const FaceTest test : rule.tests) {
    // The first failing test ends the probing for this face; a rule without tests accepts it
    // unprobed.
    if (!probe(face, rule, test)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> ChooseFace(const FontRule& rule, const FaceProbe& probe,
                                      std::string_view first) {
  // `first` need not be among the rule's candidates, but it has to pass the same tests as they do.
  if (!first.empty() && PassesAll(first, rule, probe)) return std::string(first);
  for (const std::string_view face : rule.faces) {
    if (PassesAll(face, rule, probe)) return std::string(face);
  }
  return std::nullopt;
}

}  // namespace tarnix
