// SPDX-License-Identifier: MIT
// A bare Qt Widgets window of the main window's size, shown and left to its
// event loop: what a Qt window costs before it holds anything, the measure
// the main window is set beside in bench/run.sh.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(800, 600);
  window.show();
  return app.exec();
}
