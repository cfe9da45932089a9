// The reservation selection: its control values as a query record and as the filter the table
// builds from it, and the window on the test warehouse: lists, the "Vor dem" box, the storage
// place handed in by the table, the pickers and a query run.

#include "warehouse/LaResAusw.h"

#include <functional>

#include "platform/vcl/Messages.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

// Supplies the texts the window turns into its label and lists; the tests expect codes cut from
// exactly these rows.
class LaResAuswTest : public testing::WarehouseTest {
  protected:
    void SetUp() override {
        WarehouseTest::SetUp();
        options.SetStringEntry(runtime::seNameOfKtr, "Kostenträger");
        // Each line of the library begins with its mark slot.
        lib.lieferantenText = " ABC Werkzeughandel\r\n XYZ Schrauben\r\n";
        // The number fills the first ten columns. The query takes nine of them, so 0012 comes out
        // with five blanks behind it.
        lib.personalText[0] = "0007      Maria Muster\r\n0012      Hans Meier\r\n";
    }
    // The rows the table stands on, as "number@location".
    std::vector<std::string> Found() {
        std::vector<std::string> v;
        for (bool ok = res->GoTop(); ok && !res->EOF_(); ok = res->Skip())
            v.push_back(res->GetTrimString("NR") + "@" + res->GetTrimString("ORT"));
        return v;
    }
    // Pads a typed number to the 20 characters of the number field: three characters need 17
    // blanks.
    static std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
};

