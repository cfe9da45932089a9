#pragma once
// The values of a window's controls, kept to put them back later: an MDI child stores them
// when it closes (in a TNbxMDIChildParam its owner window holds) and takes them back when a
// window of its class opens again; a selection box stores its settings as the user's default
// in "VRSELECT.INI". One record per control knows how to read and write every kind of control
// the suite uses.

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Controls.h"
#include "runtime/NbxIni.h"

namespace ui {

// The period button of the suite (class name "TNbxPeriodenbtn") fills this record on
// WM_PERIODE_GET and takes its period from it on WM_PERIODE_SET (WParam its address).
struct TPeriodenButtonParam {
    rtl::TDateTime PeriodeVon = 0;
    rtl::TDateTime PeriodeBis = 0;
    std::string PeriodeInfo;
};
constexpr vcl::UINT WM_PERIODE_GET = 0x0C72;
constexpr vcl::UINT WM_PERIODE_SET = 0x0C73;

// A stored value: nothing, a Boolean, an integer, a number, a date or a text.
struct TParamDate {
    rtl::TDateTime Value = 0;
    friend bool operator==(const TParamDate&, const TParamDate&) = default;
};
using TParamValue = std::variant<std::monostate, bool, int, double, TParamDate, std::string>;
// The text form: "True"/"False", an integer in decimal, a number in the program's number
// format, a date as "dd.mm.yyyy", a text as it is.
std::string ParamValueText(const TParamValue& v);
// Conversions as a control takes the value; rtl::EConvertError when the value has no such form.
double ParamValueAsFloat(const TParamValue& v);
bool ParamValueAsBool(const TParamValue& v);
int ParamValueAsInt(const TParamValue& v);

class TNbxMDIComponentParam {
  public:
    // Runs Save with both.
    TNbxMDIComponentParam(vcl::TComponent* component, vcl::TComponent* eventCaller);
    virtual ~TNbxMDIComponentParam() = default;

    std::string Owner;  // upper case; "*****" without owner
    std::string Name;   // upper case
    std::string Event;  // upper-case name of the event caller, empty when none
    TParamValue Value;
    bool Disabled = false;
    bool ReadOnly = false;
    std::string ExtQuery;
    std::string ExtInfo;
    TPeriodenButtonParam Periode;
    std::string SQLQuery;
    std::string SQLInfo;

    virtual void Save(vcl::TComponent* component, vcl::TComponent* eventCaller);
    // Puts the value back, then runs the event caller's change or click event.
    virtual void Restore(vcl::TComponent* component, vcl::TComponent* eventCaller);
    // Whether the ";"-separated list names the owner, the component or owner.component.
    virtual bool IsExluded(const std::string& excluded) const;
    // A radio group named "RG_REPORT" is restored only while it is enabled.
    virtual bool CanRestore(vcl::TComponent* component) const;

  protected:
    TNbxMDIComponentParam() = default;
};

class TNbxMDIChildParam {
  public:
    explicit TNbxMDIChildParam(std::string formClass = "") : formClass_(std::move(formClass)) {}
    virtual ~TNbxMDIChildParam() = default;

    const std::string& FormClass() const { return formClass_; }
    bool StrgPressed() const { return strgPressed_; }
    void SetStrgPressed(bool v) { strgPressed_ = v; }
    const std::vector<std::unique_ptr<TNbxMDIComponentParam>>& Params() const { return params_; }
    int ParamCount() const { return static_cast<int>(params_.size()); }

    // Controls whose value can be kept (never the data-aware ones).
    virtual bool CanSave(vcl::TComponent* component) const;
    // Takes the parameter; nullptr is ignored.
    virtual void Add(TNbxMDIComponentParam* param);
    virtual void Clear();

  protected:
    std::vector<std::unique_ptr<TNbxMDIComponentParam>> params_;

  private:
    std::string formClass_;
    bool strgPressed_ = false;
};

// "VRSELECT.INI" of the start selections.
class TVrSelectIniFile : public runtime::TVrIniFile {
  public:
    using TVrIniFile::TVrIniFile;
    // The program's directory, in a remote session the user's.
    static std::unique_ptr<TVrSelectIniFile> Open();
};

class TNbxStartAuswahlComponentParam : public TNbxMDIComponentParam {
  public:
    TNbxStartAuswahlComponentParam(vcl::TComponent* component, vcl::TComponent* eventCaller);
    void Save(vcl::TComponent* component, vcl::TComponent* eventCaller) override;
    vcl::TComponent* Component() const { return FComponent; }
    // The ini coding: a letter and its payload.
    bool SetValue(const std::string& value, const std::string& info);
    std::string GetValue();
    std::string GetInfo() const;

  private:
    vcl::TComponent* FComponent = nullptr;
};

// The settings of a selection box as the user's default ("Vorgabe").
class TNbxStartAuswahlParam : public TNbxMDIChildParam {
  public:
    TNbxStartAuswahlParam(vcl::TWinControl* auswahlBox, std::string iniSection);
    ~TNbxStartAuswahlParam() override;

    void SaveToIni();
    // Restores each stored value and runs its control's event; rtl::EConvertError for a
    // day value that is no whole number (the values before it stay restored).
    void LoadFromIni();
    static void ClearIni(const std::string& iniSection);

  private:
    void Prepare();
    void CollectControls(vcl::TWinControl* container);
    std::string Section() const { return FIniSection + "_001"; }
    vcl::TWinControl* FAuswahlBox;
    std::string FIniSection;
    std::unique_ptr<TVrSelectIniFile> FIni;
};

// The date of a relative-date code 1 to 11 for the day `today` with the fiscal year starting
// in month `firstMonth` (0 counts as 1); 0 for any other code.
rtl::TDateTime RelativeDate(int code, rtl::TDateTime today, int firstMonth);
// The same with today's date and the configured first month of the fiscal year.
rtl::TDateTime RelativeDate(int code);

}  // namespace ui
