/*
 * Evaluates the expressions of report projects and fills the placeholders in their texts. Tokenize
 * cuts an expression into tokens, and Operands checks their order and drops the plus signs;
 * evaluation and name collection both start from that list, so they accept the same syntax.
 * WalkPlaceholders plays the same part for texts with braces and hands each expression back to
 * these functions. Nothing is kept between calls: names come from the caller's lookup, and failure
 * is a false return, with a German message where the caller passes an error string.
 */
#include "platform/report/ReportExpr.h"

#include <cstddef>

#include "platform/report/ReportTypes.h"

namespace report {

namespace {

enum class TokKind { Name, Text, Number, Plus, End };
struct Token {
    TokKind kind;
    std::string text;
};

// Bytes from 0x80 on count as letters, so UTF-8 names with umlauts pass without decoding. The
// parameter is unsigned because a plain char may be negative and would miss that test.
bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}
// The dot keeps Kunde.Name a single token. A digit cannot start a name: 1a gives a number and then
// a name, which Operands rejects for the lack of a plus.
bool IsNameChar(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.';
}

// On success the list ends with an End token. On failure it may hold the tokens read so far.
bool Tokenize(std::string_view s, std::vector<Token>& out, std::string& error) {
    std::size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '+') {
            out.push_back({TokKind::Plus, "+"});
            ++i;
        } else if (c == '"') {
            std::string t;
            ++i;
            bool closed = false;
            while (i < s.size()) {
                if (s[i] == '"') {
                    // A doubled quote has to be tested before the closing one: "a""b" yields a"b,
                    // not two texts.
                    if (i + 1 < s.size() && s[i + 1] == '"') {
                        t += '"';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                t += s[i++];
            }
            if (!closed) {
                error = "Der Text ist nicht abgeschlossen: " + std::string(s);
                return false;
            }
            out.push_back({TokKind::Text, t});
        } else if (c >= '0' && c <= '9') {
            std::size_t b = i;
            // Takes digits and dots in any mix and leaves the verdict on something like 1.2.3 to
            // DecodeNumber. There is no sign; a minus ends up as an illegal character.
            while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.'))
                ++i;
            out.push_back({TokKind::Number, std::string(s.substr(b, i - b))});
        } else if (IsNameStart(c)) {
            std::size_t b = i;
            while (i < s.size() && IsNameChar(static_cast<unsigned char>(s[i])))
                ++i;
            out.push_back({TokKind::Name, std::string(s.substr(b, i - b))});
        } else {
            error = "Unerlaubtes Zeichen '" + std::string(1, static_cast<char>(c)) +
                    "' im Ausdruck: " + std::string(s);
            return false;
        }
    }
    out.push_back({TokKind::End, ""});
    return true;
}

// Operands separated by "+"; the tokens must alternate operand, plus, operand ...
bool Operands(std::string_view expr, std::vector<Token>& operands, std::string& error) {
    std::vector<Token> toks;
    if (!Tokenize(expr, toks, error)) return false;
    bool wantOperand = true;
    for (const Token& t : toks) {
        if (t.kind == TokKind::End) break;
        // Both sides say whether an operand is due and whether one came. "A B" fails at B and "+
        // A" at the plus.
        if (wantOperand != (t.kind != TokKind::Plus)) {
            error = "Der Ausdruck ist fehlerhaft: " + std::string(expr);
            return false;
        }
        if (t.kind != TokKind::Plus) operands.push_back(t);
        wantOperand = !wantOperand;
    }
    // Still waiting for an operand means an empty expression or a trailing plus as in "A +"; an
    // empty operand list tells the two apart.
    if (wantOperand) {
        error =
            operands.empty() ? "Der Ausdruck ist leer." : "Der Ausdruck ist fehlerhaft: " + std::string(expr);
        return false;
    }
    return true;
}

}  // namespace

bool ExpressionNames(std::string_view expr, std::vector<std::string>& names) {
    std::vector<Token> ops;
    std::string error;
    if (!Operands(expr, ops, error)) return false;
    // Names are appended in order of appearance, repeats included, and names is not cleared. A
    // malformed expression adds none.
    for (const Token& t : ops)
        if (t.kind == TokKind::Name) names.push_back(t.text);
    return true;
}

