#pragma once
// Values of the xBase engine: what a field holds and what an expression yields.

#include <cstdint>
#include <string>

namespace xbase {

enum class ValueType : std::uint8_t {
    Undefined = 0,
    Character = 'C',
    Numeric = 'N',
    Date = 'D',
    Logical = 'L',
};

// One value. Character values are CP1252 bytes as the file holds them (no conversion inside
// the engine); dates are whole days of TDateTime (days since 30.12.1899), 0 = the empty date.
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
    static Value Bool(bool b) {
        Value v;
        v.type = ValueType::Logical;
        v.logical = b;
        return v;
    }
    bool IsEmptyDate() const { return type == ValueType::Date && number == 0; }
};

}  // namespace xbase
