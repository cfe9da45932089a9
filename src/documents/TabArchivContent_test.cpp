// The archive content index: a year's register rows moved into the archive are listed in it and
// found by the archive query controls; what a content row takes from its source (calculated
// dates and numbers read back from their texts, memos), the index's queries, its set-up errors
// and the register's files of a document.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/TabArchivContent.h"
#include "documents/TabDok.h"
#include "documents/TabDokArchiv_testutil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Forms.h"
#include "ui/DateEdit.h"
#include "ui/NbxEdit.h"

namespace documents {
namespace {

// Fixture that fills the register with short rows and reads table keys back in the order of the
// current tag.
class TabArchivContentTest : public testing::RegisterTest {
  protected:
    // Text pointers come from string literals, so a row owns nothing. The first character of id is
    // read without a check, so it must not be empty.
    struct Row {
        const char *id, *name, *kunde, *typUndNr, *projName;
        int year;
        int status;
    };
    // Appends one register row per entry and commits them together while speed mode is on. Each
    // date is 4 May of the given year, so the year alone decides which rows an archive run takes.
    // The ASSERT macros return from the function, which is why it has to return void.
    void AddRows(TNbxDokumentTable& t, const std::vector<Row>& rows) {
        t.SetSpeedMode(true);
        for (const Row& r : rows) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("ID", r.id);
            t.ReplaceString("NAME", r.name);
            t.ReplaceString("KUNDE", r.kunde);
            t.ReplaceString("TYPUNDNR", r.typUndNr);
            t.ReplaceString("PROJNAME", r.projName);
            t.ReplaceDate("DATUM", rtl::EncodeDate(r.year, 5, 4));
            t.ReplaceInteger("STATUS", r.status);
            // Only rows of type 3 get a true INRA, so a true value read from the index shows that
            // the logical field was really carried over.
            t.ReplaceBoolean("INRA", r.id[0] == '3');
        }
        ASSERT_TRUE(t.Commit());
        t.SetSpeedMode(false);
    }
    // Walks from the first to the last row and joins type and number, so type 1 with A2401001
    // gives "1A2401001". The result follows the active order and filter, and the table is left at
    // its end.
    static std::vector<std::string> Keys(tables::TNbxTable& t) {
        std::vector<std::string> out;
        for (t.GoTop(); !t.EOF_(); t.Skip(1))
            out.push_back(t.GetTrimString("ID") + t.GetTrimString("NAME"));
        return out;
    }
};

// Follows one year through the whole path: register rows are archived, listed in the index, read
// back field by field, then searched through the docked dialog.
TEST_F(TabArchivContentTest, AYearsRowsMovedIntoTheArchiveAreListedAndFoundByTheArchiveQuery) {
    auto t = OpenRegister();
    // The year and the type decide who leaves: the three 2024 documents move, while the 2024
    // project and the 2025 offer stay. The quoted word in one title serves the title searches
    // further down.
    AddRows(*t, {{"0", "P2401001", "00123", "Neubau Halle", "P2401001", 2024, 0},
                 {"1", "A2401001", "00123", "Angebot Halle \"Nord\"", "P2401001", 2024, 1},
                 {"3", "R2401001", "00123", "Rechnung Halle", "P2401001", 2024, 2},
                 {"1", "A2401002", "00777", "Angebot Garage", "P2401002", 2024, 1},
                 {"1", "A2501001", "00123", "Angebot neu", "P2501001", 2025, 1}});
    ASSERT_TRUE(testing::RunArchiving(*t, 2024));
    // Sorts by type and number, so the expected list does not depend on the order in which rows
    // were added.
    ASSERT_TRUE(t->SetOrder(kTagSIDNAME));
    // Projects stay, like the documents of other years.
    EXPECT_EQ(Keys(*t), (std::vector<std::string>{"0P2401001", "1A2501001"}));

    TNbxArchivContentTable index(t.get());
    ASSERT_TRUE(index.IsOK());
    // The file name is the register's table name without its extension, followed by "Content.DBF".
    EXPECT_EQ(index.DBFFileName(), t->ArchivDir(0, true) + "/dokumentContent.DBF");
    EXPECT_EQ(index.FirstIndex(), 0);  // no tag of the index is offered for sorting
    EXPECT_EQ(index.LLFileMask, "dokumentContent??");
    ASSERT_TRUE(index.Open());
    // The first index tag sorts by type and number: both offers come before the invoice, although
    // the invoice was added between them.
    ASSERT_TRUE(index.SetOrder(1));
    EXPECT_EQ(Keys(index), (std::vector<std::string>{"1A2401001", "1A2401002", "3R2401001"}));
    // The seek key is built like the tag's expression, the one-character type directly followed by
    // the number.
    ASSERT_TRUE(index.Seek("3R2401001"));
    EXPECT_EQ(index.GetTrimString("TYPUNDNR"), "Rechnung Halle");
    EXPECT_EQ(index.GetTrimString("PROJNAME"), "P2401001");
    EXPECT_EQ(index.GetDate("DATUM"), rtl::EncodeDate(2024, 5, 4));
    EXPECT_EQ(index.GetInteger("STATUS"), 2);
    EXPECT_TRUE(index.GetLogical("INRA"));

    // The archive query dialog of the index, docked into a window, with the register's slots.
    vcl::TForm host(nullptr);
    // The window owns the panel and the panel owns the docked dialog, so the plain new needs no
    // delete. The window is declared after the index and is therefore destroyed first, taking the
    // dialog away while its table still exists.
    auto* site = new vcl::TPanel(&host);
    site->SetParent(&host);
    auto* form = index.DockQueryPanel(site, nullptr, nullptr);
    auto* dlg = dynamic_cast<TArchivAuswDlg*>(form);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(index.AuswDlg(), dlg);
    auto* nummer = dynamic_cast<ui::TNbxEdit*>(dlg->Controls[0]);
    auto* kunde = dynamic_cast<ui::TNbxEdit*>(dlg->Controls[1]);
    auto* von = dynamic_cast<ui::TDateEdit*>(dlg->Controls[3]);
    auto* bis = dynamic_cast<ui::TDateEdit*>(dlg->Controls[4]);
    auto* titel = dynamic_cast<ui::TNbxEdit*>(dlg->Controls[5]);
    auto* projekt = dynamic_cast<ui::TNbxBaseEdit*>(dlg->Controls[7]);
    ASSERT_TRUE(nummer && kunde && von && bis && titel && projekt);
    // Slots that the register leaves without a caption must stay without a control.
    for (int unused : {2, 6, 8, 9, 10, 11})
        EXPECT_EQ(dlg->Controls[static_cast<std::size_t>(unused)], nullptr);
    EXPECT_EQ(dlg->Combo, nullptr);
    EXPECT_EQ(von->LabelCaption(), "Datum von");
    EXPECT_EQ(bis->LabelCaption(), "bis");
    EXPECT_EQ(bis->Top(), von->Top());
    // The end date stands beside the start date on the same row, 130 to the right, while text
    // edits are stacked with a gap of 2.
    EXPECT_EQ(bis->Left(), von->Left() + 130);
    EXPECT_EQ(kunde->Top(), nummer->Top() + nummer->Height() + 2);
    EXPECT_FALSE(dlg->HasFilter(nullptr));

    // A date of 0 leaves that end of the range open. The title case in lower case with a quote
    // inside must find "Angebot Halle "Nord"", so the prefix search ignores case and handles
    // quotes. The last title contains query operators and must be compared as plain text: it finds
    // nothing instead of every row.
    const struct {
        std::string nummer, kunde, titel, projekt;
        rtl::TDateTime von, bis;
        std::vector<std::string> found;
    } cases[] = {
        {"A24", "", "", "", 0, 0, {"1A2401001", "1A2401002"}},
        {"", "00123", "", "", 0, 0, {"1A2401001", "3R2401001"}},
        {"", "", "angebot halle \"n", "", 0, 0, {"1A2401001"}},
        {"", "", "", "P2401002", 0, 0, {"1A2401002"}},
        {"", "", "", "P24010", 0, 0, {}},  // the project is compared whole
        {"",
         "",
         "",
         "",
         rtl::EncodeDate(2024, 5, 1),
         rtl::EncodeDate(2024, 5, 31),
         {"1A2401001", "1A2401002", "3R2401001"}},
        {"", "", "", "", rtl::EncodeDate(2024, 6, 1), rtl::EncodeDate(2024, 6, 30), {}},
        {"", "", "\") .or. .T. .or. (\"", "", 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nummer + "|" + c.kunde + "|" + c.titel + "|" + c.projekt);
        // All six controls are set in each round, so no filter from the previous case stays
        // active.
        nummer->SetText(c.nummer);
        kunde->SetText(c.kunde);
        titel->SetText(c.titel);
        projekt->SetText(c.projekt);
        von->SetDate(c.von);
        bis->SetDate(c.bis);
        EXPECT_TRUE(dlg->HasFilter(nullptr));
        // The dialog reports success only when rows were found. The keys are then read from the
        // index itself, which shows that the query narrows the bound table.
        EXPECT_EQ(dlg->ExecuteQuery(), !c.found.empty());
        EXPECT_EQ(Keys(index), c.found);
    }
    // Searches without a hit must not have shown a message either.
    EXPECT_TRUE(Messages().empty());
}

// Covers the two ways to query the index without its dialog: a bare expression, and the query text
// that the register builds for itself.
TEST_F(TabArchivContentTest, QueriesOnTheIndexAndTheSourcesQueryText) {
    auto t = OpenRegister();
    AddRows(*t, {{"1", "A2401001", "00123", "Halle", "P2401001", 2024, 1},
                 {"1", "A2401002", "00777", "Garage", "P2401002", 2024, 3}});
    ASSERT_TRUE(testing::RunArchiving(*t, 2024));
    TNbxArchivContentTable index(t.get());
    EXPECT_EQ(index.Query("STATUS=3", false), 0);  // not open
    ASSERT_TRUE(index.Open());
    EXPECT_EQ(index.Query("STATUS=3", false), 1);
    // A numeric expression or one the engine cannot evaluate finds nothing, without a message.
    EXPECT_EQ(index.Query("STATUS", false), 0);
    EXPECT_EQ(index.Query("NOSUCHFIELD=1", false), 0);
    EXPECT_TRUE(Messages().empty());
    // An empty expression counts both rows, which also shows that the failed expressions before it
    // left no filter behind.
    EXPECT_EQ(index.Query("", false), 2);

    // The register's own query record, run on the index.
    TDokQueryRec q;
    // Both rows have already moved to the archive, so the hit for customer 00777 can only come
    // from the index. QueryByRecord has to run first, because SourceQuery is given the QueryStr
    // and AuswStrings it leaves behind.
    q.Kunde = "00777";
    t->QueryByRecordOnlyMarkes = true;
    ASSERT_TRUE(t->QueryByRecord(&q));
    ASSERT_TRUE(index.SourceQuery(t->QueryStr, &t->AuswStrings));
    EXPECT_EQ(Keys(index), std::vector<std::string>{"1A2401002"});
    // The index takes over the selection lines together with the query.
    EXPECT_EQ(index.AuswStrings.Text(), t->AuswStrings.Text());
}

// A source with calculated fields and a memo in its content set.
const tables::TFieldRec kSourceFields[] = {
    {"NR", 'C', 8, 0, "Nummer"},
    {"TEXT", 'M', 10, 0, "Text"},
    {"TAG", 'D', 8, 0, "Tag", 0, nullptr, tables::ffCalculated},
    {"SUMME", 'N', 12, 2, "Summe", 0, nullptr, tables::ffCalculated},
    {"MENGE", 'N', 6, 0, "Menge", 0, nullptr, tables::ffCalculated},
    {"ANZEIGE", 'C', 20, 0, "Anzeige", 0, nullptr, tables::ffCalculated},
    {"AKTIV", 'L', 1, 0, "Aktiv", 0, nullptr, tables::ffCalculated},
};
// The same seven fields as the source but without the calculated flag, because the index stores
// values that the source only works out for its current row.
const tables::TFieldRec kSourceContent[] = {
    {"NR", 'C', 8, 0, "Nummer"},    {"TEXT", 'M', 10, 0, "Text"},  {"TAG", 'D', 8, 0, "Tag"},
    {"SUMME", 'N', 12, 2, "Summe"}, {"MENGE", 'N', 6, 0, "Menge"}, {"ANZEIGE", 'C', 20, 0, "Anzeige"},
    {"AKTIV", 'L', 1, 0, "Aktiv"},
};
// The first tag has no sort title and the second has one, which makes 2 the expected FirstIndex.
const tables::TIndexRec kSourceContentTags[] = {{"NUMMER", "NR", nullptr, nullptr},
                                                {"TAG", "TAG", nullptr, "Tag"}};

// Small archivable table whose calculated values are fixed texts, so the test can tell exactly
// what the index makes of each field type. It can also withhold its content set to provoke the
// set-up error.
class TCalcSource : public tables::TNbxArchivableTable {
  public:
    // Static because the result is needed for the base class constructor, before the object
    // exists. The field count has to match the length of kSourceFields.
    static tables::TTableDef Def(const std::string& dir) {
        tables::TTableDef d;
        d.TableName = "QUELLE.DBF";
        d.DatabaseName = dir;
        d.FieldRecs = kSourceFields;
        d.NumFields = 7;
        d.sDBFName = "Quelle";
        d.sName = "Quellsatz";
        return d;
    }
    TCalcSource(const std::string& dir, bool withContent)
        : TNbxArchivableTable(Def(dir)), withContent_(withContent) {
        AutoCreate = true;
    }
    // Without content it returns a null pointer and a count of 0, the state in which the index
    // must refuse to work.
    tables::PFieldRecs ArchivGetContentFieldRecs(int& count, bool& isSource) override {
        isSource = false;
        count = withContent_ ? 7 : 0;
        return withContent_ ? kSourceContent : nullptr;
    }
    // The tags are returned even when the field set is withheld, so the missing fields alone cause
    // the error.
    tables::PIndexRecs ArchivGetContentIndexRecs(int& count, bool& isSource) override {
        isSource = false;
        count = 2;
        return kSourceContentTags;
    }
    // Values arrive as German display text, and the index has to turn them back into the type of
    // its field. ANZEIGE reads NR from the current row, so the source must stand on the row being
    // archived. An unknown name gives an empty text.
    std::string ArchivGetSourceCalcValue(std::string_view name) override {
        if (name == "TAG") return "05.03.2024";
        if (name == "SUMME") return "1.234,50";
        if (name == "MENGE") return "17";
        if (name == "ANZEIGE") return "Anzeige " + GetTrimString("NR");
        if (name == "AKTIV") return "ja";
        return {};
    }

