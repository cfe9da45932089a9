/*
 * Checks that the values of a window's controls survive being stored and put back, on two paths:
 * an MDI child that closes and is opened again, and a selection box whose settings go through the
 * ini file. Both paths share one set of controls, which is filled with fixed values and later
 * compared with them. The fixtures pin the clock, because stored dates may be codes relative to
 * today. The ini tests read and write keys directly, so the stored text is checked apart from the
 * loading. Further tests cover the exclusion list, the report group, read-only edits, event
 * callers and the date arithmetic by itself.
 */
#include "ui/NbxFormParam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Groups.h"
#include "platform/vcl/Timer.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/DateEdit.h"
#include "ui/FavoritEdit.h"
#include "ui/NbxCombo.h"
#include "ui/NbxEdit.h"
#include "ui/NbxListEdit.h"
#include "ui/NbxMDIFrame.h"
#include "ui/NbxSpin.h"
#include "ui/NumEdit.h"

namespace ui {
namespace {

using rtl::EncodeDate;
using vcl::testing::Pump;

// Stands in for the suite's period button: it answers the two period messages.
class TFakePeriodButton : public vcl::TWinControl {
  public:
    explicit TFakePeriodButton(vcl::TComponent* owner) : vcl::TWinControl(owner) {
        auto* w = new QWidget;
        SetWidget(w);
    }
    // The type is local to the tests, so the code under test cannot cast to it; the class name and
    // the two messages are its only link to the suite's button.
    std::string ClassName() const override { return "TNbxPeriodenbtn"; }
    // WParam holds the address of the caller's record. GET copies the whole period into that
    // record and SET copies the record into the button, so it has to live only as long as the
    // message is handled. Other messages go on to the base class.
    void WndProc(vcl::TMessage& m) override {
        if (m.Msg == WM_PERIODE_GET)
            *reinterpret_cast<TPeriodenButtonParam*>(m.WParam) = period;
        else if (m.Msg == WM_PERIODE_SET)
            period = *reinterpret_cast<TPeriodenButtonParam*>(m.WParam);
        else
            vcl::TWinControl::WndProc(m);
    }
    TPeriodenButtonParam period;
};

// One control of every kind the suite stores, with counters of the events a restore runs.
struct TControlSet {
    // Owner and parent are separate on purpose. The owner is what a record stores as Owner, the
    // parent only where the control lies: RB_A lies on PN_RADIO but is stored under BELEGFENSTER.
    template <typename T>
    T* Put(vcl::TComponent* owner, vcl::TWinControl* parent, const char* name, int top) {
        auto* c = new T(owner);
        c->SetName(name);
        c->SetParent(parent);
        c->SetBounds(130, top, 160, 22);
        return c;
    }
    // The order of creation is relied on: the test with a bad day value expects ED_NAME to be
    // restored before DE_DATUM fails, and CB_AKTIV not to be reached. Each control takes the next
    // row of 26 pixels, so ED_NAME lies at 30 and ED_LEER at 56.
    TControlSet(vcl::TComponent* owner, vcl::TWinControl* box) {
        int y = 4;
        name = Put<TNbxEdit>(owner, box, "ED_NAME", y += 26);
        leer = Put<TNbxEdit>(owner, box, "ED_LEER", y += 26);
        betrag = Put<TNumEdit>(owner, box, "NE_BETRAG", y += 26);
        datum = Put<TDateEdit>(owner, box, "DE_DATUM", y += 26);
        aktiv = Put<vcl::TCheckBox>(owner, box, "CB_AKTIV", y += 26);
        // The radio buttons get a panel of their own so that they form one group. The panel is
        // then moved to a second column at 300, which leaves its row in the first column free.
        auto* radios = Put<vcl::TPanel>(owner, box, "PN_RADIO", y += 26);
        radios->SetBounds(300, 4, 160, 90);
        rbA = Put<vcl::TRadioButton>(owner, radios, "RB_A", 4);
        rbB = Put<vcl::TRadioButton>(owner, radios, "RB_B", 30);
        rbC = Put<vcl::TRadioButton>(owner, radios, "RB_C", 56);
        // Chosen before the handlers are attached, so it is not counted. It also makes the choice
        // of RB_B in Fill a real change of the group.
        rbA->SetChecked(true);
        art = Put<vcl::TRadioGroup>(owner, box, "RG_ART", y += 26);
        for (const char* s : {"Angebot", "Auftrag", "Rechnung"})
            art->AddItem(s);
        seiten = Put<vcl::TPageControl>(owner, box, "PC_SEITEN", y += 26);
        for (const char* s : {"Kopf", "Positionen", "Summen"})
            seiten->AddPage(s);
        tabs = Put<vcl::TTabControl>(owner, box, "TC_TABS", y += 26);
        for (const char* s : {"Alle", "Offen", "Erledigt"})
            tabs->AddTab(s);
        land = Put<TNbxComboBox>(owner, box, "CO_LAND", y += 26);
        for (const char* s : {"Deutschland", "Österreich", "Schweiz"})
            land->AddItem(s);
        notiz = Put<TNbxMemo>(owner, box, "ME_NOTIZ", y += 26);
        anzahl = Put<TNbxSpinEdit>(owner, box, "SE_ANZAHL", y += 26);
        versand = Put<TNbxListEdit>(owner, box, "LE_VERSAND", y += 26);
        versand->SetItems({"Post", "Spedition", "Abholung"});
        kunde = Put<TNbxFavoritEdit>(owner, box, "FE_KUNDE", y += 26);
        zeitraum = Put<TFakePeriodButton>(owner, box, "PB_ZEITRAUM", y += 26);

        // The handlers capture this, so a set must stay at the address where it was built; its
        // users hold it in a unique_ptr. The counters are keyed by control name.
        name->OnChange = [this](vcl::TObject*) { ++events["ED_NAME"]; };
        betrag->OnChange = [this](vcl::TObject*) { ++events["NE_BETRAG"]; };
        // The date, list and favourite edits are counted by their change-by-user event and not by
        // OnChange. A restore without an event caller must leave it alone, which the MDI test
        // checks on DE_DATUM.
        datum->OnChangeByUser = [this](vcl::TObject*) { ++events["DE_DATUM"]; };
        aktiv->OnClick = [this](vcl::TObject*) { ++events["CB_AKTIV"]; };
        for (vcl::TRadioButton* rb : {rbA, rbB, rbC})
            rb->OnClick = [this, rb](vcl::TObject*) { ++events[rb->Name()]; };
        anzahl->OnChange = [this](vcl::TObject*) { ++events["SE_ANZAHL"]; };
        versand->OnChangeByUser = [this](vcl::TObject*) { ++events["LE_VERSAND"]; };
        kunde->OnChangeByUser = [this](vcl::TObject*) { ++events["FE_KUNDE"]; };
    }
    // The values a user chose.
    void Fill() {
        // ED_LEER is left out so that one edit stays empty, and the umlaut and the ampersand show
        // that the text passes through storage unchanged.
        name->SetText("Müller & Söhne");
        betrag->SetCurrentValue(1234.5);
        datum->SetDate(EncodeDate(2026, 3, 15));
        aktiv->SetChecked(true);
        rbB->SetChecked(true);
        art->SetItemIndex(2);
        seiten->SetActivePageIndex(1);
        tabs->SetTabIndex(2);
        land->SetItemIndex(1);
        notiz->SetText("Eine Notiz");
        anzahl->SetValue(7);
        versand->SetText("Spedition");
        // Puts the edit into extended mode, where the query and its description carry the value.
        // That is why the tests expect an empty text value for it in the record and look at the
        // query instead.
        kunde->RestoreExtendedMode("KDNR>100", "Kunden über 100");
        zeitraum->period = {EncodeDate(2026, 1, 1), EncodeDate(2026, 6, 30), "1. Halbjahr"};
        // Must stay last: the setters above may run handlers, and the counts are meant to show
        // only what happens after the filling.
        events.clear();
    }

