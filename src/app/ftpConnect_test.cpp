/*
 * Runs the FTP form end to end against a test server, and checks that files, queue, order list and
 * protocol agree after success and after failure. A typical exchange test fills the server's root
 * and the local folders, writes the settings, builds the form, calls GetFiles and then compares
 * both sides of the transfer. Settings have to be written before the form is built, because
 * SetSettings loads them into the controls; the local directories are the exception and are read
 * at each use. The fixture supplies the temporary folder, the settings object and the recorded
 * dialogs, so an expected error appears as one message rather than a window. Further tests cover
 * the sealed password, the look of the dialog in its modes, saving, and browsing the server.
 */
#include "app/ftpConnect.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAbstractButton>
#include <QWidget>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/ExchangeTest_testutil.h"
#include "app/ListBox.h"
#include "app/PasswordProtection.h"
#include "app/VelconSettings.h"
#include "platform/ftp/FtpTestServer_testutil.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EventPump_testutil.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

namespace app {
namespace {

using ftp::testing::FtpTestServer;

// The result of the read is dropped, so a file that could not be read shows up only as text that
// differs from what the test expects.
std::string ReadAll(const std::string& path) {
    std::string s;
    rtl::ReadFileBytes(path, s);
    return s;
}

using testing::WriteFile;

// The form over the settings of the temporary folder.
class FtpFormTest : public testing::ExchangeTest {
  protected:
    // The form keeps a bare pointer to the fixture's settings, so it has to be destroyed before
    // the base class takes its own things down.
    void TearDown() override {
        form.reset();
        ExchangeTest::TearDown();
    }

    // An empty password stands for the server's own, so the default gives a login that works and a
    // test passes a wrong one explicitly. The settings are written first because the form built
    // afterwards copies them into its controls.
    void MakeForm(const FtpTestServer& server, bool passive = true, std::string password = {}) {
        WriteServerSettings(server.Port(), server.User(), password.empty() ? server.Password() : password,
                            passive);
        MakeForm();
    }
    // Builds a fresh form over the current settings, which is also how a test imitates reopening
    // the dialog after a change. The new form exists before reset destroys the old one, so both
    // are alive for a moment.
    void MakeForm() {
        form.reset(vcl::CreateForm<TftpForm>(nullptr));
        form->SetSettings(*settings);
    }

    // Joins the kept protocol and the lines in the list box, so a text hidden from either place is
    // still found. A line present in both appears twice, which makes the result fit for searching
    // but not for counting.
    std::string WholeLog() const {
        std::string all;
        for (const std::string& l : form->ProtocolLog())
            all += l + "\n";
        for (const std::string& l : form->DebugListBox->AllItems())
            all += l + "\n";
        return all;
    }

