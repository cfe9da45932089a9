#pragma once
// For the edit tests: a shown window to put edits on, and keys typed as the user types them.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <string>
#include <string_view>

#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"

namespace ui::test {

class TEditForm {
  public:
    TEditForm() : form(nullptr) {
        form.SetClientSize(480, 320);
        form.Show();
        vcl::testing::Pump();
        // On a real display the window becomes active (and its focus events arrive) when the X
        // server says so: wait for it, so that no late focus event lands in the middle of a test.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            form.Widget()->activateWindow();
            (void)QTest::qWaitForWindowActive(form.Widget(), 2000);
        }
    }
    // Creates a control on the window.
    template <typename T>
    T* Add(int left = 120, int top = 10, int width = 160, int height = 24) {
        auto* c = new T(&form);
        c->SetParent(&form);
        c->SetBounds(left, top, width, height);
        return c;
    }
    // Gives the control the focus as a click would, without selecting its text.
    static void Focus(vcl::TWinControl* control) {
        control->Widget()->activateWindow();
        control->Widget()->setFocus(Qt::MouseFocusReason);
        vcl::testing::Pump();
        // The same for the focus itself on a real display.
        for (int i = 0; i < 100 && QApplication::focusWidget() != control->Widget(); ++i)
            QTest::qWait(20);
    }

    vcl::TForm form;
};

// Types the characters as key presses.
inline void Type(vcl::TWinControl* control, std::string_view text) {
    QTest::keyClicks(control->Widget(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
inline void Key(vcl::TWinControl* control, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(control->Widget(), key, mods);
}
// Ctrl and a letter as a desktop sends it: with its control character as the text (QTest
// would send the letter), so that it passes the edit's character handling as on a desktop.
inline void ControlKey(vcl::TWinControl* control, Qt::Key letter) {
    const QString text(QChar(static_cast<char16_t>(letter - Qt::Key_A + 1)));
    QTest::sendKeyEvent(QTest::Click, control->Widget(), letter, text, Qt::ControlModifier);
}

}  // namespace ui::test
