#pragma once
// The expressions of report projects: names of defined values, literals ("text" with "" for a
// quote, numbers such as 12.5) and "+" between them. Nothing else: no functions, so a project
// cannot reach files, processes or the environment. Two numbers add up; any other pair joins
// the shown texts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

struct TExprValue {
    std::string text;  // in the type's encoding (numbers as EncodeNumber)
    std::uint32_t type = 0;
};

// Finds a name; nullptr when it is not defined.
using TNameLookup = std::function<const TExprValue*(std::string_view name)>;

// false with `error` set (German) when the expression is malformed or names something undefined.
bool EvaluateExpression(std::string_view expr, const TNameLookup& lookup, TExprValue& out,
                        std::string& error);
// The names an expression refers to; false when it is malformed.
bool ExpressionNames(std::string_view expr, std::vector<std::string>& names);

// A text with placeholders "{expression}" ("{{" gives "{"): each placeholder replaced by the
// shown text of its value. false with `error` as EvaluateExpression.
bool ExpandPlaceholders(std::string_view text, const TNameLookup& lookup, std::string& out,
                        std::string& error);
// The names the placeholders of a text refer to; false when one is malformed or unclosed.
bool PlaceholderNames(std::string_view text, std::vector<std::string>& names);

}  // namespace report
