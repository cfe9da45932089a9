// Yearly archives: a year's records moved into its archive by an archiving run as the suite
// drives it, read back through the read-through table (the archive itself, the content table,
// a search that goes on into the archive), and the places of the archive files.

#include <gtest/gtest.h>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "tables/ArchivTables.h"
#include "tables/TestTables_testutil.h"
#include "ui/GaugeForm.h"

namespace tables {
namespace {

using namespace testing;

const TFieldRec kBelegFields[] = {
    {"NR", 'C', 8, 0, "Nummer"},
    {"NAME", 'C', 20, 0, "Name"},
    {"DATUM", 'D', 8, 0, "Datum"},
    {"BETRAG", 'N', 10, 2, "Betrag"},
    {"TEXT", 'M', 10, 0, "Text"},
    {"BILD", 'B', 10, 0, "Bild"},
    {"ANZEIGE", 'C', 20, 0, "Anzeige", 0, nullptr, ffCalculated},
};
const TIndexRec kBelegIndexes[] = {{"NUMMER", "NR", nullptr, "Nummer"},
                                   {"NAME", "UPPER(NAME)", nullptr, "Name"}};

const TFieldRec kContentFields[] = {
    {"NR", 'C', 8, 0, "Nummer"}, {"DATUM", 'D', 8, 0, "Datum"}, {"JAHR", 'N', 4, 0, "Jahr"}};
// Tag 1 matches the source's tag 1; the source's NAME tag has no match.
const TIndexRec kContentIndexes[] = {{"NUMMER", "NR"}};

class TBelegContent : public TNbxArchivCNTTable {
  public:
    static TTableDef Def(TNbxArchivableTable& source) {
        TTableDef d;
        d.DatabaseName = source.ArchivDir(0, true);
        d.TableName = source.ArchivName(0, true);
        d.FieldRecs = kContentFields;
        d.NumFields = 3;
        d.IndexRecs = kContentIndexes;
        d.NumIndexes = 1;
        d.sDBFName = "Belegarchiv";
        return d;
    }
    explicit TBelegContent(TNbxArchivableTable& source) : TNbxArchivCNTTable(Def(source), &source) {
        AutoCreate = true;
    }
    bool AddRecordFromSource(TNbxArchivableTable& source, std::uint16_t year) override {
        SetSpeedMode(true);
        bool ok = AppendBlank() && ReplaceString("NR", source.GetTrimString("NR")) &&
                  ReplaceDate("DATUM", source.GetDate("DATUM")) && ReplaceInteger("JAHR", year) && Commit();
        SetSpeedMode(false);
        return ok;
    }
};

class TBelegTable : public TNbxArchivADSTable {
  public:
    static TTableDef Def(const std::string& dir) {
        TTableDef d;
        d.TableName = "BELEGE.DBF";
        d.DatabaseName = dir;
        d.FieldRecs = kBelegFields;
        d.NumFields = 7;
        d.IndexRecs = kBelegIndexes;
        d.NumIndexes = 2;
        d.sDBFName = "Beleg";
        return d;
    }
    explicit TBelegTable(const std::string& dir) : TNbxArchivADSTable(Def(dir)), dir_(dir) {
        AutoCreate = true;
        FArchivContentTableClass = [](TNbxArchivableTable& source) {
            return std::make_unique<TBelegContent>(source);
        };
    }
    std::string ClassName() const override { return "TBelegTable"; }
    std::string ArchivBez(TArchivInfo info) override {
        return info == TArchivInfo::ariArchivBez ? "Belegarchiv" : "";
    }
    PIndexRecs ArchivGetContentIndexRecs(int& count, bool& isSource) override {
        count = 1;
        isSource = false;
        return kContentIndexes;
    }
    std::string ArchivGetContentDateExpr() override { return "DATUM"; }
    int ArchivSeekIndex() override { return 1; }
    bool ArchivSetSourceQuery(int year, int) override {
        return Query("YEAR(DATUM)=" + std::to_string(year), false) > 0;
    }
    std::unique_ptr<TNbxArchivableTable> CreateTable() override {
        return std::make_unique<TBelegTable>(dir_);
    }

