/*
 * Takes the state of a window's input controls into parameter objects and puts it back, either
 * from memory or through a named section of VRSELECT.INI. Saving sorts a control into a kind and
 * stores its value as a variant, together with its enabled, read-only and extended-query state;
 * restoring converts the variant to what that kind's setter takes and then runs the event of the
 * calling component. The start selections build on this: they gather the controls below a box,
 * turn each value into a text with a leading type letter, and on loading turn that text into a
 * variant again before the ordinary restore. Dates that match a relative date are stored as a
 * code, so they move along with the calendar. The start selection objects keep plain pointers to
 * their controls, so the controls must outlive them.
 */
#include "ui/NbxFormParam.h"

#include <cmath>
#include <optional>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Groups.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Timer.h"
#include "runtime/NbxReg.h"
#include "runtime/TextHelpers.h"
#include "runtime/VrOptions.h"
#include "ui/DateEdit.h"
#include "ui/FavoritEdit.h"
#include "ui/NbxCombo.h"
#include "ui/NbxListEdit.h"
#include "ui/NumEdit.h"

namespace ui {

namespace {

// The button is recognised by this name and spoken to by messages, so its class need not be known
// here. The comparison is exact: a descendant that reports a name of its own is not matched.
constexpr const char* kPeriodButtonClass = "TNbxPeriodenbtn";

// --- Values -----------------------------------------------------------------------------------------

template <class... F>
struct Overload : F... {
    using F::operator()...;
};
// Lets the compiler deduce the lambda types from the braces in ParamValueText. Together the
// lambdas must cover every alternative of the variant, or std::visit does not compile.
template <class... F>
Overload(F...) -> Overload<F...>;

// Ends the ParamValueAs functions when no alternative fits. Because it is marked noreturn, they
// need no return value after the call. The text "abc" asked for as a number gives: "abc" ist kein
// gültiger Wert für eine Zahl.
[[noreturn]] void CannotConvert(const TParamValue& v, const char* to) {
    throw rtl::EConvertError("\"" + ParamValueText(v) + "\" ist kein gültiger Wert für " + to + ".");
}

// Rounds to a whole day number, so that two dates can be compared as integers and not as
// floating-point values.
long long RoundDay(rtl::TDateTime d) {
    return std::llround(d);
}

// --- Control kinds --------------------------------------------------------------------------------

enum class Kind { None, Date, Num, Check, Radio, RadioGroup, Page, Tab, Combo, Edit, Memo };

// The first match wins, so special classes must be asked before their bases: a date edit tested
// after vcl::TEdit would be handled as plain text if it derives from it. Save and Restore use
// static_cast on the strength of this answer, so each kind must stand for exactly the class tested
// here.
Kind KindOf(vcl::TComponent* c) {
    if (dynamic_cast<TDateEdit*>(c)) return Kind::Date;
    if (dynamic_cast<TNumEdit*>(c)) return Kind::Num;
    if (dynamic_cast<vcl::TCheckBox*>(c)) return Kind::Check;
    if (dynamic_cast<vcl::TRadioButton*>(c)) return Kind::Radio;
    if (dynamic_cast<vcl::TRadioGroup*>(c)) return Kind::RadioGroup;
    if (dynamic_cast<vcl::TPageControl*>(c)) return Kind::Page;
    if (dynamic_cast<vcl::TTabControl*>(c)) return Kind::Tab;
    if (dynamic_cast<vcl::TComboBox*>(c)) return Kind::Combo;
    if (dynamic_cast<vcl::TEdit*>(c)) return Kind::Edit;
    if (dynamic_cast<vcl::TMemo*>(c)) return Kind::Memo;
    return Kind::None;
}

bool IsCustomEdit(vcl::TComponent* c) {
    return dynamic_cast<vcl::TEdit*>(c) || dynamic_cast<vcl::TMemo*>(c);
}

// The event a restore runs for the event caller, and the handler slot it lives in.
enum class RestoreEvent { None, ChangeByUser, Click, Change, Timer };

// Chooses the event by the class of the calling component, again with the more special edits
// first. Callers that match no test, such as a plain combo box or a page control, give None, and a
// restore then runs no event for them.
RestoreEvent EventOf(vcl::TComponent* c) {
    if (dynamic_cast<TDateEdit*>(c)) return RestoreEvent::ChangeByUser;
    if (dynamic_cast<vcl::TCheckBox*>(c) || dynamic_cast<vcl::TRadioButton*>(c)) return RestoreEvent::Click;
    if (dynamic_cast<TNbxBaseListEdit*>(c)) return RestoreEvent::ChangeByUser;
    if (dynamic_cast<TNbxBaseEdit*>(c)) return RestoreEvent::Change;
    if (dynamic_cast<vcl::TButton*>(c)) return RestoreEvent::Click;
    if (dynamic_cast<vcl::TTimer*>(c)) return RestoreEvent::Timer;
    return RestoreEvent::None;
}

// Returns the address of the handler inside the control, so that DetachedHandler can empty and
// refill it. The result is null when the control has no such slot. A timer has none here either;
// Restore calls its handler through OnTimer() instead.
vcl::TNotifyEvent* HandlerOf(vcl::TComponent* c, RestoreEvent e) {
    switch (e) {
        case RestoreEvent::ChangeByUser:
            if (auto* ed = dynamic_cast<vcl::TEdit*>(c)) return &ed->OnChangeByUser;
            return nullptr;
        case RestoreEvent::Click:
            if (auto* ctl = dynamic_cast<vcl::TControl*>(c)) return &ctl->OnClick;
            return nullptr;
        case RestoreEvent::Change:
            if (auto* ed = dynamic_cast<vcl::TEdit*>(c)) return &ed->OnChange;
            return nullptr;
        case RestoreEvent::Timer:
        case RestoreEvent::None:
            return nullptr;
    }
    return nullptr;
}

// While it lives, the handler is away: the setter of a restored value does not run the event
// the restore runs itself afterwards.
class DetachedHandler {
  public:
    // A null slot is allowed and makes the guard do nothing. Otherwise the handler is moved out
    // and the slot left empty until the destructor runs.
    explicit DetachedHandler(vcl::TNotifyEvent* slot) : slot_(slot) {
        if (slot_) saved_ = std::exchange(*slot_, nullptr);
    }
    // Also runs when a conversion throws in the middle of a restore, so the control does not lose
    // its handler. A handler assigned to the slot in the meantime is overwritten.
    ~DetachedHandler() {
        if (slot_) *slot_ = std::move(saved_);
    }
    // A copy would put the handler back twice, the second time from a moved-from value.
    DetachedHandler(const DetachedHandler&) = delete;
    DetachedHandler& operator=(const DetachedHandler&) = delete;