    // The controls belong to the component owner passed to the constructor, and the set only
    // points at them. It must not be used once that owner is gone.
    TNbxEdit *name, *leer;
    TNumEdit* betrag;
    TDateEdit* datum;
    vcl::TCheckBox* aktiv;
    vcl::TRadioButton *rbA, *rbB, *rbC;
    vcl::TRadioGroup* art;
    vcl::TPageControl* seiten;
    vcl::TTabControl* tabs;
    TNbxComboBox* land;
    TNbxMemo* notiz;
    TNbxSpinEdit* anzahl;
    TNbxListEdit* versand;
    TNbxFavoritEdit* kunde;
    TFakePeriodButton* zeitraum;
    // Reading a name that was never counted through operator[] adds it with 0, so a test can ask
    // for an event that did not run.
    std::map<std::string, int> events;
};

// Checks that every control shows the values Fill gave.
void ExpectFilled(const TControlSet& s) {
    EXPECT_EQ(s.name->Text(), "Müller & Söhne");
    EXPECT_EQ(s.leer->Text(), "");
    EXPECT_DOUBLE_EQ(s.betrag->CurrentValue(), 1234.5);
    EXPECT_EQ(s.datum->Date(), EncodeDate(2026, 3, 15));
    EXPECT_TRUE(s.aktiv->Checked());
    // RB_A is checked in a new set, so this fails if the restore left the group at its initial
    // choice.
    EXPECT_FALSE(s.rbA->Checked());
    EXPECT_TRUE(s.rbB->Checked());
    EXPECT_FALSE(s.rbC->Checked());
    EXPECT_EQ(s.art->ItemIndex(), 2);
    EXPECT_EQ(s.seiten->ActivePageIndex(), 1);
    EXPECT_EQ(s.tabs->TabIndex(), 2);
    EXPECT_EQ(s.land->ItemIndex(), 1);
    EXPECT_EQ(s.notiz->Text(), "Eine Notiz");
    EXPECT_EQ(s.anzahl->Value(), 7);
    EXPECT_EQ(s.versand->Text(), "Spedition");
    EXPECT_EQ(s.kunde->ExtendedQuery(), "KDNR>100");
    EXPECT_EQ(s.kunde->ExtendedQueryInfo(), "Kunden über 100");
    EXPECT_EQ(s.zeitraum->period.PeriodeVon, EncodeDate(2026, 1, 1));
    EXPECT_EQ(s.zeitraum->period.PeriodeBis, EncodeDate(2026, 6, 30));
    EXPECT_EQ(s.zeitraum->period.PeriodeInfo, "1. Halbjahr");
}

// For controls whose name plays no part: the name stays unset and all of them share the same
// bounds.
template <typename T>
T* Put(vcl::TComponent* owner, vcl::TWinControl* parent) {
    auto* c = new T(owner);
    c->SetParent(parent);
    c->SetBounds(10, 10, 160, 22);
    return c;
}

class FormParamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vcl::Application();
        // The time of day is deliberately not zero (0.4 of a day is 09:36), so a date computed
        // from now without dropping the time would not equal the expected whole day.
        rtl::SetFixedClock(EncodeDate(2026, 6, 17) + 0.4);
    }
    // The fixed clock is global state and would otherwise carry over into the tests that run next.
    void TearDown() override { rtl::ResetClock(); }
    // The file name is appended directly, so suite.prog has to end with a path separator. This is
    // the program's directory, the place used outside a remote session.
    std::string SelectIni() const { return suite.prog + "VRSELECT.INI"; }
    runtime::testing::SuiteInstallation suite;
};

