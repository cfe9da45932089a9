// The travel-cost zones: defaults, the file's columns, zone search and a file cut short.

#include <gtest/gtest.h>

#include <string>

#include "documents/TravelZones.h"
#include "launcher/NbxL13.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace documents {
namespace {

using runtime::testing::SuiteInstallation;

// A field of the packed zone record by value (a reference to it could be misaligned).
template <class T>
T Value(T v) {
    return v;
}

class TravelZonesTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetTravelZones(); }
    void TearDown() override { ResetTravelZones(); }
    // Writes the file in CP1252 (the text is UTF-8 here).
    void WriteFile(const std::string& utf8) {
        runtime::testing::WriteText(env.DirEntry(runtime::deAdr) + kTravelCostFileName, utf8);
    }
    std::vector<runtime::testing::Shown> Messages() { return env.ShownMessages(); }

    SuiteInstallation env;
};

// Columns: letter 1, limit 3-8, travel cost 10-17, freight cost 19-26.
const char* const kZoneLines =
    "A     15 7,50     12,00\n"
    "B     30 15       x\n"
    "C      0 30,00    60,00\n"
    "D    120 50,00    100,00\n"
    "E    300 100,00   200,00\n"
    "F    600 200,00   400,00\n"
    "Z      0 300,00   600,00\n";

TEST_F(TravelZonesTest, WithoutAFileTheDefaultsHold) {
    LoadTravelZones();
    struct Case {
        int km, zone;
        const char* letter;
    } cases[] = {{10, 1, "A"}, {11, 2, "B"}, {500, 6, "F"},   {501, 7, "G"},
                 {0, 1, "A"},  {-5, 1, "A"}, {100000, 7, "G"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FindTravelZone(c.km), c.zone) << c.km;
        EXPECT_EQ(TravelZoneLetter(c.km), c.letter) << c.km;
    }
    const TTravelCostSettings& s = TravelCostSettings();
    EXPECT_EQ(s.TravelLumpText, "Fahrtkosten-Pauschale Fahrzone {FZ}");
    EXPECT_EQ(s.FreightCaption, "Frachtkosten");
    EXPECT_EQ(s.Factor1, 0.5);
    EXPECT_EQ(Value(s.Zones[6].FreightCost), 500);
    EXPECT_TRUE(Messages().empty());

    // The report variables reach the zones once the lookup is installed.
    InstallTravelZoneLookup();
    EXPECT_EQ(launcher::TravelZoneText(11), "B");
    launcher::SetTravelZoneLookup({});
    EXPECT_EQ(launcher::TravelZoneText(11), "");
}

TEST_F(TravelZonesTest, TheFileFillsEveryFieldFromItsColumns) {
    WriteFile(std::string("Fahrt¶kosten\n"
                          "Fracht\r\n"
                          "J n 0,75     abc\n"
                          "Pauschale {FZ}\n"
                          "Fracht {FZ}\n") +
              kZoneLines + "nach Zeile 12: nicht gelesen\n");
    LoadTravelZones();
    const TTravelCostSettings& s = TravelCostSettings();
    EXPECT_EQ(s.TravelCaption, "Fahrt\r\nkosten");
    EXPECT_EQ(s.FreightCaption, "Fracht");
    EXPECT_TRUE(s.Switch1);
    EXPECT_FALSE(s.Switch2);
    EXPECT_EQ(s.Factor1, 0.75);
    EXPECT_EQ(s.Factor2, 1.0) << "letters give the default";
    EXPECT_EQ(s.TravelLumpText, "Pauschale {FZ}");
    EXPECT_EQ(Value(s.Zones[0].Letter), u'A');
    EXPECT_EQ(Value(s.Zones[0].MaxKm), 15);
    EXPECT_EQ(Value(s.Zones[0].TravelCost), 7.5);
    EXPECT_EQ(Value(s.Zones[0].FreightCost), 12);
    EXPECT_EQ(Value(s.Zones[1].FreightCost), 0) << "no number gives 0";
    EXPECT_EQ(Value(s.Zones[6].Letter), u'Z');
    // Zone 3 has no limit: the search ends there.
    EXPECT_EQ(FindTravelZone(80), 3);
    EXPECT_EQ(TravelZoneLetter(16), "B");
    EXPECT_EQ(TravelZoneLetter(5000), "C");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(TravelZonesTest, AFileCutShortIsReportedOnceAndKeepsTheDefaultZones) {
    WriteFile("Fahrt\nFracht\n1 1 2,5      3,5\nP {FZ}\nF {FZ}\n");
    EXPECT_EQ(TravelZoneLetter(80), "D");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].type, runtime::MsgType::Error);
    EXPECT_EQ(Messages()[0].text, "Beim Einlesen der Fahrzonen\nist ein Fehler aufgetreten.");
    // What was read before the end stays.
    EXPECT_EQ(TravelCostSettings().TravelCaption, "Fahrt");
    EXPECT_EQ(TravelCostSettings().Factor2, 3.5);
    EXPECT_EQ(Value(TravelCostSettings().Zones[0].MaxKm), 10);
    // Later uses neither reload nor report again.
    for (int km : {1, 30, 700})
        TravelZoneLetter(km);
    EXPECT_EQ(Messages().size(), 1u);
    // An explicit reload reads the file again (now complete).
    WriteFile(std::string("a\nb\n1 1 1        1\nc\nd\n") + kZoneLines);
    LoadTravelZones();
    EXPECT_EQ(TravelZoneLetter(1000), "C");
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(TravelZonesTest, AnEmptyFirstLetterIsNotReloadedOnEveryUse) {
    WriteFile(std::string("a\nb\n1 1 1        1\nc\nd\n") + "\n" + std::string(kZoneLines).substr(24));
    EXPECT_EQ(TravelZoneLetter(3), "");
    EXPECT_EQ(TravelZoneLetter(20), "") << "zone 1 without a limit takes every distance";
    // A changed file is not seen until someone reloads on purpose.
    WriteFile(std::string("a\nb\n1 1 1        1\nc\nd\n") + kZoneLines);
    EXPECT_EQ(TravelZoneLetter(3), "");
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace documents
