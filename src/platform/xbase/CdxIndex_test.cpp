// The compound index as the table's index layer: maintenance on every record change, orders,
// seeks, scopes, flips, the query bitmap, damaged files and two processes writing at once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/CdxTestUtil.h"
#include "platform/xbase/PeerTestUtil.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TestUtil.h"
#include "platform/xbase/detail/ByteOrder.h"
#include "platform/xbase/detail/CdxCheck.h"
#include "platform/xbase/detail/CdxFile.h"
#include "platform/xbase/detail/Codec.h"

namespace xbase {
namespace {

using namespace cdxtest;
namespace fs = std::filesystem;

std::vector<std::uint32_t> WalkTable(Table& t) {
    std::vector<std::uint32_t> recs;
    for (bool ok = t.GoTop(); ok && !t.Eof(); ok = t.Skip(1))
        recs.push_back(t.RecNo());
    return recs;
}

std::vector<std::uint32_t> WalkBack(Table& t) {
    std::vector<std::uint32_t> recs;
    for (bool ok = t.GoBottom(); ok && !t.Eof(); ok = t.Skip(-1))
        recs.push_back(t.RecNo());
    return recs;
}

// The change counter as another program reads it: big-endian at byte 8 of the file.
std::uint32_t CounterOnDisk(const std::string& cdx) {
    std::ifstream in(cdx, std::ios::binary);
    std::uint8_t b[12] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    return GetBe32(b + 8);
}

void PatchLE32(const std::string& file, std::uint64_t offset, std::uint32_t v) {
    std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(static_cast<std::streamoff>(offset));
    for (int i = 0; i < 4; ++i)
        io.put(static_cast<char>(v >> (8 * i)));
}

// Makes a running handle re-read the file: another writer would have stepped the counter.
void StepCounter(const std::string& cdx) {
    std::uint32_t c = CounterOnDisk(cdx) + 1;
    std::fstream io(cdx, std::ios::binary | std::ios::in | std::ios::out);
    io.seekp(8);
    for (int i = 3; i >= 0; --i)
        io.put(static_cast<char>(c >> (8 * i)));
}

CdxIndex* Attach(Table& t) {
    int code = 0;
    std::string detail;
    auto idx = CdxIndex::Open(t, code, detail);
    EXPECT_NE(idx, nullptr) << code << " " << detail;
    CdxIndex* raw = idx.get();
    t.AttachIndex(std::move(idx));
    return raw;
}

class CdxPeerTable : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* f : {"register.dbf", "register.fpt", "register.cdx"}) {
            fs::copy_file(PeerDir() + f, dir.File(f));
            fs::permissions(dir.File(f), fs::perms::owner_read | fs::perms::owner_write);
        }
        ASSERT_TRUE(table.Open(dir.File("register.dbf")));
        index = Attach(table);
        ASSERT_NE(index, nullptr);
    }
    test::TempDir dir;
    Table table;
    CdxIndex* index = nullptr;
};

TEST_F(CdxPeerTable, EveryOrderWalksAsTheOtherEngine) {
    auto expected = LoadExpectedTags(PeerDir() + "register_tags.txt");
    ASSERT_EQ(index->TagCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        ASSERT_TRUE(table.SetOrderByName(expected[i].name));
        EXPECT_EQ(table.Order(), static_cast<int>(i) + 1);
        EXPECT_EQ(WalkTable(table), expected[i].recNos);
        std::vector<std::uint32_t> back(expected[i].recNos.rbegin(), expected[i].recNos.rend());
        EXPECT_EQ(WalkBack(table), back);
        EXPECT_EQ(table.KeyCount(), expected[i].keyCount);
    }
}

TEST_F(CdxPeerTable, SeeksAsTheOtherEngine) {
    for (const char* which : {"sidname", "sbetrag", "sdate"}) {
        std::ifstream in(PeerDir() + "register_seek_" + which + ".csv");
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> p;
            std::size_t at = 0;
            for (;;) {
                auto semi = line.find(';', at);
                p.push_back(line.substr(at, semi - at));
                if (semi == std::string::npos) break;
                at = semi + 1;
            }
            ASSERT_TRUE(table.SetOrderByName(p[0]));
            std::string text = p[1].substr(2);
            Value key;
            if (p[1][0] == 'C') {
                auto b = FromHex(text);
                key = Value::Str(std::string(b.begin(), b.end()));
            } else if (p[1][0] == 'N') {
                key = Value::Num(ParseDbfNumber(text));
            } else {
                key = Value::Str(text);  // "yyyymmdd" on a date order
            }
            bool found = table.Seek(key, p[2] == "T");
            SCOPED_TRACE(line);
            EXPECT_EQ(found, p[3] == "T");
            EXPECT_EQ(table.Eof(), p[4] == "T");
            EXPECT_EQ(table.Eof() ? 0u : table.RecNo(), std::stoul(p[5]));
            ++n;
        }
        EXPECT_GT(n, 50);
    }
}

// Appends, changes, deletes and recalls through the table: every tag walks as a fresh rebuild
// of the same records does.
// The other engine's file, read through our table and index, equals its own dump (every field,
// memo and walk); after our changes it still accepts the file and reads it as we do.
TEST_F(CdxPeerTable, ReadsAsTheOtherEnginesDumpAndTakesOurChanges) {
    test::TempDir out;
    {
        SCOPED_TRACE("as written by the other engine");
        peer::ExpectPeerAgrees(table, out.File("before"));
    }
    std::mt19937 rng(5);
    ErrorScope errors(ErrorScope::kCapture);
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(table.Go(1 + rng() % table.RecordCount()));
        ASSERT_TRUE(table.RLock());
        switch (i % 5) {
            case 0:
                ASSERT_TRUE(table.Deleted() ? table.Recall() : table.Delete());
                break;
            case 1:
                ASSERT_TRUE(table.PutMemoText("TEXT", table.GetMemoText("TEXT") + " länger geschrieben"));
                break;
            case 2:
                ASSERT_TRUE(rng() % 2 ? table.ReplaceDateString("DATUM", "18991230")
                                      : table.ReplaceEmpty("DATUM"));
                break;
            default:
                ASSERT_TRUE(
                    table.ReplaceDouble("BETRAG", (static_cast<int>(rng() % 200000) - 100000) / 100.0));
                ASSERT_TRUE(table.ReplaceString("NAME", "Neu" + std::to_string(rng() % 100)));
                ASSERT_TRUE(table.ReplaceLogical("INRA", rng() % 2));
        }
        ASSERT_TRUE(table.Commit());
        table.UnlockAll();
    }
    EXPECT_TRUE(errors.Entries().empty());
    SCOPED_TRACE("changed here");
    peer::ExpectPeerAgrees(table, out.File("after"));
}

