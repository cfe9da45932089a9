// The register's built-in hand-over reaches the sibling programs through the suite's DDE client.
#include <gtest/gtest.h>

#include "documents/TabDok.h"
#include "platform/rtl/Text.h"
#include "platform/winapi/DdeTestServer_testutil.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace documents {
namespace {

TEST(DokHandOver, TheBuiltInHandOverSendsTheLinesToTheSiblingPrograms) {
    runtime::testing::SuiteInstallation suite;
    winapi::testing::DdeTestFolder folder;
    SetDokHandOver(nullptr);
    ASSERT_TRUE(folder.StartServer("VARLO"));
    const std::string textService = rtl::UpperCase(rtl::ChangeFileExt(DokProgramExe(TDokProgram::Text), ""));
    ASSERT_TRUE(folder.StartServer(textService));

    TDokHandOver& h = DokHandOver();
    EXPECT_TRUE(h.DdeOpenDocument(runtime::dtAng, "AV90001", {"SCROLLTOPOS|3"}, true));
    EXPECT_TRUE(h.DdeNewDocument(runtime::dtAng, "10001", "P-0042"));
    EXPECT_TRUE(h.SendDdeCommands(TDokProgram::Text, {"TEXTOEFFNEN|X"}));
    // A name the document program cannot take is not sent.
    EXPECT_FALSE(h.DdeOpenDocument(runtime::dtAng, "AV9|0001", {}, false));
    EXPECT_EQ(folder.Executed(),
              (std::vector<std::string>{"DOKUMENTREADONLYOEFFNEN|1|AV90001", "SCROLLTOPOS|3",
                                        "DOKUMENTNEU|1|10001|P-0042", "TEXTOEFFNEN|X"}));
    EXPECT_TRUE(suite.ShownMessages().empty());
}

}  // namespace
}  // namespace documents
