#pragma once
// The maker's dialog library with the extended-selection dialog. It is loaded on first
// use through a loader the program installs (the library is a module of the suite),
// started with the option object and the main window, and freed at program end.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/rtl/StringList.h"

namespace runtime {

class TVrOptions;

enum TDialogOrdinal : int { ordDialogExtendedSelection = 13, ordDialogInit = 990 };

class IDialogLibrary {
  public:
    virtual ~IDialogLibrary() = default;
    // 990.
    virtual void DialogInit(TVrOptions* options, std::uintptr_t mainWindow) = 0;
    // 13: true when the user confirmed; the library has then filled query and description.
    virtual bool DialogExtendedSelection(const std::string& caption, std::uint8_t extendedKind,
                                         std::uint8_t favouriteKind, const rtl::TStringList* userFields,
                                         std::string& queryInfo, std::string& query) = 0;
};

// Gives the library, or nullptr when it cannot be loaded.
using DialogLibraryLoader = std::function<std::unique_ptr<IDialogLibrary>()>;
// The loader and the arguments of the start call.
void SetDialogLibraryLoader(DialogLibraryLoader loader, TVrOptions* options, std::uintptr_t mainWindow);

// Loads and starts the library. On failure shows "DIALOG.DLL konnte nicht geladen werden."
// (an error) and leaves it unloaded, so that the next use tries again.
bool LoadDialogDll();
bool DialogDllLoaded();
// Loads the library when needed; false (and nothing else) when it cannot be loaded.
bool ShowExtendedSelection(const std::string& caption, std::uint8_t extendedKind, std::uint8_t favouriteKind,
                           const rtl::TStringList* userFields, std::string& queryInfo, std::string& query);
// Program end.
void FreeDialogDll();

}  // namespace runtime
