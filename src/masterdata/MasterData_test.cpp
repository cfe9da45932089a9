/*
 * Drives the master-data library through the program's call interface against a demo installation
 * that the fixture builds anew for each test. A test fills a record with its key, makes the call
 * and judges the returned record; after a write it reads the tables back through a handle of its
 * own, so that what is on disk counts and not what the library remembers. Dialogs are modal, so
 * the script that plays the user is queued before the call that opens the window, and picked
 * records arrive as window messages at an owner form. Child processes and a second library
 * instance stand for other writers on the same tables.
 */
#include "masterdata/MasterData.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "documents/TabDok.h"
#include "documents/TabMLJOAdd.h"
#include "launcher/NbxL13.h"
#include "masterdata/DemoSuite.h"
#include "masterdata/MdLogin.h"
#include "masterdata/MdPicker.h"
#include "masterdata/MdTables.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Forms.h"
#include "platform/xbase/PeerTestUtil.h"
#include "platform/xbase/Table.h"
#include "runtime/BraskoCalls.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "tables/AuswBaseDlg.h"
#include "tables/TestTables_testutil.h"
#include "ui/FavoritEdit.h"
#include "ui/NbxSGrid.h"
#include "warehouse/LaTypes.h"
#include "warehouse/TabLaRef.h"

namespace masterdata {
namespace {

using runtime::TBraskoAdrWrite;

// The demo user is made with this password, and the login test later searches the message boxes
// and the installation's files for it. It must therefore be a text that cannot turn up there by
// chance.
constexpr const char* kPassword = "Sommer-2027!";

// The order of the members matters: they are destroyed in reverse, so the library goes first and
// closes its tables while the installation's directory still exists.
class MasterDataTest : public ::testing::Test {
  protected:
    // The suite comes before the library because the library's four directories are taken from it.
    // A failed ASSERT here makes the framework skip the test body, so no test runs with a null
    // lib.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(MakeDemoSuite(inst.root.Path(), kPassword, suite, error)) << error;
        lib = std::make_unique<TScopedMasterData>(TMdDirs{suite.data, suite.adr, suite.mat, suite.lager});
    }
    // Goes through the runtime's global access and not through lib, so each call made this way
    // also proves that the library was installed there. Functions outside the interface are
    // reached with (*lib)-> instead.
    runtime::IBraskoMasterData& Lib() { return runtime::BraskoData(); }
    // A row of one of the library's tables read back through the engine.
    std::string Stored(TMdKind kind, const std::string& key, const char* field) {
        TMdTable t(kind, suite.data);
        return t.FindKey(key) ? t.GetTrimString(field) : std::string("<none>");
    }
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        // Copies the texts alone, in the order of ShownMessages, so a test can compare the whole
        // list and notice a message too many as well as one missing.
        for (const auto& m : inst.ShownMessages())
            out.push_back(m.text);
        return out;
    }

    runtime::testing::SuiteInstallation inst;
    TDemoSuite suite;
    std::unique_ptr<TScopedMasterData> lib;
};

// --- Reads by key ------------------------------------------------------------------------------

TEST_F(MasterDataTest, ReadsByKeyAnswerFromTheDemoTables) {
    // A case holds a lambda and not a result, so the library is called in the loop below, one case
    // after another, and the texts joined with "|" let one comparison cover several fields.
    struct Case {
        const char* call;
        std::function<std::pair<bool, std::string>()> run;
        bool found;
        std::string text;
    };
    auto adresse = [&](const char* nr) {
        runtime::TAdressenRec r{};
        r.Nr = nr;
        // The call stands in a statement of its own because make_pair's arguments have no fixed
        // order of evaluation. Inside the argument list, the text could be read from the record
        // before the call had filled it.
        bool f = Lib().BraskoReadAdresse(r, 0);
        return std::make_pair(f, r.Nr.Str() + "|" + r.Name.Str() + "|" + r.Ort.Str());
    };
    auto lieferant = [&](const char* nr) {
        runtime::TLieferantRec r{};
        r.Nr = nr;
        bool f = Lib().BraskoReadLieferant(r);
        return std::make_pair(f, r.Name.Str());
    };
    auto konto = [&](const char* nr) {
        runtime::TKontoRec r{};
        r.Nr = nr;
        bool f = Lib().BraskoReadKonto(r);
        return std::make_pair(f, r.Name.Str());
    };
    auto floskel = [&](const char* nr) {
        runtime::TFloskelRec r{};
        r.Nr = nr;
        bool f = Lib().BraskoReadFloskel(r, true);
        // BlobSize counts the boilerplate's bytes: the text of 001, "Zahlbar innerhalb von 14
        // Tagen ohne Abzug.", has 42 characters, hence "Zahlungsbedingung|42" in the table. A
        // number that is not found leaves the size at 0.
        return std::make_pair(f, r.Bez.Str() + "|" + std::to_string(r.BlobSize));
    };
    // Takes the call as a member pointer, so all key-to-name reads share one body. The name starts
    // as "vorher" to tell two kinds of failure apart: a read with a table behind it empties the
    // text, one without a table leaves it alone.
    auto keyName = [&](bool (runtime::IBraskoMasterData::*call)(const std::string&, std::string&),
                       const char* key) {
        std::string name = "vorher";
        bool f = (Lib().*call)(key, name);
        return std::make_pair(f, name);
    };
    // The kind is part of the key. The project's number asked for as dtAng is not found, although
    // a row with that number exists under dtProj.
    auto dokument = [&](runtime::TAllDokTyp kind, std::string name) {
        runtime::TDokumentRec r{};
        r.DokTyp = kind;
        r.Name = name;
        bool f = Lib().BraskoReadDokument(r, 0);
        return std::make_pair(f, r.Name.Str() + "|" + r.Betreff.Str() + "|" + r.Kunde.Str());
    };
    auto personal = [&](const char* nr) {
        runtime::TPersonalRec r{};
        r.Nr = nr;
        bool f = Lib().BraskoReadPersonal(r, 0);
        return std::make_pair(f, r.Name.Str() + "|" + r.Taetigkeit.Str());
    };
    // Asks for the long texts as well, so each use also replaces the text kept in the library; the
    // checks after the loop depend on that. The number comes back as it is stored: "art-200" finds
    // the row and returns "ART-200".
    auto artikel = [&](char id, const char* lief, const char* nr) {
        runtime::TPositionRec r{};
        r.ID = id;
        r.Lief_Gew = lief;
        r.Nr = nr;
        bool f = Lib().BraskoReadArtikel(r, true);
        return std::make_pair(f, r.Nr.Str() + "|" + r.Kurztext.Str() + "|" + r.ME.Str());
    };
    // Starts from a filled text as well: an unknown address number must empty it, so the caller
    // cannot take an old search name for the answer.
    auto suchName = [&](const char* nr) {
        std::string such = "vorher";
        bool f = Lib().BraskoAdresseSuchName(nr, such);
        return std::make_pair(f, such);
    };
    auto interessent = [&](const char* nr) {
        return std::make_pair(Lib().BraskoIsInteressent(rtl::ShortString<5>(nr)), std::string());
    };
    using M = runtime::IBraskoMasterData;
    // Several unknown keys are the beginning of an existing one: "00" of 001 and 002, "84" of
    // 8400, "2" of 200. They must not be found, which shows that the whole key is compared and not
    // just the characters given.
    const Case cases[] = {
        {"101 Adresse", [&] { return adresse("10002"); }, true, "10002|Beispiel AG|Hamburg"},
        {"101 Adresse klein", [&] { return adresse("10001"); }, true, "10001|Muster GmbH|Berlin"},
        {"101 unbekannt", [&] { return adresse("99999"); }, false, "99999||"},
        {"101 ohne Nummer", [&] { return adresse(""); }, false, "||"},
        {"103 Personal", [&] { return personal("1"); }, true, "Demo Benutzer|Vertrieb"},
        {"103 unbekannt", [&] { return personal("2"); }, false, "|"},
        {"105 Material", [&] { return artikel('M', "001", "art-200"); }, true,
         "ART-200|Schraubendreher-Satz 6-teilig|Stk"},
        {"105 anderer Lieferant", [&] { return artikel('M', "002", "ART-200"); }, false, "ART-200||"},
        {"105 Jumbo", [&] { return artikel('J', "", "ART-200"); }, false, "ART-200||"},
        {"134 Lieferant", [&] { return lieferant("002"); }, true, "Werkzeug Süd"},
        {"134 unbekannt", [&] { return lieferant("00"); }, false, ""},
        {"416 Konto", [&] { return konto("8400"); }, true, "Erlöse 19 % USt"},
        {"416 unbekannt", [&] { return konto("84"); }, false, ""},
        {"104 Floskel", [&] { return floskel("001"); }, true, "Zahlungsbedingung|42"},
        {"104 unbekannt", [&] { return floskel("002"); }, false, "|0"},
        {"Kostenstelle", [&] { return keyName(&M::BraskoReadKostenstelle, "200"); }, true, "Vertrieb"},
        {"Kostenstelle unbekannt", [&] { return keyName(&M::BraskoReadKostenstelle, "2"); }, false, ""},
        {"Zeitregime", [&] { return keyName(&M::BraskoReadZeitRegime, "tz"); }, true, "Teilzeit"},
        // No table keeps these yet: not found, and the caller's text as it was.
        {"Lohnart", [&] { return keyName(&M::BraskoReadLohnart, "***"); }, false, "vorher"},
        {"Auftrag", [&] { return keyName(&M::BraskoReadAuftrag, suite.projekt.c_str()); }, false, "vorher"},
        {"Vertrag", [&] { return keyName(&M::BraskoReadVertrag, "V0000001"); }, false, "vorher"},
        {"Anlage", [&] { return keyName(&M::BraskoReadAnlage, "00000001"); }, false, "vorher"},
        {"Ressource", [&] { return keyName(&M::BraskoReadRessource, "10001"); }, false, "vorher"},
        {"111 Projekt", [&] { return dokument(runtime::dtProj, suite.projekt); }, true,
         suite.projekt + "|Webshop|10001"},
        {"111 andere Art", [&] { return dokument(runtime::dtAng, suite.projekt); }, false,
         suite.projekt + "||"},
        {"173 Suchname", [&] { return suchName("10002"); }, true, "BEISPIEL"},
        {"173 unbekannt", [&] { return suchName("10009"); }, false, ""},
        {"172 Interessent", [&] { return interessent("10003"); }, true, ""},
        {"172 Kunde", [&] { return interessent("10001"); }, false, ""},
        // The table framework asks the installed library.
        {"Tabellen: Interessent",
         [&] { return std::make_pair(tables::Services().IsProspect("10003"), std::string()); }, true, ""},
        {"Tabellen: Kunde",
         [&] { return std::make_pair(tables::Services().IsProspect("10002"), std::string()); }, false, ""},
    };
    // EXPECT rather than ASSERT, so one failing case doesn't hide those after it; c.call names the
    // case in the output.
    for (const Case& c : cases) {
        auto [found, text] = c.run();
        EXPECT_EQ(found, c.found) << c.call;
        EXPECT_EQ(text, c.text) << c.call;
    }
    // The record read above carries just the size of the text. The text itself is fetched by this
    // separate function, which is not part of the call interface.
    EXPECT_EQ((*lib)->FloskelText("001"), "Zahlbar innerhalb von 14 Tagen ohne Abzug.");
    // The long text of an article read with its long texts travels beside the record.
    artikel('M', "001", "ART-100");
    // Both accessors return the same stored text, one on the library class and one through the
    // interface, so they must agree.
    EXPECT_EQ((*lib)->ArtikelLangtext(), "Langtext Akku-Bohrschrauber 18 V");
    EXPECT_EQ(Lib().BraskoArtikelLangtext(), "Langtext Akku-Bohrschrauber 18 V");
    // A read that finds nothing leaves no earlier article's text behind.
    artikel('M', "002", "ART-100");
    EXPECT_EQ(Lib().BraskoArtikelLangtext(), "");
    EXPECT_EQ(Lib().BraskoArtikelMeldung(), "");
}

