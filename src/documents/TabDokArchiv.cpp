// The register's hooks of the yearly archives: the texts of the archiving run, the content
// index's own fields and tags, the files of a document that go into its archive, and the filter
// slots of the archive query.

#include <cstdint>

#include "documents/TabDok.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"

namespace documents {

namespace {

// clang-format off
const tables::TFieldRec kContentFields[] = {
    {"ID", 'C', 1, 0, "Dokument-Typ"},
    {"NAME", 'C', 12, 0, "Nummer"},
    {"PROJNAME", 'C', 12, 0, "Projekt"},
    {"BEZUGID", 'C', 1, 0, "Bezug-ID"},
    {"BEZUGNAME", 'C', 12, 0, "Bezug"},
    {"KUNDE", 'C', 5, 0, "Kunden-Nr"},
    {"ENDKUNDE", 'C', 5, 0, "Endkunde"},
    {"TYPUNDNR", 'C', 80, 0, "Titel"},
    {"BETREFF", 'C', 80, 0, "Betreff"},
    {"DATUM", 'D', 8, 0, "Datum"},
    {"STATUS", 'N', 2, 0, "Status"},
    {"INRA", 'L', 1, 0, "in RA"},
};
// The fixed field widths make the joined keys line up: ID+NAME is 1+12 characters and the
// STREEVIEW key 1+12+8, so that tag sorts by reference and then by date. The Q tags carry no
// filter on deleted rows.
const tables::TIndexRec kContentIndexes[] = {
    {"SIDNAME", "UPPER(ID+NAME)", ".not.deleted()"},
    {"STREEVIEW", "UPPER(BEZUGID+BEZUGNAME)+DTOS(DATUM)", ".not.deleted()"},
    {"SDATUM", "DATUM", ".not.deleted()"},
    {"QNAME", "UPPER(NAME)"},
    {"QPROJEKT", "UPPER(PROJNAME)"},
    {"QDATUM", "DATUM"},
    {"QKUNDE", "UPPER(KUNDE)"},
    {"QENDKUNDE", "UPPER(ENDKUNDE)"},
    {"QSTATUS", "STATUS"},
    {"QINRA", "INRA"},
};
// clang-format on

void* FileValue(std::intptr_t v) {
    // The object slot of the list carries a plain number, not an address, so nothing may
    // dereference or free it.
    return reinterpret_cast<void*>(v);
}

}  // namespace

std::string TNbxDokumentTable::ArchivBez(tables::TArchivInfo info) {
    switch (info) {
        case tables::TArchivInfo::ariArchivBez:
            return "Archiv Bewegungsdaten";
        case tables::TArchivInfo::ariDatumBez:
            return "das Datum des Dokumentes";
        case tables::TArchivInfo::ariWantToBez:
            return "Bewegungsdaten archivieren";
        default:
            return {};
    }
}

// The caller gets a pointer into a static array, which stays valid and is not the caller's to
// free. The array has no end mark, so count must be read along with it.
tables::PFieldRecs TNbxDokumentTable::ArchivGetContentFieldRecs(int& count, bool& isSource) {
    count = static_cast<int>(std::size(kContentFields));
    isSource = false;
    return kContentFields;
}

tables::PIndexRecs TNbxDokumentTable::ArchivGetContentIndexRecs(int& count, bool& isSource) {
    count = static_cast<int>(std::size(kContentIndexes));
    isSource = false;
    return kContentIndexes;
}

// Works on the current row. True with an empty list means there is nothing to pack; false means an
// exception came up. A row AV90001 with the files AV90001.DBF, AV90001.CDX and AV90001.BAK gives
// AV90001.zip and two entries, the first with value 3 and the second with 1; the third is left
// out.
bool TNbxDokumentTable::ArchivGetFiles(rtl::TStringList& list, std::string& zipFileName) {
    try {
        list.Clear();
        zipFileName.clear();
        const runtime::TAllDokTyp kind = GetDokTyp();
        const std::string mask = DokFileMask(kind);
        // The same kind ranges as in DoAfterDelete, so the archive takes files of just those kinds
        // whose files a delete removes.
        const bool hasFiles = (kind >= 1 && kind <= 12) || (kind >= 16 && kind <= 21);
        if (!hasFiles || mask.empty()) return true;
        if (kind == runtime::dtText)
            zipFileName = rtl::ChangeFileExt(GetTrimString("TYPUNDNR"), ".zip");
        else if (kind == runtime::dteFrmd)
            zipFileName = rtl::ChangeFileExt(rtl::ExtractFileName(GetFullFremdFileName(false)), ".zip");
        else
            zipFileName = GetTrimString("NAME") + ".zip";
        // Documents of one file go whole; of a document table its data and memo files, and its
        // index and search files, which can be rebuilt, as such.
        const bool wholeFiles = kind == runtime::dtText || kind == runtime::dteFrmd ||
                                kind == runtime::dteMahn || kind == runtime::dteResPlan;
        const std::string dir = rtl::ExtractFilePath(mask);
        // FindFiles gives names without their directory, so dir goes in front again when a name is
        // added to the list.
        for (const std::string& f : rtl::FindFiles(dir, rtl::ExtractFileName(mask))) {
            const std::string ext = rtl::UpperCase(rtl::ExtractFileExt(f));
            std::intptr_t value = 0;
            if (wholeFiles || ext == ".DBF" || ext == ".FPT" || ext == ".DBT")
                value = 3;
            else if (ext == ".CDX" || ext == ".TS1" || ext == ".TS2")
                value = 1;
            if (value) list.AddObject(dir + f, FileValue(value));
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A new register object on the same directory, not yet opened and owned by the caller. An
// archiving run needs two: one for the year and one for all years.
std::unique_ptr<tables::TNbxArchivableTable> TNbxDokumentTable::CreateTable() {
    return std::make_unique<TNbxDokumentTable>(directory_);
}

void TNbxDokumentTable::ArchivGetQuerySlots(TArchivQuerySlots& querySlots) {
    // Cleared first, because slots 2 and 6 are not set below and must not keep older entries.
    querySlots = {};
    querySlots[0] = {"Nummer", "NAME"};
    querySlots[1] = {"Kunden-Nr", "KUNDE"};
    // Slots 3 and 4 ask the same field, as the start and the end of a date range.
    querySlots[3] = {"Datum", "DATUM"};
    querySlots[4] = {"bis", "DATUM"};
    querySlots[5] = {"Titel", "TYPUNDNR"};
    querySlots[7] = {"Projekt", "PROJNAME"};
}

}  // namespace documents