// --- MDI children ---------------------------------------------------------------------------------

class TValuesChild : public TNbxBaseForm {
  public:
    // The component name is in mixed case, while the records are expected to hold BELEGFENSTER.
    explicit TValuesChild(vcl::TComponent* owner) : TNbxBaseForm(owner) {
        SetName("BelegFenster");
        SetClientSize(480, 520);
        set = std::make_unique<TControlSet>(this, this);
        frame = new vcl::TFrame(this);
        frame->SetName("FR_ADRESSE");
        frame->SetParent(this);
        frame->SetBounds(300, 200, 170, 40);
        // Owned by the frame and not by the form, so its record carries FR_ADRESSE as Owner. It
        // shows that storing also reaches controls nested in a frame.
        ort = new TNbxEdit(frame);
        ort->SetName("ED_ORT");
        ort->SetParent(frame);
    }
    // The values are filed under the class name and not under the component name, so every window
    // of this class finds those of the one closed before it.
    std::string ClassName() const override { return "TValuesChild"; }
    std::unique_ptr<TControlSet> set;
    vcl::TFrame* frame;
    TNbxEdit* ort;
};

TEST_F(FormParamTest, MdiChildStoresItsValuesOnCloseAndTheNextOneTakesThemBack) {
    auto* frame = vcl::CreateForm<TNbxMDIFrame>(nullptr);
    frame->SetDoLogin(false);
    auto* first = vcl::CreateForm<TValuesChild>(frame);
    ASSERT_EQ(first->FormStyle(), vcl::TFormStyle::fsMDIChild);
    first->Show();
    Pump();
    first->set->Fill();
    first->ort->SetText("Bremen");
    // The two states are set on different controls, so a mix-up of Disabled and ReadOnly would
    // show. NE_BETRAG keeps neither and serves as the counterexample.
    first->set->aktiv->SetEnabled(false);
    first->set->name->SetReadOnly(true);
    first->Close();
    Pump();

    // What was stored, by control kind.
    TNbxMDIChildParam* p = frame->ChildParam("TValuesChild");
    ASSERT_NE(p, nullptr);
    // Borrowed pointers into the records the frame keeps, read only before the next window is
    // opened. The map is keyed by name alone, which works because no two controls here share a
    // name.
    std::map<std::string, const TNbxMDIComponentParam*> stored;
    for (const auto& param : p->Params())
        stored[param->Name] = param.get();
    // Values of different types are compared through their text form: the number 1234.5 reads
    // "1234,5" and the item index 2 reads "2".
    struct Kind {
        const char* name;
        const char* owner;
        const char* text;
    } kinds[] = {
        {"ED_NAME", "BELEGFENSTER", "Müller & Söhne"},  // base edit: its text
        {"ED_LEER", "BELEGFENSTER", ""},
        {"NE_BETRAG", "BELEGFENSTER", "1234,5"},     // numeric edit: its value
        {"DE_DATUM", "BELEGFENSTER", "15.03.2026"},  // date edit: the date
        {"CB_AKTIV", "BELEGFENSTER", "True"},
        {"RB_A", "BELEGFENSTER", "False"},
        {"RB_B", "BELEGFENSTER", "True"},
        {"RB_C", "BELEGFENSTER", "False"},
        {"RG_ART", "BELEGFENSTER", "2"},     // radio group: item index
        {"PC_SEITEN", "BELEGFENSTER", "1"},  // page control: page index
        {"TC_TABS", "BELEGFENSTER", "2"},
        {"CO_LAND", "BELEGFENSTER", "1"},  // combo box: item index
        {"ME_NOTIZ", "BELEGFENSTER", "Eine Notiz"},
        {"SE_ANZAHL", "BELEGFENSTER", "7"},
        {"LE_VERSAND", "BELEGFENSTER", "Spedition"},
        {"FE_KUNDE", "BELEGFENSTER", ""},  // extended mode: the query, not the text
        {"PB_ZEITRAUM", "BELEGFENSTER", ""},
        {"ED_ORT", "FR_ADRESSE", "Bremen"},  // inside a frame
    };
    // This loop finds expected controls that were not stored, the next one finds stored controls
    // that nobody expected.
    for (const Kind& k : kinds) {
        ASSERT_TRUE(stored.count(k.name)) << k.name;
        EXPECT_EQ(ParamValueText(stored[k.name]->Value), k.text) << k.name;
        EXPECT_EQ(stored[k.name]->Owner, k.owner) << k.name;
        EXPECT_EQ(stored[k.name]->Event, "") << k.name;
    }
    for (const auto& [n, param] : stored)
        EXPECT_TRUE(std::any_of(std::begin(kinds), std::end(kinds), [&](const Kind& k) {
            return n == k.name;
        })) << n;
    EXPECT_EQ(stored.size(), std::size(kinds));  // labels, panels and the frame itself are not stored
    EXPECT_EQ(stored["FE_KUNDE"]->ExtQuery, "KDNR>100");
    EXPECT_EQ(stored["PB_ZEITRAUM"]->Periode.PeriodeInfo, "1. Halbjahr");
    EXPECT_TRUE(stored["CB_AKTIV"]->Disabled);
    EXPECT_TRUE(stored["ED_NAME"]->ReadOnly);
    EXPECT_FALSE(stored["NE_BETRAG"]->ReadOnly);

    // The next window of the class opens with them.
    auto* second = vcl::CreateForm<TValuesChild>(frame);
    second->Show();
    Pump();
    ExpectFilled(*second->set);
    EXPECT_EQ(second->ort->Text(), "Bremen");
    EXPECT_FALSE(second->set->aktiv->Enabled());
    EXPECT_TRUE(second->set->name->ReadOnly());
    EXPECT_TRUE(second->set->betrag->Enabled());
    // Without event callers no click or change-by-user event ran.
    EXPECT_EQ(second->set->events["CB_AKTIV"], 0);
    EXPECT_EQ(second->set->events["DE_DATUM"], 0);
    // The frame was created without an owner, so the test frees it; the windows it owns go with
    // it.
    delete frame;
}

