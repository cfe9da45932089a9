#include "platform/winapi/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/rtl/Text.h"

namespace winapi {

namespace {

std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// "\Software\\Varlo Tavk\" -> "Software\Varlo Tavk"
std::string NormalizeKey(std::string_view key) {
    std::string out;
    bool lastSep = true;
    for (char c : key) {
        if (c == '\\') {
            if (!lastSep) out += '\\';
            lastSep = true;
        } else {
            out += c;
            lastSep = false;
        }
    }
    if (!out.empty() && out.back() == '\\') out.pop_back();
    return out;
}

bool IsSubKeyOf(const std::string& key, const std::string& parent) {
    if (parent.empty()) return true;
    if (key.size() <= parent.size() || key[parent.size()] != '\\') return false;
    return rtl::SameText(std::string_view(key).substr(0, parent.size()), parent);
}

bool SameOrSubKey(const std::string& key, const std::string& parent) {
    return rtl::SameText(key, parent) || IsSubKeyOf(key, parent);
}

bool NeedsQuotes(std::string_view s) {
    if (s.empty()) return false;
    if (s.front() == '"' || s.front() == ' ' || s.front() == '\t' || s.back() == ' ' || s.back() == '\t')
        return true;
    for (char c : s)
        if (c == '\r' || c == '\n' || c == '\0') return true;
    return false;
}

std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

std::string Unquote(std::string_view s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::string(s);
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && i + 2 < s.size()) {
            char n = s[++i];
            switch (n) {
                case 'r':
                    out += '\r';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case '0':
                    out += '\0';
                    break;
                default:
                    out += n;
            }
        } else {
            out += c;
        }
    }
    return out;
}

struct Value {
    std::string name;
    std::string data;
};
struct Section {
    std::string key;
    std::vector<Value> values;
};

struct HiveDoc {
    std::vector<Section> sections;

    Section* Find(std::string_view key) {
        for (auto& s : sections)
            if (rtl::SameText(s.key, key)) return &s;
        return nullptr;
    }
    const Section* Find(std::string_view key) const { return const_cast<HiveDoc*>(this)->Find(key); }
    Section& Ensure(const std::string& key) {
        if (Section* s = Find(key)) return *s;
        sections.push_back(Section{key, {}});
        return sections.back();
    }
};

HiveDoc Parse(const std::string& text) {
    HiveDoc doc;
    Section* current = nullptr;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] == ';' || line[b] == '#') continue;
        if (line[b] == '[') {
            std::size_t e = line.rfind(']');
            if (e == std::string::npos || e <= b) continue;
            current = &doc.Ensure(NormalizeKey(line.substr(b + 1, e - b - 1)));
            continue;
        }
        if (!current) continue;
        std::string name, data;
        if (line[b] == '"') {
            // A quoted name: find its closing quote, then "=".
            std::size_t i = b + 1;
            while (i < line.size() && line[i] != '"')
                i += (line[i] == '\\') ? 2 : 1;
            if (i >= line.size()) continue;
            name = Unquote(std::string_view(line).substr(b, i - b + 1));
            std::size_t eq = line.find('=', i + 1);
            if (eq == std::string::npos) continue;
            data = line.substr(eq + 1);
        } else {
            std::size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            name = line.substr(b, eq - b);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
                name.pop_back();
            data = line.substr(eq + 1);
        }
        data = Unquote(data);
        bool replaced = false;
        for (auto& v : current->values)
            if (rtl::SameText(v.name, name)) {
                v.data = data;
                replaced = true;
            }
        if (!replaced) current->values.push_back(Value{name, data});
    }
    return doc;
}

std::string Serialize(const HiveDoc& doc) {
    std::string out;
    for (const auto& s : doc.sections) {
        out += "[" + s.key + "]\n";
        for (const auto& v : s.values) {
            bool quoteName = NeedsQuotes(v.name) || v.name.find('=') != std::string::npos ||
                             (!v.name.empty() && (v.name[0] == '[' || v.name[0] == ';' || v.name[0] == '#'));
            out += quoteName ? Quote(v.name) : v.name;
            out += '=';
            out += NeedsQuotes(v.data) ? Quote(v.data) : v.data;
            out += '\n';
        }
        out += '\n';
    }
    return out;
}

