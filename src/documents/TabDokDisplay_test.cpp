// How a register list shows a kind: column optics and words per kind, the display texts of the
// keyed fields from rows of a temporary register, and the sort orders of the kind's tag group.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/TabDok.h"
#include "platform/rtl/StringList.h"

namespace documents {
namespace {

using runtime::TAllDokTyp;

// Gives the kinds used below a number mask. The display texts depend on these masks, so a change
// here changes the expected texts in the tests.
class TabDokDisplayTest : public testing::RegisterTest {
  protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // With this mask the key AV90001 is shown as 2109-0001; the project mask adds a leading P,
        // so PV90001 becomes P2109-0001.
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtAng, "jjmm-nnnn");
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtProj, "Pjjmm-nnnn");
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtRng, "jjmm-nnnn");
    }
};

// Runs a table of kind and field pairs against GetStdFieldOptic. A row names the final state after
// all layers, so a hidden field must also come out as not visible, even if the static optic shows
// it.
TEST_F(TabDokDisplayTest, OpticsPerKind) {
    struct Case {
        TAllDokTyp kind;
        int field;
        const char* label;  // nullptr: the static label
        bool hidden, visible;
        int index;  // -1: field number - 1
    } cases[] = {
        // Projects: no totals, begin, end, budget and the booking lock.
        {runtime::dtProj, 12, "Beginn", false, true, -1},
        {runtime::dtProj, 13, nullptr, true, false, -1},
        {runtime::dtProj, 16, nullptr, true, false, -1},
        {runtime::dtProj, 17, "Budget", false, false, -1},
        {runtime::dtProj, 24, "Ende", false, true, -1},
        {runtime::dtProj, 34, "Buchungssperre", false, false, -1},
        {runtime::dtProj, 3, nullptr, true, false, -1},
        // Purchase orders speak of suppliers.
        {runtime::dtBst, 6, "Lief-Nr", false, true, -1},
        {runtime::dtBst, 7, "Lieferant", false, true, -1},
        // Invoices show the end customer, the part-invoice mark and "in RA".
        {runtime::dtRng, 8, nullptr, false, false, -1},
        {runtime::dtRng, 41, nullptr, false, false, -1},
        {runtime::dtGut, 22, nullptr, false, true, -1},
        {runtime::dtAng, 22, nullptr, true, false, -1},
        {runtime::dtAng, 13, nullptr, false, true, -1},
        // Texts list the file name instead of the number.
        {runtime::dtText, 2, "Dateiname", true, false, 8},
        {runtime::dtText, 10, "Dateiname", false, true, 2},
        {runtime::dtText, 13, nullptr, true, false, -1},
        {runtime::dtNaka, 10, nullptr, true, false, -1},
        {runtime::dtHolz, 20, nullptr, true, false, -1},
        // Foreign files and contracts: date first.
        {runtime::dteFrmd, 1, nullptr, false, true, -1},
        {runtime::dteFrmd, 2, nullptr, false, false, -1},
        {runtime::dteFrmd, 12, nullptr, false, true, 0},
        {runtime::dteVert, 10, "Dateiname", false, true, -1},
        {runtime::dteVert, 25, nullptr, true, false, -1},
        {runtime::dteVert, 21, nullptr, false, false, -1},
        // Dunning letters: title visible, subject not, date first, the rest of 1-40 hidden.
        {runtime::dteMahn, 1, nullptr, true, false, -1},
        {runtime::dteMahn, 10, nullptr, false, true, -1},
        {runtime::dteMahn, 11, nullptr, false, false, -1},
        {runtime::dteMahn, 12, nullptr, false, true, 0},
        {runtime::dteMahn, 16, nullptr, false, true, -1},
        {runtime::dteMahn, 36, nullptr, true, false, -1},
        {runtime::dteMahn, 42, nullptr, false, false, -1},
        {runtime::dteBau, 26, nullptr, false, true, 0},
        {runtime::dteBau, 2, nullptr, false, false, -1},
        // Other kinds: the static optics; outside the fields: hidden.
        {runtime::dteAuft, 13, nullptr, false, true, -1},
        {runtime::dtAng, 48, nullptr, true, false, -1},
        {runtime::dtAng, 0, nullptr, true, false, -1},
    };
    // The table is never opened here. The optics come from the static field records, and
    // SetStdFieldOptic skips its reload while no list is open.
    TNbxDokumentTable t(services.dir);
    // One object serves all the cases, so the test also fails if a kind leaves something behind
    // that changes the optic of the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " field " + std::to_string(c.field));
        t.SetStdFieldOptic(c.kind);
        // A fresh optic for each case, since the method fills in the caller's record and old
        // values could hide a missing assignment.
        tables::TFieldOptic o;
        t.GetStdFieldOptic(c.field, o);
        // The label is taken from the case if it has one, otherwise from the static records. The
        // records count from 0 and the fields from 1, hence the minus one. Field numbers 0 and 48
        // have no record, so no label is compared for them.
        const char* expected = c.label ? c.label
                                       : (c.field >= 1 && c.field <= kDokumentNumFields
                                              ? DokumentFieldRecs[c.field - 1].DL.c_str()
                                              : nullptr);
        if (expected) {
            EXPECT_STREQ(o.DL, expected);
        }
        EXPECT_EQ(o.Hid, c.hidden);
        EXPECT_EQ(o.Vis, c.visible);
        // The position has a meaning only for a real field. With -1 in the table, field 12 is
        // expected at 11; the date of a foreign file, also field 12, is expected at 0.
        if (c.field >= 1 && c.field <= kDokumentNumFields) {
            EXPECT_EQ(o.Index, c.index < 0 ? c.field - 1 : c.index);
        }
    }
    // The width has no column in the table above, so the one kind that changes it is checked on
    // its own.
    t.SetStdFieldOptic(runtime::dteBau);
    tables::TFieldOptic o;
    t.GetStdFieldOptic(26, o);
    EXPECT_EQ(o.DW, 15);
}

