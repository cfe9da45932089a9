/*
 * Describes the master-data tables and moves their rows into and out of the suite's fixed-layout
 * records. Make joins the columns bound to a record with a table's own fields, MdSpec keeps one
 * finished description per kind, and DefOf hands it to the table base class. FindKey goes through
 * OpenKeyed and MdKeyValue, so a search meets the first index in the form it is stored in.
 * RowToRecord and RecordToRow walk the same column list in opposite directions; text is UTF-8 on
 * the table side and CP1252 in the records.
 */
#include "masterdata/MdTables.h"

#include <cstring>

#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"

namespace masterdata {

using runtime::TAdressenRec;
using runtime::TFloskelRec;
using tables::ffMandatory;
using tables::ffUnique;
using tables::ffVisible;
using tables::TFieldRec;
using tables::TIndexRec;

namespace {

// The dBase type letters: C for text, L for logical, D for a day, N for numbers. Int and Double
// both end in the default, so they differ just by their decimals.
char FieldType(TColKind kind) {
    switch (kind) {
        case TColKind::Str:
        case TColKind::Char:
            return 'C';
        case TColKind::Bool:
            return 'L';
        case TColKind::Date:
            return 'D';
        default:
            return 'N';
    }
}

// Bound columns come before the table's own fields, and the first field of all has to be the key,
// because FindKey takes its width from there. Own fields are not in `columns`: the record
// conversions pass them by, and code reads and writes them by name.
TMdTableSpec Make(std::string file, std::vector<TColumn> columns, std::vector<TFieldRec> own,
                  std::vector<TIndexRec> indexes) {
    TMdTableSpec s;
    s.fileName = std::move(file);
    s.columns = std::move(columns);
    for (const TColumn& c : s.columns) {
        std::uint8_t width = c.width;
        // Fallback widths for numbers declared without one; a given width stays, such as the 6
        // with 2 decimals of RABATT.
        if (c.kind == TColKind::Int && width == 0) width = 10;
        if (c.kind == TColKind::Double && width == 0) width = 12;
        // The test for an empty list runs before the element is added, so the first column alone
        // becomes mandatory. The field name also serves as its title.
        s.fields.emplace_back(c.field, FieldType(c.kind), width, c.decimals, c.field, 0, nullptr,
                              s.fields.empty() ? ffVisible | ffMandatory : ffVisible);
    }
    for (TFieldRec& f : own)
        s.fields.push_back(f);
    s.indexes = std::move(indexes);
    return s;
}

// Offsets of the date members (TDateTime is a double; Col() would store it as a number).
std::size_t AdrOffset(const rtl::TDateTime TAdressenRec::*m) {
    // offsetof needs a member's name and cannot take a pointer to member, so the distance is
    // measured on a real object. It is static, so it is built once.
    static const TAdressenRec probe{};
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*m)) -
                                    reinterpret_cast<const char*>(&probe));
}

