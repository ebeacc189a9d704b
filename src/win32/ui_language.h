// SPDX-License-Identifier: MIT
// The system's own texts in the window's language: the buttons of the
// message boxes and the open dialog come from the system's resources, which
// it picks by the calling thread's UI languages, not by the window's.
#pragma once

#include "core/base/windows_lean.h"
#include "core/texts/catalogue.h"

namespace tarnix::win32 {

// The Windows language id of the language's locale ("ru" -> "ru-RU",
// 0x0419); 0, the system's language, where Windows knows no such locale.
LANGID WindowsLanguageId(Language language);

// From now on the calling thread asks the system's texts in `language`
// first: its preferred UI language, which the resource loader reads, is the
// language's locale ("ru-RU"). Where the system has no texts in the language
// (no language pack), the loader goes on quietly to the user's languages.
void SpeakInThread(Language language);

}  // namespace tarnix::win32
