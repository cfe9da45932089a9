/*
 * Replaces Qt's tooltips across the application with a window that can take several shapes,
 * shadows and colours. The first QhHint installs an application-wide event filter and a style that
 * supplies the delays. From then on a tooltip event leads to ActivateHint, which has HintBounds
 * parse and measure the text, grabs the screen below and has PaintHint draw into an image that
 * paintEvent copies. Pauses, filter and hint window are shared by the process, not held per
 * QhHint. HintBounds must run before painting, since it sets the component, text and sizes the
 * painting methods read.
 */
#include "ui/QhHint.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QTimer>
#include <QToolTip>
#include <cmath>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

namespace ui {

namespace {

// A function-local static is built on first use, so the pauses are ready whatever the order of
// static initialisation.
THintPauses& Pauses() {
    static THintPauses pauses;
    return pauses;
}

QColor C(vcl::TColor c) {
    return vcl::ToQColor(c);
}

// The application's hint timing goes to Qt's tooltip machinery through the style.
class HintTimingStyle : public QProxyStyle {
  public:
    explicit HintTimingStyle(QStyle* base) : QProxyStyle(base) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        // Read afresh on each query, so a changed pause takes effect without installing the style
        // again. HidePause is not served here: the hint window's own timer uses it.
        if (hint == SH_ToolTip_WakeUpDelay) return Pauses().Pause;
        if (hint == SH_ToolTip_FallAsleepDelay) return Pauses().ShortPause;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// The short hint of a control: its hint up to a "|".
QString ShortHint(const QString& hint) {
    const auto bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

// The control of the program's windows that shows the widget (or its nearest parent).
vcl::TControl* ControlOfWidget(QWidget* w) {
    // Climbs from the widget to its parents until a form or one of its components owns the widget,
    // so a plain child widget inside a control still leads to that control. A null widget gives
    // nullptr.
    for (; w; w = w->parentWidget()) {
        vcl::TControl* found = nullptr;
        for (int i = 0; i < vcl::Screen().FormCount() && !found; ++i) {
            vcl::TForm* form = vcl::Screen().Forms(i);
            if (form->Widget() == w) found = form;
            form->ForEachComponent(
                [&](vcl::TComponent* c) {
                    auto* ctl = dynamic_cast<vcl::TControl*>(c);
                    // Keeps the first match; the form itself, tested before its components,
                    // therefore wins.
                    if (!found && ctl && ctl->Widget() == w) found = ctl;
                },
                true);
        }
        if (found) return found;
    }
    return nullptr;
}

// Shows every tooltip of the application in the hint window while a QhHint exists.
class HintFilter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter stays installed after the last QhHint is gone, so it checks on each tooltip
        // whether the main form still has one and otherwise leaves the event to Qt.
        if (event->type() != QEvent::ToolTip || !QhHint::FindHint()) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWidgetType()) return false;
        const QString text = ShortHint(w->toolTip());
        QhHintWindow* win = QhHint::HintWindow();
        if (text.isEmpty()) {
            // Moving onto a widget without a hint takes away the one still shown; returning false
            // lets the normal event handling go on.
            win->hide();
            return false;
        }
        const QPoint pos = static_cast<QHelpEvent*>(event)->globalPos();
        const QScreen* screen = QGuiApplication::screenAt(pos);
        if (!screen) screen = QGuiApplication::primaryScreen();
        // The rectangle's width is the limit at which the text wraps, here the whole screen; its
        // height is not used for measuring.
        win->ActivateHint(QRect(pos, QSize(screen ? screen->geometry().width() : 1024, 0)), text, pos);
        // Consumes the event, otherwise Qt would show its own tooltip as well.
        return true;
    }
};

int g_hints = 0;
// A QPointer turns null when the window is deleted, so HintWindow then creates a new one instead
// of returning a dangling pointer.
QPointer<QhHintWindow> g_window;
HintFilter* g_filter = nullptr;

void InstallHintWindow() {
    // Runs its body once per process, however many QhHints are created, so neither filter nor
    // style is stacked.
    if (!g_filter) {
        g_filter = new HintFilter;
        qApp->installEventFilter(g_filter);
        const QPalette palette = QApplication::palette();
        // The proxy owns its base style and setStyle deletes the style in use, so the proxy gets a
        // new instance of the same name rather than the current object. setStyle may also reset
        // the colours, hence the palette saved before and set again after.
        QApplication::setStyle(new HintTimingStyle(QStyleFactory::create(QApplication::style()->name())));
        QApplication::setPalette(palette);
    }
}

QRect ScreenOf(const QPoint& p) {
    // A point outside all screens falls back to the primary one, and without any screen to a fixed
    // size, so callers get a usable rectangle in each case.
    const QScreen* s = QGuiApplication::screenAt(p);
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

const THintPauses& ApplicationHintPauses() {
    return Pauses();
}

// --- QhHint ---------------------------------------------------------------------------------------

QhHint::QhHint(vcl::TComponent* owner) : vcl::TComponent(owner) {
    ++g_hints;
    InstallHintWindow();
    // Written through to the application as the setters do.
    Pauses() = THintPauses{_ShortPause, _Pause, _HidePause};
    AssignStatusFont(_Font);
}

QhHint::~QhHint() {
    // The window is shared, so only the last QhHint to go hides it.
    if (--g_hints == 0 && g_window) g_window->hide();
}

void QhHint::SetShortPause(int ms) {
    if (ms == _ShortPause) return;
    _ShortPause = ms;
    Pauses().ShortPause = ms;
}
void QhHint::SetPause(int ms) {
    if (ms == _Pause) return;
    _Pause = ms;
    Pauses().Pause = ms;
}
void QhHint::SetHidePause(int ms) {
    if (ms == _HidePause) return;
    _HidePause = ms;
    Pauses().HidePause = ms;
}

void QhHint::AssignStatusFont(vcl::TFont& font) {
    const QFont f = QApplication::font("QStatusBar");
    font.Name = f.family().toStdString();
    // pointSize() is -1 for a font given in pixels; 8 is used then.
    font.Size = f.pointSize() > 0 ? f.pointSize() : 8;
    // Weights above Medium count as bold: DemiBold (600) does, Medium (500) does not.
    font.Style = (f.weight() > QFont::Medium ? vcl::fsBold : 0u) | (f.italic() ? vcl::fsItalic : 0u) |
                 (f.underline() ? vcl::fsUnderline : 0u) | (f.strikeOut() ? vcl::fsStrikeOut : 0u);
    font.Color = vcl::FromQColor(QApplication::palette().color(QPalette::ToolTipText));
}

// Looks only among the main form's own components and takes the first; a QhHint owned elsewhere
// adds to the count and sets the pauses but is not found here.
QhHint* QhHint::FindHint() {
    vcl::TForm* main = vcl::Application().MainForm();
    if (!main) return nullptr;
    for (int i = 0; i < main->ComponentCount(); ++i)
        if (auto* h = dynamic_cast<QhHint*>(main->Components(i))) return h;
    return nullptr;
}

QhHintWindow* QhHint::HintWindow() {
    if (!g_window) g_window = new QhHintWindow;
    return g_window;
}

// --- QhHintWindow ---------------------------------------------------------------------------------

QhHintWindow::QhHintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      hideTimer_(std::make_unique<QTimer>()) {
    // No border of its own: only the painted shape is seen.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The hint lies over other controls and must leave their mouse events to them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_DeleteOnClose, false);
    hideTimer_->setSingleShot(true);
    QObject::connect(hideTimer_.get(), &QTimer::timeout, this, &QWidget::hide);
}

// Defined here because deleting the timer through its unique_ptr needs the complete QTimer type.
QhHintWindow::~QhHintWindow() = default;

// Strips the command characters from the text and returns what they ask for. It compares whole
// code points, so a command outside the 16-bit range is still one character.
TQhHintText QhHintWindow::ParseHintCommands(const QhHint& hint, const QString& text, const QPoint& mouse) {
    TQhHintText r;
    const char32_t fix = hint.FixWidthCmd(), tag = hint.TagColorCmd(), nl = hint.NewLineCmd();
    const QList<uint> in = text.toUcs4();
    QList<uint> out;
    vcl::TControl* hovered = nullptr;
    bool looked = false;
    for (uint c : in) {
        // Counts only before the first character of output; later in the text the same character
        // is printed. A colour command in front does not matter, since it adds no output.
        if (c == fix && out.isEmpty()) {
            r.UseFixedWidth = true;
            continue;
        }
        if (c == tag) {
            // The control under the mouse is looked up at most once per text, and only if the
            // command occurs, as the search walks all forms.
            if (!looked) {
                hovered = ControlOfWidget(QApplication::widgetAt(mouse));
                looked = true;
            }
            // The tag is taken as a colour only if the control's own short hint is this very text;
            // with another control under the mouse the normal colour stays. The command character
            // is dropped in both cases.
            if (hovered && ShortHint(QString::fromStdString(hovered->Hint())) == text) {
                r.TagColor = static_cast<vcl::TColor>(hovered->Tag());
                r.UseTagColor = true;
            }
            continue;
        }
        out.push_back(c == nl ? U'\r' : c);
    }
    r.Text = QString::fromUcs4(reinterpret_cast<const char32_t*>(out.constData()), out.size());
    return r;
}

// The QhWindow kind, and a window without a component, use the status bar font and ignore the
// component's own. PaintHint picks the text colour by the same condition; keep the two in step.
QFont QhHintWindow::HintFont() const {
    vcl::TFont f;
    if (!hint_ || hint_->Kind() == QhKind::QhWindow)
        QhHint::AssignStatusFont(f);
    else
        f = hint_->Font();
    return vcl::ToQFont(f);
}

// Used for measuring and for drawing; differing flags would break the lines elsewhere than
// measured.
int QhHintWindow::TextFlags() const {
    const QhAlign a = hint_ ? hint_->Align() : QhAlign::QhLeft;
    return Qt::TextWordWrap | (a == QhAlign::QhCenter  ? Qt::AlignHCenter
                               : a == QhAlign::QhRight ? Qt::AlignRight
                                                       : Qt::AlignLeft);
}

namespace {
// Qt breaks lines at a line feed, while the parsed text marks them with a carriage return.
QString Drawn(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}
}  // namespace

QRect QhHintWindow::HintBounds(QRect rect, const QString& hint, const QPoint& mouse) {
    // Looked up again for each hint, before HintFont and TextFlags, which depend on it.
    hint_ = QhHint::FindHint();
    TQhHintText parsed;
    if (hint_)
        parsed = ParseHintCommands(*hint_, hint, mouse);
    else
        parsed.Text = hint;
    text_ = parsed.Text;
    useFixedWidth_ = parsed.UseFixedWidth;
    useTagColor_ = parsed.UseTagColor;
    tagColor_ = parsed.TagColor;

    if (useFixedWidth_ && hint_) rect.setWidth(hint_->FixWidth());
    const QFontMetrics fm(HintFont());
    // The huge height leaves the text unlimited downwards; the width is kept at 1 or more so that
    // there is always a rectangle to wrap in.
    const QRect measured = fm.boundingRect(QRect(rect.topLeft(), QSize(std::max(1, rect.width()), 100000)),
                                           TextFlags(), Drawn(text_));
    textWidth_ = measured.width();
    textHeight_ = measured.height();
    // Leaves 4 pixels at the left and right of the text and 2 above and below.
    int w = textWidth_ + 8;
    int h = textHeight_ + 4;
    const QhKind kind = hint_ ? hint_->Kind() : QhKind::QhWindow;
    if (hint_ && hint_->Shadow() != QhShadow::shNone && kind != QhKind::QhWindow) {
        w += hint_->ShadowWidth();
        h += hint_->ShadowWidth();
    }
    if (kind == QhKind::QhEllipse) {
        // The text rectangle fits into an ellipse sqrt(2) times its size.
        w = static_cast<int>(std::ceil(w * 1.4143));
        h = static_cast<int>(std::ceil(h * 1.4143));
    }
    QRect r(QPoint(mouse.x(), mouse.y() + 18), QSize(w, h));
    const QRect desk = ScreenOf(mouse);
    // Pushes the window back from the right and bottom edges. On a screen from 0 to 1920, a hint
    // 153 wide at x 1900 would end at 2053 and moves to 1767. x() + width() is used because
    // QRect::right() is one less.
    if (r.x() + r.width() > desk.x() + desk.width()) r.moveLeft(desk.x() + desk.width() - r.width());
    if (r.y() + r.height() > desk.y() + desk.height()) r.moveTop(desk.y() + desk.height() - r.height());
    return r;
}

void QhHintWindow::ActivateHint(QRect rect, const QString& hint, const QPoint& mouse) {
    const QRect bounds = HintBounds(rect, hint, mouse);
    // The screen behind is taken without the hint shown before: the windows below repaint first.
    if (isVisible()) {
        hide();
        // User input stays queued, so no click or key handler runs in the middle of showing a
        // hint.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    setGeometry(bounds);
    // What the screen shows there is the background of the shapes.
    QImage back;
    if (QScreen* s = QGuiApplication::screenAt(bounds.center()))
        back = s->grabWindow(0, bounds.x(), bounds.y(), bounds.width(), bounds.height()).toImage();
    // A failed grab, or one whose pixel size differs from the window's, is replaced by a plain
    // area: PaintHint needs a background of exactly the window's size.
    if (back.size() != bounds.size()) {
        back = QImage(bounds.size(), QImage::Format_RGB32);
        back.fill(QApplication::palette().color(QPalette::Window));
    }
    background_ = back.convertToFormat(QImage::Format_RGB32);
    bitmap_ = background_;
    show();
    raise();
    PaintHint();
    // Starting a running timer again drops the time left from the previous hint.
    hideTimer_->start(Pauses().HidePause);
}

vcl::TColor QhHintWindow::BodyColor() const {
    // A colour command in the text outranks the component's colour.
    if (useTagColor_) return tagColor_;
    return hint_ ? hint_->Color() : vcl::clYellow;
}

void QhHintWindow::PaintHint() {
    // Covers a window whose size no longer fits the grabbed image; the background becomes plain
    // then.
    if (bitmap_.size() != size()) {
        bitmap_ = QImage(size(), QImage::Format_RGB32);
        bitmap_.fill(QApplication::palette().color(QPalette::Window));
        background_ = bitmap_;
    }
    // Every paint starts from the screen behind: a transparent shadow darkens once.
    bitmap_ = background_;
    QPainter p(&bitmap_);
    const QRect r(QPoint(0, 0), size());
    QRect textRect = r;
    const QhKind kind = hint_ ? hint_->Kind() : QhKind::QhWindow;
    if (kind == QhKind::QhWindow) {
        PaintWindow95(p, r);
    } else if (kind != QhKind::QhTransParent) {
        // hint_ is set in this branch, as without a component the kind is QhWindow. b is the body
        // and s its shadow, two equal rectangles shifted against each other. For 116 x 32, width 8
        // and shBottomRight, b is 108 x 24 at (0, 0) and s the same size at (8, 8). Without a
        // shadow both stay the full area, which the painting methods take as "no shadow".
        const int w = hint_->ShadowWidth();
        QRect b = r, s = r;
        switch (hint_->Shadow()) {
            case QhShadow::shTopLeft:
                b = r.adjusted(w, w, 0, 0);
                s = r.adjusted(0, 0, -w, -w);
                break;
            case QhShadow::shTopRight:
                b = r.adjusted(0, w, -w, 0);
                s = r.adjusted(w, 0, 0, -w);
                break;
            case QhShadow::shBottomLeft:
                b = r.adjusted(w, 0, 0, -w);
                s = r.adjusted(0, w, -w, 0);
                break;
            case QhShadow::shBottomRight:
                b = r.adjusted(0, 0, -w, -w);
                s = r.adjusted(w, w, 0, 0);
                break;
            case QhShadow::shNone:
                break;
        }
        switch (kind) {
            case QhKind::QhFlat:
                textRect = PaintFlat(p, s, b);
                break;
            case QhKind::QhSquare:
                textRect = PaintSquare(p, s, b);
                break;
            case QhKind::QhRoundSquare:
                textRect = PaintRoundSquare(p, s, b);
                break;
            case QhKind::QhEllipse:
                textRect = PaintEllipse(p, s, b);
                break;
            case QhKind::Qh3dUp:
            case QhKind::Qh3dDown:
                textRect = Paint3d(p, s, b, kind == QhKind::Qh3dUp);
                break;
            default:
                break;
        }
    }
    p.setFont(HintFont());
    vcl::TFont f;
    if (kind == QhKind::QhWindow || !hint_)
        QhHint::AssignStatusFont(f);
    else
        f = hint_->Font();
    p.setPen(C(f.Color));
    p.setBackgroundMode(Qt::TransparentMode);
    // Centres the measured text block in the body: in a width of 108 from 0, a text of 100 starts
    // at (108 - 100) / 2 = 4.
    const QRect t((textRect.left() + textRect.left() + textRect.width() - textWidth_) / 2,
                  (textRect.top() + textRect.top() + textRect.height() - textHeight_) / 2, textWidth_,
                  textHeight_);
    p.drawText(t, TextFlags() | Qt::TextDontClip, Drawn(text_));
    p.end();
    update();
}

void QhHintWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, bitmap_);
}

void QhHintWindow::PaintWindow95(QPainter& p, const QRect& r) {
    const QPalette pal = QApplication::palette();
    p.fillRect(r, pal.color(QPalette::ToolTipBase));
    const int x1 = r.left(), y1 = r.top(), x2 = r.left() + r.width() - 1, y2 = r.top() + r.height() - 1;
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(x1, y1, x2, y1);
    p.drawLine(x1, y1, x1, y2);
    // Drawn after the light lines, so the shared corners at top right and bottom left get the dark
    // colour.
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(x2, y1, x2, y2);
    p.drawLine(x1, y2, x2, y2);
}

void QhHintWindow::PaintShadow(QPainter& p, const QRect& s, const QRect& t) {
    if (s == t) return;
    if (hint_->TransparentShadow()) {
        // The pixels are changed directly in the image, so the painter must let go of it first.
        // begin() resets pen, brush and font; callers therefore set theirs after this call.
        p.end();
        PaintTransShadow(bitmap_, s, t);
        p.begin(&bitmap_);
    } else {
        p.fillRect(s, C(hint_->ColorShadow()));
    }
}

void QhHintWindow::PaintTransShadow(QImage& image, const QRect& s, const QRect& t) {
    // Leaves out the body, which is painted over anyway, and one more pixel at its left and top.
    const QRect body = t.adjusted(-1, -1, 0, 0);
    // Clipping to the image keeps pixel() and setPixel() within valid coordinates.
    const QRect area = s.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (body.contains(x, y)) continue;
            const QRgb px = image.pixel(x, y);
            // Darkens each channel by 64 and leaves lower values alone, so none turns negative:
            // (200, 100, 50) becomes (136, 36, 50).
            auto down = [](int v) { return v >= 64 ? v - 64 : v; };
            image.setPixel(x, y, qRgb(down(qRed(px)), down(qGreen(px)), down(qBlue(px))));
        }
}

