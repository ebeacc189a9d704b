// SPDX-License-Identifier: MIT
// Tarnix: gives the ship types of a KORVAXIS player random names and writes
// the rename orders.
#include <QApplication>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/host_services.h"
#include "core/files/host_filesystem.h"
#include "core/texts/language.h"
#include "gui/codepage.h"
#include "gui/command_line.h"
#include "gui/program.h"
#include "gui/qt_dialog_seam.h"
#include "gui/qt_language.h"

int main(int argc, char* argv[]) {
  if (const auto answered = tarnix::gui::answerInformationOption(
          std::vector<std::string_view>(argv + 1, argv + argc))) {
    return *answered;
  }
  if (!tarnix::gui::displayAvailable()) {
    std::fputs(
        "Tarnix needs a graphical display: none is set (DISPLAY, WAYLAND_DISPLAY and "
        "QT_QPA_PLATFORM are all empty).\n",
        stderr);
    return 2;
  }
  tarnix::gui::useDesktopIdAsInstanceName();
  QApplication app(argc, argv);
  tarnix::gui::setApplicationTitle(app);
  tarnix::gui::setDesktopIdentity();
  // Qt's standard buttons, dialogs and menus in the window's language.
  const tarnix::Language language =
      tarnix::gui::windowLanguage(std::vector<std::string_view>(argv + 1, argv + argc));
  tarnix::gui::useLanguage(language, tarnix::HostLanguage());

  tarnix::HostFileSystem files;
  tarnix::HostClock clock;
  tarnix::HostRandom random;
  tarnix::gui::QtDialogSeam dialogs;
  // Qt writes paths with '/': the core needs the platform's separators. The
  // arguments are those that QApplication left.
  const std::optional<QByteArray> start =
      tarnix::gui::startPath(files, std::vector<std::string_view>(argv + 1, argv + argc),
                             tarnix::gui::toNativePath(QCoreApplication::applicationFilePath()));
  if (!start) return 2;
  return tarnix::gui::runProgram(app, {files, clock, random, dialogs, language}, *start);
}
