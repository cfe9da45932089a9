#pragma once
// The XML document model that the typed bindings of the shop files stand on.
//
// A document is either new (built by a writer and saved) or loaded (read from outside
// and never changed or saved). Elements are addressed by tag alone. In a new document
// a child taken by tag comes into being on first access, so a writer emits children in
// the order it first touches them. A loaded document stays exactly as the file was:
// an absent child reads as an empty element that is not attached, so a presence test
// tells the truth whatever was read before it.
//
// Loading treats the file as outside input: no DTD is accepted, no entity is
// expanded, and enormous or deeply nested files are refused before they cost memory.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/rtl/Exceptions.h"

namespace pugi {
struct xml_node_struct;
}

namespace xml {

// Errors of the document model: a refused operation or input.
class EXMLError : public rtl::Exception {
  public:
    using rtl::Exception::Exception;
};

// A file that is not well-formed XML or that is refused as input (DTD, size, depth,
// encoding). Line and column are 1-based, 0 when not known.
class EXMLParseError : public EXMLError {
  public:
    EXMLParseError(const std::string& message, std::string fileName, int line = 0, int column = 0)
        : EXMLError(message), fileName_(std::move(fileName)), line_(line), column_(column) {}
    const std::string& FileName() const { return fileName_; }
    int Line() const { return line_; }
    int Column() const { return column_; }

  private:
    std::string fileName_;
    int line_;
    int column_;
};

// Bounds for loading outside input. The shop's exports are some kilobytes per order.
struct TXMLLoadLimits {
    std::size_t MaxBytes = 16 * 1024 * 1024;
    int MaxDepth = 64;
};

class TXMLDocument;
class TXMLNode;
using IXMLDocument = std::shared_ptr<TXMLDocument>;
using IXMLNode = std::shared_ptr<TXMLNode>;
using NodeHandle = pugi::xml_node_struct*;

// A new, empty document with no owner.
IXMLDocument NewXMLDocument();
// Loads a file; its declaration (or byte-order mark) decides the encoding. Throws
// rtl::EInOutError when the file cannot be read and EXMLParseError when it is not
// well-formed or refused.
IXMLDocument LoadXMLDocument(const std::string& fileName, const TXMLLoadLimits& limits = {});
// The same for bytes in memory; `sourceName` names them in messages.
IXMLDocument LoadXMLDocumentFromBytes(std::string_view bytes, std::string_view sourceName,
                                      const TXMLLoadLimits& limits = {});

class TXMLDocument : public std::enable_shared_from_this<TXMLDocument> {
    struct PassKey {};

  public:
    struct Impl;
    explicit TXMLDocument(PassKey);
    ~TXMLDocument();
    TXMLDocument(const TXMLDocument&) = delete;
    TXMLDocument& operator=(const TXMLDocument&) = delete;

    // A loaded document: reading never changes it, writing and saving are refused.
    bool IsReadOnly() const;
    const std::string& FileName() const;

    // Automatic indentation on save: every element on a line of its own, two blanks per
    // level, an element with text on one line with its text. Off by default.
    bool AutoIndent() const;
    void SetAutoIndent(bool on);
    // The XML declaration. An empty version is written as "1.0"; an empty encoding is
    // left out and means UTF-8. Of a loaded file, what its declaration said.
    const std::string& Version() const;
    void SetVersion(std::string_view version);
    const std::string& Encoding() const;
    void SetEncoding(std::string_view encoding);

    bool HasDocumentElement() const;
    std::string DocumentElementName() const;
    // The root element with this tag; created when the document has none. Throws
    // EXMLError when the root carries another tag.
    NodeHandle BindRoot(std::string_view tag);
    // The root bound to a binding class (the document binding).
    template <class T>
    std::shared_ptr<T> GetDocBinding(std::string_view tag) {
        NodeHandle root = BindRoot(tag);
        return std::make_shared<T>(shared_from_this(), root);
    }

    // The bytes a save writes: declaration, line feed, content, line feed, in the
    // declared encoding; characters the encoding lacks become character references.
    std::string SaveToBytes() const;
    // Writes the file atomically; errors (missing folder, no space) raise EInOutError.
    void SaveToFile(const std::string& fileName) const;

    Impl& GetImpl() { return *impl_; }
    const Impl& GetImpl() const { return *impl_; }

  private:
    friend IXMLDocument NewXMLDocument();
    friend IXMLDocument LoadXMLDocumentFromBytes(std::string_view, std::string_view, const TXMLLoadLimits&);
    std::unique_ptr<Impl> impl_;
};

// One element of a document. The binding classes derive from it; a binding holds its
// document alive. A node whose handle is null stands for an element that a loaded
// document lacks: it reads as empty and has no children.
class TXMLNode {
  public:
    TXMLNode(IXMLDocument document, NodeHandle node);
    virtual ~TXMLNode() = default;

    const IXMLDocument& OwnerDocument() const { return document_; }
    NodeHandle Handle() const { return node_; }
    // Whether the element is part of its document.
    bool Exists() const { return node_ != nullptr; }
    bool SameNode(const TXMLNode& other) const { return node_ == other.node_ && node_ != nullptr; }

    std::string NodeName() const;
    // The element's text (its text and CDATA children joined).
    std::string NodeText() const;
    void SetNodeText(std::string_view text);

    // Non-creating: whether a child element with this tag is there.
    bool HasChildNode(std::string_view tag) const;
    // The first child element with this tag; in a new document created at the end when
    // there is none.
    IXMLNode ChildNodes(std::string_view tag);

    // Typed child access. Text is UTF-8. An integer or boolean child that is absent or
    // blank reads as 0 / false; other text that is not one raises rtl::EConvertError.
    std::string ChildNodeText(std::string_view tag);
    void SetChildNodeText(std::string_view tag, std::string_view text);
    // The invariant number text: "." and no grouping, 12.5 as 12.5 and 3 as 3.
    void SetChildNodeFloat(std::string_view tag, double value);
    int ChildNodeInteger(std::string_view tag);
    void SetChildNodeInteger(std::string_view tag, int value);
    bool ChildNodeBoolean(std::string_view tag);
    void SetChildNodeBoolean(std::string_view tag, bool value);

    // The child as a binding of class T.
    template <class T>
    std::shared_ptr<T> ChildNodeAs(std::string_view tag) {
        return std::make_shared<T>(document_, ChildHandle(tag));
    }

  protected:
    // The child element; created in a new document, null in a loaded one when absent.
    NodeHandle ChildHandle(std::string_view tag);
    NodeHandle FindChildHandle(std::string_view tag) const;
    void CheckWritable() const;

  private:
    IXMLDocument document_;
    NodeHandle node_;
};

// An element whose children are repetitions of one item element. Children with other
// tags are not items; items are counted in document order.
class TXMLNodeCollection : public TXMLNode {
  public:
    TXMLNodeCollection(IXMLDocument document, NodeHandle node, std::string_view itemTag);

    const std::string& ItemTag() const { return itemTag_; }
    int Count() const;

  protected:
    // Index 0 to Count()-1, else EXMLError.
    NodeHandle ItemHandle(int index) const;
    // -1 appends after the last child; 0 to Count() inserts before that item (Count()
    // appends).
    NodeHandle AddItem(int index);

  private:
    std::string itemTag_;
};

}  // namespace xml
