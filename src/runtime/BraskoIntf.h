#pragma once
// The maker's master-data library: the calls of the program into it, as an interface
// that the master-data layer implements over the suite's tables. Each call carries the
// ordinal by which the suite's programs know it. Until a library is installed the
// stand-in finds nothing, opens nothing and refuses the login: the program never
// pretends that a user logged in.

#include <cstdint>
#include <string>

#include "platform/rtl/StringList.h"

namespace runtime {

class TVrOptions;

enum TBraskoOrdinal : int {
    ordBraskoLieferantenText = 64,
    ordBraskoZeitRegimeText = 70,
    ordBraskoLogin = 72,
    ordBraskoPersonalText = 74,
    ordBraskoKostenstellenText = 302,
    ordBraskoReleaseTables = 950,
    ordBraskoInit = 990,
};

class IBraskoLibrary {
  public:
    virtual ~IBraskoLibrary() = default;
    // 990: once at program start, with the option object and the main window's handle.
    virtual void BraskoInit(TVrOptions* options, std::uintptr_t mainWindow) = 0;
    // 950: closes the library's tables (program end, backup, restore, reorganisation).
    virtual void BraskoReleaseTables() = 0;
    // 72: the suite's login; true when a user is logged in afterwards.
    virtual bool BraskoLogin(int flags, bool showDialog) = 0;
    // 64, 70, 74, 302: list texts, lines separated by CR LF (UTF-8).
    virtual std::string BraskoLieferantenText() = 0;
    virtual std::string BraskoZeitRegimeText() = 0;
    virtual std::string BraskoPersonalText(std::uint8_t kind) = 0;
    virtual std::string BraskoKostenstellenText() = 0;
};

// The library in use (the stand-in when none is installed). SetBraskoLibrary does not
// take ownership; it returns the previous one (nullptr for the stand-in).
IBraskoLibrary& Brasko();
IBraskoLibrary* SetBraskoLibrary(IBraskoLibrary* library);

// The list wrappers: false when no list is given.
// Suppliers: a line beginning with "!" is marked (object value 1); every line then loses
// its first character.
bool FillLieferantenList(rtl::TStringList* list);
bool FillZeitRegimeList(rtl::TStringList* list);
bool FillPersonalList(rtl::TStringList* list, std::uint8_t kind);
bool FillKostenstellenList(rtl::TStringList* list);

}  // namespace runtime