// Each case starts from a fresh state and checks the filter flag, the query record and the
// expression the table makes of that record. Expressions are compared as whole text, so the order
// of their parts counts too: supplier comes before storage place, document before project.
TEST_F(LaResAuswTest, ControlValuesGiveTheirQueryRecordAndFilter) {
    BuildWarehouse();
    res->QueryByRecordOnlyMarkes = true;
    struct Case {
        const char* what;
        std::function<void(TLaResAuswState&)> set;
        // Kept apart from the expression because the two can differ: a storage place text with
        // index 0 sets the flag and still gives an empty expression.
        bool hasFilter;
        std::function<void(const TLaResQueryRec&)> check;
        std::string filter;
    };
    // In the case for a day, VON is compared with 46097, the day after, so that a start at
    // 46096.25 still counts, and BIS may be 0, which means no end.
    const Case cases[] = {
        {"nothing", [](TLaResAuswState&) {}, false,
         [](const TLaResQueryRec& q) { EXPECT_EQ(q.Ort.Str(), ""); }, ""},
        // The storage place counts for the filter but is not queried without its index.
        {"storage place text with index 0", [](TLaResAuswState& s) { s.ort = "001 Halle"; }, true,
         [](const TLaResQueryRec& q) { EXPECT_EQ(q.Ort.Str(), ""); }, ""},
        {"storage place, supplier and staff member",
         [](TLaResAuswState& s) {
             s.ort = "001 Halle";
             s.ortIndex = 1;
             s.liefIndex = 1;
             s.liefText = "ABC Werkzeughandel";
             s.persIndex = 2;
             s.persText = "0012      Hans Meier";
         },
         true,
         [](const TLaResQueryRec& q) {
             // The codes are cut from the front of the texts by field width: 3 characters for
             // place and supplier, 9 for the staff number, whose trailing blanks stay.
             EXPECT_EQ(q.Ort.Str(), "001");
             EXPECT_EQ(q.Lief.Str(), "ABC");
             EXPECT_EQ(q.Personal.Str(), "0012     ");
         },
         "UPPER(LIEF)==PADR(\"ABC\",3,\" \").and.UPPER(ORT)==PADR(\"001\",3,\" \")"
         ".and.UPPER(PERSONAL)==PADR(\"0012     \",9,\" \")"},
        // Typed numbers holding quotes stay values of the expression.
        {"number range with quotes",
         [](TLaResAuswState& s) {
             // A value holding a double quote is put in single quotes and the other way round. The
             // record keeps the small m; only the expression has it in capitals.
             s.nrVon = "m\"1";
             s.nrBis = "M'9";
         },
         true,
         [](const TLaResQueryRec& q) {
             EXPECT_EQ(q.NrVon.Str(), "m\"1");
             EXPECT_EQ(q.NrBis.Str(), "M'9");
         },
         "(UPPER(NR)>='M\"1" + Blanks(17) + "'.and.UPPER(NR)<=\"M'9" + Blanks(17) + "\")"},
        {"project and document by their keys",
         [](TLaResAuswState& s) {
             s.prjText = "P26-0001";
             s.prjName = "P2600001";
             s.dokText = "Angebot A26-0002";
             s.dokName = "A2600002";
         },
         true,
         [](const TLaResQueryRec& q) {
             EXPECT_EQ(q.Prj.Str(), "P2600001");
             EXPECT_EQ(q.Dok.Str(), "A2600002");
         },
         "UPPER(DOKUMENT)==PADR(\"A2600002\",12,\" \").and.UPPER(PROJEKT)==PADR(\"P2600001\",12,\" \")"},
        {"valid on a day", [](TLaResAuswState& s) { s.validOn = kToday; }, true,
         [](const TLaResQueryRec& q) { EXPECT_EQ(q.ValidOn, kToday); },
         "(VON<46097.000000).and.((BIS>=46096.000000).or.(BIS==0.0))"},
        {"expired before a day with \"Vor dem\" checked",
         [](TLaResAuswState& s) {
             // BIS>0.0 keeps open-ended reservations out, since their 0 would otherwise count as
             // before any day.
             s.oldOnly = true;
             s.expiredBefore = kToday;
         },
         true, [](const TLaResQueryRec& q) { EXPECT_EQ(q.ExpiredBefore, kToday); },
         "((BIS>0.0).and.(BIS<46096.000000))"},
        // Unchecking "Vor dem" switches the expiry filter off, though the date stays in its edit.
        {"a date left in the edit after unchecking \"Vor dem\"",
         [](TLaResAuswState& s) { s.expiredBefore = kToday; }, false,
         [](const TLaResQueryRec& q) {
             // Both dates must be 0: the leftover date may neither ask for expired reservations
             // nor turn into the opposite question.
             EXPECT_EQ(q.ExpiredBefore, 0);
             EXPECT_EQ(q.StillValidAfter, 0);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLaResAuswState s;
        c.set(s);
        EXPECT_EQ(LaResAuswHasFilter(s), c.hasFilter);
        TLaResQueryRec q = LaResAuswQuery(s);
        c.check(q);
        EXPECT_TRUE(res->QueryByRecord(&q));
        // All cases share one table, so the last one, with an empty expression, also shows that
        // the filter of the case before is gone.
        EXPECT_EQ(res->QueryStr, c.filter);
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(LaResAuswTest, WindowListsTheSuppliersAndStaffAndQueriesByItsControls) {
    BuildWarehouse();
    TLaResAuswDlg dlg(nullptr);
    // Fills the lists and labels checked below; the supplier comes out without its mark slot.
    dlg.SetTable(res.get());
    EXPECT_EQ(dlg.NbxCB_Lief->Items(0), "alle");
    EXPECT_EQ(dlg.NbxCB_Lief->Items(1), "ABC Werkzeughandel");
    EXPECT_EQ(dlg.NbxCB_Personal->Items(0), "alle");
    EXPECT_EQ(dlg.NbxCB_Personal->ItemIndex(), 0);
    EXPECT_EQ(dlg.NbxE_Prj->LabelCaption(), "Kostenträger");
    EXPECT_EQ(dlg.NbxE_Dok->LabelCaption(), res->FieldByName("DOKUMENT").DisplayLabel());
    EXPECT_TRUE(dlg.DE_ExpiredBefore->ReadOnly());
    EXPECT_FALSE(dlg.Button_Ok->Enabled());

    // Expired before today: the reservation that ended yesterday.
    dlg.ChkB_OldOnly->SetChecked(true);
    dlg.FilterChanged(dlg.ChkB_OldOnly);
    EXPECT_FALSE(dlg.DE_ExpiredBefore->ReadOnly());
    dlg.DE_ExpiredBefore->SetDate(kToday);
    dlg.FilterChanged(dlg.DE_ExpiredBefore);
    ASSERT_TRUE(dlg.Button_Ok->Enabled());
    dlg.OkClick(dlg.Button_Ok);
    EXPECT_EQ(dlg.ModalResult(), vcl::mrOk);
    // Rows with BIS 0 have no end, and one that ends today is not before today, which leaves the
    // one that ended at 46095.
    EXPECT_EQ(Found(), std::vector<std::string>{"M001@001"});
    // Three reservations share M001@001 with quantities 2, 1 and 5, so the quantity tells which
    // was found. It is read after Found has walked to the end and relies on the table still giving
    // that row.
    EXPECT_DOUBLE_EQ(res->GetDouble("MENGE"), 1);

    // Unchecked, the date stays greyed out and selects nothing any more.
    dlg.SetModalResult(vcl::mrNone);
    dlg.ChkB_OldOnly->SetChecked(false);
    dlg.FilterChanged(dlg.ChkB_OldOnly);
    EXPECT_TRUE(dlg.DE_ExpiredBefore->ReadOnly());
    EXPECT_EQ(dlg.DE_ExpiredBefore->Date(), kToday);
    EXPECT_FALSE(dlg.Button_Ok->Enabled());
    dlg.NbxCB_Lief->SetItemIndex(1);
    dlg.FilterChanged(dlg.NbxCB_Lief);
    ASSERT_TRUE(dlg.ExecuteQuery());
    EXPECT_EQ(Found().size(), 5u);

    // The storage place the table hands in runs the query at once.
    dlg.ResetFilter(nullptr);
    // Here the table calls the window with text and index, and the query runs without OK. Only
    // M003 is reserved at 002.
    res->SetQueryOrt(nullptr, &dlg, "002 Halle 2", 2);
    EXPECT_EQ(dlg.s_ort, "002 Halle 2");
    EXPECT_EQ(Found(), std::vector<std::string>{"M003@002"});
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(LaResAuswTest, PickersFillTheirEditsAndCancelledOnesEmptyThem) {
    BuildWarehouse();
    // The only reservation with this document, so the query after the picker can find just this
    // row.
    TLaResRec reserved = Reservation("001", "M010", 1, kToday, 0, "A2600009");
    reserved.Prj = "P2600001";
    ASSERT_TRUE(res->RecordToRec(reserved, true));
    TLaResAuswDlg dlg(nullptr);
    dlg.SetTable(res.get());
    runtime::TDokumentRec offer{};
    offer.DokTyp = runtime::dtAng;
    offer.Name = "A2600009";
    offer.TypUndNr = "Angebot A26-0009";
    offer.ProjName = "P2600001";
    offer.ProjNummer = "P26-0001";
    runtime::TDokumentRec project{};
    project.Name = "P2600009";
    project.ProjName = "P2600009";
    project.ProjNummer = "P26-0009";
    // The pickers hold this by reference, so setting it to false later makes all of them act as
    // cancelled.
    bool choose = true;
    // Makes a picker that hands its record to the owner by window message and returns true, or
    // returns false without sending. SendMessage returns only after the owner has handled the
    // message. The inner function copies msg and record because these parameters are gone when the
    // picker runs.
    auto sends = [&](vcl::UINT msg, const void* record) {
        return [&, msg, record](runtime::TBraskoCallRec* rec) {
            if (!choose) return false;
            vcl::SendMessage(rec->Owner, msg, reinterpret_cast<vcl::WPARAM>(record), 0);
            return true;
        };
    };
    std::vector<std::string> kinds;
    lib.pickers[runtime::ordBraskoDokumentDialog] = [&](runtime::TBraskoCallRec* rec) {
        kinds.push_back(lib.Calls().back().key);
        return sends(tables::WM_TRANS_DOKUMENT, kinds.back() == "|0" ? &project : &offer)(rec);
    };
    runtime::TPositionRec article{};
    article.ID = 'M';
    article.Lief_Gew = "ABC";
    article.Nr = "M002";
    lib.pickers[runtime::ordBraskoMaterialDialog] = sends(tables::WM_TRANS_POSITION, &article);

    // A document brings its project along.
    dlg.PickDokument(1);
    EXPECT_EQ(dlg.NbxE_Dok->Text(), "Angebot A26-0009");
    EXPECT_EQ(dlg.DokName, "A2600009");
    EXPECT_EQ(dlg.NbxE_Prj->Text(), "P26-0001");
    EXPECT_EQ(dlg.PrjName, "P2600001");
    ASSERT_TRUE(dlg.ExecuteQuery());
    EXPECT_EQ(Found(), std::vector<std::string>{"M010@001"});
    // A project replaces the document.
    dlg.NbxE_PrjButtonClick(nullptr);
    EXPECT_EQ(dlg.NbxE_Prj->Text(), "P26-0009");
    EXPECT_EQ(dlg.PrjName, "P2600009");
    EXPECT_EQ(dlg.NbxE_Dok->Text(), "");
    EXPECT_EQ(dlg.DokName, "");
    EXPECT_EQ(kinds, (std::vector<std::string>{"|1", "|0"}));

    dlg.NbxE_NrButtonClick(dlg.NbxE_NrBis);
    EXPECT_EQ(dlg.NbxE_NrBis->Text(), "M002");
    EXPECT_EQ(dlg.NbxE_NrVon->Text(), "");
    // Each kind of PM_Dok asks the picker for its documents.
    dlg.PM_Dok->FindItem("Lieferschein")->Click();
    EXPECT_EQ(kinds.back(), "|7");

    choose = false;
    dlg.NbxE_NrButtonClick(dlg.NbxE_NrBis);
    EXPECT_EQ(dlg.NbxE_NrBis->Text(), "");
    dlg.PickDokument(3);
    EXPECT_EQ(dlg.NbxE_Dok->Text(), "");
    EXPECT_EQ(dlg.DokName, "");
    EXPECT_EQ(dlg.NbxE_Prj->Text(), "P26-0001") << "a cancelled document leaves the project";
    // Cancelling must clear the key together with the text, as the key is what the query uses.
    dlg.NbxE_PrjButtonClick(nullptr);
    EXPECT_EQ(dlg.NbxE_Prj->Text(), "");
    EXPECT_EQ(dlg.PrjName, "");
}

}  // namespace
}  // namespace warehouse
