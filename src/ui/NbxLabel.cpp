#include "ui/NbxLabel.h"

#include <QEvent>
#include <QLabel>
#include <cmath>
#include <exception>

#include "platform/rtl/Format.h"
#include "platform/vcl/Forms.h"
#include "runtime/Rounding.h"

namespace ui {

TNbxLabel::TNbxLabel(vcl::TComponent* owner) : vcl::TLabel(owner) {
    vcl::TFont f = Font();
    f.Style |= vcl::fsBold;
    SetFont(f);
    SetAutoSize(false);
    SetWidth(60);
    ShowValue();
}

void TNbxLabel::ShowValue() {
    if (error_) {
        SetCaption(captionError_);
        return;
    }
    try {
        std::string text;
        switch (displayType_) {
            case TDisplayType::dtStandard:
                text = rtl::Format("%n", value_);
                break;
            case TDisplayType::dtZeit:
                text = runtime::MinutesToTimeText(value_);
                break;
            case TDisplayType::dtFormat:
                text = rtl::FormatFloat(formatStr_, value_);
                break;
            case TDisplayType::dtCurrency:
                text = rtl::Format("%n", runtime::RoundByOption(0, value_));
                break;
            case TDisplayType::dtCurrency3NK:
                text =
                    rtl::Format("%.3n", runtime::RoundByOption(runtime::RoundingFactorOfDecimals(3), value_));
                break;
        }
        SetCaption(text);
        vcl::TFont f = Font();
        f.Color = std::fabs(value_) < 0.00001 ? color0_ : value_ > 0 ? colorPositiv_ : colorNegativ_;
        SetFont(f);
        PlaceRightLabel();
    } catch (const std::exception&) {
        SetCaption(captionError_);
    }
}

void TNbxLabel::SetCurrentValue(double value) {
    value_ = value;
    ShowValue();
}
void TNbxLabel::SetError(bool v) {
    error_ = v;
    ShowValue();
}
void TNbxLabel::SetDisplayType(TDisplayType t) {
    if (formatStr_.empty()) formatStr_ = "#####";
    displayType_ = t;
    ShowValue();
}
void TNbxLabel::SetFormatStr(std::string_view f) {
    formatStr_ = std::string(f);
    ShowValue();
}
void TNbxLabel::SetColorNegativ(vcl::TColor c) {
    colorNegativ_ = c;
    ShowValue();
}
void TNbxLabel::SetColorPositiv(vcl::TColor c) {
    colorPositiv_ = c;
    ShowValue();
}
void TNbxLabel::SetColor0(vcl::TColor c) {
    color0_ = c;
    ShowValue();
}

void TNbxLabel::SetFontColor(bool isSignal, vcl::TColor signalColor, vcl::TColor normalColor) {
    vcl::TFont f = Font();
    f.Color = isSignal ? signalColor : normalColor;
    SetFont(f);
}

// --- Captions ---------------------------------------------------------------------------------------

void TNbxLabel::SetLabelCaption(std::string_view caption) {
    labelCaption_ = std::string(caption);
    PlaceLeftLabel();
}
void TNbxLabel::SetLabelSpacing(int v) {
    labelSpacing_ = v;
    PlaceLeftLabel();
}
void TNbxLabel::SetLabelVSpacing(int v) {
    labelVSpacing_ = v;
    PlaceLeftLabel();
}
void TNbxLabel::SetLabelColor(vcl::TColor c) {
    labelColor_ = c;
    PlaceLeftLabel();
}
void TNbxLabel::SetLabelRightCaption(std::string_view caption) {
    labelRightCaption_ = std::string(caption);
    PlaceRightLabel();
}
void TNbxLabel::SetLabelRightSpacing(int v) {
    labelRightSpacing_ = v;
    PlaceRightLabel();
}

vcl::TLabel* TNbxLabel::MakeCompanion() {
    auto* l = new vcl::TLabel(this);
    l->SetParent(Parent());
    vcl::TFont f = l->Font();
    f.Size = Font().Size;
    l->SetFont(f);
    l->SetVisible(Visible());
    if (onRibbon_) l->Widget()->setAutoFillBackground(false);
    return l;
}

void TNbxLabel::PlaceLeftLabel() {
    if (labelCaption_.empty()) {
        delete leftLabel_;
        leftLabel_ = nullptr;
        return;
    }
    // The captions come with the first paint: a label never shown has none.
    if (!painted_) return;
    if (!leftLabel_) leftLabel_ = MakeCompanion();
    vcl::TFont f = leftLabel_->Font();
    f.Color = labelColor_;
    leftLabel_->SetFont(f);
    leftLabel_->SetCaption(labelCaption_);
    const int gap = vcl::ScaleBy96(labelSpacing_);
    if (labelVSpacing_ != 0) {
        leftLabel_->SetAlignment(vcl::TAlignment::taLeftJustify);
        leftLabel_->SetBounds(Left() - gap, Top() - vcl::ScaleBy96(labelVSpacing_), leftLabel_->Width(),
                              leftLabel_->Height());
    } else {
        leftLabel_->SetAlignment(vcl::TAlignment::taRightJustify);
        leftLabel_->SetBounds(Left() - gap - leftLabel_->Width(), Top(), leftLabel_->Width(),
                              leftLabel_->Height());
    }
}

void TNbxLabel::PlaceRightLabel() {
    if (labelRightCaption_.empty()) {
        delete rightLabel_;
        rightLabel_ = nullptr;
        return;
    }
    if (!painted_) return;
    if (!rightLabel_) rightLabel_ = MakeCompanion();
    rightLabel_->SetCaption(labelRightCaption_);
    rightLabel_->SetBounds(Left() + Width() + vcl::ScaleBy96(labelRightSpacing_), Top(), rightLabel_->Width(),
                           rightLabel_->Height());
}

void TNbxLabel::ReParent(vcl::TWinControl* parent) {
    SetParent(parent);
}

void TNbxLabel::SetParent(vcl::TWinControl* parent) {
    vcl::TLabel::SetParent(parent);
    if (leftLabel_) leftLabel_->SetParent(parent);
    if (rightLabel_) rightLabel_->SetParent(parent);
    PlaceLeftLabel();
    PlaceRightLabel();
}

void TNbxLabel::SetBounds(int left, int top, int width, int height) {
    vcl::TLabel::SetBounds(left, top, width, height);
    PlaceLeftLabel();
    PlaceRightLabel();
}

void TNbxLabel::SetVisible(bool v) {
    vcl::TLabel::SetVisible(v);
    if (leftLabel_) leftLabel_->SetVisible(v);
    if (rightLabel_) rightLabel_->SetVisible(v);
}

void TNbxLabel::PrepareForRibbon() {
    onRibbon_ = true;
    Widget()->setAutoFillBackground(false);
    if (leftLabel_) leftLabel_->Widget()->setAutoFillBackground(false);
    if (rightLabel_) rightLabel_->Widget()->setAutoFillBackground(false);
}

bool TNbxLabel::HandleEvent(QObject* watched, QEvent* event) {
    if (watched == Widget() && event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        PlaceLeftLabel();
        PlaceRightLabel();
    }
    return vcl::TLabel::HandleEvent(watched, event);
}

}  // namespace ui
