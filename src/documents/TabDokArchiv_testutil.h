#pragma once
// The archiving run of the suite for one year of the register, as the tests drive it.

#include <cstdint>
#include <vector>

#include "documents/TabArchivContent.h"
#include "documents/TabDok.h"

namespace documents::testing {

// The archiving run of the suite for one year (the suite drives it; the framework gives the
// steps): the year's rows into the year archive, the all-years archive and the content index,
// then out of the live register.
inline bool RunArchiving(TNbxDokumentTable& t, std::uint16_t year) {
    auto jahres = t.CreateTable();
    auto gesamt = t.CreateTable();
    auto content = t.FArchivContentTableClass(t);
    auto* index = static_cast<TNbxArchivContentTable*>(content.get());
    if (!index->IsOK() || !index->CreateContentDBF() || !index->Open()) return false;
    if (!jahres->OpenAsArchiv(year, true, true) || !gesamt->OpenAsArchiv(1, true, true)) return false;
    if (!t.ArchivingStarts(year) || !t.ArchivSetSourceQuery(year, 0)) return false;
    std::vector<std::uint32_t> moved;
    t.SetSpeedMode(true);
    bool ok = true;
    for (t.tables::TNbxTable::GoTop(); ok && !t.tables::TNbxTable::EOF_(); t.tables::TNbxTable::Skip(1))
        if (t.ArchivRecordIsArchivable())
            ok = t.ArchivateRecord(year, jahres.get(), gesamt.get(), content.get(), &moved, nullptr);
    t.SetSpeedMode(false);
    t.ResetQuery();
    ok = ok && t.ArchivingDone(year, &moved, nullptr);
    t.ArchivingFinished(ok);
    return ok && t.PackAndNewIndex();
}

}  // namespace documents::testing
