// The demo generator as a program: what it lays out opens in the other xBase engine and in the
// library, and its user logs in with the password it was given or printed.

#include <gtest/gtest.h>

#include <filesystem>

#include "masterdata/MasterData.h"
#include "masterdata/MdLogin.h"
#include "platform/rtl/Files.h"
#include "platform/xbase/PeerTestUtil.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace masterdata {
namespace {

std::string Generator() {
    return std::string(VELCON_BINARY_DIR) + "/tools/demo-suite/demo-suite";
}

// Every regular file under `dir` that holds `text`.
std::vector<std::string> FilesHolding(const std::string& dir, const std::string& text) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
        if (e.is_regular_file() &&
            runtime::testing::ReadAll(e.path().string()).find(text) != std::string::npos)
            found.push_back(e.path().string());
    return found;
}

TEST(DemoSuiteTool, LaysOutTablesThatTheOtherEngineAndTheLibraryRead) {
    rtl::TempDir dir("demo");
    const std::string root = dir.Path() + "suite/";
    xbase::peer::Run run = xbase::peer::Exec(xbase::peer::Quote(Generator()) + " " +
                                             xbase::peer::Quote(root) + " 'Winter 2027'");
    ASSERT_EQ(run.rc, 0) << run.out;
    EXPECT_EQ(run.out.find("Winter 2027"), std::string::npos) << run.out;  // a given password is not echoed

    for (const char* f : {"prog/VARLO.INI", "prog/VRTEMP.INI", "reg/machine.ini", "reg/user.ini",
                          "daten/Daten/DokStat.Itm", "daten/Daten/dir.ini", "adr/Adressen/dir.ini"})
        EXPECT_TRUE(rtl::FileExists(root + f)) << f;
    // Tables whose tags the other engine can judge: mdkonten and mdlief have names with umlauts
    // in an UPPER() tag, and the material table's tags use a function of the suite's own.
    for (const char* t :
         {"daten/Daten/dokument", "daten/Daten/mdadress", "daten/Daten/mdflosk", "daten/Daten/mdkost",
          "daten/Daten/mdzeitr", "daten/Daten/mdlagort", "daten/Daten/mdsteuer", "daten/Daten/mduser",
          "adr/Adressen/personal", "lager/Lager/LaPos", "lager/Lager/LaSum", "lager/Lager/LaRef"}) {
        xbase::peer::Run v = xbase::peer::Verify(root + t + ".dbf");
        EXPECT_EQ(v.rc, 0) << t << ": " << v.out;
    }
    EXPECT_TRUE(FilesHolding(root, "Winter 2027").empty());

    runtime::testing::SuiteInstallation inst;  // messages go to its scripted dialogs
    TScopedMasterData lib(TMdDirs{root + "daten/Daten/", root + "adr/Adressen/", root + "stamm/Material/"});
    runtime::TAdressenRec adr{};
    adr.Nr = "10001";
    EXPECT_TRUE(runtime::BraskoData().BraskoReadAdresse(adr, 0));
    runtime::TPositionRec art{};
    art.ID = 'M';
    art.Lief_Gew = "001";
    art.Nr = "ART-100";
    EXPECT_TRUE(runtime::BraskoData().BraskoReadArtikel(art, false));
    EXPECT_TRUE(CheckLogin(root + "daten/Daten/", "demo", "Winter 2027", nullptr));
    EXPECT_FALSE(CheckLogin(root + "daten/Daten/", "demo", "Winter 2026", nullptr));
}

TEST(DemoSuiteTool, APasswordMadeUpIsPrintedOnceAndKeptNowhere) {
    rtl::TempDir dir("demo");
    const std::string root = dir.Path() + "suite/";
    xbase::peer::Run run =
        xbase::peer::Exec(xbase::peer::Quote(Generator()) + " " + xbase::peer::Quote(root));
    ASSERT_EQ(run.rc, 0) << run.out;
    const std::string mark = "Kennwort: ";
    const std::size_t at = run.out.find(mark);
    ASSERT_NE(at, std::string::npos) << run.out;
    const std::string password = run.out.substr(at + mark.size(), run.out.find('\n', at) - at - mark.size());
    EXPECT_GE(password.size(), 12u);
    EXPECT_TRUE(FilesHolding(root, password).empty());
    EXPECT_TRUE(CheckLogin(root + "daten/Daten/", "demo", password, nullptr));
}

TEST(DemoSuiteTool, ASecondRunOverAnInstallationChangesNothing) {
    rtl::TempDir dir("demo");
    const std::string root = dir.Path() + "suite/";
    const std::string run = xbase::peer::Quote(Generator()) + " " + xbase::peer::Quote(root) + " pw";
    ASSERT_EQ(xbase::peer::Exec(run).rc, 0);
    const std::string before = runtime::testing::ReadAll(root + "daten/Daten/mdadress.dbf");
    xbase::peer::Run again = xbase::peer::Exec(run);
    EXPECT_EQ(again.rc, 1);
    EXPECT_NE(again.out.find("steht schon eine Demo-Installation"), std::string::npos) << again.out;
    EXPECT_EQ(runtime::testing::ReadAll(root + "daten/Daten/mdadress.dbf"), before);
}

TEST(DemoSuiteTool, RefusesBadArgumentsAndWritesNoTable) {
    rtl::TempDir dir("demo");
    const std::string root = dir.Path() + "suite/";
    struct Case {
        std::string args;
        int rc;
        const char* message;
    };
    const Case cases[] = {
        {"", 2, "Aufruf: demo-suite"},
        // An empty password would let anybody log in as "demo".
        {" " + xbase::peer::Quote(root) + " ''", 1, "darf nicht leer sein"},
    };
    for (const Case& c : cases) {
        xbase::peer::Run run = xbase::peer::Exec(xbase::peer::Quote(Generator()) + c.args);
        EXPECT_EQ(run.rc, c.rc) << c.args;
        EXPECT_NE(run.out.find(c.message), std::string::npos) << c.args << ": " << run.out;
        EXPECT_FALSE(rtl::FileExists(root + "daten/Daten/mduser.dbf")) << c.args;
    }
}

}  // namespace
}  // namespace masterdata
