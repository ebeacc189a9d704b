// SPDX-License-Identifier: MIT
// The main window as its layout table lays it out, written out by hand for
// both windows' layout tests to check against: which control stands in
// which, and where the picture buttons stand in their panels, at 96 dots
// per inch.
#pragma once

namespace tarnix::testing {

struct Nesting {
  const char* child;
  const char* parent;
};

inline constexpr Nesting kFormNesting[] = {
    {"GroupBox3", "Form1"},    {"DirList", "GroupBox3"}, {"Splitter2", "GroupBox3"},
    {"Panel6", "GroupBox3"},   {"BitBtn5", "Panel6"},    {"BitBtn6", "Panel6"},
    {"LabelInfo", "Panel6"},   {"Splitter1", "Form1"},   {"Panel2", "Form1"},
    {"LabelStatus", "Panel2"}, {"Panel3", "Form1"},      {"GroupBox2", "Panel3"},
    {"Panel4", "GroupBox2"},   {"BitBtn1", "Panel4"},    {"Memo1", "GroupBox2"},
    {"Panel1", "Panel3"},      {"BitBtn3", "Panel1"},    {"BitBtn4", "Panel1"},
    {"GroupBox1", "Panel3"},   {"Panel5", "GroupBox1"},  {"BitBtn2", "Panel5"},
    {"Memo2", "GroupBox1"},
};

struct ButtonPlace {
  const char* name;
  int left;
  int top;
  int width;
  int height;
};

inline constexpr ButtonPlace kButtonPlaces[] = {
    {"BitBtn5", 8, 4, 97, 25},  {"BitBtn6", 120, 4, 89, 25}, {"BitBtn1", 8, 2, 25, 25},
    {"BitBtn3", 4, 72, 40, 25}, {"BitBtn4", 4, 128, 40, 25}, {"BitBtn2", 8, 1, 25, 25},
};

}  // namespace tarnix::testing
