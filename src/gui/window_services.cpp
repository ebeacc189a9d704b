#include "window_services.h"

#include <QApplication>
#include <QCoreApplication>

#include "codepage.h"

namespace tarnix::gui {

std::optional<Text> SeamFileChooser::ChooseFile(const OpenDialogSettings& settings) {
  const FileDialogRequest request{QtNameFilters(FromCp1251(settings.filter)),
                                  FromCp1251(settings.defaultExtension),
                                  FromNativePath(settings.initialFolder)};
  const std::optional<QString> chosen = seam_.chooseFile(request);
  if (!chosen) return std::nullopt;
  return ToNativePath(*chosen);
}

void SeamNotifier::ShowMessage(std::string_view text) { seam_.showMessage(FromCp1251(text)); }

void SeamNotifier::Beep() { QApplication::beep(); }

void QtEventPump::ProcessMessages() { QCoreApplication::processEvents(); }

}  // namespace tarnix::gui
