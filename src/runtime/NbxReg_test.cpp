/*
 * Checks TVrRegistry against the hives of a SuiteInstallation: values are set on one side, through
 * the object or directly in a hive, and looked up on the other. This shows which hive a setter
 * writes to and in what order a getter falls back.
 */
#include "runtime/NbxReg.h"

#include <gtest/gtest.h>

#include "platform/rtl/Files.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace runtime {
namespace {

using winapi::RootKey;

class RegistryValuesTest : public ::testing::Test {
  protected:
    testing::SuiteInstallation suite;
};

TEST_F(RegistryValuesTest, MainIniFallsBackFromUserToMachineToDefault) {
    TVrRegistry reg;
    EXPECT_EQ(reg.VarloIni(), "VARLO.INI");
    // Set behind the back of an object that is already open: the getter has to read the hive
    // again.
    suite.SetRegistry(RootKey::LocalMachine, "VarloIni", "VARLO05.INI");
    EXPECT_EQ(reg.VarloIni(), "VARLO05.INI");
    reg.SetVarloIni("VARLO07.INI");
    EXPECT_EQ(reg.VarloIni(), "VARLO07.INI");
    EXPECT_EQ(suite.Registry(RootKey::LocalMachine, "VarloIni"), "VARLO05.INI");  // never written there
    EXPECT_EQ(suite.Registry(RootKey::CurrentUser, "VarloIni"), "VARLO07.INI");
}

TEST_F(RegistryValuesTest, ProgramPathKeepsOneSeparator) {
    TVrRegistry reg;
    EXPECT_EQ(reg.ProgPath(), "/");  // absent: a lone separator
    suite.SetRegistry(RootKey::LocalMachine, "ProgPath", "/opt/Prog");
    EXPECT_EQ(reg.ProgPath(), "/opt/Prog/");
    // Both the trailing blank and the separator are removed before storing.
    reg.SetProgPath("/opt/Prog/ ");
    EXPECT_EQ(suite.Registry(RootKey::LocalMachine, "ProgPath"), "/opt/Prog");
    // The root itself keeps its separator; stripping it would leave an empty path.
    reg.SetProgPath("/");
    EXPECT_EQ(suite.Registry(RootKey::LocalMachine, "ProgPath"), "/");
}

TEST_F(RegistryValuesTest, VisibleVersion) {
    TVrRegistry reg;
    EXPECT_EQ(reg.Version(), "");
    // An empty version does not start with "21", so it lands in the brackets.
    EXPECT_EQ(reg.VisibleVersion(), "VARLO V21 ()");
    // The class root's default value stands in for a missing machine value.
    winapi::TRegistry root;
    root.SetRootKey(RootKey::ClassesRoot);
    ASSERT_TRUE(root.OpenKey("\\Varlo\\Version", true));
    // 80 characters, to show the cut at 64.
    root.WriteString("@", std::string(80, '9'));
    EXPECT_EQ(reg.Version(), std::string(64, '9'));
    // From here on the machine value exists and hides the class root's.
    reg.SetVersion("20.9");
    EXPECT_EQ(reg.VisibleVersion(), "VARLO V21 (20.9)");
    reg.SetVersion("21.3.1");
    EXPECT_EQ(reg.VisibleVersion(), "VARLO V21.3.1");
}

TEST_F(RegistryValuesTest, UserValuesAndTheRemoteSession) {
    TVrRegistry reg;
    reg.SetLoggedIn("007");
    reg.SetUser("Hans");
    EXPECT_EQ(suite.Registry(RootKey::CurrentUser, "LoggedIn"), "007");
    EXPECT_EQ(reg.User(), "Hans");
    // The user's name must not reach the machine hive.
    EXPECT_EQ(suite.Registry(RootKey::LocalMachine, "User"), "");
    EXPECT_FALSE(reg.IsTerminal());
    setenv("VELCON_REMOTE_SESSION", "1", 1);
    EXPECT_TRUE(reg.IsTerminal());

    // The platform's access-list and shadow-key repairs have nothing to do here: the hives
    // stay as they are.
    const winapi::RegistryFiles files = winapi::CurrentRegistryFiles();
    // The hive files are compared byte for byte, before and after both calls.
    std::string machine, user, machineAfter, userAfter;
    rtl::ReadFileBytes(files.machineFile, machine);
    rtl::ReadFileBytes(files.userFile, user);
    reg.SetSecurity();
    reg.FixVistaShadowKey();
    rtl::ReadFileBytes(files.machineFile, machineAfter);
    rtl::ReadFileBytes(files.userFile, userAfter);
    EXPECT_EQ(machineAfter, machine);
    EXPECT_EQ(userAfter, user);
}

}  // namespace
}  // namespace runtime
