// The register's report hooks: what a report of a register list gets of its rows.

#include "documents/TabDok.h"
#include "launcher/NbxL13.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/DokNr.h"

namespace documents {

// Adds to a report of the register what goes beyond the base class: DefineLLVars names the sort
// order of a project list, and DefineLLFields defines the row's record set and then passes the
// library the keys of customer, representative and agent. On labels the document's own key
// follows. In the empty mode the same hooks run with blank values, so a design without a row still
// gets its names.
void TNbxDokumentTable::DefineLLVars(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) {
    TNbxArchivADSTable::DefineLLVars(ll, mode, isEuro);
    if (StdFieldOptic != runtime::dtProj) return;
    // The project tags have no sort titles: their counterparts in the offer group have.
    const int offerTag = GetOrder() + kDokKindGroupTags[runtime::dtAng] - kDokKindGroupTags[runtime::dtProj];
    std::string title;
    // Project tags start at 4 and offer tags at 9, so order 5 becomes tag 10 and reads
    // IndexRecs[9], as tags count from 1 and the array from 0. Order 0 leaves the title empty.
    if (GetOrder() > 0 && offerTag >= 1 && offerTag <= NumIndexes)
        title = std::string(IndexRecs[offerTag - 1].T.View());
    ll.DefineVariable("Sortierung", title, "Allgemein");
}

void TNbxDokumentTable::DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) {
    TNbxArchivADSTable::DefineLLFields(ll, mode, isEuro);
    auto* report = dynamic_cast<launcher::TNbxLL*>(&ll);
    runtime::TDokumentRec r{};
    const bool withRow = mode != tables::TLLDefineMode::lldmEmpty;
    // Has to run before the blobs are set: with true it also loads the row's text into TransTX.
    if (withRow) RecToRecord(&r, true);
    launcher::TLLBlobs blobs;
    blobs.remark = withRow ? TransTX : std::string();
    blobs.message = withRow ? TransMeldTX : std::string();
    if (report) report->DefineDokRecVars(&r, "Dokument", withRow, &blobs);
    // The library's sets reach the report object through its opaque handle.
    runtime::TReportObject* object = report ? reinterpret_cast<runtime::TReportObject*>(report) : nullptr;
    auto& lib = runtime::BraskoData();
    lib.BraskoDefineAdrVars(object, withRow ? r.Kunde.Str() : std::string(), "Kunde");
    lib.BraskoDefinePersVars(object, withRow ? r.PersNr.Str() : std::string(), "Dokument.Vertreter");
    lib.BraskoDefineAdrVars(object, withRow ? r.ExtAdr.Str() : std::string(), "Dokument.Vermittler");
    if (!report) return;
    const launcher::TLLState state = report->LLState();
    const bool label = state == launcher::llsLabelDesigning || state == launcher::llsLabelPrinting ||
                       state == launcher::llsSingleLabelPrinting;
    // Without a row r.DokTyp is just zero, so GetDokTyp answers instead, which on an empty
    // register goes by the active tag.
    const int kind = withRow ? r.DokTyp : GetDokTyp();
    const bool dokKind = (kind >= runtime::dtAng && kind <= runtime::dtGut) || kind == runtime::dtLief ||
                         kind == runtime::dtFrei;
    // The key is the kind's letter followed by the name, such as 1AV90001, or the letter alone
    // without a row.
    if (label && dokKind)
        lib.BraskoDefineDokVars(
            object, std::string(1, runtime::DokTypLetter(kind)) + (withRow ? r.Name.Str() : ""), "Dok");
}

}  // namespace documents
