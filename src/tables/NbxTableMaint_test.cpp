// Structure upgrade from an older file, reorganisation, backup and restore.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/xbase/CdxIndex.h"
#include "tables/TableIndex.h"
#include "tables/TestTables_testutil.h"

namespace tables {
namespace {

using namespace testing;

// Supplies a table file of an older structure, which the table object has to notice and upgrade in
// Open(). Each test then looks at three things: the messages shown, the layout of the file that is
// open, and the records.
class NbxTableMaintTest : public TablesTest {
  protected:
    // A file of the older layout: NAME 20 wide (now 30), BETRAG 8 wide (now 12), no ORT and
    // none of the stamp fields; three records, the second deleted, memos on the first and third.
    void WriteOldLayout(int nameWidth = 20) {
        // The name under which NewTable() looks for its file, so the next Open() meets the old
        // layout.
        std::string path = services.File("TEST.DBF");
        ASSERT_TRUE(xbase::Table::Create(path, {{"NR", 'C', 8},
                                                {"PRAEFIX", 'C', 2},
                                                {"NAME", 'C', nameWidth},
                                                {"BETRAG", 'N', 8, 2},
                                                {"DATUM", 'D'},
                                                {"AKTIV", 'L'},
                                                {"TXDATA", 'M'},
                                                {"HIST", 'M'}}));
        xbase::Table t;
        ASSERT_TRUE(t.Open(path, true));
        struct Row {
            const char* nr;
            std::string name;
            double betrag;
            const char* memo;
        };
        // The values sit on the edges: 12345.67 fills all 8 places of BETRAG, and the third NAME
        // fills its field to the last byte, so cutting or padding by a wrong width would show. The
        // second record has no memo, and HIST stays empty in all three.
        const Row rows[] = {{"1", "Müller", 12345.67, "erster Langtext"},
                            {"2", "Gelöscht", 1, nullptr},
                            {"3", std::string(static_cast<std::size_t>(nameWidth), 'X'), -5.5, "dritter"}};
        for (const Row& r : rows) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("NR", r.nr);
            t.ReplaceString("NAME", r.name);
            t.ReplaceDouble("BETRAG", r.betrag);
            t.ReplaceDate("DATUM", rtl::EncodeDate(2023, 12, 24));
            t.ReplaceLogical("AKTIV", true);
            if (r.memo) t.PutMemo("TXDATA", r.memo);
            ASSERT_TRUE(t.Commit());
        }
        // Only marked as deleted, not packed: the file still counts three records, and the upgrade
        // has to bring the mark along.
        ASSERT_TRUE(t.Go(2));
        t.Delete();
        t.Commit();
        t.Close();
    }
    // Returns the field with its padding, which the trimming getters would hide.
    static std::string Raw(TTestTable& t, const char* field) { return t.Engine().GetAnsi(field); }
};

const char kConvertWarning[] =
    "Die Struktur der Test-Datenbank muß aktualisiert werden.\r\nStellen Sie sicher, daß die Datenbank zur "
    "Zeit nicht benutzt wird.\r\nVor der Aktualisierung wird eine Sicherheitskopie angelegt.";

// The whole path on success: one warning, a backup of both files, the new layout, the same record
// numbers and a working index.
TEST_F(NbxTableMaintTest, OlderLayoutIsUpgradedWithBackupAndRecordsIntact) {
    WriteOldLayout();
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    ASSERT_EQ(Messages(), std::vector<std::string>{kConvertWarning});
    // The backup of the old files in SAVE/.
    EXPECT_TRUE(rtl::FileExists(services.File("SAVE/TEST.DBF")));
    EXPECT_TRUE(rtl::FileExists(services.File("SAVE/TEST.FPT")));
    {
        // The backup must still have the old layout, with NAME 20 wide. It is opened in a block of
        // its own so that it is closed again before the test goes on.
        xbase::Table old;
        ASSERT_TRUE(old.Open(services.File("SAVE/TEST.DBF"), false, true));
        EXPECT_EQ(old.RecordCount(), 3u);
        EXPECT_EQ(old.FieldAt(old.FieldIndex("NAME")).width, 20);
    }
    // The new layout: the added field, the widened fields.
    xbase::Table& e = t->Engine();
    // An index of 0 or more means that the field exists. The tests use ORT, which the old layout
    // lacks, to tell the two layouts apart.
    ASSERT_GE(e.FieldIndex("ORT"), 0);
    EXPECT_EQ(e.FieldAt(e.FieldIndex("NAME")).width, 30);
    EXPECT_EQ(e.FieldAt(e.FieldIndex("BETRAG")).width, 12);
    EXPECT_EQ(t->RecCount(), 3u);
    t->SetOrder(0);
    ASSERT_TRUE(t->Go(1));
    EXPECT_EQ(t->GetTrimString("NAME"), "Müller");
    // A widened number stays right-aligned in its new width.
    EXPECT_EQ(Raw(*t, "BETRAG"), "    12345.67");
    EXPECT_EQ(t->GetDate("DATUM"), rtl::EncodeDate(2023, 12, 24));
    EXPECT_TRUE(t->GetLogical("AKTIV"));
    EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "erster Langtext");
    // A field without a source stays blank.
    EXPECT_EQ(t->GetTrimString("ORT"), "");
    // The deleted record is still number 2 and still deleted, so the third has not moved up.
    ASSERT_TRUE(t->Go(2));
    EXPECT_TRUE(e.Deleted());
    ASSERT_TRUE(t->Go(3));
    EXPECT_EQ(t->GetTrimString("NAME"), std::string(20, 'X'));
    EXPECT_DOUBLE_EQ(t->GetDouble("BETRAG"), -5.5);
    EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "dritter");
    // The index of the new file works.
    ASSERT_NE(e.Index(), nullptr);
    EXPECT_EQ(e.Index()->TagCount(), kNumTestIndexes);
    t->SetOrder(1);
    // The key is 10 long, two blanks, "3" and seven more blanks, which is as long as PRAEFIX (2)
    // and NR (8) together.
    EXPECT_TRUE(t->Seek(rtl::PadRight("  3", 10)));
    EXPECT_EQ(t->RecNo(), 3u);
    t->Close();

    // Opened again: nothing more to upgrade.
    dialogs->Clear();
    // A new object keeps nothing from the first one, so the silence shows that the file itself now
    // has the expected structure.
    auto again = NewTable();
    ASSERT_TRUE(again->Open());
    EXPECT_TRUE(Messages().empty());
}

