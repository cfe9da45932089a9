#pragma once
// Text-field definitions: the kinds of placeholder fields inside the suite's texts,
// with category, edit kind and caption, the stored record of one field, and the small
// routines that turn a kind into its caption and display text.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/rtl/Text.h"

// The kind of a text field. The ordinal is stored in every field record and so in
// every stored text; the numbering is fixed. Ordinals 80 to 85, 107, 108 and 111 are
// reserved and have no name.
enum TTX_FieldTypes : std::uint8_t {
    tft_None = 0,
    tft_Heute = 1,
    tft_HeuteOffset = 2,
    tft_CurrencyStr = 3,
    tft_SysDummy_3 = 4,
    tft_SysDummy_4 = 5,
    tft_SysDummy_5 = 6,
    tft_SysDummy_6 = 7,
    tft_eigeneBIC = 8,
    tft_Firmenname = 9,
    tft_Name1 = 10,
    tft_Name2 = 11,
    tft_Strasse = 12,
    tft_PLZ = 13,
    tft_Ort = 14,
    tft_Tel = 15,
    tft_Fax = 16,
    tft_VolleAnschrift = 17,
    tft_eigeneUStID = 18,
    tft_eigeneIBAN = 19,
    tft_KuNr = 20,
    tft_KuFirma = 21,
    tft_KuName1 = 22,
    tft_KuName2 = 23,
    tft_KuHerrFrau = 24,
    tft_KuHerrnFrau = 25,
    tft_KuAnredeEndung = 26,
    tft_KuAnsprech = 27,
    tft_KuStrasse = 28,
    tft_KuPLZ = 29,
    tft_KuOrt = 30,
    tft_KuTel = 31,
    tft_KuFax = 32,
    tft_KuFunkTel = 33,
    tft_KuZusatz1 = 34,
    tft_KuZusatz2 = 35,
    tft_KuZusatz3 = 36,
    tft_KuZusatz4 = 37,
    tft_KuBank = 38,
    tft_KuKonto = 39,
    tft_KuBLZ = 40,
    tft_KuZusatz5 = 41,
    tft_KuZusatz6 = 42,
    tft_KuZusatz7 = 43,
    tft_KuZusatz8 = 44,
    tft_KuZusatz9 = 45,
    tft_KuZusatz10 = 46,
    tft_KuMail = 47,
    tft_KuBranche = 48,
    tft_KuArt = 49,
    tft_GesBetrag = 50,
    tft_UStBetrag = 51,
    tft_FaelligZum = 52,
    tft_SkontoSatz = 53,
    tft_SkontoBetrag = 54,
    tft_SkontoBis = 55,
    tft_BruttoMinusSkonto = 56,
    tft_Einbehalt = 57,
    tft_EinbehaltBis = 58,
    tft_DokDatum = 59,
    tft_MRngNummer = 60,
    tft_MRngDatum = 61,
    tft_MFaelligZum = 62,
    tft_MRngBetrag = 63,
    tft_MBuchungenBis = 64,
    tft_MahnGeb = 65,
    tft_MZinsProz = 66,
    tft_MZinsen = 67,
    tft_MGesamt = 68,
    tft_MahnDummy_5 = 69,
    tft_VertragNr = 70,
    tft_VertragArt = 71,
    tft_VertragZyklus = 72,
    tft_Seriennummer = 73,
    tft_FreeStyle = 74,
    tft_FaelligOffset = 75,
    tft_SkontoOffset = 76,
    tft_EinbehaltOffset = 77,
    tft_DokDateOffset = 78,
    tft_BruttoMinusEinbeh = 79,
    tft_pEinbehalt = 86,
    tft_FaelligTage = 87,
    tft_SkontoTage = 88,
    tft_EinbehaltTage = 89,
    tft_SecCurrencyStr = 90,
    tft_SecGesBetrag = 91,
    tft_SecUStBetrag = 92,
    tft_EinbehaltNetto = 93,
    tft_EinbehaltUSt = 94,
    tft_CuGewicht = 95,
    tft_CuKennzahl = 96,
    tft_CuPreis = 97,
    tft_VertragAbsprache = 98,
    tft_VertragTermin = 99,
    tft_VertragAnlSN = 100,
    tft_VertragAnlBez = 101,
    tft_VertragAnlHerstDat = 102,
    tft_VertragAnlStandort = 103,
    tft_VertragAnlBemerk = 104,
    tft_MRngBetreff = 105,
    tft_VertragAbgeschlAm = 106,
    tft_GAEB_Bieter = 109,
    tft_Nettosumme = 110,
    tft_VertragBeginn = 112,
    tft_VertragGekuendAm = 113,
    tft_VertragEnde = 114,
    tft_DokSumGewicht = 115,
    tft_DokSumOberfl = 116,
    tft_DokSumVolumen = 117,
    tft_KuBriefAnrede = 118,
    tft_GAEB_Ausschr = 119,
    tft_LohnanteilNetto = 120,
    tft_ProzAnteilNetto = 121,
    tft_LohnanteilUst = 122,
    tft_ProzAnteilUst = 123,
    tft_LohnanteilBrutto = 124,
    tft_ProzAnteilBrutto = 125,
    tft_LohnanteilSkontobetrag = 126,
    tft_ProzAnteilSkontobetrag = 127,
    tft_LohnanteilBruttoMinusSkonto = 128,
    tft_ProzAnteilBruttoMinusSkonto = 129,
    tft_VertragAnlInbetrDat = 130,
    tft_TabrixData = 131,
    tft_MatAnteilNetto = 132,
    tft_ProzAnteilDiffNetto = 133,
    tft_MatAnteilUst = 134,
    tft_ProzAnteilDiffUst = 135,
    tft_MatAnteilBrutto = 136,
    tft_ProzAnteilDiffBrutto = 137,
    tft_MatAnteilSkontobetrag = 138,
    tft_ProzAnteilDiffSkontobetrag = 139,
    tft_MatAnteilBruttoMinusSkonto = 140,
    tft_ProzAnteilDiffBruttoMinusSkonto = 141,
    tft_DokNr = 142,
    tft_DokBetreff = 143,
    tft_KuIBAN = 144,
    tft_KuSWIFT = 145,
    tft_VerrechneteSkonti = 146,
    tft_RestSkonto = 147,
    tft_ZahlbetragMinusRestskonto = 148,
    tft_SkontoBasis = 149,
    tft_OffenerZahlBetrag = 150,
    tft_PrevTAR = 151,
    tft_UStSatz = 152,
    tft_KuSepaMandat = 153,
    tft_KuSepaMandatDat = 154,
    tft_KuUStID = 155,
    tft_Benutzer = 156,
    tft_Benutzerkuerzel = 157,
    tft_BenNamePD = 158,
    tft_BenTaetigkeitPD = 159,
    tft_BenTelefonPD = 160,
    tft_BenFaxPD = 161,
    tft_BenMailPD = 162,
    tft_Fahrtkosten = 163,
    tft_Frachtkosten = 164,
    tft_FahrtUndFracht = 165,
    tft_LohnanteilFFUst = 166,
    tft_LohnanteilFFBrutto = 167,
    tft_LohnanteilFFSkontobetrag = 168,
    tft_LohnanteilFFBruttoMinusSkonto = 169,
    tft_LohnanteilFahrtUndFracht = 170,
    tft_KuKontoInhaber = 171,
};

