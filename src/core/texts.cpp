// SPDX-License-Identifier: MIT
#include "core/texts.h"

#include <array>
#include <vector>

#include "core/encoding.h"

namespace tarnix {
namespace {

// Holds the user-visible texts in Russian and English and puts values into their numbered markers.
// One table row carries an id with its two wordings; Say finds the row and picks the language.
// Fill replaces the markers "%1" to "%9" in such a text, leaving the scan to ForEachPart, which
// reports plain stretches and markers from left to right through two callbacks. Message chains the
// lookup, the filling and a last conversion from UTF-8 to code page 1251. The table is constant
// and nothing else is kept between calls, so the functions can be called in any order.
struct Entry {
  // The key that Say compares, row by row. It should occur in one row only: the search stops at
  // the first match, so a second row with the same id would compile but its texts would never be
  // shown.
  TextId id;
  // Comes before the English text, and the rows are filled by position. Both fields have the same
  // type, so changing the order of the fields without changing the rows would swap the languages
  // with no error from the compiler. This is also the text Say gives for a language value other
  // than English.
  std::string_view russian;
  // A row that ends after its Russian text still compiles and leaves this view empty, so English
  // users would get nothing for that id. The view, like the Russian one, points at a string
  // literal, which lives as long as the program, so no row owns or frees memory.
  std::string_view english;
};

// Long texts are built from adjacent literals, which the compiler joins. A comma lost between the
// two languages therefore merges both into the Russian text and leaves the English one empty. The
// two texts of a row use the same markers for the same values, as in "Game %1, turn %2: %3
// types.", and a translation may put them in another order because they go by number. CliHelp
// quotes the wording of CliCarriedOver, CliNotAppliedCount, CliNewTypesCount, CliNotAppliedName
// and CliNewTypeName, so rewording one of these means rewording the help in both languages.
constexpr Entry kTexts[] = {
    {TextId::None, "", ""},
    {TextId::Form1Caption, "ZETT. Переименовальщик типов кораблей (военная хитрость)",
     "ZETT. Ship type renamer (a military ruse)"},
    {TextId::GroupBox3Caption, "Игра-Ход (выбрать) : ", "Game-Turn (choose) : "},
    {TextId::BitBtn5Caption, "Прочитать", "Open"},
    {TextId::BitBtn5Hint, "Прочитать инфу по заданной партии за заданный ход",
     "Open the lists of the chosen game and turn"},
    {TextId::BitBtn6Caption, "\"Домой\"", "\"Home\""},
    {TextId::BitBtn6Hint, "Вернуться в каталог программы", "Back to the program folder"},
    {TextId::GroupBox2Caption, "Исходные типы кораблей : ", "Initial ship types : "},
    {TextId::BitBtn1Hint, "Прочитать исходные типы кораблей из отчета или текстового файла",
     "Read the initial ship types from a report or a text file"},
    {TextId::BitBtn3Caption, "-->", "-->"},
    {TextId::BitBtn3Hint, "Сгенерировать случайные имена", "Generate random names"},
    {TextId::BitBtn4Caption, "<--", "<--"},
    {TextId::BitBtn4Hint, "Вернуть исходные имена", "Give back the initial names"},
    {TextId::GroupBox1Caption, "В приказ : ", "For the orders : "},
    {TextId::BitBtn2Hint, "Копировать в Clipboard", "Copy to the clipboard"},
    {TextId::MenuCopy, "&Копировать", "&Copy"},
    {TextId::MenuSelectAll, "Выделить &всё", "Select &All"},
    {TextId::MsgReadOnlyDisk, "Эту программу нельзя запускать на диске \"Только для чтения\" !!!",
     "This program cannot be run from a \"read-only\" disk !!!"},
    {TextId::MsgNotAReport, "ВНИМАНИЕ!  Это не отчет ZETT  !!!",
     "ATTENTION!  This is not a ZETT report  !!!"},
    {TextId::MsgNotOurFolder, "Шалишь, милок. Это не наш каталог ...",
     "Nice try, friend. This is not our folder ..."},
    {TextId::MsgLineCountsDiffer,
     "ВНИМАНИЕ!  Кол-во строк в левом списке <> кол-во строк в правом списке",
     "ATTENTION!  Lines in the left list <> lines in the right list"},
    {TextId::MsgFolderOfAnotherGame, "ВНИМАНИЕ!  Каталог %1 принадлежит другой игре: %2  !!!",
     "ATTENTION!  The folder %1 belongs to another game: %2  !!!"},
    {TextId::MsgNotInCp1251,
     "ВНИМАНИЕ!  В строке %1 (%2) есть знак, которого нет в кодировке 1251  !!!",
     "ATTENTION!  Line %1 (%2) holds a character that code page 1251 does not have  !!!"},
    {TextId::MsgEarlierUnread,
     "ВНИМАНИЕ!  Файл %1 прежнего хода не прочитан: исходные имена из него не перенесены  !!!",
     "ATTENTION!  %1 of the earlier turn could not be read: the initial names it holds were "
     "not carried over  !!!"},
    {TextId::MsgNoSeenList,
     "ВНИМАНИЕ!  В этом каталоге нет списка имён, которые видела игра (ts0.seen). Прочитайте "
     "отчёт хода ещё раз  !!!",
     "ATTENTION!  This folder keeps no list of the names the game saw (ts0.seen). Read the "
     "turn's report again  !!!"},
    {TextId::MsgFileChanged,
     "ВНИМАНИЕ!  Файл %1 изменился, пока его читали: ничего не записано. Прочитайте его ещё "
     "раз  !!!",
     "ATTENTION!  %1 changed while it was read: nothing was written. Read it again  !!!"},
    {TextId::AskPendingOrders,
     "Приказы, сделанные в этом каталоге, ещё не подтверждены отчётом.\n"
     "Игра их выполнила?\n\n"
     "Да — выполнила: новые приказы начнутся с имён, которые дали они.\n"
     "Нет — они не отправлены: новые приказы начнутся с имён, которые знает игра.\n"
     "Отмена — ничего не менять.",
     "The orders made in this folder have not been confirmed by a report yet.\n"
     "Did the game apply them?\n\n"
     "Yes — it did: the new orders start from the names they gave.\n"
     "No — they were not sent: the new orders start from the names the game knows.\n"
     "Cancel — change nothing."},
    {TextId::AnswerYes, "Да", "Yes"},
    {TextId::AnswerNo, "Нет", "No"},
    {TextId::AnswerCancel, "Отмена", "Cancel"},
    {TextId::DialogReports, "Отчеты ZETT", "ZETT reports"},
    {TextId::DialogTextFiles, "Текстовые файлы", "Text files"},
    {TextId::DialogAllFiles, "Все файлы", "All files"},
    {TextId::OptionHomeNeedsFolder, "после --home нужен каталог", "--home needs a folder"},
    {TextId::OptionLangNeedsName, "после --lang нужно ru или en", "--lang takes ru or en"},
    {TextId::OptionUnknown, "неизвестный параметр %1", "unknown option %1"},
    {TextId::WindowUsage,
     "Запуск: %1 [--home КАТАЛОГ] [--lang ru|en]\n"
     "  --home КАТАЛОГ  каталог программы; если его нет, он создаётся вместе с\n"
     "                  каталогами над ним; по умолчанию: в Windows каталог этой\n"
     "                  программы, в остальных системах каталог данных\n"
     "                  пользователя $XDG_DATA_HOME/tarnix (~/.local/share/tarnix),\n"
     "                  тот же, что у tarnix-cli\n"
     "  --lang ru|en    язык окна; по умолчанию русский, если язык пользователя\n"
     "                  русский или не задан, иначе английский\n"
     "  --version       показать название и версию\n"
     "  -h, --help      показать этот текст\n",
     "Usage: %1 [--home DIR] [--lang ru|en]\n"
     "  --home DIR    the program folder, made with its parents when it is missing;\n"
     "                default: on Windows the folder of this executable, elsewhere the\n"
     "                user's data folder $XDG_DATA_HOME/tarnix (~/.local/share/tarnix),\n"
     "                which tarnix-cli uses too\n"
     "  --lang ru|en  the window's language; default: Russian where the user's\n"
     "                language is Russian or none is set, else English\n"
     "  --version     print the name and the version\n"
     "  -h, --help    print this text\n"},
    {TextId::WindowUnexpectedArgument, "лишний аргумент %1", "unexpected argument %1"},
    {TextId::StatusFirstStart,
     "Начните с кнопки-картинки под «Исходные типы кораблей» (или Ctrl+O): прочитайте отчёт "
     "хода. Отчёт можно и перетащить на окно.",
     "Start with the picture button under \"Initial ship types\" (or Ctrl+O): read the turn's "
     "report. You can also drop the report on the window."},
    {TextId::StatusStarted, "Списки каталога программы: типов %1, приказов %2.",
     "The program folder's lists: %1 types, %2 orders."},
    {TextId::StatusImportedGame, "Игра %1, ход %2: типов %3.",
     "Game %1, turn %2: %3 types."},
    {TextId::StatusImportedList, "Прочитано типов: %1 (в каталог программы).",
     "%1 types read (into the program folder)."},
    {TextId::StatusNotAReport, "Это не отчёт: типов %1 прочитано в каталог программы.",
     "Not a report: %1 types read into the program folder."},
    {TextId::StatusCarried,
     "С хода %1 перенесено %2, игра не выполнила последние приказы для %3, новых: %4.",
     "From turn %1: %2 carried over, the game did not apply the last orders for %3, new: %4."},
    {TextId::StatusEarlierUnread, "Файл %1 не прочитан: исходные имена из него не перенесены.",
     "%1 could not be read: its initial names were not carried over."},
    {TextId::StatusUnpaired,
     "Приказы хода %1 не совпадают со списком типов построчно: типы найдены только по спискам.",
     "The orders of turn %1 do not pair with its list of types line by line: the types were "
     "found by the lists alone."},
    {TextId::StatusBackedUp, "Прежние списки сохранены в ts0.da~ и ts1.da~.",
     "The lists replaced are kept as ts0.da~ and ts1.da~."},
    {TextId::StatusImportCancelled, "Чтение отменено: ничего не изменилось.",
     "Reading cancelled: nothing changed."},
    {TextId::StatusOtherGame, "Каталог хода принадлежит другой игре: ничего не изменилось.",
     "The turn folder belongs to another game: nothing changed."},
    {TextId::StatusNotInCp1251,
     "В строке %1 есть знак, которого нет в кодировке 1251: ничего не изменилось.",
     "Line %1 holds a character that code page 1251 does not have: nothing changed."},
    {TextId::StatusFileChanged, "Файл изменился, пока его читали: ничего не изменилось.",
     "The file changed while it was read: nothing changed."},
    {TextId::StatusWaitingForFolder,
     "Ждём каталог %1: в нём работает другая программа…",
     "Waiting for the folder %1, which another program is working in…"},
    {TextId::StatusGenerated, "Новых имён: %1. Приказы готовы к копированию.",
     "%1 new names. The orders are ready to copy."},
    {TextId::StatusCountsDiffer,
     "Приказов: %1, но левый список не изменён: в списках разное число строк.",
     "%1 orders, but the left list is unchanged: the lists differ in length."},
    {TextId::StatusNothingToRename, "Списки пусты: переименовывать нечего.",
     "The lists are empty: nothing to rename."},
    {TextId::StatusRestored, "Приказы возврата исходных имён готовы: %1.",
     "%1 orders giving back the initial names are ready."},
    {TextId::StatusNothingToRestore, "Левый список пуст: возвращать нечего.",
     "The left list is empty: nothing to give back."},
    {TextId::StatusUndecided, "Ничего не изменено: приказы этого каталога остались как были.",
     "Nothing changed: this folder's orders stay as they were."},
    {TextId::StatusCopied, "В буфер обмена скопировано строк приказов: %1.",
     "%1 order lines copied to the clipboard."},
    {TextId::StatusNothingToCopy, "Приказов нет: копировать нечего.",
     "No orders: nothing to copy."},
    {TextId::StatusOpened, "Открыт каталог: игра %1, ход %2.", "Opened: game %1, turn %2."},
    {TextId::StatusNotOurFolder, "Это не каталог хода: ничего не изменилось.",
     "Not a turn folder: nothing changed."},
    {TextId::StatusNoFolderChosen,
     "Выберите каталог хода в списке (двойным щелчком), затем «Прочитать».",
     "Choose a turn folder in the list (double-click), then \"Open\"."},
    {TextId::StatusHome, "Список каталогов вернулся в каталог программы.",
     "The folder list is back at the program folder."},
    {TextId::StatusStopped, "Команда остановлена: %1", "The command stopped: %1"},
    {TextId::TipNotApplied, "Игра не выполнила последние приказы для: %1",
     "The game did not apply the last orders for: %1"},
    {TextId::TipNew, "Новые типы: %1", "New types: %1"},
    {TextId::ShortcutNote, "Клавиши: %1", "Shortcut: %1"},
    {TextId::HintWithShortcut, "%1. Клавиши: %2", "%1. Shortcut: %2"},
    {TextId::AccessibleImport, "Прочитать типы кораблей", "Read the ship types"},
    {TextId::AccessibleCopy, "Копировать приказы", "Copy the orders"},
    {TextId::AccessibleHome, "Домой", "Home"},
    {TextId::AccessibleFolderList, "Каталоги игр и ходов", "Game and turn folders"},
    {TextId::AccessibleFolderListHelp,
     "Двойной щелчок или Enter открывает каталог; каталог хода читает «Прочитать».",
     "A double-click or Enter opens a folder; \"Open\" reads a turn folder."},
    {TextId::AccessibleLeftList, "Исходные типы кораблей", "Initial ship types"},
    {TextId::AccessibleLeftListHelp, "Ваши типы: исходное имя, затем нынешнее.",
     "Your types: the initial name, then the current one."},
    {TextId::AccessibleOrdersList, "Приказы", "Orders"},
    {TextId::AccessibleOrdersListHelp, "Приказы переименования, для приказов хода.",
     "The rename orders, for the turn's orders."},
    {TextId::AccessibleInfoLine, "Игра и ход", "Game and turn"},
    {TextId::AccessibleInfoLineHelp, "Игра, ход и время последнего изменения.",
     "The game, the turn and when it was last changed."},
    {TextId::AccessibleStatusLine, "Строка состояния", "Status"},
    {TextId::AccessibleStatusLineHelp, "Что сделала последняя команда.",
     "What the last command did."},
    {TextId::LineNotApplied, "%1 — переименование не применено", "%1 — rename not applied"},
    {TextId::LineNew, "%1 — новый тип", "%1 — new type"},
    {TextId::TipMarkNotApplied,
     "%1: игра не выполнила последний приказ для этого типа (он значится под прежним "
     "именем); следующие приказы начнутся с имени, которое знает игра.",
     "%1: the game did not apply the last order for this type (it is listed under an earlier "
     "name); the next orders start from the name the game knows."},
    {TextId::TipMarkNew,
     "%1: новый тип, его нет в списках прежнего хода; его нынешнее имя и есть исходное.",
     "%1: a new type, not in the earlier turn's lists; its name now is its initial name."},
    {TextId::ProgramFolderUnknownExecutable,
     "нет каталога программы: путь к исполняемому файлу неизвестен; укажите --home КАТАЛОГ",
     "no program folder: the executable's path is unknown; give --home DIR"},
    {TextId::ProgramFolderNoVariables,
     "нет каталога программы: ни XDG_DATA_HOME, ни HOME не задают абсолютный путь; "
     "укажите --home КАТАЛОГ",
     "no program folder: neither XDG_DATA_HOME nor HOME is an absolute path; give --home DIR"},
    {TextId::ProgramFolderHomeNotAFolder, "--home %1: это файл, а не каталог",
     "--home %1 is not a folder"},
    {TextId::ProgramFolderNotAFolder, "вместо каталога программы %1 — файл",
     "the program folder %1 is not a folder"},
    {TextId::CliHelp,
     "Использование: tarnix-cli [ПАРАМЕТРЫ] КОМАНДА [ФАЙЛ | КАТАЛОГ]\n"
     "\n"
     "Каждый ход даёт типам ваших кораблей KORVAXIS случайные имена и пишет приказы,\n"
     "которые их переименовывают, — как окно Tarnix, с теми же играми и файлами.\n"
     "\n"
     "Команды:\n"
     "  import ФАЙЛ         прочитать типы ваших кораблей из отчёта хода ФАЙЛ\n"
     "                      (*.REP) или из простого списка типов, по одному в\n"
     "                      строке, в свой каталог игры и хода (кнопка окна под\n"
     "                      «Исходные типы кораблей»); со второго хода типы\n"
     "                      получают обратно исходные имена из последнего\n"
     "                      прежнего хода игры\n"
     "  generate [КАТАЛОГ]  дать каждому типу новое случайное имя и записать\n"
     "                      приказы, которые их переименовывают (кнопка окна «-->»)\n"
     "  restore [КАТАЛОГ]   записать приказы, которые возвращают каждому типу его\n"
     "                      исходное имя (кнопка окна «<--»)\n"
     "  show [КАТАЛОГ]      вывести ход так, как окно показывает его после\n"
     "                      «Прочитать»: строку сведений, ваши типы и приказы\n"
     "  orders [КАТАЛОГ]    вывести одни приказы, в точности как они хранятся, чтобы\n"
     "                      вставить их в свои приказы на ход\n"
     "  header ФАЙЛ         проверить отчёт хода, не импортируя его: что говорит\n"
     "                      его заголовок, по строке на поле (FullReport: yes у\n"
     "                      полного отчёта, GameName, PlayerName, GameVersion,\n"
     "                      ReportDate, TurnNo, MapSize, PlayerCount, PlanetCount),\n"
     "                      затем «Accepted: yes», если import примет его как отчёт\n"
     "                      хода, или «Accepted: no»\n"
     "\n"
     "КАТАЛОГ — каталог игры и хода, созданный командой import, например Orion7/012\n"
     "в каталоге программы; относительный КАТАЛОГ отсчитывается от текущего\n"
     "каталога. Без КАТАЛОГА команда работает в самом каталоге программы.\n"
     "\n"
     "Параметры (до или после команды):\n"
     "  --home КАТАЛОГ  каталог программы, в котором у каждой игры и каждого хода\n"
     "                  свой каталог; если его нет, он создаётся вместе с\n"
     "                  родительскими. По умолчанию: в Windows каталог\n"
     "                  tarnix-cli.exe, в других системах $XDG_DATA_HOME/tarnix\n"
     "                  (~/.local/share/tarnix), как у окна. Каталог программы, в\n"
     "                  который нельзя писать, не принимается.\n"
     "  --lang ru|en    язык справки и сообщений: ru — русский, en — английский.\n"
     "                  По умолчанию русский, если язык пользователя русский или не\n"
     "                  задан (локаль C, например C.UTF-8), иначе английский; и\n"
     "                  английский там, где кодировка локали не показывает\n"
     "                  кириллицу (ASCII при LANG=C): с --lang ru там вместо\n"
     "                  того, что показать нельзя, выводится «?». Язык\n"
     "                  пользователя берётся из окружения так, как его читает\n"
     "                  gettext (LANGUAGE, если локаль не C, затем LC_ALL,\n"
     "                  LC_MESSAGES, LANG), а в Windows это язык интерфейса\n"
     "                  пользователя.\n"
     "  --utf8          стандартный вывод в UTF-8\n"
     "  --cp1251        стандартный вывод в кодовой странице 1251, как в файлах\n"
     "                  Без них — см. «Кодировки» ниже.\n"
     "  --applied       для generate и restore: приказы, сделанные в КАТАЛОГЕ после\n"
     "                  последнего import, отправлены и игра их выполнила; новые\n"
     "                  приказы начнутся с имён, которые дали они\n"
     "  --again         для generate и restore: эти приказы не отправлены; новые\n"
     "                  приказы начнутся с имён, которые знает игра, а прежние\n"
     "                  списки сохранятся в ts0.da~ и ts1.da~\n"
     "                  Без них generate и restore ничего не меняют там, где такие\n"
     "                  приказы есть, и объясняют это (код возврата 1).\n"
     "  --version       вывести версию\n"
     "  -h, --help      вывести эту справку\n"
     "\n"
     "Что выводят import, generate, restore и show:\n"
     "  Info: Game: Orion7  Turn=012  [когда ход меняли в последний раз]\n"
     "  Folder: <каталог хода>\n"
     "  Left list, 3 lines:          ваши типы: исходное имя, а после\n"
     "    Drone _---__-._-_---__     записанного переименования и текущее\n"
     "    ...\n"
     "  Orders list, 3 lines:        приказы последней «-->» или «<--»\n"
     "    T Drone _---__-._-_---__\n"
     "    ...\n"
     "\n"
     "Со второго хода игры import сообщает затем, что нашёл в прежнем ходе:\n"
     "  Из <каталог> перенесены исходные имена типов: <n>\n"
     "      типы, которые отчёт называет именем, данным им в прежнем ходе (перед\n"
     "      ним возвращается исходное имя), или которые не переименовывались\n"
     "  Типов, для которых игра не выполнила последние приказы (тип значится под "
     "прежним именем): <n>\n"
     "      типы, которые отчёт называет именем, от которого их переименовал\n"
     "      последний приказ (или возврат исходного имени): игра его не выполнила;\n"
     "      исходное имя возвращается, и следующий generate или restore начнёт с\n"
     "      имени, которое знает игра\n"
     "  Новых типов (их нет в списках прежнего хода): <n>\n"
     "      типы, которых прежний ход не знал; их нынешнее имя и есть исходное\n"
     "и затем по строке на каждый тип, на который стоит взглянуть перед следующими\n"
     "приказами:\n"
     "  Последние приказы не выполнены: <имя>\n"
     "  Новый тип: <имя>\n"
     "Прежний список, который не удаётся прочитать, не останавливает import: его\n"
     "имя выводится в стандартный поток ошибок, а известные ему типы читаются без\n"
     "исходных имён. Если приказы прежнего хода не совпадают с его списком типов\n"
     "построчно (правка вручную), они не используются, и это тоже сообщается там.\n"
     "\n"
     "На выбранном языке эта справка, сообщения и строки, которые добавляет import.\n"
     "Файлы, приказы, коды возврата и строки show и header (метки Info:, Folder:,\n"
     "Left list, Orders list, имена полей, yes и no) одинаковы на обоих языках: их\n"
     "читают скрипты.\n"
     "\n"
     "Кодировки: эта справка, сообщения и все строки стандартного вывода, кроме\n"
     "данных, идут в кодировке локали (LC_ALL, LC_CTYPE, LANG; в Windows в UTF-8\n"
     "или знаками консоли) и на терминал, и в файл или канал; знак, которого в ней\n"
     "нет, выводится как «?». Данные — строки под Left list и Orders list и то,\n"
     "что выводит orders, — на терминале показываются так же, а в файл или канал\n"
     "идут как хранятся, в кодовой странице 1251: «tarnix-cli orders > ФАЙЛ»\n"
     "записывает байт в байт то, что хранит файл приказов. С --utf8 или --cp1251\n"
     "весь стандартный вывод идёт в одной кодировке.\n"
     "\n"
     "Сообщения идут в стандартный поток ошибок; звонок звучит, только если он —\n"
     "терминал.\n"
     "\n"
     "Коды возврата: 0 — сделано или делать нечего; 1 — отказ с сообщением (не\n"
     "отчёт хода, не каталог Tarnix, в двух списках разное число строк, диск, на\n"
     "который нельзя писать, приказы без --applied или --again); 2 — ошибка в\n"
     "командной строке; 3 — файл или каталог, который не удаётся прочитать или\n"
     "записать.\n",
     "Usage: tarnix-cli [OPTIONS] COMMAND [FILE | FOLDER]\n"
     "\n"
     "Gives your KORVAXIS ship types random names each turn and writes the orders\n"
     "that rename them, as the Tarnix window does, on the same games and files.\n"
     "\n"
     "Commands:\n"
     "  import FILE        read your ship types from the turn report FILE (*.REP),\n"
     "                     or from a plain list of types, one a line, into a folder\n"
     "                     of its own for the game and turn (the window's button\n"
     "                     under \"Initial ship types\"); from the second turn on,\n"
     "                     the types get their initial names back from the game's\n"
     "                     latest earlier turn\n"
     "  generate [FOLDER]  give every type a new random name and write the orders\n"
     "                     that rename them (the window's \"-->\")\n"
     "  restore [FOLDER]   write the orders that give every type its initial name\n"
     "                     back (the window's \"<--\")\n"
     "  show [FOLDER]      print the turn as the window shows it after its \"Open\"\n"
     "                     button: its info line, your types and the orders\n"
     "  orders [FOLDER]    print the orders alone, exactly as stored, to paste into\n"
     "                     your orders for the game\n"
     "  header FILE        check a turn report without importing it: what its header\n"
     "                     says, a line each (FullReport: yes for a full report,\n"
     "                     GameName, PlayerName, GameVersion, ReportDate, TurnNo,\n"
     "                     MapSize, PlayerCount, PlanetCount), then \"Accepted: yes\"\n"
     "                     when import takes it as a turn report, or \"Accepted: no\"\n"
     "\n"
     "FOLDER is the folder of a game and turn that an import made, such as\n"
     "Orion7/012 in the program folder; a relative FOLDER is taken from the current\n"
     "directory. Without FOLDER the command works in the program folder itself.\n"
     "\n"
     "Options (before or after the command):\n"
     "  --home DIR   the program folder, in which every game and turn gets a folder\n"
     "               of its own; made with its parents when it is missing. Default:\n"
     "               on Windows the folder of tarnix-cli.exe, elsewhere\n"
     "               $XDG_DATA_HOME/tarnix (~/.local/share/tarnix), as for the\n"
     "               window. A program folder that cannot be written is refused.\n"
     "  --lang ru|en the language of the help and the messages: ru Russian, en\n"
     "               English. Default: Russian where the user's language is Russian\n"
     "               or none is set (the C locale, such as C.UTF-8), else English;\n"
     "               and English where the locale's encoding cannot show Cyrillic\n"
     "               (the ASCII of LANG=C): --lang ru there writes \"?\" for what\n"
     "               cannot be shown. The user's language is the environment's as\n"
     "               gettext reads it (LANGUAGE unless the locale is C, then\n"
     "               LC_ALL, LC_MESSAGES, LANG), on Windows the user's display\n"
     "               language.\n"
     "  --utf8       write standard output in UTF-8\n"
     "  --cp1251     write standard output in code page 1251, as the files hold it\n"
     "               Without either, see Encodings below.\n"
     "  --applied    for generate and restore: the orders made in FOLDER since its\n"
     "               last import were sent and the game applied them; the new\n"
     "               orders start from the names they gave\n"
     "  --again      for generate and restore: those orders were not sent; the new\n"
     "               orders start from the names the game knows, and the lists\n"
     "               before are kept as ts0.da~ and ts1.da~\n"
     "               Without either, generate and restore change nothing where\n"
     "               there are such orders, and say so (exit status 1).\n"
     "  --version    print the version\n"
     "  -h, --help   print this help\n"
     "\n"
     "What import, generate, restore and show print:\n"
     "  Info: Game: Orion7  Turn=012  [when the turn was last changed]\n"
     "  Folder: <the turn's folder>\n"
     "  Left list, 3 lines:          your types: the initial name, then the\n"
     "    Drone _---__-._-_---__     current one once a rename was written\n"
     "    ...\n"
     "  Orders list, 3 lines:        the orders of the last \"-->\" or \"<--\"\n"
     "    T Drone _---__-._-_---__\n"
     "    ...\n"
     "\n"
     "From the second turn of a game on, import then tells what it found in the\n"
     "earlier turn:\n"
     "  Carried over from <folder>: <n> types with their initial names\n"
     "      types that the report lists under the name the earlier turn gave them\n"
     "      (they get their initial name back in front of it), or that were never\n"
     "      renamed\n"
     "  Types whose last orders the game did not apply (listed under an earlier name): <n>\n"
     "      types that the report lists under the name their last order (a rename\n"
     "      or a restore) was to replace: the game did not carry it out; the\n"
     "      initial name comes back, and the next generate or restore starts from\n"
     "      the name the game knows\n"
     "  New types (not in the earlier turn's lists): <n>\n"
     "      types that the earlier turn did not know; their name now is their\n"
     "      initial name\n"
     "and then a line for each type to look at before the next orders:\n"
     "  Last orders not applied: <name>\n"
     "  New type: <name>\n"
     "An earlier list that cannot be read does not stop the import: standard error\n"
     "names it, and the types it knew are read without their initial names. Where\n"
     "the earlier orders do not pair with its list of types line by line (edited\n"
     "by hand), they are not used, and standard error says so too.\n"
     "\n"
     "The language is that of this help, the messages and the lines above that\n"
     "import adds. The files, the orders, the exit status and the lines of show and\n"
     "header (their labels Info:, Folder:, Left list, Orders list, the field names,\n"
     "yes and no) are the same in both languages, for scripts to read.\n"
     "\n"
     "Encodings: this help, the messages and every line of standard output but\n"
     "the data are in the locale's encoding (LC_ALL, LC_CTYPE, LANG; on Windows\n"
     "UTF-8, or a console's own characters), on a terminal and into a file or a\n"
     "pipe alike; a character it lacks is written as \"?\". The data, the lines\n"
     "under Left list and Orders list and what orders prints, are shown so on a\n"
     "terminal, but go into a file or a pipe as stored, in code page 1251:\n"
     "\"tarnix-cli orders > FILE\" writes what the orders file holds, byte for\n"
     "byte. With --utf8 or --cp1251 all of standard output is in that encoding.\n"
     "\n"
     "Messages go to standard error; the bell sounds only when it is a terminal.\n"
     "\n"
     "Exit status: 0 done, or nothing to do; 1 refused with a message (not a turn\n"
     "report, not a folder of Tarnix, the two lists differ in length, a disk that\n"
     "cannot be written, orders without --applied or --again); 2 a usage error; 3 a\n"
     "file or folder that cannot be read or written.\n"},
    {TextId::CliTryHelp, "Подробнее: «tarnix-cli --help».", "Try 'tarnix-cli --help'."},
    {TextId::CliBothEncodings, "--utf8 и --cp1251 нельзя указать вместе",
     "--utf8 and --cp1251 cannot both be given"},
    {TextId::CliBothPendingOptions, "--applied и --again нельзя указать вместе",
     "--applied and --again cannot both be given"},
    {TextId::CliPendingOptionCommand,
     "--applied и --again даются только командам generate и restore, не %1",
     "--applied and --again go with generate and restore only, not with %1"},
    {TextId::CliNoCommand, "не указана команда", "no subcommand given"},
    {TextId::CliUnknownCommand, "неизвестная команда %1", "unknown subcommand %1"},
    {TextId::CliTooManyArguments, "слишком много аргументов для команды %1",
     "too many arguments for %1"},
    {TextId::CliEmptyName, "пустое имя — не файл и не каталог",
     "an empty name is no file or folder"},
    {TextId::CliNeedsFile, "команде %1 нужен ФАЙЛ", "%1 needs a FILE"},
    {TextId::CliCarriedOver, "Из %1 перенесены исходные имена типов: %2",
     "Carried over from %1: %2 types with their initial names"},
    {TextId::CliNotAppliedCount,
     "Типов, для которых игра не выполнила последние приказы (тип значится под прежним "
     "именем): %1",
     "Types whose last orders the game did not apply (listed under an earlier name): %1"},
    {TextId::CliNewTypesCount, "Новых типов (их нет в списках прежнего хода): %1",
     "New types (not in the earlier turn's lists): %1"},
    {TextId::CliNotAppliedName, "Последние приказы не выполнены: %1",
     "Last orders not applied: %1"},
    {TextId::CliNewTypeName, "Новый тип: %1", "New type: %1"},
    {TextId::CliEarlierUnread, "файл %1 не прочитан: исходные имена из него не перенесены",
     "%1 could not be read: the initial names it holds were not carried over"},
    {TextId::CliUnpaired,
     "приказы в %1 не совпадают со списком типов построчно: типы найдены только по спискам",
     "the orders in %1 do not pair with its list of types line by line: the types were found "
     "by the lists alone"},
    {TextId::CliPendingOrders,
     "%1: приказы этого каталога ещё не подтверждены отчётом; ничего не изменено.\n"
     "  --applied  игра их выполнила: новые приказы начнутся с имён, которые дали они\n"
     "  --again    они не отправлены: новые приказы начнутся с имён, которые знает игра",
     "%1: the orders of this folder have not been confirmed by a report yet; nothing changed.\n"
     "  --applied  the game applied them: the new orders start from the names they gave\n"
     "  --again    they were not sent: the new orders start from the names the game knows"},
    {TextId::CliCannotWriteOutput, "не удаётся записать в стандартный вывод",
     "cannot write to standard output"},
    {TextId::CliReadOnlyHome,
     "в каталог программы %1 нельзя писать; укажите тот, в который можно: --home КАТАЛОГ",
     "the program folder %1 cannot be written; give one that can be: --home DIR"},
    {TextId::CliWaitingForFolder,
     "ждём каталог %1: в нём работает другая программа (не дольше 5 минут)",
     "waiting for the folder %1, which another program is working in (at most 5 minutes)"},
};

}  // namespace

// Returns the text as stored, with its markers still in it and in UTF-8; callers with values to
// insert go through Fill or Message. For example, AnswerYes with Language::English gives "Yes" and
// with Russian gives "Да". The result is a view of a literal, so it costs no allocation and the
// caller may keep it for as long as the program runs.
std::string_view Say(TextId id, Language language) {
  // A plain linear search, so the rows may stand in any order and need not follow the order of the
  // ids in TextId. An id near the end, such as CliWaitingForFolder, is compared with almost the
  // whole table first, which matters only if a caller asks for texts in a tight loop. The
  // reference avoids copying a row at each step.
  for (const Entry& entry : kTexts) {
    // English is the only language tested for, and Russian is the fallback. A third language added
    // to Language would quietly show Russian here until this choice and the rows of the table are
    // extended with it.
    if (entry.id == id) return language == Language::English ? entry.english : entry.russian;
  }
  // Reached when an id has no row, for instance one newly added to TextId but not to the table.
  // There is no error or exception, and the user just sees an empty text. The view made here has
  // size zero and a null data pointer, so it must be used by its length and not handed on as a C
  // string. Fill copes with it: it finds no parts and returns an empty string.
  return {};
}

// Builds a finished message in code page 1251 in one call. With StatusOpened, English and the
// values "Orion7" and "012", Say gives "Opened: game %1, turn %2.", Fill turns it into "Opened:
// game Orion7, turn 012.", and the conversion follows. The values must be UTF-8 like the table's
// texts, because they go through the same conversion. The result owns its characters, so it does
// not depend on the values after the call.
std::string Message(TextId id, Language language, std::initializer_list<std::string_view> values) {
  // The conversion has to come last, over the whole filled text. If only the text were converted
  // and the values put in afterwards, a Cyrillic folder or type name would stay in UTF-8 inside a
  // code page 1251 string and show as garbage. For the same reason a value already in code page
  // 1251 must not be passed in here, since its bytes would be read as UTF-8.
  return Utf8ToCp1251(Fill(Say(id, language), values));
}

// Replaces each marker by the value with its number, counting from one: "%1" takes the first
// value, "%2" the second. A marker may occur more than once or out of order, and a value that no
// marker names is left out without notice. The text is scanned once and the values are not scanned
// at all, so a file name that itself contains "%2" comes out unchanged. No encoding is converted,
// so text and values have to share one.
std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  // An initializer_list has no index operator, and the markers ask for values by number, so the
  // views are put into a vector. Only the views are copied, not the characters behind them. The
  // strings that the caller passed must therefore stay alive until this function returns, which
  // temporaries written in the call itself do.
  const std::vector<std::string_view> given(values);
  // Both callbacks below append to this one string. That gives the right result because
  // ForEachPart reports the parts strictly from left to right, so the pieces land in the order in
  // which they stand in the text.
  std::string out;
  // A first estimate and not a limit. A marker takes two bytes in the text, so "%1" replaced by
  // "Orion7" makes the result four bytes longer than the text, and the string then grows by
  // itself. With short values or none, this one allocation is enough.
  out.reserve(text.size());
  // The callbacks hold references to the local variables out and given. That is sound because
  // ForEachPart calls them before it returns and does not store them; a version that kept them for
  // later would leave them pointing at variables that no longer exist.
  ForEachPart(
      text, [&out](std::string_view words) { out.append(words); },
      [&](size_t n) {
        // The index is already counted from zero here, so "%3" arrives as 2 and needs at least
        // three values. A marker without a value is dropped, and neither the marker nor an error
        // appears: "Game %1, turn %2" with only "Orion7" becomes "Game Orion7, turn ". Without
        // this test the vector would be read past its end. An empty value has the same visible
        // effect as a missing one.
        if (n < given.size()) out.append(given[n]);
      });
  // A text without markers comes back as a plain copy, whatever values were given. The string owns
  // its bytes, so it stays valid after the text and the values are gone.
  return out;
}

