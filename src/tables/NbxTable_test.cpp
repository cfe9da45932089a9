// The table base: building from the schema, opening with its checks and messages, both ways of
// writing, the data-set events, the lock file and the settings file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <functional>
#include <thread>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Keys.h"
#include "tables/TXBlobs.h"
#include "tables/TableIndex.h"
#include "tables/TestTables_testutil.h"

namespace tables {
namespace {

using namespace testing;

// A lock file held by another is tried 20 times 5 ms apart, not 250 ms.
class NbxTableTest : public TablesTest {
  protected:
    void SetUp() override {
        // The base set-up runs first. The delay is a static setting of TNbxTable, so it applies to
        // each table object in the process, whether it was built before or after this call.
        TablesTest::SetUp();
        TNbxTable::SetLockfileRetryDelayMs(5);
    }
    void TearDown() override {
        // The static delay outlives the test, so the usual value is put back here for tests that
        // use another fixture.
        TNbxTable::SetLockfileRetryDelayMs(250);
        TablesTest::TearDown();
    }
};

// Appends one record in data-set mode.
bool AddRecord(TTestTable& t, const std::string& name, const std::string& ort, double betrag,
               bool aktiv = true) {
    // False means that either the append or the post was refused. After a refused post the table
    // may still be in insert state, so the caller has to cancel or correct the record.
    if (!t.Append()) return false;
    t.FieldByName("NAME").SetAsString(name);
    t.FieldByName("ORT").SetAsString(ort);
    t.FieldByName("BETRAG").SetAsFloat(betrag);
    t.FieldByName("AKTIV").SetAsBoolean(aktiv);
    return t.Post();
}

TEST_F(NbxTableTest, SchemaGivesCalculatedFieldsFullTextExpressionsAndFlags) {
    // The table stays closed throughout: the values checked here come from the schema rows and
    // need no file.
    auto t = NewTable();
    EXPECT_TRUE(t->HasMemo);
    EXPECT_FALSE(t->HasXBlob);
    ASSERT_EQ(t->FTSCount(), 2);
    // A row in both full-text indexes is in both expressions.
    EXPECT_EQ(t->FTSEvalExpr(0), "NAME+\" \"+ORT");
    EXPECT_EQ(t->FTSEvalExpr(1), "ORT");
    ASSERT_NE(t->FindField("ANZEIGE"), nullptr);
    EXPECT_TRUE(t->FindField("ANZEIGE")->Calculated());
    EXPECT_EQ(t->UniqueIndex, 1);
    EXPECT_EQ(t->sDBFName, "Test");

    TFieldOptic o;
    // Rows are counted from 1 but Index from 0, so row 3 has Index 2.
    t->GetStdFieldOptic(3, o);
    EXPECT_STREQ(o.FieldName, "NAME");
    EXPECT_TRUE(o.Vis);
    EXPECT_FALSE(o.Hid);
    EXPECT_EQ(o.DW, 20);
    EXPECT_EQ(o.Index, 2);
    // The rows just before the first and just after the last. The same variable is passed again,
    // still filled from row 3, so the call has to overwrite it: the name must be null and not
    // "NAME".
    for (int outside : {0, kNumTestFields + 1}) {
        t->GetStdFieldOptic(outside, o);
        EXPECT_TRUE(o.Hid) << outside;
        EXPECT_EQ(o.FieldName, nullptr);
    }
    rtl::TStringList sorts;
    // Without a list to fill the call answers false instead of failing.
    EXPECT_FALSE(t->GetSortStrings(nullptr));
    ASSERT_TRUE(t->GetSortStrings(&sorts));
    ASSERT_EQ(sorts.Count(), 5);
    EXPECT_EQ(sorts[4], "Betrag absteigend");
}

TEST_F(NbxTableTest, CreatedOpenedAndReopenedWithoutRebuild) {
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    EXPECT_TRUE(t->SpecialFieldsOk);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(rtl::FileExists(services.File("TEST.DBF")));
    EXPECT_TRUE(rtl::FileExists(services.File("TEST.FPT")));
    EXPECT_TRUE(rtl::FileExists(t->IndexFileName()));
    EXPECT_TRUE(rtl::FileExists(services.File("TEST.TS1")));
    EXPECT_TRUE(rtl::FileExists(services.File("TEST.TS2")));
    // The calculated field is not in the file.
    EXPECT_LT(t->Engine().FieldIndex("ANZEIGE"), 0);
    // A negative index is the engine's answer for a field it does not have.
    ASSERT_NE(t->Engine().Index(), nullptr);
    EXPECT_EQ(t->Engine().Index()->TagCount(), kNumTestIndexes);
    EXPECT_EQ(t->Engine().Index()->TagName(5), "BETRAGABST");
    // Display settings from the rows.
    EXPECT_EQ(t->FieldByName("AKTIV").DisplayValues, "aktiv;inaktiv");
    EXPECT_EQ(t->FieldByName("BETRAG").DisplayFormat, "0.00");
    EXPECT_TRUE(t->FieldByName("BETRAG").Currency);
    EXPECT_EQ(t->FieldByName("NAME").DisplayLabel(), "Name");
    EXPECT_EQ(t->UniqueSeekLength, 10);
    t->Close();

    // The tag of a 16-character name matches the engine's 10 characters: no rebuild.
    struct stat before {
    }, after{};
    // The time and the inode of the index file are noted before the second opening. A rebuild
    // would show in one of them: writing in place moves the time, and a replaced file normally has
    // another inode.
    ASSERT_EQ(::stat(t->IndexFileName().c_str(), &before), 0);
    // File times can advance in steps of several milliseconds. Without the pause a rebuild could
    // fall into the same step and go unnoticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    auto again = NewTable();
    ASSERT_TRUE(again->Open());
    ASSERT_EQ(::stat(again->IndexFileName().c_str(), &after), 0);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(NbxTableTest, FilledInDataSetModeWithStampsNumbersAndEvents) {
    // The stamps are compared with today: a fixed day keeps them true at midnight.
    rtl::SetFixedClock(rtl::EncodeDate(2026, 6, 15) + 0.5);
    // The clock is put back by a destructor because a failed ASSERT leaves the test early, and the
    // fixed day would then reach the tests that follow.
    struct ClockBack {
        ~ClockBack() { rtl::ResetClock(); }
    } clockBack;
    auto t = NewTable(TUniqueMode::umNextFree, "1");
    ASSERT_TRUE(t->Open());
    std::vector<std::string> events;
    // The handlers write into a local vector by reference. They are removed further down, once the
    // order of the events has been checked.
    t->BeforeInsert = [&](TDataSet&) { events.push_back("BeforeInsert"); };
    t->OnNewRecord = [&](TDataSet&) { events.push_back("OnNewRecord"); };
    t->AfterInsert = [&](TDataSet&) { events.push_back("AfterInsert"); };
    t->BeforePost = [&](TDataSet&) { events.push_back("BeforePost"); };
    t->AfterPost = [&](TDataSet&) { events.push_back("AfterPost"); };
    ASSERT_TRUE(AddRecord(*t, "Müller", "Köln", 12.5));
    // The order matters to handlers: OnNewRecord can fill defaults before AfterInsert sees the
    // record, and BeforePost is the last place to stop the write.
    EXPECT_EQ(events, (std::vector<std::string>{"BeforeInsert", "OnNewRecord", "AfterInsert", "BeforePost",
                                                "AfterPost"}));
    ASSERT_TRUE(AddRecord(*t, "Meier", "Berlin", 7));
    t->BeforeInsert = t->OnNewRecord = t->AfterInsert = t->BeforePost = t->AfterPost = nullptr;

    EXPECT_EQ(t->RecCount(), 2u);
    t->Go(1);
    EXPECT_EQ(t->GetTrimString("NR"), "1");
    // GetString returns the field in its full width, filled up with blanks, where GetTrimString
    // cuts them. Comparisons with GetString therefore need the padding.
    EXPECT_EQ(t->GetString("NAME"), rtl::PadRight("Müller", 30));
    EXPECT_EQ(t->GetTrimString("ANLAGEUSER"), "TU");
    EXPECT_EQ(t->GetTrimString("USER"), "TU");
    // The creation stamp is a whole day, while the change stamp also carries the time. The
    // tolerance of 0.01 days is about 14 minutes.
    EXPECT_EQ(t->GetDate("ANLAGEDAT"), std::floor(rtl::Date()));
    EXPECT_NEAR(t->GetDouble("CHANGED"), rtl::Now(), 0.01);
    EXPECT_EQ(t->FieldByName("ANZEIGE").AsString(), "Müller, Köln");
    // The last-change stamp shows as a date and time.
    EXPECT_EQ(t->FieldByName("CHANGED").DisplayText(),
              rtl::FormatDateTime("dd.mm.yyyy hh:nn", t->FieldByName("CHANGED").AsFloat()));
    t->Go(2);
    EXPECT_EQ(t->GetTrimString("NR"), "2");

    // The record written in data-set mode is in the full-text index.
    EXPECT_TRUE(t->FTSQuery("berlin", 0, "", false));
    EXPECT_EQ(t->RecNo(), 2u);
    t->ResetQuery();
}

TEST_F(NbxTableTest, FilledInSpeedModeThroughTheEngine) {
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    t->SetSpeedMode(true);
    // Calls of speed mode are counted, so this second one needs a second release. A caller can
    // switch it on without knowing whether it is on already.
    t->SetSpeedMode(true);  // nested
    ASSERT_TRUE(t->AppendBlank());
    EXPECT_TRUE(t->ReplaceString("NR", "A-0001"));
    EXPECT_TRUE(t->ReplaceString("NAME", "Schröder"));
    EXPECT_TRUE(t->ReplaceDouble("BETRAG", 1234.56));
    EXPECT_TRUE(t->ReplaceInteger("MENGE", 42));
    EXPECT_TRUE(t->ReplaceBoolean("AKTIV", true));
    // The three quarters of a day are a time, which a date field cannot hold. The value read back
    // below is the bare day.
    EXPECT_TRUE(t->ReplaceDate("DATUM", rtl::EncodeDate(2024, 3, 15) + 0.75));
    EXPECT_TRUE(t->ReplaceString("KUNDE", "1f"));
    EXPECT_TRUE(t->StringToBlob("TXDATA", "Langtext äöü"));
    // The length is given because the first byte is zero: built from the pointer alone the string
    // would be empty.
    std::string bin("\x00\x01\x02\xff", 4);
    EXPECT_TRUE(t->PutBlob("BILD", bin.data(), bin.size()));
    EXPECT_TRUE(t->Post());
    // The speed-mode record is entered in the full-text index by this explicit call. The search
    // for "schröder" below depends on it.
    t->UpdateFTS(TFTSState::ftsAdd, t->RecNo());
    t->SetSpeedMode(false);
    // One release of two leaves the table in speed mode; the next one ends it.
    EXPECT_TRUE(t->InSpeedMode());
    t->SetSpeedMode(false);
    EXPECT_FALSE(t->InSpeedMode());

    // Read back in data-set mode.
    t->First();
    EXPECT_EQ(t->FieldByName("NAME").AsString(), "Schröder");
    EXPECT_EQ(t->GetString("NAME"), rtl::PadRight("Schröder", 30));
    EXPECT_DOUBLE_EQ(t->GetDouble("BETRAG"), 1234.56);
    EXPECT_EQ(t->GetInteger("MENGE"), 42);
    EXPECT_TRUE(t->GetLogical("AKTIV"));
    EXPECT_EQ(t->FieldByName("AKTIV").DisplayText(), "aktiv");
    EXPECT_EQ(t->GetDate("DATUM"), rtl::EncodeDate(2024, 3, 15));
    // The text is read as a hexadecimal number, so "1f" gives 31. Text that is no such number,
    // like the name further down, gives 0.
    EXPECT_EQ(t->GetHexFlags("KUNDE"), 0x1f);
    EXPECT_EQ(t->BlobToWideString("TXDATA"), "Langtext äöü");
    std::string back;
    // The length answered is 4, so the zero byte at the start did not end the value.
    EXPECT_EQ(t->GetBlob("BILD", back), 4u);
    EXPECT_EQ(back, bin);
    EXPECT_EQ(t->GetBlobLength("BILD"), 4u);
    // The binary memo is offered as a memo; its bytes stay binary, in a binary block.
    EXPECT_EQ(t->FieldByName("BILD").DataType(), TFieldType::ftMemo);
    EXPECT_EQ(t->FieldByName("BILD").AsBytes(), bin);
    // The field type offered to the data set and the kind of block in the file are separate
    // matters: ftMemo above, binary here.
    EXPECT_TRUE(t->Engine().FieldIsBinary(t->Engine().FieldIndex("BILD")));
    EXPECT_TRUE(t->FTSQuery("schröder", 0, "", false));

    // A date before day 1 clears the field, in both modes.
    t->SetSpeedMode(true);
    ASSERT_TRUE(t->Edit());
    EXPECT_TRUE(t->ReplaceDate("DATUM", 0));
    t->Post();
    // In speed mode the record is unlocked by hand after the post. The data-set edits that follow
    // go without this call.
    t->Unlock();
    t->SetSpeedMode(false);
    EXPECT_EQ(t->GetDate("DATUM"), 0);
    ASSERT_TRUE(t->Edit());
    // A real date is written first, so that the clearing by -3 has something to clear and the
    // check of the empty field means something.
    EXPECT_TRUE(t->ReplaceDate("DATUM", rtl::EncodeDate(2020, 1, 2)));
    ASSERT_TRUE(t->Post());
    ASSERT_TRUE(t->Edit());
    EXPECT_TRUE(t->ReplaceDate("DATUM", -3));
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(t->GetDate("DATUM"), 0);
    EXPECT_TRUE(t->FieldByName("DATUM").IsNull());
    EXPECT_EQ(t->GetHexFlags("NAME"), 0);

    // A number too wide for its field is refused in both modes and the value stays.
    ASSERT_TRUE(t->Edit());
    // MENGE is six characters wide and the value has seven digits. Writing through the field
    // object throws, while the Replace calls below catch the refusal, show a box and answer false.
    EXPECT_THROW(t->FieldByName("MENGE").SetAsFloat(1234567), EDatabaseError);
    dialogs->Clear();
    EXPECT_FALSE(t->ReplaceInteger("MENGE", 1234567));
    EXPECT_EQ(Messages(), std::vector<std::string>{"Der Wert 1234567 ist für das Feld Menge zu groß."});
    EXPECT_EQ(t->FieldByName("MENGE").AsInteger(), 42);
    // The refused value has not spoilt the record: it still holds 42 and can be posted.
    ASSERT_TRUE(t->Post());
    t->SetSpeedMode(true);
    ASSERT_TRUE(t->Edit());
    EXPECT_FALSE(t->ReplaceDouble("MENGE", 1234567));
    EXPECT_EQ(Messages().back(), "Der Wert 1234567 ist für das Feld Menge zu groß.");
    t->Post();
    t->Unlock();
    t->SetSpeedMode(false);
    EXPECT_EQ(t->GetInteger("MENGE"), 42);
}

// Every typed field call takes the same path in both modes: the same answer, the same message
// (or none), the same stored bytes, and the same values read back before and after the post.
TEST_F(NbxTableTest, FieldCallsReadAndWriteAlikeInBothModes) {
    using Write = std::function<bool(TTestTable&)>;
    // A case is a write with its expected answer and whether a box appears. The two are kept apart
    // so that a silent refusal would be told from a reported one.
    struct Case {
        const char* what;
        Write write;
        bool ok;
        bool message;  // a box is shown
    };
    // The cases run in this order on one record, so a refused write leaves the value of an earlier
    // accepted one. MENGE, for example, is set to -42, and the later 1234567 and the logical value
    // must not change it.
    const Case cases[] = {
        {"text cut to the field",
         [](TTestTable& t) { return t.ReplaceString("ORT", "Großbottwar an der Murr"); }, true, false},
        {"empty text", [](TTestTable& t) { return t.ReplaceString("KUNDE", ""); }, true, false},
        {"number", [](TTestTable& t) { return t.ReplaceDouble("BETRAG", 1234.565); }, true, false},
        {"integer", [](TTestTable& t) { return t.ReplaceInteger("MENGE", -42); }, true, false},
        {"number too wide", [](TTestTable& t) { return t.ReplaceInteger("MENGE", 1234567); }, false, true},
        {"number not finite", [](TTestTable& t) { return t.ReplaceDouble("BETRAG", std::nan("")); }, false,
         true},
        {"number into text", [](TTestTable& t) { return t.ReplaceDouble("NAME", 1.5); }, false, true},
        {"logical", [](TTestTable& t) { return t.ReplaceBoolean("AKTIV", true); }, true, false},
        {"logical into number", [](TTestTable& t) { return t.ReplaceBoolean("MENGE", true); }, false, true},
        {"date", [](TTestTable& t) { return t.ReplaceDate("DATUM", rtl::EncodeDate(2024, 3, 15) + 0.5); },
         true, false},
        {"date outside the calendar", [](TTestTable& t) { return t.ReplaceDate("ANLAGEDAT", 1e7); }, false,
         true},
        {"date text", [](TTestTable& t) { return t.ReplaceDateString("LASTTRANS", "20231231"); }, true,
         false},
        {"bad date text", [](TTestTable& t) { return t.ReplaceDateString("LASTTRANS", "2023x231"); }, false,
         true},
        {"unknown field", [](TTestTable& t) { return t.ReplaceString("GIBTSNICHT", "x"); }, false, true},
        {"memo text", [](TTestTable& t) { return t.ReplaceString("HIST", "Zeile äöü"); }, true, false},
        {"blob", [](TTestTable& t) { return t.PutBlob("BILD", "\x01\x00\x02", 3); }, true, false},
        {"blob into text", [](TTestTable& t) { return t.AnsiStringToBlob("NAME", "x"); }, false, true},
        {"number into memo", [](TTestTable& t) { return t.ReplaceDouble("HIST", 1); }, false, true},
    };
    // The defaulted comparison checks the answers, the boxes and the values read in one step, so
    // the two modes can be compared as a whole.
    struct Outcome {
        std::vector<bool> answers;
        std::vector<bool> shown;
        std::vector<std::string> reads;
        bool operator==(const Outcome&) const = default;
    };
    // BILD is missing here because it holds raw bytes; readAll adds it at the end as hexadecimal
    // digits.
    const char* const fields[] = {"NAME",  "ORT",   "BETRAG",    "MENGE",     "DATUM",
                                  "AKTIV", "KUNDE", "ANLAGEDAT", "LASTTRANS", "HIST"};
    // Six decimals with a point whatever the desktop's locale (std::to_string follows it).
    auto fixed = [](double v) {
        char buf[64];
        // to_chars writes no terminating zero, so the string is built from the start of the buffer
        // and the end it returns.
        auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6).ptr;
        return std::string(buf, end);
    };
    // Reads each field through all five typed calls, including those that do not suit its type.
    // The modes must also agree on the mismatches, such as a number read from text, which gives 0.
    auto readAll = [&](TTestTable& t) {
        std::vector<std::string> r;
        for (const char* f : fields)
            r.push_back(std::string(f) + "=" + t.GetString(f) + "|" + fixed(t.GetDouble(f)) + "|" +
                        std::to_string(t.GetInteger(f)) + "|" + fixed(t.GetDate(f)) + "|" +
                        (t.GetLogical(f) ? "T" : "F"));
        std::string hex;
        // The loop variable is unsigned so that bytes from 0x80 up do not become negative before
        // they are turned into digits.
        for (unsigned char c : t.BlobToAnsiString("BILD"))
            hex += rtl::IntToHex(c, 2);
        r.push_back("BILD=" + hex);
        return r;
    };
    // Runs all cases in one mode. Both runs use the same file: the second one appends its record
    // after that of the first, which is why the reading back goes to the last record.
    auto run = [&](bool speed) {
        auto t = NewTable();
        // In the second run the file already holds a record that could serve as a template.
        // Switching the question off keeps the new record empty and the message list free of it.
        t->AskCopyOnAppend = false;
        EXPECT_TRUE(t->Open());
        if (speed) t->SetSpeedMode(true);
        EXPECT_TRUE(speed ? t->AppendBlank() : t->Append());
        // Values to be overwritten or kept: KUNDE has to be emptied by the empty text, MENGE
        // replaced, and ANLAGEDAT has to survive the refused date.
        EXPECT_TRUE(t->ReplaceString("NAME", "Name"));
        EXPECT_TRUE(t->ReplaceString("KUNDE", "000017"));
        EXPECT_TRUE(t->ReplaceInteger("MENGE", 7));
        EXPECT_TRUE(t->ReplaceDate("ANLAGEDAT", rtl::EncodeDate(2020, 1, 2)));
        Outcome o;
        for (const Case& c : cases) {
            // The boxes of the previous case are removed first, so that any box found afterwards
            // belongs to this write.
            dialogs->Clear();
            bool ok = c.write(*t);
            o.answers.push_back(ok);
            o.shown.push_back(!Messages().empty());
            EXPECT_EQ(ok, c.ok) << c.what << (speed ? " (speed mode)" : " (data set)");
            EXPECT_EQ(!Messages().empty(), c.message) << c.what << (speed ? " (speed mode)" : " (data set)");
        }
        // Read before the post, from the record still being edited. The comparison further down
        // requires the same values from the file, after the table has been closed and opened
        // again.
        o.reads = readAll(*t);
        EXPECT_TRUE(t->Post());
        if (speed) t->SetSpeedMode(false);
        t->Close();
        // Read back from the file, in data-set mode.
        EXPECT_TRUE(t->Open());
        t->Last();
        std::vector<std::string> stored = readAll(*t);
        // The stamps of the data-set post are not part of the comparison.
        EXPECT_EQ(stored, o.reads) << (speed ? "speed mode" : "data set");
        return o;
    };
    Outcome dataSet = run(false);
    Outcome speed = run(true);
    EXPECT_EQ(speed, dataSet);
    // What the reads give, in either mode.
    EXPECT_EQ(dataSet.reads[1], "ORT=Großbottwar an der M|0.000000|0|0.000000|F");
    // 1234.565 is stored with two decimals as 1234.57, right-aligned in twelve characters. Read as
    // an integer the decimals are cut, not rounded.
    EXPECT_EQ(dataSet.reads[2], "BETRAG=     1234.57|1234.570000|1234|1234.570000|F");
    EXPECT_EQ(dataSet.reads[3], "MENGE=   -42|-42.000000|-42|-42.000000|F");
    // The dates are day numbers, with 45366 for 15 March 2024. The half day that was passed in is
    // gone.
    EXPECT_EQ(dataSet.reads[4], "DATUM=20240315|45366.000000|45366|45366.000000|F");
    EXPECT_EQ(dataSet.reads[5], "AKTIV=T|1.000000|1|1.000000|T");
    EXPECT_EQ(dataSet.reads[7], "ANLAGEDAT=20200102|43832.000000|43832|43832.000000|F");
    EXPECT_EQ(dataSet.reads[8], "LASTTRANS=20231231|45291.000000|45291|45291.000000|F");
    EXPECT_EQ(dataSet.reads[9], "HIST=Zeile äöü|0.000000|0|0.000000|F");
    // The zero byte in the middle is stored and read back like the others.
    EXPECT_EQ(dataSet.reads[10], "BILD=010002");
}

TEST_F(NbxTableTest, CanPostRefusesMissingAndProspectValuesAndPadsNumberTexts) {
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    ASSERT_TRUE(t->Append());
    // A refused post leaves the new record open, so the test goes on filling the same record and
    // posts again without another append.
    ASSERT_FALSE(t->Post());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Name muß angegeben werden!");
    t->FieldByName("NAME").SetAsString("Neu");
    // Two texts for the same field: "912" is refused as a prospect, while "42" is accepted and
    // filled up with zeros to the six characters of the field.
    t->FieldByName("KUNDE").SetAsString("912");
    EXPECT_FALSE(t->Post());
    EXPECT_EQ(Messages().back(), "Als Kunde darf kein Interessent angegeben werden!");
    t->FieldByName("KUNDE").SetAsString("42");
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(t->GetString("KUNDE"), "000042");
    EXPECT_EQ(t->RecCount(), 1u);
}

TEST_F(NbxTableTest, AFailedWriteIsShownAndAddsNothing) {
    {
        // The file with its one record is made by a writable table that is gone at the end of the
        // block. The read-only table below therefore finds an existing file.
        auto t = NewTable();
        ASSERT_TRUE(t->Open());
        ASSERT_TRUE(AddRecord(*t, "Da", "Ulm", 1));
    }
    auto t = NewTable();
    t->ReadOnly = true;
    ASSERT_TRUE(t->Open());
    // The append works on a read-only table because it fills a buffer; the failure comes with the
    // post, when the file is to be written.
    ASSERT_TRUE(t->Append());
    t->FieldByName("NAME").SetAsString("Nie");
    EXPECT_FALSE(t->Post());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "Der Datensatz konnte nicht angefügt werden.");
    // The input is not lost by the failure: the record stays in insert state until the caller
    // cancels it.
    EXPECT_EQ(t->State(), TDataSetState::dsInsert);
    t->Cancel();
    EXPECT_EQ(t->RecCount(), 1u);
}

TEST_F(NbxTableTest, AnAbortInABeforeHookStopsPostSilently) {
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    // Abort raises the silent exception EAbort. Post turns it into false and shows no box, unlike
    // the failed write of the test above.
    t->BeforePost = [](TDataSet&) { Abort(); };
    ASSERT_TRUE(t->Append());
    t->FieldByName("NAME").SetAsString("Nie");
    EXPECT_FALSE(t->Post());
    EXPECT_TRUE(Messages().empty());
    t->Cancel();
    EXPECT_EQ(t->RecCount(), 0u);
}

// A new record that a move posts first goes through the same lock file as Post: while another
// process holds it, the record is not written and the move stops.
TEST_F(NbxTableTest, RecordsPostedByAMoveOrRenumberedTakeTheLockFile) {
    auto t = NewTable(TUniqueMode::umNextFree, "1");
    ASSERT_TRUE(t->Open());
    ASSERT_TRUE(AddRecord(*t, "Anna", "Ulm", 1));
    // The holder is a second table object that is not opened. The lock file works without an open
    // table and belongs to the object that created it.
    auto holder = NewTable();
    ASSERT_TRUE(holder->CreateLockfile());
    ASSERT_TRUE(t->Append());
    t->FieldByName("NAME").SetAsString("Berta");
    dialogs->Clear();
    // Entering speed mode has to post the pending record first. The lock file is taken, so the
    // switch is given up before the mode changes: the record is still pending and no release of
    // speed mode is owed.
    EXPECT_THROW(t->SetSpeedMode(true), EAbort);
    EXPECT_FALSE(t->InSpeedMode());
    EXPECT_EQ(t->State(), TDataSetState::dsInsert);
    EXPECT_EQ(t->RecCount(), 1u);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Dieser Testsatz wird gerade von einem anderen Anwender "
                                                   "bearbeitet.\r\nSie müssen warten bis er die Bearbeitung "
                                                   "beendet hat."});
    holder->DeleteLockFile();
    // With the lock file free the same call posts the pending record and then enters the mode,
    // which raises the count to 2.
    t->SetSpeedMode(true);
    EXPECT_TRUE(t->InSpeedMode());
    EXPECT_EQ(t->RecCount(), 2u);
    t->SetSpeedMode(false);

    // An edit that gives the record another number takes the lock as well; one that leaves the
    // number does not need it.
    t->Go(1);
    ASSERT_TRUE(holder->CreateLockfile());
    ASSERT_TRUE(t->Edit());
    t->FieldByName("ORT").SetAsString("Ulm an der Donau");
    EXPECT_TRUE(t->Post());
    ASSERT_TRUE(t->Edit());
    // Changing the number from 1 to 7 makes this post need the lock file, which the holder still
    // has. The post of ORT just before went through under the same conditions.
    t->FieldByName("NR").SetAsString("7");
    dialogs->Clear();
    EXPECT_FALSE(t->Post());
    EXPECT_EQ(Messages().size(), 1u);
    // Cancelling brings back the stored number, so the next edit starts from 1 again.
    t->Cancel();
    EXPECT_EQ(t->GetTrimString("NR"), "1");
    holder->DeleteLockFile();
    ASSERT_TRUE(t->Edit());
    t->FieldByName("NR").SetAsString("7");
    EXPECT_TRUE(t->Post());
    EXPECT_EQ(t->GetTrimString("NR"), "7");
    EXPECT_EQ(t->State(), TDataSetState::dsBrowse);
    // The post removes its own lock file when it is done. A leftover file would block the next new
    // record.
    EXPECT_FALSE(rtl::FileExists(t->LockFileName()));
}

