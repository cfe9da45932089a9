/*
 * Keeps registry hives in text files and puts an object with a root and an open key on top.
 * TRegistry turns a key name into a full path in the chosen hive file and hands it to a HiveFile.
 * A read goes through Load, which returns a shared constant HiveDoc, parsed from the file's bytes
 * or taken from the cache. A write goes through Modify, which takes the lock, edits a copy of the
 * loaded document, saves it and then caches it. After keys change, the path index of a HiveDoc
 * must be rebuilt with IndexPaths.
 */
#include "platform/winapi/Registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "platform/rtl/Text.h"

namespace winapi {

namespace {

// An unset variable and an empty one give the same result, so callers fall back to their defaults
// in both cases.
std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// "\Software\\Varlo Tavk\" -> "Software\Varlo Tavk"
std::string NormalizeKey(std::string_view key) {
    std::string out;
    // Starting as if a separator had just been seen drops leading backslashes. Runs shrink to one,
    // so at most one is left at the end to remove.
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
    // The separator right after the parent's length keeps siblings apart: "Software\AB" is no
    // subkey of "Software\A", because the character there is "B". An equal key fails the length
    // test and is handled by SameOrSubKey.
    if (key.size() <= parent.size() || key[parent.size()] != '\\') return false;
    return rtl::SameText(std::string_view(key).substr(0, parent.size()), parent);
}

bool SameOrSubKey(const std::string& key, const std::string& parent) {
    return rtl::SameText(key, parent) || IsSubKeyOf(key, parent);
}

// Text that passes here is written raw, and backslashes alone need no quotes because escapes count
// only inside them: C:\new comes back as it went in. A leading quote does need them, or Unquote
// could strip it, and a line break would end the line early.
bool NeedsQuotes(std::string_view s) {
    if (s.empty()) return false;
    if (s.front() == '"' || s.front() == ' ' || s.front() == '\t' || s.back() == ' ' || s.back() == '\t')
        return true;
    for (char c : s)
        if (c == '\r' || c == '\n' || c == '\0') return true;
    return false;
}

// The exact inverse of Unquote: a backslash is doubled and a quote escaped, so the text a"b
// becomes "a\"b" with its outer quotes.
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
    // Text without a quote at both ends is taken literally, backslashes included.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::string(s);
    std::string out;
    for (std::size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        // The bound keeps the closing quote out of an escape: a backslash directly before it is
        // kept as an ordinary character.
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
                    // Covers the escaped backslash and quote; an unknown escape yields its second
                    // character.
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
    // Must match `values` entry for entry. The name in `values` keeps the spelling of its first
    // write, while lookups go through the upper-cased form.
    std::unordered_map<std::string, std::size_t> byName;  // upper-cased value name -> index

    const Value* Find(std::string_view name) const {
        auto it = byName.find(rtl::UpperCase(name));
        return it == byName.end() ? nullptr : &values[it->second];
    }
    Value* Find(std::string_view name) { return const_cast<Value*>(std::as_const(*this).Find(name)); }
    // False when the value already held `data`.
    bool Set(std::string_view name, std::string_view data) {
        if (Value* v = Find(name)) {
            if (v->data == data) return false;
            v->data = std::string(data);
            return true;
        }
        // The size before push_back is the index the new value gets.
        byName.emplace(rtl::UpperCase(name), values.size());
        values.push_back(Value{std::string(name), std::string(data)});
        return true;
    }
    bool Erase(std::string_view name) {
        auto it = byName.find(rtl::UpperCase(name));
        if (it == byName.end()) return false;
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(it->second));
        // The values after the erased one move down by one, so their stored indexes are wrong:
        // without value 1 of three, the old value 2 sits at 1. The whole index is built again.
        byName.clear();
        for (std::size_t i = 0; i < values.size(); ++i)
            byName.emplace(rtl::UpperCase(values[i].name), i);
        return true;
    }
};

// A hive with its indexes: keys by name, and every key path that exists because a key at or
// below it does, with its subkeys in the order they first occur. Lookups take constant time.
class HiveDoc {
  public:
    const std::vector<Section>& Sections() const { return sections_; }

