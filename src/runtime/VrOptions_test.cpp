/*
 * Checks the static option tables and TVrOptions, the object that reads and writes those options
 * in ini files. The catalogue tests look at the tables alone; the others lay out an installation
 * through the fixture's suite member, open an option object on its main ini and compare the
 * getters with what the files say. Setters are mostly judged twice: by a getter and by the raw
 * text of the ini or a second object opened on it. Files have to be in place before the object is
 * opened, because getters such as GetDoubleEntry answer from values read earlier. Messages raised
 * along the way are collected by the suite and examined through ShownMessages().
 */
#include "runtime/VrOptions.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <map>
#include <set>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/winapi/NamedCounter.h"
#include "runtime/OptionCatalogue.h"
#include "runtime/RuntimeStartup.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace runtime {
namespace {

using testing::ReadText;
using testing::WriteText;

// gtest builds a new fixture for each test, so every test starts with an installation of its own
// and may rewrite or delete files in it freely.
class OptionsTest : public ::testing::Test {
  protected:
    // A fresh option object on the main ini, as the start-up makes it.
    std::unique_ptr<TVrOptions> Open() {
        // The ini object is handed over as a raw pointer and is not deleted here; a test that
        // needs it later goes through VarloIni().
        auto o = std::make_unique<TVrOptions>();
        o->SetVarloIni(new TVrIniFile(suite.mainIni));
        return o;
    }
    // Option objects are locals of the test bodies, so they are destroyed before this member. They
    // can rely on the installation for their whole life.
    testing::SuiteInstallation suite;
};

// --- the catalogue -----------------------------------------------------------------------------

// Every option has a key, a section and one of the two fixed locations, and a place in the
// ini of its own: two options on one key would read each other's values. The document kinds
// of one row may share a key (they are one option), and the suite's unused reserve options
// of [Konstanten] share theirs.
TEST(OptionCatalogueTest, EveryOptionHasAPlaceOfItsOwn) {
    // These entries are compared with the upper-cased place built below, so they must be written
    // in upper case themselves.
    const std::set<std::string> shared = {"KONSTANTEN\nRESERVE1", "KONSTANTEN\nRESERVE2"};
    std::map<std::string, std::string> owners;  // upper-cased "section\nkey" -> option
    // Registers one table row in owners. A failed ASSERT leaves only this lambda, so the remaining
    // rows are still checked, and the trace names the option concerned.
    auto place = [&](const auto& def, const std::string& option, bool mayRepeat = false) {
        SCOPED_TRACE(option);
        ASSERT_TRUE(def.Key && *def.Key);
        // Has to come before the section is used as an index into OptionSectionNames two
        // statements further on.
        ASSERT_LT(def.Section, kOptionSectionCount);
        EXPECT_TRUE(def.Loc == lLocalFixed || def.Loc == lGlobalFixed);
        const std::string where =
            rtl::UpperCase(std::string(OptionSectionNames[def.Section]) + "\n" + def.Key);
        // emplace leaves an existing entry alone, so on a clash the iterator points to the option
        // that claimed the place first, and the message can name both sides.
        auto [it, added] = owners.emplace(where, option);
        EXPECT_TRUE(added || mayRepeat || shared.count(where))
            << "shares [" << OptionSectionNames[def.Section] << "] " << def.Key << " with " << it->second;
    };
    for (int i = 0; i < kBoolEntriesCount; ++i)
        place(BoolEntryDefs[i], BoolEntryNames[i]);
    for (int i = 0; i < kIntEntriesCount; ++i)
        place(IntEntryDefs[i], IntEntryNames[i]);
    for (int i = 0; i < kDoubleEntriesCount; ++i)
        place(DoubleEntryDefs[i], DoubleEntryNames[i]);
    for (int i = 0; i < kStringEntriesCount; ++i)
        place(StringEntryDefs[i], StringEntryNames[i]);
    for (int i = 0; i < kDreiDoubleEntriesCount; ++i)
        for (int j = 0; j < 3; ++j)
            place(DreiDoubleEntryDefs[i][j], "DreiDouble " + std::to_string(i) + "/" + std::to_string(j));
    // The row set is renewed for each e, so a repeated key is allowed only within one row. For
    // dteDokNrMask, dtRng and dtGut both name FormatRechnungNr: the later of them finds the key in
    // row and is placed with mayRepeat. The same key met in another row or another table still
    // fails.
    for (int e = 0; e < kDokTypEntriesCount; ++e) {
        std::set<std::string> row;
        for (int k = 0; k < kAllDokTypCount; ++k) {
            const TDokTypEntryDef& d = DokTypEntryDefs[e][k];
            // A null key means that this document kind has no such option, as with dteDokTitel and
            // dtText. Such a cell must be skipped, because place insists on a key.
            if (!d.Key) continue;
            const bool again = !row.insert(rtl::UpperCase(d.Key)).second;
            place(d, "DokTyp " + std::to_string(e) + "/" + std::to_string(k), again);
        }
    }
    // The name tables are indexed by the enums, so an entry added to only one side shifts all
    // names behind it. These samples fail on a shift that happens before them.
    EXPECT_STREQ(OptionSectionNames[osecDefaultwerteKassenbuch], "Defaultwerte-Kassenbuch");
    EXPECT_STREQ(OptionSectionNames[osecSQLSelect], "SQLSelect");
    EXPECT_STREQ(BoolEntryNames[beShowHints], "beShowHints");
    EXPECT_STREQ(IntEntryNames[ieMatNK], "ieMatNK");
    EXPECT_STREQ(DoubleEntryNames[deEuroFaktor], "deEuroFaktor");
    EXPECT_STREQ(StringEntryNames[seXRechnungMode], "seXRechnungMode");
}

// The expected side of one table row. The default is held as text so that a single check serves
// bool, int and string options.
struct Row {
    const char* name;
    const char* section;
    const char* key;
    const char* def;
    TEntryLocation loc;
};

// The unusual spellings are the very keys looked up in the ini files. Changing "Begreff" or
// "FibuFibuShowEDatum" in a table would leave values already stored under that key unread.
TEST(OptionCatalogueTest, SampleRowsAndOddKeysAreKeptExactly) {
    auto check = [](const Row& r, TOptionSection s, const char* key, std::string def, TEntryLocation loc) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(OptionSectionNames[s], r.section);
        EXPECT_STREQ(key, r.key);
        EXPECT_EQ(def, r.def);
        EXPECT_EQ(loc, r.loc);
    };
    auto b = [&](TBoolEntries e, Row r) {
        check(r, BoolEntryDefs[e].Section, BoolEntryDefs[e].Key, BoolEntryDefs[e].Default ? "true" : "false",
              BoolEntryDefs[e].Loc);
    };
    auto i = [&](TIntEntries e, Row r) {
        check(r, IntEntryDefs[e].Section, IntEntryDefs[e].Key, std::to_string(IntEntryDefs[e].Default),
              IntEntryDefs[e].Loc);
    };
    auto s = [&](TStringEntries e, Row r) {
        // A string option may have a null default. It is compared as empty text, since building a
        // std::string from a null pointer is undefined.
        const char* d = StringEntryDefs[e].Default;
        check(r, StringEntryDefs[e].Section, StringEntryDefs[e].Key, d ? d : "", StringEntryDefs[e].Loc);
    };
    b(beShowHints, {"beShowHints", "Konstanten", "ShowHints", "true", lLocalFixed});
    b(beHausIsEuro, {"beHausIsEuro", "Konstanten", "HausIsEUR", "true", lGlobalFixed});
    b(beUseZweitsprache, {"beUseZweitsprache", "Konstanten", "UseZweitsprache", "false", lGlobalFixed});
    b(beKAShowBetreff, {"beKAShowBetreff", "Defaultwerte-Kassenbuch", "Begreff", "true", lLocalFixed});
    b(beFibuShowEDatum, {"beFibuShowEDatum", "Konstanten", "FibuFibuShowEDatum", "false", lLocalFixed});
    b(buUbwUseHBCIBetreff, {"buUbwUseHBCIBetreff", "Ueberweiser", "UseHBCIBetreff", "false", lLocalFixed});
    b(beRundungsKorrektur, {"beRundungsKorrektur", "Konstanten", "RundungsKorrektur", "false", lLocalFixed});
    i(ieFieldColor, {"ieFieldColor", "Konstanten", "FeldFarbe", "12632256", lLocalFixed});
    i(ieDefDecMenge, {"ieDefDecMenge", "Defaultwerte", "Dezimalstellen_Menge", "-6", lLocalFixed});
    i(ieKAGOBDMonate, {"ieKAGOBDMonate", "Defaultwerte-Kassenbuch", "KAGOBDMonateXE7", "3", lGlobalFixed});
    i(ieBauDDEOpen, {"ieBauDDEOpen", "Bautagebuch", "DDEOpen", "0", lLocalFixed});
    s(seFirmenanschrift, {"seFirmenanschrift", "Konstanten", "Firmenanschrift",
                          "Musterfirma · Musterstraße 1 · 12345 Musterstadt", lGlobalFixed});
    // The comma at the end belongs to the key.
    s(seAbzugBetrag, {"seAbzugBetrag", "Konstanten", "AbzugBetrag,", "Abzug Betrag", lLocalFixed});
    s(seTermAlarmWAV, {"seTermAlarmWAV", "Termin", "seTermAlarmWAV", "", lLocalFixed});
    s(seDMSWantRE, {"seDMSWantRE", "Konstanten", "DMSWantFrei", "J", lLocalFixed});
    // An option's name does not reliably give its key: the key DMSWantFrei belongs to seDMSWantRE
    // in the row above, while seDMSWantFrei is stored under DMSWantKB. Go by the table when
    // looking for a value in an ini.
    s(seDMSWantFrei, {"seDMSWantFrei", "Konstanten", "DMSWantKB", "J", lLocalFixed});
    s(seTobitFaxDriverName,
      {"seTobitFaxDriverName", "Druckparameter", "TobitFaxrDriverName", "Tobit FaxWare", lLocalFixed});
    s(seAnlSammelXBaseVAA, {"seAnlSammelXBaseVAA", "VertAnlAuft", "AnlSammelXBaseVAA",
                            "\"Anlage \"+trim(NR)+\" \"+trim(BEZ)", lLocalFixed});
    EXPECT_STREQ(DoubleEntryDefs[deDefFaxSendTime].Key, "DefFaxSendTime");
    // Exact comparison is fine here, because the defaults are plain constants that no arithmetic
    // has touched.
    EXPECT_EQ(DoubleEntryDefs[deDefFaxSendTime].Default, -1.0);
    EXPECT_EQ(DoubleEntryDefs[deEuroFaktor].Default, 1.95583);
    // The array index starts at 0 and the key suffix at 1, so index 2 is the key ending in 3.
    EXPECT_STREQ(DreiDoubleEntryDefs[ddeDefEULohnVK][2].Key, "LohnSatz_Verkauf_EUR3");
    // Two kinds may share one key.
    EXPECT_STREQ(DokTypEntryDefs[dteDokNrMask][dtRng].Key, "FormatRechnungNr");
    EXPECT_STREQ(DokTypEntryDefs[dteDokNrMask][dtGut].Key, "FormatRechnungNr");
    EXPECT_STREQ(DokTypEntryDefs[dteDokNachText][dtLief].Key, "Nach_Lieferschein");
    EXPECT_STREQ(DokTypEntryDefs[dteTempDokOpt][dtlML].Default, "; (mit Material- und Lohnnachweis);TTTT");
    EXPECT_EQ(DokTypEntryDefs[dteDokTitel][dtText].Key, nullptr);
}