TEST_F(CdxPeerTable, ChangesLeaveEveryTagAsARebuild) {
    std::mt19937 rng(11);
    std::uint32_t counter = index->UpdateCounter();
    auto randomName = [&] {
        std::string s(7, 'A');
        for (auto& c : s)
            c = static_cast<char>((rng() % 3 ? 'A' : 'a') + rng() % 26);
        return s;
    };
    for (int i = 0; i < 600; ++i) {
        int op = static_cast<int>(rng() % 4);
        if (op == 0) {
            ASSERT_TRUE(table.AppendBlank());
        } else {
            ASSERT_TRUE(table.Go(1 + rng() % table.RecordCount()));
            ASSERT_TRUE(table.RLock());
        }
        if (op == 3) {
            table.Deleted() ? table.Recall() : table.Delete();
        } else {
            table.ReplaceString("ID", std::to_string(rng() % 10));
            table.ReplaceString("NAME", randomName());
            table.ReplaceString("KUNDE", std::to_string(rng() % 400));
            if (rng() % 5)
                table.ReplaceDate("DATUM", 40000 + rng() % 3000);
            else
                table.ReplaceEmpty("DATUM");
            table.ReplaceDouble("BETRAG", (static_cast<int>(rng() % 2000000) - 1000000) / 100.0);
            table.ReplaceLong("STATUS", static_cast<std::int32_t>(rng() % 20));
            table.ReplaceLogical("INRA", rng() % 2);
            table.ReplaceString("BETREFF", "Äpfel " + randomName());
        }
        ASSERT_TRUE(table.Commit());
        table.UnlockAll();
    }
    EXPECT_NE(index->UpdateCounter(), counter);
    CdxCheckOptions opt;
    opt.maxRecNo = table.RecordCount();
    EXPECT_EQ(CdxCheck(index->File(), opt), std::vector<std::string>{});
    std::vector<std::vector<std::uint32_t>> walks;
    for (int o = 1; o <= index->TagCount(); ++o) {
        table.SetOrder(o);
        walks.push_back(WalkTable(table));
    }
    ASSERT_TRUE(index->Rebuild());
    EXPECT_EQ(CdxCheck(index->File(), opt), std::vector<std::string>{});
    for (int o = 1; o <= index->TagCount(); ++o) {
        SCOPED_TRACE(index->TagName(o));
        table.SetOrder(o);
        EXPECT_EQ(WalkTable(table), walks[o - 1]);
    }
}

class CdxNewTable : public ::testing::Test {
  protected:
    void SetUp() override {
        path = dir.File("ARTIKEL.DBF");
        ASSERT_TRUE(
            Table::Create(path, {{"NAME", 'C', 12}, {"PREIS", 'N', 10, 2}, {"DATUM", 'D'}, {"AKTIV", 'L'}}));
        ASSERT_TRUE(table.Open(path));
        const char* names[] = {"müller", "Meier", "MAIER", "Zander", "abel", "Özdemir", "Meier", "Bauer"};
        for (int i = 0; i < 8; ++i) {
            ASSERT_TRUE(table.AppendBlank());
            table.ReplaceString("NAME", names[i]);
            table.ReplaceDouble("PREIS", (i % 2 ? -1 : 1) * (i * 10.5));
            table.ReplaceDate("DATUM", i == 3 ? kEmptyDate : 45000 + (i * 37) % 11);
            table.ReplaceLogical("AKTIV", i % 3 != 0);
            ASSERT_TRUE(table.Commit());
        }
        int code = 0;
        std::string detail;
        auto idx = CdxIndex::Create(table,
                                    {{"SNAME", "UPPER(NAME)", "", false, false, false},
                                     {"SPREIS", "PREIS", "", false, false, false},
                                     {"SDATUM", "DATUM", "", false, false, false},
                                     {"SNAMEAB", "UPPER(NAME)", "", true, false, false},
                                     {"SAKTIV", "UPPER(NAME)", "AKTIV", false, false, false},
                                     {"SHAND", "NAME", "", false, false, true}},
                                    code, detail);
        ASSERT_NE(idx, nullptr) << code << detail;
        index = idx.get();
        table.AttachIndex(std::move(idx));
        ASSERT_EQ(CdxIndex::IndexFileName(path), dir.File("ARTIKEL.CDX"));
    }
    test::TempDir dir;
    std::string path;
    Table table;
    CdxIndex* index = nullptr;
};

// 30.12.1899 and the days before it are keyed like any date; only the empty date sorts first.
TEST_F(CdxNewTable, DayZeroIsKeyedAsADateAndApartFromTheEmptyDate) {
    for (auto [rec, date] : {std::pair{1u, "18991230"}, {2u, "18991229"}, {5u, "18991230"}}) {
        ASSERT_TRUE(table.Go(rec));
        ASSERT_TRUE(table.ReplaceDateString("DATUM", date));
        ASSERT_TRUE(table.Commit());
    }
    table.UnlockAll();
    ASSERT_TRUE(table.SetOrderByName("SDATUM"));
    std::vector<std::uint32_t> walk = WalkTable(table);
    ASSERT_GE(walk.size(), 4u);
    EXPECT_EQ(std::vector<std::uint32_t>(walk.begin(), walk.begin() + 4),
              (std::vector<std::uint32_t>{4, 2, 1, 5}));
    EXPECT_TRUE(table.Seek(Value::DateDays(0), false));
    EXPECT_EQ(table.RecNo(), 1u);
    EXPECT_TRUE(table.Seek(Value::Str("18991229"), false));
    EXPECT_EQ(table.RecNo(), 2u);
    EXPECT_TRUE(table.Seek(Value::EmptyDate(), false));
    EXPECT_EQ(table.RecNo(), 4u);
    Value key;
    ASSERT_TRUE(table.CurrentKey(key));
    EXPECT_TRUE(key.IsEmptyDate());
    ASSERT_TRUE(table.Go(1));
    ASSERT_TRUE(table.CurrentKey(key));
    EXPECT_EQ(key.number, 0);
    EXPECT_EQ(table.EvalString("QKeyVal(\"SDATUM\")"), "18991230");
    CdxCheckOptions opt;
    opt.maxRecNo = table.RecordCount();
    EXPECT_EQ(CdxCheck(index->File(), opt), std::vector<std::string>{});
}