TEST_F(NbxTableTest, CopyOnAppendTakesTheCurrentRecordAsTemplate) {
    auto t = NewTable(TUniqueMode::umNextFree, "1");
    ASSERT_TRUE(t->Open());
    ASSERT_TRUE(t->Append());
    t->FieldByName("NAME").SetAsString("Vorlage");
    t->FieldByName("ORT").SetAsString("Bonn");
    t->FieldByName("TXDATA").SetAsString("Memo der Vorlage");
    ASSERT_TRUE(t->Post());

    // Asked only when the Ctrl key differs from AskCopyOnAppend: asked here, answered No.
    t->AskCopyOnAppend = true;
    // The answer has to be queued before the append, because the question appears inside that
    // call.
    dialogs->QueueAnswer(vcl::IDNO);
    ASSERT_TRUE(t->Append());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Soll der gegenwärtig ausgewählte Testsatz als Vorlage für der neue dienen?");
    EXPECT_EQ(t->FieldByName("NAME").AsString(), "");
    t->Cancel();

    // Forces the copy without a question, so no answer is queued here.
    t->FForceCopyOnAppend = true;
    ASSERT_TRUE(t->Append());
    EXPECT_TRUE(t->CopyOnAppend() == false);  // the template is freed after the insert
    EXPECT_EQ(rtl::TrimRight(t->FieldByName("NAME").AsString()), "Vorlage");
    // The number is not taken over from the template: the copy gets the next free one, 2, while
    // the name is the same.
    EXPECT_EQ(rtl::TrimRight(t->FieldByName("NR").AsString()), "2");
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "Memo der Vorlage");
    // The copy has a memo of its own.
    ASSERT_TRUE(t->Edit());
    // The memo is changed in the copy alone. If both records pointed to one memo block, record 1
    // would show the new text below.
    t->FieldByName("TXDATA").SetAsString("geändert");
    ASSERT_TRUE(t->Post());
    t->Go(1);
    EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "Memo der Vorlage");
}

