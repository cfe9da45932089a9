/*
 * Fills the dialog from a small made-up ribbon, works it through selections, buttons, keys and
 * drops, and compares both trees and the resulting lists as strings. In a node's Info, "A"
 * precedes an action name and "G" a group caption; the lists put five digits in between, the first
 * for visible, the second for a large button. On the left, "+++" holds commands by ribbon group,
 * "---" whole groups, "===" commands without an offered group and "SQL" reports. Answers to modal
 * questions have to be queued before the step that asks, since that step does not return until the
 * question is closed.
 */
#include "launcher/NbxRibbonCustomize.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTreeWidget>

#include "launcher/LauncherTest_testutil.h"
#include "launcher/NbxRibbon.h"
#include "launcher/RibbonTestWindow_testutil.h"
#include "platform/vcl/Dialogs.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/SpreadSheetValDlg.h"

namespace launcher {
namespace {

using Lines = std::vector<std::string>;
using ui::TNbxTreeNode;

// Flags stay at the struct's defaults: enabled, visible, small, not a group. The image default of
// -1 means the command has none of its own, so the dialog shows its default image.
TRibbonCustomizeCommand Cmd(std::string name, std::string caption, int image = -1, std::string hint = "") {
    TRibbonCustomizeCommand c;
    c.ActionName = std::move(name);
    c.Caption = std::move(caption);
    c.ImageIndex = image;
    c.Hint = std::move(hint);
    return c;
}

// A ribbon with a start tab of two groups, a client page and a hidden tab (neither is offered),
// a toolbar with a visible command, a hidden group and an entry the ribbon keeps out of its
// lists, a custom page with one group, and the action manager's actions.
TRibbonCustomizeSource SampleRibbon() {
    TRibbonCustomizeSource r;
    TRibbonCustomizeTab start;
    TRibbonCustomizeGroup datei{"&Datei", {}};
    datei.Commands.push_back(Cmd("Save", "&Speichern", 0, "Speichert den Beleg. Danach ist er gesichert."));
    datei.Commands.push_back(Cmd("Print", "Drucken", 1));
    // The only command with a sub-command; it also has no image, which the tests use for the
    // default image and for the small button on the custom page.
    TRibbonCustomizeCommand open = Cmd("Open", "Öffnen");
    open.SubCommands.push_back(Cmd("OpenRecent", "Zuletzt"));
    datei.Commands.push_back(open);
    TRibbonCustomizeGroup edit{"Bearbeiten", {Cmd("New", "Neu"), Cmd("Delete", "Löschen")}};
    // Index 1 is "Delete". The flag has to be set before `edit` is copied into start.Groups below,
    // as a later change would not reach the tab.
    edit.Commands[1].Enabled = false;
    TRibbonCustomizeGroup noCaption{"", {Cmd("Lost", "Weg")}};
    start.Groups = {datei, edit, noCaption};
    TRibbonCustomizeTab client;
    client.IsClientPage = true;
    client.Groups = {{"Kunde", {Cmd("ClientCmd", "Kunde")}}};
    TRibbonCustomizeTab hidden;
    hidden.Visible = false;
    hidden.Groups = {{"Versteckt", {Cmd("HiddenTabCmd", "Versteckt")}}};
    r.Tabs = {start, client, hidden};

    // A group entry has no action name; its caption identifies it and gives the Info
    // "GBearbeiten". Visible = false makes it start without a tick.
    TRibbonCustomizeCommand group = Cmd("", "Bearbeiten");
    group.IsGroup = true;
    group.Visible = false;
    TRibbonCustomizeCommand skipped = Cmd("Skipped", "Intern");
    skipped.Skip = true;
    // "Save" stands here and in the group "Datei" under the same action name. That match is what
    // takes it out of the left tree when the toolbar is filled.
    r.Toolbar = {Cmd("Save", "&Speichern", 0, "Speichert den Beleg. Danach ist er gesichert."), group,
                 skipped};

    // Large is set on this copy only; the "Print" in the group "Datei" stays small. The custom
    // page therefore yields "A11000Print", with the second digit 1.
    TRibbonCustomizeCommand big = Cmd("Print", "Drucken", 1);
    big.Large = true;
    r.CustomPage = {{"Meine", {big}}};

    auto action = [](std::string name, std::string caption, std::string category = "", int tag = 0) {
        TRibbonCustomizeAction a;
        a.Name = std::move(name);
        a.Caption = std::move(caption);
        a.Category = std::move(category);
        a.Tag = tag;
        return a;
    };
    // In the toolbar mode only "Extra" reaches the root "===". "Save" and "Print" are already on
    // the ribbon, and the other three drop out by the category "Hidden", a tag other than 0 and an
    // empty caption.
    r.Actions = {
        action("Save", "Speichern"),         action("Print", "Drucken"), action("Intern", "Intern", "Hidden"),
        action("Tagged", "Markiert", "", 5), action("NoCaption", ""),    action("Extra", "Extra")};
    // The dots of "z.B.", "bzw." and "..." must not end the first sentence; it ends after "an",
    // and the rest is cut off.
    r.Actions.back().Hint = "Zeigt z.B. Werte bzw. Summen... an. Mehr dazu später.";
    r.Images = {QImage(16, 16, QImage::Format_ARGB32), QImage(16, 16, QImage::Format_ARGB32)};
    return r;
}

// The children of a node as "Info|Text|state".
Lines Children(const TNbxTreeNode* node) {
    // The state is added only when it is above 0: 2 is a ticked box, 1 an empty one, and left
    // nodes have none. A null node gives an empty list, so a root that is missing looks the same
    // as one without children.
    Lines out;
    for (int i = 0; node && i < node->Count(); ++i) {
        const TNbxTreeNode* c = node->Item(i);
        out.push_back(c->Info() + "|" + c->Text() +
                      (c->StateIndex > 0 ? "|" + std::to_string(c->StateIndex) : ""));
    }
    return out;
}

// Gives nullptr when no node has this Info. Ribbon groups all carry "###" and custom page groups
// "$$$", so one particular group cannot be found this way.
TNbxTreeNode* Find(ui::TNbxTreeView* tv, const std::string& info) {
    return tv->NodeByInfo(info);
}

// Holds one dialog and one ribbon per test. A test may change `ribbon` before it calls Open, or
// change it later and call Open again to refill the trees.
class RibbonCustomizeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is made, so this comes before
        // the dialog.
        testing::EnsureApplication();
        dlg = std::make_unique<TNbxBaseForm_RibbonCustomize>(nullptr);
        dlg->EnsureCreated();
    }
    // Can be called repeatedly: a new fill starts again from `ribbon` and drops what was moved
    // before. A failed assertion here leaves only this helper, and the test itself runs on.
    void Open(bool qap, const std::vector<TRibbonCustomizeAction>* sql = nullptr) {
        ASSERT_TRUE(dlg->SetRibbon(&ribbon, qap, sql));
    }
    // Searches by caption below "+++", because the groups there share one Info. The caption is the
    // one shown, without the "&": "&Datei" is found as "Datei".
    TNbxTreeNode* Group(const std::string& caption) {
        TNbxTreeNode* commands = dlg->SourceRoot("+++");
        for (int i = 0; commands && i < commands->Count(); ++i)
            if (commands->Item(i)->Text() == caption) return commands->Item(i);
        return nullptr;
    }
    // The next one-value question is answered with `text` (empty: cancelled).
    void Answer(const std::string& text, std::string* askedWith = nullptr) {
        // Runs later, when the question opens. `text` is captured by copy, but `askedWith` is a
        // bare pointer, so its string must live until then. The proposed value is read before it
        // is overwritten. Should some other form open, the reference cast throws and the test
        // fails.
        suite.dialogs->QueueModal([text, askedWith](vcl::TForm& f) {
            auto& box = dynamic_cast<ui::TForm_SpreadSheetVal&>(f);
            if (askedWith) *askedWith = box.Caption() + "|" + box.NbxE_Value->Text();
            if (text.empty()) return vcl::mrCancel;
            box.NbxE_Value->SetText(text);
            return vcl::mrOk;
        });
    }

