#pragma once
// The progress window of long table runs ("Einen Moment bitte..."): an upper and a lower text
// and a gauge. Callers may raise the gauge's maximum; progress comes as a percentage.

#include <string>
#include <string_view>

#include "platform/vcl/Forms.h"

namespace ui {

// A progress bar control.
class TGauge : public vcl::TControl {
  public:
    explicit TGauge(vcl::TComponent* owner);
    std::string ClassName() const override { return "TGauge"; }
    int MaxValue() const;
    void SetMaxValue(int v);
    int Progress() const;
    void SetProgress(int v);
};

class TGaugeForm : public vcl::TForm {
  public:
    explicit TGaugeForm(vcl::TComponent* owner);
    std::string ClassName() const override { return "TGaugeForm"; }

    vcl::TLabel* LabelOben = nullptr;
    vcl::TLabel* LabelUnten = nullptr;
    TGauge* Gauge = nullptr;

    void SetTexts(std::string_view upper, std::string_view lower);
    // Shows the window on top of all others.
    void ShowOnTop();
    // The share done in percent (cut to 0..100) of the gauge's maximum; then the application
    // processes its messages, so the window is painted during the run.
    void SetPercent(int percent);
    int Percent() const { return percent_; }

  private:
    int percent_ = 0;
};

}  // namespace ui
