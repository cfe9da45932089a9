// A table written here reads elsewhere: Debian's python3-dbfread reads it back.

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/xbase/Table.h"
#include "platform/xbase/TestUtil.h"

namespace xbase {
namespace {

// Two lower-case digits per byte, as Python's bytes.hex() prints them. The loop variable is
// unsigned because a negative char would index before the digits: "ü" in UTF-8, C3 BC, gives
// "c3bc".
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string h;
    for (unsigned char c : bytes) {
        h += digits[c >> 4];
        h += digits[c & 15];
    }
    return h;
}

// Prints one line per record (live and deleted): deleted flag, then every value as hex of
// its UTF-8 text (bytes for binary memos), numbers through repr, dates as yyyymmdd.
const char* kScript = R"(
import sys, dbfread
t = dbfread.DBF(sys.argv[1], encoding='cp1252', raw=False)
def enc(v):
    if v is None: return ''
    if isinstance(v, bytes): return v.hex()
    if isinstance(v, bool): return ('T' if v else 'F').encode().hex()
    if hasattr(v, 'strftime'): return v.strftime('%Y%m%d').encode().hex()
    if isinstance(v, float): return ('%.6f' % v).encode().hex()
    if isinstance(v, int): return ('%.6f' % v).encode().hex()
    return str(v).encode('utf-8').hex()
rows = []
for r in t: rows.append((False, r))
for r in t.deleted: rows.append((True, r))
for d, r in rows:
    print(('1' if d else '0') + ';' + ';'.join(enc(r[f]) for f in t.field_names))
)";

// Must give the same text as the script's '%.6f': 12.5 becomes "12.500000" and 3 becomes
// "3.000000". to_chars doesn't depend on the locale and writes no NUL, hence the length from
// r.ptr.
std::string Fixed(double v) {
    char b[64];
    auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 6);
    return std::string(b, r.ptr);
}

TEST(Dbfread, ReadsWhatThisEngineWrote) {
    test::TempDir dir;
    std::string path = dir.File("OUT.DBF");
    ASSERT_TRUE(Table::Create(path, {{"NAME", 'C', 12},
                                     {"BETRAG", 'N', 12, 2},
                                     {"MENGE", 'N', 6},
                                     {"DATUM", 'D'},
                                     {"INRA", 'L'},
                                     {"TEXT", 'M'},
                                     {"BLOB", 'B'}}));
    struct Row {
        std::string name;
        double betrag;
        int menge;
        std::string datum;
        bool inra;
        std::string text, blob;
        bool deleted;
    };
    std::string binary;
    // Values 0 to 255, then 0 to 43 again: every byte value occurs at least once.
    for (int i = 0; i < 300; ++i)
        binary += static_cast<char>(i % 256);  // NUL bytes, several blocks
    // The rows mix umlauts, negative numbers, an empty date, empty memos and a deleted record.
    // Text is UTF-8 here, and the script also prints UTF-8, so both sides compare without a
    // conversion in the test.
    std::vector<Row> rows = {
        {"Müller", 12.5, 3, "20230415", true, "kurz", "", false},
        {"Straße ÄÖÜ", -1234.56, 0, "", false, std::string(500, 'x') + "ä", binary, false},
        {"gelöscht", 0, 7, "19991231", true, "weg", std::string("\0\1\2", 3), true},
        {"", 99999999.99, -5, "20000229", false, "", "", false},
    };
    {
        // The table lives only in this block, so it is gone before the script opens the file.
        Table t;
        ASSERT_TRUE(t.Open(path, true));
        for (const auto& r : rows) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("NAME", r.name);
            t.ReplaceDouble("BETRAG", r.betrag);
            t.ReplaceLong("MENGE", r.menge);
            t.ReplaceDateString("DATUM", r.datum);
            t.ReplaceLogical("INRA", r.inra);
            t.PutMemoText("TEXT", r.text);
            t.PutMemo("BLOB", r.blob);
            ASSERT_TRUE(t.Commit());
            if (r.deleted) {
                ASSERT_TRUE(t.Delete());
            }
        }
        // A memo rewritten longer moves; one rewritten shorter stays in its blocks.
        ASSERT_TRUE(t.Go(1));
        ASSERT_TRUE(t.PutMemoText("TEXT", std::string(200, 'k')));
        ASSERT_TRUE(t.Commit());
        // The expectation has to follow the rewritten memo, or record 1 would differ from the
        // output.
        rows[0].text = std::string(200, 'k');
    }
    std::string script = dir.File("read.py");
    std::ofstream(script) << kScript;
    std::string cmd = "/usr/bin/python3 " + script + " " + path;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p))
        out.append(buf, n);
    // pclose waits for the script and gives its exit status; a failed import or a Python exception
    // ends here instead of as a text difference below.
    ASSERT_EQ(pclose(p), 0) << out;

    auto line = [&](const Row& r) {
        std::string s = r.deleted ? "1" : "0";
        std::string name = r.name;
        // C fields come back without trailing blanks.
        for (const std::string& v :
             {name, Fixed(r.betrag), Fixed(r.menge), r.datum, std::string(r.inra ? "T" : "F"), r.text}) {
            // An empty value leaves nothing between two semicolons, which is also what enc()
            // prints for None, such as the empty date of row 2.
            s += ";" + Hex(v);
        }
        s += ";" + Hex(r.blob);
        return s;
    };
    std::ostringstream want;
    // The script lists t before t.deleted, so the live rows come first whatever their record
    // number: records 1, 2, 4 and then 3.
    for (const auto& r : rows) {
        if (!r.deleted) want << line(r) << "\n";
    }
    for (const auto& r : rows) {
        if (r.deleted) want << line(r) << "\n";
    }
    EXPECT_EQ(out, want.str());
}

}  // namespace
}  // namespace xbase
