#include "shopformats/DeviZovuvador_OrderUpdates.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/rtl/Files.h"

namespace {

using namespace shopformats::orderupdates;

const char kStamp[] = "2026-03-05T14:07:09";

// The writing steps of an order-update file: OrderNo, then the stamps of the set bits.
xml::IXMLDocument Build(const std::string& orderNo, std::uint16_t mask) {
    xml::IXMLDocument doc = NewOrderUpdateDocument();
    IXMLOrders_Order order = GetOrders(doc)->Order();
    order->SetOrderNo(orderNo);
    for (int bit = 0; bit < 16; ++bit) {
        if (mask & (1u << bit)) SetStateStamp(order, bit, kStamp);
    }
    return doc;
}

std::string Golden(const char* name) {
    std::string bytes;
    EXPECT_TRUE(rtl::ReadFileBytes(std::string(VELCON_TESTDATA_DIR) + "/shopformats/" + name, bytes));
    return bytes;
}

TEST(OrderUpdate, GoldenFileWithInProcessBeforePaid) {
    // Bits 2 and 9: "InProcessOn" before "PaidOn", the whole content on one line.
    xml::IXMLDocument doc = Build("10057", (1u << 2) | (1u << 9));
    rtl::TempDir dir("orderupdate");
    doc->SaveToFile(dir.File("Drovekalinor_OrderUpdate_10057.xml"));
    std::string written;
    ASSERT_TRUE(rtl::ReadFileBytes(dir.File("Drovekalinor_OrderUpdate_10057.xml"), written));
    EXPECT_EQ(written, Golden("orderupdate_10057.xml"));
}

// Bit k of the mask writes the stamp of row k of the format, in ascending bit order; bits 14
// and 15 mean nothing.
TEST(OrderUpdate, MasksSelectStampsInTableOrder) {
    static constexpr const char* kFormat[14] = {
        "ViewedOn",           "CancelledOn",  "InProcessOn",      "PendingOn",    "ReadyForShippingOn",
        "PartlyDispatchedOn", "DispatchedOn", "ShippedOn",        "PartlyPaidOn", "PaidOn",
        "ClosedOn",           "ArchivedOn",   "PartlyInvoicedOn", "InvoicedOn",
    };
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<Orders><Order><OrderNo>7</OrderNo>";
    const std::string tail = "</Order></Orders>\n";
    auto stamp = [](const char* tag) { return "<" + std::string(tag) + ">" + kStamp + "</" + tag + ">"; };
    std::string all;
    for (const char* tag : kFormat)
        all += stamp(tag);
    struct Case {
        std::uint16_t mask;
        std::string stamps;
    };
    std::vector<Case> cases = {
        {0, ""},
        {0xC000, ""},
        {0x3FFF, all},
        {0xFFFF, all},
        {(1u << 13) | (1u << 0), stamp("ViewedOn") + stamp("InvoicedOn")},
    };
    for (int bit = 0; bit < 14; ++bit)
        cases.push_back({static_cast<std::uint16_t>(1u << bit), stamp(kFormat[bit])});
    for (const Case& c : cases) {
        EXPECT_EQ(Build("7", c.mask)->SaveToBytes(), head + c.stamps + tail) << c.mask;
    }
}

TEST(OrderUpdate, OrderNumberOutsideLatin1BecomesCharacterReferences) {
    // "Ä-Ω&1" : Ä in Latin-1, Ω as a reference, & escaped.
    EXPECT_EQ(Build("\xC3\x84-\xCE\xA9&1", 0)->SaveToBytes(),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
              "<Orders><Order><OrderNo>\xC4-&#937;&amp;1</OrderNo></Order></Orders>\n");
    // An empty order number is still written.
    EXPECT_EQ(Build("", 0)->SaveToBytes(),
              "<?xml version=\"1.0\" "
              "encoding=\"ISO-8859-1\"?>\n<Orders><Order><OrderNo></OrderNo></Order></Orders>\n");
}

TEST(OrderUpdate, SecondBindingReturnsTheSameRoot) {
    xml::IXMLDocument doc = NewOrderUpdateDocument();
    IXMLOrders first = GetOrders(doc);
    first->Order()->SetOrderNo("1");
    EXPECT_TRUE(GetOrders(doc)->SameNode(*first));
    EXPECT_EQ(GetOrders(doc)->Order()->OrderNo(), "1");
}

}  // namespace
