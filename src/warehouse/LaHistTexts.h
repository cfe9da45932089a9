#pragma once
// The readable texts of history rows and the filter terms of the history's query kinds.

#include <string>
#include <string_view>

#include "warehouse/LaTypes.h"

namespace warehouse {

// The category text of a row (KATNAME) from its KAT, TYP and ID codes: "Dokument-" or
// "Gruppen-" by origin, the category name, the booking type in brackets ("Rückbuchung" for a
// booking back), "(Kopfsatz)" on a head row and the previous number of a number change.
std::string LaHistKatText(std::string_view kat, std::string_view typ, std::string_view id, double bestandAend,
                          std::string_view dokument, std::string_view meschein);

// The filter term of a query kind; empty for laHQAll and for a value outside the kinds.
std::string LaHistQueryKindTerm(int kind);

// `term` appended to `query` with ".and." between the two; an empty one is left out.
void LaAppendTerm(std::string& query, std::string_view term);

}  // namespace warehouse
