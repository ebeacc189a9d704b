// SPDX-License-Identifier: MIT
// The state of the main window and its six commands, without widgets. The
// window and the command line are thin views over one Workbench: they call
// a command, then show the accessors.
//
// What the Workbench shows is what is on disk: after every command, done,
// refused or stopped by an error, the left list and the orders list are the
// lines of ts0.dat and ts1.dat of the working folder as they are then (an
// empty list where a file does not exist), and the working folder, the info
// line and the dialog's folder are those of the last command that finished
// its reading. A command computes its new lists aside and shows each one
// only once its file is written.
//
// Every command may raise PlatformError (a file that cannot be read or
// written, an ini value that cannot be written, a folder that another
// program works in). A command never catches it: it stops at the failing
// step, what it wrote before stays written and shown, and the view shows the
// error's text in its standard error box.
//
// A command holds its folder (FileSystem::LockFolder) while it reads and
// writes there, so two programs never mix their lists in one folder. It
// waits for a folder that another program holds: after a second it says so
// (Notifier::TellWaiting) and goes on waiting, the window's messages
// processed meanwhile (every command answers Busy then); after five minutes,
// or when the window is closed (GiveUpWaiting), it raises "The folder %s is
// in use by another program", having written nothing there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/services.h"
#include "core/base/strings.h"
#include "core/files/filesystem.h"
#include "core/formats/line_list.h"
#include "core/formats/report.h"
#include "core/game/carry_over.h"
#include "core/game/folder_list.h"
#include "core/game/random_names.h"
#include "core/game/working_folder.h"
#include "core/texts/catalogue.h"

namespace tarnix {

// What a command did.
enum class CommandResult {
  Done,       // did its work
  Refused,    // showed one of the system's messages (the work may be partly done, as for the count
              // message)
  Nothing,    // nothing to do: dialog cancelled, empty lists, no highlighted row
  Busy,       // refused because an import is reading a report header; nothing changed
  Undecided,  // orders made in the folder are pending and how to go on was not said (the
              // question cancelled, or not to be asked); nothing changed
};

// "-->" and "<--" start from the lists as the working folder holds them.
// Orders made there (the orders list has lines) are pending: no report has
// shown yet that the game applied them. A command that would start from
// them goes on as it is told:
enum class PendingOrders {
  Ask,      // asks the player: Yes is Applied, No is Again, Cancel changes nothing
  Applied,  // the game applied them: start from the names they gave
  Again,    // they were not sent: start from the names the game last saw (ts0.seen)
  Refuse,   // change nothing (Undecided)
};

// What an import took over from an earlier turn of the same game.
struct CarryOver {
  std::string folder;     // the earlier turn's folder
  std::string turn;       // its name (a path's, UTF-8): the earlier turn's number
  size_t carried = 0;     // types listed under their present name
  size_t notApplied = 0;  // types listed under an earlier name: the last orders not applied
  size_t newTypes = 0;    // types the earlier turn did not know
  // The names of the last two kinds (code page 1251), in list order.
  std::vector<Text> notAppliedNames;
  std::vector<Text> newNames;
  // The earlier orders did not pair with the earlier left list line by
  // line, so they were not used: the types were found by the left lists.
  bool unpaired = false;
  // An earlier list file that could not be read: what it knows was not
  // carried (nothing at all for its ts0.dat).
  std::optional<std::string> unreadable;
};

// What the last import that got as far as its reading made of its file.
struct ImportOutcome {
  enum class Kind { Report, PlainList, NotAReport, OtherGame, NotInCp1251, FileChanged };
  Kind kind = Kind::PlainList;
  Text game;  // an accepted report's game and turn (code page 1251)
  Text turn;
  size_t misfitLine = 0;  // NotInCp1251: the line whose name code page 1251 cannot hold
  size_t types = 0;       // lines of the left list it saved
  bool backedUp = false;  // the lists it replaced were kept as ts0.da~ and ts1.da~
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
  // The messages and the open dialog's texts are in `language`.
  Workbench(WorkbenchServices services, Language language);

  // Start-up: program folder := the folder part of the executable's path
  // (with the file system's separator at its end); working folder, folder
  // list (its row highlighted) := program folder; the random source is
  // seeded once; the info line is empty; the program folder's ts0.dat and
  // ts1.dat are shown where they exist (a list file that cannot be read
  // raises, leaving what was read before it); last, the drive of the program
  // folder is probed. Answers false, after the read-only message, when it
  // cannot be written: the window must not be shown.
  //
  // The dialog's initial folder is the folder the last report or list came
  // from, as the program folder's note "Tarnix.dir" keeps it (while that
  // folder exists); without one, `dialogFolder` where given (the user's home
  // folder), else the program folder.
  bool Start(std::string_view executablePath, std::string_view dialogFolder = {});

