// SPDX-License-Identifier: MIT
// The conversions between the core's byte texts and UTF-16, and the filter
// of the open dialog.
#include <gtest/gtest.h>

#include <string>

#include "core/base/encoding.h"
#include "tests/support/messages_1251.h"
#include "win32/wide.h"
#include "win32/window_services.h"

namespace tarnix::win32 {
namespace {

TEST(Wide, Cp1251IsConvertedAsCp1251WhateverTheAnsiCodePage) {
  // Every byte, as the core's own table has it.
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const Text one(1, static_cast<char>(byte));
    const std::wstring wide = FromCp1251(one);
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_EQ(static_cast<char32_t>(wide[0]), Cp1251CodePoint(static_cast<unsigned char>(byte)));
    EXPECT_EQ(ToCp1251(wide), one);
  }
  EXPECT_EQ(FromCp1251(stored::MsgNotOurFolder), L"Шалишь, милок. Это не наш каталог ...");
  EXPECT_EQ(ToCp1251(L"T Ёлка ✓"), "T \xa8\xeb\xea\xe0 ?");
  EXPECT_EQ(FromCp1251(""), L"");
}

TEST(Wide, Utf8PathsGoThereAndBack) {
  const std::string path = "C:\\Игры\\Tarnix\\日本\\😀.rep";
  const std::wstring wide = FromUtf8(path);
  EXPECT_EQ(wide, L"C:\\Игры\\Tarnix\\日本\\😀.rep");
  EXPECT_EQ(ToUtf8(wide), path);
  // The byte FF cannot occur in UTF-8, and a surrogate without its partner is no character. Both
  // become U+FFFD, which is EF BF BD in UTF-8, and the letters around them stay.
  EXPECT_EQ(FromUtf8("a\xffz"), L"a\xfffdz");
  EXPECT_EQ(ToUtf8(std::wstring(L"a") + wchar_t(0xD800) + L"z"), "a\xef\xbf\xbdz");
}

TEST(Wide, TheDialogFilterIsNulSeparatedWithTwoNulsAtItsEnd) {
  EXPECT_EQ(DialogFilter(stored::OpenDialogFilter),
            std::wstring(L"Отчеты ZETT\0*.REP\0Текстовые файлы\0*.TXT\0Все файлы\0*.*\0\0", 55));
  // Even an empty filter yields the two NULs; the length 2 keeps them in the expected text.
  EXPECT_EQ(DialogFilter(""), std::wstring(L"\0\0", 2));
}

}  // namespace
}  // namespace tarnix::win32
