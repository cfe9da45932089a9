#pragma once
// A complete demo installation of the suite in a directory, as tools/demo-suite lays it out
// and tests use it: registry store, program directory with the main ini and "VRTEMP.INI", the
// data directories with their "dir.ini", the status list "DokStat.Itm", the document register
// with a project, customers, suppliers, accounts with VAT keys, boilerplate, cost centres, time
// regimes, storage places, a member of staff, two articles with their stock at two storage places, an
// article group for the shop and the user "demo" with the given password.

#include <string>

namespace masterdata {

struct TDemoSuite {
    std::string root;   // with a trailing separator
    std::string prog;   // program directory
    std::string data;   // the suite's data directory (the base "Beweg" + "Daten/")
    std::string adr;    // the address directory (the staff table)
    std::string mat;    // the material directory
    std::string lager;  // the warehouse directory
    // The shop's article group as the connector's settings take it: ID + TYP + PRFX + NR padded
    // to 25, ";", its description.
    std::string gruppe;
    std::string mainIni;  // prog + "VARLO.INI"
    std::string projekt;  // the key of the demo project in the register
};

// Lays the installation out under `root` (made when missing). The registry values go into the
// store the environment names (VELCON_REGISTRY_DIR). False with `error` set on failure, and
// for an empty password or a directory that holds a demo installation already (nothing is
// written then).
bool MakeDemoSuite(const std::string& root, const std::string& password, TDemoSuite& out, std::string& error);

}  // namespace masterdata
