#include "program.h"

#include <QApplication>

namespace tarnix::gui {

bool DisplayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
  for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!qEnvironmentVariableIsEmpty(variable)) return true;
  }
  return false;
#else
  return true;
#endif
}

void SetApplicationTitle(QApplication& app) {
  // Only the application name is set: a display name of its own would be
  // appended to every window caption by some platforms, while the display
  // name still answers this name.
  app.setApplicationName(QString::fromLatin1(ApplicationTitle));
}

int RunProgram(QApplication& app, FormServices services, const QByteArray& executablePath) {
  TForm1 form(services);
  if (!form.FormCreate(executablePath)) return 1;
  form.ShowCentred();
  return app.exec();
}

}  // namespace tarnix::gui
