#include "launcher/PrintProcs.h"

#include <QPrinterInfo>

#include "launcher/LauncherOptions.h"
#include "platform/rtl/Text.h"

namespace launcher {

namespace {
std::function<std::vector<TPrinterEntry>()>& PrinterSource() {
    static std::function<std::vector<TPrinterEntry>()> source;
    return source;
}
}  // namespace

std::vector<TPrinterEntry> LocalPrinters() {
    std::vector<TPrinterEntry> list;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
        list.push_back({p.printerName().toStdString(), p.makeAndModel().toStdString()});
    return list;
}

void SetPrinterListSource(std::function<std::vector<TPrinterEntry>()> source) {
    PrinterSource() = std::move(source);
}

std::array<std::string, 5> SpecialPrinterDriverNames() {
    return {OptS(runtime::sePDFMailerDriverName), OptS(runtime::seFritzfaxDriverName),
            OptS(runtime::seTobitMailDriverName), OptS(runtime::seTobitFaxDriverName),
            OptS(runtime::seedocMailDriverName)};
}

TSpecialPrinterState DetectSpecialPrinter(std::string_view printerName, std::string_view) {
    if (printerName.empty()) return sps_None;
    const std::array<std::string, 5> drivers = SpecialPrinterDriverNames();
    return DetectSpecialPrinter(printerName, PrinterSource() ? PrinterSource()() : LocalPrinters(), drivers);
}

TSpecialPrinterState DetectSpecialPrinter(std::string_view printerName,
                                          const std::vector<TPrinterEntry>& printers,
                                          const std::array<std::string, 5>& drivers) {
    if (printerName.empty()) return sps_None;
    // SameText compares letters without case; the length test keeps "Fax " from being "Fax".
    auto same = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && rtl::SameText(a, b);
    };
    for (const TPrinterEntry& p : printers) {
        if (!same(p.name, printerName)) continue;
        for (std::size_t i = 0; i < drivers.size(); ++i)
            if (!drivers[i].empty() && same(p.driver, drivers[i]))
                return static_cast<TSpecialPrinterState>(i + 1);
        return sps_None;
    }
    return sps_None;
}

}  // namespace launcher
