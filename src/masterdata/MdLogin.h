#pragma once
// The suite's users and their login. A user row holds the password only as libsodium's
// crypto_pwhash_str text; the clear password lives in the login dialog's edit and in one
// buffer wiped after the check, and goes into no log, message or record.

#include <string>
#include <string_view>

#include "platform/vcl/Controls.h"
#include "runtime/VrOptions.h"
#include "ui/NbxForm.h"

namespace masterdata {

// crypto_pwhash_str of a password (interactive limits); empty when hashing failed.
std::string HashPassword(std::string_view password);
bool CheckPassword(const std::string& hash, std::string_view password);

// Creates or replaces the user `name` with a password (empty: none) and rights, one "T" or
// "F" per right number (missing ones are "F").
bool WriteUser(const std::string& dir, const std::string& name, const std::string& nr,
               const std::string& kurz, std::string_view password, const std::string& rights);

// The user row of `name` checked against `password`; on success the logged-in user of the
// option object is filled from the row (number, name, short name, rights).
bool CheckLogin(const std::string& dir, const std::string& name, std::string_view password,
                runtime::TVrOptions* options);

class TMdLoginForm : public ui::TNbxBaseForm {
  public:
    TMdLoginForm(vcl::TComponent* owner, std::string dir, runtime::TVrOptions* options);
    std::string ClassName() const override { return "TMdLoginForm"; }

    vcl::TEdit* Edit_Name = nullptr;
    vcl::TEdit* Edit_Kennwort = nullptr;  // shows no characters
    vcl::TButton* Button_Ok = nullptr;
    vcl::TButton* Button_Cancel = nullptr;

  private:
    void OkClick();
    std::string dir_;
    runtime::TVrOptions* options_;
};

// The library's login: with the dialog, until the user logs in or cancels; without it, true
// when a user is logged in already.
bool LoginUser(const std::string& dir, runtime::TVrOptions* options, bool showDialog);

}  // namespace masterdata
