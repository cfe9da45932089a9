// Register queries: the query record as an exact filter and its selection lines, values holding
// quotes, and the status check's record run on rows of both key forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/TabDok.h"
#include "platform/rtl/DateTime.h"
#include "ui/ItemFiles.h"

namespace documents {
namespace {

class TabDokQueryTest : public testing::RegisterTest {
  protected:
    // Copies the lines into a vector so that a whole list is compared at once, order included.
    static std::vector<std::string> Lines(const TNbxDokumentTable& t) {
        std::vector<std::string> v;
        for (int i = 0; i < t.AuswStrings.Count(); ++i)
            v.push_back(t.AuswStrings[i]);
        return v;
    }
};

TEST_F(TabDokQueryTest, RecordToFilterAndSelectionLines) {
    // The two masks differ so that the cases show which kind's mask was chosen from the number's
    // first letter.
    options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtAng, "jjmm-nnnn");
    options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtFrei, "nnnnnn");
    // This name is expected back as the label of the project field in the "project and customer"
    // case.
    options.SetStringEntry(runtime::seNameOfKtr, "Kostenträger");
    auto t = OpenRegister();
    // The filters are compared as text only, so no rows are needed and no search runs.
    t->QueryByRecordOnlyMarkes = true;
    // Read from the list itself, so the expected line does not depend on how the entry is worded.
    const std::string versandart = ui::VersandArtenList()->Name(2);
    struct Case {
        const char* what;
        TDokQueryRec rec;
        std::string filter;
        std::vector<std::string> lines;
    };
    // Starts from a default record, so each case sets just the fields it is about and the rest
    // must add nothing.
    auto rec = [](auto fill) {
        TDokQueryRec r;
        fill(r);
        return r;
    };
    const Case cases[] = {
        {"status check",
         rec([](TDokQueryRec& r) {
             r.VonName = "XA00000";
             r.BisName = "XZ99999";
             // ProjName leaves no trace in the expected filter or lines; the project term is built
             // from Projekt.
             r.ProjName = "P0000001";
             r.Expression = "CHANGED>=46023.500000";
         }),
         "UPPER(NAME)>=PADR(\"XA00000\",12,\" \").and.UPPER(NAME)<=PADR(\"XZ99999\",12,\"Z\")"
         ".and.(CHANGED>=46023.500000)",
         {"von Nummer  A00000  bis  Z99999"}},
        {"range in the kind's mask",
         rec([](TDokQueryRec& r) {
             // Lower case is raised before the compare and before the letter is looked up. With
             // the mask "jjmm-nnnn", "AV90001" reads as year code V for 21, month 9 and number
             // 0001, shown as 2109-0001.
             r.VonName = "av90001";
             r.BisName = "AV90099";
         }),
         "UPPER(NAME)>=PADR(\"AV90001\",12,\" \").and.UPPER(NAME)<=PADR(\"AV90099\",12,\"Z\")",
         {"von Nummer  2109-0001  bis  2109-0099"}},
        {"one end of a range, status 0",
         rec([](TDokQueryRec& r) {
             // The missing upper end drops the name range completely, while status 0 still
             // filters.
             r.VonName = "XA00000";
             r.Status = 0;
             r.StatusString = "offen";
         }),
         "STATUS=0",
         {"Status = offen"}},
        {"project and customer",
         rec([](TDokQueryRec& r) {
             // A value holding a double quote is written between single quotes. The customer is
             // compared with a plain "=", project and account with "==" after padding to 12 and 5
             // characters.
             r.Kunde = "1\"2";
             r.Projekt = "p\"1";
             r.Konto = "8400";
         }),
         "UPPER(KUNDE)='1\"2'.and.UPPER(PROJNAME)==PADR('P\"1',12,\" "
         "\").and.UPPER(KONTO)==PADR(\"8400\",5,\" \")",
         {"Kunden-Nr = 1\"2", "Kostenträger = P\"1", "Konto = 8400"}},
        {"both quotes",
         rec([](TDokQueryRec& r) { r.PersNr = "a'\"b"; }),
         "UPPER(PERSNR)==PADR((\"A'\"+'\"'+\"B\"),9,\" \")",
         {"Vertreter = a'\"b"}},
        {"dates, dispatch, follow-up, shipping, free texts",
         rec([&](TDokQueryRec& r) {
             r.VonDatum = rtl::EncodeDate(2026, 1, 1);
             r.BisDatum = rtl::EncodeDate(2026, 12, 31);
             // -1 turns into "before 01.01.1980" in the filter, and the line speaks of unfinished
             // projects instead of a date.
             r.VonPostAusDat = -1;
             // Only the end is given, so the filter starts at 01.01.1980 and the line names just
             // the end date.
             r.WVorlage = rtl::EncodeDate(2026, 1, 15);
             r.Versandart = 2;
             // This value is shown as "<keine Auswahl>" in the line but goes into the filter
             // unchanged.
             r.Zusatz2 = "*NBX*";
             r.Zusatz5 = "Dach";
         }),
         "DATUM>=CTOD(\"01.01.2026\").and.DATUM<=CTOD(\"31.12.2026\").and.POSTAUSDAT<CTOD(\"01.01.1980\")"
         ".and.VERSANDART=2.and.WVORLAGE>=CTOD(\"01.01.1980\").and.WVORLAGE<=CTOD(\"15.01.2026\")"
         ".and.UPPER(ZUSATZ_2)=\"*NBX*\".and.UPPER(ZUSATZ_5)=\"DACH\"",
         {"Datum vom 01.01.2026 bis 31.12.2026", "nur unbeendete Projekte", "Versandart = " + versandart,
          "Wiedervorlage bis 15.01.2026", "Zusatz 2 = <keine Auswahl>", "Zusatz 5 = Dach"}},
        {"expression alone",
         rec([](TDokQueryRec& r) {
             // As the sole term the expression stands without added parentheses, unlike in the
             // status check case.
             r.Expression = "ID=\"1\"";
             r.ExpressionInfo = "nur Angebote";
         }),
         "ID=\"1\"",
         {"nur Angebote"}},
        {"nothing", TDokQueryRec{}, "", {}},
    };
    // One table serves all cases, so each call must also clear what the previous one left. The
    // empty record at the end proves it, since it follows a case with both a filter and a line.
    for (const Case& c : cases) {
        EXPECT_TRUE(t->QueryByRecord(&c.rec)) << c.what;
        EXPECT_EQ(t->QueryStr, c.filter) << c.what;
        EXPECT_EQ(Lines(*t), c.lines) << c.what;
    }
}

