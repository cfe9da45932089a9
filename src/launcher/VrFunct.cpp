/*
 * Holds the catalogue of the suite's programs and functions and starts what a launcher entry
 * stands for. A TVarloFunction is an index into kTable, while ini files and master links use the
 * row's ID; FuncFromID and FunctionRec translate between the two. TFuncList owns the TFuncInfo
 * entries, fills them from the table or an ini section and shows them in Qt widgets that refer
 * back to the entries by address. Tool bar clicks go through RunLater to TFuncInfo::Exec, which
 * chooses the way to start by the row's type and calls out through LauncherServices.
 */
#include "launcher/VrFunct.h"

#include <QAction>
#include <QColor>
#include <QCursor>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVariant>

#include <sys/stat.h>
#include <algorithm>
#include <cctype>
#include <exception>

#include "launcher/LauncherOptions.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Application.h"
#include "platform/winapi/Process.h"
#include "platform/winapi/ShellFolders.h"
#include "runtime/BraskoCalls.h"
#include "runtime/CursorStack.h"
#include "runtime/DdeCommands.h"
#include "runtime/ModuleStart.h"
#include "runtime/TextHelpers.h"
#include "ui/ItemFiles.h"

namespace launcher {

namespace {

using T = TVarloFunctionTyp;
// Exec acts on these types: kExe starts a program, kDde sends command lines to one, kInt goes to
// RunInternal and kShell takes its target from the entry. For kNone and kExt it starts nothing.
constexpr T kNone = T::hftNone, kExe = T::hftExe, kDde = T::hftDDE, kInt = T::hftInternal,
            kExt = T::hftExternal, kShell = T::hftShell;

// Program files by role; the DDE service of a program is its name without extension.
constexpr const char* pMenu = "VRMENU.EXE";
constexpr const char* pDok = "VARLO.EXE";
constexpr const char* pRechBuch = "RECHBUCH.EXE";
constexpr const char* pRechEin = "RECHEIN.EXE";
constexpr const char* pKasse = "KASSE.EXE";
constexpr const char* pText = "VRTEXT.EXE";
constexpr const char* pVertrag = "VERTRAG.EXE";
constexpr const char* pLager = "LAGER.EXE";
constexpr const char* pUebern = "UEBERNAH.EXE";
constexpr const char* pLohnStd = "LOHNSTD.EXE";
constexpr const char* pTermine = "TERMINE.EXE";
constexpr const char* pBauTb = "BAUTAGEB.EXE";
constexpr const char* pPortal = "BESTPORT.EXE";
constexpr const char* pInfo = "INFOCENT.EXE";

// Columns: ID, Caption, Typ, Exe, Params, MasterID, Image. The row's position is its
// TVarloFunction and shifts when rows are inserted; the ID is what ini files store, so a used ID
// must keep its meaning. Row 0 is the answer to invalid indexes. The last two rows must stay the
// external and the shell row in this order, because FuncExternal and FuncShell count from the end.
// A MasterID other than 0 makes the row a sub function of the row with that ID, as 211 is of 200.
const std::vector<TVarloFunctionRec> kTable = {
    {0, "", kNone, "", "", 0, 0},
    {100, "Hauptmenü", kExe, pMenu, "", 0, 0},
    {200, "&Dokumentbearbeitung", kExe, pDok, "", 0, 0},
    {211, "neues Angebot", kDde, pDok, "DOKUMENTNEU|1|%A", 200, 0},
    {212, "neue Auftragsbestätigung", kDde, pDok, "DOKUMENTNEU|2|%A", 200, 0},
    {213, "neue Rechnung", kDde, pDok, "DOKUMENTNEU|3|%A", 200, 0},
    {214, "neuer Lieferschein", kDde, pDok, "DOKUMENTNEU|7|%A", 200, 0},
    {215, "neues freies Dokument", kDde, pDok, "DOKUMENTNEU|9|%A", 200, 0},
    {300, "Rechnungsbuch / &Mahnung", kExe, pRechBuch, "", 0, 0},
    {310, "Anzeige/Druck", kDde, pRechBuch, "SHORTCUT|D", 300, 8},
    {320, "Bearbeiten", kDde, pRechBuch, "SHORTCUT|B", 300, 2},
    {330, "Mahnungen", kDde, pRechBuch, "SHORTCUT|M", 300, 14},
    {340, "Zahlungseingang", kDde, pRechBuch, "SHORTCUT|Z", 300, 6},
    {400, "&Rechnungseingang", kExe, pRechEin, "", 0, 0},
    {410, "Anzeige/Druck", kDde, pRechEin, "SHORTCUT|D", 400, 8},
    {420, "Buchen", kDde, pRechEin, "SHORTCUT|B", 400, 2},
    {430, "Bezahlen", kDde, pRechEin, "SHORTCUT|Z", 400, 6},
    {500, "&Kassenbuch", kExe, pKasse, "", 0, 0},
    {510, "Anzeige/Druck", kDde, pKasse, "SHORTCUT|D", 500, 8},
    {520, "Buchen", kDde, pKasse, "SHORTCUT|B", 500, 2},
    {600, "&Textverarbeitung", kExe, pText, "", 0, 0},
    {610, "neuer Text (Vorlage auswählen)", kDde, pText, "AUSWVORLAGE|,SETANSCHRIFT|%A", 600, 1},
    {700, "&Projektverwaltung", kExe, "PROJEKT.EXE", "", 0, 0},
    {800, "Ar&beitsauftrag", kExe, "ARBAUFTR.EXE", "", 0, 0},
    {811, "neuer Auftrag", kDde, pVertrag, "AUFTRAGNEU|%A", 800, 32},
    {900, "&Lagerverwaltung", kExe, pLager, "", 0, 0},
    {910, "Lagerartikel", kDde, pLager, "SHORTCUT|L", 900, 41},
    {950, "Bestell&wesen", kExe, "BESTELL.EXE", "", 0, 0},
    {2000, "St&undensatzermittlung", kExe, "STDSATZ.EXE", "", 0, 0},
    {2100, "&Übernahme Daten", kExe, pUebern, "", 0, 0},
    {2110, "Datanorm 4", kDde, pUebern, "SHORTCUT|D", 2100, 35},
    {2130, "Lieferanten-Format", kDde, pUebern, "SHORTCUT|ü", 2100, 35},
    {2160, "weitere Lieferanten-Formate", kDde, pUebern, "SHORTCUT|M", 2100, 35},
    {2200, "F&ibu-Export", kExe, "FIBUEXP.EXE", "", 0, 0},
    {2300, "&GAEB-Export", kExe, "GAEBEXP.EXE", "", 0, 0},
    {2400, "For&mular-Designer", kExe, "FORMDES.EXE", "", 0, 0},
    {2500, "Daten&service", kExe, "DATSERV.EXE", "", 0, 0},
    {2600, "Datensicherung", kInt, "", "", 0, 0},
    {2700, "&CAD-Import", kExe, "CADIMP.EXE", "", 0, 0},
    {2800, "UGL-&Online", kExe, "UGLONL.EXE", "", 0, 0},
    {2900, "Online-&Katalog", kExe, "KATALOG.EXE", "", 0, 0},
    {4100, "&Nachkalkulation", kExe, "NACHKALK.EXE", "", 0, 0},
    {4200, "&Lohnstundenerfassung", kExe, pLohnStd, "", 0, 0},
    {4210, "Anzeige/Druck", kDde, pLohnStd, "SHORTCUT|A", 4200, 8},
    {4220, "Erfassen", kDde, pLohnStd, "SHORTCUT|E", 4200, 2},
    {4221, "Kalendarische Erfassung", kDde, pLohnStd, "SHORTCUT|K", 4200, 10},
    {4222, "Erfassung in Monatsübersicht", kDde, pLohnStd, "SHORTCUT|M", 4200, 17},
    {4300, "Ladenkasse", kExe, "LADENK.EXE", "", 0, 0},
    {4400, "Verkaufs-&Historie", kExe, "VKHIST.EXE", "", 0, 0},
    {4500, "Zahl&ungsverkehr", kExe, "ZAHLVERK.EXE", "", 0, 0},
    {4600, "aktuelle Aufgaben", kExe, "AUFGABEN.EXE", "", 0, 0},
    {4700, "&Termine / Wiedervorlagen", kExe, pTermine, "", 0, 0},
    {4710, "Termine", kDde, pTermine, "SHORTCUT|T", 4700, 17},
    {4720, "Wiedervorlagen", kDde, pTermine, "SHORTCUT|W", 4700, 18},
    {4730, "Postbuch", kDde, pTermine, "SHORTCUT|P", 4700, 22},
    {4740, "Geburtstage", kDde, pTermine, "SHORTCUT|G", 4700, 19},
    {4800, "&Vertragsverwaltung", kExe, pVertrag, "", 0, 0},
    {4810, "Verträge", kDde, pVertrag, "SHORTCUT|V", 4800, 30},
    {4820, "Anlagen", kDde, pVertrag, "SHORTCUT|A", 4800, 31},
    {4830, "Aufträge", kDde, pVertrag, "SHORTCUT|U", 4800, 32},
    {4900, "&Aufmaß", kExe, "AUFMASS.EXE", "", 0, 0},
    {5000, "&Preisvergleich", kExe, "PREISVGL.EXE", "", 0, 0},
    {5100, "Ba&utagebuch", kExe, pBauTb, "", 0, 0},
    {5110, "Erfassung/Abrechnung", kDde, pBauTb, "SHORTCUT|E", 5100, 10},
    {5120, "Notizen/Termine", kDde, pBauTb, "SHORTCUT|N", 5100, 17},
    {5200, "Seriennummern", kExe, "SERIENNR.EXE", "", 0, 0},
    {5300, "Hol&zliste", kExe, "HOLZLIST.EXE", "", 0, 0},
    {5400, "Finanzen", kExe, "FINANZEN.EXE", "", 0, 0},
    {5500, "Bestell-&Portal", kExe, pPortal, "", 0, 0},
    {5510, "Aufträge", kDde, pPortal, "SHORTCUT|A", 5500, 32},
    {5520, "Rechnungen", kDde, pPortal, "SHORTCUT|R", 5500, 34},
    {5530, "EPA-Positionen", kDde, pPortal, "SHORTCUT|P", 5500, 50},
    {5600, "Ressourcenplanung", kExe, "RESPLAN.EXE", "", 0, 0},
    {5700, "&Info-Center", kExe, pInfo, "", 0, 0},
    {5710, "Ereignisse", kDde, pInfo, "SHORTCUT|E", 5700, 0},
    {5720, "aktuelle Aufgaben", kDde, pInfo, "SHORTCUT|A", 5700, 0},
    {5730, "Finanz-Übersicht", kDde, pInfo, "SHORTCUT|F", 5700, 0},
    {5800, "Datensynchronisation", kExe, "DATSYNC.EXE", "", 0, 0},
    {5900, "Dokument-Import", kExe, "DOKIMP.EXE", "", 0, 0},
    {6000, "Externe Kalkulation", kExe, "EXTKALK.EXE", "", 0, 0},
    {6100, "ÖNORM Datenaustausch", kExe, "OENORM.EXE", "", 0, 0},
    {6200, "Restmengenverwaltung", kExe, "RESTMENG.EXE", "", 0, 0},
    {6300, "Stamm-Import", kExe, "STAMMIMP.EXE", "", 0, 0},
    {6400, "Projekt-Controlling", kExe, "PROJCTRL.EXE", "", 0, 0},
    {6500, "Auftragsdisposition", kExe, "AUFTDISP.EXE", "", 0, 0},
    {6600, "GAEB-Austausch", kExe, "GAEBZENT.EXE", "", 0, 0},
    {6700, "Datenschutz / Recherche", kExe, "DSCHUTZ.EXE", "", 0, 0},
    {10000, "&Adressen", kExe, "ADRESSEN.EXE", "", 0, 0},
    {10010, "Adress-Gruppen", kInt, "", "", 10000, 0},
    {10100, "&Floskeln", kInt, "", "", 0, 0},
    {10200, "&Material", kInt, "", "", 0, 0},
    {10300, "&Leistung", kInt, "", "", 0, 0},
    {10400, "&Jumbos", kInt, "", "", 0, 0},
    {10410, "Spezialpositionen", kInt, "", "", 10400, 0},
    {10500, "L&ohn", kInt, "", "", 0, 0},
    {11000, "&weitere Stammdaten", kInt, "", "", 0, 0},
    {13000, "mobiler Arbeitsauftrag", kExe, "MOBILSRV.EXE", "", 0, 0},
    {14000, "Fern&wartung", kExe, "FERNWART.EXE", "", 0, 0},
    {12100, "K&onfiguration", kExt, "", "", 0, 0},
    {20000, "Fremd-Programm", kShell, "", "", 0, 0},
};

// Keyed by row ID and searched by FunctionHint, which hands the text out unchanged, '@' signs and
// line ends included. A row that is not listed here has an empty hint.
const std::vector<std::pair<int, const char*>> kHints = {
    {200,
     "- Erstellung, Bearbeitung und Druck von\r\n  Angeboten, Aufträgen,  Rechnungen, Sonderlisten\r\n- "
     "Kalkulation "},
    {300, "Verwaltung der Ausgangsrechnungen\r\n- Zahlungseingang\r\n- Umsatzübersicht\r\n- Mahnwesen"},
    {400, "Eingangsrechnungsverwaltung,\r\nBezahlungs-/Skonto-Kontrolle"},
    {500, "Verwaltung der Kasse"},
    {600, "Textprogramm mit Adress-Kopplung, Serienbriefe"},
    {700, "Verwaltung aller Dokumente\r\n(Angebote, Rechnungen, Texte...)\r\nzu einem Projekt"},
    {800, "Erstellung und Verwaltung von\r\nService- / Reparaturaufträgen"},
    {900, "Lagerverwaltung, Bestellwesen"},
    {950, "Bestellwesen"},
    {2000, "Ermittlung betrieblicher Stundensätze"},
    {2100, "Übernahme von Daten im DATANORM-Format\r\nund in weiteren Lieferanten-Formaten"},
    {2200, "monatliche Datenübergabe zur Finanzbuchhaltung"},
    {2300, "GAEB-Ausgabe in den Formaten D81-D83"},
    {2400, "Bearbeitung der Formulare für\r\nAngebote, Aufträge, Rechnungen"},
    {2500,
     "- Individuelle Preispflege@- Druck von Stammdatenlisten@- Löschen von Stammdaten und Dokumenten@- "
     "Ein-/Auslagern von Dokumenten@- Reorganisation"},
    {2600, "Start der Datensicherung"},
    {4100, "- Kostenermittlung (Material, Lohn usw.)\r\n- Soll-Ist-Vergleich für Dokumente"},
    {4200, "Erfassung und Auswertung von\r\nArbeits- und Ausfallzeiten"},
    {4300,
     "Ladenkasse (nicht mehr im Vertrieb)\r\n- Tagesabschluß mit Sortenzählung\r\n- Ansteuerung eines "
     "Kassendisplays"},
    {4400, "WAS wurde WANN an WEN verkauft?"},
    {4500, "- Druck von Überweisungsträgern\r\n- Ausgabe im DTA-Format"},
    {4600, "Übersicht über anstehende Mahnungen,@fällige Eingangsrechnungen, Termine usw."},
    {4700, "Terminverwaltung, Übersicht über Wiedervorlagen"},
    {4800, "Verwaltung und Kontrolle von\r\nWartungs- und anderen Verträgen"},
    {4900, "Erfassung von Aufmaßen und\r\nErstellung entsprechender Angebote\r\nund Teilrechnungen"},
    {5000, "Vergleich von Lieferantenpreisen\r\nzu einem Dokument"},
    {5100,
     "- tageweise Erfassung von Positionen und deren Abrechnung\r\n- Termine, Bemerkungen zur Baustelle"},
    {5300, "Erfassung von Holzarten und Holzmengen\r\nErstellung entsprechender Angebote"},
    {5500, "Auftragsverwaltung für Partner des Bestell-Portals"},
    {5600, "Projekt-Planung für Mitarbeiter und Ressourcen"},
    {5800, "Datenabgleich mit externen Rechnern"},
    {10000, "Verwaltung der Kunden-@und Lieferantenadressen"},
    {10010, "Verwaltung der Adress-Gruppen"},
    {10100, "Verwaltung der Standardtexte@(Anreden, Zahlungsbedingungen usw.)"},
    {10200, "Verwaltung der Materialdaten@(Einkaufspreis, Verkaufspreis usw.)"},
    {10300, "Verwaltung der Leistungsdaten@mit Lohn, Arbeitszeit, Materialpreis usw."},
    {10400, "Verwaltung der Komplexpositionen@mit mehreren Materialien und Leistungen"},
    {10410,
     "Verwaltung der Spezialpositionen,@die mittels einer spziellen Kalkulationsvorlage@kalkuliert werden "
     "(z.B. Metallbau)"},
    {10500, "Verwaltung der Lohnpositionen"},
    {12100, "- Festlegen von Standardeinstellungen@- Benutzerverwaltung@- Mandantenverwaltung"},
};

bool IsExecutableFile(const std::string& path) {
    // Follows symbolic links and accepts an execute bit of owner, group or others. A folder
    // usually carries such bits too, so the test for a regular file is what keeps folders out.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

// The further master data behind row 11000, in menu order; an empty caption is a separator.
struct TStammWeiterItem {
    const char* Caption;
    std::function<void()> Action;
};

// Builds the list anew for each opening of the menu. The actions keep a reference to the object
// BraskoData returns, not a copy of it. The last item starts its program straight through
// StartModule, so neither the one-second lock of Exec nor OnExecFunc applies to it.
std::vector<TStammWeiterItem> StammWeiterItems() {
    auto& b = runtime::BraskoData();
    return {
        {"&Kontoverwaltung", [&b] { b.BraskoKontenDialog(nullptr); }},
        {"&Steuerschlüssel", [&b] { b.BraskoSteuerschluesselDialog(); }},
        {"K&ostenstellen", [&b] { b.BraskoKostenstellenDialog(nullptr); }},
        {"Kosten&arten", [] { ui::KostenArtenList()->Edit(); }},
        {"", {}},
        {"&Personal", [&b] { b.BraskoPersonalDialog(nullptr); }},
        {"&Zeitregime", [&b] { b.BraskoZeitRegimeDialog(nullptr); }},
        {"&Lohnarten", [&b] { b.BraskoLohnartenDialog(nullptr); }},
        {"betriebliche Lohn&werte", [&b] { b.BraskoLohnwerteDialog(); }},
        {"", {}},
        {"&Firmenkalender", [&b] { b.BraskoFirmenKalenderDialog(nullptr); }},
        {"&Bankverbindungen", [&b] { b.BraskoBankDialog(nullptr); }},
        {"", {}},
        {"Serien-&Nummern", [] { runtime::StartModule(FunctionRec(FuncFromID(5200)).Exe, {}); }},
    };
}

// The services used while no replacement is set. Exec reaches the system only through this
// interface, so a replacement can stand in for program starts, DDE, dialogs and even the clock.
class TRealServices : public ILauncherServices {
  public:
    unsigned long long TickCount() override { return rtl::TickCount(); }
    bool StartProgram(const std::string& program, const std::vector<std::string>& params) override {
        // StartModule answers with a number, and a value below 32 counts as a failed start.
        return runtime::StartModule(program, params) >= 32;
    }
    bool SendDde(const std::string& program, const std::vector<std::string>& lines) override {
        return runtime::SendDdeCommands(program, &lines);
    }
    bool StartExecutable(const std::string& file, const std::vector<std::string>& params,
                         const std::string& workDir) override {
        return winapi::SpawnDetached(file, params, workDir).started;
    }
    bool OpenWithDesktop(const std::string& file) override { return runtime::OpenDocumentFile(file); }
    void ReleaseTables() override { runtime::BraskoData().BraskoReleaseTables(); }
    // Takes the ID of a kInt row, not its index. The result carries information only for 2600; the
    // other IDs, even ones without a case here, give true. A new kInt row needs a case of its own,
    // or a click on it does nothing and still counts as success.
    bool RunInternal(int id) override {
        auto& b = runtime::BraskoData();
        switch (id) {
            case 2600:
                return b.BraskoBackupDialog();
            case 10010:
                b.BraskoAdrGruppenDialog(nullptr);
                break;
            case 10100:
                b.BraskoFloskelDialog(nullptr);
                break;
            case 10200:
                b.BraskoMaterialDialog(nullptr);
                break;
            case 10300:
                b.BraskoLeistungDialog(nullptr);
                break;
            case 10400:
                b.BraskoJumboDialog(nullptr);
                break;
            case 10410:
                b.BraskoSpecPosDialog(nullptr);
                break;
            case 10500:
                b.BraskoLohnPosDialog(nullptr);
                break;
            case 11000: {
                QMenu menu;
                for (const auto& item : StammWeiterItems()) {
                    if (!*item.Caption) {
                        menu.addSeparator();
                        continue;
                    }
                    // The action is copied into the handler because the list from StammWeiterItems
                    // lives only as long as the loop, while the click comes later, inside exec.
                    QObject::connect(menu.addAction(QString::fromUtf8(item.Caption)), &QAction::triggered,
                                     [action = item.Action] { action(); });
                }
                // Blocks until the menu is closed. The menu is a local object, so it must not be
                // shown with a call that returns at once.
                menu.exec(QCursor::pos());
                break;
            }
            default:
                break;
        }
        return true;
    }
};

// Stores the entry's address as a number, which makes it comparable inside a QVariant. It is valid
// only while the entry stays in its list; after Clear or LoadFromIni the widgets have to be filled
// again.
QVariant EntryData(const TFuncInfo& info) {
    return QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(&info));
}
// Click handlers let pending messages run first, as a click on the platform's buttons does.
void RunLater(TFuncInfo* info, TVarloFunction sub) {
    vcl::Application().ProcessMessages();
    info->Exec(sub);
}

// Not owned; whoever sets a replacement keeps it alive until it is taken out again.
ILauncherServices* gServices = nullptr;

// Reports a problem with one entry, so that the loops calling this can go on with the next one.
void ShowEntryError(const std::exception& e) {
    vcl::Application().ShowException(e);
}

}  // namespace

const std::vector<TVarloFunctionRec>& FunctionTable() {
    return kTable;
}
int FunctionCount() {
    return static_cast<int>(kTable.size());
}

// Never fails: an index outside the table gives row 0, whose ID, MasterID and Image are 0 and
// whose texts are empty. Callers can therefore read the fields without checking the index first.
const TVarloFunctionRec& FunctionRec(TVarloFunction f) {
    if (f < 0 || f >= FunctionCount()) return kTable.front();
    return kTable[static_cast<std::size_t>(f)];
}

// Searches from the front, since the rows are not sorted by ID: 12100 stands behind 14000. An
// unknown or negative ID gives hfNone. For example, 300 gives 8, the position of its row.
TVarloFunction FuncFromID(int id) {
    if (id < 0) return hfNone;
    for (int i = 0; i < FunctionCount(); ++i)
        if (kTable[static_cast<std::size_t>(i)].ID == id) return i;
    return hfNone;
}

// Goes from index to index by way of the ID: row 310 has MasterID 300, so the result is the index
// of row 300. A top-level row gives hfNone.
TVarloFunction MasterOf(TVarloFunction f) {
    const int master = FunctionRec(f).MasterID;
    return master ? FuncFromID(master) : hfNone;
}

TVarloFunction FuncBackup() {
    return FuncFromID(2600);
}
TVarloFunction FuncShell() {
    // Relies on the shell row being the last one in kTable.
    return FunctionCount() - 1;
}
TVarloFunction FuncExternal() {
    // Relies on the external row standing directly before the shell row.
    return FunctionCount() - 2;
}

std::string FunctionHint(TVarloFunction f) {
    const int id = FunctionRec(f).ID;
    for (const auto& [hid, text] : kHints)
        if (hid == id) return text;
    return {};
}

// True for 1 to 10 letters or digits. Blanks, '|', ',' and quotes are refused, so a number that
// passes cannot break up the command line it is put into. The cast is needed because isalnum is
// undefined for negative char values.
bool IsPlainAddressNr(std::string_view adrNr) {
    if (adrNr.empty() || adrNr.size() > 10) return false;
    return std::all_of(adrNr.begin(), adrNr.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Puts the address number in place of each %A or %a. With "10025", "DOKUMENTNEU|1|%A" becomes
// "DOKUMENTNEU|1|10025"; with an empty number or one like "10-25" it becomes "DOKUMENTNEU|1|",
// because a number that is not plain counts as none.
std::string ReplaceAddressMarker(std::string_view line, std::string_view adrNr) {
    const std::string_view value = IsPlainAddressNr(adrNr) ? adrNr : std::string_view();
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The length test keeps a '%' at the very end from reading past the line; such a '%' is
        // copied like other text.
        if (line[i] == '%' && i + 1 < line.size() && (line[i + 1] == 'A' || line[i + 1] == 'a')) {
            out += value;
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

// Splits the parameters at commas first and fills in the number afterwards, one line per part. Row
// 610, "AUSWVORLAGE|,SETANSCHRIFT|%A", with number 10025 gives the two lines "AUSWVORLAGE|" and
// "SETANSCHRIFT|10025".
std::vector<std::string> DdeCommandLines(std::string_view params, std::string_view adrNr) {
    rtl::TStringList split;
    split.SetCommaText(params);
    std::vector<std::string> lines;
    for (int i = 0; i < split.Count(); ++i)
        lines.push_back(ReplaceAddressMarker(split[i], adrNr));
    return lines;
}

// Asks for the replacement at each call, so a change takes effect with the next start. The real
// services are made on the first call and live until the program ends.
ILauncherServices& LauncherServices() {
    static TRealServices real;
    return gServices ? *gServices : real;
}

// Returns the services set before, nullptr for the real ones, so the caller can put them back
// afterwards.
ILauncherServices* SetLauncherServices(ILauncherServices* services) {
    return std::exchange(gServices, services);
}

// --- TFuncInfo ----------------------------------------------------------------------------------

void TFuncInfo::SetFunc(TVarloFunction value) {
    // An index outside the table turns into hfNone, so FFunc is a valid index from here on.
    FFunc = (value >= 0 && value < FunctionCount()) ? value : hfNone;
    const TVarloFunctionRec& rec = FunctionRec(FFunc);
    Caption = runtime::RemoveAccelChar(rec.Caption);
    AccelCaption = rec.Caption;
    Exe.clear();
    Params.clear();
    // Only program and DDE rows bring their own target. For the shell row Exe and Params stay
    // empty until AddFunc or ReadIni sets them.
    if (rec.Typ == T::hftExe || rec.Typ == T::hftDDE) {
        Exe = rec.Exe;
        Params = rec.Params;
    }
}

// Takes only functions whose master is this entry's own function, so SetFunc has to come first.
// Others are dropped without a message: an entry for 200 accepts 213 but not 310.
void TFuncInfo::AddSubFunc(TVarloFunction sub) {
    if (sub != hfNone && MasterOf(sub) == FFunc) SubFuncts.push_back(sub);
}

// Starts the entry itself, or the given sub function when sub is not hfNone. False means only that
// the call came too soon after the last one; whether the start worked is told to OnExecFunc alone.
bool TFuncInfo::Exec(TVarloFunction sub) {
    ILauncherServices& svc = LauncherServices();
    const unsigned long long now = svc.TickCount();
    // Swallows the second click of a double click. After a start at tick 5000 a call at 6000 is
    // dropped and one at 6001 runs. A dropped call does not move LastExec, so repeated clicking
    // does not prolong the lock. Executed lets the first start through whatever the tick count is.
    if (Executed && now - LastExec <= 1000) return false;
    Executed = true;
    LastExec = now;
    runtime::TCursorGuard cursor;

    const int ownId = ID();
    // Has to happen before the start further down, so that the tables are already released when
    // the data service or the backup begins.
    if (ownId == 2500 || ownId == 2600) svc.ReleaseTables();

    // An entry outside a list has no address number, so its %A markers are replaced by nothing.
    const std::string adrNr = FFuncList ? FFuncList->AdrNr : std::string();
    const bool useSub = sub != hfNone;
    const TVarloFunctionRec& row = FunctionRec(useSub ? sub : FFunc);
    // A sub function takes program and parameters from the table. The entry itself uses its own
    // fields, since a shell entry has its target only there.
    const std::string exe = useSub ? std::string(row.Exe) : Exe;
    const std::string params = useSub ? std::string(row.Params) : Params;

    bool success = true;
    switch (row.Typ) {
        case T::hftExe: {
            std::vector<std::string> args;
            // The line is split before the number is filled in, so the number stays within its
            // argument. An argument that is just %A becomes an empty argument when there is no
            // number.
            for (const std::string& a : winapi::SplitCommandLine(params))
                args.push_back(ReplaceAddressMarker(a, adrNr));
            success = svc.StartProgram(exe, args);
            break;
        }
        case T::hftDDE:
            success = svc.SendDde(exe, DdeCommandLines(params, adrNr));
            break;
        case T::hftInternal: {
            const bool result = svc.RunInternal(row.ID);
            // For the other internal functions the result is ignored and the call counts as
            // successful.
            if (row.ID == 2600) success = result;
            break;
        }
        case T::hftShell:
            // A sub function has no shell target of its own, so nothing is started, and success
            // stays true.
            if (useSub) break;
            // A program file is run with the entry's parameters and its own folder as working
            // directory. Anything else, such as a document or a folder, is opened by the desktop,
            // and the parameters are not used.
            if (IsExecutableFile(exe))
                success =
                    svc.StartExecutable(exe, winapi::SplitCommandLine(params),
                                        QFileInfo(QString::fromStdString(exe)).absolutePath().toStdString());
            else
                success = svc.OpenWithDesktop(exe);
            break;
        case T::hftNone:
        case T::hftExternal:
            break;
    }
    // Called for each start that was not dropped, failed ones included, and also for rows that
    // start nothing.
    if (FFuncList && FFuncList->OnExecFunc) FFuncList->OnExecFunc(*this, success);
    return true;
}

// A shell entry has no text in the hint table, so it shows its caption with the target on a second
// line, or the caption alone when no target is set.
std::string TFuncInfo::Hint() const {
    if (Typ() == T::hftShell) return Exe.empty() ? Caption : Caption + "\r\n" + Exe;
    return FunctionHint(FFunc);
}

// A shell entry shows the desktop's icon for its file, and hot makes no difference there. Other
// entries get the tile TFuncList draws. Without an owning list a temporary TFuncList supplies
// style and size.
QPixmap TFuncInfo::GetIcon(bool hot) const {
    const int size = FFuncList ? FFuncList->IconSize : 32;
    if (Typ() == T::hftShell) {
        const QFileInfo info(QString::fromStdString(Exe));
        if (!Exe.empty() && info.exists()) {
            const QIcon icon = QFileIconProvider().icon(info);
            if (!icon.isNull()) return icon.pixmap(size, size);
        }
        // A target that is empty, does not exist or has no icon gets the fully transparent picture
        // of hfNone, in the usual size.
        return FFuncList ? FFuncList->GetIcon(hfNone, false) : TFuncList().GetIcon(hfNone, false);
    }
    return FFuncList ? FFuncList->GetIcon(FFunc, hot) : TFuncList().GetIcon(FFunc, hot);
}

namespace {
// The icon drawn at (0, 0) into the bitmap, made the icon's size and white first.
void IconOnWhite(const QPixmap& icon, vcl::TBitmap& bm) {
    // This image format has no transparency, so the see-through corners of a tile need the white
    // fill below them.
    QImage image(icon.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.drawPixmap(0, 0, icon);
    // Painting has to be finished before the image is handed to the bitmap.
    p.end();
    bm.SetImage(image);
}
}  // namespace

// Draws the sub function's picture when one is given, otherwise the entry's own. The bitmap does
// not keep its size: IconOnWhite replaces its image by one of the icon's size.
void TFuncInfo::GetBitmap(vcl::TBitmap& bm, bool hot, TVarloFunction sub) const {
    bm.Paint([&](vcl::TCanvas& c) { c.FillRect(vcl::Bounds(0, 0, bm.Width(), bm.Height())); });
    // Compares the position in the enumeration, so the order of its values matters here. A sub
    // function whose type is not below hftShell falls through to the entry's own picture.
    if (sub != hfNone && FunctionRec(sub).Typ < T::hftShell) {
        if (FFuncList)
            FFuncList->GetBitmap(sub, hot, bm);
        else
            TFuncList().GetBitmap(sub, hot, bm);
        return;
    }
    if (Typ() != T::hftShell) {
        if (FFuncList)
            FFuncList->GetBitmap(FFunc, hot, bm);
        else
            TFuncList().GetBitmap(FFunc, hot, bm);
        return;
    }
    IconOnWhite(GetIcon(hot), bm);
}

// Writes the entry under numbered keys. Entry 2 for function 200 with the sub functions 211 and
// 213 gives ID_2=200 and Sub_2=211;213. It stores IDs because indexes change with the table.
void TFuncInfo::WriteIni(rtl::TCustomIniFile& ini, std::string_view section, int index) const {
    const std::string n = std::to_string(index);
    ini.WriteInteger(section, "ID_" + n, ID());
    // No Sub_ key is written for an empty list. A key left from an earlier save is removed by
    // SaveToIni before it calls this.
    if (!SubFuncts.empty()) {
        std::string subs;
        for (TVarloFunction s : SubFuncts)
            subs += (subs.empty() ? "" : ";") + std::to_string(FunctionRec(s).ID);
        ini.WriteString(section, "Sub_" + n, subs);
    }
    // Other entries get caption and program from the table again when they are loaded, so only a
    // shell entry has to store its own.
    if (Typ() == T::hftShell) {
        ini.WriteString(section, "Caption_" + n, Caption);
        ini.WriteString(section, "Exe_" + n, Exe);
        ini.WriteString(section, "Params_" + n, Params);
    }
}

// Expects SetFunc to have run: the type decides whether the shell keys are read, and AddSubFunc
// checks the master. ID_ itself is read by LoadFromIni.
void TFuncInfo::ReadIni(rtl::TCustomIniFile& ini, std::string_view section, int index) {
    const std::string n = std::to_string(index);
    const std::string subs = ini.ReadString(section, "Sub_" + n, "");
    // A missing or empty key leaves the sub functions as they are.
    if (!subs.empty()) {
        SubFuncts.clear();
        std::string token;
        auto take = [&](std::string t) {
            if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
            try {
                // stoi reads leading digits, so "211x" counts as 211. A part without a number at
                // the start, or with one too large, brings up a message and the remaining parts
                // are still read. An ID unknown to the table gives hfNone, which AddSubFunc
                // ignores.
                AddSubFunc(FuncFromID(std::stoi(t)));
            } catch (const std::invalid_argument&) {
                ShowEntryError(std::runtime_error("'" + t + "' ist kein gültiger Integerwert"));
            } catch (const std::out_of_range&) {
                ShowEntryError(std::runtime_error("'" + t + "' ist kein gültiger Integerwert"));
            }
        };
        bool quoted = false;
        for (char c : subs) {
            if (c == '"') quoted = !quoted;
            // A semicolon separates only outside quotes. The quotes stay in the token and are
            // taken off in take, so "211";213 gives 211 and 213.
            if (c == ';' && !quoted) {
                take(token);
                token.clear();
            } else {
                token += c;
            }
        }
        // The last part has no semicolon behind it and would be lost without this call.
        take(token);
    }
    if (Typ() == T::hftShell) {
        Caption = ini.ReadString(section, "Caption_" + n, "");
        // The stored caption serves for both, as there is no separate version with an accelerator.
        AccelCaption = Caption;
        Exe = ini.ReadString(section, "Exe_" + n, "");
        Params = ini.ReadString(section, "Params_" + n, "");
    }
}

// --- TFuncList ----------------------------------------------------------------------------------

TFuncList::TFuncList() {
    const auto& opt = Opt();
    if (opt.GetBoolEntry(runtime::beUseOldIcons))
        IconStyle = TVrFuncIconStyle::fisOldest;
    else if (opt.UseRibbons() != 0)
        IconStyle = TVrFuncIconStyle::fisRibbon;
    else
        IconStyle = TVrFuncIconStyle::fisStandard;
}

// Offers the functions for choosing, each with its index. Row 0 and external rows are left out,
// and sub functions are indented by two blanks, which shows their place below the master they
// follow in the table.
std::vector<std::pair<std::string, TVarloFunction>> TFuncList::GetAvailFuncts() {
    std::vector<std::pair<std::string, TVarloFunction>> out;
    for (int i = 1; i < FunctionCount(); ++i) {
        const auto& r = kTable[static_cast<std::size_t>(i)];
        if (r.Typ == T::hftExternal) continue;
        out.emplace_back((r.MasterID ? "  " : "") + runtime::RemoveAccelChar(r.Caption), i);
    }
    return out;
}

std::vector<std::pair<std::string, TVarloFunction>> TFuncList::GetAvailSubFuncts(TVarloFunction master) {
    std::vector<std::pair<std::string, TVarloFunction>> out;
    // Without this test hfNone would match each top-level row, since MasterOf gives hfNone for
    // those.
    if (master == hfNone) return out;
    for (int i = 1; i < FunctionCount(); ++i)
        if (MasterOf(i) == master)
            out.emplace_back(runtime::RemoveAccelChar(kTable[static_cast<std::size_t>(i)].Caption), i);
    return out;
}

// Replaces the content by the top-level program, DDE and internal rows, each with all its sub
// functions: the entry for 200 gets 211 to 215. The shell and the external row are left out.
void TFuncList::LoadAllAvailable() {
    Clear();
    for (int i = 0; i < FunctionCount(); ++i) {
        const auto& r = kTable[static_cast<std::size_t>(i)];
        if (r.MasterID || (r.Typ != T::hftExe && r.Typ != T::hftDDE && r.Typ != T::hftInternal)) continue;
        TFuncInfo& info = AddFunc(i);
        // The reference stays usable in this loop because the list holds its entries through
        // pointers.
        for (int s = 0; s < FunctionCount(); ++s)
            if (MasterOf(s) == i && s != i) info.AddSubFunc(s);
    }
}

// Replaces the content by the top-level rows without attaching sub functions. Unlike
// LoadAllAvailable it also takes row 0, the external and the shell row.
void TFuncList::LoadAllMasterFuncts() {
    Clear();
    for (int i = 0; i < FunctionCount(); ++i) {
        const auto& r = kTable[static_cast<std::size_t>(i)];
        // Address groups and special positions have a master but still get entries of their own
        // here.
        if (r.MasterID && r.ID != 10010 && r.ID != 10410) continue;
        // The shell entry points to the programs folder. As that is no regular file, Exec lets the
        // desktop open it.
        if (r.Typ == T::hftShell)
            AddFunc(i, runtime::RemoveAccelChar(r.Caption),
                    winapi::SpecialFolderPath(winapi::CSIDL_PROGRAMS));
        else
            AddFunc(i);
    }
}

// The list owns the new entry; the reference returned stays good until the entry is removed, even
// when more are added. Caption, exe and params count only for the shell function and are ignored
// for the others.
TFuncInfo& TFuncList::AddFunc(TVarloFunction f, std::string_view caption, std::string_view exe,
                              std::string_view params) {
    items_.push_back(std::make_unique<TFuncInfo>(this));
    TFuncInfo& info = *items_.back();
    // Has to come before the type is asked for, and before the shell values are set, because it
    // overwrites caption, program and parameters.
    info.SetFunc(f);
    if (info.Typ() == T::hftShell) {
        info.Caption = info.AccelCaption = std::string(caption);
        info.Exe = std::string(exe);
        info.Params = std::string(params);
    }
    return info;
}

// Gives the first match when a function is in the list more than once, and -1 when it is not
// there.
int TFuncList::IndexOfFunc(TVarloFunction f) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i).Func() == f) return i;
    return -1;
}

int TFuncList::IndexOfID(int id) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i).ID() == id) return i;
    return -1;
}