TEST_F(MasterDataTest, ANotFoundReadLeavesTheCallersRecordAsItWas) {
    runtime::TAdressenRec r{};
    r.Nr = "99999";
    r.Name = "bleibt";
    // The copy is taken after the name was filled in and before the call. Comparing the records as
    // bytes covers all members at once, including any that are added later.
    runtime::TAdressenRec before = r;
    EXPECT_FALSE(Lib().BraskoReadAdresse(r, 0));
    EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
}

TEST_F(MasterDataTest, VatOfAnAccountFollowsTheRateValidAtTheDate) {
    struct Case {
        const char* konto;
        rtl::TDateTime date;
        std::string kz;
        double rate;
    };
    // The pairs of dates sit on the edges of the validity periods: 19 percent on 30 June 2020
    // becomes 16 the next day, and 19 again from 1 January 2021. Adding 0.5 means noon, since a
    // TDateTime counts days, and a time of day must not push the date out of its period. In 2006
    // the account still yields its key U7, but with rate 0, as no rate applies yet. An account
    // without tax and an unknown account both give an empty key and 0.
    const Case cases[] = {
        {"8400", rtl::EncodeDate(2020, 6, 30), "U19", 19},
        {"8400", rtl::EncodeDate(2020, 7, 1), "U19", 16},
        {"8400", rtl::EncodeDate(2021, 1, 1) + 0.5, "U19", 19},
        {"8300", rtl::EncodeDate(2020, 12, 31), "U7", 5},
        {"8300", rtl::EncodeDate(2006, 1, 1), "U7", 0},
        {"1200", rtl::EncodeDate(2021, 1, 1), "", 0},
        {"4711", rtl::EncodeDate(2021, 1, 1), "", 0},
    };
    for (const Case& c : cases) {
        // Neither start value is a possible answer, so a call that left one of the two outputs
        // unwritten would fail even in the cases that expect an empty key and rate 0.
        std::string kz = "alt";
        double rate = -1;
        Lib().BraskoKontoSteuer(c.konto, 255, kz, c.date, 0, rate, 255);
        EXPECT_EQ(kz, c.kz) << c.konto << " " << c.date;
        EXPECT_DOUBLE_EQ(rate, c.rate) << c.konto << " " << c.date;
    }
}

TEST_F(MasterDataTest, ListsHoldTheKeysFirst) {
    rtl::TStringList list;
    // One list serves all the fills and is not cleared in between, so each expected text also
    // shows that a fill replaces the earlier content.
    ASSERT_TRUE(runtime::FillLieferantenList(&list));
    EXPECT_EQ(list.Text(), "001 Großhandel Nord\r\n002 Werkzeug Süd\r\n");
    ASSERT_TRUE(runtime::FillZeitRegimeList(&list));
    // Names start at a fixed column whatever the key's length: after "STD" follows one blank,
    // after "TZ" two, so both names begin at the fifth character. Code that cuts the key off the
    // front of a line relies on this.
    EXPECT_EQ(list.Text(), "STD Standard\r\nTZ  Teilzeit\r\n");
    ASSERT_TRUE(runtime::FillKostenstellenList(&list));
    // The same rule with a wider key column: the three characters of "100" are followed by six
    // blanks, and the name begins at the tenth character.
    EXPECT_EQ(list.Text(), "100      Verwaltung\r\n200      Vertrieb\r\n");
    ASSERT_TRUE(runtime::FillPersonalList(&list, 0));
    EXPECT_EQ(list.Text(), "1         Demo Benutzer\r\n");
    Lib().BraskoFillLagerorte(list);
    EXPECT_EQ(list.Text(), "AL  Außenlager\r\nHL  Hauptlager\r\n");
    Lib().BraskoFillKonten(list);  // revenue accounts only
    EXPECT_EQ(list.Text(), "8300 Erlöse 7 % USt\r\n8400 Erlöse 19 % USt\r\n");
}

