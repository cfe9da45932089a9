/*
 * Drives TRibbonQuickAccess and the customise dialog through real ribbon bars and a real
 * "VrRibbon.ini" below the suite's root directory. The first fixture builds bars by hand over one
 * set of named actions; a test applies lists or writes ini text, then reads the outcome back as
 * short strings from the toolbar, the recent list or the file. The second fixture takes the same
 * round trip through a whole window, where initialising the ribbon brings the stored settings
 * back. Dialogs are modal, so a test queues the script that operates a dialog before the call that
 * opens it, and the script's own checks run while the dialog is showing.
 */
#include "launcher/RibbonQuickAccess.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "launcher/LauncherTest_testutil.h"
#include "launcher/RibbonTestWindow_testutil.h"
#include "platform/ribbon/Action.h"
#include "platform/ribbon/Ribbon.h"
#include "platform/rtl/IniFile.h"
#include "platform/vcl/Forms.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/SpreadSheetValDlg.h"

namespace launcher {
namespace {

using Lines = std::vector<std::string>;

// Answers the one key tip switch from a field and hands other style questions to the base suite,
// so a test can turn key tips on without a style file.
class KeyTipSuite : public runtime::testing::SuiteInstallation {
  public:
    bool StyleBool(std::string_view section, std::string_view key, bool def) const override {
        if (section == "Ribbon" && key == "UseKeyTips") return keyTips;
        return SuiteInstallation::StyleBool(section, key, def);
    }
    // An accessor asks for this once and remembers the answer, so a change reaches only accessors
    // that have not asked yet.
    bool keyTips = false;
};

// A window with a ribbon: tab "Start" with the groups "&Datei" (Save, Print) and "Weiteres"
// (Open, Export), tab "Suche" (Find), and the window's actions, one of which (Mail) is on no
// tab.
class RibbonQuickAccessTest : public ::testing::Test {
  protected:
    // The order matters: the application has to exist before the form, and the actions before the
    // bar, because MakeBar looks them up by name. The local configuration directory set here is
    // the one File() points into.
    void SetUp() override {
        testing::EnsureApplication();
        suite.dirs[runtime::deLocalConfig] = suite.root.Path() + "local";
        form = std::make_unique<vcl::TForm>(nullptr);
        // The form is passed as owner of the list, the actions and the bars, so the fixture keeps
        // plain pointers and deletes none of them.
        list = new ribbon::TActionList(form.get());
        for (const char* name : {"Save", "Print", "Open", "Export", "Find", "Mail"}) {
            auto* a = new ribbon::TAction(form.get());
            // The name is the key for both FindComponent and the stored lists; the caption is set
            // to the same text to keep the expected values readable.
            a->SetName(name);
            a->SetCaption(name);
            a->SetActionList(list);
        }
        bar = MakeBar();
    }
    // The cast is unchecked, so the name must be that of an action created in SetUp.
    ribbon::TAction* A(const std::string& name) {
        return static_cast<ribbon::TAction*>(form->FindComponent(name));
    }
    // Each call puts a further bar with the same pages, groups and actions on the one form. That
    // lets a list stored from one bar be loaded into another whose toolbar and recent list are
    // still empty. Page 0 is "Start" and page 1 is "Suche"; a custom page makes the count three.
    ribbon::TRibbonBar* MakeBar() {
        auto* b = new ribbon::TRibbonBar(form.get());
        b->SetParent(form.get());
        ribbon::TRibbonPage* start = b->AddPage("Start");
        ribbon::TRibbonGroup* datei = start->AddGroup("&Datei");
        for (const char* n : {"Save", "Print"})
            datei->AddEntry(ribbon::TEntryKind::Button)->SetAction(A(n));
        ribbon::TRibbonGroup* weiteres = start->AddGroup("Weiteres");
        for (const char* n : {"Open", "Export"})
            weiteres->AddEntry(ribbon::TEntryKind::Button)->SetAction(A(n));
        b->AddPage("Suche")->AddGroup("Finden")->AddEntry(ribbon::TEntryKind::Button)->SetAction(A("Find"));
        return b;
    }
    // Uses the constructor with state of its own, so two accessors share neither custom page nor
    // recent limit. The lookup captures the fixture and the accessor keeps a reference to the bar,
    // so neither may go before the accessor does. LinkedActions stays unset here; a test that
    // needs it sets it.
    std::unique_ptr<TRibbonQuickAccess> Access(ribbon::TRibbonBar* b) {
        auto qa = std::make_unique<TRibbonQuickAccess>(*b);
        qa->FindAction = [this](std::string_view name) -> ribbon::TAction* {
            // The comparison without case is what lets a stored "SAVE" or "open" find the actions
            // "Save" and "Open".
            for (int i = 0; i < list->ActionCount(); ++i)
                if (rtl::SameText(list->Actions(i)->Name(), name)) return list->Actions(i);
            return nullptr;
        };
        return qa;
    }
    std::string File() { return suite.root.Path() + "local/VrRibbon.ini"; }
    // With an empty argument the section exists but holds no key, which is how the case without a
    // stored value is made.
    void Store(const std::string& lines) { runtime::testing::WriteText(File(), "[TForm_Test]\n" + lines); }
    // Opens the file anew on each call, so it sees what was really written. The default "?" tells
    // a missing key from a key stored with an empty value.
    std::string Stored(const std::string& key) {
        return rtl::TMemIniFile(File()).ReadString("TForm_Test", key, "?");
    }
    // Turns each toolbar entry into one string: "G:" and the caption for a group, the name for an
    // action, "B:" and the caption for an entry with neither. The group is tested first. A hidden
    // group "Weiteres" thus reads "G:Weiteres (hidden)".
    static Lines Toolbar(const ribbon::TRibbonBar& b) {
        Lines out;
        for (int i = 0; i < b.QuickAccessCount(); ++i) {
            const auto& e = b.QuickAccess(i);
            out.push_back((e.GroupCaption.empty() ? (e.Action() ? e.Action()->Name() : "B:" + e.Caption)
                                                  : "G:" + e.GroupCaption) +
                          (e.Visible ? "" : " (hidden)"));
        }
        return out;
    }
    // Lists the names in the bar's order, the most recent command first.
    static Lines Recent(const ribbon::TRibbonBar& b) {
        Lines out;
        for (int i = 0; i < b.RecentCount(); ++i)
            out.push_back(b.Recent(i)->Name());
        return out;
    }