  private:
    vcl::TNotifyEvent* slot_;
    vcl::TNotifyEvent saved_;
};

// The read-only state of an edit or memo; nullopt for other controls.
std::optional<bool> ReadOnlyOf(vcl::TComponent* c) {
    // Only the suite's own memo is asked besides the edits; for another memo the read-only state
    // is neither saved nor restored.
    if (auto* e = dynamic_cast<vcl::TEdit*>(c)) return e->ReadOnly();
    if (auto* m = dynamic_cast<TNbxMemo*>(c)) return m->ReadOnly();
    return std::nullopt;
}

// Each edit kind of the suite switches its colours, buttons and tab stop with its own
// read-only setter, which the window layer's does not reach.
void SetReadOnlyOf(vcl::TComponent* c, bool v) {
    // The casts run from the special classes to the general one. An edit kind with a read-only
    // setter of its own needs its branch above that of its base class, otherwise the base setter
    // is called and the rest of the control does not follow.
    if (auto* de = dynamic_cast<TDateEdit*>(c))
        de->SetReadOnly(v);
    else if (auto* fe = dynamic_cast<TNbxFavoritEdit*>(c))
        fe->SetReadOnly(v);
    else if (auto* le = dynamic_cast<TNbxBaseListEdit*>(c))
        le->SetReadOnly(v);
    else if (auto* be = dynamic_cast<TNbxBaseEdit*>(c))
        be->SetReadOnly(v);
    else if (auto* e = dynamic_cast<vcl::TEdit*>(c))
        e->SetReadOnly(v);
    else if (auto* m = dynamic_cast<TNbxMemo*>(c))
        m->SetReadOnly(v);
}

bool IsPeriodButton(vcl::TComponent* c) {
    return c && c->ClassName() == kPeriodButtonClass;
}

}  // namespace

// An unset value gives an empty text. Booleans become "True" or "False", which ParamValueAsBool
// reads back, and dates always appear as day, month and year, for example 05.03.2024.
std::string ParamValueText(const TParamValue& v) {
    return std::visit(
        Overload{[](std::monostate) { return std::string(); },
                 [](bool b) { return std::string(b ? "True" : "False"); },
                 [](int i) { return std::to_string(i); }, [](double d) { return rtl::FloatToStr(d); },
                 [](TParamDate d) { return rtl::FormatDateTime("dd.mm.yyyy", d.Value); },
                 [](const std::string& s) { return s; }},
        v);
}

double ParamValueAsFloat(const TParamValue& v) {
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* d = std::get_if<TParamDate>(&v)) return d->Value;
    if (auto* i = std::get_if<int>(&v)) return *i;
    // True counts as -1, as in a Delphi variant; ParamValueAsInt does the same.
    if (auto* b = std::get_if<bool>(&v)) return *b ? -1 : 0;
    if (auto* s = std::get_if<std::string>(&v)) {
        double out = 0;
        if (rtl::TryStrToFloat(*s, out)) return out;
    }
    // Reached for an unset value and for text that is no number, so restoring a date or number
    // control from an empty parameter raises an exception and does not set 0.
    CannotConvert(v, "eine Zahl");
}

