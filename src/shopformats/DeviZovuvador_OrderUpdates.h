#pragma once
// Binding of the order status update sent to the shop: root "Orders" holding one
// "Order" with the order number and the time stamps of the states it reached.

#include <cstdint>
#include <string_view>

#include "platform/xml/XmlBinding.h"

namespace shopformats::orderupdates {

VELCON_XML_CLASS(Orders_Order) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(OrderNo)
    VELCON_XML_TEXT(ViewedOn)
    VELCON_XML_TEXT(CancelledOn)
    VELCON_XML_TEXT(InProcessOn)
    VELCON_XML_TEXT(PendingOn)
    VELCON_XML_TEXT(ReadyForShippingOn)
    VELCON_XML_TEXT(PartlyDispatchedOn)
    VELCON_XML_TEXT(DispatchedOn)
    VELCON_XML_TEXT(ShippedOn)
    VELCON_XML_TEXT(PartlyPaidOn)
    VELCON_XML_TEXT(PaidOn)
    VELCON_XML_TEXT(ClosedOn)
    VELCON_XML_TEXT(ArchivedOn)
    VELCON_XML_TEXT(PartlyInvoicedOn)
    VELCON_XML_TEXT(InvoicedOn)
};

VELCON_XML_CLASS(Orders) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_CHILD(Order, Orders_Order)
};

// Binds the root "Orders" of the document, creating it in an empty one.
IXMLOrders GetOrders(const xml::IXMLDocument& document);

// A new document with the settings of an order-update file: no indentation,
// version "1.0", encoding "ISO-8859-1".
xml::IXMLDocument NewOrderUpdateDocument();

// The stamp elements by bit of the status mask (bit 0 "ViewedOn" to bit 13 "InvoicedOn").
constexpr int kStateStampCount = 14;
constexpr std::string_view kStateStampTags[kStateStampCount] = {
    "ViewedOn",           "CancelledOn",  "InProcessOn",      "PendingOn",    "ReadyForShippingOn",
    "PartlyDispatchedOn", "DispatchedOn", "ShippedOn",        "PartlyPaidOn", "PaidOn",
    "ClosedOn",           "ArchivedOn",   "PartlyInvoicedOn", "InvoicedOn"};

// Sets the stamp of status-mask bit `bit` (0 to 13); other bits are ignored.
void SetStateStamp(const IXMLOrders_Order& order, int bit, std::string_view text);

}  // namespace shopformats::orderupdates
