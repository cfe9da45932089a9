/*
 * Reads, navigates, builds and writes XML documents on top of a pugixml tree. Loading checks the
 * size, decodes the bytes to UTF-8, searches the text for refused content, parses it, checks the
 * tree and then marks the document read-only. A new document starts empty and writable: BindRoot
 * gives it a root, child accessors and AddItem grow it, and SaveToBytes turns it into text. Nodes
 * and lists are light pairs of a shared document and a raw node handle. The read-only flag decides
 * whether a missing child is created, whether list items are cached and whether saving is allowed.
 */
#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/xml/XmlEncoding.h"

namespace xml {

// State behind a document. Node handles given out are pointers into `doc`, so they are good only
// as long as this object lives and the node is not removed.
struct TXMLDocument::Impl {
    pugi::xml_document doc;
    // False while a document is being built or parsed. Loading sets it as one of its last steps
    // and nothing here clears it again, which is what the item cache relies on.
    bool readOnly = false;
    bool autoIndent = false;
    std::string version;
    // The encoding by name, not as an enum value: saving looks the name up and also writes it into
    // the declaration as it stands. Empty leaves the attribute out.
    std::string encoding;
    // The source name given when loading; empty for a new document, and BindRoot words its error
    // accordingly.
    std::string fileName;
    // Items of the lists of a loaded document by list element and item tag, taken once:
    // a loaded document never changes, and walking the children for every index would
    // make reading a long list take time that grows with the square of its length.
    std::map<std::pair<NodeHandle, std::string>, std::vector<NodeHandle>> items;

    // The reference stays valid while other lists are added, because std::map does not move its
    // entries. A call may fill the map, so even reading Count() can change this object.
    const std::vector<NodeHandle>& Items(NodeHandle list, const std::string& itemTag);
};

namespace {

using encoding::TEncoding;

// CDATA counts as text like any other, so the content a<![CDATA[b]]>c reads as "abc".
bool IsTextNode(const pugi::xml_node& n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

// Looks at direct children only and compares names exactly, case included. Of several children
// with the same name the first wins. With no match it returns an empty node, whose
// internal_object() is null; FindChildHandle passes that null on.
pugi::xml_node FirstChildElement(const pugi::xml_node& parent, std::string_view tag) {
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && tag == c.name()) return c;
    }
    return {};
}

// Gives the German phrase that the load error puts between "nicht wohlgeformt: " and the position.
// Statuses without a phrase of their own share the default.
const char* ParseStatusText(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_out_of_memory:
            return "nicht genug Speicher";
        case pugi::status_unrecognized_tag:
            return "unbekannte Markierung";
        case pugi::status_bad_pi:
            return "fehlerhafte XML-Deklaration oder Verarbeitungsanweisung";
        case pugi::status_bad_comment:
            return "fehlerhafter Kommentar";
        case pugi::status_bad_cdata:
            return "fehlerhafter CDATA-Abschnitt";
        case pugi::status_bad_doctype:
            return "fehlerhafte Dokumenttyp-Deklaration";
        case pugi::status_bad_pcdata:
            return "fehlerhafter Text";
        case pugi::status_bad_start_element:
            return "fehlerhaftes Start-Tag";
        case pugi::status_bad_attribute:
            return "fehlerhaftes Attribut";
        case pugi::status_bad_end_element:
            return "fehlerhaftes End-Tag";
        case pugi::status_end_element_mismatch:
            return "Start- und End-Tag passen nicht zusammen";
        case pugi::status_no_document_element:
            return "kein Wurzelelement";
        default:
            return "interner Fehler des XML-Parsers";
    }
}

// Line and column (in characters) of a byte offset, both 1-based.
void LineAndColumn(std::string_view text, std::ptrdiff_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    const std::size_t end =
        offset < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(offset), text.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
}

