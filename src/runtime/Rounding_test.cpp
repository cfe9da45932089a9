/*
 * Checks the rounding, currency, number text and bit routines against literal inputs and results,
 * mostly as tables of rows run through one loop. Tests that depend on the configured factor or the
 * euro rate use the RoundingTest fixture with its suite installation, while the others are plain
 * tests. The two groups carry different suite names because googletest does not allow TEST and
 * TEST_F to share one.
 */
#include "runtime/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace runtime {
namespace {

// googletest builds a new fixture object for each test, so the factor and correction flag written
// in one test do not carry over to the next.
class RoundingTest : public ::testing::Test {
  protected:
    testing::SuiteInstallation suite;
};

TEST(Rounding, RoundToFactorRows) {
    struct Row {
        int factor;
        double value, expected;
    };
    // For -1.235 the fraction -0.235 plus 1e-8 times 100 is -23.499999, which rounds to -23 and
    // gives -1.23. For 2.5 with factor 1 the nudge lifts 0.5 just above the half, so the result is
    // 3, where halves to even alone would give 2.
    const Row rows[] = {
        {0, 2.345, 2.35},       // a half step rounds up thanks to the nudge
        {100, 2.344999, 2.34},  //
        {1000, 1.0005, 1.001},  //
        {100, 0.125, 0.13},     //
        {100, -1.235, -1.23},   // negative halves round towards zero
        {100, -2.345, -2.34},   //
        {10, 12.34, 12.3},      //
        {1, 2.5, 3},            //
        {1, 3.4, 3},            //
        {100, 1234567.005, 1234567.01},
        {100, 0, 0},
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(RoundToFactor(r.factor, r.value), r.expected) << r.factor << " " << r.value;
}

TEST_F(RoundingTest, RoundByOptionUsesConfiguredFactorAndCorrection) {
    struct Row {
        int configured;
        bool korrektur;
        int factor;
        double value, expected;
    };
    // The first two rows differ only in the correction flag: -2.345 gives -2.34 without it, and
    // -2.35 with it because 2.345 is rounded first and the sign put back. With configured and
    // passed factor both 0 the result is that of 100, and in the last row the passed 1000 wins
    // over the configured 100.
    const Row rows[] = {
        {100, false, 0, -2.345, -2.34},    {100, true, 0, -2.345, -2.35}, {100, true, 0, -1.235, -1.24},
        {100, true, 0, 2.345, 2.35},       {10, false, 0, 2.345, 2.3},    {0, false, 0, 2.345, 2.35},
        {100, false, 1000, 2.3455, 2.346},
    };
    for (const Row& r : rows) {
        suite.rundungsfaktor = r.configured;
        suite.rundungsKorrektur = r.korrektur;
        EXPECT_DOUBLE_EQ(RoundByOption(r.factor, r.value), r.expected)
            << r.configured << " " << r.korrektur << " " << r.value;
    }
    // NaN must come back as NaN. It compares unequal even to itself, so an equality check could
    // not express this.
    EXPECT_TRUE(std::isnan(RoundByOption(0, std::nan(""))));
}

TEST_F(RoundingTest, Currency) {
    EXPECT_DOUBLE_EQ(ToEuroRounded(2, 195.583), 100.0);
    // 100 * 1.95583 is 195.583, cut to 195.58 at two decimals and kept whole at three.
    EXPECT_DOUBLE_EQ(FromEuroRounded(2, 100), 195.58);
    EXPECT_DOUBLE_EQ(FromEuroRounded(3, 100), 195.583);
    // Equal flags skip the rounding as well as the conversion, so 12.3456 keeps its four decimals
    // although two are asked for.
    EXPECT_DOUBLE_EQ(ConvertCurrencyRounded(true, true, 2, 12.3456), 12.3456);
    EXPECT_DOUBLE_EQ(ConvertCurrencyRounded(false, false, 2, 12.3456), 12.3456);
    EXPECT_DOUBLE_EQ(ConvertCurrencyRounded(true, false, 2, 100), 195.58);
    EXPECT_DOUBLE_EQ(ConvertCurrencyRounded(false, true, 2, 195.583), 100.0);
}

TEST_F(RoundingTest, PercentAndCosts) {
    EXPECT_DOUBLE_EQ(PercentChange(110, 100), 10);
    EXPECT_EQ(PercentChange(5, 0.00000001), 0);
    // The first argument is the divisor: 1 / 4 gives 0.25.
    EXPECT_DOUBLE_EQ(SafeRatio(4, 1), 0.25);
    EXPECT_EQ(SafeRatio(0, 1), 0);
    EXPECT_DOUBLE_EQ(PercentOfDifference(10.5, 3.2, 7), 0.51);
    EXPECT_DOUBLE_EQ(TimeCostRounded(0, 45, 20), 15);
    // The rate is per hour: 50 * 7 / 60 is 5.8333, rounded to 5.83.
    EXPECT_DOUBLE_EQ(TimeCostRounded(0, 50, 7), 5.83);
    EXPECT_DOUBLE_EQ(SumCostsRounded(0, 1.004, 2.005, 3.006, 50, 7), 1.0 + 2.01 + 3.01 + 5.83);
}

TEST(Rounding, DecimalsTable) {
    // Two decimals give 0, which leaves the choice to the configured factor; more decimals name a
    // fixed power of ten.
    EXPECT_EQ(RoundingFactorOfDecimals(2), 0);
    EXPECT_EQ(RoundingFactorOfDecimals(3), 1000);
    EXPECT_EQ(RoundingFactorOfDecimals(5), 100000);
}

TEST(Rounding, NumberText) {
    // Stripping stops at the decimal separator: "1.200,00" loses its zeros and the comma but keeps
    // the zeros of 1200.
    EXPECT_EQ(FormatNumberDecimals(-2, 1200), "1.200");
    EXPECT_EQ(FormatNumberDecimals(-2, 12.5), "12,5");
    EXPECT_EQ(FormatNumberDecimals(2, -3), "- 3,00");
    EXPECT_EQ(FormatNumberDecimals(2, 1234.5), "1.234,50");
    EXPECT_EQ(FormatNumberDecimals(0, 10), "10");
    EXPECT_EQ(MinutesToTimeText(125), "2:05");
    EXPECT_EQ(MinutesToTimeText(-125), " - 2:05");
    // No nudge is applied to minutes, so halves go to the even neighbour: 0.5 becomes 0 and 1.5
    // becomes 2.
    EXPECT_EQ(MinutesToTimeText(0.5), "0:00");
    EXPECT_EQ(MinutesToTimeText(1.5), "0:02");
    EXPECT_EQ(FormatNumberDecimalsAnsi(2, 0.5).Bytes(), "0,50");
}

TEST(Rounding, AnsiForms) {
    const rtl::AnsiString s("Größe ö");
    EXPECT_EQ(AnsiStrReplace(s, rtl::AnsiString("ö"), rtl::AnsiString("oe"), true).ToUtf8(), "Groeße oe");
    EXPECT_EQ(AnsiStrReplace(s, rtl::AnsiString("ö"), rtl::AnsiString("oe"), false).ToUtf8(), "Groeße ö");
    // Bytes() shows the stored single-byte form, in which "ß" is DF, while ToUtf8() above converts
    // back.
    EXPECT_EQ(FormatAnsi("%s: %d", "Maß", 3).Bytes(), "Ma\xDF: 3");
    EXPECT_EQ(IntToStrAnsi(-42).Bytes(), "-42");
}

TEST(Rounding, TextToNumber) {
    EXPECT_DOUBLE_EQ(StrToFloatNoThousands("1.234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(StrToFloatNoThousands(" 1 000 "), 1000);
    EXPECT_EQ(StrToFloatNoThousands(""), 0);
    // Once blanks and thousands points are removed nothing is left, and empty text counts as 0.
    EXPECT_EQ(StrToFloatNoThousands(" . "), 0);
    EXPECT_THROW(StrToFloatNoThousands("12a"), rtl::EConvertError);
    EXPECT_DOUBLE_EQ(StrToFloatLenient("12.5 kg"), 12.5);
    EXPECT_DOUBLE_EQ(StrToFloatLenient("-3,25"), -3.25);
    EXPECT_EQ(StrToFloatLenient("abc"), 0);
    // Both separators turn into the decimal one, so the text holds two of them and the strict
    // conversion refuses it.
    EXPECT_THROW(StrToFloatLenient("1.234,56"), rtl::EConvertError);
}

TEST(Rounding, IncrementNumberText) {
    struct Row {
        const char* before;
        int position;
        bool result;
        const char* after;
    };
    // A carry keeps leading zeros in place ("0099" becomes "0100") and lengthens the text only
    // when no digit is left to take it ("99" becomes "100"). "/5" fails because nothing stands
    // before the slash, whereas an explicit position 4 in "X9/9" reaches the digit behind it.
    const Row rows[] = {
        {"A-0099/2", -1, true, "A-0100/2"},
        {"99", -1, true, "100"},
        {"R9 x", -1, true, "R10 x"},
        {"ABC", -1, false, "ABC"},
        {"", -1, false, ""},
        {"   ", -1, false, "   "},
        {"9", -1, true, "10"},
        {"12", 1, true, "22"},
        {"/5", -1, false, "/5"},
        {"Ü-19", -1, true, "Ü-20"},
        {"X9/9", 4, true, "X9/10"},
    };
    for (const Row& r : rows) {
        // The routine edits its argument in place, so each row works on a copy; rows expecting
        // false also prove that the text stayed as it was.
        std::string t = r.before;
        EXPECT_EQ(IncrementNumberText(t, r.position), r.result) << r.before;
        EXPECT_EQ(t, r.after) << r.before;
    }
}

TEST(Rounding, FlagsAndChars) {
    std::uint64_t w = SetBit64(63, true, 0);
    EXPECT_TRUE(TestBit64(63, w));
    EXPECT_FALSE(TestBit64(0, w));
    EXPECT_EQ(SetBit64(63, false, w), 0u);
    // Bit 64 lies outside the word, so the call must return 5 unchanged.
    EXPECT_EQ(SetBit64(64, true, 5), 5u);
    EXPECT_EQ(BoolToTF(true), 'T');
    for (char c : std::string("1JTYjty"))
        EXPECT_TRUE(IsTrueCharAnsi(c)) << c;
    for (char c : std::string("0NFnf "))
        EXPECT_FALSE(IsTrueCharAnsi(c)) << c;
}

}  // namespace
}  // namespace runtime
