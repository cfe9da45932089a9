/*
 * Runs the ribbon settings against a real file below the root folder of a suite installation. The
 * fixture points the local configuration folder at "local" there before a test asks for the path.
 * The tests save and load through the overloads that open the file themselves and, where single
 * keys matter, look into it with a TMemIniFile of their own.
 */
#include "launcher/RibbonSettings.h"

#include <gtest/gtest.h>

#include "platform/rtl/IniFile.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace launcher {
namespace {

class RibbonSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { suite.dirs[runtime::deLocalConfig] = suite.root.Path() + "local"; }
    // Spelled out here, so that the expected path does not come from RibbonIniFileName itself.
    std::string File() { return suite.root.Path() + "local/VrRibbon.ini"; }
    runtime::testing::SuiteInstallation suite;
};

TEST_F(RibbonSettingsTest, TheFileLivesInTheLocalConfigurationFolder) {
    EXPECT_EQ(RibbonIniFileName(), File());
    // A folder not made yet is made, so the first save of a window is not lost.
    TRibbonSettings s;
    s.QAPActions = "A10000SAVE";
    ASSERT_TRUE(WriteRibbonSettings("TForm_Test", s, {}));
    EXPECT_EQ(ReadRibbonSettings("TForm_Test", {}).QAPActions, "A10000SAVE");
}

TEST_F(RibbonSettingsTest, WhatIsWrittenAndReadDependsOnTheRibbonsParts) {
    // The stored 3 differs from the default 10 and from the 7 set below, so the value read back
    // shows which of the three was used.
    runtime::testing::WriteText(File(),
                                "[TForm_Test]\nEigener=Wert\nARCMaxEntries=3\n[Andere]\nQAPActions=X\n");
    TRibbonSettings s;
    s.QATActions = "A10000SAVE";
    s.ARCActions = "A10000PRINT";
    s.QAPActions = "";
    s.ActiveTab = 2;
    s.ARCMaxEntries = 7;
    ASSERT_TRUE(WriteRibbonSettings("TForm_Test", s, {true, true}));

    rtl::TMemIniFile ini(File());
    EXPECT_EQ(ini.ReadString("TForm_Test", "Eigener", ""), "Wert") << "the section's other keys stay";
    EXPECT_EQ(ini.ReadString("TForm_Test", "ARCMaxEntries", ""), "3") << "the limit is never written";
    EXPECT_TRUE(ini.ValueExists("TForm_Test", "QAPActions")) << "written even when empty";
    EXPECT_EQ(ini.ReadString("Andere", "QAPActions", ""), "X");

    TRibbonSettings back = ReadRibbonSettings("TForm_Test", {true, true});
    EXPECT_EQ(back.QATActions, "A10000SAVE");
    EXPECT_EQ(back.ARCActions, "A10000PRINT");
    EXPECT_EQ(back.ARCMaxEntries, 3);
    EXPECT_EQ(back.ActiveTab, 2);

    // Without toolbar and command list those keys are neither read nor written; a tab below 0
    // is not written.
    TRibbonSettings bare = ReadRibbonSettings("TForm_Test", {false, false});
    EXPECT_EQ(bare.QATActions, "");
    EXPECT_EQ(bare.ARCActions, "");
    EXPECT_EQ(bare.ARCMaxEntries, 10);
    s.ActiveTab = -1;
    // QATActions and ARCActions both hold text at this point, so their keys can be absent from the
    // new section only because the parts are off, not because the values are empty.
    s.QATActions = "*";
    ASSERT_TRUE(WriteRibbonSettings("TForm_Zwei", s, {false, false}));
    rtl::TMemIniFile again(File());
    rtl::TStringList keys;
    again.ReadSection("TForm_Zwei", keys);
    ASSERT_EQ(keys.Count(), 1);
    EXPECT_EQ(keys[0], "QAPActions");
}

TEST_F(RibbonSettingsTest, MissingFileGivesTheDefaults) {
    TRibbonSettings s = ReadRibbonSettings("TForm_Test", {true, true});
    EXPECT_EQ(s.QATActions, "");
    EXPECT_EQ(s.ARCMaxEntries, 10);
    EXPECT_EQ(s.ActiveTab, -1);
}

TEST_F(RibbonSettingsTest, AFileThatCannotBeWrittenIsReportedAndLeftAlone) {
    // The name is taken by a folder, so the file can be neither read nor replaced.
    rtl::ForceDirectories(File() + "/");
    TRibbonSettings s;
    s.QAPActions = "A10000SAVE";
    EXPECT_FALSE(WriteRibbonSettings("TForm_Test", s, {true, true}));
    EXPECT_TRUE(rtl::DirectoryExists(File()));
    // The failed read ends in the default settings and does not throw.
    EXPECT_EQ(ReadRibbonSettings("TForm_Test", {true, true}).QAPActions, "");
}

}  // namespace
}  // namespace launcher
