#include "shopformats/DeviZovuvador_Orders.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Text.h"

namespace {

using namespace shopformats::orders;

std::string Fixture(const char* name) {
    return std::string(VELCON_TESTDATA_DIR) + "/shopformats/" + name;
}

// Every accessor the shop connector reads, on an order that has all of it.
TEST(OrderExport, FullOrderReadsWhatTheImportUses) {
    IXMLOrders orders = LoadOrders(Fixture("orders_two.xml"));
    ASSERT_EQ(orders->Count(), 2);
    IXMLOrders_Order order = orders->Item(0);
    EXPECT_EQ(order->OrderNo(), "10057");  // an attribute on the element is ignored
    EXPECT_EQ(order->Customer(), "/Shops/DemoShop/Customers/1234567");
    EXPECT_EQ(order->CreationDate(), "2021-03-05T14:22:10");

    ASSERT_TRUE(order->HasLineItemContainer());
    IXMLLineItemContainer_t lic = order->LineItemContainer();
    EXPECT_EQ(lic->TaxModel(), "gross");
    EXPECT_EQ(lic->GrandTotal(), "61.40");
    EXPECT_EQ(lic->CurrencyID(), "EUR");

    ASSERT_EQ(lic->ProductLineItems()->Count(), 2);
    IXMLProductLineItem_t p = lic->ProductLineItems()->Item(0);
    EXPECT_EQ(p->PositionNo(), 1);
    EXPECT_EQ(p->BasePrice(), "10.00");
    EXPECT_EQ(p->Discount(), "-2.00");
    EXPECT_EQ(p->Name(), "Kaffeebecher \xE2\x80\x9EGr\xC3\xBC\xC3\x9F\x65\xE2\x80\x9C & mehr");
    EXPECT_EQ(p->Quantity(), "2");
    EXPECT_EQ(p->SKU(), "ABC-4711");

    // QZ_ attributes keep the file's spelling and a blank value reads blank; the import
    // compares alias and type without regard to case and skips blank values.
    IXMLProductLineItem_t_Attributes attrs = p->Attributes();
    ASSERT_EQ(attrs->Count(), 3);
    EXPECT_EQ(attrs->Item(0)->Alias(), "qz_BasePriceGross");
    EXPECT_EQ(attrs->Item(0)->Type(), "MONEY");
    EXPECT_EQ(attrs->Item(0)->Value(), "11,90");
    EXPECT_TRUE(rtl::SameText(attrs->Item(0)->Alias(), "QZ_BasePriceGross"));
    EXPECT_EQ(rtl::Trim(attrs->Item(1)->Value()), "");
    EXPECT_TRUE(attrs->Item(1)->HasValue());
    EXPECT_EQ(attrs->Item(2)->Alias(), "QZ_DLLEGIBLESTRING");
    EXPECT_EQ(attrs->Item(2)->Value(), "Gravur: Anna");
    ASSERT_EQ(attrs->Item(2)->LocalizedValues()->Count(), 2);
    EXPECT_EQ(attrs->Item(2)->LocalizedValues()->Item(1)->Value(), "Engraving");

    IXMLProductLineItem_t second = lic->ProductLineItems()->Item(1);
    EXPECT_EQ(second->SKU(), "AB-47");
    EXPECT_EQ(second->Discount(), "");
    EXPECT_EQ(second->Attributes()->Count(), 0);

    ASSERT_EQ(lic->TaxLineItems()->Count(), 1);
    EXPECT_EQ(lic->TaxLineItems()->Item(0)->TaxRate(), "0.19");

    ASSERT_TRUE(lic->HasPaymentLineItem());
    EXPECT_EQ(lic->PaymentLineItem()->Name(), "Nachnahme");
    EXPECT_EQ(lic->PaymentLineItem()->LineItemPrice(), "5.00");
    EXPECT_EQ(lic->PaymentLineItem()->Attributes()->Item(0)->Value(), "5,95");

    ASSERT_TRUE(lic->HasPaymentDiscountLineItems());
    IXMLPaymentDiscountLineItem_t pd = lic->PaymentDiscountLineItems()->Item(0);
    EXPECT_EQ(pd->Name(), "Skonto");
    EXPECT_EQ(pd->LineItemPrice(), "-1.00");
    EXPECT_EQ(pd->Attributes()->Item(1)->Alias(), "QZ_LineItemPriceNet");
    EXPECT_EQ(pd->Attributes()->Item(1)->Value(), "-1,00");

    ASSERT_TRUE(lic->HasShippingLineItem());
    EXPECT_EQ(lic->ShippingLineItem()->Name(), "DHL Paket");
    EXPECT_EQ(lic->ShippingLineItem()->LineItemPrice(), "4.20");
    EXPECT_EQ(lic->ShippingLineItem()->Attributes()->Item(0)->Value(), "5,00");

    ASSERT_TRUE(lic->HasCouponLineItems());
    EXPECT_EQ(lic->CouponLineItems()->Item(0)->Name(), "Gutschein FR\xC3\x9CHLING");
    EXPECT_EQ(lic->CouponLineItems()->Item(0)->LineItemPrice(), "-5.00");
    EXPECT_EQ(lic->CouponLineItems()->Item(0)->Attributes()->Count(), 0);

    IXMLGlobalValueDiscountLineItem_t gv = lic->GlobalValueDiscountLineItems()->Item(0);
    EXPECT_EQ(gv->BasePrice(), "50.00");
    EXPECT_EQ(gv->LineItemPrice(), "-2.50");
    EXPECT_TRUE(gv->HasAttributes());  // present and empty
    EXPECT_EQ(gv->Attributes()->Count(), 0);

    IXMLAddress_t b = order->BillingAddress();
    EXPECT_EQ(b->Street(), "Hauptstra\xC3\x9F\x65 5");
    EXPECT_EQ(b->Zipcode(), "12345");
    EXPECT_EQ(b->City(), "Musterstadt");
    EXPECT_EQ(b->CountryID(), "276");
    EXPECT_EQ(b->EMail(), "anna@example.invalid");
    EXPECT_EQ(b->URL(), "https://example.invalid/");
    EXPECT_EQ(b->Phone(), "0123 4567");
    EXPECT_EQ(b->Fax(), "0123 4568");
    EXPECT_EQ(b->PhoneCell(), "0170 1234567");
    EXPECT_EQ(b->VATID(), "DE123456789");
    EXPECT_EQ(b->Salutation(), "Frau");
    EXPECT_EQ(b->Title(), "Dr.");
    EXPECT_EQ(b->FirstName(), "Anna");
    EXPECT_EQ(b->LastName(), "Muster");
    EXPECT_EQ(b->AddressExtension(), "Hinterhaus");
    EXPECT_EQ(b->Company(), "Muster & S\xC3\xB6hne GmbH");
    EXPECT_EQ(b->Department(), "Einkauf");
    EXPECT_EQ(b->Gender(), 2);
    EXPECT_EQ(b->Attributes()->Item(0)->Value(), "web");

    EXPECT_EQ(order->ShippingAddress()->CountryID(), "040");
    EXPECT_EQ(order->ShippingAddress()->Company(), "");

    IXMLOrders_Order_Attributes oa = order->Attributes();
    ASSERT_EQ(oa->Count(), 2);
    EXPECT_EQ(oa->Item(0)->Value(), "Bitte beim Nachbarn abgeben <Haus 3>");
    EXPECT_EQ(oa->Item(1)->Value(), "");
}

// The second order lacks the shipping address, the order's attributes and every
// optional line item: absent reads empty, lists count 0, presence tests say so.
TEST(OrderExport, MissingPartsReadEmptyAndTestAbsent) {
    IXMLOrders orders = LoadOrders(Fixture("orders_two.xml"));
    IXMLOrders_Order order = orders->Item(1);
    EXPECT_EQ(order->OrderNo(), "10058");

    EXPECT_FALSE(order->HasShippingAddress());
    IXMLAddress_t ship = order->ShippingAddress();
    EXPECT_EQ(ship->Street(), "");
    EXPECT_EQ(ship->LastName(), "");
    EXPECT_EQ(ship->Gender(), 0);
    EXPECT_EQ(ship->Attributes()->Count(), 0);
    EXPECT_FALSE(order->HasShippingAddress());  // reading did not make it appear

    EXPECT_FALSE(order->HasAttributes());
    EXPECT_EQ(order->Attributes()->Count(), 0);

    IXMLLineItemContainer_t lic = order->LineItemContainer();
    EXPECT_EQ(lic->TaxModel(), "net");
    EXPECT_FALSE(lic->HasTaxLineItems());
    EXPECT_EQ(lic->TaxLineItems()->Count(), 0);
    EXPECT_FALSE(lic->HasPaymentLineItem());
    EXPECT_EQ(lic->PaymentLineItem()->Name(), "");
    EXPECT_FALSE(lic->HasShippingLineItem());
    EXPECT_EQ(lic->ShippingLineItem()->LineItemPrice(), "");
    EXPECT_FALSE(lic->HasPaymentDiscountLineItems());
    EXPECT_FALSE(lic->HasCouponLineItems());
    EXPECT_EQ(lic->CouponLineItems()->Count(), 0);
    EXPECT_EQ(lic->GlobalValueDiscountLineItems()->Count(), 0);
    EXPECT_EQ(lic->ProductLineItems()->Item(0)->SKU(), "XYZ-1");

    EXPECT_EQ(order->BillingAddress()->FirstName(), "Carla");
    EXPECT_EQ(order->BillingAddress()->Company(), "");

    // A file whose root holds no order.
    IXMLOrders none = LoadOrders(Fixture("orders_empty.xml"));
    EXPECT_EQ(none->Count(), 0);
    EXPECT_THROW(none->Item(0), xml::EXMLError);
}

TEST(OrderExport, Cp1252DeclaredFileReadsAsUnicode) {
    IXMLOrders orders = LoadOrders(Fixture("orders_cp1252.xml"));
    ASSERT_EQ(orders->Count(), 1);
    IXMLOrders_Order order = orders->Item(0);
    IXMLProductLineItem_t p = order->LineItemContainer()->ProductLineItems()->Item(0);
    EXPECT_EQ(
        p->Name(),
        "Gr\xC3\xB6\xC3\x9F\x65 XL \xE2\x80\x93 Geschenk f\xC3\xBCr \xE2\x80\x9EJ\xC3\xBCrgen\xE2\x80\x9C");
    EXPECT_EQ(p->Attributes()->Item(0)->Value(), "23,79 \xE2\x82\xAC");
    EXPECT_EQ(order->BillingAddress()->Street(), "K\xC3\xB6nigsallee 7");
    EXPECT_EQ(order->BillingAddress()->City(), "D\xC3\xBCsseldorf");
    EXPECT_EQ(order->BillingAddress()->LastName(), "Wei\xC3\x9F");
}

TEST(OrderExport, RefusedFiles) {
    // Not well-formed: the caller keeps the file for the next run.
    EXPECT_THROW(LoadOrders(Fixture("orders_truncated.xml")), xml::EXMLParseError);
    // Entities are never expanded, the files are refused outright.
    EXPECT_THROW(LoadOrders(Fixture("orders_xxe.xml")), xml::EXMLParseError);
    EXPECT_THROW(LoadOrders(Fixture("orders_billion_laughs.xml")), xml::EXMLParseError);
    // Another kind of file is refused on loading.
    EXPECT_THROW(LoadOrders(Fixture("orders_wrong_root.xml")), xml::EXMLError);
    EXPECT_THROW(LoadOrders(Fixture("no_such_file.xml")), rtl::EInOutError);
}

TEST(OrderExport, ALoadedOrderFileIsNeverWritten) {
    IXMLOrders orders = LoadOrders(Fixture("orders_two.xml"));
    EXPECT_THROW(orders->Item(0)->SetOrderNo("1"), xml::EXMLError);
    EXPECT_THROW(orders->Add(), xml::EXMLError);
    EXPECT_THROW(orders->OwnerDocument()->SaveToBytes(), xml::EXMLError);
}

}  // namespace
