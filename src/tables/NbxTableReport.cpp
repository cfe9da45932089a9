// The report hooks of TNbxLLTable: the variables of the selection and the sort order, the walk
// of the report run and the user sort order of one run.
#include <string>

#include "platform/vcl/Forms.h"
#include "tables/NbxTable.h"
#include "ui/GaugeForm.h"

namespace tables {

namespace {
constexpr const char* kAllgemein = "Allgemein";
// A user sort of more records than this shows a progress window.
constexpr std::uint32_t kSortProgressFrom = 100;
}  // namespace

TNbxLLTable::~TNbxLLTable() {
    FreeLLUserSort();
}

std::string TNbxLLTable::CurrentSortTitle() {
    int n = GetOrder();
    if (n <= 0) return {};
    rtl::TStringList sortStrings;
    GetSortStrings(&sortStrings);
    // A tag without a title takes the title of the row that many rows before it.
    if (!sortStrings.IsEmpty())
        while (n > 0 && n <= NumIndexes && IndexRecs[n - 1].T.View().empty())
            n -= sortStrings.Count();
    if (n <= 0 || n > NumIndexes) return {};
    return std::string(IndexRecs[n - 1].T.View());
}

void TNbxLLTable::DefineLLVars(TReportTarget& ll, TLLDefineMode, bool) {
    ll.DefineVariable("Sortierung", FLLSortList ? FLLSortName : CurrentSortTitle(), kAllgemein);
    ll.DefineVariable("Auswahl", AuswStrings.Text(), kAllgemein);
    ll.DefineVariable("Auswahl_1", AuswStrings.IsEmpty() ? "" : "Auswahlbedingungen:", kAllgemein);
    for (int i = 0; i < 6; ++i)
        ll.DefineVariable("Auswahl_" + std::to_string(i + 2), i < AuswStrings.Count() ? AuswStrings[i] : "",
                          kAllgemein);
}

int TNbxLLTable::GoTopLL(TReportTarget&) {
    if (FLLSortList) {
        FLLSortListIndex = 0;
        if (!FLLSortList->IsEmpty()) Go(static_cast<std::uint32_t>(FLLSortList->Integers(0)));
    } else {
        GoTop();
    }
    return 0;
}

int TNbxLLTable::SkipLL(TReportTarget&) {
    if (FLLSortList) {
        ++FLLSortListIndex;
        if (FLLSortListIndex < FLLSortList->Count())
            Go(static_cast<std::uint32_t>(FLLSortList->Integers(FLLSortListIndex)));
    } else {
        Skip(1);
    }
    return 1;
}

bool TNbxLLTable::EOFLL() {
    if (FLLSortList) return FLLSortListIndex >= FLLSortList->Count();
    // In data-set mode the data set, not the engine, knows it went past the last record: the
    // engine stays on that record, and a walk asking the engine would never end.
    return EOF_();
}

void TNbxLLTable::FreeLLUserSort() {
    FLLSortList.reset();
    FLLSortListIndex = 0;
    FLLSortName.clear();
}

void TNbxLLTable::CreateLLUserSort(std::string_view sortExpr, std::string_view sortName) {
    FreeLLUserSort();
    if (!Active() || sortExpr.empty()) return;
    FLLSortList = std::make_unique<rtl::TStringList>();
    FLLSortName = std::string(sortName);

    xbase::Table& e = Engine();
    std::unique_ptr<ui::TGaugeForm> gauge;
    vcl::TForm* mainForm = vcl::Application().MainForm();
    bool speed = false;
    std::uint32_t remembered = 0;
    // Puts the table back on its record and takes the window away, however the run ends; the
    // main window is enabled again also when the run failed.
    auto restore = [&] {
        if (speed) {
            e.Go(remembered);
            SetSpeedMode(false);
        }
        if (gauge) {
            gauge->Hide();
            gauge.reset();
        }
        if (mainForm) mainForm->SetEnabled(true);
    };
    try {
        SetSpeedMode(true);
        speed = true;
        remembered = e.RecNo();
        std::uint32_t total = e.HasQuery() ? e.QueryCount() : e.RecordCount();
        if (total > kSortProgressFrom) {
            gauge = std::make_unique<ui::TGaugeForm>(nullptr);
            gauge->EnsureCreated();
            gauge->SetTexts("\r\nSortierung nach " + std::string(sortName) + " ...", DBFFileName());
            gauge->ShowOnTop();
            if (mainForm) mainForm->SetEnabled(false);
        }
        std::uint32_t count = 0;
        for (e.GoTop(); !e.Eof(); e.Skip(1)) {
            FLLSortList->AddInteger(EvalQueryExpr(sortExpr), static_cast<std::intptr_t>(e.RecNo()));
            ++count;
            if (gauge) gauge->SetPercent(static_cast<int>(std::uint64_t{count} * 100 / total));
        }
        FLLSortList->Sort();
    } catch (...) {
        restore();
        FreeLLUserSort();
        throw;
    }
    restore();
}

}  // namespace tables
