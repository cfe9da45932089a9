/*
 * Feeds sample listing lines and names to the parser and compares the results with entries written
 * out by hand. One parameterised test checks lines that must give an entry, fed by three tables
 * for Unix, DOS and fact listings; a second table holds lines that must be ignored or refused. The
 * last two tests check a whole listing text and the name check for local files. All parser calls
 * get the same fixed clock, because the year of some Unix lines depends on it and the expected
 * dates would otherwise drift.
 */
#include "platform/ftp/FtpListing.h"

#include <gtest/gtest.h>

namespace ftp {
namespace {

using rtl::EncodeDateTime;

// The clock the year of recent Unix lines is taken from (not a global: rtl's date constants are
// set up during static initialisation, in an order no other file can rely on).
rtl::TDateTime Now() {
    // A date early in January makes both outcomes of the year rule testable: "Dec 20 10:00" must
    // fall back to 2025, while "Jan 10 23:00", later on the same day, must stay in 2026. Moving
    // this clock changes the expected years in the Unix table.
    return EncodeDateTime(2026, 1, 10, 9, 0, 0);
}

// One listing line and the complete entry it must give; fields the line says nothing about are
// expected at their defaults, such as size -1 or time 0.
struct LineCase {
    const char* line;
    DirEntry expected;
};

DirEntry Entry(std::string name, long long size, rtl::TDateTime time, EntryKind kind,
               std::string target = {}) {
    return DirEntry{std::move(name), size, time, kind, std::move(target)};
}

class ListingLine : public ::testing::TestWithParam<LineCase> {};

// The fields are compared one by one instead of with the entry's operator==, because the time is a
// floating-point value and needs a tolerance. A failing field is then also reported with the line
// it came from.
TEST_P(ListingLine, GivesTheEntry) {
    const LineCase& c = GetParam();
    DirEntry e;
    // Stops this case at once when no entry was recognised, since the comparisons below would then
    // only look at defaults.
    ASSERT_EQ(ParseListingLine(c.line, e, Now()), LineResult::Entry) << c.line;
    EXPECT_EQ(e.name, c.expected.name) << c.line;
    EXPECT_EQ(e.size, c.expected.size) << c.line;
    EXPECT_NEAR(e.time, c.expected.time, 1e-6) << c.line;
    EXPECT_EQ(e.kind, c.expected.kind) << c.line;
    EXPECT_EQ(e.linkTarget, c.expected.linkTarget) << c.line;
}

// The cases fix where columns end: in "1 1000 1000 99 Jan  5" the size is 99, the number directly
// before the date, however many numeric columns precede it. "Feb 28 08:05" gives 2025, as that day
// in 2026 is still ahead of the clock. A directory keeps its listed size here.
INSTANTIATE_TEST_SUITE_P(
    Unix, ListingLine,
    ::testing::Values(
        LineCase{"-rw-r--r--   1 owner group   1234 Jan  5 12:34 a.xml",
                 Entry("a.xml", 1234, EncodeDateTime(2026, 1, 5, 12, 34, 0), EntryKind::File)},
        LineCase{"drwxr-xr-x   2 owner group   4096 Jan  5 12:34 a.xml",
                 Entry("a.xml", 4096, EncodeDateTime(2026, 1, 5, 12, 34, 0), EntryKind::Directory)},
        // Older files: a year in place of the time, right-aligned, and the day zero-padded.
        LineCase{"-rw-r--r--   1 owner group   1234 Mar  3  2019 old.xml",
                 Entry("old.xml", 1234, EncodeDateTime(2019, 3, 3, 0, 0, 0), EntryKind::File)},
        LineCase{"-rw-r--r--   1 root     root            6 Mar 03  2019 ORDER.XML",
                 Entry("ORDER.XML", 6, EncodeDateTime(2019, 3, 3, 0, 0, 0), EntryKind::File)},
        // A time of day later in the year than today belongs to last year.
        LineCase{"-rw-r--r--   1 owner group     10 Dec 20 10:00 december.xml",
                 Entry("december.xml", 10, EncodeDateTime(2025, 12, 20, 10, 0, 0), EntryKind::File)},
        LineCase{"-rw-r--r--   1 owner group      0 Jan 10 23:00 tonight.xml",
                 Entry("tonight.xml", 0, EncodeDateTime(2026, 1, 10, 23, 0, 0), EntryKind::File)},
        // Blanks inside the name, and a name that looks like a date, stay part of the name.
        LineCase{"-rw-r--r--   1 owner group     77 Feb 28 08:05 my order  2.xml",
                 Entry("my order  2.xml", 77, EncodeDateTime(2025, 2, 28, 8, 5, 0), EntryKind::File)},
        LineCase{"-rw-r--r--   1 owner group     77 Feb 28  2020 Jan 1 12:00 x",
                 Entry("Jan 1 12:00 x", 77, EncodeDateTime(2020, 2, 28, 0, 0, 0), EntryKind::File)},
        // Without a group column, with numeric owner and group, with an ACL mark.
        LineCase{"-rw-r--r--   1 owner     1234 Jan  5 12:34 nogroup.xml",
                 Entry("nogroup.xml", 1234, EncodeDateTime(2026, 1, 5, 12, 34, 0), EntryKind::File)},
        LineCase{"-rw-r--r--+  1 1000 1000 99 Jan  5 12:34 acl.xml",
                 Entry("acl.xml", 99, EncodeDateTime(2026, 1, 5, 12, 34, 0), EntryKind::File)},
        LineCase{"lrwxrwxrwx   1 owner group      7 Jan  5  2020 latest -> orders/1.xml",
                 Entry("latest", 7, EncodeDateTime(2020, 1, 5, 0, 0, 0), EntryKind::Link, "orders/1.xml")},
        LineCase{"crw-rw-rw-   1 root  root       0 Jan  5  2020 null",
                 Entry("null", 0, EncodeDateTime(2020, 1, 5, 0, 0, 0), EntryKind::Other)},
        LineCase{"-rw-r--r--   1 owner group     12 2019-03-03 12:15 iso.xml",
                 Entry("iso.xml", 12, EncodeDateTime(2019, 3, 3, 12, 15, 0), EntryKind::File)}));

// Dates are month first: "03-05-19" is 5 March 2019, and two-digit years reach both centuries (19
// gives 2019, 98 gives 1998). 12:15AM is 0:15, 02:15PM is 14:15, and a time without AM or PM is
// read as 24 hours. The comma in "1,234" is dropped.
INSTANTIATE_TEST_SUITE_P(
    Dos, ListingLine,
    ::testing::Values(
        LineCase{"03-05-19  02:15PM       <DIR>          Folder name",
                 Entry("Folder name", -1, EncodeDateTime(2019, 3, 5, 14, 15, 0), EntryKind::Directory)},
        LineCase{"12-31-2019  09:05AM              1,234 file.xml",
                 Entry("file.xml", 1234, EncodeDateTime(2019, 12, 31, 9, 5, 0), EntryKind::File)},
        LineCase{"01-02-20  12:15AM                 55 midnight.xml",
                 Entry("midnight.xml", 55, EncodeDateTime(2020, 1, 2, 0, 15, 0), EntryKind::File)},
        LineCase{"01-02-98  17:45                   55 old 24h.xml",
                 Entry("old 24h.xml", 55, EncodeDateTime(1998, 1, 2, 17, 45, 0), EntryKind::File)}));

// 1551615300 is 2019-03-03 12:15:00 UTC. Fact names and values match in any case, the fraction
// ".250" does not count, and the name starts after the first blank, so "a;b c.xml" keeps its
// semicolon. The unknown fact "sizd" leaves the size at -1, and a missing modify leaves the time
// at 0.
INSTANTIATE_TEST_SUITE_P(
    Facts, ListingLine,
    ::testing::Values(
        // modify is UTC; the entry gives local time.
        LineCase{"type=file;size=1234;modify=20190303121500;perm=r; a;b c.xml",
                 Entry("a;b c.xml", 1234, rtl::UnixToDateTime(1551615300), EntryKind::File)},
        LineCase{"Type=File;Size=5;Modify=20190303121500.250; upper.xml",
                 Entry("upper.xml", 5, rtl::UnixToDateTime(1551615300), EntryKind::File)},
        LineCase{"type=dir;sizd=4096;modify=20190303121500; sub",
                 Entry("sub", -1, rtl::UnixToDateTime(1551615300), EntryKind::Directory)},
        LineCase{"type=OS.unix=slink:/x;size=3; link", Entry("link", 3, 0, EntryKind::Link)}));

// Keeps the two results without an entry apart: ignored lines are normal parts of a listing,
// unreadable ones are later handed back by ParseListing.
TEST(ListingLine, LinesWithoutEntry) {
    struct Case {
        const char* line;
        LineResult result;
    };
    // The refused lines include dates with a valid shape that no calendar has (Feb 30), hours out
    // of range, a missing name after a complete date, and facts without a type or with a malformed
    // value.
    const Case cases[] = {
        {"", LineResult::Ignored},
        {"   \r", LineResult::Ignored},
        {"total 12", LineResult::Ignored},
        {"type=cdir;modify=20190303121500; /orders", LineResult::Ignored},
        {"type=pdir;modify=20190303121500; ..", LineResult::Ignored},
        {"garbage", LineResult::Unreadable},
        {"550 No files found", LineResult::Unreadable},
        {"-rw-r--r--   1 owner group notasize Jan  5 12:34 x", LineResult::Unreadable},
        {"-rw-r--r--   1 owner group   12 Foo  5 12:34 x", LineResult::Unreadable},
        {"-rw-r--r--   1 owner group   12 Jan 32 12:34 x", LineResult::Unreadable},
        {"-rw-r--r--   1 owner group   12 Feb 30  2019 x", LineResult::Unreadable},
        {"-rw-r--r--   1 owner group   12 Jan  5 25:34 x", LineResult::Unreadable},
        {"-rw-r--r--   1 owner group   12 Jan  5 12:34", LineResult::Unreadable},
        {"-rw-r--r--   1 owner group   12 Jan  5 12:34 ", LineResult::Unreadable},
        {"03-05-19  25:15PM  12 x", LineResult::Unreadable},
        {"03-05-19  02:15PM  <DIR>", LineResult::Unreadable},
        {"13-45-19  02:15PM  12 x", LineResult::Unreadable},
        {"size=12;modify=20190303121500; untyped", LineResult::Unreadable},
        {"type=file;size=x1; bad size", LineResult::Unreadable},
        {"type=file;modify=2019; short date", LineResult::Unreadable},
        {"type=file;size=1", LineResult::Unreadable},
    };
    for (const Case& c : cases) {
        DirEntry e;
        // The marker shows that the parser leaves the name in `out` alone unless it returns Entry.
        e.name = "unchanged";
        EXPECT_EQ(ParseListingLine(c.line, e, Now()), c.result) << '"' << c.line << '"';
        EXPECT_EQ(e.name, "unchanged") << c.line;
    }
}

// Seven lines go in: "total 24" is dropped silently, one line is unreadable, and five become
// entries in their original order, "." and ".." among them. The last line has no line end and must
// still count.
TEST(Listing, WholeListingSkipsWhatItCannotRead) {
    const std::string text =
        "total 24\r\n"
        "drwxr-xr-x   2 owner group   4096 Jan  5 12:34 .\r\n"
        "drwxr-xr-x   2 owner group   4096 Jan  5 12:34 ..\r\n"
        "-rw-r--r--   1 owner group    321 Jan  5 12:34 new.xml\r\n"
        "-rw-r--r--   1 owner group    123 Nov 11  2021 old.xml\r\n"
        "this line is no listing line\r\n"
        "-rw-r--r--   1 owner group    999 Jan  5 12:34 last.xml";  // no line end at the end
    std::vector<std::string> unreadable;
    std::vector<DirEntry> entries = ParseListing(text, Now(), &unreadable);
    // Must hold before the entries are indexed below.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, ".");
    EXPECT_EQ(entries[1].name, "..");
    EXPECT_EQ(entries[2].name, "new.xml");
    EXPECT_EQ(entries[3].name, "old.xml");
    EXPECT_NEAR(entries[3].time, EncodeDateTime(2021, 11, 11, 0, 0, 0), 1e-6);
    EXPECT_EQ(entries[4].name, "last.xml");
    EXPECT_EQ(unreadable, std::vector<std::string>{"this line is no listing line"});
}

TEST(Listing, SafeLocalNames) {
    for (const char* name :
         {"a.xml", "ORDER.XML", "order 1.xml", "bestellung-ä.xml", ".hidden", "a-b", "x.tar.gz"})
        EXPECT_TRUE(IsSafeLocalName(name)) << name;
    // ".." is refused anywhere in the name, even inside "a..b.xml", and both kinds of slash count
    // as separators. A leading dot alone is fine, as ".hidden" above shows.
    for (const char* name :
         {"", ".", "..", "../evil.xml", "a/b.xml", "/etc/passwd", "a\\b.xml", "..\\evil.xml", "-rf.xml", "-",
          "a..b.xml", "new\nline.xml", "tab\t.xml", "bell\x07.xml", "del\x7f.xml", "cr\r.xml"})
        EXPECT_FALSE(IsSafeLocalName(name)) << name;
    // The limit lies between these two lengths: 255 bytes pass, 256 do not.
    EXPECT_TRUE(IsSafeLocalName(std::string(255, 'a')));
    EXPECT_FALSE(IsSafeLocalName(std::string(256, 'a')));
}

}  // namespace
}  // namespace ftp
