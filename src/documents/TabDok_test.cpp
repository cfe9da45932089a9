// The document register: its fixed tag numbers, the kind of an empty register by its active
// tag, the rules of a post, the transfer record, the numbering of new rows (both key forms, the
// year rule, the shared invoice range, scopes by date) and two processes numbering at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "documents/DokTest_testutil.h"
#include "documents/TabDok.h"
#include "platform/rtl/DateTime.h"
#include "platform/xbase/PeerTestUtil.h"
#include "runtime/DokNr.h"
#include "runtime/Rounding.h"

namespace documents {
namespace {

using runtime::TAllDokTyp;

class TRegisterLibrary : public testing::TDokLibrary {
  public:
    // The answer is made from the number as passed in, so a test can tell which form of it was
    // looked up. An empty number finds nothing.
    bool BraskoAdresseSuchName(const std::string& nr, std::string& suchName) override {
        suchName = nr.empty() ? "" : "SUCH-" + nr;
        return !nr.empty();
    }
    void BraskoWiedervorlage(int dokTyp, const std::string& number, rtl::TDateTime date) override {
        // Writes the call as one line with kind, number and date, which the post test compares as
        // a whole.
        log.push_back("463:" + std::to_string(dokTyp) + "," + number + "," + rtl::DateToStr(date));
    }
};

class TabDokTest : public testing::RegisterTest {
  protected:
    // The clock is shared by the whole process, so a fixed date left behind would change the
    // numbers in later tests.
    void TearDown() override {
        rtl::ResetClock();
        RegisterTest::TearDown();
    }
    // Rows written straight to the engine: kind character and number.
    static void AddRows(TNbxDokumentTable& t, const std::vector<std::pair<char, std::string>>& rows) {
        // In speed mode the rows keep the name and kind given here; the tests rely on no number
        // being handed out.
        t.SetSpeedMode(true);
        for (const auto& [id, name] : rows) {
            ASSERT_TRUE(t.AppendBlank());
            t.ReplaceString("ID", std::string(1, id));
            t.ReplaceString("NAME", name);
        }
        t.Commit();
        t.SetSpeedMode(false);
    }
    TRegisterLibrary library;
};

// Tag numbers are used as plain numbers in the code and in these tests, so a tag added in the
// middle would shift every later one.
TEST_F(TabDokTest, TagNumbersAndKindGroupsAreFixed) {
    struct Case {
        int tag;
        const char* name;
    } cases[] = {{1, "SIDNAME"},    {2, "STREEVIEW"},  {3, "SDATUM"},      {4, "SPRJNAME"},
                 {9, "SANGNAME"},   {10, "SANGKUNDE"}, {14, "SANGBETRAG"}, {49, "STXTNAME"},
                 {56, "SHTXKSUCH"}, {68, "SRESDATUM"}, {69, "SRGNAME"},    {70, "QNAME"},
                 {83, "QEXTADR"}};
    // Tags count from 1 and the array from 0: tag 9 is entry 8.
    for (const Case& c : cases)
        EXPECT_EQ(DokumentIndexRecs[c.tag - 1].N.View(), c.name) << c.tag;
    // Each kind's group starts with its number tag, filtered to that kind.
    for (int k = 0; k < 12; ++k) {
        const tables::TIndexRec& r = DokumentIndexRecs[kDokKindGroupTags[k] - 1];
        std::string name(r.N.View());
        // Compares the last four letters only, since the middle of the name differs from kind to
        // kind.
        EXPECT_EQ(name.substr(name.size() - 4), "NAME") << k;
        std::string id(1, runtime::DokTypLetter(k));
        // The filter must name the kind's own letter; with another one the group would list rows
        // of a different kind.
        EXPECT_NE(std::string(r.C.View()).find("(ID=\"" + id + "\")"), std::string::npos) << k;
    }
    EXPECT_EQ(DokumentIndexRecs[3].SF, 2);
    EXPECT_EQ(DokumentIndexRecs[4].SF, 6);
    EXPECT_EQ(DokumentFieldRecs[1].N.View(), "NAME");
    EXPECT_EQ(DokumentFieldRecs[46].N.View(), "TABRIXDATA");
}

TEST_F(TabDokTest, KindOfAnEmptyRegisterFollowsTheGroupOfTheActiveTag) {
    auto t = OpenRegister();
    struct Case {
        int tag;
        TAllDokTyp kind;
    } cases[] = {{0, runtime::dtProj}, {3, runtime::dtProj},  {4, runtime::dtProj},  {8, runtime::dtProj},
                 {9, runtime::dtAng},  {10, runtime::dtAng},  {14, runtime::dtAng},  {15, runtime::dtAB},
                 {38, runtime::dtGut}, {64, runtime::dtHolz}, {68, runtime::dtHolz}, {69, runtime::dtHolz},
                 {83, runtime::dtHolz}};
    for (const Case& c : cases) {
        ASSERT_TRUE(t->SetOrder(c.tag));
        EXPECT_EQ(t->GetDokTyp(), c.kind) << "tag " << c.tag;
    }
    // A row answers its own kind.
    AddRows(*t, {{'F', "U0000001"}});
    // Going over tag 9, which belongs to the offers, shows that the row's own kind wins over the
    // group of a tag used before.
    t->SetOrder(9);
    t->SetOrder(0);
    t->GoTop();
    EXPECT_EQ(t->GetDokTyp(), runtime::dteAuft);
}

// The rules run in Post, so the fields are set as typed and read back only afterwards.
TEST_F(TabDokTest, PostPadsTheCustomerMakesAProjectItsOwnAndReportsFollowUps) {
    auto t = OpenRegister();
    struct Case {
        const char* id;
        const char* name;
        const char* kunde;
        const char* storedKunde;
        const char* projName;
        // A customer number is filled up with zeros to 5 places, so an empty one is stored as
        // 00000. Only the project gets its own name as PROJNAME, and only the kinds D and F report
        // a follow-up.
        bool followUp;
    } cases[] = {
        {"1", "AV90001", "123", "00123", "", false},        {"1", "AV90002", "", "00000", "", false},
        {"0", "P0000001", "7", "00007", "P0000001", false}, {"D", "V0000001", "12345", "12345", "", true},
        {"F", "U0000001", "", "00000", "", true},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the count below is that of this one post.
        library.log.clear();
        ASSERT_TRUE(t->Append());
        t->FieldByName("ID").SetAsString(c.id);
        t->FieldByName("NAME").SetAsString(c.name);
        t->FieldByName("KUNDE").SetAsString(c.kunde);
        // Every case has a follow-up date, so it is the kind alone that decides whether the
        // library is called.
        t->FieldByName("WVORLAGE").SetAsDateTime(rtl::EncodeDate(2026, 3, 2));
        ASSERT_TRUE(t->Post()) << c.name;
        EXPECT_EQ(t->GetTrimString("KUNDE"), c.storedKunde) << c.name;
        EXPECT_EQ(t->GetTrimString("PROJNAME"), c.projName) << c.name;
        // The search name comes from the number as typed: 123 gives SUCH-123 although 00123 is
        // stored.
        EXPECT_EQ(t->GetTrimString("KUNDESUCH"), *c.kunde ? std::string("SUCH-") + c.kunde : "") << c.name;
        EXPECT_EQ(library.Count(runtime::ordBraskoWiedervorlage), c.followUp ? 1 : 0) << c.name;
        if (c.followUp) {
            EXPECT_EQ(library.log.back(),
                      std::string("463:") + std::to_string(DokTypOfId(c.id)) + "," + c.name + ",02.03.2026");
        }
    }
}

// Fills one invoice with a value for each rule of the transfer, then turns the same row into a
// project to see the other side of each.
TEST_F(TabDokTest, TransferRecordOfRows) {
    options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtRng, "jjmm-nnnn");
    auto t = OpenRegister();
    ASSERT_TRUE(t->Append());
    t->FieldByName("ID").SetAsString("3");
    t->FieldByName("NAME").SetAsString("RV90007");
    // The letter C makes the reference a foreign file, so BEZUGNAME holds a path and not a number.
    t->FieldByName("BEZUGID").SetAsString("C");
    t->FieldByName("BEZUGNAME").SetAsString("/home/a.pdf");
    t->FieldByName("NETTO").SetAsFloat(100);
    t->FieldByName("MWST").SetAsFloat(19);
    t->FieldByName("MWSTSATZ").SetAsFloat(19);
    t->FieldByName("BETRAG").SetAsFloat(119);
    t->FieldByName("ISEURO").SetAsBoolean(true);
    t->FieldByName("TAR").SetAsString("T");
    t->FieldByName("ZUSATZ_5").SetAsString("frei 5");
    ASSERT_TRUE(t->AnsiStringToBlob("TXDATA", "Bemerkung"));
    ASSERT_TRUE(t->Post());
    runtime::TDokumentRec r;
    t->RecToRecord(&r, true);
    EXPECT_EQ(r.DokTyp, runtime::dtRng);
    EXPECT_EQ(r.Name.Str(), "RV90007");
    // V is the year 2021 and 9 the month, so the mask jjmm-nnnn turns RV90007 into 2109-0007.
    EXPECT_EQ(r.Nummer.Str(), "2109-0007");
    EXPECT_EQ(t->FormatUniqueNr("RV90007 "), "2109-0007");
    EXPECT_EQ(r.BezugTyp, runtime::dteFrmd);
    EXPECT_EQ(r.BezugName.Str(), "/home/a.pdf");
    EXPECT_EQ(r.BezugNummer.Str(), "");  // a foreign file's path is not shown as a number
    // The row is marked as euro, so amounts pass through the conversion on their way into the
    // record. The expected value uses the same function, which keeps the test independent of the
    // rate in force.
    EXPECT_DOUBLE_EQ(double(r.Netto), runtime::ToEuroRounded(2, 100));
    EXPECT_DOUBLE_EQ(double(r.Betrag), runtime::ToEuroRounded(2, 119));
    EXPECT_DOUBLE_EQ(double(r.UStSatz), 19);  // the rate is no amount
    EXPECT_EQ(r.TAR, 'T');
    EXPECT_EQ(r.Zusatz5.Str(), "frei 5");
    // Bemerkung has 9 characters, and the one added makes 10.
    EXPECT_EQ(r.BlobSize, 10);  // a plain text without its closing zero counts one more
    EXPECT_FALSE(r.Formatted);
    EXPECT_EQ(t->TransTX, "Bemerkung");
    EXPECT_EQ(r.RecNo, 1);
    EXPECT_GT(double(r.Changed), 40000);

