// Stock positions and their sums: the sums a warehouse's position writes leave, a write and a
// delete of a position with the sum row following, the record transfer both ways, and the
// reservation columns of a position.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/xbase/PeerTestUtil.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

// Adds nothing to testing::WarehouseTest; the class only gives these tests a suite name of their
// own, so shared setup belongs in the base.
class TabLaPosTest : public testing::WarehouseTest {};

TEST_F(TabLaPosTest, SumsOfTheWarehouseFollowFromItsPositions) {
    BuildWarehouse();
    struct Case {
        int article;
        double ist, midEK;
    } cases[] = {
        // 001 only.
        {2, 2, 2},
        // 001 (1 at 1.00) and 002 (2 at 2.00): value 5 over stock 3.
        {1, 3, 1.67},
        // 001 (5 at 5.00), 002 (10 at 6.00), 003 (0 at 9.00): 85 / 15.
        {5, 15, 5.67},
        {10, 10, 10},
    };
    for (const Case& c : cases) {
        // Only supplier and number are set: GetSumRec looks the row up by these two and fills in
        // the rest.
        TLaPosRec r{};
        r.Lief = "ABC";
        r.Nr = testing::ArticleNr(c.article);
        ASSERT_TRUE(sum->GetSumRec(r)) << c.article;
        EXPECT_DOUBLE_EQ(r.Ist, c.ist) << c.article;
        // The tolerance is far below a cent, so the row has to hold the rounded average: 5 / 3
        // must come back as 1.67, and the bare quotient 1.666... would fail.
        EXPECT_NEAR(r.MidEK, c.midEK, 1e-9) << c.article;
        EXPECT_EQ(r.Such.Str(), "SUCH-" + testing::ArticleNr(c.article));
    }
    // One row per article against one per location and article: the 34 positions fold into 20
    // sums.
    EXPECT_EQ(sum->RecCount(), 20u);
    EXPECT_EQ(pos->RecCount(), 34u);
}

TEST_F(TabLaPosTest, TheOtherEngineReadsTheWarehouseFiles) {
    BuildWarehouse();
    // Deletes and emptied reference rows leave files the other engine accepts too.
    UseDialogs<tables::testing::YesDialogs>();
    // Stock and price are 0 because this record only serves to build the lookup key. It is not
    // written.
    TLaPosRec p = Position("001", "M002", 0, 0);
    TLaPosLookupKey k = PositionLookupKey(p);
    pos->SetOrder(k.Order);
    ASSERT_TRUE(pos->Seek(k.Key));
    ASSERT_TRUE(pos->SmartDelete());
    ASSERT_TRUE(ref->GoToGroup("U", "001", "0000000004"));
    ref->Delete();
    struct Case {
        const char* file;
        int tags;
    } cases[] = {{"LaPos.dbf", 23}, {"LaSum.dbf", 10}, {"LaRef.dbf", 15}, {"LaRes.dbf", 18}};
    // The tables are closed before the other engine opens the files, so it judges what is on disk
    // and not what this process still holds.
    pos->Close();
    sum->Close();
    ref->Close();
    res->Close();
    for (const Case& c : cases) {
        xbase::peer::Run verify = xbase::peer::Verify(services.File(c.file));
        EXPECT_EQ(verify.rc, 0) << c.file << ": " << verify.out;
        EXPECT_NE(verify.out.find(std::to_string(c.tags) + " tags"), std::string::npos) << verify.out;
    }
}

TEST_F(TabLaPosTest, NewSumRowsAreAnnouncedOnce) {
    OpenAll();
    AddPosition(Position("001", "M001", 1, 1));
    AddPosition(Position("002", "M001", 2, 2));
    AddPosition(Position("001", "M002", 1, 1));
    // Three writes touch two articles. The second location of M001 finds the sum row already there
    // and adds no entry, and the entries stand in the order of the writes.
    EXPECT_EQ(lib.sumChanges, (std::vector<std::string>{"ABC/M001:1", "ABC/M002:1"}));
}