// --- a suite installation read by the option object --------------------------------------------

TEST_F(OptionsTest, SuiteInstallationIsReadThroughTheOptionObject) {
    // The values cover different ways of writing: "nein" and "ja" for flags, a decimal comma in
    // 2,5 and a decimal point in 1.5. Ort is given only here, whereas Firmenname, EuroString and
    // LohnSatz_Einkauf also appear in the global file below with other values.
    suite.Install(
        "VARLO.INI",
        "[Konstanten]\nShowHints=nein\nRundungsFaktor=50\nUseGlobalConfig=ja\nFirmenname=Lokal GmbH\n"
        "Ort=Lokalstadt\nEuroString=Euro\nFormatRechnungNr=RRRRR/jj\n"
        "[Defaultwerte]\nSkonto=2,5\nLohnSatz_Einkauf=1.5\n");
    // Keys present in both files show which one wins. With UseGlobalConfig=ja the global copy is
    // expected to prevail, so LohnSatz_Einkauf must come out as 61.25 and not as the local 1.5.
    WriteText(suite.glob + "GlobConf/varlo.ini",
              "[Konstanten]\nFirmenname=Global "
              "AG\nEuroString=EURO-GLOBAL\n[Defaultwerte]\nLohnSatz_Einkauf=61,25\n");
    auto o = Open();

    struct Dir {
        TDirEntries de;
        std::string path;
    };
    const Dir dirs[] = {
        {deDaten, suite.data + "Daten/"},
        {deAdr, suite.adr + "Adressen/"},
        {deMat, suite.stamm + "Material/"},
        {deLst, suite.stamm + "Leistung/"},
        {deJum, suite.stamm + "Jumbo/"},
        {deFlo, suite.data + "Floskel/"},
        {deForms, suite.data + "Forms/"},
        {deTexte, suite.data + "Texte/"},
        {deAuftVert, suite.data + "AuftVert/"},
        {deInfo, suite.prog + "Info/"},
        {deTemp, suite.prog + "Temp/"},
        {deFibu, suite.data + "Fibu/"},
        {deLohn, suite.data + "Lohn/"},
        {deNKalk, suite.data + "NKalk/"},
        {deLager, suite.lager + "Lager/"},
        {deFremd, suite.data + "Fremd/"},
        {deLocalConfig, suite.prog + "Config/"},
        {deUser, suite.user + "User/"},
        {deGlobalConfig, suite.glob + "GlobConf/"},
        {deUpdate, suite.glob + "Update/"},
        {deStyle, suite.prog + "Style/"},
    };
    // Ties the list to the enum: a directory entry added without a row here stops the test instead
    // of going unchecked.
    ASSERT_EQ(std::size(dirs), static_cast<std::size_t>(kDirEntriesCount));
    for (const auto& d : dirs)
        EXPECT_EQ(o->GetDirEntry(d.de), d.path) << int(d.de);
    // The first program made the working directories.
    EXPECT_TRUE(rtl::DirectoryExists(suite.prog + "Temp/"));
    EXPECT_TRUE(rtl::DirectoryExists(suite.prog + "Config/"));
    EXPECT_EQ(o->GetBaseDirEntry(bdeLocal), suite.prog);

    EXPECT_FALSE(o->GetBoolEntry(beShowHints));   // "nein"
    EXPECT_TRUE(o->GetBoolEntry(beLTFormatted));  // missing: table default
    EXPECT_EQ(o->GetIntEntry(ieRundungsfaktor), 50);
    // The key is in neither ini, so this is the table's default, like beLTFormatted above.
    EXPECT_EQ(o->GetIntEntry(ieDefEinbehTage), 365);
    EXPECT_DOUBLE_EQ(o->GetDoubleEntry(deDefSkonto), 2.5);
    EXPECT_EQ(o->GetStringEntry(seOrt), "Lokalstadt");  // global option, no key in the global copy
    EXPECT_EQ(o->GetStringEntry(seFirmenname), "Global AG");
    EXPECT_EQ(o->GetStringEntry(seEuroString), "EURO-GLOBAL");
    EXPECT_DOUBLE_EQ(o->GetDoubleEntry(deDefLohnsatzEK), 61.25);
    EXPECT_EQ(o->GetStringLocation(seFirmenname), lGlobalFixed);
    EXPECT_EQ(o->GetDokTypEntry(dteDokNrMask, dtRng), "RRRRR/jj");
    EXPECT_EQ(o->GetDokTypEntry(dteDokNrMask, dtGut), "RRRRR/jj");  // the same key
    // No mask for dtAng is stored in the files, so it keeps a default of its own and does not pick
    // up the FormatRechnungNr value.
    EXPECT_EQ(o->GetDokNrMasks(dtAng), "nnnnnb/jj");
    EXPECT_EQ(o->GetDokTitel(dtRng), "Rechnung");  // the kind's name, trimmed
    EXPECT_EQ(o->GetDokTypEntry(dteDokTitel, dtText), "");

    // A written option reaches both files and a second option object.
    EXPECT_TRUE(o->SetStringEntry(seFirmenname, "Neue Firma & Söhne"));
    EXPECT_TRUE(o->SetIntEntry(ieRundungsfaktor, 20));
    EXPECT_TRUE(o->SetBoolEntry(beShowHints, true));
    EXPECT_NE(ReadText(suite.glob + "GlobConf/varlo.ini").find("Firmenname=Neue Firma & Söhne"),
              std::string::npos);
    // True is written as "T", whatever spelling stood there before; the "nein" from the set-up is
    // replaced.
    EXPECT_NE(ReadText(suite.mainIni).find("ShowHints=T"), std::string::npos);
    // The counter-check to the name above: an option kept locally must not leak into the global
    // file.
    EXPECT_EQ(ReadText(suite.glob + "GlobConf/varlo.ini").find("RundungsFaktor"), std::string::npos);
    // Getters read the object; one float option can be read again from the files.
    WriteText(suite.glob + "GlobConf/varlo.ini", "[Defaultwerte]\nLohnSatz_Einkauf=70\n");
    // Still the old 61.25 although the file now says 70. Only the explicit refresh in the next
    // step brings the new value in.
    EXPECT_DOUBLE_EQ(o->GetDoubleEntry(deDefLohnsatzEK), 61.25);
    o->RefreshDoubleEntry(deDefLohnsatzEK);
    EXPECT_DOUBLE_EQ(o->GetDoubleEntry(deDefLohnsatzEK), 70);
    // The global file was replaced as a whole a few steps above and lost its Firmenname, so the
    // name is stored again before the second object reads the files.
    EXPECT_TRUE(o->SetStringEntry(seFirmenname, "Neue Firma & Söhne"));

    auto second = Open();
    EXPECT_EQ(second->GetStringEntry(seFirmenname), "Neue Firma & Söhne");
    EXPECT_EQ(second->GetIntEntry(ieRundungsfaktor), 20);
    EXPECT_TRUE(second->GetBoolEntry(beShowHints));
}

