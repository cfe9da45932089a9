/*
 * Keeps a table's compound index file in step with its records and lets the table walk, seek and
 * count in key order. Each tag is held with expressions compiled against the table, a cursor and a
 * scope, and navigation goes through the tag that order_ selects. Operations on the file mostly
 * run under a guard that locks it and may replace the tag states, so a tag state is fetched again
 * after the guard is made. A record change comes in two steps: RecordChanged writes the keys and
 * leaves an update open, then RecordWritten or RecordWriteFailed closes it.
 */
#include "platform/xbase/CdxIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <unordered_map>

#include "platform/rtl/Files.h"
#include "platform/xbase/Errors.h"
#include "platform/xbase/detail/CdxFile.h"
#include "platform/xbase/detail/Codec.h"

namespace xbase {

namespace {
// What went wrong, in the words of the report: the index file's own errors say it in German;
// the system's texts and the library's are not.
std::string Why(const std::exception& e) {
    // The index's own errors are tested first and pass unchanged. A system error keeps its text up
    // to the first colon and gets its number: "open: No such file or directory" with code 2
    // becomes "open: Systemfehler 2".
    if (dynamic_cast<const CdxError*>(&e)) return e.what();
    if (const auto* s = dynamic_cast<const std::system_error*>(&e)) {
        std::string w = s->what();
        std::size_t colon = w.find(':');
        return (colon == std::string::npos ? w : w.substr(0, colon)) + ": Systemfehler " +
               std::to_string(s->code().value());
    }
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "zu wenig Speicher";
    return std::string("interner Fehler: ") + e.what();
}

// Only a to z change, so umlauts and other bytes above 127 stay as they are, whatever the locale.
std::string UpperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// Strips blanks only, not tabs. For "  AB " a is 2 and b is 3, so two characters from position 2
// remain; text of nothing but blanks gives an empty string.
std::string Trim(std::string_view s) {
    std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    std::size_t b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

ValueType ValueTypeOf(CdxKeyType t) {
    switch (t) {
        case CdxKeyType::Numeric:
            return ValueType::Numeric;
        case CdxKeyType::Date:
            return ValueType::Date;
        case CdxKeyType::Logical:
            return ValueType::Logical;
        case CdxKeyType::Character:
            break;
    }
    return ValueType::Character;
}

// A key of a tag as QKeyVal gives it: character keys as they are, numeric keys as STR(x,20,6),
// dates as DTOS, logicals as "T" or "F".
std::string KeyText(CdxKeyType type, const Value& v, std::size_t keyLength) {
    switch (type) {
        case CdxKeyType::Character: {
            // Brought to exactly the key length, as the stored keys are: with length 4, "ABCDEF"
            // gives "ABCD" and "AB" gives "AB" and two blanks.
            std::string key(v.text, 0, std::min(v.text.size(), keyLength));
            key.resize(keyLength, ' ');
            return key;
        }
        case CdxKeyType::Numeric: {
            char b[20];
            FormatDbfNumber(v.number, 20, 6, b);
            // The length is given explicitly, so no terminator is needed in the buffer.
            return std::string(b, 20);
        }
        case CdxKeyType::Date:
            return DtoS(v.number);
        case CdxKeyType::Logical:
            return v.logical ? "T" : "F";
    }
    return {};
}

// Turns stored key bytes back into a value. Numeric and date keys are read as doubles without
// looking at kl, which holds because Prepare refuses such tags unless their key length is 8.
// Character keys keep their trailing blanks.
Value KeyValue(CdxKeyType type, const std::uint8_t* k, std::size_t kl) {
    switch (type) {
        case CdxKeyType::Character:
            break;
        case CdxKeyType::Numeric:
            return Value::Num(CdxDecodeDouble(k));
        case CdxKeyType::Date:
            return Value::DateDays(CdxJulianToDate(CdxDecodeDouble(k)));
        case CdxKeyType::Logical:
            return Value::Bool(k[0] == 'T');
    }
    return Value::Str(std::string(reinterpret_cast<const char*>(k), kl));
}

}  // namespace

// Everything this handle knows about one tag. Attach makes a new set whenever the file's tags
// changed and carries the lasting parts over by tag name, so a reference to one of these must not
// be kept across a Revalidate.
struct CdxIndex::TagState {
    // Taken from the file's tag list and not owned here. Revalidate compares these pointers with
    // the list to notice that tags were changed or rebuilt.
    CdxTag* tag = nullptr;
    std::string name;
    // A null cond means that the tag has no condition and takes every record that yields a key.
    std::unique_ptr<Expression> key, cond;
    std::unique_ptr<CdxCursor> cursor;
    CdxKeyType type = CdxKeyType::Character;
    // Not part of what BuildAll puts into the tag's specification: after Open it is false until
    // SetHandFilled sets it again.
    bool handFilled = false;
    // Reverses the tag's own direction for this handle only; see Walking.
    bool flipped = false;
    // A flag may be set while its bound is empty. Such a bound limits nothing, but KeyCount then
    // still counts by walking.
    bool hasLow = false, hasHigh = false;
    // Bounds may be shorter than the key; only as many bytes as the bound has are compared, so
    // they act as prefixes.
    std::vector<std::uint8_t> low, high;
    // Working buffers: keyA and keyB take the old and the new key of a changed record and must be
    // a full key long, probe takes the bytes of a value being sought, added or removed.
    std::vector<std::uint8_t> keyA, keyB, probe;
    // Hand-filled tags: the first key of each record (its bytes), for going to a record and for
    // QKeyVal; valid for one generation of the file.
    std::unordered_map<std::uint32_t, std::string> handKeys;
    std::uint64_t handKeysGeneration = 0;
};

// Holds the index file's lock for one operation and re-maps the tags when another process
// rebuilt the file or changed its tags meanwhile.
class CdxIndexGuard {
  public:
    // Revalidate has to run under the lock, or the tags could change again right after the
    // comparison. RecordChanged makes a guard while its own BeginUpdate is still open, so these
    // calls nest.
    CdxIndexGuard(CdxIndex& idx, CdxFile& f, bool write) : f_(f), write_(write) {
        if (write)
            f_.BeginUpdate();
        else
            f_.BeginRead();
        try {
            idx.Revalidate();
        } catch (...) {
            // No destructor runs for a guard that was never made: give the lock back here, or
            // every other process would wait for it for good.
            if (write)
                f_.EndUpdate(false);
            else
                f_.EndRead();
            throw;
        }
    }
    // Ending an update can throw, and a destructor is noexcept by default, which would turn that
    // error into the end of the program.
    ~CdxIndexGuard() noexcept(false) {
        // The update counts as successful unless the guard is being destroyed by an exception.
        // Made with 0 exceptions in flight and destroyed during unwinding, it sees 1 and passes
        // false; an early return from the body still passes true.
        if (write_)
            f_.EndUpdate(std::uncaught_exceptions() == exceptions_);
        else
            f_.EndRead();
    }
    // A copy would give the same lock back twice.
    CdxIndexGuard(const CdxIndexGuard&) = delete;
    CdxIndexGuard& operator=(const CdxIndexGuard&) = delete;

