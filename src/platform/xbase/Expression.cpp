/*
 * Compiles xBase expression text into a tree of ExprNode and evaluates it against one record at a
 * time. Compile lets ExprParser build a tree with checked types and Fold turn constant parts into
 * literals. Evaluate walks it with an Evaluator, which relies on those types. Each node keeps its
 * latest result in its own val, so evaluating changes the tree and one Expression must not run in
 * two threads at once. The parser stops at its first error; evaluation goes on and keeps the last.
 */
#include "platform/xbase/Expression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/rtl/Text.h"
#include "platform/xbase/Environment.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/detail/Codec.h"

namespace xbase {

namespace {

// An operation added here needs a case in Evaluator::Eval; without one the node gives back
// whatever val held before. IsPure treats operations it doesn't list as constant for constant
// arguments, so one that reads the record, the host or the clock has to be listed there too.
enum class Op {
    Literal,
    Field,
    Memo,
    Neg,
    Not,
    And,
    Or,
    Add,
    Sub,
    Mul,
    Div,
    Mod,
    Pow,
    Eq,
    ExactEq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    Contains,
    In,
    NotIn,
    Upper,
    Lower,
    Padr,
    Padl,
    Left,
    Right,
    Substr,
    Len,
    Trim,
    Ltrim,
    Alltrim,
    Str,
    Val,
    Dtos,
    Dtoc,
    Ctod,
    Stod,
    Year,
    Month,
    Day,
    NoCtrl,
    Deleted,
    Recno,
    Iif,
    Empty,
    QKeyVal,
    Space,
    At,
    Int,
    Abs,
    Round,
    Today,
};

// Every other byte counts as false, including the blank and "?" of a logical field not yet filled.
bool Truthy(char c) {
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

// b must be in upper case, since only a is folded: "iif" matches "IIF", but a b with lower-case
// letters never matches.
bool SameWord(std::string_view a, const char* b) {
    std::size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (UpperAscii(a[i]) != b[i]) return false;
    }
    return true;
}

// Gives a view into s without copying, so it lives no longer than the text behind s. Tabs and NUL
// bytes stay.
std::string_view RightTrimmed(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace

// One operation or operand. The parser fixes op, type and the arguments; val holds a literal's
// value or receives the result of the last evaluation. The STR width travels with the node because
// STR without a length looks at its argument's node, not at the value alone.
class ExprNode {
  public:
    Op op = Op::Literal;
    ValueType type = ValueType::Undefined;
    Value val;
    int field = -1;
    // A copy, so evaluation finds offset and width without the layout; the records must still have
    // the layout compiled against.
    FieldDesc desc;
    std::vector<std::unique_ptr<ExprNode>> args;
    std::vector<std::string> items;  // IN(...)
    // The items as numbers or day counts, filled only when the left side isn't text, so that no
    // item is parsed again per record.
    std::vector<double> numItems;
    int depth = 1;  // levels of the tree below and including this node
    // How STR() without a length shows a number of this node: width and decimals. A numeric
    // field has its own; a literal as written; a calculation ten places before the point and
    // the decimals of its operands (the larger for a sum, their sum for a product, 2 for a
    // quotient).
    int strWidth = 10;
    int strDecimals = 0;
};

namespace {
// Ten places, plus the point and the decimals if there are any: 2 decimals give 13, none gives 10.
// The clamp turns the negative places of ROUND(x,-2) into none.
void CalculatedStrWidth(ExprNode& n, int decimals) {
    n.strDecimals = std::clamp(decimals, 0, 30);
    n.strWidth = 10 + (n.strDecimals ? n.strDecimals + 1 : 0);
}
}  // namespace

namespace {
// Limits that keep parsing and evaluation (both recursive) far from the end of the stack.
constexpr int kMaxNesting = 100;
// Needed besides kMaxNesting because the operator loops add levels without recursion in the
// parser: 1+1+1 is a left-leaning tree of depth 3. A chain of 399 additions reaches 400 and
// passes, one more fails with kExprLength.
constexpr int kMaxDepth = 400;
}  // namespace

// --- Parser ---------------------------------------------------------------------------------------------

class ExprParser {
  public:
    // Keeps a view of src and a reference to layout, so both must outlive the parser. The nodes
    // copy what they need from them.
    ExprParser(std::string_view src, const RecordLayout& layout, ExpressionHost* host)
        : src_(src), layout_(layout), host_(host) {}

    // Parses one whole expression, then insists on the end of the text: in "A B" the rest "B" is
    // reported with kExprOperator. On null, code and detail tell why.
    std::unique_ptr<ExprNode> ParseAll() {
        auto n = ParseOr();
        if (!n) return nullptr;
        SkipBlanks();
        if (pos_ < src_.size()) {
            if (src_[pos_] == ')') return Fail(err::kExprParens, "')'");
            return Fail(err::kExprOperator, std::string(src_.substr(pos_, 20)));
        }
        return n;
    }

    int code = 0;
    std::string detail;

  private:
    // Counts the nesting of recursive descents (parentheses, function arguments, prefix operators).
    struct Nest {
        // Counts up for the lifetime of the object, so every return path of the descent counts
        // down again. The 101st open level is TooDeep.
        explicit Nest(int& n) : n_(++n) {}
        ~Nest() { --n_; }
        bool TooDeep() const { return n_ > kMaxNesting; }
        int& n_;
    };
    int nesting_ = 0;

    // Sets the node's depth from its arguments; false when the tree grows too deep.
    bool Deep(ExprNode& n) {
        for (const auto& a : n.args)
            n.depth = std::max(n.depth, a->depth + 1);
        return n.depth <= kMaxDepth;
    }

    // Keeps the first error, which lies nearest to the cause; later calls on the way out change
    // nothing. Always returns null so that callers can write return Fail(...).
    std::unique_ptr<ExprNode> Fail(int c, std::string d) {
        if (code == 0) {
            code = c;
            detail = std::move(d);
        }
        return nullptr;
    }

    void SkipBlanks() {
        while (pos_ < src_.size() &&
               (src_[pos_] == ' ' || src_[pos_] == '\t' || src_[pos_] == '\r' || src_[pos_] == '\n'))
            ++pos_;
    }
    bool AtEnd() {
        SkipBlanks();
        return pos_ >= src_.size();
    }
    // A dotted word (.AND. .OR. .NOT. .T. .F.) at the position, without consuming it.
    bool PeekDotWord(const char* word) {
        SkipBlanks();
        std::size_t n = std::strlen(word);
        // The word needs its letters and both dots: "AND" takes 5 characters, so the comparison
        // keeps the indexes below inside the text.
        if (pos_ + n + 2 > src_.size() || src_[pos_] != '.') return false;
        for (std::size_t i = 0; i < n; ++i) {
            if (UpperAscii(src_[pos_ + 1 + i]) != word[i]) return false;
        }
        return src_[pos_ + 1 + n] == '.';
    }
    bool TakeDotWord(const char* word) {
        if (!PeekDotWord(word)) return false;
        pos_ += std::strlen(word) + 2;
        return true;
    }
    // Matches a bare prefix: Take("=") also succeeds on "==". Callers have to try the longer
    // operators first.
    bool Take(std::string_view s) {
        SkipBlanks();
        if (src_.substr(pos_, s.size()) != s) return false;
        pos_ += s.size();
        return true;
    }
    std::string_view PeekWord() {
        SkipBlanks();
        std::size_t p = pos_;
        while (p < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[p])) || src_[p] == '_'))
            ++p;
        // A word can't begin with a digit, so 12AB isn't taken as a name.
        if (p == pos_ || std::isdigit(static_cast<unsigned char>(src_[pos_]))) return {};
        return src_.substr(pos_, p - pos_);
    }

