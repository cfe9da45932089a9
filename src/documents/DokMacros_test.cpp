// Placeholders of document texts: what each gives, in which order they expand, which match exactly.

#include <gtest/gtest.h>

#include "documents/DokMacros.h"
#include "platform/rtl/DateTime.h"

namespace documents {
namespace {

using runtime::TAdressenRec;

// Inputs shared by the cases. The values differ between records, so an expected text shows its
// source: {PrN} gives P25-0099 from the document record but P25-0007 from the project.
class DokMacros : public ::testing::Test {
  protected:
    void SetUp() override {
        // {Datum} and {CDatum} read the current date, so the clock stands still at 14 March 2025.
        // The one-digit month also shows that {DatM} gives 3 and not 03.
        rtl::SetFixedClock(rtl::EncodeDateTime(2025, 3, 14, 9, 30, 0));
        kunde.Nr = "10001";
        kunde.Such = "MEIER";
        kunde.Strasse = "Hauptstraße 5";
        kunde.PLZ = "04109";
        kunde.Ort = "Leipzig";
        kunde.Zusatz_1 = "{KRZ01}";  // filled by the invoice recipient's step, which comes later
        kunde.Zusatz_2 = "Tor 2";
        rech.Zusatz_1 = "Halle 3";
        lief.Zusatz_10 = "Rampe";
        proj.ProjName = "P25-0007";
        proj.ProjBetreff = "Umbau Lager";
        proj.ZusData[0] = "Bauabschnitt A";
        proj.ZusData[4] = "Los 5";
        // Differs from the clock's day, so that a delivery date cannot be mistaken for today's.
        dokData.Liefertermin = rtl::EncodeDate(2025, 3, 3);
        dokRec.ProjNummer = "P25-0099";
        adrInfo[runtime::air_Ansprech].Feld2 = "Frau Roth";
        adrInfo[runtime::air_AdrInfo].Feld1 = "Info 1";
        adrInfo[runtime::air_Mieter].Feld10 = "Mieter 10";
    }
    // Without the reset the fixed time would leak into tests that run later in the same process.
    void TearDown() override { rtl::ResetClock(); }

    TAdressenRec kunde{}, rech{}, lief{};
    runtime::TProjData proj{};
    runtime::TDokData dokData{};
    runtime::TDokumentRec dokRec{};
    runtime::TAdrInfoRecArray adrInfo{};
};

// The flags of a case decide which pointers are passed and which are null. A missing delivery
// date, recipient or address array empties its placeholders, while unknown names stay in the text.
// Letter case counts by group: {datum} and {pzd05} are found, {cr}, {kunr} and {prn} are not.
TEST_F(DokMacros, ExpandsEachPlaceholderInItsOrder) {
    struct Case {
        const char* text;
        bool rechEmpf, lieferung, withDokData, withDokRec, withAdrInfo;
        const char* expected;
    };
    // {KAZ01} gives the customer's text {KRZ01}, which a later step expands again: Halle 3 with
    // the invoice recipient, nothing without. {PrB} is Umbau Lager from the project, but empty
    // once the document data are passed.
    const Case cases[] = {
        {"{Datum}/{datum}/{DATUM}", false, false, false, false, false, "14.03.2025/14.03.2025/14.03.2025"},
        {"{DatT}.{DatM} {DatML} {DatJ}", false, false, false, false, false, "14.3 März 2025"},
        {"{CDatum} {CdatM}{cdatml}", false, false, false, false, false, "14.03.2025 3März"},
        {"{LDatum} {LDatT} {LdatM} {LDatML} {LDatJ}", false, false, true, false, false,
         "03.03.2025 3 3 März 2025"},
        {"[{LDatum}{LDatML}]", false, false, false, false, false, "[]"},
        {"a{CR}b", false, false, false, false, false, "a\nb"},
        {"{cr}{Cr}", false, false, false, false, false, "{cr}{Cr}"},
        {"{KuNr} {KuSuch} {KuStr} {KuPLZ} {KuOrt}", false, false, false, false, false,
         "10001 MEIER Hauptstraße 5 04109 Leipzig"},
        {"{kunr}{KUORT}", false, false, false, false, false, "{kunr}{KUORT}"},
        {"{PrN}", false, false, false, true, false, "P25-0099"},
        {"{PrN}", false, false, false, false, false, "P25-0007"},
        {"{prn}", false, false, false, false, false, "{prn}"},
        {"[{PrB}]", false, false, true, false, false, "[]"},
        {"{PrB}", false, false, false, false, false, "Umbau Lager"},
        {"{PZD01}|{pzd05}|{PZD02}", false, false, false, false, false, "Bauabschnitt A|Los 5|"},
        {"{KAZ02}", false, false, false, false, false, "Tor 2"},
        {"{KAZ01}", true, false, false, false, false, "Halle 3"},
        {"[{KRZ01}][{KAZ01}]", false, false, false, false, false, "[][]"},
        {"{KLZ10}|{klz01}", false, true, false, false, false, "Rampe|"},
        {"{AdrI01}|{AdrA02}|{AdrM10}", false, false, false, false, true, "Info 1|Frau Roth|Mieter 10"},
        {"[{AdrA02}]", false, false, false, false, false, "[]"},
        {"{RANr} {LAOrt} {FF01} {ME} {Titel} {FZ}", true, true, true, true, true,
         "{RANr} {LAOrt} {FF01} {ME} {Titel} {FZ}"},
        {"ohne Platzhalter {unbekannt", false, false, false, false, false, "ohne Platzhalter {unbekannt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            ExpandDocumentMacros(c.text, kunde, c.rechEmpf ? &rech : nullptr, c.lieferung ? &lief : nullptr,
                                 proj, c.withDokData ? &dokData : nullptr, c.withDokRec ? &dokRec : nullptr,
                                 c.withAdrInfo ? &adrInfo : nullptr),
            c.expected)
            << c.text;
    }
}

// The index of a name is fixed: KAZ01 is 29 and KAZ10 is 38, while 0, 5, 39 and 129 give an empty
// name. FF01 at 119 and FF05 at 128 lie nine apart, so the FF names do not follow one another
// directly.
TEST(DokMacroTokens, TableOfNames) {
    struct Case {
        int index;
        const char* token;
    };
    const Case cases[] = {{0, ""},         {1, "{ME}"},      {4, "{FZ}"},       {5, ""},
                          {6, "{Datum}"},  {14, "{LdatM}"},  {20, "{CdatM}"},   {24, "{KuNr}"},
                          {29, "{KAZ01}"}, {38, "{KAZ10}"},  {39, ""},          {45, "{KRZ01}"},
                          {70, "{KLZ10}"}, {72, "{AdrI01}"}, {103, "{AdrM10}"}, {105, "{PrN}"},
                          {106, "{PrB}"},  {113, "{PZD01}"}, {119, "{FF01}"},   {128, "{FF05}"},
                          {129, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(MacroToken(c.index), c.token) << c.index;
}

}  // namespace
}  // namespace documents
