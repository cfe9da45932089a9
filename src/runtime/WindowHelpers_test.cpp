#include "runtime/WindowHelpers.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"

namespace runtime {
namespace {

using namespace vcl;
using vcl::testing::Pump;

class WindowHelpersTest : public ::testing::Test {
  protected:
    void SetUp() override { Application(); }
    ScopedScriptedDialogs dialogs;
};

// A form that records the messages it gets.
class MsgForm : public TForm {
  public:
    using TForm::TForm;
    std::vector<UINT> got;
    void WndProc(TMessage& m) override {
        if (m.Msg >= WM_USER) {
            got.push_back(m.Msg);
            return;
        }
        TForm::WndProc(m);
    }
};

TEST_F(WindowHelpersTest, DistributeControlsVerticallySpreadsTheColumnWithEqualGaps) {
    TForm form(nullptr);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 200, 100);
    auto make = [&](int left, int top) {
        auto* e = new TEdit(&form);
        e->SetParent(panel);
        e->SetBounds(left, top, 50, 20);
        return e;
    };
    TEdit* b = make(11, 40);
    TEdit* a = make(10, 5);
    TEdit* c = make(12, 41);
    TEdit* other = make(100, 7);
    DistributeControlsVertically(a, 0, 10);
    // 100 - 10 - 60 = 30 free pixels, two gaps of 15.
    EXPECT_EQ(a->Top(), 0);
    EXPECT_EQ(b->Top(), 35);
    EXPECT_EQ(c->Top(), 70);
    EXPECT_EQ(other->Top(), 7);
}

TEST_F(WindowHelpersTest, ProcessPaintMessagesPaintsButLeavesOtherMessagesQueued) {
    MsgForm form(nullptr);
    auto* panel = new TCustomControl(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 100, 50);
    form.Show();
    Pump(20);
    vcl::testing::PaintCounter counter;
    panel->Widget()->installEventFilter(&counter);
    panel->Invalidate();
    PostMessage(form.Handle(), WM_USER + 7);
    ProcessPaintMessages();
    EXPECT_GE(counter.paints, 1);
    EXPECT_TRUE(form.got.empty());  // the posted message waits for the event loop
    Pump();
    EXPECT_EQ(form.got, std::vector<UINT>{WM_USER + 7});
    form.Hide();
}

// One press reaches the window as key down and key up, with the platform's repeat and
// transition bits.
TEST_F(WindowHelpersTest, SimulateKeyPressSendsDownAndUp) {
    struct KeyForm : TForm {
        using TForm::TForm;
        std::vector<std::pair<UINT, LPARAM>> keys;
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_KEYDOWN || m.Msg == WM_KEYUP) keys.emplace_back(m.Msg, m.LParam);
            TForm::WndProc(m);
        }
    } form(nullptr);
    SimulateKeyPress(form.Handle(), VK_F1);
    EXPECT_EQ(form.keys, (std::vector<std::pair<UINT, LPARAM>>{
                             {WM_KEYDOWN, 1}, {WM_KEYUP, static_cast<LPARAM>(0xC0000001u)}}));
}

}  // namespace
}  // namespace runtime
