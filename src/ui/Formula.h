#pragma once
// The arithmetic formulas users type into the calculator and the numeric edits: the four
// operations, powers, factorials, brackets, the functions ABS, SQRT, SIN, COS, TAN, ARCTAN,
// LN, EXP and the constant PI. The German decimal comma, "x" for times, ":" for divided by
// and the thousands separator are understood; text before an "=" or ">" is dropped.
// Angles are in radians. The result is rounded to 5 decimal places.

#include <string>
#include <string_view>

namespace ui {

struct TFormulaResult {
    double Value = 0;
    // 0: the whole formula was read; -1: it was empty or blank; otherwise the 1-based
    // position in the cleaned formula at which reading stopped.
    int ErrorPos = 0;
    // The formula as it was read (after the cleaning), with "?" where reading stopped.
    std::string Cleaned;
};

TFormulaResult EvaluateFormula(std::string_view text);

}  // namespace ui
