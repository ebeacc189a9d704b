// SPDX-License-Identifier: MIT
#include "gui/window_services.h"

#include <QApplication>
#include <QCoreApplication>

#include "gui/codepage.h"

namespace tarnix::gui {

// Turns the core's texts and paths into Qt strings, hands each dialog to the seam and converts a
// chosen path back, with a FocusKeeper alive around each modal call. A cancelled file dialog comes
// back as nullopt.
std::optional<std::string> SeamFileChooser::ChooseFile(const OpenDialogSettings& settings) {
  const FileDialogRequest request{qtNameFilters(fromCp1251(settings.filter)),
                                  fromCp1251(settings.defaultExtension),
                                  fromNativePath(settings.initialFolder)};
  const FocusKeeper focus;
  const std::optional<QString> chosen = seam_.chooseFile(request);
  if (!chosen) return std::nullopt;
  return toNativePath(*chosen);
}

void SeamNotifier::ShowMessage(TextView text) {
  const FocusKeeper focus;
  seam_.showMessage(fromCp1251(text));
}

Answer SeamNotifier::Ask(TextView question, const AnswerCaptions& captions) {
  const FocusKeeper focus;
  return seam_.ask(fromCp1251(question), {fromCp1251(captions.yes), fromCp1251(captions.no),
                                          fromCp1251(captions.cancel)});
}

FocusKeeper::FocusKeeper() : focus_(QApplication::focusWidget()) {}

FocusKeeper::~FocusKeeper() {
  // The QPointer reads as null when no widget had the focus, or when that widget was destroyed
  // while the box was open, so a dead widget is not touched.
  if (focus_) focus_->setFocus(Qt::OtherFocusReason);
}

void SeamNotifier::Beep() { QApplication::beep(); }

void QtEventPump::ProcessMessages() { QCoreApplication::processEvents(); }

}  // namespace tarnix::gui
