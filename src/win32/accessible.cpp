// SPDX-License-Identifier: MIT
#include "win32/accessible.h"

#include <commctrl.h>
#include <initguid.h>
#include <oleacc.h>

#include <atomic>
#include <optional>

#include "core/window/control_texts.h"
#include "win32/lines_view.h"
#include "win32/wide.h"

namespace tarnix::win32 {
namespace {

// Answers WM_GETOBJECT in two ways. A control that was given texts is subclassed, and a request
// for its client area wraps the system's standard object in a new one that replaces a few answers
// and forwards the others. A list of lines keeps one object as long as its view lives, and that
// object works out its answers from the view and its model at the time of the call. Both kinds
// share a base with the COM reference count. Clients may hold references longer than the view
// exists, so the list's object is cut from the view before its owner lets go.
constexpr UINT_PTR kTextsSubclass = 0x7A11;
// The property that finds a control's texts again, to change them.
constexpr const wchar_t* kTextsProperty = L"TarnixAccessibleTexts";
// UI Automation's LiveSetting property, and its value for a polite region.
constexpr GUID kLiveSettingProperty = {
    0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
constexpr LONG kPolite = 1;

// A child id of a VARIANT: CHILDID_SELF for the object itself.
std::optional<LONG> ChildOf(const VARIANT& id) {
  // An id of another type gives nullopt, which compares unequal to CHILDID_SELF. NamedAccessible
  // therefore forwards such an id to the system's object, and the list of lines refuses it.
  if (id.vt != VT_I4) return std::nullopt;
  return id.lVal;
}

// Roles and states are also returned as VT_I4 values, so this builds those answers as well as
// child ids.
VARIANT ChildId(LONG id) {
  VARIANT out;
  VariantInit(&out);
  out.vt = VT_I4;
  out.lVal = id;
  return out;
}

// A text for a caller: S_FALSE and no string for an empty one.
HRESULT Give(const std::wstring& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  // The string is a copy that the caller must free. Empty texts have already left, so a null here
  // means that memory ran out.
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The reference count and the IDispatch of an accessible object, which
// answers through its IAccessible methods alone (no type information).
class AccessibleObject : public IAccessible {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
        riid == __uuidof(IAccessible)) {
      *out = static_cast<IAccessible*>(this);
      // The pointer handed out carries a reference of its own, which the caller has to release.
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is taken from the decrement itself: of two threads releasing at once only one sees
    // zero, and references_ must not be read again after the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 protected:
  // Protected, so that outside code ends an object through Release, and virtual, so that the
  // delete there runs the derived destructor.
  virtual ~AccessibleObject() = default;

 private:
  // The count starts at one for whoever calls new. That creator must call Release once, even after
  // handing the object to others.
  std::atomic<ULONG> references_{1};
};

// The system's object of a control's kind with the control's own name,
// description and shortcut (and its text as its value); everything else,
// the children's texts included, as the system's object tells it.
class NamedAccessible final : public AccessibleObject {
 public:
  // Takes over the caller's reference to standard without adding one. The texts are copied, so a
  // later SetAccessibleTexts changes what new objects say, not those already handed out.
  NamedAccessible(IAccessible* standard, HWND control, const AccessibleTexts& texts)
      : standard_(standard), control_(control), texts_(texts) {}

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* out) override {
    if (ChildOf(id) != CHILDID_SELF) return standard_->get_accName(id, out);
    return Give(texts_.name, out);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* out) override {
    // The window text is read at the time of the call, so the value follows the control even
    // though the other texts are a copy.
    if (ChildOf(id) != CHILDID_SELF || !texts_.textIsValue) return standard_->get_accValue(id, out);
    return Give(WindowText(control_), out);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* out) override {
    if (ChildOf(id) != CHILDID_SELF) return standard_->get_accDescription(id, out);
    return Give(texts_.description, out);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT id, BSTR* out) override {
    // Without a shortcut the system's object is asked instead. An empty name or description is not
    // passed on like this: it is answered with S_FALSE.
    if (ChildOf(id) != CHILDID_SELF || texts_.shortcut.empty()) {
      return standard_->get_accKeyboardShortcut(id, out);
    }
    return Give(texts_.shortcut, out);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    return standard_->get_accParent(out);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* out) override {
    return standard_->get_accChildCount(out);
  }
  // A child object obtained here is the system's own, without this wrapper around it.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** out) override {
    return standard_->get_accChild(id, out);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* out) override {
    return standard_->get_accRole(id, out);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* out) override {
    return standard_->get_accState(id, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT id, BSTR* out) override {
    return standard_->get_accHelp(id, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT id, LONG* topic) override {
    return standard_->get_accHelpTopic(file, id, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    return standard_->get_accFocus(out);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    return standard_->get_accSelection(out);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT id, BSTR* out) override {
    return standard_->get_accDefaultAction(id, out);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override {
    return standard_->accSelect(flags, id);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT id) override {
    return standard_->accLocation(x, y, w, h, id);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override {
    return standard_->accNavigate(direction, start, out);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override {
    return standard_->accHitTest(x, y, out);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT id) override {
    return standard_->accDoDefaultAction(id);
  }

 private:
  // Gives back the reference taken over in the constructor; forwarding needs standard_ until then.
  ~NamedAccessible() override { standard_->Release(); }

  IAccessible* standard_;
  HWND control_;
  AccessibleTexts texts_;
};

// The data is the AccessibleTexts that SetAccessibleTexts allocated for this window. This
// procedure owns it and frees it with the window.
LRESULT CALLBACK TextsSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR data) {
  auto* texts = reinterpret_cast<AccessibleTexts*>(data);
  // The object id is a 32-bit signed number, so lParam is narrowed before the comparison; on
  // 64-bit systems its upper half may differ.
  if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
    IAccessible* standard = nullptr;
    // If the system's object can't be made, the message goes on to the default handling and the
    // control answers without these texts.
    if (SUCCEEDED(CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&standard)))) {
      auto* named = new NamedAccessible(standard, window, *texts);
      const LRESULT answer = LresultFromObject(__uuidof(IAccessible), wParam, named);
      // LresultFromObject keeps the object alive for the client with references of its own, so the
      // creator's is dropped here. Without this each request would leave an object behind.
      named->Release();
      return answer;
    }
  }
  // The last message of the window: the subclass and the property go before the texts are freed,
  // so neither leads to freed memory. The message then still runs down the rest of the chain.
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, &TextsSubclass, kTextsSubclass);
    RemovePropW(window, kTextsProperty);
    delete texts;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void SetAccessibleTexts(HWND control, AccessibleTexts texts) {
  // A second call for the same control overwrites the texts in place. The subclass holds this same
  // address, so it needs no new registration and sees the new texts at the next request.
  if (auto* given = static_cast<AccessibleTexts*>(GetPropW(control, kTextsProperty))) {
    *given = std::move(texts);
    return;
  }
  auto* kept = new AccessibleTexts(std::move(texts));
  SetPropW(control, kTextsProperty, kept);
  // The property and the subclass must hold the same pointer: the first finds the texts for a
  // change, the second reads and finally deletes them.
  SetWindowSubclass(control, &TextsSubclass, kTextsSubclass, reinterpret_cast<DWORD_PTR>(kept));
}

void MakeLiveRegion(HWND control) {
  IAccPropServices* services = nullptr;
  // This needs COM set up in the calling thread. On failure the control just stays an ordinary
  // one, and AnnounceTextChange still sends its events.
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    return;
  }
  VARIANT polite;
  VariantInit(&polite);
  polite.vt = VT_I4;
  polite.lVal = kPolite;
  // Systems without live regions refuse the property; the text is then
  // read as a value change.
  services->SetHwndProp(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                        kLiveSettingProperty, polite);
  services->Release();
}

// The events carry no text: a client that hears them asks the control for its value. Call this
// after the window text has been changed, or the old text may be read.
void AnnounceTextChange(HWND control) {
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
  NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, control, OBJID_CLIENT, CHILDID_SELF);
}

// A list of lines: its children are simple elements, one a line, child id
// 1 for the first. The view answers what it shows until it is gone.
class LinesAccessibility::Object final : public AccessibleObject {
 public:
  // The view is borrowed, not owned, and must call for a Disconnect before it goes.
  explicit Object(const LinesView& view) : view_(&view) {}
  void Disconnect() { view_ = nullptr; }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (view_ == nullptr) return RPC_E_DISCONNECTED;
    // In Active Accessibility the parent of a client-area object is the window object of the same
    // window, not the client area of the parent window.
    return AccessibleObjectFromWindow(view_->Handle(), static_cast<DWORD>(OBJID_WINDOW),
                                      __uuidof(IDispatch), reinterpret_cast<void**>(out));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* out) override {
    if (out == nullptr) return E_POINTER;
    if (view_ == nullptr) return RPC_E_DISCONNECTED;
    *out = static_cast<LONG>(Count());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT id, IDispatch** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (view_ == nullptr) return RPC_E_DISCONNECTED;
    // S_FALSE with a null pointer tells the client to ask this object again with the line's child
    // id. CHILDID_SELF counts as no line here and is refused.
    return LineOf(id) ? S_FALSE : E_INVALIDARG;  // a line is a simple element
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT id, BSTR* out) override {
    // Answer has already checked the view and the id, so an absent line means the list itself and
    // a present one lies within the model.
    return Answer(id, out, [this](std::optional<size_t> line) {
      if (!line) return view_->Accessible().name;
      const ListViewModel& model = view_->Model();
      return FromUtf8(
          SpokenLine(model.LineText(*line), model.MarkOf(*line), view_->TextLanguage()));
    });
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT id, BSTR* out) override {
    // The empty text ends as S_FALSE, but going through Answer still reports a bad id or a view
    // that is gone.
    return Answer(id, out, [](std::optional<size_t>) { return std::wstring(); });
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT id, BSTR* out) override {
    return Answer(id, out, [this](std::optional<size_t> line) {
      if (!line) return view_->Accessible().description;
      const ListViewModel& model = view_->Model();
      const std::optional<CarriedKind> mark = model.MarkOf(*line);
      return mark ? FromUtf8(MarkTip(model.LineText(*line), *mark, view_->TextLanguage()))
                  : std::wstring();
    });
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT id, VARIANT* out) override {
    if (out == nullptr) return E_POINTER;
    VariantInit(out);
    if (view_ == nullptr) return RPC_E_DISCONNECTED;
    // After this check an id that LineOf doesn't know can only be CHILDID_SELF, which is why the
    // role below needs just two cases.
    if (!Valid(id)) return E_INVALIDARG;
    *out = ChildId(LineOf(id) ? ROLE_SYSTEM_LISTITEM : ROLE_SYSTEM_LIST);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT id, VARIANT* out) override {
    if (out == nullptr) return E_POINTER;
    VariantInit(out);
    if (view_ == nullptr) return RPC_E_DISCONNECTED;
    if (!Valid(id)) return E_INVALIDARG;
    *out = ChildId(static_cast<LONG>(StateOf(LineOf(id))));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* out) override { return Nothing(out); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) override {
    if (topic != nullptr) *topic = -1;
    return Nothing(file);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* out) override {
    return Nothing(out);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT, BSTR* out) override {
    return Nothing(out);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT id) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT id) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* out) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* out) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }

 private:
  // Count, LineOf, Valid and StateOf use view_ without testing it, so a method must have ruled out
  // null before it calls them.
  size_t Count() const { return view_->Model().RowCount(); }
  // The line of a child id; none for the list itself or an id of no line.
  std::optional<size_t> LineOf(const VARIANT& id) const {
    const std::optional<LONG> child = ChildOf(id);
    if (!child || *child < 1 || static_cast<size_t>(*child) > Count()) return std::nullopt;
    return static_cast<size_t>(*child - 1);
  }
  bool Valid(const VARIANT& id) const { return ChildOf(id) == CHILDID_SELF || LineOf(id); }
  DWORD StateOf(std::optional<size_t> line) const;
  // A text of the list (no line) or of a line, for a caller.
  template <typename Words>
  HRESULT Answer(const VARIANT& id, BSTR* out, Words words) const {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (view_ == nullptr) return RPC_E_DISCONNECTED;
    if (!Valid(id)) return E_INVALIDARG;
    // The words are asked for last, when the view and the id are known to be good, so the
    // callbacks need no checks of their own.
    return Give(words(LineOf(id)), out);
  }
  HRESULT Nothing(BSTR* out) const {
    if (out != nullptr) *out = nullptr;
    return view_ == nullptr ? RPC_E_DISCONNECTED : S_FALSE;
  }

  const LinesView* view_;
};

