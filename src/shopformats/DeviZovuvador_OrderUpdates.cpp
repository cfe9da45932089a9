#include "shopformats/DeviZovuvador_OrderUpdates.h"

namespace shopformats::orderupdates {

IXMLOrders GetOrders(const xml::IXMLDocument& document) {
    return document->GetDocBinding<TXMLOrders>("Orders");
}

xml::IXMLDocument NewOrderUpdateDocument() {
    xml::IXMLDocument document = xml::NewXMLDocument();
    document->SetAutoIndent(false);
    document->SetVersion("1.0");
    document->SetEncoding("ISO-8859-1");
    return document;
}

void SetStateStamp(const IXMLOrders_Order& order, int bit, std::string_view text) {
    if (bit < 0 || bit >= kStateStampCount) return;
    order->SetChildNodeText(kStateStampTags[bit], text);
}

}  // namespace shopformats::orderupdates
