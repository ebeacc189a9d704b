// SPDX-License-Identifier: MIT
#include "gui/codepage.h"

#include <QDir>
#include <QStringList>

#include "core/base/encoding.h"

namespace tarnix::gui {

// The core's table: every code page 1251 character lies in the basic
// multilingual plane, one UTF-16 unit each.
QString fromCp1251(TextView bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char byte : bytes) {
    out.append(QChar(static_cast<char16_t>(Cp1251CodePoint(static_cast<unsigned char>(byte)))));
  }
  return out;
}

QString fromNativePath(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string toNativePath(const QString& path) {
  return QDir::toNativeSeparators(path).toStdString();
}

QString qtNameFilters(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList entries;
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
    if (patterns.isEmpty()) continue;
    entries.append(parts[i].trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')'));
  }
  return entries.join(QStringLiteral(";;"));
}

}  // namespace tarnix::gui