// Checks what SetStdFieldOptic sets besides the columns. The resource plan shares its report mask
// with projects but is queried as "DOK", so the two values must not be derived from each other.
TEST_F(TabDokDisplayTest, KindWordsSectionsAndProjectsFollowTheOptic) {
    struct Case {
        TAllDokTyp kind;
        const char* section;
        const char* labelSection;
        const char* queryId;
        const char* reportMask;
    } cases[] = {
        {runtime::dtProj, "Dokument0", "DisplayLabel_Proj", "PROJ", "proj??"},
        {runtime::dtRng, "Dokument3", "DisplayLabel", "DOK", "rech??"},
        {runtime::dtBst, "Dokument4", "DisplayLabel_Best", "DOK", "best??"},
        {runtime::dtText, "Dokument8", "DisplayLabel_Text", "DOK", "text??"},
        {runtime::dteResPlan, "DokumentL", "DisplayLabel", "DOK", "proj??"},
    };
    TNbxDokumentTable t(services.dir);
    // The kinds follow each other on one object, so a section or mask that a kind fails to set
    // would show up as the value of the kind before.
    for (const Case& c : cases) {
        t.SetStdFieldOptic(c.kind);
        EXPECT_EQ(t.IniSection(), c.section);
        EXPECT_EQ(t.IniSectionDL(), c.labelSection);
        EXPECT_EQ(t.IDForQueryTable, c.queryId);
        EXPECT_EQ(t.ReportMask, c.reportMask);
    }
    // The article is stored in lower case and cut to three letters, and the name has lost the
    // trailing blank that the display texts rely on.
    t.SetStdFieldOptic(runtime::dtRng);
    EXPECT_EQ(t.sArtikel, "die");
    EXPECT_EQ(t.sName, "Rechnung");
    t.SetStdFieldOptic(runtime::dtAng);
    EXPECT_EQ(t.sArtikel, "das");
    EXPECT_EQ(t.sName, "Angebot");

    // An open list takes the kind's labels at once.
    auto reg = OpenRegister();
    // The register is already open at this point, unlike in the cases above, so the new labels
    // must reach the existing field objects without reopening.
    reg->SetStdFieldOptic(runtime::dtBst);
    EXPECT_EQ(reg->FieldByName("KUNDE").DisplayLabel(), "Lief-Nr");
    EXPECT_EQ(reg->FieldByName("KUNDESUCH").DisplayLabel(), "Lieferant");
}

