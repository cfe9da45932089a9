/*
 * Keeps one date in step with the text, the validity flag and the font colour of an edit line.
 * Typing goes through InputChar, which filters the keys, and then TextChanged, which reads the
 * text anew on each change; leaving the edit or opening the calendar runs Normalise, which
 * rewrites a readable text in full form. A day picked in the calendar travels through Finish,
 * OnDateChosen and PopupChosen to SetDate. SetDate raises settingDate_ while it writes, so that
 * TextChanged leaves the code's own text alone. The calendar window belongs to the form's window
 * and can wait in a nested event loop, so the popup must cope with being freed during that wait.
 */
#include "ui/DateEdit.h"

#include <QCalendarWidget>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/rtl/Format.h"
#include "platform/vcl/EventGuard.h"
#include "platform/vcl/Forms.h"

namespace ui {

namespace {

QDate ToQDate(rtl::TDateTime dt) {
    int y = 0, m = 0, d = 0;
    rtl::DecodeDate(dt, y, m, d);
    return QDate(y, m, d);
}
// Gives 0, the edit's value for "no date", when the day is invalid or cannot be encoded.
rtl::TDateTime FromQDate(const QDate& d) {
    rtl::TDateTime dt = 0;
    return d.isValid() && rtl::TryEncodeDate(d.year(), d.month(), d.day(), dt) ? dt : 0;
}

// The glyphs of the buttons: a normal and a greyed picture side by side; the bottom-left
// pixel's colour is transparent.
vcl::TBitmap Glyph(std::string_view name, int numGlyphs) {
    // Any name not matched below yields the drop-down arrow, which is how "COMBO" gets its
    // picture. Picture g is drawn shifted by g * 16 pixels: 0 is the normal one, 1 the greyed one.
    constexpr int s = 16;
    QImage img(s * numGlyphs, s, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    for (int g = 0; g < numGlyphs; ++g) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(g * s, 0);
        const QColor ink = g == 0 ? QColor(30, 30, 30) : QColor(150, 150, 150);
        if (name == "BTNPOPUP") {
            p.setPen(ink);
            p.setBrush(g == 0 ? QColor(255, 255, 255) : QColor(230, 230, 230));
            p.drawRect(2, 3, 11, 10);
            p.fillRect(2, 3, 12, 3, g == 0 ? QColor(200, 40, 40) : QColor(170, 170, 170));
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 3; ++c)
                    p.fillRect(4 + c * 3, 8 + r * 2, 2, 1, ink);
        } else if (name == "BTNCLEAR") {
            p.setPen(QPen(g == 0 ? QColor(190, 30, 30) : ink, 2));
            p.drawLine(4, 4, 12, 12);
            p.drawLine(12, 4, 4, 12);
        } else if (name == "BTNVALIDATE") {
            p.setPen(QPen(g == 0 ? QColor(20, 130, 40) : ink, 2));
            p.drawLine(3, 8, 7, 12);
            p.drawLine(7, 12, 13, 4);
        } else {  // the drop-down arrow
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            const QPoint tri[] = {{4, 6}, {12, 6}, {8, 11}};
            p.drawPolygon(tri, 3);
        }
    }
    // This pixel names the transparent colour, so it is set back to the background after drawing;
    // a stroke reaching it would otherwise leave the magenta visible.
    img.setPixel(0, s - 1, qRgb(255, 0, 255));
    vcl::TBitmap bmp(0, 0);
    bmp.SetImage(img);
    return bmp;
}

}  // namespace

// --- TDateCalPop -----------------------------------------------------------------------------

