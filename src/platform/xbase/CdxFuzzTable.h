#pragma once
// The table the index fuzz target reads its inputs against, and the tags of the index that
// seeds it. Shared by the fuzz target and its test, so that the seed fits the table.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/Table.h"

namespace xbase::cdxfuzz {

// Fields of the peer tables' register, without memos, so that its tags' expressions compile.
inline bool MakeTable(const std::string& path, Environment& env) {
    if (!Table::Create(path,
                       {{"ID", 'C', 1},
                        {"NAME", 'C', 12},
                        {"KUNDE", 'C', 5},
                        {"BETREFF", 'C', 40},
                        {"DATUM", 'D'},
                        {"BETRAG", 'N', 12, 2},
                        {"STATUS", 'N', 2},
                        {"INRA", 'L'}},
                       env))
        return false;
    Table t(env);
    if (!t.Open(path, true)) return false;
    // Enough records for trees of more than one leaf.
    for (std::uint32_t i = 0; i < 120; ++i) {
        std::uint32_t v = (i * 7919u) % 1000u;
        t.AppendBlank();
        t.ReplaceString("ID", std::to_string(v % 4));
        t.ReplaceString("NAME", "Name" + std::to_string(v));
        t.ReplaceString("KUNDE", std::to_string(v % 50));
        t.ReplaceString("BETREFF", std::string(1, static_cast<char>('A' + v % 26)) + "etreff");
        if (v % 7) t.ReplaceDate("DATUM", 44000 + v);
        t.ReplaceDouble("BETRAG", (static_cast<double>(v) - 500) / 4);
        t.ReplaceLong("STATUS", static_cast<std::int32_t>(v % 12));
        t.ReplaceLogical("INRA", v % 3 == 0);
        if (v % 11 == 0) t.Delete();
    }
    return t.Commit();
}

inline std::vector<CdxTagDef> SeedTags() {
    return {{"SIDNAME", "UPPER(ID+NAME)", ".NOT.DELETED()", false, false, false},
            {"SDATUM", "DTOS(DATUM)+UPPER(NAME)", "", false, false, false},
            {"SBETRAG", "BETRAG", "", false, false, false},
            {"SSTATUS", "STATUS", "", true, false, false},
            {"SKUNDE", "KUNDE+DTOS(DATUM)", "ID=\"3\"", false, false, false},
            {"SDATE", "DATUM", "", false, false, false},
            {"SINRA", "INRA", "", false, false, false},
            {"SRAW", "BETREFF", "", false, false, false}};
}

}  // namespace xbase::cdxfuzz