TEST_F(TabLaPosTest, AWriteOfAPositionUpdatesTheStockSum) {
    BuildWarehouse();
    // Two positions of one article: 10 at 2.00 and 30 at 4.00 give 40 at 3.50.
    AddPosition(Position("001", "X1", 10, 2));
    AddPosition(Position("002", "X1", 30, 4));
    TLaPosRec s{};
    s.Lief = "ABC";
    s.Nr = "X1";
    ASSERT_TRUE(sum->GetSumRec(s));
    EXPECT_DOUBLE_EQ(s.Ist, 40);
    // The average is weighted by stock: (10 * 2 + 30 * 4) / 40 = 140 / 40 = 3.5. A plain mean of
    // the two prices would give 3.
    EXPECT_DOUBLE_EQ(s.MidEK, 3.5);
    // Rewritten in data-set mode: stock 0 everywhere gives the average 0.
    for (const char* ort : {"001", "002"}) {
        TLaPosRec p = Position(ort, "X1", 0, 5);
        TLaPosLookupKey k = PositionLookupKey(p);
        pos->SetOrder(k.Order);
        ASSERT_TRUE(pos->Seek(k.Key));
        // The third argument asks for the sum row to be updated along with the position; the
        // checks after the loop depend on it.
        ASSERT_TRUE(pos->RecordToRec(p, false, true, 0));
    }
    ASSERT_TRUE(sum->GetSumRec(s));
    EXPECT_DOUBLE_EQ(s.Ist, 0);
    // The positions still carry a price of 5, but without stock there is nothing to weigh it with,
    // so the average has to be 0 and not 5 or the result of a division by zero.
    EXPECT_DOUBLE_EQ(s.MidEK, 0);
    // Transfers between locations are neither receipts nor issues of the article.
    TLaPosRec p = Position("003", "X1", 5, 1);
    p.SumZu = 8;
    p.SumUmZu = 3;
    p.SumAb = 2;
    p.SumUmAb = 2;
    AddPosition(p);
    ASSERT_TRUE(sum->GetSumRec(s));
    // Receipts are 8 of which 3 were transfers, leaving 5; the 2 issues were both transfers,
    // leaving 0.
    EXPECT_DOUBLE_EQ(s.SumZu, 5);
    EXPECT_DOUBLE_EQ(s.SumAb, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(TabLaPosTest, DeletingTheLastPositionLeavesTheSumAtZeroForTheNextStockExport) {
    BuildWarehouse();
    UseDialogs<tables::testing::YesDialogs>();
    std::vector<TLaHist> history;
    // The writer refers to the local vector history, so it may only be called while that vector
    // lives. It is taken out again before the last positions are deleted.
    SetLaHistoryWriter([&](const TLaHist& h) {
        history.push_back(h);
        return true;
    });
    auto goTo = [&](const char* ort, const std::string& nr) {
        TLaPosRec p = Position(ort, nr, 0, 0);
        TLaPosLookupKey k = PositionLookupKey(p);
        // PositionLookupKey yields a tag and a key that belong together. Seek searches the active
        // tag, so the tag has to be set first.
        pos->SetOrder(k.Order);
        return pos->Seek(k.Key);
    };
    TLaPosRec before{};
    before.Lief = "ABC";
    before.Nr = "M005";
    ASSERT_TRUE(sum->GetSumRec(before));
    const double lastCheck = now;
    // Moves the test clock on by one minute (1440 to the day), so a stamp written by the deletes
    // differs from the one read into before.
    now += 1.0 / 1440;

    // One of three positions: the sum is recomputed from the two left.
    ASSERT_TRUE(goTo("002", "M005"));
    ASSERT_TRUE(pos->SmartDelete());
    TLaPosRec s = before;
    ASSERT_TRUE(sum->GetSumRec(s));
    // Of 5 at 5.00, 10 at 6.00 and 0 at 9.00 the middle one is gone: value 25 over stock 5 gives
    // an average of 5.
    EXPECT_DOUBLE_EQ(s.Ist, 5);
    EXPECT_DOUBLE_EQ(s.MidEK, 5);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].Rec.Kat.Str(), "D");
    // The history entry describes the deleted position and not the article: its whole stock of 10
    // goes out and 0 remains, although the article still has 5 elsewhere.
    EXPECT_DOUBLE_EQ(history[0].Rec.BestandAend, -10);
    EXPECT_DOUBLE_EQ(history[0].Rec.BestandNeu, 0);

    // The last positions: the row stays, with stock 0 and a stamp after the last check, so
    // the shop's incremental export (Changed > LastCheck - 0.000001) reports stock 0.
    SetLaHistoryWriter(nullptr);
    ASSERT_TRUE(goTo("001", "M005"));
    ASSERT_TRUE(pos->SmartDelete());
    ASSERT_TRUE(goTo("003", "M005"));
    // The last position goes through DeletePosition, the others through SmartDelete. Both ways
    // have to bring the sum up to date.
    ASSERT_TRUE(pos->DeletePosition());
    ASSERT_TRUE(sum->GetSumRec(s));
    EXPECT_DOUBLE_EQ(s.Ist, 0);
    EXPECT_GT(s.Changed, lastCheck - 0.000001);
    // Stricter than the export condition above: the stamp must have moved past the one from before
    // the deletes, which shows that the deletes wrote it.
    EXPECT_GT(s.Changed, before.Changed);
    // The rest of the article's row is kept.
    EXPECT_EQ(s.Such.Str(), "SUCH-M005");
    // Three deletes leave a single announcement for the article.
    EXPECT_EQ(lib.sumChanges, std::vector<std::string>{"ABC/M005:1"});
    EXPECT_FALSE(goTo("001", "M005"));
}

