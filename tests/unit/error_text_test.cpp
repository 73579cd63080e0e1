// A failure's code in a message: the code always, and the cause in words
// for the common ones, whatever the system's numbers for them.
#include <cerrno>
#include <gtest/gtest.h>
#include <string>

#include "platform/shared/error_text.h"

namespace {

TEST(ErrorTextTest, CommonCausesAreSaidInWordsBesideTheCode)
{
    struct Case {
        int32_t negated;
        std::string words;  // empty: the code alone
    };
    const Case cases[] = {
        {-EACCES, "access denied"},
        {-ENOSPC, "disk full"},
        {-EBUSY, "file in use"},
        {-ENOENT, "not found"},
        {-EROFS, "read-only file system"},
        // A program running from the file, a link put in its place (an open
        // that follows none), storage that never answers: each has its words.
        {-ETXTBSY, "file in use by a running program"},
        {-ELOOP, "refused link"},
        {-ENFILE, "too many open files in the system"},
        {-ETIMEDOUT, "timed out"},
        {-EINVAL, ""},
        {0, ""},
        {-99999, ""},
    };
    for (const Case& test : cases) {
        std::string code = "error " + std::to_string(test.negated);
        EXPECT_EQ(ErrorCodeText(test.negated), test.words.empty() ? code : code + ": " + test.words);
    }
}

}  // namespace