    // Sets val.type together with the node's type, because Eval fills the value but never its
    // type, and Compare and EMPTY decide by it.
    std::unique_ptr<ExprNode> Make(Op op, ValueType t) {
        auto n = std::make_unique<ExprNode>();
        n->op = op;
        n->type = t;
        n->val.type = t;
        return n;
    }
    // Joins two operands whose types the caller has checked and works out how STR would show a
    // number: 1.25*2.5 gets 2+1 = 3 decimals and width 14, 1.25+2.5 gets 2 decimals and width 13.
    // The difference of two dates keeps the default of 10 places, as its operands aren't numeric.
    std::unique_ptr<ExprNode> Binary(Op op, ValueType t, std::unique_ptr<ExprNode> a,
                                     std::unique_ptr<ExprNode> b) {
        auto n = Make(op, t);
        if (t == ValueType::Numeric && a->type == ValueType::Numeric && b->type == ValueType::Numeric) {
            int da = a->strDecimals, db = b->strDecimals;
            bool wholeLiterals = a->op == Op::Literal && b->op == Op::Literal && da == 0 && db == 0;
            if (op == Op::Mul)
                CalculatedStrWidth(*n, da + db);
            else if (op == Op::Add || op == Op::Sub)
                CalculatedStrWidth(*n, std::max(da, db));
            else  // a quotient, remainder or power: 2 decimals, none for a remainder of whole literals
                CalculatedStrWidth(*n, op == Op::Mod && wholeLiterals ? 0 : 2);
        }
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        if (!Deep(*n)) return Fail(err::kExprLength, "depth");
        return n;
    }

    // Lowest precedence. The chain runs ParseOr, ParseAnd, ParseNot, ParseComparison,
    // ParseAdditive, ParseMultiplicative, ParseUnary, ParsePower, ParsePrimary, each passing on to
    // the next. A .OR. B .AND. C therefore groups as A .OR. (B .AND. C), and the loops group equal
    // operators from the left.
    std::unique_ptr<ExprNode> ParseOr() {
        auto left = ParseAnd();
        while (left && TakeDotWord("OR")) {
            auto right = ParseAnd();
            if (!right) return nullptr;
            if (left->type != ValueType::Logical || right->type != ValueType::Logical)
                return Fail(err::kExprType, ".OR.");
            left = Binary(Op::Or, ValueType::Logical, std::move(left), std::move(right));
        }
        return left;
    }
    std::unique_ptr<ExprNode> ParseAnd() {
        auto left = ParseNot();
        while (left && TakeDotWord("AND")) {
            auto right = ParseNot();
            if (!right) return nullptr;
            if (left->type != ValueType::Logical || right->type != ValueType::Logical)
                return Fail(err::kExprType, ".AND.");
            left = Binary(Op::And, ValueType::Logical, std::move(left), std::move(right));
        }
        return left;
    }
    // Covers the whole comparison that follows: .NOT. A = B negates A = B. "!" counts as a prefix
    // only when no "=" comes after it, so that "!=" isn't torn apart. Recursion permits .NOT.
    // .NOT. A.
    std::unique_ptr<ExprNode> ParseNot() {
        SkipBlanks();
        bool neg = TakeDotWord("NOT");
        if (!neg && pos_ < src_.size() && src_[pos_] == '!' &&
            (pos_ + 1 >= src_.size() || src_[pos_ + 1] != '='))
            neg = (++pos_, true);
        if (!neg) return ParseComparison();
        Nest nest(nesting_);
        if (nest.TooDeep()) return Fail(err::kExprLength, "nesting");
        auto inner = ParseNot();
        if (!inner) return nullptr;
        if (inner->type != ValueType::Logical) return Fail(err::kExprType, ".NOT.");
        auto n = Make(Op::Not, ValueType::Logical);
        n->args.push_back(std::move(inner));
        if (!Deep(*n)) return Fail(err::kExprLength, "depth");
        return n;
    }

    // Called with pos_ behind IN. Takes over left as the single argument and keeps the items in
    // the node, so they are constants and never field names.
    std::unique_ptr<ExprNode> ParseInList(std::unique_ptr<ExprNode> left, bool negate) {
        // IN(a,b,c): the items are raw text separated by "," up to the closing parenthesis. An
        // item in quotes is the text between them and may hold "," and ")".
        SkipBlanks();
        if (pos_ >= src_.size() || src_[pos_] != '(') return Fail(err::kExprIncomplete, "IN");
        ++pos_;
        if (left->type == ValueType::Logical) return Fail(err::kExprType, "IN");
        auto n = Make(negate ? Op::NotIn : Op::In, ValueType::Logical);
        for (;;) {
            std::size_t p = pos_;
            while (p < src_.size() && src_[p] == ' ')
                ++p;
            std::string_view item, text;
            bool quoted = false;
            if (p < src_.size() && (src_[p] == '"' || src_[p] == '\'')) {
                std::size_t close = src_.find(src_[p], p + 1);
                // npos is kept as it is: adding 1 would wrap to 0. An unclosed quote, or one
                // followed by other text as in 'a'b, fails the tests below and the item is read as
                // raw text.
                std::size_t after = close == std::string_view::npos ? close : close + 1;
                while (after < src_.size() && src_[after] == ' ')
                    ++after;
                if (after < src_.size() && (src_[after] == ',' || src_[after] == ')')) {
                    item = text = src_.substr(p + 1, close - p - 1);
                    pos_ = after;
                    quoted = true;
                }
            }
            if (!quoted) {
                std::size_t end = src_.find_first_of(",)", pos_);
                if (end == std::string_view::npos) return Fail(err::kExprParens, "IN(");
                // item keeps its leading blanks and text doesn't: IN(A, B) compares text with "A"
                // and " B", while IN(1, 2) parses "1" and "2".
                item = src_.substr(pos_, end - pos_);
                text = RightTrimmed(src_.substr(p, end - std::min(p, end)));
                pos_ = end;
            }
            n->items.emplace_back(item);
            if (left->type != ValueType::Character) {
                double d = 0;
                if (left->type == ValueType::Date) {
                    std::string s(text);
                    // Date items have the form of a date field, eight characters, so shorter text
                    // is padded and longer text cut.
                    s.resize(8, ' ');
                    ParseDbfDate(s, d);
                } else {
                    d = ParseDbfNumber(text);
                }
                n->numItems.push_back(d);
            }
            // Both branches leave pos_ on a "," or ")", so the index is valid; an empty list IN()
            // still yields one empty item.
            if (src_[pos_++] == ')') break;
        }
        n->args.push_back(std::move(left));
        if (!Deep(*n)) return Fail(err::kExprLength, "depth");
        return n;
    }