TDateCalPop::TDateCalPop(TDateEdit* edit) {
    // The parent is the top-level window, not the edit, so Qt may delete this widget before the
    // popup object goes; window_ then reads as null.
    window_ = new QWidget(edit->Widget()->window(), Qt::Popup);
    auto* box = new QVBoxLayout(window_);
    box->setContentsMargins(2, 2, 2, 2);
    calendar_ = new QCalendarWidget(window_);
    calendar_->setGridVisible(true);
    calendar_->setLocale(QLocale(QLocale::German, QLocale::Germany));
    box->addWidget(calendar_);
    auto* row = new QHBoxLayout;
    auto* today = new QPushButton(QStringLiteral("Heute"), window_);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), window_);
    row->addWidget(today);
    row->addStretch();
    row->addWidget(cancel);
    box->addLayout(row);
    todayButton_ = today;
    cancelButton_ = cancel;
    // Qt calls these: what the edit's handlers throw goes to the exception display.
    QObject::connect(calendar_, &QCalendarWidget::activated, window_,
                     [this] { vcl::GuardEvent([this] { Finish(false); }); });
    // One double click can raise both clicked and activated. Both lead to Finish, which ignores
    // the second because the window is hidden by then.
    QObject::connect(calendar_, &QCalendarWidget::clicked, window_,
                     [this] { vcl::GuardEvent([this] { Finish(false); }); });
    QObject::connect(today, &QPushButton::clicked, window_, [this] {
        vcl::GuardEvent([this] {
            // Today is selected before Finish, since the callback reads the chosen day back from
            // the calendar through Date().
            calendar_->setSelectedDate(ToQDate(rtl::Date()));
            Finish(false);
        });
    });
    QObject::connect(cancel, &QPushButton::clicked, window_,
                     [this] { vcl::GuardEvent([this] { Finish(true); }); });
    window_->hide();
}

// A modal Show still waiting is told to stop first; alive_ then expires with the members, and Show
// returns without touching them. Deleting is harmless when Qt has already freed the window, as the
// pointer is null.
TDateCalPop::~TDateCalPop() {
    if (endModal_) endModal_();
    delete window_.data();
}

void TDateCalPop::Apply(int startOfWeek, bool showCancel, bool showNumWeek, bool showToday, bool stayOnTop) {
    // The edit counts the days from Sunday = 0, Qt from Monday = 1 to Sunday = 7.
    const int day = startOfWeek <= 0 ? 7 : startOfWeek;
    // Values above 7 are held at 7, so 9 gives Sunday just as 0 does.
    calendar_->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(std::clamp(day, 1, 7)));
    calendar_->setVerticalHeaderFormat(showNumWeek ? QCalendarWidget::ISOWeekNumbers
                                                   : QCalendarWidget::NoVerticalHeader);
    cancelButton_->setVisible(showCancel);
    todayButton_->setVisible(showToday);
    // Qt hides a window whose flags change, so this belongs before Show; PopupClick calls it right
    // after creating the popup.
    window_->setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
}

void TDateCalPop::SetWeekend(int startOfWeekend, int count) {
    QTextCharFormat plain;
    QTextCharFormat weekend;
    weekend.setForeground(QColor(200, 0, 0));
    // The seven formats are reset first, which also removes Qt's own weekend colouring and the
    // days of an earlier call.
    for (int d = 1; d <= 7; ++d)
        calendar_->setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(d), plain);
    for (int i = 0; i < std::clamp(count, 0, 7); ++i) {
        // The double remainder keeps the day within 0 to 6 even for a negative start. Start 6 with
        // count 2 gives 6, Saturday, then 7 % 7 = 0, Sunday, which Qt numbers 7.
        const int day = ((startOfWeekend + i) % 7 + 7) % 7;  // Sunday = 0
        calendar_->setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(day == 0 ? 7 : day), weekend);
    }
}

// Selecting by code raises neither clicked nor activated, so the popup stays open and reports
// nothing.
bool TDateCalPop::SetDate(rtl::TDateTime date) {
    const QDate d = ToQDate(date);
    if (!d.isValid() || d < calendar_->minimumDate() || d > calendar_->maximumDate()) {
        calendar_->setSelectedDate(ToQDate(rtl::Date()));
        return false;
    }
    calendar_->setSelectedDate(d);
    return true;
}

