// SPDX-License-Identifier: MIT
// The window's pictures. Its drawings (src/gui/icons/*.svg) are rendered to
// PNG at build time, at every size and screen scale the window shows them, and
// built into the program as :/pictures/<drawing>/<size>.png, so that no image
// plug-in is needed to show them.
#pragma once

#include <QIcon>
#include <QStringView>

namespace tarnix::gui {

// The icon of every rendering of the drawing `name` ("book" for book.svg); a
// null icon when the build made none of that name.
QIcon picture(QStringView name);

}  // namespace tarnix::gui
