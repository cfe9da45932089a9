// The record layer: creating, navigating, writing, deleting, packing, filters, damaged files,
// and the calls into an attached index layer.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>

#include "platform/xbase/Table.h"
#include "platform/xbase/TestUtil.h"
#include "platform/xbase/detail/ByteOrder.h"
#include "platform/xbase/detail/Codec.h"
#include "platform/xbase/detail/Memo.h"

namespace xbase {
namespace {

// Other tests build byte offsets from this layout. After the deletion flag at byte 0 come NAME at
// 1, NR at 9, BETRAG at 15, DATUM at 23, OK at 31 and NOTE at 32, 42 bytes in all. The header
// takes 32 + 6 * 32 + 1 = 225 bytes. A changed width, order or number of fields breaks those sums,
// and the M field is what gives the table its memo file.
std::vector<FieldDef> Fields() {
    return {{"NAME", 'C', 8}, {"NR", 'N', 6, 0}, {"BETRAG", 'N', 8, 2},
            {"DATUM", 'D'},   {"OK", 'L'},       {"NOTE", 'M'}};
}

// Gives a test a new, empty table that is open exclusively, as Pack, Zap and Encrypt need it.
// Tests about locks, shared use or the bytes on disk close it first and open it again the way they
// need.
class TableTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the bodies may take an open table
    // for granted.
    void SetUp() override {
        path = dir.File("T.DBF");
        ASSERT_TRUE(Table::Create(path, Fields()));
        ASSERT_TRUE(t.Open(path, true));
    }
    // Appends n records whose NR counts from 1, whatever the table holds already; in an empty
    // table NR therefore equals the record number, which many tests use. The table is left on the
    // last record with nothing pending, so a memo written right after Fill(3) belongs to record 3.
    // A failed ASSERT ends only this helper, not the test that called it.
    void Fill(int n) {
        for (int i = 1; i <= n; ++i) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("NAME", "N" + std::to_string(i));
            t.ReplaceLong("NR", i);
            ASSERT_TRUE(t.Commit());
        }
    }
    // Lists the record numbers as navigation shows them, so the active order, the query bitmap and
    // the showDeleted setting all take part. It moves the table and leaves it at end of file.
    std::vector<std::uint32_t> Walk() {
        std::vector<std::uint32_t> r;
        for (t.GoTop(); !t.Eof(); t.Skip())
            r.push_back(t.RecNo());
        return r;
    }
    // Bof is what ends the walk: skipping back from the first record keeps its number and only
    // sets the flag, so a loop that watched the number would not stop. Eof covers the case in
    // which GoBottom finds no record.
    std::vector<std::uint32_t> WalkBack() {
        std::vector<std::uint32_t> r;
        for (t.GoBottom(); !t.Bof() && !t.Eof(); t.Skip(-1))
            r.push_back(t.RecNo());
        return r;
    }
    // Members are destroyed in reverse order, so the table goes before the directory object that
    // its files were made through. Keep t declared after dir.
    test::TempDir dir;
    std::string path;
    Table t;
};

TEST_F(TableTest, EmptyTableStandsAtBothEnds) {
    EXPECT_FALSE(t.GoTop());
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
    // End of file has the number one past the last record, which is 0 + 1 here.
    EXPECT_EQ(t.RecNo(), 1u);
    EXPECT_FALSE(t.Skip());
    EXPECT_FALSE(t.GoBottom());
    EXPECT_TRUE(t.Eof());
}

TEST_F(TableTest, NavigationInRecordOrder) {
    Fill(5);
    EXPECT_EQ(Walk(), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(WalkBack(), (std::vector<std::uint32_t>{5, 4, 3, 2, 1}));
    ASSERT_TRUE(t.GoTop());
    // A skip beyond the first record fails but does not leave it: Bof is set and the record number
    // stays 1. At the other end the table does leave the last record and stands on number 6, one
    // more than its five records.
    EXPECT_FALSE(t.Skip(-1));
    EXPECT_TRUE(t.Bof());
    EXPECT_EQ(t.RecNo(), 1u);
    ASSERT_TRUE(t.Go(3));
    EXPECT_TRUE(t.Skip(2));
    EXPECT_EQ(t.RecNo(), 5u);
    EXPECT_FALSE(t.Skip());
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 6u);
    EXPECT_TRUE(t.Skip(-1));  // back from the end of file to the last record
    EXPECT_EQ(t.RecNo(), 5u);
    // Numbers outside 1 to 5 are no error for Go. They put the table at end of file, where reads
    // give a blank record instead of the last one read.
    EXPECT_FALSE(t.Go(0));
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.Go(99));
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.GetString("NAME"), "        ");  // the blank record at end of file
}

TEST_F(TableTest, FieldsWriteAndReadByType) {
    ASSERT_TRUE(t.AppendBlank());
    // Ten characters meet a field of eight: the seven umlauts and sharp s plus X stay, Y and Z go.
    // In the file these are 8 bytes, read back as UTF-8 they are 15, so a cut by UTF-8 length
    // would have lost half the name.
    EXPECT_TRUE(t.ReplaceString("NAME", "ÄÖÜäöüßXYZ"));  // cut by characters, not UTF-8 bytes
    // Stored with the two decimals of the field, so what comes back is 12.35 and not the number
    // handed in.
    EXPECT_TRUE(t.ReplaceDouble("BETRAG", 12.345));
    EXPECT_TRUE(t.ReplaceLong("NR", 123456));
    // The fraction of the day is dropped: 45031.75 is stored as 20230415, which reads back as
    // 45031.
    EXPECT_TRUE(t.ReplaceDate("DATUM", 45031.75));
    EXPECT_TRUE(t.ReplaceLogical("OK", true));
    ASSERT_TRUE(t.Commit());
    ASSERT_TRUE(t.Go(1));
    EXPECT_EQ(t.GetString("NAME"), "ÄÖÜäöüßX");
    EXPECT_EQ(t.GetAnsi("NAME"), "\xC4\xD6\xDC\xE4\xF6\xFC\xDFX");
    EXPECT_EQ(t.GetString("BETRAG"), "   12.35");
    EXPECT_DOUBLE_EQ(t.GetDouble("BETRAG"), 12.35);
    EXPECT_EQ(t.GetString("NR"), "123456");
    EXPECT_EQ(t.GetDateString("DATUM"), "20230415");
    EXPECT_EQ(t.GetDate("DATUM"), 45031);
    EXPECT_TRUE(t.GetLogical("OK"));
    EXPECT_TRUE(t.ReplaceDate("DATUM", kEmptyDate));
    EXPECT_EQ(t.GetDateString("DATUM"), "        ");
    EXPECT_TRUE(t.IsEmptyDate("DATUM"));
    EXPECT_TRUE(t.ReplaceString("NAME", ""));
    EXPECT_EQ(t.GetTrimString("NAME"), "");
    // Raw record image.
    std::vector<std::uint8_t> img(t.RecordBuffer(), t.RecordBuffer() + t.RecordSize());
    // One byte for the deletion flag and widths of 8, 6, 8, 8, 1 and 10 make 42.
    EXPECT_EQ(t.RecordSize(), 1 + 8 + 6 + 8 + 8 + 1 + 10);
    // NAME begins right behind the deletion flag. Exactly eight bytes are copied, padded with a
    // blank, because field text in a record has no terminating zero.
    std::memcpy(img.data() + 1, "RAWNAME ", 8);
    ASSERT_TRUE(t.SetRecordBuffer(img.data(), img.size()));
    ASSERT_TRUE(t.Commit());
    ASSERT_TRUE(t.Go(1));
    EXPECT_EQ(t.GetTrimString("NAME"), "RAWNAME");
}

// 30.12.1899 is day 0 and a date like any other; only eight blanks are the empty date.
TEST_F(TableTest, DayZeroAndEarlierDaysAreDatesNotTheEmptyDate) {
    // One way to write DATUM and what has to follow from it. The days alone cannot tell day 0 from
    // the empty date, since both read as 0; that is why the stored text and the empty flag are
    // listed too.
    struct Case {
        const char* how;
        std::function<bool()> write;
        const char* stored;
        double days;
        bool empty;
    } cases[] = {
        {"day 0", [&] { return t.ReplaceDate("DATUM", 0); }, "18991230", 0, false},
        {"a fraction of day 0", [&] { return t.ReplaceDate("DATUM", 0.5); }, "18991230", 0, false},
        {"the day before", [&] { return t.ReplaceDate("DATUM", -1); }, "18991229", -1, false},
        {"text of day 0", [&] { return t.ReplaceDateString("DATUM", "18991230"); }, "18991230", 0, false},
        {"the first day", [&] { return t.ReplaceDateString("DATUM", "00010101"); }, "00010101", -693593,
         false},
        {"empty text", [&] { return t.ReplaceDateString("DATUM", ""); }, "        ", 0, true},
        {"the empty date", [&] { return t.ReplaceDate("DATUM", kEmptyDate); }, "        ", 0, true},
        {"ReplaceEmpty", [&] { return t.ReplaceEmpty("DATUM"); }, "        ", 0, true},
    };
    ASSERT_TRUE(t.AppendBlank());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Puts a different date in first, so that a write that did nothing would leave 45000
        // behind and be noticed.
        ASSERT_TRUE(t.ReplaceDate("DATUM", 45000));
        // A new scope for each case, so the check at the end of the loop sees only what this case
        // reported.
        ErrorScope errors(ErrorScope::kCapture);
        EXPECT_TRUE(c.write());
        ASSERT_TRUE(t.Commit());
        ASSERT_TRUE(t.Go(1));
        // Looks at the bytes of field 3, DATUM, without going through a getter, so that a wrong
        // write and a wrong read cannot cancel each other out.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(t.RecordBuffer()) + t.FieldAt(3).offset, 8),
                  c.stored);
        EXPECT_EQ(t.GetDateString("DATUM"), c.stored);
        EXPECT_EQ(t.GetDate("DATUM"), c.days);
        EXPECT_EQ(t.IsEmptyDate("DATUM"), c.empty);
        // The same distinction has to survive in a Value and in expressions. In the lines below
        // DATUM+1 turns day -1 into 18991230, but an empty date plus one stays empty and does not
        // become day 1.
        EXPECT_EQ(t.GetValue(3).IsEmptyDate(), c.empty);
        EXPECT_EQ(t.EvalString("DTOS(DATUM)"), c.stored);
        EXPECT_EQ(t.EvalLogical("EMPTY(DATUM)"), c.empty);
        EXPECT_EQ(t.EvalString("DTOS(DATUM+1)"), c.empty ? "        " : DtoS(c.days + 1));
        // 01.01.1900 is day 2 and no case goes beyond day 0, so the comparison holds for the real
        // dates by number and for the empty one by its place before them.
        EXPECT_EQ(t.EvalLogical("DATUM < CTOD('01.01.1900')"), true);  // the empty date sorts first
        EXPECT_TRUE(errors.Entries().empty());
    }
    // What cannot be stored is refused and the field keeps its value.
    ErrorScope errors(ErrorScope::kCapture);
    ASSERT_TRUE(t.ReplaceDate("DATUM", -1));
    // Day -693593 is 00010101, the first day that can be stored; this is the day before it. The
    // two texts after it fail on a 32nd of December and on a letter among the digits. With one
    // report for each refusal the count is 3.
    EXPECT_FALSE(t.ReplaceDate("DATUM", -693594));
    EXPECT_FALSE(t.ReplaceDateString("DATUM", "18991232"));
    EXPECT_FALSE(t.ReplaceDateString("DATUM", "1899123x"));
    EXPECT_EQ(errors.Entries().size(), 3u);
    for (const auto& e : errors.Entries())
        EXPECT_EQ(e.code, err::kInvalidDate);
    EXPECT_EQ(t.GetDateString("DATUM"), "18991229");
}

