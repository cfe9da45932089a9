/*
 * Implements a right-aligned number edit that keeps the shown text and value_ in step. Typed
 * characters, delete, paste and cut all end in Machine, which lets the plain edit make the change
 * and then rebuilds the whole number from the resulting text. Values set by code go through
 * SetCurrentValue or SetText instead and raise no change event of their own. The sign of d_
 * selects the format: 0 or more is a fixed number of decimals, a negative value leaves them free.
 */
#include "ui/NumEdit.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "runtime/OptionCatalogue.h"
#include "runtime/Rounding.h"
#include "runtime/VrOptions.h"
#include "ui/Calculator.h"

namespace ui {

namespace {
// Through unsigned char, so a separator of 0x80 or above is not sign-extended into another
// character.
QChar DecSep() {
    return QChar(static_cast<char16_t>(static_cast<unsigned char>(rtl::FormatSettings().DecimalSeparator)));
}
QChar ThouSep() {
    return QChar(static_cast<char16_t>(static_cast<unsigned char>(rtl::FormatSettings().ThousandSeparator)));
}
int InputMode() {
    // Without an options object the mode is 0.
    return runtime::VrOptions ? runtime::VrOptions->GetIntEntry(runtime::ieNumEditInputMode) : 0;
}
// Returns false for text that does not convert and for infinity or NaN. Exceptions other than
// EConvertError pass through to the caller.
bool TryParse(const std::string& text, double& value) {
    try {
        value = runtime::StrToFloatNoThousands(text);
        return std::isfinite(value);
    } catch (const rtl::EConvertError&) {
        return false;
    }
}
}  // namespace

TNumEdit::TNumEdit(vcl::TComponent* owner) : TNbxBaseEdit(owner) {
    Line()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Line()->setMaxLength(255);
    SetText("0");
}

void TNumEdit::SetCurrentValue(double value) {
    // A forbidden negative value is dropped silently; text and value stay as they were.
    if (value < 0 && !minusEnabled_) return;
    value_ = value;
    // Free input passes a negative count, with up to 9 places while focused and maxSetDec_
    // otherwise. Only the text is shortened by this; value_ keeps what was passed in.
    const int decimals = d_ >= 0 ? d_ : -(Focused() ? 9 : maxSetDec_);
    // The number text: grouped, a blank after a leading minus, trailing zeros of free input gone.
    ShowText(QString::fromStdString(runtime::FormatNumberDecimals(decimals, value)));
    if (selfEnable_) SetReadOnly(false);
}

void TNumEdit::SetText(std::string_view text) {
    double v = 0;
    if (TryParse(std::string(text), v)) {
        SetCurrentValue(v);
        textIsValid_ = true;
        if (selfEnable_) SetReadOnly(false);
        return;
    }
    // Text that is no number shows as asterisks with the value 0. With selfDisable_ the edit is
    // also locked, and a later valid text unlocks it if selfEnable_ is set.
    value_ = 0;
    ShowText(QStringLiteral("*****"));
    textIsValid_ = false;
    if (selfDisable_) SetReadOnly(true);
}

void TNumEdit::SetDecimals(TNumEditDecimals d) {
    // The enumerator's number is one above the decimals: 0 becomes -1 for free input, 3 becomes
    // two fixed decimals. The value is then shown again in the new format.
    d_ = static_cast<int>(d) - 1;
    SetCurrentValue(value_);
}

void TNumEdit::SetMaxSetDec(int v) {
    // A count outside 0 to 9 is ignored, and a new one shows the next time the value is formatted.
    if (v >= 0 && v <= 9) maxSetDec_ = v;
}

void TNumEdit::SetMinusEnabled(bool v) {
    minusEnabled_ = v;
    if (v) return;
    // Forbidding the minus turns a shown "- 12" into "12" and the value into 12, and reports the
    // change. Without a minus in the text nothing is reported.
    QString t = QText();
    const auto at = t.indexOf(QStringLiteral("- "));
    if (at >= 0) {
        t.remove(at, 2);
        ShowText(t);
        value_ = std::fabs(value_);
        FireChangeValue();
    }
}

void TNumEdit::FireChangeValue() {
    if (OnChangeValue) OnChangeValue(this);
}

void TNumEdit::OpenCalculator() {
    // The calculator works on a copy, so leaving it without a result keeps the value.
    double v = value_;
    if (ExecuteCalculator(v, d_ >= 0 ? d_ : -3)) {
        SetCurrentValue(v);
        FireChangeValue();
    }
}

bool TNumEdit::HandleEvent(QObject* watched, QEvent* event) {
    if (watched == Widget() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && rechner_ && !ReadOnly()) {
        SetFocus();
        OpenCalculator();
        return true;
    }
    return TNbxBaseEdit::HandleEvent(watched, event);
}

void TNumEdit::KeyPress(char32_t& key) {
    vcl::TEdit::KeyPress(key);  // OnKeyPress
    // A handler may have cleared the key. Enter and Escape stay in it for whoever handles them
    // next.
    if (key == 0 || key == U'\r' || key == 0x1B) return;
    if ((key == U'#' || key == U'=') && rechner_ && !ReadOnly()) {
        key = 0;
        OpenCalculator();
        return;
    }
    InputChar(key);
    // Machine has already put the character in, so the key is cleared to keep it from being
    // entered a second time.
    key = 0;
}

void TNumEdit::KeyDown(vcl::WORD& key, vcl::TShiftState shift) {
    // An undo would bring back a text without its value: the number has no undo.
    if ((shift & vcl::ssCtrl) && (key == 'Z' || key == 'Y')) {
        key = 0;
        return;
    }
    TNbxBaseEdit::KeyDown(key, shift);
}

void TNumEdit::InputChar(char32_t key) {
    Machine(Input::Char, key);
}
void TNumEdit::InputDelete() {
    Machine(Input::Delete, 0);
}
void TNumEdit::InputPaste() {
    Machine(Input::Paste, 0);
}
void TNumEdit::InputCut() {
    Machine(Input::Cut, 0);
}

void TNumEdit::DoEnter() {
    TNbxBaseEdit::DoEnter();
    if (AutoSelect()) {
        const int s = SelStart();
        // Selects from the present selection start to the end, not the whole text.
        SetSel(s, static_cast<int>(QText().size()) - s);
    }
}

void TNumEdit::DoExit() {
    if (d_ < 0) {
        QString t = QText();
        // Free input may end in a bare separator, such as "12,". It is dropped from the text and
        // the value is unaffected.
        if (t.endsWith(DecSep())) {
            t.chop(1);
            ShowText(t);
        }
    }
    TNbxBaseEdit::DoExit();
}

bool TNumEdit::Accepted(char32_t k) const {
    return k == 8 || (k == U'-' && minusEnabled_) || (k >= U'0' && k <= U'9') || k == DecSep().unicode();
}

// S is the selection start, L its length and T the number of characters behind it. P is the
// decimal place at the caret, or 0 outside the decimals: in "1,25" with two decimals, caret 2
// gives 2 + 2 - 4 + 1 = 1 and caret 3 gives 2.
void TNumEdit::Machine(Input kind, char32_t k) {
    if (ReadOnly()) return;
    const QString dec = DecSep(), thou = ThouSep();
    const QString oldText = QText();
    const int len = static_cast<int>(oldText.size());
    int S = SelStart();
    const int L = SelLength();
    const int oldS = S;
    int T = len - S - L;
    const int D = d_;
    int P = 0;
    if (D >= 1) {
        P = D + S - len + 1;
        if (P < 0 || P > D) P = 0;
    }
    bool sepTyped = false, backInDecimals = false;
    auto isBlankOrSep = [&](QChar c) {
        return c == QLatin1Char(' ') || c == thou[0] || (D > 0 && c == dec[0]);
    };

    if (kind == Input::Delete) {
        if (L == 0) {
            // Group marks, blanks and a fixed separator come back in the rebuild, so deleting one
            // would change nothing. The caret steps over it and the digit behind goes.
            if (S + 1 < len && isBlankOrSep(oldText[S])) {
                ++S;
                --T;
                SetSel(S, 0);
            }
            --T;
        }
    } else if (kind == Input::Char) {
        // Comma and point both count as the decimal separator, whichever is configured.
        if (k == U',' || k == U'.') k = dec[0].unicode();
        sepTyped = D > 0 && k == dec[0].unicode();
        if (sepTyped) P = 0;
        if (!Accepted(k)) return;
        if (D > 0 && InputMode() == 1) {
            if (T == 0 && L == 0 && k != 8) return;
            // The selection reaches over the separator. With "123,45" fully selected the decimals
            // become 00 and only "123" stays selected, so typing 7 gives "7,00" with the caret
            // before the separator.
            if (T == 0 && L > D) {
                QString zeroed = oldText;
                for (int i = len - D; i < len; ++i)
                    zeroed[i] = QLatin1Char('0');
                SetText(zeroed.toStdString());
                SetSel(S, L - (D + 1));
                T = D + 1;
            }
        }
        if (k == 8 && L == 0) {
            // The same step for backspace, to the left: the digit ahead of the mark is removed.
            if (S > 1 && isBlankOrSep(oldText[S - 1])) {
                --S;
                SetSel(S, 0);
            }
            if (P > 0) backInDecimals = true;
        }
        if (k == U'-') {
            if (SelLength() == 0) SetSel(1, 0);
            P = 0;
        }
        // Within the decimals a digit overwrites the next one: 7 typed behind the separator of
        // "1,25" gives "1,75".
        if (P > 0 && k >= U'0' && k <= U'9' && SelLength() == 0) SetSel(SelStart(), 1);
    }

    // What the plain edit does with it.
    switch (kind) {
        case Input::Char:
            DefaultChar(k);
            break;
        case Input::Delete:
            DefaultDelete();
            break;
        case Input::Paste:
            DefaultPaste();
            break;
        case Input::Cut:
            DefaultCut();
            break;
    }

    // Rebuild the number from what the edit now shows.
    const QString text = QText();
    QString digits;
    bool neg = false;
    int sepPos = -1, decPos = -1;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('-')) {
            // Each minus flips the sign wherever it stands, so typing one into a negative number
            // makes it positive.
            if (minusEnabled_) neg = !neg;
        } else if (c == QLatin1Char('0')) {
            // Leading zeros are skipped; they are added again below where the format needs them.
            if (!digits.isEmpty()) digits += c;
        } else if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) {
            digits += c;
        } else if (c == dec[0]) {
            if (D < 0) {
                if (sepPos < 0) {
                    if (digits.isEmpty()) digits += QLatin1Char('0');
                    digits += c;
                    sepPos = static_cast<int>(digits.size());
                }
            } else if (decPos < 0 && ((sepTyped && i + 1 == oldS + 1) || P > 0)) {
                digits += c;
                decPos = static_cast<int>(digits.size());
            }
        } else if (c == QLatin1Char(' ') || c == thou[0]) {
            continue;
        } else {
            // A foreign character, from a paste for instance, undoes the whole change. The value
            // has not been touched yet.
            ShowText(oldText);
            SetSel(oldS, L);
            return;
        }
    }

    if (D <= 0) {
        if (digits.isEmpty()) digits = QStringLiteral("0");
        if (sepPos < 0) sepPos = static_cast<int>(digits.size()) + 1;
    } else if (decPos < 0) {
        // With two decimals "5" is padded to "005" and becomes "0,05".
        while (digits.size() <= D)
            digits.prepend(QLatin1Char('0'));
        digits.insert(digits.size() - D, dec);
        sepPos = static_cast<int>(digits.size()) - D;
    } else {
        if (decPos == 1) {
            digits.prepend(QLatin1Char('0'));
            ++decPos;
        }
        // Decimals beyond D are cut off and missing ones filled with zeros, so "1,5" becomes
        // "1,50".
        QString tail = digits.mid(decPos);
        tail = tail.left(D);
        while (tail.size() < D)
            tail += QLatin1Char('0');
        digits = digits.left(decPos) + tail;
        sepPos = decPos;
    }
    // Group marks before the separator: three at most.
    if (sepPos > 4) digits.insert(sepPos - 4, thou);
    // Marks go in from right to left, so the earlier ones do not shift the later positions:
    // "1234567,00" has sepPos 8 and gets marks at 4 and then at 1.
    if (sepPos > 7) digits.insert(sepPos - 7, thou);
    if (sepPos > 10) digits.insert(sepPos - 10, thou);
    if (neg) digits.prepend(QStringLiteral("- "));

    const double before = value_;
    double v = 0;
    TryParse(digits.toStdString(), v);
    value_ = v;
    ShowText(digits);

    int caret = 0;
    if (decPos <= 0) {
        // Counting from the right end keeps the caret beside the same digits although marks to its
        // left come and go.
        caret = static_cast<int>(digits.size()) - T;
    } else {
        // Here the caret is counted from the separator, past the group marks and the two
        // characters of a minus. Backspace at place 2 of "1,25" gives "1,50" and 2 + 2 - 2 = 2,
        // right behind the separator.
        caret = decPos + static_cast<int>(digits.count(thou[0])) + (neg ? 2 : 0) + P;
        if (kind == Input::Delete) caret -= 1;
        if (backInDecimals) caret -= P == 1 ? 1 : 2;
    }
    SetSel(caret, 0);
    // An edit that leaves the number equal, such as typing the separator where it already stands,
    // raises no event.
    if (value_ != before || std::isnan(before) || std::isnan(value_)) FireChangeValue();
}

}  // namespace ui