DWORD LinesAccessibility::Object::StateOf(std::optional<size_t> line) const {
  const bool focused = GetFocus() == view_->Handle();
  DWORD state = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_READONLY;
  // With the focus in the window both the list and its cursor line report themselves focused;
  // get_accFocus names the line.
  if (!line) return state | (focused ? STATE_SYSTEM_FOCUSED : 0);
  const ListViewModel& model = view_->Model();
  state |= STATE_SYSTEM_SELECTABLE;
  if (model.LineSelected(*line)) state |= STATE_SYSTEM_SELECTED;
  if (focused && model.Cursor().line == *line) state |= STATE_SYSTEM_FOCUSED;
  RECT client{};
  GetClientRect(view_->Handle(), &client);
  const long long top = model.RowTop(*line);
  if (top + view_->LineHeight() <= 0 || top >= client.bottom) state |= STATE_SYSTEM_OFFSCREEN;
  return state;
}

HRESULT LinesAccessibility::Object::get_accFocus(VARIANT* out) {
  if (out == nullptr) return E_POINTER;
  VariantInit(out);
  if (view_ == nullptr) return RPC_E_DISCONNECTED;
  if (GetFocus() != view_->Handle()) return S_FALSE;
  const LONG child = Count() > 0 ? static_cast<LONG>(view_->Model().Cursor().line) + 1 : 0;
  *out = ChildId(child == 0 ? CHILDID_SELF : child);
  return S_OK;
}

