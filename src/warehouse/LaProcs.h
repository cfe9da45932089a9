#pragma once
// The free procedures the warehouse tables and dialogs share: safe division and currency
// switches, stored values, saving and restoring a table's position and mode, document-number
// texts, record copies, code lookups, the staff list, and the lookups of stock positions, of the
// groups that hold them and of reservations. Lookups switch the tables to speed mode and seek on
// prepared keys. Where a later part of the warehouse is not there yet (stock history, staff
// table), a small hook answers "not available" and the callers go on as without it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/StringList.h"
#include "runtime/VrTypes.h"
#include "tables/NbxTable.h"
#include "warehouse/LaTypes.h"

namespace warehouse {

class TNbxLaPosTable;
class TNbxLaRefTable;
class TNbxLaResTable;

// --- Numbers and fields ------------------------------------------------------------------
// Dividend / divisor, or `def` when the divisor's magnitude is below 1e-7.
double SafeDivide(double dividend, double divisor, double def);
// The value converted to euro (or from euro) and rounded by `priceKind` when `flag` is set.
double ToEuroIf(bool flag, int priceKind, double value);
double FromEuroIf(bool flag, int priceKind, double value);
// The stored value of a float field in either mode (no display conversion).
double GetStoredDouble(tables::TNbxTable& table, std::string_view field);
bool SetStoredDouble(tables::TNbxTable& table, std::string_view field, double value);

// --- Keys --------------------------------------------------------------------------------
// Seek key: the parts joined, upper-cased, cut and padded with blanks to `length`.
std::string LaKey(std::initializer_list<std::string_view> parts, std::size_t length);
// A part of a key at its field width: cut and padded with blanks.
std::string LaPad(std::string_view s, std::size_t width);

// --- Table state -------------------------------------------------------------------------
struct TTableStateRec {
    std::int32_t RecNo = -1;  // -1 for an empty table
    bool SpeedMode = false;
    int Order = 0;
};
// Remembers record, speed mode and order in `state` (when given), then switches the table to
// `speedMode` and `order`, each only when different.
void SaveTableState(tables::TNbxTable* table, int order, bool speedMode, TTableStateRec* state);
// Switches mode and order back; with `goBack` returns to the remembered record.
void RestoreTableState(tables::TNbxTable* table, const TTableStateRec* state, bool goBack);
// Both in one object: restored when it goes.
class TTableStateGuard {
  public:
    TTableStateGuard(tables::TNbxTable* table, int order, bool speedMode, bool goBack)
        : table_(table), goBack_(goBack) {
        SaveTableState(table, order, speedMode, &state_);
    }
    ~TTableStateGuard() { RestoreTableState(table_, &state_, goBack_); }
    TTableStateGuard(const TTableStateGuard&) = delete;
    TTableStateGuard& operator=(const TTableStateGuard&) = delete;
    const TTableStateRec& State() const { return state_; }

  private:
    tables::TNbxTable* table_;
    bool goBack_;
    TTableStateRec state_;
};

// Releases the row lock a speed-mode rewrite took, whatever fails after it (only when `on`).
class TRowUnlock {
  public:
    TRowUnlock(tables::TNbxTable& table, bool on) : table_(table), on_(on) {}
    ~TRowUnlock() {
        if (on_) table_.Unlock();
    }
    TRowUnlock(const TRowUnlock&) = delete;
    TRowUnlock& operator=(const TRowUnlock&) = delete;

