#include "platform/rtl/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace rtl {

// The lines of an ini file as UTF-8 text; every operation works on them in place so
// that what it does not touch keeps its bytes.
class IniDocument {
  public:
    void Parse(std::string_view bytes) {
        lines_.clear();
        crlf_ = bytes.find("\r\n") != std::string_view::npos || bytes.find('\n') == std::string_view::npos;
        std::size_t start = 0;
        while (start < bytes.size()) {
            auto nl = bytes.find('\n', start);
            std::string_view line =
                bytes.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            lines_.push_back(Cp1252ToUtf8(line));
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
    }

    std::string Serialize() const {
        std::string out;
        const char* eol = crlf_ ? "\r\n" : "\n";
        for (const auto& l : lines_) {
            out += Utf8ToCp1252(l);
            out += eol;
        }
        return out;
    }

    // [begin, end) of the lines after the header of the first section of that name; -1 when missing.
    bool FindSection(std::string_view section, int& header, int& end) const {
        std::string name;
        for (int i = 0; i < Count(); ++i) {
            if (SectionName(Line(i), name) && SameText(name, Trim(section))) {
                header = i;
                end = i + 1;
                while (end < Count() && !SectionName(Line(end), name))
                    ++end;
                return true;
            }
        }
        return false;
    }

    int FindKey(int begin, int end, std::string_view ident) const {
        std::string key, value;
        std::string want = Trim(ident);
        for (int i = begin; i < end; ++i)
            if (KeyValue(Line(i), key, value) && SameText(key, want)) return i;
        return -1;
    }

    std::string Read(std::string_view section, std::string_view ident, std::string_view def) const {
        int h, e;
        if (!FindSection(section, h, e)) return std::string(def);
        int k = FindKey(h + 1, e, ident);
        if (k < 0) return std::string(def);
        std::string key, value;
        KeyValue(Line(k), key, value);
        return value;
    }

    void Write(std::string_view section, std::string_view ident, std::string_view value) {
        std::string val = std::string(value);
        int h, e;
        if (!FindSection(section, h, e)) {
            lines_.push_back("[" + std::string(section) + "]");
            lines_.push_back(std::string(ident) + "=" + val);
            return;
        }
        int k = FindKey(h + 1, e, ident);
        if (k >= 0) {
            std::string key, old;
            KeyValue(Line(k), key, old);
            lines_[static_cast<std::size_t>(k)] = key + "=" + val;
            return;
        }
        int at = e;
        while (at > h + 1 && Trim(Line(at - 1)).empty())
            --at;
        lines_.insert(lines_.begin() + at, std::string(ident) + "=" + val);
    }

    void Keys(std::string_view section, TStringList& keys) const {
        keys.Clear();
        int h, e;
        if (!FindSection(section, h, e)) return;
        std::string key, value;
        for (int i = h + 1; i < e; ++i)
            if (KeyValue(Line(i), key, value)) keys.Add(key);
    }

    void Values(std::string_view section, TStringList& out) const {
        out.Clear();
        int h, e;
        if (!FindSection(section, h, e)) return;
        std::string key, value;
        for (int i = h + 1; i < e; ++i)
            if (KeyValue(Line(i), key, value)) out.Add(key + "=" + value);
    }

    void Sections(TStringList& out) const {
        out.Clear();
        std::string name;
        for (int i = 0; i < Count(); ++i)
            if (SectionName(Line(i), name)) out.Add(name);
    }

    bool Erase(std::string_view section) {
        int h, e;
        if (!FindSection(section, h, e)) return false;
        lines_.erase(lines_.begin() + h, lines_.begin() + e);
        return true;
    }

    bool Delete(std::string_view section, std::string_view ident) {
        int h, e;
        if (!FindSection(section, h, e)) return false;
        int k = FindKey(h + 1, e, ident);
        if (k < 0) return false;
        lines_.erase(lines_.begin() + k);
        return true;
    }

    void Replace(std::string_view section, const TStringList& lines) {
        int h, e;
        std::vector<std::string> body;
        for (int i = 0; i < lines.Count(); ++i)
            body.push_back(lines[i]);
        if (!FindSection(section, h, e)) {
            lines_.push_back("[" + std::string(section) + "]");
            lines_.insert(lines_.end(), body.begin(), body.end());
            return;
        }
        // Keep the blank lines that separate the section from the next one.
        int keep = e;
        while (keep > h + 1 && Trim(Line(keep - 1)).empty())
            --keep;
        lines_.erase(lines_.begin() + h + 1, lines_.begin() + keep);
        lines_.insert(lines_.begin() + h + 1, body.begin(), body.end());
    }

    void Clear() { lines_.clear(); }
    std::vector<std::string>& Lines() { return lines_; }
    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    int Count() const { return static_cast<int>(lines_.size()); }
    const std::string& Line(int i) const { return lines_[static_cast<std::size_t>(i)]; }

    static bool SectionName(const std::string& line, std::string& name) {
        std::size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size() || line[i] != '[') return false;
        auto close = line.find(']', i + 1);
        if (close == std::string::npos) return false;
        name = Trim(std::string_view(line).substr(i + 1, close - i - 1));
        return true;
    }

    static bool KeyValue(const std::string& line, std::string& key, std::string& value) {
        std::size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size() || line[i] == ';' || line[i] == '[') return false;
        auto eq = line.find('=', i);
        if (eq == std::string::npos) return false;
        key = Trim(std::string_view(line).substr(i, eq - i));
        if (key.empty()) return false;
        value = Trim(std::string_view(line).substr(eq + 1));
        // A value in matching quotes is read without them.
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        return true;
    }

    std::vector<std::string> lines_;
    bool crlf_ = true;
};

