#pragma once
// The test tables of the table framework's tests: a scratch data directory with its services,
// the scripted dialogs, and table classes over static schemas of every field type.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Files.h"
#include "platform/rtl/IniFile.h"
#include "platform/vcl/Dialogs.h"
#include "platform/xbase/Table.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "tables/EngineErrors.h"
#include "tables/NbxTable.h"
#include "tables/TableServices.h"

namespace tables::testing {

inline void WriteFile(const std::string& path, std::string_view bytes) {
    std::ofstream f(path, std::ios::binary);
    f << bytes;
}

// The test installation with a data directory of its own per test (every directory entry but
// the temporary one), the user "TU", a table password, and the master-data library's hooks.
class TestServices : public runtime::testing::SuiteInstallation, public TTableServices {
  public:
    TestServices() {
        rtl::ForceDirectories(dir);
        for (int e = 0; e < runtime::kDirEntriesCount; ++e)
            dirs[static_cast<runtime::TDirEntries>(e)] = dir;
        dirs[runtime::deTemp] = dir + "TEMP/";
        userShortName = "TU";
        InstallServices(this);
    }
    ~TestServices() override {
        InstallServices(nullptr);
        // Tests take rights away from the directory; give them back so it can be removed.
        std::error_code ec;
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    }
    bool IsProspect(std::string_view nr) const override { return nr == "000912"; }
    void ReleaseMasterData() override { ++released; }
    std::string TablePassword() const override { return password; }

    std::string File(const std::string& name) const { return dir + name; }

