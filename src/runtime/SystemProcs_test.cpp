#include "runtime/SystemProcs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFile.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace runtime {
namespace {

// A minimal PE image: DOS header pointing at the PE signature, file header with its time stamp.
std::string PeImage(std::uint32_t stamp, bool withVersion) {
    std::string b(0x200, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    b[0x3C] = static_cast<char>(0x80);
    b.replace(0x80, 4, std::string("PE\0\0", 4));
    b[0x84] = static_cast<char>(0x4C);  // i386
    b[0x85] = 0x01;
    for (int i = 0; i < 4; ++i)
        b[0x88 + i] = static_cast<char>((stamp >> (8 * i)) & 0xFF);
    const unsigned char sig[4] = {0xBD, 0x04, 0xEF, 0xFE};
    // A signature without the resource's key in front of it (data that happens to match).
    for (int i = 0; i < 4; ++i)
        b[0xC0 + i] = static_cast<char>(sig[i]);
    b[0xD2] = 0x07;
    if (withVersion) {
        // The resource at 0xD8: three words, then the key in UTF-16 at +6, the fixed part at +40.
        const std::string key = "VS_VERSION_INFO";
        for (std::size_t i = 0; i < key.size(); ++i)
            b[0xD8 + 6 + 2 * i] = key[i];
        for (int i = 0; i < 4; ++i)
            b[0x100 + i] = static_cast<char>(sig[i]);
        // product version 5.12 (most significant part: 0x0005000C) at +16
        b[0x110] = 0x0C;
        b[0x112] = 0x05;
    }
    return b;
}

TEST(SystemProcs, ExeLinkTimeAndVersion) {
    rtl::TempDir tmp("runtime_pe");
    std::ofstream(tmp.File("prog.exe"), std::ios::binary) << PeImage(1262304000u, true);  // 2010-01-01 UTC
    std::ofstream(tmp.File("plain.exe"), std::ios::binary) << PeImage(1262304000u, false);
    std::ofstream(tmp.File("text.exe")) << "MZ but nothing else";
    std::string badOffset = PeImage(1, false);
    badOffset[0x3C] = static_cast<char>(0xF0);
    badOffset[0x3D] = static_cast<char>(0xFF);
    std::ofstream(tmp.File("bad.exe"), std::ios::binary) << badOffset;

    EXPECT_DOUBLE_EQ(ExeLinkTime(tmp.File("prog.exe")), rtl::UnixToDateTime(1262304000));
    EXPECT_EQ(ExeLinkTime(tmp.File("text.exe")), 0);
    EXPECT_EQ(ExeLinkTime(tmp.File("bad.exe")), 0);
    EXPECT_EQ(ExeLinkTime(tmp.File("missing.exe")), 0);

    int major = -1, minor = -1;
    EXPECT_TRUE(GetExeFileVersion(major, minor, tmp.File("prog.exe")));
    EXPECT_EQ(major, 5);
    EXPECT_EQ(minor, 12);
    EXPECT_FALSE(GetExeFileVersion(major, minor, tmp.File("plain.exe")));
    EXPECT_EQ(major, 0);
    EXPECT_FALSE(GetExeFileVersion(major, minor, " "));
}

TEST(SystemProcs, WriteIniValueChecked) {
    rtl::TempDir tmp("runtime_ini");
    WriteIniValueChecked("Konstanten", "DokName_12", "46022", tmp.File("dir.ini"));
    EXPECT_EQ(rtl::TIniFile(tmp.File("dir.ini")).ReadString("Konstanten", "DokName_12", ""), "46022");
    // A file where a directory should be: the write fails for every user.
    std::ofstream(tmp.File("plain")) << "x";
    const std::string target = tmp.File("plain/new.ini");
    try {
        WriteIniValueChecked("Konstanten", "X", "1", target);
        ADD_FAILURE() << "no error raised";
    } catch (const rtl::Exception& e) {
        const std::string m = e.Message();
        EXPECT_EQ(m.rfind("In " + target +
                              " kann nicht geschrieben werden\r\n\r\nWindows meldet folgenden Fehler:\r\n",
                          0),
                  0u)
            << m;
        EXPECT_NE(m.find("\r\n(Fehlercode "), std::string::npos) << m;
    }
}

class NetworkDriveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        env.fstab = tmp.File("fstab");
        env.mounts = tmp.File("mounts");
        env.mountProgram = tmp.File("mount.sh");
        env.timeoutMs = 2000;
        rtl::ForceDirectories(tmp.File("net/share"));
        rtl::ForceDirectories(tmp.File("usb"));
        const std::string root = rtl::ExcludeTrailingPathDelimiter(tmp.Path());
        std::ofstream(env.fstab) << "# static file system information\n"
                                 << "UUID=1 / ext4 defaults 0 1\n"
                                 << "//srv/daten " << root << "/net/share cifs noauto,credentials=/x 0 0\n"
                                 << "/dev/sdb1 " << root << "/usb vfat noauto,user 0 0\n"
                                 << "/dev/sda2 none swap sw 0 0\n";
        std::ofstream(env.mounts) << "/dev/vda1 / ext4 rw 0 0\nproc /proc proc rw 0 0\n";
        // The mount program records its argument and succeeds unless told otherwise.
        std::ofstream(env.mountProgram)
            << "#!/bin/sh\necho \"$@\" >> " << tmp.File("mount.log") << "\nexit ${MOUNT_RC:-0}\n";
        chmod(env.mountProgram.c_str(), 0755);
    }
    std::string MountLog() {
        std::string s;
        rtl::ReadFileBytes(tmp.File("mount.log"), s);
        return s;
    }
    rtl::TempDir tmp{"runtime_net"};
    MountEnvironment env;
    // The questions Asked(); unanswered ones are declined.
    std::vector<std::string> Asked() { return suite.dialogs->Messages(); }
    testing::SuiteInstallation suite;
};

