/*
 * Runs the FTP dialog that holds the shop connection settings and carries out the file exchange
 * with the shop's server. Settings travel from the settings file into the edit fields and back on
 * saving, and Params() builds each connection from the fields. GetFiles drives an exchange:
 * connect, enter the order folder, download, then enter the upload folder and send the queue if it
 * is not empty. DirListBox and listing_ describe the same remote directory and must be filled and
 * cleared together, as clicks use the row number as an index into listing_. The session reports
 * back through callbacks that write to the controls.
 */
#include "app/ftpConnect.h"

#include <QLineEdit>
#include <QPoint>
#include <QWidget>
#include <algorithm>

#include "app/ListBox.h"
#include "app/PasswordProtection.h"
#include "app/VelconSettings.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"

namespace app {
namespace {

// The limit holds separately for protocol_ and for the visible list.
constexpr std::size_t kProtocolLines = 2000;  // kept in memory; the oldest go first

int S(int v) {
    return vcl::ScaleBy96(v);
}

// A name from the server as it may stand in a log line: control characters shown as "?".
std::string Printable(std::string_view name) {
    std::string out(name);
    // The cast matters where char is signed: the bytes of a UTF-8 umlaut would be negative there,
    // count as below 0x20 and turn into "?".
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

template <class T>
T* Make(vcl::TWinControl* parent, vcl::TComponent* owner, const char* name, int l, int t, int w, int h) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(S(l), S(t), S(w), S(h));
    return c;
}

vcl::TLabel* MakeLabel(vcl::TWinControl* parent, vcl::TComponent* owner, const char* caption, int l, int t) {
    auto* label = new vcl::TLabel(owner);
    label->SetCaption(caption);
    label->SetParent(parent);
    label->SetLeft(S(l));
    label->SetTop(S(t));
    return label;
}

}  // namespace

// One trailing "/" of the configured path is dropped before comparing, so "/orders/" matches a
// current "/orders", while the root "/" has size 1 and stays as it is. Upper and lower case count
// as equal. An empty configured path matches nothing, which is how SetTransferMode refuses a
// folder that was not set.
bool IsConfiguredRemoteDir(std::string_view current, std::string_view configured) {
    if (configured.size() > 1 && configured.back() == '/') configured.remove_suffix(1);
    return !configured.empty() && rtl::SameText(current, configured);
}

// The controls must exist before the callbacks are set and before ShowCurrentDir and
// SetControlLook run, because all of these write to them.
TftpForm::TftpForm(vcl::TComponent* owner)
    : ui::TNbxBaseForm(owner), session_(std::make_unique<ftp::FtpSession>()) {
    SetName("ftpForm");
    SetCaption("FTP Verbindung zum Shop");
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientSize(S(623), S(453));
    SetConstraints(S(639), S(400));
    BuildControls();

    ftp::Callbacks callbacks;
    callbacks.onLog = [this](const std::string& line) { Log(line); };
    callbacks.onStatus = [this](const std::string& text) { Status(text); };
    callbacks.onDisconnected = [this] {
        Status("Getrennt.");
        // Also a connection that broke off: the dialog no longer offers what is gone.
        ShowDisconnected();
    };
    callbacks.onTransferEnd = [this] { Status("Übertragung abgeschlossen."); };
    session_->SetCallbacks(std::move(callbacks));

    ShowCurrentDir(kNotConnectedText);
    SetControlLook();
    configModified_ = false;
    SpBtn_Back->SetVisible(false);
}

TftpForm::~TftpForm() {
    // The session's callbacks reach the controls: it goes before them.
    session_.reset();
}

// The handlers are assigned at the end, when every control exists. TraceCheckBox, for instance, is
// ticked before DebugListBox is created, and its handler uses that list.
void TftpForm::BuildControls() {
    MakeLabel(this, this, "FTP Host Name", 8, 8);
    FtpServerEdit = Make<vcl::TEdit>(this, this, "FtpServerEdit", 8, 24, 200, 22);
    MakeLabel(this, this, "Benutzer", 8, 52);
    UserIDEdit = Make<vcl::TEdit>(this, this, "UserIDEdit", 8, 68, 200, 22);
    MakeLabel(this, this, "Password", 8, 96);
    PasswordEdit = Make<vcl::TEdit>(this, this, "PasswordEdit", 8, 112, 200, 22);
    if (auto* line = qobject_cast<QLineEdit*>(PasswordEdit->Widget())) line->setEchoMode(QLineEdit::Password);
    UsePassive = Make<vcl::TCheckBox>(this, this, "UsePassive", 8, 142, 200, 20);
    UsePassive->SetCaption("Passiver Modus");
    TraceCheckBox = Make<vcl::TCheckBox>(this, this, "TraceCheckBox", 8, 164, 200, 20);
    TraceCheckBox->SetCaption("Verbindungsprotokoll");
    TraceCheckBox->SetChecked(true);

    DirGroupBox = Make<vcl::TPanel>(this, this, "DirGroupBox", 220, 8, 395, 124);
    MakeLabel(DirGroupBox, this, " Verzeichnisse für den Datenaustausch mit VARLO ", 6, 4);
    MakeLabel(DirGroupBox, this, "Download", 8, 30);
    E_DownloadDir = Make<vcl::TEdit>(DirGroupBox, this, "E_DownloadDir", 70, 26, 315, 22);
    MakeLabel(DirGroupBox, this, "Upload", 8, 62);
    E_UploadDir = Make<vcl::TEdit>(DirGroupBox, this, "E_UploadDir", 70, 58, 315, 22);
    MakeLabel(DirGroupBox, this, "Bilder", 8, 94);
    E_PictureDir = Make<vcl::TEdit>(DirGroupBox, this, "E_PictureDir", 70, 90, 315, 22);
    // These paths are not typed in: they come from the settings file or from the popup menu of the
    // directory list, which offers only folders seen on the server.
    for (vcl::TEdit* e : {E_DownloadDir, E_UploadDir, E_PictureDir})
        e->SetReadOnly(true);

    ConnectButton = Make<vcl::TButton>(this, this, "ConnectButton", 220, 140, 125, 25);
    ConnectButton->SetCaption("Verbinden");
    ConnectButton->SetDefault(true);
    Btn_Save = Make<vcl::TButton>(this, this, "Btn_Save", 352, 140, 131, 25);
    Btn_Save->SetCaption("Einstellungen sichern");
    Btn_Close = Make<vcl::TButton>(this, this, "Btn_Close", 490, 140, 125, 25);
    Btn_Close->SetCaption("S&chließen");

    MakeLabel(this, this, "aktuelles Verzeichnis :", 8, 194);
    L_CurrentDir = MakeLabel(this, this, "", 150, 194);
    L_CurrentDir->SetName("L_CurrentDir");
    L_CurrentDir->SetVisible(false);
    SpBtn_Back = Make<vcl::TSpeedButton>(this, this, "SpBtn_Back", 590, 190, 25, 22);
    SpBtn_Back->SetCaption("..");
    SpBtn_Back->SetHint("Verzeichnis aufwärts");

    DirListBox = Make<TListBox>(this, this, "DirListBox", 8, 216, 607, 120);
    DirListBox->SetFixedPitch(true);
    DebugListBox = Make<TListBox>(this, this, "DebugListBox", 8, 342, 607, 86);

    auto* status = Make<vcl::TPanel>(this, this, "StatusBar1", 0, 433, 623, 20);
    status->SetAlign(vcl::TAlign::alBottom);
    status->SetBevelOuter(vcl::TBevelCut::bvLowered);
    StatusPanel0 = MakeLabel(status, this, "", 4, 2);
    StatusPanel1 = MakeLabel(status, this, "", 204, 2);

    DirPopup = new vcl::TPopupMenu(this);
    auto addItem = [this](vcl::TPopupMenu* menu, const char* caption, std::function<void()> click) {
        auto* item = new vcl::TMenuItem(this);
        item->SetCaption(caption);
        // The inner lambda takes its own copy of click, because the parameter is gone once addItem
        // returns. A null click leaves the item without a handler, as for the separator.
        if (click) item->OnClick = [click](vcl::TObject*) { click(); };
        menu->Items()->Add(item);
        return item;
    };
    pmi_Download = addItem(DirPopup, "Download", [this] { AssignDirClick(tm_Download); });
    pmi_Upload = addItem(DirPopup, "Upload", [this] { AssignDirClick(tm_Upload); });
    pmi_Bilder = addItem(DirPopup, "Bilder", [this] { AssignDirClick(tm_Bilder); });
    addItem(DirPopup, "-", nullptr);
    pmi_Back = addItem(DirPopup, "Back", [this] { SetCurrentDir(".."); });
    DebugPopup = new vcl::TPopupMenu(this);
    addItem(DebugPopup, "Protokoll löschen", [this] { DebugListBox->Clear(); });
    DebugListBox->SetPopupMenu(DebugPopup);

    auto changed = [this](vcl::TObject*) { SettingsChanged(); };
    FtpServerEdit->OnChange = changed;
    UserIDEdit->OnChange = changed;
    PasswordEdit->OnChange = changed;
    E_DownloadDir->OnChange = changed;
    E_UploadDir->OnChange = changed;
    E_PictureDir->OnChange = changed;
    UsePassive->OnClick = changed;
    TraceCheckBox->OnClick = [this](vcl::TObject*) { TraceCheckBoxClick(); };
    ConnectButton->OnClick = [this](vcl::TObject*) { ConnectButtonClick(); };
    Btn_Save->OnClick = [this](vcl::TObject*) { Btn_SaveClick(); };
    Btn_Close->OnClick = [this](vcl::TObject*) { Btn_CloseClick(); };
    SpBtn_Back->OnClick = [this](vcl::TObject*) { SetCurrentDir(".."); };
    DirListBox->OnDblClick = [this](vcl::TObject*) { DirListBoxDblClick(); };
    DirListBox->OnMouseDown = [this](vcl::TObject*, vcl::TMouseButton button, vcl::TShiftState, int x,
                                     int y) { DirListBoxMouseDown(button, x, y); };
}

// --- settings ----------------------------------------------------------------------------------

void TftpForm::SetSettings(TVelconSettings& settings) {
    // Only the address is kept, and later saves, connections and exchanges read through it, so the
    // settings object must stay alive as long as the form uses it.
    settings_ = &settings;
    LoadSettings();
    configModified_ = false;
    Btn_Save->SetEnabled(false);
}

void TftpForm::LoadSettings() {
    // While this flag is up, SettingsChanged ignores the change events of the fields, so values
    // filled in from the file do not count as edits by the user.
    settingLook_ = true;
    FtpServerEdit->SetText(settings_->ReadString(kSecServer, "FTPHOST", "FTPHOST"));
    UserIDEdit->SetText(settings_->ReadString(kSecServer, "User", "User"));
    const std::string stored = settings_->ReadString(kSecServer, "Pass", "");
    std::string password;
    const TStoredPassword form = UnprotectPassword(stored, password);
    PasswordEdit->SetText(password);
    UsePassive->SetChecked(settings_->ReadBool(kSecServer, "UsePassiv", false));
    E_DownloadDir->SetText(settings_->ReadString(kSecVerzeichnisse, RemoteDirKey(tm_Download), "/"));
    E_UploadDir->SetText(settings_->ReadString(kSecVerzeichnisse, RemoteDirKey(tm_Upload), "/"));
    E_PictureDir->SetText(settings_->ReadString(kSecVerzeichnisse, RemoteDirKey(tm_Bilder), "/"));
    settingLook_ = false;
    // The conversion rewrites the "Pass" key alone and skips an empty password. If writing fails,
    // the error is shown and the password stays in its field, so the user can still connect.
    if (form == TStoredPassword::Clear && !password.empty()) {
        // A password written in the clear does not stay so until the next save.
        try {
            settings_->WriteString(kSecServer, "Pass", ProtectPassword(password));
            Log("* Das Passwort in der Einstellungsdatei ist jetzt geschützt gespeichert.");
        } catch (const std::exception& e) {
            vcl::Application().ShowException(e);
        }
    } else if (form == TStoredPassword::Unreadable) {
        Log("* Das gespeicherte Passwort kann mit dem Schlüssel dieses Benutzers nicht gelesen werden; "
            "bitte neu eingeben.");
    }
}

// The keys are written one after another, each straight to the file. If one write fails, the
// earlier ones remain, but the button stays enabled and configModified_ stays set, so the user can
// save again and is still asked when closing.
void TftpForm::Btn_SaveClick() {
    if (!settings_) return;
    try {
        settings_->WriteString(kSecServer, "FTPHOST", FtpServerEdit->Text());
        settings_->WriteString(kSecServer, "User", UserIDEdit->Text());
        const std::string password = PasswordEdit->Text();
        // An empty password is stored as empty text without being passed to ProtectPassword.
        settings_->WriteString(kSecServer, "Pass",
                               password.empty() ? std::string() : ProtectPassword(password));
        settings_->WriteBool(kSecServer, "UsePassiv", UsePassive->Checked());
        settings_->WriteString(kSecVerzeichnisse, RemoteDirKey(tm_Download), E_DownloadDir->Text());
        settings_->WriteString(kSecVerzeichnisse, RemoteDirKey(tm_Upload), E_UploadDir->Text());
        settings_->WriteString(kSecVerzeichnisse, RemoteDirKey(tm_Bilder), E_PictureDir->Text());
    } catch (const std::exception& e) {
        vcl::Application().ShowException(e);
        return;
    }
    Btn_Save->SetEnabled(false);
    configModified_ = false;
}

void TftpForm::SettingsChanged() {
    if (settingLook_) return;
    Btn_Save->SetEnabled(true);
    configModified_ = true;
}

// The settings can be edited only in tm_Config. During an exchange the fields are read-only and
// the folder box and the save and close buttons are hidden, so the values in use cannot change
// under a running transfer.
void TftpForm::SetControlLook() {
    const bool config = transferMode_ == tm_Config;
    for (vcl::TEdit* e : {FtpServerEdit, UserIDEdit, PasswordEdit})
        e->SetReadOnly(!config);
    UsePassive->SetEnabled(config);
    DirGroupBox->SetVisible(config);
    Btn_Save->SetVisible(config);
    Btn_Close->SetVisible(config);
    Btn_Save->SetEnabled(false);
}

void TftpForm::Btn_CloseClick() {
    // The question appears only when there are unsaved changes, and every answer other than Yes
    // keeps the dialog open and the connection untouched.
    if (configModified_ &&
        vcl::GetDialogs().MessageBox("Die geänderten Einstellungen wurden nicht gesichert!\n"
                                     "Soll die Konfiguration dennoch geschlossen werden?",
                                     vcl::Application().Title(),
                                     vcl::MB_YESNO | vcl::MB_ICONQUESTION) != vcl::IDYES)
        return;
    if (Connected()) Disconnect();
    Close();
}

void TftpForm::TraceCheckBoxClick() {
    DebugListBox->SetVisible(TraceCheckBox->Checked());
}

// --- connection --------------------------------------------------------------------------------

ftp::ConnectParams TftpForm::Params() const {
    ftp::ConnectParams p;
    // "host:port" reaches a server on another port than the standard one.
    std::string host = rtl::Trim(FtpServerEdit->Text());
    // The first and the last colon must be the same one, so an IPv6 address such as "::1" is not
    // cut apart. "shop:2121" gives host "shop" and port 2121, while "shop:" and "shop:21a" stay
    // whole as the host name and leave the port at its default.
    if (const auto colon = host.rfind(':'); colon != std::string::npos && host.find(':') == colon) {
        const std::string port = host.substr(colon + 1);
        if (!port.empty() &&
            std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            port.size() <= 5) {
            // The text is one to five digits here, at most 99999, so stoi can neither fail to
            // parse it nor overflow.
            p.port = std::stoi(port);
            host.resize(colon);
        }
    }
    p.host = host;
    p.user = UserIDEdit->Text();
    p.password = PasswordEdit->Text();
    p.passive = UsePassive->Checked();
    // This key has no control in the dialog, and Btn_SaveClick does not write it. It is read from
    // the file anew for each connection and counts as false when the key or the settings object is
    // absent.
    p.useTls = settings_ && settings_->ReadBool(kSecServer, "UseTLS", false);
    return p;
}

bool TftpForm::Connected() const {
    return session_->Connected();
}

// Success is judged by the state of the session after the attempt. An error is shown here and not
// passed on, so callers need only the result, and the button is enabled again either way. An open
// connection is kept and gives true at once.
bool TftpForm::Connect() {
    if (Connected()) return true;
    ConnectButton->SetEnabled(false);
    bool result = false;
    try {
        session_->Connect(Params());
    } catch (const std::exception& e) {
        vcl::Application().ShowException(e);
    }
    if (Connected()) {
        ConnectButton->SetCaption("Trennen");
        ConnectButton->SetDefault(false);
        L_CurrentDir->SetVisible(true);
        result = true;
    }
    ConnectButton->SetEnabled(true);
    return result;
}

bool TftpForm::Disconnect() {
    if (!Connected()) return true;
    ConnectButton->SetEnabled(false);
    // A transfer still under way is aborted first, so that the session is not closed in the middle
    // of it.
    if (session_->Busy()) session_->Abort();
    session_->Disconnect();  // never throws
    if (!Connected()) ShowDisconnected();
    ConnectButton->SetEnabled(true);
    return false;
}

// This can run twice for one connection, from the session's callback and from Disconnect. That
// does no harm, since it only clears lists and sets fixed values.
void TftpForm::ShowDisconnected() {
    DirListBox->Clear();
    listing_.clear();
    ConnectButton->SetCaption("Verbinden");
    ConnectButton->SetDefault(true);
    L_CurrentDir->SetVisible(false);
    SpBtn_Back->SetVisible(false);
}

void TftpForm::ConnectButtonClick() {
    if (Connected()) {
        Disconnect();
    } else if (Connect()) {
        CurrentDir();
    }
}

void TftpForm::Log(const std::string& line) {
    // The line is kept here even when the trace box is off. Ticking the box later shows the list
    // again but does not add the lines it missed in the meantime.
    protocol_.push_back(line);
    if (protocol_.size() > kProtocolLines) protocol_.erase(protocol_.begin());
    if (TraceCheckBox && TraceCheckBox->Checked() && DebugListBox) AddDebugLine(line);
}

// Status texts enter the visible list whether or not the trace box is ticked, and the new line is
// selected. They are not added to protocol_.
void TftpForm::Status(const std::string& text) {
    if (!DebugListBox) return;
    DebugListBox->SetItemIndex(AddDebugLine(text));
    StatusPanel1->SetCaption(text);
}

int TftpForm::AddDebugLine(const std::string& line) {
    // The program runs for weeks: the list keeps the latest lines only.
    while (DebugListBox->Count() >= static_cast<int>(kProtocolLines))
        DebugListBox->Delete(0);
    // Room was made before this call, so the list never grows past 2000 lines through here: at
    // 2000 the top line goes first, then the new one is added. Status selects the row by the
    // returned index.
    return DebugListBox->Add(line);
}

// --- remote directories ------------------------------------------------------------------------

void TftpForm::ShowCurrentDir(const std::string& text) {
    // The text can also be a message such as kNotConnectedText or kListErrorText, so currentDir_
    // is a path only after a successful listing.
    currentDir_ = text;
    L_CurrentDir->SetCaption(text);
}

// Asks the server for its directory and reloads the list. An error is shown, not thrown, and a
// half-filled list is emptied, so the rows are either complete or none.
std::string TftpForm::CurrentDir() {
    if (!Connected()) {
        ShowCurrentDir(kNotConnectedText);
        return currentDir_;
    }
    std::string dir;
    // Counts as failed until the whole listing has arrived, so an exception from Pwd or List
    // leaves the flag set for SetTransferMode to see.
    listFailed_ = true;
    try {
        dir = session_->Pwd();
        DirListBox->Clear();
        listing_.clear();
        for (ftp::DirEntry& e : session_->List()) {
            // A blank name is left out of both the list box and listing_, which keeps their
            // indexes equal.
            if (rtl::Trim(e.name).empty()) continue;
            DirListBox->Add(e.kind == ftp::EntryKind::Directory ? "[" + e.name + "]" : e.name);
            // The entry is moved away only after its name has been used for the row above.
            listing_.push_back(std::move(e));
        }
        listFailed_ = false;
    } catch (const std::exception& e) {
        vcl::Application().ShowException(e);
        DirListBox->Clear();
        listing_.clear();
        dir = kListErrorText;
    }
    ShowCurrentDir(dir);
    return dir;
}

bool TftpForm::SetCurrentDir(const std::string& dir) {
    if (!Connected()) {
        ShowCurrentDir(kNotConnectedText);
        return false;
    }
    bool ok = true;
    try {
        session_->ChangeDir(dir);
    } catch (const std::exception& e) {
        vcl::Application().ShowException(e);
        ok = false;
    }
    // The listing is reloaded even when the change failed, so the dialog shows where the server
    // really stands. The result speaks only of the change itself; a failed listing is seen in
    // listFailed_.
    CurrentDir();
    SpBtn_Back->SetVisible(transferMode_ == tm_Config);
    return ok;
}

vcl::TEdit* TftpForm::DirEdit(TTransferMode mode) const {
    switch (mode) {
        case tm_Download:
            return E_DownloadDir;
        case tm_Upload:
            return E_UploadDir;
        case tm_Bilder:
            return E_PictureDir;
        case tm_Config:
            break;
    }
    // tm_Config has no folder field, so callers must rule that mode out before using the pointer.
    return nullptr;
}

// Enters the folder of the given mode and, for an exchange, throws EAbort unless the server is
// really there. The mode is stored first because SetCurrentDir reads it for the back button. An
// empty folder field causes no change of directory and then fails the comparison below, so the
// exchange ends instead of using whichever folder happens to be current.
void TftpForm::SetTransferMode(TTransferMode mode) {
    transferMode_ = mode;
    const std::string dir = mode == tm_Config ? std::string("/") : DirEdit(mode)->Text();
    if (!dir.empty()) SetCurrentDir(dir);
    SetControlLook();
    if (mode == tm_Config) return;
    // The files of one directory must never be taken for those of another.
    if (!Connected() || !IsConfiguredRemoteDir(session_->CurrentDir(), dir)) {
        Log("* Das Verzeichnis \"" + dir +
            "\" ist auf dem Server nicht das aktuelle; der Austausch wird beendet.");
        throw rtl::EAbort();
    }
    // Without the listing of the order folder nothing was fetched: that is no exchange. (Upload
    // folders may be write-only; their listing is not needed.)
    if (mode == tm_Download && listFailed_) {
        Log("* Das Verzeichnis \"" + dir + "\" kann nicht gelesen werden; der Austausch wird beendet.");
        throw rtl::EAbort();
    }
}

void TftpForm::DirListBoxDblClick() {
    const int i = DirListBox->ItemIndex();
    // With no row selected the index is negative, and nothing happens.
    if (i < 0 || i >= static_cast<int>(listing_.size())) return;
    if (listing_[static_cast<std::size_t>(i)].kind == ftp::EntryKind::Directory)
        SetCurrentDir(listing_[static_cast<std::size_t>(i)].name);
}

void TftpForm::DirListBoxMouseDown(vcl::TMouseButton button, int x, int y) {
    if (button != vcl::TMouseButton::mbRight || transferMode_ != tm_Config || !Connected()) return;
    const int i = DirListBox->ItemAtPos(x, y);
    // A click beside the rows leaves path empty: the menu still opens, but its three assignment
    // items are disabled.
    DirListBox->SetItemIndex(i);
    std::string path;
    if (i >= 0 && i < static_cast<int>(listing_.size())) {
        const ftp::DirEntry& e = listing_[static_cast<std::size_t>(i)];
        // In the root "/" the folder "in" gives "/in/"; in "/shop" it gives "/shop/in/". The size
        // test keeps the root from producing "//in/". The entries "." and ".." are excluded
        // because they would not give a plain path.
        if (e.kind == ftp::EntryKind::Directory && e.name != "." && e.name != "..")
            path = currentDir_.size() < 2 ? currentDir_ + e.name + "/" : currentDir_ + "/" + e.name + "/";
    }
    for (auto [item, mode] :
         {std::pair{pmi_Download, tm_Download}, {pmi_Upload, tm_Upload}, {pmi_Bilder, tm_Bilder}}) {
        item->SetEnabled(!path.empty());
        item->SetChecked(!path.empty() && DirEdit(mode)->Text() == path);
    }
    // The path must be stored before the menu opens, since AssignDirClick reads it when an item is
    // chosen.
    assignPath_ = path;
    const QPoint global = DirListBox->Widget()->mapToGlobal(QPoint(x, y));
    DirPopup->Popup(global.x(), global.y());
}

void TftpForm::AssignDirClick(TTransferMode mode) {
    vcl::TMenuItem* item = mode == tm_Download ? pmi_Download : mode == tm_Upload ? pmi_Upload : pmi_Bilder;
    if (assignPath_.empty()) return;
    // The item works as a switch: choosing the folder already assigned, shown by its tick, clears
    // the field. The file is not changed until the settings are saved.
    DirEdit(mode)->SetText(item->Checked() ? std::string() : assignPath_);
}

// --- the exchange ------------------------------------------------------------------------------

bool TftpForm::FileToSend(const std::string& fileName) {
    // A file queued twice would be reported missing the second time, after it was sent.
    if (std::find(filesToSend_.begin(), filesToSend_.end(), fileName) == filesToSend_.end())
        filesToSend_.push_back(fileName);
    // The answer is true for a name already queued as well. Names carry no path, as Upload puts
    // LocalSourceDir in front of them and checks only then whether the file exists.
    return true;
}

std::vector<std::string> TftpForm::TakeMissingUploads() {
    // The list is emptied as it is handed over, so each missing file is reported to the caller
    // once.
    return std::exchange(missingUploads_, {});
}

namespace {
std::string RequireLocalDir(const std::string& dir, const char* what) {
    if (rtl::Trim(dir).empty() || !rtl::DirectoryExists(dir))
        throw rtl::Exception(std::string("Das lokale Verzeichnis für ") + what + " \"" + dir +
                             "\" ist nicht vorhanden.");
    // The separator is added so that callers can append a file name directly.
    return rtl::IncludeTrailingPathDelimiter(dir);
}
}  // namespace

void TftpForm::Download(rtl::TStringList& list, std::string_view filter) {
    const std::string destDir = RequireLocalDir(settings_->LocalDestDir, "empfangene Bestellungen");
    // The loop works on a copy because listing_ can be cleared meanwhile: if the connection breaks
    // off during a transfer, the session's callback runs ShowDisconnected.
    const std::vector<ftp::DirEntry> entries = listing_;
    for (const ftp::DirEntry& e : entries) {
        // The filter is a file extension with its dot, compared without regard to case, so ".xml"
        // also takes "ORDER.XML". Directories never pass.
        if (e.kind != ftp::EntryKind::File || !rtl::SameText(rtl::ExtractFileExt(e.name), filter)) continue;
        if (!ftp::IsSafeLocalName(e.name)) {
            Log("* Die Datei \"" + Printable(e.name) +
                "\" wird übersprungen: ihr Name taugt nicht als lokaler Dateiname.");
            continue;
        }
        // Get puts the file in place only once it is complete on disk; only then may the
        // server's copy go.
        session_->Get(e.name, destDir + e.name);
        // A file the shop is still writing comes shorter (or longer) than it was listed: it stays
        // on the server for the next exchange and is not taken here.
        const long long got = rtl::FileSize(destDir + e.name);
        // A negative listed size means there is nothing to compare with, and the file is accepted
        // as it came. Listed with 1200 bytes but received with 900, it is deleted locally and left
        // on the server.
        if (e.size >= 0 && got != e.size) {
            rtl::DeleteFile(destDir + e.name);
            Log("* Die Datei \"" + e.name + "\" kam mit " + std::to_string(got) + " statt " +
                std::to_string(e.size) + " Bytes an; sie bleibt auf dem Server.");
            continue;
        }
        // The name is added to the list only after this succeeds. If the delete throws, the loop
        // ends with the file still on the server and its name not reported.
        session_->Delete(e.name);
        if (list.IndexOf(e.name) < 0) list.AddInteger(e.name, 0);
    }
}

void TftpForm::Upload() {
    const std::string sourceDir = RequireLocalDir(settings_->LocalSourceDir, "zu sendende Dateien");
    // Both directories are checked before the first transfer, so no file is sent while there is
    // nowhere to put it afterwards.
    const std::string saveDir = RequireLocalDir(settings_->LocalSaveDir, "gesicherte Dateien");
    while (!filesToSend_.empty()) {
        const std::string name = filesToSend_.front();
        const std::string local = sourceDir + name;
        if (!rtl::FileExists(local)) {
            Log("* Die Datei \"" + local + "\" ist nicht mehr vorhanden und wird nicht gesendet.");
            missingUploads_.push_back(name);
            // A missing file leaves the queue too; otherwise it would stay at the front and hold
            // up all the files behind it.
            filesToSend_.pop_front();
            continue;
        }
        // Sent under a passing name and renamed when complete: the shop never takes a file
        // that broke off halfway for a whole one.
        const std::string passing = name + ".part";
        session_->Put(local, passing);
        session_->Rename(passing, name);
        // The name leaves the queue after the rename and before the local move. If Put or Rename
        // throws, it stays at the front for the next exchange; if only the move fails, the file is
        // not sent a second time.
        filesToSend_.pop_front();
        if (!rtl::MoveFile(local, saveDir + name))
            throw rtl::Exception("Die gesendete Datei \"" + local + "\" kann nicht nach \"" + saveDir +
                                 "\" verschoben werden.");
    }
}

// On false, list can still hold names: those files have already been fetched and removed from the
// server, so the caller must not discard them.
bool TftpForm::GetFiles(rtl::TStringList& list, std::string_view filter) {
    if (!settings_ || !Connect()) return false;
    try {
        SetTransferMode(tm_Download);
        Download(list, filter);
        // With nothing queued, the upload folder is not entered, so an unset or unreachable one
        // does not spoil a pure download.
        if (!filesToSend_.empty()) {
            SetTransferMode(tm_Upload);
            Upload();
        }
        // This also closes a connection that was already open before the call, since Connect takes
        // over an existing one.
        Disconnect();
        return true;
    } catch (const rtl::EAbort&) {
        // The reason was already logged where EAbort was thrown, so no error box appears here.
        return false;
    } catch (const std::exception& e) {
        vcl::Application().ShowException(e);
        return false;
    }
}

}  // namespace app
