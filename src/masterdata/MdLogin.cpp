/*
 * Stores users with a hashed password in the user table and checks logins against it. WriteUser
 * gets its hash from HashPassword; CheckLogin finds the row by name, tests the password with
 * CheckPassword and on success fills the user record of the option object. The dialog feeds its
 * two edits into CheckLogin and closes with mrOk after a success. LoginUser either runs that
 * dialog or, without one, just looks at the user record an earlier login filled.
 */
#include "masterdata/MdLogin.h"

#include <sodium.h>

#include <QLineEdit>
#include <cstring>
#include <vector>

#include "masterdata/MdTables.h"
#include "masterdata/detail/MdControls.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

namespace masterdata {

namespace {
// sodium_init gives 0 on the first call, 1 when the library is already initialised and -1 on
// failure, hence >= 0. The static keeps the first result, so a failure stays for the life of the
// process.
bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// A copy of the password that is wiped when it goes out of scope.
class TSecret {
  public:
    explicit TSecret(std::string_view s) : bytes_(s.begin(), s.end()) { bytes_.push_back('\0'); }
    ~TSecret() { sodium_memzero(bytes_.data(), bytes_.size()); }
    TSecret(const TSecret&) = delete;
    TSecret& operator=(const TSecret&) = delete;
    const char* data() const { return bytes_.data(); }
    // Leaves out the NUL the constructor adds: "abc" takes four bytes and reports three, so
    // hashing and verifying work on the same length.
    unsigned long long size() const { return bytes_.size() - 1; }

  private:
    std::vector<char> bytes_;
};
}  // namespace

std::string HashPassword(std::string_view password) {
    if (!SodiumReady()) return {};
    TSecret secret(password);
    char out[crypto_pwhash_STRBYTES];
    // The text carries its own random salt and limits, so hashing one password twice gives two
    // different texts; compare through CheckPassword, not with ==. A nonzero result usually means
    // the memory limit could not be allocated.
    if (crypto_pwhash_str(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return out;
}

bool CheckPassword(const std::string& hash, std::string_view password) {
    if (!SodiumReady()) return false;
    // An empty hash marks a user without a password, whom an empty password alone matches. It is
    // settled here because libsodium would reject the empty text.
    if (hash.empty()) return password.empty();
    TSecret secret(password);
    return crypto_pwhash_str_verify(hash.c_str(), secret.data(), secret.size()) == 0;
}

bool WriteUser(const std::string& dir, const std::string& name, const std::string& nr,
               const std::string& kurz, std::string_view password, const std::string& rights) {
    std::string hash;
    // Hashed before the table is touched: a failed hash must not reach the row, where an empty
    // PWHASH means that no password is needed.
    if (!password.empty()) {
        hash = HashPassword(password);
        if (hash.empty()) return false;
    }
    TMdTable t(TMdKind::Benutzer, dir);
    if (!t.OpenKeyed()) return false;
    // The search ignores case, so "anna" edits the row of "Anna" and gives it the new spelling.
    const bool exists = t.FindKey(name);
    if (!(exists ? t.Edit() : t.Append())) return false;
    t.ReplaceString("NAME", name);
    t.ReplaceString("NR", nr);
    t.ReplaceString("KURZ", kurz);
    t.ReplaceString("PWHASH", hash);
    t.ReplaceString("RECHTE", rights);
    return t.Post();
}

bool CheckLogin(const std::string& dir, const std::string& name, std::string_view password,
                runtime::TVrOptions* options) {
    if (rtl::Trim(name).empty()) return false;
    TMdTable t(TMdKind::Benutzer, dir);
    if (!t.FindKey(name)) {
        // As long as a check takes, so that the answer does not tell which names exist.
        CheckPassword(HashPassword("-"), password);
        return false;
    }
    const std::string hash = t.GetTrimString("PWHASH");
    if (!CheckPassword(hash, password)) return false;
    // Without an option object the call is a plain check and records nobody as logged in.
    if (options) {
        runtime::TUserRec& u = *options->UserRec();
        // Clears what an earlier user left, above all the rights, since the loop below may set
        // fewer than there are.
        std::memset(static_cast<void*>(&u), 0, sizeof u);
        u.Nr = t.GetTrimString("NR");
        u.Name = t.GetTrimString("NAME");
        u.Kurz = t.GetTrimString("KURZ");
        u.UsePass = !hash.empty();  // Pass stays empty: the password is never kept
        u.Changed = rtl::Now();
        // Read by position: "TF" grants right 0 and denies right 1, and the rights after them stay
        // denied from the memset.
        const std::string rights = t.GetString("RECHTE");
        for (int i = 0; i < runtime::kUserRechteCount && i < static_cast<int>(rights.size()); ++i)
            u.RechteArray[i] = rights[static_cast<std::size_t>(i)] == 'T';
    }
    return true;
}

TMdLoginForm::TMdLoginForm(vcl::TComponent* owner, std::string dir, runtime::TVrOptions* options)
    : ui::TNbxBaseForm(owner), dir_(std::move(dir)), options_(options) {
    SetName("MdLoginForm");
    SetCaption("Anmeldung");
    SetBorderStyle(vcl::TBorderStyle::bsDialog);
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientSize(vcl::ScaleBy96(330), vcl::ScaleBy96(110));

    using detail::Place;
    Place<vcl::TLabel>(this, nullptr, 8, 13, 80, 16)->SetCaption("Benutzer:");
    Place<vcl::TLabel>(this, nullptr, 8, 43, 80, 16)->SetCaption("Kennwort:");
    Edit_Name = Place<vcl::TEdit>(this, "Edit_Name", 90, 10, 150, 22);
    Edit_Kennwort = Place<vcl::TEdit>(this, "Edit_Kennwort", 90, 40, 150, 22);
    if (auto* line = qobject_cast<QLineEdit*>(Edit_Kennwort->Widget()))
        line->setEchoMode(QLineEdit::Password);
    detail::PlaceOkCancel(this, 248, Button_Ok, Button_Cancel, [this] { OkClick(); });
}

// A failed login keeps the dialog open with the name in place and the password edit emptied. The
// one message for both causes does not tell whether the name exists.
void TMdLoginForm::OkClick() {
    std::string password = Edit_Kennwort->Text();
    const bool ok = CheckLogin(dir_, Edit_Name->Text(), password, options_);
    sodium_memzero(password.data(), password.size());
    Edit_Kennwort->SetText("");
    if (ok) {
        SetModalResult(vcl::mrOk);
        return;
    }
    vcl::GetDialogs().MessageBox("Benutzername oder Kennwort ist falsch.", "Anmeldung",
                                 vcl::MB_OK | vcl::MB_ICONWARNING);
}

// Without the dialog no table is read: a user counts as logged in when the number in the record is
// neither empty nor "000".
bool LoginUser(const std::string& dir, runtime::TVrOptions* options, bool showDialog) {
    if (!showDialog) {
        if (!options) return false;
        const std::string nr = options->UserRec()->Nr.Str();
        return !nr.empty() && nr != "000";
    }
    TMdLoginForm form(nullptr, dir, options);
    return form.ShowModal() == vcl::mrOk;
}

}  // namespace masterdata
