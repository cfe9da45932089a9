/*
 * Plays the user with queued callbacks: each one receives the open dialog, checks or edits it and
 * returns its modal result, after which the test looks at the box, the lock flag or the stored
 * settings. A callback must be queued before the call that opens the dialog. The fixture gives
 * every test a fresh form with a box of three controls: a date, a checkbox and an edit tagged to
 * be hidden in the dialog.
 */
#include "launcher/NbxAuswDockForm.h"

#include <gtest/gtest.h>

#include "launcher/LauncherTest_testutil.h"
#include "platform/vcl/Dialogs.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/DateEdit.h"
#include "ui/FavoritEdit.h"
#include "ui/NbxFormParam.h"

namespace launcher {
namespace {

class AuswDockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::EnsureApplication();
        form = std::make_unique<vcl::TForm>(nullptr);
        form->SetClientSize(600, 400);
        box = new vcl::TPanel(form.get());
        box->SetParent(form.get());
        box->SetBounds(10, 20, 150, 90);
        date = new ui::TDateEdit(form.get());
        date->SetParent(box);
        date->SetBounds(4, 4, 100, 22);
        date->SetDate(rtl::EncodeDate(2026, 3, 1));
        check = new vcl::TCheckBox(form.get());
        check->SetParent(box);
        check->SetBounds(4, 30, 100, 20);
        tagged = new vcl::TEdit(form.get());
        tagged->SetParent(box);
        tagged->SetBounds(4, 54, 100, 22);
        // Tag 1 makes the dialog hide this edit while the box is docked.
        tagged->SetTag(1);
        tagged->SetText("Vorher");
    }
    bool CtrlIniBool(const std::string& sec, const std::string& key) {
        return suite.ControlIni().ReadBool(sec, key, false);
    }

    runtime::testing::SuiteInstallation suite;
    // Refers into suite, so suite has to be declared first. form is declared after both and so is
    // destroyed before them.
    vcl::ScopedScriptedDialogs& dialogs = suite.dialogs;
    std::unique_ptr<vcl::TForm> form;
    // Owned by form, so they must not be deleted here.
    vcl::TPanel* box = nullptr;
    ui::TDateEdit* date = nullptr;
    vcl::TCheckBox* check = nullptr;
    vcl::TEdit* tagged = nullptr;
};

// The same edits run under both results: Cancel has to bring back 1 March 2026, the unchecked box
// and "Vorher", OK has to keep the new values. The move itself must be undone either way.
TEST_F(AuswDockTest, CancelRestoresEveryValueOkKeepsThem) {
    for (int result : {vcl::mrCancel, vcl::mrOk}) {
        SCOPED_TRACE(result);
        // Each round starts from the same values, whatever the round before left.
        date->SetDate(rtl::EncodeDate(2026, 3, 1));
        check->SetChecked(false);
        tagged->SetText("Vorher");
        bool lock = false;
        // The lock is captured by reference, so the callback sees it as it is during the dialog.
        dialogs->QueueModal([&](vcl::TForm& dlg) {
            auto& d = dynamic_cast<TForm_NbxAuswDock&>(dlg);
            EXPECT_TRUE(lock) << "the window reads the lock while the box is away";
            EXPECT_EQ(box->Parent(), d.P_Dock);
            EXPECT_EQ(d.Caption(), "Auswahl");
            EXPECT_FALSE(tagged->Visible()) << "Tag 1 controls are hidden in the dialog";
            date->SetDate(rtl::EncodeDate(2027, 5, 6));
            check->SetChecked(true);
            tagged->SetText("Nachher");
            return result;
        });
        const bool ok = ExecuteAuswahlDockStore(box, "Auswahl", "Liste", &lock, false, {}, true, false);
        EXPECT_EQ(ok, result == vcl::mrOk);
        EXPECT_FALSE(lock);
        EXPECT_EQ(box->Parent(), form.get());
        EXPECT_EQ(box->BoundsRect().Left, 10);
        EXPECT_EQ(box->BoundsRect().Top, 20);
        EXPECT_EQ(box->Width(), 150);
        EXPECT_TRUE(tagged->Visible());
        EXPECT_EQ(date->Date(),
                  result == vcl::mrOk ? rtl::EncodeDate(2027, 5, 6) : rtl::EncodeDate(2026, 3, 1));
        EXPECT_EQ(check->Checked(), result == vcl::mrOk);
        EXPECT_EQ(tagged->Text(), result == vcl::mrOk ? "Nachher" : "Vorher");
    }
}

