// Tables written here, judged by the other xBase engine: its verify accepts them and its hdump
// reads the records and walks the tags as we do.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/PeerTestUtil.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TestUtil.h"

namespace xbase {
namespace {

// Sets the C library's locale as a German desktop has it (as a QApplication does from the
// environment) while it lives.
class GermanLocale {
  public:
    GermanLocale() {
        const char* old = std::setlocale(LC_ALL, nullptr);
        saved_ = old ? old : "C";
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }
    ~GermanLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool Active() const { return active_; }

  private:
    std::string saved_;
    bool active_ = false;
};

std::unique_ptr<CdxIndex> CreateIndex(Table& t, const std::vector<CdxTagDef>& tags) {
    int code = 0;
    std::string detail;
    auto index = CdxIndex::Create(t, tags, code, detail);
    EXPECT_NE(index, nullptr) << code << " " << detail;
    return index;
}

// Under a German locale the C library writes and reads decimal commas; field text, numeric keys
// and number text of expressions stay with the point.
TEST(OtherEngineReadsOurs, NumbersAndNumericKeysWrittenUnderAGermanLocale) {
    GermanLocale german;
    ASSERT_TRUE(german.Active()) << "no de_DE.UTF-8 locale (scripts/install-deps generates it)";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    test::TempDir dir;
    const std::string path = dir.File("zahlen.dbf");
    ASSERT_TRUE(Table::Create(
        path, {{"NR", 'C', 6}, {"BETRAG", 'N', 12, 2}, {"MENGE", 'N', 10, 3}, {"STUECK", 'N', 6, 0}}));
    Table t;
    ASSERT_TRUE(t.Open(path));  // shared: the other engine reads it while it stays open here
    ErrorScope errors(ErrorScope::kCapture);
    std::mt19937 rng(13);
    const double fixed[][2] = {
        {1234.5, 7.613}, {-0.07, -123.456}, {99999999.99, 0.001}, {0, 0}, {2.675, 1.0005}};
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(t.AppendBlank());
        t.ReplaceString("NR", std::to_string(i));
        double betrag, menge;
        if (i < 5) {
            betrag = fixed[i][0];
            menge = fixed[i][1];
        } else {
            betrag = (static_cast<int>(rng() % 20000000) - 10000000) / 100.0;
            menge = (static_cast<int>(rng() % 2000000) - 1000000) / 1000.0;
        }
        ASSERT_TRUE(t.ReplaceDouble("BETRAG", betrag));
        ASSERT_TRUE(t.ReplaceDouble("MENGE", menge));
        ASSERT_TRUE(t.ReplaceLong("STUECK", static_cast<std::int32_t>(rng() % 2000) - 1000));
        ASSERT_TRUE(t.Commit());
    }
    t.AttachIndex(CreateIndex(t, {{"SBETRAG", "BETRAG", ""},
                                  {"SMENGE", "MENGE", "MENGE > 0.5"},
                                  {"SSUMME", "BETRAG + MENGE * STUECK", "", true},
                                  {"STEXT", "STR(BETRAG,12,2)+STR(MENGE,10,3)", ""}}));
    ASSERT_NE(t.Index(), nullptr);
    // A change after the build goes through the maintenance path.
    ASSERT_TRUE(t.Go(7));
    ASSERT_TRUE(t.ReplaceDouble("MENGE", 7.613));
    ASSERT_TRUE(t.Commit());
    EXPECT_TRUE(errors.Entries().empty());

    ASSERT_TRUE(t.Go(1));
    EXPECT_EQ(t.GetAnsi("BETRAG"), "     1234.50");
    EXPECT_EQ(t.GetDouble("MENGE"), 7.613);  // the double nearest to the text, as read elsewhere
    EXPECT_EQ(t.EvalString("BETRAG*2"), "2469");
    EXPECT_EQ(t.EvalString("MENGE/2"), "3.8065");
    EXPECT_EQ(t.EvalString("STR(BETRAG,9,1)"), "   1234.5");
    ASSERT_TRUE(t.SetOrderByName("SBETRAG"));
    EXPECT_TRUE(t.Seek(Value::Str("1234.50"), false));
    EXPECT_EQ(t.RecNo(), 1u);
    EXPECT_TRUE(t.Seek(Value::Str("1234,50"), false));  // a comma typed by the user
    EXPECT_EQ(t.RecNo(), 1u);