constexpr int TXFieldTypeCount = 172;

// How the field options dialog lets the user change a field of a kind.
enum TTXFieldEditKind : std::uint16_t {
    ekNone = 0,              // no editor
    ekText = 1,              // free text
    ekOffset = 2,            // days added to a date
    ekSerial = 4,            // a serial number of the position
    ekOffsetOrAdrDays = 10,  // days, or the days of the address data
    ekMemo = 17,             // several lines; for tft_TabrixData a spreadsheet-table field
    ekDate = 4097,           // a date
    ekAmount = 8193,         // an amount (no kind uses it)
    ekPercentage = 16385,    // a percentage, or the rate of the address data
};

struct TTXFieldTypeInfo {
    std::uint8_t Category;  // index into FieldCategoryNames
    TTXFieldEditKind EditKind;
    const char* Caption;  // "??" marks where the field's parameter goes
    bool Computed;        // caption built at run time (FieldTypeCaption)
    bool Defined;         // false for the reserved ordinals
};

extern const TTXFieldTypeInfo FieldTypeInfos[TXFieldTypeCount];
extern const char* const FieldCategoryNames[8];

// The stored record of one field, written byte for byte into stored texts and onto
// the clipboard.
#pragma pack(push, 1)
struct TTXFieldRecord {
    std::uint8_t FlagsX[7] = {};  // flag bytes of the field manager, carried along unchanged
    std::int32_t PosEnd = 0;      // end of the field's text, in characters
    rtl::ShortString<48> Data;    // the field's parameter or text
    std::int32_t Pos = 0;         // start of the field's text, 1-based, in characters
    std::uint8_t Typ = tft_None;  // TTX_FieldTypes; 0 marks a free slot
};
#pragma pack(pop)

static_assert(sizeof(TTXFieldRecord) == 65);
static_assert(offsetof(TTXFieldRecord, PosEnd) == 7);
static_assert(offsetof(TTXFieldRecord, Data) == 11);
static_assert(offsetof(TTXFieldRecord, Pos) == 60);
static_assert(offsetof(TTXFieldRecord, Typ) == 64);
static_assert(std::is_trivially_copyable_v<TTXFieldRecord>);
static_assert(std::endian::native == std::endian::little, "the record image is little-endian");

constexpr std::size_t TXFieldRecordSize = sizeof(TTXFieldRecord);

// Element 0 is never used; element n is the field with control id n.
using TTXFieldArray = std::vector<TTXFieldRecord>;

// The 65-byte image of a record and back (`bytes` holds at least 65 bytes).
std::string FieldRecordBytes(const TTXFieldRecord& rec);
TTXFieldRecord FieldRecordFromBytes(const char* bytes);

// The caption of a kind (UTF-8); empty for reserved and unknown ordinals.
std::string FieldTypeCaption(TTX_FieldTypes kind);
std::string FieldTypeCaption(TTX_FieldTypes kind, std::string_view ustText);
// What a field shows while no value is inserted.
std::string FieldDisplayText(TTX_FieldTypes kind, std::string_view data);
std::string FieldDisplayText(TTX_FieldTypes kind, std::string_view data, std::string_view ustText);
// The name of the kind's category; empty for reserved and unknown ordinals.
std::string FieldCategoryName(TTX_FieldTypes kind);
TTXFieldEditKind FieldEditKind(TTX_FieldTypes kind);

// True when the text is empty after trimming blanks and control characters.
bool IsBlank(std::string_view s);
bool IsBlankAnsi(const rtl::AnsiString& s);

// Screen and system values read once at start-up.
extern int ScreenDpiX;
extern int ScreenDpiY;
extern bool IsOldWindows;
void ReadScreenDpi();
void DetectOldWindows();