// A report that keeps the variables defined in it.
class TRecordingReport : public launcher::TNbxLL {
  public:
    using launcher::TNbxLL::DefineVariable;
    // An override declared here would hide other overloads of this name in the base class; the
    // using-declaration above keeps them callable on this type.
    int DefineVariable(std::string_view name, const tables::TReportValue& value,
                       std::string_view praefix) override {
        // The entry's name is the joined one: Name1 defined with the prefix Kunde is kept as
        // "Kunde.Name1", which is the form the cases look up. Defining a name twice keeps the
        // later value.
        vars[FullName(name, praefix)] = value.text;
        return 0;
    }
    // The library turns this pointer back into a launcher::TNbxLL*, and neither cast adjusts the
    // address. TNbxLL must therefore stay the first base of this class; a base placed before it
    // would move it away from the object's start.
    runtime::TReportObject* Object() { return reinterpret_cast<runtime::TReportObject*>(this); }
    std::map<std::string, std::string> vars;
};

TEST_F(MasterDataTest, ReportVariablesOfAnAddressDocumentAndStaffMember) {
    struct Case {
        const char* what;
        std::function<void(TRecordingReport&)> define;
        std::string variable, value;
    };
    using M = runtime::IBraskoMasterData;
    // Binds one of the define calls to its key and prefix and leaves just the report open.
    auto call = [&](void (M::*f)(runtime::TReportObject*, const std::string&, const std::string&),
                    std::string key, std::string prefix) {
        // Function pointer, key and prefix are captured by copy, because they are parameters of
        // the outer lambda and are gone by the time the case runs.
        return [=, this](TRecordingReport& r) { (Lib().*f)(r.Object(), key, prefix); };
    };
    // The keys are composed: "0" is the kind character of a project and goes before its number,
    // and "001ART-100" is supplier 001 followed by the article number. The cases with an unknown
    // or empty key expect the variable to be defined with an empty value.
    const Case cases[] = {
        {"211", call(&M::BraskoDefineAdrVars, "10002", "Kunde"), "Kunde.Name1", "Beispiel AG"},
        {"211 unbekannt", call(&M::BraskoDefineAdrVars, "99999", "Kunde"), "Kunde.Name1", ""},
        {"213", call(&M::BraskoDefineDokVars, "0" + suite.projekt, "Dok"), "Dok.Betreff", "Webshop"},
        {"213 ohne Schlüssel", call(&M::BraskoDefineDokVars, "", "Dok"), "Dok.Betreff", ""},
        {"214", call(&M::BraskoDefinePersVars, "1", "Dokument.Vertreter"), "Dokument.Vertreter.Name",
         "Demo Benutzer"},
        {"215", call(&M::BraskoDefineMatZusatzVars, "001ART-100", "Mat.Zusatz"), "Mat.Zusatz.Zusatz_2",
         "Akku: 2,0 Ah"},
        {"215 ohne Zusatzdaten", call(&M::BraskoDefineMatZusatzVars, "001ART-200", "Mat.Zusatz"),
         "Mat.Zusatz.Zusatz_1", ""},
    };
    for (const Case& c : cases) {
        // A new report for each case, so a variable defined by an earlier case cannot satisfy a
        // later one.
        TRecordingReport report;
        c.define(report);
        // This check must come before the subscript below. operator[] on the map would create the
        // missing entry with an empty text, and the cases that expect an empty value would then
        // pass without any definition.
        ASSERT_TRUE(report.vars.count(c.variable)) << c.what << ": " << c.variable;
        EXPECT_EQ(report.vars[c.variable], c.value) << c.what;
    }
    Lib().BraskoDefineAdrVars(nullptr, "10002", "Kunde");  // no report: nothing to do
}

// --- Writes ------------------------------------------------------------------------------------

