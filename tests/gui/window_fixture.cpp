// SPDX-License-Identifier: MIT
#include "tests/gui/window_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <utility>

#include "gui/dir_list.h"

namespace tarnix::gui::testing {

// Runs a real main window under test control: dialogs take their answers from queues, files live
// in a temporary folder, and controls are found by object name. A test writes its files and queues
// its answers, calls start() to build the form over the fixture's own services, then clicks and
// reads back what the controls show. Whatever looks at controls goes through the form, so start()
// has to come first; the file helpers work before it as well.
std::optional<QString> ScriptedDialogs::chooseFile(const FileDialogRequest& request) {
  requests.push_back(request);
  if (whileOpen) {
    // Cleared before it runs, so a dialog opened from inside the hook does not run it again. The
    // answers are looked at afterwards, so the hook may still add one.
    const std::function<void()> once = std::exchange(whileOpen, nullptr);
    once();
  }
  if (answers.empty()) {
    ++unexpectedDialogs;
    return std::nullopt;
  }
  // Both parts are copied out before pop_front() destroys the element they come from.
  const bool chosen = answers.front().has_value();
  const QString file = answers.front().value_or(QString());
  answers.pop_front();
  if (!chosen) return std::nullopt;
  return file;
}

WindowFixture::WindowFixture() {
  if (!dir.isValid()) qFatal("cannot create a temporary program folder");
  clock.now = "20.12.2026 04:18:18";
}

WindowFixture::~WindowFixture() = default;

QString WindowFixture::folder() const { return dir.path() + QLatin1Char('/'); }

QString WindowFixture::write(const QString& relative, const QByteArray& bytes) const {
  const QString path = folder() + relative;
  // Opening a file for writing does not create its parent folders.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
  return path;
}

QByteArray WindowFixture::read(const QString& relative) const {
  QFile file(folder() + relative);
  // A file that cannot be opened reads as empty; exists() tells a missing file from an empty one.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

bool WindowFixture::exists(const QString& relative) const {
  return QFileInfo::exists(folder() + relative);
}

QStringList WindowFixture::snapshot() const {
  QStringList files;
  QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    // Hex keeps binary bytes comparable as text: a file a.dat holding "A" becomes "a.dat=41".
    files.append(QDir(dir.path()).relativeFilePath(path) + QLatin1Char('=') +
                 QString::fromLatin1(read(QDir(dir.path()).relativeFilePath(path)).toHex()));
  }
  // Directory iteration has no fixed order; sorting makes two snapshots comparable.
  files.sort();
  return files;
}

bool WindowFixture::start() {
  form = std::make_unique<TForm1>(FormServices{fs, clock, random, dialogs, language});
  const bool agreed = form->start(QFile::encodeName(folder() + QStringLiteral("Tarnix")));
  if (agreed) form->showCentred();
  return agreed;
}

void WindowFixture::click(const char* button) const {
  QPushButton* target = control<QPushButton>(button);
  if (target == nullptr) qFatal("no button %s", button);
  QTest::mouseClick(target, Qt::LeftButton);
}

QStringList WindowFixture::lines(const char* memo) const {
  const QString text = control<LinesView>(memo)->text();
  // Splitting an empty text would give one empty line instead of none.
  if (text.isEmpty()) return {};
  return text.split(QLatin1Char('\n'));
}

QString WindowFixture::info() const { return control<QLabel>("LabelInfo")->text(); }

QStringList WindowFixture::folderRows() const {
  QStringList rows;
  const auto* list = control<DirList>("DirList");
  for (int i = 0; i < list->count(); ++i) rows.append(list->item(i)->text());
  return rows;
}

QString WindowFixture::currentFolderRow() const {
  const auto* list = control<DirList>("DirList");
  const QListWidgetItem* item = list->currentItem();
  return item == nullptr ? QString() : item->text();
}

int WindowFixture::highlightedRow() const {
  const auto* list = control<DirList>("DirList");
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.front());
}

int WindowFixture::folderRow(const QString& caption) const {
  // The first row with exactly this caption, or -1 when there is none.
  return static_cast<int>(folderRows().indexOf(caption));
}

QByteArray Cp1251(const QString& text) {
  QStringEncoder encoder("windows-1251");
  // encode() returns a proxy tied to the encoder; the return type turns it into bytes while the
  // encoder still exists.
  return encoder.encode(text);
}

}  // namespace tarnix::gui::testing
