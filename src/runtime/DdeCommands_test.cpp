/*
 * Checks the command builders as plain functions against a table, then runs real sends against a
 * test DDE server inside a temporary suite installation. The send tests look at three results
 * together: the lines the server executed, the messages shown and the contents of DDE.log.
 */
#include "runtime/DdeCommands.h"

#include <gtest/gtest.h>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Keys.h"
#include "platform/winapi/DdeTestServer_testutil.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace runtime {
namespace {

using Lines = std::vector<std::string>;

TEST(DdeCommands, DocumentCommandLines) {
    struct Case {
        const char* what;
        Lines got;
        Lines expected;
    };
    // The numbers sit on both sides of the length limits: 7 and 12 characters are accepted, 6 and
    // 13 are refused. An empty expected list means that nothing would be sent.
    const Case cases[] = {
        {"open", DdeOpenDocumentLines(1, "AV90001", {}, false, 0), {"DOKUMENTOEFFNEN|1|AV90001"}},
        {"read-only with extra lines and a line id",
         DdeOpenDocumentLines(3, "RV26010042ab", {"MARKIERE|1|2"}, true, 17),
         {"DOKUMENTREADONLYOEFFNEN|3|RV26010042ab", "MARKIERE|1|2", "SCROLLTOLINEID|17"}},
        {"kind 9, no line id",
         DdeOpenDocumentLines(9, "XV90001", {}, false, -1),
         {"DOKUMENTOEFFNEN|9|XV90001"}},
        {"kind 6 is not a document program's kind", DdeOpenDocumentLines(6, "AV90001", {}, false, 0), {}},
        {"kind 10", DdeOpenDocumentLines(10, "AV90001", {}, false, 0), {}},
        {"number too short", DdeOpenDocumentLines(1, "AV9001", {}, false, 0), {}},
        {"number too long", DdeOpenDocumentLines(1, "AV9000100001x", {}, false, 0), {}},
        {"number with a field of its own", DdeOpenDocumentLines(1, "AV9|0001", {}, false, 0), {}},
        {"extra line with a line break",
         DdeOpenDocumentLines(1, "AV90001", {"A|1\r\nDOKUMENTNEU|A"}, false, 0),
         {}},
        {"new",
         DdeNewDocumentLines(2, "10001", "Anfrage vom Shop"),
         {"DOKUMENTNEU|2|10001|Anfrage vom Shop"}},
        {"new: text cannot add fields or lines",
         DdeNewDocumentLines(2, "10001", "Zeile 1\r\nZeile 2|DOKUMENTNEU"),
         {"DOKUMENTNEU|2|10001|Zeile 1 Zeile 2¦DOKUMENTNEU"}},
        {"new: address number of 4", DdeNewDocumentLines(2, "1001", "x"), {}},
        {"new: kind 8", DdeNewDocumentLines(8, "10001", "x"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;
}

class DdeSendTest : public ::testing::Test {
  protected:
    testing::SuiteInstallation suite;
    winapi::testing::DdeTestFolder folder;
    // Decodes from code page 1252, the encoding the log is written in, so that the text can be
    // compared with UTF-8 literals.
    std::string LogText() {
        std::string bytes;
        rtl::ReadFileBytes(suite.DirEntry(deTemp) + "DDE.log", bytes);
        return rtl::Cp1252ToUtf8(bytes);
    }
};

TEST_F(DdeSendTest, TheDocumentProgramIsStartedFromTheProgramDirectoryAndGetsTheLines) {
    // The server is only installed, not started; the first send has to find it under the service's
    // name in the program directory.
    ASSERT_TRUE(winapi::testing::DdeTestFolder::InstallServerAs(suite.prog, "VARLO.EXE"));
    EXPECT_TRUE(DdeOpenDocument(1, "AV90001", {}, false, 5));
    EXPECT_TRUE(DdeNewDocument(1, "10001", "Shop"));
    // One list covers both sends, in the order they were made.
    EXPECT_EQ(folder.Executed(),
              (Lines{"DOKUMENTOEFFNEN|1|AV90001", "SCROLLTOLINEID|5", "DOKUMENTNEU|1|10001|Shop"}));
    EXPECT_TRUE(suite.ShownMessages().empty());
    // Holds only while Ctrl is up, since a held key writes the log after a success too.
    EXPECT_FALSE(rtl::FileExists(suite.DirEntry(deTemp) + "DDE.log"));
}

TEST_F(DdeSendTest, FailuresSayWhatFailedWithTheCodeAndLeaveALog) {
    EXPECT_FALSE(SendDdeCommands("varlo.exe", nullptr));
    EXPECT_TRUE(suite.ShownMessages().empty());

    // Goes straight to the sender, which does not check the contents of the lines.
    const Lines lines{"DOKUMENTOEFFNEN|A|AV90001"};
    EXPECT_FALSE(SendDdeCommands("varlo.exe", &lines));  // not running, nothing to start
    ASSERT_EQ(suite.ShownMessages().size(), 1u);
    EXPECT_EQ(suite.ShownMessages()[0].text,
              "Die DDE-Verbindung konnte nicht hergestellt werden.\r\nFehlercode: 400A");
    std::string log = LogText();
    // The terminal line must directly follow the first log line, which names the service and the
    // topic.
    EXPECT_NE(log.find("SetLink VARLO DDESERVERCONV_VARLO\r\nIsTerminal: False\r\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find(", Build "), std::string::npos) << log;

    // Drops the first message so that the count of one below belongs to the second failure alone.
    suite.dialogs->Clear();
    // Now the link succeeds and the server refuses the commands, which reaches the other error
    // message.
    ASSERT_TRUE(folder.StartServer("VARLO", "refuse"));
    EXPECT_FALSE(DdeOpenDocument(1, "AV90001", {}, false, 0));
    ASSERT_EQ(suite.ShownMessages().size(), 1u);
    EXPECT_EQ(suite.ShownMessages()[0].text,
              "Die DDE-Befehle konnten nicht ausgeführt werden.\r\nFehlercode: 4009");
    // Read again because the second failure has written its own log.
    log = LogText();
    EXPECT_NE(log.find("> DOKUMENTOEFFNEN|1|AV90001"), std::string::npos) << log;
}

TEST_F(DdeSendTest, CtrlHeldDownWritesTheLogAlsoAfterASuccess) {
    ASSERT_TRUE(folder.StartServer("VARLO"));
    vcl::SetKeyboardStateForTest(vcl::ssCtrl);
    const bool ok = DdeNewDocument(1, "10001", "Shop");
    // Released before the checks, so the simulated key does not carry over into other tests.
    vcl::ResetKeyboardState();
    EXPECT_TRUE(ok);
    EXPECT_NE(LogText().find("< OK"), std::string::npos);
}

}  // namespace
}  // namespace runtime