  private:
    CdxFile& f_;
    bool write_;
    // Remembered rather than compared with zero, so that a guard made while another exception is
    // already unwinding still judges only its own body.
    int exceptions_ = std::uncaught_exceptions();
};

// Cheap when nothing changed: one pointer comparison per tag. Otherwise every TagState is
// replaced, and pointers and references into tags_ that were taken before are no longer valid.
void CdxIndex::Revalidate() {
    const auto& now = file_->Tags();
    bool same = now.size() == tags_.size();
    for (std::size_t i = 0; same && i < now.size(); ++i)
        same = now[i] == tags_[i]->tag;
    if (same) return;
    // The selected tag is remembered by name because its number may move: with order 3 selected
    // and the first tag deleted by another process, it becomes order 2. If the tag itself is gone,
    // order_ falls to 0.
    std::string current = order_ > 0 ? tags_[order_ - 1]->name : std::string();
    int code = 0;
    std::string detail;
    // Not a CdxError: the file itself is sound, only its tags do not fit this table.
    if (!Attach(code, detail)) throw std::runtime_error(detail);
    order_ = current.empty() ? 0 : TagByName(current);
}

CdxIndex::CdxIndex(IndexedTable& table) : table_(table) {}
CdxIndex::~CdxIndex() {
    // The mark of this handle's writes comes down once no write of it can be under way.
    if (!file_) return;
    // An exception that left a destructor would end the program, so failures are dropped here. If
    // holding_ is still set, RecordChanged opened an update that nobody closed; it is ended as
    // failed before the mark comes down.
    try {
        if (holding_) file_->EndUpdate(false);
        file_->LowerMark();
    } catch (const std::exception&) {
    }
}

std::string CdxIndex::IndexFileName(const std::string& dbfPath) {
    std::size_t slash = dbfPath.find_last_of('/');
    std::size_t dot = dbfPath.find_last_of('.');
    std::string stem = dbfPath, ext;
    // A dot counts only after the last slash: in "data.d/kunden" it belongs to the directory and
    // the file has no extension.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        stem = dbfPath.substr(0, dot);
        ext = dbfPath.substr(dot + 1);
    }
    // The extension follows the case of the table's: "KUNDEN.DBF" gives "KUNDEN.CDX", while
    // "kunden.dbf" and "kunden.Dbf" give ".cdx". Without an extension it is lower case too.
    bool upper =
        !ext.empty() && std::none_of(ext.begin(), ext.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    std::string path = stem + (upper ? ".CDX" : ".cdx");
    if (rtl::FileExists(path)) return path;
    std::string resolved = rtl::ResolvePath(path);
    // When neither name exists the unresolved one is returned; Create makes the file under it and
    // Open reports it.
    return rtl::FileExists(resolved) ? resolved : path;
}

// Fills a TagState from its tag and leaves a new, unplaced cursor in it. On failure it returns
// false with the code and a detail that begins with the tag's name; Attach then throws the
// half-filled state away.
bool CdxIndex::Prepare(TagState& t, int& errorCode, std::string& errorDetail) {
    t.key = table_.CompileExpression(t.tag->KeyExpr(), errorCode, errorDetail);
    if (!t.key) {
        errorDetail = t.tag->Name() + ": " + errorDetail;
        return false;
    }
    t.cond.reset();
    // A condition of blanks alone counts as none.
    if (!Trim(t.tag->ForExpr()).empty()) {
        t.cond = table_.CompileExpression(t.tag->ForExpr(), errorCode, errorDetail);
        if (!t.cond) {
            errorDetail = t.tag->Name() + ": " + errorDetail;
            return false;
        }
    }
    t.type = CdxKeyTypeOf(t.key->Type());
    std::uint16_t kl = t.tag->KeyLength();
    // Numbers and dates are stored as 8-byte doubles, and KeyValue and SeekKeyBytes work with
    // exactly 8 bytes. Any other length in the file would make them read or compare beyond the
    // key.
    if ((t.type == CdxKeyType::Numeric || t.type == CdxKeyType::Date) && kl != 8) {
        errorCode = err::kIndexFormat;
        errorDetail = t.tag->Name() + ": Schlüssellänge passt nicht zum Ausdruck";
        return false;
    }
    // Keys over STR without a length that an earlier version wrote ten places wide: the tag is
    // built anew rather than sought and changed with keys of another width.
    if (t.type == CdxKeyType::Character && t.key->HasStrOfOwnWidth()) {
        // The width is measured as BuildAll does it, by evaluating the key over a blank record, so
        // the two lengths can be compared.
        std::vector<std::uint8_t> blank(table_.Layout().recordSize, ' ');
        if (CdxKeyLengthOf(t.type, t.key->Evaluate(RecordView{blank.data(), 0}).text.size()) != kl) {
            errorCode = err::kIndexFormat;
            errorDetail = t.tag->Name() + ": Schlüssellänge passt nicht zum Ausdruck";
            return false;
        }
    }
    t.tag->SetKeyType(t.type);
    t.name = t.tag->Name();
    // KeyFor writes a full key into these without checking their size.
    t.keyA.assign(kl, 0);
    t.keyB.assign(kl, 0);
    t.probe.reserve(kl);
    t.cursor = std::make_unique<CdxCursor>(*file_, *t.tag);
    return true;
}

bool CdxIndex::Attach(int& errorCode, std::string& errorDetail) {
    // Every tag is compiled before anything changes: when one fails, the tags stay as they were.
    std::vector<std::unique_ptr<TagState>> fresh;
    for (CdxTag* tag : file_->Tags()) {
        auto t = std::make_unique<TagState>();
        t->tag = tag;
        if (!Prepare(*t, errorCode, errorDetail)) return false;
        fresh.push_back(std::move(t));
    }
    for (auto& t : fresh)
        for (auto& o : tags_) {
            // Tags are matched by name, since the pointers and the numbers may both have changed.
            if (o->name != t->name) continue;
            // The hand-filled mark and the direction belong to the name and survive even when the
            // tag now has another expression.
            t->handFilled = o->handFilled;
            t->flipped = o->flipped;
            if (!o->cursor) continue;
            // The tag is still the one we had, or the same tag built again elsewhere in the
            // file (another process rebuilt the index): keep its place and scope, so that a
            // walk goes on when another process added, removed or rebuilt tags.
            bool sameKey = o->tag->KeyLength() == t->tag->KeyLength() &&
                           o->tag->KeyExpr() == t->tag->KeyExpr() && o->tag->ForExpr() == t->tag->ForExpr();
            // Three cases: the same tag object keeps its cursor; an equal tag built anew takes
            // over the old cursor's place; a tag with another key, condition or length starts
            // without place and scope, because the old bounds would be bytes of a different key.
            if (o->tag == t->tag)
                t->cursor = std::move(o->cursor);
            else if (sameKey)
                t->cursor->Adopt(*o->cursor);
            else
                continue;
            t->hasLow = o->hasLow;
            t->hasHigh = o->hasHigh;
            t->low = std::move(o->low);
            t->high = std::move(o->high);
        }
    // The old states are now in fresh and are destroyed on return.
    tags_.swap(fresh);
    // Active indexes tags_ with order_ unchecked, so order_ must never exceed the number of tags.
    if (order_ > static_cast<int>(tags_.size())) order_ = 0;
    return true;
}

// Returns null with a code and a detail when the index cannot be used: kFileOpen if there is no
// such file, kIndexFormat for whatever is thrown or found interrupted, and the code from Prepare
// if a tag does not fit the table.
std::unique_ptr<CdxIndex> CdxIndex::Open(IndexedTable& table, int& errorCode, std::string& errorDetail) {
    std::unique_ptr<CdxIndex> idx(new CdxIndex(table));
    idx->path_ = IndexFileName(table.FileName());
    idx->record_.assign(table.Layout().recordSize, ' ');
    if (!rtl::FileExists(idx->path_)) {
        errorCode = err::kFileOpen;
        errorDetail = idx->path_;
        return nullptr;
    }
    try {
        idx->file_ = CdxFile::Open(idx->path_, table.IsReadOnly());
        idx->file_->SetExclusive(table.IsExclusive());
        // A plain read lock instead of the guard, since tags_ is still empty and is filled by the
        // Attach that follows.
        CdxFile::Read lock(*idx->file_);
        if (!idx->Attach(errorCode, errorDetail)) return nullptr;
        // A write that was interrupted (nobody else has the table open, so none is under way)
        // may have left pages half-written or keys the records do not have.
        if (idx->file_->Pending() != 0 && (table.IsExclusive() || !table.OpenedElsewhere())) {
            errorCode = err::kIndexFormat;
            errorDetail = idx->path_ + ": ein Schreibvorgang wurde unterbrochen";
            return nullptr;
        }
        // The root of every tag and the pages down to its first and its last leaf must read.
        for (auto& t : idx->tags_) {
            // A cursor of its own, so the tags' cursors stay unplaced. A page that cannot be read
            // throws and ends in the handler below.
            CdxCursor c(*idx->file_, *t->tag);
            c.First();
            c.Last();
        }
    } catch (const std::exception& e) {
        errorCode = err::kIndexFormat;
        errorDetail = idx->path_ + ": " + Why(e);
        return nullptr;
    }
    return idx;
}

std::unique_ptr<CdxIndex> CdxIndex::Create(IndexedTable& table, const std::vector<CdxTagDef>& tags,
                                           int& errorCode, std::string& errorDetail) {
    std::unique_ptr<CdxIndex> idx(new CdxIndex(table));
    idx->path_ = IndexFileName(table.FileName());
    idx->record_.assign(table.Layout().recordSize, ' ');
    try {
        idx->file_ = CdxFile::Create(idx->path_);
        idx->file_->SetExclusive(table.IsExclusive());
        std::vector<CdxTagBuild> builds;
        if (!idx->BuildAll(builds, tags)) {
            errorCode = idx->buildError_;
            errorDetail = idx->buildDetail_;
            return nullptr;
        }
        // The keys are complete before anything is written to the new file; a definition that does
        // not compile returns above without reaching this.
        idx->file_->Rebuild(builds);
        CdxFile::Read lock(*idx->file_);
        if (!idx->Attach(errorCode, errorDetail)) return nullptr;
        // Definitions and tags are paired by position, which relies on the file listing its tags
        // in the order they were built.
        for (std::size_t i = 0; i < tags.size() && i < idx->tags_.size(); ++i)
            idx->tags_[i]->handFilled = tags[i].handFilled;
    } catch (const std::exception& e) {
        errorCode = err::kIndexFormat;
        errorDetail = idx->path_ + ": " + Why(e);
        return nullptr;
    }
    // The table hears of the index only after everything succeeded.
    table.CompoundIndexMade();
    return idx;
}

// Compiles the definitions and collects every record's keys.
bool CdxIndex::BuildAll(std::vector<CdxTagBuild>& builds, const std::vector<CdxTagDef>& defs) {
    // prep[i] and builds[i] belong to the same definition; both are appended together at the end
    // of each round, and the loop over the records relies on it.
    struct Prepared {
        std::unique_ptr<Expression> key, cond;
        CdxKeyType type;
        bool handFilled;
    };
    std::vector<Prepared> prep;
    builds.clear();
    for (const CdxTagDef& d : defs) {
        Prepared p;
        int code = 0;
        std::string detail;
        p.key = table_.CompileExpression(d.keyExpr, code, detail);
        if (!p.key) {
            buildError_ = code;
            buildDetail_ = d.name + ": " + detail;
            return false;
        }
        if (!Trim(d.forExpr).empty()) {
            p.cond = table_.CompileExpression(d.forExpr, code, detail);
            if (!p.cond) {
                buildError_ = code;
                buildDetail_ = d.name + ": " + detail;
                return false;
            }
        }
        p.type = CdxKeyTypeOf(p.key->Type());
        p.handFilled = d.handFilled;
        // A character key's length is that of its value over a blank record, so it is fixed before
        // the first real record is read.
        std::fill(record_.begin(), record_.end(), ' ');
        const Value& blank = p.key->Evaluate(RecordView{record_.data(), 0});
        CdxTagBuild b;
        // Names are cut to ten characters and put in upper case, "Kundennummer" becoming
        // "KUNDENNUMM". TagByName treats the name it is given alike, so the long form still finds
        // the tag.
        b.spec.name = UpperAscii(d.name.substr(0, 10));
        b.spec.keyExpr = d.keyExpr;
        b.spec.forExpr = Trim(d.forExpr).empty() ? std::string() : d.forExpr;
        b.spec.keyType = p.type;
        b.spec.keyLength = CdxKeyLengthOf(p.type, blank.text.size());
        b.spec.descending = d.descending;
        b.spec.unique = d.unique;
        builds.push_back(std::move(b));
        prep.push_back(std::move(p));
    }
    std::uint32_t count = table_.RecordCount();
    for (auto& b : builds) {
        // Keys lie one after another at a fixed width. The product is formed in size_t: 50,000,000
        // records of 100 bytes make 5,000,000,000, which would not fit in 32 bits.
        b.keys.reserve(std::size_t(count) * b.spec.keyLength);
        b.recNos.reserve(count);
    }
    // One buffer of the greatest key length serves all tags.
    std::vector<std::uint8_t> key(kCdxMaxKeyLength);
    for (std::uint32_t r = 1; r <= count; ++r) {
        // A record that cannot be read gets no key in any tag, and the build goes on.
        if (!table_.ReadRecord(r, record_.data())) continue;
        RecordView rec{record_.data(), r};
        for (std::size_t i = 0; i < builds.size(); ++i) {
            Prepared& p = prep[i];
            // A hand-filled tag is built empty, also by Rebuild; its keys have to be given again
            // through AddKey.
            if (p.handFilled) continue;
            if (p.cond && !p.cond->EvaluateLogical(rec)) continue;
            // A value that yields no key leaves the record out of this tag only.
            if (!CdxMakeKey(p.key->Evaluate(rec), p.type, builds[i].spec.keyLength, key.data())) continue;
            // Keys are appended in record number order; nothing is sorted here.
            builds[i].Add(key.data(), r);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Tags

int CdxIndex::AddTag(const CdxTagDef& def) {
    try {
        // The whole table is read before the write lock is taken, so other processes are not kept
        // waiting meanwhile.
        std::vector<CdxTagBuild> builds;
        if (!BuildAll(builds, {def})) {
            table_.ReportError(buildError_, buildDetail_);
            return 0;
        }
        int code = 0;
        std::string detail;
        bool attached;
        {
            CdxIndexGuard g(*this, *file_, true);
            file_->AddTag(builds[0]);
            attached = Attach(code, detail);
            // Takes the new tag to be the last in the file's list; the order number returned below
            // rests on the same assumption.
            if (attached) tags_.back()->handFilled = def.handFilled;
        }
        // Errors go to the table after the lock is given back: the callback may wait for the user.
        if (!attached) {
            table_.ReportError(code, detail);
            return 0;
        }
        return static_cast<int>(tags_.size());
    } catch (const std::exception& e) {
        table_.ReportError(err::kIndexFormat, path_ + ": " + Why(e));
        return 0;
    }
}

bool CdxIndex::DeleteTag(std::string_view name) {
    try {
        // Declared outside the block so that the error can be reported after the guard gave the
        // lock back.
        int code = 0;
        std::string detail;
        {
            CdxIndexGuard g(*this, *file_, true);
            // Numbers behind the deleted tag move down by one, so the selection is restored by
            // name; deleting the selected tag itself leaves order 0.
            std::string current = order_ > 0 ? tags_[order_ - 1]->name : std::string();
            // An unknown name is no error: the result is false and nothing is reported.
            if (!file_->DeleteTag(name)) return false;
            if (Attach(code, detail)) {
                order_ = current.empty() ? 0 : TagByName(current);
                return true;
            }
        }
        table_.ReportError(code, detail);
        return false;
    } catch (const std::exception& e) {
        table_.ReportError(err::kIndexFormat, path_ + ": " + Why(e));
        return false;
    }
}

// A marked tag is no longer touched by RecordChanged and is left out of KeysMatchRecords. An order
// out of range is ignored.
void CdxIndex::SetHandFilled(int order, bool handFilled) {
    if (order >= 1 && order <= static_cast<int>(tags_.size())) tags_[order - 1]->handFilled = handFilled;
}

bool CdxIndex::IsHandFilled(int order) const {
    return order >= 1 && order <= static_cast<int>(tags_.size()) && tags_[order - 1]->handFilled;
}

// Works on any tag, hand-filled or not. An order out of range or a value of the wrong type gives
// false without a report; only exceptions reach the table's error callback.
bool CdxIndex::AddKey(int order, const Value& key, std::uint32_t recNo) {
    return Guarded("Schlüssel hinzufügen", false, [&]() -> bool {
        CdxIndexGuard g(*this, *file_, true);
        // Checked under the guard, because making it may have changed the number of tags.
        if (order < 1 || order > static_cast<int>(tags_.size())) return false;
        TagState& t = *tags_[order - 1];
        // Padded to the full length, since whole entries are stored and not prefixes.
        if (!SeekKeyBytes(t, key, t.probe, true)) return false;
        return file_->Insert(*t.tag, t.probe.data(), recNo);
    });
}

// The value goes through the same conversion as in AddKey, so equal values give equal bytes; the
// record number tells entries with the same key apart.
bool CdxIndex::DeleteKey(int order, const Value& key, std::uint32_t recNo) {
    return Guarded("Schlüssel entfernen", false, [&]() -> bool {
        CdxIndexGuard g(*this, *file_, true);
        if (order < 1 || order > static_cast<int>(tags_.size())) return false;
        TagState& t = *tags_[order - 1];
        if (!SeekKeyBytes(t, key, t.probe, true)) return false;
        return file_->Remove(*t.tag, t.probe.data(), recNo);
    });
}

// A failed read gives 0 and is not reported, so the caller cannot tell it from a counter that
// stands at 0.
std::uint32_t CdxIndex::UpdateCounter() {
    try {
        return file_->Counter();
    } catch (const std::exception&) {
        return 0;
    }
}

std::uint32_t CdxIndex::PendingMark() {
    try {
        return file_->Pending();
    } catch (const std::exception&) {
        return 0;
    }
}

// Runs an operation and turns any exception into a report and the given result. The body's guard
// is already destroyed when the handler runs, so the table's error callback is called without the
// lock.
template <class Body>
std::invoke_result_t<Body&> CdxIndex::Guarded(const char* what, std::invoke_result_t<Body&> onFailure,
                                              Body&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        Fail(what, e);
        return onFailure;
    }
}

bool CdxIndex::Fail(const char* what, const std::exception& e) {
    table_.ReportError(err::kIndexFormat, path_ + ": " + what + ": " + Why(e));
    // A damaged page: make sure the next open refuses the file, so that it gets rebuilt.
    if (dynamic_cast<const CdxError*>(&e)) file_->MarkDamaged();
    // The cursors may stand on pages that can no longer be relied on. Next and Prev then return 0
    // until Top, Bottom, Seek or Sync places the cursor again.
    for (auto& t : tags_)
        if (t->cursor) t->cursor->Invalidate();
    return false;
}

int CdxIndex::TagCount() const {
    return static_cast<int>(tags_.size());
}

std::string CdxIndex::TagName(int order) const {
    return order >= 1 && order <= TagCount() ? tags_[order - 1]->name : std::string();
}

// Returns the order number counted from 1, or 0 when there is no such tag, which as an order means
// that none is selected. Blanks around the name and its case do not matter.
int CdxIndex::TagByName(std::string_view name) const {
    std::string n = UpperAscii(Trim(name).substr(0, 10));
    for (std::size_t i = 0; i < tags_.size(); ++i)
        if (UpperAscii(tags_[i]->name) == n) return static_cast<int>(i) + 1;
    return 0;
}

std::string CdxIndex::KeyExpression(int order) const {
    return order >= 1 && order <= TagCount() ? tags_[order - 1]->key->Source() : std::string();
}

std::string CdxIndex::ForExpression(int order) const {
    return order >= 1 && order <= TagCount() && tags_[order - 1]->cond ? tags_[order - 1]->cond->Source()
                                                                       : std::string();
}

bool CdxIndex::SelectOrder(int order) {
    if (order < 0 || order > TagCount()) return false;
    order_ = order;
    // The cursor may still stand where the tag was last used; it has to be placed anew before Next
    // or Prev gives a record.
    if (order > 0) tags_[order - 1]->cursor->Invalidate();
    return true;
}

ValueType CdxIndex::KeyType() const {
    TagState* t = Active();
    return t ? ValueTypeOf(t->type) : ValueType::Undefined;
}

// The pointer holds only until the tags are attached again, which any new guard may do.
CdxIndex::TagState* CdxIndex::Active() const {
    return order_ > 0 ? tags_[order_ - 1].get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Maintenance

bool CdxIndex::KeyFor(TagState& t, const RecordView& rec, std::uint8_t* out) {
    // False means that the record has no entry in this tag. The buffer must hold the tag's full
    // key length.
    if (t.cond && !t.cond->EvaluateLogical(rec)) return false;
    return CdxMakeKey(t.key->Evaluate(rec), t.type, t.tag->KeyLength(), out);
}

bool CdxIndex::RecordChanged(RecordChange, std::uint32_t recNo, const std::uint8_t* oldImage,
                             const std::uint8_t* newImage) {
    // A read-only table reports success without opening an update, so holding_ stays false and
    // RecordWritten has nothing to do.
    if (table_.IsReadOnly()) return true;
    // The update stays open until the table wrote the record (RecordWritten): the keys are
    // written now under the raised mark, which comes down only once the record is there.
    try {
        file_->BeginUpdate();
    } catch (const std::exception&) {
        file_->MarkDamaged();
        for (auto& t : tags_)
            if (t->cursor) t->cursor->Invalidate();
        return false;
    }
    // From here on exactly one later call must end the update: an error path below, RecordWritten,
    // RecordWriteFailed or, as the last resort, the destructor.
    holding_ = true;
    try {
        // Its end closes only the inner update; the one opened above stays open. The tags are
        // brought up to date before any key is computed.
        CdxIndexGuard g(*this, *file_, true);
        // The counter steps with every record written, whether a key changed or not.
        file_->Touch();
        RecordView oldRec{oldImage, recNo}, newRec{newImage, recNo};
        for (auto& tp : tags_) {
            TagState& t = *tp;
            if (t.handFilled) continue;
            std::size_t kl = t.tag->KeyLength();
            // A null old image has nothing to remove and a null new image nothing to insert. The
            // condition counts as well: a record that no longer meets it has had true and has
            // false, so its key is only removed.
            bool had = oldImage && KeyFor(t, oldRec, t.keyA.data());
            bool has = newImage && KeyFor(t, newRec, t.keyB.data());
            // Same key and same record number: the entry is right already and the tag's pages are
            // left alone.
            if (had && has && std::memcmp(t.keyA.data(), t.keyB.data(), kl) == 0) continue;
            // A key that is not there (an index behind the table) is simply not removed.
            if (had) file_->Remove(*t.tag, t.keyA.data(), recNo);
            if (has) file_->Insert(*t.tag, t.keyB.data(), recNo);
        }
    } catch (const std::exception&) {
        // The record is written all the same, so the index no longer matches the table: it is
        // marked damaged, the table reports the failure, and the next open rebuilds the index.
        file_->MarkDamaged();
        // Cleared before the update ends, so that neither RecordWritten nor the destructor ends it
        // a second time.
        holding_ = false;
        file_->EndUpdate(false);
        for (auto& t : tags_)
            if (t->cursor) t->cursor->Invalidate();
        return false;
    }
    try {
        // Puts the changed pages out while the outer update is still open, before the table writes
        // the record.
        file_->WriteNow();
    } catch (const std::exception&) {
        file_->MarkDamaged();
        holding_ = false;
        file_->EndUpdate(false);
        return false;
    }
    return true;
}

void CdxIndex::RecordWritten(std::uint32_t) {
    // Nothing is open when the table is read-only or when RecordChanged failed and closed the
    // update itself.
    if (!holding_) return;
    holding_ = false;
    try {
        file_->EndUpdate(true);
    } catch (const std::exception&) {
        file_->MarkDamaged();
    }
}

void CdxIndex::RecordWriteFailed(std::uint32_t) {
    // The keys of the image that did not reach the table are in the tags already.
    file_->MarkDamaged();
    if (holding_) {
        holding_ = false;
        try {
            file_->EndUpdate(false);
        } catch (const std::exception&) {
        }
    }
    for (auto& t : tags_)
        if (t->cursor) t->cursor->Invalidate();
}

bool CdxIndex::KeysMatchRecords() {
    try {
        CdxIndexGuard g(*this, *file_, false);
        std::uint32_t records = table_.RecordCount();
        bool anyPlain = false;
        for (auto& t : tags_) {
            // Only counts are compared, not the keys, so this costs little: with 100 records a tag
            // without condition must hold 100 entries.
            if (t->handFilled || t->cond) continue;
            anyPlain = true;
            if (file_->KeyCount(*t->tag) != records) return false;
        }
        // A record the index never heard of (an append interrupted before its keys were
        // written) is missing from every tag, so a tag without condition shows it; with
        // conditions only, their keys are counted against the records they hold true for.
        if (anyPlain) return true;
        // Reached only when no tag without condition was there to judge by. Each record is then
        // read once per tag; if 40 of 100 meet the condition, the tag must hold 40 keys. With
        // hand-filled tags alone the result is true.
        for (auto& t : tags_) {
            if (t->handFilled || !t->cond) continue;
            std::uint64_t want = 0;
            for (std::uint32_t r = 1; r <= records; ++r) {
                if (!table_.ReadRecord(r, record_.data())) return false;
                if (t->cond->EvaluateLogical(RecordView{record_.data(), r})) ++want;
            }
            if (file_->KeyCount(*t->tag) != want) return false;
        }
        // An exception, below, counts as a mismatch rather than as an error to report.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CdxIndex::Rebuild() {
    return Guarded("Neuaufbau", false, [&]() -> bool {
        std::vector<CdxTagDef> defs;
        // The definitions are copied first, because rebuilding the file replaces the tags they are
        // read from.
        for (auto& t : tags_) {
            CdxTagDef d;
            d.name = t->name;
            d.keyExpr = t->tag->KeyExpr();
            d.forExpr = t->tag->ForExpr();
            d.descending = t->tag->Descending();
            d.unique = t->tag->Unique();
            d.handFilled = t->handFilled;
            defs.push_back(d);
        }
        std::vector<CdxTagBuild> builds;
        if (!BuildAll(builds, defs)) {
            table_.ReportError(buildError_, buildDetail_);
            return false;
        }
        // The tags keep their order, so order_ still fits, and Attach carries place, scope and
        // direction over by name.
        file_->Rebuild(builds);
        CdxFile::Read lock(*file_);
        int code = 0;
        std::string detail;
        if (!Attach(code, detail)) {
            table_.ReportError(code, detail);
            return false;
        }
        return true;
    });
}

bool CdxIndex::Flush() {
    return true;
}  // every change is written when it is made

// ---------------------------------------------------------------------------------------------
// Navigation

bool CdxIndex::Walking(const TagState& t) const {
    // True when a step forward goes from larger keys to smaller ones: a descending tag as it is,
    // or an ascending tag that was flipped.
    return t.tag->Descending() != t.flipped;
}

// Compares only the length of the bound: with low "B" the key "BA" is equal in its first byte and
// so not before it. Bytes are compared unsigned, so every key type must be encoded to sort
// bytewise.
bool CdxIndex::BeforeLow(const TagState& t) const {
    return t.hasLow && (t.low.empty() ? false : std::memcmp(t.cursor->Key(), t.low.data(), t.low.size()) < 0);
}
// With high "B" the key "BZZ" is still inside, because only its first byte is compared.
bool CdxIndex::AfterHigh(const TagState& t) const {
    return t.hasHigh &&
           (t.high.empty() ? false : std::memcmp(t.cursor->Key(), t.high.data(), t.high.size()) > 0);
}
bool CdxIndex::InScope(const TagState& t) const {
    return !BeforeLow(t) && !AfterHigh(t);
}

// Last entry whose key begins with or lies below `prefix`, else the first entry.
static bool LastAtOrBelow(CdxCursor& c, const std::vector<std::uint8_t>& prefix) {
    // The seek goes behind all keys with the prefix, and one step back is the last of them. With
    // AA, AB1, AB2 and AC, the prefix "AB" leads to AC and then back to AB2. If nothing lies
    // behind, the last entry is the one.
    if (c.SeekPrefix(prefix.data(), prefix.size(), true)) return c.Prev();
    return c.Last();
}

// Places the cursor at the start (dir +1) or the end (dir -1) of the scope as the user walks it.
// The entry reached may lie outside the scope when the scope is empty, so Settle must follow.
bool CdxIndex::Edge(TagState& t, int dir) {
    CdxCursor& c = *t.cursor;
    bool lowEnd = (dir > 0) != Walking(t);  // the end of the smallest keys
    if (lowEnd) return t.hasLow && !t.low.empty() ? c.SeekPrefix(t.low.data(), t.low.size()) : c.First();
    return t.hasHigh && !t.high.empty() ? LastAtOrBelow(c, t.high) : c.Last();
}

// Forward for the user is Next on an ascending walk and Prev on a descending one.
bool CdxIndex::Step(TagState& t, int dir) {
    return ((dir > 0) != Walking(t)) ? t.cursor->Next() : t.cursor->Prev();
}

// Moves on from the cursor's place, in the given direction, to the first entry the filter lets
// through and returns its record, or 0 if none is left.
std::uint32_t CdxIndex::Settle(TagState& t, int dir) {
    CdxCursor& c = *t.cursor;
    bool filter = table_.HasFilter();
    while (c.Valid()) {
        // Keys are sorted, so once the scope is left nothing further on can belong to it. Testing
        // this before the filter keeps a filter that hides much from dragging the walk to the end
        // of the tag.
        if (!InScope(t)) {
            c.Invalidate();
            return 0;
        }
        if (!filter || table_.Visible(c.RecNo())) return c.RecNo();
        Step(t, dir);
    }
    return 0;
}

std::uint32_t CdxIndex::Top() {
    // Tested here to avoid a needless lock, and again under the guard, since the selected tag may
    // have vanished in the meantime.
    if (!Active()) return 0;
    return Guarded("Anfang", 0, [&]() -> std::uint32_t {
        CdxIndexGuard g(*this, *file_, false);
        TagState* t = Active();
        if (!t) return 0;
        Edge(*t, +1);
        return Settle(*t, +1);
    });
}

std::uint32_t CdxIndex::Bottom() {
    if (!Active()) return 0;
    return Guarded("Ende", 0, [&]() -> std::uint32_t {
        CdxIndexGuard g(*this, *file_, false);
        TagState* t = Active();
        if (!t) return 0;
        Edge(*t, -1);
        return Settle(*t, -1);
    });
}

// Tells two zeros apart through done: true with 0 means the scope has ended, false means the leaf
// could not answer. Hidden entries move the cursor on, and the caller continues under the lock
// from where it stopped instead of trying them again.
std::uint32_t CdxIndex::StepUnlocked(TagState& t, int dir, bool& done) {
    done = false;
    CdxCursor& c = *t.cursor;
    bool forward = (dir > 0) != Walking(t);
    bool filter = table_.HasFilter();
    while (c.StepInLeaf(forward)) {
        if (!InScope(t)) {
            c.Invalidate();
            done = true;
            return 0;
        }
        if (!filter || table_.Visible(c.RecNo())) {
            done = true;
            return c.RecNo();
        }
    }
    return 0;
}

std::uint32_t CdxIndex::Next() {
    if (!Active() || !Active()->cursor->Valid()) return 0;
    return Guarded("nächster Schlüssel", 0, [&]() -> std::uint32_t {
        // Inside the leaf the cursor holds, while nobody changed the file: no lock at all.
        bool done = false;
        std::uint32_t rec = StepUnlocked(*Active(), +1, done);
        if (done) return rec;
        CdxIndexGuard g(*this, *file_, false);
        TagState* t = Active();
        // The guard may have attached new tags, and a tag whose definition changed comes back with
        // a cursor that has no place.
        if (!t || !t->cursor->Valid()) return 0;
        Step(*t, +1);
        return Settle(*t, +1);
    });
}

std::uint32_t CdxIndex::Prev() {
    if (!Active() || !Active()->cursor->Valid()) return 0;
    return Guarded("voriger Schlüssel", 0, [&]() -> std::uint32_t {
        bool done = false;
        std::uint32_t rec = StepUnlocked(*Active(), -1, done);
        // Also taken when the result is 0 at the edge of the scope; no lock is needed to know
        // that.
        if (done) return rec;
        CdxIndexGuard g(*this, *file_, false);
        TagState* t = Active();
        if (!t || !t->cursor->Valid()) return 0;
        Step(*t, -1);
        return Settle(*t, -1);
    });
}

// Places the selected tag's cursor on the entry of the given record, so that Next and Prev go on
// from there. The scope and the filter are not consulted.
bool CdxIndex::Sync(const RecordView& rec) {
    if (!Active()) return false;
    return Guarded("Satz im Index suchen", false, [&]() -> bool {
        CdxIndexGuard g(*this, *file_, false);
        TagState* t = Active();
        if (!t) return false;
        if (t->handFilled) {
            // Its keys are not computed from the record: the table gave them.
            const std::string* k = HandKey(*t, rec.recNo);
            if (!k) {
                t->cursor->Invalidate();
                return false;
            }
            return t->cursor->SeekEntry(reinterpret_cast<const std::uint8_t*>(k->data()), rec.recNo);
        }
        // A record without a key in this tag has no place in its order, so the old place is
        // dropped rather than left pointing to another record.
        if (!KeyFor(*t, rec, t->keyA.data())) {
            t->cursor->Invalidate();
            return false;
        }
        return t->cursor->SeekEntry(t->keyA.data(), rec.recNo);
    });
}

// Turns a value into key bytes. Without pad, text keeps its own length and acts as a prefix: "MEI"
// then finds "MEIER". With pad it becomes a whole entry, blanks included. Numbers and dates give 8
// bytes either way; false means that the value does not fit the tag's type.
bool CdxIndex::SeekKeyBytes(const TagState& t, const Value& v, std::vector<std::uint8_t>& out, bool pad) {
    std::size_t kl = t.tag->KeyLength();
    out.clear();
    switch (t.type) {
        case CdxKeyType::Character: {
            if (v.type != ValueType::Character) return false;
            std::size_t n = std::min(v.text.size(), kl);
            out.assign(v.text.begin(), v.text.begin() + static_cast<std::ptrdiff_t>(n));
            if (pad) out.resize(kl, ' ');
            return true;
        }
        case CdxKeyType::Numeric: {
            double d;
            if (v.type == ValueType::Numeric) {
                d = v.number;
            } else if (v.type == ValueType::Character) {
                // Text is accepted for numeric tags if it reads as a number.
                if (!ParseNumberText(v.text, d)) return false;
            } else {
                return false;
            }
            out.resize(8);
            CdxEncodeDouble(d, out.data());
            return true;
        }
        case CdxKeyType::Date: {
            double j;
            if (v.type == ValueType::Date)
                j = CdxDateToJulian(v.number);
            else if (v.type != ValueType::Character || !CdxJulianOfText(v.text, j))
                return false;
            out.resize(8);
            CdxEncodeDouble(j, out.data());
            return true;
        }
        case CdxKeyType::Logical: {
            bool b;
            if (v.type == ValueType::Logical) {
                b = v.logical;
            } else if (v.type == ValueType::Character) {
                std::string s = UpperAscii(Trim(v.text));
                // Takes both ".T." and "T": after the leading dot is gone the first letter
                // decides. T, Y and J mean true, any other text false, and an empty text is
                // refused.
                if (!s.empty() && s.front() == '.') s.erase(0, 1);
                if (s.empty()) return false;
                b = s[0] == 'T' || s[0] == 'Y' || s[0] == 'J';
            } else {
                return false;
            }
            out.assign(1, b ? 'T' : 'F');
            if (pad) out.resize(kl, ' ');
            return true;
        }
    }
    return false;
}

IndexHooks::SeekResult CdxIndex::Seek(const Value& key, bool softSeek) {
    if (!Active()) return {};
    return Guarded("Suche", SeekResult{}, [&]() -> IndexHooks::SeekResult {
        // Set only if the value does not fit the tag; the report itself has to wait until the
        // guard's block is left.
        std::string badKeyTag;
        {
            CdxIndexGuard g(*this, *file_, false);
            TagState* t = Active();
            if (!t) return {};
            if (SeekKeyBytes(*t, key, t->probe, false)) {
                CdxCursor& c = *t->cursor;
                // The landing place is the first entry a walk would meet at or after the value: on
                // an ascending walk the first key not below it, on a descending one the last key
                // not above it.
                if (!Walking(*t))
                    c.SeekPrefix(t->probe.data(), t->probe.size());
                else
                    LastAtOrBelow(c, t->probe);
                // A key before the scope lands on the scope's first key; one after it finds
                // nothing.
                if (c.Valid()) {
                    // Before is meant in walking direction. Ascending with low bound "M", a search
                    // for "B" may land on "C"; that lies below the bound, so the cursor goes to
                    // the scope's first key instead.
                    bool before = Walking(*t) ? AfterHigh(*t) : BeforeLow(*t);
                    if (before) Edge(*t, +1);
                }
                std::uint32_t rec = Settle(*t, +1);
                SeekResult r;
                // Judged after Settle, so a match hidden by the filter does not count: the cursor
                // then stands on the next visible entry, which may have another key.
                r.found = rec != 0 && c.Matches(t->probe.data(), t->probe.size());
                // Without softSeek a miss returns record 0, though the cursor stays on the
                // neighbouring entry.
                r.recNo = (r.found || softSeek) ? rec : 0;
                return r;
            }
            badKeyTag = t->name;
        }
        // Reported once the lock is given back: the error callback may wait for the user.
        table_.ReportError(err::kExprType, badKeyTag);
        return {};
    });
}

// Read from the cursor without taking the lock; false if no tag is selected or its cursor has no
// place.
bool CdxIndex::CurrentKey(Value& key) {
    TagState* t = Active();
    if (!t || !t->cursor->Valid()) return false;
    key = KeyValue(t->type, t->cursor->Key(), t->tag->KeyLength());
    return true;
}

std::uint32_t CdxIndex::KeyCount() {
    if (!Active()) return 0;
    return Guarded("Schlüssel zählen", 0, [&]() -> std::uint32_t {
        CdxIndexGuard g(*this, *file_, false);
        TagState* t = Active();
        if (!t) return 0;
        // The tag's stored count answers only when nothing narrows the view; a scope or a filter
        // makes the walk below necessary.
        if (!t->hasLow && !t->hasHigh && !table_.HasFilter())
            return static_cast<std::uint32_t>(file_->KeyCount(*t->tag));
        // Count on a cursor of its own so that the table keeps its place.
        TagState probe;
        probe.tag = t->tag;
        // Edge, Step and Settle read the direction and the bounds from the state they are given,
        // so all of them must be copied along with the tag.
        probe.flipped = t->flipped;
        probe.hasLow = t->hasLow;
        probe.hasHigh = t->hasHigh;
        probe.low = t->low;
        probe.high = t->high;
        probe.cursor = std::make_unique<CdxCursor>(*file_, *t->tag);
        std::uint32_t n = 0;
        Edge(probe, +1);
        for (std::uint32_t r = Settle(probe, +1); r; Step(probe, +1), r = Settle(probe, +1))
            ++n;
        return n;
    });
}

// Sets the scope of the selected tag and returns 0, or an error code with the old scope left in
// place. Low and high are meant in key order, not walking order, also on a descending tag. A null
// bound leaves that side open.
int CdxIndex::SetScope(const Value* low, const Value* high) {
    TagState* t = Active();
    if (!t) return 5700;
    std::vector<std::uint8_t> lo, hi;
    if (low && !SeekKeyBytes(*t, *low, lo, false)) return err::kExprType;
    if (high && !SeekKeyBytes(*t, *high, hi, false)) return err::kExprType;
    if (low && high) {
        // Compared over the shorter length, as bounds are prefixes: low "MEI" with high "M" agrees
        // in one byte and is accepted, low "N" with high "M" is refused.
        std::size_t n = std::min(lo.size(), hi.size());
        if (n && std::memcmp(lo.data(), hi.data(), n) > 0) return err::kScopeOrder;
    }
    t->hasLow = low != nullptr;
    t->hasHigh = high != nullptr;
    t->low = std::move(lo);
    t->high = std::move(hi);
    return 0;
}

void CdxIndex::ClearScope() {
    if (TagState* t = Active()) {
        t->hasLow = t->hasHigh = false;
        t->low.clear();
        t->high.clear();
    }
}

void CdxIndex::Flip() {
    // The cursor keeps its place; only the steps after it go the other way. The scope's bounds
    // stay as they are, since they are in key order.
    if (TagState* t = Active()) t->flipped = !t->flipped;
}

bool CdxIndex::IsDescending() const {
    TagState* t = Active();
    return t && Walking(*t);
}

// Walks the whole tag once per generation of the file and answers from the map after that. Both
// callers hold the lock. The pointer lasts until the map is filled again.
const std::string* CdxIndex::HandKey(TagState& t, std::uint32_t recNo) {
    if (t.handKeysGeneration != file_->Generation()) {
        t.handKeys.clear();
        CdxCursor c(*file_, *t.tag);
        std::size_t kl = t.tag->KeyLength();
        // emplace leaves an existing entry alone, so a record with several keys keeps the first in
        // key order.
        for (bool ok = c.First(); ok; ok = c.Next())
            t.handKeys.emplace(c.RecNo(), std::string(reinterpret_cast<const char*>(c.Key()), kl));
        // Set only after the walk is complete, so a walk broken off by an exception is repeated at
        // the next call.
        t.handKeysGeneration = file_->Generation();
    }
    auto it = t.handKeys.find(recNo);
    return it == t.handKeys.end() ? nullptr : &it->second;
}

bool CdxIndex::KeyOf(std::string_view tagName, const RecordView& rec, std::string& key) {
    int order = TagByName(tagName);
    if (!order) return false;
    TagState& t = *tags_[order - 1];
    if (t.handFilled) {
        // Its keys do not follow from the record: look them up in the tag.
        return Guarded("Schlüsselwert", false, [&]() -> bool {
            CdxIndexGuard g(*this, *file_, false);
            // Looked up again under the guard, which may have replaced the tags; t from above must
            // not be used in here.
            order = TagByName(tagName);
            if (!order) return false;
            TagState& h = *tags_[order - 1];
            const std::string* k = HandKey(h, rec.recNo);
            if (!k) return false;
            std::size_t kl = h.tag->KeyLength();
            key = KeyText(h.type, KeyValue(h.type, reinterpret_cast<const std::uint8_t*>(k->data()), kl), kl);
            return true;
        });
    }
    // Other tags need neither lock nor file: the key follows from the record alone, and a record
    // outside the condition has none.
    if (t.cond && !t.cond->EvaluateLogical(rec)) return false;
    key = KeyText(t.type, t.key->Evaluate(rec), t.tag->KeyLength());
    return true;
}

}  // namespace xbase
