// Expressions: every operator and function on one record, and the error codes of bad ones.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/xbase/Errors.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TestUtil.h"
#include "platform/xbase/detail/Codec.h"

namespace xbase {
namespace {

class ExpressionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Table::Create(dir.File("expr.dbf"), {{"NAME", 'C', 10},
                                                         {"KEY", 'C', 5},
                                                         {"BETRAG", 'N', 10, 2},
                                                         {"DATUM", 'D'},
                                                         {"LEER", 'D'},
                                                         {"FLAG", 'L'},
                                                         {"NOTIZ", 'M'}}));
        ASSERT_TRUE(t.Open(dir.File("expr.dbf"), true));
        ASSERT_TRUE(t.AppendBlank());
        t.ReplaceString("NAME", "Müller");
        t.ReplaceString("KEY",
                        "ab\x01"
                        "cd");
        t.ReplaceDouble("BETRAG", 1234.5);
        t.ReplaceDateString("DATUM", "20230415");
        t.ReplaceLogical("FLAG", true);
        t.PutMemoText("NOTIZ", "Notiz");
        ASSERT_TRUE(t.Commit());
        ASSERT_TRUE(t.Go(1));
    }
    test::TempDir dir;
    Table t;
};

struct Case {
    const char* expr;
    const char* expected;  // EvalString result (UTF-8)
};

// Every expression gives its text and reports nothing.
template <std::size_t N>
void ExpectValues(Table& t, const Case (&cases)[N]) {
    for (const auto& c : cases) {
        ErrorScope errors(ErrorScope::kCapture);
        EXPECT_EQ(t.EvalString(c.expr), c.expected) << c.expr;
        EXPECT_TRUE(errors.Entries().empty()) << c.expr << " reported " << errors.Entries()[0].code;
    }
}

TEST_F(ExpressionTest, ValuesOfOperatorsAndFunctions) {
    const Case cases[] = {
        // fields and literals
        {"NAME", "Müller    "},
        {"BETRAG", "1234.5"},
        {"DTOS(DATUM)", "20230415"},
        {"FLAG", "T"},
        {"NOTIZ", "Notiz"},
        {"'a'+\"b\"+[c]", "abc"},
        {"[(]+'('+\")\"", "(()"},
        {"NAME-'x'", "Müllerx    "},
        // arithmetic and precedence
        {"1+2*3", "7"},
        {"(1+2)*3", "9"},
        {"10/4", "2.5"},
        {"-BETRAG+0.5", "-1234"},
        {"2^3", "8"},
        {"7%3", "1"},
        {"DTOS(DATUM+17)", "20230502"},
        {"DTOS(DATUM+0)+DTOS(DATUM-0)+DTOS(1+DATUM)", "202304152023041520230416"},
        {"DTOS(LEER+5)+DTOS(5+LEER)+'|'", "                |"},
        {"DATUM-CTOD('01.04.2023')", "14"},
        // functions
        {"UPPER(NAME)", "MÜLLER    "},
        {"UPPER('äöüßé')", "ÄÖÜßÉ"},
        {"LOWER('ÄB')", "äb"},
        {"UPPER('šœžÿ')+LOWER('ŠŒŽŸ')", "ŠŒŽŸšœžÿ"},
        {"PADR('ab',5)+'|'", "ab   |"},
        {"PADR('abcdef',3)", "abc"},
        {"PADR('ab',4,'*')", "ab**"},
        {"LEFT(NAME,3)", "Mül"},
        {"SUBSTR(NAME,2,3)", "üll"},
        {"SUBSTR(NAME,8)", "   "},
        {"SUBSTR(NAME,2,LEN(NAME)-1)", "üller    "},
        {"LEN(NAME)", "10"},
        {"LEN(TRIM(NAME))", "6"},
        {"TRIM(NAME)+'|'", "Müller|"},
        {"ALLTRIM('  x  ')+'|'", "x|"},
        {"STR(BETRAG)", "   1234.50"},
        {"STR(BETRAG,10,2)", "   1234.50"},
        {"STR(BETRAG,3)", "***"},
        {"STR(-5,4)", "  -5"},
        {"DTOS(LEER)+'|'", "        |"},
        {"DTOS(CTOD('24.12.1999'))", "19991224"},
        {"DTOS(CTOD('1.2.85'))", "19850201"},
        {"DTOS(CTOD('1.2.79'))", "20790201"},
        {"DTOS(CTOD(''))+'|'", "        |"},
        {"DTOS(CTOD(DTOC(LEER)))+DTOS(CTOD('  .  .    '))+'|'", "                |"},
        {"YEAR(DATUM)", "2023"},
        {"YEAR(LEER)", "0"},
        {"NOCTRL(KEY)", "ab cd"},
        {"DELETED()", "F"},
        {"IIF(FLAG,'j','n')", "j"},
        {"VAL('12,5')+1", "13.5"},
        // logical operators in any case
        {".T. .AND. .F.", "F"},
        {".t. .or. .f.", "T"},
        {".NOT. .F.", "T"},
        {".not.FLAG", "F"},
        {"!FLAG .Or. FLAG", "T"},
        {".T..and..not.(.F..or..F.)", "T"},
        // comparisons: "=" is the prefix comparison, "==" exact
        {"NAME = 'Mül'", "T"},
        {"NAME = 'Müller'", "T"},
        {"NAME == 'Müller'", "F"},
        {"NAME == 'Müller    '", "T"},
        {"'Mül' = NAME", "F"},
        {"NAME = ''", "T"},
        {"NAME <> 'Mül'", "F"},
        {"NAME # 'X'", "T"},
        {"NAME != 'X'", "T"},
        {"'abc' < 'abd'", "T"},
        {"'abc' > 'ab'", "F"},
        {"'abc' >= 'ab'", "T"},
        {"'' >= ' '", "F"},
        {"'b' > 'a'", "T"},
        {"'ll' $ NAME", "T"},
        {"BETRAG = 1234.5", "T"},
        {"BETRAG > 1000 .AND. BETRAG <= 1234.5", "T"},
        {"DATUM > CTOD('14.04.2023')", "T"},
        {"DATUM < LEER", "F"},
        {"FLAG = .T.", "T"},
        // IN lists of raw items
        {"KEY IN(xx,ab\x01"
         "cd)",
         "T"},
        {"TRIM(NAME) IN(Meier,Müller)", "T"},
        {"NAME IN(Müller)", "T"},
        {"NAME NOT IN(Müller,Meier)", "F"},
        {"NAME IN(#0##0#)", "F"},
        // leading blanks of raw items count (keys of a blank supplier begin with blanks)
        {"'   12'+'x' IN(a,   12x)", "T"},
        {"'   12x' IN(12x)", "F"},
        {"BETRAG IN(1,1234.50)", "T"},
        // quoted items may hold "," and ")"
        {"TRIM(NAME) IN(\"Me,ier\", 'Müller' )", "T"},
        {"TRIM(NAME) IN('Mül)ler',\"Mül,ler\")", "F"},
        {"TRIM(NAME)+')' IN('Müller)') .AND. FLAG", "T"},
        {"DATUM IN(20230415)", "T"},
        {"UPPER(NAME) in(MÜLLER) .and. FLAG", "T"},
        // no index attached: no key
        {"QKeyVal(\"SIDNAME\")+'|'", "|"},
        {"QKeyVal(\"SIDNAME\") >= \" \"", "F"},
    };
    ExpectValues(t, cases);
}

