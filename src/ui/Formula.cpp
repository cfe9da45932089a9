/*
 * Evaluates a typed formula in two passes. Clean reduces the text to digits, operators, round
 * brackets and known names in capitals, and Reader then computes it by recursive descent, with one
 * method per level of precedence. Both passes share the string in the result, into which Reader
 * writes a "?" where it fails. An error needs no exception: the mark becomes the current
 * character, no rule accepts it, and the calls unwind until EvaluateFormula sees that the end was
 * not reached.
 */
#include "ui/Formula.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <system_error>

#include "platform/rtl/Format.h"

namespace ui {

namespace {

// EXP accepts arguments below Trunc(Ln(1.7e38)).
constexpr double kExpBound = 87;
// Brackets and functions nest no deeper than this; deeper formulas stop with an error
// instead of running out of stack.
constexpr int kMaxDepth = 200;

// Names Clean accepts in either case. PI is not among them because it is taken in capitals only;
// "pi" turns into blanks.
const char* const kNames[] = {"ABS", "ARCTAN", "COS", "EXP", "LN", "SIN", "SQRT", "TAN"};
// The order in which the reader looks functions up.
const char* const kFunctions[] = {"ABS", "SQRT", "SIN", "COS", "TAN", "ARCTAN", "LN", "EXP", "PI"};

// The name must be given in capitals, since only the text's letters are raised. The position must
// not lie beyond the end, or the unsigned subtraction would wrap.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view name) {
    if (text.size() - at < name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = text[at + i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != name[i]) return false;
    }
    return true;
}

// With a point as thousands separator, "Summe = 1.250,50 x 2" becomes " 1 250.50 * 2". Reader
// skips blanks even inside a number, so it reads 1250.50 and the result is 2501.
std::string Clean(std::string_view text) {
    // Where the formula starts: a "#", ";" or "~" first keeps the whole text, an "=" or ">"
    // first drops what stands before it.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#' || c == ';' || c == '~') break;
        if (c == '=' || c == '>') {
            start = i + 1;
            break;
        }
    }
    const char thousands = rtl::FormatSettings().ThousandSeparator;
    std::string out;
    for (std::size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        // Tested before the switch, because a point used as thousands separator must not reach the
        // case that keeps it as decimal point.
        if (c == thousands) {
            out += ' ';
            continue;
        }
        switch (c) {
            case ' ':
            case '%':
            case '(':
            case ')':
            case '*':
            case '+':
            case '-':
            case '.':
            case '/':
            case '^':
            case '!':
                out += c;
                continue;
            case '#':
            case ';':
            case '=':
            case '~':
                // A further marker ends the formula: "=2+3=5" is read as "2+3".
                return out;
            case ',':
                out += '.';
                continue;
            case ':':
                out += '/';
                continue;
            case 'X':
            case 'x':
                out += '*';
                continue;
            case '[':
            case '{':
                out += '(';
                continue;
            case ']':
            case '}':
                out += ')';
                continue;
            default:
                break;
        }
        if (c >= '0' && c <= '9') {
            out += c;
            continue;
        }
        // A name counts only at the start of a word. Other letters become blanks, so "5 kg" is
        // read as 5.
        const char before = out.empty() ? '\0' : out.back();
        const bool nameStart = out.empty() || before == ' ' || before == '(' || before == '*' ||
                               before == '+' || before == '-' || before == '/';
        bool taken = false;
        if (nameStart) {
            for (const char* name : kNames) {
                if (StartsWithNoCase(text, i, name)) {
                    out += name;
                    // Jumps to the name's last letter. Otherwise the "x" in "exp" would be read as
                    // a multiplication sign.
                    i += std::string_view(name).size() - 1;
                    taken = true;
                    break;
                }
            }
            if (!taken && text.substr(i, 2) == "PI") {
                out += "PI";
                ++i;
                taken = true;
            }
        }
        if (!taken) out += ' ';
    }
    return out;
}

// Reads the formula once from left to right, always one character ahead. pos_ is the 1-based place
// of ch_, and the string must outlive the reader because it is held by reference.
class Reader {
  public:
    explicit Reader(std::string& formula) : f_(formula) { Next(); }

    double Run() { return Expression(); }
    bool AtEnd() const { return ch_ == '\r'; }
    int Pos() const { return static_cast<int>(pos_); }

  private:
    // The next character that is not a blank; the end reads as a carriage return.
    void Next() {
        do {
            ++pos_;
            // Clean never puts out a carriage return, so it cannot be confused with a character of
            // the formula.
            ch_ = pos_ <= f_.size() ? f_[pos_ - 1] : '\r';
        } while (ch_ == ' ');
    }
    // Marks the current place so that no rule reads on.
    double Error() {
        // At the end of the text there is no character to overwrite. "2+" keeps its text and
        // reports position 3.
        if (pos_ <= f_.size()) f_[pos_ - 1] = '?';
        ch_ = '?';
        return 0;
    }
    // Turns an overflow or an undefined result into a reading error, so infinity and NaN do not
    // travel on.
    double Checked(double v) { return std::isfinite(v) ? v : Error(); }

