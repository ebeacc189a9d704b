// SPDX-License-Identifier: MIT
// What the list boxes of lines do, as one table of scenarios that a small
// driver per front end replays: the core's ListViewModel alone, the Qt
// widget and the Win32 window. A driver shows its view at 300 x 200 pixels
// with the focus, turns each step into its platform's own events, and reads
// back what its platform shows: the scroll bars, the clipboard, the menu.
// Texts are UTF-8; points are pixels of the view's client area.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/formats/line_list.h"
#include "core/texts/catalogue.h"
#include "core/window/list_view_model.h"

namespace tarnix::testing {

// The view's scroll ranges and cells as its scroll bars and font give them.
struct ListGeometry {
  int rows = 0;                // lines fully in sight: the vertical page
  int cellStep = 0;            // one step sideways
  size_t largestTop = 0;       // the vertical bar's end
  int largestOffset = 0;       // the horizontal bar's end
  long long contentWidth = 0;  // the horizontal range: the widest line and the margins
  int margin = 0;
  double charWidth = 0;
  int width = 0;  // the client area
  int height = 0;
};

class ListViewDriver {
 public:
  virtual ~ListViewDriver() = default;

  // Shows `lines`, which the scenario keeps alive and may change before a
  // Refresh; the menu's texts are in `language`.
  virtual void Show(const LineList& lines, Language language = Language::Russian) = 0;
  virtual void Refresh() = 0;

  // The left button pressed (with shift held or not), the pointer moved with
  // it held, the button let go; a whole double-click.
  virtual void Press(ListPoint at, bool shift = false) = 0;
  virtual void Move(ListPoint at) = 0;
  virtual void Release(ListPoint at) = 0;
  virtual void DoubleClick(ListPoint at) = 0;
  // A key as the platform gives it; Copy and SelectAll are its own keys.
  virtual void Key(ListKey key, bool control = false) = 0;
  // A turn of the wheel in 120ths of a notch, positive away from the user.
  virtual void Wheel(int delta) = 0;
  // The lines one notch of the wheel scrolls on this platform.
  virtual int WheelLines() = 0;
  // The context menu's items as shown (their texts without the keys) and
  // whether each can be chosen; a choice of one.
  virtual std::vector<std::pair<std::string, bool>> Menu() = 0;
  virtual void Choose(ListCommand command) = 0;
  virtual void ClearSelection() = 0;
  // Handles events until the first line in sight is at least `top`; false
  // when it did not get there within seconds.
  virtual bool WaitForTop(size_t top) = 0;

  virtual std::string Selected() = 0;  // lines separated by CR LF
  virtual bool HasSelection() = 0;
  // The first line in sight and the offset sideways, as the scroll bars
  // show them.
  virtual size_t Top() = 0;
  virtual int Offset() = 0;
  virtual ListGeometry Geometry() = 0;
  virtual ListPoint PointOf(TextPlace place) = 0;
  virtual TextPlace PlaceAt(ListPoint point) = 0;
  // The clipboard's text; nullopt when it holds none.
  virtual std::optional<std::string> Clipboard() = 0;
  virtual void SetClipboard(const std::string& text) = 0;
};

struct ListScenario {
  std::string name;
  std::function<void(ListViewDriver&)> run;
};
inline void PrintTo(const ListScenario& scenario, std::ostream* out) { *out << scenario.name; }

// Every scenario, each with a name fit for a test's name.
std::vector<ListScenario> ListScenarios();

}  // namespace tarnix::testing