bool ParamValueAsBool(const TParamValue& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    if (auto* i = std::get_if<int>(&v)) return *i != 0;
    if (auto* d = std::get_if<double>(&v)) return *d != 0;
    if (auto* s = std::get_if<std::string>(&v)) {
        // Text is accepted as "True" or "False" in any case and with blanks around it, or as a
        // number: "1" and "-1" are true, "0" is false. Other text, a date or an unset value ends
        // in the exception.
        const std::string t(rtl::Trim(*s));
        if (rtl::SameText(t, "True")) return true;
        if (rtl::SameText(t, "False")) return false;
        double n = 0;
        if (rtl::TryStrToFloat(t, n)) return n != 0;
    }
    CannotConvert(v, "ja oder nein");
}

int ParamValueAsInt(const TParamValue& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* b = std::get_if<bool>(&v)) return *b ? -1 : 0;
    // The bound is checked before rounding because a conversion outside the int range is
    // undefined. 2.5 becomes 3, while 3000000000 and NaN fail the test and end in the exception.
    if (auto* d = std::get_if<double>(&v); d && std::fabs(*d) < 2147483647.0)
        return static_cast<int>(std::lround(*d));
    if (auto* s = std::get_if<std::string>(&v)) {
        int out = 0;
        if (rtl::TryStrToInt(rtl::Trim(*s), out)) return out;
    }
    CannotConvert(v, "eine ganze Zahl");
}

// --- Relative dates -------------------------------------------------------------------------------

rtl::TDateTime RelativeDate(int code, rtl::TDateTime today, int firstMonth) {
    // A first month outside 1 to 12 is treated as January, so EncodeDate below gets a valid month.
    if (firstMonth < 1 || firstMonth > 12) firstMonth = 1;
    int y, m, d;
    rtl::DecodeDate(today, y, m, d);
    // Cuts off the time of day. Only codes 9 to 11 (yesterday, today, tomorrow) need it; the
    // others are built from year and month.
    const rtl::TDateTime day = std::floor(today);
    switch (code) {
        case 1:
        case 2: {
            // The business year is named by the year it starts in. With first month 4 and today
            // 15.02.2024, m < firstMonth gives fy = 2023, so code 1 is 01.04.2023 and code 2 is
            // 01.04.2024 less one day, 31.03.2024.
            const int fy = firstMonth > 1 && m < firstMonth ? y - 1 : y;
            const rtl::TDateTime start = rtl::EncodeDate(fy, firstMonth, 1);
            return code == 1 ? start : rtl::EncodeDate(fy + 1, firstMonth, 1) - 1;
        }
        case 3:
            return rtl::EncodeDate(y, 1, 1);
        case 4:
            return rtl::EncodeDate(y, 12, 31);
        case 5:
            // The month is stepped back from its first day, which exists in every month; January
            // leads to December of the year before. Code 6 gives the last day of that same month.
            return rtl::IncMonth(rtl::EncodeDate(y, m, 1), -1);
        case 6:
            return rtl::EncodeDate(y, m, 1) - 1;
        case 7:
            return rtl::EncodeDate(y, m, 1);
        case 8:
            return rtl::EncodeDate(y, m, rtl::DaysInMonth(y, m));
        case 9:
            return day - 1;
        case 10:
            return day;
        case 11:
            return day + 1;
        default:
            // An unknown code gives day 0, which GetValue treats as no date.
            return 0;
    }
}

