#pragma once
// Whether the printer of a print job is one of the configured fax or mail printer drivers, whose
// command lines the report wrapper then writes onto the first page.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

enum TSpecialPrinterState {
    sps_None,
    sps_PdfMailer,
    sps_FritzFax,
    sps_tobitMail,
    sps_tobitFax,
    sps_edocMail
};

// A local printer and the name of its driver.
struct TPrinterEntry {
    std::string name;
    std::string driver;
};

// The local printers in the order the system lists them (the driver is the make and model).
std::vector<TPrinterEntry> LocalPrinters();
// For tests: the printer list the lookup walks; an empty function returns to LocalPrinters.
void SetPrinterListSource(std::function<std::vector<TPrinterEntry>()> source);

// The driver names of the options sePDFMailerDriverName, seFritzfaxDriverName,
// seTobitMailDriverName, seTobitFaxDriverName and seedocMailDriverName, in the order of the states.
std::array<std::string, 5> SpecialPrinterDriverNames();

// The state of the first printer named `printerName` (same length, case ignored): the first
// driver name it matches, else sps_None; sps_None also for an empty or unknown name. `port` is
// not used.
TSpecialPrinterState DetectSpecialPrinter(std::string_view printerName, std::string_view port);
TSpecialPrinterState DetectSpecialPrinter(std::string_view printerName,
                                          const std::vector<TPrinterEntry>& printers,
                                          const std::array<std::string, 5>& drivers);

}  // namespace launcher
