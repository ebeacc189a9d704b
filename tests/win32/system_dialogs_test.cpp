// SPDX-License-Identifier: MIT
// The real dialogs behind the seam: how the open dialog and the message
// boxes are set up, answered from their own message loop as a user would, and their
// buttons in the window's language whatever the system's (see
// CMakeLists.txt: the tests run under a Russian and an English system).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/texts/language.h"
#include "tests/support/temp_folder.h"
#include "tests/win32/window_fixture.h"
#include "win32/system_dialogs.h"
#include "win32/ui_language.h"
#include "win32/wide.h"

// After <windows.h>, which the headers above bring.
#include <commctrl.h>

namespace tarnix::win32::testing {
namespace {

// The control identifiers of the common open dialog.
constexpr int kFileName = 0x47C;   // cmb13: the file name box
constexpr int kFileTypes = 0x470;  // cmb1: the file types
constexpr int kReadOnly = 0x410;   // chx1: the read-only box

// Answers the next dialog this thread shows, as a user would: once the
// dialog is activated (it has made its controls and set their texts), a
// message posted to it runs `answer` from the dialog's own message loop.
// One answerer at a time on a thread.
class Answerer {
 public:
  explicit Answerer(std::function<void(HWND)> answer) : answer_(std::move(answer)) {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CBT, &Answerer::OnCbt, nullptr, GetCurrentThreadId());
  }
  ~Answerer() {
    if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  Answerer(const Answerer&) = delete;
  Answerer& operator=(const Answerer&) = delete;

 private:
  static constexpr UINT kAnswer = WM_APP + 0x2A;

  static bool IsDialog(HWND window) {
    wchar_t type[16] = {};
    GetClassNameW(window, type, 16);
    return std::wstring_view(type) == L"#32770" && GetParent(window) == nullptr;
  }
  static LRESULT CALLBACK OnCbt(int code, WPARAM wParam, LPARAM lParam) {
    const auto window = reinterpret_cast<HWND>(wParam);
    Answerer* self = current_;
    if (code == HCBT_ACTIVATE && self != nullptr && !self->posted_ && IsDialog(window)) {
      self->posted_ = true;
      SetWindowSubclass(window, &Answerer::OnDialog, 0, reinterpret_cast<DWORD_PTR>(self));
      PostMessageW(window, kAnswer, 0, 0);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static LRESULT CALLBACK OnDialog(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR id, DWORD_PTR data) {
    if (message != kAnswer) return DefSubclassProc(dialog, message, wParam, lParam);
    RemoveWindowSubclass(dialog, &Answerer::OnDialog, id);
    reinterpret_cast<Answerer*>(data)->answer_(dialog);
    return 0;
  }

  static thread_local Answerer* current_;
  std::function<void(HWND)> answer_;
  HHOOK hook_ = nullptr;
  bool posted_ = false;
};
thread_local Answerer* Answerer::current_ = nullptr;

// Whether a control is shown by its own style, whatever its dialog's.
bool Shows(HWND control) {
  return control != nullptr && (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

std::wstring ItemText(HWND dialog, int id) {
  wchar_t text[512] = {};
  GetDlgItemTextW(dialog, id, text, 512);
  return text;
}

TEST(SystemDialogs, TheOpenDialogIsSetUpAsAskedAndGivesTheChosenFile) {
  tarnix::testing::TempFolder folder;
  const std::string report = folder.Write("turn12.rep", "");
  const OpenFileRequest request{
      std::wstring(L"Отчеты ZETT\0*.REP\0Текстовые файлы\0*.TXT\0Все файлы\0*.*\0\0", 55), L"TXT",
      W(folder.Folder())};
  std::vector<wchar_t> buffer;
  const OPENFILENAMEW settings = OpenFileSettings(nullptr, request, buffer);
  EXPECT_EQ(settings.nFilterIndex, 1u);
  EXPECT_EQ(std::wstring(settings.lpstrDefExt), L"TXT");
  EXPECT_EQ(std::wstring(settings.lpstrInitialDir), W(folder.Folder()));
  for (const DWORD flag :
       {OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST, OFN_HIDEREADONLY, OFN_ENABLESIZING, OFN_EXPLORER}) {
    EXPECT_EQ(settings.Flags & flag, flag) << flag;
  }
  EXPECT_GE(settings.nMaxFile, static_cast<DWORD>(MAX_PATH));

  std::vector<std::wstring> types;
  bool readOnlyShown = true;
  SystemDialogs dialogs(Language::Russian);
  std::optional<std::wstring> chosen;
  {
    Answerer answerer([&](HWND dialog) {
      const HWND typeList = GetDlgItem(dialog, kFileTypes);
      const auto count = static_cast<int>(SendMessageW(typeList, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        SendMessageW(typeList, CB_GETLBTEXT, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(text));
        types.push_back(text);
      }
      readOnlyShown = Shows(GetDlgItem(dialog, kReadOnly));
      SetDlgItemTextW(dialog, kFileName, L"turn12.rep");
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    chosen = dialogs.ChooseFile(nullptr, request);
  }
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(_wcsicmp(chosen->c_str(), W(report).c_str()), 0) << ToUtf8(*chosen);
  ASSERT_EQ(types.size(), 3u);
  EXPECT_EQ(types[0].substr(0, 11), L"Отчеты ZETT");
  EXPECT_EQ(types[1].substr(0, 15), L"Текстовые файлы");
  EXPECT_EQ(types[2].substr(0, 9), L"Все файлы");
  EXPECT_FALSE(readOnlyShown);
}

TEST(SystemDialogs, ACancelledOpenDialogGivesNothing) {
  tarnix::testing::TempFolder folder;
  const OpenFileRequest request{std::wstring(L"All\0*.*\0\0", 9), L"TXT", W(folder.Folder())};
  SystemDialogs dialogs(Language::Russian);
  std::optional<std::wstring> chosen = L"unset";
  {
    Answerer answerer([](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    chosen = dialogs.ChooseFile(nullptr, request);
  }
  EXPECT_FALSE(chosen.has_value());
}

struct BoxCase {
  const char* name;
  bool error;
};

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, AreTitledWithTheApplicationTitleAndShowTheText) {
  SystemDialogs dialogs(Language::Russian);
  const std::wstring text = L"Шалишь, милок. Это не наш каталог ...";
  std::wstring title;
  std::wstring shown;
  int buttons = 0;
  {
    Answerer answerer([&](HWND dialog) {
      title = TextOf(dialog);
      shown = ItemText(dialog, 0xFFFF);
      for (const int id : {IDOK, IDCANCEL, IDYES, IDNO}) {
        if (GetDlgItem(dialog, id) != nullptr) ++buttons;
      }
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    if (GetParam().error) {
      dialogs.ShowError(nullptr, text);
    } else {
      dialogs.ShowMessage(nullptr, text);
    }
  }
  EXPECT_EQ(title, L"Shipmask");
  EXPECT_EQ(shown, text);
  EXPECT_EQ(buttons, 1) << "one OK button";
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxes,
                         ::testing::Values(BoxCase{"Message", false}, BoxCase{"Error", true}),
                         [](const auto& box) { return std::string(box.param.name); });

// The buttons' words of a question box and of the open dialog, without the
// '&' of their keys.
struct ButtonWords {
  std::wstring yes, no, cancel, open;
  bool operator==(const ButtonWords&) const = default;
};

void PrintTo(const ButtonWords& words, std::ostream* os) {
  *os << ToUtf8(words.yes + L" | " + words.no + L" | " + words.cancel + L" | " + words.open);
}

std::wstring Shown(HWND dialog, int id) {
  std::wstring text = ItemText(dialog, id);
  std::erase(text, L'&');
  return text;
}

bool UnderWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The thread's preferred UI languages, each followed by '|'.
std::wstring ThreadLanguages() {
  ULONG count = 0;
  ULONG size = 0;
  if (!GetThreadPreferredUILanguages(MUI_LANGUAGE_NAME | MUI_THREAD_LANGUAGES, &count, nullptr,
                                     &size)) {
    return L"(none)";
  }
  std::wstring names(size, L'\0');
  GetThreadPreferredUILanguages(MUI_LANGUAGE_NAME | MUI_THREAD_LANGUAGES, &count, names.data(),
                                &size);
  names.resize(size > 1 ? size - 1 : 0);  // the list's final NUL
  std::replace(names.begin(), names.end(), L'\0', L'|');
  return names;
}

// What the system's dialogs say in a new thread that speaks `language` as
// the window's does, or, given nullopt, that chose no language; with the
// thread's preferred UI languages then.
struct ThreadWords {
  ButtonWords words;
  std::wstring threadLanguages;
};

ThreadWords WordsOfThread(std::optional<Language> language) {
  ThreadWords out;
  std::thread([&] {
    if (language) SpeakInThread(*language);
    out.threadLanguages = ThreadLanguages();
    SystemDialogs dialogs(language.value_or(HostLanguage()));
    {
      Answerer answerer([&](HWND box) {
        out.words.yes = Shown(box, IDYES);
        out.words.no = Shown(box, IDNO);
        out.words.cancel = Shown(box, IDCANCEL);
        PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
      });
      dialogs.Ask(nullptr, L"?");
    }
    tarnix::testing::TempFolder folder;
    Answerer answerer([&](HWND dialog) {
      out.words.open = Shown(dialog, IDOK);
      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    dialogs.ChooseFile(nullptr, {std::wstring(L"All\0*.*\0\0", 9), L"TXT", W(folder.Folder())});
  }).join();
  return out;
}

// Whether the system has texts of its own in the language: one of its UI
// languages is of that language.
bool SystemSpeaks(Language language) {
  struct Search {
    std::wstring code;
    bool found = false;
  } search;
  const std::string_view code = LanguageCode(language);
  search.code.assign(code.begin(), code.end());
  EnumUILanguagesW(
      [](LPWSTR name, LONG_PTR data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        const std::wstring_view found(name);
        s->found = found.starts_with(s->code) &&
                   (found.size() == s->code.size() || found[s->code.size()] == L'-');
        return s->found ? FALSE : TRUE;
      },
      MUI_LANGUAGE_NAME, reinterpret_cast<LONG_PTR>(&search));
  return search.found;
}

// The boxes' and the open dialog's buttons speak the window's language in
// the thread that chose it; where the system has no texts in it, the same as
// a thread that chose none.
TEST(SystemDialogs, TheButtonsSpeakTheWindowsLanguage) {
  const struct {
    Language language;
    const wchar_t* locale;  // the first of the thread's UI languages
    ButtonWords words;
  } cases[] = {
      {Language::Russian, L"ru-RU", {L"Да", L"Нет", L"Отмена", L"Открыть"}},
      {Language::English, L"en-US", {L"Yes", L"No", L"Cancel", L"Open"}},
  };
  const ButtonWords system = WordsOfThread(std::nullopt).words;
  for (const auto& c : cases) {
    SCOPED_TRACE(LanguageCode(c.language));
    if (c.language == HostLanguage()) {
      EXPECT_EQ(system, c.words) << "a thread that chose none speaks the user's language";
    }
    const ThreadWords shown = WordsOfThread(c.language);
    if (!SystemSpeaks(c.language)) {
      EXPECT_EQ(shown.words, system);
      continue;
    }
    EXPECT_EQ(shown.words.yes, c.words.yes);
    EXPECT_EQ(shown.words.no, c.words.no);
    EXPECT_EQ(shown.words.cancel, c.words.cancel);
    // Wine keeps no UI languages of a thread: its open dialog speaks the
    // user's language, its boxes the language they are given.
    if (!UnderWine()) {
      EXPECT_EQ(ToUtf8(shown.threadLanguages.substr(0, shown.threadLanguages.find(L'|'))),
                ToUtf8(c.locale));
      EXPECT_EQ(shown.words.open, c.words.open);
    }
  }
}

}  // namespace
}  // namespace tarnix::win32::testing
