// The personnel and additional-data selection dialogs: dialog states to the query record and
// its filter text, and the personnel dialog's lists and labels from its table.

#include "documents/PersAusw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/MLJOAddAusw.h"
#include "platform/rtl/DateTime.h"

namespace documents {
namespace {

// Keeps QueryByRecordOnlyMarkes on for the whole life of the table, since the tests here compare
// the filter text and do not look at found rows.
class PersAuswTest : public testing::DocumentsTest {
  protected:
    void SetUp() override {
        // The base fixture has to run first, because the table is opened in services.dir.
        DocumentsTest::SetUp();
        pers = std::make_unique<TNbxPersTable>(services.dir);
        pers->AutoCreate = true;
        ASSERT_TRUE(pers->Open());
        pers->QueryByRecordOnlyMarkes = true;
    }
    // Goes from state to record to table, so a case covers the mapping and the table's quoting of
    // values together.
    std::string FilterOf(const TPersAuswState& s) {
        TPersQueryRec q = PersQueryFromState(s);
        pers->QueryByRecord(&q);
        return pers->QueryStr;
    }
    std::unique_ptr<TNbxPersTable> pers;
};

// The OK state and the filter text are compared separately because they can differ. An end date
// alone is no filter, yet it gives a range that starts at 01.01.1980; the table's own condition is
// a filter, yet adds nothing to the text.
TEST_F(PersAuswTest, DialogStatesGiveQueryRecordAndFilter) {
    struct Case {
        const char* what;
        TPersAuswState s;
        bool hasFilter;
        std::string filter;
    };
    auto st = [](auto fill) {
        TPersAuswState s;
        fill(s);
        return s;
    };
    const Case cases[] = {
        {"nothing", {}, false, ""},
        {"the empty entries choose nothing", st([](TPersAuswState& s) {
             // Both texts are filled but the indexes stay 0, so neither may have any effect.
             s.taetigkeit = "Monteur";
             s.zeitRegi = "F01 Frühschicht";
         }),
         false, ""},
        {"activity with a quote", st([](TPersAuswState& s) {
             // A value that contains a double quote is put in single quotes in the filter, and the
             // umlaut is upper-cased along with the rest.
             s.taetigkeitIndex = 2;
             s.taetigkeit = "Monteur \"Kälte\"";
         }),
         true, "UPPER(TAETIGKEIT)==PADR('MONTEUR \"KÄLTE\"',30,\" \")"},
        {"time regime by its code", st([](TPersAuswState& s) {
             // Only the code "F01" may reach the filter; the description after it would never
             // equal a three-character field.
             s.zeitRegiIndex = 1;
             s.zeitRegi = "F01 Frühschicht";
         }),
         true, "UPPER(ZEITREGI)==PADR(\"F01\",3,\" \")"},
        {"entry range and inactive hidden", st([](TPersAuswState& s) {
             // In the expected text the second of the two dots after "and" belongs to the operator
             // .not., so it is no typing error.
             s.eintrittVon = rtl::EncodeDate(2024, 1, 1);
             s.eintrittBis = rtl::EncodeDate(2024, 12, 31);
             s.noInaktiv = true;
         }),
         true, "EINTRITT>=CTOD(\"01.01.2024\").and.EINTRITT<=CTOD(\"31.12.2024\").and..not.INAKTIV"},
        {"a to-date alone is no filter",
         st([](TPersAuswState& s) { s.eintrittBis = rtl::EncodeDate(2024, 1, 1); }), false,
         "EINTRITT>=CTOD(\"01.01.1980\").and.EINTRITT<=CTOD(\"01.01.2024\")"},
        {"insurance and free texts", st([](TPersAuswState& s) {
             // This text holds both kinds of quote, so neither can enclose it whole. The filter
             // splits it at the double quote and joins three pieces: X'Y, the quote itself and Z.
             // Index 4 ends up as field ZUSATZ_5, since the fields count from 1.
             s.kkNr = "10001";
             s.zusatz[4] = "x'y\"z";
         }),
         true, "UPPER(KKNR)==PADR(\"10001\",5,\" \").and.UPPER(ZUSATZ_5)=(\"X'Y\"+'\"'+\"Z\")"},
        {"the table's own condition counts", st([](TPersAuswState& s) { s.persQuery = "ID=\"M\""; }), true,
         ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PersStateHasFilter(c.s), c.hasFilter) << c.what;
        EXPECT_EQ(FilterOf(c.s), c.filter) << c.what;
    }
}

// Does the same for the ten free texts of the additional data. The last case fills the first and
// the tenth text, which checks both ends of the numbering from ZUSATZ_1 to ZUSATZ_10.
TEST_F(PersAuswTest, AdditionalDataTextsGiveQueryRecordAndFilter) {
    TNbxMatAddTable add(services.dir);
    ASSERT_TRUE(add.Open());
    add.QueryByRecordOnlyMarkes = true;
    struct Case {
        TMLJOAddTexts texts;
        bool hasFilter;
        std::string filter;
    } cases[] = {
        {{}, false, ""},
        {{"", "ab"}, true, "UPPER(ZUSATZ_2)=\"AB\""},
        {{"1\"", "", "", "", "", "", "", "", "", "z'"},
         true,
         "UPPER(ZUSATZ_1)='1\"'.and.UPPER(ZUSATZ_10)=\"Z'\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MLJOAddHasFilter(c.texts), c.hasFilter);
        TMLJOAddQueryRec q = MLJOAddQueryFromTexts(c.texts);
        add.QueryByRecord(&q);
        EXPECT_EQ(add.QueryStr, c.filter);
    }
    TMLJOAddAuswDlg dlg(nullptr);
    dlg.SetTable(&add);
    EXPECT_EQ(dlg.NbxEdit_Zusatz[9]->LabelCaption(), "Zusatz 10");
    EXPECT_FALSE(dlg.HasFilter(nullptr));
    // The third box is filled and read back as element 2, so the order of the boxes and of the
    // texts has to be the same.
    dlg.NbxEdit_Zusatz[2]->UserTypes("rot");
    EXPECT_TRUE(dlg.HasFilter(nullptr));
    EXPECT_EQ(dlg.Texts()[2], "rot");
}

TEST_F(PersAuswTest, DialogListsComeFromTheTableAndTheLibrary) {
    // Has to be set before SetTable, because the dialog fills its lists when it gets the table.
    lib.zeitRegimeText = " F01 Frühschicht\r\n S02 Spätschicht\r\n";
    pers->SetSpeedMode(true);
    // Two different activities give three entries with the empty one. The checks below expect them
    // in the order of the rows, "Monteur" before "Büro", and not sorted.
    for (const char* a : {"Monteur", "Büro"}) {
        ASSERT_TRUE(pers->AppendBlank());
        pers->ReplaceString("ID", "M");
        pers->ReplaceString("TAETIGKEIT", a);
        pers->ReplaceString("LOHNGR", "L1");
    }
    pers->Commit();
    pers->SetSpeedMode(false);
    TPersAuswDlg dlg(nullptr);
    dlg.SetTable(pers.get());
    EXPECT_EQ(dlg.HelpContext(), 10019);
    EXPECT_EQ(dlg.NbxComboBox_Taetigkeit->ItemCount(), 3);  // the empty entry first
    EXPECT_EQ(dlg.NbxComboBox_Taetigkeit->Items(1), "Monteur");
    EXPECT_EQ(dlg.NbxComboBox_Taetigkeit->ItemIndex(), 0);
    EXPECT_EQ(dlg.DateEdit_EintrittVon->LabelCaption(), "Eintritt von");
    EXPECT_EQ(dlg.NbxEdit_KKNr->LabelCaption(), "Krankenkasse");
    EXPECT_FALSE(dlg.HasFilter(nullptr));
    // No FilterChanged is needed here: HasFilter and State read the controls at the time of the
    // call.
    dlg.NbxComboBox_Taetigkeit->SetItemIndex(2);
    dlg.CheckBox_NoInaktiv->SetChecked(true);
    EXPECT_TRUE(dlg.HasFilter(nullptr));
    TPersQueryRec q = PersQueryFromState(dlg.State());
    EXPECT_EQ(q.Taetigkeit, "Büro");
    EXPECT_TRUE(q.NoInaktiv);
    // The dialog has no control for these two fields, so they have to keep the defaults of the
    // record.
    EXPECT_FALSE(q.GroupsAlways);
    EXPECT_TRUE(q.ID.empty());
}

}  // namespace
}  // namespace documents
