// The document selection dialog: its control values as a query record, filter and selection
// lines (values holding quotes included), the set-up per kind, the project check boxes, and
// queries run from the controls on register rows.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "documents/DokAusw.h"
#include "documents/DokTest_testutil.h"
#include "platform/rtl/DateTime.h"
#include "ui/ItemFiles.h"

namespace documents {
namespace {

class TAuswLibrary : public testing::TDokLibrary {
  public:
    // The order matters to the tests: the combo puts an empty item first, so 8400 is item 1 and
    // 8300 is item 2.
    void BraskoFillKonten(rtl::TStringList& list) override {
        list.Clear();
        list.Add("8400 Erlöse 19%");
        list.Add("8300 Erlöse 7%");
    }
};

class DokAuswTest : public testing::RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtAng, "jjmm-nnnn");
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtProj, "Pjjmm-nnnn");
        // This name is the label of the project in the selection lines, as in "Kostenträger =
        // P2109-0001" below.
        options.SetStringEntry(runtime::seNameOfKtr, "Kostenträger");
    }
    static std::vector<std::string> Lines(const TNbxDokumentTable& t) {
        std::vector<std::string> v;
        for (int i = 0; i < t.AuswStrings.Count(); ++i)
            v.push_back(t.AuswStrings[i]);
        return v;
    }
    // One register row to add. ende goes into POSTAUSDAT, the column that holds the end date in a
    // project's row and the dispatch date in the other kinds; 0 leaves it empty.
    struct Row {
        const char *id, *name, *kunde, *konto;
        rtl::TDateTime datum, ende;
    };
    // Appends the rows in the given order with one commit at the end. The tests address rows by
    // that order: Go(5) is the fifth row of the list passed in, whatever tag is set.
    void AddRows(TNbxDokumentTable& t, const std::vector<Row>& rows) {
        t.SetSpeedMode(true);
        for (const Row& r : rows) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("ID", r.id);
            t.ReplaceString("NAME", r.name);
            t.ReplaceString("KUNDE", r.kunde);
            t.ReplaceString("KONTO", r.konto);
            t.ReplaceDate("DATUM", r.datum);
            t.ReplaceDate("POSTAUSDAT", r.ende);
        }
        ASSERT_TRUE(t.Commit());
        t.SetSpeedMode(false);
    }
    // Walks the table in its current order and under its current filter, so the result shows both
    // which rows a query kept and their sequence. The table is left at its end; a test that needs
    // a certain row must call Go again.
    static std::vector<std::string> Found(TNbxDokumentTable& t) {
        std::vector<std::string> v;
        for (t.GoTop(); !t.EOF_(); t.Skip(1))
            v.push_back(t.GetTrimString("NAME"));
        return v;
    }
    TAuswLibrary auswLib;
};

