// The selection-dialog base driven offscreen through the scripted dialogs service: a small
// name filter dialog over the test table.

#include "tables/AuswBaseDlg.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Messages.h"
#include "runtime/BraskoTestDouble_testutil.h"
#include "tables/TestTables_testutil.h"

namespace tables {
namespace {

using namespace testing;

// The least concrete dialog: one edit filters the name.
class TNameAuswDlg : public TAuswBaseDlg {
  public:
    // The edit reports each change to FilterChanged, as every filter control of a concrete dialog
    // must: that call is what enables the buttons and starts the wait before the preview query.
    explicit TNameAuswDlg(vcl::TComponent* owner) : TAuswBaseDlg(owner) {
        Edit_Name = new vcl::TEdit(this);
        Edit_Name->SetName("Edit_Name");
        Edit_Name->SetParent(Panel_Dock);
        Edit_Name->SetBounds(8, 8, 200, 22);
        Edit_Name->OnChange = [this](vcl::TObject* s) { FilterChanged(s); };
    }
    void InitFromTable() override { ++inits; }
    bool HasFilter(vcl::TObject*) override { return !Edit_Name->Text().empty(); }
    // Starts from an empty query and empty selection texts, so that a second run does not carry
    // over the terms of the first.
    bool ExecuteQuery() override {
        ++queries;
        Table()->QueryStr.clear();
        Table()->AuswStrings.Clear();
        Table()->AddQueryTerm(Edit_Name->Text(), Table()->FieldByName("NAME"), false, "", true);
        return Table()->ExecutePreparedQuery();
    }
    vcl::TEdit* Edit_Name = nullptr;
    // Counters for the tests: how often the base asked the dialog to fill itself, and how often a
    // query really ran.
    int inits = 0;
    int queries = 0;
};

class AuswBaseDlgTest : public TablesTest {
  protected:
    // Four records, chosen so that a filter on the beginning of the name can be told from a search
    // inside it: "Meier" must find one record, because "Lang-Meier" only contains the text.
    void SetUp() override {
        TablesTest::SetUp();
        t = NewTable();
        ASSERT_TRUE(t->Open());
        for (const char* name : {"Müller", "Meier", "Schmidt", "Lang-Meier"}) {
            ASSERT_TRUE(t->Append());
            t->FieldByName("NAME").SetAsString(name);
            ASSERT_TRUE(t->Post());
        }
        dlg = std::make_unique<TNameAuswDlg>(nullptr);
        dlg->SetTable(t.get());
        label = new vcl::TLabel(dlg.get());
    }
    // Walks the table under its current query, so the result shows what the dialog left selected.
    // It moves the table's position.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (t->First(); !t->Eof(); t->Next())
            out.push_back(t->FieldByName("NAME").AsString());
        return out;
    }
    // Declared before the dialog and so destroyed after it: the dialog holds a plain pointer to
    // the table.
    std::unique_ptr<TTestTable> t;
    std::unique_ptr<TNameAuswDlg> dlg;
    // Owned by the dialog, which deletes it; the test only borrows it.
    vcl::TLabel* label = nullptr;
};

TEST_F(AuswBaseDlgTest, FormAndControlsAtStart) {
    dlg->EnsureCreated();
    EXPECT_EQ(dlg->Caption(), "Auswahl");
    EXPECT_EQ(dlg->HelpContext(), 10022);
    EXPECT_FALSE(dlg->ShowMandant());
    EXPECT_EQ(dlg->inits, 1);  // binding the table fills the dialog
    EXPECT_EQ(dlg->DefaultButton(), dlg->Button_Ok);
    EXPECT_EQ(dlg->CancelButton(), dlg->Button_Cancel);
    // No filter is entered yet, so there is nothing to test or accept.
    EXPECT_FALSE(dlg->Button_Ok->Enabled());
    EXPECT_FALSE(dlg->Button_Query->Enabled());
    EXPECT_EQ(dlg->Button_Query->Left(), dlg->Button_Ok->Left());
    EXPECT_FALSE(dlg->Docked());
}

TEST_F(AuswBaseDlgTest, ModalQueryChooseAndTheRecordIsHandedBack) {
    dlg->SetAuswahlLabel(label);
    int afterQuery = 0;
    // Counts only calls that pass the bound table, so the 1 expected below proves both the
    // argument and that a single query ran.
    dlg->OnAfterQuery = [&](TNbxLLTable* s) { afterQuery += s == t.get(); };
    dialogs->QueueModal([&](vcl::TForm&) {
        dlg->Edit_Name->UserTypes("Meier");
        EXPECT_TRUE(dlg->Button_Ok->Enabled());
        dlg->Button_Ok->Click();
        // The script returns mrNone, so the mrOk that ShowModal yields can only come from the
        // click on OK.
        return vcl::mrNone;
    });
    EXPECT_EQ(dlg->ShowModal(), vcl::mrOk);
    EXPECT_TRUE(dlg->Found());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Meier"}));
    EXPECT_EQ(afterQuery, 1);
    EXPECT_FALSE(label->Caption().empty());
    EXPECT_EQ(label->Caption(), rtl::Trim(t->AuswStrings.Text()));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(AuswBaseDlgTest, TestenRunsTheQueryOnceAndOkDoesNotRunItAgain) {
    dialogs->QueueModal([&](vcl::TForm&) {
        dlg->Edit_Name->UserTypes("Schmidt");
        dlg->Button_Query->Click();
        EXPECT_TRUE(dlg->QueryOk());
        EXPECT_FALSE(dlg->Button_Query->Enabled());
        EXPECT_TRUE(dlg->Button_Ok->Enabled());
        // The result of Testen still holds because the filter has not changed since. OK accepts
        // it, and the query count stays at 1.
        dlg->Button_Ok->Click();
        return vcl::mrNone;
    });
    EXPECT_EQ(dlg->ShowModal(), vcl::mrOk);
    EXPECT_EQ(dlg->queries, 1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Schmidt"}));
}

TEST_F(AuswBaseDlgTest, TestenFindingNothingDisablesOk) {
    dlg->Edit_Name->SetText("Niemand");
    dlg->Button_Query->Click();
    EXPECT_FALSE(dlg->Found());
    // OK is blocked only while the tested filter is known to find nothing; the next change of the
    // edit lifts that again.
    EXPECT_FALSE(dlg->Button_Ok->Enabled());
    dlg->Edit_Name->SetText("Meier");  // a new filter must be tested again
    EXPECT_FALSE(dlg->QueryOk());
    EXPECT_TRUE(dlg->Button_Ok->Enabled());
}

TEST_F(AuswBaseDlgTest, CancelledDialogHandsNothingBackAndResetsTheQuery) {
    dialogs->QueueModal([&](vcl::TForm&) {
        dlg->Edit_Name->UserTypes("Meier");
        dlg->Button_Query->Click();  // the table now shows the selection
        // Without this check the 4 records after the cancel would prove nothing: the query must
        // first have narrowed the table to 1.
        EXPECT_EQ(Names().size(), 1u);
        dlg->Button_Cancel->Click();
        return vcl::mrNone;
    });
    EXPECT_EQ(dlg->ShowModal(), vcl::mrCancel);
    EXPECT_EQ(Names().size(), 4u);

    // Cancelled while the wait after typing runs: the query stays reset afterwards.
    dialogs->QueueModal([&](vcl::TForm&) {
        dlg->Edit_Name->UserTypes("Schmidt");
        return vcl::mrCancel;
    });
    // Read before ShowModal runs the script, so a query started by the typing or by the timer
    // would show as a difference. The 900 ms pumped afterwards are longer than the 800 ms wait, so
    // a timer left running would have fired by then.
    const int before = dlg->queries;
    EXPECT_EQ(dlg->ShowModal(), vcl::mrCancel);
    vcl::testing::Pump(900);
    EXPECT_EQ(dlg->queries, before);
    EXPECT_EQ(Names().size(), 4u);
}

TEST_F(AuswBaseDlgTest, ModalOkFindingNothingStaysOpenAndSaysSo) {
    dialogs->QueueModal([&](vcl::TForm& f) {
        dlg->Edit_Name->UserTypes("Niemand");
        dlg->Button_Ok->Click();
        // A result other than mrNone would close the form. The dialog is ended by the script's own
        // mrCancel instead.
        EXPECT_EQ(f.ModalResult(), vcl::mrNone);
        EXPECT_EQ(Messages(), (std::vector<std::string>{"Nichts gefunden."}));
        return vcl::mrCancel;
    });
    EXPECT_EQ(dlg->ShowModal(), vcl::mrCancel);
    EXPECT_EQ(Names().size(), 4u);
}

TEST_F(AuswBaseDlgTest, LockedDialogIgnoresOk) {
    dlg->Edit_Name->SetText("Meier");
    dlg->IsLocked = true;
    // The filter is entered and OK would normally query and close, so the lock alone accounts for
    // the 0 queries and the missing result.
    dlg->Button_Ok->Click();
    EXPECT_EQ(dlg->queries, 0);
    EXPECT_EQ(dlg->ModalResult(), vcl::mrNone);
}

TEST_F(AuswBaseDlgTest, TypingInAModalDialogQueriesOnce800msAfterTheLastKey) {
    dlg->Show();
    // Three keys with 300 ms after each make 900 ms since the first key but only 300 since the
    // last. A wait that was not restarted would already have queried, so the 0 below proves the
    // restart; the next 900 ms then complete it.
    for (const char* key : {"M", "e", "i"}) {
        dlg->Edit_Name->UserTypes(key);
        vcl::testing::Pump(300);  // each keystroke restarts the wait
    }
    EXPECT_EQ(dlg->queries, 0);
    vcl::testing::Pump(900);
    EXPECT_EQ(dlg->queries, 1);
    EXPECT_FALSE(dlg->Timer_Change->Enabled());
    EXPECT_EQ(dlg->Edit_Name->Text(), "Mei");
    // "Mei" is the beginning of one name only, so the preview shows a single record.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Meier"}));
    EXPECT_EQ(dlg->ModalResult(), vcl::mrNone);  // the preview does not close the dialog
    dlg->Hide();
}

TEST_F(AuswBaseDlgTest, DockedDialog) {
    vcl::TForm host(nullptr);
    dlg->SetParentForm(&host);
    ASSERT_TRUE(dlg->Docked());

    dlg->Edit_Name->SetText("Niemand");
    EXPECT_FALSE(dlg->Timer_Change->Enabled());  // a docked dialog waits for OK
    // Narrows the table to one record by hand, so that the 4 records after the failed OK show that
    // the old query was removed and not merely left alone.
    ASSERT_EQ(t->Query("NAME='Schmidt'", false), 1);
    dlg->Button_Ok->Click();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Nichts gefunden."}));
    EXPECT_EQ(Names().size(), 4u);  // left without query
    EXPECT_EQ(host.ModalResult(), vcl::mrNone);

    dlg->Edit_Name->SetText("Müller");
    dlg->Button_Ok->Click();
    // A docked dialog hands its result to the host form; its own ModalResult stays untouched.
    EXPECT_EQ(host.ModalResult(), vcl::mrOk);
    EXPECT_EQ(dlg->ModalResult(), vcl::mrNone);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Müller"}));
}

TEST_F(AuswBaseDlgTest, HandedOverRecords) {
    const vcl::HWND h = dlg->Handle();
    // A record on the stack is enough, since SendMessage returns only after the window has handled
    // the message and the dialog keeps its own copy.
    runtime::TAdressenRec adr{};
    adr.Nr = "10042";
    vcl::SendMessage(h, WM_TRANS_ADRESSE, reinterpret_cast<vcl::WPARAM>(&adr));
    EXPECT_EQ(dlg->TransAdrRec.Nr.Str(), "10042");
    vcl::SendMessage(h, WM_TRANS_ADRESSE, 0);  // nil is ignored
    EXPECT_EQ(dlg->TransAdrRec.Nr.Str(), "10042");

    struct Case {
        char id;
        bool taken;
    };
    // The position's ID decides whether the record is taken. The comparison minds upper and lower
    // case: 'M' is accepted, 'm' is not.
    for (const Case c : {Case{'M', true}, Case{'J', true}, Case{'L', true}, Case{'O', true}, Case{'T', false},
                         Case{'m', false}}) {
        // Emptied for each case, otherwise the "A-1" of an accepted record would still stand there
        // when the next one is refused.
        dlg->TransPosRec = {};
        runtime::TPositionRec pos{};
        pos.ID = c.id;
        pos.Nr = "A-1";
        vcl::SendMessage(h, WM_TRANS_POSITION, reinterpret_cast<vcl::WPARAM>(&pos));
        EXPECT_EQ(dlg->TransPosRec.Nr.Str(), c.taken ? "A-1" : "") << c.id;
    }
}

TEST_F(AuswBaseDlgTest, PickersPutTheHandedOverKeyIntoTheEdit) {
    runtime::TAdressenRec adr{};
    adr.Nr = "10042";
    runtime::TDokumentRec dok{};
    dok.Name = "P2024-0007";
    runtime::TPersonalRec pers{};
    pers.Nr = "007";
    struct Case {
        const char* name;
        bool (TAuswBaseDlg::*picker)(ui::TNbxEdit*);
        int ordinal;
        std::int32_t flags;
        vcl::UINT message;
        const void* record;
        const char* key;
    };
    // Each picker is tied to the library ordinal it must call, the flags it must pass, and the
    // message and key field by which its record comes back.
    const Case cases[] = {
        {"Adresse", &TAuswBaseDlg::SelectAdresse, 1, 0x20100, WM_TRANS_ADRESSE, &adr, "10042"},
        {"Dokument", &TAuswBaseDlg::SelectDokument, 21, 0x100, WM_TRANS_DOKUMENT, &dok, "P2024-0007"},
        {"Personal", &TAuswBaseDlg::SelectPersonal, 5, 0x100, WM_TRANS_PERSONAL, &pers, "007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh double for each case, so its call count starts at zero and the 2 below are one
        // cancelled and one successful call.
        runtime::test::TBraskoTestDouble lib;
        auto* edit = new ui::TNbxEdit(dlg->Panel_Dock);
        edit->SetParent(dlg->Panel_Dock);
        edit->SetLabelCaption(c.name);
        edit->SetText("10");
        bool choose = false;
        // Plays the library's part: it checks what the dialog asked for, then sends the record to
        // the owner window before it returns true. The captured choose switches the same handler
        // from cancelling to choosing.
        lib.pickers[c.ordinal] = [&](runtime::TBraskoCallRec* rec) {
            EXPECT_EQ(rec->Caption.Str(), std::string(c.name) + " auswählen");
            EXPECT_EQ(rec->Flags, c.flags);
            EXPECT_EQ(rec->SuchText.Str(), "10");
            if (!choose) return false;
            vcl::SendMessage(static_cast<vcl::HWND>(rec->Owner), c.message,
                             reinterpret_cast<vcl::WPARAM>(c.record));
            return true;
        };
        EXPECT_FALSE((dlg.get()->*c.picker)(edit));  // cancelled: the edit keeps its text
        EXPECT_EQ(edit->Text(), "10");
        choose = true;
        EXPECT_TRUE((dlg.get()->*c.picker)(edit));
        EXPECT_EQ(edit->Text(), c.key);
        EXPECT_EQ(lib.CallCount(c.ordinal), 2);
    }
}

}  // namespace
}  // namespace tables
