/*
 * Describes the staff table to the table base class through constant field and index records, then
 * adds what is special to staff rows. A row leaves through RecToRecord, which fills a transfer
 * record and blanks restricted figures by way of MayShowPersonalData and PrintablePersRec; reports
 * take the same path. The members of a work group live in AGListe while a row is current: they are
 * loaded from the MULTIPERS memo when the cursor settles and written back just before a post.
 * Queries are assembled as filter text, and the item lists are kept in files that can be rebuilt
 * from the rows.
 */
#include "documents/TabPers.h"

#include <array>
#include <cstring>
#include <optional>

#include "documents/PersAusw.h"
#include "launcher/NbxL13.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/CursorStack.h"
#include "runtime/Rounding.h"
#include "runtime/VrOptions.h"
#include "tables/TableMessages.h"
#include "tables/XBaseLiteral.h"

namespace documents {

using runtime::TPersonalRec;

// clang-format off
const tables::TFieldRec PersFieldRecs[kPersNumFields] = {
    {"ID", 'C', 1, 0, nullptr, 1, nullptr, 0x2},
    {"NR", 'C', 9, 0, "Pers-Nr", 7, nullptr, 0x142},
    {"ADRNR", 'C', 5, 0, "Adr-Nr", 7, nullptr, 0x100082},
    {"NAME", 'C', 50, 0, "Name", 30, nullptr, 0x2},
    {"TAETIGKEIT", 'C', 30, 0, "Tätigkeit", 20, nullptr, 0x2},
    {"TEL", 'C', 25, 0, "Telefon", 15, nullptr, 0x0},
    {"FAX", 'C', 25, 0, "Fax", 15, nullptr, 0x0},
    {"EMAIL", 'C', 50, 0, "e-Mail", 15, nullptr, 0x0},
    {"LOHNSATZEK", 'N', 7, 2, "Lohnsatz EK", 8, "0.00", 0x4},
    {"LOHNSATZ1", 'N', 7, 2, "Lohnsatz 1", 8, "0.00", 0x4},
    {"LOHNSATZ2", 'N', 7, 2, "Lohnsatz 2", 8, "0.00", 0x4},
    {"LOHNSATZ3", 'N', 7, 2, "Lohnsatz 3", 8, "0.00", 0x4},
    {"EULOHNSEK", 'N', 7, 2, "Lohnsatz EK", 8, "0.00", 0x2},
    {"EULOHNS1", 'N', 7, 2, "Lohnsatz 1", 8, "0.00", 0x2},
    {"EULOHNS2", 'N', 7, 2, "Lohnsatz 2", 8, "0.00", 0x0},
    {"EULOHNS3", 'N', 7, 2, "Lohnsatz 3", 8, "0.00", 0x0},
    {"LOHNZAHLG", 'N', 7, 2, "Stundenlohn", 8, "0.00", 0x22},
    {"GEHALT", 'N', 9, 2, "Gehalt", 8, "0.00", 0x0},
    {"PRODUKTIV", 'N', 5, 1, "Produktivität", 4, "0.0", 0x0},
    {"LOHNGR", 'C', 8, 0, "Lohngruppe", 4, nullptr, 0x0},
    {"QUALI", 'C', 30, 0, "Qualifikation", 20, nullptr, 0x0},
    {"ZEITREGI", 'C', 3, 0, "Zeitregime", 3, nullptr, 0x2},
    {"U_ANSPRUCH", 'N', 6, 2, "Urlaub Anspruch", 3, nullptr, 0x2},
    {"U_VORJAHR", 'N', 6, 2, "Urlaub Vorjahr", 3, nullptr, 0x2},
    {"U_BEREITS", 'N', 6, 2, "Urlaub gewährt", 3, nullptr, 0x2},
    {"U_SONDER", 'N', 6, 2, "Sonder-Urlaub", 3, nullptr, 0x2},
    {"EINTRITT", 'D', 8, 0, "Eintritt", 10, nullptr, 0x2},
    {"AUSTRITT", 'D', 8, 0, "Austritt", 10, nullptr, 0x2},
    {"GRUPPE", 'N', 2, 0, "Gruppe", 2, nullptr, 0x4},
    {"UEBER_STD", 'N', 7, 2, "Überstunden", 0, nullptr, 0x2},
    {"MONATSSOLL", 'N', 6, 2, "Monatssoll", 0, nullptr, 0x0},
    {"KKNR", 'C', 5, 0, "Krankenkasse", 5, nullptr, 0x0},
    {"KVNR", 'C', 20, 0, "KV-Nr", 10, nullptr, 0x0},
    {"SVNR", 'C', 12, 0, "SV-Nr", 12, nullptr, 0x0},
    {"BERGENNR", 'C', 5, 0, "Berufsgen.", 5, nullptr, 0x0},
    {"STEUERID", 'C', 11, 0, "Steuer-ID", 11, nullptr, 0x0},
    {"ZUSATZ_1", 'C', 40, 0, "Zusatz 1", 20, nullptr, 0x0},
    {"ZUSATZ_2", 'C', 40, 0, "Zusatz 2", 20, nullptr, 0x0},
    {"ZUSATZ_3", 'C', 40, 0, "Zusatz 3", 20, nullptr, 0x0},
    {"ZUSATZ_4", 'C', 40, 0, "Zusatz 4", 20, nullptr, 0x0},
    {"ZUSATZ_5", 'C', 40, 0, "Zusatz 5", 20, nullptr, 0x0},
    {"USERNR", 'C', 3, 0, "Benutzer", 3, nullptr, 0x0},
    {"INAKTIV", 'L', 1, 0, nullptr, 0, nullptr, 0x4},
    {"TYP", 'N', 2, 0, nullptr, 0, nullptr, 0x4},
    {"USER", 'C', 4, 0, nullptr, 0, nullptr, 0x8004},
    {"CHANGED", 'N', 12, 6, nullptr, 0, nullptr, 0x4004},
    {"BILD", 'M', 10, 0, "Bild", 0, nullptr, 0x4},
    {"BEM", 'M', 10, 0, "Bemerkung", 0, nullptr, 0x10004},
    {"MULTIPERS", 'M', 10, 0, nullptr, 0, nullptr, 0x4},
};

// Tags are addressed by position, counted from 1: SNR is 1 and SUSERNR is 7, which kTagSUSERNR
// relies on. Inserting or moving an entry therefore needs that constant and UniqueIndex checked.
// The S tags leave out deleted rows, and the AKT ones inactive rows too, while the Q tags have no
// filter.
const tables::TIndexRec PersIndexRecs[kPersNumIndexes] = {
    {"SNR", "UPPER(NR)", ".not.deleted()", "Personal-Nr", 2},
    {"SADRNR", "UPPER(ADRNR)", ".not.deleted()", "  Adress-Nr  ", 3},
    {"SNAME", "UPPER(NAME)", ".not.deleted()", "    Name    ", 4},
    {"SNRAKT", "UPPER(NR)", ".not.(deleted().or.INAKTIV)"},
    {"SADRNRAKT", "UPPER(ADRNR)", ".not.(deleted().or.INAKTIV)"},
    {"SNAMEAKT", "UPPER(NAME)", ".not.(deleted().or.INAKTIV)"},
    {"SUSERNR", "UPPER(USERNR)", ".not.deleted()"},
    {"QID", "UPPER(ID)"},
    {"QTAETIGK", "UPPER(TAETIGKEIT)"},
    {"QLOHNGR", "UPPER(LOHNGR)"},
    {"QQUALI", "UPPER(QUALI)"},
    {"QZEITREGI", "UPPER(ZEITREGI)"},
};
// clang-format on

const char* const kPersRestrictedFields[5] = {"LOHNZAHLG", "GEHALT", "KVNR", "SVNR", "STEUERID"};

namespace {

// UniqueIndex 1 is the SNR tag, so the personnel number is the unique key, and the walks over the
// whole table below run in its order.
tables::TTableDef PersDef(std::string directory) {
    tables::TTableDef d;
    d.TableName = "personal.dbf";
    d.DirEntry = runtime::deAdr;
    d.DatabaseName = std::move(directory);
    d.FieldRecs = PersFieldRecs;
    d.NumFields = kPersNumFields;
    d.IndexRecs = PersIndexRecs;
    d.NumIndexes = kPersNumIndexes;
    d.sDBFName = "Personal";
    d.sArtikel = "der";
    d.sEndung = "en";
    d.sEndungMehrzahl = "";
    d.sName = "Mitarbeiter";
    // RecToRecord writes a TPersonalRec through an untyped pointer, so the size given here must
    // stay that of the same type.
    d.TransRecSize = sizeof(TPersonalRec);
    d.TransMsg = kPersTransMsg;
    d.UniqueIndex = 1;
    d.UniqueStart = "70000";
    return d;
}

// Compares the text exactly, case included, so the names must be spelled as in PersFieldRecs.
bool IsRestricted(std::string_view field) {
    for (const char* f : kPersRestrictedFields)
        if (field == f) return true;
    return false;
}

// These three bytes at the start of an item file tell UTF-8 from code page 1252; ReadItemLines
// skips exactly three when it finds them.
const char kUtf8Bom[] = "\xEF\xBB\xBF";

// On false the list is left untouched, since it is cleared only after the file has been read.
// LoadComboItems takes false as the sign to rebuild.
bool ReadItemLines(const std::string& path, rtl::TStringList& list) {
    std::string bytes;
    if (!rtl::ReadFileBytes(path, bytes)) return false;
    list.Clear();
    if (bytes.rfind(kUtf8Bom, 0) == 0)
        list.SetText(std::string_view(bytes).substr(3));
    else
        list.SetText(rtl::Cp1252ToUtf8(bytes));
    return true;
}

bool WriteItemLines(const std::string& path, const rtl::TStringList& list) {
    const std::string text = list.Text();
    // Converting there and back shows whether the code page can hold the text: "Müller" comes back
    // unchanged and is stored as 1252, while a name with a Polish "Ł" does not and is stored as
    // UTF-8.
    std::string bytes = rtl::Utf8ToCp1252(text);
    // A text the code page cannot hold is written as UTF-8 with its mark.
    if (rtl::Cp1252ToUtf8(bytes) != text) bytes = kUtf8Bom + text;
    // A failed write is reported to the user here and becomes false, so callers need not catch
    // anything and can go on with the next list.
    try {
        rtl::WriteFileAtomic(path, bytes);
    } catch (const std::exception& e) {
        tables::ShowTableError(rtl::Format("Die Liste %s konnte nicht gespeichert werden.\r\n\r\n%s",
                                           rtl::ExtractFileName(path), std::string(e.what())));
        return false;
    }
    return true;
}

}  // namespace

bool MayShowPersonalData() {
    // Without loaded options no right can be checked, and the answer is no: the personal data stay
    // hidden.
    return runtime::VrOptions && runtime::VrOptions->UserHatRecht(runtime::urOpenPers, false);
}

TNbxPersTable::TNbxPersTable(std::string directory) : TNbxTXTable(PersDef(std::move(directory))) {
    LLFileMask = "pers??";
    SetIniSection("Personal");
    // The qualified name calls this class's version directly; a virtual call in a constructor
    // would not reach a derived class either.
    TNbxPersTable::SQLSetAuswDlgClass();
}

void TNbxPersTable::SQLSetAuswDlgClass() {
    AuswDlgClass = [](vcl::TComponent* owner) { return new TPersAuswDlg(owner); };
}

// The ini section changes with the optic, so the full and the restricted view do not share one set
// of settings.
void TNbxPersTable::SetStdFieldOptic(TPersFieldOptic optic) {
    optic_ = optic;
    SetIniSection(optic == TPersFieldOptic::pfoRestricted ? "SmallPers" : "Personal");
}

void TNbxPersTable::GetStdFieldOptic(int fieldNo, tables::TFieldOptic& optic) {
    TNbxTXTable::GetStdFieldOptic(fieldNo, optic);
    // Positions in PersFieldRecs, counted from 1: ID to EMAIL are 1 to 8, QUALI is 21 and ZEITREGI
    // 22. Adding a column before one of these shifts the numbers, and the restricted view would
    // then show other fields.
    const bool shownInRestricted = (fieldNo >= 1 && fieldNo <= 8) || fieldNo == 21 || fieldNo == 22;
    if (optic_ == TPersFieldOptic::pfoRestricted && !shownInRestricted) optic.Hid = true;
    // This holds in both optics, so the full view hides the salary, insurance and tax columns as
    // well. The range check comes first because Row is asked for the name of that field.
    if (fieldNo >= 1 && fieldNo <= NumFields && IsRestricted(Row(fieldNo).N.View()) && !MayShowPersonalData())
        optic.Hid = true;
    // Runs last so that a field hidden by the base class or by either rule above is not left
    // marked visible.
    if (optic.Hid) optic.Vis = false;
}

void TNbxPersTable::SetupSpecialFields() {
    TNbxTXTable::SetupSpecialFields();
    // The personal data show as empty to users without the right; what is stored stays.
    for (const char* name : kPersRestrictedFields) {
        tables::TField* f = FindField(name);
        if (!f) continue;
        // The right is asked each time a text is fetched, not once at setup. The display format
        // applies to non-null values shown on screen: with "0.00" a wage of 12.5 shows two
        // decimals, whereas the text for editing is the plain value.
        f->OnGetText = [](tables::TField& s, std::string& text, bool display) {
            if (!MayShowPersonalData())
                text.clear();
            else if (display && !s.DisplayFormat.empty() && !s.IsNull())
                text = rtl::FormatFloat(s.DisplayFormat, s.AsFloat());
            else
                text = s.AsString();
        };
    }
}

void TNbxPersTable::RecToRecord(void* record, bool needBlobs) {
    if (!record) return;
    TPersonalRec& r = *static_cast<TPersonalRec*>(record);
    // Clears the whole record, including members that are not assigned below, so nothing from an
    // earlier use of the caller's buffer is passed on.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    const std::string id = GetString("ID");
    // A row without a kind gets a blank, which counts as a staff member just as "M" does.
    r.ID = id.empty() ? ' ' : id[0];
    r.Nr = GetTrimString("NR");
    r.AdrNr = GetTrimString("ADRNR");
    r.Name = GetTrimString("NAME");
    r.Taetigkeit = GetTrimString("TAETIGKEIT");
    r.Tel = GetTrimString("TEL");
    r.Fax = GetTrimString("FAX");
    r.eMail = rtl::Utf8Left(GetTrimString("EMAIL"), 50);
    r.ELohnsatzEK = GetDouble("EULOHNSEK");
    r.ELohnsatzVK[0] = GetDouble("EULOHNS1");
    r.ELohnsatzVK[1] = GetDouble("EULOHNS2");
    r.ELohnsatzVK[2] = GetDouble("EULOHNS3");
    // The rates in the old currency are derived from the euro columns; LOHNSATZEK and LOHNSATZ1 to
    // LOHNSATZ3 are not read here.
    r.LohnsatzEK = runtime::FromEuroRounded(2, r.ELohnsatzEK);
    for (int i = 0; i < 3; ++i)
        r.LohnsatzVK[i] = runtime::FromEuroRounded(2, r.ELohnsatzVK[i]);
    // The hourly wage as stored: an edit not yet posted does not count.
    const bool inserting = !InSpeedMode() && State() == tables::TDataSetState::dsInsert;
    // Reads from the engine and not through the table's own getter, which is what passes over a
    // pending edit. A row being inserted has no stored wage yet and gives 0.
    r.Lohnzahlg = inserting ? 0 : runtime::ToEuroRounded(2, Engine().GetDouble("LOHNZAHLG"));
    r.Gehalt = GetDouble("GEHALT");
    r.Produktiv = GetDouble("PRODUKTIV");
    r.LohnGr = GetTrimString("LOHNGR");
    r.Quali = GetTrimString("QUALI");
    r.ZeitRegi = GetString("ZEITREGI");
    r.U_Anspruch = GetDouble("U_ANSPRUCH");
    r.U_Vorjahr = GetDouble("U_VORJAHR");
    r.U_Bereits = GetDouble("U_BEREITS");
    r.U_Sonder = GetDouble("U_SONDER");
    r.Eintritt = GetDate("EINTRITT");
    r.Austritt = GetDate("AUSTRITT");
    r.Gruppe = GetInteger("GRUPPE");
    r.Ueber_Std = GetDouble("UEBER_STD");
    r.Monatssoll = GetDouble("MONATSSOLL");
    r.KKNr = GetTrimString("KKNR");
    r.KVNr = GetTrimString("KVNR");
    r.SVNr = GetTrimString("SVNR");
    r.BerGenNr = GetTrimString("BERGENNR");
    r.SteuerID = GetTrimString("STEUERID");
    rtl::ShortString<40>* zusatz[] = {&r.Zusatz_1, &r.Zusatz_2, &r.Zusatz_3, &r.Zusatz_4, &r.Zusatz_5};
    for (int i = 0; i < 5; ++i)
        *zusatz[i] = GetString("ZUSATZ_" + std::to_string(i + 1));
    r.UserNr = GetTrimString("USERNR");
    r.Typ = GetInteger("TYP");
    r.Inaktiv = GetLogical("INAKTIV");
    r.Changed = GetDouble("CHANGED");
    // Both texts belong to the last record read. They are emptied even when no blobs are wanted,
    // or the previous row's members and remark would seem to belong to this one.
    transMitgl_.clear();
    TransTX.clear();
    if (needBlobs) {
        transMitgl_ = BlobToAnsiString("MULTIPERS");
        TransTX = BlobToAnsiString("BEM");
    }
    // The record goes to other windows, pickers and reports: none of them may show the
    // personal data to a user without the right.
    if (!MayShowPersonalData()) r = PrintablePersRec(r, false);
}

// Settles the user number before a post: a work group loses it, a blank one is accepted, and any
// other is brought to three digits and must not belong to another row.
bool TNbxPersTable::CanPost() {
    if (!TNbxTXTable::CanPost()) return false;
    if (rtl::UpperCase(rtl::Trim(GetString("ID"))) == "G") {
        ReplaceString("USERNR", "");
        return true;
    }
    std::string user = rtl::Trim(GetString("USERNR"));
    if (user.empty()) return true;
    // The stored form has leading zeros, so "7" and "007" are the same user. Padding must come
    // before the search, which compares the stored text.
    user = rtl::PadLeft(user, 3, '0');
    ReplaceString("USERNR", user);
    // The search uses a second table object, so the row being edited keeps its position and its
    // pending changes. If that table cannot be opened, uniqueness cannot be checked and the post
    // is refused.
    std::unique_ptr<xbase::Table> other = OpenTempTable();
    if (!other) return false;
    other->SetOrder(kTagSUSERNR);
    bool ok = true;
    // While editing, a hit on the row's own record number is no conflict. While inserting, the new
    // row is not stored yet, so a hit is another row. Inactive staff count too, as the SUSERNR tag
    // leaves out deleted rows only.
    if (other->SeekString(rtl::UpperCase(user)) &&
        (State() == tables::TDataSetState::dsInsert || other->RecNo() != RecNo())) {
        ok = false;
        tables::ShowTableError(rtl::Format("Der Benutzer %s ist bereits dem Personal\r\n%s zugeordnet.", user,
                                           other->EvalString("TRIM(NR)+\", \"+TRIM(NAME)")));
    }
    other->Close();
    return ok;
}

bool TNbxPersTable::QueryByRecord(const void* queryRec) {
    if (!queryRec) return false;
    const TPersQueryRec& q = *static_cast<const TPersQueryRec*>(queryRec);
    // Both are filled anew for each query; leftovers would be joined to the new conditions.
    QueryStr.clear();
    AuswStrings.Clear();
    AddQueryTerm(q.Taetigkeit, FieldByName("TAETIGKEIT"), true, {}, true);
    AddQueryTerm(q.LohnGr, FieldByName("LOHNGR"), true, {}, true);
    AddQueryTerm(q.Quali, FieldByName("QUALI"), true, {}, true);
    AddQueryTerm(q.ZeitRegi, FieldByName("ZEITREGI"), true, {}, true);
    AddDateQueryTerm(FieldByName("EINTRITT"), q.EintrittVon, q.EintrittBis);
    AddQueryTerm(q.KKNr, FieldByName("KKNR"), true, {}, true);
    if (q.NoInaktiv) {
        if (!QueryStr.empty()) QueryStr += ".and.";
        QueryStr += ".not.INAKTIV";
    }
    for (int i = 0; i < 5; ++i)
        AddQueryTerm(q.Zusatz[i], FieldByName("ZUSATZ_" + std::to_string(i + 1)), false, {}, true);
    AddQueryTerm(q.ID, FieldByName("ID"), true, {}, true);
    if (!rtl::Trim(PersQuery).empty()) {
        // The parentheses keep an .or. inside PersQuery from breaking up the conditions already
        // collected.
        QueryStr = QueryStr.empty() ? PersQuery : QueryStr + ".and.(" + PersQuery + ")";
        AuswStrings.Add(PersQueryInfo);
    }
    // With NoInaktiv as the sole condition this gives (.not.INAKTIV).or.(UPPER(ID)=="G"), so
    // groups appear even when they fail the other conditions. An empty query is left alone, as it
    // excludes nothing. This must follow the last .and. term.
    if (q.GroupsAlways && !QueryStr.empty()) QueryStr = "(" + QueryStr + ").or.(UPPER(ID)==\"G\")";
    // In this mode the caller gets the finished QueryStr and AuswStrings without the query being
    // run.
    if (QueryByRecordOnlyMarkes) return true;
    return ExecutePreparedQuery();
}

// Works on a copy and leaves the caller's record as it was. The five members emptied match
// kPersRestrictedFields, so a further restricted column has to be added in both places.
runtime::TPersonalRec PrintablePersRec(const runtime::TPersonalRec& rec, bool mayShow) {
    runtime::TPersonalRec r = rec;
    if (mayShow) return r;
    r.Lohnzahlg = 0;
    r.Gehalt = 0;
    r.KVNr = "";
    r.SVNr = "";
    r.SteuerID = "";
    return r;
}

void TNbxPersTable::DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) {
    TNbxTXTable::DefineLLFields(ll, mode, isEuro);
    // Other kinds of report target get just the fields the base class defines.
    auto* report = dynamic_cast<launcher::TNbxLL*>(&ll);
    if (!report) return;
    TPersonalRec r{};
    // The memos are read only if the report uses the remark. In modes other than real and dummy
    // the record stays zeroed, as only the variables themselves are needed.
    const bool withRemark = ll.IsVariableUsed("Bemerkung", "Pers");
    if (mode == tables::TLLDefineMode::lldmReal || mode == tables::TLLDefineMode::lldmDummy)
        RecToRecord(&r, withRemark);
    launcher::TLLBlobs blobs;
    blobs.remark = rtl::Cp1252ToUtf8(TransTX);
    // RecToRecord has emptied the personal data for users without the right.
    report->DefinePersRecVars(&r, "Pers", withRemark, &blobs);
}

