// The personnel table: the user number rule of a post, work groups, the query record as filter
// and selection lines, the item lists, the holiday year change with a row another process
// holds, and the personal data that only users with the personnel right see.

#include "documents/TabPers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "launcher/NbxL13.h"
#include "platform/report/RecordingBackend.h"
#include "platform/report/ReportTest_testutil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"

namespace documents {
namespace {

using tables::testing::Signal;
using tables::testing::Spawn;
using tables::testing::Wait;

// One row for Add, filled by position, so the order of the members matters. Numbers come after the
// activity, then wage group and qualification; trailing members left out fall back to empty text
// and zero.
struct Staff {
    const char* id;
    const char* nr;
    const char* name;
    const char* taetigkeit = "";
    double anspruch = 0, vorjahr = 0, bereits = 0;
    const char* lohngr = "";
    const char* quali = "";
};

class TabPersTest : public testing::DocumentsTest {
  protected:
    // The year change tests fix the clock, so it is reset here even when a test stops early at a
    // failed ASSERT; otherwise later tests would run on that date.
    void TearDown() override {
        rtl::ResetClock();
        DocumentsTest::TearDown();
    }
    // AutoCreate has to be set before Open, because a fresh directory holds no table yet. A failed
    // Open is reported with EXPECT, since ASSERT cannot be used in a function that returns a
    // value.
    std::unique_ptr<TNbxPersTable> OpenPers() {
        auto t = std::make_unique<TNbxPersTable>(services.dir);
        t->AutoCreate = true;
        EXPECT_TRUE(t->Open());
        return t;
    }
    // Writes the rows with AppendBlank and direct replaces instead of Append and Post, with one
    // Commit at the end. Record numbers follow the order of the list, which tests rely on when
    // they use Go(4). A failing ASSERT leaves only this helper, not the calling test.
    static void Add(TNbxPersTable& t, const std::vector<Staff>& rows) {
        t.SetSpeedMode(true);
        for (const Staff& s : rows) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("ID", s.id);
            t.ReplaceString("NR", s.nr);
            t.ReplaceString("NAME", s.name);
            t.ReplaceString("TAETIGKEIT", s.taetigkeit);
            t.ReplaceString("LOHNGR", s.lohngr);
            t.ReplaceString("QUALI", s.quali);
            t.ReplaceDouble("U_ANSPRUCH", s.anspruch);
            t.ReplaceDouble("U_VORJAHR", s.vorjahr);
            t.ReplaceDouble("U_BEREITS", s.bereits);
        }
        t.Commit();
        t.SetSpeedMode(false);
    }
    // Walks the table in its current order and under its current filter, so the result is what a
    // list would show. The table stands at Eof afterwards.
    static std::vector<std::string> Nrs(TNbxPersTable& t) {
        std::vector<std::string> out;
        for (t.First(); !t.Eof(); t.Next())
            out.push_back(t.GetTrimString("NR"));
        return out;
    }
    // Changes the right in the shared user record. Tests flip it while the table stays open, so
    // the table has to ask for it at each use.
    void GrantPersonnelRight(bool on) { options.UserRec()->RechteArray[runtime::urOpenPers] = on; }
};

TEST_F(TabPersTest, AUserBelongsToOneStaffMemberAtMost) {
    auto t = OpenPers();
    ASSERT_TRUE(t->Append());
    t->ReplaceString("ID", "M");
    t->ReplaceString("NR", "70001");
    t->ReplaceString("NAME", "Anna Abel");
    // Post brings the number to three digits, "7" to "007". Without that the comparison with the
    // second row's "007" would miss the duplicate.
    t->ReplaceString("USERNR", "7");
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(t->GetTrimString("USERNR"), "007");
    // Kept to return to this row after the refused one.
    const std::uint32_t first = t->RecNo();

    ASSERT_TRUE(t->Append());
    t->ReplaceString("ID", "M");
    t->ReplaceString("NR", "70002");
    t->ReplaceString("NAME", "Bernd Bauer");
    t->ReplaceString("USERNR", "007");
    // The refusal must name the present owner by number and name, so that the user can find the
    // other record.
    EXPECT_FALSE(t->Post());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "Der Benutzer 007 ist bereits dem Personal\r\n70001, Anna Abel zugeordnet.");
    // The refused row is still pending and has to be dropped before the table moves to another
    // record.
    t->Cancel();

