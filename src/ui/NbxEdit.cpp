/*
 * Routes typed characters and the delete, cut and paste keys into overridable Input methods, which
 * apply the edit's rules, change the line edit through the Default methods and report a real
 * change with ChangedByUser. HandleEvent sees the Qt events before the widget does; KeyDown and
 * KeyPress set a key to zero once it is used up. The captions are separate controls beside the
 * edit, so a move, a new parent or a change of visibility has to be passed on to them. With a
 * number mask set, TNbxEdit hands each character to MaskChar, which checks it against the mask at
 * the caret.
 */
#include "ui/NbxEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "runtime/VrOptions.h"

namespace ui {

using vcl::TColor;

// The options are read on each call, so a changed setting shows at the next UpdateColor. Without
// an options object, or with highlighting off, the edit's own stored colour counts.
TColor EffectiveEnabledColor(TColor stored) {
    auto* o = runtime::VrOptions;
    return o && o->HighlightEnabledEdits() ? static_cast<TColor>(o->EnabledEditsColor()) : stored;
}
TColor EffectiveDisabledColor(TColor stored) {
    auto* o = runtime::VrOptions;
    return o && o->HighlightDisabledEdits() ? static_cast<TColor>(o->DisabledEditsColor()) : stored;
}
bool EditStylingEnabled() {
    return runtime::VrOptions && runtime::VrOptions->StylingEnabled();
}

// --- TNbxBaseEdit ----------------------------------------------------------------------------

TNbxBaseEdit::TNbxBaseEdit(vcl::TComponent* owner) : vcl::TEdit(owner) {
    QLineEdit* e = Line();
    // Changes by the user are reported by the edits themselves, not by every insert.
    QObject::disconnect(e, &QLineEdit::textEdited, nullptr, nullptr);
    // The context menu and dropped text would change the line edit without passing the Input
    // methods, so neither the rules nor OnChangeByUser would see the change.
    e->setContextMenuPolicy(Qt::NoContextMenu);
    e->setDragEnabled(false);
    e->setAcceptDrops(false);
    vcl::TFont f = Font();
    f.Style |= vcl::fsBold;
    SetFont(f);
    // Decided once, at construction. With only the enabled edits highlighted, for instance, a
    // read-only edit gets clWindow instead of clBtnFace, because EffectiveDisabledColor then falls
    // back to this stored value.
    if (runtime::VrOptions &&
        (runtime::VrOptions->HighlightDisabledEdits() || runtime::VrOptions->HighlightEnabledEdits()))
        disabledColor_ = vcl::clWindow;
    // UpdateColor is virtual, but during construction this class's version runs, not that of a
    // derived edit.
    UpdateColor();
}

TNbxBaseEdit::~TNbxBaseEdit() = default;

QLineEdit* TNbxBaseEdit::Line() const {
    return static_cast<QLineEdit*>(Widget());
}
QString TNbxBaseEdit::QText() const {
    return Line()->text();
}
void TNbxBaseEdit::ShowText(const QString& text) {
    // Setting equal text again would still move the caret to the end and drop the selection, so it
    // is skipped.
    if (Line()->text() != text) Line()->setText(text);
}

int TNbxBaseEdit::SelStart() const {
    QLineEdit* e = Line();
    // With a selection the caret may stand at either end, depending on the direction in which it
    // was made; the start is reported in both cases.
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
int TNbxBaseEdit::SelLength() const {
    return Line()->hasSelectedText() ? static_cast<int>(Line()->selectedText().size()) : 0;
}
void TNbxBaseEdit::SetSel(int start, int length) {
    QLineEdit* e = Line();
    const int n = static_cast<int>(e->text().size());
    // Out-of-range values are cut to the text. With "abc", SetSel(2, 5) selects one character, and
    // SetSel(9, 1) only puts the caret at 3. MaskChar relies on this at the end of the text.
    start = std::clamp(start, 0, n);
    length = std::clamp(length, 0, n - start);
    if (length == 0)
        e->setCursorPosition(start);
    else
        e->setSelection(start, length);
}

void TNbxBaseEdit::SetEnabledColor(TColor c) {
    enabledColor_ = c;
    UpdateColor();
}
void TNbxBaseEdit::SetDisabledColor(TColor c) {
    disabledColor_ = c;
    UpdateColor();
}
void TNbxBaseEdit::SetFocusedColor(TColor c) {
    focusedColor_ = c;
    UpdateColor();
}

// Read-only wins over focus. The focus colour is left out while the edit is being left, even if
// Focused() still says yes, and also when styling is switched on.
void TNbxBaseEdit::UpdateColor() {
    if (ReadOnly())
        SetColor(DisabledColor());
    else if (Focused() && !inExit_ && !EditStylingEnabled())
        SetColor(FocusedColor());
    else
        SetColor(EnabledColor());
}

// The base is switched first because UpdateColor asks ReadOnly(). The tab stop is overwritten
// either way: an edit taken out of the tab order by SetTabStop(false) is back in it after
// SetReadOnly(false).
void TNbxBaseEdit::SetReadOnly(bool v) {
    vcl::TEdit::SetReadOnly(v);
    UpdateColor();
    SetTabStop(!v);
}

void TNbxBaseEdit::SetTabStop(bool v) {
    tabStop_ = v;
    // Without a tab stop the edit can still be focused with the mouse, so the text of a read-only
    // edit can be selected and copied.
    Widget()->setFocusPolicy(v ? Qt::StrongFocus : Qt::ClickFocus);
}

void TNbxBaseEdit::SetTextAlignment(vcl::TAlignment a) {
    Line()->setAlignment(Qt::AlignVCenter | (a == vcl::TAlignment::taRightJustify ? Qt::AlignRight
                                             : a == vcl::TAlignment::taCenter     ? Qt::AlignHCenter
                                                                                  : Qt::AlignLeft));
}

void TNbxBaseEdit::SetFontColor(bool isSignal, TColor signalColor, TColor normalColor) {
    vcl::TFont f = Font();
    f.Color = isSignal ? signalColor : normalColor;
    SetFont(f);
}

// --- Captions ------------------------------------------------------------------------------------

void TNbxBaseEdit::SetLabelCaption(std::string_view caption) {
    labelCaption_ = std::string(caption);
    PlaceLeftCaption();
}
void TNbxBaseEdit::SetLabelSpacing(int v) {
    labelSpacing_ = v;
    PlaceLeftCaption();
}
void TNbxBaseEdit::SetLabelVSpacing(int v) {
    labelVSpacing_ = v;
    PlaceLeftCaption();
}
void TNbxBaseEdit::SetButtonWidth(int v) {
    buttonWidth_ = v;
    PlaceLeftCaption();
}
void TNbxBaseEdit::SetLeftControlType(TLeftControlType t) {
    leftControlType_ = t;
    PlaceLeftCaption();
}
void TNbxBaseEdit::SetLabelRightCaption(std::string_view caption) {
    labelRightCaption_ = std::string(caption);
    PlaceRightCaption();
}
void TNbxBaseEdit::SetLabelRightSpacing(int v) {
    labelRightSpacing_ = v;
    PlaceRightCaption();
}
// The label is borrowed, not owned: it is written to but not deleted here. It must stay alive
// while it is set, since every later placement uses it. Null goes back to the edit's own label.
void TNbxBaseEdit::SetCaptionField(vcl::TLabel* label) {
    captionField_ = label;
    PlaceRightCaption();
}

// Brings the left caption in line with the current fields and can be called at any time. At most
// one of label and button exists afterwards: an empty caption removes both, and a change of
// control type deletes the other kind before the new one is made.
void TNbxBaseEdit::PlaceLeftCaption() {
    if (labelCaption_.empty()) {
        delete label_;
        label_ = nullptr;
        delete button_;
        button_ = nullptr;
        return;
    }
    if (leftControlType_ == TLeftControlType::lctLabel) {
        delete button_;
        button_ = nullptr;
        if (!label_) {
            label_ = new vcl::TLabel(this);
            // The label is a sibling of the edit on the same parent, so it doesn't follow the edit
            // by itself; SetParent, SetBounds and SetVisible take care of that.
            label_->SetParent(Parent());
            label_->SetVisible(Visible());
        }
        label_->SetCaption(labelCaption_);
        // A vertical spacing other than zero lifts the label by that amount and lets it begin left
        // of the edit by the label spacing. With zero it stands beside the edit, and its right
        // edge keeps the label spacing.
        if (labelVSpacing_ != 0) {
            label_->SetAlignment(vcl::TAlignment::taLeftJustify);
            label_->SetBounds(Left() - vcl::ScaleBy96(labelSpacing_), Top() - vcl::ScaleBy96(labelVSpacing_),
                              label_->Width(), label_->Height());
        } else {
            label_->SetAlignment(vcl::TAlignment::taRightJustify);
            // The edit has a single border: the label stands two pixels lower.
            label_->SetBounds(Left() - vcl::ScaleBy96(labelSpacing_) - label_->Width(), Top() + 2,
                              label_->Width(), label_->Height());
        }
        return;
    }
    delete label_;
    label_ = nullptr;
    if (!button_) {
        button_ = new vcl::TSpeedButton(this);
        button_->SetParent(Parent());
        button_->SetVisible(Visible());
        button_->OnClick = [this](vcl::TObject*) { DoButtonClick(); };
    }
    static_cast<QToolButton*>(button_->Widget())
        ->setAutoRaise(leftControlType_ == TLeftControlType::lctFlatButton);
    button_->SetCaption(labelCaption_);
    const int w = vcl::ScaleBy96(buttonWidth_);
    // At a scale of 1 with spacing 8 and width 53, an edit at 100 puts the button at 100 + 1 - 61
    // = 40. It ends at 93, one pixel nearer than the spacing alone would give.
    button_->SetBounds(Left() + 1 - vcl::ScaleBy96(labelSpacing_ + buttonWidth_), Top(), w, Height());
}

void TNbxBaseEdit::PlaceRightCaption() {
    if (!captionField_) {
        if (labelRightCaption_.empty()) {
            delete rightLabel_;
            rightLabel_ = nullptr;
            return;
        }
        if (!rightLabel_) {
            rightLabel_ = new vcl::TLabel(this);
            rightLabel_->SetParent(Parent());
            rightLabel_->SetVisible(Visible());
        }
        rightLabel_->SetCaption(labelRightCaption_);
        rightLabel_->SetBounds(Left() + Width() + vcl::ScaleBy96(labelRightSpacing_), Top() + 2,
                               rightLabel_->Width(), rightLabel_->Height());
        return;
    }
    vcl::TLabel* field = captionField_;
    const std::string caption(rtl::Trim(labelRightCaption_));
    auto* ql = static_cast<QLabel*>(field->Widget());
    const QFontMetrics fm(ql->font());
    const QString whole = QString::fromStdString(caption);
    // Only a label with a fixed width and a single line can cut the text off; an autosized or
    // wrapped one gets the caption whole.
    if (!field->AutoSize() && !ql->wordWrap() && fm.horizontalAdvance(whole) > field->Width()) {
        const int limit = field->Width() - fm.horizontalAdvance(QStringLiteral(" ...")) - 5;
        QString cut;
        for (QChar c : whole) {
            cut += c;
            // The test follows the append, so the character that crosses the limit is still kept.
            // With characters 10 pixels wide and a limit of 45, five of them remain before the
            // dots.
            if (fm.horizontalAdvance(cut) > limit) break;
        }
        field->SetCaption((cut + QStringLiteral(" ...")).toStdString());
        // The full caption moves into the hint when it is cut. The other branch clears the hint
        // again, so that no old text stays behind when a shorter caption follows.
        field->SetHint(caption);
        field->SetShowHint(true);
    } else {
        field->SetCaption(labelRightCaption_);
        field->SetHint("");
        field->SetShowHint(ShowHint());
    }
}

void TNbxBaseEdit::DoButtonClick() {
    if (OnButtonClick) OnButtonClick(this);
}

void TNbxBaseEdit::ReParent(vcl::TWinControl* parent) {
    SetParent(parent);
}

void TNbxBaseEdit::SetParent(vcl::TWinControl* parent) {
    // The base comes first, because the placement below reads the edit's position, and captions
    // created there take their parent from Parent().
    vcl::TEdit::SetParent(parent);
    if (label_) label_->SetParent(parent);
    if (button_) button_->SetParent(parent);
    if (rightLabel_) rightLabel_->SetParent(parent);
    PlaceLeftCaption();
    PlaceRightCaption();
}

void TNbxBaseEdit::SetBounds(int left, int top, int width, int height) {
    vcl::TEdit::SetBounds(left, top, width, height);
    PlaceLeftCaption();
    PlaceRightCaption();
}

void TNbxBaseEdit::SetVisible(bool v) {
    vcl::TEdit::SetVisible(v);
    if (label_) label_->SetVisible(v);
    if (button_) button_->SetVisible(v);
    if (rightLabel_) rightLabel_->SetVisible(v);
}

// --- Input ----------------------------------------------------------------------------------------

namespace {
// The keys with which the platform's line edit changes its text by itself. Which control
// keys edit depends on the desktop's key scheme (Ctrl+U, Ctrl+K, Ctrl+D and the like on some,
// none of them on others), so every control key with a letter or an editing key counts as
// one, except copying and selecting all; AltGr (Ctrl+Alt) types characters and is left alone.
bool IsLineEditingKey(const QKeyEvent* e) {
    for (QKeySequence::StandardKey k :
         {QKeySequence::Delete, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::Undo,
          QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Paste})
        if (e->matches(k)) return true;
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool control = (mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier);
    if (!control || e->matches(QKeySequence::Copy) || e->matches(QKeySequence::SelectAll)) return false;
    const int key = e->key();
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Backspace || key == Qt::Key_Delete ||
           key == Qt::Key_Insert;
}
}  // namespace

bool TNbxBaseEdit::HandleEvent(QObject* watched, QEvent* event) {
    if (watched == Widget() && event->type() == QEvent::KeyPress && RulesItsText()) {
        // Keys the edit's own handling left over reach the line edit only when they do not
        // edit: such a change would pass the edit's rules (a number's text without its value).
        return vcl::TEdit::HandleEvent(watched, event) || IsLineEditingKey(static_cast<QKeyEvent*>(event));
    }
    if (watched == Widget() && event->type() == QEvent::InputMethod && RulesItsText()) {
        // What an input method composes (a dead key and the next one) is typed through the
        // edit's rules like any key.
        for (char32_t ch : static_cast<QInputMethodEvent*>(event)->commitString().toUcs4()) {
            KeyPress(ch);
        }
        return true;
    }
    if (watched == Widget() && RulesItsText() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) {
        // The desktop's paste of the selection with the middle button: the same.
        vcl::TEdit::HandleEvent(watched, event);
        return true;
    }
    if (watched == Widget()) {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A mouse click is left out so that it can place the caret. The selection is made
            // before DoEnter, which lets an OnEnter handler change it.
            if (autoSelect_ && reason != Qt::MouseFocusReason) Line()->selectAll();
            DoEnter();
        } else if (event->type() == QEvent::FocusOut) {
            // The flag makes UpdateColor treat the edit as left already, and it stays set while
            // OnExit runs, so a colour change made in that handler doesn't bring the focus colour
            // back.
            inExit_ = true;
            DoExit();
            inExit_ = false;
        } else if (event->type() == QEvent::ToolTip && OnSpecialHint) {
            // The handler starts from the edit's hint, or from an empty text when hints are off,
            // so it can supply one even then. If the text is empty afterwards, a hint still on
            // screen is hidden.
            THintInfo info{ShowHint() ? Hint() : std::string()};
            OnSpecialHint(this, info);
            const QPoint at = static_cast<QHelpEvent*>(event)->globalPos();
            if (info.HintStr.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(at, QString::fromStdString(info.HintStr), Widget());
            return true;
        }
    }
    return vcl::TEdit::HandleEvent(watched, event);
}

void TNbxBaseEdit::DoEnter() {
    UpdateColor();
    if (OnEnter) OnEnter(this);
}

void TNbxBaseEdit::DoExit() {
    UpdateColor();
    if (OnExit) OnExit(this);
}

void TNbxBaseEdit::KeyPress(char32_t& key) {
    vcl::TEdit::KeyPress(key);
    // Enter and Escape belong to the dialog.
    if (key == 0 || key == U'\r' || key == 0x1B) return;
    InputChar(key);
    key = 0;
}

void TNbxBaseEdit::KeyDown(vcl::WORD& key, vcl::TShiftState shift) {
    // The base runs first, so a key it sets to zero matches none of the cases below. Shift+Delete
    // cuts and Shift+Insert pastes, like Ctrl+X and Ctrl+V.
    vcl::TEdit::KeyDown(key, shift);
    const bool ctrl = shift & vcl::ssCtrl;
    const bool sh = shift & vcl::ssShift;
    if (key == vcl::VK_DELETE) {  // with Ctrl too: no word-wise delete past the edit's rules
        key = 0;
        sh ? InputCut() : InputDelete();
    } else if ((ctrl && key == 'V') || (sh && key == vcl::VK_INSERT)) {
        key = 0;
        InputPaste();
    } else if (ctrl && key == 'X') {
        key = 0;
        InputCut();
    }
}

void TNbxBaseEdit::InputChar(char32_t key) {
    // Comparing the text before and after keeps silent about input without effect, such as a
    // backspace at the start or a 5 typed over a selected 5. The three methods below do the same.
    const QString before = QText();
    DefaultChar(key);
    if (QText() != before) ChangedByUser();
}
void TNbxBaseEdit::InputDelete() {
    const QString before = QText();
    DefaultDelete();
    if (QText() != before) ChangedByUser();
}
void TNbxBaseEdit::InputPaste() {
    const QString before = QText();
    DefaultPaste();
    if (QText() != before) ChangedByUser();
}
void TNbxBaseEdit::InputCut() {
    const QString before = QText();
    DefaultCut();
    if (QText() != before) ChangedByUser();
}

void TNbxBaseEdit::DefaultChar(char32_t key) {
    // Read-only stops the user's input in the line edit, but not calls like insert() or
    // backspace(), so each Default method checks it itself.
    if (ReadOnly()) return;
    if (key == 0x08)
        Line()->backspace();
    else if (key >= 0x20)
        Line()->insert(QString::fromUcs4(&key, 1));
}
void TNbxBaseEdit::DefaultDelete() {
    if (!ReadOnly()) Line()->del();
}
void TNbxBaseEdit::DefaultPaste() {
    if (ReadOnly()) return;
    QString text = QApplication::clipboard()->text();
    // A single-line edit takes the first line.
    const auto nl = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    // "12\r\n34" pastes as "12".
    if (nl >= 0) text.truncate(nl);
    Line()->insert(text);
}
void TNbxBaseEdit::DefaultCut() {
    if (!ReadOnly()) Line()->cut();
}

void TNbxBaseEdit::ChangedByUser() {
    if (OnChangeByUser) OnChangeByUser(this);
}

// --- TNbxEdit -------------------------------------------------------------------------------------

TNbxEdit::TNbxEdit(vcl::TComponent* owner) : TNbxBaseEdit(owner) {}

void TNbxEdit::SetAlignment(vcl::TAlignment a) {
    alignment_ = a;
    SetTextAlignment(a);
}

namespace {
// Mask places count from 1, so the place numbered like the caret is the one just left of it.
// Anything outside the mask gives '\0', which MaskChar takes as the end.
char MaskAt(const std::string& mask, int pos) {
    return pos >= 1 && pos <= static_cast<int>(mask.size()) ? mask[static_cast<std::size_t>(pos - 1)] : '\0';
}
bool IsUpperLetter(char32_t c) {
    return c >= U'A' && c <= U'Z';
}
char32_t Upper(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}
}  // namespace

void TNbxEdit::KeyDown(vcl::WORD& key, vcl::TShiftState shift) {
    // A selection is reduced to its start, because under a mask characters are overtyped one by
    // one and a selected range must not be replaced at once.
    if (!dokNrMask_.empty()) SetSel(SelStart(), 0);
    if (!dokNrMask_.empty() && (key == vcl::VK_BACK || key == vcl::VK_DELETE)) {
        const int caret = SelStart();
        // In "nnnnnb/jj" the letter's place is 6. Once all nine characters are there, Backspace
        // with the caret at 6 or Delete with it at 5 removes the letter; elsewhere Backspace only
        // steps left and Delete shows the message.
        const int pB = static_cast<int>(dokNrMask_.find('b')) + 1;  // 0 when none
        const bool complete = QText().size() >= static_cast<qsizetype>(dokNrMask_.size());
        if (key == vcl::VK_BACK) {
            if (!(complete && caret == pB)) {
                // Backspace moves the caret instead of deleting a digit.
                Line()->cursorBackward(false);
                key = 0;
                return;
            }
        } else if (!(complete && caret == pB - 1)) {
            vcl::MessageBeep();
            vcl::GetDialogs().MessageBox(
                "Die Dokument-Nr kann nicht gelöscht werden.\nUm sie zu ändern, überschreiben Sie einfach "
                "die vorhandenen Ziffern.",
                "Information", vcl::MB_OK | vcl::MB_ICONINFORMATION);
            key = 0;
            return;
        }
    }
    TNbxBaseEdit::KeyDown(key, shift);
}

void TNbxEdit::InputChar(char32_t key) {
    // This filter comes before the mask: with both set, a letter for the 'b' place is dropped here
    // already.
    if (nrOnly_ &&
        !(key == 3 || key == 8 || key == 22 || key == 24 || key == U'.' || (key >= U'0' && key <= U'9')))
        return;
    if (!dokNrMask_.empty()) {
        const QString before = QText();
        MaskChar(key);
        if (QText() != before) ChangedByUser();
        return;
    }
    TNbxBaseEdit::InputChar(key);
}

// Works out which mask place the caret stands for and lets the character in only if it fits;
// otherwise the text stays as it is. The letter at 'b' may be missing, in which case the text runs
// one place behind the mask and shift makes up for it.
void TNbxEdit::MaskChar(char32_t key) {
    const std::string& mask = dokNrMask_;
    const int caret = SelStart() & 0xFF;
    SetSel(caret, 0);
    const int len = static_cast<int>(QText().size());
    const int maskLen = static_cast<int>(mask.size());
    const bool complete = len >= maskLen;
    const int pB = static_cast<int>(mask.find('b')) + 1;

    if (key == 8) {
        if (complete && MaskAt(mask, caret) == 'b') DefaultChar(key);
        return;
    }
    // With "nnnnnb/jj" and "12345" typed, '/' at caret 5 skips the letter: shift is 1 and place 7
    // matches. At caret 6 the text is still shorter than the mask, so the next digit is checked
    // against place 8, the first 'j'. A letter at caret 5 keeps shift 0 and goes into place 6.
    int shift = pB > 0 && pB <= caret && len < maskLen ? 1 : 0;
    if (shift == 0 && MaskAt(mask, caret + 1) == 'b' && !IsUpperLetter(Upper(key))) shift = 1;
    const char c = MaskAt(mask, caret + shift + 1);
    const bool digit = key >= U'0' && key <= U'9';
    // Typing replaces the character at the caret; at the end of the text SetSel finds nothing to
    // select, and the character is appended.
    auto accept = [&](char32_t typed) {
        SetSel(caret, 1);
        DefaultChar(typed);
    };
    switch (c) {
        case 'b':
            if (IsUpperLetter(Upper(key))) {
                // A letter replaces the old one only in a complete number. In a shorter one it is
                // inserted, so "12345/24" becomes "12345A/24" and nothing after it is lost.
                if (complete) SetSel(caret, 1);
                DefaultChar(Upper(key));
            } else if (key == static_cast<unsigned char>(MaskAt(mask, caret + 2 - shift))) {
                accept(key);
            }
            return;
        case 'g':
            // The first 'g' takes 0 to 3, while one that follows another 'g' takes any digit: 3
            // then 1 passes, a leading 4 doesn't. The 'm' places work alike, with 0 and 1 at the
            // front.
            if ((key >= U'0' && key <= U'3') || (digit && MaskAt(mask, caret + shift) == 'g')) accept(key);
            return;
        case 'j':
            if (key == U'0' || key == U'1' || key == U'2' || key == U'9')
                accept(key);
            else if (MaskAt(mask, caret + shift + 2) == 'j')
                return;
            else if (digit)
                accept(key);
            return;
        case 'm':
            if (key == U'0' || key == U'1' || (digit && MaskAt(mask, caret + shift) == 'm')) accept(key);
            return;
        case 'n':
            if (digit) accept(key);
            return;
        case '\0':
            return;
        default:
            if (key == static_cast<unsigned char>(c)) accept(key);
            return;
    }
}

void TNbxEdit::InputPaste() {
    // Pasted text can't be checked place by place, so a mask rules out pasting, just as InputCut
    // below does nothing under one.
    if (!dokNrMask_.empty()) return;
    if (nrOnly_ && !ReadOnly()) {
        QClipboard* cb = QApplication::clipboard();
        const QString text = cb->text().trimmed();
        QString cleaned;
        for (QChar c : text) {
            if (c == QLatin1Char(' ')) continue;
            // isDigit() is also true for the digits of other scripts, hence the limit to ASCII.
            // One wrong character, including a line break inside the text, refuses the whole paste
            // and leaves the clipboard as it was.
            if (!c.isDigit() || c.unicode() > 0x7F) {
                vcl::GetDialogs().MessageBox(
                    "Die Zwischenablage enthält Zeichen, die hier nicht eingefügt werden können.\nAn dieser "
                    "Stelle sind nur Ziffern erlaubt.",
                    "Information", vcl::MB_OK | vcl::MB_ICONINFORMATION);
                return;
            }
            cleaned += c;
        }
        // DefaultPaste reads the clipboard itself, so the cleaned text has to be put there first:
        // "12 345" is inserted as "12345", and the clipboard holds that form afterwards.
        cb->setText(cleaned);
    }
    TNbxBaseEdit::InputPaste();
}

void TNbxEdit::InputCut() {
    if (dokNrMask_.empty()) TNbxBaseEdit::InputCut();
}

}  // namespace ui
