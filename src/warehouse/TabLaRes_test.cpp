// Reservations: one validity rule for the query terms, the totals and the stock columns; the
// plain query the shop's reservation run uses; the record transfer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

// Fixture for the reservation tests. The rows of BuildWarehouse have different quantities, so a
// sorted list of quantities identifies the selected rows whatever order the table delivers them
// in.
class TabLaResTest : public testing::WarehouseTest {
  protected:
    // The quantities of the rows of the current selection, sorted.
    std::vector<double> Selected() {
        std::vector<double> v;
        // Speed mode is on only for the walk and is switched off again before the test goes on
        // with the table. An empty selection never enters the loop and gives an empty vector.
        res->SetSpeedMode(true);
        for (bool more = res->GoTop(); more && !res->EOF_(); more = res->Skip())
            v.push_back(res->GetDouble("MENGE"));
        res->SetSpeedMode(false);
        std::sort(v.begin(), v.end());
        return v;
    }
};

// Puts the same day to four questions: valid on, the totals, expired before and still valid after.
// Both ends of a period count: quantity 1 runs from -5 to -1 and is valid on either day, but has
// expired when day 0 is asked. Quantity 5 starts at 06:00 of day 0 and is valid on that day all
// the same.
TEST_F(TabLaResTest, ReservationsValidOnADay) {
    BuildWarehouse();
    // The fixture's rows by quantity: 2 open-ended from day -10; 1 from -5 to -1; 4 open-ended
    // from +2; 3 from -1 to +1; 5 on day 0 only (starting at 06:00).
    struct Case {
        int day;
        std::vector<double> valid;
        std::vector<double> expiredBefore;
        std::vector<double> stillValidAfter;
    } cases[] = {
        {-20, {}, {}, {1, 2, 3, 4, 5}},       {-5, {1, 2}, {}, {1, 2, 3, 4, 5}},
        {-1, {1, 2, 3}, {}, {1, 2, 3, 4, 5}}, {0, {2, 3, 5}, {1}, {2, 3, 4, 5}},
        {1, {2, 3}, {1, 5}, {2, 3, 4}},       {2, {2, 4}, {1, 3, 5}, {2, 4}},
        {30, {2, 4}, {1, 3, 5}, {2, 4}},
    };
    for (const Case& c : cases) {
        TLaResQueryRec q{};
        q.ValidOn = kToday + c.day;
        res->QueryByRecord(&q);
        EXPECT_EQ(Selected(), c.valid) << "valid on " << c.day;
        TLaResSumRec sums{};
        // The valid-on query is dropped first, so SumOfQueryOn has to tell valid rows from the
        // others itself instead of counting a selection that is already narrowed.
        res->ResetQuery();
        ASSERT_TRUE(res->SumOfQueryOn(&sums, kToday + c.day));
        EXPECT_EQ(sums.ValidCount, static_cast<int>(c.valid.size())) << c.day;
        double menge = 0;
        for (double m : c.valid)
            menge += m;
        // For day 0 the quantities 2, 3 and 5 make a count of 3 and a sum of 10.
        EXPECT_DOUBLE_EQ(sums.ValidMenge, menge) << c.day;

        q = {};
        q.ExpiredBefore = kToday + c.day;
        res->QueryByRecord(&q);
        EXPECT_EQ(Selected(), c.expiredBefore) << "expired before " << c.day;
        q = {};
        // This term is the complement of the previous one: for day 1 they give {2, 3, 4} and {1,
        // 5}. Rows that have not begun yet, such as quantity 4 on that day, belong here too.
        q.StillValidAfter = kToday + c.day;
        res->QueryByRecord(&q);
        EXPECT_EQ(Selected(), c.stillValidAfter) << "still valid after " << c.day;
    }
    TLaResQueryRec q{};
    q.ValidOn = kToday;
    res->QueryByRecord(&q);
    EXPECT_EQ(res->AuswStrings.Count(), 2);
    EXPECT_EQ(res->AuswStrings[1], "Gültig am 15.03.2026");
}

