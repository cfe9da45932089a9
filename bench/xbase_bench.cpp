// The xBase engine's yardsticks on a table laid out like the document register: appending
// 100,000 records, reading every field of every record, a filter over all records, and reopening.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/rtl/Files.h"
#include "platform/xbase/Table.h"

namespace {

constexpr int kRecords = 100000;

const std::vector<xbase::FieldDef>& RegisterLayout() {
    static const std::vector<xbase::FieldDef> fields = {
        {"ID", 'C', 1}, {"NAME", 'C', 12},      {"KUNDE", 'C', 5},  {"BETREFF", 'C', 40},
        {"DATUM", 'D'}, {"BETRAG", 'N', 12, 2}, {"STATUS", 'N', 2}, {"CHANGED", 'N', 12, 6},
        {"INRA", 'L'},  {"MENGE", 'N', 10, 3},  {"TEXT", 'M'},      {"BLOB", 'B'},
    };
    return fields;
}

// Fills an open table with `count` register-like records; every tenth has a text memo.
bool Fill(xbase::Table& t, int count) {
    char name[16], betreff[48];
    for (int i = 1; i <= count; ++i) {
        if (!t.AppendBlank()) return false;
        std::snprintf(name, sizeof name, "R%011d", i);
        std::snprintf(betreff, sizeof betreff, "Betreff %d fuer Kunde %d", i, i % 977);
        t.ReplaceAnsi("ID", i % 10 == 0 ? "3" : "1");
        t.ReplaceAnsi("NAME", name);
        t.ReplaceAnsi("KUNDE", std::to_string(10000 + i % 977));
        t.ReplaceAnsi("BETREFF", betreff);
        t.ReplaceDate("DATUM", 44927 + i % 1000);
        t.ReplaceDouble("BETRAG", (i % 10000) * 1.25);
        t.ReplaceLong("STATUS", i % 7);
        t.ReplaceDouble("CHANGED", 45000.5 + i / 86400.0);
        t.ReplaceLogical("INRA", i % 3 == 0);
        t.ReplaceDouble("MENGE", i % 100 * 0.5);
        if (i % 10 == 0) t.PutMemo("TEXT", betreff);
    }
    return t.Commit();
}

// One 100,000-record table shared by the read benchmarks.
const std::string& SharedTable() {
    static rtl::TempDir dir{"xbase_bench"};
    static const std::string path = [] {
        std::string p = dir.File("REGISTER.DBF");
        xbase::Table t;
        if (!xbase::Table::Create(p, RegisterLayout()) || !t.Open(p, true) || !Fill(t, kRecords)) p.clear();
        return p;
    }();
    return path;
}

// Opens the shared table read-only; false (with the benchmark marked failed) when it is missing.
bool OpenShared(xbase::Table& t, benchmark::State& state) {
    if (SharedTable().empty() || !t.Open(SharedTable(), false, true)) {
        state.SkipWithError("no table");
        return false;
    }
    return true;
}

void BM_Append(benchmark::State& state) {
    const bool exclusive = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        rtl::TempDir dir{"xbase_bench"};
        const std::string path = dir.File("APPEND.DBF");
        xbase::Table t;
        if (!xbase::Table::Create(path, RegisterLayout()) || !t.Open(path, exclusive)) {
            state.SkipWithError("cannot create the table");
            break;
        }
        state.ResumeTiming();
        if (!Fill(t, kRecords)) {
            state.SkipWithError("append failed");
            break;
        }
        state.PauseTiming();
        t.Close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Append)->ArgName("exclusive")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Every field of every record through the calls the tables use: by name and type.
void BM_ReadEveryField(benchmark::State& state) {
    xbase::Table t;
    if (!OpenShared(t, state)) return;
    std::string memo;
    for (auto _ : state) {
        double sum = 0;
        std::size_t chars = 0;
        for (t.GoTop(); !t.Eof(); t.Skip()) {
            chars += t.GetAnsi("ID").size() + t.GetAnsi("NAME").size() + t.GetAnsi("KUNDE").size() +
                     t.GetAnsi("BETREFF").size();
            sum += t.GetDate("DATUM") + t.GetDouble("BETRAG") + t.GetLong("STATUS") + t.GetDouble("CHANGED") +
                   t.GetLogical("INRA") + t.GetDouble("MENGE");
            t.GetMemo("TEXT", memo);
            chars += memo.size();
            t.GetMemo("BLOB", memo);
            chars += memo.size();
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ReadEveryField)->Unit(benchmark::kMillisecond);

// A plain walk in record order (navigation alone).
void BM_Scan(benchmark::State& state) {
    xbase::Table t;
    if (!OpenShared(t, state)) return;
    for (auto _ : state) {
        std::uint32_t n = 0;
        for (t.GoTop(); !t.Eof(); t.Skip())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond);

// A filter of the kind the selection dialogs build, run over all records as a query bitmap.
void BM_FilterQuery(benchmark::State& state) {
    xbase::Table t;
    if (!OpenShared(t, state)) return;
    const char* filter =
        "UPPER(KUNDE)=\"10\" .AND. DATUM>=CTOD(\"01.01.2023\") .AND. DATUM<=CTOD(\"31.12.2024\")"
        " .AND. BETRAG>100 .AND. .NOT.DELETED()";
    for (auto _ : state) {
        std::uint32_t n = t.Query(filter);
        if (n == 0) {
            state.SkipWithError("query found nothing");
            break;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FilterQuery)->Unit(benchmark::kMillisecond);

void BM_Reopen(benchmark::State& state) {
    if (SharedTable().empty()) {
        state.SkipWithError("no table");
        return;
    }
    for (auto _ : state) {
        xbase::Table t;
        if (!t.Open(SharedTable())) {
            state.SkipWithError("open failed");
            break;
        }
        benchmark::DoNotOptimize(t.RecordCount());
        t.GoBottom();
        benchmark::DoNotOptimize(t.RecNo());
    }
}
BENCHMARK(BM_Reopen)->Unit(benchmark::kMicrosecond);

}  // namespace
