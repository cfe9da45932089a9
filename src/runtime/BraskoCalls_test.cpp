/*
 * Exercises the master-data calls with no library installed, with a test double installed and with
 * one double nested in another, then the dialog library behind its loader. Both libraries are
 * reached through program-wide state, so what a test installs has to be taken out again before the
 * next one runs. The doubles do that in their destructors, the dialog test by resetting the loader
 * at its end. The call record test needs no library: it checks the record byte by byte at fixed
 * offsets.
 */
#include "runtime/BraskoCalls.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/BraskoTestDouble_testutil.h"
#include "runtime/DialogIntf.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace runtime {
namespace {

TEST(BraskoCalls, WithoutLibraryNothingIsFoundNothingOpensAndNobodyIsLoggedIn) {
    ASSERT_EQ(SetBraskoLibrary(nullptr), nullptr);
    EXPECT_FALSE(Brasko().BraskoLogin(0, true));
    IBraskoMasterData& data = BraskoData();
    TAdressenRec adr{};
    adr.Nr = "10001";
    EXPECT_FALSE(data.BraskoReadAdresse(adr, 0));
    EXPECT_EQ(adr.Nr.Str(), "10001");
    TBraskoCallRec rec = MakeBraskoCallRec(7, "Adresse auswählen", kBraskoCallEuro, "Mus");
    EXPECT_FALSE(data.BraskoAddressDialog(&rec));
    EXPECT_FALSE(data.BraskoBackupDialog());
    TDokumentRec dok{};
    EXPECT_FALSE(data.BraskoWriteDokument(dok, 0, true));
    // Both outputs start with other values, so the empty key and the zero show that the call
    // writes them even though it finds nothing.
    std::string key = "x";
    double vat = 19;
    data.BraskoKontoSteuer("8400", 255, key, 0, 0, vat, 255);
    EXPECT_EQ(key, "");
    EXPECT_EQ(vat, 0);
    // An empty supplier text still counts as success and replaces the old entry; only a missing
    // list gives false.
    rtl::TStringList list{"alt"};
    EXPECT_TRUE(FillLieferantenList(&list));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(FillLieferantenList(nullptr));
    EXPECT_FALSE(FillPersonalList(nullptr, 0));
}

TEST(BraskoCalls, CallRecordIsZeroFilledWithOwnerCaptionFlagsAndCutSearchText) {
    const TBraskoCallRec rec = MakeBraskoCallRec(
        0x1234, "Gruppe auswählen", kBraskoCallEuro | kBraskoCallDatenschutz, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const auto* bytes = reinterpret_cast<const unsigned char*>(&rec);
    std::uint32_t owner;
    std::memcpy(&owner, bytes, 4);
    EXPECT_EQ(owner, 0x1234u);
    // The length byte counts converted characters: the umlaut takes two bytes in UTF-8 but one
    // here, so 17 bytes become 16.
    EXPECT_EQ(bytes[4], 16);  // "Gruppe auswählen" in the 8-bit code page
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 5), 16), "Gruppe ausw\xE4hlen");
    std::int32_t flags;
    std::memcpy(&flags, bytes + 68, 4);
    // The field starts at 68 because the owner (4 bytes), the length byte and 63 caption
    // characters come before it.
    EXPECT_EQ(flags, 0x20100);
    EXPECT_EQ(bytes[96], 23);  // the selection dialogs pass 23 characters of the edit
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 97), 23), "ABCDEFGHIJKLMNOPQRSTUVW");
    // Starts at 120, behind the copied text, so neither the cut-off "WXYZ" nor stray bytes may
    // appear up to the end of the record.
    for (std::size_t i = 97 + 23; i < sizeof rec; ++i)
        ASSERT_EQ(bytes[i], 0) << i;
    const TBraskoCallRec longCaption = MakeBraskoCallRec(1, std::string(80, 'x'), 0, "");
    EXPECT_EQ(longCaption.Caption.Length(), 63u);
}

