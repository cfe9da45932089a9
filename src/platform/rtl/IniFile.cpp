/*
 * Reads and changes ini files stored in Windows-1252, with the typed reads and writes of
 * TCustomIniFile built on the string ones. A TIniFile keeps no document: a read parses the file
 * anew, and a change goes through Modify, which locks the directory, loads, applies the change and
 * saves if it reports one. A TMemIniFile loads one document when it is constructed, works on that,
 * and touches the disk again only in UpdateFile or a reloading Rename. Both leave the work on
 * lines to IniDocument, whose section and key indexes have to be kept in step with the lines at
 * every edit.
 */
#include "platform/rtl/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace rtl {

// The lines of an ini file as UTF-8 text, held section by section; every operation works on
// them in place so that what it does not touch keeps its bytes. Sections and keys are found
// through indexes built when first needed, so reading or writing every key of a large file
// takes time linear in the file.
class IniDocument {
  public:
    // Splits at "\n" and drops one "\r" before it, so both line endings are read. A line break at
    // the very end adds no empty line: the loop stops once start reaches the size.
    void Parse(std::string_view bytes) {
        Clear();
        // One "\r\n" anywhere makes the whole document CRLF when it is written; so does text
        // without any line break, such as an empty file.
        crlf_ = bytes.find("\r\n") != std::string_view::npos || bytes.find('\n') == std::string_view::npos;
        std::size_t start = 0;
        while (start < bytes.size()) {
            auto nl = bytes.find('\n', start);
            std::string_view line =
                bytes.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            AddLine(Cp1252ToUtf8(line));
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
    }

    // Puts a line ending behind every line, the last one too, even if the file that was read ended
    // without one.
    std::string Serialize() const {
        std::string out;
        const char* eol = crlf_ ? "\r\n" : "\n";
        ForEachLine([&](const std::string& l) {
            out += Utf8ToCp1252(l);
            out += eol;
        });
        return out;
    }

    // The default is for a missing section or key only: a line "a=" gives the empty text, not def.
    std::string Read(std::string_view section, std::string_view ident, std::string_view def) const {
        const Section* s = FindSection(section);
        int k = s ? s->FindKey(ident) : -1;
        if (k < 0) return std::string(def);
        std::string key, value;
        KeyValue(s->body[static_cast<std::size_t>(k)], key, value);
        return value;
    }

    // Changes the first line with that key in the first section of that name, or adds what is
    // missing. The section's other lines stay as they are.
    void Write(std::string_view section, std::string_view ident, std::string_view value) {
        std::string line = std::string(ident) + "=" + std::string(value);
        Section* s = FindSection(section);
        if (!s) {
            AddSection(section).AddLine(std::move(line));
            return;
        }
        int k = s->FindKey(ident);
        if (k >= 0) {
            // The line is rebuilt from the key as spelled in the file, so "  Name = 'x'" set to y
            // becomes "Name=y". Its position and upper-cased key stay the same, which is why the
            // key index need not be dropped.
            std::string key, old;
            KeyValue(s->body[static_cast<std::size_t>(k)], key, old);
            s->body[static_cast<std::size_t>(k)] = key + "=" + std::string(value);
            return;
        }
        // A new key goes behind the last line of the section that is not blank.
        std::size_t at = s->body.size();
        // With the body "a=1", "", "" this goes from 3 down to 1: the new key follows "a=1" and
        // the two blank lines still separate the next header. If all lines are blank it ends at 0,
        // right below the header.
        while (at > 0 && Trim(s->body[at - 1]).empty())
            --at;
        s->InsertLine(at, std::move(line));
    }

    // Empties the list first, so an unknown section gives no keys. A key that stands twice is
    // added twice, though Read finds only its first line.
    void Keys(std::string_view section, TStringList& keys) const {
        keys.Clear();
        const Section* s = FindSection(section);
        if (!s) return;
        std::string key, value;
        for (const auto& l : s->body)
            if (KeyValue(l, key, value)) keys.Add(key);
    }

    // Gives rebuilt "key=value" text without outer blanks and quotes; comments and lines that are
    // no key are left out.
    void Values(std::string_view section, TStringList& out) const {
        out.Clear();
        const Section* s = FindSection(section);
        if (!s) return;
        std::string key, value;
        for (const auto& l : s->body)
            if (KeyValue(l, key, value)) out.Add(key + "=" + value);
    }

    // Starts at 1 because entry 0 holds the lines before the first header and has no name.
    void Sections(TStringList& out) const {
        out.Clear();
        for (std::size_t i = 1; i < sections_.size(); ++i)
            if (!sections_[i].erased) out.Add(sections_[i].name);
    }

    // Takes away only the first section of that name; a later one with the same name is then the
    // one that FindSection returns.
    bool Erase(std::string_view section) {
        Section* s = FindSection(section);
        if (!s) return false;
        // The section stays in place, marked erased, so that no position in the index moves.
        s->erased = true;
        s->body.clear();
        s->DropKeyIndex();
        // The iterator is valid because FindSection has just built the index and found this name;
        // the front entry is the section marked above.
        auto it = sectionIndex_.find(UpperCase(Trim(section)));
        it->second.erase(it->second.begin());
        // An empty list must not stay behind, since FindSection takes the front of the list it
        // finds without checking.
        if (it->second.empty()) sectionIndex_.erase(it);
        return true;
    }

    // Removes the first line with that key. If the key stands again further down, that line
    // answers the next Read.
    bool Delete(std::string_view section, std::string_view ident) {
        Section* s = FindSection(section);
        int k = s ? s->FindKey(ident) : -1;
        if (k < 0) return false;
        s->body.erase(s->body.begin() + k);
        // The lines behind the removed one have moved up by one, so the stored positions no longer
        // fit.
        s->DropKeyIndex();
        return true;
    }

    void Replace(std::string_view section, const TStringList& lines) {
        Section* s = FindSection(section);
        if (!s) {
            Section& added = AddSection(section);
            for (int i = 0; i < lines.Count(); ++i)
                added.AddLine(lines[i]);
            return;
        }
        // Keep the blank lines that separate the section from the next one.
        std::size_t keep = s->body.size();
        // For "a=1", "b=2", "" keep becomes 2; replacing by "c=3" leaves "c=3", "", so the old
        // blank line still ends the section.
        while (keep > 0 && Trim(s->body[keep - 1]).empty())
            --keep;
        std::vector<std::string> body;
        body.reserve(static_cast<std::size_t>(lines.Count()) + s->body.size() - keep);
        for (int i = 0; i < lines.Count(); ++i)
            body.push_back(lines[i]);
        // Moves the blank tail out of the old body, which has to happen before that body is
        // replaced below.
        body.insert(body.end(), std::make_move_iterator(s->body.begin() + static_cast<std::ptrdiff_t>(keep)),
                    std::make_move_iterator(s->body.end()));
        s->body = std::move(body);
        s->DropKeyIndex();
    }

    // Leaves one section without a header rather than none: AddLine appends to the last section
    // and the loops over named sections start at 1. The line ending is kept, so SetLines writes
    // with the same one as before.
    void Clear() {
        sections_.assign(1, Section{});
        sectionIndex_.clear();
        sectionsIndexed_ = false;
    }

    // Copies all lines in file order, headers included, as UTF-8; SetLines takes the same form and
    // sorts the lines into sections again.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        ForEachLine([&](const std::string& l) { out.push_back(l); });
        return out;
    }
    void SetLines(const TStringList& lines) {
        Clear();
        for (int i = 0; i < lines.Count(); ++i)
            AddLine(lines[i]);
    }

