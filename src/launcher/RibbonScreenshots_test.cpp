/*
 * Renders the customise dialog to PNG files from made-up ribbon data, so no window with a ribbon
 * has to be built. The helpers put together commands, groups and pictures into one source, which
 * the test hands to a new dialog for each shot. The picture is taken by a script that runs while
 * the dialog is modal, and it must hold more than a handful of colours. Without the output
 * directory in the environment the test is skipped.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QSet>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "launcher/LauncherTest_testutil.h"
#include "launcher/NbxRibbonCustomize.h"
#include "launcher/RibbonTestWindow_testutil.h"
#include "platform/rtl/Files.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace launcher {
namespace {

// A coloured square as a command's picture.
QImage Tile(QRgb colour) {
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(colour);
    return img;
}

// The image number is an index into the source's picture list, and -1 means no picture.
// Visibility, size and the group mark keep their defaults; the caller changes them where needed.
TRibbonCustomizeCommand Command(const char* name, const char* caption, int image, const char* hint = "") {
    TRibbonCustomizeCommand c;
    c.ActionName = name;
    c.Caption = caption;
    c.ImageIndex = image;
    c.Hint = hint;
    return c;
}

// Covers the variants the dialog has to draw: a hidden command, a whole group on the toolbar, a
// large button, a command without picture and an action that is on no tab.
TRibbonCustomizeSource Ribbon() {
    TRibbonCustomizeSource r;
    TRibbonCustomizeTab start;
    start.Groups = {
        {"Datei",
         {Command("Save", "&Speichern", 0, "Speichert den Beleg."), Command("Print", "Drucken", 1),
          Command("Preview", "Vorschau", 2, "Zeigt die Seiten z.B. vor dem Druck.")}},
        {"Bearbeiten",
         {Command("New", "Neu", 3), Command("Change", "Ändern", 4), Command("Delete", "Löschen", 5)}},
        {"Weiteres", {Command("Export", "Exportieren", 6), Command("Mail", "E-Mail", -1)}},
    };
    r.Tabs = {start};
    // A group has no action name; its caption matches the group "Weiteres" of the tab above.
    TRibbonCustomizeCommand group = Command("", "Weiteres", -1);
    group.IsGroup = true;
    TRibbonCustomizeCommand hidden = Command("Print", "Drucken", 1);
    hidden.Visible = false;
    r.Toolbar = {Command("Save", "&Speichern", 0, "Speichert den Beleg."), hidden, group};
    TRibbonCustomizeCommand large = Command("New", "Neu", 3);
    large.Large = true;
    r.CustomPage = {{"Mein Menü", {large, Command("Export", "Exportieren", 6)}}};
    TRibbonCustomizeAction about;
    about.Name = "About";
    about.Caption = "Info";
    about.Hint = "Zeigt die Programmversion.";
    r.Actions = {about};
    // Seven colours serve the image numbers 0 to 6 used above; a command with a higher number
    // needs a further colour here.
    for (QRgb c : {0xFF3E6AAAu, 0xFF6E1500u, 0xFF2E8B57u, 0xFFDAA520u, 0xFF4682B4u, 0xFFB22222u, 0xFF808000u})
        r.Images.push_back(Tile(c));
    return r;
}

class RibbonDialogScreenshots : public testing::RibbonTest {};

// The customise dialog as the user sees it: with its own buttons where there is no ribbon,
// and in both modes with the ribbon that carries its commands.
TEST_F(RibbonDialogScreenshots, CustomizeDialog) {
    const char* out = std::getenv("VELCON_SCREENSHOT_DIR");
    if (!out || !*out) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
    ASSERT_TRUE(rtl::ForceDirectories(out));
    // The dialog receives the address of this object, so it is made outside the loop and outlives
    // every dialog.
    const TRibbonCustomizeSource ribbon = Ribbon();
    struct Shot {
        bool withRibbon, qap;
        const char* file;
    };
    for (const Shot& shot : {Shot{false, false, "ribbon-customize-quick-access.png"},
                             Shot{true, false, "ribbon-customize-quick-access-ribbon.png"},
                             Shot{true, true, "ribbon-customize-custom-page-ribbon.png"}}) {
        const bool qap = shot.qap;
        // Set before the dialog is constructed, so that the dialog is built with or without its
        // ribbon as the shot asks.
        suite.clientRibbons = shot.withRibbon;
        TNbxBaseForm_RibbonCustomize dlg(nullptr);
        ASSERT_TRUE(dlg.SetRibbon(&ribbon, qap));
        std::string saved;
        suite.dialogs->QueueModal([&](vcl::TForm& form) {
            // The shots with a ribbon are 144 pixels higher (620 against 476) to make room for it.
            form.SetClientSize(675, shot.withRibbon ? 620 : 476);
            // Lets pending layout and paint events run before the grab, in up to 20 rounds of at
            // most about 20 milliseconds each.
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            const QImage image = form.Dialog()->grab().toImage();
            saved = rtl::IncludeTrailingPathDelimiter(out) + shot.file;
            EXPECT_TRUE(image.save(QString::fromStdString(saved)));
            QSet<QRgb> colours;
            // Looks at every second pixel in both directions, a quarter of the image, which is
            // enough to tell a drawn dialog from a blank area.
            for (int y = 0; y < image.height(); y += 2)
                for (int x = 0; x < image.width(); x += 2)
                    colours.insert(image.pixel(x, y));
            EXPECT_GT(colours.size(), 8) << "the dialog looks empty";
            return vcl::mrCancel;
        });
        dlg.ShowModal();
        // The name is filled in only by the script, so an empty one means the dialog never ran it.
        ASSERT_FALSE(saved.empty());
        std::cout << "screenshot: " << saved << std::endl;
    }
}

}  // namespace
}  // namespace launcher
