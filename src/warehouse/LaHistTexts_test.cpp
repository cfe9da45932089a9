// History texts: the category text of every coded row kind, and the query kinds' filters run by
// the engine over one row of each kind.

#include <set>

#include "warehouse/LaHistTexts.h"
#include "warehouse/LaTest_testutil.h"
#include "warehouse/TabLaHist.h"

namespace warehouse {
namespace {

// Each line gives the codes of one row and the full text expected. Example: "U", "Z", "O" with
// document G2600001 gives "Dokument-" from the ID, "Buchung" from the category and "(Rückbuchung)"
// because the document starts with "G".
TEST(LaHistTexts, CategoryTextOfEveryCodedRowKind) {
    struct Case {
        const char *kat, *typ, *id;
        double aend;
        const char *dok, *meschein, *text;
    };
    const Case cases[] = {
        {"N", "", "M", 0, "", "", "Neuanlage"},
        {"U", "Z", "M", 5, "", "", "Buchung (Zubuchung)"},
        {"U", "A", "M", -5, "", "", "Buchung (Abbuchung)"},
        {"U", "A", "M", 5, "", "", "Buchung (Rückbuchung)"},  // a withdrawal booked back
        {"U", "Z", "O", 5, "G2600001", "", "Dokument-Buchung (Rückbuchung)"},
        {"U", "Z", "O", 5, "L2600001", "", "Dokument-Buchung (Zubuchung)"},
        {"U", "Z", "D", 5, "L2600001", "", "Dokument-Buchung (Zubuchung) (Kopfsatz)"},
        {"U", ">", "M", -1, "", "", "Buchung (Abgang Umbuchung)"},
        {"U", "<", "M", 1, "", "", "Buchung (Zugang Umbuchung)"},
        {"U", "D", "P", 1, "", "", "Gruppen-Buchung (Durchbuchung)"},
        {"U", "*", "M", 1, "", "", "Buchung"},
        {"I", "", "M", 1, "", "", "Inventur-Bestandskorrektur"},
        {"R", "", "M", 1, "", "", "Reservierung"},
        {"X", "", "M", 1, "", "", "Bestellung"},
        {"D", "-", "M", -3, "", "", "Löschung"},
        {"T", "A", "X", -1, "", "", "Terminal - Entnahme (Abbuchung)"},
        {"G", "A", "P", -1, "", "", "Gruppen-Gruppen - Entnahme (Abbuchung)"},
        {"S", "", "M", 0, "", "", "Service - Änderung"},
        {"C", "", "M", 0, "", " M-ALT ", "Artikelnummer - Änderung (bisherige Nummer: M-ALT)"},
        {"", "", "", 0, "", "", ""},
        {"Q", "", "D", 0, "", "", "Dokument- (Kopfsatz)"},  // an unknown category keeps its origin
    };
    // The three codes are printed on failure, as the cases have no names of their own.
    for (const Case& c : cases)
        EXPECT_EQ(LaHistKatText(c.kat, c.typ, c.id, c.aend, c.dok, c.meschein), c.text)
            << c.kat << c.typ << c.id;
}

TEST(LaHistTexts, TermsAreJoinedOnlyBetweenNonEmptyOnes) {
    std::string q;
    // Empty terms stand at the start, in the middle and at the end, so a leading, doubled or
    // trailing ".and." would show up.
    for (std::string_view t : {"", "(A)", "", "(B)", ""})
        LaAppendTerm(q, t);
    EXPECT_EQ(q, "(A).and.(B)");
    EXPECT_EQ(LaHistQueryKindTerm(laHQAll), "");
    // 99 lies outside the kinds and takes the default branch, which adds no condition instead of
    // failing.
    EXPECT_EQ(LaHistQueryKindTerm(99), "");
}

// Adds nothing to the base fixture; it gives the tests that need a table a suite name of their
// own, while the pure text tests above run without one.
class LaHistQueryKindTest : public testing::WarehouseTest {};

// Runs every term that is not empty through the real engine, so a term with the right text but
// wrong syntax or precedence is caught as well.
TEST_F(LaHistQueryKindTest, EachKindSelectsItsRows) {
    TNbxLaHistTable t(services.dir);
    t.AutoCreate = true;
    ASSERT_TRUE(t.Open());
    // One row of each kind; its booking number is its place in this list.
    struct Row {
        const char *kat, *typ, *id;
        int details;
    };
    // The position in this list is what `expected` refers to. A new row belongs at the end; one
    // put in between would shift the numbers of all rows after it.
    const Row rows[] = {
        {"U", "Z", "M", 0},  // 1 manual receipt
        {"U", "A", "M", 0},  // 2 manual withdrawal
        {"U", "Z", "M", 2},  // 3 manual receipt with details (the details are rows of their own)
        {"U", "Z", "X", 0},  // 4 detail row of a receipt
        {"U", "A", "P", 0},  // 5 group row of a withdrawal
        {"U", "Z", "O", 0},  // 6 document receipt
        {"U", "Z", "D", 0},  // 7 head row of a document receipt
        {"U", "D", "M", 0},  // 8 through-booking
        {"T", "A", "M", 0},  // 9 terminal
        {"G", "A", "M", 0},  // 10 group withdrawal
        {"I", "", "M", 0},   // 11
        {"R", "", "M", 0},   // 12
        {"X", "", "M", 0},   // 13 order
        {"S", "", "M", 0},   // 14
        {"N", "", "M", 0},   // 15
        {"D", "-", "M", 0},  // 16
        {"C", "", "M", 0},   // 17
    };
    // BUCH_ID is not set here. The table numbers the rows as they are stored, starting at 1, which
    // is why the insertion order must follow the list.
    for (const Row& r : rows) {
        TLaHist h;
        h.Rec.Kat = r.kat;
        h.Rec.Typ = r.typ;
        h.Rec.ID = r.id;
        h.Rec.Details = r.details;
        ASSERT_TRUE(t.RecordToRec(h, true));
    }
    // Row 3 is missing from the manual kinds because its DETAILS is 2, while its detail row 4 is
    // in. Row 8 is a booking but neither receipt nor withdrawal. Row 7 is a head row with ID "D",
    // so laHQDokZuOnly finds only row 6.
    const std::map<int, std::set<int>> expected = {
        {laHQNoBst, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17}},
        {laHQBuAll, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {laHQZuAll, {1, 3, 4, 6, 7}},
        {laHQAbAll, {2, 5, 9, 10}},
        {laHQBuManAll, {1, 2, 4, 5, 8}},
        {laHQZuMan, {1, 4}},
        {laHQAbMan, {2, 5}},
        {laHQDurch, {8}},
        {laHQTerm, {9}},
        {laHQGrp, {10}},
        {laHQInventur, {11}},
        {laHQRes, {12}},
        {laHQBst, {13}},
        {laHQServ, {14}},
        {laHQNeu, {15}},
        {laHQDel, {16}},
        {laHQNrChange, {17}},
        {laHQDokZuOnly, {6}},
    };
    for (const auto& [kind, ids] : expected) {
        // The bare term is queried without going through BuildQuery, so head and detail rows are
        // not filtered out and can appear in the sets. Each set has at least one row, so the query
        // has to succeed.
        ASSERT_TRUE(t.QueryByString(LaHistQueryKindTerm(kind), "")) << LaHistQueryTypes[kind].Name;
        std::set<int> got;
        for (t.GoTop(); !t.EOF_(); t.Skip())
            got.insert(t.GetInteger("BUCH_ID"));
        // Collected as a set, so the order in which the index returns the rows does not matter.
        EXPECT_EQ(got, ids) << LaHistQueryTypes[kind].Name;
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});
}

// Checks the same kinds by text, this time through BuildQuery, together with the line that
// describes the selection to the user.
TEST_F(LaHistQueryKindTest, EachKindGivesItsFilterAndSelectionLine) {
    TNbxLaHistTable t(services.dir);
    t.AutoCreate = true;
    ASSERT_TRUE(t.Open());
    // Both shared parts are written out by hand and not taken from LaHistQueryKindTerm, so a
    // change to the builder is noticed here.
    const std::string bu = "((UPPER(KAT)==\"U\").OR.(UPPER(KAT)==\"T\").OR.(UPPER(KAT)==\"G\"))";
    const std::string manual =
        "((UPPER(ID)==\"X\").OR.(UPPER(ID)==\"P\").OR.((UPPER(ID)==\"M\").AND.(DETAILS=0)))";
    struct Case {
        int kind;
        std::string filter;
        const char* line;
    };
    const Case cases[] = {
        {laHQNoBst, "(UPPER(KAT)<>\"X\")", "<alle Einträge>"},
        {laHQBuAll, bu, "<alle Buchungen>"},
        {laHQZuAll, bu + ".and.(UPPER(TYP)==\"Z\")", "Nur Zubuchungen"},
        {laHQAbAll, bu + ".and.(UPPER(TYP)==\"A\")", "Nur Abbuchungen"},
        {laHQBuManAll, "(UPPER(KAT)==\"U\").and." + manual, "Nur manuelle Buchungen"},
        {laHQZuMan, "(UPPER(KAT)==\"U\").and.(UPPER(TYP)==\"Z\").and." + manual, "Nur manuelle Zubuchungen"},
        {laHQAbMan, "(UPPER(KAT)==\"U\").and.(UPPER(TYP)==\"A\").and." + manual, "Nur manuelle Abbuchungen"},
        {laHQDurch, "(UPPER(KAT)==\"U\").and.(UPPER(TYP)==\"D\")", "Nur Durchbuchungen"},
        {laHQTerm, "(UPPER(KAT)==\"T\")", "Nur Terminal - Entnahmen"},
        {laHQGrp, "(UPPER(KAT)==\"G\")", "Nur Gruppen - Entnahmen"},
        {laHQInventur, "(UPPER(KAT)==\"I\")", "<Inventur-Bestandsänderungen>"},
        {laHQRes, "(UPPER(KAT)==\"R\")", "<alle Reservierungen>"},
        {laHQBst, "(UPPER(KAT)==\"X\")", "<alle Bestellungen>"},
        {laHQServ, "(UPPER(KAT)==\"S\")", "<alle Service - Änderungen>"},
        {laHQNeu, "(UPPER(KAT)==\"N\")", "<alle Neuanlagen>"},
        {laHQDel, "(UPPER(KAT)==\"D\")", "<alle Löschungen>"},
        {laHQNrChange, "(UPPER(KAT)==\"C\")", "<alle Artikelnummer - Änderungen>"},
        {laHQDokZuOnly, "(UPPER(KAT)==\"U\").and.(UPPER(TYP)==\"Z\").and.(UPPER(ID)==\"O\")",
         "Nur Dokument - Zubuchungen"},
    };
    for (const Case& c : cases) {
        TLaHistQuery q;
        q.Rec.ID = static_cast<std::uint8_t>(c.kind);
        // With both switches on, BuildQuery adds no exclusion of head or detail rows, and QueryStr
        // is the kind's term alone.
        q.Rec.ShowDokMainData = true;
        q.Rec.ShowDetails = true;
        t.BuildQuery(q);
        EXPECT_EQ(t.QueryStr, c.filter) << c.line;
        // A heading and one line for the kind. The count is asserted first because both entries
        // are read by index next.
        ASSERT_EQ(t.AuswStrings.Count(), 2) << c.line;
        EXPECT_EQ(t.AuswStrings[0], "Auswahlbedingungen:");
        EXPECT_EQ(t.AuswStrings[1], c.line);
    }
    // All entries: no term and no line.
    TLaHistQuery all;
    // The kind keeps its default, which has no term. With both switches on nothing restricts the
    // query, so even the heading is left out.
    all.Rec.ShowDokMainData = true;
    all.Rec.ShowDetails = true;
    t.BuildQuery(all);
    EXPECT_EQ(t.QueryStr, "");
    EXPECT_EQ(t.AuswStrings.Count(), 0);
}

}  // namespace
}  // namespace warehouse