// The switch drops the message only; the upgrade itself takes place all the same.
TEST_F(NbxTableMaintTest, WithoutShowConvertWarningTheUpgradeRunsSilently) {
    WriteOldLayout();
    auto t = NewTable();
    t->ShowConvertWarning = false;
    ASSERT_TRUE(t->Open());
    EXPECT_TRUE(Messages().empty());
    EXPECT_GE(t->Engine().FieldIndex("ORT"), 0);
}

// Refusing the backup calls off the upgrade, not the opening: Open() returns true and the table
// works in its old layout.
TEST_F(NbxTableMaintTest, CancelledBackupLeavesTheLiveTableOpenAsItWas) {
    WriteOldLayout();
    rtl::ForceDirectories(services.File("SAVE"));
    // Both copies have to be there, because MakeBackup() asks only when the backup is complete.
    ASSERT_TRUE(rtl::CopyFile(services.File("TEST.DBF"), services.File("SAVE/TEST.DBF"), false));
    ASSERT_TRUE(rtl::CopyFile(services.File("TEST.FPT"), services.File("SAVE/TEST.FPT"), false));
    std::string before;
    // Kept to compare the file byte by byte at the end.
    ASSERT_TRUE(rtl::ReadFileBytes(services.File("TEST.DBF"), before));

    auto t = NewTable();
    // The warning gets OK, the question whether to overwrite the existing backup Cancel.
    dialogs->QueueAnswer(vcl::IDOK);
    dialogs->QueueAnswer(vcl::IDCANCEL);
    EXPECT_TRUE(t->Open());
    std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], kConvertWarning);
    // rfind() with position 0 checks the beginning only. The date that follows is the copy's file
    // time and cannot be given here; the text after it is checked separately.
    EXPECT_EQ(shown[1].rfind("Sicherung der Test-Datenbank...\r\n\r\nEs existiert bereits eine "
                             "Sicherungskopie\r\nmit Stand vom ",
                             0),
              0u)
        << shown[1];
    EXPECT_NE(shown[1].find(" Uhr.\r\nDiese Sicherung wird jetzt überschrieben."), std::string::npos);
    EXPECT_TRUE(t->Active());
    EXPECT_LT(t->Engine().FieldIndex("ORT"), 0);
    EXPECT_EQ(t->RecCount(), 3u);
    t->Go(1);
    EXPECT_EQ(t->GetTrimString("NAME"), "Müller");
    t->Close();
    // Read after Close(), when the table no longer has the file open.
    std::string after;
    ASSERT_TRUE(rtl::ReadFileBytes(services.File("TEST.DBF"), after));
    EXPECT_EQ(after, before);
}

// Without a backup there is no upgrade: the table opens in its old layout, with all records and
// memos.
TEST_F(NbxTableMaintTest, FailedBackupLeavesTheLiveTableOpenAsItWas) {
    WriteOldLayout();
    // A plain file takes the name the directory would need.
    WriteFile(services.File("SAVE"), "kein Verzeichnis");  // the backup directory cannot be made
    auto t = NewTable();
    EXPECT_TRUE(t->Open());
    std::vector<std::string> shown = Messages();
    // The first message is the warning, the second the failure of the backup.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1], "Während der Datensicherung ist ein Fehler aufgetreten.");
    EXPECT_TRUE(t->Active());
    EXPECT_LT(t->Engine().FieldIndex("ORT"), 0);
    EXPECT_EQ(t->RecCount(), 3u);
    t->Go(3);
    EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "dritter");
}

