/*
 * Ties a table to its compound index: opening or creating yields an index object whose ownership
 * moves into the table, and the other functions fetch it back from there. That fetch is a
 * dynamic_cast, so a table with no index, or one of another kind, is left alone. Hand-filled marks
 * live on the attached index object, so MarkHandFilled has to run after attaching.
 */
#include "tables/TableIndex.h"

#include "platform/xbase/CdxIndex.h"

namespace tables {

std::string IndexFileOf(const std::string& dbfPath) {
    return xbase::CdxIndex::IndexFileName(dbfPath);
}

bool AttachIndexFile(xbase::Table& table) {
    int code = 0;
    std::string detail;
    auto index = xbase::CdxIndex::Open(table, code, detail);
    if (!index) {
        // Code 0 means there is no index but also no error to report; the result is still false.
        if (code != 0) table.ReportError(code, detail);
        return false;
    }
    table.AttachIndex(std::move(index));
    return true;
}

void MarkHandFilled(xbase::Table& table, const std::vector<int>& orders) {
    auto* cdx = dynamic_cast<xbase::CdxIndex*>(table.Index());
    if (!cdx) return;
    for (int order : orders)
        if (order >= 1 && order <= cdx->TagCount()) cdx->SetHandFilled(order, true);
}

bool IndexInStep(xbase::Table& table) {
    auto* cdx = dynamic_cast<xbase::CdxIndex*>(table.Index());
    // True here also means "not judged": without a compound index or with another user on the
    // table, no mismatch is claimed.
    if (!cdx || (!table.IsExclusive() && table.OpenedElsewhere())) return true;
    return cdx->KeysMatchRecords();
}

bool FillHandFilledTag(xbase::Table& table, int order, const std::string& keyExpr, const std::string& cond) {
    auto* cdx = dynamic_cast<xbase::CdxIndex*>(table.Index());
    if (!cdx || order < 1 || order > cdx->TagCount()) return false;
    std::uint32_t count = table.RecordCount();
    bool ok = true;
    for (std::uint32_t r = 1; r <= count && ok; ++r) {
        // Record numbers start at 1; unreachable and deleted records get no key.
        if (!table.Go(r) || table.Deleted()) continue;
        xbase::Value cv;
        // A condition that fails to evaluate or is not logical counts as not met, so the record is
        // skipped; an empty condition admits every record.
        if (!cond.empty() &&
            !(table.EvalValue(cond, cv) && cv.type == xbase::ValueType::Logical && cv.logical))
            continue;
        xbase::Value key;
        if (!table.EvalValue(keyExpr, key)) return false;
        ok = cdx->AddKey(order, key, r);
    }
    return ok && cdx->Flush();
}

bool CreateIndexFile(xbase::Table& table, const std::vector<TTagDef>& tags) {
    std::vector<xbase::CdxTagDef> defs;
    for (const TTagDef& t : tags) {
        xbase::CdxTagDef d;
        d.name = t.name;
        d.keyExpr = t.expr;
        d.forExpr = t.cond;
        d.descending = t.descending;
        d.handFilled = t.ryo;
        defs.push_back(std::move(d));
    }
    // The old index is let go before its file is created anew; if creation fails, the table stays
    // without an index.
    table.DetachIndex();
    int code = 0;
    std::string detail;
    auto index = xbase::CdxIndex::Create(table, defs, code, detail);
    if (!index) {
        if (code != 0) table.ReportError(code, detail);
        return false;
    }
    table.AttachIndex(std::move(index));
    return true;
}

}  // namespace tables
