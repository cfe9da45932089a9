#include "shopformats/DeviZovuvador_Products.h"

namespace shopformats::products {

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