TEST_F(TableTest, NumbersThatDoNotFitAreRefusedAndTheFieldKeepsItsValue) {
    Fill(1);
    ASSERT_TRUE(t.ReplaceDouble("BETRAG", -1234.5));
    ErrorScope errors(ErrorScope::kCapture);
    // NR is N6, BETRAG N8.2: none of these can be stored (it would be "*" filled, a lost value).
    EXPECT_FALSE(t.ReplaceLong("NR", 1234567));
    // Six digits would fit N6, but the minus sign needs a place of its own and makes it seven
    // characters.
    EXPECT_FALSE(t.ReplaceLong("NR", -123456));
    // Nine characters with the point and both decimals, for a field of eight.
    EXPECT_FALSE(t.ReplaceDouble("BETRAG", 123456.78));
    EXPECT_FALSE(t.ReplaceDouble("BETRAG", -99999.996));  // rounds to -100000.00
    EXPECT_FALSE(t.ReplaceDouble("BETRAG", std::nan("")));
    EXPECT_FALSE(t.ReplaceDouble("BETRAG", HUGE_VAL));
    // Text written into a numeric field has to keep to the width as well; it is not cut as it
    // would be in a character field.
    EXPECT_FALSE(t.ReplaceString("NR", "9999999"));
    ASSERT_EQ(errors.Entries().size(), 7u);
    for (const auto& e : errors.Entries()) {
        EXPECT_EQ(e.code, 1100);
        EXPECT_EQ(e.workArea, t.WorkArea());
    }
    // The detail names the field, so a message can say which of several writes was refused.
    EXPECT_EQ(errors.Entries()[0].detail, "NR");
    // Commits and reads the record again to show that the refused writes left no trace in the file
    // either: NR is still the 1 from Fill and BETRAG the -1234.50 written before them.
    ASSERT_TRUE(t.Commit());
    ASSERT_TRUE(t.Go(1));
    EXPECT_EQ(t.GetString("NR"), "     1");
    EXPECT_EQ(t.GetString("BETRAG"), "-1234.50");
    // The widest numbers that fit still go in.
    EXPECT_TRUE(t.ReplaceLong("NR", 999999));
    EXPECT_TRUE(t.ReplaceLong("NR", -99999));
    // Whether a number fits is decided after rounding: 99999.994 becomes 99999.99, which fills the
    // eight places exactly, while the -99999.996 above gained a digit by rounding and was refused.
    EXPECT_TRUE(t.ReplaceDouble("BETRAG", 99999.994));
    EXPECT_EQ(t.GetString("BETRAG"), "99999.99");
    EXPECT_EQ(errors.Entries().size(), 7u);
    // Nor is a date outside the calendar stored as the empty date.
    ASSERT_TRUE(t.ReplaceDate("DATUM", 45031));
    // Ten million days lie far behind the year 9999. This refusal and the NaN after it bring the
    // entries from 7 to 9, and the three further down bring them to 12.
    EXPECT_FALSE(t.ReplaceDate("DATUM", 1e7));
    EXPECT_FALSE(t.ReplaceDate("DATUM", std::nan("")));
    EXPECT_EQ(errors.Entries().size(), 9u);
    EXPECT_TRUE(errors.Has(err::kInvalidDate));
    EXPECT_EQ(t.GetDateString("DATUM"), "20230415");
    EXPECT_FALSE(t.ReplaceDate("DATUM", HUGE_VAL));
    EXPECT_FALSE(t.ReplaceDate("DATUM", -693595));  // 31.12. of the year 0
    // The year 1 is no leap year, so its 29th of February is refused although every character is a
    // digit.
    EXPECT_FALSE(t.ReplaceDateString("DATUM", "00010229"));
    EXPECT_EQ(errors.Entries().size(), 12u);
    EXPECT_EQ(t.GetDateString("DATUM"), "20230415");
}

TEST_F(TableTest, WrongFieldsAndTypesAreReported) {
    Fill(1);
    ErrorScope errors(ErrorScope::kCapture);
    EXPECT_EQ(t.GetString("GIBTSNICHT"), "");
    EXPECT_TRUE(errors.Has(err::kFieldNotFound));
    // A wrong type, an unreadable date and a memo call on a character field have different codes,
    // so a caller can tell the kinds of mistake apart. The scope keeps all entries, which is why
    // Has is asked for one code at a time.
    EXPECT_FALSE(t.ReplaceDouble("NAME", 1));
    EXPECT_TRUE(errors.Has(err::kReplaceType));
    EXPECT_FALSE(t.ReplaceDateString("DATUM", "2023x415"));
    EXPECT_TRUE(errors.Has(err::kInvalidDate));
    EXPECT_FALSE(t.PutMemo("NAME", "x"));
    EXPECT_TRUE(errors.Has(err::kMemoRefRequired));
    EXPECT_EQ(errors.Entries()[0].workArea, t.WorkArea());
}

// Every write on an image the caller keeps gives the bytes, the answer and the error the same
// write gives on the current record; reads of the image give what the record's reads give.
TEST_F(TableTest, AnImageTakesValuesAsTheCurrentRecordDoes) {
    Fill(1);
    ASSERT_TRUE(t.ReplaceDouble("BETRAG", -1234.5));
    ASSERT_TRUE(t.ReplaceDate("DATUM", 45031));
    // The memo itself goes to the memo file at once, but its reference and the two values before
    // it are only in the record buffer. The first Go(1) of the loop below commits them.
    ASSERT_TRUE(t.PutMemo("NOTE", "Notiz"));
    // Picks which pair of methods a case calls: the one of Table by field name and the one of
    // ImageFields by index. Logical cases carry their value as a number, where anything but 0
    // means true.
    enum Op { Ansi, Utf8, Dbl, Logical, Date, DateString, Empty };
    struct Case {
        Op op;
        const char* field;
        std::string text;
        double number;
        int error;  // 0: taken
    };
    // The cases run on one record and each starts from what the earlier ones left in it. NOTE can
    // only be emptied: the number, logical and date writes to it are refused for their type. The 2
    // written into OK as a number is taken.
    const Case cases[] = {
        {Utf8, "NAME", "ÄÖÜäöüßXYZ", 0, 0},  // cut by characters
        {Ansi, "NAME", "ab", 0, 0},
        {Ansi, "NR", "  42", 0, 0},
        {Ansi, "NR", "9999999", 0, err::kFieldExtent},
        {Dbl, "BETRAG", "", 12.345, 0},
        {Dbl, "BETRAG", "", 123456.78, err::kFieldExtent},
        {Dbl, "BETRAG", "", std::nan(""), err::kFieldExtent},
        {Dbl, "NAME", "", 1, err::kReplaceType},
        {Dbl, "OK", "", 2, 0},
        {Logical, "OK", "", 1, 0},
        {Logical, "NAME", "", 1, err::kReplaceType},
        {Date, "DATUM", "", 45032.75, 0},
        {Date, "DATUM", "", 0.5, 0},
        {Date, "DATUM", "", 1e7, err::kInvalidDate},
        {Date, "NR", "", 45032, err::kReplaceType},
        {DateString, "DATUM", "20240229", 0, 0},
        {DateString, "DATUM", "2023x415", 0, err::kInvalidDate},
        {Ansi, "OK", "Y", 0, 0},
        {Empty, "BETRAG", "", 0, 0},
        {Empty, "NOTE", "", 0, 0},
        {Dbl, "NOTE", "", 1, err::kReplaceType},
        {Logical, "NOTE", "", 1, err::kReplaceType},
        {Date, "NOTE", "", 45032, err::kReplaceType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text + " " + std::to_string(c.number));
        ASSERT_TRUE(t.Go(1));
        // Copied before the record is written, so both writes start from the same bytes and the
        // two results can be compared whole.
        std::vector<std::uint8_t> image(t.RecordBuffer(), t.RecordBuffer() + t.RecordSize());
        ImageFields fields(t, image.data());
        int i = t.FieldIndex(c.field);
        bool onRecord = false, onImage = false;
        ErrorScope recordErrors(ErrorScope::kCapture);
        switch (c.op) {
            case Ansi:
                onRecord = t.ReplaceAnsi(c.field, c.text);
                break;
            case Utf8:
                onRecord = t.ReplaceString(c.field, c.text);
                break;
            case Dbl:
                onRecord = t.ReplaceDouble(c.field, c.number);
                break;
            case Logical:
                onRecord = t.ReplaceLogical(c.field, c.number != 0);
                break;
            case Date:
                onRecord = t.ReplaceDate(c.field, c.number);
                break;
            case DateString:
                onRecord = t.ReplaceDateString(c.field, c.text);
                break;
            case Empty:
                onRecord = t.ReplaceEmpty(c.field);
                break;
        }
        // The codes are copied out before the second scope opens, so that the lists of the record
        // and of the image stay apart.
        std::vector<int> recordCodes;
        for (const auto& e : recordErrors.Entries())
            recordCodes.push_back(e.code);
        ErrorScope imageErrors(ErrorScope::kCapture);
        switch (c.op) {
            case Ansi:
                onImage = fields.ReplaceAnsi(i, c.text);
                break;
            case Utf8:
                onImage = fields.ReplaceString(i, c.text);
                break;
            case Dbl:
                onImage = fields.ReplaceDouble(i, c.number);
                break;
            case Logical:
                onImage = fields.ReplaceLogical(i, c.number != 0);
                break;
            case Date:
                onImage = fields.ReplaceDate(i, c.number);
                break;
            case DateString:
                onImage = fields.ReplaceDateString(i, c.text);
                break;
            case Empty:
                onImage = fields.ReplaceEmpty(i);
                break;
        }
        std::vector<int> imageCodes;
        for (const auto& e : imageErrors.Entries())
            imageCodes.push_back(e.code);
        // Checks the record against the table of cases and then the image against the record, by
        // answer and by error codes. If both went wrong in the same way, the first check would
        // still notice.
        EXPECT_EQ(onRecord, c.error == 0);
        EXPECT_EQ(onImage, onRecord);
        EXPECT_EQ(imageCodes, recordCodes);
        if (c.error) {
            EXPECT_EQ(recordCodes, std::vector<int>{c.error});
        }
        // Compares all 42 bytes and not just the field written, so a write that ran into a
        // neighbouring field would show.
        EXPECT_EQ(std::string(image.begin(), image.end()),
                  std::string(t.RecordBuffer(), t.RecordBuffer() + t.RecordSize()));
        for (int f = 0; f < t.FieldCount(); ++f) {
            // GetAnsi of a memo field is refused on an image, while on the record it has a memo
            // behind it, so there is nothing to compare. The other fields are read with every
            // getter listed, also those that do not match their type.
            if (t.FieldAt(f).type == 'M') continue;
            std::string name = t.FieldAt(f).name;
            EXPECT_EQ(fields.GetAnsi(f), t.GetAnsi(name));
            EXPECT_EQ(fields.GetDouble(f), t.GetDouble(name));
            EXPECT_EQ(fields.GetLong(f), t.GetLong(name));
            EXPECT_EQ(fields.GetLogical(f), t.GetLogical(name));
            EXPECT_EQ(fields.GetDate(f), t.GetDate(name));
        }
        // The image is not the record: the file keeps what was written before.
        ASSERT_TRUE(t.Go(1));
    }
}

