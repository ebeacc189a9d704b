// The window's own texts that its status strip shows, in UTF-8, looked up
// by an id in the window's language. "%1" to "%9" in a text stand for the
// values Fill puts in.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tarnix {

enum class Language { Russian, English };

enum class TextId {
  StatusFirstStart,       // lists empty at the start: what to do first
  StatusStarted,          // %1 types, %2 orders in the program folder
  StatusImportedGame,     // %1 game, %2 turn, %3 types read
  StatusImportedList,     // %1 types read into the program folder
  StatusNotAReport,       // %1 types read into the program folder
  StatusCarried,          // %1 earlier turn, %2 carried, %3 renames not applied, %4 new
  StatusEarlierUnread,    // %1 the file that could not be read
  StatusBackedUp,         // the replaced lists kept as ts0.da~ and ts1.da~
  StatusImportCancelled,
  StatusOtherGame,
  StatusNotInCp1251,      // %1 the line whose name code page 1251 cannot hold
  StatusGenerated,        // %1 names drawn
  StatusCountsDiffer,     // %1 orders made
  StatusNothingToRename,
  StatusRestored,         // %1 orders
  StatusNothingToRestore,
  StatusCopied,           // %1 order lines
  StatusNothingToCopy,
  StatusOpened,           // %1 game, %2 turn
  StatusNotOurFolder,
  StatusNoFolderChosen,
  StatusHome,
  StatusStopped,          // %1 the error's text
  TipKeptInitial,         // %1 the names
  TipNew,                 // %1 the names
};

std::string_view Say(TextId id, Language language = Language::Russian);

// The text with "%1" ... "%9" replaced by the values, in order.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace tarnix
