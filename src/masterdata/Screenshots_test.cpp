// Pictures of the library's dialogs, to judge their look. Taken on a real display (the CTest
// entry masterdata_screenshots runs this under Xvfb and names the folder in
// VELCON_SCREENSHOT_DIR); without that folder the test is skipped.

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QSet>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "masterdata/DemoSuite.h"
#include "masterdata/MdLogin.h"
#include "masterdata/MdPicker.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Screenshot_testutil.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "ui/NbxSGrid.h"

namespace masterdata {
namespace {

// Googletest builds a new fixture object for each test, so the demo suite is made afresh every
// time, inside the folder that inst holds.
class MasterDataScreenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* dir = std::getenv("VELCON_SCREENSHOT_DIR");
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so no folder or
        // suite is made. An empty variable counts as unset.
        if (!dir || !*dir) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
        // Shoot joins folder and file name by plain concatenation, so out has to end in a
        // delimiter.
        out = rtl::IncludeTrailingPathDelimiter(dir);
        ASSERT_TRUE(rtl::ForceDirectories(out));
        std::string error;
        ASSERT_TRUE(MakeDemoSuite(inst.root.Path(), "Bild-Kennwort", suite, error)) << error;
    }
    void Shoot(vcl::TForm& form, const std::string& name) { vcl::testing::ShootForm(form, out + name, name); }
    runtime::testing::SuiteInstallation inst;
    TDemoSuite suite;
    std::string out;
};

TEST_F(MasterDataScreenshots, AddressPicker) {
    std::vector<TPickRow> rows = {{{"10001", "Muster GmbH", "Berlin"}, 1},
                                  {{"10002", "Beispiel AG", "Hamburg"}, 2},
                                  {{"10003", "Anna Schmidt", "München"}, 3}};
    TMdPickerForm form(nullptr, "Kunde auswählen", {"Nummer", "Name", "Ort"}, rows, "");
    form.Grid->SelectRow(2);
    Shoot(form, "address-picker.png");
    // Of the three rows only the one from Hamburg contains these letters.
    form.Edit_Such->UserTypes("ham");
    Shoot(form, "address-picker-search.png");
}

TEST_F(MasterDataScreenshots, LoginDialog) {
    TMdLoginForm form(nullptr, suite.data, nullptr);
    form.Edit_Name->UserTypes("demo");
    form.Edit_Kennwort->UserTypes("Bild-Kennwort");
    auto* line = qobject_cast<QLineEdit*>(form.Edit_Kennwort->Widget());
    ASSERT_NE(line, nullptr);
    // displayText() gives what the field paints, where text() would give the real input even under
    // a password echo mode. Finding part of the typed password here means the picture would show
    // it. EXPECT lets the test go on, so the picture is still taken.
    EXPECT_EQ(line->displayText().toStdString().find("Kennwort"), std::string::npos);
    Shoot(form, "login.png");
}

}  // namespace
}  // namespace masterdata