    // Without blobs the text slots stay empty; a project with derived documents is locked.
    ASSERT_TRUE(t->Edit());
    t->FieldByName("ID").SetAsString("0");
    t->FieldByName("NAME").SetAsString("P0000001");
    t->FieldByName("HATABLEIT").SetAsBoolean(true);
    t->FieldByName("TAR").SetAsString("X");
    t->FieldByName("ISEURO").SetAsBoolean(false);
    ASSERT_TRUE(t->Post());
    t->RecToRecord(&r, false);
    EXPECT_TRUE(r.Gesperrt);
    // The row now holds X in TAR, which comes out as zero, while the T of the first pass was
    // carried over.
    EXPECT_EQ(r.TAR, 0);
    EXPECT_EQ(r.BlobSize, 0);
    // With ISEURO off the amount is handed over as stored, 100 and not a converted value.
    EXPECT_DOUBLE_EQ(double(r.Netto), 100);
    EXPECT_EQ(r.ProjName.Str(), "P0000001");
    // A project is its own project, so both numbers are formed from the same key.
    EXPECT_EQ(r.Nummer.Str(), r.ProjNummer.Str());
    // A null record must be accepted without a crash; there is no result to compare.
    t->RecToRecord(nullptr, true);  // nothing to fill
}

TEST_F(TabDokTest, ForeignFileNumbersAreRandomDigitsBehindTheirPrefix) {
    auto t = OpenRegister();
    // The digits are random, so one call proves little; twenty rounds check the form, not the
    // value.
    for (int i = 0; i < 20; ++i) {
        std::string withPrefix = t->MakeFremdUniqueNr('p');
        // The length is 8 with or without a prefix: the prefix takes one place and leaves 7
        // digits. A small letter comes out as a capital.
        ASSERT_EQ(withPrefix.size(), 8u);
        EXPECT_EQ(withPrefix[0], 'P');
        EXPECT_EQ(withPrefix.find_first_not_of("0123456789", 1), std::string::npos) << withPrefix;
        std::string plain = t->MakeFremdUniqueNr(0);
        ASSERT_EQ(plain.size(), 8u);
        EXPECT_EQ(plain.find_first_not_of("0123456789"), std::string::npos) << plain;
    }
}

// One case of the numbering: the date, the options and the rows already there, and the key that
// must come next.
struct NumberCase {
    const char* what;
    int year, month;   // the clock (day 15)
    double dateForNr;  // 0: today; else a date as y*10000+m*100+d
    int kind;
    // In a mask jj is the year, mm the month, n a digit of the running number and b the site
    // letter. What the mask leaves out is left out of the key as well.
    const char* mask;
    std::vector<std::pair<char, std::string>> rows;
    // Asks for the long key form even for years that would still get the short one.
    bool use12;
    // Gives credit notes their own sequence; without it they count on from the invoices, so after
    // RV90007 comes GV90008.
    bool sepGut;
    const char* site;
    const char* expected;
};

// Takes a date written as one number apart: 20210910 divided by 10000 gives 2021, divided by 100
// it is 202109 with the rest 9, and its own rest is 10.
rtl::TDateTime DateOf(double ymd) {
    int v = static_cast<int>(ymd);
    return rtl::EncodeDate(v / 10000, v / 100 % 100, v % 100);
}

TEST_F(TabDokTest, NumberingCases) {
    // The short key is the kind's letter, a letter for the year, one character for the month and
    // the counter: AV90001 is September 2021, AVA0001 October. Z is 2025 and ends the alphabet, so
    // from 2026 on the long form writes ZZ and then year and month in digits, as in AZZ26010001. A
    // mask without the year does not need the year letter and stays short. A document dated back
    // goes on from the highest number of its year, so an August date after AV90041 still gives
    // AV90042.
    const NumberCase cases[] = {
        {"year and month", 2021, 9, 0, 1, "jjmm-nnnn", {}, false, false, "", "AV90001"},
        {"year only", 2021, 9, 0, 1, "jj-nnnnn", {}, false, false, "", "AV00001"},
        {"neither", 2021, 9, 0, 1, "nnnnnnn", {}, false, false, "", "A000001"},
        {"continues", 2021, 9, 0, 1, "jjmm-nnnn", {{'1', "AV90041"}}, false, false, "", "AV90042"},
        {"new month", 2021, 10, 0, 1, "jjmm-nnnn", {{'1', "AV90041"}}, false, false, "", "AVA0001"},
        {"dated back", 2021, 9, 20210815, 1, "jjmm-nnnn", {{'1', "AV90041"}}, false, false, "", "AV90042"},
        {"other kinds apart", 2021, 9, 0, 1, "jjmm-nnnn", {{'2', "BV90041"}}, false, false, "", "AV90001"},
        {"shared invoice range", 2021, 9, 0, 5, "jjmm-nnnn", {{'3', "RV90007"}}, false, false, "", "GV90008"},
        {"own credit-note range", 2021, 9, 0, 5, "jjmm-nnnn", {{'3', "RV90007"}}, false, true, "", "GV90001"},
        {"site letter", 2021, 9, 0, 1, "jjmm-nnnnb", {{'1', "AV90041X"}}, false, false, "Y", "AV90042Y"},
        {"site letter not in mask", 2021, 9, 0, 1, "jjmm-nnnn", {}, false, false, "Y", "AV90001"},
        {"scope of the document's year",
         2022,
         3,
         20210910,
         1,
         "jjmm-nnnn",
         {{'1', "AV90041"}, {'1', "AW30003"}},
         false,
         false,
         "",
         "AV90042"},
        {"12 characters", 2021, 9, 0, 1, "jjmm-nnnn", {}, true, false, "", "AZZ21090001"},
        {"12 continue a 7", 2021, 9, 0, 1, "jjmm-nnnn", {{'1', "AV90041"}}, true, false, "", "AZZ21090042"},
        {"12 year only", 2021, 9, 0, 1, "jj-nnnnnn", {}, true, false, "", "AZZ21000001"},
        {"2026 without the option", 2026, 1, 0, 1, "jjmm-nnnn", {}, false, false, "", "AZZ26010001"},
        {"2026 after 2025's sequence",
         2026,
         1,
         0,
         1,
         "jjmm-nnnn",
         {{'1', "AZC0041"}},
         false,
         false,
         "",
         "AZZ26010001"},
        {"2026 continues",
         2026,
         5,
         20260502,
         1,
         "jjmm-nnnn",
         {{'1', "AZZ26050004"}},
         false,
         false,
         "",
         "AZZ26050005"},
        {"2027", 2027, 2, 0, 1, "jjmm-nnnn", {{'1', "AZZ26120005"}}, false, false, "", "AZZ27020001"},
        {"2027 shared range",
         2027,
         2,
         0,
         5,
         "jjmm-nnnn",
         {{'3', "RZZ27020007"}},
         false,
         false,
         "",
         "GZZ27020008"},
        {"2025 after a 12 key",
         2026,
         1,
         20251220,
         1,
         "jjmm-nnnn",
         {{'1', "AZZ26010004"}},
         false,
         false,
         "",
         "AZZ26010005"},
        {"2026 without year keeps 7",
         2026,
         1,
         0,
         1,
         "nnnnnnn",
         {{'1', "A000041"}},
         false,
         false,
         "",
         "A000042"},
        {"text has none", 2021, 9, 0, 8, "jjmm-nnnn", {}, false, false, "", ""},
        {"foreign file has none", 2021, 9, 0, 12, "jjmm-nnnn", {}, false, false, "", ""},
    };
    for (const NumberCase& c : cases) {
        // The day is always the 15th, well away from the turn of a month.
        rtl::SetFixedClock(rtl::EncodeDate(c.year, c.month, 15));
        // Each case starts from an empty register, as rows of the case before would change the
        // next number. The table of that case is gone by now, because it lives only inside the
        // loop body. A file that is not there is no error for remove.
        std::filesystem::remove(services.File("dokument.dbf"));
        std::filesystem::remove(services.File("dokument.cdx"));
        std::filesystem::remove(services.File("dokument.fpt"));
        auto t = OpenRegister();
        AddRows(*t, c.rows);
        auto kind = static_cast<TAllDokTyp>(c.kind);
        // The options are set anew for each case, including those that are off, so none carries
        // over from the case before.
        options.SetDokTypEntry(runtime::dteDokNrMask, kind, c.mask);
        options.SetBoolEntry(runtime::beSepGutNrKreis, c.sepGut);
        options.SetStringEntry(runtime::seDokNrBuchstabe, c.site);
        services.useDokName12 = c.use12;
        // Zero stands for no date of its own, and the number then follows the clock.
        t->DateForUniqueNr = c.dateForNr > 0 ? DateOf(c.dateForNr) : 0;
        // Puts the table on an order and a record that have nothing to do with numbering, so the
        // two checks at the end can show that the search for the highest number left no trace.
        t->SetOrder(3);
        t->GoBottom();
        std::uint32_t rec = t->RecNo();
        // The kind is passed in and not taken from the row, which lets a case ask for a kind that
        // has no rows yet.
        EXPECT_EQ(t->AbgleichGetUniqueNr(kind), c.expected) << c.what;
        // The table's own tag and record are kept.
        EXPECT_EQ(t->GetOrder(), 3) << c.what;
        EXPECT_EQ(t->RecNo(), rec) << c.what;
    }
}

// The number is handed out at Append but is only a proposal until Post, which checks it again and
// moves on if somebody else was faster.
TEST_F(TabDokTest, InsertTakesTheNextNumberAndASecondPostOfItTakesTheOneAfter) {
    rtl::SetFixedClock(rtl::EncodeDate(2026, 3, 15));
    options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtAng, "jjmm-nnnn");
    auto t = OpenRegister();
    ASSERT_TRUE(t->SetOrder(9));  // offers: the empty register numbers an offer
    ASSERT_TRUE(t->Append());
    // March 2026 gives the long form: the kind letter, ZZ, 26, 03 and the counter 0001.
    EXPECT_EQ(t->GetTrimString("NAME"), "AZZ26030001");
    t->FieldByName("ID").SetAsString("1");
    ASSERT_TRUE(t->Post());