// The upgrade needs the file exclusively. While somebody else has it open the table is usable in
// its old layout, and the upgrade is made up for at a later open.
TEST_F(NbxTableMaintTest, UpgradeWaitsUntilNobodyElseHasTheFileOpen) {
    WriteOldLayout();
    TableHeldElsewhere other(services.File("TEST.DBF"), false, 3);
    ASSERT_TRUE(other.held);
    auto t = NewTable();
    EXPECT_TRUE(t->Open());
    std::vector<std::string> shown = Messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1],
              "Die Test-Datenbank wird zur Zeit von einem anderen Anwender oder einer anderen "
              "VARLO-Komponente benutzt. Schließen Sie alle anderen VARLO-Komponenten, bevor Sie diese "
              "Funktion ausführen!");
    EXPECT_LT(t->Engine().FieldIndex("ORT"), 0);
    // The refusal comes before the backup, so no copy has been made.
    EXPECT_FALSE(rtl::FileExists(services.File("SAVE/TEST.DBF")));
    t->Close();
    EXPECT_EQ(other.Release(), 0);
    // Once the other user is gone the upgrade runs.
    dialogs->Clear();
    // The same object tries again; its earlier refusal does not keep it from upgrading.
    EXPECT_TRUE(t->Open());
    EXPECT_EQ(Messages(), std::vector<std::string>{kConvertWarning});
    EXPECT_GE(t->Engine().FieldIndex("ORT"), 0);
    EXPECT_EQ(t->RecCount(), 3u);
}

// A table opened read-only gets its upgrade too and is read-only again afterwards; one whose
// file is write protected opens as it is.
TEST_F(NbxTableMaintTest, ReadOnlyTableIsUpgradedUnlessItsFileIsWriteProtected) {
    // First half: the file is writable, so ReadOnly on the object does not prevent the upgrade.
    WriteOldLayout();
    {
        auto t = NewTable();
        t->ReadOnly = true;
        ASSERT_TRUE(t->Open());
        EXPECT_EQ(Messages(), std::vector<std::string>{kConvertWarning});
        EXPECT_GE(t->Engine().FieldIndex("ORT"), 0);
        // The upgrade had to write, yet the table is handed back read-only.
        EXPECT_TRUE(t->Engine().IsReadOnly());
        EXPECT_EQ(t->RecCount(), 3u);
        t->SetOrder(0);
        ASSERT_TRUE(t->Go(1));
        EXPECT_EQ(t->GetTrimString("NAME"), "Müller");
        EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "erster Langtext");
        EXPECT_TRUE(rtl::FileExists(services.File("SAVE/TEST.DBF")));
    }
    // The second half starts afresh. SAVE has to go as well, or the last check could not tell
    // whether a new backup was made. With an error_code these calls report failure there instead
    // of throwing.
    std::error_code ec;
    std::filesystem::remove_all(services.File("SAVE"), ec);
    std::filesystem::remove(services.File("TEST.DBF"), ec);
    std::filesystem::remove(services.File("TEST.FPT"), ec);
    std::filesystem::remove(services.File("TEST.CDX"), ec);
    WriteOldLayout();
    // Takes the write permission from everybody. Now the table opens without a message, in its old
    // layout and without a backup.
    ASSERT_EQ(::chmod(services.File("TEST.DBF").c_str(), 0444), 0);
    dialogs->Clear();
    auto t = NewTable();
    t->ReadOnly = true;
    EXPECT_TRUE(t->Open());
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_LT(t->Engine().FieldIndex("ORT"), 0);
    EXPECT_EQ(t->RecCount(), 3u);
    EXPECT_FALSE(rtl::FileExists(services.File("SAVE/TEST.DBF")));
}

