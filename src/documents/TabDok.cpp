/*
 * Defines the document register: one table for documents of all kinds, told apart by the character
 * in ID, with index tags grouped by kind. The kind of the current row, or of the active tag while
 * the row has none, decides how numbers are shown and what happens before a row is written.
 * Opening the table binds the field references that the later handlers use, and each handler
 * checks them because a field can be missing. Names of customers and staff are looked up from
 * their numbers through BraskoData. RecToRecord copies the current row into a fixed-layout
 * transfer record and keeps the memo bytes in the table.
 */
#include "documents/TabDok.h"

#include "documents/DokAusw.h"

#include <cstring>

#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/DokNr.h"
#include "runtime/Rounding.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"
#include "tables/TXBlobs.h"

namespace documents {

using runtime::TAllDokTyp;
using runtime::TDokumentRec;
using tables::TField;

// clang-format off
const tables::TFieldRec DokumentFieldRecs[kDokumentNumFields] = {
    {"ID", 'C', 1, 0, "Dokument-Typ", 30, nullptr, 0x244},
    {"NAME", 'C', 12, 0, "Nummer", 10, nullptr, 0x142},
    {"PROJNAME", 'C', 12, 0, "Projekt", 10, nullptr, 0x0},
    {"BEZUGID", 'C', 1, 0, nullptr, 0, nullptr, 0x4},
    {"BEZUGNAME", 'C', 12, 0, "Bezug", 18, nullptr, 0x0},
    {"KUNDE", 'C', 5, 0, "Kunden-Nr", 8, nullptr, 0x2},
    {"KUNDESUCH", 'C', 30, 0, "Kunde", 15, nullptr, 0x2},
    {"ENDKUNDE", 'C', 5, 0, "Endkunde", 8, nullptr, 0x4},
    {"ENDKDSUCH", 'C', 30, 0, "Endkunde", 15, nullptr, 0x5},
    {"TYPUNDNR", 'C', 80, 0, "Titel", 40, nullptr, 0x8},
    {"BETREFF", 'C', 80, 0, "Betreff", 50, nullptr, 0xa},
    {"DATUM", 'D', 8, 0, "Datum", 10, nullptr, 0x2},
    {"NETTO", 'N', 11, 2, "Netto", 10, "0.00", 0x22},
    {"MWST", 'N', 11, 2, "MwSt", 10, "0.00", 0x22},
    {"MWSTSATZ", 'N', 5, 2, "MwSt %", 3, nullptr, 0x4},
    {"BETRAG", 'N', 11, 2, "Betrag", 10, "0.00", 0x22},
    {"ABSNETTO", 'N', 11, 2, nullptr, 10, "0.00", 0x24},
    {"ABSUST", 'N', 11, 2, nullptr, 0, nullptr, 0x24},
    {"ABSBRUTTO", 'N', 11, 2, nullptr, 0, nullptr, 0x24},
    {"ISEURO", 'L', 1, 0, "Euro", 4, "ja;nein", 0x0},
    {"STATUS", 'N', 2, 0, "Status", 15, nullptr, 0x0},
    {"INRA", 'L', 1, 0, "in RA", 4, "ja;nein", 0x4},
    {"ERSTELLDAT", 'D', 8, 0, "erstellt", 9, nullptr, 0x800},
    {"POSTAUSDAT", 'D', 8, 0, "Postausgang", 9, nullptr, 0x0},
    {"VERSANDART", 'N', 2, 0, "per", 15, nullptr, 0x0},
    {"WVORLAGE", 'D', 8, 0, "Wiedervorlage", 9, nullptr, 0x0},
    {"WVZEIT", 'C', 5, 0, "um", 5, nullptr, 0x0},
    {"PERSNR", 'C', 9, 0, "Vertreter", 5, nullptr, 0x0},
    {"PERSNAME", 'C', 50, 0, "Vertreter", 15, nullptr, 0x1},
    {"EXTADR", 'C', 5, 0, "Vermittler", 5, nullptr, 0x0},
    {"EXTADRSUCH", 'C', 30, 0, "Vermittler", 15, nullptr, 0x1},
    {"KONTO", 'C', 5, 0, "Konto", 4, nullptr, 0x0},
    {"KST", 'C', 8, 0, "Kostenstelle", 5, nullptr, 0x0},
    {"HATABLEIT", 'L', 1, 0, "hat Ableitung", 4, "ja;nein", 0x4},
    {"FREMD", 'L', 1, 0, "Fremdrechnung", 4, "ja;nein", 0x4},
    {"ZUSATZ_1", 'C', 20, 0, "Zusatz 1", 10, nullptr, 0x0},
    {"ZUSATZ_2", 'C', 20, 0, "Zusatz 2", 10, nullptr, 0x0},
    {"ZUSATZ_3", 'C', 20, 0, "Zusatz 3", 10, nullptr, 0x0},
    {"ZUSATZ_4", 'C', 20, 0, "Zusatz 4", 10, nullptr, 0x0},
    {"ZUSATZ_5", 'C', 20, 0, "Zusatz 5", 10, nullptr, 0x0},
    {"TAR", 'C', 1, 0, "Teil-/Abs-Rng", 10, nullptr, 0x4},
    {"ARCHIVJAHR", 'N', 4, 0, "Archivjahr", 4, nullptr, 0x0},
    {"USER", 'C', 4, 0, nullptr, 0, nullptr, 0x8004},
    {"CHANGED", 'N', 12, 6, nullptr, 0, nullptr, 0x4004},
    {"MELDUNG", 'M', 10, 0, "Meldung", 0, nullptr, 0x20004},
    {"TXDATA", 'M', 10, 0, "Bemerkung", 0, nullptr, 0x10004},
    {"TABRIXDATA", 'M', 10, 0, nullptr, 0, nullptr, 0x4},
};

// Tags are addressed by position, counted from 1, so moving or inserting an entry also shifts what
// kDokKindGroupTags, kTagSIDNAME and kTagSRGNAME refer to. Tags 4 to 68 form one group per kind,
// filtered by its ID character, with "A" and "B" following "9". Tags 1 to 14 and 69 leave out
// deleted rows by their own condition; the other groups filter on ID alone, and the tags from 70
// on have no condition. Only tags 9 to 14 carry a sort title. BETREFF is indexed by its first 40
// of 80 characters.
const tables::TIndexRec DokumentIndexRecs[kDokumentNumIndexes] = {
    {"SIDNAME", "UPPER(ID+NAME)", ".not.deleted()", nullptr},  // 1
    {"STREEVIEW", "UPPER(BEZUGID+BEZUGNAME)+DTOS(DATUM)", ".not.deleted()", nullptr},  // 2
    {"SDATUM", "DATUM", ".not.deleted()", nullptr},  // 3
    {"SPRJNAME", "UPPER(NAME)", ".not.deleted().and.(ID=\"0\")", nullptr, 2},  // 4
    {"SPRJKUNDE", "UPPER(KUNDE)", ".not.deleted().and.(ID=\"0\")", nullptr, 6},  // 5
    {"SPRJKSUCH", "UPPER(KUNDESUCH+KUNDE)", ".not.deleted().and.(ID=\"0\")", nullptr},  // 6
    {"SPRJBETR", "UPPER(LEFT(BETREFF,40))", ".not.deleted().and.(ID=\"0\")", nullptr},  // 7
    {"SPRJDATUM", "DATUM", ".not.deleted().and.(ID=\"0\")", nullptr},  // 8
    {"SANGNAME", "UPPER(NAME)", ".not.deleted().and.(ID=\"1\")", "  Nummer  "},  // 9
    {"SANGKUNDE", "UPPER(KUNDE)", ".not.deleted().and.(ID=\"1\")", " Kunden-Nr "},  // 10
    {"SANGKSUCH", "UPPER(KUNDESUCH+KUNDE)", ".not.deleted().and.(ID=\"1\")", "Kunde-Such"},  // 11
    {"SANGBETR", "UPPER(LEFT(BETREFF,40))", ".not.deleted().and.(ID=\"1\")", "  Betreff  "},  // 12
    {"SANGDATUM", "DATUM", ".not.deleted().and.(ID=\"1\")", "   Datum   "},  // 13
    {"SANGBETRAG", "BETRAG", ".not.deleted().and.(ID=\"1\")", "  Betrag  "},  // 14
    {"SBSTNAME", "UPPER(NAME)", "(ID=\"2\")", nullptr},  // 15
    {"SBSTKUNDE", "UPPER(KUNDE)", "(ID=\"2\")", nullptr},  // 16
    {"SBSTKSUCH", "UPPER(KUNDESUCH+KUNDE)", "(ID=\"2\")", nullptr},  // 17
    {"SBSTBETR", "UPPER(LEFT(BETREFF,40))", "(ID=\"2\")", nullptr},  // 18
    {"SBSTDATUM", "DATUM", "(ID=\"2\")", nullptr},  // 19
    {"SBSTBETRAG", "BETRAG", "(ID=\"2\")", nullptr},  // 20
    {"SRNGNAME", "UPPER(NAME)", "(ID=\"3\")", nullptr},  // 21
    {"SRNGKUNDE", "UPPER(KUNDE)", "(ID=\"3\")", nullptr},  // 22
    {"SRNGKSUCH", "UPPER(KUNDESUCH+KUNDE)", "(ID=\"3\")", nullptr},  // 23
    {"SRNGBETR", "UPPER(LEFT(BETREFF,40))", "(ID=\"3\")", nullptr},  // 24
    {"SRNGDATUM", "DATUM", "(ID=\"3\")", nullptr},  // 25
    {"SRNGBETRAG", "BETRAG", "(ID=\"3\")", nullptr},  // 26
    {"SBNGNAME", "UPPER(NAME)", "(ID=\"4\")", nullptr},  // 27
    {"SBNGKUNDE", "UPPER(KUNDE)", "(ID=\"4\")", nullptr},  // 28
    {"SBNGKSUCH", "UPPER(KUNDESUCH+KUNDE)", "(ID=\"4\")", nullptr},  // 29
    {"SBNGBETR", "UPPER(LEFT(BETREFF,40))", "(ID=\"4\")", nullptr},  // 30
    {"SBNGDATUM", "DATUM", "(ID=\"4\")", nullptr},  // 31
    {"SBNGBETRAG", "BETRAG", "(ID=\"4\")", nullptr},  // 32
    {"SGUTNAME", "UPPER(NAME)", "(ID=\"5\")", nullptr},  // 33
    {"SGUTKUNDE", "UPPER(KUNDE)", "(ID=\"5\")", nullptr},  // 34
    {"SGUTKSUCH", "UPPER(KUNDESUCH+KUNDE)", "(ID=\"5\")", nullptr},  // 35
    {"SGUTBETR", "UPPER(LEFT(BETREFF,40))", "(ID=\"5\")", nullptr},  // 36
    {"SGUTDATUM", "DATUM", "(ID=\"5\")", nullptr},  // 37
    {"SGUTBETRAG", "BETRAG", "(ID=\"5\")", nullptr},  // 38
    {"SNKNAME", "UPPER(NAME)", "(ID=\"6\")", nullptr},  // 39
    {"SNKKUNDE", "UPPER(KUNDE)", "(ID=\"6\")", nullptr},  // 40
    {"SNKKSUCH", "UPPER(KUNDESUCH+KUNDE)", "(ID=\"6\")", nullptr},  // 41
    {"SNKBETR", "UPPER(LEFT(BETREFF,40))", "(ID=\"6\")", nullptr},  // 42
    {"SNKDATUM", "DATUM", "(ID=\"6\")", nullptr},  // 43
    {"SLIEFNAME", "UPPER(NAME)", "(ID=\"7\")", nullptr},  // 44
    {"SLIEFKUNDE", "UPPER(KUNDE)", "(ID=\"7\")", nullptr},  // 45
    {"SLIEFKSUCH", "UPPER(KUNDESUCH+KUNDE)", "(ID=\"7\")", nullptr},  // 46
    {"SLIEFBETR", "UPPER(LEFT(BETREFF,40))", "(ID=\"7\")", nullptr},  // 47
    {"SLIEFDATUM", "DATUM", "(ID=\"7\")", nullptr},  // 48
    {"STXTNAME", "UPPER(NAME+TYPUNDNR)", "(ID=\"8\")", nullptr},  // 49
    {"STXTKUNDE", "UPPER(KUNDE)", "(ID=\"8\")", nullptr},  // 50
    {"STXTKSUCH", "UPPER(KUNDESUCH+KUNDE)", "(ID=\"8\")", nullptr},  // 51
    {"STXTBETR", "UPPER(LEFT(BETREFF,40))", "(ID=\"8\")", nullptr},  // 52
    {"STXTDATUM", "DATUM", "(ID=\"8\")", nullptr},  // 53
    {"SHTXTNAME", "UPPER(NAME)", "(ID=\"9\")", nullptr},  // 54
    {"SHTXTKUNDE", "UPPER(KUNDE)", "(ID=\"9\")", nullptr},  // 55
    {"SHTXKSUCH", "UPPER(KUNDESUCH+KUNDE)", "(ID=\"9\")", nullptr},  // 56
    {"SHTXTBETR", "UPPER(LEFT(BETREFF,40))", "(ID=\"9\")", nullptr},  // 57
    {"SHTXTDATUM", "DATUM", "(ID=\"9\")", nullptr},  // 58
    {"SVAUFNAME", "UPPER(NAME)", "(ID=\"A\")", nullptr},  // 59
    {"SVAUFKUNDE", "UPPER(KUNDE)", "(ID=\"A\")", nullptr},  // 60
    {"SVAUFKSUCH", "UPPER(KUNDESUCH+KUNDE)", "(ID=\"A\")", nullptr},  // 61
    {"SVAUFBETR", "UPPER(LEFT(BETREFF,40))", "(ID=\"A\")", nullptr},  // 62
    {"SVAUFDATUM", "DATUM", "(ID=\"A\")", nullptr},  // 63
    {"SRESNAME", "UPPER(NAME)", "(ID=\"B\")", nullptr},  // 64
    {"SRESKUNDE", "UPPER(KUNDE)", "(ID=\"B\")", nullptr},  // 65
    {"SRESKSUCH", "UPPER(KUNDESUCH+KUNDE)", "(ID=\"B\")", nullptr},  // 66
    {"SRESBETR", "UPPER(LEFT(BETREFF,40))", "(ID=\"B\")", nullptr},  // 67
    {"SRESDATUM", "DATUM", "(ID=\"B\")", nullptr},  // 68
    {"SRGNAME", "UPPER(SUBSTR(NAME,2,LEN(NAME)-1))", ".not.deleted().and.((ID=\"3\").or.(ID=\"5\"))", nullptr},  // 69
    {"QNAME", "UPPER(NAME)"},  // 70
    {"QPROJEKT", "UPPER(PROJNAME)"},
    {"QDATUM", "DATUM"},
    {"QKUNDE", "UPPER(KUNDE)"},
    {"QENDKUNDE", "UPPER(ENDKUNDE)"},
    {"QPOSTAUS", "POSTAUSDAT"},
    {"QWVORLAGE", "WVORLAGE"},
    {"QVERSART", "VERSANDART"},
    {"QSTATUS", "STATUS"},
    {"QINRA", "INRA"},
    {"QKONTO", "UPPER(KONTO)"},
    {"QKST", "UPPER(KST)"},
    {"QPERSNR", "UPPER(PERSNR)"},
    {"QEXTADR", "UPPER(EXTADR)"},  // 83
};
// clang-format on

namespace {

// Indexed by document kind, 0 to 11, so the order must follow the kinds. Kinds 3 and 5 share a
// mask, the same pair that the tag SRGNAME lists together.
const char* const kReportMasks[12] = {"proj??", "ang??",  "ab??",   "rech??", "best??",  "rech??",
                                      "naka??", "lief??", "text??", "frei??", "aufma??", "holzl??"};

// Builds the definition handed to the base class. It points to the static field and index arrays,
// so those must outlive every table; only the directory text is owned by the definition.
tables::TTableDef DokumentDef(std::string directory) {
    tables::TTableDef d;
    d.TableName = "dokument.dbf";
    d.DirEntry = runtime::deDaten;
    d.DatabaseName = std::move(directory);
    d.FieldRecs = DokumentFieldRecs;
    d.NumFields = kDokumentNumFields;
    d.IndexRecs = DokumentIndexRecs;
    d.NumIndexes = kDokumentNumIndexes;
    d.sDBFName = "Dokument";
    d.sArtikel = "das";
    d.sEndung = "es";
    d.sEndungMehrzahl = "e";
    d.sName = "Dokument";
    // Has to stay the size of the record that RecToRecord clears and fills.
    d.TransRecSize = sizeof(TDokumentRec);
    d.TransMsg = kDokTransMsg;
    // New numbers continue from the last one in the tag for type and number, so each type counts
    // for itself, starting from UniqueStart.
    d.UniqueMode = tables::TUniqueMode::umIncLast;
    d.UniqueIndex = kTagSIDNAME;
    d.UniqueStart = "00001";
    d.IDForQueryTable = "DOK";
    // Number and append of a new document happen under the register's lock file.
    d.UseInsertLockFile = true;
    return d;
}

// Without loaded options the mask is empty, so callers need no check of their own.
std::string NumberMask(TAllDokTyp kind) {
    return runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(kind) : std::string();
}

// Returns an empty text for an empty number, without a lookup, and also when the address is not
// found. Callers write the result straight into a field, which clears a name that no longer fits.
std::string SearchName(const std::string& nr) {
    std::string s;
    if (nr.empty() || !runtime::BraskoData().BraskoAdresseSuchName(nr, s)) return {};
    return rtl::Trim(s);
}

}  // namespace

// Converts a stored number key into its display form with the mask of its kind. Foreign documents,
// the kinds dteAnl and dteMahn and all kinds from 22 on keep the name as stored.
std::string DokNumberDisplayText(TAllDokTyp kind, const std::string& name) {
    if (kind == runtime::dteFrmd || kind == runtime::dteAnl || kind == runtime::dteMahn || kind >= 22)
        return name;
    return runtime::DokNrKeyToDisplay(name, NumberMask(kind));
}

// Looks at the first character only and treats an empty text as a project. The cast to unsigned
// char keeps characters above 127 from turning negative.
TAllDokTyp DokTypOfId(std::string_view id) {
    if (id.empty()) return runtime::dtProj;
    return static_cast<TAllDokTyp>(runtime::DokTypFromIdChar(static_cast<unsigned char>(id[0])));
}

// Counting down is essential: the groups start at rising tags, so the first start that is not
// above the tag belongs to its own group. Tag 20 passes over the groups starting at 21 and later
// and stops at 15, which is kind 2. Counting up would answer kind 0 for each tag from 4 to 68.
TAllDokTyp DokTypOfActiveTag(int tag) {
    // A tag of a kind's group answers that kind (tag 10, an offer tag, is kind 1); before the
    // first group the first kind whose group starts at or after the tag, after the last kind 11.
    for (int k = 11; k >= 0; --k)
        if (tag >= kDokKindGroupTags[k] && tag < kTagSRGNAME) return static_cast<TAllDokTyp>(k);
    // Reached for tags below the first group and from SRGNAME on. Tag 2, or 0 for no order, gives
    // kind 0, because the first group starts at 4.
    for (int k = 0; k <= 10; ++k)
        if (kDokKindGroupTags[k] >= tag) return static_cast<TAllDokTyp>(k);
    // Tags 69 and up cover several kinds, and no group starts that late; tag 70 therefore ends
    // here.
    return runtime::dtHolz;
}

// A kind beyond the name table gives an empty text instead of reading past its end.
std::string DokumentKindName(TAllDokTyp kind) {
    return kind < runtime::kAllDokTypCount ? runtime::DokTypNames[kind] : "";
}

// The bound is the length of kReportMasks; kinds from 12 on use the project mask.
std::string DokumentReportMask(TAllDokTyp kind) {
    return kind < 12 ? kReportMasks[kind] : "proj??";
}

// The base class is initialised first and gets a copy of the directory; only then is the parameter
// moved into the member. Moving it in the first step would leave directory_ empty.
TNbxDokumentTable::TNbxDokumentTable(std::string directory)
    : TNbxArchivADSTable(DokumentDef(directory)), directory_(std::move(directory)) {
    // The archive code creates the content index through this factory. The index keeps a pointer
    // to its source, so it must not outlive this table.
    FArchivContentTableClass = [](tables::TNbxArchivableTable& source) {
        return std::make_unique<TNbxArchivContentTable>(&source);
    };
    // The dialog is handed to its owner on creation, and the owner frees it.
    AuswDlgClass = [](vcl::TComponent* owner) { return new TDokAuswDlg(owner); };
}

// Answers the kind of the current row. A row just appended has a blank ID, and a closed table
// gives none at all; in both cases the active tag decides. With tag 10 active, a blank row counts
// as kind 1, so it can be given a number of the right kind before ID is filled.
TAllDokTyp TNbxDokumentTable::GetDokTyp() {
    std::string id = Active() || Engine().IsOpen() ? GetString("ID") : std::string();
    if (id.empty() || id[0] == ' ' || id[0] == '\0') return DokTypOfActiveTag(GetOrder());
    return DokTypOfId(id);
}

// The same number can look different from row to row, because the mask comes from the kind of the
// current row or tag.
std::string TNbxDokumentTable::FormatUniqueNr(std::string_view nr) {
    return DokNumberDisplayText(GetDokTyp(), rtl::Trim(nr));
}

// Binds the references to the fields of the opened data set. A field that is not found leaves a
// null pointer, which the users of these members check. The display handlers are installed last,
// once the references are set.
void TNbxDokumentTable::SetupSpecialFields() {
    TNbxArchivADSTable::SetupSpecialFields();
    BezugIDField = FindField("BEZUGID");
    BezugNameField = FindField("BEZUGNAME");
    ProjNameField = FindField("PROJNAME");
    KundeField = FindField("KUNDE");
    KundeSuchField = FindField("KUNDESUCH");
    EndKundeField = FindField("ENDKUNDE");
    EndKundeSuchField = FindField("ENDKDSUCH");
    StatusField = FindField("STATUS");
    VersandArtField = FindField("VERSANDART");
    PersNrField = FindField("PERSNR");
    PersNameField = FindField("PERSNAME");
    ExtAdrField = FindField("EXTADR");
    ExtAdrSuchField = FindField("EXTADRSUCH");
    InstallDisplayHandlers();
}

// The project column can be renamed by an option. This needs ProjNameField to be bound already;
// without it, without options or with an empty entry the caption stays as the base class left it.
void TNbxDokumentTable::LoadFieldConfig() {
    TNbxArchivADSTable::LoadFieldConfig();
    if (!runtime::VrOptions || !ProjNameField) return;
    std::string label = runtime::VrOptions->GetStringEntry(runtime::seNameOfKtr);
    if (!label.empty()) ProjNameField->SetDisplayLabel(label);
}

// KUNDESUCH is a stored copy of the customer's search name, and the tags ending in KSUCH sort by
// it, so it has to be renewed when KUNDE changes. An empty or unknown number empties it.
void TNbxDokumentTable::UpdateRedundantFields() {
    if (KundeSuchField && KundeField)
        KundeSuchField->SetAsString(SearchName(rtl::Trim(KundeField->AsString())));
}

// Fills the search names of end customer and agent and the name of the staff member for the
// current row. These are looked up for each row, unlike KUNDESUCH, which is stored.
void TNbxDokumentTable::DoOnCalcFields() {
    // By name: a reopened data set calculates its first row before the field references are
    // bound again.
    TField* endKunde = FindField("ENDKUNDE");
    TField* endKundeSuch = FindField("ENDKDSUCH");
    TField* extAdr = FindField("EXTADR");
    TField* extAdrSuch = FindField("EXTADRSUCH");
    TField* persNr = FindField("PERSNR");
    TField* persName = FindField("PERSNAME");
    if (endKundeSuch && endKunde) endKundeSuch->SetAsString(SearchName(rtl::Trim(endKunde->AsString())));
    if (extAdrSuch && extAdr) extAdrSuch->SetAsString(SearchName(rtl::Trim(extAdr->AsString())));
    if (persName && persNr) {
        std::string nr = rtl::Trim(persNr->AsString());
        // Starts from an empty record with only the number set, which is the search key; the
        // lookup fills in the name.
        runtime::TPersonalRec p{};
        p.Nr = nr;
        // An empty number is not looked up. Without a hit the name is written as empty, so no name
        // from another row remains.
        bool found = !nr.empty() && runtime::BraskoData().BraskoReadPersonal(p, 0);
        persName->SetAsString(found ? rtl::Trim(p.Name.Str()) : std::string());
    }
    TNbxArchivADSTable::DoOnCalcFields();
}

// Completes a row before it is written: the customer number is padded, a project gets its own
// number as project, and for two kinds the follow-up date is passed on.
void TNbxDokumentTable::DoBeforePost() {
    TNbxArchivADSTable::DoBeforePost();
    // The base class runs first and may change the state. The steps below assign fields, so they
    // go on only while the row is still being edited or inserted.
    if (State() != tables::TDataSetState::dsEdit && State() != tables::TDataSetState::dsInsert) return;
    if (KundeField) {
        std::string k = rtl::Trim(KundeField->AsString());
        // Customer numbers are compared and sorted as text, so they need a fixed width: "123"
        // becomes "00123", and an empty number becomes "00000". Five or more characters stay as
        // they are.
        if (k.size() < 5) k = std::string(5 - k.size(), '0') + k;
        KundeField->SetAsString(k);
    }
    // A blank ID is answered from the active tag here, while the project check below reads ID
    // itself. A row without a type therefore does not get its number copied into PROJNAME.
    TAllDokTyp kind = GetDokTyp();
    std::string name = rtl::Trim(GetString("NAME"));
    // A project belongs to itself.
    if (rtl::Trim(GetString("ID")) == "0" && ProjNameField) ProjNameField->SetAsString(name);
    // Only these two kinds report their follow-up date, with the trimmed number as key. An empty
    // date is passed on as well.
    if (kind == runtime::dteVert || kind == runtime::dteAuft)
        runtime::BraskoData().BraskoWiedervorlage(kind, name, GetDate("WVORLAGE"));
}

// Fills a TDokumentRec from the current row. The caller provides the memory, at least TransRecSize
// bytes; a null pointer is ignored. Numbers are given twice, as the stored key and in display
// form. With needBlobs the memos are loaded into members of the table, and the record only
// describes them.
void TNbxDokumentTable::RecToRecord(void* record, bool needBlobs) {
    if (!record) return;
    TDokumentRec& r = *static_cast<TDokumentRec*>(record);
    // Clears the whole record, so fields that are not set below, such as the memo sizes when
    // needBlobs is false, are zero rather than left from an earlier transfer.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    // Goes by the stored ID alone, not by GetDokTyp, so the active tag has no influence on what is
    // transferred.
    TAllDokTyp kind = DokTypOfId(GetString("ID"));
    std::string name = GetTrimString("NAME");
    std::string proj = GetTrimString("PROJNAME");
    TAllDokTyp bezugKind = DokTypOfId(GetString("BEZUGID"));
    std::string bezug = GetTrimString("BEZUGNAME");
    r.DokTyp = kind;
    r.Name = name;
    r.Nummer = DokNumberDisplayText(kind, name);
    r.ProjName = proj;
    // The project number uses the project mask whatever the kind of the document itself.
    r.ProjNummer = runtime::DokNrKeyToDisplay(proj, NumberMask(runtime::dtProj));
    r.BezugTyp = bezugKind;
    r.BezugName = bezug;
    // A reference to a foreign document is shown as stored, except that a name starting with "/"
    // gives an empty number. The search is limited to position 0, so a slash further inside does
    // not count.
    if (bezugKind == runtime::dteFrmd)
        r.BezugNummer = bezug.rfind('/', 0) == 0 ? std::string() : bezug;
    else
        r.BezugNummer = DokNumberDisplayText(bezugKind, bezug);
    r.Kunde = GetTrimString("KUNDE");
    r.EndKunde = GetTrimString("ENDKUNDE");
    r.TypUndNr = GetTrimString("TYPUNDNR");
    r.Betreff = GetTrimString("BETREFF");
    r.Datum = GetDate("DATUM");
    bool euro = GetLogical("ISEURO");
    // Amounts of rows marked ISEURO go through ToEuroRounded with 2 as first argument; others are
    // passed on as stored. All money fields use this one helper so that they stay consistent with
    // each other.
    auto amount = [&](const char* field) {
        double v = GetDouble(field);
        return euro ? runtime::ToEuroRounded(2, v) : v;
    };
    r.Netto = amount("NETTO");
    r.USt = amount("MWST");
    // The tax rate is a percentage, not an amount, so it skips the conversion.
    r.UStSatz = GetDouble("MWSTSATZ");
    r.Betrag = amount("BETRAG");
    r.AbsNetto = amount("ABSNETTO");
    r.AbsUst = amount("ABSUST");
    r.AbsBrutto = amount("ABSBRUTTO");
    r.IsEuro = euro;
    r.Status = GetInteger("STATUS");
    r.InRA = GetLogical("INRA");
    r.ErstellDat = GetDate("ERSTELLDAT");
    r.PostAusDat = GetDate("POSTAUSDAT");
    r.VersandArt = GetInteger("VERSANDART");
    r.WVorlage = GetDate("WVORLAGE");
    r.WVZeit = GetTrimString("WVZEIT");
    r.PersNr = GetTrimString("PERSNR");
    r.ExtAdr = GetTrimString("EXTADR");
    r.Konto = GetTrimString("KONTO");
    r.KST = GetTrimString("KST");
    r.HatAbleit = GetLogical("HATABLEIT");
    r.Fremd = GetLogical("FREMD");
    r.Zusatz1 = GetTrimString("ZUSATZ_1");
    r.Zusatz2 = GetTrimString("ZUSATZ_2");
    r.Zusatz3 = GetTrimString("ZUSATZ_3");
    r.Zusatz4 = GetTrimString("ZUSATZ_4");
    r.Zusatz5 = GetTrimString("ZUSATZ_5");
    std::string tar = GetTrimString("TAR");
    // Only the letters A, S and T are passed on. Any other content, including a blank, becomes 0,
    // so the receiver has just these four cases to handle.
    r.TAR = tar == "A" || tar == "S" || tar == "T" ? tar[0] : 0;
    // HATABLEIT blocks a document only when it is a project; other kinds pass the flag on in
    // HatAbleit without being blocked.
    r.Gesperrt = kind == runtime::dtProj && GetLogical("HATABLEIT");
    r.Changed = GetDouble("CHANGED");
    // Emptied even when no memos are wanted, so the members cannot still hold those of the
    // previously transferred row.
    TransTX.clear();
    TransMeldTX.clear();
    transTabrix_.clear();
    if (needBlobs) {
        // The blob bytes stay with the table until the next transfer; the record's pointer slots
        // are placeholders, its sizes and flags describe them.
        auto describe = [](const std::string& blob, std::int32_t& size, runtime::TBoolean& formatted) {
            // Plain text is counted with its closing zero, formatted text by its exact length.
            // "abc" gives 4, and so does "abc" already stored with a zero at the end; an empty
            // memo stays 0, and a formatted one of 100 bytes stays 100.
            bool tx = IsTXBlob(blob);
            size = static_cast<std::int32_t>(blob.size());
            if (!tx && !blob.empty() && blob.back() != '\0') ++size;
            formatted = tx;
        };
        TransTX = BlobToAnsiString("TXDATA");
        TransMeldTX = BlobToAnsiString("MELDUNG");
        // Kept for the transfer like the other two memos, but the record gets no size or flag for
        // it here.
        transTabrix_ = BlobToAnsiString("TABRIXDATA");
        describe(TransTX, r.BlobSize, r.Formatted);
        describe(TransMeldTX, r.MeldBlobSize, r.MeldFormatted);
    }
    r.RecNo = static_cast<std::int32_t>(RecNo());
    // At most the first five characters of the table's identifier are passed on; a shorter one is
    // taken whole.
    r.TabDokUID.Assign(TableUID().substr(0, 5));
}

// The names are separated by semicolons and must match DokumentFieldRecs. They cover the free-text
// fields, including the two memos MELDUNG and TXDATA.
std::string TNbxDokumentTable::DSGVOFields() {
    return "BETREFF;ZUSATZ_1;ZUSATZ_2;ZUSATZ_3;ZUSATZ_4;ZUSATZ_5;MELDUNG;TXDATA";
}

// Extends the base class list instead of replacing it, so its fields stay included; the semicolon
// joins the two parts.
std::string TNbxDokumentTable::DSGVOFixedFields() {
    return TNbxArchivADSTable::DSGVOFixedFields() + ";NAME";
}

}  // namespace documents