    const Section* Find(std::string_view key) const {
        auto it = byKey_.find(rtl::UpperCase(key));
        return it == byKey_.end() ? nullptr : &sections_[it->second];
    }
    Section* Find(std::string_view key) { return const_cast<Section*>(std::as_const(*this).Find(key)); }
    // Returns the section of that name or appends an empty one. Appending can move the sections,
    // so pointers and references from earlier calls must not be used afterwards. The path index is
    // left as it was.
    Section& Ensure(const std::string& key) {
        if (Section* s = Find(key)) return *s;
        byKey_.emplace(rtl::UpperCase(key), sections_.size());
        sections_.push_back(Section{key, {}, {}});
        return sections_.back();
    }
    // Removes the keys `drop` selects; false when there was none.
    template <typename P>
    bool EraseKeys(P drop) {
        // The key index is rebuilt because the remaining sections move up; the path index still
        // shows the old state until IndexPaths runs.
        if (std::erase_if(sections_, drop) == 0) return false;
        byKey_.clear();
        for (std::size_t i = 0; i < sections_.size(); ++i)
            byKey_.emplace(rtl::UpperCase(sections_[i].key), i);
        return true;
    }

    // The key paths and subkey lists, made once the content is complete.
    void IndexPaths() {
        paths_.clear();
        // The root path is present even in an empty hive.
        paths_.emplace("", std::vector<std::string>{});
        for (const auto& s : sections_) {
            const std::string upper = rtl::UpperCase(s.key);
            // Each level of the path names its parent's subkey.
            std::size_t from = 0, fromUpper = 0;
            std::string parent;
            while (true) {
                std::size_t sep = s.key.find('\\', from);
                std::size_t sepUpper = upper.find('\\', fromUpper);
                std::string child =
                    s.key.substr(from, sep == std::string::npos ? std::string::npos : sep - from);
                std::string path = upper.substr(0, sepUpper);
                // A path gets entered at its parent when first seen, so a subkey is listed once,
                // in its first spelling. For "Software\A" the root lists "Software", "SOFTWARE"
                // lists "A", and "SOFTWARE\A" starts with an empty list.
                if (paths_.try_emplace(path).second) paths_[parent].push_back(child);
                if (sep == std::string::npos || sepUpper == std::string::npos) break;
                parent = std::move(path);
                from = sep + 1;
                fromUpper = sepUpper + 1;
            }
        }
    }
    bool PathExists(std::string_view key) const { return paths_.count(rtl::UpperCase(key)) > 0; }
    std::vector<std::string> SubKeyNames(std::string_view key) const {
        auto it = paths_.find(rtl::UpperCase(key));
        return it == paths_.end() ? std::vector<std::string>{} : it->second;
    }

  private:
    // The indexes refer to sections by position and not by pointer, so a copied document stands on
    // its own; Modify relies on this.
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> byKey_;               // upper-cased key -> section
    std::unordered_map<std::string, std::vector<std::string>> paths_;  // upper-cased path -> subkeys
};

// Reads the text line by line and skips lines it cannot use. A section that occurs twice is merged
// into the first one, and for a repeated value name the last data wins.
HiveDoc Parse(const std::string& text) {
    HiveDoc doc;
    Section* current = nullptr;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t nl = text.find('\n', start);
        std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        start = nl == std::string::npos ? text.size() : nl + 1;
        // Files with CR LF line ends are accepted too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] == ';' || line[b] == '#') continue;
        if (line[b] == '[') {
            std::size_t e = line.rfind(']');
            if (e == std::string::npos || e <= b) continue;
            // Ensure may move the sections, but this pointer is replaced at the same moment, so it
            // does not go stale. Names are normalized here as in the lookups.
            current = &doc.Ensure(NormalizeKey(line.substr(b + 1, e - b - 1)));
            continue;
        }
        // Values before the first section header belong to no key and are dropped.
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
            // The first "=" separates name and data, so data may contain more of them: a=b=c gives
            // the name "a" and the data "b=c".
            std::size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            name = line.substr(b, eq - b);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
                name.pop_back();
            data = line.substr(eq + 1);
        }
        current->Set(name, Unquote(data));
    }
    // Done once at the end, since Ensure does not maintain the path index.
    doc.IndexPaths();
    return doc;
}

