// SPDX-License-Identifier: MIT
// The dialogs a user sees: Qt's open-file dialog and message boxes.
#pragma once

#include "gui/dialog_seam.h"

namespace tarnix::gui {

// Every dialog is modal to the application's active window.
class QtDialogSeam final : public DialogSeam {
 public:
  std::optional<QString> chooseFile(const FileDialogRequest& request) override;
  void showMessage(const QString& text) override;
  Answer ask(const QString& question, const Captions& captions) override;
  void showError(const QString& text) override;
};

}  // namespace tarnix::gui