// Stores one reservation per case and totals it alone. An end of 0 stands for open-ended.
TEST_F(TabLaResTest, TotalsOnTheEdgesOfValidity) {
    OpenAll();
    struct Case {
        double von, bis;
        int valid, future, expired;
    } cases[] = {
        // From today with its end yesterday: neither valid, future nor expired.
        {kToday, kToday - 1, 0, 0, 0},
        // Without end from tomorrow: future; from today: valid.
        {kToday + 1, 0, 0, 1, 0},
        {kToday, 0, 1, 0, 0},
        {kToday - 3, kToday - 2, 0, 0, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string nr = "E" + std::to_string(++n);
        TLaResRec r = Reservation("001", nr, 1, c.von, c.bis, "A2600001");
        ASSERT_TRUE(res->RecordToRec(r, true));
        TLaResQueryRec q{};
        // Equal bounds select just this case's number, "E2" in the second round, so the rows
        // stored in earlier rounds stay out of the totals and Count is 1.
        q.NrVon = nr;
        q.NrBis = nr;
        ASSERT_TRUE(res->ExecQuery(q));
        TLaResSumRec s{};
        ASSERT_TRUE(res->SumOfQuery(&s, false));
        EXPECT_EQ(s.Count, 1);
        EXPECT_EQ(s.ValidCount, c.valid) << c.von << " " << c.bis;
        EXPECT_EQ(s.FutureCount, c.future) << c.von << " " << c.bis;
        EXPECT_EQ(s.ExpiredCount, c.expired) << c.von << " " << c.bis;
    }
}

TEST_F(TabLaResTest, PlainQueryByDocumentFindsItsRowsWhateverBoundIsLeftEmpty) {
    BuildWarehouse();
    TLaResQueryRec q{};
    q.Dok = "A2600001";
    // The document number is filled with blanks to 12 characters for the comparison, here 8
    // characters and 4 blanks.
    EXPECT_EQ(TNbxLaResTable::ExecQueryFilter(q), "(UPPER(DOKUMENT)==\"A2600001    \")");
    ASSERT_TRUE(res->ExecQuery(q));
    EXPECT_EQ(Selected(), (std::vector<double>{1, 2}));
    // The upper bound is still empty and must set no limit; taken as a value, it would shut out
    // every number from "M001" on.
    q.NrVon = "M001";
    ASSERT_TRUE(res->ExecQuery(q));
    EXPECT_EQ(Selected(), (std::vector<double>{1, 2}));
    q = {};
    // Now only the upper bound narrows the result, and quantity 4 drops out.
    q.NrBis = "M002";
    ASSERT_TRUE(res->ExecQuery(q));
    EXPECT_EQ(Selected(), (std::vector<double>{1, 2, 3, 5}));
    // The prepared query finds the same rows of a document.
    q = {};
    q.Dok = "A2600001";
    ASSERT_TRUE(res->QueryByRecord(&q));
    EXPECT_EQ(Selected(), (std::vector<double>{1, 2}));
    TLaResArray found;
    EXPECT_EQ(ReadReservations(res.get(), q, found), 2);
}

TEST_F(TabLaResTest, RecordTransferBothWays) {
    OpenAll();
    TLaResRec r = Reservation("001", "M001", 2.5, 0, kToday + 7, "A2600001");
    r.p.Lief = "7";
    r.p.KurzText = "Kabel";
    r.Prj = "P2600001";
    r.Kunde = "00012";
    r.Personal = "4711";
    r.LineID = 17;
    r.ID = "M";
    ASSERT_TRUE(res->RecordToRec(r, true));
    TLaResRec back{};
    res->RecToRecord(&back, false);
    EXPECT_DOUBLE_EQ(back.Von, kToday);  // VON 0 writes today
    EXPECT_DOUBLE_EQ(back.Bis, kToday + 7);
    // The supplier comes back three characters wide, filled with zeros.
    EXPECT_EQ(back.p.Lief.Str(), "007");
    EXPECT_EQ(back.p.KurzText.Str(), "Kabel");
    EXPECT_EQ(back.Dok.Str(), "A2600001");
    EXPECT_EQ(back.Prj.Str(), "P2600001");
    EXPECT_EQ(back.Kunde.Str(), "00012");
    EXPECT_EQ(back.Personal.Str(), "4711");
    EXPECT_EQ(back.Typ.Str(), "D");
    EXPECT_EQ(back.LineID, 17);
    EXPECT_EQ(back.ID.Str(), "M");
    EXPECT_DOUBLE_EQ(back.Menge, 2.5);
    // Reading a row also fills the Old fields, so right after the transfer they equal the current
    // values.
    EXPECT_DOUBLE_EQ(back.OldMenge, 2.5);
    EXPECT_DOUBLE_EQ(back.OldVon, kToday);
    EXPECT_EQ(back.OldDok.Str(), "A2600001");
    EXPECT_EQ(back.RecNo, static_cast<std::int32_t>(res->RecNo()));
    EXPECT_EQ(ReservationTypeName(back.Typ.Str()), "Dokument - Reservierung");
    EXPECT_EQ(ReservationTypeName("Q"), "<unbekannt>");
}

TEST_F(TabLaResTest, ReportVariablesOfAReservation) {
    BuildWarehouse();
    // One supplier per line. For supplier "001" the report is expected to show the first line
    // without its leading four characters.
    lib.lieferantenText = " ABCAbele & Co\r\n XYZZett";
    runtime::TAdressenRec a{};
    a.Nr = "00012";
    a.Name = "Kunde Zwölf";
    lib.adressen["00012"] = a;
    TLaResRec r = Reservation("001", "M001", 2, kToday, 0, "A2600001");
    r.Kunde = "00012";
    // The new row stays the current one, and the report variables below are taken from it.
    ASSERT_TRUE(res->RecordToRec(r, true));
    res->ListNameLL = "Reservierungen";
    testing::TRecordingTarget ll;
    res->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
    EXPECT_EQ(ll.values["Res.Liste"], "Reservierungen");
    EXPECT_EQ(ll.values["Res.LiefName"], "Abele & Co");
    EXPECT_EQ(ll.values["Res.Dokument"], "Angebot " + FormatDokNr("A2600001"));
    EXPECT_EQ(ll.values["Res.Projekt"], "");
    EXPECT_EQ(ll.values["Res.Name1"], "Kunde Zwölf");
    EXPECT_EQ(ll.values["Res.Reserviert"], "200");
    EXPECT_EQ(ll.values["Res.Bis"], "0");
    // The same target is used again, so the values checked below must have replaced those of the
    // first call.
    res->DefineLLFields(ll, tables::TLLDefineMode::lldmEmpty, false);
    EXPECT_EQ(ll.values["Res.LiefName"], "<unbekannt>");
    EXPECT_EQ(ll.values["Res.Name1"], "");
}

}  // namespace
}  // namespace warehouse