    // At most one comparison per level: in A = B = C the second "=" is left over and ends as an
    // error in ParseAll. Both sides must have the same type, so a number is never compared with
    // text or a date.
    std::unique_ptr<ExprNode> ParseComparison() {
        auto left = ParseAdditive();
        if (!left) return nullptr;
        SkipBlanks();
        // IN / NOT IN
        std::string_view w = PeekWord();
        if (SameWord(w, "IN") || SameWord(w, "NOT")) {
            // NOT without IN behind it isn't ours: pos_ goes back, and the caller sees the word as
            // leftover text.
            std::size_t save = pos_;
            pos_ += w.size();
            bool negate = SameWord(w, "NOT");
            if (negate) {
                std::string_view w2 = PeekWord();
                if (!SameWord(w2, "IN")) {
                    pos_ = save;
                    return left;
                }
                pos_ += w2.size();
            }
            return ParseInList(std::move(left), negate);
        }
        Op op;
        // Order matters, since Take accepts prefixes: "==" and "=>" must come before "=", and "<>"
        // and "<=" before "<".
        if (Take("=="))
            op = Op::ExactEq;
        else if (Take("<>") || Take("!=") || Take("#"))
            op = Op::Ne;
        else if (Take("<=") || Take("=<"))
            op = Op::Le;
        else if (Take(">=") || Take("=>"))
            op = Op::Ge;
        else if (Take("<"))
            op = Op::Lt;
        else if (Take(">"))
            op = Op::Gt;
        else if (Take("="))
            op = Op::Eq;
        else if (Take("$"))
            op = Op::Contains;
        else
            return left;
        auto right = ParseAdditive();
        if (!right) return code ? nullptr : Fail(err::kExprIncomplete, "");
        if (left->type != right->type) return Fail(err::kExprType, "comparison");
        if (op == Op::Contains && left->type != ValueType::Character) return Fail(err::kExprType, "$");
        // Logical values have no order, so only the equality operators are allowed; Compare relies
        // on this.
        if (left->type == ValueType::Logical && op != Op::Eq && op != Op::ExactEq && op != Op::Ne)
            return Fail(err::kExprType, "comparison");
        return Binary(op, ValueType::Logical, std::move(left), std::move(right));
    }

    std::unique_ptr<ExprNode> ParseAdditive() {
        auto left = ParseMultiplicative();
        while (left) {
            SkipBlanks();
            if (pos_ >= src_.size() || (src_[pos_] != '+' && src_[pos_] != '-')) break;
            bool plus = src_[pos_++] == '+';
            auto right = ParseMultiplicative();
            if (!right) return code ? nullptr : Fail(err::kExprIncomplete, plus ? "+" : "-");
            // Besides text with text and number with number: date + number and number + date give
            // a date, date - date gives a number of days. Number - date and date + date are type
            // errors.
            ValueType a = left->type, b = right->type, t;
            if (a == ValueType::Character && b == ValueType::Character)
                t = ValueType::Character;
            else if (a == ValueType::Numeric && b == ValueType::Numeric)
                t = ValueType::Numeric;
            else if (a == ValueType::Date && b == ValueType::Numeric)
                t = ValueType::Date;
            else if (plus && a == ValueType::Numeric && b == ValueType::Date)
                t = ValueType::Date;
            else if (!plus && a == ValueType::Date && b == ValueType::Date)
                t = ValueType::Numeric;
            else
                return Fail(err::kExprType, plus ? "+" : "-");
            left = Binary(plus ? Op::Add : Op::Sub, t, std::move(left), std::move(right));
        }
        return left;
    }

    std::unique_ptr<ExprNode> ParseMultiplicative() {
        auto left = ParseUnary();
        while (left) {
            SkipBlanks();
            if (pos_ >= src_.size()) break;
            char c = src_[pos_];
            Op op;
            if (c == '*' && pos_ + 1 < src_.size() && src_[pos_ + 1] == '*') {
                break;  // power is handled below
            } else if (c == '*')
                op = Op::Mul;
            else if (c == '/')
                op = Op::Div;
            else if (c == '%')
                op = Op::Mod;
            else
                break;
            ++pos_;
            auto right = ParseUnary();
            if (!right) return code ? nullptr : Fail(err::kExprIncomplete, std::string(1, c));
            if (left->type != ValueType::Numeric || right->type != ValueType::Numeric)
                return Fail(err::kExprType, std::string(1, c));
            left = Binary(op, ValueType::Numeric, std::move(left), std::move(right));
        }
        return left;
    }

    // Signs bind weaker than the power: -2^2 is -(2^2) = -4. A sign may follow "*" or "/", as in
    // 2*-3, but an exponent comes straight from ParsePrimary and needs parentheses, as in 2^(-1).
    // A plus leaves no node behind.
    std::unique_ptr<ExprNode> ParseUnary() {
        SkipBlanks();
        if (pos_ < src_.size() && (src_[pos_] == '-' || src_[pos_] == '+')) {
            bool neg = src_[pos_++] == '-';
            Nest nest(nesting_);
            if (nest.TooDeep()) return Fail(err::kExprLength, "nesting");
            auto inner = ParseUnary();
            if (!inner) return code ? nullptr : Fail(err::kExprIncomplete, "-");
            if (inner->type != ValueType::Numeric) return Fail(err::kExprType, "-");
            if (!neg) return inner;
            auto n = Make(Op::Neg, ValueType::Numeric);
            CalculatedStrWidth(*n, inner->strDecimals);
            n->args.push_back(std::move(inner));
            if (!Deep(*n)) return Fail(err::kExprLength, "depth");
            return n;
        }
        return ParsePower();
    }

    // Groups from the left: 2^3^2 is (2^3)^2 = 64.
    std::unique_ptr<ExprNode> ParsePower() {
        auto left = ParsePrimary();
        while (left) {
            SkipBlanks();
            if (!(Take("**") || Take("^"))) break;
            auto right = ParsePrimary();
            if (!right) return code ? nullptr : Fail(err::kExprIncomplete, "^");
            if (left->type != ValueType::Numeric || right->type != ValueType::Numeric)
                return Fail(err::kExprType, "^");
            left = Binary(Op::Pow, ValueType::Numeric, std::move(left), std::move(right));
        }
        return left;
    }

