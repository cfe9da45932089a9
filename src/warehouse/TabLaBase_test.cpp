// The base of the stock tables: the query by record with its group filter, the list filter of a
// group, the totals of a selection with stock groups summed apart by location, and the texts of
// the value fields.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/vcl/Dialogs.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

// Checks the stock tables end to end on a small warehouse that the fixture builds. Most tests fill
// a query record, run QueryByRecord on the positions or the sums and then read the result through
// Selected, the totals or a report walk. The order of calls matters: the query fixes the rows,
// SumOfQuery works on that selection and leaves the group lists behind, and GoTopLL,
// DefineLLFields and SkipLL then hand out those groups before the rows. The tables belong to the
// fixture, so switches such as the label mode or the group sorting stay set until a test changes
// them.
class TabLaBaseTest : public testing::WarehouseTest {
  protected:
    // The selected rows as "Ort/Nr" (positions) or "Nr" (sums).
    std::vector<std::string> Selected(TNbxLaBaseTable& t, bool withOrt) {
        std::vector<std::string> v;
        t.SetSpeedMode(true);
        // The rows come in the table's active order, which is why tests that compare several rows
        // call SetOrder(1) first. An empty selection ends the loop at once and gives an empty
        // list. The fields are trimmed so that padding does not get into the comparison.
        for (bool more = t.GoTop(); more && !t.EOF_(); more = t.Skip())
            v.push_back((withOrt ? rtl::Trim(t.GetString("ORT")) + "/" : std::string()) +
                        rtl::Trim(t.GetString("NR")));
        t.SetSpeedMode(false);
        return v;
    }
};

TEST_F(TabLaBaseTest, QueryByRecordTermsAndLines) {
    BuildWarehouse();
    pos->SetOrder(1);
    struct Case {
        const char* what;
        TLaPosQueryRec q;
        std::vector<std::string> rows;
        // Left empty, the condition texts of the case are not compared.
        std::vector<std::string> lines;
    };
    // Each record starts out value-initialised, so a case names just the fields it sets and no
    // condition leaks in from another case.
    auto rec = [](auto fill) {
        TLaPosQueryRec q{};
        fill(q);
        return q;
    };
    std::vector<Case> cases = {
        {"range at 003",
         rec([](TLaPosQueryRec& q) {
             q.Ort = "003";
             q.NrVon = "M005";
             q.NrBis = "M015";
         }),
         {"003/M005", "003/M010", "003/M015"},
         {"Auswahlbedingungen:", "Lagerort = 003", "von Mat.-Nr  M005  bis  M015"}},
        // Only an upper bound: no number condition.
        {"NrBis alone",
         rec([](TLaPosQueryRec& q) {
             q.Ort = "003";
             q.NrBis = "M005";
         }),
         {"003/M005", "003/M010", "003/M015", "003/M020"},
         {"Auswahlbedingungen:", "Lagerort = 003"}},
        {"stock at 003",
         rec([](TLaPosQueryRec& q) {
             // The positions at 003 exist, as the case before shows, but carry no stock, so the
             // condition leaves no row.
             q.Ort = "003";
             q.BstPositive = true;
         }),
         {},
         {}},
        // 99.6 compares with the whole number 100.
        {"value",
         rec([](TLaPosQueryRec& q) {
             q.Ort = "002";
             q.MidEKGreater = true;
             q.MidEKValue = 99.6;
         }),
         {},
         {}},
        {"value 19",
         rec([](TLaPosQueryRec& q) {
             q.Ort = "002";
             q.MidEKGreater = true;
             // 18.6 is rounded to 19 before it is compared, and the condition text shows the
             // rounded 19,00 as well.
             q.MidEKValue = 18.6;
         }),
         {"002/M019"},
         {"Auswahlbedingungen:", "Lagerort = 002", "Mittl. Bestandswert größer als 19,00 DM"}},
    };
    for (const Case& c : cases) {
        pos->QueryByRecord(&c.q);
        EXPECT_EQ(Selected(*pos, true), c.rows) << c.what;
        if (!c.lines.empty()) {
            std::vector<std::string> lines;
            for (int i = 0; i < pos->AuswStrings.Count(); ++i)
                lines.push_back(pos->AuswStrings[i]);
            EXPECT_EQ(lines, c.lines) << c.what;
        }
    }
    TLaPosQueryRec q{};
    q.MidEKGreater = true;
    q.MidEKValue = 99.6;
    // In this mode the test reads the condition as a filter expression from QueryStr. The value
    // condition brings IST>0 with it, although BstPositive is not set.
    pos->QueryByRecordOnlyMarkes = true;
    pos->QueryByRecord(&q);
    EXPECT_EQ(pos->QueryStr, "(MIDEK>=100).and.(IST>0)");
}

