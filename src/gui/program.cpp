// SPDX-License-Identifier: MIT
#include "gui/program.h"

#include <QApplication>
#include <QIcon>

#include "core/version.h"
#include "gui/pictures.h"

namespace tarnix::gui {

bool displayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!qEnvironmentVariableIsEmpty(variable)) return true;
  }
  return false;
#else
  return true;
#endif
}

void setApplicationTitle(QApplication& app) {
  // Only the application name is set: a display name of its own would be
  // appended to every window caption by some platforms, while the display
  // name still answers this name.
  app.setApplicationName(QString::fromLatin1(ApplicationTitle));
}

void useDesktopIdAsInstanceName() {
  if (qEnvironmentVariableIsEmpty("RESOURCE_NAME")) qputenv("RESOURCE_NAME", TARNIX_APP_ID);
}

void setDesktopIdentity() {
  QGuiApplication::setDesktopFileName(QStringLiteral(TARNIX_APP_ID));
  QCoreApplication::setApplicationVersion(QStringLiteral(TARNIX_VERSION));
  QApplication::setWindowIcon(picture(u"tarnix"));
}

int runProgram(QApplication& app, FormServices services, const QByteArray& executablePath) {
  TForm1 form(services);
  if (!form.start(executablePath)) return 1;
  form.showCentred();
  return app.exec();
}

}  // namespace tarnix::gui