TEST_F(TableTest, AnImageHoldsNoMemosAndKnowsNoOtherFields) {
    Fill(1);
    ASSERT_TRUE(t.PutMemo("NOTE", "Notiz"));
    std::vector<std::uint8_t> image(t.RecordBuffer(), t.RecordBuffer() + t.RecordSize());
    ImageFields fields(t, image.data());
    int note = t.FieldIndex("NOTE");
    ErrorScope errors(ErrorScope::kCapture);
    // The index is valid but an image holds no memo content, so both the write and the read after
    // it are refused with one report each.
    EXPECT_FALSE(fields.ReplaceAnsi(note, "anders"));
    EXPECT_EQ(fields.GetAnsi(note), "");
    EXPECT_EQ(errors.Entries().size(), 2u);
    EXPECT_TRUE(errors.Has(err::kMemoRefRequired));
    EXPECT_FALSE(fields.IsBlank(note));
    // Clearing works because it needs only the reference in the image: NOTE is not blank before
    // this call and blank after it.
    EXPECT_TRUE(fields.ReplaceEmpty(note));
    EXPECT_TRUE(fields.IsBlank(note));
    // FieldCount() is the first index past the end and -1 the first before the start. Both are
    // reported as unknown fields, which takes the count from 2 to 4.
    EXPECT_FALSE(fields.ReplaceDouble(t.FieldCount(), 1));
    EXPECT_FALSE(fields.ReplaceDouble(-1, 1));
    EXPECT_EQ(errors.Entries().size(), 4u);
    EXPECT_TRUE(errors.Has(err::kFieldNotFound));
    // A logical field that holds "?" counts as blank, as one of blanks or zero bytes does.
    int ok = t.FieldIndex("OK");
    image[t.FieldAt(ok).offset] = '?';
    EXPECT_TRUE(fields.IsBlank(ok));
    int nr = t.FieldIndex("NR");
    EXPECT_FALSE(fields.IsBlank(nr));
    // Zero bytes instead of blanks, in a numeric field this time: they count as blank too.
    std::memset(image.data() + t.FieldAt(nr).offset, 0, t.FieldAt(nr).width);
    EXPECT_TRUE(fields.IsBlank(nr));
    // The record itself is untouched, its memo still there.
    EXPECT_EQ(t.GetMemoText("NOTE"), "Notiz");
    EXPECT_EQ(t.GetLong("NR"), 1);
}

// No record is appended, as the answer comes from the width and decimals of the field alone. The
// limits are those ReplaceDouble keeps: 99999.994 rounds to the eight characters of 99999.99,
// while -99999.996 would need ten.
TEST_F(TableTest, NumberFitsAsReplaceDoubleWouldTakeIt) {
    int nr = t.FieldIndex("NR"), betrag = t.FieldIndex("BETRAG"), name = t.FieldIndex("NAME");
    EXPECT_TRUE(t.NumberFits(nr, 999999));
    EXPECT_FALSE(t.NumberFits(nr, 1234567));
    EXPECT_TRUE(t.NumberFits(betrag, 99999.994));
    EXPECT_FALSE(t.NumberFits(betrag, -99999.996));
    EXPECT_FALSE(t.NumberFits(betrag, std::nan("")));
    // Other types (and unknown fields) leave the answer to the replace itself.
    EXPECT_TRUE(t.NumberFits(name, 1e300));
    EXPECT_TRUE(t.NumberFits(99, 1e300));
}

TEST_F(TableTest, MemosOfManyBlocksAndRewritesToFreshBlocks) {
    ASSERT_TRUE(t.AppendBlank());
    std::string big(100000, 'a');
    // A zero byte inside the data: the length must come from the stored count, since a string that
    // ended at the zero would come back with five bytes.
    big[5] = '\0';
    ASSERT_TRUE(t.PutMemo("NOTE", big));
    ASSERT_TRUE(t.Commit());
    std::uint64_t size = t.Memo()->Size();
    std::string back;
    ASSERT_TRUE(t.GetMemo("NOTE", back));
    EXPECT_EQ(back, big);
    EXPECT_EQ(t.GetMemoLength("NOTE"), 100000u);
    const FieldDesc& note = t.FieldAt(t.FieldIndex("NOTE"));
    // Reads the reference from the stored record and not from the record buffer, so it shows which
    // memo the file points at while a change is still pending. The field holds the block number as
    // right-aligned text, and stoul skips the blanks before it.
    auto storedBlock = [&] {
        const std::uint8_t* p = t.StoredRecord(t.RecNo()) + note.offset;
        return static_cast<std::uint32_t>(std::stoul(std::string(p, p + note.width)));
    };
    // Even shorter content goes to fresh blocks: until the record is committed with the new
    // reference, the stored record's memo stays whole (an interruption loses nothing).
    std::uint32_t old = storedBlock();
    ASSERT_TRUE(t.PutMemo("NOTE", "kurz"));
    EXPECT_EQ(storedBlock(), old);
    // Asks the memo file for the old block directly, because GetMemo would already follow the new
    // reference in the record buffer.
    ASSERT_TRUE(t.Memo()->Read(old, back));
    EXPECT_EQ(back, big);
    ASSERT_TRUE(t.Commit());
    EXPECT_NE(storedBlock(), old);
    // The file grows although four bytes replaced 100000: the old blocks are not filled again,
    // they stay unused until a pack.
    EXPECT_GT(t.Memo()->Size(), size);
    EXPECT_EQ(t.GetMemoText("NOTE"), "kurz");
    ASSERT_TRUE(t.PutMemo("NOTE", ""));
    EXPECT_EQ(t.GetMemoLength("NOTE"), 0u);
}

TEST(TableMemo, BlockSizeTheMemoFileGives) {
    for (std::uint32_t bs : {1u, 33u, 64u, 512u, 16384u}) {
        SCOPED_TRACE("block size " + std::to_string(bs));
        test::TempDir dir;
        std::string path = dir.File("B.DBF");
        ASSERT_TRUE(Table::Create(path, {{"NR", 'N', 4}, {"NOTE", 'M'}}));
        // Replaces the memo file that Table::Create has just made with one of the wanted block
        // size; 0 means it worked. This has to come before Open.
        ASSERT_EQ(MemoFile::Create(Table::MemoFileName(path), bs), 0);
        Table t;
        ASSERT_TRUE(t.Open(path, true));
        EXPECT_EQ(t.Memo()->BlockSize(), bs);
        // The lengths go below, just above and well above one block. With blocks of 64 bytes they
        // are 1, 67 and 292.
        const std::string memos[] = {"a", std::string(bs + 3, 'b'), std::string(3 * bs + 100, 'c')};
        for (const auto& m : memos) {
            ASSERT_TRUE(t.AppendBlank());
            ASSERT_TRUE(t.PutMemo("NOTE", m));
            ASSERT_TRUE(t.Commit());
        }
        t.Close();
        // Opened anew, so the block size and the references come from the files and not from what
        // the handle still knew.
        ASSERT_TRUE(t.Open(path));
        std::uint32_t r = 0;
        for (t.GoTop(); !t.Eof(); t.Skip())
            EXPECT_EQ(t.GetMemoText("NOTE"), memos[r++]);
        EXPECT_EQ(r, 3u);
        // Memos start on block boundaries after the 512-byte header.
        std::uint32_t next = 0;
        // The next free block has to lie exactly at the end of the file, which means the last memo
        // was filled up to a whole block. The lower bound is the header of 512 bytes plus the 8
        // bytes that stand before the data of each of the three memos.
        ASSERT_TRUE(t.Memo()->NextFree(next));
        EXPECT_EQ(std::uint64_t(next) * bs, t.Memo()->Size());
        EXPECT_GE(std::uint64_t(next) * bs, 512u + 3 * 8);
    }
}

TEST_F(TableTest, ACopiedRecordImageNeverRewritesAnotherRecordsMemo) {
    ASSERT_TRUE(t.AppendBlank());
    ASSERT_TRUE(t.PutMemoText("NOTE", "Vorlage mit etwas Text"));
    ASSERT_TRUE(t.Commit());
    // The copy carries the reference to the memo of record 1. A record that takes it points at the
    // same blocks until it gets a memo of its own.
    std::vector<std::uint8_t> image(t.RecordBuffer(), t.RecordBuffer() + t.RecordSize());
    // A new record that takes the image with its memo reference, then gets a memo of its own
    // that would fit the blocks it points at.
    ASSERT_TRUE(t.AppendBlank());
    ASSERT_TRUE(t.SetRecordBuffer(image.data(), image.size()));
    ASSERT_TRUE(t.PutMemoText("NOTE", "neu"));
    ASSERT_TRUE(t.Commit());
    // The same on a stored record that is overwritten with the image.
    ASSERT_TRUE(t.AppendBlank());
    ASSERT_TRUE(t.Commit());
    ASSERT_TRUE(t.SetRecordBuffer(image.data(), image.size()));
    ASSERT_TRUE(t.PutMemoText("NOTE", "dritter"));
    ASSERT_TRUE(t.Commit());
    // Record 1 is the one at risk: had either of the shorter memos been written into the blocks
    // the copied reference names, its text would be gone.
    ASSERT_TRUE(t.Go(1));
    EXPECT_EQ(t.GetMemoText("NOTE"), "Vorlage mit etwas Text");
    ASSERT_TRUE(t.Go(2));
    EXPECT_EQ(t.GetMemoText("NOTE"), "neu");
    ASSERT_TRUE(t.Go(3));
    EXPECT_EQ(t.GetMemoText("NOTE"), "dritter");
}

TEST_F(TableTest, VeryLargeMemo) {
    ASSERT_TRUE(t.AppendBlank());
    std::string huge(99999999, 'z');
    huge[12345] = '\0';
    ASSERT_TRUE(t.PutMemo("NOTE", huge));
    ASSERT_TRUE(t.Commit());
    std::string back;
    ASSERT_TRUE(t.GetMemo("NOTE", back));
    // Compared as a bool, since EXPECT_EQ would put two strings of nearly 100 million bytes into
    // its failure message.
    EXPECT_TRUE(back == huge);
}