HRESULT LinesAccessibility::Object::get_accSelection(VARIANT* out) {
  if (out == nullptr) return E_POINTER;
  VariantInit(out);
  if (view_ == nullptr) return RPC_E_DISCONNECTED;
  // The selected lines follow each other: the first of them stands for
  // them when there are several.
  const ListViewModel& model = view_->Model();
  for (size_t line = model.SelectionStart().line; line <= model.SelectionEnd().line; ++line) {
    if (line < Count() && model.LineSelected(line)) {
      *out = ChildId(static_cast<LONG>(line) + 1);
      return S_OK;
    }
  }
  return S_FALSE;
}

HRESULT LinesAccessibility::Object::accSelect(LONG flags, VARIANT id) {
  if (view_ == nullptr) return RPC_E_DISCONNECTED;
  if (!Valid(id)) return E_INVALIDARG;
  // Only this flag on its own is accepted; combined with a selection flag it is refused too. The
  // focus goes to the whole list even for a line's id, and the cursor is not moved here.
  if (flags != SELFLAG_TAKEFOCUS) return DISP_E_MEMBERNOTFOUND;
  SetFocus(view_->Handle());
  return S_OK;
}

HRESULT LinesAccessibility::Object::accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT id) {
  if (x == nullptr || y == nullptr || w == nullptr || h == nullptr) return E_POINTER;
  if (view_ == nullptr) return RPC_E_DISCONNECTED;
  if (!Valid(id)) return E_INVALIDARG;
  RECT client{};
  GetClientRect(view_->Handle(), &client);
  const std::optional<size_t> line = LineOf(id);
  // A line keeps the full client width and takes its own top and height: a top of 40 and a height
  // of 20 give 40 to 60. It isn't clipped, so a line scrolled away gets a place outside the client
  // area.
  if (line) {
    client.top = static_cast<LONG>(view_->Model().RowTop(*line));
    client.bottom = client.top + view_->LineHeight();
  }
  // The rectangle is passed as its two corners, and a null target window means screen coordinates,
  // which the caller expects.
  MapWindowPoints(view_->Handle(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  *x = client.left;
  *y = client.top;
  *w = client.right - client.left;
  *h = client.bottom - client.top;
  return S_OK;
}

HRESULT LinesAccessibility::Object::accNavigate(LONG direction, VARIANT start, VARIANT* out) {
  if (out == nullptr) return E_POINTER;
  VariantInit(out);
  if (view_ == nullptr) return RPC_E_DISCONNECTED;
  if (!Valid(start)) return E_INVALIDARG;
  const auto count = static_cast<LONG>(Count());
  const std::optional<LONG> from = ChildOf(start);
  // Zero stands for nowhere and fails the range test below. In a list of 3, next from 3 gives 4
  // and previous from 1 gives 0, both S_FALSE; the last child of an empty list ends the same way,
  // as do directions not handled here.
  LONG to = 0;
  // Valid has accepted start, so from holds a value.
  if (*from == CHILDID_SELF) {
    if (direction == NAVDIR_FIRSTCHILD) to = 1;
    if (direction == NAVDIR_LASTCHILD) to = count;
  } else if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN) {
    to = *from + 1;
  } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP) {
    to = *from - 1;
  }
  if (to < 1 || to > count) return S_FALSE;
  *out = ChildId(to);
  return S_OK;
}

