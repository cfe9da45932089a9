/*
 * Tests how the settings dialog maps shop order states to the suite's status numbers, fills its
 * fields from the settings and writes them back. The first tests use TStateMapping and the text
 * helpers alone, without a window. The dialog tests build a window in SetUp, put a dialog on it
 * with Open and compare the controls, the window's settings object and the ini file as a second
 * TVelconSettings reads it. Some handlers are called directly, so the control has to be set first.
 * Modal forms, messages and beeps go through the scripted dialogs in inst.
 */
#include "app/VelconConfDlg.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "app/ShopErloesKtoDlg.h"
#include "app/ShopStatus.h"
#include "app/VelconMainTest_testutil.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "ui/FavoritEdit.h"
#include "ui/NbxSGrid.h"
#include "ui/NbxSpin.h"

namespace app {
namespace {

using testing::MainWindowTest;

// --- the status mapping ----------------------------------------------------------------------------

TEST(StateMapping, AStatusGivenToASecondShopStateLeavesTheFirstAndTakesItsMarkAlong) {
    // Assign keeps two rules: a status number belongs to one row at most, and firstRow falls back
    // to -1 when the marked row loses its status. In the third case row 2 takes status 2 from row
    // 0, so {2, 5, -1} becomes {-1, 5, 2} and the mark on row 0 is dropped; it does not move to
    // row 2.
    const struct {
        const char* name;
        std::array<int, 3> before;  // shop states 0..2, the rest none
        int firstBefore;
        int row, nr;
        std::array<int, 3> after;
        int firstAfter;
    } cases[] = {
        {"free status", {2, -1, -1}, 0, 1, 3, {2, 3, -1}, 0},
        {"taken from another row", {2, -1, -1}, -1, 1, 2, {-1, 2, -1}, -1},
        {"taken from the first-state row", {2, 5, -1}, 0, 2, 2, {-1, 5, 2}, -1},
        {"first-state row keeps its mark when another row loses", {2, 5, -1}, 1, 2, 2, {-1, 5, 2}, 1},
        {"none clears the row and its mark", {2, 5, -1}, 1, 1, -1, {2, -1, -1}, -1},
        {"the same status again", {2, -1, -1}, 0, 0, 2, {2, -1, -1}, 0},
    };
    for (const auto& c : cases) {
        TStateMapping m;
        // Rows beyond the three listed ones start at -1, so the last loop can tell that Assign
        // left them alone.
        m.states.fill(-1);
        for (int k = 0; k < 3; ++k)
            m.states[static_cast<std::size_t>(k)] = c.before[static_cast<std::size_t>(k)];
        m.firstRow = c.firstBefore;
        m.Assign(c.row, c.nr);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(m.states[static_cast<std::size_t>(k)], c.after[static_cast<std::size_t>(k)])
                << c.name << k;
        for (int k = 3; k < kShopStateCount; ++k)
            EXPECT_EQ(m.states[static_cast<std::size_t>(k)], -1) << c.name;
        EXPECT_EQ(m.firstRow, c.firstAfter) << c.name;
    }
}

// FromSettings drops a status missing from the known numbers and turns the stored first state, a
// status number, into a row index: 5 sits at states[2], so firstRow is 2.
TEST(StateMapping, FromTheSettingsUnknownStatusesClearedAndTheOlderSchemeConverted) {
    TVelconSettings s(rtl::TempDir("velcon-conf").File("Velcon.ini"));
    std::vector<int> known;
    for (int nr = 0; nr < 20; ++nr)
        if (nr != 7) known.push_back(nr);

    s.LinkedOrderStates.fill(-1);
    s.LinkedOrderStates[0] = 3;
    s.LinkedOrderStates[1] = 7;  // not in the status list
    s.LinkedOrderStates[2] = 5;
    s.FirstShopOrderState = 5;
    TStateMapping m = TStateMapping::FromSettings(s, known);
    EXPECT_EQ(m.states[0], 3);
    EXPECT_EQ(m.states[1], -1);
    EXPECT_EQ(m.firstRow, 2);
    // Row 1 held 7 but was cleared as unknown, so the first state finds no row and the mark is
    // lost.
    s.FirstShopOrderState = 7;  // the first state is one that went
    EXPECT_EQ(TStateMapping::FromSettings(s, known).firstRow, -1);

    // Older scheme: the states from an offset, the first state one above.
    s.LinkedOrderStates.fill(-1);
    s.FirstShopOrderState = -1;
    // With the linked states all at -1, row k gets offset + k if that number is known: offset 3
    // gives row 0 status 3, row 3 status 6 and row 13 status 16.
    s.OldShopStateOffset = 3;
    s.OldShopOrderState = 6;
    m = TStateMapping::FromSettings(s, known);
    EXPECT_EQ(m.states[0], 3);
    EXPECT_EQ(m.states[3], 6);
    EXPECT_EQ(m.states[4], -1);  // 7 is not in the list
    EXPECT_EQ(m.states[13], 16);
    EXPECT_EQ(m.firstRow, 2);  // 3 + 2 = 5, and 5 + 1 is the old order state
    // A scheme with states of its own is not the older one.
    s.LinkedOrderStates[5] = 1;
    // A single linked state switches the conversion off: row 0 got 3 a moment ago and is now -1,
    // although the old offset is still set.
    EXPECT_EQ(TStateMapping::FromSettings(s, known).states[0], -1);
}

TEST(ConfigTexts, GroupValueAndReservationDays) {
    const std::string id = "GM###SHOP                ";
    // A valid value is the key with its blank padding, a semicolon and a name. A key without the
    // padding or without its ### part is refused, while a name of 120 characters stays valid and
    // is cut to 100.
    const struct {
        std::string value;
        bool valid;
        std::string text;
    } groups[] = {{id + ";Shop-Artikel", true, "Shop-Artikel"},
                  {id + ";" + std::string(120, 'x'), true, std::string(100, 'x')},
                  {"GM###SHOP;Shop", false, ""},
                  {"GMXXXSHOP                ;Shop", false, ""},
                  {id, false, ""},
                  {"", false, ""}};
    for (const auto& g : groups) {
        // The preset shows that a refused value overwrites text as well, so a caller does not keep
        // an old caption.
        std::string text = "old";
        EXPECT_EQ(GroupDisplayText(g.value, text), g.valid) << g.value;
        EXPECT_EQ(text, g.text) << g.value;
    }
    EXPECT_EQ(ReservationDaysText(0), "unbegrenzt reservieren");
    EXPECT_EQ(ReservationDaysText(1), "Tag reservieren");
    EXPECT_EQ(ReservationDaysText(14), "Tage reservieren");
}

// --- the dialog ------------------------------------------------------------------------------------

class ConfigDialogTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeWindow();
    }
    // The window goes in twice, as owner and as the IVelconMain that hands out the settings.
    std::unique_ptr<TVelconConfig> Open() { return std::make_unique<TVelconConfig>(window, *window); }
    std::string Ini() { return runtime::testing::ReadAll(iniFile); }
    // The row editor's entry of status `nr`.
    static int EntryOf(TVelconConfig& d, int nr) {
        // Entries are found by their attached number, not their text. Asking for -1 finds the
        // entry for no assignment, whereas a result of -1 means that nr has no entry.
        for (int i = 0; i < d.CoB_SelectStatus->ItemCount(); ++i)
            if (d.CoB_SelectStatus->ItemObject(i) == nr) return i;
        return -1;
    }
    // Plays a user's choice. The row has to be selected first because the handler takes no row and
    // works on the open one; the row stays open afterwards, which later steps use.
    void Choose(TVelconConfig& d, int row, int nr) {
        d.SelectGridRow(row);
        d.CoB_SelectStatus->SetItemIndex(EntryOf(d, nr));
        d.CoB_SelectStatusChange();
    }
};

