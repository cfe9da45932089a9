#pragma once
// xBase expressions: parsed once to a tree, then evaluated against record images.

#include <memory>
#include <string>
#include <string_view>

#include "platform/xbase/Record.h"
#include "platform/xbase/Value.h"

namespace xbase {

// What an expression needs from its table beyond the record image: QKeyVal("tag") asks
// the active index layer for a record's key in a named tag.
class ExpressionHost {
  public:
    virtual ~ExpressionHost() = default;
    // The key of `rec` in tag `tagName` as text; false when the record has no key there
    // (no such tag, or the tag's FOR condition excludes it).
    virtual bool QKeyVal(std::string_view tagName, const RecordView& rec, std::string& key) = 0;
    // The memo of field `fieldIndex` of `rec` (a memo field in an expression reads as its text).
    virtual bool MemoText(const RecordView& rec, int fieldIndex, std::string& text) {
        (void)rec, (void)fieldIndex;
        text.clear();
        return false;
    }
};

class ExprNode;

class Expression {
  public:
    // Parses `source` (CP1252 bytes) against a record layout. On failure returns nullptr and
    // sets `errorCode` to an engine code (6400 unknown function, 6600 parameter count, 6700
    // type, 6900 incomplete, 7200 operator, 7500 parentheses, 7600 string delimiter, 1500
    // field not found ...) and `errorDetail` to a short description.
    // `host` may be null; then QKeyVal yields no key.
    static std::unique_ptr<Expression> Compile(std::string_view source, const RecordLayout& layout,
                                               ExpressionHost* host, int& errorCode,
                                               std::string& errorDetail);
    ~Expression();
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;

    ValueType Type() const;
    const std::string& Source() const { return source_; }

    // Evaluates against one record image. The reference stays valid until the next call.
    // An evaluation error (for example CTOD of an invalid text) yields a value of the
    // expression's type with `LastError()` set to its code (6800, 7300 ...).
    const Value& Evaluate(const RecordView& rec);
    bool EvaluateLogical(const RecordView& rec) {
        const Value& v = Evaluate(rec);
        return v.type == ValueType::Logical && v.logical;
    }
    int LastError() const { return lastError_; }

    // True when a STR() without a length in the expression shows its number in other than ten
    // places without decimals (a numeric field's own width, a calculation's decimals): the width
    // earlier versions gave every such STR, so their index keys over it are shorter or longer.
    bool HasStrOfOwnWidth() const;

  private:
    Expression() = default;
    std::string source_;
    std::unique_ptr<ExprNode> root_;
    ExpressionHost* host_ = nullptr;
    int lastError_ = 0;
    friend class ExprParser;
};

}  // namespace xbase
