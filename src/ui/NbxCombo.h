#pragma once
// The look of the suite's edits on a combo box, a label showing the currency, and a memo:
// the state colours, the bold font and the captions beside the control.

#include <string>
#include <string_view>

#include "platform/vcl/Controls.h"
#include "ui/NbxEdit.h"

namespace ui {

class TNbxComboBox : public vcl::TComboBox {
  public:
    explicit TNbxComboBox(vcl::TComponent* owner);
    std::string ClassName() const override { return "TNbxComboBox"; }

    vcl::TColor EnabledColor() const { return EffectiveEnabledColor(enabledColor_); }
    vcl::TColor DisabledColor() const { return EffectiveDisabledColor(disabledColor_); }
    vcl::TColor FocusedColor() const { return focusedColor_; }
    void SetEnabledColor(vcl::TColor c);
    void SetDisabledColor(vcl::TColor c);
    void SetFocusedColor(vcl::TColor c);

    bool ReadOnly() const { return readOnly_; }
    // Read-only: no drop-down, out of the tab order, no typing, the disabled colour.
    void SetReadOnly(bool v);
    bool TabStop() const { return tabStop_; }

    std::string LabelCaption() const { return labelCaption_; }
    void SetLabelCaption(std::string_view caption);
    void SetLabelSpacing(int v);
    void SetLabelVSpacing(int v);
    void SetLeftControlType(TLeftControlType t);
    void SetButtonWidth(int v);
    vcl::TLabel* LeftLabel() const { return label_; }
    vcl::TSpeedButton* LeftButton() const { return button_; }
    vcl::TNotifyEvent OnButtonClick;

    // The first item beginning with `s` (case counts); -1 for none or an empty `s`.
    int ItemBeginningWith(std::string_view s) const;
    void SetStyle(vcl::TComboBoxStyle style);
    rtl::AnsiString GetAnsiText() const { return rtl::AnsiString(Text()); }

    void SetParent(vcl::TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool v) override;
    bool HandleEvent(QObject* watched, QEvent* event) override;

  protected:
    void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
    void KeyPress(char32_t& key) override;

  private:
    void UpdateColor(bool focused);
    void PlaceCaption();
    vcl::TColor enabledColor_ = vcl::clWindow;
    vcl::TColor disabledColor_ = vcl::clBtnFace;
    vcl::TColor focusedColor_ = kFocusedEditColor;
    bool readOnly_ = false;
    bool tabStop_ = true;
    vcl::TComboBoxStyle loadedStyle_ = vcl::TComboBoxStyle::csDropDown;
    std::string labelCaption_;
    int labelSpacing_ = 8;
    int labelVSpacing_ = 0;
    int buttonWidth_ = 53;
    TLeftControlType leftControlType_ = TLeftControlType::lctLabel;
    vcl::TLabel* label_ = nullptr;
    vcl::TSpeedButton* button_ = nullptr;
};

// Shows the currency text of the configuration, with "/" and a unit when one is set.
class TCurrencyLabel : public vcl::TLabel {
  public:
    explicit TCurrencyLabel(vcl::TComponent* owner);
    std::string ClassName() const override { return "TCurrencyLabel"; }
    bool IsEURO() const { return isEuro_; }
    void SetIsEURO(bool v);
    std::string Einheit() const { return einheit_; }
    void SetEinheit(std::string_view unit);

  private:
    void UpdateCaption();
    bool isEuro_ = true;
    std::string einheit_;
};

class TNbxMemo : public vcl::TMemo {
  public:
    explicit TNbxMemo(vcl::TComponent* owner);
    std::string ClassName() const override { return "TNbxMemo"; }

    // The memo takes the configured colours whenever its own are the standard ones.
    vcl::TColor EnabledColor() const;
    vcl::TColor DisabledColor() const;
    void SetEnabledColor(vcl::TColor c);
    void SetDisabledColor(vcl::TColor c);
    void SetFocusedColor(vcl::TColor c);
    bool ReadOnly() const;
    void SetReadOnly(bool v);

    void SetLabelCaption(std::string_view caption);
    void SetLabelRightCaption(std::string_view caption);
    vcl::TLabel* LeftLabel() const { return label_; }
    vcl::TLabel* RightLabel() const { return rightLabel_; }
    rtl::AnsiString GetAnsiText() const { return rtl::AnsiString(Text()); }

    vcl::TNotifyEvent OnVScroll;
    vcl::TNotifyEvent OnHScroll;

    void SetParent(vcl::TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool v) override;
    bool HandleEvent(QObject* watched, QEvent* event) override;
    // The first line shown (for the wheel and the tests).
    int TopLine() const;

  private:
    void UpdateColor(bool focused);
    void PlaceLabels();
    vcl::TColor enabledColor_ = vcl::clWindow;
    vcl::TColor disabledColor_ = vcl::clBtnFace;
    vcl::TColor focusedColor_ = kFocusedEditColor;
    std::string labelCaption_, labelRightCaption_;
    vcl::TLabel* label_ = nullptr;
    vcl::TLabel* rightLabel_ = nullptr;
    int wheel_ = 0;
};

}  // namespace ui