// Runs each state through DokStateHasFilter and through DokQueryFromState with QueryByRecord, then
// compares the filter expression and the selection lines. No dialog is created and no row is
// added; only the mapping from state to texts is looked at.
TEST_F(DokAuswTest, ControlValuesToQueryRecordFilterAndSelectionLines) {
    auto t = OpenRegister();
    t->QueryByRecordOnlyMarkes = true;
    // The name is read from the list instead of being written out, so the expected line follows
    // the list's own wording. 2 is the shipping type's number, not its position in the combo.
    const std::string versandart = ui::VersandArtenList()->Name(2);
    const rtl::TDateTime d2024a = rtl::EncodeDate(2024, 1, 1), d2024z = rtl::EncodeDate(2024, 12, 31),
                         key = rtl::EncodeDate(2024, 5, 4);
    struct Case {
        const char* what;
        std::function<void(TDokAuswState&)> fill;
        // Kept apart from filter because the two can differ: a lower number alone counts as a
        // filter in DokStateHasFilter, yet the query built from it has an empty expression.
        bool hasFilter;
        std::string filter;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nothing", [](TDokAuswState&) {}, false, "", {}},
        {"number range typed in the offer mask",
         [](TDokAuswState& s) {
             // Typed numbers are turned into stored names: 2109-0001 becomes AV90001. Both bounds
             // are padded to 12 characters, the lower with blanks and the upper with "Z", so the
             // upper one is AV90042ZZZZZ and a name that continues after AV90042 with a letter
             // still falls inside.
             s.vonNr = "2109-0001";
             s.bisNr = "2109-0042";
         },
         true,
         "UPPER(NAME)>=PADR(\"AV90001\",12,\" \").and.UPPER(NAME)<=PADR(\"AV90042\",12,\"Z\")",
         {"von Nummer  2109-0001  bis  2109-0042"}},
        {"a lower number alone filters nothing yet",
         [](TDokAuswState& s) { s.vonNr = "2109-0001"; },
         true,
         "",
         {}},
        {"an upper number alone is no filter",
         [](TDokAuswState& s) { s.bisNr = "2109-0001"; },
         false,
         "",
         {}},
        {"customer and free text holding quotes",
         [](TDokAuswState& s) {
             // A value with a double quote is put between single quotes. One with both kinds, as
             // in the next line, is joined from pieces, each between the quote it does not
             // contain: "A", '"' and "B'C". The filter compares in upper case, while the selection
             // line keeps the text as typed. Index 2 of zusatz is column ZUSATZ_3.
             s.kunde = "1\"2";
             s.zusatz[2] = "a\"b'c";
         },
         true,
         "UPPER(KUNDE)='1\"2'.and.UPPER(ZUSATZ_3)=(\"A\"+'\"'+\"B'C\")",
         {"Kunden-Nr = 1\"2", "Zusatz 3 = a\"b'c"}},
        {"project in the project mask, status, account and cost centre by their numbers",
         [](TDokAuswState& s) {
             // The project number goes through the project mask, not the offer mask: P2109-0001
             // becomes PV90001.
             s.projekt = "P2109-0001";
             s.statusIndex = 2;
             // The filter uses this stored number, 5, and not the item's position, 2. The text
             // "erledigt" only reaches the selection line.
             s.statusNr = 5;
             s.statusText = "erledigt";
             // Only the part before the first blank is used: "8400", padded to 5 characters. The
             // cost centre below gives "K100" in the same way, padded to 8.
             s.konto = "8400 Erlöse 19%";
             s.kst = "K100 Verwaltung";
         },
         true,
         "UPPER(PROJNAME)==PADR(\"PV90001\",12,\" \").and.STATUS=5.and.UPPER(KONTO)==PADR(\"8400\",5,\" \")"
         ".and.UPPER(KST)==PADR(\"K100\",8,\" \")",
         {"Kostenträger = P2109-0001", "Status = erledigt", "Konto = 8400", "Kostenstelle = K100"}},
        {"the first status item is any status",
         [](TDokAuswState& s) {
             // Index 0 decides alone: the number 7 left in statusNr reaches neither the filter nor
             // the selection lines.
             s.statusIndex = 0;
             s.statusNr = 7;
         },
         false,
         "",
         {}},
        {"dispatch, shipping type, follow-up, staff and agent",
         [&](TDokAuswState& s) {
             s.postAusVon = d2024a;
             s.postAusBis = d2024z;
             s.versandArtShown = true;
             s.versandArtIndex = 1;
             s.versandArtNr = 2;
             // A follow-up date is an upper limit. The expected filter adds 01.01.1980 as a lower
             // limit because an empty date sorts below it; without that, rows that have no
             // follow-up at all would match too.
             s.wVorlage = key;
             s.persNr = "7\"";
             s.extAdr = "00042";
         },
         true,
         "POSTAUSDAT>=CTOD(\"01.01.2024\").and.POSTAUSDAT<=CTOD(\"31.12.2024\").and.VERSANDART=2"
         ".and.WVORLAGE>=CTOD(\"01.01.1980\").and.WVORLAGE<=CTOD(\"04.05.2024\")"
         ".and.UPPER(PERSNR)==PADR('7\"',9,\" \").and.UPPER(EXTADR)==PADR(\"00042\",5,\" \")",
         {"Postausgang vom 01.01.2024 bis 31.12.2024", "Versandart = " + versandart,
          "Wiedervorlage bis 04.05.2024", "Vertreter = 7\"", "Vermittler = 00042"}},
        {"a hidden shipping type is not read",
         [](TDokAuswState& s) {
             // versandArtShown keeps its default false here, so the chosen item and its number are
             // ignored. The case before sets it and gets VERSANDART=2.
             s.versandArtIndex = 1;
             s.versandArtNr = 2;
         },
         false,
         "",
         {}},
        {"projects unfinished on a key date",
         [&](TDokAuswState& s) {
             // A project counts as unfinished on the key date if it ends later or has no end (a
             // date below 1980) and has begun by then. One that ends on 04.05.2024 itself is not
             // included, since the comparison is ">", while one that begins on that day is.
             s.dokTyp = runtime::dtProj;
             s.projUnfinished = true;
             s.projEndeZum = key;
         },
         true,
         "(POSTAUSDAT>CTOD(\"04.05.2024\").or.POSTAUSDAT<CTOD(\"01.01.1980\")).and.(DATUM<=CTOD(\"04.05."
         "2024\"))",
         {"unbeendete Projekte zum 04.05.2024"}},
        {"projects ending in a range",
         [&](TDokAuswState& s) {
             // The end range lands in POSTAUSDAT, the same column the dispatch range uses for
             // other kinds, and its selection line is worded as "Postausgang" too. The kind in
             // dokTyp decides which pair of dates is read.
             s.dokTyp = runtime::dtProj;
             s.projEndeVon = d2024a;
             s.projEndeBis = d2024z;
             s.postAusVon = key;  // not a project's
         },
         true,
         "POSTAUSDAT>=CTOD(\"01.01.2024\").and.POSTAUSDAT<=CTOD(\"31.12.2024\")",
         {"Postausgang vom 01.01.2024 bis 31.12.2024"}},
        {"the key date is not an offer's",
         [&](TDokAuswState& s) {
             // dokTyp keeps its default, the offer. DokStateHasFilter still answers true, but the
             // query leaves the project fields out and has no expression.
             s.projUnfinished = true;
             s.projEndeZum = key;
         },
         true,
         "",
         {}},
    };
    // All cases share one table, so each QueryByRecord must also replace the QueryStr and
    // AuswStrings of the case before. The lower number alone, which follows a full range, expects
    // both to be empty again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDokAuswState s;
        // The masks are set before fill because a typed number can only be turned into a stored
        // name with the mask of its kind.
        s.nrMask = "jjmm-nnnn";
        s.projMask = "Pjjmm-nnnn";
        c.fill(s);
        EXPECT_EQ(DokStateHasFilter(s), c.hasFilter);
        TDokQueryRec q = DokQueryFromState(s);
        EXPECT_TRUE(t->QueryByRecord(&q));
        EXPECT_EQ(t->QueryStr, c.filter);
        EXPECT_EQ(Lines(*t), c.lines);
    }
}