// A document type declaration is refused wherever it stands: it is the only way to
// declare entities, and the shop's files never carry one.
bool ContainsMarkupDeclaration(std::string_view text) {
    static constexpr std::string_view kWords[] = {"doctype", "entity"};
    for (std::size_t p = text.find("<!"); p != std::string_view::npos; p = text.find("<!", p + 2)) {
        for (std::string_view w : kWords) {
            // Too little text is left for this word; the index below would otherwise run past the
            // end.
            if (p + 2 + w.size() > text.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < w.size() && same; ++i) {
                char c = text[p + 2 + i];
                // Only ASCII letters are folded, independent of the locale, so "<!DOCTYPE" and
                // "<!DocType" match alike.
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
                same = c == w[i];
            }
            if (same) return true;
        }
    }
    return false;
}

// The first character reference that names no character a text can hold: NUL (which would
// end the text), a surrogate (no UTF-8 for it) or a number beyond U+10FFFF. Comments, CDATA
// sections and processing instructions hold no references and are passed over.
// npos when there is none; `reference` is its text.
std::size_t FindBadCharacterReference(std::string_view text, std::string& reference) {
    static constexpr std::pair<std::string_view, std::string_view> kSkipped[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    std::size_t p = 0;
    while (p < text.size()) {
        bool skipped = false;
        for (const auto& [open, close] : kSkipped) {
            if (text.compare(p, open.size(), open) != 0) continue;
            std::size_t end = text.find(close, p + open.size());
            // A section that is never closed swallows the rest of the text; reporting that is left
            // to the parser.
            p = end == std::string_view::npos ? text.size() : end + close.size();
            skipped = true;
            break;
        }
        if (skipped) continue;
        if (text.compare(p, 2, "&#") != 0) {
            ++p;
            continue;
        }
        // Only a small "x" introduces a hexadecimal reference, as XML demands. After "&#X" no
        // digit is found and the parser gets to judge the text.
        const bool hex = p + 2 < text.size() && text[p + 2] == 'x';
        std::size_t q = p + (hex ? 3 : 2);
        unsigned long long value = 0;
        std::size_t digits = 0;
        for (; q < text.size(); ++q, ++digits) {
            const char c = text[q];
            int d = c >= '0' && c <= '9'          ? c - '0'
                    : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : -1;
            if (d < 0) break;
            // The value is capped at 0x110000, one above the last code point, so a long run of
            // digits cannot overflow and wrap round to an allowed number. "&#xD800;" gives 0xD800
            // and is reported, "&#65;" gives 65 and is passed over.
            value =
                std::min<unsigned long long>(value * (hex ? 16 : 10) + static_cast<unsigned>(d), 0x110000);
        }
        // Anything else is no reference; the parser judges it.
        if (digits > 0 && q < text.size() && text[q] == ';' &&
            (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)) {
            reference = std::string(text.substr(p, q + 1 - p));
            return p;
        }
        // `q` is at least two bytes past `p`, so the scan moves on even when no digit followed.
        p = q;
    }
    return std::string_view::npos;
}

// Depth of element nesting, walked without recursion.
int MaxElementDepth(const pugi::xml_node& root, int limit) {
    // `depth` counts the elements open at `n`, and text nodes leave it alone. In
    // <a><b/><c><d/></c></a> it runs 1 for a, 2 for b, 2 for c and 3 for d, so the result is 3.
    int depth = 0;
    int maxDepth = 0;
    pugi::xml_node n = root.first_child();
    while (n) {
        if (n.type() == pugi::node_element) {
            ++depth;
            if (depth > maxDepth) maxDepth = depth;
            // Stops at the first element below the limit. The result is then limit + 1, not the
            // true depth, which is enough for the caller's comparison.
            if (maxDepth > limit) return maxDepth;
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            // An element without children is left at once; one with children is left in the loop
            // below, when the walk climbs back to it.
            --depth;
        }
        // Climbs until a node has a next sibling. Each step up closes one element, and reaching
        // the root again ends the walk.
        while (n && !n.next_sibling()) {
            n = n.parent();
            if (!n || n == root) return maxDepth;
            --depth;
        }
        if (n) n = n.next_sibling();
    }
    return maxDepth;
}

void AppendIndent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

// Writes one element and, by recursion, those below it. Only names, elements and text are written.
// With `indent` on, each element starts on its own line with two blanks per level.
void WriteElement(std::string& out, const pugi::xml_node& n, int depth, bool indent, TEncoding enc) {
    if (indent) AppendIndent(out, depth);
    out += '<';
    out += n.name();
    bool hasElements = false;
    bool hasChildren = false;
    // The children are looked through first because the layout depends on them: none gives "<a/>",
    // text alone stays on one line, and elements get lines of their own.
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
        hasChildren = true;
        if (c.type() == pugi::node_element) hasElements = true;
    }
    if (!hasChildren) {
        out += "/>";
        if (indent) out += '\n';
        return;
    }
    out += '>';
    if (!hasElements) {
        // No line breaks or blanks are added around pure text, since they would become part of the
        // value when it is read back.
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            encoding::AppendText(out, c.value(), enc);
        }
    } else {
        if (indent) out += '\n';
        for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element) {
                WriteElement(out, c, depth + 1, indent, enc);
            } else if (IsTextNode(c)) {
                if (indent) AppendIndent(out, depth + 1);
                encoding::AppendText(out, c.value(), enc);
                if (indent) out += '\n';
            }
        }
        if (indent) AppendIndent(out, depth);
    }
    out += "</";
    out += n.name();
    out += '>';
    if (indent) out += '\n';
}