    // Reads one operand: a parenthesised expression, a string, a logical or numeric literal, a
    // field or a function call. It never returns null without an error, so its callers find a code
    // set.
    std::unique_ptr<ExprNode> ParsePrimary() {
        SkipBlanks();
        if (pos_ >= src_.size()) return Fail(err::kExprIncomplete, std::string(src_));
        char c = src_[pos_];
        if (c == '(') {
            ++pos_;
            Nest nest(nesting_);
            if (nest.TooDeep()) return Fail(err::kExprLength, "nesting");
            auto inner = ParseOr();
            if (!inner) return nullptr;
            SkipBlanks();
            if (pos_ >= src_.size() || src_[pos_] != ')') return Fail(err::kExprParens, "(");
            ++pos_;
            return inner;
        }
        if (c == ')') return Fail(err::kExprParens, ")");
        // No escapes exist: the string ends at the first matching mark. Text holding one kind of
        // quote has to be written in another, such as "it's" or [say "no"].
        if (c == '"' || c == '\'' || c == '[') {
            char close = c == '[' ? ']' : c;
            std::size_t end = src_.find(close, pos_ + 1);
            if (end == std::string_view::npos)
                return Fail(err::kExprStringDelimiter, std::string(src_.substr(pos_)));
            auto n = Make(Op::Literal, ValueType::Character);
            n->val.text.assign(src_.substr(pos_ + 1, end - pos_ - 1));
            pos_ = end + 1;
            return n;
        }
        // The dot starts a logical literal, an operator without a left operand, or a number such
        // as .5, which falls through to the digits below.
        if (c == '.') {
            if (TakeDotWord("T") || TakeDotWord("Y")) {
                auto n = Make(Op::Literal, ValueType::Logical);
                n->val.logical = true;
                return n;
            }
            if (TakeDotWord("F") || TakeDotWord("N")) return Make(Op::Literal, ValueType::Logical);
            if (PeekDotWord("AND") || PeekDotWord("OR") || PeekDotWord("NOT"))
                return Fail(err::kExprIncomplete, std::string(src_.substr(pos_, 5)));
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
            std::size_t p = pos_;
            bool dot = false, digit = false;
            while (p < src_.size() &&
                   (std::isdigit(static_cast<unsigned char>(src_[p])) || (src_[p] == '.' && !dot))) {
                if (src_[p] == '.') {
                    // "1.and." must not swallow the dot of the operator.
                    if (p + 1 < src_.size() && !std::isdigit(static_cast<unsigned char>(src_[p + 1]))) break;
                    dot = true;
                } else {
                    digit = true;
                }
                ++p;
            }
            if (!digit) return Fail(err::kExprOperator, std::string(1, c));
            auto n = Make(Op::Literal, ValueType::Numeric);
            std::string_view digits = src_.substr(pos_, p - pos_);
            n->val.number = ParseDbfNumber(digits);
            std::size_t point = digits.find('.');
            int before = static_cast<int>(point == std::string_view::npos ? digits.size() : point);
            int after = point == std::string_view::npos ? 0 : static_cast<int>(digits.size() - point - 1);
            n->strDecimals = std::min(after, 30);
            // One place more than the digits before the point, at least 10, then the point and the
            // decimals: 12.50 gives max(10, 3) + 3 = 13, and 1234567890123 gives 14.
            n->strWidth = std::max(10, before + 1) + (after ? n->strDecimals + 1 : 0);
            pos_ = p;
            return n;
        }
        std::string_view word = PeekWord();
        if (word.empty()) return Fail(err::kExprOperator, std::string(1, c));
        pos_ += word.size();
        SkipBlanks();
        // alias->field
        if (src_.substr(pos_, 2) == "->") {
            // The alias itself isn't checked or used: KUNDEN->NAME reads NAME from the layout
            // given to Compile.
            pos_ += 2;
            word = PeekWord();
            if (word.empty()) return Fail(err::kExprAlias, "->");
            pos_ += word.size();
            SkipBlanks();
            return FieldNode(word);
        }
        if (pos_ < src_.size() && src_[pos_] == '(') {
            ++pos_;
            return Function(word);
        }
        return FieldNode(word);
    }

    // Types other than N, D and L are treated as text. A memo field gets its own operation,
    // because its text comes from the host and not from the record. A numeric field's own width
    // and decimals are what STR shows it with.
    std::unique_ptr<ExprNode> FieldNode(std::string_view name) {
        int i = layout_.Find(name);
        if (i < 0) return Fail(err::kFieldNotFound, std::string(name));
        const FieldDesc& f = layout_.fields[static_cast<std::size_t>(i)];
        ValueType t;
        switch (f.type) {
            case 'N':
                t = ValueType::Numeric;
                break;
            case 'D':
                t = ValueType::Date;
                break;
            case 'L':
                t = ValueType::Logical;
                break;
            default:
                t = ValueType::Character;
        }
        auto n = Make(f.type == 'M' ? Op::Memo : Op::Field, t);
        n->field = i;
        n->desc = f;
        if (t == ValueType::Numeric) {
            n->strWidth = f.width;
            n->strDecimals = f.decimals;
        }
        return n;
    }

    // Called with the opening parenthesis consumed. The arguments are parsed before the name is
    // looked up, so an error inside them is reported first, even for an unknown function.
    std::unique_ptr<ExprNode> Function(std::string_view name) {
        Nest nest(nesting_);
        if (nest.TooDeep()) return Fail(err::kExprLength, "nesting");
        std::vector<std::unique_ptr<ExprNode>> args;
        SkipBlanks();
        if (!Take(")")) {
            for (;;) {
                auto a = ParseOr();
                if (!a) return code ? nullptr : Fail(err::kExprIncomplete, std::string(name));
                args.push_back(std::move(a));
                if (args.size() > 32) return Fail(err::kExprMaxParams, std::string(name));
                SkipBlanks();
                if (Take(",")) continue;
                if (Take(")")) break;
                if (pos_ >= src_.size()) return Fail(err::kExprParens, std::string(name));
                return Fail(err::kExprDelimiters, std::string(name));
            }
        }
        using VT = ValueType;
        struct Fn {
            const char* name;
            Op op;
            VT result;  // Undefined: the type of the second argument (IIF)
            int minArgs, maxArgs;
            // Undefined accepts any type. Each row lists a type for every argument up to its
            // maxArgs; the entries behind them aren't read.
            VT argTypes[3];
        };
        static const Fn fns[] = {
            {"UPPER", Op::Upper, VT::Character, 1, 1, {VT::Character}},
            {"LOWER", Op::Lower, VT::Character, 1, 1, {VT::Character}},
            {"PADR", Op::Padr, VT::Character, 2, 3, {VT::Character, VT::Numeric, VT::Character}},
            {"PADL", Op::Padl, VT::Character, 2, 3, {VT::Character, VT::Numeric, VT::Character}},
            {"LEFT", Op::Left, VT::Character, 2, 2, {VT::Character, VT::Numeric}},
            {"RIGHT", Op::Right, VT::Character, 2, 2, {VT::Character, VT::Numeric}},
            {"SUBSTR", Op::Substr, VT::Character, 2, 3, {VT::Character, VT::Numeric, VT::Numeric}},
            {"LEN", Op::Len, VT::Numeric, 1, 1, {VT::Character}},
            {"TRIM", Op::Trim, VT::Character, 1, 1, {VT::Character}},
            {"RTRIM", Op::Trim, VT::Character, 1, 1, {VT::Character}},
            {"LTRIM", Op::Ltrim, VT::Character, 1, 1, {VT::Character}},
            {"ALLTRIM", Op::Alltrim, VT::Character, 1, 1, {VT::Character}},
            {"STR", Op::Str, VT::Character, 1, 3, {VT::Numeric, VT::Numeric, VT::Numeric}},
            {"VAL", Op::Val, VT::Numeric, 1, 1, {VT::Character}},
            {"DTOS", Op::Dtos, VT::Character, 1, 1, {VT::Date}},
            {"DTOC", Op::Dtoc, VT::Character, 1, 1, {VT::Date}},
            {"CTOD", Op::Ctod, VT::Date, 1, 1, {VT::Character}},
            {"STOD", Op::Stod, VT::Date, 1, 1, {VT::Character}},
            {"YEAR", Op::Year, VT::Numeric, 1, 1, {VT::Date}},
            {"MONTH", Op::Month, VT::Numeric, 1, 1, {VT::Date}},
            {"DAY", Op::Day, VT::Numeric, 1, 1, {VT::Date}},
            {"NOCTRL", Op::NoCtrl, VT::Character, 1, 1, {VT::Character}},
            {"DELETED", Op::Deleted, VT::Logical, 0, 0, {}},
            {"RECNO", Op::Recno, VT::Numeric, 0, 0, {}},
            {"IIF", Op::Iif, VT::Undefined, 3, 3, {VT::Logical, VT::Undefined, VT::Undefined}},
            {"EMPTY", Op::Empty, VT::Logical, 1, 1, {VT::Undefined}},
            {"QKEYVAL", Op::QKeyVal, VT::Character, 1, 1, {VT::Character}},
            {"SPACE", Op::Space, VT::Character, 1, 1, {VT::Numeric}},
            {"AT", Op::At, VT::Numeric, 2, 2, {VT::Character, VT::Character}},
            {"INT", Op::Int, VT::Numeric, 1, 1, {VT::Numeric}},
            {"ABS", Op::Abs, VT::Numeric, 1, 1, {VT::Numeric}},
            {"ROUND", Op::Round, VT::Numeric, 2, 2, {VT::Numeric, VT::Numeric}},
            {"DATE", Op::Today, VT::Date, 0, 0, {}},
        };
        const Fn* fn = nullptr;
        for (const auto& f : fns) {
            if (SameWord(name, f.name)) fn = &f;
        }
        if (!fn) return Fail(err::kExprFunction, std::string(name));
        int argc = static_cast<int>(args.size());
        if (argc < fn->minArgs || argc > fn->maxArgs) return Fail(err::kExprParamCount, std::string(name));
        for (int i = 0; i < argc && i < 3; ++i) {
            VT want = fn->argTypes[i];
            if (want != VT::Undefined && args[static_cast<std::size_t>(i)]->type != want)
                return Fail(err::kExprParamTypes, std::string(name));
        }
        VT result = fn->result;
        if (fn->op == Op::Iif) {
            // The node's type is fixed now, but the branch is chosen per record, so both must have
            // one type.
            if (args[1]->type != args[2]->type) return Fail(err::kExprParamTypes, std::string(name));
            result = args[1]->type;
        }
        auto n = Make(fn->op, result);
        n->args = std::move(args);
        StrWidthOfFunction(*n);
        if (!Deep(*n)) return Fail(err::kExprLength, "depth");
        return n;
    }