TEST_F(ConfigDialogTest, FilledFromTheSettingsWithTheChoiceOfTheSuitesStatusList) {
    auto d = Open();
    EXPECT_EQ(d->E_DestDir->Text(), Dir("new"));
    EXPECT_EQ(d->E_WaitTime->Value(), 300);
    ASSERT_GT(d->CoB_SelectStatus->ItemCount(), 1);
    EXPECT_EQ(d->CoB_SelectStatus->Items(0), " * keine Zuordnung * ");
    EXPECT_EQ(d->CoB_SelectStatus->ItemObject(0), -1);
    const int two = EntryOf(*d, 2);
    ASSERT_GT(two, 0);
    // An entry starts with six characters, a blank, the two-digit number and three blanks. The
    // status name follows, so substr(6) is what the grid shows in column 3.
    EXPECT_EQ(d->CoB_SelectStatus->Items(two).substr(0, 6), " 02   ");
    // Row 3 is "In Bearbeitung": status 2 with its name, and the first-state mark.
    EXPECT_EQ(d->StatusGrid->Cells(1, 3), "In Bearbeitung");
    EXPECT_EQ(d->StatusGrid->Cells(2, 3), "02");
    EXPECT_EQ(d->StatusGrid->Cells(3, 3), d->CoB_SelectStatus->Items(two).substr(6));
    // Grid rows and shop states share their numbering, so row 3 is osInProcess.
    EXPECT_EQ(d->Mapping().firstRow, osInProcess);
    EXPECT_TRUE(d->CB_FirstState->Visible());
    // The row editors open on a row and close when the focus leaves the grid and them.
    d->SelectGridRow(3);
    // With a row open the mark is edited in CB_SelFirstState, and CB_FirstState stays hidden until
    // the row closes.
    EXPECT_TRUE(d->CoB_SelectStatus->Visible());
    EXPECT_TRUE(d->CB_SelFirstState->Checked());
    EXPECT_FALSE(d->CB_FirstState->Visible());
    // FocusMoved gets the widget that receives the focus. CoB_SelectStatus counts as part of the
    // grid and keeps row 3 open; E_Betreff does not, so the selection falls back to -1.
    d->FocusMoved(d->CoB_SelectStatus->Widget());
    EXPECT_EQ(d->SelGridRow(), 3);
    d->FocusMoved(d->E_Betreff->Widget());
    EXPECT_EQ(d->SelGridRow(), -1);
    EXPECT_FALSE(d->CoB_SelectStatus->Visible());
    EXPECT_TRUE(d->CB_FirstState->Visible());
    EXPECT_EQ(d->E_Gruppe->Text(), "Webshop");
    EXPECT_TRUE(d->BtnOk->Enabled());
}