    // Saving the first one again passes; a work group keeps no user number.
    ASSERT_TRUE(t->Go(first));
    // The row's own 007 is in the table already. The search for another owner must leave out the
    // row being saved, or no staff member with a user number could be changed again.
    ASSERT_TRUE(t->Edit());
    t->ReplaceString("TEL", "123");
    EXPECT_TRUE(t->Post());
    ASSERT_TRUE(t->Append());
    t->ReplaceString("ID", "G");
    t->ReplaceString("NR", "70003");
    // The number is taken, yet the post goes through because a group's USERNR is emptied instead
    // of being checked.
    t->ReplaceString("USERNR", "007");
    ASSERT_TRUE(t->Post());
    EXPECT_EQ(t->GetTrimString("USERNR"), "");
}

TEST_F(TabPersTest, WorkGroupMembersTravelBesideTheRecord) {
    auto t = OpenPers();
    ASSERT_TRUE(t->Append());
    t->ReplaceString("ID", "G");
    t->ReplaceString("NR", "70010");
    t->ReplaceString("NAME", "Montage");
    // Members are collected in AGListe while the row is edited and stored with it by Post. Of the
    // four calls two count: the repeated 70001 and the empty number are dropped.
    t->AddToAG("70001");
    t->AddToAG("70002");
    t->AddToAG("70001");  // listed once
    t->AddToAG("");
    ASSERT_TRUE(t->Post());
    t->AddToAG("70009");  // not editing: nothing
    EXPECT_EQ(t->AGListe.Count(), 2);
    ASSERT_TRUE(t->Edit());
    t->DelFromAG("70001");
    ASSERT_TRUE(t->Post());
    // The list is checked after a move to the row, so it has to match what was stored and not just
    // what was edited.
    t->First();
    EXPECT_EQ(t->AGListe.Count(), 1);
    EXPECT_EQ(t->AGListe[0], "70002");

    // PMitglieder stays 0 in the record in both modes; the members are fetched as text through
    // TransMitgl. A call with false must also empty that text, or the members of an earlier call
    // would pass for those of this record.
    runtime::TPersonalRec r{};
    t->RecToRecord(&r, true);
    EXPECT_EQ(r.ID, 'G');
    EXPECT_EQ(r.Nr.Str(), "70010");
    EXPECT_EQ(r.PMitglieder, 0u);
    EXPECT_EQ(rtl::Trim(t->TransMitgl()), "70002");
    t->RecToRecord(&r, false);
    EXPECT_TRUE(t->TransMitgl().empty());

    // A group taken as the template of a new one keeps its members; a new row without a
    // template starts with none.
    t->FForceCopyOnAppend = true;
    ASSERT_TRUE(t->Append());
    EXPECT_EQ(t->AGListe.Text(), "70002\r\n");
    t->ReplaceString("NR", "70011");
    t->AddToAG("70004");
    ASSERT_TRUE(t->Post());
    // The memo holds one number per line, each ended by CR LF. The copied 70002 stands before the
    // added 70004, so the new group extends the template's list and does not replace it.
    EXPECT_EQ(rtl::Cp1252ToUtf8(t->BlobToAnsiString("MULTIPERS")), "70002\r\n70004\r\n");
    t->FForceCopyOnAppend = false;
    ASSERT_TRUE(t->Append());
    EXPECT_EQ(t->AGListe.Count(), 0);
    t->Cancel();
}