    double Expression() {
        // Brackets come back here through Factor, so the depth grows with the nesting. Error
        // returns leave the counter raised, which has no effect because reading has ended.
        if (++depth_ > kMaxDepth) return Error();
        double r = Term();
        while (ch_ == '+' || ch_ == '-') {
            const char op = ch_;
            Next();
            const double t = Term();
            r = Checked(op == '+' ? r + t : r - t);
        }
        --depth_;
        return r;
    }
    double Term() {
        double r = Power();
        while (ch_ == '*' || ch_ == '/') {
            const char op = ch_;
            Next();
            const double p = Power();
            // The divisor is already read, so the mark falls on the character behind it: "1/0+2"
            // becomes "1/0?2" with position 4.
            if (op == '/' && p == 0) return Error();
            r = Checked(op == '*' ? r * p : r / p);
        }
        return r;
    }
    // Works from left to right, so 2^3^2 is 8^2 = 64. The sign binds tighter than the power, so
    // -2^2 is 4. A negative base needs a whole exponent, zero needs one that is not negative, and
    // any base to the power 0 gives 1.
    double Power() {
        double x = Signed();
        while (ch_ == '^') {
            Next();
            const double y = Signed();
            if (x > 0)
                x = Checked(std::exp(y * std::log(x)));
            else if (y == 0)
                x = 1;
            else if (x < 0 && y == std::trunc(y))
                x = Checked(std::pow(x, y));  // the repeated product, without a loop of y steps
            else if (x == 0 && y > 0)
                x = 0;
            else
                return Error();
        }
        return x;
    }
    // Takes a single minus, which also allows "2*-3". A second minus stops the reading.
    double Signed() {
        if (ch_ == '-') {
            Next();
            return -Factor();
        }
        return Factor();
    }
    // A function takes the next factor as its argument, with or without brackets: "SQRT 9+1" is 3
    // + 1 = 4.
    double Factor() {
        if (++depth_ > kMaxDepth) return Error();
        double r = 0;
        if ((ch_ >= '0' && ch_ <= '9') || ch_ == '.') {
            r = Number();
        } else if (ch_ == '(') {
            Next();
            r = Expression();
            if (ch_ != ')') return Error();
            Next();
        } else {
            const char* fn = nullptr;
            // At the end of the text pos_ - 1 equals the length, which substr still accepts, so a
            // missing operand ends in Error instead of an exception.
            for (const char* name : kFunctions)
                if (std::string_view(f_).substr(pos_ - 1, std::string_view(name).size()) == name) {
                    fn = name;
                    break;
                }
            if (!fn) return Error();
            pos_ += std::string_view(fn).size() - 1;
            Next();
            if (std::string_view(fn) == "PI") {
                r = std::numbers::pi;
            } else {
                const double a = Factor();
                // Leaves before Apply, because the 0 that stands for a failed argument is no real
                // value.
                if (ch_ == '?') return 0;
                r = Apply(fn, a);
                if (ch_ == '?') return 0;
            }
        }
        while (ch_ == '!') {
            const double n = std::trunc(r);
            // Written as a negated range so that NaN is refused as well. The fraction is dropped
            // first: 3.7! is 3! = 6, and 3!! is 6! = 720.
            if (!(n >= 0 && n <= 33)) return Error();
            double p = 1;
            for (int i = 2; i <= static_cast<int>(n); ++i)
                p *= i;
            r = p;
            Next();
        }
        --depth_;
        return r;
    }
    double Number() {
        std::string digits;
        bool dot = false;
        // A second point ends the number, so "1.2.3" stops at position 4.
        while ((ch_ >= '0' && ch_ <= '9') || (ch_ == '.' && !dot)) {
            dot = dot || ch_ == '.';
            digits += ch_;
            Next();
        }
        if (digits == ".") digits = "0";
        double mantissa = 0;
        // A number too long for a double stops reading instead of counting as 0.
        if (std::from_chars(digits.data(), digits.data() + digits.size(), mantissa).ec != std::errc())
            return Error();
        if (ch_ != 'E') return mantissa;
        Next();
        bool negative = false;
        if (ch_ == '-' || ch_ == '+') {
            negative = ch_ == '-';
            Next();
        }
        double exponent = 0;
        while (ch_ >= '0' && ch_ <= '9') {
            exponent = exponent * 10 + (ch_ - '0');
            Next();
        }
        return Checked(mantissa * std::pow(10.0, negative ? -exponent : exponent));
    }
    double Apply(std::string_view fn, double a) {
        if (fn == "ABS") return std::fabs(a);
        if (fn == "SQRT") return a < 0 ? Error() : std::sqrt(a);
        if (fn == "SIN") return std::sin(a);
        if (fn == "COS") return std::cos(a);
        if (fn == "TAN") return std::cos(a) == 0 ? Error() : Checked(std::tan(a));
        if (fn == "ARCTAN") return std::atan(a);
        if (fn == "LN") return a <= 0 ? Error() : std::log(a);
        if (fn == "EXP") return std::fabs(a) >= kExpBound ? Error() : std::exp(a);
        return Error();
    }

    std::string& f_;
    std::size_t pos_ = 0;
    char ch_ = '\r';
    int depth_ = 0;
};

}  // namespace

TFormulaResult EvaluateFormula(std::string_view text) {
    TFormulaResult result;
    result.Cleaned = Clean(text);
    // Caught before reading, so that an empty input is reported as -1 and not as an error at a
    // position.
    if (result.Cleaned.find_first_not_of(' ') == std::string::npos) {
        result.ErrorPos = -1;
        return result;
    }
    Reader reader(result.Cleaned);
    double v = reader.Run();
    // On an error Value keeps its 0, so callers have to look at ErrorPos first.
    if (!reader.AtEnd()) {
        result.ErrorPos = reader.Pos();
        return result;
    }
    // Five decimal places: the fraction is rounded on its own, so large values keep their
    // integer part exactly.
    const double whole = std::trunc(v);
    v = whole + std::nearbyint((v - whole) * 100000) / 100000;
    // The comparison also holds for minus zero, which is thereby returned as plain 0.
    result.Value = v == 0 ? 0 : v;
    return result;
}

}  // namespace ui
