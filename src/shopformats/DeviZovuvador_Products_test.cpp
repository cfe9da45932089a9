#include "shopformats/DeviZovuvador_Products.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"

namespace {

using namespace shopformats::products;

std::string Golden(const char* name) {
    std::string bytes;
    EXPECT_TRUE(rtl::ReadFileBytes(std::string(VELCON_TESTDATA_DIR) + "/shopformats/" + name, bytes));
    return bytes;
}

// The stock export's steps: Add, then Alias, StockLevel, StockLevelAlert.
TEST(ProductsFile, GoldenFileWithThreeProducts) {
    xml::IXMLDocument doc = NewProductsDocument();
    IXMLProducts products = GetProducts(doc);

    IXMLProducts_Product p = products->Add();
    p->SetAlias(rtl::Format("%s-%s", "ABC", "4711"));
    p->SetStockLevel(12.5);
    p->SetStockLevelAlert(2.0);

    p = products->Add();
    p->SetAlias("  J-Tasse Gr\xC3\xB6\xC3\x9F\x65 L");  // beyond ASCII: UTF-8 in the file
    p->SetStockLevel(3.0);
    p->SetStockLevelAlert(0.0);

    p = products->Add();
    p->SetAlias("DEF-08l5");
    p->SetStockLevel(-1.5);
    p->SetStockLevelAlert(0.1 + 0.2);  // 15 significant digits: 0.3
    p->SetAlias("DEF-0815");           // rewritten: keeps its first place

    rtl::TempDir dir("products");
    doc->SaveToFile(dir.File("Drovekalinor_Products.xml"));
    std::string written;
    ASSERT_TRUE(rtl::ReadFileBytes(dir.File("Drovekalinor_Products.xml"), written));
    EXPECT_EQ(written, Golden("products_three.xml"));
}

TEST(ProductsFile, NumberTextIsInvariantWhateverTheSettings) {
    // The German settings of the program use "," as decimal separator.
    ASSERT_EQ(rtl::FormatSettings().DecimalSeparator, ',');
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{0.0, "0"},
                          {3.0, "3"},
                          {12.5, "12.5"},
                          {-1.5, "-1.5"},
                          {1234567.25, "1234567.25"},
                          {123456789.123456789, "123456789.123457"}};
    for (const Case& c : cases) {
        xml::IXMLDocument doc = NewProductsDocument();
        IXMLProducts_Product p = GetProducts(doc)->Add();
        p->SetStockLevel(c.value);
        EXPECT_EQ(p->StockLevel(), c.text) << c.value;
    }
}

// A stock that has no plain number text fails the export with the article's name, rather than
// putting "NAN", "INF" or "1E+20" into the shop's file.
TEST(ProductsFile, StockWithoutPlainNumberTextIsRefusedNamingTheArticle) {
    const double refused[] = {NAN, INFINITY, -INFINITY, 1e20, 1e15, -1e15, 0.000001};
    for (double value : refused) {
        for (bool alert : {false, true}) {
            xml::IXMLDocument doc = NewProductsDocument();
            IXMLProducts_Product p = GetProducts(doc)->Add();
            p->SetAlias("ABC-4711");
            try {
                alert ? p->SetStockLevelAlert(value) : p->SetStockLevel(value);
                ADD_FAILURE() << "accepted " << value;
            } catch (const xml::EXMLError& e) {
                const std::string what = e.what();
                EXPECT_NE(what.find("\"ABC-4711\""), std::string::npos) << what;
                EXPECT_NE(what.find(alert ? "Mindestbestand" : "Bestand"), std::string::npos) << what;
            }
            EXPECT_FALSE(p->HasStockLevel() || p->HasStockLevelAlert()) << value;
        }
    }
    // The largest and smallest magnitudes with plain text still go.
    xml::IXMLDocument doc = NewProductsDocument();
    IXMLProducts_Product p = GetProducts(doc)->Add();
    p->SetStockLevel(999999999999999.0);
    p->SetStockLevelAlert(-0.00001);
    EXPECT_EQ(p->StockLevel(), "999999999999999");
    EXPECT_EQ(p->StockLevelAlert(), "-0.00001");
}

TEST(ProductsFile, DeepChildrenAndShopSpellings) {
    xml::IXMLDocument doc = xml::NewXMLDocument();
    IXMLProducts_Product p = GetProducts(doc)->Add();
    p->PriceListAssignments()->PriceListAssignment()->QuantityDiscounts()->Add()->SetQuantity("5");
    p->CrossSellings()->Add()->Comments()->Comment()->SetValue("x");
    p->SetIsVisible(true);
    p->SetDeliveryPeriod(3);
    EXPECT_EQ(
        doc->SaveToBytes(),
        "<?xml version=\"1.0\"?>\n<Products><Product><PriceListAssignments><PriceListAssignment>"
        "<QuantityDiscounts><QuantityDisount><Quantity>5</Quantity></QuantityDisount></QuantityDiscounts>"
        "</PriceListAssignment></PriceListAssignments><CrossSellings><CrossSelling><Comments><Comment>"
        "<Value>x</Value></Comment></Comments></CrossSelling></CrossSellings>"
        "<IsVisible>true</IsVisible><DeliveryPeriod>3</DeliveryPeriod></Product></Products>\n");
}

}  // namespace
