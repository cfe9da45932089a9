/*
 * Wraps Qt widgets in the control classes of this namespace. A control holds one main widget and
 * puts its event filter on it; the filter hands events to HandleEvent, which calls overridable
 * methods such as MouseDown and Resize, and these raise the On... handlers. Button clicks and text
 * changes come in through Qt signals instead, run inside GuardEvent. Two trees meet here: the
 * owner tree decides who frees a control, while the parent tree (parent_ and controls_) decides
 * widget nesting, alignment and which form a control belongs to. Constructors must call SetWidget
 * before captions, texts or items are touched, because those accessors cast Widget() without
 * testing it.
 */
#include "platform/vcl/Controls.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/EventGuard.h"
#include "platform/vcl/Menus.h"

namespace vcl {

namespace {
// The length comes from the view, so the text needs no terminating zero. Bytes are read as UTF-8,
// and S below gives UTF-8 back.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
std::string S(const QString& s) {
    return s.toStdString();
}

// Buttons other than right and middle, such as the side buttons of a mouse, count as left.
TMouseButton ToButton(Qt::MouseButton b) {
    if (b == Qt::RightButton) return TMouseButton::mbRight;
    if (b == Qt::MiddleButton) return TMouseButton::mbMiddle;
    return TMouseButton::mbLeft;
}
}  // namespace

namespace detail {
class EventFilter : public QObject {
  public:
    explicit EventFilter(TControl* control) : control_(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A handler that threw has had the event.
        return GuardEvent([&] { return control_->HandleEvent(watched, event); }, true);
    }

  private:
    // Not owned: the control owns this filter and drops it first thing in its destructor.
    TControl* control_;
};
}  // namespace detail

// --- TControl ------------------------------------------------------------------------

TControl::TControl(TComponent* owner)
    : TComponent(owner), filter_(std::make_unique<detail::EventFilter>(this)) {}

TControl::~TControl() {
    // No events reach the half-destroyed control from here on.
    filter_.reset();
    // The parent keeps plain pointers, so a control that stayed in the list would be visited by
    // the next AlignControls after it was freed.
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        parent_ = nullptr;
    }
    // The pointer is null if Qt has already deleted the widget together with its parent widget,
    // and then the delete does nothing.
    delete widget_.data();
}

// Does not delete a widget set earlier; a caller that replaces one deletes the old one itself, as
// the TPanel constructor does.
void TControl::SetWidget(QWidget* widget) {
    widget_ = widget;
    WatchWidget(widget);
}

// Can be used for further widgets besides the main one. TControl::HandleEvent ignores events of
// those, so a derived class has to override HandleEvent to act on them.
void TControl::WatchWidget(QWidget* widget) {
    if (widget && filter_) widget->installEventFilter(filter_.get());
}

// The menu may belong to another owner and go away first; clearing the pointer keeps a later right
// click from using a freed menu.
void TControl::Notification(TComponent* component, bool inserted) {
    if (!inserted && component == popupMenu_) popupMenu_ = nullptr;
    TComponent::Notification(component, inserted);
}

// The control does not own the menu. It leaves the old menu's notification list before joining the
// new one's, which also works when both are the same menu.
void TControl::SetPopupMenu(TPopupMenu* menu) {
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = menu;
    if (popupMenu_) popupMenu_->FreeNotification(this);
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_) return;
    if (parent_) {
        auto& list = parent_->controls_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    parent_ = parent;
    if (parent_) parent_->controls_.push_back(this);
    if (QWidget* w = Widget()) {
        // Qt moves a widget to (0, 0) and hides it when its parent changes, so the geometry is
        // saved and put back, and the visibility is applied again from visible_. Without a parent
        // the widget stays hidden, as showing it would open it as a window of its own.
        const QRect g = w->geometry();
        w->setParent(parent_ ? parent_->Widget() : nullptr);
        w->setGeometry(g);
        if (parent_) w->setVisible(visible_);
    }
    if (parent_ && align_ != TAlign::alNone) parent_->AlignControls();
}

// The search starts at the control itself, so a form returns itself. The result is null while the
// control is not inside a form.
TCustomForm* TControl::ParentCustomForm() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (auto* f = dynamic_cast<const TCustomForm*>(c)) return const_cast<TCustomForm*>(f);
    return nullptr;
}

TForm* TControl::GetParentForm() const {
    TCustomForm* f = ParentCustomForm();
    return f ? f->AsForm() : nullptr;
}

// The position is relative to the parent widget. This and the three getters below give 0 when
// there is no widget.
int TControl::Left() const {
    return Widget() ? Widget()->geometry().x() : 0;
}
int TControl::Top() const {
    return Widget() ? Widget()->geometry().y() : 0;
}
int TControl::Width() const {
    return Widget() ? Widget()->geometry().width() : 0;
}
int TControl::Height() const {
    return Widget() ? Widget()->geometry().height() : 0;
}
int TControl::ClientWidth() const {
    return Width();
}
int TControl::ClientHeight() const {
    return Height();
}

