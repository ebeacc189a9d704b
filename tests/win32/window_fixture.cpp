// SPDX-License-Identifier: MIT
#include "tests/win32/window_fixture.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "win32/dir_list.h"
#include "win32/frames.h"
#include "win32/lines_view.h"
#include "win32/wide.h"

namespace tarnix::win32::testing {
namespace {

// Drives a window through messages sent to its controls and reads back what they show as text,
// rows and pixels. Apart from the folder and file helpers, the fixture's methods reach the window
// through `form`, so Start, or a test setting `form` itself, has to come first. Sent messages are
// handled before the call returns, while posted ones wait for Pump or for the window's own message
// handling. Dialogs take their answers from queues that a test fills beforehand. Render walks the
// window tree and composes one picture from a separate bitmap for each window.
HBITMAP MakeDib(HDC dc, int width, int height, void** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

// Paints a window's client area into its own bitmap, then its visible
// children over it, bottom of the z-order first; `origin` is the screen
// place of the target's corner.
void RenderInto(HWND window, HDC target, POINT origin) {
  RECT client{};
  GetClientRect(window, &client);
  POINT corner{0, 0};
  ClientToScreen(window, &corner);
  if (client.right > 0 && client.bottom > 0) {
    HDC dc = CreateCompatibleDC(target);
    void* bits = nullptr;
    HBITMAP bitmap = MakeDib(target, client.right, client.bottom, &bits);
    const HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    // Without PRF_CHILDREN the window is asked for its own content alone; the loop below adds the
    // children.
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
    // Both corners are screen places, so their difference is the place in the target: a child at
    // (130, 90) with the origin at (100, 50) lands at (30, 40).
    BitBlt(target, corner.x - origin.x, corner.y - origin.y, client.right, client.bottom, dc, 0, 0,
           SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // GW_HWNDLAST is the bottom sibling and GW_HWNDPREV climbs from there, so where siblings overlap
  // the upper one is painted last. Without children the inner call gives null and the loop does
  // not run.
  for (HWND child = GetWindow(GetWindow(window, GW_CHILD), GW_HWNDLAST); child != nullptr;
       child = GetWindow(child, GW_HWNDPREV)) {
    if (IsWindowVisible(child)) RenderInto(child, target, origin);
  }
}

}  // namespace

std::optional<std::wstring> ScriptedDialogs::ChooseFile(HWND owner,
                                                        const OpenFileRequest& request) {
  // Recorded before the hook runs and before an answer is looked for, so cancelled dialogs count
  // too, and a request and its owner share an index.
  requests.push_back(request);
  owners.push_back(owner);
  if (whileOpen) {
    // The member is emptied before the call, so a dialog opened from inside the hook does not run
    // it again, and the hook may set another for a later dialog.
    const std::function<void()> once = std::exchange(whileOpen, nullptr);
    once();
  }
  // Looked at after the hook, so an answer that the hook queues still serves this dialog.
  if (answers.empty()) {
    ++unexpectedDialogs;
    return std::nullopt;
  }
  std::optional<std::wstring> answer = answers.front();
  answers.pop_front();
  return answer;
}

RECT RectIn(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::wstring TextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // The reported length leaves out the closing NUL and may exceed the real one, so the text is cut
  // to the count actually copied.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return text;
}

void Pump() {
  MSG message;
  // The null window takes messages for every window of this thread. Messages posted by the
  // handlers are taken as well, and the loop ends without waiting once the queue is empty.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

Picture Render(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  Picture picture;
  picture.width = client.right;
  picture.height = client.bottom;
  // An empty client area gives a picture without pixels, on which At must not be called.
  if (picture.width <= 0 || picture.height <= 0) return picture;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = MakeDib(screen, picture.width, picture.height, &bits);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RenderInto(window, dc, origin);
  // GDI may still hold drawing calls in a batch; they must be finished before the bitmap's memory
  // is read directly.
  GdiFlush();
  const auto* pixels = static_cast<const uint32_t*>(bits);
  // Rows of 32-bit pixels need no padding and the top row is first, so the memory already has the
  // y * width + x order that At expects.
  picture.pixels.assign(pixels, pixels + picture.width * picture.height);
  // The top byte is no part of the colour and is cleared so that pixels compare equal to plain
  // 0xRRGGBB values.
  for (uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return picture;
}

// Measures the spread between the strongest and weakest channel: 0xC0C0C0 gives 0 and is grey,
// 0xFF8080 gives 255 - 128 = 127 and is coloured. A spread of exactly 60 still counts as grey.
bool Coloured(uint32_t pixel) {
  const int r = static_cast<int>((pixel >> 16) & 0xFF);
  const int g = static_cast<int>((pixel >> 8) & 0xFF);
  const int b = static_cast<int>(pixel & 0xFF);
  return std::max({r, g, b}) - std::min({r, g, b}) > 60;
}

std::wstring TooltipOf(HWND tooltips, HWND control) {
  std::wstring text(1024, L'\0');
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // A tooltip control finds a tool by the pair of hwnd and uId, here the parent and the control's
  // own handle.
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = text.data();
  SendMessageW(tooltips, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
  text.resize(wcslen(text.c_str()));
  return text;
}

std::optional<std::wstring> ClipboardText() {
  if (!OpenClipboard(nullptr)) return std::nullopt;
  std::optional<std::wstring> text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      // Copied while locked; the memory stays the clipboard's and is not freed here.
      text = std::wstring(chars);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  // Once this succeeds the system owns the memory, so it must not be freed here.
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

void HoldControl(bool held) {
  BYTE keys[256] = {};
  // The other keys keep their state, since the whole table is written back. The high bit, 0x80,
  // marks a key as down, and control stays down for this thread until it is let go.
  GetKeyboardState(keys);
  keys[VK_CONTROL] = held ? 0x80 : 0;
  keys[VK_LCONTROL] = held ? 0x80 : 0;
  SetKeyboardState(keys);
}

HDROP MakeDrop(const std::vector<std::wstring>& files) {
  size_t chars = 1;  // the list ends with one more NUL
  for (const std::wstring& file : files) chars += file.size() + 1;
  // The zeroed memory supplies the NUL after each name and the final one, as only the characters
  // are copied below. For "a" and "bc" that is 1 + 2 + 3 = 6 characters.
  HGLOBAL memory =
      GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + chars * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->pt = {10, 10};
  drop->fNC = FALSE;
  drop->fWide = TRUE;
  auto* at = reinterpret_cast<wchar_t*>(drop + 1);
  for (const std::wstring& file : files) {
    std::memcpy(at, file.c_str(), file.size() * sizeof(wchar_t));
    at += file.size() + 1;
  }
  GlobalUnlock(memory);
  // The memory is not freed here: it passes to whoever handles the drop.
  return static_cast<HDROP>(memory);
}

std::wstring W(std::string_view utf8) { return FromUtf8(utf8); }

// A closing '\n' yields a last empty line: "a\n" gives "a" and "". A '\r' stays in its line.
std::vector<std::wstring> SplitLines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  if (text.empty()) return lines;
  size_t at = 0;
  for (;;) {
    const size_t end = text.find(L'\n', at);
    lines.push_back(text.substr(at, end == std::wstring::npos ? end : end - at));
    if (end == std::wstring::npos) return lines;
    at = end + 1;
  }
}

WindowFixture::WindowFixture() { clock.now = "20.12.2026 04:18:18"; }

WindowFixture::~WindowFixture() {
  // Destroyed here, while the services given to it still exist, so that Pump can then clear what
  // it left in the thread's queue before another test runs.
  form.reset();
  Pump();
}

std::string WindowFixture::Write(const std::string& relative, const std::string& bytes) const {
  return folder.Write(relative, bytes);
}

std::vector<std::string> WindowFixture::Snapshot() const {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
    if (!entry.is_regular_file()) continue;
    const std::string relative =
        std::filesystem::relative(entry.path(), folder.Path()).generic_string();
    files.push_back(relative + "=" + folder.Read(relative));
  }
  // Directory iteration has no fixed order; sorting lets two snapshots be compared directly.
  // Folders are not listed, so a new empty one goes unnoticed.
  std::sort(files.begin(), files.end());
  return files;
}

bool WindowFixture::Start() {
  form = std::make_unique<Form>(FormServices{fs, clock, random, dialogs, language});
  const bool agreed = form->Start(Folder() + "Tarnix.exe");
  if (agreed) form->ShowCentred();
  Pump();
  return agreed;
}

HWND WindowFixture::Control(const char* name) const {
  const HWND control = form->Control(name);
  // The test is marked as failed but goes on, and the caller receives the null handle.
  if (control == nullptr) ADD_FAILURE() << "no control " << name;
  return control;
}

void WindowFixture::Click(const char* button) const {
  SendMessageW(Control(button), BM_CLICK, 0, 0);
}

std::vector<std::wstring> WindowFixture::Lines(const char* memo) const {
  // Any name other than "Memo1" selects the orders view.
  const LinesView& view = std::string_view(memo) == "Memo1" ? form->LeftView() : form->OrdersView();
  return SplitLines(view.AllText());
}

std::wstring WindowFixture::Info() const { return form->Info().GetText(); }

std::vector<std::wstring> WindowFixture::FolderRows() const {
  std::vector<std::wstring> rows;
  const HWND list = form->FolderList().Handle();
  const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto length = static_cast<int>(SendMessageW(list, LB_GETTEXTLEN, i, 0));
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    rows.push_back(text);
  }
  return rows;
}

std::wstring WindowFixture::CurrentFolderRow() const {
  // None once the window, and its list box, have gone.
  const std::vector<std::wstring> rows = FolderRows();
  // A negative row turns into a huge index, so the one comparison below covers it too.
  const auto current = static_cast<size_t>(form->FolderList().CurrentRow());
  return current < rows.size() ? rows[current] : std::wstring();
}

int WindowFixture::HighlightedRow() const { return form->FolderList().HighlightedRow(); }

int WindowFixture::FolderRow(const std::wstring& caption) const {
  const std::vector<std::wstring> rows = FolderRows();
  // Of rows with equal captions the topmost is found.
  const auto at = std::find(rows.begin(), rows.end(), caption);
  return at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
}

POINT WindowFixture::RowPoint(int row) const {
  RECT rect{};
  SendMessageW(form->FolderList().Handle(), LB_GETITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&rect));
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void WindowFixture::ClickRow(const std::wstring& caption) const {
  const int row = FolderRow(caption);
  // A failed assertion leaves this method only; the caller carries on.
  ASSERT_GE(row, 0) << "no folder row " << ToUtf8(caption);
  const HWND list = form->FolderList().Handle();
  const POINT at = RowPoint(row);
  const LPARAM point = MAKELPARAM(at.x, at.y);
  SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessageW(list, WM_LBUTTONUP, 0, point);
}

void WindowFixture::DoubleClickRow(const std::wstring& caption) const {
  // A real double-click starts with a press and a release.
  ClickRow(caption);
  // Looked up again because the first click may have changed the rows.
  const int row = FolderRow(caption);
  if (row < 0) return;  // ClickRow has failed the test
  const POINT at = RowPoint(row);
  const LPARAM point = MAKELPARAM(at.x, at.y);
  const HWND list = form->FolderList().Handle();
  SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
  SendMessageW(list, WM_LBUTTONUP, 0, point);
}

}  // namespace tarnix::win32::testing
