/*
 * Keeps a fixed-size slot per record number behind a 64-byte header: a marker and a bitmap of
 * hashed one- to three-byte grams. Replace fills a slot and raises the stored count under a lock,
 * while Remove zeroes the slot. SetSearch hashes the search words into a bitmap of the same kind,
 * and NextCandidate then walks the slots for those that have all the wanted bits. Different grams
 * can share a bit, so a candidate is only a possible match until Verify confirms it against the
 * text.
 */
#include "platform/xbase/FullText.h"

#include <algorithm>
#include <cstring>

#include "platform/xbase/Environment.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/detail/ByteOrder.h"
#include "platform/xbase/detail/File.h"

namespace xbase {

namespace {
constexpr char kMagic[4] = {'V', 'F', 'T', 'S'};
constexpr std::uint16_t kVersion = 1;

// Bit of an n-gram in the signature (FNV-1a over the bytes, seeded by the length).
unsigned GramBit(const char* p, std::size_t n) {
    std::uint32_t h = 2166136261u ^ static_cast<std::uint32_t>(n * 0x9E3779B1u);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= static_cast<std::uint8_t>(p[i]);
        h *= 16777619u;
    }
    // The remainder by 512 keeps just the low nine bits, so higher bits are folded in first.
    // Signatures on disk depend on this result: with another hash, searches would miss records in
    // existing files.
    return (h ^ (h >> 15)) % (FullTextIndex::kSignatureBytes * 8);
}

// Only sets bits, so several words can gather in one signature. "ABC" adds A, AB, ABC, B, BC and
// C. A text that contains a word also contains the word's grams, so the bitmap test cannot miss
// it.
void AddGrams(std::string_view s, std::uint8_t* sig) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        for (std::size_t n = 1; n <= 3 && i + n <= s.size(); ++n) {
            unsigned b = GramBit(s.data() + i, n);
            sig[b >> 3] |= static_cast<std::uint8_t>(1u << (b & 7));
        }
    }
}

// The views point into the characters of `s`, which must outlive the result. Empty parts are
// dropped, so doubled blanks or a leading "*" add nothing.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t p = s.find(sep, start);
        std::string_view part =
            s.substr(start, p == std::string_view::npos ? std::string_view::npos : p - start);
        if (!part.empty()) out.push_back(part);
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return out;
}
}  // namespace

void FullTextIndex::Signature(std::string_view text, std::uint8_t* sig) {
    std::memset(sig, 0, kSignatureBytes);
    AddGrams(text, sig);
}

// The header only declares File, so the constructor and destructor, which need the complete type,
// are defined here. The other methods rely on file_ being set from here on.
FullTextIndex::FullTextIndex() : file_(std::make_unique<File>()) {}
FullTextIndex::~FullTextIndex() = default;

void FullTextIndex::Close() {
    file_->Close();
}
bool FullTextIndex::IsOpen() const {
    return file_->IsOpen();
}
const std::string& FullTextIndex::Path() const {
    return file_->Path();
}

bool FullTextIndex::Create(const std::string& path) {
    File f;
    // Bytes 8 to 11 hold the record count and stay zero, so a new file starts without slots.
    std::uint8_t hdr[kHeaderSize] = {};
    std::memcpy(hdr, kMagic, 4);
    PutLe16(hdr + 4, kVersion);
    PutLe16(hdr + 6, kSlotSize);
    if (f.Open(path, true, true, true) != 0 || !f.WriteAt(hdr, sizeof hdr, 0)) {
        Environment::Global().Report(err::kFileCreate, 0, path);
        return false;
    }
    return true;
}

bool FullTextIndex::Open(const std::string& path, bool readOnly) {
    Close();
    if (file_->Open(path, !readOnly) != 0) {
        Environment::Global().Report(err::kFileOpen, 0, path);
        return false;
    }
    readOnly_ = readOnly;
    std::uint8_t hdr[8];
    if (!file_->ReadAt(hdr, sizeof hdr, 0) || std::memcmp(hdr, kMagic, 4) != 0 || hdr[4] != kVersion ||
        GetLe16(hdr + 6) != kSlotSize) {
        file_->Close();
        Environment::Global().Report(err::kIndexFormat, 0, path);
        return false;
    }
    return true;
}

std::uint32_t FullTextIndex::RecordCount() {
    std::uint8_t b[4];
    if (!file_->IsOpen() || !file_->ReadAt(b, 4, 8)) return 0;
    std::uint32_t count = GetLe32(b);
    // Slots missing at the end of a cut file do not count.
    std::uint64_t size = file_->Size();
    // Only whole slots count: a file of 137 bytes gives (137 - 64) / 68 = 1.
    std::uint64_t have = size > kHeaderSize ? (size - kHeaderSize) / kSlotSize : 0;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, have));
}

