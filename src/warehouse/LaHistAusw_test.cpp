// The history selection's controls as a query record and as the filter the table builds from it,
// and its window on history rows: a query run, the choices of document, project and order, and
// the modes the table sets.

#include "warehouse/LaHistAusw.h"

#include "documents/TabPers.h"
#include "platform/vcl/Messages.h"
#include "runtime/DokNr.h"
#include "warehouse/LaHistTexts.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

// Gives each test an opened history table without rows, plus a test library with two locations and
// one supplier. The fixture owns the table and the dialogs get a bare pointer to it; being locals
// of the test body, they are gone before the table is.
class LaHistAuswTest : public testing::WarehouseTest {
  protected:
    void SetUp() override {
        WarehouseTest::SetUp();
        options.SetStringEntry(runtime::seNameOfKtr, "Kostenträger");
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtProj, "Pjj-nnnn");
        lib.lagerorte = {"001 Halle 1", "002 Halle 2"};
        lib.lieferantenText = " ABC Werkzeughandel\r\n";
        // The staff list of the dialog comes from the personnel table.
        documents::TNbxPersTable staff(services.dir);
        // The dialog needs the table only to exist, so it is created empty and closed again at
        // once. A failed ASSERT in SetUp keeps the test body from running.
        staff.AutoCreate = true;
        ASSERT_TRUE(staff.Open());
        staff.Close();
        hist = std::make_unique<TNbxLaHistTable>(services.dir);
        hist->AutoCreate = true;
        ASSERT_TRUE(hist->Open());
    }
    // Location, supplier, row ID "M" and stock change are the same for all rows, so a test tells
    // rows apart only by the arguments. A failed ASSERT leaves just this helper; the calling test
    // runs on.
    void AddRow(const std::string& nr, const char* kat, const char* typ, const std::string& fremd,
                const std::string& prj = {}) {
        TLaHist h;
        h.Rec.Ort = "001";
        h.Rec.Lief = "ABC";
        h.Rec.Nr = nr;
        h.Rec.Kat = kat;
        h.Rec.Typ = typ;
        h.Rec.ID = "M";
        h.Rec.Fremd = fremd;
        h.Rec.Prj = prj;
        h.Rec.BestandAend = 1;
        ASSERT_TRUE(hist->RecordToRec(h, true));
    }
    // Walks the rows that the table's current query lets through and returns their article numbers
    // in table order. A failed GoTop or Skip ends the walk, so a query without hits gives an empty
    // list.
    std::vector<std::string> Found() {
        std::vector<std::string> v;
        for (bool ok = hist->GoTop(); ok && !hist->EOF_(); ok = hist->Skip())
            v.push_back(hist->GetTrimString("NR"));
        return v;
    }
    // A picker of the library that hands `record` to its owner by `msg` while `choose` holds.
    std::function<bool(runtime::TBraskoCallRec*)> Sends(vcl::UINT msg, const void* record) {
        // `choose` is read through `this` at the time of the call, so a test can switch an
        // installed picker to "cancelled" later. `record` is kept as a bare pointer and must live
        // as long as the picker is used.
        return [this, msg, record](runtime::TBraskoCallRec* rec) {
            if (!choose) return false;
            // The address of the record travels in the WPARAM. SendMessage returns only after the
            // window has handled it, so the dialog already has the choice when the picker reports
            // success.
            vcl::SendMessage(rec->Owner, msg, reinterpret_cast<vcl::WPARAM>(record), 0);
            return true;
        };
    }
    std::unique_ptr<TNbxLaHistTable> hist;
    bool choose = true;
};

