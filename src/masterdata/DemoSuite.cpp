/*
 * Builds a demo installation from fixed data: paths first, then ini files, registry values and
 * tables. MakeDemoSuite drives it and threads one flag, ok, through the steps, so that a failed
 * step makes the later guarded ones drop out. Rows refer to each other by plain key strings
 * (supplier 001, account 8400, customer 10001, places HL and AL), so a key changed in one block
 * must be changed in the others. The TDemoSuite passed in carries the directories to each step and
 * brings back the project key and the article group.
 */
#include "masterdata/DemoSuite.h"

#include <fstream>

#include "documents/TabMLJOAdd.h"
#include "documents/TabMat.h"
#include "documents/TabPers.h"
#include "masterdata/MasterData.h"
#include "masterdata/MdLogin.h"
#include "masterdata/MdTables.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/winapi/Registry.h"
#include "runtime/NbxIni.h"
#include "runtime/NbxReg.h"
#include "warehouse/LaProcs.h"
#include "warehouse/TabLaPos.h"
#include "warehouse/TabLaRef.h"
#include "warehouse/TabLaSum.h"

namespace masterdata {

namespace {

// A directory that could not be made shows up as a failed open, so the stream's state answers for
// both steps. Binary mode keeps the line ends as the caller wrote them, "\n" in the ini files and
// "\r\n" in the status list.
bool WriteText(const std::string& path, const std::string& utf8) {
    rtl::ForceDirectories(rtl::ExtractFilePath(path));
    std::ofstream f(path, std::ios::binary);
    // The literals are UTF-8 while the file gets Windows-1252, where an umlaut takes one byte
    // instead of two.
    f << rtl::Utf8ToCp1252(utf8);
    return static_cast<bool>(f);
}

bool SetRegistry(winapi::RootKey hive, const std::string& name, const std::string& value) {
    winapi::TRegistry reg;
    reg.SetRootKey(hive);
    // The true lets the key be created, as a fresh registry store does not have it yet.
    if (!reg.OpenKey(runtime::kVarloRegKey, true)) return false;
    reg.WriteString(name, value);
    return true;
}

struct TKeyName {
    const char* nr;
    const char* name;
};

// Posts row by row and stops at the first failure; rows posted before it stay in the table.
bool FillKeyName(TMdKind kind, const std::string& dir, std::initializer_list<TKeyName> rows) {
    TMdTable t(kind, dir);
    if (!t.OpenKeyed()) return false;
    for (const TKeyName& r : rows) {
        if (!t.Append()) return false;
        t.ReplaceString("NR", r.nr);
        // Boilerplate takes its name in BEZ, the other kinds passed here in NAME, which is also
        // the field KeyNameText and ReadKeyName read.
        t.ReplaceString(kind == TMdKind::Floskeln ? "BEZ" : "NAME", r.name);
        if (!t.Post()) return false;
    }
    return true;
}

runtime::TAdressenRec Address(const char* nr, const char* name, const char* strasse, const char* plz,
                              const char* ort, const char* such) {
    // Members not set below stay zero. BraskoWriteAdresseEx relies on that for the creation date:
    // a zero AnlageDat becomes today's.
    runtime::TAdressenRec a{};
    a.ID = 'K';
    a.Nr = nr;
    a.Name = name;
    a.Strasse = strasse;
    a.PLZ = plz;
    a.Ort = ort;
    a.Land = "Deutschland";
    a.Such = such;
    return a;
}

// Stock of both articles at the storage places and the shop's article group with both.
bool MakeDemoWarehouse(TDemoSuite& out) {
    warehouse::TNbxLaSumTable sum(out.lager);
    warehouse::TNbxLaPosTable pos(out.lager);
    warehouse::TNbxLaRefTable ref(out.lager);
    for (tables::TNbxTable* t : {static_cast<tables::TNbxTable*>(&sum), static_cast<tables::TNbxTable*>(&pos),
                                 static_cast<tables::TNbxTable*>(&ref)}) {
        // Has to be set before Open, because the tables do not exist in a new installation.
        t->AutoCreate = true;
        if (!t->Open()) return false;
    }
    // The three tables are linked before the first booking, so that each can reach the others it
    // needs. The pointers are to locals of this function, which outlive all the bookings below.
    pos.SumTable = &sum;
    pos.RefTable = &ref;
    sum.RefTable = &ref;
    ref.PosTable = &pos;
    // The rows are per place and article: ART-100 lies at HL with 12 and at AL with 3, 15 pieces
    // in two rows.
    struct {
        const char *ort, *nr, *text;
        double ist, ek;
    } stock[] = {{"HL", "ART-100", "Akku-Bohrschrauber 18 V", 12, 80},
                 {"AL", "ART-100", "Akku-Bohrschrauber 18 V", 3, 80},
                 {"HL", "ART-200", "Schraubendreher-Satz 6-teilig", 40, 9.5}};
    bool ok = true;
    // Each switch to speed mode is matched by one switch back after the loop. A failed row does
    // not leave the loop early, so the switch back is reached in that case too.
    pos.SetSpeedMode(true);
    sum.SetSpeedMode(true);
    for (const auto& s : stock) {
        warehouse::TLaPosRec r{};
        r.Ort = s.ort;
        r.Lief = "001";
        r.Nr = s.nr;
        r.KurzText = s.text;
        r.Me = "Stk";
        r.Ist = s.ist;
        r.Min = 2;
        r.MidEK = s.ek;
        r.LastEK = s.ek;
        // After a failure the remaining rows are passed over, since ok is tested before the call.
        ok = ok && pos.RecordToRec(r, true, true, rtl::Date());
    }
    pos.SetSpeedMode(false);
    sum.SetSpeedMode(false);

    const char* nr = "0000000001";
    const char* text = "Webshop";
    warehouse::TLaRefRec g{};
    g.Prfx = "###";
    g.Nr = nr;
    g.KurzText = text;
    ref.SetSpeedMode(true);
    ok = ok && ref.RecordToRec(g, true);
    // ID and TYP go onto the row after the record and before the Commit, since GoToGroup then
    // looks for the group under "M", "###" and the number. The positions appended below need the
    // group found first.
    ref.ReplaceString("ID", "G");
    ref.ReplaceString("TYP", "M");
    ok = ok && ref.Commit() && ref.GoToGroup("M", "###", nr);
    for (const char* article : {"ART-100", "ART-200"}) {
        runtime::TPositionRec p{};
        p.ID = 'M';
        p.Lief_Gew = "001";
        p.Nr = article;
        ok = ok && ref.AppendSubStammPos(p);
    }
    ref.SetSpeedMode(false);
    // Starts with "GM###0000000001" and ends with ";Webshop".
    out.gruppe = warehouse::LaRefKey("G", "M", "###", nr) + ";" + text;
    return ok;
}

}  // namespace

// Nothing is rolled back on failure: files and rows written so far stay. The paths in `out` are
// filled in before the checks, so they are set even when the call refuses.
bool MakeDemoSuite(const std::string& rootDir, const std::string& password, TDemoSuite& out,
                   std::string& error) {
    const std::string root = rtl::IncludeTrailingPathDelimiter(rootDir);
    out.root = root;
    out.prog = root + "prog/";
    out.mainIni = out.prog + "VARLO.INI";
    // These are the base directories the main ini names; the data lies one level deeper. With the
    // root "/tmp/d/", Beweg is "/tmp/d/daten/" and out.data is "/tmp/d/daten/Daten/".
    const std::string beweg = root + "daten/", adr = root + "adr/", stamm = root + "stamm/",
                      lager = root + "lager/", user = root + "user/", glob = root + "glob/";
    out.data = beweg + "Daten/";
    out.adr = adr + "Adressen/";
    out.mat = stamm + "Material/";
    out.lager = lager + "Lager/";

    // Without a password anybody could log in as "demo".
    if (password.empty()) {
        error = "Das Kennwort des Benutzers \"demo\" darf nicht leer sein.";
        return false;
    }
    // A second run would add every row again.
    if (rtl::FileExists(out.data + MdSpec(TMdKind::Adressen).fileName)) {
        // The address table stands for the whole installation because it is the first table
        // filled. A run that stopped earlier, at the directories or the registry, can therefore be
        // repeated.
        error = "In " + root + " steht schon eine Demo-Installation.";
        return false;
    }
    // Program directory, main ini and the versioned directories.
    bool ok = WriteText(out.mainIni, "[BasisVerzeichnisse]\nAdressen=" + adr + "\nStamm=" + stamm +
                                         "\nFloskeln=" + beweg + "\nForms=" + beweg + "\nTexte=" + beweg +
                                         "\nBeweg=" + beweg + "\nLager=" + lager + "\nUser=" + user +
                                         "\nGlobal=" + glob + "\n");
    for (const char* d : {"Daten/", "Fibu/", "Lohn/", "NKalk/", "AuftVert/", "Floskel/", "Forms/"})
        ok = ok && WriteText(beweg + d + "dir.ini", "[Konstanten]\nVersion=V21\n");
    ok = ok && WriteText(adr + "Adressen/dir.ini", "[Konstanten]\nVersion=V21\n");
    for (const char* d : {"Material/", "Leistung/", "Jumbo/"})
        ok = ok && WriteText(stamm + d + "dir.ini", "[Konstanten]\nVersion=V21\n");
    ok = ok && WriteText(lager + "Lager/dir.ini", "[Konstanten]\nVersion=V21\n");
    ok = ok && WriteText(out.prog + "VRTEMP.INI", "[Reg]\nVersion=21.3.1\n");
    // These two get no dir.ini, so no WriteText has made them along the way.
    for (const std::string& d : {user, glob})
        ok = ok && rtl::ForceDirectories(d);
    // Checked before the registry is touched, so that it does not point to a directory that could
    // not be made.
    if (!ok) {
        error = "Die Verzeichnisse unter " + root + " konnten nicht angelegt werden.";
        return false;
    }
    // ProgPath goes in without its trailing separator and VarloIni as a bare file name; joined by
    // a separator they give out.mainIni. Values already in the store are replaced.
    if (!SetRegistry(winapi::RootKey::LocalMachine, "ProgPath",
                     rtl::ExcludeTrailingPathDelimiter(out.prog)) ||
        !SetRegistry(winapi::RootKey::CurrentUser, "VarloIni", "VARLO.INI")) {
        error = "Die Registrierung konnte nicht geschrieben werden.";
        return false;
    }
    // The document states as the suite's status list holds them.
    WriteText(
        out.data + "DokStat.Itm",
        "_FFFFFF|nicht festgelegt\r\n_FFFFFF|in Bearbeitung\r\n_FFFFFF|offen\r\n_FFFFFF|abgeschlossen\r\n"
        "_FFFFFF|gedruckt\r\n_FFFFFF|abgerechnet\r\n_FFFFFF|bestellt\r\n_FFFFFF|geliefert\r\n");

    const std::string& dir = out.data;
    // Only three directories are given, as the warehouse one serves just the article group picker.
    // The customers below must come back as Created; Refreshed would mean the number was already
    // there and counts as a failure.
    TMasterData lib(TMdDirs{dir, out.adr, out.mat});
    // Customers; the third is a prospect.
    for (const runtime::TAdressenRec& a :
         {Address("10001", "Muster GmbH", "Hauptstraße 1", "10115", "Berlin", "MUSTER"),
          Address("10002", "Beispiel AG", "Hafenweg 12", "20457", "Hamburg", "BEISPIEL"),
          Address("10003", "Anna Schmidt", "Lindenallee 5", "80331", "München", "SCHMIDT")})
        ok = ok && lib.BraskoWriteAdresseEx(a, 0) == runtime::TBraskoAdrWrite::Created;
    {
        // A second handle on the table `lib` still keeps open; it finds the row because
        // BraskoWriteAdresseEx has posted it. INTERESS is what BraskoIsInteressent reads.
        TMdTable t(TMdKind::Adressen, dir);
        if (t.FindKey("10003") && t.Edit()) {
            t.ReplaceBoolean("INTERESS", true);
            ok = ok && t.Post();
        }
    }
    ok = ok && FillKeyName(TMdKind::Lieferanten, dir, {{"001", "Großhandel Nord"}, {"002", "Werkzeug Süd"}});
    ok = ok && FillKeyName(TMdKind::Kostenstellen, dir, {{"100", "Verwaltung"}, {"200", "Vertrieb"}});
    ok = ok && FillKeyName(TMdKind::ZeitRegime, dir, {{"STD", "Standard"}, {"TZ", "Teilzeit"}});
    // The stock rows in MakeDemoWarehouse name these two places.
    ok = ok && FillKeyName(TMdKind::Lagerorte, dir, {{"HL", "Hauptlager"}, {"AL", "Außenlager"}});
    ok = ok && FillKeyName(TMdKind::Floskeln, dir, {{"001", "Zahlungsbedingung"}});
    {
        // FillKeyName sets only number and name, so the text is added to the posted row here, in
        // the form FloskelText reads back.
        TMdTable t(TMdKind::Floskeln, dir);
        if (t.FindKey("001") && t.Edit()) {
            t.PutWideBlob("TEXT", "Zahlbar innerhalb von 14 Tagen ohne Abzug.");
            ok = ok && t.Post();
        }
    }
    // Revenue accounts and their VAT keys, with the rates of the second half of 2020.
    {
        TMdTable t(TMdKind::Konten, dir);
        ok = ok && t.OpenKeyed();
        // `kz` leads to the rows of the tax table below. The bank account has none, so
        // BraskoKontoSteuer reports a rate of 0 for it, and without ERLOES it stays out of
        // BraskoFillKonten's list.
        struct {
            const char *nr, *name, *kz;
            bool erloes;
        } konten[] = {{"8400", "Erlöse 19 % USt", "U19", true},
                      {"8300", "Erlöse 7 % USt", "U7", true},
                      {"1200", "Bank", "", false}};
        for (const auto& k : konten) {
            ok = ok && t.Append();
            t.ReplaceString("NR", k.nr);
            t.ReplaceString("NAME", k.name);
            t.ReplaceString("STEUERKZ", k.kz);
            t.ReplaceBoolean("ERLOES", k.erloes);
            ok = ok && t.Post();
        }
    }
    {
        TMdTable t(TMdKind::Steuer, dir);
        ok = ok && t.OpenKeyed();
        // A rate holds from its date until the next row of the same key. For U19 on 15 August
        // 2020, BraskoKontoSteuer takes 19 from 2007, replaces it with 16 from July 2020 and
        // passes over the 2021 row: 16.
        struct {
            const char* nr;
            int y, m, d;
            double satz;
        } saetze[] = {{"U19", 2007, 1, 1, 19}, {"U19", 2020, 7, 1, 16}, {"U19", 2021, 1, 1, 19},
                      {"U7", 2007, 1, 1, 7},   {"U7", 2020, 7, 1, 5},   {"U7", 2021, 1, 1, 7}};
        for (const auto& s : saetze) {
            ok = ok && t.Append();
            t.ReplaceString("NR", s.nr);
            t.ReplaceDate("AB", rtl::EncodeDate(s.y, s.m, s.d));
            t.ReplaceDouble("SATZ", s.satz);
            // The cast gives "Umsatzsteuer 19 %" instead of "19.000000"; it would cut off the
            // decimals of a rate that is not whole.
            t.ReplaceString("NAME", "Umsatzsteuer " + std::to_string(static_cast<int>(s.satz)) + " %");
            ok = ok && t.Post();
        }
    }
    // The project the shop's documents belong to.
    runtime::TDokumentRec projekt{};
    // Name stays empty: with flag 0 and isNew set, the register gives out the number and
    // BraskoWriteDokument writes it back into the record. So the key can be read only after the
    // call.
    projekt.DokTyp = runtime::dtProj;
    projekt.Kunde = "10001";
    projekt.Betreff = "Webshop";
    projekt.Datum = rtl::Date();
    ok = ok && lib.BraskoWriteDokument(projekt, 0, true);
    out.projekt = projekt.Name.Str();

    // A member of staff, the demo user's.
    {
        documents::TNbxPersTable t(out.adr);
        t.AutoCreate = true;
        ok = ok && t.Open() && t.Append();
        // Any ID but "G" counts as a person; BraskoPersonalText leaves the "G" rows out as work
        // groups.
        t.ReplaceString("ID", "M");
        t.ReplaceString("NR", "1");
        t.ReplaceString("NAME", "Demo Benutzer");
        t.ReplaceString("TAETIGKEIT", "Vertrieb");
        t.ReplaceString("USERNR", "001");
        ok = ok && t.Post();
    }
    // Two articles of supplier 001 for the shop.
    {
        documents::TNbxMatTable t(out.mat);
        t.AutoCreate = true;
        ok = ok && t.Open();
        struct {
            const char *nr, *text, *such;
            double preis;
        } artikel[] = {{"ART-100", "Akku-Bohrschrauber 18 V", "BOHRSCHRAUBER", 129.0},
                       {"ART-200", "Schraubendreher-Satz 6-teilig", "SCHRAUBENDREHER", 19.9}};
        for (const auto& a : artikel) {
            runtime::TPositionRec p{};
            p.ID = 'M';
            p.Lief_Gew = "001";
            p.Nr = a.nr;
            p.Kurztext = a.text;
            p.Such = a.such;
            p.ME = "Stk";
            p.ListenPr = a.preis;
            p.EuListenPr = a.preis;
            p.InLager = true;
            // The 19 % revenue account written above, through which the article gets its VAT rate.
            p.ErloesKto = "8400";
            const std::string langtext = "Langtext " + std::string(a.text);
            // The size is in bytes and must fit the text handed to RecordToRec beside the record:
            // "Langtext Akku-Bohrschrauber 18 V" gives 32.
            p.BlobSize = static_cast<std::int32_t>(langtext.size());
            ok = ok && t.Append();
            t.RecordToRec(&p, false, false, langtext);
            ok = ok && t.Post();
        }
    }
    // The additional data of the first article.
    {
        documents::TNbxMatAddTable t(out.mat);
        t.AutoCreate = true;
        ok = ok && t.Open() && t.Append();
        // Supplier padded to 3 characters, then the article number, as ZusatzKey builds it.
        t.ReplaceString("NR", "001ART-100");
        t.ReplaceString("ZUSATZ_1", "Farbe: blau");
        t.ReplaceString("ZUSATZ_2", "Akku: 2,0 Ah");
        ok = ok && t.Post();
    }
    ok = ok && MakeDemoWarehouse(out);
    // One 'T' for each right, so the demo user holds them all. Braces instead of parentheses would
    // make a two-character string.
    std::string rights(runtime::kUserRechteCount, 'T');
    // The user comes last, so the login is written only when every guarded step before it
    // succeeded.
    ok = ok && WriteUser(dir, "demo", "001", "DEMO", password, rights);
    if (!ok) error = "Die Demo-Daten konnten nicht vollständig geschrieben werden.";
    return ok;
}

}  // namespace masterdata
