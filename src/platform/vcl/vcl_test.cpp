#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/TrayIcon.h"

using namespace vcl;

namespace {

using vcl::testing::Pump;

// Key down and key up as the platform sends them for one press.
void SimulateKeyPress(HWND window, WORD key) {
    SendMessage(window, WM_KEYDOWN, key, 1);
    SendMessage(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// A form that records the messages it gets.
class MsgForm : public TForm {
  public:
    using TForm::TForm;
    std::vector<UINT> got;
    std::function<void(TMessage&)> handler;
    void WndProc(TMessage& m) override {
        if (m.Msg >= WM_USER) {
            got.push_back(m.Msg);
            if (handler) handler(m);
            return;
        }
        TForm::WndProc(m);
    }
};

class VclTest : public ::testing::Test {
  protected:
    void SetUp() override { Application(); }
    void TearDown() override {
        // A test that closed the main form leaves no ended application to the next one.
        Application().SetMainForm(nullptr);
        Application().ResetTerminatedForTest();
    }
    ScopedScriptedDialogs dialogs;
};

TEST_F(VclTest, OwnerFreesComponentsAndFindsThemByNameWithoutCase) {
    auto* owner = new TComponent(nullptr);
    auto* a = new TComponent(owner);
    a->SetName("Button_Ok");
    a->SetTag(7);
    auto* b = new TComponent(owner);
    b->SetName("Panel_Top");
    auto* inner = new TComponent(b);
    inner->SetName("Inner");

    EXPECT_EQ(owner->FindComponent("BUTTON_OK"), a);
    EXPECT_EQ(owner->FindComponent("inner"), nullptr);  // only the owner's own components
    EXPECT_EQ(owner->FindComponent(""), nullptr);
    EXPECT_EQ(a->Tag(), 7);
    EXPECT_THROW(b->SetName("button_ok"), rtl::Exception);

    std::vector<std::string> walked;
    owner->ForEachComponent([&](TComponent* c) { walked.push_back(c->Name()); }, true);
    EXPECT_EQ(walked, (std::vector<std::string>{"Button_Ok", "Panel_Top", "Inner"}));

    delete a;  // leaves its owner's list
    EXPECT_EQ(owner->ComponentCount(), 1);
    delete owner;  // frees b and inner; ASan reports a double free or leak
}

TEST_F(VclTest, SendMessageIsSynchronousAndPostMessageRunsOnceAfterTheCurrentEvent) {
    MsgForm form(nullptr);
    const HWND h = form.Handle();
    EXPECT_TRUE(IsWindow(h));
    EXPECT_EQ(FindControl(h), &form);

    form.handler = [&](TMessage& m) {
        m.Result = static_cast<LRESULT>(m.WParam + m.LParam);
        if (m.Msg == WM_USER + 1) {
            // Posted from inside a handler: not handled before this handler returns.
            EXPECT_TRUE(PostMessage(h, WM_USER + 2));
            EXPECT_EQ(form.got.back(), WM_USER + 1);
        }
    };
    EXPECT_EQ(SendMessage(h, WM_USER + 5, 40, 2), 42);
    ASSERT_EQ(form.got.size(), 1u);

    EXPECT_TRUE(PostMessage(h, WM_USER + 1));
    EXPECT_EQ(form.got.size(), 1u);  // queued, not yet handled
    Pump();
    Pump();
    EXPECT_EQ(form.got, (std::vector<UINT>{WM_USER + 5, WM_USER + 1, WM_USER + 2}));

    // A message to a window that is gone is dropped.
    auto* other = new MsgForm(nullptr);
    const HWND oh = other->Handle();
    EXPECT_TRUE(PostMessage(oh, WM_USER + 3));
    delete other;
    Pump();
    EXPECT_FALSE(IsWindow(oh));
    EXPECT_FALSE(PostMessage(oh, WM_USER + 3));
    EXPECT_EQ(SendMessage(oh, WM_USER + 3), 0);
}

TEST_F(VclTest, PlacementRoundTripsWithNormalRectangleAndShowState) {
    TForm form(nullptr);
    form.Show();
    TWindowPlacement p;
    p.ShowCmd = SW_SHOWNORMAL;
    p.NormalPosition = Bounds(40, 50, 320, 200);
    ASSERT_TRUE(form.SetPlacement(p));
    Pump();
    TWindowPlacement q;
    ASSERT_TRUE(form.GetPlacement(q));
    EXPECT_EQ(q.ShowCmd, SW_SHOWNORMAL);
    EXPECT_EQ(q.NormalPosition, p.NormalPosition);

    p.ShowCmd = SW_SHOWMAXIMIZED;
    form.SetPlacement(p);
    Pump();
    ASSERT_TRUE(form.GetPlacement(q));
    EXPECT_EQ(q.ShowCmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(q.NormalPosition, p.NormalPosition);  // the normal rectangle survives maximising
}

TEST_F(VclTest, ScriptedModalFormIsAnsweredWithoutBlocking) {
    TForm form(nullptr);
    form.SetCaption("Einstellungen");
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    auto* cancel = new TButton(&form);
    cancel->SetParent(&form);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    int shows = 0;
    std::vector<TCloseAction> closes;
    form.OnShow = [&](TObject*) { ++shows; };
    form.OnClose = [&](TObject*, TCloseAction& a) { closes.push_back(a); };

    // The script presses OK.
    dialogs->QueueModal([&](TForm& f) {
        EXPECT_TRUE(f.IsModal());
        ok->Click();
        return mrNone;
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.Showing());

    // The script presses Escape: the cancel button answers.
    dialogs->QueueModal([&](TForm& f) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(f.Widget(), &esc);
        return mrNone;
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);

    // Nothing queued: the form is cancelled.
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(shows, 3);
    EXPECT_EQ(closes.size(), 3u);

    auto modals = dialogs->Shown(ScriptedDialogs::Kind::Modal);
    ASSERT_EQ(modals.size(), 3u);
    EXPECT_EQ(modals[0].caption, "Einstellungen");
    EXPECT_EQ(modals[0].answer, mrOk);
    EXPECT_FALSE(modals[2].answeredFromQueue);
}

TEST_F(VclTest, ModalShowEndsAfterTheClickHandlerAndTheHandlerMayRefuse) {
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetModalResult(mrOk);
    std::vector<std::string> order;
    ok->OnClick = [&](TObject*) {
        order.push_back(form.Showing() ? "click:open" : "click:closed");
        if (edit->Text().empty()) form.SetModalResult(mrNone);  // refused: the form stays
    };
    form.OnClose = [&](TObject*, TCloseAction&) { order.push_back("close"); };
    dialogs->QueueModal([&](TForm& f) {
        ok->Click();
        EXPECT_TRUE(f.Showing());  // nothing entered yet
        edit->UserTypes("12");
        ok->Click();
        EXPECT_FALSE(f.Showing());
        return mrNone;
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(order, (std::vector<std::string>{"click:open", "click:open", "close"}));

    // The real modal loop of the program ends the same way, after the handler.
    order.clear();
    edit->SetText("");
    // The timers go with the form, so none of them fires into a later test.
    QTimer::singleShot(10, form.Widget(), [&] { ok->Click(); });
    QTimer::singleShot(30, form.Widget(), [&] {
        edit->SetText("x");
        ok->Click();
    });
    QTimer::singleShot(2000, form.Widget(), [&] { form.SetModalResult(mrAbort); });  // never needed
    EXPECT_EQ(form.ExecuteModal(), mrOk);
    EXPECT_EQ(order, (std::vector<std::string>{"click:open", "click:open", "close"}));
    EXPECT_FALSE(form.Showing());
    EXPECT_FALSE(form.IsModal());
}

TEST_F(VclTest, ModalShowOfAnEndedApplicationEndsAtOnce) {
    TForm form(nullptr);
    bool waited = false;
    QTimer::singleShot(1000, form.Widget(), [&] {
        waited = true;
        form.SetModalResult(mrOk);
    });
    Application().Terminate();
    EXPECT_EQ(form.ExecuteModal(), mrCancel);
    EXPECT_FALSE(waited);
    EXPECT_FALSE(form.Showing());
}

TEST_F(VclTest, DialogKeysOfAFocusedEditReachTheForm) {
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    std::vector<std::intptr_t> asked;
    Application().OnHelp = [&](WORD command, std::intptr_t data, bool& callHelp) {
        EXPECT_EQ(command, HELP_CONTEXT);
        asked.push_back(data);
        callHelp = false;
        return true;
    };
    form.Show();
    SimulateKeyPress(edit->Handle(), VK_F1);  // no context: nothing is asked
    form.SetHelpContext(1234);
    SimulateKeyPress(edit->Handle(), VK_F1);
    EXPECT_EQ(asked, std::vector<std::intptr_t>{1234});
    EXPECT_EQ(edit->Text(), "");  // a function key types nothing
    Application().OnHelp = nullptr;
    // Enter and Escape in the edit reach the form's default and cancel buttons.
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetDefault(true);
    auto* cancel = new TButton(&form);
    cancel->SetParent(&form);
    cancel->SetCancel(true);
    std::vector<std::string> clicks;
    ok->OnClick = [&](TObject*) { clicks.push_back("ok"); };
    cancel->OnClick = [&](TObject*) { clicks.push_back("cancel"); };
    SimulateKeyPress(edit->Handle(), VK_RETURN);
    SimulateKeyPress(edit->Handle(), VK_ESCAPE);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "cancel"}));
    form.Hide();
}

TEST_F(VclTest, CloseQueryAndCloseActionDecideWhatCloseDoes) {
    auto* form = new TForm(nullptr);
    bool allow = false;
    form->OnCloseQuery = [&](TObject*, bool& can) { can = allow; };
    TCloseAction next = TCloseAction::caHide;
    form->OnClose = [&](TObject*, TCloseAction& a) { a = next; };
    bool destroyed = false;
    form->OnDestroy = [&](TObject*) { destroyed = true; };
    form->Show();
    form->Close();
    EXPECT_TRUE(form->Showing());
    allow = true;
    next = TCloseAction::caNone;
    form->Close();
    EXPECT_TRUE(form->Showing());
    next = TCloseAction::caFree;
    const HWND h = form->Handle();
    PostMessage(h, WM_CLOSE);
    Pump();
    Pump();
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(IsWindow(h));
}

TEST_F(VclTest, MessageBoxesAreRecordedAndAnsweredFromTheQueue) {
    dialogs->QueueAnswer(IDYES);
    EXPECT_TRUE(Confirm("Wirklich löschen?"));
    EXPECT_FALSE(Confirm("Noch einmal?"));  // nothing queued: No
    EXPECT_EQ(GetDialogs().MessageBox("x", "y", MB_YESNOCANCEL), IDCANCEL);
    ShowError("Datei fehlt");
    MessageBeep();
    EXPECT_EQ(dialogs->Messages(),
              (std::vector<std::string>{"Wirklich löschen?", "Noch einmal?", "x", "Datei fehlt"}));
    auto msgs = dialogs->Shown(ScriptedDialogs::Kind::Message);
    EXPECT_EQ(msgs[3].caption, "Fehler");
    EXPECT_EQ(msgs[3].flags & MB_ICONMASK, MB_ICONERROR);
    EXPECT_EQ(dialogs->Shown(ScriptedDialogs::Kind::Beep).size(), 1u);

    std::string dir = "/tmp";
    dialogs->QueueFolder(std::string("/srv/daten"));
    EXPECT_TRUE(GetDialogs().SelectDirectory("Ordner", "", dir, {}));
    EXPECT_EQ(dir, "/srv/daten");
    EXPECT_FALSE(GetDialogs().SelectDirectory("Ordner", "", dir, {}));
    EXPECT_EQ(dir, "/srv/daten");
    EXPECT_TRUE(dialogs->AllAnswersUsed());
}

TEST_F(VclTest, QtDialogsNeverOpenAWindowOffscreen) {
    ASSERT_TRUE(QtDialogs::Headless());
    QtDialogs qt;
    EXPECT_EQ(qt.MessageBox("Frage", "Titel", MB_YESNO), IDNO);
    TForm form(nullptr);
    EXPECT_EQ(qt.ShowModal(form), mrCancel);
    TTrayIcon tray(nullptr);
    qt.ShowBalloon(tray, "Velcon", "3 neue Aufträge", TBalloonFlags::bfInfo, 5000);
    ASSERT_EQ(qt.Shown().size(), 3u);
    EXPECT_EQ(qt.Shown()[2].kind, "balloon");
    EXPECT_EQ(qt.Shown()[2].text, "3 neue Aufträge");
}

TEST_F(VclTest, EditAndMemoTellChangesByCodeFromChangesByTheUser) {
    TForm form(nullptr);
    auto* e = new TEdit(&form);
    e->SetParent(&form);
    int changes = 0, byUser = 0;
    e->OnChange = [&](TObject*) { ++changes; };
    e->OnChangeByUser = [&](TObject*) { ++byUser; };
    e->SetText("abc");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(byUser, 0);
    e->UserTypes("d");
    EXPECT_EQ(e->Text(), "abcd");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(byUser, 1);

    // The memo tells them apart the same way.
    auto* m = new TMemo(&form);
    m->SetParent(&form);
    changes = byUser = 0;
    m->OnChange = [&](TObject*) { ++changes; };
    m->OnChangeByUser = [&](TObject*) { ++byUser; };
    m->SetText("Zeile 1\nZeile 2");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(byUser, 0);
    m->UserTypes("!");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(byUser, 1);
    EXPECT_NE(m->Text().find('!'), std::string::npos);
}

TEST_F(VclTest, KeyEventsCarryVirtualKeysAndAKeySetToZeroIsSwallowed) {
    TForm form(nullptr);
    form.SetKeyPreview(true);
    auto* e = new TEdit(&form);
    e->SetParent(&form);
    form.Show();
    std::vector<std::string> order;
    form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) {
        order.push_back("form:" + std::to_string(key));
    };
    e->OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) {
        order.push_back("edit:" + std::to_string(key) + (shift & ssCtrl ? "+ctrl" : ""));
    };
    e->OnKeyPress = [&](TObject*, char32_t& ch) {
        if (ch == U'x') ch = 0;  // refused
    };
    SimulateKeyPress(e->Handle(), 'A');
    SimulateKeyPress(e->Handle(), 'X');
    EXPECT_EQ(e->Text(), "a");
    QKeyEvent ctrlF5(QEvent::KeyPress, Qt::Key_F5, Qt::ControlModifier);
    QCoreApplication::sendEvent(e->Widget(), &ctrlF5);
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0], "form:65");  // key preview: the form first
    EXPECT_EQ(order[1], "edit:65");
    EXPECT_EQ(order[5], "edit:116+ctrl");