TEST_F(ConfigDialogTest, OkWritesWhatWasEditedThroughTheOneSettingsObject) {
    auto d = Open();
    rtl::ForceDirectories(Dir("other"));
    d->E_SaveDir->SetText(Dir("other"));
    d->E_Betreff->SetText("Shop {B_Nr}");
    Choose(*d, 1, 4);  // "Gesehen" -> 4
    Choose(*d, 7, 2);  // "Versendet" takes 2 from "In Bearbeitung", with its mark
    EXPECT_EQ(d->Mapping().states[osInProcess], -1);
    EXPECT_EQ(d->Mapping().firstRow, -1);
    EXPECT_EQ(d->StatusGrid->Cells(2, 3), "");
    // Row 7 is still open from Choose, so the new mark lands there. Without it OK would be
    // refused, because moving status 2 away left firstRow at -1.
    d->CB_SelFirstState->SetChecked(true);
    d->CB_SelFirstStateClick();
    d->CB_AutomaticProcessOrders->SetChecked(true);
    d->BtnOkClick();
    EXPECT_EQ(d->ModalResult(), vcl::mrOk);

    TVelconSettings& s = window->Settings();
    // The field held the path without a closing delimiter; the setting has one.
    EXPECT_EQ(s.LocalSaveDir, Dir("other/"));
    EXPECT_EQ(s.BetreffText, "Shop {B_Nr}");
    EXPECT_EQ(s.LinkedOrderStates[osViewed], 4);
    EXPECT_EQ(s.LinkedOrderStates[osDispatched], 2);
    EXPECT_EQ(s.LinkedOrderStates[osInProcess], -1);
    // The settings store the status number of the marked row, here 2 for row 7, while
    // Mapping().firstRow holds the row itself.
    EXPECT_EQ(s.FirstShopOrderState, 2);
    EXPECT_TRUE(window->AutoProcessOrders());
    EXPECT_TRUE(window->CB_AutomaticProcessOrders->Checked());
    // On disk, read by another reader of the file.
    TVelconSettings disk(iniFile);
    EXPECT_EQ(disk.ReadString(kSecOptions, "LocalSaveDir", ""), Dir("other/"));
    EXPECT_EQ(disk.ReadString(kSecOptions, "LocalDestDir", ""), Dir("new/"));
    EXPECT_EQ(disk.ReadString(kSecOptions, "Projekt", ""), suite.projekt);
    EXPECT_EQ(disk.ReadString(kSecOptions, "Gruppe", ""), suite.gruppe);
    EXPECT_EQ(disk.ReadInteger(kSecStates, "os_Viewed", 0), 4);
    EXPECT_EQ(disk.ReadInteger(kSecStates, "os_Dispatched", 0), 2);
    // A cleared state is written as -1. The default 0 would show up here if the key were missing.
    EXPECT_EQ(disk.ReadInteger(kSecStates, "os_InProcess", 0), -1);
    EXPECT_EQ(disk.ReadInteger(kSecStates, "FirstState", 0), 2);
    EXPECT_TRUE(disk.ReadBool(kSecOptions, "Automatic", false));
    EXPECT_TRUE(disk.ValueExists(kSecOptions, "OnlineCheckOnStart"));
}

