/*
 * Drives a date edit as a user would, by keys, focus changes and button clicks, and checks text,
 * date, colour and the events raised. The clock is fixed, so that "today", a missing year and the
 * century of a two-digit year have constant answers. Most tests build a form with the edit and,
 * where leaving matters, a second edit to take the focus. The last one frees a bare popup during
 * its modal wait.
 */
#include "ui/DateEdit.h"

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QTimer>

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Dialogs.h"
#include "ui/EditForm_testutil.h"

namespace ui {
namespace {

using test::Key;
using test::TEditForm;
using test::Type;
using vcl::testing::Pump;

class DateEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vcl::Application();
        // The last day of a year is used; the expected years in the table below are counted from
        // 2026. TearDown gives the clock back, as it is shared beyond this fixture.
        rtl::SetFixedClock(rtl::EncodeDate(2026, 12, 31));
    }
    void TearDown() override { rtl::ResetClock(); }
    vcl::ScopedScriptedDialogs dialogs;
};

// One row of the typing test. `text` can be shorter than `keys`, because rejected keys leave no
// trace and separators are replaced.
struct DateCase {
    int centuryWindow;
    const char* keys;
    const char* text;  // shown while typing
    bool valid;
    const char* date;   // "" for none
    const char* shown;  // after leaving the edit
};

TEST_F(DateEditTest, TypedDatesAreReadShownAndNormalisedOnLeaving) {
    // With a window of 0 the library decides the century: its 50 years reach back to 1976, so 80
    // stays 1980 while 70 would be 1970 and becomes 2070. In "1a/2b.x2026" the letters and the
    // slash drop out, leaving "12.2026", whose second part is no month.
    const DateCase cases[] = {
        {0, "24.12.2026", "24.12.2026", true, "24.12.2026", "24.12.2026"},
        {0, "1,2,2026", "1.2.2026", true, "01.02.2026", "01.02.2026"},  // comma and minus are separators
        {0, "1-2-26", "1.2.26", true, "01.02.2026", "01.02.2026"},
        {0, "1.2.80", "1.2.80", true, "01.02.1980", "01.02.1980"},  // within 50 years of today
        {0, "1.2.70", "1.2.70", true, "01.02.2070", "01.02.2070"},
        {30, "1.2.97", "1.2.97", true, "01.02.1997", "01.02.1997"},
        {30, "1.2.95", "1.2.95", true, "01.02.2095", "01.02.2095"},  // the window starts 1996
        {0, "5.3", "5.3", true, "05.03.2026", "05.03.2026"},         // no year: this year
        {0, "1a/2b.x2026", "12.2026", false, "", "12.2026"},         // letters and "/" are no input
        {0, "31.02.2026", "31.02.2026", false, "", "31.02.2026"},
        {0, "32.1.2026", "32.1.2026", false, "", "32.1.2026"},
        {0, "1.13.2026", "1.13.2026", false, "", "1.13.2026"},
        {0, "..", "..", false, "", ".."},
        {0, "", "", true, "", ""},
    };
    for (const DateCase& c : cases) {
        // A fresh form for each row, so that no text, colour or counter carries over.
        TEditForm f;
        auto* e = new TDateEdit(&f.form);
        e->SetBounds(120, 10, 120, 24);
        auto* other = f.Add<TNbxEdit>(120, 60);
        e->SetCenturyWindow(c.centuryWindow);
        // With this option an unreadable text would call the focus back, and the rows with invalid
        // dates could not be left undisturbed.
        e->SetOptions(e->Options() & ~doFocusOnError);
        int byUser = 0;
        e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
        TEditForm::Focus(e);
        Type(e, c.keys);
        const std::string what = std::string("typing ") + c.keys;
        EXPECT_EQ(e->Text(), c.text) << what;
        EXPECT_EQ(e->IsValidDate(), c.valid) << what;
        EXPECT_EQ(e->Date() == 0 ? std::string() : rtl::FormatDateTime("dd.mm.yyyy", e->Date()), c.date)
            << what;
        EXPECT_EQ(e->Font().Color, c.valid ? vcl::clWindowText : vcl::clRed) << what;
        // Each accepted character is one change by the user and a rejected one is none: the 11
        // keys of "1a/2b.x2026" give 7 changes.
        EXPECT_EQ(byUser, static_cast<int>(std::string(c.text).size())) << what;
        // Leaving runs Normalise, which completes readable dates and keeps unreadable text.
        TEditForm::Focus(other);
        EXPECT_EQ(e->Text(), c.shown) << what;
    }
}