TMdTableSpec AdressenSpec() {
    using R = TAdressenRec;
    // The order here is the order of the fields in the file, and NR has to stay first as the key.
    // A new name must fit dBase's limit of ten characters. CHANGED goes through Col with six
    // decimals and so keeps a fraction of a day, which a D field such as ANLAGEDAT cannot hold.
    return Make("mdadress.dbf",
                {
                    StrCol("NR", &R::Nr),
                    Col("ID", &R::ID),
                    StrCol("SUCH", &R::Such),
                    StrCol("FA_TITEL", &R::Fa_Titel),
                    StrCol("NAME", &R::Name),
                    StrCol("NAME2", &R::Name2),
                    StrCol("HERRFRAU", &R::HerrFrau),
                    StrCol("ANREDE", &R::BriefAnrede),
                    StrCol("ANSPRECH", &R::Ansprech),
                    StrCol("STRASSE", &R::Strasse),
                    StrCol("PLZ", &R::PLZ),
                    StrCol("ORT", &R::Ort),
                    StrCol("LAND", &R::Land),
                    StrCol("TEL", &R::Tel),
                    StrCol("FAX", &R::Fax),
                    StrCol("FUNK_PRIV", &R::Funk_Priv),
                    StrCol("EMAIL", &R::eMail),
                    StrCol("EMAIL_ERNG", &R::eMail_ERng),
                    StrCol("WWW", &R::WWW),
                    StrCol("USTIDNR", &R::UstIDNr),
                    StrCol("EIGENKDNR", &R::EigenKdNr),
                    StrCol("PREISGRP", &R::PreisGrp),
                    Col("ZAHLART", &R::ZahlArt),
                    Col("ZAHLZIEL", &R::ZahlZiel, 4),
                    Col("RABATT", &R::Rabatt, 6, 2),
                    Col("SKONTO", &R::Skonto, 6, 2),
                    Col("SKONTOTAGE", &R::SkontoTage, 4),
                    StrCol("RECHANSCHR", &R::RechAnschr),
                    StrCol("LIEFANSCHR", &R::LiefAnschr),
                    Col("STEUERKZ", &R::SteuerKZ),
                    Col("GEWERBL", &R::Gewerblich),
                    Col("BRUTTOFAKT", &R::BruttoFakt),
                    Col("INAKTIV", &R::Inaktiv),
                    StrCol("PERSNR", &R::PersNr),
                    StrCol("SUCHALT", &R::SuchALT),
                    StrCol("HERRFRAUA", &R::HerrFrauALT),
                    StrCol("ANSPRALT", &R::AnsprechALT),
                    Col("USERECHAN", &R::UseRechAnschr),
                    StrCol("ZUSATZ_1", &R::Zusatz_1),
                    StrCol("ZUSATZ_2", &R::Zusatz_2),
                    StrCol("ZUSATZ_3", &R::Zusatz_3),
                    StrCol("ZUSATZ_4", &R::Zusatz_4),
                    StrCol("ZUSATZ_5", &R::Zusatz_5),
                    StrCol("ZUSATZ_6", &R::Zusatz_6),
                    StrCol("ZUSATZ_7", &R::Zusatz_7),
                    StrCol("ZUSATZ_8", &R::Zusatz_8),
                    StrCol("ZUSATZ_9", &R::Zusatz_9),
                    StrCol("ZUSATZ_10", &R::Zusatz_10),
                    Col("KM", &R::km, 6),
                    StrCol("BRANCHE", &R::Branche),
                    StrCol("ART", &R::Art),
                    StrCol("BLZ", &R::BLZ),
                    StrCol("BANK", &R::Bank),
                    StrCol("KONTO", &R::Konto),
                    StrCol("KONTOINH", &R::KontoInhaber),
                    StrCol("IBAN", &R::IBAN),
                    StrCol("SWIFT", &R::SWIFT),
                    StrCol("SEPAMANDAT", &R::SEPAMandat),
                    DateCol("SEPADAT", AdrOffset(&R::SEPAMandatDat)),
                    StrCol("FIBUNR", &R::FibuNr),
                    StrCol("EXTADR", &R::ExtAdr),
                    Col("DONTMAHN", &R::DontMahn),
                    Col("KENNZ", &R::Kennz, 10),
                    DateCol("GEBURTSTAG", AdrOffset(&R::Geburtstag)),
                    DateCol("ANLAGEDAT", AdrOffset(&R::AnlageDat)),
                    Col("CHANGED", &R::Changed, 14, 6),
                },
                {
                    // Set when a shop created the address: a shop may refresh it later.
                    TFieldRec("SHOPKUNDE", 'L', 1, 0, "Shopkunde", 0, nullptr, ffVisible),
                    // A prospect, not yet a customer.
                    TFieldRec("INTERESS", 'L', 1, 0, "Interessent", 0, nullptr, ffVisible),
                },
                {
                    TIndexRec("NR", "UPPER(NR)", ".not.deleted()", "Nummer"),
                    TIndexRec("NAME", "UPPER(NAME)", ".not.deleted()", "Name"),
                    TIndexRec("SUCH", "UPPER(SUCH)", ".not.deleted()", "Suchbegriff"),
                });
}