TEST_F(DokAuswTest, SetUpForTheKindOfTheList) {
    auto t = OpenRegister();
    // The offers are out of order on purpose. The lowest, AV90002, is the second row and the
    // current row holds AV90007, so the expected range 2109-0002 to 2109-0031 can only come from a
    // search over the offers. The other three rows are a text, a project and a contract.
    AddRows(*t, {{"1", "AV90007", "00123", "", 0, 0},
                 {"1", "AV90002", "00123", "", 0, 0},
                 {"1", "AV90031", "00777", "", 0, 0},
                 {"8", "00000001", "00123", "", 0, 0},
                 {"0", "PV90001", "00123", "", 0, 0},
                 {"D", "V000001", "00123", "", 0, 0}});
    ASSERT_TRUE(t->SetOrder(kTagSIDNAME));
    ASSERT_TRUE(t->Go(1));
    TDokAuswDlg dlg(nullptr);
    dlg.SetTable(t.get());
    EXPECT_EQ(dlg.FDokTyp, runtime::dtAng);
    // The lowest and highest offer number in the offer mask; the table keeps its tag and row.
    EXPECT_EQ(dlg.NbxEdit_VonNr->Text(), "2109-0002");
    EXPECT_EQ(dlg.NbxEdit_BisNr->Text(), "2109-0031");
    EXPECT_EQ(dlg.NbxEdit_VonNr->LabelCaption(), "Nummer von");
    EXPECT_EQ(t->GetOrder(), kTagSIDNAME);
    EXPECT_EQ(t->RecNo(), 1u);
    EXPECT_TRUE(dlg.NbxEdit_Projekt->Visible());
    EXPECT_FALSE(dlg.DateEdit_ProjEndeVon->Visible());
    EXPECT_FALSE(dlg.CheckBox_ProjFinished->Visible());
    EXPECT_TRUE(dlg.NbxComboBox_VersandArt->Visible());
    EXPECT_EQ(dlg.NbxComboBox_VersandArt->Items(0), "");
    EXPECT_EQ(dlg.NbxComboBox_Status->Items(0), "");
    EXPECT_EQ(dlg.NbxComboBox_Konto->Items(1), "8400 Erlöse 19%");
    EXPECT_EQ(dlg.DateEdit_DatumBis->Top(), dlg.DateEdit_DatumVon->Top());
    EXPECT_EQ(dlg.Button_Kunde->Top(), dlg.NbxEdit_Kunde->Top());
    EXPECT_FALSE(dlg.HasFilter(nullptr) && dlg.NbxEdit_VonNr->Text().empty());

    // A text list: no number range; a contract list: no status and no free texts either.
    ASSERT_TRUE(t->Go(4));
    // The kind is taken once, when the table is bound, so every kind gets a dialog of its own
    // after the table has moved to a row of that kind.
    TDokAuswDlg texts(nullptr);
    texts.SetTable(t.get());
    EXPECT_FALSE(texts.NbxEdit_VonNr->Visible());
    EXPECT_TRUE(texts.NbxComboBox_Status->Visible());
    ASSERT_TRUE(t->Go(6));
    TDokAuswDlg contracts(nullptr);
    contracts.SetTable(t.get());
    EXPECT_FALSE(contracts.NbxEdit_VonNr->Visible());
    EXPECT_FALSE(contracts.NbxComboBox_Status->Visible());
    EXPECT_FALSE(contracts.PageControl->PageEnabled(2));
    EXPECT_FALSE(contracts.NbxComboBox_VersandArt->Visible());

    // A project list: end range and key date instead of project and dispatch; the customer in
    // the project's row.
    ASSERT_TRUE(t->Go(5));
    TDokAuswDlg projects(nullptr);
    projects.SetTable(t.get());
    EXPECT_TRUE(projects.DateEdit_ProjEndeVon->Visible());
    EXPECT_TRUE(projects.CheckBox_ProjUnfinished->Visible());
    // A project list shows just the box for unfinished projects. The other box exists but stays
    // hidden; the next test sets it from code.
    EXPECT_FALSE(projects.CheckBox_ProjFinished->Visible());
    EXPECT_FALSE(projects.NbxEdit_Projekt->Visible());
    EXPECT_FALSE(projects.DateEdit_PostAusVon->Visible());
    EXPECT_LT(projects.NbxEdit_Kunde->Top(), projects.NbxComboBox_Status->Top());
    EXPECT_EQ(projects.Button_Kunde->Top(), projects.NbxEdit_Kunde->Top());
    EXPECT_EQ(projects.DateEdit_ProjEndeBis->Top(), projects.DateEdit_ProjEndeVon->Top());
    EXPECT_EQ(projects.DateEdit_ProjEndeZum->Top(), projects.CheckBox_ProjUnfinished->Top());
}