// An upgrade that fails on the third record, by a hook that raises or by the new file going
// away under the import, leaves the old files as they were and opens them.
TEST_F(NbxTableMaintTest, AnUpgradeThatFailsMidwayLeavesTheOldFiles) {
    // Breaks into the import through the hook ImportOlderVersion() calls for each record that
    // meets the condition, after the record image is filled and before it is appended.
    class TFailingImport : public TTestTable {
      public:
        using TTestTable::TTestTable;
        std::function<void(TFailingImport&)> onThird;
        int seen = 0;
        bool ConvertImportRecord(xbase::Table&, std::vector<std::uint8_t>&, TImportVersion,
                                 const std::vector<int>&) override {
            // The deleted record counts too, so the third call is for record 3. Two records are
            // already in the new file by then, so the live file really is half-finished when the
            // failure comes.
            if (++seen == 3) onThird(*this);
            return true;
        }
    };
    struct Case {
        const char* what;
        std::function<void(TFailingImport&)> fail;
    };
    // The first case leaves ImportOlderVersion() by an exception, which it does not catch itself.
    // The second returns normally from the hook but has closed the table that the next
    // AppendBlank() needs.
    const Case cases[] = {
        {"hook raises", [](TFailingImport&) { throw rtl::Exception("Umsetzung gescheitert"); }},
        {"file goes away", [](TFailingImport& t) { t.Engine().Close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Both rounds use the same directory, so everything the round before left is cleared away,
        // the backup included.
        for (const char* f : {"SAVE", "TEST.DBF", "TEST.FPT", "TEST.CDX", "TEST.TS1", "TEST.TS2"})
            std::filesystem::remove_all(services.File(f), ec);
        WriteOldLayout();
        std::string dbf, fpt;
        ASSERT_TRUE(rtl::ReadFileBytes(services.File("TEST.DBF"), dbf));
        ASSERT_TRUE(rtl::ReadFileBytes(services.File("TEST.FPT"), fpt));
        dialogs->Clear();
        auto t = std::make_unique<TFailingImport>(TestTableDef(services.dir));
        // Has to be set before Open(), since the import runs inside it.
        t->onThird = c.fail;
        EXPECT_TRUE(t->Open());
        // Exactly three calls: the import stopped at the failure and was not started a second
        // time.
        EXPECT_EQ(t->seen, 3);
        std::vector<std::string> shown = Messages();
        // Only the first message is fixed; what follows depends on the way the import failed.
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0], kConvertWarning);
        EXPECT_TRUE(t->Active());
        EXPECT_LT(t->Engine().FieldIndex("ORT"), 0);
        EXPECT_EQ(t->RecCount(), 3u);
        t->Go(3);
        EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "dritter");
        t->Close();
        std::string dbfAfter, fptAfter;
        ASSERT_TRUE(rtl::ReadFileBytes(services.File("TEST.DBF"), dbfAfter));
        ASSERT_TRUE(rtl::ReadFileBytes(services.File("TEST.FPT"), fptAfter));
        // Table and memo file are compared together, because the references in one are good only
        // for the matching state of the other.
        EXPECT_EQ(dbfAfter, dbf);
        EXPECT_EQ(fptAfter, fpt);
        // The backup is still there after the old files have been put back.
        EXPECT_TRUE(rtl::FileExists(services.File("SAVE/TEST.DBF")));
    }
}

// Calls the import directly, with a source in another directory, a NAME that is wider than the
// present field, and a condition. The refusals follow at the end.
TEST_F(NbxTableMaintTest, ImportCutsNarrowedTextAndHonoursTheCondition) {
    WriteOldLayout(40);
    ASSERT_TRUE(rtl::ForceDirectories(services.File("ALT")));
    // Table and memo file move together, as the memos would be lost otherwise. No TEST.DBF
    // remains, so the Open() below starts with a new, empty table in the present layout.
    ASSERT_TRUE(rtl::RenameFile(services.File("TEST.DBF"), services.File("ALT/TEST.DBF")));
    ASSERT_TRUE(rtl::RenameFile(services.File("TEST.FPT"), services.File("ALT/TEST.FPT")));
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    t->Close();
    // Of the amounts 12345.67, 1 and -5.5 only the last meets the condition, so the third source
    // record becomes record 1.
    ASSERT_TRUE(
        t->ImportOlderVersion(services.File("ALT/TEST.DBF"), TImportVersion::ivAutoDetect, "BETRAG<0"));
    ASSERT_TRUE(t->Open());
    ASSERT_EQ(t->RecCount(), 1u);
    t->Go(1);
    // GetString() does not trim: of the 40 characters exactly 30 are left, with no blank among
    // them.
    EXPECT_EQ(t->GetString("NAME"), std::string(30, 'X'));
    EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "dritter");
    t->Close();

    // Another user on the table: nothing is imported.
    {
        // The import gives up before it empties the table, so the one record from above is still
        // there afterwards.
        TableHeldElsewhere other(services.File("TEST.DBF"));
        ASSERT_TRUE(other.held);
        EXPECT_FALSE(t->ImportOlderVersion(services.File("ALT/TEST.DBF"), TImportVersion::ivAutoDetect));
        EXPECT_EQ(Messages().back(),
                  "Die Test-Datenbank wird zur Zeit von einem anderen Anwender oder einer anderen "
                  "VARLO-Komponente benutzt. Schließen Sie alle anderen VARLO-Komponenten, bevor "
                  "Sie diese Funktion ausführen!");
        EXPECT_EQ(other.Release(), 0);
        ASSERT_TRUE(t->Open());
        EXPECT_EQ(t->RecCount(), 1u);
        t->Close();
    }

    // A missing source and one that is no table file are told apart by their messages. Both are
    // found out before the table itself is opened.
    EXPECT_FALSE(t->ImportOlderVersion(services.File("ALT/FEHLT.DBF"), TImportVersion::ivAutoDetect));
    EXPECT_EQ(Messages().back(),
              "Die Quelldatei \"" + services.File("ALT/FEHLT.DBF") + "\" existiert nicht.");
    WriteFile(services.File("ALT/KAPUTT.DBF"), "kein DBF");
    EXPECT_FALSE(t->ImportOlderVersion(services.File("ALT/KAPUTT.DBF"), TImportVersion::ivAutoDetect));
    EXPECT_EQ(Messages().back(),
              "Die Quelldatei \"" + services.File("ALT/KAPUTT.DBF") + "\" konnte nicht geöffnet werden.");
}

