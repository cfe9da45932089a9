#pragma once
// The stock export: the stock of the articles of the configured article group as a products
// file for the shop, queued for the next exchange.

#include <functional>
#include <string>

#include "platform/rtl/DateTime.h"
#include "shopformats/DeviZovuvador_Products.h"

namespace app {

class IFileQueue;
class TVelconSettings;

// Adds one product per article of the group (key, product list, changed after): the number
// added, or -1 when the collection failed.
using TGroupStockFunc =
    std::function<int(const std::string&, const shopformats::products::IXMLProducts&, rtl::TDateTime)>;

// The file name of a products file written at `when`.
std::string ProductsFileName(rtl::TDateTime when);

// Exports the articles changed since the last export (`all`: every article of the group).
// A file is written only when articles were found; the time of the last export moves on only
// when the collection and the file succeeded, so no change is lost. A queued file of the same
// name is never replaced: the name's time moves on by a second until it is free. Gives the
// number of articles exported, -1 on failure.
int ExportStock(TVelconSettings& settings, IFileQueue& queue, bool all, const TGroupStockFunc& collect);
// The same over the warehouse's article groups (ExportGroupStock).
int ExportStock(TVelconSettings& settings, IFileQueue& queue, bool all);

}  // namespace app
