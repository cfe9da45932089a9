#pragma once
// The order import: one Order element of a shop order file becomes an order document of the
// suite (kind 9) with the customer's address in the master data, the lines of the order, its
// totals, a row in the shop status table, the reservation of its articles and the first
// order update for the shop.
//
// An import either completes or leaves nothing that looks done: a failure at any step removes
// the document file and the register row it made, writes no status row and no order update,
// and the result says why. An order whose number is already known (status table or register)
// is not imported again.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/VrTypes.h"
#include "shopformats/DeviZovuvador_Orders.h"

namespace documents {
class TNbxDokumentTable;
}

namespace app {

class IFileQueue;
class TVelconSettings;

// An invariant XML number ("." decimal separator, no grouping); the default for a text that is
// empty after trimming; rtl::EConvertError for anything else that is no number.
double XmlStrToFloatDef(std::string_view text, double def);

// The percentage (at most three decimals) of `base` that gives `amount` after the suite's
// rounding; 0 for a base of 0.
double PercentFor(double amount, double base);

// The customer or delivery address record of a shop address (Nr is the caller's).
void AddressToRecord(runtime::TAdressenRec& rec, const shopformats::orders::IXMLAddress_t& address);

enum class TImportOutcome { Imported, AlreadyKnown, Failed };

struct TImportResult {
    TImportOutcome Outcome = TImportOutcome::Failed;
    std::string DokName;  // the document made, or the one that holds the known order
    std::string Reason;   // for the user: why the order was skipped or not imported
    bool Ok() const { return Outcome == TImportOutcome::Imported; }
};

// Reserves the material lines of a new document (document name, storage place, days); the
// number of reservations or -1.
using TReserveFunc = std::function<int(const std::string&, const std::string&, int)>;

class TNbxShopDokStatTable;

class TOrderImporter {
  public:
    TOrderImporter(TVelconSettings& settings, IFileQueue& queue);
    ~TOrderImporter();

    TImportResult ImportOrder(const shopformats::orders::IXMLOrders_Order& order);

    // The reservation after an import when the settings ask for it (ReserveDocumentMaterial).
    TReserveFunc Reserve;

    // The document holding the shop order `orderNo`, empty when none does.
    std::string FindKnownOrder(const std::string& orderNo);

    // Between BeginBatch and EndBatch (nested by count) the status table and the register stay
    // open from one order to the next, for the orders of one file; otherwise each order releases
    // them, so that other programs may have the tables exclusively between orders.
    void BeginBatch();
    void EndBatch();

  private:
    int batch_ = 0;
    void ReleaseTables();
    TVelconSettings& settings_;
    IFileQueue& queue_;
    // The status table and the register while one order (or a batch) is imported; null when not
    // open.
    std::unique_ptr<TNbxShopDokStatTable> stats_;
    std::unique_ptr<documents::TNbxDokumentTable> register_;
    std::string LookUpOrder(const std::string& orderNo);  // leaves the tables open
    TNbxShopDokStatTable* Stats();
    documents::TNbxDokumentTable* Register();
};

// A batch of the importer for the lifetime of the object.
class TOrderBatch {
  public:
    explicit TOrderBatch(TOrderImporter& importer) : importer_(importer) { importer_.BeginBatch(); }
    ~TOrderBatch() { importer_.EndBatch(); }
    TOrderBatch(const TOrderBatch&) = delete;
    TOrderBatch& operator=(const TOrderBatch&) = delete;

  private:
    TOrderImporter& importer_;
};

}  // namespace app