  private:
    std::string dir_;
};

// The archiving run of the suite for one year: the year's records into the year archive, the
// all-years archive and the content table, then out of the live file.
bool RunArchiving(TBelegTable& t, std::uint16_t year) {
    auto jahres = t.CreateTable();
    auto gesamt = t.CreateTable();
    TBelegContent content(t);
    if (!jahres->OpenAsArchiv(year, true, true) || !gesamt->OpenAsArchiv(1, true, true) || !content.Open())
        return false;
    if (!t.ArchivingStarts(year) || !t.ArchivSetSourceQuery(year, 0)) return false;
    std::vector<std::uint32_t> moved;
    t.SetSpeedMode(true);
    bool ok = true;
    for (t.TNbxTable::GoTop(); ok && !t.TNbxTable::EOF_(); t.TNbxTable::Skip(1))
        if (t.ArchivRecordIsArchivable())
            ok = t.ArchivateRecord(year, jahres.get(), gesamt.get(), &content, &moved, nullptr);
    t.SetSpeedMode(false);
    t.ResetQuery();
    ok = ok && t.ArchivingDone(year, &moved, nullptr);
    t.ArchivingFinished(ok);
    // The suite packs the live file after the run.
    return ok && t.PackAndNewIndex();
}

class ArchivTablesTest : public TablesTest {
  protected:
    void SetUp() override {
        TablesTest::SetUp();
        t = std::make_unique<TBelegTable>(services.dir);
        ASSERT_TRUE(t->Open());
        struct Row {
            const char* nr;
            const char* name;
            int year;
            const char* text;
        };
        const Row rows[] = {{"00000001", "Alt eins", 2019, "Langtext eins"},
                            {"00000002", "Neu", 2024, "Langtext neu"},
                            {"00000003", "Alt zwei", 2019, ""},
                            {"00000004", "Älter", 2018, "achtzehn"}};
        for (const Row& r : rows) {
            ASSERT_TRUE(t->Append());
            t->FieldByName("NR").SetAsString(r.nr);
            t->FieldByName("NAME").SetAsString(r.name);
            t->FieldByName("DATUM").SetAsDateTime(rtl::EncodeDate(r.year, 6, 1));
            ASSERT_TRUE(t->StringToBlob("TEXT", r.text));
            ASSERT_TRUE(t->Post());
        }
        ASSERT_TRUE(t->SetOrder(1));
    }
    // Number and name of each record the table walks (through the read-through calls).
    std::vector<std::string> Walk() {
        std::vector<std::string> out;
        for (t->GoTop(); !t->EOF_(); t->Skip(1))
            out.push_back(rtl::TrimRight(t->GetString("NR")) + " " + t->GetTrimString("NAME"));
        return out;
    }
    std::unique_ptr<TBelegTable> t;
};

TEST_F(ArchivTablesTest, YearMovedIntoItsArchiveIsReadBackThroughTheTable) {
    ASSERT_TRUE(RunArchiving(*t, 2019));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"00000002 Neu", "00000004 Älter"}));
    EXPECT_EQ(t->RecCount(), 2u);

    // The year archive, read-only, with its memos.
    ASSERT_TRUE(t->OpenAsArchiv(2019, false, false));
    EXPECT_TRUE(t->IsArchiv());
    EXPECT_TRUE(t->ReadOnly);
    EXPECT_EQ(t->DBFFileName(), t->ArchivDir(2019, false) + "/BELEGE2019.DBF");
    ASSERT_TRUE(t->SetOrder(1));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"00000001 Alt eins", "00000003 Alt zwei"}));
    ASSERT_TRUE(t->Seek("00000001"));
    EXPECT_EQ(t->BlobToWideString("TEXT"), "Langtext eins");
    ASSERT_TRUE(t->Seek("00000003"));
    EXPECT_EQ(t->BlobToWideString("TEXT"), "");

    // A query on the archive names it first in the selection texts.
    t->AuswStrings.Clear();
    t->AuswStrings.Add("Name = ALT");
    EXPECT_EQ(t->Query("UPPER(NAME)='ALT'", false), 2);
    EXPECT_EQ(t->AuswStrings[0], "Belegarchiv (2019)");
    EXPECT_EQ(t->AuswStrings[1], "Name = ALT");

    // Back on the live file, opened as before the archive (not exclusive after an archive opened
    // for update, still exclusive after one opened for reading); the all-years archive holds the
    // year as well.
    ASSERT_TRUE(t->Open(0));
    ASSERT_TRUE(t->OpenAsArchiv(2019, false, true));
    EXPECT_TRUE(t->Exclusive);
    ASSERT_TRUE(t->Open(0));
    EXPECT_FALSE(t->Exclusive);
    t->SetActive(false);
    t->Exclusive = true;
    ASSERT_TRUE(t->Open(0));
    ASSERT_TRUE(t->OpenAsArchiv(2019, false, false));
    EXPECT_FALSE(t->Exclusive);
    ASSERT_TRUE(t->Open(0));
    EXPECT_TRUE(t->Exclusive);
    t->SetActive(false);
    t->Exclusive = false;
    ASSERT_TRUE(t->Open(0));
    EXPECT_FALSE(t->IsArchiv());
    EXPECT_FALSE(t->ReadOnly);
    EXPECT_EQ(t->DBFFileName(), rtl::IncludeTrailingPathDelimiter(services.dir) + "BELEGE.DBF");
    ASSERT_TRUE(t->OpenAsArchiv(1, false, false));
    ASSERT_TRUE(t->SetOrder(1));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"00000001 Alt eins", "00000003 Alt zwei"}));
    t->AuswStrings.Clear();
    t->Query("NR<>'X'", false);
    EXPECT_EQ(t->AuswStrings[0], "Belegarchiv (Gesamt)");
    ASSERT_TRUE(t->Open(0));
    ASSERT_TRUE(t->SetOrder(1));

    // A second year adds to the all-years archive and the content table.
    ASSERT_TRUE(RunArchiving(*t, 2018));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"00000002 Neu"}));

    // Reading from the content table: the same calls walk its rows, the year is each row's.
    t->SetReadFromContentTable(true);
    ASSERT_TRUE(t->ReadFromContentTable());
    std::vector<std::string> rows;
    for (t->GoTop(); !t->EOF_(); t->Skip(1))
        rows.push_back(t->GetTrimString("NR") + " " + std::to_string(t->GetArchivYear()) + " " +
                       std::to_string(t->GetInteger("JAHR")));
    EXPECT_EQ(rows,
              (std::vector<std::string>{"00000001 2019 2019", "00000003 2019 2019", "00000004 2018 2018"}));
    // A plain table reference keeps reading the table's own file.
    TNbxTable& plain = *t;
    plain.TNbxTable::GoTop();
    EXPECT_EQ(plain.TNbxTable::GetTrimString("NR"), "00000002");
    t->SetReadFromContentTable(false);
    EXPECT_EQ(Walk(), (std::vector<std::string>{"00000002 Neu"}));
}

