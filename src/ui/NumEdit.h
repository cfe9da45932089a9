#pragma once
// The numeric edit: one amount, kept as a value and shown as a grouped number in the
// program's number format. Every keystroke is handled as by a plain edit and the text is
// then rebuilt into the canonical number, the caret put back where the user expects it.
// Amounts with fixed decimals are typed like on a cash register: the decimal separator
// stays in place, digits typed at the end enter from the right, digits typed in the
// decimals overwrite. A right click, "#" or "=" opens the calculator on the value.

#include <QString>
#include <string>
#include <string_view>

#include "ui/NbxEdit.h"

namespace ui {

enum class TNumEditDecimals {
    edLikeInput,
    edInteger,
    edOne,
    edTwo,
    edThree,
    edFour,
    edFive,
    edSix,
    edSeven,
    edEight,
    edNine
};

class TNumEdit : public TNbxBaseEdit {
  public:
    explicit TNumEdit(vcl::TComponent* owner);
    std::string ClassName() const override { return "TNumEdit"; }

    double CurrentValue() const { return value_; }
    // Shows a value; a negative one is ignored while negatives are not allowed.
    void SetCurrentValue(double value);
    // Parses and shows the text; an unparsable one shows "*****" and gives value 0.
    void SetText(std::string_view text);
    bool TextIsValid() const { return textIsValid_; }

    TNumEditDecimals Decimals() const { return static_cast<TNumEditDecimals>(d_ + 1); }
    void SetDecimals(TNumEditDecimals d);
    bool MinusEnabled() const { return minusEnabled_; }
    void SetMinusEnabled(bool v);
    int MaxSetDec() const { return maxSetDec_; }
    void SetMaxSetDec(int v);
    bool SelfDisable() const { return selfDisable_; }
    void SetSelfDisable(bool v) { selfDisable_ = v; }
    bool SelfEnable() const { return selfEnable_; }
    void SetSelfEnable(bool v) { selfEnable_ = v; }
    bool RechnerOnRightClick() const { return rechner_; }
    void SetRechnerOnRightClick(bool v) { rechner_ = v; }

    // The value changed through the user, the calculator or MinusEnabled.
    vcl::TNotifyEvent OnChangeValue;

    // Opens the calculator on the value (right click, "#", "=").
    void OpenCalculator();

    bool HandleEvent(QObject* watched, QEvent* event) override;

  protected:
    void KeyPress(char32_t& key) override;
    void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
    void InputChar(char32_t key) override;
    void InputDelete() override;
    void InputPaste() override;
    void InputCut() override;
    void DoEnter() override;
    void DoExit() override;
    bool RulesItsText() const override { return true; }

  private:
    enum class Input { Char, Delete, Paste, Cut };
    void Machine(Input kind, char32_t key);
    bool Accepted(char32_t k) const;
    void FireChangeValue();

    int d_ = -1;  // -1 free input, 0 integer, 1..9 fixed decimals
    bool minusEnabled_ = true;
    int maxSetDec_ = 3;
    bool selfDisable_ = false;
    bool selfEnable_ = false;
    bool rechner_ = true;
    bool textIsValid_ = true;
    double value_ = 0;
};

}  // namespace ui
