// The state of the main window and its six commands, without widgets. The
// window and the command line are thin views over one Workbench: they call
// a command, then show the accessors.
//
// Every command may raise PlatformError (a file that cannot be opened or
// written, an ini value that cannot be written). A command never catches it:
// it stops at the failing step, what it did before stays done, and the view
// shows the error's text in its standard error box.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/filesystem.h"
#include "core/folderlist.h"
#include "core/linelist.h"
#include "core/random_names.h"
#include "core/services.h"
#include "core/text.h"

namespace tarnix {

// What a command did.
enum class CommandResult {
  Done,     // did its work
  Refused,  // showed one of the system's messages (the work may be partly done, as for the count
            // message)
  Nothing,  // nothing to do: dialog cancelled, empty lists, no highlighted row
  Busy,     // refused because an import is reading a report header; nothing changed
};

struct WorkbenchServices {
  FileSystem& fs;
  FileChooser& chooser;
  Notifier& notifier;
  EventPump& events;
  Clock& clock;
  RandomSource& random;
};

class Workbench {
 public:
  explicit Workbench(WorkbenchServices services);

  // Start-up, in this order: program folder := the folder part of the
  // executable's path (with the file system's separator at its end); working
  // folder, folder list (its row highlighted) and the dialog's initial folder
  // := program folder; the random source is seeded once; the info line is
  // emptied; ts0.dat and ts1.dat of the program folder are loaded when they
  // exist; last, the drive of the program folder is probed. Answers false,
  // after the read-only message, when it cannot be written: the window must
  // not be shown. A PlatformError while loading a list passes to the caller;
  // the state then holds what was loaded so far.
  bool Start(std::string_view executablePath);

  // Import: a fresh piece of work from a file. "Import" asks the open
  // dialog with DialogSettings() (cancelled: Nothing, nothing changes);
  // "ImportFile" takes a path chosen elsewhere (the command line, a file
  // dropped on the window). A ".REP" file (in any case) is a report: when its
  // header is accepted and its game name can be one folder name, the
  // game/turn folder (program folder + name + turn of three or more digits)
  // is made with its info file and becomes the working folder, the folder
  // list's current folder and the info line's subject; otherwise the
  // not-a-report message is shown (Refused) and the work stays in the program
  // folder. The left list gets the report's ship-type table, or, for any
  // other file, its lines, each cut to its first word; the orders list is
  // empty. Both are saved as ts0.dat and ts1.dat of the working folder.
  // Every command answers Busy while the header is read (the window's
  // messages are processed before each header line).
  CommandResult Import();
  CommandResult ImportFile(std::string_view path);

  // "-->": renames every type to a new random name, unique in this run. With
  // an empty orders list the left list is copied into it first (first-time
  // case: names from words 1 and 2), otherwise names come from words 2 and 3
  // of the previous orders. Saves ts1.da~ (before), ts1.dat, the WORK
  // DateTime, and, when both lists have as many lines, ts0.da~ (before) and
  // the left list pairing each initial name with its new name to ts0.dat;
  // with different counts it beeps and shows the count message (Refused).
  // A line naming no present name gets an empty orders line and keeps its
  // left-list line. Both lists empty: Nothing, no file written.
  CommandResult Generate();

  // "<--": writes the orders that give every type its initial name back, one
  // orders line per left-list line (a left line that names no type, being
  // empty or made of blanks and tabs, gives an empty orders line and stays as
  // it was; a type with no current name gets "T A A"), cuts the left list to
  // the initial names, saves ts1.dat, ts0.dat and the WORK DateTime. An
  // empty left list: Nothing.
  CommandResult Restore();

  // "Прочитать": opens the folder list's current folder as the working
  // folder when its info file carries the marker (Refused with the
  // not-our-folder message otherwise, changing nothing); sets the dialog's
  // initial folder and the info line from the stored values, and loads
  // ts0.dat and ts1.dat where they exist. No highlighted row: Nothing.
  CommandResult OpenFolder();

  // "Домой": the folder list goes back to the program folder; nothing else
  // changes.
  CommandResult Home();

  // The whole text of the orders box, which the copy button puts on the
  // clipboard: the same bytes as ts1.dat, every line followed by CR LF except
  // the last one of a list loaded from a file that had no final line end.
  // Empty when the orders list has no lines (the copy then copies nothing).
  Text OrdersText() const;

  // The folder list's own moves, which change nothing else. A double-click
  // or Enter makes a folder its current one and highlights its row; a single
  // click only highlights a row, which SetFolderHighlighted(true) tells.
  void EnterFolder(std::string_view folder);
  void SetFolderHighlighted(bool highlighted);

  // True while an import reads a report header.
  bool Importing() const { return importing_; }

  const Text& ProgramFolder() const { return programFolder_; }
  const Text& WorkingFolder() const { return workingFolder_; }
  const LineList& LeftList() const { return left_; }
  const LineList& OrdersList() const { return orders_; }
  const Text& InfoLine() const { return infoLine_; }
  const Text& FolderListCurrent() const { return folderListCurrent_; }
  bool FolderHighlighted() const { return folderHighlighted_; }
  const Text& DialogInitialFolder() const { return dialogFolder_; }
  // The lines of the last report read (kept until the next report import).
  const LineList& ReportLines() const { return reportLines_; }
  // The names handed out by the generate command; empty outside a run.
  const LineList& RunNames() const { return runNames_; }
  OpenDialogSettings DialogSettings() const;
  // The rows of the folder list at its current folder, read from the disk
  // now: the root, every ancestor, the current folder and its subfolders.
  std::vector<FolderRow> FolderListRows() const;

 private:
  Text InWorkingFolder(std::string_view name) const;
  std::string_view NewRunName();
  void LoadListFiles();
  bool ReadHeaderAccepted();

  WorkbenchServices services_;
  Text programFolder_;
  Text workingFolder_;
  LineList left_;
  LineList orders_;
  Text infoLine_;
  Text folderListCurrent_;
  bool folderHighlighted_ = false;
  Text dialogFolder_;
  LineList reportLines_;
  LineList runNames_;
  RunNameSet runNameSet_;  // the run's names by their number
  bool importing_ = false;
};

}  // namespace tarnix
