#pragma once
// Conversions between field bytes and values shared by the record layer and expressions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace xbase {

// Days of TDateTime (0 = 30.12.1899) for a calendar date; false for an invalid date.
bool DaysFromDate(int year, int month, int day, double& days);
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

// CP1252 upper case: a-z, à-þ (not ÷), š œ ž ÿ; ß and µ stay.
inline std::uint8_t Upper1252(std::uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<std::uint8_t>(c - 32);
    switch (c) {
        case 0x9A:
            return 0x8A;
        case 0x9C:
            return 0x8C;
        case 0x9E:
            return 0x8E;
        case 0xFF:
            return 0x9F;
        default:
            return c;
    }
}

}  // namespace xbase
