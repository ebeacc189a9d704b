// SPDX-License-Identifier: MIT
// The conversions between the core's code page 1251 texts and Qt's strings,
// and the open dialog's filter in Qt's form.
#include <QTest>

#include "gui/codepage.h"

// Checks how texts change form between the core and the widgets: bytes of code page 1251 to a
// QString, a filter joined by pipes to Qt's form, and a path to bytes and back. Qt Test calls the
// slot ending in _data first and then runs the slot of the same name once for each row, which
// fetches its values by column name. The slots share no state, so a new case is one more row.
class CodepageTest final : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void cp1251IsDecoded_data();
  void cp1251IsDecoded();
  void filtersInQtsForm_data();
  void filtersInQtsForm();
  void pathsAreUtf8WithTheNativeSeparators();
};

void CodepageTest::cp1251IsDecoded_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");

  QTest::newRow("ASCII") << QByteArray("T Drone ._-") << QStringLiteral("T Drone ._-");
  // The capitals lie at C0 to DF and the small letters at E0 to FF, so the first and the last
  // letter of both ranges are tried.
  QTest::newRow("Russian capitals and small letters")
      << QByteArray("\xc0\xc1\xc2\xdf \xe0\xe1\xe2\xff") << QStringLiteral("АБВЯ абвя");
  // Ё (A8) and ё (B8) lie outside the two letter ranges, so plain arithmetic on the byte would
  // miss them.
  QTest::newRow("yo, numero sign, guillemets")
      << QByteArray("\xa8\xb8\xb9\xab\xbb") << QStringLiteral("Ёё№«»");
  QTest::newRow("the message of a refused folder")
      << QByteArray("\xd8\xe0\xeb\xe8\xf8\xfc, \xec\xe8\xeb\xee\xea.")
      << QStringLiteral("Шалишь, милок.");
}

void CodepageTest::cp1251IsDecoded() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QCOMPARE(
      tarnix::gui::fromCp1251(tarnix::Text(bytes.constData(), static_cast<size_t>(bytes.size()))),
      text);
}

void CodepageTest::filtersInQtsForm_data() {
  QTest::addColumn<QString>("pipes");
  QTest::addColumn<QString>("qt");

  // *.* becomes *, since a literal *.* would ask for a dot in the name.
  QTest::newRow("the open dialog's filter")
      << QStringLiteral("Отчеты ZETT|*.REP|Текстовые файлы|*.TXT|Все файлы|*.*")
      << QStringLiteral("Отчеты ZETT (*.REP *.rep);;Текстовые файлы (*.TXT *.txt);;Все файлы (*)");
  QTest::newRow("several patterns in one entry")
      << QStringLiteral("Lists|*.TXT;*.DAT") << QStringLiteral("Lists (*.TXT *.txt *.DAT *.dat)");
  QTest::newRow("lower-case pattern only once")
      << QStringLiteral("Reports|*.rep") << QStringLiteral("Reports (*.rep)");
  QTest::newRow("a description without a pattern is left out")
      << QStringLiteral("Reports|*.REP|Lonely") << QStringLiteral("Reports (*.REP *.rep)");
}

void CodepageTest::filtersInQtsForm() {
  QFETCH(QString, pipes);
  QFETCH(QString, qt);
  QCOMPARE(tarnix::gui::qtNameFilters(pipes), qt);
}

void CodepageTest::pathsAreUtf8WithTheNativeSeparators() {
  const QString path = QStringLiteral("/home/игрок/Tarnix/Орион 7/");
  const std::string bytes = tarnix::gui::toNativePath(path);
  QCOMPARE(QByteArray::fromStdString(bytes), path.toUtf8());
  QCOMPARE(tarnix::gui::fromNativePath(bytes), path);
  // Whatever the locale says, a path's bytes are UTF-8.
  QCOMPARE(tarnix::gui::fromNativePath("\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0"), QStringLiteral("Игра"));
}

QTEST_MAIN(CodepageTest)
#include "codepage_test.moc"