TEST_F(TabPersTest, QueryRecordBecomesFilterAndSelectionLines) {
    auto t = OpenPers();
    // persQuery is the condition the caller adds, filter the expected QueryStr, and lines the
    // expected text shown to the user. The name in `what` tells which case failed.
    struct Case {
        const char* what;
        TPersQueryRec q;
        std::string persQuery;
        std::string filter;
        std::vector<std::string> lines;
    };
    // Starts from a default query record, so each case sets only the criteria it is about and
    // untouched ones must add no condition.
    auto rec = [](auto fill) {
        TPersQueryRec q;
        fill(q);
        return q;
    };
    // Exact criteria are compared in upper case and padded, "Monteur" to 30 characters and "L2" to
    // 8, because == also compares the trailing blanks. Free texts use a plain = and so match on
    // their beginning; they are put in single quotes here, as the value itself holds a double
    // quote.
    const Case cases[] = {
        {"activity and wage group exact",
         rec([](TPersQueryRec& q) {
             q.Taetigkeit = "Monteur";
             q.LohnGr = "L2";
         }),
         "",
         "UPPER(TAETIGKEIT)==PADR(\"MONTEUR\",30,\" \").and.UPPER(LOHNGR)==PADR(\"L2\",8,\" \")",
         {"Tätigkeit = Monteur", "Lohngruppe = L2"}},
        {"entry from a date on, inactive hidden",
         rec([](TPersQueryRec& q) {
             q.EintrittVon = rtl::EncodeDate(2020, 3, 1);
             // -1 leaves the end of the range open, so neither the filter nor the line mentions
             // it. Hiding the inactive narrows the filter but gives no line of its own.
             q.EintrittBis = -1;
             q.NoInaktiv = true;
         }),
         "",
         "EINTRITT>=CTOD(\"01.03.2020\").and..not.INAKTIV",
         {"Eintritt ab 01.03.2020"}},
        {"free text begins with, with a quote",
         rec([](TPersQueryRec& q) { q.Zusatz[2] = "12\" Rad"; }),
         "",
         "UPPER(ZUSATZ_3)='12\" RAD'",
         {"Zusatz 3 = 12\" Rad"}},
        {"caller's condition and groups always",
         rec([](TPersQueryRec& q) {
             q.Quali = "Meister";
             // The groups are joined with .or. around the whole rest, the caller's condition
             // included. With .and. or without the brackets a group would have to meet the other
             // criteria too. When there are no other criteria, all rows show anyway and the filter
             // stays empty.
             q.GroupsAlways = true;
         }),
         "NR>\"7\"",
         "(UPPER(QUALI)==PADR(\"MEISTER\",30,\" \").and.(NR>\"7\")).or.(UPPER(ID)==\"G\")",
         {"Qualifikation = Meister", "Sonderauswahl"}},
        {"groups always alone adds nothing",
         rec([](TPersQueryRec& q) { q.GroupsAlways = true; }),
         "",
         "",
         {}},
    };
    // In this mode only the texts built by QueryByRecord are checked; the table is still empty.
    t->QueryByRecordOnlyMarkes = true;
    for (const Case& c : cases) {
        t->PersQuery = c.persQuery;
        // The caller's condition is shown by this text, as the user could not read the expression.
        // It is cleared when there is no condition, so that no line is left from the case before.
        t->PersQueryInfo = c.persQuery.empty() ? "" : "Sonderauswahl";
        EXPECT_TRUE(t->QueryByRecord(&c.q)) << c.what;
        EXPECT_EQ(t->QueryStr, c.filter) << c.what;
        std::vector<std::string> lines;
        for (int i = 0; i < t->AuswStrings.Count(); ++i)
            lines.push_back(t->AuswStrings[i]);
        EXPECT_EQ(lines, c.lines) << c.what;
    }
    // Run for real: the staff with the activity and every work group.
    t->QueryByRecordOnlyMarkes = false;
    t->PersQuery.clear();
    // 70004 has the activity in lower case and an empty ID; it still has to match, and as staff.
    // 70003 has no activity and can come in only as a group.
    Add(*t, {{"M", "70001", "A", "Monteur"},
             {"M", "70002", "B", "Buero"},
             {"G", "70003", "Team"},
             {"", "70004", "C", "monteur"}});
    TPersQueryRec q;
    q.Taetigkeit = "Monteur";
    q.GroupsAlways = true;
    EXPECT_TRUE(t->QueryByRecord(&q));
    EXPECT_EQ(Nrs(*t), (std::vector<std::string>{"70001", "70003", "70004"}));
}

