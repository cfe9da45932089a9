// The compound index over a table of 100,000 records with three tags (character, numeric, date):
// appends that keep the tags current, a rebuild, random exact seeks, a walk and a scoped walk.
// Seeks and walks report the heap allocations they make per key ("allocs/key"), which should be 0.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/TestUtil.h"

namespace {

// Counts the allocations of the whole process, so readers use the difference between two loads. It
// is initialized at compile time and can therefore count allocations made before main.
std::atomic<std::uint64_t> g_allocs{0};

}  // namespace

// Replaces the global operator, which is why it stands outside the unnamed namespace. The standard
// array form calls it too, so vectors and strings are counted as well.
void* operator new(std::size_t n) {
    // Only the total matters and no other data depends on it, so relaxed order is enough.
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory; asking for one byte
    // avoids that.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Both forms of delete must be replaced along with new, because the memory comes from malloc.
// Releases aren't counted.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace xbase;

constexpr std::uint32_t kRecords = 100000;

const std::vector<FieldDef>& Fields() {
    static const std::vector<FieldDef> f = {{"NAME", 'C', 12}, {"PREIS", 'N', 12, 2}, {"DATUM", 'D'}};
    return f;
}

// SNAME is built on the upper-cased name. Name() yields capitals only, so its result can be used
// as a seek key unchanged.
const std::vector<CdxTagDef>& Tags() {
    static const std::vector<CdxTagDef> t = {{"SNAME", "UPPER(NAME)", "", false, false, false},
                                             {"SPREIS", "PREIS", "", false, false, false},
                                             {"SDATUM", "DATUM", "", false, false, false}};
    return t;
}

// The factor 7919 shares no divisor with 100,000, so no value repeats, and the product stays below
// 2^32 for each i under kRecords. The value is then written in base 26 with A as zero: i = 1 gives
// 7932, which becomes AAAAAAALTC.
std::string Name(std::uint32_t i) {
    // Distinct, in no particular order: a permutation of 0..kRecords-1 written in letters.
    std::uint32_t v = (i * 7919u + 13u) % kRecords;
    std::string s(10, 'A');
    for (int k = 9; k >= 0; --k, v /= 26)
        s[static_cast<std::size_t>(k)] = static_cast<char>('A' + v % 26);
    return s;
}

// Prices are distinct, from 0.00 to 999.99: i = 3000 gives 111000, reduced to 11000, so 110.00.
// Dates cover only 5,000 days, so each date key occurs 20 times in the 100,000 records.
void Fill(Table& t, std::uint32_t i) {
    t.ReplaceString("NAME", Name(i));
    t.ReplaceDouble("PREIS", static_cast<double>((i * 37u) % 100000u) / 100.0);
    t.ReplaceDate("DATUM", 40000 + (i * 13u) % 5000u);
}

// One table of kRecords records with its index, made once for the read benchmarks.
struct Shared {
    test::TempDir dir;
    std::string path = dir.File("BENCH.DBF");
    Table table;
    // A plain pointer to the index that the table owns after AttachIndex; it is for calling
    // Rebuild, not for deleting.
    CdxIndex* index = nullptr;
    explicit Shared(bool exclusive = false) {
        Table::Create(path, Fields());
        {
            // Filled exclusively and before any index exists, so no tags are maintained here. The
            // block ends this table object before the file is opened again below.
            Table w;
            w.Open(path, true);
            for (std::uint32_t i = 0; i < kRecords; ++i) {
                w.AppendBlank();
                Fill(w, i);
            }
            w.Commit();
        }
        table.Open(path, exclusive);
        int code = 0;
        std::string detail;
        auto idx = CdxIndex::Create(table, Tags(), code, detail);
        // Taken before the move, which leaves idx null.
        index = idx.get();
        table.AttachIndex(std::move(idx));
    }
};

// Built on the first call and kept until the process ends. Callers fetch it ahead of their timed
// loop, so the filling isn't measured.
Shared& Data() {
    static Shared s;
    return s;
}
// The same table opened exclusively (no locks, no change counter to look at).
Shared& ExclusiveData() {
    static Shared s(true);
    return s;
}

void BM_CdxAppendMaintained(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        test::TempDir dir;
        std::string path = dir.File("APPEND.DBF");
        Table::Create(path, Fields());
        Table t;
        t.Open(path);
        int code = 0;
        std::string detail;
        // Attached while the table is still empty, so all three tags have to take in each record
        // as it is appended.
        t.AttachIndex(CdxIndex::Create(t, Tags(), code, detail));
        state.ResumeTiming();
        for (std::uint32_t i = 0; i < kRecords; ++i) {
            t.AppendBlank();
            Fill(t, i);
            t.Commit();
        }
        state.PauseTiming();
        t.Close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_CdxAppendMaintained)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CdxRebuild(benchmark::State& state) {
    Shared& d = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.index->Rebuild());
    // Each record has one key in each of the three tags, so a rebuild handles 300,000 keys.
    state.SetItemsProcessed(state.iterations() * kRecords * 3);
}
BENCHMARK(BM_CdxRebuild)->Unit(benchmark::kMillisecond);

