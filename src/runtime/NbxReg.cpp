/*
 * Keeps the family's key open in the machine and the user hive and maps each named setting to a
 * value there. Getters go through Read, which turns an exception into an empty text, and build
 * their fall-backs on that; setters write directly and let exceptions reach the caller. Nothing is
 * cached, so a getter sees what the hives hold at the time of the call.
 */
#include "runtime/NbxReg.h"

#include <cstdlib>

#include "platform/rtl/Text.h"
#include "runtime/SuiteContext.h"
#include "runtime/TextHelpers.h"

namespace runtime {

TVrRegistry* VrRegistry = nullptr;

TVrRegistry::TVrRegistry() {
    FRegHKLM = std::make_unique<winapi::TRegistry>(winapi::KEY_READ | winapi::KEY_WRITE);
    FRegHKLM->SetRootKey(winapi::RootKey::LocalMachine);
    FRegHKCU = std::make_unique<winapi::TRegistry>();
    FRegHKCU->SetRootKey(winapi::RootKey::CurrentUser);
    for (auto* reg : {FRegHKLM.get(), FRegHKCU.get()}) {
        try {
            // A false return is reported at once; only an exception leads to the read-only
            // attempt.
            if (!reg->OpenKey(kVarloRegKey, true))
                ShowRuntimeMessage(MsgType::Error, std::string("Der Registrierungsschlüssel ") +
                                                       kVarloRegKey + " kann nicht geöffnet werden.");
        } catch (const std::exception& e) {
            // The machine hive may be read-only for this user: read the key if it is there.
            if (!reg->OpenKeyReadOnly(kVarloRegKey)) ShowRuntimeMessage(MsgType::Error, e.what());
        }
    }
}

TVrRegistry::~TVrRegistry() = default;

// Callers cannot tell a failed read from an empty value; both count as "not set".
std::string TVrRegistry::Read(winapi::TRegistry& reg, std::string_view name) const {
    try {
        return reg.ReadString(name);
    } catch (const std::exception&) {
        return {};
    }
}

std::string TVrRegistry::Version() const {
    std::string v = Read(*FRegHKLM, "Version");
    if (!v.empty()) return v;
    try {
        winapi::TRegistry root(winapi::KEY_READ);
        root.SetRootKey(winapi::RootKey::ClassesRoot);
        if (root.OpenKeyReadOnly("Varlo\\Version")) v = rtl::Utf8Left(root.ReadString("@"), 64);
    } catch (const std::exception&) {
        v.clear();
    }
    return v;
}

void TVrRegistry::SetVersion(std::string_view value) {
    FRegHKLM->WriteString("Version", value);
}

// "V21" is shortened to "21". Version "21.3.1" starts with it, so the rest from the third
// character is appended: "VARLO V21.3.1". Version "20.9" does not and gives "VARLO V21 (20.9)".
std::string TVrRegistry::VisibleVersion() const {
    std::string result = std::string("VARLO ") + kVarloMainVersion;
    std::string version = Version();
    std::string shortForm = rtl::StringReplace(kVarloMainVersion, "XE", "1", rtl::rfReplaceAll);
    shortForm = rtl::StringReplace(shortForm, "V", "", rtl::rfReplaceAll);
    shortForm = rtl::StringReplace(shortForm, "v", "", rtl::rfReplaceAll);
    if (rtl::Pos(shortForm, version) == 1)
        result += rtl::Utf8Copy(version, rtl::Utf8Length(shortForm) + 1, 255);
    else
        result += " (" + version + ")";
    return result;
}

std::string TVrRegistry::VarloIni() const {
    std::string v = Read(*FRegHKCU, "VarloIni");
    // An empty user value also falls through to the machine value.
    if (v.empty()) v = Read(*FRegHKLM, "VarloIni");
    return v.empty() ? std::string("VARLO.INI") : v;
}

void TVrRegistry::SetVarloIni(std::string_view value) {
    FRegHKCU->WriteString("VarloIni", value);
}

std::string TVrRegistry::ProgPath() const {
    // With no value stored this gives a lone separator, so callers cannot test the result for
    // emptiness.
    return IncludeBackslash(Read(*FRegHKLM, "ProgPath"));
}

void TVrRegistry::SetProgPath(std::string_view value) {
    FRegHKLM->WriteString("ProgPath", ExcludeBackslash(value));
}

std::string TVrRegistry::LoggedIn() const {
    return Read(*FRegHKCU, "LoggedIn");
}
void TVrRegistry::SetLoggedIn(std::string_view value) {
    FRegHKCU->WriteString("LoggedIn", value);
}
std::string TVrRegistry::User() const {
    return Read(*FRegHKCU, "User");
}
void TVrRegistry::SetUser(std::string_view value) {
    FRegHKCU->WriteString("User", value);
}

bool TVrRegistry::IsTerminal() const {
    const char* v = std::getenv("VELCON_REMOTE_SESSION");
    // Any non-empty text except "0" counts as a remote session, even "false".
    return v && *v && std::string_view(v) != "0";
}

}  // namespace runtime
