#pragma once
// Index keys of the compound index: how a value becomes the bytes a tag sorts by.

#include <cstdint>
#include <string_view>

#include "platform/xbase/Value.h"

namespace xbase {

enum class CdxKeyType : std::uint8_t {
    Character = 'C',
    Numeric = 'N',
    Date = 'D',
    Logical = 'L',
};

// Longest key a tag may have (a leaf must still hold two keys).
constexpr std::uint16_t kCdxMaxKeyLength = 240;

// The byte that fills the end of a key and that leaves store as a count only.
constexpr std::uint8_t CdxPadByte(CdxKeyType type) {
    return (type == CdxKeyType::Numeric || type == CdxKeyType::Date) ? 0x00 : 0x20;
}

// Doubles sort as their big-endian bytes with the sign bit flipped (positive) or all bits
// inverted (negative); -0 is stored as 0.
void CdxEncodeDouble(double value, std::uint8_t out[8]);
double CdxDecodeDouble(const std::uint8_t in[8]);

// Dates are keyed by their Julian day number; the empty date (kEmptyDate) is 0, 30.12.1899 is
// 2415019 like any other day.
constexpr double kCdxJulianOfDayZero = 2415019.0;  // 30.12.1899
double CdxDateToJulian(double dateDays);
double CdxJulianToDate(double julian);

// Julian day number of a civil date; month and day 0 count back like any other offset.
double CdxJulianOfCivil(int year, int month, int day);
// "yyyymmdd" (or blanks: the empty date, 0) to a Julian day number; false for other text.
bool CdxJulianOfText(std::string_view yyyymmdd, double& julian);

// Builds the key of `value` for a tag of `type` and `keyLength` bytes into `out`: character
// values cut or blank-padded, numbers and dates as sortable doubles, logicals "T"/"F".
// False when the value's type does not fit the tag's.
bool CdxMakeKey(const Value& value, CdxKeyType type, std::uint16_t keyLength, std::uint8_t* out);

// The key type and key length a tag over an expression of `type` gets; `charLength` is the
// length of the character value on a blank record.
CdxKeyType CdxKeyTypeOf(ValueType type);
std::uint16_t CdxKeyLengthOf(CdxKeyType type, std::size_t charLength);

}  // namespace xbase
