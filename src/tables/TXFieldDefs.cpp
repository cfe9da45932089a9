/*
 * Describes the kinds of text fields a document can hold and turns a kind, together with the
 * field's own data, into the texts and settings a user interface needs. FieldTypeInfos is the
 * centre: a kind's number is its row, and the caption, category, edit kind and display functions
 * look there after IsKnown has admitted the kind. Captions that contain the suite's word for value
 * added tax are put together on request, because that word is fetched at run time. Separate from
 * this are the byte conversion of field records, two tests for blank text, and the screen globals,
 * which are filled once during static initialization and can be refreshed later.
 */
#include "tables/TXFieldDefs.h"

#include <charconv>
#include <cstring>

#include "runtime/SuiteContext.h"
#include "runtime/WindowHooks.h"

namespace {

// The word is asked for on every call and not kept, so a change in the suite shows in the next
// caption. The overloads that take ustText as a parameter do not come through here and so work
// without the suite context.
std::string UstText() {
    return runtime::Suite().UstText();
}

// Guards each access to FieldTypeInfos. The range test has to stand first, since the second
// operand already indexes the table. Rows inside the range can be refused too: the reserved
// numbers 80 to 85, 107, 108 and 111 have Defined set to false. tft_None, in contrast, is a
// defined row and passes.
bool IsKnown(TTX_FieldTypes kind) {
    return kind < TXFieldTypeCount && FieldTypeInfos[kind].Defined;
}

// Kinds whose caption holds "??" for the field's own parameter.
bool TakesParameter(TTX_FieldTypes kind) {
    switch (kind) {
        case tft_HeuteOffset:
        case tft_SkontoSatz:
        case tft_FaelligOffset:
        case tft_SkontoOffset:
        case tft_EinbehaltOffset:
        case tft_DokDateOffset:
        case tft_pEinbehalt:
        case tft_FaelligTage:
        case tft_SkontoTage:
        case tft_EinbehaltTage:
        case tft_ProzAnteilNetto:
        case tft_ProzAnteilBrutto:
            return true;
        default:
            return false;
    }
}

// For these kinds the field's data is the text to show, so the caption merely names the kind. They
// are the same four that have ekMemo in the table; tft_Seriennummer shares their category but is
// displayed by its caption.
bool IsFreeTextKind(TTX_FieldTypes kind) {
    return kind == tft_FreeStyle || kind == tft_GAEB_Bieter || kind == tft_GAEB_Ausschr ||
           kind == tft_TabrixData;
}

// A number that reads as zero ("0", "0,0", " 0.00 ").
bool IsZeroNumber(std::string_view data) {
    std::string s = rtl::Trim(data);
    // std::from_chars knows the dot as its decimal sign whatever the locale is, so a comma has to
    // be replaced before parsing.
    for (char& c : s)
        if (c == ',') c = '.';
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The check on the end pointer rejects trailing characters, which from_chars itself does not
    // treat as an error.
    return ec == std::errc() && end == s.data() + s.size() && v == 0;
}

}  // namespace

// Indexed by the first column of FieldTypeInfos, so the order must not change without renumbering
// that column. tft_KuNr, for example, has category 2 and belongs to "Empfänger".
const char* const FieldCategoryNames[8] = {"System",  "Anwender", "Empfänger", "Floskel",
                                           "Mahnung", "Vertrag",  "Position",  "Text"};

