// The column settings dialog scripted offscreen over the test table: what it lists, what OK
// writes and how the table reads it back.

#include "tables/FieldConfDlg.h"

#include <gtest/gtest.h>

#include "tables/TestTables_testutil.h"

namespace tables {
namespace {

using namespace testing;
using TCol = TNbxTable::TColumnSetting;

// Writes the column lines before the table is opened, so that opening it finds them. The parts of
// a line are T or F for visible, then the field, its label and its width; here ORT comes first and
// NR is hidden.
class FieldConfDlgTest : public TablesTest {
  protected:
    void SetUp() override {
        TablesTest::SetUp();
        services.ControlIni().WriteString("Test", "0", "T;ORT;Ort;25");
        services.ControlIni().WriteString("Test", "1", "T;NAME;Name;12");
        services.ControlIni().WriteString("Test", "2", "F;NR;Nummer;8");
        // Lines beyond the new list must not survive it.
        for (int j = 3; j <= 20; ++j)
            services.ControlIni().WriteString("Test", std::to_string(j), "T;MENGE;Menge;6");
        t = NewTable();
        ASSERT_TRUE(t->Open());
    }
    // Gives at most the first n names, so a test can check the start of the order without listing
    // each field of the table.
    static std::vector<std::string> Names(const std::vector<TCol>& cols, std::size_t n) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < n && i < cols.size(); ++i)
            out.push_back(cols[i].name);
        return out;
    }
    std::unique_ptr<TTestTable> t;
};

TEST_F(FieldConfDlgTest, OkAppliesAndWritesVisibilityOrderLabelAndWidth) {
    const std::vector<TCol> before = t->ColumnSettings();
    for (const TCol& c : before)  // fields the schema hides are never offered
        EXPECT_TRUE(c.name != "HIST" && c.name != "BILD") << c.name;
    ASSERT_EQ(Names(before, 1), (std::vector<std::string>{"ORT"}));
    // The position of a field in a list of settings, or -1 when it is missing.
    auto at = [&](const std::vector<TCol>& cols, const char* name) {
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (cols[i].name == name) return static_cast<int>(i);
        return -1;
    };
    const int nrAt = at(before, "NR"), nameAt = at(before, "NAME");
    // Together the two checks rule out -1 for both fields. They also make sure that NAME lies
    // above NR, so moving NR to the top pushes NAME down by exactly one line.
    ASSERT_GT(nrAt, nameAt);
    ASSERT_GT(nameAt, 0);

    void* handedData = nullptr;
    TNbxTable* handedTable = nullptr;
    int calls = 0;
    int tag = 0;
    // Has to be queued before ShowFieldConfDlg, which runs the script while the dialog is shown.
    dialogs->QueueModal([&](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TFieldConfDlg&>(f);
        vcl::TCheckListBox* list = dlg.List_Fields;
        EXPECT_EQ(list->ItemCount(), static_cast<int>(before.size()));
        EXPECT_EQ(list->Items(0), "Ort");
        EXPECT_TRUE(list->Checked(0));
        EXPECT_FALSE(list->Checked(nrAt));
        EXPECT_FALSE(dlg.Button_Up->Enabled());

        list->UserToggles(nrAt);  // NR visible
        list->SetItemIndex(nrAt);
        // One click moves the line up by one and the selection goes with it, so nrAt clicks bring
        // NR from position nrAt to 0.
        for (int i = 0; i < nrAt; ++i)
            dlg.Button_Up->Click();  // NR to the top
        EXPECT_EQ(list->ItemIndex(), 0);
        EXPECT_EQ(list->Items(1), "Ort");
        // The typed text is added to the label "Nummer" already in the edit.
        dlg.Edit_Label->UserTypes(" (Kunde; Lieferant)");  // a ";" may not split the line
        dlg.Edit_Width->SetText("x");
        EXPECT_FALSE(dlg.Button_Ok->Enabled());  // no width the settings can hold
        dlg.Edit_Width->SetText("300");
        EXPECT_FALSE(dlg.Button_Ok->Enabled());
        dlg.Edit_Width->SetText("10");
        EXPECT_TRUE(dlg.Button_Ok->Enabled());
        // NR has passed NAME on its way up, so NAME is now one line further down than in the list
        // taken before.
        list->SetItemIndex(nameAt + 1);
        EXPECT_EQ(dlg.Edit_Label->Text(), "Name");
        list->UserToggles(nameAt + 1);  // NAME hidden
        dlg.Button_Ok->Click();
        // The click on OK has already set the dialog's result and that one counts, so the call
        // below still returns true.
        return vcl::mrCancel;
    });
    EXPECT_TRUE(ShowFieldConfDlg(
        t.get(),
        [&](void* d, TNbxTable* tab) {
            ++calls;
            handedData = d;
            handedTable = tab;
        },
        &tag));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(handedData, &tag);
    EXPECT_EQ(handedTable, t.get());

    // The fields now show it.
    TField& nr = t->FieldByName("NR");
    EXPECT_TRUE(nr.Visible);
    EXPECT_EQ(nr.Index, 0);
    EXPECT_EQ(nr.DisplayLabel(), "Nummer (Kunde; Lieferant)");
    EXPECT_EQ(nr.DisplayWidth(), 10);
    EXPECT_FALSE(t->FieldByName("NAME").Visible);
    EXPECT_EQ(t->FieldByName("NAME").Index, nameAt + 1);

    // The lines as written, the old longer list gone.
    auto& ini = services.ControlIni();
    // Semicolons separate the parts of a line, so the one in the label is written here as a comma.
    // The exact label is kept in the table's own ini, checked below, and a table opened afresh
    // shows it with the semicolon again.
    EXPECT_EQ(ini.ReadString("Test", "0", ""), "T;NR;Nummer (Kunde, Lieferant);10");
    EXPECT_EQ(ini.ReadString("Test", "1", ""), "T;ORT;Ort;25");
    EXPECT_EQ(ini.ReadString("Test", std::to_string(nameAt + 1), ""), "F;NAME;Name;12");
    const std::size_t n = before.size();
    // The n columns fill the keys 0 to n-1, so key n is the first that has to be empty.
    EXPECT_NE(ini.ReadString("Test", std::to_string(n - 1), ""), "");
    EXPECT_EQ(ini.ReadString("Test", std::to_string(n), ""), "");
    EXPECT_EQ(ini.ReadString("Test", "20", ""), "");
    EXPECT_EQ(t->TableIni().ReadString("DisplayLabel", "NR", ""), "Nummer (Kunde; Lieferant)");

    // A table opened afresh reads them back alike, and so do the selection dialogs.
    auto again = NewTable();
    ASSERT_TRUE(again->Open());
    EXPECT_EQ(again->ColumnSettings(), t->ColumnSettings());
    std::vector<TSQLFieldObj> optics;
    // The optics are what the selection dialogs get: NR comes first with its new label and width,
    // and the hidden NAME is left out.
    again->SQLGetFieldOptics(optics, true, 0, "");
    ASSERT_GE(optics.size(), 2u);
    EXPECT_EQ(optics[0].FieldName, "NR");
    EXPECT_EQ(optics[0].DL, "Nummer (Kunde; Lieferant)");
    EXPECT_EQ(optics[0].DW, 10);
    for (const TSQLFieldObj& o : optics)
        EXPECT_NE(o.FieldName, "NAME");
}

