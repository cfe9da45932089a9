/*
 * Drives the tooltip component and its shared window and checks parsed text, computed bounds,
 * painted pixels and timing. The fixture gives each test a fresh main form with one QhHint on it.
 * Tests call the window's functions directly or, in the last one, send a tooltip event to a
 * button. Expected sizes and colours build on the component's defaults.
 */
#include "ui/QhHint.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QScreen>
#include <QStyle>

#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"

namespace ui {
namespace {

using vcl::testing::Pump;

class QhHintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vcl::Application();
        form = new vcl::TForm(nullptr);
        form->SetClientSize(400, 300);
        hint = new QhHint(form);
        hint->SetName("QhHint");
        // FindHint looks in the main window, so the component's settings reach the hint window
        // only once this form is registered.
        vcl::Application().SetMainForm(form);
    }
    void TearDown() override {
        // Unregistered first, so that the application does not keep a pointer to a deleted form.
        vcl::Application().SetMainForm(nullptr);
        delete form;
    }
    vcl::TButton* Button(const std::string& hintText, int top) {
        auto* b = new vcl::TButton(form);
        b->SetParent(form);
        b->SetBounds(20, top, 120, 30);
        b->SetHint(hintText);
        return b;
    }
    QPoint CentreOf(vcl::TControl* c) { return c->Widget()->mapToGlobal(c->Widget()->rect().center()); }
    static QRect Desk() { return QGuiApplication::primaryScreen()->geometry(); }
    int LineHeight() const { return QFontMetrics(vcl::ToQFont(hint->Font())).height(); }

    vcl::TForm* form = nullptr;
    QhHint* hint = nullptr;
};

TEST_F(QhHintTest, CommandCharactersOfTheText) {
    // Fixed-width marks count only at the start, and a doubled one goes as a whole: "&&doppelt"
    // loses both, while "a&b" keeps its mark. Each "@" gives its own CR, so "@@" becomes two.
    struct Case {
        const char* text;
        const char* shown;
        bool fixed;
    } cases[] = {
        {"Kein Befehl", "Kein Befehl", false},
        {"Zeile 1@Zeile 2", "Zeile 1\rZeile 2", false},
        {"&Breit@gesetzt", "Breit\rgesetzt", true},
        {"&&doppelt", "doppelt", true},
        {"a&b", "a&b", false},
        {"@@", "\r\r", false},
        {"#Farbe", "Farbe", false},  // the colour mark goes even without a control under the mouse
        {"", "", false},
    };
    for (const Case& c : cases) {
        // The point lies far off the form, so no control is hovered and UseTagColor must stay
        // false even for "#Farbe".
        const TQhHintText r =
            QhHintWindow::ParseHintCommands(*hint, QString::fromUtf8(c.text), QPoint(-5000, -5000));
        EXPECT_EQ(r.Text.toStdString(), c.shown) << c.text;
        EXPECT_EQ(r.UseFixedWidth, c.fixed) << c.text;
        EXPECT_FALSE(r.UseTagColor) << c.text;
    }
    // Other command characters.
    hint->SetNewLineCmd(U'|');
    hint->SetFixWidthCmd(U'~');
    const TQhHintText r = QhHintWindow::ParseHintCommands(*hint, "~a|b@c", QPoint(-5000, -5000));
    EXPECT_EQ(r.Text.toStdString(), "a\rb@c");
    EXPECT_TRUE(r.UseFixedWidth);
}

TEST_F(QhHintTest, ColourMarkTakesTheTagOfTheHoveredControlWhoseHintIsTheText) {
    vcl::TButton* green = Button("#Grün hinterlegt", 20);
    green->SetTag(vcl::clLime);
    vcl::TButton* other = Button("#Anderer Hinweis", 80);
    other->SetTag(vcl::clAqua);
    form->Show();
    Pump();
    TQhHintText r = QhHintWindow::ParseHintCommands(*hint, "#Grün hinterlegt", CentreOf(green));
    EXPECT_TRUE(r.UseTagColor);
    EXPECT_EQ(r.TagColor, vcl::clLime);
    EXPECT_EQ(r.Text.toStdString(), "Grün hinterlegt");
    // Over a control whose hint is another text the body keeps its colour.
    r = QhHintWindow::ParseHintCommands(*hint, "#Grün hinterlegt", CentreOf(other));
    EXPECT_FALSE(r.UseTagColor);

    QhHintWindow* win = QhHint::HintWindow();
    win->ActivateHint(QRect(CentreOf(green), QSize(800, 0)), "#Grün hinterlegt", CentreOf(green));
    EXPECT_EQ(win->BodyColor(), vcl::clLime);
    hint->SetKind(QhKind::QhFlat);
    win->ActivateHint(QRect(CentreOf(green), QSize(800, 0)), "#Grün hinterlegt", CentreOf(green));
    // The body's middle shows the tag colour.
    const QImage& pic = win->Picture();
    // The shadow falls to the bottom right, so the body starts at column 0 and column 2 lies in
    // the margin left of the text.
    EXPECT_EQ(QColor(pic.pixel(2, pic.height() / 2)), vcl::ToQColor(vcl::clLime));
    // The same window is reused, so this also shows that the lime of the previous hint does not
    // stick.
    win->ActivateHint(QRect(CentreOf(other), QSize(800, 0)), "#Grün hinterlegt", CentreOf(other));
    EXPECT_EQ(QColor(win->Picture().pixel(2, win->Picture().height() / 2)), vcl::ToQColor(vcl::clYellow));
    win->hide();
}