// The names must match PersFieldRecs and be separated by semicolons. The list is wider than
// kPersRestrictedFields: it also holds contact data, free fields, remark and picture.
std::string TNbxPersTable::DSGVOFields() {
    return "NAME;TAETIGKEIT;TEL;FAX;EMAIL;LOHNZAHLG;GEHALT;QUALI;MONATSSOLL;KKNR;KVNR;SVNR;BERGENNR;STEUERID;"
           "ZUSATZ_1;ZUSATZ_2;ZUSATZ_3;ZUSATZ_4;ZUSATZ_5;BEM;BILD";
}

// --- Upgrade of the oldest layout ----------------------------------------------------------------

tables::TImportVersion TNbxPersTable::DetectImportVersion(xbase::Table& source) {
    // The PERSANZ column marks the old layout; its presence alone decides, whatever the rows
    // contain.
    return source.FieldIndex("PERSANZ") >= 0 ? tables::TImportVersion::iv1
                                             : tables::TImportVersion::ivCurrent;
}

// Gives the column name to look for in the source: in the old layout LOHNSATZEK was called
// LOHNSATZ, and other names go through the base class.
std::string TNbxPersTable::FieldRecName(int n, tables::TImportVersion version) {
    if (version == tables::TImportVersion::iv1 && n >= 1 && n <= NumFields && Row(n).N.View() == "LOHNSATZEK")
        return "LOHNSATZ";
    return TNbxTXTable::FieldRecName(n, version);
}