rtl::TDateTime RelativeDate(int code) {
    // Without loaded options the business year is taken to be the calendar year.
    const int first =
        runtime::VrOptions ? runtime::VrOptions->GetIntEntry(runtime::ieFirstMonthOfGeschJahr) : 1;
    return RelativeDate(code, rtl::Date(), first);
}

// --- One control ----------------------------------------------------------------------------------

TNbxMDIComponentParam::TNbxMDIComponentParam(vcl::TComponent* component, vcl::TComponent* eventCaller) {
    Save(component, eventCaller);
}

void TNbxMDIComponentParam::Save(vcl::TComponent* c, vcl::TComponent* eventCaller) {
    if (!c) return;
    // Names are kept in upper case because IsExluded compares them with an upper-cased list. A
    // component without an owner gets "*****" as its owner name.
    Name = rtl::UpperCase(c->Name());
    Owner = c->Owner() ? rtl::UpperCase(c->Owner()->Name()) : "*****";
    if (eventCaller) Event = rtl::UpperCase(eventCaller->Name());
    switch (KindOf(c)) {
        case Kind::Date:
            Value = TParamDate{static_cast<TDateEdit*>(c)->Date()};
            break;
        case Kind::Num:
            Value = static_cast<TNumEdit*>(c)->CurrentValue();
            break;
        case Kind::Check:
            Value = static_cast<vcl::TCheckBox*>(c)->Checked();
            break;
        case Kind::Radio:
            Value = static_cast<vcl::TRadioButton*>(c)->Checked();
            break;
        case Kind::RadioGroup:
            Value = static_cast<vcl::TRadioGroup*>(c)->ItemIndex();
            break;
        case Kind::Page:
            Value = static_cast<vcl::TPageControl*>(c)->ActivePageIndex();
            break;
        case Kind::Tab:
            Value = static_cast<vcl::TTabControl*>(c)->TabIndex();
            break;
        case Kind::Combo:
            Value = static_cast<vcl::TComboBox*>(c)->ItemIndex();
            break;
        case Kind::Edit:
            Value = static_cast<vcl::TEdit*>(c)->Text();
            break;
        case Kind::Memo:
            Value = static_cast<vcl::TMemo*>(c)->Text();
            break;
        case Kind::None:
            // A component of no known kind leaves Value as it was. GetValue relies on that: it
            // sets Value to an empty text first and then sees that there is nothing to store.
            break;
    }
    if (auto* fav = dynamic_cast<TNbxFavoritEdit*>(c)) {
        ExtQuery = fav->ExtendedQuery();
        ExtInfo = fav->ExtendedQueryInfo();
    }
    // The button fills Periode itself through the pointer in the message. Perform returns only
    // after the message has been handled, so the address of the member is valid for the whole
    // exchange.
    if (IsPeriodButton(c))
        if (auto* w = dynamic_cast<vcl::TWinControl*>(c))
            w->Perform(WM_PERIODE_GET, reinterpret_cast<vcl::WPARAM>(&Periode), 0);
    if (auto* ctl = dynamic_cast<vcl::TControl*>(c)) Disabled = !ctl->Enabled();
    if (const auto ro = ReadOnlyOf(c)) ReadOnly = *ro;
}

bool TNbxMDIComponentParam::CanRestore(vcl::TComponent* c) const {
    // A report selection that is disabled at the moment is left entirely alone: Restore returns
    // before setting its value or enabled state and before running the caller's event.
    if (auto* rg = dynamic_cast<vcl::TRadioGroup*>(c); rg && rtl::UpperCase(rg->Name()) == "RG_REPORT")
        return rg->Enabled();
    return true;
}