TEST_F(OptionsTest, WithoutGlobalDirectoryGlobalOptionsAreLocalForced) {
    suite.LayOut("[Konstanten]\nUseGlobalConfig=T\nMandant=Alt\n");
    auto o = Open();
    // The first program made GlobConf; take it away and refresh as a later program would:
    // with other programs of the suite running, no directory is made.
    rtl::RemoveDir(suite.glob + "GlobConf/");
    // Raising this counter twice stands for two other running programs of the suite. It must
    // happen before the next option object is set up, or that object would count as the first
    // program and make GlobConf again.
    winapi::NamedCounter others("VARLO32");
    ASSERT_TRUE(others.Release());
    ASSERT_TRUE(others.Release());
    auto later = std::make_unique<TVrOptions>();
    later->SetVarloIni(new TVrIniFile(suite.mainIni));
    EXPECT_FALSE(later->GetBoolEntry(beUseGlobalConfig));  // never read without the directory
    // There are two ways of being local. seFirmenname is a global option diverted to the main ini
    // for want of a global directory, hence lLocalForced; seAlternativText is local by its own
    // table row, hence lLocalFixed.
    EXPECT_EQ(later->GetStringLocation(seFirmenname), lLocalForced);
    EXPECT_EQ(later->GetStringLocation(seAlternativText), lLocalFixed);
    EXPECT_TRUE(later->SetStringEntry(seFirmenname, "Nur lokal"));
    EXPECT_NE(ReadText(suite.mainIni).find("Firmenname=Nur lokal"), std::string::npos);
    EXPECT_FALSE(rtl::FileExists(suite.glob + "GlobConf/VARLO.INI"));

    // The first object, refreshed now, keeps the flag but writes its global options locally.
    o->Refresh();
    EXPECT_TRUE(o->GetBoolEntry(beUseGlobalConfig));
    EXPECT_TRUE(o->SetStringEntry(seFirmenname, "Wieder lokal"));
    EXPECT_NE(ReadText(suite.mainIni).find("Firmenname=Wieder lokal"), std::string::npos);
    // Writing a global option must not bring the directory back as a side effect.
    EXPECT_FALSE(rtl::DirectoryExists(suite.glob + "GlobConf/"));
    EXPECT_TRUE(suite.ShownMessages().empty());
}