// Negative sizes become 0. For an aligned control the parent then has the last word: a lone
// visible alTop control given (5, 5, 50, 20) in a parent 300 wide ends at (0, 0, 300, 20), so just
// the height survives.
void TControl::SetBounds(int left, int top, int width, int height) {
    if (QWidget* w = Widget()) w->setGeometry(left, top, std::max(0, width), std::max(0, height));
    if (parent_ && align_ != TAlign::alNone) parent_->AlignControls();
}

// The parent lays out its children even when the new value is alNone, so that the others can take
// the space this control gave up. The control itself then keeps its last bounds.
void TControl::SetAlign(TAlign align) {
    align_ = align;
    if (parent_) parent_->AlignControls();
}

void TControl::SetVisible(bool v) {
    visible_ = v;
    if (QWidget* w = Widget()) {
        // Showing a widget that has no parent would open it as a separate window. The wish is kept
        // in visible_ and SetParent applies it later.
        if (parent_ || !v) w->setVisible(v);
    }
    // AlignControls passes over hidden controls, so the neighbours close the gap or make room
    // again.
    if (parent_ && align_ != TAlign::alNone) parent_->AlignControls();
}

// Also false when a parent widget is disabled, whatever was set here. A control without a widget
// counts as enabled.
bool TControl::Enabled() const {
    return Widget() ? Widget()->isEnabledTo(nullptr) && Widget()->isEnabled() : true;
}
void TControl::SetEnabled(bool v) {
    if (Widget()) Widget()->setEnabled(v);
}

// The text is kept while hints are off; the tool tip is merely emptied, so SetShowHint(true) can
// bring it back.
void TControl::SetHint(std::string_view hint) {
    hint_ = std::string(hint);
    if (Widget()) Widget()->setToolTip(showHint_ ? Q(hint_) : QString());
}
void TControl::SetShowHint(bool v) {
    showHint_ = v;
    // The argument is a view into hint_ itself. SetHint copies it into a new string before it
    // assigns, and that copy must stay.
    SetHint(hint_);
}

void TControl::SetColor(TColor c) {
    color_ = c;
    if (QWidget* w = Widget()) {
        QPalette pal = w->palette();
        // Plain widgets fill their background from Window and entry fields from Base, so both
        // roles are set.
        pal.setColor(QPalette::Window, ToQColor(c));
        pal.setColor(QPalette::Base, ToQColor(c));
        w->setPalette(pal);
    }
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    if (QWidget* w = Widget()) {
        w->setFont(ToQFont(font));
        QPalette pal = w->palette();
        // A QFont carries no colour, so the colour goes through the palette: WindowText for labels
        // and the like, Text for entry fields.
        pal.setColor(QPalette::WindowText, ToQColor(font.Color));
        pal.setColor(QPalette::Text, ToQColor(font.Color));
        w->setPalette(pal);
    }
}

void TControl::Invalidate() {
    if (Widget()) Widget()->update();
}
void TControl::Repaint() {
    if (Widget()) Widget()->repaint();
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::Resize() {
    if (OnResize) OnResize(this);
}

// Each branch returns false, so the Qt widget still gets the event after the handlers have run.
bool TControl::HandleEvent(QObject* watched, QEvent* event) {
    if (watched != Widget()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            const QPoint p = me->position().toPoint();
            MouseDown(ToButton(me->button()),
                      QtModifiersToShift(static_cast<unsigned>(me->modifiers().toInt())) |
                          (me->button() == Qt::RightButton ? ssRight : ssLeft),
                      p.x(), p.y());
            // MouseDown has run by now, so a handler can still set or remove the menu for this
            // click. The menu gets screen coordinates, while MouseDown got coordinates within the
            // widget.
            if (me->button() == Qt::RightButton && popupMenu_)
                popupMenu_->Popup(me->globalPosition().toPoint().x(), me->globalPosition().toPoint().y());
            return false;
        }
        // Qt sends this in place of the second press, so a double click raises OnMouseDown once,
        // for the first press, and then OnDblClick.
        case QEvent::MouseButtonDblClick:
            if (OnDblClick) OnDblClick(this);
            return false;
        case QEvent::Resize:
            Resize();
            return false;
        default:
            return false;
    }
}

// --- TWinControl -------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Children are cut loose, not freed, since freeing is up to their owner. With parent_ cleared,
// their own destructors no longer reach into this list. This runs before ~TControl deletes the
// widget and, with it, the child widgets still inside.
TWinControl::~TWinControl() {
    if (handle_) detail::UnregisterHandle(handle_);
    for (TControl* c : controls_)
        c->parent_ = nullptr;
    controls_.clear();
}