TEST_F(TableTest, DeleteRecallAndTheDeletedSetting) {
    Fill(4);
    ASSERT_TRUE(t.Go(2));
    ASSERT_TRUE(t.Delete());
    EXPECT_TRUE(t.Deleted());
    ASSERT_TRUE(t.Go(4));
    ASSERT_TRUE(t.Delete());
    EXPECT_EQ(Walk(), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    // The setting belongs to the environment and not to this table, so it reaches other tables
    // that use the same environment. It is set back to true near the end of the test.
    t.Env().showDeleted = false;
    EXPECT_EQ(Walk(), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_EQ(WalkBack(), (std::vector<std::uint32_t>{3, 1}));
    // With no order active the count is that of the visible records: four less the deleted 2 and
    // 4.
    EXPECT_EQ(t.KeyCount(), 2u);
    // Hidden deleted records are not counted in a query result either.
    EXPECT_EQ(t.Query("NR >= 2"), 1u);
    EXPECT_EQ(Walk(), (std::vector<std::uint32_t>{3}));
    t.ClearQuery();
    ASSERT_TRUE(t.Go(2));  // Go ignores the setting
    EXPECT_TRUE(t.Recall());
    EXPECT_EQ(Walk(), (std::vector<std::uint32_t>{1, 2, 3}));
    t.Env().showDeleted = true;
    EXPECT_EQ(t.Query("NR >= 2"), 3u);
}

TEST_F(TableTest, PackRemovesDeletedRecordsAndCompactsTheMemoFile) {
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(t.AppendBlank());
        t.ReplaceLong("NR", i);
        // Every record gets its own letter, 'b' for 1 up to 'g' for 6, so a reference that the
        // pack moved to the wrong memo would show in the text read back.
        ASSERT_TRUE(t.PutMemo("NOTE", std::string(300, static_cast<char>('a' + i))));
        ASSERT_TRUE(t.Commit());
    }
    // Rewrites leave unused blocks behind.
    ASSERT_TRUE(t.Go(1));
    // The first memo of record 1 loses its last reference here, so the pack has space to win back
    // beyond the memos of the two deleted records.
    ASSERT_TRUE(t.PutMemo("NOTE", std::string(2000, 'X')));
    ASSERT_TRUE(t.Commit());
    for (std::uint32_t r : {2u, 5u}) {
        ASSERT_TRUE(t.Go(r));
        ASSERT_TRUE(t.Delete());
    }
    std::uint64_t before = t.Memo()->Size();
    ASSERT_TRUE(t.Pack());
    EXPECT_EQ(t.RecordCount(), 4u);
    EXPECT_LT(t.Memo()->Size(), before);
    std::vector<int> nrs;
    for (t.GoTop(); !t.Eof(); t.Skip()) {
        // The pack gives the records new numbers, so NR tells which one this was: record 2 now
        // holds NR 3 and must still have the letter of 3.
        int nr = t.GetLong("NR");
        nrs.push_back(nr);
        EXPECT_EQ(t.GetMemoText("NOTE"),
                  nr == 1 ? std::string(2000, 'X') : std::string(300, static_cast<char>('a' + nr)));
    }
    EXPECT_EQ(nrs, (std::vector<int>{1, 3, 4, 6}));
    // The work copy is gone once the pack is complete.
    EXPECT_EQ(Table::WorkCopyName(path), dir.File("T.$$$"));
    EXPECT_NE(::access(Table::WorkCopyName(path).c_str(), F_OK), 0);
    t.Close();
    // The packed files are whole: size matches the header, the file ends with the EOF mark.
    std::ifstream f(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), {});
    // 225 bytes of header, four records of 42 bytes and the end mark make 394.
    EXPECT_EQ(bytes.size(), std::size_t(32 + 32 * 6 + 1) + 4 * 42 + 1);
    EXPECT_EQ(bytes.back(), '\x1A');
}

// A pack whose memo step fails (its work copy cannot be made, or cannot grow: a file size limit
// in a child process) is refused and leaves the table and its memo file as they were.
TEST_F(TableTest, PackWhoseMemoStepFailsLeavesEverythingAsItWas) {
    // Larger than the limit of 64 KiB set in the child below, so the work copy of the memo file
    // must run into it, while the DBF with its three short records stays far under it.
    const std::string big(100 * 1024, 'm');
    for (bool workCopyBlocked : {true, false}) {
        SCOPED_TRACE(workCopyBlocked ? "work copy cannot be made" : "work copy cannot grow");
        t.Close();
        ASSERT_TRUE(Table::Create(path, Fields()));
        ASSERT_TRUE(t.Open(path, true));
        Fill(3);
        for (std::uint32_t r : {1u, 3u}) {
            ASSERT_TRUE(t.Go(r));
            ASSERT_TRUE(t.PutMemo("NOTE", r == 1 ? big : "drei"));
            ASSERT_TRUE(t.Commit());
        }
        ASSERT_TRUE(t.Go(2));
        ASSERT_TRUE(t.Delete());
        ASSERT_TRUE(t.Commit());
        // Closed before the files are read for comparison and before the fork, so that all bytes
        // are written and the child inherits no open table.
        t.Close();
        auto bytes = [&](const std::string& file) {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        std::string dbf = bytes(path), fpt = bytes(Table::MemoFileName(path));
        std::string work = Table::WorkCopyName(path);
        // A work copy may be left from the turn before. It has to go, or the directory made below
        // could not be created under that name.
        std::filesystem::remove_all(work);
        int result;
        if (workCopyBlocked) {
            // A directory under the name of the work copy: the file cannot be made as long as it
            // is there.
            ASSERT_TRUE(std::filesystem::create_directory(work));
            ErrorScope errors(ErrorScope::kCapture);
            ASSERT_TRUE(t.Open(path, true));
            result = t.Pack() ? 1 : 0;
            EXPECT_TRUE(errors.Has(err::kFileCreate));
            t.Close();
        } else {
            // The file size limit holds for the whole process, so it is set in a child and the
            // test itself goes on without it.
            pid_t child = fork();
            if (child == 0) {
                // Without this the signal sent at the limit would end the child. Ignored, it lets
                // the write fail with an error, and that is the path the pack has to handle.
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{64 * 1024, 64 * 1024};
                Table other;
                bool refused =
                    setrlimit(RLIMIT_FSIZE, &limit) == 0 && other.Open(path, true) && !other.Pack();
                // Leaves at once, without running the exit handlers or flushing the output buffers
                // copied from the parent. The exit code 0 means that the pack was refused.
                _exit(refused ? 0 : 1);
            }
            int status = 0;
            waitpid(child, &status, 0);
            // Gives 100 if the child was ended by a signal, so that a crash is not taken for a
            // refusal. In both branches 0 stands for a pack that was refused.
            result = WIFEXITED(status) ? WEXITSTATUS(status) : 100;
        }
        EXPECT_EQ(result, 0);
        // Byte for byte the files from before. The reads that follow show that the table also
        // opens as it was, with its deleted record still in place.
        EXPECT_EQ(bytes(path), dbf);
        EXPECT_EQ(bytes(Table::MemoFileName(path)), fpt);
        std::filesystem::remove_all(work);
        ASSERT_TRUE(t.Open(path, true));
        EXPECT_EQ(t.RecordCount(), 3u);
        ASSERT_TRUE(t.Go(1));
        EXPECT_EQ(t.GetMemoText("NOTE"), big);
        ASSERT_TRUE(t.Go(2));
        EXPECT_TRUE(t.Deleted());
        ASSERT_TRUE(t.Go(3));
        EXPECT_EQ(t.GetMemoText("NOTE"), "drei");
    }
}

TEST_F(TableTest, ZapEmptiesTableAndMemo) {
    Fill(3);
    // Fill leaves the table on record 3, and the reference written here is still pending when Zap
    // runs. Only the 512 bytes of the memo header may remain afterwards.
    ASSERT_TRUE(t.PutMemo("NOTE", std::string(1000, 'm')));
    ASSERT_TRUE(t.Zap());
    EXPECT_EQ(t.RecordCount(), 0u);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.Memo()->Size(), 512u);
    Fill(1);
    EXPECT_EQ(t.RecordCount(), 1u);
}

// A header count beyond the records of a file that was cut (zap) and grew again is checked
// against the file's size, which the writes before the cut no longer vouch for; nothing is read
// past the end.
TEST_F(TableTest, ACountBeyondTheRecordsOfACutFileIsCheckedAgainstItsSize) {
    // Makes this handle write a file of 300 records before the cut, so it has once known a size
    // for which the false count below would be right.
    Fill(300);
    ASSERT_TRUE(t.Zap());
    Fill(1);
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        std::uint8_t count[4];
        // The record count lies in the four bytes from offset 4, low byte first. The stream is
        // opened for reading and writing, so the rest of the file stays as it is.
        PutLe32(count, 300);
        f.seekp(4);
        f.write(reinterpret_cast<const char*>(count), sizeof count);
        ASSERT_TRUE(f.good());
    }
    // After the cut the file holds 225 + 42 + 1 bytes, room for one record. The count of 300 has
    // to give way to that, although this same handle wrote 300 records earlier.
    EXPECT_EQ(t.RecordCount(), 1u);
    ASSERT_TRUE(t.GoBottom());
    EXPECT_EQ(t.RecNo(), 1u);
    EXPECT_EQ(t.GetLong("NR"), 1);
}

TEST_F(TableTest, PackAndZapNeedExclusiveUse) {
    t.Close();
    // Opened shared, which is enough for both calls to be refused.
    ASSERT_TRUE(t.Open(path));
    ErrorScope errors(ErrorScope::kCapture);
    EXPECT_FALSE(t.Pack());
    EXPECT_FALSE(t.Zap());
    EXPECT_TRUE(errors.Has(err::kExclusiveNeeded));
}

TEST_F(TableTest, ReadOnlyOpenRefusesWrites) {
    Fill(1);
    t.Close();
    ASSERT_TRUE(t.Open(path, false, true));
    ErrorScope errors(ErrorScope::kCapture);
    EXPECT_FALSE(t.AppendBlank());
    EXPECT_FALSE(t.ReplaceString("NAME", "x"));
    EXPECT_TRUE(errors.Has(err::kReadOnly));
    // The read-only open was a choice of this handle. The file can still be written, and that is
    // what IsReadOnlyFile answers, without asking how a table has it open.
    EXPECT_FALSE(Table::IsReadOnlyFile(path));
    // The attribute counts also for a user whose rights would allow writing.
    chmod(path.c_str(), 0444);
    EXPECT_TRUE(Table::IsReadOnlyFile(path));
    chmod(path.c_str(), 0644);
}

TEST_F(TableTest, QueryBitmapsFilterNavigation) {
    Fill(10);
    EXPECT_EQ(t.Query("NR > 3 .AND. NR <= 7"), 4u);
    EXPECT_TRUE(t.HasQuery());
    EXPECT_EQ(t.RecNo(), 4u);  // a query goes to the first record in it
    EXPECT_EQ(Walk(), (std::vector<std::uint32_t>{4, 5, 6, 7}));
    EXPECT_EQ(WalkBack(), (std::vector<std::uint32_t>{7, 6, 5, 4}));
    EXPECT_EQ(t.QueryCount(), 4u);
    EXPECT_EQ(t.KeyCount(), 4u);
    // Copy, combine, set and test bits.
    QueryBitmap copy = t.CopyFilter();
    QueryBitmap even = t.NewFilter();
    for (std::uint32_t r = 2; r <= 10; r += 2)
        even.Set(r);
    // Records 4, 5, 6 and 7 combined with the even numbers leave 4 and 6.
    t.ActivateFilter(even, Table::Combine::And);
    EXPECT_EQ(Walk(), (std::vector<std::uint32_t>{4, 6}));
    t.ActivateFilter(copy);
    EXPECT_EQ(t.QueryCount(), 4u);
    // Adds a single record that the expression did not select; navigation follows the bitmap and
    // does not evaluate the expression again.
    ASSERT_TRUE(t.SetQueryBit(9, true));
    EXPECT_TRUE(t.QueryBit(9));
    EXPECT_EQ(Walk(), (std::vector<std::uint32_t>{4, 5, 6, 7, 9}));
    // Records 4, 5, 6, 7 and 9 together with 2, 4, 6, 8 and 10 give all from 2 to 10 except 3.
    t.ActivateFilter(even, Table::Combine::Or);
    EXPECT_EQ(Walk(), (std::vector<std::uint32_t>{2, 4, 5, 6, 7, 8, 9, 10}));
    // A query with no hits leaves the table at both ends.
    EXPECT_EQ(t.Query("NR > 100"), 0u);
    EXPECT_TRUE(t.Eof());
    EXPECT_TRUE(t.Bof());
    t.ClearQuery();
    EXPECT_EQ(Walk().size(), 10u);
    // Refused queries.
    ErrorScope errors(ErrorScope::kCapture);
    // The result 0 stands for a refused expression as well as for no hits, so only the reported
    // error tells them apart. This one is valid but gives a number; the next does not parse.
    EXPECT_EQ(t.Query("NR + 1"), 0u);
    EXPECT_TRUE(errors.Has(err::kExprNotLogical));
    EXPECT_EQ(t.Query("NR >"), 0u);
    EXPECT_FALSE(t.HasQuery());
}