HRESULT LinesAccessibility::Object::accHitTest(LONG x, LONG y, VARIANT* out) {
  if (out == nullptr) return E_POINTER;
  VariantInit(out);
  if (view_ == nullptr) return RPC_E_DISCONNECTED;
  POINT at{x, y};
  ScreenToClient(view_->Handle(), &at);
  RECT client{};
  GetClientRect(view_->Handle(), &client);
  if (!PtInRect(&client, at)) return S_FALSE;
  // A point inside the client area where LineAt finds no line belongs to the list itself.
  const std::optional<size_t> line = view_->Model().LineAt({at.x, at.y});
  *out = ChildId(line ? static_cast<LONG>(*line) + 1 : CHILDID_SELF);
  return S_OK;
}

LinesAccessibility::LinesAccessibility(const LinesView& view) : object_(new Object(view)) {}

LinesAccessibility::~LinesAccessibility() {
  // Disconnect must come first: Release may delete the object, and if clients still hold it, it
  // must no longer point to the view.
  object_->Disconnect();
  object_->Release();
}

LRESULT LinesAccessibility::Answer(WPARAM wParam) {
  // The same object serves each request. The client's references are separate from the one held
  // here, which stays until the destructor.
  return LresultFromObject(__uuidof(IAccessible), wParam, object_);
}

}  // namespace tarnix::win32
