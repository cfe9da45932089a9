#include "ui/NbxHelpForm.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/rtl/Files.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Text.h"
#include "platform/winapi/Process.h"

namespace ui {
namespace {

// A viewer that notes its process number and arguments and stays open like a window.
class HelpViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vcl::Application();
        const std::string script = dir.File("viewer.sh");
        rtl::WriteFileAtomic(
            script, "#!/bin/sh\necho \"$$ $*\" >> \"" + dir.File("viewer.log") + "\"\nexec sleep 60\n");
        ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
        previousOpener = winapi::DocumentOpener();
        winapi::SetDocumentOpener(script);
        previousHelpFile = vcl::Application().HelpFile();
        vcl::Application().SetHelpFile(dir.File("Tavk2_Hilfe.chm"));
        InitNbxHelpForm();
    }
    void TearDown() override {
        FinalizeNbxHelpForm();
        winapi::SetDocumentOpener(previousOpener);
        vcl::Application().SetHelpFile(previousHelpFile);
    }
    // The viewer starts (process number, arguments) as the log has them, once it has written.
    std::vector<std::pair<int, std::string>> Starts(std::size_t expected) {
        rtl::TStringList lines;
        for (int i = 0; i < 200; ++i) {
            std::string text;
            rtl::ReadFileBytes(dir.File("viewer.log"), text);
            lines.SetText(text);
            if (static_cast<std::size_t>(lines.Count()) >= expected) break;
            ::usleep(10000);
        }
        std::vector<std::pair<int, std::string>> out;
        for (int i = 0; i < lines.Count(); ++i) {
            const std::size_t blank = lines[i].find(' ');
            out.emplace_back(rtl::StrToIntDef(lines[i].substr(0, blank), 0), lines[i].substr(blank + 1));
        }
        return out;
    }
    static bool Alive(int pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH); }

    rtl::TempDir dir{"velcon-help"};
    std::string previousOpener, previousHelpFile;
};

TEST_F(HelpViewerTest, HelpRequestOpensTheHelpFileAndLeavesOneHelpWindow) {
    EXPECT_TRUE(vcl::Application().HelpContext(1234));
    auto starts = Starts(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].second, dir.File("Tavk2_Hilfe.chm"));
    EXPECT_TRUE(NbxHelpForm()->HelpWindowOpen());
    EXPECT_TRUE(Alive(starts[0].first));

    // The second request closes the first viewer before it starts the next.
    EXPECT_TRUE(vcl::Application().HelpContext(77));
    starts = Starts(2);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_FALSE(Alive(starts[0].first));
    EXPECT_TRUE(Alive(starts[1].first));

    // At the end of the program the help window goes too.
    FinalizeNbxHelpForm();
    EXPECT_FALSE(Alive(starts[1].first));
}

TEST_F(HelpViewerTest, HandlerTellsTheFrameworkToDoNothingFurther) {
    bool callHelp = true;
    EXPECT_TRUE(NbxHelpForm()->AppEventHelp(vcl::HELP_CONTEXT, 5, callHelp));
    EXPECT_FALSE(callHelp);
    EXPECT_EQ(NbxHelpForm()->LastArguments(), std::vector<std::string>{dir.File("Tavk2_Hilfe.chm")});

    // A viewer that cannot be started is not reported; the next request tries again.
    winapi::SetDocumentOpener(dir.File("fehlt.sh"));
    callHelp = true;
    EXPECT_TRUE(NbxHelpForm()->AppEventHelp(vcl::HELP_CONTEXT, 5, callHelp));
    EXPECT_FALSE(callHelp);
    EXPECT_FALSE(NbxHelpForm()->HelpWindowOpen());
}

}  // namespace
}  // namespace ui