TEST(Bitmap, SetCountCombineAndScan) {
    // Two bitmaps of different length, numbered from 1 like the records. The bits set in the first
    // include its first and last number and two neighbours around 64.
    QueryBitmap a(130), b(70, true);
    a.Set(1);
    a.Set(64);
    a.Set(65);
    a.Set(130);
    EXPECT_EQ(a.Count(), 4u);
    EXPECT_EQ(b.Count(), 70u);
    EXPECT_EQ(a.NextSet(2), 64u);
    EXPECT_EQ(a.NextSet(66), 130u);
    EXPECT_EQ(a.PrevSet(129), 65u);
    EXPECT_EQ(a.PrevSet(63), 1u);
    // 0 means that nothing was found. It cannot be mistaken for a hit, since record numbers begin
    // at 1.
    EXPECT_EQ(a.NextSet(131), 0u);
    QueryBitmap c = a;
    c.And(b);
    EXPECT_EQ(c.Count(), 3u);  // 130 lies beyond b
    // Turns over the numbers 1 to 130 and nothing beyond them: three were set, so 127 are set now.
    c.Not();
    EXPECT_EQ(c.Count(), 127u);
    // The second argument gives the value of the numbers that are added, here 71 to 140.
    b.Resize(140, true);
    EXPECT_EQ(b.Count(), 140u);
    // Setting a number past the end makes the bitmap grow to it instead of being ignored.
    a.Set(200);
    EXPECT_EQ(a.Size(), 200u);
    EXPECT_TRUE(a.Test(200));
    EXPECT_FALSE(a.Test(0));
}

// --- Damaged files ----------------------------------------------------------------------------

std::string ReadAll(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}
// Replaces the whole content. The stream is a temporary and closes at the end of the statement, so
// the bytes are in the file before the next line opens it.
void WriteAll(const std::string& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}

TEST_F(TableTest, DamagedFilesGiveEngineErrors) {
    Fill(3);
    // Fill leaves the table on record 3, so that record owns the only memo; the damage to
    // references and memo blocks below is aimed at it.
    ASSERT_TRUE(t.PutMemo("NOTE", "memo"));
    ASSERT_TRUE(t.Commit());
    t.Close();
    std::string good = ReadAll(path);
    const std::string memoPath = Table::MemoFileName(path);
    std::string goodMemo = ReadAll(memoPath);
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
    };
    // Each entry breaks one thing in an otherwise good file. Bytes 4 to 7 hold the record count, 8
    // and 9 the header size, 10 and 11 the record size, and byte 16 of the first descriptor, which
    // starts at 32, the width of NAME. Cutting 50 bytes takes more than one record of 42, so the
    // count no longer matches the file.
    const Damage damages[] = {
        {"truncated records", [](std::string& s) { s.resize(s.size() - 50); }},
        {"truncated header", [](std::string& s) { s.resize(20); }},
        {"empty file", [](std::string& s) { s.clear(); }},
        {"unknown version", [](std::string& s) { s[0] = '\x77'; }},
        {"header size beyond file", [](std::string& s) { s[8] = '\xFF', s[9] = '\x7F'; }},
        {"record size too small", [](std::string& s) { s[10] = 5, s[11] = 0; }},
        {"huge record count", [](std::string& s) { s[7] = '\x7F'; }},
        {"field wider than record", [](std::string& s) { s[32 + 16] = '\xFF'; }},
    };
    for (const auto& d : damages) {
        // Starts from the good bytes again, so the kinds of damage do not add up.
        std::string bad = good;
        d.apply(bad);
        WriteAll(path, bad);
        ErrorScope errors(ErrorScope::kCapture);
        Table x;
        EXPECT_FALSE(x.Open(path)) << d.what;
        EXPECT_FALSE(errors.Entries().empty()) << d.what;
    }
    WriteAll(path, good);
    // A memo reference beyond the memo file, or one that is no number, reads as damage, not
    // past the end and not as "no memo".
    for (const char* ref : {"  99999999", "      12ab", "    1x    ", "ABCDEFGHIJ", "99999999999"}) {
        std::string bad = good;
        // Two records of 42 bytes lie between the header and record 3, which puts it at 225 + 84 =
        // 309. NOTE begins 32 bytes into the record.
        std::size_t rec3 = 32 + 32 * 6 + 1 + 2 * 42;
        // Exactly the ten bytes of the field are replaced; of the longest text the last digit is
        // not copied.
        std::memcpy(bad.data() + rec3 + 32, ref, 10);
        WriteAll(path, bad);
        ErrorScope errors(ErrorScope::kCapture);
        Table x;
        ASSERT_TRUE(x.Open(path));
        ASSERT_TRUE(x.Go(3));
        std::string m;
        EXPECT_FALSE(x.GetMemo("NOTE", m)) << ref;
        EXPECT_EQ(x.GetMemoLength("NOTE"), 0u) << ref;
        // One report from GetMemo and one from GetMemoLength. The length of 0 alone would look
        // like a field without a memo.
        EXPECT_EQ(errors.Entries().size(), 2u) << ref;
        EXPECT_TRUE(errors.Has(err::kMemoFormat)) << ref;
    }
    // A memo block whose length runs past the end of the file.
    WriteAll(path, good);
    std::string badMemo = goodMemo;
    // The first memo starts right behind the 512-byte header. Its length follows after four bytes,
    // high byte first, so this makes it more than two billion.
    badMemo[512 + 4] = '\x7F';
    WriteAll(memoPath, badMemo);
    {
        ErrorScope errors(ErrorScope::kCapture);
        Table x;
        ASSERT_TRUE(x.Open(path));
        ASSERT_TRUE(x.Go(3));
        std::string m;
        EXPECT_FALSE(x.GetMemo("NOTE", m));
        EXPECT_TRUE(errors.Has(err::kMemoFormat));
    }
    // A missing memo file.
    std::remove(memoPath.c_str());
    {
        ErrorScope errors(ErrorScope::kCapture);
        Table x;
        // The header says that the table has memos, so it does not open without the memo file,
        // although the DBF itself is whole.
        EXPECT_FALSE(x.Open(path));
        EXPECT_TRUE(errors.Has(err::kFileOpen));
    }
}

TEST_F(TableTest, EncryptedTablesNeedTheirPassword) {
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(t.AppendBlank());
        t.ReplaceString("NAME", "Kunde" + std::to_string(i));
        t.ReplaceLong("NR", i);
        ASSERT_TRUE(t.PutMemoText("NOTE", "Geheime Notiz " + std::to_string(i) + std::string(100, 'x')));
        ASSERT_TRUE(t.Commit());
    }
    ASSERT_TRUE(t.Go(2));
    ASSERT_TRUE(t.Delete());
    ASSERT_TRUE(t.Encrypt("geheim12"));
    EXPECT_TRUE(t.IsEncrypted());
    // The handle that enciphered the files goes on reading in plain text without setting the
    // password again.
    EXPECT_EQ(t.GetTrimString("NAME"), "Kunde2");
    t.Close();
    // Looks through the raw bytes of both files for pieces of the names and notes. The same search
    // has to succeed after Decrypt at the end, which shows that it would have found them.
    auto plainInFiles = [&] {
        std::string all = ReadAll(path) + ReadAll(Table::MemoFileName(path));
        return all.find("Kunde") != std::string::npos || all.find("Geheime") != std::string::npos;
    };
    EXPECT_FALSE(plainInFiles());

    ASSERT_TRUE(t.Open(path, true));
    EXPECT_TRUE(t.IsEncrypted());
    {
        ErrorScope errors(ErrorScope::kCapture);
        // The table opens and moves without a password; only the content is unreadable, and writes
        // are refused.
        ASSERT_TRUE(t.Go(1));
        EXPECT_NE(t.GetTrimString("NAME"), "Kunde1");  // as stored until the password is set
        EXPECT_FALSE(t.ReplaceString("NAME", "x"));
        EXPECT_FALSE(t.AppendBlank());
        EXPECT_TRUE(errors.Has(err::kOpenMode));
        EXPECT_FALSE(t.SetPassword("falsch"));
        EXPECT_TRUE(errors.Has(err::kFileOpen));
    }
    ASSERT_TRUE(t.SetPassword("geheim12"));
    EXPECT_EQ(t.GetTrimString("NAME"), "Kunde1");
    // Needs both files deciphered: NR comes from the record and the text from the memo. Of the
    // records above 2 only number 4 has that note.
    EXPECT_EQ(t.Query("NR > 2 .AND. 'Notiz 4' $ NOTE"), 1u);
    t.ClearQuery();
    // Appends, in-place memo rewrites and pack keep everything enciphered and readable.
    ASSERT_TRUE(t.AppendBlank());
    t.ReplaceString("NAME", "Kunde6");
    t.ReplaceLong("NR", 6);
    ASSERT_TRUE(t.PutMemoText("NOTE", "Geheime Notiz 6"));
    ASSERT_TRUE(t.Commit());
    ASSERT_TRUE(t.Go(1));
    ASSERT_TRUE(t.PutMemoText("NOTE", "Geheime kurze"));
    ASSERT_TRUE(t.Commit());
    // Drops the deleted record 2 and moves records 3 to 6 down to 2 to 5. They have to read
    // correctly under their new numbers after the table is opened again.
    ASSERT_TRUE(t.Pack());
    t.Close();
    EXPECT_FALSE(plainInFiles());
    ASSERT_TRUE(t.Open(path, true));
    ASSERT_TRUE(t.SetPassword("geheim12"));
    std::vector<std::string> seen;
    for (t.GoTop(); !t.Eof(); t.Skip())
        seen.push_back(t.GetTrimString("NAME") + "|" + t.GetMemoText("NOTE").substr(0, 15));
    EXPECT_EQ(seen, (std::vector<std::string>{"Kunde1|Geheime kurze", "Kunde3|Geheime Notiz 3",
                                              "Kunde4|Geheime Notiz 4", "Kunde5|Geheime Notiz 5",
                                              "Kunde6|Geheime Notiz 6"}));
    {
        ErrorScope errors(ErrorScope::kCapture);
        // The password is checked before anything is rewritten: the table stays encrypted, and the
        // key this handle already had goes on working.
        EXPECT_FALSE(t.Decrypt("falsch"));
        EXPECT_TRUE(t.IsEncrypted());
        // The password set before still holds: records and memos read and write as before.
        ASSERT_TRUE(t.Go(2));
        EXPECT_EQ(t.GetTrimString("NAME"), "Kunde3");
        EXPECT_EQ(t.GetMemoText("NOTE").substr(0, 15), "Geheime Notiz 3");
        EXPECT_TRUE(t.ReplaceLong("NR", 3));
        EXPECT_TRUE(t.Commit());
    }
    ASSERT_TRUE(t.Decrypt("geheim12"));
    EXPECT_FALSE(t.IsEncrypted());
    t.Close();
    EXPECT_TRUE(plainInFiles());
    ASSERT_TRUE(t.Open(path));
    EXPECT_FALSE(t.IsEncrypted());
    // The last record after the pack, the one that was appended as the sixth while the table was
    // encrypted.
    ASSERT_TRUE(t.Go(5));
    EXPECT_EQ(t.GetTrimString("NAME"), "Kunde6");
    EXPECT_EQ(t.GetMemoText("NOTE"), "Geheime Notiz 6");
    // Encrypting needs exclusive use.
    ErrorScope errors(ErrorScope::kCapture);
    EXPECT_FALSE(t.Encrypt("geheim12"));
    EXPECT_TRUE(errors.Has(err::kExclusiveNeeded));
}

