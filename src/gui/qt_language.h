// SPDX-License-Identifier: MIT
// Qt's own texts in the window's language: the buttons and labels of its
// standard dialogs and the context menus of its text fields.
#pragma once

#include "core/texts/catalogue.h"

namespace tarnix::gui {

// Makes Qt speak `language`: makes it the default locale and, for another
// language than English (Qt's own), installs Qt's translation
// qtbase_<code>.qm from Qt's translations folder
// (QLibraryInfo::TranslationsPath). Where that file is missing Qt's texts
// stay English, without a word said. Where `language` is not the user's
// (`userLanguage`), the desktop's own dialogs, which speak the user's, give
// way to Qt's. To be called once, after QApplication is made and before any
// window is. Whether Qt's texts are now in `language`.
bool useLanguage(Language language, Language userLanguage);

}  // namespace tarnix::gui
