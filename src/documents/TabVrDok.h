#pragma once
// TNbxVrDokTable: the file of one suite document, named after the document's stored key with
// ".DBF", in the data directory. Records 1 to 10 hold the head of the document (kind, number,
// project, reference, addresses, options, totals, revenue accounts), every record from the
// eleventh on one line in document order. The readers turn the head back into the shared
// records; UpdateDokumentDBF derives the register row from it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "documents/DokRecords.h"
#include "runtime/VrTypes.h"
#include "tables/NbxTable.h"

namespace documents {

// The static fields of a document file.
extern const tables::TFieldRec DokFieldRecs[];
inline constexpr int kDokNumFields = 64;

// "T" or "F".
const char* TFText(bool value);
// Eight upper-case hexadecimal digits of a line's flag word.
std::string HexFlagWord(std::uint32_t flags);
// Items of a memo list, each followed by NUL.
std::string NulTerminatedList(const std::vector<std::string>& items);
// The items of a NUL-separated memo list (a trailing NUL ends the last item).
std::vector<std::string> SplitNulList(std::string_view memo);
// The image of an address as the head stores it: blob sizes, blob pointers and the ini-string
// pointer zeroed.
runtime::TAdressenRec StorableAddress(const runtime::TAdressenRec& address);

class TNbxVrDokTable : public tables::TNbxTable {
  public:
    // `tableName` is the file name (the document key, trimmed, with ".DBF"); `directory`
    // overrides the directory of `dirEntry` when given. Speed mode is on after construction.
    explicit TNbxVrDokTable(std::string tableName, runtime::TDirEntries dirEntry = runtime::deDaten,
                            std::string directory = {});

    // The register row rebuilt from the head and stored through the master-data library.
    bool UpdateDokumentDBF(bool updateAdr) override;

    // Each pointer may be null. The remark text of the document stays in Bemerkung() until the
    // next call; the record's BlobSize and Formatted describe it.
    void GetHeaderInfo(runtime::TDokumentRec* dokRec, runtime::TAdressenRec* kundeRec,
                       runtime::TAdressenRec* endKundeRec);
    const std::string& Bemerkung() const { return FBemerkung; }
    void GetHeaderArrays(TDokumentKontoArray& dokKtoArray, TDokumentAbsZahlArray& dokAbsRngArray);
    void GetHeaderNettoSummen(runtime::TKumValue* nettoSummen);
    bool WriteHeaderNettoSummen(const runtime::TKumValue* nettoSummen);
    void GetHeaderAdrRecs(runtime::TAdressenRec* kundeRec, runtime::TAdressenRec* rechAnschrRec,
                          runtime::TAdressenRec* liefRec);
    bool GetInclUstState();
    runtime::TRMVerwDokState GetRMVerwState();
    bool SetRMVerwState(runtime::TRMVerwDokState state);
    // The material and wage sub-lists of the current line.
    void FillPosArray(TLstPosArray& posArray, bool doSetLineIDs);
    void FillLohnPosArray(TLstLohnPosArray& lohnPosArray, bool doSetLineIDs);
    std::string GetDokTabrixData();
    bool WriteDokTabrixData(std::string_view data);

  private:
    // Customer and end customer of records 1 and 2; only the record position is restored.
    void ReadHeaderAddresses(runtime::TAdressenRec* kundeRec, runtime::TAdressenRec* endKundeRec);
    // An address image of a head record's TEXTDATA, its pointers zeroed.
    void ReadAddressBlob(std::uint32_t recNo, runtime::TAdressenRec& rec);

    std::string FBemerkung;  // CP1252 bytes of the last remark read
};

// Speed mode on and the record position kept for the scope of a header operation; both come
// back at its end, also when it fails.
class THeaderScope {
  public:
    explicit THeaderScope(tables::TNbxTable& table, bool speedMode = true);
    ~THeaderScope();
    THeaderScope(const THeaderScope&) = delete;
    THeaderScope& operator=(const THeaderScope&) = delete;

  private:
    tables::TNbxTable& table_;
    bool speedMode_;
    std::uint32_t recNo_;
    bool eof_;
};

}  // namespace documents