TEST_F(NetworkDriveTest, LocalPathsAreAvailable) {
    EXPECT_TRUE(CheckNetworkDrive(tmp.File("lokal/daten/"), env));
    EXPECT_TRUE(CheckNetworkDrive("", env));
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(MountLog(), "");
}

TEST_F(NetworkDriveTest, UserMountIsConnectedWithoutAsking) {
    const std::string usb = rtl::ExcludeTrailingPathDelimiter(tmp.File("usb"));
    EXPECT_TRUE(CheckNetworkDrive(usb + "/DATEN/", env));
    EXPECT_EQ(MountLog(), usb + "\n");
    EXPECT_TRUE(Asked().empty());
}

TEST_F(NetworkDriveTest, OtherMountAsksFirst) {
    const std::string share = rtl::ExcludeTrailingPathDelimiter(tmp.File("net/share"));
    EXPECT_FALSE(CheckNetworkDrive(share + "/daten", env));
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].rfind("Das Laufwerk " + share + " wurde für den Benutzer \"", 0), 0u) << Asked()[0];
    EXPECT_NE(Asked()[0].find("\" nicht eingerichtet.\r\nMöchten Sie nun dem Laufwerk " + share +
                              " die entsprechende Netzwerkfreigabe zuordnen?"),
              std::string::npos)
        << Asked()[0];
    EXPECT_EQ(MountLog(), "");

    suite.dialogs->QueueAnswer(vcl::IDYES);
    EXPECT_TRUE(CheckNetworkDrive(share + "/daten", env));
    EXPECT_EQ(MountLog(), share + "\n");
}

TEST_F(NetworkDriveTest, AlreadyMountedNeedsNothing) {
    const std::string share = rtl::ExcludeTrailingPathDelimiter(tmp.File("net/share"));
    std::ofstream(env.mounts, std::ios::app) << "//srv/daten " << share << " cifs rw 0 0\n";
    EXPECT_TRUE(CheckNetworkDrive(share + "/daten", env));
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(MountLog(), "");
}

TEST(SystemProcs, DebuggerAndFolders) {
    EXPECT_FALSE(DebuggerActive());
    EXPECT_FALSE(GetSpecialFolderPath(0x1A).empty());
    EXPECT_EQ(GetSpecialFolderPath(0x1A).back(), '/');
    EXPECT_EQ(GetSpecialFolderPath(0x7FFF), "");
}

}  // namespace
}  // namespace runtime