    // Members are destroyed in reverse order, so the dialog goes first. It keeps a pointer to
    // `ribbon`, which therefore has to stay declared before it.
    runtime::testing::SuiteInstallation suite;
    TRibbonCustomizeSource ribbon = SampleRibbon();
    std::unique_ptr<TNbxBaseForm_RibbonCustomize> dlg;
};

TEST_F(RibbonCustomizeTest, WithoutRibbonOrActionManagerTheDialogIsNotUsable) {
    EXPECT_FALSE(dlg->SetRibbon(nullptr, false));
    ribbon.HasActionManager = false;
    EXPECT_FALSE(dlg->SetRibbon(&ribbon, false));
}

TEST_F(RibbonCustomizeTest, QuickAccessFillKeepsEveryCommandOnOneSide) {
    Open(false);
    EXPECT_EQ(dlg->Caption(), "Symbolleiste für den Schnellzugriff konfigurieren");
    EXPECT_EQ(dlg->L_QATInfo->Caption(), "    Häkchen aktiviert: Befehl ist sichtbar");
    EXPECT_FALSE(dlg->SB_GrpAdd->Visible());
    // "Save" is visible and so has state 2, the hidden group state 1. "Skipped" does not appear
    // although it is in the toolbar.
    EXPECT_EQ(Children(dlg->UsedRoot()), (Lines{"ASave|Befehl \"Speichern\" (Speichert den Beleg)|2",
                                                "GBearbeiten|Gruppe \"Bearbeiten\"|1"}));
    EXPECT_EQ(Children(dlg->SourceRoot("+++")), (Lines{"###|Datei", "###|Bearbeiten"}))
        << "client pages, hidden tabs and groups without caption are not offered";
    EXPECT_EQ(Children(Group("Datei")), (Lines{"APrint|Befehl \"Drucken\"", "AOpen|Befehl \"Öffnen\""}));
    // A sub-command hangs below its command, and its text is indented by three blanks.
    EXPECT_EQ(Children(Find(dlg->NbxTV_Src, "AOpen")), (Lines{"AOpenRecent|   Befehl \"Zuletzt\""}));
    EXPECT_EQ(Children(Group("Bearbeiten")), (Lines{"ANew|Befehl \"Neu\""}))
        << "a disabled command is left out";
    // Whole groups are offered here as single entries. "Bearbeiten" is missing because the toolbar
    // already uses it, while its commands remain available under "+++".
    EXPECT_EQ(Children(dlg->SourceRoot("---")), (Lines{"GDatei|Gruppe \"Datei\""}));
    EXPECT_EQ(Children(dlg->SourceRoot("===")),
              (Lines{"AExtra|Befehl \"Extra\" (Zeigt z.B. Werte bzw. Summen... an)"}));
    EXPECT_EQ(dlg->SourceRoot("SQL"), nullptr);
    // Images: the ribbon's own behind the dialog's; a command without one gets the default.
    EXPECT_EQ(Find(dlg->NbxTV_Src, "APrint")->ImageIndex, dlg->ImageOffset() + 1);
    // "Open" has image index -1 and gets the default, which is 51 behind the offset where the
    // ribbon's images begin.
    EXPECT_EQ(Find(dlg->NbxTV_Src, "AOpen")->ImageIndex, dlg->DefImageIndex());
    EXPECT_EQ(dlg->DefImageIndex(), dlg->ImageOffset() + 51);
    EXPECT_FALSE(dlg->IsModified());
    // A hidden toolbar entry is written with visibility digit 0.
    EXPECT_EQ(dlg->GetQATActions(), (Lines{"A10000Save", "G00000Bearbeiten"}));
}