    // Declared before the form because members are destroyed in reverse order: the form and its
    // bars go while the suite still exists.
    KeyTipSuite suite;
    std::unique_ptr<vcl::TForm> form;
    ribbon::TActionList* list = nullptr;
    ribbon::TRibbonBar* bar = nullptr;
};

// A stored item is a kind letter, five digits and a name. The first digit is 1 for visible and 0
// for hidden, so the hidden Mail becomes "A00000MAIL"; on the custom page a second digit of 1
// means large, so "A11000SAVE" gives a large button.
TEST_F(RibbonQuickAccessTest, SavedSettingsComeBackOnAnotherRibbon) {
    auto qa = Access(bar);
    bar->AddQuickAccess(A("Save"));
    bar->AddQuickAccess(A("Mail"), false);
    bar->AddQuickAccessGroup("Weiteres", false);
    ribbon::TQuickAccessEntry inner;
    inner.Caption = "Intern";
    // A skipped entry is left out of the stored list: the toolbar has four entries here, but
    // "QATActions" names three.
    inner.Skip = true;
    bar->AddQuickAccessEntry(inner);
    // Print is used first and Find second, so the stored list starts with FIND.
    qa->AddARC(A("Print"));
    qa->AddARC(A("Find"));
    qa->ApplyQAPList("G10000Meine Befehle;A11000SAVE;A10000OPEN", false);
    // Applying the custom page makes it the active one, so the tab to be stored has to be selected
    // afterwards.
    bar->SetActivePage(bar->Pages(1));
    ASSERT_TRUE(qa->SaveSettings("TForm_Test"));
    EXPECT_EQ(Stored("QATActions"), "A10000SAVE;A00000MAIL;G00000WEITERES");
    EXPECT_EQ(Stored("ARCActions"), "A10000FIND;A10000PRINT");
    // A group caption on the custom page is free text and keeps its spelling, while command names
    // are written in upper case.
    EXPECT_EQ(Stored("QAPActions"), "G10000Meine Befehle;A11000SAVE;A10000OPEN");
    EXPECT_EQ(Stored("ActiveTab"), "1");

    // Nothing has been added to this bar, so whatever it shows after loading comes from the file.
    ribbon::TRibbonBar* other = MakeBar();
    auto back = Access(other);
    back->LoadSettings("TForm_Test");
    // The file holds "WEITERES"; the spelling "Weiteres" comes from the bar's own group, which the
    // stored name is matched against.
    EXPECT_EQ(Toolbar(*other), (Lines{"Save", "Mail (hidden)", "G:Weiteres (hidden)"}));
    EXPECT_EQ(Recent(*other), (Lines{"Find", "Print"}));
    ribbon::TRibbonPage* page = back->QuickAccessPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Caption, "Benutzermenü");
    // Only the one bit is tested, so the tag may carry other bits as well.
    EXPECT_TRUE(page->Tag & kQuickAccessPageTag);
    ASSERT_EQ(page->GroupCount(), 1);
    EXPECT_EQ(page->Groups(0)->Caption, "Meine Befehle");
    ASSERT_EQ(page->Groups(0)->EntryCount(), 2);
    EXPECT_TRUE(page->Groups(0)->Entries(0)->Large);
    EXPECT_FALSE(page->Groups(0)->Entries(1)->Large);
    EXPECT_EQ(other->ActivePageIndex(), 1) << "the stored tab is activated after the custom page";
}

// In the last case NOPE and NIRGENDS match nothing and drop out. "open" finds the action Open, and
// "DATEI" finds the group "&Datei", so neither case nor the ampersand counts in the match. The
// leading 0 makes the group hidden. Print is gone, because a list that applies replaces the
// toolbar instead of adding to it.
TEST_F(RibbonQuickAccessTest, ToolbarValues) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: no key
        Lines toolbar;
    } cases[] = {
        {"no key keeps the default toolbar", nullptr, {"Print"}},
        {"an empty value keeps it as well", "", {"Print"}},
        {"a star empties it", "*", {}},
        {"unknown names are skipped",
         "A10000NOPE;G10000NIRGENDS;A10000open;G00000DATEI",
         {"Open", "G:&Datei (hidden)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.stored ? std::string("QATActions=") + c.stored + "\n" : "");
        ribbon::TRibbonBar* b = MakeBar();
        // Print stands for the default toolbar and has to be there before loading. Finding it
        // afterwards shows that the stored value left the toolbar alone.
        b->AddQuickAccess(A("Print"));
        // The accessor lives only for this statement; the toolbar it filled belongs to the bar and
        // stays.
        Access(b)->LoadSettings("TForm_Test");
        EXPECT_EQ(Toolbar(*b), c.toolbar);
    }
    // Applying a list again replaces the toolbar; its group entries are not doubled.
    ribbon::TRibbonBar* twice = MakeBar();
    auto qa = Access(twice);
    for (int i = 0; i < 2; ++i)
        qa->ApplyQATList("G10000WEITERES;A10000SAVE");
    EXPECT_EQ(Toolbar(*twice), (Lines{"G:Weiteres", "Save"}));
    // An empty toolbar is stored as a star, so that it stays empty.
    ribbon::TRibbonBar* b = MakeBar();
    ASSERT_TRUE(Access(b)->SaveSettings("TForm_Test"));
    EXPECT_EQ(Stored("QATActions"), "*");
    EXPECT_EQ(Stored("QAPActions"), "") << "written even without custom page";
}

// The limit already counts while loading: six commands are stored with a limit of 3, and the first
// three remain.
TEST_F(RibbonQuickAccessTest, RecentCommandsKeepTheirLimit) {
    Store(
        "ARCMaxEntries=3\nARCActions=A10000SAVE;A10000PRINT;A10000OPEN;A10000EXPORT;A10000FIND;A10000MAIL\n");
    auto qa = Access(bar);
    qa->LoadSettings("TForm_Test");
    EXPECT_EQ(Recent(*bar), (Lines{"Save", "Print", "Open"}));
    // Open is third in the list and moves to the front, giving Open, Save, Print. Mail is new,
    // goes to the front and pushes the last one, Print, out.
    qa->AddARC(A("Open"));
    EXPECT_EQ(Recent(*bar), (Lines{"Open", "Save", "Print"})) << "an entry moves to the top, not twice";
    qa->AddARC(A("Mail"));
    EXPECT_EQ(Recent(*bar), (Lines{"Mail", "Open", "Save"}));
    ASSERT_TRUE(qa->SaveSettings("TForm_Test"));
    EXPECT_EQ(Stored("ARCMaxEntries"), "3");

    // A star has the opposite meaning to the one it has for the toolbar: there a stored star
    // empties, here it keeps the list and an empty text clears it.
    qa->ApplyARCList("*");
    EXPECT_EQ(Recent(*bar).size(), 3u) << "a star keeps the list";
    qa->ApplyARCList("");
    EXPECT_TRUE(Recent(*bar).empty());

    // The list was emptied just before, so a command taken in spite of the switch would show at
    // once.
    bar->AppMenuListsCommands = false;
    qa->AddARC(A("Save"));
    EXPECT_TRUE(Recent(*bar).empty()) << "an application menu of documents takes no commands";
}

// Follows the custom page through its life: made from a list, left alone by a blank file value,
// replaced by a new list and removed by an empty one. The page count goes from 2 to 3, stays at 3
// and returns to 2.
TEST_F(RibbonQuickAccessTest, CustomPageAndActiveTab) {
    auto qa = Access(bar);
    // A command before any group gets a group without caption.
    qa->ApplyQAPList("A11000SAVE", false);
    ribbon::TRibbonPage* page = qa->QuickAccessPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->GroupCount(), 1);
    EXPECT_EQ(page->Groups(0)->Caption, "");
    ASSERT_EQ(page->Groups(0)->EntryCount(), 1);
    EXPECT_EQ(page->Groups(0)->Entries(0)->Action(), A("Save"));
    EXPECT_TRUE(page->Groups(0)->Entries(0)->Large);
    EXPECT_EQ(bar->ActivePage(), page);
    EXPECT_EQ(bar->PageCount(), 3);

    qa->ApplyQAPList("", true);
    EXPECT_EQ(qa->QuickAccessPage(), page) << "a blank value from the file changes nothing";
    // The pointer taken above belongs to the page being replaced, so it is not used after this
    // call.
    qa->ApplyQAPList("G10000Neu;A10000PRINT", false);
    EXPECT_EQ(bar->PageCount(), 3) << "the old page is replaced";
    qa->ApplyQAPList("", false);
    EXPECT_EQ(qa->QuickAccessPage(), nullptr) << "an empty list from the dialog removes the page";
    EXPECT_EQ(bar->PageCount(), 2);

    Store("ActiveTab=7\n");
    // The second tab is chosen rather than the first, so that falling back to tab 0 on the invalid
    // index 7 would be noticed.
    bar->SetActivePage(bar->Pages(1));
    qa->LoadSettings("TForm_Test");
    EXPECT_EQ(bar->ActivePageIndex(), 1) << "a tab beyond the tabs is ignored";
}

