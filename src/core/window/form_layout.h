// SPDX-License-Identifier: MIT
// The window Form1 as both windows lay it out: every control with its name,
// its kind, its container, how it is docked in it and its extent or place at
// 96 dots per inch, and its caption, hint and picture. Texts are UTF-8.
//
// Docking, inside a container's area: first every control docked to the
// top, in the order of the table, then the bottom ones, the left ones, the
// right ones, and last the one that takes the rest. A docked control keeps
// its height (top, bottom) or width (left, right) as far as the area left
// has room for it; the other extent follows the container. A control that
// is not docked stands at its own place.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/game/carry_over.h"
#include "core/texts/catalogue.h"

namespace tarnix {

enum class Dock { None, Top, Bottom, Left, Right, Rest };

enum class ControlKind {
  GroupBox,      // an etched frame through the middle of its caption
  LoweredPanel,  // a lowered inner and outer bevel
  RaisedPanel,   // a raised outer bevel
  Splitter,      // a bar whose drag changes the extent of `resizes`
  FolderList,    // the folder list, DirList
  Button,        // a push button with a picture, a caption and a hint
  Lines,         // a read-only list of lines, Memo1 and Memo2
  InfoLabel,     // the info line
  StatusLine,    // the status strip's line: what the last command did
};

// What a button does when it is pressed.
enum class FormCommand { None, Import, Copy, Generate, Restore, OpenFolder, Home };

struct Place96 {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct FormControl {
  std::string_view name;
  std::string_view parent;  // "Form1" for the window itself
  ControlKind kind;
  Dock dock = Dock::None;
  int extent96 = 0;   // a docked control's height (top, bottom) or width (left, right)
  Place96 place96{};  // a control that is not docked
  TextId caption = TextId::None;
  TextId hint = TextId::None;
  std::string_view picture{};  // the name of its drawing, as "book" for icons/book.svg
  FormCommand command = FormCommand::None;
  std::string_view resizes{};  // a splitter's neighbour; the rest of its container gives way
};

// The window's outer size.
inline constexpr int Form1Width96 = 650;
inline constexpr int Form1Height96 = 397;

// The smallest outer size at which every control stays usable: the left
// list's box, the arrows and a list of orders beside them; the folder area,
// the arrows' buttons and the status strip above each other.
inline constexpr int Form1MinWidth96 = 500;
inline constexpr int Form1MinHeight96 = 340;

// Containers come before what they hold.
inline constexpr std::array<FormControl, 22> Form1Controls{{
    {"GroupBox3", "Form1", ControlKind::GroupBox, Dock::Top, 113, {}, TextId::GroupBox3Caption},
    {"DirList", "GroupBox3", ControlKind::FolderList, Dock::Left, 223},
    {"Splitter2",
     "GroupBox3",
     ControlKind::Splitter,
     Dock::Left,
     3,
     {},
     {},
     {},
     {},
     FormCommand::None,
     "DirList"},
    {"Panel6", "GroupBox3", ControlKind::LoweredPanel, Dock::Rest},
    {"BitBtn5",
     "Panel6",
     ControlKind::Button,
     Dock::None,
     0,
     {8, 4, 97, 25},
     TextId::BitBtn5Caption,
     TextId::BitBtn5Hint,
     "book",
     FormCommand::OpenFolder},
    {"BitBtn6",
     "Panel6",
     ControlKind::Button,
     Dock::None,
     0,
     {120, 4, 89, 25},
     TextId::BitBtn6Caption,
     TextId::BitBtn6Hint,
     "disc",
     FormCommand::Home},
    {"LabelInfo", "Panel6", ControlKind::InfoLabel, Dock::Bottom, 16},
    {"Splitter1",
     "Form1",
     ControlKind::Splitter,
     Dock::Top,
     3,
     {},
     {},
     {},
     {},
     FormCommand::None,
     "GroupBox3"},
    {"Panel2", "Form1", ControlKind::RaisedPanel, Dock::Bottom, 20},
    {"LabelStatus", "Panel2", ControlKind::StatusLine, Dock::Rest},
    {"Panel3", "Form1", ControlKind::RaisedPanel, Dock::Rest},
    {"GroupBox2", "Panel3", ControlKind::GroupBox, Dock::Left, 296, {}, TextId::GroupBox2Caption},
    {"Panel4", "GroupBox2", ControlKind::LoweredPanel, Dock::Top, 29},
    {"BitBtn1",
     "Panel4",
     ControlKind::Button,
     Dock::None,
     0,
     {8, 2, 25, 25},
     TextId::None,
     TextId::BitBtn1Hint,
     "document-rays",
     FormCommand::Import},
    {"Memo1", "GroupBox2", ControlKind::Lines, Dock::Rest},
    {"Panel1", "Panel3", ControlKind::LoweredPanel, Dock::Left, 48},
    {"BitBtn3",
     "Panel1",
     ControlKind::Button,
     Dock::None,
     0,
     {4, 72, 40, 25},
     TextId::BitBtn3Caption,
     TextId::BitBtn3Hint,
     "document-arrow-right",
     FormCommand::Generate},
    {"BitBtn4",
     "Panel1",
     ControlKind::Button,
     Dock::None,
     0,
     {4, 128, 40, 25},
     TextId::BitBtn4Caption,
     TextId::BitBtn4Hint,
     "arrow-document",
     FormCommand::Restore},
    {"GroupBox1", "Panel3", ControlKind::GroupBox, Dock::Rest, 0, {}, TextId::GroupBox1Caption},
    {"Panel5", "GroupBox1", ControlKind::LoweredPanel, Dock::Top, 26},
    {"BitBtn2",
     "Panel5",
     ControlKind::Button,
     Dock::None,
     0,
     {8, 1, 25, 25},
     TextId::None,
     TextId::BitBtn2Hint,
     "document-to-clipboard",
     FormCommand::Copy},
    {"Memo2", "GroupBox1", ControlKind::Lines, Dock::Rest},
}};

// The control of that name; nullptr for a name Form1 has not.
constexpr const FormControl* FindControl(std::string_view name) {
  for (const FormControl& control : Form1Controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

// The control that takes the rest of a container's area, the one a
// splitter of that container takes its room from; nullptr when it has none.
constexpr const FormControl* RestOf(std::string_view container) {
  for (const FormControl& control : Form1Controls) {
    if (control.parent == container && control.dock == Dock::Rest) return &control;
  }
  return nullptr;
}

// A rectangle in pixels: left and top inside, right and bottom just outside.
struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const Box&, const Box&) = default;
};

struct DockItem {
  Dock dock = Dock::None;
  int extent = 0;  // height of a top or bottom item, width of a left or right one
  Box place{};     // the place of an item that is not docked
};

// The places of the items inside `area`, docked as above, in the order of
// `items`.
std::vector<Box> DockBoxes(const Box& area, std::span<const DockItem> items);

// The pixels of `value` given in units of which `from` make `to` pixels,
// rounded to the nearest, halves away from zero (as Windows's MulDiv).
int ScaledBy(int value, int to, int from);

// Form1's controls placed as both windows place them, at a number of dots
// per inch: docked in their containers as above, the docked extents and
// the places of the table scaled from 96 dots per inch, as a splitter's
// drag left them. A container keeps its frame free: a group box its
// caption and two lines of etched frame on the other sides, a lowered
// panel its two bevels of a line each, a raised panel its one (a line being
// a pixel at 96 dots per inch, scaled, at least one). A window arranges its client area after every
// change of its size, its dots per inch or an extent, and moves each control to its box.
class FormArrangement {
 public:
  // `captionHeight`: the height of a group box's caption in pixels.
  FormArrangement(int dpi, int captionHeight);
  // The docked extents as they stand, scaled to the new dots per inch.
  void SetDpi(int dpi, int captionHeight);