std::string ReadWholeFile(const std::string& fileName, std::size_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(fileName, ec);
    // If the size cannot be determined the check is skipped: opening the file then reports the
    // error, and the loop below enforces the limit anyway.
    if (!ec && size > maxBytes) {
        throw EXMLParseError("Die XML-Datei \"" + fileName + "\" ist zu groß (" + std::to_string(size) +
                                 " Bytes, erlaubt sind höchstens " + std::to_string(maxBytes) + " Bytes).",
                             fileName);
    }
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        const int err = errno;
        throw rtl::EInOutError(
            "Die Datei \"" + fileName + "\" kann nicht geöffnet werden: " + rtl::SysErrorMessage(err), err);
    }
    std::string bytes;
    // Read in bounded steps so a file that grows while it is read is still cut off.
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and sets the fail state, but gcount() still tells
        // how many bytes arrived. They must be appended before the loop condition ends the loop.
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxBytes) {
            throw EXMLParseError("Die XML-Datei \"" + fileName + "\" ist zu groß (erlaubt sind höchstens " +
                                     std::to_string(maxBytes) + " Bytes).",
                                 fileName);
        }
    }
    // Reaching the end of the file sets eof and fail but not bad, so only a real read error gets
    // here.
    if (in.bad()) {
        const int err = errno;
        throw rtl::EInOutError(
            "Die Datei \"" + fileName + "\" kann nicht gelesen werden: " + rtl::SysErrorMessage(err), err);
    }
    return bytes;
}

}  // namespace

// --- TXMLDocument -------------------------------------------------------------------------

const std::vector<NodeHandle>& TXMLDocument::Impl::Items(NodeHandle list, const std::string& itemTag) {
    // try_emplace adds an empty vector only for a new pair of list and tag. A list without items
    // is cached too, as an empty vector, and is not walked again.
    auto [it, added] = items.try_emplace({list, itemTag});
    if (added) {
        for (pugi::xml_node c = pugi::xml_node(list).first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_element && itemTag == c.name())
                it->second.push_back(c.internal_object());
        }
    }
    return it->second;
}

