#include "tables/XBaseLiteral.h"

namespace tables {

std::string XBaseLiteral(std::string_view value) {
    if (value.find('"') == std::string_view::npos) return "\"" + std::string(value) + "\"";
    if (value.find('\'') == std::string_view::npos) return "'" + std::string(value) + "'";
    // Both quotes: runs without a double quote in double quotes, each double quote in single
    // quotes. Brackets are not used, the parser's parenthesis check does not know them.
    std::string out = "(";
    std::size_t pos = 0;
    bool first = true;
    while (pos < value.size()) {
        if (!first) out += "+";
        first = false;
        if (value[pos] == '"') {
            out += "'\"'";
            ++pos;
            continue;
        }
        std::size_t end = value.find('"', pos);
        if (end == std::string_view::npos) end = value.size();
        out += "\"";
        out.append(value.substr(pos, end - pos));
        out += "\"";
        pos = end;
    }
    out += ")";
    return out;
}

}  // namespace tables
