// The stock history: booking numbers that never repeat (also between processes, with and
// without the switch file), the row written and read back, the lock timeout and the year query
// of the archiving run.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <thread>

#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/PeerTestUtil.h"
#include "runtime/DokNr.h"
#include "runtime/SuiteContext.h"
#include "warehouse/LaHistTexts.h"
#include "warehouse/LaTest_testutil.h"
#include "warehouse/TabLaHist.h"

namespace warehouse {
namespace {

using tables::testing::Signal;
using tables::testing::Spawn;
using tables::testing::Wait;
using tables::testing::WriteFile;

// Fixture for the history tests. Each test works on the history in services.dir, so booking
// numbers can be given as fixed values: the first row written gets 1. Tests that need other
// conditions, such as a file in the old layout, prepare the files before they call OpenHist.
class TabLaHistTest : public testing::WarehouseTest {
  protected:
    // AutoCreate has to be set before Open, because a fresh directory holds no history file yet.
    // The open is checked with EXPECT, as ASSERT can't be used in a function that returns a value.
    // Several instances may be open on the same file at once.
    std::unique_ptr<TNbxLaHistTable> OpenHist() {
        auto t = std::make_unique<TNbxLaHistTable>(services.dir);
        t->AutoCreate = true;
        EXPECT_TRUE(t->Open());
        return t;
    }
    // Gives the smallest row the tests use: a manual receipt of quantity 1 at location 001. The
    // default time 0 makes RecordToRec write the current time, so tests that depend on dates pass
    // their own value.
    static TLaHist Row(const std::string& nr, double wann = 0) {
        TLaHist h;
        h.Rec.Ort = "001";
        h.Rec.Lief = "ABC";
        h.Rec.Nr = nr;
        h.Rec.Kat = "U";
        h.Rec.Typ = "Z";
        h.Rec.ID = "M";
        h.Rec.Wann = wann;
        h.Rec.BestandAend = 1;
        return h;
    }
    // The booking numbers of every row of the file, deleted ones included.
    std::vector<int> AllNumbers() {
        // A plain xbase table is used instead of the history class, so that the rows are read by
        // position in the file, without an index order or a query of the class.
        xbase::Table t;
        EXPECT_TRUE(t.Open(services.File("LaHist.dbf"), false, true));
        std::vector<int> ids;
        // Record numbers start at 1 and run up to and including RecordCount.
        for (std::uint32_t r = 1; r <= t.RecordCount(); ++r) {
            t.Go(r);
            ids.push_back(t.GetLong("BUCH_ID"));
        }
        return ids;
    }
};

// The steps build on each other in one table, so their order matters. The numbers given run 1, 2,
// 51, 52 and then 53 in speed mode.
TEST_F(TabLaHistTest, NumbersFollowTheHighestEvenOfDeletedRows) {
    auto t = OpenHist();
    struct Step {
        const char* what;
        // Changes the table before the step's row is inserted; it may rely on the row written by
        // the step before.
        std::function<void()> before;
        int expected;
    };
    const std::vector<Step> steps = {
        {"empty file", [] {}, 1},
        {"after one row", [] {}, 2},
        // A row edited to a high number: the next one follows it, gaps stay.
        {"after a gap",
         [&] {
             // RecordToRec leaves the table on the row it has just written, so this edit turns
             // booking number 2 into 50. That is why 2 is missing from the list at the end.
             t->Edit();
             t->ReplaceInteger("BUCH_ID", 50);
             ASSERT_TRUE(t->Post());
         },
         51},
        // The last row deleted: its number is not given again.
        {"after deleting the last row",
         [&] {
             // Ordered by booking number, the bottom row is the one with the highest number, which
             // is the row the next number must not fall back to.
             t->SetOrder(kLaHistTagBuchID);
             t->GoBottom();
             ASSERT_EQ(t->GetInteger("BUCH_ID"), 51);
             t->Delete();
         },
         52},
    };
    for (const Step& s : steps) {
        s.before();
        TLaHist h = Row("M001");
        ASSERT_TRUE(t->RecordToRec(h, true)) << s.what;
        EXPECT_EQ(h.Rec.BuchID, s.expected) << s.what;
        // The number has to be in the caller's record and in the stored row alike, since callers
        // go on working with the record.
        EXPECT_EQ(t->GetInteger("BUCH_ID"), s.expected) << s.what;
    }
    // The speed-mode insert of the position deletes numbers the same way.
    t->SetSpeedMode(true);
    // Number 53 shows that speed mode continues the same sequence as the data set and has no count
    // of its own.
    TLaHist h = Row("M002");
    ASSERT_TRUE(t->RecordToRec(h, true));
    EXPECT_EQ(h.Rec.BuchID, 53);
    t->SetSpeedMode(false);
    // The deleted 51 is still listed, as a deleted row stays in the file; 50 stands where 2 was.
    EXPECT_EQ(AllNumbers(), (std::vector<int>{1, 50, 51, 52, 53}));
    // The lock file exists only while a number is being given. One left behind would make the next
    // insert wait until it times out.
    EXPECT_FALSE(rtl::FileExists(t->LockFileName()));
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(TabLaHistTest, TwoProcessesGetDistinctNumbersWithAndWithoutTheSwitchFile) {
    // A short retry delay keeps the run quick, as the two processes meet at the lock file again
    // and again.
    tables::TNbxTable::SetLockfileRetryDelayMs(20);
    for (bool withSwitch : {false, true}) {
        SCOPED_TRACE(withSwitch ? "with switch file" : "without switch file");
        // Both rounds expect the numbers 1 to 400, so the table must start from nothing each time.
        // The index and memo files go with it, otherwise they would describe rows that no longer
        // exist.
        rtl::DeleteFile(services.File("LaHist.dbf"));
        rtl::DeleteFile(services.File("LaHist.cdx"));
        rtl::DeleteFile(services.File("LaHist.fpt"));
        // The file is written empty: what differs between the two rounds is whether it exists.
        if (withSwitch)
            WriteFile(services.File(kLaHistSwitchFile), "");
        else
            rtl::DeleteFile(services.File(kLaHistSwitchFile));
        // Done before the processes are started. They open the table without AutoCreate, so it has
        // to exist by then, and they don't compete to create it.
        OpenHist().reset();  // creates the file

        // The live file, as the warehouse writes it by default.
        SetLaHistoryWriter([](const TLaHist& h) {
            TLaHist row = h;
            return WriteHistoryRecord(nullptr, row);
        });
        // Holds both processes back until both have been started, so that their loops overlap and
        // really compete for numbers.
        Signal go;
        // Each writes 200 rows: every other one through the speed-mode insert of a deleted
        // position, the others through the data set.
        auto writer = [&](const std::string& who) {
            go.WaitFor();
            // Opened inside the new process, so each writer has its own file handle and its own
            // state instead of one inherited from the test.
            TNbxLaHistTable t(services.dir);
            // The return value becomes the exit code that Wait reports: 1 for a failed open, 2 for
            // a failed speed-mode insert, 3 for a failed insert through the data set, 0 for
            // success.
            if (!t.Open()) return 1;
            for (int i = 0; i < 200; ++i) {
                TLaHist h = Row(who + std::to_string(i));
                // Even values of i take the speed-mode way, so each process writes 100 rows by
                // each way and the two ways are mixed within a process as well as between them.
                if (i % 2 == 0) {
                    TLaPosRec p = Position("001", who + std::to_string(i), 1, 1);
                    if (!WriteDeleteHistory(p)) return 2;
                } else if (!t.RecordToRec(h, true)) {
                    return 3;
                }
            }
            return 0;
        };
        pid_t a = Spawn([&] { return writer("A"); });
        pid_t b = Spawn([&] { return writer("B"); });
        // Posted once for each waiting process.
        go.Post();
        go.Post();
        EXPECT_EQ(Wait(a), 0);
        EXPECT_EQ(Wait(b), 0);

        std::vector<int> ids = AllNumbers();
        EXPECT_EQ(ids.size(), 400u);
        // 400 different numbers with 1 as the smallest and 400 as the largest can only be 1 to 400
        // without a gap. So the checks below prove more than uniqueness: no number was taken and
        // then left unused.
        std::set<int> distinct(ids.begin(), ids.end());
        EXPECT_EQ(distinct.size(), 400u);
        // Stops here if no row was written, since the first and last element of an empty set must
        // not be read.
        ASSERT_FALSE(distinct.empty());
        EXPECT_EQ(*distinct.begin(), 1);
        EXPECT_EQ(*distinct.rbegin(), 400);
        EXPECT_FALSE(rtl::FileExists(services.File("LaHist.lck")));
    }
}

TEST_F(TabLaHistTest, RowIsWrittenAndReadBack) {
    auto t = OpenHist();
    TLaHist h = Row("M001");
    // Given as a single character on purpose: it is read back as 007, filled with zeros to the
    // three places of the supplier field.
    h.Rec.Lief = "7";
    h.Rec.Bez = "Bohrer 8 mm";
    h.Rec.WertAlt = 1.5;
    h.Rec.WertAend = 2.25;
    h.Rec.BestandNeu = 12;
    h.Rec.DokLineID = 17;
    h.Rec.KtrExpFlag = 1;
    h.Bemerkung = "Lieferung beschädigt";
    ASSERT_TRUE(t->RecordToRec(h, true));
    // A time of 0 is written as now, also into the caller's record.
    EXPECT_DOUBLE_EQ(h.Rec.Wann, now);
    EXPECT_DOUBLE_EQ(t->GetDate("ANLAGEDAT"), kToday);
    // The user field holds no more than the first four characters of the short name, cut by
    // character and not by byte.
    EXPECT_EQ(t->GetTrimString("USER"), rtl::Utf8Left(runtime::Suite().UserShortName(), 4));

    TLaHist back;
    t->ReadHist(back);
    EXPECT_EQ(back.Rec.Lief.Str(), "007");
    EXPECT_EQ(back.Rec.Nr.Str(), "M001");
    EXPECT_EQ(back.Rec.Bez.Str(), "Bohrer 8 mm");
    EXPECT_DOUBLE_EQ(back.Rec.WertAlt, 1.5);
    EXPECT_DOUBLE_EQ(back.Rec.WertAend, 2.25);
    // The old stock was not set, so it reads back as 0. It is not worked out here from the new
    // stock and the change, which would give 12 - 1 = 11; the display text of BESTANDALT does
    // that.
    EXPECT_DOUBLE_EQ(back.Rec.BestandAlt, 0);
    EXPECT_DOUBLE_EQ(back.Rec.BestandNeu, 12);
    // Compared with a tolerance because the column keeps six decimals, so the time read back may
    // differ from the double that was written.
    EXPECT_NEAR(back.Rec.Wann, now, 1e-6);
    EXPECT_EQ(back.Rec.DokLineID, 17);
    EXPECT_EQ(back.Rec.KtrExpFlag, 1);
    EXPECT_EQ(back.Rec.BuchID, 1);
    // Compared byte by byte in the ANSI form, so that an umlaut stored in another encoding would
    // be noticed.
    EXPECT_EQ(back.Bemerkung.Bytes(), rtl::AnsiString("Lieferung beschädigt").Bytes());

    // An edit keeps the number.
    back.Rec.Fremd = "LS-4711";
    // With false the current row is changed and no new one is added, so the row count stays at 1
    // and no new booking number is drawn.
    ASSERT_TRUE(t->RecordToRec(back, false));
    EXPECT_EQ(t->GetInteger("BUCH_ID"), 1);
    EXPECT_EQ(t->GetTrimString("FREMD"), "LS-4711");
    EXPECT_EQ(t->RecCount(), 1u);
}

// The history is shared with the suite's other programs: the other engine seeks every key we
// write, the category tag over the booking time (a number with six decimals) among them, and its
// walk of that tag sorts by category, then time.
TEST_F(TabLaHistTest, TheOtherEngineSeeksEveryTagOfTheHistory) {
    auto t = OpenHist();
    // The times differ in their number of digits (1.5 against 46022.75) and in their decimals, so
    // keys of a wrong width or precision would sort wrongly. The second and sixth rows have the
    // same category and time.
    const std::pair<const char*, double> rows[] = {
        {"U", 46022.75}, {"Z", 46022.25}, {"U", 46022.5}, {"Z", 45000.123456}, {"U", 1.5}, {"Z", 46022.25},
    };
    for (const auto& [kat, wann] : rows) {
        TLaHist h = Row("M001", wann);
        h.Rec.Kat = kat;
        ASSERT_TRUE(t->RecordToRec(h, true));
    }
    // A deleted row leaves the tags with a condition.
    t->SetOrder(kLaHistTagBuchID);
    // The highest booking number belongs to the sixth row, the twin of the second. Deleting it
    // shows that a deleted row goes from the tag even when another row has the same key.
    t->GoBottom();
    ASSERT_EQ(t->GetTrimString("KAT"), "Z");
    t->Delete();
    // The other engine works on the files themselves, so the table is closed first.
    t->Close();

    const std::string path = services.File("LaHist.dbf");
    xbase::peer::Run verify = xbase::peer::Verify(path);
    EXPECT_EQ(verify.rc, 0) << verify.out;
    EXPECT_NE(verify.out.find(std::to_string(kLaHistNumIndexes) + " tags"), std::string::npos) << verify.out;
    xbase::peer::Dump dump = xbase::peer::Hdump(path, services.File("lahist"));
    auto skat =
        std::find_if(dump.tags.begin(), dump.tags.end(), [](const auto& tag) { return tag.name == "SKAT"; });
    ASSERT_NE(skat, dump.tags.end());
    // Record numbers in key order: U at 1.5, 46022.5 and 46022.75, then Z at 45000.123456 and
    // 46022.25. Record 6 is missing because it was deleted.
    EXPECT_EQ(skat->recNos, (std::vector<std::uint32_t>{5, 3, 1, 4, 2}));
}

// A history index whose category keys an earlier version wrote with the time ten places wide is
// built anew when the history opens, and the other engine seeks its keys then.
TEST_F(TabLaHistTest, AnIndexWithTenPlaceTimeKeysIsBuiltAnew) {
    auto t = OpenHist();
    // The later time is written first, so that order by time and order by writing give different
    // results.
    for (const auto& [nr, wann] : {std::pair<const char*, double>{"M001", 46022.75}, {"M002", 46022.25}}) {
        TLaHist h = Row(nr, wann);
        ASSERT_TRUE(t->RecordToRec(h, true));
    }
    t->Close();
    const std::string path = services.File("LaHist.dbf");
    const std::string written = "UPPER(KAT)+STR(WANN,10)";
    {
        xbase::Table e;
        ASSERT_TRUE(e.Open(path, true));
        std::vector<xbase::CdxTagDef> tags;
        // Takes over the names, conditions and keys of the current index definitions and swaps
        // just the category key, so the width of the time is the one thing wrong with this index.
        for (const tables::TIndexRec& x : LaHistIndexRecs) {
            std::string key(x.E.View());
            tags.push_back({std::string(x.N.View()), key == "UPPER(KAT)+STR(WANN)" ? written : key,
                            std::string(x.C.View())});
        }
        int code = 0;
        std::string detail;
        ASSERT_NE(xbase::CdxIndex::Create(e, tags, code, detail), nullptr) << detail;
    }
    {
        // The file names the expression as it stands.
        std::fstream f(services.File("LaHist.cdx"), std::ios::in | std::ios::out | std::ios::binary);
        // The iterators read straight from the stream's buffer, so reaching the end sets no
        // end-of-file state on the stream and the write below still works.
        std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        std::size_t at = bytes.find(written);
        ASSERT_NE(at, std::string::npos);
        std::string named = "UPPER(KAT)+STR(WANN)";
        // Filled with three spaces, from 20 to 23 characters, so that the new text covers the old
        // one exactly and nothing else in the index file moves.
        named.resize(written.size(), ' ');
        // Sets the write position to the expression found; the standard also requires a
        // repositioning between reading and writing on the same stream.
        f.seekp(static_cast<std::streamoff>(at));
        f.write(named.data(), static_cast<std::streamsize>(named.size()));
    }
    // Proves that the damage took effect: the expression text now looks current while the keys do
    // not match it. Without this check the success after reopening would show nothing.
    ASSERT_NE(xbase::peer::Verify(path).rc, 0);  // as the other engine finds such a file

    t = OpenHist();
    // Both rows have the same category, so the time decides their order. M002 with 46022.25 must
    // come before M001 with 46022.75, although it was written later.
    t->SetOrder(3);
    t->First();
    EXPECT_EQ(t->GetTrimString("NR"), "M002");
    t->Close();
    xbase::peer::Run verify = xbase::peer::Verify(path);
    EXPECT_EQ(verify.rc, 0) << verify.out;
}

TEST_F(TabLaHistTest, LockHeldElsewhereTimesOutWithoutARowAndLeavesTheHoldersFile) {
    // The inserts below are meant to fail by timeout, so a small delay keeps the waiting short.
    tables::TNbxTable::SetLockfileRetryDelayMs(5);
    auto t = OpenHist();
    Signal held, release;
    // The lock is held by another process, as with a second program at work. It removes its lock
    // file only once the test releases it.
    pid_t holder = Spawn([&] {
        TNbxLaHistTable other(services.dir);
        if (!other.CreateLockfile()) return 1;
        held.Post();
        release.WaitFor();
        other.DeleteLockFile();
        return 0;
    });
    // Without this wait the first insert could come before the lock exists and succeed.
    ASSERT_TRUE(held.WaitFor());
    // Both ways of inserting must respect the lock, the data set and the speed mode.
    for (bool speed : {false, true}) {
        // Each round expects exactly one message, so those of the round before are cleared.
        dialogs->Clear();
        t->SetSpeedMode(speed);
        TLaHist h = Row("M009");
        h.Rec.Bez = "Kabel";
        EXPECT_FALSE(t->RecordToRec(h, true));
        t->SetSpeedMode(false);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("Zeitüberschreitung beim Speichern des Datensatzes."),
                  std::string::npos);
        // The message names the article number and its text, so the user can tell which booking
        // was not saved.
        EXPECT_NE(Messages()[0].find("Nr: M009\rBetreff: Kabel"), std::string::npos);
        EXPECT_EQ(t->RecCount(), 0u);
        // The instance that timed out did not create the lock file, so it must leave it in place.
        // Removing it would let others in while the holder is still working.
        EXPECT_TRUE(rtl::FileExists(t->LockFileName()));
    }
    release.Post();
    // Waits for the holder's end, since the lock file is certain to be gone only then.
    EXPECT_EQ(Wait(holder), 0);
    EXPECT_FALSE(rtl::FileExists(t->LockFileName()));
    // The same table instance writes normally again: a timeout leaves nothing behind that blocks
    // later inserts.
    TLaHist h = Row("M009");
    EXPECT_TRUE(t->RecordToRec(h, true));
}

TEST_F(TabLaHistTest, ArchivingSelectsEveryRowOfTheYear) {
    auto t = OpenHist();
    // The year includes its first moment and excludes the first moment of the next one. The cases
    // lie directly on both limits and 0.0001 of a day, under nine seconds, before them.
    const double y2025 = rtl::EncodeDate(2025, 1, 1), y2026 = rtl::EncodeDate(2026, 1, 1);
    struct Case {
        double wann;
        const char* id;
        bool in2025;
    };
    const std::vector<Case> cases = {
        {y2025 - 0.0001, "M", false},                              // the last moment of 2024
        {y2025, "M", true},           {y2025 + 100.5, "D", true},  // head row
        {y2025 + 200, "X", true},                                  // detail row
        {y2026 - 0.0001, "P", true},  {y2026, "M", false},
    };
    for (const Case& c : cases) {
        TLaHist h = Row("M001", c.wann);
        h.Rec.ID = c.id;
        ASSERT_TRUE(t->RecordToRec(h, true));
    }
    // The kind of row must not matter here, unlike in the normal queries, which leave out head and
    // detail rows unless asked for them.
    ASSERT_TRUE(t->ArchivSetSourceQuery(2025, 0));
    std::vector<int> got;
    for (t->GoTop(); !t->EOF_(); t->Skip())
        got.push_back(t->GetInteger("BUCH_ID"));
    std::vector<int> expected;
    // The file was empty, so case i received booking number i + 1. Cases 1 to 4 lie in 2025, which
    // gives the numbers 2 to 5.
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (cases[i].in2025) expected.push_back(static_cast<int>(i) + 1);
    // The order in which the query returns the rows is not part of this test.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(t->ArchivBez(tables::TArchivInfo::ariArchivBez), "Archiv Lager-Historie");
    int n = 0;
    // Starts as true so that the false expected below can come only from the call.
    bool isSource = true;
    tables::PFieldRecs f = t->ArchivGetContentFieldRecs(n, isSource);
    EXPECT_EQ(n, 25);
    EXPECT_FALSE(isSource);
    EXPECT_STREQ(f[8].N.View().data(), "MIDEK");
}

}  // namespace
}  // namespace warehouse