TEST_F(MasterDataTest, WritingAnAddressCreatesRefreshesOrRefuses) {
    // Sets just number, name and town. The other members stay empty, which the check of STRASSE
    // after the loop needs: a refresh must not store these empty members over existing data.
    auto adr = [](const char* nr, const char* name, const char* ort) {
        runtime::TAdressenRec a{};
        a.Nr = nr;
        a.Name = name;
        a.Ort = ort;
        return a;
    };
    struct Case {
        const char* what;
        runtime::TAdressenRec rec;
        int flag;
        TBraskoAdrWrite result;
        std::string name, ort, such;  // stored afterwards
    };
    // The cases build on each other and must keep their order: the first creates 20001, the later
    // ones refresh or refuse that row. Number and name together decide: "muster gmbh" matches
    // "Muster GmbH" regardless of case and is refreshed with the new spelling, while a different
    // name under an existing number is refused and leaves the row as it was. Without a number
    // nothing is stored.
    const Case cases[] = {
        {"neu", adr("20001", "Neukunde", "Köln"), 1, TBraskoAdrWrite::Created, "Neukunde", "Köln", ""},
        {"gleicher Kunde", adr("10001", "muster gmbh", "Potsdam"), 0, TBraskoAdrWrite::Refreshed,
         "muster gmbh", "Potsdam", "MUSTER"},
        {"fremder Kunde", adr("10002", "Irgendwer", "Bonn"), 1, TBraskoAdrWrite::Refused, "Beispiel AG",
         "Hamburg", "BEISPIEL"},
        {"Shopkunde", adr("20001", "NEUKUNDE", "Bonn"), 1, TBraskoAdrWrite::Refreshed, "NEUKUNDE", "Bonn",
         ""},
        // Another shop customer whose number was cut to the same five characters.
        {"anderer Shopkunde", adr("20001", "Dritter", "Jena"), 1, TBraskoAdrWrite::Refused, "NEUKUNDE",
         "Bonn", ""},
        {"Shopkunde ohne Shop", adr("20001", "Dritter", "Jena"), 0, TBraskoAdrWrite::Refused, "NEUKUNDE",
         "Bonn", ""},
        {"ohne Nummer", adr("", "Niemand", "Ulm"), 1, TBraskoAdrWrite::Failed, "<none>", "<none>", "<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lib().BraskoWriteAdresseEx(c.rec, c.flag), c.result) << c.what;
        const std::string nr = c.rec.Nr.Str();
        EXPECT_EQ(Stored(TMdKind::Adressen, nr, "NAME"), c.name) << c.what;
        EXPECT_EQ(Stored(TMdKind::Adressen, nr, "ORT"), c.ort) << c.what;
        EXPECT_EQ(Stored(TMdKind::Adressen, nr, "SUCH"), c.such) << c.what;
    }
    // The refresh kept what the caller did not give, and the day the address was made.
    EXPECT_EQ(Stored(TMdKind::Adressen, "10001", "STRASSE"), "Hauptstraße 1");
    // Address 10002 was made along with 10001 and only had a refused write, so its date is the
    // reference for the day both were made.
    EXPECT_EQ(Stored(TMdKind::Adressen, "10001", "ANLAGEDAT"),
              Stored(TMdKind::Adressen, "10002", "ANLAGEDAT"));
    // Two empty fields would also be equal above. The length rules that out: a dBASE date is
    // stored as eight digits, year, month and day.
    EXPECT_EQ(Stored(TMdKind::Adressen, "10001", "ANLAGEDAT").size(), 8u);
    // The call without a result, as the document file makes it, reaches the library too.
    runtime::BraskoData().BraskoWriteAdresse(adr("20002", "Über Dokument", "Gera"), 0);
    EXPECT_EQ(Stored(TMdKind::Adressen, "20002", "NAME"), "Über Dokument");
}

TEST_F(MasterDataTest, EveryStoredMemberOfAnAddressComesBackAsWritten) {
    // Each mirrored member gets a value that fills its column (text at full width, with an
    // umlaut); the address read back must hold exactly those bytes.
    runtime::TAdressenRec rec{};
    // The loops run over the library's own column list, so a column added to the table is tested
    // without a change here.
    const TMdTableSpec& spec = MdSpec(TMdKind::Adressen);
    // Gives the address of a column's member inside the record from its byte offset. The same
    // function serves for filling and for comparing, so both work on the same bytes.
    auto at = [&](runtime::TAdressenRec& r, const TColumn& c) {
        return reinterpret_cast<char*>(&r) + c.offset;
    };
    // Counts the columns and feeds each value, so neighbouring columns get different contents and
    // two swapped columns would be noticed.
    int n = 0;
    for (const TColumn& c : spec.columns) {
        char* p = at(rec, c);
        ++n;
        switch (c.kind) {
            case TColKind::Str: {
                // The number must be one the test can ask for again, so NR gets a fixed key; the
                // other text columns get an umlaut and their count.
                std::string text = std::string(c.field) == "NR" ? "30001" : "Ä" + std::to_string(n);
                std::string bytes = rtl::Utf8ToCp1252(text);
                // The width counts bytes in code page 1252, where the umlaut is one byte and not
                // two as in UTF-8; hence the conversion first. In column 3 with width 6, "Ä3" has
                // two bytes and is filled up with c, d, e and f.
                while (bytes.size() < c.width)
                    bytes += static_cast<char>('a' + bytes.size() % 26);
                // A text member holds its length in the first byte and the characters after it. If
                // the text is longer than a narrow column, the copy below takes just the first
                // c.width bytes.
                p[0] = static_cast<char>(c.width);
                std::memcpy(p + 1, bytes.data(), c.width);
                break;
            }
            case TColKind::Char:
                *p = static_cast<char>('A' + n % 26);
                break;
            case TColKind::Bool:
                *p = 1;
                break;
            case TColKind::Int: {
                std::int32_t v = n * 7;
                // Copied with memcpy because the member is known here only as a byte position,
                // which need not be aligned for a direct store.
                std::memcpy(p, &v, sizeof v);
                break;
            }
            case TColKind::Double:
            case TColKind::Date: {
                // The remainder keeps the day between 1 and 28, valid in any month: column 28
                // gives day 1. For numbers, the fraction 0.25 is exact in binary and takes two
                // decimals, so the value can survive the way through the table bit for bit.
                double v = c.kind == TColKind::Date ? rtl::EncodeDate(2020, 1, n % 28 + 1) : n + 0.25;
                std::memcpy(p, &v, sizeof v);
                break;
            }
        }
    }
    ASSERT_EQ(Lib().BraskoWriteAdresseEx(rec, 0), TBraskoAdrWrite::Created);
    // A separate empty record that holds just the key, so whatever else is in it after the read
    // came from the table.
    runtime::TAdressenRec back{};
    back.Nr = "30001";
    ASSERT_TRUE(Lib().BraskoReadAdresse(back, 0));
    for (const TColumn& c : spec.columns) {
        if (std::string(c.field) == "CHANGED") continue;  // the time of the write
        // The number of bytes that count for each kind: a text has its length byte and its full
        // width, a number or date the eight bytes of a double, an integer four, the rest one.
        const std::size_t size = c.kind == TColKind::Str                                  ? 1u + c.width
                                 : c.kind == TColKind::Int                                ? 4u
                                 : c.kind == TColKind::Double || c.kind == TColKind::Date ? 8u
                                                                                          : 1u;
        EXPECT_EQ(std::memcmp(at(rec, c), at(back, c), size), 0) << c.field;
    }
    // A TDateTime counts days, so the tolerance of 1/24 is one hour.
    EXPECT_NEAR(back.Changed, rtl::Now(), 1.0 / 24);
}

TEST_F(MasterDataTest, AnArticlesAdditionalDataAreCopiedAndDeletedWithIt) {
    auto zusatz = [&](const std::string& key) {
        // Opens the table anew for each lookup, apart from whatever the library holds, and so sees
        // what was written to the file.
        documents::TNbxMatAddTable t(suite.mat);
        EXPECT_TRUE(t.Open());
        t.SetSpeedMode(true);
        t.SetOrder(1);
        // The search value is made for 23 characters, three for the supplier and twenty for the
        // article number. EOF is tested too, before a field is read from the row.
        return t.Seek(MdKeyValue(key, 23)) && !t.EOF_() ? t.GetTrimString("ZUSATZ_1") : std::string("<none>");
    };
    Lib().BraskoCopyMatZusatz('M', "001ART-100", "001ART-101");
    EXPECT_EQ(zusatz("001ART-101"), "Farbe: blau");
    // A row under the new key stays as it is; an unknown source copies nothing.
    Lib().BraskoCopyMatZusatz('M', "001ART-200", "001ART-101");
    // Article 999 has no additional data, so there must be no row for 102 afterwards, not even an
    // empty one.
    Lib().BraskoCopyMatZusatz('M', "001ART-999", "001ART-102");
    EXPECT_EQ(zusatz("001ART-101"), "Farbe: blau");
    EXPECT_EQ(zusatz("001ART-102"), "<none>");

    // Takes supplier and number apart, while the copy takes them joined. The copied row under
    // 001ART-101 has to outlive its source, since a copy is a row of its own.
    Lib().BraskoDeleteMatZusatz('M', "001", "ART-100", 1);
    EXPECT_EQ(zusatz("001ART-100"), "<none>");
    EXPECT_EQ(zusatz("001ART-101"), "Farbe: blau");
    // Verifies the file as a whole after rows were both added and removed; the verifier's output
    // is printed if it reports a problem.
    xbase::peer::Run verify = xbase::peer::Verify(suite.mat + "matadd.dbf");
    EXPECT_EQ(verify.rc, 0) << verify.out;
}

TEST_F(MasterDataTest, RegisteringADocumentAssignsItsNumberAndUpdatesTheRow) {
    runtime::TDokumentRec rec{};
    rec.DokTyp = runtime::dtAng;
    rec.Kunde = "10002";
    rec.ProjName = suite.projekt;
    rec.Betreff = "Shop-Bestellung 4711";
    rec.Datum = rtl::EncodeDate(2027, 3, 1);
    // With isNew set and flag 0 the library chooses the number and returns it in rec.Name, which
    // was empty until now.
    ASSERT_TRUE(Lib().BraskoWriteDokument(rec, 0, true));
    // A number of the document's kind, though the register's first row is the project.
    const std::string first = rec.Name.Str();
    EXPECT_EQ(first.substr(0, 1), "A") << first;
    // The copy already carries the number of the first document. Flag 0 with isNew must still give
    // it a new one; with flag 1 the given number would be kept.
    runtime::TDokumentRec second = rec;
    ASSERT_TRUE(Lib().BraskoWriteDokument(second, 0, true));
    EXPECT_NE(second.Name.Str(), first);

    // Net 100 and tax 19 make the total of 119 that is read back below. The record still holds its
    // assigned number, by which the update finds the row.
    rec.Netto = 100;
    rec.USt = 19;
    rec.Betrag = 119;
    rec.Betreff = "Shop-Bestellung 4711 (bezahlt)";
    ASSERT_TRUE(Lib().BraskoWriteDokument(rec, 0, false));
    documents::TNbxDokumentTable t(suite.data);
    ASSERT_TRUE(t.Open());
    t.SetSpeedMode(true);
    t.SetOrder(documents::kTagSIDNAME);
    // The index key is the kind character, "1" for an offer, followed by the number made up for
    // twelve characters. Without the kind the search would not match the key's beginning.
    ASSERT_TRUE(t.Seek("1" + MdKeyValue(first, 12)));
    EXPECT_EQ(t.GetTrimString("BETREFF"), "Shop-Bestellung 4711 (bezahlt)");
    EXPECT_DOUBLE_EQ(t.GetDouble("BETRAG"), 119);
    EXPECT_EQ(t.GetTrimString("KUNDE"), "10002");
    EXPECT_EQ(t.GetTrimString("PROJNAME"), suite.projekt);
    t.Close();

    runtime::TDokumentRec unknown = rec;
    unknown.Name = "A999999";
    // An update needs an existing row. It answers false for an unknown number and does not turn
    // into a registration.
    EXPECT_FALSE(Lib().BraskoWriteDokument(unknown, 0, false));
}

TEST_F(MasterDataTest, ADocumentFileStoresItsRowUnderItsOwnNumber) {
    // Lists the rows as kind, number and subject. Comparing the full list shows a duplicate row,
    // which a search by key would miss. The subject is converted to UTF-8 because the expected
    // texts in this source are UTF-8.
    auto rows = [&] {
        xbase::Table t;
        EXPECT_TRUE(t.Open(suite.data + "dokument.dbf", false, true));
        std::vector<std::string> out;
        for (t.GoTop(); !t.Eof(); t.Skip())
            out.push_back(rtl::Trim(t.GetAnsi("ID")) + rtl::Trim(t.GetAnsi("NAME")) + "|" +
                          rtl::Cp1252ToUtf8(rtl::Trim(t.GetAnsi("BETREFF"))));
        return out;
    };
    runtime::TDokumentRec rec{};
    rec.DokTyp = runtime::dtAng;
    rec.Betreff = "erste Fassung";
    ASSERT_TRUE(Lib().BraskoWriteDokument(rec, 0, true));
    const std::string name = rec.Name.Str();
    // As the document file's update passes it: both flags set, the number kept.
    rec.Betreff = "geändert";
    // The row exists already, so isNew must not add a second one: with flag 1 the number
    // identifies the row and its subject is replaced.
    ASSERT_TRUE(Lib().BraskoWriteDokument(rec, 1, true));
    // The opposite case: no row has this number yet, so the same pair of flags adds one and keeps
    // the number as given instead of assigning the next.
    runtime::TDokumentRec foreign{};
    foreign.DokTyp = runtime::dtAng;
    foreign.Name = "A777777";
    foreign.Betreff = "aus einer Datei";
    ASSERT_TRUE(Lib().BraskoWriteDokument(foreign, 1, true));
    // Three rows in all: the demo's project, the offer after its update, and the foreign document.
    // A fourth would mean that the second write had added instead of updated.
    EXPECT_EQ(rows(), (std::vector<std::string>{"0" + suite.projekt + "|Webshop", "1" + name + "|geändert",
                                                "1A777777|aus einer Datei"}));
}

// The notifications after a document is closed or a register row deleted, the link deletions,
// the follow-up and the stock-sum change: the library keeps none of their data, so none may
// touch a table of the installation (the register rows they name stay as they are). The
// price-group fill gives the caller's record back as it came.
TEST_F(MasterDataTest, NotificationsAndLinkDeletionsLeaveTheDemoTablesAsTheyWere) {
    // A real offer linked to the demo's project, so the calls below name rows that exist; calls on
    // unknown numbers could leave the files alone simply because they found nothing.
    runtime::TDokumentRec offer{};
    offer.DokTyp = runtime::dtAng;
    offer.Kunde = "10001";
    offer.ProjName = suite.projekt;
    offer.Betreff = "Angebot für den Shop";
    ASSERT_TRUE(Lib().BraskoWriteDokument(offer, 0, true));
    const std::string nr = offer.Name.Str();
    // Closes the tables before the first snapshot. Otherwise the writing out of this registration
    // could fall into the first call's round and be counted against that call.
    Lib().BraskoReleaseTables();

    // Every file of the installation, byte for byte.
    auto files = [&] {
        // Maps each file's path below the suite's root to its content. Cutting off the root gives
        // names such as "daten/Daten/dokument.dbf", which the check before the loop looks up.
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(suite.root))
            if (e.is_regular_file())
                out[e.path().string().substr(suite.root.size())] =
                    runtime::testing::ReadAll(e.path().string());
        return out;
    };
    // Exchanges the kind letter at the front of the offer's number: for A777777 the prefix 'K'
    // gives K777777.
    auto linked = [&](char prefix) { return prefix + nr.substr(1); };
    using S3 = rtl::ShortString<3>;
    using S20 = rtl::ShortString<20>;
    struct Call {
        const char* what;
        std::function<void()> run;
    };
    const Call calls[] = {
        // After the offer was closed.
        {"722", [&] { Lib().BraskoDokClosed(0, runtime::dtAng, nr); }},
        {"402", [&] { Lib().BraskoDokUpdateA(runtime::dtAB, nr, 0); }},
        {"406", [&] { Lib().BraskoDokUpdateB(runtime::dtAng, nr, 0); }},
        {"475", [&] { Lib().BraskoSerienNrDokUpdate(runtime::dtAng, nr, 0); }},
        // After its register row was deleted.
        {"402 gelöscht", [&] { Lib().BraskoDokUpdateA(runtime::dtRng, nr, 1); }},
        {"406 gelöscht", [&] { Lib().BraskoDokUpdateB(runtime::dtAng, nr, 1); }},
        {"475 gelöscht", [&] { Lib().BraskoSerienNrDokUpdate(runtime::dtAng, nr, 1); }},
        {"501", [&] { Lib().BraskoDokDeleted(runtime::dtAng, nr, 1); }},
        {"116", [&] { Lib().BraskoDeleteGutLinks(nr); }},
        {"421 E", [&] { Lib().BraskoDeleteDokLinks(18, linked('E')); }},
        {"421 K", [&] { Lib().BraskoDeleteDokLinks(20, linked('K')); }},
        {"421 F", [&] { Lib().BraskoDeleteDokLinks(19, linked('F')); }},
        {"425", [&] { Lib().BraskoDeleteProjLinks(suite.projekt); }},
        {"426", [&] { Lib().BraskoDeleteResPlanLinks(suite.projekt); }},
        {"463", [&] { Lib().BraskoWiedervorlage(13, nr, rtl::EncodeDate(2027, 6, 1)); }},
        {"442 gelöscht", [&] { Lib().BraskoLagerSummeChanged(S3("001"), S20("ART-100"), 0); }},
        {"442 angelegt", [&] { Lib().BraskoLagerSummeChanged(S3("001"), S20("ART-200"), 1); }},
        {"442 unbekannt", [&] { Lib().BraskoLagerSummeChanged(S3("009"), S20("GIBT-ES-NICHT"), 1); }},
    };
    auto before = files();
    // Guards the comparison itself: a snapshot taken from a wrong directory could be empty and
    // would then show no change for any call.
    ASSERT_TRUE(before.count("daten/Daten/dokument.dbf")) << "the register is where the demo keeps it";
    for (const Call& c : calls) {
        c.run();
        Lib().BraskoReleaseTables();  // whatever a call kept open is written out
        auto after = files();
        // Finds files that were changed or removed; the loop after it finds those that were added.
        // Both directions are needed, as a new file is not in the earlier snapshot.
        for (const auto& [name, bytes] : before) {
            auto it = after.find(name);
            EXPECT_TRUE(it != after.end() && it->second == bytes) << c.what << " changed " << name;
        }
        for (const auto& [name, bytes] : after)
            EXPECT_TRUE(before.count(name)) << c.what << " made " << name;
        before = std::move(after);  // each call is judged by what it did itself
    }
    // The rows the calls named are still there, read through the engine.
    for (auto [kind, name, betreff] : {std::tuple{runtime::dtAng, nr, std::string("Angebot für den Shop")},
                                       std::tuple{runtime::dtProj, suite.projekt, std::string("Webshop")}}) {
        runtime::TDokumentRec r{};
        r.DokTyp = kind;
        r.Name = name;
        EXPECT_TRUE(Lib().BraskoReadDokument(r, 0)) << name;
        EXPECT_EQ(r.Betreff.Str(), betreff) << name;
    }

    // The price groups are not kept: the record comes back with only what the caller put in.
    for (char letter : {'I', 'M', 'A'}) {
        runtime::TPositionRec g{};
        // Clears the record as raw memory, padding between members included, because the
        // comparison at the end covers all its bytes.
        std::memset(static_cast<void*>(&g), 0, sizeof g);
        auto* bytes = reinterpret_cast<std::uint8_t*>(&g);
        bytes[0] = static_cast<std::uint8_t>(letter);
        // For 'I' the record also gets a customer number as a length-prefixed string: the length
        // 5, then the five characters of "10001". For 'M' and 'A' the letter is the only byte set.
        if (letter == 'I') {
            bytes[1] = 5;
            std::memcpy(bytes + 2, "10001", 5);
        }
        runtime::TPositionRec given = g;
        Lib().BraskoInitPreisGruppe(g);
        EXPECT_EQ(std::memcmp(&g, &given, sizeof g), 0) << letter;
    }
}