  private:
    // A section: its header line as it stands and the lines up to the next header. The
    // first section of a document holds the lines before the first header and has none.
    struct Section {
        std::string header;
        std::string name;  // trimmed, as it stands in the header
        std::vector<std::string> body;
        // An erased section keeps its place in the vector but is skipped by output, listing and
        // index.
        bool erased = false;

        // Index into body of the first line holding that key; -1 when there is none.
        int FindKey(std::string_view ident) const {
            // Built at the first search, then kept until DropKeyIndex. emplace does not overwrite,
            // so of several lines with the same key the first one wins.
            if (!keysIndexed) {
                keys.clear();
                std::string key, value;
                for (std::size_t i = 0; i < body.size(); ++i)
                    if (KeyValue(body[i], key, value)) keys.emplace(UpperCase(key), static_cast<int>(i));
                keysIndexed = true;
            }
            // The name is trimmed and upper-cased just as the stored keys are, so blanks around it
            // and its case do not matter.
            auto it = keys.find(UpperCase(Trim(ident)));
            return it == keys.end() ? -1 : it->second;
        }
        void AddLine(std::string line) { InsertLine(body.size(), std::move(line)); }
        // Only lines behind `at` that hold no key may follow, so the index stays true.
        void InsertLine(std::size_t at, std::string line) {
            // Without an index there is nothing to update: the next FindKey reads the new line
            // with the rest.
            if (keysIndexed) {
                std::string key, value;
                if (KeyValue(line, key, value)) keys.emplace(UpperCase(key), static_cast<int>(at));
            }
            body.insert(body.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        }
        // Needed after every edit that removes or shifts key lines; the next FindKey builds the
        // index again.
        void DropKeyIndex() {
            keys.clear();
            keysIndexed = false;
        }

        // Mutable because searching a const document fills it. Reading therefore writes too, and
        // threads sharing one document need a lock even for reads.
        mutable std::unordered_map<std::string, int> keys;  // by upper-cased name
        mutable bool keysIndexed = false;
    };

