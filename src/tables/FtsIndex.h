#pragma once
// A full-text index file (.TS1/.TS2): the normalised key text of every record by record number.
// The file is a log of entries ("A <recno> <key>" adds or replaces, "D <recno>" removes) that
// several processes append to under an flock; a handle replays what others appended before it
// searches. A reorganisation creates the file anew.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

class TFts {
public:
    TFts() = default;
    ~TFts() { Close(); }
    TFts(const TFts&) = delete;
    TFts& operator=(const TFts&) = delete;

    bool Create(const std::string& path);
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Path() const { return path_; }

    // The number of record slots the index covers (the highest record number it has seen).
    std::uint32_t RecordCount();
    bool Add(std::uint32_t recNo, std::string_view key);
    bool Replace(std::uint32_t recNo, std::string_view key) { return Add(recNo, key); }
    bool Remove(std::uint32_t recNo);

    // Search: the records whose key holds every word (a word matches the beginning of a key
    // word; "*" stands for any characters). NextCandidate gives them in record order, then 0.
    void SetupSearch(std::string_view words);
    std::uint32_t NextCandidate();
    // Whether a record's (normalised) text satisfies the words.
    static bool Verify(std::string_view keyText, std::string_view words);

private:
    bool Append(const std::string& line);
    bool Refresh();

    int fd_ = -1;
    std::string path_;
    std::uint64_t readPos_ = 0;
    std::map<std::uint32_t, std::string> keys_;
    std::uint32_t slots_ = 0;
    std::vector<std::uint32_t> candidates_;
    std::size_t next_ = 0;
};

}  // namespace tables
