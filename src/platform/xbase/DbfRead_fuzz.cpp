// Fuzz target: opening and reading a DBF table with its FPT memo file, then writing into it.
//
// An input is one DBF file and one FPT file: a 4-byte little-endian length n, the first n bytes
// (at most what there is) the DBF, the rest the FPT. The table is opened read-only and read
// completely: every record in both directions, every field by type, every memo, a query and the
// memo file's blocks on their own, and the memo part is used as a full-text file as well; then
// the table is opened exclusively and written (a field of every type, a memo, an append, a
// delete, a pack). Any access outside the files, crash or leak is a
// finding; engine errors are the expected answer to damaged files.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/xbase/FullText.h"
#include "platform/xbase/detail/Memo.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/detail/ByteOrder.h"

namespace {

// The work folder of this run; it goes when the run ends.
struct WorkFolder {
    std::string path;
    WorkFolder() {
        const char* base = std::getenv("TMPDIR");
        path = std::string(base && *base ? base : "/tmp") + "/xbase_fuzz_XXXXXX";
        if (!mkdtemp(path.data())) std::abort();
    }
    ~WorkFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

const std::string& WorkDir() {
    static const WorkFolder dir;
    return dir.path;
}

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n <= 0) std::abort();
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void ReadTable(xbase::Table& t) {
    std::string bytes;
    xbase::Value key;
    constexpr std::uint32_t kMaxRecords = 4096;
    std::uint32_t seen = 0;
    for (t.GoTop(); !t.Eof() && seen < kMaxRecords; t.Skip(), ++seen) {
        for (int i = 0; i < t.FieldCount(); ++i) {
            const xbase::FieldDesc& f = t.FieldAt(i);
            (void)t.GetValue(i);
            (void)t.GetString(f.name);
            (void)t.GetDouble(f.name);
            (void)t.GetDateString(f.name);
            if (f.type == 'M') {
                (void)t.GetMemoLength(f.name);
                (void)t.GetMemo(f.name, bytes);
            }
        }
        (void)t.Deleted();
        (void)t.RecordBuffer()[t.RecordSize() - 1];
    }
    seen = 0;
    for (t.GoBottom(); !t.Bof() && seen < kMaxRecords; t.Skip(-1), ++seen)
        (void)t.GetValue(0);
    t.Go(t.RecordCount());
    t.Go(t.RecordCount() + 1);
    // A query over every record through the mapping, with the first field in the expression.
    std::string expr = std::string(".NOT.EMPTY(") + t.FieldAt(0).name + ") .OR. DELETED()";
    if (t.Query(expr) > 0) {
        for (t.GoTop(); !t.Eof() && seen < 2 * kMaxRecords; t.Skip(), ++seen) {
        }
    }
    t.ClearQuery();
}

void ReadMemoFile(const std::string& path) {
    xbase::MemoFile m;
    if (m.Open(path, false) != 0) return;
    std::uint32_t next = 0, len = 0, type = 0;
    m.NextFree(next);
    std::string data;
    std::uint64_t blocks = m.Size() / m.BlockSize();
    for (std::uint64_t b = 0; b < blocks && b < 512; ++b) {
        m.Length(static_cast<std::uint32_t>(b), len);
        m.Read(static_cast<std::uint32_t>(b), data, &type);
    }
    m.Read(next, data);
    m.Read(0xFFFFFFFFu, data);
}

// The memo part read as a full-text file: its count, a search with its candidates, and changes.
void UseFullText(const std::string& path) {
    xbase::FullTextIndex fts;
    if (!fts.Open(path)) return;
    std::uint32_t count = fts.RecordCount();
    fts.SetSearch("NMUELLERN BERLIN*STR");
    for (std::uint32_t n = 0; n < 10000 && fts.NextCandidate() != 0; ++n) {
    }
    fts.Replace(count + 1, "NEU");
    fts.Replace(1, "ERSTER");
    fts.Remove(count);
}

// Writes into the damaged table as the tables do: a field, a memo, an append, a delete and a pack.
void WriteTable(xbase::Table& t) {
    if (!t.GoTop()) t.AppendBlank();
    for (int i = 0; i < t.FieldCount(); ++i) {
        const xbase::FieldDesc& f = t.FieldAt(i);
        if (f.type == 'M') {
            t.PutMemo(f.name, std::string(100, 'm'));
        } else {
            t.ReplaceAnsi(f.name, "1");
        }
    }
    t.Commit();
    if (t.AppendBlank()) {
        t.ReplaceAnsi(t.FieldAt(0).name, "neu");
        t.Commit();
    }
    if (t.Go(1)) t.Delete();
    t.Pack();
    for (t.GoTop(); !t.Eof(); t.Skip())
        (void)t.GetValue(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    std::uint32_t n = xbase::GetLe32(data);
    data += 4;
    size -= 4;
    std::size_t dbfSize = n < size ? n : size;
    const std::string dbf = WorkDir() + "/T.DBF";
    const std::string fpt = WorkDir() + "/T.FPT";
    WriteFile(dbf, data, dbfSize);
    WriteFile(fpt, data + dbfSize, size - dbfSize);

    static xbase::Environment env;  // errors are expected: nobody listens
    {
        xbase::Table t(env);
        if (t.Open(dbf, false, true)) ReadTable(t);
    }
    ReadMemoFile(fpt);
    UseFullText(fpt);
    {
        xbase::Table t(env);
        if (t.Open(dbf, true, false)) WriteTable(t);
    }
    return 0;
}
