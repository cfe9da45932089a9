// The variable sets of the report wrapper as a report project sees them: names, kinds and order
// of the general set and of an address, a staff member and a document, with the rules of the
// single values (salutation, travel zone, document number, amounts, blobs).

#include <gtest/gtest.h>

#include "launcher/LauncherTest_testutil.h"
#include "platform/report/ReportTypes.h"
#include "platform/rtl/DateTime.h"

namespace launcher {
namespace {

using report::TDefineKind;

// One recorded variable, reduced to what the tests compare. The value is the text that the
// recording backend keeps, also for numbers and dates.
struct Var {
    std::string name;  // without the prefix
    std::string kind;  // text, number, date, bool, rtf
    std::string value;
};

// Runs a real print job against a recording backend and reads back what was defined, so that the
// tests see names, kinds, order and values as a report project would.
class NbxLLVarsTest : public testing::LauncherTest {
  protected:
    // The variables under `prefix` that `define` makes in a job's variables callback. `used`:
    // the names the project uses (unset: the test project's).
    std::vector<Var> Run(const std::string& prefix, const std::function<void(TNbxLL&)>& define,
                         std::optional<std::vector<std::string>> used = std::nullopt) {
        TNbxLL ll;
        // Both flags are copied into the wrapper before the job starts, because the sets read them
        // while they define. A test changes the fixture members and calls Run again to see the
        // other mode.
        ll.IsEuro = isEuro;
        ll.EvaluateExpressionMode = evaluateMode;
        report::TRecordingBackend rec;
        // Unset and empty differ here. Unset leaves the names to the test project; an empty list
        // is a project that uses no names at all.
        rec.usedNames = std::move(used);
        ll.Engine().SetBackend(&rec);
        // The callback defines the set under test and then flags the record as the last one, so
        // that the job ends after it.
        ll.OnDefineVariables = [&](TNbxLL& l, report::TDefineCall&) {
            define(l);
            l.SetLastRecord(true);
        };
        // The job must end with 0. An EXPECT does not stop the run, so a failed job also shows
        // what was recorded up to then.
        EXPECT_EQ(ll.PrintList("testliste.xml", false, false), 0);
        std::vector<Var> out;
        // The dot belongs to the comparison: with the prefix "P" the names under "Pos" or "Pers"
        // do not match.
        const std::string head = prefix + ".";
        // The second test drops names that have a further dot after the prefix. For "Allgemein"
        // this keeps Allgemein.Ort and drops Allgemein.Path.Adressen, which a run with the prefix
        // "Allgemein.Path" finds. The order of definition is kept.
        for (const auto& d : rec.DefinesOf(TDefineKind::Variables, 0))
            if (d.name.rfind(head, 0) == 0 && d.name.find('.', head.size()) == std::string::npos)
                out.push_back({d.name.substr(head.size()), report::TypeName(d.type), d.value});
        return out;
    }
    // Joins name and kind, as in "km:number", so that one comparison of lists covers names, kinds
    // and order together.
    static std::vector<std::string> Names(const std::vector<Var>& vars) {
        std::vector<std::string> out;
        for (const Var& v : vars)
            out.push_back(v.name + ":" + v.kind);
        return out;
    }
    // Returns a marker for a missing variable, so that a test can tell it from one that exists
    // with an empty value. Of several variables with the same name the first counts.
    static std::string Value(const std::vector<Var>& vars, const std::string& name) {
        for (const Var& v : vars)
            if (v.name == name) return v.value;
        return "<none>";
    }
    // GoogleTest builds a new fixture for each test, so a changed flag does not reach the next
    // one.
    bool isEuro = true;
    bool evaluateMode = false;
};

// Cuts at blanks and skips empty pieces: "a  b" gives "a" and "b". It lets the expected lists be
// written as running text, but cannot hold names that contain a blank themselves, such as "MatVK
// gültig".
std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = s.find(' ', start);
        if (end == std::string::npos) end = s.size();
        if (end > start) out.push_back(s.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The callback defines nothing here, since its record is null. The general set appears all the
// same, because the job defines it by itself.
TEST_F(NbxLLVarsTest, GeneralSetNamesKindsAndValues) {
    auto vars = Run("Allgemein", [&](TNbxLL& l) { l.DefineAdrRecVars(nullptr, "Adr", true); });
    EXPECT_EQ(
        Names(vars),
        Split("Währung:text Firmenanschrift:text Firmenname:text Erstellungsort:text Name1:text Name2:text "
              "Strasse:text PLZ:text Ort:text Land:text Tel:text Fax:text EMail:text UStIdNr:text "
              "Mandant:text Benutzer:text BenutzerKurz:text Anzahl:number NumFmtStr:text "
              "BezeichnungProjekt:text BezeichnungKostenart:text KupferTagesnotierung:number"));
    EXPECT_EQ(Value(vars, "Firmenname"), "Muster GmbH");
    EXPECT_EQ(Value(vars, "Ort"), "Musterstadt");
    EXPECT_EQ(Value(vars, "BenutzerKurz"), "TU");
    EXPECT_EQ(Value(vars, "NumFmtStr"), "--- --- --&.&&");
    // Numbers are recorded as text with five decimals, and no records are counted in this job.
    EXPECT_EQ(Value(vars, "Anzahl"), "0.00000");
    // The directories need a run of their own, because the filter of Run hides names below a
    // deeper prefix.
    auto paths = Run("Allgemein.Path", [](TNbxLL&) {});
    EXPECT_EQ(Names(paths), Split("Adressen:text Material:text Leistung:text Jumbo:text Floskel:text"));
    // The test services supply the directory, so the value is compared with theirs and not with a
    // fixed path.
    EXPECT_EQ(Value(paths, "Adressen"), services.dir);
    // A nil record defines nothing.
    EXPECT_TRUE(Run("Adr", [](TNbxLL& l) { l.DefineAdrRecVars(nullptr, "Adr", true); }).empty());
    EXPECT_TRUE(Run("P", [](TNbxLL& l) { l.DefinePosRecVars(nullptr, "P", 1, true); }).empty());
}

// An address with a few filled fields. The braces set the rest to zero or empty, and the tests
// rely on that: SteuerKZ stays the character 0 and the follow-up date stays 0.
runtime::TAdressenRec Meier() {
    runtime::TAdressenRec a{};
    a.ID = 'K';
    a.Nr = "10001";
    a.Such = "MEIER";
    a.Name = "Meier Bau";
    a.HerrFrau = "Herr";
    a.Ansprech = "Meier";
    a.Ort = "Köln";
    a.Rabatt = 3;
    a.BruttoFakt = true;
    a.ZahlArt = 'U';
    // The distance matters for the zone test, whose lookup gives "B" up to 50.
    a.km = 42;
    a.Geburtstag = rtl::EncodeDate(1970, 5, 17);
    // The half is noon of that day. It shows that the time of day does not get into the date
    // variable.
    a.Changed = rtl::EncodeDate(2040, 1, 2) + 0.5;
    return a;
}

// Fixes the whole address set. Since order is part of the contract, the list is compared as a
// whole and not name by name.
TEST_F(NbxLLVarsTest, AddressSetNamesKindsAndOrder) {
    const runtime::TAdressenRec a = Meier();
    // The first text is the remark, the second the message.
    TLLBlobs blobs{"Bemerkung im Klartext", "Meldung"};
    // The project uses the zone and one form of each blob. The list must therefore contain
    // Fahrzone, BemerkungASCII and Meldung, but neither Bemerkung nor MeldungASCII.
    auto vars = Run(
        "Adr", [&](TNbxLL& l) { l.DefineAdrRecVars(&a, "Adr", true, &blobs); },
        std::vector<std::string>{"Adr.Fahrzone", "Adr.BemerkungASCII", "Adr.Meldung"});
    // Each piece starts with a blank, so that the text can be joined directly to the name before
    // it.
    std::string zusatz;
    for (int i = 1; i <= 10; ++i)
        zusatz += " Zusatz" + std::to_string(i) + ":text";
    // The kind shows which call made the variable: IBAN is text, Skonto a number, BruttoFakt a
    // bool. Meldung is of the kind rtf while its plain twin would be text.
    EXPECT_EQ(
        Names(vars),
        Split("ID:text Nr:text Such:text Firma_Titel:text Name1:text Name2:text Ansprech:text Anrede:text "
              "BriefAnrede:text Strasse:text PLZ:text Ort:text Land:text Tel:text Fax:text Funk_priv:text "
              "Branche:text Typ:text BLZ:text Bank:text Konto:text KontoInhaber:text IBAN:text SWIFT:text "
              "SEPAMandat:text SEPAMandatDatum:date eMail:text WWW:text BruttoFakt:bool Rabatt:number "
              "Skonto:number SkontoTage:number PreisGrp:text ZahlArt:text ZahlZiel:number RechAnschr:text "
              "RechAnschrBenutzen:text LiefAnschr:text VertreterNr:text Vermittler:text EigenKdNr:text "
              "SteuerKZ:text UstIDNr:text E_Rechnung:text eMail_E_Rechnung:text Kennzeichen:text" +
              zusatz +
              " km:number Fahrzone:text Geburtstag:date AnlageDatum:date KontaktDatum:date "
              "Wiedervorlage:date WiedervorlageZeit:text DATEV-Nr:text Inaktiv:bool ÄnderDatum:date "
              "BemerkungASCII:text Meldung:rtf"));
    EXPECT_EQ(Value(vars, "ID"), "K");
    EXPECT_EQ(Value(vars, "ZahlArt"), "U");
    EXPECT_EQ(Value(vars, "SteuerKZ"), "");  // character 0: no text
    EXPECT_EQ(Value(vars, "Ort"), "Köln");
    EXPECT_EQ(Value(vars, "Rabatt"), "3.00000");
    // A bool is recorded as "1" when it is true.
    EXPECT_EQ(Value(vars, "BruttoFakt"), "1");
    // Dates are recorded as year, month and day without separators.
    EXPECT_EQ(Value(vars, "Geburtstag"), "19700517");
    EXPECT_EQ(Value(vars, "ÄnderDatum"), "20400102");  // after November 2036 still a date
    // A date of 0 means no date and gives empty text, not the first day of the calendar.
    EXPECT_EQ(Value(vars, "Wiedervorlage"), "");
    EXPECT_EQ(Value(vars, "Fahrzone"), "");  // no lookup installed
    EXPECT_EQ(Value(vars, "BemerkungASCII"), "Bemerkung im Klartext");
}

// Covers the parts of the address set that depend on the content of the record or on the project:
// the two texts for the salutation, the zone and the choice of blobs.
TEST_F(NbxLLVarsTest, AddressSalutationsZoneAndBlobs) {
    // The inputs are herrFrau and name, the expected texts are ansprech and anrede.
    struct Case {
        const char* herrFrau;
        const char* name;
        const char* ansprech;
        const char* anrede;
    };
    // The rows cover both endings, the comparison without regard to case, and the empty fields. In
    // the fourth row the ending brings one blank and the name another, so two stand between "e"
    // and "Meier". In the last row the blank before the empty name remains at the end.
    const Case cases[] = {
        {"Herr", "Meier", "Herr Meier", "er Herr Meier"},
        {"HERR", "Meier", "HERR Meier", "er HERR Meier"},
        {"Frau", "Meier", "Frau Meier", "e Frau Meier"},
        {"", "Meier", " Meier", "e  Meier"},
        {"", "", " ", "e Damen und Herren "},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share the same two checks.
        SCOPED_TRACE(std::string(c.herrFrau) + "/" + c.name);
        runtime::TAdressenRec a = Meier();
        a.HerrFrau = c.herrFrau;
        a.Ansprech = c.name;
        auto vars = Run("Adr", [&](TNbxLL& l) { l.DefineAdrRecVars(&a, "Adr", false); });
        EXPECT_EQ(Value(vars, "Ansprech"), c.ansprech);
        EXPECT_EQ(Value(vars, "Anrede"), c.anrede);
    }
    // The zone lookup runs only for a project that shows the zone.
    std::vector<int> asked;
    // The lookup notes each distance it is asked for, so the test can check the calls as well as
    // the result. The 42 km of the address lie within its limit of 50 and give "B".
    SetTravelZoneLookup([&](int km) {
        asked.push_back(km);
        return km <= 50 ? std::string("B") : std::string();
    });
    const runtime::TAdressenRec a = Meier();
    // The empty list is a project that uses no names, so the variable must be missing altogether,
    // not just empty.
    EXPECT_EQ(Value(Run(
                        "Adr", [&](TNbxLL& l) { l.DefineAdrRecVars(&a, "Adr", false); },
                        std::vector<std::string>{}),
                    "Fahrzone"),
              "<none>");
    // The missing variable alone would not prove that the lookup was left alone; the empty list of
    // calls does.
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Value(Run(
                        "Adr", [&](TNbxLL& l) { l.DefineAdrRecVars(&a, "Adr", false); },
                        std::vector<std::string>{"Adr.Fahrzone"}),
                    "Fahrzone"),
              "B");
    // Exactly one call, with the km value of the record.
    EXPECT_EQ(asked, (std::vector<int>{42}));
    // Blob variables: only when blobs are there, not in expression mode, and only those used.
    TLLBlobs blobs{"Text", "Hinweis"};
    // A project that uses both forms of both blobs, so that a missing name below can be put down
    // to the flags.
    const std::vector<std::string> all{"Adr.Bemerkung", "Adr.BemerkungASCII", "Adr.Meldung",
                                       "Adr.MeldungASCII"};
    // Sets the expression mode for the next run and returns the blob variables in the order of
    // definition. The test for the start of the name catches both forms, RTF and plain.
    auto blobNames = [&](bool available, bool evaluate, std::vector<std::string> used) {
        evaluateMode = evaluate;
        std::vector<std::string> out;
        for (const Var& v : Run(
                 "Adr", [&](TNbxLL& l) { l.DefineAdrRecVars(&a, "Adr", available, &blobs); }, used))
            if (v.name.rfind("Bemerkung", 0) == 0 || v.name.rfind("Meldung", 0) == 0) out.push_back(v.name);
        return out;
    };
    // With blobs there and all four names used, the RTF form comes before the plain one, and the
    // remark before the message.
    EXPECT_EQ(blobNames(true, false, all), Split("Bemerkung BemerkungASCII Meldung MeldungASCII"));
    // One used name is enough to define that form without its twin and without the other blob.
    EXPECT_EQ(blobNames(true, false, {"Adr.MeldungASCII"}), Split("MeldungASCII"));
    // The flag for available blobs wins, although texts are handed in and all names are used.
    EXPECT_TRUE(blobNames(false, false, all).empty());
    // Expression mode suppresses the blobs of an address even when they are available and used.
    EXPECT_TRUE(blobNames(true, true, all).empty());
}

// Fixes the staff set and checks that the number of the employers' liability insurance and the
// health insurance number come from different fields.
TEST_F(NbxLLVarsTest, StaffSetNamesKindsAndItsOwnEmployersLiabilityNumber) {
    runtime::TPersonalRec p{};
    p.ID = 'P';
    p.Nr = "007";
    p.Name = "Schmidt";
    // The two rates differ, so a mix-up of the currencies would show in LohnsatzEK.
    p.LohnsatzEK = 20;
    p.ELohnsatzEK = 10;
    // Two clearly different values, so that neither variable can take the other's field unnoticed.
    p.KVNr = "KV-123";
    p.BerGenNr = "BG-9";
    p.Eintritt = rtl::EncodeDate(2020, 4, 1);
    p.Inaktiv = true;
    TLLBlobs blobs{"arbeitet montags nicht", ""};
    auto vars = Run("Pers", [&](TNbxLL& l) { l.DefinePersRecVars(&p, "Pers", true, &blobs); });
    // The name inaktiv is written in lower case here, unlike in the address and contact sets, and
    // the comparison is exact. Bemerkung is plain text with no RTF form.
    EXPECT_EQ(Names(vars),
              Split("ID:text Pers-Nr:text Adr-Nr:text Name:text Tätigkeit:text Tel:text Fax:text EMail:text "
                    "LohnsatzEK:number Lohnsatz1:number Lohnsatz2:number Lohnsatz3:number Stundenlohn:number "
                    "Gehalt:number Produktivität:number Lohngruppe:text Qualifikation:text Zeitregime:text "
                    "UrlaubAnspruch:number UrlaubVorjahr:number UrlaubGewährt:number SonderUrlaub:number "
                    "DatumEintritt:date DatumAustritt:date Überstunden:number Monatssoll:number KV-Nr:text "
                    "SV-Nr:text Berufsgen-Nr:text Steuer_ID:text Zusatz1:text Zusatz2:text Zusatz3:text "
                    "Zusatz4:text Zusatz5:text inaktiv:bool Bemerkung:text"));
    EXPECT_EQ(Value(vars, "KV-Nr"), "KV-123");
    EXPECT_EQ(Value(vars, "Berufsgen-Nr"), "BG-9");
    EXPECT_EQ(Value(vars, "LohnsatzEK"), "10.00000");  // the euro rate for a euro report
    EXPECT_EQ(Value(vars, "DatumEintritt"), "20200401");
    EXPECT_EQ(Value(vars, "inaktiv"), "1");
    EXPECT_EQ(Value(vars, "Bemerkung"), "arbeitet montags nicht");
    // Expression mode leaves the staff member's remark in.
    evaluateMode = true;
    // The staff remark is defined without a look at the mode, so the result has to equal that of
    // the run before.
    EXPECT_EQ(
        Value(Run("Pers", [&](TNbxLL& l) { l.DefinePersRecVars(&p, "Pers", true, &blobs); }), "Bemerkung"),
        "arbeitet montags nicht");
}

// Both sets define their remark without checking expression mode and without asking for use. The
// test sets both against them: the mode is on and the project uses no names.
TEST_F(NbxLLVarsTest, ContactAndTenantSetsKeepTheirRemarkAlsoInExpressionMode) {
    runtime::TAnsprechRec a{};
    a.AdrNr = "10001";
    a.Name = "Meier";
    // The last element shows that the names count from 1 up to 10 and the array from 0.
    a.Zusatz[9] = "Z10";
    runtime::TMieterRec m{};
    m.Liegenschaft = "Hauptstraße 5";
    m.Datum = rtl::EncodeDate(2025, 3, 1);
    TLLBlobs blobs{"Notiz", ""};
    std::string zusatz;
    for (int i = 1; i <= 10; ++i)
        zusatz += " Zusatz" + std::to_string(i) + ":text";
    evaluateMode = true;  // leaves these sets alone
    // The empty list of used names makes the difference to the address set: there it would
    // suppress the blobs, here both forms still appear.
    auto contact = Run(
        "Ap", [&](TNbxLL& l) { l.DefineAnsprechRecVars(&a, "Ap", true, &blobs); },
        std::vector<std::string>{});
    EXPECT_EQ(
        Names(contact),
        Split("AdrNr:text HerrFrau:text Titel:text Vorname:text Name:text Tätigkeit:text Abteilung:text "
              "Position:text Tel:text Fax:text Funk_Priv:text EMail:text WWW:text Geburtstag:date "
              "BriefAnrede:text" +
              zusatz + " Inaktiv:bool BemerkungRTF:rtf BemerkungASCII:text"));
    EXPECT_EQ(Value(contact, "Zusatz10"), "Z10");
    EXPECT_EQ(Value(contact, "BemerkungASCII"), "Notiz");
    // The same conditions for the tenant. Its list has Liegenschaft, the address and Datum in
    // addition, and no Inaktiv before the remark.
    auto tenant = Run(
        "Mi", [&](TNbxLL& l) { l.DefineMieterRecVars(&m, "Mi", true, &blobs); }, std::vector<std::string>{});
    EXPECT_EQ(
        Names(tenant),
        Split("AdrNr:text Liegenschaft:text HerrFrau:text Titel:text Vorname:text Name:text Strasse:text "
              "PLZ:text Ort:text Tel:text Fax:text Funk_Priv:text EMail:text WWW:text Datum:date "
              "BriefAnrede:text" +
              zusatz + " BemerkungRTF:rtf BemerkungASCII:text"));
    EXPECT_EQ(Value(tenant, "Liegenschaft"), "Hauptstraße 5");
    EXPECT_EQ(Value(tenant, "Datum"), "20250301");
}

// An invoice in euro that refers to a document of another kind. Name and TypUndNr differ, so the
// tests can tell from the number which field it came from.
runtime::TDokumentRec Rechnung() {
    runtime::TDokumentRec d{};
    d.DokTyp = runtime::dtRng;
    d.Name = "R0000042";
    d.TypUndNr = "Rechnung 42";
    d.Betreff = "Umbau";
    d.Kunde = "10001";
    d.BezugTyp = runtime::dtAB;
    d.BezugName = "B0000007";
    d.Datum = rtl::EncodeDate(2026, 12, 1);
    // The amounts fit together: 100 net and 19 tax give 119.
    d.Netto = 100;
    d.USt = 19;
    d.UStSatz = 19;
    d.Betrag = 119;
    d.IsEuro = true;
    d.TAR = 'X';
    d.Zusatz1 = "Z1";
    return d;
}

// Fixes the set of an invoice. TAR is in it, because the kind is dtRng; Ende, Budget and
// Buchungssperre are not, because they belong to dtProj.
TEST_F(NbxLLVarsTest, DocumentSetNamesKindsAndOrder) {
    const runtime::TDokumentRec d = Rechnung();
    auto vars = Run("Dok", [&](TNbxLL& l) { l.DefineDokRecVars(&d, "Dok", false); });
    EXPECT_EQ(
        Names(vars),
        Split("ID:text Name:text Typ:text Nummer:text ProjektName:text ProjektNummer:text BezugID:text "
              "BezugName:text BezugTyp:text BezugNummer:text Kunde:text Titel:text Betreff:text Datum:date "
              "Netto:number MwSt:number MwStSatz:number AbschlägeNetto:number AbschlägeUst:number "
              "AbschlägeBrutto:number Betrag:number ErstelltInEuro:bool StatusNr:number Status:text "
              "InRA:bool ErstelltAm:date PostausgangAm:date WiedervorlageAm:date Versandart:text "
              "WiedervorlageZeit:text VertreterNr:text VermittlerNr:text Konto:text KST:text "
              "HatAbleitung:bool Fremd:bool Zusatz1:text Zusatz2:text Zusatz3:text Zusatz4:text "
              "Zusatz5:text TAR:text ÄnderDatum:date"));
    // The letter of a kind may be a digit. The document and the one it refers to have different
    // kinds and so different letters.
    EXPECT_EQ(Value(vars, "ID"), "3");
    EXPECT_EQ(Value(vars, "BezugID"), "2");
    // The expected name is taken from the same table, so the test checks the choice of the entry
    // and the trimming, not the wording.
    EXPECT_EQ(Value(vars, "Typ"), rtl::Trim(runtime::DokTypNames[runtime::dtRng]));
    EXPECT_EQ(Value(vars, "Netto"), "100.00000");
    EXPECT_EQ(Value(vars, "Datum"), "20261201");
    EXPECT_EQ(Value(vars, "TAR"), "X");
    // Amounts of a euro document in a report of the old currency are converted.
    isEuro = false;
    // The same document again, now for a job that is not in euro.
    auto old = Run("Dok", [&](TNbxLL& l) { l.DefineDokRecVars(&d, "Dok", false); });
    // Checks that the amount changes, and leaves the exact result to the conversion routine.
    EXPECT_NE(Value(old, "Netto"), "100.00000");
    EXPECT_EQ(Value(old, "MwStSatz"), "19.00000");  // a rate is no amount
}

// Runs the same record through several kinds and checks what depends on the kind: the number and
// the variables that not all kinds have.
TEST_F(NbxLLVarsTest, DocumentKindsDecideNumberAndTheirOwnVariables) {
    // A null nummer means that the number is not checked; for those kinds it depends on the mask
    // in the options. The three flags say whether the group of variables must exist.
    struct Case {
        runtime::TAllDokTyp kind;
        const char* nummer;
        bool project, zusatz, tar;
    };
    // dtText and dteFrmd share the source of their number but differ in the additional fields,
    // which puts the limit between them to the test. dteAnl and dteReserve1 show the record name
    // unchanged.
    const Case cases[] = {
        {runtime::dtProj, nullptr, true, true, false},
        {runtime::dtGut, nullptr, false, true, true},
        {runtime::dtText, "Rechnung 42", false, true, false},
        {runtime::dteFrmd, "Rechnung 42", false, false, false},
        {runtime::dteAnl, "R0000042", false, false, false},
        {runtime::dteReserve1, "R0000042", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A new record for each row; just the kind differs, so a difference in the result comes
        // from it alone.
        runtime::TDokumentRec d = Rechnung();
        d.DokTyp = c.kind;
        auto vars = Run("Dok", [&](TNbxLL& l) { l.DefineDokRecVars(&d, "Dok", false); });
        if (c.nummer) {
            EXPECT_EQ(Value(vars, "Nummer"), c.nummer);
        }
        // The comparison with the marker gives a bool, so one line checks both that the variable
        // is there and that it is missing.
        EXPECT_EQ(Value(vars, "Budget") != "<none>", c.project);
        EXPECT_EQ(Value(vars, "Buchungssperre") != "<none>", c.project);
        EXPECT_EQ(Value(vars, "Zusatz1") != "<none>", c.zusatz);
        EXPECT_EQ(Value(vars, "TAR") != "<none>", c.tar);
    }
}

// Checks two choices of the position set: the cost set by currency and the group for the valid
// prices.
TEST_F(NbxLLVarsTest, PositionSetPicksThePriceSetAndTheValidGroup) {
    runtime::TPositionRec p{};
    p.ID = 'M';
    p.Nr = "4711";
    p.Zeit = 30;
    // Both cost sets get a material price in the same group, 50 and 25, so the wrong set would
    // show at once.
    p.Kosten[0].MatVK[1] = 50;
    p.Kosten[1].MatVK[1] = 25;
    p.Kosten[1].LohnsatzVK[1] = 60;
    // The values -1 and 3 lie just outside the allowed groups, 0 and 2 are the outermost allowed
    // ones.
    for (int grp : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE(grp);
        auto vars = Run("Pos", [&](TNbxLL& l) { l.DefinePosRecVars(&p, "Pos", grp, false); });
        const bool valid = grp >= 0 && grp <= 2;
        // For a group outside the range all three names must be missing, while the numbered prices
        // remain.
        EXPECT_EQ(Value(vars, "MatVK gültig") != "<none>", valid);
        EXPECT_EQ(Value(vars, "Lohnsatz gültig") != "<none>", valid);
        EXPECT_EQ(Value(vars, "GesamtVK gültig") != "<none>", valid);
        EXPECT_EQ(Value(vars, "MatVK2"), "25.00000");  // the euro set
        // Group 1 is the second one, so its total must equal GesamtVK2. The loop compares the two
        // variables with each other and needs no computed sum.
        if (grp == 1) {
            EXPECT_EQ(Value(vars, "GesamtVK gültig"), Value(vars, "GesamtVK2"));
        }
    }
    auto vars = Run("Pos", [&](TNbxLL& l) { l.DefinePosRecVars(&p, "Pos", 1, false); });
    std::vector<std::string> names;
    for (const Var& v : vars)
        names.push_back(v.name);
    // The names stand in a list of their own here, because three of them contain a blank and Split
    // would cut them. Each valid price follows directly after the three numbered ones.
    EXPECT_EQ(names, (std::vector<std::string>{"ID",
                                               "Lief/Gew",
                                               "Nr",
                                               "Such",
                                               "Kurztext",
                                               "Menge",
                                               "ME",
                                               "Zeit",
                                               "MatEK",
                                               "MatVK1",
                                               "MatVK2",
                                               "MatVK3",
                                               "MatVK gültig",
                                               "Pauschal",
                                               "GeräteEK",
                                               "GeräteVK",
                                               "FremdEK",
                                               "FremdVK",
                                               "LohnsatzEK",
                                               "Lohnsatz1",
                                               "Lohnsatz2",
                                               "Lohnsatz3",
                                               "Lohnsatz gültig",
                                               "GesamtVK1",
                                               "GesamtVK2",
                                               "GesamtVK3",
                                               "GesamtVK gültig",
                                               "CuKennzahl",
                                               "CuGewicht",
                                               "PreisEinheit",
                                               "ErlösKonto",
                                               "Steuerklasse",
                                               "Festpreis",
                                               "AnlageDatum",
                                               "LetzteBenutzung",
                                               "ÄnderDatum"}));
    // Position blobs: plain text first, then RTF, each only when used.
    TLLBlobs blobs{"Langer Text", "Achtung"};
    // Name and kind are joined by hand, as Names does it, because just the blob variables are of
    // interest.
    std::vector<std::string> blobNames;
    // The project uses both forms of the long text but just the RTF form of the message, so
    // Meldung must be missing.
    for (const Var& v : Run(
             "Pos", [&](TNbxLL& l) { l.DefinePosRecVars(&p, "Pos", 1, true, &blobs); },
             std::vector<std::string>{"Pos.Langtext", "Pos.LangtextRTF", "Pos.MeldungRTF"}))
        if (v.name.rfind("Langtext", 0) == 0 || v.name.rfind("Meldung", 0) == 0)
            blobNames.push_back(v.name + ":" + v.kind);
    EXPECT_EQ(blobNames, Split("Langtext:text LangtextRTF:rtf MeldungRTF:rtf"));
}

}  // namespace
}  // namespace launcher
