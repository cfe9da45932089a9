// Unique numbers, history lines, CSV text, record transfer, data comparison and text memos.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <set>
#include <thread>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "tables/TestTables_testutil.h"

namespace tables {
namespace {

using namespace testing;

// Each test opens its own table through Open and fills it with Add. Open stores the layout in
// schema, so a second handle built later in the same test from schema gets the columns of the
// latest Open.
class UniqueNumberTest : public TablesTest {
  protected:
    // AutoCreate makes the file when it is not there yet. Opened again in the same test, the table
    // therefore continues with the records already in the file.
    std::unique_ptr<TNbxTXTable> Open(char type, int width, bool prefix, TUniqueMode mode,
                                      std::string start) {
        schema = MakeUniqueSchema(type, width, prefix);
        auto t = std::make_unique<TNbxTXTable>(UniqueTableDef(services.dir, schema, mode, std::move(start)));
        t->AutoCreate = true;
        EXPECT_TRUE(t->Open());
        return t;
    }
    // Records written straight through the engine.
    void Add(TNbxTable& t, const std::string& nr, const std::string& prefix = "") {
        t.SetSpeedMode(true);
        ASSERT_TRUE(t.AppendBlank());
        // The engine's column type decides how nr is written. For an 'N' column std::stoi parses
        // it, so only digits may be passed there; text such as "A-0009" needs a 'C' column.
        if (t.Engine().FieldAt(t.Engine().FieldIndex("NR")).type == 'N')
            t.ReplaceInteger("NR", std::stoi(nr));
        else
            t.ReplaceString("NR", nr);
        // PRAEFIX is only touched when a prefix is given, because tables opened with prefix =
        // false are filled through the same helper.
        if (!prefix.empty()) t.ReplaceString("PRAEFIX", prefix);
        t.Post();
        t.SetSpeedMode(false);
    }
    UniqueSchema schema;
};

TEST_F(UniqueNumberTest, EmptyTableProposesTheStartPadded) {
    struct Case {
        char type;
        int width;
        const char* start;
        const char* proposed;
    };
    // The start is padded according to type and width. In a 'C' column of width 5, "12" gets
    // leading zeros to "00012", while width 8 keeps it left-aligned with six blanks behind it. An
    // empty start counts as 1 written with five digits, so width 8 gives "00001" and three blanks.
    // The numeric column fills its whole width with zeros.
    const Case cases[] = {
        {'C', 5, "12", "00012"},  {'C', 8, "12", "12      "}, {'C', 5, "", "00001"},
        {'C', 8, "", "00001   "}, {'N', 4, "7", "0007"},
    };
    for (const Case& c : cases) {
        // umUniqueOnly is left out because it proposes no number at all, as
        // EveryModeOnAFilledTable shows.
        for (TUniqueMode mode :
             {TUniqueMode::umNextFree, TUniqueMode::umIncLast, TUniqueMode::umNextFreeFromUniqueStart}) {
            auto t = Open(c.type, c.width, false, mode, c.start);
            EXPECT_EQ(t->GetUniqueNr(), c.proposed) << c.type << c.width << " " << c.start;
            t->Close();
            // The cases differ in column type and width but share one file name. Table and index
            // files must go, or the next Open would find the layout of the previous case.
            t->DeleteIndexFiles();
            rtl::DeleteFile(services.File("NUMMERN.DBF"));
        }
    }
}

// The trailing digits are counted up and the text before them stays, starting from the record the
// table stands on. From A-0009 that gives A-0010; once A-0010 and A-0011 are taken it gives
// A-0012. Standing on B-0001 it gives B-0002, whatever the A numbers are.
TEST_F(UniqueNumberTest, NextFreeCountsOnFromTheCurrentRecord) {
    auto t = Open('C', 8, false, TUniqueMode::umNextFree, "");
    Add(*t, "A-0009");
    Add(*t, "B-0001");
    t->Go(1);
    EXPECT_EQ(t->GetUniqueNr(), "A-0010");
    Add(*t, "A-0010");
    Add(*t, "A-0011");
    t->Go(1);
    EXPECT_EQ(t->GetUniqueNr(), "A-0012");
    t->Go(2);
    EXPECT_EQ(t->GetUniqueNr(), "B-0002");
    EXPECT_EQ(t->RecNo(), 2u);  // the table stays where it was
    // In speed mode the record the engine stands on counts.
    t->SetSpeedMode(true);
    // The table stood on record 2 when speed mode began. A proposal of B-0002 here would mean that
    // the old row was used instead of the one Go(1) moved the engine to.
    t->Go(1);
    EXPECT_EQ(t->GetUniqueNr(), "A-0012");
    t->SetSpeedMode(false);
}

// The current record only supplies the prefix, not the number. Record 2 is K/0003, but the highest
// K number is 0005, so 0006 is proposed; the L row with 0009 does not count for K. On record 3 the
// same rule gives 0010.
TEST_F(UniqueNumberTest, IncLastTakesTheHighestNumberOfThePrefix) {
    auto t = Open('C', 4, true, TUniqueMode::umIncLast, "");
    Add(*t, "0005", "K");
    Add(*t, "0003", "K");
    Add(*t, "0009", "L");
    t->Go(2);
    EXPECT_EQ(t->GetUniqueNr(), "0006");
    t->Go(3);
    EXPECT_EQ(t->GetUniqueNr(), "0010");
}

TEST_F(UniqueNumberTest, EveryModeOnAFilledTable) {
    struct Case {
        const char* what;
        char type;
        TUniqueMode mode;
        const char* start;
        std::vector<std::string> taken;
        // Record number to stand on, counted from 1 in the order of taken.
        int standOn;
        const char* proposed;
    };
    // Next free steps from the current number to the first gap: 100 and 101 are taken, 102 is not.
    // Increment last ignores gaps and position: with 42 and 7, standing on the 7, it gives 43.
    // From the start begins at the start value instead of the current 5, so 100 and 101 lead to
    // 102, and a start nobody holds is proposed itself. Unique only proposes an empty string. On
    // these filled tables the proposals carry no padding to the width of 6.
    const Case cases[] = {
        {"next free, text", 'C', TUniqueMode::umNextFree, "", {"100", "101", "103"}, 1, "102"},
        {"next free, number", 'N', TUniqueMode::umNextFree, "", {"7", "8", "10"}, 1, "9"},
        {"increment last, text", 'C', TUniqueMode::umIncLast, "", {"100", "105", "101"}, 1, "106"},
        {"increment last, number", 'N', TUniqueMode::umIncLast, "", {"42", "7"}, 2, "43"},
        {"unique only, text", 'C', TUniqueMode::umUniqueOnly, "", {"1"}, 1, ""},
        {"unique only, number", 'N', TUniqueMode::umUniqueOnly, "", {"1"}, 1, ""},
        {"from the start, text",
         'C',
         TUniqueMode::umNextFreeFromUniqueStart,
         "100",
         {"100", "101", "5"},
         3,
         "102"},
        {"from the start, number",
         'N',
         TUniqueMode::umNextFreeFromUniqueStart,
         "100",
         {"100", "101", "5"},
         3,
         "102"},
        {"from a free start", 'N', TUniqueMode::umNextFreeFromUniqueStart, "50", {"100"}, 1, "50"},
    };
    for (const Case& c : cases) {
        auto t = Open(c.type, 6, false, c.mode, c.start);
        for (const std::string& nr : c.taken)
            Add(*t, nr);
        // Position matters only after all rows are in, because each Add leaves the table on the
        // row it appended.
        t->Go(static_cast<std::uint32_t>(c.standOn));
        EXPECT_EQ(t->GetUniqueNr(), c.proposed) << c.what;
        t->Close();
        t->DeleteIndexFiles();
        rtl::DeleteFile(services.File("NUMMERN.DBF"));
    }
}

// The second handle the numbering keeps between calls starts each one without the last one's
// scope, sees what another handle wrote, and closes with the table.
TEST_F(UniqueNumberTest, TheKeptSecondHandleIsFreshEachTimeAndClosesWithTheTable) {
    auto t = Open('C', 4, true, TUniqueMode::umIncLast, "");
    Add(*t, "0005", "K");
    Add(*t, "0009", "L");
    t->Go(1);
    // The first call is scoped to K and the next one to L. If the K scope stayed on the kept
    // handle, record 2 would not get 0010.
    EXPECT_EQ(t->GetUniqueNr(), "0006");
    t->Go(2);
    EXPECT_EQ(t->GetUniqueNr(), "0010");
    {
        TNbxTXTable other(UniqueTableDef(services.dir, schema, TUniqueMode::umIncLast, ""));
        ASSERT_TRUE(other.Open());
        // Written through a different handle after the numbering has already looked at K once, so
        // a remembered highest value of 0005 would give 0006 instead of 0008 below.
        Add(other, "0007", "K");
    }
    t->Go(1);
    EXPECT_EQ(t->GetUniqueNr(), "0008");
    ASSERT_TRUE(t->Append());
    t->FieldByName("PRAEFIX").SetAsString("K");
    t->FieldByName("NR").SetAsString("0007");
    // The answer has to wait in the queue before Post, which asks its question while it runs.
    dialogs->QueueAnswer(vcl::IDYES);
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(t->GetTrimString("NR"), "0008") << "the other handle's number is taken";
    const std::string file = t->DBFFileName();
    t->Close();
    xbase::Table exclusive;
    // other has already gone out of scope, so besides t only the numbering's second handle could
    // still hold the file and make this exclusive open fail.
    EXPECT_TRUE(exclusive.Open(file, true));
}

TEST_F(UniqueNumberTest, PostRefusesOrReplacesATakenNumber) {
    auto t = Open('C', 6, false, TUniqueMode::umUniqueOnly, "");
    Add(*t, "A1");
    ASSERT_TRUE(t->Append());
    // Differs from the stored A1 only in case and is still a duplicate. The message quotes the
    // number as it was typed, and in this mode there is no offer of another number.
    t->FieldByName("NR").SetAsString("a1");
    EXPECT_FALSE(t->Post());
    EXPECT_EQ(
        Messages().back(),
        "Es existiert bereits ein Datensatz mit der Nummer a1.\r\nBitte wählen Sie eine noch freie Nummer.");
    // A refused Post leaves the append pending; Cancel drops it, so it does not add to the record
    // count checked at the end.
    t->Cancel();
    t->Close();

    // Opens the same file in another mode, with A1 still in it as record 1. The numbers 7 and 8
    // become records 2 and 3.
    t = Open('C', 6, false, TUniqueMode::umNextFree, "");
    Add(*t, "7");
    Add(*t, "8");
    // Editing a record keeps its own number.
    t->Go(1);
    // The uniqueness check must not count the record being edited as its own duplicate, or no
    // existing row could be posted again.
    ASSERT_TRUE(t->Edit());
    t->FieldByName("NAME").SetAsString("eigene Nummer");
    ASSERT_TRUE(t->Post());
    dialogs->Clear();
    ASSERT_TRUE(t->Append());
    t->FieldByName("NR").SetAsString("7");
    // Answering No makes Post fail but keeps the new record and its 7 in the buffer. The second
    // Post below therefore needs no new Append: it asks again and, with Yes, stores 9, because 8
    // is taken as well.
    dialogs->QueueAnswer(vcl::IDNO);
    EXPECT_FALSE(t->Post());
    EXPECT_EQ(Messages().back(),
              "Es existiert bereits ein Datensatz mit der Nummer 7.\r\nDie nächste verfügbare "
              "Nummer ist 9.\r\nMöchten Sie diese benutzen?");
    dialogs->QueueAnswer(vcl::IDYES);
    EXPECT_TRUE(t->Post());
    EXPECT_EQ(t->GetTrimString("NR"), "9");
    EXPECT_EQ(t->RecCount(), 4u);  // with A1 of the first part
}

// A taken 7 is replaced by 9 after one question. The free 12 is posted as entered, and the message
// count staying at 1 shows that nothing was asked for it.
TEST_F(UniqueNumberTest, PostChecksANumericUniqueFieldByValue) {
    auto t = Open('N', 6, false, TUniqueMode::umNextFree, "");
    Add(*t, "7");
    Add(*t, "8");
    ASSERT_TRUE(t->Append());
    t->FieldByName("NR").SetAsInteger(7);
    dialogs->QueueAnswer(vcl::IDYES);
    EXPECT_TRUE(t->Post());
    EXPECT_EQ(Messages(),
              std::vector<std::string>{"Es existiert bereits ein Datensatz mit der Nummer 7.\r\nDie "
                                       "nächste verfügbare Nummer ist 9.\r\nMöchten Sie diese benutzen?"});
    EXPECT_EQ(t->GetInteger("NR"), 9);
    ASSERT_TRUE(t->Append());
    t->FieldByName("NR").SetAsInteger(12);
    EXPECT_TRUE(t->Post());
    EXPECT_EQ(t->GetInteger("NR"), 12);
    EXPECT_EQ(Messages().size(), 1u);
}

// Two processes append to one table at the same time for each mode. Afterwards the file is read
// back to prove that no number occurs twice and that no posted record is lost.
TEST_F(UniqueNumberTest, TwoProcessesNeverPostTheSameNumber) {
    UseDialogs<YesDialogs>();  // "take the next free number?" is answered Yes
    constexpr int kEach = 25;
    const TUniqueMode modes[] = {TUniqueMode::umNextFree, TUniqueMode::umIncLast,
                                 TUniqueMode::umNextFreeFromUniqueStart, TUniqueMode::umUniqueOnly};
    for (TUniqueMode mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        rtl::DeleteFile(services.File("NUMMERN.DBF"));
        // Creates the empty file before the processes start, because the tables inside the workers
        // do not set AutoCreate. It is closed again so that no open handle is carried into the
        // children.
        auto t = Open('C', 8, false, mode, "1");
        t->Close();
        Signal go;
        // Each process posts kEach records; with umUniqueOnly both offer the numbers 1 to kEach
        // themselves, and a number the other one took is refused.
        auto worker = [&](const char* who) {
            // who is captured by value because the parameter of worker is gone by the time the
            // returned function runs. The exit codes tell the failures apart: 1 for open, 2 for
            // append, 3 for too few records posted.
            return [&, who]() {
                go.WaitFor();
                // Built inside the child, so each process has its own file handles and takes its
                // own locks.
                TNbxTable table(UniqueTableDef(services.dir, schema, mode, "1"));
                if (!table.Open()) return 1;
                int posted = 0;
                // The limit of 20 * 25 = 500 tries ends the loop if posts keep failing; the worker
                // then returns 3 instead of hanging the test.
                for (int tries = 1; posted < kEach && tries <= 20 * kEach; ++tries) {
                    if (!table.Append()) return 2;
                    table.FieldByName("NAME").SetAsString(who);
                    // Only umUniqueOnly needs a number from the caller; in the other modes NR is
                    // left to the table.
                    if (mode == TUniqueMode::umUniqueOnly)
                        table.FieldByName("NR").SetAsString(std::to_string(tries));
                    if (table.Post())
                        ++posted;
                    else
                        table.Cancel();
                    // Each process offers each number from 1 to 25 once. Without this break it
                    // would go on to 26 and beyond to make up for refused ones, and the expected
                    // total would no longer hold.
                    if (mode == TUniqueMode::umUniqueOnly && tries == kEach) break;
                }
                return mode == TUniqueMode::umUniqueOnly || posted == kEach ? 0 : 3;
            };
        };
        pid_t a = Spawn(worker("A"));
        pid_t b = Spawn(worker("B"));
        // One post for each child. Both are released together once they exist, so that their
        // appends overlap.
        go.Post();
        go.Post();
        EXPECT_EQ(Wait(a), 0);
        EXPECT_EQ(Wait(b), 0);

        t = Open('C', 8, false, mode, "1");
        // With umUniqueOnly both processes offer the same 25 numbers and each is stored once,
        // whoever comes first. In the other modes every worker gets its 25 records through, which
        // makes 50.
        std::uint32_t expected = mode == TUniqueMode::umUniqueOnly ? kEach : 2u * kEach;
        EXPECT_EQ(t->RecCount(), expected);
        std::set<std::string> numbers;
        std::set<std::string> writers;
        std::string dump;
        t->SetSpeedMode(true);
        // Order 0 is the natural record order, so the walk reads the rows themselves and a faulty
        // index could not hide one.
        t->SetOrder(0);
        for (t->GoTop(); !t->EOF_(); t->Skip()) {
            std::string nr = t->GetTrimString("NR");
            dump += std::to_string(t->RecNo()) + ":" + nr + "/" + t->GetTrimString("NAME") + " ";
            EXPECT_FALSE(nr.empty());
            // insert reports false in second when the number is already in the set, which names
            // the duplicate directly.
            EXPECT_TRUE(numbers.insert(nr).second) << "twice: " << nr;
            writers.insert(t->GetTrimString("NAME"));
        }
        t->SetSpeedMode(false);
        EXPECT_EQ(numbers.size(), expected);
        // With numbers of their own one process may have taken all of them first.
        if (mode != TUniqueMode::umUniqueOnly) {
            EXPECT_EQ(writers, (std::set<std::string>{"A", "B"})) << dump;
        }
        t->Close();
        // The DBF is deleted at the top of the next round; the index files built for it have to go
        // too.
        t->DeleteIndexFiles();
    }
}

// --- History lines, CSV -------------------------------------------------------------------------

class RecordServicesTest : public TablesTest {
  protected:
    // Each test starts with one posted record. Its number is not set here: the numbering takes it
    // from the start "1", and later checks rely on NR being 1. The line breaks and the tab in the
    // texts are there for the CSV and memo tests.
    void SetUp() override {
        TablesTest::SetUp();
        // Stamps and transfer dates are compared with today: a fixed day keeps them true at midnight.
        rtl::SetFixedClock(rtl::EncodeDate(2026, 6, 15) + 0.5);
        t = NewTable(TUniqueMode::umNextFree, "1");
        ASSERT_TRUE(t->Open());
        ASSERT_TRUE(t->Append());
        t->FieldByName("NAME").SetAsString("Müller\r\nZweite");
        t->FieldByName("ORT").SetAsString("Köln");
        t->FieldByName("BETRAG").SetAsFloat(12.5);
        t->FieldByName("DATUM").SetAsDateTime(rtl::EncodeDate(2023, 12, 24));
        t->FieldByName("AKTIV").SetAsBoolean(true);
        t->FieldByName("TXDATA").SetAsString("Zeile 1\r\nZeile\t2");
        t->FieldByName("HIST").SetAsString("Historie");
        ASSERT_TRUE(t->Post());
    }
    // The fixed clock is not part of the fixture object and would otherwise still apply to tests
    // that run later in the same process.
    void TearDown() override { rtl::ResetClock(); }
    std::unique_ptr<TTestTable> t;
};

// An edit starts from the row as stored when its lock is taken: a field another writer changed
// since the row was read is not written back with its old value.
TEST_F(RecordServicesTest, AnEditKeepsWhatAnotherWriterPostedSinceTheRowWasRead) {
    auto other = NewTable(TUniqueMode::umNextFree, "1");
    ASSERT_TRUE(other->Open());
    ASSERT_TRUE(t->Go(1));
    ASSERT_TRUE(other->Go(1));
    ASSERT_TRUE(other->Edit());
    other->FieldByName("ORT").SetAsString("Bonn");
    ASSERT_TRUE(other->Post());

    // t read the row at Go(1), when ORT was still Köln. Seeing Bonn after Edit proves that the row
    // was read again, and the post of BETRAG then leaves the other writer's town in place.
    ASSERT_TRUE(t->Edit());
    EXPECT_EQ(t->FieldByName("ORT").AsString(), "Bonn");
    t->FieldByName("BETRAG").SetAsFloat(99);
    ASSERT_TRUE(t->Post());
    // Moves to the row again, so that other shows what t has just stored.
    ASSERT_TRUE(other->Go(1));
    EXPECT_EQ(other->FieldByName("ORT").AsString(), "Bonn");
    EXPECT_EQ(other->FieldByName("BETRAG").AsFloat(), 99);
}

TEST_F(RecordServicesTest, HistoryLinesGoFirstAndKeepTheMemoOffTheBlockEnd) {
    ASSERT_TRUE(t->Edit());
    t->AnsiStringToBlob("HIST", "");
    // A date of 0 writes the line without a date stamp. The first line in an empty memo keeps its
    // line break; when the next line goes in front, the break at the end of the old text is
    // dropped.
    t->AddHistoryLine("HIST", 0, "erste");
    EXPECT_EQ(t->BlobToAnsiString("HIST"), "erste\r\n");
    t->AddHistoryLine("HIST", rtl::EncodeDate(2024, 2, 29), "zweite");
    EXPECT_EQ(t->BlobToAnsiString("HIST"), "29.02.2024  zweite\r\nerste");
    // An empty line is not an entry and leaves the memo as it is.
    t->AddHistoryLine("HIST", 0, "");
    EXPECT_EQ(t->BlobToAnsiString("HIST"), "29.02.2024  zweite\r\nerste");
    // 41 characters end 1 byte into a block: padded until they end 9 bytes into it.
    t->AnsiStringToBlob("HIST", "");
    // 39 characters plus the line break make 41, and 8 blanks bring the memo to 49. The size check
    // after Post shows that the padding is stored and not trimmed.
    t->AddHistoryLine("HIST", 0, std::string(39, 'x'));
    EXPECT_EQ(t->BlobToAnsiString("HIST"), std::string(39, 'x') + "\r\n" + std::string(8, ' '));
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(t->BlobToAnsiString("HIST").size(), 49u);
}

TEST_F(RecordServicesTest, CSVTextOfFieldsAndRecords) {
    t->Go(1);
    // Numbers use the decimal comma and the column's two decimals, and like dates and logicals
    // they get no quotes.
    EXPECT_EQ(t->GetCSVString("BETRAG", "\"", false), "12,50");
    EXPECT_EQ(t->GetCSVString("DATUM", "\"", false), "24.12.2023");
    // SetUp never fills this field, so the table itself stamps it with the day the record was
    // made. LASTTRANS stays empty until a transfer.
    EXPECT_EQ(t->GetCSVString("ANLAGEDAT", "\"", false), rtl::DateToStr(rtl::Date()));
    EXPECT_EQ(t->GetCSVString("LASTTRANS", "\"", false), "");
    // Text comes out in the one-byte Windows character set, not in UTF-8: ö is the single byte F6.
    // Each line break becomes a paragraph mark (B6) between blanks, unless the last argument is
    // true, which keeps the breaks.
    EXPECT_EQ(t->GetCSVString("ORT", "\"", false), "\"K\xF6ln\"");
    EXPECT_EQ(t->GetCSVString("NAME", "\"", false), "\"M\xFCller \xB6 Zweite\"");
    EXPECT_EQ(t->GetCSVString("NAME", "\"", true), "\"M\xFCller\r\nZweite\"");
    EXPECT_EQ(t->GetCSVString("TXDATA", "'", false), "'Zeile 1 \xB6 Zeile 2'");
    EXPECT_EQ(t->GetCSVString("AKTIV", "\"", false), "T");
    // Both two-character orders, CR LF and LF CR, count as one break, as do a single CR and a
    // single LF; a tab becomes one blank. A CR LF treated as two breaks would give two marks
    // between a and b.
    EXPECT_EQ(CleanCSVText("a\r\nb\n\rc\rd\ne\tf"), "a \xB6 b \xB6 c \xB6 d \xB6 e f");

    rtl::TStringList included;
    included.Add("NR");
    included.Add("ORT");
    included.Add("BETRAG");
    included.Add("TXDATA");
    EXPECT_EQ(t->GetCSVHeader(false, "T_", &included, nullptr, ";", "\""), "\"T_NR\";\"T_ORT\";\"T_BETRAG\"");
    // The text memo only with long texts of a text table.
    EXPECT_EQ(t->GetCSVHeader(true, "", &included, nullptr, ";", ""), "NR;ORT;BETRAG;TXDATA");
    rtl::TStringList excluded;
    // ORT is in both lists, and the exclusion wins.
    excluded.Add("ORT");
    EXPECT_EQ(t->GetCSVHeader(false, "", &included, &excluded, ";", ""), "NR;BETRAG");
    EXPECT_EQ(t->GetCSVData(false, &included, &excluded, false, ";", "\""), "\"1\";12,50");
    EXPECT_EQ(t->GetCSVData(true, &included, nullptr, false, ";", "\""),
              "\"1\";\"K\xF6ln\";12,50;\"Zeile 1 \xB6 Zeile 2\"");
    // The fourth argument asks for an empty row with the same columns: text fields keep their
    // quotes and the number is left blank, so the separators still line up with the header.
    EXPECT_EQ(t->GetCSVData(true, &included, nullptr, true, ";", "\""), "\"\";\"\";;\"\"");
    rtl::TStringList nothing;
    // An unknown name selects no column, which gives an empty string and not a lone separator.
    nothing.Add("GIBTESNICHT");
    EXPECT_EQ(t->GetCSVHeader(false, "", &nothing, nullptr, ";", "\""), "");
    EXPECT_EQ(t->GetCSVData(false, &nothing, nullptr, false, ";", "\""), "");
}

// --- Record transfer ---------------------------------------------------------------------------

TEST_F(RecordServicesTest, TransferSendsTheRecordAndRemembersWhatWasRefused) {
    struct Sent {
        TransHWND receiver;
        std::uint32_t msg;
        std::string nr, name;
        std::intptr_t userData;
    };
    std::vector<Sent> sent;
    std::intptr_t answer = 0;
    // The record behind wParam is copied into strings during the call, so the checks do not depend
    // on how long it lives. answer is captured by reference, which lets the test change the
    // receiver's reply between sends.
    SetTransMessageSender([&](TransHWND r, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
        const auto* rec = reinterpret_cast<const TTestTransRec*>(wParam);
        sent.push_back({r, msg, rec->Nr, rec->Name, lParam});
        return answer;
    });
    t->Go(1);
    double changed = t->GetDouble("CHANGED");

    // No message number: nothing happens.
    int saved = t->TransMsg;
    t->TransMsg = 0;
    EXPECT_FALSE(t->SendTransMessage(7, 1));
    // The call returns before it builds a transfer record, not just before it sends one.
    EXPECT_EQ(t->recToRecordCalls, 0);
    t->TransMsg = saved;

    t->UseTransList = true;
    // The receiver answers 0, which counts as a refusal. The call still returns true because the
    // message was sent, record 1 goes into the list, and the transfer date is written all the
    // same.
    EXPECT_TRUE(t->SendTransMessage(7, 99));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].receiver, 7u);
    EXPECT_EQ(sent[0].msg, 0x400u + 17);
    EXPECT_EQ(sent[0].nr, "1");
    EXPECT_EQ(sent[0].name, "Müller\r\nZweite");
    EXPECT_EQ(sent[0].userData, 99);
    EXPECT_TRUE(t->IsInTransList(1));
    EXPECT_EQ(t->GetTransList().size(), 1u);
    // The date of the last transfer, written without a change stamp.
    EXPECT_EQ(t->GetDate("LASTTRANS"), std::floor(rtl::Date()));
    EXPECT_DOUBLE_EQ(t->GetDouble("CHANGED"), changed);