TEST_F(ArchivTablesTest, SearchGoesOnIntoTheArchiveOfTheRecordsYear) {
    ASSERT_TRUE(RunArchiving(*t, 2019));
    ASSERT_TRUE(RunArchiving(*t, 2018));
    ASSERT_EQ(t->Query("NAME<>'X'", false), 1);
    ASSERT_TRUE(t->SetOrder(1));

    // Found live: stays live.
    EXPECT_TRUE(t->ArchivSeek("00000002"));
    EXPECT_FALSE(t->IsArchiv());
    // Found in the content table with year 2019: the 2019 archive, in the same tag and query.
    EXPECT_TRUE(t->ArchivSeek("00000003"));
    EXPECT_EQ(t->ArchivYear(), 2019);
    EXPECT_EQ(t->GetOrder(), 1);
    EXPECT_EQ(t->Engine().ActiveQueryString(), "NAME<>'X'");
    EXPECT_EQ(t->GetTrimString("NAME"), "Alt zwei");
    EXPECT_EQ(t->ContentTable(), nullptr);  // freed after every search

    // The 2018 archive not unpacked: the all-years archive.
    ASSERT_TRUE(t->Open(0));
    ASSERT_TRUE(t->SetOrder(1));
    rtl::DeleteFile(t->ArchivDir(2018, false) + "/BELEGE2018.DBF");
    EXPECT_TRUE(t->ArchivSeek("00000004"));
    EXPECT_EQ(t->ArchivYear(), 1);
    EXPECT_EQ(t->GetTrimString("NAME"), "Älter");

    ASSERT_TRUE(t->Open(0));
    ASSERT_TRUE(t->SetOrder(1));
    EXPECT_FALSE(t->ArchivSeek("00000009"));

    std::uint16_t year = 2018;
    EXPECT_EQ(t->ArchivRecNo("00000004", year), 3u);  // third in the all-years archive
    EXPECT_EQ(year, 1);
    year = 2019;
    EXPECT_EQ(t->ArchivRecNo("00000003", year), 2u);
    EXPECT_EQ(year, 2019);
    year = 0;
    EXPECT_EQ(t->ArchivRecNo("00000003", year), 0u);
}