TEST_F(TableTest, DamagedMemoHeaderStillAppendsAtTheEnd) {
    Fill(2);
    ASSERT_TRUE(t.Go(1));
    ASSERT_TRUE(t.PutMemo("NOTE", "erste"));
    ASSERT_TRUE(t.Commit());
    t.Close();
    const std::string memoPath = Table::MemoFileName(path);
    // The next free block as the memo header gives it, high byte first: far behind the end, zero,
    // and 9. Block 8 holds the first memo, and by the third pass the blocks from 9 on hold memos
    // written in the earlier passes, so trusting this number would overwrite them.
    for (const char* next : {"\x7F\xFF\xFF\xF0", "\0\0\0\0", "\0\0\0\x09"}) {
        std::string memo = ReadAll(memoPath);
        // Copies a fixed four bytes, as two of the values contain zeros that would end a string.
        std::memcpy(memo.data(), next, 4);
        WriteAll(memoPath, memo);
        const std::size_t before = memo.size();
        ASSERT_TRUE(t.Open(path, true));
        ASSERT_TRUE(t.Go(2));
        ASSERT_TRUE(t.PutMemo("NOTE", std::string(200, 'z')));
        ASSERT_TRUE(t.Commit());
        // Neither a hole nor an overwritten memo: the new one follows the last.
        EXPECT_LE(t.Memo()->Size(), before + 256);
        ASSERT_TRUE(t.Go(1));
        EXPECT_EQ(t.GetMemoText("NOTE"), "erste");
        ASSERT_TRUE(t.Go(2));
        EXPECT_EQ(t.GetMemoText("NOTE"), std::string(200, 'z'));
        t.Close();
    }
}

TEST(TableFiles, MissingFileAndBadDefinitions) {
    test::TempDir dir;
    ErrorScope errors(ErrorScope::kCapture);
    Table t;
    EXPECT_FALSE(t.Open(dir.File("nix.dbf")));
    // Error 2 of the operating system: no such file.
    EXPECT_EQ(t.LastOsError(), 2);
    ASSERT_FALSE(errors.Entries().empty());
    EXPECT_EQ(errors.Entries()[0].code, err::kFileOpen);
    EXPECT_EQ(errors.Entries()[0].detail, dir.File("nix.dbf"));
    // Field names are compared without regard to case, so these two are the same name.
    EXPECT_FALSE(Table::Create(dir.File("a.dbf"), {{"A", 'C', 1}, {"a", 'N', 3}}));
    EXPECT_TRUE(errors.Has(1400));
    // Fourteen characters, too long for a field name in a DBF.
    EXPECT_FALSE(Table::Create(dir.File("a.dbf"), {{"ZU_LANGER_NAME", 'C', 1}}));
    EXPECT_TRUE(errors.Has(1300));
    EXPECT_FALSE(Table::Create(dir.File("a.dbf"), {{"X", 'Q', 1}}));
    EXPECT_EQ(Table::MemoFileName("/d/ADR.DBF"), "/d/ADR.FPT");
    EXPECT_EQ(Table::MemoFileName("/d/adr.dbf"), "/d/adr.fpt");
}

TEST(TableFiles, HeaderAsAnotherEngineExpects) {
    test::TempDir dir;
    std::string p = dir.File("H.DBF");
    ASSERT_TRUE(Table::Create(p, {{"A", 'C', 3}, {"B", 'B'}}));
    std::string s = ReadAll(p);
    // A header of 32 bytes, two descriptors of 32, the byte that ends them and the end mark of the
    // file: 98 bytes with no records.
    ASSERT_EQ(s.size(), 32u + 64 + 1 + 1);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xF5);
    EXPECT_EQ(s[29], '\x03');
    EXPECT_EQ(s[32 + 32 + 11], 'M');     // binary memo is an M field ...
    EXPECT_EQ(s[32 + 32 + 18], '\x04');  // ... marked binary
    EXPECT_EQ(s[32 + 64], '\x0D');
    EXPECT_EQ(s.back(), '\x1A');
    std::string m = ReadAll(Table::MemoFileName(p));
    ASSERT_EQ(m.size(), 512u);
    // The next free block is 8 and the block size 0x40, or 64, so the first memo goes to 8 * 64 =
    // 512, right behind the header. The length is given to the string because the literal contains
    // zeros.
    EXPECT_EQ(m.substr(0, 8), std::string("\0\0\0\x08\0\0\0\x40", 8));
    // Without a memo field the table is of the plain version. This also replaces the table made
    // above under the same name.
    ASSERT_TRUE(Table::Create(p, {{"A", 'C', 3}}));
    EXPECT_EQ(ReadAll(p)[0], '\x03');
}

// A table of 2-byte records whose header claims `count` records (and the structural index
// flag when `flagged`); the file is made that long as a sparse file, so that only the count
// decides whether it opens.
void ClaimRecords(const std::string& path, std::uint32_t count, bool flagged) {
    // The deletion flag and one character make the 2 bytes for each record that the size below
    // counts on.
    ASSERT_TRUE(Table::Create(path, {{"A", 'C', 1}}));
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    std::uint8_t h[32];
    f.read(reinterpret_cast<char*>(h), sizeof h);
    PutLe32(h + 4, count);
    if (flagged) h[28] |= 0x01;
    // A stream has to be positioned anew between reading and writing. It also takes the write back
    // to the start, so the 32 bytes land where they were read.
    f.seekp(0);
    f.write(reinterpret_cast<const char*>(h), sizeof h);
    f.close();
    std::uint16_t headerSize = GetLe16(h + 8);
    // Makes the file as long as the header claims: 65 bytes of header, 2 for each record and the
    // end mark. The sum is made in 64 bits, since 0xFFFFFFFF * 2 would not fit in 32.
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(headerSize + std::uint64_t(count) * 2 + 1)), 0);
}

TEST(TableLimits, NoTableHoldsRecordsBeyondTheLockRange) {
    // Records up to 0x07FFFFFE lie inside the file lock of a table with a structural index; a
    // table without one locks at 0x40000000 plus the record's offset, below 0x7FFFFFFD.
    const std::uint32_t plainMost = (0x3FFFFFFCu - 66u) / 2u + 1u;
    struct Case {
        const char* what;
        std::uint32_t count;
        bool flagged;
        bool opens;
    } cases[] = {
        {"structural: last record the file lock covers", 0x07FFFFFE, true, true},
        {"structural: one beyond", 0x07FFFFFF, true, false},
        {"a count that would wrap on append", 0xFFFFFFFF, true, false},
        {"plain: last record inside the lock range", plainMost, false, true},
        {"plain: one beyond", plainMost + 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        std::string path = dir.File("L.DBF");
        ClaimRecords(path, c.count, c.flagged);
        ErrorScope errors(ErrorScope::kCapture);
        Table t;
        // The limit holds in both ways of opening, also for the exclusive one.
        for (bool exclusive : {false, true}) {
            EXPECT_EQ(t.Open(path, exclusive), c.opens);
            if (!c.opens) {
                ASSERT_TRUE(errors.Has(err::kBadHeader));
                EXPECT_NE(errors.Entries().back().detail.find("mehr Datensätze, als sich sperren lassen"),
                          std::string::npos);
                continue;
            }
            // Full: the append is refused and the count stays, nothing wraps.
            EXPECT_FALSE(t.AppendBlank());
            ASSERT_TRUE(errors.Has(err::kWriteRecNo));
            EXPECT_NE(errors.Entries().back().detail.find("keine weiteren Datensätze"), std::string::npos);
            // The refused append must not have touched the count. For a full table this is the
            // largest value it can open with, so one more would make the file unusable.
            EXPECT_EQ(t.RecordCount(), c.count);
            t.Close();
        }
    }
}

TEST(Codec, DatesAndNumbers) {
    double d;
    ASSERT_TRUE(ParseDbfDate("18991230", d));
    EXPECT_EQ(d, 0);
    ASSERT_TRUE(ParseDbfDate("18991229", d));
    EXPECT_EQ(d, -1);
    ASSERT_TRUE(ParseDbfDate("20000301", d));
    EXPECT_EQ(d, 36586);
    EXPECT_EQ(DtoS(36586), "20000301");
    EXPECT_EQ(DtoS(0), "18991230");
    EXPECT_EQ(DtoS(-0.5), "18991229");  // the whole day it falls on
    EXPECT_EQ(DtoS(-693593), "00010101");
    // The 29th of February in a year that is not a leap year. The call fails and still sets the
    // days to the empty date, so only the return value tells bad text from the eight blanks below,
    // which are accepted.
    EXPECT_FALSE(ParseDbfDate("20230229", d));
    EXPECT_TRUE(IsEmptyDateDays(d));
    EXPECT_TRUE(ParseDbfDate("        ", d));
    EXPECT_TRUE(IsEmptyDateDays(d));
    EXPECT_EQ(DtoS(kEmptyDate), "        ");
    // Numbers far outside the calendar are no date.
    EXPECT_EQ(DtoS(6.6e19), "        ");
    EXPECT_EQ(DtoS(-1e300), "        ");
    char b[8];
    EXPECT_FALSE(FormatDbfDate(-693594, b));  // 31.12. of the year 0
}

// Field text is read to the nearest double and written with "." whatever the C library's locale
// says; halves round away from zero, as xBase shows them.
TEST(Codec, NumberTextIsExactAndLocaleFree) {
    // Rounding goes by the decimal text of the number and not by its exact binary value: 2.675
    // gives 2.68 although the double lies a little below it, while 1.00499999999 stays 1.00. The
    // width is checked after rounding, so 12 with three decimals needs the six characters of
    // 12.000 and does not fit in four.
    struct Case {
        double value;
        int width, decimals;
        const char* text;  // nullptr: does not fit
    } cases[] = {
        {2.675, 6, 2, "  2.68"},  // 2.67499999... as a double
        {-2.675, 6, 2, " -2.68"},
        {1.005, 5, 2, " 1.01"},
        {0.125, 5, 2, " 0.13"},
        {1.00499999999, 5, 2, " 1.00"},  // no nudge across the half
        {0.005, 4, 2, "0.01"},
        {9.995, 5, 2, "10.00"},
        {-0.001, 5, 2, " 0.00"},  // no "-0.00"
        {-0.0, 3, 0, "  0"},
        {7.613, 10, 3, "     7.613"},
        {1234.5, 10, 2, "   1234.50"},
        {44644.910926, 12, 6, "44644.910926"},
        {1234567890.123456, 20, 6, "   1234567890.123456"},  // beyond 15 digits: as the double is
        {1e15, 16, 0, "1000000000000000"},
        {-99999.996, 9, 2, nullptr},  // rounds to -100000.00
        {123456, 5, 0, nullptr},
        {0.5, 1, 0, "1"},
        {-0.5, 2, 0, "-1"},
        {12, 4, 3, nullptr},
    };
    // A German locale writes and reads decimal commas through the C library.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A copy, because the next call of setlocale may overwrite the text the pointer refers to.
    std::string saved = old ? old : "C";
    // If the locale is missing the call changes nothing, and the cases below still run in the
    // locale that was set before. The test is marked as skipped only at its end.
    bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "," + std::to_string(c.decimals));
        char out[32];
        bool fits = FormatDbfNumber(c.value, c.width, c.decimals, out);
        EXPECT_EQ(fits, c.text != nullptr) << c.value;
        // The buffer has no terminating zero, so exactly width characters are taken. A number that
        // does not fit fills them with stars, and the return value tells the caller.
        if (c.text) {
            EXPECT_EQ(std::string(out, c.width), c.text) << c.value;
        } else {
            EXPECT_EQ(std::string(out, c.width), std::string(c.width, '*'));
        }
    }
    // Reading is correctly rounded: the double nearest to the text, as other engines take it.
    for (const char* text :
         {"7.613", "   1234.56", "-0.07", "99999999.99", "0.1", "44644.910926", "1234567890.123456",
          "12345678901234567890", "0.000000000000000000000001", "3.14159265358979323846264338327950288"}) {
        double expected = 0;
        std::string t = text;
        // from_chars accepts no leading blanks, while ParseDbfNumber gets the text with them.
        // from_chars serves as the measure because it rounds correctly and knows no locale.
        t.erase(0, t.find_first_not_of(' '));
        std::from_chars(t.data(), t.data() + t.size(), expected);
        EXPECT_EQ(ParseDbfNumber(text), expected) << text;
    }
    // Field text is read leniently: a comma counts as the decimal point, blanks alone are 0, and
    // reading stops at the first character that does not belong to a number.
    EXPECT_EQ(ParseDbfNumber("  -12,50"), -12.5);
    EXPECT_EQ(ParseDbfNumber("     "), 0);
    EXPECT_EQ(ParseDbfNumber("12.5xyz"), 12.5);
    EXPECT_EQ(FormatGeneralNumber(1234.5, 10), "1234.5");
    EXPECT_EQ(FormatGeneralNumber(-0.25, 10), "-0.25");
    double v;
    // The strict reader: blanks around the number, a comma and an exponent are accepted, but the
    // whole text has to be one number, so "12 3" and "inf" are refused.
    EXPECT_TRUE(ParseNumberText(" -31,5 ", v));
    EXPECT_EQ(v, -31.5);
    EXPECT_TRUE(ParseNumberText("1e3", v));
    EXPECT_EQ(v, 1000);
    EXPECT_FALSE(ParseNumberText("12 3", v));
    EXPECT_FALSE(ParseNumberText("inf", v));
    // The locale belongs to the whole process and would reach the tests that follow. It has to be
    // set back before the skip, which leaves the function.
    std::setlocale(LC_ALL, saved.c_str());
    if (!german) GTEST_SKIP() << "no German locale installed (scripts/install-deps generates it)";
}