// Tabs take letters in order: "Start" gets S, and "Suche" finds S taken and gets U. Commands are
// counted apart from tabs, so Save may have S again. Within the page the four commands get
// different letters across both groups.
TEST_F(RibbonQuickAccessTest, KeyTipsOfTabsAndCommands) {
    bar->Pages(1)->Caption = "Suche";
    bar->AppMenuKeyTip = "d";
    auto qa = Access(bar);
    qa->AssignKeyTips();
    EXPECT_EQ(bar->Pages(0)->KeyTip, "") << "key tips are off by default";

    suite.keyTips = true;
    // A new accessor is needed, because the first one has already read the switch as off and keeps
    // that answer.
    auto on = Access(bar);
    on->AssignKeyTips();
    EXPECT_EQ(bar->Pages(0)->KeyTip, "S");
    EXPECT_EQ(bar->Pages(1)->KeyTip, "U");
    EXPECT_EQ(bar->Pages(0)->Groups(0)->Entries(0)->KeyTip, "S");
    EXPECT_EQ(bar->Pages(0)->Groups(0)->Entries(1)->KeyTip, "P");
    EXPECT_EQ(bar->Pages(0)->Groups(1)->Entries(0)->KeyTip, "O");
    EXPECT_EQ(bar->Pages(0)->Groups(1)->Entries(1)->KeyTip, "E");
    // No call to AssignKeyTips follows: applying the list gives the new tab its key tip, here B
    // from "Benutzermenü".
    on->ApplyQAPList("A10000SAVE", false);
    EXPECT_EQ(on->QuickAccessPage()->KeyTip, "B");
}