bool FullTextIndex::WriteCount(std::uint32_t count) {
    std::uint8_t b[4];
    PutLe32(b, count);
    return file_->WriteAt(b, 4, 8);
}

bool FullTextIndex::Replace(std::uint32_t recNo, std::string_view text) {
    if (!file_->IsOpen() || readOnly_ || recNo == 0) return false;
    std::uint8_t slot[kSlotSize];
    PutLe32(slot, 1);
    Signature(text, slot + 4);
    // The lock is taken before the count is read; otherwise two handles could extend the file from
    // the same old count.
    if (!file_->Lock(kLockBase, 1, true, true)) return false;
    std::uint32_t count = RecordCount();
    bool ok = true;
    // With a count of 4 and recNo 10, five zeroed slots for records 5 to 9 go to offset 336 and
    // the new slot to 676.
    if (recNo > count + 1) {
        // Records between the old end and this one have empty slots.
        std::vector<std::uint8_t> empty(std::size_t(recNo - count - 1) * kSlotSize, 0);
        ok = file_->WriteAt(empty.data(), empty.size(), kHeaderSize + std::uint64_t(count) * kSlotSize);
    }
    ok = ok && file_->WriteAt(slot, sizeof slot, kHeaderSize + std::uint64_t(recNo - 1) * kSlotSize);
    // Raised last, so that a failed slot write leaves the count as it was.
    if (ok && recNo > count) ok = WriteCount(recNo);
    file_->Unlock(kLockBase, 1);
    if (!ok) Environment::Global().Report(err::kWrite, 0, file_->Path());
    return ok;
}

bool FullTextIndex::Remove(std::uint32_t recNo) {
    if (!file_->IsOpen() || readOnly_ || recNo == 0) return false;
    if (recNo > RecordCount()) return true;
    // The zero marker makes NextCandidate pass over the slot. The count stays, since a slot's
    // place follows from its record number.
    std::uint8_t slot[kSlotSize] = {};
    if (!file_->WriteAt(slot, sizeof slot, kHeaderSize + std::uint64_t(recNo - 1) * kSlotSize)) {
        Environment::Global().Report(err::kWrite, 0, file_->Path());
        return false;
    }
    return true;
}

bool FullTextIndex::SetSearch(std::string_view words) {
    std::memset(want_, 0, sizeof want_);
    for (std::string_view w : Split(words, ' ')) {
        for (std::string_view part : Split(w, '*'))
            AddGrams(part, want_);
    }
    searching_ = file_->IsOpen();
    next_ = 1;
    // The search covers the records counted now. Clearing chunkCount_ below forces a fresh read,
    // so slots buffered by an earlier search are not reused.
    count_ = RecordCount();
    chunkCount_ = 0;
    return searching_;
}

std::uint32_t FullTextIndex::NextCandidate() {
    constexpr std::uint32_t kChunkSlots = 4096;
    while (searching_ && next_ <= count_) {
        if (next_ < chunkFirst_ || next_ >= chunkFirst_ + chunkCount_) {
            chunkFirst_ = next_;
            chunkCount_ = std::min(kChunkSlots, count_ - next_ + 1);
            chunk_.resize(std::size_t(chunkCount_) * kSlotSize);
            if (!file_->ReadAt(chunk_.data(), chunk_.size(),
                               kHeaderSize + std::uint64_t(next_ - 1) * kSlotSize)) {
                // The caller gets 0 as at the normal end; only the reported error tells them
                // apart.
                searching_ = false;
                Environment::Global().Report(err::kRead, 0, file_->Path());
                return 0;
            }
        }
        const std::uint8_t* slot = chunk_.data() + std::size_t(next_ - chunkFirst_) * kSlotSize;
        std::uint32_t r = next_++;
        // The marker matters when no words are given: no bits are wanted then, and an empty slot
        // would pass the test below.
        if (GetLe32(slot) != 1) continue;
        bool all = true;
        for (std::uint32_t i = 0; i < kSignatureBytes && all; ++i)
            all = (slot[4 + i] & want_[i]) == want_[i];
        if (all) return r;
    }
    searching_ = false;
    return 0;
}

bool FullTextIndex::Verify(std::string_view text, std::string_view words) {
    for (std::string_view w : Split(words, ' ')) {
        std::size_t pos = 0;
        // Parts must follow one another without overlap: for "MUE*STR" in "SCHMIDT
        // MUELLERSTRASSE", MUE is at 8, so STR is sought from 11 and found at 15. `pos` starts
        // again at 0 for the next word, so word order does not matter.
        for (std::string_view part : Split(w, '*')) {
            std::size_t at = text.find(part, pos);
            if (at == std::string_view::npos) return false;
            pos = at + part.size();
        }
    }
    return true;
}

}  // namespace xbase