// Takes each dialog state through LaHistAuswHasFilter, LaHistAuswQuery and BuildQuery without
// opening a window. The filter is compared as a whole string, so the order of its terms counts
// too.
TEST_F(LaHistAuswTest, DialogStatesGiveTheirQueryAndFilter) {
    TNbxLaHistTable& t = *hist;
    rtl::TStringList kinds;
    FillHistQueryKinds(kinds, 1, true);
    // The list carries the kind code as a number in the entry's object pointer. `kinds` is
    // captured by reference, so after a refill the same index gives the kind of the new list.
    auto kindAt = [&](int i) { return reinterpret_cast<std::intptr_t>(kinds.Objects(i)); };
    // These two terms leave out head rows (ID "D") and detail or group rows (ID "X" and "P"). They
    // are in the filter even when the user has chosen nothing.
    const std::string noHead = "(UPPER(ID)<>\"D\")";
    const std::string noDetails = "((UPPER(ID)<>\"X\").AND.(UPPER(ID)<>\"P\"))";
    struct Case {
        const char* what;
        std::function<void(TLaHistAuswState&)> set;
        // Kept apart from `filter` because the two can differ: with nothing chosen the filter text
        // is not empty, yet the state counts as having no filter.
        bool hasFilter;
        std::function<void(const TLaHistQueryRec&)> check;
        std::string filter;
    };
    const std::vector<Case> cases = {
        {"nothing chosen", [](TLaHistAuswState&) {}, false,
         [](const TLaHistQueryRec& q) {
             EXPECT_EQ(q.Ort.Str(), "");
             EXPECT_EQ(q.ID, laHQNoBst);  // the first entry of list mode 1
         },
         LaHistQueryKindTerm(laHQNoBst) + ".and." + noHead + ".and." + noDetails},
        {"location, supplier and staff 7",
         [](TLaHistAuswState& s) {
             // Index 0 is the entry for all locations, so index 2 is the second one. The record
             // takes only the leading key of each text: "002 Halle 2" gives "002" and "7 Maria
             // Muster" gives "7".
             s.ortIndex = 2;
             s.ortText = "002 Halle 2";
             s.liefIndex = 1;
             s.liefText = "ABC Werkzeughandel";
             s.persIndex = 3;
             s.persText = "7 Maria Muster";
         },
         true,
         [](const TLaHistQueryRec& q) {
             EXPECT_EQ(q.Ort.Str(), "002");
             EXPECT_EQ(q.Lief.Str(), "ABC");
             EXPECT_EQ(q.Personal.Str(), "7");
         },
         "UPPER(LIEF)==PADR(\"ABC\",3,\" \").and.UPPER(ORT)==PADR(\"002\",3,\" "
         "\").and.UPPER(PERSONAL)==PADR(\"7\",9,"
         "\" \").and." +
             LaHistQueryKindTerm(laHQNoBst) + ".and." + noHead + ".and." + noDetails},
        // No blank within the first nine characters: no staff filter.
        {"staff entry without a number",
         [](TLaHistAuswState& s) {
             // "Mustermann" has ten letters and no blank, so no number can be cut out. The state
             // still counts as filtered, although no staff term reaches the query.
             s.persIndex = 1;
             s.persText = "Mustermann";
         },
         true, [](const TLaHistQueryRec& q) { EXPECT_EQ(q.Personal.Str(), ""); },
         LaHistQueryKindTerm(laHQNoBst) + ".and." + noHead + ".and." + noDetails},
        {"receipts with their details and a delivery note",
         [&](TLaHistAuswState& s) {
             // Entry 2 of list mode 1 is the receipts. It switches the details on, so the
             // noDetails term is missing from the expected filter. The record keeps "ls-7" as
             // typed; BuildQuery puts it in capitals, since the field is compared through UPPER.
             s.kindIndex = 2;
             s.kindObject = kindAt(2);
             s.fremdText = "ls-7";
         },
         true,
         [](const TLaHistQueryRec& q) {
             EXPECT_EQ(q.ID, laHQZuAll);
             EXPECT_TRUE(q.ShowDetails);
             EXPECT_EQ(q.Fremd.Str(), "ls-7");
         },
         "UPPER(FREMD)==PADR(\"LS-7\",20,\" \").and." + LaHistQueryKindTerm(laHQZuAll) + ".and." + noHead},
        // Order mode: the chosen order's key is the outside reference, the delivery note is not.
        {"order mode",
         [&](TLaHistAuswState& s) {
             // The hidden delivery note must not reach the query even though it holds text. The
             // list has to be refilled with mode 2 before kindAt(0) is read, otherwise the kind
             // would come from list mode 1.
             s.bestellOnly = true;
             s.fremdVisible = false;
             s.fremdText = "ignored";
             s.persVisible = false;
             s.bstVisible = true;
             s.bstName = "S2600004";
             FillHistQueryKinds(kinds, 2, true);
             s.kindObject = kindAt(0);
         },
         true,
         [](const TLaHistQueryRec& q) {
             EXPECT_EQ(q.ID, laHQBst);
             EXPECT_EQ(q.Fremd.Str(), "S2600004");
         },
         "UPPER(FREMD)==PADR(\"S2600004\",20,\" \").and." + LaHistQueryKindTerm(laHQBst) + ".and." + noHead +
             ".and." + noDetails},
        {"service post-calculation wins over project mode",
         [&](TLaHistAuswState& s) {
             // With both flags set, only the service term appears: project not blank, KTREXPFLAG
             // zero, and the detail exclusion nested inside it. The RE_ID term of the project mode
             // is absent.
             s.prjMode = s.servNakaMode = true;
             s.fremdVisible = false;
             FillHistQueryKinds(kinds, 3, true);
             s.kindIndex = 1;
             s.kindObject = kindAt(1);
         },
         true, [](const TLaHistQueryRec& q) { EXPECT_EQ(q.ID, laHQZuAll); },
         LaHistQueryKindTerm(laHQZuAll) + ".and." + noHead +
             ".and.((.NOT.(UPPER(PROJEKT)==PADR(\" \",12, \" "
             "\"))).AND.(KTREXPFLAG=0).AND.(((UPPER(ID)<>\"X\").AND."
             "(UPPER(ID)<>\"P\"))))"},
        {"project mode",
         [&](TLaHistAuswState& s) {
             // Without a selected entry the kind is laHQAll, even though kindObject still holds
             // the code of entry 0. That kind has no term, so the filter begins with noHead.
             s.prjMode = true;
             s.kindIndex = -1;
         },
         false, [](const TLaHistQueryRec& q) { EXPECT_EQ(q.ID, laHQAll); },
         noHead + ".and." + noDetails +
             ".and.((((UPPER(DOKUMENT)<>\"S\").or.(UPPER(TYP)==\"D\")).and.(RE_ID=0)))"},
    };
    for (const Case& c : cases) {
        // The order and service cases refill the shared list, so it is put back to mode 1 before
        // the next case takes its default kind from it.
        FillHistQueryKinds(kinds, 1, true);
        TLaHistAuswState s;
        s.kindObject = kindAt(0);
        c.set(s);
        EXPECT_EQ(LaHistAuswHasFilter(s), c.hasFilter) << c.what;
        TLaHistQuery q = LaHistAuswQuery(s, {});
        c.check(q.Rec);
        t.BuildQuery(q);
        // The table has no rows in this test, so a query may report failure just for finding
        // nothing; a count of zero is accepted for that reason. The message check after it covers
        // errors reported to the user.
        EXPECT_EQ(t.QueryStr, c.filter) << c.what;
        // The engine accepts the filter.
        EXPECT_TRUE(t.QueryByRecord(&q) || t.QueryCount() == 0) << c.what;
        EXPECT_EQ(Messages(), std::vector<std::string>{}) << c.what;
    }
}