// The user takes commands in the dialog; the ribbon applies them, keeps them and gets them back.
TEST_F(RibbonQuickAccessTest, CustomiseRoundTrip) {
    auto qa = Access(bar);
    // Mail is on no tab, so the dialog can learn of it only through this list.
    qa->LinkedActions = [this] {
        std::vector<ribbon::TAction*> out;
        for (int i = 0; i < list->ActionCount(); ++i)
            out.push_back(list->Actions(i));
        return out;
    };
    bar->AddQuickAccess(A("Save"));
    suite.dialogs->QueueModal([](vcl::TForm& f) {
        auto& d = dynamic_cast<TNbxBaseForm_RibbonCustomize&>(f);
        // Inside the dialog the name keeps its own spelling; the upper case appears in the file.
        EXPECT_EQ(d.GetQATActions(), Lines{"A10000Save"});
        EXPECT_NE(d.NbxTV_Src->NodeByInfo("AMail"), nullptr) << "a command on no tab is offered as hidden";
        // Save is selected in the used tree before anything is added, and Mail and the group end
        // up behind it. Nodes are found by kind letter and name, without the digits of the stored
        // form.
        d.NbxTV_QAT->SetSelected(d.NbxTV_QAT->NodeByInfo("ASave"));
        for (const char* info : {"AMail", "GWeiteres"}) {
            d.NbxTV_Src->SetSelected(d.NbxTV_Src->NodeByInfo(info));
            d.AddSelected();
        }
        // Taking the tick away keeps Mail on the toolbar but hides it, which is later stored as
        // "A00000MAIL".
        d.ToggleTick(d.NbxTV_QAT->NodeByInfo("AMail"));
        d.B_OK->Click();
        // The click on OK has already set the result, so the script returns none of its own. The
        // later scripts skip the click and return the result directly.
        return vcl::mrNone;
    });
    ASSERT_TRUE(qa->Customize(false));
    EXPECT_EQ(Toolbar(*bar), (Lines{"Save", "Mail (hidden)", "G:Weiteres"}));

    bool configured = false;
    // Set after the toolbar run, so the flag can only come from configuring the custom page.
    qa->OnAfterQAPConfig = [&] { configured = true; };
    suite.dialogs->QueueModal([this](vcl::TForm& f) {
        auto& d = dynamic_cast<TNbxBaseForm_RibbonCustomize&>(f);
        d.NbxTV_Src->SetSelected(d.NbxTV_Src->NodeByInfo("AExport"));
        d.NbxTV_QAT->SetSelected(d.UsedRoot());
        // Adding a command while the root is selected asks for the name of a new group. That box
        // opens inside AddSelected, so its script has to be queued from within the running one,
        // before the call.
        suite.dialogs->QueueModal(vcl::ScriptedDialogs::ModalScript([](vcl::TForm& box) {
            dynamic_cast<ui::TForm_SpreadSheetVal&>(box).NbxE_Value->SetText("Mein Export");
            return vcl::mrOk;
        }));
        d.AddSelected();
        return vcl::mrOk;
    });
    ASSERT_TRUE(qa->Customize(true));
    EXPECT_TRUE(configured);
    ASSERT_TRUE(qa->SaveSettings("TForm_Test"));
    // The toolbar list is still that of the first dialog; the custom page run did not touch it.
    EXPECT_EQ(Stored("QATActions"), "A10000SAVE;A00000MAIL;G10000WEITERES");
    EXPECT_EQ(Stored("QAPActions"), "G10000Mein Export;A10000EXPORT")
        << "a command without picture comes small";

    ribbon::TRibbonBar* other = MakeBar();
    auto back = Access(other);
    back->LoadSettings("TForm_Test");
    EXPECT_EQ(Toolbar(*other), (Lines{"Save", "Mail (hidden)", "G:Weiteres"}));
    ASSERT_NE(back->QuickAccessPage(), nullptr);
    EXPECT_EQ(back->QuickAccessPage()->Groups(0)->Caption, "Mein Export");

    // Everything taken off in the dialog: the toolbar is empty, and stays so.
    suite.dialogs->QueueModal([](vcl::TForm& f) {
        auto& d = dynamic_cast<TNbxBaseForm_RibbonCustomize&>(f);
        // The count is read anew each time and the first item removed, so the loop ends only
        // because each removal shrinks the list.
        while (d.UsedRoot()->Count() > 0) {
            d.NbxTV_QAT->SetSelected(d.UsedRoot()->Item(0));
            d.RemoveSelected();
        }
        return vcl::mrOk;
    });
    ASSERT_TRUE(back->Customize(false));
    EXPECT_EQ(Toolbar(*other), Lines{});
    ASSERT_TRUE(back->SaveSettings("TForm_Test"));
    EXPECT_EQ(Stored("QATActions"), "*");

    // Cancel changes nothing.
    bar->ClearQuickAccess();
    bar->AddQuickAccess(A("Print"));
    suite.dialogs->QueueModal([](vcl::TForm& f) {
        auto& d = dynamic_cast<TNbxBaseForm_RibbonCustomize&>(f);
        d.NbxTV_QAT->SetSelected(d.UsedRoot()->Item(0));
        d.RemoveSelected();
        return vcl::mrCancel;
    });
    // Cancelling after a change brings up a question, which this queued answer meets with No.
    suite.dialogs->QueueAnswer(vcl::IDNO);
    EXPECT_FALSE(qa->Customize(false));
    EXPECT_EQ(Toolbar(*bar), Lines{"Print"});
}

