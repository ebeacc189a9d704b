/*
 * Checks how path strings are split, completed with a separator and reduced to their root under
 * Windows and Posix rules. The style is an argument of these calls, so both rule sets run on one
 * host; HostPathStyle alone is compared by build platform. Folder and extension cases go from a
 * table through a parameterized fixture, while the other checks call the functions directly. The
 * tests share no changing state, so they can run in any order.
 */
#include "pathstyle.h"

#include <gtest/gtest.h>

namespace tarnix {
namespace {

constexpr PathStyle W = PathStyle::Windows;
constexpr PathStyle P = PathStyle::Posix;

TEST(PathStyleTest, SeparatorsDifferByStyle) {
  EXPECT_EQ(Separator(W), '\\');
  EXPECT_EQ(Separator(P), '/');
  EXPECT_TRUE(IsSeparator(W, '\\'));
  EXPECT_FALSE(IsSeparator(W, '/'));
  EXPECT_TRUE(IsSeparator(P, '/'));
  EXPECT_FALSE(IsSeparator(P, '\\'));
#ifdef _WIN32
  EXPECT_EQ(HostPathStyle(), W);
#else
  EXPECT_EQ(HostPathStyle(), P);
#endif
}

struct SplitCase {
  PathStyle style;
  const char* path;
  const char* folder;
  const char* extension;
};

// The empty fixture only carries the parameter type; gtest runs the TEST_P body once for each
// table row.
class PathSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PathSplitTest, FolderPartAndExtension) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(FolderPart(c.style, c.path), c.folder);
  EXPECT_EQ(ExtensionOf(c.style, c.path), c.extension);
}

// A new rule for splitting needs just a row here. Rows with an empty folder, such as "plain" and
// "a.b", pin that a path without a separator is a bare name and is not given a folder like ".".
INSTANTIATE_TEST_SUITE_P(
    Cases, PathSplitTest,
    ::testing::Values(SplitCase{W, "C:\\Games\\a.txt", "C:\\Games\\", ".txt"},
                      SplitCase{W, "C:\\~!789.~~~", "C:\\", ".~~~"},
                      SplitCase{W, "C:readme", "C:", ""},  // a colon ends the folder
                      SplitCase{W, "C:\\v1.2\\readme", "C:\\v1.2\\", ""},  // dot in the folder
                      SplitCase{W, "C:\\a\\b.tar.gz", "C:\\a\\", ".gz"},
                      SplitCase{W, "C:\\a\\.hidden", "C:\\a\\", ".hidden"},
                      SplitCase{W, "C:\\a\\name.", "C:\\a\\", "."},
                      SplitCase{W, "C:\\a/b.c", "C:\\", ".c"},  // '/' is no separator here
                      SplitCase{W, "plain", "", ""}, SplitCase{W, "", "", ""},
                      SplitCase{P, "/tmp/x.d/readme", "/tmp/x.d/", ""},
                      SplitCase{P, "/tmp/a.txt", "/tmp/", ".txt"},
                      SplitCase{P, "/tmp/a:b\\c.d", "/tmp/", ".d"},  // ':' and '\' are name bytes
                      SplitCase{P, "dir.v1\\file", "", ".v1\\file"}, SplitCase{P, "/", "/", ""},
                      SplitCase{P, "a.b", "", ".b"}));

// The call can be repeated without effect: "C:\\Tool" gains a backslash, and "C:\\Tool\\" comes
// back as it was. In "C:\\a/" the slash belongs to the name, so a backslash still follows it.
TEST(PathStyleTest, WithTrailingSeparatorAddsExactlyOne) {
  EXPECT_EQ(WithTrailingSeparator(W, "C:\\Tool"), "C:\\Tool\\");
  EXPECT_EQ(WithTrailingSeparator(W, "C:\\Tool\\"), "C:\\Tool\\");
  EXPECT_EQ(WithTrailingSeparator(W, "C:\\"), "C:\\");
  EXPECT_EQ(WithTrailingSeparator(W, "C:\\a/"), "C:\\a/\\");
  EXPECT_EQ(WithTrailingSeparator(P, "/opt/tool"), "/opt/tool/");
  EXPECT_EQ(WithTrailingSeparator(P, "/opt/tool/"), "/opt/tool/");
  EXPECT_EQ(WithTrailingSeparator(P, "/"), "/");
  EXPECT_EQ(WithTrailingSeparator(P, ""), "");
}

// An empty result marks a path that is not absolute in the given style. That is why "/tmp" has no
// root under Windows rules and "C:\\x" has none under Posix rules. A lone "\\\\server" is not
// enough either: the share name is part of the root.
TEST(PathStyleTest, RootOfAbsoluteAndRelativePaths) {
  EXPECT_EQ(RootOf(W, "C:\\Games\\X"), "C:\\");
  EXPECT_EQ(RootOf(W, "d:\\"), "d:\\");
  EXPECT_EQ(RootOf(W, "\\\\server\\share\\dir"), "\\\\server\\share\\");
  EXPECT_EQ(RootOf(W, "\\\\server\\share"), "\\\\server\\share\\");
  EXPECT_EQ(RootOf(W, "\\\\server"), "");
  EXPECT_EQ(RootOf(W, "C:relative"), "");
  EXPECT_EQ(RootOf(W, "1:\\x"), "");
  EXPECT_EQ(RootOf(W, "Games\\X"), "");
  EXPECT_EQ(RootOf(W, "/tmp"), "");
  EXPECT_EQ(RootOf(P, "/tmp/x"), "/");
  EXPECT_EQ(RootOf(P, "tmp/x"), "");
  EXPECT_EQ(RootOf(P, "C:\\x"), "");
  EXPECT_EQ(RootOf(P, ""), "");
}

}  // namespace
}  // namespace tarnix
