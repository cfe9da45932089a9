#pragma once
// A window that takes part in a ribbon, for the ribbon's tests: a button panel (OK, Cancel,
// New, a printing button and one without handler), an action list with two commands, a tool
// bar without captions and a data source. Every handler counts its calls. The suite around
// it has client ribbons on and the maker's factory installed.

#include <gtest/gtest.h>

#include <QToolButton>
#include <map>
#include <memory>
#include <string>

#include "launcher/LauncherTest_testutil.h"
#include "launcher/NbxRibbon.h"
#include "launcher/NbxRibbonMaker.h"
#include "platform/ribbon/Action.h"
#include "platform/ribbon/DataSource.h"
#include "platform/ribbon/ToolBar.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/GlyphChanger.h"
#include "ui/NbxForm.h"

namespace launcher::testing {

// Client ribbons on; the style ini's booleans from `style` ("Section/Key").
class RibbonSuite : public runtime::testing::SuiteInstallation {
  public:
    RibbonSuite() { clientRibbons = true; }
    bool StyleBool(std::string_view section, std::string_view key, bool def) const override {
        auto it = style.find(std::string(section) + "/" + std::string(key));
        return it != style.end() ? it->second : def;
    }
    std::map<std::string, bool> style;
};

class TRibbonTestForm : public ui::TNbxBaseForm {
  public:
    explicit TRibbonTestForm(vcl::TComponent* owner = nullptr, bool withButtons = true)
        : ui::TNbxBaseForm(owner) {
        SetCaption("Ribbon-Testfenster");
        SetClientSize(720, 420);
        if (withButtons) MakeControls();
    }
    std::string ClassName() const override { return "TRibbonTestForm"; }
    bool UsesRibbon() override { return true; }
    bool CanUseThis(vcl::TComponent* c, ui::TNbxRibbonPage& page) override {
        // This window's action list takes part.
        if (dynamic_cast<ribbon::TActionList*>(c)) return true;
        // The base window leaves the text-search panel to the window.
        if (acceptSearchPanel && dynamic_cast<vcl::TPanel*>(c) && c->Name() == "Panel_FTSQuery") return true;
        return ui::TNbxBaseForm::CanUseThis(c, page);
    }
    void RibbonDataChanged(int v) override {
        ++dataChanged;
        ui::TNbxBaseForm::RibbonDataChanged(v);
    }
    void AddRibbonExtras(ui::TNbxRibbonInterface* ri) override {
        ++fills;
        if (duringFill) duringFill(ri);
    }

    void MakeControls() {
        Panel = new vcl::TPanel(this);
        Panel->SetName("Panel_Buttons");
        Panel->SetParent(this);
        Panel->SetBounds(0, 380, 720, 40);
        auto button = [&](auto* b, const char* name, const char* caption, int* counter) {
            b->SetName(name);
            b->SetCaption(caption);
            b->SetParent(Panel);
            if (counter) b->OnClick = [counter](vcl::TObject*) { ++*counter; };
            return b;
        };
        Ok = button(new vcl::TBitBtn(this), "Button_OK", "OK", &okClicks);
        Cancel = button(new vcl::TBitBtn(this), "Button_Cancel", "&Zurück", &cancelClicks);
        Neu = button(new vcl::TButton(this), "Button_Neu", "&Neu", &newClicks);
        Drucken = button(new vcl::TButton(this), "Button_Drucken", "&Drucken", &printClicks);
        button(new vcl::TButton(this), "Button_Stumm", "Stumm", nullptr);

        Actions = new ribbon::TActionList(this);
        Actions->SetName("ActionList1");
        Export = new ribbon::TAction(this);
        Export->SetName("Act_Export");
        Export->SetCaption("Exportieren");
        Export->SetCategory("Daten");
        Export->OnExecute = [this](vcl::TObject*) { ++exportRuns; };
        Export->SetActionList(Actions);
        auto* hidden = new ribbon::TAction(this);
        hidden->SetName("Act_Verborgen");
        hidden->SetCaption("Verborgen");
        hidden->SetCategory("Daten");
        hidden->SetVisible(false);
        hidden->OnExecute = [](vcl::TObject*) {};
        hidden->SetActionList(Actions);

        // Pictures of the client-ribbon set for the tool bar and the action list.
        for (int index : {20, 31, 45})
            Images.Add(ui::GetClientRibbonIcon(true, index, false));
        Actions->SetImages(&Images);
        Export->SetImageIndex(2);
        Bar = new ribbon::TToolBar(this);
        Bar->SetName("ToolBar1");
        Bar->SetParent(this);
        Bar->SetImages(&Images);
        auto tool = [&](const char* name, const char* caption, ribbon::TToolButtonStyle style, int* counter) {
            auto* b = new ribbon::TToolButton(this, Bar);
            b->SetName(name);
            b->SetCaption(caption);
            b->SetStyle(style);
            if (counter) b->OnClick = [counter](vcl::TObject*) { ++*counter; };
            return b;
        };
        tool("TB_Sep0", "", ribbon::TToolButtonStyle::tbsSeparator, nullptr);
        Filter = tool("TB_Filter", "Filter", ribbon::TToolButtonStyle::tbsButton, &filterClicks);
        Filter->SetImageIndex(0);
        tool("TB_Sep1", "", ribbon::TToolButtonStyle::tbsSeparator, nullptr);
        tool("TB_Sep2", "", ribbon::TToolButtonStyle::tbsSeparator, nullptr);
        tool("TB_Suchen", "Suchen", ribbon::TToolButtonStyle::tbsButton, &searchClicks)->SetImageIndex(1);

        Data = new ribbon::TDataSource(this);
        Data->SetName("DataSource1");
        Data->OnDataChange = [this](vcl::TObject*, const void*) { ++ownDataChanges; };
    }

