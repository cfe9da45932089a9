// Pictures of the warehouse selection dialogs, filled as a user would: the stock articles (also
// in the order-proposal mode), the reservations and the history, to judge their look. Taken on a real display
// (the CTest entry warehouse_dialog_screenshots runs this under Xvfb and names the folder in
// VELCON_SCREENSHOT_DIR); without that folder the test is skipped.

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "documents/TabPers.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/Screenshot_testutil.h"
#include "warehouse/LaHistAusw.h"
#include "warehouse/LaPosAusw.h"
#include "warehouse/LaResAusw.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

// Each test sets the dialog's controls directly and then shoots it. No picture is compared with a
// stored one; the result is for the eye.
class StockDialogScreenshots : public testing::WarehouseTest {
  protected:
    // The folder is checked before the base SetUp, so a skipped run sets up no warehouse. `out`
    // ends in a separator because Shoot simply appends the file name.
    void SetUp() override {
        const char* dir = std::getenv("VELCON_SCREENSHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
        out = rtl::IncludeTrailingPathDelimiter(dir);
        ASSERT_TRUE(rtl::ForceDirectories(out));
        WarehouseTest::SetUp();
        // Sample locations and suppliers, given before a dialog exists so that there is something
        // to select besides a first "all" entry.
        lib.lagerorte = {"001 Halle 1", "002 Halle 2"};
        lib.lieferantenText = " ABC Werkzeughandel\r\n XYZ Schrauben\r\n";
    }
    void Shoot(vcl::TForm& form, const std::string& name) { vcl::testing::ShootForm(form, out + name, name); }
    std::string out;
};

TEST_F(StockDialogScreenshots, StockArticleDialog) {
    BuildWarehouse();
    TLaRefRec group{};
    group.Prfx = "###";
    group.Nr = "0000000002";
    group.Typ = "M";
    group.KurzText = "Bohrer";
    // Stands in for the group picker: it answers by sending the address of `group` to the window
    // that asked. SendMessage returns after the message is handled, so the local record outlives
    // its use.
    pos->OnShowGroupDlg = [&](vcl::TObject*, runtime::TBraskoCallRec* rec) {
        vcl::SendMessage(rec->Owner, WM_LAREFREC, reinterpret_cast<vcl::WPARAM>(&group), 0);
        return true;
    };
    TLaPosAuswDlg dlg(nullptr);
    dlg.SetTable(pos.get());
    dlg.ChkB_BstPositive->SetChecked(true);
    dlg.ChkB_LastAbBefore->SetChecked(true);
    dlg.DE_LastAbBefore->SetDate(kToday);
    dlg.ChkB_MidEKGreater->SetChecked(true);
    dlg.NE_MidEKValue->SetCurrentValue(25);
    dlg.NbxCB_Lief->SetItemIndex(1);
    dlg.NbxE_NrVon->UserTypes("M001");
    dlg.NbxE_NrBis->UserTypes("M020");
    dlg.NbxE_GroupButtonClick(nullptr);
    dlg.FilterChanged(nullptr);
    Shoot(dlg, "stock-article-dialog.png");

    // A second dialog on the same table, so that nothing entered in the first shows in this
    // picture.
    TLaPosAuswDlg proposal(nullptr);
    proposal.SetTable(pos.get());
    proposal.SetBstProposalMode();
    proposal.NbxCB_Ort->SetItemIndex(1);
    proposal.NbxCB_OrtClick(nullptr);
    Shoot(proposal, "stock-article-dialog-bestellvorschlag.png");
}

TEST_F(StockDialogScreenshots, ReservationAndHistoryDialogs) {
    BuildWarehouse();
    // The history dialog labels its project edit with this entry, read when it is built and again
    // when it is filled from the table.
    options.SetStringEntry(runtime::seNameOfKtr, "Kostenträger");
    // The number is padded to nine characters, followed by a blank and the name, which is the form
    // the staff combo's text is split from.
    lib.personalText[0] = "0007      Maria Muster\r\n";
    TLaResAuswDlg reservations(nullptr);
    reservations.SetTable(res.get());
    reservations.NbxCB_Lief->SetItemIndex(1);
    reservations.NbxE_NrVon->UserTypes("M001");
    reservations.DE_ThisDayValid->SetDate(kToday);
    reservations.ChkB_OldOnly->SetChecked(true);
    reservations.DE_ExpiredBefore->SetDate(kToday - 7);
    reservations.FilterChanged(reservations.ChkB_OldOnly);
    Shoot(reservations, "reservation-dialog.png");

    // Opened and closed just to have the table created in the test's directory.
    documents::TNbxPersTable staff(services.dir);
    staff.AutoCreate = true;
    ASSERT_TRUE(staff.Open());
    staff.Close();
    // Declared before the dialog and therefore destroyed after it, as the dialog works on this
    // table.
    TNbxLaHistTable hist(services.dir);
    hist.AutoCreate = true;
    ASSERT_TRUE(hist.Open());
    TLaHistAuswDlg history(nullptr);
    history.SetTable(&hist);
    // Index 0 is "<alle Lagerorte>", so 1 is the first real location. Selections follow SetTable
    // because InitFromTable refills the combos and returns them to index 0.
    history.NbxCB_Ort->SetItemIndex(1);
    // Dates count in days, so this is a range of the last 30 days.
    history.DE_Von->SetDate(kToday - 30);
    history.DE_Bis->SetDate(kToday);
    history.NbxCB_QID->SetItemIndex(2);
    history.NbxE_Fremd->UserTypes("LS-4711");
    Shoot(history, "history-dialog.png");
}

}  // namespace
}  // namespace warehouse
