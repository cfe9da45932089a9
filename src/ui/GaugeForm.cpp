/*
 * Wraps a Qt progress bar as a control and sets it between two labels in a fixed-size window
 * without border icons. SetPercent converts the share into the gauge's own units and lets pending
 * messages run, since the long work itself does not return to the message loop.
 */
#include "ui/GaugeForm.h"

#include <QProgressBar>
#include <algorithm>

namespace ui {

TGauge::TGauge(vcl::TComponent* owner) : vcl::TControl(owner) {
    auto* bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    // The other methods cast Widget() to QProgressBar unchecked, so the widget set here must stay
    // of that type.
    SetWidget(bar);
}
int TGauge::MaxValue() const {
    return static_cast<QProgressBar*>(Widget())->maximum();
}
void TGauge::SetMaxValue(int v) {
    // At least 1, because a Qt bar with the range 0 to 0 shows a busy animation instead of
    // progress.
    static_cast<QProgressBar*>(Widget())->setMaximum(std::max(v, 1));
}
int TGauge::Progress() const {
    return static_cast<QProgressBar*>(Widget())->value();
}
void TGauge::SetProgress(int v) {
    auto* bar = static_cast<QProgressBar*>(Widget());
    // Qt ignores values outside the range, so without the clamp an overshoot would leave the bar
    // at its old place.
    bar->setValue(std::clamp(v, 0, bar->maximum()));
}

TGaugeForm::TGaugeForm(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetName("GaugeForm");
    SetCaption("Einen Moment bitte...");
    SetBorderIcons(0);
    SetBorderStyle(vcl::TBorderStyle::bsDialog);
    SetFormStyle(vcl::TFormStyle::fsStayOnTop);
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientSize(vcl::ScaleBy96(360), vcl::ScaleBy96(120));

    LabelOben = new vcl::TLabel(this);
    LabelOben->SetName("LabelOben");
    LabelOben->SetParent(this);
    LabelOben->SetAutoSize(false);
    LabelOben->SetWordWrap(true);
    LabelOben->SetAlignment(vcl::TAlignment::taCenter);
    LabelOben->SetBounds(vcl::ScaleBy96(8), vcl::ScaleBy96(4), vcl::ScaleBy96(344), vcl::ScaleBy96(44));

    Gauge = new TGauge(this);
    Gauge->SetName("Gauge");
    Gauge->SetParent(this);
    Gauge->SetBounds(vcl::ScaleBy96(8), vcl::ScaleBy96(52), vcl::ScaleBy96(344), vcl::ScaleBy96(22));

    LabelUnten = new vcl::TLabel(this);
    LabelUnten->SetName("LabelUnten");
    LabelUnten->SetParent(this);
    LabelUnten->SetAutoSize(false);
    LabelUnten->SetWordWrap(true);
    LabelUnten->SetAlignment(vcl::TAlignment::taCenter);
    LabelUnten->SetBounds(vcl::ScaleBy96(8), vcl::ScaleBy96(80), vcl::ScaleBy96(344), vcl::ScaleBy96(36));
}

void TGaugeForm::SetTexts(std::string_view upper, std::string_view lower) {
    LabelOben->SetCaption(upper);
    LabelUnten->SetCaption(lower);
}

void TGaugeForm::ShowOnTop() {
    Show();
    if (QWidget* w = Widget()) {
        w->raise();
        w->activateWindow();
    }
    // Lets the window appear before the caller starts its work.
    vcl::Application().ProcessMessages();
}

void TGaugeForm::SetPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    // With a maximum of 250, 33 percent gives 8250 / 100 = 82. The product is formed in long long
    // because a maximum above some 21 million would overflow an int.
    Gauge->SetProgress(static_cast<int>(static_cast<long long>(Gauge->MaxValue()) * percent_ / 100));
    vcl::Application().ProcessMessages();
}

}  // namespace ui
