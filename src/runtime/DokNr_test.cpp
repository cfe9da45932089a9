#include "runtime/DokNr.h"

#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace runtime {
namespace {

TEST(DokNr, KindLetters) {
    EXPECT_EQ(DokTypOfLetter(U'E'), 18);  // the highest match, never dteAnl
    EXPECT_EQ(DokTypOfLetterAnsi('E'), 18);
    EXPECT_EQ(DokTypOfLetter(U'Q'), 0);
    EXPECT_EQ(DokTypOfLetter(U'P'), 0);
    EXPECT_EQ(DokTypOfLetter(U'R'), dtRng);
    EXPECT_EQ(DokTypOfLetter(U'C'), dteResPlan);
    EXPECT_EQ(DokTypOfLetter(0), 0);
    EXPECT_EQ(DokTypPrefixLetter(dtText), 0);
    EXPECT_EQ(DokTypPrefixLetter(dtBst), 'S');
    EXPECT_EQ(DokTypPrefixLetter(30), 0);

    EXPECT_EQ(DokTypLetter(0), '0');
    EXPECT_EQ(DokTypLetter(9), '9');
    EXPECT_EQ(DokTypLetter(10), 'A');
    EXPECT_EQ(DokTypLetter(35), 'Z');
    EXPECT_EQ(DokTypFromIdChar(U'c'), 12);
    EXPECT_EQ(DokTypFromIdChar(U'#'), 0);
    EXPECT_EQ(DokTypFromIdChar(U'7'), 7);
    EXPECT_EQ(DokTypFromIdChar(U'Z'), 35);
    for (int k = 0; k < 36; ++k)
        EXPECT_EQ(DokTypFromIdChar(static_cast<unsigned char>(DokTypLetter(k))), k);
}

TEST(DokNr, KeyToDisplay) {
    struct Row {
        const char* key;
        const char* mask;
        const char* shown;
    };
    const Row rows[] = {
        {"RT30017", "jjmm-nnnn", "1903-0017"},
        {"RZZ26030017", "jjmm-nnnn", "2603-0017"},
        {" rt30017 ", "jjmm-nnnn", "1903-0017"},   // trimmed and upper-cased
        {"R930017", "jjmm-nnnn", "9903-0017"},     // digit year code: 1999
        {"RTA0017", "jjmm-nnnn", "1910-0017"},     // month letter A-C
        {"RT30017", "j/mm-nnnn", "9/03-0017"},     // single year digit
        {"RT30017", "nnnnn", "30017"},             // no codes in the mask: the digits as they are
        {"AV90042", "jjmm-nnnnn", "2109-00042"},   // zeros once the source reaches the codes
        {"PT00017A", "nnnnnb/jj", "00017A/19"},    // suffix letter
        {"PT00017", "nnnnnb/jj", "00017/19"},      // no suffix: the placeholder goes
        {"RTK0017", "jjgg-nnnn", "1920-0017"},     // group code K = 20
        {"PZZ25000017", "nnnnnb/jj", "00017/25"},  //
        {"PZZ~9000017", "nnnnn/jj", "00017/99"},   // "~" marks a year of the nineties
        {"PZZ27012345", "nnnnnb/jj", "12345/27"},  // five digits reach into the unused month place
        {"RZZ26030017B", "jjmm-nnnnb", "2603-0017B"},
        {"R[30017", "jjmm-nnnn", "2603-0017"},  // year character past "Z" of older programs
        {"R\\30017", "jjmm-nnnn", "2703-0017"},
        {"RT300", "jjmm-nnnn", "RT300"},           // 5 characters: shown unchanged
        {"RT30017", "", "RT30017"},                // no mask
        {"KT30017ABC", "jjmm-nnnn", "1903-0017"},  // calculation key: the last three go
        {"K[30017ABC", "jjmm-nnnn", "2603-0017"},  // also with a year character past "Z"
    };
    for (const Row& r : rows)
        EXPECT_EQ(DokNrKeyToDisplay(r.key, r.mask), r.shown) << r.key << " " << r.mask;
    EXPECT_EQ(DokNrKeyToDisplayAnsi(rtl::AnsiString("RT30017"), rtl::AnsiString("jjmm-nnnn")).ToUtf8(),
              "1903-0017");
}

class DokNrClock : public ::testing::Test {
  protected:
    void SetYear(int year) { rtl::SetFixedClock(rtl::EncodeDate(year, 6, 15)); }
    void TearDown() override { rtl::ResetClock(); }
};

TEST_F(DokNrClock, DisplayToKey) {
    SetYear(2019);
    struct Row {
        int kind;
        const char* typed;
        const char* mask;
        bool use12;
        const char* last8;
        const char* key;
    };
    const Row rows[] = {
        {dtRng, "1903-0017", "jjmm-nnnn", false, "", "RT30017"},
        {dtRng, "2603-0017", "jjmm-nnnn", true, "RZ30099", "RZZ26030017"},
        {dtRng, "1903-0017", "jjmm-nnnn", true, "RT30099", "RT30017"},  // not after the last 8-character key
        {dtRng, "1903-0100", "jjmm-nnnn", true, "RT30099", "RZZ19030100"},  // after it
        {dtRng, "1910-0017", "jjmm-nnnn", false, "", "RTA0017"},
        {dtRng, "9903-0017", "jjmm-nnnn", false, "", "R930017"},
        {dtAng, "2109-00042", "jjmm-nnnnn", false, "", "AV90042"},
        {dtProj, "00017A/19", "nnnnnb/jj", false, "", "PT00017A"},
        {dtProj, "00017/19", "nnnnnb/jj", false, "", "PT00017"},  // the blank goes in at b
        {dtRng, "1920-0017", "jjgg-nnnn", false, "", "RTK0017"},
        {dtAng, "00042", "nnnnn", false, "", "A000042"},
        {dtAng, "00042", "nnnnn", true, "", "AZZ00000042"},
        {dtRng, "1903-017", "jjmm-nnnn", false, "", ""},  // does not fit the mask
        {dtRng, "19030017", "jjmm-nnnn", false, "", ""},
        {dtRng, "1913-0017", "jjmm-nnnn", false, "", ""},  // no month 13
        {dtRng, "19x3-0017", "jjmm-nnnn", false, "", ""},
        {dtRng, "1935-0017", "jjgg-nnnn", false, "", "RTZ0017"},  // groups go to 35
        {dtRng, "17", "jjmm-nnnn", false, "", "17"},              // far too short: unchanged
        {dtRng, "anything", "", false, "", "anything"},           // no mask
        {dtRng, "9/03-0017", "j/mm-nnnn", false, "", "RT30017"},  // 9 in 2019: 2019
        {dtRng, "0/03-0017", "j/mm-nnnn", false, "", "RU30017"},  // 0 in 2019: next year
        {dtRng, "1/03-0017", "j/mm-nnnn", false, "", "RL30017"},  // 1 in 2019: 2011
    };
    for (const Row& r : rows)
        EXPECT_EQ(DokNrDisplayToKey(r.kind, r.typed, r.mask, r.use12, r.last8), r.key)
            << r.typed << " " << r.mask;
}

// The 8-character year code ends with "Z" (2025); later years are written in the 12-character
// form even when the option is off, so no key gets "[" (2026) or "\" (2027, a path separator).
TEST_F(DokNrClock, YearsAfter2025GetTwelveCharacterKeys) {
    struct Row {
        int year;
        const char* typed;
        const char* mask;
        const char* key;
    };
    const Row rows[] = {
        {2025, "2503-0017", "jjmm-nnnn", "RZ30017"},
        {2026, "2603-0017", "jjmm-nnnn", "RZZ26030017"},
        {2027, "2712-0017", "jjmm-nnnn", "RZZ27120017"},
        {2025, "5/03-0017", "j/mm-nnnn", "RZ30017"},
        {2026, "6/03-0017", "j/mm-nnnn", "RZZ26030017"},
        {2026, "7/03-0017", "j/mm-nnnn", "RZZ27030017"},
        {2027, "7/03-0017", "j/mm-nnnn", "RZZ27030017"},
        {2026, "5/03-0017", "j/mm-nnnn", "RZ30017"},
        {2027, "00017/27", "nnnnnb/jj", "PZZ27000017"},
        {2026, "00042", "nnnnn", "A000042"},  // no year asked
    };
    for (const Row& r : rows) {
        SetYear(r.year);
        const int kind = r.key[0] == 'P' ? dtProj : r.key[0] == 'A' ? dtAng : dtRng;
        const std::string key = DokNrDisplayToKey(kind, r.typed, r.mask, false, "");
        EXPECT_EQ(key, r.key) << r.year << " " << r.typed;
        EXPECT_EQ(key.find_first_of("[\\]"), std::string::npos);
        // Whatever form was written reads back as typed.
        EXPECT_EQ(DokNrKeyToDisplay(key, r.mask), r.typed) << r.year << " " << r.typed;
    }
    char code;
    EXPECT_TRUE(DokNrYearCode8(2025, code));
    EXPECT_EQ(code, 'Z');
    EXPECT_FALSE(DokNrYearCode8(2026, code));
    EXPECT_FALSE(DokNrYearCode8(1989, code));
}

TEST_F(DokNrClock, SettingsDecideTheKeyForm) {
    SetYear(2019);
    {
        testing::SuiteInstallation suite;
        suite.useDokName12 = true;
        suite.lastDokName8[dtRng] = "RT30099";
        EXPECT_EQ(DokNrDisplayToKey(dtRng, "1903-0017", "jjmm-nnnn"), "RT30017");
        EXPECT_EQ(DokNrDisplayToKey(dtAng, "1903-0017", "jjmm-nnnn"), "AZZ19030017");
    }
    EXPECT_EQ(DokNrDisplayToKey(dtAng, "1903-0017", "jjmm-nnnn"), "AT30017");
}

TEST(DokNr, YearOfDigit) {
    EXPECT_EQ(YearOfDigit(7, 2026), 2027);
    EXPECT_EQ(YearOfDigit(6, 2026), 2026);
    EXPECT_EQ(YearOfDigit(8, 2026), 2018);
    EXPECT_EQ(YearOfDigit(0, 2026), 2020);
    EXPECT_EQ(YearOfDigit(0, 2029), 2030);
}

TEST(DokNr, KeyTo12AndCalculationKeys) {
    EXPECT_EQ(DokNrKeyTo12("RT30017"), "RZZ19030017");
    EXPECT_EQ(DokNrKeyTo12("RTA0017B"), "RZZ19100017B");
    EXPECT_EQ(DokNrKeyTo12("R930017"), "RZZ99030017");
    EXPECT_EQ(DokNrKeyTo12("RTK0017"), "RZZ19200017");
    EXPECT_EQ(DokNrKeyTo12("RZZ26030017"), "RZZ26030017");
    EXPECT_EQ(DokNrKeyTo12(""), "");
    EXPECT_EQ(DokNrKeyTo12("R[30017"), "RZZ26030017");

    EXPECT_TRUE(IsDokNrKey("KT30017ABC"));
    EXPECT_TRUE(IsDokNrKey("KAC0017ABCD"));
    EXPECT_TRUE(IsDokNrKey("K[30017ABC"));  // 2026 of an older program
    EXPECT_FALSE(IsDokNrKey("K930017ABC"));
    EXPECT_FALSE(IsDokNrKey("RT30017ABC"));
    EXPECT_FALSE(IsDokNrKey("KTD0017ABC"));
    EXPECT_TRUE(IsDokNrKey("KZZ26030017ABC"));
    EXPECT_FALSE(IsDokNrKey("KZZ2X030017AB"));
    EXPECT_FALSE(IsDokNrKey("KZZ26030017"));
    EXPECT_FALSE(IsDokNrKey("K"));
}

}  // namespace
}  // namespace runtime