  // Import: a fresh piece of work from a file. "Import" asks the open
  // dialog with DialogSettings() (cancelled: Nothing, nothing changes);
  // "ImportFile" takes a path chosen elsewhere (the command line, a file
  // dropped on the window). A file that cannot be read changes nothing.
  //
  // A ".REP" file (in any case) is a report: when its header is accepted and
  // its game name can be one folder name (IsUsableGameName), the game/turn
  // folder (program folder + name + turn of three or more digits) is made
  // with its info file and becomes the working folder, the folder list's
  // current folder and the info line's subject; otherwise the not-a-report
  // message is shown (Refused) and the work goes to the program folder,
  // with an empty info line. The left list gets the report's ship-type
  // table, or, for any other file, its lines, each cut to its first word;
  // the orders list is empty. When the program folder holds an earlier turn
  // of the same game (the highest marked turn below this one), the left list
  // carries that turn's initial names: a type the report lists under any
  // name it had there gets its initial name in front of that name, so that
  // "-->" renames it from the name the game knows and "<--" gives the
  // initial name back (see CarryOverTypes); LastCarryOver() tells how. The
  // earlier folder is locked and a write that a killed program left half
  // done there is finished or undone before it is read; a list of it that
  // still cannot be read is told in LastCarryOver() and the import goes on
  // without what it knows. Both lists are saved as ts0.dat and ts1.dat, as one group, a
  // report's with its info file, which the folder is marked by only while its
  // lists are whole; a
  // folder whose ts1.dat held orders keeps its ts0.dat and ts1.dat as ts0.da~
  // and ts1.da~, in the same group. A turn folder belongs to
  // one game: when the game's folder goes by another name on the disk
  // (letter case folded, a short name) or the turn folder's info file names
  // another game, the import shows the other-game message (Refused) and
  // changes nothing. Every command answers Busy while the header is read
  // (the window's messages are processed before each line). An import that
  // saved its lists makes its file's folder the dialog's initial folder and
  // notes it in "Tarnix.dir" (a note that cannot be written is let go).
  //
  // A report or a plain list whose bytes are UTF-8 is read as UTF-8 and
  // converted to code page 1251 (ScanReport, TakeListNames), a byte-order
  // mark at its start left out. When its game name or a type's name holds a
  // character that code page 1251 has no byte for, the import shows the
  // not-in-1251 message naming that line (Refused) and changes nothing.
  // A report or a list that another program changed while it was read (its
  // size or its change time when the reading ended is not what it was when
  // it was opened) is refused the same way, with the file-changed message
  // naming it.
  CommandResult Import();
  CommandResult ImportFile(std::string_view path);

  // "-->": renames every type to a new random name, unique in this run,
  // starting from the lists as the working folder's files hold them. With an
  // empty orders list the names come from words 1 and 2 of the left list
  // (first-time case), otherwise from words 2 and 3 of the previous orders.
  // Saves the new orders and the left list pairing each initial name with
  // its new name as ts1.dat and ts0.dat, with the files before as ts1.da~
  // (the left list in the first-time case) and, when both lists have as
  // many lines, ts0.da~, all as one group with the info file's WORK DateTime
  // (skipped where its drive cannot be written). With different counts only the new
  // orders are saved, and it beeps and shows the count message (Refused). A
  // line naming no present name gets an empty orders line and keeps its
  // left-list line. Both lists empty: Nothing, no file written. Stopped by
  // an error, it shows the lists as the files then hold them.
  //
  // Pending orders (the orders list has lines) go as `pending` says. Ask
  // puts the question with the folder let go, so that another program's
  // command there need not wait for the player's answer, and takes the
  // folder again afterwards: where its files changed meanwhile, the lists
  // are read again and the question is asked again of them (not at all
  // when they hold no pending orders any more; after Cancel the lists are
  // read again and nothing else happens). Again:
  // the first-time case from the seen list ts0.seen, ts1.dat and ts0.dat
  // kept as ts1.da~ and ts0.da~; without a ts0.seen it shows the no-seen-list
  // message (Refused). A command that starts from the names the game knows
  // (an empty orders list, or Applied) keeps the left list it starts from
  // as ts0.seen, in the same group.
  CommandResult Generate(PendingOrders pending = PendingOrders::Ask);

  // "<--": the orders that give every type its initial name back, one orders
  // line per left-list line (a left line naming no type gets an empty orders
  // line and stays; a type with no current name gets "T A A"), and the left
  // list cut to the initial names, saved as ts1.dat and ts0.dat as one
  // group with the info file's WORK DateTime. An empty left list: Nothing. Stopped by
  // an error, it shows the lists as the files then hold them. Pending
  // orders go as for Generate; Again restores from ts0.seen.
  CommandResult Restore(PendingOrders pending = PendingOrders::Ask);