HiveDoc Load(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) return HiveDoc{};
    std::ostringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str());
}

// File descriptor closed on scope exit.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string ErrnoText(int err) {
    return rtl::SysErrorMessage(err);
}

void SaveAtomic(const std::string& fileName, const std::string& bytes) {
    std::string tmp = fileName + ".tmp." + std::to_string(::getpid());
    {
        Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.get() < 0)
            throw ERegistryException("Die Registrierung " + fileName +
                                     " kann nicht geschrieben werden: " + ErrnoText(errno));
        struct stat st {};
        if (::stat(fileName.c_str(), &st) == 0) ::fchmod(fd.get(), st.st_mode & 07777);
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                int err = errno;
                ::unlink(tmp.c_str());
                throw ERegistryException("Die Registrierung " + fileName +
                                         " kann nicht geschrieben werden: " + ErrnoText(err));
            }
            done += static_cast<std::size_t>(n);
        }
        if (::fsync(fd.get()) != 0) {
            int err = errno;
            ::unlink(tmp.c_str());
            throw ERegistryException("Die Registrierung " + fileName +
                                     " kann nicht geschrieben werden: " + ErrnoText(err));
        }
    }
    if (::rename(tmp.c_str(), fileName.c_str()) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        throw ERegistryException("Die Registrierung " + fileName +
                                 " kann nicht geschrieben werden: " + ErrnoText(err));
    }
    std::string dir = std::filesystem::path(fileName).parent_path().string();
    Fd dfd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dfd.get() >= 0) ::fsync(dfd.get());
}

// Loads, lets `change` edit and saves the hive under an exclusive lock; nothing is
// written when `change` returns false.
template <typename F>
bool Modify(const std::string& fileName, F change) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(fileName).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    std::string lockName = fileName + ".lock";
    Fd lock(::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (lock.get() < 0)
        throw ERegistryException("Die Registrierung " + fileName +
                                 " kann nicht geschrieben werden: " + ErrnoText(errno));
    while (::flock(lock.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            throw ERegistryException("Die Registrierung " + fileName +
                                     " kann nicht gesperrt werden: " + ErrnoText(errno));
    }
    HiveDoc doc = Load(fileName);
    if (!change(doc)) return false;
    SaveAtomic(fileName, Serialize(doc));
    return true;
}

void CheckKeyName(const std::string& key) {
    for (char c : key)
        if (c == '\r' || c == '\n' || c == '[' || c == ']' || c == '\0')
            throw ERegistryException("Ungültiger Registrierungsschlüssel: " + key);
}

}  // namespace

RegistryFiles CurrentRegistryFiles() {
    RegistryFiles f;
    std::string dir = EnvOrEmpty("VELCON_REGISTRY_DIR");
    if (!dir.empty()) {
        if (dir.back() != '/') dir += '/';
        f.machineFile = dir + "machine.ini";
        f.userFile = dir + "user.ini";
        return f;
    }
    std::string config = EnvOrEmpty("XDG_CONFIG_HOME");
    if (config.empty()) {
        std::string home = EnvOrEmpty("HOME");
        config = (home.empty() ? std::string(".") : home) + "/.config";
    }
    f.userFile = config + "/velcon/registry/user.ini";
    f.machineFile = "/etc/velcon/registry/machine.ini";
    return f;
}

// --- HiveFile -------------------------------------------------------------------------

bool HiveFile::KeyExists(std::string_view key) const {
    std::string k = NormalizeKey(key);
    if (k.empty()) return true;
    HiveDoc doc = Load(fileName_);
    for (const auto& s : doc.sections)
        if (SameOrSubKey(s.key, k)) return true;
    return false;
}

void HiveFile::CreateKey(std::string_view key) {
    std::string k = NormalizeKey(key);
    if (k.empty()) return;
    CheckKeyName(k);
    Modify(fileName_, [&](HiveDoc& doc) {
        for (const auto& s : doc.sections)
            if (SameOrSubKey(s.key, k)) return false;
        doc.sections.push_back(Section{k, {}});
        return true;
    });
}