// Writes raw rows into a temporary register and reads them back through the display handlers. The
// rows cover the forks of the text functions: reference missing, given, or to a project folder;
// project key long enough or too short; number masked or free.
TEST_F(TabDokDisplayTest, DisplayTextsOfRegisterRows) {
    // The first nine members are stored as they are, the last seven are the expected texts. An
    // empty expectation for ID, NAME, BEZUGNAME or PROJNAME means that the field is not compared;
    // STATUS, VERSANDART and TAR are compared in every row.
    struct Row {
        const char* id;
        const char* name;
        const char* typUndNr;
        const char* bezugId;
        const char* bezugName;
        const char* projName;
        int status;
        int versandart;
        const char* tar;
        // Expected display texts.
        const char* idText;
        const char* nameText;
        const char* bezugText;
        const char* projText;
        const char* statusText;
        const char* versandText;
        const char* tarText;
    } rows[] = {
        {"1", "AV90001", "Angebot 2109-0001", "", "", "", 2, 1, "", "Angebot 2109-0001", "2109-0001",
         "nicht abgeleitet", "nicht zugeordnet", "offen", "Post", ""},
        {"3", "RV90002", "Rechnung", "1", "AV90001", "PV90001", 5, 3, "A", "Rechnung 2109-0002", "2109-0002",
         "Angebot 2109-0001", "P2109-0001", "abgerechnet", "EMail", "Abschlags-Rng"},
        {"3", "RV90003", "Rechnung", "G", "M 7", "PV92", 0, 0, "S", "Rechnung 2109-0003", "2109-0003",
         "Mahnung M 7", "nicht zugeordnet", "nicht festgelegt", "nicht festgelegt", "Schluss-Rng"},
        {"3", "RV90004", "", "C", "/X1", "", 0, 2, "T", "Rechnung 2109-0004", "2109-0004", "nicht abgeleitet",
         "nicht zugeordnet", "nicht festgelegt", "Fax", "Teil-Rng"},
        {"3", "RV90005", "", "", "", "", 0, 0, "X", "Rechnung 2109-0005", "2109-0005", "nicht abgeleitet",
         "nicht zugeordnet", "nicht festgelegt", "nicht festgelegt", "X"},
        // Projects never show a reference.
        {"0", "PV90001", "Projekt", "", "", "", 1, 0, "", "Projekt P2109-0001", "P2109-0001", "",
         "nicht zugeordnet", "in Bearbeitung", "nicht festgelegt", ""},
        // Text and foreign file: the file name stands for the number.
        {"8", "T123", "C:\\Texte\\brief_an_kunden.txt", "0", "PV90001", "PV90001", 0, 0, "",
         "C:\\Texte\\brief_an_kunden.txt", "T123", "Projekt P2109-0001", "P2109-0001", "nicht festgelegt",
         "nicht festgelegt", ""},
        {"C", "4711", "/daten/fremd/skizze_garten.pdf", "", "", "", 0, 0, "",
         "/daten/fremd/skizze_garten.pdf", "SKIZZE_G", "nicht abgeleitet", "nicht zugeordnet",
         "nicht festgelegt", "nicht festgelegt", ""},
        {"C", "12/4711", "x.pdf", "", "", "", 0, 0, "", "x.pdf", "12/4711", "nicht abgeleitet",
         "nicht zugeordnet", "nicht festgelegt", "nicht festgelegt", ""},
        // Work orders take their status from the order status list.
        {"F", "W1", "", "", "", "", 1, 0, "", "", "", "", "", "teil-erledigt", "nicht festgelegt", ""},
    };
    auto t = OpenRegister();
    // Speed mode is on just while the rows are written and is off again before the first one is
    // read.
    t->SetSpeedMode(true);
    for (const Row& r : rows) {
        // Stops the test at once on failure, as the replacements below would otherwise change the
        // row before.
        ASSERT_TRUE(t->AppendBlank());
        t->ReplaceString("ID", r.id);
        t->ReplaceString("NAME", r.name);
        t->ReplaceString("TYPUNDNR", r.typUndNr);
        t->ReplaceString("BEZUGID", r.bezugId);
        t->ReplaceString("BEZUGNAME", r.bezugName);
        t->ReplaceString("PROJNAME", r.projName);
        t->ReplaceInteger("STATUS", r.status);
        t->ReplaceInteger("VERSANDART", r.versandart);
        t->ReplaceString("TAR", r.tar);
    }
    t->Commit();
    t->SetSpeedMode(false);
    // Order 0 is the natural record order. The rows then come back in the sequence they were
    // added, which the second loop needs to pair them with the table.
    t->SetOrder(0);
    t->First();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.id) + " " + r.name);
        // Without this stop, a missing row would make the comparisons below run past the end of
        // the register.
        ASSERT_FALSE(t->Eof());
        // Reads from the row the register stands on, so the texts must be compared before Next
        // moves on.
        auto shows = [&](const char* field) { return t->FieldByName(field).DisplayText(); };
        if (*r.idText) {
            EXPECT_EQ(shows("ID"), r.idText);
        }
        if (*r.nameText) {
            EXPECT_EQ(shows("NAME"), r.nameText);
        }
        // For a project the empty expectation is a real one: the handler must leave the stored
        // reference alone, and "nicht abgeleitet" would be wrong.
        if (*r.bezugText || r.id[0] == '0') {
            EXPECT_EQ(shows("BEZUGNAME"), *r.bezugText ? r.bezugText : r.bezugName);
        }
        if (*r.projText) {
            EXPECT_EQ(shows("PROJNAME"), r.projText);
        }
        EXPECT_EQ(shows("STATUS"), r.statusText);
        EXPECT_EQ(shows("VERSANDART"), r.versandText);
        EXPECT_EQ(shows("TAR"), r.tarText);
        // Asked for the edit text, every field answers the stored value.
        EXPECT_EQ(t->FieldByName("NAME").Text(), r.name);
        // The stored reference comes back without the kind name or "nicht abgeleitet"; saving an
        // edited field would otherwise write the display text into the register.
        EXPECT_EQ(t->FieldByName("BEZUGNAME").Text(), r.bezugName);
        // The number itself is expected, for example "2" where the display says "offen".
        EXPECT_EQ(t->FieldByName("STATUS").Text(), std::to_string(r.status));
        t->Next();
    }
    EXPECT_TRUE(t->FieldByName("STATUS").LeftAligned);
    EXPECT_TRUE(t->FieldByName("VERSANDART").LeftAligned);
}