    // YEAR has five places, MONTH and DAY three; INT of a field keeps the places before its
    // point, ABS is a calculation. ROUND shows the decimals it rounds to and IIF the width of the
    // branch it chooses, both set when evaluated.
    static void StrWidthOfFunction(ExprNode& n) {
        if (n.op == Op::Year || n.op == Op::Month || n.op == Op::Day) {
            n.strWidth = n.op == Op::Year ? 5 : 3;
            return;
        }
        // A function without arguments, or whose first argument isn't a number, keeps the default
        // of 10 places and no decimals.
        if (n.args.empty() || n.args[0]->type != ValueType::Numeric) return;
        const ExprNode& a = *n.args[0];
        switch (n.op) {
            case Op::Int:
                if (a.op == Op::Field) {
                    // A field N 12,2 has 12 - 2 - 1 = 9 places before its point; without decimals
                    // the whole width counts.
                    n.strWidth = a.strDecimals ? std::max(1, a.strWidth - a.strDecimals - 1) : a.strWidth;
                }
                break;
            case Op::Abs:
                CalculatedStrWidth(n, a.strDecimals);
                break;
            default:
                break;
        }
    }

    std::string_view src_;
    std::size_t pos_ = 0;
    const RecordLayout& layout_;
    ExpressionHost* host_;
};

// --- Evaluation -----------------------------------------------------------------------------------

namespace {

// Lives for one evaluation. A failing operation notes its code in error and goes on with 0 or the
// empty date, so a caller has to look at error as well as at the result.
struct Evaluator {
    ExpressionHost* host;
    int error = 0;

    // "Meier" = "Me" holds and "Me" = "Meier" doesn't. An empty right side equals every text.
    static bool StrEq(std::string_view a, std::string_view b) {
        // xBase "=": the right side is a prefix of the left one.
        return a.size() >= b.size() && std::memcmp(a.data(), b.data(), b.size()) == 0;
    }
    // Orders by byte value, not by a language's alphabet; if one text begins with the other, the
    // shorter comes first.
    static int StrCmp(std::string_view a, std::string_view b) {
        std::size_t n = std::min(a.size(), b.size());
        int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
        if (c) return c;
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }

    // The order is adjusted to the prefix rule of StrEq so that exactly one of <, = and > holds
    // for two texts. "ABC" > "AB" is false although StrCmp is positive, because "ABC" = "AB" is
    // true; <= and >= are then both true. "==" compares the whole text.
    bool Compare(Op op, const Value& a, const Value& b) {
        if (a.type == ValueType::Character) {
            const std::string& x = a.text;
            const std::string& y = b.text;
            switch (op) {
                case Op::Eq:
                    return StrEq(x, y);
                case Op::ExactEq:
                    return x == y;
                case Op::Ne:
                    return !StrEq(x, y);
                case Op::Lt:
                    return StrCmp(x, y) < 0 && !StrEq(x, y);
                case Op::Le:
                    return StrCmp(x, y) < 0 || StrEq(x, y);
                case Op::Gt:
                    return StrCmp(x, y) > 0 && !StrEq(x, y);
                case Op::Ge:
                    return StrCmp(x, y) > 0 || StrEq(x, y);
                case Op::Contains:
                    // The left text is looked for in the right one, so an empty left text is
                    // always found.
                    return y.find(x) != std::string::npos;
                default:
                    return false;
            }
        }
        if (a.type == ValueType::Logical) {
            bool eq = a.logical == b.logical;
            return op == Op::Ne ? !eq : eq;
        }
        double x = a.number, y = b.number;
        switch (op) {
            case Op::Eq:
            case Op::ExactEq:
                return x == y;
            case Op::Ne:
                return x != y;
            case Op::Lt:
                return x < y;
            case Op::Le:
                return x <= y;
            case Op::Gt:
                return x > y;
            case Op::Ge:
                return x >= y;
            default:
                return false;
        }
    }

    static int Int(double d) {
        // Converting a double outside the range of int is undefined, hence the cut at one thousand
        // million. NaN fails both comparisons and gives the lower bound.
        if (!(d > -1e9 && d < 1e9)) return d > 0 ? 1000000000 : -1000000000;
        return static_cast<int>(d);
    }

