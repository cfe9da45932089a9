#pragma once
// The full-text component of a table: one full-text file (.TS1/.TS2) of the engine's format,
// holding a signature of the normalised key text of every record. A search gives candidate
// records; the caller verifies each against the record's text.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xbase/FullText.h"

namespace tables {

class TFts {
  public:
    TFts() = default;
    ~TFts() { Close(); }
    TFts(const TFts&) = delete;
    TFts& operator=(const TFts&) = delete;

    // Creates the file anew (an existing one is replaced) and opens it.
    bool Create(const std::string& path);
    bool Open(const std::string& path);
    void Close() { index_.Close(); }
    bool IsOpen() const { return index_.IsOpen(); }
    const std::string& Path() const { return index_.Path(); }

    // The number of record slots the file covers (the highest record number it has seen).
    std::uint32_t RecordCount() { return index_.RecordCount(); }
    bool Add(std::uint32_t recNo, std::string_view key) { return index_.Add(recNo, key); }
    bool Replace(std::uint32_t recNo, std::string_view key) { return index_.Replace(recNo, key); }
    bool Remove(std::uint32_t recNo) { return index_.Remove(recNo); }

    // Search: the records whose key may hold every word ("*" stands for any characters);
    // NextCandidate gives them in record order, then 0.
    void SetupSearch(std::string_view words) { index_.SetSearch(words); }
    std::uint32_t NextCandidate() { return index_.NextCandidate(); }
    // Whether a record's (normalised) text holds every word.
    static bool Verify(std::string_view keyText, std::string_view words) {
        return xbase::FullTextIndex::Verify(keyText, words);
    }

  private:
    xbase::FullTextIndex index_;
};

}  // namespace tables
