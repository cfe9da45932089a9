#pragma once
// Conversions between field bytes and values shared by the record layer and expressions. Number
// text is always written and read with "." (never by the C library's locale).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xbase/Value.h"

namespace xbase {

// Days of TDateTime (0 = 30.12.1899) for a calendar date; false for an invalid date.
bool DaysFromDate(int year, int month, int day, double& days);
// Far outside the calendar, NaN or the empty date give 0, 0, 0.
void DateFromDays(double days, int& year, int& month, int& day);
// "yyyymmdd" (8 bytes) to days; blanks (or zeros) give kEmptyDate and true; anything else false
// (days then kEmptyDate). "18991230" is day 0, earlier dates are negative days.
bool ParseDbfDate(std::string_view s, double& days);
// 8 bytes "yyyymmdd" of the (whole) day, 8 blanks for kEmptyDate; false (and blanks) for a day
// outside the years 1 to 9999.
bool FormatDbfDate(double days, char* out8);
std::string DtoS(double days);

// The number a numeric field holds, correctly rounded to the nearest double; blanks give 0.
// Leading blanks, sign, digits, "." or ","; reading stops at anything else.
double ParseDbfNumber(std::string_view s);
// A number typed as text (seek values): blanks around it, sign, digits, "." or "," and an
// exponent; the whole text must be the number (empty text is 0). False for anything else.
bool ParseNumberText(std::string_view s, double& v);
// Right-aligned with `decimals` places into `width` bytes, halves rounded away from zero;
// "*" filled (and false) when it does not fit.
bool FormatDbfNumber(double v, int width, int decimals, char* out);
// Shortest text of `v` with at most `precision` significant digits, as "%.*g" writes it in the C
// locale.
std::string FormatGeneralNumber(double v, int precision);

}  // namespace xbase
