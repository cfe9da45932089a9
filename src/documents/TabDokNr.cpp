// The numbers of new register rows: a running sequence per kind that may carry the year and
// month of the document date, in the 7-character or the 12-character key form, and random
// numbers for foreign files.

#include <random>
#include <string>
#include <vector>

#include "documents/TabDok.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "runtime/DokNr.h"
#include "runtime/Rounding.h"
#include "runtime/SuiteContext.h"
#include "runtime/VrOptions.h"

namespace documents {

using runtime::TAllDokTyp;

namespace {

bool HasRunningNumber(TAllDokTyp kind) {
    return kind <= runtime::dtHolz && kind != runtime::dtText;
}

std::string TwoDigits(int v) {
    return std::string(1, static_cast<char>('0' + v / 10 % 10)) + static_cast<char>('0' + v % 10);
}

// A key in the 12-character form ("P" + "ZZ" + year ...).
bool Is12Key(const std::string& key) {
    return key.size() >= 11 && key[1] == 'Z' && key[2] == 'Z';
}

// Record, order and scope of the table's own engine area are put back at the end of a search,
// also when it fails.
class TAreaState {
  public:
    explicit TAreaState(xbase::Table& t) : t_(t), rec_(t.RecNo()), order_(t.Order()) {}
    ~TAreaState() {
        t_.ClearScope();
        t_.SetOrder(order_);
        if (rec_ > 0) t_.Go(rec_);
    }
    TAreaState(const TAreaState&) = delete;
    TAreaState& operator=(const TAreaState&) = delete;

