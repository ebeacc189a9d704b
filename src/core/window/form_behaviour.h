// SPDX-License-Identifier: MIT
// What the window Form1 does, without drawing: its six buttons, its folder
// list, a file dropped on it, its start-up and its closing, each bound to
// the Workbench once for both windows. A window shows what it is told
// through FormView and reports what the user did through FormBehaviour.
#pragma once

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/strings.h"
#include "core/game/folder_list.h"
#include "core/game/workbench.h"
#include "core/texts/catalogue.h"
#include "core/window/form_layout.h"

namespace tarnix {

// What the window shows, as FormBehaviour tells it.
class FormView {
 public:
  virtual ~FormView() = default;
  // The two lists' views follow the Workbench's lists, which may have
  // changed since they were last shown.
  virtual void ShowLists() = 0;
  // The info line, code page 1251.
  virtual void ShowInfoLine(const Text& info) = 0;
  // The folder list's rows; `highlighted`: the current folder's row is
  // highlighted.
  virtual void ShowFolderRows(const std::vector<FolderRow>& rows, bool highlighted) = 0;
  // The standard error box with a platform error's text (its paths UTF-8).
  virtual void ShowError(const std::string& text) = 0;
  // The whole orders list is selected, as the copy button selects it.
  virtual void SelectAllOrders() = 0;
  // The orders' text (code page 1251) goes to the clipboard.
  virtual void PutOnClipboard(const Text& orders) = 0;
  // The window goes: a close that had to wait for an import.
  virtual void Close() = 0;
  // The status strip's line and its tooltip (UTF-8; the tooltip may be
  // empty).
  virtual void ShowStatus(const std::string& text, const std::string& tooltip) = 0;
};

// What a window needs from outside to make Form1; the window makes the
// rest. `Dialogs` is the window's own seam of its system's dialogs.
template <typename Dialogs>
struct FormServicesOf {
  FileSystem& fs;
  Clock& clock;
  RandomSource& random;
  Dialogs& dialogs;
  Language language;  // of every text the window shows
};

class FormBehaviour {
 public:
  // Every text it shows, and the Workbench's, is in `language`.
  FormBehaviour(WorkbenchServices services, FormView& view, Language language);

  Language language() const { return language_; }

  // Start-up before the window is shown. False when the program folder's
  // drive cannot be written: the message has been shown and the window must
  // not open. A platform error of start-up is shown in the error box and the
  // window opens with what was loaded. Everything is shown afterwards.
  // `dialogFolder`: where the open dialog starts before any report was read
  // (Workbench::Start).
  bool Start(std::string_view executablePath, std::string_view dialogFolder = {});

  // A button was pressed. A platform error that its command raises is shown
  // in the error box and the window goes on; the view follows the Workbench
  // afterwards, unless the command was refused as busy (an import is
  // reading a report header and the view must not change under it). The
  // copy is refused like every command meanwhile; otherwise it selects the
  // whole orders list and puts its text on the clipboard, nothing when it is
  // empty.
  //
  // Import, "-->", "<--" and the copy first follow the working folder's
  // files (Workbench::FollowFiles): lists that another program changed are
  // read and shown before the command starts, so that its dialogs and
  // questions stand over the lists it works from. The copy then copies the
  // orders as ts1.dat holds them now, and the strip says that the lists
  // were read anew; where they cannot be read, it copies nothing.
  void Press(FormCommand command);
  // Of the names a drop gives, the first that is a file, asked of the
  // window's file system: folders and names that are gone are passed over.
  // Nullopt for none: the window refuses the drop.
  std::optional<std::string> DroppedFile(std::span<const std::string> names) const;
  // A file was dropped on the window: it is imported, the files followed
  // first as for the import button.
  void DropFile(std::string_view path);
  // The window became the active one: it follows the working folder's files
  // and shows what changed, the strip saying so, unless a command is under
  // way (the window comes back from that command's own box or dialog then).
  // Nothing changed costs three stats and shows nothing.
  void Activated();
  // The pointer rests on a control (its name in Form1Controls), or, with
  // an empty name, on none: once it has moved onto a button, the status
  // strip shows the button's hint and its shortcut, until it leaves. A command's result is
  // shown at once and stays, also while the pointer rests on the button
  // that was pressed: only a move onto another control brings a hint back.
  // The same control told again changes nothing.
  void Hover(std::string_view control);
  // The folder list: a double-click or Enter on a folder makes it the
  // current one; a single click only highlights or unhighlights a row.
  void EnterFolder(std::string_view folder);
  void HighlightFolder(bool highlighted);
  // The user closes the window: answers whether it may go now (nothing is
  // saved: every command has saved its work). While an import reads a
  // report header or a command waits for a folder further down the stack it
  // may not; FormView::Close then closes it once that command has ended. A
  // wait for a folder ends at once, the command stopping before it wrote
  // anything there; its error box is not shown to a window that closes.
  bool Close();

  const Workbench& workbench() const { return workbench_; }

 private:
  // Shows the lists before the window's message box covers the window, so
  // that a command that changed them shows them changed behind it.
  class ShowingNotifier final : public Notifier {
   public:
    ShowingNotifier(Notifier& inner, FormBehaviour& form) : inner_(inner), form_(form) {}
    void ShowMessage(TextView text) override;
    Answer Ask(TextView question, const AnswerCaptions& captions) override;
    void Beep() override { inner_.Beep(); }
    // The status strip says that the command waits, and for which folder.
    void TellWaiting(std::string_view folder) override;

   private:
    Notifier& inner_;
    FormBehaviour& form_;
  };

  template <typename Command>
  void Run(FormCommand pressed, Command&& command);
  // The strip's line after a command that ended with `result`.
  void TellResult(FormCommand pressed, CommandResult result);
  // A command stopped by what it raised: the error box (not for a window
  // that is to close) and the strip.
  void Stop(const std::exception& error);
  // The close that waited for a command, once none is under way.
  void CloseIfPending();
  void TellImport(CommandResult result);
  void SetStatus(std::string text, std::string tooltip = {});
  // The view follows the Workbench; the folder list's rows are read again
  // when `folders` says so or when its current folder is not the one shown.
  void Refresh(bool folders);
  void Copy();
  // Follows the files before a command, showing the lists and the info
  // line where they changed; answers whether they did.
  bool FollowFirst();

  FormView& view_;
  FileSystem& fs_;
  Language language_;
  ShowingNotifier notifier_;
  Workbench workbench_;
  std::string status_;
  std::string statusTip_;
  bool hovering_ = false;
  std::string hovered_;
  std::string shownFolder_;
  bool anyShown_ = false;
  bool closePending_ = false;
  bool running_ = false;  // a command or a follow of the files is under way
};

}  // namespace tarnix