// Splits a text at its markers and hands the parts over in order, so a caller can treat words and
// values differently, as Fill does with its two callbacks. "Game %1, turn %2: %3 types." yields
// words "Game ", value 0, words ", turn ", value 1, words ": ", value 2 and words " types.". The
// views given to the words callback point into the text and live only as long as it does. Both
// callbacks should be set, since calling an empty std::function throws std::bad_function_call.
void ForEachPart(std::string_view text, const std::function<void(std::string_view)>& words,
                 const std::function<void(size_t)>& value) {
  // The position of the first byte not yet handed over. Everything before it has been reported, as
  // words or as a marker. It moves only when a marker is found, so ordinary characters gather
  // between it and the scan position until the next marker or the end of the text.
  size_t start = 0;
  // A marker needs two bytes, so the scan stops one byte before the end and reading the byte after
  // i stays in range. Writing the bound as an addition matters: the size is unsigned, and
  // subtracting 1 from it for an empty text would wrap round to a huge number. A "%" that is the
  // last byte is never taken for a marker and goes out with the closing words.
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    // Only "%" followed by a digit from 1 to 9 is a marker; "%0", "% " and "%%" stay in the text
    // as they are. There is no way to escape a marker, so "%%1" gives the words "%" and then value
    // 0. Scanning bytes works for Cyrillic texts too, because in UTF-8 the bytes of a multi-byte
    // character are never equal to "%" or a digit, so a character is never cut in two.
    if (text[i] != '%' || text[i + 1] < '1' || text[i + 1] > '9') continue;
    // Skips the call when nothing stands between two markers or before the first one, so the words
    // callback never receives an empty part. "%1 new names." starts directly with value 0. The
    // second argument of substr is a length and not an end position, hence the subtraction, which
    // cannot wrap because i is never behind start at this point.
    if (i > start) words(text.substr(start, i - start));
    // Turns the digit into an index counted from zero: '1' becomes 0 and '9' becomes 8. One digit
    // is all a marker has, so "%10" means value 0 followed by the ordinary character "0", and a
    // text can name at most nine different values. Whether a value with that index exists is left
    // to the callback to check.
    value(static_cast<size_t>(text[i + 1] - '1'));
    // Continues after both bytes of the marker. This has to be worked out before i is advanced
    // below, or the first byte after the marker would be lost. With "%1" at the very end of the
    // text, start becomes equal to the size, which is still a valid position.
    start = i + 2;
    // Together with the loop's own increment this steps over the digit, so the scan resumes
    // exactly at start. For a marker at 5, start becomes 7 and the next byte looked at is also 7.
    // In "%1%2" the second marker is therefore found at once, with no words between the two
    // values.
    ++i;
  }
  // Hands over what follows the last marker, or the whole text when it has none, including a text
  // of a single byte for which the loop does not run. When the text ends with a marker or is
  // empty, start equals the size and no call is made. Without this step, "%1 types" would lose
  // everything after the number.
  if (start < text.size()) words(text.substr(start));
}

}  // namespace tarnix