TEST_F(RibbonCustomizeTest, RemovingPutsTheEntryBackHomeAndCountsAsAChange) {
    Open(false);
    dlg->NbxTV_QAT->SetSelected(Find(dlg->NbxTV_QAT, "ASave"));
    ASSERT_TRUE(dlg->SB_Remove->Enabled());
    dlg->SB_Remove->Click();
    // A returned command is appended at the end of its group rather than at its old place: "Save"
    // was first in "Datei" and is now last. The left selection follows it.
    EXPECT_EQ(Children(Group("Datei")).back(), "ASave|Befehl \"Speichern\" (Speichert den Beleg)");
    EXPECT_EQ(dlg->NbxTV_Src->Selected()->Info(), "ASave");
    EXPECT_TRUE(dlg->IsModified()) << "the save prompt must appear after a removal";

    dlg->NbxTV_QAT->SetSelected(Find(dlg->NbxTV_QAT, "GBearbeiten"));
    dlg->SB_Remove->Click();
    EXPECT_EQ(Children(dlg->SourceRoot("---")).back(), "GBearbeiten|Gruppe \"Bearbeiten\"");
    EXPECT_EQ(dlg->GetQATActions(), Lines{});

    // A command whose ribbon group is not offered goes to the hidden commands.
    ribbon.Toolbar.push_back(Cmd("ClientCmd", "Kunde"));
    // The refill brings "Save" and "Bearbeiten" back into the toolbar, followed by the new entry.
    // "ClientCmd" exists only on the client page, so it has no offered group to return to.
    Open(false);
    dlg->NbxTV_QAT->SetSelected(Find(dlg->NbxTV_QAT, "AClientCmd"));
    dlg->RemoveSelected();
    EXPECT_EQ(Find(dlg->NbxTV_Src, "AClientCmd")->Parent(), dlg->SourceRoot("==="));
}