TEST_F(OptionsTest, MandantGoesToBothFilesWhateverItsLocation) {
    // The flag is off, so global options belong in the main ini even though a global copy exists.
    suite.LayOut("[Konstanten]\nUseGlobalConfig=F\n");
    auto o = Open();
    ASSERT_TRUE(rtl::DirectoryExists(suite.glob + "GlobConf/"));
    auto again = Open();  // now the global copy exists, but is not used
    EXPECT_EQ(again->GetStringLocation(seMandant), lLocalForced);
    again->SetStringEntry(seMandant, "Firma 7");
    EXPECT_NE(ReadText(suite.glob + "GlobConf/VARLO.INI").find("Mandant=Firma 7"), std::string::npos);
    // The same location as seMandant, yet this one must stay out of the global file: writing to
    // both files is special to seMandant.
    again->SetStringEntry(seFirmenname, "X");
    EXPECT_EQ(ReadText(suite.glob + "GlobConf/VARLO.INI").find("Firmenname"), std::string::npos);
}

TEST_F(OptionsTest, RefreshClampsAndConvertsTheOldDiaryFlag) {
    // Each value sits on or beyond an edge. MatNK=7 is cut to 2 while LstNK=5 passes unchanged, so
    // the two have different limits; RundungsFaktor=101 is cut to 100.
    suite.LayOut(
        "[Konstanten]\nMatNK=7\nLstNK=5\nRundungsFaktor=101\n[Bautagebuch]\nDDEOpenTerm=T\n"
        "[Termin]\nHidePers=007\n[Defaultwerte]\nMahnGebühr_2=12,5\n"
        "[Lohn]\nStdStunden_1=2\n");
    auto o = Open();
    EXPECT_EQ(o->GetIntEntry(ieMatNK), 2);
    EXPECT_EQ(o->GetIntEntry(ieLstNK), 5);
    EXPECT_EQ(o->GetIntEntry(ieRundungsfaktor), 100);
    // DDEOpenTerm=T from the ini has become the value 2 of ieBauDDEOpen, whose table default is 0.
    // The old key must then vanish from the file, as the next check demands, so that it cannot
    // override a later setting.
    EXPECT_EQ(o->GetIntEntry(ieBauDDEOpen), 2);
    EXPECT_EQ(ReadText(suite.mainIni).find("DDEOpenTerm"), std::string::npos);
    // Read as text, so the leading zeros survive.
    EXPECT_EQ(o->GetStringEntry(seTermNoOutlookPers), "007");
    EXPECT_DOUBLE_EQ(o->GetMahnGeb(2, false), 12.5);
    // Level 3 is not in the ini and gives its default of 7.5. Level 4 answers with the value of
    // level 3, and level 5 is out of range and gives 0 rather than failing.
    EXPECT_DOUBLE_EQ(o->GetMahnGeb(3, true), 7.5);
    EXPECT_DOUBLE_EQ(o->GetMahnGeb(4, true), o->GetMahnGeb(3, true));
    EXPECT_EQ(o->GetMahnGeb(5, true), 0);
    EXPECT_DOUBLE_EQ(o->GetLohnStdStunden(1), 2);
    EXPECT_DOUBLE_EQ(o->GetLohnStdStunden(2), 8);
    // The index starts at 0 but the label counts from 1.
    EXPECT_EQ(o->GetPreisBez(2), "Preis 3");
}

TEST_F(OptionsTest, DocumentKindDefaultsFollowTheirNeighbours) {
    // Only a few keys are stored, so the checks show where the other kinds get their values:
    // dteAuft yields the 12 of Vortext_Rechnung and dteVert the form of dtRng, while dtAng gets
    // the general STANDARD.
    suite.LayOut(
        "[Konstanten]\nVortext_Rechnung=12\nFormular_Rechnung=RECHNUNG.LST\nTitelBauTB=Tagebuch\n"
        "[Sonderlisten]\nFlags_Summenliste=Summen ;;FFFFF\n");
    auto o = Open();
    EXPECT_EQ(o->GetDokVorText(dteAuft), "12");
    // The form name comes back without its extension: RECHNUNG.LST is read as RECHNUNG. The same
    // happens to a name set at run time, see the end of this test.
    EXPECT_EQ(o->GetDefDokForm(dtRng), "RECHNUNG");
    EXPECT_EQ(o->GetDefDokForm(dteVert), "RECHNUNG");
    EXPECT_EQ(o->GetDefDokForm(dtAng), "STANDARD");
    EXPECT_EQ(o->GetDokTypEntry(dteZSDokTitel, dteBau), "Tagebuch");
    // The kind's name carries a trailing blank that the stored title does not have, so code that
    // shows or compares it may need to trim.
    EXPECT_EQ(o->DokTypName(dteBau), "Tagebuch ");

    TTempDokTypOpt opt;
    o->ReadTempDokOpt(dtlSumme, opt);
    EXPECT_EQ(opt.Prefix, "Summen ");
    EXPECT_EQ(opt.ShortText, fs_FixedTrue);  // whatever the stored flags say
    EXPECT_EQ(opt.HideTextLines, fs_False);
    // The semicolon separates the fields of the stored line. Inside a prefix it is therefore
    // written as a comma, "a;b" becoming "a,b"; otherwise the line would be split in the wrong
    // place when read back.
    opt.Prefix = "a;b";
    opt.HideTextLines = fs_True;
    o->WriteTempDokOpt(dtlSumme, opt);
    EXPECT_EQ(o->GetDokTypEntry(dteTempDokOpt, dtlSumme), "a,b;;TTTTT");
    // For a kind without such options the record is left as it was, not cleared. A caller that
    // reuses one record for several kinds must reset it between calls.
    TTempDokTypOpt untouched;
    untouched.Prefix = "bleibt";
    o->ReadTempDokOpt(dtRng, untouched);
    EXPECT_EQ(untouched.Prefix, "bleibt");

    o->SetDokTypEntry(dteDefDokForm, dtRng, "Rechnung.lst");
    EXPECT_EQ(o->GetDefDokForm(dtRng), "Rechnung");
    EXPECT_FALSE(o->SetDokTypEntry(dteDokTitel, dtText, "x"));  // no key
}