namespace warehouse {
namespace {

TEST_F(TabLaHistTest, QueryRecordsGiveTheirFilterAndSelectionLines) {
    auto t = OpenHist();
    struct Seed {
        const char *ort, *nr, *kat, *typ, *id, *fremd;
        double wann;
    };
    // The number behind each seed is its booking number, which the cases use to name the rows they
    // expect. The fifth carries both kinds of quotes for the case that searches for them.
    const Seed seeds[] = {
        {"001", "M001", "U", "Z", "M", "LS-1", kToday + 0.5},  // 1
        {"002", "M002", "U", "A", "M", "", kToday - 3},        // 2
        {"001", "M001", "U", "Z", "D", "", kToday - 1},        // 3 head row
        {"001", "M001", "U", "Z", "X", "", kToday - 1},        // 4 detail row
        {"001", "M003", "N", "", "M", "A\"B'C", kToday - 10},  // 5
        {"001", "M003", "X", "", "M", "", kToday - 2},         // 6 order
    };
    for (const Seed& s : seeds) {
        TLaHist h = Row(s.nr, s.wann);
        h.Rec.Ort = s.ort;
        h.Rec.Kat = s.kat;
        h.Rec.Typ = s.typ;
        h.Rec.ID = s.id;
        h.Rec.Fremd = s.fremd;
        ASSERT_TRUE(t->RecordToRec(h, true));
    }
    struct Case {
        const char* what;
        std::function<void(TLaHistQuery&)> set;
        std::string filter;
        std::vector<std::string> lines;
        std::set<int> rows;
    };
    // These two terms are added unless the query asks for head rows or detail rows. That is why
    // the zeroed query already has a filter but no selection lines.
    const std::string noHead = "(UPPER(ID)<>\"D\")";
    const std::string noDetails = "((UPPER(ID)<>\"X\").AND.(UPPER(ID)<>\"P\"))";
    const std::vector<Case> cases = {
        {"zeroed", [](TLaHistQuery&) {}, noHead + ".and." + noDetails, {}, {1, 2, 5, 6}},
        {"location and category",
         [](TLaHistQuery& q) {
             q.Rec.Ort = "001";
             q.Rec.Kat = "N";
         },
         "UPPER(ORT)==PADR(\"001\",3,\" \").and.(UPPER(KAT)==\"N\").and." + noHead + ".and." + noDetails,
         {"Auswahlbedingungen:", "Lagerort = 001", "Nur Neuanlagen"},
         {5}},
        {"all but orders, with head and detail rows",
         [](TLaHistQuery& q) {
             // The minus sign stands for every category except orders. It gives a filter term but
             // no line for the user.
             q.Rec.Kat = "-";
             q.Rec.ShowDokMainData = true;
             q.Rec.ShowDetails = true;
         },
         "(UPPER(KAT)<>\"X\")",
         {},
         {1, 2, 3, 4, 5}},
        {"today only",
         [](TLaHistQuery& q) { q.Rec.TodayOnly = true; },
         "(WANN>=46096).AND.(WANN<46097).and." + noHead + ".and." + noDetails,
         {"Auswahlbedingungen:", "nur heutige Einträge"},
         {1}},
        {"date range",
         [](TLaHistQuery& q) {
             // The time of day in a limit is dropped: 46093.7 becomes 46093.000000. The upper
             // limit is extended to 46094.999999, so the whole last day counts. Row 2 at 46093 and
             // row 6 at 46094 are found, while rows 3 and 4 at 46095 are not.
             q.Rec.DateVon = kToday - 3 + 0.7;
             q.Rec.DateBis = kToday - 2;
         },
         "(WANN>=46093.000000).and.(WANN<=46094.999999).and." + noHead + ".and." + noDetails,
         {"Auswahlbedingungen:", "Einträge vom: 12.03.2026 bis zum: 13.03.2026"},
         {2, 6}},
        {"query kind: receipts",
         [](TLaHistQuery& q) {
             // Details are allowed, so detail row 4 is found next to row 1. Head row 3 is left out
             // because ShowDokMainData is not set.
             q.Rec.ID = laHQZuAll;
             q.Rec.ShowDetails = true;
         },
         LaHistQueryKindTerm(laHQZuAll) + ".and." + noHead,
         {"Auswahlbedingungen:", LaHistQueryTypes[laHQZuAll].Name},
         {1, 4}},
        // Quotes of both kinds in a value stay inside its literal.
        {"outside reference with quotes",
         [](TLaHistQuery& q) { q.Rec.Fremd = "a\"b'c"; },
         "UPPER(FREMD)==PADR((\"A\"+'\"'+\"B'C\"),20,\" \").and." + noHead + ".and." + noDetails,
         {"Auswahlbedingungen:", "Lieferschein/Rng = a\"b'c"},
         {5}},
        {"caller's expression",
         [](TLaHistQuery& q) {
             // The caller's condition is put in brackets and added with .and., so it narrows the
             // other terms and an .or. inside it could not undo them. Its info text appears as a
             // selection line.
             q.Expression = "UPPER(NR)=\"M003\"";
             q.ExpressionInfo = "Nur M003";
         },
         noHead + ".and." + noDetails + ".and.(UPPER(NR)=\"M003\")",
         {"Auswahlbedingungen:", "Nur M003"},
         {5, 6}},
    };
    for (const Case& c : cases) {
        TLaHistQuery q;
        c.set(q);
        // Fills the filter text and the selection lines, which are compared first. QueryByRecord
        // then applies the query, so a filter that reads correctly but is wrong for the engine
        // fails at the rows.
        t->BuildQuery(q);
        EXPECT_EQ(t->QueryStr, c.filter) << c.what;
        std::vector<std::string> lines;
        for (int i = 0; i < t->AuswStrings.Count(); ++i)
            lines.push_back(t->AuswStrings[i]);
        EXPECT_EQ(lines, c.lines) << c.what;
        // All cases run on one table, so each query must replace the one before. A leftover
        // condition would lose rows, for example those of the third case after the narrow second
        // one.
        t->QueryByRecord(&q);
        std::set<int> got;
        for (t->GoTop(); !t->EOF_(); t->Skip())
            got.insert(t->GetInteger("BUCH_ID"));
        EXPECT_EQ(got, c.rows) << c.what;
    }
}

}  // namespace
}  // namespace warehouse

