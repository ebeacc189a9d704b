#include "win32/form.h"

#include <shellapi.h>

#include <algorithm>
#include <exception>

#include "win32/dir_list.h"
#include "win32/fonts.h"
#include "win32/frames.h"
#include "win32/lines_view.h"
#include "win32/pictures.h"
#include "win32/resources.h"
#include "win32/wide.h"

namespace tarnix::win32 {
namespace {

const COLORREF kSilver = RGB(0xC0, 0xC0, 0xC0);
const COLORREF kNavy = RGB(0x00, 0x00, 0x80);
const COLORREF kBlue = RGB(0x00, 0x00, 0xFF);
const COLORREF kAqua = RGB(0x00, 0xFF, 0xFF);
const COLORREF kBlack = RGB(0x00, 0x00, 0x00);

constexpr int kFirstControlId = 100;
constexpr int kSplitterMinimum96 = 30;
constexpr int kButtonPictureMargin96 = 4;

// A function of user32 that older Windows lack, looked up when first asked.
template <typename Function>
Function User32(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

RECT Scaled(const RECT& place, int dpi) {
  return {MulDiv(place.left, dpi, 96), MulDiv(place.top, dpi, 96), MulDiv(place.right, dpi, 96),
          MulDiv(place.bottom, dpi, 96)};
}

RECT At(int x, int y, int width, int height) { return {x, y, x + width, y + height}; }

HINSTANCE ThisInstance() { return GetModuleHandleW(nullptr); }

void RegisterFormClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW type{};
  if (GetClassInfoExW(instance, Form::ClassName, &type)) return;
  type.cbSize = sizeof type;
  type.style = CS_HREDRAW | CS_VREDRAW;
  type.lpfnWndProc = procedure;
  type.hInstance = instance;
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_TARNIX));
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszClassName = Form::ClassName;
  RegisterClassExW(&type);
}

// The window's outer rectangle at the dots per inch, centred on the work
// area of the monitor.
RECT CentredPlace(HMONITOR monitor, int dpi) {
  const int width = MulDiv(OuterWidth96, dpi, 96);
  const int height = MulDiv(OuterHeight96, dpi, 96);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const RECT& work = info.rcWork;
  const int x = work.left + (work.right - work.left - width) / 2;
  const int y = work.top + (work.bottom - work.top - height) / 2;
  return {x, y, x + width, y + height};
}

}  // namespace

int DpiOf(HWND window) {
  using ForWindow = UINT(WINAPI*)(HWND);
  static const auto forWindow = User32<ForWindow>("GetDpiForWindow");
  if (window != nullptr && forWindow != nullptr) {
    const UINT dpi = forWindow(window);
    if (dpi != 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : 96;
}

Form::Form(FormServices services, HWND owner)
    : owner_(owner),
      fs_(services.fs),
      dialogs_(services.dialogs),
      chooser_(services.dialogs, window_),
      notifier_(services.dialogs, window_),
      workbench_(WorkbenchServices{services.fs, chooser_, notifier_, events_, services.clock,
                                   services.random}) {
  const HINSTANCE instance = ThisInstance();
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  RegisterFormClass(instance, &Form::Procedure);
  RegisterFrameClasses(instance);
  LinesView::Register(instance);

  // Made at its place and size for the screen's dots per inch, so that it is
  // laid out once; ShowCentred corrects both for another monitor.
  const RECT place =
      CentredPlace(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), DpiOf(nullptr));
  CreateWindowExW(WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES, ClassName, FormCaption,
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, place.left, place.top,
                  place.right - place.left, place.bottom - place.top, owner, nullptr, instance,
                  this);
  if (window_ == nullptr) return;
  dpi_ = DpiOf(window_);
  fonts_ = std::make_unique<FormFonts>(dpi_);
  entries_.push_back({"Form1", window_, -1, Dock::None, 0, {}, 0});
  tooltips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, instance, nullptr);
  BuildFolderArea();
  BuildLists();
  ApplyDpi(dpi_);
}

Form::~Form() {
  if (window_ != nullptr) {
    quitOnDestroy_ = false;
    DestroyWindow(window_);
  }
  for (HIMAGELIST list : imageLists_) ImageList_Destroy(list);
  if (folderPictures_ != nullptr) ImageList_Destroy(folderPictures_);
}