TEST_F(ArchivTablesTest, ContentReadingNeedsAMatchingTagAndIsReleasedAfterSwitchingOff) {
    ASSERT_TRUE(RunArchiving(*t, 2019));
    ASSERT_TRUE(t->SetOrder(2));  // NAME: no content tag
    EXPECT_FALSE(t->PrepareForStatistik(true, nullptr, [] {}));
    EXPECT_FALSE(t->ReadFromContentTable());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(
        Messages()[0],
        "TBelegTable: Kein passender Content-Index für Quell-Index 2 vorhanden.\r\rEs kann nicht im Archiv "
        "gesucht werden.");
    t->GoTop();
    EXPECT_EQ(t->GetTrimString("NAME"), "Neu");  // reads stay on the table

    ASSERT_TRUE(t->SetOrder(1));
    ui::TGaugeForm gauge(nullptr);
    int queried = 0;
    EXPECT_TRUE(t->PrepareForStatistik(true, &gauge, [&] {
        ++queried;
        static_cast<TNbxLLTable*>(&t->ActiveDataSet())->QueryByString("JAHR=2019", "");
    }));
    EXPECT_EQ(queried, 1);
    EXPECT_EQ(gauge.Gauge->MaxValue(), 102);
    TNbxTable* content = t->ContentTable();
    ASSERT_NE(content, nullptr);

    // Off: the content table stays for a quick switch back, then the tick frees it.
    t->SetReadFromContentTable(false);
    EXPECT_TRUE(t->ReleasePending());
    t->SetReadFromContentTable(true);
    EXPECT_FALSE(t->ReleasePending());
    EXPECT_EQ(t->ContentTable(), content);
    t->SetReadFromContentTable(false);
    t->ReleaseContentTable();
    EXPECT_EQ(t->ContentTable(), nullptr);
    EXPECT_EQ(&t->ActiveDataSet(), t.get());
    t->SetReadFromContentTable(true);
    EXPECT_NE(t->ContentTable(), nullptr);
    // A search frees the content table while reading from it: reads go back to the table.
    t->ArchivSeek("00000002");
    EXPECT_EQ(&t->ActiveDataSet(), t.get());
    EXPECT_EQ(t->GetTrimString("NR"), "00000002");
}

