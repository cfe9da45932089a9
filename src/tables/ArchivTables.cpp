// Yearly archives: opening a table on an archive, searching through the content table, and the
// read-through table that switches its reads to the content table.
#include "tables/ArchivTables.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "tables/TableMessages.h"
#include "ui/GaugeForm.h"

namespace tables {

// --- TNbxArchivCNTTable ----------------------------------------------------------------------

TNbxArchivCNTTable::TNbxArchivCNTTable(const TTableDef& def, TNbxArchivableTable*) : TNbxLLTable(def) {}

bool TNbxArchivCNTTable::AddRecordFromSource(TNbxArchivableTable&, std::uint16_t) {
    return false;
}

// --- TNbxArchivableTable -----------------------------------------------------------------------

TNbxArchivableTable::~TNbxArchivableTable() {
    FreeContentTable();
}

PFieldRecs TNbxArchivableTable::ArchivGetContentFieldRecs(int& count, bool& isSource) {
    count = 0;
    isSource = false;
    return nullptr;
}

PIndexRecs TNbxArchivableTable::ArchivGetContentIndexRecs(int& count, bool& isSource) {
    count = 0;
    isSource = false;
    return nullptr;
}

std::string TNbxArchivableTable::ArchivGetSourceCalcFields() {
    std::string out;
    for (int n = 1; n <= NumFields; ++n)
        if (Row(n).Has(ffCalculated)) out += ";" + std::string(Row(n).N.View());
    return out.empty() ? out : out + ";";
}

std::string TNbxArchivableTable::ArchivGetSourceCalcValue(std::string_view fieldName) {
    TField* f = FindField(fieldName);
    if (!f || f->FieldName() != fieldName || !f->OnGetText) return {};
    std::string text;
    f->OnGetText(*f, text, true);
    return text;
}

bool TNbxArchivableTable::ArchivateRecord(std::uint16_t year, TNbxTable* jahresTable, TNbxTable* gesamtTable,
                                          TNbxArchivCNTTable* contentTable,
                                          std::vector<std::uint32_t>* recNos, std::vector<TNbxTable*>*) {
    if (contentTable && !contentTable->AddRecordFromSource(*this, year)) return false;
    // The record goes on the list of records to delete only once both archives hold it: a
    // run that goes on after a failed write must not delete a row missing from the all-years file.
    std::vector<std::uint32_t> written;
    if (!ArchivateThis(jahresTable, &written) || !ArchivateThis(gesamtTable, &written)) return false;
    if (recNos)
        for (std::uint32_t r : written)
            if (std::find(recNos->begin(), recNos->end(), r) == recNos->end()) recNos->push_back(r);
    return true;
}

int TNbxArchivableTable::Query(std::string_view value, bool showInfo) {
    FActiveQueryString = std::string(value);
    if (IsArchiv()) {
        std::uint16_t year = GetArchivYear();
        AuswStrings.Insert(0, ArchivBez(TArchivInfo::ariArchivBez) + " (" +
                                  (year < 10 ? std::string("Gesamt") : std::to_string(year)) + ")");
    }
    return TNbxTable::Query(value, showInfo);
}

bool TNbxArchivableTable::ArchivingDone(int year, std::vector<std::uint32_t>* recNos, void*) {
    return TNbxTable::ArchivingDone(year, recNos, nullptr);
}

bool TNbxArchivableTable::OpenAsArchiv(std::uint16_t year, bool speedMode, bool forUpdate) {
    try {
        if (IsArchiv() && GetArchivYear() == year) {
            if (!Active()) Open(ReadOnly ? year : -static_cast<int>(year));
            return Active();
        }
        FArchivYear = 0;
        if (year == 0) return false;
        if (Active()) SetActive(false);
        std::string dir = DatabaseName(), name = TableName();
        SetFilePlace(ArchivDir(year, false), ArchivName(year, false));
        if (forUpdate && !rtl::FileExists(DBFFileName())) CreateNewDBF();
        bool exists = rtl::FileExists(DBFFileName());
        SetFilePlace(dir, name);
        if (!exists) return false;
        RememberLiveExclusive();
        Exclusive = forUpdate;
        while (InSpeedMode() != speedMode)
            SetSpeedMode(speedMode);
        bool opened = Open(forUpdate ? -static_cast<int>(year) : year);
        if (opened) FArchivYear = year;
        return opened;
    } catch (const std::exception& e) {
        ShowTableException(e.what());
        return false;
    }
}

void TNbxArchivableTable::DeleteArchivDBF(std::uint16_t year) {
    if (Active() || !IsArchiv() || GetArchivYear() != year) return;
    std::string expected =
        rtl::IncludeTrailingPathDelimiter(ArchivDir(year, false)) + ArchivName(year, false);
    if (rtl::UpperCase(DBFFileName()) != rtl::UpperCase(expected)) return;
    rtl::DeleteFile(DBFFileName());
    rtl::DeleteFile(MemoFileName());
    DeleteIndexFiles();
}

bool TNbxArchivableTable::ArchivExists(std::uint16_t year, bool global) const {
    return rtl::FileExists(rtl::IncludeTrailingPathDelimiter(ArchivDir(year, global)) +
                           ArchivName(year, global));
}

int TNbxArchivableTable::ArchivGetContentIndex(int sourceIndex) {
    if (sourceIndex == 0) return 0;
    int count = 0;
    bool isSource = false;
    PIndexRecs recs = ArchivGetContentIndexRecs(count, isSource);
    if (isSource) return sourceIndex;
    if (!recs || count <= 0 || sourceIndex < 0 || sourceIndex > NumIndexes) return -1;
    const TIndexRec& own = IndexRecs[sourceIndex - 1];
    for (int i = 1; i <= count; ++i) {
        const TIndexRec& r = recs[i - 1];
        if (r.N.View() == own.N.View() && r.E.View() == own.E.View() && r.C.View() == own.C.View()) return i;
    }
    return -1;
}

bool TNbxArchivableTable::SelectContentIndex(int contentIndex, bool descending) {
    if (contentIndex == -1) {
        ShowTableWarning(ClassName() + ": Kein passender Content-Index für Quell-Index " +
                         std::to_string(GetOrder()) +
                         " vorhanden.\r\rEs kann nicht im Archiv gesucht werden.");
        return false;
    }
    try {
        if (!FContentTable && FArchivContentTableClass) {
            FContentTable = FArchivContentTableClass(*this);
            if (FContentTable) FContentTable->SetSpeedMode(true);
        }
        if (!FContentTable) return false;
        if (!FContentTable->Active()) FContentTable->Open(0);
        if (!FContentTable->Active()) return false;
        FContentTable->SetOrder(contentIndex);
        if (FContentTable->IsIndexFlipped() != descending) FContentTable->IndexFlip();
        FContentTable->Engine().GoTop();
        return true;
    } catch (const std::exception& e) {
        ShowTableException(e.what());
        return false;
    }
}

void TNbxArchivableTable::FreeContentTable() {
    if (!FContentTable) return;
    try {
        if (FContentTable->Active()) FContentTable->SetActive(false);
    } catch (...) {
    }
    FContentTable.reset();
}

std::uint16_t TNbxArchivableTable::ContentYear() {
    if (!FContentTable) return 0;
    double y = FContentTable->Engine().EvalDouble("YEAR(" + ArchivGetContentDateExpr() + ")");
    return y > 0 && y < 65536 ? static_cast<std::uint16_t>(std::lround(y)) : 0;
}

bool TNbxArchivableTable::ArchivSeek(std::string_view key) {
    bool found = false;
    try {
        if (Seek(key)) return true;
        if (SelectContentIndex(ArchivGetContentIndex(GetOrder()), IsIndexFlipped()) &&
            FContentTable->Seek(key)) {
            std::uint16_t year = ContentYear();
            if (year >= 10 && !ArchivExists(year, false)) year = 1;
            if (year != 0) {
                int order = GetOrder();
                std::string query = FActiveQueryString;
                if (OpenAsArchiv(year, false, false)) {
                    SetOrder(order);
                    if (!query.empty()) Query(query, false);
                    found = Seek(key);
                }
            }
        }
    } catch (const std::exception& e) {
        ShowTableException(e.what());
        found = false;
    }
    FreeContentTable();
    return found;
}

std::uint32_t TNbxArchivableTable::ArchivRecNo(std::string_view key, std::uint16_t& year) {
    if (year == 0) return 0;
    int seekIndex = ArchivSeekIndex();
    if (seekIndex == -1) {
        ShowTableWarning(ClassName() +
                         ": Kein Archiv-Such-Index angegeben.\r\rEs kann nicht im Archiv gesucht werden.");
        return 0;
    }
    if (year >= 10 && !ArchivExists(year, false)) year = 1;
    if (!OpenAsArchiv(year, true, false)) return 0;
    SetOrder(seekIndex);
    return Seek(key) ? RecNo() : 0;
}

// --- TNbxArchivADSTable ------------------------------------------------------------------------

TNbxArchivADSTable::~TNbxArchivADSTable() {
    if (FContentTimer) FContentTimer->SetEnabled(false);
    FContentTimer.reset();
    FReadFromContentTable = false;
}

TNbxTable& TNbxArchivADSTable::ActiveDataSet() {
    // The flag never points reads at a content table that is gone (freed by a search or by
    // CloseAllChildTables): then they go to the table itself.
    if (FReadFromContentTable && FContentTable) return *FContentTable;
    return *this;
}

void TNbxArchivADSTable::SetReadFromContentTable(bool value) {
    if (value == FReadFromContentTable) return;
    FReadFromContentTable = false;
    if (value)
        FReadFromContentTable = SelectContentIndex(ArchivGetContentIndex(GetOrder()), IsIndexFlipped());
    if (FReadFromContentTable) {
        if (FContentTimer) FContentTimer->SetEnabled(false);
    } else if (FContentTable) {
        if (!FContentTimer) {
            FContentTimer = std::make_unique<vcl::TTimer>(nullptr);
            FContentTimer->SetEnabled(false);
            FContentTimer->SetInterval(kContentReleaseMs);
            FContentTimer->SetOnTimer([this](vcl::TObject*) { ReleaseContentTable(); });
        }
        FContentTimer->SetEnabled(false);
        FContentTimer->SetEnabled(true);
    }
}

void TNbxArchivADSTable::ReleaseContentTable() {
    if (FContentTimer) FContentTimer->SetEnabled(false);
    if (!FReadFromContentTable) FreeContentTable();
}

bool TNbxArchivADSTable::PrepareForStatistik(bool readFromContentTable, vcl::TForm* gaugeForm,
                                             const std::function<void()>& contentQueryProc) {
    SetReadFromContentTable(readFromContentTable);
    if (!readFromContentTable) return true;
    if (!FReadFromContentTable) return false;
    if (!contentQueryProc) return true;
    contentQueryProc();
    if (auto* gauge = dynamic_cast<ui::TGaugeForm*>(gaugeForm)) {
        auto* ll = dynamic_cast<TNbxLLTable*>(&ActiveDataSet());
        int count = ll ? ll->QueryCount() : 0;
        gauge->Gauge->SetMaxValue(gauge->Gauge->MaxValue() + count);
    }
    return true;
}

std::int32_t TNbxArchivADSTable::GetInteger(std::string_view field) {
    return &ActiveDataSet() == this ? TNbxArchivableTable::GetInteger(field)
                                    : FContentTable->GetInteger(field);
}

bool TNbxArchivADSTable::Seek(std::string_view key) {
    return &ActiveDataSet() == this ? TNbxArchivableTable::Seek(key) : FContentTable->Seek(key);
}

bool TNbxArchivADSTable::SetScope(std::string_view low, std::string_view high) {
    return &ActiveDataSet() == this ? TNbxArchivableTable::SetScope(low, high)
                                    : FContentTable->SetScope(low, high);
}

std::uint16_t TNbxArchivADSTable::GetArchivYear() const {
    if (FReadFromContentTable && FContentTable) return const_cast<TNbxArchivADSTable*>(this)->ContentYear();
    return TNbxArchivableTable::GetArchivYear();
}

int TNbxArchivADSTable::Query(std::string_view value, bool showInfo) {
    return &ActiveDataSet() == this ? TNbxArchivableTable::Query(value, showInfo)
                                    : FContentTable->Query(value, showInfo);
}

std::string TNbxArchivADSTable::BlobToWideString(std::string_view field) {
    return &ActiveDataSet() == this ? TNbxArchivableTable::BlobToWideString(field)
                                    : FContentTable->BlobToWideString(field);
}

}  // namespace tables