QRect QhHintWindow::PaintFlat(QPainter& p, const QRect& s, const QRect& t) {
    PaintShadow(p, s, t);
    p.fillRect(t, C(BodyColor()));
    PaintBitMap(p, t);
    // The body is returned, not the whole window, so PaintHint centres the text without counting
    // the shadow.
    return t;
}

QRect QhHintWindow::PaintSquare(QPainter& p, const QRect& s, const QRect& t) {
    PaintShadow(p, s, t);
    p.setPen(C(hint_->ColorBorder()));
    p.setBrush(C(BodyColor()));
    // A one-pixel pen draws a rectangle one pixel wider and higher than given, hence the -1 to
    // stay within the body.
    p.drawRect(t.adjusted(0, 0, -1, -1));
    PaintBitMap(p, t);
    return t;
}

QRect QhHintWindow::PaintRoundSquare(QPainter& p, const QRect& s, const QRect& t) {
    p.setRenderHint(QPainter::Antialiasing, true);
    if (s != t) {
        p.setPen(C(hint_->ColorShadow()));
        p.setBrush(C(hint_->ColorShadow()));
        // PaintShadow works on rectangles, so the rounded shadow is drawn here, in the solid
        // shadow colour. The half-pixel inset puts the pen on pixel centres and keeps the outline
        // inside the area.
        p.drawRoundedRect(QRectF(s).adjusted(0.5, 0.5, -0.5, -0.5), 7.5, 7.5);
    }
    p.setPen(C(hint_->ColorBorder()));
    p.setBrush(C(BodyColor()));
    p.drawRoundedRect(QRectF(t).adjusted(0.5, 0.5, -0.5, -0.5), 7.5, 7.5);
    p.setRenderHint(QPainter::Antialiasing, false);
    return t;
}