TEST_F(TabDokQueryTest, StatusCheckAndQuotedProjectFindTheirRows) {
    auto t = OpenRegister();
    // Each row tests one limit of the status check. XV90001 has too old a change, XV90002 passes,
    // XZZ26010001 has "Z" where the upper end has "9", and AV90001 sorts before "XA00000" although
    // its change is recent enough.
    struct Row {
        const char* id;
        const char* name;
        const char* proj;
        double changed;
    } rows[] = {
        {"9", "XV90001", "P1", 46000.25},
        {"9", "XV90002", "P\"1", 46023.75},
        {"9", "XZZ26010001", "P1", 46024},
        {"1", "AV90001", "P\"1", 46024},
    };
    t->SetSpeedMode(true);
    for (const Row& r : rows) {
        ASSERT_TRUE(t->AppendBlank());
        t->ReplaceString("ID", r.id);
        t->ReplaceString("NAME", r.name);
        t->ReplaceString("PROJNAME", r.proj);
        t->ReplaceDouble("CHANGED", r.changed);
    }
    t->Commit();
    t->SetSpeedMode(false);
    // Returns the names in the order the table delivers them, here the order of appending. A query
    // that returns false gives an empty list, just like one without a match.
    auto found = [&](const TDokQueryRec& q) {
        std::vector<std::string> names;
        if (!t->QueryByRecord(&q)) return names;
        for (t->GoTop(); !t->EOF_(); t->Skip())
            names.push_back(t->GetTrimString("NAME"));
        return names;
    };
    TDokQueryRec status;
    status.VonName = "XA00000";
    status.BisName = "XZ99999";
    status.Expression = "CHANGED>=46023.500000";
    // The 12-character key sorts above the range; the old change is before the stamp.
    EXPECT_EQ(found(status), std::vector<std::string>{"XV90002"});
    TDokQueryRec project;
    // The lower-case value with its quote must find the rows of both kinds, as the project term
    // does not look at ID.
    project.Projekt = "p\"1";
    EXPECT_EQ(found(project), (std::vector<std::string>{"XV90002", "AV90001"}));
    TDokQueryRec none;
    // Pasted between double quotes as it is, this text would end the literal and add a condition
    // that is true for every row. Handled as a plain value it matches no customer.
    none.Kunde = "\").or.(.T.";
    EXPECT_TRUE(found(none).empty());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TabDokQueryTest, AYearsArchiveSourceHoldsItsDocumentsButNoProjects) {
    auto t = OpenRegister();
    // The project lies within the year and must be dropped by its ID alone; AZZ26010001 must be
    // dropped by its date alone.
    struct Row {
        const char* id;
        const char* name;
        int year;
    } rows[] = {{"0", "P0000001", 2025},
                {"1", "AZC0001", 2025},
                {"3", "RZC0001", 2025},
                {"1", "AZZ26010001", 2026},
                {"C", "F1", 2025}};
    t->SetSpeedMode(true);
    for (const Row& r : rows) {
        ASSERT_TRUE(t->AppendBlank());
        t->ReplaceString("ID", r.id);
        t->ReplaceString("NAME", r.name);
        // The dates sit on both sides of the year's edge: 31 December 2025 must be included, 1
        // January 2026 must not.
        t->ReplaceDate("DATUM", rtl::EncodeDate(r.year, r.year == 2025 ? 12 : 1, r.year == 2025 ? 31 : 1));
    }
    t->Commit();
    t->SetSpeedMode(false);
    ASSERT_TRUE(t->ArchivSetSourceQuery(2025));
    // The doubled parentheses come from two places: one pair belongs to the archive expression,
    // the other is added when it is joined to the date terms.
    EXPECT_EQ(t->QueryStr,
              "DATUM>=CTOD(\"01.01.2025\").and.DATUM<=CTOD(\"31.12.2025\").and.((.not.(ID=\"0\")))");
    std::vector<std::string> names;
    for (t->GoTop(); !t->EOF_(); t->Skip())
        names.push_back(t->GetTrimString("NAME"));
    EXPECT_EQ(names, (std::vector<std::string>{"AZC0001", "RZC0001", "F1"}));
}

TEST_F(TabDokQueryTest, StatusOfAnEventIsKeptInTheTableSettings) {
    auto t = OpenRegister();
    EXPECT_EQ(t->GetStatusOfEvent(TDokStatusEvent::dseProjGesperrt), -1);
    t->SetStatusOfEvent(TDokStatusEvent::dseProjGesperrt, 4);
    // A second table object, opened while the first still exists, must read the 4 from the stored
    // settings and not from the first object's memory.
    auto again = OpenRegister();
    EXPECT_EQ(again->GetStatusOfEvent(TDokStatusEvent::dseProjGesperrt), 4);
}

}  // namespace
}  // namespace documents