const TTXFieldTypeInfo FieldTypeInfos[TXFieldTypeCount] = {
    {0, ekNone, "ungültiges Feld", false, true},                          // tft_None
    {0, ekNone, "heutiges Datum", false, true},                           // tft_Heute
    {0, ekOffset, "heutiges Datum + ?? Tage", false, true},               // tft_HeuteOffset
    {0, ekNone, "Währung", false, true},                                  // tft_CurrencyStr
    {0, ekNone, "", false, true},                                         // tft_SysDummy_3
    {0, ekNone, "", false, true},                                         // tft_SysDummy_4
    {0, ekNone, "", false, true},                                         // tft_SysDummy_5
    {0, ekNone, "", false, true},                                         // tft_SysDummy_6
    {1, ekNone, "eigene BIC", false, true},                               // tft_eigeneBIC
    {1, ekNone, "Firmenname", false, true},                               // tft_Firmenname
    {1, ekNone, "Name1", false, true},                                    // tft_Name1
    {1, ekNone, "Name2", false, true},                                    // tft_Name2
    {1, ekNone, "Straße", false, true},                                   // tft_Strasse
    {1, ekNone, "Postleitzahl", false, true},                             // tft_PLZ
    {1, ekNone, "Ort", false, true},                                      // tft_Ort
    {1, ekNone, "Telefon-Nummer", false, true},                           // tft_Tel
    {1, ekNone, "Fax-Nummer", false, true},                               // tft_Fax
    {1, ekNone, "Anschrift (1-zeilig)", false, true},                     // tft_VolleAnschrift
    {1, ekNone, "eigene UStID", false, true},                             // tft_eigeneUStID
    {1, ekNone, "eigene IBAN", false, true},                              // tft_eigeneIBAN
    {2, ekNone, "Kunden-Nummer", false, true},                            // tft_KuNr
    {2, ekText, "Firma/Titel", false, true},                              // tft_KuFirma
    {2, ekText, "Name1", false, true},                                    // tft_KuName1
    {2, ekText, "Name2", false, true},                                    // tft_KuName2
    {2, ekText, "Herr/Frau", false, true},                                // tft_KuHerrFrau
    {2, ekNone, "Herrn/Frau", false, true},                               // tft_KuHerrnFrau
    {2, ekNone, "-er/-e", false, true},                                   // tft_KuAnredeEndung
    {2, ekText, "Ansprechpartner", false, true},                          // tft_KuAnsprech
    {2, ekText, "Straße", false, true},                                   // tft_KuStrasse
    {2, ekText, "Postleitzahl", false, true},                             // tft_KuPLZ
    {2, ekText, "Ort", false, true},                                      // tft_KuOrt
    {2, ekText, "Telefon-Nummer", false, true},                           // tft_KuTel
    {2, ekText, "Fax-Nummer", false, true},                               // tft_KuFax
    {2, ekText, "Funk-Tel./privat", false, true},                         // tft_KuFunkTel
    {2, ekText, "Zusatz 1", false, true},                                 // tft_KuZusatz1
    {2, ekText, "Zusatz 2", false, true},                                 // tft_KuZusatz2
    {2, ekText, "Zusatz 3", false, true},                                 // tft_KuZusatz3
    {2, ekText, "Zusatz 4", false, true},                                 // tft_KuZusatz4
    {2, ekText, "Bank", false, true},                                     // tft_KuBank
    {2, ekText, "Konto-Nummer", false, true},                             // tft_KuKonto
    {2, ekText, "Bankleitzahl", false, true},                             // tft_KuBLZ
    {2, ekText, "Zusatz 5", false, true},                                 // tft_KuZusatz5
    {2, ekText, "Zusatz 6", false, true},                                 // tft_KuZusatz6
    {2, ekText, "Zusatz 7", false, true},                                 // tft_KuZusatz7
    {2, ekText, "Zusatz 8", false, true},                                 // tft_KuZusatz8
    {2, ekText, "Zusatz 9", false, true},                                 // tft_KuZusatz9
    {2, ekText, "Zusatz 10", false, true},                                // tft_KuZusatz10
    {2, ekText, "eMail-Adresse", false, true},                            // tft_KuMail
    {2, ekText, "Branche", false, true},                                  // tft_KuBranche
    {2, ekText, "Typ", false, true},                                      // tft_KuArt
    {3, ekNone, "Rechnungsbetrag", false, true},                          // tft_GesBetrag
    {3, ekNone, "", true, true},                                          // tft_UStBetrag
    {3, ekDate, "fällig zum", false, true},                               // tft_FaelligZum
    {3, ekPercentage, "Skonto ??%", false, true},                         // tft_SkontoSatz
    {3, ekNone, "Skontobetrag", false, true},                             // tft_SkontoBetrag
    {3, ekDate, "Skonto bis zum", false, true},                           // tft_SkontoBis
    {3, ekNone, "Betrag minus Skonto", false, true},                      // tft_BruttoMinusSkonto
    {3, ekNone, "Einbehalt", false, true},                                // tft_Einbehalt
    {3, ekDate, "Einbehalt bis zum", false, true},                        // tft_EinbehaltBis
    {3, ekNone, "Erstellungsdatum", false, true},                         // tft_DokDatum
    {4, ekText, "Rechnungs-Nr", false, true},                             // tft_MRngNummer
    {4, ekDate, "Rech.-Datum", false, true},                              // tft_MRngDatum
    {4, ekDate, "fällig zum", false, true},                               // tft_MFaelligZum
    {4, ekText, "Rech.-Betrag", false, true},                             // tft_MRngBetrag
    {4, ekDate, "Buchungen bis zum", false, true},                        // tft_MBuchungenBis
    {4, ekText, "Mahngebühr", false, true},                               // tft_MahnGeb
    {4, ekText, "Verzugszins %", false, true},                            // tft_MZinsProz
    {4, ekText, "Verzugszinsen", false, true},                            // tft_MZinsen
    {4, ekText, "Gesamtbetrag", false, true},                             // tft_MGesamt
    {4, ekNone, "", false, true},                                         // tft_MahnDummy_5
    {5, ekNone, "Vertrags-Nr", false, true},                              // tft_VertragNr
    {5, ekText, "Vertrags-Art", false, true},                             // tft_VertragArt
    {5, ekText, "Zyklus", false, true},                                   // tft_VertragZyklus
    {6, ekSerial, "Seriennummer", false, true},                           // tft_Seriennummer
    {6, ekMemo, "freies Textfeld", false, true},                          // tft_FreeStyle
    {3, ekOffsetOrAdrDays, "fällig zum (Datum + ?? Tage)", false, true},  // tft_FaelligOffset
    {3, ekOffsetOrAdrDays, "Skonto bis (Datum + ?? Tage)", false, true},  // tft_SkontoOffset
    {3, ekOffset, "Einbehalt bis (Datum + ?? Tage)", false, true},        // tft_EinbehaltOffset
    {3, ekOffset, "Dokumentdatum + ?? Tage", false, true},                // tft_DokDateOffset
    {3, ekNone, "Brutto minus Umlagen/Einbehalt", false, true},           // tft_BruttoMinusEinbeh
    {0, ekNone, "", false, false},                                        // 80 reserved
    {0, ekNone, "", false, false},                                        // 81 reserved
    {0, ekNone, "", false, false},                                        // 82 reserved
    {0, ekNone, "", false, false},                                        // 83 reserved
    {0, ekNone, "", false, false},                                        // 84 reserved
    {0, ekNone, "", false, false},                                        // 85 reserved
    {3, ekPercentage, "Einbehalt ??%", false, true},                      // tft_pEinbehalt
    {3, ekOffsetOrAdrDays, "?? Tage bis fällig", false, true},            // tft_FaelligTage
    {3, ekOffsetOrAdrDays, "?? Tage Skonto", false, true},                // tft_SkontoTage
    {3, ekOffset, "?? Tage Einbehalt", false, true},                      // tft_EinbehaltTage
    {0, ekNone, "alt.Währung", false, true},                              // tft_SecCurrencyStr
    {3, ekNone, "alt. Rechnungsbetrag", false, true},                     // tft_SecGesBetrag
    {3, ekNone, "", true, true},                                          // tft_SecUStBetrag
    {3, ekNone, "Nettobetrag-Einbehalt", false, true},                    // tft_EinbehaltNetto
    {3, ekNone, "", true, true},                                          // tft_EinbehaltUSt
    {3, ekNone, "Kupfer-Gesamtgewicht", false, true},                     // tft_CuGewicht
    {3, ekNone, "Kupfer-Notierung", false, true},                         // tft_CuKennzahl
    {3, ekNone, "Kupfer-Gesamtpreis", false, true},                       // tft_CuPreis
    {5, ekDate, "Termin laut Zyklus", false, true},                       // tft_VertragAbsprache
    {5, ekDate, "vereinbarter Termin", false, true},                      // tft_VertragTermin
    {5, ekText, "Anlage Serien-Nr", false, true},                         // tft_VertragAnlSN
    {5, ekNone, "Anlage Bezeichnung", false, true},                       // tft_VertragAnlBez
    {5, ekDate, "Anlage Herst.-Datum", false, true},                      // tft_VertragAnlHerstDat
    {5, ekText, "Anlage Standort", false, true},                          // tft_VertragAnlStandort
    {5, ekNone, "Anlage Beschreibung", false, true},                      // tft_VertragAnlBemerk
    {4, ekText, "Rechnungs-Betreff", false, true},                        // tft_MRngBetreff
    {5, ekDate, "abgeschlossen am", false, true},                         // tft_VertragAbgeschlAm
    {0, ekNone, "", false, false},                                        // 107 reserved
    {0, ekNone, "", false, false},                                        // 108 reserved
    {6, ekMemo, "GAEB-Bieterergänzung", false, true},                     // tft_GAEB_Bieter
    {3, ekNone, "Nettobetrag", false, true},                              // tft_Nettosumme
    {0, ekNone, "", false, false},                                        // 111 reserved
    {5, ekDate, "Beginn", false, true},                                   // tft_VertragBeginn
    {5, ekDate, "gekündigt am", false, true},                             // tft_VertragGekuendAm
    {5, ekDate, "Ende", false, true},                                     // tft_VertragEnde
    {3, ekNone, "Summe Gewicht", false, true},                            // tft_DokSumGewicht
    {3, ekNone, "Summe Oberfläche", false, true},                         // tft_DokSumOberfl
    {3, ekNone, "Summe Volumen", false, true},                            // tft_DokSumVolumen
    {2, ekText, "Briefanrede", false, true},                              // tft_KuBriefAnrede
    {6, ekMemo, "GAEB-Feld des Ausschreibenden", false, true},            // tft_GAEB_Ausschr
    {3, ekNone, "Lohnanteil vom Nettobetrag", false, true},               // tft_LohnanteilNetto
    {3, ekPercentage, "??% vom Nettobetrag", false, true},                // tft_ProzAnteilNetto
    {3, ekNone, "Umsatzsteuer auf Lohnanteil", false, true},              // tft_LohnanteilUst
    {3, ekNone, "Umsatzsteuer auf proz. Anteil", false, true},            // tft_ProzAnteilUst
    {3, ekNone, "Lohnanteil vom Bruttobetrag", false, true},              // tft_LohnanteilBrutto
    {3, ekPercentage, "??% vom Bruttobetrag", false, true},               // tft_ProzAnteilBrutto
    {3, ekNone, "Skonto auf Lohnanteil", false, true},                    // tft_LohnanteilSkontobetrag
    {3, ekNone, "Skonto auf proz. Anteil", false, true},                  // tft_ProzAnteilSkontobetrag
    {3, ekNone, "Lohnanteil Brutto minus Skonto", false, true},           // tft_LohnanteilBruttoMinusSkonto
    {3, ekNone, "proz. Anteil-Brutto minus Skonto", false, true},         // tft_ProzAnteilBruttoMinusSkonto
    {5, ekDate, "Anlage Inbetriebnahme-Datum", false, true},              // tft_VertragAnlInbetrDat
    {6, ekMemo, "durch TABRIX gefülltes Feld", false, true},              // tft_TabrixData
    {3, ekNone, "Materialanteil vom Nettobetrag", false, true},           // tft_MatAnteilNetto
    {3, ekPercentage, "verbleibender Nettobetrag", false, true},          // tft_ProzAnteilDiffNetto
    {3, ekNone, "Umsatzsteuer auf Materialanteil", false, true},          // tft_MatAnteilUst
    {3, ekNone, "Umsatzsteuer auf verbleibenden Anteil", false, true},    // tft_ProzAnteilDiffUst
    {3, ekNone, "Materialanteil vom Bruttobetrag", false, true},          // tft_MatAnteilBrutto
    {3, ekPercentage, "verbleibender Bruttobetrag", false, true},         // tft_ProzAnteilDiffBrutto
    {3, ekNone, "Skonto auf Materialanteil", false, true},                // tft_MatAnteilSkontobetrag
    {3, ekNone, "Skonto auf verbleibenden Anteil", false, true},          // tft_ProzAnteilDiffSkontobetrag
    {3, ekNone, "Materialanteil-Brutto minus Skonto", false, true},       // tft_MatAnteilBruttoMinusSkonto
    {3, ekNone, "verbleibender Anteil-Brutto minus Skonto", false,
     true},                                                      // tft_ProzAnteilDiffBruttoMinusSkonto
    {3, ekNone, "Dokument-Nr", false, true},                     // tft_DokNr
    {3, ekNone, "Dokument-Betreff", false, true},                // tft_DokBetreff
    {2, ekText, "IBAN-Nummer", false, true},                     // tft_KuIBAN
    {2, ekText, "SWIFT-Code", false, true},                      // tft_KuSWIFT
    {3, ekNone, "TAR bereits verrechnete Skonti", false, true},  // tft_VerrechneteSkonti
    {3, ekNone, "TAR verbleibender Skontobetrag", false, true},  // tft_RestSkonto
    {3, ekNone, "TAR Brutto minus verbleibender Skontobetrag", false, true},  // tft_ZahlbetragMinusRestskonto
    {3, ekNone, "TAR Skontobasis", false, true},                              // tft_SkontoBasis
    {3, ekNone, "TAR zu zahlender Betrag", false, true},                      // tft_OffenerZahlBetrag
    {3, ekNone, "TAR Betrag vorangegangener Rechnung", false, true},          // tft_PrevTAR
    {3, ekNone, "Umsatzsteuer-Satz", false, true},                            // tft_UStSatz
    {2, ekText, "Sepa-Mandat-Nr", false, true},                               // tft_KuSepaMandat
    {2, ekDate, "Sepa-Mandat-Datum", false, true},                            // tft_KuSepaMandatDat
    {2, ekText, "Umsatzsteuer-ID", false, true},                              // tft_KuUStID
    {1, ekNone, "Benutzer", false, true},                                     // tft_Benutzer
    {1, ekNone, "Benutzerkürzel", false, true},                               // tft_Benutzerkuerzel
    {1, ekNone, "Benutzer Name (PersDB)", false, true},                       // tft_BenNamePD
    {1, ekNone, "Benutzer Tätigkeit (PersDB)", false, true},                  // tft_BenTaetigkeitPD
    {1, ekNone, "Benutzer Telefon (PersDB)", false, true},                    // tft_BenTelefonPD
    {1, ekNone, "Benutzer Fax (PersDB)", false, true},                        // tft_BenFaxPD
    {1, ekNone, "Benutzer Mail (PersDB)", false, true},                       // tft_BenMailPD
    {3, ekNone, "Fahrtkosten (netto)", false, true},                          // tft_Fahrtkosten
    {3, ekNone, "Frachtkosten (netto)", false, true},                         // tft_Frachtkosten
    {3, ekNone, "Fahrt- und Frachtkosten (netto)", false, true},              // tft_FahrtUndFracht
    {3, ekNone, "Umsatzsteuer auf Lohnanteil+Fahrt&Fracht", false, true},     // tft_LohnanteilFFUst
    {3, ekNone, "Lohnanteil+Fahrt&Fracht vom Bruttobetrag", false, true},     // tft_LohnanteilFFBrutto
    {3, ekNone, "Skonto auf Lohnanteil+Fahrt&Fracht", false, true},           // tft_LohnanteilFFSkontobetrag
    {3, ekNone, "Lohnanteil+Fahrt&Fracht Brutto minus Skonto", false,
     true},                                                       // tft_LohnanteilFFBruttoMinusSkonto
    {3, ekNone, "Lohnanteil+Fahrt&Fracht (netto)", false, true},  // tft_LohnanteilFahrtUndFracht
    {2, ekText, "Konto-Inhaber", false, true},                    // tft_KuKontoInhaber
};

