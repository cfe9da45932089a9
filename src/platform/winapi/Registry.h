#pragma once
// The registry of the family, kept in two files of ini layout: the machine hive and the
// user hive. A section is a key path ("Software\Varlo Tavk"), its lines are the string
// values; "@" names a key's default value. Key paths and value names compare without
// regard to case. Every read looks at the file again, so another program's write is seen at
// once (a hive is parsed only when its bytes changed since the last read); every write
// reloads, changes and replaces the file atomically under an flock on a lock file beside
// it, so two programs writing different values lose neither.
//
// Where the files live: VELCON_REGISTRY_DIR names one directory holding both
// ("machine.ini" and "user.ini"). Without it the user hive is
// $XDG_CONFIG_HOME/velcon/registry/user.ini (~/.config when unset) and the machine hive
// /etc/velcon/registry/machine.ini.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

namespace winapi {

enum class RootKey { LocalMachine, CurrentUser, ClassesRoot };

// Access masks of the platform, kept for the callers that pass them.
constexpr unsigned KEY_READ = 0x20019;
constexpr unsigned KEY_WRITE = 0x20006;
constexpr unsigned KEY_ALL_ACCESS = 0xF003F;

struct RegistryFiles {
    std::string machineFile;
    std::string userFile;
};
// The hive files as the environment names them now.
RegistryFiles CurrentRegistryFiles();

class ERegistryException : public rtl::Exception {
  public:
    using rtl::Exception::Exception;
};

// One hive file: the operations on key paths and values. Used by TRegistry.
class HiveFile {
  public:
    explicit HiveFile(std::string fileName) : fileName_(std::move(fileName)) {}
    const std::string& FileName() const { return fileName_; }

    bool KeyExists(std::string_view key) const;
    // Creates the key (and so its parents); ERegistryException when the file cannot be written.
    void CreateKey(std::string_view key);
    // Removes the key with its values and subkeys; false when it did not exist.
    bool DeleteKey(std::string_view key);
    bool ValueExists(std::string_view key, std::string_view name) const;
    // Empty when the key or the value is missing.
    std::string ReadValue(std::string_view key, std::string_view name) const;
    // Whether the value exists and holds exactly `value`.
    bool Holds(std::string_view key, std::string_view name, std::string_view value) const;
    // Nothing is written when the value already holds `value`.
    void WriteValue(std::string_view key, std::string_view name, std::string_view value);
    bool DeleteValue(std::string_view key, std::string_view name);
    std::vector<std::string> ValueNames(std::string_view key) const;
    std::vector<std::string> SubKeyNames(std::string_view key) const;
    // Copies the key with its subkeys to `target`; with deleteSource the source goes.
    void MoveKey(std::string_view source, std::string_view target, bool deleteSource);

  private:
    std::string fileName_;
};

// The platform's registry object: a root, an open key and string values.
class TRegistry {
  public:
    explicit TRegistry(unsigned access = KEY_ALL_ACCESS);

    RootKey GetRootKey() const { return root_; }
    void SetRootKey(RootKey root);
    unsigned Access() const { return access_; }

    // Opens `key` (absolute with a leading "\" or relative to the open key). With
    // canCreate a missing key is created. False when it is missing or cannot be created.
    bool OpenKey(std::string_view key, bool canCreate);
    bool OpenKeyReadOnly(std::string_view key);
    void CloseKey();
    bool HasCurrentKey() const { return open_; }
    const std::string& CurrentPath() const { return current_; }

    bool KeyExists(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    void MoveKey(std::string_view oldName, std::string_view newName, bool deleteOld);

    bool ValueExists(std::string_view name) const;
    // Empty when no key is open or the value is missing.
    std::string ReadString(std::string_view name) const;
    // ERegistryException when no key is open, the key was opened read-only or the
    // hive cannot be written; writing the value the key already holds changes nothing
    // and succeeds.
    void WriteString(std::string_view name, std::string_view value);
    bool DeleteValue(std::string_view name);
    void GetValueNames(rtl::TStringList& names) const;
    void GetKeyNames(rtl::TStringList& names) const;

  private:
    HiveFile Hive() const;
    std::string Absolute(std::string_view key) const;
    std::string Mapped(const std::string& path) const;

    unsigned access_;
    RootKey root_ = RootKey::CurrentUser;
    bool open_ = false;
    bool readOnly_ = false;
    std::string current_;
};

}  // namespace winapi