    template <typename F>
    void ForEachLine(F f) const {
        for (std::size_t i = 0; i < sections_.size(); ++i) {
            if (sections_[i].erased) continue;
            // Entry 0 has no header; writing its empty one would put a blank line at the top of
            // the file.
            if (i > 0) f(sections_[i].header);
            for (const auto& l : sections_[i].body)
                f(l);
        }
    }

    // A header line opens a new section; anything else goes to the last one. This fits only lines
    // that arrive in file order, while Write inserts into a given section directly.
    void AddLine(std::string line) {
        std::string name;
        if (!SectionName(line, name)) {
            sections_.back().AddLine(std::move(line));
            return;
        }
        Section s;
        s.header = std::move(line);
        s.name = std::move(name);
        sections_.push_back(std::move(s));
        // The new position is the highest so far, so appending keeps each name's list in file
        // order. If the index is not built yet, FindSection will collect the section later.
        if (sectionsIndexed_) sectionIndex_[UpperCase(sections_.back().name)].push_back(sections_.size() - 1);
    }

    // The bracketed text is always recognised as a header, so the last section is the new one. The
    // reference holds only until another section is added, as the vector may then move its
    // elements.
    Section& AddSection(std::string_view section) {
        AddLine("[" + std::string(section) + "]");
        return sections_.back();
    }

    // The first section of that name.
    const Section* FindSection(std::string_view section) const {
        // Positions are stored instead of pointers, so they stay right when the vector grows, and
        // erased sections keep their slots for the same reason.
        if (!sectionsIndexed_) {
            sectionIndex_.clear();
            for (std::size_t i = 1; i < sections_.size(); ++i)
                if (!sections_[i].erased) sectionIndex_[UpperCase(sections_[i].name)].push_back(i);
            sectionsIndexed_ = true;
        }
        auto it = sectionIndex_.find(UpperCase(Trim(section)));
        return it == sectionIndex_.end() ? nullptr : &sections_[it->second.front()];
    }
    Section* FindSection(std::string_view section) {
        // Casting const away is allowed here, as this overload runs only on a document that is not
        // const itself.
        return const_cast<Section*>(std::as_const(*this).FindSection(section));
    }

