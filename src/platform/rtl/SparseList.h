#pragma once
// Sparse lists: pointer arrays that allocate storage only in the sections where items are,
// lists over them, and lists of texts with objects (the cell storage of string grids).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace rtl {

// The list index error of the platform's lists.
class EListError : public rtl::Exception {
  public:
    using Exception::Exception;
};
// Raises EListError for a bad index, with the platform's text.
[[noreturn]] void ListIndexError(int index);

enum class TSPAQuantum { SPASmall, SPALarge };

// A two-level array of pointers indexed by a non-negative integer; sections are
// allocated when a slot in them first gets a non-null item.
class TSparsePointerArray {
  public:
    explicit TSparsePointerArray(TSPAQuantum quantum);
    ~TSparsePointerArray();
    TSparsePointerArray(const TSparsePointerArray&) = delete;
    TSparsePointerArray& operator=(const TSparsePointerArray&) = delete;

    void* GetAt(int index) const;
    void PutAt(int index, void* item);
    // Calls fn(index, item) for every non-null item in ascending order until it returns
    // non-zero; returns that value.
    int ForAll(const std::function<int(int, void*)>& fn) const;
    int HighBound() const { return highBound_; }
    int SectionSize() const { return sectionSize_; }
    // Sections allocated so far (storage costs only where items are).
    int AllocatedSections() const;

  private:
    void ResetHighBound();
    std::vector<void**> secDir_;
    int indexMask_;
    int secShift_;
    int highBound_ = -1;
    int sectionSize_;
    mutable int cachedIndex_ = -1;
    mutable void* cachedPointer_ = nullptr;
};

class TSparseList {
  public:
    explicit TSparseList(TSPAQuantum quantum);
    void* Get(int index) const;
    void Put(int index, void* item);
    void Insert(int index, void* item);
    void Delete(int index);
    void Exchange(int a, int b);
    void Move(int cur, int newIndex);
    // Moves an item as in a list without end: the items between shift by one.
    void MoveRaw(int from, int to);
    void Clear();
    int Count() const { return count_; }
    int ForAll(const std::function<int(int, void*)>& fn) const { return list_->ForAll(fn); }
    TSPAQuantum Quantum() const { return quantum_; }

  private:
    std::unique_ptr<TSparsePointerArray> list_;
    int count_ = 0;
    TSPAQuantum quantum_;
};

// Cells of one row by column: text and object; an item both empty is not stored.
class TStringSparseList {
  public:
    explicit TStringSparseList(TSPAQuantum quantum);
    ~TStringSparseList();
    TStringSparseList(const TStringSparseList&) = delete;
    TStringSparseList& operator=(const TStringSparseList&) = delete;

    int Count() const { return list_.Count(); }
    std::string Get(int index) const;
    void* GetObject(int index) const;
    void Put(int index, std::string_view s);
    void PutObject(int index, void* obj);
    void Insert(int index, std::string_view s);
    void Delete(int index);
    void Exchange(int a, int b);
    void Move(int cur, int newIndex);
    void Clear();
    // Whether the item holds storage.
    bool Stored(int index) const { return index >= 0 && list_.Get(index) != nullptr; }
    std::function<void()> OnChange;

  private:
    struct TStrItem {
        void* FObject = nullptr;
        std::string FString;
    };
    void Changed() {
        if (OnChange) OnChange();
    }
    TSparseList list_;
};

}  // namespace rtl