// The handle is registered on first use and kept until the destructor, so controls that nobody
// asks for a handle take up no entry.
HWND TWinControl::Handle() {
    if (!handle_) handle_ = detail::RegisterHandle(this);
    return handle_;
}

// Runs WndProc directly, with no queue, and returns once the message is handled. The result is 0
// unless an override of WndProc or DefaultHandler sets it.
LRESULT TWinControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

// The place for a derived class to catch messages. What it does not handle it must pass on, or
// redraw control and simulated keys stop working.
void TWinControl::WndProc(TMessage& message) {
    DefaultHandler(message);
}

void TWinControl::DefaultHandler(TMessage& m) {
    QWidget* w = Widget();
    switch (m.Msg) {
        case WM_SETREDRAW:
            if (w) {
                // A caller can switch updates off with WParam 0, make many changes and switch them
                // on again with a nonzero WParam, which repaints once at the end.
                w->setUpdatesEnabled(m.WParam != 0);
                if (m.WParam) w->update();
            }
            break;
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (w) {
                const int qtKey = VirtualKeyToQtKey(static_cast<WORD>(m.WParam));
                // Only the space, the digits and the letters are characters among the
                // virtual keys; 0x60 to 0x7B are the number pad and the function keys.
                const WORD vk = static_cast<WORD>(m.WParam);
                const bool character = vk == VK_SPACE || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z');
                QString text;
                // WParam 0x41 gives the text "a", so HandleKeyEvent raises KeyPress as well as
                // KeyDown. 0x70, the F1 key, gives no text; taken as a character it would type
                // "p". Releases carry no text.
                if (character && m.Msg == WM_KEYDOWN)
                    text = QString(QChar(static_cast<char16_t>(vk))).toLower();
                QKeyEvent ev(m.Msg == WM_KEYDOWN ? QEvent::KeyPress : QEvent::KeyRelease, qtKey,
                             Qt::NoModifier, text);
                // The event is delivered before sendEvent returns, so it can live on the stack. It
                // passes through the event filter and so takes the same path as a real key.
                QCoreApplication::sendEvent(w, &ev);
            }
            break;
        default:
            break;
    }
}

// A control contains itself; a null control gives false.
bool TWinControl::ContainsControl(const TControl* control) const {
    for (const TControl* c = control; c; c = c->Parent())
        if (c == this) return true;
    return false;
}

// Gives each aligned child its strip of the free rectangle l, t, r, b and shrinks that rectangle
// as it goes. In a client area of 200 by 100, an alTop child 20 high gets (0, 0, 200, 20), an
// alLeft child 50 wide then gets (0, 20, 50, 80), and an alClient child gets the rest, (50, 20,
// 150, 80). Children with the same alignment stack inwards in the order in which they joined the
// parent.
void TWinControl::AlignControls() {
    QWidget* w = Widget();
    if (!w) return;
    int l = 0, t = 0, r = ClientWidth(), b = ClientHeight();
    auto place = [&](TAlign which) {
        for (TControl* c : controls_) {
            if (c->Align() != which || !c->Visible() || !c->Widget()) continue;
            QWidget* cw = c->Widget();
            switch (which) {
                case TAlign::alTop:
                    cw->setGeometry(l, t, r - l, cw->height());
                    t += cw->height();
                    break;
                case TAlign::alBottom:
                    cw->setGeometry(l, b - cw->height(), r - l, cw->height());
                    b -= cw->height();
                    break;
                case TAlign::alLeft:
                    cw->setGeometry(l, t, cw->width(), b - t);
                    l += cw->width();
                    break;
                case TAlign::alRight:
                    cw->setGeometry(r - cw->width(), t, cw->width(), b - t);
                    r -= cw->width();
                    break;
                case TAlign::alClient:
                    // The rectangle is not shrunk here, so several alClient children lie on top of
                    // each other. The sizes are held at 0 or more for when the edge strips have
                    // used up all the space.
                    cw->setGeometry(l, t, std::max(0, r - l), std::max(0, b - t));
                    break;
                case TAlign::alNone:
                    break;
            }
        }
    };
    // The order of the passes decides the corners: top and bottom take the full width, left and
    // right share the height between them, and client has to come last to get what remains.
    place(TAlign::alTop);
    place(TAlign::alBottom);
    place(TAlign::alLeft);
    place(TAlign::alRight);
    place(TAlign::alClient);
}

void TWinControl::Resize() {
    // The children are placed first, so an OnResize handler sees them in their new positions and
    // can still move them.
    AlignControls();
    TControl::Resize();
}

void TWinControl::SetFocus() {
    if (Widget()) Widget()->setFocus(Qt::OtherFocusReason);
}
bool TWinControl::Focused() const {
    return Widget() && Widget()->hasFocus();
}
// Qt reports a widget as visible just when its parents are shown too, so this is false until the
// form is on screen.
bool TWinControl::CanFocus() const {
    return Widget() && Widget()->isEnabled() && Widget()->isVisible();
}