std::string Serialize(const HiveDoc& doc) {
    std::string out;
    for (const auto& s : doc.Sections()) {
        out += "[" + s.key + "]\n";
        for (const auto& v : s.values) {
            // Beyond the general rule, a name is quoted when Parse would misread it: "a=b" would
            // be split at its "=", and a leading "[", ";" or "#" would look like a header or a
            // comment.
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

// The hives as last read, by file name: a hive is parsed again only when its bytes changed.
// Comparing the bytes, not the file's times, also sees a change within the clock's tick.
struct CachedHive {
    std::string bytes;
    std::shared_ptr<const HiveDoc> doc;
};
// Guards the map returned by Cache(); both users of the map take it first.
std::mutex cacheMutex;
std::unordered_map<std::string, CachedHive>& Cache() {
    static std::unordered_map<std::string, CachedHive> cache;
    return cache;
}

std::shared_ptr<const HiveDoc> Remember(const std::string& fileName, std::string bytes, HiveDoc doc) {
    // Readers may keep the document after its cache entry is replaced, so it is shared and
    // constant.
    auto shared = std::make_shared<const HiveDoc>(std::move(doc));
    std::lock_guard<std::mutex> lock(cacheMutex);
    Cache()[fileName] = CachedHive{std::move(bytes), shared};
    return shared;
}

// The file is read on each call, and the cache saves just the parsing. A missing file gives empty
// bytes and so an empty hive.
std::shared_ptr<const HiveDoc> Load(const std::string& fileName) {
    std::string bytes;
    {
        std::ifstream in(fileName, std::ios::binary);
        if (in) {
            std::ostringstream ss;
            ss << in.rdbuf();
            bytes = std::move(ss).str();
        }
    }
    {
        std::lock_guard<std::mutex> lock(cacheMutex);
        auto it = Cache().find(fileName);
        if (it != Cache().end() && it->second.bytes == bytes) return it->second.doc;
    }
    // Parsing happens outside the lock. Two threads may parse the same bytes, which costs time but
    // gives equal documents.
    HiveDoc doc = Parse(bytes);
    return Remember(fileName, std::move(bytes), std::move(doc));
}

// File descriptor closed on scope exit.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice, and by then the number could belong to another
    // file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

std::string ErrnoText(int err) {
    return rtl::SysErrorMessage(err);
}

// Writes a temporary file beside the hive and renames it over the old one, so a reader sees the
// old content or the new one, not a part. The name must be in the same folder, because rename does
// not cross file systems.
void SaveAtomic(const std::string& fileName, const std::string& bytes) {
    std::string tmp = fileName + ".tmp." + std::to_string(::getpid());
    {
        Fd fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.get() < 0)
            throw ERegistryException("Die Registrierung " + fileName +
                                     " kann nicht geschrieben werden: " + ErrnoText(errno));
        struct stat st {};
        // The new file replaces the old one, so it takes over the old permission bits; otherwise a
        // hive with mode 0600 would become readable to others.
        if (::stat(fileName.c_str(), &st) == 0) ::fchmod(fd.get(), st.st_mode & 07777);
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                // The error is kept before unlink, which may change errno.
                int err = errno;
                ::unlink(tmp.c_str());
                throw ERegistryException("Die Registrierung " + fileName +
                                         " kann nicht geschrieben werden: " + ErrnoText(err));
            }
            // write may accept less than asked for, so the loop continues behind the bytes already
            // taken.
            done += static_cast<std::size_t>(n);
        }
        // The content must reach the disk before the rename, or a crash could leave the new name
        // on incomplete data.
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
    // Syncing the folder makes the rename itself durable. It is done as far as possible: the new
    // hive is already in place, so a failure here is not reported.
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
    // An error is not examined here, because without the folder the lock file cannot be opened and
    // the exception below reports it.
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    // The lock needs a file of its own: rename puts a new file in the hive's place, and a lock on
    // the hive would stay with the old one. Closing the descriptor releases it on each way out,
    // exceptions included.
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
    // Loaded after the lock is held, so the change builds on the latest write. The copy is needed
    // because the cached document is shared with readers.
    HiveDoc doc = *Load(fileName);
    if (!change(doc)) return false;
    std::string bytes = Serialize(doc);
    SaveAtomic(fileName, bytes);
    // The change may have added or removed keys, so the paths are indexed again before the
    // document is cached. If saving throws, the cache keeps its earlier entry.
    doc.IndexPaths();
    Remember(fileName, std::move(bytes), std::move(doc));
    return true;
}

// Rejects characters that would break the "[key]" header line when the hive is written and parsed
// again.
void CheckKeyName(const std::string& key) {
    for (char c : key)
        if (c == '\r' || c == '\n' || c == '[' || c == ']' || c == '\0')
            throw ERegistryException("Ungültiger Registrierungsschlüssel: " + key);
}

}  // namespace

