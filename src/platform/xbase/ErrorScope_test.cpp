#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/xbase/Environment.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TestUtil.h"

namespace xbase {
namespace {

// The callback the application installed must see what no scope takes, and get its place back
// however a scope ends.
TEST(ErrorScopeTest, ScopesTakeReportsAndGiveTheCallbackBack) {
    Environment env;
    std::vector<int> outer;
    env.SetErrorCallback([&](const ErrorInfo& e) { outer.push_back(e.code); });

    {
        ErrorScope quiet(ErrorScope::kQuiet, env);
        env.Report(err::kFileOpen, 0, "a");
        EXPECT_TRUE(quiet.Entries().empty());
    }
    try {
        ErrorScope capture(ErrorScope::kCapture, env);
        env.Report(err::kLock, 3, "b");
        {
            ErrorScope inner(ErrorScope::kCapture, env);
            env.Report(err::kRead, 3, "c");
            EXPECT_EQ(inner.Code(), err::kRead);
        }
        env.Report(err::kWrite, 3, "d");
        ASSERT_EQ(capture.Entries().size(), 2u);
        EXPECT_EQ(capture.Code(), err::kLock);
        EXPECT_TRUE(capture.Has(err::kWrite));
        EXPECT_FALSE(capture.Has(err::kRead));  // the inner scope had it
        ErrorInfo first = capture.First();
        EXPECT_EQ(first.workArea, 3);
        EXPECT_STREQ(first.detail, "b");
        EXPECT_NE(first.engineText, nullptr);  // the code's own short message
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    env.Report(err::kFileCreate, 0, "e");
    EXPECT_EQ(outer, std::vector<int>{err::kFileCreate});
}

// What a failed call leaves on the table for the caller that words its own message.
TEST(TableLastErrorTest, KeepsCodeDetailAndSystemError) {
    test::TempDir dir;
    std::string path = dir.File("T.DBF");
    ASSERT_TRUE(Table::Create(path, {{"A", 'C', 4}}));
    ErrorScope quiet(ErrorScope::kQuiet);

    Table missing;
    EXPECT_FALSE(missing.Open(dir.File("NIX.DBF")));
    EXPECT_EQ(missing.LastError().code, err::kFileOpen);
    EXPECT_EQ(missing.LastError().detail, dir.File("NIX.DBF"));
    EXPECT_EQ(missing.LastError().osError, 2);  // file not found

    Table shared, exclusive;
    ASSERT_TRUE(shared.Open(path));
    EXPECT_EQ(shared.LastError().code, 0);
    EXPECT_FALSE(exclusive.Open(path, true));
    EXPECT_EQ(exclusive.LastError().code, err::kOs);
    EXPECT_EQ(exclusive.LastError().detail, "20");
    EXPECT_EQ(exclusive.LastError().osError, kSharingViolation);

    EXPECT_FALSE(shared.ReplaceString("NIX", "x"));
    EXPECT_EQ(shared.LastError().code, err::kFieldNotFound);
    EXPECT_EQ(shared.LastError().osError, 0);
}

}  // namespace
}  // namespace xbase