// A window of its own with a ribbon: the host adds a tab of its own commands and passes its
// report commands; the user customises the toolbar and the custom page through the ribbon, the
// window keeps that in "VrRibbon.ini" and the next window of its kind gets it back.
class RibbonCustomiseWindowTest : public testing::RibbonTest {
  protected:
    // The base fixture is set up first; the directory is then entered into its suite, so the
    // ribbon's settings land where the test reads them.
    void SetUp() override {
        RibbonTest::SetUp();
        suite.dirs[runtime::deLocalConfig] = suite.root.Path() + "local";
    }
    // The host's tab "Start" with the group "Ablage" (Act_Save, Act_Print), and the window's
    // action list as report commands.
    TNbxRibbon* Host(testing::TRibbonTestForm& form) {
        // Null means the form got no ribbon; callers check for it before going on.
        TNbxRibbon* r = form.Ribbon();
        if (!r) return nullptr;
        ribbon::TRibbonGroup* g = r->AddPage("Start")->AddGroup("Ablage");
        for (const char* name : {"Act_Save", "Act_Print"}) {
            auto* a = new ribbon::TAction(&form);
            a->SetName(name);
            // Drops the four characters "Act_", so "Act_Save" gets the caption "Save".
            a->SetCaption(std::string(name).substr(4));
            a->OnExecute = [](vcl::TObject*) {};
            g->AddEntry(ribbon::TEntryKind::Button)->SetAction(a);
        }
        // Has to come after the tab is built: the stored toolbar names Act_Print and the group
        // Ablage, and both must exist to be found when the settings are loaded.
        r->DoInitialize("TRibbonTestForm", form.Caption(), form.Actions);
        return r;
    }
    // Unlike the helper of the other fixture this one leaves visibility out; "?" stands for an
    // entry with neither action nor group.
    static Lines Toolbar(const ribbon::TRibbonBar& b) {
        Lines out;
        for (int i = 0; i < b.QuickAccessCount(); ++i) {
            const auto& e = b.QuickAccess(i);
            out.push_back(e.GroupCaption.empty() ? (e.Action() ? e.Action()->Name() : "?")
                                                 : "G:" + e.GroupCaption);
        }
        return out;
    }
};

