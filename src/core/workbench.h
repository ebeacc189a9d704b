// The state of the main window and its six commands, without widgets.
#pragma once

#include <string_view>
#include <unordered_set>

#include "filesystem.h"
#include "linelist.h"
#include "services.h"
#include "text.h"

namespace tarnix {

inline constexpr std::string_view OpenDialogFilter =
    "\xce\xf2\xf7\xe5\xf2\xfb ZETT|*.REP|\xd2\xe5\xea\xf1\xf2\xee\xe2\xfb\xe5 "
    "\xf4\xe0\xe9\xeb\xfb|*.TXT|\xc2\xf1\xe5 \xf4\xe0\xe9\xeb\xfb|*.*";
inline constexpr std::string_view OpenDialogDefaultExtension = "TXT";

inline constexpr std::string_view InfoFileName = "Tarnix.ini";
inline constexpr std::string_view LeftFileName = "ts0.dat";
inline constexpr std::string_view OrdersFileName = "ts1.dat";
inline constexpr std::string_view LeftBackupName = "ts0.da~";
inline constexpr std::string_view OrdersBackupName = "ts1.da~";

// The system's own messages, code page 1251.
extern const Text MsgReadOnlyDisk;     // Эту программу нельзя запускать на диске "Только для чтения" !!!
extern const Text MsgNotAReport;       // ВНИМАНИЕ!  Это не отчет ZETT  !!!
extern const Text MsgNotOurFolder;     // Шалишь, милок. Это не наш каталог ...
extern const Text MsgLineCountsDiffer; // ВНИМАНИЕ!  Кол-во строк в левом списке <> кол-во строк в правом списке

// What a command did.
enum class CommandResult {
  Done,     // did its work
  Refused,  // showed one of the system's messages (the work may be partly done, as for the count message)
  Nothing,  // nothing to do: dialog cancelled, empty lists, no highlighted row
  Busy,     // refused because an import is reading a report header
};

struct WorkbenchServices {
  FileSystem& fs;
  FileChooser& chooser;
  Notifier& notifier;
  EventPump& events;
  Clock& clock;
  RandomSource& random;
};

// A new random type name: 16 characters of '.', '_' and '-'.
Text RandomTypeName(RandomSource& random);

class Workbench {
 public:
  explicit Workbench(WorkbenchServices services);

  // Start-up. The program folder is the folder of the executable. Answers
  // false (after the read-only message) when the window must not be shown.
  // A PlatformError while loading the lists passes to the caller; the state
  // then holds what was loaded so far.
  bool Start(std::string_view executablePath);

  CommandResult Import();                          // asks the open dialog
  CommandResult ImportFile(std::string_view path);  // a file chosen elsewhere
  CommandResult Generate();                         // "-->"
  CommandResult Restore();                          // "<--"
  CommandResult OpenFolder();                       // "Прочитать"
  CommandResult Home();                             // "Домой"
  // The whole orders list for the clipboard, lines separated by CR LF;
  // empty when the orders list has no lines.
  Text OrdersText() const;

  // The folder list: a double-click or Enter makes a folder its current one
  // (and highlights its row); a single click only highlights a row.
  void EnterFolder(std::string_view folder);
  void SetFolderHighlighted(bool highlighted);

  bool Importing() const { return importing_; }

  const Text& ProgramFolder() const { return programFolder_; }
  const Text& WorkingFolder() const { return workingFolder_; }
  const LineList& LeftList() const { return left_; }
  const LineList& OrdersList() const { return orders_; }
  const Text& InfoLine() const { return infoLine_; }
  const Text& FolderListCurrent() const { return folderListCurrent_; }
  bool FolderHighlighted() const { return folderHighlighted_; }
  const Text& DialogInitialFolder() const { return dialogFolder_; }
  const LineList& ReportLines() const { return reportLines_; }
  const LineList& RunNames() const { return runNames_; }
  OpenDialogSettings DialogSettings() const;
  FileSystem& Files() const { return services_.fs; }

 private:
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
  std::unordered_set<Text> runNameSet_;
  bool importing_ = false;
};

}  // namespace tarnix