TEST_F(MasterDataTest, TwoProcessesRegisteringGetDistinctNumbers) {
    constexpr int kEach = 100;
    // Runs in a child process, so its outcome travels as the return value that Wait hands back: 0
    // for success, 3 for a failed registration, 4 for a message box that was shown.
    auto body = [&]() {
        for (int i = 0; i < kEach; ++i) {
            runtime::TDokumentRec rec{};
            rec.DokTyp = runtime::dtAng;
            rec.Kunde = "10001";
            if (!Lib().BraskoWriteDokument(rec, 0, true)) return 3;
        }
        // A number the other process took is replaced without asking anybody.
        return Messages().empty() ? 0 : 4;
    };
    pid_t a = tables::testing::Spawn(body);
    // The second process starts before the first is waited for. Waiting in between would run them
    // one after the other, and they would not compete for numbers.
    pid_t b = tables::testing::Spawn(body);
    EXPECT_EQ(tables::testing::Wait(a), 0);
    EXPECT_EQ(tables::testing::Wait(b), 0);

    xbase::Table t;
    ASSERT_TRUE(t.Open(suite.data + "dokument.dbf", false, true));
    std::set<std::string> names;
    int rows = 0;
    for (t.GoTop(); !t.Eof(); t.Skip()) {
        // Leaves out the project that the demo itself registered; only offers are counted.
        if (rtl::Trim(t.GetAnsi("ID")) != "1") continue;
        ++rows;
        names.insert(rtl::Trim(t.GetAnsi("NAME")));
    }
    EXPECT_EQ(rows, 2 * kEach);
    // Both counts are needed: if two documents had received the same number, there would still be
    // 200 rows, but fewer than 200 different names.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(2 * kEach));
}

