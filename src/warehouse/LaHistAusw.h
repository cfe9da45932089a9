#pragma once
// What the history selection dialog's controls stand for as a query: a plain state record of the
// controls and the query it gives, so that the mapping is the same whichever window shows it.

#include <cstdint>
#include <string>

#include "warehouse/TabLaHist.h"

namespace warehouse {

// The controls of the history selection. An index of 0 is a combo's first entry ("<alle ...>").
struct TLaHistAuswState {
    int ortIndex = 0;
    std::string ortText;
    int liefIndex = 0;
    std::string liefText;
    int persIndex = 0;
    std::string persText;  // number, a blank and the name
    bool persVisible = true;
    std::string prjText;  // the project as shown
    std::string dokText, dokName;
    double dateVon = 0, dateBis = 0;
    int kindIndex = 0;             // -1: no category selected
    std::intptr_t kindObject = 0;  // the selected category's object (its query kind)
    bool fremdVisible = true;
    std::string fremdText;
    bool bstVisible = false;
    std::string bstName;
    bool bestellOnly = false;
    bool prjMode = false;
    bool servNakaMode = false;
};

// The query of the controls; `prjMasks` are the number masks of projects.
TLaHistQuery LaHistAuswQuery(const TLaHistAuswState& s, const std::string& prjMasks);
// Whether the controls restrict the selection at all.
bool LaHistAuswHasFilter(const TLaHistAuswState& s);

}  // namespace warehouse
