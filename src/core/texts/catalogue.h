// SPDX-License-Identifier: MIT
// Every text of the program that the user reads, in UTF-8, looked up by an
// id in one of the program's languages: Russian, its own, English, and any
// other that po/LINGUAS names. "%1" to "%9" in a text stand for the values
// Fill puts in. The texts are in po/<code>.po, a gettext PO file for each
// language of po/LINGUAS, each text's msgctxt the name of its id here; the
// build compiles them into the program (cmake/po_catalogue.cmake), so that
// it needs no gettext to run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/strings.h"

namespace tarnix {

// One of the program's languages: a PO file that po/LINGUAS names, by its
// place there. Every text is asked for in a language that is given, never
// in one by default: a Language is always one of these two or one that was
// looked up (LanguageNamed, HostLanguage), so that a text for which none was
// given does not compile.
class Language {
 public:
  static const Language Russian;  // ru, the program's own: the first of po/LINGUAS
  static const Language English;  // en, the second: for users whose language has no PO file
  // The language at `index` of po/LINGUAS; nullopt past its last.
  static std::optional<Language> AtIndex(size_t index);
  constexpr size_t Index() const { return index_; }
  friend constexpr bool operator==(Language, Language) = default;

 private:
  constexpr explicit Language(size_t index) : index_(index) {}
  size_t index_;
};
inline constexpr Language Language::Russian{0};
inline constexpr Language Language::English{1};

enum class TextId {
  None,  // no text: the empty text in both languages
  // The window's caption, and the captions and hints of its controls.
  Form1Caption,
  GroupBox3Caption,
  BitBtn5Caption,
  BitBtn5Hint,
  BitBtn6Caption,
  BitBtn6Hint,
  GroupBox2Caption,
  BitBtn1Hint,
  BitBtn3Caption,
  BitBtn3Hint,
  BitBtn4Caption,
  BitBtn4Hint,
  GroupBox1Caption,
  BitBtn2Hint,
  // The context menu of the lists.
  MenuCopy,
  MenuSelectAll,
  // The messages the commands show in a box (as code page 1251, Message).
  MsgReadOnlyDisk,
  MsgNotAReport,
  MsgNotOurFolder,
  MsgLineCountsDiffer,
  MsgFolderOfAnotherGame,  // %1 the turn folder, %2 the other game
  MsgNotInCp1251,    // %1 the line's number in the file, %2 its game or type name ('?' for the
                     // character)
  MsgEarlierUnread,  // %1 the earlier turn's file that could not be read
  MsgNoSeenList,     // pending orders not sent, and no ts0.seen to start from
  MsgFileChanged,    // %1 the file an import read, which changed while it was read
  // The question of "-->" and "<--" about pending orders, and its answers.
  AskPendingOrders,
  AnswerYes,
  AnswerNo,
  AnswerCancel,
  // The open dialog's descriptions of its filters.
  DialogReports,
  DialogTextFiles,
  DialogAllFiles,
  // What is wrong with an option, on the command line of either program.
  OptionHomeNeedsFolder,
  OptionLangNeedsName,
  OptionUnknown,  // %1 the option
  // The windows' command line: their help and what else is wrong with a line.
  WindowUsage,               // %1 the window's command: tarnix, Tarnix.exe
  WindowUnexpectedArgument,  // %1 the argument
  // The status strip.
  StatusFirstStart,     // lists empty at the start: what to do first
  StatusStarted,        // %1 types, %2 orders in the program folder (CountTypes, CountOrders)
  StatusCarried,        // %1 earlier turn, %2 carried, %3 renames not applied, %4 new
                        // (CountCarried, CountNotApplied, CountNew)
  StatusEarlierUnread,  // %1 the file that could not be read
  StatusUnpaired,       // %1 the earlier turn: its orders did not pair with its left list
  StatusBackedUp,       // the replaced lists kept as ts0.da~ and ts1.da~
  StatusImportCancelled,
  StatusOtherGame,
  StatusNotInCp1251,       // %1 the line whose name code page 1251 cannot hold
  StatusFileChanged,       // the file an import read changed meanwhile
  StatusWaitingForFolder,  // %1 the folder another program works in
  StatusFilesChanged,      // the working folder's files changed on the disk: shown anew
  StatusNothingToRename,
  StatusNothingToRestore,
  StatusUndecided,  // the question about pending orders cancelled
  StatusNothingToCopy,
  StatusOpened,  // %1 game, %2 turn
  StatusNotOurFolder,
  StatusNoFolderChosen,
  StatusHome,
  StatusStopped,  // %1 the error's text
  TipNotApplied,  // %1 the names
  TipNew,         // %1 the names
  // What the window says beside the captions and hints: a button's shortcut
  // (its tooltip's second line, its accessible description), its hint with
  // the shortcut on the status strip, the controls' accessible names and
  // descriptions, a marked line of the left list as a screen reader reads
  // it and as its tooltip explains the mark.
  ShortcutNote,      // %1 the keys, as "Ctrl+G"
  HintWithShortcut,  // %1 the hint, %2 the keys
  AccessibleImport,  // the picture button above the left list
  AccessibleCopy,    // the picture button above the orders
  AccessibleHome,    // BitBtn6, without its quotation marks
  AccessibleFolderList,
  AccessibleFolderListHelp,
  AccessibleLeftList,
  AccessibleLeftListHelp,
  AccessibleOrdersList,
  AccessibleOrdersListHelp,
  AccessibleInfoLine,
  AccessibleInfoLineHelp,
  AccessibleStatusLine,
  AccessibleStatusLineHelp,
  LineNotApplied,     // %1 the line: a type whose last orders the game did not apply
  LineNew,            // %1 the line: a new type
  TipMarkNotApplied,  // %1 the type
  TipMarkNew,         // %1 the type
  // Where the program folder cannot be (Workbench start-up refuses the rest).
  ProgramFolderUnknownExecutable,
  ProgramFolderNoVariables,
  ProgramFolderHomeNotAFolder,  // %1 the folder of --home
  ProgramFolderNotAFolder,      // %1 the default folder
  // The command line: its help, its usage errors and what import tells.
  CliHelp,
  CliTryHelp,
  CliBothEncodings,
  CliBothPendingOptions,
  CliPendingOptionCommand,  // %1 the command that takes neither --applied nor --again
  CliNoCommand,
  CliUnknownCommand,    // %1 the word
  CliTooManyArguments,  // %1 the command
  CliEmptyName,
  CliNeedsFile,       // %1 the command
  CliNotAppliedName,  // %1 the type
  CliNewTypeName,     // %1 the type
  CliEarlierUnread,   // %1 the file that could not be read
  CliUnpaired,        // %1 the earlier turn's folder
  CliPendingOrders,   // %1 the command: pending orders, and what --applied and --again do
  CliCannotWriteOutput,
  CliReadOnlyHome,      // %1 the program folder: after the read-only message, --home
  CliWaitingForFolder,  // %1 the folder another program works in
  Count,                // not a text: the number of ids
};

// The texts about a count, which have a form for each plural form of their
// language: Say with the count chooses it. The count is among their values.
enum class CountedTextId {
  // Phrases that other texts take as values, the count their %1.
  CountTypes,       // ship types
  CountOrders,      // orders
  CountCarried,     // types carried over (StatusCarried)
  CountNotApplied,  // types whose renames the game did not apply, after "for" (StatusCarried)
  CountNew,         // new types (StatusCarried)
  // The status strip.
  StatusImportedGame,  // %1 game, %2 turn, %3 types read
  StatusImportedList,  // %1 types read into the program folder
  StatusNotAReport,    // %1 types read into the program folder
  StatusGenerated,     // %1 names drawn
  StatusCountsDiffer,  // %1 orders made
  StatusRestored,      // %1 orders
  StatusCopied,        // %1 order lines
  // What import tells on the command line.
  CliCarriedOver,      // %1 the earlier turn's folder, %2 types carried over
  CliNotAppliedCount,  // %1 types whose last orders were not applied
  CliNewTypesCount,    // %1 new types
  Count,               // not a text: the number of ids
};

// The text in the language; the English one where the language has none
// of its own (not translated yet), and nothing for None.
std::string_view Say(TextId id, Language language);

// The form of the counted text that goes with `count` in the language, by
// its plural rule (Plural-Forms), its values still to be filled in (Fill):
// "1 тип", "2 типа", "5 типов", "21 тип"; "1 type", "2 types". Where the
// language has no such text, the English one by English's rule.
std::string_view Say(CountedTextId id, Language language, uint64_t count);

// A message's text as code page 1251, as the commands show it, with the
// values (UTF-8) filled in (Fill).
Text Message(TextId id, Language language, std::initializer_list<std::string_view> values = {});

// The text with "%1" ... "%9" replaced by the values, in order.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

// The text in its parts, in order: `words` gets each run of the text's own
// words, `value` the index of each "%1" ... "%9" (0 for "%1"), for a caller
// that writes the words and the values each in its own way.
void ForEachPart(std::string_view text, const std::function<void(std::string_view)>& words,
                 const std::function<void(size_t)>& value);

}  // namespace tarnix