bool TNbxPersTable::ConvertImportRecord(xbase::Table& source, std::vector<std::uint8_t>& image,
                                        tables::TImportVersion version, const std::vector<int>&) {
    if (version != tables::TImportVersion::iv1) return true;
    xbase::Table& e = Engine();
    // The values go into the row image being built; the engine only supplies the layout and the
    // field positions.
    xbase::ImageFields f(e, image.data());
    // A count of exactly 1 makes a staff member; any other count, 0 included, makes a work group.
    f.ReplaceString(e.FieldIndex("ID"), source.GetDouble("PERSANZ") == 1 ? "M" : "G");
    f.ReplaceDouble(e.FieldIndex("EULOHNSEK"), runtime::ToEuroRounded(2, source.GetDouble("LOHNSATZ")));
    // The old layout takes its three sales rates from the suite's defaults. Without loaded options
    // they stay 0.
    std::array<double, 3> vk{}, euVk{};
    if (runtime::VrOptions) {
        vk = runtime::VrOptions->DefLohnVK();
        euVk = runtime::VrOptions->DefEULohnVK();
    }
    for (int i = 0; i < 3; ++i) {
        f.ReplaceDouble(e.FieldIndex("LOHNSATZ" + std::to_string(i + 1)), vk[static_cast<std::size_t>(i)]);
        f.ReplaceDouble(e.FieldIndex("EULOHNS" + std::to_string(i + 1)), euVk[static_cast<std::size_t>(i)]);
    }
    return true;
}

