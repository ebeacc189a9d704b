// The main window: the folder area, the two lists with their buttons, and
// the handlers that bind the controls to the Workbench commands.
#pragma once

#include <QByteArray>
#include <QWidget>

#include "dialog_seam.h"
#include "filesystem.h"
#include "linelist.h"
#include "services.h"
#include "window_services.h"
#include "workbench.h"

class QGroupBox;
class QFrame;
class QLabel;
class QPushButton;

namespace tarnix::gui {

class DirList;
class LinesView;
class SplitterBar;

// What the window needs from outside; the window makes the rest.
struct FormServices {
  FileSystem& fs;
  Clock& clock;
  RandomSource& random;
  DialogSeam& dialogs;
};

inline constexpr int OuterWidth = 650;
inline constexpr int OuterHeight = 397;

class TForm1 final : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(FormServices services, QWidget* parent = nullptr);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Start-up before the window is shown. False when the program folder's
  // drive cannot be written: the message has been shown and the window must
  // not open.
  bool FormCreate(const QByteArray& executablePath);
  // Shows the window at its outer size, centred on its screen.
  void ShowCentred();

  // Closing is never refused and saves nothing.
  bool FormCloseQuery() const { return true; }
  void BitBtn1Click();  // import
  void BitBtn2Click();  // copy the orders
  void BitBtn3Click();  // "-->"
  void BitBtn4Click();  // "<--"
  void BitBtn5Click();  // "Прочитать"
  void BitBtn6Click();  // "Домой"

  const Workbench& workbench() const { return workbench_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();
  void EnterFolder(const QByteArray& path);
  // Runs one command; a platform error it raises is shown in the error box.
  // The view follows the Workbench afterwards unless the command was refused
  // as busy (an import is reading a report header and the view is not to
  // change under it).
  template <typename Command>
  void Run(Command&& command);
  void RefreshView(bool rebuildFolders);

  DialogSeam& dialogs_;
  SeamFileChooser chooser_;
  SeamNotifier notifier_;
  QtEventPump events_;
  Workbench workbench_;

  QGroupBox* groupBox3_ = nullptr;
  DirList* dirList_ = nullptr;
  SplitterBar* splitter2_ = nullptr;
  QFrame* panel6_ = nullptr;
  QPushButton* bitBtn5_ = nullptr;
  QPushButton* bitBtn6_ = nullptr;
  QLabel* labelInfo_ = nullptr;
  SplitterBar* splitter1_ = nullptr;
  QFrame* panel2_ = nullptr;
  QFrame* panel3_ = nullptr;
  QGroupBox* groupBox2_ = nullptr;
  QFrame* panel4_ = nullptr;
  QPushButton* bitBtn1_ = nullptr;
  LinesView* memo1_ = nullptr;
  QFrame* panel1_ = nullptr;
  QPushButton* bitBtn3_ = nullptr;
  QPushButton* bitBtn4_ = nullptr;
  QGroupBox* groupBox1_ = nullptr;
  QFrame* panel5_ = nullptr;
  QPushButton* bitBtn2_ = nullptr;
  LinesView* memo2_ = nullptr;

  // The folder list's current folder as shown, to rebuild its rows only
  // when it changed. The two lists need no such copy: their views read the
  // Workbench's lists and tell changes themselves.
  Text shownFolder_;
  bool anyShown_ = false;
};

// The window's fonts: MS Sans Serif where installed, else the desktop's sans
// serif, at 8 points; the lists in Courier New Cyr where installed, else a
// fixed-pitch font that has Cyrillic letters.
QFont FormFont();
QFont ListFont();

}  // namespace tarnix::gui
