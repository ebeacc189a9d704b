// SPDX-License-Identifier: MIT
// What assistive technology reads of the Windows window through Active
// Accessibility (AccessibleObjectFromWindow on each control, as a screen
// reader asks): every control's name, description and shortcut in the
// window's language; the lists' lines as their children, a marked line
// saying what its mark means; the selection and the focus on the lines;
// the picture buttons' names drawn as their pictures alone; a list's
// object that outlives its window answering no more; and the status strip,
// a live region, announced each time its text changes.
#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

#include "core/window/control_texts.h"
#include "core/window/form_layout.h"
#include "tests/win32/window_fixture.h"
#include "win32/lines_view.h"
#include "win32/painting.h"
#include "win32/wide.h"

namespace tarnix::win32::testing {
namespace {

std::string Report(int turn, const std::vector<std::string>& rows) {
  return tarnix::testing::MakeReport("Orion7", turn, rows);
}

VARIANT Child(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// A control's accessible object, as assistive technology gets it.
class Accessible {
 public:
  explicit Accessible(HWND control) {
    const HRESULT got =
        AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object_));
    EXPECT_EQ(got, S_OK);
  }
  ~Accessible() {
    if (object_ != nullptr) object_->Release();
  }
  Accessible(const Accessible&) = delete;
  Accessible& operator=(const Accessible&) = delete;

  IAccessible* operator->() const { return object_; }
  std::wstring Name(LONG child = CHILDID_SELF) const {
    return Text(&IAccessible::get_accName, child);
  }
  std::wstring Description(LONG child = CHILDID_SELF) const {
    return Text(&IAccessible::get_accDescription, child);
  }
  std::wstring Value(LONG child = CHILDID_SELF) const {
    return Text(&IAccessible::get_accValue, child);
  }
  std::wstring Shortcut(LONG child = CHILDID_SELF) const {
    return Text(&IAccessible::get_accKeyboardShortcut, child);
  }
  LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*), LONG child) const {
    VARIANT out;
    VariantInit(&out);
    if (object_ == nullptr || FAILED((object_->*get)(Child(child), &out)) || out.vt != VT_I4) {
      return -1;
    }
    return out.lVal;
  }
  LONG Role(LONG child = CHILDID_SELF) const { return Number(&IAccessible::get_accRole, child); }
  LONG State(LONG child) const { return Number(&IAccessible::get_accState, child); }
  LONG Count() const {
    LONG count = -1;
    if (object_ != nullptr) object_->get_accChildCount(&count);
    return count;
  }
  // The child a VARIANT answer names; 0 for the object itself, -1 for none.
  static LONG IdOf(const VARIANT& answer) { return answer.vt == VT_I4 ? answer.lVal : -1; }

 private:
  std::wstring Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*),
                    LONG child) const {
    BSTR text = nullptr;
    if (object_ == nullptr || FAILED((object_->*get)(Child(child), &text)) || text == nullptr) {
      return {};
    }
    std::wstring out(text, SysStringLen(text));
    SysFreeString(text);
    return out;
  }

  IAccessible* object_ = nullptr;
};

class AccessibleWindow : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  }
  void TearDown() override { CoUninitialize(); }
  bool Russian() const { return GetParam() == Language::Russian; }
};

