// SPDX-License-Identifier: MIT
#include "win32/form.h"

#include <shellapi.h>

#include <algorithm>
#include <exception>

#include "core/window/form_controls.h"
#include "win32/accessible.h"
#include "win32/dir_list.h"
#include "win32/fonts.h"
#include "win32/frames.h"
#include "win32/lines_view.h"
#include "win32/painting.h"
#include "win32/pictures.h"
#include "win32/resources.h"
#include "win32/wide.h"
#include "win32/window_class.h"

namespace tarnix::win32 {
namespace {

// Builds the main window from the Form1Controls table and carries messages between Win32 and
// `behaviour_`. The constructor creates the window, then the controls in table order, and ends
// with ApplyDpi, which fits fonts, pictures and places to the dots per inch; ShowCentred makes the
// result visible. Input runs from Procedure to Handle, on to a handler such as OnCommand and into
// `behaviour_`, while the Show methods put texts and rows into the controls. `controls_` ties this
// together: entry 0 is the window and entry i the control of Form1Controls[i - 1], an offset that
// ids, layout and commands rely on.
constexpr int kFirstControlId = 100;
// Posted by an activation: the window follows the working folder's files.
constexpr UINT kFollowFiles = WM_APP + 2;
// ApplyDpi scales this: 144 dots per inch give 720 pixels.
constexpr int kTooltipWidth96 = 480;

// A function of user32 that older Windows lack, looked up when first asked.
template <typename Function>
Function User32(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  // A function the system lacks comes back as null, so a caller has to test the pointer before
  // using it.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

HINSTANCE ThisInstance() { return GetModuleHandleW(nullptr); }

// The window's outer rectangle at the dots per inch, centred on the work
// area of the monitor.
RECT CentredPlace(HMONITOR monitor, int dpi) {
  const int width = MulDiv(Form1Width96, dpi, 96);
  const int height = MulDiv(Form1Height96, dpi, 96);
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is filled in first.
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const RECT& work = info.rcWork;
  // Adding `work.left` keeps the window on its own monitor: 800 pixels on a work area from 1920 to
  // 3840 start at 1920 + (1920 - 800) / 2 = 2480.
  const int x = work.left + (work.right - work.left - width) / 2;
  const int y = work.top + (work.bottom - work.top - height) / 2;
  return {x, y, x + width, y + height};
}

// The accelerator of a shortcut, sending the command `id`.
ACCEL AcceleratorOf(const FormShortcut& shortcut, int id) {
  // A function number above 0 wins over the letter and takes no modifiers. The codes of the
  // function keys follow one another, so 5 gives VK_F1 + 4, which is F5.
  if (shortcut.function > 0) {
    return {FVIRTKEY, static_cast<WORD>(VK_F1 + shortcut.function - 1), static_cast<WORD>(id)};
  }
  // FVIRTKEY makes the key a virtual-key code, which equals the ASCII code for capital letters
  // only, so `letter` must be a capital; a small one would name a different key.
  const BYTE modifiers = FVIRTKEY | FCONTROL | (shortcut.shift ? FSHIFT : 0);
  return {modifiers, static_cast<WORD>(shortcut.letter), static_cast<WORD>(id)};
}

}  // namespace

int DpiOf(HWND window) {
  using ForWindow = UINT(WINAPI*)(HWND);
  static const auto forWindow = User32<ForWindow>("GetDpiForWindow");
  if (window != nullptr && forWindow != nullptr) {
    const UINT dpi = forWindow(window);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  // Reached without a window or without GetDpiForWindow: the screen's own value serves, and 96 if
  // even that is not positive.
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

// The order of the steps matters. The common control classes are registered before any control is
// made, `dpi_` is set before the controls because WM_MEASUREITEM is answered with it, and ApplyDpi
// comes last because it uses the views, the folder list, the strip and the tooltips.
Form::Form(FormServices services, HWND owner)
    : owner_(owner),
      dialogs_(services.dialogs),
      chooser_(services.dialogs, window_),
      notifier_(services.dialogs, window_),
      behaviour_(WorkbenchServices{services.fs, chooser_, notifier_, events_, services.clock,
                                   services.random},
                 *this, services.language) {
  const HINSTANCE instance = ThisInstance();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  // A class brush given as a system colour is the colour's number plus one.
  RegisterWindowClass(instance, {ClassName, &Form::Procedure, CS_HREDRAW | CS_VREDRAW, IDC_ARROW,
                                 LoadIconW(instance, MAKEINTRESOURCEW(IDI_TARNIX)),
                                 reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)});

  // Made at its place and size for the screen's dots per inch, so that it is
  // laid out once; ShowCentred corrects both for another monitor.
  const RECT place =
      CentredPlace(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), DpiOf(nullptr));
  // The returned handle is not used: `this` goes along as the creation parameter and Procedure
  // names `window_` to AttachedObject. The test below relies on `window_` being set by then.
  CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, ClassName,
                  FromUtf8(tarnix::Say(TextId::Form1Caption, behaviour_.language())).c_str(),
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.left, place.top,
                  place.right - place.left, place.bottom - place.top, owner, nullptr, instance,
                  this);
  if (window_ == nullptr) return;
  dpi_ = DpiOf(window_);
  fonts_ = std::make_unique<FormFonts>(dpi_);
  controls_.push_back(window_);
  tooltips_ = MakeTooltips(window_);
  // Every button's keys press it wherever the focus is in the window.
  std::vector<ACCEL> keys;
  for (const FormControl& item : Form1Controls) {
    const ControlDress dress = DressOf(item, behaviour_.language());
    const HWND control = MakeControl(item, dress);
    controls_.push_back(control);
    Speak(item, dress, control);
    if (dress.shortcut.empty()) continue;
    // This must be the id that MakeControl gave. The control is in `controls_` by now, hence the -
    // 1: with the window and three controls there, the id is 100 + 3 = 103.
    keys.push_back(AcceleratorOf(*ShortcutOf(item.command),
                                 kFirstControlId + static_cast<int>(controls_.size() - 1)));
  }
  // The strip's new line is read out as it comes.
  MakeLiveRegion(status_);
  // The views are handed addresses of the workbench's own lists, so ShowLists passes no lines and
  // only asks for a refresh.
  leftView_->SetLines(&behaviour_.workbench().LeftList());
  ordersView_->SetLines(&behaviour_.workbench().OrdersList());
  leftView_->SetMarks(&behaviour_.workbench().LeftKinds());
  shortcuts_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
  SetShortcuts(window_, shortcuts_);
  ApplyDpi(dpi_);
}

Form::~Form() {
  if (window_ != nullptr) {
    // WM_DESTROY would otherwise post a quit message and end the thread's message loop, although
    // only this object is going away.
    quitOnDestroy_ = false;
    DestroyWindow(window_);
  }
  // A button does not free the image list it was given. The lists go after the window, when no
  // control can draw from them any more.
  for (const PictureButton& button : buttons_) {
    if (button.pictures != nullptr) ImageList_Destroy(button.pictures);
  }
  if (folderPictures_ != nullptr) ImageList_Destroy(folderPictures_);
  if (shortcuts_ != nullptr) DestroyAcceleratorTable(shortcuts_);
}

// Gives null for an unknown name and also for a known one whose control has not been made yet.
HWND Form::Control(std::string_view name) const {
  const std::optional<size_t> index = FormIndexOf(name);
  return index && *index < controls_.size() ? controls_[*index] : nullptr;
}

std::string Form::NameOf(HWND control) const {
  for (size_t i = 0; i < controls_.size(); ++i) {
    // Entries can be null for a kind that MakeControl does not handle, so a null handle is kept
    // from matching one of them.
    if (controls_[i] == control && control != nullptr) return std::string(FormNameAt(i));
  }
  return {};
}

std::vector<std::string> Form::ControlNames() const {
  std::vector<std::string> names;
  for (size_t i = 1; i < controls_.size(); ++i) names.emplace_back(FormNameAt(i));
  return names;
}

HWND Form::MakeControl(const FormControl& item, const ControlDress& dress) {
  // The parent is looked up among the controls made so far, so a container must stand before its
  // children in the table.
  const HWND container = controls_[*FormIndexOf(item.parent)];
  // The new control is not in `controls_` yet, so the size is the index it will get. OnCommand
  // subtracts kFirstControlId to come back to that index.
  const int id = kFirstControlId + static_cast<int>(controls_.size());
  const auto panel = [&](PanelKind kind) {
    panels_.push_back(std::make_unique<Panel>(container, id, kind, FromUtf8(dress.caption)));
    return panels_.back()->Handle();
  };
  switch (item.kind) {
    case ControlKind::GroupBox:
      return panel(PanelKind::GroupBox);
    case ControlKind::LoweredPanel:
      return panel(PanelKind::Lowered);
    case ControlKind::RaisedPanel:
      return panel(PanelKind::Raised);
    case ControlKind::Splitter: {
      const bool upright = item.dock == Dock::Left || item.dock == Dock::Right;
      splitters_.push_back(
          std::make_unique<Splitter>(container, id, upright, ColourOf(SplitterColour)));
      // The lambda below keeps this view rather than `item`, so the characters behind it must live
      // as long as the splitter.
      const std::string_view name = item.name;
      splitters_.back()->pressed = [this, name] { arrangement_.Press(name); };
      splitters_.back()->dragged = [this](int moved) {
        // Drag answers whether anything has to be laid out anew; a move that changes nothing costs
        // no layout.
        if (arrangement_.Drag(moved)) Layout();
      };
      return splitters_.back()->Handle();
    }
    case ControlKind::FolderList:
      folderList_ = std::make_unique<DirList>(container, id, ColourOf(ListsColour));
      folderList_->entered = [this](const std::string& folder) { behaviour_.EnterFolder(folder); };
      folderList_->highlightChanged = [this](bool highlighted) {
        behaviour_.HighlightFolder(highlighted);
      };
      return folderList_->Handle();
    case ControlKind::Button:
      return MakeButton(container, id, item, dress);
    case ControlKind::Lines: {
      // The name alone decides which member takes the view: Memo1 is the left one and any other
      // Lines control becomes `ordersView_`, so a third such control would replace the second.
      auto view = std::make_unique<LinesView>(container, id, behaviour_.language());
      const HWND handle = view->Handle();
      (item.name == "Memo1" ? leftView_ : ordersView_) = std::move(view);
      return handle;
    }
    case ControlKind::InfoLabel:
      info_ = std::make_unique<InfoLabel>(container, id, ColourOf(InfoColour),
                                          ColourOf(InfoTextColour));
      return info_->Handle();
    case ControlKind::StatusLine: {
      // The size of 10 by 10 is a placeholder until Layout. SS_NOTIFY is needed for the tooltip,
      // as a static control without it lets the mouse through to its parent, and SS_NOPREFIX shows
      // an & as it is.
      status_ = CreateWindowExW(0, WC_STATICW, L"",
                                WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE |
                                    SS_ENDELLIPSIS | SS_NOTIFY,
                                0, 0, 10, 10, container,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisInstance(),
                                nullptr);
      // Its tooltip names the types that a carry-over marked.
      SendTool(TTM_ADDTOOLW, status_, statusTip_);
      return status_;
    }
  }
  return nullptr;
}

void Form::Speak(const FormControl& item, const ControlDress& dress, HWND control) {
  if (dress.accessibleName.empty()) return;
  AccessibleTexts texts{FromUtf8(dress.accessibleName), FromUtf8(dress.accessibleDescription),
                        FromUtf8(dress.shortcut), dress.textIsValue};
  if (item.kind == ControlKind::Lines) {
    (item.name == "Memo1" ? leftView_ : ordersView_)->SetAccessibleTexts(std::move(texts));
  } else {
    SetAccessibleTexts(control, std::move(texts));
  }
}

HWND Form::MakeButton(HWND container, int id, const FormControl& item, const ControlDress& dress) {
  // A button drawn as its picture alone carries its accessible name as its
  // window text.
  const HWND button =
      CreateWindowExW(0, WC_BUTTONW, FromUtf8(dress.text).c_str(),
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 0, 10, 10, container,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisInstance(), nullptr);
  std::wstring hint = FromUtf8(dress.tooltip);
  SendTool(TTM_ADDTOOLW, button, hint);
  buttons_.push_back({button, item.picture, !dress.caption.empty()});
  SetWindowSubclass(button, &Form::ButtonProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
  return button;
}

LRESULT CALLBACK Form::ButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR data) {
  auto* form = reinterpret_cast<Form*>(data);
  switch (message) {
    case WM_MOUSEMOVE: {
      // The first move over the button: tell the behaviour, and ask to be
      // told when the pointer leaves.
      TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, button, 0};
      // Tracking ends with each WM_MOUSELEAVE, so it is asked for on every move. The repaint below
      // is limited to a change of the hot button, or the button would be redrawn all the time the
      // pointer moves.
      TrackMouseEvent(&leave);
      if (form->hotButton_ != button) {
        form->hotButton_ = button;
        InvalidateRect(button, nullptr, FALSE);
      }
      form->behaviour_.Hover(form->NameOf(button));
      break;
    }
    case WM_MOUSELEAVE:
      // Another button may have become the hot one before this message arrives; its mark must
      // stay.
      if (form->hotButton_ == button) form->hotButton_ = nullptr;
      InvalidateRect(button, nullptr, FALSE);
      form->behaviour_.Hover({});
      break;
    case WM_GETDLGCODE:
      // Enter comes to the focused button itself, which presses it.
      if (lParam != 0 && reinterpret_cast<const MSG*>(lParam)->message == WM_KEYDOWN &&
          reinterpret_cast<const MSG*>(lParam)->wParam == VK_RETURN) {
        // The flag is added to the button's usual answer, which also tells the dialog keyboard
        // handling what kind of button it is.
        return DLGC_WANTMESSAGE | DefSubclassProc(button, message, wParam, lParam);
      }
      break;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        // BM_CLICK makes Enter take the same way as a mouse click, through BN_CLICKED, so there is
        // no second path to the command.
        SendMessageW(button, BM_CLICK, 0, 0);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      // A subclass has to be taken off before its window is gone; the message itself still goes on
      // to the default procedure.
      RemoveWindowSubclass(button, &Form::ButtonProcedure, 0);
      break;
    default:
      break;
  }
  return DefSubclassProc(button, message, wParam, lParam);
}