// --- Index layer ---------------------------------------------------------------------------------

// An in-memory order over NAME that records the calls it receives.
class FakeIndex : public IndexHooks {
  public:
    explicit FakeIndex(Table& t) : t_(t) {}
    // One call as it came in, with the eight bytes of NAME from each image, or "-" where the table
    // passed no image.
    struct Call {
        RecordChange kind;
        std::uint32_t recNo;
        std::string oldName, newName;
    };
    std::vector<Call> calls;

    bool RecordChanged(RecordChange kind, std::uint32_t recNo, const std::uint8_t* oldImage,
                       const std::uint8_t* newImage) override {
        // The table has to hold the record lock when it tells the index, or another process could
        // change the record between the two writes.
        EXPECT_TRUE(t_.IsLocked(recNo));
        auto name = [](const std::uint8_t* p) {
            return p ? std::string(reinterpret_cast<const char*>(p) + 1, 8) : "-";
        };
        calls.push_back({kind, recNo, name(oldImage), name(newImage)});
        // The call is recorded even when it is refused, so a test can make the write of the table
        // fail at exactly this point.
        return !refuse;
    }
    void RecordWriteFailed(std::uint32_t) override {}
    bool Rebuild() override {
        ++rebuilds;
        return true;
    }
    bool Flush() override {
        // Taken before the throw, so it shows what the table had already noted as its last error
        // when it came to flush the index.
        errorAtFlush = t_.LastError().code;
        if (throwAtFlush) throw std::logic_error("index");
        return true;
    }
    bool refuse = false;        // RecordChanged fails
    bool throwAtFlush = false;  // Flush throws
    int errorAtFlush = 0;       // the table's last error when the index was last flushed
    int TagCount() const override { return 1; }
    std::string TagName(int) const override { return "SNAME"; }
    int TagByName(std::string_view n) const override { return n == "SNAME" ? 1 : 0; }
    std::string KeyExpression(int) const override { return "NAME"; }
    std::string ForExpression(int) const override { return ""; }
    bool SelectOrder(int order) override {
        // Only 0, the natural order, and 1 are known; another number leaves the current order as
        // it was.
        if (order < 0 || order > 1) return false;
        order_ = order;
        return true;
    }
    int CurrentOrder() const override { return order_; }
    ValueType KeyType() const override { return ValueType::Character; }
    std::uint32_t Top() override { return Move(0, +1); }
    // With no keys this starts at -1, which Move treats as nothing found, so an empty table needs
    // no check of its own.
    std::uint32_t Bottom() override { return Move(static_cast<int>(Keys().size()) - 1, -1); }
    std::uint32_t Next() override { return Move(pos_ + 1, +1); }
    std::uint32_t Prev() override { return Move(pos_ - 1, -1); }
    // Takes the position to the record the table stands on, so that Next and Prev go on from
    // there. A record that is not among the keys leaves the position unchanged.
    bool Sync(const RecordView& rec) override {
        auto k = Keys();
        for (std::size_t i = 0; i < k.size(); ++i) {
            if (k[i].second == rec.recNo) pos_ = static_cast<int>(i);
        }
        return true;
    }
    SeekResult Seek(const Value& key, bool soft) override {
        auto k = Keys();
        for (std::size_t i = 0; i < k.size(); ++i) {
            // The first visible key that is not below the wanted one decides. "char" stops at
            // "charlie" and is found, since the beginning matches. "c0" stops there too but does
            // not match, so the record is given only with soft seek and the result still says not
            // found.
            if (k[i].first >= key.text && t_.Visible(k[i].second)) {
                pos_ = static_cast<int>(i);
                bool found = k[i].first.compare(0, key.text.size(), key.text) == 0;
                if (found || soft) return {found, k[i].second};
                return {false, 0};
            }
        }
        return {false, 0};
    }
    bool CurrentKey(Value& key) override {
        auto k = Keys();
        if (pos_ < 0 || pos_ >= static_cast<int>(k.size())) return false;
        key = Value::Str(k[static_cast<std::size_t>(pos_)].first);
        return true;
    }
    std::uint32_t KeyCount() override { return static_cast<std::uint32_t>(Keys().size()); }
    int SetScope(const Value*, const Value*) override { return 0; }
    void ClearScope() override {}
    // Only the flag changes; Top, Next and the others keep their direction.
    void Flip() override { flipped_ = !flipped_; }
    bool IsDescending() const override { return flipped_; }
    bool KeyOf(std::string_view tag, const RecordView& rec, std::string& key) override {
        if (tag != "SNAME") return false;
        // The key is NAME in full width, blanks included, as it lies behind the deletion flag.
        key.assign(reinterpret_cast<const char*>(rec.data) + 1, 8);
        return true;
    }
    int rebuilds = 0;

  private:
    // Builds the order anew from the records on every call, so no key can be out of date. Pairs
    // sort by name and then by record number, which gives equal names a fixed order. Hidden
    // records are included; Move and Seek pass over them.
    std::vector<std::pair<std::string, std::uint32_t>> Keys() {
        std::vector<std::pair<std::string, std::uint32_t>> k;
        std::vector<std::uint8_t> buf(t_.RecordSize());
        for (std::uint32_t r = 1; r <= t_.RecordCount(); ++r) {
            t_.ReadRecord(r, buf.data());
            k.emplace_back(std::string(reinterpret_cast<const char*>(buf.data()) + 1, 8), r);
        }
        std::sort(k.begin(), k.end());
        return k;
    }
    // Looks from a position in one direction for the first visible record. The position changes
    // only on a hit, so a failed Next leaves the order where it was; a start outside the keys
    // gives 0.
    std::uint32_t Move(int from, int dir) {
        auto k = Keys();
        for (int i = from; i >= 0 && i < static_cast<int>(k.size()); i += dir) {
            if (t_.Visible(k[static_cast<std::size_t>(i)].second)) {
                pos_ = i;
                return k[static_cast<std::size_t>(i)].second;
            }
        }
        return 0;
    }
    Table& t_;
    int order_ = 0;
    int pos_ = -1;
    bool flipped_ = false;
};

TEST_F(TableTest, IndexLayerIsToldOfEveryChangeInsideTheLock) {
    t.Close();
    ASSERT_TRUE(t.Open(path));  // shared, so locks are real
    auto owned = std::make_unique<FakeIndex>(t);
    // Kept because the table owns the index after AttachIndex. The pointer is good only as long as
    // the table has this index.
    FakeIndex* ix = owned.get();
    t.AttachIndex(std::move(owned));
    ASSERT_TRUE(t.AppendBlank());
    t.ReplaceString("NAME", "b");
    ASSERT_TRUE(t.Commit());
    ASSERT_TRUE(t.AppendBlank());
    t.ReplaceString("NAME", "a");
    ASSERT_TRUE(t.Go(1));  // moving away commits
    t.ReplaceString("NAME", "c");
    ASSERT_TRUE(t.Commit());
    ASSERT_TRUE(t.Delete());
    ASSERT_TRUE(t.Recall());
    // Two appends, a replace, a delete and a recall. An append is told once, with the content the
    // record has when it is committed, and not already for the blank record of AppendBlank.
    ASSERT_EQ(ix->calls.size(), 5u);
    EXPECT_EQ(ix->calls[0].kind, RecordChange::Append);
    // A new record has no old image, so the index has only a key to add and none to remove.
    EXPECT_EQ(ix->calls[0].oldName, "-");
    EXPECT_EQ(ix->calls[0].newName, "b       ");
    EXPECT_EQ(ix->calls[1].kind, RecordChange::Append);
    EXPECT_EQ(ix->calls[1].recNo, 2u);
    EXPECT_EQ(ix->calls[2].kind, RecordChange::Replace);
    EXPECT_EQ(ix->calls[2].oldName, "b       ");
    EXPECT_EQ(ix->calls[2].newName, "c       ");
    EXPECT_EQ(ix->calls[3].kind, RecordChange::Delete);
    EXPECT_EQ(ix->calls[4].kind, RecordChange::Recall);
    // Nothing unchanged is written again.
    ASSERT_TRUE(t.Go(2));
    ASSERT_TRUE(t.Commit());
    EXPECT_EQ(ix->calls.size(), 5u);
}

