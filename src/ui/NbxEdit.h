#pragma once
// The suite's single-line edit and the base of all its edits: bold text, three state colours
// that follow the configuration (editable, read-only, focused), a caption on the left (a
// label or a button) and one on the right (an own label or another label). TNbxEdit adds
// alignment, a digits-only mode and the overtype input of document numbers in a number mask.
//
// Input runs as on the platform's edit: a typed character first passes OnKeyPress, then the
// edit's own rules, then the edit's default handling (insert, delete, paste), which the
// derived edits replace or wrap. OnChange fires on every change of the text; OnChangeByUser
// only where a derived edit says the user changed it.

#include <QString>
#include <functional>
#include <string>
#include <string_view>

#include "platform/rtl/Text.h"
#include "platform/vcl/Controls.h"

class QLineEdit;

namespace ui {

enum class TLeftControlType { lctLabel, lctButton, lctFlatButton };

constexpr vcl::TColor kFocusedEditColor = 0x00C8FCFF;

// What a hint is about to show; the handler may change or empty the text.
struct THintInfo {
    std::string HintStr;
};
using TOnSpecialHintEvent = std::function<void(vcl::TControl* sender, THintInfo& hintInfo)>;

// The configured colours of editable and read-only edits, when the configuration
// highlights them (used by every edit of the suite).
vcl::TColor EffectiveEnabledColor(vcl::TColor stored);
vcl::TColor EffectiveDisabledColor(vcl::TColor stored);
bool EditStylingEnabled();

class TNbxBaseEdit : public vcl::TEdit {
  public:
    explicit TNbxBaseEdit(vcl::TComponent* owner);
    ~TNbxBaseEdit() override;
    std::string ClassName() const override { return "TNbxBaseEdit"; }

    // Effective colours (the configuration's where it highlights edits).
    vcl::TColor EnabledColor() const { return EffectiveEnabledColor(enabledColor_); }
    vcl::TColor DisabledColor() const { return EffectiveDisabledColor(disabledColor_); }
    vcl::TColor FocusedColor() const { return focusedColor_; }
    void SetEnabledColor(vcl::TColor c);
    void SetDisabledColor(vcl::TColor c);
    void SetFocusedColor(vcl::TColor c);

    std::string LabelCaption() const { return labelCaption_; }
    virtual void SetLabelCaption(std::string_view caption);
    int LabelSpacing() const { return labelSpacing_; }
    virtual void SetLabelSpacing(int v);
    int LabelVSpacing() const { return labelVSpacing_; }
    void SetLabelVSpacing(int v);
    std::string LabelRightCaption() const { return labelRightCaption_; }
    virtual void SetLabelRightCaption(std::string_view caption);
    int LabelRightSpacing() const { return labelRightSpacing_; }
    void SetLabelRightSpacing(int v);
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int v);
    TLeftControlType LeftControlType() const { return leftControlType_; }
    void SetLeftControlType(TLeftControlType t);
    // When set, the right caption is written into this label instead of an own one.
    vcl::TLabel* CaptionField() const { return captionField_; }
    void SetCaptionField(vcl::TLabel* label);

    // Read-only edits show the disabled colour and leave the tab order; the derived edits
    // also switch their buttons.
    virtual void SetReadOnly(bool v);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v);
    void SetAutoSelect(bool v) { autoSelect_ = v; }
    bool AutoSelect() const { return autoSelect_; }

    virtual void UpdateColor();
    virtual void DoButtonClick();
    rtl::AnsiString GetAnsiText() const { return rtl::AnsiString(Text()); }
    virtual void ReParent(vcl::TWinControl* parent);
    virtual bool IsDroppedDown() const { return false; }
    void SetFontColor(bool isSignal, vcl::TColor signalColor, vcl::TColor normalColor);

    vcl::TLabel* LeftLabel() const { return label_; }
    vcl::TSpeedButton* LeftButton() const { return button_; }
    vcl::TLabel* RightLabel() const { return rightLabel_; }

    void SetParent(vcl::TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool v) override;

    // Selection as the platform counts it (characters before the caret, length).
    int SelStart() const;
    int SelLength() const;
    void SetSel(int start, int length);

    vcl::TNotifyEvent OnButtonClick;
    // Called before the hint shows.
    TOnSpecialHintEvent OnSpecialHint;
    vcl::TNotifyEvent OnEnter;
    vcl::TNotifyEvent OnExit;

    bool HandleEvent(QObject* watched, QEvent* event) override;

  protected:
    QLineEdit* Line() const;
    void SetTextAlignment(vcl::TAlignment a);
    // The text is set without OnChangeByUser (OnChange fires when it differs).
    void ShowText(const QString& text);
    QString QText() const;

    void KeyPress(char32_t& key) override;
    void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
    // The edit's character handling after OnKeyPress; the default inserts the character
    // (backspace deletes) and reports a change by the user.
    virtual void InputChar(char32_t key);
    virtual void InputDelete();
    virtual void InputPaste();
    virtual void InputCut();
    // What the platform's edit does with a character, the delete key, a paste, a cut.
    void DefaultChar(char32_t key);
    void DefaultDelete();
    void DefaultPaste();
    void DefaultCut();
    // A change the user made; the base fires OnChangeByUser.
    virtual void ChangedByUser();
    // True for an edit whose every change of text goes through its own rules: the platform's
    // own editing keys (deleting to the end of the line or the whole line, undo, redo) do
    // nothing in it.
    virtual bool RulesItsText() const { return false; }
    virtual void DoEnter();
    virtual void DoExit();
    void PlaceLeftCaption();
    void PlaceRightCaption();

    bool inExit_ = false;

  private:
    vcl::TColor enabledColor_ = vcl::clWindow;
    vcl::TColor disabledColor_ = vcl::clBtnFace;
    vcl::TColor focusedColor_ = kFocusedEditColor;
    std::string labelCaption_;
    int labelSpacing_ = 8;
    int labelVSpacing_ = 0;
    std::string labelRightCaption_;
    int labelRightSpacing_ = 4;
    int buttonWidth_ = 53;
    TLeftControlType leftControlType_ = TLeftControlType::lctLabel;
    vcl::TLabel* captionField_ = nullptr;
    vcl::TLabel* label_ = nullptr;
    vcl::TSpeedButton* button_ = nullptr;
    vcl::TLabel* rightLabel_ = nullptr;
    bool tabStop_ = true;
    bool autoSelect_ = true;
};

class TNbxEdit : public TNbxBaseEdit {
  public:
    explicit TNbxEdit(vcl::TComponent* owner);
    std::string ClassName() const override { return "TNbxEdit"; }

    vcl::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(vcl::TAlignment a);
    bool NrOnly() const { return nrOnly_; }
    void SetNrOnly(bool v) { nrOnly_ = v; }
    // The document-number mask ("nnnnnb/jj" ...); while set, numbers are typed over it.
    std::string DokNrMask() const { return dokNrMask_; }
    void SetDokNrMask(std::string_view mask) { dokNrMask_ = std::string(mask); }
    rtl::AnsiString AnsiDokNrMask() const { return rtl::AnsiString(dokNrMask_); }

  protected:
    void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
    void InputChar(char32_t key) override;
    void InputPaste() override;
    void InputCut() override;
    bool RulesItsText() const override { return !dokNrMask_.empty(); }

  private:
    void MaskChar(char32_t key);
    vcl::TAlignment alignment_ = vcl::TAlignment::taLeftJustify;
    bool nrOnly_ = false;
    std::string dokNrMask_;
};

}  // namespace ui