// Fonts come first because the arrangement needs the height of the form font, and Layout comes
// last because it uses the new arrangement. Replacing `fonts_` deletes the old handles, so
// whatever holds one of these fonts has to be given its successor here.
void Form::ApplyDpi(int dpi) {
  dpi_ = dpi;
  fonts_ = std::make_unique<FormFonts>(dpi_);
  arrangement_.SetDpi(dpi_, HeightOf(fonts_->form));
  for (const auto& panel : panels_) panel->SetFont(fonts_->form, dpi_);
  for (const PictureButton& button : buttons_) {
    SendMessageW(button.window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->form), TRUE);
  }
  SendMessageW(tooltips_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->form), FALSE);
  // A width makes the tooltips break their lines at '\n' (the strip's
  // tooltip has one line per list of names) and at that width.
  SendMessageW(tooltips_, TTM_SETMAXTIPWIDTH, 0, MulDiv(kTooltipWidth96, dpi_, 96));
  SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->form), TRUE);
  info_->SetFont(fonts_->info);
  leftView_->SetFont(fonts_->lists, dpi_);
  ordersView_->SetFont(fonts_->lists, dpi_);
  SetPictures();
  Layout();
}

void Form::SetPictures() {
  const HINSTANCE instance = ThisInstance();
  const int size = MulDiv(PictureSize96, dpi_, 96);
  for (PictureButton& button : buttons_) {
    // The old list is destroyed only after the button has the new one, so the button never points
    // to a list that is gone. On the first run there is no old list.
    HIMAGELIST old = button.pictures;
    button.pictures = ButtonPictures(instance, button.drawing, size);
    // The button keeps its list too, where BCM_GETIMAGELIST finds it; the
    // window paints it.
    BUTTON_IMAGELIST settings{};
    settings.himl = button.pictures;
    settings.uAlign =
        button.captionShown ? BUTTON_IMAGELIST_ALIGN_LEFT : BUTTON_IMAGELIST_ALIGN_CENTER;
    SendMessageW(button.window, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&settings));
    if (old != nullptr) ImageList_Destroy(old);
    InvalidateRect(button.window, nullptr, FALSE);
  }

  // The folder list does not own its pictures either, so here too the new ones are handed over
  // before the old are destroyed.
  HIMAGELIST folders = FolderPictures(instance, size);
  folderList_->SetLook(fonts_->form, folders, dpi_);
  if (folderPictures_ != nullptr) ImageList_Destroy(folderPictures_);
  folderPictures_ = folders;
}

