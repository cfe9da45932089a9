/*
 * Evaluates what is typed as a formula and keeps the outcome in NumEdit_Result, which is the one
 * place both pages write to and ExecuteCalculator reads from. On the first page, keys and buttons
 * change the input line, and InputChanged evaluates it. Switching to the second page copies the
 * display into NumEdit_Basis, and Recalculate derives the display from base, percentage and chosen
 * mode. Switching back turns the display into the new input text, so a calculation can go on
 * across both pages.
 */
#include "ui/Calculator.h"

#include <QLineEdit>
#include <cmath>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"
#include "runtime/Rounding.h"

namespace ui {

namespace {
// One string per button row; each character is both the caption and what the button types. The
// last row is one short, and Button_Clear takes its fifth column.
const char* const kKeyRows[] = {"789/(", "456*)", "123-^", "0,+!"};

vcl::TButton* MakeButton(vcl::TComponent* owner, vcl::TWinControl* parent, std::string_view caption, int x,
                         int y, int w, int h) {
    auto* b = new vcl::TButton(owner);
    b->SetParent(parent);
    b->SetCaption(caption);
    b->SetBounds(x, y, w, h);
    // A click must not take the keyboard focus from the input line, so the user can mix buttons
    // and typing.
    b->Widget()->setFocusPolicy(Qt::NoFocus);
    return b;
}
}  // namespace

TCalculatorDlg::TCalculatorDlg(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetName("CalculatorDlg");
    SetCaption("Varlo - Rechner");
    SetPosition(vcl::TPosition::poScreenCenter);
    SetBorderStyle(vcl::TBorderStyle::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    SetKeyPreview(true);
    SetClientSize(400, 330);

    NumEdit_Result = new TNumEdit(this);
    NumEdit_Result->SetName("NumEdit_Result");
    NumEdit_Result->SetParent(this);
    NumEdit_Result->SetBounds(8, 8, 384, 24);
    NumEdit_Result->SetRechnerOnRightClick(false);
    NumEdit_Result->SetReadOnly(true);

    NbxEdit_Input = new TNbxEdit(this);
    NbxEdit_Input->SetName("NbxEdit_Input");
    NbxEdit_Input->SetParent(this);
    NbxEdit_Input->SetBounds(8, 40, 384, 24);
    // InputChanged uses PageControl and Button_Ok, which are created further down, so the
    // constructor must not set the input text before they exist.
    NbxEdit_Input->OnChange = [this](vcl::TObject*) { InputChanged(); };
    // A comma with no digit before it starts a number: "0" goes first.
    NbxEdit_Input->OnKeyPress = [this](vcl::TObject*, char32_t& key) {
        // The handler inserts only the zero; the comma itself follows from the key press or from
        // TypeChar. After "2*" a comma thus gives "2*0,", after "2" just "2,".
        if (key != U',') return;
        auto* line = static_cast<QLineEdit*>(NbxEdit_Input->Widget());
        const int caret = NbxEdit_Input->SelStart();
        const QString t = line->text();
        if (caret == 0 || caret > t.size() || !t[caret - 1].isDigit()) line->insert(QStringLiteral("0"));
    };

    PageControl = new vcl::TPageControl(this);
    PageControl->SetName("PageControl");
    PageControl->SetParent(this);
    PageControl->SetBounds(8, 72, 384, 212);
    vcl::TCustomControl* normal = PageControl->AddPage("    normal    ");
    vcl::TCustomControl* percent = PageControl->AddPage("  prozentual  ");
    // Assigned only after both pages are added, so adding them cannot reach PageChanged, which
    // uses the percentage fields created below.
    PageControl->OnChange = [this](vcl::TObject*) { PageChanged(); };

    const int bw = 40, bh = 30;
    for (int row = 0; row < 4; ++row) {
        const std::string_view keys = kKeyRows[row];
        for (std::size_t col = 0; col < keys.size(); ++col) {
            const char c = keys[col];
            auto* b = MakeButton(this, normal, std::string(1, c), 6 + static_cast<int>(col) * (bw + 4),
                                 6 + row * (bh + 4), bw, bh);
            // The number is the count of keys so far, so the names run from Button_Key0 to
            // Button_Key18 in reading order.
            b->SetName(std::string("Button_Key") + std::to_string(keys_.size()));
            b->OnClick = [this, c](vcl::TObject*) { TypeChar(c); };
            keys_.push_back(b);
        }
    }
    Button_Clear = MakeButton(this, normal, "C", 6 + 3 * (bw + 4) + bw + 4, 6 + 3 * (bh + 4), bw, bh);
    Button_Clear->OnClick = [this](vcl::TObject*) {
        NbxEdit_Input->SetText("");
        NbxEdit_Input->SetFocus();
    };
    // The cast relies on the input's widget being a QLineEdit, as in TypeChar and DoShow. The
    // handlers below keep a copy of this lambda, which holds only the form pointer.
    auto line = [this] { return static_cast<QLineEdit*>(NbxEdit_Input->Widget()); };
    const int cx = 6 + 5 * (bw + 4) + 20;
    Button_Left = MakeButton(this, normal, "<", cx, 6, 56, bh);
    Button_Left->SetHint("Cursor nach links");
    Button_Left->OnClick = [line](vcl::TObject*) { line()->cursorBackward(false); };
    Button_Right = MakeButton(this, normal, ">", cx + 60, 6, 56, bh);
    Button_Right->SetHint("Cursor nach rechts");
    Button_Right->OnClick = [line](vcl::TObject*) { line()->cursorForward(false); };
    Button_BackDel = MakeButton(this, normal, "<-", cx, 6 + bh + 4, 56, bh);
    Button_BackDel->SetHint("Zeichen links vom Cursor löschen");
    Button_BackDel->OnClick = [line](vcl::TObject*) { line()->backspace(); };
    Button_Del = MakeButton(this, normal, "->", cx + 60, 6 + bh + 4, 56, bh);
    Button_Del->SetHint("Zeichen rechts vom Cursor löschen");
    Button_Del->OnClick = [line](vcl::TObject*) { line()->del(); };

    NumEdit_Basis = new TNumEdit(this);
    NumEdit_Basis->SetName("NumEdit_Basis");
    NumEdit_Basis->SetParent(percent);
    NumEdit_Basis->SetBounds(124, 10, 120, 24);
    NumEdit_Basis->SetLabelCaption("Basis");
    NumEdit_Basis->SetRechnerOnRightClick(false);
    NumEdit_Basis->OnChangeValue = [this](vcl::TObject*) { Recalculate(); };
    Button_AusAnzeige = new vcl::TButton(this);
    Button_AusAnzeige->SetParent(percent);
    Button_AusAnzeige->SetCaption("aus Anzeige übernehmen");
    Button_AusAnzeige->SetBounds(124, 40, 190, 26);
    Button_AusAnzeige->OnClick = [this](vcl::TObject*) { TakeFromDisplay(); };

    NumEdit_Prozent = new TNumEdit(this);
    NumEdit_Prozent->SetName("NumEdit_Prozent");
    NumEdit_Prozent->SetParent(percent);
    NumEdit_Prozent->SetDecimals(TNumEditDecimals::edTwo);
    NumEdit_Prozent->SetRechnerOnRightClick(false);
    NumEdit_Prozent->SetLabelRightCaption("%");
    NumEdit_Prozent->OnChangeValue = [this](vcl::TObject*) { Recalculate(); };
    const char* captions[] = {" davon", " plus", " minus", " \"Netto\" bei"};
    // Addresses of the members, so the loop can store each button in its own one; the order must
    // match `captions`.
    vcl::TRadioButton** radios[] = {&Radio_Davon, &Radio_Plus, &Radio_Minus, &Radio_Netto};
    for (int i = 0; i < 4; ++i) {
        auto* r = new vcl::TRadioButton(this);
        r->SetParent(percent);
        r->SetCaption(captions[i]);
        r->SetBounds(8, 76 + i * 26, 110, 22);
        // This is the only place that gives NumEdit_Prozent its bounds. The third button, for
        // instance, has its top at 76 + 2 * 26 = 128, and the field moves there.
        r->OnClick = [this, r](vcl::TObject*) {
            // The percentage field stands beside the chosen mode.
            NumEdit_Prozent->SetBounds(124, r->Top(), 90, 22);
            if (NumEdit_Prozent->CanFocus()) NumEdit_Prozent->SetFocus();
            Recalculate();
        };
        *radios[i] = r;
    }
    Radio_Davon->SetChecked(true);

    Button_Ok = new vcl::TButton(this);
    Button_Ok->SetName("Button_Ok");
    Button_Ok->SetParent(this);
    Button_Ok->SetCaption("Ergebnis übernehen");
    Button_Ok->SetBounds(8, 294, 180, 28);
    // Enter presses this button, so disabling it in InputChanged also keeps Enter from accepting
    // an unreadable formula.
    Button_Ok->SetDefault(true);
    Button_Ok->SetModalResult(vcl::mrOk);
    Button_Cancel = new vcl::TButton(this);
    Button_Cancel->SetName("Button_Cancel");
    Button_Cancel->SetParent(this);
    Button_Cancel->SetCaption("Schließen ohne Übernahme");
    Button_Cancel->SetBounds(196, 294, 196, 28);
    Button_Cancel->SetCancel(true);
    Button_Cancel->SetModalResult(vcl::mrCancel);
    SetActiveControl(NbxEdit_Input);
}

// Searches the typing buttons only. Clear, cursor and delete buttons are not in keys_, so their
// captions give nullptr.
vcl::TButton* TCalculatorDlg::KeyButton(char c) const {
    for (vcl::TButton* b : keys_)
        if (b->Caption() == std::string(1, c)) return b;
    return nullptr;
}

void TCalculatorDlg::TypeChar(char c) {
    NbxEdit_Input->SetFocus();
    // Going through unsigned char keeps a negative char from turning into a huge code point.
    char32_t key = static_cast<unsigned char>(c);
    // The button types as the key would, so the comma rule holds for it too.
    if (NbxEdit_Input->OnKeyPress) NbxEdit_Input->OnKeyPress(NbxEdit_Input, key);
    // insert() does not raise a key press, which is why the handler was called by hand first. It
    // replaces selected text and otherwise writes at the caret.
    static_cast<QLineEdit*>(NbxEdit_Input->Widget())->insert(QString(QChar(static_cast<char16_t>(key))));
}

void TCalculatorDlg::DoShow() {
    PageControl->SetActivePageIndex(0);
    // Needed because ExecuteCalculator leaves the line untouched for a value near zero, so nothing
    // has been evaluated yet.
    InputChanged();
    auto* line = static_cast<QLineEdit*>(NbxEdit_Input->Widget());
    line->setCursorPosition(static_cast<int>(line->text().size()));
    vcl::TForm::DoShow();
}

void TCalculatorDlg::InputChanged() {
    const TFormulaResult r = EvaluateFormula(NbxEdit_Input->Text());
    // Only a positive position is an error. An empty line reports -1 and counts as valid, while
    // "4/0" reports 4 and blocks both the OK button and the percentage page, which would take its
    // base from the display.
    valid_ = r.ErrorPos <= 0;
    NumEdit_Result->SetCurrentValue(r.Value);
    NumEdit_Result->SetFontColor(!valid_, vcl::clRed, vcl::clWindowText);
    Button_Ok->SetEnabled(valid_);
    PageControl->SetPageEnabled(1, valid_);
}

void TCalculatorDlg::PageChanged() {
    if (PageControl->ActivePageIndex() == 1) {
        TakeFromDisplay();
    } else {
        // Carries the percentage result over as input, so 130,90 on the display becomes the
        // formula "130,90" and can be extended there.
        NbxEdit_Input->SetText(NumEdit_Result->Text());
        NbxEdit_Input->SetFocus();
    }
}

// Makes the displayed value the new base. Used on entering the page and by Button_AusAnzeige, so
// percentages can be chained: 119 plus 10% shows 130,90, which then becomes the base.
void TCalculatorDlg::TakeFromDisplay() {
    // The number format is copied before the value, so the base is set under the same decimals as
    // the display.
    NumEdit_Basis->SetDecimals(NumEdit_Result->Decimals());
    NumEdit_Basis->SetMaxSetDec(NumEdit_Result->MaxSetDec());
    NumEdit_Basis->SetCurrentValue(NumEdit_Result->CurrentValue());
    NumEdit_Prozent->SetCurrentValue(0);
    if (NumEdit_Prozent->CanFocus()) NumEdit_Prozent->SetFocus();
    // Called explicitly so the display is right even if the percentage was already 0. With "
    // davon" chosen the result is then 0, with the other modes the base.
    Recalculate();
}

void TCalculatorDlg::Recalculate() {
    // The fields also change while the first page is active; without this test they would
    // overwrite the formula's result.
    if (PageControl->ActivePageIndex() != 1) return;
    const double base = NumEdit_Basis->CurrentValue();
    const double p = NumEdit_Prozent->CurrentValue();
    double v = base;
    if (Radio_Davon->Checked()) {
        v = base * p / 100;
    } else if (Radio_Plus->Checked()) {
        v = base * (1 + p / 100);
    } else if (Radio_Minus->Checked()) {
        v = base * (1 - p / 100);
    } else if (Radio_Netto->Checked()) {
        // 1 + p / 100 would be 0 here. The base is shown before the message, so the display holds
        // a finite number while it is open and afterwards. A normal case: 119 at 19% gives 119 /
        // 1.19 = 100.
        if (p == -100) {
            NumEdit_Result->SetCurrentValue(base);
            vcl::ShowError(
                "Die Rückrechnung bei -100% führt auf einen\nunendlichen Wert und ist daher unzulässig !");
            return;
        }
        v = base / (1 + p / 100);
    }
    NumEdit_Result->SetCurrentValue(v);
}

bool ExecuteCalculator(double& value, int decimals) {
    std::unique_ptr<TCalculatorDlg> dlg(vcl::CreateForm<TCalculatorDlg>(nullptr));
    if (decimals < 0) {
        // With -3 the display follows the input, up to three decimals.
        dlg->NumEdit_Result->SetDecimals(TNumEditDecimals::edLikeInput);
        dlg->NumEdit_Result->SetMaxSetDec(-decimals);
    } else {
        // The enumerator is one above the number of decimals, so 2 is cast from 3; anything beyond
        // 9 is treated as 9.
        dlg->NumEdit_Result->SetDecimals(static_cast<TNumEditDecimals>(std::min(decimals, 9) + 1));
    }
    // A value this close to zero leaves the line empty, so typing starts at once instead of behind
    // a "0". Otherwise the display formats the value first and its text becomes the input: 12.5
    // with two decimals starts as "12,50".
    if (std::fabs(value) > 0.000001) {
        dlg->NumEdit_Result->SetCurrentValue(value);
        dlg->NbxEdit_Input->SetText(dlg->NumEdit_Result->Text());
    }
    const bool ok = dlg->ShowModal() == vcl::mrOk;
    try {
        // Reads the text rather than the stored value, so the caller gets the number as shown,
        // rounded to the display's decimals. The dialog object lives until this function returns,
        // so its controls can still be read after closing.
        value = runtime::StrToFloatNoThousands(dlg->NumEdit_Result->Text());
    } catch (const rtl::EConvertError&) {
        // the display always holds a number; keep the value if it does not
    }
    return ok;
}

}  // namespace ui
