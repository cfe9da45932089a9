/*
 * Drives a TNbxFavoritEdit on a test form and checks what reaches the user, the Brasko library and
 * the favourites file. A double of the library logs calls and answers them from maps and picker
 * callbacks, while the suite fixture supplies the folder that holds Fibu.Itm. Picked addresses
 * come back as a window message to the edit, and favourites travel from the file through
 * LoadFavoriten into the list and back through SaveFavoriten. Handlers are attached after the
 * initial text is set wherever user changes are counted, so the counts cover just the steps under
 * test.
 */
#include "ui/FavoritEdit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/rtl/Files.h"
#include "platform/rtl/IniFile.h"
#include "runtime/BraskoTestDouble_testutil.h"
#include "runtime/DialogIntf.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/EditForm_testutil.h"

namespace ui {
namespace {

using runtime::testing::ReadAll;
using runtime::testing::WriteText;
using test::TEditForm;
using test::Type;

// Clears the whole record bytewise, so that fields a test does not set read as zero. The cast to
// void* keeps compilers from warning about memset on a class type.
template <typename Rec>
Rec Zeroed() {
    Rec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    return r;
}

runtime::TAdressenRec Adresse(const char* nr, const char* name) {
    auto a = Zeroed<runtime::TAdressenRec>();
    a.ID = 'A';
    a.Nr = nr;
    a.Name = name;
    return a;
}

class FavoritEditTest : public ::testing::Test {
  protected:
    // The application object is fetched before a test body creates its form and controls.
    void SetUp() override { vcl::Application(); }
    // Tests write and read this same path, so it has to name the file the edit itself uses for its
    // favourites.
    std::string FibuItm() {
        return rtl::IncludeTrailingPathDelimiter(suite.DirEntry(runtime::deFibu)) + "Fibu.Itm";
    }
    // Sets the kind before the caller enters a text, because the kind decides which name lookup
    // and which picker apply. The caption "Kunde" reappears in the picker's title, and the right
    // label shows the name that was found.
    TNbxFavoritEdit* AddEdit(TEditForm& f, TFavoritTyp typ) {
        auto* e = f.Add<TNbxFavoritEdit>();
        e->SetFavoritTyp(typ);
        e->SetLabelCaption("Kunde");
        e->SetLeftControlType(TLeftControlType::lctButton);
        e->SetSepTextToRightLabel(true);
        return e;
    }