// The key is passed by reference: a handler that sets it to 0 swallows it, and HandleKeyEvent
// tests for that after each call. KeyUp and KeyPress work the same way.
void TWinControl::KeyDown(WORD& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}
void TWinControl::KeyUp(WORD& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}
void TWinControl::KeyPress(char32_t& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

namespace {
// A key event that a child ignored goes on to its parents; the control that saw it
// first handles it alone, as the platform sends a key only to the focused window. The
// event is known by its address and what it carries: the platform makes its key events on
// the stack, so a later key often lies where the last one lay.
struct SeenKey {
    // Compared as an address and not dereferenced, since the event is gone once its delivery ends.
    const QEvent* event = nullptr;
    QEvent::Type type = QEvent::None;
    int key = 0;
    quint64 timestamp = 0;
    const QObject* target = nullptr;
    bool Same(const QKeyEvent* e) const {
        return event == e && type == e->type() && key == e->key() && timestamp == e->timestamp();
    }
};
// Shared by all controls, because the control that handled the key first and the parent that sees
// it next are different objects.
SeenKey g_lastKey;
// The child itself does not count as its own ancestor, so an event delivered again to the same
// widget is handled again. A null child gives false.
bool IsAncestor(const QObject* maybeParent, const QObject* child) {
    for (const QObject* o = child ? child->parent() : nullptr; o; o = o->parent())
        if (o == maybeParent) return true;
    return false;
}
}  // namespace

// Returning true keeps the key from the Qt widget, false lets the widget act on it. A key press
// goes to the form's preview, then the control, then the form's arrow key handling, and after that
// the character takes the same route of preview and control. Any step that zeroes the key or the
// character ends it.
bool TWinControl::HandleKeyEvent(QEvent* event) {
    auto* ke = static_cast<QKeyEvent*>(event);
    if (g_lastKey.Same(ke) && IsAncestor(Widget(), g_lastKey.target)) return false;
    g_lastKey = {event, ke->type(), ke->key(), ke->timestamp(), Widget()};

    WORD key = QtKeyToVirtualKey(ke->key());
    const TShiftState shift = QtModifiersToShift(static_cast<unsigned>(ke->modifiers().toInt()));
    TCustomForm* form = ParentCustomForm();
    // A form that has the focus itself is not its own preview, or its handlers would run twice for
    // one key.
    const bool preview = form && form != this && form->KeyPreview();
    if (event->type() == QEvent::KeyPress) {
        // A key without a virtual key code skips KeyDown but can still produce a character below.
        if (key) {
            if (preview) form->KeyDown(key, shift);
            // Tested again because the preview may just have set the key to 0.
            if (key) KeyDown(key, shift);
            if (!key) return true;
            // The four arrow codes are contiguous from VK_LEFT to VK_DOWN. The form is offered
            // them after the handlers, and just for controls that do not use arrows themselves.
            if (key >= VK_LEFT && key <= VK_DOWN && form && form != this && !WantsArrows() &&
                form->HandleDialogKey(key, shift))
                return true;
        }
        const QString text = ke->text();
        // Control characters are kept from KeyPress: Ctrl+C carries the text 0x03 and stops here.
        // Return, Escape and Backspace are named because their codes also lie below 0x20.
        if ((!text.isEmpty() && text[0].unicode() >= 0x20) || ke->key() == Qt::Key_Return ||
            ke->key() == Qt::Key_Escape || ke->key() == Qt::Key_Backspace) {
            // Converting to UCS-4 joins a surrogate pair into one character, so a character
            // outside the basic plane arrives whole.
            char32_t ch = text.isEmpty() ? U'\0' : text.toUcs4().value(0);
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) ch = U'\r';
            if (ke->key() == Qt::Key_Escape) ch = 0x1B;
            if (ke->key() == Qt::Key_Backspace) ch = 0x08;
            if (ch) {
                if (preview) form->KeyPress(ch);
                if (ch) KeyPress(ch);
                if (!ch) return true;
            }
        }
    } else if (key) {
        if (preview) form->KeyUp(key, shift);
        if (key) KeyUp(key, shift);
        if (!key) return true;
    }
    return false;
}

