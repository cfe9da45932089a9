#pragma once
// Values of the xBase engine: what a field holds and what an expression yields.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace xbase {

// The day number of the empty date (a D field of eight blanks). It sorts before every day and
// stays empty when days are added, so that day 0 (30.12.1899) and earlier days are dates like
// any other.
inline constexpr double kEmptyDate = -std::numeric_limits<double>::infinity();
inline bool IsEmptyDateDays(double days) {
    return days == kEmptyDate;
}

enum class ValueType : std::uint8_t {
    Undefined = 0,
    Character = 'C',
    Numeric = 'N',
    Date = 'D',
    Logical = 'L',
};

// One value. Character values are CP1252 bytes as the file holds them (no conversion inside
// the engine); dates are whole days of TDateTime (days since 30.12.1899, earlier days negative),
// kEmptyDate for the empty date.
// Expression nodes keep their Value between evaluations so that the string's buffer is reused.
struct Value {
    ValueType type = ValueType::Undefined;
    bool logical = false;
    double number = 0;  // Numeric, and Date as day number
    std::string text;   // Character

    static Value Str(std::string s) {
        Value v;
        v.type = ValueType::Character;
        v.text = std::move(s);
        return v;
    }
    static Value Num(double d) {
        Value v;
        v.type = ValueType::Numeric;
        v.number = d;
        return v;
    }
    static Value DateDays(double days) {
        Value v;
        v.type = ValueType::Date;
        v.number = days;
        return v;
    }
    static Value EmptyDate() { return DateDays(kEmptyDate); }
    static Value Bool(bool b) {
        Value v;
        v.type = ValueType::Logical;
        v.logical = b;
        return v;
    }
    bool IsEmptyDate() const { return type == ValueType::Date && IsEmptyDateDays(number); }
};

}  // namespace xbase