// The library keeps its tables open between calls: what another handle (as another process
// would) writes meanwhile is seen, and a release closes them for an exclusive use.
TEST_F(MasterDataTest, KeptTablesSeeOtherWritersAndAReleaseClosesThem) {
    runtime::TAdressenRec known{};
    known.Nr = "10001";
    // This read and the registration below make the library open the address table and the
    // register before the other writer starts. Without them the later reads would open the tables
    // afresh and prove nothing about tables kept open.
    ASSERT_TRUE(Lib().BraskoReadAdresse(known, 0));
    runtime::TDokumentRec mine{};
    mine.DokTyp = runtime::dtAng;
    mine.Kunde = "10001";
    ASSERT_TRUE(Lib().BraskoWriteDokument(mine, 0, true));

    // A second library with tables of its own that is not installed, so Lib() still means the
    // first one; it is called directly.
    TMasterData other(TMdDirs{suite.data, suite.adr, suite.mat, suite.lager});
    runtime::TAdressenRec added{};
    added.Nr = "77001";
    added.Name = "Neu von nebenan";
    ASSERT_EQ(other.BraskoWriteAdresseEx(added, 0), TBraskoAdrWrite::Created);
    // Starts from the stored record and changes just the town. The name has to stay the same, or
    // the write would be refused as a different customer's.
    runtime::TAdressenRec renamed = known;
    renamed.Ort = "Anderswo";
    ASSERT_EQ(other.BraskoWriteAdresseEx(renamed, 0), TBraskoAdrWrite::Refreshed);
    runtime::TDokumentRec theirs = mine;
    theirs.Name = "";
    ASSERT_TRUE(other.BraskoWriteDokument(theirs, 0, true));
    EXPECT_NE(theirs.Name.Str(), mine.Name.Str());

    runtime::TAdressenRec r{};
    r.Nr = "77001";
    ASSERT_TRUE(Lib().BraskoReadAdresse(r, 0));
    EXPECT_EQ(r.Name.Str(), "Neu von nebenan");
    std::string such;
    // The new address was written without a search name, so what counts here is that the number is
    // found, not the text.
    EXPECT_TRUE(Lib().BraskoAdresseSuchName("77001", such));
    r = {};
    r.Nr = "10001";
    ASSERT_TRUE(Lib().BraskoReadAdresse(r, 0));
    EXPECT_EQ(r.Ort.Str(), "Anderswo");
    runtime::TDokumentRec seen{};
    seen.DokTyp = runtime::dtAng;
    seen.Name = theirs.Name;
    ASSERT_TRUE(Lib().BraskoReadDokument(seen, 0));
    // The next number follows the other writer's.
    runtime::TDokumentRec next = mine;
    next.Name = "";
    ASSERT_TRUE(Lib().BraskoWriteDokument(next, 0, true));
    // The library has to skip both numbers given out so far: its own earlier one and the one that
    // the other writer took after it.
    EXPECT_NE(next.Name.Str(), theirs.Name.Str());
    EXPECT_NE(next.Name.Str(), mine.Name.Str());

    // The other library must let go first. Its open tables would also block the exclusive opening,
    // and the two loops below would then say nothing about the first library.
    other.BraskoReleaseTables();
    const char* const files[] = {"mdadress.dbf", "dokument.dbf"};
    for (const char* file : files) {
        // Declared inside the loop, so each table is closed again at the end of its round; an
        // exclusive handle left open would get in the way of the read at the end.
        xbase::Table t;
        EXPECT_FALSE(t.Open(suite.data + file, true)) << file << " is kept open";
    }
    Lib().BraskoReleaseTables();
    for (const char* file : files) {
        xbase::Table t;
        // The same opening that failed before now succeeds, so the release alone made the
        // difference.
        EXPECT_TRUE(t.Open(suite.data + file, true)) << file << " is still open after the release";
    }
    // Released tables open again on the next call.
    r = {};
    r.Nr = "77001";
    EXPECT_TRUE(Lib().BraskoReadAdresse(r, 0));
}

// --- Pickers -----------------------------------------------------------------------------------

// A window that keeps the records handed to it.
class TOwner : public vcl::TForm {
  public:
    TOwner() : vcl::TForm(nullptr) {}
    void WndProc(vcl::TMessage& m) override {
        if (m.Msg == tables::WM_TRANS_ADRESSE && m.WParam) {
            // The message carries the address of the record in WParam. It is copied while the
            // message is being handled, so the test doesn't depend on how long the sender keeps
            // the record.
            std::memcpy(&adr, reinterpret_cast<const void*>(m.WParam), sizeof adr);
            ++received;
        }
        if (m.Msg == tables::WM_TRANS_POSITION && m.WParam) {
            std::memcpy(&pos, reinterpret_cast<const void*>(m.WParam), sizeof pos);
            ++received;
        }
        if (m.Msg == runtime::kBraskoMsgMatGruppe && m.WParam) {
            std::memcpy(&gruppe, reinterpret_cast<const void*>(m.WParam), sizeof gruppe);
            // The group's entries come as an array in LParam beside the group record. Its length
            // is PosCount of the record just copied, so the copy has to be made first; with a null
            // pointer no entry is read.
            const auto* entries = reinterpret_cast<const warehouse::TLaRefPosRec*>(m.LParam);
            for (int i = 0; entries && i < gruppe.PosCount; ++i)
                members.push_back(entries[i].Nr.Str());
            ++received;
        }
        if (m.Msg == tables::WM_TRANS_DOKUMENT && m.WParam) {
            std::memcpy(&dok, reinterpret_cast<const void*>(m.WParam), sizeof dok);
            ++received;
        }
        // Messages handled above are passed on as well, so the form goes on behaving like any
        // other window.
        vcl::TForm::WndProc(m);
    }
    runtime::TAdressenRec adr{};
    runtime::TDokumentRec dok{};
    runtime::TPositionRec pos{};
    warehouse::TLaRefRec gruppe{};
    std::vector<std::string> members;  // article numbers of the group's entries handed beside it
    // Counts the records handed over, so a test can tell one message from two with the same
    // content and from none at all.
    int received = 0;
};

