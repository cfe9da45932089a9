/*
 * Holds the code tables that give stored codes and enum numbers of the warehouse their German
 * names, hints and colours, and the functions that search them. Tables with a code column are
 * searched from the top and answer with a row index, or -1. In the history and booking-word tables
 * the position itself is the meaning, so their rows may not be reordered alone. The message
 * functions put a detail into one common frame and differ in the box they open.
 */
#include "warehouse/LaTypes.h"

#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"

namespace warehouse {
namespace {

// Starts from a zeroed record, so flags not named here are 0. The plural ending is the same for
// all kinds, as in Bestandsgruppe and Bestandsgruppen.
TLaGroupKindRec GroupKind(std::string_view name, char typ, std::uint8_t flag5, std::uint8_t posTypMask) {
    TLaGroupKindRec r{};
    r.Name = name;
    r.EndungMehrzahl = "n";
    r.Typ = typ;
    r.Flags[5] = flag5;
    r.Flags[kLaGroupKindPosTypMask] = posTypMask;
    return r;
}

TLaKatTypRec KatTyp(std::string_view kat, std::string_view typ, std::string_view name) {
    TLaKatTypRec r{};
    r.Name = name;
    r.Kat = kat;
    r.Typ = typ;
    return r;
}

// Puts red in the lowest byte: Rgb(255, 198, 170) gives 0xAAC6FF. Parts above 255 would run into
// the next colour.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

}  // namespace

// Three kinds share the name Alternativgruppe and differ by code and by the one position type they
// admit; 'F' admits all three, 0x34. The rows come from function calls, so static initialisers in
// other files must not rely on them.
const TLaGroupKindRec LaGroupKinds[kLaGroupKindCount] = {
    GroupKind("Bestandsgruppe", 'U', 0x04, 0),
    GroupKind("Lagergruppe", '1', 0x04, 0),
    GroupKind("Alternativgruppe", 'M', 0x04, kLaPosTypMaterial),
    GroupKind("Alternativgruppe", 'L', 0, kLaPosTypService),
    GroupKind("Alternativgruppe", 'J', 0, kLaPosTypCompound),
    GroupKind("Freie Gruppe", 'F', 0x04, kLaPosTypMaterial | kLaPosTypService | kLaPosTypCompound),
};

const TLaResTypRec LaResTypes[kLaResTypCount] = {
    {"M", "Manuelle Reservierung"},
    {"B", "Lageranteil (Bestellung)"},
    {"A", "Auffüllbetrag (Bestellung)"},
    {"D", "Dokument - Reservierung"},
};

// The same letter can stand in both columns, as D does for a deletion and for a pass-through
// booking, so a search needs both codes. A new category belongs before the first row with a type.
const TLaKatTypRec LaKatTypNames[kLaKatTypCount] = {
    KatTyp("*", "", "<alle>"),
    KatTyp("N", "", "Neuanlage"),
    KatTyp("U", "", "Buchung"),
    KatTyp("I", "", "Inventur-Bestandskorrektur"),
    KatTyp("R", "", "Reservierung"),
    KatTyp("X", "", "Bestellung"),
    KatTyp("D", "", "Löschung"),
    KatTyp("T", "", "Terminal - Entnahme"),
    KatTyp("G", "", "Gruppen - Entnahme"),
    KatTyp("S", "", "Service - Änderung"),
    KatTyp("C", "", "Artikelnummer - Änderung"),
    KatTyp("U", "*", "<alle>"),
    KatTyp("U", "Z", "Zubuchung"),
    KatTyp("U", "A", "Abbuchung"),
    KatTyp("U", ">", "Abgang Umbuchung"),
    KatTyp("U", "<", "Zugang Umbuchung"),
    KatTyp("U", "D", "Durchbuchung"),
};

// The row number equals the TLaHistQueryIDs value. The first two rows have the same name and are
// told apart by their info text.
const TLaHistQueryTypeRec LaHistQueryTypes[kLaHistQueryIDsCount] = {
    {"<alle Einträge>", 1, false},
    {"<alle Einträge>", 1, false},
    {"<alle Buchungen>", 1, false},
    {"Nur Zubuchungen", 2, true},
    {"Nur Abbuchungen", 2, true},
    {"Nur manuelle Buchungen", 2, true},
    {"Nur manuelle Zubuchungen", 0, true},
    {"Nur manuelle Abbuchungen", 0, true},
    {"Nur Durchbuchungen", 2, false},
    {"Nur Terminal - Entnahmen", 2, false},
    {"Nur Gruppen - Entnahmen", 2, false},
    {"<Inventur-Bestandsänderungen>", 1, false},
    {"<alle Reservierungen>", 1, false},
    {"<alle Bestellungen>", 1, false},
    {"<alle Service - Änderungen>", 1, false},
    {"<alle Neuanlagen>", 1, false},
    {"<alle Löschungen>", 1, false},
    {"<alle Artikelnummer - Änderungen>", 1, false},
    {"Nur Dokument - Zubuchungen", 0, false},
};

// Runs parallel to LaHistQueryTypes. The empty texts at 6, 7 and 18 hold their places; dropping
// one would shift the later texts and leave a null pointer at the end.
const char* const LaHistQueryInfos[kLaHistQueryIDsCount] = {
    "Für die aktuelle Auswahl werden alle Einträge angezeigt.",
    "Für die aktuelle Auswahl werden alle Einträge\r(mit Ausnahme der Bestellungen) angezeigt.",
    "Für die aktuelle Auswahl werden alle Buchungen und Entnahmen angezeigt.",
    "Für die aktuelle Auswahl werden alle Zubuchungen angezeigt.",
    "Für die aktuelle Auswahl werden alle Abbuchungen angezeigt.",
    "Für die aktuelle Auswahl werden alle über das Modul <Manuelle Buchungen>\rerfaßten Buchungen angezeigt.",
    "",
    "",
    "Für die aktuelle Auswahl werden alle durchlaufenden Posten angezeigt.",
    "Für die aktuelle Auswahl werden alle über das Entnahme - Terminal\rerfaßten Buchungen angezeigt.",
    "Für die aktuelle Auswahl werden alle Abbuchungen aus Bestandsgruppen angezeigt.",
    "Für die aktuelle Auswahl werden alle Inventur-Bestandsänderungen angezeigt.",
    "Für die aktuelle Auswahl werden alle Reservierungen angezeigt.",
    "Für die aktuelle Auswahl werden alle Bestellungen angezeigt.",
    "Für die aktuelle Auswahl werden alle über das Modul <Service>\rdurchgeführten Änderungen angezeigt.",
    "Für die aktuelle Auswahl werden alle Neuanlagen von Lagerartikeln angezeigt.",
    "Für die aktuelle Auswahl werden alle Löschungen von Lagerartikeln angezeigt.",
    "Für die aktuelle Auswahl werden alle Änderungen von Artikel - Nummern angezeigt.",
    "",
};

// Rows are grammatical forms, columns operations. Columns 7 and 10 look alike but differ in the
// stem, Bestell and Bestellungs. Two literals without a comma between them would join silently and
// shift the rest of the row.
const char* const LaBookingWords[kLaBookingFormCount][kLaBookingOpCount] = {
    {"Änderung", "Buchung", "Zubuchung", "Abbuchung", "Umbuchung", "Umbuchung", "Reservierung", "Bestellung",
     "Buchung", "Reservierung", "Bestellung", "Historie"},
    {"Änderungs", "Buchungs", "Zubuchungs", "Abbuchungs", "Umbuchungs", "Umbuchungs", "Reservierungs",
     "Bestell", "Buchungs", "Reservierungs", "Bestellungs", "Historien"},
    {"ändern", "buchen", "zubuchen", "abbuchen", "zurückbuchen", "umbuchen", "reservieren", "bestellen",
     "buchen", "reservieren", "bestellen", "archivieren"},
    {"geändert", "gebucht", "zugebucht", "abgebucht", "zurückgebucht", "umgebucht", "reserviert", "bestellt",
     "gebucht", "reserviert", "bestellt", "archiviert"},
    {"geändert", "gebucht", "zu- bzw. umgebucht", "ab- bzw. umgebucht", "um- bzw. zugebucht",
     "um- bzw. abgebucht", "reserviert", "bestellt", "gebucht", "reserviert", "bestellt", "archiviert"},
};

// A colour does not identify its row: rows 0 and 1, 2 and 4, and 5 and 7 share theirs.
const TLaGridColorRec LaGridColors[kLaGridColorCount] = {
    {Rgb(255, 255, 224), "Artikel ist Teil einer Bestandsgruppe", "In Bestandsgruppe!"},
    {Rgb(255, 255, 224), "Artikel ist kein Lagerartikel (nur Abbuchung)", "Kein Lageratikel!"},
    {Rgb(255, 198, 170), "Artikel ist kein Lagerartikel (nur Inventur ohne Neuanlagen)",
     "Kein Lageratikel in"},
    {Rgb(255, 157, 255), "Zählmenge weicht vom Bestand ab (nur Inventur)", "Zählmenge weicht ab!"},
    {Rgb(255, 198, 170), "Artikel unbekannt (nicht in Stamm oder Lager)", "Artikel unbekannt!"},
    {Rgb(176, 206, 208), "Projekt ist unbekannt", "Projekt unbekannt!"},
    {Rgb(225, 196, 255), "Projekt ist gesperrt", "Projekt gesperrt!"},
    {Rgb(176, 206, 208), "Bestellung existiert nicht", "Bestellung unbekannt!"},
    {Rgb(202, 207, 227), "Artikel nicht in Bestellung enthalten", "Nicht in Bestellung!"},
    {Rgb(235, 171, 231), "Bestellung wurde für anderen Lagerort erstellt", "Bestellt für Lagerort"},
    {Rgb(192, 192, 192), "Position wurde storniert", "Storniert!"},
};

int LaGroupKindIndex(std::string_view code) {
    // Calling front() on an empty view is undefined, so this comes first. Of a longer code only
    // the first character counts.
    if (code.empty()) return -1;
    for (int i = 0; i < kLaGroupKindCount; ++i)
        if (LaGroupKinds[i].Typ == code.front()) return i;
    return -1;
}

// Gives 2 for U with an empty type and 12 for U with Z.
int LaKatTypIndex(std::string_view kat, std::string_view typ) {
    // Compared as stored (CP1252 bytes); the codes are ASCII.
    for (int i = 0; i < kLaKatTypCount; ++i)
        if (LaKatTypNames[i].Kat.Bytes() == kat && LaKatTypNames[i].Typ.Bytes() == typ) return i;
    return -1;
}

int LaResTypIndex(std::string_view code) {
    // Here the whole code must match: D gives 3, while DX or an empty code gives -1.
    for (int i = 0; i < kLaResTypCount; ++i)
        if (code == LaResTypes[i].T) return i;
    return -1;
}

std::string LaInternalErrorText(std::string_view detail) {
    // The detail is an argument and not part of the format, so a percent sign in it is not read as
    // a placeholder.
    return rtl::Format(SLaInternalError, std::string(detail));
}

void ShowLaInternalError(std::string_view detail) {
    vcl::ShowError(LaInternalErrorText(detail));
}

void ShowLaInternalWarning(std::string_view detail) {
    vcl::ShowWarning(LaInternalErrorText(detail));
}

}  // namespace warehouse
