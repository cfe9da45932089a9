// Pictures of the about box and the item-list editors, to judge their look. They are
// taken on a real display (the screenshot test in CTest runs this under Xvfb and names
// the folder in VELCON_SCREENSHOT_DIR); without that folder the test is skipped.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QWidget>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/About.h"
#include "ui/ColorItemFiles.h"
#include "ui/ItemFiles.h"

namespace ui {
namespace {

using vcl::testing::Pump;

class UiScreenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* dir = std::getenv("VELCON_SCREENSHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
        out = rtl::IncludeTrailingPathDelimiter(dir);
        ASSERT_TRUE(rtl::ForceDirectories(out));
        vcl::Application().SetTitle("Velcon - Varlo Shopanbindung");
    }
    void TearDown() override {
        FreeColorItemFileSingletons();
        FreeItemFileSingletons();
        SetProgramVersionInfo(std::nullopt);
    }
    // Shows the form, lets it paint, saves the picture and checks that something is on it.
    void Shoot(vcl::TForm& form, const std::string& name) {
        form.Show();
        Pump(300);
        Save(form.Widget(), name);
    }
    void Save(QWidget* widget, const std::string& name) {
        const QImage image = widget->grab().toImage();
        const std::string file = out + name;
        ASSERT_TRUE(image.save(QString::fromStdString(file)));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        EXPECT_GT(colours.size(), 8) << name << " looks empty";
        std::cout << "screenshot: " << file << std::endl;
    }

    std::string out;
    runtime::testing::SuiteInstallation env;
    vcl::ScopedScriptedDialogs& dialogs = env.dialogs;
};

TEST_F(UiScreenshots, AboutBoxAndItemListEditors) {
    TVersionInfo v;
    v.Major = 1;
    v.Minor = 0;
    v.Build = 42;
    v.Translation = "040704E4";
    v.Strings = {{"CompanyName", "Muster Software GmbH"},
                 {"FileDescription", "Velcon - Varlo Shopanbindung"},
                 {"FileVersion", "1.0.0.42"},
                 {"LegalCopyright", "(c) 2026 Muster Software GmbH"},
                 {"ProductName", "Velcon"},
                 {"LastCompiledTime", "31.12.2026 10:00:00"}};
    SetProgramVersionInfo(v);
    {
        std::unique_ptr<TAboutBox> box(vcl::CreateForm<TAboutBox>(nullptr));
        Shoot(*box, "about-standard.png");
        box->TogglePage();
        Shoot(*box, "about-details.png");
    }

    rtl::WriteFileAtomic(env.DirEntry(runtime::deDaten) + "VersandArten.Itm",
                         "nicht festgelegt\r\nPost\r\nSpedition\r\n\r\nAbholung\r\n");
    {
        std::unique_ptr<TEditItemFileDlg> dlg(vcl::CreateForm<TEditItemFileDlg>(nullptr));
        dlg->SetShowMandant(false);
        dlg->SetItemFile(VersandArtenList());
        Shoot(*dlg, "itemlist-editor.png");
    }

    std::string states;
    const char* texts[] = {"nicht festgelegt", "in Bearbeitung", "offen",    "abgeschlossen",
                           "gedruckt",         "abgerechnet",    "bestellt", "geliefert"};
    const char* marks[] = {"_FFFFFF", "K0000FF", "D00FFFF", "Q00FF00",
                           "KFF0000", "DFF00FF", "Q808080", "KFFFF00"};
    for (int i = 0; i < 8; ++i)
        states += std::string(marks[i]) + "|" + texts[i] + "\r\n";
    rtl::WriteFileAtomic(env.DirEntry(runtime::deDaten) + "DOKSTAT.ITM", states);
    {
        std::unique_ptr<TEditColorItemFileDlg> dlg(vcl::CreateForm<TEditColorItemFileDlg>(nullptr));
        dlg->SetShowMandant(false);
        dlg->SetItemFile(GetDokStati());
        Shoot(*dlg, "dokstat-editor.png");
    }

    // The 32 states of a suite, drawn into the drop-down list of a combo box.
    std::string all;
    const char* colors[] = {"FFFFFF", "FF0000", "00FF00", "0000FF", "FFFF00", "00FFFF", "FF00FF", "808080"};
    for (int i = 0; i < 32; ++i)
        all += std::string(1, "KDQ_"[i % 4]) + colors[i % 8] + "|Status " + std::to_string(i) + "\r\n";
    rtl::WriteFileAtomic(env.DirEntry(runtime::deDaten) + "DOKSTAT.ITM", all);
    FreeColorItemFileSingletons();
    {
        vcl::TForm form(nullptr);
        form.SetCaption("Status");
        form.SetClientSize(260, 40);
        auto* combo = new vcl::TComboBox(&form);
        combo->SetParent(&form);
        combo->SetBounds(8, 8, 240, 24);
        combo->SetStyle(vcl::TComboBoxStyle::csOwnerDrawFixed);
        combo->OnDrawItem = [combo](vcl::TWinControl*, int index, const vcl::TRect& rect,
                                    vcl::TOwnerDrawState) {
            GetDokStati()->DrawComboItem(combo, index, rect);
        };
        GetDokStati()->FillComboItems(combo);
        ASSERT_EQ(combo->ItemCount(), 32);
        combo->SetItemIndex(1);
        Shoot(form, "dokstat-combo-closed.png");
        auto* qcombo = static_cast<QComboBox*>(combo->Widget());
        qcombo->view()->setMinimumHeight(32 * 18);
        qcombo->showPopup();
        Pump(300);
        Save(qcombo->view()->window(), "dokstat-combo-open.png");
        qcombo->hidePopup();
    }
}

}  // namespace
}  // namespace ui