    test::TempDir out;
    peer::ExpectPeerAgrees(t, out.File("zahlen"));
    peer::Dump d = peer::Hdump(path, out.File("zahlen"));
    ASSERT_GE(d.records.size(), 5u);
    EXPECT_EQ(d.records[0].rfind("1|F|" + peer::Hex("0     ") + "|1234.50|7.613|", 0), 0u) << d.records[0];
    EXPECT_NE(d.records[1].find("|-0.07|-123.456|"), std::string::npos) << d.records[1];
    EXPECT_NE(d.records[2].find("|99999999.99|0.001|"), std::string::npos) << d.records[2];
}

// Keys over STR without a length, of fields of several widths and decimals and of calculations:
// the other engine seeks each key we wrote, and its condition over the lengths of these texts
// holds for exactly the records we gave keys.
TEST(OtherEngineReadsOurs, KeysOverStrWithoutALength) {
    test::TempDir dir;
    const std::string path = dir.File("str.dbf");
    ASSERT_TRUE(Table::Create(
        path, {{"KAT", 'C', 1}, {"WANN", 'N', 12, 6}, {"STUECK", 'N', 8, 0}, {"MENGE", 'N', 10, 3}}));
    Table t;
    ASSERT_TRUE(t.Open(path));
    ErrorScope errors(ErrorScope::kCapture);
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(t.AppendBlank());
        if (i == 0) {  // blank numbers
            ASSERT_TRUE(t.Commit());
            continue;
        }
        t.ReplaceString("KAT", std::string(1, "UZu"[rng() % 3]));
        double wann = std::uniform_int_distribution<long long>(-9999999999, 99999999999)(rng) / 1e6;
        if (i == 1) wann = 46022.5;
        if (i == 2) wann = -0.0000004;  // shown without sign
        ASSERT_TRUE(t.ReplaceDouble("WANN", wann));
        ASSERT_TRUE(t.ReplaceLong("STUECK", static_cast<std::int32_t>(rng() % 20000000) - 9999999));
        ASSERT_TRUE(t.ReplaceDouble("MENGE", (static_cast<int>(rng() % 2000000) - 1000000) / 1000.0));
        ASSERT_TRUE(t.Commit());
    }
    // 12 + 8 + 10 for the fields, 17 and 14 for the calculations.
    t.AttachIndex(CreateIndex(t, {{"SWANN", "STR(WANN)", ""},
                                  {"SSTUECK", "STR(STUECK)", ""},
                                  {"SMENGE", "STR(MENGE)", "LEN(STR(WANN)+STR(STUECK)+STR(MENGE)) = 30"},
                                  {"SKAT", "UPPER(KAT)+STR(WANN)", ""},
                                  {"SABWANN", "STR(WANN*-1)", "LEN(STR(WANN*-1)+STR(MENGE+1)) = 31"},
                                  {"SMENGE1", "STR(MENGE+1)", ""}}));
    ASSERT_NE(t.Index(), nullptr);
    ASSERT_TRUE(t.Go(5));  // changed after the build
    ASSERT_TRUE(t.ReplaceDouble("WANN", 1.5));
    ASSERT_TRUE(t.Commit());
    EXPECT_TRUE(errors.Entries().empty());
    ASSERT_TRUE(t.SetOrderByName("SMENGE"));
    EXPECT_EQ(t.KeyCount(), 300u);

    test::TempDir out;
    peer::ExpectPeerAgrees(t, out.File("str"));
}

}  // namespace
}  // namespace xbase

