/*
 * Keeps a whole number as the text of the base edit and lays a strip with two arrow buttons over
 * its right end. The text is the only store of the value: Value parses it on each call and
 * SetValue writes it back clamped. Arrow clicks and the up and down keys meet in Step, while typed
 * characters pass through KeyPress. Typing may leave the bounds until DoExit corrects it.
 */
#include "ui/NbxSpin.h"

#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"

namespace ui {

namespace {
constexpr int kButtonWidth = 15;

// Without focus of their own, the arrows leave it in the edit, so clicking one does not trigger
// DoExit. Auto-repeat keeps stepping while an arrow is held.
QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* b = new QToolButton(parent);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    b->setFixedWidth(kButtonWidth);
    return b;
}
}  // namespace

TNbxSpinEdit::TNbxSpinEdit(vcl::TComponent* owner) : TNbxBaseEdit(owner) {
    // The arrows are part of the edit, no component of their own.
    spin_ = new QWidget(Line());
    auto* layout = new QVBoxLayout(spin_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = MakeArrow(spin_, Qt::UpArrow);
    down_ = MakeArrow(spin_, Qt::DownArrow);
    layout->addWidget(up_);
    layout->addWidget(down_);
    QObject::connect(up_, &QToolButton::clicked, spin_, [this] { UpClick(this); });
    QObject::connect(down_, &QToolButton::clicked, spin_, [this] { DownClick(this); });
    ShowText(QStringLiteral("0"));
    PlaceButton();
}

int TNbxSpinEdit::Clamped(int value) const {
    if (minValue_ == maxValue_) return value;
    // The bounds are sorted first because std::clamp needs the lower one first; 10 and 1 work like
    // 1 and 10.
    return std::clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

int TNbxSpinEdit::Value() const {
    const std::string text(rtl::Trim(Text()));
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus sign but no plus, so one plus is skipped here.
    if (first != last && *first == '+') ++first;
    int v = 0;
    auto [end, ec] = std::from_chars(first, last, v);
    // Trailing characters, as in "12x", and numbers too large for an int also give MinValue.
    if (ec != std::errc() || end != last || first == last) return minValue_;
    return v;
}

void TNbxSpinEdit::SetValue(int value) {
    ShowText(QString::number(Clamped(value)));
}

void TNbxSpinEdit::Step(int delta) {
    if (ReadOnly()) {
        vcl::MessageBeep();
        return;
    }
    // Added in 64 bits, so 2147483647 + 1 is cut back to 2147483647 instead of overflowing.
    const long long next = static_cast<long long>(Value()) + delta;
    const int v = static_cast<int>(
        std::clamp<long long>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    const QString before = QText();
    SetValue(v);
    // A step that ends on the same text, as at a bound, is not reported.
    if (QText() != before) ChangedByUser();
}

void TNbxSpinEdit::UpClick(vcl::TObject*) {
    Step(increment_);
}
void TNbxSpinEdit::DownClick(vcl::TObject*) {
    Step(-increment_);
}

bool TNbxSpinEdit::IsValidChar(char32_t key) {
    const char32_t sep = static_cast<unsigned char>(rtl::FormatSettings().DecimalSeparator);
    bool ok = key == U'+' || key == U'-' || (key >= U'0' && key <= U'9') || key == sep ||
              (key < 32 && key != U'\r');
    // Other control characters still pass with the editor off, among them those of Ctrl+V and
    // Ctrl+X, which is why InputPaste and InputCut check for themselves.
    if (!editorEnabled_ && ok && (key >= 32 || key == 0x08 || key == 46)) ok = false;
    return ok;
}

void TNbxSpinEdit::KeyDown(vcl::WORD& key, vcl::TShiftState shift) {
    if (key == vcl::VK_UP)
        UpClick(this);
    else if (key == vcl::VK_DOWN)
        DownClick(this);
    TNbxBaseEdit::KeyDown(key, shift);
}

void TNbxSpinEdit::KeyPress(char32_t& key) {
    // Enter and Escape belong to the dialog, as in every edit of the suite.
    if (key != U'\r' && key != 0x1B && !IsValidChar(key)) {
        key = 0;
        vcl::MessageBeep();
        return;
    }
    TNbxBaseEdit::KeyPress(key);
}

void TNbxSpinEdit::InputPaste() {
    if (editorEnabled_ && !ReadOnly()) TNbxBaseEdit::InputPaste();
}
void TNbxSpinEdit::InputCut() {
    if (editorEnabled_ && !ReadOnly()) TNbxBaseEdit::InputCut();
}

void TNbxSpinEdit::DoExit() {
    TNbxBaseEdit::DoExit();
    // With bounds 1 and 10, "15" becomes "10"; a value within bounds keeps its text as typed.
    const int v = Value();
    if (Clamped(v) != v) SetValue(v);
}

void TNbxSpinEdit::PlaceButton() {
    QLineEdit* e = Line();
    // The text ends two pixels left of the arrows.
    e->setTextMargins(0, 0, kButtonWidth + 2, 0);
    const int h = std::max(0, e->height() - 2);
    // In an edit 100 wide and 22 high the strip sits at x 84, 15 wide and 20 high, one pixel
    // inside the edge.
    spin_->setGeometry(e->width() - kButtonWidth - 1, 1, kButtonWidth, h);
}

void TNbxSpinEdit::SetBounds(int left, int top, int width, int height) {
    TNbxBaseEdit::SetBounds(left, top, width, height);
    // Placed after the base call because it reads the line's new size.
    PlaceButton();
}

}  // namespace ui
