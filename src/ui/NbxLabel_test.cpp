#include "ui/NbxLabel.h"

#include <gtest/gtest.h>

#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"
#include "runtime/SuiteInstallation_testutil.h"

namespace ui {
namespace {

class NbxLabelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vcl::Application();
        form.SetClientSize(400, 200);
    }
    TNbxLabel* Add() {
        auto* l = new TNbxLabel(&form);
        l->SetParent(&form);
        l->SetBounds(150, 50, 80, 20);
        return l;
    }
    runtime::testing::SuiteInstallation suite;
    vcl::TForm form{nullptr};
};

TEST_F(NbxLabelTest, ValueTextByDisplayType) {
    suite.rundungsfaktor = 100;
    struct Case {
        TDisplayType type;
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {TDisplayType::dtStandard, "", 1234.5, "1.234,50"},
        {TDisplayType::dtStandard, "", -0.004, "0,00"},
        {TDisplayType::dtZeit, "", 135, "2:15"},
        {TDisplayType::dtFormat, "0.0", 3.14159, "3,1"},
        {TDisplayType::dtFormat, "", 42, "42"},  // a display type gives an empty format "#####"
        {TDisplayType::dtCurrency, "", 2.345, "2,35"},
        {TDisplayType::dtCurrency3NK, "", 1.23456, "1,235"},
    };
    for (const Case& c : cases) {
        auto* l = Add();
        l->SetFormatStr(c.format);
        l->SetDisplayType(c.type);
        l->SetCurrentValue(c.value);
        EXPECT_EQ(l->Caption(), c.text) << c.value;
        delete l;
    }
}

TEST_F(NbxLabelTest, ColourFollowsTheSignWithATolerance) {
    struct Case {
        double value;
        vcl::TColor colour;
    } cases[] = {{-0.000001, vcl::clBlue}, {0, vcl::clBlue},     {0.000009, vcl::clBlue},
                 {-0.01, vcl::clRed},      {0.01, vcl::clGreen}, {1e9, vcl::clGreen}};
    auto* l = Add();
    l->SetColor0(vcl::clBlue);
    l->SetColorPositiv(vcl::clGreen);
    for (const Case& c : cases) {
        l->SetCurrentValue(c.value);
        EXPECT_EQ(l->Font().Color, c.colour) << c.value;
    }
}

TEST_F(NbxLabelTest, ErrorStateShowsTheErrorTextUntilCleared) {
    auto* l = Add();
    l->SetCurrentValue(5);
    l->SetError(true);
    EXPECT_EQ(l->Caption(), "****");
    l->SetCurrentValue(7);
    l->SetDisplayType(TDisplayType::dtZeit);
    EXPECT_EQ(l->Caption(), "****");
    l->SetError(false);
    EXPECT_EQ(l->Caption(), "0:07");
}

TEST_F(NbxLabelTest, CompanionLabelsComeWithTheFirstPaintAndFollowTheLabel) {
    auto* l = Add();
    l->SetLabelCaption("Summe:");
    l->SetLabelRightCaption("EUR");
    EXPECT_EQ(l->LeftLabel(), nullptr);
    EXPECT_EQ(l->RightLabel(), nullptr);
    form.Show();
    vcl::testing::Pump();
    l->Widget()->repaint();
    ASSERT_NE(l->LeftLabel(), nullptr);
    ASSERT_NE(l->RightLabel(), nullptr);
    vcl::TLabel* left = l->LeftLabel();
    vcl::TLabel* right = l->RightLabel();
    EXPECT_EQ(left->Parent(), &form);
    EXPECT_EQ(left->Caption(), "Summe:");
    EXPECT_EQ(left->Left() + left->Width(), 150 - vcl::ScaleBy96(8));
    EXPECT_EQ(right->Left(), 150 + 80 + vcl::ScaleBy96(4));
    EXPECT_EQ(left->Top(), 50);

    l->SetBounds(200, 90, 60, 20);
    EXPECT_EQ(left->Left() + left->Width(), 200 - vcl::ScaleBy96(8));
    EXPECT_EQ(right->Left(), 260 + vcl::ScaleBy96(4));
    EXPECT_EQ(right->Top(), 90);

    l->SetLabelVSpacing(16);
    EXPECT_EQ(left->Left(), 200 - vcl::ScaleBy96(8));
    EXPECT_EQ(left->Top(), 90 - vcl::ScaleBy96(16));

    l->SetVisible(false);
    EXPECT_FALSE(left->Visible());
    EXPECT_FALSE(right->Visible());

    l->SetLabelRightCaption("");
    EXPECT_EQ(l->RightLabel(), nullptr);
}

}  // namespace
}  // namespace ui
