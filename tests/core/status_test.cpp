// SPDX-License-Identifier: MIT
// A step's outcome as a value, and the user's message made from a failure.
#include "core/base/status.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/platform_error.h"
#include "tests/support/expectations.h"

namespace tarnix {
namespace {

using testing::PlatformErrorOf;

TEST(StatusTest, AFailureTellsTheStepThePathAndTheReason) {
  // A Status made without arguments is a success.
  const Status ok;
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(Describe(ok), "ok");
  const Status failed = Status::Failed(Step::KeepAside, "/g/ts0.dat", "Permission denied");
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.step(), Step::KeepAside);
  EXPECT_EQ(failed.path(), "/g/ts0.dat");
  EXPECT_EQ(failed.reason(), "Permission denied");
  EXPECT_EQ(Describe(failed), "keep aside /g/ts0.dat: Permission denied");
  // WithPath and WithReason give a changed copy. The next check starts from the same object and
  // still finds "/g/ts0.dat" in it.
  EXPECT_EQ(failed.WithPath("/g/ts1.dat"),
            Status::Failed(Step::KeepAside, "/g/ts1.dat", "Permission denied"));
  EXPECT_EQ(failed.WithReason("held"), Status::Failed(Step::KeepAside, "/g/ts0.dat", "held"));
}

// The user's message: the command's pattern with the failure's path, and
// its reason after it where there is one.
TEST(StatusTest, APlatformErrorIsMadeFromAFailure) {
  // With a reason the message closes with a full stop, a blank and that reason. The Lock case has
  // none, so nothing follows the pattern's text.
  const struct {
    Status failed;
    std::string message;
  } cases[] = {
      {Status::Failed(Step::Read, "C:\\T\\ts0.dat", "No such file"),
       "Cannot open file C:\\T\\ts0.dat. No such file"},
      {Status::Failed(Step::Lock, "C:\\T\\"), "The folder C:\\T\\ is in use by another program"},
  };
  for (const auto& c : cases) {
    const std::string_view pattern = c.failed.step() == Step::Lock ? FolderInUse : CannotOpenFile;
    EXPECT_EQ(PlatformError(pattern, c.failed).what(), c.message);
    // The same message must come out whether the error is built directly or thrown by
    // ThrowIfFailed.
    EXPECT_EQ(PlatformErrorOf([&] { ThrowIfFailed(c.failed, pattern); }), c.message);
  }
  // A successful status throws nothing, which PlatformErrorOf reports as "<no error>".
  EXPECT_EQ(PlatformErrorOf([] { ThrowIfFailed(Status(), CannotOpenFile); }), "<no error>");
}

TEST(StatusTest, AResultHoldsAValueOrAFailure) {
  // A unique_ptr cannot be copied, so Result has to move its value in.
  Result<std::unique_ptr<int>> held(std::make_unique<int>(7));
  ASSERT_TRUE(held.ok());
  EXPECT_TRUE(held.status().ok());
  // The first star reaches the unique_ptr in the Result, the second the int.
  EXPECT_EQ(**held, 7);
  const Status failed = Status::Failed(Step::List, "/g", "Not a directory");
  Result<std::string> missing(failed);
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.status(), failed);
  // Comes after the check of the status, since the Result is given up here.
  EXPECT_EQ(std::move(missing).value_or("none"), "none");
  EXPECT_EQ(Result<std::string>("bytes").value_or("none"), "bytes");
}

}  // namespace
}  // namespace tarnix