// STR without a length: a numeric field with its width and decimals, a literal as written, a
// calculation with ten places before the point and the decimals of its operands. The other xBase
// engine computes these texts so; index keys over them must be the same whichever writes them.
TEST(ExpressionStr, WithoutALengthTheWidthComesFromTheFieldOrTheCalculation) {
    test::TempDir dir;
    const std::string path = dir.File("str.dbf");
    ASSERT_TRUE(Table::Create(path, {{"WANN", 'N', 12, 6},
                                     {"STUECK", 'N', 8, 0},
                                     {"MENGE", 'N', 10, 3},
                                     {"BETRAG", 'N', 10, 2},
                                     {"LEER", 'N', 12, 6},
                                     {"GROSS", 'N', 10, 3},
                                     {"FEIN", 'N', 12, 6}}));
    Table t;
    ASSERT_TRUE(t.Open(path, true));
    ASSERT_TRUE(t.AppendBlank());
    ASSERT_TRUE(t.ReplaceDouble("WANN", 1234.567891));
    ASSERT_TRUE(t.ReplaceDouble("STUECK", -1234567));
    ASSERT_TRUE(t.ReplaceDouble("MENGE", -123.456));
    ASSERT_TRUE(t.ReplaceDouble("BETRAG", 1.5));
    // As other writers leave them: more places before the point than the field shows with its
    // decimals, and more decimals than it has.
    std::vector<std::uint8_t> image(t.RecordBuffer(), t.RecordBuffer() + t.RecordSize());
    std::memcpy(image.data() + t.FieldAt(5).offset, " 123456789", 10);
    std::memcpy(image.data() + t.FieldAt(6).offset, "   0.0000005", 12);
    ASSERT_TRUE(t.SetRecordBuffer(image.data(), image.size()));
    ASSERT_TRUE(t.Commit());
    ASSERT_TRUE(t.Go(1));
    const Case cases[] = {
        // a field: its width and decimals, halves rounded away from zero, "*" when it does not fit
        {"STR(WANN)", " 1234.567891"},
        {"STR(STUECK)", "-1234567"},
        {"STR(MENGE)", "  -123.456"},
        {"STR(LEER)", "    0.000000"},
        {"STR(GROSS)", "**********"},
        {"STR(FEIN)", "    0.000001"},
        {"STR((WANN))+STR(+WANN)+STR(str->WANN)", " 1234.567891 1234.567891 1234.567891"},
        {"UPPER('u')+STR(WANN)", "U 1234.567891"},
        // a calculation: ten places, then the larger or summed decimals, 2 for a quotient
        {"STR(WANN*-1)", "     -1234.567891"},
        {"STR(WANN+1)", "      1235.567891"},
        {"STR(-MENGE)", "       123.456"},
        {"STR(STUECK+1)", "  -1234566"},
        {"STR(BETRAG*2)", "         3.00"},
        {"STR(WANN*BETRAG)", "      1851.85183650"},
        {"STR(WANN/3)", "       411.52"},
        {"STR(ABS(MENGE))", "       123.456"},
        {"STR(7%3)+STR(BETRAG%2)", "         1         1.50"},
        // literals as written
        {"STR(5)", "         5"},
        {"STR(1.5)", "         1.5"},
        {"STR(5.00)", "         5.00"},
        {"STR(1234567890)", " 1234567890"},
        // functions
        {"STR(INT(WANN))+STR(INT(MENGE))", " 1234  -123"},
        {"STR(INT(WANN*-1))", "     -1234"},
        {"STR(ROUND(WANN,2))", "      1234.57"},
        {"STR(ROUND(WANN,BETRAG))", "      1234.6"},
        {"STR(IIF(BETRAG>1,WANN,BETRAG))+STR(IIF(BETRAG<1,WANN,BETRAG))", " 1234.567891      1.50"},
        {"STR(YEAR(CTOD('24.12.1999')))+STR(MONTH(CTOD('24.12.1999')))", " 1999 12"},
        {"STR(RECNO())", "         1"},
        // a length given: no decimals unless given
        {"STR(WANN,10)", "      1235"},
        {"STR(WANN,12,2)", "     1234.57"},
    };
    ExpectValues(t, cases);
}