// --- TCustomIniFile -----------------------------------------------------------------------

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident, int def) {
    return StrToIntDef(ReadString(section, ident, ""), def);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) {
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view ident, double def) {
    std::string s = ReadString(section, ident, "");
    double v;
    return !s.empty() && TryStrToFloat(s, v) ? v : def;
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
    WriteString(section, ident, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDateTime(std::string_view section, std::string_view ident, TDateTime def) {
    std::string s = ReadString(section, ident, "");
    TDateTime v;
    return !s.empty() && TryStrToDateTime(s, v) ? v : def;
}

void TCustomIniFile::WriteDateTime(std::string_view section, std::string_view ident, TDateTime value) {
    WriteString(section, ident, DateTimeToStr(value));
}

TDateTime TCustomIniFile::ReadDate(std::string_view section, std::string_view ident, TDateTime def) {
    std::string s = ReadString(section, ident, "");
    TDateTime v;
    return !s.empty() && TryStrToDate(s, v) ? v : def;
}

void TCustomIniFile::WriteDate(std::string_view section, std::string_view ident, TDateTime value) {
    WriteString(section, ident, DateToStr(value));
}

bool TCustomIniFile::SectionExists(std::string_view section) {
    TStringList keys;
    ReadSection(section, keys);
    return keys.Count() > 0;
}

bool TCustomIniFile::ValueExists(std::string_view section, std::string_view ident) {
    TStringList keys;
    ReadSection(section, keys);
    return keys.IndexOf(Trim(ident)) >= 0;
}

// --- TIniFile ---------------------------------------------------------------------------------

namespace {

// Writers of one directory take turns, so two processes changing the same file
// never lose each other's key.
class DirectoryLock {
  public:
    explicit DirectoryLock(const std::string& file) {
        std::string dir = ExtractFileDir(file);
        fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~DirectoryLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

  private:
    int fd_ = -1;
};

IniDocument LoadDocument(const std::string& file) {
    IniDocument doc;
    std::string bytes;
    if (ReadFileBytes(file, bytes)) doc.Parse(bytes);
    return doc;
}

void SaveDocument(const std::string& file, const IniDocument& doc) {
    try {
        WriteFileAtomic(file, doc.Serialize());
    } catch (const EInOutError& e) {
        throw EIniFileException("In " + file + " kann nicht geschrieben werden", e.ErrorCode());
    }
}

template <typename F>
void Modify(const std::string& file, F change) {
    DirectoryLock lock(file);
    // A file that is there but cannot be read is not replaced by one holding only this change.
    IniDocument doc;
    std::string bytes;
    if (ReadFileBytes(file, bytes)) {
        doc.Parse(bytes);
    } else if (errno != ENOENT) {
        int e = errno;
        throw EIniFileException("In " + file + " kann nicht geschrieben werden", e);
    }
    if (change(doc)) SaveDocument(file, doc);
}

}  // namespace

IniDocument TIniFile::Load() const {
    return LoadDocument(FileName());
}
void TIniFile::Save(const IniDocument& doc) {
    SaveDocument(FileName(), doc);
}

std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) {
    return Load().Read(section, ident, def);
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    Modify(FileName(), [&](IniDocument& doc) {
        doc.Write(section, ident, value);
        return true;
    });
}

void TIniFile::ReadSection(std::string_view section, TStringList& keys) {
    Load().Keys(section, keys);
}
void TIniFile::ReadSections(TStringList& sections) {
    Load().Sections(sections);
}
void TIniFile::ReadSectionValues(std::string_view section, TStringList& lines) {
    Load().Values(section, lines);
}

void TIniFile::EraseSection(std::string_view section) {
    Modify(FileName(), [&](IniDocument& doc) { return doc.Erase(section); });
}

void TIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    Modify(FileName(), [&](IniDocument& doc) { return doc.Delete(section, ident); });
}

void TIniFile::ReplaceSection(std::string_view section, const TStringList& lines) {
    Modify(FileName(), [&](IniDocument& doc) {
        doc.Replace(section, lines);
        return true;
    });
}

// --- TMemIniFile -------------------------------------------------------------------------------

TMemIniFile::TMemIniFile(std::string fileName)
    : TCustomIniFile(std::move(fileName)), doc_(std::make_unique<IniDocument>(LoadDocument(FileName()))) {}

TMemIniFile::~TMemIniFile() = default;

std::string TMemIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) {
    return doc_->Read(section, ident, def);
}

void TMemIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    doc_->Write(section, ident, value);
}

void TMemIniFile::ReadSection(std::string_view section, TStringList& keys) {
    doc_->Keys(section, keys);
}
void TMemIniFile::ReadSections(TStringList& sections) {
    doc_->Sections(sections);
}
void TMemIniFile::ReadSectionValues(std::string_view section, TStringList& lines) {
    doc_->Values(section, lines);
}
void TMemIniFile::EraseSection(std::string_view section) {
    doc_->Erase(section);
}
void TMemIniFile::DeleteKey(std::string_view section, std::string_view ident) {
    doc_->Delete(section, ident);
}

void TMemIniFile::UpdateFile() {
    DirectoryLock lock(FileName());
    SaveDocument(FileName(), *doc_);
}

void TMemIniFile::Clear() {
    doc_->Clear();
}

void TMemIniFile::GetStrings(TStringList& lines) const {
    lines.Clear();
    for (const auto& l : doc_->Lines())
        lines.Add(l);
}

void TMemIniFile::SetStrings(const TStringList& lines) {
    doc_->Clear();
    for (int i = 0; i < lines.Count(); ++i)
        doc_->Lines().push_back(lines[i]);
}

void TMemIniFile::Rename(std::string fileName, bool reload) {
    fileName_ = std::move(fileName);
    if (reload) *doc_ = LoadDocument(fileName_);
}

}  // namespace rtl
