#include "app/TarnekLager.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "documents/TabVrDok.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/DokNr.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"
#include "warehouse/LaTypes.h"
#include "warehouse/TabLaRef.h"
#include "warehouse/TabLaRes.h"
#include "warehouse/TabLaSum.h"

namespace app {

namespace {

// The general number text with up to 15 significant digits, "." and no grouping (12.5, 3).
std::string StockText(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    return std::string(buf, r.ptr);
}

// The 8-character form (7 or 8 with its suffix letter) and the 12-character one (11 or 12).
bool ValidDokNameLength(std::size_t n) {
    return n >= 7 && n <= 12;
}

void ShowError(const std::string& text) {
    runtime::ShowRuntimeMessage(runtime::MsgType::Error, text);
}

}  // namespace

int ExportGroupStock(const std::string& groupKey, const shopformats::products::IXMLProducts& products,
                     rtl::TDateTime lastCheck) {
    if (rtl::Trim(groupKey).empty()) return -1;
    try {
        warehouse::TNbxLaRefTable ref;
        warehouse::TNbxLaSumTable sum;
        sum.AutoCreate = true;  // no sums yet: every article at 0
        if (!ref.Open(0) || !sum.Open(0)) return -1;
        ref.SetSpeedMode(true);
        sum.SetSpeedMode(true);
        ref.SetOrder(warehouse::kLaRefTagSTYPPRFXNR);
        sum.SetOrder(1);

        struct Group {
            std::string key;  // UPPER(PRFX+NR)
            std::uint32_t recNo;
        };
        std::vector<Group> groups;
        if (!ref.Seek(rtl::UpperCase(rtl::PadRight(groupKey, 25)))) {
            ShowError("Gruppe " + groupKey + " nicht gefunden.");
            return -1;
        }
        std::set<std::string> seen;
        auto add = [&](bool& cyclic) {
            std::string key = rtl::UpperCase(rtl::PadRight(ref.GetString("PRFX"), 3) +
                                             rtl::PadRight(ref.GetString("NR"), 20));
            if (!seen.insert(key).second) {
                cyclic = true;
                return;
            }
            groups.push_back({std::move(key), ref.RecNo()});
        };
        bool cyclic = false;
        add(cyclic);
        ref.SetOrder(warehouse::kLaRefTagSBEZUG);
        // Breadth first: the list grows while it is walked; a group is visited once.
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const std::string key = groups[i].key;
            ref.SetScope(key, key);
            for (ref.GoTop(); !ref.EOF_(); ref.Skip())
                if (rtl::UpperCase(rtl::PadRight(ref.GetString("BEZUG"), 23)) == key) add(cyclic);
            ref.SetScope("", "");
        }
        if (cyclic)
            runtime::ShowRuntimeMessage(
                runtime::MsgType::Warning,
                "Die Gruppe " + rtl::TrimRight(groupKey) +
                    " enthält sich selbst als Untergruppe; jede Gruppe wird einmal gemeldet.");

        int count = 0;
        for (const Group& g : groups) {
            try {
                if (!ref.Go(g.recNo) || ref.RecNo() != g.recNo) continue;
                warehouse::TLaRefPosArray members;
                if (ref.GetPosArray_SpeedMode(&members) < 0) continue;
                for (const warehouse::TLaRefPosRec& m : members) {
                    if (m.Typ.Str() != "M") continue;
                    warehouse::TLaPosRec rec{};
                    if (sum.Seek(warehouse::LaSumKey(m.Lief.Str(), m.Nr.Str()))) {
                        sum.RecToRecord(&rec, false);
                    } else {
                        rec.Lief = m.Lief.Str();
                        rec.Nr = m.Nr.Str();
                    }
                    const bool include = lastCheck < 1 || !(rec.Changed <= lastCheck - 0.000001);
                    if (!include) continue;
                    auto p = products->Add();
                    p->SetAlias(rec.Lief.Str() + "-" + rec.Nr.Str());
                    p->SetStockLevel(StockText(rec.Ist));
                    p->SetStockLevelAlert(StockText(rec.Min));
                    ++count;
                }
            } catch (const std::exception& e) {
                ShowError(e.what());
            }
        }
        return count;
    } catch (const std::exception& e) {
        ShowError(e.what());
        return -1;
    }
}

