/*
 * Runs the material table: its fields and indexes, calculated sale prices, queries, report fields
 * and the hooks around saving and deleting. RecToRecord turns the current row into a position
 * record and RecordToRec writes one back; the report fields are built from that same record. A
 * query runs in two stages, first the filter text and then an optional group of material keys,
 * which IsMarked checks again row by row. Memo bytes travel beside the record in TransTX and
 * TransMeldTX, so they belong to the latest transfer. Insert and delete hooks note keys beforehand
 * and pass them to the suite library once the change is done.
 */
#include "documents/TabMat.h"

#include <cstring>

#include "documents/MatAusw.h"
#include "documents/RecordBlobs.h"
#include "documents/TabMLJOAdd.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/BraskoIntf.h"
#include "runtime/Rounding.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"
#include "tables/TXBlobs.h"
#include "tables/XBaseLiteral.h"
#include "ui/ItemFiles.h"

namespace documents {

using runtime::TPositionRec;
using tables::XBaseLiteral;

// clang-format off
const tables::TFieldRec MatFieldRecs[kMatNumFields] = {
    {"LIEFERANT", 'C', 3, 0, "Lief", 3, nullptr, 0x242},
    {"MATNR", 'C', 20, 0, "Material-Nr", 15, nullptr, 0x142},
    {"SUCH", 'C', 30, 0, "Suchbegriff", 15, nullptr, 0x2},
    {"KURZTEXT", 'C', 80, 0, "Kurztext", 50, nullptr, 0xa},
    {"ME", 'C', 5, 0, "ME", 5, nullptr, 0x2},
    {"ZEIT", 'N', 12, 5, "Zeit (min)", 8, "0.00###", 0x2},
    {"EUMATEK", 'N', 12, 5, "Einkauf", 10, "0.00###", 0x2},
    {"EUMATVK1", 'N', 12, 5, "Mat-VK 1", 10, "0.00###", 0x2},
    {"EUMATVK2", 'N', 12, 5, "Mat-VK 2", 10, "0.00###", 0x0},
    {"EUMATVK3", 'N', 12, 5, "Mat-VK 3", 10, "0.00###", 0x0},
    {"EUPAUSCH1", 'N', 12, 5, "Pauschalpreis", 10, "0.00###", 0x0},
    {"EULISTENPR", 'N', 12, 5, "Listenpreis", 10, "0.00###", 0x0},
    {"EULOHNSEK", 'N', 7, 2, "Lohnsatz EK", 10, "0.00", 0x2},
    {"EULOHNS1", 'N', 7, 2, "Lohnsatz 1", 10, "0.00", 0x2},
    {"EULOHNS2", 'N', 7, 2, "Lohnsatz 2", 10, "0.00", 0x0},
    {"EULOHNS3", 'N', 7, 2, "Lohnsatz 3", 10, "0.00", 0x0},
    {"VK1", 'N', 12, 5, "VK 1", 10, "0.00###", 0x3},
    {"VK2", 'N', 12, 5, "VK 2", 10, "0.00###", 0x1},
    {"VK3", 'N', 12, 5, "VK 3", 10, "0.00###", 0x1},
    {"ALTLIEF1", 'C', 3, 0, nullptr, 3, nullptr, 0x4},
    {"ALTMATNR1", 'C', 20, 0, "Alternativ-Nr", 15, nullptr, 0x0},
    {"ALTLIEF2", 'C', 3, 0, nullptr, 3, nullptr, 0x4},
    {"ALTMATNR2", 'C', 20, 0, nullptr, 15, nullptr, 0x4},
    {"CUKENNZ", 'N', 7, 3, "Cu-Kennzahl", 8, nullptr, 0x0},
    {"CUGEWICHT", 'N', 8, 3, "Cu-Gewicht", 6, "0.00#", 0x0},
    {"GEWICHT", 'N', 8, 3, "Gewicht", 6, "0.00#", 0x0},
    {"DINGEWICHT", 'N', 8, 3, "DIN-Gewicht", 6, "0.00#", 0x0},
    {"OBERFL", 'N', 10, 6, "Oberfläche", 8, "0.00####", 0x0},
    {"VOLUMEN", 'N', 10, 6, "Volumen", 8, "0.00####", 0x0},
    {"VERPEINH", 'C', 10, 0, "Verpackungseinheit", 8, nullptr, 0x0},
    {"MEJEVERP", 'N', 8, 2, "Menge je Verp.", 8, "0.00", 0x0},
    {"PREISEINH", 'N', 1, 0, "Preiseinheit", 2, nullptr, 0x0},
    {"RABGR", 'C', 4, 0, "Rabattgruppe", 3, nullptr, 0x0},
    {"HAUPTWG", 'C', 3, 0, "Haupt-WG", 3, nullptr, 0x0},
    {"WG", 'C', 4, 0, "Warengruppe", 3, nullptr, 0x0},
    {"KOSTENART", 'N', 2, 0, "Kostenart", 10, nullptr, 0x0},
    {"EANNR", 'C', 15, 0, "EAN/GTIN", 10, nullptr, 0x2},
    {"ERLOESKTO", 'C', 7, 0, "Erlöskonto", 8, nullptr, 0x0},
    {"STRKLASSE", 'C', 2, 0, "Steuerklasse", 8, nullptr, 0x0},
    {"INLAGER", 'L', 1, 0, "im Lager", 2, nullptr, 0x0},
    {"ISFESTPR", 'L', 1, 0, "Festpreis", 2, nullptr, 0x0},
    {"SECME", 'C', 5, 0, "2. ME", 5, nullptr, 0x0},
    {"SECMEFAKT", 'N', 10, 6, "ME-Faktor", 6, nullptr, 0x0},
    {"METALLID", 'C', 5, 0, nullptr, 0, nullptr, 0x4},
    {"ANLAGEDAT", 'D', 8, 0, "angelegt am", 9, nullptr, 0x800},
    {"LASTWANTED", 'D', 8, 0, "letzte Benutzung", 9, nullptr, 0x2000},
    {"USER", 'C', 4, 0, nullptr, 0, nullptr, 0x8004},
    {"CHANGED", 'N', 12, 6, "letzte Änderung", 15, nullptr, 0x4000},
    {"PREISHIST", 'M', 10, 0, "Preis-Historie", 0, nullptr, 0x4},
    {"MELDUNG", 'M', 10, 0, "Meldung", 0, nullptr, 0x20004},
    {"TXDATA", 'M', 10, 0, "Langtext", 0, nullptr, 0x10004},
};

#define MAT_ND ".not.deleted()"
#define MAT_LA ".not.deleted().and.INLAGER"
// Six sort orders appear twice with equal keys, once for the rows not deleted and once, as SLA...,
// for those with INLAGER set as well. A change to a key belongs in both. The Q entries have no
// condition and so also cover deleted rows. The array size is fixed by kMatNumIndexes: one entry
// too many does not compile, while a missing one leaves an empty entry at the end.
const tables::TIndexRec MatIndexRecs[kMatNumIndexes] = {
    {"SNR", "UPPER(LIEFERANT+MATNR)", MAT_ND, "Material-Nr", 2},
    {"SSUCH", "UPPER(SUCH+LIEFERANT+MATNR)", MAT_ND, "Suchbegriff", 3},
    {"SBEZ", "UPPER(LEFT(NOCTRL(KURZTEXT),40))", MAT_ND, "  Kurztext "},
    {"SNR1", "UPPER(MATNR+LIEFERANT)", MAT_ND, "Mat-Nr unabhängig vom Lieferant", 2},
    {"SEANNR", "UPPER(EANNR+LIEFERANT+MATNR)", MAT_ND, "  EAN-Nr  ", 37},
    {"SWESE", "UPPER(LIEFERANT+ALTMATNR1+MATNR)", MAT_ND, "Alternativ-Nr", 21},
    {"SLANR", "UPPER(LIEFERANT+MATNR)", MAT_LA},
    {"SLASUCH", "UPPER(SUCH+LIEFERANT+MATNR)", MAT_LA},
    {"SLABEZ", "UPPER(LEFT(NOCTRL(KURZTEXT),40))", MAT_LA},
    {"SLANR1", "UPPER(MATNR+LIEFERANT)", MAT_LA},
    {"SLAEANNR", "UPPER(EANNR+LIEFERANT+MATNR)", MAT_LA},
    {"SLAWESE", "UPPER(LIEFERANT+ALTMATNR1+MATNR)", MAT_LA},
    {"QLIEF", "UPPER(LIEFERANT)"},
    {"QNR", "UPPER(MATNR)"},
    {"QSUCH", "UPPER(SUCH)"},
    {"QERLOESKTO", "UPPER(ERLOESKTO)"},
    {"QHWG", "UPPER(HAUPTWG)"},
    {"QWG", "UPPER(WG)"},
    {"QRABGR", "UPPER(RABGR)"},
    {"QKOSTART", "KOSTENART"},
    {"QISFESTPR", "ISFESTPR"},
    {"QEANNR", "UPPER(EANNR)"},
};
#undef MAT_ND
#undef MAT_LA
// clang-format on

namespace {

tables::TTableDef MatDef(std::string directory) {
    tables::TTableDef d;
    d.TableName = "material09.dbf";
    d.DirEntry = runtime::deMat;
    d.DatabaseName = std::move(directory);
    d.FieldRecs = MatFieldRecs;
    d.NumFields = kMatNumFields;
    d.IndexRecs = MatIndexRecs;
    d.NumIndexes = kMatNumIndexes;
    d.sDBFName = "Material";
    d.sArtikel = "das";
    d.sEndung = "es";
    d.sEndungMehrzahl = "ien";
    d.sName = "Material";
    // RecToRecord clears and fills a whole TPositionRec, so a transfer buffer has to be at least
    // this large.
    d.TransRecSize = sizeof(TPositionRec);
    d.TransMsg = kMatTransMsg;
    d.UniqueIndex = 1;
    d.UniqueStart = "00001";
    d.IDForQueryTable = "MAT";
    return d;
}

// False as long as no options object exists. The option decides whether additional data is copied
// with a new row and whether it is reorganised; deleting does not ask for it.
bool UseZweitsprache() {
    return runtime::VrOptions && runtime::VrOptions->GetBoolEntry(runtime::beUseZweitsprache);
}

// Two decimals apply when no options are loaded, so prices can be calculated without them.
int MatNK() {
    return runtime::VrOptions ? runtime::VrOptions->GetIntEntry(runtime::ieMatNK) : 2;
}

std::string Left(std::string_view s, std::size_t n) {
    return rtl::Utf8Left(s, n);
}

// Builds a key in the form the group list uses: upper case and padded with blanks to
// kMatKeyLength. For example "001" and "ab12" become "001AB12" plus blanks. IsMarked compares with
// ==, so padding and case must match what QueryByRecord does to the group entries.
std::string KeyOf(const std::string& lief, const std::string& nr) {
    return rtl::PadRight(rtl::UpperCase(lief + nr), kMatKeyLength);
}

}  // namespace

// Mind the order of the arguments: this function takes the minutes before the wage rate,
// SumCostsRounded the rate before the minutes. Both are doubles, so the compiler would not notice
// a swap.
double MatSalePrice(int matNK, double matVK, double zeitMinutes, double lohnsatz) {
    return runtime::SumCostsRounded(runtime::RoundingFactorOfDecimals(matNK), 0, 0, matVK, lohnsatz,
                                    zeitMinutes);
}

TNbxMatTable::TNbxMatTable(std::string directory) : TNbxTXTable(MatDef(std::move(directory))) {
    LLFileMask = "mat??";
    TNbxMatTable::SQLSetAuswDlgClass();
}

void TNbxMatTable::SQLSetAuswDlgClass() {
    AuswDlgClass = [](vcl::TComponent* owner) { return new TMatAuswDlg(owner); };
}

// The number picks matching fields: 2 takes EUMATVK2 and EULOHNS2, while ZEIT is shared by all
// three prices. A number outside 1 to 3 gives 0 instead of asking for a field that does not exist.
double TNbxMatTable::CalcVK(int i) {
    if (i < 1 || i > 3) return 0;
    const std::string n = std::to_string(i);
    return MatSalePrice(MatNK(), GetDouble("EUMATVK" + n), GetDouble("ZEIT"), GetDouble("EULOHNS" + n));
}

void TNbxMatTable::SetupSpecialFields() {
    TNbxTXTable::SetupSpecialFields();
    // The pointers are kept because DoOnCalcFields needs them again for each calculation. One may
    // be null if the field is absent; the users check for that.
    VK1Field = FindField("VK1");
    VK2Field = FindField("VK2");
    VK3Field = FindField("VK3");
    if (tables::TField* k = FindField("KOSTENART")) {
        k->LeftAligned = true;
        // Shows the name of the cost type for display but the bare number otherwise, so that
        // editing works on the stored value.
        k->OnGetText = [](tables::TField& f, std::string& text, bool display) {
            text = display ? ui::KostenArtenList()->Name(f.AsInteger()) : f.AsString();
        };
    }
}

// The base class loads first, so a name set in the options wins over the label from the field
// configuration. An empty name leaves that label alone.
void TNbxMatTable::LoadFieldConfig() {
    TNbxTXTable::LoadFieldConfig();
    tables::TField* k = FindField("KOSTENART");
    if (!k || !runtime::VrOptions) return;
    std::string label = runtime::VrOptions->GetStringEntry(runtime::seNameOfKostenArt);
    if (!label.empty()) k->SetDisplayLabel(label);
}

// The prices are set before the base class runs, so whatever it does there already finds them
// calculated.
void TNbxMatTable::DoOnCalcFields() {
    tables::TField* vk[] = {VK1Field, VK2Field, VK3Field};
    for (int i = 0; i < 3; ++i)
        if (vk[i]) vk[i]->SetAsFloat(CalcVK(i + 1));
    TNbxTXTable::DoOnCalcFields();
}

// Copies the current row into a cleared TPositionRec. The amounts are read in euro into Kosten[1]
// and converted from there into Kosten[0]. Text and message are read just on request, because they
// go into members of the table and not into the record.
void TNbxMatTable::RecToRecord(void* record, bool needBlobs) {
    if (!record) return;
    TPositionRec& r = *static_cast<TPositionRec*>(record);
    // Fields without an assignment below stay zero, among them the blob slots when no memos are
    // wanted.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.ID = 'M';
    // Supplier numbers are three characters with leading zeros: "7" becomes "007", and a blank one
    // becomes "000". RecordToRec pads in the same way, so a round trip keeps the key.
    r.Lief_Gew = rtl::PadLeft(Left(GetTrimString("LIEFERANT"), 3), 3, '0');
    r.Nr = GetTrimString("MATNR");
    r.Such = GetTrimString("SUCH");
    r.Kurztext = GetTrimString("KURZTEXT");
    // The table has no quantity field, so an article starts with a quantity of one.
    r.Menge = 1.0;
    const std::string me = Left(GetTrimString("ME"), 5);
    r.ME = me;
    r.Zeit = GetDouble("ZEIT");
    runtime::TPosCurKosten& euro = r.Kosten[1];
    euro.LohnsatzEK = GetDouble("EULOHNSEK");
    euro.LohnsatzVK[0] = GetDouble("EULOHNS1");
    euro.LohnsatzVK[1] = GetDouble("EULOHNS2");
    euro.LohnsatzVK[2] = GetDouble("EULOHNS3");
    euro.MatEK = GetDouble("EUMATEK");
    euro.MatVK[0] = GetDouble("EUMATVK1");
    euro.MatVK[1] = GetDouble("EUMATVK2");
    euro.MatVK[2] = GetDouble("EUMATVK3");
    euro.Pauschal = GetDouble("EUPAUSCH1");
    // The nine values in the national currency, then as stored.
    const double* from = &euro.LohnsatzEK;
    // Walks over nine doubles from LohnsatzEK on, in source and target alike. This relies on
    // TPosCurKosten holding the purchase rate, three sale rates, purchase price, three sale prices
    // and flat price next to each other; a field put between them would shift what gets converted.
    double* to = &r.Kosten[0].LohnsatzEK;
    for (int i = 0; i < 9; ++i)
        to[i] = runtime::FromEuroRounded(2, from[i]);
    r.EuListenPr = GetDouble("EULISTENPR");
    r.ListenPr = runtime::FromEuroRounded(2, r.EuListenPr);
    r.CuKennZ = GetDouble("CUKENNZ");
    r.CuGewicht = GetDouble("CUGEWICHT");
    r.Gewicht = GetDouble("GEWICHT");
    r.DinGewicht = GetDouble("DINGEWICHT");
    r.Oberfl = GetDouble("OBERFL");
    r.Volumen = GetDouble("VOLUMEN");
    r.InLager = GetLogical("INLAGER");
    r.VerpEinh = Left(GetTrimString("VERPEINH"), 10);
    r.MEJeVerp = GetDouble("MEJEVERP");
    r.PreisEinh = GetInteger("PREISEINH");
    r.RabGr = GetTrimString("RABGR");
    r.HauptWG = GetTrimString("HAUPTWG");
    r.WG = Left(GetTrimString("WG"), 4);
    r.KostenArt = GetInteger("KOSTENART");
    r.EANNr = GetTrimString("EANNR");
    r.ErloesKto = GetTrimString("ERLOESKTO");
    r.StrKlasse = GetTrimString("STRKLASSE");
    r.IsFestPr = GetLogical("ISFESTPR");
    r.AnlageDat = GetDate("ANLAGEDAT");
    r.LastWanted = GetDate("LASTWANTED");
    r.Changed = GetDouble("CHANGED");
    // Cleared even when no memos are wanted, so the texts of an earlier row cannot be taken for
    // those of this one.
    TransTX.clear();
    TransMeldTX.clear();
    if (needBlobs) {
        // The bytes stay with the table until the next transfer; the slots stay placeholders.
        TransTX = BlobToAnsiString("TXDATA");
        TransMeldTX = BlobToAnsiString("MELDUNG");
        r.BlobSize = RecordBlobLength(TransTX);
        r.TXFormat = static_cast<runtime::TTXFormat>(TXBlobKindOfString(TransTX));
        r.MeldBlobSize = RecordBlobLength(TransMeldTX);
        r.MeldFormatted = IsTXBlob(TransMeldTX);
    }
    r.RecNo = static_cast<std::int32_t>(RecNo());
    r.SecME = Left(GetTrimString("SECME"), 5);
    r.SecMEFakt = GetDouble("SECMEFAKT");
    // The unit goes into the record twice, as the current one and as the original one, both cut to
    // five characters.
    r.OrgME = me;
    r.MetallID = Left(GetTrimString("METALLID"), 5);
}

// Writes a position record into the fields of the current row. Neither Append, Edit nor Post is
// called here, so that is up to the caller. The two flags protect stored values: keepEK the
// purchase price and purchase wage rate, keepZeit the time. The memo bytes come in as separate
// arguments because the record holds just their lengths.
void TNbxMatTable::RecordToRec(const TPositionRec* rec, bool keepEK, bool keepZeit, std::string_view txBlob,
                               std::string_view meldBlob) {
    if (!rec) return;
    const TPositionRec& r = *rec;
    ReplaceString("LIEFERANT", rtl::PadLeft(rtl::Trim(r.Lief_Gew.Str()), 3, '0'));
    ReplaceString("MATNR", rtl::UpperCase(r.Nr.Str()));
    // An empty search term leaves the stored one in place, unlike the other texts, which are also
    // written when empty.
    if (!r.Such.IsEmpty()) ReplaceString("SUCH", r.Such.Str());
    ReplaceString("KURZTEXT", r.Kurztext.Str());
    ReplaceString("ME", r.ME.Str());
    if (!keepZeit) ReplaceDouble("ZEIT", r.Zeit);
    // Just the euro amounts are stored; those in Kosten[0] are derived and are not read back.
    const runtime::TPosCurKosten& e = r.Kosten[1];
    if (!keepEK) {
        ReplaceDouble("EULOHNSEK", e.LohnsatzEK);
        ReplaceDouble("EUMATEK", e.MatEK);
    }
    for (int i = 0; i < 3; ++i) {
        ReplaceDouble("EULOHNS" + std::to_string(i + 1), e.LohnsatzVK[i]);
        ReplaceDouble("EUMATVK" + std::to_string(i + 1), e.MatVK[i]);
    }
    ReplaceDouble("EUPAUSCH1", e.Pauschal);
    ReplaceDouble("EULISTENPR", r.EuListenPr);
    ReplaceDouble("CUKENNZ", r.CuKennZ);
    ReplaceDouble("CUGEWICHT", r.CuGewicht);
    ReplaceDouble("GEWICHT", r.Gewicht);
    ReplaceDouble("DINGEWICHT", r.DinGewicht);
    ReplaceDouble("OBERFL", r.Oberfl);
    ReplaceDouble("VOLUMEN", r.Volumen);
    ReplaceBoolean("INLAGER", r.InLager);
    ReplaceString("VERPEINH", r.VerpEinh.Str());
    ReplaceDouble("MEJEVERP", r.MEJeVerp);
    ReplaceInteger("PREISEINH", r.PreisEinh);
    ReplaceString("RABGR", r.RabGr.Str());
    ReplaceString("HAUPTWG", r.HauptWG.Str());
    ReplaceString("WG", r.WG.Str());
    ReplaceInteger("KOSTENART", r.KostenArt);
    ReplaceString("EANNR", r.EANNr.Str());
    ReplaceString("ERLOESKTO", r.ErloesKto.Str());
    ReplaceString("STRKLASSE", r.StrKlasse.Str());
    ReplaceBoolean("ISFESTPR", r.IsFestPr);
    ReplaceString("SECME", r.SecME.Str());
    ReplaceDouble("SECMEFAKT", r.SecMEFakt);
    // Values up to 1 count as no date, so a record without a creation date does not overwrite the
    // stored one.
    if (r.AnlageDat > 1) ReplaceDate("ANLAGEDAT", r.AnlageDat);
    // The time of writing is stored, not the record's own Changed value.
    ReplaceDouble("CHANGED", rtl::Now());
    // A plain text's length counts a closing zero byte the text itself does not hold.
    auto part = [](std::string_view blob, std::int32_t size) {
        // The length is limited to the bytes present: "Langer Text" has 11 bytes and a length of
        // 12, so 11 are taken. A length of zero or less gives an empty text even if bytes were
        // passed.
        if (size <= 0) return std::string_view();
        return blob.substr(0, std::min<std::size_t>(blob.size(), static_cast<std::size_t>(size)));
    };
    AnsiStringToBlob("TXDATA", part(txBlob, r.BlobSize));
    AnsiStringToBlob("MELDUNG", part(meldBlob, r.MeldBlobSize));
}

// --- Queries ----------------------------------------------------------------------------------

bool TNbxMatTable::QueryByRecord(const void* queryRec) {
    // Builds the filter text and, beside it, the readable description in AuswStrings, then runs
    // the query. Conditions are joined with .and., so each further entry narrows the result. A
    // null pointer returns false and leaves the previous query as it was.
    if (!queryRec) return false;
    const TMatQueryRec& q = *static_cast<const TMatQueryRec*>(queryRec);
    QueryStr.clear();
    AuswStrings.Clear();
    auto append = [&](const std::string& term) {
        if (!QueryStr.empty()) QueryStr += ".and.";
        QueryStr += term;
    };
    tables::TField& matnr = FieldByName("MATNR");
    if (!q.Lieferant.empty()) {
        AddQueryTerm(Left(q.Lieferant, 3), FieldByName("LIEFERANT"), false, {}, true);
        // The number range belongs to the supplier's numbers.
        const std::string von = rtl::UpperCase(q.VonNr), bis = rtl::UpperCase(q.BisNr);
        const std::string width = std::to_string(matnr.Size());
        // The lower bound is filled up with blanks and the upper one with Z to the width of the
        // field. From "100" to "200" therefore also finds "200ABC", since that sorts before
        // "200ZZZ...". With just a first number the search is for numbers beginning with it; a
        // last number alone adds no condition.
        if (!von.empty() && !bis.empty()) {
            append("UPPER(MATNR)>=PADR(" + XBaseLiteral(von) + "," + width + "," + XBaseLiteral(" ") +
                   ").and.UPPER(MATNR)<=PADR(" + XBaseLiteral(bis) + "," + width + "," + XBaseLiteral("Z") +
                   ")");
            AuswStrings.Add("von " + matnr.DisplayLabel() + "  " + q.VonNr + "  bis  " + q.BisNr);
        } else if (!von.empty()) {
            append("UPPER(MATNR)=" + XBaseLiteral(von));
            AuswStrings.Add(matnr.DisplayLabel() + " beginnend mit " + q.VonNr);
        }
    }
    AddQueryTerm(q.Such, FieldByName("SUCH"), false, {}, true);
    AddQueryTerm(q.ErloesKto, FieldByName("ERLOESKTO"), true, {}, true);
    AddQueryTerm(q.HauptWG, FieldByName("HAUPTWG"), false, {}, true);
    AddQueryTerm(q.WG, FieldByName("WG"), false, {}, true);
    AddQueryTerm(q.RabGr, FieldByName("RABGR"), false, {}, true);
    // Zero or less means no choice of cost type and adds no term.
    if (q.KostenArt > 0) AddRangeQueryTerm(q.KostenArt, 0, FieldByName("KOSTENART"), {}, {});
    AddQueryTerm(q.EANNr, FieldByName("EANNR"), false, {}, true);
    if (q.OnlyFestpreis) {
        append("ISFESTPR");
        AuswStrings.Add("nur Festpreispositionen");
    }
    // Tested independently of the option above; with both set, the two terms exclude each other
    // and no row fits.
    if (q.NoFestpreis) {
        append(".not.ISFESTPR");
        AuswStrings.Add("keine Festpreispositionen");
    }
    // The group is copied: caption unchanged, keys upper-cased and padded.
    sqlGroupList_.clear();
    // Entry 0 is the caption and the keys start at 1; each loop over this list depends on that.
    if (!q.Gruppe.empty()) {
        sqlGroupList_.push_back(q.Gruppe.front());
        for (std::size_t i = 1; i < q.Gruppe.size(); ++i)
            sqlGroupList_.push_back(rtl::PadRight(rtl::UpperCase(rtl::Trim(q.Gruppe[i])), kMatKeyLength));
    }
    // Group and flag are set before the early return, because IsMarked reads the group even when
    // no search is run here.
    groupPending_ = !sqlGroupList_.empty();
    if (QueryByRecordOnlyMarkes) return true;
    return ExecutePreparedQuery();
}

// Runs the filter first and then narrows its result to the group keys. The second stage is skipped
// if nothing was found or if the list holds no key after its caption. The flag stays set, so
// running the prepared query again applies the group again.
bool TNbxMatTable::ExecutePreparedQuery() {
    SetSpeedMode(true);
    bool found = TNbxTXTable::ExecutePreparedQuery();
    if (found && groupPending_ && sqlGroupList_.size() > 1) {
        rtl::TStringList keys;
        for (std::size_t i = 1; i < sqlGroupList_.size(); ++i)
            keys.Add(sqlGroupList_[i]);
        found = QueryByUniqueList(&keys, "Gruppe = " + sqlGroupList_.front(), true);
    }
    // Reached with or without a match, so the speed mode does not stay on after an empty result.
    SetSpeedMode(false);
    return found;
}

// The base class decides first; a group can then just take rows away. The row's key is compared
// with the entries one by one, so the effort grows with the size of the group.
bool TNbxMatTable::IsMarked() {
    if (!TNbxTXTable::IsMarked()) return false;
    if (sqlGroupList_.empty()) return true;
    const std::string key = KeyOf(GetTrimString("LIEFERANT"), GetTrimString("MATNR"));
    for (std::size_t i = 1; i < sqlGroupList_.size(); ++i)
        if (sqlGroupList_[i] == key) return true;
    return false;
}

// Gives the group as one condition for the selection: two keys A and B become LIEFERANT+MATNR
// IN(A,B), or NOT IN(A,B) when negated. Without keys nothing is added and the description stays
// empty.
void TNbxMatTable::SQLGetSpecialFilter(rtl::TStringList& list, bool negate, std::string& auswText) {
    auswText.clear();
    if (sqlGroupList_.size() <= 1) return;
    std::string line = negate ? "LIEFERANT+MATNR NOT IN(" : "LIEFERANT+MATNR IN(";
    for (std::size_t i = 1; i < sqlGroupList_.size(); ++i) {
        if (i > 1) line += ",";
        line += XBaseLiteral(sqlGroupList_[i]);
    }
    list.Add(line + ")");
    auswText = negate ? "NICHT " + sqlGroupList_.front() : sqlGroupList_.front();
}

// Translates name=value lines into a query record. GRUPPE may occur several times: the first line
// supplies the caption and the later ones the keys, so their order matters. For the other names
// the last line wins. Unknown names and empty values are passed over, and an empty list returns
// false.
bool TNbxMatTable::QueryByList(const rtl::TStringList* list, bool) {
    if (!list || list->Count() == 0) return false;
    TMatQueryRec q;
    std::vector<std::string> group;
    for (int i = 0; i < list->Count(); ++i) {
        const std::string name = rtl::UpperCase(rtl::Trim(list->Names(i)));
        const std::string value = list->ValueFromIndex(i);
        if (value.empty()) continue;
        if (name == "GRUPPE")
            group.push_back(value);
        else if (name == "LIEFERANT")
            q.Lieferant = value;
        else if (name == "SUCH")
            q.Such = value;
        else if (name == "HAUPTWG")
            q.HauptWG = value;
        else if (name == "WG")
            q.WG = value;
    }
    q.Gruppe = std::move(group);
    return QueryByRecord(&q);
}

// --- Report -------------------------------------------------------------------------------------

void TNbxMatTable::DefineLLVars(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) {
    TNbxTXTable::DefineLLVars(ll, mode, isEuro);
    // The supplier list is loaded once and then kept for as long as the table lives, so suppliers
    // added later do not show up in it.
    if (!liefList_) {
        liefList_ = std::make_unique<rtl::TStringList>();
        runtime::FillLieferantenList(liefList_.get());
    }
}

// Writes the cost fields from a record, not from the table, under the prefix p. isEuro selects the
// set of amounts; the time is the same in both.
void DefineArticleCostFields(tables::TReportTarget& ll, const TPositionRec& r, std::string_view p,
                             bool isEuro) {
    using tables::TReportValue;
    const runtime::TPosCurKosten& k = r.Kosten[isEuro ? 1 : 0];
    auto number = [&](const std::string& name, double v) {
        ll.DefineField(name, TReportValue::Number(v), p);
    };
    number("Zeit", r.Zeit);
    number("EK", k.MatEK);
    for (int i = 0; i < 3; ++i)
        number("VK" + std::to_string(i + 1), k.MatVK[i]);
    number("Pauschal", k.Pauschal);
    number("LohnsatzEK", k.LohnsatzEK);
    for (int i = 0; i < 3; ++i)
        number("Lohnsatz" + std::to_string(i + 1), k.LohnsatzVK[i]);
}

void DefineArticleDataFields(tables::TReportTarget& ll, const TPositionRec& r, std::string_view p,
                             bool isEuro) {
    using tables::TReportValue;
    auto text = [&](const char* name, const std::string& v) {
        ll.DefineField(name, TReportValue::Text(v), p);
    };
    auto number = [&](const char* name, double v) { ll.DefineField(name, TReportValue::Number(v), p); };
    auto flag = [&](const char* name, bool v) { ll.DefineField(name, TReportValue::Bool(v), p); };
    // The list price lies outside Kosten and therefore needs its own choice of currency.
    number("ListenPreis", isEuro ? r.EuListenPr : r.ListenPr);
    number("CuKennzahl", r.CuKennZ);
    number("CuGewicht", r.CuGewicht);
    number("Gewicht", r.Gewicht);
    number("DIN-Gewicht", r.DinGewicht);
    number("Oberfläche", r.Oberfl);
    number("Volumen", r.Volumen);
    flag("InLager", r.InLager);
    text("VerpEinheit", r.VerpEinh.Str());
    number("MengeJeVerp", r.MEJeVerp);
    number("PreisEinheit", r.PreisEinh);
    text("RabattGruppe", r.RabGr.Str());
    text("HauptWG", r.HauptWG.Str());
    text("WG", r.WG.Str());
    number("KostenArtNr", r.KostenArt);
    // A cost type of 0 gives an empty name without asking the list.
    text("KostenArt", r.KostenArt > 0 ? ui::KostenArtenList()->Name(r.KostenArt) : std::string());
    text("EANNr", r.EANNr.Str());
    text("ErlösKonto", r.ErloesKto.Str());
    text("Steuerklasse", r.StrKlasse.Str());
    flag("Festpreis", r.IsFestPr);
    text("SecME", r.SecME.Str());
    number("SecMEFakt", r.SecMEFakt);
}

// Defines each text twice, plain and as RTF, from the same bytes. A null pointer leaves out the
// pair, which spares the conversion for texts the report does not use.
void DefineArticleTextFields(tables::TReportTarget& ll, std::string_view p, const std::string* langtext,
                             const std::string* meldung) {
    using tables::TReportValue;
    auto pair = [&](const char* plain, const char* rtf, const std::string& blob) {
        ll.DefineField(plain, TReportValue::Text(TXBlobToPlainText(blob)), p);
        ll.DefineField(rtf, TReportValue::Rtf(TXBlobToRTF(blob, {}, 0)), p);
    };
    if (langtext) pair("Langtext", "LangtextRTF", *langtext);
    if (meldung) pair("Meldung", "MeldungRTF", *meldung);
}

void TNbxMatTable::DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) {
    using tables::TReportValue;
    TNbxTXTable::DefineLLFields(ll, mode, isEuro);
    // The supplier list is used below without a check, so it has to exist even if DefineLLVars was
    // not called before.
    if (!liefList_) DefineLLVars(ll, mode, isEuro);
    const char* p = "Mat";
    // Asks for the plain and the RTF name, since a report may use just one of them. The memos are
    // read if at least one of the four names is in use.
    const bool withText = ll.IsFieldUsed("Langtext", p) || ll.IsFieldUsed("LangtextRTF", p);
    const bool withMeldung = ll.IsFieldUsed("Meldung", p) || ll.IsFieldUsed("MeldungRTF", p);
    TPositionRec r{};
    // In the empty mode the record stays zeroed, so the fields are defined without reading a row.
    // Otherwise this call also fills TransTX and TransMeldTX, which are used at the end.
    if (mode != tables::TLLDefineMode::lldmEmpty) RecToRecord(&r, withText || withMeldung);
    const runtime::TPosCurKosten& k = r.Kosten[isEuro ? 1 : 0];
    auto text = [&](const char* name, const std::string& v) {
        ll.DefineField(name, TReportValue::Text(v), p);
    };
    auto date = [&](const char* name, rtl::TDateTime v) { ll.DefineField(name, TReportValue::Date(v), p); };
    const std::string lief = r.Lief_Gew.Str();
    std::string liefName;
    // Takes the first entry that begins with the supplier number and cuts the name out from
    // position 5. The test for an empty number is needed because an empty text is the beginning of
    // every entry; that happens with the empty record, as RecToRecord pads a blank supplier to
    // "000".
    for (int i = 0; i < liefList_->Count(); ++i)
        if (!lief.empty() && (*liefList_)[i].rfind(lief, 0) == 0) {
            liefName = rtl::Utf8Copy((*liefList_)[i], 5, std::string::npos);
            break;
        }
    text("Lief", lief);
    text("LiefName", liefName);
    text("Nr", r.Nr.Str());
    text("Such", r.Such.Str());
    text("Kurztext", r.Kurztext.Str());
    text("ME", r.ME.Str());
    DefineArticleCostFields(ll, r, p, isEuro);
    // These totals pass 0 as rounding factor and follow the currency of the report, while CalcVK
    // uses the decimals from the options and the euro fields. The two can therefore differ in the
    // last digits.
    for (int i = 0; i < 3; ++i)
        ll.DefineField(
            "GesamtVK" + std::to_string(i + 1),
            TReportValue::Number(runtime::SumCostsRounded(0, 0, 0, k.MatVK[i], k.LohnsatzVK[i], r.Zeit)), p);
    DefineArticleDataFields(ll, r, p, isEuro);
    date("AnlageDatum", r.AnlageDat);
    date("LetzteBenutzung", r.LastWanted);
    date("ÄnderDatum", r.Changed);
    DefineArticleTextFields(ll, p, withText ? &TransTX : nullptr, withMeldung ? &TransMeldTX : nullptr);
}