void Form::Layout() {
  if (window_ == nullptr) return;
  RECT client{};
  GetClientRect(window_, &client);
  const std::vector<Box>& boxes = arrangement_.Arrange(client.right, client.bottom);
  // Only the controls whose place changed are moved, all of a container at
  // once.
  for (size_t container = 0; container < controls_.size(); ++container) {
    const HWND parent = controls_[container];
    HDWP moves = nullptr;
    // Windows moved in one deferred batch must share a parent, which is why the outer loop makes a
    // pass per container. Counting starts at 1 because the window itself has no box; control i
    // uses boxes[i - 1].
    for (size_t i = 1; i < controls_.size(); ++i) {
      if (FormIndexOf(Form1Controls[i - 1].parent) != container) continue;
      const Box& box = boxes[i - 1];
      const RECT r{box.left, box.top, box.right, box.bottom};
      RECT now{};
      GetWindowRect(controls_[i], &now);
      // GetWindowRect answers in screen coordinates, the boxes count from the container's client
      // area; only after this conversion can the two be compared.
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&now), 2);
      if (EqualRect(&now, &r)) continue;
      // The 4 is just a first guess at the number of moves, since the batch grows as needed. Each
      // call may return another handle, so the result is kept in `moves`.
      if (moves == nullptr) moves = BeginDeferWindowPos(4);
      if (moves != nullptr) {
        moves = DeferWindowPos(moves, controls_[i], nullptr, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
    if (moves != nullptr) EndDeferWindowPos(moves);
  }
  // A new width can cut the strip's text short or give it room again, which changes its tooltip.
  UpdateStatusTip();
}

bool Form::Start(std::string_view executablePath) { return behaviour_.Start(executablePath); }

void Form::ShowCentred() {
  if (window_ == nullptr) return;
  const int dpi = DpiOf(window_);
  // The window may stand on a monitor with another scale than the one it was built for. `dpi_` has
  // to be right before CentredPlace uses it.
  if (dpi != dpi_) ApplyDpi(dpi);
  const RECT place = CentredPlace(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), dpi_);
  RECT now{};
  GetWindowRect(window_, &now);
  if (!EqualRect(&now, &place)) {
    SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(window_, SW_SHOWNORMAL);
  UpdateWindow(window_);
  // The focus starts on the first control of the tab order.
  focus_ = folderList_->Handle();
  SetFocus(focus_);
}

// A window that has gone shows nothing any more.
void Form::ShowLists() {
  if (window_ == nullptr) return;
  leftView_->Refresh();
  ordersView_->Refresh();
}

void Form::ShowInfoLine(const Text& info) {
  if (window_ == nullptr) return;
  const std::wstring text = FromCp1251(info);
  // The same text again is left alone, so that a screen reader does not repeat it.
  if (text == info_->GetText()) return;
  info_->SetText(text);
  AnnounceTextChange(info_->Handle());
}

void Form::ShowFolderRows(const std::vector<FolderRow>& rows, bool highlighted) {
  if (window_ != nullptr) folderList_->SetRows(rows, highlighted);
}

void Form::ShowError(const std::string& text) {
  // Declared before the call so that it lives until the box has been closed.
  const FocusKeeper focus;
  dialogs_.ShowError(window_, FromUtf8(text));
}

void Form::ShowStatus(const std::string& text, const std::string& tooltip) {
  if (window_ == nullptr) return;
  const std::wstring before = std::move(statusText_);
  statusText_ = FromUtf8(text);
  SetWindowTextW(status_, statusText_.c_str());
  // Only the visible line is announced. The names for the tooltip are stored in any case, as they
  // can change while the line stays the same.
  if (statusText_ != before) AnnounceTextChange(status_);
  statusNames_ = FromUtf8(tooltip);
  UpdateStatusTip();
}

bool Form::StatusCutShort() const {
  RECT client{};
  GetClientRect(status_, &client);
  HDC dc = GetDC(status_);
  // A fresh context holds the system font, so the strip's own font is selected to get the width as
  // drawn. A text exactly as wide as the strip counts as fitting.
  const HGDIOBJ old = SelectObject(dc, fonts_->form);
  SIZE size{};
  GetTextExtentPoint32W(dc, statusText_.c_str(), static_cast<int>(statusText_.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(status_, dc);
  return size.cx > client.right;
}

void Form::UpdateStatusTip() {
  if (status_ == nullptr || fonts_ == nullptr) return;
  std::wstring tip = statusNames_;
  // A text that is cut short appears in full above the names, joined by a line break; without
  // names it stands alone.
  if (StatusCutShort()) tip = tip.empty() ? statusText_ : statusText_ + L"\n" + tip;
  // Layout comes here on each resize, so an unchanged tip is not sent again.
  if (tip == statusTip_) return;
  statusTip_ = std::move(tip);
  SendTool(TTM_UPDATETIPTEXTW, status_, statusTip_);
}

void Form::SendTool(UINT message, HWND control, std::wstring& text) const {
  // The tooltip control finds a tool by its owner window and id together. Adding and updating both
  // go through here, so both name the parent and the control's handle.
  win32::SendTool(tooltips_, message, GetParent(control), reinterpret_cast<UINT_PTR>(control),
                  text.data(), TTF_IDISHWND | TTF_SUBCLASS);
}

void Form::SelectAllOrders() {
  if (window_ != nullptr) ordersView_->SelectAll();
}

void Form::PutOnClipboard(const Text& orders) {
  win32::PutOnClipboard(window_, FromCp1251(orders));
}

void Form::Close() {
  // This destroys the window at once, without asking `behaviour_` as WM_CLOSE does.
  if (window_ != nullptr) DestroyWindow(window_);
}

void Form::OnCommand(int id, WORD code) {
  const size_t index = static_cast<size_t>(id - kFirstControlId);
  if (id < kFirstControlId || index >= controls_.size()) return;
  const HWND control = controls_[index];
  // The folder list is served first because its codes have their own meaning: LBN_SELCHANGE is 1,
  // the same number as a shortcut's code below.
  if (folderList_ != nullptr && control == folderList_->Handle()) {
    folderList_->Notified(code);
    return;
  }
  // A disabled button's click is no click: not every system refuses a
  // BM_CLICK of a disabled button by itself. A shortcut comes as code 1.
  constexpr WORD kShortcut = 1;
  if ((code != BN_CLICKED && code != kShortcut) || !IsWindowEnabled(control)) return;
  behaviour_.Press(Form1Controls[index - 1].command);
}

void Form::DrawButton(const DRAWITEMSTRUCT& item) const {
  for (const PictureButton& button : buttons_) {
    if (button.window != item.hwndItem) continue;
    ButtonFace face;
    face.pictures = button.pictures;
    // A button without a visible caption still has window text, its accessible name, which must
    // not be painted.
    if (button.captionShown) {
      const int length = GetWindowTextLengthW(button.window);
      // One more character than the text is needed for the closing null, which the second resize
      // cuts off again.
      face.caption.resize(static_cast<size_t>(length) + 1);
      GetWindowTextW(button.window, face.caption.data(), length + 1);
      face.caption.resize(static_cast<size_t>(length));
    }
    face.font = fonts_ != nullptr ? fonts_->form : nullptr;
    face.dpi = dpi_;
    face.hot = hotButton_ == button.window;
    PaintButton(item, face);
    return;
  }
}

void Form::OnActivate(WORD state) {
  // Leaving the window, it remembers its focused control; coming back, the
  // default handling focuses the window, which hands the focus on, and the
  // window follows the files once the activation is through (a box it may
  // show is no part of it).
  if (state == WA_INACTIVE) {
    const HWND focused = GetFocus();
    // IsChild leaves out the window itself and foreign windows, so in those cases the last
    // remembered control is kept.
    if (focused != nullptr && IsChild(window_, focused)) focus_ = focused;
    return;
  }
  PostMessageW(window_, kFollowFiles, 0, 0);
}

void Form::OnDropFiles(HDROP drop) {
  std::vector<std::string> names;
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    DragQueryFileW(drop, i, name.data(), length + 1);
    name.resize(length);
    names.push_back(ToUtf8(name));
  }
  // This frees the drop's memory, so it must come after the last name has been copied.
  DragFinish(drop);
  if (const auto file = behaviour_.DroppedFile(names)) behaviour_.DropFile(*file);
}

LRESULT CALLBACK Form::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* form = AttachedObject<Form>(window, message, lParam, &Form::window_);
  return form != nullptr ? form->Handle(message, wParam, lParam)
                         : DefWindowProcW(window, message, wParam, lParam);
}

// The return value tells whether the message was dealt with and `answer` what to reply; a reply of
// 0 alone could not tell the two apart.
bool Form::DrawsItem(UINT message, LPARAM lParam, LRESULT& answer) const {
  const bool folders = folderList_ != nullptr;
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (folders && item->hwndItem == folderList_->Handle()) {
      folderList_->Draw(*item);
    } else if (item->CtlType == ODT_BUTTON) {
      DrawButton(*item);
    } else {
      return false;
    }
    answer = TRUE;
    return true;
  }
  // The list box sends this while it is being created, before `folderList_` is set, so the sender
  // is not checked. Any other control that asks gets the folder row height too.
  if (message == WM_MEASUREITEM) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    item->itemHeight = static_cast<UINT>(MulDiv(FolderRowHeight96, dpi_, 96));
    answer = TRUE;
    return true;
  }
  if (message == WM_CTLCOLORLISTBOX && folders &&
      reinterpret_cast<HWND>(lParam) == folderList_->Handle()) {
    answer = reinterpret_cast<LRESULT>(folderList_->BackgroundBrush());
    return true;
  }
  return false;
}