// Works out all operands first and writes out only when each has a value, so a failure leaves it
// untouched.
bool EvaluateExpression(std::string_view expr, const TNameLookup& lookup, TExprValue& out,
                        std::string& error) {
    std::vector<Token> ops;
    if (!Operands(expr, ops, error)) return false;
    std::vector<TExprValue> values;
    for (const Token& t : ops) {
        switch (t.kind) {
            case TokKind::Text:
                values.push_back({t.text, kTypeText});
                break;
            case TokKind::Number: {
                double v = 0;
                if (!DecodeNumber(t.text, v)) {
                    error = "Die Zahl " + t.text + " ist fehlerhaft.";
                    return false;
                }
                values.push_back({EncodeNumber(v), kTypeNumber});
                break;
            }
            // Only names get here, since Operands lets neither Plus nor End through. An empty
            // lookup function counts as an unknown name; calling it would throw.
            default: {
                const TExprValue* v = lookup ? lookup(t.text) : nullptr;
                if (!v) {
                    error = "Unbekannter Name: " + t.text;
                    return false;
                }
                values.push_back(*v);
            }
        }
    }
    // A lone operand keeps its type, so a date or boolean is still one for the caller.
    if (values.size() == 1) {
        out = values.front();
        return true;
    }
    // One operand of another type turns the whole expression into a text: 1 + 2.5 gives the number
    // 3.5, but 1 + 2 + "x" joins three shown texts and does not add 1 and 2 first.
    bool allNumbers = true;
    for (const TExprValue& v : values)
        allNumbers = allNumbers && v.type == kTypeNumber;
    if (allNumbers) {
        double sum = 0;
        for (const TExprValue& v : values) {
            double d = 0;
            DecodeNumber(v.text, d);
            sum += d;
        }
        out = {EncodeNumber(sum), kTypeNumber};
        return true;
    }
    out = {"", kTypeText};
    for (const TExprValue& v : values)
        out.text += DisplayText(v.text, v.type);
    return true;
}

namespace {
// Calls `each` with the expression of every placeholder and `literal` with the text between.
template <class Each, class Literal>
bool WalkPlaceholders(std::string_view text, Each each, Literal literal, std::string& error) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            // The doubled brace is handled before the search for a closing one, so "{{a}" comes
            // out as "{a}".
            if (i + 1 < text.size() && text[i + 1] == '{') {
                literal(std::string_view("{"));
                i += 2;
                continue;
            }
            // The first closing brace ends the placeholder, even within quotes, so an expression
            // cannot contain one.
            std::size_t close = text.find('}', i + 1);
            if (close == std::string_view::npos) {
                error = "Ein Platzhalter ist nicht abgeschlossen: " + std::string(text);
                return false;
            }
            if (!each(text.substr(i + 1, close - i - 1))) return false;
            i = close + 1;
            continue;
        }
        // The current character is no opening brace here, so next lies beyond i and the loop moves
        // on. A stray closing brace is ordinary text.
        std::size_t next = text.find('{', i);
        if (next == std::string_view::npos) next = text.size();
        literal(text.substr(i, next - i));
        i = next;
    }
    return true;
}
}  // namespace

bool ExpandPlaceholders(std::string_view text, const TNameLookup& lookup, std::string& out,
                        std::string& error) {
    // Cleared before the walk, so text must not be a view into out. After a failure out holds the
    // part expanded so far.
    out.clear();
    return WalkPlaceholders(
        text,
        [&](std::string_view expr) {
            TExprValue v;
            if (!EvaluateExpression(expr, lookup, v, error)) return false;
            out += DisplayText(v.text, v.type);
            return true;
        },
        [&](std::string_view lit) { out += lit; }, error);
}

bool PlaceholderNames(std::string_view text, std::vector<std::string>& names) {
    std::string error;
    // Stops at the first malformed placeholder; names from earlier ones have been added by then.
    return WalkPlaceholders(
        text, [&](std::string_view expr) { return ExpressionNames(expr, names); }, [](std::string_view) {},
        error);
}

}  // namespace report
