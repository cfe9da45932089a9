/*
 * Keeps a numbered table of placeholder names and replaces placeholders in a document text with
 * values from the customer, project, document and address records. MacroToken reads the table,
 * while ExpandDocumentMacros names its placeholders itself, so a new name has to be entered in
 * both places to be offered and expanded. Expansion works on one string that passes through a
 * fixed series of replacements: dates, line break, project, customer, then the numbered free
 * fields. The table is built once and not changed afterwards; nothing else is kept between calls.
 */
#include "documents/DokMacros.h"

#include <array>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace documents {

using runtime::TAdressenRec;

namespace {

// The placeholder table, entries 1 to 128 (index 0 unused).
const std::array<std::string, kMacroCount + 1>& MacroNames() {
    static const std::array<std::string, kMacroCount + 1> names = [] {
        std::array<std::string, kMacroCount + 1> n{};
        // Numbering starts at 1 and add does not check the index, so the entries must total
        // exactly kMacroCount. A name inserted or removed shifts the numbers of all later ones; as
        // it stands, KAZ01 is entry 29.
        int i = 1;
        auto add = [&](std::string s) { n[static_cast<std::size_t>(i++)] = std::move(s); };
        auto numbered = [&](const char* prefix, int count) {
            for (int k = 1; k <= count; ++k)
                add(prefix + std::string(k < 10 ? "0" : "") + std::to_string(k));
        };
        for (const char* s : {"ME", "Titel", "CR", "FZ", ""})
            add(s);
        for (const char* s : {"Datum", "DatT", "DatM", "DatML", "DatJ", ""})
            add(s);
        for (const char* s : {"LDatum", "LDatT", "LdatM", "LDatML", "LDatJ", ""})
            add(s);
        for (const char* s : {"CDatum", "CDatT", "CdatM", "CDatML", "CDatJ", ""})
            add(s);
        for (const char* s : {"KuNr", "KuSuch", "KuStr", "KuPLZ", "KuOrt"})
            add(s);
        numbered("KAZ", 10);
        add("");
        for (const char* s : {"RANr", "RASuch", "RAStr", "RAPLZ", "RAOrt"})
            add(s);
        numbered("KRZ", 10);
        add("");
        for (const char* s : {"LANr", "LASuch", "LAStr", "LAPLZ", "LAOrt"})
            add(s);
        numbered("KLZ", 10);
        add("");
        numbered("AdrI", 10);
        add("");
        numbered("AdrA", 10);
        add("");
        numbered("AdrM", 10);
        add("");
        add("PrN");
        add("PrB");
        // These five names are entered twice, as 107 to 111 and as 113 to 117, so MacroToken(107)
        // and MacroToken(113) both give "{PZD01}". The FF names below are doubled in the same way.
        numbered("PZD", 5);
        add("");
        numbered("PZD", 5);
        add("");
        numbered("FF", 5);
        numbered("FF", 5);
        return n;
    }();
    return names;
}

// The braces are part of the search text. They keep {DatM} from matching inside {DatML} or
// {LDatM}, so the order of such similar names does not matter.
std::string Token(std::string_view name) {
    return "{" + std::string(name) + "}";
}

// With exact set, {KuNr} is found but {kunr} stays in the text. Without it case is ignored, so a
// date written {LDatM} is found although the table spells it LdatM.
void Replace(std::string& text, std::string_view name, std::string_view value, bool exact) {
    unsigned flags = rtl::rfReplaceAll | (exact ? 0u : rtl::rfIgnoreCase);
    text = rtl::StringReplace(text, Token(name), value, flags);
}

// The five date placeholders of one group (short date, day, month, month name, year).
void ReplaceDates(std::string& text, const char* const names[5], bool given, rtl::TDateTime date) {
    // If no date is given the five values stay empty, which removes the placeholders from the text
    // instead of leaving them standing.
    std::string values[5];
    if (given) {
        int y = 0, m = 0, d = 0;
        rtl::DecodeDate(date, y, m, d);
        values[0] = rtl::DateToStr(date);
        values[1] = std::to_string(d);
        values[2] = std::to_string(m);
        // LongMonthNames counts from 0 and DecodeDate's month from 1.
        values[3] = rtl::FormatSettings().LongMonthNames[m - 1];
        values[4] = std::to_string(y);
    }
    for (int i = 0; i < 5; ++i)
        Replace(text, names[i], values[i], false);
}

// Fields 1 to 5 are ShortString<40> and 6 to 10 are ShortString<10>, so one pointer array cannot
// hold them all. Null tells ZusatzText to look in the second group; i must lie in 0 to 9.
const rtl::ShortString<40>* Zusatz(const TAdressenRec& a, int i) {
    const rtl::ShortString<40>* five[5] = {&a.Zusatz_1, &a.Zusatz_2, &a.Zusatz_3, &a.Zusatz_4, &a.Zusatz_5};
    return i < 5 ? five[i] : nullptr;
}

std::string ZusatzText(const TAdressenRec& a, int i) {
    if (const rtl::ShortString<40>* z = Zusatz(a, i)) return z->Str();
    const rtl::ShortString<10>* rest[5] = {&a.Zusatz_6, &a.Zusatz_7, &a.Zusatz_8, &a.Zusatz_9, &a.Zusatz_10};
    return rest[i - 5]->Str();
}

void ReplaceZusatz(std::string& text, const char* prefix, const TAdressenRec* a) {
    for (int i = 0; i < 10; ++i) {
        // Gives two digits throughout: i = 0 makes "KAZ01", i = 9 makes "KAZ10".
        std::string name = prefix + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        Replace(text, name, a ? ZusatzText(*a, i) : std::string(), false);
    }
}

void ReplaceAdrInfo(std::string& text, const char* prefix, const runtime::TAdrInfoRec* info) {
    // The pointers stay null when there is no record, so the loop below may read them only under
    // the same test of info.
    const rtl::ShortString<30>* fields[10] = {};
    if (info)
        for (int i = 0;
             const auto* f : {&info->Feld1, &info->Feld2, &info->Feld3, &info->Feld4, &info->Feld5,
                              &info->Feld6, &info->Feld7, &info->Feld8, &info->Feld9, &info->Feld10})
            fields[i++] = f;
    for (int i = 0; i < 10; ++i) {
        std::string name = prefix + std::string(i < 9 ? "0" : "") + std::to_string(i + 1);
        Replace(text, name, info ? fields[i]->Str() : std::string(), false);
    }
}

}  // namespace

