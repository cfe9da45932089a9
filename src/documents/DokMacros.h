#pragma once
// The placeholders of document texts ("{Datum}", "{KAZ01}", "{PZD01}" ...) and their
// expansion when a document is created.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/VrTypes.h"

namespace documents {

inline constexpr int kMacroCount = 128;

// "{" name "}" of placeholder 1 to 128; empty for the empty separator entries and any other index.
std::string MacroToken(int index);

// Every placeholder of the text replaced, one after the other in a fixed order, so that a value
// put in by an earlier one is searched by the later ones. Absent records give empty values.
// Texts are UTF-8.
std::string ExpandDocumentMacros(std::string_view text, const runtime::TAdressenRec& kunde,
                                 const runtime::TAdressenRec* rechEmpf, const runtime::TAdressenRec* lief,
                                 const runtime::TProjData& projData, const runtime::TDokData* dokData,
                                 const runtime::TDokumentRec* dokRec,
                                 const runtime::TAdrInfoRecArray* adrInfo);

}  // namespace documents
