/*
 * Checks the field kind table, the captions and display texts built from it, the record image, the
 * blank tests and the screen values. Expected strings are UTF-8 literals compared with the
 * functions' results, while the record test looks at single bytes, since that layout is what
 * stored texts hold. Two of the tests change global state, the suite options pointer and the
 * screen info provider, and put it back before they end. The tax word is taken from three sources
 * in turn: an argument, a test installation and an ini file.
 */
#include "tables/TXFieldDefs.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "platform/rtl/Files.h"
#include "runtime/NbxIni.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "runtime/VrOptions.h"
#include "runtime/WindowHooks.h"

namespace {

// Reserved ordinals (80, 111) and ordinals past the table (172, 255) must give empty strings and
// ekNone, so callers may pass a raw stored byte. tft_SysDummy_3 differs from them: it has no
// caption but still belongs to a category.
TEST(TXFieldDefsTest, CaptionsCategoriesAndEditKinds) {
    struct Case {
        int kind;
        const char* caption;
        const char* category;
        TTXFieldEditKind edit;
    };
    const Case cases[] = {
        {tft_None, "ungültiges Feld", "System", ekNone},
        {tft_HeuteOffset, "heutiges Datum + ?? Tage", "System", ekOffset},
        {tft_SysDummy_3, "", "System", ekNone},
        {tft_eigeneBIC, "eigene BIC", "Anwender", ekNone},
        {tft_KuFirma, "Firma/Titel", "Empfänger", ekText},
        {tft_UStBetrag, "Umsatzsteuerbetrag", "Floskel", ekNone},
        {tft_FaelligZum, "fällig zum", "Floskel", ekDate},
        {tft_SkontoSatz, "Skonto ??%", "Floskel", ekPercentage},
        {tft_MahnGeb, "Mahngebühr", "Mahnung", ekText},
        {tft_VertragNr, "Vertrags-Nr", "Vertrag", ekNone},
        {tft_Seriennummer, "Seriennummer", "Position", ekSerial},
        {tft_FreeStyle, "freies Textfeld", "Position", ekMemo},
        {tft_FaelligOffset, "fällig zum (Datum + ?? Tage)", "Floskel", ekOffsetOrAdrDays},
        {80, "", "", ekNone},
        {111, "", "", ekNone},
        {tft_SecUStBetrag, "alt. Umsatzsteuerbetrag", "Floskel", ekNone},
        {tft_EinbehaltUSt, "Umsatzsteuerbetrag auf Einbehalt", "Floskel", ekNone},
        {tft_TabrixData, "durch TABRIX gefülltes Feld", "Position", ekMemo},
        {tft_LohnanteilFFUst, "Umsatzsteuer auf Lohnanteil+Fahrt&Fracht", "Floskel", ekNone},
        {tft_KuKontoInhaber, "Konto-Inhaber", "Empfänger", ekText},
        {172, "", "", ekNone},
        {255, "", "", ekNone},
    };
    for (const auto& c : cases) {
        auto kind = static_cast<TTX_FieldTypes>(c.kind);
        EXPECT_EQ(FieldTypeCaption(kind), c.caption) << c.kind;
        EXPECT_EQ(FieldCategoryName(kind), c.category) << c.kind;
        EXPECT_EQ(FieldEditKind(kind), c.edit) << c.kind;
    }
}

// The counts pin the numbering: 172 entries less 9 reserved ones leaves 163 defined. A new kind on
// a reserved ordinal has to change both expectations.
TEST(TXFieldDefsTest, TheTableHasOneHundredSeventyTwoKindsNineOfThemReserved) {
    int defined = 0;
    std::set<int> reserved;
    for (int i = 0; i < TXFieldTypeCount; ++i) {
        if (FieldTypeInfos[i].Defined)
            ++defined;
        else
            reserved.insert(i);
        // There are eight category names, but index 7 has no kind, so the table has to stay within
        // 0 to 6.
        EXPECT_LT(FieldTypeInfos[i].Category, 7) << "no kind is of category Text: " << i;
    }
    EXPECT_EQ(defined, 163);
    EXPECT_EQ(reserved, (std::set<int>{80, 81, 82, 83, 84, 85, 107, 108, 111}));
    EXPECT_STREQ(FieldCategoryNames[7], "Text");
}

// The tax word is put in front of "betrag", so "MwSt" gives "MwStbetrag". The overload without a
// word looks it up and falls back to "Umsatzsteuer".
TEST(TXFieldDefsTest, TaxCaptionsFollowTheSuitesWord) {
    EXPECT_EQ(FieldTypeCaption(tft_UStBetrag, "MwSt"), "MwStbetrag");
    EXPECT_EQ(FieldTypeCaption(tft_SecUStBetrag, "MwSt"), "alt. MwStbetrag");
    EXPECT_EQ(FieldTypeCaption(tft_EinbehaltUSt, "MwSt"), "MwStbetrag auf Einbehalt");
    EXPECT_EQ(FieldTypeCaption(tft_UStBetrag), "Umsatzsteuerbetrag");  // without a suite
    {
        // The inner block ends this installation before the second one below is created.
        runtime::testing::SuiteInstallation suite;
        suite.ustText = "USt";
        EXPECT_EQ(FieldTypeCaption(tft_UStBetrag), "UStbetrag");
        EXPECT_EQ(FieldDisplayText(tft_SecUStBetrag, "egal"), "alt. UStbetrag");
    }

    // The word as the suite's main ini sets it, read through the option object (inside a test
    // installation: the option object's refresh looks at the run folder).
    runtime::testing::SuiteInstallation suite;
    // The folder object has to outlive the option object that reads the ini file from it.
    rtl::TempDir dir("txfielddefs");
    rtl::WriteFileAtomic(dir.File("Varlo.ini"), "[Konstanten]\r\nUmsatzsteuer_Text=Mehrwertsteuer\r\n");
    runtime::TVrOptions options;
    options.SetVarloIni(new runtime::TVrIniFile(dir.File("Varlo.ini")));
    // The global pointer refers to a local object from here on, so it must be put back before the
    // test returns. The checks in between are EXPECT, which carry on after a failure and so still
    // reach that line.
    runtime::TVrOptions* previous = std::exchange(runtime::VrOptions, &options);
    EXPECT_EQ(FieldTypeCaption(tft_UStBetrag), "Mehrwertsteuerbetrag");
    EXPECT_EQ(FieldDisplayText(tft_EinbehaltUSt, ""), "Mehrwertsteuerbetrag auf Einbehalt");
    runtime::VrOptions = previous;
}

TEST(TXFieldDefsTest, DisplayTexts) {
    struct Case {
        int kind;
        const char* data;
        const char* shown;
    };
    const Case cases[] = {
        {tft_HeuteOffset, "14", "heutiges Datum + 14 Tage"},
        {tft_HeuteOffset, "", "heutiges Datum + ?? Tage"},
        {tft_SkontoSatz, "0", "Skonto %"},
        {tft_SkontoSatz, "0,00", "Skonto %"},
        {tft_SkontoSatz, "3", "Skonto 3%"},
        {tft_SkontoSatz, "2,5", "Skonto 2,5%"},
        {tft_pEinbehalt, "0", "Einbehalt 0%"},
        {tft_FaelligTage, "30", "30 Tage bis fällig"},
        {tft_ProzAnteilBrutto, "40", "40% vom Bruttobetrag"},
        {tft_ProzAnteilDiffNetto, "40", "verbleibender Nettobetrag"},
        {tft_FreeStyle, "", ""},
        {tft_FreeStyle, "mein Text", "mein Text"},
        {tft_GAEB_Bieter, "Bieter", "Bieter"},
        {tft_GAEB_Ausschr, "A", "A"},
        {tft_TabrixData, "Zelle B2", "Zelle B2"},
        {tft_KuName1, "Meier", "Name1"},
        {tft_UStBetrag, "19", "Umsatzsteuerbetrag"},
        {tft_EinbehaltTage, "??", "?? Tage Einbehalt"},
        {84, "x", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldDisplayText(static_cast<TTX_FieldTypes>(c.kind), c.data), c.shown)
            << c.kind << " " << c.data;
}

// The offsets follow from the packed members: 7 flag bytes, 4 bytes of PosEnd at 7, a length byte
// and 48 characters at 11, 4 bytes of Pos at 60 and the kind at 64.
TEST(TXFieldDefsTest, RecordImageIsSixtyFiveBytes) {
    TTXFieldRecord rec;
    rec.FlagsX[0] = 0x11;
    rec.FlagsX[6] = 0x77;
    rec.PosEnd = 0x01020304;
    // The umlaut takes two bytes in UTF-8 but one in CP1252, so the length byte expected below is
    // 5, not 6.
    rec.Data = "Öl 3%";
    rec.Pos = -2;
    rec.Typ = tft_SkontoSatz;
    std::string bytes = FieldRecordBytes(rec);
    // This one is an ASSERT because the lines below index up to byte 64.
    ASSERT_EQ(bytes.size(), 65u);
    EXPECT_EQ(bytes[0], 0x11);
    EXPECT_EQ(bytes[6], 0x77);
    EXPECT_EQ(bytes.substr(7, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(bytes[11], 5) << "length byte of Data";
    EXPECT_EQ(bytes.substr(12, 5), "\xD6l 3%") << "Data in CP1252";
    EXPECT_EQ(bytes.substr(60, 4), std::string("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(static_cast<unsigned char>(bytes[64]), tft_SkontoSatz);
    TTXFieldRecord back = FieldRecordFromBytes(bytes.data());
    EXPECT_EQ(back.Data.Str(), "Öl 3%");
    // The casts make copies, because EXPECT_EQ takes its arguments by reference and a packed
    // member cannot be bound to one.
    EXPECT_EQ(int(back.Pos), -2);
    EXPECT_EQ(int(back.PosEnd), 0x01020304);
}

TEST(TXFieldDefsTest, IsBlank) {
    EXPECT_TRUE(IsBlank(""));
    EXPECT_TRUE(IsBlank(" \t \r\n "));
    EXPECT_FALSE(IsBlank("x"));
    EXPECT_FALSE(IsBlank("  ä "));
    // The length is passed along because the text holds a zero byte, at which a plain C string
    // would end. The zero byte counts as blank like the other control characters.
    EXPECT_TRUE(IsBlankAnsi(rtl::AnsiString::FromBytes(std::string(" \t\0 ", 4))));
    EXPECT_FALSE(IsBlankAnsi(rtl::AnsiString::FromBytes("\xE4")));
}

TEST(TXFieldDefsTest, ScreenDpiComesFromTheWindowFramework) {
    EXPECT_EQ(ScreenDpiX, 96) << "no screen at start-up";
    auto previous = runtime::SetScreenInfoProvider([] {
        runtime::TScreenInfo info;
        info.PixelsPerInch = 144;
        return info;
    });
    // Setting a provider does not change the variables by itself; they follow at the next read.
    // That is why the old provider is restored first and the values are read again after it.
    ReadScreenDpi();
    EXPECT_EQ(ScreenDpiX, 144);
    EXPECT_EQ(ScreenDpiY, 144);
    runtime::SetScreenInfoProvider(previous);
    ReadScreenDpi();
    EXPECT_EQ(ScreenDpiX, 96);
}

}  // namespace