TEST_F(MasterDataTest, APickerScriptedToTheSecondRowHandsThatRowBack) {
    TOwner owner;
    // The first argument is the owner's window handle, the address to which the picker sends the
    // chosen record.
    auto rec =
        runtime::MakeBraskoCallRec(static_cast<std::uint32_t>(owner.Handle()), "Kunde auswählen", 0, "");
    std::vector<std::string> shown;
    // Queued before the dialog is opened, since the call below returns only when the modal window
    // has closed; the script acts as the user in the meantime.
    inst.dialogs->QueueModal([&](vcl::TForm& f) {
        // A cast to a reference throws std::bad_cast if another form has opened, so the script
        // cannot go on with a wrong window.
        auto& picker = dynamic_cast<TMdPickerForm&>(f);
        EXPECT_EQ(picker.Caption(), "Kunde auswählen");
        for (const TPickRow* r : picker.Shown())
            shown.push_back(r->cells.front());
        // Rows of the grid count from 1, so row 2 is the second address, 10002.
        picker.Grid->SelectRow(2);
        picker.Button_Ok->Click();
        // The click on the button ends the dialog; mrNone adds no result of the script's own. A
        // script that returns mrCancel closes the window by that value instead.
        return vcl::mrNone;
    });
    ASSERT_TRUE(Lib().BraskoAddressDialog(&rec));
    EXPECT_EQ(shown, (std::vector<std::string>{"10001", "10002", "10003"}));
    // The choice comes back on two ways: the key in the call record and the full address in the
    // message to the owner.
    EXPECT_EQ(rec.SuchText.Str(), "10002");
    EXPECT_EQ(owner.received, 1);
    EXPECT_EQ(owner.adr.Nr.Str(), "10002");
    EXPECT_EQ(owner.adr.Name.Str(), "Beispiel AG");
}

TEST_F(MasterDataTest, TheMaterialPickerHandsTheArticleBack) {
    TOwner owner;
    auto rec = runtime::MakeBraskoCallRec(static_cast<std::uint32_t>(owner.Handle()), "", 0, "");
    inst.dialogs->QueueModal([&](vcl::TForm& f) {
        auto& picker = dynamic_cast<TMdPickerForm&>(f);
        EXPECT_EQ(picker.Shown().size(), 2u);
        picker.Grid->SelectRow(2);
        // Calls the grid's double-click handler directly; it must choose the selected row just as
        // the Ok button does.
        picker.Grid->OnDblClick(picker.Grid);
        return vcl::mrNone;
    });
    ASSERT_TRUE(Lib().BraskoMaterialDialog(&rec));
    EXPECT_EQ(owner.pos.Nr.Str(), "ART-200");
    EXPECT_EQ(owner.pos.Lief_Gew.Str(), "001");
    // The call record gets the bare article number. The supplier, which is the other half of the
    // article's key, is found only in the position record.
    EXPECT_EQ(rec.SuchText.Str(), "ART-200");
}

TEST_F(MasterDataTest, TheGroupPickerHandsTheShopsGroupBack) {
    TOwner owner;
    auto rec =
        runtime::MakeBraskoCallRec(static_cast<std::uint32_t>(owner.Handle()), "Gruppe auswählen", 0, "");
    inst.dialogs->QueueModal([&](vcl::TForm& f) {
        auto& picker = dynamic_cast<TMdPickerForm&>(f);
        EXPECT_EQ(picker.Shown().size(), 1u);  // groups only, not the members' reference rows
        // No row is selected first: the first one is already chosen when the window opens, so Ok
        // alone hands it back.
        picker.Button_Ok->Click();
        return vcl::mrNone;
    });
    ASSERT_TRUE(Lib().BraskoMatGruppeDialog(&rec));
    EXPECT_EQ(owner.received, 1);
    // The value the shop connector's settings take is built from the chosen group.
    EXPECT_EQ(warehouse::LaRefKey(owner.gruppe.ID.Str(), owner.gruppe.Typ.Str(), owner.gruppe.Prfx.Str(),
                                  owner.gruppe.Nr.Str()) +
                  ";" + owner.gruppe.KurzText.Str(),
              suite.gruppe);
    // The count in the record and the number of entries received beside it must agree, as a
    // receiver uses the count to walk through the entries.
    EXPECT_EQ(owner.gruppe.PosCount, 2);
    EXPECT_EQ(owner.members.size(), 2u);
}

TEST_F(MasterDataTest, TheDemoWarehouseHoldsTheStockOfBothArticles) {
    // The stock sums over the storage places, read with the engine.
    xbase::Table t;
    ASSERT_TRUE(t.Open(suite.lager + "LaSum.dbf", false, true));
    std::map<std::string, double> ist;
    for (t.GoTop(); !t.Eof(); t.Skip())
        ist[rtl::Trim(t.GetAnsi("LIEF")) + "/" + rtl::Trim(t.GetAnsi("NR"))] = t.GetDouble("IST");
    // The keys are supplier and article number. The map keeps one value for each, so a second row
    // of the same article would replace the first and not be added to it.
    EXPECT_EQ(ist, (std::map<std::string, double>{{"001/ART-100", 15}, {"001/ART-200", 40}}));
}

