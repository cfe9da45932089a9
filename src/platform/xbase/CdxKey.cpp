/*
 * Turns field values into fixed-length byte keys laid out so that comparing two keys byte by byte
 * gives the order of their values. Dates take two steps: first a Julian day number, with 0.0 for a
 * blank date, then the same encoding as numbers. The key type and length that CdxMakeKey expects
 * can be taken from CdxKeyTypeOf and CdxKeyLengthOf; a value that does not fit them is refused
 * with false and the output stays untouched.
 */
#include "platform/xbase/detail/CdxKey.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace xbase {

void CdxEncodeDouble(double value, std::uint8_t out[8]) {
    if (value == 0) value = 0;  // folds -0 into +0
    std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    // Negative values get all bits flipped, so larger magnitudes sort lower; others just get the
    // sign bit set, which puts them above the negatives. With the high byte first, 1.0 becomes BF
    // F0 00.. and -1.0 becomes 40 0F FF..
    if (bits & 0x8000000000000000ull)
        bits = ~bits;
    else
        bits |= 0x8000000000000000ull;
    for (int i = 7; i >= 0; --i) {
        out[i] = static_cast<std::uint8_t>(bits & 0xFF);
        bits >>= 8;
    }
}

double CdxDecodeDouble(const std::uint8_t in[8]) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | in[i];
    // A set top bit marks a value that was not negative, the reverse of the plain double format.
    if (bits & 0x8000000000000000ull)
        bits &= ~0x8000000000000000ull;
    else
        bits = ~bits;
    return std::bit_cast<double>(bits);
}

double CdxDateToJulian(double dateDays) {
    return IsEmptyDateDays(dateDays) ? 0.0 : dateDays + kCdxJulianOfDayZero;
}

double CdxJulianToDate(double julian) {
    return julian == 0 ? kEmptyDate : julian - kCdxJulianOfDayZero;
}

double CdxJulianOfCivil(int year, int month, int day) {
    int y = year - (month <= 2);
    // Rounds down for negative years too: January of year 0 has y = -1 and belongs to era -1,
    // which keeps yoe within 0 to 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Counts months from March = 0, so the leap day falls at the end of the counted year.
    const int mp = (month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. For 2000-03-01 era is 5 and doe is 0, giving 730485 +
    // 1721120 = 2451605.
    return double(era) * 146097 + doe + 1721120;
}

bool CdxJulianOfText(std::string_view t, double& julian) {
    if (t.find_first_not_of(' ') == std::string_view::npos) {
        julian = 0;
        return true;
    }
    if (t.size() != 8) return false;
    int v[3] = {0, 0, 0};
    const int widths[3] = {4, 2, 2};
    std::size_t at = 0;
    for (int part = 0; part < 3; ++part)
        for (int i = 0; i < widths[part]; ++i, ++at) {
            if (t[at] < '0' || t[at] > '9') return false;
            v[part] = v[part] * 10 + (t[at] - '0');
        }
    julian = CdxJulianOfCivil(v[0], v[1], v[2]);
    return true;
}

bool CdxMakeKey(const Value& value, CdxKeyType type, std::uint16_t keyLength, std::uint8_t* out) {
    switch (type) {
        case CdxKeyType::Character: {
            if (value.type != ValueType::Character) return false;
            std::size_t n = std::min<std::size_t>(value.text.size(), keyLength);
            std::memcpy(out, value.text.data(), n);
            std::memset(out + n, ' ', keyLength - n);
            return true;
        }
        case CdxKeyType::Numeric:
            if (value.type != ValueType::Numeric || keyLength != 8) return false;
            CdxEncodeDouble(value.number, out);
            return true;
        case CdxKeyType::Date:
            if (value.type != ValueType::Date || keyLength != 8) return false;
            CdxEncodeDouble(CdxDateToJulian(value.number), out);
            return true;
        case CdxKeyType::Logical:
            // A length of 0 would make keyLength - 1 negative, a huge size for memset.
            if (value.type != ValueType::Logical || keyLength < 1) return false;
            out[0] = value.logical ? 'T' : 'F';
            std::memset(out + 1, ' ', keyLength - 1);
            return true;
    }
    return false;
}

CdxKeyType CdxKeyTypeOf(ValueType type) {
    switch (type) {
        case ValueType::Numeric:
            return CdxKeyType::Numeric;
        case ValueType::Date:
            return CdxKeyType::Date;
        case ValueType::Logical:
            return CdxKeyType::Logical;
        default:
            return CdxKeyType::Character;
    }
}

std::uint16_t CdxKeyLengthOf(CdxKeyType type, std::size_t charLength) {
    switch (type) {
        case CdxKeyType::Numeric:
        case CdxKeyType::Date:
            return 8;
        case CdxKeyType::Logical:
            return 1;
        case CdxKeyType::Character:
            break;
    }
    return static_cast<std::uint16_t>(std::clamp<std::size_t>(charLength, 1, kCdxMaxKeyLength));
}

}  // namespace xbase
