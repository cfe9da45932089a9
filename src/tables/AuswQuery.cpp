/*
 * Turns the values of a dialog's filter controls into terms of the table's prepared query, or into
 * a German message when one cannot be used. Parse reads a single value as its kind wants and is
 * the one place where the rules for input stand. CheckAuswValues runs it over all values without
 * touching the table; BuildAuswQuery checks first and only then parses again and adds the terms.
 */
#include "tables/AuswQuery.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"

namespace tables {

namespace {
// A bound of 0 means "not entered". Parse refuses numbers below 1 and dates up to 1, so an entered
// bound cannot be mistaken for a missing one.
struct TParsed {
    bool empty = true;
    int fromNr = 0, toNr = 0;
    rtl::TDateTime fromDate = 0, toDate = 0;
};

std::string Bad(const TField& field, const char* what, const std::string& value) {
    return "Die Eingabe \"" + value + "\" für " + field.DisplayLabel() + " ist " + what + ".";
}

// The value read as its kind wants it; the message when it cannot be.
std::string Parse(const TField& field, const TAuswControlValue& v, TParsed& p) {
    const std::string from = rtl::Trim(v.from), to = rtl::Trim(v.to);
    p = TParsed{};
    switch (v.kind) {
        case TAuswControlValue::Kind::Text:
        case TAuswControlValue::Kind::Exact:
            // Judged on the untrimmed text: a single blank counts as a value here, while for
            // numbers and dates it counts as empty.
            p.empty = v.from.empty();
            return {};
        case TAuswControlValue::Kind::Number:
            if (from.empty() && to.empty()) return {};
            // A number range needs its lower bound; a date range may have the upper one alone. "5"
            // with an empty end gives fromNr 5 and toNr 0, and "5" to "3" is refused.
            if (from.empty()) return "Bitte für " + field.DisplayLabel() + " einen Anfangswert eingeben.";
            if (!rtl::TryStrToInt(from, p.fromNr) || p.fromNr <= 0)
                return Bad(field, "keine positive ganze Zahl", from);
            if (!to.empty() && (!rtl::TryStrToInt(to, p.toNr) || p.toNr <= 0))
                return Bad(field, "keine positive ganze Zahl", to);
            if (!to.empty() && p.toNr < p.fromNr)
                return "Für " + field.DisplayLabel() + " liegt das Ende vor dem Anfang.";
            break;
        case TAuswControlValue::Kind::Date:
            if (from.empty() && to.empty()) return {};
            if (!from.empty() && (!rtl::TryStrToDate(from, p.fromDate) || p.fromDate <= 1))
                return Bad(field, "kein Datum", from);
            if (!to.empty() && (!rtl::TryStrToDate(to, p.toDate) || p.toDate <= 1))
                return Bad(field, "kein Datum", to);
            if (!from.empty() && !to.empty() && p.toDate < p.fromDate)
                return "Für " + field.DisplayLabel() + " liegt das Ende vor dem Anfang.";
            break;
    }
    p.empty = false;
    return {};
}
}  // namespace

std::string CheckAuswValues(const TNbxLLTable& table, const std::vector<TAuswControlValue>& values,
                            bool* anyValue) {
    // Set before the loop, so it is defined even for an empty list. After an error it speaks only
    // for the values before the bad one.
    if (anyValue) *anyValue = false;
    for (const TAuswControlValue& v : values) {
        TParsed p;
        std::string error = Parse(table.FieldByName(v.field), v, p);
        if (!error.empty()) return error;
        if (anyValue && !p.empty) *anyValue = true;
    }
    return {};
}

std::string BuildAuswQuery(TNbxLLTable& table, const std::vector<TAuswControlValue>& values) {
    table.QueryStr.clear();
    table.AuswStrings.Clear();
    // All values are checked before the first term is added, so a bad third value cannot leave a
    // query made of the first two.
    std::string error = CheckAuswValues(table, values, nullptr);
    if (!error.empty()) return error;
    for (const TAuswControlValue& v : values) {
        const TField& field = table.FieldByName(v.field);
        TParsed p;
        // The answer can be ignored: the same value has just passed the check.
        Parse(field, v, p);
        if (p.empty) continue;
        switch (v.kind) {
            case TAuswControlValue::Kind::Text:
            case TAuswControlValue::Kind::Exact:
                table.AddQueryTerm(v.from, field, v.kind == TAuswControlValue::Kind::Exact, "", true);
                break;
            case TAuswControlValue::Kind::Number:
                table.AddRangeQueryTerm(p.fromNr, p.toNr, field, rtl::Trim(v.from), rtl::Trim(v.to));
                break;
            case TAuswControlValue::Kind::Date:
                table.AddDateQueryTerm(field, p.fromDate, p.toDate);
                break;
        }
    }
    return {};
}

}  // namespace tables
