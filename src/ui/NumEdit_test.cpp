#include "ui/NumEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <functional>
#include <memory>

#include "platform/vcl/Dialogs.h"
#include "runtime/OptionCatalogue.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "runtime/VrOptions.h"
#include "ui/Calculator.h"
#include "ui/EditForm_testutil.h"
#include "ui/NbxListEdit.h"

namespace ui {
namespace {

using test::ControlKey;
using test::Key;
using test::TEditForm;
using test::Type;
using E = TNumEditDecimals;

class NumEditTest : public ::testing::Test {
  protected:
    void SetUp() override { vcl::Application(); }
    vcl::ScopedScriptedDialogs dialogs;
};

struct TypedCase {
    E decimals;
    double start;
    int selStart;   // -1: the end of the text
    int selLength;  // -1: the whole text
    const char* keys;
    const char* text;
    double value;
    int caret;  // -1: not checked
};

TEST_F(NumEditTest, TypedKeysGiveTextValueAndCaret) {
    const TypedCase cases[] = {
        // Fixed decimals: digits at the end enter from the right, the separator stays.
        {E::edTwo, 0, 0, -1, "1", "0,01", 0.01, 4},
        {E::edTwo, 0, 0, -1, "12", "0,12", 0.12, 4},
        {E::edTwo, 0, 0, -1, "123", "1,23", 1.23, 4},
        {E::edTwo, 0, 0, -1, "123456", "1.234,56", 1234.56, 8},
        {E::edTwo, 0, 0, 0, "12", "120,00", 120, 2},     // the zero before the caret stays a digit
        {E::edTwo, 12.5, 3, 0, "7", "12,70", 12.7, 4},   // a digit in the decimals overwrites
        {E::edTwo, 1234, 3, 0, ",", "12,34", 12.34, 3},  // a comma in the integer part moves the decimals
        {E::edTwo, 12.5, -1, 0, "\b", "1,25", 1.25, 4},
        {E::edTwo, 12.5, 4, 0, "\b", "12,00", 12, 3},
        {E::edTwo, 12.5, -1, 0, "-", "- 12,50", -12.5, 7},  // the minus toggles wherever it is typed
        {E::edTwo, 12.5, -1, 0, "--", "12,50", 12.5, 5},
        {E::edTwo, 12.5, 0, -1, "ab", "12,50", 12.5, -1},  // letters are no input
        {E::edThree, 0, 0, -1, "1234567", "1.234,567", 1234.567, 9},
        {E::edInteger, 12, -1, 0, ",5", "125", 125, 3},  // no decimal separator in an integer
        {E::edInteger, 0, 0, -1, "1234567", "1.234.567", 1234567, 9},
        // Free input: grouping while typing, one separator, "." is the decimal point too.
        {E::edLikeInput, 0, 0, -1, "1234567", "1.234.567", 1234567, 9},
        {E::edLikeInput, 0, 0, -1, "12,5,3", "12,53", 12.53, 5},
        {E::edLikeInput, 0, 0, -1, "1.5", "1,5", 1.5, 3},
        {E::edLikeInput, 0, 0, -1, ",5", "0,5", 0.5, 3},
        {E::edLikeInput, 0, 0, -1, "007", "7", 7, 1},
        {E::edLikeInput, 0, 0, -1, "-1234,5", "- 1.234,5", -1234.5, 9},
        // Three group marks at most.
        {E::edLikeInput, 0, 0, -1, "1234567890123", "1234.567.890.123", 1234567890123.0, 16},
        // Empty: what is left of a deleted number is 0.
        {E::edLikeInput, 1234, 0, -1, "\b", "0", 0, 1},
        {E::edTwo, 12.5, 0, -1, "\b", "0,00", 0, 4},
        // Backspace behind a group mark deletes the digit before it.
        {E::edLikeInput, 1234, 2, 0, "\b", "234", 234, 0},
    };
    for (const TypedCase& c : cases) {
        TEditForm f;
        auto* e = f.Add<TNumEdit>();
        e->SetDecimals(c.decimals);
        e->SetCurrentValue(c.start);
        TEditForm::Focus(e);
        const int len = static_cast<int>(e->Text().size());
        e->SetSel(c.selStart < 0 ? len : c.selStart, c.selLength < 0 ? len : c.selLength);
        int changes = 0;
        e->OnChangeValue = [&](vcl::TObject*) { ++changes; };
        Type(e, c.keys);
        const std::string where = std::string("typing \"") + c.keys + "\" from " + std::to_string(c.start);
        EXPECT_EQ(e->Text(), c.text) << where;
        EXPECT_DOUBLE_EQ(e->CurrentValue(), c.value) << where;
        if (c.caret >= 0) {
            EXPECT_EQ(e->SelStart(), c.caret) << where;
        }
        if (c.value != c.start) {
            EXPECT_GT(changes, 0) << where;
        }
    }
}

TEST_F(NumEditTest, ValuesAndTextsSetByCode) {
    struct SetCase {
        E decimals;
        int maxSetDec;
        double value;
        const char* text;
    };
    const SetCase cases[] = {
        {E::edLikeInput, 3, 2.5, "2,5"}, {E::edLikeInput, 3, 100, "100"},
        {E::edLikeInput, 0, 100, "100"}, {E::edLikeInput, 3, 1.23456, "1,235"},
        {E::edTwo, 3, -12.5, "- 12,50"}, {E::edTwo, 3, 1234567.891, "1.234.567,89"},
        {E::edInteger, 3, 2.4, "2"},     {E::edFour, 3, 0, "0,0000"},
    };
    for (const SetCase& c : cases) {
        TNumEdit e(nullptr);
        e.SetDecimals(c.decimals);
        e.SetMaxSetDec(c.maxSetDec);
        e.SetCurrentValue(c.value);
        EXPECT_EQ(e.Text(), c.text) << c.value;
    }

    TNumEdit e(nullptr);
    e.SetText("1.234,5");
    EXPECT_EQ(e.CurrentValue(), 1234.5);
    EXPECT_TRUE(e.TextIsValid());
    e.SetText("");
    EXPECT_EQ(e.CurrentValue(), 0);
    EXPECT_EQ(e.Text(), "0");
    e.SetSelfDisable(true);
    e.SetText("abc");
    EXPECT_EQ(e.Text(), "*****");
    EXPECT_EQ(e.CurrentValue(), 0);
    EXPECT_FALSE(e.TextIsValid());
    EXPECT_TRUE(e.ReadOnly());
    e.SetSelfEnable(true);
    e.SetText("7");
    EXPECT_FALSE(e.ReadOnly());

    // Without negatives: a negative value is ignored and a shown minus goes.
    e.SetCurrentValue(-3);
    int changes = 0;
    e.OnChangeValue = [&](vcl::TObject*) { ++changes; };
    e.SetMinusEnabled(false);
    EXPECT_EQ(e.Text(), "3");
    EXPECT_EQ(e.CurrentValue(), 3);
    EXPECT_EQ(changes, 1);
    e.SetCurrentValue(-5);
    EXPECT_EQ(e.CurrentValue(), 3);
}

TEST_F(NumEditTest, MinusRefusedWhenNegativesAreOffPastedJunkRestoresTheTextAndNoUndo) {
    TEditForm f;
    auto* e = f.Add<TNumEdit>();
    e->SetDecimals(E::edTwo);
    e->SetMinusEnabled(false);
    e->SetCurrentValue(12.5);
    TEditForm::Focus(e);
    e->SetSel(2, 0);
    Type(e, "-");
    EXPECT_EQ(e->Text(), "12,50");

    QApplication::clipboard()->setText("12x");
    e->SetSel(0, 2);
    Key(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "12,50");
    EXPECT_EQ(e->SelStart(), 0);
    EXPECT_EQ(e->SelLength(), 2);

    QApplication::clipboard()->setText("1.000");
    e->SetSel(0, static_cast<int>(e->Text().size()));
    Key(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "10,00");  // pasted digits enter like typed ones
    EXPECT_EQ(e->CurrentValue(), 10);
    // No undo and no word-wise delete bring back a text without its value.
    ControlKey(e, Qt::Key_Z);
    EXPECT_EQ(e->Text(), "10,00");
    e->SetSel(0, 0);
    Key(e, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "0,00");
    EXPECT_EQ(e->CurrentValue(), 0);
}

// The desktop's own editing keys of a line edit (Ctrl+D, Ctrl+K, Ctrl+U, undo) and the middle
// click that pastes the selection would change the text past the edit's rules (here those of
// the numeric, document-number and list edits). They exist on
// a real display only: the test runs under Xvfb (CTest's ui_desktop_keys) and is skipped
// elsewhere.
TEST_F(NumEditTest, EditingKeysOfTheDesktopLeaveNumberAndValueTogetherOnTheDesktop) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X display";
    QApplication::clipboard()->setText("99", QClipboard::Selection);
    struct Stroke {
        const char* name;
        std::function<void(vcl::TWinControl*)> press;
    };
    auto control = [](Qt::Key letter) { return [letter](vcl::TWinControl* c) { ControlKey(c, letter); }; };
    const Stroke strokes[] = {
        {"Strg+D", control(Qt::Key_D)},
        {"Strg+K", control(Qt::Key_K)},
        {"Strg+U", control(Qt::Key_U)},
        {"Strg+Z", control(Qt::Key_Z)},
        {"Strg+H", control(Qt::Key_H)},
        {"Strg+W", control(Qt::Key_W)},
        {"mittlere Maustaste",
         [](vcl::TWinControl* c) { QTest::mouseClick(c->Widget(), Qt::MiddleButton, {}, QPoint(20, 8)); }},
    };
    for (const Stroke& k : strokes) {
        TEditForm f;
        auto* num = f.Add<TNumEdit>();
        num->SetDecimals(E::edTwo);
        num->SetCurrentValue(1234.5);
        auto* dok = f.Add<TNbxEdit>(120, 60);
        dok->SetDokNrMask("jjmm-nnnn");
        TEditForm::Focus(dok);
        Type(dok, "2603-0012");
        TEditForm::Focus(num);
        Type(num, "7");
        ASSERT_EQ(num->Text(), "12.345,07") << k.name;
        // A list edit that takes only its items keeps one of them, with its index.
        auto* city = f.Add<TNbxListEdit>(120, 110);
        city->SetItems({"Berlin", "Bonn"});
        city->SetNewItemsAllowed(false);
        city->SetItemIndex(1);
        for (TNbxBaseEdit* e : {static_cast<TNbxBaseEdit*>(num), static_cast<TNbxBaseEdit*>(dok),
                                static_cast<TNbxBaseEdit*>(city)}) {
            TEditForm::Focus(e);
            e->SetSel(2, 0);
            k.press(e);
        }
        EXPECT_EQ(num->Text(), "12.345,07") << k.name;
        EXPECT_DOUBLE_EQ(num->CurrentValue(), 12345.07) << k.name;
        EXPECT_EQ(dok->Text(), "2603-0012") << k.name;
        EXPECT_EQ(city->Text(), "Bonn") << k.name;
        EXPECT_EQ(city->ItemIndex(), 1) << k.name;
    }
}

// What an input method commits (a dead key and the key after it) is typed through the rules
// of the edit like the keys themselves.
TEST_F(NumEditTest, ComposedInputIsTypedThroughTheEditsRules) {
    auto commit = [](TNbxBaseEdit* e, const char* text) {
        QInputMethodEvent ev;
        ev.setCommitString(QString::fromUtf8(text));
        QCoreApplication::sendEvent(e->Widget(), &ev);
    };
    TEditForm f;
    auto* num = f.Add<TNumEdit>();
    num->SetDecimals(E::edTwo);
    TEditForm::Focus(num);
    num->SetSel(0, 4);
    commit(num, "^2");
    EXPECT_EQ(num->Text(), "0,02");
    EXPECT_DOUBLE_EQ(num->CurrentValue(), 0.02);

    auto* dok = f.Add<TNbxEdit>(120, 60);
    dok->SetDokNrMask("jjmm-nnnn");
    TEditForm::Focus(dok);
    commit(dok, "3");  // no year's first digit
    commit(dok, "´2");
    EXPECT_EQ(dok->Text(), "2");

    auto* city = f.Add<TNbxListEdit>(120, 110);
    city->SetItems({"Berlin", "Bonn"});
    city->SetNewItemsAllowed(false);
    TEditForm::Focus(city);
    commit(city, "é");
    EXPECT_EQ(city->Text(), "");
    commit(city, "b");
    EXPECT_EQ(city->Text(), "Berlin");
    EXPECT_EQ(city->ItemIndex(), 0);
}

TEST_F(NumEditTest, LeavingDropsATrailingSeparator) {
    TEditForm f;
    auto* e = f.Add<TNumEdit>();
    auto* other = f.Add<TNumEdit>(120, 60);
    TEditForm::Focus(e);
    e->SetSel(0, 1);
    Type(e, "12,");
    EXPECT_EQ(e->Text(), "12,");
    TEditForm::Focus(other);
    if (e->Focused()) GTEST_SKIP() << "the platform gave no focus";
    EXPECT_EQ(e->Text(), "12");
    EXPECT_EQ(e->CurrentValue(), 12);
}

TEST_F(NumEditTest, KeyboardModeOneTypesOverTheIntegerPartAndNothingAtTheEnd) {
    runtime::testing::SuiteInstallation suite;
    suite.LayOut("[Konstanten]\nNumEditInputMode=1\n");
    auto options = std::make_unique<runtime::TVrOptions>();
    options->SetVarloIni(new runtime::TVrIniFile(suite.mainIni));
    options->SetIntEntry(runtime::ieNumEditInputMode, 1);
    runtime::TVrOptions* saved = runtime::VrOptions;
    runtime::VrOptions = options.get();
    ASSERT_EQ(options->GetIntEntry(runtime::ieNumEditInputMode), 1);
    {
        TEditForm f;
        auto* e = f.Add<TNumEdit>();
        e->SetDecimals(E::edTwo);
        e->SetCurrentValue(12.5);
        TEditForm::Focus(e);
        e->SetSel(5, 0);
        Type(e, "7");  // at the very end: nothing
        EXPECT_EQ(e->Text(), "12,50");
        e->SetSel(0, 5);
        Type(e, "3");  // the integer digits are replaced, the decimals zeroed
        EXPECT_EQ(e->Text(), "3,00");
        EXPECT_EQ(e->CurrentValue(), 3);
    }
    runtime::VrOptions = saved;
}

TEST_F(NumEditTest, HashKeyOpensTheCalculatorAndTakesItsResult) {
    TEditForm f;
    auto* e = f.Add<TNumEdit>();
    e->SetDecimals(E::edTwo);
    e->SetCurrentValue(10);
    int changes = 0;
    e->OnChangeValue = [&](vcl::TObject*) { ++changes; };
    dialogs->QueueModal([](vcl::TForm& form) {
        auto& dlg = dynamic_cast<TCalculatorDlg&>(form);
        EXPECT_EQ(dlg.NbxEdit_Input->Text(), "10,00");
        dlg.NbxEdit_Input->SetText("10,00*3");
        return vcl::mrOk;
    });
    TEditForm::Focus(e);
    Type(e, "#");
    EXPECT_EQ(e->Text(), "30,00");
    EXPECT_EQ(changes, 1);

    // Cancelled, or read-only: the value stays.
    dialogs->QueueModal(vcl::mrCancel);
    Type(e, "=");
    EXPECT_EQ(e->CurrentValue(), 30);
    e->SetReadOnly(true);
    Type(e, "#");
    EXPECT_TRUE(dialogs->AllAnswersUsed());
    EXPECT_EQ(dialogs->Shown(vcl::ScriptedDialogs::Kind::Modal).size(), 2u);
    EXPECT_EQ(changes, 1);
}

}  // namespace
}  // namespace ui
