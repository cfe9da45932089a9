#include "shopformats/DeviZovuvador_Products.h"

#include <cmath>

#include "platform/rtl/Format.h"

namespace shopformats::products {

void TXMLProducts_Product::SetStockNumber(std::string_view tag, std::string_view what, double value) {
    const std::string text = rtl::FloatToXmlText(value);
    if (!std::isfinite(value) || text.find_first_of("Ee") != std::string::npos) {
        throw xml::EXMLError(
            "Der " + std::string(what) + " \"" + text + "\" des Artikels \"" + Alias() +
            "\" ist keine Zahl, die der Shop lesen kann; die Produktdatei wird nicht geschrieben.");
    }
    SetChildNodeText(tag, text);
}

IXMLProducts GetProducts(const xml::IXMLDocument& document) {
    return document->GetDocBinding<TXMLProducts>("Products");
}

xml::IXMLDocument NewProductsDocument() {
    xml::IXMLDocument document = xml::NewXMLDocument();
    document->SetAutoIndent(true);
    document->SetVersion("1.0");
    document->SetEncoding("utf-8");
    return document;
}

}  // namespace shopformats::products