int Form::Add(std::string name, HWND window, int parent, Dock dock, int extent96, RECT place96) {
  entries_.push_back(
      {std::move(name), window, parent, dock, extent96, place96, MulDiv(extent96, dpi_, 96)});
  return static_cast<int>(entries_.size()) - 1;
}

int Form::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

HWND Form::Control(std::string_view name) const {
  const int index = IndexOf(name);
  return index < 0 ? nullptr : entries_[static_cast<size_t>(index)].window;
}

std::string Form::NameOf(HWND control) const {
  for (const Entry& entry : entries_) {
    if (entry.window == control && control != nullptr) return entry.name;
  }
  return {};
}

std::vector<std::string> Form::ControlNames() const {
  std::vector<std::string> names;
  for (size_t i = 1; i < entries_.size(); ++i) names.push_back(entries_[i].name);
  return names;
}

HWND Form::MakeButton(int parent, const char* name, const wchar_t* caption, const wchar_t* hint,
                      RECT place96) {
  const HWND container = entries_[static_cast<size_t>(parent)].window;
  const int id = kFirstControlId + static_cast<int>(entries_.size());
  const HWND button = CreateWindowExW(
      0, WC_BUTTONW, caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 10, 10,
      container, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisInstance(), nullptr);
  Add(name, button, parent, Dock::None, 0, place96);
  hints_.emplace_back(hint);
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = container;
  tool.uId = reinterpret_cast<UINT_PTR>(button);
  tool.lpszText = hints_.back().data();
  SendMessageW(tooltips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  return button;
}

void Form::BuildFolderArea() {
  const auto id = [this] { return kFirstControlId + static_cast<int>(entries_.size()); };
  panels_.push_back(
      std::make_unique<Panel>(window_, id(), PanelKind::GroupBox, L"Игра-Ход (выбрать) : "));
  const int box = Add("GroupBox3", panels_.back()->Handle(), 0, Dock::Top, 113);
  const HWND boxWindow = panels_.back()->Handle();

  folderList_ = std::make_unique<DirList>(boxWindow, id(), kSilver);
  Add("DirList", folderList_->Handle(), box, Dock::Left, 223);
  folderList_->entered = [this](const Text& folder) { EnterFolder(folder); };
  folderList_->highlightChanged = [this](bool highlighted) {
    workbench_.SetFolderHighlighted(highlighted);
  };
  folderSplitter_ = std::make_unique<Splitter>(boxWindow, id(), true, kNavy);
  Add("Splitter2", folderSplitter_->Handle(), box, Dock::Left, 3);
  panels_.push_back(std::make_unique<Panel>(boxWindow, id(), PanelKind::Lowered, L""));
  const int panel = Add("Panel6", panels_.back()->Handle(), box, Dock::Rest, 0);

  MakeButton(panel, "BitBtn5", L"Прочитать", L"Прочитать инфу по заданной партии за заданный ход",
             At(8, 4, 97, 25));
  buttonPictures_.emplace_back(Control("BitBtn5"), IDB_READ);
  MakeButton(panel, "BitBtn6", L"\"Домой\"", L"Вернуться в каталог программы", At(120, 4, 89, 25));
  buttonPictures_.emplace_back(Control("BitBtn6"), IDB_HOME);
  info_ =
      std::make_unique<InfoLabel>(entries_[static_cast<size_t>(panel)].window, id(), kBlue, kAqua);
  Add("LabelInfo", info_->Handle(), panel, Dock::Bottom, 16);
}

void Form::BuildLists() {
  const auto id = [this] { return kFirstControlId + static_cast<int>(entries_.size()); };
  areaSplitter_ = std::make_unique<Splitter>(window_, id(), false, kNavy);
  Add("Splitter1", areaSplitter_->Handle(), 0, Dock::Top, 3);
  panels_.push_back(std::make_unique<Panel>(window_, id(), PanelKind::Raised, L""));
  Add("Panel2", panels_.back()->Handle(), 0, Dock::Bottom, 20);
  panels_.push_back(std::make_unique<Panel>(window_, id(), PanelKind::Raised, L""));
  const int lists = Add("Panel3", panels_.back()->Handle(), 0, Dock::Rest, 0);
  const HWND listsWindow = panels_.back()->Handle();

  // The left list with the import button above it.
  panels_.push_back(std::make_unique<Panel>(listsWindow, id(), PanelKind::GroupBox,
                                            L"Исходные типы кораблей : "));
  const int leftBox = Add("GroupBox2", panels_.back()->Handle(), lists, Dock::Left, 296);
  const HWND leftWindow = panels_.back()->Handle();
  panels_.push_back(std::make_unique<Panel>(leftWindow, id(), PanelKind::Lowered, L""));
  const int importPanel = Add("Panel4", panels_.back()->Handle(), leftBox, Dock::Top, 29);
  MakeButton(importPanel, "BitBtn1", L"",
             L"Прочитать исходные типы кораблей из отчета или текстового файла", At(8, 2, 25, 25));
  buttonPictures_.emplace_back(Control("BitBtn1"), IDB_IMPORT);
  leftView_ = std::make_unique<LinesView>(leftWindow, id());
  Add("Memo1", leftView_->Handle(), leftBox, Dock::Rest, 0);

  // The arrows between the lists.
  panels_.push_back(std::make_unique<Panel>(listsWindow, id(), PanelKind::Lowered, L""));
  const int arrows = Add("Panel1", panels_.back()->Handle(), lists, Dock::Left, 48);
  MakeButton(arrows, "BitBtn3", L"-->", L"Сгенерировать случайные имена", At(4, 72, 40, 25));
  buttonPictures_.emplace_back(Control("BitBtn3"), IDB_GENERATE);
  MakeButton(arrows, "BitBtn4", L"<--", L"Вернуть исходные имена", At(4, 128, 40, 25));
  buttonPictures_.emplace_back(Control("BitBtn4"), IDB_RESTORE);

  // The orders list with the copy button above it.
  panels_.push_back(
      std::make_unique<Panel>(listsWindow, id(), PanelKind::GroupBox, L"В приказ : "));
  const int ordersBox = Add("GroupBox1", panels_.back()->Handle(), lists, Dock::Rest, 0);
  const HWND ordersWindow = panels_.back()->Handle();
  panels_.push_back(std::make_unique<Panel>(ordersWindow, id(), PanelKind::Lowered, L""));
  const int copyPanel = Add("Panel5", panels_.back()->Handle(), ordersBox, Dock::Top, 26);
  MakeButton(copyPanel, "BitBtn2", L"", L"Копировать в Clipboard", At(8, 1, 25, 25));
  buttonPictures_.emplace_back(Control("BitBtn2"), IDB_COPY);
  ordersView_ = std::make_unique<LinesView>(ordersWindow, id());
  Add("Memo2", ordersView_->Handle(), ordersBox, Dock::Rest, 0);

  leftView_->SetLines(&workbench_.LeftList());
  ordersView_->SetLines(&workbench_.OrdersList());
  leftView_->SetColours(kSilver, kBlack);
  ordersView_->SetColours(kSilver, kBlack);
  BindSplitter(*folderSplitter_, "DirList", "Panel6");
  BindSplitter(*areaSplitter_, "GroupBox3", "Panel3");
}

void Form::BindSplitter(Splitter& bar, const char* docked, const char* rest) {
  const int dockedIndex = IndexOf(docked);
  const int restIndex = IndexOf(rest);
  const bool upright = bar.Upright();
  const auto extentOf = [this, upright](int index) {
    RECT rect{};
    GetWindowRect(entries_[static_cast<size_t>(index)].window, &rect);
    return upright ? rect.right - rect.left : rect.bottom - rect.top;
  };
  bar.pressed = [this, dockedIndex, restIndex, extentOf] {
    const int least = MulDiv(kSplitterMinimum96, dpi_, 96);
    dragStart_ = static_cast<int>(extentOf(dockedIndex));
    dragLargest_ = std::max(least, dragStart_ + static_cast<int>(extentOf(restIndex)) - least);
  };
  bar.dragged = [this, dockedIndex](int moved) {
    const int least = MulDiv(kSplitterMinimum96, dpi_, 96);
    const int extent = std::clamp(dragStart_ + moved, least, dragLargest_);
    Entry& entry = entries_[static_cast<size_t>(dockedIndex)];
    if (entry.extent == extent) return;
    entry.extent = extent;
    Layout();
  };
}

void Form::ApplyDpi(int dpi) {
  for (Entry& entry : entries_) {
    entry.extent = dpi == dpi_ ? entry.extent : MulDiv(entry.extent, dpi, dpi_);
  }
  dpi_ = dpi;
  fonts_ = std::make_unique<FormFonts>(dpi_);
  for (const auto& panel : panels_) panel->SetFont(fonts_->form, dpi_);
  for (const auto& [button, resource] : buttonPictures_) {
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->form), TRUE);
  }
  SendMessageW(tooltips_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_->form), FALSE);
  info_->SetFont(fonts_->info);
  leftView_->SetFont(fonts_->lists, dpi_);
  ordersView_->SetFont(fonts_->lists, dpi_);
  SetPictures();
  Layout();
}

