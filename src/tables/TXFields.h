#pragma once
// The placeholder fields inside one text-control document: one record per field, indexed by
// the id the control gives the field. The manager inserts, deletes, re-creates, colours and
// updates fields, computes each field's text from the data the caller attaches, and stores the
// field list in strings, files and on the clipboard.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/textcontrol/TextControl.h"
#include "runtime/VrTypes.h"
#include "tables/TXFieldDefs.h"

namespace runtime {
class TVrOptions;
}

namespace tables {

// Dunning values, already formatted by the caller (UTF-8).
struct TMahnFieldContents {
    std::string MahnSt_RechName, RechNr, RechDatum, Faellig, Betrag, MahnDatum, MahnGebuehr, ZinsProz, Zinsen,
        Gesamt, Gesamt_MahnGeb, Gesamt_Zins, Betreff;
};

// Contract values, already formatted by the caller (UTF-8).
struct TVertragFieldContents {
    std::string VertragNr, VertragsArt, AbschlDat, VBeginn, Zyklus, NextTerm, RealTerm, KuendDat, VEnde,
        AnlSN, AnlHerstDat, AnlInbetrDat, AnlStandort, AnlBez, AnlBemerk;
};

// What the field texts need of a document's computed totals (the rest of the totals belongs
// to the documents).
struct TTXDokTotals {
    bool ZSSerienNummer = false;  // the document takes its serial-number text from seZSSerienNummer
    double ProzAnteilNetto = 0;   // shares shown in the status bar
    double ProzAnteilBrutto = 0;
};

// The clipboard format of the field records copied with a text.
inline constexpr const char* kTXFieldsClipboardFormat = "CF_NBXTXFIELDS";

class TTXFields {
  public:
    explicit TTXFields(textcontrol::TextControl* tx);
    TTXFields(const TTXFields&) = delete;
    TTXFields& operator=(const TTXFields&) = delete;

    // Element 0 is never used; element n is the field with control id n; Typ 0 is a free slot.
    TTXFieldArray FieldArray;
    textcontrol::TextControl* hTX;

    // The data the field texts come from; set by the caller, never owned. PSerienNr is the
    // position's serial-number text (the record holds no text of its own).
    const runtime::TDokumentRec* PDokRec = nullptr;
    const TTXDokTotals* PDokData = nullptr;
    const runtime::TAdressenRec* PAdrRec = nullptr;
    const runtime::TPersonalRec* PUserRec = nullptr;
    const void* PStK = nullptr;
    const TMahnFieldContents* PMahnFieldCont = nullptr;
    const TVertragFieldContents* PVertragFieldCont = nullptr;
    runtime::TPositionRec* PPosRec = nullptr;
    std::string* PSerienNr = nullptr;
    const void* PTabrixData = nullptr;
    const int* PTabrixDataLength = nullptr;
    // The options the texts and colours are read from; the program's when not set.
    const runtime::TVrOptions* Options = nullptr;
    // Today's date (tests set a fixed one).
    std::function<rtl::TDateTime()> Today = [] { return rtl::Date(); };
    // Lets the owner supply the address record in use.
    std::function<const runtime::TAdressenRec*()> OnGetAssignedAdrRec;
    // Opens the field options dialog for a field record; true when it changed it. The
    // dialog of FieldOptDlg.h unless replaced.
    std::function<bool(TTXFieldRecord& rec)> OnFieldOptions;

    // --- What the text converter uses ---
    bool IDOK(int id);
    void Add(const TTXFieldRecord& rec, int id);
    // A new field at the caret; the text of a free kind is `text` (a blank when empty), of any
    // other kind its computed text. A blank (unless dontAddBlank) and `suffix` follow it.
    int InsertField(TTXFieldRecord rec, std::string_view text, std::string_view suffix, bool dontAddBlank,
                    bool dontSetFocus);
    // Clears the slot; the control is not touched.
    void DeleteField(int id);
    int EndOfLastField();

    // --- Fields in the control ---
    std::string GetFieldText(int id);
    textcontrol::TextControl* GetTXwithCaret();
    textcontrol::TextControl* SetCaretToPos(int pos);
    void ClearSelection();
    void DeleteAllFields(TTX_FieldTypes kind, bool includeCRandBlank);
    void DeleteTXField(int id, bool includeCRandBlank);
    void UpdateSingleField(int id);
    void UpdateSingleFieldWithStr(int id, std::string_view text);
    void UpdateFields(bool disableChain);
    void UpdateFieldPositions();
    void ResetFields();
    void AllFieldsToText();
    void FieldChanged(int) {}
    const runtime::TAdressenRec* UsedAdrRec() const;
    // Selects the field's text and returns its control; with openDialog the field options
    // dialog edits the field and its text is updated. `dlgResult` tells whether it changed.
    textcontrol::TextControl* SelectField(int id, bool openDialog, bool* dlgResult = nullptr);
    std::uint32_t GetFieldColor(TTX_FieldTypes kind) const;
    void ChangeFieldColor(bool toBkControl);
    std::string GetStatusBarText(int id, bool shiftHeld = false);
    bool AnyAdrFields() const;
    bool IsFieldUsed(TTX_FieldTypes kind) const;
    int FindNextFreeEditTXFieldID(int curPos, bool back, bool alsoGAEBAusschr);
    void ReCreateFields();
    void DeleteEmptyFields();

    // --- Copy and clear ---
    void BeforeWMCopy(int selStart, int selEnd);
    void AfterWMCopy();
    const std::string& ClipFields() const { return FClipFields; }
    void BeforeWMClear(int selStart, int selEnd);
    bool IsSelectionPartOfAField(int selStart, int selEnd);

    // --- Storage ---
    std::string SaveToAnsiString();
    void LoadFromAnsiString(std::string_view bytes);
    bool SaveToFile(std::ostream& out);
    bool LoadFromFile(std::istream& in);
    void Clear() { FieldArray.clear(); }
    int Count() const { return FieldArray.empty() ? 0 : static_cast<int>(FieldArray.size()) - 1; }

    // The text of a computed kind (UTF-8); a single blank for kinds without a rule.
    std::string FieldText(TTX_FieldTypes kind, std::string_view data);

  private:
    const runtime::TVrOptions* Opts() const;
    bool Touches(const TTXFieldRecord& r, int selStart, int selEnd) const;
    void Notify(int code, int value);
    void StorePos(int id, TTXFieldRecord& r);
    bool Inserting = false;
    std::string FClipFields;
};

// The free kinds: their text is the user's, never computed.
bool IsFreeTXFieldKind(TTX_FieldTypes kind);
// The kinds filled from the recipient's address.
bool IsAdrTXFieldKind(TTX_FieldTypes kind);

}  // namespace tables
