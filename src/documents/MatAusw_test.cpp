// The material selection dialog: dialog states to the query record and its filter text, and
// the controls driven offscreen (supplier "alle", the group handed over by the library and
// deleted again, the fixed-price boxes).

#include "documents/MatAusw.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/MLJOAddAusw.h"
#include "documents/PersAusw.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Messages.h"

namespace documents {
namespace {

// Stands in for the library's group picker. A test sets onGruppe to play the user's choice; with
// no callback the dialog call returns false, so nothing is chosen. lastCall keeps what the dialog
// asked for.
class TMatDlgLibrary : public testing::TDokLibrary {
  public:
    std::function<void(runtime::TBraskoCallRec*)> onGruppe;
    runtime::TBraskoCallRec lastCall{};
    // The list is emptied first, so a second fill does not double the accounts. The dialog puts an
    // empty item before these two, which makes the three items ControlsFollowTheChoices expects.
    void BraskoFillKonten(rtl::TStringList& list) override {
        list.Clear();
        list.Add("8400 Erlöse 19%");
        list.Add("8300 Erlöse 7%");
    }
    bool BraskoMatGruppeDialog(runtime::TBraskoCallRec* rec) override {
        // The record belongs to the caller, so it is copied before the callback runs; the test
        // reads its caption after the call has returned.
        lastCall = *rec;
        if (onGruppe) onGruppe(rec);
        return onGruppe != nullptr;
    }
};

// A group record and its member entries as the library hands them over.
struct GroupBytes {
    // Byte layout: the caption's length is at 29 and its text from 30, the member count is a
    // 32-bit integer at 116. A caption therefore has to stay within 86 bytes to end before the
    // count.
    std::uint8_t rec[272] = {};
    std::vector<std::uint8_t> members;
    GroupBytes(const std::string& caption, const std::vector<std::array<std::string, 3>>& entries) {
        rec[29] = static_cast<std::uint8_t>(caption.size());
        std::memcpy(rec + 30, caption.data(), caption.size());
        std::int32_t n = static_cast<std::int32_t>(entries.size());
        std::memcpy(rec + 116, &n, 4);
        // The zero fill matters: the first byte of each entry must be 0 for MatGroupLines to take
        // the member, and a test sets it by hand where it wants a refusal.
        members.assign(entries.size() * 168, 0);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            std::uint8_t* m = members.data() + i * 168;
            // Writes a text with its length byte in front: "K1" at 40 puts 2 in byte 40 and the
            // two letters in 41 and 42. There is no bounds check, so a supplier may have up to 21
            // bytes before the type at 26, and a type up to 13 before the number at 40.
            auto put = [&](std::size_t at, const std::string& s) {
                m[at] = static_cast<std::uint8_t>(s.size());
                std::memcpy(m + at + 1, s.data(), s.size());
            };
            put(4, entries[i][0]);   // supplier
            put(26, entries[i][1]);  // type
            put(40, entries[i][2]);  // number
        }
    }
};

class MatAuswTest : public testing::RegisterTest {
  protected:
    // The base fixture goes first, since the table is opened in services.dir. The supplier text
    // has two lines, which together with "alle" give three entries in the dialog. If Open fails,
    // the fatal assertion keeps the test body from running.
    void SetUp() override {
        RegisterTest::SetUp();
        lib2.lieferantenText = " 001 Elektro Abel\r\n 007 Rohr \"Zoll\" GmbH\r\n";
        t = std::make_unique<TNbxMatTable>(services.dir);
        t->AutoCreate = true;
        ASSERT_TRUE(t->Open());
    }
    // Runs a state through the same mapping the dialog uses and returns the filter text the table
    // built from it. The switch is set just for this call and put back, so that a later query on
    // the same table is not affected. The result of QueryByRecord is not looked at, because the
    // text alone is compared.
    std::string FilterOf(const TMatAuswState& s) {
        TMatQueryRec q = MatQueryFromState(s);
        t->QueryByRecordOnlyMarkes = true;
        t->QueryByRecord(&q);
        t->QueryByRecordOnlyMarkes = false;
        return t->QueryStr;
    }
    // Declared before the table, so it is destroyed after it: members go in reverse order.
    TMatDlgLibrary lib2;
    std::unique_ptr<TNbxMatTable> t;
};

// Each state is checked in two independent ways, the OK state and the filter text, because they
// need not agree. A group, for example, counts as a filter but leaves the text empty.
TEST_F(MatAuswTest, DialogStatesGiveQueryRecordAndFilter) {
    struct Case {
        const char* what;
        TMatAuswState s;
        bool hasFilter;
        std::string filter;
    };
    // Starts from a default state and lets the case change a few fields, so whatever a case does
    // not name keeps its "nothing chosen" value.
    auto st = [](auto fill) {
        TMatAuswState s;
        fill(s);
        return s;
    };
    const Case cases[] = {
        {"nothing", {}, false, ""},
        {"supplier with a range, upper-cased", st([](TMatAuswState& s) {
             // Just the leading "007" of the entry reaches the filter. The lower bound is padded
             // with blanks and the upper one with Z, so that the range also takes longer numbers
             // that begin with the upper bound: "R5A" lies below "R5ZZ...".
             s.lieferantIndex = 2;
             s.lieferantText = "007 Rohr \"Zoll\" GmbH";
             s.vonNr = "r1";
             s.bisNr = "r5";
         }),
         true,
         "UPPER(LIEFERANT)=\"007\".and.UPPER(MATNR)>=PADR(\"R1\",20,\" "
         "\").and.UPPER(MATNR)<=PADR(\"R5\",20,\"Z\")"},
        {"\"alle\" drops the range", st([](TMatAuswState& s) {
             // The supplier index stays 0, so the range gives no filter text. The state still
             // counts as a filter because vonNr is filled; the next case shows that bisNr alone
             // does not.
             s.vonNr = "r1";
             s.bisNr = "r5";
         }),
         true, ""},
        {"a bis number alone is no filter", st([](TMatAuswState& s) { s.bisNr = "r5"; }), false, ""},
        {"search term with a quote", st([](TMatAuswState& s) { s.such = "rohr 1/2\""; }), true,
         "UPPER(SUCH)='ROHR 1/2\"'"},
        {"account beyond the empty item", st([](TMatAuswState& s) {
             // The index decides, not the text: with index 1 the account is used, while the same
             // "8400" at index 0 in the next case is ignored.
             s.erloesKtoIndex = 1;
             s.erloesKto = "8400";
         }),
         true, "UPPER(ERLOESKTO)==PADR(\"8400\",7,\" \")"},
        {"the empty account item", st([](TMatAuswState& s) { s.erloesKto = "8400"; }), false, ""},
        {"cost type by its stored number", st([](TMatAuswState& s) {
             // Index and stored number differ on purpose, so a mapping that used the list position
             // would give 1 instead of 4.
             s.kostenArtIndex = 1;
             s.kostenArt = 4;
         }),
         true, "KOSTENART=4"},
        {"goods groups and EAN", st([](TMatAuswState& s) {
             // These terms use the single "=", which matches on the beginning of the field,
             // whereas the account above is padded to its full width and compared with "==".
             s.hauptWG = "e";
             s.wg = "e1";
             s.rabGr = "a";
             s.eanNr = "4006";
         }),
         true, "UPPER(HAUPTWG)=\"E\".and.UPPER(WG)=\"E1\".and.UPPER(RABGR)=\"A\".and.UPPER(EANNR)=\"4006\""},
        {"no fixed prices", st([](TMatAuswState& s) { s.noFestpreis = true; }), true, ".not.ISFESTPR"},
        {"a group counts as a filter", st([](TMatAuswState& s) {
             s.gruppe = {"Kabel", "001K1"};
             s.gruppeText = "Kabel";
         }),
         true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatStateHasFilter(c.s), c.hasFilter) << c.what;
        EXPECT_EQ(FilterOf(c.s), c.filter) << c.what;
    }
    // The record takes over the whole list, caption included, so whoever reads Gruppe has to
    // expect the keys from the second entry on.
    TMatAuswState s;
    s.gruppe = {"Kabel", "001K1"};
    EXPECT_EQ(MatQueryFromState(s).Gruppe, s.gruppe);
}

// The three members cover each way out: the first is taken, the second fails on its type "L", and
// the third depends on its first byte, which the test changes between the calls.
TEST_F(MatAuswTest, GroupLinesTakeMaterialMembersOnly) {
    GroupBytes g("Kabel \"NYM\"", {{"001", "M", "K1"}, {"001", "L", "L1"}, {"007", "M", "R\"2"}});
    g.members[2 * 168] = 3;  // a member with a location is no article of the group
    EXPECT_EQ(MatGroupLines(g.rec, g.members.data()), (std::vector<std::string>{"Kabel \"NYM\"", "001K1"}));
    // With the byte back at 0 the third member appears, which shows that the location alone had
    // kept it out. Its key is supplier plus number, "007" and R"2, with the quote left as it is.
    g.members[2 * 168] = 0;
    EXPECT_EQ(MatGroupLines(g.rec, g.members.data()),
              (std::vector<std::string>{"Kabel \"NYM\"", "001K1", "007R\"2"}));
    // The record still announces three members here. Without the member entries the count must not
    // be followed, and just the caption remains.
    EXPECT_EQ(MatGroupLines(g.rec, nullptr), (std::vector<std::string>{"Kabel \"NYM\""}));
    EXPECT_TRUE(MatGroupLines(nullptr, nullptr).empty());
}

// One dialog goes through all the steps, so each block starts from what the block before it left
// behind. Moving a block changes what the later HasFilter checks mean.
TEST_F(MatAuswTest, ControlsFollowTheChoices) {
    TMatAuswDlg dlg(nullptr);
    // Labels, lists and the read-only state of the range are checked right after SetTable, so they
    // have to be in place before the user touches anything.
    dlg.SetTable(t.get());
    EXPECT_EQ(dlg.HelpContext(), 10021);
    EXPECT_EQ(dlg.NbxEdit_VonNr->LabelCaption(), "von Material-Nr");
    EXPECT_EQ(dlg.NbxEdit_BisNr->LabelCaption(), "bis Material-Nr");
    EXPECT_EQ(dlg.NbxEdit_Such->LabelCaption(), "Suchbegriff");
    ASSERT_EQ(dlg.NbxComboBox_Lieferant->ItemCount(), 3);
    EXPECT_EQ(dlg.NbxComboBox_Lieferant->Text(), "alle");
    EXPECT_EQ(dlg.NbxListEdit_ErloesKto->Items().size(), 3u);
    EXPECT_TRUE(dlg.NbxEdit_VonNr->ReadOnly());
    EXPECT_FALSE(dlg.Button_DelGruppe->Enabled());
    EXPECT_FALSE(dlg.HasFilter(nullptr));

    // A supplier opens the number range; "alle" again empties it.
    dlg.NbxComboBox_Lieferant->SetItemIndex(1);
    // After a change made from code the test calls FilterChanged itself, with the changed control
    // as sender, and then checks what the dialog made of it.
    dlg.FilterChanged(dlg.NbxComboBox_Lieferant);
    EXPECT_FALSE(dlg.NbxEdit_VonNr->ReadOnly());
    dlg.NbxEdit_VonNr->UserTypes("K");
    EXPECT_EQ(MatQueryFromState(dlg.State()).VonNr, "K");
    dlg.NbxComboBox_Lieferant->SetItemIndex(0);
    dlg.FilterChanged(dlg.NbxComboBox_Lieferant);
    EXPECT_TRUE(dlg.NbxEdit_VonNr->ReadOnly());
    EXPECT_EQ(dlg.NbxEdit_VonNr->Text(), "");

    // Fixed-price boxes exclude each other.
    dlg.CheckBox_OnlyFestpreis->SetChecked(true);
    dlg.FilterChanged(dlg.CheckBox_OnlyFestpreis);
    dlg.CheckBox_NoFestpreis->SetChecked(true);
    // The box handed in last keeps its check mark and the other one loses it, so the sender
    // matters when both are checked.
    dlg.FilterChanged(dlg.CheckBox_NoFestpreis);
    EXPECT_FALSE(dlg.CheckBox_OnlyFestpreis->Checked());
    EXPECT_TRUE(dlg.CheckBox_NoFestpreis->Checked());
    // A checked fixed-price box is a filter by itself. It is cleared here, so that the HasFilter
    // checks below depend on the group alone.
    dlg.CheckBox_NoFestpreis->SetChecked(false);
    dlg.FilterChanged(dlg.CheckBox_NoFestpreis);

    // The group comes back by message beside its member entries; deleting it leaves no group.
    GroupBytes g("Kabel", {{"001", "M", "K1"}, {"001", "M", "K2"}});
    // SendMessage returns after the window has handled the message, so the dialog reads both
    // pointers while g is alive. It has to turn the bytes into its own strings at that moment,
    // since the message hands over no ownership.
    lib2.onGruppe = [&](runtime::TBraskoCallRec* rec) {
        vcl::SendMessage(rec->Owner, WM_MAT_GRUPPE, reinterpret_cast<vcl::WPARAM>(g.rec),
                         reinterpret_cast<vcl::LPARAM>(g.members.data()));
    };
    dlg.NbxEdit_GruppeButtonClick(nullptr);
    EXPECT_EQ(lib2.lastCall.Caption.Str(), "Gruppe auswählen");
    EXPECT_EQ(dlg.NbxEdit_Gruppe->Text(), "Kabel");
    EXPECT_EQ(dlg.GrpList, (std::vector<std::string>{"Kabel", "001K1", "001K2"}));
    EXPECT_TRUE(dlg.Button_DelGruppe->Enabled());
    EXPECT_TRUE(dlg.HasFilter(nullptr));
    dlg.Button_DelGruppe->Click();
    EXPECT_TRUE(dlg.GrpList.empty());
    EXPECT_FALSE(dlg.Button_DelGruppe->Enabled());
    EXPECT_FALSE(dlg.HasFilter(nullptr));
    // The emptied list has to reach the query record too, otherwise a deleted group would go on
    // narrowing the query.
    EXPECT_TRUE(MatQueryFromState(dlg.State()).Gruppe.empty());
}

// Guards against a query that uses up or changes the dialog's group list: pressing OK again
// without choosing anew must find the same rows.
TEST_F(MatAuswTest, ASecondOkWithTheSameGroupFindsTheSameArticles) {
    // Speed mode brackets the appends; the rows are committed before it is left, so the query
    // below finds them written.
    t->SetSpeedMode(true);
    for (const char* nr : {"K1", "K2", "K3"}) {
        ASSERT_TRUE(t->AppendBlank());
        t->ReplaceString("LIEFERANT", "001");
        t->ReplaceString("MATNR", nr);
    }
    t->Commit();
    t->SetSpeedMode(false);
    TMatAuswDlg dlg(nullptr);
    dlg.SetTable(t.get());
    GroupBytes g("Kabel", {{"001", "M", "K1"}, {"001", "M", "K3"}});
    // Hands the message straight to the dialog, without the library or a picker call in between.
    dlg.Perform(WM_MAT_GRUPPE, reinterpret_cast<vcl::WPARAM>(g.rec),
                reinterpret_cast<vcl::LPARAM>(g.members.data()));
    for (int ok = 0; ok < 2; ++ok) {
        ASSERT_TRUE(dlg.ExecuteQuery()) << ok;
        std::vector<std::string> nrs;
        // After the query the table moves over the found rows only. K2 has the same supplier but
        // is not in the group, so its absence proves that the group was applied.
        for (t->First(); !t->Eof(); t->Next())
            nrs.push_back(t->GetTrimString("MATNR"));
        EXPECT_EQ(nrs, (std::vector<std::string>{"K1", "K3"})) << ok;
        EXPECT_EQ(dlg.GrpList, (std::vector<std::string>{"Kabel", "001K1", "001K3"})) << ok;
    }
}

// Each table opens its own selection dialog through the framework (QueryDlg, as a list window
// does): a value typed there and OK leave the table on the rows it finds.
TEST_F(MatAuswTest, EachTableOpensItsOwnDialogAndOkQueriesIt) {
    TNbxPersTable pers(services.dir);
    pers.AutoCreate = true;
    TNbxMatAddTable add(services.dir);
    ASSERT_TRUE(pers.Open());
    ASSERT_TRUE(add.Open());
    // Each call writes one key field and one searchable field per row. The assertions inside leave
    // just this lambda when they fail; the test itself goes on.
    auto fill = [](tables::TNbxLLTable& table, const char* keyField, const char* field,
                   const std::vector<std::pair<const char*, const char*>>& rows) {
        table.SetSpeedMode(true);
        for (const auto& [key, value] : rows) {
            ASSERT_TRUE(table.AppendBlank());
            table.ReplaceString(keyField, key);
            table.ReplaceString(field, value);
        }
        table.Commit();
        table.SetSpeedMode(false);
    };
    // The term typed below is upper-cased to ROHR, a blank and a quote. K1 begins with that, while
    // K3 shares the first four letters only and must not be found.
    fill(*t, "MATNR", "SUCH", {{"K1", "Rohr \"Zoll\""}, {"K2", "Kabel"}, {"K3", "rohrschelle"}});
    fill(pers, "NR", "ZUSATZ_1", {{"70001", "Kran"}, {"70002", "Stapler"}});
    fill(add, "NR", "ZUSATZ_2", {{"001K1", "AB-12"}, {"001K2", "CD"}});

    struct Case {
        const char* what;
        tables::TNbxLLTable* table;
        const char* keyField;
        std::function<void(vcl::TForm&)> type;  // fails unless the form is the table's dialog
        std::string filter;
        std::vector<std::string> keys;
    } cases[] = {
        {"material",
         t.get(),
         "MATNR",
         [](vcl::TForm& f) { dynamic_cast<TMatAuswDlg&>(f).NbxEdit_Such->UserTypes("rohr \""); },
         "UPPER(SUCH)='ROHR \"'",
         {"K1"}},
        {"staff",
         &pers,
         "NR",
         [](vcl::TForm& f) { dynamic_cast<TPersAuswDlg&>(f).NbxEdit_Zusatz[0]->UserTypes("kr"); },
         "UPPER(ZUSATZ_1)=\"KR\"",
         {"70001"}},
        {"additional data",
         &add,
         "NR",
         [](vcl::TForm& f) { dynamic_cast<TMLJOAddAuswDlg&>(f).NbxEdit_Zusatz[1]->UserTypes("ab"); },
         "UPPER(ZUSATZ_2)=\"AB\"",
         {"001K1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.table->SQLHasAuswDlg());
        bool typed = false;
        // The handler is queued before QueryDlg, which shows the dialog modally and returns after
        // it has closed. It returns mrNone because the click on OK is what ends the dialog.
        dialogs->QueueModal([&](vcl::TForm& f) {
            // A cast to a reference throws on the wrong form instead of giving null, so a table
            // that opens another dialog fails the test here.
            auto& dlg = dynamic_cast<tables::TAuswBaseDlg&>(f);
            EXPECT_EQ(dlg.Table(), c.table);
            c.type(f);
            typed = true;
            dlg.Button_Ok->Click();
            return vcl::mrNone;
        });
        EXPECT_TRUE(c.table->QueryDlg());
        // Without this check the test could not tell a filled-in dialog from one whose handler
        // never ran.
        EXPECT_TRUE(typed);
        EXPECT_EQ(c.table->QueryStr, c.filter);
        std::vector<std::string> keys;
        for (c.table->First(); !c.table->Eof(); c.table->Next())
            keys.push_back(c.table->GetTrimString(c.keyField));
        EXPECT_EQ(keys, c.keys);
    }
}

}  // namespace
}  // namespace documents
