/*
 * Implements lists of pointers and strings in which long runs of empty positions take almost no
 * memory. TSparsePointerArray splits an index into a section and a slot and allocates a section at
 * the first non-null store into it. TSparseList adds a count and the shifting operations, and
 * TStringSparseList keeps heap-allocated pairs of string and object in such a list. The two lower
 * layers move bare pointers and never free what they point to, so the string list has to delete
 * its items itself.
 */
#include "platform/rtl/SparseList.h"

#include <algorithm>
#include <cstring>

#include "platform/rtl/Format.h"

namespace rtl {

// Does not return, so callers use it as a guard without a return of their own.
void ListIndexError(int index) {
    throw EListError(Format("Listenindex überschreitet das Maximum (%d)", index));
}

// --- TSparsePointerArray -------------------------------------------------------------------

TSparsePointerArray::TSparsePointerArray(TSPAQuantum quantum) {
    // The three values must agree: size is 1 << shift and mask is size - 1. Index 300 is section
    // 18, slot 12 with the small quantum, and section 1, slot 44 with the large one.
    if (quantum == TSPAQuantum::SPASmall) {
        indexMask_ = 15;
        secShift_ = 4;
        sectionSize_ = 16;
    } else {
        indexMask_ = 255;
        secShift_ = 8;
        sectionSize_ = 256;
    }
}

TSparsePointerArray::~TSparsePointerArray() {
    for (void** sec : secDir_)
        delete[] sec;
}

void* TSparsePointerArray::GetAt(int index) const {
    // Must come before the cache test, because -1 marks the cache as empty.
    if (index < 0) return nullptr;
    if (index == cachedIndex_) return cachedPointer_;
    const auto sec = static_cast<std::size_t>(index >> secShift_);
    void* item = nullptr;
    if (sec < secDir_.size() && secDir_[sec]) item = secDir_[sec][index & indexMask_];
    // Misses are remembered too, so a repeated read of an empty position skips the directory.
    cachedIndex_ = index;
    cachedPointer_ = item;
    return item;
}

void TSparsePointerArray::PutAt(int index, void* item) {
    if (index < 0) return;
    // Dropped before anything is stored; otherwise GetAt could still return the old pointer for
    // this index.
    cachedIndex_ = -1;
    const auto sec = static_cast<std::size_t>(index >> secShift_);
    if (sec >= secDir_.size() || !secDir_[sec]) {
        if (!item) return;  // nothing to store in a missing section
        if (sec >= secDir_.size()) secDir_.resize(sec + 1, nullptr);
        // The trailing parentheses zero the slots, and a null slot is what counts as empty
        // everywhere else.
        secDir_[sec] = new void*[static_cast<std::size_t>(sectionSize_)]();
    }
    secDir_[sec][index & indexMask_] = item;
    // Clearing a slot below the bound cannot change it; only clearing the topmost item needs a
    // search.
    if (item) {
        highBound_ = std::max(highBound_, index);
    } else if (index == highBound_) {
        ResetHighBound();
    }
}

// Walks down from the old bound to the next item; -1 means the array is empty, which gives a count
// of 0 in the lists.
void TSparsePointerArray::ResetHighBound() {
    for (int i = highBound_; i >= 0; --i) {
        const auto sec = static_cast<std::size_t>(i >> secShift_);
        if (sec < secDir_.size() && secDir_[sec] && secDir_[sec][i & indexMask_]) {
            highBound_ = i;
            return;
        }
    }
    highBound_ = -1;
}

// Visits non-null items in ascending index order and stops at the first non-zero result, which it
// returns. With 16 slots, section 2 and slot 3 give index 35.
int TSparsePointerArray::ForAll(const std::function<int(int, void*)>& fn) const {
    for (std::size_t s = 0; s < secDir_.size(); ++s) {
        if (!secDir_[s]) continue;
        for (int slot = 0; slot < sectionSize_; ++slot) {
            void* item = secDir_[s][slot];
            if (!item) continue;
            const int r = fn(static_cast<int>(s << secShift_) + slot, item);
            if (r != 0) return r;
        }
    }
    return 0;
}

int TSparsePointerArray::AllocatedSections() const {
    return static_cast<int>(
        std::count_if(secDir_.begin(), secDir_.end(), [](void** s) { return s != nullptr; }));
}

// --- TSparseList ------------------------------------------------------------------------------

TSparseList::TSparseList(TSPAQuantum quantum)
    : list_(std::make_unique<TSparsePointerArray>(quantum)), quantum_(quantum) {}

void* TSparseList::Get(int index) const {
    if (index < 0) ListIndexError(index);
    return list_->GetAt(index);
}

void TSparseList::Put(int index, void* item) {
    if (index < 0) ListIndexError(index);
    list_->PutAt(index, item);
    // The count follows the highest non-null item, so it can shrink: with items at 0 and 5,
    // storing null at 5 leaves a count of 1.
    count_ = list_->HighBound() + 1;
}

void TSparseList::Insert(int index, void* item) {
    if (index < 0) ListIndexError(index);
    // Runs from the end downwards so that no pointer is overwritten before it has been copied.
    for (int i = count_ - 1; i >= index; --i)
        list_->PutAt(i + 1, list_->GetAt(i));
    list_->PutAt(index, item);
    // An insert past the end stretches the list: with count 3, index 5 gives 6, while index 1
    // gives 4. A null item counts as well.
    count_ = std::max(count_, index) + 1;
}

void TSparseList::Delete(int index) {
    if (index < 0 || index >= count_) return;
    for (int i = index; i < count_ - 1; ++i)
        list_->PutAt(i, list_->GetAt(i + 1));
    // After the shift the last pointer stands twice; its old slot must be emptied.
    list_->PutAt(count_ - 1, nullptr);
    --count_;
}

void TSparseList::Exchange(int a, int b) {
    // Both reads come first, so a negative index raises before anything has changed.
    void* pa = Get(a);
    void* pb = Get(b);
    list_->PutAt(a, pb);
    list_->PutAt(b, pa);
    count_ = std::max(count_, list_->HighBound() + 1);
}

// newIndex applies to the list after the removal: in a, b, c, d, Move(0, 2) gives b, c, a, d.
void TSparseList::Move(int cur, int newIndex) {
    if (cur == newIndex) return;
    void* item = Get(cur);
    Delete(cur);
    Insert(newIndex, item);
}

// Shifts the range between both positions by one within the array, without a delete and insert.
// Moving a lone item from 0 to 5 gives a count of 6, taken from the highest item left.
void TSparseList::MoveRaw(int from, int to) {
    if (from < 0 || to < 0) ListIndexError(from < 0 ? from : to);
    if (from == to) return;
    void* item = list_->GetAt(from);
    if (from < to)
        for (int i = from; i < to; ++i)
            list_->PutAt(i, list_->GetAt(i + 1));
    else
        for (int i = from; i > to; --i)
            list_->PutAt(i, list_->GetAt(i - 1));
    list_->PutAt(to, item);
    count_ = list_->HighBound() + 1;
}

// Releases the sections only; whoever owns the items must free them before this call.
void TSparseList::Clear() {
    list_ = std::make_unique<TSparsePointerArray>(quantum_);
    count_ = 0;
}

// --- TStringSparseList -------------------------------------------------------------------------

TStringSparseList::TStringSparseList(TSPAQuantum quantum) : list_(quantum) {}

TStringSparseList::~TStringSparseList() {
    // Runs before the member list_ is destroyed, while the pointers can still be reached.
    // Returning 0 keeps ForAll going.
    list_.ForAll([](int, void* p) {
        delete static_cast<TStrItem*>(p);
        return 0;
    });
}

std::string TStringSparseList::Get(int index) const {
    auto* item = static_cast<TStrItem*>(list_.Get(index));
    return item ? item->FString : std::string();
}

void* TStringSparseList::GetObject(int index) const {
    auto* item = static_cast<TStrItem*>(list_.Get(index));
    return item ? item->FObject : nullptr;
}

void TStringSparseList::Put(int index, std::string_view s) {
    auto* old = static_cast<TStrItem*>(list_.Get(index));
    void* obj = old ? old->FObject : nullptr;
    // An empty string without an object is stored as null, since Get and GetObject read a null
    // position the same way.
    if (s.empty() && !obj) {
        list_.Put(index, nullptr);
    } else {
        auto* item = new TStrItem{obj, std::string(s)};
        list_.Put(index, item);
    }
    // Comes last: the list no longer holds the pointer, and s may be a view into the old string,
    // which had to live until it was copied.
    delete old;
    Changed();
}

void TStringSparseList::PutObject(int index, void* obj) {
    auto* item = static_cast<TStrItem*>(list_.Get(index));
    if (item) {
        item->FObject = obj;
        // With neither text nor object left, the position goes back to empty and its item is
        // freed.
        if (!obj && item->FString.empty()) {
            list_.Put(index, nullptr);
            delete item;
        }
    } else if (obj) {
        list_.Put(index, new TStrItem{obj, std::string()});
    }
    Changed();
}

void TStringSparseList::Insert(int index, std::string_view s) {
    list_.Insert(index, new TStrItem{nullptr, std::string(s)});
    Changed();
}

void TStringSparseList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    // Must precede the list's Delete, which overwrites this slot and with it the last pointer to
    // the item.
    delete static_cast<TStrItem*>(list_.Get(index));
    list_.Delete(index);
    Changed();
}

void TStringSparseList::Exchange(int a, int b) {
    list_.Exchange(a, b);
}

void TStringSparseList::Move(int cur, int newIndex) {
    // Only pointers move, so each string keeps its object.
    list_.MoveRaw(cur, newIndex);
    Changed();
}

void TStringSparseList::Clear() {
    // Items are freed first, because clearing the list drops the only pointers to them.
    list_.ForAll([](int, void* p) {
        delete static_cast<TStrItem*>(p);
        return 0;
    });
    list_.Clear();
    Changed();
}

}  // namespace rtl
