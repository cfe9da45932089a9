// The register's query record as an xBase filter with its selection lines, and the per-table
// status settings of status events.

#include "documents/TabDok.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "runtime/DokNr.h"
#include "runtime/VrOptions.h"
#include "tables/XBaseLiteral.h"
#include "ui/ItemFiles.h"

namespace documents {

using tables::XBaseLiteral;

namespace {

// With no options object loaded the mask is simply empty, so a query can still be built.
std::string MaskOf(runtime::TAllDokTyp kind) {
    return runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(kind) : std::string();
}

// The text is the key under which the status is saved, so changing it loses touch with statuses
// already stored.
const char* EventKey(TDokStatusEvent event) {
    switch (event) {
        case TDokStatusEvent::dseProjGesperrt:
            return "ProjGesperrt";
    }
    return "";
}

}  // namespace

// Builds the filter in QueryStr and its readable lines in AuswStrings side by side, in the same
// field order. The pointer must lead to a TDokQueryRec; null returns false and leaves the previous
// query as it was.
bool TNbxDokumentTable::QueryByRecord(const void* queryRec) {
    if (!queryRec) return false;
    const TDokQueryRec& q = *static_cast<const TDokQueryRec*>(queryRec);
    QueryStr.clear();
    AuswStrings.Clear();
    auto append = [&](const std::string& term) {
        if (!QueryStr.empty()) QueryStr += ".and.";
        QueryStr += term;
    };
    tables::TField& name = FieldByName("NAME");

    // A range needs both ends; one end alone adds neither a term nor a line.
    if (!q.VonName.empty() && !q.BisName.empty()) {
        const std::string von = rtl::UpperCase(q.VonName), bis = rtl::UpperCase(q.BisName);
        // Padding the upper end with "Z" keeps longer numbers that begin with it: "AV90099"
        // becomes "AV90099ZZZZZ", so "AV90099B" is still inside.
        append("UPPER(NAME)>=PADR(" + XBaseLiteral(von) + ",12," + XBaseLiteral(" ") +
               ").and.UPPER(NAME)<=PADR(" + XBaseLiteral(bis) + ",12," + XBaseLiteral("Z") + ")");
        std::size_t pos = 0;
        // The first letter of the lower end picks the mask for both ends.
        std::string mask =
            MaskOf(static_cast<runtime::TAllDokTyp>(runtime::DokTypOfLetter(rtl::Utf8Next(von, pos))));
        AuswStrings.Add("von " + name.DisplayLabel() + "  " + runtime::DokNrKeyToDisplay(von, mask) +
                        "  bis  " + runtime::DokNrKeyToDisplay(bis, mask));
    }
    AddDateQueryTerm(FieldByName("DATUM"), q.VonDatum, q.BisDatum);
    AddQueryTerm(q.Kunde, FieldByName("KUNDE"), false, {}, true);
    AddQueryTerm(q.Projekt, FieldByName("PROJNAME"), true, MaskOf(runtime::dtProj), true);
    // 0 is a real status; a negative value means no restriction.
    if (q.Status >= 0) {
        append("STATUS=" + std::to_string(q.Status));
        AuswStrings.Add(FieldByName("STATUS").DisplayLabel() + " = " + q.StatusString);
    }
    AddDateQueryTerm(FieldByName("POSTAUSDAT"), q.VonPostAusDat, q.BisPostAusDat);
    // A start of -1 without an end date selects rows not yet finished, which gets this wording.
    if (q.VonPostAusDat == -1 && q.BisPostAusDat < 1) AuswStrings.Add("nur unbeendete Projekte");
    if (q.Versandart > 0) {
        append("VERSANDART=" + std::to_string(q.Versandart));
        AuswStrings.Add("Versandart = " + ui::VersandArtenList()->Name(q.Versandart));
    }
    if (q.WVorlage > 1) AddDateQueryTerm(FieldByName("WVORLAGE"), 0, q.WVorlage);
    AddQueryTerm(q.PersNr, FieldByName("PERSNR"), true, {}, true);
    AddQueryTerm(q.ExtAdr, FieldByName("EXTADR"), true, {}, true);
    AddQueryTerm(q.Konto, FieldByName("KONTO"), true, {}, true);
    AddQueryTerm(q.KST, FieldByName("KST"), true, {}, true);
    const std::string* zusatz[] = {&q.Zusatz1, &q.Zusatz2, &q.Zusatz3, &q.Zusatz4, &q.Zusatz5};
    for (int i = 0; i < 5; ++i)
        AddQueryTerm(*zusatz[i], FieldByName("ZUSATZ_" + std::to_string(i + 1)), false, {}, true);
    // The parentheses keep an .or. inside the expression from loosening the terms before it.
    // Standing alone it needs none.
    if (!rtl::Trim(q.Expression).empty())
        QueryStr = QueryStr.empty() ? q.Expression : QueryStr + ".and.(" + q.Expression + ")";
    if (!rtl::Trim(q.ExpressionInfo).empty()) AuswStrings.Add(q.ExpressionInfo);

    // The caller wants only the filter and lines, so the table is not searched.
    if (QueryByRecordOnlyMarkes) return true;
    return ExecutePreparedQuery();
}

// Takes the year from 1 January to 31 December, both included, and leaves out the projects, whose
// ID is "0".
bool TNbxDokumentTable::ArchivSetSourceQuery(int year, int) {
    TDokQueryRec q;
    q.VonDatum = rtl::EncodeDate(year, 1, 1);
    q.BisDatum = rtl::EncodeDate(year, 12, 31);
    q.Status = -1;
    q.Expression = "(.not.(ID=\"0\"))";
    return QueryByRecord(&q);
}

// -1 means that no status has been stored for the event.
int TNbxDokumentTable::GetStatusOfEvent(TDokStatusEvent event) {
    return TableIni().ReadInteger("StatusEvents", EventKey(event), -1);
}

void TNbxDokumentTable::SetStatusOfEvent(TDokStatusEvent event, int status) {
    TableIni().WriteInteger("StatusEvents", EventKey(event), status);
}

}  // namespace documents