RegistryFiles CurrentRegistryFiles() {
    // The environment is read at each call, so a changed variable takes effect with the next
    // operation.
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
        // Without HOME the path starts at the current directory: "./.config".
        config = (home.empty() ? std::string(".") : home) + "/.config";
    }
    f.userFile = config + "/velcon/registry/user.ini";
    f.machineFile = "/etc/velcon/registry/machine.ini";
    return f;
}

// --- HiveFile -------------------------------------------------------------------------

bool HiveFile::KeyExists(std::string_view key) const {
    std::string k = NormalizeKey(key);
    // The root exists even when there is no file.
    return k.empty() || Load(fileName_)->PathExists(k);
}

void HiveFile::CreateKey(std::string_view key) {
    std::string k = NormalizeKey(key);
    if (k.empty()) return;
    CheckKeyName(k);
    Modify(fileName_, [&](HiveDoc& doc) {
        // Tested again under the lock, since another program may have created the key meanwhile. A
        // parent that exists through a subkey counts as present and gets no section of its own.
        if (doc.PathExists(k)) return false;
        doc.Ensure(k);
        return true;
    });
}

bool HiveFile::DeleteKey(std::string_view key) {
    std::string k = NormalizeKey(key);
    // The root cannot be deleted; every key is below it, so this would empty the hive.
    if (k.empty()) return false;
    return Modify(fileName_, [&](HiveDoc& doc) {
        return doc.EraseKeys([&](const Section& s) { return SameOrSubKey(s.key, k); });
    });
}

bool HiveFile::ValueExists(std::string_view key, std::string_view name) const {
    // The shared pointer must outlive the section and value pointers, because another thread may
    // replace the cache entry in the meantime.
    auto doc = Load(fileName_);
    const Section* s = doc->Find(NormalizeKey(key));
    return s && s->Find(name);
}

std::string HiveFile::ReadValue(std::string_view key, std::string_view name) const {
    auto doc = Load(fileName_);
    const Section* s = doc->Find(NormalizeKey(key));
    const Value* v = s ? s->Find(name) : nullptr;
    return v ? v->data : std::string();
}

// Tells a missing value from an empty one, which ReadValue cannot do.
bool HiveFile::Holds(std::string_view key, std::string_view name, std::string_view value) const {
    auto doc = Load(fileName_);
    const Section* s = doc->Find(NormalizeKey(key));
    const Value* v = s ? s->Find(name) : nullptr;
    return v && v->data == value;
}

void HiveFile::WriteValue(std::string_view key, std::string_view name, std::string_view value) {
    std::string k = NormalizeKey(key);
    CheckKeyName(k);
    // A value the hive already holds needs no write (and so no lock): a machine hive that
    // this user may only read stays usable for the programs that store what is there.
    if (Holds(k, name, value)) return;
    // Set compares once more under the lock; when another program has stored the same data by
    // then, it returns false and nothing is saved.
    Modify(fileName_, [&](HiveDoc& doc) { return doc.Ensure(k).Set(name, value); });
}

bool HiveFile::DeleteValue(std::string_view key, std::string_view name) {
    std::string k = NormalizeKey(key);
    return Modify(fileName_, [&](HiveDoc& doc) {
        Section* s = doc.Find(k);
        // The section stays even when its last value goes, so the key still exists.
        return s && s->Erase(name);
    });
}

std::vector<std::string> HiveFile::ValueNames(std::string_view key) const {
    std::vector<std::string> names;
    auto doc = Load(fileName_);
    if (const Section* s = doc->Find(NormalizeKey(key)))
        for (const auto& v : s->values)
            names.push_back(v.name);
    return names;
}

std::vector<std::string> HiveFile::SubKeyNames(std::string_view key) const {
    return Load(fileName_)->SubKeyNames(NormalizeKey(key));
}

