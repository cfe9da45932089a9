/*
 * Loads index fixtures into plain memory and turns text into key material. MiniDbf cuts a table
 * file into field positions and whole record images, and must be loaded before its getters are
 * used; LoadExpectedTags reads a line-based text listing into one entry per tag. Both sides use
 * record numbers, and MiniDbf counts them from 1. The remaining helpers are stateless conversions
 * from text to upper case, date keys or raw bytes.
 */
#pragma once
// Helpers of the index tests: a minimal DBF reader for the peer fixtures, the expected walks,
// and key builders for the fixture's tags. Header-only so that it stays out of the library.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/xbase/detail/CdxKey.h"
#include "platform/xbase/detail/ByteOrder.h"

namespace xbase::cdxtest {

inline std::string PeerDir() {
    return std::string(VELCON_TESTDATA_DIR) + "/xbase/peer/";
}

struct MiniDbf {
    struct Field {
        std::string name;
        char type;
        int offset, width;
    };
    std::vector<Field> fields;
    std::vector<std::string> records;  // full images, byte 0 the deletion flag

    // Appends to both vectors without clearing them, so use a fresh object per file. A file that
    // cannot be opened reads as empty and fails the size test.
    bool Load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (d.size() < 32) return false;
        auto u = [&](std::size_t i) { return static_cast<std::uint8_t>(d[i]); };
        const auto* b = reinterpret_cast<const std::uint8_t*>(d.data());
        std::uint32_t count = GetLe32(b + 4);
        std::size_t headerLen = GetLe16(b + 8), recLen = GetLe16(b + 10);
        // Starts at 1 because offsets count from the deletion flag: fields of widths 10 and 8 get
        // offsets 1 and 11.
        int off = 1;
        for (std::size_t p = 32; p + 32 <= headerLen && d[p] != '\r'; p += 32) {
            Field f;
            f.name = std::string(d.data() + p, strnlen(d.data() + p, 11));
            f.type = d[p + 11];
            f.width = u(p + 16);
            f.offset = off;
            off += f.width;
            fields.push_back(f);
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            std::size_t at = headerLen + std::size_t(i) * recLen;
            // A file cut short fails here, but the complete records before the cut stay in the
            // vector.
            if (at + recLen > d.size()) return false;
            records.push_back(d.substr(at, recLen));
        }
        return true;
    }
    // Returns the raw bytes with their padding, or an empty string for an unknown field. recNo
    // must lie between 1 and the number of loaded records.
    std::string Get(std::uint32_t recNo, const std::string& field) const {
        for (auto& f : fields)
            if (f.name == field) return records[recNo - 1].substr(f.offset, f.width);
        return {};
    }
    bool Deleted(std::uint32_t recNo) const { return records[recNo - 1][0] == '*'; }
};

struct ExpectedTag {
    std::string name, key, forExpr;
    bool descending = false;
    std::size_t keyCount = 0;
    std::vector<std::uint32_t> recNos;
};

inline std::vector<ExpectedTag> LoadExpectedTags(const std::string& path) {
    std::vector<ExpectedTag> tags;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        auto sp = line.find(' ');
        std::string word = line.substr(0, sp), rest = sp == std::string::npos ? "" : line.substr(sp + 1);
        if (word == "TAG") {
            tags.emplace_back();
            tags.back().name = rest;
        } else if (tags.empty()) {
            // Lines before the first TAG have no entry to fill and are skipped.
            continue;
        } else if (word == "KEY") {
            tags.back().key = rest;
        } else if (word == "FOR") {
            tags.back().forExpr = rest;
        } else if (word == "DESCENDING") {
            tags.back().descending = rest == "T";
        } else if (word == "KEYCOUNT") {
            tags.back().keyCount = std::stoul(rest);
        } else if (word == "RECNOS") {
            std::istringstream s(rest);
            std::uint32_t r;
            while (s >> r)
                tags.back().recNos.push_back(r);
        }
    }
    return tags;
}

inline std::string Upper(std::string s) {
    for (char& c : s) {
        auto b = static_cast<unsigned char>(c);
        // Works on single-byte text: 0xE4 becomes 0xC4. 0xF7 is the division sign, not a letter,
        // and 0xFF stays as it is because 0xDF is not its capital.
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) c = static_cast<char>(b - 32);
    }
    return s;
}

// "yyyymmdd" or blanks to the key of a date tag.
inline void DateKey(const std::string& text, std::uint8_t out[8]) {
    double j = 0;
    CdxJulianOfText(text, j);
    CdxEncodeDouble(j, out);
}

inline std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> b;
    // Takes whole pairs only, so "0A1F3" gives 0x0A, 0x1F and drops the last digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        b.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return b;
}

}  // namespace xbase::cdxtest
