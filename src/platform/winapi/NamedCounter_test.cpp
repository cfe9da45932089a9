#include "platform/winapi/NamedCounter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/rtl/Files.h"
#include "platform/winapi/SingleInstance.h"

namespace {

class RunDirTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("VELCON_RUN_DIR", dir.Path().c_str(), 1); }
    void TearDown() override { unsetenv("VELCON_RUN_DIR"); }
    rtl::TempDir dir{"rundir"};
};

std::vector<int> parentPipes;

// A child process that adds one to the counter and then waits to be killed or told
// (by closing the pipe) to end normally.
pid_t StartCounted(int& pipeWrite) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    int ready[2];
    if (pipe(ready) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[1]);
        close(ready[0]);
        for (int fd : parentPipes)
            close(fd);  // another child's end of its pipe
        winapi::NamedCounter c("VARLO32");
        c.Release();
        char b = 1;
        if (write(ready[1], &b, 1) != 1) _exit(2);
        while (read(fds[0], &b, 1) > 0) {
        }
        _exit(0);
    }
    close(fds[0]);
    close(ready[1]);
    char b;
    if (read(ready[0], &b, 1) != 1) return -1;
    close(ready[0]);
    pipeWrite = fds[1];
    parentPipes.push_back(fds[1]);
    return pid;
}

TEST_F(RunDirTest, CountFollowsStartedEndedAndKilledPrograms) {
    winapi::NamedCounter mine("VARLO32");
    EXPECT_EQ(mine.Count(), 0);
    ASSERT_TRUE(mine.Release());
    EXPECT_EQ(mine.Count(), 1);

    int p1 = -1, p2 = -1;
    pid_t a = StartCounted(p1);
    pid_t b = StartCounted(p2);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_EQ(mine.Count(), 3);

    close(p1);  // ends normally
    waitpid(a, nullptr, 0);
    EXPECT_EQ(mine.Count(), 2);

    kill(b, SIGKILL);  // leaves its file behind, no longer locked
    waitpid(b, nullptr, 0);
    close(p2);
    EXPECT_EQ(mine.Count(), 1);

    EXPECT_TRUE(mine.Acquire());
    EXPECT_FALSE(mine.Acquire());
    EXPECT_EQ(mine.Count(), 0);
    EXPECT_TRUE(rtl::FindFiles(mine.Directory(), "*").empty());
}

// Two programs counting at the same moment both look at a file a crashed program left:
// neither may take it for a running one.
TEST_F(RunDirTest, FileLeftBehindDoesNotCountWhileAnotherProgramLooksAtIt) {
    winapi::NamedCounter mine("VARLO32");
    const std::string left = mine.Directory() + "99999-0.lock";
    std::ofstream(left) << "";
    const int looking = open(left.c_str(), O_RDONLY);  // the other program's probe
    ASSERT_GE(looking, 0);
    ASSERT_EQ(flock(looking, LOCK_SH | LOCK_NB), 0);
    EXPECT_EQ(mine.Count(), 0);
    close(looking);
    EXPECT_EQ(mine.Count(), 0);
    EXPECT_FALSE(rtl::FileExists(left));
}

TEST_F(RunDirTest, CountersOfOtherNamesAreSeparate) {
    winapi::NamedCounter a("VARLO32"), b("OTHER");
    a.Release();
    a.Release();
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(b.Count(), 0);
}

TEST_F(RunDirTest, SecondInstanceAsksTheFirstToActivate) {
    winapi::SingleInstanceLock first;
    int activations = 0;
    first.SetActivateHandler([&] { ++activations; });
    ASSERT_EQ(first.Acquire("VARLOPROG.EXE"), winapi::SingleInstanceLock::Result::First);
    EXPECT_GE(first.ListenHandle(), 0);

    pid_t pid = fork();
    if (pid == 0) {
        winapi::SingleInstanceLock second;
        auto r = second.Acquire("VARLOPROG.EXE");
        _exit(r == winapi::SingleInstanceLock::Result::AlreadyRunning && second.RequestDelivered() ? 0 : 1);
    }
    for (int i = 0; i < 50 && activations == 0; ++i)
        first.WaitForRequests(100);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(activations, 1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // Another program file is not affected.
    winapi::SingleInstanceLock other;
    EXPECT_EQ(other.Acquire("VARLOOTHER.EXE"), winapi::SingleInstanceLock::Result::First);
}

TEST_F(RunDirTest, KilledFirstInstanceDoesNotBlockTheNextStart) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        winapi::SingleInstanceLock first;
        if (first.Acquire("VARLOPROG.EXE") != winapi::SingleInstanceLock::Result::First) _exit(1);
        char b = 1;
        if (write(ready[1], &b, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char b;
    ASSERT_EQ(read(ready[0], &b, 1), 1);
    close(ready[0]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    winapi::SingleInstanceLock next;
    EXPECT_EQ(next.Acquire("VARLOPROG.EXE", 200), winapi::SingleInstanceLock::Result::First);
    EXPECT_GE(next.ListenHandle(), 0);  // the dead instance's socket file was replaced
}

// The first instance ends while the second starts: the second finds the lock taken but no
// one to ask, and must not end as well once the lock is free.
TEST_F(RunDirTest, SecondStartWhileTheFirstEndsTakesOver) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        // Holds the lock as a first instance does, but never listens, and ends soon.
        int fd = open((winapi::RunDirectory() + "VARLOPROG.EXE.lock").c_str(), O_RDWR | O_CREAT, 0600);
        if (fd < 0 || flock(fd, LOCK_EX) != 0) _exit(1);
        char b = 1;
        if (write(ready[1], &b, 1) != 1) _exit(2);
        usleep(300 * 1000);
        _exit(0);
    }
    close(ready[1]);
    char b;
    ASSERT_EQ(read(ready[0], &b, 1), 1);
    close(ready[0]);

    winapi::SingleInstanceLock next;
    EXPECT_EQ(next.Acquire("VARLOPROG.EXE", 5000), winapi::SingleInstanceLock::Result::First);
    EXPECT_FALSE(next.RequestDelivered());
    EXPECT_GE(next.ListenHandle(), 0);
    waitpid(pid, nullptr, 0);
}

}  // namespace
