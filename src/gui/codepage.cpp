// SPDX-License-Identifier: MIT
#include "gui/codepage.h"

#include <QDir>
#include <QStringList>

#include "core/base/encoding.h"

namespace tarnix::gui {

// Turns the core's byte texts, paths and dialog filters into Qt's forms, and Qt paths back into
// UTF-8 bytes.
QString fromCp1251(TextView bytes) { return QString::fromStdString(Cp1251ToUtf8(bytes)); }

QString fromNativePath(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string toNativePath(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}

QString qtNameFilters(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList entries;
  // Descriptions and pattern lists alternate, and a last description without patterns is dropped:
  // "A|*.X;*.*|B" splits into three parts, only i = 0 runs, and the result is "A (*.X *.x *)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (QString pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      pattern = pattern.trimmed();
      if (pattern.isEmpty()) continue;
      if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
      if (!patterns.contains(pattern)) patterns.append(pattern);
      const QString lower = pattern.toLower();
      if (!patterns.contains(lower)) patterns.append(lower);
    }
    // Without a usable pattern the entry would end in empty parentheses, so it is left out.
    if (patterns.isEmpty()) continue;
    entries.append(parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
  }
  return entries.join(QStringLiteral(";;"));
}

}  // namespace tarnix::gui
