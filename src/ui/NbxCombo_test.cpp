/*
 * Drives the suite's combo, currency label and memo as live widgets and checks their text, index,
 * colour, label position and scroll line. Several tests put a control on a form, send it Qt key or
 * wheel events and read the result back through the control or the Qt widget beneath it. The
 * fixture gives each test the scripted dialogs and asks for the application object first.
 */
#include "ui/NbxCombo.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/vcl/Dialogs.h"
#include "ui/EditForm_testutil.h"

namespace ui {
namespace {

using test::TEditForm;
using test::Type;

class NbxComboTest : public ::testing::Test {
  protected:
    // Qt widgets can be built only when an application object exists, and each test builds at
    // least one control.
    void SetUp() override { vcl::Application(); }
    vcl::ScopedScriptedDialogs dialogs;
};

TEST_F(NbxComboTest, ItemBeginningWithCountsCase) {
    TNbxComboBox c(nullptr);
    for (const char* item : {"abc", "Abc", "Abd"})
        c.AddItem(item);
    // "abc" at index 0 differs in case, so the first match is index 1; an empty prefix matches
    // nothing and gives -1.
    EXPECT_EQ(c.ItemBeginningWith("Ab"), 1);
    EXPECT_EQ(c.ItemBeginningWith("Abd"), 2);
    EXPECT_EQ(c.ItemBeginningWith("x"), -1);
    EXPECT_EQ(c.ItemBeginningWith(""), -1);
}

TEST_F(NbxComboTest, ReadOnlyComboShowsNoArrowIgnoresTypingAndComesBack) {
    TEditForm f;
    auto* c = f.Add<TNbxComboBox>();
    c->SetStyle(vcl::TComboBoxStyle::csDropDownList);
    for (const char* item : {"Berlin", "Bonn"})
        c->AddItem(item);
    c->SetItemIndex(0);
    c->SetReadOnly(true);
    EXPECT_FALSE(c->TabStop());
    EXPECT_EQ(c->Color(), vcl::clBtnFace);
    auto* q = static_cast<QComboBox*>(c->Widget());
    // Read-only swaps the drop-down list for an editable widget, so the old style has to be put
    // back afterwards.
    EXPECT_TRUE(q->isEditable());
    TEditForm::Focus(c);
    Type(c, "xy");
    // In a writable list this key would move on to "Bonn", index 1.
    QTest::keyClick(q, Qt::Key_Down);
    EXPECT_EQ(c->Text(), "Berlin");
    EXPECT_EQ(c->ItemIndex(), 0);
    c->SetReadOnly(false);
    EXPECT_TRUE(c->TabStop());
    EXPECT_FALSE(q->isEditable());  // the style it had
    EXPECT_NE(c->Color(), vcl::clBtnFace);
}

TEST_F(NbxComboTest, CaptionLabelStandsLeftOfTheCombo) {
    TEditForm f;
    auto* c = f.Add<TNbxComboBox>(150, 40, 120, 24);
    c->SetLabelCaption("Ort");
    ASSERT_NE(c->LeftLabel(), nullptr);
    // The label's right edge is at 150 + 1 - 8 = 143, and its top three pixels below the combo's
    // 40.
    EXPECT_EQ(c->LeftLabel()->Left() + c->LeftLabel()->Width(), 150 + 1 - 8);
    EXPECT_EQ(c->LeftLabel()->Top(), 43);
    c->SetVisible(false);
    EXPECT_FALSE(c->LeftLabel()->Visible());
}

TEST_F(NbxComboTest, CurrencyLabelWithUnit) {
    TCurrencyLabel l(nullptr);
    EXPECT_TRUE(l.IsEURO());
    EXPECT_EQ(l.Caption(), "€");
    l.SetEinheit(" m ");
    EXPECT_EQ(l.Caption(), "€/m");
    l.SetEinheit("");
    EXPECT_EQ(l.Caption(), "€");
}

TEST_F(NbxComboTest, MemoWheelScrollsOneLinePerFullNotch) {
    TEditForm f;
    auto* m = f.Add<TNbxMemo>(10, 10, 200, 80);
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "Zeile " + std::to_string(i) + "\n";
    m->SetText(text);
    vcl::testing::Pump();
    auto* q = static_cast<QPlainTextEdit*>(m->Widget());
    q->verticalScrollBar()->setValue(10);
    int scrolled = 0;
    m->OnVScroll = [&](vcl::TObject*) { ++scrolled; };
    auto turn = [q](int delta) {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(q->viewport(), &e);
    };
    // 240 is two notches of 120, so the top line goes from 10 to 8 and the event fires twice.
    turn(240);
    EXPECT_EQ(m->TopLine(), 8);
    turn(-60);
    EXPECT_EQ(m->TopLine(), 8);
    turn(-60);
    EXPECT_EQ(m->TopLine(), 9);
    EXPECT_EQ(scrolled, 3);
}

TEST_F(NbxComboTest, MemoReportsUserChangesOnlyAndKeepsLabelsOnResize) {
    TEditForm f;
    auto* m = f.Add<TNbxMemo>(100, 10, 200, 80);
    int byUser = 0;
    m->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    m->SetText("Code");
    EXPECT_EQ(byUser, 0);
    TEditForm::Focus(m);
    Type(m, "a");
    EXPECT_EQ(byUser, 1);
    m->SetLabelCaption("Notiz");
    ASSERT_NE(m->LeftLabel(), nullptr);
    const int labelLeft = m->LeftLabel()->Left();
    int resized = 0;
    m->OnResize = [&](vcl::TObject*) { ++resized; };
    m->SetBounds(100, 10, 300, 120);
    vcl::testing::Pump();
    EXPECT_EQ(m->LeftLabel()->Left(), labelLeft);
    EXPECT_GE(resized, 1);
    // A wider memo leaves the label in place, while a move by 20 takes it along.
    m->SetBounds(120, 10, 300, 120);
    EXPECT_EQ(m->LeftLabel()->Left(), labelLeft + 20);
}

}  // namespace
}  // namespace ui