TEST_F(FormParamTest, ExclusionListNamesContainersComponentsOrBoth) {
    vcl::TForm form(nullptr);
    form.SetName("Fenster");
    auto* frame = new vcl::TFrame(&form);
    frame->SetName("FR_KOPF");
    auto inFrame = [&](const char* n) {
        auto* e = new vcl::TEdit(frame);
        e->SetName(n);
        // The constructor saves at once, so the record already holds the owner's and the control's
        // names in upper case when it is returned.
        return TNbxMDIComponentParam(e, nullptr);
    };
    auto onForm = [&](const char* n) {
        auto* e = new vcl::TEdit(&form);
        e->SetName(n);
        return TNbxMDIComponentParam(e, nullptr);
    };
    // One entry of each form. The mixed case shows that case does not count: the record FENSTER
    // and ED_PLZ is matched by "Fenster.ED_PLZ", and FR_KOPF by "fr_kopf".
    const std::string list = "fr_kopf;ED_NAME;Fenster.ED_PLZ";
    struct Case {
        TNbxMDIComponentParam param;
        bool excluded;
    } cases[] = {
        {inFrame("ED_A"), true},    // every component of the container
        {onForm("ED_NAME"), true},  // that name in any container
        {onForm("ED_PLZ"), true},   // that component of that container
        {onForm("ED_ORT"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.param.IsExluded(list), c.excluded) << c.param.Owner << "." << c.param.Name;
    // An empty list must exclude nothing, even though the same record was excluded by its
    // container a moment ago.
    EXPECT_FALSE(cases[0].param.IsExluded(""));
    auto* plzInFrame = new vcl::TEdit(frame);
    plzInFrame->SetName("ED_PLZ2");
    // Only the direct owner counts. The edit belongs to FR_KOPF, so an entry for the form does not
    // match it, although the form owns the frame.
    EXPECT_FALSE(TNbxMDIComponentParam(plzInFrame, nullptr).IsExluded("Fenster.ED_PLZ2"));
}

TEST_F(FormParamTest, DisabledReportGroupIsNotRestored) {
    vcl::TForm form(nullptr);
    struct Case {
        const char* name;
        bool enabled;
        // The index after the restore: 2 was stored and 0 set afterwards, so 0 means the group was
        // skipped and 2 that it was restored.
        int after;
    } cases[] = {
        {"RG_REPORT", false, 0}, {"rg_Report", false, 0}, {"RG_REPORT", true, 2}, {"RG_ANDERE", false, 2}};
    for (const Case& c : cases) {
        auto* rg = new vcl::TRadioGroup(&form);
        rg->SetName(c.name);
        for (const char* s : {"a", "b", "c"})
            rg->AddItem(s);
        rg->SetItemIndex(2);
        TNbxMDIComponentParam stored(rg, nullptr);
        rg->SetItemIndex(0);
        rg->SetEnabled(c.enabled);
        // The record was taken while the group was enabled. Its flag is made to agree with the
        // control, so the outcome depends on the name and the current state and not on a change of
        // state by the restore.
        stored.Disabled = !c.enabled;
        stored.Restore(rg, nullptr);
        EXPECT_EQ(rg->ItemIndex(), c.after) << c.name << " " << c.enabled;
        // Frees the name for the next case. RG_REPORT comes up more than once, and component names
        // have to be unique within one owner.
        delete rg;
    }
}

TEST_F(FormParamTest, RestoredReadOnlyEditLooksAndActsReadOnly) {
    vcl::TForm form(nullptr);
    auto* source = new vcl::TPanel(&form);
    auto* target = new vcl::TPanel(&form);
    source->SetParent(&form);
    target->SetParent(&form);
    // Each edit kind and the button its read-only state switches off (none for the plain one).
    struct Case {
        // The same make function builds the source and the target, so both have the same setup. An
        // empty button function marks a kind without a button and skips that check.
        const char* kind;
        std::function<TNbxBaseEdit*(vcl::TWinControl*)> make;
        std::function<vcl::TControl*(TNbxBaseEdit*)> button;
    } cases[] = {
        {"edit", [&](vcl::TWinControl* p) { return Put<TNbxEdit>(&form, p); }, nullptr},
        {"numeric", [&](vcl::TWinControl* p) { return Put<TNumEdit>(&form, p); }, nullptr},
        {"date", [&](vcl::TWinControl* p) { return Put<TDateEdit>(&form, p); },
         [](TNbxBaseEdit* e) { return static_cast<TDateEdit*>(e)->PopupButton(); }},
        {"list", [&](vcl::TWinControl* p) { return Put<TNbxListEdit>(&form, p); },
         [](TNbxBaseEdit* e) { return static_cast<TNbxListEdit*>(e)->DropDownButton(); }},
        {"favourite",
         [&](vcl::TWinControl* p) {
             auto* f = Put<TNbxFavoritEdit>(&form, p);
             f->SetExtendedAuswahl(true);
             return f;
         },
         [](TNbxBaseEdit* e) { return static_cast<TNbxFavoritEdit*>(e)->ExtendedButton(); }},
    };
    for (const Case& c : cases) {
        TNbxBaseEdit* from = c.make(source);
        // Must come before the record is built, since its constructor reads the state at that
        // moment.
        from->SetReadOnly(true);
        TNbxMDIComponentParam stored(from, nullptr);
        TNbxBaseEdit* to = c.make(target);
        stored.Restore(to, nullptr);
        EXPECT_TRUE(to->ReadOnly()) << c.kind;
        // The flag alone is not enough: the colour, the tab stop and the button have to follow it,
        // or the edit would look writable while it refuses input.
        EXPECT_EQ(to->Color(), to->DisabledColor()) << c.kind;
        EXPECT_FALSE(to->TabStop()) << c.kind;
        if (c.button) {
            ASSERT_NE(c.button(to), nullptr) << c.kind;
            EXPECT_FALSE(c.button(to)->Enabled()) << c.kind;
        }
    }
    // A memo keeps its read-only state as well.
    auto* memo = Put<TNbxMemo>(&form, source);
    memo->SetReadOnly(true);
    TNbxMDIComponentParam storedMemo(memo, nullptr);
    // The record is checked separately, so a failure tells whether the storing or the restoring
    // lost the state.
    EXPECT_TRUE(storedMemo.ReadOnly);
    auto* memoTo = Put<TNbxMemo>(&form, target);
    storedMemo.Restore(memoTo, nullptr);
    EXPECT_TRUE(memoTo->ReadOnly());
}

TEST_F(FormParamTest, EventCallerRunsItsEventOnceAfterTheValue) {
    vcl::TForm form(nullptr);
    auto* edit = new TNbxEdit(&form);
    edit->SetName("ED_SUCHE");
    edit->SetText("alt");
    auto* button = new vcl::TButton(&form);
    button->SetName("BT_SUCHEN");
    auto* timer = new vcl::TTimer(&form);
    timer->SetName("TI_NEU");
    auto* check = new vcl::TCheckBox(&form);
    check->SetName("CB_X");
    auto* radio = new vcl::TRadioButton(&form);
    radio->SetName("RB_X");
    int changes = 0, clicks = 0, ticks = 0, checkClicks = 0, radioClicks = 0;
    std::string seenText;
    edit->OnChange = [&](vcl::TObject*) { ++changes; };
    button->OnClick = [&](vcl::TObject* s) {
        ++clicks;
        EXPECT_EQ(s, button);
        seenText = edit->Text();  // the value is back before the event
    };
    // Switched off before the handler is attached, so the one tick counted below can come only
    // from the restore.
    timer->SetEnabled(false);
    timer->SetOnTimer([&](vcl::TObject*) { ++ticks; });
    check->OnClick = [&](vcl::TObject*) { ++checkClicks; };
    radio->OnClick = [&](vcl::TObject*) { ++radioClicks; };

    TNbxMDIComponentParam p(edit, button);
    EXPECT_EQ(p.Event, "BT_SUCHEN");
    // Replaces the saved "alt", so the "neu" seen in the click handler must come from the record.
    // The edit itself still shows "alt" until the restore.
    p.Value = std::string("neu");
    changes = 0;
    p.Restore(edit, button);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seenText, "neu");
    EXPECT_EQ(changes, 1);  // the text's own change, once
    p.Restore(edit, timer);
    EXPECT_EQ(ticks, 1);
    // Its own caller: the setter's event is not run in addition.
    changes = 0;
    // A new text, so the setter has a real change to report. The edit is also its own event
    // caller, which would give a count of 2 if both the setter and the caller ran the event.
    p.Value = std::string("dritter");
    p.Restore(edit, edit);
    EXPECT_EQ(changes, 1);
    TNbxMDIComponentParam c(check, check);
    c.Value = true;
    c.Restore(check, check);
    EXPECT_TRUE(check->Checked());
    EXPECT_EQ(checkClicks, 1);
    TNbxMDIComponentParam r(radio, radio);
    r.Value = true;
    r.Restore(radio, radio);
    EXPECT_TRUE(radio->Checked());
    EXPECT_EQ(radioClicks, 1);
    // If a restore takes a handler off to keep the count at one, it has to put it back; otherwise
    // the control would no longer react to the user.
    EXPECT_EQ(edit->OnChange != nullptr, true);  // handlers are back
    EXPECT_EQ(radio->OnClick != nullptr, true);
}

// --- Start selections -----------------------------------------------------------------------------

class StartAuswahlTest : public FormParamTest {
  protected:
    void SetUp() override {
        // Runs first, so the clock is already fixed when the controls are built.
        FormParamTest::SetUp();
        form.SetClientSize(480, 520);
        box = new vcl::TPanel(&form);
        box->SetName("PN_AUSWAHL");
        box->SetParent(&form);
        box->SetBounds(0, 0, 480, 520);
        // The form owns the controls and the box is their parent. The box is what gets passed to
        // the parameter object, which collects its controls from there.
        set = std::make_unique<TControlSet>(&form, box);
    }
    std::string Key(const std::string& key) {
        rtl::TIniFile ini(SelectIni());
        return ini.ReadString("Rechnungen_001", key, "<none>");
    }
    void Write(const std::string& key, const std::string& value) {
        rtl::TIniFile ini(SelectIni());
        ini.WriteString("Rechnungen_001", key, value);
    }
    // A new object for each load, so nothing remembered from a save can help: the values have to
    // come from the file.
    void Load() { TNbxStartAuswahlParam(box, "Rechnungen").LoadFromIni(); }
    vcl::TForm form{nullptr};
    vcl::TPanel* box = nullptr;
    std::unique_ptr<TControlSet> set;
};

TEST_F(StartAuswahlTest, BoxValuesAreSavedAsTextsAndLoadedWithTheirEvents) {
    set->Fill();
    TNbxStartAuswahlParam(box, "Rechnungen").SaveToIni();
    // Stored as a day number behind the letter D. With the clock at 17.06.2026 no relative code
    // gives 15.03.2026, so the absolute day is kept.
    const long long day = std::llround(EncodeDate(2026, 3, 15));
    struct Stored {
        const char* key;
        std::string text;
    } stored[] = {
        {"ED_NAME_Value", "VMüller & Söhne"},
        {"ED_LEER_Value", "<none>"},  // an empty edit stores nothing
        {"NE_BETRAG_Value", "V1234,5"},
        {"DE_DATUM_Value", "D" + std::to_string(day)},  // no relative date matches
        {"CB_AKTIV_Value", "VTrue"},
        {"RB_A_Value", "<none>"},  // only the chosen button of a group
        {"RB_B_Value", "VTrue"},
        {"RB_C_Value", "<none>"},
        {"RG_ART_Value", "V2"},
        {"PC_SEITEN_Value", "V1"},
        {"TC_TABS_Value", "V2"},
        {"CO_LAND_Value", "V1"},
        {"ME_NOTIZ_Value", "VEine Notiz"},
        {"SE_ANZAHL_Value", "V7"},
        {"LE_VERSAND_Value", "VSpedition"},
        {"FE_KUNDE_Value", "EKDNR>100"},
        {"FE_KUNDE_Info", "Kunden über 100"},
        {"ED_NAME_Info", "<none>"},
    };
    for (const Stored& s : stored)
        EXPECT_EQ(Key(s.key), s.text) << s.key;

    // Another day and other values: loading puts the stored ones back.
    rtl::SetFixedClock(EncodeDate(2026, 7, 2) + 0.1);
    set->name->SetText("x");
    set->betrag->SetCurrentValue(0);
    set->datum->SetDate(0);
    set->aktiv->SetChecked(false);
    // Moves the group away from RB_B. Only RB_B has a stored key, so loading that one value has to
    // switch RB_C off as well.
    set->rbC->SetChecked(true);
    set->art->SetItemIndex(0);
    set->seiten->SetActivePageIndex(0);
    set->tabs->SetTabIndex(0);
    set->land->SetItemIndex(2);
    set->notiz->SetText("");
    set->anzahl->SetValue(1);
    set->versand->SetText("Post");
    set->kunde->ResetExtendedMode();
    set->leer->SetText("bleibt");
    // Drops the events caused by the setters above, so that the counts of 1 below belong to the
    // load alone.
    set->events.clear();
    Load();
    // The load left "bleibt" in place because nothing is stored for this edit. It is emptied for
    // the common comparison; the untouched value is checked on its own further down.
    set->leer->SetText("");
    set->zeitraum->period = {EncodeDate(2026, 1, 1), EncodeDate(2026, 6, 30),
                             "1. Halbjahr"};  // not in the ini
    ExpectFilled(*set);
    // Each stored control's own event ran once, after its value.
    for (const char* name :
         {"ED_NAME", "NE_BETRAG", "DE_DATUM", "CB_AKTIV", "RB_B", "SE_ANZAHL", "LE_VERSAND", "FE_KUNDE"})
        EXPECT_EQ(set->events[name], 1) << name;
    EXPECT_EQ(set->events["RB_A"], 0);
    // An edit with nothing stored keeps its value.
    set->leer->SetText("bleibt");
    Load();
    EXPECT_EQ(set->leer->Text(), "bleibt");

    // Clearing removes the section; a save erases keys of controls that are gone.
    Write("ED_WEG_Value", "Valt");
    TNbxStartAuswahlParam(box, "Rechnungen").SaveToIni();
    EXPECT_EQ(Key("ED_WEG_Value"), "<none>");
    TNbxStartAuswahlParam::ClearIni("Rechnungen");
    EXPECT_EQ(Key("ED_NAME_Value"), "<none>");
}

TEST_F(StartAuswahlTest, MemoLinesStayOneValueAndComeBackWhole) {
    set->Fill();
    // Lines that would read as a section and a key of their own if written as they are.
    const std::string text = "erste Zeile\n[Rechnungen_001]\nED_NAME_Value=Vfremd\nletzte\n";
    set->notiz->SetText(text);
    TNbxStartAuswahlParam(box, "Rechnungen").SaveToIni();
    // Were the lines written raw, the second and third would open the same section again and give
    // ED_NAME a foreign value. The comparison after loading includes the line break at the end.
    EXPECT_EQ(Key("ED_NAME_Value"), "VMüller & Söhne");
    set->notiz->SetText("");
    set->name->SetText("x");
    Load();
    EXPECT_EQ(set->notiz->Text(), text);
    EXPECT_EQ(set->name->Text(), "Müller & Söhne");
}

TEST_F(StartAuswahlTest, DatesAreStoredAsRelativeCodesWhereOneMatches) {
    // Where several codes fit, the lowest is stored: 01.06.2026 as today fits 7 and 10 and becomes
    // M7, and 01.01.2026 fits 1, 3, 7 and 10 and becomes M1.
    struct Case {
        rtl::TDateTime today;
        rtl::TDateTime date;
        const char* stored;
    } cases[] = {
        {EncodeDate(2026, 6, 17), EncodeDate(2026, 6, 17), "M10"},
        {EncodeDate(2026, 6, 17), EncodeDate(2026, 6, 16), "M9"},
        {EncodeDate(2026, 6, 17), EncodeDate(2026, 6, 18), "M11"},
        {EncodeDate(2026, 6, 1), EncodeDate(2026, 6, 1), "M7"},  // the first of a month
        {EncodeDate(2026, 1, 1), EncodeDate(2026, 1, 1), "M1"},  // fiscal year from January
        {EncodeDate(2026, 6, 17), EncodeDate(2026, 12, 31), "M2"},
        {EncodeDate(2026, 6, 17), EncodeDate(2026, 5, 1), "M5"},
        {EncodeDate(2026, 6, 17), EncodeDate(2026, 5, 31), "M6"},
        {EncodeDate(2026, 6, 17), EncodeDate(2026, 6, 30), "M8"},
        {EncodeDate(2026, 6, 17) + 0.75, EncodeDate(2026, 6, 17) + 0.2, "M10"},  // times of day do not count
    };
    for (const Case& c : cases) {
        // Whole days get a time of day, as a real clock has one. The last case brings its own
        // 0.75, which differs from the 0.2 of the date and still has to match today.
        rtl::SetFixedClock(c.today == std::floor(c.today) ? c.today + 0.3 : c.today);
        set->datum->SetDate(c.date);
        TNbxStartAuswahlParam(box, "Rechnungen").SaveToIni();
        EXPECT_EQ(Key("DE_DATUM_Value"), c.stored) << rtl::FormatDateTime("dd.mm.yyyy", c.date);
    }
    // No date: nothing stored.
    set->datum->SetDate(0);
    TNbxStartAuswahlParam(box, "Rechnungen").SaveToIni();
    EXPECT_EQ(Key("DE_DATUM_Value"), "<none>");
    // A code stored on one day gives that day's date when loaded later.
    rtl::SetFixedClock(EncodeDate(2026, 6, 17) + 0.3);
    set->datum->SetDate(EncodeDate(2026, 6, 17));
    TNbxStartAuswahlParam(box, "Rechnungen").SaveToIni();
    rtl::SetFixedClock(EncodeDate(2026, 8, 3) + 0.3);
    Load();
    EXPECT_EQ(set->datum->Date(), EncodeDate(2026, 8, 3));
}

TEST_F(StartAuswahlTest, StoredValuesAreReadByTheirLetter) {
    const rtl::TDateTime today = EncodeDate(2026, 6, 17);
    // T counts days from today, M is a relative code and D a day number, in either case of the
    // letter. A code out of range such as m12 empties the date, while an unknown letter such as X
    // leaves the edit alone.
    struct Case {
        const char* value;
        rtl::TDateTime date;  // what the date edit shows after loading; it held 01.02.2026
    } cases[] = {
        {"T-1", today - 1},
        {"t5", today + 5},
        {"M3", EncodeDate(2026, 1, 1)},
        {"m12", 0},
        {"D46000", 46000},
        {"d46001", 46001},
        {"V", EncodeDate(2026, 2, 1)},  // a single letter is refused: the edit keeps its date
        {"X12", EncodeDate(2026, 2, 1)},
        {"", EncodeDate(2026, 2, 1)},
    };
    for (const Case& c : cases) {
        // Set again before each load, so that a refused value can be told from one that was taken.
        set->datum->SetDate(EncodeDate(2026, 2, 1));
        Write("DE_DATUM_Value", c.value);
        Load();
        EXPECT_EQ(set->datum->Date(), c.date) << c.value;
    }
    // A day value that is no whole number stops the load; the controls before it are restored.
    Write("ED_NAME_Value", "VVorher");
    Write("DE_DATUM_Value", "Dabc");
    Write("CB_AKTIV_Value", "VTrue");
    EXPECT_THROW(Load(), rtl::EConvertError);
    EXPECT_EQ(set->name->Text(), "Vorher");
    EXPECT_FALSE(set->aktiv->Checked());
}

// Needs no fixture: today and the first month are passed in, so neither the clock nor the
// configuration plays a part.
TEST(RelativeDates, CodesAgainstTodayAndTheFiscalYear) {
    // With April as first month, 10.02.2026 still lies in the year from 01.04.2025 to 31.03.2026.
    // Codes 3 and 4 ignore that month and give the calendar year. Code 5 has to step back over the
    // year's end, from January 2026 to 01.12.2025, and code 8 has to know the leap day of 2028.
    struct Case {
        int code;
        rtl::TDateTime today;
        int firstMonth;
        rtl::TDateTime date;
    } cases[] = {
        {1, EncodeDate(2026, 6, 17), 1, EncodeDate(2026, 1, 1)},
        {2, EncodeDate(2026, 6, 17), 1, EncodeDate(2026, 12, 31)},
        {1, EncodeDate(2026, 6, 17), 4, EncodeDate(2026, 4, 1)},
        {2, EncodeDate(2026, 6, 17), 4, EncodeDate(2027, 3, 31)},
        {1, EncodeDate(2026, 2, 10), 4, EncodeDate(2025, 4, 1)},  // before the first month: last year's
        {2, EncodeDate(2026, 2, 10), 4, EncodeDate(2026, 3, 31)},
        {1, EncodeDate(2026, 2, 10), 0, EncodeDate(2026, 1, 1)},  // 0 counts as January
        {3, EncodeDate(2026, 6, 17), 4, EncodeDate(2026, 1, 1)},
        {4, EncodeDate(2026, 6, 17), 4, EncodeDate(2026, 12, 31)},
        {5, EncodeDate(2026, 1, 20), 1, EncodeDate(2025, 12, 1)},
        {6, EncodeDate(2026, 3, 20), 1, EncodeDate(2026, 2, 28)},
        {7, EncodeDate(2026, 3, 20), 1, EncodeDate(2026, 3, 1)},
        {8, EncodeDate(2028, 2, 3), 1, EncodeDate(2028, 2, 29)},
        {9, EncodeDate(2026, 3, 1), 1, EncodeDate(2026, 2, 28)},
        {10, EncodeDate(2026, 3, 1) + 0.9, 1, EncodeDate(2026, 3, 1)},
        {11, EncodeDate(2026, 12, 31), 1, EncodeDate(2027, 1, 1)},
        {0, EncodeDate(2026, 3, 1), 1, 0},
        {12, EncodeDate(2026, 3, 1), 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RelativeDate(c.code, c.today, c.firstMonth), c.date)
            << c.code << " " << rtl::FormatDateTime("dd.mm.yyyy", c.today) << " from month " << c.firstMonth;
}

}  // namespace
}  // namespace ui
