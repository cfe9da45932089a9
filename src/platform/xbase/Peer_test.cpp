// Tables written by another xBase engine read here exactly.

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/PeerTestUtil.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TestUtil.h"

namespace xbase {
namespace {

// The expected records are flat JSON objects of strings, numbers and booleans.
std::map<std::string, std::string> ParseFlatJson(const std::string& line) {
    // Walks the line once with the shared index i and returns each value as text, whatever its
    // JSON type: {"recno": 1, "ID": "3"} gives recno = "1" and ID = "3". Nested objects and arrays
    // are not understood.
    std::map<std::string, std::string> out;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '{' || line[i] == '}'))
            ++i;
    };
    // Called with i on the opening quote; leaves i just behind the closing one.
    auto str = [&] {
        std::string s;
        ++i;  // opening quote
        while (i < line.size() && line[i] != '"') {
            if (line[i] == '\\') {
                char e = line[++i];
                if (e == 'u') {
                    unsigned cp = std::stoul(line.substr(i + 1, 4), nullptr, 16);
                    i += 4;
                    if (cp < 0x80) {
                        s += static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        s += static_cast<char>(0xC0 | (cp >> 6));
                        s += static_cast<char>(0x80 | (cp & 0x3F));
                    } else {
                        s += static_cast<char>(0xE0 | (cp >> 12));
                        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        s += static_cast<char>(0x80 | (cp & 0x3F));
                    }
                } else {
                    s += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                }
                ++i;
            } else {
                s += line[i++];
            }
        }
        ++i;
        return s;
    };
    for (;;) {
        skip();
        if (i >= line.size() || line[i] != '"') break;
        std::string key = str();
        ++i;  // colon
        while (line[i] == ' ')
            ++i;
        std::string value;
        if (line[i] == '"') {
            value = str();
        } else {
            // Numbers and booleans run to the next comma or brace. If neither follows, end is npos
            // and the range test of the outer loop stops the walk.
            std::size_t end = line.find_first_of(",}", i);
            value = line.substr(i, end - i);
            i = end;
        }
        out[key] = value;
    }
    return out;
}

// A text of blanks alone gives an empty string, so a blank number field compares equal to "".
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    std::size_t k = s.find_first_not_of(' ');
    return k == std::string::npos ? std::string() : s.substr(k);
}

TEST(PeerTable, EveryRecordAndFieldReadsAsExpected) {
    ErrorScope errors(ErrorScope::kCapture);
    Table t;
    // Opened shared and read-only, so the test leaves the fixture as it is.
    ASSERT_TRUE(t.Open(VELCON_TESTDATA_DIR "/xbase/peer/register.dbf", false, true));
    ASSERT_EQ(t.RecordCount(), 3000u);
    ASSERT_TRUE(t.HasMemo());
    std::ifstream in(VELCON_TESTDATA_DIR "/xbase/peer/register_records.jsonl");
    std::string line;
    std::uint32_t n = 0, deleted = 0;
    std::string blob;
    while (std::getline(in, line)) {
        auto rec = ParseFlatJson(line);
        ++n;
        // The lines must follow the record numbers; a gap or a swap stops the test here instead of
        // failing in the fields of the records after it. Go reaches deleted records too.
        ASSERT_EQ(std::stoul(rec["recno"]), n);
        ASSERT_TRUE(t.Go(n));
        SCOPED_TRACE("record " + std::to_string(n));
        EXPECT_EQ(t.Deleted(), rec["deleted"] == "true");
        deleted += t.Deleted();
        // Character fields are compared with their padding, numbers without it. A key missing from
        // the line compares as empty text, because operator[] creates it.
        for (const char* f : {"ID", "NAME", "KUNDE", "BETREFF"})
            EXPECT_EQ(t.GetString(f), rec[f]) << f;
        for (const char* f : {"BETRAG", "STATUS", "CHANGED", "MENGE"})
            EXPECT_EQ(Trimmed(t.GetString(f)), rec[f]) << f;
        EXPECT_EQ(t.GetDateString("DATUM"), rec["DATUM"]);
        EXPECT_EQ(t.GetLogical("INRA"), rec["INRA"] == "true");
        EXPECT_EQ(t.GetMemoText("TEXT"), rec["TEXT"]);
        ASSERT_TRUE(t.GetMemo("BLOB", blob));
        EXPECT_EQ(peer::Hex(blob), rec["BLOB"]);
        double betrag = 0;
        // from_chars does not depend on the locale. A blank amount leaves betrag at 0, so
        // GetDouble has to give 0 there as well.
        std::from_chars(rec["BETRAG"].data(), rec["BETRAG"].data() + rec["BETRAG"].size(), betrag);
        EXPECT_EQ(t.GetDouble("BETRAG"), betrag);  // the double nearest to the text
    }
    EXPECT_EQ(n, 3000u);
    EXPECT_EQ(deleted, 162u);
    EXPECT_TRUE(errors.Entries().empty());
}

TEST(PeerTable, SecondFixtureWithoutMemoOpensAndScans) {
    Table t;
    ASSERT_TRUE(t.Open(VELCON_TESTDATA_DIR "/xbase/peer/stock.dbf", false, true));
    EXPECT_EQ(t.RecordCount(), 60000u);
    EXPECT_FALSE(t.HasMemo());
    std::uint32_t blanks = 0, seen = 0;
    // No index is attached, so this walks in record order.
    for (t.GoTop(); !t.Eof(); t.Skip()) {
        ++seen;
        blanks += t.GetTrimString("LIEF").empty();
    }
    EXPECT_EQ(seen, 60000u);
    EXPECT_GT(blanks, 10000u);  // a quarter of them blank
}

// The larger fixture (index trees of several levels) through our table and index: records and
// walks as the other engine dumps them.
TEST(PeerTable, SecondFixtureReadsAndWalksAsTheOtherEnginesDump) {
    // Declared before the table, so the directory outlives it. The copies below get write
    // permission whatever the mode of the fixtures is, since the table is not opened read-only
    // here.
    test::TempDir dir;
    for (const char* f : {"stock.dbf", "stock.cdx"}) {
        std::filesystem::copy_file(std::string(VELCON_TESTDATA_DIR "/xbase/peer/") + f, dir.File(f));
        std::filesystem::permissions(
            dir.File(f), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    Table t;
    ASSERT_TRUE(t.Open(dir.File("stock.dbf")));
    int code = 0;
    std::string detail;
    t.AttachIndex(CdxIndex::Open(t, code, detail));
    ASSERT_NE(t.Index(), nullptr) << code << " " << detail;
    peer::ExpectPeerAgrees(t, dir.File("dump"));
}

}  // namespace
}  // namespace xbase
