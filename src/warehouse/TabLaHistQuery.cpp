// The query of the stock history by a TLaHistQuery, with its readable selection lines.

#include <charconv>
#include <cmath>

#include "documents/TabArchivContent.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/DokNr.h"
#include "runtime/VrOptions.h"
#include "tables/XBaseLiteral.h"
#include "warehouse/LaHistTexts.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaHist.h"

namespace warehouse {

namespace {

// Fixed notation with six decimals and a point whatever the locale, because the text becomes part
// of an xBase expression. The buffer is ample for a date value such as 45010.999999.
std::string Number6(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    return std::string(buf, r.ptr);
}

std::string Day(double v) {
    return rtl::FormatDateTime("dd.mm.yyyy", v);
}

}  // namespace

// Starts from an empty filter and empty selection lines, so nothing of an earlier query survives.
// Empty members of the record add no term; only the head and detail row filters work the other way
// round and apply unless their flag is set.
void TNbxLaHistTable::BuildQuery(const TLaHistQuery& query) {
    const TLaHistQueryRec& q = query.Rec;
    QueryStr.clear();
    AuswStrings.Clear();
    // A term with an empty line filters silently: it goes into QueryStr, but the reader of the
    // selection lines does not see it.
    auto add = [&](const std::string& term, const std::string& line) {
        LaAppendTerm(QueryStr, term);
        if (!line.empty()) AuswStrings.Add(line);
    };
    auto field = [&](const char* name) -> const tables::TField& { return FieldByName(name); };

    if (std::string v = rtl::Trim(q.Lief.Str()); !v.empty()) AddQueryTerm(v, field("LIEF"), true, {}, true);
    if (std::string v = rtl::Trim(q.Ort.Str()); !v.empty()) AddQueryTerm(v, field("ORT"), true, {}, true);
    if (std::string v = rtl::Trim(q.Personal.Str()); !v.empty())
        AddQueryTerm(v, field("PERSONAL"), true, {}, true);
    if (std::string v = rtl::Trim(q.MatNr.Str()); !v.empty()) AddQueryTerm(v, field("NR"), true, {}, true);
    AddQueryCriterion(*this, rtl::Trim(q.d.Dok.Str()), "DOKUMENT", true);
    AddQueryCriterion(*this, rtl::Trim(q.d.Prj.Str()), "PROJEKT", true);

    // Only one date condition is used: today beats the exact time, and the exact time beats the
    // range. Date values up to 1 count as not set.
    if (q.TodayOnly) {
        const long long d = static_cast<long long>(std::floor(rtl::Date()));
        // A half-open day, so every time of day is included: for day 45000 the rows from 45000 up
        // to, but without, 45001.
        add("(WANN>=" + std::to_string(d) + ").AND.(WANN<" + std::to_string(d + 1) + ")",
            "nur heutige Einträge");
    } else if (q.DateNow > 1) {
        add("(WANN==" + Number6(q.DateNow) + ")",
            "Einträge am: " + rtl::FormatDateTime("dd.mm.yyyy hh:nn", q.DateNow));
    } else {
        // Both ends are widened to whole days. A range from 45000.7 to 45010.5 becomes
        // 45000.000000 to 45010.999999, so bookings made late on the last day still count.
        const double von = std::floor(q.DateVon), bis = std::floor(q.DateBis) + 0.999999;
        if (q.DateVon > 1 && q.DateBis > 1)
            add("(WANN>=" + Number6(von) + ").and.(WANN<=" + Number6(bis) + ")",
                "Einträge vom: " + Day(von) + " bis zum: " + Day(bis));
        else if (q.DateVon > 1)
            add("(WANN>=" + Number6(von) + ")", "Einträge ab dem: " + Day(von));
        else if (q.DateBis > 1)
            add("(WANN<=" + Number6(bis) + ")", "Einträge bis zum: " + Day(bis));
    }

    TLaKatTypRec kat{};
    const std::string k = rtl::Trim(q.Kat.Str());
    // An unknown category adds no term at all. The dash stands for every row that is not an order
    // row.
    if (!k.empty() && k != "*" && GetLaKatName(k, kat)) {
        if (k == "-") {
            add("(UPPER(KAT)<>\"X\")", {});
        } else {
            std::string line = "Nur " + kat.Name.Str() + "en";
            // Repairs the plural of names that already end in "e": "Entnahme" first gives "Nur
            // Entnahmeen", and dropping one "e" leaves "Nur Entnahmen".
            if (auto ee = line.find("ee"); ee != std::string::npos) line.erase(ee, 1);
            add("(UPPER(KAT)==" + tables::XBaseLiteral(rtl::UpperCase(k)) + ")", line);
        }
    }
    if (std::string v = rtl::Trim(q.Fremd.Str()); !v.empty()) {
        // Where orders are listed, an order number is shown in the order masks.
        const bool order =
            IsBestellMode && rtl::Utf8Length(v) > 6 && v[0] == runtime::DokTypPrefixLetter(runtime::dtBst);
        const std::string masks =
            order && runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(runtime::dtBst) : "";
        AddQueryTerm(v, field("FREMD"), true, masks, true);
    }
    // The upper bound also protects the index into LaHistQueryTypes; an ID beyond the known kinds
    // leaves the query unrestricted.
    if (q.ID != laHQAll && q.ID < kLaHistQueryIDsCount)
        add(LaHistQueryKindTerm(q.ID), LaHistQueryTypes[q.ID].Name);
    if (std::string v = rtl::Trim(q.Typ.Str()); !v.empty()) AddQueryTerm(v, field("TYP"), true, {}, true);
    if (!q.ShowDokMainData) add("(UPPER(ID)<>\"D\")", {});
    if (q.RE_ID > 0) AddRangeQueryTerm(q.RE_ID, q.RE_ID, field("RE_ID"), {}, {});
    if (!q.ShowDetails) add("((UPPER(ID)<>\"X\").AND.(UPPER(ID)<>\"P\"))", {});
    // The brackets hold the caller's expression together, so that an .OR. inside it cannot reach
    // into the neighbouring terms.
    if (!rtl::Trim(query.Expression).empty()) add("(" + query.Expression + ")", query.ExpressionInfo);
    AddRawQueryTerm(query.ExtendedPrjQuery, query.ExtendedPrjInfo, field("PROJEKT"));
    // Inserted last, when it is known whether there are lines; an unrestricted query keeps an
    // empty list without a heading.
    if (AuswStrings.Count() > 0) AuswStrings.Insert(0, "Auswahlbedingungen:");
}

// The pointer must lead to a whole TLaHistQuery. The cast cannot check this, and a bare
// TLaHistQueryRec would make BuildQuery read strings behind its end.
bool TNbxLaHistTable::QueryByRecord(const void* queryRec) {
    if (!queryRec) return false;
    BuildQuery(*static_cast<const TLaHistQuery*>(queryRec));
    if (ReadFromContentTable())
        if (auto* content = dynamic_cast<documents::TNbxArchivContentTable*>(ContentTable()))
            return content->SourceQuery(QueryStr, &AuswStrings);
    // Here the caller wants only the prepared QueryStr and AuswStrings; the query itself is not
    // run.
    if (QueryByRecordOnlyMarkes) return true;
    return ExecutePreparedQuery();
}

}  // namespace warehouse