TEST(BraskoCalls, TestDoubleAnswersWhatItWasGivenAndRecordsEveryCall) {
    test::TBraskoTestDouble lib;
    EXPECT_EQ(&BraskoData(), &lib);
    TAdressenRec known{};
    known.Nr = "10001";
    known.Name = "Muster GmbH";
    lib.adressen["10001"] = known;
    // The blank before B02 fills the marker position; without it the "B" would be cut off.
    lib.lieferantenText = "!A01 Alt und gesperrt\r\n B02 Schmidt\r\n";
    lib.pickers[ordBraskoProjektDialog] = [](TBraskoCallRec* rec) {
        rec->SuchText = "P000123";
        return true;
    };

    TAdressenRec adr{};
    adr.Nr = "10001";
    EXPECT_TRUE(BraskoData().BraskoReadAdresse(adr, 0));
    EXPECT_EQ(adr.Name.Str(), "Muster GmbH");
    // Only the number changes. A miss leaves the record alone, so Name still holds the earlier hit
    // and only the return value tells the two apart.
    adr.Nr = "99999";
    EXPECT_FALSE(BraskoData().BraskoReadAdresse(adr, 0));

    rtl::TStringList suppliers;
    ASSERT_TRUE(FillLieferantenList(&suppliers));
    ASSERT_EQ(suppliers.Count(), 2);
    EXPECT_EQ(suppliers[0], "A01 Alt und gesperrt");
    EXPECT_EQ(suppliers.Integers(0), 1);  // marked
    EXPECT_EQ(suppliers[1], "B02 Schmidt");
    EXPECT_EQ(suppliers.Integers(1), 0);

    TBraskoCallRec rec = MakeBraskoCallRec(5, "Projekt auswählen", kBraskoCallEuro, "P0001");
    EXPECT_TRUE(BraskoData().BraskoProjektDialog(&rec));
    EXPECT_EQ(rec.SuchText.Str(), "P000123");
    EXPECT_FALSE(BraskoData().BraskoKontenDialog(&rec));  // no script: cancelled

    EXPECT_FALSE(Brasko().BraskoLogin(0, true));  // refused unless the test allows it
    lib.loginResult = true;
    EXPECT_TRUE(Brasko().BraskoLogin(0, true));

    // Two address reads, one supplier text, two pickers and two logins make seven calls, so the
    // first and last entries below exist.
    ASSERT_GE(lib.Calls().size(), 6u);
    EXPECT_EQ(lib.Calls()[0].ordinal, ordBraskoReadAdresse);
    EXPECT_EQ(lib.Calls()[0].key, "10001");
    EXPECT_EQ(lib.CallCount(ordBraskoLogin), 2);
    EXPECT_EQ(lib.Calls().back().key, "0,dialog");
}

TEST(BraskoCalls, TestDoubleGivesThePreviousLibraryBack) {
    test::TBraskoTestDouble outer;
    {
        // The inner double remembers the outer one as its predecessor and reinstalls it when the
        // block ends. This works because scopes end in reverse order of construction.
        test::TBraskoTestDouble inner;
        EXPECT_EQ(&BraskoData(), &inner);
    }
    EXPECT_EQ(&BraskoData(), &outer);
}

// The dialog library: loaded on first use, started once, tried again after a failure.
class TDialogDouble : public IDialogLibrary {
  public:
    explicit TDialogDouble(int* inits) : inits_(inits) {}
    void DialogInit(TVrOptions* options, std::uintptr_t window) override {
        ++*inits_;
        EXPECT_EQ(options, nullptr);
        EXPECT_EQ(window, 0x77u);
    }
    bool DialogExtendedSelection(const std::string& caption, std::uint8_t extendedKind,
                                 std::uint8_t favouriteKind, const rtl::TStringList* userFields,
                                 std::string& queryInfo, std::string& query) override {
        EXPECT_EQ(caption, "Kostenstelle");
        EXPECT_EQ(extendedKind, 3);
        EXPECT_EQ(favouriteKind, 5);
        EXPECT_EQ(userFields->Count(), 1);
        queryInfo = "Kostenstellen 100 bis 199";
        query = "KST >= '100' .AND. KST <= '199'";
        return true;
    }

  private:
    // The counter belongs to the test and must outlive the double. It is kept outside because the
    // object itself is owned by whoever receives the loader's unique_ptr.
    int* inits_;
};

TEST(DialogLibrary, LoadFailureIsReportedAndTheNextUseTriesAgain) {
    testing::SuiteInstallation suite;
    int loads = 0, inits = 0;
    bool available = false;
    // The null options and 0x77 given here are the values that DialogInit checks for. The lambda
    // captures locals by reference, so it must not stay installed after this test.
    SetDialogLibraryLoader(
        [&]() -> std::unique_ptr<IDialogLibrary> {
            ++loads;
            return available ? std::make_unique<TDialogDouble>(&inits) : nullptr;
        },
        nullptr, 0x77);

    std::string info, query;
    rtl::TStringList fields{"USER1"};
    // First attempt: the loader returns null, so loads becomes 1, one error message appears and
    // DialogInit does not run.
    EXPECT_FALSE(ShowExtendedSelection("Kostenstelle", 3, 5, &fields, info, query));
    EXPECT_FALSE(DialogDllLoaded());
    ASSERT_EQ(suite.ShownMessages().size(), 1u);
    EXPECT_EQ(suite.ShownMessages()[0].type, MsgType::Error);
    EXPECT_EQ(suite.ShownMessages()[0].text, "DIALOG.DLL konnte nicht geladen werden.");
    EXPECT_EQ(info, "");

    available = true;
    EXPECT_TRUE(ShowExtendedSelection("Kostenstelle", 3, 5, &fields, info, query));
    EXPECT_EQ(query, "KST >= '100' .AND. KST <= '199'");
    EXPECT_EQ(info, "Kostenstellen 100 bis 199");
    // Reuses the library from the call before: loads stays at 2 (one failure, one success) and
    // inits at 1.
    EXPECT_TRUE(ShowExtendedSelection("Kostenstelle", 3, 5, &fields, info, query));
    EXPECT_EQ(loads, 2);  // loaded once it worked
    EXPECT_EQ(inits, 1);  // started once
    FreeDialogDll();
    EXPECT_FALSE(DialogDllLoaded());
    // Removes the loader before the locals it refers to go out of scope.
    SetDialogLibraryLoader(nullptr, nullptr, 0);
}

}  // namespace
}  // namespace runtime