    // The edit's handler swallows Delete: the edit keeps its text.
    e->SetText("abc");
    static_cast<QLineEdit*>(e->Widget())->setCursorPosition(0);
    e->OnKeyDown = [](TObject*, WORD& key, TShiftState) {
        if (key == VK_DELETE) key = 0;
    };
    SimulateKeyPress(e->Handle(), VK_DELETE);
    EXPECT_EQ(e->Text(), "abc");
}

TEST_F(VclTest, KeyForTheFormAfterAKeyOfItsEditReachesTheForm) {
    // The platform makes its key events on the stack, so the next one often lies where the
    // last one lay. A key the edit had, then one sent to the form itself: the form gets it.
    TForm form(nullptr);
    auto* e = new TEdit(&form);
    e->SetParent(&form);
    form.Show();
    std::vector<std::string> got;
    form.OnKeyDown = [&](TObject*, WORD& key, TShiftState) { got.push_back("form:" + std::to_string(key)); };
    e->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { got.push_back("edit:" + std::to_string(key)); };
    alignas(QKeyEvent) unsigned char slot[sizeof(QKeyEvent)];
    auto* first = new (slot) QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(e->Widget(), first);
    first->~QKeyEvent();
    auto* second = new (slot) QKeyEvent(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    QCoreApplication::sendEvent(form.Widget(), second);
    second->~QKeyEvent();
    EXPECT_EQ(got, (std::vector<std::string>{"edit:65", "form:123"}));
    form.Hide();
}

TEST_F(VclTest, TimerRunsOnlyWithIntervalHandlerAndEnabledAndRestartsOnChange) {
    TTimer timer(nullptr);
    EXPECT_FALSE(timer.Running());  // no handler yet
    int ticks = 0;
    timer.SetInterval(20);
    timer.SetOnTimer([&](TObject*) { ++ticks; });
    EXPECT_TRUE(timer.Running());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    Pump(60);
    EXPECT_EQ(ticks, 0);
    timer.SetInterval(0);
    timer.SetEnabled(true);
    EXPECT_FALSE(timer.Running());  // interval 0 never fires
    timer.SetInterval(10);
    for (int i = 0; i < 200 && ticks < 2; ++i)
        Pump(10);  // a loaded machine may be slow
    EXPECT_GE(ticks, 2);
    // A handler that disables its own timer gets exactly one tick.
    ticks = 0;
    timer.SetOnTimer([&](TObject*) {
        ++ticks;
        timer.SetEnabled(false);
    });
    Pump(80);
    EXPECT_EQ(ticks, 1);
}

// What a handler throws at an entry from Qt's event loop reaches the application's
// exception display; it never unwinds through Qt, and the loop goes on.
TEST_F(VclTest, ExceptionsFromHandlersGoToTheExceptionDisplay) {
    struct Case {
        const char* entry;
        std::function<void(std::function<void()> fail)> fire;
    };
    const Case cases[] = {
        {"Zeitgeber",
         [](std::function<void()> fail) {
             TTimer timer(nullptr);
             timer.SetInterval(5);
             timer.SetOnTimer([&](TObject*) {
                 timer.SetEnabled(false);
                 fail();
             });
             for (int i = 0; i < 200 && timer.Running(); ++i)
                 Pump(5);
         }},
        {"Nachricht",
         [](std::function<void()> fail) {
             MsgForm form(nullptr);
             form.handler = [&](TMessage&) { fail(); };
             PostMessage(form.Handle(), WM_USER + 7);
             Pump();
         }},
        {"Schaltfläche",
         [](std::function<void()> fail) {
             TButton button(nullptr);
             button.OnClick = [&](TObject*) { fail(); };
             static_cast<QAbstractButton*>(button.Widget())->click();
         }},
        {"Maus",
         [](std::function<void()> fail) {
             TButton button(nullptr);
             button.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { fail(); };
             QTest::mousePress(button.Widget(), Qt::LeftButton);
         }},
        {"Menü",
         [](std::function<void()> fail) {
             TMenuItem item(nullptr);
             item.OnClick = [&](TObject*) { fail(); };
             item.Action()->trigger();
         }},
        {"Tabelle",
         [](std::function<void()> fail) {
             TDrawGrid grid(nullptr);
             grid.SetColCount(2);
             grid.SetRowCount(2);
             grid.OnSetEditText = [&](TObject*, int, int, const std::string&) { fail(); };
             QAbstractItemModel* model = grid.View()->model();
             model->setData(model->index(1, 1), QString("x"), Qt::EditRole);
         }},
    };
    for (const Case& c : cases) {
        dialogs->Clear();
        const std::string text = std::string("Fehler aus ") + c.entry;
        EXPECT_NO_THROW(c.fire([&] { throw rtl::Exception(text); })) << c.entry;
        EXPECT_EQ(dialogs->Messages(), std::vector<std::string>{text}) << c.entry;
    }
    // The silent exception stops the handler without a message.
    dialogs->Clear();
    EXPECT_NO_THROW(cases[2].fire([] { throw rtl::EAbort(); }));
    EXPECT_TRUE(dialogs->Messages().empty());
    // Something that is no std::exception is shown with a general text.
    dialogs->Clear();
    EXPECT_NO_THROW(cases[2].fire([] { throw 42; }));
    EXPECT_EQ(dialogs->Messages(), std::vector<std::string>{"Unbekannter Fehler"});
    ASSERT_EQ(dialogs->Shown().size(), 1u);
    EXPECT_NE(dialogs->Shown()[0].flags & MB_ICONERROR, 0u);
}

TEST_F(VclTest, TrayBalloonAndPopupMenuGoThroughTheirServices) {
    TComponent owner(nullptr);
    auto* tray = new TTrayIcon(&owner);
    auto* menu = new TPopupMenu(&owner);
    auto* item = new TMenuItem(&owner);
    item->SetCaption("&Beenden");
    int clicked = 0, popups = 0;
    item->OnClick = [&](TObject*) { ++clicked; };
    menu->OnPopup = [&](TObject*) { ++popups; };
    menu->Items()->Add(item);
    tray->SetPopupMenu(menu);
    tray->SetHint("Velcon");
    tray->SetVisible(true);
    tray->BalloonTitle = "Velcon - Varlo Shopanbindung";
    tray->BalloonHint = "Neue Bestellung";
    tray->BalloonTimeout = 4000;
    tray->ShowBalloonHint();
    auto balloons = dialogs->Shown(ScriptedDialogs::Kind::Balloon);
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].caption, "Velcon - Varlo Shopanbindung");
    EXPECT_EQ(balloons[0].text, "Neue Bestellung");
    EXPECT_EQ(balloons[0].timeoutMs, 4000);

    ASSERT_EQ(menu->FindItem("Beenden"), item);
    menu->DoPopup();
    menu->FindItem("Beenden")->Click();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(clicked, 1);
    delete menu;  // the tray forgets it
    EXPECT_EQ(tray->PopupMenu(), nullptr);
}