// A throw from inside the dialog has to reach the caller only after the box, the lock and the
// values are back in order.
TEST_F(AuswDockTest, ExceptionInTheDialogPutsTheBoxBack) {
    bool lock = false;
    dialogs->QueueModal([&](vcl::TForm&) -> int {
        // Changed before the throw, so that the later check proves that a failure restores like
        // Cancel.
        check->SetChecked(true);
        throw std::runtime_error("kaputt");
    });
    EXPECT_THROW(ExecuteAuswahlDockStore(box, "Auswahl", "Liste", &lock, false, {}, true, false),
                 std::runtime_error);
    EXPECT_FALSE(lock);
    EXPECT_EQ(box->Parent(), form.get());
    EXPECT_FALSE(check->Checked());
    EXPECT_TRUE(tagged->Visible());
}

// The extended query is held beside the edit's value and needs its own way back after Cancel.
TEST_F(AuswDockTest, FavoritEditGetsItsExtendedQueryBack) {
    auto* fav = new ui::TNbxFavoritEdit(form.get());
    fav->SetParent(box);
    fav->SetBounds(4, 60, 100, 22);
    fav->RestoreExtendedMode("KUNDE='1'", "Kunde 1");
    bool lock = false;
    dialogs->QueueModal([&](vcl::TForm&) {
        fav->RestoreExtendedMode("ORT='X'", "Ort X");
        return vcl::mrCancel;
    });
    ExecuteAuswahlDockStore(box, "Auswahl", "Liste", &lock, false, {}, true, false);
    EXPECT_EQ(fav->ExtendedQuery(), "KUNDE='1'");
    EXPECT_EQ(fav->ExtendedQueryInfo(), "Kunde 1");
}