TEST_F(TabLaBaseTest, GroupFilterKeepsTheGroupsArticles) {
    BuildWarehouse();
    TLaPosQueryRec q{};
    q.GroupNr = "0000000004";
    q.GroupTyp = "U";
    // GroupOrt is part of the group's key, together with type and number, and does not restrict
    // the rows. Ort stays empty, so M007 is found at 002 too, although the group belongs to 001.
    q.GroupOrt = "001";
    pos->SetOrder(1);
    ASSERT_TRUE(pos->QueryByRecord(&q));
    EXPECT_EQ(Selected(*pos, true), (std::vector<std::string>{"001/M007", "001/M008", "002/M007"}));
    // Entry 0 is the heading "Auswahlbedingungen:", so the conditions start at 1.
    EXPECT_EQ(pos->AuswStrings[1], "Gruppe = 0000000004");
    rtl::TStringList filter;
    std::string auswahl;
    pos->SQLGetSpecialFilter(filter, false, auswahl);
    ASSERT_EQ(filter.Count(), 1);
    // Each key is padded to the full 23 characters of LIEF+NR, 3 for the supplier and 20 for the
    // number; an unpadded key would not equal the expected text.
    EXPECT_EQ(filter[0], "LIEF+NR IN(\"" + LaPad("ABCM007", 23) + "\",\"" + LaPad("ABCM008", 23) + "\")");
    // The same list is passed again without being cleared: the method replaces what it held, so
    // entry 0 is now the negated condition.
    pos->SQLGetSpecialFilter(filter, true, auswahl);
    EXPECT_EQ(filter[0].substr(0, 15), "LIEF+NR NOT IN(");

    // A group without members yields no rows.
    AddGroup("001", "0000000006", 'U', "leer");
    q.GroupNr = "0000000006";
    EXPECT_FALSE(pos->QueryByRecord(&q));
    // A group without members must still give a condition. An empty filter list means that no
    // group was chosen, as the end of this test shows, and that would let every article through.
    pos->SQLGetSpecialFilter(filter, false, auswahl);
    EXPECT_EQ(filter[0], "LIEF+NR IN(#0##0#)");
    // Members and positions whose numbers differ in case still meet.
    AddPosition(Position("001", "M021", 1, 1));
    AddPosition(Position("001", "m022", 1, 1));
    AddGroup("001", "0000000007", 'U', "Schreibweisen");
    ref->SetSpeedMode(true);
    // AppendSubPos is given no group, so the right group has to be the current one before the
    // members are added.
    ASSERT_TRUE(ref->GoToGroup("U", "001", "0000000007"));
    // The spellings are crossed on purpose: position M021 meets member m021, and position m022
    // meets member M022. The rows found keep the spelling of the position.
    for (const char* nr : {"m021", "M022"})
        EXPECT_TRUE(ref->AppendSubPos(Position("001", nr, 0, 0)));
    ref->SetSpeedMode(false);
    q.GroupNr = "0000000007";
    ASSERT_TRUE(pos->QueryByRecord(&q));
    EXPECT_EQ(Selected(*pos, true), (std::vector<std::string>{"001/M021", "001/m022"}));
    // Without a group: no list filter.
    q.GroupNr = "";
    pos->QueryByRecord(&q);
    pos->SQLGetSpecialFilter(filter, false, auswahl);
    EXPECT_EQ(filter.Count(), 0);
}