TEST_F(TabPersTest, ItemListsAreRebuiltButNeverFromATableThatCannotBeRead) {
    auto t = OpenPers();
    // Monteur and L1 occur twice and one qualification is empty, which the expected lists must
    // reduce to single, non-empty entries.
    Add(*t, {{"M", "70001", "A", "Monteur", 0, 0, 0, "L1", "Geselle"},
             {"M", "70002", "B", "Monteur", 0, 0, 0, "L2", ""},
             {"M", "70003", "C", "Büro", 0, 0, 0, "L1", "Meister"}});
    rtl::TStringList taet, lohn, quali;
    // Only a qualification list: nothing happens.
    EXPECT_FALSE(t->LoadComboItems(nullptr, nullptr, &quali, true));
    EXPECT_FALSE(rtl::FileExists(services.dir + "QUALI.ITM"));
    // Missing files: rebuilt from the table and written.
    EXPECT_TRUE(t->LoadComboItems(&taet, &lohn, &quali, false));
    // Entries keep the order in which the rows bring them up: a sorted list would have Büro first.
    EXPECT_EQ(taet.Text(), "Monteur\r\nBüro\r\n");
    EXPECT_EQ(lohn.Text(), "L1\r\nL2\r\n");
    EXPECT_EQ(quali.Text(), "Geselle\r\nMeister\r\n");
    std::string bytes;
    ASSERT_TRUE(rtl::ReadFileBytes(services.dir + "TAETIGK.ITM", bytes));
    EXPECT_EQ(bytes, "Monteur\r\nB\xFCro\r\n");  // the suite's code page
    // Present files are read as they are.
    tables::testing::WriteFile(services.dir + "LOHNGR.ITM", "L9\r\n");
    EXPECT_TRUE(t->LoadComboItems(&taet, &lohn, nullptr, false));
    EXPECT_EQ(lohn.Text(), "L9\r\n");

    // Another process holds the table exclusively: a rebuild leaves the files alone.
    const std::string path = t->DBFFileName();
    // An exclusive hold cannot be had while this process keeps the table open. The path is taken
    // before that, for the holder.
    t->Close();
    {
        tables::testing::TableHeldElsewhere held(path, true);
        ASSERT_TRUE(held.held);
        // A new object that was not opened before, so the call has to deal with a table it cannot
        // get.
        TNbxPersTable other(services.dir);
        // False tells that the rebuild failed, yet the lists are filled from the files, so the
        // user still has something to pick from.
        EXPECT_FALSE(other.LoadComboItems(&taet, &lohn, &quali, true));
        EXPECT_EQ(lohn.Text(), "L9\r\n");  // what the file holds
        EXPECT_EQ(held.Release(), 0);
    }
    // Both files are compared byte by byte: a rebuild that started writing before it could read
    // the table would have emptied them.
    ASSERT_TRUE(rtl::ReadFileBytes(services.dir + "LOHNGR.ITM", bytes));
    EXPECT_EQ(bytes, "L9\r\n");
    ASSERT_TRUE(rtl::ReadFileBytes(services.dir + "QUALI.ITM", bytes));
    EXPECT_EQ(bytes, "Geselle\r\nMeister\r\n");
}

