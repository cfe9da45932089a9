// The variable sets of the report wrapper: the general set and the six record sets. Report
// projects refer to these names, so names, kinds and order are fixed.
#include <array>

#include "launcher/LauncherOptions.h"
#include "launcher/NbxL13.h"
#include "platform/rtl/Text.h"
#include "runtime/DokNr.h"
#include "runtime/Rounding.h"
#include "runtime/SuiteContext.h"
#include "runtime/TextHelpers.h"
#include "tables/TXBlobs.h"
#include "ui/ColorItemFiles.h"
#include "ui/ItemFiles.h"

namespace launcher {

namespace {

// The lookup is a function-local static, so it is built on first use and one object serves the
// setter and the reader alike. Both go through the returned reference; a copy here would lose what
// SetTravelZoneLookup stores.
TTravelZoneLookup& TravelZoneLookup() {
    static TTravelZoneLookup lookup;
    return lookup;
}

// A template over the capacity, so that record fields of different declared lengths go through the
// same helper.
template <std::size_t N>
std::string S(const rtl::ShortString<N>& s) {
    return s.Str();
}
// A one-character field; the character 0 is no text.
std::string C(char c) {
    // The byte is read as Windows-1252 and may grow in UTF-8: 0xE4 (ä) becomes two bytes, while
    // 'K' stays one.
    return c ? rtl::Cp1252ToUtf8(std::string(1, c)) : std::string();
}

// Gives the name of a document kind without the blanks around the table entry. The kind comes as a
// plain number from the record, so both ends are checked before it indexes the table; a number
// outside gives empty text.
std::string KindName(int kind) {
    if (kind < 0 || kind >= runtime::kAllDokTypCount) return {};
    return rtl::Trim(runtime::DokTypNames[kind]);
}

// The range here ends at kDokTypHigh, not at kAllDokTypCount as in KindName. The check has to come
// before the cast, since a number from a record may lie outside TDokTyp. Without a mask of its own
// a kind gets the empty one, and DefineDokRecVars passes that on to DokNrKeyToDisplay.
std::string NumberMask(int kind) {
    if (kind < 0 || kind > runtime::kDokTypHigh) return {};
    return Opt().GetDokNrMasks(static_cast<runtime::TDokTyp>(kind));
}

}  // namespace

// Replaces the lookup for the whole process, not for a single job. Handing in an empty one brings
// back the state in which TravelZoneText gives empty text.
void SetTravelZoneLookup(TTravelZoneLookup lookup) {
    TravelZoneLookup() = std::move(lookup);
}

// The lookup is tested before it is called, because it stays unset until SetTravelZoneLookup has
// run. The distance goes in as the record has it; what counts as a zone is left to the lookup.
std::string TravelZoneText(int km) {
    return TravelZoneLookup() ? TravelZoneLookup()(km) : std::string();
}

// Defines the two forms of one blob, RTF and plain text, under two names. With whenUsed a form is
// left out unless the project uses its name; without it both are defined and the project is not
// asked. withFont hands the default font and size from the options to the RTF conversion,
// otherwise an empty name and size 0 go in. plainFirst turns the order round, which matters
// because the order of the variables is fixed for the projects.
void TNbxLL::DefineBlobPair(std::string_view rtfName, std::string_view plainName, const std::string* blob,
                            std::string_view praefix, bool whenUsed, bool withFont, bool plainFirst) {
    // The short circuit skips the question to the project when whenUsed is false. The answer is
    // kept, since the early return and the lambda below both need it.
    const bool rtfUsed = !whenUsed || IsVariableUsed(rtfName, praefix);
    const bool plainUsed = !whenUsed || IsVariableUsed(plainName, praefix);
    if (!rtfUsed && !plainUsed) return;  // the blob is not even read
    // A null blob counts as an empty text, so the variables still exist in the project. The empty
    // string is a static object, so that both arms of the choice are lvalues and the reference
    // binds without copying a long blob.
    static const std::string none;
    const std::string& b = blob ? *blob : none;
    // The two steps are lambdas so that their order can be chosen below while each keeps its own
    // test for use. Each conversion runs inside its test, so an unused form costs nothing.
    auto rtf = [&] {
        if (rtfUsed)
            DefineRTFVariable(
                rtfName,
                withFont ? ::TXBlobToRTF(b, OptS(runtime::seDefaultFont), OptI(runtime::ieDefaultFontSize))
                         : ::TXBlobToRTF(b, "", 0),
                praefix);
    };
    auto plain = [&] {
        if (plainUsed) DefineVariable(plainName, ::TXBlobToPlainText(b), praefix);
    };
    // For one blob with both forms in use, the address set gets Bemerkung and then BemerkungASCII,
    // the position set Langtext and then LangtextRTF.
    if (plainFirst) {
        plain();
        rtf();
    } else {
        rtf();
        plain();
    }
}

// Defines the set that needs no record: company data from the options, the current client and user
// from the suite context, and the count of the job. Its names live under two prefixes, Allgemein
// and Allgemein.Path.
void TNbxLL::DefineAllgemeinVars() {
    const char* p = "Allgemein";
    using namespace runtime;
    // The currency name follows the IsEuro flag of the job, so the flag must be set before this
    // runs.
    DefineVariable("Währung", Opt().GetWaehrung(IsEuro), p);
    static const std::pair<const char*, TStringEntries> texts[] = {
        {"Firmenanschrift", seFirmenanschrift},
        {"Firmenname", seFirmenname},
        {"Erstellungsort", seErstellungsort},
        {"Name1", seName1},
        {"Name2", seName2},
        {"Strasse", seStrasse},
        {"PLZ", sePLZ},
        {"Ort", seOrt},
        {"Land", seLand},
        {"Tel", seTel},
        {"Fax", seFax},
        {"EMail", seEMail},
        {"UStIdNr", seUStIdNr},
    };
    // The table order is the order of definition. A new entry in the middle would shift the names
    // after it.
    for (const auto& [name, entry] : texts)
        DefineVariable(name, OptS(entry), p);
    DefineVariable("Mandant", Suite().Mandant(), p);
    DefineVariable("Benutzer", Suite().UserName(), p);
    DefineVariable("BenutzerKurz", Suite().UserShortName(), p);
    // RecCount is read at this moment, so the number is the one known when the set is defined.
    DefineNumVariable("Anzahl", RecCount(), p);
    DefineVariable("NumFmtStr", "--- --- --&.&&", p);
    DefineVariable("BezeichnungProjekt", OptS(seNameOfKtr), p);
    DefineVariable("BezeichnungKostenart", OptS(seNameOfKostenArt), p);
    DefineNumVariable("KupferTagesnotierung", OptD(deDefCuNot), p);
    static const std::pair<const char*, TDirEntries> paths[] = {
        {"Adressen", deAdr}, {"Material", deMat}, {"Leistung", deLst}, {"Jumbo", deJum}, {"Floskel", deFlo},
    };
    // The directories get the longer prefix, so the first one is Allgemein.Path.Adressen and
    // cannot clash with a name directly under Allgemein.
    for (const auto& [name, entry] : paths)
        DefineVariable(name, Suite().DirEntry(entry), "Allgemein.Path");
}

// Defines an address under the prefix p, which lets one project hold several addresses side by
// side. The caller keeps ownership of rec and blobs. blobsAvailable says whether the blob
// variables should exist at all; blobs may be null even then, and the texts are empty in that
// case.
void TNbxLL::DefineAdrRecVars(const runtime::TAdressenRec* rec, std::string_view p, bool blobsAvailable,
                              const TLLBlobs* blobs) {
    // A null record defines nothing, not even empty variables, so the names are missing under this
    // prefix.
    if (!rec) return;
    const runtime::TAdressenRec& a = *rec;
    DefineVariable("ID", C(a.ID), p);
    DefineVariable("Nr", S(a.Nr), p);
    DefineVariable("Such", S(a.Such), p);
    DefineVariable("Firma_Titel", S(a.Fa_Titel), p);
    DefineVariable("Name1", S(a.Name), p);
    DefineVariable("Name2", S(a.Name2), p);
    const std::string herrFrau = S(a.HerrFrau), ansprech = S(a.Ansprech);
    // The blank is added in each case. Without a form of address the text therefore starts with
    // it, as in " Meier".
    DefineVariable("Ansprech", herrFrau + " " + ansprech, p);
    // Continues a letter opening whose adjective lacks its ending ("Sehr geehrt").
    std::string anrede = rtl::UpperCase(herrFrau) == "HERR" ? "er " : "e ";
    // Just the form of address is compared, in upper case, so "Herr" and "HERR" both give "er "
    // and other texts give "e ". The general "Damen und Herren" comes in when both fields are
    // empty; with a name alone the form of address stays empty. "Frau" and "Meier" give "e Frau
    // Meier".
    anrede += !herrFrau.empty() || !ansprech.empty() ? herrFrau : std::string("Damen und Herren");
    anrede += " " + ansprech;
    DefineVariable("Anrede", anrede, p);
    // This is the salutation built by SalutationText from the whole record, separate from the
    // Anrede pieced together above.
    DefineVariable("BriefAnrede", runtime::SalutationText(a), p);
    DefineVariable("Strasse", S(a.Strasse), p);
    DefineVariable("PLZ", S(a.PLZ), p);
    DefineVariable("Ort", S(a.Ort), p);
    DefineVariable("Land", S(a.Land), p);
    DefineVariable("Tel", S(a.Tel), p);
    DefineVariable("Fax", S(a.Fax), p);
    DefineVariable("Funk_priv", S(a.Funk_Priv), p);
    DefineVariable("Branche", S(a.Branche), p);
    DefineVariable("Typ", S(a.Art), p);
    DefineVariable("BLZ", S(a.BLZ), p);
    DefineVariable("Bank", S(a.Bank), p);
    DefineVariable("Konto", S(a.Konto), p);
    DefineVariable("KontoInhaber", S(a.KontoInhaber), p);
    DefineVariable("IBAN", S(a.IBAN), p);
    DefineVariable("SWIFT", S(a.SWIFT), p);
    DefineVariable("SEPAMandat", S(a.SEPAMandat), p);
    DefineDateVariable("SEPAMandatDatum", a.SEPAMandatDat, p);
    DefineVariable("eMail", S(a.eMail), p);
    DefineVariable("WWW", S(a.WWW), p);
    DefineBoolVariable("BruttoFakt", a.BruttoFakt, p);
    DefineNumVariable("Rabatt", a.Rabatt, p);
    DefineNumVariable("Skonto", a.Skonto, p);
    DefineNumVariable("SkontoTage", a.SkontoTage, p);
    DefineVariable("PreisGrp", S(a.PreisGrp), p);
    DefineVariable("ZahlArt", C(a.ZahlArt), p);
    DefineNumVariable("ZahlZiel", a.ZahlZiel, p);
    DefineVariable("RechAnschr", S(a.RechAnschr), p);
    DefineVariable("RechAnschrBenutzen", C(a.UseRechAnschr), p);
    DefineVariable("LiefAnschr", S(a.LiefAnschr), p);
    DefineVariable("VertreterNr", S(a.PersNr), p);
    DefineVariable("Vermittler", S(a.ExtAdr), p);
    DefineVariable("EigenKdNr", S(a.EigenKdNr), p);
    DefineVariable("SteuerKZ", C(a.SteuerKZ), p);
    DefineVariable("UstIDNr", S(a.UstIDNr), p);
    DefineVariable("E_Rechnung", C(a.ERng), p);
    DefineVariable("eMail_E_Rechnung", S(a.eMail_ERng), p);
    // The record holds the number of the mark; the project gets its name from the color item list.
    DefineVariable("Kennzeichen", ui::GetAdrColorItems()->Name(a.Kennz), p);
    // The record has ten single fields here, not an array as in the contact and tenant records.
    // They are collected in order, because the position in this array gives the number in the
    // variable name.
    const std::string zusatz[10] = {S(a.Zusatz_1), S(a.Zusatz_2), S(a.Zusatz_3), S(a.Zusatz_4),
                                    S(a.Zusatz_5), S(a.Zusatz_6), S(a.Zusatz_7), S(a.Zusatz_8),
                                    S(a.Zusatz_9), S(a.Zusatz_10)};
    for (int i = 0; i < 10; ++i)
        DefineVariable("Zusatz" + std::to_string(i + 1), zusatz[i], p);
    DefineNumVariable("km", a.km, p);
    // The zone table is read only for a project that shows the zone.
    if (IsVariableUsed("Fahrzone", p)) DefineVariable("Fahrzone", TravelZoneText(a.km), p);
    DefineDateVariable("Geburtstag", a.Geburtstag, p);
    DefineDateVariable("AnlageDatum", a.AnlageDat, p);
    DefineDateVariable("KontaktDatum", a.KontaktDat, p);
    DefineDateVariable("Wiedervorlage", a.WVorlage, p);
    DefineVariable("WiedervorlageZeit", S(a.WVZeit), p);
    DefineVariable("DATEV-Nr", S(a.FibuNr), p);
    DefineBoolVariable("Inaktiv", a.Inaktiv, p);
    DefineDateVariable("ÄnderDatum", a.Changed, p);
    // Two conditions must hold: the caller has the blobs, and the job is not in expression mode.
    // After that DefineBlobPair still asks the project for each name, so of the four variables
    // just the used ones appear, at the end of the set.
    if (blobsAvailable && !EvaluateExpressionMode) {
        DefineBlobPair("Bemerkung", "BemerkungASCII", blobs ? &blobs->remark : nullptr, p, true, true);
        DefineBlobPair("Meldung", "MeldungASCII", blobs ? &blobs->message : nullptr, p, true, true);
    }
}

// Defines a contact person with the same rules for a null record and for missing blobs as the
// address set, but with its own names: the remark is BemerkungRTF here, not Bemerkung.
void TNbxLL::DefineAnsprechRecVars(const runtime::TAnsprechRec* rec, std::string_view p, bool blobsAvailable,
                                   const TLLBlobs* blobs) {
    if (!rec) return;
    const runtime::TAnsprechRec& a = *rec;
    DefineVariable("AdrNr", S(a.AdrNr), p);
    DefineVariable("HerrFrau", S(a.HerrFrau), p);
    DefineVariable("Titel", S(a.Titel), p);
    DefineVariable("Vorname", S(a.Vorname), p);
    DefineVariable("Name", S(a.Name), p);
    DefineVariable("Tätigkeit", S(a.Taetigkeit), p);
    DefineVariable("Abteilung", S(a.Abteilung), p);
    DefineVariable("Position", S(a.Position), p);
    DefineVariable("Tel", S(a.Tel), p);
    DefineVariable("Fax", S(a.Fax), p);
    DefineVariable("Funk_Priv", S(a.Funk_Priv), p);
    DefineVariable("EMail", S(a.eMail), p);
    DefineVariable("WWW", S(a.WWW), p);
    DefineDateVariable("Geburtstag", a.Geburtstag, p);
    DefineVariable("BriefAnrede", S(a.BriefAnrede), p);
    // The array counts from 0 and the names from 1, so Zusatz[9] becomes Zusatz10.
    for (int i = 0; i < 10; ++i)
        DefineVariable("Zusatz" + std::to_string(i + 1), S(a.Zusatz[i]), p);
    DefineBoolVariable("Inaktiv", a.Inaktiv, p);
    // Unlike the address set, this one does not look at EvaluateExpressionMode and does not ask
    // the project for use: with blobs available both forms are defined, RTF first.
    if (blobsAvailable)
        DefineBlobPair("BemerkungRTF", "BemerkungASCII", blobs ? &blobs->remark : nullptr, p, false, true);
}

// The tenant set resembles the contact set but has a property, a postal address and a date, and no
// Inaktiv.
void TNbxLL::DefineMieterRecVars(const runtime::TMieterRec* rec, std::string_view p, bool blobsAvailable,
                                 const TLLBlobs* blobs) {
    if (!rec) return;
    const runtime::TMieterRec& m = *rec;
    DefineVariable("AdrNr", S(m.AdrNr), p);
    DefineVariable("Liegenschaft", S(m.Liegenschaft), p);
    DefineVariable("HerrFrau", S(m.HerrFrau), p);
    DefineVariable("Titel", S(m.Titel), p);
    DefineVariable("Vorname", S(m.Vorname), p);
    DefineVariable("Name", S(m.Name), p);
    DefineVariable("Strasse", S(m.Strasse), p);
    DefineVariable("PLZ", S(m.PLZ), p);
    DefineVariable("Ort", S(m.Ort), p);
    DefineVariable("Tel", S(m.Tel), p);
    DefineVariable("Fax", S(m.Fax), p);
    DefineVariable("Funk_Priv", S(m.Funk_Priv), p);
    DefineVariable("EMail", S(m.eMail), p);
    DefineVariable("WWW", S(m.WWW), p);
    DefineDateVariable("Datum", m.Datum, p);
    DefineVariable("BriefAnrede", S(m.BriefAnrede), p);
    for (int i = 0; i < 10; ++i)
        DefineVariable("Zusatz" + std::to_string(i + 1), S(m.Zusatz[i]), p);
    // As for the contact, both forms are defined whatever the project uses and also in expression
    // mode.
    if (blobsAvailable)
        DefineBlobPair("BemerkungRTF", "BemerkungASCII", blobs ? &blobs->remark : nullptr, p, false, true);
}

// Defines a staff member. The rates for cost and sale follow the currency of the job; the other
// amounts have one field each and are passed on as they are.
void TNbxLL::DefinePersRecVars(const runtime::TPersonalRec* rec, std::string_view p, bool blobsAvailable,
                               const TLLBlobs* blobs) {
    if (!rec) return;
    const runtime::TPersonalRec& r = *rec;
    DefineVariable("ID", C(r.ID), p);
    DefineVariable("Pers-Nr", S(r.Nr), p);
    DefineVariable("Adr-Nr", S(r.AdrNr), p);
    DefineVariable("Name", S(r.Name), p);
    DefineVariable("Tätigkeit", S(r.Taetigkeit), p);
    DefineVariable("Tel", S(r.Tel), p);
    DefineVariable("Fax", S(r.Fax), p);
    DefineVariable("EMail", S(r.eMail), p);
    // The record keeps the wage rates in both currencies.
    DefineNumVariable("LohnsatzEK", IsEuro ? r.ELohnsatzEK : r.LohnsatzEK, p);
    // Both currencies have an array of three sale rates, and one flag picks the array for all
    // three, so Lohnsatz1 to Lohnsatz3 never mix currencies.
    for (int i = 0; i < 3; ++i)
        DefineNumVariable("Lohnsatz" + std::to_string(i + 1), IsEuro ? r.ELohnsatzVK[i] : r.LohnsatzVK[i], p);
    DefineNumVariable("Stundenlohn", r.Lohnzahlg, p);
    DefineNumVariable("Gehalt", r.Gehalt, p);
    DefineNumVariable("Produktivität", r.Produktiv, p);
    DefineVariable("Lohngruppe", S(r.LohnGr), p);
    DefineVariable("Qualifikation", S(r.Quali), p);
    DefineVariable("Zeitregime", S(r.ZeitRegi), p);
    DefineNumVariable("UrlaubAnspruch", r.U_Anspruch, p);
    DefineNumVariable("UrlaubVorjahr", r.U_Vorjahr, p);
    DefineNumVariable("UrlaubGewährt", r.U_Bereits, p);
    DefineNumVariable("SonderUrlaub", r.U_Sonder, p);
    DefineDateVariable("DatumEintritt", r.Eintritt, p);
    DefineDateVariable("DatumAustritt", r.Austritt, p);
    DefineNumVariable("Überstunden", r.Ueber_Std, p);
    DefineNumVariable("Monatssoll", r.Monatssoll, p);
    DefineVariable("KV-Nr", S(r.KVNr), p);
    DefineVariable("SV-Nr", S(r.SVNr), p);
    // The employers'-liability number has a field of its own in the record.
    DefineVariable("Berufsgen-Nr", S(r.BerGenNr), p);
    DefineVariable("Steuer_ID", S(r.SteuerID), p);
    const std::string zusatz[5] = {S(r.Zusatz_1), S(r.Zusatz_2), S(r.Zusatz_3), S(r.Zusatz_4), S(r.Zusatz_5)};
    for (int i = 0; i < 5; ++i)
        DefineVariable("Zusatz" + std::to_string(i + 1), zusatz[i], p);
    DefineBoolVariable("inaktiv", r.Inaktiv, p);
    // The staff remark is handed on as it is: no conversion, no RTF twin, no question for use and
    // no check of expression mode. A null blobs gives an empty text.
    if (blobsAvailable) DefineVariable("Bemerkung", blobs ? blobs->remark : std::string(), p);
}

// Defines a document. The kind steers much of it: how the number is formed, and whether the
// project variables, the additional fields and TAR exist. A project file for one kind can
// therefore lack names that another kind has.
void TNbxLL::DefineDokRecVars(const runtime::TDokumentRec* rec, std::string_view p, bool blobsAvailable,
                              const TLLBlobs* blobs) {
    if (!rec) return;
    const runtime::TDokumentRec& d = *rec;
    const int kind = d.DokTyp;
    // Amounts go from the currency of the document to that of the job and are rounded to 2 places.
    // Each new amount has to pass through here; rates must not.
    auto money = [&](double v) { return runtime::ConvertCurrencyRounded(d.IsEuro, IsEuro, 2, v); };
    DefineVariable("ID", std::string(1, runtime::DokTypLetter(kind)), p);
    DefineVariable("Name", S(d.Name), p);
    DefineVariable("Typ", KindName(kind), p);
    // The number is formed in one of three ways. High kinds and dteAnl show the record name
    // unchanged, dtText and dteFrmd show TypUndNr, and the rest turn the name from its key form
    // into the display form with the mask of their kind. The first test comes before the others,
    // so a kind above 20 never reaches the mask.
    std::string nummer;
    if (kind > 20 || kind == runtime::dteAnl)
        nummer = S(d.Name);
    else if (kind == runtime::dtText || kind == runtime::dteFrmd)
        nummer = S(d.TypUndNr);
    else
        nummer = runtime::DokNrKeyToDisplay(S(d.Name), NumberMask(kind));
    DefineVariable("Nummer", nummer, p);
    DefineVariable("ProjektName", S(d.ProjName), p);
    DefineVariable("ProjektNummer", S(d.ProjNummer), p);
    DefineVariable("BezugID", std::string(1, runtime::DokTypLetter(d.BezugTyp)), p);
    DefineVariable("BezugName", S(d.BezugName), p);
    DefineVariable("BezugTyp", KindName(d.BezugTyp), p);
    // The related document takes the mask of its own kind, not that of this document. Its number
    // has no special cases: BezugName goes through the conversion whatever BezugTyp is.
    DefineVariable("BezugNummer", runtime::DokNrKeyToDisplay(S(d.BezugName), NumberMask(d.BezugTyp)), p);
    DefineVariable("Kunde", S(d.Kunde), p);
    DefineVariable("Titel", S(d.TypUndNr), p);
    DefineVariable("Betreff", S(d.Betreff), p);
    DefineDateVariable("Datum", d.Datum, p);
    DefineNumVariable("Netto", money(d.Netto), p);
    DefineNumVariable("MwSt", money(d.USt), p);
    // A percentage, so it is passed on without money(): 19 stays 19 in either currency.
    DefineNumVariable("MwStSatz", d.UStSatz, p);
    DefineNumVariable("AbschlägeNetto", money(d.AbsNetto), p);
    DefineNumVariable("AbschlägeUst", money(d.AbsUst), p);
    DefineNumVariable("AbschlägeBrutto", money(d.AbsBrutto), p);
    DefineNumVariable("Betrag", money(d.Betrag), p);
    DefineBoolVariable("ErstelltInEuro", d.IsEuro, p);
    DefineNumVariable("StatusNr", d.Status, p);
    DefineVariable("Status", ui::GetDokStati()->Name(d.Status), p);
    DefineBoolVariable("InRA", d.InRA, p);
    DefineDateVariable("ErstelltAm", d.ErstellDat, p);
    DefineDateVariable("PostausgangAm", d.PostAusDat, p);
    DefineDateVariable("WiedervorlageAm", d.WVorlage, p);
    DefineVariable("Versandart", ui::VersandArtenList()->Name(d.VersandArt), p);
    DefineVariable("WiedervorlageZeit", S(d.WVZeit), p);
    DefineVariable("VertreterNr", S(d.PersNr), p);
    DefineVariable("VermittlerNr", S(d.ExtAdr), p);
    DefineVariable("Konto", S(d.Konto), p);
    DefineVariable("KST", S(d.KST), p);
    // A project file reuses two fields: PostAusDat is its end and AbsNetto its budget. Both have
    // already gone out above as PostausgangAm and AbschlägeNetto, so these are further names for
    // the same values.
    if (kind == runtime::dtProj) {
        DefineDateVariable("Ende", d.PostAusDat, p);
        DefineNumVariable("Budget", money(d.AbsNetto), p);
        DefineBoolVariable("Buchungssperre", d.Gesperrt, p);
    }
    DefineBoolVariable("HatAbleitung", d.HatAbleit, p);
    DefineBoolVariable("Fremd", d.Fremd, p);
    // The additional fields exist for kinds below dteFrmd; dteFrmd itself is already excluded.
    if (kind < runtime::dteFrmd) {
        const std::string zusatz[5] = {S(d.Zusatz1), S(d.Zusatz2), S(d.Zusatz3), S(d.Zusatz4), S(d.Zusatz5)};
        for (int i = 0; i < 5; ++i)
            DefineVariable("Zusatz" + std::to_string(i + 1), zusatz[i], p);
    }
    // TAR exists for the two kinds dtRng and dtGut. For others the name is missing, which differs
    // from an empty value.
    if (kind == runtime::dtRng || kind == runtime::dtGut) DefineVariable("TAR", C(d.TAR), p);
    DefineDateVariable("ÄnderDatum", d.Changed, p);
    // The same two conditions as for the address, and again each form appears just when the
    // project uses it.
    if (blobsAvailable && !EvaluateExpressionMode) {
        DefineBlobPair("Bemerkung", "BemerkungASCII", blobs ? &blobs->remark : nullptr, p, true, true);
        DefineBlobPair("Meldung", "MeldungASCII", blobs ? &blobs->message : nullptr, p, true, true);
    }
}

// Defines a position with its prices. preisGrp counts from 0 and names the price group whose
// values also go out under the names ending in "gültig".
void TNbxLL::DefinePosRecVars(const runtime::TPositionRec* rec, std::string_view p, int preisGrp,
                              bool blobsAvailable, const TLLBlobs* blobs) {
    if (!rec) return;
    const runtime::TPositionRec& r = *rec;
    // Index 0 holds the costs in the old currency, index 1 those in euro. The prices below come
    // from this one set, so nothing is converted.
    const runtime::TPosCurKosten& k = r.Kosten[IsEuro ? 1 : 0];
    // A group outside 0 to 2 is allowed and means that no group applies. The three variables for
    // the valid group are then left out, and the arrays are not indexed with it.
    const bool group = preisGrp >= 0 && preisGrp <= 2;
    // The total of price group n: material and wage rate are taken by group, equipment and
    // external costs are the same for all groups, and r.Zeit goes in as the time for the wage. The
    // rounding is left to SumCostsRounded.
    auto gesamt = [&](int n) {
        return runtime::SumCostsRounded(0, k.MatVK[n], k.GerVK, k.FremdVK, k.LohnsatzVK[n], r.Zeit);
    };
    DefineVariable("ID", C(r.ID), p);
    DefineVariable("Lief/Gew", S(r.Lief_Gew), p);
    DefineVariable("Nr", S(r.Nr), p);
    DefineVariable("Such", S(r.Such), p);
    DefineVariable("Kurztext", S(r.Kurztext), p);
    DefineNumVariable("Menge", r.Menge, p);
    DefineVariable("ME", S(r.ME), p);
    DefineNumVariable("Zeit", r.Zeit, p);
    DefineNumVariable("MatEK", k.MatEK, p);
    for (int i = 0; i < 3; ++i)
        DefineNumVariable("MatVK" + std::to_string(i + 1), k.MatVK[i], p);
    // Stands between MatVK3 and Pauschal when a group applies; group 1 repeats the value of
    // MatVK2.
    if (group) DefineNumVariable("MatVK gültig", k.MatVK[preisGrp], p);
    DefineNumVariable("Pauschal", k.Pauschal, p);
    DefineNumVariable("GeräteEK", k.GerEK, p);
    DefineNumVariable("GeräteVK", k.GerVK, p);
    DefineNumVariable("FremdEK", k.FremdEK, p);
    DefineNumVariable("FremdVK", k.FremdVK, p);
    DefineNumVariable("LohnsatzEK", k.LohnsatzEK, p);
    for (int i = 0; i < 3; ++i)
        DefineNumVariable("Lohnsatz" + std::to_string(i + 1), k.LohnsatzVK[i], p);
    if (group) DefineNumVariable("Lohnsatz gültig", k.LohnsatzVK[preisGrp], p);
    for (int i = 0; i < 3; ++i)
        DefineNumVariable("GesamtVK" + std::to_string(i + 1), gesamt(i), p);
    // Computed by the same lambda as the numbered totals, so it agrees with one of them to the
    // last digit.
    if (group) DefineNumVariable("GesamtVK gültig", gesamt(preisGrp), p);
    DefineNumVariable("CuKennzahl", r.CuKennZ, p);
    DefineNumVariable("CuGewicht", r.CuGewicht, p);
    DefineNumVariable("PreisEinheit", r.PreisEinh, p);
    DefineVariable("ErlösKonto", S(r.ErloesKto), p);
    DefineVariable("Steuerklasse", S(r.StrKlasse), p);
    DefineBoolVariable("Festpreis", r.IsFestPr, p);
    DefineDateVariable("AnlageDatum", r.AnlageDat, p);
    DefineDateVariable("LetzteBenutzung", r.LastWanted, p);
    DefineDateVariable("ÄnderDatum", r.Changed, p);
    // The position set does not check expression mode. It does ask for use, so an unused long text
    // is not converted.
    if (blobsAvailable) {
        // Plain text first, then RTF (no font given: the blob's own).
        const std::string* longText = blobs ? &blobs->remark : nullptr;
        const std::string* message = blobs ? &blobs->message : nullptr;
        DefineBlobPair("LangtextRTF", "Langtext", longText, p, true, false, true);
        DefineBlobPair("MeldungRTF", "Meldung", message, p, true, false, true);
    }
}

}  // namespace launcher
