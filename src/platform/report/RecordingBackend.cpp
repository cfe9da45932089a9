/*
 * Stores what the engine hands over in plain vectors and counters, so a test can compare a job's
 * run with what it expected. Begin, Defined, Called, Row and End append to that record; DefinesOf
 * and Log read it back. Row and End also act out the scripted cancel and page calls.
 */
#include "platform/report/RecordingBackend.h"

namespace report {

std::vector<TRecordingBackend::TDefine> TRecordingBackend::DefinesOf(TDefineKind callback, int row) const {
    std::vector<TDefine> out;
    for (const TDefine& d : defines)
        if (d.callback == callback && d.row == row) out.push_back(d);
    return out;
}

std::string TRecordingBackend::Log() const {
    std::string out;
    for (const TDefine& d : defines) {
        out += d.callback == TDefineKind::Variables ? "variables " : "fields ";
        out += std::to_string(d.row) + (d.dummy ? " dummy: " : ": ");
        out += d.kind == TNameKind::Variable ? "variable "
               : d.kind == TNameKind::Field  ? "field "
                                             : "chartfield ";
        out += d.name + " = " + d.value + " (" + TypeName(d.type) + ")\n";
    }
    return out;
}

int TRecordingBackend::Begin(TContext& ctx) {
    target = ctx.target;
    ++begun;
    return kOk;
}

void TRecordingBackend::Defined(const TDefineCall& call, TNameKind kind, const TDefinedValue& v) {
    defines.push_back({call.kind, call.row, call.dummy, kind, v.name, v.value, v.type});
}

void TRecordingBackend::Called(const TDefineCall& call) {
    calls.push_back({call.kind, call.row, call.dummy, call.progressPercent, call.lastRecord});
}

// The cancel test comes before the push, so with cancelAtRow = 2 the rows 0 and 1 are recorded and
// row 2 is not.
int TRecordingBackend::Row(TContext&, int row) {
    if (row == cancelAtRow) return kCancelled;
    rows.push_back(row);
    return kOk;
}

// Page calls follow a successful job only, numbered from 1, and a failed one merely raises
// endedFailed.
int TRecordingBackend::End(TContext& ctx, bool ok) {
    ++(ok ? endedOk : endedFailed);
    if (ok)
        for (int i = 0; i < pages; ++i) {
            TPageCall call;
            call.page = i + 1;
            call.printerName = printerName;
            call.painter = painter;
            ctx.engine.RaisePage(call);
        }
    return kOk;
}

}  // namespace report