int ReserveDocumentMaterial(const std::string& dokName, const std::string& ort, int tage) {
    // Names of the 12-character form are reserved like the older ones.
    if (!ValidDokNameLength(rtl::Utf8Length(dokName))) return -1;
    runtime::TDokumentRec dok{};
    std::size_t pos = 0;
    dok.DokTyp = static_cast<runtime::TAllDokTyp>(runtime::DokTypOfLetter(rtl::Utf8Next(dokName, pos)));
    dok.Name = dokName;
    if (!runtime::BraskoData().BraskoReadDokument(dok, 0)) {
        ShowError("Dokument " + dokName + " nicht gefunden.");
        return -1;
    }
    if (!ValidDokNameLength(rtl::Utf8Length(rtl::Trim(dok.ProjName.Str())))) {
        ShowError("Das Dokument hat keine Projekt-Bezug.");
        return -1;
    }
    documents::TNbxVrDokTable lines(dokName + ".DBF");
    if (!rtl::FileExists(lines.DBFFileName()) || !lines.Open()) {
        ShowError("Dokument " + dokName + " konnte nicht geöffnet werden.");
        return -1;
    }
    try {
        lines.SetSpeedMode(true);
        warehouse::TNbxLaResTable res;
        res.AutoCreate = true;  // the first reservation of the installation
        if (!res.Open(0)) return -1;
        res.SetSpeedMode(true);
        res.SetOrder(1);
        // The document's reservations by line.
        std::map<std::int32_t, std::uint32_t> existing;
        warehouse::TLaResQueryRec q{};
        q.Dok = dokName;
        if (res.ExecQuery(q))
            for (res.GoTop(); !res.EOF_(); res.Skip())
                existing[res.GetInteger("LINEID")] = res.RecNo();
        res.ResetQuery();

        const rtl::TDateTime now = rtl::Now();
        const rtl::TDateTime bis = tage <= 0 ? 0 : dok.Datum + tage;
        const std::string user = runtime::VrOptions ? runtime::VrOptions->GetUserRec().Kurz.Str()
                                                    : runtime::Suite().UserShortName();
        double setMenge = 1;
        int count = 0;
        for (std::uint32_t r = 11; lines.Go(r); ++r) {
            const std::string id = lines.GetTrimString("ID");
            double menge = lines.GetDouble("MENGE");
            if (id == "J") setMenge = menge;
            const std::string lief = lines.GetTrimString("LIEF_GEW"), nr = lines.GetTrimString("NUMMER");
            if (id.empty() || (id[0] != 'M' && id[0] != 'm') || lief.empty() || nr.empty() ||
                std::fabs(menge) < 1e-7)
                continue;
            if (id[0] == 'm') menge *= setMenge;
            const std::int32_t lineId = lines.GetInteger("LINEID");
            auto it = existing.find(lineId);
            const bool found = it != existing.end();
            if (found) {
                if (!res.Go(it->second)) continue;
                res.RLock();
            } else {
                if (!res.AppendBlank()) continue;
                res.ReplaceDate("ANLAGEDAT", rtl::Date());
            }
            res.ReplaceString("ORT", ort);
            res.ReplaceString("LIEF", lief);
            res.ReplaceString("NR", nr);
            res.ReplaceString("KURZTEXT", lines.GetTrimString("KURZTEXT"));
            res.ReplaceString("ME", lines.GetTrimString("ME"));
            res.ReplaceDouble("MENGE", menge);
            res.ReplaceString("DOKUMENT", dok.Name.Str());
            res.ReplaceString("PROJEKT", dok.ProjName.Str());
            res.ReplaceString("KUNDE", dok.Kunde.Str());
            res.ReplaceDouble("VON", dok.Datum);
            res.ReplaceDouble("BIS", bis);
            res.ReplaceString("TYP", "D");
            res.ReplaceInteger("LINEID", lineId);
            res.ReplaceString("ID", id);
            res.ReplaceDouble("CHANGED", now);
            res.ReplaceString("USER", user);
            res.Commit();
            if (found) {
                res.Unlock();
                existing.erase(it);
            }
            ++count;
        }
        // Reservations of lines that are gone or no longer qualify.
        for (const auto& [lineId, recNo] : existing)
            if (res.Go(recNo)) res.Delete();
        res.Commit();
        return count;
    } catch (const std::exception& e) {
        ShowError(e.what());
        return -1;
    }
}

}  // namespace app
