/*
 * Answers the lower layers' questions about directories, user and options, and shows their
 * messages. Suite() picks the installed context or a built-in default. The base class looks at the
 * global option, registry and control ini objects anew on each call, so answers change as soon as
 * those objects appear or go, and each getter has a fallback for their absence. Messages take a
 * separate path, through the dialogs service, with the message type expressed as icon flags.
 */
#include "runtime/SuiteContext.h"

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "runtime/NbxIni.h"
#include "runtime/NbxReg.h"
#include "runtime/VrOptions.h"

namespace runtime {

namespace {
TSuiteContext* installed = nullptr;
}  // namespace

TSuiteContext& Suite() {
    // Built on first use and kept for the rest of the process, so its own control ini outlives any
    // installed context in between.
    static TSuiteContext defaults;
    return installed ? *installed : defaults;
}

// Handing back the previous context lets installations nest; they must be undone in reverse order.
TSuiteContext* InstallSuiteContext(TSuiteContext* context) {
    TSuiteContext* previous = installed;
    installed = context;
    return previous;
}

// Defined here rather than in the header, where TVrCtrlIniFile is only declared: the unique_ptr
// needs the full type to destroy it.
TSuiteContext::TSuiteContext() = default;
TSuiteContext::~TSuiteContext() = default;

std::string TSuiteContext::ProgramDir() const {
    if (VrOptions && !VrOptions->ProgPath().empty())
        return rtl::IncludeTrailingPathDelimiter(VrOptions->ProgPath());
    return rtl::ExtractFilePath(RunningProgramFile());
}

// Without the option object every base directory is the program's, so the entries keep
// their fixed sub-directories (deTemp is "TEMP" there as it is beside the main ini).
std::string TSuiteContext::DirEntry(TDirEntries entry) const {
    if (VrOptions) {
        const std::string dir = VrOptions->GetDirEntry(entry);
        if (!dir.empty()) return rtl::IncludeTrailingPathDelimiter(dir);
    }
    // Keeps an entry past the end from indexing beyond DirEntryRecs; the program directory stands
    // in for it.
    if (entry >= kDirEntriesCount) return ProgramDir();
    // The lookup follows the spelling on disk: with a folder "DATEN" beside the program, deDaten
    // ends in "DATEN/".
    return rtl::IncludeTrailingPathDelimiter(
        rtl::ResolveFileName(ProgramDir(), DirEntryRecs[entry].FixedDir));
}

void TSuiteContext::SetDataVersion(TDirEntries entry, std::string_view version) {
    if (VrOptions) VrOptions->SetDirVersion(entry, version);
}

std::string TSuiteContext::UserNr() const {
    return VrOptions ? VrOptions->UserRec()->Nr.Str() : std::string("000");
}
std::string TSuiteContext::UserName() const {
    return VrOptions ? VrOptions->UserRec()->Name.Str() : std::string();
}
std::string TSuiteContext::UserShortName() const {
    // The stored short name may carry padding: "MK " is returned as "MK".
    return VrOptions ? rtl::Trim(VrOptions->GetUserRec().Kurz.Str()) : std::string();
}
void TSuiteContext::ClearLoggedIn() {
    if (VrRegistry) VrRegistry->SetLoggedIn("");
}

int TSuiteContext::Rundungsfaktor() const {
    return VrOptions ? VrOptions->GetIntEntry(ieRundungsfaktor) : 100;
}
bool TSuiteContext::RundungsKorrektur() const {
    return VrOptions && VrOptions->GetBoolEntry(beRundungsKorrektur);
}
double TSuiteContext::EuroFaktor() const {
    // The amount is divided by this to get euros: 391.166 / 1.95583 = 200.
    return VrOptions ? VrOptions->GetDoubleEntry(deEuroFaktor) : 1.95583;
}
bool TSuiteContext::UseDokName_12() const {
    return VrOptions && VrOptions->UseDokName_12();
}
std::string TSuiteContext::LastDokName_8(TAllDokTyp kind) const {
    return VrOptions ? VrOptions->GetLastDokName_8(kind) : std::string();
}
int TSuiteContext::PlannerKind() const {
    return 0;
}
bool TSuiteContext::ShowHints() const {
    return VrOptions ? VrOptions->GetBoolEntry(beShowHints) : true;
}
std::string TSuiteContext::Mandant() const {
    return VrOptions ? VrOptions->GetStringEntry(seMandant) : std::string();
}
bool TSuiteContext::UseClientRibbons() const {
    return VrOptions && VrOptions->UseClientRibbons();
}
bool TSuiteContext::StyleBool(std::string_view section, std::string_view key, bool def) const {
    TVrIniFile* style = VrOptions ? VrOptions->StyleIni() : nullptr;
    // The caller's default covers both a missing option object and a missing style ini.
    return style ? style->ReadBool(section, key, def) : def;
}
bool TSuiteContext::Themed() const {
    return VrOptions && VrOptions->ThemingState() == tsXPThemed;
}
int TSuiteContext::BackgroundColor() const {
    return VrOptions ? VrOptions->GetIntEntry(ieBackgroundColor) : -1;
}
std::string TSuiteContext::UstText() const {
    return VrOptions ? VrOptions->GetStringEntry(seUstText) : std::string("Umsatzsteuer");
}
std::string TSuiteContext::TablePassword() const {
    if (!VrOptions || !VrOptions->VarloIni()) return {};
    return VrOptions->VarloIni()->ReadString("Datenbank", "TabellenPasswort", "");
}

TVrCtrlIniFile& TSuiteContext::ControlIni() {
    if (VrCtrlIni) return *VrCtrlIni;
    const std::string file = ProgramDir() + "VRTEMP.INI";
    // Opened again when the program directory has changed since the last call. That destroys the
    // former object, so callers should fetch the ini anew rather than keep the reference.
    if (!ownCtrlIni_ || ownCtrlIni_->FileName() != file) ownCtrlIni_ = std::make_unique<TVrCtrlIniFile>(file);
    return *ownCtrlIni_;
}

// --- Messages -------------------------------------------------------------------------------

MsgResult ShowRuntimeMessage(MsgType type, const std::string& text, MsgButtons buttons) {
    unsigned flags = buttons == MsgButtons::YesNo ? vcl::MB_YESNO : vcl::MB_OK;
    const char* caption = "Information";
    switch (type) {
        case MsgType::Information:
            flags |= vcl::MB_ICONINFORMATION;
            break;
        case MsgType::Warning:
            flags |= vcl::MB_ICONWARNING;
            caption = "Warnung";
            break;
        case MsgType::Error:
            flags |= vcl::MB_ICONERROR;
            caption = "Fehler";
            break;
        case MsgType::Confirmation:
            flags |= vcl::MB_ICONQUESTION;
            caption = "Frage";
            break;
    }
    const int r = vcl::GetDialogs().MessageBox(text, caption, flags);
    // Any answer other than IDYES counts as No, including a box closed without a choice. An Ok box
    // ignores the answer.
    if (buttons == MsgButtons::YesNo) return r == vcl::IDYES ? MsgResult::Yes : MsgResult::No;
    return MsgResult::Ok;
}

MsgType MsgTypeOfFlags(unsigned flags) {
    // Undoes the icon choice of ShowRuntimeMessage. The mask strips the button bits first, so
    // MB_YESNO | MB_ICONQUESTION gives Confirmation; flags without an icon count as Information.
    switch (flags & vcl::MB_ICONMASK) {
        case vcl::MB_ICONWARNING:
            return MsgType::Warning;
        case vcl::MB_ICONERROR:
            return MsgType::Error;
        case vcl::MB_ICONQUESTION:
            return MsgType::Confirmation;
        default:
            return MsgType::Information;
    }
}

}  // namespace runtime