// Kinds whose rows name one key share its stored value: after a set every one of them reads
// the new value in the same object, as a fresh object reading the file does; the others keep
// theirs.
TEST_F(OptionsTest, KindsSharingAKeyAgreeAfterASet) {
    suite.LayOut();
    auto o = Open();
    // Taken before the sets, so that the loop can prove that a kind with another key is
    // unaffected.
    const std::string angebot = o->GetDokNrMasks(dtAng);
    ASSERT_TRUE(o->SetDokTypEntry(dteDokNrMask, dtGut, "RRRRR-jj"));
    ASSERT_TRUE(o->SetDokTypEntry(dteDefDokForm, dtRng, "Rechnung2.lst"));
    auto fresh = Open();
    // The same expectations run on both objects: the first proves that the setter updated the
    // values held in memory, the second that it updated the file.
    for (TVrOptions* opts : {o.get(), fresh.get()}) {
        SCOPED_TRACE(opts == o.get() ? "same object" : "fresh object");
        for (TAllDokTyp k : {dtRng, dtGut, dteMahn})
            EXPECT_EQ(opts->GetDokTypEntry(dteDokNrMask, k), "RRRRR-jj") << k;
        EXPECT_EQ(opts->GetDokNrMasks(dtAng), angebot);
        EXPECT_EQ(opts->GetDefDokForm(dtRng), "Rechnung2");
        EXPECT_EQ(opts->GetDefDokForm(dtGut), "STANDARD");  // a key of its own
    }
}

TEST_F(OptionsTest, SmallerSettings) {
    suite.LayOut("[Konstanten]\nUseEuroSign=F\nEuroString=\n");
    auto o = Open();
    // The flag of GetWaehrung picks the currency, and beUseEuroSign decides whether the euro is
    // given as "EUR" or as the sign. Changing the option takes effect at once, without a refresh.
    EXPECT_EQ(o->GetWaehrung(true), "EUR");
    EXPECT_EQ(o->GetWaehrung(false), "DM");
    o->SetBoolEntry(beUseEuroSign, true);
    EXPECT_EQ(o->GetWaehrung(true), "€");
    EXPECT_EQ(o->MandantNr(), "");
    o->SetFreiFeldText(3, "Farbe");
    // Number 11 is out of range: the setter drops the text silently and the getter answers with an
    // empty string.
    o->SetFreiFeldText(11, "nie");
    EXPECT_EQ(o->GetFreiFeldText(3), "Farbe");
    EXPECT_EQ(o->GetFreiFeldText(11), "");
    EXPECT_NE(ReadText(suite.mainIni).find("FreiFeldText_3=Farbe"), std::string::npos);

    auto mandant = std::make_unique<TVrOptions>();
    // The client number is taken from the name of the ini file: "Varlo01.ini" gives "01", while
    // the main ini opened above gives an empty number.
    mandant->SetVarloIni(new TVrIniFile(suite.prog + "Varlo01.ini"));
    EXPECT_EQ(mandant->MandantNr(), "01");

    // Base directories: configured case kept, separator added; the data directory's flag is read anew.
    WriteText(suite.root.Path() + "Neu/Daten/dir.ini", "[Konstanten]\nDokName_12=45000\n");
    // The flag is still false because the old data directory is in force. Switching the base
    // directory must read it again from the new Daten/dir.ini, with no refresh by the caller.
    EXPECT_FALSE(o->UseDokName_12());
    EXPECT_TRUE(o->SetBaseDirEntry(bdeBeweg, " " + suite.root.Path() + "Neu "));
    EXPECT_EQ(o->GetBaseDirEntry(bdeBeweg), suite.root.Path() + "Neu/");
    // The stored text has lost the surrounding blanks but is not given the separator; only the
    // getter adds that.
    EXPECT_NE(ReadText(suite.mainIni).find("Beweg=" + suite.root.Path() + "Neu\n"), std::string::npos);
    EXPECT_TRUE(o->UseDokName_12());

    // Turning the flag on stores the current day as a number, so the clock is pinned to make it
    // predictable. Days count from 30 December 1899: 1 January 2026 is 46023, and 364 days later
    // 31 December is 46387.
    rtl::SetFixedClock(rtl::EncodeDate(2026, 12, 31));
    // Replaces the former dir.ini, so the DokName_12 entry is gone and the flag starts out false
    // again. The keys in [LastDokName_8] are numbers: dtRng finds its name under 3 and dteBau
    // under 0.
    WriteText(suite.root.Path() + "Neu/Daten/dir.ini",
              "[Konstanten]\n[LastDokName_8]\n3=R0001234\n0=P0000042\n");
    auto fresh = Open();
    fresh->SetBaseDirEntry(bdeBeweg, suite.root.Path() + "Neu");
    EXPECT_FALSE(fresh->UseDokName_12());
    fresh->SetUseDokName_12(true);
    EXPECT_TRUE(fresh->UseDokName_12());
    EXPECT_NE(ReadText(suite.root.Path() + "Neu/Daten/dir.ini").find("DokName_12=46387"), std::string::npos);
    // The pinned clock is not part of the fixture and has to be released by hand. Only EXPECT
    // checks stand before this call, so a failing one does not skip it.
    rtl::ResetClock();
    EXPECT_EQ(fresh->GetLastDokName_8(dtRng), "R0001234");
    EXPECT_EQ(fresh->GetLastDokName_8(dteBau), "P0000042");  // the project's entry
    fresh->SetLastDokName_8(dtAng, "A0000001");
    EXPECT_EQ(fresh->GetLastDokName_8(dtAng), "A0000001");
}

// A custom dictionary gets an empty file in the program directory; a typed name that would
// reach outside it is stored as typed but makes no file.
TEST_F(OptionsTest, CustomDictionaryFilesStayInTheProgramDirectory) {
    suite.LayOut();
    auto o = Open();
    EXPECT_TRUE(o->SetSpellCheckCustomDict(1, "Fachbegriffe"));
    // The name was typed without an extension, and the file is expected with a bare dot at its
    // end.
    EXPECT_TRUE(rtl::FileExists(suite.prog + "Fachbegriffe."));
    // The subdirectory is made on purpose: the absence of sub/Innen. below then shows a refusal,
    // not merely a directory that could not be found.
    rtl::ForceDirectories(suite.prog + "sub");
    EXPECT_TRUE(o->SetSpellCheckCustomDict(2, "../Ausserhalb"));
    EXPECT_TRUE(o->SetSpellCheckCustomDict(3, "sub/Innen"));
    EXPECT_FALSE(rtl::FileExists(suite.root.Path() + "Ausserhalb."));
    EXPECT_FALSE(rtl::FileExists(suite.prog + "sub/Innen."));
    EXPECT_EQ(o->GetSpellCheckCustomDict(2), "../Ausserhalb");
    EXPECT_NE(ReadText(suite.mainIni).find("SpellCheckCustomDict_2=../Ausserhalb"), std::string::npos);
    // Slot 6 lies outside the range: the setter reports false and the getter stays empty.
    EXPECT_FALSE(o->SetSpellCheckCustomDict(6, "Nie"));
    EXPECT_EQ(o->GetSpellCheckCustomDict(6), "");
}