    // The ribbon the maker made for this window, nullptr when none.
    TNbxRibbon* Ribbon() const {
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* r = dynamic_cast<TNbxRibbon*>(Components(i))) return r;
        return nullptr;
    }
    // The entry whose caption (as shown, "&" removed) is `caption`, nullptr when none.
    ribbon::TRibbonEntry* Entry(const std::string& caption) const {
        TNbxRibbon* r = Ribbon();
        if (!r) return nullptr;
        return r->FindEntry([&](ribbon::TRibbonEntry* e) {
            std::string c = e->ShownCaption();
            c.erase(std::remove(c.begin(), c.end(), '&'), c.end());
            return c == caption;
        });
    }
    // The entry of the command that stands for the component, nullptr when none.
    ribbon::TRibbonEntry* EntryOf(const vcl::TComponent* component) const {
        TNbxRibbon* r = Ribbon();
        if (!r) return nullptr;
        return r->FindEntry([&](ribbon::TRibbonEntry* e) {
            auto* a = dynamic_cast<TNbxClientAction*>(e->Action());
            return a && a->Item() && a->Item()->LinkedControl() == component;
        });
    }
    // Clicks the entry's button as the user does.
    bool ClickEntry(const std::string& caption) const { return Click(Entry(caption)); }
    bool ClickEntryOf(const vcl::TComponent* component) const { return Click(EntryOf(component)); }
    static bool Click(ribbon::TRibbonEntry* e) {
        auto* b = e ? qobject_cast<QAbstractButton*>(e->Widget()) : nullptr;
        if (!b) return false;
        b->click();
        return true;
    }

    ribbon::TImageList Images{16};
    vcl::TPanel* Panel = nullptr;
    vcl::TBitBtn* Ok = nullptr;
    vcl::TBitBtn* Cancel = nullptr;
    vcl::TButton* Neu = nullptr;
    vcl::TButton* Drucken = nullptr;
    ribbon::TActionList* Actions = nullptr;
    ribbon::TAction* Export = nullptr;
    ribbon::TToolBar* Bar = nullptr;
    ribbon::TToolButton* Filter = nullptr;
    ribbon::TDataSource* Data = nullptr;
    std::function<void(ui::TNbxRibbonInterface*)> duringFill;
    bool acceptSearchPanel = false;
    int okClicks = 0, cancelClicks = 0, newClicks = 0, printClicks = 0, exportRuns = 0, filterClicks = 0,
        searchClicks = 0, dataChanged = 0, ownDataChanges = 0, fills = 0;
};

// The suite and the maker's factory for one test.
class RibbonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureApplication();
        InitNbxRibbonMaker();
    }
    void TearDown() override { FinalizeNbxRibbonMaker(); }
    // The description the maker keeps for the window.
    TNbxRibbonMakerInterface* Interface(ui::TNbxBaseForm& form) const {
        auto* maker = dynamic_cast<TNbxRibbonMaker*>(vcl::FindControl(form.RibbonMaker()));
        return maker ? maker->FindInterface(&form, false) : nullptr;
    }
    RibbonSuite suite;
};

}  // namespace launcher::testing
