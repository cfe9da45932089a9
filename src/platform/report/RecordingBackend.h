#pragma once
// A back end for tests of hosts: it writes nothing and records every define call per callback
// and row, every callback and every row handed over. Scriptable: the names the project uses, a
// design pass, chart fields, a cancel at a row, and pages with a printer name for the page callback.

#include <optional>
#include <string>
#include <vector>

#include "platform/report/ReportEngine.h"

namespace report {

class TRecordingBackend : public TBackend {
  public:
    struct TDefine {
        TDefineKind callback;
        int row;
        bool dummy;
        TNameKind kind;
        std::string name, value;
        std::uint32_t type;
    };
    struct TCall {
        TDefineKind callback;
        int row;
        bool dummy;
        int progressPercent;
        bool lastRecord;
    };

    // --- Script ---
    std::optional<std::vector<std::string>> usedNames;  // unset: the project's names
    bool dummy = false;
    bool chartFields = false;
    int cancelAtRow = -1;         // Row() of this row answers kCancelled
    int pages = 0;                // page calls raised at the end of a job
    std::string printerName;      // the printer those page calls name
    QPainter* painter = nullptr;  // the painter those page calls hand over

    // --- Record ---
    std::string target;
    std::vector<TDefine> defines;
    std::vector<TCall> calls;
    std::vector<int> rows;  // rows (or labels) handed over
    int begun = 0, endedOk = 0, endedFailed = 0;

    // The define calls of one callback and row.
    std::vector<TDefine> DefinesOf(TDefineKind callback, int row) const;
    // One line per define call: "fields 3: field Kunde.Nr = 10001 (text)".
    std::string Log() const;

    int Begin(TContext& ctx) override;
    void Defined(const TDefineCall& call, TNameKind kind, const TDefinedValue& value) override;
    void Called(const TDefineCall& call) override;
    int Row(TContext& ctx, int row) override;
    int End(TContext& ctx, bool ok) override;
    bool DummyPass() const override { return dummy; }
    const std::vector<std::string>* UsedNames() const override { return usedNames ? &*usedNames : nullptr; }
    bool UsesChartFields() const override { return chartFields; }
};

}  // namespace report
