#include "app/ShopStatus.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "app/TabShopDokStats.h"
#include "app/VelconIntf.h"
#include "app/VelconSettings.h"
#include "documents/TabDok.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/SuiteContext.h"
#include "shopformats/DeviZovuvador_OrderUpdates.h"

namespace app {

namespace {

// Every order document key of the shop's kind, the 7/8- and the 12-character form.
constexpr const char* kVonName = "X0000000";
constexpr const char* kBisName = "XZZZZZZZZZZZ";
// The grain of the register's time of change (N12.6, in days).
constexpr double kChangedGrain = 1e-6;

std::string StampText(bool xmlTimeFormat) {
    return rtl::FormatDateTime(
        xmlTimeFormat ? "yyyy'-'mm'-'dd'T'hh':'nn':'ss" : "yyyy'-'mm'-'dd' 'hh':'nn':'ss", rtl::Now());
}

// The shortest text that reads back as the same double, with ".".
std::string InvariantReal(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, r.ptr);
}

}  // namespace

bool RegisterExists(documents::TNbxDokumentTable& reg) {
    // The exact name first: a lookup without regard to case reads the whole data directory.
    const std::string name = reg.DBFFileName();
    return rtl::FileExists(name) || rtl::FileExists(rtl::ResolvePath(name));
}

std::string PadDokNr(std::string_view name) {
    return rtl::PadRight(rtl::UpperCase(name), kShopDokNrWidth);
}

std::string OrderNoForFileName(std::string_view orderNo) {
    std::string out;
    std::size_t pos = 0;
    while (pos < orderNo.size()) {
        const char32_t c = rtl::Utf8Next(orderNo, pos);
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_';
        out += keep ? static_cast<char>(c) : '_';
    }
    return out;
}

std::string OrderUpdateFileName(std::string_view orderNo, rtl::TDateTime when) {
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDate(when, y, mo, d);
    rtl::DecodeTime(when, h, mi, s, ms);
    return rtl::Format("Drovekalinor_OrderUpdate_%s_%2.2d%2.2d%4.4d_%2.2d%2.2d%2.2d.xml",
                       OrderNoForFileName(orderNo), d, mo, y, h, mi, s);
}

bool AddStateBit(const TVelconSettings& settings, int status, TStateMask& mask) {
    for (int i = 0; i < kShopStateCount; ++i)
        if (settings.LinkedOrderStates[static_cast<std::size_t>(i)] == status) {
            mask = static_cast<TStateMask>(mask | (1u << i));
            return true;
        }
    return false;
}

bool WriteOrderUpdate(TVelconSettings& settings, IFileQueue& queue, const std::string& orderNo,
                      TStateMask mask) {
    const std::string name = FreeOutgoingFileName(
        settings, rtl::Now(), [&](rtl::TDateTime when) { return OrderUpdateFileName(orderNo, when); });
    auto doc = shopformats::orderupdates::NewOrderUpdateDocument();
    auto order = shopformats::orderupdates::GetOrders(doc)->Order();
    order->SetOrderNo(orderNo);
    for (int bit = 0; bit < shopformats::orderupdates::kStateStampCount; ++bit)
        if (mask & (1u << bit))
            shopformats::orderupdates::SetStateStamp(order, bit, StampText(settings.XMLTimeFormat));
    try {
        rtl::WriteFileAtomic(settings.LocalSourceDir + name, doc->SaveToBytes());
    } catch (const rtl::Exception& e) {
        runtime::ShowRuntimeMessage(runtime::MsgType::Error, e.Message());
        return false;
    }
    queue.FileToSend(name);
    return true;
}

void CheckDokStats(TVelconSettings& settings, IFileQueue& queue) {
    const rtl::TDateTime since = settings.LastDokStatCheck;
    const rtl::TDateTime start = rtl::Now();

    struct Entry {
        std::string nr, orderNo;
        int status;
    };
    std::vector<Entry> entries;
    {
        documents::TNbxDokumentTable reg;
        // No register yet: no documents, and the check is complete.
        if (RegisterExists(reg) && reg.Open(0)) {
            reg.SetSpeedMode(true);
            reg.SetOrder(3);
            documents::TDokQueryRec q;
            q.Status = -1;
            q.Projekt = settings.PrjName;
            q.VonName = kVonName;
            q.BisName = kBisName;
            // CHANGED keeps six decimals of a day: a change posted just after the last check
            // started may be stored as a little before that start. The rows of that grain are
            // read again; a status their row records already is not reported twice.
            q.Expression = "CHANGED>=" + InvariantReal(std::max(0.0, since - kChangedGrain));
            if (reg.QueryByRecord(&q))
                for (reg.GoTop(); !reg.EOF_(); reg.Skip())
                    entries.push_back({PadDokNr(reg.GetTrimString("NAME")), reg.GetTrimString("ZUSATZ_5"),
                                       reg.GetInteger("STATUS")});
        }
    }

    bool allReported = true;
    {
        TNbxShopDokStatTable stats;
        if (!stats.Open(0)) return;
        stats.SetSpeedMode(true);
        stats.SetOrder(1);
        for (const Entry& e : entries) {
            if (e.status < 0 || e.status >= kShopDokStatusCount) continue;
            if (stats.Seek(e.nr)) {
                if (stats.GetInteger("CURSTATUS") == e.status) continue;
                // The shop hears of the change before the row records it: a file that cannot be
                // written leaves the row as it was, so the next check reports the change again.
                TStateMask mask = 0;
                if (AddStateBit(settings, e.status, mask) &&
                    !WriteOrderUpdate(settings, queue, e.orderNo, mask)) {
                    allReported = false;
                    continue;
                }
                stats.RLock();
                stats.ReplaceInteger("CURSTATUS", e.status);
                stats.ReplaceDouble(DStatusField(e.status), start);
                stats.Commit();
                stats.Unlock();
            } else {
                if (!stats.AppendBlank()) continue;
                stats.ReplaceString("NR", e.nr);
                stats.ReplaceString("ORDER", e.orderNo);
                stats.ReplaceInteger("CURSTATUS", e.status);
                stats.ReplaceDouble(DStatusField(e.status), start);
                stats.Commit();
            }
        }
    }
    // Documents of a check whose report failed are looked at again next time.
    if (allReported) settings.WriteTimeStamp(kStampLastDokStatCheck, start);
}

}  // namespace app