// --- Work groups ----------------------------------------------------------------------------

void TNbxPersTable::LoadAGListe() {
    // Clearing first means that a closed or empty table shows no members. Reloading replaces the
    // list, which is how a cancel drops members added or removed but not posted.
    AGListe.Clear();
    if (!Active() || IsEmpty()) return;
    AGListe.SetText(rtl::Cp1252ToUtf8(BlobToAnsiString("MULTIPERS")));
}

void TNbxPersTable::DoAfterOpen() {
    TNbxTXTable::DoAfterOpen();
    LoadAGListe();
}
void TNbxPersTable::DoAfterScroll() {
    TNbxTXTable::DoAfterScroll();
    LoadAGListe();
}
void TNbxPersTable::DoAfterPost() {
    TNbxTXTable::DoAfterPost();
    LoadAGListe();
}
void TNbxPersTable::DoAfterCancel() {
    TNbxTXTable::DoAfterCancel();
    LoadAGListe();
}
void TNbxPersTable::DoAfterInsert() {
    TNbxTXTable::DoAfterInsert();
    // A new row starts without members; otherwise the group shown before would be saved into it by
    // DoBeforePost.
    AGListe.Clear();
}

void TNbxPersTable::DoBeforePost() {
    TNbxTXTable::DoBeforePost();
    if (State() != tables::TDataSetState::dsEdit && State() != tables::TDataSetState::dsInsert) return;
    // AddToAG and DelFromAG change only the list in memory; this is where it reaches the row. The
    // text goes back to code page 1252, the reverse of LoadAGListe.
    AnsiStringToBlob("MULTIPERS", rtl::Utf8ToCp1252(AGListe.Text()));
}

