/*
 * Keeps one process-wide dialog library, created on demand by an installed loader. The loader and
 * its arguments must be set before the first use; each entry point then works on the same shared
 * state.
 */
#include "runtime/DialogIntf.h"

#include "runtime/SuiteContext.h"

namespace runtime {

namespace {
struct State {
    DialogLibraryLoader loader;
    TVrOptions* options = nullptr;
    std::uintptr_t mainWindow = 0;
    std::unique_ptr<IDialogLibrary> library;
};
State& St() {
    static State s;
    return s;
}
}  // namespace

// Affects the next load only: a library already held keeps the options and window it was started
// with.
void SetDialogLibraryLoader(DialogLibraryLoader loader, TVrOptions* options, std::uintptr_t mainWindow) {
    State& s = St();
    s.loader = std::move(loader);
    s.options = options;
    s.mainWindow = mainWindow;
}

bool LoadDialogDll() {
    State& s = St();
    if (s.library) return true;
    std::unique_ptr<IDialogLibrary> lib = s.loader ? s.loader() : nullptr;
    if (!lib) {
        ShowRuntimeMessage(MsgType::Error, "DIALOG.DLL konnte nicht geladen werden.");
        return false;
    }
    // Started before it is stored, so if this call throws, no half-started library is kept and the
    // next use loads again.
    lib->DialogInit(s.options, s.mainWindow);
    s.library = std::move(lib);
    return true;
}

bool DialogDllLoaded() {
    return St().library != nullptr;
}

bool ShowExtendedSelection(const std::string& caption, std::uint8_t extendedKind, std::uint8_t favouriteKind,
                           const rtl::TStringList* userFields, std::string& queryInfo, std::string& query) {
    if (!LoadDialogDll()) return false;
    return St().library->DialogExtendedSelection(caption, extendedKind, favouriteKind, userFields, queryInfo,
                                                 query);
}

void FreeDialogDll() {
    St().library.reset();
}

}  // namespace runtime
