/*
 * Puts state colours, bold text and neighbouring captions on top of the vcl combo box and memo,
 * and composes the text of a currency label. The colour and caption setters store their value and
 * then run one private refresh, which derives the look from the stored fields. Captions are
 * separate controls on the same parent, so a move, a new parent or a change of visibility has to
 * be passed on to them by hand. Focus and wheel events arrive in HandleEvent, which recolours the
 * control or swallows the event before the base class sees it. runtime::VrOptions may be null and
 * is tested before each use.
 */
#include "ui/NbxCombo.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "platform/vcl/EventGuard.h"
#include "platform/vcl/Forms.h"
#include "runtime/VrOptions.h"

namespace ui {

namespace {
// Creates the label on first use and stores it through the reference. Its parent is the owner's
// parent, because it sits beside the control and not inside it. `visible` counts only at creation;
// later changes come through SetVisible.
vcl::TLabel* EnsureLabel(vcl::TLabel*& label, vcl::TControl* owner, bool visible) {
    if (!label) {
        label = new vcl::TLabel(owner);
        label->SetParent(owner->Parent());
        label->SetVisible(visible);
    }
    return label;
}
// The pointer has to become null, as EnsureLabel and the `if (label_)` tests take any other value
// for a living label.
void Drop(vcl::TLabel*& label) {
    delete label;
    label = nullptr;
}
}  // namespace

// --- TNbxComboBox -------------------------------------------------------------------------------

TNbxComboBox::TNbxComboBox(vcl::TComponent* owner) : vcl::TComboBox(owner) {
    vcl::TFont f = Font();
    f.Style |= vcl::fsBold;
    SetFont(f);
    if (runtime::VrOptions &&
        (runtime::VrOptions->HighlightDisabledEdits() || runtime::VrOptions->HighlightEnabledEdits()))
        disabledColor_ = vcl::clWindow;
    auto* c = static_cast<QComboBox*>(Widget());
    // As many entries as half the screen holds.
    c->setMaxVisibleItems(std::max(8, vcl::Screen().Height() / (2 * (ItemHeight() > 0 ? ItemHeight() : 16))));
    // A taken entry is not left selected in the edit part.
    QObject::connect(c, &QComboBox::activated, c, [c] {
        // The queued call runs from the event loop, after the combo box has finished taking the
        // entry; clearing the selection at once could be undone. A combo box that is not editable
        // has no line edit, and it can lose it before the call runs, hence the second test.
        if (c->lineEdit())
            QMetaObject::invokeMethod(
                c->lineEdit(),
                [c] {
                    if (c->lineEdit()) c->lineEdit()->setSelection(0, 0);
                },
                Qt::QueuedConnection);
    });
    UpdateColor(false);
}

void TNbxComboBox::SetEnabledColor(vcl::TColor c) {
    enabledColor_ = c;
    UpdateColor(Focused());
}
void TNbxComboBox::SetDisabledColor(vcl::TColor c) {
    disabledColor_ = c;
    UpdateColor(Focused());
}
void TNbxComboBox::SetFocusedColor(vcl::TColor c) {
    focusedColor_ = c;
    UpdateColor(Focused());
}

// Read-only wins over focus. The focus state is a parameter because HandleEvent calls this before
// the base class has handled the focus event.
void TNbxComboBox::UpdateColor(bool focused) {
    if (readOnly_)
        SetColor(DisabledColor());
    else if (focused)
        SetColor(EditStylingEnabled() ? EnabledColor() : FocusedColor());
    else
        SetColor(EnabledColor());
}

// While read-only the style is only remembered, so that the simple look set by SetReadOnly stays.
void TNbxComboBox::SetStyle(vcl::TComboBoxStyle style) {
    loadedStyle_ = style;
    if (!readOnly_) vcl::TComboBox::SetStyle(style);
}

void TNbxComboBox::SetReadOnly(bool v) {
    readOnly_ = v;
    tabStop_ = !v;
    auto* c = static_cast<QComboBox*>(Widget());
    // ClickFocus takes the control out of the tab order, but a mouse click can still focus it.
    c->setFocusPolicy(v ? Qt::ClickFocus : Qt::StrongFocus);
    if (loadedStyle_ != vcl::TComboBoxStyle::csOwnerDrawFixed) {
        // Read-only is the simple style: an edit part without the drop-down arrow.
        vcl::TComboBox::SetStyle(v ? vcl::TComboBoxStyle::csDropDown : loadedStyle_);
        c->setStyleSheet(v ? QStringLiteral("QComboBox::drop-down { width: 0px; border: none; }"
                                            "QComboBox::down-arrow { image: none; width: 0px; }")
                           : QString());
    }
    // Comes after SetStyle, since a change of style can give the combo box a new line edit that
    // knows nothing of the read-only state.
    if (c->lineEdit()) c->lineEdit()->setReadOnly(v);
    UpdateColor(Focused());
}

// Returning true ends the handling of an event. Focus events only change the colour and still go
// on to the base class.
bool TNbxComboBox::HandleEvent(QObject* watched, QEvent* event) {
    if (watched == Widget()) {
        switch (event->type()) {
            case QEvent::FocusIn:
                UpdateColor(true);
                break;
            case QEvent::FocusOut:
                UpdateColor(false);
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                if (readOnly_) return true;  // no list to open, no entry to scroll to
                break;
            default:
                break;
        }
    }
    return vcl::TComboBox::HandleEvent(watched, event);
}

// The base class goes first and gets the real key; setting it to 0 afterwards swallows it. Tab,
// Return and Escape stay alive so that a form can still be left or closed from a read-only box.
void TNbxComboBox::KeyDown(vcl::WORD& key, vcl::TShiftState shift) {
    vcl::TComboBox::KeyDown(key, shift);
    if (readOnly_ && key != vcl::VK_TAB && key != vcl::VK_RETURN && key != vcl::VK_ESCAPE) key = 0;
}

// Same rule for characters: only Return and Escape (0x1B) survive.
void TNbxComboBox::KeyPress(char32_t& key) {
    vcl::TComboBox::KeyPress(key);
    if (readOnly_ && key != U'\r' && key != 0x1B) key = 0;
}

int TNbxComboBox::ItemBeginningWith(std::string_view s) const {
    // Every string starts with the empty one, so without this test an empty `s` would match item
    // 0.
    if (s.empty()) return -1;
    for (int i = 0; i < ItemCount(); ++i)
        if (Items(i).starts_with(s)) return i;
    return -1;
}

void TNbxComboBox::SetLabelCaption(std::string_view caption) {
    labelCaption_ = std::string(caption);
    PlaceCaption();
}
void TNbxComboBox::SetLabelSpacing(int v) {
    labelSpacing_ = v;
    PlaceCaption();
}
void TNbxComboBox::SetLabelVSpacing(int v) {
    labelVSpacing_ = v;
    PlaceCaption();
}
void TNbxComboBox::SetLeftControlType(TLeftControlType t) {
    leftControlType_ = t;
    PlaceCaption();
}
void TNbxComboBox::SetButtonWidth(int v) {
    buttonWidth_ = v;
    PlaceCaption();
}

// Brings the caption in line with the fields; at most one of label and button exists afterwards.
// An empty caption removes both, otherwise the control type decides which one goes. Can be called
// at any time and as often as needed.
void TNbxComboBox::PlaceCaption() {
    const int d = 1;  // no 3D frame
    if (labelCaption_.empty() || leftControlType_ != TLeftControlType::lctLabel) Drop(label_);
    if (labelCaption_.empty() || leftControlType_ == TLeftControlType::lctLabel) {
        delete button_;
        button_ = nullptr;
    }
    if (labelCaption_.empty()) return;
    if (leftControlType_ == TLeftControlType::lctLabel) {
        EnsureLabel(label_, this, Visible())->SetCaption(labelCaption_);
        // With a vertical spacing the label goes above the control, and labelSpacing_ moves its
        // left edge. For Left() 100 and spacing 8 at 96 dpi it starts at 100 + 1 - 8 = 93.
        if (labelVSpacing_ != 0) {
            label_->SetAlignment(vcl::TAlignment::taLeftJustify);
            label_->SetBounds(Left() + d - vcl::ScaleBy96(labelSpacing_),
                              Top() + d - vcl::ScaleBy96(labelVSpacing_), label_->Width(), label_->Height());
        } else {
            label_->SetAlignment(vcl::TAlignment::taRightJustify);
            // Beside the control the label's right edge is fixed: a width of 40 gives a left of
            // 100 + 1 - 8 - 40 = 53 and an end at 93. The caption has to be set before, because
            // the width enters the position.
            label_->SetBounds(Left() + d - vcl::ScaleBy96(labelSpacing_) - label_->Width(), Top() + 3,
                              label_->Width(), label_->Height());
        }
        return;
    }
    if (!button_) {
        button_ = new vcl::TSpeedButton(this);
        button_->SetParent(Parent());
        button_->SetVisible(Visible());
        // OnButtonClick is looked up at the click, so it may be assigned after the button was
        // made. The sender passed on is the combo box, not the button.
        button_->OnClick = [this](vcl::TObject*) {
            if (OnButtonClick) OnButtonClick(this);
        };
    }
    // Set on each pass, because an existing button is kept when the type changes between flat and
    // raised.
    static_cast<QToolButton*>(button_->Widget())
        ->setAutoRaise(leftControlType_ == TLeftControlType::lctFlatButton);
    button_->SetCaption(labelCaption_);
    // With the default width 53 and spacing 8 at 96 dpi, Left() 100 gives 100 + 1 - 61 = 40, so
    // the button ends at 93 like the label.
    button_->SetBounds(Left() + d - vcl::ScaleBy96(labelSpacing_ + buttonWidth_), Top() + d,
                       vcl::ScaleBy96(buttonWidth_), Height() - 2 * d);
}

// The base class goes first, so that Parent() already names the new parent when PlaceCaption
// creates a caption.
void TNbxComboBox::SetParent(vcl::TWinControl* parent) {
    vcl::TComboBox::SetParent(parent);
    if (label_) label_->SetParent(parent);
    if (button_) button_->SetParent(parent);
    PlaceCaption();
}
void TNbxComboBox::SetBounds(int left, int top, int width, int height) {
    // Has to run before PlaceCaption, which reads the new position and height.
    vcl::TComboBox::SetBounds(left, top, width, height);
    PlaceCaption();
}
void TNbxComboBox::SetVisible(bool v) {
    vcl::TComboBox::SetVisible(v);
    if (label_) label_->SetVisible(v);
    if (button_) button_->SetVisible(v);
}

// --- TCurrencyLabel --------------------------------------------------------------------------------

TCurrencyLabel::TCurrencyLabel(vcl::TComponent* owner) : vcl::TLabel(owner) {
    UpdateCaption();
}
void TCurrencyLabel::SetIsEURO(bool v) {
    isEuro_ = v;
    UpdateCaption();
}
void TCurrencyLabel::SetEinheit(std::string_view unit) {
    einheit_ = std::string(unit);
    UpdateCaption();
}
// Runs from the constructor and the two setters only, so a later change of the configured currency
// shows after the next setter call. Without options a euro label with the unit " kg " reads
// "€/kg"; a unit of blanks alone adds nothing.
void TCurrencyLabel::UpdateCaption() {
    std::string text =
        runtime::VrOptions ? runtime::VrOptions->GetWaehrung(isEuro_) : std::string(isEuro_ ? "€" : "");
    const std::string unit(rtl::Trim(einheit_));
    if (!unit.empty()) text += "/" + unit;
    SetCaption(text);
    Invalidate();
}

// --- TNbxMemo ----------------------------------------------------------------------------------------

TNbxMemo::TNbxMemo(vcl::TComponent* owner) : vcl::TMemo(owner) {
    vcl::TFont f = Font();
    f.Style |= vcl::fsBold;
    SetFont(f);
    auto* m = static_cast<QPlainTextEdit*>(Widget());
    WatchWidget(m->viewport());  // the wheel turns reach the viewport
    // The handlers are tested at each scroll and may be set at any time. Naming `m` as context
    // ends the connection together with the widget.
    QObject::connect(m->verticalScrollBar(), &QScrollBar::valueChanged, m, [this] {
        vcl::GuardEvent([this] {
            if (OnVScroll) OnVScroll(this);
        });
    });
    QObject::connect(m->horizontalScrollBar(), &QScrollBar::valueChanged, m, [this] {
        vcl::GuardEvent([this] {
            if (OnHScroll) OnHScroll(this);
        });
    });
    UpdateColor(false);
}

// clWindow doubles as the mark for "no colour of its own": setting it explicitly also brings the
// configured colour, once options exist. DisabledColor does the same with clBtnFace.
vcl::TColor TNbxMemo::EnabledColor() const {
    auto* o = runtime::VrOptions;
    return o && enabledColor_ == vcl::clWindow ? static_cast<vcl::TColor>(o->EnabledEditsColor())
                                               : enabledColor_;
}
vcl::TColor TNbxMemo::DisabledColor() const {
    auto* o = runtime::VrOptions;
    return o && disabledColor_ == vcl::clBtnFace ? static_cast<vcl::TColor>(o->DisabledEditsColor())
                                                 : disabledColor_;
}
void TNbxMemo::SetEnabledColor(vcl::TColor c) {
    enabledColor_ = c;
    UpdateColor(Focused());
}
void TNbxMemo::SetDisabledColor(vcl::TColor c) {
    disabledColor_ = c;
    UpdateColor(Focused());
}
void TNbxMemo::SetFocusedColor(vcl::TColor c) {
    focusedColor_ = c;
    UpdateColor(Focused());
}
// The Qt widget holds this state; there is no copy to keep in step.
bool TNbxMemo::ReadOnly() const {
    return static_cast<QPlainTextEdit*>(Widget())->isReadOnly();
}
void TNbxMemo::SetReadOnly(bool v) {
    // Before UpdateColor, which asks the widget whether it is read-only.
    static_cast<QPlainTextEdit*>(Widget())->setReadOnly(v);
    Widget()->setFocusPolicy(v ? Qt::ClickFocus : Qt::StrongFocus);
    UpdateColor(Focused());
}

void TNbxMemo::UpdateColor(bool focused) {
    if (ReadOnly())
        SetColor(DisabledColor());
    else if (focused && !EditStylingEnabled())
        SetColor(focusedColor_);
    else
        SetColor(EnabledColor());
}

void TNbxMemo::SetLabelCaption(std::string_view caption) {
    labelCaption_ = std::string(caption);
    PlaceLabels();
}
void TNbxMemo::SetLabelRightCaption(std::string_view caption) {
    labelRightCaption_ = std::string(caption);
    PlaceLabels();
}

// The two captions are independent. At 96 dpi, with Left() 200 and Width() 300, a left label 60
// wide starts at 200 - 8 - 60 = 132 and the right one at 504.
void TNbxMemo::PlaceLabels() {
    if (labelCaption_.empty()) {
        Drop(label_);
    } else {
        EnsureLabel(label_, this, Visible())->SetCaption(labelCaption_);
        label_->SetAlignment(vcl::TAlignment::taRightJustify);
        label_->SetBounds(Left() - vcl::ScaleBy96(8) - label_->Width(), Top() + 2, label_->Width(),
                          label_->Height());
    }
    if (labelRightCaption_.empty()) {
        Drop(rightLabel_);
    } else {
        EnsureLabel(rightLabel_, this, Visible())->SetCaption(labelRightCaption_);
        rightLabel_->SetBounds(Left() + Width() + vcl::ScaleBy96(4), Top() + 2, rightLabel_->Width(),
                               rightLabel_->Height());
    }
}

void TNbxMemo::SetParent(vcl::TWinControl* parent) {
    vcl::TMemo::SetParent(parent);
    if (label_) label_->SetParent(parent);
    if (rightLabel_) rightLabel_->SetParent(parent);
    PlaceLabels();
}
void TNbxMemo::SetBounds(int left, int top, int width, int height) {
    // Compared before the base call, after which Left() and Top() already return the new values.
    const bool moved = left != Left() || top != Top();
    vcl::TMemo::SetBounds(left, top, width, height);
    // A move takes the labels along; a change of size is the memo's own (OnResize).
    if (moved) PlaceLabels();
}
void TNbxMemo::SetVisible(bool v) {
    vcl::TMemo::SetVisible(v);
    if (label_) label_->SetVisible(v);
    if (rightLabel_) rightLabel_->SetVisible(v);
}

// QPlainTextEdit scrolls by lines and not by pixels, so the bar's value is a line index, 0 at the
// top.
int TNbxMemo::TopLine() const {
    return static_cast<QPlainTextEdit*>(Widget())->verticalScrollBar()->value();
}

bool TNbxMemo::HandleEvent(QObject* watched, QEvent* event) {
    auto* m = static_cast<QPlainTextEdit*>(Widget());
    if (watched == m || watched == m->viewport()) {
        if (event->type() == QEvent::FocusIn) UpdateColor(true);
        if (event->type() == QEvent::FocusOut) UpdateColor(false);
        if (event->type() == QEvent::Wheel) {
            // Every full notch of the wheel scrolls one line.
            wheel_ += static_cast<QWheelEvent*>(event)->angleDelta().y();
            // The rest below 120 stays in wheel_ for the next event, so fine-grained devices add
            // up: three turns of 50 make 150, which scrolls one line up and leaves 30. A delta of
            // -240 scrolls two lines down.
            while (std::abs(wheel_) >= 120) {
                const bool up = wheel_ > 0;
                wheel_ += up ? -120 : 120;
                m->verticalScrollBar()->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                                                         : QAbstractSlider::SliderSingleStepAdd);
            }
            // Keeps the event from the base class, so that the memo does not scroll by Qt's own
            // step as well.
            return true;
        }
    }
    return vcl::TMemo::HandleEvent(watched, event);
}

}  // namespace ui