void TNbxPersTable::AddToAG(const std::string& persNr) {
    if (State() != tables::TDataSetState::dsEdit && State() != tables::TDataSetState::dsInsert) return;
    // An empty number or one already in the group is ignored, so a member is listed once.
    if (persNr.empty() || AGListe.IndexOf(persNr) >= 0) return;
    AGListe.Add(persNr);
}

void TNbxPersTable::DelFromAG(const std::string& persNr) {
    if (State() != tables::TDataSetState::dsEdit && State() != tables::TDataSetState::dsInsert) return;
    int i = AGListe.IndexOf(persNr);
    if (i >= 0) AGListe.Delete(i);
}

// --- Item lists -------------------------------------------------------------------------------

std::string TNbxPersTable::ItemFile(const char* name) const {
    return rtl::ResolveFileName(rtl::IncludeTrailingPathDelimiter(DatabaseName()), name);
}

bool TNbxPersTable::LoadComboItems(rtl::TStringList* taetigkeit, rtl::TStringList* lohnGr,
                                   rtl::TStringList* quali, bool rebuild) {
    // A qualification list alone is not enough to start the work; it is handled only along with
    // one of the other two.
    if (!taetigkeit && !lohnGr) return false;
    struct Part {
        rtl::TStringList* list;
        const char* file;
        const char* field;
    } parts[] = {{taetigkeit, "TAETIGK.ITM", "TAETIGKEIT"},
                 {lohnGr, "LOHNGR.ITM", "LOHNGR"},
                 {quali, "QUALI.ITM", "QUALI"}};
    // One unreadable file is enough to rebuild all the lists asked for, including those just read.
    if (!rebuild)
        for (Part& p : parts)
            if (p.list && !ReadItemLines(ItemFile(p.file), *p.list)) rebuild = true;
    if (!rebuild) return true;

    runtime::TCursorGuard cursor;
    std::unique_ptr<xbase::Table> other = OpenTempTable();
    // A table that cannot be read gives no lists: the files keep what they hold.
    if (!other) {
        // Lists whose files can be read are still filled, the others are emptied. Returning before
        // SaveComboItems is what keeps the files unchanged.
        for (Part& p : parts)
            if (p.list && !ReadItemLines(ItemFile(p.file), *p.list)) p.list->Clear();
        return false;
    }
    std::vector<rtl::TStringList> found(3);
    // The walk follows the personnel number and skips deleted rows through the tag's filter, so
    // entries stand in the order of their first use and are not sorted.
    other->SetOrder(UniqueIndex);
    for (bool more = other->GoTop(); more && !other->Eof(); more = other->Skip(1)) {
        for (int i = 0; i < 3; ++i) {
            if (!parts[i].list) continue;
            std::string v = rtl::Trim(other->GetString(parts[i].field));
            // Blank and repeated values are dropped: "Maurer", "", "Maurer", "Polier" gives two
            // entries.
            if (!v.empty() && found[i].IndexOf(v) < 0) found[i].Add(v);
        }
    }
    other->Close();
    for (int i = 0; i < 3; ++i)
        if (parts[i].list) parts[i].list->Assign(found[i]);
    return SaveComboItems(taetigkeit, lohnGr, quali);
}

