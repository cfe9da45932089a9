/*
 * Keeps a set of record numbers in 64-bit words, bit n-1 standing for record n. Bits past size_ in
 * the last word stay clear: Resize, SetAll, Or and Not end in TrimTail for this, and Count,
 * NextSet and PrevSet rely on it. Set grows the bitmap through Resize when given a record beyond
 * the end.
 */
#include "platform/xbase/QueryBitmap.h"

#include <bit>

namespace xbase {

void QueryBitmap::Resize(std::uint32_t records, bool value) {
    std::uint32_t old = size_;
    words_.resize((std::size_t(records) + 63) / 64, value ? ~0ull : 0ull);
    size_ = records;
    if (value && records > old) {
        // resize fills only whole new words, so the rest of the old last word is set here: growing
        // from 70 to 200 sets records 71 to 128.
        for (std::uint32_t r = old + 1; r <= records && ((r - 1) & 63) != 0; ++r)
            Set(r, true);
    }
    TrimTail();
}

void QueryBitmap::TrimTail() {
    // For size 70 the mask keeps the low 6 bits; a multiple of 64 has no tail.
    if (size_ & 63) words_.back() &= (1ull << (size_ & 63)) - 1;
}

void QueryBitmap::Set(std::uint32_t recNo, bool on) {
    if (recNo == 0) return;
    if (recNo > size_) Resize(recNo);
    std::uint64_t& w = words_[(recNo - 1) >> 6];
    std::uint64_t m = 1ull << ((recNo - 1) & 63);
    w = on ? (w | m) : (w & ~m);
}

void QueryBitmap::SetAll(bool on) {
    for (auto& w : words_)
        w = on ? ~0ull : 0ull;
    TrimTail();
}

std::uint32_t QueryBitmap::Count() const {
    std::uint32_t n = 0;
    for (auto w : words_)
        n += static_cast<std::uint32_t>(std::popcount(w));
    return n;
}

void QueryBitmap::And(const QueryBitmap& o) {
    for (std::size_t i = 0; i < words_.size(); ++i)
        words_[i] &= i < o.words_.size() ? o.words_[i] : 0;
}

void QueryBitmap::Or(const QueryBitmap& o) {
    for (std::size_t i = 0; i < words_.size() && i < o.words_.size(); ++i)
        words_[i] |= o.words_[i];
    TrimTail();
}

void QueryBitmap::Not() {
    for (auto& w : words_)
        w = ~w;
    TrimTail();
}

std::uint32_t QueryBitmap::NextSet(std::uint32_t from) const {
    if (from == 0) from = 1;
    if (from > size_) return 0;
    std::size_t i = (from - 1) >> 6;
    std::uint64_t w = words_[i] & (~0ull << ((from - 1) & 63));
    for (;;) {
        if (w) return static_cast<std::uint32_t>(i * 64 + std::countr_zero(w) + 1);
        if (++i >= words_.size()) return 0;
        w = words_[i];
    }
}

std::uint32_t QueryBitmap::PrevSet(std::uint32_t from) const {
    if (from == 0 || size_ == 0) return 0;
    if (from > size_) from = size_;
    std::size_t i = (from - 1) >> 6;
    unsigned bit = (from - 1) & 63;
    // Bit 63 is handled apart because a shift by 64 is undefined.
    std::uint64_t w = words_[i] & (bit == 63 ? ~0ull : ((1ull << (bit + 1)) - 1));
    for (;;) {
        if (w) return static_cast<std::uint32_t>(i * 64 + 63 - std::countl_zero(w) + 1);
        if (i == 0) return 0;
        w = words_[--i];
    }
}

}  // namespace xbase