    // Created without an owner component, so this pointer alone decides when the form dies.
    std::unique_ptr<TftpForm> form;
};

// The server files cover the extension filter: ".XML" must match ".xml", "order.xml.tmp" must not
// match because its extension is ".tmp", and "sub.xml" matches by name but is a directory. The
// file of 200000 bytes checks that a longer transfer arrives complete.
TEST_F(FtpFormTest, ExchangeFetchesAndDeletesOrderFilesThenSendsAndArchivesTheQueue) {
    FtpTestServer server;
    server.PutFile("orders/Drovekalinor_Order_1.xml", "<Orders>1</Orders>");
    server.PutFile("orders/Drovekalinor_Order_2.XML", "<Orders>2</Orders>");
    server.PutFile("orders/Drovekalinor_Order_3.xml", std::string(200000, 'x'));
    server.PutFile("orders/order.xml.tmp", "not yet complete");
    server.PutFile("orders/sub.xml/inner.xml", "a directory is no order");
    // The placeholder makes the upload directory exist on the server.
    server.PutFile("in/.keep", "");
    WriteFile(dir.File("tosend/Drovekalinor_OrderUpdate_A.xml"), "<update/>");
    WriteFile(dir.File("tosend/Drovekalinor_Products_B.xml"), "<products/>");
    MakeForm(server);
    form->FileToSend("Drovekalinor_OrderUpdate_A.xml");
    form->FileToSend("Drovekalinor_Products_B.xml");
    form->FileToSend("Drovekalinor_Products_B.xml");  // queued twice, sent once
    form->FileToSend("Drovekalinor_Gone.xml");        // removed before the exchange

    rtl::TStringList list;
    // State 1 marks an entry that was there before the exchange. The file is still fetched, but
    // its entry must be neither doubled nor set back to 0.
    list.AddInteger("Drovekalinor_Order_2.XML", 1);  // known already: not listed twice
    ASSERT_TRUE(form->GetFiles(list, ".xml")) << ::testing::PrintToString(dialogs->Messages());

    EXPECT_TRUE(dialogs->Messages().empty());
    EXPECT_EQ(ReadAll(dir.File("new/Drovekalinor_Order_1.xml")), "<Orders>1</Orders>");
    EXPECT_EQ(ReadAll(dir.File("new/Drovekalinor_Order_2.XML")), "<Orders>2</Orders>");
    EXPECT_EQ(ReadAll(dir.File("new/Drovekalinor_Order_3.xml")), std::string(200000, 'x'));
    // The fetched orders are gone from the server, while the unfinished file is untouched.
    EXPECT_EQ(rtl::FindFiles(server.Root() + "orders", "*"), (std::vector<std::string>{"order.xml.tmp"}));
    // One known entry plus three fetched files, less the one already listed, makes 3. The known
    // entry stays at index 0 ahead of "Order_1", so new names are appended and not sorted in.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0], "Drovekalinor_Order_2.XML");
    EXPECT_EQ(list.Integers(0), 1);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(list.Integers(i), 0) << list[i];

    EXPECT_EQ(ReadAll(server.Root() + "in/Drovekalinor_OrderUpdate_A.xml"), "<update/>");
    EXPECT_EQ(ReadAll(server.Root() + "in/Drovekalinor_Products_B.xml"), "<products/>");
    // Uploads are stored under a ".part" name and get their final name afterwards, so a leftover
    // here would mean that the last step did not happen.
    EXPECT_EQ(rtl::FindFiles(server.Root() + "in", "*.part"), std::vector<std::string>{});
    EXPECT_EQ(ReadAll(dir.File("saved/Drovekalinor_OrderUpdate_A.xml")), "<update/>");
    EXPECT_EQ(ReadAll(dir.File("saved/Drovekalinor_Products_B.xml")), "<products/>");
    EXPECT_EQ(rtl::FindFiles(dir.File("tosend"), "*"), std::vector<std::string>{});
    EXPECT_TRUE(form->FilesToSend().empty());
    // A queued file that no longer exists locally does not fail the exchange: it leaves the queue
    // and is reported here and in the log.
    EXPECT_EQ(form->TakeMissingUploads(), std::vector<std::string>{"Drovekalinor_Gone.xml"});
    EXPECT_NE(WholeLog().find("Drovekalinor_Gone.xml"), std::string::npos);
    // A complete exchange closes its connection itself.
    EXPECT_FALSE(form->Connected());

    // The whole session's protocol, as logged and as shown, never holds the password.
    EXPECT_NE(WholeLog().find("PASS ****"), std::string::npos);
    // The masked "PASS ****" found above proves that a login was logged at all; without it this
    // search would pass on an empty log.
    EXPECT_EQ(WholeLog().find(server.Password()), std::string::npos);
}

TEST_F(FtpFormTest, HostileAndOldYearListingLinesOnlyTheSafeNamesAreFetched) {
    FtpTestServer server;
    server.PutFile("orders/good.xml", "good");
    server.PutFile("orders/old.xml", "old");
    // The test server answers the directory listing with this text instead of the real entries.
    // The sizes 4 and 3 match "good" and "old", because a file whose size differs from its listing
    // would be left on the server. The old line carries a year where the others have a time.
    server.PutFile("orders/.listing",
                   "-rw-r--r--   1 ftp ftp  4 Mar 15 12:34 good.xml\n"
                   "-rw-r--r--   1 ftp ftp  3 Mar 15  2019 old.xml\n"
                   "-rw-r--r--   1 ftp ftp  4 Mar 15 12:34 ../evil.xml\n"
                   "-rw-r--r--   1 ftp ftp  4 Mar 15 12:34 a/b.xml\n"
                   "-rw-r--r--   1 ftp ftp  4 Mar 15 12:34 -rf.xml\n"
                   "this line is no listing line at all\n");
    MakeForm(server);
    rtl::TStringList list;
    ASSERT_TRUE(form->GetFiles(list, ".xml")) << ::testing::PrintToString(dialogs->Messages());
    // Both date forms are understood, and the line that cannot be parsed is passed over without
    // failing the exchange.
    EXPECT_EQ(rtl::FindFiles(dir.File("new"), "*"), (std::vector<std::string>{"good.xml", "old.xml"}));
    // Seen from "new", the name "../evil.xml" would land directly in the temporary folder, so that
    // folder is searched as well.
    EXPECT_EQ(rtl::FindFiles(dir.Path(), "*.xml"), std::vector<std::string>{});
    EXPECT_FALSE(rtl::DirectoryExists(dir.File("new/a")));
    ASSERT_EQ(list.Count(), 2);
    const std::string log = WholeLog();
    // A rejected name has to leave a trace in the log, so that the user can see why a file was not
    // fetched.
    for (const char* name : {"\"../evil.xml\" wird übersprungen", "\"a/b.xml\" wird übersprungen",
                             "\"-rf.xml\" wird übersprungen"})
        EXPECT_NE(log.find(name), std::string::npos) << name;
}

TEST_F(FtpFormTest, DownloadBreakingOffKeepsTheServerFileAndTakesNothingLocally) {
    FtpTestServer server;
    server.PutFile("orders/a.xml", "first");
    // The server breaks off the transfer of this file. It sorts after "a.xml", so one complete
    // download comes before the failure.
    server.PutFile("orders/drop-b.xml", std::string(100000, 'b'));
    WriteFile(dir.File("tosend/Drovekalinor_Products_B.xml"), "<products/>");
    MakeForm(server);
    form->FileToSend("Drovekalinor_Products_B.xml");
    rtl::TStringList list;
    EXPECT_FALSE(form->GetFiles(list, ".xml"));
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_FALSE(rtl::FileExists(dir.File("new/drop-b.xml")));
    EXPECT_TRUE(rtl::FileExists(server.Root() + "orders/drop-b.xml"));
    // What came before stays fetched; nothing half-written is left beside it; the queue waits.
    EXPECT_EQ(rtl::FindFiles(dir.File("new"), "*"), std::vector<std::string>{"a.xml"});
    // Each file is fetched and deleted before the next one starts, so "a.xml" is already gone from
    // the server and must be in the list, or the order would be lost to the program.
    EXPECT_FALSE(rtl::FileExists(server.Root() + "orders/a.xml"));
    EXPECT_EQ(list.Count(), 1);
    // The uploads come after the downloads, so a failed download leaves the queue as it was.
    EXPECT_EQ(form->FilesToSend(), std::deque<std::string>{"Drovekalinor_Products_B.xml"});
    // After a broken transfer the form drops the connection and shows itself as disconnected, with
    // the button offering to connect again and the remote listing emptied.
    EXPECT_FALSE(form->Connected());
    EXPECT_EQ(form->ConnectButton->Caption(), "Verbinden");
    EXPECT_EQ(form->DirListBox->Count(), 0);
}

// A file whose size differs from its listing is still being written by the shop: it stays on
// the server and is not taken; an order folder that cannot be listed is no successful exchange.
TEST_F(FtpFormTest, FilesNotAsListedStayOnTheServerAndAnUnlistableFolderEndsTheExchange) {
    FtpTestServer server;
    server.PutFile("orders/whole.xml", "0123456789");
    server.PutFile("orders/growing.xml", "01234");
    // "whole.xml" really has the 10 bytes listed, while "growing.xml" is listed with 9 and
    // delivers 5.
    server.PutFile("orders/.listing",
                   "-rw-r--r--   1 ftp ftp  10 Mar 15 12:34 whole.xml\n"
                   "-rw-r--r--   1 ftp ftp   9 Mar 15 12:34 growing.xml\n");
    MakeForm(server);
    rtl::TStringList list;
    // A size mismatch is no error: GetFiles still returns true, and the file is left for a later
    // exchange.
    ASSERT_TRUE(form->GetFiles(list, ".xml")) << ::testing::PrintToString(dialogs->Messages());
    EXPECT_EQ(rtl::FindFiles(dir.File("new"), "*"), std::vector<std::string>{"whole.xml"});
    EXPECT_FALSE(rtl::FileExists(server.Root() + "orders/whole.xml"));
    EXPECT_EQ(ReadAll(server.Root() + "orders/growing.xml"), "01234");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_NE(WholeLog().find("\"growing.xml\" kam mit 5 statt 9 Bytes an"), std::string::npos);

    server.PutFile("orders/next.xml", "next");
    // This marker makes the server refuse the listing. The result must be false, since an empty
    // listing and an unreadable folder would otherwise look the same to the caller.
    server.PutFile("orders/.refuse-list", "");
    rtl::TStringList none;
    EXPECT_FALSE(form->GetFiles(none, ".xml"));
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(rtl::FileExists(server.Root() + "orders/next.xml"));
    EXPECT_NE(WholeLog().find("kann nicht gelesen werden; der Austausch wird beendet"), std::string::npos);
}

TEST_F(FtpFormTest, RefusedUploadKeepsTheFileFirstInTheQueueAndLocal) {
    FtpTestServer server;
    // Gives the server an empty order folder, so the download part succeeds and the failure comes
    // from the upload alone.
    server.PutFile("orders/.keep", "");
    // A directory where the file would be stored: the server refuses the STOR (also for root).
    rtl::ForceDirectories(server.Root() + "in/Drovekalinor_OrderUpdate_A.xml.part");
    WriteFile(dir.File("tosend/Drovekalinor_OrderUpdate_A.xml"), "<update/>");
    MakeForm(server);
    form->FileToSend("Drovekalinor_OrderUpdate_A.xml");
    rtl::TStringList list;
    EXPECT_FALSE(form->GetFiles(list, ".xml"));
    EXPECT_EQ(dialogs->Messages().size(), 1u);
    // The name leaves the queue only once the file has been sent, so the next exchange tries it
    // again; until then the local file stays in "tosend".
    EXPECT_EQ(form->FilesToSend(), std::deque<std::string>{"Drovekalinor_OrderUpdate_A.xml"});
    EXPECT_TRUE(rtl::FileExists(dir.File("tosend/Drovekalinor_OrderUpdate_A.xml")));
    EXPECT_FALSE(rtl::FileExists(dir.File("saved/Drovekalinor_OrderUpdate_A.xml")));
    // The session stays open for the next exchange.
    EXPECT_TRUE(form->Connected());
}

TEST_F(FtpFormTest, WrongPasswordGermanMessageAndNoPasswordAnywhere) {
    FtpTestServer server;
    const std::string wrong = "Falsch-0815";
    // The mode is passed only to reach the password parameter behind it.
    MakeForm(server, true, wrong);
    rtl::TStringList list;
    EXPECT_FALSE(form->GetFiles(list, ".xml"));
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    // The password is searched for in each place it could leak to: the message, the protocol and
    // the settings file.
    const std::string message = dialogs->Messages()[0];
    EXPECT_NE(message.find("Anmeldung"), std::string::npos) << message;
    EXPECT_EQ(message.find(wrong), std::string::npos);
    EXPECT_EQ(WholeLog().find(wrong), std::string::npos);
    EXPECT_EQ(ReadAll(dir.File("Velcon.ini")).find(wrong), std::string::npos);
    EXPECT_FALSE(form->Connected());
}

TEST_F(FtpFormTest, MissingDownloadDirectoryEndsTheExchangeAfterItsMessage) {
    FtpTestServer server;
    MakeForm(server);
    // The remote directory is loaded into the form when it is built, so the changed setting needs
    // a second form. The first MakeForm is there to write the server settings, which would
    // otherwise overwrite this value.
    settings->WriteString(kSecVerzeichnisse, "DownloadDir", "/nowhere/");
    MakeForm();
    rtl::TStringList list;
    EXPECT_FALSE(form->GetFiles(list, ".xml"));
    EXPECT_EQ(dialogs->Messages().size(), 1u);  // the directory's error; the abort itself is silent
}

TEST_F(FtpFormTest, PassiveAndActiveMode) {
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        // Each round has its own server, and MakeForm builds a new form, so the log searched below
        // holds the commands of this mode alone.
        FtpTestServer server;
        server.PutFile("orders/x.xml", "x");
        MakeForm(server, passive);
        rtl::TStringList list;
        ASSERT_TRUE(form->GetFiles(list, ".xml"));
        EXPECT_EQ(ReadAll(dir.File("new/x.xml")), "x");
        const std::string log = WholeLog();
        // Comparing with the flag checks both directions at once: passive mode must send EPSV and
        // active mode must not. For active mode either EPRT or PORT is accepted.
        EXPECT_EQ(log.find("> EPSV") != std::string::npos, passive);
        EXPECT_EQ(log.find("> EPRT") != std::string::npos || log.find("> PORT") != std::string::npos,
                  !passive);
        // Removed so that the second round's check cannot be met by the file of the first.
        rtl::DeleteFile(dir.File("new/x.xml"));
    }
}

TEST_F(FtpFormTest, LocalDirectoriesChangedInTheSettingsCountForTheNextExchange) {
    FtpTestServer server;
    server.PutFile("orders/a.xml", "a");
    MakeForm(server);
    rtl::ForceDirectories(dir.File("elsewhere"));
    // Changed after the form was built and without rebuilding it, which shows that the directory
    // is read from the settings at each exchange.
    settings->LocalDestDir = dir.File("elsewhere/");  // as the settings dialog sets it
    rtl::TStringList list;
    ASSERT_TRUE(form->GetFiles(list, ".xml"));
    EXPECT_TRUE(rtl::FileExists(dir.File("elsewhere/a.xml")));
    EXPECT_FALSE(rtl::FileExists(dir.File("new/a.xml")));

    // A directory that is not there is named, and nothing is fetched to the working folder.
    server.PutFile("orders/b.xml", "b");
    settings->LocalDestDir = dir.File("gone/");
    // The local directory is checked before anything is deleted remotely, so "b.xml" survives on
    // the server.
    EXPECT_FALSE(form->GetFiles(list, ".xml"));
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_NE(dialogs->Messages()[0].find(dir.File("gone/")), std::string::npos);
    EXPECT_TRUE(rtl::FileExists(server.Root() + "orders/b.xml"));
}

TEST_F(FtpFormTest, UseTlsRequiresEncryptionTheServerDoesNotOffer) {
    FtpTestServer server;  // plain FTP only
    // Written before MakeForm, so that the form loads it together with the server settings.
    settings->WriteBool(kSecServer, "UseTLS", true);
    MakeForm(server);
    rtl::TStringList list;
    EXPECT_FALSE(form->GetFiles(list, ".xml"));
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    // The protocol masks the password but keeps the command word, so the absence of "PASS" means
    // that the command was not sent at all.
    EXPECT_EQ(WholeLog().find("PASS"), std::string::npos);  // the password never went out in the clear
    EXPECT_FALSE(form->Connected());
}

// The pairs fix the limits of the comparison: a trailing "/" and upper or lower case do not
// matter, a subdirectory is not its parent, and an empty setting matches nothing, not even the
// root.
TEST(FtpRemoteDir, TheServersDirectoryMustBeTheConfiguredOne) {
    struct Case {
        const char *current, *configured;
        bool same;
    } cases[] = {
        {"/orders", "/orders/", true}, {"/Orders", "/orders/", true},      {"/", "/", true},
        {"/orders", "/orders", true},  {"/orders/sub", "/orders/", false}, {"/", "", false},
        {"/orders", "/", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsConfiguredRemoteDir(c.current, c.configured), c.same)
            << c.current << " ~ " << c.configured;
}

// --- the protected password ----------------------------------------------------------------------

TEST_F(FtpFormTest, ClearPasswordInTheFileIsStoredProtectedAtOnce) {
    // Puts the password into the settings unsealed, as if it had been entered in the file by hand.
    settings->WriteString(kSecServer, "Pass", "Klartext-42");
    MakeForm();
    EXPECT_EQ(form->PasswordEdit->Text(), "Klartext-42");
    // Sealing the password on loading is not a change by the user, so the dialog must not ask
    // about saving it.
    EXPECT_FALSE(form->ConfigModified());
    const std::string ini = ReadAll(dir.File("Velcon.ini"));
    EXPECT_EQ(ini.find("Klartext-42"), std::string::npos) << ini;
    std::string back;
    EXPECT_EQ(UnprotectPassword(settings->ReadString(kSecServer, "Pass", ""), back),
              TStoredPassword::Protected);
    EXPECT_EQ(back, "Klartext-42");

    struct stat st {};
    ASSERT_EQ(::stat(PasswordKeyFile().c_str(), &st), 0);
    // The key file is readable and writable by its owner only; the mask 077 below asks that group
    // and others have no rights at all on its folder.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(rtl::ExtractFileDir(PasswordKeyFile()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    // Saved again from the dialog: protected, a fresh seal each time, read back the same.
    form->PasswordEdit->UserTypes("X");
    form->Btn_SaveClick();
    MakeForm();
    EXPECT_EQ(form->PasswordEdit->Text(), "Klartext-42X");
    EXPECT_EQ(ReadAll(dir.File("Velcon.ini")).find("Klartext-42"), std::string::npos);
}

TEST_F(FtpFormTest, PasswordSealedWithAnotherKeyOrDamagedIsNotTakenForThePassword) {
    const std::string sealed = ProtectPassword("Geheim");
    std::string out;
    EXPECT_EQ(UnprotectPassword(sealed, out), TStoredPassword::Protected);
    std::string damaged = sealed;
    // Replaces one character near the end. An "A" becomes "B" and anything else becomes "A", so
    // the text is certain to differ from the original.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(UnprotectPassword(damaged, out), TStoredPassword::Unreadable);
    // The successful call before had filled this variable with "Geheim", so the check shows that a
    // failure empties it and leaves no earlier password behind.
    EXPECT_EQ(out, "");
    rtl::DeleteFile(PasswordKeyFile());  // a new key: the old seal no longer opens
    // Called for its side effect: with the key file gone, protecting a password creates a new key.
    ProtectPassword("anders");
    EXPECT_EQ(UnprotectPassword(sealed, out), TStoredPassword::Unreadable);
    EXPECT_EQ(out, "");
}

TEST_F(FtpFormTest, KeyFileOthersCanReadIsRefused) {
    const std::string sealed = ProtectPassword("x");
    ::chmod(PasswordKeyFile().c_str(), 0644);
    // The mode 0644 lets group and others read the key. Protecting then throws rather than sealing
    // with such a key, while unprotecting reports Unreadable without throwing, so loading the
    // settings can go on.
    EXPECT_THROW(ProtectPassword("y"), rtl::Exception);
    std::string out;
    EXPECT_EQ(UnprotectPassword(sealed, out), TStoredPassword::Unreadable);
}

// --- the settings dialog -------------------------------------------------------------------------

TEST_F(FtpFormTest, ControlLookOfTheSettingsAndTheTransferModes) {
    MakeForm();
    // The settings mode comes first and last, so the loop also checks that the controls become
    // editable and visible again after the transfer modes.
    for (TTransferMode mode : {tm_Config, tm_Download, tm_Upload, tm_Bilder, tm_Config}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Typing makes the settings count as changed before each switch, so the disabled Save
        // button further down is the effect of SetTransferMode.
        form->UserIDEdit->UserTypes("x");
        EXPECT_TRUE(form->Btn_Save->Enabled());
        // Without a connection, the three transfer modes end in EAbort. The look is checked
        // afterwards all the same, so it has to be set before the exception is thrown.
        try {
            form->SetTransferMode(mode);
        } catch (const rtl::EAbort&) {
            EXPECT_NE(mode, tm_Config);  // without a connection no directory can be the right one
        }
        const bool config = mode == tm_Config;
        for (vcl::TEdit* e : {form->FtpServerEdit, form->UserIDEdit, form->PasswordEdit})
            EXPECT_EQ(e->ReadOnly(), !config);
        EXPECT_EQ(form->UsePassive->Enabled(), config);
        EXPECT_EQ(form->DirGroupBox->Visible(), config);
        EXPECT_EQ(form->Btn_Save->Visible(), config);
        EXPECT_EQ(form->Btn_Close->Visible(), config);
        EXPECT_FALSE(form->Btn_Save->Enabled());
        EXPECT_EQ(form->L_CurrentDir->Caption(), kNotConnectedText);
    }
    // EAbort is the silent exception, so none of the failed switches may have shown a message.
    EXPECT_TRUE(dialogs->Messages().empty());
}

TEST_F(FtpFormTest, SavePromptAndSaving) {
    MakeForm();
    form->Show();
    form->FtpServerEdit->UserTypes("shop.example");
    // Clicks the Qt widget itself, so the path from the widget to the form's change flag is tested
    // too.
    static_cast<QAbstractButton*>(form->UsePassive->Widget())->click();  // as the user clicks
    EXPECT_TRUE(form->ConfigModified());
    // The question is whether to close anyway, so No keeps the dialog open with its unsaved
    // changes.
    dialogs->QueueAnswer(vcl::IDNO);
    form->Btn_CloseClick();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0],
              "Die geänderten Einstellungen wurden nicht gesichert!\n"
              "Soll die Konfiguration dennoch geschlossen werden?");
    EXPECT_TRUE(form->Showing());

