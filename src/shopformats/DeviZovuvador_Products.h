#pragma once
// Binding of the product list sent to the shop: root "Products", a list of "Product".
// The whole product element of the shop is bound; the stock export fills "Alias",
// "StockLevel" and "StockLevelAlert".

#include "platform/xml/XmlBinding.h"

namespace shopformats::products {

VELCON_XML_CLASS(LocalizedValue_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(LanguageCode)
    VELCON_XML_TEXT(Value)
};

VELCON_XML_CLASS(Download_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(TargetUrl)
    VELCON_XML_TEXT(FileName)
    VELCON_XML_TEXT(FileSize)
    VELCON_XML_BOOLEAN(IsExternal)
    VELCON_XML_INTEGER(Position)
};

VELCON_XML_LIST(VariationAttribute_t_LocalizedValues, "LocalizedValue", LocalizedValue_t);

VELCON_XML_CLASS(VariationAttribute_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Name)
    VELCON_XML_TEXT(Path)
    VELCON_XML_TEXT(Type)
    VELCON_XML_TEXT(Key)
    VELCON_XML_TEXT(Value)
    VELCON_XML_CHILD(LocalizedValues, VariationAttribute_t_LocalizedValues)
};

VELCON_XML_LIST(Attribute_t_LocalizedValues, "LocalizedValue", LocalizedValue_t);

// Starts with "Name"; the order export's attribute starts with "Alias".
VELCON_XML_CLASS(Attribute_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Name)
    VELCON_XML_TEXT(Type)
    VELCON_XML_TEXT(Value)
    VELCON_XML_CHILD(LocalizedValues, Attribute_t_LocalizedValues)
};

VELCON_XML_CLASS(ProductPrice_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Price)
    VELCON_XML_TEXT(CurrencyID)
    VELCON_XML_TEXT(TaxModel)
};

VELCON_XML_CLASS(ImageScale_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(MediumImageName)
    VELCON_XML_INTEGER(MediumImageSize)
    VELCON_XML_TEXT(SmallImageName)
    VELCON_XML_INTEGER(SmallImageSize)
    VELCON_XML_TEXT(HotDealImageName)
    VELCON_XML_INTEGER(HotDealImageSize)
};

VELCON_XML_CLASS(Image_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Name)
    VELCON_XML_TEXT(Path)
    VELCON_XML_CHILD(Scales, ImageScale_t)
};

// "Position" is text here, an integer in the other types.
VELCON_XML_CLASS(Assignment_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(CatalogPath)
    VELCON_XML_TEXT(Position)
};

// Holds exactly one "Comment".
VELCON_XML_CLASS(CrossSelling_t_Comments) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_CHILD(Comment, LocalizedValue_t)
};

VELCON_XML_CLASS(CrossSelling_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(TargetProduct)
    VELCON_XML_TEXT(Type)
    VELCON_XML_INTEGER(Position)
    VELCON_XML_CHILD(Comments, CrossSelling_t_Comments)
};

VELCON_XML_CLASS(BundledProduct_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Product)
    VELCON_XML_INTEGER(Position)
    VELCON_XML_INTEGER(Quantity)
};

// The shop's spelling "QuantityDisount" (without the c) is kept.
VELCON_XML_CLASS(PriceListAssignment_t_QuantityDiscounts_QuantityDisount) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Quantity)
    VELCON_XML_TEXT(Discount)
};

VELCON_XML_CLASS(PriceListAssignment_t_ScalePrices_ScalePrice) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Quantity)
    VELCON_XML_TEXT(Price)
};

VELCON_XML_CLASS(PriceListAssignment_t_ValueDiscounts_ValueDiscount) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Value)
    VELCON_XML_TEXT(Discount)
};

VELCON_XML_LIST(PriceListAssignment_t_QuantityDiscounts, "QuantityDisount",
                PriceListAssignment_t_QuantityDiscounts_QuantityDisount);
VELCON_XML_LIST(PriceListAssignment_t_ScalePrices, "ScalePrice",
                PriceListAssignment_t_ScalePrices_ScalePrice);
VELCON_XML_LIST(PriceListAssignment_t_ValueDiscounts, "ValueDiscount",
                PriceListAssignment_t_ValueDiscounts_ValueDiscount);

VELCON_XML_CLASS(PriceListAssignment_t) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(PriceListPath)
    VELCON_XML_CHILD(QuantityDiscounts, PriceListAssignment_t_QuantityDiscounts)
    VELCON_XML_CHILD(ScalePrices, PriceListAssignment_t_ScalePrices)
    VELCON_XML_CHILD(ValueDiscounts, PriceListAssignment_t_ValueDiscounts)
};

// Holds exactly one "PriceListAssignment".
VELCON_XML_CLASS(Products_Product_PriceListAssignments) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_CHILD(PriceListAssignment, PriceListAssignment_t)
};