// The record's memory is copied as it stands, in the machine's byte order and without converting
// any member, so the struct's layout is the byte format: moving or resizing a member changes what
// older data means. The type must also stay trivially copyable for memcpy to be allowed. The
// result can contain zero bytes and has to be handled by its length, not as a C string.
std::string FieldRecordBytes(const TTXFieldRecord& rec) {
    std::string out(TXFieldRecordSize, '\0');
    std::memcpy(out.data(), &rec, TXFieldRecordSize);
    return out;
}

// The inverse of FieldRecordBytes. The caller must make sure that TXFieldRecordSize bytes can be
// read at the pointer, as nothing is checked here. The pointer may have any alignment, because the
// bytes are copied and not accessed through a cast. The contents are not examined either, so type
// and positions can hold any value afterwards and need checking before use.
TTXFieldRecord FieldRecordFromBytes(const char* bytes) {
    TTXFieldRecord rec;
    std::memcpy(&rec, bytes, TXFieldRecordSize);
    return rec;
}

std::string FieldTypeCaption(TTX_FieldTypes kind) {
    // The suite is asked for its word even when the kind's caption does not contain it, so this
    // overload needs a working suite context for every kind.
    return FieldTypeCaption(kind, UstText());
}

std::string FieldTypeCaption(TTX_FieldTypes kind, std::string_view ustText) {
    // Reserved or too large numbers give an empty string instead of reading a row that has no
    // meaning. The same convention holds in FieldDisplayText and FieldCategoryName.
    if (!IsKnown(kind)) return {};
    // These three kinds are the rows marked Computed. With "MwSt" as ustText they give
    // "MwStbetrag", "alt. MwStbetrag" and "MwStbetrag auf Einbehalt". A further Computed row needs
    // a case here, or its empty table caption would be returned.
    switch (kind) {
        case tft_UStBetrag:
            return std::string(ustText) + "betrag";
        case tft_SecUStBetrag:
            return "alt. " + std::string(ustText) + "betrag";
        case tft_EinbehaltUSt:
            return std::string(ustText) + "betrag auf Einbehalt";
        default:
            return FieldTypeInfos[kind].Caption;
    }
}