// Uses the default options, which include doFocusOnError.
TEST_F(DateEditTest, InvalidTextTakesTheFocusBackWithoutRaising) {
    TEditForm f;
    auto* e = new TDateEdit(&f.form);
    e->SetBounds(120, 10, 120, 24);
    auto* other = f.Add<TNbxEdit>(120, 60);
    TEditForm::Focus(e);
    // Without real focus there is no leaving to observe, so the test would prove nothing.
    if (!e->Focused()) GTEST_SKIP() << "the platform gave no focus";
    Type(e, "30.2.2026");
    EXPECT_FALSE(e->IsValidDate());
    other->SetFocus();
    // The focus returns through a zero timer, so events must be processed before it can be seen.
    Pump(20);
    EXPECT_TRUE(e->Focused());
    EXPECT_EQ(e->Text(), "30.2.2026");
    EXPECT_EQ(e->Date(), 0);
    // Mended, it can be left.
    e->SetSel(0, 9);
    // The nine characters of "30.2.2026" are selected, so the first key replaces them and the new
    // date is not appended.
    Type(e, "28.2.2026");
    other->SetFocus();
    Pump(20);
    EXPECT_TRUE(other->Focused());
    EXPECT_EQ(e->Text(), "28.02.2026");
}

// Dates set by code raise OnChange but not OnChangeByUser, and doEmptyAsToday acts on leaving, not
// while the edit is empty.
TEST_F(DateEditTest, SetDateEmptyAsTodayAndCode) {
    TEditForm f;
    auto* e = new TDateEdit(&f.form);
    int byUser = 0, changes = 0;
    e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    e->OnChange = [&](vcl::TObject*) { ++changes; };
    EXPECT_EQ(e->Text(), "");
    EXPECT_EQ(e->Width(), 96);
    e->SetDate(rtl::EncodeDate(2026, 3, 7));
    EXPECT_EQ(e->Text(), "07.03.2026");
    e->SetDate(0);
    EXPECT_EQ(e->Text(), "");
    // One change for the text "07.03.2026" and one for emptying it again; the first SetDate came
    // from the constructor, before the handler was attached.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(byUser, 0);

    auto* other = f.Add<TNbxEdit>(120, 60);
    e->SetOptions(e->Options() | doEmptyAsToday);
    TEditForm::Focus(e);
    TEditForm::Focus(other);
    EXPECT_EQ(e->Text(), "31.12.2026");
    EXPECT_EQ(e->Date(), rtl::EncodeDate(2026, 12, 31));
}