    form->Btn_SaveClick();
    EXPECT_FALSE(form->ConfigModified());
    EXPECT_FALSE(form->Btn_Save->Enabled());
    // A second settings object reads the file anew, which proves that saving reached the disk and
    // not just the object in memory.
    TVelconSettings reread(dir.File("Velcon.ini"));
    // The edit already held "FTPHOST" when the typed text was appended to it.
    EXPECT_EQ(reread.ReadString(kSecServer, "FTPHOST", ""), "FTPHOSTshop.example");
    EXPECT_EQ(reread.ReadString(kSecServer, "UsePassiv", ""), "1");
    EXPECT_EQ(reread.ReadString(kSecVerzeichnisse, "DownloadDir", ""), "/");
    form->Btn_CloseClick();  // saved: no question
    EXPECT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_FALSE(form->Showing());

    form->Show();
    form->UserIDEdit->UserTypes("y");
    // With Yes the dialog closes although the typed change has not been saved.
    dialogs->QueueAnswer(vcl::IDYES);
    form->Btn_CloseClick();
    EXPECT_FALSE(form->Showing());
}

TEST_F(FtpFormTest, BrowsingTheServerAndAssigningDirectories) {
    FtpTestServer server;
    server.PutFile("orders/sub/a.xml", "a");
    server.PutFile("orders/old.xml", "old");
    server.PutFile("readme.txt", "r");
    MakeForm(server);
    form->SetTransferMode(tm_Config);
    form->Show();
    form->ConnectButtonClick();
    ASSERT_TRUE(form->Connected()) << ::testing::PrintToString(dialogs->Messages());
    EXPECT_EQ(form->ConnectButton->Caption(), "Trennen");
    EXPECT_EQ(form->L_CurrentDir->Caption(), "/");
    // Directories are shown in brackets.
    EXPECT_EQ(form->DirListBox->AllItems(), (std::vector<std::string>{"[orders]", "readme.txt"}));

    form->DirListBox->SetItemIndex(0);
    form->DirListBoxDblClick();
    EXPECT_EQ(form->L_CurrentDir->Caption(), "/orders");
    EXPECT_TRUE(form->SpBtn_Back->Visible());
    // Sorting goes by the bare name: "old.xml" comes before "[sub]", although "[" would sort ahead
    // of "o" if the brackets counted.
    EXPECT_EQ(form->DirListBox->AllItems(), (std::vector<std::string>{"old.xml", "[sub]"}));

    // Calls the mouse handler with the position of the item, since the handler finds the entry
    // from the coordinates and selects it before preparing the menu.
    auto rightClick = [&](int index) {
        const vcl::TPoint p = form->DirListBox->ItemPos(index);
        form->DirListBoxMouseDown(vcl::TMouseButton::mbRight, p.X, p.Y);
    };
    rightClick(0);  // a file: nothing to assign
    EXPECT_EQ(form->DirListBox->ItemIndex(), 0);
    EXPECT_FALSE(form->pmi_Download->Enabled());

    rightClick(1);
    EXPECT_EQ(form->DirListBox->ItemIndex(), 1);
    for (vcl::TMenuItem* item : {form->pmi_Download, form->pmi_Upload, form->pmi_Bilder}) {
        EXPECT_TRUE(item->Enabled());
        EXPECT_FALSE(item->Checked());
    }
    // The assigned path is built from the current directory and the clicked entry, "/orders" and
    // "sub", and ends with "/".
    form->pmi_Download->Click();
    EXPECT_EQ(form->E_DownloadDir->Text(), "/orders/sub/");
    EXPECT_TRUE(form->Btn_Save->Enabled());
    // The check marks are set when the menu is opened, so a second right click is needed to see
    // the new assignment.
    rightClick(1);
    EXPECT_TRUE(form->pmi_Download->Checked());
    EXPECT_FALSE(form->pmi_Upload->Checked());
    form->pmi_Download->Click();  // a checked item empties its edit
    EXPECT_EQ(form->E_DownloadDir->Text(), "");

    // Goes up one level, from "/orders" to the root. Assigning a directory did not change the
    // current one.
    form->SpBtn_Back->Click();
    EXPECT_EQ(form->L_CurrentDir->Caption(), "/");
    // The same button connects and disconnects, depending on the state of the session.
    form->ConnectButtonClick();
    EXPECT_FALSE(form->Connected());
    EXPECT_EQ(form->ConnectButton->Caption(), "Verbinden");
    EXPECT_EQ(form->DirListBox->Count(), 0);
    EXPECT_FALSE(form->L_CurrentDir->Visible());
    EXPECT_TRUE(dialogs->Messages().empty()) << ::testing::PrintToString(dialogs->Messages());
}