    // Another opening (another workstation) is given the same number before the first posts it.
    auto other = std::make_unique<TNbxDokumentTable>(services.dir);
    ASSERT_TRUE(other->Open());
    other->SetOrder(9);
    other->GoTop();
    // Both rows are begun before either is posted, so both are offered 0002. Changing this order
    // would remove the clash the test is about.
    ASSERT_TRUE(t->Append());
    ASSERT_TRUE(other->Append());
    EXPECT_EQ(t->GetTrimString("NAME"), "AZZ26030002");
    EXPECT_EQ(other->GetTrimString("NAME"), "AZZ26030002");
    ASSERT_TRUE(t->Post());
    // 0002 is taken by now, so this post succeeds with 0003 and, as the check below shows, without
    // a message to the user.
    ASSERT_TRUE(other->Post());
    EXPECT_EQ(other->GetTrimString("NAME"), "AZZ26030003");
    EXPECT_TRUE(Messages().empty());

    // Texts and foreign files get no running number.
    for (const char* id : {"8", "C"}) {
        // The raw append leaves the name as given, so the call further down is asked about a row
        // that has been given no number.
        t->SetSpeedMode(true);
        t->AppendBlank();
        t->ReplaceString("ID", id);
        t->ReplaceString("NAME", std::string(id) == "8" ? "TEXT1" : "F1");
        t->Commit();
        t->SetSpeedMode(false);
        t->SetOrder(0);
        // In record order the new row is the last one, which makes it the current row whose kind
        // GetUniqueNr goes by.
        t->GoBottom();
        EXPECT_EQ(t->GetUniqueNr(), "") << id;
    }
}

