/*
 * Checks how glyphs are picked for buttons and put on them. The first two tests ask the rule
 * functions directly with kinds and names, the third looks at single pixels of the pictures and at
 * which of the two icon lists answers, and the last two run the rules over whole forms. Those form
 * tests compare against MakeTwoStateGlyph, so they rely on the pixel test for the picture itself
 * being right. Modal results are queued beforehand, so no window waits for a user.
 */
#include "ui/GlyphChanger.h"

#include <gtest/gtest.h>

#include "platform/vcl/Dialogs.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/NbxForm.h"

namespace ui {
namespace {

using K = vcl::TBitBtnKind;

// Each row is a kind, a name and the expected icon. The first row shows that the kind wins: bkOK
// gives 0 even though the button is called B_DELETE. Names come into play for bkCustom, regardless
// of case, as B_SAVE and b_save both give 1.
TEST(GlyphChangerTest, BitButtonKindDecidesFirstThenTheFirstMatchingNameRule) {
    struct Case {
        K kind;
        const char* name;
        int index;  // -1: unchanged
        bool plain;
    } cases[] = {
        {K::bkOK, "B_DELETE", 0, false},
        {K::bkCancel, "x", 2, false},
        {K::bkHelp, "x", 7, false},
        {K::bkNo, "x", 64, false},
        {K::bkClose, "x", 6, false},
        {K::bkAbort, "x", 2, false},
        {K::bkCustom, "B_SAVE", 1, false},
        {K::bkCustom, "b_save", 1, false},
        {K::bkCustom, "BUTTON_CLOSE_ADD", 6, false},  // close before add
        {K::bkCustom, "B_BACK", 23, true},
        {K::bkCustom, "B_ZURUECK", 23, true},
        {K::bkCustom, "B_FORWARD", 21, true},
        {K::bkCustom, "B_WEITER", 21, false},
        {K::bkCustom, "OKBtn", 0, false},
        {K::bkCustom, "Btn_Import", 13, false},
        {K::bkCustom, "Btn_DoDownload", -1, false},
        {K::bkCustom, "BTN_PATHSELECT", 20, false},
        {K::bkCustom, "B_RAMASKE", 23, true},
        {K::bkCustom, "BTN_LIST_BACK", 23, true},
        {K::bkCustom, "BTN_MOVE_UP", 57, false},
        {K::bkCustom, "BNEU", -1, false},
        {K::bkCustom, "BTN_NEU", 3, false},
        {K::bkCustom, "BTN_CFG", 8, false},
        {K::bkCustom, "BTN_TESTEN", 29, false},
        {K::bkCustom, "B_INSERT", 62, false},
        {K::bkRetry, "Irgendwas", -1, false},
    };
    for (const Case& c : cases) {
        const auto choice = BitBtnGlyphRule(c.kind, c.name);
        // Index -1 stands for an empty optional, which leaves the button's glyph as it is; BNEU
        // has no rule while BTN_NEU gives 3.
        if (c.index < 0) {
            EXPECT_FALSE(choice) << c.name;
            continue;
        }
        // ASSERT ends the test here, because the next lines would otherwise read an empty
        // optional.
        ASSERT_TRUE(choice) << c.name;
        EXPECT_EQ(choice->index, c.index) << c.name;
        EXPECT_EQ(choice->plain, c.plain) << c.name;
    }
}

TEST(GlyphChangerTest, SpeedButtonRules) {
    const std::pair<const char*, int> cases[] = {
        {"Button_Kunde", 20}, {"Button_Dokument", 20}, {"SB_DELETE", 5},      {"SB_HILFE", 7},
        {"SB_STANDARD", 29},  {"SB_LISTE", 20},        {"SB_CHANGE", 4},      {"SB_ADD", 3},
        {"SB_BEZUG", 23},     {"SB_NICHTS", -1},       {"Button_Kunden", -1},
    };
    // Near misses count as well: Button_Kunde gives 20, but Button_Kunden matches no rule and
    // comes out as -1.
    for (const auto& [name, index] : cases) {
        const auto choice = SpeedButtonGlyphRule(name);
        EXPECT_EQ(choice ? choice->index : -1, index) << name;
    }
    EXPECT_TRUE(SpeedButtonGlyphRule("SB_BEZUG")->plain);
}

TEST(GlyphChangerTest, TwoStateGlyphHasTheIconAndItsSilverDisabledForm) {
    const vcl::TBitmap glyph = MakeTwoStateGlyph(true, 1);
    ASSERT_EQ(glyph.Width(), 32);
    ASSERT_EQ(glyph.Height(), 16);
    // The icon's bottom-left pixel defines the transparent colour, so it is read from the left
    // half at row 15.
    const vcl::TColor transparent = glyph.Pixel(0, 15);
    int silver = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // The disabled form lies 16 pixels to the right: the pixel at x = 3 is compared with
            // the one at x = 19.
            const vcl::TColor left = glyph.Pixel(x, y), right = glyph.Pixel(16 + x, y);
            if (left == transparent) {
                EXPECT_EQ(right, transparent) << x << "," << y;
            } else {
                EXPECT_EQ(right, vcl::clSilver) << x << "," << y;
                ++silver;
            }
        }
    // A fully transparent icon would pass the loop above without one silver pixel; the count rules
    // that out.
    EXPECT_GT(silver, 10);  // there is an icon