LRESULT Form::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT answer = 0; DrawsItem(message, lParam, answer)) return answer;
  switch (message) {
    case WM_SIZE:
      // `controls_` is empty while the window is being created; the layout at the end of the
      // constructor makes up for sizes that come this early.
      if (!controls_.empty()) Layout();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_GETMINMAXINFO: {
      // Every control stays usable.
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {MulDiv(Form1MinWidth96, dpi_, 96),
                                MulDiv(Form1MinHeight96, dpi_, 96)};
      return 0;
    }
    case WM_ACTIVATE:
      OnActivate(LOWORD(wParam));
      break;
    case kFollowFiles:
      behaviour_.Activated();
      return 0;
    case WM_SETFOCUS:
      // The remembered control may have been destroyed or moved elsewhere since, so it is checked
      // before it gets the focus.
      if (focus_ != nullptr && IsWindow(focus_) && IsChild(window_, focus_)) SetFocus(focus_);
      return 0;
    case WM_CLOSE:
      // While an import is on the stack below this message, the window
      // goes once it has ended.
      if (behaviour_.Close()) DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      if (quitOnDestroy_) PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      // The new scale is applied before the resize, so that the WM_SIZE it causes already lays out
      // with the new fonts and measures.
      ApplyDpi(LOWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    // The system uses the low four bits of wParam for itself, so they are masked off: 0xF022 still
    // counts as SC_MINIMIZE, 0xF020.
    case WM_SYSCOMMAND:
      // Minimised, the window goes with the application window that owns
      // the task bar button.
      if ((wParam & 0xFFF0) == SC_MINIMIZE && owner_ != nullptr) {
        ShowWindow(owner_, SW_MINIMIZE);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace tarnix::win32