// A picture of the dialog connected to a server, to judge its look. Taken on a real display
// (the app_screenshots test runs this under Xvfb and names the folder).
TEST_F(FtpFormTest, ScreenshotOfTheSettingsDialog) {
    const char* out = std::getenv("VELCON_SCREENSHOT_DIR");
    // An unset and an empty variable both skip the test, so a normal run writes no picture.
    if (!out || !*out) GTEST_SKIP() << "VELCON_SCREENSHOT_DIR not set (the screenshot test sets it)";
    FtpTestServer server;
    server.PutFile("orders/Drovekalinor_Order_1.xml", "1");
    server.PutFile("orders/archiv/x.xml", "x");
    MakeForm(server);
    form->SetTransferMode(tm_Config);
    form->Show();
    form->ConnectButtonClick();
    ASSERT_TRUE(form->SetCurrentDir("/orders"));
    // Lets the event loop run for a while, so that the dialog has been laid out and painted before
    // it is grabbed.
    vcl::testing::Pump(300);
    const std::string file = rtl::IncludeTrailingPathDelimiter(out) + "ftp-dialog.png";
    rtl::ForceDirectories(out);
    ASSERT_TRUE(form->Widget()->grab().save(QString::fromStdString(file)));
    std::cout << "screenshot: " << file << std::endl;
    // Disconnects while the server still exists: it is local to the test, whereas the form lives
    // on until TearDown.
    form->ConnectButtonClick();
}

}  // namespace
}  // namespace app