// --- Additional data in the suite library ------------------------------------------------------

void TNbxMatTable::DoBeforeInsert() {
    // The key has to be read before the base class goes on, while the current row is still the one
    // being copied. An empty table has no such row.
    const std::string source = IsEmpty() ? std::string() : EvalString("UPPER(LIEFERANT+MATNR)");
    TNbxTXTable::DoBeforeInsert();
    // Stays empty unless the option is on and the new row really copies the old one; DoAfterPost
    // takes that as the sign to do nothing.
    NrToCopy = UseZweitsprache() && CopyOnAppend() ? source : std::string();
}

// Copying waits until after the save, because the user can change the number up to then and only
// now is the new key final. NrToCopy is cleared in any case, so a later save of an edited row does
// not copy again.
void TNbxMatTable::DoAfterPost() {
    TNbxTXTable::DoAfterPost();
    if (!NrToCopy.empty() && UseZweitsprache())
        runtime::BraskoData().BraskoCopyMatZusatz('M', NrToCopy, EvalString("UPPER(LIEFERANT+MATNR)"));
    NrToCopy.clear();
}

// Notes supplier and number while the row is still current; after deletion the fields would no
// longer belong to it.
void TNbxMatTable::DoBeforeDelete() {
    LiefToDelete = GetString("LIEFERANT");
    NrToDelete = GetString("MATNR");
    TNbxTXTable::DoBeforeDelete();
}