    // Splits the text into up to three digit groups at any separator and assigns them by the
    // environment's date format: "15.04.2023" gives 15, 4, 2023, in the German order day, month,
    // year. Returns false for doubled separators such as "1..2" and for what DaysFromDate refuses.
    bool CtoD(std::string_view s, double& days) {
        const Environment& env = Environment::Global();
        // A text without digits ("", "  .  .    " as DTOC gives the empty date) is the empty date.
        if (s.find_first_of("0123456789") == std::string_view::npos) {
            days = kEmptyDate;
            return true;
        }
        int parts[3] = {0, 0, 0}, digits[3] = {0, 0, 0}, k = 0;
        bool any = false;
        for (char c : s) {
            if (c >= '0' && c <= '9') {
                if (k < 3) {
                    parts[k] = parts[k] * 10 + (c - '0');
                    ++digits[k];
                }
                any = true;
            } else if (c == ' ' && !any) {
                continue;
            } else if (c == ' ' && k < 3 && digits[k] == 0) {
                // Blanks in front of a group are padding, as in " 1. 4.2023", and don't end it.
                continue;
            } else if (k < 3 && digits[k] > 0) {
                ++k;
            } else if (c != ' ') {
                return false;
            }
        }
        if (!any) {
            days = kEmptyDate;
            return true;
        }
        int d, m, y, yd;
        switch (env.dateFormat) {
            case DateFormat::American:
                m = parts[0], d = parts[1], y = parts[2], yd = digits[2];
                break;
            case DateFormat::Ansi:
                y = parts[0], m = parts[1], d = parts[2], yd = digits[0];
                break;
            default:
                d = parts[0], m = parts[1], y = parts[2], yd = digits[2];
                break;
        }
        // Years of up to two digits fall into the 100 years that begin with the epoch. With epoch
        // 1980, 23 becomes 1923, is below 1980 and moves to 2023; 85 becomes 1985 and stays.
        if (yd <= 2) {
            int century = env.epoch / 100 * 100;
            y += century;
            if (y < env.epoch) y += 100;
        }
        return DaysFromDate(y, m, d, days);
    }