// Keys are taken from the main widget alone; everything else goes to the mouse and resize handling
// of TControl.
bool TWinControl::HandleEvent(QObject* watched, QEvent* event) {
    if (watched == Widget() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return HandleKeyEvent(event);
    return TControl::HandleEvent(watched, event);
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner) {
    auto* w = new QWidget;
    w->setAutoFillBackground(false);
    SetWidget(w);
}

// --- TButton ----------------------------------------------------------------------------

TButton::TButton(TComponent* owner) : TButton(owner, new QPushButton) {}

// The widget must be a QPushButton or derived from it, since the casts in this class are
// unchecked.
TButton::TButton(TComponent* owner, QWidget* widget) : TWinControl(owner) {
    SetWidget(widget);
    auto* b = static_cast<QPushButton*>(widget);
    // With autoDefault on, Qt would let a focused button in a dialog take the Enter key; here the
    // default button is the one chosen with SetDefault.
    b->setAutoDefault(false);
    // The button is also the context of the connection, so the lambda that holds this is dropped
    // when the widget goes.
    QObject::connect(b, &QPushButton::clicked, b, [this] { GuardEvent([this] { Click(); }); });
}

std::string TButton::Caption() const {
    return S(static_cast<QPushButton*>(Widget())->text());
}
void TButton::SetCaption(std::string_view caption) {
    static_cast<QPushButton*>(Widget())->setText(Q(caption));
}

void TButton::SetDefault(bool v) {
    default_ = v;
    static_cast<QPushButton*>(Widget())->setDefault(v);
    // The form is told just when the button is already inside one.
    if (TCustomForm* f = ParentCustomForm()) f->ButtonRolesChanged();
}
void TButton::SetCancel(bool v) {
    cancel_ = v;
    if (TCustomForm* f = ParentCustomForm()) f->ButtonRolesChanged();
}

void TButton::Click() {
    TCustomForm* form = ParentCustomForm();
    // Set before OnClick runs, so the handler can see the result and replace it. The form is told
    // that the event is done after the handler has returned.
    if (form && modalResult_ != 0) form->SetModalResult(modalResult_);
    TWinControl::Click();
    if (form) form->ModalEventDone();
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetGlyph(const TBitmap& glyph) {
    glyph_ = glyph;
    UpdateIcon();
}
void TBitBtn::SetNumGlyphs(int n) {
    // At least 1, because IconFromStrip divides by it.
    numGlyphs_ = n < 1 ? 1 : n;
    UpdateIcon();
}

namespace {
// The strip holds pictures of equal width side by side. A strip 32 wide with 2 glyphs gives w =
// 16: columns 0 to 15 are the normal picture and 16 to 31 the disabled one. Pictures after the
// second are not used.
QIcon IconFromStrip(const TBitmap& glyph, int numGlyphs) {
    if (glyph.Empty()) return QIcon();
    const int w = glyph.Width() / numGlyphs;
    QImage normal = glyph.Image().copy(0, 0, w, glyph.Height());
    // The bottom-left pixel is the transparent colour, as on the platform.
    const QRgb transparent = normal.pixel(0, normal.height() - 1);
    QImage argb = normal.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if ((argb.pixel(x, y) & 0xFFFFFF) == (transparent & 0xFFFFFF)) argb.setPixel(x, y, 0);
    QIcon icon(QPixmap::fromImage(argb));
    if (numGlyphs >= 2) {
        // The second picture is cleared with the transparent colour of the first, not with its own
        // corner pixel. The masks leave alpha out of the comparison.
        QImage dis = glyph.Image().copy(w, 0, w, glyph.Height()).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < dis.height(); ++y)
            for (int x = 0; x < dis.width(); ++x)
                if ((dis.pixel(x, y) & 0xFFFFFF) == (transparent & 0xFFFFFF)) dis.setPixel(x, y, 0);
        icon.addPixmap(QPixmap::fromImage(dis), QIcon::Disabled);
    }
    return icon;
}
}  // namespace

void TBitBtn::UpdateIcon() {
    static_cast<QPushButton*>(Widget())->setIcon(IconFromStrip(glyph_, numGlyphs_));
}

// Derives from TControl and not TWinControl, so it has no handle, no child controls and no key
// handlers.
TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) {
    auto* b = new QToolButton;
    b->setAutoRaise(true);
    SetWidget(b);
    QObject::connect(b, &QToolButton::clicked, b, [this] { GuardEvent([this] { Click(); }); });
}
void TSpeedButton::SetGlyph(const TBitmap& glyph) {
    glyph_ = glyph;
    UpdateIcon();
}
void TSpeedButton::SetNumGlyphs(int n) {
    numGlyphs_ = n < 1 ? 1 : n;
    UpdateIcon();
}
void TSpeedButton::UpdateIcon() {
    static_cast<QToolButton*>(Widget())->setIcon(IconFromStrip(glyph_, numGlyphs_));
}
std::string TSpeedButton::Caption() const {
    return S(static_cast<QToolButton*>(Widget())->text());
}
void TSpeedButton::SetCaption(std::string_view c) {
    static_cast<QToolButton*>(Widget())->setText(Q(c));
}

// --- TLabel, TPanel ----------------------------------------------------------------------