std::string MacroToken(int index) {
    // Index 0 is the unused slot of the table and gives an empty string like any number outside 1
    // to 128.
    if (index < 1 || index > kMacroCount) return {};
    const std::string& name = MacroNames()[static_cast<std::size_t>(index)];
    return name.empty() ? std::string() : Token(name);
}

std::string ExpandDocumentMacros(std::string_view textIn, const TAdressenRec& kunde,
                                 const TAdressenRec* rechEmpf, const TAdressenRec* lief,
                                 const runtime::TProjData& projData, const runtime::TDokData* dokData,
                                 const runtime::TDokumentRec* dokRec,
                                 const runtime::TAdrInfoRecArray* adrInfo) {
    std::string text(textIn);
    static const char* const today[5] = {"Datum", "DatT", "DatM", "DatML", "DatJ"};
    static const char* const created[5] = {"CDatum", "CDatT", "CdatM", "CDatML", "CDatJ"};
    static const char* const delivery[5] = {"LDatum", "LDatT", "LdatM", "LDatML", "LDatJ"};
    // Read once, so that {Datum} and {CDatum} agree even if midnight passes during the expansion.
    const rtl::TDateTime now = rtl::Date();
    ReplaceDates(text, today, true, now);
    ReplaceDates(text, created, true, now);
    // A delivery date of 0 or 1 counts as not given and empties the {LDatum} group.
    const bool hasDelivery = dokData && dokData->Liefertermin > 1;
    ReplaceDates(text, delivery, hasDelivery, hasDelivery ? dokData->Liefertermin : 0);

    Replace(text, "CR", "\n", true);
    // The two project fields choose their source separately: the number from dokRec, the subject
    // from dokData, each falling back to projData only if its record is absent. An empty field in
    // a present record stays empty.
    Replace(text, "PrN", dokRec ? dokRec->ProjNummer.Str() : projData.ProjName.Str(), true);
    Replace(text, "PrB", dokData ? dokData->ProjBetreff.Str() : projData.ProjBetreff.Str(), true);

    // The order shows here: a project subject containing {KuNr} gets the customer number, while a
    // customer field containing {Datum} keeps it, because the dates were replaced earlier.
    Replace(text, "KuNr", kunde.Nr.Str(), true);
    Replace(text, "KuSuch", kunde.Such.Str(), true);
    Replace(text, "KuStr", kunde.Strasse.Str(), true);
    Replace(text, "KuPLZ", kunde.PLZ.Str(), true);
    Replace(text, "KuOrt", kunde.Ort.Str(), true);

    for (int i = 0; i < 5; ++i)
        Replace(text, "PZD0" + std::to_string(i + 1), projData.ZusData[i].Str(), false);
    ReplaceZusatz(text, "KAZ", &kunde);
    ReplaceZusatz(text, "KRZ", rechEmpf);
    ReplaceZusatz(text, "KLZ", lief);
    ReplaceAdrInfo(text, "AdrI", adrInfo ? &(*adrInfo)[runtime::air_AdrInfo] : nullptr);
    ReplaceAdrInfo(text, "AdrA", adrInfo ? &(*adrInfo)[runtime::air_Ansprech] : nullptr);
    ReplaceAdrInfo(text, "AdrM", adrInfo ? &(*adrInfo)[runtime::air_Mieter] : nullptr);
    return text;
}

}  // namespace documents