void HiveFile::MoveKey(std::string_view source, std::string_view target, bool deleteSource) {
    std::string src = NormalizeKey(source), dst = NormalizeKey(target);
    // A target equal to the source or below it is refused without an error, since the copy would
    // land inside the tree being moved.
    if (src.empty() || dst.empty() || SameOrSubKey(dst, src)) return;
    CheckKeyName(dst);
    Modify(fileName_, [&](HiveDoc& doc) {
        // Copied out first, because Ensure and EraseKeys change the list being walked.
        std::vector<Section> copies;
        for (const auto& s : doc.Sections())
            if (SameOrSubKey(s.key, src))
                copies.push_back(Section{dst + s.key.substr(src.size()), s.values, {}});
        if (copies.empty()) return false;
        // Erasing must come before adding. When "A\B" moves to "A", the key "A\B\B" becomes "A\B",
        // and a later erase would remove it.
        if (deleteSource) doc.EraseKeys([&](const Section& s) { return SameOrSubKey(s.key, src); });
        for (auto& c : copies) {
            Section& t = doc.Ensure(c.key);
            for (auto& v : c.values)
                t.Set(v.name, v.data);
        }
        return true;
    });
}

// --- TRegistry -------------------------------------------------------------------------

TRegistry::TRegistry(unsigned access) : access_(access) {}

void TRegistry::SetRootKey(RootKey root) {
    // The open path belongs to the old root and has no meaning under the new one.
    CloseKey();
    root_ = root;
}

HiveFile TRegistry::Hive() const {
    RegistryFiles files = CurrentRegistryFiles();
    // The class root also takes the machine file; Mapped adds its prefix.
    return HiveFile(root_ == RootKey::CurrentUser ? files.userFile : files.machineFile);
}

// With "Software\A" open, "B" gives "Software\A\B", "\B" gives "B", and an empty name gives the
// open key itself.
std::string TRegistry::Absolute(std::string_view key) const {
    bool absolute = !key.empty() && key.front() == '\\';
    std::string k = NormalizeKey(key);
    if (absolute || !open_ || current_.empty()) return k;
    return k.empty() ? current_ : current_ + "\\" + k;
}

// The class root is the machine hive's "Software\Classes".
std::string TRegistry::Mapped(const std::string& path) const {
    // The open path is stored without the prefix, so each access to the hive must pass through
    // here exactly once.
    if (root_ != RootKey::ClassesRoot) return path;
    return path.empty() ? std::string("Software\\Classes") : "Software\\Classes\\" + path;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    std::string path = Absolute(key);
    HiveFile hive = Hive();
    // A failed open returns before any member changes, so the previously open key stays open.
    if (!hive.KeyExists(Mapped(path))) {
        if (!canCreate) return false;
        hive.CreateKey(Mapped(path));
    }
    open_ = true;
    // Both masks share the bit 0x20000, so it is removed from KEY_WRITE and 0x6 remains. KEY_READ
    // has neither of those bits and opens read-only; KEY_ALL_ACCESS has both and opens for
    // writing.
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
    // Resolved before CloseKey can clear the open path that a relative name depends on.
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
    // Asked before the read-only test, so storing the value already present succeeds on a
    // read-only key as well.
    if (Hive().Holds(Mapped(current_), name, value)) return;
    if (readOnly_)
        throw ERegistryException("Der Registrierungsschlüssel " + current_ +
                                 " ist schreibgeschützt geöffnet");
    Hive().WriteValue(Mapped(current_), name, value);
}

bool TRegistry::DeleteValue(std::string_view name) {
    // Unlike WriteString, this reports a closed or read-only key by returning false.
    if (!open_ || readOnly_) return false;
    return Hive().DeleteValue(Mapped(current_), name);
}

void TRegistry::GetValueNames(rtl::TStringList& names) const {
    // Cleared first, so the caller gets an empty list and no old names when no key is open.
    names.Clear();
    if (!open_) return;
    for (auto& n : Hive().ValueNames(Mapped(current_)))
        names.Add(n);
}

void TRegistry::GetKeyNames(rtl::TStringList& names) const {
    names.Clear();
    if (!open_) return;
    // Gives the direct subkeys by their last path part, including those that exist just through
    // deeper keys.
    for (auto& n : Hive().SubKeyNames(Mapped(current_)))
        names.Add(n);
}

}  // namespace winapi
