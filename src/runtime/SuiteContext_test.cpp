#include "runtime/SuiteContext.h"

#include <gtest/gtest.h>

#include "runtime/NbxIni.h"
#include "runtime/SuiteInstallation_testutil.h"
#include "runtime/VrOptions.h"

namespace runtime {
namespace {

// Without an option object every directory is a fixed sub-directory of the program's (found in
// any case, as the suite's files come from a case-insensitive world), nobody is logged in, and
// the control ini lies beside the program.
TEST(SuiteContext, WithoutASuiteTheProgramDirectoryHoldsEverything) {
    testing::SuiteInstallation suite;  // program directory and message sink only
    TSuiteContext plain;
    rtl::ForceDirectories(suite.prog + "DATEN");
    EXPECT_EQ(plain.ProgramDir(), suite.prog);
    EXPECT_EQ(plain.DirEntry(deDaten), suite.prog + "DATEN/");
    EXPECT_EQ(plain.DirEntry(deTemp), suite.prog + "Temp/");
    EXPECT_EQ(plain.UserNr(), "000");
    EXPECT_EQ(plain.UserShortName(), "");
    EXPECT_EQ(plain.TablePassword(), "");
    EXPECT_DOUBLE_EQ(plain.EuroFaktor(), 1.95583);
    EXPECT_EQ(plain.Rundungsfaktor(), 100);
    EXPECT_EQ(plain.ControlIni().FileName(), suite.prog + "VRTEMP.INI");
    plain.ControlIni().WriteInteger("TForm", "Width", 321);
    EXPECT_EQ(rtl::TIniFile(suite.prog + "VRTEMP.INI").ReadInteger("TForm", "Width", 0), 321);
}

// With the option object the same questions are answered from the suite's settings.
TEST(SuiteContext, TheOptionObjectAnswersOnceItExists) {
    testing::SuiteInstallation suite;
    suite.LayOut("[Datenbank]\nTabellenPasswort=geheim99\n");
    TVrOptions options;
    options.SetVarloIni(new TVrIniFile(suite.mainIni));
    options.UserRec()->Kurz = "MK ";
    TVrOptions* saved = VrOptions;
    VrOptions = &options;
    TSuiteContext plain;
    EXPECT_EQ(plain.DirEntry(deDaten), suite.data + "Daten/");
    EXPECT_EQ(plain.DirEntry(deLager), suite.lager + "Lager/");
    EXPECT_EQ(plain.UserShortName(), "MK");
    EXPECT_EQ(plain.TablePassword(), "geheim99");
    // What the test installation sets wins; what it leaves unset comes from the option object.
    suite.userShortName = "TU";
    EXPECT_EQ(Suite().UserShortName(), "TU");
    EXPECT_EQ(Suite().TablePassword(), "geheim99");
    VrOptions = saved;
}

// Every layer's messages reach the one dialogs service, captioned and answered by their type.
TEST(SuiteContext, RuntimeMessagesGoThroughTheDialogsService) {
    testing::SuiteInstallation suite;
    struct Case {
        MsgType type;
        MsgButtons buttons;
        int queued;  // 0: nobody answers
        const char* caption;
        unsigned flags;
        MsgResult result;
    };
    const Case cases[] = {
        {MsgType::Information, MsgButtons::Ok, 0, "Information", vcl::MB_OK | vcl::MB_ICONINFORMATION,
         MsgResult::Ok},
        {MsgType::Warning, MsgButtons::Ok, 0, "Warnung", vcl::MB_OK | vcl::MB_ICONWARNING, MsgResult::Ok},
        {MsgType::Error, MsgButtons::Ok, 0, "Fehler", vcl::MB_OK | vcl::MB_ICONERROR, MsgResult::Ok},
        {MsgType::Confirmation, MsgButtons::YesNo, vcl::IDYES, "Frage", vcl::MB_YESNO | vcl::MB_ICONQUESTION,
         MsgResult::Yes},
        {MsgType::Confirmation, MsgButtons::YesNo, 0, "Frage", vcl::MB_YESNO | vcl::MB_ICONQUESTION,
         MsgResult::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        suite.dialogs->Clear();
        if (c.queued) suite.dialogs->QueueAnswer(c.queued);
        EXPECT_EQ(ShowRuntimeMessage(c.type, "Text\r\nzwei", c.buttons), c.result);
        const auto& shown = suite.dialogs->Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].caption, c.caption);
        EXPECT_EQ(shown[0].flags, c.flags);
        EXPECT_EQ(shown[0].text, "Text\r\nzwei");
        EXPECT_EQ(suite.ShownMessages()[0].type, c.type);
    }
}

}  // namespace
}  // namespace runtime