TEST_F(OptionsTest, MissingRightIsShownWithItsName) {
    suite.LayOut();
    auto o = Open();
    // The number 255 stands for no particular right and is granted even though no rights have been
    // set.
    EXPECT_TRUE(o->UserHatRecht(255, true));
    // The second argument decides whether a refusal is shown. With false the caller gets only the
    // result, and no message may appear.
    EXPECT_FALSE(o->UserHatRecht(urOpenDokBearb, false));
    EXPECT_TRUE(suite.ShownMessages().empty());
    // Rights are looked up in the user record on each call, so a change made there counts
    // immediately.
    o->UserRec()->RechteArray[urOpenDokBearb] = true;
    EXPECT_TRUE(o->UserHatRecht(urOpenDokBearb, true));
    EXPECT_FALSE(o->UserHatRecht(urOpenConfig, true));
    ASSERT_EQ(suite.ShownMessages().size(), 1u);
    EXPECT_EQ(suite.ShownMessages()[0].text,
              "Entsprechend den Einstellungen in der Benutzerverwaltung\r\nsind Sie nicht berechtigt,\r\n"
              "die Funktion \"Konfiguration öffnen\" auszuführen.");
}

// --- file-based settings -----------------------------------------------------------------------

TEST_F(OptionsTest, DataVersionMismatchNamesTheFirstDirectory) {
    suite.LayOut();
    // Two directories are out of date with different versions. Exactly one message naming
    // Material/ proves that the check stops at the first mismatch.
    WriteText(suite.stamm + "Material/dir.ini", "[Konstanten]\nVersion=V20\n");
    WriteText(suite.stamm + "Leistung/dir.ini", "[Konstanten]\nVersion=V19\n");
    auto o = Open();
    EXPECT_FALSE(o->CheckDirVersions());
    ASSERT_EQ(suite.ShownMessages().size(), 1u);
    EXPECT_EQ(suite.ShownMessages()[0].type, MsgType::Error);
    EXPECT_EQ(suite.ShownMessages()[0].text,
              "Das Verzeichnis\r\n" + suite.stamm +
                  "Material/\r\nentspricht der Varlo-Version V20.\r\nSie benutzen jedoch die "
                  "Varlo-Version V21.\r\n\r\nUm Datenverlust zu vermeiden wird das Programm "
                  "jetzt beendet.\r\nBitte führen Sie ein Update durch.");
    // A missing "dir.ini" counts as the current version.
    rtl::DeleteFile(suite.data + "Fibu/dir.ini");
    EXPECT_EQ(o->GetDirVersion(deFibu), "V21");
    o->SetDirVersions("V21");
    // The recorder keeps earlier messages, so it is emptied before the second check; otherwise the
    // old error would be counted again.
    suite.dialogs->Clear();
    EXPECT_TRUE(o->CheckDirVersions());
    EXPECT_TRUE(suite.ShownMessages().empty());
}

TEST_F(OptionsTest, SurchargesReadTheirLinesAndKeepLargeRates) {
    // A line holds three flags, a rate and a text, separated by semicolons. "TFT;12,5;Gerüst"
    // reads as Used on, Plus off, Prozent on, a rate of 12.5 and the text Gerüst. The second line
    // ends after its flags and the third has a word for its rate, so both entries show their
    // default texts.
    suite.LayOut("[Defaultwerte]\nUmlage_1=TFT;12,5;Gerüst\nUmlage_2=TFT\nUmlage_3=TFT;zwölf;X\n");
    auto o = Open();
    TUmlagen u = o->BruttoUmlagen();
    EXPECT_TRUE(u[0].Used);
    EXPECT_FALSE(u[0].Plus);
    EXPECT_TRUE(u[0].Prozent);
    EXPECT_DOUBLE_EQ(u[0].pSatz, 12.5);
    EXPECT_EQ(u[0].Text.Str(), "Gerüst");
    EXPECT_EQ(u[1].Text.Str(), "Umlage Baustrom");   // three characters: ignored
    EXPECT_EQ(u[2].Text.Str(), "Umlage Bauwasser");  // rate that does not convert
    EXPECT_TRUE(u[2].Prozent);
    EXPECT_FALSE(u[3].Prozent);

    // Larger than 1000, to show that the rate is written without a thousands separator, as
    // 1234,50, and can be read back. Index 4 goes to the key ending in 5.
    u[4].pSatz = 1234.5;
    u[4].Used = true;
    o->SetNettoUmlagen(u);
    EXPECT_NE(ReadText(suite.mainIni).find("UmlageNetto_5=TFF;1234,50;Firmenschriftleiste"),
              std::string::npos);
    TUmlagen back = o->NettoUmlagen();
    EXPECT_DOUBLE_EQ(back[4].pSatz, 1234.5);
    EXPECT_TRUE(back[4].Used);
}

TEST_F(OptionsTest, OldPrinterFormatIsReadForEveryCopyAndReplacedOnWrite) {
    // The old format has one set of keys for the printer, with no copy number in them. The new one
    // numbers its keys per copy, as in T_DokDrucker_10.
    suite.LayOut(
        "[Druckparameter]\nT_DokDrucker=Laser 1\nT_PrintOffsetX=3\nT_PrintOffsetY=1,5\n"
        "T_Zufuhr_Erste_Seite=2\nT_Zufuhr_Folgeseiten=4\nT_Kopien=2\n");
    auto o = Open();
    TPrinterSpec_2005 p = o->TextPrinter();
    EXPECT_EQ(p.Copies, 2);
    EXPECT_TRUE(p.Collate);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p.CopyDefs[i].PrinterName.Str(), "Laser 1");
    // Copies of the packed fields: a reference to them would be misaligned.
    const double offsetX = p.CopyDefs[0].OffsetX, offsetY = p.CopyDefs[0].OffsetY;
    const std::int16_t firstBin1 = p.CopyDefs[0].FirstBin, firstBin2 = p.CopyDefs[1].FirstBin;
    EXPECT_EQ(offsetX, 3);
    EXPECT_EQ(offsetY, 1.5);  // the float form it is written in
    EXPECT_EQ(firstBin1, 2);
    // The old first-page tray goes to the first entry; the next one gets -1 instead of a copy of
    // the 2.
    EXPECT_EQ(firstBin2, -1);
    // Entry 0 is not counted as a copy, so index 2 is the second one.
    EXPECT_EQ(p.CopyDefs[2].Name.Str(), "2. Kopie");
    o->SetTextPrinter(p);
    std::string ini = ReadText(suite.mainIni);
    EXPECT_NE(ini.find("T_DokDrucker_10=Laser 1"), std::string::npos);
    // The equals sign matters: without it the search would also hit the numbered keys such as
    // T_DokDrucker_10. The old keys have to go, so that they do not compete with the new ones at
    // the next read.
    EXPECT_EQ(ini.find("T_DokDrucker="), std::string::npos);
    EXPECT_EQ(ini.find("T_Zufuhr_Erste_Seite="), std::string::npos);
    const std::int16_t firstBinBack = o->TextPrinter().CopyDefs[0].FirstBin;
    EXPECT_EQ(firstBinBack, 2);
    // A fractional offset written comes back as it was.
    p.CopyDefs[4].OffsetX = -2.25;
    o->SetTextPrinter(p);
    const double offsetBack = o->TextPrinter().CopyDefs[4].OffsetX;
    EXPECT_EQ(offsetBack, -2.25);
}

