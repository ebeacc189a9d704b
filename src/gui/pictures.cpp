// SPDX-License-Identifier: MIT
#include "gui/pictures.h"

#include <QDir>
#include <QString>

namespace tarnix::gui {

// Adds each PNG in the drawing's resource folder to one icon, so that Qt can choose the best size
// when painting.
QIcon picture(QStringView name) {
  const QDir renderings(QStringLiteral(":/pictures/") + name.toString());
  QIcon icon;
  for (const QString& file : renderings.entryList({QStringLiteral("*.png")}, QDir::Files))
    icon.addFile(renderings.filePath(file));
  return icon;
}

}  // namespace tarnix::gui