    // Writes the result into n.val and returns a reference to it. References to two arguments can
    // be held together since every node has its own val, but the next evaluation of the same node
    // overwrites them. rec.data must cover the fields the tree names.
    const Value& Eval(ExprNode& n, const RecordView& rec) {
        Value& v = n.val;
        switch (n.op) {
            case Op::Literal:
                return v;
            case Op::Field: {
                const char* p = reinterpret_cast<const char*>(rec.data + n.desc.offset);
                std::string_view raw(p, n.desc.width);
                switch (n.type) {
                    case ValueType::Numeric:
                        v.number = ParseDbfNumber(raw);
                        break;
                    case ValueType::Date:
                        ParseDbfDate(raw, v.number);  // text that is no date reads as empty
                        break;
                    case ValueType::Logical:
                        v.logical = Truthy(raw[0]);
                        break;
                    default:
                        v.text.assign(raw);
                        break;
                }
                return v;
            }
            case Op::Memo:
                // No host, or one that can't deliver the memo, gives empty text without setting
                // error.
                if (!host || !host->MemoText(rec, n.field, v.text)) v.text.clear();
                return v;
            case Op::Neg:
                v.number = -Eval(*n.args[0], rec).number;
                return v;
            case Op::Not:
                v.logical = !Eval(*n.args[0], rec).logical;
                return v;
            case Op::And:
                // The right side isn't evaluated when the left one decides, and then its errors
                // don't arise: X <> 0 .AND. 10/X > 1 doesn't divide when X is 0.
                v.logical = Eval(*n.args[0], rec).logical && Eval(*n.args[1], rec).logical;
                return v;
            case Op::Or:
                v.logical = Eval(*n.args[0], rec).logical || Eval(*n.args[1], rec).logical;
                return v;
            case Op::Add:
            case Op::Sub: {
                const Value& a = Eval(*n.args[0], rec);
                if (a.type == ValueType::Character) {
                    v.text = a.text;
                    const Value& b = Eval(*n.args[1], rec);
                    if (n.op == Op::Add) {
                        v.text += b.text;
                    } else {
                        // "-" moves the trailing blanks of the left part to the end.
                        std::size_t len = v.text.size();
                        while (!v.text.empty() && v.text.back() == ' ')
                            v.text.pop_back();
                        v.text += b.text;
                        // Restores the joined length: "AB  " - "C" becomes "ABC" and then "ABC  ",
                        // 4 + 1 = 5 characters.
                        v.text.resize(len + b.text.size(), ' ');
                    }
                    return v;
                }
                double x = a.number;
                const Value& b = Eval(*n.args[1], rec);
                double y = b.number;
                if (n.type == ValueType::Date) {
                    // Days added to or taken from the empty date leave it empty (kEmptyDate
                    // stays itself under addition).
                    v.number = n.op == Op::Add ? x + y : x - y;
                } else {
                    // The difference of two dates counts the empty one as day 0.
                    if (a.type == ValueType::Date && IsEmptyDateDays(x)) x = 0;
                    if (b.type == ValueType::Date && IsEmptyDateDays(y)) y = 0;
                    v.number = n.op == Op::Add ? x + y : x - y;
                }
                return v;
            }
            case Op::Mul: {
                double x = Eval(*n.args[0], rec).number;
                v.number = x * Eval(*n.args[1], rec).number;
                return v;
            }
            case Op::Div:
            case Op::Mod: {
                double x = Eval(*n.args[0], rec).number;
                double y = Eval(*n.args[1], rec).number;
                // Both / and % need this: the result becomes 0 and the evaluation goes on, with
                // the error left for Evaluate to pass on.
                if (y == 0) {
                    error = err::kExprEval;
                    v.number = 0;
                } else {
                    v.number = n.op == Op::Div ? x / y : std::fmod(x, y);
                }
                return v;
            }
            case Op::Pow: {
                double x = Eval(*n.args[0], rec).number;
                v.number = std::pow(x, Eval(*n.args[1], rec).number);
                return v;
            }
            case Op::Eq:
            case Op::ExactEq:
            case Op::Ne:
            case Op::Lt:
            case Op::Le:
            case Op::Gt:
            case Op::Ge:
            case Op::Contains: {
                const Value& a = Eval(*n.args[0], rec);
                const Value& b = Eval(*n.args[1], rec);
                v.logical = Compare(n.op, a, b);
                return v;
            }
            case Op::In:
            case Op::NotIn: {
                const Value& a = Eval(*n.args[0], rec);
                bool found = false;
                if (a.type == ValueType::Character) {
                    // Trailing blanks don't count on either side, because a character field is
                    // padded to its width: "A   " is found in IN(A,B).
                    std::string_view x = RightTrimmed(a.text);
                    for (const auto& it : n.items) {
                        if (RightTrimmed(it) == x) {
                            found = true;
                            break;
                        }
                    }
                } else {
                    for (double d : n.numItems) {
                        if (d == a.number) {
                            found = true;
                            break;
                        }
                    }
                }
                v.logical = n.op == Op::In ? found : !found;
                return v;
            }
            case Op::Upper:
            case Op::Lower:
            case Op::NoCtrl: {
                // Works byte by byte on CP1252 text, so the length never changes; NOCTRL puts a
                // blank in place of each control byte.
                v.text = Eval(*n.args[0], rec).text;
                for (auto& c : v.text) {
                    auto b = static_cast<std::uint8_t>(c);
                    if (n.op == Op::Upper) {
                        c = static_cast<char>(rtl::UpperByte1252(b));
                    } else if (n.op == Op::Lower) {
                        c = static_cast<char>(rtl::LowerByte1252(b));
                    } else if (b < 32 || b == 127) {
                        c = ' ';
                    }
                }
                return v;
            }
            case Op::Padr:
            case Op::Padl: {
                v.text = Eval(*n.args[0], rec).text;
                int len = std::max(0, Int(Eval(*n.args[1], rec).number));
                char fill = ' ';
                if (n.args.size() > 2) {
                    const std::string& f = Eval(*n.args[2], rec).text;
                    if (!f.empty()) fill = f[0];
                }
                std::size_t want = static_cast<std::size_t>(std::min(len, 65535));
                if (n.op == Op::Padr) {
                    v.text.resize(want, fill);
                } else if (v.text.size() >= want) {
                    // PADL keeps the right end of text that is too long: PADL("12345",3) gives
                    // "345", while PADR gives "123". Shorter text is filled in front, so
                    // PADL("7",3,"0") gives "007".
                    v.text.erase(0, v.text.size() - want);
                } else {
                    v.text.insert(0, want - v.text.size(), fill);
                }
                return v;
            }
            case Op::Left:
            case Op::Right: {
                v.text = Eval(*n.args[0], rec).text;
                int len = std::max(0, Int(Eval(*n.args[1], rec).number));
                // Unlike PADR, LEFT and RIGHT never lengthen the text.
                std::size_t want = std::min<std::size_t>(static_cast<std::size_t>(len), v.text.size());
                if (n.op == Op::Left) {
                    v.text.resize(want);
                } else {
                    v.text.erase(0, v.text.size() - want);
                }
                return v;
            }
            case Op::Substr: {
                const std::string& s = Eval(*n.args[0], rec).text;
                int start = Int(Eval(*n.args[1], rec).number);
                int size = static_cast<int>(s.size());
                // A negative start counts from the end: for "ABCDE" and -2 it is 5 - 2 + 1 = 4,
                // which gives "DE". Going beyond the beginning stops at 1, and 0 also means 1.
                if (start < 0) start = std::max(1, size + start + 1);
                if (start == 0) start = 1;
                int len = n.args.size() > 2 ? Int(Eval(*n.args[2], rec).number) : size;
                if (start > size || len <= 0) {
                    v.text.clear();
                } else {
                    // The length is cut to what remains: start 4 and length 10 in five characters
                    // give min(10, 2) = 2.
                    v.text.assign(s, static_cast<std::size_t>(start - 1),
                                  static_cast<std::size_t>(std::min(len, size - start + 1)));
                }
                return v;
            }
            case Op::Len:
                v.number = static_cast<double>(Eval(*n.args[0], rec).text.size());
                return v;
            case Op::Trim:
            case Op::Ltrim:
            case Op::Alltrim: {
                v.text = Eval(*n.args[0], rec).text;
                if (n.op != Op::Ltrim) {
                    while (!v.text.empty() && v.text.back() == ' ')
                        v.text.pop_back();
                }
                if (n.op != Op::Trim) {
                    std::size_t k = 0;
                    while (k < v.text.size() && v.text[k] == ' ')
                        ++k;
                    v.text.erase(0, k);
                }
                return v;
            }
            case Op::Str: {
                // The argument has to be evaluated before its strWidth and strDecimals are read,
                // because IIF and ROUND set theirs during evaluation.
                double x = Eval(*n.args[0], rec).number;
                // Without a length the number shows as its field or calculation does.
                int len = n.args.size() > 1 ? Int(Eval(*n.args[1], rec).number) : n.args[0]->strWidth;
                int dec = n.args.size() > 2 ? Int(Eval(*n.args[2], rec).number)
                                            : (n.args.size() > 1 ? 0 : n.args[0]->strDecimals);
                len = std::clamp(len, 1, 64);
                // Leaves room for one digit and the point: length 4 permits at most 2 decimals. A
                // length alone, as in STR(X,5), means no decimals.
                dec = std::clamp(dec, 0, std::max(0, len - 2));
                char buf[80];
                v.text.resize(static_cast<std::size_t>(len));
                // A number that doesn't fit shows as asterisks over the whole length; this isn't
                // an error.
                if (!FormatDbfNumber(x, len, dec, buf)) std::memset(buf, '*', static_cast<std::size_t>(len));
                std::memcpy(v.text.data(), buf, static_cast<std::size_t>(len));
                return v;
            }
            case Op::Val:
                v.number = ParseDbfNumber(Eval(*n.args[0], rec).text);
                return v;
            case Op::Dtos: {
                double d = Eval(*n.args[0], rec).number;
                v.text.resize(8);
                FormatDbfDate(d, v.text.data());
                return v;
            }
            case Op::Dtoc: {
                double d = Eval(*n.args[0], rec).number;
                const Environment& env = Environment::Global();
                char buf[16];
                int y = 0, m = 0, dd = 0;
                DateFromDays(d, y, m, dd);
                // Years outside 1 to 9999 show as 10 or 8 blanks, the length that a date has with
                // or without the century, so the column keeps its width.
                if (y < 1 || y > 9999) {
                    v.text.assign(env.century ? 10 : 8, ' ');
                    return v;
                }
                int yy = env.century ? y : y % 100;
                int yw = env.century ? 4 : 2;
                switch (env.dateFormat) {
                    case DateFormat::American:
                        std::snprintf(buf, sizeof buf, "%02d/%02d/%0*d", m, dd, yw, yy);
                        break;
                    case DateFormat::Ansi:
                        std::snprintf(buf, sizeof buf, "%0*d.%02d.%02d", yw, yy, m, dd);
                        break;
                    case DateFormat::British:
                    case DateFormat::French:
                        std::snprintf(buf, sizeof buf, "%02d/%02d/%0*d", dd, m, yw, yy);
                        break;
                    case DateFormat::Italian:
                        std::snprintf(buf, sizeof buf, "%02d-%02d-%0*d", dd, m, yw, yy);
                        break;
                    default:
                        std::snprintf(buf, sizeof buf, "%02d.%02d.%0*d", dd, m, yw, yy);
                        break;
                }
                v.text = buf;
                return v;
            }
            case Op::Ctod: {
                const std::string& s = Eval(*n.args[0], rec).text;
                // CtoD can fail before writing v.number, which would then still hold the value of
                // an earlier record; hence the explicit empty date.
                if (!CtoD(s, v.number)) {
                    v.number = kEmptyDate;
                    error = err::kExprParamDate;
                }
                return v;
            }
            case Op::Stod: {
                std::string s = Eval(*n.args[0], rec).text;
                // Unlike CTOD this sets no error and ignores the date format: the text is read as
                // eight characters in field form, such as 20230415.
                s.resize(8, ' ');
                ParseDbfDate(s, v.number);  // the empty date for text that is no date
                return v;
            }
            case Op::Year:
            case Op::Month:
            case Op::Day: {
                double d = Eval(*n.args[0], rec).number;
                int y, m, dd;
                DateFromDays(d, y, m, dd);
                v.number = n.op == Op::Year ? y : (n.op == Op::Month ? m : dd);
                return v;
            }
            case Op::Deleted:
                v.logical = rec.Deleted();
                return v;
            case Op::Recno:
                v.number = rec.recNo;
                return v;
            case Op::Iif: {
                bool c = Eval(*n.args[0], rec).logical;
                const ExprNode& branch = *n.args[c ? 1 : 2];
                // Only the chosen branch is evaluated, so an error in the other one doesn't count.
                // Its width is copied after the evaluation, as the branch may itself be a ROUND or
                // IIF.
                const Value& r = Eval(*n.args[c ? 1 : 2], rec);
                n.strWidth = branch.strWidth;
                n.strDecimals = branch.strDecimals;
                v.logical = r.logical;
                v.number = r.number;
                if (r.type == ValueType::Character) v.text = r.text;
                return v;
            }
            case Op::Empty: {
                const Value& a = Eval(*n.args[0], rec);
                switch (a.type) {
                    case ValueType::Character:
                        // Text counts as empty when it holds nothing but blanks, tabs and line
                        // ends; a logical value is empty when false and a number when 0.
                        v.logical = a.text.find_first_not_of(" \t\r\n") == std::string::npos;
                        break;
                    case ValueType::Logical:
                        v.logical = !a.logical;
                        break;
                    case ValueType::Date:
                        v.logical = IsEmptyDateDays(a.number);
                        break;
                    default:
                        v.logical = a.number == 0;
                        break;
                }
                return v;
            }
            case Op::QKeyVal: {
                const std::string& tag = Eval(*n.args[0], rec).text;
                if (!host || !host->QKeyVal(RightTrimmed(tag), rec, v.text)) v.text.clear();
                return v;
            }
            case Op::Space:
                v.text.assign(
                    static_cast<std::size_t>(std::clamp(Int(Eval(*n.args[0], rec).number), 0, 65535)), ' ');
                return v;
            case Op::At: {
                const std::string& a = Eval(*n.args[0], rec).text;
                const std::string& b = Eval(*n.args[1], rec).text;
                // Positions count from 1 and 0 means not found: AT("C","ABC") is 3. Empty text is
                // never found, although find would give position 0.
                std::size_t p = a.empty() ? std::string::npos : b.find(a);
                v.number = p == std::string::npos ? 0 : static_cast<double>(p + 1);
                return v;
            }
            case Op::Int:
                v.number = std::trunc(Eval(*n.args[0], rec).number);
                return v;
            case Op::Abs:
                v.number = std::fabs(Eval(*n.args[0], rec).number);
                return v;
            case Op::Round: {
                double x = Eval(*n.args[0], rec).number;
                int places = Int(Eval(*n.args[1], rec).number);
                // Halves go away from zero: ROUND(2.5,0) is 3 and ROUND(-2.5,0) is -3. Negative
                // places round before the point: for 1234 and -2, f is 0.01 and the result 1200.
                double f = std::pow(10.0, places);
                v.number = std::round(x * f) / f;
                CalculatedStrWidth(n, places);
                return v;
            }
            case Op::Today: {
                // Local date, read anew at each evaluation; IsPure excludes it from folding so
                // that an expression kept past midnight follows.
                time_t now = time(nullptr);
                tm lt{};
                localtime_r(&now, &lt);
                if (!DaysFromDate(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday, v.number))
                    v.number = kEmptyDate;
                return v;
            }
        }
        return v;
    }
};

// Parts of the tree whose value cannot change from record to record (a function of literals such
// as CTOD("01.01.2023")) are evaluated once here and become literals. Parts whose evaluation
// fails stay, so that the error is reported when the expression is evaluated.
bool IsPure(Op op) {
    // The listed operations depend on the record, the host or the clock. CTOD and DTOC aren't
    // listed although they read the environment: with constant arguments they keep the date
    // settings that were in force at compile time.
    switch (op) {
        case Op::Field:
        case Op::Memo:
        case Op::Deleted:
        case Op::Recno:
        case Op::QKeyVal:
        case Op::Today:
            return false;
        default:
            return true;
    }
}

// Works from the leaves up and returns whether n is now a literal. Fold stands left of && so that
// every argument gets its turn even after one has turned out not constant: in NAME = UPPER("x")
// the right side is folded, the comparison stays.
bool Fold(ExprNode& n, ExpressionHost* host) {
    bool constant = true;
    for (auto& a : n.args)
        constant = Fold(*a, host) && constant;
    if (n.op == Op::Literal) return true;
    if (!constant || n.args.empty() || !IsPure(n.op)) return false;
    Evaluator ev{host, 0};
    // The empty record is never read here: below this node are only literals by now.
    ev.Eval(n, RecordView{});
    if (ev.error) return false;
    n.op = Op::Literal;  // the value stays in n.val
    n.args.clear();
    return true;
}

}  // namespace

