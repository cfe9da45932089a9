// Runs the DBF/FPT fuzz target for a bounded time on a corpus seeded from the peer fixtures.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/xbase/FullText.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/detail/Memo.h"
#include "platform/xbase/detail/ByteOrder.h"
#include "platform/xbase/TestUtil.h"

namespace xbase {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}

const std::uint8_t* Bytes(const std::string& s, std::size_t at) {
    return reinterpret_cast<const std::uint8_t*>(s.data() + at);
}

// One fuzz input: the DBF's length, the DBF, the FPT.
void WriteSeed(const std::string& path, const std::string& dbf, const std::string& fpt) {
    std::string seed(4, '\0');
    for (int i = 0; i < 4; ++i)
        seed[static_cast<std::size_t>(i)] = static_cast<char>((dbf.size() >> (8 * i)) & 0xFF);
    seed += dbf;
    seed += fpt;
    std::ofstream(path, std::ios::binary) << seed;
}

// A small table made of a fixture: its header and the first records whose memos lie in the
// first `memoBytes` of its memo file (which is cut there).
void SeedFromFixture(const std::string& name, std::size_t maxRecords, std::size_t memoBytes,
                     const std::string& out) {
    const std::string dir = VELCON_TESTDATA_DIR "/xbase/peer/";
    std::string dbf = ReadAll(dir + name + ".dbf");
    std::string fpt = ReadAll(dir + name + ".fpt");
    ASSERT_GT(dbf.size(), 32u);
    const std::uint32_t count = GetLe32(Bytes(dbf, 4));
    const std::uint16_t headerSize = GetLe16(Bytes(dbf, 8));
    const std::uint16_t recordSize = GetLe16(Bytes(dbf, 10));
    const std::uint32_t blockSize =
        fpt.size() >= 8 ? GetBe16(Bytes(fpt, 6)) : 64u;
    Table t;
    ASSERT_TRUE(t.Open(dir + name + ".dbf", false, true));
    std::string records;
    std::uint32_t taken = 0;
    for (std::uint32_t r = 1; r <= count && taken < maxRecords; ++r) {
        std::string image = dbf.substr(headerSize + std::size_t(r - 1) * recordSize, recordSize);
        bool fits = true;
        ASSERT_TRUE(t.Go(r));
        for (int i = 0; i < t.FieldCount() && fits; ++i) {
            const FieldDesc& f = t.FieldAt(i);
            if (f.type != 'M') continue;
            std::uint32_t block =
                static_cast<std::uint32_t>(std::atol(image.substr(f.offset, f.width).c_str()));
            if (block == 0) continue;
            fits = std::uint64_t(block) * blockSize + 8 + t.GetMemoLength(f.name) <= memoBytes;
        }
        if (!fits) continue;
        records += image;
        ++taken;
    }
    std::string head = dbf.substr(0, headerSize);
    for (int i = 0; i < 4; ++i)
        head[4 + static_cast<std::size_t>(i)] = static_cast<char>((taken >> (8 * i)) & 0xFF);
    WriteSeed(out, head + records + "\x1A", fpt.substr(0, std::min(memoBytes, fpt.size())));
}

TEST(FuzzDbfRead, BoundedRunFindsNothing) {
#ifndef VELCON_XBASE_FUZZER
    GTEST_SKIP() << "no clang with libFuzzer: the fuzz target was not built";
#else
    test::TempDir dir;
    const std::string corpus = dir.File("corpus");
    ASSERT_EQ(::mkdir(corpus.c_str(), 0755), 0);
    SeedFromFixture("register", 40, 16384, corpus + "/register");
    SeedFromFixture("stock", 40, 0, corpus + "/stock");
    {
        // A table of every field type written here, with text and binary memos.
        const std::string path = dir.File("OWN.DBF");
        ASSERT_TRUE(Table::Create(path, {{"NAME", 'C', 8},
                                         {"BETRAG", 'N', 10, 2},
                                         {"DATUM", 'D'},
                                         {"FLAG", 'L'},
                                         {"TEXT", 'M'},
                                         {"BLOB", 'B'}}));
        Table t;
        ASSERT_TRUE(t.Open(path, true));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("NAME", "Zeile" + std::to_string(i));
            t.ReplaceDouble("BETRAG", i * 10.5);
            t.ReplaceDateString("DATUM", "20240229");
            t.ReplaceLogical("FLAG", i % 2 == 0);
            t.PutMemoText("TEXT", std::string(static_cast<std::size_t>(30 + 60 * i), 'm'));
            t.PutMemo("BLOB", std::string("\0\1\2\3", 4));
            ASSERT_TRUE(t.Commit());
        }
        ASSERT_TRUE(t.Go(2));
        ASSERT_TRUE(t.Delete());
        t.Close();
        WriteSeed(corpus + "/own", ReadAll(path), ReadAll(Table::MemoFileName(path)));
    }

    {
        // A full-text file in the memo part (the target uses that part as one as well).
        const std::string path = dir.File("OWN.TS1");
        FullTextIndex fts;
        ASSERT_TRUE(FullTextIndex::Create(path));
        ASSERT_TRUE(fts.Open(path));
        ASSERT_TRUE(fts.Add(1, "NMUELLERN BERLIN"));
        ASSERT_TRUE(fts.Add(3, "SCHROEDER STRASSE n12n"));
        fts.Close();
        WriteSeed(corpus + "/fulltext", "", ReadAll(path));
    }

    const char* secondsEnv = std::getenv("VELCON_FUZZ_SECONDS");
    const std::string seconds = secondsEnv && *secondsEnv ? secondsEnv : "20";
    const std::string artifacts = std::string(VELCON_BINARY_DIR) + "/xbase-fuzz-";
    std::vector<std::string> args = {VELCON_XBASE_FUZZER,
                                     "-max_total_time=" + seconds,
                                     "-timeout=20",
                                     "-rss_limit_mb=2048",
                                     "-max_len=65536",
                                     "-print_final_stats=1",
                                     "-artifact_prefix=" + artifacts,
                                     corpus};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = dir.File("fuzz.log");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        FILE* f = std::freopen(log.c_str(), "w", stderr);
        if (!f) _exit(126);
        ::dup2(fileno(stderr), STDOUT_FILENO);
        // The fuzz target has its own sanitizer runtime; the settings of this process are not its.
        ::unsetenv("ASAN_OPTIONS");
        ::unsetenv("UBSAN_OPTIONS");
        // Its work files go into this test's folder, which goes with the test.
        ::setenv("TMPDIR", dir.Path().c_str(), 1);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::string output = ReadAll(log);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    // It really ran: the seeds were read and inputs were tried.
    EXPECT_NE(output.find("stat::number_of_executed_units"), std::string::npos) << output;
#endif
}

}  // namespace
}  // namespace xbase