TEST_F(CdxNewTable, OrdersSortByTheirKeys) {
    table.SetOrderByName("sname");
    // Upper-cased CP1252 bytes: Ö (0xD6) after Z; equal keys by record number.
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{5, 8, 3, 2, 7, 1, 4, 6}));
    table.SetOrderByName("SNAMEAB");
    EXPECT_TRUE(table.IsIndexFlipped());
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{6, 4, 1, 7, 2, 3, 8, 5}));
    table.SetOrderByName("SPREIS");
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{8, 6, 4, 2, 1, 3, 5, 7}));
    table.SetOrderByName("SDATUM");
    EXPECT_EQ(WalkTable(table).front(), 4u);  // the empty date first
    table.SetOrderByName("SAKTIV");
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{5, 8, 3, 2, 6}));
    EXPECT_EQ(table.KeyCount(), 5u);
    // The hand-filled tag stays empty until the table fills it.
    table.SetOrderByName("SHAND");
    EXPECT_TRUE(WalkTable(table).empty());
    EXPECT_TRUE(index->AddKey(6, Value::Str("x"), 3));
    EXPECT_TRUE(index->AddKey(6, Value::Str("a"), 5));
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{5, 3}));
    // Going to a record puts the order on the key the table gave it.
    ASSERT_TRUE(table.Go(3));
    ASSERT_TRUE(table.Skip(-1));
    EXPECT_EQ(table.RecNo(), 5u);
    ASSERT_TRUE(table.Go(5));
    ASSERT_TRUE(table.Skip(1));
    EXPECT_EQ(table.RecNo(), 3u);
    EXPECT_FALSE(table.Skip(1));
    // QKeyVal of a hand-filled tag is the key the table gave the record; the query of the
    // prepared queries ("every record with a key in the tag") selects exactly those records.
    ASSERT_TRUE(table.Go(3));
    EXPECT_EQ(table.EvalString("QKeyVal(\"SHAND\")"), "x           ");
    ASSERT_TRUE(table.Go(1));
    EXPECT_EQ(table.EvalString("QKeyVal(\"SHAND\")"), "");
    table.SetOrder(0);
    ASSERT_GT(table.Query("QKeyVal(\"SHAND\")>=\" \""), 0u);
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{3, 5}));
    table.ClearQuery();
    table.SetOrderByName("SHAND");
    ASSERT_TRUE(table.Go(3));
    table.ReplaceString("NAME", "Neu");
    ASSERT_TRUE(table.Commit());
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{5, 3}));
    EXPECT_TRUE(index->DeleteKey(6, Value::Str("x"), 3));
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{5}));
}

TEST_F(CdxNewTable, SeekScopeFlipAndKeys) {
    table.SetOrderByName("SNAME");
    EXPECT_TRUE(table.Seek(Value::Str("MEIER"), false));
    EXPECT_EQ(table.RecNo(), 2u);
    ASSERT_TRUE(table.Skip(1));
    EXPECT_EQ(table.RecNo(), 7u);
    EXPECT_TRUE(table.Seek(Value::Str("M"), false));
    EXPECT_EQ(table.RecNo(), 3u);
    EXPECT_FALSE(table.Seek(Value::Str("MEIERX"), false));
    EXPECT_TRUE(table.Eof());
    EXPECT_FALSE(table.Seek(Value::Str("N"), true));
    EXPECT_EQ(table.RecNo(), 4u);
    Value key;
    ASSERT_TRUE(table.CurrentKey(key));
    EXPECT_EQ(key.text, "ZANDER      ");
    // Scope on the keys beginning with "M".
    ASSERT_TRUE(table.SetScope(Value::Str("M"), Value::Str("")));
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{3, 2, 7, 1}));
    EXPECT_EQ(WalkBack(table), (std::vector<std::uint32_t>{1, 7, 2, 3}));
    EXPECT_EQ(table.KeyCount(), 4u);
    EXPECT_FALSE(table.Seek(Value::Str("A"), false));
    EXPECT_TRUE(table.Seek(Value::Str("MEIER"), false));
    EXPECT_FALSE(table.Seek(Value::Str("A"), true));
    EXPECT_EQ(table.RecNo(), 3u);  // before the scope: its first key
    table.IndexFlip();
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{1, 7, 2, 3}));
    EXPECT_TRUE(table.Seek(Value::Str("MEIER"), false));  // the first in walk order
    EXPECT_EQ(table.RecNo(), 7u);
    table.IndexFlip();
    ASSERT_TRUE(table.SetScope(Value::Str("B"), Value::Str("MAIER")));
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{8, 3}));
    EXPECT_FALSE(table.SetScope(Value::Str("Z"), Value::Str("A")));
    ASSERT_TRUE(table.ClearScope());
    EXPECT_EQ(table.KeyCount(), 8u);
    // A descending tag seeks in its walk order: the first key (from the top) that begins with
    // the key, and a soft miss stands on the next key downwards.
    table.SetOrderByName("SNAMEAB");
    EXPECT_TRUE(table.Seek(Value::Str("MEIER"), false));
    EXPECT_EQ(table.RecNo(), 7u);
    ASSERT_TRUE(table.Skip(1));
    EXPECT_EQ(table.RecNo(), 2u);
    EXPECT_TRUE(table.Seek(Value::Str("M"), false));
    EXPECT_EQ(table.RecNo(), 1u);
    EXPECT_FALSE(table.Seek(Value::Str("N"), true));
    EXPECT_EQ(table.RecNo(), 1u);
    EXPECT_FALSE(table.Seek(Value::Str("AA"), true));
    EXPECT_TRUE(table.Eof());
    // Numeric and date orders take numbers and dates, or their text.
    table.SetOrderByName("SPREIS");
    EXPECT_TRUE(table.Seek(Value::Num(-52.5), false));
    EXPECT_EQ(table.RecNo(), 6u);
    EXPECT_TRUE(table.Seek(Value::Str("-31.5"), false));
    EXPECT_EQ(table.RecNo(), 4u);
    ASSERT_TRUE(table.CurrentKey(key));
    EXPECT_EQ(key.number, -31.5);
    table.SetOrderByName("SDATUM");
    ASSERT_TRUE(table.Go(2));
    EXPECT_TRUE(table.Seek(table.GetValue(table.FieldIndex("DATUM")), false));
    EXPECT_TRUE(table.Seek(Value::Str(table.GetDateString("DATUM")), false));
    EXPECT_TRUE(table.Seek(Value::Str("        "), false));
    EXPECT_EQ(table.RecNo(), 4u);
    // QKeyVal gives the key text of a tag.
    ASSERT_TRUE(table.Go(1));
    EXPECT_EQ(table.EvalString("QKeyVal(\"SNAME\")"), "MÜLLER      ");
    EXPECT_EQ(table.EvalString("QKeyVal(\"SDATUM\")"), table.GetDateString("DATUM"));
    EXPECT_EQ(table.EvalString("QKeyVal(\"SAKTIV\")"), "");
}

