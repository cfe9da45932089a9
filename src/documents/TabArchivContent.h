#pragma once
// TNbxArchivContentTable: the archive content index of an archivable table. For every row moved
// into a yearly archive it keeps the fields of the source's content set ("<table>Content.DBF" in
// the source's archive folder), so the archives can be searched without opening each year.
// TArchivAuswDlg is the selection dialog of the index: up to twelve filter slots that the source
// table names (BuildArchivQueryControls).

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/StringList.h"
#include "tables/ArchivTables.h"
#include "tables/AuswBaseDlg.h"

namespace ui {
class TNbxComboBox;
}

namespace documents {

// A filter slot of the archive query: its caption and the content field it filters; an empty
// caption leaves the slot out. Slots 0, 1 and 5 are text edits (prefix), 2, 6, 7 and 8 favourite
// edits of staff, wage type, project and cost centre (exact), 3-4 and 10-11 date ranges, 9 the
// cost type (its caption comes from the option of the cost type's name).
struct TArchivQuerySlot {
    std::string caption;
    std::string field;
};
using TArchivQuerySlots = std::array<TArchivQuerySlot, 12>;

// A source table whose archive can be searched by slots implements this beside its table base.
class IArchivQuerySlotSource {
  public:
    virtual ~IArchivQuerySlotSource() = default;
    virtual void ArchivGetQuerySlots(TArchivQuerySlots& querySlots) = 0;
};

class TArchivAuswDlg;

class TNbxArchivContentTable : public tables::TNbxArchivCNTTable {
  public:
    explicit TNbxArchivContentTable(tables::TNbxArchivableTable* source);
    ~TNbxArchivContentTable() override;

    tables::TNbxArchivableTable* SourceTable() const { return FSourceTable; }
    // Number (from 1) of the first tag with a sort title, 0 when none.
    int FirstIndex() const { return FFirstIndex; }
    // The source gave a content set.
    bool IsOK() const { return FIsOK; }
    TArchivAuswDlg* AuswDlg() const { return FAuswDlg; }
    const std::string& SourceCalcFields() const { return FSourceCalcFields; }

    // Creates the archive folder and the file when missing.
    bool CreateContentDBF();
    // Appends and writes the content row of the source's current row.
    bool AddRecordFromSource(tables::TNbxArchivableTable& source, std::uint16_t year) override;
    // Rows of an xBase query on the index; 0 for an expression that is not logical or an engine
    // error while it runs (no message: the caller tells the user it found nothing).
    int Query(std::string_view value, bool showInfo) override;
    // Runs the source table's query text with its selection lines on the index.
    bool SourceQuery(const std::string& queryString, const rtl::TStringList* auswStrings);
    // The selection dialog of the index docked into `dockSite` (which owns it) with the filter
    // controls of the source's slots, or none when the source names no slot.
    vcl::TForm* DockQueryPanel(vcl::TWinControl* dockSite, tables::TTableEvent onAfterQuery,
                               tables::TTableEvent onChange) override;

  private:
    tables::TNbxArchivableTable* FSourceTable = nullptr;
    std::string FSourceCalcFields;
    int FFirstIndex = 0;
    bool FIsOK = true;
    TArchivAuswDlg* FAuswDlg = nullptr;
};

// The selection dialog of an archive content index. Its filter controls are made by
// BuildArchivQueryControls; the query is built from the slots' fields on the bound table.
class TArchivAuswDlg : public tables::TAuswBaseDlg {
  public:
    explicit TArchivAuswDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TArchivAuswDlg"; }

    TArchivQuerySlots Slots;
    // The control of each slot (none for an unused one): ui::TNbxEdit, ui::TNbxFavoritEdit or
    // ui::TDateEdit; the cost type's combo box in Combo.
    std::array<vcl::TControl*, 12> Controls{};
    ui::TNbxComboBox* Combo = nullptr;

    // Bound to a content index: the filter controls of its source's slots, so that a docked
    // dialog has its height before it is placed.
    void InitFromTable() override;
    // Whether any filter control was made.
    bool HasControls() const;
    bool HasFilter(vcl::TObject* sender) override;
    bool ExecuteQuery() override;
};

// Puts the filter controls of the source's slots on the dialog's filter panel; true when at least
// one slot is used.
bool BuildArchivQueryControls(TArchivAuswDlg* form, tables::TNbxArchivableTable* sourceTable);

}  // namespace documents