    // A nonzero answer accepts the record and adds nothing to the list. The next refusal adds a
    // second entry for the same record, so the list keeps repeats.
    answer = 1;
    EXPECT_TRUE(t->SendTransMessage(7, 0));
    EXPECT_EQ(t->GetTransList().size(), 1u);
    answer = 0;
    EXPECT_TRUE(t->SendTransMessage(7, 0));
    EXPECT_EQ(t->GetTransList().size(), 2u);

    bool after = false;
    // The veto in the before hook makes the call return false. Nothing reaches the receiver, so
    // sent stays at 3, and the after hook is not run.
    t->OnBeforeSendTransMsg = [](TNbxTable&, void*, bool& doSend) { doSend = false; };
    t->OnAfterSendTransMsg = [&](TNbxTable&) { after = true; };
    EXPECT_FALSE(t->SendTransMessage(7, 0));
    EXPECT_EQ(sent.size(), 3u);
    EXPECT_FALSE(after);
    // The sender refers to local variables of this test and must not be called after it ends.
    SetTransMessageSender(nullptr);
    t->Close();
    EXPECT_FALSE(t->IsInTransList(1));  // the list goes with the open table
}

TEST_F(RecordServicesTest, TransferDateIsWrittenOncePerDay) {
    SetTransMessageSender(
        [](TransHWND, std::uint32_t, std::uintptr_t, std::intptr_t) { return std::intptr_t(1); });
    t->Go(1);
    EXPECT_TRUE(t->SendTransMessage(1, 0));
    struct stat first {};
    ASSERT_EQ(::stat(services.File("TEST.DBF").c_str(), &first), 0);
    // Long enough for a second write to get a different file time. The equal nanosecond parts
    // below then show that a date already set to today is not written again.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(t->SendTransMessage(1, 0));
    struct stat second {};
    ASSERT_EQ(::stat(services.File("TEST.DBF").c_str(), &second), 0);
    EXPECT_EQ(first.st_mtim.tv_nsec, second.st_mtim.tv_nsec);
    SetTransMessageSender(nullptr);
}

