// Writers killed at random moments and writers sharing one table: after every kill the table
// opens, every acknowledged record and memo reads as acknowledged, and the index is whole (or
// rebuilt on open); two processes appending and changing one table leave it as the other
// engine expects.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/xbase/detail/CdxCheck.h"
#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/PeerTestUtil.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/detail/Memo.h"
#include "platform/xbase/detail/CdxFile.h"
#include "platform/xbase/TestUtil.h"

namespace xbase {
namespace {

std::vector<FieldDef> Fields() {
    return {{"NAME", 'C', 12}, {"NR", 'N', 8}, {"VER", 'N', 6}, {"NOTE", 'M'}};
}

std::vector<CdxTagDef> Tags() {
    return {{"SNAME", "UPPER(NAME)", "", false, false, false},
            {"SNR", "NR", "", true, false, false},
            {"SGERADE", "NAME", "VER % 2 = 0", false, false, false}};
}

// What a record holds at a version: the name and the memo both say it, so a memo of another
// version than the record's fields shows at once.
std::string NameOf(std::uint32_t id, std::uint32_t ver) {
    return "N" + std::to_string((id * 7919u + ver * 104729u) % 100000u);
}
std::string MemoOf(std::uint32_t id, std::uint32_t ver) {
    return "R" + std::to_string(id) + "V" + std::to_string(ver) +
           std::string((id * 31 + ver * 17) % 400, 'm');
}

// Opens the index as the table framework does: refused (or out of step with the records), it
// is built anew. Returns whether it had to be.
bool AttachOrRebuild(Table& t) {
    int code = 0;
    std::string detail;
    auto idx = CdxIndex::Open(t, code, detail);
    bool rebuilt = !idx || !idx->KeysMatchRecords();
    if (rebuilt) idx = CdxIndex::Create(t, Tags(), code, detail);
    EXPECT_NE(idx, nullptr) << detail;
    t.AttachIndex(std::move(idx));
    return rebuilt;
}

std::vector<std::uint32_t> WalkOrder(Table& t, int order) {
    std::vector<std::uint32_t> r;
    t.SetOrder(order);
    for (t.GoTop(); !t.Eof(); t.Skip())
        r.push_back(t.RecNo());
    t.SetOrder(0);
    return r;
}

// The index of `t` holds exactly what an index built from its records holds.
void ExpectIndexEqualsFreshOne(Table& t, const test::TempDir& dir) {
    auto* cdx = dynamic_cast<CdxIndex*>(t.Index());
    ASSERT_NE(cdx, nullptr);
    auto problems = CdxCheck(cdx->File(), {t.RecordCount(), true});
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::string copy = dir.File("COPY.DBF");
    std::filesystem::copy_file(t.FileName(), copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(Table::MemoFileName(t.FileName()), Table::MemoFileName(copy),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(dir.File("COPY.CDX"));
    Table fresh;
    ASSERT_TRUE(fresh.Open(copy, true));
    int code = 0;
    std::string detail;
    fresh.AttachIndex(CdxIndex::Create(fresh, Tags(), code, detail));
    for (int order = 1; order <= 3; ++order)
        EXPECT_EQ(WalkOrder(t, order), WalkOrder(fresh, order)) << "order " << order;
}

int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Appends and replaces with memos under three tags; after each commit it tells the parent
// (record, version) through `ack`. Never returns: the parent kills it.
[[noreturn]] void Writer(const std::string& path, int ack, unsigned seed) {
    Table t;
    if (!t.Open(path)) _exit(1);
    int code = 0;
    std::string detail;
    auto idx = CdxIndex::Open(t, code, detail);
    if (!idx) _exit(2);
    t.AttachIndex(std::move(idx));
    std::mt19937 rng(seed);
    for (;;) {
        std::uint32_t count = t.RecordCount(), id = 0, ver = 0;
        if (count == 0 || rng() % 3 == 0) {
            if (!t.AppendBlank()) _exit(3);
            id = t.RecNo();
        } else {
            id = 1 + rng() % count;
            if (!t.Go(id)) _exit(4);
            ver = static_cast<std::uint32_t>(t.GetLong("VER")) + 1;
        }
        t.ReplaceString("NAME", NameOf(id, ver));
        t.ReplaceLong("NR", static_cast<std::int32_t>(id));
        t.ReplaceLong("VER", static_cast<std::int32_t>(ver));
        if (!t.PutMemo("NOTE", MemoOf(id, ver)) || !t.Commit()) _exit(5);
        std::uint32_t msg[2] = {id, ver};
        if (write(ack, msg, sizeof msg) != static_cast<ssize_t>(sizeof msg)) _exit(6);
    }
}

TEST(CrashSafety, WriterKilledAtRandomMomentsLosesNothingAcknowledged) {
    test::TempDir dir;
    std::string path = dir.File("crash.dbf");
    ASSERT_TRUE(Table::Create(path, Fields()));
    {
        Table t;
        ASSERT_TRUE(t.Open(path, true));
        int code = 0;
        std::string detail;
        ASSERT_NE(CdxIndex::Create(t, Tags(), code, detail), nullptr);
    }
    std::map<std::uint32_t, std::uint32_t> acked;  // record -> last acknowledged version
    std::mt19937 rng(20240613);
    int rebuilds = 0;
    constexpr int kKills = 100;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            Writer(path, fds[1], rng());
        }
        close(fds[1]);
        usleep(2000 + rng() % 25000);
        ASSERT_EQ(kill(child, SIGKILL), 0);
        EXPECT_EQ(Wait(child), 100);
        std::uint32_t msg[2];
        while (read(fds[0], msg, sizeof msg) == static_cast<ssize_t>(sizeof msg))
            acked[msg[0]] = std::max(acked[msg[0]], msg[1]);
        close(fds[0]);

        Table t;
        ASSERT_TRUE(t.Open(path, true));
        rebuilds += AttachOrRebuild(t);
        // Every acknowledged record reads as acknowledged, or as a later version whose commit
        // was not yet acknowledged; name, number and memo always of one and the same version.
        for (auto [id, ver] : acked) {
            ASSERT_TRUE(t.Go(id)) << id;
            auto got = static_cast<std::uint32_t>(t.GetLong("VER"));
            ASSERT_GE(got, ver) << "record " << id;
            EXPECT_EQ(t.GetLong("NR"), static_cast<std::int32_t>(id));
            EXPECT_EQ(t.GetTrimString("NAME"), NameOf(id, got)) << "record " << id;
            std::string memo;
            ASSERT_TRUE(t.GetMemo("NOTE", memo));
            ASSERT_EQ(memo, MemoOf(id, got)) << "record " << id;
        }
        ExpectIndexEqualsFreshOne(t, dir);
        if (HasFatalFailure()) return;
    }
    // The kills hit at least some writes of the index (the rebuilds on open prove it), and
    // the other engine accepts what is left.
    EXPECT_GT(rebuilds, 0);
    EXPECT_GT(acked.size(), 100u);
    if (access(peer::Tool("verify").c_str(), X_OK) == 0) {
        peer::Run v = peer::Verify(path);
        EXPECT_EQ(v.rc, 0) << v.out;
    }
}

TEST(CrashSafety, TwoProcessesAppendingAndChangingLeaveOneConsistentTable) {
    test::TempDir dir;
    std::string path = dir.File("shared.dbf");
    ASSERT_TRUE(Table::Create(path, Fields()));
    {
        Table t;
        ASSERT_TRUE(t.Open(path, true));
        int code = 0;
        std::string detail;
        ASSERT_NE(CdxIndex::Create(t, Tags(), code, detail), nullptr);
    }
    constexpr std::uint32_t kEach = 1500;
    // Each process appends its records (ids of its own range) and rewrites memos, longer,
    // of its own and the other's records.
    auto run = [&](std::uint32_t base, unsigned seed) {
        Table t;
        if (!t.Open(path)) return 1;
        int code = 0;
        std::string detail;
        auto idx = CdxIndex::Open(t, code, detail);
        if (!idx) return 2;
        t.AttachIndex(std::move(idx));
        std::mt19937 rng(seed);
        for (std::uint32_t i = 1; i <= kEach; ++i) {
            if (!t.AppendBlank()) return 3;
            std::uint32_t id = base + i;
            t.ReplaceString("NAME", NameOf(id, 0));
            t.ReplaceLong("NR", static_cast<std::int32_t>(id));
            t.ReplaceLong("VER", 0);
            if (!t.PutMemo("NOTE", MemoOf(id, 0)) || !t.Commit()) return 4;
            if (i % 3 != 0) continue;
            // A change of any record; a record the other process holds is left alone.
            std::uint32_t r = 1 + rng() % t.RecordCount();
            if (!t.Go(r) || !t.RLock(r)) continue;
            std::uint32_t other = static_cast<std::uint32_t>(t.GetLong("NR"));
            if (other == 0) {  // the other's append, not yet committed
                t.Unlock(r);
                continue;
            }
            std::uint32_t ver = static_cast<std::uint32_t>(t.GetLong("VER")) + 1;
            t.ReplaceString("NAME", NameOf(other, ver));
            t.ReplaceLong("VER", static_cast<std::int32_t>(ver));
            if (!t.PutMemo("NOTE", MemoOf(other, ver) + std::string(ver * 50, 'l')) || !t.Commit()) return 5;
            t.Unlock(r);
        }
        return 0;
    };
    pid_t a = fork();
    if (a == 0) _exit(run(100000, 1));
    pid_t b = fork();
    if (b == 0) _exit(run(200000, 2));
    ASSERT_EQ(Wait(a), 0);
    ASSERT_EQ(Wait(b), 0);

    Table t;
    ASSERT_TRUE(t.Open(path, true));
    EXPECT_FALSE(AttachOrRebuild(t));
    ASSERT_EQ(t.RecordCount(), 2 * kEach);
    // No record lost, none twice, every memo its own and in blocks no other memo uses.
    std::map<std::uint32_t, int> seen;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> extents;
    const FieldDesc& note = t.FieldAt(t.FieldIndex("NOTE"));
    for (std::uint32_t r = 1; r <= t.RecordCount(); ++r) {
        ASSERT_TRUE(t.Go(r));
        auto id = static_cast<std::uint32_t>(t.GetLong("NR"));
        auto ver = static_cast<std::uint32_t>(t.GetLong("VER"));
        ++seen[id];
        EXPECT_EQ(t.GetTrimString("NAME"), NameOf(id, ver));
        std::string memo;
        ASSERT_TRUE(t.GetMemo("NOTE", memo));
        EXPECT_EQ(memo, MemoOf(id, ver) + std::string(ver * 50, 'l')) << "record " << r;
        const std::uint8_t* p = t.StoredRecord(r) + note.offset;
        std::uint64_t block = std::stoull(std::string(p, p + note.width));
        std::uint64_t bs = t.Memo()->BlockSize();
        extents.emplace_back(block * bs, block * bs + 8 + memo.size());
    }
    for (std::uint32_t i = 1; i <= kEach; ++i) {
        EXPECT_EQ(seen[100000 + i], 1) << 100000 + i;
        EXPECT_EQ(seen[200000 + i], 1) << 200000 + i;
    }
    std::sort(extents.begin(), extents.end());
    for (std::size_t i = 1; i < extents.size(); ++i)
        ASSERT_LE(extents[i - 1].second, extents[i].first) << "two memos share a block";
    ExpectIndexEqualsFreshOne(t, dir);
    t.Close();
    if (access(peer::Tool("verify").c_str(), X_OK) != 0)
        GTEST_SKIP() << "the other engine's verify is missing";
    peer::Run v = peer::Verify(path);
    EXPECT_EQ(v.rc, 0) << v.out;
    EXPECT_EQ(v.out.rfind("OK ", 0), 0u) << v.out;
}

}  // namespace
}  // namespace xbase