TEST_F(CdxNewTable, NavigationKeepsToTheQuery) {
    table.SetOrderByName("SNAME");
    ASSERT_GT(table.Query("PREIS > 0"), 0u);
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{5, 3, 7}));
    EXPECT_EQ(WalkBack(table), (std::vector<std::uint32_t>{7, 3, 5}));
    EXPECT_EQ(table.KeyCount(), 3u);
    EXPECT_TRUE(table.Seek(Value::Str("MEIER"), false));
    EXPECT_EQ(table.RecNo(), 7u);  // record 2 is outside the query
    table.ClearQuery();
    EXPECT_EQ(WalkTable(table).size(), 8u);
}

TEST_F(CdxNewTable, EndsOfAnOrderSetEofAndBof) {
    table.SetOrderByName("SNAME");
    ASSERT_TRUE(table.GoTop());
    EXPECT_FALSE(table.Skip(-1));
    EXPECT_TRUE(table.Bof());
    EXPECT_FALSE(table.Eof());
    EXPECT_EQ(table.RecNo(), 5u);  // stays on the first key
    ASSERT_TRUE(table.GoBottom());
    EXPECT_EQ(table.RecNo(), 6u);
    EXPECT_FALSE(table.Skip(1));
    EXPECT_TRUE(table.Eof());
    // From the end one step back is the last key again.
    EXPECT_TRUE(table.Skip(-1));
    EXPECT_EQ(table.RecNo(), 6u);
    table.IndexFlip();
    ASSERT_TRUE(table.GoTop());
    EXPECT_EQ(table.RecNo(), 6u);
    EXPECT_FALSE(table.Skip(-1));
    EXPECT_TRUE(table.Bof());
    ASSERT_TRUE(table.SetScope(Value::Str("X"), Value::Str("")));
    EXPECT_FALSE(table.GoTop());
    EXPECT_TRUE(table.Eof());
    EXPECT_EQ(table.KeyCount(), 0u);
}

// Every record written steps the counter that other programs poll, whether keys changed or not.
TEST_F(CdxNewTable, EveryWriteStepsTheCounter) {
    std::string cdx = dir.File("ARTIKEL.CDX");
    struct Case {
        const char* what;
        std::function<bool()> write;
    } cases[] = {
        {"append",
         [&] { return table.AppendBlank() && table.ReplaceString("NAME", "Neu") && table.Commit(); }},
        {"key changed",
         [&] { return table.Go(2) && table.ReplaceString("NAME", "Anders") && table.Commit(); }},
        {"no key changed",
         [&] { return table.Go(2) && table.ReplaceString("NAME", "Anders") && table.Commit(); }},
        {"delete", [&] { return table.Go(3) && table.Delete() && table.Commit(); }},
        {"recall", [&] { return table.Go(3) && table.Recall() && table.Commit(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint32_t before = CounterOnDisk(cdx);
        ASSERT_TRUE(c.write());
        EXPECT_NE(CounterOnDisk(cdx), before);
        EXPECT_EQ(CounterOnDisk(cdx), index->UpdateCounter());
    }
    std::uint32_t before = CounterOnDisk(cdx);
    table.SetOrderByName("SNAME");
    WalkTable(table);
    table.Seek(Value::Str("M"), false);
    EXPECT_EQ(CounterOnDisk(cdx), before);  // reading writes nothing
}

// A tag added to an open index is filled from the records and kept up to date; logical keys
// sort false before true; a deleted tag gives its pages back.
TEST_F(CdxNewTable, AddAndDeleteTags) {
    std::uint64_t size = fs::file_size(dir.File("ARTIKEL.CDX"));
    Table other;
    ASSERT_TRUE(other.Open(path));
    Attach(other);
    int order = index->AddTag({"SAKT", "AKTIV", "", false, false, false});
    ASSERT_EQ(order, 7);
    EXPECT_EQ(index->TagByName("sakt"), 7);
    EXPECT_EQ(index->KeyExpression(7), "AKTIV");
    table.SetOrder(order);
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{1, 4, 7, 2, 3, 5, 6, 8}));
    EXPECT_TRUE(table.Seek(Value::Bool(true), false));
    EXPECT_EQ(table.RecNo(), 2u);
    ASSERT_TRUE(table.Go(2));
    table.ReplaceLogical("AKTIV", false);
    ASSERT_TRUE(table.Commit());
    EXPECT_EQ(WalkTable(table), (std::vector<std::uint32_t>{1, 2, 4, 7, 3, 5, 6, 8}));
    // Another handle on the file finds the new tag at its next access.
    other.SetOrder(1);
    other.GoTop();
    ASSERT_TRUE(other.SetOrderByName("SAKT"));
    EXPECT_EQ(WalkTable(other), (std::vector<std::uint32_t>{1, 2, 4, 7, 3, 5, 6, 8}));
    EXPECT_EQ(index->AddTag({"SAKT", "NAME", "", false, false, false}), 0);  // the name exists
    EXPECT_EQ(CdxCheck(index->File()), std::vector<std::string>{});

    table.SetOrderByName("SNAME");
    ASSERT_TRUE(index->DeleteTag("SAKT"));
    EXPECT_FALSE(index->DeleteTag("SAKT"));
    EXPECT_EQ(index->TagCount(), 6);
    EXPECT_EQ(table.Order(), 1);
    EXPECT_EQ(index->AddTag({"SAKT2", "AKTIV", "", true, false, false}), 7);
    // The freed leaf is used again; only the new tag's header grows the file.
    EXPECT_EQ(fs::file_size(dir.File("ARTIKEL.CDX")), size + 5 * kCdxPageSize);
    EXPECT_EQ(CdxCheck(index->File()), std::vector<std::string>{});
    other.GoTop();
    EXPECT_EQ(other.Order(), 0);  // its tag is gone
}

// A rebuild through one handle while another walks: the walker goes on and sees every key once,
// in a later tag (the rebuild moves it) and in the first one (its header stays in place).
TEST_F(CdxNewTable, RebuildByAnotherHandleDuringAWalk) {
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(table.AppendBlank());
        table.ReplaceString("NAME", "R" + std::to_string(i * 7919 % 1000));
        table.ReplaceDouble("PREIS", (i * 37) % 101);
        ASSERT_TRUE(table.Commit());
    }
    Table other;
    ASSERT_TRUE(other.Open(path));
    CdxIndex* otherIndex = Attach(other);
    for (const char* tag : {"SPREIS", "SNAME"}) {
        SCOPED_TRACE(tag);
        table.SetOrderByName(tag);
        std::vector<std::uint32_t> expected = WalkTable(table);
        std::uint32_t header = index->File().FindTag(tag)->HeaderOffset();
        std::vector<std::uint32_t> seen;
        bool ok = table.GoTop();
        for (int i = 0; ok && i < 100; ++i, ok = table.Skip(1))
            seen.push_back(table.RecNo());
        ASSERT_TRUE(otherIndex->Rebuild());
        for (; ok && !table.Eof(); ok = table.Skip(1))
            seen.push_back(table.RecNo());
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(CdxCheck(index->File()), std::vector<std::string>{});
        if (std::string(tag) == "SPREIS") {
            EXPECT_NE(index->File().FindTag(tag)->HeaderOffset(), header);
        }
    }
}

