#pragma once
// TftpForm: the FTP transport of the shop connector and the dialog in which the user sets up
// the connection. The exchange cycle calls GetFiles; the stock export and the status check
// queue their files with FileToSend. When the transfer fails, and from the configuration
// dialog, the form is shown modally in settings mode (tm_Config).
//
// The settings live in the program's one settings object ("Velcon.ini"): [Server] FTPHOST,
// User, Pass (sealed with the user's key, see PasswordProtection.h), UsePassiv, UseTLS and
// [Verzeichnisse] DownloadDir, UploadDir, PictureDir; the local directories are read from the
// settings object at each use, so a change in the configuration takes effect at once.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/VelconConst.h"
#include "app/VelconIntf.h"
#include "platform/ftp/FtpSession.h"
#include "platform/rtl/StringList.h"
#include "ui/NbxForm.h"

namespace vcl {
class TButton;
class TCheckBox;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
}  // namespace vcl

namespace app {

class TListBox;
class TVelconSettings;

inline constexpr const char* kSecServer = "Server";
inline constexpr const char* kSecVerzeichnisse = "Verzeichnisse";
inline constexpr const char* kNotConnectedText = "### nicht verbunden ###";
inline constexpr const char* kListErrorText = "### Fehler bei der Verzeichnisabfrage ###";

// Whether the server's current directory (as PWD names it) is the configured remote directory
// of a mode: compared without its closing "/" ("/" stays "/") and without regard to case.
bool IsConfiguredRemoteDir(std::string_view current, std::string_view configured);

class TftpForm : public ui::TNbxBaseForm, public IFileQueue {
  public:
    explicit TftpForm(vcl::TComponent* owner);
    ~TftpForm() override;
    std::string ClassName() const override { return "TftpForm"; }

    // Takes the settings object and loads the settings into the controls. A password found in
    // the clear is stored protected at once.
    void SetSettings(TVelconSettings& settings);

    bool Connect();
    // True only when there was no connection to close.
    bool Disconnect();
    bool Connected() const;

    // The whole exchange: fetch every remote file of the download directory whose extension
    // is `filter` into the local destination directory (deleting it on the server once it is
    // safely on disk) and add its name to `list` with state 0, then send the queued files and
    // move them to the local save directory. True when all of it went without error.
    bool GetFiles(rtl::TStringList& list, std::string_view filter);
    // Queues a file of the local source directory for the next exchange.
    bool FileToSend(const std::string& fileName) override;
    const std::deque<std::string>& FilesToSend() const { return filesToSend_; }
    // Queued files that were missing locally at the last exchange (taken and cleared).
    std::vector<std::string> TakeMissingUploads();

    TTransferMode TransferMode() const { return transferMode_; }
    void SetTransferMode(TTransferMode mode);
    // Lists the current remote directory into DirListBox and gives its name (or one of the
    // "###" texts).
    std::string CurrentDir();
    // Changes into a remote directory and lists it; false on an error (shown).
    bool SetCurrentDir(const std::string& dir);
    bool ConfigModified() const { return configModified_; }
    // The protocol lines (also those not shown because the trace is off), for the log.
    const std::vector<std::string>& ProtocolLog() const { return protocol_; }
    ftp::FtpSession& Session() { return *session_; }

    // Controls, in the names the user's documentation uses.
    vcl::TEdit* FtpServerEdit = nullptr;
    vcl::TEdit* UserIDEdit = nullptr;
    vcl::TEdit* PasswordEdit = nullptr;
    vcl::TCheckBox* UsePassive = nullptr;
    vcl::TCheckBox* TraceCheckBox = nullptr;
    vcl::TPanel* DirGroupBox = nullptr;
    vcl::TEdit* E_DownloadDir = nullptr;
    vcl::TEdit* E_UploadDir = nullptr;
    vcl::TEdit* E_PictureDir = nullptr;
    vcl::TButton* ConnectButton = nullptr;
    vcl::TButton* Btn_Save = nullptr;
    vcl::TButton* Btn_Close = nullptr;
    vcl::TLabel* L_CurrentDir = nullptr;
    vcl::TSpeedButton* SpBtn_Back = nullptr;
    TListBox* DirListBox = nullptr;
    TListBox* DebugListBox = nullptr;
    vcl::TPopupMenu* DirPopup = nullptr;
    vcl::TMenuItem* pmi_Download = nullptr;
    vcl::TMenuItem* pmi_Upload = nullptr;
    vcl::TMenuItem* pmi_Bilder = nullptr;
    vcl::TMenuItem* pmi_Back = nullptr;
    vcl::TPopupMenu* DebugPopup = nullptr;
    vcl::TLabel* StatusPanel0 = nullptr;
    vcl::TLabel* StatusPanel1 = nullptr;

    // Handlers (also for tests that play the user).
    void ConnectButtonClick();
    void Btn_SaveClick();
    void Btn_CloseClick();
    void DirListBoxDblClick();
    void DirListBoxMouseDown(vcl::TMouseButton button, int x, int y);
    void AssignDirClick(TTransferMode mode);
    void TraceCheckBoxClick();

  private:
    void BuildControls();
    void SetControlLook();
    void SettingsChanged();
    void ShowDisconnected();
    void LoadSettings();
    void Log(const std::string& line);
    int AddDebugLine(const std::string& line);
    void Status(const std::string& text);
    void ShowCurrentDir(const std::string& text);
    vcl::TEdit* DirEdit(TTransferMode mode) const;
    ftp::ConnectParams Params() const;
    void Download(rtl::TStringList& list, std::string_view filter);
    void Upload();

    TVelconSettings* settings_ = nullptr;
    std::unique_ptr<ftp::FtpSession> session_;
    std::string currentDir_ = kNotConnectedText;
    TTransferMode transferMode_ = tm_Config;
    bool configModified_ = false;
    bool settingLook_ = false;
    std::string assignPath_;              // the directory the assignment menu was opened on
    std::vector<ftp::DirEntry> listing_;  // the entries behind DirListBox, in its order
    bool listFailed_ = false;             // the last listing of the current directory failed
    std::deque<std::string> filesToSend_;
    std::vector<std::string> missingUploads_;
    std::vector<std::string> protocol_;
};

}  // namespace app
