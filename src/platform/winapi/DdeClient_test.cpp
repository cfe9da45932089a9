/*
 * Runs a TDdeClientConv against the test server and checks what its calls return, which error
 * number stays behind and which lines the server logged. Each test creates its DdeTestFolder
 * first, because that sets the socket folder and the log path in the environment that client and
 * server work from. StartServer returns true only once the socket exists, so SetLink can follow
 * directly. Executed() reads the log file, which is how a test tells lines that were executed from
 * lines that were merely accepted by the client.
 */
#include "platform/winapi/DdeClient.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>

#include "platform/winapi/DdeTestServer_testutil.h"

namespace winapi {
namespace {

using testing::DdeTestFolder;

TEST(DdeClient, LinesArriveInOrderAndTheLinkCloses) {
    DdeTestFolder folder;
    ASSERT_TRUE(folder.StartServer("VARLO"));
    TDdeClientConv conv;
    ASSERT_TRUE(conv.SetLink("VARLO", "DDESERVERCONV_VARLO"));
    // The second line carries non-ASCII letters and a blank, so the comparison at the end also
    // shows that the text arrives byte for byte.
    const std::vector<std::string> lines = {"DOKUMENTOEFFNEN|A|AV90001", "MARKIERE|Größe 1|2",
                                            "SCROLLTOLINEID|17"};
    EXPECT_TRUE(conv.ExecuteMacroLines(lines, false));
    EXPECT_EQ(conv.LastError(), kDdeErrNone);
    // A second block over the same link: one conversation carries several EXECUTE requests, and
    // the log holds four lines in sending order.
    EXPECT_TRUE(conv.ExecuteMacroLines({"ZWEITER|Block"}, false));
    conv.CloseLink();
    EXPECT_FALSE(conv.Linked());
    std::vector<std::string> expected = lines;
    expected.push_back("ZWEITER|Block");
    EXPECT_EQ(folder.Executed(), expected);
}

TEST(DdeClient, FailuresGiveTheManagersErrorNumbers) {
    struct Case {
        const char* mode;
        unsigned error;
    };
    // Linking succeeds in each of these modes, so the error comes from the EXECUTE reply. An
    // unintelligible reply counts like a missing one.
    for (const Case& c : {Case{"refuse", kDdeErrNotProcessed}, Case{"silent", kDdeErrExecAckTimeout},
                          Case{"garbage", kDdeErrExecAckTimeout}}) {
        DdeTestFolder folder;
        ASSERT_TRUE(folder.StartServer("VARLO", c.mode)) << c.mode;
        TDdeClientConv conv;
        // The default of 10000 ms would make the silent case wait that long.
        conv.SetReplyTimeoutMs(500);
        ASSERT_TRUE(conv.SetLink("VARLO", "DDESERVERCONV_VARLO")) << c.mode;
        EXPECT_FALSE(conv.ExecuteMacroLines({"DOKUMENTOEFFNEN|A|AV90001"}, false)) << c.mode;
        EXPECT_EQ(conv.LastError(), c.error) << c.mode;
        EXPECT_TRUE(folder.Executed().empty()) << c.mode;
    }
}

TEST(DdeClient, NoConversationWithoutAServerAnOtherTopicOrAPrivateFolder) {
    DdeTestFolder folder;
    TDdeClientConv conv;
    EXPECT_FALSE(conv.SetLink("VARLO", "DDESERVERCONV_VARLO"));  // nobody there, nothing to start
    EXPECT_EQ(conv.LastError(), kDdeErrNoConvEstablished);
    EXPECT_FALSE(conv.ExecuteMacroLines({"X"}, false));
    EXPECT_EQ(conv.LastError(), kDdeErrNoConvEstablished);

    ASSERT_TRUE(folder.StartServer("VARLO"));
    EXPECT_FALSE(conv.SetLink("VARLO", "ANDERESTHEMA"));
    EXPECT_EQ(conv.LastError(), kDdeErrNoConvEstablished);
    // As part of a path this name would lead out of the socket folder.
    EXPECT_FALSE(conv.SetLink("../VARLO", "DDESERVERCONV_VARLO"));

    // A folder others may enter could hold anybody's server: it is not used.
    ASSERT_EQ(::chmod(folder.Sockets().c_str(), 0755), 0);
    EXPECT_EQ(DdeSocketDir(), "");
    EXPECT_FALSE(conv.SetLink("VARLO", "DDESERVERCONV_VARLO"));
    ASSERT_EQ(::chmod(folder.Sockets().c_str(), 0700), 0);
    // With the mode back at 0700 the same call succeeds, so the folder's access was the only
    // obstacle.
    EXPECT_TRUE(conv.SetLink("VARLO", "DDESERVERCONV_VARLO"));
}

TEST(DdeClient, ALineWithALineBreakSendsNothing) {
    DdeTestFolder folder;
    ASSERT_TRUE(folder.StartServer("VARLO"));
    TDdeClientConv conv;
    ASSERT_TRUE(conv.SetLink("VARLO", "DDESERVERCONV_VARLO"));
    // Sent as it is, this would announce two lines but put three on the wire. The valid first line
    // is held back too, as the log shows.
    EXPECT_FALSE(conv.ExecuteMacroLines({"DOKUMENTOEFFNEN|A|AV90001", "BETREFF|a\nDOKUMENTLOESCHEN|A"}, false));
    EXPECT_EQ(conv.LastError(), kDdeErrInvalidParameter);
    EXPECT_TRUE(conv.ExecuteMacroLines({"DANACH"}, false));  // the link stays usable
    EXPECT_EQ(folder.Executed(), std::vector<std::string>{"DANACH"});
}

TEST(DdeClient, AServerThatIsNotRunningIsStartedFromItsProgram) {
    DdeTestFolder folder;
    ASSERT_TRUE(DdeTestFolder::InstallServerAs(folder.Path(), "VARLO.EXE"));
    TDdeClientConv conv;
    conv.SetServiceApplication(folder.Path() + "VARLO.EXE");
    ASSERT_TRUE(conv.SetLink("VARLO", "DDESERVERCONV_VARLO"));
    // No StartServer here: the SetLink above returned only after the program it started had
    // answered.
    EXPECT_TRUE(conv.ExecuteMacroLines({"DOKUMENTNEU|A|10001|Betreff"}, false));
    EXPECT_EQ(folder.Executed(), std::vector<std::string>{"DOKUMENTNEU|A|10001|Betreff"});

    TDdeClientConv missing;
    missing.SetServiceApplication(folder.Path() + "GIBTESNICHT.EXE");
    EXPECT_FALSE(missing.SetLink("GIBTESNICHT", "DDESERVERCONV_VARLO"));
    EXPECT_EQ(missing.LastError(), kDdeErrNoConvEstablished);
}

}  // namespace
}  // namespace winapi
