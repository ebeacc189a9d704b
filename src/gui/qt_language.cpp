// SPDX-License-Identifier: MIT
#include "gui/qt_language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include "core/texts/language.h"

namespace tarnix::gui {

bool useLanguage(Language language, Language userLanguage) {
  const std::string_view code = LanguageCode(language);
  const QString name = QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size()));
  QLocale::setDefault(QLocale(name));
  if (language != userLanguage) QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  // Qt's own texts are English; its English translation holds nothing.
  if (language == Language::English) return true;
  // Owned by the application, which it serves as long as it runs.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_") + name,
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace tarnix::gui