TMdTableSpec AnsprechSpec() {
    // No column is bound to a record, so RowToRecord and RecordToRow do nothing for this table.
    // STR pads the number on the left to four places, so contact 2 ("   2") sorts before contact
    // 10 ("  10"). FindKey pads to the five characters of ADRNR, the leading part of this index.
    return Make("mdanspr.dbf", {},
                {
                    TFieldRec("ADRNR", 'C', 5, 0, "Adresse", 0, nullptr, ffVisible | ffMandatory),
                    TFieldRec("LFDNR", 'N', 4, 0, "Nr", 0, nullptr, ffVisible),
                    TFieldRec("NAME", 'C', 72, 0, "Name", 0, nullptr, ffVisible),
                    TFieldRec("TEL", 'C', 25, 0, "Telefon", 0, nullptr, ffVisible),
                    TFieldRec("EMAIL", 'C', 50, 0, "E-Mail", 0, nullptr, ffVisible),
                },
                {TIndexRec("ADRNR", "UPPER(ADRNR)+STR(LFDNR,4)", ".not.deleted()", "Adresse")});
}

TMdTableSpec LieferantenSpec() {
    using R = runtime::TLieferantRec;
    // Both fields are bound to the record, so the conversions carry the whole row.
    return Make("mdlief.dbf", {StrCol("NR", &R::Nr), StrCol("NAME", &R::Name)}, {},
                {TIndexRec("NR", "UPPER(NR)", ".not.deleted()", "Nummer"),
                 TIndexRec("NAME", "UPPER(NAME)", ".not.deleted()", "Name")});
}

TMdTableSpec KontenSpec() {
    using R = runtime::TKontoRec;
    // STEUERKZ and ERLOES lie outside TKontoRec: a record filled by RowToRecord has the number and
    // the name, and whoever needs the tax key reads it from the row. STEUERKZ is as wide as NR in
    // mdsteuer.dbf, which it refers to.
    return Make("mdkonten.dbf", {StrCol("NR", &R::Nr), StrCol("NAME", &R::Name)},
                {
                    // The VAT key of a revenue account (table MDSTEUER).
                    TFieldRec("STEUERKZ", 'C', 3, 0, "Steuerschlüssel", 0, nullptr, ffVisible),
                    TFieldRec("ERLOES", 'L', 1, 0, "Erlöskonto", 0, nullptr, ffVisible),
                },
                {TIndexRec("NR", "UPPER(NR)", ".not.deleted()", "Nummer"),
                 TIndexRec("NAME", "UPPER(NAME)", ".not.deleted()", "Name")});
}

TMdTableSpec SteuerSpec() {
    // One row per VAT key and the day from which its rate holds.
    return Make("mdsteuer.dbf", {},
                {
                    TFieldRec("NR", 'C', 3, 0, "Schlüssel", 0, nullptr, ffVisible | ffMandatory),
                    TFieldRec("AB", 'D', 8, 0, "gültig ab", 0, nullptr, ffVisible),
                    TFieldRec("SATZ", 'N', 6, 2, "Satz", 0, nullptr, ffVisible),
                    TFieldRec("NAME", 'C', 40, 0, "Bezeichnung", 0, nullptr, ffVisible),
                },
                {TIndexRec("NR", "UPPER(NR)+DTOS(AB)", ".not.deleted()", "Schlüssel")});
}

TMdTableSpec FloskelnSpec() {
    using R = TFloskelRec;
    // TEXT is a memo: its 10 is the width of the reference kept in the row, not a limit on the
    // text. It is not bound to TFloskelRec, so RowToRecord leaves it out.
    return Make("mdflosk.dbf", {StrCol("NR", &R::Nr), Col("TYP", &R::Typ), StrCol("BEZ", &R::Bez)},
                {TFieldRec("TEXT", 'M', 10, 0, "Text", 0, nullptr, ffVisible)},
                {TIndexRec("NR", "UPPER(NR)", ".not.deleted()", "Nummer"),
                 TIndexRec("BEZ", "UPPER(BEZ)", ".not.deleted()", "Bezeichnung")});
}

// One layout for three tables of number and name. keyWidth also becomes the width FindKey pads to:
// 8 for mdkost.dbf, 3 for the other two.
TMdTableSpec KeyNameSpec(std::string file, std::uint8_t keyWidth, std::uint8_t nameWidth) {
    return Make(std::move(file), {},
                {
                    TFieldRec("NR", 'C', keyWidth, 0, "Nummer", 0, nullptr, ffVisible | ffMandatory),
                    TFieldRec("NAME", 'C', nameWidth, 0, "Bezeichnung", 0, nullptr, ffVisible),
                },
                {TIndexRec("NR", "UPPER(NR)", ".not.deleted()", "Nummer"),
                 TIndexRec("NAME", "UPPER(NAME)", ".not.deleted()", "Bezeichnung")});
}