rtl::TDateTime TDateCalPop::Date() const {
    return FromQDate(calendar_->selectedDate());
}

// Without modal this returns at once and the choice arrives later through OnDateChosen. With modal
// it runs a nested event loop until Hide or the destructor calls endModal_.
void TDateCalPop::Show(int x, int y, bool modal) {
    window_->adjustSize();
    window_->move(x, y);
    window_->show();
    calendar_->setFocus();
    if (!modal) return;
    QEventLoop loop;
    // The function refers to the local loop, so it must be cleared before this method returns
    // normally; a later Hide would otherwise call into a dead loop.
    endModal_ = [&loop] { loop.quit(); };
    // Taken as a local copy before the wait, because after it even reading a member is allowed
    // only if the popup still exists.
    const std::weak_ptr<bool> alive = alive_;
    loop.exec();
    if (alive.expired()) return;  // freed with its edit while it was open
    endModal_ = nullptr;
}

// Closes without reporting: OnDateChosen is raised by Finish alone. The window test covers a
// window that Qt deleted earlier.
void TDateCalPop::Hide() {
    if (window_) window_->hide();
    if (endModal_) endModal_();
}

bool TDateCalPop::Visible() const {
    return window_ && window_->isVisible();
}

void TDateCalPop::Choose(rtl::TDateTime date) {
    calendar_->setSelectedDate(ToQDate(date));
    Finish(false);
}

void TDateCalPop::Cancel() {
    Finish(true);
}

// Hides before it reports, so that handlers, and a DoExit they cause, find the popup closed. In
// the modal case quitting only marks the loop to end; the callback still runs inside it, before
// Show returns.
void TDateCalPop::Finish(bool cancelled) {
    if (!Visible()) return;  // a double click reports the date once
    Hide();
    if (OnDateChosen) OnDateChosen(cancelled);
}

// --- TDateEdit ---------------------------------------------------------------------------------

TDateEdit::TDateEdit(vcl::TComponent* owner) : TNbxBaseEdit(owner) {
    // An owner that is no windowed control leaves the edit without a parent.
    if (auto* parent = dynamic_cast<vcl::TWinControl*>(owner)) SetParent(parent);
    QLineEdit* e = Line();
    // The text is read as a date before OnChange sees it.
    QObject::disconnect(e, &QLineEdit::textChanged, nullptr, nullptr);
    // The base class's connection was dropped just above; keeping it beside this one would let
    // OnChange run before date_ and isValid_ match the typed text.
    QObject::connect(e, &QLineEdit::textChanged, e, [this] {
        vcl::GuardEvent([this] {
            TextChanged();
            if (OnChange) OnChange(this);
        });
    });
    // Remembered before SetDate first needs it; this is the colour the text returns to once it is
    // readable again.
    normalColor_ = Font().Color;
    SetBounds(Left(), Top(), 96, Height() > 0 ? Height() : 24);
    SetDate(0);
    // Comes last because it creates the buttons and lays them out within the bounds set above.
    SetOptions(kDefaultDateOptions);
}

TDateEdit::~TDateEdit() = default;

// The date is stored as given instead of being read back from the text, which shows the day alone
// and would lose a time of day. OnChange still follows when the text differs, but no change by the
// user is reported.
void TDateEdit::SetDate(rtl::TDateTime date) {
    settingDate_ = true;
    ShowText(date == 0 ? QString() : QString::fromStdString(rtl::FormatDateTime("dd.mm.yyyy", date)));
    settingDate_ = false;
    date_ = date;
    isValid_ = true;
    SetFontColor(false, colorError_, normalColor_);
}

void TDateEdit::SetAlignment(vcl::TAlignment a) {
    SetTextAlignment(a);
}