TEST_P(AccessibleWindow, EveryControlHasItsNameInTheWindowsLanguage) {
  WindowFixture window;
  window.language = GetParam();
  ASSERT_TRUE(window.Start());
  const struct {
    const char* control;
    const wchar_t* russian;
    const wchar_t* english;
  } controls[] = {
      {"DirList", L"Каталоги игр и ходов", L"Game and turn folders"},
      {"BitBtn5", L"Прочитать", L"Open"},
      {"BitBtn6", L"Домой", L"Home"},
      {"LabelInfo", L"Игра и ход", L"Game and turn"},
      {"BitBtn1", L"Прочитать типы кораблей", L"Read the ship types"},
      {"Memo1", L"Исходные типы кораблей", L"Initial ship types"},
      {"BitBtn3", L"Сгенерировать случайные имена", L"Generate random names"},
      {"BitBtn4", L"Вернуть исходные имена", L"Give back the initial names"},
      {"BitBtn2", L"Копировать приказы", L"Copy the orders"},
      {"Memo2", L"Приказы", L"Orders"},
      {"LabelStatus", L"Строка состояния", L"Status"},
      {"GroupBox1", L"В приказ : ", L"For the orders : "},
  };
  for (const auto& c : controls) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(Accessible(window.Control(c.control)).Name(), Russian() ? c.russian : c.english);
  }
  // And so every control the window's table names, group boxes too.
  for (const FormControl& control : Form1Controls) {
    const std::string name = AccessibleName(control, GetParam());
    if (name.empty()) continue;
    SCOPED_TRACE(std::string(control.name));
    EXPECT_EQ(ToUtf8(Accessible(window.Control(std::string(control.name).c_str())).Name()), name);
  }
  // A button's description and shortcut tell its keys; the strip's value
  // is its line.
  const Accessible generate(window.Control("BitBtn3"));
  EXPECT_EQ(generate.Description(), Russian() ? L"Клавиши: Ctrl+G" : L"Shortcut: Ctrl+G");
  EXPECT_EQ(generate.Shortcut(), L"Ctrl+G");
  const Accessible read(window.Control("BitBtn5"));
  EXPECT_EQ(read.Description(),
            Russian() ? L"Прочитать инфу по заданной партии за заданный ход. Клавиши: F5"
                      : L"Open the lists of the chosen game and turn. Shortcut: F5");
  EXPECT_EQ(read.Shortcut(), L"F5");
  EXPECT_EQ(Accessible(window.Control("LabelStatus")).Value(),
            TextOf(window.Control("LabelStatus")));
  EXPECT_EQ(Accessible(window.Control("Memo2")).Description(),
            Russian() ? L"Приказы переименования, для приказов хода."
                      : L"The rename orders, for the turn's orders.");
}