TEST_F(VclTest, ScreenCursorAndKeyboardState) {
    Screen().SetCursor(crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    Screen().SetCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    SetKeyboardStateForTest(ssCtrl);
    EXPECT_TRUE(IsCtrlDown());
    EXPECT_FALSE(IsShiftDown());
    ResetKeyboardState();
    EXPECT_FALSE(IsCtrlDown());
}

TEST_F(VclTest, GridCurrentCellHonoursSelectCellAndColumnDragCheck) {
    TForm form(nullptr);
    auto* grid = new TDrawGrid(&form);
    grid->SetParent(&form);
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetFixedCols(0);
    grid->SetFixedRows(1);
    grid->OnSelectCell = [](TObject*, int col, int, bool& can) { can = col == 2; };
    grid->FocusCell(2, 3, true);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->Row(), 3);
    grid->FocusCell(1, 2, true);  // refused
    EXPECT_EQ(grid->Col(), 2);
    grid->FocusCell(2, 0, true);  // fixed row
    EXPECT_EQ(grid->Row(), 3);

    EXPECT_FALSE(grid->MoveColumn(0, 1));  // no goColMoving
    grid->SetOptions(grid->Options() | goColMoving);
    grid->SetColWidth(0, 11);
    EXPECT_TRUE(grid->MoveColumn(0, 2));
    EXPECT_EQ(grid->ColWidths(2), 11);

    std::vector<std::pair<int, int>> drawn;
    grid->OnDrawCell = [&](TObject*, int c, int r, const TRect&, TGridDrawState st) {
        drawn.emplace_back(c, r);
        EXPECT_TRUE(st & gdFixed);
        grid->Canvas()->Brush.Color = clRed;
        grid->Canvas()->FillRect(Rect(0, 0, 4, 4));
    };
    TBitmap bmp(10, 10);
    bmp.Paint([&](TCanvas& c) { grid->PaintCell(c.Painter(), 1, 0, Rect(0, 0, 10, 10), gdFixed); });
    EXPECT_EQ(drawn.size(), 1u);
    EXPECT_EQ(bmp.Pixel(1, 1), clRed);
    EXPECT_EQ(bmp.Pixel(8, 8), static_cast<TColor>(ColorToRGB(clBtnFace)));
}

