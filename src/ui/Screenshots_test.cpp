// Pictures of the about box and the item-list editors, to judge their look. They are
// taken on a real display (the screenshot test in CTest runs this under Xvfb and names
// the folder in VELCON_SCREENSHOT_DIR); without that folder the test is skipped.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QWidget>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "ui/About.h"
#include "ui/ColorItemFiles.h"
#include "ui/DataDirEnv_testutil.h"
#include "ui/ItemFiles.h"

namespace ui {
namespace {

void Pump(int ms) {
    QElapsedTimer t;
    t.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } while (t.elapsed() < ms);
}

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
        const QImage image = form.Widget()->grab().toImage();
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
    test::TDataDirEnv env;
    vcl::ScopedScriptedDialogs dialogs;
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

    rtl::WriteFileAtomic(env.GetDirEntry(runtime::deDaten) + "VersandArten.Itm",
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
    rtl::WriteFileAtomic(env.GetDirEntry(runtime::deDaten) + "DOKSTAT.ITM", states);
    {
        std::unique_ptr<TEditColorItemFileDlg> dlg(vcl::CreateForm<TEditColorItemFileDlg>(nullptr));
        dlg->SetShowMandant(false);
        dlg->SetItemFile(GetDokStati());
        Shoot(*dlg, "dokstat-editor.png");
    }
}

}  // namespace
}  // namespace ui