TEST_F(NbxTableTest, EditOfARecordLockedElsewhereWarns) {
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    ASSERT_TRUE(AddRecord(*t, "Gesperrt", "Ulm", 1));
    // Two signals set the order between the processes: the child reports that it has the lock, and
    // the parent tells it when to let go.
    Signal locked, done;
    pid_t child = Spawn([&]() {
        // The child uses the engine directly, without the table class. Its exit code tells which
        // step failed: 1 for opening, 2 for moving or locking, 0 when the lock was held.
        xbase::Table other;
        if (!other.Open(services.File("TEST.DBF"))) return 1;
        if (!other.Go(1) || !other.RLock()) return 2;
        locked.Post();
        done.WaitFor();
        return 0;
    });
    ASSERT_TRUE(locked.WaitFor());
    EXPECT_FALSE(t->Edit());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(
        Messages().back(),
        "Dieser Testsatz wird gerade von einem anderen Anwender bearbeitet.\r\nSie müssen warten bis er die "
        "Bearbeitung beendet hat.");
    done.Post();
    // Waiting for the child makes sure its lock is gone before the edit is tried again.
    EXPECT_EQ(Wait(child), 0);
    EXPECT_TRUE(t->Edit());
    t->Cancel();

    // In speed mode as well: the record locked elsewhere is neither deleted nor taken out of
    // the full-text index.
    Signal locked2, done2;
    child = Spawn([&]() {
        xbase::Table other;
        if (!other.Open(services.File("TEST.DBF"))) return 1;
        if (!other.Go(1) || !other.RLock()) return 2;
        locked2.Post();
        done2.WaitFor();
        return 0;
    });
    ASSERT_TRUE(locked2.WaitFor());
    dialogs->Clear();
    t->SetSpeedMode(true);
    t->Go(1);
    // The deletion asks first, so a Yes is queued. The last message must then be the warning about
    // the lock and not the question.
    dialogs->QueueAnswer(vcl::IDYES);
    bool deleted = t->SmartDelete();
    // The child is let go before the results are checked, so it does not stay waiting if one of
    // the checks ends the test.
    done2.Post();
    EXPECT_EQ(Wait(child), 0);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(
        Messages().back(),
        "Dieser Testsatz wird gerade von einem anderen Anwender bearbeitet.\r\nSie müssen warten bis er "
        "die Bearbeitung beendet hat.");
    // The engine is asked directly whether the record carries the deletion mark, independently of
    // what the table object believes.
    ASSERT_TRUE(t->Engine().Go(1));
    EXPECT_FALSE(t->Engine().Deleted());
    t->SetSpeedMode(false);
    // Finding the record by full text shows that the refused deletion did not remove its entry
    // from that index either.
    EXPECT_TRUE(t->FTSQuery("gesperrt", 0, "", false));
    t->ResetQuery();

    dialogs->QueueAnswer(vcl::IDNO);
    EXPECT_FALSE(t->SmartDelete());
    EXPECT_EQ(Messages().back(), "Dieser Testsatz wirklich löschen?");
    dialogs->QueueAnswer(vcl::IDYES);
    EXPECT_TRUE(t->SmartDelete());
    // Deleting only marks the record. It can still be reached by its number, and the mark is what
    // changed.
    ASSERT_TRUE(t->Engine().Go(1));
    EXPECT_TRUE(t->Engine().Deleted());
}