TEST_P(AccessibleWindow, TheListsReadTheirLinesAndAMarkedLineSaysWhatItsMarkMeans) {
  WindowFixture window;
  window.language = GetParam();
  window.random = tarnix::testing::ScriptedRandom(tarnix::testing::DrawsForDifferentNames(8));
  ASSERT_TRUE(window.Start());
  window.dialogs.answers = {
      W(window.Write("t12.rep", Report(12, {"Alpha 1", "Beta 1", "Gamma 1"})))};
  window.Click("BitBtn1");
  window.Click("BitBtn3");
  const std::vector<std::wstring> renamed = window.Lines("Memo1");
  const std::string alpha = ToUtf8(renamed[0].substr(6));
  const std::string gamma = ToUtf8(renamed[2].substr(6));
  window.dialogs.answers = {
      W(window.Write("t13.rep", Report(13, {alpha + " 1", "Beta 1", gamma + " 1", "Delta 1"})))};
  window.Click("BitBtn1");
  window.Click("BitBtn3");

  const Accessible left(window.Control("Memo1"));
  EXPECT_EQ(left.Role(), ROLE_SYSTEM_LIST);
  ASSERT_EQ(left.Count(), 4);
  const std::vector<std::wstring> lines = window.Lines("Memo1");
  EXPECT_EQ(left.Name(1), lines[0]);
  EXPECT_EQ(left.Name(2),
            lines[1] + (Russian() ? L" — переименование не применено" : L" — rename not applied"));
  EXPECT_EQ(left.Name(3), lines[2]);
  EXPECT_EQ(left.Name(4), lines[3] + (Russian() ? L" — новый тип" : L" — new type"));
  EXPECT_EQ(left.Description(2).substr(0, 6), L"Beta: ");
  EXPECT_EQ(left.Description(1), L"");
  EXPECT_EQ(left.Role(2), ROLE_SYSTEM_LISTITEM);
  IDispatch* child = nullptr;
  EXPECT_EQ(left->get_accChild(Child(2), &child), S_FALSE) << "a line is a simple element";
  EXPECT_EQ(left->get_accChild(Child(5), &child), E_INVALIDARG) << "no fifth line";

  const Accessible orders(window.Control("Memo2"));
  const std::vector<std::wstring> written = window.Lines("Memo2");
  ASSERT_EQ(orders.Count(), static_cast<LONG>(written.size()));
  for (size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ(orders.Name(static_cast<LONG>(i) + 1), written[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibleWindow,
                         ::testing::Values(Language::Russian, Language::English),
                         [](const auto& language) {
                           return language.param == Language::Russian ? "Russian" : "English";
                         });

class AccessibleLines : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    window_.Write("ts0.dat", "Alpha\r\nBeta\r\nGamma\r\n");
    ASSERT_TRUE(window_.Start());
    SetForegroundWindow(window_.form->Handle());
    Pump();
  }
  void TearDown() override {
    window_.form.reset();
    CoUninitialize();
  }

  WindowFixture window_;
};

// The lines with the selection are selected; the focus is on the line of
// the selection's cursor while the list has it; a screen reader moves
// between the lines and finds them where they are painted.
TEST_F(AccessibleLines, TheSelectionTheFocusAndThePlacesOfTheLines) {
  window_.Click("BitBtn3");
  window_.Click("BitBtn2");  // selects every order
  const Accessible orders(window_.Control("Memo2"));
  for (LONG line = 1; line <= 3; ++line) {
    EXPECT_NE(orders.State(line) & STATE_SYSTEM_SELECTED, 0) << line;
  }
  SetFocus(window_.Control("Memo2"));
  VARIANT focus;
  ASSERT_EQ(orders->get_accFocus(&focus), S_OK);
  EXPECT_EQ(Accessible::IdOf(focus), 3) << "where the selection ends";
  EXPECT_NE(orders.State(3) & STATE_SYSTEM_FOCUSED, 0);

  // A click puts the cursor on a line: the focus follows, nothing selected.
  const LinesView& view = window_.form->LeftView();
  const POINT beta = view.PointOf({1, 2});
  SendMessageW(view.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(beta.x, beta.y));
  SendMessageW(view.Handle(), WM_LBUTTONUP, 0, MAKELPARAM(beta.x, beta.y));
  const Accessible left(view.Handle());
  ASSERT_EQ(left->get_accFocus(&focus), S_OK);
  EXPECT_EQ(Accessible::IdOf(focus), 2);
  EXPECT_EQ(orders.State(3) & STATE_SYSTEM_FOCUSED, 0) << "the orders lost the focus";
  EXPECT_EQ(left.State(2) & STATE_SYSTEM_SELECTED, 0);

  VARIANT next;
  ASSERT_EQ(left->accNavigate(NAVDIR_NEXT, Child(2), &next), S_OK);
  EXPECT_EQ(Accessible::IdOf(next), 3);
  EXPECT_EQ(left->accNavigate(NAVDIR_NEXT, Child(3), &next), S_FALSE) << "past the last line";
  ASSERT_EQ(left->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &next), S_OK);
  EXPECT_EQ(Accessible::IdOf(next), 1);

  LONG x = 0, y = 0, width = 0, height = 0;
  ASSERT_EQ(left->accLocation(&x, &y, &width, &height, Child(2)), S_OK);
  POINT corner{0, MulDiv(ListMargin96, window_.form->Dpi(), 96) + view.LineHeight()};
  ClientToScreen(view.Handle(), &corner);
  EXPECT_EQ(std::pair(x, y), std::pair(corner.x, corner.y));
  EXPECT_EQ(height, view.LineHeight());
  VARIANT hit;
  ASSERT_EQ(left->accHitTest(x + width / 2, y + height / 2, &hit), S_OK);
  EXPECT_EQ(Accessible::IdOf(hit), 2);
}

// A button drawn as its picture alone shows no text of its name: outside
// its picture only its face and bevel are painted.
TEST_F(AccessibleLines, APictureButtonDrawsItsPictureAlone) {
  SetFocus(window_.Control("Memo1"));
  for (const char* name : {"BitBtn1", "BitBtn2"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(TextOf(window_.Control(name)).empty());
    const Picture painted = Render(window_.Control(name));
    const int picture = MulDiv(16, window_.form->Dpi(), 96);
    const int left = (painted.width - picture) / 2, top = (painted.height - picture) / 2;
    const int bevel = MulDiv(ButtonRingInset96, window_.form->Dpi(), 96);
    const uint32_t face = painted.At(bevel + 1, painted.height / 2);
    for (int yy = bevel; yy < painted.height - bevel; ++yy) {
      for (int xx = bevel; xx < painted.width - bevel; ++xx) {
        const bool inPicture = xx >= left && xx < left + picture && yy >= top && yy < top + picture;
        if (!inPicture) {
          ASSERT_EQ(painted.At(xx, yy), face) << xx << ", " << yy;
        }
      }
    }
  }
}

// An object a screen reader still holds after the window has gone answers
// that it is disconnected, and does not reach into the view.
TEST_F(AccessibleLines, AListsObjectAnswersNoMoreOnceItsWindowIsGone) {
  IAccessible* kept = nullptr;
  ASSERT_EQ(AccessibleObjectFromWindow(window_.Control("Memo1"), static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&kept)),
            S_OK);
  LONG count = 0;
  EXPECT_EQ(kept->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 3);
  window_.form.reset();
  EXPECT_EQ(kept->get_accChildCount(&count), RPC_E_DISCONNECTED);
  BSTR name = nullptr;
  EXPECT_EQ(kept->get_accName(Child(1), &name), RPC_E_DISCONNECTED);
  EXPECT_EQ(name, nullptr);
  kept->Release();
}

