/*
 * Builds the runtime's global objects in the order in which they depend on each other and takes
 * them down again. Most failures to write the registry or an ini are shown and the start goes on.
 * StartRuntime can return early at several points, so the flags below record what was really done,
 * and FinishRuntime undoes just that.
 */
#include "runtime/RuntimeStartup.h"

#include <memory>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/winapi/NamedCounter.h"
#include "runtime/NbxIni.h"
#include "runtime/NbxReg.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"

namespace runtime {

namespace {

TStartMode startMode = TStartMode::smNormal;
std::unique_ptr<winapi::NamedCounter> instanceCounter;
// True only after a successful Release, so FinishRuntime takes back exactly the one count this
// program added.
bool counted = false;
bool optionsCreated = false;

void ShowError(const std::exception& e) {
    // A failed ini write has been shown by the ini file already.
    if (dynamic_cast<const EIniWriteError*>(&e)) return;
    ShowRuntimeMessage(MsgType::Error, e.what());
}

}  // namespace

TStartMode StartMode() {
    return startMode;
}

int RunningInstanceCount() {
    if (instanceCounter) return instanceCounter->Count();
    // Not started (a tool or a test on its own option object): still count the family.
    try {
        // A temporary counter object, opened just for this reading and closed again at once.
        return winapi::NamedCounter("VARLO32").Count();
    } catch (const std::exception&) {
        return 0;
    }
}

TStartResult StartRuntime(const TRuntimeStartOptions& options) {
    if (!options.programFile.empty()) SetRunningProgramFile(options.programFile);
    const std::string programFile = RunningProgramFile();

    // The registry object comes first: everything below reads it.
    if (!VrRegistry) VrRegistry = new TVrRegistry();

    VrOptions = nullptr;
    counted = false;
    optionsCreated = false;
    startMode = TStartMode::smNormal;
    const std::string exeName = rtl::UpperCase(rtl::ExtractFileName(programFile));
    // The name is already in upper case, so "update.exe" also selects setup mode.
    if (rtl::StartsText("SETUP", exeName) || rtl::StartsText("UPDATE", exeName))
        startMode = TStartMode::smSetup;
    else if (rtl::SameText(exeName, options.supportToolName))
        startMode = TStartMode::smSupport;

    try {
        instanceCounter = std::make_unique<winapi::NamedCounter>("VARLO32");
    } catch (const std::exception& e) {
        ShowError(e);  // the program runs uncounted
    }

    VrCtrlIni = TVrCtrlIniFile::CreateEx("VRTEMP.INI", VrRegistry->IsTerminal(), false, false);

    // A plain library ends here with registry object and control ini, but uncounted and without
    // options.
    if (options.isLibrary && !options.isPackage) return TStartResult::Started;

    // Release raises the family count. It comes before the setup return because setup programs
    // count too; the support tool does not, so its end never clears the login.
    if (startMode != TStartMode::smSupport && instanceCounter) counted = instanceCounter->Release();
    if (startMode == TStartMode::smSetup) return TStartResult::Started;

    const std::string progDir = rtl::ExtractFilePath(programFile);
    try {
        VrRegistry->SetProgPath(progDir);
    } catch (const std::exception& e) {
        ShowError(e);
    }

    // The installed version, kept in step between "VRTEMP.INI" and the registry.
    try {
        // In a terminal session the version is taken as empty, which forces the first branch: the
        // registry's version goes into the ini. Otherwise a filled ini entry wins, so "21.3.1"
        // there replaces "20.9" in the registry.
        std::string version =
            VrRegistry->IsTerminal() ? std::string() : VrCtrlIni->ReadString("Reg", "Version", "");
        if (version.empty())
            VrCtrlIni->WriteString("Reg", "Version", VrRegistry->Version());
        else
            VrRegistry->SetVersion(version);
    } catch (const std::exception& e) {
        ShowError(e);
    }

    std::string iniName = "VARLO.INI";
    if (startMode != TStartMode::smSupport) {
        iniName = VrRegistry->VarloIni();
        // A registered name whose file is gone is replaced by "VARLO.INI", in the registry as
        // well, so the next start finds it directly.
        if (!rtl::FileExists(rtl::ResolveFileName(progDir, iniName))) {
            iniName = "VARLO.INI";
            try {
                VrRegistry->SetVarloIni(iniName);
            } catch (const std::exception& e) {
                ShowError(e);
            }
        }
    }

    VrOptions = new TVrOptions();
    optionsCreated = true;
    VrOptions->SetVarloIni(TVrIniFile::CreateEx(iniName, VrRegistry->IsTerminal(), true, false));

    // For a package the check is not even called, so its message does not appear either. On
    // EndProgram the option object already exists and is left to FinishRuntime.
    if (!options.isPackage && !VrOptions->CheckDirVersions()) return TStartResult::EndProgram;
    VrOptions->SetMandantStyle(false);
    return TStartResult::Started;
}

void FinishRuntime() {
    if (optionsCreated) {
        delete VrOptions;
        VrOptions = nullptr;
        optionsCreated = false;
    }
    if (counted && instanceCounter) {
        // The own count must go before the query: the last program then reads 0 and clears the
        // login, whereas it would still read 1 if asked first.
        instanceCounter->Acquire();
        counted = false;
        if (RunningInstanceCount() < 1 && VrRegistry) {
            try {
                VrRegistry->SetLoggedIn("");
            } catch (const std::exception& e) {
                ShowError(e);
            }
        }
    }
    delete VrCtrlIni;
    VrCtrlIni = nullptr;
    instanceCounter.reset();
    // The registry object goes last because the login is cleared through it. With the pointers
    // reset to null, a second call does nothing.
    delete VrRegistry;
    VrRegistry = nullptr;
}

}  // namespace runtime
