#pragma once
// The calculator of the numeric edits: an input line evaluated as a formula on every
// change, a result display, buttons that type into the line, and a page for percentages
// of the displayed value ("davon", "plus", "minus", and the net amount of a gross one).

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "ui/Formula.h"
#include "ui/NbxEdit.h"
#include "ui/NumEdit.h"

namespace ui {

class TCalculatorDlg : public vcl::TForm {
  public:
    explicit TCalculatorDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TCalculatorDlg"; }

    TNumEdit* NumEdit_Result;
    TNbxEdit* NbxEdit_Input;
    vcl::TButton* Button_Ok;
    vcl::TButton* Button_Cancel;
    vcl::TPageControl* PageControl;
    // On the percentage page.
    TNumEdit* NumEdit_Basis;
    TNumEdit* NumEdit_Prozent;
    vcl::TRadioButton* Radio_Davon;
    vcl::TRadioButton* Radio_Plus;
    vcl::TRadioButton* Radio_Minus;
    vcl::TRadioButton* Radio_Netto;
    vcl::TButton* Button_AusAnzeige;

    // Whether the input line holds a formula that could be read.
    bool FormulaValid() const { return valid_; }
    // The buttons typing into the input line, by their first character ("7", "+", "(" ...).
    vcl::TButton* KeyButton(char c) const;
    vcl::TButton* Button_Clear;
    vcl::TButton* Button_Left;
    vcl::TButton* Button_Right;
    vcl::TButton* Button_BackDel;
    vcl::TButton* Button_Del;

  protected:
    void DoShow() override;

  private:
    void InputChanged();
    void PageChanged();
    void TakeFromDisplay();
    void Recalculate();
    void TypeChar(char c);
    bool valid_ = true;
    std::vector<vcl::TButton*> keys_;
};

// Opens the calculator on a value. A negative `decimals` shows as many decimals as typed,
// at most -decimals; otherwise exactly `decimals`. True when the user took the result;
// `value` is the display's value afterwards in either case.
bool ExecuteCalculator(double& value, int decimals);

}  // namespace ui