namespace xbase {
namespace {

// Bytes per entry (byte 23) of every leaf page of an index file (attribute bit 2 at byte 0).
std::vector<int> LeafEntryWidths(const std::string& cdxPath) {
    std::ifstream in(cdxPath, std::ios::binary);
    std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int> widths;
    // The header (1024 bytes) and each tag header (two pages) are no tree pages; tree pages
    // carry the attribute 0..3 and a key count of at most 255 in their first four bytes.
    for (std::size_t at = 1024; at + 512 <= d.size(); at += 512) {
        auto u = [&](std::size_t i) { return static_cast<std::uint8_t>(d[at + i]); };
        int attr = u(0) | (u(1) << 8), count = u(2) | (u(3) << 8);
        if ((attr & 2) && attr <= 3 && count > 0 && count < 512 && u(23) > 0 && u(23) <= 8)
            widths.push_back(u(23));
    }
    return widths;
}

// A table of one-byte keys and fewer than 16384 records, whose leaves could pack entries into two
// bytes: the other engine sees its compound index (header byte 28) and its changes work on our
// leaves, which hold at least three bytes per entry as its own do.
TEST(OtherEngineReadsOurs, OneByteKeysAndTheCompoundIndexMark) {
    test::TempDir dir;
    const std::string path = dir.File("kurz.dbf");
    ASSERT_TRUE(Table::Create(path, {{"ID", 'C', 1}, {"OK", 'L'}, {"NR", 'N', 5, 0}}));
    auto headerFlag = [&] {
        std::ifstream in(path, std::ios::binary);
        char h[32] = {};
        in.read(h, sizeof h);
        return static_cast<std::uint8_t>(h[28]) & 1;
    };
    std::mt19937 rng(4);
    {
        Table t;
        ASSERT_TRUE(t.Open(path, true));
        for (int i = 0; i < 6000; ++i) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("ID", std::string(1, static_cast<char>('A' + rng() % 3)));
            t.ReplaceLogical("OK", rng() % 2);
            t.ReplaceLong("NR", i);
            ASSERT_TRUE(t.Commit());
        }
        EXPECT_EQ(headerFlag(), 0);
        t.AttachIndex(CreateIndex(t, {{"SID", "ID", ""}, {"SOK", "OK", "", true}, {"SIDOK", "ID", "OK"}}));
        ASSERT_NE(t.Index(), nullptr);
        EXPECT_EQ(headerFlag(), 1);
    }
    Table t;
    ASSERT_TRUE(t.Open(path));
    int code = 0;
    std::string detail;
    t.AttachIndex(CdxIndex::Open(t, code, detail));
    ASSERT_NE(t.Index(), nullptr) << code << " " << detail;
    // Our changes of the leaves: keys moved, records deleted, appended.
    for (int i = 0; i < 800; ++i) {
        ASSERT_TRUE(t.Go(1 + rng() % t.RecordCount()));
        ASSERT_TRUE(t.RLock());
        if (i % 5 == 0) {
            ASSERT_TRUE(t.Deleted() ? t.Recall() : t.Delete());
        } else {
            t.ReplaceString("ID", std::string(1, static_cast<char>('A' + rng() % 4)));
            t.ReplaceLogical("OK", rng() % 2);
        }
        ASSERT_TRUE(t.Commit());
        t.UnlockAll();
        if (i % 40 == 0) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("ID", "B");
            ASSERT_TRUE(t.Commit());
            t.UnlockAll();
        }
    }
    ASSERT_LT(t.RecordCount(), 16384u);
    std::vector<int> widths = LeafEntryWidths(CdxIndex::IndexFileName(path));
    ASSERT_FALSE(widths.empty());
    EXPECT_GE(*std::min_element(widths.begin(), widths.end()), 3);
    test::TempDir out;
    peer::ExpectPeerAgrees(t, out.File("kurz"));
    t.Close();

    // Without the index file the mark goes.
    std::filesystem::remove(CdxIndex::IndexFileName(path));
    EXPECT_TRUE(Table::MarkCompoundIndex(path, false));
    EXPECT_EQ(headerFlag(), 0);
    Table other;
    ASSERT_TRUE(other.Open(path));
    EXPECT_FALSE(Table::MarkCompoundIndex(path, true));  // not while a handle has it open
    EXPECT_EQ(headerFlag(), 0);
}

}  // namespace
}  // namespace xbase

namespace xbase {
namespace {

// A table laid out like the document register, written and changed here step by step; after
// every step the other engine accepts it and reads it as we do.
class RegisterForTheOtherEngine : public ::testing::Test {
  protected:
    static constexpr std::uint32_t kRecords = 50000;

    void SetUp() override {
        path = dir.File("register.dbf");
        ASSERT_TRUE(Table::Create(path, {{"ID", 'C', 1},
                                         {"NAME", 'C', 12},
                                         {"KUNDE", 'C', 5},
                                         {"BETREFF", 'C', 40},
                                         {"DATUM", 'D'},
                                         {"BETRAG", 'N', 12, 2},
                                         {"STATUS", 'N', 2, 0},
                                         {"MENGE", 'N', 10, 3},
                                         {"INRA", 'L'},
                                         {"TEXT", 'M'},
                                         {"BLOB", 'B'}}));
    }

    // One record's values, drawn so that keys repeat and every kind of value occurs: negative
    // amounts, 30.12.1899, the days before and empty dates, umlauts in the texts. (Names are
    // upper-cased in keys, and the other engine upper-cases only ASCII letters.)
    void Fill(Table& t, bool withMemos) {
        static const char* names[] = {"Mueller", "Meier", "ozdemir", "Strasse", "abel", "Zander", "Bauer"};
        t.ReplaceString("ID", std::to_string(rng() % 5));
        t.ReplaceString("NAME", std::string(names[rng() % 7]) + std::to_string(rng() % 500));
        t.ReplaceString("KUNDE", std::to_string(10000 + rng() % 3000));
        t.ReplaceString("BETREFF", "Rechnung Nr. " + std::to_string(rng() % 100000) + " für Ärger");
        switch (rng() % 10) {
            case 0:
                t.ReplaceEmpty("DATUM");
                break;
            case 1:
                t.ReplaceDateString("DATUM", "18991230");
                break;
            case 2:
                t.ReplaceDate("DATUM", -1 - static_cast<double>(rng() % 400));
                break;
            default:
                t.ReplaceDate("DATUM", 40000 + static_cast<double>(rng() % 6000));
        }
        t.ReplaceDouble("BETRAG", (static_cast<double>(rng() % 4000000) - 2000000) / 100.0);
        t.ReplaceLong("STATUS", static_cast<std::int32_t>(rng() % 12));
        t.ReplaceDouble("MENGE", (static_cast<double>(rng() % 2000000) - 1000000) / 1000.0);
        t.ReplaceLogical("INRA", rng() % 3 == 0);
        if (withMemos) {
            if (rng() % 4) t.PutMemoText("TEXT", "Notiz " + std::to_string(rng()) + " zum Vorgang");
            if (rng() % 8 == 0) t.PutMemo("BLOB", std::string("\0\x01\xFF", 3) + std::to_string(rng()));
        }
    }

