// SPDX-License-Identifier: MIT
// The Russian messages and the open dialog's texts as the program has
// always shown them, as code page 1251 bytes: what its texts must still give.
#pragma once

#include <string_view>

#include "core/base/strings.h"

namespace tarnix::stored {

// Эту программу нельзя запускать на диске "Только для чтения" !!!
inline constexpr TextView MsgReadOnlyDisk =
    "\xdd\xf2\xf3 \xef\xf0\xee\xe3\xf0\xe0\xec\xec\xf3 \xed\xe5\xeb\xfc\xe7\xff "
    "\xe7\xe0\xef\xf3\xf1\xea\xe0\xf2\xfc \xed\xe0 \xe4\xe8\xf1\xea\xe5 "
    "\"\xd2\xee\xeb\xfc\xea\xee \xe4\xeb\xff \xf7\xf2\xe5\xed\xe8\xff\" !!!";

// ВНИМАНИЕ!  Это не отчет ZETT  !!!
inline constexpr TextView MsgNotAReport =
    "\xc2\xcd\xc8\xcc\xc0\xcd\xc8\xc5!  \xdd\xf2\xee \xed\xe5 \xee\xf2\xf7\xe5\xf2 ZETT  !!!";

// Шалишь, милок. Это не наш каталог ...
inline constexpr TextView MsgNotOurFolder =
    "\xd8\xe0\xeb\xe8\xf8\xfc, \xec\xe8\xeb\xee\xea. \xdd\xf2\xee \xed\xe5 \xed\xe0\xf8 "
    "\xea\xe0\xf2\xe0\xeb\xee\xe3 ...";

// ВНИМАНИЕ!  Кол-во строк в левом списке <> кол-во строк в правом списке
inline constexpr TextView MsgLineCountsDiffer =
    "\xc2\xcd\xc8\xcc\xc0\xcd\xc8\xc5!  \xca\xee\xeb-\xe2\xee \xf1\xf2\xf0\xee\xea \xe2 "
    "\xeb\xe5\xe2\xee\xec \xf1\xef\xe8\xf1\xea\xe5 <> \xea\xee\xeb-\xe2\xee "
    "\xf1\xf2\xf0\xee\xea \xe2 \xef\xf0\xe0\xe2\xee\xec \xf1\xef\xe8\xf1\xea\xe5";

// ВНИМАНИЕ!  Каталог %s принадлежит другой игре: %s  !!!
// (the turn folder, then the game that its info file or its game folder
// names)
inline constexpr TextView MsgFolderOfAnotherGame =
    "\xc2\xcd\xc8\xcc\xc0\xcd\xc8\xc5!  \xca\xe0\xf2\xe0\xeb\xee\xe3 %s "
    "\xef\xf0\xe8\xed\xe0\xe4\xeb\xe5\xe6\xe8\xf2 \xe4\xf0\xf3\xe3\xee\xe9 "
    "\xe8\xe3\xf0\xe5: %s  !!!";

// The open-file dialog: "Отчеты ZETT|*.REP|Текстовые файлы|*.TXT|Все файлы|*.*"
// (descriptions and patterns alternating, the first entry selected) and the
// extension given to a name typed without one.
inline constexpr TextView OpenDialogFilter =
    "\xce\xf2\xf7\xe5\xf2\xfb ZETT|*.REP|\xd2\xe5\xea\xf1\xf2\xee\xe2\xfb\xe5 "
    "\xf4\xe0\xe9\xeb\xfb|*.TXT|\xc2\xf1\xe5 \xf4\xe0\xe9\xeb\xfb|*.*";
inline constexpr TextView OpenDialogDefaultExtension = "TXT";

}  // namespace tarnix::stored
