// SPDX-License-Identifier: MIT
// The main window Form1, laid out from the core's table of its controls:
// every control keeps the name the table gives it ("BitBtn1", "Memo2",
// "DirList", ...), by which tests and tools find its window. What it does is
// the core's FormBehaviour; the window draws and passes the user's actions
// on.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/services.h"
#include "core/files/filesystem.h"
#include "core/game/workbench.h"
#include "core/window/form_behaviour.h"
#include "core/window/form_controls.h"
#include "core/window/form_layout.h"
#include "win32/dialog_seam.h"
#include "win32/window_services.h"

#include <commctrl.h>
#include <shellapi.h>

namespace tarnix::win32 {

class DirList;
class InfoLabel;
class LinesView;
class Panel;
class Splitter;
struct FormFonts;

// What the window needs from outside; the window makes the rest.
using FormServices = FormServicesOf<DialogSeam>;

// Whatever the dots per inch of a window: its own where the system tells
// it, the screen's otherwise.
int DpiOf(HWND window);

class Form final : private FormView {
 public:
  static constexpr const wchar_t* ClassName = L"TForm1";

  // Creates Form1 with its controls, hidden, owned by `owner` (the
  // application window; none in tests).
  explicit Form(FormServices services, HWND owner = nullptr);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Start-up before the window is shown (FormBehaviour::Start).
  bool Start(std::string_view executablePath);
  // Shows the window at its outer size, centred on the work area of its
  // monitor.
  void ShowCentred();

  // The window; null once it has been destroyed (closed).
  HWND Handle() const { return window_; }
  // The control of that name; "Form1" is the window itself. Null for a name
  // the window has not.
  HWND Control(std::string_view name) const;
  // The name of a control's window; empty for any other window.
  std::string NameOf(HWND control) const;
  // Every control's name, parents before their children.
  std::vector<std::string> ControlNames() const;

  LinesView& LeftView() const { return *leftView_; }
  LinesView& OrdersView() const { return *ordersView_; }
  DirList& FolderList() const { return *folderList_; }
  InfoLabel& Info() const { return *info_; }
  HWND Tooltips() const { return tooltips_; }
  int Dpi() const { return dpi_; }
  const FormFonts& Fonts() const { return *fonts_; }
  const Workbench& workbench() const { return behaviour_.workbench(); }

  // Whether destroying the window ends the thread's message loop.
  void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  // Makes the control of the table inside its container; its window.
  HWND MakeControl(const FormControl& item, const ControlDress& dress);
  HWND MakeButton(HWND container, int id, const FormControl& item, const ControlDress& dress);
  // Gives a control its accessible texts.
  void Speak(const FormControl& item, const ControlDress& dress, HWND control);
  void ApplyDpi(int dpi);
  void SetPictures();
  // Moves the controls to the boxes of the arrangement.
  void Layout();
  void OnCommand(int id, WORD code);
  void DrawButton(const DRAWITEMSTRUCT& item) const;
  // The owner-drawn controls' WM_DRAWITEM, WM_MEASUREITEM and
  // WM_CTLCOLORLISTBOX: true, with the answer, for those it handles.
  bool DrawsItem(UINT message, LPARAM lParam, LRESULT& answer) const;
  void OnDropFiles(HDROP drop);
  // WM_ACTIVATE's state: WA_INACTIVE, WA_ACTIVE or WA_CLICKACTIVE.
  void OnActivate(WORD state);

  // FormView
  void ShowLists() override;
  void ShowInfoLine(const Text& info) override;
  void ShowFolderRows(const std::vector<FolderRow>& rows, bool highlighted) override;
  void ShowError(const std::string& text) override;
  void SelectAllOrders() override;
  void PutOnClipboard(const Text& orders) override;
  void Close() override;
  void ShowStatus(const std::string& text, const std::string& tooltip) override;
  // Whether the strip's line is wider than the strip (it then ends in "…").
  bool StatusCutShort() const;
  // The strip's tooltip: the whole line when it is cut short, then the
  // names the behaviour gave.
  void UpdateStatusTip();
  // A control's tooltip added (TTM_ADDTOOLW) or its text changed
  // (TTM_UPDATETIPTEXTW); the tooltip control keeps a copy of the text.
  void SendTool(UINT message, HWND control, std::wstring& text) const;

  // The buttons' own messages first: the pointer resting on them, Enter on
  // the focused one.
  static LRESULT CALLBACK ButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR id, DWORD_PTR form);

  HWND window_ = nullptr;
  HWND owner_ = nullptr;
  DialogSeam& dialogs_;
  SeamFileChooser chooser_;
  SeamNotifier notifier_;
  Win32EventPump events_;
  FormBehaviour behaviour_;

  int dpi_ = 96;
  FormArrangement arrangement_{96, 0};
  std::unique_ptr<FormFonts> fonts_;
  // The window first, then the controls in the table's order (FormIndexOf).
  std::vector<HWND> controls_;
  std::vector<std::unique_ptr<Panel>> panels_;
  std::vector<std::unique_ptr<Splitter>> splitters_;
  std::unique_ptr<DirList> folderList_;
  std::unique_ptr<InfoLabel> info_;
  std::unique_ptr<LinesView> leftView_;
  std::unique_ptr<LinesView> ordersView_;
  HWND tooltips_ = nullptr;
  HWND status_ = nullptr;  // LabelStatus
  HWND focus_ = nullptr;   // the control that gets the focus when the window does
  std::wstring statusText_;
  std::wstring statusNames_;
  std::wstring statusTip_;  // what the tooltip shows
  HACCEL shortcuts_ = nullptr;
  // The buttons, owner-drawn: each with its picture, made for the dots per
  // inch, and whether its window text is drawn beside it.
  struct PictureButton {
    HWND window = nullptr;
    std::string_view drawing;
    bool captionShown = false;
    HIMAGELIST pictures = nullptr;
  };
  std::vector<PictureButton> buttons_;
  HWND hotButton_ = nullptr;  // the button under the pointer
  HIMAGELIST folderPictures_ = nullptr;
  bool quitOnDestroy_ = false;
};

}  // namespace tarnix::win32
