// Pictures of the document selection dialog on an offer list and a project list, filled as a
// user would, to judge its look. Taken on a real display (the CTest entry register_screenshots
// runs this under Xvfb and names the folder in VELCON_SCREENSHOT_DIR); without that folder the
// test is skipped.

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "documents/DokAusw.h"
#include "documents/DokTest_testutil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Screenshot_testutil.h"

namespace documents {
namespace {

class TShotLibrary : public testing::TDokLibrary {
  public:
    // This is the only account, and the combo's first item is empty, so SetItemIndex(1) in the
    // test picks exactly this entry for the picture.
    void BraskoFillKonten(rtl::TStringList& list) override {
        list.Clear();
        list.Add("8400 Erlöse 19%");
    }
};

class RegisterScreenshots : public testing::RegisterTest {
  protected:
    // GTEST_SKIP and a failed ASSERT both leave SetUp at once, and the test body is then not run.
    // The folder is settled first, so a run without one never reaches the base SetUp. An empty
    // variable counts the same as a missing one.
    void SetUp() override {
        const char* dir = std::getenv("VELCON_SCREENSHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
        // Shoot appends the file name directly to this string, so it has to end in a delimiter.
        out = rtl::IncludeTrailingPathDelimiter(dir);
        ASSERT_TRUE(rtl::ForceDirectories(out));
        RegisterTest::SetUp();
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtAng, "jjmm-nnnn");
        options.SetDokTypEntry(runtime::dteDokNrMask, runtime::dtProj, "Pjjmm-nnnn");
    }
    void Shoot(vcl::TForm& form, const std::string& name) { vcl::testing::ShootForm(form, out + name, name); }
    void AddRow(TNbxDokumentTable& t, const char* id, const char* name) {
        t.SetSpeedMode(true);
        ASSERT_TRUE(t.AppendBlank());
        t.ReplaceString("ID", id);
        t.ReplaceString("NAME", name);
        // Every row is dated 01.09.2021, which lies in the date range typed into the dialog and
        // fits the numbers: AV90001 reads 2109-0001 in the offer mask.
        t.ReplaceDate("DATUM", rtl::EncodeDate(2021, 9, 1));
        ASSERT_TRUE(t.Commit());
        t.SetSpeedMode(false);
    }
    std::string out;
    TShotLibrary shotLib;
};

TEST_F(RegisterScreenshots, DocumentSelectionDialog) {
    auto t = OpenRegister();
    AddRow(*t, "1", "AV90001");
    AddRow(*t, "1", "AV90042");
    AddRow(*t, "0", "PV90001");
    ASSERT_TRUE(t->SetOrder(kDokKindGroupTags[runtime::dtAng]));
    // Record 1 is an offer. The dialog takes its kind from the current row when the table is
    // bound, so the row must be chosen before SetTable.
    ASSERT_TRUE(t->Go(1));
    TDokAuswDlg dlg(nullptr);
    dlg.SetTable(t.get());
    dlg.DateEdit_DatumVon->UserTypes("01.09.2021");
    dlg.DateEdit_DatumBis->UserTypes("30.09.2021");
    dlg.NbxEdit_Kunde->UserTypes("00123");
    dlg.NbxComboBox_Status->SetItemIndex(1);
    Shoot(dlg, "document-dialog-allgemein.png");
    dlg.PageControl->SetActivePageIndex(1);
    dlg.NbxComboBox_Konto->SetItemIndex(1);
    Shoot(dlg, "document-dialog-weiteres.png");
    dlg.PageControl->SetActivePageIndex(2);
    dlg.NbxEdit_Zusatz[0]->UserTypes("Dach \"Nord\"");
    Shoot(dlg, "document-dialog-zusatz.png");

    ASSERT_TRUE(t->SetOrder(kDokKindGroupTags[runtime::dtProj]));
    ASSERT_TRUE(t->Go(3));
    TDokAuswDlg projects(nullptr);
    projects.SetTable(t.get());
    projects.CheckBox_ProjUnfinished->SetChecked(true);
    // Called with the box as sender so that the dependent date fields follow the check. The key
    // date then takes the current date, so this picture changes with the day it is taken.
    projects.FilterChanged(projects.CheckBox_ProjUnfinished);
    Shoot(projects, "document-dialog-projekte.png");
}

}  // namespace
}  // namespace documents
