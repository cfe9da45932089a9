/*
 * Puts spin edits on a test form and drives them by calls, arrow clicks and simulated keys, mostly
 * from tables of cases. Scripted dialogs record the beeps, so a refused input can be counted. The
 * tests check the text and the parsed value separately, since the two differ while the text is no
 * number.
 */
#include "ui/NbxSpin.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include "platform/vcl/Dialogs.h"
#include "ui/EditForm_testutil.h"

namespace ui {
namespace {

using test::Key;
using test::TEditForm;
using test::Type;
using Kind = vcl::ScriptedDialogs::Kind;

class SpinEditTest : public ::testing::Test {
  protected:
    void SetUp() override { vcl::Application(); }
    // Counts the beeps recorded since the test began or since the last Clear.
    int Beeps() { return static_cast<int>(dialogs->Shown(Kind::Beep).size()); }
    vcl::ScopedScriptedDialogs dialogs;
};

TEST_F(SpinEditTest, ValueIsClampedToTheBoundsOnlyWhenTheyDiffer) {
    struct Case {
        int min, max;
        int set;
        const char* text;
    } cases[] = {
        {0, 0, 1000, "1000"},  // equal bounds: unbounded
        {0, 0, -7, "-7"},     {5, 5, 2, "2"},  {1, 10, 20, "10"}, {1, 10, -3, "1"},
        {1, 10, 10, "10"},    {1, 10, 1, "1"}, {-5, 5, 0, "0"},
    };
    TEditForm f;
    auto* e = f.Add<TNbxSpinEdit>();
    EXPECT_EQ(e->Text(), "0");
    for (const Case& c : cases) {
        // One edit serves all cases, so both bounds are set before the value: they are applied
        // when SetValue runs, and changing them later leaves the text alone.
        e->SetMinValue(c.min);
        e->SetMaxValue(c.max);
        e->SetValue(c.set);
        EXPECT_EQ(e->Text(), c.text) << c.min << ".." << c.max << " := " << c.set;
    }
}

TEST_F(SpinEditTest, TextReadsAsNumberOrMinValue) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"42", 42}, {"-42", -42}, {"+7", 7},  {"", 3},
                 {"abc", 3}, {"12x", 3},   {"1,5", 3}, {" 8 ", 8}};
    TEditForm f;
    auto* e = f.Add<TNbxSpinEdit>();
    // MinValue is 3 so that the fallback cannot be mistaken for a plain 0. The case "-42" shows
    // that reading does not clamp, although it lies below 3.
    e->SetMinValue(3);
    e->SetMaxValue(50);
    for (const Case& c : cases) {
        e->SetText(c.text);
        EXPECT_EQ(e->Value(), c.value) << '"' << c.text << '"';
    }
}

TEST_F(SpinEditTest, ArrowsAndKeysStepByIncrementWithinBounds) {
    struct Case {
        int min, max, increment, start;
        bool up;  // else down
        int steps;
        int value;
    } cases[] = {
        {0, 0, 1, 0, true, 3, 3},      {0, 0, 5, 0, false, 2, -10},
        {1, 10, 3, 8, true, 1, 10},    {1, 10, 3, 2, false, 1, 1},
        {1, 10, 4, 1, true, 2, 9},     {0, 0, 1, 2147483647, true, 1, 2147483647},
        {0, 100, 25, 60, false, 3, 0},
    };
    for (const Case& c : cases) {
        TEditForm f;
        auto* e = f.Add<TNbxSpinEdit>();
        e->SetMinValue(c.min);
        e->SetMaxValue(c.max);
        e->SetIncrement(c.increment);
        e->SetValue(c.start);
        int byUser = 0;
        e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
        for (int i = 0; i < c.steps; ++i)
            (c.up ? e->UpButton() : e->DownButton())->click();
        EXPECT_EQ(e->Value(), c.value)
            << c.min << ".." << c.max << " +" << c.increment << " from " << c.start;
        // The user event is expected only if the value moved; the case that starts at the largest
        // int stays there and must not report a change.
        EXPECT_EQ(byUser > 0, c.value != c.start);
    }
    // The keys do the same as the arrows.
    TEditForm f;
    auto* e = f.Add<TNbxSpinEdit>();
    e->SetIncrement(2);
    TEditForm::Focus(e);
    Key(e, Qt::Key_Up);
    Key(e, Qt::Key_Up);
    Key(e, Qt::Key_Down);
    // Up, up, down by 2 from 0 gives 2, 4, 2.
    EXPECT_EQ(e->Value(), 2);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(SpinEditTest, ReadOnlyBeepsOnTheArrowsAndKeepsItsValue) {
    TEditForm f;
    auto* e = f.Add<TNbxSpinEdit>();
    e->SetValue(5);
    e->SetReadOnly(true);
    e->UpButton()->click();
    e->DownButton()->click();
    EXPECT_EQ(e->Value(), 5);
    // One beep for each refused click.
    EXPECT_EQ(Beeps(), 2);
}

TEST_F(SpinEditTest, TypedCharactersAreFilteredAndRefusedOnesBeep) {
    struct Case {
        bool editorEnabled;
        const char* keys;
        const char* text;
        int beeps;
    } cases[] = {
        {true, "12", "12", 0}, {true, "-3", "-3", 0}, {true, "1a2", "12", 1}, {true, "x y", "0", 3},
        {false, "12", "0", 2}, {false, "+", "0", 1},  {true, "\b", "", 0},    {false, "\b", "0", 1},
    };
    for (const Case& c : cases) {
        TEditForm f;
        auto* e = f.Add<TNbxSpinEdit>();
        e->SetEditorEnabled(c.editorEnabled);
        TEditForm::Focus(e);
        // Selects the initial "0", so the first accepted character replaces it and a backspace
        // empties the text. Where every key is refused, the "0" remains.
        e->SetSel(0, static_cast<int>(e->Text().size()));
        dialogs->Clear();
        Type(e, c.keys);
        EXPECT_EQ(e->Text(), c.text) << c.keys;
        EXPECT_EQ(Beeps(), c.beeps) << c.keys;
    }
}

TEST_F(SpinEditTest, LeavingWritesAnOutOfBoundsValueBackClamped) {
    TEditForm f;
    auto* e = f.Add<TNbxSpinEdit>();
    auto* other = f.Add<TNbxSpinEdit>(120, 60);
    e->SetMinValue(1);
    e->SetMaxValue(10);
    TEditForm::Focus(e);
    e->SetSel(0, static_cast<int>(e->Text().size()));
    Type(e, "15");
    // Typing is not clamped, since a number may pass through values outside the bounds while it is
    // entered; the correction comes when the focus moves on.
    EXPECT_EQ(e->Text(), "15");
    TEditForm::Focus(other);
    EXPECT_EQ(e->Text(), "10");
}

}  // namespace
}  // namespace ui
