#pragma once
// TNbxLaPosTable: the stock positions, "LaPos.dbf" in the warehouse directory. One row per
// location, supplier and article number with quantities, average and last purchase price,
// running receipt and issue totals and the dates of the last receipt and issue. The stock sums
// (SumTable) hold the totals of the same article over all locations; every write and delete of
// a position brings them up to date. Calculated columns show reservations, the current purchase
// price of the master data and the stock group of a position.

#include <memory>
#include <string>

#include "warehouse/TabLaBase.h"

namespace warehouse {

class TNbxLaSumTable;

inline constexpr int kLaPosNumFields = 32;
inline constexpr int kLaPosNumIndexes = 23;
extern const tables::TFieldRec LaPosFieldRecs[kLaPosNumFields];
extern const tables::TIndexRec LaPosIndexRecs[kLaPosNumIndexes];

class TNbxLaPosTable : public TNbxLaBaseTable {
  public:
    explicit TNbxLaPosTable(std::string directory = {});
    ~TNbxLaPosTable() override;

    // The stock sums kept in step; not owned.
    TNbxLaSumTable* SumTable = nullptr;
    bool ShowReservations = false;
    bool ShowKurzText = false;
    int StdFieldOptic() const { return stdFieldOptic_; }
    void SetStdFieldOptic(int optic);
    void SetShowReservations(bool on);
    void GetStdFieldOptic(int fieldNo, tables::TFieldOptic& optic) override;

    // The current row into a TLaPosRec (Ort "0"-filled, Lief blank-filled on the left to 3).
    void RecToRecord(void* record, bool needBlobs) override;
    // The record into a new or the current row; with `updateSum` the article's stock sum
    // follows. False when the row or the sum could not be written, or when a sum update was
    // asked for without a sum table (each said in a message).
    bool RecordToRec(TLaPosRec& rec, bool isNew, bool updateSum, rtl::TDateTime anlageDat);
    // Deletes the current row after the framework's question, writes its history row and brings
    // the stock sum up to date. False when the row was not deleted or the sum not updated.
    bool SmartDelete() override;
    // The same without asking (bookings and tests).
    bool DeletePosition();
    void GetSumValues(TLaPosRec& rec) override;
    // The location of the view into its selection dialog `dlg` (a TLaPosAuswDlg), which
    // queries again; nothing for another window.
    void setQueryOrt(vcl::TObject* sender, vcl::TForm* dlg, const std::string& ort);

    // Totals of an article over all locations; true when at least one position exists. With
    // `updatePosTexte` search word and EAN of the record go to its positions.
    bool SumOverAll_TempTable(std::string_view lief, std::string_view nr, TLaPosRec& rec,
                              bool updatePosTexte);
    bool SumOverAll_SpeedMode(std::string_view lief, std::string_view nr, TLaPosRec& rec,
                              bool updatePosTexte);
    // Recomputes the totals of the article and writes its sum row; false when it failed.
    bool UpdateSum(std::string_view lief, std::string_view nr, TLaPosRec& rec, bool mustUseTempTable);
    // Search word and EAN of a sum record go to every position of its article.
    bool UpdatePositions(const TLaPosRec* sumRec);

    // Prepares an inventory list of the lines: the query of the location and article of the
    // first line in its location; false when there is none or it finds nothing.
    bool LLSetInventurMode(const TLaTermArray& lines);

    // The table lookups of other rows use: this one, or while a query stands on it (which would
    // hide rows from a seek) a second instance on the same file.
    TNbxLaPosTable* LookupTable();

    // The calculated values of the current row.
    const TLaPosCalcRec& CalcRec() const { return calcRec_; }
    void CalcPosValues();

  protected:
    void SetupSpecialFields() override;
    void DoOnCalcFields() override;
    bool HasOrtField() const override { return true; }

  private:
    bool SumOverAll(xbase::Table& e, std::string_view lief, std::string_view nr, TLaPosRec& rec,
                    bool updatePosTexte);
    bool UpdateSumAfterDelete(TLaPosRec& rec);
    TLaPosCalcRec calcRec_;
    bool inCalc_ = false;
    std::unique_ptr<TNbxLaPosTable> lookupTable_;
    TLaPosRec sumRec_{};
    int stdFieldOptic_ = 0;
};

}  // namespace warehouse
