#pragma once
// Rounding by the configured factor, euro conversion, percentages and the small number
// and text routines that documents, tables and edits share. Amounts are computed in
// extended precision (long double) and handed back as double.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace runtime {

// Rounding factor by a number of decimals (2 to 5): 0 (the configured factor), 1000, 10000, 100000.
extern const int DecimalsRoundingFactor[6];
// The row for `decimals`, clamped to 2..5.
int RoundingFactorOfDecimals(int decimals);

// Int(x) + Round((Frac(x) + 1e-8) * factor) / factor with halves to even; factor 0 counts as 100.
double RoundToFactor(int factor, double value);
// Factor 0 takes ieRundungsfaktor; with beRundungsKorrektur a negative value is rounded on its
// absolute value and the sign restored.
double RoundByOption(int factor, double value);
double RoundByOption(int factor, double value, int configuredFactor, bool rundungsKorrektur);

double ToEuroRounded(int decimals, double value);
double FromEuroRounded(int decimals, double value);
// toOld: from euro to the old currency, else to euro.
double ConvertEuroRounded(bool toOld, int decimals, double value);
// The value unchanged when both flags are equal, else converted and rounded.
double ConvertCurrencyRounded(bool sourceIsEuro, bool targetIsEuro, int decimals, double value);

bool IsNearZero(double epsilon, double value);
// (a / b - 1) * 100; 0 when b is near zero.
double PercentChange(double a, double b);
// b / a; 0 when a is near zero.
double SafeRatio(double a, double b);
double TimeCostRounded(int factor, double rate, double minutes);
double SumCostsRounded(int factor, double first, double second, double third, double rate, double minutes);
double PercentOfDifference(double a, double b, double percent);

// --- Number text ----------------------------------------------------------------------------
// "%.*n" with abs(decimals) decimals, a blank after a leading minus ("- 1.234,50"); a negative
// `decimals` strips trailing zeros (and then a trailing decimal separator).
std::string FormatNumberDecimals(int decimals, double value);
rtl::AnsiString FormatNumberDecimalsAnsi(int decimals, double value);
// "h:mm" of whole minutes (halves to even); negative values " - h:mm".
std::string MinutesToTimeText(double minutes);
// Blanks and thousands separators removed, then the strict conversion (EConvertError).
double StrToFloatNoThousands(std::string_view text);
// Only "-" and digits are kept, "," and "." both become the decimal separator; then the
// strict conversion (so "1.234,56" raises EConvertError). Empty gives 0.
double StrToFloatLenient(std::string_view text);

char BoolToTF(bool value);
bool IsTrueChar(char32_t c);
bool IsTrueCharAnsi(char c);

// Increments the digit at the 1-based character `position` with carry (-1: the digit before
// the first "/", else before the first blank, else the last character). False when nothing
// could be incremented; the text is then unchanged.
bool IncrementNumberText(std::string& text, int position = -1);

std::uint64_t SetBit64(int bit, bool set, std::uint64_t word);
bool TestBit64(int bit, std::uint64_t word);

rtl::AnsiString IntToStrAnsi(long long value);
rtl::AnsiString DateToStrAnsi(rtl::TDateTime date);
rtl::AnsiString AnsiStrReplace(const rtl::AnsiString& s, const rtl::AnsiString& oldPattern,
                               const rtl::AnsiString& newPattern, bool replaceAll);
template <typename... Args>
rtl::AnsiString FormatAnsi(std::string_view fmt, const Args&... args) {
    return rtl::AnsiString(rtl::Format(fmt, args...));
}

}  // namespace runtime
