// The settings file: defaults, checks against the suite, the group rule, the account fallbacks,
// the status list's age, and owners that write the same file one after another.

#include "app/VelconSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "documents/DokTest_testutil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFile.h"
#include "tables/TestTables_testutil.h"

namespace app {
namespace {

using runtime::testing::ReadText;
using runtime::testing::WriteText;

class VelconSettingsTest : public documents::testing::DocumentsTest {
  protected:
    void SetUp() override {
        DocumentsTest::SetUp();
        ini = services.File(kVelconIniName);
        options.SetStringEntry(runtime::seStdErloesKonto, "8400");
        options.SetStringEntry(runtime::seStdErloesKontoEU, "8125");
        options.SetStringEntry(runtime::seStdErloesKontoDritt, "8120");
        for (const char* k : {"8400", "8125", "8120", "8315", "8338"})
            lib.konten[k].Nr = k;
        runtime::TDokumentRec prj{};
        prj.Name = "P2026-001";
        lib.dokumente[{0, "P2026-001"}] = prj;
        WriteText(services.File(kDokStatFileName), "0=neu\n");
        rtl::SetFileAge(services.File(kDokStatFileName), rtl::EncodeDateTime(2026, 1, 10, 8, 0, 0, 400));
    }
    // A file that makes the configuration valid, with extra lines appended.
    void WriteValidIni(const std::string& extra = "") {
        WriteText(ini, "[Options]\nProjekt=P2026-001\nGruppe=" + std::string(kGruppe) +
                           "\n[States]\nFirstState=2\n[TimeStamps]\nLastDokStatAge=10.01.2026 08:00:00\n" +
                           extra);
    }
    std::string Value(const char* section, const char* key) {
        return rtl::TIniFile(ini).ReadString(section, key, "<fehlt>");
    }