// Says which picture set and number stand for a function. Row 310 with image 8 gives {1, 8} in the
// standard style, {2, 8} in the ribbon style and {0, 9}, its own index, in the oldest. Rows
// without an image number give {0, f} in each style.
std::pair<int, int> IconKey(TVarloFunction f, TVrFuncIconStyle style) {
    const int image = FunctionRec(f).Image;
    if (image > 0 && style == TVrFuncIconStyle::fisStandard) return {1, image};
    if (image > 0 && style == TVrFuncIconStyle::fisRibbon) return {2, image};
    return {0, f};
}

QPixmap TFuncList::GetIcon(TVarloFunction f, bool hot) const {
    // Drawn here: a tile in the colour of the program family with the entry's initial; the
    // image-index sets get their own hues so shared icons look alike across programs.
    const auto [list, index] = IconKey(f, IconStyle);
    const int size = IconSize > 0 ? IconSize : 32;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    // hfNone stays an empty transparent picture of the full size, so layouts keep the space.
    if (list == 0 && index == hfNone) return pm;
    // A sub function takes the colour of its master, so both look related. The shared sets do not
    // use the family.
    const TVarloFunction family = list == 0 ? (MasterOf(f) != hfNone ? MasterOf(f) : f) : hfNone;
    // Two examples: 200 is at index 2 and gets 2 * 37 = 74, as do its sub functions 211 to 215.
    // Image 8 of the standard set gets 8 * 53 + 90 = 514, less 360 is 154, the same for 310, 410
    // and 510.
    const int hue = list == 0 ? (family * 37) % 360 : (index * 53 + list * 90) % 360;
    QColor colour =
        QColor::fromHsv(hue, IconStyle == TVrFuncIconStyle::fisOldest ? 90 : 170, hot ? 255 : 200);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(140));
    p.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 6.0, size / 6.0);
    // The accelerator mark has to go first, or "&Kassenbuch" would show "&" and not "K".
    const QString caption = QString::fromStdString(runtime::RemoveAccelChar(FunctionRec(f).Caption));
    if (!caption.isEmpty()) {
        QFont font = p.font();
        // Five eighths of the tile, 20 pixels for a size of 32, but never below 6.
        font.setPixelSize(std::max(6, size * 5 / 8));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(pm.rect(), Qt::AlignCenter, caption.left(1).toUpper());
    }
    return pm;
}