TEST_F(OptionsTest, CatalogueCDLines) {
    // The key is the ML letter followed by LiefGew, so 'M' and "ABC" find MABC. The first line
    // fills all fields up to login and password. MBAD and LXYZ are equally short, but MBAD has 3
    // in its fourth field, where the others have 1 and 0, and it is the one refused.
    suite.LayOut(
        "[CD]\nMABC=X;cat.exe;data.dat;1;2;1;0;1;kunde;geheim;\nMBAD=X;a;b;3;0;1;\nLXYZ=Y;e;d;0;0;1;\n");
    auto o = Open();
    // With no record to fill, the call can still be made and answers true.
    EXPECT_TRUE(o->GetCDConfigRec(nullptr));
    TCDConfigRec r{};
    r.ML = 'M';
    r.LiefGew.Assign("ABC");
    ASSERT_TRUE(o->GetCDConfigRec(&r));
    EXPECT_EQ(r.Typ, 'X');
    EXPECT_EQ(r.EXE.Str(), "cat.exe");
    EXPECT_EQ(r.AddStamm, 1);
    EXPECT_EQ(r.CDorStamm, 2);
    EXPECT_TRUE(r.MitBild);
    EXPECT_FALSE(r.MitZeit);
    EXPECT_TRUE(r.IsEuro);
    EXPECT_EQ(r.Login.Str(), "kunde");
    EXPECT_EQ(r.Pass.Str(), "geheim");
    TCDConfigRec bad{};
    bad.ML = 'M';
    bad.LiefGew.Assign("BAD");
    EXPECT_FALSE(o->GetCDConfigRec(&bad));
    TCDConfigRec shortLine{};
    shortLine.ML = 'L';
    shortLine.LiefGew.Assign("XYZ");
    ASSERT_TRUE(o->GetCDConfigRec(&shortLine));
    // The line ends before this field, so it takes its default, which is true. In the full MABC
    // line the same field is 0 and reads as false.
    EXPECT_TRUE(shortLine.MitZeit);
    r.Typ = 'Z';
    o->WriteCDConfigRec(&r);
    EXPECT_NE(ReadText(suite.mainIni).find("MABC=Z;cat.exe;data.dat;1;2;1;0;1;kunde;geheim;"),
              std::string::npos);
    // A Typ of 0 makes the write remove the line from the ini.
    r.Typ = 0;
    o->WriteCDConfigRec(&r);
    EXPECT_EQ(ReadText(suite.mainIni).find("MABC="), std::string::npos);
}

TEST_F(OptionsTest, ExportLeavesOutPasswordsAndImportKeepsThem) {
    // Every password contains the same syllable, so one search of the exported text proves that
    // none of them got out, wherever it was stored.
    suite.LayOut(
        "[Mareon]\nUser=hans\nPass=streng geheim\n[Korvina]\nPasswd=k-geheim\n"
        "[CD]\nMABC=X;cat.exe;data.dat;1;2;1;0;1;kunde;cd-geheim;\n[Konstanten]\nMandant=Firma A\n"
        "Firmenname=Alt\n[Datenbank]\nTabellenPasswort=tab-geheim\n");
    auto o = Open();
    const std::string exported = suite.root.Path() + "export.ini";
    o->ExportToFile(exported);
    std::string text = ReadText(exported);
    EXPECT_EQ(text.find("geheim"), std::string::npos);
    EXPECT_EQ(text.find("BasisVerzeichnisse"), std::string::npos);
    EXPECT_NE(text.find("User=hans"), std::string::npos);
    // The password field is emptied but its separators stay, so the line keeps its number of
    // fields.
    EXPECT_NE(text.find("MABC=X;cat.exe;data.dat;1;2;1;0;1;kunde;;"), std::string::npos);

    // Another configuration is imported: its values replace the old, passwords stay.
    WriteText(exported, rtl::StringReplace(text, "Firmenname=Alt", "Firmenname=Neu", rtl::rfNone) +
                            "\n[Konstanten]\nMandant=Fremd\n");
    ASSERT_TRUE(o->ImportFromFile(exported));
    EXPECT_EQ(o->GetStringEntry(seFirmenname), "Neu");
    EXPECT_EQ(o->GetStringEntry(seMandant), "Firma A");  // the client's own name stays
    EXPECT_EQ(o->GetStringEntry(seMareonPass), "streng geheim");
    EXPECT_EQ(o->GetStringEntry(seKvdPasswd), "k-geheim");
    TCDConfigRec r{};
    r.ML = 'M';
    r.LiefGew.Assign("ABC");
    ASSERT_TRUE(o->GetCDConfigRec(&r));
    EXPECT_EQ(r.Pass.Str(), "cd-geheim");
    // Read straight from the ini, which shows that the import preserved the value in the file
    // itself.
    EXPECT_EQ(o->VarloIni()->ReadString("Datenbank", "TabellenPasswort", ""), "tab-geheim");
    // The base directories are not part of an export, so importing a configuration must leave this
    // installation pointing at its own data.
    EXPECT_EQ(o->GetBaseDirEntry(bdeBeweg), suite.data);
}

// An export whose target cannot be written tells the user once, naming the file.
TEST_F(OptionsTest, ExportThatCannotBeWrittenIsShown) {
    // Two sections are set up, so that a failure reported once per section would show up as more
    // than one message.
    suite.LayOut("[Konstanten]\nFirmenname=Alt\n[Fenster1]\nLeft=1\n");
    auto o = Open();
    // The directory "fehlt" is never made, so the file cannot be created.
    const std::string target = suite.root.Path() + "fehlt/export.ini";
    o->ExportToFile(target);
    ASSERT_EQ(suite.ShownMessages().size(), 1u);
    EXPECT_EQ(suite.ShownMessages()[0].type, MsgType::Error);
    EXPECT_NE(suite.ShownMessages()[0].text.find(target + " kann nicht geschrieben werden"),
              std::string::npos);
    EXPECT_FALSE(rtl::FileExists(target));
}

