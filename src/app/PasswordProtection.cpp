/*
 * Seals a password into a printable text and opens it again with a key file that belongs to the
 * current user. Sealing loads the key or makes it on first use, and throws when neither works.
 * Opening never makes a key, since a new one could not open an old text, and it reports an
 * unusable key as a result instead of an exception. Both directions share the prefix, the base64
 * variant and the layout nonce, authentication tag, encrypted text; changing one of these makes
 * stored passwords unreadable.
 */
#include "app/PasswordProtection.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

namespace app {
namespace {

constexpr std::string_view kPrefix = "sbx1:";
constexpr int kBase64Variant = sodium_base64_VARIANT_ORIGINAL;

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Wipes the key when it goes out of scope.
struct KeyHolder {
    Key key{};
    ~KeyHolder() { sodium_memzero(key.data(), key.size()); }
};

void InitSodium() {
    // sodium_init returns 1 when the library is already initialised, so only a negative value is a
    // failure and repeated calls are fine.
    if (sodium_init() < 0)
        throw rtl::Exception("Die Verschlüsselung des Passworts steht nicht zur Verfügung.");
}

[[noreturn]] void KeyError(const std::string& file, const std::string& why) {
    throw rtl::Exception("Der Schlüssel für das FTP-Passwort (" + file + ") " + why);
}

// Reads the key; false when there is no key file yet.
bool ReadKey(const std::string& file, Key& key) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A missing folder gives ENOENT too, which is the normal state on first use. A symbolic
        // link is refused by O_NOFOLLOW and ends as an error.
        if (errno == ENOENT) return false;
        KeyError(file, "kann nicht gelesen werden.");
    }
    struct stat st {};
    // Checks the opened descriptor, not the path, so the file examined is the file read. Mode 0600
    // passes; 0640 leaves 040 under the mask and fails.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
              (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(key.size());
    if (ok) ok = ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    ::close(fd);
    // A key others may read (or that is not ours) protects nothing: it is not used.
    if (!ok) KeyError(file, "gehört nicht allein diesem Benutzer oder ist beschädigt.");
    return true;
}

// Makes a new key; false when another process made one meanwhile.
bool CreateKey(const std::string& file, Key& key) {
    const std::string dir = rtl::ExtractFileDir(file);
    rtl::ForceDirectories(rtl::ExtractFileDir(dir));
    // Only the last folder is made here, with access for the user alone; its parents were made the
    // line before.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) KeyError(file, "kann nicht angelegt werden.");
    // O_EXCL lets just one of several processes create the file; the others get EEXIST.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return false;
        KeyError(file, "kann nicht angelegt werden.");
    }
    randombytes_buf(key.data(), key.size());
    bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written key would be refused by every later ReadKey, so it is removed.
    if (!ok) {
        ::unlink(file.c_str());
        KeyError(file, "kann nicht geschrieben werden.");
    }
    rtl::SyncDirectory(dir);
    return true;
}

void LoadOrCreateKey(Key& key) {
    const std::string file = PasswordKeyFile();
    // If another process wins the creation, the second round reads its key.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (ReadKey(file, key) || CreateKey(file, key)) return;
    }
    KeyError(file, "kann nicht angelegt werden.");
}

}  // namespace

std::string PasswordKeyFile() {
    std::string base;
    // A relative XDG_CONFIG_HOME is ignored in favour of HOME.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = rtl::IncludeTrailingPathDelimiter(home) + ".config";
    } else {
        throw rtl::Exception("Der Konfigurationsordner des Benutzers ist nicht bekannt.");
    }
    return rtl::IncludeTrailingPathDelimiter(base) + "velcon/ftp.key";
}

std::string ProtectPassword(std::string_view password) {
    InitSodium();
    KeyHolder holder;
    LoadOrCreateKey(holder.key);
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES +
                                      password.size());
    unsigned char* nonce = sealed.data();
    // The nonce is new on each call, so the same password gives a different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(password.data()), password.size(), nonce,
                          holder.key.data());
    std::string text(sodium_base64_encoded_len(sealed.size(), kBase64Variant), '\0');
    sodium_bin2base64(text.data(), text.size(), sealed.data(), sealed.size(), kBase64Variant);
    text.resize(text.size() - 1);  // the terminating NUL
    return std::string(kPrefix) + text;
}

TStoredPassword UnprotectPassword(std::string_view stored, std::string& password) {
    password.clear();
    if (stored.substr(0, kPrefix.size()) != kPrefix) {
        password = std::string(stored);
        return TStoredPassword::Clear;
    }
    const std::string_view text = stored.substr(kPrefix.size());
    std::vector<unsigned char> sealed(text.size());
    size_t len = 0;
    InitSodium();
    // The length check also keeps the subtractions below from wrapping around. Exactly nonce plus
    // tag is an empty password.
    if (sodium_base642bin(sealed.data(), sealed.size(), text.data(), text.size(), nullptr, &len, nullptr,
                          kBase64Variant) != 0 ||
        len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return TStoredPassword::Unreadable;
    KeyHolder holder;
    try {
        if (!ReadKey(PasswordKeyFile(), holder.key)) return TStoredPassword::Unreadable;
    } catch (const rtl::Exception&) {
        return TStoredPassword::Unreadable;
    }
    const unsigned char* nonce = sealed.data();
    const size_t boxLen = len - crypto_secretbox_NONCEBYTES;
    std::string plain(boxLen - crypto_secretbox_MACBYTES, '\0');
    // Fails for another key as well as for a changed byte.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES, boxLen, nonce,
                                   holder.key.data()) != 0) {
        sodium_memzero(plain.data(), plain.size());
        return TStoredPassword::Unreadable;
    }
    password = std::move(plain);
    return TStoredPassword::Protected;
}

}  // namespace app