TEST_F(FieldConfDlgTest, CancelWritesNothing) {
    int calls = 0;
    // FieldConfigDlg hands this callback on to the dialog function, so a count of zero shows that
    // cancelling skips it.
    t->OnFieldDlgOK = [&](void*, TNbxTable*) { ++calls; };
    dialogs->QueueModal([&](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TFieldConfDlg&>(f);
        // Changes both a check and a label, so that Cancel has something to discard.
        dlg.List_Fields->UserToggles(0);
        dlg.Edit_Label->UserTypes("x");
        return vcl::mrCancel;
    });
    t->FieldConfigDlg();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(services.ControlIni().ReadString("Test", "0", ""), "T;ORT;Ort;25");
    EXPECT_EQ(services.ControlIni().ReadString("Test", "20", ""), "T;MENGE;Menge;6");
    EXPECT_TRUE(t->FieldByName("ORT").Visible);
    EXPECT_EQ(t->FieldByName("ORT").DisplayLabel(), "Ort");
}

TEST_F(FieldConfDlgTest, StandardPutsBackTheSchemasColumns) {
    // These come from the schema and not from the lines written in SetUp: NR leads instead of ORT,
    // and NAME is 20 wide instead of 12.
    const std::vector<TCol> std = t->StdColumnSettings();
    ASSERT_EQ(Names(std, 4), (std::vector<std::string>{"NR", "PRAEFIX", "NAME", "ORT"}));
    EXPECT_EQ(std[0], (TCol{"NR", "Nummer", 8, true}));
    EXPECT_EQ(std[1], (TCol{"PRAEFIX", "Präfix", 2, false}));
    EXPECT_EQ(std[2], (TCol{"NAME", "Name", 20, true}));
    EXPECT_EQ(std[3], (TCol{"ORT", "Ort", 20, true}));  // no width in the schema: the field's
    bool menge = false;
    for (const TCol& c : std)
        if (c.name == "MENGE") menge = !c.visible;
    // The flag also stays false when MENGE is missing, so this proves that the field is offered
    // and that it is hidden.
    EXPECT_TRUE(menge);

    int calls = 0;
    t->OnFieldDlgOK = [&](void*, TNbxTable* tab) { calls += tab == t.get(); };
    dialogs->QueueModal([&](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TFieldConfDlg&>(f);
        dlg.Button_Standard->Click();
        // Checked before the dialog closes: the button alone has already replaced the list.
        EXPECT_EQ(dlg.Columns(), std);
        EXPECT_EQ(dlg.List_Fields->Items(0), "Nummer");
        // No button has set a result here, so this value is what confirms the dialog.
        return vcl::mrOk;
    });
    t->FieldConfigDlg();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t->ColumnSettings(), std);
    EXPECT_EQ(services.ControlIni().ReadString("Test", "0", ""), "T;NR;Nummer;8");
}

}  // namespace
}  // namespace tables