TLabel::TLabel(TComponent* owner) : TControl(owner) {
    SetWidget(new QLabel);
}
std::string TLabel::Caption() const {
    return S(static_cast<QLabel*>(Widget())->text());
}
void TLabel::SetCaption(std::string_view caption) {
    QString text = Q(caption);
    // Qt breaks lines at "\n" alone, so the carriage return is removed before the label measures
    // and shows the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    static_cast<QLabel*>(Widget())->setText(text);
    Fit();
}
void TLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    auto* l = static_cast<QLabel*>(Widget());
    // Qt keeps both directions in one value; the vertical part is carried over here, and the
    // horizontal part in SetLayoutCenter.
    const Qt::Alignment v = l->alignment() & Qt::AlignVertical_Mask;
    l->setAlignment(v | (a == TAlignment::taCenter         ? Qt::AlignHCenter
                         : a == TAlignment::taRightJustify ? Qt::AlignRight
                                                           : Qt::AlignLeft));
}
void TLabel::SetLayoutCenter(bool v) {
    auto* l = static_cast<QLabel*>(Widget());
    l->setAlignment((l->alignment() & Qt::AlignHorizontal_Mask) | (v ? Qt::AlignVCenter : Qt::AlignTop));
}
void TLabel::SetWordWrap(bool v) {
    static_cast<QLabel*>(Widget())->setWordWrap(v);
}
void TLabel::SetAutoSize(bool v) {
    autoSize_ = v;
    Fit();
}
// A wrapped label is left alone, since its width is what decides where the lines break.
void TLabel::Fit() {
    auto* l = static_cast<QLabel*>(Widget());
    if (autoSize_ && !l->wordWrap()) l->resize(l->sizeHint());
}

TPanel::TPanel(TComponent* owner) : TCustomControl(owner) {
    auto* old = Widget();
    auto* f = new QFrame;
    f->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // TCustomControl has already made a plain widget. The frame is set before the old widget is
    // deleted, so Widget() does not point at a deleted one in between.
    SetWidget(f);
    delete old;
    captionLabel_ = new QLabel(f);
    captionLabel_->setAlignment(Qt::AlignCenter);
    captionLabel_->hide();
}

void TPanel::SetCaption(std::string_view caption) {
    caption_ = std::string(caption);
    captionLabel_->setText(Q(caption));
    captionLabel_->setVisible(!caption_.empty());
    captionLabel_->setGeometry(0, 0, Width(), Height());
    // The caption goes behind the child controls, so they cover it and not the other way round.
    captionLabel_->lower();
}
void TPanel::SetCaptionAlignment(TAlignment a) {
    captionLabel_->setAlignment(Qt::AlignVCenter | (a == TAlignment::taLeftJustify    ? Qt::AlignLeft
                                                    : a == TAlignment::taRightJustify ? Qt::AlignRight
                                                                                      : Qt::AlignHCenter));
}
void TPanel::SetBevelOuter(TBevelCut cut) {
    auto* f = static_cast<QFrame*>(Widget());
    if (cut == TBevelCut::bvNone)
        f->setFrameStyle(QFrame::NoFrame);
    else
        f->setFrameStyle(QFrame::Panel | (cut == TBevelCut::bvLowered ? QFrame::Sunken : QFrame::Raised));
}

// --- TEdit, TMemo, TCheckBox -------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
    auto* e = new QLineEdit;
    SetWidget(e);
    // textChanged comes for typing and for SetText alike, textEdited just for edits by the user.
    // So SetText can raise OnChange but not OnChangeByUser.
    QObject::connect(e, &QLineEdit::textChanged, e, [this] {
        GuardEvent([this] {
            if (OnChange) OnChange(this);
        });
    });
    QObject::connect(e, &QLineEdit::textEdited, e, [this] {
        GuardEvent([this] {
            if (OnChangeByUser) OnChangeByUser(this);
        });
    });
}
std::string TEdit::Text() const {
    return S(static_cast<QLineEdit*>(Widget())->text());
}
void TEdit::SetText(std::string_view text) {
    static_cast<QLineEdit*>(Widget())->setText(Q(text));
}
bool TEdit::ReadOnly() const {
    return static_cast<QLineEdit*>(Widget())->isReadOnly();
}
void TEdit::SetReadOnly(bool v) {
    static_cast<QLineEdit*>(Widget())->setReadOnly(v);
}
void TEdit::SetMaxLength(int n) {
    // Zero or less means no limit of its own, given as 32767, the default of QLineEdit.
    static_cast<QLineEdit*>(Widget())->setMaxLength(n > 0 ? n : 32767);
}
// Inserts at the cursor and replaces the selection, whereas SetText replaces the whole text.
void TEdit::UserTypes(std::string_view text) {
    auto* e = static_cast<QLineEdit*>(Widget());
    e->insert(Q(text));  // insert() counts as an edit by the user
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
    auto* e = new QPlainTextEdit;
    SetWidget(e);
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [this] {
        GuardEvent([this] {
            if (OnChange) OnChange(this);
            // QPlainTextEdit has one signal for both kinds of change, so the flag that SetText
            // holds tells them apart. UserTypes leaves the flag down and so counts as the user.
            if (!settingText_ && OnChangeByUser) OnChangeByUser(this);
        });
    });
}
std::string TMemo::Text() const {
    return S(static_cast<QPlainTextEdit*>(Widget())->toPlainText());
}
void TMemo::SetText(std::string_view t) {
    settingText_ = true;
    static_cast<QPlainTextEdit*>(Widget())->setPlainText(Q(t));
    settingText_ = false;
}
void TMemo::UserTypes(std::string_view text) {
    static_cast<QPlainTextEdit*>(Widget())->insertPlainText(Q(text));
}

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
    auto* c = new QCheckBox;
    SetWidget(c);
    // The clicked signal follows a click and not setChecked, so SetChecked does not raise OnClick.
    // The box has already changed when the handler reads Checked.
    QObject::connect(c, &QCheckBox::clicked, c, [this] { GuardEvent([this] { Click(); }); });
}
std::string TCheckBox::Caption() const {
    return S(static_cast<QCheckBox*>(Widget())->text());
}
void TCheckBox::SetCaption(std::string_view c) {
    static_cast<QCheckBox*>(Widget())->setText(Q(c));
}
bool TCheckBox::Checked() const {
    return static_cast<QCheckBox*>(Widget())->isChecked();
}
void TCheckBox::SetChecked(bool v) {
    static_cast<QCheckBox*>(Widget())->setChecked(v);
}

