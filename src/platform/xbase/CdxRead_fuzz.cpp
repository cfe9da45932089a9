// Fuzz target: reading and changing a compound index file.
//
// An input is one index file for a fixed table (the register's fields, 120 records). It is
// opened against a fresh copy of the table; when it opens, the structure checker walks every
// page, every order is walked both ways, sought, counted, scoped and flipped, and a few records
// are changed, appended and deleted so that the tree changes run on whatever the file holds.
// Crashes, reads outside memory, leaks and walks without end are findings; a refused file and
// engine errors are the expected answers to damaged input.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/xbase/detail/CdxCheck.h"
#include "platform/xbase/CdxFuzzTable.h"
#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/detail/CdxFile.h"

namespace {

using namespace xbase;

struct Work {
    std::string dir, dbf, cdx;
    std::string table;  // the pristine table file
    Environment env;    // errors are expected: nobody listens
    Work() {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/cdx_fuzz_XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        dir = tmpl;
        dbf = dir + "/T.DBF";
        cdx = dir + "/T.CDX";
        if (!cdxfuzz::MakeTable(dbf, env)) std::abort();
        std::ifstream in(dbf, std::ios::binary);
        table.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ~Work() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Work& W() {
    static Work w;
    return w;
}

void Put(const std::string& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    if (!out) std::abort();
}

void WalkSome(Table& t, int dir) {
    int steps = 0;
    for (bool ok = dir > 0 ? t.GoTop() : t.GoBottom(); ok && !t.Eof() && !t.Bof() && steps < 300;
         ok = t.Skip(dir))
        ++steps;
}

void ReadOrders(Table& t, CdxIndex& index) {
    Value key;
    int orders = index.TagCount() < 32 ? index.TagCount() : 32;
    for (int o = 1; o <= orders; ++o) {
        t.SetOrder(o);
        WalkSome(t, +1);
        WalkSome(t, -1);
        (void)t.KeyCount();
        for (const Value& v : {Value::Str("1N"), Value::Str(""), Value::Num(10), Value::Str("20230101")}) {
            t.Seek(v, true);
            t.Seek(v, false);
            if (!t.Eof()) {
                t.CurrentKey(key);
                t.Skip(1);
                t.Skip(-2);
            }
        }
        if (t.SetScope(Value::Str("0"), Value::Str("2"))) {
            WalkSome(t, +1);
            (void)t.KeyCount();
            t.ClearScope();
        }
        t.IndexFlip();
        WalkSome(t, +1);
        t.IndexFlip();
        t.Go(5);
        t.Skip(1);
        (void)index.KeyExpression(o);
        (void)index.ForExpression(o);
    }
    t.SetOrder(0);
    t.Go(3);
    (void)t.EvalString("QKeyVal(\"SIDNAME\")");
}

void Change(Table& t) {
    for (std::uint32_t r : {1u, 2u, 60u, 120u}) {
        if (!t.Go(r)) continue;
        t.ReplaceString("NAME", "Neu" + std::to_string(r));
        t.ReplaceDouble("BETRAG", r * 1.5);
        t.ReplaceDate("DATUM", 45000 + r);
        t.Commit();
    }
    if (t.AppendBlank()) {
        t.ReplaceString("ID", "3");
        t.Commit();
    }
    if (t.Go(7)) {
        t.Delete();
        t.Commit();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Work& w = W();
    Put(w.dbf, w.table.data(), w.table.size());
    Put(w.cdx, reinterpret_cast<const char*>(data), size);
    Table t(w.env);
    if (!t.Open(w.dbf)) std::abort();
    int code = 0;
    std::string detail;
    std::unique_ptr<CdxIndex> owned = CdxIndex::Open(t, code, detail);
    if (!owned) return 0;
    CdxIndex& index = *owned;
    t.AttachIndex(std::move(owned));
    (void)CdxCheck(index.File());
    ReadOrders(t, index);
    Change(t);
    ReadOrders(t, index);
    (void)CdxCheck(index.File());
    return 0;
}