TEST_F(QhHintTest, WindowSizeFollowsLinesFixedWidthAndShadow) {
    QhHintWindow* win = QhHint::HintWindow();
    const QPoint mouse(100, 100);
    const QRect wide(mouse, QSize(1000, 0));
    const int lh = LineHeight();

    QRect one = win->HintBounds(wide, "Eine Zeile", mouse);
    // The window opens 18 pixels below the mouse. Its height is the text plus 4 pixels of margin
    // and 3 of shadow, so two lines give 2 * lh + 7.
    EXPECT_EQ(one.topLeft(), QPoint(100, 118));
    EXPECT_EQ(one.height(), lh + 4 + 3);
    QRect two = win->HintBounds(wide, "Erste Zeile@Zweite", mouse);
    EXPECT_EQ(two.height(), 2 * lh + 4 + 3);
    EXPECT_EQ(win->HintText().toStdString(), "Erste Zeile\rZweite");

    // A long text with the fixed-width mark wraps at 300 pixels and loses the mark.
    const QString longText = QStringLiteral("&") + QString("Wort ").repeated(80);
    // The rectangle offers 1000 pixels, so the limit comes from the mark: 300 for text, 8 for
    // margin and 3 for shadow make at most 311.
    QRect fixed = win->HintBounds(wide, longText, mouse);
    EXPECT_TRUE(win->UseFixedWidth());
    EXPECT_LE(fixed.width(), 300 + 8 + 3);
    EXPECT_GT(fixed.height(), 5 * lh);
    EXPECT_FALSE(win->HintText().startsWith('&'));

    hint->SetShadow(QhShadow::shNone);
    QRect plain = win->HintBounds(wide, "Eine Zeile", mouse);
    EXPECT_EQ(plain.width(), one.width() - 3);
    EXPECT_EQ(plain.height(), one.height() - 3);
    // The system look has no shadow area either.
    hint->SetShadow(QhShadow::shBottomRight);
    hint->SetKind(QhKind::QhWindow);
    // The shadow is set again but adds no height here, and the line height comes from the
    // status-bar font, not the component's.
    QRect sys = win->HintBounds(wide, "Eine Zeile", mouse);
    EXPECT_EQ(sys.height(), QFontMetrics(QApplication::font("QStatusBar")).height() + 4);
    hint->SetKind(QhKind::QhRoundSquare);

    // Near the right and bottom edges of the desktop the window ends there.
    const QRect d = Desk();
    const QPoint corner(d.right() - 5, d.bottom() - 5);
    // Opened 18 pixels below this point, the window would leave the screen, so it is moved back.
    // The checks use x plus width because QRect::right() is one less than that.
    QRect edge = win->HintBounds(QRect(corner, QSize(1000, 0)), "Am Rand des Bildschirms", corner);
    EXPECT_EQ(edge.x() + edge.width(), d.x() + d.width());
    EXPECT_EQ(edge.y() + edge.height(), d.y() + d.height());
}

TEST_F(QhHintTest, SystemLookIgnoresFontAndColourOfTheComponent) {
    hint->SetKind(QhKind::QhWindow);
    hint->SetColor(vcl::clRed);
    QhHintWindow* win = QhHint::HintWindow();
    win->ActivateHint(QRect(QPoint(50, 50), QSize(800, 0)), "System", QPoint(50, 50));
    const QImage& pic = win->Picture();
    EXPECT_EQ(QColor(pic.pixel(pic.width() - 4, 2)), QApplication::palette().color(QPalette::ToolTipBase));
    EXPECT_NE(QColor(pic.pixel(pic.width() - 4, 2)), vcl::ToQColor(vcl::clRed));
    win->hide();
}

TEST_F(QhHintTest, TransparentShadowDarkensOutsideTheBodyOnly) {
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(qRgb(100, 50, 200));
    // The shadow covers 3 to 9 in both directions, the body 0 to 6.
    const QRect s(3, 3, 7, 7), body(0, 0, 7, 7);
    QhHintWindow::PaintTransShadow(img, s, body);
    // 100 and 200 drop by 64 to 36 and 136; 50 is below 64 and stays, so no colour part wraps
    // below zero.
    EXPECT_EQ(img.pixel(9, 9), qRgb(36, 50, 136));
    EXPECT_EQ(img.pixel(8, 5), qRgb(36, 50, 136));
    EXPECT_EQ(img.pixel(5, 5), qRgb(100, 50, 200));  // inside the body
    EXPECT_EQ(img.pixel(1, 1), qRgb(100, 50, 200));  // outside the shadow
    // Right of the body but in row 2, above the shadow's first row 3.
    EXPECT_EQ(img.pixel(7, 2), qRgb(100, 50, 200));
}

TEST_F(QhHintTest, PausesAreWrittenThroughAndTooltipsShownInTheHintWindow) {
    hint->SetPause(900);
    hint->SetShortPause(40);
    hint->SetHidePause(8000);
    EXPECT_EQ(ApplicationHintPauses().Pause, 900);
    EXPECT_EQ(ApplicationHintPauses().ShortPause, 40);
    EXPECT_EQ(ApplicationHintPauses().HidePause, 8000);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 900);

    vcl::TButton* b = Button("Speichern@und schließen|Der lange Hinweis", 20);
    form->Show();
    Pump();
    QHelpEvent e(QEvent::ToolTip, QPoint(5, 5), b->Widget()->mapToGlobal(QPoint(5, 5)));
    // sendEvent returns only after the event is handled, so the window can be checked at once
    // without waiting out the 900 ms pause.
    QApplication::sendEvent(b->Widget(), &e);
    QhHintWindow* win = QhHint::HintWindow();
    EXPECT_TRUE(win->isVisible());
    // Only the short hint before '|' is shown, with its "@" turned into CR.
    EXPECT_EQ(win->HintText().toStdString(), "Speichern\rund schließen");
    win->hide();
}

}  // namespace
}  // namespace ui