namespace warehouse {
namespace {

TEST_F(TabLaHistTest, FieldTextsOfRows) {
    auto t = OpenHist();
    struct Case {
        const char* what;
        std::function<void(TLaHist&)> set;
        std::map<std::string, std::string> texts;
    };
    const std::vector<Case> cases = {
        {"document booking back",
         [](TLaHist& h) {
             h.Rec.Kat = "U";
             h.Rec.Typ = "A";
             h.Rec.ID = "O";
             // BESTANDALT is derived for display: new stock 7 less change 2 gives 5,00.
             h.Rec.BestandAend = 2;
             h.Rec.BestandNeu = 7;
             // A reference that begins with these marks is shown as empty, whereas LS 12 in the
             // next case is shown as it is.
             h.Rec.Fremd = "*#+#*intern";
         },
         {{"KATNAME", "Dokument-Buchung (Rückbuchung)"},
          {"LIEFNR", "ABC/M001"},
          {"BESTANDALT", "5,00"},
          {"BESTANDNEU", "7,00"},
          {"WANN", "15.03.2026"},
          {"FREMD", ""},
          {"GEBUCHT", "0.00"},
          {"PERSNAME", ""},
          {"REALLIEF", ""}}},
        {"number change by an unknown staff member",
         [](TLaHist& h) {
             h.Rec.Kat = "C";
             h.Rec.Typ = "";
             // With this category the field holds the article's former number, which becomes part
             // of the category text.
             h.Rec.MESchein = "A1";
             // A staff number that can't be found shows as unknown; an empty one, as in the first
             // case, shows as nothing.
             h.Rec.Personal = "0815";
             h.Rec.Fremd = "LS 12";
         },
         {{"KATNAME", "Artikelnummer - Änderung (bisherige Nummer: A1)"},
          {"PERSNAME", "<unbekannt>"},
          {"FREMD", "LS 12"}}},
        // Order rows: no old stock; the new stock is the delivery date unless it equals the quantity.
        {"order with delivery date",
         [](TLaHist& h) {
             h.Rec.Kat = "X";
             h.Rec.Typ = "";
             h.Rec.BestandAend = 4;
             // The field holds a date here, not a quantity: 46096 + 7 = 46103, shown as
             // 22.03.2026.
             h.Rec.BestandNeu = kToday + 7;
         },
         {{"KATNAME", "Bestellung"}, {"BESTANDALT", ""}, {"BESTANDNEU", "22.03.2026"}}},
        {"order without delivery date",
         [](TLaHist& h) {
             h.Rec.Kat = "X";
             h.Rec.Typ = "";
             h.Rec.BestandAend = 4;
             // Equal to the quantity of 4, so it is not taken for a date and the text stays empty.
             h.Rec.BestandNeu = 4;
         },
         {{"BESTANDNEU", ""}}},
        {"document receipt from an unlisted supplier",
         [](TLaHist& h) {
             h.Rec.Kat = "U";
             h.Rec.Typ = "Z";
             h.Rec.ID = "O";
             // On a document receipt this field names the supplier for REALLIEF. If it is not
             // listed, its code is shown followed by the unknown mark.
             h.Rec.UmOrt = "K12";
         },
         {{"REALLIEF", "K12 <unbekannt>"}, {"KATNAME", "Dokument-Buchung (Zubuchung)"}}},
    };
    for (const Case& c : cases) {
        TLaHist h = Row("M001");
        c.set(h);
        // The table stands on the new row afterwards, so the field texts below belong to it.
        ASSERT_TRUE(t->RecordToRec(h, true)) << c.what;
        for (const auto& [field, text] : c.texts)
            EXPECT_EQ(t->FieldByName(field).DisplayText(), text) << c.what << " " << field;
    }
    EXPECT_EQ(t->FieldByName("KATNAME").Text(), "U");  // the raw code for editing
}

TEST_F(TabLaHistTest, ColumnLayoutsAndQueryKindLists) {
    auto t = OpenHist();
    t->SetStdFieldOptic(3);
    EXPECT_EQ(t->IniSection(), "LaHist3");
    EXPECT_EQ(t->IniSectionDL(), "LaHist3");
    std::vector<int> hidden;
    // Field numbers start at 1 but the array of field records at 0, hence n - 1 below.
    for (int n = 1; n <= kLaHistNumFields; ++n) {
        tables::TFieldOptic o;
        t->GetStdFieldOptic(n, o);
        // Collects only columns that the layout itself hides. Those hidden by their own definition
        // would be hidden in any layout and say nothing about this one.
        if (o.Hid && !LaHistFieldRecs[n - 1].Has(tables::ffHidden)) hidden.push_back(n);
    }
    EXPECT_EQ(hidden, (std::vector<int>{2, 3, 13, 16, 17, 20, 25}));  // 4 is hidden anyway
    tables::TFieldOptic kat;
    t->SetStdFieldOptic(2);
    t->GetStdFieldOptic(9, kat);
    // Not visible and hidden are two separate states: in this layout the column is switched off
    // without being hidden.
    EXPECT_FALSE(kat.Vis);
    EXPECT_FALSE(kat.Hid);
    // Where orders are listed, the layouts 2, 3 and 5 name the order columns.
    auto labels = [&](int optic, bool orders) {
        // The mode is set before the layout is chosen, and both are set on every call, so no
        // result depends on the call before.
        t->IsBestellMode = orders;
        t->SetStdFieldOptic(optic);
        std::string out;
        for (int n : {12, 14, 15, 21}) {
            tables::TFieldOptic o;
            t->GetStdFieldOptic(n, o);
            // A layout may leave a label null; the dash stands in for it, since a string must not
            // be built from a null pointer.
            out += std::string(o.DL ? o.DL : "-") + "|";
        }
        return out;
    };
    const std::string orderLabels = "Bestell - EK|Bestell - Menge|Lieferdatum|Bestellung|";
    for (int optic : {2, 3, 5})
        EXPECT_EQ(labels(optic, true), orderLabels) << optic;
    EXPECT_NE(labels(0, true), orderLabels);
    EXPECT_NE(labels(4, true), orderLabels);
    EXPECT_NE(labels(2, false), orderLabels);
    t->IsBestellMode = false;

    auto names = [](int mode) {
        rtl::TStringList l;
        // The mode decides which kinds are offered: 2 gives the single entry for orders, 3 a short
        // list of bookings, 0 and 1 the long lists, which differ by one entry.
        FillHistQueryKinds(l, mode, true);
        std::vector<std::string> out;
        for (int i = 0; i < l.Count(); ++i)
            out.push_back(l[i]);
        return out;
    };
    EXPECT_EQ(names(2), std::vector<std::string>{"<alle Bestellungen>"});
    EXPECT_EQ(names(3),
              (std::vector<std::string>{"<alle Buchungen>", "   Nur Zubuchungen", "   Nur Abbuchungen",
                                        "   Nur manuelle Buchungen", "   Nur Durchbuchungen",
                                        "   Nur Terminal - Entnahmen", "   Nur Gruppen - Entnahmen"}));
    EXPECT_EQ(names(0).size(), 15u);
    EXPECT_EQ(names(1).size(), 14u);
    rtl::TStringList l;
    FillHistQueryKinds(l, 1, true);
    TLaHistQueryRec q{};
    bool details = false;
    // The list carries each entry's query kind as a number in its object pointer. The position in
    // the list can't serve for that, as it changes with the mode.
    SetHistQueryKind(reinterpret_cast<std::intptr_t>(l.Objects(3)), q, details);
    EXPECT_EQ(q.ID, laHQAbAll);
    EXPECT_TRUE(details);
    // 40 is no valid kind and falls back to all bookings, together with the matching info text.
    // Details was true from the call before, so the false expected below shows that it is reset.
    SetHistQueryKind(40, q, details);
    EXPECT_EQ(q.ID, laHQAll);
    EXPECT_EQ(q.IDInfo.Str(), LaHistQueryInfos[laHQAll]);
    EXPECT_FALSE(details);
}

}  // namespace
}  // namespace warehouse

