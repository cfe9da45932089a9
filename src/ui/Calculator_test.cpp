/*
 * Checks the formula reader directly with a table of inputs and with extreme lengths, then drives
 * the calculator as a user would. The dialog tests queue a lambda that runs inside the modal call
 * made by ExecuteCalculator. It types, clicks and notes what it sees in local variables, and the
 * returned value and the notes are compared after the dialog has closed.
 */
#include "ui/Calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/vcl/Dialogs.h"
#include "ui/EditForm_testutil.h"
#include "ui/Formula.h"

namespace ui {
namespace {

using test::Key;
using test::Type;

// An errorPos of 0 means the whole text was read, a positive one is where reading stopped, and -1
// stands for input with nothing to evaluate. `value` is compared only when errorPos is 0.
struct FormulaCase {
    const char* text;
    double value;
    int errorPos;  // -2: any position after the start
};

TEST(Formula, TypedFormulasGiveTheirValueOrWhereReadingStopped) {
    const FormulaCase cases[] = {
        {"2+3*4", 14, 0},
        {"2^3^2", 64, 0},  // left to right
        {"-2^2", 4, 0},    // the sign binds to the factor
        {"Betrag = 1,5 x 2", 3, 0},
        {"Summe > 10:4", 2.5, 0},
        {"3!", 6, 0},
        {"0!", 1, 0},
        {"34!", 0, 3},
        {"sqrt 16", 4, 0},
        {"SQRT(16)+abs(-2)", 6, 0},
        {"1.234,5 + 0,5", 1235, 0},  // the thousands separator is a blank the reader skips
        {"[2+3]*{4-1}", 15, 0},
        {"1/3", 0.33333, 0},
        {"2/3", 0.66667, 0},
        {"PI", 3.14159, 0},
        {"2*PI", 6.28319, 0},
        {"exp(1)", 2.71828, 0},
        {"ln(exp(2))", 2, 0},
        {"arctan(1)*4", 3.14159, 0},
        {"cos 0 + sin 0", 1, 0},
        {"(-2)^3", -8, 0},
        {"(-2)^-2", 0.25, 0},
        {"0^0", 1, 0},
        {"0^2", 0, 0},
        {"2 # 3", 2, 0},  // the rest behind "#" is a comment
        {"5e2", 52, 0},   // a letter after a digit is a blank
        {"4/0", 0, 4},
        {"4/(2-2)+1", 0, -2},
        {"ln(0)", 0, -2},
        {"LN(-1)", 0, -2},
        {"sqrt(-4)", 0, -2},
        {"exp(87)", 0, -2},
        {"(-8)^0,5", 0, -2},
        {"(1+2", 0, -2},
        {"1.2.3", 123, 0},  // "." groups thousands here
        {"2*", 0, -2},
        {"10%", 0, 3},
        {"10^400", 0, -2},  // too large for a number: stops, no infinity
        {"9^9^9", 1.9662705047555291e77, 0},
        {"   ", 0, -1},
        {"", 0, -1},
        {"abc", 0, -1},
    };
    // The texts use a decimal comma. Expecting 0.33333 for "1/3" within 1e-9 also pins the
    // rounding to five decimals, since the unrounded quotient is about 3.3e-6 away.
    for (const FormulaCase& c : cases) {
        const TFormulaResult r = EvaluateFormula(c.text);
        if (c.errorPos == -2)
            EXPECT_GT(r.ErrorPos, 0) << c.text;
        else
            EXPECT_EQ(r.ErrorPos, c.errorPos) << c.text << " read as \"" << r.Cleaned << "\"";
        if (c.errorPos == 0) {
            // The tolerance grows with the expected value: 1e-9 up to 1, relative beyond. "9^9^9",
            // read left to right as 9^81 or about 1.97e77, could not meet an absolute limit.
            EXPECT_NEAR(r.Value, c.value, 1e-9 * std::max(1.0, std::fabs(c.value))) << c.text;
        }
        // Holds for failed formulas too, because the calculator puts Value on the display even
        // then.
        EXPECT_TRUE(std::isfinite(r.Value)) << c.text;
    }
}

// Separates depth from length. 100000 nested parentheses or 50000 chained functions must end in an
// error instead of exhausting the stack, while a flat sum of 20001 ones has to be computed
// exactly.
TEST(Formula, DeeplyNestedAndLongFormulasStopWithoutCrashing) {
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_GT(EvaluateFormula(deep).ErrorPos, 0);
    std::string fns;
    for (int i = 0; i < 50000; ++i)
        fns += "abs ";
    EXPECT_GT(EvaluateFormula(fns + "1").ErrorPos, 0);
    std::string sum = "1";
    for (int i = 0; i < 20000; ++i)
        sum += "+1";
    // 400 nines exceed the largest double, about 1.8e308, so a plain literal can overflow as well.
    EXPECT_GT(EvaluateFormula(std::string(400, '9')).ErrorPos, 0);
    const TFormulaResult r = EvaluateFormula(sum);
    EXPECT_EQ(r.ErrorPos, 0);
    EXPECT_EQ(r.Value, 20001);
}

class CalculatorTest : public ::testing::Test {
  protected:
    void SetUp() override { vcl::Application(); }
    // googletest builds a new fixture object per test, so the queue and the recorded messages
    // start afresh each time.
    vcl::ScopedScriptedDialogs dialogs;
};

TEST_F(CalculatorTest, TypedFormulaIsTakenWithEnterOnlyWhileValid) {
    std::string startText, shownAfterDivision;
    bool okEnabledAfterDivision = true;
    // Queued before ExecuteCalculator is called, since that call blocks until the dialog closes.
    // "12,50/0" must refuse Enter; replacing the 0 by 2 gives 12.5 / 2 = 6.25, which Enter
    // accepts.
    dialogs->QueueModal([&](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TCalculatorDlg&>(f);
        startText = dlg.NbxEdit_Input->Text();
        dlg.NbxEdit_Input->SetFocus();
        Key(dlg.NbxEdit_Input, Qt::Key_End);
        Type(dlg.NbxEdit_Input, "/0");
        okEnabledAfterDivision = dlg.Button_Ok->Enabled();
        Key(dlg.NbxEdit_Input, Qt::Key_Return);  // refused: the formula cannot be read
        shownAfterDivision = dlg.Showing() ? "open" : "closed";
        Key(dlg.NbxEdit_Input, Qt::Key_Backspace);
        Type(dlg.NbxEdit_Input, "2");
        EXPECT_EQ(dlg.NumEdit_Result->Text(), "6,25");
        Key(dlg.NbxEdit_Input, Qt::Key_Return);
        // Enter has already closed the dialog, so the script adds no result of its own.
        return vcl::mrNone;
    });
    double v = 12.5;
    EXPECT_TRUE(ExecuteCalculator(v, 2));
    EXPECT_EQ(startText, "12,50");
    EXPECT_FALSE(okEnabledAfterDivision);
    EXPECT_EQ(shownAfterDivision, "open");
    EXPECT_DOUBLE_EQ(v, 6.25);
}

TEST_F(CalculatorTest, ButtonsTypeAndACommaWithoutDigitBeforeItStartsWithZero) {
    dialogs->QueueModal([&](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TCalculatorDlg&>(f);
        dlg.KeyButton('2')->Click();
        dlg.KeyButton('*')->Click();
        dlg.KeyButton(',')->Click();
        dlg.KeyButton('5')->Click();
        EXPECT_EQ(dlg.NbxEdit_Input->Text(), "2*0,5");
        // The same comma rule through real key events: the caret stands behind "+", so a zero is
        // put in.
        Type(dlg.NbxEdit_Input, "+,5");
        EXPECT_EQ(dlg.NbxEdit_Input->Text(), "2*0,5+0,5");
        return vcl::mrCancel;
    });
    // Starting from 0 leaves the input line empty, so the text holds only what the buttons typed.
    // 2 * 0.5 + 0.5 makes the 1.5 expected below.
    double v = 0;
    EXPECT_FALSE(ExecuteCalculator(v, -3));
    // Cancelled: the value is still what the display shows.
    EXPECT_DOUBLE_EQ(v, 1.5);
}

TEST_F(CalculatorTest, NetAmountOfAGrossOneAndTheRefusedMinusHundredPercent) {
    std::vector<std::string> shown;
    dialogs->QueueModal([&](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TCalculatorDlg&>(f);
        dlg.NbxEdit_Input->SetText("119");
        dlg.PageControl->SetActivePageIndex(1);
        EXPECT_EQ(dlg.NumEdit_Basis->CurrentValue(), 119);
        TNumEdit* percent = dlg.NumEdit_Prozent;
        // Selects the old text so typing replaces it. The field has two fixed decimals and the
        // keys include them: "1900" means 19,00.
        auto typePercent = [percent](const char* keys) {
            percent->SetSel(0, static_cast<int>(percent->Text().size()));
            Type(percent, keys);
        };
        dlg.Radio_Netto->SetChecked(true);
        typePercent("1900");
        shown.push_back(dlg.NumEdit_Result->Text());
        // Typed as 100,00 first and then negated by the minus key, so the refused value is reached
        // only with the last key.
        typePercent("10000");
        Type(percent, "-");
        EXPECT_EQ(percent->CurrentValue(), -100);
        shown.push_back(dlg.NumEdit_Result->Text());
        // Leaves the refused mode before typing again; 119 * 1.1 is 130.9.
        dlg.Radio_Plus->SetChecked(true);
        typePercent("1000");
        shown.push_back(dlg.NumEdit_Result->Text());
        dlg.PageControl->SetActivePageIndex(0);
        shown.push_back(dlg.NbxEdit_Input->Text());
        return vcl::mrOk;
    });
    double v = 0;
    EXPECT_TRUE(ExecuteCalculator(v, 2));
    // In order: 119 / 1.19, the base kept after the refusal, the base plus 10%, and the same
    // result as input text after returning to the first page.
    EXPECT_EQ(shown, (std::vector<std::string>{"100,00", "119,00", "130,90", "130,90"}));
    EXPECT_DOUBLE_EQ(v, 130.9);
    // Exactly one entry, so the refusal is reported once and the other percentages raise no
    // message.
    EXPECT_EQ(dialogs->Messages(),
              std::vector<std::string>{
                  "Die Rückrechnung bei -100% führt auf einen\nunendlichen Wert und ist daher unzulässig !"});
}

}  // namespace
}  // namespace ui