bool HiveFile::DeleteKey(std::string_view key) {
    std::string k = NormalizeKey(key);
    if (k.empty()) return false;
    return Modify(fileName_, [&](HiveDoc& doc) {
        std::size_t before = doc.sections.size();
        std::erase_if(doc.sections, [&](const Section& s) { return SameOrSubKey(s.key, k); });
        return doc.sections.size() != before;
    });
}

bool HiveFile::ValueExists(std::string_view key, std::string_view name) const {
    HiveDoc doc = Load(fileName_);
    const Section* s = doc.Find(NormalizeKey(key));
    if (!s) return false;
    for (const auto& v : s->values)
        if (rtl::SameText(v.name, name)) return true;
    return false;
}

std::string HiveFile::ReadValue(std::string_view key, std::string_view name) const {
    HiveDoc doc = Load(fileName_);
    const Section* s = doc.Find(NormalizeKey(key));
    if (!s) return {};
    for (const auto& v : s->values)
        if (rtl::SameText(v.name, name)) return v.data;
    return {};
}

bool HiveFile::Holds(std::string_view key, std::string_view name, std::string_view value) const {
    HiveDoc doc = Load(fileName_);
    const Section* s = doc.Find(NormalizeKey(key));
    if (!s) return false;
    for (const auto& v : s->values)
        if (rtl::SameText(v.name, name)) return v.data == value;
    return false;
}

void HiveFile::WriteValue(std::string_view key, std::string_view name, std::string_view value) {
    std::string k = NormalizeKey(key);
    CheckKeyName(k);
    // A value the hive already holds needs no write (and so no lock): a machine hive that
    // this user may only read stays usable for the programs that store what is there.
    if (Holds(k, name, value)) return;
    Modify(fileName_, [&](HiveDoc& doc) {
        Section& s = doc.Ensure(k);
        for (auto& v : s.values)
            if (rtl::SameText(v.name, name)) {
                if (v.data == value) return false;
                v.data = std::string(value);
                return true;
            }
        s.values.push_back(Value{std::string(name), std::string(value)});
        return true;
    });
}

bool HiveFile::DeleteValue(std::string_view key, std::string_view name) {
    std::string k = NormalizeKey(key);
    return Modify(fileName_, [&](HiveDoc& doc) {
        Section* s = doc.Find(k);
        if (!s) return false;
        std::size_t before = s->values.size();
        std::erase_if(s->values, [&](const Value& v) { return rtl::SameText(v.name, name); });
        return s->values.size() != before;
    });
}

std::vector<std::string> HiveFile::ValueNames(std::string_view key) const {
    std::vector<std::string> names;
    HiveDoc doc = Load(fileName_);
    if (const Section* s = doc.Find(NormalizeKey(key)))
        for (const auto& v : s->values)
            names.push_back(v.name);
    return names;
}

std::vector<std::string> HiveFile::SubKeyNames(std::string_view key) const {
    std::string k = NormalizeKey(key);
    std::vector<std::string> names;
    HiveDoc doc = Load(fileName_);
    for (const auto& s : doc.sections) {
        if (!IsSubKeyOf(s.key, k)) continue;
        std::string rest = s.key.substr(k.empty() ? 0 : k.size() + 1);
        std::string first = rest.substr(0, rest.find('\\'));
        bool known = false;
        for (const auto& n : names)
            known = known || rtl::SameText(n, first);
        if (!known) names.push_back(first);
    }
    return names;
}

void HiveFile::MoveKey(std::string_view source, std::string_view target, bool deleteSource) {
    std::string src = NormalizeKey(source), dst = NormalizeKey(target);
    if (src.empty() || dst.empty() || SameOrSubKey(dst, src)) return;
    CheckKeyName(dst);
    Modify(fileName_, [&](HiveDoc& doc) {
        std::vector<Section> copies;
        for (const auto& s : doc.sections)
            if (SameOrSubKey(s.key, src)) copies.push_back(Section{dst + s.key.substr(src.size()), s.values});
        if (copies.empty()) return false;
        if (deleteSource)
            std::erase_if(doc.sections, [&](const Section& s) { return SameOrSubKey(s.key, src); });
        for (auto& c : copies) {
            Section& t = doc.Ensure(c.key);
            for (auto& v : c.values) {
                bool replaced = false;
                for (auto& tv : t.values)
                    if (rtl::SameText(tv.name, v.name)) {
                        tv.data = v.data;
                        replaced = true;
                    }
                if (!replaced) t.values.push_back(v);
            }
        }
        return true;
    });
}