TEST_F(DokAuswTest, ProjectCheckBoxesExcludeEachOtherAndRuleTheEndDates) {
    auto t = OpenRegister();
    AddRows(*t, {{"0", "PV90001", "00123", "", 0, 0}});
    ASSERT_TRUE(t->Go(1));
    TDokAuswDlg dlg(nullptr);
    dlg.SetTable(t.get());
    // Binding the table fills in the number range, and a lower number counts as a filter. It is
    // emptied here so that Button_Ok at the end depends on the project controls alone.
    dlg.NbxEdit_VonNr->SetText("");
    dlg.NbxEdit_BisNr->SetText("");
    // Both dates are filled first so that the test can see them being cleared by the check box,
    // not merely locked.
    dlg.DateEdit_ProjEndeVon->SetDate(rtl::EncodeDate(2024, 1, 1));
    dlg.DateEdit_ProjEndeBis->SetDate(rtl::EncodeDate(2024, 12, 31));
    dlg.CheckBox_ProjUnfinished->SetChecked(true);
    dlg.FilterChanged(dlg.CheckBox_ProjUnfinished);
    EXPECT_TRUE(dlg.DateEdit_ProjEndeVon->ReadOnly());
    EXPECT_EQ(dlg.DateEdit_ProjEndeVon->Date(), 0);
    EXPECT_EQ(dlg.DateEdit_ProjEndeBis->Date(), 0);
    EXPECT_FALSE(dlg.DateEdit_ProjEndeZum->ReadOnly());
    EXPECT_EQ(dlg.DateEdit_ProjEndeZum->Date(), rtl::Date());
    EXPECT_TRUE(dlg.Button_Ok->Enabled());

    // For a moment both boxes are checked. FilterChanged gets the newly checked one as sender,
    // keeps it and clears the other; the key date goes with the unfinished box.
    dlg.CheckBox_ProjFinished->SetChecked(true);
    dlg.FilterChanged(dlg.CheckBox_ProjFinished);
    EXPECT_FALSE(dlg.CheckBox_ProjUnfinished->Checked());
    EXPECT_TRUE(dlg.DateEdit_ProjEndeZum->ReadOnly());
    EXPECT_EQ(dlg.DateEdit_ProjEndeZum->Date(), 0);
    EXPECT_TRUE(dlg.DateEdit_ProjEndeVon->ReadOnly());

    // With neither box checked the end range can be edited again, but its dates stay empty. No
    // filter is left, so Button_Ok is disabled.
    dlg.CheckBox_ProjFinished->SetChecked(false);
    dlg.FilterChanged(dlg.CheckBox_ProjFinished);
    EXPECT_FALSE(dlg.DateEdit_ProjEndeVon->ReadOnly());
    EXPECT_FALSE(dlg.Button_Ok->Enabled());
}