void Form::SetPictures() {
  const HINSTANCE instance = ThisInstance();
  const int size = MulDiv(PictureSize96, dpi_, 96);
  std::vector<HIMAGELIST> lists;
  for (const auto& [button, resource] : buttonPictures_) {
    HIMAGELIST pictures = ButtonPictures(instance, resource, size);
    if (pictures == nullptr) continue;
    lists.push_back(pictures);
    wchar_t caption[8] = {};
    GetWindowTextW(button, caption, 8);
    BUTTON_IMAGELIST settings{};
    settings.himl = pictures;
    const int margin = MulDiv(kButtonPictureMargin96, dpi_, 96);
    settings.margin = {margin, 0, 0, 0};
    settings.uAlign =
        caption[0] == L'\0' ? BUTTON_IMAGELIST_ALIGN_CENTER : BUTTON_IMAGELIST_ALIGN_LEFT;
    SendMessageW(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&settings));
  }
  for (HIMAGELIST old : imageLists_) ImageList_Destroy(old);
  imageLists_ = std::move(lists);

  HIMAGELIST folders = FolderPictures(instance, size);
  folderList_->SetLook(fonts_->form, folders, dpi_);
  if (folderPictures_ != nullptr) ImageList_Destroy(folderPictures_);
  folderPictures_ = folders;
}