// Covers both branches of DokNameInputToKey. The first three kinds keep free numbers, and even a
// blank inside, as in "M 7", has to survive. An offer number is turned into its key, and one with
// a letter among the digits gives an empty key.
TEST_F(TabDokDisplayTest, TypedNumbersAreStoredAsKeysOrAsTyped) {
    EXPECT_EQ(DokNameInputToKey(runtime::dteFrmd, "12/4711"), "12/4711");
    EXPECT_EQ(DokNameInputToKey(runtime::dteMahn, "M 7"), "M 7");
    EXPECT_EQ(DokNameInputToKey(runtime::dteReserve1, "frei"), "frei");
    EXPECT_EQ(DokNameInputToKey(runtime::dtAng, "2109-0001"), "AV90001");
    EXPECT_EQ(DokNameInputToKey(runtime::dtAng, "26x1-0001"), "");
}

// Takes the list for offers as the yardstick and compares the lists of the other kinds with it:
// same titles, shifted tags, and fewer entries where the last order is dropped.
TEST_F(TabDokDisplayTest, SortOrdersFollowTheKindsTagGroup) {
    TNbxDokumentTable t(services.dir);
    rtl::TStringList offer;
    t.SetStdFieldOptic(runtime::dtAng);
    ASSERT_TRUE(t.GetSortStrings(&offer));
    ASSERT_EQ(offer.Count(), 6);
    // The offer group occupies the tags 9 to 14 without a gap, which is what lets GetSortStrings
    // move the list by one fixed distance.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(offer.Integers(i), 9 + i);

    // A row gives the length of the list and its first tag; the following tags must count up by
    // one. Purchase orders change the second title, texts the first, and the rest keep those of
    // the offer.
    struct Expect {
        TAllDokTyp kind;
        int count;
        int firstTag;
        const char* first;   // nullptr: the offer's title
        const char* second;  // nullptr: the offer's title
    } expects[] = {
        {runtime::dtAng, 6, 9, nullptr, nullptr},        {runtime::dtAB, 6, 15, nullptr, nullptr},
        {runtime::dtRng, 6, 21, nullptr, nullptr},       {runtime::dtGut, 6, 33, nullptr, nullptr},
        {runtime::dtBst, 6, 27, nullptr, "  Lief-Nr  "}, {runtime::dtText, 5, 49, "   Datei   ", nullptr},
        {runtime::dtNaka, 5, 39, nullptr, nullptr},      {runtime::dtProj, 5, 4, nullptr, nullptr},
        {runtime::dtHolz, 5, 64, nullptr, nullptr},
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.kind);
        t.SetStdFieldOptic(e.kind);
        rtl::TStringList list;
        // These two checks stop the case on failure, since the entries 0 and 1 are read below and
        // must exist.
        ASSERT_TRUE(t.GetSortStrings(&list));
        ASSERT_EQ(list.Count(), e.count);
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.Integers(i), e.firstTag + i);
        // A null title falls back to the one from the offer list, so the test does not repeat the
        // wording of the base class.
        EXPECT_EQ(list[0], e.first ? e.first : offer[0]);
        EXPECT_EQ(list[1], e.second ? e.second : offer[1]);
    }
    // Module kinds have no tag group and offer no sort order.
    t.SetStdFieldOptic(runtime::dteVert);
    rtl::TStringList none;
    // The call must succeed with an empty list: having no sort order is a valid answer and not a
    // failure.
    ASSERT_TRUE(t.GetSortStrings(&none));
    EXPECT_EQ(none.Count(), 0);
}

}  // namespace
}  // namespace documents
