// The compound index files written by another xBase engine: tags, walks and seeks must come
// out as that engine says, and our changes must leave files that still read right.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

#include "platform/xbase/detail/CdxCheck.h"
#include "platform/xbase/detail/CdxFile.h"
#include "platform/xbase/CdxTestUtil.h"
#include "platform/xbase/detail/Codec.h"
#include "platform/xbase/TestUtil.h"

namespace xbase {
namespace {

using namespace cdxtest;

// Returns the record numbers in the tag's own direction. The cursor steps through ascending keys,
// so a descending tag is read from its last entry backwards.
std::vector<std::uint32_t> Walk(CdxFile& f, CdxTag& tag) {
    std::vector<std::uint32_t> recs;
    CdxCursor c(f, tag);
    if (tag.Descending()) {
        for (bool ok = c.Last(); ok; ok = c.Prev())
            recs.push_back(c.RecNo());
    } else {
        for (bool ok = c.First(); ok; ok = c.Next())
            recs.push_back(c.RecNo());
    }
    return recs;
}

// Assigns key types by tag name; other tags keep the type they have after opening. The setting
// belongs to the tags of this one CdxFile, so each newly opened handle needs the call again.
void SetPeerKeyTypes(CdxFile& f) {
    for (CdxTag* t : f.Tags()) {
        const std::string& n = t->Name();
        if (n == "SBETRAG" || n == "SSTATUS" || n == "SCHANGED") t->SetKeyType(CdxKeyType::Numeric);
        if (n == "SDATE") t->SetKeyType(CdxKeyType::Date);
    }
}

class CdxPeer : public ::testing::TestWithParam<const char*> {};

TEST_P(CdxPeer, TagsAndWalksEqualTheOtherEngine) {
    std::string base = GetParam();
    auto f = CdxFile::Open(PeerDir() + base + ".cdx", true);
    SetPeerKeyTypes(*f);
    auto expected = LoadExpectedTags(PeerDir() + base + "_tags.txt");
    // Must stop the test on a mismatch, because the loop uses the index of the expected list for
    // the file's tags as well.
    ASSERT_EQ(f->Tags().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        CdxTag& tag = *f->Tags()[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(tag.Name(), expected[i].name);
        EXPECT_EQ(tag.KeyExpr(), expected[i].key);
        EXPECT_EQ(tag.ForExpr(), expected[i].forExpr);
        EXPECT_EQ(tag.Descending(), expected[i].descending);
        EXPECT_EQ(f->KeyCount(tag), expected[i].keyCount);
        EXPECT_EQ(Walk(*f, tag), expected[i].recNos);
    }
    CdxCheckOptions opt;
    opt.maxRecNo = base == "stock" ? 60000 : 3000;
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // problems found.
    EXPECT_EQ(CdxCheck(*f, opt), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Files, CdxPeer, ::testing::Values("register", "stock"));

// One seek with its expected outcome. With soft set, a miss may still end on the entry where the
// cursor came to rest; without it, a miss counts as end of file.
struct SeekCase {
    std::string tag;
    std::vector<std::uint8_t> key;
    bool soft, found, eof;
    std::uint32_t recNo;
};

// Reads one case per line, split at semicolons: tag, key, soft, found, eof and record number. A
// line needs all six fields, since they are read by position; blank lines and those starting with
// # are skipped.
std::vector<SeekCase> LoadSeekCases(const std::string& path) {
    std::vector<SeekCase> cases;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> p;
        std::size_t at = 0;
        for (;;) {
            auto semi = line.find(';', at);
            // For the last field semi is npos, and substr cuts the oversized count at the end of
            // the line. Empty fields are kept, so "a;;b" gives three parts.
            p.push_back(line.substr(at, semi - at));
            if (semi == std::string::npos) break;
            at = semi + 1;
        }
        SeekCase c;
        c.tag = p[0];
        // The first character selects the kind of key, the second is a separator that is skipped,
        // and the rest is the value: hex bytes for C, a number for N, otherwise a date.
        std::string kind = p[1].substr(0, 1), text = p[1].substr(2);
        if (kind == "C") {
            c.key = FromHex(text);
        } else if (kind == "N") {
            c.key.resize(8);
            CdxEncodeDouble(ParseDbfNumber(text), c.key.data());
        } else {
            c.key.resize(8);
            DateKey(text, c.key.data());
        }
        c.soft = p[2] == "T";
        c.found = p[3] == "T";
        c.eof = p[4] == "T";
        c.recNo = static_cast<std::uint32_t>(std::stoul(p[5]));
        cases.push_back(c);
    }
    return cases;
}

class CdxPeerSeek : public ::testing::TestWithParam<const char*> {};

TEST_P(CdxPeerSeek, SeeksEqualTheOtherEngine) {
    auto f = CdxFile::Open(PeerDir() + "register.cdx", true);
    SetPeerKeyTypes(*f);
    auto cases = LoadSeekCases(PeerDir() + "register_seek_" + GetParam() + ".csv");
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        CdxTag* tag = f->FindTag(c.tag);
        ASSERT_NE(tag, nullptr);
        CdxCursor cur(*f, *tag);
        bool on = cur.SeekPrefix(c.key.data(), c.key.size());
        // A successful seek alone is not a hit, as the cursor may rest on another entry; Matches
        // decides. It is asked only when the cursor has an entry.
        bool found = on && cur.Matches(c.key.data(), c.key.size());
        // On a miss with on true, a soft seek gives eof false and the cursor's record, while a
        // hard one gives eof true and record 0. If on is false, eof is true either way, so RecNo
        // is not read without an entry.
        bool eof = !found && !(c.soft && on);
        std::uint32_t rec = eof ? 0 : cur.RecNo();
        SCOPED_TRACE(c.tag + " " + std::to_string(c.key.size()) + " soft " + std::to_string(c.soft));
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(eof, c.eof);
        EXPECT_EQ(rec, c.recNo);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CdxPeerSeek, ::testing::Values("sidname", "sbetrag", "sdate"));

// Changes through our code on the other engine's file: every tag still walks in (key, record)
// order of the remaining entries, and the structure holds.
TEST(CdxPeerChange, RandomChangesKeepEveryTagInOrder) {
    test::TempDir dir;
    std::string path = dir.File("register.cdx");
    // Works on a copy, so the file shared with the other tests stays as it is.
    std::filesystem::copy_file(PeerDir() + "register.cdx", path,
                               std::filesystem::copy_options::overwrite_existing);
    // The copy can inherit read-only permissions from its source, which would block opening it for
    // writing.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    auto f = CdxFile::Open(path, false);
    SetPeerKeyTypes(*f);
    // A fixed seed repeats the same sequence of changes on every run, so a failure can be
    // reproduced.
    std::mt19937 rng(7);
    std::uint32_t before = f->Counter();
    for (CdxTag* tag : f->Tags()) {
        SCOPED_TRACE(tag->Name());
        std::size_t kl = tag->KeyLength();
        // The model: what the file holds now.
        std::set<std::pair<std::vector<std::uint8_t>, std::uint32_t>> model;
        {
            // Goes forward even for a descending tag, because the set sorts ascending by key
            // bytes, then by record. The block ends this cursor before the changes begin.
            CdxCursor c(*f, *tag);
            for (bool ok = c.First(); ok; ok = c.Next())
                model.emplace(std::vector<std::uint8_t>(c.Key(), c.Key() + kl), c.RecNo());
        }
        // Holds the same pairs as the model, but allows a random pick by index. Every insert and
        // removal must update both.
        std::vector<std::pair<std::vector<std::uint8_t>, std::uint32_t>> items(model.begin(), model.end());
        for (int i = 0; i < 1500; ++i) {
            if (rng() % 2 && !items.empty()) {
                std::size_t at = rng() % items.size();
                ASSERT_TRUE(f->Remove(*tag, items[at].first.data(), items[at].second));
                // Has to come before the next line, which overwrites this pair with the last one.
                // Order in items does not matter, so this avoids shifting the rest.
                model.erase(items[at]);
                items[at] = items.back();
                items.pop_back();
            } else {
                // A new key next to an existing one, for a new record number.
                std::vector<std::uint8_t> k = items.empty() ? std::vector<std::uint8_t>(kl, tag->Pad())
                                                            : items[rng() % items.size()].first;
                // Changes one byte at most. If the random value equals the old one, the key is a
                // duplicate and differs from its neighbour by record number alone.
                k[rng() % kl] = static_cast<std::uint8_t>(rng());
                // Runs from 3001 to at most 4500, so no two inserts into a tag share a record
                // number and all stay below the limit of 5000 checked at the end.
                std::uint32_t rec = 3001 + static_cast<std::uint32_t>(i);
                ASSERT_TRUE(f->Insert(*tag, k.data(), rec));
                model.emplace(k, rec);
                items.emplace_back(k, rec);
            }
        }
        std::vector<std::pair<std::vector<std::uint8_t>, std::uint32_t>> walk;
        CdxCursor c(*f, *tag);
        for (bool ok = c.First(); ok; ok = c.Next())
            walk.emplace_back(std::vector<std::uint8_t>(c.Key(), c.Key() + kl), c.RecNo());
        // Passing both end iterators makes a missing or surplus entry fail too, not just a wrong
        // order.
        EXPECT_TRUE(std::equal(walk.begin(), walk.end(), model.begin(), model.end()));
        EXPECT_EQ(f->KeyCount(*tag), model.size());
    }
    EXPECT_NE(f->Counter(), before);
    CdxCheckOptions opt;
    opt.maxRecNo = 5000;
    EXPECT_EQ(CdxCheck(*f, opt), std::vector<std::string>{});
    // A second handle reads the same.
    auto g = CdxFile::Open(path, true);
    SetPeerKeyTypes(*g);
    EXPECT_EQ(CdxCheck(*g, opt), std::vector<std::string>{});
}

}  // namespace
}  // namespace xbase
