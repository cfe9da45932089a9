// A picture of the group tree of the test warehouse, to judge its look. Taken on a real display
// (the CTest entry group_tree_screenshots runs this under Xvfb and names the folder in
// VELCON_SCREENSHOT_DIR); without that folder the test is skipped.

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QTreeWidget>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "platform/rtl/Files.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Screenshot_testutil.h"
#include "ui/NbxTreeView.h"
#include "warehouse/LaTest_testutil.h"

namespace warehouse {
namespace {

class GroupTreeScreenshots : public testing::WarehouseTest {
  protected:
    void SetUp() override {
        const char* dir = std::getenv("VELCON_SCREENSHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
        out = rtl::IncludeTrailingPathDelimiter(dir);
        ASSERT_TRUE(rtl::ForceDirectories(out));
        WarehouseTest::SetUp();
    }
    std::string out;
};

TEST_F(GroupTreeScreenshots, GroupTree) {
    vcl::Application();
    BuildWarehouse();
    AddGroup("###", "0000000006", 'F', "Sonderposten");
    AddGroup("###", "0000000007", 'M', "Restposten Bohrer", GroupKey("###", "0000000006"));
    AddGroup("###", "0000000008", 'L', "Montage");
    AddGroup("###", "0000000009", 'J', "Baugruppen");
    vcl::TForm form{nullptr};
    form.SetCaption("Artikelgruppen");
    form.SetBounds(0, 0, 360, 320);
    auto* tree = new ui::TNbxTreeView(&form);
    tree->SetParent(&form);
    tree->SetBounds(0, 0, 360, 320);
    ASSERT_TRUE(ref->GoToGroup("M", "###", "0000000003"));
    ref->FillTreeView(tree, "", true);
    tree->Tree()->expandAll();
    ASSERT_EQ(tree->Count(), 10);

    vcl::testing::ShootForm(form, out + "group-tree.png", "the picture");
}

}  // namespace
}  // namespace warehouse
