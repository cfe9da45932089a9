/*
 * Pins the exact text that Format, the float functions and the date functions give, and what their
 * parsers accept. The expected strings use comma decimals, dots as thousand separators and German
 * names, so they hold only while the process's settings are the German defaults; no test here
 * changes those. Table-driven cases check the success flag first and compare the value only where
 * parsing should succeed. The parsing test for dates replaces the process-wide clock for some of
 * its steps and restores it before it ends.
 */
#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace rtl {
namespace {

TEST(FormatTest, Conversions) {
    // Without a precision, %n rounds to the two decimals of the settings and groups the thousands.
    EXPECT_EQ(Format("%n", 1234.5), "1.234,50");
    // The "*" takes its precision, 3, from the argument list, so the number to print is the second
    // argument.
    EXPECT_EQ(Format("%.*n", 3, 1234567.8915), "1.234.567,892");
    // A half is rounded away from zero: -1234.5 becomes -1235, then gets its grouping dot.
    EXPECT_EQ(Format("%.0n", -1234.5), "-1.235");
    // For integers the precision is a minimum count of digits, filled with zeros; the width alone
    // fills with blanks.
    EXPECT_EQ(Format("%2.2d", 5), "05");
    EXPECT_EQ(Format("%4.4d", 42), "0042");
    EXPECT_EQ(Format("%.4x", 255), "00FF");
    // FormatArg stores -1 as a 64-bit integer, yet the hex text must show eight digits, not
    // sixteen.
    EXPECT_EQ(Format("%x", -1), "FFFFFFFF");
    EXPECT_EQ(Format("%d", -12), "-12");
    EXPECT_EQ(Format("%5d|%-5d|", 7, 7), "    7|7    |");
    // The double nearest to 2.675 lies slightly below it, so rounding the exact binary value would
    // give 2,67. The expected 2,68 needs rounding on the decimal digits.
    EXPECT_EQ(Format("%f", 2.675), "2,68");
    EXPECT_EQ(Format("%.3f", -0.0004), "0,000");  // no sign on a rounded zero
    EXPECT_EQ(Format("%g", 0.1), "0,1");
    EXPECT_EQ(Format("%g", 1e20), "1E20");
    EXPECT_EQ(Format("%s und %s", "Bär", std::string("Öl")), "Bär und Öl");
    EXPECT_EQ(Format("%.2s", "Größe"), "Gr");
    EXPECT_EQ(Format("%1:s-%0:s", "a", "b"), "b-a");
    EXPECT_EQ(Format("100%%"), "100%");
    EXPECT_EQ(Format("%m", 3.5), "3,50 €");
    // Fifteen significant digits, one before the comma and fourteen behind it, and an exponent
    // with a sign and three digits.
    EXPECT_EQ(Format("%e", 1234.5), "1,23450000000000E+003");
}

TEST(FormatTest, BadArgumentsRaise) {
    // Format appends a dummy 0 to its argument array but leaves it out of the span, so a missing
    // argument is still noticed.
    EXPECT_THROW(Format("%d"), EConvertError);
    EXPECT_THROW(Format("%d", "x"), EConvertError);
    EXPECT_THROW(Format("%f", "x"), EConvertError);
    EXPECT_THROW(Format("%q", 1), EConvertError);
}

TEST(FloatText, GeneralFormatWithSettings) {
    EXPECT_EQ(FloatToStr(12.5), "12,5");
    EXPECT_EQ(FloatToStr(3), "3");
    EXPECT_EQ(FloatToStr(-0.001), "-0,001");
    // The sum is 0.30000000000000004 as a double; fifteen significant digits hide the error in the
    // last place.
    EXPECT_EQ(FloatToStr(0.1 + 0.2), "0,3");
    EXPECT_EQ(FloatToStr(1e-6), "1E-6");
    // The sixteenth digit is a 6, so the fifteen digits kept end in 46 instead of 45.
    EXPECT_EQ(FloatToStr(123456789012345678.0), "1,23456789012346E17");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
    EXPECT_EQ(FormatFloat("0.##", 2.5), "2,5");
    EXPECT_EQ(FormatFloat("000", 7), "007");
}

// The dot is refused even as a thousand separator, so "1.000,5" fails instead of being read as
// 1000.5.
TEST(FloatText, StrictParse) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1,5", true, 1.5}, {" -2 ", true, -2}, {"1,5E3", true, 1500},
        {",5", true, 0.5},  {"1.5", false, 0},  {"1.000,5", false, 0},
        {"", false, 0},     {"12a", false, 0},  {"-", false, 0},
    };
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(TryStrToFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
    EXPECT_THROW(StrToFloat("x"), EConvertError);
}

// Unlike the strict parse with settings, the XML form refuses blanks around the number, as " 1"
// shows.
TEST(FloatText, InvariantXmlForm) {
    EXPECT_EQ(FloatToXmlText(12.5), "12.5");
    EXPECT_EQ(FloatToXmlText(3), "3");
    EXPECT_EQ(FloatToXmlText(-0.25), "-0.25");
    EXPECT_EQ(FloatToXmlText(1234567.5), "1234567.5");
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"12.5", true, 12.5}, {"3", true, 3}, {"-0.5", true, -0.5}, {"1E3", true, 1000}, {"1,5", false, 0},
        {"12a", false, 0},    {"", false, 0}, {" 1", false, 0},     {"1.2.3", false, 0},
    };
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(XmlTextToFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
        }
    }
}

