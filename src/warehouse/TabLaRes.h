#pragma once
// TNbxLaResTable: article reservations, "LaRes.dbf" in the warehouse directory. A quantity of an
// article at a location set aside for a document, project, customer or staff member, from VON to
// BIS (day numbers; BIS 0: no end). One validity rule holds everywhere: a reservation is valid
// on day d when VON <= d and (BIS 0 or BIS >= d); it expired before d when it has an end and
// BIS < d. Kind "D" rows are written by the shop connector for its order documents.

#include <memory>
#include <string>

#include "platform/vcl/Component.h"
#include "tables/NbxTable.h"
#include "warehouse/LaTypes.h"

namespace warehouse {

inline constexpr int kLaResNumFields = 18;
inline constexpr int kLaResNumIndexes = 18;
extern const tables::TFieldRec LaResFieldRecs[kLaResNumFields];
extern const tables::TIndexRec LaResIndexRecs[kLaResNumIndexes];

// The validity of a reservation (whole days VON and BIS) on day `day`.
bool LaResValidOn(double von, double bis, double day);
bool LaResFutureOn(double von, double bis, double day);
bool LaResExpiredOn(double von, double bis, double day);

class TNbxLaResTable : public tables::TNbxLLTable {
  public:
    explicit TNbxLaResTable(std::string directory = {});

    bool ShowQueryPanel = true;
    int StdFieldOptic() const { return stdFieldOptic_; }
    // The column layout variant; also names the settings sections ("LaRes1").
    void SetStdFieldOptic(int optic);
    void GetStdFieldOptic(int fieldNo, tables::TFieldOptic& optic) override;

    void RecToRecord(void* record, bool needBlobs) override;
    // Writes the record into the current row (`isNew` false) or a new one; VON 0 writes today.
    bool RecordToRec(TLaResRec& rec, bool isNew);
    // The prepared query of a TLaResQueryRec with its selection lines; true when rows were found.
    bool QueryByRecord(const void* queryRec) override;
    // The selection dialog is TLaResAuswDlg (set by the constructor too).
    void SQLSetAuswDlgClass() override;
    // The storage place of the view into its selection dialog `dlg` (a TLaResAuswDlg), which
    // queries again; nothing for another window.
    void SetQueryOrt(vcl::TObject* sender, vcl::TForm* dlg, const std::string& ort, int ortIndex);
    // The plain query of a TLaResQueryRec (no selection lines); true when it ran.
    bool ExecQuery(const TLaResQueryRec& q);
    // The filter ExecQuery runs.
    static std::string ExecQueryFilter(const TLaResQueryRec& q);
    // Totals of the current selection by validity today; true when at least one row was counted.
    bool SumOfQuery(TLaResSumRec* sums, bool isEuro);
    // The same on a given day.
    bool SumOfQueryOn(TLaResSumRec* sums, double day);

    // --- Report hooks: one reservation under "Res" -------------------------------------------
    std::string ListNameLL, OrtNameLL;
    void DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) override;
    void RecordToLL(tables::TReportTarget& ll, bool isEuro, const TLaResRec* rec, std::string_view praefix);

  protected:
    void SetupSpecialFields() override;

  private:
    int stdFieldOptic_ = 0;
    std::unique_ptr<rtl::TStringList> liefListLL_;
    std::string lastKundeLL_, lastName1LL_;
};

}  // namespace warehouse
