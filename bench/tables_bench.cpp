// The table framework's record path: appending and reading 10,000 records through TNbxTable's
// typed field calls in speed mode, and browsing and editing them in data-set mode.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/rtl/Files.h"
#include "tables/NbxTable.h"

namespace {

constexpr int kRecords = 10000;

const tables::TFieldRec kFields[] = {
    {"NR", 'C', 8, 0, "Nummer"},   {"NAME", 'C', 30, 0, "Name"},  {"BETRAG", 'N', 12, 2, "Betrag"},
    {"MENGE", 'N', 6, 0, "Menge"}, {"DATUM", 'D', 8, 0, "Datum"}, {"AKTIV", 'L', 1, 0, "Aktiv"},
    {"ORT", 'C', 20, 0, "Ort"},
};
const tables::TIndexRec kIndexes[] = {{"NUMMER", "NR", nullptr, "Nummer"}};

// With AutoCreate on, the same function serves an empty directory, where Open makes the table, and
// the shared one, where it finds it filled. The definition points at constant arrays that live as
// long as the program.
std::unique_ptr<tables::TNbxTable> NewTable(const std::string& dir) {
    tables::TTableDef d;
    d.TableName = "BENCH.DBF";
    d.DatabaseName = dir;
    d.FieldRecs = kFields;
    d.NumFields = static_cast<int>(std::size(kFields));
    d.IndexRecs = kIndexes;
    d.NumIndexes = static_cast<int>(std::size(kIndexes));
    auto t = std::make_unique<tables::TNbxTable>(d);
    t->AutoCreate = true;
    t->AutoConvert = false;
    return t;
}

// Sets all seven fields from i alone, so the same i always yields the same record: 1001 gives
// BETRAG 1251.25, MENGE 1, DATUM 44928 and AKTIV false.
void Write(tables::TNbxTable& t, int i) {
    char nr[16];
    // Leading zeros make the character order of NR equal to the numeric order; without them "10"
    // would sort before "9".
    std::snprintf(nr, sizeof nr, "%08d", i);
    t.ReplaceString("NR", nr);
    t.ReplaceString("NAME", "Müller & Söhne");
    t.ReplaceDouble("BETRAG", i * 1.25);
    t.ReplaceInteger("MENGE", i % 1000);
    t.ReplaceDate("DATUM", 44927 + i % 1000);
    t.ReplaceBoolean("AKTIV", i % 3 == 0);
    t.ReplaceString("ORT", "Köln");
}

// Reads all seven fields and folds them into one number, which the callers pass to DoNotOptimize
// so that the compiler can't drop the reads.
double Read(tables::TNbxTable& t) {
    double sum = 0;
    sum += static_cast<double>(t.GetString("NR").size() + t.GetTrimString("NAME").size());
    sum += t.GetDouble("BETRAG") + t.GetInteger("MENGE") + t.GetDate("DATUM");
    sum += t.GetLogical("AKTIV") ? 1 : 0;
    sum += static_cast<double>(t.GetString("ORT").size());
    return sum;
}

// A filled table, made once for the read benchmarks.
struct Filled {
    rtl::TempDir dir{"tables_bench"};
    // Closes the table at the end, so each benchmark opens an object of its own in the mode it
    // measures. dir is initialized before this body runs.
    Filled() {
        auto t = NewTable(dir.Path());
        t->Open();
        t->SetSpeedMode(true);
        for (int i = 1; i <= kRecords; ++i) {
            t->AppendBlank();
            Write(*t, i);
            t->Commit();
        }
        t->SetSpeedMode(false);
        t->Close();
    }
};
Filled& Shared() {
    static Filled f;
    return f;
}

// Creating the directory and the table and closing it are timed along with the 10,000 appends.
void BM_SpeedModeAppend(benchmark::State& state) {
    for (auto _ : state) {
        rtl::TempDir dir{"tables_bench"};
        auto t = NewTable(dir.Path());
        t->Open();
        t->SetSpeedMode(true);
        for (int i = 1; i <= kRecords; ++i) {
            t->AppendBlank();
            Write(*t, i);
            t->Commit();
        }
        t->SetSpeedMode(false);
        t->Close();
    }
}
BENCHMARK(BM_SpeedModeAppend)->Unit(benchmark::kMillisecond);

void BM_SpeedModeRead(benchmark::State& state) {
    auto t = NewTable(Shared().dir.Path());
    t->Open();
    t->SetSpeedMode(true);
    for (auto _ : state) {
        double sum = 0;
        for (bool on = t->GoTop(); on && !t->EOF_(); on = t->Skip())
            sum += Read(*t);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SpeedModeRead)->Unit(benchmark::kMillisecond);

// The same reads as BM_SpeedModeRead but without speed mode, so the difference between the two is
// what the mode saves.
void BM_DataSetRead(benchmark::State& state) {
    auto t = NewTable(Shared().dir.Path());
    t->Open();
    for (auto _ : state) {
        double sum = 0;
        for (t->GoTop(); !t->EOF_(); t->Skip())
            sum += Read(*t);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DataSetRead)->Unit(benchmark::kMillisecond);

void BM_DataSetEdit(benchmark::State& state) {
    auto t = NewTable(Shared().dir.Path());
    t->Open();
    for (auto _ : state) {
        int i = 0;
        for (t->GoTop(); !t->EOF_(); t->Skip()) {
            // Write needs a record in edit state; a refused Edit ends the pass.
            if (!t->Edit()) break;
            // NR rises with the record number, so counting along the walk gives each record the
            // values it already has. The shared table keeps its contents for other benchmarks.
            Write(*t, ++i);
            t->Post();
        }
    }
}
BENCHMARK(BM_DataSetEdit)->Unit(benchmark::kMillisecond);

}  // namespace
