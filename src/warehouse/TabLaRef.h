#pragma once
// TNbxLaRefTable: the article groups, "LaRef.dbf" in the warehouse directory. A group row (ID "G")
// has a location prefix (PRFX, "###" for all locations), a number, a kind (TYP, LaGroupKinds), a
// parent key (BEZUG = PRFX+NR of the parent, blank at the top) and its members, packed back to
// back as 168-byte TLaRefPosRec entries in the memo POSDATA. For every article that is a member
// of a group a reference row (ID "R"; PRFX the supplier, NR the article number, TYP "*" for a
// stock member, else the article's position type) lists the groups that hold it, in the same
// entry format. The class keeps both sides in step; reference rows are written through a second
// instance on the same file. Walks of the tree visit every group once, so a group that is its
// own ancestor ends them with a message.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/NbxTable.h"
#include "warehouse/LaTypes.h"

namespace ui {
class TNbxTreeView;
}

namespace runtime {
struct TPositionRec;
}

namespace warehouse {

class TNbxLaPosTable;

inline constexpr int kLaRefNumFields = 19;
inline constexpr int kLaRefNumIndexes = 15;
extern const tables::TFieldRec LaRefFieldRecs[kLaRefNumFields];
extern const tables::TIndexRec LaRefIndexRecs[kLaRefNumIndexes];

// Tags the operations select by number.
inline constexpr int kLaRefTagSNR = 1;
inline constexpr int kLaRefTagSPRFXNR = 2;
inline constexpr int kLaRefTagSTYPPRFXNR = 3;
inline constexpr int kLaRefTagSIDPRFXNR = 4;
inline constexpr int kLaRefTagSIDTYPNR = 7;
inline constexpr int kLaRefTagSIDNR = 8;
inline constexpr int kLaRefTagSBEZUG = 9;

// The 25-character key of a row on tag 3: ID + TYP + PRFX + NR, upper-cased and padded.
std::string LaRefKey(std::string_view id, std::string_view typ, std::string_view prfx, std::string_view nr);
// The reference key of a member entry: "R" + ("*" for a stock member, else its Typ) + Lief + Nr.
std::string LaRefBackKey(const TLaRefPosRec& entry);

// POSDATA: entries back to back; a trailing remainder shorter than an entry is ignored. Older
// entries kept the number in Reserve1; both directions upgrade them.
TLaRefPosArray DecodePosData(std::string_view bytes);
std::string EncodePosData(const TLaRefPosArray& entries);
void UpgradePosEntries(TLaRefPosArray& entries);

// The query record of the group table.
#pragma pack(push, 1)
struct TLaRefQueryRec {
    rtl::ShortString<1> ID;
    char Typ;
    rtl::ShortString<3> Prfx;
    rtl::ShortString<20> NrVon;
    rtl::ShortString<20> NrBis;
};
#pragma pack(pop)
static_assert(sizeof(TLaRefQueryRec) == 49);

class TNbxLaRefTable : public tables::TNbxLLTable {
  public:
    explicit TNbxLaRefTable(std::string directory = {});
    ~TNbxLaRefTable() override;

    // The stock positions of the calculated values; not owned.
    TNbxLaPosTable* PosTable = nullptr;
    // Calculated columns on; off they stay empty and nothing is computed.
    bool b_calcFields = false;
    std::string KennungLL;

    // --- Member lists ---------------------------------------------------------------------
    // The member list of the current row, a copy of the cache (re-read when the row changed).
    TLaRefPosArray GetPosArray();
    // Reads the list of the current row into the cache; the number of entries, -1 on a read
    // error. With `dst` a copy is stored there.
    int GetPosArray_SpeedMode(TLaRefPosArray* dst);
    bool GetPosRec(int index, TLaRefPosRec& dst);
    void CopyPosArray(TLaRefPosArray& dst) const { dst = posArray_; }
    // The record number the cache belongs to, -1 when it is invalid.
    std::int64_t CacheKey() const { return lastPosArrayRecNo_; }
    void InvalidateCache() { lastPosArrayRecNo_ = -1; }
    // Speed mode: writes the cache into POSDATA of the current row.
    bool WritePosArray();

