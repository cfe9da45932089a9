/*
 * Starts real shell scripts from a temporary suite directory and checks the arguments and working
 * directory they receive, the returned codes and the messages recorded by the suite's dialogs. The
 * fixture's echo script writes what it was given to a file, and WaitForOutput polls for that file
 * because the started program runs detached.
 */
#include "runtime/ModuleStart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/rtl/Files.h"
#include "platform/winapi/Process.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace runtime {
namespace {

class ModuleStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        suite.dirs[deDaten] = suite.prog;
        // The script collects its output in a ".part" file and renames it at the end. The final
        // name therefore appears with complete content, and a waiting test cannot read half of it.
        out = (suite.prog + "out.txt");
        // Writes each argument in brackets, then the working directory.
        WriteScript("echoargs", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" + out +
                                    ".part\"\npwd >> \"" + out + ".part\"\nmv \"" + out + ".part\" \"" + out +
                                    "\"\n");
    }
    // The opener is set outside the fixture object, so it is cleared here to keep one test's
    // choice from reaching the next.
    void TearDown() override { winapi::SetDocumentOpener(""); }
    void WriteScript(const std::string& name, const std::string& text, mode_t mode = 0755) {
        std::ofstream(suite.prog + name) << text;
        chmod((suite.prog + name).c_str(), mode);
    }
    // The started program runs on its own; its output file appears when it is done.
    std::string WaitForOutput() {
        // Waits at most 500 times 10 ms, about five seconds. If the file never appears the stream
        // fails to open and the result is an empty string, which the comparisons then report.
        for (int i = 0; i < 500 && !rtl::FileExists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // The suite's program directory holds the started programs and is the data directory too.
    testing::SuiteInstallation suite;
    std::string out;
};

TEST_F(ModuleStartTest, ParametersNeverPassThroughAShell) {
    // A shell would split this name at the semicolon and run the touch, creating "pwned". The
    // argument must arrive unchanged as one piece, and that file must not exist afterwards.
    const std::string evil = "Auftrag;rm -rf x $(touch " + (suite.prog + "pwned") + ") `id`.txt";
    EXPECT_EQ(StartModule("echoargs \"" + evil + "\" /S"), kStartModuleOk);
    EXPECT_EQ(WaitForOutput(),
              "[" + evil + "]\n[/S]\n" + rtl::ExcludeTrailingPathDelimiter(suite.prog) + "\n");
    EXPECT_FALSE(rtl::FileExists(suite.prog + "pwned"));
    EXPECT_TRUE(suite.ShownMessages().empty());
}

TEST_F(ModuleStartTest, WindowsNamesFindTheModule) {
    // No file has this name: ModulePath drops the four characters of ".EXE" and then finds
    // "echoargs" without regard to case.
    EXPECT_EQ(StartModule("ECHOARGS.EXE eins"), kStartModuleOk);
    EXPECT_EQ(WaitForOutput().substr(0, 7), "[eins]\n");
}

TEST_F(ModuleStartTest, FailuresShowTheirMessageAndCode) {
    // The E is written as \x45 because "\x7FE" would be read as a single, longer hex escape. The
    // file is executable but has no valid program format, which gives the damaged code.
    WriteScript("damaged", "\x7F\x45LF garbage that is no program\n");
    // Mode 0644 has no execute bit, so the start fails with EACCES, which maps to 5.
    WriteScript("locked", "#!/bin/sh\n", 0644);
    struct Row {
        const char* command;
        int code;
        MsgType type;
        std::string text;
    };
    const Row rows[] = {
        {"missing.exe /x", kStartModuleNotInstalled, MsgType::Information,
         "Dieses Modul ist nicht installiert."},
        {"damaged", kStartModuleDamaged, MsgType::Error,
         "Eine Programmdatei dieses Modules ist beschädigt.\r\nBitte prüfen Sie Ihre Festplatte "
         "und\r\ninstallieren "
         "Sie VARLO erneut von der CD.\r\n(Installation als Update)."},
        {"locked", 5, MsgType::Error,
         "Dieses Modul konnte nicht gestartet werden.\r\nWindows meldet folgenden Fehler:\r\n\r\n"},
    };
    for (const Row& r : rows) {
        // Clearing per row lets the size check below prove that each failure shows exactly one
        // message.
        suite.dialogs->Clear();
        EXPECT_EQ(StartModule(r.command), r.code) << r.command;
        ASSERT_EQ(suite.ShownMessages().size(), 1u) << r.command;
        EXPECT_EQ(suite.ShownMessages()[0].type, r.type) << r.command;
        EXPECT_EQ(suite.ShownMessages()[0].text.substr(0, r.text.size()), r.text) << r.command;
    }
    // The last row's message is still recorded here; the loop compared just its beginning.
    EXPECT_GT(suite.ShownMessages()[0].text.size(), rows[2].text.size());  // the system's text follows
}

TEST_F(ModuleStartTest, OpenDocumentFileUsesTheOpener) {
    winapi::SetDocumentOpener(suite.prog + "echoargs");
    rtl::ForceDirectories(suite.prog + "sub");
    const std::string doc = (suite.prog + "sub/Angebot; $(id).pdf");
    std::ofstream(doc) << "x";
    EXPECT_TRUE(OpenDocumentFile(doc));
    EXPECT_EQ(WaitForOutput(), "[" + doc + "]\n" + (suite.prog + "sub") + "\n");

    // The successful opening above recorded nothing, so this failure must be the first message.
    EXPECT_FALSE(OpenDocumentFile(suite.prog + "fehlt.pdf"));
    ASSERT_EQ(suite.ShownMessages().size(), 1u);
    EXPECT_EQ(
        suite.ShownMessages()[0].text.rfind(
            "Das Dokument konnte nicht geöffnet werden.\r\nWindows meldet folgenden Fehler:\r\n\r\n", 0),
        0u);

    // Now the document exists but the opener does not, which takes the other failure branch and
    // adds a second message.
    winapi::SetDocumentOpener(suite.prog + "no-opener");
    EXPECT_FALSE(OpenDocumentFile(doc));
    EXPECT_EQ(suite.ShownMessages().size(), 2u);
}

TEST_F(ModuleStartTest, PlannerKind) {
    EXPECT_EQ(PlannerDokTyp(), 9);
    suite.plannerKind = 1;
    EXPECT_EQ(PlannerDokTyp(), 3);
    // The kind option is still 1, so a result of 2 shows that the file takes precedence. The
    // upper-case name also checks that the lookup ignores case.
    std::ofstream(suite.prog + "PLANER.INI") << "";
    EXPECT_EQ(PlannerDokTyp(), 2);
}

}  // namespace
}  // namespace runtime
