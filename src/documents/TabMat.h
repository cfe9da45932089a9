#pragma once
// TNbxMatTable: the material master "material09.dbf" in the material directory: one row per
// article of a supplier (key LIEFERANT + MATNR, 23 characters) with texts, purchase and sale
// prices, wage rates and working time. It computes the three sale prices VK1 to VK3, hands a
// row to other windows as a TPositionRec (message 3026), turns a TMatQueryRec into a filter
// (optionally narrowed to the articles of a group) and keeps the articles' additional data in
// the suite library in step when rows are copied or deleted.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/VrTypes.h"
#include "tables/NbxTable.h"

namespace documents {

inline constexpr int kMatNumFields = 51;
inline constexpr int kMatNumIndexes = 22;
extern const tables::TFieldRec MatFieldRecs[kMatNumFields];
extern const tables::TIndexRec MatIndexRecs[kMatNumIndexes];
inline constexpr int kMatTransMsg = 3026;
// Width of an article key: supplier (3) and number (20).
inline constexpr int kMatKeyLength = 23;

// A sale price: the material price and the time's wage, each rounded by the factor of the
// material decimals (`matNK`, the option ieMatNK: 2 the general rounding, 3 to 5 that many
// decimals; other values are clamped to 2..5).
double MatSalePrice(int matNK, double matVK, double zeitMinutes, double lohnsatz);

// The report fields every article set shares, under `praefix`: the time and the prices of the
// cost block of the currency (`isEuro`), ...
void DefineArticleCostFields(tables::TReportTarget& ll, const runtime::TPositionRec& r,
                             std::string_view praefix, bool isEuro);
// ... the list price, weights, packing, groups, accounts and units, ...
void DefineArticleDataFields(tables::TReportTarget& ll, const runtime::TPositionRec& r,
                             std::string_view praefix, bool isEuro);
// ... and the long text and message blobs as plain text and RTF, each pair only when asked for.
void DefineArticleTextFields(tables::TReportTarget& ll, std::string_view praefix, const std::string* langtext,
                             const std::string* meldung);

struct TMatQueryRec {
    std::string Lieferant, VonNr, BisNr, Such, ErloesKto, HauptWG, WG, RabGr;
    std::int32_t KostenArt = 0;
    std::string EANNr;
    // An article group: first line its caption, then the keys (supplier + number) of its
    // articles. The query works on its own copy; the caller's lines stay as they are.
    std::vector<std::string> Gruppe;
    bool OnlyFestpreis = false;
    bool NoFestpreis = false;
};

class TNbxMatTable : public tables::TNbxTXTable {
  public:
    // The table in the material directory, or in `directory` when given.
    explicit TNbxMatTable(std::string directory = {});

    tables::TField* VK1Field = nullptr;
    tables::TField* VK2Field = nullptr;
    tables::TField* VK3Field = nullptr;

    // The sale price i (1..3) of the current row, as VK1 .. VK3 show it.
    double CalcVK(int i);

    void SetupSpecialFields() override;
    void LoadFieldConfig() override;
    // The selection dialog is TMatAuswDlg (set by the constructor too).
    void SQLSetAuswDlgClass() override;

    // The current row as a TPositionRec. With `needBlobs` the long text and the message text
    // are kept in TransTX and TransMeldTX; the record's pointer slots stay 0.
    void RecToRecord(void* record, bool needBlobs) override;
    // Writes `rec` into the current row (in edit or insert). The long text and the message
    // travel beside the record; each is written only as far as the record's length says.
    void RecordToRec(const runtime::TPositionRec* rec, bool keepEK, bool keepZeit,
                     std::string_view txBlob = {}, std::string_view meldBlob = {});

    // Builds the filter and selection lines of a TMatQueryRec and runs it (unless only marks
    // are prepared); true when rows were found. Every value enters the filter as a literal.
    bool QueryByRecord(const void* queryRec) override;
    // Name=value lines (GRUPPE, LIEFERANT, SUCH, HAUPTWG, WG); false for an empty list.
    bool QueryByList(const rtl::TStringList* list, bool showErrors) override;
    bool ExecutePreparedQuery() override;
    bool IsMarked() override;
    // With a group of at least one article: "LIEFERANT+MATNR IN(...)" (negated "NOT IN") with
    // every key quoted, and the group caption ("NICHT " + caption when negated).
    void SQLGetSpecialFilter(rtl::TStringList& list, bool negate, std::string& auswText) override;
    // The group of the last query: caption, then the keys upper-cased and padded to 23.
    const std::vector<std::string>& SQLGroupList() const { return sqlGroupList_; }

    // The report: the supplier list once, then the article's fields under "Mat".
    void DefineLLVars(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) override;
    void DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) override;

    // The oldest layout (iv1) stored CUGEWICHT tenfold; an import of it divides by 10.
    bool ConvertImportRecord(xbase::Table& source, std::vector<std::uint8_t>& image,
                             tables::TImportVersion version, const std::vector<int>& offsets) override;

    void GetBackupFiles(std::vector<std::string>& live, std::vector<std::string>& copies) override;
    bool ReorgRelations() override;

    // Keys of the row being deleted and of the row an insert copies.
    std::string LiefToDelete, NrToDelete, NrToCopy;

  protected:
    void DoOnCalcFields() override;
    void DoBeforeInsert() override;
    void DoAfterPost() override;
    void DoBeforeDelete() override;
    void DoAfterDelete() override;

  private:
    std::vector<std::string> sqlGroupList_;
    // Suppliers for the report ("code name" lines), made by the first report run.
    std::unique_ptr<rtl::TStringList> liefList_;
    // The group still to narrow the next run of the prepared query.
    bool groupPending_ = false;
};

}  // namespace documents