TXMLDocument::TXMLDocument(PassKey) : impl_(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
TXMLDocument::~TXMLDocument() = default;

bool TXMLDocument::IsReadOnly() const {
    return impl_->readOnly;
}
const std::string& TXMLDocument::FileName() const {
    return impl_->fileName;
}
bool TXMLDocument::AutoIndent() const {
    return impl_->autoIndent;
}
void TXMLDocument::SetAutoIndent(bool on) {
    impl_->autoIndent = on;
}
const std::string& TXMLDocument::Version() const {
    return impl_->version;
}
void TXMLDocument::SetVersion(std::string_view version) {
    impl_->version = version;
}
const std::string& TXMLDocument::Encoding() const {
    return impl_->encoding;
}
void TXMLDocument::SetEncoding(std::string_view encoding) {
    impl_->encoding = encoding;
}

bool TXMLDocument::HasDocumentElement() const {
    return static_cast<bool>(impl_->doc.document_element());
}

std::string TXMLDocument::DocumentElementName() const {
    return impl_->doc.document_element().name();
}

// Returns the root element and makes sure it carries `tag`. A new document gets its root on the
// first call; later calls return the same element, and another tag raises EXMLError instead of
// replacing it.
NodeHandle TXMLDocument::BindRoot(std::string_view tag) {
    pugi::xml_node root = impl_->doc.document_element();
    if (!root) {
        if (impl_->readOnly) throw EXMLError("Das XML-Dokument hat kein Wurzelelement.");
        root = impl_->doc.append_child(pugi::node_element);
        root.set_name(std::string(tag).c_str());
    } else if (tag != root.name()) {
        std::string where =
            impl_->fileName.empty() ? "Das XML-Dokument" : "Die XML-Datei \"" + impl_->fileName + "\"";
        throw EXMLError(where + " hat das Wurzelelement \"" + root.name() + "\" statt \"" + std::string(tag) +
                        "\".");
    }
    return root.internal_object();
}

// Works only for documents built in memory. The text is assembled completely before it is
// returned, and it ends in a line break with or without indentation.
std::string TXMLDocument::SaveToBytes() const {
    if (impl_->readOnly) throw EXMLError("Ein geladenes XML-Dokument wird nicht gespeichert.");
    const TEncoding enc = encoding::EncodingByName(impl_->encoding);
    // Checked before anything is written, because the text is appended byte by byte to markup that
    // is plain ASCII here, which would not fit UTF-16.
    if (enc == TEncoding::Unsupported || enc == TEncoding::Utf16Le || enc == TEncoding::Utf16Be) {
        throw EXMLError("Die Zeichenkodierung \"" + impl_->encoding +
                        "\" wird beim Speichern nicht unterstützt.");
    }
    std::string out = "<?xml version=\"";
    out += impl_->version.empty() ? "1.0" : impl_->version;
    out += '"';
    if (!impl_->encoding.empty()) {
        out += " encoding=\"";
        out += impl_->encoding;
        out += '"';
    }
    out += "?>\n";
    pugi::xml_node root = impl_->doc.document_element();
    if (root) {
        WriteElement(out, root, 0, impl_->autoIndent, enc);
        // With indentation WriteElement has already ended the root's line; without it the break is
        // added here.
        if (!impl_->autoIndent) out += '\n';
    }
    return out;
}

void TXMLDocument::SaveToFile(const std::string& fileName) const {
    // SaveToBytes runs first, so a document that cannot be saved raises its error before the
    // target file is touched.
    rtl::WriteFileAtomic(fileName, SaveToBytes());
}

IXMLDocument NewXMLDocument() {
    return std::make_shared<TXMLDocument>(TXMLDocument::PassKey{});
}

IXMLDocument LoadXMLDocumentFromBytes(std::string_view bytes, std::string_view sourceName,
                                      const TXMLLoadLimits& limits) {
    const std::string name(sourceName);
    // The limit applies to the raw bytes and is checked before decoding makes a second copy of
    // them.
    if (bytes.size() > limits.MaxBytes) {
        throw EXMLParseError("Die XML-Datei \"" + name + "\" ist zu groß (" + std::to_string(bytes.size()) +
                                 " Bytes, erlaubt sind höchstens " + std::to_string(limits.MaxBytes) +
                                 " Bytes).",
                             name);
    }
    encoding::TDecoded decoded = encoding::DecodeInput(bytes, name);
    // The search needs the decoded text: in UTF-16 input the raw bytes of "<!" are not next to
    // each other.
    if (ContainsMarkupDeclaration(decoded.utf8)) {
        throw EXMLParseError(
            "Die XML-Datei \"" + name +
                "\" enthält eine Dokumenttyp- oder Entity-Deklaration; solche Dateien werden "
                "nicht angenommen.",
            name);
    }
    // This too must follow decoding, since raw zero bytes are an ordinary part of UTF-16 text.
    if (decoded.utf8.find('\0') != std::string::npos) {
        throw EXMLParseError("Die XML-Datei \"" + name + "\" enthält ein Nullzeichen.", name);
    }

    std::string reference;
    if (std::size_t at = FindBadCharacterReference(decoded.utf8, reference); at != std::string::npos) {
        int line = 0;
        int column = 0;
        LineAndColumn(decoded.utf8, static_cast<std::ptrdiff_t>(at), line, column);
        throw EXMLParseError("Die XML-Datei \"" + name + "\" ist nicht wohlgeformt: die Zeichenreferenz \"" +
                                 reference + "\" steht für kein erlaubtes Zeichen (Zeile " +
                                 std::to_string(line) + ", Spalte " + std::to_string(column) + ").",
                             name, line, column);
    }

    IXMLDocument document = NewXMLDocument();
    TXMLDocument::Impl& impl = document->GetImpl();
    // No doctype, PI or comment nodes; only the predefined entities and character
    // references are resolved, nothing is fetched.
    const unsigned options =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_wconv_attribute;
    // load_buffer parses a copy of its own, so the tree does not depend on `decoded`. The options
    // do not ask for text made of white space alone, so an element holding just blanks reads as
    // empty.
    const pugi::xml_parse_result result =
        impl.doc.load_buffer(decoded.utf8.data(), decoded.utf8.size(), options, pugi::encoding_utf8);
    if (!result) {
        int line = 0;
        int column = 0;
        // The parser's offset counts bytes of the decoded text, so the position is worked out
        // there and not in the original bytes.
        LineAndColumn(decoded.utf8, result.offset, line, column);
        throw EXMLParseError("Die XML-Datei \"" + name +
                                 "\" ist nicht wohlgeformt: " + ParseStatusText(result.status) + " (Zeile " +
                                 std::to_string(line) + ", Spalte " + std::to_string(column) + ").",
                             name, line, column);
    }
    // The parser is lenient about the document level; XML allows one element there.
    int topElements = 0;
    for (pugi::xml_node c = impl.doc.first_child(); c; c = c.next_sibling()) {
        // The counter rises only for elements, as || stops at any other node. With <a/><b/> it
        // reaches 2 at the second element and the document is refused.
        if (c.type() != pugi::node_element || ++topElements > 1) {
            throw EXMLParseError(
                "Die XML-Datei \"" + name + "\" ist nicht wohlgeformt: Inhalt außerhalb des Wurzelelements.",
                name);
        }
    }
    // Nesting of exactly MaxDepth is still accepted: with a limit of 3, a fourth level makes the
    // walk return 4.
    if (MaxElementDepth(impl.doc, limits.MaxDepth) > limits.MaxDepth) {
        throw EXMLParseError("Die XML-Datei \"" + name + "\" ist zu tief verschachtelt (mehr als " +
                                 std::to_string(limits.MaxDepth) + " Ebenen).",
                             name);
    }
    // From here on the tree is fixed: setters raise EXMLError, missing children are no longer
    // created, and lists may use the item cache.
    impl.readOnly = true;
    impl.fileName = name;
    impl.version = decoded.declaration.version;
    impl.encoding = decoded.declaration.encoding;
    return document;
}

IXMLDocument LoadXMLDocument(const std::string& fileName, const TXMLLoadLimits& limits) {
    // The file is cut off at the same limit while it is read, so an oversized one is never held in
    // full.
    const std::string bytes = ReadWholeFile(fileName, limits.MaxBytes);
    return LoadXMLDocumentFromBytes(bytes, fileName, limits);
}

// --- TXMLNode --------------------------------------------------------------------------------

TXMLNode::TXMLNode(IXMLDocument document, NodeHandle node) : document_(std::move(document)), node_(node) {}

// Called at the start of each change to existing nodes. A loaded document is reported before a
// missing element, so a setter on an absent child of a loaded file names the real reason.
void TXMLNode::CheckWritable() const {
    if (!document_ || document_->IsReadOnly()) {
        throw EXMLError("Ein geladenes XML-Dokument kann nicht geändert werden.");
    }
    if (!node_) throw EXMLError("Das XML-Element gehört zu keinem Dokument.");
}

// A node may be bound to no element, as happens for an absent child of a loaded document. Reading
// such a node gives empty text instead of an error.
std::string TXMLNode::NodeName() const {
    return node_ ? pugi::xml_node(node_).name() : std::string();
}

// Joins the element's own text pieces in order; text inside child elements is not included.
std::string TXMLNode::NodeText() const {
    std::string text;
    if (!node_) return text;
    for (pugi::xml_node c = pugi::xml_node(node_).first_child(); c; c = c.next_sibling()) {
        if (IsTextNode(c)) text += c.value();
    }
    return text;
}

void TXMLNode::SetNodeText(std::string_view text) {
    CheckWritable();
    pugi::xml_node n(node_);
    for (pugi::xml_node c = n.first_child(); c;) {
        // The successor must be fetched before the removal, which destroys `c`.
        pugi::xml_node next = c.next_sibling();
        if (IsTextNode(c)) n.remove_child(c);
        c = next;
    }
    // Child elements stay, and the new text goes after them. Empty text still adds a text node, so
    // the element is then saved as <a></a> and not as <a/>.
    n.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
}

NodeHandle TXMLNode::FindChildHandle(std::string_view tag) const {
    if (!node_) return nullptr;
    return FirstChildElement(pugi::xml_node(node_), tag).internal_object();
}

// Asks through FindChildHandle, so unlike the value accessors it never creates the child.
bool TXMLNode::HasChildNode(std::string_view tag) const {
    return FindChildHandle(tag) != nullptr;
}

// Finds the child or, in a writable document, appends an empty one. Reading a value through it
// therefore adds the element to a document being built. In a loaded document an absent child gives
// null, which the reading methods take as empty.
NodeHandle TXMLNode::ChildHandle(std::string_view tag) {
    NodeHandle found = FindChildHandle(tag);
    if (found || !node_ || document_->IsReadOnly()) return found;
    pugi::xml_node child = pugi::xml_node(node_).append_child(pugi::node_element);
    // The view need not end in a zero byte, but set_name expects a C string, hence the copy.
    child.set_name(std::string(tag).c_str());
    return child.internal_object();
}

IXMLNode TXMLNode::ChildNodes(std::string_view tag) {
    return ChildNodeAs<TXMLNode>(tag);
}

std::string TXMLNode::ChildNodeText(std::string_view tag) {
    return TXMLNode(document_, ChildHandle(tag)).NodeText();
}

void TXMLNode::SetChildNodeText(std::string_view tag, std::string_view text) {
    CheckWritable();
    TXMLNode(document_, ChildHandle(tag)).SetNodeText(text);
}

void TXMLNode::SetChildNodeFloat(std::string_view tag, double value) {
    SetChildNodeText(tag, rtl::FloatToXmlText(value));
}

int TXMLNode::ChildNodeInteger(std::string_view tag) {
    const std::string raw = ChildNodeText(tag);
    const std::string text = rtl::Trim(raw);
    if (text.empty()) return 0;
    std::string_view digits = text;
    // from_chars accepts a minus sign but no plus, so one leading "+" is dropped first: " +12 " is
    // trimmed to "+12" and read as 12.
    if (digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use up the whole text and fit an int. "12a" stops at the "a" and "12.0" at
    // the point, and a value out of range sets `ec`; all three raise EConvertError, which quotes
    // the untrimmed text.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() ||
        digits.front() == '+') {
        throw rtl::EConvertError("\"" + raw + "\" ist kein gültiger Ganzzahlwert (Element \"" +
                                 std::string(tag) + "\").");
    }
    return value;
}

void TXMLNode::SetChildNodeInteger(std::string_view tag, int value) {
    SetChildNodeText(tag, std::to_string(value));
}

bool TXMLNode::ChildNodeBoolean(std::string_view tag) {
    const std::string raw = ChildNodeText(tag);
    const std::string text = rtl::Trim(raw);
    if (text.empty() || text == "0" || rtl::SameText(text, "false")) return false;
    if (text == "1" || rtl::SameText(text, "true")) return true;
    // Other text, "2" or "ja" for example, is an error and not silently false.
    throw rtl::EConvertError("\"" + raw + "\" ist kein gültiger Wahrheitswert (Element \"" +
                             std::string(tag) + "\").");
}

void TXMLNode::SetChildNodeBoolean(std::string_view tag, bool value) {
    SetChildNodeText(tag, value ? "true" : "false");
}

// --- TXMLNodeCollection ------------------------------------------------------------------------

TXMLNodeCollection::TXMLNodeCollection(IXMLDocument document, NodeHandle node, std::string_view itemTag)
    : TXMLNode(std::move(document), node), itemTag_(itemTag) {}

int TXMLNodeCollection::Count() const {
    if (!Handle()) return 0;
    // Only a loaded document may use the cache. In a writable one AddItem can change the list
    // between two calls, so the children are counted afresh.
    if (OwnerDocument()->IsReadOnly()) {
        return static_cast<int>(OwnerDocument()->GetImpl().Items(Handle(), itemTag_).size());
    }
    int count = 0;
    for (pugi::xml_node c = pugi::xml_node(Handle()).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && itemTag_ == c.name()) ++count;
    }
    return count;
}