TEST_F(TabLaPosTest, ASpeedModeSumWalkLeavesTheTableWhereItStood) {
    BuildWarehouse();
    pos->SetSpeedMode(true);
    pos->SetOrder(7);
    // The table is placed on a row of another article, so a walk over M005 that did not return
    // would show in the record number.
    ASSERT_TRUE(pos->Seek(LaKey({"002", "M019"}, 23)));
    std::uint32_t rec = pos->RecNo();
    TLaPosRec total{};
    ASSERT_TRUE(pos->SumOverAll_SpeedMode("ABC", "M005", total, false));
    EXPECT_DOUBLE_EQ(total.Ist, 15);
    EXPECT_EQ(pos->RecNo(), rec);
    EXPECT_EQ(pos->GetOrder(), 7);
    pos->SetSpeedMode(false);
    // Outside speed mode the call refuses, reports itself and clears the total, so the 15 from the
    // successful call above must not survive in it.
    EXPECT_FALSE(pos->SumOverAll_SpeedMode("ABC", "M005", total, false));
    EXPECT_DOUBLE_EQ(total.Ist, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{LaInternalErrorText(
                              "SumOverAll_SpeedMode kann nur im SpeedMode ausgeführt werden")});
}

TEST_F(TabLaPosTest, SumColumnsOfThePurchasePriceAndTheStockGroup) {
    BuildWarehouse();
    runtime::TPositionRec art{};
    art.ID = 'M';
    art.Lief_Gew = "ABC";
    art.Nr = "M007";
    art.Kosten[0].MatEK = 6.5;
    lib.artikel["ABC|M007"] = art;
    // Both switches are set before the query, so the rows read afterwards are computed with the
    // two columns on.
    sum->ShowAktEK = true;
    sum->GetInGroup = true;
    TLaPosQueryRec q{};
    q.Nr = "M007";
    ASSERT_TRUE(sum->QueryByRecord(&q));
    sum->First();
    EXPECT_DOUBLE_EQ(sum->FieldByName("AKTEK").AsFloat(), 6.5);
    EXPECT_EQ(sum->FieldByName("INGROUP").AsString(), "J");
    // No article record is entered for M006 in this test, so its price column falls back to 0. The
    // group column is empty text and not a "no" letter.
    q.Nr = "M006";
    ASSERT_TRUE(sum->QueryByRecord(&q));
    sum->First();
    EXPECT_DOUBLE_EQ(sum->FieldByName("AKTEK").AsFloat(), 0);
    EXPECT_EQ(sum->FieldByName("INGROUP").AsString(), "");
}