// On success errorCode is 0; on null it holds the code, and errorDetail may name the place. The
// source is copied and the layout is used only during the call, but host is kept as a pointer and
// must outlive the expression.
std::unique_ptr<Expression> Expression::Compile(std::string_view source, const RecordLayout& layout,
                                                ExpressionHost* host, int& errorCode,
                                                std::string& errorDetail) {
    errorCode = 0;
    errorDetail.clear();
    bool blank = source.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (blank) {
        errorCode = err::kExprIncomplete;
        errorDetail = "";
        return nullptr;
    }
    if (source.size() > 65535) {
        errorCode = err::kExprLength;
        return nullptr;
    }
    // Unbalanced parentheses outside string literals are reported as such, whatever else is wrong.
    {
        int depth = 0;
        char quote = 0;
        for (char c : source) {
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                quote = ']';
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                // Stops at the first ")" too many, so "A)+(B" is caught at depth -1 although its
                // counts match.
                if (--depth < 0) break;
            }
        }
        // With a string left open the count says nothing, since its parentheses were skipped; the
        // parser is then left to find the error.
        if (!quote && depth != 0) {
            errorCode = err::kExprParens;
            errorDetail.assign(source);
            return nullptr;
        }
    }
    ExprParser p(source, layout, host);
    auto root = p.ParseAll();
    if (!root) {
        errorCode = p.code ? p.code : err::kExprIncomplete;
        errorDetail = p.detail;
        return nullptr;
    }
    Fold(*root, host);
    std::unique_ptr<Expression> e(new Expression());
    e->source_.assign(source);
    e->root_ = std::move(root);
    e->host_ = host;
    return e;
}

// Defined here because destroying root_ needs the complete ExprNode, which is defined in this
// file.
Expression::~Expression() = default;

ValueType Expression::Type() const {
    return root_->type;
}

namespace {
// True if some STR without a length has an argument not shown in the default 10 places without
// decimals. STR calls that were folded are literals by now and don't count.
bool StrOfOwnWidth(const ExprNode& n) {
    if (n.op == Op::Str && n.args.size() == 1 && (n.args[0]->strWidth != 10 || n.args[0]->strDecimals != 0))
        return true;
    return std::any_of(n.args.begin(), n.args.end(), [](const auto& a) { return StrOfOwnWidth(*a); });
}
}  // namespace

bool Expression::HasStrOfOwnWidth() const {
    return StrOfOwnWidth(*root_);
}

// The reference points into the tree and is overwritten by the next Evaluate, so copy what must
// last. Each call starts with no error and replaces lastError_; the value is returned even when an
// error was set.
const Value& Expression::Evaluate(const RecordView& rec) {
    Evaluator ev{host_, 0};
    const Value& v = ev.Eval(*root_, rec);
    lastError_ = ev.error;
    return v;
}

}  // namespace xbase
