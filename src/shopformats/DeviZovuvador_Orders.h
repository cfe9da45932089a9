#pragma once
// Binding of the shop's order export (read only): root "Orders", a list of "Order".
// Absent text children read as empty text, absent lists as count 0, absent elements as
// elements whose children all read empty; Has<Child>() tells absent from empty.

#include <string>

#include "platform/xml/XmlBinding.h"

namespace shopformats::orders {

VELCON_XML_CLASS(LocalizedValue_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(LanguageCode)
    VELCON_XML_TEXT(Value)
};

VELCON_XML_LIST(Attribute_t_LocalizedValues, "LocalizedValue", LocalizedValue_t);

VELCON_XML_CLASS(Attribute_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Alias)
    VELCON_XML_TEXT(Type)
    VELCON_XML_TEXT(Value)
    VELCON_XML_CHILD(LocalizedValues, Attribute_t_LocalizedValues)
};

// The ten "Attributes" lists, one class each.
VELCON_XML_LIST(Orders_Order_Attributes, "Attribute", Attribute_t);
VELCON_XML_LIST(Address_t_Attributes, "Attribute", Attribute_t);
VELCON_XML_LIST(ProductLineItem_t_Attributes, "Attribute", Attribute_t);
VELCON_XML_LIST(TaxLineItem_t_Attributes, "Attribute", Attribute_t);
VELCON_XML_LIST(PaymentLineItem_t_Attributes, "Attribute", Attribute_t);
VELCON_XML_LIST(PaymentDiscountLineItem_t_Attributes, "Attribute", Attribute_t);
VELCON_XML_LIST(ShippingLineItem_t_Attributes, "Attribute", Attribute_t);
VELCON_XML_LIST(CouponLineItem_t_Attributes, "Attribute", Attribute_t);
VELCON_XML_LIST(ShippingOptionLineItem_t_Attributes, "Attribute", Attribute_t);
VELCON_XML_LIST(GlobalValueDiscountLineItem_t_Attributes, "Attribute", Attribute_t);

VELCON_XML_CLASS(Address_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Alias)
    VELCON_XML_TEXT(DisplayName)
    VELCON_XML_TEXT(AddressExtension)
    VELCON_XML_TEXT(Street)
    VELCON_XML_TEXT(Street2)
    VELCON_XML_TEXT(Zipcode)
    VELCON_XML_TEXT(City)
    VELCON_XML_TEXT(State)
    VELCON_XML_TEXT(CountryID)
    VELCON_XML_TEXT(EMail)
    VELCON_XML_TEXT(Phone)
    VELCON_XML_TEXT(Fax)
    VELCON_XML_TEXT(VerifiedOn)
    VELCON_XML_TEXT(Salutation)
    VELCON_XML_TEXT(Title)
    VELCON_XML_TEXT(FirstName)
    VELCON_XML_TEXT(MiddleName)
    VELCON_XML_TEXT(LastName)
    VELCON_XML_TEXT(EMailPrivate)
    VELCON_XML_TEXT(EMailBusiness)
    VELCON_XML_TEXT(PhonePrivate)
    VELCON_XML_TEXT(PhoneBusiness)
    VELCON_XML_TEXT(PhoneCell)
    VELCON_XML_INTEGER(Gender)
    VELCON_XML_TEXT(Company)
    VELCON_XML_TEXT(Department)
    VELCON_XML_TEXT(JobTitle)
    VELCON_XML_TEXT(Birthday)
    VELCON_XML_TEXT(VATID)
    VELCON_XML_TEXT(BankCode)
    VELCON_XML_TEXT(BankName)
    VELCON_XML_TEXT(BankAccountNo)
    VELCON_XML_TEXT(BankAccountHolder)
    VELCON_XML_TEXT(URL)
    VELCON_XML_CHILD(Attributes, Address_t_Attributes)
};

VELCON_XML_CLASS(ProductLineItem_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_INTEGER(PositionNo)
    VELCON_XML_TEXT(BasePrice)
    VELCON_XML_TEXT(Discount)
    VELCON_XML_TEXT(LineItemPrice)
    VELCON_XML_TEXT(Name)
    VELCON_XML_TEXT(Product)
    VELCON_XML_TEXT(Quantity)
    VELCON_XML_TEXT(SKU)
    VELCON_XML_TEXT(TaxAmount)
    VELCON_XML_TEXT(TaxClass)
    VELCON_XML_TEXT(TaxRate)
    VELCON_XML_CHILD(Attributes, ProductLineItem_t_Attributes)
};

VELCON_XML_CLASS(TaxLineItem_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Name)
    VELCON_XML_TEXT(TaxArea)
    VELCON_XML_TEXT(TaxMatrix)
    VELCON_XML_TEXT(TaxClass)
    VELCON_XML_TEXT(TaxRate)
    VELCON_XML_TEXT(BasePrice)
    VELCON_XML_TEXT(TaxAmount)
    VELCON_XML_CHILD(Attributes, TaxLineItem_t_Attributes)
};

VELCON_XML_CLASS(PaymentLineItem_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Name)
    VELCON_XML_TEXT(PaymentMethod)
    VELCON_XML_TEXT(PaymentType)
    VELCON_XML_TEXT(TaxClass)
    VELCON_XML_TEXT(TaxRate)
    VELCON_XML_TEXT(LineItemPrice)
    VELCON_XML_TEXT(TaxAmount)
    VELCON_XML_CHILD(Attributes, PaymentLineItem_t_Attributes)
};