  // "Прочитать": opens the folder list's current folder as the working
  // folder when its info file carries the marker (Refused with the
  // not-our-folder message otherwise, changing nothing but removing what an
  // import killed before it marked the folder left there). Reads the info line
  // and both list files first (a missing one is an empty list; one that
  // cannot be read raises and changes nothing), then shows them, and sets
  // the dialog's initial folder, unless a report's folder is known. No
  // highlighted row: Nothing.
  CommandResult OpenFolder();

  // "Домой": the folder list goes back to the program folder; nothing else
  // changes.
  CommandResult Home();

  // Whether the working folder's list files or its info file changed on
  // the disk since the Workbench last read or wrote them (another program's
  // command, an editor): their stamps tell (FileSystem::StampOf).
  bool FilesChanged();
  // Follows the files: where FilesChanged, reads both lists again under the
  // folder's lock, a write that a killed program left half done there
  // finished or undone first, and, where the folder carries the marker, the
  // info line, as "Прочитать" of the working folder would (the stored time
  // of the last work); the left list's kinds go. Answers whether it read
  // them; false, changing nothing, while Busy. A list file that cannot be
  // read raises, its list then empty, and is not read again until it
  // changes.
  bool FollowFiles();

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
  // True while a command processes the window's messages in its midst: an
  // import reading a report header, a command waiting for a folder.
  bool Busy() const { return importing_ || waiting_; }
  // A command waiting for a folder stops waiting and raises: the window is
  // to close. Holds for every wait until the Workbench is destroyed.
  void GiveUpWaiting() { givingUp_ = true; }

  // For a program that runs one or two commands and ends (the command
  // line): the folder that a command locked stays held after it, so that a
  // command that follows there finds the lists as they were read and does
  // not read them again, until a command locks another folder, an import
  // starts, LetFoldersGo is called or the Workbench is destroyed. One folder
  // at a time: the one held is let go before another one is waited for, so
  // two programs never wait for each other in a circle.
  void HoldLastFolder() { holdFolders_ = true; }
  void LetFoldersGo() { held_.clear(); }

  const std::string& ProgramFolder() const { return programFolder_; }
  const std::string& WorkingFolder() const { return workingFolder_; }
  const LineList& LeftList() const { return left_; }
  const LineList& OrdersList() const { return orders_; }
  const Text& InfoLine() const { return infoLine_; }
  const std::string& FolderListCurrent() const { return folderListCurrent_; }
  bool FolderHighlighted() const { return folderHighlighted_; }
  // What the last import that finished its reading took over from an
  // earlier turn; nullopt when it found none.
  const std::optional<CarryOver>& LastCarryOver() const { return carryOver_; }
  // What the last import that read its file made of it; nullopt before
  // the first.
  const std::optional<ImportOutcome>& LastImport() const { return lastImport_; }
  // The game and the turn of the info line (code page 1251), empty when it
  // is empty.
  const Text& InfoGame() const { return infoGame_; }
  const Text& InfoTurn() const { return infoTurn_; }
  // How each line of the left list came about when the last import carried
  // its types over: as long as the left list is that import's (renamed or
  // restored since, but not read from elsewhere); empty otherwise.
  const std::vector<CarriedKind>& LeftKinds() const { return leftKinds_; }
  OpenDialogSettings DialogSettings() const;
  // The rows of the folder list at its current folder, read from the disk
  // now: the root, every ancestor, the current folder and its subfolders.
  std::vector<FolderRow> FolderListRows() const;

 private:
  // A list file to write, the shown list that takes its lines once it is
  // written (nullptr for none), and the backup that the file before goes on
  // as (ListFile).
  struct ListSave {
    std::string_view name;
    LineList* lines;
    LineList* shown = nullptr;
    std::string_view keepOldAs{};
    bool lineEndAfterLast = false;
  };

  // What an import has read, before it writes anything.
  struct ImportedTypes {
    LineList left;
    std::optional<ReportHeader> header;  // an accepted header with a usable game name
    std::optional<CarryOver> carryOver;
    std::vector<CarriedKind> kinds;
    CommandResult result = CommandResult::Done;
    // A name that code page 1251 cannot hold: the import is refused.
    std::optional<MisfitLine> misfit;
    // The file changed while it was read: the import is refused.
    bool changed = false;
  };