void TNbxMatTable::DoAfterDelete() {
    TNbxTXTable::DoAfterDelete();
    // Runs after the base class has finished the deletion, with the key noted before it. The
    // members are emptied afterwards so they cannot be used for another row.
    runtime::BraskoData().BraskoDeleteMatZusatz('M', LiefToDelete, NrToDelete, 1);
    LiefToDelete.clear();
    NrToDelete.clear();
}

// Adds the material's additional table and its memo file to the backup. The two lists belong
// together by position, so each live file needs its copy pushed in the same step. If the table
// does not exist, both lists stay as the base class left them.
void TNbxMatTable::GetBackupFiles(std::vector<std::string>& live, std::vector<std::string>& copies) {
    TNbxTXTable::GetBackupFiles(live, copies);
    const std::string dir = rtl::IncludeTrailingPathDelimiter(DatabaseName());
    const std::string add = rtl::ResolveFileName(dir, "MATADD.DBF");
    if (!rtl::FileExists(add)) return;
    const std::string save = dir + "SAVE" + rtl::PathDelim;
    live.push_back(add);
    // The name is taken from the resolved path, so the copy in SAVE is spelled like the live file.
    copies.push_back(save + rtl::ExtractFileName(add));
    const std::string memo = rtl::ResolveFileName(dir, "MATADD.FPT");
    live.push_back(memo);
    copies.push_back(save + rtl::ExtractFileName(memo));
}

