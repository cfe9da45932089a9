// Sharing one table between processes: appends, exclusive opens and record locks.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>

#include "platform/xbase/Table.h"
#include "platform/xbase/TestUtil.h"
#include "platform/xbase/detail/Memo.h"

namespace xbase {
namespace {

// Runs `body` in a child process; its result is the exit status.
pid_t Spawn(const std::function<int()>& body) {
    pid_t pid = fork();
    // _exit skips the exit handlers and static destructors inherited from the parent. The locals
    // of `body` are already destroyed by then, as it has returned.
    if (pid == 0) _exit(body());
    return pid;
}

// 100 stands for a child ended by a signal; the children here return codes from 0 to 4 themselves.
int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// A pipe to tell the parent "ready" and to let the child go on.
struct Signal {
    // Has to be constructed before Spawn, so that the fork gives both processes the same pipe.
    int fds[2];
    Signal() { EXPECT_EQ(pipe(fds), 0); }
    ~Signal() {
        close(fds[0]);
        close(fds[1]);
    }
    void Post() { EXPECT_EQ(write(fds[1], "x", 1), 1); }
    // Blocks until a byte arrives. A Post that comes first is not lost, since the pipe keeps the
    // byte.
    bool WaitFor() {
        char c;
        return read(fds[0], &c, 1) == 1;
    }
};

// The lock offsets further down depend on this layout: three fields, and records of 1 + 1 + 8 + 10
// = 20 bytes, the first being the deletion mark. Changing a field here means changing them too.
std::string MakeTable(const test::TempDir& dir) {
    std::string path = dir.File("SHARED.DBF");
    EXPECT_TRUE(Table::Create(path, {{"WHO", 'C', 1}, {"NR", 'N', 8}, {"NOTE", 'M'}}));
    return path;
}

TEST(MultiProcess, ConcurrentAppendsLoseNothing) {
    test::TempDir dir;
    std::string path = MakeTable(dir);
    constexpr int kEach = 10000;
    auto appender = [&](const char* who) {
        // `who` is copied because the parameter is gone once the outer lambda returns; the other
        // captures outlive both children.
        return [&, who]() {
            // Opened after the fork, so each child works with its own handle and not with an
            // inherited one.
            Table t;
            if (!t.Open(path)) return 1;
            for (int i = 1; i <= kEach; ++i) {
                if (!t.AppendBlank()) return 2;
                t.ReplaceString("WHO", who);
                t.ReplaceLong("NR", i);
                // Memos of one and of several blocks.
                std::string note =
                    std::string(who) + std::to_string(i) + std::string(i % 7 == 0 ? 150 : 3, 'x');
                if (!t.PutMemo("NOTE", note)) return 3;
                if (!t.Commit()) return 4;
            }
            return 0;
        };
    };
    // Both children run before the first Wait, so their appends really interleave.
    pid_t a = Spawn(appender("A"));
    pid_t b = Spawn(appender("B"));
    ASSERT_EQ(Wait(a), 0);
    ASSERT_EQ(Wait(b), 0);

    Table t;
    ASSERT_TRUE(t.Open(path, true));
    ASSERT_EQ(t.RecordCount(), 2u * kEach);
    // Every record is there once, with its own memo.
    std::vector<bool> seenA(kEach + 1), seenB(kEach + 1);
    for (t.GoTop(); !t.Eof(); t.Skip()) {
        std::string who = t.GetString("WHO");
        int nr = t.GetLong("NR");
        ASSERT_TRUE(nr >= 1 && nr <= kEach) << t.RecNo();
        auto& seen = who == "A" ? seenA : seenB;
        // No number may occur twice for one writer. Together with the count of 20000 and the range
        // 1 to 10000 this also proves that none is missing.
        ASSERT_FALSE(seen[static_cast<std::size_t>(nr)]) << who << nr;
        seen[static_cast<std::size_t>(nr)] = true;
        std::string note;
        ASSERT_TRUE(t.GetMemo("NOTE", note));
        EXPECT_EQ(note, who + std::to_string(nr) + std::string(nr % 7 == 0 ? 150 : 3, 'x'));
    }
    // The memo header points behind the last memo.
    std::uint32_t next = 0;
    ASSERT_TRUE(t.Memo()->NextFree(next));
    // Write pads each entry to a block boundary and stores the block after it, so the header's
    // number times the block size must equal the file size.
    EXPECT_EQ(std::uint64_t(next) * t.Memo()->BlockSize(), t.Memo()->Size());
}

TEST(MultiProcess, OpensWhileAnotherProcessAppends) {
    test::TempDir dir;
    std::string path = MakeTable(dir);
    Signal started;
    pid_t child = Spawn([&] {
        Table t;
        if (!t.Open(path)) return 1;
        // Posted after the child's open and before its first append, so the opens below overlap
        // with the writing.
        started.Post();
        for (int i = 1; i <= 5000; ++i) {
            if (!t.AppendBlank() || !t.ReplaceLong("NR", i) || !t.Commit()) return 2;
        }
        return 0;
    });
    ASSERT_TRUE(started.WaitFor());
    // The count in the header may run ahead of the size seen at first: every open succeeds and
    // every record it counts can be read.
    ErrorScope errors(ErrorScope::kCapture);
    for (int i = 0; i < 300; ++i) {
        Table t;
        ASSERT_TRUE(t.Open(path)) << "open " << i;
        std::uint32_t n = t.RecordCount();
        if (n > 0) {
            // There is a single writer and it numbers its records in order, so record n holds
            // either n or, while still blank, 0.
            ASSERT_TRUE(t.Go(n));
            // The newest record is blank until its writer commits it.
            std::int32_t nr = t.GetLong("NR");
            EXPECT_TRUE(nr == 0 || nr == static_cast<std::int32_t>(n)) << nr << " in record " << n;
        }
    }
    EXPECT_EQ(Wait(child), 0);
    EXPECT_TRUE(errors.Entries().empty());
}

TEST(MultiProcess, ExclusiveOpenFailsWithSharingViolationWhileAnotherProcessHasTheTable) {
    test::TempDir dir;
    std::string path = MakeTable(dir);
    // `ready` tells the parent that the child has the table open; `done` keeps the child holding
    // it until the checks are over.
    Signal ready, done;
    pid_t child = Spawn([&] {
        Table t;
        if (!t.Open(path)) return 1;
        ready.Post();
        done.WaitFor();
        return 0;
    });
    ASSERT_TRUE(ready.WaitFor());
    {
        ErrorScope errors(ErrorScope::kCapture);
        Table t;
        EXPECT_FALSE(t.Open(path, true));
        EXPECT_EQ(t.LastOsError(), kSharingViolation);
        ASSERT_FALSE(errors.Entries().empty());
        EXPECT_EQ(errors.Entries()[0].code, err::kOs);
        EXPECT_EQ(errors.Entries()[0].detail, "20");
        // A shared open is still possible.
        EXPECT_TRUE(t.Open(path));
    }
    // The block above has ended the life of the parent's own shared table; still open, it would
    // get in the way of the exclusive open below.
    done.Post();
    EXPECT_EQ(Wait(child), 0);
    Table t;
    EXPECT_TRUE(t.Open(path, true));  // free again
}

TEST(MultiProcess, SharedOpenFailsWhileAnotherProcessHoldsTheTableExclusively) {
    test::TempDir dir;
    std::string path = MakeTable(dir);
    Signal ready, done;
    pid_t child = Spawn([&] {
        Table t;
        if (!t.Open(path, true)) return 1;
        ready.Post();
        done.WaitFor();
        return 0;
    });
    ASSERT_TRUE(ready.WaitFor());
    ErrorScope errors(ErrorScope::kCapture);
    Table t;
    // The holder decides here: even a shared open is refused while another process has the table
    // exclusively.
    EXPECT_FALSE(t.Open(path));
    EXPECT_EQ(t.LastOsError(), kSharingViolation);
    done.Post();
    EXPECT_EQ(Wait(child), 0);
}

TEST(MultiProcess, RecordLockedByOneProcessCannotBeLockedByAnother) {
    test::TempDir dir;
    std::string path = MakeTable(dir);
    {
        Table t;
        ASSERT_TRUE(t.Open(path));
        // Committed and closed before the fork, so both processes find the same three records.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(t.AppendBlank());
            ASSERT_TRUE(t.Commit());
        }
    }
    Signal ready, done;
    pid_t child = Spawn([&] {
        Table t;
        if (!t.Open(path) || !t.RLock(2)) return 1;
        ready.Post();
        done.WaitFor();
        return 0;
    });
    ASSERT_TRUE(ready.WaitFor());
    Table t;
    ASSERT_TRUE(t.Open(path));
    EXPECT_FALSE(t.RLock(2));
    // The neighbours on both sides stay free, which shows that the child's lock covers record 2
    // alone.
    EXPECT_TRUE(t.RLock(1));
    EXPECT_TRUE(t.RLock(3));
    EXPECT_FALSE(t.FLock());  // the file lock needs every record
    // A write to the locked record is refused, not done behind the other's back.
    {
        ErrorScope errors(ErrorScope::kCapture);
        ASSERT_TRUE(t.Go(2));
        t.ReplaceLong("NR", 5);
        // The refusal shows up at Commit, the point where the changed record has to reach the
        // file.
        EXPECT_FALSE(t.Commit());
        EXPECT_TRUE(errors.Has(err::kLock));
        // A delete that cannot be written leaves the record as it is, also in the buffer.
        EXPECT_FALSE(t.Delete());
        EXPECT_FALSE(t.Deleted());
        ASSERT_TRUE(t.Go(2));
        EXPECT_FALSE(t.Deleted());
    }
    done.Post();
    EXPECT_EQ(Wait(child), 0);
    // The child has been waited for, so its lock is gone and the same call that failed above must
    // now succeed.
    EXPECT_TRUE(t.RLock(2));
    // Gives up the single record locks first, so the file lock is tested from a clean start.
    t.UnlockAll();
    EXPECT_TRUE(t.FLock());
}

TEST(MultiProcess, AProcessThatDiesLeavesNoLockAndNoDamage) {
    test::TempDir dir;
    std::string path = MakeTable(dir);
    // The child dies (SIGKILL, nothing of its own clean-up runs) in the middle of an append: the
    // new record counted, its memo written, the record not yet committed, the file lock held.
    Signal ready;
    pid_t child = Spawn([&] {
        Table t;
        if (!t.Open(path) || !t.FLock() || !t.AppendBlank() || !t.ReplaceString("WHO", "K") ||
            !t.PutMemoText("NOTE", std::string(300, 'k')))
            return 1;
        ready.Post();
        // pause() returns after a handled signal, hence the loop: the child must keep its locks
        // until it is killed.
        for (;;)
            pause();
    });
    ASSERT_TRUE(ready.WaitFor());
    Table t;
    ASSERT_TRUE(t.Open(path));
    // The append already counts in the header although its record was never committed.
    EXPECT_EQ(t.RecordCount(), 1u);
    // The child locked the file and not this record, so the file lock must cover record 1 as well.
    EXPECT_FALSE(t.RLock(1));
    EXPECT_FALSE(t.FLock());
    ASSERT_EQ(kill(child, SIGKILL), 0);
    // Besides checking the status, this makes sure the child is gone before its locks are tried
    // below.
    EXPECT_EQ(Wait(child), 100);  // killed, not exited
    // Its locks went with it; the half-done record stays blank and the table goes on.
    EXPECT_TRUE(t.RLock(1));
    ASSERT_TRUE(t.Go(1));
    EXPECT_EQ(t.GetTrimString("WHO"), "");
    // The child's memo text may be in the memo file, but the record that would point to it was not
    // committed.
    EXPECT_EQ(t.GetMemoText("NOTE"), "");
    ASSERT_TRUE(t.AppendBlank());
    EXPECT_EQ(t.RecNo(), 2u);
    ASSERT_TRUE(t.PutMemoText("NOTE", "danach"));
    ASSERT_TRUE(t.Commit());
    EXPECT_TRUE(t.FLock());
    t.Close();
    ASSERT_TRUE(t.Open(path, true));
    ASSERT_TRUE(t.Go(2));
    EXPECT_EQ(t.GetMemoText("NOTE"), "danach");
    EXPECT_TRUE(t.Pack());
    // Neither record is marked deleted, so Pack keeps both, including the blank one left by the
    // killed child.
    EXPECT_EQ(t.RecordCount(), 2u);
}

// What another engine of the FoxPro family does: process-owned fcntl locks at the scheme's
// offsets, flock() for the open mode.
bool ForeignLock(int fd, off_t start, off_t len, short type = F_WRLCK) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    // F_SETLK does not wait: a range held by someone else gives false at once.
    return fcntl(fd, F_SETLK, &fl) == 0;
}