TMdTableSpec BenutzerSpec() {
    // The key is NAME, not NR, as a login starts from the typed name. The 128 characters of PWHASH
    // equal crypto_pwhash_STRBYTES, which counts the closing NUL, so the text fits uncut. PWHASH
    // and RECHTE lack ffVisible.
    return Make("mduser.dbf", {},
                {
                    TFieldRec("NAME", 'C', 50, 0, "Name", 0, nullptr, ffVisible | ffMandatory),
                    TFieldRec("NR", 'C', 3, 0, "Nummer", 0, nullptr, ffVisible),
                    TFieldRec("KURZ", 'C', 4, 0, "Kürzel", 0, nullptr, ffVisible),
                    // libsodium's crypto_pwhash_str text; empty: no password.
                    TFieldRec("PWHASH", 'C', 128, 0, "Kennwort", 0, nullptr, 0),
                    // One "T" or "F" per right, in the order of the rights' numbers.
                    TFieldRec("RECHTE", 'C', runtime::kUserRechteCount, 0, "Rechte", 0, nullptr, 0),
                },
                {TIndexRec("NAME", "UPPER(NAME)", ".not.deleted()", "Name")});
}

}  // namespace

const TMdTableSpec& MdSpec(TMdKind kind) {
    // Indexed by the value of the kind, so the entries must stand in the order of TMdKind; a new
    // kind goes to the same place in both. The static list is built on first use and then stays
    // unchanged, which keeps the pointers DefOf takes into it valid.
    static const std::vector<TMdTableSpec> specs = {
        AdressenSpec(),
        AnsprechSpec(),
        LieferantenSpec(),
        KontenSpec(),
        SteuerSpec(),
        FloskelnSpec(),
        KeyNameSpec("mdkost.dbf", 8, 40),
        KeyNameSpec("mdzeitr.dbf", 3, 40),
        KeyNameSpec("mdlagort.dbf", 3, 40),
        BenutzerSpec(),
    };
    return specs[static_cast<std::size_t>(kind)];
}

namespace {
tables::TTableDef DefOf(TMdKind kind, std::string directory) {
    const TMdTableSpec& s = MdSpec(kind);
    tables::TTableDef def;
    def.TableName = s.fileName;
    def.DirEntry = runtime::deDaten;
    def.DatabaseName = std::move(directory);
    // Pointers into the static description, not copies of it: a description built locally would
    // leave them dangling.
    def.FieldRecs = s.fields.data();
    def.NumFields = static_cast<int>(s.fields.size());
    def.IndexRecs = s.indexes.data();
    def.NumIndexes = static_cast<int>(s.indexes.size());
    // The names without the extension: "mdkost.dbf" gives "mdkost".
    def.sDBFName = rtl::ChangeFileExt(s.fileName, "");
    def.sName = def.sDBFName;
    def.NeverCopyOnAppend = true;
    return def;
}
}  // namespace

TMdTable::TMdTable(TMdKind kind, std::string directory)
    : tables::TNbxTable(DefOf(kind, std::move(directory))), kind_(kind) {
    AutoCreate = true;
}

// May be called again on an open table. The order is set each time, so a caller that switched to
// another index gets the key order back. Index 1 is the first of the description, and in each
// description its expression begins with the first field. False when the table does not open or
// the index cannot be set.
bool TMdTable::OpenKeyed() {
    if (!Active() && !Open()) return false;
    if (!InSpeedMode()) SetSpeedMode(true);
    return SetOrder(1);
}

// The index holds the upper-cased field with its trailing blanks, so the search text needs the
// same shape: "a12" for a width of 5 becomes "A12" and two blanks.
std::string MdKeyValue(const std::string& key, std::size_t width) {
    std::string k = rtl::UpperCase(rtl::TrimRight(key));
    std::size_t chars = rtl::Utf8Length(k);
    // Counted in characters, not bytes, since an umlaut takes two bytes in UTF-8 but one place in
    // the field. A longer key is cut to the field: "1234567" searches as "12345" at a width of 5.
    if (chars > width) return rtl::Utf8Left(k, width);
    return k + std::string(width - chars, ' ');
}

