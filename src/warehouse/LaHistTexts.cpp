/*
 * Turns the one-letter codes of history rows into readable German text, and query kinds into
 * filter strings for the table engine. Codes are compared by their first character only, and names
 * come from the shared table LaKatTypNames. The filter terms are plain text that callers join with
 * LaAppendTerm; they compare through UPPER, so the case of stored codes does not matter.
 */
#include "warehouse/LaHistTexts.h"

#include "platform/rtl/Text.h"

namespace warehouse {

namespace {

// An empty code becomes '\0', so callers can compare codes without checking the length first.
char First(std::string_view s) {
    return s.empty() ? '\0' : s[0];
}

// Is("KAT", 'U') gives (UPPER(KAT)=="U"), with its own brackets so that it can be joined freely.
std::string Is(const char* field, char code) {
    return std::string("(UPPER(") + field + ")==\"" + code + "\")";
}

}  // namespace

std::string LaHistKatText(std::string_view kat, std::string_view typ, std::string_view id, double bestandAend,
                          std::string_view dokument, std::string_view meschein) {
    const char k = First(kat), t = First(typ), i = First(id);
    std::string text;
    if (i == 'D' || i == 'O')
        text = "Dokument-";
    else if (i == 'P')
        text = "Gruppen-";
    // Categories fill the table below kLaKatCount and booking types follow up to kLaKatTypCount.
    // The '\0' check keeps an empty code from matching an entry without a category.
    for (int n = 0; n < kLaKatCount; ++n)
        if (First(LaKatTypNames[n].Kat.Bytes()) == k && k != '\0') {
            text += LaKatTypNames[n].Name.Str();
            break;
        }
    if (t != '*' && t != '\0')
        for (int n = kLaKatCount; n < kLaKatTypCount; ++n) {
            if (First(LaKatTypNames[n].Typ.Bytes()) != t) continue;
            // A withdrawal that raises the stock was booked back; the small threshold ignores
            // rounding remains. A receipt counts as booked back when its document key starts with
            // "G".
            const bool back = (t == 'A' && bestandAend > 1e-6) || (t == 'Z' && First(dokument) == 'G');
            text += " (" + (back ? std::string("Rückbuchung") : LaKatTypNames[n].Name.Str()) + ")";
            break;
        }
    if (i == 'D' && !text.empty()) text += " (Kopfsatz)";
    if (k == 'C') text += " (bisherige Nummer: " + rtl::Trim(meschein) + ")";
    return text;
}

std::string LaHistQueryKindTerm(int kind) {
    const std::string buchung =
        "(" + Is("KAT", 'U') + ".OR." + Is("KAT", 'T') + ".OR." + Is("KAT", 'G') + ")";
    // An "M" row that has details is left out, because its details are rows of their own with ID
    // "X" and would be listed besides it.
    const std::string manual =
        "(" + Is("ID", 'X') + ".OR." + Is("ID", 'P') + ".OR.(" + Is("ID", 'M') + ".AND.(DETAILS=0)))";
    switch (kind) {
        case laHQNoBst:
            return "(UPPER(KAT)<>\"X\")";
        case laHQBuAll:
            return buchung;
        case laHQZuAll:
            return buchung + ".and." + Is("TYP", 'Z');
        case laHQAbAll:
            return buchung + ".and." + Is("TYP", 'A');
        case laHQBuManAll:
            return Is("KAT", 'U') + ".and." + manual;
        case laHQZuMan:
            return Is("KAT", 'U') + ".and." + Is("TYP", 'Z') + ".and." + manual;
        case laHQAbMan:
            return Is("KAT", 'U') + ".and." + Is("TYP", 'A') + ".and." + manual;
        case laHQDurch:
            return Is("KAT", 'U') + ".and." + Is("TYP", 'D');
        case laHQTerm:
            return Is("KAT", 'T');
        case laHQGrp:
            return Is("KAT", 'G');
        case laHQInventur:
            return Is("KAT", 'I');
        case laHQRes:
            return Is("KAT", 'R');
        case laHQBst:
            return Is("KAT", 'X');
        case laHQServ:
            return Is("KAT", 'S');
        case laHQNeu:
            return Is("KAT", 'N');
        case laHQDel:
            return Is("KAT", 'D');
        case laHQNrChange:
            return Is("KAT", 'C');
        case laHQDokZuOnly:
            return Is("KAT", 'U') + ".and." + Is("TYP", 'Z') + ".and." + Is("ID", 'O');
        default:
            return {};
    }
}

// The term is added without brackets, so one with an .OR. at its top level must bring its own.
void LaAppendTerm(std::string& query, std::string_view term) {
    if (term.empty()) return;
    if (!query.empty()) query += ".and.";
    query += term;
}

}  // namespace warehouse