  private:
    bool withContent_;
};

// Writes two source rows, copies them into the index and checks each field type after the way
// through text.
TEST_F(TabArchivContentTest, ContentRowKeepsCalculatedDatesAndNumbersAndCopiesMemos) {
    TCalcSource source(services.dir, true);
    ASSERT_TRUE(source.Open());
    source.SetSpeedMode(true);
    for (const char* nr : {"1", "2"}) {
        ASSERT_TRUE(source.AppendBlank());
        source.ReplaceString("NR", nr);
        // Only the first row gets a memo; the second stays without one to check that nothing is
        // carried over from the row before.
        if (std::string(nr) == "1") ASSERT_TRUE(source.StringToBlob("TEXT", "Langtext eins"));
    }
    ASSERT_TRUE(source.Commit());

    TNbxArchivContentTable index(&source);
    ASSERT_TRUE(index.IsOK());
    // The list holds just the five calculated fields in definition order, with a semicolon at both
    // ends as well. NR and TEXT are real fields and do not appear.
    EXPECT_EQ(index.SourceCalcFields(), ";TAG;SUMME;MENGE;ANZEIGE;AKTIV;");
    EXPECT_EQ(index.FirstIndex(), 2);
    EXPECT_EQ(index.sName, "Quellsatz");
    ASSERT_TRUE(index.CreateContentDBF());
    EXPECT_TRUE(rtl::FileExists(source.ArchivDir(0, true) + "/QUELLEContent.DBF"));
    ASSERT_TRUE(index.Open());
    for (std::uint32_t r : {1u, 2u}) {
        // The source is positioned before each call, since the content row is taken from its
        // current row. Index record 1 therefore belongs to source record 1.
        ASSERT_TRUE(source.Go(r));
        ASSERT_TRUE(index.AddRecordFromSource(source, 2024));
    }
    source.SetSpeedMode(false);
    ASSERT_EQ(index.RecCount(), 2u);
    index.SetSpeedMode(true);
    ASSERT_TRUE(index.Go(1));
    // "05.03.2024" is read day first, giving 5 March and not 3 May.
    EXPECT_EQ(index.GetDate("TAG"), rtl::EncodeDate(2024, 3, 5));
    // In "1.234,50" the dot groups thousands and the comma is the decimal sign, so the stored
    // number is 1234.5.
    EXPECT_DOUBLE_EQ(index.GetDouble("SUMME"), 1234.5);
    EXPECT_EQ(index.GetInteger("MENGE"), 17);
    EXPECT_EQ(index.GetTrimString("ANZEIGE"), "Anzeige 1");
    EXPECT_FALSE(index.GetLogical("AKTIV"));  // a truth value does not arrive as text
    EXPECT_EQ(index.BlobToWideString("TEXT"), "Langtext eins");
    ASSERT_TRUE(index.Go(2));
    EXPECT_EQ(index.GetBlobLength("TEXT"), 0u);
    index.SetSpeedMode(false);
}

// A null source and a source without content fields each give one message on construction. The
// later CreateContentDBF call fails without adding a third.
TEST_F(TabArchivContentTest, AnIndexWithoutSourceOrContentSetIsNotUsed) {
    TNbxArchivContentTable none(nullptr);
    EXPECT_FALSE(none.IsOK());
    // The source is not opened here; its definition is enough for the error, and the message uses
    // its sDBFName "Quelle".
    TCalcSource bare(services.dir, false);
    TNbxArchivContentTable empty(&bare);
    EXPECT_FALSE(empty.IsOK());
    EXPECT_FALSE(empty.CreateContentDBF());
    EXPECT_EQ(
        Messages(),
        (std::vector<std::string>{
            "Keine Quell-Datenbank angegeben.",
            "Datenbank Quelle: keine Strukturinformationen für das Archiv-Inhaltsverzeichnis gefunden."}));
    // A source without slots gives no archive query dialog.
    vcl::TForm host(nullptr);
    TArchivAuswDlg dlg(nullptr);
    EXPECT_FALSE(BuildArchivQueryControls(&dlg, &bare));
}

// Checks the register's archive captions, the match between its tags and the content tags, and the
// file list that goes into a document's zip.
TEST_F(TabArchivContentTest, RegisterArchiveTextsAndTheFilesOfADocument) {
    auto t = OpenRegister();
    EXPECT_EQ(t->ArchivBez(tables::TArchivInfo::ariArchivBez), "Archiv Bewegungsdaten");
    EXPECT_EQ(t->ArchivBez(tables::TArchivInfo::ariDatumBez), "das Datum des Dokumentes");
    EXPECT_EQ(t->ArchivBez(tables::TArchivInfo::ariWantToBez), "Bewegungsdaten archivieren");
    EXPECT_EQ(t->ArchivBez(tables::TArchivInfo::ariDataInfo), "");
    int count = 0;
    // Starts as true so that the later check proves the call sets it to false.
    bool isSource = true;
    ASSERT_NE(t->ArchivGetContentFieldRecs(count, isSource), nullptr);
    EXPECT_EQ(count, 12);
    EXPECT_FALSE(isSource);
    ASSERT_NE(t->ArchivGetContentIndexRecs(count, isSource), nullptr);
    EXPECT_EQ(count, 10);
    // Register tags and content tags match by name and expression: the tree's tag reads on.
    EXPECT_EQ(t->ArchivGetContentIndex(1), 1);
    // Tag 70 (QNAME) has a counterpart at position 4. Tag 9 sorts by the same expression, but its
    // name SANGNAME is not among the content tags, so the answer is -1.
    EXPECT_EQ(t->ArchivGetContentIndex(2), 2);
    EXPECT_EQ(t->ArchivGetContentIndex(70), 4);
    EXPECT_EQ(t->ArchivGetContentIndex(9), -1);

    // Text documents get a folder of their own, so the second case shows that their file is looked
    // up there.
    services.dirs[runtime::deTexte] = services.dir + "texte/";
    ASSERT_TRUE(rtl::ForceDirectories(services.dir + "texte"));
    // Two files must be left out: the .BAK file, and A24010011.DBF, whose name merely starts with
    // the wanted number.
    for (const char* f : {"A2401001.DBF", "A2401001.FPT", "A2401001.CDX", "A2401001.TS1", "A2401001.BAK",
                          "A24010011.DBF", "texte/brief.tx"})
        tables::testing::WriteFile(services.dir + f, "x");
    // One row for each way of naming files: the offer by its number, the text document by the file
    // name in TYPUNDNR, and the project, which has none.
    AddRows(*t, {{"1", "A2401001", "00123", "", "", 2024, 0},
                 {"8", "00000001", "00123", "brief.tx", "", 2024, 0},
                 {"0", "P2401001", "00123", "", "", 2024, 0}});
    // The number after the equals sign is the value stored as the list entry's object: 3 for DBF,
    // FPT and the text file, 1 for CDX and TS1.
    const struct {
        std::uint32_t rec;
        std::string zip;
        std::vector<std::string> files;
    } cases[] = {
        {1, "A2401001.zip", {"A2401001.CDX=1", "A2401001.DBF=3", "A2401001.FPT=3", "A2401001.TS1=1"}},
        {2, "brief.zip", {"texte/brief.tx=3"}},
        {3, "", {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(t->Go(c.rec));
        rtl::TStringList list;
        // A leftover name is put in first, so the project case proves that the call empties it.
        // Having no files still counts as success.
        std::string zip = "alt";
        ASSERT_TRUE(t->ArchivGetFiles(list, zip));
        EXPECT_EQ(zip, c.zip);
        std::vector<std::string> files;
        // Cuts off the test folder, which differs from run to run, and reads the object pointer as
        // the plain integer it carries.
        for (int i = 0; i < list.Count(); ++i)
            files.push_back(list[i].substr(services.dir.size()) + "=" +
                            std::to_string(reinterpret_cast<std::intptr_t>(list.Objects(i))));
        EXPECT_EQ(files, c.files) << c.rec;
    }
}

}  // namespace
}  // namespace documents