void TNbxMDIComponentParam::Restore(vcl::TComponent* c, vcl::TComponent* eventCaller) {
    if (!c || !CanRestore(c)) return;
    const RestoreEvent event = eventCaller ? EventOf(eventCaller) : RestoreEvent::None;
    {
        // The restore runs the caller's event itself (below); a setter must not run it first.
        DetachedHandler quiet(eventCaller == c ? HandlerOf(c, event) : nullptr);
        switch (KindOf(c)) {
            case Kind::Date:
                // The variant need not hold the type that Save stored. Values read from the ini
                // may arrive as text, so "True" for a check box or "3" for a combo box is
                // converted here.
                static_cast<TDateEdit*>(c)->SetDate(ParamValueAsFloat(Value));
                break;
            case Kind::Num:
                static_cast<TNumEdit*>(c)->SetCurrentValue(ParamValueAsFloat(Value));
                break;
            case Kind::Check:
                static_cast<vcl::TCheckBox*>(c)->SetChecked(ParamValueAsBool(Value));
                break;
            case Kind::Radio:
                static_cast<vcl::TRadioButton*>(c)->SetChecked(ParamValueAsBool(Value));
                break;
            case Kind::RadioGroup:
                static_cast<vcl::TRadioGroup*>(c)->SetItemIndex(ParamValueAsInt(Value));
                break;
            case Kind::Page:
                static_cast<vcl::TPageControl*>(c)->SetActivePageIndex(ParamValueAsInt(Value));
                break;
            case Kind::Tab:
                static_cast<vcl::TTabControl*>(c)->SetTabIndex(ParamValueAsInt(Value));
                break;
            case Kind::Combo:
                static_cast<vcl::TComboBox*>(c)->SetItemIndex(ParamValueAsInt(Value));
                break;
            case Kind::Edit:
                static_cast<vcl::TEdit*>(c)->SetText(ParamValueText(Value));
                break;
            case Kind::Memo:
                static_cast<vcl::TMemo*>(c)->SetText(ParamValueText(Value));
                break;
            case Kind::None:
                break;
        }
        // Comes after the text has been set, so the extended query is applied on top of the
        // restored text.
        if (auto* fav = dynamic_cast<TNbxFavoritEdit*>(c)) fav->RestoreExtendedMode(ExtQuery, ExtInfo);
        if (IsPeriodButton(c))
            if (auto* w = dynamic_cast<vcl::TWinControl*>(c))
                w->Perform(WM_PERIODE_SET, reinterpret_cast<vcl::WPARAM>(&Periode), 0);
        // Enabled and read-only state are set before the caller's event runs, so a handler that
        // changes them has the last word.
        if (auto* ctl = dynamic_cast<vcl::TControl*>(c)) ctl->SetEnabled(!Disabled);
        if (ReadOnlyOf(c)) SetReadOnlyOf(c, ReadOnly);
    }
    // The block above had to end first: its guard has now put the handler back. Inside the block,
    // HandlerOf would find an empty slot for a control that is its own caller, and the event would
    // be lost.
    if (!eventCaller) return;
    if (event == RestoreEvent::Timer) {
        auto* t = static_cast<vcl::TTimer*>(eventCaller);
        if (t->OnTimer()) t->OnTimer()(eventCaller);
        return;
    }
    if (vcl::TNotifyEvent* h = HandlerOf(eventCaller, event); h && *h) (*h)(eventCaller);
}

bool TNbxMDIComponentParam::IsExluded(const std::string& excluded) const {
    if (excluded.empty()) return false;
    // The semicolons at both ends make whole entries match. "edName;Frame1.cbArt" becomes
    // ";EDNAME;FRAME1.CBART;", which excludes EDNAME but not a control called NAME. An entry may
    // be an owner, a control name or both joined by a dot; blanks beside a semicolon count as part
    // of the entry.
    const std::string list = ";" + rtl::UpperCase(excluded) + ";";
    return list.find(";" + Owner + ";") != std::string::npos ||
           list.find(";" + Name + ";") != std::string::npos ||
           list.find(";" + Owner + "." + Name + ";") != std::string::npos;
}

// --- The list of a window -------------------------------------------------------------------------

bool TNbxMDIChildParam::CanSave(vcl::TComponent* c) const {
    if (!c) return false;
    // The data-aware classes are turned down by name before the casts below, which would accept
    // those that derive from an ordinary edit, memo, combo box or check box.
    const std::string cls = c->ClassName();
    for (const char* dataAware :
         {"TNbxDBCheckBox", "TNbxDBComboBox", "TNbxDBMemo", "TNbxDBText", "TNbxDBImage"})
        if (cls == dataAware) return false;
    return IsCustomEdit(c) || dynamic_cast<vcl::TComboBox*>(c) || dynamic_cast<vcl::TRadioGroup*>(c) ||
           dynamic_cast<vcl::TPageControl*>(c) || dynamic_cast<vcl::TTabControl*>(c) ||
           dynamic_cast<vcl::TCheckBox*>(c) || dynamic_cast<vcl::TRadioButton*>(c) ||
           cls == kPeriodButtonClass;
}