// The window's events that a screen reader hooks (SetWinEventHook, out of
// context, as another process would: delivered through this thread's
// messages), with the strip's value read from the event's object as the
// event comes, as a screen reader reads it.
class HookedEvents {
 public:
  struct Event {
    DWORD event;
    std::wstring value;  // of the event's object
  };

  explicit HookedEvents(HWND strip) : strip_(strip) {
    hooked_ = this;
    hook_ = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr,
                            &HookedEvents::Heard, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    EXPECT_NE(hook_, nullptr);
  }
  ~HookedEvents() {
    if (hook_ != nullptr) UnhookWinEvent(hook_);
    hooked_ = nullptr;
  }
  HookedEvents(const HookedEvents&) = delete;
  HookedEvents& operator=(const HookedEvents&) = delete;

  // The strip's events so far, once as many as `count` have come or the
  // thread's messages have been waited for five seconds in vain.
  std::vector<Event> Take(size_t count) {
    for (int waits = 0; heard_.size() < count && waits < 50; ++waits) {
      Pump();
      if (heard_.size() < count) MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
    Pump();
    return std::exchange(heard_, {});
  }

 private:
  static void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                             DWORD, DWORD) {
    if (hooked_ == nullptr || window != hooked_->strip_ || object != OBJID_CLIENT ||
        child != CHILDID_SELF) {
      return;
    }
    IAccessible* accessible = nullptr;
    VARIANT self;
    VariantInit(&self);
    std::wstring value;
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                            static_cast<DWORD>(child), &accessible, &self))) {
      BSTR text = nullptr;
      if (SUCCEEDED(accessible->get_accValue(self, &text)) && text != nullptr) {
        value.assign(text, SysStringLen(text));
        SysFreeString(text);
      }
      accessible->Release();
    }
    hooked_->heard_.push_back({event, value});
  }

  static inline HookedEvents* hooked_ = nullptr;
  HWND strip_;
  HWINEVENTHOOK hook_ = nullptr;
  std::vector<Event> heard_;
};

TEST_F(AccessibleLines, TheStripIsALiveRegionAnnouncedWhenItsTextChanges) {
  HookedEvents events(window_.Control("LabelStatus"));
  window_.Click("BitBtn3");
  const std::wstring renamed = L"3 новых имени. Приказы готовы к копированию.";
  ASSERT_EQ(TextOf(window_.Control("LabelStatus")), renamed);
  const std::vector<HookedEvents::Event> told = events.Take(2);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].event, static_cast<DWORD>(EVENT_OBJECT_VALUECHANGE));
  EXPECT_EQ(told[1].event, static_cast<DWORD>(EVENT_OBJECT_LIVEREGIONCHANGED));
  for (const auto& event : told) EXPECT_EQ(event.value, renamed);

  window_.Click("BitBtn2");
  const std::vector<HookedEvents::Event> copied = events.Take(2);
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[1].event, static_cast<DWORD>(EVENT_OBJECT_LIVEREGIONCHANGED));
  EXPECT_EQ(copied[1].value, L"В буфер обмена скопированы 3 строки приказов.");
  // The same line again is no news: the next event is one of the test's.
  window_.Click("BitBtn2");
  NotifyWinEvent(EVENT_OBJECT_HELPCHANGE, window_.Control("LabelStatus"), OBJID_CLIENT,
                 CHILDID_SELF);
  const std::vector<HookedEvents::Event> again = events.Take(1);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].event, static_cast<DWORD>(EVENT_OBJECT_HELPCHANGE));
}

}  // namespace
}  // namespace tarnix::win32::testing