TEST_F(ConfigDialogTest, OkWithoutAFirstStateBeepsShowsTheFrameAndWritesNothing) {
    auto d = Open();
    Choose(*d, 3, -1);  // "In Bearbeitung" loses its status and the mark
    d->E_Betreff->SetText("geändert");
    // Taken after the edits and before OK, so equal text afterwards proves that neither the
    // cleared state nor the new subject reached the file.
    const std::string before = Ini();
    // Forgets earlier entries, so that the one beep counted below belongs to this OK.
    inst.dialogs->Clear();
    d->BtnOkClick();
    EXPECT_NE(d->ModalResult(), vcl::mrOk);
    EXPECT_TRUE(d->RedShape->Visible());
    EXPECT_EQ(inst.dialogs->Shown(vcl::ScriptedDialogs::Kind::Beep).size(), 1u);
    EXPECT_TRUE(inst.dialogs->Messages().empty());
    EXPECT_EQ(Ini(), before);
    // Choosing a row hides the frame again.
    d->SelectGridRow(2);
    EXPECT_FALSE(d->RedShape->Visible());
}

TEST_F(ConfigDialogTest, IntervalHeldToItsRangeAndReservationDaysSwitchReservationOn) {
    // The dialog fills itself from the window's settings object, so a value written to the file by
    // another object reaches it through LoadConfig.
    TVelconSettings(iniFile).WriteInteger(kSecOptions, "WaitTime", 14);
    window->Settings().LoadConfig();
    auto d = Open();
    // The stored 14 comes up as 20, and OK writes the 20 back.
    EXPECT_EQ(d->E_WaitTime->Value(), 20);
    EXPECT_FALSE(d->CB_Reservieren->Checked());
    for (const auto& [days, text] :
         {std::pair{0, "unbegrenzt reservieren"}, {1, "Tag reservieren"}, {30, "Tage reservieren"}}) {
        // Cleared in each round so that the change of days has to set it again, even for 0, which
        // means no limit. 30 comes last because the check on disk expects it.
        d->CB_Reservieren->SetChecked(false);
        d->SpE_ReservierenTage->SetValue(days);
        EXPECT_EQ(d->L_ReservierenTage->Caption(), text);
        EXPECT_TRUE(d->CB_Reservieren->Checked()) << days;
    }
    d->BtnOkClick();
    TVelconSettings disk(iniFile);
    EXPECT_EQ(disk.ReadInteger(kSecOptions, "WaitTime", 0), 20);
    EXPECT_EQ(disk.ReadInteger(kSecOptions, "TageReservieren", -1), 30);
    EXPECT_TRUE(disk.ReadBool(kSecOptions, "Reservieren", false));
}

// OK follows the fields as they change, without a handler called from here. The directory and the
// project are put right again in turn, so each failure is seen on its own.
TEST_F(ConfigDialogTest, MissingDirectoryUnknownProjectOrNoGroupDisableOk) {
    auto d = Open();
    ASSERT_TRUE(d->BtnOk->Enabled());
    d->E_SourceDir->SetText(Dir("fehlt"));
    EXPECT_FALSE(d->BtnOk->Enabled());
    d->E_SourceDir->SetText(Dir("tosend"));
    EXPECT_TRUE(d->BtnOk->Enabled());
    d->NbxFE_Prj->SetText("GIBTSNICHT");
    EXPECT_FALSE(d->BtnOk->Enabled());
    d->NbxFE_Prj->SetText(suite.projekt);
    EXPECT_TRUE(d->BtnOk->Enabled());
    // TakeGruppe pads the key with blanks and joins the name with a semicolon, the form
    // GroupDisplayText accepts. A refused key drops the former group, which disables OK.
    d->TakeGruppe("GM###SHOP", "Shop neu");
    EXPECT_EQ(d->Gruppe(), "GM###SHOP                ;Shop neu");
    EXPECT_EQ(d->E_Gruppe->Text(), "Shop neu");
    d->TakeGruppe("GMXXXSHOP", "kein Lagerschlüssel");
    EXPECT_EQ(d->Gruppe(), "");
    EXPECT_FALSE(d->BtnOk->Enabled());
}

// --- the revenue accounts --------------------------------------------------------------------------