void BM_CdxSeekExact(benchmark::State& state) {
    Shared& d = state.range(0) ? ExclusiveData() : Data();
    d.table.SetOrderByName("SNAME");
    // A fixed seed gives the same sequence of keys in each run, so results can be compared.
    std::mt19937 rng(3);
    std::vector<Value> keys;
    keys.reserve(kRecords);
    // Keys may repeat, but each comes from a record number below kRecords and so exists in the
    // table.
    for (std::uint32_t i = 0; i < kRecords; ++i)
        keys.push_back(Value::Str(Name(rng() % kRecords)));
    for (const Value& k : keys)  // the pages come into the cache once, before counting
        d.table.Seek(k, false);
    std::uint64_t found = 0, allocs = 0;
    for (auto _ : state) {
        // The counter is read right around the seeks, which keeps allocations of the benchmark
        // library out of the result.
        std::uint64_t before = g_allocs.load();
        for (const Value& k : keys)
            found += d.table.Seek(k, false);
        allocs += g_allocs.load() - before;
    }
    if (found != static_cast<std::uint64_t>(state.iterations()) * kRecords)
        state.SkipWithError("a key was not found");
    if (allocs) state.SkipWithError("seeks allocate");
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.counters["allocs/key"] = static_cast<double>(allocs) / double(state.iterations() * kRecords);
}
BENCHMARK(BM_CdxSeekExact)->ArgName("exclusive")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Returns the number of keys passed in the current order and scope and adds the allocations to
// allocs, so the caller must zero it after a warm-up. An empty range gives 0.
std::uint64_t Walk(Table& t, std::uint64_t& allocs) {
    std::uint64_t n = 0;
    std::uint64_t before = g_allocs.load();
    for (bool ok = t.GoTop(); ok && !t.Eof(); ok = t.Skip(1))
        ++n;
    allocs += g_allocs.load() - before;
    return n;
}

void BM_CdxWalk(benchmark::State& state) {
    Shared& d = state.range(0) ? ExclusiveData() : Data();
    d.table.SetOrderByName("SPREIS");
    std::uint64_t keys = 0, allocs = 0;
    // An unmeasured walk brings the pages into the cache; what it allocated is dropped by the
    // reset that follows.
    Walk(d.table, allocs);
    allocs = 0;
    for (auto _ : state)
        keys += Walk(d.table, allocs);
    if (keys != static_cast<std::uint64_t>(state.iterations()) * kRecords)
        state.SkipWithError("a walk missed keys");
    if (allocs) state.SkipWithError("walks allocate");
    state.SetItemsProcessed(static_cast<std::int64_t>(keys));
    // The fallback to 1 keeps the division defined when no key was passed.
    state.counters["allocs/key"] = static_cast<double>(allocs) / double(keys ? keys : 1);
}
BENCHMARK(BM_CdxWalk)->ArgName("exclusive")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CdxScopedWalk(benchmark::State& state) {
    Shared& d = Data();
    d.table.SetOrderByName("SNAME");
    // Names beginning with "AAAAAAB": about a sixth of the keys.
    d.table.SetScope(Value::Str("AAAAAAB"), Value::Str(""));
    std::uint64_t keys = 0, allocs = 0;
    Walk(d.table, allocs);
    allocs = 0;
    for (auto _ : state)
        keys += Walk(d.table, allocs);
    // The table is shared with the other benchmarks, which would otherwise see only the scoped
    // part.
    d.table.ClearScope();
    if (keys == 0) state.SkipWithError("the scope holds no key");
    if (allocs) state.SkipWithError("scoped walks allocate");
    state.SetItemsProcessed(static_cast<std::int64_t>(keys));
    state.counters["allocs/key"] = static_cast<double>(allocs) / double(keys ? keys : 1);
}
BENCHMARK(BM_CdxScopedWalk)->Unit(benchmark::kMillisecond);

}  // namespace
