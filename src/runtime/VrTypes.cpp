/*
 * Supplies the German wording for document kinds, used to build phrases around a kind, plus one
 * program-wide separator character. The five tables run in parallel: a TAllDokTyp value is the
 * index into each, so entry 3 gives "Rechnung ", "Rng", "Die " and its endings. A new kind needs
 * an entry at the same position in all five, since a short list still compiles and leaves null
 * pointers at its end.
 */
#include "runtime/VrTypes.h"

namespace runtime {

// Names are not unique (9 and 12 are both "Dokument "), so a kind cannot be recovered from its
// text.
const char* const DokTypNames[kAllDokTypCount] = {
    "Projekt ",
    "Angebot ",
    "Auftragsbestätigung ",
    "Rechnung ",
    "Bestellung ",
    "Gutschrift ",
    "Nachkalkulation ",
    "Lieferschein ",
    "Text ",
    "Dokument ",
    "Aufmaß ",
    "Holzliste ",
    "Dokument ",
    "Vertrag ",
    "Anlage ",
    "Auftrag ",
    "Mahnung ",
    "Bautagebuch ",
    "Preisspiegel ",
    "Preisspiegel ",
    "Kalkulation ",
    "Ressourcenplanung ",
    "???",
    "???",
    "???",
    "???",
    "???",
    "???",
    "???",
    "???",
    "Kurzliste ",
    "Arbeitszeitliste ",
    "Summenliste / Titelzusammenstellung",
    "Materialliste ",
    "Leistungsverzeichnis ",
    "Material-, Lohnnachweis ",
    "ohne Positonspreise ",
    "Aufmaßliste ",
    "Kostenartenliste",
};

const char* const DokTypShortNames[kAllDokTypCount] = {
    "Proj",  "Ang",     "AB",   "Rng",  "Best", "Gut",     "Naka", "Lief",  "Text ", "Dok",
    "Aufm",  "Holz",    "Dok",  "Vert", "Anl",  "Auft",    "Mahn", "Bau",   "Preis", "Preis",
    "Kalk",  "ResPlan", "???",  "???",  "???",  "???",     "???",  "???",   "???",   "???",
    "Kurzl", "AZl",     "Suml", "Matl", "LV",   "MLnachw", "oPP",  "Aufml", "Kal",
};

// Article, genitive and plural ending of each kind; the endings carry the trailing blank.
const char* const DokTypArtikel[kAllDokTypCount] = {
    "Das ", "Das ", "Die ", "Die ", "Die ", "Die ", "Die ", "Der ", "Der ", "Das ", "Das ", "Die ", "Das ",
    "Der ", "Die ", "Der ", "Die ", "Das ", "Der ", "Der ", "Die ", "Die ", "",     "",     "",     "",
    "",     "",     "",     "",     "Die ", "Die ", "Die ", "Die ", "Das ", "Der ", "",     "Die ", "Die ",
};

// An ending joins the name only once the name's own trailing blank is dropped: "Angebot " with "es
// " becomes "Angebotes ". A lone blank leaves the word unchanged.
const char* const DokTypGenitiv[kAllDokTypCount] = {
    "es ", "es ", " ",   " ", " ",   " ",  " ",  "es ", "es ",  "es ", "es ", " ", "es ",
    "es ", " ",   "es ", " ", "es ", "s ", "s ", " ",   " ",    "",    "",    "",  "",
    "",    "",    "",    "",  " ",   " ",  " ",  " ",   "ses ", "es ", "",    " ", " ",
};

// Joined like the genitive: entry 34, "se ", yields "Leistungsverzeichnisse ".
const char* const DokTypPlural[kAllDokTypCount] = {
    "e ", "e ", "en ", "en ", "en ", "en ", "en ", "e ",  "e ",  "e ", "e ", "n ", "e ",
    "e ", "n ", "e ",  "en ", "er ", " ",   " ",   "en ", "en ", "",   "",   "",   "",
    "",   "",   "",    "",    "n ",  "n ",  "n ",  "n ",  "se ", "e ", "",   "n ", "n ",
};

// Writable, unlike the tables; readers get the semicolon until another value is stored.
char ListSeparator = ';';

}  // namespace runtime
