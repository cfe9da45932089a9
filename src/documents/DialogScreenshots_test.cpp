// Pictures of the material and personnel selection dialogs, filled as a user would, to judge
// their look. Taken on a real display (the screenshot test in CTest runs this under Xvfb and
// names the folder in VELCON_SCREENSHOT_DIR); without that folder the test is skipped.

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "documents/DokTest_testutil.h"
#include "documents/MatAusw.h"
#include "documents/PersAusw.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Screenshot_testutil.h"

namespace documents {
namespace {

// Supplies a single account, so an account list filled from this library has the same one entry in
// each run.
class TShotLibrary : public testing::TDokLibrary {
  public:
    // Clearing first makes the result independent of what the caller's list already held.
    void BraskoFillKonten(rtl::TStringList& list) override {
        list.Clear();
        list.Add("8400 Erlöse 19%");
    }
};

class DocumentsScreenshots : public testing::DocumentsTest {
  protected:
    // The folder is checked before the base set-up, so a skipped run leaves this method early and
    // doesn't reach DocumentsTest::SetUp.
    void SetUp() override {
        const char* dir = std::getenv("VELCON_SCREENSHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
        // Shoot joins folder and file name by plain concatenation, so the trailing delimiter has
        // to be there.
        out = rtl::IncludeTrailingPathDelimiter(dir);
        ASSERT_TRUE(rtl::ForceDirectories(out));
        DocumentsTest::SetUp();
    }
    // The name serves both as the file name under the output folder and as the label handed to
    // ShootForm.
    void Shoot(vcl::TForm& form, const std::string& name) { vcl::testing::ShootForm(form, out + name, name); }
    std::string out;
    TShotLibrary shotLib;
};

TEST_F(DocumentsScreenshots, MaterialDialog) {
    shotLib.lieferantenText = " 001 Elektro Abel\r\n 007 Rohrhandel Zoll\r\n";
    TNbxMatTable t(services.dir);
    t.AutoCreate = true;
    ASSERT_TRUE(t.Open());
    TMatAuswDlg dlg(nullptr);
    dlg.SetTable(&t);
    dlg.NbxComboBox_Lieferant->SetItemIndex(2);
    dlg.FilterChanged(dlg.NbxComboBox_Lieferant);
    dlg.NbxEdit_VonNr->UserTypes("R100");
    dlg.NbxEdit_BisNr->UserTypes("R199");
    dlg.NbxEdit_Such->UserTypes("ROHR");
    dlg.NbxEdit_Gruppe->SetText("Rohre 1/2\"");
    // The edit only shows text, so the group list is set by hand beside it; its first entry
    // matches the shown text.
    dlg.GrpList = {"Rohre 1/2\"", "007R100"};
    dlg.FilterChanged(dlg.NbxEdit_Gruppe);
    Shoot(dlg, "material-dialog-allgemein.png");
    dlg.PageControl->SetActivePageIndex(1);
    dlg.NbxEdit_HauptWG->UserTypes("S");
    dlg.CheckBox_NoFestpreis->SetChecked(true);
    Shoot(dlg, "material-dialog-weiteres.png");
}

TEST_F(DocumentsScreenshots, PersonnelDialog) {
    lib.zeitRegimeText = " F01 Frühschicht\r\n";
    TNbxPersTable t(services.dir);
    t.AutoCreate = true;
    ASSERT_TRUE(t.Open());
    // The record is written and committed before the dialog gets the table, so SetTable already
    // finds an employee with values to offer.
    t.SetSpeedMode(true);
    ASSERT_TRUE(t.AppendBlank());
    t.ReplaceString("ID", "M");
    t.ReplaceString("TAETIGKEIT", "Monteur");
    t.ReplaceString("LOHNGR", "L2");
    t.ReplaceString("QUALI", "Geselle");
    t.Commit();
    t.SetSpeedMode(false);
    TPersAuswDlg dlg(nullptr);
    dlg.SetTable(&t);
    dlg.NbxComboBox_Taetigkeit->SetItemIndex(1);
    // Both limits together span the whole of 2024.
    dlg.DateEdit_EintrittVon->SetDate(rtl::EncodeDate(2024, 1, 1));
    dlg.DateEdit_EintrittBis->SetDate(rtl::EncodeDate(2024, 12, 31));
    dlg.CheckBox_NoInaktiv->SetChecked(true);
    dlg.FilterChanged(dlg.CheckBox_NoInaktiv);
    Shoot(dlg, "personnel-dialog-allgemein.png");
    // Page indexes start at 0, so this is the second page.
    dlg.PageControl->SetActivePageIndex(1);
    dlg.NbxEdit_Zusatz[0]->UserTypes("Führerschein B");
    Shoot(dlg, "personnel-dialog-zusatz.png");
}

}  // namespace
}  // namespace documents