std::string FieldDisplayText(TTX_FieldTypes kind, std::string_view data) {
    return FieldDisplayText(kind, data, UstText());
}

// The tests run from special to general. Computed kinds ignore the data, free text kinds return it
// unchanged, even when it is empty, and the remaining kinds show their caption, into which the
// data goes if the kind takes a parameter. Data on a kind without a parameter has no influence on
// the text.
std::string FieldDisplayText(TTX_FieldTypes kind, std::string_view data, std::string_view ustText) {
    if (!IsKnown(kind)) return {};
    if (FieldTypeInfos[kind].Computed) return FieldTypeCaption(kind, ustText);
    if (IsFreeTextKind(kind)) return std::string(data);
    std::string caption = FieldTypeCaption(kind, ustText);
    if (data.empty() || !TakesParameter(kind)) return caption;
    // The offset counts bytes, which is harmless for captions with umlauts: a question mark is a
    // single byte in UTF-8 and cannot occur inside a longer character.
    std::size_t p = caption.find("??");
    if (p == std::string::npos) return caption;
    std::string_view insert = data;
    // A cash discount of zero drops the number but keeps the rest, so "0,0" gives "Skonto %" while
    // "3" gives "Skonto 3%". This holds for tft_SkontoSatz alone; tft_pEinbehalt with "0" still
    // shows "Einbehalt 0%".
    if (kind == tft_SkontoSatz && IsZeroNumber(data)) insert = {};
    return caption.substr(0, p) + std::string(insert) + caption.substr(p + 2);
}

