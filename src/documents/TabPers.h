#pragma once
// TNbxPersTable: the staff of the suite, "personal.dbf" in the address directory: one row per
// staff member (ID "M" or blank) and one per work group (ID "G", its members' numbers listed
// in MULTIPERS). Besides the transfer record (TPersonalRec, message 3027) and the query it keeps
// the item lists of activities, wage groups and qualifications, checks that a suite user
// belongs to one staff member at most, and books the holiday year change.
//
// Salary, insurance and tax numbers are personal data: they are shown and printed only to users
// with the right urOpenPers of the suite's user rights.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "runtime/VrTypes.h"
#include "tables/NbxTable.h"

namespace documents {

inline constexpr int kPersNumFields = 49;
inline constexpr int kPersNumIndexes = 12;
extern const tables::TFieldRec PersFieldRecs[kPersNumFields];
extern const tables::TIndexRec PersIndexRecs[kPersNumIndexes];
inline constexpr int kPersTransMsg = 3027;
inline constexpr int kTagSUSERNR = 7;

// The fields that only users with the personnel right see.
extern const char* const kPersRestrictedFields[5];
// Whether the logged-in user may see and print them.
bool MayShowPersonalData();
// The record as a report may print it: without the personal data unless `mayShow`.
runtime::TPersonalRec PrintablePersRec(const runtime::TPersonalRec& rec, bool mayShow);

enum class TPersFieldOptic { pfoFull, pfoRestricted };

struct TPersQueryRec {
    std::string Taetigkeit, LohnGr, Quali, ZeitRegi;
    rtl::TDateTime EintrittVon = 0, EintrittBis = 0;
    std::string KKNr;
    std::string Zusatz[5];
    bool GroupsAlways = false;
    std::string ID;
    bool NoInaktiv = false;
};

// What a holiday year change did.
struct TPersYearChange {
    bool ran = false;                  // asked and confirmed
    int booked = 0;                    // staff rows changed
    std::vector<std::string> skipped;  // "NR, NAME" of rows another user had locked
};

class TNbxPersTable : public tables::TNbxTXTable {
  public:
    // The table in the address directory, or in `directory` when given.
    explicit TNbxPersTable(std::string directory = {});

    rtl::TStringList AGListe;  // members of the current work group
    std::string PersQuery, PersQueryInfo;

    TPersFieldOptic StdFieldOptic() const { return optic_; }
    void SetStdFieldOptic(TPersFieldOptic optic);
    void GetStdFieldOptic(int fieldNo, tables::TFieldOptic& optic) override;

    // The current row. With `needBlobs` the member list and the remark stay beside the record
    // (TransMitgl(), TransTX); the record's pointer slots stay 0. Without the personnel right
    // the personal data are empty (PrintablePersRec): the record leaves the table for other
    // windows, the library's pickers and reports.
    void RecToRecord(void* record, bool needBlobs) override;
    const std::string& TransMitgl() const { return transMitgl_; }

    bool CanPost() override;
    bool QueryByRecord(const void* queryRec) override;
    // The selection dialog is TPersAuswDlg (set by the constructor too).
    void SQLSetAuswDlgClass() override;
    // The staff member's record set under "Pers" (through the report framework's record sets).
    void DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) override;
    std::string DSGVOFields() override;

    // Members of the current work group (only while editing or inserting).
    void AddToAG(const std::string& persNr);
    void DelFromAG(const std::string& persNr);

    // The item lists "TAETIGK.ITM", "LOHNGR.ITM", "QUALI.ITM" beside the table. Nothing
    // happens unless an activity or wage-group list is given. A list file that cannot be read
    // switches to rebuilding from the table; a table that cannot be read leaves the files as
    // they are (false).
    bool LoadComboItems(rtl::TStringList* taetigkeit, rtl::TStringList* lohnGr, rtl::TStringList* quali,
                        bool rebuild);
    bool SaveComboItems(const rtl::TStringList* taetigkeit, const rtl::TStringList* lohnGr,
                        const rtl::TStringList* quali);

    // The holiday year change: the rest of each staff member's holiday goes to the previous
    // year's figure (half days kept) and the granted days to 0. Rows another user holds are
    // named to the user, and the change is then not announced as done.
    TPersYearChange Jahreswechsel();

    // The oldest layout (a PERSANZ count instead of the row kind, LOHNSATZ instead of
    // LOHNSATZEK) is upgraded when the table opens.
    tables::TImportVersion DetectImportVersion(xbase::Table& source) override;
    std::string FieldRecName(int n, tables::TImportVersion version) override;
    bool ConvertImportRecord(xbase::Table& source, std::vector<std::uint8_t>& image,
                             tables::TImportVersion version, const std::vector<int>& offsets) override;

  protected:
    void SetupSpecialFields() override;
    void DoBeforePost() override;
    void DoAfterOpen() override;
    void DoAfterScroll() override;
    void DoAfterPost() override;
    void DoAfterCancel() override;
    void DoAfterInsert() override;

  private:
    void LoadAGListe();
    std::string ItemFile(const char* name) const;
    TPersFieldOptic optic_ = TPersFieldOptic::pfoFull;
    std::string transMitgl_;
};

}  // namespace documents