TEST_F(RibbonCustomizeTest, AddingMovingAndTickingBuildTheToolbarList) {
    Open(false);
    // The root selected: the new entry goes first; then behind the selected one.
    dlg->NbxTV_Src->SetSelected(Find(dlg->NbxTV_Src, "APrint"));
    dlg->AddSelected();
    dlg->NbxTV_Src->SetSelected(Find(dlg->NbxTV_Src, "GDatei"));
    dlg->AddSelected();
    // "Print" went in at the top and became the selected entry, so "Datei" landed behind it and
    // ahead of "Save". New entries start visible, with first digit 1.
    EXPECT_EQ(dlg->GetQATActions(), (Lines{"A10000Print", "G10000Datei", "A10000Save", "G00000Bearbeiten"}));
    EXPECT_EQ(Find(dlg->NbxTV_Src, "APrint"), nullptr);
    EXPECT_TRUE(dlg->IsModified());

    // Roots and ribbon groups cannot be added; a sub-command can.
    for (const char* info : {"+++", "###", "==="}) {
        dlg->NbxTV_Src->SetSelected(Find(dlg->NbxTV_Src, info));
        EXPECT_FALSE(dlg->SB_Add->Enabled()) << info;
    }
    dlg->NbxTV_Src->SetSelected(Find(dlg->NbxTV_Src, "AOpen"));
    dlg->AddSelected();
    // "Open" leaves the left tree with its node, so its child has to be moved up into the ribbon
    // group first or "OpenRecent" would be lost with it.
    EXPECT_EQ(Find(dlg->NbxTV_Src, "AOpenRecent")->Parent(), Group("Datei"))
        << "the sub-command stays offered when its command is taken";
    dlg->NbxTV_Src->SetSelected(Find(dlg->NbxTV_Src, "AOpenRecent"));
    EXPECT_TRUE(dlg->SB_Add->Enabled());

    // Up and down keep the tick; the first cannot go up, the last not down.
    TNbxTreeNode* hidden = Find(dlg->NbxTV_QAT, "GBearbeiten");
    // The order is now Print, Datei, Open, Save, Bearbeiten. Two steps up take the last entry from
    // index 4 to 2, ahead of "Open", and it keeps its digit 0. The node pointer is used again
    // afterwards, so a move must keep the node and not build a new one.
    dlg->NbxTV_QAT->SetSelected(hidden);
    EXPECT_FALSE(dlg->SB_Down->Enabled());
    dlg->SB_Up->Click();
    dlg->SB_Up->Click();
    EXPECT_EQ(dlg->GetQATActions(),
              (Lines{"A10000Print", "G10000Datei", "G00000Bearbeiten", "A10000Open", "A10000Save"}));
    dlg->ToggleTick(hidden);
    dlg->ToggleTick(Find(dlg->NbxTV_QAT, "APrint"));
    EXPECT_EQ(dlg->GetQATActions(),
              (Lines{"A00000Print", "G10000Datei", "G10000Bearbeiten", "A10000Open", "A10000Save"}));
    // A click on the box works the same way, and so does the space key.
    Find(dlg->NbxTV_QAT, "ASave")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(dlg->GetQATActions().back(), "A00000Save");
    dlg->NbxTV_QAT->SetSelected(Find(dlg->NbxTV_QAT, "APrint"));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    // sendEvent delivers the key before it returns and does not take ownership, so the event may
    // live on the stack. "Print" was unticked above, and the space key ticks it again.
    QCoreApplication::sendEvent(dlg->NbxTV_QAT->Tree(), &space);
    EXPECT_EQ(dlg->GetQATActions().front(), "A10000Print");
}