TEST_F(NbxTableTest, HandFilledTagsAreFilledOnlyWhileEnabled) {
    UniqueSchema s = MakeUniqueSchema('C', 5, false);
    // This becomes row 2, the hand-filled tag. The number tag made by MakeUniqueSchema is row 1.
    s.indexes.push_back(TIndexRec("SUCHE", "UPPER(NAME)", nullptr, "Suche", 0, true));
    // Gives a new table object at each call, so that a settings file changed in between takes
    // effect when the table opens.
    auto open = [&]() {
        auto t = std::make_unique<TNbxTable>(UniqueTableDef(services.dir, s, TUniqueMode::umNextFree, ""));
        t->AutoCreate = true;
        EXPECT_TRUE(t->Open());
        return t;
    };
    // Collects the record numbers in the order of tag 2. A tag without keys leads to no records,
    // even though the table holds some, so an empty result means an empty tag.
    auto keys = [](TNbxTable& t) {
        std::vector<std::uint32_t> out;
        t.SetOrder(2);
        for (t.First(); !t.Eof(); t.Next())
            out.push_back(t.RecNo());
        t.SetOrder(0);
        return out;
    };
    auto t = open();
    for (const char* name : {"Zeta", "Alpha"}) {
        ASSERT_TRUE(t->Append());
        t->FieldByName("NR").SetAsString(name);
        t->FieldByName("NAME").SetAsString(name);
        ASSERT_TRUE(t->Post());
    }
    // The engine leaves the tag to the table: writes add no keys.
    EXPECT_TRUE(keys(*t).empty());
    EXPECT_EQ(t->RYOArray, std::vector<int>{2});
    EXPECT_FALSE(t->FEnableRYO);
    rtl::TStringList sorts;
    t->GetSortStrings(&sorts);
    EXPECT_EQ(sorts.Count(), 0);  // the number tag has no title, the hand-filled one is off
    t->Close();
    t.reset();

    // The family writes its booleans as "T"/"F".
    WriteFile(services.File("NUMMERN.ini"), "[Konstanten]\r\nEnableAdrSuchIndex=T\r\n");
    t = open();
    EXPECT_TRUE(t->FEnableRYO);
    // With this setting the list carries the tag number next to the title. It is needed because
    // the position does not give it: the title at position 0 belongs to tag 2.
    t->UseSortTabObjects = true;
    t->GetSortStrings(&sorts);
    ASSERT_EQ(sorts.Count(), 1);
    EXPECT_EQ(sorts[0], "Suche");
    EXPECT_EQ(sorts.Integers(0), 2);
    // The records were written while the tag was off, so it takes a rebuild to fill it. Alpha is
    // record 2 and Zeta record 1, hence the order 2, 1.
    ASSERT_TRUE(t->NewIndex());
    EXPECT_EQ(keys(*t), (std::vector<std::uint32_t>{2, 1}));
}

