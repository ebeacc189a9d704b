#include "core/texts.h"

#include <array>
#include <vector>

namespace tarnix {
namespace {

struct Entry {
  TextId id;
  std::string_view russian;
  std::string_view english;
};

constexpr Entry kTexts[] = {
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
    {TextId::StatusNotInCp1251,
     "В строке %1 есть знак, которого нет в кодировке 1251: ничего не изменилось.",
     "Line %1 holds a character that code page 1251 does not have: nothing changed."},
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
     "Choose a turn folder in the list (double-click), then \"Read\"."},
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