// --- TRegistry -------------------------------------------------------------------------

TRegistry::TRegistry(unsigned access) : access_(access) {}

void TRegistry::SetRootKey(RootKey root) {
    CloseKey();
    root_ = root;
}

HiveFile TRegistry::Hive() const {
    RegistryFiles files = CurrentRegistryFiles();
    return HiveFile(root_ == RootKey::CurrentUser ? files.userFile : files.machineFile);
}

std::string TRegistry::Absolute(std::string_view key) const {
    bool absolute = !key.empty() && key.front() == '\\';
    std::string k = NormalizeKey(key);
    if (absolute || !open_ || current_.empty()) return k;
    return k.empty() ? current_ : current_ + "\\" + k;
}

// The class root is the machine hive's "Software\Classes".
std::string TRegistry::Mapped(const std::string& path) const {
    if (root_ != RootKey::ClassesRoot) return path;
    return path.empty() ? std::string("Software\\Classes") : "Software\\Classes\\" + path;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    std::string path = Absolute(key);
    HiveFile hive = Hive();
    if (!hive.KeyExists(Mapped(path))) {
        if (!canCreate) return false;
        hive.CreateKey(Mapped(path));
    }
    open_ = true;
    readOnly_ = (access_ & KEY_WRITE & ~KEY_READ) == 0;
    current_ = path;
    return true;
}

bool TRegistry::OpenKeyReadOnly(std::string_view key) {
    std::string path = Absolute(key);
    if (!Hive().KeyExists(Mapped(path))) return false;
    open_ = true;
    readOnly_ = true;
    current_ = path;
    return true;
}

void TRegistry::CloseKey() {
    open_ = false;
    readOnly_ = false;
    current_.clear();
}

bool TRegistry::KeyExists(std::string_view key) const {
    return Hive().KeyExists(Mapped(Absolute(key)));
}

bool TRegistry::DeleteKey(std::string_view key) {
    std::string path = Absolute(key);
    bool done = Hive().DeleteKey(Mapped(path));
    if (open_ && SameOrSubKey(current_, path)) CloseKey();
    return done;
}

void TRegistry::MoveKey(std::string_view oldName, std::string_view newName, bool deleteOld) {
    Hive().MoveKey(Mapped(Absolute(oldName)), Mapped(Absolute(newName)), deleteOld);
}

bool TRegistry::ValueExists(std::string_view name) const {
    return open_ && Hive().ValueExists(Mapped(current_), name);
}

std::string TRegistry::ReadString(std::string_view name) const {
    if (!open_) return {};
    return Hive().ReadValue(Mapped(current_), name);
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    if (!open_) throw ERegistryException("Kein Registrierungsschlüssel geöffnet");
    if (Hive().Holds(Mapped(current_), name, value)) return;
    if (readOnly_)
        throw ERegistryException("Der Registrierungsschlüssel " + current_ +
                                 " ist schreibgeschützt geöffnet");
    Hive().WriteValue(Mapped(current_), name, value);
}

bool TRegistry::DeleteValue(std::string_view name) {
    if (!open_ || readOnly_) return false;
    return Hive().DeleteValue(Mapped(current_), name);
}

void TRegistry::GetValueNames(rtl::TStringList& names) const {
    names.Clear();
    if (!open_) return;
    for (auto& n : Hive().ValueNames(Mapped(current_)))
        names.Add(n);
}

void TRegistry::GetKeyNames(rtl::TStringList& names) const {
    names.Clear();
    if (!open_) return;
    for (auto& n : Hive().SubKeyNames(Mapped(current_)))
        names.Add(n);
}

}  // namespace winapi