    void OpenShared(Table& t) {
        ASSERT_TRUE(t.Open(path));
        int code = 0;
        std::string detail;
        t.AttachIndex(CdxIndex::Open(t, code, detail));
        ASSERT_NE(t.Index(), nullptr) << code << " " << detail;
    }

    void Judge(Table& t, const char* step) {
        SCOPED_TRACE(step);
        test::TempDir out;
        peer::ExpectPeerAgrees(t, out.File("register"));
    }

    test::TempDir dir;
    std::string path;
    std::mt19937 rng{2024};
};

TEST_F(RegisterForTheOtherEngine, WrittenChangedAndPackedHere) {
    ErrorScope errors(ErrorScope::kCapture);
    {
        Table t;
        ASSERT_TRUE(t.Open(path, true));
        for (std::uint32_t i = 0; i < kRecords; ++i) {
            ASSERT_TRUE(t.AppendBlank());
            Fill(t, true);
            ASSERT_TRUE(t.Commit());
        }
        t.AttachIndex(CreateIndex(t, {{"SIDNAME", "UPPER(ID+NAME)", ".NOT.DELETED()"},
                                      {"SDATUM", "DTOS(DATUM)+UPPER(NAME)", ""},
                                      {"SBETRAG", "BETRAG", ""},
                                      {"SSTATUS", "STATUS", "", true},
                                      {"SKUNDE", "KUNDE+DTOS(DATUM)", "ID=\"3\""},
                                      {"SDATE", "DATUM", ""},
                                      {"SMENGE", "MENGE", "MENGE < 0", true},
                                      {"SINRA", "IIF(INRA,'J','N')+STR(BETRAG,12,2)", ""}}));
        ASSERT_NE(t.Index(), nullptr);
    }
    Table t;
    OpenShared(t);
    Judge(t, "written");

    // Keys changed, records deleted and recalled, memos rewritten longer, records appended.
    std::vector<std::uint32_t> deleted;
    for (int i = 0; i < 4000; ++i) {
        std::uint32_t r = 1 + rng() % kRecords;
        ASSERT_TRUE(t.Go(r));
        ASSERT_TRUE(t.RLock());
        switch (i % 4) {
            case 0:
                Fill(t, false);
                break;
            case 1:
                if (!t.Deleted()) {
                    ASSERT_TRUE(t.Delete());
                    deleted.push_back(r);
                }
                break;
            case 2:
                ASSERT_TRUE(
                    t.PutMemoText("TEXT", t.GetMemoText("TEXT") + std::string(100 + rng() % 300, 'x')));
                break;
            default:
                if (i % 8 == 3 && !deleted.empty()) {
                    ASSERT_TRUE(t.Go(deleted.back()));
                    ASSERT_TRUE(t.RLock());
                    ASSERT_TRUE(t.Recall());
                    deleted.pop_back();
                }
        }
        ASSERT_TRUE(t.Commit());
        t.UnlockAll();
        if (i % 100 == 0) {
            ASSERT_TRUE(t.AppendBlank());
            Fill(t, true);
            ASSERT_TRUE(t.Commit());
            t.UnlockAll();
        }
    }
    Judge(t, "changed");
    std::uint32_t before = t.RecordCount();
    t.Close();

    {
        Table x;
        ASSERT_TRUE(x.Open(path, true));
        int code = 0;
        std::string detail;
        x.AttachIndex(CdxIndex::Open(x, code, detail));
        ASSERT_NE(x.Index(), nullptr);
        ASSERT_TRUE(x.Pack());
    }
    OpenShared(t);
    EXPECT_EQ(t.RecordCount(), before - deleted.size());
    Judge(t, "packed");
    EXPECT_TRUE(errors.Entries().empty()) << errors.Entries()[0].code << " " << errors.Entries()[0].detail;
}

}  // namespace
}  // namespace xbase