TEST_F(NbxTableTest, ReplaceVariantWritesByTheFieldsTypeLetter) {
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    struct Case {
        const char* field;
        TFieldValue value;
        char letter;
        std::string stored;  // the field's bytes afterwards, trailing blanks cut
    };
    // The field type decides the form: dates become eight digits, truth values T or F, numbers are
    // rounded to the decimals of the field and right-aligned, so 2.6 becomes 3 and "7.5" becomes
    // 7.50. An empty value leaves blanks.
    const Case cases[] = {
        {"NAME", std::string("Text"), 'C', "Text"},
        {"NAME", std::int64_t(42), 'C', "42"},
        {"NAME", TFieldValue{}, 'C', ""},
        {"DATUM", rtl::EncodeDate(2024, 2, 29), 'D', "20240229"},
        {"DATUM", std::string("01.03.2024"), 'D', "20240301"},
        {"DATUM", TFieldValue{}, 'D', ""},
        {"AKTIV", true, 'L', "T"},
        {"AKTIV", std::string("j"), 'L', "T"},
        {"AKTIV", std::int64_t(0), 'L', "F"},
        {"AKTIV", TFieldValue{}, 'L', ""},
        {"BETRAG", 12.345, 'N', "       12.35"},
        {"BETRAG", std::string("7.5"), 'N', "        7.50"},
        {"MENGE", 2.6, 'N', "     3"},
        {"MENGE", TFieldValue{}, 'N', ""},
    };
    for (bool speed : {false, true}) {
        if (speed) t->SetSpeedMode(true);
        ASSERT_TRUE(speed ? t->AppendBlank() : t->Append());
        for (const Case& c : cases) {
            EXPECT_EQ(t->ReplaceVariant(c.field, c.value), c.letter) << c.field;
            std::string bytes;
            if (speed) {
                bytes = t->Engine().GetAnsi(c.field);
            } else {
                TField& f = t->FieldByName(c.field);
                // In data-set mode the bytes are taken from the record buffer at the field's
                // offset, because the record has not been posted yet and the file does not hold
                // them.
                bytes.assign(reinterpret_cast<const char*>(t->ActiveBuffer().data()) + f.Offset(),
                             static_cast<std::size_t>(f.Size()));
            }
            // Just trailing blanks are cut, so the blanks in front of a number are compared and a
            // wrong alignment would fail.
            EXPECT_EQ(rtl::TrimRight(bytes), rtl::TrimRight(c.stored)) << c.field << " " << speed;
        }
        // An unknown field gives 0 instead of a type letter, so a caller can tell that nothing was
        // written.
        EXPECT_EQ(t->ReplaceVariant("GIBTESNICHT", std::string("x")), 0);
        if (speed) {
            t->Post();
            t->SetSpeedMode(false);
        } else {
            t->Cancel();
        }
    }
}

