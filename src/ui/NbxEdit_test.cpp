/*
 * Drives the edit controls on a throwaway form through simulated keys, clipboard, focus and
 * tooltip events, then reads back text, caret, colours, captions and recorded messages. The
 * fixture replaces the dialogs with scripted ones, so a message box becomes a list entry a test
 * can compare. Table tests build a new form for each row, so no state passes from one row to the
 * next. Most expectations separate what the user did from what the program set, since only the
 * former may fire OnChangeByUser.
 */
#include "ui/NbxEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QToolTip>
#include <functional>
#include <memory>

#include "platform/vcl/Dialogs.h"
#include "runtime/DokNr.h"
#include "ui/DateEdit.h"
#include "ui/EditForm_testutil.h"
#include "ui/FavoritEdit.h"
#include "ui/NbxListEdit.h"

namespace ui {
namespace {

using test::Key;
using test::TEditForm;
using test::Type;

// The fixture is built anew for each test, so the messages and beeps recorded in dialogs begin
// empty every time and can be compared as a whole list.
class NbxEditTest : public ::testing::Test {
  protected:
    void SetUp() override { vcl::Application(); }
    vcl::ScopedScriptedDialogs dialogs;
};

// One row: the edit gets mask and start, the caret goes to caret, keys are typed one after
// another, and text is what must remain. A refused key leaves no trace, so a row with refused keys
// expects a shorter or unchanged text.
struct MaskCase {
    const char* mask;
    const char* start;  // the text before typing
    int caret;
    const char* keys;
    const char* text;
};

TEST_F(NbxEditTest, DocumentNumbersAreTypedOverTheMask) {
    // Rows are traced key by key. In "2623" the 2 and 6 make the year, then the second 2 and the 3
    // are both refused as a month's first digit, which leaves "26". With "12345A/26" and the caret
    // at 7, typing 1 overwrites the first year digit and gives 16.
    const MaskCase cases[] = {
        // Year and month: a year's first digit is 0, 1, 2 or 9, a month's 0 or 1.
        {"jjmm-nnnn", "", 0, "2603-0012", "2603-0012"},
        {"jjmm-nnnn", "", 0, "3", ""},
        {"jjmm-nnnn", "", 0, "2623", "26"},     // a month starts with 0 or 1
        {"jjmm-nnnn", "", 0, "26127", "2612"},  // a fifth character must be the literal
        {"jj/mm/nnnn", "", 0, "26/1", "26/1"},
        {"jj/mm/nnnn", "", 0, "26x", "26"},
        {"j/mm-nnn", "", 0, "6/12-345", "6/12-345"},
        {"ggnnnn", "", 0, "4", ""},  // a group is 00 to 35
        {"ggnnnn", "", 0, "3512", "3512"},
        // The optional letter: inserted when missing, overtyped when there.
        {"nnnnnb/jj", "12345/26", 5, "b", "12345B/26"},
        {"nnnnnb/jj", "12345/26", 5, "/", "12345/26"},
        {"nnnnnb/jj", "12345A/26", 5, "c", "12345C/26"},
        {"nnnnnb/jj", "12345A/26", 0, "5", "52345A/26"},
        {"nnnnnb/jj", "12345A/26", 6, "/", "12345A/26"},
        {"nnnnnb/jj", "12345A/26", 7, "3", "12345A/26"},  // 3 is no year's first digit
        {"nnnnnb/jj", "12345A/26", 7, "1", "12345A/16"},
        {"nnnnnb/jj", "12345A/26", 9, "7", "12345A/26"},  // nothing behind a complete number
        {"nnnnnb/jj", "12345A/26", 6, "\b", "12345/26"},  // backspace behind the letter deletes it
    };
    for (const MaskCase& c : cases) {
        TEditForm f;
        auto* e = f.Add<TNbxEdit>();
        e->SetDokNrMask(c.mask);
        e->SetText(c.start);
        TEditForm::Focus(e);
        // The caret is placed after the focus is given, so nothing that focusing does to the
        // selection can shift the starting point of the row.
        e->SetSel(c.caret, 0);
        Type(e, c.keys);
        EXPECT_EQ(e->Text(), c.text) << c.mask << " from \"" << c.start << "\" typing " << c.keys;
    }
}

TEST_F(NbxEditTest, BackspaceAndDeleteInADocumentNumber) {
    TEditForm f;
    auto* e = f.Add<TNbxEdit>();
    e->SetDokNrMask("nnnnnb/jj");
    e->SetText("12345A/26");
    int byUser = 0;
    // Counts user changes only; it has to stay at 0 through the keys that are refused below.
    e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    TEditForm::Focus(e);
    e->SetSel(3, 0);
    Key(e, Qt::Key_Backspace);  // moves left, deletes nothing
    EXPECT_EQ(e->Text(), "12345A/26");
    EXPECT_EQ(e->SelStart(), 2);
    Key(e, Qt::Key_Delete);
    EXPECT_EQ(e->Text(), "12345A/26");
    // The list holds exactly one message after two keys, so it comes from Delete alone; Backspace
    // on a digit just moved the caret from 3 to 2 without complaint.
    EXPECT_EQ(dialogs->Messages(),
              std::vector<std::string>{"Die Dokument-Nr kann nicht gelöscht werden.\nUm sie zu "
                                       "ändern, überschreiben Sie einfach die vorhandenen "
                                       "Ziffern."});
    EXPECT_EQ(dialogs->Shown(vcl::ScriptedDialogs::Kind::Beep).size(), 1u);
    EXPECT_EQ(byUser, 0);
    // Position 5 lies behind the five digits and directly before the letter A, so Delete meets the
    // one optional place of the mask.
    e->SetSel(5, 0);
    Key(e, Qt::Key_Delete);  // only the letter can go
    EXPECT_EQ(e->Text(), "12345/26");
    EXPECT_EQ(byUser, 1);
    // Cut and paste do nothing in a document number.
    QApplication::clipboard()->setText("99999");
    // The five digits are selected so that both keys have something to work on: a working paste
    // would give 99999 and a working cut would remove the digits.
    e->SetSel(0, 5);
    Key(e, Qt::Key_V, Qt::ControlModifier);
    Key(e, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "12345/26");
}

TEST_F(NbxEditTest, TypedNumberInTheUsersMaskGivesTheStoredKey) {
    // An empty key means that the row does not compare the stored key literally; it is still
    // checked by turning it back into the display form.
    struct KeyCase {
        const char* mask;
        const char* typed;
        const char* key;
    };
    const KeyCase cases[] = {
        {"jjmm-nnnn", "2503-0017", "AZ30017"},      // 2025 still has its year letter
        {"jjmm-nnnn", "2603-0017", "AZZ26030017"},  // later years are written in digits
        {"jjmm-nnnn", "2712-0001", "AZZ27120001"},
        {"jj/mm/nnnnb", "26/03/0042", ""},  // read back below
    };
    for (const KeyCase& c : cases) {
        TEditForm f;
        auto* e = f.Add<TNbxEdit>();
        e->SetDokNrMask(c.mask);
        TEditForm::Focus(e);
        Type(e, c.typed);
        // The conversion below works on the edit's text, so a row whose typing already failed
        // stops here instead of reporting a misleading key.
        ASSERT_EQ(e->Text(), c.typed) << c.mask;
        const std::string key = runtime::DokNrDisplayToKey(1, e->Text(), c.mask, false, "");
        if (*c.key) {
            EXPECT_EQ(key, c.key) << c.typed;
        }
        ASSERT_FALSE(key.empty()) << c.typed;
        // The way back with the same mask must give the typed text again. For "2603-0017" the key
        // AZZ26030017 carries year 26, month 03 and number 0017 in digits, and the mask puts the
        // hyphen back.
        EXPECT_EQ(runtime::DokNrKeyToDisplay(key, c.mask), c.typed) << c.typed;
    }
}

TEST_F(NbxEditTest, DigitsOnlyFiltersKeysAndChecksThePastedText) {
    TEditForm f;
    auto* e = f.Add<TNbxEdit>();
    e->SetNrOnly(true);
    TEditForm::Focus(e);
    // The letter a and the minus are dropped one by one while the point stays, so six keys leave
    // "12.3".
    Type(e, "1a2.3-");
    EXPECT_EQ(e->Text(), "12.3");
    e->SetText("");
    // Blanks do not spoil a paste: they are taken out, and the cleaned digits are also written
    // back to the clipboard, as the second expectation shows.
    QApplication::clipboard()->setText(" 12 34 ");
    Key(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "1234");
    EXPECT_EQ(QApplication::clipboard()->text(), "1234");
    // One wrong character rejects the whole paste. The digits 12 are not inserted on their own,
    // the old text 1234 stays and a message explains why.
    QApplication::clipboard()->setText("12a");
    Key(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->Text(), "1234");
    EXPECT_EQ(dialogs->Messages(),
              std::vector<std::string>{"Die Zwischenablage enthält Zeichen, die hier nicht "
                                       "eingefügt werden können.\nAn dieser Stelle sind nur "
                                       "Ziffern erlaubt."});
}

TEST_F(NbxEditTest, TypingFiresOnChangeByUserButSettingTheTextDoesNot) {
    TEditForm f;
    auto* e = f.Add<TNbxEdit>();
    int changes = 0, byUser = 0;
    e->OnChange = [&](vcl::TObject*) { ++changes; };
    e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    // Setting the text from code is a change but not one by the user, so only the first counter
    // moves.
    e->SetText("abc");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(byUser, 0);
    TEditForm::Focus(e);
    e->SetSel(3, 0);
    // The typed d and the Backspace that removes it count as two user changes, although the text
    // ends as it began.
    Type(e, "d");
    Key(e, Qt::Key_Backspace);
    EXPECT_EQ(e->Text(), "abc");
    EXPECT_EQ(byUser, 2);
    // A key eaten by OnKeyPress changes nothing.
    e->OnKeyPress = [](vcl::TObject*, char32_t& key) {
        if (key == U'x') key = 0;
    };
    Type(e, "x");
    EXPECT_EQ(byUser, 2);
}

TEST_F(NbxEditTest, CaptionsStandBesideTheEditAndFollowIt) {
    TEditForm f;
    auto* e = f.Add<TNbxEdit>(150, 40, 100, 24);
    e->SetLabelCaption("Kunde");
    ASSERT_NE(e->LeftLabel(), nullptr);
    // The caption is right-aligned to the edit: its right edge ends 8 pixels before the edit's
    // left side, at 142, and it sits 2 pixels lower than the edit's top.
    EXPECT_EQ(e->LeftLabel()->Left() + e->LeftLabel()->Width(), 150 - 8);
    EXPECT_EQ(e->LeftLabel()->Top(), 42);
    // With a vertical spacing the label moves above the edit. Now its left edge, not its right
    // one, stands at 142, and its top is 40 - 15 = 25.
    e->SetLabelVSpacing(15);
    EXPECT_EQ(e->LeftLabel()->Left(), 150 - 8);
    EXPECT_EQ(e->LeftLabel()->Top(), 40 - 15);
    // Label and button exclude each other: switching the type removes the label and builds a
    // button with the same caption.
    e->SetLeftControlType(TLeftControlType::lctButton);
    EXPECT_EQ(e->LeftLabel(), nullptr);
    ASSERT_NE(e->LeftButton(), nullptr);
    EXPECT_EQ(e->LeftButton()->Width(), 53);
    // The button is 53 wide and keeps the gap of 8, with one pixel of overlap: 150 + 1 - 61 = 90.
    EXPECT_EQ(e->LeftButton()->Left(), 150 + 1 - (8 + 53));
    int clicks = 0;
    // The sender must be the edit itself, not its button; a click reported with another sender
    // would add 0.
    e->OnButtonClick = [&](vcl::TObject* sender) { clicks += sender == e; };
    e->LeftButton()->Click();
    EXPECT_EQ(clicks, 1);
    e->SetLabelCaption("");
    EXPECT_EQ(e->LeftButton(), nullptr);

    e->SetLabelRightCaption("Müller GmbH");
    ASSERT_NE(e->RightLabel(), nullptr);
    EXPECT_EQ(e->RightLabel()->Left(), 150 + 100 + 4);
    // Moving and widening the edit takes the right label along: 150 + 120 + 4 = 274, and a top of
    // 100 gives 102.
    e->SetBounds(150, 100, 120, 24);
    EXPECT_EQ(e->RightLabel()->Left(), 150 + 120 + 4);
    EXPECT_EQ(e->RightLabel()->Top(), 102);
    e->SetVisible(false);
    EXPECT_FALSE(e->RightLabel()->Visible());

    // A caption too wide for a fixed label is cut, the whole of it goes to the hint.
    auto* field = new vcl::TLabel(&f.form);
    field->SetParent(&f.form);
    field->SetAutoSize(false);
    field->SetBounds(10, 200, 80, 16);
    auto* g = f.Add<TNbxEdit>(150, 200);
    g->SetCaptionField(field);
    g->SetLabelRightCaption("Ein sehr langer Name einer Firma");
    EXPECT_TRUE(field->Caption().ends_with(" ...")) << field->Caption();
    EXPECT_LT(field->Caption().size(), std::string("Ein sehr langer Name einer Firma").size());
    EXPECT_EQ(field->Hint(), "Ein sehr langer Name einer Firma");
    // A text that fits again must also clear the hint, or the long name would remain as the
    // tooltip of the short one.
    g->SetLabelRightCaption("Kurz");
    EXPECT_EQ(field->Caption(), "Kurz");
    EXPECT_EQ(field->Hint(), "");
}

TEST_F(NbxEditTest, SpecialHintHandlerSeesAndChangesTheHint) {
    TEditForm f;
    auto* e = f.Add<TNbxEdit>();
    e->SetHint("Kundennummer");
    std::string seen;
    e->OnSpecialHint = [&](vcl::TControl* sender, THintInfo& info) {
        EXPECT_EQ(sender, e);
        seen = info.HintStr;
        info.HintStr = "Kundennummer 4711";
    };
    // The tooltip event is sent straight to the widget, so the handler has run by the time
    // sendEvent returns and the test need not wait for a hover delay.
    QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), e->Widget()->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(e->Widget(), &tip);
    EXPECT_EQ(seen, "Kundennummer");
    EXPECT_EQ(QToolTip::text(), "Kundennummer 4711");
    QToolTip::hideText();
}

TEST_F(NbxEditTest, ColoursFollowReadOnlyAndFocus) {
    TEditForm f;
    auto* e = f.Add<TNbxEdit>();
    // A second edit is needed so that the focus has somewhere to go when it leaves the first one.
    auto* other = f.Add<TNbxEdit>(120, 60);
    EXPECT_EQ(e->Color(), vcl::clWindow);
    e->SetReadOnly(true);
    EXPECT_EQ(e->Color(), vcl::clBtnFace);
    EXPECT_FALSE(e->TabStop());
    e->SetReadOnly(false);
    EXPECT_TRUE(e->TabStop());
    TEditForm::Focus(e);
    // Whether a window really gets the focus depends on the platform the test runs on; without it
    // the focus colours are not checked.
    if (e->Focused()) {
        EXPECT_EQ(e->Color(), kFocusedEditColor);
        TEditForm::Focus(other);
        EXPECT_EQ(e->Color(), vcl::clWindow);
    }
}

// Code that holds any edit of the suite as a base edit (stored control values, dialogs that
// lock their fields) switches the edit's own buttons with its read-only state.
TEST_F(NbxEditTest, ReadOnlySetThroughTheBaseEditSwitchesTheButtonsOfEachEdit) {
    // Each row pairs a maker with the getter for its button. The getter casts the base pointer
    // statically, so it is valid only for the edit made by the same row.
    struct Case {
        const char* edit;
        std::function<TNbxBaseEdit*(TEditForm&)> make;
        std::function<vcl::TControl*(TNbxBaseEdit*)> button;
    };
    const Case cases[] = {
        {"Datum", [](TEditForm& f) -> TNbxBaseEdit* { return new TDateEdit(&f.form); },
         [](TNbxBaseEdit* e) -> vcl::TControl* { return static_cast<TDateEdit*>(e)->PopupButton(); }},
        {"Liste", [](TEditForm& f) -> TNbxBaseEdit* { return f.Add<TNbxListEdit>(); },
         [](TNbxBaseEdit* e) -> vcl::TControl* { return static_cast<TNbxListEdit*>(e)->DropDownButton(); }},
        {"Favorit",
         [](TEditForm& f) -> TNbxBaseEdit* {
             auto* e = f.Add<TNbxFavoritEdit>();
             e->SetExtendedAuswahl(true);
             return e;
         },
         [](TNbxBaseEdit* e) -> vcl::TControl* {
             return static_cast<TNbxFavoritEdit*>(e)->ExtendedButton();
         }},
    };
    for (const Case& c : cases) {
        TEditForm f;
        TNbxBaseEdit* e = c.make(f);
        vcl::TControl* button = c.button(e);
        ASSERT_NE(button, nullptr) << c.edit;
        EXPECT_TRUE(button->Enabled()) << c.edit;
        // The call goes through the base pointer on purpose: the button has to follow even when
        // the caller does not know the concrete edit type.
        e->SetReadOnly(true);
        EXPECT_FALSE(button->Enabled()) << c.edit;
        EXPECT_EQ(e->Color(), vcl::clBtnFace) << c.edit;
        e->SetReadOnly(false);
        EXPECT_TRUE(button->Enabled()) << c.edit;
    }
}

}  // namespace
}  // namespace ui