namespace warehouse {
namespace {

TEST_F(TabLaHistTest, FileOfTheOldLayoutIsUpgradedAndNumbered) {
    const std::string path = services.File("LaHist.dbf");
    // This layout lacks the columns BUCH_ID, DOKLINEID, BSTLINEID and KTREXPFLAG. Opening the
    // history has to add them and fill them from the old fields.
    ASSERT_TRUE(xbase::Table::Create(path, {{"ORT", 'C', 3},
                                            {"LIEF", 'C', 3},
                                            {"NR", 'C', 20},
                                            {"KAT", 'C', 1},
                                            {"TYP", 'C', 1},
                                            {"ID", 'C', 1},
                                            {"PROJEKT", 'C', 12},
                                            {"FREMD", 'C', 20},
                                            {"MESCHEIN", 'C', 15},
                                            {"WANN", 'N', 12, 6}}));
    struct Old {
        const char *kat, *typ, *id, *prj, *fremd, *meschein;
    };
    const Old rows[] = {
        {"U", "A", "O", "", "123", ""},                    // document withdrawal: the line in FREMD
        {"U", "Z", "O", "P2600001", "LS 9", "45"},         // document receipt: the line in MESCHEIN
        {"X", "", "M", "", "S2600004", "00000070000008"},  // order: order line and document line
        {"U", "Z", "M", "P2600001", "", "kein"},           // a manual booking keeps its fields
        {"U", "A", "O", "", "LS-A", ""},                   // not a number: line 0
    };
    {
        xbase::Table old;
        ASSERT_TRUE(old.Open(path, true));
        for (const Old& r : rows) {
            ASSERT_TRUE(old.AppendBlank());
            old.ReplaceString("KAT", r.kat);
            old.ReplaceString("TYP", r.typ);
            old.ReplaceString("ID", r.id);
            old.ReplaceString("PROJEKT", r.prj);
            old.ReplaceString("FREMD", r.fremd);
            old.ReplaceString("MESCHEIN", r.meschein);
            old.ReplaceDouble("WANN", kToday);
        }
        // Written out and closed before the history is opened, so that the upgrade finds all rows
        // and no other handle on the file.
        old.Commit();
        old.Close();
    }
    auto t = OpenHist();
    ASSERT_TRUE(t->Active());
    ASSERT_EQ(t->RecCount(), 5u);
    struct Expected {
        int buchID, dokLine, bstLine, ktrExp;
        const char *fremd, *meschein;
    };
    const Expected expected[] = {
        {1, 123, 0, 1, "", ""},   {2, 45, 0, 0, "LS 9", ""}, {3, 8, 7, 1, "S2600004", ""},
        {4, 0, 0, 0, "", "kein"}, {5, 0, 0, 1, "", ""},
    };
    for (std::uint32_t r = 1; r <= 5; ++r) {
        const Expected& e = expected[r - 1];
        t->SetSpeedMode(true);
        ASSERT_TRUE(t->Go(r));
        // The old rows are numbered in the order they stand in the file, so the number equals the
        // record number.
        EXPECT_EQ(t->GetInteger("BUCH_ID"), e.buchID) << r;
        EXPECT_EQ(t->GetInteger("DOKLINEID"), e.dokLine) << r;
        EXPECT_EQ(t->GetInteger("BSTLINEID"), e.bstLine) << r;
        EXPECT_EQ(t->GetInteger("KTREXPFLAG"), e.ktrExp) << r;
        EXPECT_EQ(t->GetTrimString("FREMD"), e.fremd) << r;
        EXPECT_EQ(t->GetTrimString("MESCHEIN"), e.meschein) << r;
        t->SetSpeedMode(false);
    }
    // The numbering goes on after the converted rows.
    TLaHist h = Row("M001");
    ASSERT_TRUE(t->RecordToRec(h, true));
    EXPECT_EQ(h.Rec.BuchID, 6);
}

}  // namespace
}  // namespace warehouse