    // Blanks before the bracket and anything behind the first "]" are ignored: " [ Main ] x" gives
    // "Main". A "[" without "]" is no header and stays in the body, where KeyValue refuses it as
    // well.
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

    // Splits at the first "=", so "a=b=c" gives the key a and the value b=c. A ";" starts a
    // comment only at the front of a line; behind the "=" it belongs to the value. On false, key
    // and value may be left half set and are not to be used.
    static bool KeyValue(const std::string& line, std::string& key, std::string& value) {
        std::size_t i = 0;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size() || line[i] == ';' || line[i] == '[') return false;
        auto eq = line.find('=', i);
        if (eq == std::string::npos) return false;
        key = Trim(std::string_view(line).substr(i, eq - i));
        if (key.empty()) return false;
        // Trimming comes before the quotes are removed, so blanks inside them survive. One pair is
        // taken off at most, and a lone quote character stays, as the length must be at least 2.
        value = Trim(std::string_view(line).substr(eq + 1));
        // A value in matching quotes is read without them.
        if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
            value = value.substr(1, value.size() - 2);
        return true;
    }

    // Never empty: entry 0 exists from the start and Clear puts it back.
    std::vector<Section> sections_ = std::vector<Section>(1);
    // The sections of each upper-cased name, in file order.
    mutable std::unordered_map<std::string, std::vector<std::size_t>> sectionIndex_;
    mutable bool sectionsIndexed_ = false;
    // Applies to a new document as well: until Parse has seen a file, lines are written with CRLF.
    bool crlf_ = true;
};

// --- TCustomIniFile -----------------------------------------------------------------------

int TCustomIniFile::ReadInteger(std::string_view section, std::string_view ident, int def) {
    // Reads with an empty default, so a missing key and text that is no integer both end in def.
    return StrToIntDef(ReadString(section, ident, ""), def);
}

void TCustomIniFile::WriteInteger(std::string_view section, std::string_view ident, int value) {
    WriteString(section, ident, IntToStr(value));
}

bool TCustomIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) {
    // Any integer other than 0 counts as true. Words such as "true" are no integer and give the
    // default.
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "1" : "0");
}

double TCustomIniFile::ReadFloat(std::string_view section, std::string_view ident, double def) {
    std::string s = ReadString(section, ident, "");
    double v;
    // v is set only if parsing succeeds, hence the order of the tests. The text needs the decimal
    // separator of the settings: by default "1,5" is read and "1.5" gives def.
    return !s.empty() && TryStrToFloat(s, v) ? v : def;
}

void TCustomIniFile::WriteFloat(std::string_view section, std::string_view ident, double value) {
    // Uses the same settings as ReadFloat, so the two fit together; digits beyond the fifteenth
    // significant one are lost.
    WriteString(section, ident, FloatToStr(value));
}

TDateTime TCustomIniFile::ReadDateTime(std::string_view section, std::string_view ident, TDateTime def) {
    std::string s = ReadString(section, ident, "");
    TDateTime v;
    return !s.empty() && TryStrToDateTime(s, v) ? v : def;
}