// The first window lives in a block of its own, so it is gone before the file is read and the
// second window is made. What the second one shows can then come only from the file.
TEST_F(RibbonCustomiseWindowTest, CustomiseRoundTripIsSavedAndRestored) {
    {
        testing::TRibbonTestForm form;
        form.Show();
        TNbxRibbon* r = Host(form);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(r->OnQuickAccessMore) << "the toolbar's more-commands button opens the dialog";
        std::string dialogRibbon;
        suite.dialogs->QueueModal([&](vcl::TForm& f) {
            auto& d = dynamic_cast<TNbxBaseForm_RibbonCustomize&>(f);
            EXPECT_EQ(d.NbxTV_Src->NodeByInfo("ANeu"), nullptr) << "client pages are not offered";
            EXPECT_NE(d.SourceRoot("SQL"), nullptr);
            // The dialog has a ribbon of its own that carries its buttons.
            for (int i = 0; i < d.ComponentCount(); ++i)
                if (auto* own = dynamic_cast<TNbxRibbon*>(d.Components(i)))
                    for (int p = 0; p < own->PageCount(); ++p)
                        for (int g = 0; g < own->Pages(p)->GroupCount(); ++g)
                            dialogRibbon += own->Pages(p)->Groups(g)->Caption + ";";
            // The plain button panel must be hidden when the ribbon carries the buttons, or they
            // would appear twice.
            EXPECT_FALSE(d.P_Buttons->Visible());
            d.NbxTV_Src->SetSelected(d.NbxTV_Src->NodeByInfo("AAct_Print"));
            d.AddSelected();
            d.NbxTV_Src->SetSelected(d.NbxTV_Src->NodeByInfo("AAct_Export"));
            d.AddSelected();
            d.NbxTV_Src->SetSelected(d.NbxTV_Src->NodeByInfo("GAblage"));
            d.AddSelected();
            d.B_OK->Click();
            return vcl::mrNone;
        });
        r->OnQuickAccessMore();
        EXPECT_EQ(dialogRibbon, ";Übernehmen;Bewegen;");
        EXPECT_EQ(Toolbar(*r), (Lines{"Act_Print", "Act_Export", "G:Ablage"}));

        // The custom page through the tab row's context menu.
        QMenu menu;
        // Fills the menu as a click on the last tab would; the entry is then picked by its text,
        // since the handler returns no pointer to it.
        r->OnContextMenu(menu, r->PageCount() - 1);
        QAction* entry = nullptr;
        for (QAction* a : menu.actions())
            if (a->text() == QString::fromUtf8("Benutzerdefinierte Registerkarte anpassen...")) entry = a;
        ASSERT_NE(entry, nullptr);
        bool configured = false;
        r->AssignOnAfterQAPConfig([&](vcl::TObject*) { configured = true; });
        suite.dialogs->QueueModal([this](vcl::TForm& f) {
            auto& d = dynamic_cast<TNbxBaseForm_RibbonCustomize&>(f);
            d.NbxTV_QAT->SetSelected(d.UsedRoot());
            d.NbxTV_Src->SetSelected(d.NbxTV_Src->NodeByInfo("AAct_Save"));
            // As the root is selected, adding Act_Save asks for a group name first, so the answer
            // is queued before AddSelected.
            suite.dialogs->QueueModal(vcl::ScriptedDialogs::ModalScript([](vcl::TForm& box) {
                dynamic_cast<ui::TForm_SpreadSheetVal&>(box).NbxE_Value->SetText("Mein Menü");
                return vcl::mrOk;
            }));
            d.AddSelected();
            return vcl::mrOk;
        });
        // The dialog runs to its end inside this call, so the flag and the new page can be checked
        // right after it.
        entry->trigger();
        EXPECT_TRUE(configured);
        ASSERT_NE(r->QuickAccessPage(), nullptr);
        // Writes under the name that Host passes to DoInitialize, which is where the next window
        // looks.
        r->SaveSettings("TRibbonTestForm");
        form.Close();
    }
    rtl::TMemIniFile ini(suite.root.Path() + "local/VrRibbon.ini");
    EXPECT_EQ(ini.ReadString("TRibbonTestForm", "QATActions", ""),
              "A10000ACT_PRINT;A10000ACT_EXPORT;G10000ABLAGE");
    EXPECT_EQ(ini.ReadString("TRibbonTestForm", "QAPActions", ""), "G10000Mein Menü;A10000ACT_SAVE");

    testing::TRibbonTestForm again;
    again.Show();
    TNbxRibbon* r = Host(again);
    ASSERT_NE(r, nullptr);
    // The test makes no load call of its own for this window; the toolbar came back while Host
    // initialised the ribbon.
    EXPECT_EQ(Toolbar(*r), (Lines{"Act_Print", "Act_Export", "G:Ablage"}));
    ASSERT_NE(r->QuickAccessPage(), nullptr);
    EXPECT_EQ(r->QuickAccessPage()->Caption, "Benutzermenü");
    ASSERT_EQ(r->QuickAccessPage()->GroupCount(), 1);
    EXPECT_EQ(r->QuickAccessPage()->Groups(0)->Caption, "Mein Menü");
    ASSERT_EQ(r->QuickAccessPage()->Groups(0)->EntryCount(), 1);
    EXPECT_EQ(r->QuickAccessPage()->Groups(0)->Entries(0)->Action()->Name(), "Act_Save");
    // A second initialisation keeps one handler: the dialog opens once.
    r->DoInitialize("", again.Caption(), again.Actions);
    suite.dialogs->QueueModal(vcl::mrCancel);
    suite.dialogs->Clear();
    r->OnQuickAccessMore();
    EXPECT_EQ(suite.dialogs->Shown(vcl::ScriptedDialogs::Kind::Modal).size(), 1u);
    again.Close();
}

}  // namespace
}  // namespace launcher