    std::string dir = data;
    int released = 0;
    std::string password = "Tabelle8";
};

// Answers every Yes/No box with Yes (for processes that run without a script).
class YesDialogs : public vcl::ScriptedDialogs {
  public:
    int MessageBox(std::string_view text, std::string_view caption, unsigned flags) override {
        vcl::ScriptedDialogs::MessageBox(text, caption, flags);
        unsigned type = flags & vcl::MB_TYPEMASK;
        if (type == vcl::MB_YESNO || type == vcl::MB_YESNOCANCEL) return vcl::IDYES;
        if (type == vcl::MB_OKCANCEL) return vcl::IDOK;
        return vcl::IDOK;
    }
};

// The main test table: every field type, special fields, two full-text expressions, a memo, a
// binary memo, a calculated field, five tags (four with FOR conditions, one descending, one
// whose name is longer than the engine keeps).
inline const TFieldRec kTestFields[] = {
    {"NR", 'C', 8, 0, "Nummer", 8, nullptr, ffVisible | ffUnique},
    {"PRAEFIX", 'C', 2, 0, "Präfix", 0, nullptr, ffPraefix},
    {"NAME", 'C', 30, 0, "Name", 20, nullptr, ffVisible | ffMandatory | ffFTS1},
    {"ORT", 'C', 20, 0, "Ort", 0, nullptr, ffVisible | ffFTS1 | ffFTS2},
    {"BETRAG", 'N', 12, 2, "Betrag", 0, "0.00", ffVisible | ffMoney},
    {"MENGE", 'N', 6, 0, "Menge"},
    {"DATUM", 'D', 8, 0, "Datum"},
    {"AKTIV", 'L', 1, 0, "Aktiv", 0, "aktiv;inaktiv"},
    {"KUNDE", 'C', 6, 0, "Kunde", 0, nullptr, ffNumberText | ffKunde},
    {"TXDATA", 'M', 10, 0, "Text", 0, nullptr, ffTXMemo},
    {"HIST", 'M', 10, 0, "Historie", 0, nullptr, ffHidden},
    {"BILD", 'B', 10, 0, "Bild", 0, nullptr, ffHidden},
    {"ANLAGEDAT", 'D', 8, 0, "Angelegt", 0, nullptr, ffAnlageDat},
    {"ANLAGEUSER", 'C', 10, 0, "Angelegt von", 0, nullptr, ffAnlageUser},
    {"USER", 'C', 10, 0, "Benutzer", 0, nullptr, ffUser},
    {"CHANGED", 'N', 16, 6, "Geändert", 0, nullptr, ffLastChange},
    {"LASTTRANS", 'D', 8, 0, "Übergeben", 0, nullptr, ffLastTrans},
    {"ANZEIGE", 'C', 40, 0, "Anzeige", 0, nullptr, ffCalculated},
};
inline constexpr int kNumTestFields = sizeof(kTestFields) / sizeof(kTestFields[0]);

inline const TIndexRec kTestIndexes[] = {
    {"NUMMER", "PRAEFIX+NR", nullptr, "Nummer"},
    {"NAME", "UPPER(NAME)", "AKTIV", "Name", 3},
    {"ORT", "UPPER(ORT)", "!EMPTY(ORT)", "Ort", 4},
    {"DATUM", "DATUM", "!EMPTY(DATUM)", "Datum"},
    {"BETRAGABSTEIGEND", "BETRAG", "BETRAG>0", "Betrag absteigend", 0, false, true},
};
inline constexpr int kNumTestIndexes = sizeof(kTestIndexes) / sizeof(kTestIndexes[0]);

// The transfer record of the test table.
#pragma pack(push, 1)
struct TTestTransRec {
    char Nr[9];
    char Name[31];
    double Betrag;
};
#pragma pack(pop)

inline TTableDef TestTableDef(const std::string& dir, TUniqueMode mode = TUniqueMode::umNextFree,
                              std::string uniqueStart = "") {
    TTableDef d;
    d.TableName = "TEST.DBF";
    d.DatabaseName = dir;
    d.FieldRecs = kTestFields;
    d.NumFields = kNumTestFields;
    d.IndexRecs = kTestIndexes;
    d.NumIndexes = kNumTestIndexes;
    d.sDBFName = "Test";
    d.sArtikel = "der";
    d.sEndung = "er";
    d.sName = "Testsatz";
    d.UniqueMode = mode;
    d.UniqueStart = std::move(uniqueStart);
    d.UniqueIndex = 1;
    d.TransRecSize = sizeof(TTestTransRec);
    d.TransMsg = 0x400 + 17;
    return d;
}

class TTestTable : public TNbxTXTable {
  public:
    explicit TTestTable(const TTableDef& def) : TNbxTXTable(def) {
        OnCalcFields = [](TDataSet& ds) {
            auto& t = static_cast<TTestTable&>(ds);
            TField* name = t.FindField("NAME");
            TField* ort = t.FindField("ORT");  // missing in files of the older layout
            t.FieldByName("ANZEIGE").SetAsString((name ? name->AsString() : std::string()) + ", " +
                                                 (ort ? ort->AsString() : std::string()));
        };
    }
    int recToRecordCalls = 0;
    void RecToRecord(void* record, bool) override {
        ++recToRecordCalls;
        auto* r = static_cast<TTestTransRec*>(record);
        std::string nr = GetTrimString("NR"), name = GetTrimString("NAME");
        nr.copy(r->Nr, sizeof(r->Nr) - 1);
        name.copy(r->Name, sizeof(r->Name) - 1);
        r->Betrag = GetDouble("BETRAG");
    }
};

// A small table for the unique numbers: a unique field of the given schema and a prefix.
struct UniqueSchema {
    std::vector<TFieldRec> fields;
    std::vector<TIndexRec> indexes;
};

inline UniqueSchema MakeUniqueSchema(char type, int width, bool withPrefix) {
    UniqueSchema s;
    s.fields.push_back(
        TFieldRec("NR", type, static_cast<std::uint8_t>(width), 0, "Nummer", 0, nullptr, ffUnique));
    if (withPrefix) s.fields.push_back(TFieldRec("PRAEFIX", 'C', 1, 0, "Präfix", 0, nullptr, ffPraefix));
    s.fields.push_back(TFieldRec("NAME", 'C', 20, 0, "Name"));
    if (type == 'N')
        s.indexes.push_back(TIndexRec("NUMMER", "NR"));
    else
        s.indexes.push_back(TIndexRec("NUMMER", withPrefix ? "PRAEFIX+NR" : "NR"));
    return s;
}

inline TTableDef UniqueTableDef(const std::string& dir, const UniqueSchema& s, TUniqueMode mode,
                                std::string uniqueStart) {
    TTableDef d;
    d.TableName = "NUMMERN.DBF";
    d.DatabaseName = dir;
    d.FieldRecs = s.fields.data();
    d.NumFields = static_cast<int>(s.fields.size());
    d.IndexRecs = s.indexes.data();
    d.NumIndexes = static_cast<int>(s.indexes.size());
    d.sDBFName = "Nummern";
    d.sEndung = "er";
    d.sName = "Satz";
    d.UniqueMode = mode;
    d.UniqueStart = std::move(uniqueStart);
    return d;
}

// Installs the services and the scripted dialogs for one test and takes them away after it.
class TablesTest : public ::testing::Test {
  protected:
    void SetUp() override { GlobalApolloEnv(); }
    // Replaces the scripted dialogs by another double.
    template <typename D>
    D* UseDialogs() {
        auto d = std::make_unique<D>();
        D* raw = d.get();
        replaced_.push_back(vcl::SetDialogs(std::move(d)));
        dialogs = raw;
        return raw;
    }
    std::vector<std::string> Messages() const { return dialogs->Messages(); }

