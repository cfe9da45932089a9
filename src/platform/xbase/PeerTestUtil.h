#pragma once
// The other xBase engine's judgement of our files: its `verify` and `hdump`, and our own reading
// of a table in hdump's form, so that tests compare the two. Header-only, for tests.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/xbase/CdxTestUtil.h"
#include "platform/xbase/Table.h"

namespace xbase::peer {

inline std::string Tool(const char* name) {
    return std::string(VELCON_XBASE_PEER_DIR) + "/" + name;
}

struct Run {
    int rc = -1;
    std::string out;
};

inline Run Exec(const std::string& cmd) {
    Run r;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p))
        r.out.append(buf, n);
    int status = pclose(p);
    r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `verify` of a table (path with or without ".dbf"); rc 0 and "OK ..." when it accepts it.
inline Run Verify(const std::string& table) {
    return Exec(Quote(Tool("verify")) + " " + Quote(table));
}

struct Dump {
    std::vector<std::string> records;  // "recno|deleted|field|..." per record
    std::vector<cdxtest::ExpectedTag> tags;
};

inline Dump Hdump(const std::string& table, const std::string& prefix) {
    Dump d;
    Run r = Exec(Quote(Tool("hdump")) + " " + Quote(table) + " " + Quote(prefix));
    EXPECT_EQ(r.rc, 0) << r.out;
    std::ifstream in(prefix + "_records.txt");
    for (std::string line; std::getline(in, line);)
        d.records.push_back(line);
    d.tags = cdxtest::LoadExpectedTags(prefix + "_tags.txt");
    return d;
}

inline std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string h;
    for (unsigned char c : bytes) {
        h += digits[c >> 4];
        h += digits[c & 15];
    }
    return h;
}

// Our reading of every record in hdump's form: C and M fields as hexadecimal bytes, N fields as
// their text without blanks (0 with the field's decimals when blank), D "yyyymmdd" or blanks,
// L "T"/"F".
inline std::vector<std::string> OurRecords(Table& t) {
    std::vector<std::string> lines;
    std::string memo;
    for (std::uint32_t r = 1; r <= t.RecordCount(); ++r) {
        EXPECT_TRUE(t.Go(r));
        std::string line = std::to_string(r) + "|" + (t.Deleted() ? "T" : "F");
        for (int i = 0; i < t.FieldCount(); ++i) {
            const FieldDesc& f = t.FieldAt(i);
            line += "|";
            switch (f.type) {
                case 'M':
                    EXPECT_TRUE(t.GetMemo(f.name, memo));
                    line += Hex(memo);
                    break;
                case 'N': {
                    std::string s = t.GetAnsi(f.name);
                    std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
                    if (a != std::string::npos)
                        line += s.substr(a, b - a + 1);
                    else  // blank: 0 with the field's decimals
                        line += f.decimals ? "0." + std::string(f.decimals, '0') : "0";
                    break;
                }
                case 'D':
                    line += t.GetDateString(f.name);
                    break;
                case 'L':
                    line += t.GetLogical(f.name) ? "T" : "F";
                    break;
                default:
                    line += Hex(t.GetAnsi(f.name));
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// Our walk of every tag from top to bottom, with deleted records shown.
inline std::vector<cdxtest::ExpectedTag> OurTags(Table& t) {
    std::vector<cdxtest::ExpectedTag> tags;
    bool shown = t.Env().showDeleted;
    t.Env().showDeleted = true;
    IndexHooks* index = t.Index();
    int count = index ? index->TagCount() : 0;
    for (int order = 1; order <= count; ++order) {
        cdxtest::ExpectedTag tag;
        tag.name = index->TagName(order);
        tag.key = index->KeyExpression(order);
        tag.forExpr = index->ForExpression(order);
        EXPECT_TRUE(t.SetOrder(order));
        tag.descending = index->IsDescending();
        tag.keyCount = t.KeyCount();
        for (t.GoTop(); !t.Eof(); t.Skip())
            tag.recNos.push_back(t.RecNo());
        tags.push_back(tag);
    }
    t.SetOrder(0);
    t.Env().showDeleted = shown;
    return tags;
}

// The other engine accepts the table, and its records and tag walks equal ours. The table must
// be open shared (the other engine opens it shared too).
inline void ExpectPeerAgrees(Table& t, const std::string& prefix) {
    Run v = Verify(t.FileName());
    EXPECT_EQ(v.rc, 0) << v.out;
    EXPECT_EQ(v.out.rfind("OK ", 0), 0u) << v.out;
    Dump d = Hdump(t.FileName(), prefix);
    std::vector<std::string> ours = OurRecords(t);
    EXPECT_EQ(d.records.size(), ours.size());
    std::size_t shown = 0;
    for (std::size_t i = 0; i < ours.size() && i < d.records.size() && shown < 5; ++i) {
        if (d.records[i] != ours[i]) {
            ADD_FAILURE() << "record " << i + 1 << "\n  other engine: " << d.records[i]
                          << "\n  ours:         " << ours[i];
            ++shown;
        }
    }
    std::vector<cdxtest::ExpectedTag> tags = OurTags(t);
    ASSERT_EQ(d.tags.size(), tags.size());
    for (std::size_t i = 0; i < tags.size(); ++i) {
        SCOPED_TRACE("tag " + tags[i].name);
        EXPECT_EQ(d.tags[i].name, tags[i].name);
        EXPECT_EQ(d.tags[i].descending, tags[i].descending);
        EXPECT_EQ(d.tags[i].keyCount, tags[i].keyCount);
        const auto& want = d.tags[i].recNos;
        const auto& got = tags[i].recNos;
        auto diff = std::mismatch(want.begin(), want.end(), got.begin(), got.end());
        EXPECT_TRUE(diff.first == want.end() && diff.second == got.end())
            << "walks part at position " << (diff.first - want.begin()) << " of " << want.size() << "/"
            << got.size() << ": other engine " << (diff.first == want.end() ? 0 : *diff.first) << ", ours "
            << (diff.second == got.end() ? 0 : *diff.second);
    }
}

}  // namespace xbase::peer
