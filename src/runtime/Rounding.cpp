#include "runtime/Rounding.h"

#include <cmath>
#include <cstdlib>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "runtime/SuiteContext.h"

namespace runtime {

const int DecimalsRoundingFactor[6] = {0, 0, 0, 1000, 10000, 100000};

int RoundingFactorOfDecimals(int decimals) {
    if (decimals < 2) decimals = 2;
    if (decimals > 5) decimals = 5;
    return DecimalsRoundingFactor[decimals];
}

double RoundToFactor(int factor, double value) {
    if (factor == 0) factor = 100;
    const long double x = value;
    const long double i = std::truncl(x);
    const long double f = x - i;
    // nearbyintl rounds in the current mode, which is to nearest with halves to even.
    const long double n = std::nearbyintl((f + 0.00000001L) * static_cast<long double>(factor));
    return static_cast<double>(i + n / static_cast<long double>(factor));
}

double RoundByOption(int factor, double value, int configuredFactor, bool rundungsKorrektur) {
    if (factor == 0) factor = configuredFactor;
    if (value < 0 && rundungsKorrektur) return -RoundToFactor(factor, std::fabs(value));
    return RoundToFactor(factor, value);
}

double RoundByOption(int factor, double value) {
    const TSuiteContext& s = Suite();
    return RoundByOption(factor, value, s.Rundungsfaktor(), s.RundungsKorrektur());
}

double ToEuroRounded(int decimals, double value) {
    const long double v = static_cast<long double>(value) / static_cast<long double>(Suite().EuroFaktor());
    return RoundByOption(RoundingFactorOfDecimals(decimals), static_cast<double>(v));
}

double FromEuroRounded(int decimals, double value) {
    const long double v = static_cast<long double>(value) * static_cast<long double>(Suite().EuroFaktor());
    return RoundByOption(RoundingFactorOfDecimals(decimals), static_cast<double>(v));
}

double ConvertEuroRounded(bool toOld, int decimals, double value) {
    return toOld ? FromEuroRounded(decimals, value) : ToEuroRounded(decimals, value);
}

double ConvertCurrencyRounded(bool sourceIsEuro, bool targetIsEuro, int decimals, double value) {
    if (sourceIsEuro == targetIsEuro) return value;
    return ConvertEuroRounded(sourceIsEuro, decimals, value);
}

bool IsNearZero(double epsilon, double value) {
    return -epsilon < value && value < epsilon;
}

double PercentChange(double a, double b) {
    if (IsNearZero(1e-7, b)) return 0;
    return static_cast<double>((static_cast<long double>(a) / b - 1) * 100);
}

double SafeRatio(double a, double b) {
    if (IsNearZero(1e-7, a)) return 0;
    return static_cast<double>(static_cast<long double>(b) / a);
}

double TimeCostRounded(int factor, double rate, double minutes) {
    return RoundByOption(factor, static_cast<double>(static_cast<long double>(minutes) * rate / 60));
}

double SumCostsRounded(int factor, double first, double second, double third, double rate, double minutes) {
    long double sum = RoundByOption(factor, third);
    sum += TimeCostRounded(factor, rate, minutes);
    sum += RoundByOption(factor, second);
    sum += RoundByOption(factor, first);
    return static_cast<double>(sum);
}

double PercentOfDifference(double a, double b, double percent) {
    return RoundByOption(0, static_cast<double>((static_cast<long double>(a) - b) * percent / 100));
}

// --- Number text ----------------------------------------------------------------------------

std::string FormatNumberDecimals(int decimals, double value) {
    const int precision = std::abs(decimals);
    std::string text = rtl::Format("%.*n", precision, value);
    if (!text.empty() && text[0] == '-') text.insert(1, " ");
    if (decimals < 0) {
        const char sep = rtl::FormatSettings().DecimalSeparator;
        while (text.size() > 1) {
            if (text.back() == '0') {
                text.pop_back();
            } else {
                if (text.back() == sep) text.pop_back();
                break;
            }
        }
    }
    return text;
}

rtl::AnsiString FormatNumberDecimalsAnsi(int decimals, double value) {
    return rtl::AnsiString(FormatNumberDecimals(decimals, value));
}

std::string MinutesToTimeText(double minutes) {
    const long double m = std::nearbyintl(std::fabs(static_cast<long double>(minutes)));
    const long long whole = static_cast<long long>(m);
    if (minutes >= 0) return rtl::Format("%d:%2.2d", whole / 60, whole % 60);
    return rtl::Format(" - %d:%2.2d", whole / 60, whole % 60);
}

double StrToFloatNoThousands(std::string_view text) {
    if (text.empty()) return 0;
    const char thousands = rtl::FormatSettings().ThousandSeparator;
    std::string rest;
    for (char c : text)
        if (c != ' ' && c != thousands) rest += c;
    if (rest.empty()) return 0;
    return rtl::StrToFloat(rest);
}

double StrToFloatLenient(std::string_view text) {
    const char sep = rtl::FormatSettings().DecimalSeparator;
    std::string rest;
    for (char c : text) {
        if (c == '-' || (c >= '0' && c <= '9'))
            rest += c;
        else if (c == ',' || c == '.')
            rest += sep;
    }
    if (rest.empty()) return 0;
    return rtl::StrToFloat(rest);
}

char BoolToTF(bool value) {
    return value ? 'T' : 'F';
}

bool IsTrueChar(char32_t c) {
    switch (c) {
        case U'1':
        case U'J':
        case U'T':
        case U'Y':
        case U'j':
        case U't':
        case U'y':
            return true;
        default:
            return false;
    }
}

bool IsTrueCharAnsi(char c) {
    return IsTrueChar(static_cast<unsigned char>(c));
}

bool IncrementNumberText(std::string& text, int position) {
    if (rtl::Trim(text).empty()) return false;
    // Work on code points so that positions count characters.
    std::u32string t;
    for (std::size_t i = 0; i < text.size();)
        t += rtl::Utf8Next(text, i);
    auto indexOf = [&t](char32_t c) -> long {
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i] == c) return static_cast<long>(i) + 1;
        return 0;
    };
    long p = position;
    if (p == -1) {
        if (long slash = indexOf(U'/'); slash > 0)
            p = slash - 1;
        else if (long blank = indexOf(U' '); blank > 0)
            p = blank - 1;
        else
            p = static_cast<long>(t.size());
    }
    auto isDigit = [&t](long i) {
        return i >= 1 && i <= static_cast<long>(t.size()) && t[i - 1] >= U'0' && t[i - 1] <= U'9';
    };
    if (!isDigit(p)) return false;
    for (;;) {
        char32_t& c = t[p - 1];
        if (c != U'9') {
            ++c;
            break;
        }
        c = U'0';
        if (p > 1 && isDigit(p - 1)) {
            --p;
            continue;
        }
        t.insert(t.begin() + (p - 1), U'1');
        break;
    }
    std::string out;
    for (char32_t c : t)
        rtl::Utf8Append(out, c);
    text = std::move(out);
    return true;
}

std::uint64_t SetBit64(int bit, bool set, std::uint64_t word) {
    if (bit < 0 || bit > 63) return word;
    const std::uint64_t mask = std::uint64_t{1} << bit;
    return set ? (word | mask) : (word & ~mask);
}

bool TestBit64(int bit, std::uint64_t word) {
    if (bit < 0 || bit > 63) return false;
    return (word & (std::uint64_t{1} << bit)) != 0;
}

rtl::AnsiString IntToStrAnsi(long long value) {
    return rtl::AnsiString(rtl::IntToStr(value));
}

rtl::AnsiString DateToStrAnsi(rtl::TDateTime date) {
    return rtl::AnsiString(rtl::DateToStr(date));
}

rtl::AnsiString AnsiStrReplace(const rtl::AnsiString& s, const rtl::AnsiString& oldPattern,
                               const rtl::AnsiString& newPattern, bool replaceAll) {
    // On the bytes: CP1252 is one byte per character.
    return rtl::AnsiString::FromBytes(rtl::StringReplace(s.Bytes(), oldPattern.Bytes(), newPattern.Bytes(),
                                                         replaceAll ? rtl::rfReplaceAll : rtl::rfNone));
}

}  // namespace runtime
