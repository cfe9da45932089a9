/*
 * Drives the list edit and its list window through real Qt key, mouse and wheel events, then reads
 * back text, selection, item index and right label. Each test puts its edit on a fresh TEditForm
 * and, where keys are typed, focuses it first. OnChangeByUser handlers and the scripted dialogs
 * count what the user would notice: changes made by hand and beeps. The last test calls
 * IndexOfPrefixPart directly, with no form.
 */
#include "ui/NbxListEdit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QWheelEvent>

#include "platform/vcl/Dialogs.h"
#include "ui/EditForm_testutil.h"

namespace ui {
namespace {

using test::Key;
using test::TEditForm;
using test::Type;

// gtest builds a new fixture for each test, so the beeps recorded in dialogs start from none every
// time.
class NbxListEditTest : public ::testing::Test {
  protected:
    void SetUp() override { vcl::Application(); }
    // The cast is unchecked: it holds only while the edit's Widget() is a QLineEdit.
    static std::string Selected(TNbxBaseEdit* e) {
        return static_cast<QLineEdit*>(e->Widget())->selectedText().toStdString();
    }
    vcl::ScopedScriptedDialogs dialogs;
};

TEST_F(NbxListEditTest, TypingCompletesFromTheItemsAndBackspaceTakesTheTailAndALetter) {
    TEditForm f;
    auto* e = f.Add<TNbxListEdit>();
    e->SetItems({"Berlin", "Bonn", "Bremen"});
    int byUser = 0;
    e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    TEditForm::Focus(e);
    struct Step {
        const char* keys;
        const char* text;
        const char* selected;
        int index;
    };
    // Each row continues from the state the row before left. After "b" the tail "erlin" is
    // selected, so "o" replaces it, giving "bo" and the match "Bonn"; the backspace removes "nn"
    // and the "o", and "B" completes to "Berlin" again.
    const Step steps[] = {
        {"b", "Berlin", "erlin", 0},  {"o", "Bonn", "nn", 1},
        {"\b", "Berlin", "erlin", 0}, {"r", "Bremen", "emen", 2},
        {"e", "Bremen", "men", 2},    {"x", "Brex", "", -1},  // new texts are allowed
    };
    int n = 0;
    for (const Step& s : steps) {
        Type(e, s.keys);
        EXPECT_EQ(e->Text(), s.text) << "after " << s.keys;
        EXPECT_EQ(Selected(e), s.selected) << "after " << s.keys;
        EXPECT_EQ(e->ItemIndex(), s.index) << "after " << s.keys;
        // Each key must report exactly one user change, the backspace and the unmatched "x"
        // included.
        EXPECT_EQ(byUser, ++n);
    }
}

// The refused letter must leave the completed tail selected too, so that the next valid letter can
// still replace it.
TEST_F(NbxListEditTest, WithoutNewItemsAnUnknownLetterBeepsAndChangesNothing) {
    TEditForm f;
    auto* e = f.Add<TNbxListEdit>();
    e->SetItems({"Berlin", "Bonn", "Bremen"});
    e->SetNewItemsAllowed(false);
    TEditForm::Focus(e);
    Type(e, "bo");
    Type(e, "x");
    EXPECT_EQ(e->Text(), "Bonn");
    EXPECT_EQ(Selected(e), "nn");
    EXPECT_EQ(dialogs->Shown(vcl::ScriptedDialogs::Kind::Beep).size(), 1u);
    Type(e, "z");
    EXPECT_EQ(dialogs->Shown(vcl::ScriptedDialogs::Kind::Beep).size(), 2u);
}

TEST_F(NbxListEditTest, ArrowKeysAndClicksTakeItemsAndSetItemIndexIsNoUserChange) {
    TEditForm f;
    auto* e = f.Add<TNbxListEdit>();
    e->SetItems({"4711;Kasse", "4712;Bank", "4800;Post"});
    e->SetSeparateChar(';');
    e->SetSeparateText(true);
    e->SetSepTextToRightLabel(true);
    int byUser = 0;
    e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    // Set before any key, so byUser must stay 0; the Down key further on then starts from item 1
    // and reaches item 2.
    e->SetItemIndex(1);
    EXPECT_EQ(e->Text(), "4712");
    EXPECT_EQ(e->LabelRightCaption(), "Bank");
    EXPECT_EQ(byUser, 0);
    TEditForm::Focus(e);
    Key(e, Qt::Key_Down);
    EXPECT_EQ(e->Text(), "4800");
    EXPECT_EQ(e->LabelRightCaption(), "Post");
    EXPECT_EQ(byUser, 1);
    Key(e, Qt::Key_Home);
    EXPECT_EQ(e->Text(), "4711");
    // Typed text completes on the key part.
    e->SetSel(0, 4);
    // The whole key is selected, so "4" replaces it and completes to "4711", the first match; "8"
    // replaces the tail "711", and "48" leads to "4800".
    Type(e, "48");
    EXPECT_EQ(e->Text(), "4800");
    EXPECT_EQ(e->ItemIndex(), 2);

    // Alt+Down opens the list on the item of the text; a click takes an item and closes it.
    Key(e, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(e->DroppedDown());
    EXPECT_EQ(e->ListBox()->ItemIndex(), 2);
    QListWidget* list = e->ListBox()->List();
    // visualItemRect gives viewport coordinates, which is why the click goes to the viewport and
    // not to the list widget.
    const QRect r = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_FALSE(e->DroppedDown());
    EXPECT_EQ(e->Text(), "4711");
    EXPECT_EQ(e->LabelRightCaption(), "Kasse");
    e->SetDroppedDown(true);
    Key(e, Qt::Key_Escape);
    EXPECT_FALSE(e->DroppedDown());
}

// The low edit ends at 290 + 24 = 314, leaving 6 of 320 pixels below it, so its list goes up. The
// right one would reach 380 + 200 = 580, past 480, so its list ends at the form's edge.
TEST_F(NbxListEditTest, ListOpensBelowOrAboveAndAlignsRightNearTheEdge) {
    TEditForm f;  // client 480 x 320
    auto* low = f.Add<TNbxListEdit>(10, 290, 100, 24);
    low->SetItems({"a", "b", "c"});
    low->SetDroppedDown(true);
    QWidget* l = low->ListBox()->Widget();
    EXPECT_EQ(l->geometry().bottom() + 1, 290);  // upwards
    EXPECT_EQ(l->width(), 200);
    low->SetDroppedDown(false);

    auto* right = f.Add<TNbxListEdit>(380, 10, 100, 24);
    right->SetDroppedDown(true);
    QWidget* r = right->ListBox()->Widget();
    EXPECT_EQ(r->y(), 34);
    EXPECT_EQ(r->x() + r->width(), 480);
    // No items are still two lines high.
    EXPECT_EQ(r->height(), 2 * right->ListBox()->ItemHeight() + 4);
}

TEST_F(NbxListEditTest, ListMenuEntryReportsMenuAndItemIndex) {
    TEditForm f;
    auto* e = f.Add<TNbxListEdit>();
    e->SetItems({"eins", "zwei", "drei"});
    e->SetListMenuItems({"Eintrag löschen", "alle Einträge löschen"});
    std::vector<std::pair<int, int>> calls;
    e->OnListMenuClick = [&](TNbxBaseListEdit* sender, int menu, int item) {
        EXPECT_EQ(sender, e);
        calls.emplace_back(menu, item);
    };
    e->SetDroppedDown(true);
    e->ListBox()->SetItemIndex(2);
    e->ListMenuClick(1);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 2}}));
}

