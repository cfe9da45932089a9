// The reading side of the stock history: the texts of the calculated and coded fields, the staff
// and supplier lists behind them, the column layouts and the query kinds of the selection dialog.

#include <cmath>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/BraskoIntf.h"
#include "runtime/DokNr.h"
#include "runtime/Rounding.h"
#include "runtime/VrOptions.h"
#include "warehouse/LaHistTexts.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaHist.h"

namespace warehouse {

namespace {

// Without loaded options the masks are empty, so the columns can be drawn before the options
// exist.
std::string Masks(int kind) {
    return runtime::VrOptions ? runtime::VrOptions->GetDokNrMasks(static_cast<runtime::TAllDokTyp>(kind))
                              : std::string();
}

// Only the first character decides, and it must be a capital X. On such rows several columns have
// another meaning, which is why the field texts below ask this first.
bool IsOrderRow(const std::string& kat) {
    return !kat.empty() && kat[0] == 'X';
}

}  // namespace

// Has to run before names can be found; until then every staff number and supplier code counts as
// unknown. A second call replaces both lists. Staff lines use "=" because GetPersonalName looks
// them up as name and value.
void TNbxLaHistTable::InitializeListen() {
    persList_.Clear();
    liefList_.Clear();
    FillStaffList(persList_, {}, "=");
    runtime::FillLieferantenList(&liefList_);
}

std::string TNbxLaHistTable::GetPersonalName(std::string_view persNr) const {
    std::string nr = rtl::Trim(persNr);
    if (nr.empty()) return {};
    int i = persList_.IndexOfName(nr);
    return i < 0 ? "<unbekannt>" : persList_.ValueFromIndex(i);
}

// The code is compared as it stands, so callers trim it first. "AB" gives an empty text, while an
// unlisted "ABC" gives "ABC <unbekannt>". The first matching line wins.
std::string TNbxLaHistTable::GetSupplierText(std::string_view code) const {
    if (rtl::Utf8Length(code) != 3) return {};
    for (int i = 0; i < liefList_.Count(); ++i)
        if (rtl::Utf8Left(liefList_[i], 3) == code) return liefList_[i];
    return std::string(code) + " <unbekannt>";
}

// --- Delivered values of order lines --------------------------------------------------------------

void TNbxLaHistTable::GetDeliveredOfOrderLine(TNbxLaHistTable* table, const TLaHistRec& order, double& zuEK,
                                              double& menge) {
    // Set before the first return, so the caller never reads old values.
    zuEK = 0;
    menge = 0;
    const std::string fremd = rtl::Trim(order.Fremd.Str());
    if (!table || fremd.empty() || fremd[0] != runtime::DokTypPrefixLetter(runtime::dtBst) ||
        order.BstLineID < 1)
        return;
    try {
        // Declared outside the inner block, so its destructor runs only after the query has been
        // reset, also when an exception passes through.
        TTableStateGuard state(table, 1, true, false);
        // The document receipts of the order; of them the ones booked on this line.
        TLaHistQuery q;
        q.Rec.Lief = order.Lief.Str();
        q.Rec.MatNr = order.Nr.Str();
        q.Rec.ID = laHQDokZuOnly;
        // The receipts carry the order number as their document; the first 12 characters of the
        // outside reference are that key. The remaining members stay zero, so BuildQuery leaves
        // out head and detail rows.
        q.Rec.d.Dok = rtl::Utf8Left(fremd, 12);
        try {
            if (table->QueryByRecord(&q))
                for (bool more = table->GoTop(); more && !table->EOF_(); more = table->Skip()) {
                    // The query narrows the rows to the order and the article only. The same
                    // article can stand on several lines of an order, so the line is checked here.
                    if (table->GetInteger("DOKLINEID") != order.BstLineID) continue;
                    const double aend = table->GetDouble("BESTANDAEN");
                    menge += aend;
                    // Until the division below, zuEK holds a sum of values, not a price. 10 pieces
                    // at 2.00 and 30 at 4.00 give 20 + 120 = 140 for 40 pieces, and so a mean
                    // price of 3.50.
                    zuEK += GetStoredDouble(*table, "MIDEK") * aend;
                }
        } catch (...) {
            // The filter must also go after a failure, otherwise the table would keep showing only
            // the receipts of this order. The exception then travels on to the outer handler,
            // which sets both results to 0.
            table->ResetQuery();
            throw;
        }
        table->ResetQuery();
        zuEK = runtime::RoundByOption(0, SafeDivide(zuEK, menge, 0));
    } catch (const std::exception&) {
        zuEK = 0;
        menge = 0;
    }
}

// The quantity and the price column both ask for the same row, so the buffer saves the second
// query. The reference points into the table object: a call for another order line overwrites the
// values, so copy them if they must last.
const TLaBstHistBuf& TNbxLaHistTable::DeliveredOfCurrentRow() {
    TLaHistRec r{};
    RecToRecord(&r, false);
    // Kept by what the values are computed from: the article, the order its outside reference
    // names, the line, and the receipts table.
    const std::string bstName = rtl::Utf8Left(rtl::Trim(r.Fremd.Str()), 12);
    TLaBstHistBuf& b = gebuchtBuf_;
    if (b.Lief.Str() != r.Lief.Str() || b.Nr.Str() != r.Nr.Str() || b.BstName.Str() != bstName ||
        b.LineID != r.BstLineID || gebuchtFrom_ != BstTable) {
        b = {};
        b.Lief = r.Lief.Str();
        b.Nr = r.Nr.Str();
        // The 12 characters cut off above are all this member can hold. Compared with the uncut
        // reference, a longer one would never match and each call would query again.
        b.BstName = bstName;
        b.LineID = r.BstLineID;
        gebuchtFrom_ = BstTable;
        GetDeliveredOfOrderLine(BstTable, r, b.ZuEK, b.Menge);
    }
    return b;
}

// Gives the calculated and coded columns their texts. With `display` false, several handlers
// return the stored value instead of the readable one. They keep `this`, so the fields must not
// outlive the table.
void TNbxLaHistTable::SetupSpecialFields() {
    TNbxArchivADSTable::SetupSpecialFields();
    using tables::TField;
    auto bind = [&](const char* name, std::function<std::string(TField&, bool)> text) {
        // A column that is not there is passed over. The handler takes its own copy of `text`,
        // because the parameter is gone when bind returns.
        if (TField* f = FindField(name))
            f->OnGetText = [text](TField& field, std::string& out, bool display) {
                out = text(field, display);
            };
    };
    bind("KATNAME", [this](TField&, bool display) {
        if (!display || TableIsEmpty()) return GetTrimString("KAT");
        return LaHistKatText(GetTrimString("KAT"), GetTrimString("TYP"), GetTrimString("ID"),
                             GetDouble("BESTANDAEN"), GetTrimString("DOKUMENT"), GetString("MESCHEIN"));
    });
    bind("LIEFNR", [this](TField&, bool) { return GetTrimString("LIEF") + "/" + GetTrimString("NR"); });
    bind("REALLIEF", [this](TField&, bool) {
        if (GetTrimString("KAT") == "U" && GetTrimString("TYP") == "Z" && GetTrimString("ID") == "O")
            return GetSupplierText(GetTrimString("UMORT"));
        return std::string();
    });
    bind("BESTANDALT", [this](TField&, bool) {
        if (IsOrderRow(GetTrimString("KAT"))) return std::string();
        // The old stock is worked out, not read: 12 after a change of -3 means 15 before. Order
        // rows are blank because their BESTANDNEU can hold a date.
        return rtl::FormatFloat("0.00#", GetDouble("BESTANDNEU") - GetDouble("BESTANDAEN"));
    });
    bind("WANN", [](TField& f, bool display) {
        double v = f.AsFloat();
        // The undisplayed text keeps six decimals and with them the time of day; the display shows
        // the day only.
        if (!display) return rtl::FormatFloat("0.000000", v);
        return v > 0 ? rtl::FormatDateTime("dd.mm.yyyy", v) : std::string();
    });
    bind("BESTANDNEU", [this](TField& f, bool display) {
        double neu = f.AsFloat();
        if (display && IsOrderRow(GetTrimString("KAT"))) {
            // An order row keeps its delivery date here.
            if (neu > 0 && std::fabs(neu - GetDouble("BESTANDAEN")) >= 1e-7)
                return rtl::FormatDateTime("dd.mm.yyyy", std::floor(neu));
            return std::string();
        }
        return TableIsEmpty() ? std::string() : rtl::FormatFloat("0.00#", neu);
    });
    bind("PERSNAME", [this](TField&, bool) { return GetPersonalName(GetTrimString("PERSONAL")); });
    // What has been delivered on an order line: only where orders are listed.
    bind("GEBUCHT", [this](TField&, bool) {
        // Outside the order mode the fixed text avoids a query for each drawn row.
        return IsBestellMode ? rtl::FormatFloat("0.00#", DeliveredOfCurrentRow().Menge) : std::string("0.00");
    });
    bind("GEBUCHTEK", [this](TField&, bool) {
        return IsBestellMode ? rtl::FormatFloat("0.00#", DeliveredOfCurrentRow().ZuEK) : std::string("0.00");
    });
    bind("MIDEK", [](TField& f, bool) { return rtl::FormatFloat("0.00#", f.AsFloat()); });
    bind("DOKUMENT", [](TField& f, bool display) {
        std::string v = rtl::Trim(f.AsString());
        return display ? FormatDokNrWithType(v) : v;
    });
    bind("PROJEKT", [](TField& f, bool display) {
        std::string v = rtl::Trim(f.AsString());
        if (!display) return v;
        // A key shorter than 7 characters is not shown, though the undisplayed text still returns
        // it.
        return rtl::Utf8Length(v) < 7 ? std::string() : runtime::DokNrKeyToDisplay(v, Masks(runtime::dtProj));
    });
    bind("FREMD", [this](TField& f, bool display) {
        std::string v = rtl::Trim(f.AsString());
        if (!display) return v;
        const char order = runtime::DokTypPrefixLetter(runtime::dtBst);
        if (IsOrderRow(GetTrimString("KAT")) && rtl::Utf8Length(v) >= 7 && v[0] == order)
            return runtime::DokNrKeyToDisplay(v, Masks(runtime::dtBst));
        // References that begin with this mark are hidden from the display only; the undisplayed
        // text still contains them.
        return v.rfind("*#+#*", 0) == 0 ? std::string() : v;
    });
}

// --- Column layouts ----------------------------------------------------------------------------

void TNbxLaHistTable::SetStdFieldOptic(int optic) {
    stdFieldOptic_ = optic;
    const std::string section = rtl::Trim(sDBFName) + std::to_string(optic);
    SetIniSection(section);
    SetIniSectionDL(section);
}

// The base class sets the defaults first, and the steps below only change what the variant asks
// for; in the other order the changes would be lost.
void TNbxLaHistTable::GetStdFieldOptic(int fieldNo, tables::TFieldOptic& optic) {
    TNbxArchivADSTable::GetStdFieldOptic(fieldNo, optic);
    struct TLayout {
        std::initializer_list<int> hidden, notShown;
    };
    // One entry per variant, found by its position, so the order must not change. The numbers are
    // the field numbers passed in as fieldNo and have to follow if the fields are renumbered.
    static const TLayout layouts[] = {
        {{22, 23}, {}},
        {{2, 3, 4, 20, 22, 23}, {}},
        {{13, 16, 17, 25}, {9}},
        {{2, 3, 4, 13, 16, 17, 20, 25}, {}},
        {{9, 13, 15, 16, 17, 18, 21, 22, 23, 25}, {}},
        {{13, 16, 17, 25}, {9, 18, 22, 23}},
    };
    if (stdFieldOptic_ < 0 || stdFieldOptic_ > 5) return;
    // Where orders are listed, their columns say what they hold on an order row.
    if (IsBestellMode && (stdFieldOptic_ == 2 || stdFieldOptic_ == 3 || stdFieldOptic_ == 5)) {
        // Only the headings change here; whether a column is visible is still decided below.
        switch (fieldNo) {
            case 12:
                optic.DL = "Bestell - EK";
                break;
            case 14:
                optic.DL = "Bestell - Menge";
                break;
            case 15:
                optic.DL = "Lieferdatum";
                break;
            case 21:
                optic.DL = "Bestellung";
                break;
            default:
                break;
        }
    }
    const TLayout& l = layouts[stdFieldOptic_];
    auto has = [fieldNo](std::initializer_list<int> list) {
        for (int n : list)
            if (n == fieldNo) return true;
        return false;
    };
    // In variant 2, field 13 is hidden and invisible, field 9 is only switched to invisible, and
    // field 12 keeps the base setting.
    if (has(l.hidden)) {
        optic.Hid = true;
        optic.Vis = false;
    } else if (has(l.notShown)) {
        optic.Vis = false;
    }
}

// --- Query kinds ---------------------------------------------------------------------------------

void FillHistQueryKinds(rtl::TStringList& strings, int mode, bool clear) {
    if (clear) strings.Clear();
    for (int kind = 0; kind < kLaHistQueryIDsCount; ++kind) {
        const TLaHistQueryTypeRec& t = LaHistQueryTypes[kind];
        if (t.Stage < 1) continue;
        bool take = true;
        switch (mode) {
            case 0:
                take = kind != laHQNoBst;
                break;
            case 1:
                take = kind != laHQAll && kind != laHQBst;
                break;
            case 2:
                take = kind == laHQBst;
                break;
            case 3:
                take = kind >= laHQBuAll && kind <= laHQGrp;
                break;
            default:
                break;
        }
        if (take)
            strings.AddObject(std::string(static_cast<std::size_t>(3 * (t.Stage - 1)), ' ') + t.Name,
                              reinterpret_cast<void*>(static_cast<std::intptr_t>(kind)));
    }
}

void SetHistQueryKind(std::intptr_t object, TLaHistQueryRec& q, bool& details) {
    // Also catches an object of -1, which becomes laHQAll, so the table lookups below stay within
    // their bounds.
    const int kind = object < 0 || object >= kLaHistQueryIDsCount ? laHQAll : static_cast<int>(object);
    q.ID = static_cast<std::uint8_t>(kind);
    // Cut by characters to the 200 that IDInfo is declared for.
    q.IDInfo = rtl::Utf8Left(LaHistQueryInfos[kind], 200);
    details = LaHistQueryTypes[kind].Details;
}

}  // namespace warehouse