TEST_F(NbxTableTest, AfterReallyOpenAndExceptionsWhileOpening) {
    auto t = NewTable();
    int opened = 0;
    t->AfterReallyOpen = [&](TNbxTable& table) {
        // When this event runs the controls are already enabled again, so a handler may rely on
        // the display following the table.
        EXPECT_FALSE(table.ControlsDisabled());
        ++opened;
    };
    ASSERT_TRUE(t->Open());
    EXPECT_EQ(opened, 1);
    // Hidden rows are marked in the field's tag.
    EXPECT_EQ(t->FieldByName("HIST").Tag & 1, 1);
    EXPECT_EQ(t->FieldByName("NAME").Tag & 1, 0);
    t->Close();

    // An exception in the event undoes the opening: Open reports the text together with the file
    // name, closes the engine and answers false. AfterReallyOpen is not reached, so the counter
    // stays at 1.
    t->AfterOpen = [](TDataSet&) { throw rtl::Exception("kaputt"); };
    EXPECT_FALSE(t->Open());
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(t->SpecialFieldsOk);
    EXPECT_FALSE(t->Engine().IsOpen());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "kaputt\r\n\r\n" + t->DBFFileName());
    t->AfterOpen = nullptr;
    // The failed opening leaves nothing behind that would stop the same object from opening once
    // the handler is gone.
    EXPECT_TRUE(t->Open());
}

// --- Messages of opening -------------------------------------------------------------------

TEST_F(NbxTableTest, MissingFileIsReportedUnlessAutoCreate) {
    auto t = NewTable();
    t->AutoCreate = false;
    EXPECT_FALSE(t->Open());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Die Test-Datenbank konnte im Pfad " + t->DatabaseName() + " nicht geöffnet werden.");
    EXPECT_FALSE(t->Active());
    EXPECT_FALSE(t->SpecialFieldsOk);
    EXPECT_FALSE(rtl::FileExists(services.File("TEST.DBF")));

    // With AutoConvert and Ctrl held the file is made, after the same message.
    struct CtrlHeld {
        // The key state applies to the whole process, so it is bound to an object that resets it
        // at the end of each pass, also when the test leaves early.
        CtrlHeld() { vcl::SetKeyboardStateForTest(vcl::ssCtrl); }
        ~CtrlHeld() { vcl::ResetKeyboardState(); }
    };
    // The pass without AutoConvert has to come first: it makes no file, so the second pass still
    // starts with the file missing.
    for (bool autoConvert : {false, true}) {
        CtrlHeld ctrl;
        dialogs->Clear();
        auto held = NewTable();
        held->AutoCreate = false;
        held->AutoConvert = autoConvert;
        EXPECT_EQ(held->Open(), autoConvert);
        EXPECT_EQ(Messages(), std::vector<std::string>{"Die Test-Datenbank konnte im Pfad " +
                                                       t->DatabaseName() + " nicht geöffnet werden."});
        EXPECT_EQ(rtl::FileExists(services.File("TEST.DBF")), autoConvert);
    }

    // A directory that cannot be created in.
    auto bad = std::make_unique<TTestTable>(TestTableDef(services.File("DATEI/unter")));
    // DATEI is written as an ordinary file, so the path DATEI/unter cannot exist or be created as
    // a directory, whatever rights the user has.
    WriteFile(services.File("DATEI"), "x");
    bad->AutoCreate = true;
    dialogs->Clear();
    EXPECT_FALSE(bad->Open());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(),
              "Die Test-Datenbank konnte im Pfad " + bad->DatabaseName() +
                  " nicht erstellt werden.\r\nBitte überprüfen Sie den Pfadnamen sowie die "
                  "Zugriffsrechte.");
}

TEST_F(NbxTableTest, ReadOnlyFileIsReportedAndStaysClosed) {
    {
        auto t = NewTable();
        ASSERT_TRUE(t->Open());
    }
    // The file is write-protected after the first table has closed it. The new table is not asked
    // to open read-only, so it has to refuse.
    ASSERT_EQ(::chmod(services.File("TEST.DBF").c_str(), 0444), 0);
    auto t = NewTable();
    EXPECT_FALSE(t->Open());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Die Test-Datenbank im Pfad " + t->DatabaseName() +
                                 " ist schreibgeschützt.\r\nEntfernen Sie den Schreibschutz bzw. stellen Sie "
                                 "sicher,\r\ndass Sie die erforderlichen Zugriffsrechte besitzen.");
    // The flags hold buttons and icon together; the mask takes out the icon.
    EXPECT_EQ(dialogs->Shown()[0].flags & vcl::MB_ICONMASK, vcl::MB_ICONERROR);
    EXPECT_FALSE(t->Active());
    ::chmod(services.File("TEST.DBF").c_str(), 0644);
}

