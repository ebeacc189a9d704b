// The main window: the folder area, the two lists with their buttons, and
// the handlers that bind the controls to the Workbench commands.
#pragma once

#include <QByteArray>
#include <QWidget>

#include "gui/dialog_seam.h"
#include "core/filesystem.h"
#include "core/linelist.h"
#include "core/services.h"
#include "gui/window_services.h"
#include "core/workbench.h"

class QGroupBox;
class QFrame;
class QLabel;
class QPushButton;

namespace tarnix::gui {

class DirList;
class DockLayout;
class LinesView;
class SplitterBar;

// What the window needs from outside; the window makes the rest.
struct FormServices {
  FileSystem& fs;
  Clock& clock;
  RandomSource& random;
  DialogSeam& dialogs;
};

// The window's outer size at 96 dpi.
inline constexpr int OuterWidth = 650;
inline constexpr int OuterHeight = 397;

// The window Form1. Its controls carry the names of the window's layout as
// their object names ("BitBtn1", "Memo2", ...), by which tests find them;
// the members are named by their role.
class TForm1 final : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(FormServices services, QWidget* parent = nullptr);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Start-up before the window is shown. False when the program folder's
  // drive cannot be written: the message has been shown and the window must
  // not open. A platform error of start-up is shown in the error box and the
  // window opens with what was loaded.
  bool start(const QByteArray& executablePath);
  // Shows the window at its outer size, centred on its screen.
  void showCentred();

  const Workbench& workbench() const { return workbench_; }

 public Q_SLOTS:
  void importReport();  // BitBtn1
  void copyOrders();    // BitBtn2: the whole orders list to the clipboard
  void generateNames(); // BitBtn3, "-->"
  void restoreNames();  // BitBtn4, "<--"
  void openFolder();    // BitBtn5, "Прочитать"
  void goHome();        // BitBtn6, "Домой"

 protected:
  // Closing is never refused and saves nothing.
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void buildFolderArea(DockLayout* form);
  void buildLists(DockLayout* form);
  void buildLeftBox(QWidget* parent);
  void buildArrowsPanel(QWidget* parent);
  void buildOrdersBox(QWidget* parent);
  void connectControls();
  void enterFolder(const QByteArray& path);
  // Runs one command; a platform error it raises is shown in the error box.
  // The view follows the Workbench afterwards unless the command was refused
  // as busy (an import is reading a report header and the view is not to
  // change under it).
  template <typename Command>
  void run(Command&& command);
  void refreshView(bool rebuildFolders);

  DialogSeam& dialogs_;
  SeamFileChooser chooser_;
  SeamNotifier notifier_;
  QtEventPump events_;
  Workbench workbench_;

  QGroupBox* folderBox_ = nullptr;        // GroupBox3
  DirList* folderList_ = nullptr;         // DirList
  SplitterBar* folderSplitter_ = nullptr; // Splitter2
  QFrame* folderPanel_ = nullptr;         // Panel6
  QPushButton* openFolderButton_ = nullptr;  // BitBtn5
  QPushButton* homeButton_ = nullptr;     // BitBtn6
  QLabel* infoLabel_ = nullptr;           // LabelInfo
  SplitterBar* areaSplitter_ = nullptr;   // Splitter1
  QFrame* bottomStrip_ = nullptr;         // Panel2
  QFrame* listsPanel_ = nullptr;          // Panel3
  QGroupBox* leftBox_ = nullptr;          // GroupBox2
  QFrame* importPanel_ = nullptr;         // Panel4
  QPushButton* importButton_ = nullptr;   // BitBtn1
  LinesView* leftView_ = nullptr;         // Memo1
  QFrame* arrowsPanel_ = nullptr;         // Panel1
  QPushButton* generateButton_ = nullptr; // BitBtn3
  QPushButton* restoreButton_ = nullptr;  // BitBtn4
  QGroupBox* ordersBox_ = nullptr;        // GroupBox1
  QFrame* copyPanel_ = nullptr;           // Panel5
  QPushButton* copyButton_ = nullptr;     // BitBtn2
  LinesView* ordersView_ = nullptr;       // Memo2

  // The folder list's current folder as shown, to rebuild its rows only
  // when it changed. The two lists need no such copy: their views read the
  // Workbench's lists and tell changes themselves.
  Text shownFolder_;
  bool anyShown_ = false;
};

// The window's fonts: MS Sans Serif where installed, else the desktop's sans
// serif, at 8 points; the lists in Courier New Cyr where installed, else a
// fixed-pitch font that has Cyrillic letters.
QFont formFont();
QFont listFont();

}  // namespace tarnix::gui
