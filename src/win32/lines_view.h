// SPDX-License-Identifier: MIT
// A read-only, scrollable view of a LineList in code page 1251, for Memo1
// and Memo2. What it does is the core's ListViewModel: the view measures its
// font and client area, passes its window's messages on, paints the rows
// the model gives and does what it asks (the clipboard, the scroll bars, the
// auto-scroll's timer). It reads the list where it lives, so a list of any
// length costs nothing more to show than a short one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/windows_lean.h"
#include "core/formats/line_list.h"
#include "core/game/carry_over.h"
#include "core/texts/catalogue.h"
#include "core/window/form_layout.h"
#include "core/window/list_view_model.h"
#include "win32/accessible.h"
#include "win32/frames.h"

namespace tarnix::win32 {

// A colour of the core (0xRRGGBB).
constexpr COLORREF ColourOf(uint32_t rgb) {
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

class LinesView final : public FrameWindow {
 public:
  static constexpr const wchar_t* ClassName = L"TarnixLines";
  // The commands of the view's menu, sent to it as WM_COMMAND: 1 + the
  // ListCommand.
  static constexpr UINT CopyCommand = 1 + static_cast<UINT>(ListCommand::Copy);
  static constexpr UINT SelectAllCommand = 1 + static_cast<UINT>(ListCommand::SelectAll);

  // Creates the view as a child of `parent`, with a sunken border and both
  // scroll bars, which stay shown even when there is nothing to scroll. The
  // texts of its menu are in `language`.
  LinesView(HWND parent, int id, Language language);

  // The list and its marks (ListViewModel::SetLines, SetMarks), kept alive
  // by the owner. A view with marks keeps room for them before its text,
  // and the pointer resting on a marked line shows what its mark means.
  void SetLines(const LineList* lines) { Apply(model_.SetLines(lines)); }
  void SetMarks(const std::vector<CarriedKind>* marks);
  // After the shown list may have changed (ListViewModel::Refresh).
  void Refresh() { Apply(model_.Refresh()); }
  // The font of the text (fixed pitch expected) and the dots per inch that
  // the margin and the marks are scaled for; the view does not own the font.
  void SetFont(HFONT font, int dpi);

  // Every line, joined with '\n'; the selected characters, lines separated
  // by CR LF.
  std::wstring AllText() const;
  std::wstring SelectedText() const;
  bool HasSelection() const { return model_.HasSelection(); }
  void SelectAll() { Apply(model_.SelectAll()); }
  void ClearSelection() { Apply(model_.ClearSelection()); }
  // The view's menu: Copy (enabled with a selection) and Select All (enabled
  // when there are lines); its items send the commands above.
  HMENU CreateContextMenu() const;

  // The place nearest to a point of the client area; the point of the
  // client area at the left edge of a place, half-way down its line.
  TextPlace PlaceAt(POINT point) const { return model_.PlaceAt({point.x, point.y}); }
  POINT PointOf(TextPlace place) const;
  int LineHeight() const { return model_.Metrics().lineHeight; }
  // What the mark of the line at a point of the client area means, its
  // tooltip; empty where there is no marked line. The tooltip control that
  // shows it (null in a view without marks), its one tool's id.
  std::wstring MarkTipAt(POINT point) const;
  HWND MarkTooltip() const { return tooltip_; }
  static constexpr UINT_PTR MarkTool = 1;

  // What assistive technology reads of the view (win32/accessible.h): its
  // name and description, and the lines as the model shows them.
  void SetAccessibleTexts(AccessibleTexts texts) { accessible_ = std::move(texts); }
  const AccessibleTexts& Accessible() const { return accessible_; }
  const ListViewModel& Model() const { return model_; }
  Language TextLanguage() const { return language_; }

 private:
  bool Answer(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer) override;
  // The mouse's messages; false for any other.
  bool OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
  // The mark's tooltip, assistive technology's questions and the window's
  // end: true, with the answer, for those.
  bool OnTipOrReader(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& answer);
  void OnKey(WPARAM key);
  void OnScroll(int bar, WORD request);
  void OnSize();
  // At a point of the screen; at the view's corner for (-1, -1), the menu key.
  void ShowMenu(POINT screen);
  // A command of the menu; nothing for any other id.
  void RunMenuCommand(UINT id);
  // Does what the model asked for.
  void Apply(const ListEffect& effect);
  void UpdateScrollBars();
  void Paint(HDC target, const RECT& client) const override;
  void PaintRow(HDC dc, const ListRow& row) const;
  void PaintMark(HDC dc, const ListMarkShape& mark) const;
  // The mark's tooltip: the pointer rested on a line, moved, or left.
  void ShowMarkTip(POINT at);
  void HideMarkTip();
  // Tells assistive technology where the focus is: the line of the
  // selection's cursor.
  void AnnounceFocus() const;
  Language language_;
  ListViewModel model_;
  HFONT font_ = nullptr;
  HWND tooltip_ = nullptr;
  std::wstring tipText_;
  std::optional<size_t> tipLine_;  // the line the pointer rests on, for the tooltip
  AccessibleTexts accessible_;
  std::unique_ptr<LinesAccessibility> accessibility_;
};

}  // namespace tarnix::win32