  private:
    xbase::Table& t_;
    std::uint32_t rec_;
    int order_;
};

// The last NAME (trimmed, CP1252) in `tag`, limited to keys beginning with `scope` when given.
std::string LastName(xbase::Table& t, int tag, const std::string& scope) {
    if (!t.SetOrder(tag)) return {};
    if (!scope.empty()) t.SetScope(xbase::Value::Str(scope), xbase::Value::Str(""));
    t.GoBottom();
    std::string last = t.Eof() ? std::string() : rtl::Trim(t.GetAnsi("NAME"));
    if (!scope.empty()) t.ClearScope();
    return rtl::UpperCaseBytes1252(last);
}

}  // namespace

TDokNrOptions TDokNrOptions::Current(TAllDokTyp kind) {
    TDokNrOptions o;
    if (runtime::VrOptions) {
        o.mask = runtime::VrOptions->GetDokNrMasks(kind);
        o.sepGutNrKreis = runtime::VrOptions->GetBoolEntry(runtime::beSepGutNrKreis);
        o.siteLetter = runtime::VrOptions->GetStringEntry(runtime::seDokNrBuchstabe);
    }
    o.useDokName12 = runtime::Suite().UseDokName_12();
    return o;
}

namespace {

// Both key forms. A number whose year has no 8-character year code (after 2025) is written in
// the 12-character form, and so is one that continues a 12-character sequence: no key gets a
// year character beyond "Z".
std::string BuildDokNr(TAllDokTyp kind, xbase::Table& t, const TDokNrOptions& opt, rtl::TDateTime dateForNr,
                       const std::string& uniqueStart, bool twelve) {
    if (!HasRunningNumber(kind)) return {};
    const char letter = runtime::DokTypPrefixLetter(kind);
    if (letter == 0) return {};
    const std::string mask = rtl::LowerCase(opt.mask);
    const bool wantYear = mask.find('j') != std::string::npos;
    const bool wantMonth = mask.find('m') != std::string::npos;
    const bool wantSite = mask.find("nb") != std::string::npos;
    const rtl::TDateTime d = dateForNr > 1 ? dateForNr : rtl::Date();
    int year = 0, month = 0, day = 0;
    rtl::DecodeDate(d, year, month, day);
    char yearCode = 0;
    const bool hasCode8 = runtime::DokNrYearCode8(year, yearCode);
    if (wantYear && !hasCode8) twelve = true;

    std::string prefix(1, letter);
    if (twelve) {
        prefix += runtime::DokNrInfix12;
        prefix += wantYear ? TwoDigits(year % 100) : std::string("00");
        if (wantMonth) prefix += TwoDigits(month);
    } else {
        if (wantYear) prefix += yearCode;
        if (wantMonth)
            prefix += month < 10 ? static_cast<char>('0' + month) : static_cast<char>('A' + month - 10);
    }
    const std::size_t target = twelve ? std::string(runtime::DokNrInfix12).size() + 9 : 7;

    // Invoices and credit notes share one range unless credit notes have their own: it is
    // searched without the prefix letter.
    const bool shared = (kind == runtime::dtRng || kind == runtime::dtGut) && !opt.sepGutNrKreis;
    const int tag = shared ? kTagSRGNAME : kDokKindGroupTags[kind];
    std::vector<std::string> scopes;
    if (wantYear && dateForNr > 1) {
        std::size_t yearEnd = twelve ? 3 + 2 : 2;  // letter (+ infix) + year
        scopes.push_back(shared ? prefix.substr(1, yearEnd - 1) : prefix.substr(0, yearEnd));
        // An earlier year's 7-character sequence still continues in the 12-character form.
        if (twelve && hasCode8)
            scopes.push_back(shared ? std::string(1, yearCode) : prefix.substr(0, 1) + yearCode);
    } else {
        scopes.emplace_back();
    }
    std::string last;
    for (const std::string& scope : scopes) {
        last = LastName(t, tag, scope);
        if (!last.empty()) break;
    }
    if (!twelve && Is12Key(last)) return BuildDokNr(kind, t, opt, dateForNr, uniqueStart, true);

    std::string number;
    if (!last.empty()) {
        if (twelve && (last.size() == 7 || last.size() == 8))
            last = rtl::Utf8ToCp1252(runtime::DokNrKeyTo12(last));
        const std::string newPart = prefix.substr(1);
        const std::string lastPart = last.size() > 1 ? last.substr(1, newPart.size()) : std::string();
        if (newPart <= lastPart) {
            // Dated back into an earlier month: the next number of the latest one.
            number = prefix.substr(0, 1) + last.substr(1, target - 1);
            if (!runtime::IncrementNumberText(number, -1)) number.clear();
        }
    }
    if (number.empty()) {
        std::string start = uniqueStart;
        while (prefix.size() + start.size() < target)
            start.insert(start.begin(), '0');
        while (prefix.size() + start.size() > target && !start.empty())
            start.erase(start.begin());
        number = prefix + start;
    }
    if (wantSite && rtl::Utf8Length(opt.siteLetter) == 1) number += rtl::Utf8ToCp1252(opt.siteLetter);
    return rtl::Cp1252ToUtf8(number);
}

}  // namespace

std::string TNbxDokumentTable::MakeDokNr(TAllDokTyp kind, xbase::Table* area, const TDokNrOptions& opt) {
    if (area) return BuildDokNr(kind, *area, opt, DateForUniqueNr, UniqueStart, false);
    TAreaState keep(Engine());
    return BuildDokNr(kind, Engine(), opt, DateForUniqueNr, UniqueStart, false);
}

std::string TNbxDokumentTable::MakeDokNr12(TAllDokTyp kind, xbase::Table* area, const TDokNrOptions& opt) {
    if (area) return BuildDokNr(kind, *area, opt, DateForUniqueNr, UniqueStart, true);
    TAreaState keep(Engine());
    return BuildDokNr(kind, Engine(), opt, DateForUniqueNr, UniqueStart, true);
}

std::string TNbxDokumentTable::MakeDokNr(TAllDokTyp kind, xbase::Table* area) {
    return MakeDokNr(kind, area, TDokNrOptions::Current(kind));
}

std::string TNbxDokumentTable::MakeDokNr12(TAllDokTyp kind, xbase::Table* area) {
    return MakeDokNr12(kind, area, TDokNrOptions::Current(kind));
}

std::string TNbxDokumentTable::NextDokNr(TAllDokTyp kind, xbase::Table* area) {
    TDokNrOptions opt = TDokNrOptions::Current(kind);
    return opt.useDokName12 ? MakeDokNr12(kind, area, opt) : MakeDokNr(kind, area, opt);
}

std::string TNbxDokumentTable::GetUniqueNr() {
    givenNr_.clear();
    TAllDokTyp kind = GetDokTyp();
    if (!HasRunningNumber(kind)) return {};
    tables::TTempTable temp(*this);
    if (!temp) return {};
    std::string nr = NextDokNr(kind, temp.get());
    temp.reset();
    Engine().Env().Select(WorkArea());
    givenNr_ = nr;
    return nr;
}

std::string TNbxDokumentTable::AbgleichGetUniqueNr(TAllDokTyp kind) {
    return NextDokNr(kind, nullptr);
}

bool TNbxDokumentTable::CanPost() {
    // A number given out on insert was read from the last row, not reserved: another process may
    // have posted it since. Under the lock file (held by the post of every new row) the number is
    // checked again and, when taken, replaced by the next one, without asking the user.
    if (State() == tables::TDataSetState::dsInsert && HoldsLockFile() && !givenNr_.empty() &&
        rtl::Trim(GetString("NAME")) == givenNr_) {
        TAllDokTyp kind = GetDokTyp();
        tables::TTempTable temp(*this);
        if (temp) {
            // The numbering below moves the second opening to the kind's tag; the lookup is
            // by kind and number.
            auto taken = [&](const std::string& nr) {
                if (!temp->SetOrder(kTagSIDNAME)) return false;
                std::string key = rtl::Utf8ToCp1252(
                    rtl::UpperCase(std::string(1, runtime::DokTypLetter(kind)) + rtl::PadRight(nr, 12)));
                return temp->Seek(xbase::Value::Str(key), false);
            };
            // The register as it is now, under the lock: the next number after the last one is
            // free (should it not be, the framework's duplicate check below asks the user).
            if (taken(givenNr_)) {
                std::string next = NextDokNr(kind, temp.get());
                if (!next.empty()) {
                    givenNr_ = next;
                    FindField("NAME")->SetAsString(next);
                }
            }
        }
        temp.reset();
        Engine().Env().Select(WorkArea());
    }
    return TNbxArchivADSTable::CanPost();
}

std::string TNbxDokumentTable::MakeFremdUniqueNr(char prefix) {
    auto temp = OpenTempTable();
    if (!temp) return {};
    temp->SetOrder(kTagSIDNAME);
    static std::mt19937 random{std::random_device{}()};
    std::string nr;
    for (;;) {
        if (prefix != 0) {
            std::uniform_int_distribution<int> dist(0, 9999998);
            nr = std::string(1, static_cast<char>(rtl::UpperCaseBytes1252(std::string(1, prefix))[0])) +
                 rtl::PadLeft(std::to_string(dist(random)), 7, '0');
        } else {
            std::uniform_int_distribution<int> dist(0, 99999998);
            nr = rtl::PadLeft(std::to_string(dist(random)), 8, '0');
        }
        std::string key = std::string(1, runtime::DokTypLetter(runtime::dteFrmd)) + rtl::PadRight(nr, 12);
        if (!temp->Seek(xbase::Value::Str(rtl::UpperCaseBytes1252(key)), false)) break;
    }
    temp.reset();
    Engine().Env().Select(WorkArea());
    return rtl::Cp1252ToUtf8(nr);
}

}  // namespace documents