TEST(FloatText, Lenient) {
    EXPECT_DOUBLE_EQ(StrToFloatLenient("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloatLenient("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloatLenient("-3 €"), -3);
    EXPECT_DOUBLE_EQ(StrToFloatLenient(""), 0);
}

TEST(DateTimeText, PatternsOfFileNamesAndStamps) {
    TDateTime dt = EncodeDateTime(2026, 3, 7, 9, 5, 4, 21);
    // "mm" is the month here but the minutes once an hour stands before it, as in "hh:mm" below;
    // "nn" always means minutes.
    EXPECT_EQ(FormatDateTime("yyyymmdd_hhnnss", dt), "20260307_090504");
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd\"T\"hh:nn:ss", dt), "2026-03-07T09:05:04");
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy hh:nn:ss", dt), "07.03.2026 09:05:04");
    EXPECT_EQ(FormatDateTime("hh:mm", dt), "09:05");  // minutes after the hour
    EXPECT_EQ(FormatDateTime("d.m.yy 'Uhr' z", dt), "7.3.26 Uhr 21");
    EXPECT_EQ(FormatDateTime("dddd, d. mmmm yyyy", dt), "Samstag, 7. März 2026");
    EXPECT_EQ(DateTimeToStr(dt), "07.03.2026 09:05:04");
    // A value without a time part is written as the date alone.
    EXPECT_EQ(DateTimeToStr(EncodeDate(2026, 3, 7)), "07.03.2026");
}

TEST(DateTimeText, EncodeDecodeAndParse) {
    // Day 0 is 30 December 1899; dates count days from there.
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(2000, 1, 1), 36526);
    int y, m, d;
    // The whole part of -1.25 is -1, one day before day 0. Rounding down to -2 would give the
    // 28th.
    DecodeDate(-1.25, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 18991229);
    for (double far : {1e300, -1e300, std::nan("")}) {  // a damaged date field, not a calendar date
        DecodeDate(far, y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, 0) << far;
    }
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 31)), 5);  // Thursday
    TDateTime v;
    // ASSERT stops the test on a failed parse, as v would hold nothing worth formatting.
    ASSERT_TRUE(TryStrToDateTime("31.12.2026 23:59:58", v));
    EXPECT_EQ(FormatDateTime("yyyymmddhhnnss", v), "20261231235958");
    EXPECT_FALSE(TryStrToDateTime("31.02.2026", v));
    EXPECT_FALSE(TryStrToDateTime("gestern", v));
    EXPECT_FALSE(TryStrToDate("1.1.2026x", v));
    // Two-digit and missing years are completed from the current date, so the clock is fixed: in
    // 2026, 30 means 2030, 80 means 1980, and "24.12." falls in 2026.
    SetFixedClock(EncodeDate(2026, 6, 1));
    ASSERT_TRUE(TryStrToDate("1.2.30", v));
    EXPECT_EQ(YearOf(v), 2030);
    ASSERT_TRUE(TryStrToDate("1.2.80", v));
    EXPECT_EQ(YearOf(v), 1980);
    ASSERT_TRUE(TryStrToDate("24.12.", v));
    EXPECT_EQ(v, EncodeDate(2026, 12, 24));
    EXPECT_EQ(Date(), EncodeDate(2026, 6, 1));
    ResetClock();
    // Back on the system's clock: within seconds of the system's time, not the fixed day.
    EXPECT_NEAR(Now(), UnixToDateTime(std::time(nullptr)), 5.0 / 86400);
}

TEST(DateTimeText, DamagedValuesFormatWithoutNamesOrGarbage) {
    // A damaged date field must neither index past the month and day names nor cast an
    // out-of-range double to an integer.
    for (double far : {1e300, -1e300, std::nan(""), HUGE_VAL}) {
        EXPECT_EQ(FormatDateTime("[mmm|mmmm]", far), "[|]") << far;
        int d = DayOfWeek(far);
        EXPECT_TRUE(d >= 1 && d <= 7) << far;
        // Starting at -1 shows that DecodeTime sets the outputs: left untouched, they would add up
        // to -4.
        int h = -1, n = -1, s = -1, ms = -1;
        DecodeTime(far, h, n, s, ms);
        EXPECT_EQ(h + n + s + ms, 0) << far;
    }
}

TEST(DateTimeText, LongNumbersInDatesAndTimes) {
    TDateTime v;
    // Leading zeros do not cut the number short.
    ASSERT_TRUE(TryStrToDate("01.01.0000002026", v));
    EXPECT_EQ(v, EncodeDate(2026, 1, 1));
    EXPECT_FALSE(TryStrToDate("01.01.99999999999999", v));
    // The first three digits of a long fraction are the milliseconds.
    ASSERT_TRUE(TryStrToTime("12:00:00.1234567890123", v));
    EXPECT_EQ(FormatDateTime("hh:nn:ss.zzz", v), "12:00:00.123");
    // A short fraction is a decimal part of a second: ".5" is 500 milliseconds, not 5.
    ASSERT_TRUE(TryStrToTime("12:00:00.5", v));
    EXPECT_EQ(FormatDateTime("zzz", v), "500");
}

TEST(FormatTest, HugeWidthsAndNonFiniteExponents) {
    // A width beyond int must not overflow while it is read.
    EXPECT_NO_THROW(Format("%99999999999999d", 1));
    // Values that are not finite give a plain word, without digits or an exponent.
    EXPECT_EQ(Format("%e", std::nan("")), "NAN");
    EXPECT_EQ(Format("%e", -HUGE_VAL), "-INF");
    EXPECT_EQ(FloatToStrF(HUGE_VAL, TFloatFormat::ffExponent, 15, 0), "INF");
}

}  // namespace
}  // namespace rtl