// A walk steps inside the leaf it holds without the lock only while the file is unchanged: a
// key another handle removes or adds right ahead of it, in the same leaf, is seen at the next
// step, forwards and backwards.
TEST_F(CdxNewTable, WalkSeesChangesAheadOfItInItsLeaf) {
    Table other;
    ASSERT_TRUE(other.Open(path));
    Attach(other);
    struct Case {
        const char* what;
        int dir;
        bool remove;  // remove the next record's key (else add one right after the current)
    } cases[] = {{"forwards, removed", 1, true},
                 {"forwards, added", 1, false},
                 {"backwards, removed", -1, true},
                 {"backwards, added", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        table.SetOrderByName("SPREIS");
        std::vector<std::uint32_t> walk = c.dir > 0 ? WalkTable(table) : WalkBack(table);
        ASSERT_GE(walk.size(), 4u);
        ASSERT_TRUE(c.dir > 0 ? table.GoTop() : table.GoBottom());
        ASSERT_TRUE(table.Skip(c.dir));  // on walk[1], its leaf in the cursor
        ASSERT_EQ(table.RecNo(), walk[1]);
        double here = table.GetDouble("PREIS");
        std::uint32_t expected;
        if (c.remove) {
            ASSERT_TRUE(other.Go(walk[2]));
            ASSERT_TRUE(other.ReplaceDouble("PREIS", c.dir > 0 ? -99999 : 99999));  // to the far end
            ASSERT_TRUE(other.Commit());
            expected = walk[3];
        } else {
            ASSERT_TRUE(other.AppendBlank());
            other.ReplaceString("NAME", "Neu");
            // Equal keys stand in record order: the new record comes right after walk[1] going
            // forwards; going backwards a key just below comes next.
            ASSERT_TRUE(other.ReplaceDouble("PREIS", c.dir > 0 ? here : here - 0.01));
            ASSERT_TRUE(other.Commit());
            expected = other.RecNo();
        }
        ASSERT_TRUE(table.Skip(c.dir));
        EXPECT_EQ(table.RecNo(), expected);
    }
}

// An index whose change failed half-way no longer matches the table; it must not open as if it
// did, so that the table rebuilds it.
TEST_F(CdxNewTable, FailedMaintenanceLeavesAnIndexTheNextOpenRefuses) {
    std::string cdx = dir.File("ARTIKEL.CDX");
    CdxTag& tag = *index->File().Tags()[0];
    std::uint32_t root = index->File().RootOf(tag);
    std::uint32_t rootStart = 0;
    {
        std::ifstream in(cdx, std::ios::binary);
        in.seekg(root);
        std::uint8_t b[4] = {};
        in.read(reinterpret_cast<char*>(b), 4);
        rootStart = GetLe32(b);
    }
    PatchLE32(cdx, root, 0xFFFFFFFF);  // page kind and key count nonsense
    StepCounter(cdx);
    ASSERT_TRUE(table.Go(2));
    table.ReplaceString("NAME", "Kaputt");
    EXPECT_FALSE(table.Commit());
    EXPECT_EQ(table.GetString("NAME").substr(0, 6), "Kaputt");  // the record is written all the same
    table.DetachIndex();
    // Every page reads again, but the tags still hold the old key of record 2: only the mark
    // left by the failed change tells.
    PatchLE32(cdx, root, rootStart);
    int code = 0;
    std::string detail;
    EXPECT_EQ(CdxIndex::Open(table, code, detail), nullptr);
    EXPECT_EQ(code, err::kIndexFormat);
}

// A sibling chain that loops back makes a walk stop with an error instead of running forever.
TEST_F(CdxNewTable, LoopingLeafChainEndsTheWalk) {
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(table.AppendBlank());
        table.ReplaceString("NAME", "N" + std::to_string(i * 7919 % 100000));
        ASSERT_TRUE(table.Commit());
    }
    CdxFile& f = index->File();
    CdxTag& tag = *f.FindTag("SNAME");
    CdxNode node;
    f.ReadNode(tag, f.RootOf(tag), node);
    while (!node.Leaf())
        f.ReadNode(tag, node.children[0], node);
    std::uint32_t first = node.offset;
    ASSERT_NE(node.right, kCdxNoPage);
    f.ReadNode(tag, node.right, node);
    ASSERT_NE(node.right, kCdxNoPage);
    PatchLE32(dir.File("ARTIKEL.CDX"), node.offset + 8, first);
    StepCounter(dir.File("ARTIKEL.CDX"));
    EXPECT_FALSE(CdxCheck(f).empty());
    table.SetOrderByName("SNAME");
    std::size_t steps = 0;
    for (bool ok = table.GoTop(); ok && !table.Eof() && steps < 5000; ok = table.Skip(1))
        ++steps;
    EXPECT_LT(steps, 408u);
    EXPECT_TRUE(table.Eof());
}

