#pragma once
// What the report hooks of the tables (TNbxLLTable::DefineLLVars and the others) call to hand
// their values to a report run. The report base of the launcher subsystem implements it over
// the report engine; the table framework knows neither of them. Values are given as they are
// (text, number, date, flag); the implementation encodes them for its engine.

#include <string>
#include <string_view>
#include <utility>

#include "platform/rtl/DateTime.h"

namespace tables {

// How a report hook defines its values: the real ones of the current record, dummy values (the
// design pass) or empty ones.
enum class TLLDefineMode { lldmReal, lldmDummy, lldmEmpty };

enum class TReportKind { Text, Number, Date, DateTime, Bool, Rtf };

// One value of a report variable or field.
struct TReportValue {
    TReportKind kind = TReportKind::Text;
    std::string text;   // Text, Rtf (UTF-8)
    double number = 0;  // Number; Date and DateTime as the day number (0: no date)
    bool flag = false;  // Bool

    static TReportValue Text(std::string_view s) { return {TReportKind::Text, std::string(s), 0, false}; }
    static TReportValue Rtf(std::string_view s) { return {TReportKind::Rtf, std::string(s), 0, false}; }
    static TReportValue Number(double v) { return {TReportKind::Number, {}, v, false}; }
    static TReportValue Date(rtl::TDateTime d) { return {TReportKind::Date, {}, d, false}; }
    static TReportValue DateTime(rtl::TDateTime d) { return {TReportKind::DateTime, {}, d, false}; }
    static TReportValue Bool(bool b) { return {TReportKind::Bool, {}, 0, b}; }
};

class TReportTarget {
  public:
    virtual ~TReportTarget() = default;

    // Each defines Praefix + "." + Name (Name alone when Praefix is empty) in the report being
    // prepared and returns the engine's answer (the table hooks ignore it).
    virtual int DefineVariable(std::string_view name, const TReportValue& value,
                               std::string_view praefix) = 0;
    virtual int DefineField(std::string_view name, const TReportValue& value, std::string_view praefix) = 0;
    virtual int DefineChartField(std::string_view name, const TReportValue& value,
                                 std::string_view praefix) = 0;
    // Whether the report's project uses the composed name (a hook may skip what is unused).
    virtual bool IsVariableUsed(std::string_view name, std::string_view praefix) = 0;
    virtual bool IsFieldUsed(std::string_view name, std::string_view praefix) = 0;

    // The text forms most hooks use.
    int DefineVariable(std::string_view name, std::string_view text, std::string_view praefix) {
        return DefineVariable(name, TReportValue::Text(text), praefix);
    }
    int DefineField(std::string_view name, std::string_view text, std::string_view praefix) {
        return DefineField(name, TReportValue::Text(text), praefix);
    }

    // The composed name.
    static std::string FullName(std::string_view name, std::string_view praefix) {
        if (praefix.empty()) return std::string(name);
        std::string s(praefix);
        s += '.';
        s += name;
        return s;
    }
};

}  // namespace tables