// Two real processes with their own file handles append to one register, which tests locks that a
// single process could not put to the test against itself.
TEST_F(TabDokTest, TwoProcessesNumberingOneKindPostDistinctNumbers) {
    rtl::SetFixedClock(rtl::EncodeDate(2027, 6, 15));
    options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtAng, "jjmm-nnnn");
    { OpenRegister(); }  // the file exists before either process starts
    constexpr int kEach = 200;
    // Runs in each child process and opens its own table there. The result becomes the exit code,
    // a different one for each way to fail: 2 for opening, 3 for appending, 4 for posting, 5 for a
    // message shown.
    auto body = [&]() {
        TNbxDokumentTable t(services.dir);
        if (!t.Open()) return 2;
        t.SetOrder(9);
        for (int i = 0; i < kEach; ++i) {
            int tries = 0;
            for (;;) {
                if (!t.Append()) return 3;
                t.FieldByName("ID").SetAsString("1");
                // A post that fails is cancelled and begun again with a fresh Append, which
                // fetches a new number. The sixth failure for the same row gives up.
                if (t.Post()) break;
                t.Cancel();
                if (++tries > 5) return 4;
            }
        }
        // A taken number is replaced without asking anybody.
        return Messages().empty() ? 0 : 5;
    };
    // Both are started before either is waited for; waiting in between would run them one after
    // the other and there would be no contest.
    pid_t a = tables::testing::Spawn(body);
    pid_t b = tables::testing::Spawn(body);
    EXPECT_EQ(tables::testing::Wait(a), 0);
    EXPECT_EQ(tables::testing::Wait(b), 0);

    auto t = OpenRegister();
    t->SetSpeedMode(true);
    std::set<std::string> names;
    int rows = 0;
    for (t->GoTop(); !t->EOF_(); t->Skip()) {
        ++rows;
        std::string name = t->GetTrimString("NAME");
        EXPECT_EQ(name.substr(0, 7), "AZZ2706") << name;
        names.insert(name);
    }
    EXPECT_EQ(rows, 2 * kEach);
    // A set drops duplicates, so as many names as rows means that no number was given twice.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(2 * kEach));
    // 400 different names with 0400 as the highest leave no gap in a sequence that starts at 0001,
    // so a retried post did not use up a number.
    EXPECT_EQ(*names.rbegin(), "AZZ27060400");
    // Closed first, so that the check from outside reads the file without this table still holding
    // it.
    t->Close();
    // Every tag of the register, written from two processes at once, holds exactly its rows.
    xbase::peer::Run verify = xbase::peer::Verify(services.File("dokument.dbf"));
    EXPECT_EQ(verify.rc, 0) << verify.out;
    // The tag count is checked too, as a file with fewer tags could pass the comparison of those
    // it has.
    EXPECT_NE(verify.out.find("83 tags"), std::string::npos) << verify.out;
}

}  // namespace
}  // namespace documents
