// Queries: the table's query with its main query, the full-text query, and the prepared query
// of TNbxLLTable with its term builders.
#include <optional>
#include <vector>

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/CursorStack.h"
#include "runtime/DokNr.h"
#include "runtime/SuiteContext.h"
#include "tables/FtsText.h"
#include "tables/NbxTable.h"
#include "tables/SrvProcs.h"
#include "tables/TableMessages.h"
#include "tables/XBaseLiteral.h"

namespace tables {

// --- TNbxTable ---------------------------------------------------------------------------------

int TNbxTable::Query(std::string_view valueIn, bool showInfo) {
    std::string value(valueIn);
    // The main query applies to each query made here. With main query A=1 and value B=2 the engine
    // gets (A=1).and.(B=2). The brackets keep an .or. inside either part from reaching into the
    // other. With an empty value the main query runs alone.
    if (!FMainQuery.empty()) value = value.empty() ? FMainQuery : "(" + FMainQuery + ").and.(" + value + ")";
    if ((showInfo || ShowQueryInfo) && Active()) {
        static const char* const kWords[] = {"keine", "teilweise", "voll"};
        int order = engine_->Order();
        xbase::IndexHooks* ix = engine_->Index();
        int test = engine_->QueryTest(value);
        // Only the answers 0 to 2 have a word. With any other answer the line after "Optimierung"
        // stays blank and kWords is not read out of range.
        std::string word = test >= 0 && test <= 2 ? kWords[test] : "";
        ShowTablePlain("IndexTagName: " + (ix && order > 0 ? ix->TagName(order) : std::string()) +
                       "\rIndexCondition: " + (ix && order > 0 ? ix->ForExpression(order) : std::string()) +
                       "\rQuery: " + value + "\rOptimierung: " + word +
                       "\rQuery-Länge: " + std::to_string(rtl::Utf8Length(value)));
    }
    // Callers take the answer for the number of records in the result: the reset answers
    // the record it stands on, so the count is given here.
    if (value.empty()) {
        ResetQuery();
        return static_cast<int>(engine_->HasQuery() ? engine_->QueryCount() : RecCount());
    }
    return EngineMove([&] { return static_cast<int>(engine_->Query(value)); });
}

// Falls back to the main query if there is one, otherwise to no query at all. The answer is the
// number of the record the table stands on afterwards, not a count.
int TNbxTable::ResetQuery() {
    SetSpeedMode(true);
    // Eof and Bof together mean that no record is visible. There is then no position to keep, and
    // 0 marks that, so the Go below is left out.
    std::uint32_t remembered = engine_->Eof() && engine_->Bof() ? 0 : engine_->RecNo();
    if (FMainQuery.empty())
        engine_->ClearQuery();
    else
        engine_->Query(FMainQuery);
    if (remembered) engine_->Go(remembered);
    int result = static_cast<int>(engine_->RecNo());
    // Ends the speed mode begun at the top. A new early return between the two calls would leave
    // it switched on.
    SetSpeedMode(false);
    return result;
}

bool TNbxTable::FTSQuery(std::string_view words, int ftsNr, std::string_view andXBase,
                         bool addToExistingQuery) {
    // ftsNr is used as an index into FTSArray further down, so it is checked against FTSCount
    // before anything else happens.
    if (ftsNr < 0 || ftsNr >= FTSCount() || ftsNr > 255 || words.empty()) return false;
    // The length is counted in characters, not bytes: "Öl" has three bytes in UTF-8 but two
    // characters, so it still brings up the question.
    if (rtl::Utf8Length(words) <= 2 &&
        !AskTableYesNo(
            "Es ist günstiger, mehrere bzw. längere Suchbegriffe zu verwenden.\r\nAuswahl trotzdem "
            "ausführen?",
            true))
        return false;
    // The search words and the text of each record go through the same normalisation, so that
    // Verify compares like with like. The key is built once and serves the server, the index and
    // the check.
    std::string key = NormalizeFTSText(rtl::Utf8ToCp1252(words), true);
    // The search server answers for the table's own directory only (not for an archive or a
    // work copy elsewhere); whatever goes wrong there, the local index files answer instead.
    std::optional<runtime::TCursorGuard> cursor;
    // Tells "the server answered" from "no answer". A served search with no hits ends as nothing
    // found, while an unserved one goes on to the local index.
    bool served = false;
    std::vector<std::uint32_t> serverHits;
    // An empty database name counts as the table's own directory. The trailing delimiter is added
    // before comparing, since the same directory written without it would not match.
    const bool ownDirectory = databaseName_.empty() || rtl::IncludeTrailingPathDelimiter(databaseName_) ==
                                                           runtime::Suite().DirEntry(DirEntry);
    if (UseSrv && ownDirectory && IsServerAvailable(DirEntry)) {
        cursor.emplace(runtime::crSrvWait);
        TNbxTcpClient client;
        if (client.SendFTSQuery(DirEntry, rtl::ExtractFileName(FTSFileName(ftsNr)), key))
            served = ReceiveRecordNumbers(client, engine_->RecordCount(), serverHits);
        client.Disconnect();
    } else {
        cursor.emplace(runtime::crHourGlass);
    }
    return EngineMove([&]() -> bool {
        // Position and order are noted before the search moves the table. The candidates are
        // visited in natural order, and the order is put back before the final GoTop.
        std::uint32_t remembered = engine_->RecNo();
        int order = engine_->Order();
        engine_->SetOrder(0);
        xbase::QueryBitmap kept;
        // The existing query is copied when the search is to narrow it, and dropped otherwise. A
        // fresh search that finds nothing therefore leaves the table without the query it had.
        if (addToExistingQuery)
            kept = engine_->CopyFilter();
        else
            engine_->ClearQuery();
        xbase::QueryBitmap found = engine_->NewFilter();
        bool any = false;

        TFTSInfo& info = FTSArray[static_cast<std::size_t>(ftsNr)];
        // A candidate is taken when it lies in the kept query, its text holds the words and the
        // extra condition holds.
        auto take = [&](std::uint32_t n) {
            // The bitmap test comes first because it needs no record movement. The steps after Go
            // work on the record it has moved to, so Go must stay ahead of them.
            if (addToExistingQuery && !kept.Test(n)) return;
            if (!engine_->Go(n)) return;
            xbase::Value v;
            std::string text;
            if (engine_->EvalValue(info.FTSEvalExpr, v)) text = v.text;
            // A record number from the server or the index is only a candidate. The record's own
            // text decides. If the expression cannot be evaluated, the check runs on an empty
            // text.
            if (!TFts::Verify(NormalizeFTSText(text, true), key)) return;
            if (!andXBase.empty() && !engine_->EvalLogical(andXBase)) return;
            found.Set(n);
            any = true;
        };
        if (served) {
            for (std::uint32_t n : serverHits)
                take(n);
        } else {
            // The index may still be open from an earlier search. If it is closed and its file
            // does not exist, no candidate is produced and the search ends with "Nichts gefunden."
            if (!info.FTS->IsOpen() && rtl::FileExists(FTSFileName(ftsNr)))
                info.FTS->Open(FTSFileName(ftsNr));
            if (info.FTS->IsOpen()) {
                std::uint32_t indexCount = info.FTS->RecordCount();
                std::uint32_t tableCount = engine_->RecordCount();
                // Differing counts only bring a warning, and the search goes on with the index as
                // it is. A candidate that Go cannot reach is skipped in take.
                if (indexCount != tableCount)
                    ShowTableWarning(
                        rtl::Format("Der Index für die Textsuche\r\nstimmt nicht mehr mit der Datenbank "
                                    "überein.\r\nEine Reorganisation wird empfohlen!\n\r(%d, %d)",
                                    static_cast<int>(indexCount), static_cast<int>(tableCount)));
                info.FTS->SetupSearch(key);
                // Candidate numbers start at 1, and a 0 ends the loop.
                for (std::uint32_t n = info.FTS->NextCandidate(); n >= 1; n = info.FTS->NextCandidate())
                    take(n);
                if (KeepFTSIndexClosed) info.FTS->Close();
            }
        }
        // Without a hit no filter is activated, so a query that was to be narrowed stays as it
        // was.
        if (any)
            engine_->ActivateFilter(
                found, addToExistingQuery ? xbase::Table::Combine::And : xbase::Table::Combine::Replace);
        engine_->SetOrder(order);
        engine_->GoTop();
        // Hits were set, but if the table shows no record after GoTop the search still counts as
        // without result.
        if (any && engine_->Eof() && engine_->Bof()) any = false;
        if (any) {
            // Only a TNbxLLTable carries selection texts, so the line is added just for that type.
            if (auto* ll = dynamic_cast<TNbxLLTable*>(this))
                ll->AuswStrings.Add("Textsuche: " + std::string(words));
            engine_->GoTop();
            return true;
        }
        engine_->Go(remembered);
        ShowTableInfo("Nichts gefunden.");
        return false;
    });
}

// --- TNbxLLTable ---------------------------------------------------------------------------------

TNbxLLTable::TNbxLLTable(const TTableDef& def) : TNbxTable(def) {}

// Joins terms with .and.: A=1 followed by B=2 gives A=1.and.B=2. No brackets are put round a term,
// so one that contains .or. has to bring its own.
void TNbxLLTable::AppendTerm(const std::string& term) {
    if (!QueryStr.empty()) QueryStr += ".and.";
    QueryStr += term;
}

void TNbxLLTable::AddQueryTerm(std::string_view value, const TField& field, bool padded,
                               std::string_view mask, bool showInSelection) {
    if (value.empty()) return;
    const std::string& name = field.FieldName();
    std::string up = rtl::UpperCase(value);
    // The == compares the full length, so the value is filled with blanks to the field size: "ab"
    // for a field of size 5 is compared as AB and three blanks. The unpadded form leaves the value
    // at its own length.
    if (padded)
        AppendTerm("UPPER(" + name + ")==PADR(" + XBaseLiteral(up) + "," + std::to_string(field.Size()) +
                   "," + XBaseLiteral(" ") + ")");
    else
        AppendTerm("UPPER(" + name + ")=" + XBaseLiteral(up));
    if (!showInSelection) return;
    std::string shown;
    // This affects only the text shown to the user. The query term above has already been added
    // with the value as given.
    if (value == "*NBX*")
        shown = "<keine Auswahl>";
    else if (!mask.empty())
        shown = runtime::DokNrKeyToDisplay(value, mask);
    else
        shown = std::string(value);
    AuswStrings.Add(field.DisplayLabel() + " = " + shown);
}

// Values above 1 are real dates, smaller ones are codes. A real start with end -1 means "from that
// day on"; with 0, or an end not after the start, it means that day alone. Start -1 or -2 without
// an end selects the records before, or from, 01.01.1980. Start 0 with end 0 adds nothing.
void TNbxLLTable::AddDateQueryTerm(const TField& field, rtl::TDateTime fromDate, rtl::TDateTime toDate) {
    const std::string& name = field.FieldName();
    auto d = [](const std::string& text) { return "CTOD(" + XBaseLiteral(text) + ")"; };
    const std::string start = d("01.01.1980");
    std::string from = rtl::DateToStr(fromDate), to = rtl::DateToStr(toDate);
    std::string label = field.DisplayLabel();
    if (fromDate > 1 && toDate > fromDate) {
        AppendTerm(name + ">=" + d(from) + ".and." + name + "<=" + d(to));
        AuswStrings.Add(label + " vom " + from + " bis " + to);
    } else if (fromDate > 1 && toDate != -1) {
        AppendTerm(name + "=" + d(from));
        AuswStrings.Add(label + " = " + from);
    } else if (fromDate > 1) {
        AppendTerm(name + ">=" + d(from));
        AuswStrings.Add(label + " ab " + from);
    } else if (fromDate < 1 && toDate > 1) {
        // With only an end date given, the fixed start still forms the lower bound, so records
        // dated before 1980 drop out.
        AppendTerm(name + ">=" + start + ".and." + name + "<=" + d(to));
        AuswStrings.Add(label + " bis " + to);
    } else if (fromDate == -1 && toDate < 1) {
        // This case and the next add a term but no selection text.
        AppendTerm(name + "<" + start);
    } else if (fromDate == -2 && toDate < 1) {
        AppendTerm(name + ">=" + start);
    }
}

void TNbxLLTable::AddRangeQueryTerm(std::int32_t from, std::int32_t to, const TField& field,
                                    std::string_view fromText, std::string_view toText) {
    // A start of 0 or less means no restriction, even if an end is given.
    if (from <= 0) return;
    const std::string& name = field.FieldName();
    std::string label = field.DisplayLabel();
    // An end of 0 stands for a single value. From 5 to 9 on field NR gives NR>=5.and.NR<=9, and 5
    // with 0 gives NR=5. The texts replace the numbers in a range only if both are given.
    if (to != 0) {
        AppendTerm(name + ">=" + std::to_string(from) + ".and." + name + "<=" + std::to_string(to));
        if (!fromText.empty() && !toText.empty())
            AuswStrings.Add(label + " = " + std::string(fromText) + " bis " + std::string(toText));
        else
            AuswStrings.Add(label + " = " + std::to_string(from) + " bis " + std::to_string(to));
    } else {
        AppendTerm(name + "=" + std::to_string(from));
        AuswStrings.Add(label + " = " + (fromText.empty() ? std::to_string(from) : std::string(fromText)));
    }
}

void TNbxLLTable::AddRawQueryTerm(std::string_view term, std::string_view text, const TField& field) {
    if (rtl::Trim(term).empty()) return;
    AppendTerm(std::string(term));
    AuswStrings.Add(field.DisplayLabel() + " " + std::string(text));
}

std::string TNbxLLTable::EvalQueryExpr(std::string_view expr) {
    return Engine().EvalString(expr);
}

bool TNbxLLTable::IsMarked() {
    // Tests the current record against the prepared expression alone. The main query and the
    // full-text words are not consulted, and an empty expression marks every record.
    return QueryStr.empty() || Engine().EvalLogical(QueryStr);
}

int TNbxLLTable::ResetQuery() {
    int r = TNbxTable::ResetQuery();
    AuswStrings.Clear();
    return r;
}

// Narrows in stages: the records with a key in the current tag, then main query and QueryStr, then
// the full-text words. FAllCount holds the size of the first stage, FQueryCount that of the last.
bool TNbxLLTable::ExecutePreparedQuery() {
    runtime::TCursorGuard cursor;
    FAllCount = 0;
    FQueryCount = 0;
    xbase::Table& e = Engine();
    return EngineMove([&]() -> bool {
        // Field names without an alias are resolved in the selected work area, so this table's
        // area is selected before any expression runs.
        e.Env().Select(e.WorkArea());
        int order = e.Order();
        std::string tag = order > 0 && e.Index() ? e.Index()->TagName(order) : std::string();
        // Every record that has a key in the current tag (every record in natural order).
        std::uint32_t all = tag.empty() ? e.Query(".T.")
                                        : e.Query("QKeyVal(" + XBaseLiteral(tag) + ")>=" + XBaseLiteral(" "));
        if (!e.HasQuery()) return false;  // refused
        FAllCount = static_cast<int>(all);
        // The copy is needed because the next Query replaces this filter.
        xbase::QueryBitmap kept = e.CopyFilter();
        // An empty expression resets the query, and the reset clears the selection texts: they
        // belong to this query and are kept.
        rtl::TStringList lines;
        lines.Assign(AuswStrings);
        int count = Query(QueryStr, false);
        AuswStrings.Assign(lines);
        if (count == 0) return false;
        // If a query ran, its result is cut down to the records of the tag. If there was none, the
        // reset left nothing to combine with, and the tag's records become the filter themselves.
        if (!MainQuery().empty() || !QueryStr.empty())
            e.ActivateFilter(kept, xbase::Table::Combine::And);
        else
            e.ActivateFilter(kept, xbase::Table::Combine::Replace);
        if (!QueryFTSStr.empty() && HasFTSIndex()) {
            TFTSInfo& info = FTSArray[0];
            if (!info.FTS->IsOpen() && rtl::FileExists(FTSFileName(0))) info.FTS->Open(FTSFileName(0));
            xbase::QueryBitmap found = e.NewFilter();
            xbase::QueryBitmap current = e.CopyFilter();
            std::string key = NormalizeFTSText(rtl::Utf8ToCp1252(QueryFTSStr), true);
            info.FTS->SetupSearch(key);
            for (std::uint32_t n = info.FTS->NextCandidate(); n >= 1; n = info.FTS->NextCandidate()) {
                // current is the result of the stages before, so candidates outside it are dropped
                // without moving the table.
                if (!current.Test(n) || !e.Go(n)) continue;
                xbase::Value v;
                std::string text;
                if (e.EvalValue(info.FTSEvalExpr, v)) text = v.text;
                if (TFts::Verify(NormalizeFTSText(text, true), key)) found.Set(n);
            }
            // Here the filter is activated even when nothing was found, which makes the result
            // empty.
            e.ActivateFilter(found, xbase::Table::Combine::And);
            if (KeepFTSIndexClosed) info.FTS->Close();
        }
        e.GoTop();
        // Counting is done only on request. Otherwise FQueryCount stays 0 even when there are
        // hits, and the answer comes from whether GoTop found a record.
        if (FNeedQueryCount) {
            FQueryCount = static_cast<int>(e.QueryCount());
            return FQueryCount > 0;
        }
        FQueryCount = 0;
        return !e.Eof();
    });
}

bool TNbxLLTable::QueryByString(std::string_view queryStr, std::string_view auswStr) {
    // Replaces the expression and the texts but not QueryFTSStr, which still narrows the result if
    // it is set.
    QueryStr = std::string(queryStr);
    AuswStrings.Clear();
    if (!auswStr.empty()) AuswStrings.SetText(auswStr);
    return ExecutePreparedQuery();
}

bool TNbxLLTable::QueryByUniqueList(const rtl::TStringList* list, std::string_view auswString,
                                    bool addToExistingQuery) {
    return QueryByListFrame(ListKind::Unique, list, nullptr, auswString, 0, 0, addToExistingQuery);
}

bool TNbxLLTable::QueryByScopeList(const rtl::TStringList* list, std::string_view auswString, int scopeIndex,
                                   int scopeLength, bool addToExistingQuery) {
    return QueryByListFrame(ListKind::Scope, list, nullptr, auswString, scopeIndex, scopeLength,
                            addToExistingQuery);
}

bool TNbxLLTable::QueryByRecNoList(const std::vector<std::uint32_t>* list, std::string_view auswString,
                                   bool addToExistingQuery) {
    // The null check belongs here, because the common routine checks only the string list and
    // dereferences the record numbers directly.
    if (!list) return false;
    return QueryByListFrame(ListKind::RecNo, nullptr, list, auswString, 0, 0, addToExistingQuery);
}

// Turns each kind of list into a bitmap of record numbers and activates that as the filter. Since
// setting a bit twice changes nothing, duplicate entries count once.
bool TNbxLLTable::QueryByListFrame(ListKind kind, const rtl::TStringList* list,
                                   const std::vector<std::uint32_t>* recNos, std::string_view auswString,
                                   int scopeIndex, int scopeLength, bool addToExisting) {
    if (kind != ListKind::RecNo && !list) return false;
    runtime::TCursorGuard cursor;
    xbase::Table& e = Engine();
    return EngineMove([&]() -> bool {
        e.Env().Select(e.WorkArea());
        xbase::QueryBitmap kept;
        // When adding, the earlier selection texts and FAllCount stay, and the new text is
        // appended to them.
        if (addToExisting) {
            kept = e.CopyFilter();
        } else {
            e.ClearQuery();
            AuswStrings.Clear();
            FAllCount = 0;
        }
        AuswStrings.Add(std::string(auswString));
        xbase::QueryBitmap filter = e.NewFilter();
        int previousOrder = e.Order();
        bool switched = false;
        auto pad = [](const std::string& s, int len) {
            // Converted before measuring, so that the length counts bytes of the code page: "Öl"
            // has two there, not three, and gets three blanks for a length of 5. Longer values are
            // not cut.
            std::string v = rtl::Utf8ToCp1252(rtl::UpperCase(s));
            if (static_cast<int>(v.size()) < len)
                v += std::string(static_cast<std::size_t>(len) - v.size(), ' ');
            return v;
        };
        if (kind == ListKind::Unique && list->Count() > 0) {
            e.SetOrder(UniqueIndex);
            switched = true;
            // Each entry marks at most one record, and a key that is not found is passed over.
            for (int i = 0; i < list->Count(); ++i)
                if (e.Seek(xbase::Value::Str(pad((*list)[i], UniqueSeekLength)), false))
                    filter.Set(e.RecNo());
        } else if (kind == ListKind::Scope && list->Count() > 0) {
            e.SetOrder(scopeIndex);
            switched = true;
            for (int i = 0; i < list->Count(); ++i) {
                if (!e.SetScope(xbase::Value::Str(pad((*list)[i], scopeLength)), xbase::Value::Str("")))
                    continue;
                // Walks through the records of this scope and marks each one, so one entry can
                // bring in many.
                for (e.GoTop(); !e.Eof(); e.Skip(1))
                    filter.Set(e.RecNo());
            }
            // The last scope would otherwise still limit the table when the result is shown.
            e.ClearScope();
        } else if (kind == ListKind::RecNo) {
            for (std::uint32_t r : *recNos)
                filter.Set(r);
        }
        if (addToExisting) {
            // The query from the start is put back first, so that the And works on exactly that
            // set.
            e.ActivateFilter(kept, xbase::Table::Combine::Replace);
            e.ActivateFilter(filter, xbase::Table::Combine::And);
        } else {
            e.ActivateFilter(filter, xbase::Table::Combine::Replace);
        }
        FQueryCount = FNeedQueryCount ? static_cast<int>(e.QueryCount()) : 0;
        // The order goes back before GoTop, so the table ends on the first hit in the order the
        // caller had set.
        if (switched) e.SetOrder(previousOrder);
        e.GoTop();
        return !e.Eof();
    });
}

}  // namespace tables