TEST_F(VclTest, GridEditorHandsEveryChangeToTheGridAtOnce) {
    TForm form(nullptr);
    auto* grid = new TDrawGrid(&form);
    grid->SetParent(&form);
    grid->SetOptions(grid->Options() | goEditing);
    std::vector<std::string> set;
    grid->OnSetEditText = [&](TObject*, int col, int row, const std::string& v) {
        EXPECT_EQ(col, 1);
        EXPECT_EQ(row, 2);
        set.push_back(v);
    };
    grid->FocusCell(1, 2, true);
    grid->ShowEditor();
    QWidget* editor = grid->View()->indexWidget(grid->View()->model()->index(2, 1));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "ab");
    // Still editing: the grid has had both keys.
    EXPECT_TRUE(grid->EditorMode());
    EXPECT_EQ(set, (std::vector<std::string>{"a", "ab"}));
}

TEST_F(VclTest, ActivationOfAFormFiresOnActivateAndOnDeactivate) {
    TForm a(nullptr), b(nullptr);
    std::vector<std::string> seen;
    a.OnActivate = [&](TObject*) { seen.push_back("a+"); };
    a.OnDeactivate = [&](TObject*) { seen.push_back("a-"); };
    b.OnActivate = [&](TObject*) { seen.push_back("b+"); };
    a.Show();
    a.Widget()->activateWindow();
    Pump(20);
    if (QApplication::activeWindow() != a.Widget()) GTEST_SKIP() << "no window activation on this platform";
    b.Show();
    b.Widget()->activateWindow();
    Pump(20);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "a+");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "a-"), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "b+"), 1);
    a.Hide();
    b.Hide();
}

TEST_F(VclTest, MainFormCloseEndsTheApplication) {
    TForm form(nullptr);
    Application().SetMainForm(&form);
    form.Show();
    form.Close();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(form.Showing());
    Application().SetMainForm(nullptr);
}

}  // namespace