TEST_F(ConfigDialogTest, RevenueAccountsOnlyTheFirstUnknownOneNamedAndOkWritesThemAtOnce) {
    TShopErloesKtoDialog dialog(window);
    // The accounts are checked in the order of the array and the check stops at the first failure:
    // 9999 and 9998 in the first case give one message, about the inland account.
    const struct {
        std::array<const char*, 4> accounts;
        const char* message;  // nullptr: closes with OK
    } cases[] = {
        {{"9999", "8400", "8400", "9998"}, "Das Inland-Konto ist ungültig!"},
        {{"8400", "", "9999", "8400"}, "Das Konto für EU-Land mit UStID ist ungültig!"},
        {{"8400", "8300", "9999", "9998"}, "Das Konto für EU-Land ohne UStID ist ungültig!"},
        {{"8400", "8300", "8300", "1"}, "Das Drittland-Konto ist ungültig!"},
        {{"8400", "8300", "8300", "8400"}, nullptr},
    };
    for (const auto& c : cases) {
        dialog.SetE_KontoDt(c.accounts[0]);
        dialog.SetE_KontoEUmitUStID(c.accounts[1]);
        dialog.SetE_KontoEUohneUStID(c.accounts[2]);
        dialog.SetE_KontoDrittL(c.accounts[3]);
        inst.dialogs->Clear();
        // One dialog object serves all cases, so a result left from an earlier round would
        // otherwise be taken for this one's.
        dialog.SetModalResult(vcl::mrNone);
        dialog.BtnOkClick();
        const std::vector<std::string> expected =
            c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
        EXPECT_EQ(inst.dialogs->Messages(), expected);
        EXPECT_EQ(dialog.ModalResult() == vcl::mrOk, c.message == nullptr);
    }

    // Through the settings dialog's button: OK stores them at once, Cancel leaves them.
    TVelconSettings& s = window->Settings();
    const std::string before = TVelconSettings(iniFile).ReadString(kSecKonten, "EKtoDt", "-");
    // The account entered below must differ from the stored one, or the Cancel round could not
    // tell a write from no write.
    ASSERT_NE(before, "8300");
    // Cancel goes first: after the OK round the file holds 8300 and no longer matches before.
    for (bool ok : {false, true}) {
        // Runs when EditRevenueAccounts shows its form. In the OK round the click decides the
        // result, and the mrCancel returned afterwards does not override it.
        inst.dialogs->QueueModal([ok](vcl::TForm& f) {
            auto& d = dynamic_cast<TShopErloesKtoDialog&>(f);
            d.SetE_KontoDt("8300");
            d.SetE_KontoEUmitUStID("8400");
            d.SetE_KontoEUohneUStID("8300");
            d.SetE_KontoDrittL("8400");
            if (ok) d.BtnOk->Click();
            return vcl::mrCancel;
        });
        EXPECT_EQ(EditRevenueAccounts(window, s), ok);
        TVelconSettings disk(iniFile);
        EXPECT_EQ(disk.ReadString(kSecKonten, "EKtoDt", "-"), ok ? "8300" : before);
        // The object in memory has to change together with the file, not at the next load.
        EXPECT_EQ(s.EKontoDt == "8300", ok);
        if (ok) {
            EXPECT_EQ(disk.ReadString(kSecKonten, "EKtoEUmitUStID", ""), "8400");
            EXPECT_EQ(disk.ReadString(kSecKonten, "EKtoEUohneUStID", ""), "8300");
            EXPECT_EQ(disk.ReadString(kSecKonten, "EKtoDrittL", ""), "8400");
        }
    }
}

// --- pictures ----------------------------------------------------------------------------------------

TEST_F(ConfigDialogTest, ScreenshotOfTheSettingsAndRevenueAccountDialogs) {
    const char* out = std::getenv("VELCON_SCREENSHOT_DIR");
    if (!out || !*out) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
    rtl::ForceDirectories(out);
    auto save = [out](vcl::TForm& f, const char* name) {
        f.Show();
        // Lets the event loop lay out and paint the form; a grab straight after Show could catch
        // it unfinished.
        vcl::testing::Pump(300);
        const std::string file = rtl::IncludeTrailingPathDelimiter(out) + name;
        EXPECT_TRUE(f.Widget()->grab().save(QString::fromStdString(file)));
        std::cout << "screenshot: " << file << std::endl;
        f.Hide();
    };
    auto d = Open();
    d->StatusGrid->FocusCell(2, 3, true);  // the row editors open as a click on the row opens them
    save(*d, "config-dialog.png");
    TShopErloesKtoDialog accounts(window);
    accounts.SetE_KontoDt("8400");
    accounts.SetE_KontoEUmitUStID("8400");
    accounts.SetE_KontoEUohneUStID("8300");
    accounts.SetE_KontoDrittL("8400");
    save(accounts, "revenue-accounts-dialog.png");
}

}  // namespace
}  // namespace app
