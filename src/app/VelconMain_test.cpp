/*
 * Drives the main window as a user would and checks its controls, flags, files and dialog calls. A
 * test that needs a special configuration or waiting order files writes them before MakeWindow,
 * because the window reads both while it is being made. Timer handlers are called directly instead
 * of waiting for their intervals, whereas anything that travels as a posted message needs a Pump
 * before its effect can be checked. The login comes only with ShowAsMainWindow, so tests that stop
 * at MakeWindow run without it. What the window saved is read back through a second
 * TVelconSettings on the same ini file.
 */
#include "app/VelconMain.h"

#include <gtest/gtest.h>

#include <QSystemTrayIcon>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "app/ExchangeCycle.h"
#include "app/ListBox.h"
#include "app/VelconMainTest_testutil.h"
#include "app/ftpConnect.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "ui/NbxForm.h"

namespace app {
namespace {

using testing::MainWindowTest;

// Creates the missing directories first: the fixture makes only the exchange root, and "new/" does
// not exist until a window has loaded its configuration.
void WriteFile(const std::string& path, const std::string& content) {
    rtl::ForceDirectories(rtl::ExtractFilePath(path));
    rtl::WriteFileAtomic(path, content);
}

// Minutes are not carried into hours (3600 shows 60:00), seconds are padded (61 shows 1:01), and a
// negative count is displayed as zero.
TEST_F(MainWindowTest, CountdownShowsMinutesAndTwoDigitSeconds) {
    TVelconDialog& w = MakeWindow();
    const struct {
        int seconds;
        const char* shown;
    } cases[] = {{300, "5:00"}, {9, "0:09"}, {61, "1:01"}, {0, "0:00"}, {3600, "60:00"}, {-1, "0:00"}};
    for (const auto& c : cases) {
        w.SetSecCount(c.seconds);
        EXPECT_EQ(w.L_Wait->Caption(), c.shown) << c.seconds;
    }
}

// The order file exists before the window does, so the list must already show it ahead of any
// tick. The first tick changes the countdown interval from 3000 to 1000 ms and starts the cycle
// timer with the configured 300 seconds, that is 300000 ms.
TEST_F(MainWindowTest, ValidConfigurationStartsTheCountdownAndTheFirstTickWaitsWithoutTheServer) {
    WriteFile(Dir("new/Drovekalinor_Order_1.xml"), "<Orders/>");
    TVelconDialog& w = MakeWindow();
    EXPECT_TRUE(w.Flags().Starting);
    EXPECT_FALSE(w.Flags().ConfigRequested);
    EXPECT_EQ(w.Notebook->PageIndex(), kPageStart);
    EXPECT_TRUE(w.TimerCount->Enabled());
    EXPECT_EQ(w.TimerCount->Interval(), 3000u);
    EXPECT_FALSE(w.Timer_XMLImpDir->Enabled());
    EXPECT_EQ(w.LB_Orders->AllItems(), std::vector<std::string>{"Drovekalinor_Order_1.xml"});

    w.TimerCountTimer();
    EXPECT_FALSE(w.Flags().Starting);
    EXPECT_FALSE(w.FtpForm().Connected());
    EXPECT_TRUE(w.FtpForm().ProtocolLog().empty()) << "the first cycle must not contact the server";
    EXPECT_EQ(w.Notebook->PageIndex(), kPageWarten);
    EXPECT_EQ(w.TimerCount->Interval(), 1000u);
    EXPECT_TRUE(w.TimerCount->Enabled());
    EXPECT_TRUE(w.Timer_XMLImpDir->Enabled());
    EXPECT_EQ(w.Timer_XMLImpDir->Interval(), 300000u);
    EXPECT_EQ(w.SecCount(), 300);
    EXPECT_EQ(w.L_Wait->Caption(), "5:00");
    EXPECT_TRUE(w.Btn_DoDownload->Enabled());
    // Later ticks only count down.
    w.TimerCountTimer();
    EXPECT_EQ(w.SecCount(), 299);
    EXPECT_TRUE(inst.dialogs->Shown(vcl::ScriptedDialogs::Kind::Modal).empty());
}

// Showing the window is what triggers the login, so each further show is a chance to ask again.
// The counter belongs to the fixture and must stay at 1 through restore clicks and a plain Hide
// and Show.
TEST_F(MainWindowTest, LoginIsAskedOncePerStartNotAtEveryShow) {
    MakeWindow();
    ShowAsMainWindow();
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(window->LoggedIn());
    window->pmi_RestoreAppClick();  // to the tray (or minimised) and back
    window->Hide();
    window->Show();
    vcl::testing::Pump(50);
    window->pmi_RestoreAppClick();
    vcl::testing::Pump(50);
    EXPECT_EQ(logins, 1);
}

// Both ways of being out of sight are tried, since each is undone differently: a hidden window
// must be shown, a minimised one must also leave wsMinimized. Minimised() has to report true for
// either.
TEST_F(MainWindowTest, ASecondStartBringsTheHiddenOrMinimisedWindowBackWithoutAskingTheLoginAgain) {
    MakeWindow();
    ShowAsMainWindow();
    for (bool hidden : {true, false}) {
        SCOPED_TRACE(hidden);
        if (hidden)
            window->Hide();  // to the tray
        else
            window->SetWindowState(vcl::TWindowState::wsMinimized);
        vcl::testing::Pump(20);
        ASSERT_TRUE(window->Minimised());
        ui::ActivateMainWindow();  // what the running program does when a second one starts
        vcl::testing::Pump(50);
        EXPECT_TRUE(window->Showing());
        EXPECT_NE(window->WindowState(), vcl::TWindowState::wsMinimized);
        EXPECT_FALSE(window->Minimised());
    }
    EXPECT_EQ(logins, 1);
}

TEST_F(MainWindowTest, InvalidConfigurationOpensTheSettingsAfterTheLogin) {
    for (bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed);
        // A project name that cannot be found makes LoadConfig return false. It is written again
        // in each pass, before the window that reads it.
        TVelconSettings(iniFile).WriteString(kSecOptions, "Projekt", "GIBTSNICHT");
        configAnswer = confirmed;
        configs = logins = 0;
        MakeWindow();
        EXPECT_TRUE(window->Flags().ConfigRequested);
        EXPECT_FALSE(window->TimerCount->Enabled());
        // Drops what was recorded while the window was made, so the comparison below sees only
        // messages that come with the show and the refused settings.
        inst.dialogs->Clear();
        ShowAsMainWindow();
        EXPECT_EQ(logins, 1);
        EXPECT_EQ(configs, 1);
        EXPECT_EQ(window->TimerCount->Enabled(), confirmed);
        const std::vector<std::string> expected =
            confirmed ? std::vector<std::string>{} : std::vector<std::string>{kInvalidConfigText};
        EXPECT_EQ(inst.dialogs->Messages(), expected);
        EXPECT_EQ(vcl::Application().Terminated(), !confirmed);
        EXPECT_EQ(window->EndedOnError(), !confirmed);  // the program's exit code says so
        // Deletes this pass's window and resets the terminated state, which the refused pass
        // leaves set. The fixture's own call at the end then finds no window and skips that part.
        TearDown();
    }
}

// InConnection is set by hand to stand for a running exchange. A request made meanwhile is only
// noted in ConfigRequested; RestartWaiting opens the dialog and clears the flag, which is why the
// second RestartWaiting leaves the count at 1.
TEST_F(MainWindowTest, SettingsAskedForDuringAnExchangeOpenRightAfterItOnce) {
    TVelconDialog& w = MakeWindow();
    w.TimerCountTimer();
    w.Flags().InConnection = true;
    w.RequestVqnConfig();
    EXPECT_EQ(configs, 0);
    EXPECT_TRUE(w.Flags().ConfigRequested);
    // The end of the cycle.
    w.Flags().InConnection = false;
    w.RestartWaiting();
    EXPECT_EQ(configs, 1);
    EXPECT_FALSE(w.Flags().ConfigRequested);
    EXPECT_EQ(w.Notebook->PageIndex(), kPageWarten);
    w.RestartWaiting();
    EXPECT_EQ(configs, 1);

    // Outside an exchange the posted request opens them at once.
    w.pmi_ConfigClick();
    // The menu click only posts the request, so the dialog opens once the message is pumped.
    vcl::testing::Pump(20);
    EXPECT_EQ(configs, 2);
}

// Covers both switches for the same setting, the menu entry and the check box: each must bring the
// other along and save the value. The broken order makes an import visible without a valid shop
// order, because it ends up in "saved/Fehlerhaft/".
TEST_F(MainWindowTest, AutomaticProcessingFromTheTrayMenuChecksTheBoxWritesAtOnceAndImportsWaitingOrders) {
    // A file that is no order: its import fails, and it is set aside.
    WriteFile(Dir("new/Drovekalinor_Order_bad.xml"), "<Orders><Order>");
    TVelconDialog& w = MakeWindow();
    w.TimerCountTimer();
    vcl::testing::Pump(20);
    ASSERT_TRUE(rtl::FileExists(Dir("new/Drovekalinor_Order_bad.xml"))) << "automatic processing is off";

    w.pmi_automatic->Click();
    EXPECT_TRUE(w.CB_AutomaticProcessOrders->Checked());
    EXPECT_TRUE(w.pmi_automatic->Checked());
    // The default passed is the opposite of the expected value, here and in the check for false
    // below, so a key that was never written cannot pass.
    EXPECT_TRUE(TVelconSettings(iniFile).ReadBool(kSecOptions, "Automatic", false));
    vcl::testing::Pump(20);
    EXPECT_FALSE(rtl::FileExists(Dir("new/Drovekalinor_Order_bad.xml")));
    EXPECT_TRUE(rtl::FileExists(Dir("saved/Fehlerhaft/Drovekalinor_Order_bad.xml")));

    // Off again (the check box this time): nothing is imported.
    WriteFile(Dir("new/Drovekalinor_Order_bad2.xml"), "<Orders><Order>");
    w.Cycle().ScanLocalDirectories();
    // The state is set first and Click then runs the handler on it; the expectations below are for
    // the box staying off.
    w.CB_AutomaticProcessOrders->SetChecked(false);
    w.CB_AutomaticProcessOrders->Click();
    EXPECT_FALSE(w.pmi_automatic->Checked());
    EXPECT_FALSE(TVelconSettings(iniFile).ReadBool(kSecOptions, "Automatic", true));
    vcl::testing::Pump(20);
    EXPECT_TRUE(rtl::FileExists(Dir("new/Drovekalinor_Order_bad2.xml")));
}

// Shift is included to show that not just any modifier reveals the entries. Visibility is decided
// anew at every DoPopup, so the same window can go through all three key states.
TEST_F(MainWindowTest, HiddenTrayEntriesAppearOnlyWithCtrlHeldAsTheMenuOpens) {
    TVelconDialog& w = MakeWindow();
    for (vcl::TShiftState keys :
         {0u, static_cast<unsigned>(vcl::ssShift), static_cast<unsigned>(vcl::ssCtrl)}) {
        vcl::SetKeyboardStateForTest(keys);
        w.PopM_TrayIcon->DoPopup();
        const bool ctrl = keys == vcl::ssCtrl;
        EXPECT_EQ(w.pmi_Config->Visible(), ctrl) << keys;
        EXPECT_EQ(w.pmi_LagerbestandFull->Visible(), ctrl) << keys;
        EXPECT_EQ(w.pmi_CheckLocalDirectories->Visible(), ctrl) << keys;
        EXPECT_TRUE(w.pmi_Download->Visible());
    }
    // The simulated keys outlast the window, so they are withdrawn before another test opens a
    // menu.
    vcl::ResetKeyboardState();
}

// AutoMinimize is switched on so that the first tick has a reason to put the window away; without
// a tray it must neither hide nor minimise.
TEST_F(MainWindowTest, WithoutANotificationAreaTheWindowStaysVisibleAndSaysSoOnce) {
    if (QSystemTrayIcon::isSystemTrayAvailable()) GTEST_SKIP() << "this desktop has a tray";
    TVelconSettings(iniFile).WriteBool(kSecOptions, "AutoMinimize", true);
    MakeWindow();
    ShowAsMainWindow();
    EXPECT_FALSE(window->HasTray());
    EXPECT_TRUE(window->L_NoTray->Visible());
    window->TimerCountTimer();
    EXPECT_TRUE(window->Showing());
    EXPECT_NE(window->WindowState(), vcl::TWindowState::wsMinimized);
    // The tray's menu is on the window instead.
    EXPECT_EQ(window->ClientPanel->PopupMenu(), window->PopM_TrayIcon);
    window->PopM_TrayIcon->DoPopup();
    // The entry's caption is set as the menu opens and names the action that is possible now: the
    // window is showing, so it offers to minimise it.
    EXPECT_EQ(window->pmi_RestoreApp->Caption(), "Programmfenster minimieren");
}

TEST_F(MainWindowTest, ScreenshotOfTheMainWindow) {
    const char* out = std::getenv("VELCON_SCREENSHOT_DIR");
    if (!out || !*out) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
    WriteFile(Dir("new/Drovekalinor_Order_20260305_142210.xml"), "<Orders/>");
    WriteFile(Dir("new/Drovekalinor_Order_20260305_150004.xml"), "<Orders/>");
    MakeWindow();
    ShowAsMainWindow();
    window->TimerCountTimer();
    // A fixed count gives the picture a steady text: 187 seconds are 3 minutes and 7 seconds,
    // shown as 3:07.
    window->SetSecCount(187);
    vcl::testing::Pump(300);
    const std::string file = rtl::IncludeTrailingPathDelimiter(out) + "main-window.png";
    rtl::ForceDirectories(out);
    ASSERT_TRUE(window->Widget()->grab().save(QString::fromStdString(file)));
    std::cout << "screenshot: " << file << std::endl;
}

}  // namespace
}  // namespace app
