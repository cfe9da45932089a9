// Pictures of the about box, the item-list editors and the edits, to judge their look. They are
// taken on a real display (the screenshot test in CTest runs this under Xvfb and names
// the folder in VELCON_SCREENSHOT_DIR); without that folder the test is skipped.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSet>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Screenshot_testutil.h"
#include "runtime/BraskoTestDouble_testutil.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/About.h"
#include "ui/Calculator.h"
#include "ui/ColorItemFiles.h"
#include "ui/DateEdit.h"
#include "ui/FavoritEdit.h"
#include "ui/ItemFiles.h"
#include "ui/NbxCombo.h"
#include "ui/NbxEdit.h"
#include "ui/NbxListEdit.h"
#include "ui/NbxProfGrid.h"
#include "ui/NumEdit.h"
#include "ui/QhHint.h"

namespace ui {
namespace {

using vcl::testing::Pump;

// Fixture for the picture tests. SetUp fixes the target folder, env supplies a suite installation
// whose folders the tests fill with item files, and pictures run through Shoot, Save and SaveImage
// in that order. A test enters that chain with whatever it has: a form, a widget or a finished
// image.
class UiScreenshots : public ::testing::Test {
  protected:
    // An unset and an empty variable are treated alike. GTEST_SKIP leaves SetUp at once, so the
    // test body does not run, while TearDown still does.
    void SetUp() override {
        const char* dir = std::getenv("VELCON_SCREENSHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
        // With the delimiter in place SaveImage can build a path as out + name.
        out = rtl::IncludeTrailingPathDelimiter(dir);
        ASSERT_TRUE(rtl::ForceDirectories(out));
        vcl::Application().SetTitle("Velcon - Varlo Shopanbindung");
    }
    // Version info and item-file singletons belong to the process, not to the fixture, so they
    // would carry one test's data into the next. TearDown runs before env is destroyed, so the
    // lists are freed while the installation is still there.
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
    // QWidget::grab renders the widget with its children, not the screen. A separate top-level
    // window, such as the open list of a combo box, is therefore missing from a picture of the
    // form and needs a Save call of its own.
    void Save(QWidget* widget, const std::string& name) { SaveImage(widget->grab().toImage(), name); }
    void SaveImage(const QImage& image, const std::string& name) {
        vcl::testing::SaveScreenshot(image, out + name, name);
    }

    std::string out;
    runtime::testing::SuiteInstallation env;
    // Refers into env and so has to stay declared after it, because members are initialised in the
    // order of their declaration.
    vcl::ScopedScriptedDialogs& dialogs = env.dialogs;
};

// Each window lives in a block of its own, so it is destroyed before the next one is shown.
// DOKSTAT.ITM is written twice, first with eight states for the editor and then with 32 for the
// combo box.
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
    // Has to happen before the box is created; without version info the box keeps its designed
    // placeholder labels.
    SetProgramVersionInfo(v);
    {
        std::unique_ptr<TAboutBox> box(vcl::CreateForm<TAboutBox>(nullptr));
        Shoot(*box, "about-standard.png");
        // The box opens on its standard page, so one toggle brings up the details for the second
        // picture.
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
    // Each line is a mark of one character and six hex digits, a bar and the text: i = 1 gives
    // "K0000FF|in Bearbeitung".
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
    // The letter repeats every four lines and the colour every eight, so there are eight different
    // marks, each used four times. For i = 5 the letter is D (5 % 4 = 1) and the colour 00FFFF,
    // which gives "D00FFFF|Status 5"; i = 13 gets the same mark.
    for (int i = 0; i < 32; ++i)
        all += std::string(1, "KDQ_"[i % 4]) + colors[i % 8] + "|Status " + std::to_string(i) + "\r\n";
    rtl::WriteFileAtomic(env.DirEntry(runtime::deDaten) + "DOKSTAT.ITM", all);
    // Drops the list that was made from the eight-state file, so that the next GetDokStati call
    // starts from the 32 lines just written.
    FreeColorItemFileSingletons();
    {
        vcl::TForm form(nullptr);
        form.SetCaption("Status");
        form.SetClientSize(260, 40);
        auto* combo = new vcl::TComboBox(&form);
        combo->SetParent(&form);
        combo->SetBounds(8, 8, 240, 24);
        combo->SetStyle(vcl::TComboBoxStyle::csOwnerDrawFixed);
        // The combo box leaves the painting of its entries to this handler, which passes it on to
        // the state list. The captured pointer stays valid because the form owns the combo box.
        combo->OnDrawItem = [combo](vcl::TWinControl*, int index, const vcl::TRect& rect,
                                    vcl::TOwnerDrawState) {
            GetDokStati()->DrawComboItem(combo, index, rect);
        };
        GetDokStati()->FillComboItems(combo);
        ASSERT_EQ(combo->ItemCount(), 32);
        combo->SetItemIndex(1);
        Shoot(form, "dokstat-combo-closed.png");
        auto* qcombo = static_cast<QComboBox*>(combo->Widget());
        // Asks for 576 pixels, 18 for each of the 32 entries, so that the list is not cut to a few
        // rows with a scroll bar. It is set before showPopup, which works out the size of the
        // popup.
        qcombo->view()->setMinimumHeight(32 * 18);
        qcombo->showPopup();
        Pump(300);
        Save(qcombo->view()->window(), "dokstat-combo-open.png");
        qcombo->hidePopup();
    }
}

// Every edit of the suite on one window, some with a list open, and the calculator.
TEST_F(UiScreenshots, EditsOnOneWindow) {
    // Stands in for the address data, so that the customer number used further down has a record
    // with a name.
    runtime::test::TBraskoTestDouble brasko;
    runtime::TAdressenRec adr;
    // Clears the fields that are not set below, and must come before the assignments or it would
    // wipe them. The cast to void* keeps compilers from warning about memset on a class type.
    std::memset(static_cast<void*>(&adr), 0, sizeof adr);
    adr.Nr = "10042";
    adr.Name = "Müller Haustechnik GmbH";
    brasko.adressen["10042"] = adr;
    // The first of the three numbers, 10042, is the one that was given an address record above.
    rtl::WriteFileAtomic(rtl::IncludeTrailingPathDelimiter(env.DirEntry(runtime::deFibu)) + "Fibu.Itm",
                         "[ADR_NR_AUSGANG]\r\n0=10042\r\n1=10077\r\n2=20001\r\n");

    vcl::TForm form(nullptr);
    form.SetCaption("Eingaben");
    form.SetClientSize(730, 420);
    // Places a control on the form and returns it with its own type, so the caller can go on with
    // the setters of that class. The form is already the owner through the constructor; SetParent
    // makes it the visual container as well.
    auto add = [&form]<typename T>(T* c, int left, int top, int width, int height = 24) {
        c->SetParent(&form);
        c->SetBounds(left, top, width, height);
        return c;
    };
    auto* name = add(new TNbxEdit(&form), 130, 12, 200);
    name->SetLabelCaption("Bezeichnung");
    name->SetText("Heizungswartung");
    auto* dok = add(new TNbxEdit(&form), 130, 44, 120);
    dok->SetLabelCaption("Dokument-Nr");
    // The text matches the mask from the left: 26 for jj, 03 for mm and 0042 for nnnn, with
    // nothing entered for the final b.
    dok->SetDokNrMask("jj/mm/nnnnb");
    dok->SetText("26/03/0042");
    auto* readOnly = add(new TNbxEdit(&form), 130, 76, 120);
    readOnly->SetLabelCaption("Angelegt von");
    readOnly->SetText("Schulze");
    readOnly->SetReadOnly(true);
    auto* amount = add(new TNumEdit(&form), 130, 108, 120);
    amount->SetLabelCaption("Betrag");
    amount->SetDecimals(TNumEditDecimals::edTwo);
    amount->SetCurrentValue(-1234.5);
    auto* currency = add(new TCurrencyLabel(&form), 256, 112, 40, 16);
    currency->SetEinheit("Std");
    auto* date = new TDateEdit(&form);
    add(date, 130, 140, 160);
    date->SetLabelCaption("Lieferdatum");
    date->SetOptions(date->Options() | doCanClear | doCanValidate);
    date->SetDate(rtl::EncodeDate(2026, 12, 24));
    auto* badDate = new TDateEdit(&form);
    add(badDate, 130, 172, 130);
    badDate->SetLabelCaption("Falsches Datum");
    // February has no 31st day, so this value cannot be given through SetDate and goes in as text.
    // The picture shows how the edit presents such an entry.
    badDate->SetText("31.02.2026");
    auto* combo = add(new TNbxComboBox(&form), 130, 204, 160);
    combo->SetLabelCaption("Versandart");
    for (const char* item : {"Post", "Spedition", "Abholung"})
        combo->AddItem(item);
    combo->SetItemIndex(1);
    auto* memo = add(new TNbxMemo(&form), 130, 236, 200, 60);
    memo->SetLabelCaption("Bemerkung");
    memo->SetText("Zugang über den Hof.\nBitte vorher anrufen.");

    auto* city = add(new TNbxListEdit(&form), 430, 12, 160);
    city->SetLabelCaption("Ort");
    city->SetItems({"Berlin", "Bonn", "Bremen", "Dresden", "Erfurt"});
    auto* kasse = add(new TNbxListEdit(&form), 430, 160, 100);
    kasse->SetLabelCaption("Konto");
    kasse->SetItems({"1000;Kasse", "1200;Bank", "1360;Geldtransit"});
    kasse->SetSeparateChar(';');
    kasse->SetSeparateText(true);
    kasse->SetSepTextToRightLabel(true);
    // Selected last, when the separator settings are in place. Item 0 is "1000;Kasse", which the
    // semicolon divides into the number 1000 and the text Kasse for the label on the right.
    kasse->SetItemIndex(0);
    auto* fav = add(new TNbxFavoritEdit(&form), 430, 236, 100);
    fav->SetFavoritTyp(ftAdrRA);
    fav->SetLabelCaption("Kunde");
    fav->SetLeftControlType(TLeftControlType::lctButton);
    fav->SetLabelSpacing(4);
    fav->SetSepTextToRightLabel(true);
    fav->SetExtendedAuswahl(true);
    fav->SetText("10042");
    auto* note = add(new vcl::TLabel(&form), 130, 390, 560, 16);
    note->SetCaption(
        "Die Liste des Orts ist offen; der Kunde hat einen Auswahlknopf und die erweiterte Auswahl.");
    // The form is shown and its events are handled before the lists are opened, since a drop-down
    // list is placed relative to an edit that is already on the screen.
    form.Show();
    Pump(100);
    // Three of the five places begin with this letter: Berlin, Bonn and Bremen.
    city->SetText("B");
    city->SetDroppedDown(true);
    fav->SetDroppedDown(true);
    Shoot(form, "edits.png");

    fav->SetDroppedDown(false);
    city->SetDroppedDown(false);

    // The callback plays the user and must be queued before ExecuteCalculator opens the dialog. It
    // fills the input, takes a picture of each page and ends the dialog with mrCancel. The
    // dynamic_cast to a reference throws if some other form turns up.
    dialogs->QueueModal([this](vcl::TForm& f) {
        auto& dlg = dynamic_cast<TCalculatorDlg&>(f);
        dlg.NbxEdit_Input->SetText("1.234,5 x 2 + sqrt 16");
        Pump(200);
        Save(dlg.Widget(), "calculator.png");
        dlg.PageControl->SetActivePageIndex(1);
        dlg.Radio_Netto->SetChecked(true);
        Pump(200);
        Save(dlg.Widget(), "calculator-percent.png");
        return vcl::mrCancel;
    });
    double v = 0;
    ExecuteCalculator(v, 2);

    date->PopupButton()->Click();
    Pump(200);
    // The popup is dereferenced right after this, so the test has to stop here when the click did
    // not open one.
    ASSERT_NE(date->Popup(), nullptr);
    Save(date->Popup()->Window(), "date-popup.png");
    date->Popup()->Cancel();
}

TEST_F(UiScreenshots, HintShapes) {
    // A patterned window behind the hints shows what the shadows and the transparent kind let through.
    vcl::TForm back(nullptr);
    back.SetCaption("Hinweise");
    back.SetClientSize(900, 820);
    back.SetBounds(0, 0, 900, 820);
    // The 820 rows make 41 stripes of 20 pixels. The stripe at y = 0 is sand-coloured, the one at
    // y = 20 blue, and so on in turn.
    QImage stripes(900, 820, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is handed on; an image should not be
        // used elsewhere while a painter is active on it.
        QPainter sp(&stripes);
        for (int y = 0; y < 820; y += 20)
            sp.fillRect(0, y, 900, 20, (y / 20) % 2 ? QColor(120, 160, 220) : QColor(230, 200, 120));
    }
    auto* pattern = new vcl::TImage(&back);
    pattern->SetParent(&back);
    pattern->SetBounds(0, 0, 900, 820);
    pattern->SetPictureFromImage(stripes);
    auto* hint = new QhHint(&back);
    hint->SetName("QhHint");
    vcl::Application().SetMainForm(&back);
    back.Show();
    Pump(300);

    // Rows of the same kind differ in one setting, so their pictures can be compared directly: the
    // two QhFlat rows in the transparent flag, the two QhSquare rows in the shadow.
    struct Shape {
        const char* label;
        QhKind kind;
        QhShadow shadow;
        bool transparent;
    } shapes[] = {
        {"QhWindow", QhKind::QhWindow, QhShadow::shBottomRight, false},
        {"QhFlat", QhKind::QhFlat, QhShadow::shBottomRight, false},
        {"QhFlat transparent shadow", QhKind::QhFlat, QhShadow::shBottomRight, true},
        {"QhSquare", QhKind::QhSquare, QhShadow::shTopLeft, false},
        {"QhSquare no shadow", QhKind::QhSquare, QhShadow::shNone, false},
        {"QhRoundSquare", QhKind::QhRoundSquare, QhShadow::shBottomRight, false},
        {"QhEllipse", QhKind::QhEllipse, QhShadow::shBottomRight, false},
        {"Qh3dUp", QhKind::Qh3dUp, QhShadow::shBottomLeft, false},
        {"Qh3dDown", QhKind::Qh3dDown, QhShadow::shTopRight, true},
        {"QhTransParent", QhKind::QhTransParent, QhShadow::shNone, false},
    };
    QImage sheet(900, 820, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    int i = 0;
    // One hint window serves all shapes, so each picture has to be copied to the sheet before the
    // next ActivateHint changes it.
    QhHintWindow* win = QhHint::HintWindow();
    for (const Shape& s : shapes) {
        hint->SetKind(s.kind);
        hint->SetShadow(s.shadow);
        hint->SetTransparentShadow(s.transparent);
        hint->SetShadowWidth(5);
        // Two columns 440 pixels apart and rows 135 pixels apart. Shape 3 lands at (480, 155) and
        // the last one, shape 9, at (480, 560).
        const QPoint at(40 + (i % 2) * 440, 20 + (i / 2) * 135);
        win->ActivateHint(QRect(at, QSize(900, 0)), "Artikel speichern@Strg+S schreibt den Datensatz", at);
        // Gives the hint window time to paint itself before Picture is read.
        Pump(150);
        p.setPen(Qt::black);
        // The label's baseline is 10 pixels below the cell's top and the picture starts at 18, so
        // the two do not overlap.
        p.drawText(QPoint(at.x(), at.y() + 10), QString::fromUtf8(s.label));
        p.drawImage(QPoint(at.x(), at.y() + 18), win->Picture());
        ++i;
    }
    // A fixed-width hint wraps at 300 pixels.
    hint->SetKind(QhKind::QhRoundSquare);
    hint->SetShadow(QhShadow::shBottomRight);
    // Row 5 of the same raster, at y = 695, just below the five rows filled by the ten shapes.
    const QPoint at(40, 20 + 5 * 135);
    win->ActivateHint(QRect(at, QSize(900, 0)),
                      "&Ein langer Hinweis mit fester Breite: er wird bei 300 Punkten umbrochen und zeigt "
                      "das Zeichen am Anfang nicht.",
                      at);
    Pump(150);
    p.drawText(QPoint(at.x(), at.y() + 10), QStringLiteral("fixed width (&)"));
    p.drawImage(QPoint(at.x(), at.y() + 18), win->Picture());
    p.end();
    // The window is not a local of this test, so it is hidden here instead of staying on the
    // screen.
    win->hide();
    SaveImage(sheet, "hint-shapes.png");
    // The form is a local variable; the application must not keep a pointer to it once the test
    // returns.
    vcl::Application().SetMainForm(nullptr);
}

TEST_F(UiScreenshots, GridWrapperWithEditors) {
    vcl::TForm form(nullptr);
    form.SetCaption("Preisliste");
    form.SetClientSize(520, 260);
    auto* g = new TNbxProfGrid(&form);
    g->SetParent(&form);
    g->SetBounds(8, 8, 504, 244);
    g->SetColCount(5);
    g->SetRowCount(7);
    // Two heading rows and five articles make up the seven rows, so article data starts at row 2.
    g->SetFixedRows(2);
    g->SetFixedCols(1);
    g->SetColWidth(0, 40);
    g->SetColWidth(1, 170);
    for (int c = 2; c < 5; ++c)
        g->SetColWidth(c, 90);
    g->Cells(1, 0).Text = "Artikel";
    // Cells takes the column before the row, and MergeCells takes left, top, right and bottom.
    // This joins rows 0 and 1 of column 1; the call for "Preise" joins columns 2 to 4 of row 0.
    g->MergeCells(1, 0, 1, 1);
    g->Cells(2, 0).Text = "Preise";
    g->Cells(2, 0).Alignment = vcl::TAlignment::taCenter;
    g->MergeCells(2, 0, 4, 0);
    const char* heads[] = {"Netto", "MwSt.", "Brutto"};
    for (int c = 2; c < 5; ++c) {
        g->Cells(c, 1).Text = heads[c - 2];
        g->Cells(c, 1).Alignment = vcl::TAlignment::taRightJustify;
    }
    const char* names[] = {"Schraube M6", "Dübel 8 mm", "Winkel verzinkt", "Holzleim 500 g", "Kabelbinder"};
    const double prices[] = {0.12, 0.08, 2.49, 6.90, 3.15};
    // Row r shows article r - 2 under the number r - 1. Row 4 is number 3, "Winkel verzinkt": net
    // 2.49, tax 0.4731 shown with two decimals as 0.47, and gross 2.9631 as 2.96.
    for (int r = 2; r < 7; ++r) {
        g->Cells(0, r).Text = std::to_string(r - 1);
        g->Cells(1, r).Text = names[r - 2];
        const double net = prices[r - 2];
        const std::string cells[] = {rtl::Format("%.2n", net), rtl::Format("%.2n", net * 0.19),
                                     rtl::Format("%.2n", net * 1.19)};
        for (int c = 2; c < 5; ++c) {
            g->Cells(c, r).Text = cells[c - 2];
            g->Cells(c, r).Alignment = vcl::TAlignment::taRightJustify;
        }
    }
    // Colours one cell, the gross price of "Winkel verzinkt", so that cell colours appear on the
    // screen and in the printed page.
    g->Cells(4, 4).Color = vcl::RGB(255, 240, 200);
    form.Show();
    Pump(200);
    auto* text = g->CreateInplaceEdit<TNbxEdit>();
    auto* num = g->CreateInplaceEdit<TNumEdit>();
    (void)text;
    // Column 2 of row 3 is the net price of "Dübel 8 mm". The editor is given the same 0.08 after
    // it is shown, so the picture agrees with the cell.
    g->FocusCell(2, 3, true);
    g->ShowInplaceEdit(num);
    num->SetCurrentValue(0.08);
    Shoot(form, "grid-wrapper-numedit.png");
    // Column 1 of row 5 holds the article name "Holzleim 500 g", which suits the text editor.
    g->FocusCell(1, 5, true);
    g->ShowInplaceEdit(text);
    Shoot(form, "grid-wrapper-textedit.png");

    // One page of the grid as the report engine prints it.
    QImage page(620, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    g->Header = "Preisliste";
    bool firstRow = false;
    // The page size is converted in whole numbers: 620 becomes 16404 and 300 becomes 7937.
    // Multiplying first matters, because 2540 / 96 alone would be cut to 26 and turn 620 into
    // 16120.
    g->PrintLLUserObj(p, vcl::Rect(0, 0, 620 * 2540 / 96, 300 * 2540 / 96), true, firstRow);
    // The painter has to let go of the page before the image is saved.
    p.end();
    SaveImage(page, "grid-wrapper-printed.png");
}

}  // namespace
}  // namespace ui
