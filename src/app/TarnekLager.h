#pragma once
// The connector's two reaches into the warehouse: the stock of every article of an article
// group and its sub-groups as products of a products file, and the reservation of the material
// lines of a new order document.

#include <string>

#include "platform/rtl/DateTime.h"
#include "shopformats/DeviZovuvador_Products.h"

namespace app {

// Adds a product (Alias "Lief-Nr", StockLevel, StockLevelAlert) per article member of the group
// (25-character key ID+TYP+PRFX+NR) and of every group below it, each group once (a cyclic tree
// ends the walk with a message). With `lastCheck` 1 or more only articles whose sum row changed
// since then. The number of products added; -1 when the key is empty, the group unknown or the
// tables could not be read.
int ExportGroupStock(const std::string& groupKey, const shopformats::products::IXMLProducts& products,
                     rtl::TDateTime lastCheck);

// Reservations of kind "D" for the material lines of document `dokName` (7, 8 or 12
// characters) at storage place `ort`, valid `tage` days (0 or less: open-ended). A second call
// rewrites the document's reservations by line and removes those of lines that no longer
// qualify. The number of reservations written, -1 on failure (with the message shown).
int ReserveDocumentMaterial(const std::string& dokName, const std::string& ort, int tage);

}  // namespace app