// --- TComboBox -----------------------------------------------------------------------------

namespace {
// The number given with each entry is kept under a role of its own, clear of the roles Qt uses for
// text and icon.
constexpr int ObjectRole = Qt::UserRole + 1;

// Draws the rows of the drop-down list; OwnerDrawCombo draws the closed box. Both go to
// TComboBox::PaintItem, and both fall back to Qt without a handler or with another style.
class ComboDelegate : public QStyledItemDelegate {
  public:
    explicit ComboDelegate(TComboBox* combo) : combo_(combo) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!combo_->OnDrawItem || combo_->Style() != TComboBoxStyle::csOwnerDrawFixed) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QRect r = option.rect;
        TOwnerDrawState st = (option.state & QStyle::State_Selected) ? unsigned{odSelected} : 0u;
        GuardEvent([&] {
            // QRect::right() and bottom() name the last pixel inside, while TRect ends one past
            // it. A row at x = 0 and 100 wide has right() = 99, so 100 is passed.
            combo_->PaintItem(p, index.row(), Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1), st);
        });
    }
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        if (combo_->Style() == TComboBoxStyle::csOwnerDrawFixed) s.setHeight(combo_->ItemHeight());
        return s;
    }

  private:
    TComboBox* combo_;
};

class OwnerDrawCombo : public QComboBox {
  public:
    explicit OwnerDrawCombo(TComboBox* combo) : combo_(combo) {}
    void paintEvent(QPaintEvent* e) override {
        if (!combo_->OnDrawItem || combo_->Style() != TComboBoxStyle::csOwnerDrawFixed) {
            QComboBox::paintEvent(e);
            return;
        }
        // The frame as usual, then the current entry drawn by the owner.
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        // Text and icon are emptied so that the style cannot draw the entry beneath what the owner
        // paints.
        opt.currentText.clear();
        opt.currentIcon = QIcon();
        QPainter p(this);
        style()->drawComplexControl(QStyle::CC_ComboBox, &opt, &p, this);
        const QRect r =
            style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
        // With no entry selected the box shows just its frame and arrow.
        if (currentIndex() >= 0)
            GuardEvent([&] {
                combo_->PaintItem(&p, currentIndex(), Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1),
                                  odComboBoxEdit | (hasFocus() ? unsigned{odFocused} : 0u));
            });
    }

  private:
    TComboBox* combo_;
};
}  // namespace

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner) {
    auto* c = new OwnerDrawCombo(this);
    c->setEditable(true);
    c->setItemDelegate(new ComboDelegate(this));
    // setItemDelegate does not take ownership; as a child of the combo box the delegate is freed
    // with it.
    c->itemDelegate()->setParent(c);
    SetWidget(c);
    // activated comes when the user picks an entry, even the current one again. SetItemIndex does
    // not cause it, so setting the index in code leaves OnChange silent.
    QObject::connect(c, &QComboBox::activated, c, [this] {
        GuardEvent([this] {
            if (OnChange) OnChange(this);
        });
    });
}