// Reads without changing the edit. With a century window of 0, two-digit years are left to
// TryStrToDate; callers must not use `out` after false.
bool TDateEdit::ParseText(const QString& text, rtl::TDateTime& out) const {
    std::string s = text.trimmed().toStdString();
    const char sep = rtl::FormatSettings().DateSeparator;
    if (centuryWindow_ > 0) {
        // A one- or two-digit year goes into the window of the given width before this year.
        const auto last = s.rfind(sep);
        // Two separators are required so that the last part is really the year; in "5.3" it is the
        // month.
        if (last != std::string::npos && std::count(s.begin(), s.end(), sep) == 2) {
            const std::string year = s.substr(last + 1);
            if (!year.empty() && year.size() <= 2 && std::all_of(year.begin(), year.end(), ::isdigit)) {
                const int base = rtl::YearOf(rtl::Date()) - centuryWindow_;
                // The year is first put into the century of the window's start and moved on by 100
                // if it falls before it. In 2026 with a width of 30 the start is 1996: 97 gives
                // 1997 and stays, 95 gives 1995 and becomes 2095, 26 gives 1926 and becomes 2026.
                int y = std::stoi(year) + base / 100 * 100;
                if (y < base) y += 100;
                s = s.substr(0, last + 1) + std::to_string(y);
            }
        }
    }
    return rtl::TryStrToDate(s, out);
}

// Follows the typing without rewriting the text, since a half-typed date such as "1.2." must stay
// editable. An empty text counts as valid with date 0, so IsValidDate alone does not tell whether
// there is a date.
void TDateEdit::TextChanged() {
    if (settingDate_) return;
    const QString t = QText();
    if (t.isEmpty()) {
        date_ = 0;
        isValid_ = true;
        SetFontColor(false, colorError_, normalColor_);
        return;
    }
    rtl::TDateTime d = 0;
    isValid_ = ParseText(t, d);
    date_ = isValid_ ? d : 0;
    SetFontColor(!isValid_, colorError_, normalColor_);
}

// Turns "1.2.26" into "01.02.2026". A text that cannot be read is left as typed for the user to
// mend; date_ is already 0 from TextChanged.
void TDateEdit::Normalise() {
    const QString t = QText().trimmed();
    if (t.isEmpty()) {
        SetDate((options_ & doEmptyAsToday) ? rtl::Date() : 0);
        return;
    }
    rtl::TDateTime d = 0;
    if (ParseText(t, d)) {
        SetDate(d);
        return;
    }
    if (options_ & doFocusOnError) {
        // The focus comes back once the change of focus is over.
        QTimer::singleShot(0, Line(), [this] {
            vcl::GuardEvent([this] {
                // Asked when the timer fires, as the edit may have been disabled or hidden
                // meanwhile. The line is the timer's context object, so nothing is called once it
                // is gone.
                if (CanFocus()) SetFocus();
            });
        });
    }
}

void TDateEdit::DoExit() {
    // Opening the calendar takes the focus from the edit. That is not a real leaving, and
    // PopupClick has already normalised the text.
    if (!popup_ || !popup_->Visible()) Normalise();
    TNbxBaseEdit::DoExit();
}

void TDateEdit::InputChar(char32_t key) {
    const char sep = rtl::FormatSettings().DateSeparator;
    // The three usual separators become the configured one, so "1,2-2026" is typed as "1.2.2026"
    // when that is a dot. Other keys except digits and backspace (8) are dropped.
    if (key == U',' || key == U'-' || key == U'.') key = static_cast<unsigned char>(sep);
    if (!(key == 8 || (key >= U'0' && key <= U'9') || key == static_cast<unsigned char>(sep))) return;
    TNbxBaseEdit::InputChar(key);
}

