// Runs the index fuzz target for a bounded time on a corpus seeded with index files written
// here: the register's tags over the fuzz table, and a copy with a tree of several levels.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/xbase/CdxFuzzTable.h"
#include "platform/xbase/CdxIndex.h"
#include "platform/xbase/TestUtil.h"

namespace xbase {
namespace {

TEST(FuzzCdxRead, BoundedRunFindsNothing) {
#ifndef VELCON_CDX_FUZZER
    GTEST_SKIP() << "no clang with libFuzzer: the fuzz target was not built";
#else
    test::TempDir dir;
    const std::string corpus = dir.File("corpus");
    ASSERT_EQ(::mkdir(corpus.c_str(), 0755), 0);
    Environment env;
    const std::string dbf = dir.File("T.DBF");
    ASSERT_TRUE(cdxfuzz::MakeTable(dbf, env));
    {
        Table t(env);
        ASSERT_TRUE(t.Open(dbf));
        int code = 0;
        std::string detail;
        ASSERT_NE(CdxIndex::Create(t, cdxfuzz::SeedTags(), code, detail), nullptr) << detail;
    }
    std::filesystem::copy_file(dir.File("T.CDX"), corpus + "/register");
    {
        // One tag whose keys fill several levels of pages.
        Table t(env);
        ASSERT_TRUE(t.Open(dbf));
        int code = 0;
        std::string detail;
        ASSERT_NE(
            CdxIndex::Create(t, {{"SLONG", "BETREFF+BETREFF+NAME", "", false, false, false}}, code, detail),
            nullptr)
            << detail;
    }
    std::filesystem::copy_file(dir.File("T.CDX"), corpus + "/deep");

    const char* secondsEnv = std::getenv("VELCON_FUZZ_SECONDS");
    const std::string seconds = secondsEnv && *secondsEnv ? secondsEnv : "20";
    const std::string log = dir.File("fuzz.log");
    // The fuzz target has its own sanitizer runtime; the settings of this process are not its.
    // Its work files go into this test's folder, which goes with the test.
    const std::string command = "env -u ASAN_OPTIONS -u UBSAN_OPTIONS 'TMPDIR=" + dir.Path() + "' '" +
                                std::string(VELCON_CDX_FUZZER) + "' -max_total_time=" + seconds +
                                " -timeout=20 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1"
                                " '-artifact_prefix=" +
                                std::string(VELCON_BINARY_DIR) + "/cdx-fuzz-' '" + corpus + "' > '" + log +
                                "' 2>&1";
    int status = std::system(command.c_str());
    std::ifstream in(log);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("stat::number_of_executed_units"), std::string::npos) << output;
#endif
}

}  // namespace
}  // namespace xbase
