// The archive base of every table: where the archives of a year lie, copying one record into
// an archive table, and taking archived records out of the live file.
#include <algorithm>
#include <typeinfo>

#include "platform/rtl/Files.h"
#include "runtime/SuiteContext.h"
#include "tables/NbxTable.h"
#include "tables/TableMessages.h"

namespace tables {

// The trailing delimiter goes first, or the cut would leave an empty name: "/data/Kunden/" gives
// "Kunden". A path without a separator is returned whole.
std::string TNbxTable::ArchivLocalSubDir() const {
    std::string dir = rtl::ExcludeTrailingPathDelimiter(liveDatabaseName_);
    std::size_t cut = dir.find_last_of("/\\");
    return cut == std::string::npos ? dir : dir.substr(cut + 1);
}

// Year 0 means the archive root and 1 to 9 the "Gesamt" directory, both beside the live data
// whatever global says. From 10 on, global picks the year directory there, otherwise a local one:
// 2019 for "/data/Kunden" gives "Archiv/Kunden/2019" under the deTemp directory. ArchivName splits
// the years the same way, so both need the same arguments.
std::string TNbxTable::ArchivDir(std::uint16_t year, bool global) const {
    std::string archiv = rtl::IncludeTrailingPathDelimiter(liveDatabaseName_) + "Archiv";
    if (year == 0) return archiv;
    if (year < 10) return archiv + "/Gesamt";
    if (global) return archiv + "/" + std::to_string(year);
    return rtl::IncludeTrailingPathDelimiter(runtime::Suite().DirEntry(runtime::deTemp)) + "Archiv/" +
           ArchivLocalSubDir() + "/" + std::to_string(year);
}

std::string TNbxTable::ArchivName(std::uint16_t year, bool global) const {
    if (year == 0) return archivBaseName_ + "Content.DBF";
    if (year < 10) return archivBaseName_ + "Gesamt.DBF";
    return archivBaseName_ + std::to_string(year) + (global ? ".ZIP" : ".DBF");
}

bool TNbxTable::ArchivateThis(TNbxTable* archiv, std::vector<std::uint32_t>* recNos) {
    // The record is copied as one raw image, so both record sizes must match.
    if (!archiv || !archiv->engine_->IsOpen() || archiv->engine_->RecordSize() != engine_->RecordSize())
        return false;
    bool ok = false;
    try {
        std::vector<std::uint8_t> image(engine_->RecordBuffer(),
                                        engine_->RecordBuffer() + engine_->RecordSize());
        // The first byte of a DBF record is its deletion mark; a blank makes the copy a live
        // record.
        image[0] = ' ';
        // Every memo reference points into this table's memo file: blanked, and the contents
        // go into the archive's own memo file. Binary memos too, or their references would
        // point at foreign blocks of the archive.
        std::vector<std::string> contents;
        std::vector<std::pair<int, std::string_view>> memos;
        // The views in memos point into these strings. With room for one per field the vector
        // never reallocates, which would leave them dangling.
        contents.reserve(static_cast<std::size_t>(engine_->FieldCount()));
        for (int i = 0; i < engine_->FieldCount(); ++i) {
            const xbase::FieldDesc& f = engine_->FieldAt(i);
            if (f.type != 'M') continue;
            std::fill_n(image.begin() + f.offset, f.width, static_cast<std::uint8_t>(' '));
            std::string bytes;
            // An unreadable or empty memo keeps its blanked reference.
            if (!engine_->GetMemo(f.name, bytes) || bytes.empty()) continue;
            int target = archiv->engine_->FieldIndex(f.name);
            if (target < 0) continue;
            contents.push_back(std::move(bytes));
            memos.emplace_back(target, contents.back());
        }
        xbase::Table& a = *archiv->engine_;
        ok = a.AppendBlank() && archiv->WriteCurrent(image, memos, true);
        if (ok && !archiv->InSpeedMode()) archiv->ResyncFromEngine();
    } catch (const std::exception& e) {
        ShowTableException(e.what());
        ok = false;
    }
    // Noted only after a successful copy, and once per record, because ArchivingDone deletes what
    // is listed here.
    if (ok && recNos && std::find(recNos->begin(), recNos->end(), engine_->RecNo()) == recNos->end())
        recNos->push_back(engine_->RecNo());
    return ok;
}

bool TNbxTable::ArchivingDone(int, std::vector<std::uint32_t>* recNos, void*) {
    if (!recNos || recNos->empty()) return true;
    try {
        for (std::uint32_t r : *recNos) {
            Go(r);
            // Delete acts on the current record, so the move must have landed exactly on r.
            // Stopping here leaves the earlier ones deleted.
            if (engine_->RecNo() != r || engine_->Eof()) return false;
            Delete();
        }
    } catch (const std::exception& e) {
        ShowTableException(e.what());
        return false;
    }
    return true;
}

bool TNbxTable::MustOpenAsArchiv(const TNbxTable* table) {
    // Compares the dynamic types exactly: a derived class does not match, and null gives false.
    return table && typeid(*table) == typeid(*this);
}

}  // namespace tables