// --- Reorganisation -----------------------------------------------------------------------

class NbxTableReorgTest : public NbxTableMaintTest {
  protected:
    // Adds four records through the dataset, as a user would, so that index and full-text files
    // follow. A failing ASSERT here ends just this helper, not the test that called it.
    void Fill(TTestTable& t) {
        const char* names[] = {"Anton", "Berta", "Cäsar", "Dora"};
        for (const char* n : names) {
            ASSERT_TRUE(t.Append());
            t.FieldByName("NAME").SetAsString(n);
            t.FieldByName("ORT").SetAsString(std::string("Ort ") + n);
            t.FieldByName("BETRAG").SetAsFloat(10);
            t.FieldByName("AKTIV").SetAsBoolean(true);
            ASSERT_TRUE(t.Post());
        }
    }
};

// Opening a table whose index or full-text file is missing builds it again without a message.
// Packing must not happen on this occasion.
TEST_F(NbxTableReorgTest, MissingIndexFileIsRebuiltWithoutPacking) {
    auto t = NewTable(TUniqueMode::umNextFree, "1");
    ASSERT_TRUE(t->Open());
    Fill(*t);
    t->Go(2);
    // A pack would now show: it would move Cäsar from record 3 to record 2.
    t->Delete();
    t->Close();
    ASSERT_TRUE(rtl::DeleteFile(t->IndexFileName()));
    ASSERT_TRUE(rtl::DeleteFile(t->FTSFileName(1)));
    ASSERT_TRUE(t->Open());
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(rtl::FileExists(t->IndexFileName()));
    EXPECT_TRUE(rtl::FileExists(t->FTSFileName(1)));
    // Record numbers stay where other tables may hold them.
    EXPECT_EQ(t->RecCount(), 4u);
    t->Go(3);
    EXPECT_EQ(t->GetTrimString("NAME"), "Cäsar");
    t->SetOrder(2);
    // The keys of this tag are in capitals, so the search term has to be as well.
    EXPECT_TRUE(t->Seek("DORA"));
    EXPECT_EQ(t->RecNo(), 4u);
    // "Ort" stands in each of the four records, but together with "Cäsar" only in the third.
    EXPECT_TRUE(t->FTSQuery("ort cäsar", 1, "", false));
    EXPECT_EQ(t->RecNo(), 3u);
}

// An index file that exists but has other tags than the schema is as good as none.
TEST_F(NbxTableReorgTest, TagsThatDifferAreRebuilt) {
    {
        // The block closes the table, since the one below is opened exclusively.
        auto t = NewTable();
        ASSERT_TRUE(t->Open());
        Fill(*t);
    }
    // An index file with other tags.
    {
        xbase::Table e;
        ASSERT_TRUE(e.Open(services.File("TEST.DBF"), true));
        // Replaces the index file by one that has a single, unknown tag.
        ASSERT_TRUE(CreateIndexFile(e, {TTagDef{"ANDERS", "NAME", "", false, false}}));
    }
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    ASSERT_NE(t->Engine().Index(), nullptr);
    EXPECT_EQ(t->Engine().Index()->TagCount(), kNumTestIndexes);
    EXPECT_EQ(t->Engine().Index()->TagName(1), "NUMMER");
}