bool TNbxMatTable::ConvertImportRecord(xbase::Table& source, std::vector<std::uint8_t>& image,
                                       tables::TImportVersion version, const std::vector<int>&) {
    // Just imports of version iv1 that have a CUGEWICHT field need converting; others pass through
    // unchanged.
    if (version != tables::TImportVersion::iv1 || source.FieldIndex("CUGEWICHT") < 0) return true;
    // A blank weight is left as it is and is not turned into a written 0.
    if (rtl::Trim(source.GetAnsi("CUGEWICHT")).empty()) return true;
    xbase::ImageFields f(Engine(), image.data());
    // The old value is divided by ten, so 12.5 becomes 1.25. The field position is looked up in
    // the target table, because the image has its layout and the source may order its fields
    // differently.
    f.ReplaceDouble(Engine().FieldIndex("CUGEWICHT"), source.GetDouble("CUGEWICHT") / 10);
    return true;
}

bool TNbxMatTable::ReorgRelations() {
    bool ok = TNbxTXTable::ReorgRelations();
    if (!UseZweitsprache()) return ok;
    // The library is told to release its tables before the additional table is opened and packed
    // here; keep this order.
    runtime::BraskoData().BraskoReleaseTables();
    // Uses this table's own directory, so the additional file beside it is packed even when the
    // directory was given explicitly.
    TNbxMLJOAddTable add('M', DatabaseName());
    // The call stands before ok so that && cannot skip it: the additional table is reorganised
    // even if the base class reported a failure, and the result is true just when both succeeded.
    return add.PackAndNewIndex() && ok;
}

}  // namespace documents