    std::unique_ptr<TTestTable> NewTable(TUniqueMode mode = TUniqueMode::umNextFree, std::string start = "") {
        auto t = std::make_unique<TTestTable>(TestTableDef(services.dir, mode, std::move(start)));
        t->AutoCreate = true;
        return t;
    }

    TestServices services;
    vcl::ScriptedDialogs* dialogs = &*services.dialogs;

  private:
    std::vector<std::unique_ptr<vcl::Dialogs>> replaced_;  // kept until the installation ends
};

// Runs `body` in a child process; the exit status is its result (100: it died).
inline pid_t Spawn(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) _exit(body());
    return pid;
}
inline int Wait(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// A pipe over which one process tells the other it may go on.
struct Signal {
    int fds[2] = {-1, -1};
    Signal() {
        if (pipe(fds) != 0) fds[0] = fds[1] = -1;
    }
    ~Signal() {
        close(fds[0]);
        close(fds[1]);
    }
    void Post() { (void)!write(fds[1], "x", 1); }
    bool WaitFor() {
        char c;
        return read(fds[0], &c, 1) == 1;
    }
};

// Another process that holds a table file open (exclusively when asked) until Release().
// Release() gives its exit status: 0; 1 when it could not open the file; 2 when, after the
// release, it sees another record count than `expectedCount` (a negative count is not checked).
class TableHeldElsewhere {
  public:
    explicit TableHeldElsewhere(const std::string& path, bool exclusive = false, long expectedCount = -1) {
        child_ = Spawn([&]() {
            xbase::Table other;
            if (!other.Open(path, exclusive)) return 1;
            held_.Post();
            release_.WaitFor();
            return expectedCount < 0 || other.RecordCount() == static_cast<std::uint32_t>(expectedCount) ? 0
                                                                                                         : 2;
        });
        held = held_.WaitFor();
    }
    ~TableHeldElsewhere() {
        if (!released_) Release();
    }
    TableHeldElsewhere(const TableHeldElsewhere&) = delete;
    TableHeldElsewhere& operator=(const TableHeldElsewhere&) = delete;

    int Release() {
        released_ = true;
        release_.Post();
        return Wait(child_);
    }
    bool held = false;  // the other process has the file open

  private:
    Signal held_, release_;
    pid_t child_ = -1;
    bool released_ = false;
};

}  // namespace tables::testing
