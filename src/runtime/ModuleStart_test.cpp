#include "runtime/ModuleStart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/rtl/Files.h"
#include "platform/winapi/Process.h"
#include "runtime/RuntimeSettings.h"

namespace runtime {
namespace {

struct Shown {
    MsgType type;
    std::string text;
};

class DirSettings : public RuntimeSettings {
  public:
    std::string dir;
    int plannerKind = 0;
    std::string ProgramDir() const override { return dir; }
    std::string DataDir() const override { return dir; }
    int PlannerKind() const override { return plannerKind; }
};

class ModuleStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        settings.dir = tmp.Path();
        InstallSettings(&settings);
        out = tmp.File("out.txt");
        // Writes each argument in brackets, then the working directory.
        WriteScript("echoargs", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" + out +
                                    ".part\"\npwd >> \"" + out + ".part\"\nmv \"" + out + ".part\" \"" + out +
                                    "\"\n");
    }
    void TearDown() override {
        InstallSettings(nullptr);
        winapi::SetDocumentOpener("");
    }
    void WriteScript(const std::string& name, const std::string& text, mode_t mode = 0755) {
        std::ofstream(tmp.File(name)) << text;
        chmod(tmp.File(name).c_str(), mode);
    }
    // The started program runs on its own; its output file appears when it is done.
    std::string WaitForOutput() {
        for (int i = 0; i < 500 && !rtl::FileExists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    rtl::TempDir tmp{"runtime_module"};
    DirSettings settings;
    std::string out;
    std::vector<Shown> shown;
    ScopedMessageHandler recorder{[this](MsgType t, const std::string& text, MsgButtons) {
        shown.push_back({t, text});
        return MsgResult::Ok;
    }};
};

TEST_F(ModuleStartTest, ParametersNeverPassThroughAShell) {
    const std::string evil = "Auftrag;rm -rf x $(touch " + tmp.File("pwned") + ") `id`.txt";
    EXPECT_EQ(StartModule("echoargs \"" + evil + "\" /S"), kStartModuleOk);
    EXPECT_EQ(WaitForOutput(),
              "[" + evil + "]\n[/S]\n" + rtl::ExcludeTrailingPathDelimiter(tmp.Path()) + "\n");
    EXPECT_FALSE(rtl::FileExists(tmp.File("pwned")));
    EXPECT_TRUE(shown.empty());
}

TEST_F(ModuleStartTest, WindowsNamesFindTheModule) {
    EXPECT_EQ(StartModule("ECHOARGS.EXE eins"), kStartModuleOk);
    EXPECT_EQ(WaitForOutput().substr(0, 7), "[eins]\n");
}

TEST_F(ModuleStartTest, FailuresShowTheirMessageAndCode) {
    WriteScript("damaged", "\x7F\x45LF garbage that is no program\n");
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
        shown.clear();
        EXPECT_EQ(StartModule(r.command), r.code) << r.command;
        ASSERT_EQ(shown.size(), 1u) << r.command;
        EXPECT_EQ(shown[0].type, r.type) << r.command;
        EXPECT_EQ(shown[0].text.substr(0, r.text.size()), r.text) << r.command;
    }
    EXPECT_GT(shown[0].text.size(), rows[2].text.size());  // the system's text follows
}

TEST_F(ModuleStartTest, OpenDocumentFileUsesTheOpener) {
    winapi::SetDocumentOpener(tmp.File("echoargs"));
    rtl::ForceDirectories(tmp.File("sub"));
    const std::string doc = tmp.File("sub/Angebot; $(id).pdf");
    std::ofstream(doc) << "x";
    EXPECT_TRUE(OpenDocumentFile(doc));
    EXPECT_EQ(WaitForOutput(), "[" + doc + "]\n" + tmp.File("sub") + "\n");

    EXPECT_FALSE(OpenDocumentFile(tmp.File("fehlt.pdf")));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(
        shown[0].text.rfind(
            "Das Dokument konnte nicht geöffnet werden.\r\nWindows meldet folgenden Fehler:\r\n\r\n", 0),
        0u);

    winapi::SetDocumentOpener(tmp.File("no-opener"));
    EXPECT_FALSE(OpenDocumentFile(doc));
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(ModuleStartTest, PlannerKind) {
    EXPECT_EQ(PlannerDokTyp(), 9);
    settings.plannerKind = 1;
    EXPECT_EQ(PlannerDokTyp(), 3);
    std::ofstream(tmp.File("PLANER.INI")) << "";
    EXPECT_EQ(PlannerDokTyp(), 2);
}

}  // namespace
}  // namespace runtime