TEST_F(TabLaBaseTest, TotalsOfTheQueryWithStockGroupsApartByLocation) {
    BuildWarehouse();
    TLaPosQueryRec q{};
    q.NrVon = "M006";
    q.NrBis = "M013";
    ASSERT_TRUE(pos->QueryByRecord(&q));
    TLaPosSumRec sums{};
    TLaRefRec groups{};
    // Knows a single article, M006, which has 6 in stock at 001. That gives one row found in the
    // master data, 6 * 10 = 60 for purchase and 6 * 20 = 120 for sales; rows without a price still
    // count in the stock sum.
    TLaArticlePriceLookup prices = [](const std::string& key, bool, double& ek, double& vk) {
        if (key != LaPad("ABCM006", 23)) return false;
        ek = 10;
        vk = 20;
        return true;
    };
    ASSERT_TRUE(pos->SumOfQuery(&prices, &sums, false, &groups));
    // Rows: M006..M013 at 001 (8), M007, M009, M011, M013 at 002, M010 at 003: 13.
    EXPECT_EQ(sums.TotalCount, 13);
    // M007@001, M008@001 and M013@002 are in stock groups: the same group number at two
    // locations is two groups.
    ASSERT_EQ(pos->GroupList().size(), 2u);
    // The two counts split the 13 rows: 10 single ones and 3 whose stock goes into the group
    // totals instead of SumIst.
    EXPECT_EQ(sums.NotInGroupCount, 10);
    EXPECT_EQ(sums.InGroupCount, 3);
    // Single rows: 001 M006, M009..M013 (6+9+10+11+12+13 = 61), 002 M007 (14), M009 (18),
    // M011 (22), 003 M010 (0).
    EXPECT_DOUBLE_EQ(sums.SumIst, 61 + 14 + 18 + 22);
    EXPECT_EQ(sums.InStammCount, 1);
    EXPECT_DOUBLE_EQ(sums.SumEK, 60);
    EXPECT_DOUBLE_EQ(sums.SumVK, 120);
    // Group 0000000004 at 001 holds M007 and M008 (7 + 8 = 15), the one at 002 holds M013 (26),
    // together 41.
    EXPECT_DOUBLE_EQ(groups.Ist, 7 + 8 + 26);
    EXPECT_EQ(groups.GrpCount, 2);
    EXPECT_EQ(groups.ValidPosCount, 3);
    // One row that cannot be summed fails the whole result: a total missing a row is no total.
    TLaArticlePriceLookup failing = [](const std::string& key, bool, double&, double&) -> bool {
        if (key == LaPad("ABCM010", 23)) throw std::runtime_error("Lesefehler");
        return false;
    };
    TLaPosSumRec partial{};
    // The exception from the lookup does not leave SumOfQuery; it shows up as the false result.
    // Passing no group record leaves out the group totals.
    EXPECT_FALSE(pos->SumOfQuery(&failing, &partial, false, nullptr));
    // A group's values count all its members, also those outside the query.
    q = {};
    q.Ort = "001";
    q.Nr = "M007";
    ASSERT_TRUE(pos->QueryByRecord(&q));
    ASSERT_TRUE(pos->SumOfQuery(nullptr, &sums, false, &groups));
    // Just M007 with 7 is selected, but M008 with 8 belongs to the same group, so the group gives
    // 15. The record still held 41 from the first run, so SumOfQuery starts it afresh instead of
    // adding to it.
    EXPECT_DOUBLE_EQ(groups.Ist, 15);
    // The sum table's rows take a group's values over all locations.
    TLaPosQueryRec sq{};
    sq.Nr = "M013";
    ASSERT_TRUE(sum->QueryByRecord(&sq));
    ASSERT_TRUE(sum->SumOfQuery(nullptr, &sums, false, &groups));
    EXPECT_EQ(sums.TotalCount, 1);
    EXPECT_EQ(sums.NotInGroupCount, 0);
    ASSERT_EQ(sum->GroupList().size(), 1u);
    // In the sums the groups with the same number at 001 and 002 become one: 15 + 26 = 41.
    EXPECT_DOUBLE_EQ(sum->GroupList()[0].Ist, 41);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(TabLaBaseTest, ValueTextsOfArticlesInAStockGroup) {
    BuildWarehouse();
    pos->GetInGroup = true;
    TLaPosQueryRec q{};
    q.Ort = "001";
    q.Nr = "M007";
    ASSERT_TRUE(pos->QueryByRecord(&q));
    pos->First();
    EXPECT_EQ(pos->FieldByName("INGROUP").AsString(), "J");
    EXPECT_EQ(pos->FieldByName("IST").DisplayText(), "*****");
    EXPECT_EQ(pos->FieldByName("MIDEK").DisplayText(), "*****");
    // The last purchase price stays readable; the stars replace the stock and the mean value,
    // which are kept for the group as a whole.
    EXPECT_EQ(pos->FieldByName("LASTEK").DisplayText(), "7,00");
    pos->ShowInventoryGroup = true;
    pos->SetShowReservations(false);
    pos->First();
    // With the group stock switched on, the field shows the 15 of the whole group (7 + 8) in place
    // of the stars, not the 7 of the row.
    EXPECT_EQ(pos->FieldByName("IST").DisplayText(), "15,00");
    q.Nr = "M006";
    ASSERT_TRUE(pos->QueryByRecord(&q));
    pos->First();
    // M006 is in no stock group, so it shows its own stock even while the group display is on.
    EXPECT_EQ(pos->FieldByName("IST").DisplayText(), "6,00");
    EXPECT_EQ(pos->FieldByName("SOLL").DisplayText(), "0,00");
    EXPECT_EQ(pos->FieldByName("LASTZU").DisplayText(), "");
    TLaPosRec p = Position("003", "Z1", 1, 1);
    // Dates are days since 30.12.1899 with the time as a fraction: 45000.25 is 15.03.2023 at a
    // quarter of the day, 06:00. The value 1 in LastAb is shown as no date.
    p.LastZu = 45000.25;
    p.LastAb = 1;
    AddPosition(p);
    q.Ort = "003";
    q.Nr = "Z1";
    ASSERT_TRUE(pos->QueryByRecord(&q));
    pos->First();
    EXPECT_EQ(pos->FieldByName("LASTZU").DisplayText(), "15.03.2023 06:00");
    EXPECT_EQ(pos->FieldByName("LASTAB").DisplayText(), "");
    // Written while a query stood on the positions: the sum row is there all the same.
    TLaPosRec z = p;
    ASSERT_TRUE(sum->GetSumRec(z));
    // Seek looks along the active order, so the order that fits the key has to be set first.
    sum->SetOrder(1);
    ASSERT_TRUE(sum->Seek(LaSumKey("ABC", "Z1")));
    EXPECT_EQ(sum->FieldByName("LASTZU").DisplayText(), "15.03.2023 06:00");
}

TEST_F(TabLaBaseTest, ReportWalkHandsOutLabelsAndGroupsBeforeTheRows) {
    struct Case {
        double ist;
        int labels;
    } cases[] = {{3, 3}, {0, 1}, {2.5, 1}, {-2, 1}, {2.9999999999, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(TNbxLaBaseTable::LabelsForStock(c.ist), c.labels) << c.ist;

    BuildWarehouse();
    lib.lieferantenText = " ABCAbele & Co";
    // Walks the report as a print run does: GoTopLL starts it, DefineLLFields hands out one record
    // and SkipLL moves to the next. The guard ends the loop if EOFLL never becomes true, so a
    // fault fails the comparison instead of hanging the test.
    auto walk = [&]() {
        std::vector<std::string> seen;
        testing::TRecordingTarget ll;
        pos->GoTopLL(ll);
        for (int guard = 0; !pos->EOFLL() && guard < 100; ++guard) {
            pos->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
            seen.push_back(ll.values["Pos.Nr"] + "|" + ll.values["Pos.LiefName"] + "|" +
                           ll.values["Pos.Bestand"]);
            pos->SkipLL(ll);
        }
        return seen;
    };
    TLaPosQueryRec q{};
    q.Ort = "002";
    q.NrVon = "M001";
    q.NrBis = "M003";
    pos->SetOrder(1);
    ASSERT_TRUE(pos->QueryByRecord(&q));
    // M001 has 2 in stock at 002 and M003 has 6, hence 2 and 6 labels. Each label carries the
    // whole stock of the row, written in hundredths: 2.00 becomes "200".
    pos->LabelModeLL = 2;
    EXPECT_EQ(walk(),
              (std::vector<std::string>{"M001|Abele & Co|200", "M001|Abele & Co|200", "M003|Abele & Co|600",
                                        "M003|Abele & Co|600", "M003|Abele & Co|600", "M003|Abele & Co|600",
                                        "M003|Abele & Co|600", "M003|Abele & Co|600"}));
    // Without labels: the stock groups of the last totals come first.
    pos->LabelModeLL = 0;
    q.NrBis = "M013";
    q.NrVon = "M011";
    ASSERT_TRUE(pos->QueryByRecord(&q));
    TLaPosSumRec sums{};
    TLaRefRec groups{};
    // The walk takes its groups from this run. The group of M013 comes first, with its number in
    // the article column, and M013 still follows as a row of its own.
    ASSERT_TRUE(pos->SumOfQuery(nullptr, &sums, false, &groups));
    EXPECT_EQ(walk(), (std::vector<std::string>{"0000000004|<Bestandsgruppe>|2600", "M011|Abele & Co|2200",
                                                "M013|Abele & Co|2600"}));
    testing::TRecordingTarget ll;
    pos->DefineLLFields(ll, tables::TLLDefineMode::lldmDummy, false);
    // Counts are written in hundredths too: "200" stands for 2 rows and "100" for 1 group. The
    // dummy mode already delivers these totals.
    EXPECT_EQ(ll.values["Auswahl.AnzahlTotal"], "200");
    EXPECT_EQ(ll.values["Auswahl.AnzahlGruppen"], "100");
    // The storage groups of an article, number and text apart.
    q.NrVon = "M009";
    q.NrBis = "M009";
    ASSERT_TRUE(pos->QueryByRecord(&q));
    // Run again for the new selection, because the walk starts with the groups of the last totals.
    // M009 at 002 is in no stock group, so the first record is the row itself.
    ASSERT_TRUE(pos->SumOfQuery(nullptr, &sums, false, nullptr));
    pos->GoTopLL(ll);
    pos->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
    EXPECT_EQ(ll.values["Pos.Lagergruppen"], "0000000005 Regal B");
    EXPECT_EQ(ll.values["Pos.LagergruppenNr"], "0000000005");
    EXPECT_EQ(ll.values["Pos.LagergruppenBez"], "Regal B");
}

TEST_F(TabLaBaseTest, MoreThanAThousandStockLabelsOfARowAreAskedFor) {
    OpenAll();
    AddPosition(Position("001", "M001", 1200, 1));
    AddPosition(Position("001", "M002", 2, 1));
    pos->LabelModeLL = 2;
    struct Case {
        int answer;
        std::vector<std::string> labels;  // article: count, in walk order
    };
    const Case cases[] = {{vcl::IDYES, {"M001:1200", "M002:2"}}, {vcl::IDNO, {"M001:1", "M002:2"}}};
    for (const Case& c : cases) {
        dialogs->Clear();
        // The question comes up during the walk, so the answer has to be queued before it starts.
        dialogs->QueueAnswer(c.answer);
        TLaPosQueryRec q{};
        q.Ort = "001";
        pos->SetOrder(1);
        ASSERT_TRUE(pos->QueryByRecord(&q));
        std::vector<std::string> seen;
        testing::TRecordingTarget ll;
        pos->GoTopLL(ll);
        // The guard has to exceed the 1202 records of the "Yes" case, 1200 + 2, or the walk would
        // be cut short.
        for (int guard = 0; !pos->EOFLL() && guard < 2000; ++guard) {
            pos->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
            const std::string nr = ll.values["Pos.Nr"];
            // Counts consecutive records of one article: a new number opens an entry with 0, and
            // the count behind the colon is then raised by one. For M001 the entry goes from
            // "M001:0" to "M001:1" and so on.
            if (seen.empty() || seen.back().rfind(nr + ":", 0) != 0) seen.push_back(nr + ":0");
            std::string& last = seen.back();
            last = nr + ":" + std::to_string(std::stoi(last.substr(nr.size() + 1)) + 1);
            pos->SkipLL(ll);
        }
        EXPECT_EQ(seen, c.labels) << c.answer;
        // Exactly one question per walk: it is asked once for the row and not for each label, and
        // the 2 labels of M002 raise none.
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{"Für den Artikel ABC/M001 würden 1200 Etiketten gedruckt.\r"
                                           "Sollen wirklich 1200 Etiketten gedruckt werden?\r\rBei "
                                           "\"Nein\" wird ein Etikett gedruckt."});
    }
}

TEST_F(TabLaBaseTest, ReportSortedByGroupsPrintsMembersUnderTheirGroup) {
    BuildWarehouse();
    TLaPosQueryRec q{};
    q.Ort = "002";
    q.NrVon = "M009";
    q.NrBis = "M013";
    pos->SetOrder(1);
    ASSERT_TRUE(pos->QueryByRecord(&q));
    // Has to be set before SumOfQuery, which collects the groups and their members for this kind
    // of report.
    pos->SortByGroupsLL = true;
    TLaPosSumRec sums{};
    ASSERT_TRUE(pos->SumOfQuery(nullptr, &sums, false, nullptr));
    ASSERT_EQ(pos->SortGroupList().size(), 1u);
    std::vector<std::string> seen;
    testing::TRecordingTarget ll;
    pos->GoTopLL(ll);
    for (int guard = 0; !pos->EOFLL() && guard < 20; ++guard) {
        pos->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
        // IstGruppe tells the head of a group (1) from an article line (0).
        seen.push_back(ll.values["Pos.Nr"] + "|" + ll.values["Pos.IstGruppe"]);
        pos->SkipLL(ll);
    }
    // The storage group with its two members, then the rows not printed within it.
    EXPECT_EQ(seen, (std::vector<std::string>{"0000000005|1", "M009|0", "M011|0", "M013|0"}));
}

TEST_F(TabLaBaseTest, InventoryListPrintsItsLines) {
    BuildWarehouse();
    TLaTermArray lines(2);
    lines[0].p.Lief = "ABC";
    lines[0].p.Nr = "M002";
    lines[0].Menge = 4;
    lines[1].p.Lief = "ABC";
    lines[1].p.Nr = "M001";
    lines[1].Ort = "001";
    // One line found in its location is enough for the list to be accepted. The first line does
    // not set the mark and is printed all the same.
    lines[1].InLagerOrt = true;
    lines[1].Menge = 1.5;
    lines[1].Ist = 1;
    ASSERT_TRUE(pos->LLSetInventurMode(lines));
    std::vector<std::string> seen;
    testing::TRecordingTarget ll;
    pos->GoTopLL(ll);
    for (int guard = 0; !pos->EOFLL() && guard < 10; ++guard) {
        pos->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
        seen.push_back(ll.values["Pos.Nr"] + "|" + ll.values["Pos.ZählMenge"] + "|" +
                       ll.values["Pos.InGruppe"]);
        pos->SkipLL(ll);
    }
    // The lines keep the order of the array, M002 before M001. The counted quantity is printed in
    // hundredths, so 1.5 gives "150", whatever stock is booked in Ist.
    EXPECT_EQ(seen, (std::vector<std::string>{"M002|400|0", "M001|150|0"}));
    // Without a line in its location there is nothing to list.
    lines[1].InLagerOrt = false;
    EXPECT_FALSE(pos->LLSetInventurMode(lines));
    // Without a report target no long text counts as used.
    EXPECT_FALSE(IsLongTextUsed(nullptr, "Mat"));
    EXPECT_TRUE(IsLongTextUsed(&ll, "Mat"));
}

}  // namespace
}  // namespace warehouse
