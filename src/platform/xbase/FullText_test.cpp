// Full-text files: candidates for words, verification, and changes of records.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/xbase/FullText.h"
#include "platform/xbase/TestUtil.h"

namespace xbase {
namespace {

// Runs a search to its end. Record numbers start at 1, so the 0 from NextCandidate can end the
// loop.
std::vector<std::uint32_t> Candidates(FullTextIndex& ix, std::string_view words) {
    std::vector<std::uint32_t> r;
    ix.SetSearch(words);
    while (std::uint32_t n = ix.NextCandidate())
        r.push_back(n);
    return r;
}

TEST(FullText, CandidatesContainEveryRecordWithTheWords) {
    test::TempDir dir;
    std::string path = dir.File("T.TS1");
    ASSERT_TRUE(FullTextIndex::Create(path));
    FullTextIndex ix;
    ASSERT_TRUE(ix.Open(path));
    const std::vector<std::string> texts = {"MUELLER GMBH HAUPTSTRASSE n12n", "MEIER AG BAHNHOFSTRASSE",
                                            "SCHMIDT MUELLERSTRASSE", "MUELLER"};
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(ix.Add(static_cast<std::uint32_t>(i + 1), texts[i]));
    EXPECT_EQ(ix.RecordCount(), 4u);
    // Only verified records are compared, because the signatures may let through extra candidates.
    struct Case {
        const char* words;
        std::vector<std::uint32_t> verified;
    };
    // "MUE*STR" expects record 1 too: the "*" spans the blanks between MUELLER and HAUPTSTRASSE.
    // "STRASSE MEIER" finds record 2 although the text has the words the other way round.
    const Case cases[] = {
        {"MUELLER", {1, 3, 4}}, {"MUELLER STRASSE", {1, 3}},
        {"STRASSE MEIER", {2}}, {"MUE*STR", {1, 3}},
        {"n12n", {1}},          {"XYZ", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> verified;
        for (std::uint32_t r : Candidates(ix, c.words)) {
            if (FullTextIndex::Verify(texts[r - 1], c.words)) verified.push_back(r);
        }
        EXPECT_EQ(verified, c.verified) << c.words;
    }
    // A record changed or removed is found by its new text only.
    ASSERT_TRUE(ix.Replace(4, "SCHULZE"));
    ASSERT_TRUE(ix.Remove(1));
    auto c = Candidates(ix, "MUELLER");
    // Record 3 has MUELLER inside MUELLERSTRASSE, which the grams cover at any position in the
    // text.
    EXPECT_TRUE(std::find(c.begin(), c.end(), 3u) != c.end());
    EXPECT_TRUE(std::find(c.begin(), c.end(), 1u) == c.end());
    EXPECT_TRUE(std::find(c.begin(), c.end(), 4u) == c.end());
    // A record added far behind the end extends the count; the gap has no candidates.
    ASSERT_TRUE(ix.Add(10, "MUELLER"));
    EXPECT_EQ(ix.RecordCount(), 10u);
    // Candidates come in record order, so the record just added must be the last.
    EXPECT_EQ(Candidates(ix, "MUELLER").back(), 10u);
    ix.Close();
    // Reopened, the same.
    ASSERT_TRUE(ix.Open(path, true));
    EXPECT_EQ(ix.RecordCount(), 10u);
    // Replace returns false for a read-only index before it locks or writes.
    EXPECT_FALSE(ix.Add(11, "x"));  // read-only
}

TEST(FullText, ForeignOrCutFilesAreRefusedOrCountedSafely) {
    test::TempDir dir;
    std::string path = dir.File("bad.ts2");
    // The text is longer than the eight bytes Open reads, so the refusal comes from the comparison
    // of the header and not from a short read.
    std::ofstream(path) << "not a full-text file at all, just text................................";
    ErrorScope errors(ErrorScope::kCapture);
    FullTextIndex ix;
    EXPECT_FALSE(ix.Open(path));
    EXPECT_FALSE(errors.Entries().empty());
    ASSERT_TRUE(FullTextIndex::Create(path));
    ASSERT_TRUE(ix.Open(path));
    // On an empty file this writes zeroed slots for records 1 and 2 before slot 3, and the stored
    // count becomes 3.
    ASSERT_TRUE(ix.Add(3, "ABC"));
    ix.Close();
    // Leaves 137 bytes: the header, slot 1 and five bytes of slot 2. The header still says 3, but
    // RecordCount() must give 1.
    std::filesystem::resize_file(path, FullTextIndex::kHeaderSize + FullTextIndex::kSlotSize + 5);
    ASSERT_TRUE(ix.Open(path));
    EXPECT_EQ(ix.RecordCount(), 1u);
    // The one slot left is the empty one of record 1, so nothing can match.
    EXPECT_TRUE(Candidates(ix, "ABC").empty());
}

TEST(FullText, VerifyNeedsEveryWord) {
    EXPECT_TRUE(FullTextIndex::Verify("HAUS AM SEE", "SEE HAUS"));
    EXPECT_FALSE(FullTextIndex::Verify("HAUS AM SEE", "SEE BERG"));
    // HA is found at 0 and OOT at 5, after it. In BOOTHAUS below, HA is at 4 and no OOT follows
    // from 6 on.
    EXPECT_TRUE(FullTextIndex::Verify("HAUSBOOT", "HA*OOT"));
    EXPECT_FALSE(FullTextIndex::Verify("BOOTHAUS", "HA*OOT"));
    // No words means nothing to look for, so any text passes.
    EXPECT_TRUE(FullTextIndex::Verify("X", ""));
}

}  // namespace
}  // namespace xbase