void TFuncList::GetBitmap(TVarloFunction f, bool hot, vcl::TBitmap& bm) const {
    IconOnWhite(GetIcon(f, hot), bm);
}

// Refills the box and selects the same entry again, recognised by its address. That works only
// when the entries were not rebuilt in between.
void TFuncList::FillListBox(QListWidget& list) const {
    const QListWidgetItem* current = list.currentItem();
    // Copied before clear, which deletes the item that current points to.
    const QVariant selected = current ? current->data(Qt::UserRole) : QVariant();
    list.clear();
    for (int i = 0; i < Count(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(Items(i).Caption), &list);
        item->setData(Qt::UserRole, EntryData(Items(i)));
        if (selected.isValid() && selected == item->data(Qt::UserRole)) list.setCurrentItem(item);
    }
}

void TFuncList::FillListView(QListWidget& view) const {
    view.setViewMode(QListView::IconMode);
    view.setIconSize(QSize(IconSize, IconSize));
    // Keeps the view from repainting after each item; it must be switched on again at the end.
    view.setUpdatesEnabled(false);
    view.clear();
    for (int i = 0; i < Count(); ++i) {
        QIcon icon(Items(i).GetIcon(false));
        // The hot picture is used for the selected item.
        icon.addPixmap(Items(i).GetIcon(true), QIcon::Selected);
        auto* item = new QListWidgetItem(icon, QString::fromStdString(Items(i).Caption), &view);
        item->setData(Qt::UserRole, EntryData(Items(i)));
    }
    view.setUpdatesEnabled(true);
}

