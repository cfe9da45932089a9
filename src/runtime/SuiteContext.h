#pragma once
// The suite around the framework, as the lower layers see it: the directories, the logged-in
// user, the few option values they read, the control ini and the way to the user.
//
// There is one context per process. The default one reads the runtime's process-wide objects
// (`VrOptions`, `VrRegistry`, `VrCtrlIni`) that StartRuntime makes, and where one of them does
// not exist (tools, a framework without a suite) its defaults hold: the program's directory for
// every directory, nobody logged in, hints on, the suite's standard option values and "VRTEMP.INI"
// beside the program. Tests install the one test installation (SuiteInstallation_testutil.h);
// docs/suite-context.md lists what may be installed and where.
//
// Messages of every layer go through one service, the dialogs service of the window layer
// (vcl::Dialogs): ShowRuntimeMessage is the runtime's short form over it.

#include <memory>
#include <string>
#include <string_view>

#include "runtime/VrTypes.h"

namespace runtime {

class TVrCtrlIniFile;

class TSuiteContext {
  public:
    TSuiteContext();
    virtual ~TSuiteContext();
    TSuiteContext(const TSuiteContext&) = delete;
    TSuiteContext& operator=(const TSuiteContext&) = delete;

    // --- Directories (with trailing separator) --------------------------------------------------
    // The suite's program directory.
    virtual std::string ProgramDir() const;
    // A suite directory entry (deDaten, deTemp, ...).
    virtual std::string DirEntry(TDirEntries entry) const;
    // Records the data version of a directory (after a table in it was encrypted).
    virtual void SetDataVersion(TDirEntries entry, std::string_view version);

    // --- The logged-in user -------------------------------------------------------------------
    // Number ("000": nobody), name and short name ("" when nobody is logged in).
    virtual std::string UserNr() const;
    virtual std::string UserName() const;
    virtual std::string UserShortName() const;
    // VrRegistry.LoggedIn := false at the end of the session.
    virtual void ClearLoggedIn();

    // --- Option values ------------------------------------------------------------------------
    // ieRundungsfaktor (0 counts as 100) and beRundungsKorrektur (negative values are rounded on
    // their absolute value).
    virtual int Rundungsfaktor() const;
    virtual bool RundungsKorrektur() const;
    // deEuroFaktor: units of the old currency per euro.
    virtual double EuroFaktor() const;
    // UseDokName_12: documents carry 12-character keys.
    virtual bool UseDokName_12() const;
    // The last 8-character key of a kind ([LastDokName_8] of the data directory), "" when none.
    virtual std::string LastDokName_8(TAllDokTyp kind) const;
    // The planner kind option (1 = the planner works on order confirmations' follow-ups).
    virtual int PlannerKind() const;
    // beShowHints, seMandant (the client firm), the client ribbons.
    virtual bool ShowHints() const;
    virtual std::string Mandant() const;
    virtual bool UseClientRibbons() const;
    // The style ini's booleans (section "Ribbon" and others).
    virtual bool StyleBool(std::string_view section, std::string_view key, bool def) const;
    // ThemingState is tsXPThemed, and ieBackgroundColor (-1: the tiled bitmap).
    virtual bool Themed() const;
    virtual int BackgroundColor() const;
    // seUstText: the suite's word for the value-added tax ("Umsatzsteuer" without a suite).
    virtual std::string UstText() const;
    // The password of encrypted tables: a setting of the installation, the same for all its
    // tables ([Datenbank] "TabellenPasswort" of the suite's main ini; empty: none set up, so
    // that no table is encrypted and encrypted ones do not open).
    virtual std::string TablePassword() const;

    // --- Control ini --------------------------------------------------------------------------
    // Window placements, column settings ("VRTEMP.INI"): `VrCtrlIni`, else one beside the
    // program, opened on first use. Never null.
    virtual TVrCtrlIniFile& ControlIni();

  private:
    std::unique_ptr<TVrCtrlIniFile> ownCtrlIni_;
};

// The context in use (never null). InstallSuiteContext(nullptr) returns to the default one; the
// caller keeps ownership and keeps the context alive while installed. Gives back the previous one
// (nullptr for the default).
TSuiteContext& Suite();
TSuiteContext* InstallSuiteContext(TSuiteContext* context);

// --- Messages -------------------------------------------------------------------------------
enum class MsgType { Information, Warning, Error, Confirmation };
enum class MsgButtons { Ok, YesNo };
enum class MsgResult { Ok, Yes, No };

// Shows a message box through the dialogs service, captioned by its type. Text is UTF-8 with
// "\r\n" line breaks as the messages are worded. Without anybody to answer (no window, the
// offscreen platform) a question is taken as declined.
MsgResult ShowRuntimeMessage(MsgType type, const std::string& text, MsgButtons buttons = MsgButtons::Ok);
// The type a message box of the given flags was shown with (its icon), for tests reading back
// what was shown.
MsgType MsgTypeOfFlags(unsigned flags);

}  // namespace runtime