TEST_F(MasterDataTest, WithoutACallRecordThePickersAreBrowseWindows) {
    using M = runtime::IBraskoMasterData;
    struct Case {
        const char* what;
        bool (M::*call)(runtime::TBraskoCallRec*);
        std::vector<std::string> rows;  // the keys shown
    };
    // The accounts picker shows 1200 too, although BraskoFillKonten leaves it out of its list: the
    // picker offers all accounts, the list just those for revenue.
    const Case cases[] = {
        {"23 Kostenstellen", &M::BraskoKostenstellenDialog, {"100", "200"}},
        {"6 Zeitregime", &M::BraskoZeitRegimeDialog, {"STD", "TZ"}},
        {"11 Floskeln", &M::BraskoFloskelDialog, {"001"}},
        {"25 Konten", &M::BraskoKontenDialog, {"1200", "8300", "8400"}},
        {"5 Personal", &M::BraskoPersonalDialog, {"1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> shown;
        inst.dialogs->QueueModal([&](vcl::TForm& f) {
            for (const TPickRow* r : dynamic_cast<TMdPickerForm&>(f).Shown())
                shown.push_back(r->cells.front());
            return vcl::mrCancel;
        });
        // Without a call record there is no owner to send a row to and no field for the key, so
        // the answer is false; the window opens all the same, as the rows collected by the script
        // show.
        EXPECT_FALSE((Lib().*c.call)(nullptr)) << c.what;
        EXPECT_EQ(shown, c.rows) << c.what;
    }
}

TEST_F(MasterDataTest, ACancelledPickerChangesNothing) {
    TOwner owner;
    // The search text is the town of address 10002 written in lower case. It leaves one of the
    // three addresses, so the search ignores case and looks beyond the number.
    auto rec = runtime::MakeBraskoCallRec(static_cast<std::uint32_t>(owner.Handle()), "", 0, "hamburg");
    const runtime::TBraskoCallRec before = rec;
    std::size_t shown = 0;
    inst.dialogs->QueueModal([&](vcl::TForm& f) {
        auto& picker = dynamic_cast<TMdPickerForm&>(f);
        shown = picker.Shown().size();  // the search text narrows the rows
        // A row is selected before the cancel, so the test shows that a selection alone hands
        // nothing over.
        picker.Grid->SelectRow(1);
        picker.Button_Cancel->Click();
        return vcl::mrNone;
    });
    EXPECT_FALSE(Lib().BraskoAddressDialog(&rec));
    EXPECT_EQ(shown, 1u);
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0);
    EXPECT_EQ(owner.received, 0);
}

TEST_F(MasterDataTest, AFavouriteEditTakesTheKeyItsPickerChose) {
    // The edit's button opens the library's picker; the second row chosen there must become
    // the edit's text, which only the picker's message to the edit can bring.
    struct Case {
        ui::TFavoritTyp typ;
        std::string second;
    };
    // The value in the second row depends on what the picker lists. For the revenue account type
    // it is 8300, after 1200; if the list held revenue accounts alone, it would be 8400.
    const Case cases[] = {
        {ui::ftKtoRAErloes, "8300"},
        {ui::ftKST, "200"},
        {ui::ftZeitRegime, "TZ"},
        {ui::ftProjekt, ""},  // one project only: the first row stays chosen
    };
    for (const Case& c : cases) {
        vcl::TForm form(nullptr);
        // The form is the edit's owner and deletes it at the end of the round, so there is no
        // delete here.
        auto* e = new ui::TNbxFavoritEdit(&form);
        e->SetParent(&form);
        e->SetFavoritTyp(c.typ);
        e->SetLabelCaption("Wert");
        e->SetLeftControlType(ui::TLeftControlType::lctButton);
        form.Show();
        inst.dialogs->QueueModal([&](vcl::TForm& f) {
            auto& picker = dynamic_cast<TMdPickerForm&>(f);
            // An empty expectation marks the project case: there is just one row, so row 1 is
            // taken instead of row 2.
            picker.Grid->SelectRow(c.second.empty() ? 1 : 2);
            picker.Button_Ok->Click();
            return vcl::mrNone;
        });
        e->LeftButton()->Click();
        // A project's number appears in its display form, so the expected text goes through the
        // same formatting; the other types show the key as it is.
        EXPECT_EQ(e->Text(), c.second.empty()
                                 ? documents::DokNumberDisplayText(runtime::dtProj, suite.projekt)
                                 : c.second)
            << c.typ;
    }
}

TEST_F(MasterDataTest, TheProjectPickerHandsTheRegisterRowBack) {
    TOwner owner;
    auto rec = runtime::MakeBraskoCallRec(static_cast<std::uint32_t>(owner.Handle()), "Projekt", 0x100, "");
    inst.dialogs->QueueModal([&](vcl::TForm& f) {
        auto& picker = dynamic_cast<TMdPickerForm&>(f);
        EXPECT_EQ(picker.Shown().size(), 1u);
        picker.Button_Ok->Click();
        return vcl::mrNone;
    });
    ASSERT_TRUE(Lib().BraskoProjektDialog(&rec));
    // The owner gets the register's row as a document record. The subject is checked besides the
    // number to show that more than the key was filled in.
    EXPECT_EQ(owner.dok.Name.Str(), suite.projekt);
    EXPECT_EQ(owner.dok.Betreff.Str(), "Webshop");
}

// --- Login -------------------------------------------------------------------------------------

TEST_F(MasterDataTest, LoginAcceptsTheDemoPasswordAndRefusesAWrongOne) {
    runtime::TVrOptions options;
    // The library keeps the pointer and the login stores the user in these options, so the object
    // must exist for as long as the library may use it.
    Lib().BraskoInit(&options, 0);
    std::vector<std::string> boxesWhileOpen;
    inst.dialogs->QueueModal([&](vcl::TForm& f) {
        auto& login = dynamic_cast<TMdLoginForm&>(f);
        login.Edit_Name->UserTypes("demo");
        login.Edit_Kennwort->UserTypes("falsch");
        // The first attempt has the wrong password: the window stays open without a result and the
        // password field is emptied. The name is not typed again, so the second attempt also shows
        // that it was kept.
        login.Button_Ok->Click();
        EXPECT_EQ(f.ModalResult(), vcl::mrNone);
        EXPECT_TRUE(login.Edit_Kennwort->Text().empty());
        login.Edit_Kennwort->UserTypes(kPassword);
        // The edit shows no character of it.
        auto* line = qobject_cast<QLineEdit*>(login.Edit_Kennwort->Widget());
        // displayText is what the Qt edit shows on screen, whereas text() would return the typed
        // characters even in a masked field.
        EXPECT_TRUE(line && line->displayText().toStdString() != kPassword);
        login.Button_Ok->Click();
        return vcl::mrNone;
    });
    ASSERT_TRUE(Lib().BraskoLogin(0, true));
    // Exactly one message, for the wrong attempt; the successful one adds none. The text does not
    // tell whether the name or the password was wrong.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Benutzername oder Kennwort ist falsch."}));
    const runtime::TUserRec& u = options.GetUserRec();
    EXPECT_EQ(u.Name.Str(), "demo");
    EXPECT_EQ(u.Nr.Str(), "001");
    EXPECT_TRUE(u.UsePass);
    // The record says that the user has a password but does not carry it, so code that reads the
    // options cannot pass it on.
    EXPECT_TRUE(u.Pass.IsEmpty());
    EXPECT_TRUE(options.UserHatRecht(runtime::urOpenDokBearb, false));

    // A cancelled login logs nobody in.
    runtime::TVrOptions other;
    // From here on the library uses these options. The user from the first login stays in the
    // earlier object and cannot be mistaken for a result of the cancelled one.
    Lib().BraskoInit(&other, 0);
    inst.dialogs->QueueModal(vcl::mrCancel);
    EXPECT_FALSE(Lib().BraskoLogin(0, true));
    EXPECT_TRUE(other.GetUserRec().Name.IsEmpty());

    // The password is in no box and in no file of the installation.
    for (const std::string& m : Messages())
        EXPECT_EQ(m.find(kPassword), std::string::npos);
    // Searches from the installation's root, not just the data directory, and reads whole files,
    // so tables, settings and any file written during the login are covered.
    for (const auto& e : std::filesystem::recursive_directory_iterator(inst.root.Path())) {
        if (!e.is_regular_file()) continue;
        EXPECT_EQ(runtime::testing::ReadAll(e.path().string()).find(kPassword), std::string::npos)
            << e.path();
    }
}

TEST_F(MasterDataTest, LoginChecksTheStoredHash) {
    struct Case {
        const char* name;
        const char* password;
        bool ok;
    };
    // The name is compared without regard to case, the password with it. An empty password does
    // not open an account that has one, and neither an unknown nor an empty name gets in.
    const Case cases[] = {
        {"demo", kPassword, true}, {"DEMO", kPassword, true},  {"demo", "sommer-2027!", false},
        {"demo", "", false},       {"gast", kPassword, false}, {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckLogin(suite.data, c.name, c.password, nullptr), c.ok) << c.name << "/" << c.password;
    // A user without a password logs in with an empty one only.
    ASSERT_TRUE(WriteUser(suite.data, "gast", "002", "G", "", "F"));
    EXPECT_TRUE(CheckLogin(suite.data, "gast", "", nullptr));
    // For a user without a password, any typed text is a wrong password; the missing one does not
    // mean that everything is accepted.
    EXPECT_FALSE(CheckLogin(suite.data, "gast", "x", nullptr));
}

}  // namespace
}  // namespace masterdata
