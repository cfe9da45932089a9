#pragma once
// The order import as the exchange cycle calls it: an order known already counts as done, its
// notice travels in `reason` like the reason of a failed import.

#include <string>

#include "app/ExchangeCycle.h"
#include "app/OrderImport.h"

namespace app {

class TOrderFileImporter : public IOrderFileImport {
  public:
    explicit TOrderFileImporter(TOrderImporter& importer) : importer_(importer) {}
    bool ImportOrder(shopformats::orders::IXMLOrders_Order order, std::string& reason) override {
        const TImportResult r = importer_.ImportOrder(order);
        reason = r.Reason;
        return r.Outcome != TImportOutcome::Failed;
    }

  private:
    TOrderImporter& importer_;
};

}  // namespace app