// An empty result means an unknown kind, since each of the eight names has text. tft_None is a
// defined row of category 0 and gives "System".
std::string FieldCategoryName(TTX_FieldTypes kind) {
    if (!IsKnown(kind)) return {};
    return FieldCategoryNames[FieldTypeInfos[kind].Category];
}

TTXFieldEditKind FieldEditKind(TTX_FieldTypes kind) {
    // An unknown kind gets the same answer as a known one that cannot be edited, so ekNone does
    // not tell a caller whether the kind exists.
    return IsKnown(kind) ? FieldTypeInfos[kind].EditKind : ekNone;
}

// What counts as white space is decided by rtl::Trim; text from which nothing remains after
// trimming is blank, and so is empty text.
bool IsBlank(std::string_view s) {
    return rtl::Trim(s).empty();
}

// Works on the raw bytes without decoding them. Everything up to and including the space (0x20)
// counts as blank, so tabs, line breaks and zero bytes do too, and an empty string is blank
// because the loop finds nothing.
bool IsBlankAnsi(const rtl::AnsiString& s) {
    for (char c : s.Bytes())
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

// These three have constant initial values, so they are valid before any code of the program runs.
// Code that reads them during static initialization, ahead of the probe at the end, gets 96 and
// false instead of garbage.
int ScreenDpiX = 96;
int ScreenDpiY = 96;
bool IsOldWindows = false;

// The screen's logical resolution as the window framework reports it (one value for
// both directions); 96 pixels per inch until the framework is there, so a later call
// after its start reads the real screen.
void ReadScreenDpi() {
    const int ppi = runtime::CurrentScreenInfo().PixelsPerInch;
    ScreenDpiX = ppi;
    ScreenDpiY = ppi;
}

// Every system this program runs on is of the current family.
void DetectOldWindows() {
    IsOldWindows = false;
}

namespace {
// The initializer runs the two probes during static initialization, and the constant exists just
// to trigger them; its value is not read, hence the attribute. The order relative to other source
// files is not fixed by the language, so whatever the probes call must already work at that stage.
// The screen values found here may still be the default, and a program that needs the real ones
// calls ReadScreenDpi again once the window framework is running.
[[maybe_unused]] const bool gProbed = [] {
    ReadScreenDpi();
    DetectOldWindows();
    return true;
}();
}  // namespace
