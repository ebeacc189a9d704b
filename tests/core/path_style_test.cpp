// SPDX-License-Identifier: MIT
#include "core/files/path_style.h"

#include <gtest/gtest.h>

namespace tarnix {
namespace {

// Both styles are passed explicitly, so the Windows and the Posix rules are tested on whatever
// host runs the suite.
constexpr PathStyle kW = PathStyle::Windows;
constexpr PathStyle kP = PathStyle::Posix;

TEST(PathStyleTest, SeparatorsDifferByStyle) {
  EXPECT_EQ(Separator(kW), '\\');
  EXPECT_EQ(Separator(kP), '/');
  EXPECT_TRUE(IsSeparator(kW, '\\'));
  EXPECT_FALSE(IsSeparator(kW, '/'));
  EXPECT_TRUE(IsSeparator(kP, '/'));
  EXPECT_FALSE(IsSeparator(kP, '\\'));
#ifdef _WIN32
  // HostPathStyle depends on the build target, so the preprocessor picks the one expectation that
  // can hold on this platform.
  EXPECT_EQ(HostPathStyle(), kW);
#else
  EXPECT_EQ(HostPathStyle(), kP);
#endif
}

struct SplitCase {
  PathStyle style;
  const char* path;
  const char* folder;
  const char* extension;
};

class PathSplitTest : public ::testing::TestWithParam<SplitCase> {};

// Both functions get the same path, since the extension must come from what follows the folder. In
// "C:\\v1.2\\readme" the last dot lies before the last separator, so the extension is empty rather
// than ".2\\readme".
TEST_P(PathSplitTest, FolderPartAndExtension) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(FolderPart(c.style, c.path), c.folder);
  EXPECT_EQ(ExtensionOf(c.style, c.path), c.extension);
}

// The folder keeps its closing separator or colon, and the extension keeps its dot and starts at
// the last one in the name: "b.tar.gz" gives ".gz" and "name." gives ".". In the Posix case
// "dir.v1\\file" the backslash does not split, so everything from the dot on is the extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathSplitTest,
    ::testing::Values(SplitCase{kW, "C:\\Games\\a.txt", "C:\\Games\\", ".txt"},
                      SplitCase{kW, "C:\\~!789.~~~", "C:\\", ".~~~"},
                      SplitCase{kW, "C:readme", "C:", ""},  // a colon ends the folder
                      SplitCase{kW, "C:\\v1.2\\readme", "C:\\v1.2\\", ""},  // dot in the folder
                      SplitCase{kW, "C:\\a\\b.tar.gz", "C:\\a\\", ".gz"},
                      SplitCase{kW, "C:\\a\\.hidden", "C:\\a\\", ".hidden"},
                      SplitCase{kW, "C:\\a\\name.", "C:\\a\\", "."},
                      SplitCase{kW, "C:\\a/b.c", "C:\\", ".c"},  // '/' is no separator here
                      SplitCase{kW, "plain", "", ""}, SplitCase{kW, "", "", ""},
                      SplitCase{kP, "/tmp/x.d/readme", "/tmp/x.d/", ""},
                      SplitCase{kP, "/tmp/a.txt", "/tmp/", ".txt"},
                      SplitCase{kP, "/tmp/a:b\\c.d", "/tmp/", ".d"},  // ':' and '\' are name bytes
                      SplitCase{kP, "dir.v1\\file", "", ".v1\\file"}, SplitCase{kP, "/", "/", ""},
                      SplitCase{kP, "a.b", "", ".b"}));

// An empty Posix path stays empty, because adding "/" would turn "no folder" into the root.
TEST(PathStyleTest, WithTrailingSeparatorAddsExactlyOne) {
  EXPECT_EQ(WithTrailingSeparator(kW, "C:\\Tool"), "C:\\Tool\\");
  EXPECT_EQ(WithTrailingSeparator(kW, "C:\\Tool\\"), "C:\\Tool\\");
  EXPECT_EQ(WithTrailingSeparator(kW, "C:\\"), "C:\\");
  EXPECT_EQ(WithTrailingSeparator(kW, "C:\\a/"), "C:\\a/\\");
  EXPECT_EQ(WithTrailingSeparator(kP, "/opt/tool"), "/opt/tool/");
  EXPECT_EQ(WithTrailingSeparator(kP, "/opt/tool/"), "/opt/tool/");
  EXPECT_EQ(WithTrailingSeparator(kP, "/"), "/");
  EXPECT_EQ(WithTrailingSeparator(kP, ""), "");
}

// Stripping takes off repeated separators, as in "tarnix//", but stops at a root: "C:\\" cut to
// "C:" would no longer be absolute. LastName looks past trailing separators and is empty when only
// a root is left.
TEST(PathStyleTest, WithoutTrailingSeparatorAndLastName) {
  const struct {
    PathStyle style;
    std::string_view path, without, last;
  } cases[] = {
      {kW, "C:\\Games\\Orion7\\012\\", "C:\\Games\\Orion7\\012", "012"},
      {kW, "C:\\Games\\x.rep", "C:\\Games\\x.rep", "x.rep"},
      {kW, "C:\\", "C:\\", ""},
      {kW, "\\\\server\\share\\", "\\\\server\\share\\", ""},
      {kW, "C:\\a/", "C:\\a/", "a/"},  // "/" is no separator there
      {kP, "/home/me/tarnix//", "/home/me/tarnix", "tarnix"},
      {kP, "/", "/", ""},
      {kP, "relative/dir/", "relative/dir", "dir"},
      {kP, "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithoutTrailingSeparator(c.style, c.path), c.without) << c.path;
    EXPECT_EQ(LastName(c.style, c.path), c.last) << c.path;
  }
}

// A share root comes back with its closing backslash even when the input lacks it, so the result
// can be longer than the path given. "C:relative" has a drive but no root, and "1:\\x" fails
// because the drive must be a letter.
TEST(PathStyleTest, RootOfAbsoluteAndRelativePaths) {
  EXPECT_EQ(RootOf(kW, "C:\\Games\\X"), "C:\\");
  EXPECT_EQ(RootOf(kW, "d:\\"), "d:\\");
  EXPECT_EQ(RootOf(kW, "\\\\server\\share\\dir"), "\\\\server\\share\\");
  EXPECT_EQ(RootOf(kW, "\\\\server\\share"), "\\\\server\\share\\");
  EXPECT_EQ(RootOf(kW, "\\\\server"), "");
  EXPECT_EQ(RootOf(kW, "C:relative"), "");
  EXPECT_EQ(RootOf(kW, "1:\\x"), "");
  EXPECT_EQ(RootOf(kW, "Games\\X"), "");
  EXPECT_EQ(RootOf(kW, "/tmp"), "");
  EXPECT_EQ(RootOf(kP, "/tmp/x"), "/");
  EXPECT_EQ(RootOf(kP, "tmp/x"), "");
  EXPECT_EQ(RootOf(kP, "C:\\x"), "");
  EXPECT_EQ(RootOf(kP, ""), "");
}

}  // namespace
}  // namespace tarnix