TEST_F(TabLaPosTest, ColumnLayoutsHideTheirFields) {
    OpenAll();
    // Applies one layout with its switches and collects the numbers of the visible fields, counted
    // from 1. The layout stays set afterwards, which the IniSection check relies on.
    auto visible = [&](int layout, bool aktEK, bool groups, bool reservations) {
        pos->SetStdFieldOptic(layout);
        pos->ShowAktEK = aktEK;
        pos->GetInGroup = groups;
        pos->ShowReservations = reservations;
        std::vector<int> v;
        for (int n = 1; n <= kLaPosNumFields; ++n) {
            tables::TFieldOptic o;
            pos->GetStdFieldOptic(n, o);
            if (o.Vis) v.push_back(n);
        }
        return v;
    };
    EXPECT_EQ(visible(0, false, false, false), (std::vector<int>{1, 2, 3, 5, 6, 8, 9, 10, 12, 13, 14}));
    EXPECT_EQ(visible(1, false, false, false), (std::vector<int>{1, 9, 10, 12, 13, 17, 18}));
    // Field 11 appears with ShowAktEK on; neither of the two lists above, taken with the switch
    // off, contains it.
    EXPECT_EQ(visible(2, true, false, false), (std::vector<int>{2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14}));
    // Reads the layout left by the call just above, so it has to stay between that call and the
    // next one.
    EXPECT_EQ(pos->IniSection(), "LaPos2");
    // Fields the schema hides stay hidden whatever the switches say.
    EXPECT_EQ(visible(0, false, true, true), (std::vector<int>{1, 2, 3, 5, 6, 8, 9, 10, 12, 13, 14}));
}

TEST_F(TabLaPosTest, ASumUpdateThatFailsIsReported) {
    OpenAll();
    pos->SumTable = nullptr;
    TLaPosRec p = Position("001", "Y1", 1, 1);
    pos->SetSpeedMode(true);
    // The position is written before its sum is updated. The result is therefore false although
    // the row exists, and p carries its record number.
    EXPECT_FALSE(pos->RecordToRec(p, true, true, 0));
    pos->SetSpeedMode(false);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{LaInternalErrorText("UpdateSum: Keine Summen - Tabelle zugeordnet")});
    // The position itself was written.
    EXPECT_GT(p.RecNoPos, 0);
}

TEST_F(TabLaPosTest, APositionLockedElsewhereIsNotRewrittenInSpeedMode) {
    BuildWarehouse();
    TLaPosRec p = Position("001", "M004", 0, 0);
    TLaPosLookupKey k = PositionLookupKey(p);
    pos->SetOrder(k.Order);
    ASSERT_TRUE(pos->Seek(k.Key));
    const std::uint32_t row = pos->RecNo();
    // Two signals set the order between the processes: locked tells the test that the row is held,
    // done tells the child that it may end. Without them the write could run before the lock or
    // after its release.
    tables::testing::Signal locked, done;
    pid_t child = tables::testing::Spawn([&]() {
        xbase::Table other;
        // The exit codes tell the failures apart: 1 for the open, 2 for the row or its lock. The
        // test expects 0 from Wait.
        if (!other.Open(services.File("LaPos.dbf"))) return 1;
        if (!other.Go(row) || !other.RLock()) return 2;
        locked.Post();
        done.WaitFor();
        return 0;
    });
    ASSERT_TRUE(locked.WaitFor());
    pos->SetSpeedMode(true);
    sum->SetSpeedMode(true);
    p = Position("001", "M004", 99, 4);
    bool written = pos->RecordToRec(p, false, true, 0);
    pos->SetSpeedMode(false);
    sum->SetSpeedMode(false);
    // The child is let go and waited for before the ASSERT lines further down, since one of those
    // could leave the test early with the child still waiting.
    done.Post();
    EXPECT_EQ(tables::testing::Wait(child), 0);
    // The other writer's row stays as it was, and so does the article's sum.
    EXPECT_FALSE(written);
    ASSERT_TRUE(pos->Seek(k.Key));
    // The stock is still the 4 from the warehouse and not the 99 that the refused write carried.
    EXPECT_DOUBLE_EQ(pos->GetDouble("IST"), 4);
    TLaPosRec s{};
    s.Lief = "ABC";
    s.Nr = "M004";
    ASSERT_TRUE(sum->GetSumRec(s));
    EXPECT_DOUBLE_EQ(s.Ist, 4);
    EXPECT_EQ(Messages(),
              std::vector<std::string>{LaInternalErrorText("Fehler beim Schreiben eines Lagerartikels")});
}

