#pragma once
// A small customer table fed to the engine the way a host feeds it: general variables in the
// variables callback, one customer per fields call (list) or per variables call (label), the
// last-record answer after the last one.

#include <QApplication>

#include <memory>
#include <string>

#include "platform/report/ReportEngine.h"
#include "platform/rtl/DateTime.h"

namespace report::testing {

// The QApplication the painting back ends need (one per test program).
inline void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "velcon_report_test";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

struct TCustomerFeed {
    int count = 30;
    int current = 0;

    std::string Nr(int i) const {
        std::string s = std::to_string(i + 1);
        return "K" + std::string(4 - s.size(), '0') + s;
    }
    void DefineCustomer(TReportEngine& e, int i) const {
        e.DefineField("Kunde.Nr", Nr(i));
        e.DefineField("Kunde.Name", "Kunde " + std::to_string(i + 1));
        e.DefineField("Kunde.Ort", i % 2 ? "Köln" : "Berlin");
        e.DefineField("Kunde.Umsatz", EncodeNumber((i + 1) * 1250.5), kTypeNumber);
        e.DefineField("Kunde.Seit", EncodeDateYmd(rtl::EncodeDate(2026, 1, 1) + i), kTypeDateYmd);
        e.DefineField("Kunde.Aktiv", EncodeBool(i % 3 != 0), kTypeBool);
    }
    // Installs the callbacks of a list job over `count` customers.
    void InstallList(TReportEngine& e) {
        current = 0;
        e.OnDefineVariables = [this](TReportEngine& eng, TDefineCall& call) {
            eng.DefineVariable("Allgemein.Firmenname", "Muster GmbH");
            eng.DefineVariable("Allgemein.Stichtag", EncodeDateYmd(rtl::EncodeDate(2026, 12, 31)),
                               kTypeDateYmd);
            if (count == 0 && !call.dummy) call.lastRecord = true;
        };
        e.OnDefineFields = [this](TReportEngine& eng, TDefineCall& call) {
            DefineCustomer(eng, current);
            if (call.dummy) return;
            ++current;
            call.progressPercent = current * 100 / count;
            if (current >= count) call.lastRecord = true;
        };
    }
};

}  // namespace report::testing