void TDateEdit::KeyDown(vcl::WORD& key, vcl::TShiftState shift) {
    // The modifiers must match exactly: Ctrl+Del is 0x2E | 0x4000 = 0x402E, while Ctrl+Shift+Del
    // is 0x602E and passes on. A shortcut whose button is absent also goes to the base class.
    TShortCut sc = key;
    if (shift & vcl::ssCtrl) sc |= 0x4000;
    if (shift & vcl::ssShift) sc |= 0x2000;
    if (shift & vcl::ssAlt) sc |= 0x8000;
    if (sc == ShortCuts.BtnClear && clearBtn_) {
        // Zeroing the key marks it as used, before the click runs any handler.
        key = 0;
        clearBtn_->Click();
        return;
    }
    if (sc == ShortCuts.BtnPopup && popupBtn_) {
        key = 0;
        popupBtn_->Click();
        return;
    }
    if (sc == ShortCuts.BtnValidate && validateBtn_) {
        key = 0;
        validateBtn_->Click();
        return;
    }
    TNbxBaseEdit::KeyDown(key, shift);
}

vcl::TBitBtn* TDateEdit::MakeButton(const char* glyph, std::function<void()> action) {
    auto* b = new vcl::TBitBtn(this);
    b->SetParent(this);
    b->SetGlyph(Glyph(glyph, 2));
    b->SetNumGlyphs(2);
    b->OnClick = [action](vcl::TObject*) { action(); };
    // Qt shows a parent's cursor over a child that has none of its own, which here would be the
    // text cursor.
    b->Widget()->setCursor(Qt::ArrowCursor);
    b->SetVisible(true);
    return b;
}

// May be called repeatedly: a button that stays wanted is kept, one no longer wanted is deleted
// and its pointer cleared, so the rest of the class tests these pointers instead of the options.
void TDateEdit::SetOptions(TDateOptions options) {
    struct Slot {
        TDateOption option;
        // A reference to the member itself, so that creating or deleting through the slot updates
        // popupBtn_, clearBtn_ or validateBtn_.
        vcl::TBitBtn*& button;
        const char* glyph;
        std::function<void()> action;
    };
    Slot parts[] = {
        {doCanPopup, popupBtn_, "BTNPOPUP", [this] { PopupClick(); }},
        {doCanClear, clearBtn_, "BTNCLEAR", [this] { ClearClick(); }},
        {doCanValidate, validateBtn_, "BTNVALIDATE", [this] { ValidateClick(validateBtn_); }},
    };
    for (Slot& s : parts) {
        if (options & s.option) {
            if (!s.button) s.button = MakeButton(s.glyph, s.action);
        } else {
            delete s.button;
            s.button = nullptr;
        }
    }
    for (vcl::TBitBtn* b : {popupBtn_, clearBtn_, validateBtn_})
        if (b) b->Widget()->setFocusPolicy((options & doButtonTabStop) ? Qt::StrongFocus : Qt::NoFocus);
    options_ = options;
    // A new popup button starts with the calendar picture; this gives it the one of the current
    // style. Layout and enabling follow for the same reason, as new buttons have neither.
    SetButtonDateStyle(buttonDateStyle_);
    LayoutButtons();
    EnableButtons();
}

void TDateEdit::SetButtonDateStyle(TDateBtnStyle style) {
    buttonDateStyle_ = style;
    // The style is kept even without a button and is applied when SetOptions creates one.
    if (!popupBtn_) return;
    if (style == TDateBtnStyle::btsCalendar) {
        popupBtn_->SetGlyph(Glyph("BTNPOPUP", 2));
        popupBtn_->SetNumGlyphs(2);
    } else {
        popupBtn_->SetGlyph(Glyph("COMBO", 1));
        popupBtn_->SetNumGlyphs(1);
    }
}

void TDateEdit::SetBounds(int left, int top, int width, int height) {
    TNbxBaseEdit::SetBounds(left, top, width, height);
    LayoutButtons();
}