TEST_F(NbxTableTest, FileHeldExclusivelyByAnotherProcessIsReported) {
    {
        auto t = NewTable();
        ASSERT_TRUE(t->Open());
    }
    // The table is held by another process, exclusively. The assertion makes sure the hold
    // succeeded, as the openings below would otherwise meet no obstacle.
    TableHeldElsewhere other(services.File("TEST.DBF"), true);
    ASSERT_TRUE(other.held);
    auto t = NewTable();
    EXPECT_FALSE(t->Open());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Die Test-Datenbank im Pfad " + t->DatabaseName() +
                  " ist zur Zeit gesperrt.\r\nSie müssen warten, bis der entsprechende Vorgang "
                  "(Reorganisation, Datenabgleich...) beendet ist.");
    dialogs->Clear();
    // The obstacle is the same but the request differs: a table that wants exclusive use itself
    // gets the message about closing the modules instead of the one about waiting.
    t->Exclusive = true;
    EXPECT_FALSE(t->Open());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Die Test-Datenbank im Pfad " + t->DatabaseName() +
                                 " konnte nicht exklusiv geöffnet werden,\r\nda sie momentan noch in "
                                 "Benutzung ist.\r\nBitte schließen Sie erst alle Varlo-Module an allen "
                                 "Arbeitsplätzen");
    EXPECT_FALSE(t->Active());
    EXPECT_EQ(other.Release(), 0);
    dialogs->Clear();
    // The same object opens once the other process has let go, still with Exclusive set.
    EXPECT_TRUE(t->Open());
    EXPECT_TRUE(Messages().empty());
}

// --- Lock file, settings file ------------------------------------------------------------------

TEST_F(NbxTableTest, LockFileIsExclusiveAndOnlyItsHolderDeletesIt) {
    auto a = NewTable();
    auto b = NewTable();
    ASSERT_TRUE(a->CreateLockfile());
    EXPECT_TRUE(rtl::FileExists(a->LockFileName()));
    // A second request of the holder fails at once.
    auto start = std::chrono::steady_clock::now();
    // The holder's own second request is refused rather than counted, so one delete is enough to
    // release the lock.
    EXPECT_FALSE(a->CreateLockfile());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    // Another holder waits 20 tries and gives up.
    start = std::chrono::steady_clock::now();
    EXPECT_FALSE(b->CreateLockfile());
    // Twenty tries have nineteen pauses between them, which makes 95 ms at a delay of 5 ms. The
    // bound is a lower one, so a slow machine does not break it.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(19 * 5));
    // Its delete leaves the holder's file.
    b->DeleteLockFile();
    EXPECT_TRUE(rtl::FileExists(a->LockFileName()));
    a->DeleteLockFile();
    EXPECT_FALSE(rtl::FileExists(a->LockFileName()));
    // Being refused before leaves no trace in the other object: it gets the lock as soon as the
    // file is gone.
    EXPECT_TRUE(b->CreateLockfile());
    b->DeleteLockFile();

    // Held by another process: after it lets go, the lock can be had again.
    Signal held, release;
    pid_t child = Spawn([&]() {
        // The child builds a table object of its own, so that the lock file belongs to it and it
        // can delete the file later.
        auto t = std::make_unique<TTestTable>(TestTableDef(services.dir));
        if (!t->CreateLockfile()) return 1;
        held.Post();
        release.WaitFor();
        t->DeleteLockFile();
        return 0;
    });
    ASSERT_TRUE(held.WaitFor());
    // The tries last 2 s: long enough for the other process to let go.
    TNbxTable::SetLockfileRetryDelayMs(100);
    // CreateLockfile blocks this thread while it retries, so the signal has to come from another
    // one. After 200 ms some tries at a delay of 100 ms have already failed, and a later one
    // succeeds.
    std::thread letGo([&]() {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        release.Post();
    });
    EXPECT_TRUE(a->CreateLockfile());
    // The thread uses local signals and has to end before they do; a std::thread destroyed without
    // a join would also terminate the program.
    letGo.join();
    EXPECT_EQ(Wait(child), 0);
    a->DeleteLockFile();
}

TEST_F(NbxTableTest, TableUIDIsReadCutAndGeneratedOnce) {
    // The value is brought to five characters: "ABCDEFG" is cut to "ABCDE" and "AB" is filled up
    // with blanks. A new table object is used for each reading, so the changed file is read.
    WriteFile(services.File("TEST.ini"), "[Konstanten]\r\nUID=ABCDEFG\r\n");
    EXPECT_EQ(NewTable()->TableUID(), "ABCDE");
    WriteFile(services.File("TEST.ini"), "[Konstanten]\r\nUID=AB\r\n");
    EXPECT_EQ(NewTable()->TableUID(), "AB   ");
    rtl::DeleteFile(services.File("TEST.ini"));
    auto t = NewTable();
    std::string uid = t->TableUID();
    ASSERT_EQ(uid.size(), 5u);
    for (char c : uid)
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) << uid;
    // A second call on the same object must not generate again. The new object below shows that
    // the value was stored and not just remembered.
    EXPECT_EQ(t->TableUID(), uid);
    EXPECT_EQ(NewTable()->TableUID(), uid);  // written to the settings file
}

TEST_F(NbxTableTest, ColumnSettingsReadBackInBothSpellings) {
    WriteFile(services.File("TEST.ini"), "[DisplayLabel]\r\nORT=Wohnort\r\n");
    services.ControlIni().WriteString("Test", "0", "T;ORT;Wohnort;25");
    services.ControlIni().WriteString("Test", "1", "F;NAME;Name;12");
    services.ControlIni().WriteString("Test", "2", "true;BETRAG;Betrag;9");
    services.ControlIni().WriteString("Test", "3", "FALSE;NR;Nummer;7");
    // This flag is neither of the two spellings, so the line is malformed. The line after it is
    // well formed and shows that reading has stopped and not just skipped one line.
    services.ControlIni().WriteString("Test", "4", "vielleicht;MENGE;Menge;3");
    services.ControlIni().WriteString("Test", "5", "TRUE;DATUM;Datum;4");
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    TField& ort = t->FieldByName("ORT");
    EXPECT_EQ(ort.DisplayLabel(), "Wohnort");
    EXPECT_EQ(ort.DisplayWidth(), 25);
    EXPECT_EQ(ort.Index, 0);
    EXPECT_TRUE(ort.Visible);
    TField& name = t->FieldByName("NAME");
    EXPECT_FALSE(name.Visible);
    EXPECT_EQ(name.DisplayWidth(), 12);
    EXPECT_EQ(name.Index, 1);
    EXPECT_TRUE(t->FieldByName("BETRAG").Visible);
    EXPECT_EQ(t->FieldByName("BETRAG").Index, 2);
    EXPECT_FALSE(t->FieldByName("NR").Visible);
    // Reading stops at the first malformed line.
    EXPECT_NE(t->FieldByName("MENGE").DisplayWidth(), 3);
    EXPECT_NE(t->FieldByName("DATUM").DisplayWidth(), 4);
}