TEST_F(RibbonCustomizeTest, LeavingWithoutOKAsksOnlyWhenSomethingChanged) {
    Open(false);
    EXPECT_TRUE(dlg->CloseQuery());
    EXPECT_TRUE(suite.dialogs->Messages().empty());

    // Yes closes with the result of OK, No closes without one, and Cancel keeps the dialog open.
    struct Case {
        int answer;
        bool closes;
        int result;
    } cases[] = {
        {vcl::IDYES, true, vcl::mrOk}, {vcl::IDNO, true, vcl::mrNone}, {vcl::IDCANCEL, false, vcl::mrNone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Open(false);
        dlg->NbxTV_QAT->SetSelected(Find(dlg->NbxTV_QAT, "ASave"));
        dlg->RemoveSelected();
        // Drops the messages of the round before, so that the comparison below proves exactly one
        // question per round.
        suite.dialogs->Clear();
        suite.dialogs->QueueAnswer(c.answer);
        // The round answered with Yes leaves mrOk behind. Without this reset the next rounds would
        // not show whether No and Cancel leave the result alone.
        dlg->SetModalResult(vcl::mrNone);
        EXPECT_EQ(dlg->CloseQuery(), c.closes);
        EXPECT_EQ(suite.dialogs->Messages(), Lines{"Möchten Sie die Änderungen speichern?"});
        EXPECT_EQ(dlg->ModalResult(), c.result);
    }
}

TEST_F(RibbonCustomizeTest, CustomPageGroupsAndSizes) {
    Open(true);
    EXPECT_EQ(dlg->Caption(), "Benutzerdefinierte Registerkarte anpassen");
    EXPECT_EQ(dlg->L_QATInfo->Caption(),
              "    Häkchen aktiviert: großer Button, nicht aktiviert: kleiner Button");
    // A custom page takes single commands into its own groups, so whole ribbon groups are not
    // offered as entries.
    EXPECT_EQ(dlg->SourceRoot("---"), nullptr);
    EXPECT_EQ(Children(dlg->UsedRoot()), (Lines{"$$$|Meine"}));
    EXPECT_EQ(dlg->GetQAPActions(), (Lines{"G10000Meine", "A11000Print"}));

    // Onto the root without a group of the command's ribbon group: a caption is asked, the
    // ribbon group's proposed; no answer adds nothing.
    dlg->NbxTV_QAT->SetSelected(dlg->UsedRoot());
    dlg->NbxTV_Src->SetSelected(Find(dlg->NbxTV_Src, "ASave"));
    std::string asked;
    Answer("", &asked);
    dlg->AddSelected();
    EXPECT_EQ(asked, "Bezeichnung der neuen Gruppe|Datei");
    EXPECT_NE(Find(dlg->NbxTV_Src, "ASave"), nullptr);
    EXPECT_FALSE(dlg->IsModified());

    // The left selection is still on "Save" after the cancelled question, so only the right one is
    // set again.
    dlg->NbxTV_QAT->SetSelected(dlg->UsedRoot());
    Answer("Datei");
    dlg->AddSelected();
    // The next command of that ribbon group finds the group; a command without image is small.
    dlg->NbxTV_QAT->SetSelected(dlg->UsedRoot());
    dlg->NbxTV_Src->SetSelected(Find(dlg->NbxTV_Src, "AOpen"));
    dlg->AddSelected();
    // One answer was queued for two additions: "Save" created the group, and "Open" found it
    // without asking. "Open" went in ahead of "Save", and only "Save" has an image and so became
    // large.
    EXPECT_TRUE(suite.dialogs->AllAnswersUsed());
    EXPECT_EQ(dlg->GetQAPActions(),
              (Lines{"G10000Meine", "A11000Print", "G10000Datei", "A10000Open", "A11000Save"}));

    // A group of its own, renamed; a semicolon cannot split the list.
    Answer("Zwei;Drei");
    // The new group is selected once it is added, which is why the edit button acts on it without
    // another selection. In the new name the semicolon becomes a comma.
    dlg->SB_GrpAdd->Click();
    Answer("Vier;Fünf");
    dlg->SB_GrpEdit->Click();
    EXPECT_EQ(dlg->GetQAPActions().back(), "G10000Vier,Fünf");
    // Onto a group: its first command; onto a command: right behind it.
    dlg->NbxTV_Src->SetSelected(Find(dlg->NbxTV_Src, "ANew"));
    dlg->AddSelected();
    dlg->NbxTV_QAT->SetSelected(Find(dlg->NbxTV_QAT, "APrint"));
    dlg->NbxTV_Src->SetSelected(Find(dlg->NbxTV_Src, "AExtra"));
    dlg->AddSelected();
    // "New" went into the renamed group, which was still selected, and "Extra" directly behind
    // "Print" within "Meine".
    EXPECT_EQ(dlg->GetQAPActions(), (Lines{"G10000Meine", "A11000Print", "A10000Extra", "G10000Datei",
                                           "A10000Open", "A11000Save", "G10000Vier,Fünf", "A10000New"}));

    // Deleting a group asks; No keeps it, Yes gives its commands back.
    dlg->NbxTV_QAT->SetSelected(Find(dlg->NbxTV_QAT, "APrint")->Parent());
    suite.dialogs->Clear();
    // No answer is queued for this first click, and the group stays. Only the second click, with
    // Yes queued, deletes it.
    dlg->SB_GrpDelete->Click();
    EXPECT_EQ(suite.dialogs->Messages(), Lines{"Gruppe Meine entfernen?"});
    EXPECT_EQ(dlg->GetQAPActions().front(), "G10000Meine");
    suite.dialogs->QueueAnswer(vcl::IDYES);
    dlg->SB_GrpDelete->Click();
    EXPECT_EQ(dlg->GetQAPActions().front(), "G10000Datei");
    // The commands of a deleted group go back separately: "Print" to its ribbon group, "Extra",
    // which has none, to the root "===".
    EXPECT_EQ(Find(dlg->NbxTV_Src, "APrint")->Parent(), Group("Datei"));
    EXPECT_EQ(Find(dlg->NbxTV_Src, "AExtra")->Parent(), dlg->SourceRoot("==="));
}

TEST_F(RibbonCustomizeTest, CustomPageDragsKeepGroupsAtTheTopLevel) {
    ribbon.CustomPage.push_back({"Zweite", {Cmd("New", "Neu")}});
    Open(true);
    TNbxTreeNode* root = dlg->UsedRoot();
    TNbxTreeNode* first = root->Item(0);
    TNbxTreeNode* second = root->Item(1);
    TNbxTreeNode* print = Find(dlg->NbxTV_QAT, "APrint");
    TNbxTreeNode* neu = Find(dlg->NbxTV_QAT, "ANew");
    // A drop that would change nothing is refused, such as "Print" onto the group where it is
    // already first. These cases depend on the present order and are checked before the first drop
    // alters it.
    struct Case {
        const char* what;
        TNbxTreeNode* dragged;
        TNbxTreeNode* drop;
        bool accepted;
    } cases[] = {
        {"onto itself", print, print, false},
        {"onto the root", print, root, false},
        {"onto the group it is first in", print, first, false},
        {"onto another group", print, second, true},
        {"behind a command", print, neu, true},
        {"a group behind the group it follows", second, first, false},
        {"a group onto a command of another group", first, neu, true},
        {"a group onto its own command", first, print, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dlg->CanDrop(false, c.dragged, c.drop), c.accepted) << c.what;

    dlg->Drop(false, first, neu);
    // "Meine" was dropped onto a command of "Zweite" and moved behind that whole group, with
    // "Print" still inside.
    EXPECT_EQ(dlg->GetQAPActions(), (Lines{"G10000Zweite", "A10000New", "G10000Meine", "A11000Print"}))
        << "a group dropped inside another group goes behind it, so none of its commands is lost";
    dlg->Drop(false, print, second);
    // A command dropped onto a group becomes its first. "Meine" is now empty but stays in the
    // list.
    EXPECT_EQ(dlg->GetQAPActions(), (Lines{"G10000Zweite", "A11000Print", "A10000New", "G10000Meine"}));
    // The root and the ribbon's own groups on the left cannot be dragged; a command can.
    EXPECT_FALSE(dlg->CanStartDrag(dlg->NbxTV_QAT, root));
    EXPECT_FALSE(dlg->CanStartDrag(dlg->NbxTV_Src, Group("Datei")));
    EXPECT_TRUE(dlg->CanStartDrag(dlg->NbxTV_Src, Find(dlg->NbxTV_Src, "ASave")));
}

TEST_F(RibbonCustomizeTest, ReportCommandsAreOfferedOnlyFromAUsableList) {
    auto sql = [](std::vector<std::pair<std::string, bool>> actions) {
        std::vector<TRibbonCustomizeAction> out;
        for (auto& [name, enabled] : actions) {
            TRibbonCustomizeAction a;
            a.Name = name;
            a.Caption = name;
            a.Enabled = enabled;
            out.push_back(a);
        }
        return out;
    };
    // A list that consists of one disabled action counts as having no reports, so the root "SQL"
    // is not created.
    auto one = sql({{"Umsatz", false}});
    Open(false, &one);
    EXPECT_EQ(dlg->SourceRoot("SQL"), nullptr) << "a single disabled report";
    // Of the three entries "Save" is already in the toolbar and "Lager" gets no handler. "Umsatz"
    // is offered although it is disabled: in a longer list that does not exclude a report.
    auto two = sql({{"Umsatz", false}, {"Save", true}, {"Lager", true}});
    two[2].HasOnExecute = false;
    Open(false, &two);
    EXPECT_EQ(Children(dlg->SourceRoot("SQL")), (Lines{"AUmsatz|Befehl \"Umsatz\""}))
        << "used commands and reports without handler are left out";
}

// In a ribbon program the dialog's buttons are ribbon commands that follow the buttons' state.
class RibbonCustomizeInRibbonTest : public testing::RibbonTest {};

TEST_F(RibbonCustomizeInRibbonTest, TheDialogsCommandsAreOnItsRibbon) {
    // Declared before the dialog so that it outlives it; the dialog holds a pointer to it.
    const TRibbonCustomizeSource ribbon = SampleRibbon();
    TNbxBaseForm_RibbonCustomize dlg(nullptr);
    ASSERT_TRUE(dlg.SetRibbon(&ribbon, true));
    // Only queued here; the body runs inside ShowModal below, when the dialog has its ribbon. The
    // ribbon is then looked for among the dialog's components.
    suite.dialogs->QueueModal([](vcl::TForm& f) {
        auto& d = dynamic_cast<TNbxBaseForm_RibbonCustomize&>(f);
        TNbxRibbon* own = nullptr;
        for (int i = 0; i < d.ComponentCount() && !own; ++i)
            own = dynamic_cast<TNbxRibbon*>(d.Components(i));
        if (!own) {
            // The ASSERT macros return without a value and cannot be used in a lambda that returns
            // a result, hence the recorded failure and the explicit return.
            ADD_FAILURE() << "no ribbon";
            return vcl::mrCancel;
        }
        // The panels with the buttons are hidden because the ribbon now carries their commands.
        EXPECT_FALSE(d.P_SrcButtons->Visible());
        EXPECT_FALSE(d.P_QATButtons->Visible());
        auto entry = [&](const std::string& caption) {
            return own->FindEntry([&](ribbon::TRibbonEntry* e) { return e->ShownCaption() == caption; });
        };
        for (const char* c : {"Sichern", "Ungültig", "Hinzufügen", "Entfernen", "Nach oben", "Nach unten",
                              "Gruppe hinzufügen", "Gruppe bearbeiten", "Gruppe löschen"})
            EXPECT_NE(entry(c), nullptr) << c;
        ribbon::TRibbonEntry* add = entry("Hinzufügen");
        if (!add || !add->Action()) return vcl::mrCancel;
        EXPECT_FALSE(add->Action()->Enabled()) << "a root is selected on the left";
        d.NbxTV_Src->SetSelected(d.NbxTV_Src->NodeByInfo("AOpen"));
        // The new selection reaches the ribbon action at once, through the same state that enables
        // the button.
        EXPECT_TRUE(add->Action()->Enabled());
        // Onto the group "Meine": the command goes in first.
        d.NbxTV_QAT->SetSelected(d.UsedRoot()->Item(0));
        add->Action()->Execute();
        EXPECT_EQ(d.GetQAPActions(), (Lines{"G10000Meine", "A10000Open", "A11000Print"}));
        ribbon::TRibbonEntry* save = entry("Sichern");
        EXPECT_TRUE(save && save->Action() && save->Action()->Enabled());
        if (save && save->Action()) save->Action()->Execute();
        // Returns no result of its own, so the mrOk checked after ShowModal can only come from the
        // executed "Sichern".
        return vcl::mrNone;
    });
    EXPECT_EQ(dlg.ShowModal(), vcl::mrOk) << "Sichern on the ribbon is the dialog's OK";
}

TEST(RibbonCommandDisplayTextTest, CaptionAndFirstSentenceOfTheHint) {
    // Covers the edges of the text: "&" and outer blanks are dropped, a hint alone takes the
    // caption's place, abbreviations count in upper and lower case, a dot at the very start ends
    // nothing, and a line break becomes one blank. The dot that ends the sentence is not shown.
    struct Case {
        const char* caption;
        const char* hint;
        const char* text;
    } cases[] = {
        {"&Speichern", "", "\"Speichern\""},
        {" Drucken ", "Druckt die Liste. Mit Vorschau.", "\"Drucken\" (Druckt die Liste)"},
        {"", "Nur ein Hinweis", "\"Nur ein Hinweis\""},
        {"X", "Z.B. Werte BZW. Summen... oder mehr. Ende", "\"X\" (Z.B. Werte BZW. Summen... oder mehr)"},
        {"X", ".Punkt zuerst. Dann", "\"X\" (.Punkt zuerst)"},
        {"X", "Zwei\r\nZeilen.", "\"X\" (Zwei Zeilen)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RibbonCommandDisplayText(c.caption, c.hint), c.text) << c.hint;
}

}  // namespace
}  // namespace launcher
