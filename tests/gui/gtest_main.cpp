// SPDX-License-Identifier: MIT
// The main of the window's GoogleTest programs: their widgets need a
// QApplication before the first test.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