// A disk that fills up while the imported configuration is written leaves the old one.
TEST_F(OptionsTest, ImportFailingMidwayKeepsTheOldSettings) {
    suite.LayOut("[Konstanten]\nFirmenname=Alt\nOrt=Altstadt\n");
    const std::string before = ReadText(suite.mainIni);
    const std::string source = suite.root.Path() + "big.ini";
    // Each generated line has at least 48 bytes, so 2000 of them make 96000 or more, far beyond
    // the 16384-byte limit set below. The write is bound to break off partway.
    std::string big = "[Konstanten]\nFirmenname=Neu\n[Text]\n";
    for (int i = 0; i < 2000; ++i)
        big += "Zeile" + std::to_string(i) + "=" + std::string(40, 'x') + "\n";
    WriteText(source, big);
    auto o = Open();
    // The file size limit is set in a child process, because it would otherwise hold for all later
    // tests too: a lowered hard limit cannot be raised again without privileges. Parent and child
    // work on the same files, so the parent can inspect the result afterwards.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Exceeding the limit raises SIGXFSZ, which ends the process by default. Once it is
        // ignored, the write fails with an error, as it does on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{16384, 16384};
        setrlimit(RLIMIT_FSIZE, &lim);
        bool ok = o->ImportFromFile(source);
        // _exit skips destructors and exit handlers, so the child neither tears down the
        // installation that the parent still needs nor reports test results. A failed EXPECT in
        // the child would go unnoticed, hence the verdict in the exit status: 0 if the import
        // reported failure and the old name is still in memory.
        _exit(!ok && o->GetStringEntry(seFirmenname) == "Alt" ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit status, so both conditions are needed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The old sections are all there; only the client's name is stored again afterwards.
    const std::string after = ReadText(suite.mainIni);
    EXPECT_EQ(rtl::StringReplace(after, "Mandant=\n", "", rtl::rfNone), before);
    EXPECT_EQ(after.find("Zeile"), std::string::npos);
}

// A style manager that knows the style files it is given and records what it is asked.
class FakeStyles : public TStyleManager {
  public:
    std::string ValidStyleName(const std::string& file) override {
        // A style file is a text beginning with "STYLE ": "STYLE Luna" gives "Luna". Anything else
        // yields an empty name, meaning no valid style.
        return ReadText(file).rfind("STYLE ", 0) == 0 ? rtl::Trim(ReadText(file).substr(6)) : std::string();
    }
    bool IsLoaded(const std::string& name) override { return name == loaded; }
    bool LoadAndActivate(const std::string& file) override {
        // Remembers the style as loaded as well as active. IsLoaded knows just the last one, which
        // is enough to tell loading anew from activating again.
        active = loaded = ValidStyleName(file);
        return true;
    }
    void Activate(const std::string& name) override { active = name; }
    bool StyleServicesEnabled() override { return true; }
    bool ActiveIsSystemStyle() override { return active.empty() || active == "WINDOWS"; }
    std::string ActiveStyleName() override { return active; }
    void SetMenuHooks(bool on) override { menuHooks = on; }
    void UnregisterStyleHook(const std::string& windowClass) override { unregistered.push_back(windowClass); }

    std::string loaded, active;
    bool menuHooks = false;
    std::vector<std::string> unregistered;
};

TEST_F(OptionsTest, ClientStyleIsSetUpFromItsFileAndTheColourTable) {
    suite.LayOut("[Konstanten]\nStyleName=Luna\n");
    WriteText(suite.prog + "Style/Luna.vsf", "STYLE Luna\n");
    WriteText(suite.prog + "Style/style.ini",
              "[Konstanten]\nMenuStyling=T\nUseRibbons=1\n[LUNA]\nEnabledEditColor=255\n");
    FakeStyles styles;
    // The manager is registered by address and lives on this test's stack, so it has to be
    // unregistered before the test ends.
    SetStyleManager(&styles);
    auto o = Open();
    EXPECT_FALSE(o->StylingEnabled());  // before the set-up
    EXPECT_EQ(o->DisabledEditsColor(), 0xE8E8E8u);
    o->SetMandantStyle(true);
    EXPECT_TRUE(o->StylingEnabled());
    EXPECT_EQ(o->StyleName(), "Luna");
    EXPECT_EQ(o->StyleSection(""), "LUNA");
    // Blanks are dropped and the rest is upper-cased to get the section name in style.ini. An
    // empty argument stands for the current style, which is why its section there is [LUNA].
    EXPECT_EQ(o->StyleSection("Varlo 101"), "VARLO101");
    // The colour table's row of the style, then the style ini's own values.
    EXPECT_TRUE(o->HighlightDisabledEdits());
    EXPECT_FALSE(o->HighlightEnabledEdits());
    EXPECT_EQ(o->DisabledEditsColor(), 0xFDEEE3u);
    EXPECT_EQ(o->EnabledEditsColor(), 255u);
    EXPECT_FALSE(o->BrowserSelectedFarbig());
    EXPECT_TRUE(styles.menuHooks);
    // "#32768" is the window class that Windows uses for menus.
    EXPECT_EQ(styles.unregistered, std::vector<std::string>{"#32768"});
    EXPECT_EQ(o->UseRibbons(), 1);
    EXPECT_FALSE(o->UseClientRibbons());
    EXPECT_FALSE(o->HighlightDefault(true, "Varlo 101"));
    EXPECT_TRUE(o->HighlightDefault(false, "Varlo 101"));
    EXPECT_FALSE(o->BrowserSelectDefault("unbekannt"));

    // The style loaded already is made active again; an empty name returns to the system's.
    o->SetMandantStyle(false);
    EXPECT_EQ(styles.active, "Luna");
    // Written to the ini past the option object's setters; SetMandantStyle has to read the name
    // from there again to notice the change.
    o->VarloIni()->WriteString("Konstanten", "StyleName", "");
    o->SetMandantStyle(false);
    EXPECT_FALSE(o->StylingEnabled());
    EXPECT_EQ(styles.active, "WINDOWS");
    SetStyleManager(nullptr);

    // Without a style ini's value the ribbons are those of the client.
    rtl::DeleteFile(suite.prog + "Style/style.ini");
    // The same object answered 1 before the file was deleted, so the value is looked up on each
    // call and not kept.
    EXPECT_EQ(o->UseRibbons(), 2);
    EXPECT_TRUE(o->UseClientRibbons());
}

TEST_F(OptionsTest, ChartOfAccountsFallsBackToTheMainIni) {
    suite.LayOut("[Defaultwerte]\nSKR=SKR04\n");
    auto o = Open();
    EXPECT_EQ(o->SKR(), "SKR04");
    // The value found in the main ini is also carried over to Konto.ini, so merely asking for it
    // writes a file.
    EXPECT_NE(ReadText(suite.data + "Fibu/Konto.ini").find("SKR=SKR04"), std::string::npos);
    o->SetSKR("SKR03");
    EXPECT_EQ(o->SKR(), "SKR03");
}

}  // namespace
}  // namespace runtime