  private:
    tables::TNbxTable& table_;
    bool on_;
};

// --- Document numbers --------------------------------------------------------------------
// The stored key in the number mask of the kind of its first letter; empty for an empty key.
std::string FormatDokNr(std::string_view key);
// The kind's name, a blank and the masked number ("Rechnung R..."); empty for an empty key.
std::string FormatDokNrWithType(std::string_view key);
// Appends UPPER(field)==PADR(value,n," ") (padded) or UPPER(field)=value to QueryStr and the
// line "label = number" to the selection texts; nothing for an empty value.
void AddQueryCriterion(tables::TNbxLLTable& table, std::string_view value, std::string_view field,
                       bool padded);

// --- Record copies -----------------------------------------------------------------------
void LaPosToPositionRec(const TLaPosRec& pos, runtime::TPositionRec& rec, bool clear);
void LaTermToLaPosRec(const TLaTermRec& term, TLaPosRec& pos, bool clear);
void AuftragToDokumentRec(const runtime::TAuftragRec& auftrag, runtime::TDokumentRec& dok, bool clear);

// --- Code lookups ------------------------------------------------------------------------
bool IsLagerGroupKind(std::string_view code);    // '1' and 'U'
bool IsBestandGroupKind(std::string_view code);  // 'U'
bool GetLaKatName(std::string_view code, TLaKatTypRec& rec);
bool GetLaTypName(std::string_view code, TLaKatTypRec& rec);
// The name of a reservation kind, "<unbekannt>" for a code not in the table.
std::string ReservationTypeName(std::string_view code);

// --- Report ------------------------------------------------------------------------------
// Whether the report uses one of "Langtext", "LangtextRTF", "Meldung", "MeldungRTF" under the
// prefix; false without a report.
bool IsLongTextUsed(tables::TReportTarget* ll, std::string_view praefix);
// Up to this many labels of one row are printed without asking.
inline constexpr int kLaLabelsWithoutQuestion = 1000;
// The labels to print of a row whose quantity asks for `count`: up to 1,000 that many; above,
// that many when the user says so, else one.
int ConfirmedLabelCount(int count, std::string_view article);
// What travels beside an article record, whose blob and text slots stay placeholders: its long
// text and message as stored, and its serial numbers.
struct TLaArticleTexts {
    std::string Langtext, Meldung, SerienNr;
};
// The variables of an article under the prefix, prices from the cost block of the currency of
// `isEuro`; the long text and message only when the report uses them. Nothing without a report
// or record.
void DefineMatLLVariables(tables::TReportTarget* ll, const runtime::TPositionRec* rec,
                          std::string_view praefix, bool isEuro, const TLaArticleTexts* texts = nullptr);

// --- Pickers of the master-data library ---------------------------------------------------
// Each hands the library a zeroed call record with the owner window, lets pending messages run
// (the library sends the picked record to the owner) and answers the library's result.
bool PickProject(std::uint32_t owner, bool euro);
// Work orders (kind 15) through the contract picker, every other kind through the document picker.
bool PickDocument(std::uint32_t owner, int kind, bool euro);
bool PickArticle(std::uint32_t owner, bool euro, bool secondFlag, std::string_view caption,
                 std::string_view searchText);
// The call record PickArticle hands over.
runtime::TBraskoCallRec ArticlePickerCall(std::uint32_t owner, bool euro, bool secondFlag,
                                          std::string_view caption, std::string_view searchText);

// --- Staff -------------------------------------------------------------------------------
// The active staff of the personnel table ("Nr" + separator + "Name"), after `firstEntry` when
// given: inactive staff and staff who left before today are left out. False when the table
// cannot be opened (the list then holds only the first entry). `directory` overrides the
// address directory.
bool FillStaffList(rtl::TStringList& list, std::string_view firstEntry, std::string_view separator,
                   const std::string& directory = {});
// "Nr Name" split at the first blank when it stands at position 1 to 9.
bool SplitNrAndName(std::string_view line, std::string& nr, std::size_t maxNr, std::size_t maxName,
                    std::string& name);

// --- Stock history -----------------------------------------------------------------------
// Writes one history row; false when it could not be written. By default the row goes into the
// live history file; without a writer (nullptr) nothing is written.
using TLaHistoryWriter = std::function<bool(const TLaHist& hist)>;
void SetLaHistoryWriter(TLaHistoryWriter writer);
bool LaHistoryAvailable();
// The history row of a deleted position (Kat "D", Typ "-"); false when not written.
bool WriteDeleteHistory(const TLaPosRec& pos);
// The row WriteDeleteHistory writes.
TLaHistRec DeleteHistoryRec(const TLaPosRec& pos);

// --- Positions ---------------------------------------------------------------------------
// The position a record names: by location and supplier, location, supplier or number alone.
// With `withSum` the article texts come from the table's sum table. Without a table an own one
// is opened on the live file.
bool GetThisPosition(TNbxLaPosTable* table, TLaPosRec& pos, bool withSum);
// The order and key GetThisPosition seeks for a record.
struct TLaPosLookupKey {
    int Order = 0;
    std::string Key;
};
TLaPosLookupKey PositionLookupKey(const TLaPosRec& pos);
// Looks every element up by location, supplier and number; fills their stock group when the
// table is asked to and `groups` (when given) is as long as `positions`. The number found.
int GetPositionsOfArray(TNbxLaPosTable* table, TLaPosArray& positions, TLaRefArray* groups);

// --- Groups ------------------------------------------------------------------------------
bool ReadInventoryGroup(TNbxLaRefTable* refTable, TLaRefRec& ref, bool withValues);
// The group of ref's Typ, Prfx and Nr; `list` gets each member as upper-case Lief + Nr.
bool ReadGroupWithMembers(TNbxLaRefTable* refTable, TLaRefRec& ref, bool withValues,
                          std::vector<std::string>* list);
// The stock groups of number total.Nr at every location, added into `total`.
bool SumGroupOverLocations(TNbxLaRefTable* refTable, TLaRefRec& total, TLaRefArray* groups, bool withValues);
void AddGroupValues(TLaRefRec& total, TLaRefRec& group);
// The first group of kind `kind` that holds the position.
bool FindGroupOfPosition(TNbxLaRefTable* refTable, const TLaPosRec& pos, char kind, bool withValues,
                         TLaRefRec* ref);
// Every group of kind `kind` that holds the position.
bool FindGroupsOfPosition(TNbxLaRefTable* refTable, const TLaPosRec& pos, char kind, bool withText,
                          rtl::TStringList* list, bool withSums, TLaRefRec* sumRec,
                          TLaRefPosArray* memberArray, TLaRefArray* groupArray);

// --- Reservations ------------------------------------------------------------------------
// The reservations of a query record; -1 when the table cannot be opened or an error occurs.
int ReadReservations(TNbxLaResTable* resTable, const TLaResQueryRec& query, TLaResArray& reservations);

}  // namespace warehouse
