// Tarnix: gives the ship types of a KORVAXIS player random names and writes
// the rename orders.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "core/host_filesystem.h"
#include "core/host_services.h"
#include "gui/codepage.h"
#include "gui/program.h"
#include "gui/qt_dialog_seam.h"

int main(int argc, char* argv[]) {
  if (!tarnix::gui::displayAvailable()) {
    std::fputs(
        "Tarnix needs a graphical display: none is set (DISPLAY, WAYLAND_DISPLAY and "
        "QT_QPA_PLATFORM are all empty).\n",
        stderr);
    return 2;
  }
  QApplication app(argc, argv);
  tarnix::gui::setApplicationTitle(app);
  // The standard buttons and dialogs in the user's language.
  QTranslator translator;
  if (translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator);
  }

  tarnix::HostFileSystem files;
  tarnix::HostClock clock;
  tarnix::HostRandom random;
  tarnix::gui::QtDialogSeam dialogs;
  // Qt writes paths with '/': the core needs the platform's separators.
  const QByteArray executable =
      QByteArray::fromStdString(tarnix::gui::toNativePath(QCoreApplication::applicationFilePath()));
  return tarnix::gui::runProgram(app, {files, clock, random, dialogs}, executable);
}