RECT Form::ContentAreaOf(int container) const {
  if (container == 0) {
    RECT client{};
    GetClientRect(window_, &client);
    return client;
  }
  const HWND window = entries_[static_cast<size_t>(container)].window;
  for (const auto& panel : panels_) {
    if (panel->Handle() == window) return panel->ContentArea();
  }
  RECT client{};
  GetClientRect(window, &client);
  return client;
}

void Form::Layout() {
  if (window_ == nullptr) return;
  // Parents come before their children, so every container has its new
  // size when its own children are placed.
  for (size_t container = 0; container < entries_.size(); ++container) {
    std::vector<size_t> children;
    std::vector<DockItem> items;
    for (size_t i = 0; i < entries_.size(); ++i) {
      const Entry& entry = entries_[i];
      if (entry.parent != static_cast<int>(container)) continue;
      children.push_back(i);
      items.push_back({entry.dock, entry.extent, Scaled(entry.place96, dpi_)});
    }
    if (children.empty()) continue;
    const std::vector<RECT> rects = DockRects(ContentAreaOf(static_cast<int>(container)), items);
    // Only the controls whose place changed are moved, all of a container at
    // once.
    const HWND parent = entries_[container].window;
    HDWP moves = BeginDeferWindowPos(static_cast<int>(children.size()));
    for (size_t k = 0; k < children.size(); ++k) {
      const HWND child = entries_[children[k]].window;
      const RECT& r = rects[k];
      RECT now{};
      GetWindowRect(child, &now);
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&now), 2);
      if (EqualRect(&now, &r)) continue;
      if (moves != nullptr) {
        moves = DeferWindowPos(moves, child, nullptr, r.left, r.top, r.right - r.left,
                               r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
    if (moves != nullptr) EndDeferWindowPos(moves);
  }
}

bool Form::Start(std::string_view executablePath) {
  bool mayShow = true;
  try {
    mayShow = workbench_.Start(executablePath);
  } catch (const std::exception& error) {
    // The window opens with what was loaded before the failing step.
    dialogs_.ShowError(window_, FromUtf8(error.what()));
  }
  RefreshView(true);
  return mayShow;
}

void Form::ShowCentred() {
  if (window_ == nullptr) return;
  const int dpi = DpiOf(window_);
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
}

template <typename Command>
void Form::Run(Command&& command) {
  try {
    if (command() == CommandResult::Busy) return;
  } catch (const std::exception& error) {
    // A PlatformError above all; whatever a command raises ends that command
    // only, and the window goes on.
    dialogs_.ShowError(window_, FromUtf8(error.what()));
  }
  if (window_ == nullptr) return;
  RefreshView(false);
  if (closePending_ && !workbench_.Importing()) {
    closePending_ = false;
    DestroyWindow(window_);
  }
}

void Form::ImportReport() {
  Run([this] { return workbench_.Import(); });
}

void Form::CopyOrders() {
  // Refused like every other command while an import reads a header.
  if (workbench_.Importing()) return;
  ordersView_->SelectAll();
  const Text orders = workbench_.OrdersText();
  if (orders.empty()) return;
  PutOnClipboard(window_, FromCp1251(orders));
}

void Form::GenerateNames() {
  Run([this] { return workbench_.Generate(); });
}

void Form::RestoreNames() {
  Run([this] { return workbench_.Restore(); });
}

void Form::OpenFolder() {
  Run([this] { return workbench_.OpenFolder(); });
}

void Form::GoHome() {
  // Going home always reads the program folder's subfolders afresh.
  shownFolder_.clear();
  Run([this] { return workbench_.Home(); });
}

void Form::EnterFolder(const Text& folder) {
  workbench_.EnterFolder(folder);
  shownFolder_.clear();
  RefreshView(false);
}

void Form::RefreshView(bool rebuildFolders) {
  leftView_->Refresh();
  ordersView_->Refresh();
  info_->SetText(FromCp1251(workbench_.InfoLine()));
  if (rebuildFolders || !anyShown_ || workbench_.FolderListCurrent() != shownFolder_) {
    shownFolder_ = workbench_.FolderListCurrent();
    folderList_->SetRows(workbench_.FolderListRows(), workbench_.FolderHighlighted());
  }
  anyShown_ = true;
}

void Form::OnCommand(int id, WORD code) {
  const size_t index = static_cast<size_t>(id - kFirstControlId);
  if (id < kFirstControlId || index >= entries_.size()) return;
  const std::string& name = entries_[index].name;
  if (name == "DirList") {
    folderList_->Notified(code);
    return;
  }
  // A disabled button's click is no click: not every system refuses a
  // BM_CLICK of a disabled button by itself.
  if (code != BN_CLICKED || !IsWindowEnabled(entries_[index].window)) return;
  if (name == "BitBtn1") ImportReport();
  if (name == "BitBtn2") CopyOrders();
  if (name == "BitBtn3") GenerateNames();
  if (name == "BitBtn4") RestoreNames();
  if (name == "BitBtn5") OpenFolder();
  if (name == "BitBtn6") GoHome();
}

void Form::OnDropFiles(HDROP drop) {
  // The first of the dropped names that is a file; folders are passed over.
  Text file;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count && file.empty(); ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    DragQueryFileW(drop, i, name.data(), length + 1);
    name.resize(length);
    // Asked of the window's own file system, like every other path.
    const Text path = ToUtf8(name);
    if (!path.empty() && fs_.FileExists(path)) file = path;
  }
  DragFinish(drop);
  if (file.empty()) return;
  Run([this, &file] { return workbench_.ImportFile(file); });
}

void Form::OnClose() {
  if (workbench_.Importing()) {
    // The import is on the stack below this message: the window goes once
    // it has ended.
    closePending_ = true;
    return;
  }
  DestroyWindow(window_);
}

LRESULT CALLBACK Form::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    form->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
  }
  auto* form = reinterpret_cast<Form*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    form->window_ = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return form->Handle(message, wParam, lParam);
}

LRESULT Form::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      if (!entries_.empty()) Layout();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (folderList_ != nullptr && item->hwndItem == folderList_->Handle()) {
        folderList_->Draw(*item);
        return TRUE;
      }
      break;
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      item->itemHeight = static_cast<UINT>(MulDiv(DirList::RowHeight96, dpi_, 96));
      return TRUE;
    }
    case WM_CTLCOLORLISTBOX:
      if (folderList_ != nullptr && reinterpret_cast<HWND>(lParam) == folderList_->Handle()) {
        return reinterpret_cast<LRESULT>(folderList_->BackgroundBrush());
      }
      break;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DESTROY:
      if (quitOnDestroy_) PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      ApplyDpi(LOWORD(wParam));
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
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
