/*
 * Runs the default environment against a laid-out test suite and then shows a real form, so that
 * options and control ini are seen to reach a window. The test swaps the process-wide pointers by
 * hand: save, install, check, put back. The expectations are of the EXPECT kind, which carry on
 * after a failure, so the restoring lines at the end are still reached.
 */
#include <gtest/gtest.h>

#include "platform/vcl/Forms.h"
#include "runtime/NbxIni.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "runtime/VrOptions.h"
#include "ui/NbxForm.h"
#include "ui/UiEnvironment.h"

namespace {

class TPlaceForm : public ui::TNbxBaseForm {
  public:
    using TNbxBaseForm::TNbxBaseForm;
    // Also the ini section in which the form's placement is looked up below.
    std::string ClassName() const override { return "TPlaceForm"; }
};

// Without an environment of its own the window framework reads the suite through the
// runtime's option object and control ini.
TEST(UiEnvironmentTest, DefaultsComeFromTheOptionObjectAndTheControlIni) {
    vcl::Application();
    runtime::testing::SuiteInstallation suite;
    suite.LayOut("[Konstanten]\nShowHints=nein\nMandant=Müller Bau GmbH\n");
    auto options = std::make_unique<runtime::TVrOptions>();
    options->SetVarloIni(new runtime::TVrIniFile(suite.mainIni));
    options->UserRec()->Nr = "007";
    options->UserRec()->Name = "Meier";
    runtime::TVrOptions* savedOptions = runtime::VrOptions;
    runtime::TVrCtrlIniFile* savedCtrl = runtime::VrCtrlIni;
    runtime::VrOptions = options.get();
    runtime::VrCtrlIni = new runtime::TVrCtrlIniFile(suite.prog + "VRTEMP.INI");

    ui::TUiEnvironment& env = ui::Env();
    EXPECT_FALSE(env.ShowHints());
    EXPECT_EQ(env.GetDirEntry(runtime::deDaten), suite.data + "Daten/");
    EXPECT_EQ(env.UserNr(), "007");
    EXPECT_EQ(env.Mandant(), "Müller Bau GmbH");
    EXPECT_EQ(env.CtrlIniFileName(), suite.prog + "VRTEMP.INI");
    EXPECT_EQ(env.BackgroundColor(), options->GetIntEntry(runtime::ieBackgroundColor));

    {
        // The inner block destroys the form while the test's option object and ini are still
        // installed.
        TPlaceForm form(nullptr);
        auto* edit = new vcl::TEdit(&form);
        edit->SetParent(&form);
        form.Show();
        EXPECT_EQ(form.CaptionDecoration(), "Meier / Müller Bau GmbH");
        EXPECT_FALSE(edit->ShowHint());  // beShowHints off
        form.Close();
    }
    // The default -1 tells a missing key from a stored width.
    EXPECT_EQ(runtime::VrCtrlIni->ReadInteger("TPlaceForm", "Width", -1), 688);

    delete runtime::VrCtrlIni;
    runtime::VrCtrlIni = savedCtrl;
    // Put back before `options` frees its object at the end of the test, so the global does not
    // dangle.
    runtime::VrOptions = savedOptions;
}

}  // namespace