void TNbxMDIChildParam::Add(TNbxMDIComponentParam* param) {
    // The list takes ownership of the object, so the caller must not delete it. Null is ignored.
    if (param) params_.emplace_back(param);
}

void TNbxMDIChildParam::Clear() {
    params_.clear();
}

// --- Start selections -----------------------------------------------------------------------------

std::unique_ptr<TVrSelectIniFile> TVrSelectIniFile::Open() {
    // Without a registry object the program counts as not running on a terminal.
    const bool terminal = runtime::VrRegistry && runtime::VrRegistry->IsTerminal();
    return std::make_unique<TVrSelectIniFile>(LocateFile("VRSELECT.INI", terminal, false, false));
}

TNbxStartAuswahlComponentParam::TNbxStartAuswahlComponentParam(vcl::TComponent* component,
                                                               vcl::TComponent* eventCaller) {
    // Goes through this class's Save so that FComponent is set as well. The base constructor with
    // the same arguments would read the control but not remember it.
    Save(component, eventCaller);
}

void TNbxStartAuswahlComponentParam::Save(vcl::TComponent* component, vcl::TComponent* eventCaller) {
    FComponent = component;
    TNbxMDIComponentParam::Save(component, eventCaller);
}

std::string TNbxStartAuswahlComponentParam::GetValue() {
    if (auto* de = dynamic_cast<TDateEdit*>(FComponent)) {
        const rtl::TDateTime date = de->Date();
        // Day 1 and everything before it stands for an empty date and is not stored.
        if (date <= 1) return "";
        // The lowest matching code wins. On 15 May, 1 May is stored as "M7" and comes back as 1
        // June when loaded in June. With a business year that starts in January, 1 January matches
        // code 1 before code 3. A date that matches no code is stored as "D" and its fixed day
        // number.
        for (int code = 1; code <= 11; ++code)
            if (RoundDay(RelativeDate(code)) == RoundDay(date)) return "M" + std::to_string(code);
        return "D" + std::to_string(RoundDay(date));
    }
    // Only the chosen button of a group is stored.
    if (auto* rb = dynamic_cast<vcl::TRadioButton*>(FComponent); rb && !rb->Checked()) return "";
    // The control is read afresh, since the object may still hold the state from its construction.
    // Clearing first keeps an old value or query from being stored for a control whose Save does
    // not set these fields.
    Value = std::string();
    ExtQuery.clear();
    ExtInfo.clear();
    Save(FComponent, FComponent);
    // An extended query takes precedence over the visible text, which is then not stored.
    if (!ExtQuery.empty()) return "E" + ExtQuery;
    const std::string text = ParamValueText(Value);
    return text.empty() ? "" : "V" + text;
}

std::string TNbxStartAuswahlComponentParam::GetInfo() const {
    if (auto* fav = dynamic_cast<TNbxFavoritEdit*>(FComponent)) return fav->ExtendedQueryInfo();
    return "";
}

