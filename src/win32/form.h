// The main window Form1: the folder area, the two lists with their buttons,
// and the handlers that bind the controls to the Workbench commands. Every
// control keeps the name the window's layout gives it ("BitBtn1", "Memo2",
// "DirList", ...), by which tests and tools find its window.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/filesystem.h"
#include "core/services.h"
#include "core/workbench.h"
#include "win32/dialog_seam.h"
#include "win32/dock_layout.h"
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
struct FormServices {
  FileSystem& fs;
  Clock& clock;
  RandomSource& random;
  DialogSeam& dialogs;
};

// The window's outer size at 96 dots per inch.
inline constexpr int OuterWidth96 = 650;
inline constexpr int OuterHeight96 = 397;
inline constexpr const wchar_t* FormCaption =
    L"ZETT. Переименовальщик типов кораблей (военная хитрость)";

// Whatever the dots per inch of a window: its own where the system tells
// it, the screen's otherwise.
int DpiOf(HWND window);

class Form final {
 public:
  static constexpr const wchar_t* ClassName = L"TForm1";

  // Creates Form1 with its controls, hidden, owned by `owner` (the
  // application window; none in tests).
  explicit Form(FormServices services, HWND owner = nullptr);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // Start-up before the window is shown. False when the program folder's
  // drive cannot be written: the message has been shown and the window must
  // not open. A platform error of start-up is shown in the error box and the
  // window opens with what was loaded.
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
  const Workbench& workbench() const { return workbench_; }

  // The six commands, as their buttons run them.
  void ImportReport();   // BitBtn1
  void CopyOrders();     // BitBtn2: the whole orders list to the clipboard
  void GenerateNames();  // BitBtn3, "-->"
  void RestoreNames();   // BitBtn4, "<--"
  void OpenFolder();     // BitBtn5, "Прочитать"
  void GoHome();         // BitBtn6, "Домой"

  // Whether destroying the window ends the thread's message loop.
  void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }
  // A close asked for while an import read a report header: the window
  // closes once the import has ended.
  bool ClosePending() const { return closePending_; }

 private:
  struct Entry {
    std::string name;
    HWND window = nullptr;
    int parent = -1;  // index of the container, -1 for the window itself
    Dock dock = Dock::None;
    int extent96 = 0;
    RECT place96{};
    int extent = 0;  // the docked extent now, in pixels
  };

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  int Add(std::string name, HWND window, int parent, Dock dock, int extent96, RECT place96 = {});
  int IndexOf(std::string_view name) const;
  HWND MakeButton(int parent, const char* name, const wchar_t* caption, const wchar_t* hint,
                  RECT place96);
  void BuildFolderArea();
  void BuildLists();
  void ApplyDpi(int dpi);
  void SetPictures();
  void Layout();
  RECT ContentAreaOf(int container) const;
  void BindSplitter(Splitter& bar, const char* docked, const char* rest);
  void OnCommand(int id, WORD code);
  void OnDropFiles(HDROP drop);
  void OnClose();
  void EnterFolder(const Text& folder);
  // Runs one command; a platform error it raises is shown in the error box.
  // The view follows the Workbench afterwards unless the command was refused
  // as busy (an import is reading a report header and the view is not to
  // change under it). A close that waited for an import is carried out.
  template <typename Command>
  void Run(Command&& command);
  void RefreshView(bool rebuildFolders);

  HWND window_ = nullptr;
  HWND owner_ = nullptr;
  FileSystem& fs_;
  DialogSeam& dialogs_;
  SeamFileChooser chooser_;
  SeamNotifier notifier_;
  Win32EventPump events_;
  Workbench workbench_;

  int dpi_ = 96;
  std::unique_ptr<FormFonts> fonts_;
  std::vector<Entry> entries_;
  std::vector<std::unique_ptr<Panel>> panels_;
  std::unique_ptr<Splitter> folderSplitter_;  // Splitter2
  std::unique_ptr<Splitter> areaSplitter_;    // Splitter1
  std::unique_ptr<DirList> folderList_;
  std::unique_ptr<InfoLabel> info_;
  std::unique_ptr<LinesView> leftView_;
  std::unique_ptr<LinesView> ordersView_;
  HWND tooltips_ = nullptr;
  std::vector<std::pair<HWND, int>> buttonPictures_;  // button, picture resource
  std::vector<HIMAGELIST> imageLists_;
  HIMAGELIST folderPictures_ = nullptr;
  std::vector<std::wstring> hints_;

  // The splitter drag under way: the docked control's extent at the press
  // and the largest extent it may take.
  int dragStart_ = 0;
  int dragLargest_ = 0;

  // The folder list's current folder as shown, to rebuild its rows only when
  // it changed.
  Text shownFolder_;
  bool anyShown_ = false;
  bool quitOnDestroy_ = false;
  bool closePending_ = false;
};

}  // namespace tarnix::win32