TEST_F(DateEditTest, ClearShortcutButtonsAndReadOnly) {
    TEditForm f;
    auto* e = new TDateEdit(&f.form);
    e->SetBounds(120, 10, 120, 24);
    e->SetDate(rtl::EncodeDate(2026, 5, 1));
    EXPECT_NE(e->PopupButton(), nullptr);
    EXPECT_EQ(e->ClearButton(), nullptr);
    TEditForm::Focus(e);
    Key(e, Qt::Key_Delete, Qt::ControlModifier);  // no clear button: the date stays
    EXPECT_EQ(e->Date(), rtl::EncodeDate(2026, 5, 1));

    // The options are added to the present ones; the popup button is kept and moves left to make
    // room for validate.
    e->SetOptions(e->Options() | doCanClear | doCanValidate);
    ASSERT_NE(e->ClearButton(), nullptr);
    ASSERT_NE(e->ValidateButton(), nullptr);
    // Inside the right end: validate rightmost, then the popup, then clear.
    EXPECT_GT(e->ValidateButton()->Left(), e->PopupButton()->Left());
    EXPECT_GT(e->PopupButton()->Left(), e->ClearButton()->Left());
    // The button must end inside the client area, which is where the frame's width enters the
    // layout.
    EXPECT_LE(e->ValidateButton()->Left() + e->ValidateButton()->Width(), e->ClientWidth());
    int byUser = 0, validated = 0;
    e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    e->OnValidateClick = [&](vcl::TObject*) { ++validated; };
    // The same keys as before now find a clear button. Clearing raises OnValidateClick too, hence
    // one change and one validation.
    Key(e, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(e->Date(), 0);
    EXPECT_EQ(e->Text(), "");
    EXPECT_EQ(byUser, 1);
    EXPECT_EQ(validated, 1);
    // Ctrl+Enter presses the validate button, which raises the event a second time without a
    // change by the user.
    Key(e, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(validated, 2);

    e->SetReadOnly(true);
    EXPECT_FALSE(e->PopupButton()->Enabled());
    EXPECT_FALSE(e->ClearButton()->Enabled());
    e->SetReadOnly(false);
    EXPECT_TRUE(e->ClearButton()->Enabled());
    // Taking the option away deletes the button, so a pointer fetched earlier must not be used
    // after this.
    e->SetOptions(e->Options() & ~doCanClear);
    EXPECT_EQ(e->ClearButton(), nullptr);
}

// Uses the non-modal popup of the default options: Click returns with the calendar open, so the
// test can act on it from outside.
TEST_F(DateEditTest, PopupShowsTheDateTakesTheChosenOneAndASecondClickClosesIt) {
    TEditForm f;
    auto* e = new TDateEdit(&f.form);
    e->SetBounds(120, 10, 120, 24);
    e->SetDate(rtl::EncodeDate(2026, 4, 15));
    int byUser = 0;
    e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    e->PopupButton()->Click();
    ASSERT_NE(e->Popup(), nullptr);
    EXPECT_TRUE(e->Popup()->Visible());
    EXPECT_EQ(e->Popup()->Calendar()->selectedDate(), QDate(2026, 4, 15));
    // Takes the same way as a click on a day: the popup hides, then the edit receives the date and
    // reports one change.
    e->Popup()->Choose(rtl::EncodeDate(2026, 4, 20));
    EXPECT_FALSE(e->Popup()->Visible());
    EXPECT_EQ(e->Text(), "20.04.2026");
    EXPECT_EQ(byUser, 1);

    e->PopupButton()->Click();
    EXPECT_TRUE(e->Popup()->Visible());
    // Closing by the button reports neither a choice nor a cancel.
    e->PopupButton()->Click();
    EXPECT_FALSE(e->Popup()->Visible());

    // A cancel keeps the date; an empty edit opens on today.
    e->SetDate(0);
    e->PopupButton()->Click();
    // The same popup object is opened again, so this also shows that the day chosen earlier, 20
    // April, does not linger.
    EXPECT_EQ(e->Popup()->Calendar()->selectedDate(), QDate(2026, 12, 31));
    // Monday first, Saturday and Sunday as the weekend.
    EXPECT_EQ(e->Popup()->Calendar()->firstDayOfWeek(), Qt::Monday);
    // The two weekend days are compared with each other and with Friday, so the test does not
    // depend on the exact colour.
    const QColor weekend = e->Popup()->Calendar()->weekdayTextFormat(Qt::Saturday).foreground().color();
    EXPECT_EQ(e->Popup()->Calendar()->weekdayTextFormat(Qt::Sunday).foreground().color(), weekend);
    EXPECT_NE(e->Popup()->Calendar()->weekdayTextFormat(Qt::Friday).foreground().color(), weekend);
    e->Popup()->Cancel();
    EXPECT_EQ(e->Date(), 0);
    // Still the one change from the choice above; the cancel and the dates set by code added none.
    EXPECT_EQ(byUser, 1);
}

// A modal popup freed while it is open (its edit went with a window that a posted message
// closed) ends its wait without touching what was freed.
TEST_F(DateEditTest, ModalPopupFreedWhileOpenEndsItsWait) {
    TEditForm f;
    auto* e = new TDateEdit(&f.form);
    // Created directly and not through the edit, so that the test owns it and may delete it; it
    // has no callback.
    auto* popup = new TDateCalPop(e);
    bool freed = false;
    // The timer cannot fire before events are processed, which first happens inside the loop that
    // Show starts below.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(popup->Visible());
        delete popup;
        freed = true;
    });
    // Coming back from this call is the main check: the destructor ends the loop, and Show then
    // sees that the popup is gone.
    popup->Show(0, 0, true);
    EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace ui