namespace {

// The lines of a memo stored as one ini line, joined by " ¶ " (the reader trims a last one to " ¶").
std::string PilcrowTextToLines(std::string_view text) {
    static constexpr std::string_view mark = " \xC2\xB6 ";
    static constexpr std::string_view lastMark = " \xC2\xB6";
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Both marks are compared as UTF-8 bytes. "a ¶ b" gives two lines, and "a ¶" at the very
        // end gives "a" and a line break. The short mark counts only at the end; elsewhere it is
        // copied as ordinary text.
        if (text.compare(i, mark.size(), mark) == 0) {
            out += '\n';
            i += mark.size();
        } else if (i + lastMark.size() == text.size() && text.compare(i, lastMark.size(), lastMark) == 0) {
            out += '\n';
            i += lastMark.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

bool TNbxStartAuswahlComponentParam::SetValue(const std::string& value, const std::string& info) {
    // A value needs its type letter and at least one character after it. A missing ini key is read
    // as an empty text and so returns false, and the control keeps its present state.
    if (!FComponent || rtl::Trim(FComponent->Name()).empty() || value.size() < 2) return false;
    const std::string payload = value.substr(1);
    switch (value[0]) {
        case 'D':
        case 'd':
            Value = TParamDate{static_cast<rtl::TDateTime>(rtl::StrToInt(payload))};
            return true;
        case 'M':
        case 'm':
            Value = TParamDate{std::round(RelativeDate(rtl::StrToInt(payload)))};
            return true;
        case 'T':
        case 't':
            // A number of days from today: "T-7" is a week ago. GetValue does not write this form,
            // but it is understood when it stands in the ini.
            Value = TParamDate{rtl::Date() + rtl::StrToInt(payload)};
            return true;
        case 'V':
        case 'v':
            // Only a memo gets its line breaks back; for other controls the payload stays text,
            // and Restore converts it to the type they need.
            Value = dynamic_cast<vcl::TMemo*>(FComponent) ? PilcrowTextToLines(payload) : payload;
            return true;
        case 'E':
        case 'e':
            ExtQuery = payload;
            ExtInfo = info;
            return true;
        default:
            return false;
    }
}

TNbxStartAuswahlParam::TNbxStartAuswahlParam(vcl::TWinControl* auswahlBox, std::string iniSection)
    : TNbxMDIChildParam(), FAuswahlBox(auswahlBox), FIniSection(std::move(iniSection)) {}

TNbxStartAuswahlParam::~TNbxStartAuswahlParam() = default;

void TNbxStartAuswahlParam::CollectControls(vcl::TWinControl* container) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        vcl::TControl* c = container->Controls(i);
        // A control that can be saved ends the descent: its own children are not visited. Panels
        // and other containers are searched recursively, so the list follows the order of the
        // controls in the box.
        if (CanSave(c))
            Add(new TNbxStartAuswahlComponentParam(c, c));
        else if (auto* w = dynamic_cast<vcl::TWinControl*>(c))
            CollectControls(w);
    }
}

void TNbxStartAuswahlParam::Prepare() {
    // The controls are gathered once and kept, so controls added to the box later are not noticed
    // as long as the list is not empty. The ini object is likewise opened on first use and reused.
    if (params_.empty()) CollectControls(FAuswahlBox);
    if (!FIni) FIni = TVrSelectIniFile::Open();
}

void TNbxStartAuswahlParam::SaveToIni() {
    if (!FAuswahlBox || FIniSection.empty()) return;
    Prepare();
    // Empty values are not written below, so without erasing the section first a cleared field
    // would keep its old key and come back on the next load.
    FIni->EraseSection(Section());
    for (const auto& p : params_) {
        // The unchecked cast holds because CollectControls puts only this type into the list.
        // Another parameter type added to it would break both saving and loading.
        auto* sp = static_cast<TNbxStartAuswahlComponentParam*>(p.get());
        if (!sp->Component() || sp->Component()->Name().empty()) continue;
        const std::string name = sp->Component()->Name();
        // One ini line per value: a memo's line breaks would end the value and could start keys
        // or sections of their own in the file.
        const std::string v = runtime::LinesToPilcrowText(sp->GetValue());
        if (!v.empty()) FIni->WriteString(Section(), name + "_Value", v);
        const std::string info = runtime::LinesToPilcrowText(sp->GetInfo());
        if (!info.empty()) FIni->WriteString(Section(), name + "_Info", info);
    }
}

void TNbxStartAuswahlParam::LoadFromIni() {
    if (!FAuswahlBox || FIniSection.empty()) return;
    Prepare();
    for (const auto& p : params_) {
        auto* sp = static_cast<TNbxStartAuswahlComponentParam*>(p.get());
        if (!sp->Component() || sp->Component()->Name().empty()) continue;
        const std::string name = sp->Component()->Name();
        // The type letter protects blanks at the start of a value from Trim; blanks at its end are
        // lost.
        const std::string v(rtl::Trim(FIni->ReadString(Section(), name + "_Value", "")));
        const std::string info(rtl::Trim(FIni->ReadString(Section(), name + "_Info", "")));
        // The control is passed as its own event caller, so its own event runs once after its
        // value is set. Controls are restored in list order, so a handler that changes a later
        // control is overridden by that control's own stored value.
        if (sp->SetValue(v, info)) sp->Restore(sp->Component(), sp->Component());
    }
}

void TNbxStartAuswahlParam::ClearIni(const std::string& iniSection) {
    // Expects the section name without its suffix: "Kunden" erases "Kunden_001". It opens a file
    // object of its own, so no window or control list is needed.
    TVrSelectIniFile::Open()->EraseSection(iniSection + "_001");
}

}  // namespace ui