// Places the buttons from right to left: validate, popup, clear. In a client area of 120 by 24
// with a frame, ch is 20 and the first button starts at 120 - 2 - 20 - 2 = 96, is 22 wide and ends
// at 118; the next starts at 74. An absent button leaves no gap.
void TDateEdit::LayoutButtons() {
    // The client area lies inside the edit's frame.
    const int frame = Line()->hasFrame() ? 2 : 0;
    const int ch = std::max(0, ClientHeight() - 2 * frame);
    int x = ClientWidth() - frame - ch - 2;
    int used = frame;
    for (vcl::TBitBtn* b : {validateBtn_, popupBtn_, clearBtn_}) {
        if (!b) continue;
        b->SetBounds(x, frame, ch + 2, ch);
        static_cast<QPushButton*>(b->Widget())->setIconSize(QSize(std::max(8, ch - 8), std::max(8, ch - 8)));
        x -= ch + 2;
        used += ch + 2;
    }
    // The text stops where the buttons begin.
    Line()->setTextMargins(0, 0, used, 0);
}

void TDateEdit::SetReadOnly(bool v) {
    TNbxBaseEdit::SetReadOnly(v);
    EnableButtons();
}

void TDateEdit::EnableButtons() {
    const bool on = Enabled() && !ReadOnly();
    for (vcl::TBitBtn* b : {popupBtn_, clearBtn_, validateBtn_})
        if (b) b->SetEnabled(on);
}

// Works as a toggle: a click while the calendar is open closes it and leaves the date as it is.
void TDateEdit::PopupClick() {
    Click();
    if (!popup_) {
        popup_ = std::make_unique<TDateCalPop>(this);
        popup_->OnDateChosen = [this](bool cancelled) { PopupChosen(cancelled); };
        vcl::TForm* form = GetParentForm();
        // These settings are handed over once, when the popup is created, so they must be set
        // before the first opening. doPopupToday and doIsModal are read on each opening.
        popup_->Apply(startOfWeek_, options_ & doShowCancel, options_ & doShowNumWeek, options_ & doShowToday,
                      form && form->FormStyle() == vcl::TFormStyle::fsStayOnTop);
        popup_->SetWeekend(startOfWeekend_, weekEndDays_);
        popup_->Calendar()->setFont(Widget()->font());
        QFont f = popup_->Calendar()->font();
        f.setBold(false);
        popup_->Calendar()->setFont(f);
    }
    if (popup_->Visible()) {
        popup_->Hide();
        return;
    }
    // Brings date_ and the text to their final form first; with doEmptyAsToday an empty edit
    // becomes today here.
    Normalise();
    // The last condition already selects the date as it tests it, so today is chosen for no date,
    // on request, or when the calendar cannot show the date.
    if (date_ == 0 || (options_ & doPopupToday) || !popup_->SetDate(date_)) popup_->SetDate(rtl::Date());
    const QPoint below = Widget()->mapToGlobal(QPoint(0, Height()));
    // Must stay the last step: a modal Show can return after the edit itself was freed.
    popup_->Show(below.x(), below.y(), options_ & doIsModal);
}

// The new date is set before the handlers run, so they read it from the edit. A cancel skips the
// change but still raises OnValidateClick and returns the focus.
void TDateEdit::PopupChosen(bool cancelled) {
    if (!cancelled) {
        SetDate(popup_->Date());
        ChangedByUser();
    }
    if (OnValidateClick) OnValidateClick(this);
    if (CanFocus()) SetFocus();
}

// Reports a change by the user even when the edit was already empty.
void TDateEdit::ClearClick() {
    Click();
    SetDate(0);
    ChangedByUser();
    if (OnValidateClick) OnValidateClick(this);
    if (CanFocus()) SetFocus();
}

// The sender is the validate button here, whereas a choice or a clear passes the edit itself.
void TDateEdit::ValidateClick(vcl::TObject* sender) {
    if (OnValidateClick) OnValidateClick(sender);
}

}  // namespace ui