TEST_F(LaHistAuswTest, WindowRunsItsQueryAndHandsTheRowBack) {
    // Only M001 meets both conditions used below: M002 has another delivery note and M003 is a
    // withdrawal (type "A").
    AddRow("M001", "U", "Z", "LS-7");
    AddRow("M002", "U", "Z", "LS-8");
    AddRow("M003", "U", "A", "LS-7");
    TLaHistAuswDlg dlg(nullptr);
    dlg.SetTable(hist.get());
    // Entry 0 of each list stands for no restriction, so the locations set in SetUp start at index
    // 1.
    EXPECT_EQ(dlg.NbxCB_Ort->Items(0), "<alle Lagerorte>");
    EXPECT_EQ(dlg.NbxCB_Ort->Items(2), "002 Halle 2");
    EXPECT_EQ(dlg.NbxCB_Lief->Items(0), "<alle Lieferanten>");
    EXPECT_EQ(dlg.NbxCB_Pers->Items(0), "<alle>");
    EXPECT_EQ(dlg.NbxFE_Prj->LabelCaption(), "Kostenträger");
    EXPECT_TRUE(dlg.NbxE_Fremd->Visible());
    EXPECT_FALSE(dlg.NbxE_Bst->Visible());
    EXPECT_FALSE(dlg.NbxCB_QID->ReadOnly());
    // With nothing chosen there is nothing to filter by, so OK starts disabled. Choosing a kind
    // and typing a delivery note enables it.
    EXPECT_FALSE(dlg.Button_Ok->Enabled());

    // Receipts on delivery note LS-7.
    dlg.NbxCB_QID->SetItemIndex(2);
    dlg.NbxE_Fremd->SetText("LS-7");
    ASSERT_TRUE(dlg.Button_Ok->Enabled());
    // The click runs the query on the shared table before the dialog closes with mrOk, so Found()
    // reads the filtered rows directly from `hist`.
    dlg.Button_OkClick(dlg.Button_Ok);
    EXPECT_EQ(dlg.ModalResult(), vcl::mrOk);
    EXPECT_EQ(Found(), std::vector<std::string>{"M001"});
    EXPECT_EQ(dlg.NbxCB_QID->Hint(), LaHistQueryInfos[laHQZuAll]);

    // A reset queries again with nothing chosen.
    dlg.SetModalResult(vcl::mrNone);
    // Reset clears the controls and also queries again, so the table does not stay on the old LS-7
    // filter.
    dlg.ResetFilter(nullptr);
    EXPECT_EQ(dlg.NbxE_Fremd->Text(), "");
    EXPECT_EQ(dlg.NbxCB_QID->ItemIndex(), 0);
    EXPECT_EQ(hist->QueryStr, LaHistQueryKindTerm(laHQNoBst) +
                                  ".and.(UPPER(ID)<>\"D\").and.((UPPER(ID)<>\"X\").AND."
                                  "(UPPER(ID)<>\"P\"))");
    // All three rows have category "U" and ID "M", so neither the kind term nor the head and
    // detail exclusions drop one.
    EXPECT_EQ(Found().size(), 3u);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// Document and project exclude each other: choosing one empties the other. The pickers run through
// the library's call hook, so the whole path from button to message to control is covered.
TEST_F(LaHistAuswTest, DocumentProjectAndWorkOrderChoices) {
    TLaHistAuswDlg dlg(nullptr);
    dlg.SetTable(hist.get());
    runtime::TDokumentRec invoice{};
    invoice.DokTyp = runtime::dtRng;
    invoice.Name = "R2600003";
    invoice.TypUndNr = "Rechnung R26-0003";
    runtime::TDokumentRec project{};
    project.Name = project.ProjName = "P2600001";
    project.ProjNummer = "P26-0001";
    std::vector<std::string> kinds;
    // Reads the key of the latest library call to see which document type was asked for: "|0" gets
    // the project, any other key the invoice. The key is noted before the choice is sent, so
    // cancelled calls are recorded as well.
    lib.pickers[runtime::ordBraskoDokumentDialog] = [&](runtime::TBraskoCallRec* rec) {
        kinds.push_back(lib.Calls().back().key);
        return Sends(tables::WM_TRANS_DOKUMENT, kinds.back() == "|0" ? &project : &invoice)(rec);
    };
    runtime::TAuftragRec order{};
    order.Nr = "W2600005";
    order.Kunde = "00123";
    lib.pickers[runtime::ordBraskoVertragDialog] = Sends(WM_TRANS_AUFTRAG, &order);

    // A project clears the document, a document the project.
    dlg.NbxFE_PrjButtonClick(nullptr);
    EXPECT_EQ(dlg.NbxFE_Prj->Text(), "P26-0001");
    dlg.PM_Dok->FindItem("Rechnung")->Click();
    EXPECT_EQ(dlg.NbxE_Dok->Text(), "Rechnung R26-0003");
    EXPECT_EQ(dlg.DokName(), "R2600003");
    EXPECT_EQ(dlg.NbxFE_Prj->Text(), "");
    EXPECT_TRUE(dlg.B_DeleteDok->Enabled());
    dlg.NbxFE_PrjButtonClick(nullptr);
    EXPECT_EQ(dlg.NbxE_Dok->Text(), "");
    EXPECT_EQ(dlg.DokName(), "");
    EXPECT_FALSE(dlg.B_DeleteDok->Enabled());
    EXPECT_EQ(kinds, (std::vector<std::string>{"|0", "|3", "|0"}));
    // There are no rows here, so an empty result is accepted; what counts is the query string left
    // in the table.
    ASSERT_TRUE(dlg.ExecuteQuery() || hist->QueryCount() == 0);
    // The project as typed in its mask is queried by its stored key.
    const std::string key = runtime::DokNrDisplayToKey(runtime::dtProj, "P26-0001", "Pjj-nnnn");
    // An empty key would turn the search below into one for a blank project, so the conversion is
    // checked first.
    ASSERT_FALSE(key.empty());
    EXPECT_NE(hist->QueryStr.find("UPPER(PROJEKT)==PADR(\"" + key + "\",12,\" \")"), std::string::npos)
        << hist->QueryStr;

    // The work order arrives by message and stands for the document.
    dlg.MI_AuftragClick(nullptr);
    EXPECT_EQ(dlg.TransAuftRec().Nr.Str(), "W2600005");
    EXPECT_EQ(dlg.DokName(), "W2600005");
    // rfind with position 0 can match only at the very start, so this tests the prefix and leaves
    // the rest of the text open.
    EXPECT_EQ(dlg.NbxE_Dok->Text().rfind("Auftrag ", 0), 0u);
    EXPECT_EQ(dlg.NbxFE_Prj->Text(), "");
    // A cancelled picker empties the document.
    choose = false;
    dlg.PM_Dok->FindItem("Gutschrift")->Click();
    EXPECT_EQ(kinds.back(), "|5");
    EXPECT_EQ(dlg.NbxE_Dok->Text(), "");
    EXPECT_EQ(dlg.DokName(), "");
}

// The mode is set on the table before SetTable hands it to a new dialog. The first two dialogs
// live in blocks of their own, so each is gone before the table changes its mode.
TEST_F(LaHistAuswTest, ModesOfTheTable) {
    AddRow("M001", "X", "B", "S2600004");
    AddRow("M002", "X", "B", "S2600009");
    // Order mode: one order, no staff or delivery note, and OK only with an order.
    hist->IsBestellMode = true;
    {
        TLaHistAuswDlg dlg(nullptr);
        // With an order forced, OK stays enabled without one. The rule is applied on the click,
        // which shows the message and leaves the modal result at mrNone.
        dlg.SetForceBestellung(true);
        dlg.SetTable(hist.get());
        ASSERT_EQ(dlg.NbxCB_QID->ItemCount(), 1);
        EXPECT_EQ(rtl::Trim(dlg.NbxCB_QID->Items(0)), "<alle Bestellungen>");
        EXPECT_TRUE(dlg.NbxCB_QID->ReadOnly());
        EXPECT_FALSE(dlg.NbxCB_Pers->Visible());
        EXPECT_FALSE(dlg.NbxE_Fremd->Visible());
        EXPECT_TRUE(dlg.NbxE_Bst->Visible());
        EXPECT_TRUE(dlg.Button_Ok->Enabled());
        dlg.Button_OkClick(dlg.Button_Ok);
        EXPECT_EQ(dlg.ModalResult(), vcl::mrNone);
        EXPECT_EQ(Messages(), std::vector<std::string>{"Sie müssen eine Bestellung auswählen."});
        runtime::TDokumentRec order{};
        // Name is the stored key, which the query compares with the row's outside reference.
        // Nummer is only the form shown in the edit field.
        order.Name = "S2600004";
        order.Nummer = "S26-0004";
        lib.pickers[runtime::ordBraskoDokumentDialog] = Sends(tables::WM_TRANS_DOKUMENT, &order);
        dlg.NbxE_BstButtonClick(nullptr);
        EXPECT_EQ(dlg.BestellName(), "S2600004");
        EXPECT_EQ(dlg.NbxE_Bst->Text(), "S26-0004");
        EXPECT_TRUE(dlg.B_DeleteBst->Enabled());
        dlg.Button_OkClick(dlg.Button_Ok);
        EXPECT_EQ(dlg.ModalResult(), vcl::mrOk);
        // M002 is an order row too, but its reference is S2600009, so the chosen order leaves only
        // M001.
        EXPECT_EQ(Found(), std::vector<std::string>{"M001"});
        dlg.B_DeleteBstClick(nullptr);
        EXPECT_EQ(dlg.BestellName(), "");
        EXPECT_FALSE(dlg.B_DeleteBst->Enabled());
    }
    // The three dialogs share one table, so the order mode must be switched off before the service
    // mode is tried.
    hist->IsBestellMode = false;

    // Service post-calculation of receipts: the category is fixed.
    hist->ServNakaMode = lhsnZu;
    {
        TLaHistAuswDlg dlg(nullptr);
        dlg.SetTable(hist.get());
        EXPECT_TRUE(dlg.InServNakaMode());
        // ItemObject is read at this index next, so a list without a selection has to stop the
        // test here.
        ASSERT_GE(dlg.NbxCB_QID->ItemIndex(), 0);
        EXPECT_EQ(dlg.NbxCB_QID->ItemObject(dlg.NbxCB_QID->ItemIndex()), laHQZuAll);
        EXPECT_TRUE(dlg.NbxCB_QID->ReadOnly());
        EXPECT_FALSE(dlg.NbxE_Fremd->Visible());
    }
    hist->ServNakaMode = lhsnNone;

    // Project mode: the project stays, whatever document is chosen or reset.
    hist->ProjektBuchAusw = runtime::DokNrDisplayToKey(runtime::dtProj, "P26-0001", "Pjj-nnnn");
    // The table holds the project by its stored key, while the dialog shows it in the mask form
    // again, as "P26-0001".
    TLaHistAuswDlg dlg(nullptr);
    dlg.SetTable(hist.get());
    EXPECT_TRUE(dlg.InPrjMode());
    EXPECT_EQ(dlg.NbxFE_Prj->Text(), "P26-0001");
    EXPECT_TRUE(dlg.NbxFE_Prj->ReadOnly());
    runtime::TDokumentRec invoice{};
    invoice.Name = "R2600003";
    invoice.TypUndNr = "Rechnung R26-0003";
    lib.pickers[runtime::ordBraskoDokumentDialog] = Sends(tables::WM_TRANS_DOKUMENT, &invoice);
    dlg.PM_DokPopupHandler(3);
    EXPECT_EQ(dlg.NbxE_Dok->Text(), "Rechnung R26-0003");
    // Outside project mode choosing a document empties the project field; here the fixed project
    // has to survive both the choice and the reset.
    EXPECT_EQ(dlg.NbxFE_Prj->Text(), "P26-0001");
    dlg.ResetFilter(nullptr);
    EXPECT_EQ(dlg.NbxE_Dok->Text(), "");
    EXPECT_EQ(dlg.NbxFE_Prj->Text(), "P26-0001");
}

}  // namespace
}  // namespace warehouse