namespace warehouse {
namespace {

TEST_F(TabLaHistTest, ReportRowWithItsArticleAndLabelsByQuantity) {
    auto t = OpenHist();
    runtime::TPositionRec art{};
    art.Kurztext = "Bohrer aus dem Stamm";
    art.Kosten[0].MatEK = 6.5;
    art.Kosten[0].MatVK[0] = 9.75;
    // The article library is keyed by supplier and article number with a bar between them,
    // matching the supplier ABC that Row sets.
    lib.artikel["ABC|M001"] = art;
    struct Seed {
        const char *typ, *id;
        double aend;
    };
    for (const Seed& s : {Seed{"A", "O", 3}, Seed{"Z", "M", 2.5}}) {
        TLaHist h = Row("M001");
        h.Rec.Typ = s.typ;
        h.Rec.ID = s.id;
        h.Rec.BestandAend = s.aend;
        h.Rec.BestandNeu = 10;
        h.Bemerkung = "Bemerkung";
        ASSERT_TRUE(t->RecordToRec(h, true));
    }
    // Ordered by booking number, the walk meets the row with quantity 3 first and the one with 2.5
    // second.
    t->SetOrder(kLaHistTagBuchID);
    t->GoTop();
    testing::TRecordingTarget ll;
    t->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
    // Amounts go to the report as whole hundredths: the change of 3 as 300, the purchase price of
    // 6.5 as 650. Hist.Kurztext comes from the row, which has no text of its own, and Pos.Kurztext
    // from the article.
    const std::map<std::string, std::string> expected = {
        {"Hist.KatText", "Buchung"}, {"Hist.TypText", "Rückbuchung"},
        {"Hist.Kurztext", ""},       {"Hist.Bemerkung", "Bemerkung"},
        {"Hist.VorgangsID", "100"},  {"Hist.Aenderung", "300"},
        {"Hist.Neu", "1000"},        {"Hist.LieferDatum", "0"},
        {"Pos.InStamm", "1"},        {"Pos.EK", "650"},
        {"Pos.VK1", "975"},          {"Pos.Kurztext", "Bohrer aus dem Stamm"},
        {"Hist.Lagergruppen", ""},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(ll.values[name], value) << name;
    EXPECT_TRUE(t->DoSkipLL);  // without labels the report moves on after each row

    // Labels: a whole quantity of 3 gives three labels of the row, 2.5 gives one.
    t->LLPrintLabel = true;
    std::vector<int> labels;
    t->GoTop();
    // DefineLLFields sets DoSkipLL anew for each label: false while the row has labels left, true
    // on its last. The caller moves on only then, so the same row is seen three times.
    while (!t->EOF_()) {
        t->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
        labels.push_back(t->GetInteger("BUCH_ID"));
        if (t->DoSkipLL) t->Skip();
    }
    EXPECT_EQ(labels, (std::vector<int>{1, 1, 1, 2}));
    t->LLOnlyOneLabel = true;
    t->GoTop();
    t->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
    // With one label per row demanded, the row with quantity 3 is done after its first label.
    EXPECT_TRUE(t->DoSkipLL);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(TabLaHistTest, OrderLinesShowWhatHasBeenDeliveredOnThem) {
    auto orders = OpenHist();
    auto receipts = OpenHist();  // the receipts, a second instance on the same file
    // The prefix letter is taken from the document type, so the number is recognised as an order
    // number, unlike LS-4711 in the tenth seed.
    const std::string order = std::string(1, runtime::DokTypPrefixLetter(runtime::dtBst)) + "2600017";
    struct Seed {
        const char *nr, *kat, *typ, *id, *dok, *fremd;
        int bstLine, dokLine;
        double aend, midEK;
    };
    // A receipt counts for an order line when the article, the order number in Dok and the line
    // number agree and the ID is O. Each seed from the sixth to the ninth breaks one of these
    // conditions and carries 9 at price 1, so counting it by mistake would change the totals
    // visibly.
    const Seed seeds[] = {
        {"M001", "X", "", "M", "", order.c_str(), 7, 0, 10, 5},    // 1 order line 7
        {"M001", "X", "", "M", "", order.c_str(), 8, 0, 3, 6},     // 2 order line 8
        {"M001", "U", "Z", "O", order.c_str(), "", 0, 7, 4, 5.1},  // receipts on line 7
        {"M001", "U", "Z", "O", order.c_str(), "", 0, 7, 2, 5.4},
        {"M001", "U", "Z", "O", order.c_str(), "", 0, 8, 1, 6.2},  // on line 8
        {"M001", "U", "Z", "D", order.c_str(), "", 0, 7, 9, 1},    // head row: not a receipt line
        {"M001", "U", "Z", "M", order.c_str(), "", 0, 7, 9, 1},    // manual booking
        {"M002", "U", "Z", "O", order.c_str(), "", 0, 7, 9, 1},    // another article
        {"M001", "U", "Z", "O", "S2600099", "", 0, 7, 9, 1},       // another order
        {"M001", "X", "", "M", "", "LS-4711", 7, 0, 10, 5},        // 10 no order named
        {"M001", "X", "", "M", "", order.c_str(), 0, 0, 10, 5},    // 11 no line
    };
    for (const Seed& s : seeds) {
        TLaHist h = Row(s.nr);
        h.Rec.Kat = s.kat;
        h.Rec.Typ = s.typ;
        h.Rec.ID = s.id;
        h.Rec.Dok = s.dok;
        h.Rec.Fremd = s.fremd;
        h.Rec.BstLineID = s.bstLine;
        h.Rec.DokLineID = s.dokLine;
        h.Rec.BestandAend = s.aend;
        h.Rec.WertAend = s.midEK;
        ASSERT_TRUE(orders->RecordToRec(h, true));
    }
    auto go = [&](int buchID) {
        orders->SetOrder(kLaHistTagBuchID);
        ASSERT_TRUE(orders->Seek(std::to_string(buchID))) << buchID;
    };
    auto shown = [&] {
        return orders->FieldByName("GEBUCHT").DisplayText() + "|" +
               orders->FieldByName("GEBUCHTEK").DisplayText();
    };
    // Outside order mode nothing is delivered.
    go(1);
    EXPECT_EQ(shown(), "0.00|0.00");
    // The switch alone changes the text from 0.00 to 0,00, but without a table to look up receipts
    // nothing is found yet.
    orders->IsBestellMode = true;
    EXPECT_EQ(shown(), "0,00|0,00");  // no receipts table
    // A second instance is needed because looking up the receipts moves within their table; on the
    // orders table itself this would lose the current row. The test keeps ownership of it.
    orders->BstTable = receipts.get();
    // Line 7: 4 at 5.10 and 2 at 5.40 give 6 at 5.20; the lines alternate as a grid paints them.
    const std::pair<int, std::string> lines[] = {
        {1, "6,00|5,20"}, {2, "1,00|6,20"}, {1, "6,00|5,20"}, {10, "0,00|0,00"}, {11, "0,00|0,00"},
    };
    for (const auto& [row, text] : lines) {
        go(row);
        EXPECT_EQ(shown(), text) << row;
    }

    // The report's delivered values of the line (a hundredfold) and nothing for other rows.
    for (const auto& [row, delivered] : {std::pair{1, "600|520"}, std::pair{3, "0|0"}}) {
        go(row);
        testing::TRecordingTarget ll;
        orders->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
        EXPECT_EQ(ll.values["Hist.Geliefert"] + "|" + ll.values["Hist.LieferEK"], delivered) << row;
    }
    // A query for the order shows its number in the order masks (here 00017/92); outside order
    // mode as typed.
    for (bool orderMode : {true, false}) {
        orders->IsBestellMode = orderMode;
        TLaHistQuery q;
        q.Rec.Fremd = order;
        orders->BuildQuery(q);
        // One heading and one condition, so the line with the order number is at index 1.
        ASSERT_EQ(orders->AuswStrings.Count(), 2);
        const std::string shown =
            orderMode ? runtime::DokNrKeyToDisplay(order, options.GetDokNrMasks(runtime::dtBst)) : order;
        EXPECT_EQ(orders->AuswStrings[1], "Lieferschein/Rng = " + shown);
    }
    // The receipts table keeps no query behind: it shows all its rows.
    int rows = 0;
    // The eleven seeds must all appear, the order rows among them, which a leftover search for
    // receipts would hide.
    for (receipts->GoTop(); !receipts->EOF_(); receipts->Skip())
        ++rows;
    EXPECT_EQ(rows, 11);
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

TEST_F(TabLaHistTest, ReportRowCarriesTheArticlesMasterData) {
    auto t = OpenHist();
    runtime::TPositionRec art{};
    art.Lief_Gew = "ABC";
    art.Nr = "M001";
    art.Such = "BOHRER";
    art.Kosten[0].MatEK = 6.5;
    // The second cost block differs from the first, so the price in the report shows which block
    // was used: 325 or 650.
    art.Kosten[1].MatEK = 3.25;
    lib.artikel["ABC|M001"] = art;
    lib.texte["ABC|M001"] = {"Bohrer HSS 8 mm", "Auslaufartikel"};
    TLaHist h = Row("M001");
    ASSERT_TRUE(t->RecordToRec(h, true));
    testing::TRecordingTarget ll;
    // The last argument selects the euro block; the call further down passes false and gets the
    // price of the first block.
    t->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, true);
    EXPECT_EQ(ll.values["Mat.Nr"], "M001");
    EXPECT_EQ(ll.values["Mat.Such"], "BOHRER");
    EXPECT_EQ(ll.values["Mat.EK"], "325");  // the euro block
    EXPECT_EQ(ll.values["Mat.Langtext"], "Bohrer HSS 8 mm");
    EXPECT_EQ(ll.values["Mat.Meldung"], "Auslaufartikel");
    EXPECT_EQ(lib.readsWithTexts, 1);

    // Long texts are read only when the report uses one of them.
    testing::TRecordingTarget plain;
    // All four variables that need the texts are marked as unused. Any one of them in use would
    // make the report read the texts.
    plain.unused = {"Mat.Langtext", "Mat.LangtextRTF", "Mat.Meldung", "Mat.MeldungRTF"};
    t->DefineLLFields(plain, tables::TLLDefineMode::lldmReal, false);
    // Still 1, so this second report row took its prices from the article without reading the long
    // texts.
    EXPECT_EQ(lib.readsWithTexts, 1);
    EXPECT_EQ(plain.values["Mat.EK"], "650");
    // An article not in the master data: its variables are there, empty.
    t->Edit();
    // The library has no entry for this number, so the lookup finds nothing although the history
    // row itself is valid.
    t->ReplaceString("NR", "M999");
    ASSERT_TRUE(t->Post());
    testing::TRecordingTarget missing;
    t->DefineLLFields(missing, tables::TLLDefineMode::lldmReal, false);
    EXPECT_EQ(missing.values["Pos.InStamm"], "0");
    EXPECT_EQ(missing.values["Mat.Nr"], "");
    EXPECT_EQ(missing.values["Mat.Langtext"], "");
}

TEST_F(TabLaHistTest, MoreThanAThousandLabelsOfARowAreAskedFor) {
    auto t = OpenHist();
    t->LLPrintLabel = true;
    struct Case {
        double quantity;
        int answer;  // 0: no question expected
        int labels;
    };
    // The question comes above 1000 labels, so 1000 passes and 1001 is asked about. A negative
    // quantity counts by its absolute value. 1500.5 is not a whole quantity and gives one label
    // without a question.
    const Case cases[] = {
        {1000, 0, 1000},      {-1000, 0, 1000},      {1001, vcl::IDYES, 1001},
        {1500, vcl::IDNO, 1}, {-2500, vcl::IDNO, 1}, {1500.5, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        TLaHist h = Row("K100");
        h.Rec.BestandAend = c.quantity;
        ASSERT_TRUE(t->RecordToRec(h, true));
        // A second row, so that the walk shows where the first one's labels end.
        TLaHist next = Row("K200");
        ASSERT_TRUE(t->RecordToRec(next, true));
        dialogs->Clear();
        // An answer is queued only where a question is expected, so that none is left over for a
        // later case.
        if (c.answer) dialogs->QueueAnswer(c.answer);
        t->SetOrder(kLaHistTagBuchID);
        // Writing the second row moved the table away from the first, so the walk has to go back
        // to it.
        ASSERT_TRUE(t->Seek(std::to_string(h.Rec.BuchID)));
        int labels = 0;
        testing::TRecordingTarget ll;
        // The loop ends when the walk reaches another booking number. The guard lies well above
        // the largest expected count of 1001 and ends the loop if DoSkipLL never became true.
        for (int guard = 0; guard < 3000 && !t->EOF_() && t->GetInteger("BUCH_ID") == h.Rec.BuchID; ++guard) {
            t->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
            ++labels;
            if (t->DoSkipLL) t->Skip();
        }
        EXPECT_EQ(labels, c.labels);
        if (c.answer) {
            const std::string n = std::to_string(static_cast<int>(std::fabs(c.quantity)));
            // Exactly one message is expected, even for the 1001 passes of the third case: the
            // question is asked once for the row and not for each label.
            EXPECT_EQ(Messages(),
                      std::vector<std::string>{"Für den Artikel ABC/K100 würden " + n +
                                               " Etiketten gedruckt.\rSollen wirklich " + n +
                                               " Etiketten gedruckt werden?\r\rBei \"Nein\" wird ein "
                                               "Etikett gedruckt."});
        } else {
            EXPECT_EQ(Messages(), std::vector<std::string>{});
        }
    }
}

TEST_F(TabLaHistTest, ReportRowNamesTheStockGroupsOfItsPosition) {
    // Sets up the stock positions and groups the report looks up. In the earlier report test,
    // which has no such data, the same variable is empty.
    BuildWarehouse();
    auto t = OpenHist();
    TLaHist h = Row("M009");
    h.Rec.Ort = "002";
    ASSERT_TRUE(t->RecordToRec(h, true));
    testing::TRecordingTarget ll;
    t->DefineLLFields(ll, tables::TLLDefineMode::lldmReal, false);
    // The group number is filled with zeros to ten places, followed by a space and the name. The
    // two variables below give the same parts separately.
    EXPECT_EQ(ll.values["Hist.Lagergruppen"], "0000000005 Regal B");
    EXPECT_EQ(ll.values["Hist.LagergruppenBez"], "Regal B");
    EXPECT_EQ(ll.values["Hist.LagergruppenNr"], "0000000005");
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace warehouse