TEST_F(TabPersTest, YearChangeKeepsHalfDaysAndNamesTheRowsAnotherProcessHolds) {
    auto t = OpenPers();
    // The rest is claim plus previous year minus days taken: 30 + 2 - 25 = 7 for Anna and 27.5 +
    // 1.5 - 20.5 = 8.5 for Bernd, whose empty ID still counts as staff. The group in row 3 must
    // keep its 1 and 3.
    Add(*t, {{"M", "70001", "Anna Abel", "", 30, 2, 25},
             {"", "70002", "Bernd Bauer", "", 27.5, 1.5, 20.5},
             {"G", "70003", "Montage", "", 10, 1, 3},
             {"M", "70004", "Carla Christ", "", 30, 0, 12}});
    const rtl::TDateTime day = rtl::EncodeDate(2027, 1, 4);
    // Noon instead of midnight, so the stored day has to come out right with a time of day in the
    // clock.
    rtl::SetFixedClock(day + 0.5);

    // Another process locks Carla's row.
    Signal locked, release;
    const std::string path = t->DBFFileName();
    // The lock has to come from another process with its own handle on the table. Record 4 is
    // Carla, the fourth row added. The child keeps the lock until `release` is posted and drops it
    // when it ends.
    pid_t child = Spawn([&] {
        xbase::Table other;
        if (!other.Open(path, false) || !other.Go(4) || !other.RLock()) return 1;
        locked.Post();
        release.WaitFor();
        return 0;
    });
    // Without this wait the year change could reach row 4 before it is locked, and the result
    // would depend on timing.
    ASSERT_TRUE(locked.WaitFor());
    // Answers are queued before the call, as the dialog appears inside it.
    dialogs->QueueAnswer(vcl::IDOK);
    TPersYearChange r = t->Jahreswechsel();
    release.Post();
    EXPECT_EQ(Wait(child), 0);

    EXPECT_TRUE(r.ran);
    // Booked and skipped are kept apart: Anna and Bernd are counted, Carla is listed by number and
    // name, and the group is in neither.
    EXPECT_EQ(r.booked, 2);
    EXPECT_EQ(r.skipped, (std::vector<std::string>{"70004, Carla Christ"}));
    // Goes by record number, so the place of a row in the current order does not matter. The first
    // value is the previous year's rest, the second the days taken.
    auto figures = [&](std::uint32_t rec) {
        t->Go(rec);
        return std::vector<double>{t->GetDouble("U_VORJAHR"), t->GetDouble("U_BEREITS")};
    };
    EXPECT_EQ(figures(1), (std::vector<double>{7, 0}));
    EXPECT_EQ(figures(2), (std::vector<double>{8.5, 0}));  // half days stay
    EXPECT_EQ(figures(3), (std::vector<double>{1, 3}));    // a work group is not changed
    EXPECT_EQ(figures(4), (std::vector<double>{0, 12}));   // held elsewhere: untouched
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(
        Messages()[0],
        "Für jeden Mitarbeiter wird der Resturlaub ins Vorjahr umgebucht\r\nund die gewährten Urlaubstage "
        "auf Null gesetzt.");
    // "Fertig." would claim a complete run. With a row left out, the closing message has to name
    // it, so that it can be booked later.
    EXPECT_NE(Messages()[1], "Fertig.");
    EXPECT_NE(Messages()[1].find("70004, Carla Christ"), std::string::npos);

    // 200 days later the change asks first; declined, nothing changes.
    rtl::SetFixedClock(day + 200);
    // Drops the messages of the first run, so that the count below covers this call alone.
    dialogs->Clear();
    dialogs->QueueAnswer(vcl::IDNO);
    // The date of the first run was kept although a row was skipped. After IDNO the second
    // question must not appear, hence the single message.
    r = t->Jahreswechsel();
    EXPECT_FALSE(r.ran);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Der Resturlaub wurde bereits am 04.01.2027 umgebucht.\r\nTrotzdem fortfahren?");
    EXPECT_EQ(figures(4), (std::vector<double>{0, 12}));
    // Confirmed, with nobody holding a row: "Fertig."
    dialogs->Clear();
    // The answers are used up in this order: first the warning about the earlier booking, then the
    // question before the booking itself.
    dialogs->QueueAnswer(vcl::IDYES);
    dialogs->QueueAnswer(vcl::IDOK);
    r = t->Jahreswechsel();
    // Now the third staff member is booked as well: 30 + 0 - 12 = 18 for Carla. Anna gets 30 + 7 -
    // 0 = 37, since her 7 days from the first run are carried on.
    EXPECT_EQ(r.booked, 3);
    EXPECT_EQ(Messages().back(), "Fertig.");
    EXPECT_EQ(figures(4), (std::vector<double>{18, 0}));
    // Cancelled at the second question: nothing.
    rtl::SetFixedClock(day + 600);
    dialogs->Clear();
    dialogs->QueueAnswer(vcl::IDCANCEL);
    EXPECT_FALSE(t->Jahreswechsel().ran);
    EXPECT_EQ(figures(1), (std::vector<double>{37, 0}));  // as the confirmed run left it
}

