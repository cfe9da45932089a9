#pragma once
// For the tests of the main window and the settings dialogs: a demo installation of the suite
// with its master-data library and a "Velcon.ini" in its data directory that holds a valid
// configuration (project, group, status mapping, the status list's time), and a main window
// over it whose login and settings dialog the test answers.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/VelconMain.h"
#include "app/VelconSettings.h"
#include "masterdata/DemoSuite.h"
#include "masterdata/MasterData.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/ColorItemFiles.h"

namespace app::testing {

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vcl::Application();
        std::string error;
        ASSERT_TRUE(masterdata::MakeDemoSuite(inst.root.Path(), "Demo-Kennwort-1", suite, error)) << error;
        inst.dirs[runtime::deDaten] = suite.data;
        inst.dirs[runtime::deAdr] = suite.adr;
        inst.dirs[runtime::deMat] = suite.mat;
        ui::FreeColorItemFileSingletons();  // the status list of this installation
        library = std::make_unique<masterdata::TScopedMasterData>(
            masterdata::TMdDirs{suite.data, suite.adr, suite.mat});
        iniFile = suite.data + kVelconIniName;
        rtl::ForceDirectories(Dir(""));
        WriteValidConfig();
        inst.dialogs->Clear();
    }
    void TearDown() override {
        if (window) {
            if (vcl::Application().MainForm() == window) vcl::Application().SetMainForm(nullptr);
            delete window;
            window = nullptr;
        }
        vcl::Application().ResetTerminatedForTest();
        ui::FreeColorItemFileSingletons();
        library.reset();
    }

    void WriteValidConfig() {
        TVelconSettings s(iniFile);
        s.WriteString(kSecOptions, "Projekt", suite.projekt);
        s.WriteString(kSecOptions, "Gruppe", suite.gruppe);
        s.WriteInteger(kSecOptions, "WaitTime", 300);
        s.WriteString(kSecOptions, "LocalDestDir", Dir("new/"));
        s.WriteString(kSecOptions, "LocalSourceDir", Dir("tosend/"));
        s.WriteString(kSecOptions, "LocalSaveDir", Dir("saved/"));
        s.WriteInteger(kSecStates, "os_InProcess", 2);
        s.WriteInteger(kSecStates, "FirstState", 2);
        s.WriteTimeStamp(kStampLastDokStatAge, rtl::FileAge(suite.data + "DokStat.Itm") + 1.0 / 86400);
    }
    std::string Dir(const std::string& sub) const { return inst.root.Path() + "xchg/" + sub; }

    // The window as the program makes it; the login and the settings dialog count their calls.
    TVelconDialog& MakeWindow() {
        TVelconServices services;
        services.Login = [this] {
            ++logins;
            return true;
        };
        services.Configure = [this] {
            ++configs;
            return configAnswer;
        };
        window = vcl::CreateForm<TVelconDialog>(nullptr, std::move(services), iniFile);
        return *window;
    }
    // Shown as the program's main window: the login comes with the first show.
    void ShowAsMainWindow() {
        vcl::Application().SetMainForm(window);
        window->Show();
        vcl::testing::Pump(50);
    }

    runtime::testing::SuiteInstallation inst;
    masterdata::TDemoSuite suite;
    std::unique_ptr<masterdata::TScopedMasterData> library;
    std::string iniFile;
    TVelconDialog* window = nullptr;
    int logins = 0;
    int configs = 0;
    bool configAnswer = true;
};

}  // namespace app::testing