// The error callback may wait for the user (a message box): a failure met under a record lock
// reaches it only once the lock is given back, so another handle can take the record meanwhile.
// The last error is set at once, before the method ends.
TEST_F(TableTest, ErrorsMetUnderARecordLockReachTheCallbackWithTheLockFree) {
    struct Case {
        const char* name;
        std::uint32_t recNo;  // the record written
        std::function<bool(Table&)> run;
        bool commits;  // Commit flushes the index after the failed write, inside the same call
    };
    const std::vector<Case> cases = {
        {"commit of a changed record", 1,
         [](Table& t) { return t.Go(1) && t.ReplaceString("NAME", "x") && t.Commit(); }, true},
        {"delete", 1, [](Table& t) { return t.Go(1) && t.Delete(); }, false},
        {"commit of an appended record", 2,
         [](Table& t) { return t.AppendBlank() && t.ReplaceString("NAME", "y") && t.Commit(); }, true},
        {"moving away from a changed record", 1,
         [](Table& t) { return t.Go(1) && t.ReplaceString("NAME", "z") && t.Skip(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.Close();
        ASSERT_TRUE(Table::Create(path, Fields()));
        ASSERT_TRUE(t.Open(path));  // shared, so locks are real
        ASSERT_TRUE(t.AppendBlank());
        ASSERT_TRUE(t.Commit());
        // The append left record 1 locked. Without giving it back here, the lock the callback
        // tries could fail for a reason that has nothing to do with the case.
        ASSERT_TRUE(t.Unlock(1));
        auto owned = std::make_unique<FakeIndex>(t);
        FakeIndex* ix = owned.get();
        t.AttachIndex(std::move(owned));
        // Refusal starts only now, after the record of the set-up has been written.
        ix->refuse = true;

        Table other;
        ASSERT_TRUE(other.Open(path));
        std::vector<int> codes;
        std::vector<bool> lockFree;
        ErrorScope restores(ErrorScope::kQuiet, t.Env());
        t.Env().SetErrorCallback([&](const ErrorInfo& e) {
            codes.push_back(e.code);
            EXPECT_EQ(t.LastError().code, e.code);
            // A second handle gets the lock only when the table under test has given it back, so
            // this asks the question at the very moment the report arrives. It is released at once
            // so that it does not disturb the rest of the call.
            bool free = other.RLock(c.recNo);
            lockFree.push_back(free);
            if (free) other.Unlock(c.recNo);
        });
        c.run(t);  // the report tells the failure; moving on may still succeed
        // Exactly one report for each failed write, and the lock was free when it came.
        EXPECT_EQ(codes, std::vector<int>{4750});
        EXPECT_EQ(lockFree, std::vector<bool>{true});
        EXPECT_EQ(t.LastError().code, 4750);
        if (c.commits) {
            EXPECT_EQ(ix->errorAtFlush, 4750);
        }
        other.Close();
    }
}

// Creating a table whose memo file cannot be made: the new DBF is no longer held open when the
// failure goes to the callback.
TEST_F(TableTest, CreateReportsAfterGivingTheNewFileBack) {
    std::string p = dir.File("M.DBF");
    std::filesystem::create_directory(Table::MemoFileName(p));  // the memo file cannot be created
    std::vector<bool> free;
    ErrorScope restores(ErrorScope::kQuiet);
    // MarkCompoundIndex refuses a file that a handle has open, so a true result shows that Create
    // had closed the new DBF before it reported.
    Environment::Global().SetErrorCallback(
        [&](const ErrorInfo&) { free.push_back(Table::MarkCompoundIndex(p, false)); });
    EXPECT_FALSE(Table::Create(p, Fields()));
    EXPECT_EQ(free, std::vector<bool>{true});
}

// A callback may throw (a message that ends the action). At the end of a call its exception
// reaches the caller, every time; while another exception is under way (the call is left by one,
// or runs in a destructor during an unwinding) it is caught, so that it cannot end the program,
// and the report has still been delivered.
TEST_F(TableTest, ACallbackThatThrowsNeverEndsTheProgram) {
    Fill(1);
    t.Close();
    ASSERT_TRUE(t.Open(path));  // shared, so the record is locked for the write
    std::vector<int> codes;
    ErrorScope restores(ErrorScope::kQuiet);
    Environment::Global().SetErrorCallback([&](const ErrorInfo& e) {
        codes.push_back(e.code);
        throw std::runtime_error("callback");
    });
    EXPECT_THROW(t.GetAnsi("NOPE"), std::runtime_error);
    EXPECT_THROW(t.GetLong("NOPE"), std::runtime_error);  // a call made of calls reports once
    // One entry for each of the two calls. The report waits for the outermost method, so the inner
    // calls of GetLong do not deliver it on their own.
    EXPECT_EQ(codes, (std::vector<int>{err::kFieldNotFound, err::kFieldNotFound}));

    // Commit reports the index's refusal, then the index throws.
    auto owned = std::make_unique<FakeIndex>(t);
    FakeIndex* ix = owned.get();
    t.AttachIndex(std::move(owned));
    ASSERT_TRUE(t.Go(1));
    ASSERT_TRUE(t.ReplaceString("NAME", "x"));
    ix->refuse = true;
    ix->throwAtFlush = true;
    // The exception of the index is the one that arrives. The one the callback throws while the
    // first leaves Commit is caught, yet the code checked below shows that the callback did get
    // its report.
    EXPECT_THROW(t.Commit(), std::logic_error);
    // Set back so that later writes and flushes of this index neither fail nor throw.
    ix->refuse = ix->throwAtFlush = false;
    EXPECT_EQ(codes.back(), 4750);

    struct ReadsOnUnwind {
        Table& t;
        // Destructors are noexcept by default, so an exception leaving this one would end the
        // program. The read therefore has to deliver its report and keep the exception of the
        // callback inside.
        ~ReadsOnUnwind() { t.GetAnsi("NOPE"); }
    };
    codes.clear();
    EXPECT_THROW(
        {
            ReadsOnUnwind reads{t};
            throw std::logic_error("first");
        },
        std::logic_error);
    EXPECT_EQ(codes, std::vector<int>{err::kFieldNotFound});
    // Catching the exception above did not leave the table with a held report or a wrong depth:
    // the next call throws to its caller again.
    EXPECT_THROW(t.GetAnsi("NOPE"), std::runtime_error);  // the table reports as before
}

// A record that crosses a page boundary is written through the file's mapping. A handle that
// opened the table while it was empty writes the records another handle appended where they lie:
// the other handle and the file itself read every value back.
TEST_F(TableTest, RecordsAcrossPageBoundariesAreWrittenWhereTheyLie) {
    t.Close();
    Table writer, other;
    // The writer opens the file when it holds only the header, so what it knows of the file's
    // extent is out of date once the other handle has appended.
    ASSERT_TRUE(writer.Open(path));  // both shared, the writer before a record exists
    ASSERT_TRUE(other.Open(path));
    // With 225 bytes of header the 300 records reach to byte 12825, past 4096, 8192 and 12288.
    // Record 93, for example, begins at byte 4089 and ends behind the first of these.
    constexpr int kRecords = 300;  // records of 42 bytes: three of them cross a page boundary
    for (int i = 1; i <= kRecords; ++i) {
        ASSERT_TRUE(other.AppendBlank());
        ASSERT_TRUE(other.ReplaceLong("NR", i));
    }
    ASSERT_TRUE(other.Commit());
    for (int i = 1; i <= kRecords; ++i) {
        // Going to the next record commits the one before, so only the last record needs the
        // Commit after the loop.
        ASSERT_TRUE(writer.Go(static_cast<std::uint32_t>(i)));
        ASSERT_TRUE(writer.ReplaceString("NAME", "W" + std::to_string(i)));
        ASSERT_TRUE(writer.ReplaceLong("NR", -i));
    }
    ASSERT_TRUE(writer.Commit());

    const std::string file = ReadAll(path);
    ASSERT_GE(file.size(), 12u);
    const auto* h = reinterpret_cast<const std::uint8_t*>(file.data());
    const std::size_t headerSize = GetLe16(h + 8), recordSize = GetLe16(h + 10);
    // The writer changed records in place: the file has not grown beyond the 300 records that were
    // appended.
    ASSERT_EQ(file.size(), headerSize + kRecords * recordSize + 1);
    for (int i = 1; i <= kRecords; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(other.Go(static_cast<std::uint32_t>(i)));
        EXPECT_EQ(other.GetTrimString("NAME"), "W" + std::to_string(i));
        EXPECT_EQ(other.GetLong("NR"), -i);
        std::string name = "W" + std::to_string(i);
        name.resize(8, ' ');
        // Checked in the bytes of the file as well, since both handles might agree on a value that
        // never reached its place there.
        EXPECT_EQ(file.substr(headerSize + static_cast<std::size_t>(i - 1) * recordSize + 1, 8), name);
    }
}

TEST_F(TableTest, NavigationInKeyOrderGoesThroughTheIndexAndTheFilter) {
    // Entered out of alphabetical order, so key order, 2, 4, 3, 1, 5, differs from record order.
    for (const char* n : {"delta", "alpha", "charlie", "bravo", "echo"}) {
        ASSERT_TRUE(t.AppendBlank());
        t.ReplaceString("NAME", n);
        ASSERT_TRUE(t.Commit());
    }
    auto owned = std::make_unique<FakeIndex>(t);
    FakeIndex* ix = owned.get();
    t.AttachIndex(std::move(owned));
    ASSERT_TRUE(t.SetOrderByName("SNAME"));
    EXPECT_EQ(t.Order(), 1);
    EXPECT_EQ(Walk(), (std::vector<std::uint32_t>{2, 4, 3, 1, 5}));
    EXPECT_EQ(WalkBack(), (std::vector<std::uint32_t>{5, 1, 3, 4, 2}));
    EXPECT_TRUE(t.Seek(Value::Str("char")));
    EXPECT_EQ(t.RecNo(), 3u);
    // "c0" falls between bravo and charlie. Without soft seek the table ends at end of file; with
    // it the table stands on charlie, record 3, though the call still returns false.
    EXPECT_FALSE(t.Seek(Value::Str("c0"), false));
    EXPECT_TRUE(t.Eof());
    EXPECT_FALSE(t.Seek(Value::Str("c0"), true));
    EXPECT_EQ(t.RecNo(), 3u);
    // The order goes on from where the soft seek stopped: delta, record 1, follows charlie.
    EXPECT_TRUE(t.Skip());
    EXPECT_EQ(t.RecNo(), 1u);
    ASSERT_EQ(t.Query("NAME <> 'charlie'"), 4u);
    EXPECT_EQ(Walk(), (std::vector<std::uint32_t>{2, 4, 1, 5}));
    ASSERT_TRUE(t.GoTop());
    EXPECT_TRUE(t.EvalLogical("QKeyVal(\"SNAME\") >= \" \""));
    // The key comes from the index layer for the current record, which is alpha after GoTop, and
    // has the full width of the field.
    EXPECT_EQ(t.EvalString("QKeyVal(\"SNAME\")"), "alpha   ");
    EXPECT_TRUE(t.IndexFlip());
    EXPECT_TRUE(t.IsIndexFlipped());
    t.ClearQuery();
    t.Close();
    ASSERT_TRUE(t.Open(path, true));
    t.AttachIndex(std::make_unique<FakeIndex>(t));
    // A new index is attached to the reopened table, so the pointer from before is replaced and
    // must not be used any more.
    ix = static_cast<FakeIndex*>(t.Index());
    ASSERT_TRUE(t.Go(1));
    ASSERT_TRUE(t.Delete());
    ASSERT_TRUE(t.Pack());
    // Packing changes the record numbers and with them every entry of an index, so the table asks
    // for exactly one rebuild.
    EXPECT_EQ(ix->rebuilds, 1);
    ErrorScope errors(ErrorScope::kCapture);
    // The index has a single tag, so it refuses order 2 and the table reports it.
    EXPECT_FALSE(t.SetOrder(2));
    EXPECT_TRUE(errors.Has(5700));
}

}  // namespace
}  // namespace xbase