TEST_F(CdxNewTable, MissingAndDamagedIndexFilesAreRefused) {
    table.DetachIndex();
    std::string cdx = dir.File("ARTIKEL.CDX");
    auto open = [&](int& code) {
        std::string detail;
        code = 0;
        return CdxIndex::Open(table, code, detail) != nullptr;
    };
    int code;
    EXPECT_TRUE(open(code));
    std::vector<char> good;
    {
        std::ifstream in(cdx, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto write = [&](const std::vector<char>& bytes) {
        std::ofstream out(cdx, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
    // A tag whose root page is damaged.
    {
        std::vector<char> bad = good;
        std::uint32_t root = 0;
        {
            auto f = CdxFile::Open(cdx, true);
            root = f->RootOf(*f->Tags()[2]);
        }
        bad[root] = bad[root + 1] = static_cast<char>(0xFF);
        write(bad);
        EXPECT_FALSE(open(code));
        EXPECT_EQ(code, err::kIndexFormat);
        write(good);
    }
    // A sound file whose key expressions name fields the table does not have.
    {
        std::string otherPath = dir.File("OTHER.DBF");
        ASSERT_TRUE(Table::Create(otherPath, {{"NUMMER", 'N', 5}}));
        fs::copy_file(cdx, dir.File("OTHER.CDX"));
        Table other;
        ASSERT_TRUE(other.Open(otherPath));
        std::string detail;
        int c = 0;
        EXPECT_EQ(CdxIndex::Open(other, c, detail), nullptr);
        EXPECT_NE(c, 0);
        EXPECT_NE(detail.find("SNAME"), std::string::npos) << detail;
    }
    fs::remove(cdx);
    EXPECT_FALSE(open(code));
    EXPECT_EQ(code, err::kFileOpen);
    write(std::vector<char>(good.begin(), good.begin() + 700));
    EXPECT_FALSE(open(code));
    EXPECT_EQ(code, err::kIndexFormat);
    write(std::vector<char>(4096, 'x'));
    EXPECT_FALSE(open(code));
    EXPECT_EQ(code, err::kIndexFormat);
    // A few damaged bytes: refused with a reason, or opened; then every walk ends, a structure the
    // checker finds sound walks every record of its tags once, and what goes wrong is reported
    // as a damaged index.
    std::mt19937 rng(5);
    const std::uint32_t records = table.RecordCount();
    int refused = 0, sound = 0;
    for (int i = 0; i < 400; ++i) {
        SCOPED_TRACE("damage " + std::to_string(i));
        std::vector<char> bad = good;
        for (int k = 0; k < 1 + i % 3; ++k)
            bad[rng() % bad.size()] = static_cast<char>(rng());
        write(bad);
        std::string detail;
        int c = 0;
        ErrorScope errors(ErrorScope::kCapture);
        auto idx = CdxIndex::Open(table, c, detail);
        if (!idx) {
            EXPECT_NE(c, 0);
            EXPECT_FALSE(detail.empty());
            ++refused;
            continue;
        }
        CdxIndex* raw = idx.get();
        table.AttachIndex(std::move(idx));
        CdxCheckOptions opt;
        opt.maxRecNo = records;
        bool checked = CdxCheck(raw->File(), opt).empty();
        sound += checked;
        for (int o = 1; o <= raw->TagCount(); ++o) {
            table.SetOrder(o);
            std::uint32_t steps = 0;
            for (bool ok = table.GoTop(); ok && !table.Eof() && steps <= 2 * records; ok = table.Skip(1))
                ++steps;
            EXPECT_LE(steps, records) << raw->TagName(o);
            if (checked) {
                EXPECT_TRUE(table.Eof()) << raw->TagName(o);
                EXPECT_EQ(steps, raw->KeyCount()) << raw->TagName(o);
            }
            if (raw->KeyType() == ValueType::Character) table.Seek(Value::Str("MEIER"), true);
        }
        for (const auto& e : errors.Entries())
            EXPECT_EQ(e.code, err::kIndexFormat) << e.detail;
        if (checked) {
            EXPECT_TRUE(errors.Entries().empty());
        }
        table.DetachIndex();
    }
    // The damage reached both kinds of outcome.
    EXPECT_GT(refused, 0);
    EXPECT_GT(sound, 0);
}

// Another handle makes the index anew: the first tag keeps its name and its place in the file
// but gets a longer key. The open index must take it as a new tag (expression, key length) and
// neither keep its place in the old one nor write the new keys into buffers of the old size.
// Keys over STR without a length that an earlier version wrote ten places wide, where a field
// N 12.6 now shows in twelve: the index is refused, so that the table framework builds it anew.
// Where the width stays (a field N 10.0) the index opens.
TEST(CdxStrWidth, TenPlaceKeysOfAnEarlierVersionAreRefused) {
    const struct {
        const char* written;  // the expression whose keys the file holds
        const char* stored;   // the expression the file names
        bool opens;
    } cases[] = {
        {"UPPER(KAT)+STR(WANN,10)", "UPPER(KAT)+STR(WANN)", false},
        {"UPPER(KAT)+STR(WANN)", "UPPER(KAT)+STR(WANN)", true},
        {"UPPER(KAT)+STR(NR,10)", "UPPER(KAT)+STR(NR)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        test::TempDir dir;
        const std::string path = dir.File("hist.dbf");
        ASSERT_TRUE(Table::Create(path, {{"KAT", 'C', 1}, {"WANN", 'N', 12, 6}, {"NR", 'N', 10, 0}}));
        Table t;
        ASSERT_TRUE(t.Open(path, true));
        for (double wann : {46022.5, 1.25}) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("KAT", "U");
            ASSERT_TRUE(t.ReplaceDouble("WANN", wann));
            ASSERT_TRUE(t.ReplaceDouble("NR", wann));
            ASSERT_TRUE(t.Commit());
        }
        int code = 0;
        std::string detail;
        ASSERT_NE(CdxIndex::Create(t, {{"SKAT", c.written, ""}}, code, detail), nullptr) << detail;
        {
            std::fstream f(dir.File("hist.cdx"), std::ios::in | std::ios::out | std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            std::size_t at = bytes.find(c.written);
            ASSERT_NE(at, std::string::npos);
            std::string named = c.stored;
            named.resize(std::strlen(c.written), ' ');
            f.seekp(static_cast<std::streamoff>(at));
            f.write(named.data(), static_cast<std::streamsize>(named.size()));
        }
        auto index = CdxIndex::Open(t, code, detail);
        EXPECT_EQ(index != nullptr, c.opens) << detail;
        if (!c.opens) {
            EXPECT_EQ(code, err::kIndexFormat);
            EXPECT_EQ(detail, "SKAT: Schlüssellänge passt nicht zum Ausdruck");
        }
    }
}

TEST_F(CdxNewTable, ATagMadeAnewWithAnotherKeyIsTakenAsNew) {
    table.SetOrderByName("SNAME");
    ASSERT_TRUE(table.GoTop());
    ASSERT_TRUE(table.Skip(1));
    {
        Table other;
        ASSERT_TRUE(other.Open(path));
        int code = 0;
        std::string detail;
        ASSERT_NE(CdxIndex::Create(other, {{"SNAME", "UPPER(NAME)+DTOS(DATUM)", "", false, false, false}},
                                   code, detail),
                  nullptr)
            << detail;
    }
    table.Skip(1);
    EXPECT_EQ(index->TagCount(), 1);
    EXPECT_EQ(index->KeyExpression(1), "UPPER(NAME)+DTOS(DATUM)");
    EXPECT_EQ(index->File().Tags()[0]->KeyLength(), 20);
    ASSERT_TRUE(table.Go(5));
    table.ReplaceString("NAME", "Zorro");
    ASSERT_TRUE(table.Commit());
    ASSERT_TRUE(table.SetOrderByName("SNAME"));
    // The two Meier sort by their dates now.
    std::vector<std::uint32_t> walk = WalkTable(table);
    EXPECT_EQ(walk, (std::vector<std::uint32_t>{8, 3, 7, 2, 1, 4, 5, 6}));
    EXPECT_EQ(CdxCheck(index->File()), std::vector<std::string>{});
    ASSERT_TRUE(index->Rebuild());
    EXPECT_EQ(WalkTable(table), walk);
}

// Whether another process could take the index file's lock for a change now.
bool IndexLockFree(const std::string& cdx) {
    int fd = ::open(cdx.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0x7FFFFFFE;
    fl.l_len = 1;
    bool free = ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
    ::close(fd);
    return free;
}

// Another program adds a tag whose key this table cannot compute: reads and writes through
// the open index fail, but give the file's lock back, so that other processes go on.
TEST_F(CdxNewTable, ATagThatDoesNotFitTheTableLeavesTheLockFree) {
    std::string cdx = dir.File("ARTIKEL.CDX");
    table.SetOrderByName("SNAME");
    ASSERT_TRUE(table.GoTop());
    {
        auto other = CdxFile::Open(cdx, false);
        CdxTagSpec spec;
        spec.name = "FREMD";
        spec.keyExpr = "KEINFELD";
        spec.keyLength = 4;
        other->AddTag(spec);
    }
    table.Skip(1);
    EXPECT_TRUE(IndexLockFree(cdx));
    ASSERT_TRUE(table.Go(2));
    table.ReplaceString("NAME", "Anders");
    EXPECT_FALSE(table.Commit());
    EXPECT_TRUE(IndexLockFree(cdx));
}

// The table's error callback may wait for the user (a message box): the index file's lock is
// given back before an error of the index goes there.
TEST_F(CdxNewTable, ErrorsReachTheCallbackWithTheLockFree) {
    std::string cdx = dir.File("ARTIKEL.CDX");
    std::vector<bool> lockFree;
    {
        ErrorScope restores(ErrorScope::kQuiet, table.Env());
        table.Env().SetErrorCallback([&](const ErrorInfo&) { lockFree.push_back(IndexLockFree(cdx)); });
        table.SetOrderByName("SNAME");
        EXPECT_FALSE(table.Seek(Value::Num(1), false));  // a number on a character order
    }
    EXPECT_EQ(lockFree, std::vector<bool>{true});
}

// A page found damaged while the index reads: the report names the file and the step in German,
// the lock is free when it goes out, and the walk stops instead of giving records.
TEST_F(CdxNewTable, DamageFoundWhileReadingIsReportedInGermanWithTheLockFree) {
    std::string cdx = dir.File("ARTIKEL.CDX");
    CdxTag& tag = *index->File().Tags()[0];
    std::uint32_t root = index->File().RootOf(tag);
    ASSERT_TRUE(table.SetOrderByName(tag.Name()));
    PatchLE32(cdx, root, 0xFFFFFFFF);  // page kind and key count nonsense
    StepCounter(cdx);
    std::vector<std::string> details;
    std::vector<bool> lockFree;
    ErrorScope restores(ErrorScope::kQuiet, table.Env());
    table.Env().SetErrorCallback([&](const ErrorInfo& e) {
        details.push_back(e.detail);
        lockFree.push_back(IndexLockFree(cdx));
    });
    EXPECT_FALSE(table.Seek(Value::Str("N"), true));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0], cdx + ": Suche: Indexdatei beschädigt: Knotenart");
    EXPECT_EQ(lockFree, std::vector<bool>{true});
    EXPECT_EQ(table.LastError().code, err::kIndexFormat);
}

// Bit widths in a leaf's header that leave no room for its fields are refused on open, never
// read (a trailing count 64 bits up is beyond any entry).
TEST_F(CdxNewTable, LeafBitWidthsOutOfRangeAreRefused) {
    std::string cdx = dir.File("ARTIKEL.CDX");
    std::uint32_t root = index->File().RootOf(*index->File().FindTag("SNAME"));
    table.DetachIndex();
    std::vector<char> good;
    {
        std::ifstream in(cdx, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    struct Case {
        std::uint8_t recBits, dupBits, trailBits, bytes;
    } cases[] = {{32, 32, 0, 8}, {8, 56, 0, 8}, {33, 4, 4, 8}, {16, 4, 4, 0}, {16, 4, 4, 9}, {24, 8, 8, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.recBits) << "/" << int(c.dupBits) << "/"
                                          << int(c.trailBits) << "/" << int(c.bytes));
        std::vector<char> bad = good;
        bad[root + 20] = static_cast<char>(c.recBits);
        bad[root + 21] = static_cast<char>(c.dupBits);
        bad[root + 22] = static_cast<char>(c.trailBits);
        bad[root + 23] = static_cast<char>(c.bytes);
        {
            std::ofstream out(cdx, std::ios::binary | std::ios::trunc);
            out.write(bad.data(), static_cast<std::streamsize>(bad.size()));
        }
        int code = 0;
        std::string detail;
        EXPECT_EQ(CdxIndex::Open(table, code, detail), nullptr);
        EXPECT_EQ(code, err::kIndexFormat);
    }
}

// Two processes append, change, delete and recall records of one table at the same time; the
// index stays one sound tree that equals a rebuild.
TEST(CdxTwoProcesses, RandomChangesKeepOneConsistentIndex) {
    test::TempDir dir;
    std::string path = dir.File("SHARED.DBF");
    ASSERT_TRUE(
        Table::Create(path, {{"WHO", 'C', 1}, {"NAME", 'C', 10}, {"WERT", 'N', 10, 2}, {"DATUM", 'D'}}));
    {
        Table t;
        ASSERT_TRUE(t.Open(path));
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("NAME", "START" + std::to_string(i));
            ASSERT_TRUE(t.Commit());
        }
        int code;
        std::string detail;
        ASSERT_NE(CdxIndex::Create(t,
                                   {{"SNAME", "UPPER(NAME)", "", false, false, false},
                                    {"SWERT", "WERT", "", true, false, false},
                                    {"SDATUM", "DATUM", "!DELETED()", false, false, false}},
                                   code, detail),
                  nullptr);
    }
    constexpr int kOpsEach = 50000;
    auto worker = [&](char who, unsigned seed) {
        Table t;
        if (!t.Open(path)) return 1;
        int code;
        std::string detail;
        auto idx = CdxIndex::Open(t, code, detail);
        if (!idx) return 2;
        t.AttachIndex(std::move(idx));
        t.SetOrder(1);
        std::mt19937 rng(seed);
        for (int i = 0; i < kOpsEach; ++i) {
            // Every operation writes one record (append, change, delete or recall).
            int op = static_cast<int>(rng() % 10);
            if (op == 0) {
                if (!t.AppendBlank()) return 3;
            } else {
                if (!t.Go(1 + rng() % t.RecordCount())) return 4;
                if (!t.RLock()) {
                    --i;
                    continue;
                }
            }
            if (op == 9) {
                bool ok = t.Deleted() ? t.Recall() : t.Delete();
                if (!ok) return 5;
            } else {
                t.ReplaceString("WHO", std::string(1, who));
                std::string name(1 + rng() % 9, 'A');
                for (auto& c : name)
                    c = static_cast<char>('A' + rng() % 4);
                t.ReplaceString("NAME", name);
                t.ReplaceDouble("WERT", static_cast<double>(rng() % 1000) / 4);
                t.ReplaceDate("DATUM", rng() % 4 ? 44000 + rng() % 100 : kEmptyDate);
            }
            if (!t.Commit()) return 6;
            t.UnlockAll();
            if (rng() % 4 == 0) {
                // Navigation in key order while the other process writes.
                t.Seek(Value::Str(std::string(1, static_cast<char>('A' + rng() % 4))), true);
                for (int s = 0; s < 5 && !t.Eof(); ++s)
                    t.Skip(rng() % 2 ? 1 : -1);
            }
        }
        return 0;
    };
    auto spawn = [](const std::function<int()>& body) {
        pid_t pid = fork();
        if (pid == 0) _exit(body());
        return pid;
    };
    auto wait = [](pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    };
    pid_t a = spawn([&] { return worker('A', 1); });
    pid_t b = spawn([&] { return worker('B', 2); });
    ASSERT_EQ(wait(a), 0);
    ASSERT_EQ(wait(b), 0);

    Table t;
    ASSERT_TRUE(t.Open(path));
    CdxIndex* index = Attach(t);
    ASSERT_NE(index, nullptr);
    CdxCheckOptions opt;
    opt.maxRecNo = t.RecordCount();
    EXPECT_EQ(CdxCheck(index->File(), opt), std::vector<std::string>{});
    std::vector<std::vector<std::uint32_t>> walks;
    for (int o = 1; o <= 3; ++o) {
        t.SetOrder(o);
        walks.push_back(WalkTable(t));
    }
    EXPECT_GT(walks[0].size(), 1000u);
    ASSERT_TRUE(index->Rebuild());
    for (int o = 1; o <= 3; ++o) {
        SCOPED_TRACE(o);
        t.SetOrder(o);
        EXPECT_EQ(WalkTable(t), walks[o - 1]);
    }
}

// A record that cannot be written after its keys went into the index leaves an index that
// is ahead of the table: the next open must refuse it so that it is rebuilt.
TEST(CdxWriteFailure, RecordWriteFailingAfterTheIndexMarksTheIndex) {
    test::TempDir dir;
    const std::string path = dir.File("LANG.DBF");
    ASSERT_TRUE(Table::Create(path, {{"NR", 'C', 6}, {"TEXT", 'C', 250}}));
    Table table;
    ASSERT_TRUE(table.Open(path));
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(table.AppendBlank());
        table.ReplaceString("NR", std::to_string(100000 + i));
        ASSERT_TRUE(table.Commit());
    }
    int code = 0;
    std::string detail;
    auto idx = CdxIndex::Create(table, {{"SNR", "NR", "", false, false, false}}, code, detail);
    ASSERT_NE(idx, nullptr) << code << detail;
    table.AttachIndex(std::move(idx));
    const std::string cdx = CdxIndex::IndexFileName(path);
    ASSERT_LT(fs::file_size(cdx), 8192u);  // the index lies below the limit set next, the record above it

    // Writes at or past 16 KiB fail (as on a full disk): the last record's write, not the index's.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    struct rlimit low = old;
    low.rlim_cur = 16384;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
    ASSERT_TRUE(table.Go(100));
    table.ReplaceString("NR", "000000");
    const bool committed = table.Commit();
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(committed);
    table.DetachIndex();

    EXPECT_EQ(CdxIndex::Open(table, code, detail), nullptr);
    EXPECT_EQ(code, err::kIndexFormat);
}

}  // namespace
}  // namespace xbase
