/*
 * Checks how windows derived from TNbxBaseForm keep their placement, build their titles, pass
 * messages to their owner, log in and answer help requests. Most tests share one fixture: its
 * SuiteInstallation supplies user, firm, ini file and scripted dialogs, and its FakeBrasko answers
 * the login. A test sets these values, creates a small form, lets Pump run the event loop and then
 * reads the form, the ini file or the recorded dialogs. Application, help form and library pointer
 * belong to the whole process, so SetUp and TearDown have to pair. The last test does without the
 * fixture and swaps the runtime's global objects instead.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/rtl/Files.h"
#include "platform/rtl/IniFile.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Timer.h"
#include "platform/winapi/Process.h"
#include "platform/winapi/SingleInstance.h"
#include "runtime/BraskoIntf.h"
#include "runtime/NbxIni.h"
#include "runtime/SingleApp.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "runtime/VrOptions.h"
#include "ui/NbxForm.h"
#include "ui/NbxHelpForm.h"
#include "ui/NbxSGrid.h"

using namespace vcl;
using ui::TNbxBaseForm;

namespace {

using vcl::testing::Pump;

// A login that answers from the test. While it "shows its dialog" the event loop runs,
// as the modal login of the master-data library does.
class FakeBrasko : public runtime::IBraskoLibrary {
  public:
    bool answer = true;
    int dialogMs = 0;
    int logins = 0;
    std::function<void()> duringDialog;
    void BraskoInit(runtime::TVrOptions*, std::uintptr_t) override {}
    void BraskoReleaseTables() override {}
    // Counts the call before the event loop runs, so a second login started from inside the loop
    // would show in logins. duringDialog runs after the pumping and just before the answer goes
    // back, the last moment at which no timer cycle may have run.
    bool BraskoLogin(int flags, bool showDialog) override {
        EXPECT_EQ(flags, 0);
        EXPECT_TRUE(showDialog);
        ++logins;
        Pump(dialogMs);
        if (duringDialog) duringDialog();
        return answer;
    }
    std::string BraskoLieferantenText() override { return {}; }
    std::string BraskoZeitRegimeText() override { return {}; }
    std::string BraskoPersonalText(std::uint8_t) override { return {}; }
    std::string BraskoKostenstellenText() override { return {}; }
};

// The class name is also the ini section, so windows of this class share "TPlaceForm" unless an
// archive year adds a suffix.
class TPlaceForm : public TNbxBaseForm {
  public:
    using TNbxBaseForm::TNbxBaseForm;
    std::string ClassName() const override { return "TPlaceForm"; }
};

// A window with a message of its own, an OK and a Cancel button and an edit.
class TEditForm : public TNbxBaseForm {
  public:
    static constexpr UINT WM_REFRESHLIST = WM_USER + 10;
    explicit TEditForm(TComponent* owner) : TNbxBaseForm(owner) {
        SetCaption("Bearbeiten");
        Edit = new TEdit(this);
        Edit->SetName("Edit_Text");
        Edit->SetParent(this);
        Ok = new TButton(this);
        Ok->SetName("Btn_Ok");
        Ok->SetParent(this);
        Ok->SetModalResult(mrOk);
        Ok->SetDefault(true);
        Cancel = new TButton(this);
        Cancel->SetName("Btn_Cancel");
        Cancel->SetParent(this);
        Cancel->SetBounds(100, 0, 80, 24);
        Cancel->SetModalResult(mrCancel);
        Cancel->SetCancel(true);
        Grid = new ui::TNbxStringGrid(this);
        Grid->SetName("Grid_Orders");
        Grid->SetParent(this);
        Grid->SetBounds(0, 40, 300, 200);
        Grid->SetColCount(2);
        Grid->SetRowCount(5);
        Grid->SetCells(0, 0, "Nr.");
    }
    std::string ClassName() const override { return "TEditForm"; }
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_REFRESHLIST) {
            // The counter doubles as the row to write: the first message with WParam 4711 raises
            // refreshes to 1 and puts "Auftrag 4711" in row 1, below the heading. A message
            // handled twice would also fill row 2.
            ++refreshes;
            Grid->SetCells(0, refreshes, "Auftrag " + std::to_string(m.WParam));
            return;
        }
        TNbxBaseForm::WndProc(m);
    }
    TEdit* Edit;
    TButton* Ok;
    TButton* Cancel;
    ui::TNbxStringGrid* Grid;
    int refreshes = 0;
};

// An owner that tells its windows the archive year.
class TArchiveOwner : public TNbxBaseForm {
  public:
    TArchiveOwner(TComponent* owner, int year) : TNbxBaseForm(owner), year_(year) {}
    void WndProc(TMessage& m) override {
        if (m.Msg == ui::WM_ARCHIVYEAR) {
            m.Result = year_;
            return;
        }
        // Records what arrives and answers 5, a value by which the sender can tell that the reply
        // came from this owner.
        if (m.Msg == ui::WM_OWNERNOTIFY) {
            notified.push_back(static_cast<int>(m.WParam));
            m.Result = 5;
            return;
        }
        TNbxBaseForm::WndProc(m);
    }
    std::vector<int> notified;

  private:
    int year_;
};

class NbxFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Application();
        ui::InitNbxForm();
        ASSERT_TRUE(dir.isValid());
        runtime::SetBraskoLibrary(&brasko);
    }
    // Drops pointers that would outlive their targets: brasko is a member of this fixture, and the
    // main forms are locals of the tests, already destroyed here. The last Pump runs what is still
    // queued so that it does not reach the next test.
    void TearDown() override {
        ui::FinalizeNbxForm();
        runtime::SetBraskoLibrary(nullptr);
        Application().SetMainForm(nullptr);
        // A refused login ends the application; the next test starts with one that runs.
        Application().ResetTerminatedForTest();
        Pump();
    }
    // -12345 stands for a missing key. No test stores that value, so comparing with it tells
    // whether anything was written.
    int IniInt(const std::string& section, const std::string& key) {
        rtl::TIniFile ini(iniPath);
        return ini.ReadInteger(section, key, -12345);
    }
    // The user, the client firm and the session of the tests; window placements go to its
    // "VRTEMP.INI".
    runtime::testing::SuiteInstallation suite;
    // Members are built in the order of their declaration; suite has to stand above iniPath and
    // dialogs, which are both taken from it.
    std::string iniPath = suite.prog + "VRTEMP.INI";
    QTemporaryDir dir;
    FakeBrasko brasko;
    ScopedScriptedDialogs& dialogs = suite.dialogs;
};

TEST_F(NbxFormTest, PlacementIsWrittenOnCloseAndRestoredOnTheNextShow) {
    {
        auto form = std::make_unique<TPlaceForm>(nullptr);
        form->EnsureCreated();
        EXPECT_EQ(form->IniSection, "TPlaceForm");
        form->Show();
        Pump();
        EXPECT_TRUE(form->ReadsWritesPlacement());
        // No section yet: the designed size stands (the position is centred).
        EXPECT_EQ(form->Width(), 688);
        EXPECT_EQ(form->Height(), 448);
        TWindowPlacement p;
        // Bounds takes left, top, width and height; the four numbers come back below under the
        // keys of those names.
        p.NormalPosition = Bounds(30, 40, 500, 300);
        form->SetPlacement(p);
        Pump();
        form->Close();
        EXPECT_FALSE(form->Showing());
    }
    EXPECT_EQ(IniInt("TPlaceForm", "Left"), 30);
    EXPECT_EQ(IniInt("TPlaceForm", "Top"), 40);
    EXPECT_EQ(IniInt("TPlaceForm", "Width"), 500);
    EXPECT_EQ(IniInt("TPlaceForm", "Height"), 300);
    EXPECT_EQ(IniInt("TPlaceForm", "Show"), static_cast<int>(SW_SHOWNORMAL));

    // The next window of the class comes back where the last one was.
    auto form = std::make_unique<TPlaceForm>(nullptr);
    form->Show();
    Pump();
    TWindowPlacement q;
    ASSERT_TRUE(form->GetPlacement(q));
    EXPECT_EQ(q.NormalPosition, Bounds(30, 40, 500, 300));
    EXPECT_EQ(form->WindowState(), TWindowState::wsNormal);
    form->Close();

    // Stored maximised: restored with its normal rectangle and maximised.
    suite.ControlIni().WriteInteger("TPlaceForm", "Show", SW_SHOWMAXIMIZED);
    // The same form object is shown a second time, so the section has to be read on each Show and
    // not just when the window is created.
    form->Show();
    Pump();
    EXPECT_EQ(form->WindowState(), TWindowState::wsMaximized);
    ASSERT_TRUE(form->GetPlacement(q));
    // Maximising must leave the normal rectangle alone, or the window could not go back to 500 x
    // 300 later.
    EXPECT_EQ(q.NormalPosition, Bounds(30, 40, 500, 300));
    form->Close();
    EXPECT_EQ(IniInt("TPlaceForm", "Show"), static_cast<int>(SW_SHOWMAXIMIZED));
}

TEST_F(NbxFormTest, BorderStyleAndPositionDecideWhatIsRestored) {
    suite.ControlIni().WriteInteger("TPlaceForm", "Left", 20);
    suite.ControlIni().WriteInteger("TPlaceForm", "Top", 25);
    suite.ControlIni().WriteInteger("TPlaceForm", "Width", 400);
    suite.ControlIni().WriteInteger("TPlaceForm", "Height", 250);
    suite.ControlIni().WriteInteger("TPlaceForm", "Show", SW_SHOWMAXIMIZED);

    // A dialog border keeps its designed size and is never maximised.
    {
        TPlaceForm form(nullptr);
        form.SetBorderStyle(TBorderStyle::bsDialog);
        form.Show();
        Pump();
        TWindowPlacement p;
        ASSERT_TRUE(form.GetPlacement(p));
        // Left and top come from the section, width and height from the design: 20, 25 with 688 x
        // 448 instead of the stored 400 x 250.
        EXPECT_EQ(p.NormalPosition, Bounds(20, 25, 688, 448));
        EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
        form.Hide();
    }
    // A centred window neither reads nor writes its placement.
    {
        // With the section gone, a value found after Close could only have been written by this
        // form.
        rtl::TIniFile(iniPath).EraseSection("TPlaceForm");
        TPlaceForm form(nullptr);
        form.SetPosition(TPosition::poScreenCenter);
        form.Show();
        Pump();
        EXPECT_FALSE(form.ReadsWritesPlacement());
        form.Close();
        EXPECT_EQ(IniInt("TPlaceForm", "Left"), -12345);
    }
}

TEST_F(NbxFormTest, ArchiveYearChangesSectionAndCaption) {
    struct Case {
        int year;
        const char* section;
        const char* caption;
    };
    // Year 0 is no archive, 5 the archive as a whole and 2019 a single year, which gives the
    // section suffix "_Archiv2019" and the caption suffix " (Archiv 2019)". Separate sections keep
    // the placement of archive windows apart from that of ordinary ones.
    for (const Case& c :
         {Case{0, "TPlaceForm", "Belege"}, Case{5, "TPlaceForm_ArchivGesamt", "Belege (Gesamt-Archiv)"},
          Case{2019, "TPlaceForm_Archiv2019", "Belege (Archiv 2019)"}}) {
        SCOPED_TRACE(c.year);
        TArchiveOwner owner(nullptr, c.year);
        owner.EnsureCreated();
        // Owned by owner and freed with it at the end of each round.
        auto* form = new TPlaceForm(&owner);  // asks its owner in its creation
        form->SetCaption("Belege");
        form->EnsureCreated();
        EXPECT_EQ(form->ArchivYear(), c.year);
        EXPECT_EQ(form->IniSection, c.section);
        EXPECT_EQ(form->Caption(), c.caption);
        EXPECT_EQ(form->PureCaption(), "Belege");
    }
}

// The text is user name and firm joined by " / ", with a missing part left out. User "000" is not
// named, so "Admin" gives an empty text. useDokName12 adds " *" to a text that exists: "Meier"
// becomes "Meier *", while an empty text stays empty.
TEST_F(NbxFormTest, UserAndClientFirmStandBesideTheCaption) {
    auto& env = suite;
    struct Case {
        const char* nr;
        const char* name;
        const char* firm;
        bool dok12;
        const char* text;
    };
    for (const Case& c :
         {Case{"000", "Admin", "", false, ""}, Case{"000", "", "Müller Bau GmbH", false, "Müller Bau GmbH"},
          Case{"007", "Meier", "Müller Bau GmbH", false, "Meier / Müller Bau GmbH"},
          Case{"007", "Meier", "", true, "Meier *"}, Case{"000", "", "", true, ""}}) {
        SCOPED_TRACE(std::string(c.nr) + c.name + c.firm);
        env.userNr = c.nr;
        env.userName = c.name;
        env.mandant = c.firm;
        env.useDokName12 = c.dok12;
        TPlaceForm form(nullptr);
        form.SetCaption("Velcon");
        form.EnsureCreated();
        EXPECT_EQ(form.MandantText(), c.text);
        EXPECT_EQ(form.CaptionDecoration(), c.text);
        EXPECT_EQ(form.Caption(), "Velcon");  // the caption itself is untouched
        // An empty text is found in any title, so the search would prove nothing for it.
        if (*c.text) {
            EXPECT_NE(form.WindowTitle().find(c.text), std::string::npos);
        }
    }
    // A window without a frame shows nothing; nor does one that switched it off.
    env.userNr = "007";
    env.userName = "Meier";
    // The firm is still empty and useDokName12 still true from the last case above, so an ordinary
    // window would show "Meier *" here. The empty text is due to the missing border and, for the
    // second form, to the switch.
    TPlaceForm frameless(nullptr);
    frameless.SetBorderStyle(TBorderStyle::bsNone);
    frameless.EnsureCreated();
    EXPECT_EQ(frameless.CaptionDecoration(), "");
    TPlaceForm off(nullptr);
    off.SetShowMandant(false);
    off.EnsureCreated();
    EXPECT_EQ(off.CaptionDecoration(), "");
}

TEST_F(NbxFormTest, CaptionTextTakesTheColourOfAnActiveOrInactiveTitle) {
    TPlaceForm a(nullptr), b(nullptr);
    a.Show();
    a.Widget()->activateWindow();
    Pump(20);
    // Without activation the colours say nothing about the form, hence a skip and not a failure.
    if (!a.Widget()->isActiveWindow()) GTEST_SKIP() << "no window activation on this platform";
    EXPECT_EQ(a.MandantColor(), clCaptionText);
    b.Show();
    b.Widget()->activateWindow();
    Pump(20);
    // Activating b takes the active state from a, so a has to change its colour without any call
    // of its own.
    EXPECT_EQ(a.MandantColor(), clInactiveCaptionText);
    EXPECT_EQ(b.MandantColor(), clCaptionText);
    a.Hide();
    b.Hide();
}

// The window of the must-show list: shown offscreen, a message posted from one of its
// events runs once after that event, a modal use is answered by the script, and the
// placement goes to "VRTEMP.INI".
TEST_F(NbxFormTest, WindowHandlesPostedMessagesOnceAfterTheCurrentEvent) {
    TEditForm form(nullptr);
    form.Show();
    Pump();
    int seenInClick = -1;
    form.Ok->SetModalResult(mrNone);
    form.Ok->OnClick = [&](TObject*) {
        EXPECT_TRUE(PostMessage(form.Handle(), TEditForm::WM_REFRESHLIST, 4711));
        seenInClick = form.refreshes;
    };
    form.Ok->Click();
    EXPECT_EQ(seenInClick, 0);
    EXPECT_EQ(form.refreshes, 0);  // still queued after the event
    // The first Pump delivers the message. The second would expose a repeated delivery, which
    // would raise refreshes to 2.
    Pump();
    Pump();
    EXPECT_EQ(form.refreshes, 1);  // handled once
    EXPECT_EQ(form.Grid->Cells(0, 1), "Auftrag 4711");
    EXPECT_EQ(form.Grid->Cells(0, 2), "");
    // SendMessage is synchronous with its result: the owner notice goes upwards.
    TArchiveOwner owner(nullptr, 0);
    auto* child = new TPlaceForm(&owner);
    // The child hands the notice to its owner with the low byte of WParam only: 0x1FF arrives as
    // 0xFF. The owner's 5 travels back as the result of the same call.
    EXPECT_EQ(SendMessage(child->Handle(), ui::WM_OWNERNOTIFY, 0x1FF), 5);
    EXPECT_EQ(owner.notified, std::vector<int>{0xFF});
    EXPECT_EQ(SendMessage(child->Handle(), ui::WM_MDICHILDPARAM, reinterpret_cast<WPARAM>(child)), 0);
    form.Close();
    EXPECT_NE(IniInt("TEditForm", "Width"), -12345);
}

TEST_F(NbxFormTest, ScriptedModalUseIsAnsweredWithoutBlocking) {
    TEditForm form(nullptr);
    EXPECT_TRUE(form.BorderIcons() & biMinimize);
    // Answers have to be queued before ShowModal, which returns only after the script has run.
    // IDYES is meant for the Confirm inside the script.
    dialogs->QueueAnswer(IDYES);
    dialogs->QueueModal([&](TForm& f) {
        auto& ef = static_cast<TEditForm&>(f);
        EXPECT_TRUE(f.IsModal());
        EXPECT_TRUE(f.Showing());
        ef.Edit->UserTypes("Lieferung");
        // A question of the window while it is shown is answered from the queue as well.
        EXPECT_TRUE(Confirm("Speichern?"));
        // sendEvent delivers at once, so the event can live on the stack. Return presses Ok
        // through its Default flag; the script itself gives mrNone, so the mrOk checked below can
        // only stem from the key.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(f.Widget(), &enter);  // the default button answers
        return mrNone;
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(form.Edit->Text(), "Lieferung");
    EXPECT_FALSE(form.BorderIcons() & biMinimize);  // a modal window cannot be minimised
    EXPECT_FALSE(form.Showing());
    EXPECT_TRUE(dialogs->AllAnswersUsed());
    EXPECT_EQ(dialogs->Messages(), std::vector<std::string>{"Speichern?"});
    const auto modals = dialogs->Shown(ScriptedDialogs::Kind::Modal);
    ASSERT_EQ(modals.size(), 1u);
    // The record names the form by its class, not its caption, and holds the final answer instead
    // of the mrNone the script returned.
    EXPECT_EQ(modals[0].text, "TEditForm");
    EXPECT_EQ(modals[0].answer, mrOk);
    // The placement of a modal window is kept as well.
    EXPECT_NE(IniInt("TEditForm", "Left"), -12345);
}

TEST_F(NbxFormTest, MainWindowTimersRunNoCycleBeforeTheLoginIsAnswered) {
    auto& env = suite;
    env.userNr = "007";
    env.userName = "Meier";
    TEditForm form(nullptr);
    auto* timer = new TTimer(&form);
    int cycles = 0;
    bool answered = false;
    timer->SetInterval(10);
    timer->SetOnTimer([&](TObject*) {
        EXPECT_TRUE(answered) << "a cycle ran before the login was answered";
        ++cycles;
    });
    // At an interval of 10 ms, 120 ms leave room for about twelve ticks if the timers were not
    // held.
    brasko.dialogMs = 120;  // ticks fall due while the login dialog is open
    brasko.duringDialog = [&] {
        EXPECT_EQ(cycles, 0);
        answered = true;
    };
    // Set before Show, because being the main window is what makes this form ask for the login.
    Application().SetMainForm(&form);
    form.Show();
    // Show returns with the timers held; after the Pump one login has been counted and the hold is
    // gone.
    EXPECT_TRUE(form.TimersHeld());
    Pump(30);
    EXPECT_EQ(brasko.logins, 1);
    EXPECT_FALSE(form.TimersHeld());
    for (int i = 0; i < 200 && cycles < 2; ++i)
        Pump(10);  // a loaded machine may be slow
    EXPECT_GE(cycles, 2);
    EXPECT_FALSE(Application().Terminated());
    EXPECT_EQ(form.CaptionDecoration(), "Meier");

    // A second window is no main window: it asks nothing.
    TEditForm other(nullptr);
    other.Show();
    Pump();
    EXPECT_EQ(brasko.logins, 1);
    EXPECT_FALSE(other.TimersHeld());
    other.Hide();
    form.Hide();
}

TEST_F(NbxFormTest, RefusedLoginEndsTheProgramWithoutAMessageAndWithoutACycle) {
    TEditForm form(nullptr);
    auto* timer = new TTimer(&form);
    int cycles = 0;
    timer->SetInterval(10);
    timer->SetOnTimer([&](TObject*) { ++cycles; });
    brasko.answer = false;
    brasko.dialogMs = 50;
    Application().SetMainForm(&form);
    form.Show();
    Pump(50);
    // Gives a timer that was released in spite of the refusal time to tick; at 10 ms it would show
    // in cycles.
    Pump(50);
    EXPECT_EQ(brasko.logins, 1);
    EXPECT_TRUE(form.Closing());
    EXPECT_FALSE(form.Showing());
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(cycles, 0);
    EXPECT_TRUE(dialogs->Shown().empty());
    // A window that switched the login off asks nothing.
    TEditForm quiet(nullptr);
    // logins is still 1 from the refused round, so an unchanged count shows that this main window
    // did not ask.
    quiet.SetDoLogin(false);
    Application().SetMainForm(&quiet);
    quiet.Show();
    Pump();
    EXPECT_EQ(brasko.logins, 1);
    quiet.Hide();
}

TEST_F(NbxFormTest, BackgroundIsAColourOrTheTileOnlyWithThemes) {
    auto& env = suite;
    auto windowBrush = [](TForm& f) { return f.Dialog()->palette().brush(QPalette::Window); };
    {
        TPlaceForm form(nullptr);  // no themes: the platform's window colour
        form.EnsureCreated();
        EXPECT_EQ(windowBrush(form).style(), Qt::SolidPattern);
        EXPECT_FALSE(form.Dialog()->autoFillBackground());
    }
    env.themed = true;
    // Set before the form is made: creating the window, without showing it, has to bring the
    // colour into the palette.
    env.backgroundColor = static_cast<int>(RGB(10, 20, 30));
    {
        TPlaceForm form(nullptr);
        form.EnsureCreated();
        EXPECT_EQ(windowBrush(form).color(), QColor(10, 20, 30));
    }
    // -1 stands for no fixed colour; with themes still on, the tile takes its place as a texture
    // brush.
    env.backgroundColor = -1;
    {
        TPlaceForm form(nullptr);
        form.EnsureCreated();
        EXPECT_EQ(windowBrush(form).style(), Qt::TexturePattern);
    }
}

TEST_F(NbxFormTest, EndOfSessionClearsTheLoggedInFlag) {
    auto& env = suite;
    TPlaceForm form(nullptr);
    // WParam 1 says that the session is really ending; with 0 the end would have been called off.
    SendMessage(form.Handle(), WM_ENDSESSION, 1);
    EXPECT_EQ(env.loggedOut, 1);
}

TEST_F(NbxFormTest, ArrowKeysNeverMoveTheFocusBetweenControls) {
    // Gives 1 if the Right key took the focus from first, 0 if it stayed there and -1 if first
    // could not be focused at all. The key goes straight to the button's widget, so no real
    // keyboard is needed.
    auto arrowMovesFocus = [](TForm& form, TButton* first) {
        form.Show();
        form.Widget()->activateWindow();
        Pump(20);
        first->SetFocus();
        Pump();
        if (!first->Focused()) return -1;  // the platform gave no focus: nothing to judge
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(first->Widget(), &right);
        Pump();
        const int moved = first->Focused() ? 0 : 1;
        form.Hide();
        return moved;
    };
    // A plain window moves the focus with the arrows, as the platform does ...
    TForm plain(nullptr);
    auto* a = new TButton(&plain);
    a->SetParent(&plain);
    auto* b = new TButton(&plain);
    b->SetParent(&plain);
    // Places b to the right of a, so that the Right key has a neighbour to go to.
    b->SetLeft(100);
    // The plain form is the yardstick: only if the arrow moves its focus does the 0 of the base
    // window mean anything.
    const int plainMoved = arrowMovesFocus(plain, a);
    if (plainMoved < 0) GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_EQ(plainMoved, 1);
    // ... a base window does not.
    TEditForm form(nullptr);
    EXPECT_EQ(arrowMovesFocus(form, form.Ok), 0);
}

// Null, a control without parent and a control that is not the active one have to give false on
// any platform. True is asked for only where the form did take Edit as its active control.
TEST_F(NbxFormTest, ActiveObjectIsTheFocusedControlOfItsForm) {
    TEditForm form(nullptr);
    form.Show();
    form.Widget()->activateWindow();
    Pump(20);
    form.SetActiveControl(form.Edit);
    Pump();
    EXPECT_FALSE(form.IsActiveObject(nullptr));
    TEdit loose(nullptr);  // a control without parent
    EXPECT_FALSE(form.IsActiveObject(&loose));
    EXPECT_FALSE(form.IsActiveObject(form.Ok));
    if (form.ActiveControl() == form.Edit) {
        EXPECT_TRUE(form.IsActiveObject(form.Edit));
    }
    form.Hide();
}

TEST_F(NbxFormTest, HelpKeyOpensTheProgramsHelpFileUntilTheUnitEnds) {
    const std::string previousOpener = winapi::DocumentOpener();
    // A program that ends at once serves as the viewer, since only the arguments of the start
    // matter here.
    winapi::SetDocumentOpener("/bin/true");
    TPlaceForm form(nullptr);
    form.SetHelpContext(1234);
    form.Show();
    Pump();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Widget(), &f1);
    ASSERT_NE(ui::NbxHelpForm(), nullptr);
    EXPECT_EQ(ui::NbxHelpForm()->LastArguments(),
              std::vector<std::string>{rtl::ProgramDir() + "Tavk2_Hilfe.chm"});
    // At the end nobody answers help requests any more.
    ui::FinalizeNbxForm();
    // The help handler went with the form, so the request below comes back false. TearDown
    // finalizes a second time; the help part returns at once when its form is already gone.
    EXPECT_EQ(ui::NbxHelpForm(), nullptr);
    EXPECT_FALSE(Application().HelpContext(1234));
    form.Hide();
    winapi::SetDocumentOpener(previousOpener);
}

// A second start of the program brings the first one's minimised main window back.
TEST_F(NbxFormTest, SecondStartOfTheProgramBringsTheMainWindowBack) {
    const std::string runDir = dir.path().toStdString() + "/run";
    // Set before the start and inherited by the child process, so that both use the same private
    // directory and do not meet a program that is really running.
    ASSERT_EQ(setenv("VELCON_RUN_DIR", runDir.c_str(), 1), 0);
    ASSERT_TRUE(runtime::StartSingleApp(dir.path().toStdString() + "/Velcon"));
    TPlaceForm main(nullptr);
    main.Show();
    Pump();
    Application().SetMainForm(&main);
    main.SetWindowState(vcl::TWindowState::wsMinimized);
    Pump();
    // Has to hold before the second start, or the loop below would end at once and the final
    // checks would prove nothing.
    ASSERT_EQ(main.WindowState(), vcl::TWindowState::wsMinimized);

    pid_t pid = fork();
    // The child plays the second start. It exits with 0 only if it found the name taken and its
    // request was delivered. It leaves through _exit so that the test framework and the objects
    // copied from the parent are not wound down a second time.
    if (pid == 0) {
        winapi::SingleInstanceLock second;
        auto r = second.Acquire("VARLOVELCON");
        _exit(r == winapi::SingleInstanceLock::Result::AlreadyRunning && second.RequestDelivered() ? 0 : 1);
    }
    // The parent serves requests first and collects the child afterwards; the other way round, the
    // child's request would go unserved while the parent waits. The loop ends as soon as the
    // window is back, or after 50 rounds.
    for (int i = 0; i < 50 && main.WindowState() == vcl::TWindowState::wsMinimized; ++i) {
        runtime::WaitForSingleAppRequests(100);
        Pump();
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(main.WindowState(), vcl::TWindowState::wsNormal);
    EXPECT_TRUE(main.Showing());
    runtime::FinishSingleApp();
    unsetenv("VELCON_RUN_DIR");
    main.Hide();
}

TEST_F(NbxFormTest, MinimumHeightIsSetAndRibbonHooksStayInert) {
    TPlaceForm form(nullptr);
    form.EnsureCreated();
    form.SetMinHeight(300);
    EXPECT_EQ(form.MinHeight(), 300);
    EXPECT_FALSE(form.UsesRibbon());
    EXPECT_EQ(form.GetRibbonPage(), ui::crpStandard);
    EXPECT_EQ(form.DockToLMD(), nullptr);
    // The base window answers these messages itself: 1 lets the close go ahead, and the archive
    // year is 0 because there is no owner to give one.
    EXPECT_EQ(SendMessage(form.Handle(), ui::WM_RIBBON_CANCLOSE), 1);
    EXPECT_EQ(SendMessage(form.Handle(), ui::WM_RIBBON_COLOREDICONS), 0);
    EXPECT_EQ(SendMessage(form.Handle(), ui::WM_ARCHIVYEAR), 0);
    // A fill request to a window without ribbon does nothing.
    EXPECT_EQ(SendMessage(form.Handle(), ui::WM_RIBBON_FILL, 1), 0);
}

// What the test installation leaves unset the window framework reads through the runtime's
// option object and control ini.
TEST(SuiteContextTest, WindowsReadTheOptionObjectAndTheControlIni) {
    vcl::Application();
    runtime::testing::SuiteInstallation suite;
    suite.LayOut("[Konstanten]\nShowHints=nein\nMandant=Müller Bau GmbH\n");
    auto options = std::make_unique<runtime::TVrOptions>();
    options->SetVarloIni(new runtime::TVrIniFile(suite.mainIni));
    options->UserRec()->Nr = "007";
    options->UserRec()->Name = "Meier";
    // The globals outlive this test and its options object, so the old values are kept here and
    // put back at the end.
    runtime::TVrOptions* savedOptions = runtime::VrOptions;
    runtime::TVrCtrlIniFile* savedCtrl = runtime::VrCtrlIni;
    runtime::VrOptions = options.get();
    runtime::VrCtrlIni = new runtime::TVrCtrlIniFile(suite.prog + "VRTEMP.INI");

    runtime::TSuiteContext& env = runtime::Suite();
    EXPECT_FALSE(env.ShowHints());
    EXPECT_EQ(env.DirEntry(runtime::deDaten), suite.data + "Daten/");
    EXPECT_EQ(env.UserNr(), "007");
    EXPECT_EQ(env.Mandant(), "Müller Bau GmbH");
    // Compares addresses: the context has to hand out this very object, or the width written on
    // Close would not be found in it below.
    EXPECT_EQ(&env.ControlIni(), runtime::VrCtrlIni);

    {
        TPlaceForm form(nullptr);
        auto* edit = new vcl::TEdit(&form);
        edit->SetParent(&form);
        form.Show();
        EXPECT_EQ(form.CaptionDecoration(), "Meier / Müller Bau GmbH");
        EXPECT_FALSE(edit->ShowHint());  // beShowHints off
        form.Close();
    }
    // Close stored the designed width; it is read from the ini object before that is deleted.
    EXPECT_EQ(runtime::VrCtrlIni->ReadInteger("TPlaceForm", "Width", -1), 688);

    // The block above has destroyed the form, so no window of this test still uses the ini object.
    // VrOptions is put back before options goes out of scope and frees its object.
    delete runtime::VrCtrlIni;
    runtime::VrCtrlIni = savedCtrl;
    runtime::VrOptions = savedOptions;
}

}  // namespace