VELCON_XML_LIST(Products_Product_Names, "Name", LocalizedValue_t);
VELCON_XML_LIST(Products_Product_Descriptions, "Description", LocalizedValue_t);
VELCON_XML_LIST(Products_Product_LongDescriptions, "LongDescription", LocalizedValue_t);
VELCON_XML_LIST(Products_Product_Keywords, "Keyword", LocalizedValue_t);
VELCON_XML_LIST(Products_Product_AvailabilityComments, "AvailabilityComment", LocalizedValue_t);
VELCON_XML_LIST(Products_Product_URIs, "URI", LocalizedValue_t);
VELCON_XML_LIST(Products_Product_DownloadProductMaps, "DownloadProductMap", Download_t);
VELCON_XML_LIST(Products_Product_VariationAttributes, "VariationAttribute", VariationAttribute_t);
VELCON_XML_LIST(Products_Product_Attributes, "Attribute", Attribute_t);
VELCON_XML_LIST(Products_Product_ProductPrices, "ProductPrice", ProductPrice_t);
VELCON_XML_LIST(Products_Product_SlideShow, "Image", Image_t);
VELCON_XML_LIST(Products_Product_Assignments, "Assignment", Assignment_t);
VELCON_XML_LIST(Products_Product_CrossSellings, "CrossSelling", CrossSelling_t);
VELCON_XML_LIST(Products_Product_BundledProducts, "BundledProduct", BundledProduct_t);

VELCON_XML_CLASS(Products_Product) {
  public:
    using TXMLNode::TXMLNode;
    VELCON_XML_TEXT(Alias)
    VELCON_XML_TEXT(Class)
    VELCON_XML_CHILD(Names, Products_Product_Names)
    VELCON_XML_CHILD(Descriptions, Products_Product_Descriptions)
    VELCON_XML_CHILD(LongDescriptions, Products_Product_LongDescriptions)
    VELCON_XML_CHILD(Keywords, Products_Product_Keywords)
    VELCON_XML_TEXT(TaxClass)
    VELCON_XML_BOOLEAN(IsVisible)
    VELCON_XML_BOOLEAN(IsNew)
    VELCON_XML_BOOLEAN(IsDailyPrice)
    VELCON_XML_TEXT(OrderUnit)
    VELCON_XML_TEXT(PriceQuantity)
    VELCON_XML_TEXT(MinOrder)
    VELCON_XML_TEXT(IntervalOrder)
    VELCON_XML_TEXT(WeightUnit)
    VELCON_XML_TEXT(Weight)
    VELCON_XML_TEXT(RefUnit)
    VELCON_XML_TEXT(RefAmount)
    VELCON_XML_TEXT(RefContentAmount)
    // The stock and the minimum stock. A number that has no plain number text (NAN, INF, or
    // one the general format writes with an exponent, such as 1E20) is refused with
    // EXMLError naming the article by its "Alias": the shop would not read it as a number.
    std::string StockLevel() {
        return ChildNodeText("StockLevel");
    }
    void SetStockLevel(std::string_view value) {
        SetChildNodeText("StockLevel", value);
    }
    void SetStockLevel(double value) {
        SetStockNumber("StockLevel", "Bestand", value);
    }
    bool HasStockLevel() const {
        return HasChildNode("StockLevel");
    }
    std::string StockLevelAlert() {
        return ChildNodeText("StockLevelAlert");
    }
    void SetStockLevelAlert(std::string_view value) {
        SetChildNodeText("StockLevelAlert", value);
    }
    void SetStockLevelAlert(double value) {
        SetStockNumber("StockLevelAlert", "Mindestbestand", value);
    }
    bool HasStockLevelAlert() const {
        return HasChildNode("StockLevelAlert");
    }
    VELCON_XML_TEXT(Manufacturer)
    VELCON_XML_TEXT(ManufacturerSKU)
    VELCON_XML_INTEGER(DeliveryPeriod)
    VELCON_XML_TEXT(Length)
    VELCON_XML_TEXT(Width)
    VELCON_XML_TEXT(Height)
    VELCON_XML_BOOLEAN(IsAvailable)
    VELCON_XML_CHILD(AvailabilityComments, Products_Product_AvailabilityComments)
    VELCON_XML_TEXT(AvailabilityDate)
    VELCON_XML_CHILD(URIs, Products_Product_URIs)
    VELCON_XML_BOOLEAN(IsDownloadProduct)
    VELCON_XML_INTEGER(MaxDownloadTime)
    VELCON_XML_INTEGER(MaxDownloadCount)
    VELCON_XML_CHILD(DownloadProductMaps, Products_Product_DownloadProductMaps)
    VELCON_XML_TEXT(SuperProduct)
    VELCON_XML_TEXT(DefaultSubProduct)
    VELCON_XML_BOOLEAN(IsDefault)
    VELCON_XML_BOOLEAN(HasSubOwnPrices)
    VELCON_XML_CHILD(VariationAttributes, Products_Product_VariationAttributes)
    VELCON_XML_CHILD(Attributes, Products_Product_Attributes)
    VELCON_XML_CHILD(ProductPrices, Products_Product_ProductPrices)
    VELCON_XML_CHILD(Image, Image_t)
    VELCON_XML_CHILD(SlideShow, Products_Product_SlideShow)
    VELCON_XML_CHILD(Assignments, Products_Product_Assignments)
    VELCON_XML_CHILD(CrossSellings, Products_Product_CrossSellings)
    VELCON_XML_CHILD(BundledProducts, Products_Product_BundledProducts)
    VELCON_XML_CHILD(PriceListAssignments, Products_Product_PriceListAssignments)

  private:
    void SetStockNumber(std::string_view tag, std::string_view what, double value);
};

VELCON_XML_LIST(Products, "Product", Products_Product);

// Binds the root "Products" of the document, creating it in an empty one.
IXMLProducts GetProducts(const xml::IXMLDocument& document);

// A new document with the settings of a products file: indented, version "1.0",
// encoding "utf-8".
xml::IXMLDocument NewProductsDocument();

}  // namespace shopformats::products