// Shows entries as top nodes and their sub functions below them, with everything expanded.
void TFuncList::FillTreeView(QTreeWidget& tree) const {
    tree.clear();
    tree.setIndentation(0);
    tree.setHeaderHidden(true);
    tree.setIconSize(QSize(IconSize, IconSize));
    for (int i = 0; i < Count(); ++i) {
        const TFuncInfo& info = Items(i);
        auto* node = new QTreeWidgetItem(&tree, QStringList(QString::fromStdString(info.Caption)));
        node->setIcon(0, QIcon(info.GetIcon(false)));
        node->setData(0, Qt::UserRole, EntryData(info));
        for (TVarloFunction sub : info.SubFuncts) {
            auto* child = new QTreeWidgetItem(
                node,
                QStringList(QString::fromStdString(runtime::RemoveAccelChar(FunctionRec(sub).Caption))));
            child->setIcon(0, QIcon(GetIcon(sub, false)));
            // A child carries the address of its parent's entry, and the role after it the sub
            // function. Together they are what a click handler needs for Exec(sub); a top node has
            // no value in the second role.
            child->setData(0, Qt::UserRole, EntryData(info));
            child->setData(0, Qt::UserRole + 1, sub);
        }
    }
    tree.expandAll();
}

// The pictures have the order of the entries, so a picture's position equals the entry's index.
// All are the hot version.
void TFuncList::FillImageList(std::vector<QPixmap>& images) const {
    images.clear();
    for (int i = 0; i < Count(); ++i)
        images.push_back(Items(i).GetIcon(true));
}

