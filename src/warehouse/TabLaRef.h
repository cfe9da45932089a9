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
class TNbxStringGrid;
class TNbxTreeView;
}  // namespace ui

namespace vcl {
class TCustomListBox;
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

// Names a group that is its own ancestor (a walk of the tree ends there).
void ShowGroupCycle(std::string_view key);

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

// The group maintenance that changes stock data, each with the warehouse rights it needs:
// moving a group to another kind and copying the groups of a kind need "Lager bearbeiten";
// removing members and reference rows of vanished articles also "Lagerpositionen löschen".
enum class TLaGroupMaintenance { Move, CopyAll, DeleteOrphans };
// Whether the user holds the rights; a missing right is named to him when `showMessage`. Without
// a known user nothing is allowed. Windows offer the commands only when this holds.
bool LaGroupMaintenanceAllowed(TLaGroupMaintenance op, bool showMessage);

// The xBase filter of a group view: empty (every group) or a logical expression the engine
// itself evaluates on this table's rows; anything else is no filter of a group view.
bool IsGroupViewFilter(tables::TNbxTable& table, std::string_view filterXBase);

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
    // The cache becomes `list`, the list of the current row (written by WritePosArray).
    void SetPosArray(TLaRefPosArray list) {
        posArray_ = std::move(list);
        lastPosArrayRecNo_ = static_cast<std::int64_t>(RecNo());
    }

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

    // --- Views (TabLaRefViews.cpp) ----------------------------------------------------------
    // The group tree: top-level groups (blank parent key), children by their parent's key,
    // ordered by description; each group once. Node text KURZTEXT, Info UPPER(PRFX+NR), Data
    // the record number, image the kind's index. Only groups the filter accepts are shown; a
    // filter that is no logical expression of the engine is named to the user and shows no
    // group. With `syncToTable` the node of the current row is selected.
    void FillTreeView(ui::TNbxTreeView* tree, std::string_view filterXBase, bool syncToTable);
    // Brings the node of the current row up to date (added under its parent when missing),
    // sorts it among its siblings and selects it.
    void UpdateTreeView(ui::TNbxTreeView* tree);
    // The members of the current row with their stock (`usePosArray`), one grid row each; the
    // number of member rows shown. Nothing in speed mode.
    int FillPosGrid(ui::TNbxStringGrid* grid, std::string_view group, bool usePosArray, bool euro,
                    int selectedRow, bool materialOnly);
    // The groups of one article, by its reference key (TYP + PRFX + NR of its reference row):
    // "kind + description", the record number as object.
    void FillListBox(vcl::TCustomListBox* list, std::string_view posTypPrfxNr);
    // Unmarks every marked group; false (after the warning) when a group is in use.
    bool clearSelection();
    // Marks every group that holds the stock article; the number marked, -1 (after the warning)
    // when a group is in use.
    int makeSelection(const TLaPosRec* rec);

    // --- Maintenance (TabLaRefMaint.cpp) ---------------------------------------------------
    // Removes members and reference rows whose article is gone from the given tables (each may
    // be nullptr: its articles are kept), and repeated entries; repairs the reference rows of
    // the members that stay.
    void DeleteOrphanPos(tables::TNbxTable* tableMat, tables::TNbxTable* tableLst,
                         tables::TNbxTable* tableJum, tables::TNbxTable* tableLaPos);
    // Gives the current group the kind `to`, with its members' reference rows.
    bool MoveThis(char to);
    // Copies every group of kind `from` (J, L, M) with new numbers as groups of kind `to`, with
    // its members and reference rows when `copyZuordnungen`; the number copied, -1 on an error.
    int CopyAll(char from, char to, bool copyZuordnungen);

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
    // Whether the article of a member (or, with typ "*", of a reference row) still exists.
    struct TOrphanTables;
    bool MemberExists(const TOrphanTables& tables, std::string_view typ, std::string_view ort,
                      std::string_view lief, std::string_view nr);
    // One row of DeleteOrphanPos.
    void CleanGroupRow(const TOrphanTables& tables);
    void CleanReferenceRow(const TOrphanTables& tables);

    TLaRefPosArray posArray_;
    TLaRefCalcRec calcRec_;
    std::int64_t lastPosArrayRecNo_ = -1;
    std::int64_t insertKey_ = 0;
    std::unique_ptr<TNbxLaRefTable> tempTable_;
};

}  // namespace warehouse
