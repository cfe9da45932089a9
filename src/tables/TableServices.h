#pragma once
// What the table framework asks of the master-data library above it: whether a customer number
// belongs to a prospect, and the release of the library's hold on tables before a restore. The
// library installs its answers at start; the defaults answer "no prospect" and hold nothing.
// Directories, user, options and control ini come from the suite context (runtime/SuiteContext.h).

#include <string_view>

namespace tables {

class TTableServices {
  public:
    virtual ~TTableServices() = default;
    // The master-data library's test whether a customer number belongs to a prospect.
    virtual bool IsProspect(std::string_view) const { return false; }
    // Releases the master-data library's hold on tables before a restore.
    virtual void ReleaseMasterData() {}
};

TTableServices& Services();
// Installs `services` (not owned); nullptr returns to the default.
void InstallServices(TTableServices* services);

}  // namespace tables
