#include "shopformats/DeviZovuvador_Orders.h"

namespace shopformats::orders {

IXMLOrders LoadOrders(const std::string& fileName) {
    xml::IXMLDocument document = xml::LoadXMLDocument(fileName);
    // The root is checked here, so a file of another kind is refused on loading.
    return document->GetDocBinding<TXMLOrders>("Orders");
}

}  // namespace shopformats::orders