  // The box of every control of Form1Controls, in the table's order, inside
  // its container (the container's top left at 0, 0), for a client area of
  // `width` x `height`.
  const std::vector<Box>& Arrange(int width, int height);

  // The drag of a splitter (its name in the table), pressed with the boxes
  // of the last Arrange: the control it resizes keeps at least
  // SplitterMinimum96 and leaves as much to the rest of its container.
  void Press(std::string_view splitter);
  // The pointer moved `moved` pixels along the splitter's axis since the
  // press (sideways for one docked left or right): whether the extent
  // changed, so that the window arranges itself again.
  bool Drag(int moved);

 private:
  void ArrangeIn(std::string_view container, const Box& area);
  int Least() const;

  int dpi_;
  int captionHeight_;
  std::vector<int> extents_;  // in pixels, for each control of the table
  std::vector<Box> boxes_;
  std::optional<size_t> dragged_;  // the control a splitter resizes
  int dragStart_ = 0;
  int dragLargest_ = 0;
};

// The look both windows give Form1, as 0xRRGGBB: the lists and the folder
// list silver with black text, the splitters navy, the info line aqua on
// blue.
inline constexpr uint32_t ListsColour = 0xC0C0C0;
inline constexpr uint32_t ListsTextColour = 0x000000;
inline constexpr uint32_t SplitterColour = 0x000080;
inline constexpr uint32_t InfoColour = 0x0000FF;
inline constexpr uint32_t InfoTextColour = 0x00FFFF;
// Neither side of a splitter gets smaller than this, at 96 dots per inch.
inline constexpr int SplitterMinimum96 = 30;

// The marks in the left list's margin before the lines that a carry-over
// marked, told apart by their shape as well as their colour, each at least
// 3:1 against the lists' silver: a triangle in dark orange for a type whose
// last orders the game did not apply, a plus in dark green for a new type.
// An outline runs in the mark's square from (0, 0), its top left, to (1, 1);
// the square is MarkSize96 wide at 96 dots per inch, MarkLeft96 from the
// list's left edge and centred on its line's row. A list that shows marks
// keeps MarkGutter96 between its margin and its text for them.
struct MarkPoint {
  double x = 0;
  double y = 0;
};
struct MarkLook {
  uint32_t colour;  // 0xRRGGBB
  std::span<const MarkPoint> outline;
};
inline constexpr int MarkSize96 = 9;
inline constexpr int MarkLeft96 = 2;
inline constexpr int MarkGutter96 = 10;
inline constexpr std::array<MarkPoint, 3> NotAppliedOutline{{{0.5, 0}, {1, 1}, {0, 1}}};
// A plus whose arms are a third of the square wide.
inline constexpr double MarkThird = 1.0 / 3;
inline constexpr double MarkTwoThirds = 2.0 / 3;
inline constexpr std::array<MarkPoint, 12> NewTypeOutline{{{MarkThird, 0},
                                                           {MarkTwoThirds, 0},
                                                           {MarkTwoThirds, MarkThird},
                                                           {1, MarkThird},
                                                           {1, MarkTwoThirds},
                                                           {MarkTwoThirds, MarkTwoThirds},
                                                           {MarkTwoThirds, 1},
                                                           {MarkThird, 1},
                                                           {MarkThird, MarkTwoThirds},
                                                           {0, MarkTwoThirds},
                                                           {0, MarkThird},
                                                           {MarkThird, MarkThird}}};

// The mark before a line of this kind after a carry-over; none for a kind
// without a mark.
constexpr std::optional<MarkLook> MarkLookOf(CarriedKind kind) {
  switch (kind) {
    case CarriedKind::NotApplied:
      return MarkLook{0xA04000, NotAppliedOutline};  // the game did not apply the rename
    case CarriedKind::New:
      return MarkLook{0x006400, NewTypeOutline};  // a new type
    case CarriedKind::Carried:
    case CarriedKind::Empty:
      break;
  }
  return std::nullopt;
}

// The control with the focus shows it by a solid ring of this colour and
// width (at 96 dots per inch) along its inside: the lists and the folder
// list around their area, the buttons inside their bevel.
inline constexpr uint32_t FocusRingColour = 0x000080;
inline constexpr int FocusRing96 = 2;

// The keys that press a button wherever the focus is in the window, the
// same in both windows and both languages: `keys` as the window names them,
// made of a letter with control (and shift) or of a function key alone.
struct FormShortcut {
  FormCommand command;
  std::string_view keys;
  char letter = 0;  // 'A' to 'Z', with control
  bool shift = false;
  int function = 0;  // 1 to 12 for F1 to F12, without control
};
inline constexpr std::array<FormShortcut, 6> Form1Shortcuts{{
    {FormCommand::Import, "Ctrl+O", 'O'},
    {FormCommand::Copy, "Ctrl+Shift+C", 'C', true},
    {FormCommand::Generate, "Ctrl+G", 'G'},
    {FormCommand::Restore, "Ctrl+R", 'R'},
    {FormCommand::OpenFolder, "F5", 0, false, 5},
    {FormCommand::Home, "Ctrl+H", 'H'},
}};

// The shortcut of a command; nullptr for none.
constexpr const FormShortcut* ShortcutOf(FormCommand command) {
  for (const FormShortcut& shortcut : Form1Shortcuts) {
    if (shortcut.command == command) return &shortcut;
  }
  return nullptr;
}

}  // namespace tarnix