// Fills the bar with one entry and its sub functions. The index is not checked here and has to be
// that of an existing entry.
void TFuncList::FillSubToolBar(QToolBar& bar, int entryIndex, int iconSize) {
    bar.clear();
    bar.setIconSize(QSize(iconSize, iconSize));
    TFuncInfo* info = &Items(entryIndex);
    auto add = [&](const QPixmap& pm, const std::string& caption, TVarloFunction sub) {
        QAction* action =
            bar.addAction(QIcon(pm.scaled(iconSize, iconSize)), QString::fromStdString(caption));
        // The handler keeps the entry's address, so the bar must be filled again once the list has
        // been rebuilt. With the bar as context the connection ends when the bar is destroyed.
        QObject::connect(action, &QAction::triggered, &bar, [info, sub] { RunLater(info, sub); });
    };
    add(info->GetIcon(false), info->Caption, hfNone);
    bar.addSeparator();
    for (TVarloFunction sub : info->SubFuncts)
        add(GetIcon(sub, false), runtime::RemoveAccelChar(FunctionRec(sub).Caption), sub);
}

// Makes one button for each entry; those with sub functions also get a menu. The handlers hold
// entry addresses, as in FillSubToolBar.
void TFuncList::FillToolBar(QToolBar& bar) {
    bar.clear();
    bar.setIconSize(QSize(IconSize, IconSize));
    const int menuSize = MenuIconSize();
    for (int i = 0; i < Count(); ++i) {
        // Caught inside the loop, so an entry that fails is reported and the rest still get their
        // buttons.
        try {
            TFuncInfo* info = &Items(i);
            QIcon icon(info->GetIcon(false));
            icon.addPixmap(info->GetIcon(true), QIcon::Active);
            QAction* action = bar.addAction(icon, QString::fromStdString(info->Caption));
            action->setToolTip(QString::fromStdString(info->Caption));
            QObject::connect(action, &QAction::triggered, &bar, [info] { RunLater(info, hfNone); });
            if (info->SubFuncts.empty()) continue;
            auto* menu = new QMenu(&bar);
            menu->setStyleSheet(QStringLiteral("QMenu { icon-size: %1px; }").arg(menuSize));
            QObject::connect(
                menu->addAction(QIcon(info->GetIcon(true)), QString::fromStdString(info->Caption)),
                &QAction::triggered, menu, [info] { RunLater(info, hfNone); });
            menu->addSeparator();
            for (TVarloFunction sub : info->SubFuncts) {
                QObject::connect(menu->addAction(QIcon(GetIcon(sub, true)),
                                                 QString::fromStdString(
                                                     runtime::RemoveAccelChar(FunctionRec(sub).Caption))),
                                 &QAction::triggered, menu, [info, sub] { RunLater(info, sub); });
            }
            action->setMenu(menu);
            // Splits the button: a click on its main part starts the entry, the arrow opens the
            // menu. The widget exists only once the action is in the bar.
            if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(action)))
                button->setPopupMode(QToolButton::MenuButtonPopup);
        } catch (const std::exception& e) {
            ShowEntryError(e);
        }
    }
}