TEST_F(NbxTableTest, FieldOpticsOfTheSelectionDialogsFollowTheUsersColumns) {
    // The label here differs from the "Ort" in the user's line below. The result shows "Wohnort",
    // so the label of the settings file wins while the width comes from the line.
    WriteFile(services.File("TEST.ini"), "[DisplayLabel]\r\nORT=Wohnort\r\n");
    services.ControlIni().WriteString("Test", "0", "T;ORT;Ort;25");
    services.ControlIni().WriteString("Test", "1", "F;NAME;Name;12");
    services.ControlIni().WriteString("Test", "2", "TRUE;BILD;Bild;5");    // hidden by the schema
    services.ControlIni().WriteString("Test", "3", "true;MENGE;Menge;x");  // no width
    services.ControlIni().WriteString("Test", "5", "TRUE;DATUM;Datum;4");  // after the gap: not read
    auto t = NewTable();
    std::vector<TSQLFieldObj> list;
    // With true the list holds the visible fields, sorted by Index. NAME is left out by the user's
    // F and BILD by the schema, although the user's line for it says TRUE. The missing width of
    // MENGE becomes 0.
    t->SQLGetFieldOptics(list, true, 0, "");
    std::vector<std::string> shown;
    for (const TSQLFieldObj& o : list)
        shown.push_back(o.FieldName + " " + o.DL + " " + std::to_string(o.DW) + " " +
                        std::to_string(o.Index));
    // Ties keep the schema order: NR (row 1, index 0) before ORT (line 0).
    EXPECT_EQ(shown, (std::vector<std::string>{"NR Nummer 8 0", "ORT Wohnort 25 0", "MENGE Menge 0 3",
                                               "BETRAG Betrag 0 4"}));
    EXPECT_EQ(list[0].Flags & 0x01, 0u);
    EXPECT_NE(list[0].Flags & ffUnique, 0u);

    t->SQLGetFieldOptics(list, false, 0, "");
    // The pointer leads into the list and is valid until the list is filled again. A null answer
    // means that the field was left out.
    auto find = [&](const std::string& name) -> const TSQLFieldObj* {
        for (const TSQLFieldObj& o : list)
            if (o.FieldName == name) return &o;
        return nullptr;
    };
    for (const char* left : {"TXDATA", "HIST", "ANZEIGE"})  // memos; a calculation without expression
        EXPECT_EQ(find(left), nullptr) << left;
    ASSERT_NE(find("BILD"), nullptr);
    // The mask checks two bits at once: 0x04 has to be set and 0x02 clear.
    EXPECT_EQ(find("BILD")->Flags & 0x06, 0x04u);
    EXPECT_EQ(find("BILD")->Index, 2);
    ASSERT_NE(find("NAME"), nullptr);
    EXPECT_EQ(find("NAME")->Flags & 0x02, 0u);
    ASSERT_NE(find("DATUM"), nullptr);
    // The line for DATUM comes after the gap at key 4, so its width of 4 must not have been taken
    // over.
    EXPECT_NE(find("DATUM")->DW, 4);

    std::vector<TSQLFieldObj> columns;
    // This list keeps the order of the schema and ignores the user's columns: NAME is included
    // although it was switched off. TXDATA is included too, unlike in the list before.
    t->SQLGetColumnFields(columns);
    std::vector<std::string> names;
    for (const TSQLFieldObj& o : columns)
        names.push_back(o.FieldName);
    EXPECT_EQ(names, (std::vector<std::string>{"NR", "PRAEFIX", "NAME", "ORT", "BETRAG", "MENGE", "DATUM",
                                               "AKTIV", "KUNDE", "TXDATA", "ANLAGEDAT", "ANLAGEUSER", "USER",
                                               "CHANGED", "LASTTRANS"}));
}

TEST_F(NbxTableTest, ModifiedOnDiskAndMemoFileSize) {
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    EXPECT_FALSE(t->ModifiedOnDisk());  // never on the first call
    EXPECT_FALSE(t->ModifiedOnDisk());
    // A pause of more than a second makes the change visible even where file times are kept in
    // whole seconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_TRUE(AddRecord(*t, "Neu", "Hof", 3));
    EXPECT_TRUE(t->ModifiedOnDisk());
    // The call that reports a change also takes the new state as its reference, so the next call
    // answers false.
    EXPECT_FALSE(t->ModifiedOnDisk());
    EXPECT_GT(t->MemoFileSize(), 0);
    EXPECT_FALSE(t->MemoFileSizeCritical());
}

TEST_F(NbxTableTest, EngineErrorBox) {
    struct Case {
        const char* name;
        int code;
        int workArea;
        const char* engineText;
        const char* detail;
        std::string expected;
    };
    // The line with the work area appears for the codes above 2000 here; code 600 shows none
    // although its work area is 3. The engine's own text is used for the unknown code 123, and
    // without any text just the number remains.
    const Case cases[] = {
        {"file open error", 1800, 0, nullptr, "C:\\DATEN\\X.DBF",
         "Fehler 1800: \r\nFile open error\r\nC:\\DATEN\\X.DBF\r\n"},
        {"file read error", 2100, 0, nullptr, "X.DBF",
         "Fehler 2100: \r\nFile read error\r\nX.DBF\r\n\r\nWorkArea: 0"},
        {"below 2000 no work area", 600, 3, nullptr, "X.DBF",
         "Fehler 600: \r\nDie Datenbank konnte nicht erstellt werden.\r\nX.DBF\r\n"},
        {"unknown code with engine text", 123, 0, "eigener Text", "d",
         "Fehler 123: \r\neigener Text\r\nd\r\n"},
        {"unknown code without text", 124, 0, nullptr, "", "Fehler 124: \r\n"},
        {"shared text", 6240, 0, nullptr, "",
         "Fehler 6240: \r\nDer Datensatz wird gerade bearbeitet.\r\n\r\nWorkArea: 0"},
        {"os error not hexadecimal", 9000, 0, nullptr, "xyz",
         "Fehler 9000: \r\nWindows meldet folgenden Fehler beim Zugriff auf die "
         "Datenbank:\r\nxyz\r\n\r\nWorkArea: 0"},
    };
    for (const Case& c : cases) {
        xbase::ErrorInfo e;
        e.code = c.code;
        e.workArea = c.workArea;
        e.engineText = c.engineText;
        e.detail = c.detail;
        EXPECT_EQ(EngineErrorMessage(&e), c.expected) << c.name;
    }
    EXPECT_EQ(EngineErrorText(6250, nullptr), EngineErrorText(6240, nullptr));
    // A missing error record gives a fixed text, so the caller always has something to show.
    EXPECT_EQ(EngineErrorMessage(nullptr), "unbekannter Fehler");

    xbase::ErrorInfo os;
    os.code = 9000;
    // For code 9000 the detail is read as a hexadecimal number: "20" is 32, the Windows code for a
    // file in use by another process. The "xyz" of the table above is no such number and is shown
    // as it is.
    os.detail = "20";
    std::string text = EngineErrorMessage(&os);
    EXPECT_NE(text.find("\r\nFehlercode: 0x20 (32)\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("von einem anderen Prozess"), std::string::npos) << text;

    // The calls before this one just built texts. The handler is what shows a box, hence exactly
    // one.
    EngineErrorHandler(&os);
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_EQ(dialogs->Shown()[0].caption, "Datenbank-Fehler");
    EXPECT_EQ(dialogs->Shown()[0].flags, vcl::MB_OK | vcl::MB_ICONERROR);
}

}  // namespace
}  // namespace tables
