#pragma once
// TNbxLaBaseTable: the common base of the stock positions (one row per location and article)
// and the stock sums (one row per article). Both share the article fields LIEF, NR, IST, MIN,
// MIDEK, LASTEK and the group columns. The base adds the display of the value fields of
// articles in a stock group, the query by a TLaPosQueryRec with its article-group filter, the
// totals of a selection and the list filter of a group. The derived classes name file and schema.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vcl/Component.h"
#include "runtime/VrTypes.h"
#include "tables/NbxTable.h"
#include "warehouse/LaTypes.h"

namespace warehouse {

class TNbxLaRefTable;
class TNbxLaPosTable;

// Purchase and sales price of an article of the master data in one currency's price set;
// false when the article is not there. `key` is the supplier padded to 3 and the number.
using TLaArticlePriceLookup = std::function<bool(const std::string& key, bool euro, double& ek, double& vk)>;
// Shows the group picker for the selection dialog `sender` with the call record; true when a
// group was chosen (the picker sends it to the dialog by message WM_LAREFREC).
using TShowGroupDialogEvent = std::function<bool(vcl::TObject* sender, runtime::TBraskoCallRec* configRec)>;

class TNbxLaBaseTable : public tables::TNbxLLTable {
  public:
    explicit TNbxLaBaseTable(const tables::TTableDef& def);
    ~TNbxLaBaseTable() override;

    // The group table of the group lookups; not owned, may be none.
    TNbxLaRefTable* RefTable = nullptr;
    bool ShowQueryPanel = false;
    bool ShowAktEK = false;   // current purchase price of the master data
    bool GetInGroup = false;  // the group marker of each row
    bool ShowInventoryGroup = false;
    // The group picker; without it the selection dialog offers no group.
    TShowGroupDialogEvent OnShowGroupDlg;
    // SumOfQuery also collects, for a report sorted by groups, the material or storage group of
    // each row with those of its members that are in stock at the row's location.
    bool SortByGroupsLL = false;

    // The article texts of a record from the stock sums; nothing here.
    virtual void GetSumValues(TLaPosRec&) {}

    // The selection dialog is TLaPosAuswDlg (set by the constructor too).
    void SQLSetAuswDlgClass() override;
    bool QueryByRecord(const void* queryRec) override;
    bool ExecutePreparedQuery() override;
    // The article keys (upper-case LIEF+NR) of the group filter, none without one.
    const std::vector<std::string>* QueryGroupList() const { return queryGroupList_.get(); }
    void SQLGetSpecialFilter(rtl::TStringList& list, bool isNot, std::string& auswahl) override;

    // Totals of the rows of the current selection; the groups of the articles (with `groupTotal`
    // and a group table) are summed apart. False when any row could not be summed.
    bool SumOfQuery(const TLaArticlePriceLookup* prices, TLaPosSumRec* sums, bool isEuro,
                    TLaRefRec* groupTotal);
    // The stock groups found by the last SumOfQuery.
    const TLaRefArray& GroupList() const { return grpList_; }
    // The groups of a report sorted by groups, each with its members found in stock.
    const std::vector<std::pair<TLaRefRec, TLaPosArray>>& SortGroupList() const { return sortGroupList_; }

    // The text of a value field as the list shows it ("*****" where a stock group hides it).
    std::string ValueFieldText(std::string_view field);

    // --- Report ---------------------------------------------------------------------------------
    std::string ListNameLL, OrtNameLL;
    // 0 no labels; 1 LabelCountLL labels per row; 2 one label per stock unit.
    int LabelModeLL = 0;
    int LabelCountLL = 1;
    // The labels a row with this stock gets in mode 2.
    static int LabelsForStock(double ist);
    // One record per call: first the labels of the row, then the groups of the last
    // SumOfQuery, then the rows; DoSkipLL stays false while the row has more records.
    void DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) override;
    int GoTopLL(tables::TReportTarget& ll) override;
    int SkipLL(tables::TReportTarget& ll) override;
    void RecordToLL(tables::TReportTarget& ll, bool isEuro, bool isGroup, int grpCount, int posCount,
                    const TLaPosRec* rec, std::string_view praefix);
    void SelectionToLL(tables::TReportTarget& ll, std::string_view praefix, bool isEuro);
    // An inventory list: its lines take the place of the rows.
    bool InventurModeLL = false;
    TLaTermArray InventurArrayLL;
    void GrpListToLL(tables::TReportTarget& ll, const TLaRefArray& list, std::size_t index,
                     std::string_view praefix, bool isEuro);

  protected:
    void SetupSpecialFields() override;
    // Whether the current row belongs to a stock group (INGROUP "J").
    bool RowInStockGroup();
    // The value of a calculated group column of the current row; 0 here.
    virtual double GroupColumnValue(std::string_view) { return 0; }
    virtual bool HasOrtField() const { return false; }
    // Reads the current row into a record (RecToRecord without blobs).
    void ReadRow(TLaPosRec& rec) { RecToRecord(&rec, false); }

  private:
    std::unique_ptr<std::vector<std::string>> queryGroupList_;
    std::unique_ptr<rtl::TStringList> liefListLL_;
    std::size_t grpListSpoolIndexLL_ = 0;
    int labelSpoolIndexLL_ = 0;
    int labelCountLL_ = 1;  // the labels of the current row
    std::size_t inventurSpoolIndexLL_ = 0;
    std::vector<std::pair<TLaRefRec, TLaPosArray>> sortGroupList_;
    std::vector<std::string> sortGroupPosList_;  // keys (LIEF+NR, 23) printed within a group
    std::size_t sortGroupSpoolIndexLL_ = 0;
    int sortPosSpoolIndexLL_ = -1;  // -1: the group's head comes next
    void CollectSortGroup(const TLaPosRec& rec, TNbxLaPosTable*& positions,
                          std::unique_ptr<TNbxLaPosTable>& own);
    bool SpoolSortGroups(tables::TReportTarget& ll, bool isEuro);
    TLaRefArray grpList_;
    TLaPosSumRec sumPosRec_{};
    TLaRefRec sumGrpRec_{};
};

}  // namespace warehouse