// In speed mode the date is that of the record the engine stands on, not of the one the data
// set showed when speed mode began.
TEST_F(RecordServicesTest, TransferDateInSpeedModeIsThatOfTheRecordSent) {
    SetTransMessageSender(
        [](TransHWND, std::uint32_t, std::uintptr_t, std::intptr_t) { return std::intptr_t(1); });
    ASSERT_TRUE(t->Append());
    t->FieldByName("NAME").SetAsString("Zweiter");
    ASSERT_TRUE(t->Post());
    t->Go(1);
    EXPECT_TRUE(t->SendTransMessage(1, 0));
    EXPECT_EQ(t->GetDate("LASTTRANS"), std::floor(rtl::Date()));
    t->SetSpeedMode(true);
    // Record 1 already carries today's date and record 2 has none. If the check for today looked
    // at the row shown before speed mode, it would find the date set and skip the write for record
    // 2.
    ASSERT_TRUE(t->Go(2));
    EXPECT_EQ(t->GetDate("LASTTRANS"), 0);
    EXPECT_TRUE(t->SendTransMessage(1, 0));
    EXPECT_EQ(t->GetDate("LASTTRANS"), std::floor(rtl::Date()));
    t->SetSpeedMode(false);
    SetTransMessageSender(nullptr);
}

