// SPDX-License-Identifier: MIT
// The main window, a thin Qt view: it makes the controls of the core's table
// (form_layout.h), moves them to the boxes of the core's FormArrangement,
// paints them, and passes every user action to the core's FormBehaviour,
// which calls back through FormView.
#pragma once

#include <QByteArray>
#include <QWidget>
#include <string>
#include <vector>

#include "core/base/services.h"
#include "core/files/filesystem.h"
#include "core/formats/line_list.h"
#include "core/game/workbench.h"
#include "core/window/form_behaviour.h"
#include "core/window/form_controls.h"
#include "gui/dialog_seam.h"
#include "gui/window_services.h"

namespace tarnix::gui {

class DirList;
class InfoLine;
class LinesView;
class StatusLine;

// What the window needs from outside; the window makes the rest.
using FormServices = FormServicesOf<DialogSeam>;

// The window Form1, laid out from the core's table of its controls, whose
// names are the controls' object names ("BitBtn1", "Memo2", ...), by which
// tests find them. What it does is the core's FormBehaviour; the window
// draws and passes the user's actions on.
class TForm1 final : public QWidget, private FormView {
  Q_OBJECT

 public:
  explicit TForm1(FormServices services, QWidget* parent = nullptr);
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Start-up before the window is shown (FormBehaviour::Start).
  bool start(const QByteArray& executablePath);
  // Shows the window at its outer size, centred on its screen.
  void showCentred();

  const Workbench& workbench() const { return behaviour_.workbench(); }

 protected:
  // Closing saves nothing; while an import reads a report header the window
  // goes once the import has ended.
  void closeEvent(QCloseEvent* event) override;
  // The controls go to the boxes of the arrangement.
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Activated, the window follows the working folder's files once the
  // activation is through (a box it may show is no part of it).
  bool event(QEvent* event) override;

 private:
  // FormView
  void ShowLists() override;
  void ShowInfoLine(const Text& info) override;
  void ShowFolderRows(const std::vector<FolderRow>& rows, bool highlighted) override;
  void ShowError(const std::string& text) override;
  void SelectAllOrders() override;
  void PutOnClipboard(const Text& orders) override;
  void Close() override;
  void ShowStatus(const std::string& text, const std::string& tooltip) override;

  // The buttons: the pointer resting on them, Enter on the focused one.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The widget of a control of the table, made inside its container.
  QWidget* makeControl(const FormControl& item, const ControlDress& dress, QWidget* container);
  QWidget* makeButton(const FormControl& item, const ControlDress& dress, QWidget* container);
  QWidget* makeInfoLine(QWidget* container);
  void arrange();

  DialogSeam& dialogs_;
  SeamFileChooser chooser_;
  SeamNotifier notifier_;
  QtEventPump events_;
  FormBehaviour behaviour_;

  // The window first, then the controls in the table's order (FormIndexOf).
  std::vector<QWidget*> controls_;
  FormArrangement arrangement_;
  DirList* folderList_ = nullptr;      // DirList
  InfoLine* infoLabel_ = nullptr;      // LabelInfo
  StatusLine* statusLabel_ = nullptr;  // LabelStatus
  LinesView* leftView_ = nullptr;      // Memo1
  LinesView* ordersView_ = nullptr;    // Memo2
  bool closing_ = false;
};

// The window's fonts: MS Sans Serif where installed, else the desktop's sans
// serif, at 8 points; the lists in Courier New Cyr where installed, else a
// fixed-pitch font that has Cyrillic letters.
QFont formFont();
QFont listFont();

}  // namespace tarnix::gui
