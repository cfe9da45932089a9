#pragma once
// Conversions between field bytes and values shared by the record layer and expressions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xbase {

// Days of TDateTime (0 = 30.12.1899) for a calendar date; false for an invalid date.
bool DaysFromDate(int year, int month, int day, double& days);
// Far outside the calendar (or NaN) gives 0, 0, 0.
void DateFromDays(double days, int& year, int& month, int& day);
// "yyyymmdd" (8 bytes) to days; blanks (or zeros) give 0 and true; anything else false.
bool ParseDbfDate(std::string_view s, double& days);
// 8 bytes "yyyymmdd", or 8 blanks for 0.
void FormatDbfDate(double days, char* out8);
std::string DtoS(double days);

// The number a numeric field holds; blanks give 0. Leading blanks, sign, digits, "." or ",".
double ParseDbfNumber(std::string_view s);
// Right-aligned with `decimals` places into `width` bytes; "*" filled when it does not fit.
bool FormatDbfNumber(double v, int width, int decimals, char* out);

}  // namespace xbase