    bool AppendSubPos(const TLaPosRec& pos);
    bool AppendSubStammPos(const runtime::TPositionRec& pos);
    bool DeleteSubPos(int index, bool doAsk);
    // Removes the group prfx+nr from the reference rows of every entry; speed mode only. False
    // when any reference row could not be written. The cache is left invalid.
    bool DeleteAllSubPos(std::string_view prfx, std::string_view nr, const TLaRefPosArray& entries);
    // Deletes every sub-group of the group whose 23-character key is `bezug`, recursively, with
    // the members' references to them. False (after the message) when the tree is cyclic or a
    // reference could not be removed.
    bool DeleteRekursiv(std::string_view bezug);
    int GetSubPosIndex(std::string_view key);
    int GetSubPosIndex(const TLaPosRec& pos, bool allowEmptyOrt);
    int RefEntryExists(std::string_view lief, std::string_view matNr, std::string_view prfx,
                       std::string_view grpNr);
    int GrpEntryExists(std::string_view typ, std::string_view prfx, std::string_view grpNr,
                       std::string_view lief, std::string_view matNr);
    bool GoToGroup(std::string_view typ, std::string_view prfx, std::string_view grpNr);
    // Stock totals of the current group's members (PosTable lookups).
    void GetInventory_SpeedMode(TLaRefRec* rec);

    // --- Records and queries -----------------------------------------------------------------
    void RecToRecord(void* record, bool needBlobs) override;
    // The row with its member list (a copy).
    TLaRef ReadRef();
    bool RecordToRec(const TLaRefRec& rec, bool isNew);
    bool QueryByRecord(const void* queryRec) override;
    // The full-text query of the descriptions; every hit brings its ancestors into the result.
    bool FTSQuery(std::string_view words, int ftsNr, bool addToExistingQuery);

    // --- Calculated values ------------------------------------------------------------------
    const TLaRefCalcRec& CalcRec() const { return calcRec_; }
    void CalcGroupValues();

    // --- Report hooks -------------------------------------------------------------------------
    void DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) override;
    void RecordToLL(tables::TReportTarget& ll, bool isEuro, const TLaRefRec* rec, std::string_view praefix);

    // --- Tree ---------------------------------------------------------------------------------
    // The group tree: top-level groups (blank parent key), children by their parent's key,
    // ordered by description; each group once. Node text KURZTEXT, Info UPPER(PRFX+NR), Data
    // the record number, image the kind's index. With `syncToTable` the node of the current
    // row is selected.
    void FillTreeView(ui::TNbxTreeView* tree, std::string_view filterXBase, bool syncToTable);

    void CloseTempTable();

  protected:
    void SetupSpecialFields() override;
    void DoBeforePost() override;
    void DoBeforeEdit() override;
    void DoBeforeCancel() override;
    void DoBeforeDelete() override;
    void DoOnCalcFields() override;

  private:
    TNbxLaRefTable* GetTempTable();
    bool AddBackReference(int index);
    bool RemoveBackReference(const TLaRefPosRec& entry, std::string_view grpPrfx, std::string_view grpNr);
    // The cache key of the current row: its record number, or a key of its own while inserting.
    std::int64_t CurrentCacheKey();
    bool ReadPosData(std::string& bytes);
    bool DeleteRekursivVisited(std::string_view bezug, std::vector<std::string>& visited, bool& cyclic);
    // Writes the cache into the row: speed mode under its lock, data-set mode by a post.
    bool StoreList();

    TLaRefPosArray posArray_;
    TLaRefCalcRec calcRec_;
    std::int64_t lastPosArrayRecNo_ = -1;
    std::int64_t insertKey_ = 0;
    std::unique_ptr<TNbxLaRefTable> tempTable_;
};

}  // namespace warehouse
