#include "platform/winapi/Registry.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/rtl/Files.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override { setenv("VELCON_REGISTRY_DIR", dir.Path().c_str(), 1); }
    void TearDown() override { unsetenv("VELCON_REGISTRY_DIR"); }
    rtl::TempDir dir{"registry"};
};

TEST_F(RegistryTest, HivesAreSeparateFilesAndValuesRoundTrip) {
    winapi::TRegistry hklm;
    hklm.SetRootKey(winapi::RootKey::LocalMachine);
    ASSERT_TRUE(hklm.OpenKey("\\Software\\Varlo Tavk", true));
    hklm.WriteString("ProgPath", "/opt/varlo");
    winapi::TRegistry hkcu;
    hkcu.SetRootKey(winapi::RootKey::CurrentUser);
    ASSERT_TRUE(hkcu.OpenKey("\\Software\\Varlo Tavk", true));
    hkcu.WriteString("User", "  Müller = \"x\"\nzweite Zeile ");

    EXPECT_EQ(hklm.ReadString("progpath"), "/opt/varlo");  // names ignore case
    EXPECT_EQ(hkcu.ReadString("ProgPath"), "");
    EXPECT_EQ(hkcu.ReadString("User"), "  Müller = \"x\"\nzweite Zeile ");
    EXPECT_NE(ReadAll(dir.File("machine.ini")).find("[Software\\Varlo Tavk]\nProgPath=/opt/varlo\n"),
              std::string::npos);
    EXPECT_EQ(ReadAll(dir.File("machine.ini")).find("User"), std::string::npos);

    // A second object (another program) sees the values at once.
    winapi::TRegistry other;
    other.SetRootKey(winapi::RootKey::CurrentUser);
    ASSERT_TRUE(other.OpenKey("\\SOFTWARE\\varlo tavk", false));
    EXPECT_EQ(other.ReadString("USER"), "  Müller = \"x\"\nzweite Zeile ");
    EXPECT_FALSE(other.OpenKey("\\Software\\Missing", false));
    EXPECT_FALSE(other.HasCurrentKey() && other.CurrentPath() == "Software\\Missing");
}

TEST_F(RegistryTest, ClassRootDefaultValueComesFromTheMachineHive) {
    {
        std::ofstream f(dir.File("machine.ini"));
        f << "[Software\\Classes\\Varlo\\Version]\n@=21.3.1\n";
    }
    winapi::TRegistry hkcr(winapi::KEY_READ);
    hkcr.SetRootKey(winapi::RootKey::ClassesRoot);
    ASSERT_TRUE(hkcr.OpenKeyReadOnly("Varlo\\Version"));
    EXPECT_EQ(hkcr.ReadString("@"), "21.3.1");
    EXPECT_THROW(hkcr.WriteString("@", "x"), winapi::ERegistryException);
}

TEST_F(RegistryTest, WritesWithoutOpenKeyRaiseAndReadsAreEmpty) {
    winapi::TRegistry reg;
    EXPECT_EQ(reg.ReadString("x"), "");
    EXPECT_THROW(reg.WriteString("x", "y"), winapi::ERegistryException);
}

// The machine hive is the installation's and may be read-only for the user. The start-up
// stores the program path and version every time; when they are what the hive holds
// already, nothing is written and nothing fails.
TEST_F(RegistryTest, StoringWhatAHiveHoldsNeedsNoWrite) {
    {
        std::ofstream f(dir.File("machine.ini"));
        f << "[Software\\Varlo Tavk]\nProgPath=/opt/varlo\n";
    }
    // No lock file can be made beside the hive: every real write fails.
    ASSERT_TRUE(rtl::ForceDirectories(dir.File("machine.ini.lock")));
    winapi::TRegistry hklm;
    hklm.SetRootKey(winapi::RootKey::LocalMachine);
    ASSERT_TRUE(hklm.OpenKey("\\Software\\Varlo Tavk", true));
    EXPECT_NO_THROW(hklm.WriteString("ProgPath", "/opt/varlo"));
    EXPECT_THROW(hklm.WriteString("ProgPath", "/opt/other"), winapi::ERegistryException);
    EXPECT_THROW(hklm.WriteString("Version", ""), winapi::ERegistryException);  // not there yet

    winapi::TRegistry readOnly(winapi::KEY_READ);
    readOnly.SetRootKey(winapi::RootKey::LocalMachine);
    ASSERT_TRUE(readOnly.OpenKeyReadOnly("\\Software\\Varlo Tavk"));
    EXPECT_NO_THROW(readOnly.WriteString("progpath", "/opt/varlo"));
    EXPECT_THROW(readOnly.WriteString("ProgPath", "/opt/other"), winapi::ERegistryException);
    EXPECT_EQ(hklm.ReadString("ProgPath"), "/opt/varlo");
}

