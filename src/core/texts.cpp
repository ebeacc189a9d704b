#include "core/texts.h"

#include <array>
#include <vector>

#include "core/encoding.h"

namespace tarnix {
namespace {

struct Entry {
  TextId id;
  std::string_view russian;
  std::string_view english;
};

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
    {TextId::BitBtn1Hint,
     "Прочитать исходные типы кораблей из отчета или текстового файла (Ctrl+O)",
     "Read the initial ship types from a report or a text file (Ctrl+O)"},
    {TextId::BitBtn3Caption, "-->", "-->"},
    {TextId::BitBtn3Hint, "Сгенерировать случайные имена", "Generate random names"},
    {TextId::BitBtn4Caption, "<--", "<--"},
    {TextId::BitBtn4Hint, "Вернуть исходные имена", "Give back the initial names"},
    {TextId::GroupBox1Caption, "В приказ : ", "For the orders : "},
    {TextId::BitBtn2Hint, "Копировать в Clipboard (Ctrl+Shift+C)",
     "Copy to the clipboard (Ctrl+Shift+C)"},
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
    {TextId::DialogReports, "Отчеты ZETT", "ZETT reports"},
    {TextId::DialogTextFiles, "Текстовые файлы", "Text files"},
    {TextId::DialogAllFiles, "Все файлы", "All files"},
    {TextId::WindowUsage,
     "Запуск: Tarnix [--home КАТАЛОГ] [--lang ru|en]\n"
     "  --home КАТАЛОГ  каталог программы; если его нет, он создаётся вместе с\n"
     "                  каталогами над ним; по умолчанию: в Windows каталог этой\n"
     "                  программы, в остальных системах каталог данных\n"
     "                  пользователя $XDG_DATA_HOME/tarnix (~/.local/share/tarnix),\n"
     "                  тот же, что у tarnix-cli\n"
     "  --lang ru|en    язык окна; по умолчанию русский, если язык пользователя\n"
     "                  русский или не задан, иначе английский\n"
     "  --version       показать название и версию\n"
     "  -h, --help      показать этот текст\n",
     "Usage: Tarnix [--home DIR] [--lang ru|en]\n"
     "  --home DIR    the program folder, made with its parents when it is missing;\n"
     "                default: on Windows the folder of this executable, elsewhere the\n"
     "                user's data folder $XDG_DATA_HOME/tarnix (~/.local/share/tarnix),\n"
     "                which tarnix-cli uses too\n"
     "  --lang ru|en  the window's language; default: Russian where the user's\n"
     "                language is Russian or none is set, else English\n"
     "  --version     print the name and the version\n"
     "  -h, --help    print this text\n"},
    {TextId::WindowHomeNeedsFolder, "после --home нужен каталог", "--home needs a folder"},
    {TextId::WindowLangNeedsName, "после --lang нужно ru или en", "--lang takes ru or en"},
    {TextId::WindowUnknownOption, "неизвестный параметр %1", "unknown option %1"},
    {TextId::WindowUnexpectedArgument, "лишний аргумент %1", "unexpected argument %1"},
    {TextId::StatusFirstStart,
     "Начните с первой кнопки: прочитайте отчёт хода (или перетащите его на окно).",
     "Start with the first button: read the turn's report (or drop it on the window)."},
    {TextId::StatusStarted, "Списки каталога программы: типов %1, приказов %2.",
     "The program folder's lists: %1 types, %2 orders."},
    {TextId::StatusImportedGame, "Игра %1, ход %2: типов %3.",
     "Game %1, turn %2: %3 types."},
    {TextId::StatusImportedList, "Прочитано типов: %1 (в каталог программы).",
     "%1 types read (into the program folder)."},
    {TextId::StatusNotAReport, "Это не отчёт: типов %1 прочитано в каталог программы.",
     "Not a report: %1 types read into the program folder."},
    {TextId::StatusCarried,
     "С хода %1 перенесено %2, переименование не применено: %3, новых: %4.",
     "From turn %1: %2 carried over, renames not applied: %3, new: %4."},
    {TextId::StatusEarlierUnread, "Файл %1 не прочитан: исходные имена из него не перенесены.",
     "%1 could not be read: its initial names were not carried over."},
    {TextId::StatusBackedUp, "Прежние списки сохранены в ts0.da~ и ts1.da~.",
     "The lists replaced are kept as ts0.da~ and ts1.da~."},
    {TextId::StatusImportCancelled, "Чтение отменено: ничего не изменилось.",
     "Reading cancelled: nothing changed."},
    {TextId::StatusOtherGame, "Каталог хода принадлежит другой игре: ничего не изменилось.",
     "The turn folder belongs to another game: nothing changed."},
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
    {TextId::TipKeptInitial, "Переименование не применено: %1",
     "Renames not applied: %1"},
    {TextId::TipNew, "Новые типы: %1", "New types: %1"},
};

}  // namespace

std::string_view Say(TextId id, Language language) {
  for (const Entry& entry : kTexts) {
    if (entry.id == id) return language == Language::English ? entry.english : entry.russian;
  }
  return {};
}

std::string Message(TextId id, Language language, std::initializer_list<std::string_view> values) {
  return Utf8ToCp1251(Fill(Say(id, language), values));
}

std::string Fill(std::string_view text, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> given(values);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto n = static_cast<size_t>(text[i + 1] - '1');
      if (n < given.size()) out.append(given[n]);
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace tarnix
