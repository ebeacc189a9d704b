// SPDX-License-Identifier: MIT
// The window and the command line on one program folder: what another
// process writes while the window is open is what the window shows once it
// is activated, and what its copy puts on the clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>

#include "tests/gui/window_fixture.h"

namespace tarnix::gui::testing {
namespace {

// Runs tarnix-cli on the window's program folder and waits for it to end.
void RunCommandLine(const WindowFixture& window, const QStringList& arguments) {
  QProcess cli;
  cli.start(QStringLiteral(TARNIX_CLI_PROGRAM),
            QStringList{QStringLiteral("--home"), window.folder(), QStringLiteral("--lang"),
                        QStringLiteral("en")} +
                arguments);
  ASSERT_TRUE(cli.waitForFinished(60000)) << cli.errorString().toStdString();
  ASSERT_EQ(cli.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
}

QStringList LinesOf(const QByteArray& bytes) {
  QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

void Activate(WindowFixture& window) {
  QEvent activated(QEvent::WindowActivate);
  QCoreApplication::sendEvent(window.form.get(), &activated);
  QCoreApplication::sendPostedEvents(window.form.get(), QEvent::MetaCall);
}

QString Clipboard() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasText() ? data->text() : QString();
}

TEST(WindowAndCommandLine, TheWindowShowsAndCopiesWhatTheCommandLineWrote) {
  WindowFixture window;
  window.write(QStringLiteral("ts0.dat"), "Alpha\r\nBeta\r\n");
  ASSERT_TRUE(window.start());
  window.click("BitBtn3");  // "-->": orders of the window's own names
  const QStringList windowsOrders = window.lines("Memo2");
  ASSERT_EQ(windowsOrders.size(), 2);

  // "<--" from the command line while the window stays open.
  RunCommandLine(window, {QStringLiteral("restore"), QStringLiteral("--applied")});
  const QByteArray stored = window.read(QStringLiteral("ts1.dat"));
  ASSERT_NE(LinesOf(stored), windowsOrders);

  Activate(window);
  EXPECT_EQ(window.lines("Memo2"), LinesOf(stored));
  EXPECT_EQ(window.lines("Memo1"), LinesOf(window.read(QStringLiteral("ts0.dat"))));

  // "-->" again from the command line; the copy, without an activation
  // between, still gives what ts1.dat holds now.
  RunCommandLine(window, {QStringLiteral("generate"), QStringLiteral("--applied")});
  window.click("BitBtn2");
  const QByteArray now = window.read(QStringLiteral("ts1.dat"));
  EXPECT_EQ(Clipboard(), QString::fromLatin1(now));
  EXPECT_EQ(window.lines("Memo2"), LinesOf(now));
}

}  // namespace
}  // namespace tarnix::gui::testing