// A notch is 120 units. Two turns of 60 add up to one notch, so the first moves nothing; 360 is
// three notches, but from index 1 only one item is left above.
TEST_F(NbxListEditTest, WheelInTheListMovesTheIndexByOneItemPerNotch) {
    TEditForm f;
    auto* e = f.Add<TNbxListEdit>();
    e->SetItems({"a", "b", "c"});
    e->SetDroppedDown(true);
    e->ListBox()->SetItemIndex(1);
    auto turn = [e](int delta) {
        QWheelEvent w(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(e->ListBox()->List()->viewport(), &w);
    };
    turn(-120);
    EXPECT_EQ(e->ListBox()->ItemIndex(), 2);
    turn(-120);  // not past the last item
    EXPECT_EQ(e->ListBox()->ItemIndex(), 2);
    turn(60);
    EXPECT_EQ(e->ListBox()->ItemIndex(), 2);
    turn(60);
    EXPECT_EQ(e->ListBox()->ItemIndex(), 1);
    turn(360);
    EXPECT_EQ(e->ListBox()->ItemIndex(), 0);
}

// "Äpfel" does not match "ap", as only case is ignored, not the umlaut. "birne;" is longer than
// the key part "Birne" and fails until separator 0 makes the whole item count. An empty text
// matches the first item.
TEST(IndexOfPrefixPart, FirstItemWhoseKeyPartBeginsWithTheText) {
    const std::vector<std::string> items = {"Äpfel;1", "apfel;2", "Birne;ap"};
    EXPECT_EQ(IndexOfPrefixPart(items, "ap", ';'), 1);
    EXPECT_EQ(IndexOfPrefixPart(items, "äp", ';'), 0);
    EXPECT_EQ(IndexOfPrefixPart(items, "birne;", ';'), -1);
    EXPECT_EQ(IndexOfPrefixPart(items, "birne;", 0), 2);
    EXPECT_EQ(IndexOfPrefixPart(items, "", ';'), 0);
}

}  // namespace
}  // namespace ui