TEST_F(TabPersTest, YearChangeBooksEveryStaffMemberWhateverTheListShows) {
    auto t = OpenPers();
    // The two rows differ in activity, so the filter below hides Bernd. His rest is 28 + 0.5 - 8 =
    // 20.5.
    Add(*t, {{"M", "70001", "Anna Abel", "Monteur", 30, 2, 25},
             {"M", "70002", "Bernd Bauer", "Büro", 28, 0.5, 8}});
    TPersQueryRec q;
    q.Taetigkeit = "Monteur";
    ASSERT_TRUE(t->QueryByRecord(&q));
    ASSERT_EQ(Nrs(*t), (std::vector<std::string>{"70001"}));
    dialogs->QueueAnswer(vcl::IDOK);
    // Two are booked although the list shows one: the run must not go by the filter, or hidden
    // staff would keep last year's figures unnoticed.
    EXPECT_EQ(t->Jahreswechsel().booked, 2);
    EXPECT_EQ(Messages().back(), "Fertig.");
    // The list keeps showing what it showed.
    EXPECT_EQ(Nrs(*t), (std::vector<std::string>{"70001"}));
    // Without the filter Bernd's row can be reached, and a fixed order makes the sequence of the
    // collected figures certain.
    t->ResetQuery();
    t->SetOrder(1);
    std::vector<double> vorjahr, bereits;
    for (t->First(); !t->Eof(); t->Next()) {
        vorjahr.push_back(t->GetDouble("U_VORJAHR"));
        bereits.push_back(t->GetDouble("U_BEREITS"));
    }
    EXPECT_EQ(vorjahr, (std::vector<double>{7, 20.5}));
    EXPECT_EQ(bereits, (std::vector<double>{0, 0}));
}