TEST_F(ArchivTablesTest, ArchivePlacesAndTheBaseAnswers) {
    std::string d = rtl::ExcludeTrailingPathDelimiter(services.dir);
    std::string sub = t->ArchivLocalSubDir();
    EXPECT_EQ(sub, rtl::ExtractFileName(d));
    std::string temp = rtl::IncludeTrailingPathDelimiter(services.dirs[runtime::deTemp]);
    const struct {
        std::uint16_t year;
        bool global;
        std::string dir, name;
    } cases[] = {
        {0, true, d + "/Archiv", "BELEGEContent.DBF"},
        {0, false, d + "/Archiv", "BELEGEContent.DBF"},
        {1, true, d + "/Archiv/Gesamt", "BELEGEGesamt.DBF"},
        {9, false, d + "/Archiv/Gesamt", "BELEGEGesamt.DBF"},
        {2019, true, d + "/Archiv/2019", "BELEGE2019.ZIP"},
        {2019, false, temp + "Archiv/" + sub + "/2019", "BELEGE2019.DBF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + (c.global ? " global" : " local"));
        EXPECT_EQ(t->ArchivDir(c.year, c.global), c.dir);
        EXPECT_EQ(t->ArchivName(c.year, c.global), c.name);
    }
    EXPECT_EQ(t->ArchivGetSourceCalcFields(), ";ANZEIGE;");
    EXPECT_EQ(t->ArchivGetContentIndex(0), 0);
    EXPECT_EQ(t->ArchivGetContentIndex(1), 1);
    EXPECT_EQ(t->ArchivGetContentIndex(2), -1);

    // Year 0 and a missing archive give false and leave the table on its live file.
    EXPECT_FALSE(t->OpenAsArchiv(0, false, false));
    EXPECT_FALSE(t->OpenAsArchiv(2017, false, false));
    EXPECT_FALSE(t->IsArchiv());
    EXPECT_EQ(t->DBFFileName(), d + "/BELEGE.DBF");
    EXPECT_FALSE(t->Open(2017));
    EXPECT_EQ(t->ArchivYear(), 0);
    // Opened by hand, a missing archive is reported like any missing table file.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("nicht geöffnet"), std::string::npos);
    EXPECT_TRUE(t->Open(0));
}

TEST_F(ArchivTablesTest, CopyIntoAnArchiveNeedsTheSameRecordSizeAndDeletionStopsAtAMissingRecord) {
    auto other = NewTable();
    ASSERT_TRUE(other->Open());
    std::vector<std::uint32_t> list;
    ASSERT_TRUE(t->Go(1));
    EXPECT_FALSE(t->ArchivateThis(other.get(), &list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(other->RecCount(), 0u);

    // The binary memo goes with the record into the archive's own memo file.
    auto jahres = t->CreateTable();
    ASSERT_TRUE(jahres->OpenAsArchiv(2019, true, true));
    ASSERT_TRUE(t->Edit());
    ASSERT_TRUE(t->PutBlob("BILD", "\x01\x02\x00\x03", 4));
    ASSERT_TRUE(t->Post());
    EXPECT_TRUE(t->ArchivateThis(jahres.get(), &list));
    EXPECT_TRUE(t->ArchivateThis(jahres.get(), &list));
    EXPECT_EQ(list, (std::vector<std::uint32_t>{1}));
    std::string bytes;
    jahres->TNbxTable::GoTop();
    EXPECT_EQ(jahres->TNbxTable::GetBlob("BILD", bytes), 4u);
    EXPECT_EQ(bytes, std::string("\x01\x02\x00\x03", 4));
    EXPECT_EQ(jahres->TNbxTable::BlobToAnsiString("TEXT"), "Langtext eins");

    std::vector<std::uint32_t> doomed{2, 99, 3};
    EXPECT_FALSE(t->ArchivingDone(0, &doomed, nullptr));
    for (std::uint32_t r : {1u, 2u, 3u, 4u}) {
        ASSERT_TRUE(t->TNbxTable::Go(r));
        EXPECT_EQ(t->Engine().Deleted(), r == 2) << r;
    }
}

TEST_F(ArchivTablesTest, ARecordWhoseAllYearsCopyFailsIsNotListedForDeletion) {
    auto jahres = t->CreateTable();
    auto wrongSize = NewTable();
    ASSERT_TRUE(jahres->OpenAsArchiv(2019, true, true));
    ASSERT_TRUE(wrongSize->Open());
    TBelegContent content(*t);
    ASSERT_TRUE(content.Open());
    std::vector<std::uint32_t> moved{4};
    ASSERT_TRUE(t->Go(1));
    EXPECT_FALSE(t->ArchivateRecord(2019, jahres.get(), wrongSize.get(), &content, &moved, nullptr));
    EXPECT_EQ(moved, (std::vector<std::uint32_t>{4}));

    // Going on after the failure deletes only what both archives hold.
    auto gesamt = t->CreateTable();
    ASSERT_TRUE(gesamt->OpenAsArchiv(1, true, true));
    ASSERT_TRUE(t->Go(3));
    EXPECT_TRUE(t->ArchivateRecord(2019, jahres.get(), gesamt.get(), &content, &moved, nullptr));
    EXPECT_EQ(moved, (std::vector<std::uint32_t>{4, 3}));
    EXPECT_TRUE(t->ArchivingDone(2019, &moved, nullptr));
    ASSERT_TRUE(t->TNbxTable::Go(1));
    EXPECT_FALSE(t->Engine().Deleted());
}

}  // namespace
}  // namespace tables