bool TNbxPersTable::SaveComboItems(const rtl::TStringList* taetigkeit, const rtl::TStringList* lohnGr,
                                   const rtl::TStringList* quali) {
    bool ok = true;
    // The write stands before "&& ok" so that it is carried out even when an earlier list failed;
    // the result is true only if each given list was saved.
    if (taetigkeit) ok = WriteItemLines(ItemFile("TAETIGK.ITM"), *taetigkeit) && ok;
    if (lohnGr) ok = WriteItemLines(ItemFile("LOHNGR.ITM"), *lohnGr) && ok;
    if (quali) ok = WriteItemLines(ItemFile("QUALI.ITM"), *quali) && ok;
    return ok;
}

// --- Holiday year change ------------------------------------------------------------------------

TPersYearChange TNbxPersTable::Jahreswechsel() {
    TPersYearChange result;
    // A missing entry reads as 0, which the next check takes as "never booked".
    const rtl::TDateTime last = TableIni().ReadFloat("Urlaub", "Jahreswechsel", 0);
    const rtl::TDateTime now = rtl::Now();
    // Dates count in days. A change 50 days after the last one asks first, while one 360 days
    // later does not. Declining here or in the next question returns with ran still false and
    // nothing changed.
    if (last > 0 && now - last <= 300 &&
        !tables::AskTableYesNo("Der Resturlaub wurde bereits am " + rtl::DateToStr(last) +
                               " umgebucht.\r\nTrotzdem fortfahren?"))
        return result;
    if (!tables::AskTableOkCancel(
            "Für jeden Mitarbeiter wird der Resturlaub ins Vorjahr umgebucht\r\nund die "
            "gewährten Urlaubstage auf Null gesetzt."))
        return result;
    result.ran = true;
    runtime::TCursorGuard cursor;
    SetSpeedMode(true);
    const int order = GetOrder();
    const std::uint32_t recNo = RecNo();
    // Every staff member is booked, not only those the list's query shows; the list keeps its
    // selection.
    xbase::Table& engine = Engine();
    std::optional<xbase::QueryBitmap> shown;
    // The filter is copied before it is cleared, because it is put back from this copy after the
    // walk.
    if (engine.HasQuery()) {
        shown = engine.CopyFilter();
        engine.ClearQuery();
    }
    // The walk runs over the personnel number, which the booking does not change, so a row keeps
    // its place in the order while it is written.
    SetOrder(UniqueIndex);
    for (GoTop(); !EOF_(); Skip()) {
        const std::string id = rtl::UpperCase(rtl::Trim(GetString("ID")));
        // Work groups have no holiday of their own; only blank and "M" rows are booked.
        if (!id.empty() && id != "M") continue;
        // A row locked elsewhere is noted by number and name and passed over, so one open record
        // does not stop the others.
        if (!RLock()) {
            result.skipped.push_back(GetTrimString("NR") + ", " + GetTrimString("NAME"));
            continue;
        }
        // The figures hold half days: they are booked as stored, never as whole days.
        const double rest = GetDouble("U_VORJAHR") + GetDouble("U_ANSPRUCH") - GetDouble("U_BEREITS");
        // With 2.5 days from last year, 30 due and 28 granted, 4.5 is carried over and the granted
        // days become 0. The rest must be computed before that reset. A second run would give 4.5
        // + 30 - 0 = 34.5, which is why the date of the last change is checked above.
        ReplaceDouble("U_VORJAHR", rest);
        ReplaceDouble("U_BEREITS", 0);
        // Each row is written before its lock is released, so others do not get hold of it half
        // booked.
        Commit();
        Unlock();
        ++result.booked;
    }
    // Filter, order and position are put back before speed mode ends, so the user returns to the
    // same list and row.
    if (shown) engine.ActivateFilter(*shown);
    SetOrder(order);
    if (recNo) Go(recNo);
    SetSpeedMode(false);
    // The rows that were booked must not be booked again by a repeated change: the time is kept.
    TableIni().WriteFloat("Urlaub", "Jahreswechsel", now);
    if (result.skipped.empty()) {
        tables::ShowTableInfo("Fertig.");
    } else {
        std::string names;
        for (const std::string& s : result.skipped)
            names += "\r\n" + s;
        tables::ShowTableWarning(
            "Der Resturlaub folgender Mitarbeiter wurde nicht umgebucht, weil ihre Daten gerade an einem "
            "anderen "
            "Platz bearbeitet werden:" +
            names + "\r\n\r\nBitte buchen Sie ihn von Hand um.");
    }
    return result;
}

}  // namespace documents