namespace {
// Recognises the keys SaveToIni writes: "IconSize" or a known prefix followed by digits only.
// "ID_12" matches, "ID_" and "ID_x" do not, so foreign keys in the section are kept.
bool IsLauncherKey(const std::string& key) {
    if (key == "IconSize") return true;
    for (const char* prefix : {"ID_", "Sub_", "Caption_", "Exe_", "Params_"}) {
        const std::string p = prefix;
        if (key.size() > p.size() && key.compare(0, p.size(), p) == 0 &&
            std::all_of(key.begin() + static_cast<std::ptrdiff_t>(p.size()), key.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
            return true;
    }
    return false;
}
}  // namespace

// Replaces the stored list, and does nothing without an ini or a section name.
void TFuncList::SaveToIni(rtl::TCustomIniFile* ini, std::string_view section) const {
    if (!ini || section.empty()) return;
    rtl::TStringList keys;
    ini->ReadSection(section, keys);
    // Old keys have to go before the new ones are written. If three entries shrink to two, a
    // remaining ID_2 would bring the third back at the next load.
    for (int i = 0; i < keys.Count(); ++i)
        if (IsLauncherKey(keys[i])) ini->DeleteKey(section, keys[i]);
    for (int i = 0; i < Count(); ++i)
        Items(i).WriteIni(*ini, section, i);
    ini->WriteInteger(section, "IconSize", IconSize);
}

// Replaces the entries by those of the section. Without an ini or a section name the present
// entries stay; a section without ID_0 leaves the list empty.
void TFuncList::LoadFromIni(rtl::TCustomIniFile* ini, std::string_view section) {
    if (!ini || section.empty()) return;
    Clear();
    for (int i = 0;; ++i) {
        const int id = ini->ReadInteger(section, "ID_" + std::to_string(i), -1);
        // The first missing number ends the list, so the entries must be numbered from 0 without
        // gaps, as SaveToIni does it.
        if (id < 0) break;
        try {
            // The entry is in the list before its details are read, so it stays even when ReadIni
            // throws. An ID the table does not know gives an entry for hfNone, and the loop goes
            // on.
            AddFunc(FuncFromID(id)).ReadIni(*ini, section, i);
        } catch (const std::exception& e) {
            ShowEntryError(e);
        }
    }
    // Without a stored value the present size is kept.
    IconSize = ini->ReadInteger(section, "IconSize", IconSize);
}

}  // namespace launcher
