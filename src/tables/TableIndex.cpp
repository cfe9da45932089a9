#include "tables/TableIndex.h"

#include "platform/xbase/CdxIndex.h"

namespace tables {

std::string IndexFileOf(const std::string& dbfPath) { return xbase::CdxIndex::IndexFileName(dbfPath); }

bool AttachIndexFile(xbase::Table& table) {
    int code = 0;
    std::string detail;
    auto index = xbase::CdxIndex::Open(table, code, detail);
    if (!index) {
        if (code != 0) table.ReportError(code, detail);
        return false;
    }
    table.AttachIndex(std::move(index));
    return true;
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
