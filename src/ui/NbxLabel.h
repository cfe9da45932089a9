#pragma once
// A label that shows a number (amount, time, formatted value) in a colour that follows its
// sign, with a caption on its left (or above it) and one on its right, such as a unit. The
// captions are labels of their own on the label's parent, made at the first paint.

#include <string>
#include <string_view>

#include "platform/vcl/Controls.h"

namespace ui {

enum class TDisplayType { dtStandard, dtZeit, dtFormat, dtCurrency, dtCurrency3NK };

class TNbxLabel : public vcl::TLabel {
  public:
    explicit TNbxLabel(vcl::TComponent* owner);
    std::string ClassName() const override { return "TNbxLabel"; }

    std::string LabelCaption() const { return labelCaption_; }
    void SetLabelCaption(std::string_view caption);
    int LabelSpacing() const { return labelSpacing_; }
    void SetLabelSpacing(int v);
    int LabelVSpacing() const { return labelVSpacing_; }
    void SetLabelVSpacing(int v);
    std::string LabelRightCaption() const { return labelRightCaption_; }
    void SetLabelRightCaption(std::string_view caption);
    int LabelRightSpacing() const { return labelRightSpacing_; }
    void SetLabelRightSpacing(int v);
    vcl::TColor LabelColor() const { return labelColor_; }
    void SetLabelColor(vcl::TColor c);

    double CurrentValue() const { return value_; }
    void SetCurrentValue(double value);
    TDisplayType DisplayType() const { return displayType_; }
    void SetDisplayType(TDisplayType t);
    std::string FormatStr() const { return formatStr_; }
    void SetFormatStr(std::string_view f);
    vcl::TColor ColorNegativ() const { return colorNegativ_; }
    void SetColorNegativ(vcl::TColor c);
    vcl::TColor ColorPositiv() const { return colorPositiv_; }
    void SetColorPositiv(vcl::TColor c);
    vcl::TColor Color0() const { return color0_; }
    void SetColor0(vcl::TColor c);
    std::string CaptionError() const { return captionError_; }
    void SetCaptionError(std::string_view text) { captionError_ = std::string(text); }
    bool Error() const { return error_; }
    void SetError(bool v);
    // Stored only; nothing shown depends on it.
    bool ShowAsEuro() const { return showAsEuro_; }
    void SetShowAsEuro(bool v) { showAsEuro_ = v; }

    // Moves the label and its captions to another parent.
    void ReParent(vcl::TWinControl* parent);
    // All three take the parent's background (a ribbon draws behind them).
    void PrepareForRibbon();
    void SetFontColor(bool isSignal, vcl::TColor signalColor, vcl::TColor normalColor);

    // The captions; nullptr until the first paint and while their text is empty.
    vcl::TLabel* LeftLabel() const { return leftLabel_; }
    vcl::TLabel* RightLabel() const { return rightLabel_; }

    void SetParent(vcl::TWinControl* parent) override;
    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool v) override;
    bool HandleEvent(QObject* watched, QEvent* event) override;

  private:
    void ShowValue();
    void PlaceLeftLabel();
    void PlaceRightLabel();
    vcl::TLabel* MakeCompanion();

    std::string labelCaption_;
    int labelSpacing_ = 8;
    int labelVSpacing_ = 0;
    std::string labelRightCaption_;
    int labelRightSpacing_ = 4;
    vcl::TColor labelColor_ = vcl::clBlack;
    double value_ = 0;
    TDisplayType displayType_ = TDisplayType::dtStandard;
    std::string formatStr_;
    vcl::TColor colorNegativ_ = vcl::clRed;
    vcl::TColor colorPositiv_ = vcl::clBlack;
    vcl::TColor color0_ = vcl::clBlack;
    std::string captionError_ = "****";
    bool error_ = false;
    bool showAsEuro_ = false;
    bool painted_ = false;
    bool onRibbon_ = false;
    vcl::TLabel* leftLabel_ = nullptr;
    vcl::TLabel* rightLabel_ = nullptr;
};

}  // namespace ui
