/*
 * Holds one process-wide services pointer, not owned; while it is null, callers get a shared
 * default object.
 */
#include "tables/TableServices.h"

namespace tables {

namespace {
TTableServices* installed = nullptr;
}  // namespace

TTableServices& Services() {
    static TTableServices defaults;
    return installed ? *installed : defaults;
}
void InstallServices(TTableServices* services) {
    installed = services;
}

}  // namespace tables
