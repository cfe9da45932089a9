#pragma once
// The query of a selection dialog from the values its filter controls hold: one plain step
// from control values to the table's prepared query, so every dialog builds its terms alike
// (through the table's term builders, which put each value in as an xBase literal).

#include <string>
#include <vector>

#include "tables/NbxTable.h"

namespace tables {

// One filter control's value as the user left it (texts as typed).
struct TAuswControlValue {
    enum class Kind {
        Text,    // the field begins with the text (upper case ignored)
        Exact,   // the field holds exactly the text (padded to the field's width)
        Number,  // a whole number or a range: From alone compares equal
        Date,    // a date or a range "dd.mm.yyyy": From alone compares equal, To alone "bis"
    };
    Kind kind = Kind::Text;
    std::string field;  // the table's field name
    std::string from;   // the text, or the lower bound
    std::string to;     // the upper bound of a range
};

// The message for the first value that is no number or date as its kind wants; empty when
// all can be used. `anyValue`, when given, tells whether any value is entered.
std::string CheckAuswValues(const TNbxLLTable& table, const std::vector<TAuswControlValue>& values,
                            bool* anyValue = nullptr);

// Clears the table's prepared query and selection texts and builds them from `values` in
// order; an empty value adds nothing. A value that is no number or date leaves the query
// empty and is answered by a German message naming the field and the value; the answer is
// empty on success.
std::string BuildAuswQuery(TNbxLLTable& table, const std::vector<TAuswControlValue>& values);

}  // namespace tables
