// Pictures of the tables' dialogs, to judge their look. Taken on a real display (the CTest
// entry tables_screenshots runs this under Xvfb and names the folder in
// VELCON_SCREENSHOT_DIR); without that folder the test is skipped.

#include <gtest/gtest.h>

#include <QImage>
#include <QSet>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "platform/rtl/Files.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Screenshot_testutil.h"
#include "tables/FieldAuswDlg.h"
#include "tables/FieldConfDlg.h"
#include "tables/TestTables_testutil.h"

namespace tables {
namespace {

using namespace testing;

class TablesScreenshots : public TablesTest {
  protected:
    void SetUp() override {
        const char* dir = std::getenv("VELCON_SCREENSHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
        out = rtl::IncludeTrailingPathDelimiter(dir);
        ASSERT_TRUE(rtl::ForceDirectories(out));
        TablesTest::SetUp();
    }
    void Shoot(vcl::TForm& form, const std::string& name) { vcl::testing::ShootForm(form, out + name, name); }
    std::string out;
};

TEST_F(TablesScreenshots, QueryDialog) {
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    TFieldAuswDlg dlg(nullptr, {"NAME", "ORT", "MENGE", "DATUM"});
    dlg.SetCaption("Testsätze auswählen");
    dlg.SetTable(t.get());
    dlg.FromEdit("NAME")->UserTypes("O'Neil \"Jr\"");
    dlg.FromEdit("DATUM")->UserTypes("01.02.2024");
    dlg.ToEdit("DATUM")->UserTypes("29.02.2024");
    Shoot(dlg, "query-dialog.png");
    dlg.FromEdit("MENGE")->UserTypes("5x");  // a bad value is named under the edits
    Shoot(dlg, "query-dialog-bad-value.png");
}

TEST_F(TablesScreenshots, ColumnSettingsDialog) {
    auto t = NewTable();
    ASSERT_TRUE(t->Open());
    TFieldConfDlg dlg(nullptr);
    dlg.SetColumns(t->ColumnSettings());
    dlg.List_Fields->SetItemIndex(2);
    Shoot(dlg, "column-settings.png");
}

}  // namespace
}  // namespace tables
