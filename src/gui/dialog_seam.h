// SPDX-License-Identifier: MIT
// Every dialog and message box of the window goes through this one seam, so
// that tests can answer them.
#pragma once

#include <QString>
#include <optional>

#include "core/base/services.h"

namespace tarnix::gui {

// What the open-file dialog is asked with, already in Qt's terms.
struct FileDialogRequest {
  QString nameFilters;    // "Description (*.EXT *.ext);;..."; the first is selected
  QString defaultSuffix;  // without the dot
  QString initialFolder;
};

class DialogSeam {
 public:
  virtual ~DialogSeam() = default;
  // The chosen existing file, or nullopt when the user cancels.
  virtual std::optional<QString> chooseFile(const FileDialogRequest& request) = 0;
  // A modal box with the program's own message and one OK button.
  virtual void showMessage(const QString& text) = 0;
  // A modal question with the buttons Yes, No and Cancel under these
  // captions; closed without an answer: Cancel.
  struct Captions {
    QString yes;
    QString no;
    QString cancel;
  };
  virtual Answer ask(const QString& question, const Captions& captions) = 0;
  // The standard error box for a failed file or folder operation.
  virtual void showError(const QString& text) = 0;
};

}  // namespace tarnix::gui
