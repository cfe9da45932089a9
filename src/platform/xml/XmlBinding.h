#pragma once
// Building blocks of the typed bindings: one class per element type, one accessor per
// child element, written as one macro line per child.
//
//   VELCON_XML_CLASS(Address_t) {
//   public:
//       using TXMLNode::TXMLNode;
//       VELCON_XML_TEXT(Street)
//       VELCON_XML_INTEGER(Gender)
//       VELCON_XML_CHILD(Attributes, Address_t_Attributes)
//   };
//   VELCON_XML_LIST(Address_t_Attributes, "Attribute", Attribute_t);
//
// declares `TXMLAddress_t` with `Street()`, `SetStreet(...)`, `HasStreet()`, ... and the
// interface `IXMLAddress_t` (a shared reference to it). Types are declared before the
// types that hold them.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/xml/XmlDocument.h"

namespace xml {

// A list binding whose items are bound to ItemT.
template <class ItemT>
class TXMLNodeCollectionOf : public TXMLNodeCollection {
  public:
    using TXMLNodeCollection::TXMLNodeCollection;
    // Item by index, counted from 0 (EXMLError outside 0 to Count()-1).
    std::shared_ptr<ItemT> Item(int index) const {
        return std::make_shared<ItemT>(OwnerDocument(), ItemHandle(index));
    }
    // A new empty item after the list's last child.
    std::shared_ptr<ItemT> Add() { return std::make_shared<ItemT>(OwnerDocument(), AddItem(-1)); }
    // A new empty item at this item position; the items from there on move up by one.
    std::shared_ptr<ItemT> Insert(int index) {
        return std::make_shared<ItemT>(OwnerDocument(), AddItem(index));
    }
};

}  // namespace xml

// The head of an element class TXML<Name> with its interface IXML<Name>.
#define VELCON_XML_CLASS(Name)                      \
    class TXML##Name;                               \
    using IXML##Name = std::shared_ptr<TXML##Name>; \
    class TXML##Name : public ::xml::TXMLNode

// A complete list class TXML<Name> of items <ItemTag> bound to TXML<ItemName>.
#define VELCON_XML_LIST(Name, ItemTag, ItemName)                                                 \
    class TXML##Name : public ::xml::TXMLNodeCollectionOf<TXML##ItemName> {                      \
      public:                                                                                    \
        TXML##Name(::xml::IXMLDocument document, ::xml::NodeHandle node)                         \
            : ::xml::TXMLNodeCollectionOf<TXML##ItemName>(std::move(document), node, ItemTag) {} \
    };                                                                                           \
    using IXML##Name = std::shared_ptr<TXML##Name>

// A text child. The number overload writes the invariant number text (12.5, 3).
#define VELCON_XML_TEXT(Tag)                \
    std::string Tag() {                     \
        return ChildNodeText(#Tag);         \
    }                                       \
    void Set##Tag(std::string_view value) { \
        SetChildNodeText(#Tag, value);      \
    }                                       \
    void Set##Tag(double value) {           \
        SetChildNodeFloat(#Tag, value);     \
    }                                       \
    bool Has##Tag() const {                 \
        return HasChildNode(#Tag);          \
    }

// An integer child: absent or blank reads 0, other non-numbers raise EConvertError.
#define VELCON_XML_INTEGER(Tag)           \
    int Tag() {                           \
        return ChildNodeInteger(#Tag);    \
    }                                     \
    void Set##Tag(int value) {            \
        SetChildNodeInteger(#Tag, value); \
    }                                     \
    bool Has##Tag() const {               \
        return HasChildNode(#Tag);        \
    }

// A boolean child: "true"/"1" and "false"/"0" (any case); absent or blank reads false.
#define VELCON_XML_BOOLEAN(Tag)           \
    bool Tag() {                          \
        return ChildNodeBoolean(#Tag);    \
    }                                     \
    void Set##Tag(bool value) {           \
        SetChildNodeBoolean(#Tag, value); \
    }                                     \
    bool Has##Tag() const {               \
        return HasChildNode(#Tag);        \
    }

// An element or list child bound to TXML<ClassName>.
#define VELCON_XML_CHILD(Tag, ClassName)           \
    std::shared_ptr<TXML##ClassName> Tag() {       \
        return ChildNodeAs<TXML##ClassName>(#Tag); \
    }                                              \
    bool Has##Tag() const {                        \
        return HasChildNode(#Tag);                 \
    }
