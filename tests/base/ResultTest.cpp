// A failure is a value of its own: it keeps its kind through every hand-on, and a result that
// holds one cannot be read as a value.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "base/Result.h"
#include "base/SystemError.h"

namespace orvex {
namespace {

Result<int> Parse(const std::string& text) {
    if (text.empty()) return Result<int>::Fail(ErrorKind::BadData, "nothing to read");
    return int(text.size());
}

// Hands a failure on through a Result of another type and a Status.
Result<std::string> Twice(const std::string& text) {
    Result<int> parsed = Parse(text);
    if (!parsed) return parsed.failure();
    return std::to_string(parsed.value() * 2);
}

TEST(Result, FailureKeepsItsKindAndMessageWhenHandedOn) {
    const Result<std::string> twice = Twice("");
    ASSERT_FALSE(twice.ok());
    EXPECT_EQ(twice.kind(), ErrorKind::BadData);
    EXPECT_EQ(twice.error(), "nothing to read");
    const Status status = twice.status();
    EXPECT_FALSE(status);
    EXPECT_EQ(status.failure().kind(), ErrorKind::BadData);
    EXPECT_EQ(status.error(), "nothing to read");

    EXPECT_EQ(Twice("abc").value(), "6");
    EXPECT_TRUE(Twice("abc").status().ok());
    EXPECT_EQ(Twice("abc").error(), "");
    // A failure made without a kind is a generic one.
    EXPECT_EQ(Status::Fail("no").kind(), ErrorKind::Generic);
}

TEST(ResultDeathTest, ValueOfAFailureStopsTheProgram) {
    const Result<int> failed = Parse("");
    EXPECT_DEATH((void)failed.value(), "value\\(\\) of a failure");
    EXPECT_DEATH((void)Status().failure(), "failure\\(\\) of a success");
}

TEST(SystemError, KindFollowsTheSystemsCode) {
    const std::pair<int, ErrorKind> cases[] = {
        {ENOENT, ErrorKind::NotFound},        {EACCES, ErrorKind::PermissionDenied},
        {EROFS, ErrorKind::PermissionDenied}, {ENOSPC, ErrorKind::NoSpace},
        {EFBIG, ErrorKind::NoSpace},          {ENAMETOOLONG, ErrorKind::NameTooLong},
        {ENOTDIR, ErrorKind::NotAFile},       {EIO, ErrorKind::Io}};
    for (const auto& [code, kind] : cases) {
        errno = code;
        const Failure failure = SystemFailure("cannot write x");
        EXPECT_EQ(failure.kind(), kind) << code;
        EXPECT_EQ(failure.message().rfind("cannot write x: ", 0), 0u) << failure.message();
    }
}

}  // namespace
}  // namespace orvex
