// SPDX-License-Identifier: MIT
// The program's entry without the host: the window's start-up, its refusal
// on a read-only disk, and the event loop.
#pragma once

#include <QByteArray>

#include "gui/tform1.h"

class QApplication;

namespace tarnix::gui {

// The name of the program on the task bar; the window's caption is its own.
inline constexpr const char* ApplicationTitle = "Shipmask";

// Whether a window can be shown at all: a platform named by QT_QPA_PLATFORM,
// or an X11 or Wayland display. Always true where the desktop is built in.
bool displayAvailable();

// Names the application without letting Qt append that name to captions.
void setApplicationTitle(QApplication& app);

// The desktop id (TARNIX_APP_ID) as the X11 instance name of the window's
// class, which the desktop entry's StartupWMClass names; to be called before
// QApplication is made. RESOURCE_NAME, when set, names another.
void useDesktopIdAsInstanceName();
// The application's desktop entry (the Wayland app id), its version and its
// window icon, the program's drawing.
void setDesktopIdentity();

// Creates Form1 and runs start-up; ends at once (exit code 1) when start-up
// refuses, else shows the window centred and runs the event loop until the
// window is closed (its exit code).
int runProgram(QApplication& app, FormServices services, const QByteArray& executablePath);

}  // namespace tarnix::gui