TEST_F(DokAuswTest, QueriesFromTheControlsFindTheirRows) {
    auto t = OpenRegister();
    // All dates are relative to the current day because checking the box sets the key date to
    // today. PV90001 has no end and PV90002 ends in ten days, so both are found; PV90003 ended
    // yesterday and PV90004 begins in five days, so both drop out.
    const rtl::TDateTime today = rtl::Date();
    AddRows(*t, {{"0", "PV90001", "00123", "", today - 30, 0},           // open, no end
                 {"0", "PV90002", "00123", "", today - 30, today + 10},  // ends later
                 {"0", "PV90003", "00123", "", today - 30, today - 1},   // ended
                 {"0", "PV90004", "00123", "", today + 5, 0},            // not begun
                 {"1", "AV90001", "00123", "8400", today, 0},
                 {"1", "AV90002", "00777", "8300", today, 0}});
    // A list stands in the tag of its kind.
    ASSERT_TRUE(t->SetOrder(kDokKindGroupTags[runtime::dtProj]));
    ASSERT_TRUE(t->Go(1));
    {
        TDokAuswDlg dlg(nullptr);
        dlg.SetTable(t.get());
        // Emptying the lower number is enough to drop the range, since an upper number alone gives
        // no filter.
        dlg.NbxEdit_VonNr->SetText("");
        dlg.CheckBox_ProjUnfinished->SetChecked(true);
        dlg.FilterChanged(dlg.CheckBox_ProjUnfinished);
        ASSERT_TRUE(dlg.ExecuteQuery());
        EXPECT_EQ(Found(*t), (std::vector<std::string>{"PV90001", "PV90002"}));
    }
    ASSERT_TRUE(t->SetOrder(kDokKindGroupTags[runtime::dtAng]));
    ASSERT_TRUE(t->Go(5));
    TDokAuswDlg dlg(nullptr);
    dlg.SetTable(t.get());
    // An account entry of number, blank and name is queried by its number.
    dlg.NbxEdit_VonNr->SetText("");
    dlg.NbxEdit_BisNr->SetText("");
    // Item 1 is "8400 Erlöse 19%", which is queried as 8400. AV90001 carries that account, AV90002
    // has 8300 and is left out.
    dlg.NbxComboBox_Konto->SetItemIndex(1);
    ASSERT_TRUE(dlg.HasFilter(nullptr));
    ASSERT_TRUE(dlg.ExecuteQuery());
    EXPECT_EQ(Found(*t), std::vector<std::string>{"AV90001"});
    // A customer that tries to leave its literal finds nothing.
    dlg.NbxComboBox_Konto->SetItemIndex(0);
    // The text holds double quotes, so it is put between single quotes and compared as one plain
    // value. No KUNDE equals it, and ExecuteQuery returns false when no row is found. Were it
    // pasted between double quotes, the ".or." would become part of the expression.
    dlg.NbxEdit_Kunde->SetText("1\").or.(\"");
    EXPECT_FALSE(dlg.ExecuteQuery());
}

}  // namespace
}  // namespace documents