VELCON_XML_CLASS(PaymentDiscountLineItem_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Name)
    VELCON_XML_TEXT(TaxClass)
    VELCON_XML_TEXT(TaxRate)
    VELCON_XML_TEXT(LineItemPrice)
    VELCON_XML_TEXT(TaxAmount)
    VELCON_XML_CHILD(Attributes, PaymentDiscountLineItem_t_Attributes)
};

VELCON_XML_CLASS(ShippingLineItem_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Name)
    VELCON_XML_TEXT(ShippingMethod)
    VELCON_XML_TEXT(TaxClass)
    VELCON_XML_TEXT(LineItemPrice)
    VELCON_XML_TEXT(TaxRate)
    VELCON_XML_TEXT(TaxAmount)
    VELCON_XML_CHILD(Attributes, ShippingLineItem_t_Attributes)
};

VELCON_XML_CLASS(CouponLineItem_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Name)
    VELCON_XML_TEXT(SKU)
    VELCON_XML_TEXT(TaxClass)
    VELCON_XML_TEXT(BasePrice)
    VELCON_XML_TEXT(LineItemPrice)
    VELCON_XML_TEXT(TaxRate)
    VELCON_XML_TEXT(TaxAmount)
    VELCON_XML_TEXT(CouponCode)
    VELCON_XML_CHILD(Attributes, CouponLineItem_t_Attributes)
};

VELCON_XML_CLASS(ShippingOptionLineItem_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Name)
    VELCON_XML_TEXT(TaxClass)
    VELCON_XML_TEXT(TaxRate)
    VELCON_XML_TEXT(TaxAmount)
    VELCON_XML_TEXT(BasePrice)
    VELCON_XML_TEXT(LineItemPrice)
    VELCON_XML_TEXT(Discount)
    VELCON_XML_TEXT(Choice)
    VELCON_XML_TEXT(ChoiceName)
    VELCON_XML_TEXT(Comment)
    VELCON_XML_TEXT(Quantity)
    VELCON_XML_CHILD(Attributes, ShippingOptionLineItem_t_Attributes)
};

VELCON_XML_CLASS(GlobalValueDiscountLineItem_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(BasePrice)
    VELCON_XML_TEXT(LineItemPrice)
    VELCON_XML_TEXT(Discount)
    VELCON_XML_CHILD(Attributes, GlobalValueDiscountLineItem_t_Attributes)
};

VELCON_XML_LIST(LineItemContainer_t_ProductLineItems, "ProductLineItem", ProductLineItem_t);
VELCON_XML_LIST(LineItemContainer_t_TaxLineItems, "TaxLineItem", TaxLineItem_t);
VELCON_XML_LIST(LineItemContainer_t_PaymentDiscountLineItems, "PaymentDiscountLineItem",
                PaymentDiscountLineItem_t);
VELCON_XML_LIST(LineItemContainer_t_CouponLineItems, "CouponLineItem", CouponLineItem_t);
VELCON_XML_LIST(LineItemContainer_t_ShippingOptionLineItems, "ShippingOptionLineItem",
                ShippingOptionLineItem_t);
VELCON_XML_LIST(LineItemContainer_t_GlobalValueDiscountLineItems, "GlobalValueDiscountLineItem",
                GlobalValueDiscountLineItem_t);

VELCON_XML_CLASS(LineItemContainer_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(LocaleID)
    VELCON_XML_TEXT(LanguageCode)
    VELCON_XML_TEXT(CurrencyID)
    VELCON_XML_TEXT(TaxArea)
    VELCON_XML_TEXT(TaxAreaName)
    VELCON_XML_TEXT(TaxModel)
    VELCON_XML_TEXT(GrandTotal)
    VELCON_XML_TEXT(TotalBeforeTax)
    VELCON_XML_TEXT(TotalTax)
    VELCON_XML_CHILD(ProductLineItems, LineItemContainer_t_ProductLineItems)
    VELCON_XML_CHILD(TaxLineItems, LineItemContainer_t_TaxLineItems)
    VELCON_XML_CHILD(PaymentLineItem, PaymentLineItem_t)
    VELCON_XML_CHILD(PaymentDiscountLineItems, LineItemContainer_t_PaymentDiscountLineItems)
    VELCON_XML_CHILD(ShippingLineItem, ShippingLineItem_t)
    VELCON_XML_CHILD(CouponLineItems, LineItemContainer_t_CouponLineItems)
    VELCON_XML_CHILD(ShippingOptionLineItems, LineItemContainer_t_ShippingOptionLineItems)
    VELCON_XML_CHILD(GlobalValueDiscountLineItems, LineItemContainer_t_GlobalValueDiscountLineItems)
};

VELCON_XML_CLASS(Orders_Order) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Path)
    VELCON_XML_TEXT(OrderNo)
    VELCON_XML_TEXT(Customer)
    VELCON_XML_TEXT(User)
    VELCON_XML_TEXT(CreationDate)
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
    VELCON_XML_CHILD(LineItemContainer, LineItemContainer_t)
    VELCON_XML_CHILD(BillingAddress, Address_t)
    VELCON_XML_CHILD(ShippingAddress, Address_t)
    VELCON_XML_CHILD(Attributes, Orders_Order_Attributes)
};

VELCON_XML_LIST(Orders, "Order", Orders_Order);

// Loads an order export file and binds its root "Orders". A file that cannot be read
// raises rtl::EInOutError; one that is not well-formed, carries a DTD, is too large or
// too deep, or whose root is not "Orders" raises xml::EXMLParseError / xml::EXMLError.
IXMLOrders LoadOrders(const std::string& fileName);

}  // namespace shopformats::orders