  std::string InWorkingFolder(std::string_view name) const;
  // Shows the message in the program's language, the values filled in.
  void Show(TextId message, std::initializer_list<std::string_view> values = {});
  ImportedTypes ReadImportedTypes(std::string_view path);
  // The folder of the file an import read becomes the dialog's initial
  // folder, noted in the program folder for later runs (a note that cannot
  // be written is let go: the dialog then starts there in this run only).
  void RememberReportFolder(std::string_view path);
  // The game that the game/turn folder of `gameName` belongs to, when that
  // is another game, as a message names it (UTF-8); nullopt when it is this
  // game's or nobody's.
  std::optional<std::string> OtherGameOf(TextView gameName, std::string_view folder);
  // Makes the import's folder the working folder and writes its files;
  // false, after the other-game message and with nothing changed, when the
  // folder belongs to another game.
  bool SaveImport(ImportedTypes& imported);
  // Whether the orders file holds orders (is not empty); raises when it
  // exists but cannot be read.
  bool HoldsOrders(const std::string& ordersFile);
  // After a stop: the lists as the working folder's files hold them, a file
  // that cannot be read showing as an empty list.
  void ReadListsAfterFailure();
  // Locks the folder for this command and finishes or undoes what a killed
  // write left in it; raises when another program holds it beyond the
  // patience. nullptr when the folder stays held after the command
  // (HoldLastFolder).
  // With `unfinished`, a write that cannot be put right is told there
  // instead.
  std::unique_ptr<FolderLock> LockAndRepairFolder(std::string_view folder,
                                                  Status* unfinished = nullptr);
  // The folder's lock, waited for while another program holds it: told
  // after a second, given up after the patience or GiveUpWaiting with
  // "The folder %s is in use by another program".
  std::unique_ptr<FolderLock> WaitForFolder(std::string_view folder);
  // What an import carries over from the earlier turn of its game, if any.
  std::optional<CarryOver> CarryFromEarlierTurn(const ReportHeader& header,
                                                ImportedTypes& imported);
  // How a command goes on from pending orders, `pending` answered already
  // (LockForRename): nullopt to go on, from the seen list (in `seen`) where
  // `again` is set; else the result it ends with, nothing changed.
  std::optional<CommandResult> DecidePending(PendingOrders pending, bool& again, LineList& seen);
  // The player's answer to the question about pending orders: Applied,
  // Again, or Refuse for Cancel.
  PendingOrders AskPending();
  // Locks the working folder for "-->" or "<--" (`restoring`) and reads its
  // lists; with orders pending that the command would start from and
  // `pending` Ask, asks (AskPending) with the folder let go and takes it
  // again, as Generate tells. `pending` then holds the answer; `cancelled`
  // tells that it was Cancel.
  std::unique_ptr<FolderLock> LockForRename(PendingOrders& pending, bool restoring,
                                            bool& cancelled);
  bool HoldsFolder(std::string_view folder) const;
  // Shows the working folder's list files as they are now, unless read
  // under a hold that has lasted since (HoldLastFolder).
  void ReadListsFromDisk();
  // Reads them whatever is held, keeping the line starts `starts` tells.
  void ReadWorkingLists(LineStarts starts = LineStarts::EveryLine);
  // Notes the stamps of the working folder's files as they are now, for
  // FilesChanged: before they are read, after they are written.
  void NoteShownFiles();
  // The kinds of the left list's lines go when they are not as many.
  void DropKindsThatDoNotFit();
  // Writes the files in the working folder as one group, with the info file
  // where given, and then shows each list; raises "Cannot create file %s"
  // for the file that could not be written ("Unable to write to %s" for the
  // info file), and then nothing is written or shown.
  void Save(std::span<const ListSave> saves,
            const std::optional<InfoFileWrite>& info = std::nullopt);
  // The scan's header when it is accepted; `misfit` tells a game name that
  // code page 1251 cannot hold.
  std::optional<ReportHeader> ReadAcceptedHeader(const ReportScan& scan,
                                                 std::optional<MisfitLine>& misfit);
  CommandResult GenerateLocked(PendingOrders pending);
  CommandResult RestoreLocked(PendingOrders pending);
  // The lists a generate run makes: the new orders from `previous`, and,
  // when `left` is given (as many lines as previous), the left list pairing
  // each initial name with its new name.
  struct RenamedLists {
    LineList orders;
    LineList left;
  };
  RenamedLists Rename(const LineList& previous, uint8_t base, const LineList* left);

  WorkbenchServices services_;
  Language language_;
  std::string programFolder_;
  std::string executableName_;
  std::string workingFolder_;
  LineList left_;
  LineList orders_;
  Text infoLine_;
  std::string folderListCurrent_;
  bool folderHighlighted_ = false;
  std::string dialogFolder_;
  bool reportFolderKnown_ = false;
  std::optional<CarryOver> carryOver_;
  std::vector<CarriedKind> leftKinds_;
  std::optional<ImportOutcome> lastImport_;
  Text infoGame_;
  Text infoTurn_;
  FolderStamps shownStamps_;
  bool importing_ = false;
  bool waiting_ = false;
  bool givingUp_ = false;
  struct HeldFolder {
    std::string folder;
    std::unique_ptr<FolderLock> lock;
  };
  bool holdFolders_ = false;
  std::vector<HeldFolder> held_;
};

}  // namespace tarnix