void TCustomIniFile::WriteDateTime(std::string_view section, std::string_view ident, TDateTime value) {
    // With the default formats the text ends at the seconds, so milliseconds do not come back on
    // reading.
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

// A section counts only if it holds a key: a header followed by nothing but blank lines or
// comments gives false.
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
    // Locks the directory that holds the file; a bare file name means the current one. Each open
    // carries its own flock, so taking a second lock on the same directory while holding one would
    // wait forever.
    explicit DirectoryLock(const std::string& file) {
        std::string dir = ExtractFileDir(file);
        fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0) {
            // A signal can interrupt the wait, which is then simply started again; any other error
            // ends the loop.
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~DirectoryLock() {
        // Closing the descriptor also releases the lock, so it lasts exactly as long as the
        // object.
        if (fd_ >= 0) ::close(fd_);
    }
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

  private:
    int fd_ = -1;
};

// A file that cannot be read gives an empty document, so that reads fall back to their defaults.
IniDocument LoadDocument(const std::string& file) {
    IniDocument doc;
    std::string bytes;
    if (ReadFileBytes(file, bytes)) doc.Parse(bytes);
    return doc;
}

// Takes no lock itself; Modify and UpdateFile hold one around the call. A failed write reaches the
// caller as EIniFileException with the error code kept.
void SaveDocument(const std::string& file, const IniDocument& doc) {
    try {
        WriteFileAtomic(file, doc.Serialize());
    } catch (const EInOutError& e) {
        throw EIniFileException("In " + file + " kann nicht geschrieben werden", e.ErrorCode());
    }
}

template <typename F>
void Modify(const std::string& file, F change) {
    // Taken before reading and held until after saving: were it taken only for the save, another
    // writer's change made in between would be overwritten.
    DirectoryLock lock(file);
    // A file that is there but cannot be read is not replaced by one holding only this change.
    IniDocument doc;
    std::string bytes;
    if (ReadFileBytes(file, bytes)) {
        doc.Parse(bytes);
    } else if (errno != ENOENT) {
        // Copied at once, because building the message below may change errno.
        int e = errno;
        throw EIniFileException("In " + file + " kann nicht geschrieben werden", e);
    }
    // change returns whether it altered anything; on false the file is not written at all.
    if (change(doc)) SaveDocument(file, doc);
}

}  // namespace

IniDocument TIniFile::Load() const {
    return LoadDocument(FileName());
}
void TIniFile::Save(const IniDocument& doc) {
    SaveDocument(FileName(), doc);
}

// Parses the whole file for a single value. For many reads in a row, a TMemIniFile parses only
// once.
std::string TIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) {
    return Load().Read(section, ident, def);
}

void TIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    Modify(FileName(), [&](IniDocument& doc) {
        // Always reported as a change, so the file is written even if the value was the same
        // before.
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
    // False for an unknown section, which leaves the file untouched; DeleteKey does the same for
    // an unknown key.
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

// Defined here because the unique_ptr needs the complete IniDocument to delete it, and that type
// is defined only in this source file.
TMemIniFile::~TMemIniFile() = default;

std::string TMemIniFile::ReadString(std::string_view section, std::string_view ident, std::string_view def) {
    return doc_->Read(section, ident, def);
}

// Changes the document in memory only, as do the other editing methods of this class.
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

void TMemIniFile::ReplaceSection(std::string_view section, const TStringList& lines) {
    doc_->Replace(section, lines);
}

// Writes the whole document as held in memory. The file is not read again, so what others have
// written to it since loading is replaced, not merged; the lock only keeps writers from
// overlapping.
void TMemIniFile::UpdateFile() {
    DirectoryLock lock(FileName());
    SaveDocument(FileName(), *doc_);
}

// Empties the memory only; the file keeps its content until UpdateFile is called.
void TMemIniFile::Clear() {
    doc_->Clear();
}

void TMemIniFile::GetStrings(TStringList& lines) const {
    lines.Clear();
    for (const auto& l : doc_->Lines())
        lines.Add(l);
}

// Replaces the whole document, headers included, and keeps the line ending of the file loaded
// before.
void TMemIniFile::SetStrings(const TStringList& lines) {
    doc_->SetLines(lines);
}

// Without reload the current content stays and the next UpdateFile writes it under the new name.
// With reload it is dropped, unsaved changes too, and a file that does not exist gives an empty
// document.
void TMemIniFile::Rename(std::string fileName, bool reload) {
    fileName_ = std::move(fileName);
    if (reload) *doc_ = LoadDocument(fileName_);
}

}  // namespace rtl