// The flag lives under the window's section, or under the shared dialog key when the section is
// blank. Each case goes through a start with the flag off, switching it on with OK, and a start
// with the flag on.
TEST_F(AuswDockTest, ShowOnStartFlagBySection) {
    struct Case {
        std::string section, iniSection, key;
    } cases[] = {{"Liste", "Liste", "AuswahlOnStart"}, {"  ", "TForm_NbxAuswDock", "DoOnStart"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        bool lock = false, store = false;
        // At start nothing shows while the flag is off.
        EXPECT_FALSE(ExecuteAuswahlDock(box, "A", c.section, &lock, true, false, false, {}, true, store));
        EXPECT_TRUE(dialogs->Shown(vcl::ScriptedDialogs::Kind::Modal).empty());
        // The ribbon's call shows the dialog although the flag is off; ticking the checkbox and
        // confirming writes the flag.
        dialogs->QueueModal([&](vcl::TForm& dlg) {
            auto& d = dynamic_cast<TForm_NbxAuswDock&>(dlg);
            EXPECT_TRUE(d.ChkB_ShowOnStart->Visible());
            d.ChkB_ShowOnStart->SetChecked(true);
            return vcl::mrOk;
        });
        EXPECT_TRUE(ExecuteAuswahlDockStore(box, "A", c.section, &lock, false, {}, true, false));
        EXPECT_TRUE(CtrlIniBool(c.iniSection, c.key));
        dialogs->QueueModal([&](vcl::TForm& dlg) {
            auto& d = dynamic_cast<TForm_NbxAuswDock&>(dlg);
            EXPECT_FALSE(d.B_Cancel->Visible()) << "at start only OK";
            d.ChkB_ShowOnStart->SetChecked(false);
            return vcl::mrCancel;
        });
        ExecuteAuswahlDock(box, "A", c.section, &lock, true, false, false, {}, true, store);
        EXPECT_TRUE(CtrlIniBool(c.iniSection, c.key)) << "written only on OK";
        // Empties the record of shown dialogs, which the next case expects to be empty at its
        // start.
        dialogs->Clear();
        suite.ControlIni().WriteBool(c.iniSection, c.key, false);
    }
}

// In the first row the minimum width wins: 97 + 97 + 16 = 210 exceeds the box's 150, so OK ends at
// 101 and Cancel starts at 109. In the second the box's 400 wins, giving 196 and 204. The third
// has canStore but no section, so Save and Delete stay hidden.
TEST_F(AuswDockTest, LayoutAndStoreButtons) {
    struct Case {
        int boxWidth;
        std::string section;
        bool canStore, canStart;
        int dockWidth;
        bool storeOffered, showOnStartVisible;
    } cases[] = {
        {150, "Liste", true, true, 97 + 97 + 16, true, true},
        {400, "Liste", false, false, 400, false, false},
        {150, "", true, true, 97 + 97 + 16, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxWidth);
        box->SetWidth(c.boxWidth);
        bool lock = false;
        dialogs->QueueModal([&](vcl::TForm& dlg) {
            auto& d = dynamic_cast<TForm_NbxAuswDock&>(dlg);
            EXPECT_EQ(d.P_Dock->Width(), c.dockWidth);
            EXPECT_EQ(d.ClientWidth(), c.dockWidth);
            EXPECT_EQ(d.B_Save->Visible(), c.storeOffered);
            EXPECT_EQ(d.B_Delete->Visible(), c.storeOffered);
            EXPECT_FALSE(d.ChkB_DoStore->Visible());
            EXPECT_EQ(d.ChkB_ShowOnStart->Visible(), c.showOnStartVisible);
            EXPECT_EQ(d.B_OK->BoundsRect().Right, c.dockWidth / 2 - 4);
            EXPECT_EQ(d.B_Cancel->Left(), c.dockWidth / 2 + 4);
            EXPECT_EQ(d.ClientHeight(), d.B_OK->BoundsRect().Bottom + 4);
            return vcl::mrCancel;
        });
        ExecuteAuswahlDockStore(box, "A", c.section, &lock, false, {}, c.canStart, c.canStore);
        EXPECT_EQ(box->Width(), c.boxWidth);
    }
    bool lock = false;
    vcl::TPanel loose(nullptr);
    EXPECT_FALSE(ExecuteAuswahlDockStore(&loose, "A", "Liste", &lock, false, {}, true, true))
        << "a box without a parent is not shown";
}

// Save writes at once and Cancel restores the controls, so afterwards the box is unchecked while
// the stored default is checked; loading it shows the difference.
TEST_F(AuswDockTest, SaveAndDeleteTheDefaultSelection) {
    check->SetName("ChkB_Offen");
    date->SetName("DE_Von");
    bool lock = false;
    dialogs->QueueModal([&](vcl::TForm& dlg) {
        check->SetChecked(true);
        dynamic_cast<TForm_NbxAuswDock&>(dlg).B_Save->Click();
        return vcl::mrCancel;
    });
    ExecuteAuswahlDockStore(box, "A", "Liste", &lock, false, {}, true, true);
    ASSERT_FALSE(check->Checked());
    ui::TNbxStartAuswahlParam(box, "Liste").LoadFromIni();
    EXPECT_TRUE(check->Checked()) << "the default holds the selection as it was when Save was pressed";

    // Unchecked first, so that loading a default that survived Delete would show as a checked box.
    check->SetChecked(false);
    dialogs->QueueModal([&](vcl::TForm& dlg) {
        dynamic_cast<TForm_NbxAuswDock&>(dlg).B_Delete->Click();
        return vcl::mrOk;
    });
    ExecuteAuswahlDockStore(box, "A", "Liste", &lock, false, {}, true, true);
    ui::TNbxStartAuswahlParam(box, "Liste").LoadFromIni();
    EXPECT_FALSE(check->Checked());
}

// The 1 by 1 start size shows that the bitmaps are really replaced; the two option glyphs differ
// in colour.
TEST_F(AuswDockTest, GlyphsAreSixteenPixels) {
    vcl::TBitmap a(1, 1), b(1, 1), c(1, 1);
    GetAuswahlDummyBitmap(a);
    GetOptionsBitmap(b, true);
    GetOptionsBitmap(c, false);
    for (const vcl::TBitmap* bm : {&a, &b, &c}) {
        EXPECT_EQ(bm->Width(), 16);
        EXPECT_EQ(bm->Height(), 16);
    }
    EXPECT_NE(b.Image(), c.Image());
}

}  // namespace
}  // namespace launcher
