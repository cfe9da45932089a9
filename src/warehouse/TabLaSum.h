#pragma once
// TNbxLaSumTable: the stock sums, "LaSum.dbf" in the warehouse directory. One row per article
// (supplier + number) with the stock over all locations, the minimum, the purchase prices, the
// receipt and issue totals and the time of the last rewrite (CHANGED), which the shop's
// incremental stock export compares. The stock positions keep it in step (UpdateSumForPos).
// An article whose last position goes keeps its row with stock 0 and a fresh stamp, so the
// next incremental export reports it as gone.

#include <string>

#include "warehouse/TabLaBase.h"

namespace warehouse {

inline constexpr int kLaSumNumFields = 30;
inline constexpr int kLaSumNumIndexes = 10;
extern const tables::TFieldRec LaSumFieldRecs[kLaSumNumFields];
extern const tables::TIndexRec LaSumIndexRecs[kLaSumNumIndexes];

class TNbxLaSumTable : public TNbxLaBaseTable {
  public:
    // The table in the warehouse directory, or in `directory` when given.
    explicit TNbxLaSumTable(std::string directory = {});

    int StdFieldOptic = 0;

    // The current row into a TLaPosRec (Lief blank-filled on the left to 3).
    void RecToRecord(void* record, bool needBlobs) override;
    // The record into the current row (`isNew` false) or a new one; blank texts keep the stored
    // ones. False (and the error shown) when it could not be written.
    bool RecordToRec(TLaPosRec& rec, bool isNew);
    // Keeps the sum row of rec's article in step with its positions: with `seek` the row is
    // sought (else the current row counts), with `speed` the work runs in speed mode. Without
    // positions left the row stays with stock 0 and a fresh stamp. True when the row is right.
    // Order and mode are restored in every case.
    bool UpdateSumForPos(TLaPosRec& rec, bool seek, bool speed, bool posExists);
    // The sum row of the record's article; true and the record filled when there is one.
    bool GetSumRec(TLaPosRec& rec);

    void GetStdFieldOptic(int fieldNo, tables::TFieldOptic& optic) override;

  protected:
    void DoOnCalcFields() override;

  private:
    // The calculated values of one record number.
    struct TCalc {
        std::uint32_t recNo = 0;
        double aktEK = 0;
        std::string inGroup;
    } calc_;
};

// The 23-character key of an article on tag 1 (UPPER(LIEF+NR)).
std::string LaSumKey(std::string_view lief, std::string_view nr);

}  // namespace warehouse
