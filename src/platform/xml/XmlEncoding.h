#pragma once
// Byte-level work of the XML document model: the encoding of input files and the
// escaping and encoding of saved text.

#include <string>
#include <string_view>

namespace xml::encoding {

enum class TEncoding {
    Utf8,
    Latin1,  // ISO-8859-1 (read as windows-1252, as browsers do)
    Cp1252,
    Latin9,  // ISO-8859-15
    Ascii,
    Utf16Le,
    Utf16Be,
    Unsupported,
};

// The encoding of a name from a declaration, without regard to case.
TEncoding EncodingByName(std::string_view name);

// The pseudo-attributes of an XML declaration at the very start of ASCII-compatible
// bytes; empty texts when there is no declaration or no such attribute.
struct TDeclaration {
    bool present = false;
    std::string version;
    std::string encoding;
};
TDeclaration ReadDeclaration(std::string_view bytes);

// Input bytes as UTF-8: a byte-order mark, else the declaration, else UTF-8 decides.
// Throws EXMLParseError for an unsupported encoding or bytes that are not valid in it.
struct TDecoded {
    std::string utf8;
    TDeclaration declaration;
};
TDecoded DecodeInput(std::string_view bytes, const std::string& sourceName);

// Appends UTF-8 text as element content for a file in `target` encoding: "&", "<" and
// ">" escaped, CR kept as a reference, characters the encoding lacks as numeric
// character references; characters XML 1.0 does not allow are left out.
void AppendText(std::string& out, std::string_view utf8, TEncoding target);

}  // namespace xml::encoding