    static constexpr const char* kGruppe = "GM###SHOP                ;Shop-Artikel";
    std::string ini;
};

TEST_F(VelconSettingsTest, MissingFileGivesDefaultsAndCreatedDirectoriesButNoValidConfiguration) {
    TVelconSettings s;
    EXPECT_FALSE(s.LoadConfig());
    EXPECT_FALSE(s.ProgramMustEnd());
    EXPECT_EQ(s.IniFileName(), ini);
    EXPECT_EQ(s.BetreffText, "Ihre Shop-Bestellung {B_Nr} vom {B_Date} um {B_Time} Uhr");
    EXPECT_EQ(s.WaitTime, 14);
    EXPECT_TRUE(s.OnlineCheckOnStart);
    EXPECT_TRUE(s.XMLTimeFormat);
    EXPECT_EQ(s.TageReservieren, 14);
    EXPECT_EQ(s.FirstShopOrderState, -1);
    for (int linked : s.LinkedOrderStates)
        EXPECT_EQ(linked, -1);
    // FirstState is missing, so the directories are written back but not created.
    EXPECT_EQ(s.LocalDestDir, services.dir + "VqnNew/");
    EXPECT_FALSE(rtl::DirectoryExists(s.LocalDestDir));
    EXPECT_EQ(Value(kSecOptions, "LocalSaveDir"), services.dir + "VqnSaved/");
    // The first run stores the status list's time and opens the settings dialog.
    EXPECT_NE(Value(kSecTimeStamps, kStampLastDokStatAge), "<fehlt>");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(VelconSettingsTest, ValidFileCreatesTheDirectoriesAndKeepsTheSuitesAccounts) {
    WriteValidIni("[Konten]\nEKtoDt=8338\n");
    TVelconSettings s;
    EXPECT_TRUE(s.LoadConfig());
    for (const char* d : {"VqnNew/", "VqnToSend/", "VqnSaved/"})
        EXPECT_TRUE(rtl::DirectoryExists(services.dir + d)) << d;
    EXPECT_EQ(s.PrjName, "P2026-001");
    EXPECT_EQ(s.Gruppe(), kGruppe);
    EXPECT_EQ(s.GruppeID(), "GM###SHOP                ");
    EXPECT_EQ(s.EKontoDt, "8338");
    EXPECT_EQ(s.EKontoEUohneUStID, "8315");
    // Fallbacks from the suite's options, written back.
    EXPECT_EQ(s.EKontoEUmitUStID, "8125");
    EXPECT_EQ(s.EKontoDrittL, "8120");
    EXPECT_EQ(Value(kSecKonten, "EKtoDrittL"), "8120");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(VelconSettingsTest, InvalidConfigurationsOpenTheSettingsWithoutAMessage) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {kSecOptions, "Projekt", "P1999-999"},                      // unknown to the suite
        {kSecOptions, "Projekt", "  "},                             // empty
        {kSecOptions, "Gruppe", "GM###SHOP               ;Shop"},   // ";" at 25
        {kSecOptions, "Gruppe", "GMX##SHOP                ;Shop"},  // no "###"
        {kSecStates, "FirstState", "-1"},
    };
    for (const Case& c : cases) {
        WriteValidIni();
        rtl::TIniFile(ini).WriteString(c.section, c.key, c.value);
        TVelconSettings s;
        EXPECT_FALSE(s.LoadConfig()) << c.key << "=" << c.value;
        EXPECT_TRUE(Messages().empty()) << c.key << "=" << c.value;
    }
}

TEST_F(VelconSettingsTest, GroupRule) {
    TVelconSettings s;
    s.SetGruppe(kGruppe);
    EXPECT_EQ(s.GruppeID(), "GM###SHOP                ");
    s.SetGruppe("GM###SHOP                 ;x");  // ";" at 27
    EXPECT_EQ(s.Gruppe(), "");
    EXPECT_EQ(s.GruppeID(), "");
    s.SetGruppe("GM###SHOP;x");
    EXPECT_EQ(s.Gruppe(), "");
    s.SetGruppe("");
    EXPECT_EQ(s.Gruppe(), "");
}

TEST_F(VelconSettingsTest, OlderEuAccountKeyIsUsedWhileValidElseTheFallbackIsWrittenToTheNewKey) {
    WriteValidIni("[Konten]\nEKtoEU=8338\n");
    {
        TVelconSettings s;
        s.LoadConfig();
        EXPECT_EQ(s.EKontoEUmitUStID, "8338");
        EXPECT_EQ(Value(kSecKonten, "EKtoEUmitUStID"), "<fehlt>");
    }
    rtl::TIniFile(ini).WriteString(kSecKonten, "EKtoEU", "9999");
    TVelconSettings s;
    s.LoadConfig();
    EXPECT_EQ(s.EKontoEUmitUStID, "8125");
    EXPECT_EQ(Value(kSecKonten, "EKtoEUmitUStID"), "8125");
}

TEST_F(VelconSettingsTest, StatusListNewerThanTheAcceptedTimeWarnsAndOpensTheSettings) {
    WriteValidIni();
    {
        TVelconSettings s;
        EXPECT_TRUE(s.LoadConfig());  // the same second as stored: no warning
    }
    rtl::SetFileAge(services.File(kDokStatFileName), rtl::EncodeDateTime(2026, 1, 12, 9, 0, 0));
    TVelconSettings s;
    EXPECT_FALSE(s.LoadConfig());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Die Statusliste für Dokumente wurde geändert.\nBitte prüfen Sie die Status-Konfiguration");
}

TEST_F(VelconSettingsTest, MissingStatusListEndsTheProgram) {
    WriteValidIni();
    rtl::DeleteFile(services.File(kDokStatFileName));
    TVelconSettings s;
    EXPECT_FALSE(s.LoadConfig());
    EXPECT_TRUE(s.ProgramMustEnd());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("kann nicht gefunden werden!\nDas Programm wird geschlossen."),
              std::string::npos);
}

TEST_F(VelconSettingsTest, DirectoryThatCannotBeMadeStopsTheLaterChecks) {
    WriteValidIni("");
    rtl::TIniFile f(ini);
    f.WriteString(kSecOptions, "LocalDestDir", services.dir + "fehlt/tief/");
    f.WriteString(kSecOptions, "LocalSourceDir", services.dir + "Quelle/");
    TVelconSettings s;
    EXPECT_FALSE(s.LoadConfig());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Verzeichnis " + services.dir + "fehlt/tief/\nkann nicht erstellt werden");
    EXPECT_FALSE(rtl::DirectoryExists(services.dir + "Quelle/"));
}

TEST_F(VelconSettingsTest, StoragePlaceUnknownToTheSuiteIsReplacedInMemoryOnly) {
    struct Lib : documents::testing::TDokLibrary {
        void BraskoFillLagerorte(rtl::TStringList& list) override {
            list.Clear();
            list.Add("HL  Hauptlager");
            list.Add("AUS Außenlager");
        }
    };
    WriteValidIni("");
    rtl::TIniFile(ini).WriteString(kSecOptions, "LagerOrtFuerReservierung", "aus");
    {
        Lib places;
        TVelconSettings s;
        s.LoadConfig();
        EXPECT_EQ(s.LagerOrt, "aus");
        rtl::TIniFile(ini).WriteString(kSecOptions, "LagerOrtFuerReservierung", "XYZ");
        s.LoadConfig();
        EXPECT_EQ(s.LagerOrt, "HL");
        EXPECT_EQ(Value(kSecOptions, "LagerOrtFuerReservierung"), "XYZ");
    }
    TVelconSettings s;
    s.LoadConfig();
    EXPECT_EQ(s.LagerOrt, "");  // the suite has no places
}

TEST_F(VelconSettingsTest, OwnersWritingInTurnKeepEachOthersValues) {
    WriteValidIni();
    TVelconSettings main;
    main.LoadConfig();
    // A second owner of the same file (as an FTP dialog holding an object of its own would).
    TVelconSettings other(ini);
    other.WriteString("Server", "FTPHOST", "shop.example");
    main.WriteTimeStamp(kStampLastLagerCheck, rtl::EncodeDateTime(2026, 2, 1, 12, 30, 15));
    main.WriteBool(kSecOptions, "Automatic", true);
    other.WriteString("Verzeichnisse", "UploadDir", "/in/");
    EXPECT_EQ(Value("Server", "FTPHOST"), "shop.example");
    EXPECT_EQ(Value(kSecOptions, "Automatic"), "1");
    EXPECT_EQ(Value("Verzeichnisse", "UploadDir"), "/in/");
    EXPECT_EQ(main.LastLagerCheck, rtl::EncodeDateTime(2026, 2, 1, 12, 30, 15));
    TVelconSettings again;
    again.LoadConfig();
    EXPECT_EQ(again.LastLagerCheck, rtl::EncodeDateTime(2026, 2, 1, 12, 30, 15));
    EXPECT_TRUE(again.FAutoProcessOrders);
    EXPECT_NE(ReadText(ini).find("Projekt=P2026-001"), std::string::npos);
}

// A program killed while it writes the file (a crash, a power cut) leaves the old or the new
// content, never a part of it: every key of the other owners is still there, and the next
// writer is not kept waiting by the dead one.
TEST_F(VelconSettingsTest, KilledWriterLeavesACompleteFile) {
    WriteValidIni("[Server]\nFTPHOST=host0\n");
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = tables::testing::Spawn([&]() {
            try {
                TVelconSettings s(ini);
                for (int i = 1;; ++i) {
                    s.WriteString("Server", "FTPHOST", "host" + std::to_string(i));
                    s.WriteTimeStamp(kStampLastLagerCheck, rtl::EncodeDateTime(2026, 2, 1, 12, 0, i % 60));
                }
            } catch (...) {
            }
            return 1;
        });
        ASSERT_GT(child, 0);
        // Killed after its first write at the earliest, in a round of its own each time.
        for (int wait = 0; wait < 2000 && Value("Server", "FTPHOST") == "host0"; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::microseconds(300 + round * 731 % 4000));
        ::kill(child, SIGKILL);
        EXPECT_EQ(tables::testing::Wait(child), 100) << "the writer stopped before it was killed";
        EXPECT_EQ(Value(kSecOptions, "Projekt"), "P2026-001") << ReadText(ini);
        EXPECT_EQ(Value(kSecStates, "FirstState"), "2");
        EXPECT_EQ(Value(kSecOptions, "Gruppe"), kGruppe);
        EXPECT_EQ(Value("Server", "FTPHOST").rfind("host", 0), 0u) << Value("Server", "FTPHOST");
        TVelconSettings next(ini);
        next.WriteString("Server", "FTPHOST", "host0");
        EXPECT_EQ(Value("Server", "FTPHOST"), "host0");
        // The children inherit this process's generator of temporary names: a name one of them
        // left behind would be drawn again, so the leftovers go before the next round.
        for (const std::string& f : rtl::FindFiles(services.dir, std::string(kVelconIniName) + ".~*"))
            rtl::DeleteFile(services.dir + f);
    }
}

}  // namespace
}  // namespace app