TEST_F(TabLaPosTest, RecordTransferBothWays) {
    OpenAll();
    pos->SetSpeedMode(true);
    ASSERT_TRUE(pos->AppendBlank());
    pos->ReplaceString("ORT", "7");
    pos->ReplaceString("LIEF", "12");
    pos->ReplaceString("NR", "4711");
    pos->ReplaceString("GRP", "G-ALT");
    pos->ReplaceDouble("SOLL", 6);
    pos->ReplaceDouble("LASTEK", 2.5);
    pos->Commit();
    TLaPosRec r{};
    pos->RecToRecord(&r, false);
    // The location is filled up with zeros, the supplier with blanks, both to three characters.
    EXPECT_EQ(r.Ort.Str(), "007");
    EXPECT_EQ(r.Lief.Str(), " 12");
    EXPECT_EQ(r.Nr.Str(), "4711");
    // The column SOLL arrives in the record field Bst.
    EXPECT_DOUBLE_EQ(r.Bst, 6);
    EXPECT_TRUE(r.KurzText.IsEmpty());
    EXPECT_EQ(r.RecNoPos, static_cast<std::int32_t>(pos->RecNo()));

    // LastEK 0, DoUpdateBst off and an empty Grp keep what is stored.
    r.LastEK = 0;
    r.DoUpdateBst = false;
    // The 99 is offered while the switch is off, so 6 must stay. The same record is written again
    // below with the switch on, and then 99 is stored.
    r.Bst = 99;
    r.Grp = "";
    r.Ist = 4;
    ASSERT_TRUE(pos->RecordToRec(r, false, false, 0));
    TLaPosRec back{};
    pos->RecToRecord(&back, false);
    EXPECT_DOUBLE_EQ(back.LastEK, 2.5);
    EXPECT_DOUBLE_EQ(back.Bst, 6);
    EXPECT_EQ(back.Grp.Str(), "G-ALT");
    EXPECT_DOUBLE_EQ(back.Ist, 4);
    r.DoUpdateBst = true;
    ASSERT_TRUE(pos->RecordToRec(r, false, false, 0));
    pos->RecToRecord(&back, false);
    EXPECT_DOUBLE_EQ(back.Bst, 99);

    // The creation day of a new row: today, or the one given.
    struct Case {
        double given, stored;
    } cases[] = {{0, kToday}, {45000.5, 45000}};
    for (const Case& c : cases) {
        TLaPosRec n = Position("001", "N" + std::to_string(static_cast<int>(c.given)), 1, 1);
        ASSERT_TRUE(pos->RecordToRec(n, true, false, c.given));
        EXPECT_DOUBLE_EQ(std::floor(pos->GetDate("ANLAGEDAT")), c.stored);
    }
    pos->SetSpeedMode(false);
}

