// What a handler of an edit throws where Qt itself calls the edit (a day clicked in the
// calendar, a list line clicked, a scroll bar moved, an undo typed into the line) reaches the
// application's exception display; it never unwinds through Qt.

#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <functional>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/DateEdit.h"
#include "ui/EditForm_testutil.h"
#include "ui/NbxCombo.h"
#include "ui/NbxListEdit.h"

namespace ui {
namespace {

using test::ControlKey;
using test::TEditForm;
using test::Type;

// The suite member supplies the dialogs that record the messages, so a failure can be checked as
// text instead of opening a window.
class EditEntriesTest : public ::testing::Test {
  protected:
    void SetUp() override { vcl::Application(); }
    runtime::testing::SuiteInstallation suite;  // its dialogs take the messages
};

// Each case attaches a handler that throws and then sets off the Qt signal leading to it. Some
// cases also check that the work done before the throw has kept its effect.
TEST_F(EditEntriesTest, HandlerFailuresReachTheExceptionDisplay) {
    auto& dialogs = suite.dialogs;
    struct Case {
        const char* entry;
        // `fail` counts the call and throws. The case attaches it to a handler after any
        // preparation that would trigger that handler too early.
        std::function<void(TEditForm& f, std::function<void()> fail)> fire;
    };
    const Case cases[] = {
        {"Kalender",
         [](TEditForm& f, std::function<void()> fail) {
             auto* e = new TDateEdit(&f.form);
             e->OnChangeByUser = [fail](vcl::TObject*) { fail(); };
             e->PopupButton()->Click();
             ASSERT_NE(e->Popup(), nullptr);
             QCalendarWidget* calendar = e->Popup()->Calendar();
             calendar->setSelectedDate(QDate(2026, 4, 20));
             // Selecting the day does not close the popup; the signal a mouse click would raise is
             // therefore sent by hand.
             emit calendar->clicked(calendar->selectedDate());
             // The date is written before the change is reported, so it stands although the
             // handler threw.
             EXPECT_EQ(e->Text(), "20.04.2026");
         }},
        {"Rückgängig im Datum",
         [](TEditForm& f, std::function<void()> fail) {
             auto* e = new TDateEdit(&f.form);
             TEditForm::Focus(e);
             // Typed before the handler is attached, so that the undo below is what makes it
             // throw.
             Type(e, "1");
             e->OnChange = [fail](vcl::TObject*) { fail(); };
             ControlKey(e, Qt::Key_Z);
         }},
        {"Liste",
         [](TEditForm& f, std::function<void()> fail) {
             auto* e = f.Add<TNbxListEdit>();
             e->SetItems({"Berlin", "Bonn"});
             e->OnChangeByUser = [fail](vcl::TObject*) { fail(); };
             e->SetDroppedDown(true);
             QListWidget* list = e->ListBox()->List();
             // The click goes to the viewport, the child widget in which a Qt list receives its
             // mouse events, at the middle of the second line, "Bonn".
             QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                               list->visualItemRect(list->item(1)).center());
             EXPECT_EQ(e->Text(), "Bonn");
             EXPECT_FALSE(e->DroppedDown());  // the click still closes the list
         }},
        {"Bildlauf",
         [](TEditForm& f, std::function<void()> fail) {
             auto* m = f.Add<TNbxMemo>(10, 10, 200, 80);
             std::string text;
             for (int i = 0; i < 60; ++i)
                 text += "Zeile " + std::to_string(i) + "\n";
             m->SetText(text);
             // Lets the memo lay out its 60 lines first, so the bar has a range to move in, and
             // keeps scrolling caused by the new text away from the handler attached next.
             vcl::testing::Pump();
             m->OnVScroll = [fail](vcl::TObject*) { fail(); };
             QScrollBar* bar = static_cast<QPlainTextEdit*>(m->Widget())->verticalScrollBar();
             bar->setValue(bar->value() + 3);  // as the bar's slider dragged
         }},
    };
    // Messages are cleared and a new form is built for each case, so a message can come from that
    // case alone.
    for (const Case& c : cases) {
        dialogs->Clear();
        TEditForm f;
        const std::string text = std::string("Fehler aus ") + c.entry;
        int thrown = 0;
        // An exception that escaped the guard would surface here, having unwound through Qt's
        // signal code.
        EXPECT_NO_THROW(c.fire(f, [&] {
            ++thrown;
            throw rtl::Exception(text);
        })) << c.entry;
        // Without this a case whose handler was not reached would pass with no throws and no
        // messages.
        EXPECT_GT(thrown, 0) << c.entry;
        // The number of calls is not fixed, as one action may raise a handler more than once; what
        // counts is one message for each throw, with its exact text.
        EXPECT_EQ(dialogs->Messages(), std::vector<std::string>(static_cast<std::size_t>(thrown), text))
            << c.entry;
    }
}

}  // namespace
}  // namespace ui