TEST_F(TabPersTest, PersonalDataOnlyForUsersWithThePersonnelRight) {
    auto t = OpenPers();
    ASSERT_TRUE(t->Append());
    t->ReplaceString("ID", "M");
    t->ReplaceString("NR", "70001");
    t->ReplaceString("NAME", "Anna Abel");
    // GEHALT and SVNR stand for the protected fields; QUALI is the counterpart that anyone may
    // see.
    t->ReplaceDouble("GEHALT", 3150.5);
    t->ReplaceString("SVNR", "12345678A123");
    t->ReplaceString("QUALI", "Meisterin");
    ASSERT_TRUE(t->Post());

    struct Shown {
        bool right;
        std::string gehalt, svnr;
        bool gehaltColumnHidden;
    } cases[] = {{false, "", "", true}, {true, "3150,50", "12345678A123", false}};
    for (const Shown& c : cases) {
        // The same open table and the same record serve both passes, so hiding must happen when a
        // value is handed out and not when the row is loaded.
        GrantPersonnelRight(c.right);
        EXPECT_EQ(t->FieldByName("GEHALT").DisplayText(), c.gehalt) << c.right;
        EXPECT_EQ(t->FieldByName("SVNR").DisplayText(), c.svnr) << c.right;
        EXPECT_EQ(t->FieldByName("QUALI").DisplayText(), "Meisterin");
        tables::TFieldOptic o;
        t->GetStdFieldOptic(18, o);  // GEHALT
        EXPECT_EQ(o.Hid, c.gehaltColumnHidden) << c.right;
        // Stored values stay whoever looks.
        EXPECT_EQ(t->GetDouble("GEHALT"), 3150.5);
        // The record handed to other windows, pickers and the library's reports.
        runtime::TPersonalRec r{};
        // This copy leaves the table, so it has to be blanked on its own: hiding the column would
        // not help once another window has the record.
        t->RecToRecord(&r, true);
        EXPECT_EQ(r.Gehalt, c.right ? 3150.5 : 0) << c.right;
        EXPECT_EQ(r.SVNr.Str(), c.svnr) << c.right;
        EXPECT_EQ(r.Quali.Str(), "Meisterin") << c.right;
    }
    // Printed: the report's staff record set carries them only with the right.
    rtl::CopyFile(std::string(VELCON_TESTDATA_DIR) + "/report/testliste.xml", services.dir + "testliste.xml",
                  false);
    report::testing::EnsureApplication();
    struct Printed {
        bool right;
        // An amount held back prints as zero with five decimals, not as empty text, because the
        // report variable stays a number.
        std::string gehalt, svnr;
    } printed[] = {{false, "0.00000", ""}, {true, "3150.50000", "12345678A123"}};
    for (const Printed& c : printed) {
        GrantPersonnelRight(c.right);
        launcher::TNbxLL ll;
        report::TRecordingBackend rec;
        // The recording backend keeps the variables defined for the report, so their values can be
        // read without a printer.
        ll.Engine().SetBackend(&rec);
        ll.Table = t.get();
        t->Query("", false);
        EXPECT_EQ(ll.PrintList("testliste.xml", false, false), 0) << c.right;
        std::map<std::string, std::string> values;
        // Only the staff record set is of interest. If a name is defined more than once, the last
        // value stays.
        for (const auto& d : rec.defines)
            if (d.name.rfind("Pers.", 0) == 0) values[d.name] = d.value;
        EXPECT_EQ(values["Pers.Gehalt"], c.gehalt) << c.right;
        EXPECT_EQ(values["Pers.SV-Nr"], c.svnr) << c.right;
        EXPECT_EQ(values["Pers.Qualifikation"], "Meisterin") << c.right;
    }
    // Tests the blanking function directly, with fields the report above does not check. The name
    // must come through, while pay, insurance and tax numbers must not.
    runtime::TPersonalRec full{};
    full.Gehalt = 1;
    full.Lohnzahlg = 2;
    full.KVNr = "K";
    full.SteuerID = "S";
    full.Name = "N";
    const runtime::TPersonalRec blank = PrintablePersRec(full, false);
    EXPECT_EQ(blank.Gehalt + blank.Lohnzahlg, 0.0);
    EXPECT_TRUE(blank.KVNr.IsEmpty() && blank.SteuerID.IsEmpty());
    EXPECT_EQ(blank.Name.Str(), "N");
    EXPECT_EQ(PrintablePersRec(full, true).Gehalt, 1.0);

    // Restricted optic: field 9 hidden, field 21 shown.
    GrantPersonnelRight(true);
    t->SetStdFieldOptic(TPersFieldOptic::pfoRestricted);
    // A section of its own keeps the column settings of the small view apart from those of the
    // full one.
    EXPECT_EQ(t->IniSection(), "SmallPers");
    tables::TFieldOptic o9, o21;
    t->GetStdFieldOptic(9, o9);
    t->GetStdFieldOptic(21, o21);
    EXPECT_TRUE(o9.Hid);
    EXPECT_FALSE(o21.Hid);
}