// The index counts only elements with the item tag, not all children. An unbound list has no
// items, so every index raises EXMLError, just like a negative or too large one.
NodeHandle TXMLNodeCollection::ItemHandle(int index) const {
    if (Handle() && index >= 0) {
        if (OwnerDocument()->IsReadOnly()) {
            const std::vector<NodeHandle>& items = OwnerDocument()->GetImpl().Items(Handle(), itemTag_);
            if (static_cast<std::size_t>(index) < items.size()) return items[static_cast<std::size_t>(index)];
        } else {
            int i = 0;
            for (pugi::xml_node c = pugi::xml_node(Handle()).first_child(); c; c = c.next_sibling()) {
                if (c.type() == pugi::node_element && itemTag_ == c.name()) {
                    if (i == index) return c.internal_object();
                    ++i;
                }
            }
        }
    }
    throw EXMLError("Listenindex außerhalb des gültigen Bereichs (" + std::to_string(index) + ").");
}

NodeHandle TXMLNodeCollection::AddItem(int index) {
    // Also guarantees that the list is bound to an element before it is used below.
    CheckWritable();
    pugi::xml_node list(Handle());
    pugi::xml_node item;
    // -1 and Count() both append after the last child of any kind. With two items, index 1 inserts
    // before the second and index 2 appends.
    if (index == -1 || index == Count()) {
        item = list.append_child(pugi::node_element);
    } else {
        // ItemHandle is evaluated before the insertion, so an index out of range raises its error
        // with the list unchanged.
        item = list.insert_child_before(pugi::node_element, pugi::xml_node(ItemHandle(index)));
    }
    item.set_name(itemTag_.c_str());
    return item.internal_object();
}

}  // namespace xml