QRect QhHintWindow::PaintEllipse(QPainter& p, const QRect& s, const QRect& t) {
    p.setRenderHint(QPainter::Antialiasing, true);
    if (s != t) {
        p.setPen(C(hint_->ColorShadow()));
        p.setBrush(C(hint_->ColorShadow()));
        p.drawEllipse(QRectF(s).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    p.setPen(C(hint_->ColorBorder()));
    p.setBrush(C(BodyColor()));
    // HintBounds has enlarged the window by about the square root of 2, so the centred text fits
    // inside the curve.
    p.drawEllipse(QRectF(t).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setRenderHint(QPainter::Antialiasing, false);
    return t;
}

QRect QhHintWindow::Paint3d(QPainter& p, const QRect& s, const QRect& t, bool up) {
    PaintShadow(p, s, t);
    p.fillRect(t, C(BodyColor()));
    const int x1 = t.left(), y1 = t.top(), x2 = t.left() + t.width() - 1, y2 = t.top() + t.height() - 1;
    // Light from the top left makes the box look raised; swapping the two colours makes it look
    // pressed in.
    p.setPen(C(up ? hint_->Colorup() : hint_->ColorDown()));
    p.drawLine(x1, y1, x2, y1);
    p.drawLine(x1, y1, x1, y2);
    p.setPen(C(up ? hint_->ColorDown() : hint_->Colorup()));
    p.drawLine(x2, y1, x2, y2);
    p.drawLine(x1, y2, x2, y2);
    PaintBitMap(p, t);
    return t;
}

// Called by the flat, square and 3D kinds after the body is filled and before the text is drawn,
// so the picture lies between them.
void QhHintWindow::PaintBitMap(QPainter& p, const QRect& t) {
    if (!hint_ || hint_->BitMapAlign() == QhPictAlign::paNone || hint_->BitMap().isNull()) return;
    const QImage& pic = hint_->BitMap();
    // Stretching fills the whole body, so the alignment no longer matters beyond not being paNone.
    if (hint_->Stretch()) {
        p.drawImage(t, pic);
        return;
    }
    // These are one past the last column and row. With right at 108, a right-aligned picture 20
    // wide starts at 87 and leaves the last column free.
    const int right = t.left() + t.width(), bottom = t.top() + t.height();
    int x = 1, y = 1;
    switch (hint_->BitMapAlign()) {
        case QhPictAlign::paTopCenter:
        case QhPictAlign::paCenter:
        case QhPictAlign::paBottomCenter:
            x = (right - pic.width()) / 2;
            break;
        case QhPictAlign::paTopRight:
        case QhPictAlign::paRight:
        case QhPictAlign::paBottomRight:
            x = right - pic.width() - 1;
            break;
        default:
            break;
    }
    switch (hint_->BitMapAlign()) {
        case QhPictAlign::paLeft:
        case QhPictAlign::paCenter:
        case QhPictAlign::paRight:
            y = (bottom - pic.height()) / 2;
            break;
        case QhPictAlign::paBottomLeft:
        case QhPictAlign::paBottomCenter:
        case QhPictAlign::paBottomRight:
            y = bottom - pic.height() - 1;
            break;
        default:
            break;
    }
    p.drawImage(x, y, pic);
}

}  // namespace ui