    // The plain variant is grey; indexes beyond the set come from the standard list.
    const QImage plain = GetClientRibbonIcon(false, 1, true);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QRgb p = plain.pixel(x, y);
            EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
        }
    // Addresses are compared, as the lists are made once and returned by reference. Indexes 5 and
    // 6 both lie in the coloured list, so the same object comes back.
    EXPECT_EQ(&GetClientRibbonImageList(true, 5, true), &GetClientRibbonImageList(true, 6, false));
    EXPECT_NE(&GetClientRibbonImageList(true, 5, true), &GetClientRibbonImageList(false, 5, true));
    // Valid indexes run from 0 to 72, so 73 is the first one outside and falls back to the
    // standard list although colour was asked for.
    EXPECT_EQ(&GetClientRibbonImageList(true, kClientRibbonIconCount, true),
              &GetClientRibbonImageList(false, 0, true));
}

TEST(GlyphChangerTest, ChangeFormGlyphsReachesFramesAndSparesLargeAndEmptyGlyphs) {
    vcl::TForm form(nullptr);
    // A height of 0 leaves the button without a glyph. The owner passed in also frees the button,
    // so the test deletes nothing.
    auto button = [&](vcl::TComponent* owner, const char* name, int glyphHeight) {
        auto* b = new vcl::TBitBtn(owner);
        b->SetName(name);
        if (glyphHeight > 0) b->SetGlyph(vcl::TBitmap(glyphHeight, glyphHeight, vcl::clRed));
        return b;
    };
    vcl::TBitBtn* small = button(&form, "B_SAVE", 16);
    vcl::TBitBtn* large = button(&form, "B_STORE", 32);
    vcl::TBitBtn* none = button(&form, "B_DELETE", 0);
    auto* frame = new vcl::TFrame(&form);
    frame->SetName("Frame1");
    // Owned by the frame and not by the form, so it is reached only by descending into the frame.
    vcl::TBitBtn* inFrame = button(frame, "B_PRINT", 16);
    auto* speed = new vcl::TSpeedButton(&form);
    speed->SetName("SB_Hilfe");
    speed->SetGlyph(vcl::TBitmap(16, 16, vcl::clRed));

    ChangeFormGlyphs(&form, true);
    EXPECT_EQ(small->NumGlyphs(), 2);
    EXPECT_EQ(small->Glyph().Width(), 32);
    EXPECT_EQ(small->Glyph().Image(), MakeTwoStateGlyph(true, 1).Image());
    EXPECT_EQ(large->Glyph().Width(), 32);  // its own 32-pixel glyph
    // A two-state glyph is 32 pixels wide too, so the width alone would not show that this one was
    // spared; the count of 1 does.
    EXPECT_EQ(large->NumGlyphs(), 1);
    EXPECT_TRUE(none->Glyph().Empty());
    EXPECT_EQ(inFrame->Glyph().Image(), MakeTwoStateGlyph(true, 10).Image());
    EXPECT_EQ(speed->Glyph().Image(), MakeTwoStateGlyph(true, 7).Image());
}

TEST(GlyphChangerTest, ShowModalWithGlyphsChangesPlainFormsOnlyWithClientRibbons) {
    runtime::testing::SuiteInstallation env;
    vcl::ScopedScriptedDialogs& dialogs = env.dialogs;
    vcl::TForm form(nullptr);
    auto* b = new vcl::TBitBtn(&form);
    b->SetName("B_SAVE");
    b->SetGlyph(vcl::TBitmap(16, 16, vcl::clRed));

    // Has to be queued before the show, which takes its result from the script.
    dialogs->QueueModal(vcl::mrOk);
    EXPECT_EQ(ShowModalWithGlyphs(&form), vcl::mrOk);
    EXPECT_EQ(b->NumGlyphs(), 1);

    // The same form is shown again, so the new glyph count can only come from this setting.
    env.clientRibbons = true;
    dialogs->QueueModal(vcl::mrCancel);
    EXPECT_EQ(ShowModalWithGlyphs(&form), vcl::mrCancel);
    EXPECT_EQ(b->NumGlyphs(), 2);

    // A window that takes its own glyphs (as the base window does when created) is left alone.
    struct TOwnForm : vcl::TForm, TOwnGlyphsForm {
        using vcl::TForm::TForm;
    } own(nullptr);
    // Client ribbons are still on, and an equal button on the plain form was changed above; the
    // count of 1 below therefore comes from the TOwnGlyphsForm base.
    auto* ob = new vcl::TBitBtn(&own);
    ob->SetName("B_SAVE");
    ob->SetGlyph(vcl::TBitmap(16, 16, vcl::clRed));
    dialogs->QueueModal(vcl::mrOk);
    EXPECT_EQ(ShowModalWithGlyphs(&own), vcl::mrOk);
    EXPECT_EQ(ob->NumGlyphs(), 1);
    // Two shows of the plain form and one of the own form: leaving the glyphs alone does not leave
    // out the show.
    EXPECT_EQ(dialogs->Shown(vcl::ScriptedDialogs::Kind::Modal).size(), 3u);
}

}  // namespace
}  // namespace ui
