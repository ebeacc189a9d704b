// SPDX-License-Identifier: MIT
#include "core/window/form_behaviour.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/base/encoding.h"
#include "core/window/control_texts.h"

namespace tarnix {
namespace {

// Lines that hold more than blanks: the orders a list gives.
size_t LinesWithText(const LineList& list) {
  size_t count = 0;
  for (size_t i = 0; i < list.Count(); ++i) {
    // Only the space counts as blank here, so a line that holds a tab is counted as text.
    if (list.Get(i).find_first_not_of(' ') != std::string_view::npos) ++count;
  }
  return count;
}

std::string Number(size_t n) { return std::to_string(n); }

// A counted phrase in its form for n, n its "%1".
std::string Counted(CountedTextId id, Language language, size_t n) {
  // The number is used twice: Say picks the wording that fits n, and Fill then writes n into it.
  return Fill(Say(id, language, n), {Number(n)});
}

// Names in code page 1251, joined for a tooltip.
std::string Joined(const std::vector<Text>& names) {
  std::string out;
  for (const Text& name : names) {
    if (!out.empty()) out += ", ";
    out += Cp1251ToUtf8(name);
  }
  return out;
}

// What the strip adds after an import of a report that an earlier turn's
// names were carried into, and the tooltip that names the marked types.
// What could not be carried comes first, where the strip has room; the
// counts only when something was looked up (an unreadable left list leaves
// none).
void TellCarryOver(const CarryOver& carried, Language language, std::string& text,
                   std::string& tooltip) {
  if (carried.unreadable) {
    text += ' ';
    text += Fill(Say(TextId::StatusEarlierUnread, language), {*carried.unreadable});
  }
  if (carried.unpaired) {
    text += ' ';
    text += Fill(Say(TextId::StatusUnpaired, language), {carried.turn});
  }
  // The counts are unsigned sizes or tallies of names, and one that is above zero is enough to
  // show all three, so a line may well say that nothing was carried but two types are new.
  if (carried.carried + carried.notApplied + carried.newTypes > 0) {
    text += ' ';
    text += Fill(Say(TextId::StatusCarried, language),
                 {carried.turn, Counted(CountedTextId::CountCarried, language, carried.carried),
                  Counted(CountedTextId::CountNotApplied, language, carried.notApplied),
                  Counted(CountedTextId::CountNew, language, carried.newTypes)});
  }
  if (!carried.notAppliedNames.empty()) {
    tooltip = Fill(Say(TextId::TipNotApplied, language), {Joined(carried.notAppliedNames)});
  }
  if (!carried.newNames.empty()) {
    // The line break goes in only between two parts: new names alone start the tooltip without an
    // empty first line.
    if (!tooltip.empty()) tooltip += '\n';
    tooltip += Fill(Say(TextId::TipNew, language), {Joined(carried.newNames)});
  }
}

}  // namespace

// Called from the midst of a command, before Run reaches its own Refresh, so lists and info line
// are brought up to date here. The strip is left alone, since the command's result is not known
// yet.
void FormBehaviour::ShowingNotifier::ShowMessage(TextView text) {
  form_.view_.ShowLists();
  form_.view_.ShowInfoLine(form_.workbench_.InfoLine());
  inner_.ShowMessage(text);
}

void FormBehaviour::ShowingNotifier::TellWaiting(std::string_view folder) {
  form_.SetStatus(Fill(Say(TextId::StatusWaitingForFolder, form_.language_), {folder}));
  // Ends a button's hint first, so that the waiting line is what the strip shows and a later Hover
  // off the button does not count as leaving a hint.
  form_.hovering_ = false;
  form_.view_.ShowStatus(form_.status_, form_.statusTip_);
  inner_.TellWaiting(folder);
}

Answer FormBehaviour::ShowingNotifier::Ask(TextView question, const AnswerCaptions& captions) {
  form_.view_.ShowLists();
  form_.view_.ShowInfoLine(form_.workbench_.InfoLine());
  return inner_.Ask(question, captions);
}

// The Workbench gets notifier_ in place of the window's own notifier, so its messages and
// questions pass through ShowingNotifier. This relies on the member order in the class: notifier_
// is declared before workbench_ and is therefore built first. notifier_ itself only stores the
// reference to this form, which is not complete at that point.
FormBehaviour::FormBehaviour(WorkbenchServices services, FormView& view, Language language)
    : view_(view),
      fs_(services.fs),
      language_(language),
      notifier_(services.notifier, *this),
      workbench_(WorkbenchServices{services.fs, services.chooser, notifier_, services.events,
                                   services.clock, services.random},
                 language) {}

bool FormBehaviour::Start(std::string_view executablePath, std::string_view dialogFolder) {
  bool mayShow = true;
  try {
    mayShow = workbench_.Start(executablePath, dialogFolder);
    const LineList& left = workbench_.LeftList();
    const LineList& orders = workbench_.OrdersList();
    // One list with lines is enough for the counted line; only two empty lists are greeted as a
    // first start.
    if (left.Empty() && orders.Empty()) {
      SetStatus(std::string(Say(TextId::StatusFirstStart, language_)));
    } else {
      SetStatus(Fill(Say(TextId::StatusStarted, language_),
                     {Counted(CountedTextId::CountTypes, language_, LinesWithText(left)),
                      Counted(CountedTextId::CountOrders, language_, LinesWithText(orders))}));
    }
  } catch (const std::exception& error) {
    // The window opens with what was loaded before the failing step.
    view_.ShowError(error.what());
    SetStatus(Fill(Say(TextId::StatusStopped, language_), {error.what()}));
  }
  // Runs after a failed start as well. In that case mayShow still holds its initial true, because
  // the throw skipped the assignment, and the window opens.
  Refresh(true);
  return mayShow;
}

void FormBehaviour::SetStatus(std::string text, std::string tooltip) {
  status_ = std::move(text);
  statusTip_ = std::move(tooltip);
}

template <typename Command>
void FormBehaviour::Run(FormCommand pressed, Command&& command) {
  // Run again from the command's midst (a click while it waits), it is
  // still under way once the inner one has ended.
  const bool outer = !std::exchange(running_, true);
  // The destructor resets the flag on every way out, the early return for Busy included. The outer
  // Run finds running_ false and owns the reset; an inner one finds it true and leaves it set. As
  // the object lives to the end of Run, Refresh and CloseIfPending still run under the flag.
  struct Ended {
    bool& running;
    bool outer;
    ~Ended() {
      if (outer) running = false;
    }
  } ended{running_, outer};
  try {
    const CommandResult result = command();
    // A refused command leaves strip and view untouched; the command that is under way refreshes
    // them, and carries out a pending close, when it ends.
    if (result == CommandResult::Busy) return;
    TellResult(pressed, result);
    // The result is shown now, whatever the pointer rests on.
    hovering_ = false;
  } catch (const std::exception& error) {
    Stop(error);
  }
  // Reached after a caught error too, since the command may have changed the lists before it
  // raised.
  Refresh(false);
  CloseIfPending();
}

void FormBehaviour::Stop(const std::exception& error) {
  // A PlatformError above all; whatever a command raises ends that command
  // only, and the window goes on, unless it is to close.
  if (!closePending_) view_.ShowError(error.what());
  // The strip is set even when the box is left out, so the line is right if the window stays up a
  // little longer.
  SetStatus(Fill(Say(TextId::StatusStopped, language_), {error.what()}));
}

void FormBehaviour::CloseIfPending() {
  if (closePending_ && !workbench_.Busy()) {
    // Cleared before the call, so that a CloseIfPending reached again from within Close does not
    // close a second time.
    closePending_ = false;
    view_.Close();
  }
}

void FormBehaviour::TellResult(FormCommand pressed, CommandResult result) {
  // Counted after the command has ended, so the number belongs to the orders it left in the list,
  // not to those it started from.
  const size_t orders = LinesWithText(workbench_.OrdersList());
  switch (pressed) {
    case FormCommand::Import:
      TellImport(result);
      break;
    case FormCommand::Generate:
      if (result == CommandResult::Done) {
        SetStatus(Counted(CountedTextId::StatusGenerated, language_, orders));
      } else if (result == CommandResult::Undecided) {
        SetStatus(std::string(Say(TextId::StatusUndecided, language_)));
      } else if (result == CommandResult::Refused) {
        SetStatus(Counted(CountedTextId::StatusCountsDiffer, language_, orders));
      } else {
        SetStatus(std::string(Say(TextId::StatusNothingToRename, language_)));
      }
      break;
    case FormCommand::Restore:
      if (result == CommandResult::Done) {
        SetStatus(Counted(CountedTextId::StatusRestored, language_, orders));
      } else if (result == CommandResult::Nothing) {
        SetStatus(std::string(Say(TextId::StatusNothingToRestore, language_)));
      } else {
        SetStatus(std::string(Say(TextId::StatusUndecided, language_)));
      }
      break;
    case FormCommand::OpenFolder:
      if (result == CommandResult::Done) {
        SetStatus(Fill(Say(TextId::StatusOpened, language_),
                       {Cp1251ToUtf8(workbench_.InfoGame()), Cp1251ToUtf8(workbench_.InfoTurn())}));
      } else if (result == CommandResult::Refused) {
        SetStatus(std::string(Say(TextId::StatusNotOurFolder, language_)));
      } else {
        SetStatus(std::string(Say(TextId::StatusNoFolderChosen, language_)));
      }
      break;
    case FormCommand::Home:
      SetStatus(std::string(Say(TextId::StatusHome, language_)));
      break;
    case FormCommand::None:
      // The files followed on activation.
      if (result == CommandResult::Done) {
        SetStatus(std::string(Say(TextId::StatusFilesChanged, language_)));
      }
      break;
    case FormCommand::Copy:  // Copy() says its own
      break;
  }
}

void FormBehaviour::TellImport(CommandResult result) {
  const std::optional<ImportOutcome>& outcome = workbench_.LastImport();
  // The outcome is tested for presence here, so the code below may dereference it freely.
  if (result == CommandResult::Nothing || !outcome) {
    SetStatus(std::string(Say(TextId::StatusImportCancelled, language_)));
    return;
  }
  std::string text;
  // Other game, misfit line and changed file set their line and return, so they get no notes on
  // names or backup. The remaining three kinds only fill `text` and go on to the additions below.
  switch (outcome->kind) {
    case ImportOutcome::Kind::OtherGame:
      SetStatus(std::string(Say(TextId::StatusOtherGame, language_)));
      return;
    case ImportOutcome::Kind::NotInCp1251:
      SetStatus(Fill(Say(TextId::StatusNotInCp1251, language_), {Number(outcome->misfitLine)}));
      return;
    case ImportOutcome::Kind::FileChanged:
      SetStatus(std::string(Say(TextId::StatusFileChanged, language_)));
      return;
    case ImportOutcome::Kind::NotAReport:
      text = Counted(CountedTextId::StatusNotAReport, language_, outcome->types);
      break;
    case ImportOutcome::Kind::PlainList:
      text = Counted(CountedTextId::StatusImportedList, language_, outcome->types);
      break;
    case ImportOutcome::Kind::Report:
      // Counted fits only phrases with a single value. Here the number of types picks the wording
      // and is also passed as the third value, after game and turn.
      text =
          Fill(Say(CountedTextId::StatusImportedGame, language_, outcome->types),
               {Cp1251ToUtf8(outcome->game), Cp1251ToUtf8(outcome->turn), Number(outcome->types)});
      break;
  }
  std::string tooltip;
  if (const std::optional<CarryOver>& carried = workbench_.LastCarryOver();
      carried && outcome->kind == ImportOutcome::Kind::Report) {
    TellCarryOver(*carried, language_, text, tooltip);
  }
  if (outcome->backedUp) {
    text += ' ';
    text += Say(TextId::StatusBackedUp, language_);
  }
  // Stored before the message box below opens: should the pointer leave a button while the box is
  // up, Hover then shows this import's line and not the one before it.
  SetStatus(std::move(text), std::move(tooltip));
  if (const std::optional<CarryOver>& carried = workbench_.LastCarryOver();
      carried && carried->unreadable && outcome->kind == ImportOutcome::Kind::Report) {
    notifier_.ShowMessage(Message(TextId::MsgEarlierUnread, language_, {*carried->unreadable}));
  }
}

void FormBehaviour::Press(FormCommand command) {
  switch (command) {
    case FormCommand::Import:
      // The follow happens inside the command handed to Run, so an error it raises reaches Stop
      // and the import is not started. Its answer is not needed, as Run refreshes the view at the
      // end.
      Run(command, [this] {
        FollowFirst();
        return workbench_.Import();
      });
      break;
    case FormCommand::Copy:
      Copy();
      break;
    case FormCommand::Generate:
      Run(command, [this] {
        FollowFirst();
        return workbench_.Generate();
      });
      break;
    case FormCommand::Restore:
      Run(command, [this] {
        FollowFirst();
        return workbench_.Restore();
      });
      break;
    case FormCommand::OpenFolder:
      Run(command, [this] { return workbench_.OpenFolder(); });
      break;
    case FormCommand::Home:
      // Going home always reads the program folder's subfolders afresh.
      if (!workbench_.Busy()) shownFolder_.clear();
      Run(command, [this] { return workbench_.Home(); });
      break;
    case FormCommand::None:
      break;
  }
}

bool FormBehaviour::FollowFirst() {
  if (!workbench_.FollowFiles()) return false;
  view_.ShowLists();
  view_.ShowInfoLine(workbench_.InfoLine());
  return true;
}

void FormBehaviour::Copy() {
  // Refused like every other command while an import reads a header or a
  // command waits for a folder.
  if (workbench_.Busy()) return;
  // Remembered for the strip: this path does not go through Run and TellResult but composes its
  // own line.
  bool followed = false;
  try {
    followed = FollowFirst();
  } catch (const std::exception& error) {
    // Never orders that ts1.dat may no longer hold: nothing is copied.
    Stop(error);
    Refresh(false);
    CloseIfPending();
    return;
  }
  view_.SelectAllOrders();
  const Text orders = workbench_.OrdersText();
  // With no orders the clipboard keeps what it held.
  if (!orders.empty()) view_.PutOnClipboard(orders);
  // Counts every line, blank ones included, because the whole text is copied; the lines for the
  // other commands count only orders with text.
  const size_t lines = workbench_.OrdersList().Count();
  std::string said = lines > 0 ? Counted(CountedTextId::StatusCopied, language_, lines)
                               : std::string(Say(TextId::StatusNothingToCopy, language_));
  if (followed) said = std::string(Say(TextId::StatusFilesChanged, language_)) + ' ' + said;
  SetStatus(std::move(said));
  hovering_ = false;
  view_.ShowStatus(status_, statusTip_);
}

std::optional<std::string> FormBehaviour::DroppedFile(std::span<const std::string> names) const {
  for (const std::string& name : names) {
    // The order of the names decides: of a folder, a file and another file, the second name is
    // returned and the third is not looked at.
    if (!name.empty() && fs_.FileExists(name)) return name;
  }
  return std::nullopt;
}

void FormBehaviour::DropFile(std::string_view path) {
  const std::string file(path);
  Run(FormCommand::Import, [this, &file] {
    FollowFirst();
    return workbench_.ImportFile(file);
  });
}

void FormBehaviour::Activated() {
  // The cheap flags come first, so the file system is asked only when no command is under way.
  if (running_ || workbench_.Busy() || !workbench_.FilesChanged()) return;
  Run(FormCommand::None,
      [this] { return workbench_.FollowFiles() ? CommandResult::Done : CommandResult::Nothing; });
}

void FormBehaviour::EnterFolder(std::string_view folder) {
  workbench_.EnterFolder(folder);
  // Makes Refresh read the rows again even if the folder entered is the one already shown. The
  // strip keeps its text.
  shownFolder_.clear();
  Refresh(false);
}

void FormBehaviour::HighlightFolder(bool highlighted) {
  workbench_.SetFolderHighlighted(highlighted);
}

void FormBehaviour::Hover(std::string_view control) {
  // hovered_ remembers the control under the pointer, hovering_ whether a hint covers the result.
  // After a click on a button Run clears hovering_ but not hovered_, so repeated calls for that
  // button stop here and the result stays visible.
  if (control == hovered_) return;
  hovered_ = std::string(control);
  const FormControl* item = control.empty() ? nullptr : FindControl(control);
  if (item != nullptr && item->kind == ControlKind::Button) {
    hovering_ = true;
    view_.ShowStatus(HintOnStrip(*item, language_), {});
    return;
  }
  // Moving between controls that are not buttons ends here without repainting the strip.
  if (!hovering_) return;
  hovering_ = false;
  view_.ShowStatus(status_, statusTip_);
}

bool FormBehaviour::Close() {
  if (!workbench_.Busy()) return true;
  // Set before the wait is given up, so that Stop, when the command ends with an error, already
  // knows to leave out the box.
  closePending_ = true;
  workbench_.GiveUpWaiting();
  return false;
}

void FormBehaviour::Refresh(bool folders) {
  view_.ShowLists();
  view_.ShowInfoLine(workbench_.InfoLine());
  // anyShown_ forces the first reading, when shownFolder_ does not yet stand for anything shown.
  // Later the rows are read on request or after a change of folder, which spares the folder list
  // on ordinary commands.
  if (folders || !anyShown_ || workbench_.FolderListCurrent() != shownFolder_) {
    shownFolder_ = workbench_.FolderListCurrent();
    view_.ShowFolderRows(workbench_.FolderListRows(), workbench_.FolderHighlighted());
  }
  // While a hint is up the line is only kept in status_; Hover shows it when the pointer leaves
  // the button.
  if (!hovering_) view_.ShowStatus(status_, statusTip_);
  anyShown_ = true;
}

}  // namespace tarnix