// --- Data comparison ---------------------------------------------------------------------------

TEST_F(RecordServicesTest, ComparisonListAndRecordImages) {
    t->Go(1);
    rtl::TStringList list;
    // Works in both directions: it names the memo field on entry, in any case, and holds that
    // field's text afterwards.
    std::string memo = "txdata";
    t->FillAbgleichList(list, memo);
    EXPECT_EQ(memo, "Zeile 1\r\nZeile\t2");
    ASSERT_GE(list.Count(), 3);
    EXPECT_EQ(list[0], "CV         Nummer;NR=1       ");
    EXPECT_EQ(list[1], "CH         Präfix;PRAEFIX=  ");
    bool betrag = false;
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i].find("CHANGED="), std::string::npos);
        // rfind with position 0 only matches at the start of the string, so this tests for the
        // prefix and leaves the value open.
        if (list[i].rfind("NVE        Betrag;BETRAG=", 0) == 0) betrag = true;
    }
    EXPECT_TRUE(betrag);

    // Three elements take at most two memos; the memo references and CHANGED are blanked.
    std::vector<std::uint8_t> image;
    // Prefilled so that stale content would show: the element without a memo field must come back
    // empty, not as "alt".
    std::vector<std::string> memos(3, "alt");
    ASSERT_TRUE(t->GetAbgleichData(image, memos));
    EXPECT_EQ(memos, (std::vector<std::string>{"Zeile 1\r\nZeile\t2", "Historie", ""}));
    const xbase::FieldDesc& tx = t->Engine().FieldAt(t->Engine().FieldIndex("TXDATA"));
    // A memo reference points into the memo file for one particular record. Left in the image, it
    // would make the record that receives the image share that text.
    EXPECT_EQ(std::string(image.begin() + tx.offset, image.begin() + tx.offset + tx.width),
              std::string(tx.width, ' '));
    const xbase::FieldDesc& ch = t->Engine().FieldAt(t->Engine().FieldIndex("CHANGED"));
    EXPECT_EQ(std::string(image.begin() + ch.offset, image.begin() + ch.offset + ch.width),
              std::string(ch.width, ' '));

    // A new number appends even without DoAppend.
    double when = rtl::EncodeDateTime(2024, 5, 1, 12, 0, 0);
    // The image still holds number 1; the second argument replaces it. No record has 77, so one is
    // appended, and its memos come from the list, where the empty second element leaves HIST
    // empty.
    ASSERT_TRUE(t->PutAbgleichData(image, "77", {"neuer Text", "", ""}, false, when));
    EXPECT_EQ(t->RecCount(), 2u);
    t->Go(2);
    EXPECT_EQ(t->GetTrimString("NR"), "77");
    EXPECT_EQ(t->GetTrimString("ORT"), "Köln");
    EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "neuer Text");
    EXPECT_EQ(t->BlobToAnsiString("HIST"), "");
    // CHANGED takes the time passed in, not the time of writing. The tolerance of 1e-5 days is a
    // little under one second.
    EXPECT_NEAR(t->GetDouble("CHANGED"), when, 1e-5);
    // The appended record is in the full-text index.
    EXPECT_TRUE(t->FTSQuery("köln", 1, "", false));
    EXPECT_EQ(t->Query("", false), 2);
    // Written over the current record: an empty memo element leaves that memo.
    t->Go(1);
    // With an empty number and no DoAppend the image goes over the record the table stands on, so
    // the count stays at 2.
    ASSERT_TRUE(t->PutAbgleichData(image, "", {"", "andere Historie", ""}, false, when));
    EXPECT_EQ(t->RecCount(), 2u);
    t->Go(1);
    EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "Zeile 1\r\nZeile\t2");
    EXPECT_EQ(t->BlobToAnsiString("HIST"), "andere Historie");

    std::vector<std::uint8_t> other = image;
    const xbase::FieldDesc& ort = t->Engine().FieldAt(t->Engine().FieldIndex("ORT"));
    // Record images hold text padded with blanks to the column width. memcpy takes ort.width
    // bytes, so the literal must be at least that long.
    std::memcpy(other.data() + ort.offset, "Bonn                ", ort.width);
    std::vector<std::uint8_t> dst = image;
    rtl::TStringList fields;
    fields.Add("ORT");
    fields.Add("GIBTESNICHT");
    // Without a field list nothing is merged and the call returns false. With the list, the
    // unknown name is passed over and ORT is copied, which makes dst equal to other because the
    // two differ nowhere else.
    EXPECT_FALSE(t->MergeAbgleichData(other, dst, nullptr));
    ASSERT_TRUE(t->MergeAbgleichData(other, dst, &fields));
    EXPECT_EQ(dst, other);
    std::vector<std::uint8_t> shorter(image.begin(), image.end() - 1);
    std::vector<std::uint8_t> before = dst;
    // Images of different length do not belong to the same layout; the merge is refused before a
    // byte of dst changes.
    EXPECT_FALSE(t->MergeAbgleichData(shorter, dst, &fields));
    EXPECT_EQ(dst, before);

    // The next free number from the current one, in speed mode only.
    t->Go(1);
    EXPECT_EQ(t->GetAbgleichNextNr(), "");
    t->SetSpeedMode(true);
    // Record 1 holds number 1, and besides it only 77 is taken, so 2 is the next free number.
    EXPECT_EQ(t->GetAbgleichNextNr(), "2");
    t->SetSpeedMode(false);
}

