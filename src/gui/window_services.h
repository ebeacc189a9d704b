// SPDX-License-Identifier: MIT
// The core's services as the window provides them: the open dialog and the
// message boxes through the dialog seam, the beep, and the event pump.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/base/services.h"
#include "gui/dialog_seam.h"

namespace tarnix::gui {

class SeamFileChooser final : public FileChooser {
 public:
  explicit SeamFileChooser(DialogSeam& seam) : seam_(seam) {}
  std::optional<std::string> ChooseFile(const OpenDialogSettings& settings) override;

 private:
  DialogSeam& seam_;
};

class SeamNotifier final : public Notifier {
 public:
  explicit SeamNotifier(DialogSeam& seam) : seam_(seam) {}
  void ShowMessage(TextView text) override;
  Answer Ask(TextView question, const AnswerCaptions& captions) override;
  void Beep() override;

 private:
  DialogSeam& seam_;
};

// Gives the focus back, when it is destroyed, to the widget that had it
// when it was made: a modal box that ends leaves the focus where it found
// it.
class FocusKeeper {
 public:
  FocusKeeper();
  ~FocusKeeper();
  FocusKeeper(const FocusKeeper&) = delete;
  FocusKeeper& operator=(const FocusKeeper&) = delete;

 private:
  QPointer<QWidget> focus_;
};

// Handles the window's pending events once.
class QtEventPump final : public EventPump {
 public:
  void ProcessMessages() override;
};

}  // namespace tarnix::gui
