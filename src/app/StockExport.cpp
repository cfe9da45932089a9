/*
 * Collects the stock of the configured article group into a products document, writes it to the
 * local source directory and queues it. The collection is passed in as a function, so the handling
 * of file, queue and export time works with any source. The order matters: a file is queued only
 * once written, and the time is stored last.
 */
#include "app/StockExport.h"

#include "app/TarnekLager.h"
#include "app/VelconIntf.h"
#include "app/VelconSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "runtime/SuiteContext.h"

namespace app {

std::string ProductsFileName(rtl::TDateTime when) {
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDate(when, y, mo, d);
    rtl::DecodeTime(when, h, mi, s, ms);
    return rtl::Format("Drovekalinor_Products_%2.2d%2.2d%4.4d_%2.2d%2.2d%2.2d.xml", d, mo, y, h, mi, s);
}

int ExportStock(TVelconSettings& settings, IFileQueue& queue, bool all, const TGroupStockFunc& collect) {
    const rtl::TDateTime since = all ? 0 : settings.LastLagerCheck;
    // Taken before collecting, so that a change made during the collection falls into the next
    // export's period.
    const rtl::TDateTime start = rtl::Now();
    auto doc = shopformats::products::NewProductsDocument();
    auto products = shopformats::products::GetProducts(doc);
    // An empty function counts as a failed collection; calling it would throw.
    const int n = collect ? collect(settings.GruppeID(), products, since) : -1;
    // A failed collection keeps the time, so a later export reports the changes of this period.
    if (n < 0) return -1;
    if (n > 0) {
        const std::string name = FreeOutgoingFileName(settings, start, ProductsFileName);
        try {
            rtl::WriteFileAtomic(settings.LocalSourceDir + name, doc->SaveToBytes());
        } catch (const rtl::Exception& e) {
            runtime::ShowRuntimeMessage(runtime::MsgType::Error, e.Message());
            return -1;
        }
        queue.FileToSend(name);
    }
    settings.WriteTimeStamp(kStampLastLagerCheck, start);
    return n;
}

int ExportStock(TVelconSettings& settings, IFileQueue& queue, bool all) {
    return ExportStock(settings, queue, all, ExportGroupStock);
}

}  // namespace app
