#pragma once
// The date edit: one date typed as "dd.mm.yyyy", with up to three small buttons inside its
// right end (calendar popup, clear, validate). A text that is no date never raises: it is
// shown in the error colour, the date is 0, and on leaving the focus comes back.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "platform/rtl/DateTime.h"
#include "ui/NbxEdit.h"

class QCalendarWidget;

namespace ui {

enum class TDateBtnStyle { btsDropDown, btsCalendar };
enum TDateOption : unsigned {
    doButtonTabStop = 1u << 0,
    doCanClear = 1u << 1,
    doCanPopup = 1u << 2,
    doCanValidate = 1u << 3,
    doEmptyAsToday = 1u << 4,
    doFocusOnError = 1u << 5,
    doIsModal = 1u << 6,
    doPopupToday = 1u << 7,
    doShowCancel = 1u << 8,
    doShowNumWeek = 1u << 9,
    doShowToday = 1u << 10,
};
using TDateOptions = unsigned;
constexpr TDateOptions kDefaultDateOptions =
    doCanPopup | doFocusOnError | doShowCancel | doShowNumWeek | doShowToday;

// Shortcut keys: the virtual key with $4000 for Ctrl, $2000 for Shift, $8000 for Alt.
using TShortCut = unsigned;
struct TButtonsShortCut {
    TShortCut BtnClear = 0x402E;     // Ctrl+Del
    TShortCut BtnPopup = 0x4028;     // Ctrl+Down
    TShortCut BtnValidate = 0x400D;  // Ctrl+Enter
};

class TDateEdit;

// The calendar popup of a date edit: a month calendar with week numbers, a today and a
// cancel button; it reports the chosen date or a cancel through its callback.
class TDateCalPop {
  public:
    explicit TDateCalPop(TDateEdit* edit);
    ~TDateCalPop();
    // Settings taken from the edit.
    void Apply(int startOfWeek, bool showCancel, bool showNumWeek, bool showToday, bool stayOnTop);
    // The days shown as weekend: `count` days from `startOfWeekend` (Sunday = 0).
    void SetWeekend(int startOfWeekend, int count);
    // Shows the date; false (and today shown) when the calendar cannot show it.
    bool SetDate(rtl::TDateTime date);
    rtl::TDateTime Date() const;
    void Show(int x, int y, bool modal);
    void Hide();
    bool Visible() const;
    // What the user does in it.
    void Choose(rtl::TDateTime date);
    void Cancel();
    QCalendarWidget* Calendar() const { return calendar_; }
    QWidget* Window() const { return window_.data(); }

    std::function<void(bool cancelled)> OnDateChosen;

  private:
    void Finish(bool cancelled);
    // The popup belongs to the edit's window, which may go first.
    QPointer<QWidget> window_;
    QCalendarWidget* calendar_;
    QWidget* todayButton_;
    QWidget* cancelButton_;
    bool modal_ = false;
    std::function<void()> endModal_;
    // Expires with the popup: a modal Show learns that it was freed while it waited.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class TDateEdit : public TNbxBaseEdit {
  public:
    explicit TDateEdit(vcl::TComponent* owner);
    ~TDateEdit() override;
    std::string ClassName() const override { return "TDateEdit"; }

    rtl::TDateTime Date() const { return date_; }
    // Shows the date as "dd.mm.yyyy", 0 as an empty text.
    void SetDate(rtl::TDateTime date);
    bool IsValidDate() const { return isValid_; }

    TDateOptions Options() const { return options_; }
    void SetOptions(TDateOptions options);
    TDateBtnStyle ButtonDateStyle() const { return buttonDateStyle_; }
    void SetButtonDateStyle(TDateBtnStyle style);
    vcl::TColor ColorError() const { return colorError_; }
    void SetColorError(vcl::TColor c) { colorError_ = c; }
    int CenturyWindow() const { return centuryWindow_; }
    void SetCenturyWindow(int years) { centuryWindow_ = years; }
    void SetAlignment(vcl::TAlignment a);
    // Days count from Sunday = 0.
    int StartOfWeek() const { return startOfWeek_; }
    void SetStartOfWeek(int day) { startOfWeek_ = day; }
    int StartOfWeekend() const { return startOfWeekend_; }
    void SetStartOfWeekend(int day) { startOfWeekend_ = day; }
    int WeekEndDays() const { return weekEndDays_; }
    void SetWeekEndDays(int n) { weekEndDays_ = n; }

    TButtonsShortCut ShortCuts;
    vcl::TNotifyEvent OnValidateClick;

    vcl::TBitBtn* PopupButton() const { return popupBtn_; }
    vcl::TBitBtn* ClearButton() const { return clearBtn_; }
    vcl::TBitBtn* ValidateButton() const { return validateBtn_; }
    TDateCalPop* Popup() const { return popup_.get(); }

    void SetBounds(int left, int top, int width, int height) override;
    void SetReadOnly(bool v) override;

  protected:
    void KeyDown(vcl::WORD& key, vcl::TShiftState shift) override;
    void InputChar(char32_t key) override;
    void DoExit() override;

  private:
    void TextChanged();
    // The text as a date (with the century window for two-digit years); false when it is none.
    bool ParseText(const QString& text, rtl::TDateTime& out) const;
    void Normalise();
    void PopupClick();
    void ClearClick();
    void ValidateClick(vcl::TObject* sender);
    void PopupChosen(bool cancelled);
    void LayoutButtons();
    void EnableButtons();
    vcl::TBitBtn* MakeButton(const char* glyph, std::function<void()> action);

    rtl::TDateTime date_ = 0;
    bool isValid_ = true;
    TDateOptions options_ = 0;
    TDateBtnStyle buttonDateStyle_ = TDateBtnStyle::btsCalendar;
    vcl::TColor colorError_ = vcl::clRed;
    vcl::TColor normalColor_ = vcl::clWindowText;
    int centuryWindow_ = 0;
    int startOfWeek_ = 1;
    int startOfWeekend_ = 6;
    int weekEndDays_ = 2;
    vcl::TBitBtn* popupBtn_ = nullptr;
    vcl::TBitBtn* clearBtn_ = nullptr;
    vcl::TBitBtn* validateBtn_ = nullptr;
    std::unique_ptr<TDateCalPop> popup_;
    bool settingDate_ = false;
};

}  // namespace ui
