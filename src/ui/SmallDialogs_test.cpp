/*
 * Checks the about box, the folder picker, the flash hint and the one-value input without a user.
 * Modal windows are answered by callbacks queued in the scripted dialogs, which must be queued
 * before the call that opens the window; the service also logs what was shown, and the tests read
 * that log. The about box draws on process-wide version info and an executable path, which the
 * fixture sets up and clears again around each test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/About.h"
#include "ui/FlashFrm.h"
#include "ui/NbxSGrid.h"
#include "ui/SelectDir.h"
#include "ui/SpreadSheetValDlg.h"

namespace ui {
namespace {

using vcl::testing::Pump;

// The smallest executable image with a link time stamp.
std::string PeImage(std::uint32_t stamp) {
    // Offset 0x3C points to the header at 0x40. The stamp follows at 0x48, after the four
    // signature bytes and two 16-bit fields, lowest byte first: 1767225600 is 0x6955B900 and is
    // stored as 00 B9 55 69.
    std::string b(0x100, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    b[0x3C] = 0x40;
    // The explicit length keeps the two zero bytes; without it the string would end after "PE" and
    // the replacement would shorten the buffer.
    b.replace(0x40, 4, std::string("PE\0\0", 4));
    for (int i = 0; i < 4; ++i)
        b[0x48 + i] = static_cast<char>((stamp >> (8 * i)) & 0xFF);
    return b;
}

// Leaves out LastCompiledTime on purpose of the tests that need the executable's own dates; a test
// that wants a compile time adds it.
TVersionInfo SampleVersion() {
    TVersionInfo v;
    v.Major = 3;
    v.Minor = 1;
    v.Release = 0;
    v.Build = 17;
    v.Translation = "040704E4";
    v.Strings = {{"CompanyName", "Muster GmbH"},
                 {"FileDescription", "Velcon - Varlo Shopanbindung"},
                 {"FileVersion", "3.1.0.17"},
                 {"LegalCopyright", "(c) 2026 Muster GmbH"},
                 {"ProductName", "Velcon"}};
    return v;
}

class SmallDialogsTest : public ::testing::Test {
  protected:
    // Creates two executables, one with a link time and one that is not a PE image and so has
    // none. The first is the default, and a test switches to the second by name.
    void SetUp() override {
        vcl::Application().SetTitle("Velcon - Varlo Shopanbindung");
        rtl::WriteFileAtomic(exe.File("velcon.exe"), PeImage(1767225600u));  // 1.1.2026 0:00 UTC
        // The literal is split because a \x escape takes in every hex digit that follows, and the
        // E of ELF would be one.
        rtl::WriteFileAtomic(exe.File("velcon"),
                             "\x7F"
                             "ELF");
        SetAboutExecutable(exe.File("velcon.exe"));
    }
    void TearDown() override {
        SetProgramVersionInfo(std::nullopt);
        SetAboutExecutable("");
    }
    // Opens the about box through the dialogs service and lets `look` inspect it.
    void Open(const std::function<void(TAboutBox&)>& look) {
        // Capturing by reference works because ShowAboutBox runs the callback before Open returns.
        dialogs->QueueModal([&](vcl::TForm& f) {
            look(dynamic_cast<TAboutBox&>(f));
            return vcl::mrOk;
        });
        ShowAboutBox();
    }

    rtl::TempDir exe{"velcon-exe"};
    runtime::testing::SuiteInstallation env;
    vcl::ScopedScriptedDialogs& dialogs = env.dialogs;
};

TEST_F(SmallDialogsTest, AboutBoxWithoutVersionInformationKeepsItsDesignedLabels) {
    Open([](TAboutBox& box) {
        EXPECT_EQ(box.Caption(), "Info");
        EXPECT_EQ(box.L_VersNr->Caption(), "- Versionsnummer -");
        EXPECT_EQ(box.L_FileDate->Caption(), "- Dateidatum -");
        EXPECT_EQ(box.StrG_Details->RowCount(), 0);
        EXPECT_EQ(box.Notebook->ActivePage(), "Standard");
        EXPECT_EQ(box.BorderStyle(), vcl::TBorderStyle::bsDialog);
    });
    EXPECT_EQ(dialogs->Shown(vcl::ScriptedDialogs::Kind::Modal).at(0).text, "TAboutBox");
}

TEST_F(SmallDialogsTest, AboutBoxShowsVersionTitleCopyrightAndDetails) {
    TVersionInfo v = SampleVersion();
    v.PreRelease = true;
    SetProgramVersionInfo(v);
    Open([](TAboutBox& box) {
        EXPECT_EQ(box.H->Caption(), "Velcon - Varlo Shopanbindung");
        // The four numbers come from the version fields, and "beta" is there because PreRelease
        // was set.
        EXPECT_EQ(box.L_VersNr->Caption(), "3.1.0.17 beta");
        EXPECT_EQ(box.L_Copyright->Caption(), "Copyright (c) 2026 Muster GmbH");
        TNbxStringGrid* g = box.StrG_Details;
        ASSERT_EQ(g->RowCount(), 11);
        EXPECT_EQ(g->Cells(0, 0), "Firmenname");
        EXPECT_EQ(g->Cells(1, 0), "Muster GmbH");
        EXPECT_EQ(g->Cells(0, 3), "Interner Name");
        EXPECT_EQ(g->Cells(1, 3), "** n/a **");
        // No compile time in the resource: the link time of the executable.
        const std::string linked = rtl::DateTimeToStr(rtl::UnixToDateTime(1767225600));
        EXPECT_EQ(g->Cells(0, 10), "erstellt am");
        EXPECT_EQ(g->Cells(1, 10), linked);
        EXPECT_EQ(box.L_FileDate->Caption(), linked);
        EXPECT_NEAR(g->ColWidths(0), box.Notebook->ClientWidth() * 5 / 16 - 1, 3);

        // A double click shows the details in a window that can be sized, and back.
        box.OnDblClick(&box);
        EXPECT_EQ(box.Notebook->ActivePage(), "Details");
        EXPECT_EQ(box.BorderStyle(), vcl::TBorderStyle::bsSizeable);
        box.Notebook->OnDblClick(box.Notebook);
        EXPECT_EQ(box.Notebook->ActivePage(), "Standard");
        EXPECT_EQ(box.BorderStyle(), vcl::TBorderStyle::bsDialog);
        EXPECT_EQ(box.Width(), box.OrgWidth);
        EXPECT_EQ(box.Height(), box.OrgHeight);
    });
}

TEST_F(SmallDialogsTest, AboutBoxWithoutLinkTimeShowsTheFileDateAndTenDetailRows) {
    SetAboutExecutable(exe.File("velcon"));
    const rtl::TDateTime fileDate = rtl::EncodeDateTime(2025, 11, 3, 14, 5, 0);
    rtl::SetFileAge(exe.File("velcon"), fileDate);
    SetProgramVersionInfo(SampleVersion());
    Open([&](TAboutBox& box) {
        // One row fewer than with a link time: the row for the creation time is left out, and the
        // label falls back to the file's date without its 14:05.
        EXPECT_EQ(box.StrG_Details->RowCount(), 10);
        EXPECT_EQ(box.L_FileDate->Caption(), "03.11.2025");
    });

    // A compile time in the resource wins over the executable's dates.
    TVersionInfo v = SampleVersion();
    v.Strings["LastCompiledTime"] = "24.12.2025 10:00:00";
    SetProgramVersionInfo(v);
    Open([](TAboutBox& box) {
        EXPECT_EQ(box.StrG_Details->RowCount(), 11);
        EXPECT_EQ(box.L_FileDate->Caption(), "24.12.2025 10:00:00");
    });

    // A version resource without a string table: the number, but no details.
    v.Translation.clear();
    SetProgramVersionInfo(v);
    Open([](TAboutBox& box) {
        EXPECT_EQ(box.L_VersNr->Caption(), "3.1.0.17");
        EXPECT_EQ(box.StrG_Details->RowCount(), 0);
    });
}

TEST_F(SmallDialogsTest, FolderPickerStartsOnlyAtAFolderThatExists) {
    const std::string existing = env.root.Path();
    std::string dir = existing;
    dialogs->QueueFolder(std::string("/srv/shop/neu"));
    EXPECT_TRUE(SelectDirectory("Verzeichnis wählen", "", dir, true, false, true));
    EXPECT_EQ(dir, "/srv/shop/neu");

    // The missing folder is cleared before the dialog opens, so dir ends up empty even though the
    // user cancels.
    dir = env.root.Path() + "gibt-es-nicht";
    dialogs->QueueFolder(std::nullopt);  // the user cancels
    EXPECT_FALSE(SelectDirectory("Verzeichnis wählen", "", dir, false, false, false));
    EXPECT_EQ(dir, "");

    const auto shown = dialogs->Shown(vcl::ScriptedDialogs::Kind::Folder);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, "Verzeichnis wählen");
    EXPECT_EQ(shown[0].text, existing);  // where the browser opened
    EXPECT_EQ(shown[1].text, "");
}

TEST_F(SmallDialogsTest, FlashHintShowsAtOnceAndGoesByItself) {
    vcl::TForm owner(nullptr);
    TFlashForm* hint = ShowFlashHint(&owner, "Die Bestellung wurde übernommen.");
    // A QPointer turns null when its widget is destroyed. The hint frees itself, so after pumping
    // the test looks at this pointer and no longer at hint.
    QPointer<QWidget> widget = hint->Widget();
    EXPECT_TRUE(hint->Showing());
    EXPECT_EQ(hint->Caption(), "Hinweis");
    EXPECT_EQ(hint->Label1->Caption(), "Die Bestellung wurde übernommen.");
    EXPECT_EQ(hint->FormStyle(), vcl::TFormStyle::fsStayOnTop);
    EXPECT_EQ(owner.ComponentCount(), 1);
    Pump(400);
    EXPECT_FALSE(widget.isNull());
    QElapsedTimer t;
    t.start();
    // The limit of 5000 ms keeps the test from hanging if the hint never closes.
    while (!widget.isNull() && t.elapsed() < 5000)
        Pump(20);
    EXPECT_TRUE(widget.isNull());  // closed and freed
    // The timer started after the first 400 ms, so they are added back: 300 ms on the timer is
    // just enough for the required 700.
    EXPECT_GE(t.elapsed() + 400, 700);
    EXPECT_EQ(owner.ComponentCount(), 0);
    EXPECT_TRUE(dialogs->Shown().empty());  // nothing waited for anybody
}

TEST_F(SmallDialogsTest, OneValueInputGivesTheTextAfterOkAndNothingAfterCancel) {
    dialogs->QueueModal([](vcl::TForm& f) {
        auto& box = dynamic_cast<TForm_SpreadSheetVal&>(f);
        EXPECT_EQ(box.Caption(), "Menge");
        EXPECT_EQ(box.NbxE_Value->Text(), "12,5");
        EXPECT_EQ(box.FormStyle(), vcl::TFormStyle::fsStayOnTop);
        box.NbxE_Value->SetText("13");
        box.Button_Ok->Click();
        // The click has already set the form's modal result, so the callback itself contributes
        // none.
        return vcl::mrNone;
    });
    EXPECT_EQ(AskSpreadSheetValue("12,5", "Menge"), "13");

    dialogs->QueueModal([](vcl::TForm& f) {
        auto& box = dynamic_cast<TForm_SpreadSheetVal&>(f);
        EXPECT_EQ(box.Caption(), "Wert eingeben");  // a blank caption keeps the designed one
        EXPECT_EQ(box.NbxE_Value->Text(), "");
        // Typed text must not get out after Cancel: the call returns the empty string, not 99.
        box.NbxE_Value->UserTypes("99");
        box.Button_Cancel->Click();
        return vcl::mrNone;
    });
    EXPECT_EQ(AskSpreadSheetValue(" ", ""), "");
}

}  // namespace
}  // namespace ui