TEST_F(ExpressionTest, TypesOfExpressions) {
    EXPECT_EQ(t.ExpressionType("NAME='x'"), kExprLogical);
    EXPECT_EQ(t.ExpressionType("NAME"), kExprCharacter);
    EXPECT_EQ(t.ExpressionType("BETRAG*2"), kExprNumeric);
    EXPECT_EQ(t.ExpressionType("DATUM+1"), kExprDate);
    EXPECT_EQ(t.ExpressionType("NAME+"), kExprInvalid);
}

TEST_F(ExpressionTest, MalformedExpressionsGiveTheirCodes) {
    std::string chain = "1";
    for (int i = 0; i < 2000; ++i)
        chain += "+1";
    const std::pair<std::string, int> cases[] = {
        {"FOO(NAME)", err::kExprFunction},
        {"UPPER(NAME,1)", err::kExprParamCount},
        {"LEFT(NAME)", err::kExprParamCount},
        {"NAME+1", err::kExprType},
        {"NAME = 1", err::kExprType},
        {"BETRAG .AND. FLAG", err::kExprType},
        {"UPPER(BETRAG)", err::kExprParamTypes},
        {"(NAME='x'", err::kExprParens},
        {"NAME='x')", err::kExprParens},
        {"NAME='x", err::kExprStringDelimiter},
        {"NAME=", err::kExprIncomplete},
        {"", err::kExprIncomplete},
        {"FLAG .AND.", err::kExprIncomplete},
        {"NAME @ 'x'", err::kExprOperator},
        {"UNBEKANNT='x'", err::kFieldNotFound},
        {"SUBSTR(NAME 1)", err::kExprDelimiters},
        // Nesting and chains too deep to parse or evaluate safely.
        {std::string(5000, '(') + "1" + std::string(5000, ')'), err::kExprLength},
        {std::string(5000, '-') + "1", err::kExprLength},
        {std::string(3000, '!') + "FLAG", err::kExprLength},
        {chain + "=1", err::kExprLength},
        {std::string(70000, ' ') + "1", err::kExprLength},
    };
    for (const auto& [expr, code] : cases) {
        ErrorScope errors(ErrorScope::kCapture);
        const std::string shown = expr.substr(0, 40);
        EXPECT_EQ(t.EvalString(expr), "") << shown;
        ASSERT_FALSE(errors.Entries().empty()) << shown;
        EXPECT_EQ(errors.Entries()[0].code, code) << shown;
    }
}

TEST_F(ExpressionTest, EvaluationErrorsAreReported) {
    // Parts made only of literals are evaluated once when parsed; their errors still come with
    // every evaluation.
    for (const auto& [expr, code] : {std::pair<const char*, int>{"BETRAG/0", err::kExprEval},
                                     {"1/0 > BETRAG", err::kExprEval},
                                     {"DTOS(CTOD('31.02.2023'))", err::kExprParamDate}}) {
        ErrorScope errors(ErrorScope::kCapture);
        t.EvalString(expr);
        ASSERT_FALSE(errors.Entries().empty()) << expr;
        EXPECT_EQ(errors.Entries()[0].code, code) << expr;
    }
}

TEST_F(ExpressionTest, EvalLogicalRefusesOtherTypes) {
    ErrorScope errors(ErrorScope::kCapture);
    EXPECT_FALSE(t.EvalLogical("NAME"));
    EXPECT_TRUE(errors.Has(err::kExprNotLogical));
    EXPECT_TRUE(t.EvalLogical("DELETED() .OR. FLAG"));
}

}  // namespace
}  // namespace xbase