TEST_F(TabLaPosTest, SumRowTransferKeepsStoredTextsAndPadsTheSupplier) {
    OpenAll();
    sum->SetSpeedMode(true);
    TLaPosRec r{};
    r.Lief = "7";
    r.Nr = "S1";
    r.Such = "ERST";
    r.KurzText = "Schraube";
    r.MeJeVerp = 12;
    ASSERT_TRUE(sum->RecordToRec(r, true));
    // Empty texts must not wipe the stored ones, whereas the stock of 3 set below is taken over.
    r.Such = "";
    r.KurzText = "";
    r.Ist = 3;
    ASSERT_TRUE(sum->RecordToRec(r, false));
    TLaPosRec back{};
    sum->RecToRecord(&back, false);
    EXPECT_EQ(back.Lief.Str(), "  7");
    EXPECT_EQ(back.Such.Str(), "ERST");
    EXPECT_EQ(back.KurzText.Str(), "Schraube");
    EXPECT_DOUBLE_EQ(back.Ist, 3);
    EXPECT_DOUBLE_EQ(back.AnlageDat, kToday);
    EXPECT_DOUBLE_EQ(back.Changed, now);
    sum->SetSpeedMode(false);

    // A position write keeps the article's packing quantity.
    pos->SumTable = sum.get();
    TLaPosRec p = Position("001", "S1", 2, 1);
    // The supplier is changed to the one of the row written above, so the position updates that
    // sum row, stored under "  7", and does not start a new one for ABC.
    p.Lief = "7";
    AddPosition(p);
    TLaPosRec s = p;
    ASSERT_TRUE(sum->GetSumRec(s));
    EXPECT_DOUBLE_EQ(s.Ist, 2);
    EXPECT_DOUBLE_EQ(s.MeJeVerp, 12);
    EXPECT_EQ(s.KurzText.Str(), "Schraube");
}

TEST_F(TabLaPosTest, UpdatePositionsFindsTheArticleAsItIsStored) {
    BuildWarehouse();
    TLaPosRec s{};
    // Supplier and number are given in lower case while the rows hold ABC and M001: the search
    // ignores case, and the positions at both locations are changed.
    s.Lief = "abc";
    s.Nr = "m001";
    s.Such = "NEU";
    s.EANNr = "4000000000001";
    ASSERT_TRUE(pos->UpdatePositions(&s));
    for (const char* ort : {"001", "002"}) {
        TLaPosRec p = Position(ort, "M001", 0, 0);
        ASSERT_TRUE(GetThisPosition(pos.get(), p, false)) << ort;
        EXPECT_EQ(p.Such.Str(), "NEU");
        EXPECT_EQ(p.EANNr.Str(), "4000000000001");
    }
    // A neighbouring article at the same location shows that the update stops at the article asked
    // for.
    TLaPosRec other = Position("001", "M002", 0, 0);
    ASSERT_TRUE(GetThisPosition(pos.get(), other, false));
    EXPECT_EQ(other.Such.Str(), "SUCH-M002");
}

TEST_F(TabLaPosTest, ReservationColumnsCountValidOnesByOneRule) {
    BuildWarehouse();
    pos->ShowReservations = true;
    struct Case {
        const char* ort;
        const char* nr;
        double res, resValid;
    } cases[] = {
        // Open-ended (2), ended yesterday (1), only today (5).
        {"001", "M001", 8, 7},
        {"002", "M001", 0, 0},
        // Open-ended from the day after tomorrow: reserved, not yet valid.
        {"002", "M003", 4, 0},
        {"001", "M002", 3, 3},
    };
    for (const Case& c : cases) {
        TLaPosRec p = Position(c.ort, c.nr, 0, 0);
        TLaPosLookupKey k = PositionLookupKey(p);
        pos->SetOrder(k.Order);
        ASSERT_TRUE(pos->Seek(k.Key)) << c.ort << c.nr;
        // A Seek alone does not fill the calculated values here; they are computed for the current
        // row before CalcRec is read.
        pos->CalcPosValues();
        EXPECT_DOUBLE_EQ(pos->CalcRec().d_res, c.res) << c.ort << c.nr;
        EXPECT_DOUBLE_EQ(pos->CalcRec().d_resValid, c.resValid) << c.ort << c.nr;
    }
}

}  // namespace
}  // namespace warehouse
