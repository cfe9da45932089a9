#pragma once
// The FTP password as it is kept in "Velcon.ini": sealed with a random key of this user
// (libsodium secretbox), so the file alone does not give the password away. The key is a file
// that only the user can read, in the user's configuration folder; it is made on first use.

#include <string>
#include <string_view>

namespace app {

// The key file: $XDG_CONFIG_HOME/velcon/ftp.key, else ~/.config/velcon/ftp.key.
std::string PasswordKeyFile();

// The text to store: a prefix that marks the form, then nonce and sealed password in base64.
// Throws rtl::Exception with a German text when the key cannot be made or read.
std::string ProtectPassword(std::string_view password);

enum class TStoredPassword {
    Protected,   // opened with the user's key
    Clear,       // not in the protected form: a password written in the clear
    Unreadable,  // in the protected form but not to be opened here (another key, damaged)
};

// What a stored value holds. Protected and Clear give the password; Unreadable gives an
// empty one (the user has to enter it again).
TStoredPassword UnprotectPassword(std::string_view stored, std::string& password);

}  // namespace app
