#pragma once
// Full-text files (.TS1, .TS2): for every record a signature of the n-grams of its normalised
// text, so that a search reads a small file to find candidate records; the caller verifies
// each candidate against the record's text. The format is described in docs/xbase.md.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace xbase {

class File;

class FullTextIndex {
  public:
    FullTextIndex();
    ~FullTextIndex();
    FullTextIndex(const FullTextIndex&) = delete;
    FullTextIndex& operator=(const FullTextIndex&) = delete;
    static constexpr std::uint32_t kHeaderSize = 64;
    static constexpr std::uint32_t kSignatureBytes = 64;
    static constexpr std::uint32_t kSlotSize = 4 + kSignatureBytes;

    // Creates an empty file (an existing one is replaced); errors are reported.
    static bool Create(const std::string& path);
    bool Open(const std::string& path, bool readOnly = false);
    void Close();
    bool IsOpen() const;
    const std::string& Path() const;

    // Records the file has a slot for (the highest record number added).
    std::uint32_t RecordCount();

    // `text` is the record's normalised text (bytes). Add and Replace are the same operation;
    // Remove empties the record's slot.
    bool Add(std::uint32_t recNo, std::string_view text) { return Replace(recNo, text); }
    bool Replace(std::uint32_t recNo, std::string_view text);
    bool Remove(std::uint32_t recNo);

    // Starts a search for `words` (separated by blanks; "*" stands for any characters inside a
    // word). NextCandidate() then gives the records that may contain every word, in record
    // order, and 0 at the end.
    bool SetSearch(std::string_view words);
    std::uint32_t NextCandidate();

    // True when `text` contains every word of `words`.
    static bool Verify(std::string_view text, std::string_view words);

  private:
    static void Signature(std::string_view text, std::uint8_t* sig);
    bool WriteCount(std::uint32_t count);

    std::unique_ptr<File> file_;  // the engine's own type, kept out of this header
    bool readOnly_ = false;
    std::uint8_t want_[kSignatureBytes] = {};
    bool searching_ = false;
    std::uint32_t next_ = 1, count_ = 0;
    std::vector<std::uint8_t> chunk_;
    std::uint32_t chunkFirst_ = 0, chunkCount_ = 0;
};

}  // namespace xbase