// On success the table stands on the row found, so the Get calls or Edit can follow at once.
bool TMdTable::FindKey(const std::string& key) {
    if (!OpenKeyed()) return false;
    const TFieldRec& first = Spec().fields.front();
    // A blank key would be padded to a field full of blanks and could hit a row without a key.
    if (rtl::Trim(key).empty()) return false;
    return Seek(MdKeyValue(key, first.W)) && !EOF_();
}

// The table must stand on the wanted row, and `record` must be of the type whose offsets the
// description holds; the void pointer cannot check that. Members without a column keep their
// value, so callers pass a zeroed record.
void TMdTable::RowToRecord(void* record) {
    auto* base = static_cast<char*>(record);
    for (const TColumn& c : Spec().columns) {
        char* p = base + c.offset;
        switch (c.kind) {
            case TColKind::Str: {
                // A Pascal short string: the length in the first byte, then c.width bytes of text
                // without a closing NUL. Converting comes before measuring, as "Köln" has five
                // bytes in UTF-8 but four in CP1252, so p[0] becomes 4. The memset removes what a
                // longer earlier text left behind the new one.
                std::string bytes = rtl::Utf8ToCp1252(rtl::TrimRight(GetString(c.field)));
                std::size_t n = bytes.size() < c.width ? bytes.size() : c.width;
                p[0] = static_cast<char>(n);
                std::memset(p + 1, 0, c.width);
                std::memcpy(p + 1, bytes.data(), n);
                break;
            }
            case TColKind::Char: {
                // A blank field means no character and becomes NUL in the record; RecordToRow
                // turns NUL back into an empty text.
                std::string bytes = rtl::Utf8ToCp1252(GetString(c.field));
                *p = bytes.empty() || bytes[0] == ' ' ? '\0' : bytes[0];
                break;
            }
            case TColKind::Bool:
                *p = GetLogical(c.field) ? 1 : 0;
                break;
            case TColKind::Int: {
                std::int32_t v = GetInteger(c.field);
                // memcpy works at any offset, while a cast to an int pointer would need an aligned
                // member.
                std::memcpy(p, &v, sizeof v);
                break;
            }
            case TColKind::Double:
            case TColKind::Date: {
                // A date is a double in the record as well, so both kinds copy the same eight
                // bytes and differ just in the call that reads the field.
                double v = c.kind == TColKind::Date ? GetDate(c.field) : GetDouble(c.field);
                std::memcpy(p, &v, sizeof v);
                break;
            }
        }
    }
}

// Sets field values and nothing more: the caller begins with Edit or Append and ends with Post, as
// WriteUser does around its own Replace calls. Fields outside the bound columns keep what the row
// has.
void TMdTable::RecordToRow(const void* record) {
    const auto* base = static_cast<const char*>(record);
    for (const TColumn& c : Spec().columns) {
        const char* p = base + c.offset;
        switch (c.kind) {
            case TColKind::Str: {
                // Through an unsigned byte, because char may be signed and a length of 200 would
                // turn negative and then into a huge size. The limit below keeps a wrong length
                // byte from reading past the member.
                std::size_t n = static_cast<std::uint8_t>(p[0]);
                if (n > c.width) n = c.width;
                ReplaceString(c.field, rtl::Cp1252ToUtf8(std::string_view(p + 1, n)));
                break;
            }
            case TColKind::Char:
                ReplaceString(c.field, *p ? rtl::Cp1252ToUtf8(std::string_view(p, 1)) : std::string());
                break;
            case TColKind::Bool:
                // Any nonzero byte counts as true, though RowToRecord writes just 0 or 1.
                ReplaceBoolean(c.field, *p != 0);
                break;
            case TColKind::Int: {
                std::int32_t v;
                std::memcpy(&v, p, sizeof v);
                ReplaceInteger(c.field, v);
                break;
            }
            case TColKind::Double:
            case TColKind::Date: {
                double v;
                std::memcpy(&v, p, sizeof v);
                // The same bytes go to a different call: ReplaceDouble would put the plain day
                // number into a field meant for a date.
                if (c.kind == TColKind::Date)
                    ReplaceDate(c.field, v);
                else
                    ReplaceDouble(c.field, v);
                break;
            }
        }
    }
}

}  // namespace masterdata
