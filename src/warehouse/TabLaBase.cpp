/*
 * Selects, totals and prints stock positions for the tables built on this class. QueryByRecord
 * turns a query record into an XBase expression with readable lines, and a group filter into a
 * member list that ExecutePreparedQuery applies to the rows found. SumOfQuery walks that selection
 * and leaves totals, stock groups and sort groups in members, which the report reads, so it has to
 * run before printing for them to appear. While printing, GoTopLL resets the spool positions,
 * DefineLLFields supplies the next pending record, and DoSkipLL tells SkipLL whether the table may
 * move on.
 */
#include "warehouse/TabLaBase.h"

#include <algorithm>
#include <cmath>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoCalls.h"
#include "runtime/BraskoIntf.h"
#include "runtime/CursorStack.h"
#include "runtime/Rounding.h"
#include "runtime/VrOptions.h"
#include "tables/XBaseLiteral.h"
#include "ui/GaugeForm.h"
#include "warehouse/LaPosAusw.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaPos.h"
#include "warehouse/TabLaRef.h"

namespace warehouse {

using tables::XBaseLiteral;

namespace {

// Stands in on display for a figure the row is not to show.
constexpr const char* kHidden = "*****";

// At least two and at most three decimals: 12.5 shows two, 0.125 all three.
std::string Num(double v) {
    return rtl::FormatFloat("0.00#", v);
}

}  // namespace

TNbxLaBaseTable::TNbxLaBaseTable(const tables::TTableDef& def) : TNbxLLTable(def) {
    // While a constructor runs, an override in a derived class is not reached, so a derived table
    // that needs another dialog has to set it in its own constructor.
    TNbxLaBaseTable::SQLSetAuswDlgClass();
}

void TNbxLaBaseTable::SQLSetAuswDlgClass() {
    AuswDlgClass = [](vcl::TComponent* owner) { return new TLaPosAuswDlg(owner); };
}

TNbxLaBaseTable::~TNbxLaBaseTable() = default;

bool TNbxLaBaseTable::RowInStockGroup() {
    // A table without the INGROUP field counts as not grouped, so its rows show their own values.
    tables::TField* f = FindField("INGROUP");
    return f && rtl::Trim(f->AsString()) == "J";
}

// Decides what a row may show. With ShowInventoryGroup a row in a stock group shows the group's
// figures from the GRP fields; without it MIDEK, IST and MIN are masked. An unknown field gives an
// empty text.
std::string TNbxLaBaseTable::ValueFieldText(std::string_view field) {
    tables::TField* f = FindField(field);
    if (!f) return {};
    bool inGroup = RowInStockGroup();
    auto group = [&](const char* grpField) {
        tables::TField* g = FindField(grpField);
        return g ? Num(g->AsFloat()) : std::string();
    };
    if (field == "MIDEK") {
        tables::TField* ist = FindField("IST");
        // This comes before the group check, so a grouped row with no stock of its own masks MIDEK
        // even when the group has a value.
        if (ist && ist->AsFloat() <= 0) return kHidden;
        if (inGroup) return ShowInventoryGroup ? group("GRPMIDEK") : kHidden;
        return Num(f->AsFloat());
    }
    if (field == "IST" || field == "MIN") {
        if (inGroup) return ShowInventoryGroup ? group(field == "IST" ? "GRPIST" : "GRPMIN") : kHidden;
        return Num(f->AsFloat());
    }
    if (field == "LASTEK") {
        // LASTEK is never masked: without ShowInventoryGroup a grouped row still shows its own
        // price.
        if (inGroup && ShowInventoryGroup) return group("GRPLASTEK");
        return Num(f->AsFloat());
    }
    return f->AsString();
}

void TNbxLaBaseTable::SetupSpecialFields() {
    TNbxLLTable::SetupSpecialFields();
    // The days of the last receipt and issue with their time; nothing before day 1.
    for (const char* name : {"LASTZU", "LASTAB"})
        if (tables::TField* f = FindField(name))
            f->OnGetText = [](tables::TField& field, std::string& text, bool display) {
                // The value counts days, with the time as the fraction. Exactly 1 still gives an
                // empty text, 1.5 is the first day at noon.
                double v = field.AsFloat();
                if (!display)
                    text = field.AsString();
                else
                    text = v > 1 ? rtl::FormatDateTime("dd.mm.yyyy hh:nn", v) : std::string();
            };
    for (const char* name : {"MIDEK", "IST", "MIN", "LASTEK"}) {
        tables::TField* f = FindField(name);
        if (!f) continue;
        // The handler runs after this loop has ended, so it keeps its own copy of the name. It
        // also holds this, so it must not be called once the table is gone.
        std::string n = name;
        f->OnGetText = [this, n](tables::TField& field, std::string& text, bool display) {
            // Text that is not for display is the row's own number, so neither the mask nor a
            // group's figure can be taken for the row's value.
            text = display ? ValueFieldText(n) : Num(field.AsFloat());
        };
    }
}

// Builds QueryStr for the engine and AuswStrings for the reader side by side; empty members of the
// query add no condition. The caller must pass a TLaPosQueryRec, because the cast cannot check it.
bool TNbxLaBaseTable::QueryByRecord(const void* queryRec) {
    if (!queryRec) return false;
    const TLaPosQueryRec& q = *static_cast<const TLaPosQueryRec*>(queryRec);
    QueryStr.clear();
    AuswStrings.Clear();
    auto append = [&](const std::string& term, const std::string& line) {
        if (!QueryStr.empty()) QueryStr += ".and.";
        QueryStr += term;
        if (!line.empty()) AuswStrings.Add(line);
    };
    auto pad20 = [](const std::string& v) {
        // Bounds are upper-cased like the field and padded to 20, the longest number the record
        // holds, so texts of equal length are compared.
        return "PADR(" + XBaseLiteral(rtl::UpperCase(v)) + ",20," + XBaseLiteral(" ") + ")";
    };

    std::string lief = rtl::Trim(q.Lief.Str());
    if (!lief.empty()) AddQueryTerm(q.Lief.Str(), FieldByName("LIEF"), true, {}, true);
    if (HasOrtField() && !rtl::Trim(q.Ort.Str()).empty())
        AddQueryTerm(q.Ort.Str(), FieldByName("ORT"), true, {}, true);
    std::string nr = rtl::Trim(q.Nr.Str());
    // An exact number takes precedence; the range is looked at only when Nr is empty, and an upper
    // bound counts only together with a lower one.
    if (!nr.empty()) {
        AddQueryTerm(nr, FieldByName("NR"), true, {}, true);
    } else {
        std::string von = rtl::Trim(q.NrVon.Str()), bis = rtl::Trim(q.NrBis.Str());
        if (!von.empty() && !bis.empty())
            append(" UPPER(NR)>=" + pad20(von) + ".and.UPPER(NR)<=" + pad20(bis),
                   "von Mat.-Nr  " + von + "  bis  " + bis);
        else if (!von.empty())
            append(" UPPER(NR)>=" + pad20(von), "Mat.-Nr. ab " + von);
    }
    if (q.BstPositive) append("(IST>0)", "Bestand größer als Null");
    if (q.AbPositive) append("(SUMAB>0)", "Abgang größer als Null");
    if (q.UnderMin) append("(IST<MIN)", "Bestand kleiner als Mindestbestand");
    if (q.MidEKGreater) {
        // Whole units keep a decimal separator out of the expression. The query uses the converted
        // amount, while the readable line keeps the figure and currency as entered.
        long long value = std::llround(FromEuroIf(q.MidEKValueIsEuro, 2, q.MidEKValue));
        std::string currency = runtime::VrOptions ? runtime::VrOptions->GetWaehrung(q.MidEKValueIsEuro) : "";
        append("(MIDEK>=" + std::to_string(value) + ").and.(IST>0)",
               rtl::Format("Mittl. Bestandswert größer als %d,00",
                           static_cast<int>(std::llround(q.MidEKValue))) +
                   " " + currency);
    }
    if (q.LastAbDate != 0) {
        std::string day = rtl::FormatDateTime("dd.mm.yyyy", q.LastAbDate);
        // LASTAB carries a time. For day 46000, "before" means below 46000 and "after" means from
        // 46001 on, so an issue at 46000.75 fits neither. The test for > 0 leaves out rows without
        // an issue.
        if (q.LastAbBefore)
            append("((LASTAB>0).and.(LASTAB<" + std::to_string(std::llround(q.LastAbDate)) + "))",
                   "Letzte Entnahme vor dem " + day);
        if (q.LastAbAfter)
            append("((LASTAB>0).and.(LASTAB>=" + std::to_string(std::llround(q.LastAbDate + 1)) + "))",
                   "Letzte Entnahme nach dem " + day);
    }
    // The group adds no term to QueryStr; its members go into queryGroupList_. A null list means
    // no group filter, while an empty one is a filter that no row passes.
    std::string groupNr = rtl::Trim(q.GroupNr.Str());
    if (!groupNr.empty()) {
        AuswStrings.Add("Gruppe = " + groupNr);
        if (!queryGroupList_) queryGroupList_ = std::make_unique<std::vector<std::string>>();
        queryGroupList_->clear();
        TLaRefRec ref{};
        ref.Prfx = q.GroupOrt.Str();
        ref.Typ = q.GroupTyp.Str();
        ref.Nr = groupNr;
        ReadGroupWithMembers(RefTable, ref, false, queryGroupList_.get());
    } else {
        // Drops the list of an earlier query, which would otherwise still limit this one.
        queryGroupList_.reset();
    }
    // The heading goes in last, because only now is it known whether there are any conditions.
    if (AuswStrings.Count() > 0) AuswStrings.Insert(0, "Auswahlbedingungen:");
    // Expression, lines and member list are ready at this point, but nothing has been run.
    if (QueryByRecordOnlyMarkes) return true;
    return ExecutePreparedQuery();
}

// Without a member list the base class does all the work. With one, its query runs first and rows
// that are not members are then taken out of the result.
bool TNbxLaBaseTable::ExecutePreparedQuery() {
    if (!queryGroupList_) return TNbxLLTable::ExecutePreparedQuery();
    // Kept aside because the lines can be empty after the base call; they are then put back.
    rtl::TStringList lines;
    lines.Assign(AuswStrings);
    // A group filter alone selects every row first and keeps the group's members.
    if (QueryStr.empty()) QueryStr = "UPPER(NR)>=" + XBaseLiteral(" ");
    bool found = TNbxLLTable::ExecutePreparedQuery();
    if (AuswStrings.Count() == 0) AuswStrings.Assign(lines);
    if (!found) return false;
    runtime::TCursorGuard cursor;
    // Members are matched ignoring case, as everywhere else: the list keeps the members' numbers
    // as they were written, the rows' numbers may differ in case.
    std::vector<std::string> keys;
    keys.reserve(queryGroupList_->size());
    for (const std::string& k : *queryGroupList_)
        keys.push_back(rtl::UpperCase(k));
    int kept = 0;
    {
        TTableStateGuard state(this, 0, true, false);
        xbase::Table& e = Engine();
        // Rows to remove are collected first and their bits cleared after the walk, so the
        // selection does not change while Skip moves through it.
        std::vector<std::uint32_t> drop;
        for (bool ok = GoTop(); ok && !EOF_(); ok = Skip()) {
            // Has to be formed like the list entries, supplier directly followed by number: "ABC"
            // and "K-100" give "ABCK-100".
            std::string key = rtl::UpperCase(rtl::Trim(GetString("LIEF")) + rtl::Trim(GetString("NR")));
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                drop.push_back(RecNo());
            else
                ++kept;
        }
        for (std::uint32_t r : drop)
            e.SetQueryBit(r, false);
        // Without NeedQueryCount the count stays 0 even if rows were kept, so the return value
        // relies on kept instead.
        FQueryCount = NeedQueryCount() ? kept : 0;
    }
    // The guard's scope has ended, so this is the move that decides where the table stands
    // afterwards.
    GoTop();
    return kept > 0;
}

// Gives the group filter as a single SQL condition, or an empty list when no group is selected.
void TNbxLaBaseTable::SQLGetSpecialFilter(rtl::TStringList& list, bool isNot, std::string&) {
    list.Clear();
    if (!queryGroupList_) return;
    if (queryGroupList_->empty()) {
        list.Add("LIEF+NR IN(#0##0#)");
        return;
    }
    std::string s = isNot ? "LIEF+NR NOT IN(" : "LIEF+NR IN(";
    for (std::size_t i = 0; i < queryGroupList_->size(); ++i) {
        if (i) s += ",";
        // Three characters for the supplier and 20 for the number make 23, the width of the two
        // fields joined.
        s += XBaseLiteral(LaPad((*queryGroupList_)[i], 23));
    }
    list.Add(s + ")");
}

// Each row counts either on its own or through its stock group, whose values enter once. Groups
// are looked up only if groupTotal is given; without it every row counts singly. A false result
// means the table is not open or at least one row failed, and in the second case the totals still
// hold the other rows.
bool TNbxLaBaseTable::SumOfQuery(const TLaArticlePriceLookup* prices, TLaPosSumRec* sums, bool isEuro,
                                 TLaRefRec* groupTotal) {
    // Cleared before the first return, so a closed table leaves zeros and not the totals of an
    // earlier run.
    sumPosRec_ = {};
    sumGrpRec_ = {};
    grpList_.clear();
    sortGroupList_.clear();
    sortGroupPosList_.clear();
    TNbxLaPosTable* positions = nullptr;
    std::unique_ptr<TNbxLaPosTable> ownPositions;
    if (sums) *sums = {};
    if (groupTotal) *groupTotal = {};
    if (!Active() && !Engine().IsOpen()) return false;
    bool ok = true;
    // A long selection shows its progress.
    std::unique_ptr<ui::TGaugeForm> gauge;
    int rows = Engine().HasQuery() ? static_cast<int>(Engine().QueryCount()) : static_cast<int>(RecCount());
    // The threshold also keeps rows above zero for the percentage: row 50 of 250 gives 20.
    if (rows > 100) {
        gauge = std::make_unique<ui::TGaugeForm>(nullptr);
        gauge->SetTexts("Die Summen der Auswahl werden ermittelt ...", "Lager - Positionen");
        gauge->Gauge->SetMaxValue(rows);
        gauge->ShowOnTop();
    }
    int done = 0;
    {
        TTableStateGuard state(this, GetOrder(), true, true);
        for (bool more = GoTop(); more && !EOF_(); more = Skip()) {
            if (gauge) gauge->SetPercent(++done * 100 / rows);
            if (Engine().Deleted()) continue;
            // Guards one row at a time: a row that throws turns the result false, and the walk
            // goes on with the next.
            try {
                TLaPosRec rec{};
                ReadRow(rec);
                ++sumPosRec_.TotalCount;
                bool inGroup = false;
                if (groupTotal && RefTable) {
                    TLaRefRec grp{};
                    if (FindGroupOfPosition(RefTable, rec, 'U', false, &grp)) {
                        inGroup = true;
                        std::string ort = rec.Ort.Str();
                        std::string nr = rtl::UpperCase(rtl::Trim(grp.Nr.Str()));
                        // Stock groups are bound to their location: the same number at another
                        // location is another group.
                        auto same = [&](const TLaRefRec& g) {
                            return g.Prfx.Str() == ort && rtl::UpperCase(rtl::Trim(g.Nr.Str())) == nr;
                        };
                        // Only the first row of a group reads its totals; further rows just note
                        // that they belong to it.
                        if (std::none_of(grpList_.begin(), grpList_.end(), same)) {
                            grp.Prfx = ort;
                            if (!rtl::Trim(ort).empty()) {
                                ReadInventoryGroup(RefTable, grp, true);
                            } else {
                                SumGroupOverLocations(RefTable, grp, nullptr, true);
                                // Dividing by the stock of all locations turns the summed value
                                // into one per unit, in both currencies: 300 over a stock of 40
                                // gives 7.5.
                                for (bool euro : {false, true})
                                    grp.MidEK[euro] = SafeDivide(grp.MidEK[euro], grp.Ist, 0);
                            }
                            // Set again after the reads, because the search above compares Prfx
                            // with the location of later rows.
                            grp.Prfx = ort;
                            sumPosRec_.InGroupCount += grp.ValidPosCount;
                            grpList_.push_back(grp);
                        }
                    }
                }
                // Has to come before the continue, so that rows of a stock group are collected for
                // the sort groups too.
                if (SortByGroupsLL && RefTable) CollectSortGroup(rec, positions, ownPositions);
                // The group's totals already include this row; adding it below would count its
                // stock and value twice.
                if (inGroup) continue;
                ++sumPosRec_.NotInGroupCount;
                sumPosRec_.SumIst += rec.Ist;
                sumPosRec_.SumMin += rec.Min;
                // Rounded row by row, so the total is the sum of rounded row values and can differ
                // from rounding once at the end.
                sumPosRec_.SumMidEK += runtime::RoundByOption(0, ToEuroIf(isEuro, 2, rec.MidEK) * rec.Ist);
                double ek = 0, vk = 0;
                // Both the pointer and the function behind it may be empty. Rows without a price
                // add nothing to SumEK and SumVK and are missing from InStammCount.
                if (prices && *prices &&
                    (*prices)(LaPad(LaPad(rtl::Trim(rec.Lief.Str()), 3) + rtl::Trim(rec.Nr.Str()), 23),
                              isEuro, ek, vk)) {
                    sumPosRec_.SumEK += runtime::RoundByOption(0, rec.Ist * ek);
                    sumPosRec_.SumVK += runtime::RoundByOption(0, rec.Ist * vk);
                    ++sumPosRec_.InStammCount;
                }
            } catch (const std::exception&) {
                ok = false;
            }
        }
    }
    // Group values are added after the walk from the list without duplicates, and rounded only
    // once all are in.
    for (TLaRefRec& g : grpList_)
        AddGroupValues(sumGrpRec_, g);
    for (bool euro : {false, true})
        sumGrpRec_.MidEK[euro] = runtime::RoundByOption(0, sumGrpRec_.MidEK[euro]);
    if (groupTotal) *groupTotal = sumGrpRec_;
    if (sums) *sums = sumPosRec_;
    return ok;
}

// Files the row's sort group with its positions for the report. A group of type 'M' wins over one
// of type '1'; a row in neither is left to be printed singly.
void TNbxLaBaseTable::CollectSortGroup(const TLaPosRec& rec, TNbxLaPosTable*& positions,
                                       std::unique_ptr<TNbxLaPosTable>& own) {
    TLaRefRec g{};
    if (!FindGroupOfPosition(RefTable, rec, 'M', false, &g) &&
        !FindGroupOfPosition(RefTable, rec, '1', false, &g))
        return;
    auto same = [&](const std::pair<TLaRefRec, TLaPosArray>& e) {
        return e.first.Typ.Str() == g.Typ.Str() && e.first.Prfx.Str() == g.Prfx.Str() &&
               rtl::UpperCase(rtl::Trim(e.first.Nr.Str())) == rtl::UpperCase(rtl::Trim(g.Nr.Str()));
    };
    auto it = std::find_if(sortGroupList_.begin(), sortGroupList_.end(), same);
    if (it == sortGroupList_.end()) {
        sortGroupList_.emplace_back(g, TLaPosArray{});
        // Appending can invalidate iterators, so the new entry is looked up again from the end.
        it = sortGroupList_.end() - 1;
    }
    TLaRefPosArray members;
    {
        TTableStateGuard state(RefTable, kLaRefTagSTYPPRFXNR, true, true);
        // The key parts follow the order of the tag chosen above. If the head record is missing,
        // the group stays in the list without new members.
        if (!RefTable->Seek(LaRefKey("G", g.Typ.Str(), g.Prfx.Str(), g.Nr.Str()))) return;
        RefTable->GetPosArray_SpeedMode(&members);
    }
    // Opened at the first need and reused for later rows; the caller's pointer owns it and closes
    // it when SumOfQuery ends.
    if (!positions) {
        own = std::make_unique<TNbxLaPosTable>(DatabaseName());
        if (!own->Open()) return;
        positions = own.get();
    }
    for (const TLaRefPosRec& m : members) {
        std::string key = LaKey({LaPad(rtl::Trim(m.Lief.Str()), 3), rtl::Trim(m.Nr.Str())}, 23);
        // The key list spans all groups, so a position appears only under the first group that
        // brings it, and a second row of the same group adds nothing twice.
        if (std::find(sortGroupPosList_.begin(), sortGroupPosList_.end(), key) != sortGroupPosList_.end())
            continue;
        TLaPosRec p{};
        p.Ort.AssignBytes(rec.Ort.Bytes());
        p.Lief = LaPad(rtl::Trim(m.Lief.Str()), 3);
        p.Nr = rtl::Trim(m.Nr.Str());
        // A member that cannot be read is not entered in the key list, so its row, if selected,
        // still prints singly.
        if (!GetThisPosition(positions, p, false)) continue;
        sortGroupPosList_.push_back(key);
        p.Group.AssignBytes(g.Nr.Bytes());
        it->second.push_back(p);
    }
}

// Supplies one record per call: -1 in sortPosSpoolIndexLL_ means the group's heading is due,
// otherwise it is the next member. A group with two members takes three calls; the fourth goes
// straight on to the next group's heading. False means nothing is left.
bool TNbxLaBaseTable::SpoolSortGroups(tables::TReportTarget& ll, bool isEuro) {
    while (sortGroupSpoolIndexLL_ < sortGroupList_.size()) {
        const auto& [group, members] = sortGroupList_[sortGroupSpoolIndexLL_];
        if (sortPosSpoolIndexLL_ < 0) {
            TLaRefArray head{group};
            GrpListToLL(ll, head, 0, "Pos", isEuro);
            sortPosSpoolIndexLL_ = 0;
            return true;
        }
        if (static_cast<std::size_t>(sortPosSpoolIndexLL_) < members.size()) {
            RecordToLL(ll, isEuro, false, 0, 0, &members[static_cast<std::size_t>(sortPosSpoolIndexLL_++)],
                       "Pos");
            return true;
        }
        ++sortGroupSpoolIndexLL_;
        sortPosSpoolIndexLL_ = -1;
    }
    return false;
}

// --- Report ----------------------------------------------------------------------------------

int TNbxLaBaseTable::LabelsForStock(double ist) {
    // One label per piece for a whole stock, otherwise a single one: 5 gives 5, 2.5 gives 1, and 0
    // or a negative stock gives 1. The tolerance lets 4.99999999 pass as 5.
    double whole = std::round(ist);
    if (std::fabs(ist - whole) >= 0.0000001) return 1;
    return std::max(1, static_cast<int>(whole));
}

int TNbxLaBaseTable::GoTopLL(tables::TReportTarget& ll) {
    grpListSpoolIndexLL_ = 0;
    sortGroupSpoolIndexLL_ = 0;
    // -1 makes the first group start with its heading; 0 would begin with its first member.
    sortPosSpoolIndexLL_ = -1;
    inventurSpoolIndexLL_ = 0;
    labelSpoolIndexLL_ = 0;
    DoSkipLL = true;
    return TNbxLLTable::GoTopLL(ll);
}

// While records are pending the table keeps its row, and the next DefineLLFields call supplies the
// next of them.
int TNbxLaBaseTable::SkipLL(tables::TReportTarget& ll) {
    // More records of the current row (labels, the group list) come before the next row.
    if (!DoSkipLL) return 1;
    return TNbxLLTable::SkipLL(ll);
}

// Labels exclude everything else. Otherwise stock groups come first, then sort groups, then the
// inventory lines or the table's rows; the table waits on its first row until the groups are
// through.
void TNbxLaBaseTable::DefineLLFields(tables::TReportTarget& ll, tables::TLLDefineMode mode, bool isEuro) {
    TNbxLLTable::DefineLLFields(ll, mode, isEuro);
    DoSkipLL = true;
    TLaPosRec rec{};
    if (mode == tables::TLLDefineMode::lldmEmpty) {
        RecordToLL(ll, isEuro, false, 0, 0, &rec, "Pos");
        return;
    }
    if (!EOF_() && !TableIsEmpty()) {
        ReadRow(rec);
        GetSumValues(rec);
    }
    // Defines the fields from the current row and puts the spool positions back, so the real walk
    // begins with its first entry.
    if (mode == tables::TLLDefineMode::lldmDummy) {
        grpListSpoolIndexLL_ = 0;
        sortGroupSpoolIndexLL_ = 0;
        sortPosSpoolIndexLL_ = -1;
        inventurSpoolIndexLL_ = 0;
        labelSpoolIndexLL_ = 0;
        RecordToLL(ll, isEuro, false, 0, 0, &rec, "Pos");
        return;
    }
    if (LabelModeLL > 0) {
        // Counted (and for stock counts asked) on the row's first label.
        if (labelSpoolIndexLL_ == 0)
            labelCountLL_ = LabelModeLL == 2 ? ConfirmedLabelCount(
                                                   LabelsForStock(rec.Ist),
                                                   rtl::Trim(rec.Lief.Str()) + "/" + rtl::Trim(rec.Nr.Str()))
                                             : std::max(1, LabelCountLL);
        RecordToLL(ll, isEuro, false, 0, 0, &rec, "Pos");
        // With three labels the first two calls hold the row; the third releases it and sets the
        // index to 0, so the next row is counted anew.
        ++labelSpoolIndexLL_;
        DoSkipLL = labelSpoolIndexLL_ >= labelCountLL_;
        if (DoSkipLL) labelSpoolIndexLL_ = 0;
        return;
    }
    if (grpListSpoolIndexLL_ < grpList_.size()) {
        GrpListToLL(ll, grpList_, grpListSpoolIndexLL_++, "Pos", isEuro);
        DoSkipLL = false;
        return;
    }
    if (SpoolSortGroups(ll, isEuro)) {
        DoSkipLL = false;
        return;
    }
    if (InventurModeLL) {
        // The inventory lines stand in for the rows; after the last one the walk ends.
        if (inventurSpoolIndexLL_ < InventurArrayLL.size()) {
            const TLaTermRec& t = InventurArrayLL[inventurSpoolIndexLL_++];
            TLaPosRec p{};
            LaTermToLaPosRec(t, p, true);
            p.Ort.AssignBytes(t.Ort.Bytes());
            p.EANNr.AssignBytes(t.EANNr.Bytes());
            p.Ist = t.Ist;
            p.Min = t.Min;
            p.MidEK = t.MidEK;
            p.Menge = t.Menge;
            RecordToLL(ll, isEuro, false, 0, 0, &p, "Pos");
        }
        DoSkipLL = false;
        // Placing the table behind its last row is what ends the report, since DoSkipLL stays
        // false and SkipLL no longer moves. An empty inventory ends here at once.
        if (inventurSpoolIndexLL_ >= InventurArrayLL.size()) {
            SetSpeedMode(true);
            GoBottom();
            Skip();
            SetSpeedMode(false);
        }
        return;
    }
    // Rows already printed within a group are not printed again; past the end an empty record.
    if (!sortGroupPosList_.empty()) {
        auto printed = [&] {
            // Same form as the keys CollectSortGroup stores; a different padding would print
            // grouped rows a second time.
            std::string key = LaKey({LaPad(rtl::Trim(GetString("LIEF")), 3), rtl::Trim(GetString("NR"))}, 23);
            return std::find(sortGroupPosList_.begin(), sortGroupPosList_.end(), key) !=
                   sortGroupPosList_.end();
        };
        while (!EOF_() && printed())
            Skip();
        // rec still holds the row read before the skipping, so it is emptied and filled again from
        // the new position.
        rec = {};
        if (!EOF_()) {
            ReadRow(rec);
            GetSumValues(rec);
        }
    }
    RecordToLL(ll, isEuro, false, 0, 0, &rec, "Pos");
}

void TNbxLaBaseTable::SelectionToLL(tables::TReportTarget& ll, std::string_view praefix, bool isEuro) {
    using tables::TReportValue;
    // Picks the group value in the report's currency; single rows and groups are disjoint, so
    // WertTotal is simply their sum.
    double groupValue = sumGrpRec_.MidEK[isEuro];
    ll.DefineField("Liste", TReportValue::Text(ListNameLL), praefix);
    ll.DefineField("OrtAuswahl", TReportValue::Text(OrtNameLL), praefix);
    ll.DefineField("AnzahlTotal", TReportValue::Number(sumPosRec_.TotalCount), praefix);
    ll.DefineField("AnzahlEinzel", TReportValue::Number(sumPosRec_.NotInGroupCount), praefix);
    ll.DefineField("AnzahlEinzelImStamm", TReportValue::Number(sumPosRec_.InStammCount), praefix);
    ll.DefineField("AnzahlInGruppen", TReportValue::Number(sumGrpRec_.ValidPosCount), praefix);
    ll.DefineField("AnzahlGruppen", TReportValue::Number(sumGrpRec_.GrpCount), praefix);
    ll.DefineField("WertTotal", TReportValue::Number(sumPosRec_.SumMidEK + groupValue), praefix);
    ll.DefineField("WertEinzel", TReportValue::Number(sumPosRec_.SumMidEK), praefix);
    ll.DefineField("WertInGruppen", TReportValue::Number(groupValue), praefix);
}

// Copies a group into a position record, so that groups and rows share the same report fields. An
// index past the end defines nothing.
void TNbxLaBaseTable::GrpListToLL(tables::TReportTarget& ll, const TLaRefArray& list, std::size_t index,
                                  std::string_view praefix, bool isEuro) {
    if (index >= list.size()) return;
    const TLaRefRec& g = list[index];
    TLaPosRec p{};
    p.Nr.AssignBytes(g.Nr.Bytes());
    p.KurzText.AssignBytes(g.KurzText.Bytes());
    p.Me.AssignBytes(g.ME.Bytes());
    p.Ist = g.Ist;
    p.Min = g.Min;
    // Takes the value for the flag false, because RecordToLL converts it itself; the euro value
    // would be converted twice.
    p.MidEK = g.MidEK[false];
    p.LastEK = g.LastEK;
    p.LastZu = g.LastZu;
    p.LastAb = g.LastAb;
    p.SumZu = g.SumZu;
    p.SumAb = g.SumAb;
    RecordToLL(ll, isEuro, true, g.GrpCount, g.ValidPosCount, &p, praefix);
}

void TNbxLaBaseTable::RecordToLL(tables::TReportTarget& ll, bool isEuro, bool isGroup, int grpCount,
                                 int posCount, const TLaPosRec* rec, std::string_view praefix) {
    if (!rec) return;
    using tables::TReportValue;
    SelectionToLL(ll, "Auswahl", isEuro);
    // Filled on the first record and kept for all later ones, so the suppliers are not read again
    // for each row.
    if (!liefListLL_) {
        liefListLL_ = std::make_unique<rtl::TStringList>();
        runtime::FillLieferantenList(liefListLL_.get());
    }
    std::string lief = rtl::Trim(rec->Lief.Str()), liefName = isGroup ? "<Bestandsgruppe>" : "<unbekannt>";
    // The first three characters of an entry are the supplier code and the rest is the name. A
    // group skips the search and keeps its fixed text.
    for (int i = 0; !isGroup && i < liefListLL_->Count(); ++i)
        if (!lief.empty() && rtl::Trim(rtl::Utf8Left((*liefListLL_)[i], 3)) == lief) {
            liefName = rtl::Trim(rtl::Utf8Copy((*liefListLL_)[i], 4, std::string::npos));
            break;
        }
    double aktEK = 0;
    if (!isGroup && !rtl::Trim(rec->Nr.Str()).empty()) {
        runtime::TPositionRec a{};
        a.ID = 'M';
        a.Lief_Gew = lief;
        a.Nr = rtl::Trim(rec->Nr.Str());
        // Kosten is already chosen by currency, so AktEK is not converted below; it stays 0 when
        // the item cannot be read.
        if (runtime::BraskoData().BraskoReadArtikel(a, false)) aktEK = a.Kosten[isEuro ? 1 : 0].MatEK;
    }
    auto text = [&](const char* n, const std::string& v) {
        ll.DefineField(n, TReportValue::Text(v), praefix);
    };
    auto number = [&](const char* n, double v) { ll.DefineField(n, TReportValue::Number(v), praefix); };
    auto date = [&](const char* n, double v) { ll.DefineField(n, TReportValue::Date(v), praefix); };
    auto flag = [&](const char* n, bool v) { ll.DefineField(n, TReportValue::Bool(v), praefix); };
    text("Lief", rec->Lief.Str());
    text("LiefName", liefName);
    text("Nr", rec->Nr.Str());
    text("Kurztext", rec->KurzText.Str());
    text("Suchbegriff", rec->Such.Str());
    text("ME", rec->Me.Str());
    number("Bestand", rec->Ist);
    number("Mindestbest", rec->Min);
    number("Bestandswert", ToEuroIf(isEuro, 2, rec->MidEK));
    number("LastEK", ToEuroIf(isEuro, 2, rec->LastEK));
    number("AktEK", aktEK);
    number("SumAb", rec->SumAb);
    number("SumZu", rec->SumZu);
    date("LastAb", rec->LastAb);
    date("LastZu", rec->LastZu);
    number("ZählMenge", rec->Menge);
    number("Bestellt", rec->Bst);
    text("EANNr", rec->EANNr.Str());
    text("VerpEinh", rec->VerpEinh.Str());
    number("MeJeVerp", rec->MeJeVerp);
    // Groups themselves and inventory lines report false here, whatever their Group member holds.
    flag("InGruppe", !isGroup && !InventurModeLL && !rtl::Trim(rec->Group.Str()).empty());
    text("GruppenNummer", isGroup ? rec->Nr.Str() : rec->Group.Str());
    flag("IstGruppe", isGroup);
    number("AnzahlGruppen", grpCount);
    number("AnzahlInGruppe", posCount);
    // The three texts grow line by line together, so line n of each describes the same group.
    std::string groups, numbers, texts;
    if (RefTable && RefTable->Active() && !isGroup) {
        rtl::TStringList list;
        FindGroupsOfPosition(RefTable, *rec, '1', true, &list, false, nullptr, nullptr, nullptr);
        for (int i = 0; i < list.Count(); ++i) {
            std::string line = list[i];
            // The list's object slot carries a number, not a pointer: the length of the group
            // number within the line. With 0 the line cannot be divided, and both texts get it
            // whole.
            std::size_t split = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(list.Objects(i)));
            if (i) {
                groups += "\r\n";
                numbers += "\r\n";
                texts += "\r\n";
            }
            groups += line;
            numbers += split > 0 ? rtl::Trim(rtl::Utf8Left(line, split)) : line;
            texts += split > 0 ? rtl::Trim(rtl::Utf8Copy(line, split + 2, std::string::npos)) : line;
        }
    }
    // Defined for every record, empty for groups or without an open RefTable, so no earlier row's
    // groups remain.
    text("Lagergruppen", groups);
    text("LagergruppenNr", numbers);
    text("LagergruppenBez", texts);
}

}  // namespace warehouse
