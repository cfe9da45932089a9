/*
 * Describes the additional-data tables and runs them from one layout for five position types. The
 * constructor looks the type up in a small place table and hands the base class a finished
 * definition, so the types differ just in file, directory and settings section. A query turns the
 * filled free texts into terms, which the base class runs. A found row then leaves either as a
 * packed record of number and free texts, or as short text, unit and long text laid over an
 * existing position record.
 */
#include "documents/TabMLJOAdd.h"

#include <cstring>

#include "documents/MLJOAddAusw.h"
#include "documents/RecordBlobs.h"
#include "platform/rtl/Text.h"
#include "tables/TXBlobs.h"

namespace documents {

// clang-format off
const tables::TFieldRec MLJOAddFieldRecs[kMLJOAddNumFields] = {
    {"NR", 'C', 23, 0, nullptr, 0, nullptr, 0x144},
    {"KURZTEXT", 'C', 80, 0, "Kurztext", 50, nullptr, 0x4},
    {"ME", 'C', 5, 0, "ME", 5, nullptr, 0x4},
    {"ZUSATZ_1", 'C', 40, 0, "Zusatz 1", 10, nullptr, 0x0},
    {"ZUSATZ_2", 'C', 40, 0, "Zusatz 2", 10, nullptr, 0x0},
    {"ZUSATZ_3", 'C', 40, 0, "Zusatz 3", 10, nullptr, 0x0},
    {"ZUSATZ_4", 'C', 40, 0, "Zusatz 4", 10, nullptr, 0x0},
    {"ZUSATZ_5", 'C', 40, 0, "Zusatz 5", 10, nullptr, 0x0},
    {"ZUSATZ_6", 'C', 40, 0, "Zusatz 6", 10, nullptr, 0x0},
    {"ZUSATZ_7", 'C', 40, 0, "Zusatz 7", 10, nullptr, 0x0},
    {"ZUSATZ_8", 'C', 40, 0, "Zusatz 8", 10, nullptr, 0x0},
    {"ZUSATZ_9", 'C', 40, 0, "Zusatz 9", 10, nullptr, 0x0},
    {"ZUSATZ_10", 'C', 40, 0, "Zusatz 10", 10, nullptr, 0x0},
    {"CHANGED", 'N', 12, 6, "letzte Änderung", 15, nullptr, 0x4004},
    {"TXDATA", 'M', 10, 0, "Langtext", 0, nullptr, 0x10004},
    {"FREMDDOKS", 'M', 10, 0, "Fremddokumente", 0, nullptr, 0x4},
    {"TABRIXDATA", 'M', 10, 0, nullptr, 0, nullptr, 0x4},
};

// Ten free texts can be queried, but just the first three have an index of their own. The Q
// entries carry no condition, whereas SIDNR leaves deleted rows out.
const tables::TIndexRec MLJOAddIndexRecs[kMLJOAddNumIndexes] = {
    {"SIDNR", "UPPER(NR)", ".not.deleted()"},
    {"QZUSATZ_1", "UPPER(ZUSATZ_1)"},
    {"QZUSATZ_2", "UPPER(ZUSATZ_2)"},
    {"QZUSATZ_3", "UPPER(ZUSATZ_3)"},
};
// clang-format on

namespace {

struct TPosTypPlace {
    char typ;
    const char* file;
    runtime::TDirEntries dir;
    const char* section;
};
// J and G share the directory entry deJum, so their file names have to stay different.
constexpr TPosTypPlace kPlaces[] = {
    {'M', "matadd.dbf", runtime::deMat, "MatAdd"}, {'L', "lstadd.dbf", runtime::deLst, "LstAdd"},
    {'J', "jumadd.dbf", runtime::deJum, "JumAdd"}, {'O', "lohnadd.dbf", runtime::deLohn, "LohnAdd"},
    {'G', "geradd.dbf", runtime::deJum, "GerAdd"},
};

// Gives nullptr for an unlisted type; both callers then put the material values in its place.
const TPosTypPlace* PlaceOf(char typ) {
    for (const TPosTypPlace& p : kPlaces)
        if (p.typ == typ) return &p;
    return nullptr;
}

tables::TTableDef AddDef(char typ, std::string directory) {
    const TPosTypPlace* place = PlaceOf(typ);
    tables::TTableDef d;
    d.TableName = place ? place->file : "matadd.dbf";
    d.DirEntry = place ? place->dir : runtime::deMat;
    d.DatabaseName = std::move(directory);
    d.FieldRecs = MLJOAddFieldRecs;
    d.NumFields = kMLJOAddNumFields;
    d.IndexRecs = MLJOAddIndexRecs;
    d.NumIndexes = kMLJOAddNumIndexes;
    d.sDBFName = "Information";
    d.sArtikel = "die";
    d.sEndung = "e";
    d.sEndungMehrzahl = "en";
    d.sName = "Information";
    // Has to stay the size of the record that RecToRecord clears and fills.
    d.TransRecSize = sizeof(TMLJOAddRec);
    d.UniqueIndex = 1;
    return d;
}

}  // namespace

// An unlisted type is stored as 0, so PosTyp() tells the fallback apart from a real 'M' although
// both open the same file.
TNbxMLJOAddTable::TNbxMLJOAddTable(char posTyp, std::string directory)
    : TNbxTXTable(AddDef(posTyp, std::move(directory))), posTyp_(PlaceOf(posTyp) ? posTyp : 0) {
    AutoCreate = true;
    const TPosTypPlace* place = PlaceOf(posTyp);
    SetIniSection(place ? place->section : "MatAdd");
    TNbxMLJOAddTable::SQLSetAuswDlgClass();
}

void TNbxMLJOAddTable::SQLSetAuswDlgClass() {
    AuswDlgClass = [](vcl::TComponent* owner) { return new TMLJOAddAuswDlg(owner); };
}

// Index i belongs to field i + 1: Zusatz[0] comes from ZUSATZ_1 and Zusatz[9] from ZUSATZ_10. The
// second parameter is ignored, as no memo is read here.
void TNbxMLJOAddTable::RecToRecord(void* record, bool) {
    if (!record) return;
    TMLJOAddRec& r = *static_cast<TMLJOAddRec*>(record);
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.Nr = GetTrimString("NR");
    for (int i = 0; i < 10; ++i)
        r.Zusatz[i] = GetTrimString("ZUSATZ_" + std::to_string(i + 1));
}

// Both collections are emptied first because the terms are appended to them. With
// QueryByRecordOnlyMarkes set, the method stops after building the terms and returns true without
// searching.
bool TNbxMLJOAddTable::QueryByRecord(const void* queryRec) {
    if (!queryRec) return false;
    const TMLJOAddQueryRec& q = *static_cast<const TMLJOAddQueryRec*>(queryRec);
    QueryStr.clear();
    AuswStrings.Clear();
    for (int i = 0; i < 10; ++i)
        AddQueryTerm(q.Zusatz[i], FieldByName("ZUSATZ_" + std::to_string(i + 1)), false, {}, true);
    if (QueryByRecordOnlyMarkes) return true;
    return ExecutePreparedQuery();
}

void TNbxMLJOAddTable::UpdatePosRec(runtime::TPositionRec* rec) {
    if (!rec) return;
    rec->Kurztext = rtl::Utf8Left(GetTrimString("KURZTEXT"), 80);
    rec->ME = rtl::Utf8Left(GetTrimString("ME"), 5);
    // The memo is read first because length and format are both worked out from TransTX. The next
    // call overwrites that text, so it must be used before then.
    TransTX = BlobToAnsiString("TXDATA");
    rec->BlobSize = RecordBlobLength(TransTX);
    rec->PBlob = 0;
    rec->TXFormat = static_cast<runtime::TTXFormat>(TXBlobKindOfString(TransTX));
}

}  // namespace documents