// A memo that cannot be written (the memo file may not grow: a file size limit in a child
// process) fails the post and the data comparison's write, and leaves the record as it was; a
// new record is left deleted. The table has no index, so that only the memo file grows.
class MemoWriteFailureTest : public TablesTest {
  protected:
    // Static, so that the array outlives each definition that refers to it. NumFields below has to
    // match its two entries.
    inline static const TFieldRec kFields[] = {{"NAME", 'C', 20, 0, "Name"}, {"TEXT", 'M', 10, 0, "Text"}};
    TTableDef Def() const {
        TTableDef d;
        d.TableName = "MEMO.DBF";
        d.DatabaseName = services.dir;
        d.FieldRecs = kFields;
        d.NumFields = 2;
        d.sDBFName = "Memo";
        return d;
    }
};

TEST_F(MemoWriteFailureTest, TheRecordStaysAsItWas) {
    {
        TNbxTable t(Def());
        t.AutoCreate = true;
        ASSERT_TRUE(t.Open());
        ASSERT_TRUE(t.Append());
        ASSERT_TRUE(t.ReplaceString("NAME", "Alt"));
        ASSERT_TRUE(t.StringToBlob("TEXT", "alter Text"));
        ASSERT_TRUE(t.Post());
    }
    // Four times the 64 KiB file size limit set in the child, while the record itself still fits
    // easily.
    const std::string big(256 * 1024, 'x');
    enum Way { PostEdit, PostInsert, CompareEdit, CompareAppend };
    for (Way way : {PostEdit, PostInsert, CompareEdit, CompareAppend}) {
        SCOPED_TRACE(static_cast<int>(way));
        // The limit applies to a whole process, so it is set in a child and the parent can go on
        // reading and packing the files.
        pid_t child = Spawn([&]() {
            // By default this signal ends the process when a file would pass the limit. Ignored,
            // it lets the write return an error, which is the failure under test.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{64 * 1024, 64 * 1024};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
            TNbxTable t(Def());
            if (!t.Open()) return 11;
            switch (way) {
                case PostEdit:
                case PostInsert:
                    if (!(way == PostEdit ? t.Edit() : t.Append())) return 12;
                    t.ReplaceString("NAME", "Neu");
                    t.StringToBlob("TEXT", big);
                    // Exit codes 13 and 16 mean that a write succeeded although it had to fail; 0
                    // is returned only for the expected refusal.
                    if (t.Post()) return 13;
                    // The edit stays, to be posted again or cancelled.
                    return t.Modified() &&
                                   Messages().back() == "Der Datensatz konnte nicht geschrieben werden."
                               ? 0
                               : 14;
                case CompareEdit:
                case CompareAppend: {
                    std::vector<std::uint8_t> image;
                    std::vector<std::string> memos(2);
                    if (!t.GetAbgleichData(image, memos)) return 15;
                    xbase::ImageFields(t.Engine(), image.data()).ReplaceString(0, "Neu");
                    memos[0] = big;
                    // The number is empty, so the last way appends because of the DoAppend flag
                    // alone, and CompareEdit writes over the record the table stands on.
                    return t.PutAbgleichData(image, "", memos, way == CompareAppend, 45000) ? 16 : 0;
                }
            }
            return 17;
        });
        ASSERT_EQ(Wait(child), 0);
        TNbxTable t(Def());
        ASSERT_TRUE(t.Open());
        t.SetSpeedMode(true);
        std::uint32_t count = t.RecCount();
        // The two appending ways leave their row in the file, marked as deleted and without a
        // memo; the editing ways add none.
        EXPECT_EQ(count, way == PostInsert || way == CompareAppend ? 2u : 1u);
        ASSERT_TRUE(t.Go(1));
        EXPECT_EQ(t.GetTrimString("NAME"), "Alt");
        EXPECT_EQ(t.BlobToAnsiString("TEXT"), "alter Text");
        EXPECT_FALSE(t.Engine().Deleted());
        if (count == 2) {
            ASSERT_TRUE(t.Go(2));
            EXPECT_TRUE(t.Engine().Deleted());
            EXPECT_EQ(t.BlobToAnsiString("TEXT"), "");
            // Taken out again for the next way.
            t.SetSpeedMode(false);
            // Closed first because the raw table is opened exclusively. Pack then removes the
            // deleted row, so the next way starts with one record again and its expected count
            // holds.
            t.Close();
            xbase::Table raw;
            ASSERT_TRUE(raw.Open(services.File("MEMO.DBF"), true));
            ASSERT_TRUE(raw.Pack());
        }
    }
}