int TComboBox::ItemCount() const {
    return static_cast<QComboBox*>(Widget())->count();
}
std::string TComboBox::Items(int i) const {
    return S(static_cast<QComboBox*>(Widget())->itemText(i));
}
// Gives 0 for an index that does not exist.
std::intptr_t TComboBox::ItemObject(int i) const {
    return static_cast<std::intptr_t>(
        static_cast<QComboBox*>(Widget())->itemData(i, ObjectRole).toLongLong());
}
void TComboBox::AddItem(std::string_view text, std::intptr_t object) {
    auto* c = static_cast<QComboBox*>(Widget());
    c->addItem(Q(text));
    // The entry just added is the last one, hence count() - 1. Qt makes the first entry added to
    // an empty box the current one.
    c->setItemData(c->count() - 1, QVariant::fromValue<qlonglong>(object), ObjectRole);
}
void TComboBox::ClearItems() {
    static_cast<QComboBox*>(Widget())->clear();
}
int TComboBox::ItemIndex() const {
    return static_cast<QComboBox*>(Widget())->currentIndex();
}
// An index of -1 leaves no entry selected.
void TComboBox::SetItemIndex(int i) {
    static_cast<QComboBox*>(Widget())->setCurrentIndex(i);
}
std::string TComboBox::Text() const {
    return S(static_cast<QComboBox*>(Widget())->currentText());
}
void TComboBox::SetStyle(TComboBoxStyle style) {
    style_ = style;
    // Typing is possible in csDropDown alone; other styles offer a fixed list.
    static_cast<QComboBox*>(Widget())->setEditable(style == TComboBoxStyle::csDropDown);
    Invalidate();
}
void TComboBox::SetItemHeight(int h) {
    itemHeight_ = h > 0 ? h : 16;
}

// Sets up a canvas with the system colours for the state and the widget's font, then calls the
// handler, which may change any of it. The style is not tested here; the two painting classes do
// that beforehand.
void TComboBox::PaintItem(QPainter* painter, int index, const TRect& rect, TOwnerDrawState state) {
    TCanvas canvas(painter);
    canvas.Brush.Color = (state & odSelected) ? clHighlight : clWindow;
    canvas.Font.Color = (state & odSelected) ? clHighlightText : clWindowText;
    canvas.Font.Name = Widget()->font().family().toStdString();
    // pointSize() is -1 for a font whose size was set in pixels; 8 is used then.
    canvas.Font.Size = Widget()->font().pointSize() > 0 ? Widget()->font().pointSize() : 8;
    // The canvas lives on this stack frame, so canvas_ is valid just during the handler. Restoring
    // the previous one lets a handler cause another item to be painted and then go on drawing on
    // its own canvas.
    TCanvas* previous = canvas_;
    canvas_ = &canvas;
    if (OnDrawItem) OnDrawItem(this, index, rect, state);
    canvas_ = previous;
}

// Draws an entry through the same handler without the box being on screen. The entry fills the
// whole bitmap.
void TComboBox::DrawItemTo(TBitmap& bitmap, int index, TOwnerDrawState state) {
    QPainter p(&bitmap.Image());
    PaintItem(&p, index, Rect(0, 0, bitmap.Width(), bitmap.Height()), state);
}

// --- TImage, TNotebook ----------------------------------------------------------------------

TImage::TImage(TComponent* owner) : TControl(owner) {
    auto* l = new QLabel;
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetWidget(l);
}
void TImage::SetPicture(const TBitmap& bmp) {
    picture_ = bmp;
    auto* l = static_cast<QLabel*>(Widget());
    l->setPixmap(QPixmap::fromImage(bmp.Image()));
}
void TImage::SetPictureFromImage(const QImage& image) {
    picture_.SetImage(image);
    static_cast<QLabel*>(Widget())->setPixmap(QPixmap::fromImage(image));
}

TNotebook::TNotebook(TComponent* owner) : TWinControl(owner) {
    SetWidget(new QStackedWidget);
}

TCustomControl* TNotebook::AddPage(std::string_view name) {
    // The page belongs to the owner of the notebook, next to the other components of a form; a
    // notebook without an owner owns its pages itself.
    auto* page = new TCustomControl(Owner() ? Owner() : this);
    page->SetParent(this);
    static_cast<QStackedWidget*>(Widget())->addWidget(page->Widget());
    // pages_, names_ and the stacked widget must stay in step, since one index is used for all of
    // them. The name is stored in names_ and not set as the component name of the page.
    pages_.push_back(page);
    names_.emplace_back(name);
    return page;
}
int TNotebook::PageIndex() const {
    return static_cast<QStackedWidget*>(Widget())->currentIndex();
}
void TNotebook::SetPageIndex(int index) {
    static_cast<QStackedWidget*>(Widget())->setCurrentIndex(index);
}
// An empty string means that no page is current, as in a notebook without pages, where the index
// is -1.
std::string TNotebook::ActivePage() const {
    const int i = PageIndex();
    return i >= 0 && i < PageCount() ? names_[static_cast<std::size_t>(i)] : std::string();
}
// The loop does not stop at a match, so the last of several pages with the same name wins. An
// unknown name leaves the current page as it is.
void TNotebook::SetActivePage(std::string_view name) {
    for (int i = 0; i < PageCount(); ++i)
        if (rtl::SameText(names_[static_cast<std::size_t>(i)], name)) SetPageIndex(i);
}

}  // namespace vcl