TEST_F(RegistryTest, MoveAndDeleteKeysWithSubkeys) {
    winapi::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\A\\B", true));
    reg.WriteString("v", "1");
    ASSERT_TRUE(reg.OpenKey("\\A\\B\\C", true));
    reg.WriteString("w", "2");
    reg.MoveKey("\\A", "\\A_tmp", true);
    EXPECT_FALSE(reg.KeyExists("\\A"));
    ASSERT_TRUE(reg.OpenKey("\\A_tmp\\B\\C", false));
    EXPECT_EQ(reg.ReadString("w"), "2");
    rtl::TStringList names;
    ASSERT_TRUE(reg.OpenKey("\\A_tmp", false));
    reg.GetKeyNames(names);
    EXPECT_EQ(names.ToVector(), std::vector<std::string>{"B"});
    EXPECT_TRUE(reg.DeleteKey("\\A_tmp"));
    EXPECT_FALSE(reg.KeyExists("\\A_tmp\\B\\C"));
    EXPECT_FALSE(reg.HasCurrentKey());
}

// A hive is parsed once and read from then on until its bytes change: another program's
// rewrite of the same size within the same clock tick must still be seen, and a hand-edited
// file with a key or a value twice reads as one key with the last value.
TEST_F(RegistryTest, ReadsFollowEveryChangeOfTheFile) {
    auto put = [&](const char* text) {
        std::ofstream f(dir.File("user.ini"), std::ios::trunc);
        f << text;
    };
    put("[Software\\Varlo]\nWert=eins\n[software\\varlo\\Sub\\Tief]\n[SOFTWARE\\Varlo\\zwei]\nx=1\n"
        "[Software\\VARLO]\nwert=zwei\n");
    winapi::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Varlo", false));
    EXPECT_EQ(reg.ReadString("WERT"), "zwei");
    rtl::TStringList names;
    reg.GetValueNames(names);
    EXPECT_EQ(names.ToVector(), std::vector<std::string>{"Wert"});
    reg.GetKeyNames(names);
    EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"Sub", "zwei"}));
    EXPECT_TRUE(reg.KeyExists("SUB"));
    EXPECT_FALSE(reg.KeyExists("Su"));
    EXPECT_TRUE(reg.KeyExists("\\software\\VARLO\\sub\\tief"));

    put("[Software\\Varlo]\nWert=drei\n[software\\varlo\\Sub\\Tief]\n[SOFTWARE\\Varlo\\vier]\nx=1\n"
        "[Software\\VARLO]\nwert=vier\n");
    EXPECT_EQ(reg.ReadString("wert"), "vier");
    reg.GetKeyNames(names);
    EXPECT_EQ(names.ToVector(), (std::vector<std::string>{"Sub", "vier"}));

    // Our own writes are read back at once, and so is a key removed by another program.
    reg.WriteString("Neu", "n");
    EXPECT_EQ(reg.ReadString("NEU"), "n");
    put("[Software\\Varlo]\nNeu=n\n");
    EXPECT_FALSE(reg.KeyExists("vier"));
    EXPECT_EQ(reg.ReadString("wert"), "");
}

// Programs writing different values at the same time lose none of them.
TEST_F(RegistryTest, ConcurrentWritersKeepEveryValue) {
    constexpr int kChildren = 4, kValues = 25;
    for (int c = 0; c < kChildren; ++c) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            winapi::TRegistry reg;
            if (!reg.OpenKey("\\Software\\Varlo Tavk", true)) _exit(1);
            for (int i = 0; i < kValues; ++i)
                reg.WriteString("V" + std::to_string(c) + "_" + std::to_string(i), std::to_string(i));
            _exit(0);
        }
    }
    for (int c = 0; c < kChildren; ++c) {
        int status = 0;
        wait(&status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    winapi::TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\Varlo Tavk", false));
    rtl::TStringList names;
    reg.GetValueNames(names);
    EXPECT_EQ(names.Count(), kChildren * kValues);
}

TEST(RegistryFilesTest, DefaultsFollowXdgAndTheSystemDirectory) {
    unsetenv("VELCON_REGISTRY_DIR");
    setenv("XDG_CONFIG_HOME", "/home/u/.cfg", 1);
    auto files = winapi::CurrentRegistryFiles();
    EXPECT_EQ(files.userFile, "/home/u/.cfg/velcon/registry/user.ini");
    EXPECT_EQ(files.machineFile, "/etc/velcon/registry/machine.ini");
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