// --- Text memos --------------------------------------------------------------------------------

TEST_F(RecordServicesTest, TextMemos) {
    ASSERT_EQ(t->TXMemoField, &t->FieldByName("TXDATA"));
    EXPECT_EQ(t->TXMeldungField, nullptr);
    EXPECT_TRUE(t->IsTXMeldungEmpty());
    EXPECT_FALSE(t->IsTXMemoEmpty());
    EXPECT_EQ(t->GetTXMemo(nullptr), "");

    // The two values differ by one zero byte: 19 bytes in this form count as a memo without text,
    // while the 18 bytes of tx18 are ordinary content.
    const std::string txNoText = std::string("\xAE\x01", 2) + std::string(17, '\0');
    const std::string tx18 = std::string("\xAE\x01", 2) + std::string(16, '\0');
    ASSERT_TRUE(t->Edit());
    t->ReplaceTXMemo(t->TXMemoField, txNoText);
    // Checked before Post, so the test for emptiness already sees the edited value. After Post the
    // 19 bytes are not stored: the memo reads back as an empty string.
    EXPECT_TRUE(t->IsTXMemoEmpty());
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "");
    EXPECT_EQ(t->GetTXMemo(t->TXMemoField), "");

    ASSERT_TRUE(t->Edit());
    t->ReplaceTXMemo(t->TXMemoField, tx18);
    ASSERT_TRUE(t->Post());
    // Comes back byte for byte with its zero bytes, both here and in speed mode, so the text must
    // not be handled as a C string.
    EXPECT_EQ(t->GetTXMemo(t->TXMemoField), tx18);
    t->SetSpeedMode(true);
    EXPECT_EQ(t->GetTXMemo(t->TXMemoField), tx18);
    // In speed mode the memo is replaced without a preceding Edit, and the new text is visible
    // once normal mode is back.
    t->ReplaceTXMemo(t->TXMemoField, "schnell");
    t->Post();
    t->SetSpeedMode(false);
    EXPECT_EQ(t->GetTXMemo(t->TXMemoField), "schnell");

    // A table without the two bits.
    UniqueSchema s = MakeUniqueSchema('C', 5, false);
    TNbxTXTable plain(UniqueTableDef(services.dir, s, TUniqueMode::umNextFree, ""));
    plain.AutoCreate = true;
    ASSERT_TRUE(plain.Open());
    // Without such a field the pointer stays null, and both emptiness checks answer true instead
    // of failing.
    EXPECT_EQ(plain.TXMemoField, nullptr);
    EXPECT_TRUE(plain.IsTXMemoEmpty());
    EXPECT_TRUE(plain.IsTXMeldungEmpty());
}

}  // namespace
}  // namespace tables
