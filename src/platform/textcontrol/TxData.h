#pragma once
// TX data: the text control's own binary form of a document with its formats and
// fields. All numbers little-endian.
//
//   0  u16  430
//   2  u16  version (1)
//   4  u32  size of the whole data in bytes
//   8  u16  number of fields
//  10  u16  number of formats
//  12  u16  default size in half-points
//  14  u32  length of the text in UTF-8 bytes
//  18  u32  number of format runs
//  22  u16  length of the default font name, then the name (UTF-8)
//      the text (UTF-8; paragraph break LF, line break VT)
//      formats: u8 flags (1 bold, 2 italic, 4 underline), u16 size in half-points
//               (0 = default), u32 colour (0xFF000000 = auto), u16 name length, name
//      runs:    u32 character count, u16 format index; they cover the text exactly
//      fields:  i32 id, i32 type code, u32 start, u32 end (characters)
//
// An empty document therefore has a zero word at offset 8 and a zero double word at
// offset 14, which is how stored texts are recognised as empty without loading them.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/textcontrol/TextDocument.h"

namespace textcontrol {

constexpr std::uint16_t kTXDataMagic = 430;
constexpr std::uint16_t kTXDataVersion = 1;
constexpr std::size_t kTXDataHeaderSize = 24;

std::string SaveTXData(const TextDocument& doc);
// Replaces `out` by the document held in `data`; false (and `out` untouched) when the
// data is not well-formed TX data.
bool LoadTXData(std::string_view data, TextDocument& out);

}  // namespace textcontrol