    runtime::testing::SuiteInstallation suite;
    runtime::test::TBraskoTestDouble brasko;
};

// Follows one choice through the whole loop: the button click calls the picker, the picker sends
// the record to the owner window, and the edit takes over number, name and favourite.
TEST_F(FavoritEditTest, PickerOfTheKindIsCalledAndTheChosenAddressTaken) {
    brasko.adressen["10042"] = Adresse("10042", "Müller GmbH");
    TEditForm f;
    TNbxFavoritEdit* e = AddEdit(f, ftAdrRA);
    e->SetText("100");
    int byUser = 0;
    e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    runtime::TBraskoCallRec seen = Zeroed<runtime::TBraskoCallRec>();
    // Pickers are keyed by the ordinal of the library function, so the callback runs only if the
    // edit calls the function meant for ftAdrRA.
    brasko.pickers[runtime::test::TBraskoTestDouble::kAddressNrOutDialog] =
        [&](runtime::TBraskoCallRec* rec) {
            // Copied because the checks run after Click has returned, when the call's record may
            // be gone.
            seen = *rec;
            // The library hands the chosen record to the owner window.
            runtime::TAdressenRec chosen = Adresse("10042", "Müller GmbH");
            // The message carries the address of a local record. That works because a sent message
            // is handled before SendMessage returns, while the record still exists.
            vcl::SendMessage(rec->Owner, WM_BRASKO_ADRESSE, reinterpret_cast<vcl::WPARAM>(&chosen));
            return true;
        };
    e->LeftButton()->Click();
    EXPECT_EQ(seen.Owner, e->Handle());
    EXPECT_EQ(seen.Caption.Str(), "Kunde auswählen");
    EXPECT_EQ(seen.Flags, 0x100);
    EXPECT_EQ(seen.SuchText.Str(), "100");
    // The typed "100" served as search text and is replaced by the full number of the chosen
    // address.
    EXPECT_EQ(e->Text(), "10042");
    EXPECT_EQ(e->LabelRightCaption(), "Müller GmbH");
    EXPECT_FALSE(e->UnknownInput());
    EXPECT_EQ(e->Favoriten(), std::vector<std::string>{"10042"});
    EXPECT_EQ(byUser, 1);
    // The same address again stays one favourite; a message without a record is ignored.
    e->LeftButton()->Click();
    vcl::SendMessage(e->Handle(), WM_BRASKO_ADRESSE, 0);
    EXPECT_EQ(e->Favoriten(), std::vector<std::string>{"10042"});
    // The second click counts again although the text stays "10042", and the message without a
    // record adds nothing: 1 + 1 + 0 = 2.
    EXPECT_EQ(byUser, 2);
}

TEST_F(FavoritEditTest, EachKindCallsItsPicker) {
    using D = runtime::test::TBraskoTestDouble;
    // One row per kind: the library function expected, what is appended to the typed key, and the
    // flags of the call.
    struct KindCase {
        TFavoritTyp typ;
        int ordinal;  // 0: no picker
        // With "|13" the picker has to receive "K1|13". The suffix tells apart the three kinds
        // that share the contract dialog.
        const char* extra;
        // ftAdrDSGVO uses the same dialog as ftAdrKasse and differs by one additional flag bit:
        // 0x20100 is 0x20000 + 0x100.
        std::int32_t flags;
    };
    const KindCase cases[] = {
        {ftKtoRAErloes, runtime::ordBraskoKontenDialog, "", 0x100},
        {ftKST, runtime::ordBraskoKostenstellenDialog, "", 0x100},
        {ftAdrRE, D::kAddressNrInDialog, "", 0x100},
        {ftAdrKasse, runtime::ordBraskoAddressDialog, "", 0x100},
        {ftAdrDSGVO, runtime::ordBraskoAddressDialog, "", 0x20100},
        {ftProjekt, runtime::ordBraskoProjektDialog, "", 0x100},
        {ftPersonal, runtime::ordBraskoPersonalDialog, "", 0x100},
        {ftLohnart, runtime::ordBraskoLohnartenDialog, "", 0x100},
        {ftZeitRegime, runtime::ordBraskoZeitRegimeDialog, "", 0x100},
        {ftRessource, D::kRessourcenDialog, "", 0x100},
        {ftVertrag, runtime::ordBraskoVertragDialog, "|13", 0x100},
        {ftAnlage, runtime::ordBraskoVertragDialog, "|14", 0x100},
        {fAAuftrag, runtime::ordBraskoVertragDialog, "|15", 0x100},
        {ftBezHolzliste, 0, "", 0},
        {ftNone, 0, "", 0},
    };
    for (const KindCase& c : cases) {
        // A new double per row, so that the call count of 1 holds even for dialogs several rows
        // share.
        D lib;
        std::int32_t flags = 0;
        if (c.ordinal)
            lib.pickers[c.ordinal] = [&](runtime::TBraskoCallRec* rec) {
                flags = rec->Flags;
                // False reports that nothing was chosen, so no record is sent and the row tests
                // the call alone.
                return false;
            };
        TEditForm f;
        TNbxFavoritEdit* e = AddEdit(f, c.typ);
        e->SetText("K1");
        e->LeftButton()->Click();
        const std::string what = "kind " + std::to_string(c.typ);
        if (!c.ordinal) {
            int pickers = 0;
            // Without an ordinal to look for, the log is searched for the typed key, bare or
            // followed by a bar. Other logged calls do not count.
            for (const auto& call : lib.Calls())
                pickers += call.key == "K1" || call.key.starts_with("K1|");
            EXPECT_EQ(pickers, 0) << what;
            continue;
        }
        EXPECT_EQ(lib.CallCount(c.ordinal), 1) << what;
        EXPECT_EQ(flags, c.flags) << what;
        for (const auto& call : lib.Calls())
            if (call.ordinal == c.ordinal) {
                EXPECT_EQ(call.key, std::string("K1") + c.extra) << what;
            }
    }
}

TEST_F(FavoritEditTest, FavouritesAreReadCutAtTheBlankAndSavedRenumbered) {
    // The entries cover the reading rules: "4711 Kasse" is cut to "4711", and the empty entry 3
    // ends the list, so 99999 behind it is not read. The KST section is there to show that saving
    // leaves it alone.
    WriteText(
        FibuItm(),
        "[ADR_NR_AUSGANG]\r\n0=4711 Kasse\r\n1=20000\r\n2=10042\r\n3=\r\n4=99999\r\n[KST]\r\n0=100\r\n");
    brasko.adressen["10042"] = Adresse("10042", "Müller GmbH");
    TEditForm f;
    TNbxFavoritEdit* e = AddEdit(f, ftAdrRA);
    e->LoadFavoriten();
    // The order differs from the file, where 4711 stands first.
    EXPECT_EQ(e->Favoriten(), (std::vector<std::string>{"10042", "20000", "4711"}));
    e->SetDroppedDown(true);
    TNbxListForEdit* list = e->ListBox();
    ASSERT_EQ(list->ItemCount(), 3);
    // A list line is the key, a tab and the looked-up name. 20000 has no record in the double and
    // therefore shows the text for unknown keys.
    EXPECT_EQ(list->Item(0), "10042\tMüller GmbH");
    EXPECT_EQ(list->Item(1), "20000\t<unbekannt>");
    // The middle one goes; the file then holds keys "0" and "1".
    list->SetItemIndex(1);
    e->ListMenuClick(0);
    e->SaveFavoriten();
    EXPECT_EQ(e->Favoriten(), (std::vector<std::string>{"10042", "4711"}));
    // Opened after SaveFavoriten, so it shows what was really written. A count of 2 also proves
    // that the old keys 2 to 4 are gone.
    rtl::TIniFile ini(FibuItm());
    rtl::TStringList keys;
    ini.ReadSection("ADR_NR_AUSGANG", keys);
    EXPECT_EQ(keys.Count(), 2) << ReadAll(FibuItm());
    EXPECT_EQ(ini.ReadString("ADR_NR_AUSGANG", "0", ""), "10042");
    EXPECT_EQ(ini.ReadString("ADR_NR_AUSGANG", "1", ""), "4711");
    EXPECT_EQ(ini.ReadString("KST", "0", ""), "100");  // other kinds stay

    // A list click takes the favourite's key.
    int byUser = 0;
    e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    e->SetDroppedDown(true);
    // After the removal index 1 is 4711. The handler is called by hand to stand for the mouse
    // click.
    list->SetItemIndex(1);
    list->OnItemClick(list);
    EXPECT_EQ(e->Text(), "4711");
    EXPECT_EQ(byUser, 1);
}

// Loading, adding and saving are all tried with a text present, so a file would appear if one of
// them ignored the kind.
TEST_F(FavoritEditTest, KindNoneNeverTouchesTheFile) {
    TEditForm f;
    TNbxFavoritEdit* e = AddEdit(f, ftNone);
    e->SetText("123");
    e->LoadFavoriten();
    e->AddThisToFavoriten();
    e->SaveFavoriten();
    EXPECT_FALSE(rtl::FileExists(FibuItm()));
    EXPECT_TRUE(e->Favoriten().empty());
}

TEST_F(FavoritEditTest, NamesAreLookedUpByKind) {
    // The blanks around the name are deliberate: the label has to show it trimmed.
    brasko.adressen["12345"] = Adresse("12345", "  Schmidt KG ");
    auto konto = Zeroed<runtime::TKontoRec>();
    konto.Nr = "8400";
    konto.Name = "Erlöse 19 %";
    brasko.konten["8400"] = konto;
    auto pers = Zeroed<runtime::TPersonalRec>();
    pers.ID = 'M';
    pers.Nr = "007";
    pers.Name = "Meier";
    brasko.personal["007"] = pers;
    brasko.kostenstellen["100"] = "Werkstatt";
    struct LookupCase {
        TFavoritTyp typ;
        const char* key;
        const char* name;
        bool unknown;
    };
    // The rows pair a kind with a key. The same "12345" is unknown to a pure account kind but an
    // address for ftLfdGvKonto1, where the key's length decides. The keys made of signs have no
    // record in the double, so their names must come from elsewhere than the tables filled above.
    const LookupCase cases[] = {
        {ftKtoRAErloes, "8400", "Erlöse 19 %", false},
        {ftKtoRAErloes, "12345", "<unbekannt>", true},  // an account kind reads accounts only
        {ftLfdGvKonto1, "12345", "Schmidt KG", false},  // five characters: an address
        {ftLfdGvKonto1, "8400", "Erlöse 19 %", false},
        {ftKST, "100", "Werkstatt", false},
        {ftPersonal, "007", "[M] Meier", false},
        {ftPersonal, "---***---", "Zeitweilige Gruppe", false},
        {ftLohnart, "***", "Arbeitszeitausgleich", false},
        {ftLohnart, "###", "Überstunden ausbezahlt", false},
        {ftLohnart, "---", "Korrektur Überstunden/Urlaub", false},
        {ftAdrRA, "99999", "<unbekannt>", true},
    };
    for (const LookupCase& c : cases) {
        TEditForm f;
        TNbxFavoritEdit* e = AddEdit(f, c.typ);
        int setted = 0;
        e->OnSepTextSetted = [&](vcl::TObject*) { ++setted; };
        e->SetText(c.key);
        EXPECT_EQ(e->LabelRightCaption(), c.name) << c.key;
        EXPECT_EQ(e->UnknownInput(), c.unknown) << c.key;
        // One SetText raises the event exactly once, for unknown keys too.
        EXPECT_EQ(setted, 1) << c.key;
    }
}

// Typing "2" completes to "2000". The next "1" replaces the completed rest, giving "21" and then
// "2100", while "215" matches no favourite and stays as typed. Three keys make three user changes.
TEST_F(FavoritEditTest, TypingCompletesFromTheFavourites) {
    WriteText(FibuItm(), "[KST]\r\n0=100\r\n1=2000\r\n2=2100\r\n");
    TEditForm f;
    TNbxFavoritEdit* e = AddEdit(f, ftKST);
    // LoadFavoriten is not called here, so the favourites have to be read by focusing or typing.
    TEditForm::Focus(e);
    int byUser = 0;
    e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    Type(e, "2");
    EXPECT_EQ(e->Text(), "2000");
    Type(e, "1");
    EXPECT_EQ(e->Text(), "2100");
    Type(e, "5");
    EXPECT_EQ(e->Text(), "215");
    EXPECT_EQ(byUser, 3);
}

// Stands in for the dialog library and accepts at once with a fixed query.
class ExtendedDialog : public runtime::IDialogLibrary {
  public:
    void DialogInit(runtime::TVrOptions*, std::uintptr_t) override {}
    bool DialogExtendedSelection(const std::string& caption, std::uint8_t extendedKind,
                                 std::uint8_t favouriteKind, const rtl::TStringList* userFields,
                                 std::string& queryInfo, std::string& query) override {
        // Packs the arguments into one string, so that a single comparison checks them all.
        seen = caption + "|" + std::to_string(extendedKind) + "|" + std::to_string(favouriteKind) + "|" +
               std::to_string(userFields->Count());
        queryInfo = "Kostenstellen 100 bis 199";
        query = "KST >= '100' .AND. KST <= '199'";
        return true;
    }
    // Static because the loader creates the object and the test holds no pointer to it.
    static inline std::string seen;
};

TEST_F(FavoritEditTest, ExtendedSelectionSwitchesTheModeOnAndOff) {
    // The loader is shared state outside the fixture. The end of the test resets it and frees the
    // library, otherwise later tests would meet this double.
    runtime::SetDialogLibraryLoader([] { return std::make_unique<ExtendedDialog>(); }, nullptr, 0);
    TEditForm f;
    TNbxFavoritEdit* e = AddEdit(f, ftKST);
    e->SetLabelCaption("Kostenstelle");
    e->SetExtendedTyp(3);
    e->UserFields = {"FREI1"};
    e->SetExtendedAuswahl(true);
    ASSERT_NE(e->ExtendedButton(), nullptr);
    EXPECT_EQ(e->ExtendedButton()->Left(), e->Left() + e->Width() + 1);
    EXPECT_EQ(e->ExtendedButton()->Hint(), "erweiterte Auswahl");
    e->SetText("100");
    int byUser = 0;
    e->OnChangeByUser = [&](vcl::TObject*) { ++byUser; };
    e->ExtendedButton()->Click();
    // Caption, the type 3 set above, 5 for the kind ftKST, and one user field.
    EXPECT_EQ(ExtendedDialog::seen, "Kostenstelle|3|5|1");
    EXPECT_EQ(e->ExtendedQuery(), "KST >= '100' .AND. KST <= '199'");
    EXPECT_EQ(e->Text(), "");
    EXPECT_EQ(e->LabelRightCaption(), "Kostenstellen 100 bis 199");
    EXPECT_EQ(e->EnabledColor(), vcl::clAqua);
    EXPECT_EQ(e->ExtendedButton()->Hint(), "erweiterte Auswahl zurücksetzen");
    // The same button now leaves the mode: query, colour and hint return to their first state.
    // Each of the two clicks counts as one user change.
    e->ExtendedButton()->Click();
    EXPECT_EQ(e->ExtendedQuery(), "");
    EXPECT_EQ(e->EnabledColor(), vcl::clWindow);
    EXPECT_EQ(e->ExtendedButton()->Hint(), "erweiterte Auswahl");
    EXPECT_EQ(byUser, 2);
    e->RestoreExtendedMode("KST = '7'", "nur 7");
    EXPECT_EQ(e->ExtendedQueryInfo(), "nur 7");
    // Hiding the edit drops the restored query, so an invisible field cannot go on filtering.
    e->SetVisible(false);
    EXPECT_EQ(e->ExtendedQuery(), "");
    runtime::SetDialogLibraryLoader(nullptr, nullptr, 0);
    runtime::FreeDialogDll();
}

}  // namespace
}  // namespace ui