// An index the last writer left half-written (its mark still raised), or one that holds fewer
// keys than the table has records (a record appended without it), is rebuilt on open.
TEST_F(NbxTableReorgTest, IndexLeftByAnInterruptionIsRebuilt) {
    // Each round spoils the index in one of the two ways, opens the table and expects the same
    // repaired state.
    for (bool markOnly : {true, false}) {
        SCOPED_TRACE(markOnly ? "mark of an interrupted write" : "a record without keys");
        {
            auto t = NewTable();
            ASSERT_TRUE(t->Open());
            Fill(*t);
        }
        std::string cdx = services.File("TEST.CDX");
        if (markOnly) {
            // Opening for reading and writing keeps the contents, so one byte changes and the rest
            // of the index stays as it was.
            std::fstream f(cdx, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(24);
            f.put(1);
        } else {
            xbase::Table e;
            // The engine is used directly here, past the table object that would keep the index up
            // to date. The table then has five records and the index keys for four.
            ASSERT_TRUE(e.Open(services.File("TEST.DBF")));
            ASSERT_TRUE(e.AppendBlank());
            e.ReplaceString("NAME", "Emil");
            e.ReplaceLogical("AKTIV", true);
            ASSERT_TRUE(e.Commit());
        }
        auto t = NewTable();
        ASSERT_TRUE(t->Open());
        EXPECT_TRUE(Messages().empty());
        // The mark and the key count are particular to this index type, so the general pointer has
        // to be converted. A null result means that another type is open.
        auto* ix = dynamic_cast<xbase::CdxIndex*>(t->Engine().Index());
        ASSERT_NE(ix, nullptr);
        EXPECT_EQ(ix->PendingMark(), 0u);
        EXPECT_TRUE(ix->KeysMatchRecords());
        t->SetOrder(2);
        EXPECT_TRUE(t->Seek("DORA"));
        if (!markOnly) {
            // Emil can be found by key only if the rebuilt index took in the fifth record.
            ASSERT_TRUE(t->Seek("EMIL"));
            EXPECT_EQ(t->RecNo(), 5u);
        }
        t->Close();
        // The next round must begin with four records from Fill() again, not add four to these.
        ASSERT_TRUE(rtl::DeleteFile(services.File("TEST.DBF")));
        rtl::DeleteFile(cdx);
    }
}

// Packing removes record 1 for good and moves the others up by one. Order and open state of the
// table survive.
TEST_F(NbxTableReorgTest, PackAndNewIndexRemovesDeletedRowsAndKeepsPosition) {
    auto t = NewTable(TUniqueMode::umNextFree, "1");
    ASSERT_TRUE(t->Open());
    Fill(*t);
    t->Go(1);
    t->Delete();
    t->SetOrder(2);
    ASSERT_TRUE(t->Seek("CÄSAR"));
    ASSERT_TRUE(t->PackAndNewIndex());
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(t->RecCount(), 3u);
    EXPECT_EQ(t->GetOrder(), 2);
    t->SetOrder(1);
    std::vector<std::string> nrs;
    for (t->First(); !t->Eof(); t->Next())
        nrs.push_back(t->GetTrimString("NR"));
    // The numbers in NR are data and stay 2, 3 and 4, although the records are now 1, 2 and 3.
    EXPECT_EQ(nrs, (std::vector<std::string>{"2", "3", "4"}));
    // The full-text files were rebuilt for the new record numbers.
    EXPECT_TRUE(t->FTSQuery("dora", 0, "", false));
    // Dora was record 4 before the pack; a full-text file left from before would still lead there.
    EXPECT_EQ(t->RecNo(), 3u);
    EXPECT_TRUE(Messages().empty());

    // Nothing is marked as deleted any more, so the count stays at three.
    EXPECT_TRUE(t->NewIndex());
    EXPECT_EQ(t->RecCount(), 3u);
}

// When the exclusive open is refused, Reorganize() returns before it removes any file, and
// PackAndNewIndex() opens the table again at its old place.
TEST_F(NbxTableReorgTest, ReorganisationOfATableInUseTouchesNothing) {
    auto t = NewTable(TUniqueMode::umNextFree, "1");
    ASSERT_TRUE(t->Open());
    Fill(*t);
    t->Go(2);
    t->Delete();
    t->SetOrder(2);
    ASSERT_TRUE(t->Seek("CÄSAR"));
    // Taken for the inode number, which stays with a file for as long as it exists. An index
    // deleted and written again would as a rule get another one, even under the same name and with
    // the same contents.
    struct stat before {};
    ASSERT_EQ(::stat(t->IndexFileName().c_str(), &before), 0);
    TableHeldElsewhere other(services.File("TEST.DBF"));
    ASSERT_TRUE(other.held);
    EXPECT_FALSE(t->PackAndNewIndex());
    // One message only: opening the table again afterwards adds none.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Die Test-Datenbank konnte nicht reorganisiert werden,\r\nda sie momentan noch in "
              "Benutzung ist.\r\nBitte schließen Sie erst alle Varlo-Module an allen Arbeitsplätzen");
    EXPECT_EQ(other.Release(), 0);
    // The index files are the ones the other user had, and the table is open where it stood.
    struct stat after {};
    ASSERT_EQ(::stat(t->IndexFileName().c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(t->GetOrder(), 2);
    EXPECT_EQ(t->RecNo(), 3u);
    // The record marked as deleted is still counted, so there was no pack.
    EXPECT_EQ(t->RecCount(), 4u);
}

// Follows the number of records through several backups: the first has four, the second five, and
// a sixth record is added after that. The restore has to lead back to five.
TEST_F(NbxTableReorgTest, BackupAndRestore) {
    auto t = NewTable(TUniqueMode::umNextFree, "1");
    ASSERT_TRUE(t->Open());
    Fill(*t);
    // Without a copy the refusal comes before any question, so no answer needs to be queued.
    EXPECT_FALSE(t->RestoreBackup());
    EXPECT_EQ(Messages().back(), "Es existiert keine Sicherung der Test-Datenbank.");
    dialogs->Clear();

    ASSERT_TRUE(t->MakeBackup(false));
    EXPECT_TRUE(Messages().empty());  // nothing to overwrite yet
    ASSERT_TRUE(t->Append());
    t->FieldByName("NAME").SetAsString("Emil");
    t->FieldByName("AKTIV").SetAsBoolean(true);
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(t->RecCount(), 5u);

    // Overwriting asks; OK overwrites.
    dialogs->QueueAnswer(vcl::IDCANCEL);
    // Cancel keeps the first backup with its four records.
    EXPECT_FALSE(t->MakeBackup(false));
    EXPECT_EQ(Messages().size(), 1u);
    // With noWarning set the backup is replaced without asking, and the message count stays at
    // one. From now on the backup includes Emil.
    EXPECT_TRUE(t->MakeBackup(true));
    EXPECT_EQ(Messages().size(), 1u);

    ASSERT_TRUE(t->Append());
    t->FieldByName("NAME").SetAsString("Friedrich");
    t->FieldByName("AKTIV").SetAsBoolean(true);
    ASSERT_TRUE(t->Post());
    dialogs->Clear();
    dialogs->QueueAnswer(vcl::IDCANCEL);
    // Cancelled before the table is closed, so all six records are still there.
    EXPECT_FALSE(t->RestoreBackup());
    EXPECT_EQ(t->RecCount(), 6u);
    dialogs->QueueAnswer(vcl::IDOK);
    ASSERT_TRUE(t->RestoreBackup());
    std::vector<std::string> shown = Messages();
    // The question that was cancelled, the question that was confirmed, and the notice about the
    // reorganisation.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].rfind("Es existiert eine Sicherung der Test-Datenbank\r\nmit Stand vom ", 0), 0u);
    EXPECT_NE(
        shown[1].find(" Uhr.\r\n\r\nDiese Sicherung wiederherstellen?\r\n\r\nAchtung!\r\nDabei gehen alle "
                      "Änderungen seit dieser Zeit verloren!"),
        std::string::npos);
    EXPECT_EQ(shown[2],
              "Die Datenbank wurde erfolgreich wiederhergestellt.\r\nUm die zugehörigen Indexdateien "
              "wiederherzustellen,\r\nwird jetzt eine Reorganisation durchgeführt.");
    // Three restores were called, but the one without a backup and the cancelled one returned
    // before ReleaseMasterData().
    EXPECT_EQ(services.released, 1);
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(t->RecCount(), 5u);
    t->SetOrder(2);
    // Emil was in the last backup, Friedrich came after it. Seeking both also shows that the index
    // was rebuilt for the restored records.
    EXPECT_TRUE(t->Seek("EMIL"));
    EXPECT_FALSE(t->Seek("FRIEDRICH"));
}

// A restore while another user has the table open would replace the file under him: it is
// refused with its message, the live file keeps its records and the table opens again.
TEST_F(NbxTableReorgTest, RestoreWhileAnotherUserHasTheTableOpenTouchesNothing) {
    auto t = NewTable(TUniqueMode::umNextFree, "1");
    ASSERT_TRUE(t->Open());
    Fill(*t);
    // The backup has four records and the live table gets a fifth, so the count tells which of the
    // two files is in place.
    ASSERT_TRUE(t->MakeBackup(true));
    ASSERT_TRUE(t->Append());
    t->FieldByName("NAME").SetAsString("Emil");
    t->FieldByName("AKTIV").SetAsBoolean(true);
    ASSERT_TRUE(t->Post());
    TableHeldElsewhere other(services.File("TEST.DBF"), false, 5);
    ASSERT_TRUE(other.held);
    dialogs->Clear();
    dialogs->QueueAnswer(vcl::IDOK);
    // The result is kept and checked after the other user has been released, so that only the
    // restore itself runs while the table is held.
    bool restored = t->RestoreBackup();
    EXPECT_EQ(other.Release(), 0);
    EXPECT_FALSE(restored);
    std::vector<std::string> shown = Messages();
    // The question was asked and confirmed; the refusal came after it.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1],
              "Die Datenbank konnte nicht wiederhergestellt werden.\r\nEventuell ist sie noch in Benutzung.");
    EXPECT_TRUE(t->Active());
    EXPECT_EQ(t->RecCount(), 5u);
    // Once the other user is gone the restore runs.
    dialogs->Clear();
    dialogs->QueueAnswer(vcl::IDOK);
    EXPECT_TRUE(t->RestoreBackup());
    // Back to the four records of the backup, without Emil.
    EXPECT_EQ(t->RecCount(), 4u);
}

// The memo file's extension has to follow the case of the table name. Where file names are
// case-sensitive, a name ending in "FPT" would not be found, and GetBackupFiles() would leave the
// memo out of the backup without an error.
TEST_F(NbxTableReorgTest, LowerCaseTableNamesKeepTheirMemoInTheBackup) {
    TTableDef def = TestTableDef(services.dir);
    def.TableName = "klein.dbf";
    TTestTable t(def);
    // A table built directly from its definition has to be told to create a missing file.
    t.AutoCreate = true;
    ASSERT_TRUE(t.Open());
    Fill(t);
    ASSERT_TRUE(t.Edit());
    t.FieldByName("TXDATA").SetAsString("Memo");
    ASSERT_TRUE(t.Post());
    EXPECT_EQ(t.MemoFileName(), services.File("klein.fpt"));
    EXPECT_GT(t.MemoFileSize(), 0);
    ASSERT_TRUE(t.MakeBackup(true));
    EXPECT_TRUE(rtl::FileExists(services.File("SAVE/klein.dbf")));
    EXPECT_TRUE(rtl::FileExists(services.File("SAVE/klein.fpt")));
}

// --- Encryption ------------------------------------------------------------------------------

TEST_F(NbxTableReorgTest, EncryptedTablesOpenOnlyWithTheTablePassword) {
    // Takes one table through encrypting, daily use, a wrong password and decrypting. Encrypting
    // leaves the table closed, so it is opened again explicitly.
    auto t = NewTable(TUniqueMode::umNextFree, "1");
    ASSERT_TRUE(t->Open());
    Fill(*t);
    ASSERT_TRUE(t->NbxEncryptDBF());
    EXPECT_FALSE(t->Active());
    EXPECT_EQ(services.versions, std::vector<std::string>{std::to_string(int(runtime::deDaten)) + "=V21"});
    std::string bytes;
    ASSERT_TRUE(rtl::ReadFileBytes(services.File("TEST.DBF"), bytes));
    // The raw bytes are searched for a name known to be in the table; reading it through the
    // engine would prove nothing, as that decrypts.
    EXPECT_EQ(bytes.find("Berta"), std::string::npos);
    EXPECT_FALSE(t->NbxEncryptDBF());  // already encrypted

    // Opened, read, written and reorganised with the password.
    ASSERT_TRUE(t->Open());
    t->SetOrder(2);
    EXPECT_TRUE(t->Seek("BERTA"));
    ASSERT_TRUE(t->Edit());
    t->FieldByName("ORT").SetAsString("Neustadt");
    ASSERT_TRUE(t->Post());
    EXPECT_TRUE(t->PackAndNewIndex());
    // The word was entered after encrypting, so finding it shows that the reorganisation could
    // read the encrypted records and wrote them to the full-text file.
    EXPECT_TRUE(t->FTSQuery("neustadt", 1, "", false));
    EXPECT_EQ(t->GetTrimString("NAME"), "Berta");
    t->Close();
    EXPECT_TRUE(Messages().empty());

    // Another installation's password does not open it.
    services.password = "anderes1";
    // Open() has to fail and say so in an error box.
    EXPECT_FALSE(t->Open());
    ASSERT_FALSE(dialogs->Shown().empty());
    EXPECT_EQ(dialogs->Shown().back().caption, "Datenbank-Fehler");
    // No box ever shows either password.
    for (const std::string& m : Messages()) {
        EXPECT_EQ(m.find("anderes1"), std::string::npos) << m;
        EXPECT_EQ(m.find("Tabelle8"), std::string::npos) << m;
    }
    // Put back because decrypting needs the password the table was encrypted with.
    services.password = "Tabelle8";

    ASSERT_TRUE(t->NbxDecryptDBF());
    ASSERT_TRUE(rtl::ReadFileBytes(services.File("TEST.DBF"), bytes));
    // The same search as above, now with the opposite result.
    EXPECT_NE(bytes.find("Berta"), std::string::npos);
    // Without a password set up, nothing is encrypted.
    services.password.clear();
    EXPECT_FALSE(t->NbxEncryptDBF());
    // The table is no longer encrypted at this point, so it opens without a password.
    EXPECT_TRUE(t->Open());
}

// The upgrade has to read the encrypted file, memos included, and must not leave the records
// behind in plain text.
TEST_F(NbxTableMaintTest, UpgradeOfAnEncryptedFileKeepsItEncrypted) {
    WriteOldLayout();
    {
        // Encrypted through the engine, while no table object is involved yet. The block closes
        // the file before NewTable() opens it.
        xbase::Table e;
        ASSERT_TRUE(e.Open(services.File("TEST.DBF"), true));
        ASSERT_TRUE(e.Encrypt(services.password));
    }
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    // The usual warning and nothing else: encryption causes no message of its own.
    EXPECT_EQ(Messages(), std::vector<std::string>{kConvertWarning});
    EXPECT_TRUE(t->Engine().IsEncrypted());
    EXPECT_GE(t->Engine().FieldIndex("ORT"), 0);
    t->Go(1);
    EXPECT_EQ(t->GetTrimString("NAME"), "Müller");
    EXPECT_EQ(t->BlobToAnsiString("TXDATA"), "erster Langtext");
    std::string bytes;
    // The memo text lies in the memo file, not in the table file, so this is the file to search.
    ASSERT_TRUE(rtl::ReadFileBytes(services.File("TEST.FPT"), bytes));
    EXPECT_EQ(bytes.find("erster Langtext"), std::string::npos);
}

}  // namespace
}  // namespace tables