// Whether another process's fcntl probe sees a lock at the range.
bool SeenLocked(const std::string& file, off_t start, off_t len) {
    // The probe needs a process of its own, because F_GETLK does not report the caller's own
    // process-owned locks.
    pid_t pid = Spawn([&] {
        int fd = open(file.c_str(), O_RDWR);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = start;
        fl.l_len = len;
        if (fd < 0 || fcntl(fd, F_GETLK, &fl) != 0) return 2;
        // F_GETLK sets the type to F_UNLCK when the write lock could be placed; otherwise it fills
        // in the lock that stands in the way.
        return fl.l_type == F_UNLCK ? 0 : 1;
    });
    return Wait(pid) == 1;
}

void SetIndexFlag(const std::string& path) {
    // Opened for reading and writing, so the table is patched in place and not truncated. Both
    // callers do this before they open the table they examine.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(28);
    f.put(0x01);
}

TEST(MultiProcess, LocksMeetThoseOfAnotherEngine) {
    // 32 bytes, 32 for each of the three fields and 1 more make 129, the offset of the first
    // record.
    constexpr off_t kHeader = 32 + 3 * 32 + 1;  // three fields
    constexpr off_t kRecord = 1 + 1 + 8 + 10;
    struct Case {
        const char* what;
        bool structural;  // the header announces a structural index
        bool memoFile;    // the lock lies in the memo file
        off_t offset;
        bool waits;  // our call waits for it (true) or fails at once (false)
        std::function<bool(Table&)> call;
    };
    // Each of these calls needs one particular lock, so the case that holds this lock shows
    // whether the call respects it.
    auto append = [](Table& t) { return t.AppendBlank() && t.Commit(); };
    auto memo = [](Table& t) { return t.Go(1) && t.PutMemoText("NOTE", "neu") && t.Commit(); };
    auto lock1 = [](Table& t) { return t.RLock(1); };
    auto flockAll = [](Table& t) { return t.FLock(); };
    // Plain tables lock a record at the base plus its file offset: record 1 at 0x40000000 + 129.
    // Structural ones count down from 0x7FFFFFFE by record number: record 1 at minus 1, record 6
    // at minus 6. The file lock cases hold record 6 of a table with one record, so the file lock
    // has to reach past the existing records.
    const Case cases[] = {
        {"plain: header lock", false, false, 0x40000000, true, append},
        {"plain: record 1", false, false, 0x40000000 + kHeader, false, lock1},
        {"plain: a record inside the file lock", false, false, 0x40000000 + kHeader + 5 * kRecord, false,
         flockAll},
        {"structural: header lock", true, false, 0x7FFFFFFE, true, append},
        {"structural: record 1", true, false, 0x7FFFFFFE - 1, false, lock1},
        {"structural: a record inside the file lock", true, false, 0x7FFFFFFE - 6, false, flockAll},
        {"memo allocation", false, true, 0, true, memo},
        {"memo allocation of a structural table", true, true, 0, true, memo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        std::string path = MakeTable(dir);
        {
            Table t;
            ASSERT_TRUE(t.Open(path));
            ASSERT_TRUE(t.AppendBlank() && t.Commit());
        }
        // The flag is written while no Table object has the file open, and the parent's open below
        // then meets it.
        if (c.structural) SetIndexFlag(path);
        std::string file = c.memoFile ? Table::MemoFileName(path) : path;
        Signal ready, done;
        pid_t child = Spawn([&] {
            int fd = open(file.c_str(), O_RDWR);
            if (fd < 0 || !ForeignLock(fd, c.offset, 1)) return 1;
            ready.Post();
            // A waiting call gets the lock when the child exits after 300 ms. For a call that
            // fails at once the child holds on until `done`, so the lock cannot vanish before the
            // attempt.
            if (c.waits)
                usleep(300000);
            else
                done.WaitFor();
            return 0;
        });
        ASSERT_TRUE(ready.WaitFor());
        Table t;
        ASSERT_TRUE(t.Open(path));
        // Started after the open, so only the call itself is timed.
        auto start = std::chrono::steady_clock::now();
        bool ok = c.call(t);
        auto waited = std::chrono::steady_clock::now() - start;
        if (c.waits) {
            EXPECT_TRUE(ok);
            // Less than the 300 ms of the child, since its sleep may already be running while the
            // parent opens the table.
            EXPECT_GE(waited, std::chrono::milliseconds(250));
        } else {
            EXPECT_FALSE(ok);
            done.Post();
        }
        EXPECT_EQ(Wait(child), 0);
        if (!c.waits) {
            // Succeeds once the child is gone, which shows that its lock alone caused the failure.
            EXPECT_TRUE(c.call(t));  // free again
        }
    }
}

TEST(MultiProcess, AnotherEngineSeesOurLocks) {
    for (bool structural : {false, true}) {
        SCOPED_TRACE(structural ? "structural" : "plain");
        test::TempDir dir;
        std::string path = MakeTable(dir);
        if (structural) SetIndexFlag(path);
        Table t;
        ASSERT_TRUE(t.Open(path));
        ASSERT_TRUE(t.AppendBlank() && t.Commit());
        ASSERT_TRUE(t.AppendBlank() && t.Commit());
        // Record 2 by the same two schemes: 0x7FFFFFFC for structural tables, and 0x40000000 + 129
        // + 20 = 0x40000095 for plain ones.
        const off_t rec2 = structural ? 0x7FFFFFFE - 2 : 0x40000000 + (32 + 3 * 32 + 1) + 20;
        // Probed before locking too, so that the result after RLock can only come from RLock.
        EXPECT_FALSE(SeenLocked(path, rec2, 1));
        ASSERT_TRUE(t.RLock(2));
        EXPECT_TRUE(SeenLocked(path, rec2, 1));
        t.UnlockAll();
        ASSERT_TRUE(t.FLock());
        EXPECT_TRUE(SeenLocked(path, structural ? 0x7FFFFFFE : 0x40000000, 1));  // the header too
        // Looks at the far end of the file lock, away from the header byte, to show that it spans
        // a range.
        EXPECT_TRUE(SeenLocked(path, structural ? 0x78000000 : 0x7FFFFFFC, 1));
        t.UnlockAll();
        // A range probe reports a lock on any byte in it. The structural one runs from 0x78000000
        // up to and including 0x7FFFFFFE, so it takes in the header byte as well.
        EXPECT_FALSE(SeenLocked(path, structural ? 0x78000000 : 0x40000000, 0x07FFFFFF));
    }
}

TEST(MultiProcess, OpenModesMeetThoseOfAnotherEngine) {
    test::TempDir dir;
    std::string path = MakeTable(dir);
    for (int mode : {LOCK_SH, LOCK_EX}) {
        SCOPED_TRACE(mode == LOCK_SH ? "other engine shared" : "other engine exclusive");
        Signal ready, done;
        pid_t child = Spawn([&] {
            int fd = open(path.c_str(), O_RDWR);
            // LOCK_NB returns at once, so a lock left over from the round before gives exit status
            // 1 instead of a hang.
            if (fd < 0 || flock(fd, mode | LOCK_NB) != 0) return 1;
            ready.Post();
            done.WaitFor();
            return 0;
        });
        ASSERT_TRUE(ready.WaitFor());
        ErrorScope errors(ErrorScope::kCapture);
        Table t;
        EXPECT_FALSE(t.Open(path, true));
        EXPECT_EQ(t.LastOsError(), kSharingViolation);
        // Exclusive is refused in both rounds, but shared goes together with shared and fails only
        // against LOCK_EX.
        EXPECT_EQ(t.Open(path), mode == LOCK_SH);
        // Closed before the next round, whose child needs the whole file for its exclusive
        // flock().
        t.Close();
        done.Post();
        EXPECT_EQ(Wait(child), 0);
    }
}

TEST(MultiProcess, TwoWorkAreasOfOneProcessExcludeEachOther) {
    test::TempDir dir;
    std::string path = MakeTable(dir);
    Table a, b;
    ASSERT_TRUE(a.Open(path));
    ASSERT_TRUE(b.Open(path));
    EXPECT_NE(a.WorkArea(), b.WorkArea());
    EXPECT_NE(a.Alias(), b.Alias());
    ASSERT_TRUE(a.AppendBlank());
    a.ReplaceString("WHO", "X");
    ASSERT_TRUE(a.Commit());
    // `b` was opened while the table was empty, so its count must follow the file and not stay as
    // it was at the open.
    EXPECT_EQ(b.RecordCount(), 1u);
    ASSERT_TRUE(b.Go(1));
    EXPECT_EQ(b.GetString("WHO"), "X");
    ASSERT_TRUE(a.RLock(1));
    // Process-owned fcntl locks do not conflict within one process, so this refusal needs locks
    // that tell the two tables apart.
    EXPECT_FALSE(b.RLock(1));
    Table c;
    ErrorScope errors(ErrorScope::kCapture);
    EXPECT_FALSE(c.Open(path, true));
    EXPECT_EQ(c.LastOsError(), kSharingViolation);
    // Nor is the table created anew under the open handles.
    errors.Clear();
    EXPECT_FALSE(Table::Create(path, {{"X", 'C', 1}}));
    ASSERT_FALSE(errors.Entries().empty());
    EXPECT_EQ(errors.Entries()[0].code, err::kOs);
    EXPECT_EQ(errors.Entries()[0].detail, "20");
    // The old record is still readable, so the refused Create did not truncate the file before it
    // failed.
    ASSERT_TRUE(b.Go(1));
    EXPECT_EQ(b.GetString("WHO"), "X");
    a.Close();
    b.Close();
    // With both handles closed, the same call may replace the existing table.
    EXPECT_TRUE(Table::Create(path, {{"X", 'C', 1}}));
}

}  // namespace
}  // namespace xbase
