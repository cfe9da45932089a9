#pragma once
// A small RTF reader and writer for the text control: paragraphs, line breaks, tabs,
// hex escapes and 8-bit text in the code pages 1250, 1251, 1252 and 1257, Unicode
// escapes, bold, italic, underline, font, size and colour. Font and colour tables are
// read for their entries only; style sheets, information, list
// tables, list labels, pictures, page furniture and every starred destination are
// skipped. Input size and group depth are bounded.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/textcontrol/TextDocument.h"

namespace textcontrol {

constexpr std::size_t kMaxRtfSize = 32u * 1024u * 1024u;  // bytes
constexpr int kMaxRtfDepth = 256;

enum class RtfError {
    None,
    NotRtf,    // does not begin with "{\rtf"
    TooLarge,  // the input or the text it holds is beyond the bounds
    TooDeep,   // groups nested deeper than kMaxRtfDepth
    CodePage,  // \ansicpg names a code page other than 1250, 1251, 1252 and 1257
};

// Reads RTF into `out` (cleared first). The document's last paragraph mark is not
// kept, so a text written by WriteRtf reads back as it was. 8-bit characters are read in
// the code page \ansicpg names (1252 without it); `codePage` receives that code page, or
// the one refused with RtfError::CodePage.
bool ReadRtf(std::string_view rtf, TextDocument& out, RtfError* error = nullptr, int* codePage = nullptr);

// RTF of the characters [start, end) of `doc`; formats left at the document's default
// are written with the default font and size.
std::string WriteRtf(const TextDocument& doc, std::size_t start, std::size_t end);
inline std::string WriteRtf(const TextDocument& doc) {
    return WriteRtf(doc, 0, doc.Length());
}

// True when `text`, after leading blanks and line ends, begins with "{\rtf" (any case).
bool LooksLikeRtf(std::string_view text);

}  // namespace textcontrol