TEST_F(TabPersTest, TransferRecordTakesTheStoredHourlyWage) {
    // A factor of 2 makes it plain whether an amount was converted: 30 becomes 15.
    services.euroFaktor = 2.0;
    GrantPersonnelRight(true);
    auto t = OpenPers();
    ASSERT_TRUE(t->Append());
    t->ReplaceString("NR", "70001");
    t->ReplaceDouble("LOHNZAHLG", 30);
    t->ReplaceString("ZUSATZ_1", "  eingerückt");
    runtime::TPersonalRec r{};
    t->RecToRecord(&r, false);
    // The row has been filled but not posted, so the 30 exists only in the edit and must not be
    // handed on.
    EXPECT_EQ(r.Lohnzahlg, 0.0);  // nothing stored yet
    ASSERT_TRUE(t->Post());
    ASSERT_TRUE(t->Edit());
    t->ReplaceDouble("LOHNZAHLG", 50);
    t->RecToRecord(&r, false);
    EXPECT_EQ(r.Lohnzahlg, 15.0);                                 // the stored 30 in euro, not the edited 50
    EXPECT_EQ(rtl::TrimRight(r.Zusatz_1.Str()), "  eingerückt");  // free texts untrimmed
    t->Cancel();
    // Speed mode reads the row in another state of the table; the wage must be the same there.
    t->SetSpeedMode(true);
    t->RecToRecord(&r, false);
    EXPECT_EQ(r.Lohnzahlg, 15.0);
    t->SetSpeedMode(false);
}

TEST_F(TabPersTest, TheOldestLayoutIsUpgradedOnOpen) {
    const std::string path = services.dir + "personal.dbf";
    // The old file has to exist before OpenPers, which would otherwise create an empty table in
    // the present layout. It has no ID field and only one wage field.
    ASSERT_TRUE(xbase::Table::Create(path, {{"PERSANZ", 'N', 2},
                                            {"NR", 'C', 9},
                                            {"NAME", 'C', 50},
                                            {"LOHNSATZ", 'N', 7, 2},
                                            {"U_VORJAHR", 'N', 6, 2}}));
    {
        xbase::Table old;
        ASSERT_TRUE(old.Open(path, true));
        struct Row {
            int anz;
            const char* nr;
            double lohn;
        } rows[] = {{1, "70001", 39.12}, {3, "70002", 0}};
        // The number of persons is all that tells staff from groups in this layout: 1 must become
        // "M" and 3 must become "G".
        for (const Row& r : rows) {
            ASSERT_TRUE(old.AppendBlank());
            old.ReplaceDouble("PERSANZ", r.anz);
            old.ReplaceString("NR", r.nr);
            old.ReplaceDouble("LOHNSATZ", r.lohn);
            old.ReplaceDouble("U_VORJAHR", 2.5);
        }
        old.Commit();
        // Closed before the upgrade, which needs the file for itself.
        old.Close();
    }
    // Set before opening, because the conversion takes place during Open.
    services.euroFaktor = 1.95583;
    auto t = OpenPers();
    ASSERT_TRUE(t->Active());
    t->SetOrder(1);
    t->First();
    EXPECT_EQ(t->GetTrimString("ID"), "M");  // one person
    EXPECT_EQ(t->GetDouble("LOHNSATZEK"), 39.12);
    // The quotient is about 20.0017, so the exact comparison also shows that the amount is rounded
    // when it is stored.
    EXPECT_EQ(t->GetDouble("EULOHNSEK"), 20.0);  // 39.12 / 1.95583
    EXPECT_EQ(t->GetDouble("U_VORJAHR"), 2.5);
    t->Next();
    EXPECT_EQ(t->GetTrimString("ID"), "G");  // more than one: a work group
}

}  // namespace
}  // namespace documents
