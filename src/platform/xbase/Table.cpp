/*
 * Reads and writes a DBF table together with its memo file and attached index. One record at a
 * time is copied from the mapped file into buffer_; the getters decode it, the replacing calls
 * encode into it and set dirty_, and Flush writes it back through WriteRecordImage, which also
 * tells the index. Moving to another record, Commit, UnlockAll and Close flush first, so a pending
 * change goes out before the record is left. In an encrypted table records are enciphered in the
 * file and plain in buffer_ once a key is set. Errors go through ReportError, which queues them
 * while reportDepth_ is above zero.
 */
#include "platform/xbase/Table.h"

#include <sched.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/rtl/Text.h"
#include "platform/xbase/detail/ByteOrder.h"
#include "platform/xbase/detail/Codec.h"
#include "platform/xbase/detail/Crypt.h"
#include "platform/xbase/detail/File.h"
#include "platform/xbase/detail/Memo.h"

namespace xbase {

namespace {
// Windows error numbers the table framework branches on.
int OsCode(int e) {
    // EACCES, EPERM and EROFS all become 5, so missing rights and a read-only file system look
    // alike to the caller. Errors outside the list pass through as plain errno values.
    switch (e) {
        case ENOENT:
            return 2;
        case EACCES:
        case EPERM:
        case EROFS:
            return 5;
        case EAGAIN:
            return kSharingViolation;
        default:
            return e;
    }
}
bool HasMemoVersion(std::uint8_t v) {
    // Open looks for a memo file when the version byte is one of these, even if no field is of
    // type M.
    return v == 0xF5 || v == 0x83 || v == 0x8B || v == 0xFB || v == 0x30;
}
std::string BaseAlias(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = base.find_last_of('.');
    // "/data/kunden.dbf" gives "KUNDEN". A dot in first place is kept, so a file named ".dbf" does
    // not end up with an empty alias. Only ASCII letters are raised; other bytes stay as they are.
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    for (auto& c : base) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return base;
}
void SleepMicros(long us) {
    // tv_nsec has to stay below one second, so us must be less than 1000000. A signal may end the
    // sleep early, which only makes HeaderLock try again sooner.
    timespec ts{0, us * 1000};
    nanosleep(&ts, nullptr);
}
// Today's local date as the header holds it: year - 1900 (mod 256), month, day. Every append
// writes it, so the calendar is asked once a second at most.
void HeaderDate(std::uint8_t out[3]) {
    // The cache belongs to the thread, so it needs no lock. last starts at -1 so that the first
    // call fills date.
    thread_local time_t last = -1;
    thread_local std::uint8_t date[3] = {};
    time_t now = time(nullptr);
    if (now != last) {
        tm lt{};
        localtime_r(&now, &lt);
        // tm_year counts from 1900 and tm_mon from 0: 5 March 2024 is stored as 124, 3, 5.
        date[0] = static_cast<std::uint8_t>(lt.tm_year % 256);
        date[1] = static_cast<std::uint8_t>(lt.tm_mon + 1);
        date[2] = static_cast<std::uint8_t>(lt.tm_mday);
        last = now;
    }
    std::memcpy(out, date, 3);
}
}  // namespace

struct Table::Files {
    File dbf;
    MemoFile memo;
};

// Member initialisers run in the order the members are declared in the class, whatever order
// stands here: files_ must be declared before dbf_ and memo_, which are taken from it.
Table::Table(Environment& env)
    : env_(env), files_(std::make_unique<Files>()), dbf_(files_->dbf), memo_(files_->memo) {}

Table::~Table() {
    // A pending change is still written, and the locks are given back, when a table goes out of
    // scope without an explicit Close.
    Close();
}

bool Table::IsOpen() const {
    return dbf_.IsOpen();
}
bool Table::HasMemo() const {
    return memo_.IsOpen();
}
MemoFile* Table::Memo() {
    return memo_.IsOpen() ? &memo_ : nullptr;
}

std::string Table::ToAnsi(std::string_view utf8) {
    return rtl::Utf8ToCp1252(utf8);
}

std::string Table::MemoFileName(const std::string& dbfPath) {
    std::size_t slash = dbfPath.find_last_of('/');
    std::size_t dot = dbfPath.find_last_of('.');
    // A dot before the last slash belongs to a directory: "a.b/kunden" becomes "a.b/kunden.fpt".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return dbfPath + ".fpt";
    std::string ext = dbfPath.substr(dot + 1);
    // The memo file follows the case of the table's extension: "K.DBF" gives "K.FPT", while one
    // small letter, as in "K.Dbf", is enough for ".fpt". An extension without letters counts as
    // upper case, an empty one as lower. Open tries the other case when this name does not exist.
    bool upper =
        !ext.empty() && std::all_of(ext.begin(), ext.end(), [](char c) { return !(c >= 'a' && c <= 'z'); });
    return dbfPath.substr(0, dot) + (upper ? ".FPT" : ".fpt");
}

std::string Table::WorkCopyName(const std::string& dbfPath) {
    std::size_t slash = dbfPath.find_last_of('/');
    std::size_t dot = dbfPath.find_last_of('.');
    // Dots in directory names are treated as in MemoFileName. Only the last extension is replaced,
    // so "kunden.dbf" gives "kunden.$$$" in the same directory.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return dbfPath + ".$$$";
    return dbfPath.substr(0, dot) + ".$$$";
}

bool Table::IsReadOnlyFile(const std::string& path) {
    // The attribute counts as well as the rights: a privileged user may write to a file that no
    // one is meant to write to.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    // A path that does not exist fails here too and so counts as read-only.
    return ::access(path.c_str(), W_OK) != 0;
}

void Table::ReportError(int code, std::string_view detail) {
    // lastError_ is filled at once even if the report has to wait, so the caller can read it as
    // soon as the failing call returns. The queued copy keeps the work area and OS error of this
    // moment, since Close sets workArea_ to 0 and later steps may overwrite lastOsError_.
    lastError_.code = code;
    lastError_.detail.assign(detail);
    lastError_.osError = lastOsError_;
    if (reportDepth_ > 0) {
        pendingReports_.push_back({lastError_, workArea_});
        return;
    }
    env_.Report(code, workArea_, detail);
}

void Table::DeliverReports() {
    // Taken out first: the callback may call this table again and report anew.
    std::vector<PendingReport> queue;
    queue.swap(pendingReports_);
    const int os = lastOsError_;
    for (const PendingReport& p : queue) {
        // The callback sees the table as the failure left it.
        lastError_ = p.error;
        lastOsError_ = p.error.osError;
        env_.Report(p.error.code, p.workArea, p.error.detail);
    }
    // The loop set lastOsError_ to the value of each report; what it held before the delivery goes
    // back in.
    lastOsError_ = os;
}

void Table::DeliverPendingReports() {
    // An exception under way (the method is left by one, or the whole call runs in a destructor
    // while one unwinds the stack): a callback throwing now would end the program.
    if (std::uncaught_exceptions() == 0) {
        DeliverReports();
        return;
    }
    // The reports are still delivered while the stack unwinds, but whatever a callback throws ends
    // here. Reports queued behind the one that threw are dropped with the local queue.
    try {
        DeliverReports();
    } catch (...) {
    }
}

namespace {
constexpr std::uint64_t kFlagsOffset = 28;
constexpr std::uint8_t kCompoundIndexFlag = 0x01;

// Changes only bit 0 of byte 28 and keeps the others: 0x02 with present set becomes 0x03. If the
// bit already has the wanted state, nothing is written and the call succeeds.
bool WriteCompoundFlag(File& f, bool present) {
    std::uint8_t b = 0;
    if (!f.ReadAt(&b, 1, kFlagsOffset)) return false;
    std::uint8_t want = present ? (b | kCompoundIndexFlag) : (b & ~kCompoundIndexFlag);
    return want == b || f.WriteAt(&want, 1, kFlagsOffset);
}
}  // namespace

void Table::CompoundIndexMade() {
    ReportGate gate(*this);
    // A shared handle leaves the byte alone. Handles choose their lock ranges from it when they
    // open the table (see ChooseLockSchemes), so a change while others have it open would leave
    // handles locking different bytes.
    if (!IsOpen() || !exclusive_ || readOnly_) return;
    if (!WriteCompoundFlag(dbf_, true)) ReportError(err::kWrite, path_);
}

bool Table::MarkCompoundIndex(const std::string& dbfPath, bool present) {
    File f;
    // The exclusive lock on the open marker is tried without waiting, so the call returns false
    // while another handle has the table open. Nothing is reported; the result is the whole
    // answer.
    if (f.Open(dbfPath, true) != 0) return false;
    if (!f.Lock(kOpenMarker, 1, true, false) || !f.MarkOpenMode(true)) return false;
    if (f.Size() < 32) return false;
    return WriteCompoundFlag(f, present);
}

// --- Create ------------------------------------------------------------------------------------

bool Table::Create(const std::string& path, const std::vector<FieldDef>& fields, Environment& env) {
    // There is no open table here, so errors go straight to the environment with work area 0
    // instead of through ReportError.
    auto fail = [&](int code, std::string_view detail) {
        env.Report(code, 0, detail);
        return false;
    };
    if (fields.empty() || fields.size() > 255) return fail(err::kCreate, path);
    // 32 bytes for the table, 32 for each field and one end mark: two fields give 97 bytes. Bytes
    // not set below stay zero, which also terminates the field names.
    std::vector<std::uint8_t> hdr(32 + 32 * fields.size() + 1, 0);
    bool memo = false;
    // The first byte of a record is the deletion flag, so the first field starts at offset 1.
    std::uint32_t recSize = 1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldDef& f = fields[i];
        std::string name = f.name;
        for (auto& c : name) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        }
        // Ten characters at most, because the name has 11 bytes in the field entry and a zero must
        // follow it.
        if (name.empty() || name.size() > 10 || !(name[0] >= 'A' && name[0] <= 'Z'))
            return fail(1300, f.name);
        for (char c : name) {
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return fail(1300, f.name);
        }
        // Both names are raised before the comparison, so "Nr" and "NR" in one list are
        // duplicates. RecordLayout::Find ignores case and would reach only the first of them.
        for (std::size_t j = 0; j < i; ++j) {
            std::string other = fields[j].name;
            for (auto& c : other) {
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            }
            if (other == name) return fail(1400, f.name);
        }
        char type = f.type >= 'a' && f.type <= 'z' ? static_cast<char>(f.type - 32) : f.type;
        int width = f.width, dec = f.decimals;
        std::uint8_t flags = 0;
        switch (type) {
            case 'C':
                if (width < 1 || width > 254) return fail(1100, f.name);
                dec = 0;
                break;
            case 'N':
                // Decimals need the point and one digit before it: width 4 allows 2 decimals
                // ("1.25") but not 3. For D, L, B and M the width and decimals given are replaced
                // by fixed ones.
                if (width < 1 || width > 20 || dec < 0 || (dec > 0 && dec > width - 2))
                    return fail(1100, f.name);
                break;
            case 'D':
                width = 8, dec = 0;
                break;
            case 'L':
                width = 1, dec = 0;
                break;
            case 'B':
                flags = 0x04;  // binary: no code page translation
                [[fallthrough]];
            case 'M':
                // B and M are both stored as type M with a block number of ten digits; only the
                // flag set above tells them apart when ParseHeader fills binary_.
                type = 'M', width = 10, dec = 0, memo = true;
                break;
            default:
                return fail(err::kReplaceType, f.name);
        }
        std::uint8_t* d = hdr.data() + 32 + 32 * i;
        std::memcpy(d, name.data(), name.size());
        d[11] = static_cast<std::uint8_t>(type);
        // The offset is stored before the width is added. Fields of 6 and 12 bytes get offsets 1
        // and 7, and recSize ends at 19.
        PutLe32(d + 12, recSize);
        d[16] = static_cast<std::uint8_t>(width);
        d[17] = static_cast<std::uint8_t>(dec);
        d[18] = flags;
        recSize += static_cast<std::uint32_t>(width);
    }
    // The header has two bytes for the record size, so a larger one could not be stored.
    if (recSize > 65535) return fail(3000, path);
    hdr[0] = memo ? 0xF5 : 0x03;
    HeaderDate(hdr.data() + 1);
    PutLe16(hdr.data() + 8, static_cast<std::uint16_t>(hdr.size()));
    PutLe16(hdr.data() + 10, static_cast<std::uint16_t>(recSize));
    hdr[29] = 0x03;  // Windows ANSI
    hdr.back() = 0x0D;
    // The end-of-file mark is added after the header size was stored and is not counted in it:
    // with two fields the header says 97 and the file has 98 bytes.
    hdr.push_back(0x1A);
    // An existing file is replaced only while no handle has it open: cutting a table that another
    // work area or process reads would pull the records from under it.
    // The file is closed, and its open mark given back, before a failure is reported.
    auto write = [&]() -> std::pair<int, std::string> {
        File f;
        if (f.Open(path, true, true, false) != 0) return {err::kFileCreate, path};
        if (!f.Lock(kOpenMarker, 1, true, false) || !f.MarkOpenMode(true)) {
            int e = f.LastErrno();
            return {err::kOs, OsErrorDetail((e == EAGAIN || e == EACCES) ? kSharingViolation : OsCode(e))};
        }
        if (!f.Truncate(0) || !f.WriteAt(hdr.data(), hdr.size(), 0)) return {err::kFileCreate, path};
        if (memo && MemoFile::Create(MemoFileName(path)) != 0) return {err::kFileCreate, MemoFileName(path)};
        return {0, {}};
    };
    auto [code, detail] = write();
    return code == 0 || fail(code, detail);
}

// --- Open / close ----------------------------------------------------------------------------------

bool Table::Open(const std::string& path, bool exclusive, bool readOnly, std::string_view alias) {
    ReportGate gate(*this);
    // The object may be reused: a table still open is flushed, unlocked and closed before the new
    // file is touched, even if opening that one then fails.
    Close();
    lastOsError_ = 0;
    if (int e = dbf_.Open(path, !readOnly)) {
        lastOsError_ = OsCode(e);
        ReportError(err::kFileOpen, path);
        return false;
    }
    // Asking for both exclusive and read-only gives a shared read-only handle.
    exclusive_ = exclusive && !readOnly;
    readOnly_ = readOnly;
    path_ = path;
    if (!dbf_.Lock(kOpenMarker, 1, exclusive_, false) || !dbf_.MarkOpenMode(exclusive_)) {
        // The errno is fetched before Close, which could replace it. EAGAIN and EACCES are both
        // taken to mean that another handle holds the lock.
        int e = dbf_.LastErrno();
        dbf_.Close();
        lastOsError_ = (e == EAGAIN || e == EACCES) ? kSharingViolation : OsCode(e);
        ReportError(err::kOs, OsErrorDetail(lastOsError_));
        return false;
    }
    if (!ParseHeader()) {
        dbf_.Close();
        ReportError(err::kBadHeader, path);
        return false;
    }
    // MaxRecords below needs the sizes from ParseHeader as well as the ranges chosen here, so
    // these three steps have to keep this order.
    ChooseLockSchemes((dbf_.Map()[28] & 0x01) != 0);
    if (GetLe32(dbf_.Map() + 4) > MaxRecords()) {
        // Records beyond the lock range could be changed under another handle's file lock.
        dbf_.Close();
        ReportError(err::kBadHeader, path + ": mehr Datensätze, als sich sperren lassen (höchstens " +
                                         std::to_string(MaxRecords()) + ")");
        return false;
    }
    bool wantMemo = HasMemoVersion(version_);
    for (const auto& f : layout_.fields) {
        if (f.type == 'M') wantMemo = true;
    }
    if (wantMemo) {
        std::string mp = MemoFileName(path);
        // The case of the memo file's extension may differ from the table's: with "k.fpt" missing,
        // "k.FPT" is tried. If neither exists, the first name stays and appears in the error.
        if (::access(mp.c_str(), F_OK) != 0) {
            std::string alt = mp;
            std::size_t dot = alt.find_last_of('.');
            alt.replace(dot, std::string::npos, mp.substr(dot) == ".FPT" ? ".fpt" : ".FPT");
            if (::access(alt.c_str(), F_OK) == 0) mp = alt;
        }
        bool anyMemoField = std::any_of(layout_.fields.begin(), layout_.fields.end(),
                                        [](const FieldDesc& f) { return f.type == 'M'; });
        int e = memo_.Open(mp, !readOnly);
        memo_.SetShared(!exclusive_);
        // Without a memo field it was only the version byte that asked for the file, and the table
        // opens without it. A positive e is an errno; a negative one is reported as a bad memo
        // format.
        if (e != 0 && anyMemoField) {
            dbf_.Close();
            lastOsError_ = e > 0 ? OsCode(e) : 0;
            ReportError(e > 0 ? err::kFileOpen : err::kMemoFormat, mp);
            return false;
        }
    }
    // Both buffers hold exactly recordSize bytes while the table is open; AppendBlank lengthens
    // scratch_ by one byte only for its write.
    buffer_.assign(layout_.recordSize, ' ');
    scratch_.assign(layout_.recordSize, ' ');
    // The table is registered before the loop because the loop looks it up by alias. If another
    // table already answers to KUNDEN, this one tries KUNDEN_1, then KUNDEN_2, until the lookup
    // returns this table.
    workArea_ = env_.Register(this);
    alias_ = alias.empty() ? BaseAlias(path) : std::string(alias);
    for (int n = 1; env_.ByAlias(alias_) != this; ++n) {
        alias_ = (alias.empty() ? BaseAlias(path) : std::string(alias)) + "_" + std::to_string(n);
    }
    // An empty table is no error: GoTop leaves it at EOF and Open still succeeds.
    GoTop();
    return true;
}

bool Table::ParseHeader() {
    std::uint64_t size = dbf_.Size();
    if (size < 33 || !dbf_.EnsureMapped(33)) return false;
    const std::uint8_t* h = dbf_.Map();
    version_ = h[0];
    switch (version_) {
        case 0x03:
        case 0x83:
        case 0xF5:
        case 0x30:
        case 0x31:
        case 0x8B:
        case 0xFB:
            break;
        default:
            return false;
    }
    std::uint32_t count = GetLe32(h + 4);
    headerSize_ = GetLe16(h + 8);
    std::uint16_t recSize = GetLe16(h + 10);
    codePage_ = h[29];
    // Byte 15 marks an enciphered table, with the check value before it and the salt behind it, as
    // WriteCryptHeader lays them out. keyed_ starts false and becomes true only through a
    // password.
    encrypted_ = h[15] == 1;
    keyed_ = false;
    std::memcpy(check_, h + 12, sizeof check_);
    std::memcpy(salt_, h + 16, sizeof salt_);
    if (headerSize_ < 33 || headerSize_ > size || recSize < 2) return false;
    if (!dbf_.EnsureMapped(headerSize_)) return false;
    // EnsureMapped may have moved the mapping, so the pointer is taken again.
    h = dbf_.Map();
    layout_ = RecordLayout{};
    binary_.clear();
    // Offsets are summed up from the widths, starting behind the deletion flag; those stored in
    // the field entries are not used. The sum may end below recSize, but a field reaching past it
    // fails the parse.
    std::uint32_t offset = 1;
    for (std::uint32_t pos = 32; pos + 32 <= headerSize_ && h[pos] != 0x0D; pos += 32) {
        const std::uint8_t* d = h + pos;
        FieldDesc f;
        std::size_t n = 0;
        // A name ends at a zero, a blank or after ten characters. FieldDesc::name has 11 zeroed
        // bytes, so it stays terminated.
        while (n < 10 && d[n] && d[n] != ' ')
            ++n;
        if (n == 0) return false;
        for (std::size_t k = 0; k < n; ++k) {
            char c = static_cast<char>(d[k]);
            f.name[k] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
        }
        f.type = static_cast<char>(d[11]);
        unsigned width = d[16], dec = d[17];
        if (f.type == 'C') {
            width += dec * 256;  // long character fields keep the high byte in "decimals"
            dec = 0;
        }
        if (f.type == 'F') f.type = 'N';
        // Memo references of four bytes are binary block numbers, those of ten bytes decimal text;
        // MemoBlockIn reads both. A width of zero would put two fields at the same offset.
        if (width == 0 || (f.type == 'D' && width != 8) || (f.type == 'L' && width != 1) ||
            (f.type == 'M' && width != 10 && width != 4) || width > 0xFFFF) {
            return false;
        }
        f.offset = static_cast<std::uint16_t>(offset);
        f.width = static_cast<std::uint8_t>(width > 255 ? 255 : width);
        f.decimals = static_cast<std::uint8_t>(dec);
        offset += width;
        // FieldDesc keeps the width in one byte, so wider fields are refused: a C field with 44 in
        // the width byte and 1 in the decimals byte is 300 wide and fails here.
        if (offset > recSize || width > 255) return false;
        layout_.fields.push_back(f);
        // binary_ runs parallel to layout_.fields, so both must be extended together.
        binary_.push_back(f.type == 'M' && (d[18] & 0x04) != 0);
    }
    if (layout_.fields.empty()) return false;
    layout_.recordSize = recSize;
    // A file shorter than its records is truncated: refuse it rather than read past its end.
    // Appends write the record before the count, so a count read after the size was taken may
    // be ahead of it: look at the size once more before refusing.
    if (std::uint64_t(headerSize_) + std::uint64_t(count) * recSize > size &&
        std::uint64_t(headerSize_) + std::uint64_t(count) * recSize > dbf_.Size())
        return false;
    return true;
}

void Table::Close() {
    ReportGate gate(*this);
    // Closing a closed table does nothing, so Open and the destructor need not ask first.
    if (!dbf_.IsOpen()) return;
    // The pending record goes out while its locks, the index and the key are still there. The
    // index is flushed and dropped before UnlockAll, so its changes are written before the record
    // locks are given back.
    Flush();
    if (index_) index_->Flush();
    index_.reset();
    UnlockAll();
    filter_.reset();
    queryText_.clear();
    evalExpr_.reset();
    evalText_.clear();
    memo_.SetKey(nullptr);
    memo_.Close();
    dbf_.Close();
    // The key is overwritten only after the memo file has been told to drop it.
    WipeKey(key_);
    encrypted_ = keyed_ = false;
    env_.Unregister(workArea_);
    workArea_ = 0;
    recNo_ = 0;
    // With both flags set there is no current record; the GoTop in a later Open clears them if it
    // finds one.
    eof_ = bof_ = true;
    dirty_ = appendPending_ = autoLocked_ = false;
}

// --- Index layer ---------------------------------------------------------------------------------

void Table::AttachIndex(std::unique_ptr<IndexHooks> index) {
    ReportGate gate(*this);
    // A pending change is written while the old index, if any, is still attached and can learn of
    // it. The lock scheme below changes only while no lock is held: UnlockBytes goes by the same
    // flags as LockBytes, and a change in between would make it release a byte that was never
    // taken.
    Flush();
    // A table that gets its index now takes the structural locks as well (still the plain
    // ones too, for the handles that opened it without one).
    if (index && locks_.empty() && !fileLocked_) structuralLocks_ = true;
    index_ = std::move(index);
}

std::unique_ptr<IndexHooks> Table::DetachIndex() {
    ReportGate gate(*this);
    // Flushed first so that the index leaves with the keys of the current record. Afterwards
    // Order() is 0 and navigation follows the record numbers.
    Flush();
    return std::move(index_);
}

// --- Records in the file ---------------------------------------------------------------------------

std::uint32_t Table::RecordCount() {
    // The count comes from the mapped header on each call, so records that other handles append
    // are noticed, and the mapping is extended to cover them.
    if (!dbf_.IsOpen() || !dbf_.EnsureMapped(32)) return 0;
    std::uint32_t count = GetLe32(dbf_.Map() + 4);
    std::uint64_t need = std::uint64_t(headerSize_) + std::uint64_t(count) * layout_.recordSize;
    if (need > dbf_.MapSize() && !dbf_.EnsureMapped(static_cast<std::size_t>(need))) {
        // Another handle changed the header behind a shorter file: count what is there.
        std::uint64_t size = dbf_.Size();
        // With a header of 97 bytes, records of 20 and a file of 150 bytes this gives (150 - 97) /
        // 20 = 2; a partial record at the end does not count.
        count =
            size > headerSize_ ? static_cast<std::uint32_t>((size - headerSize_) / layout_.recordSize) : 0;
    }
    return count;
}

const std::uint8_t* Table::StoredRecord(std::uint32_t recNo) {
    // Returns a pointer into the mapping, with the bytes still enciphered if the table is. A call
    // that extends or drops the mapping can make it invalid, so callers copy the record or finish
    // with it first.
    if (recNo == 0 || !dbf_.IsOpen()) return nullptr;
    std::uint64_t off = std::uint64_t(headerSize_) + std::uint64_t(recNo - 1) * layout_.recordSize;
    std::uint64_t end = off + layout_.recordSize;
    // The record count is asked only for a record outside the current mapping; one already mapped
    // costs no more than this comparison.
    if (end > dbf_.MapSize()) {
        if (recNo > RecordCount()) return nullptr;
        if (!dbf_.EnsureMapped(static_cast<std::size_t>(end))) return nullptr;
    }
    return dbf_.Map() + off;
}

bool Table::ReadRecord(std::uint32_t recNo, std::uint8_t* buffer) {
    const std::uint8_t* p = StoredRecord(recNo);
    if (!p) return false;
    std::memcpy(buffer, p, layout_.recordSize);
    Crypt(recNo, buffer);
    return true;
}

void Table::Crypt(std::uint32_t recNo, std::uint8_t* image) const {
    // Enciphering and deciphering are the same step, so this call serves for reading and for
    // writing. The record number takes part in it: an image must be treated with the number under
    // which it is stored.
    if (keyed_) CryptRecord(key_, recNo, image, layout_.recordSize);
}

bool Table::Visible(std::uint32_t recNo) {
    if (filter_ && !filter_->Test(recNo)) return false;
    if (!env_.showDeleted) {
        // The deletion flag is tested in the stored bytes without deciphering them, so it has to
        // stay plain in enciphered tables too.
        const std::uint8_t* p = StoredRecord(recNo);
        if (!p || p[0] == '*') return false;
    }
    return true;
}

void Table::SetEof() {
    // EOF is one past the last record and has a blank buffer, so the getters do not go on showing
    // the record just left.
    recNo_ = RecordCount() + 1;
    std::fill(buffer_.begin(), buffer_.end(), ' ');
    eof_ = true;
}

bool Table::Load(std::uint32_t recNo) {
    const std::uint8_t* p = StoredRecord(recNo);
    if (!p) {
        // A failed load gives up the old position; a caller that wants to stay must remember it,
        // as Skip does.
        SetEof();
        return false;
    }
    // The buffer is a copy: changes made to the file by others show only after another load, and
    // edits stay here until Flush.
    std::memcpy(buffer_.data(), p, layout_.recordSize);
    Crypt(recNo, buffer_.data());
    recNo_ = recNo;
    eof_ = bof_ = false;
    return true;
}

// --- Navigation --------------------------------------------------------------------------------

bool Table::LocateFrom(std::uint32_t start, int dir) {
    // Loads the nearest visible record in direction dir, start itself included. When none is
    // found, position and buffer stay as they were and the caller decides what that means.
    std::uint32_t count = RecordCount();
    std::uint32_t r = start;
    if (filter_ && r >= 1 && r <= count) {
        // NextSet and PrevSet return 0 for none, which also keeps the loop below from running. The
        // bitmap can be larger than the record count, so a hit beyond the count is turned into
        // none as well.
        r = dir > 0 ? filter_->NextSet(r) : filter_->PrevSet(r);
        if (r > count) r = 0;
    }
    while (r >= 1 && r <= count && !Visible(r)) {
        // Stepping down from record 1 gives 0, and the range test ends the loop before anything is
        // read.
        r = dir > 0 ? r + 1 : r - 1;
        if (filter_ && r >= 1 && r <= count) r = dir > 0 ? filter_->NextSet(r) : filter_->PrevSet(r);
    }
    if (r >= 1 && r <= count) return Load(r);
    return false;
}

bool Table::GoTop() {
    ReportGate gate(*this);
    if (!IsOpen()) return false;
    Flush();
    bool ok;
    if (Order() > 0) {
        // With an order selected the index alone picks the record, and 0 means it has none to
        // offer. Visible is asked only in record order.
        std::uint32_t r = index_->Top();
        ok = r && Load(r);
    } else {
        ok = LocateFrom(1, +1);
    }
    if (!ok) {
        // Without a record to stand on, the table is at EOF and BOF at once.
        SetEof();
        bof_ = true;
    }
    return ok;
}

bool Table::GoBottom() {
    ReportGate gate(*this);
    if (!IsOpen()) return false;
    Flush();
    bool ok;
    if (Order() > 0) {
        std::uint32_t r = index_->Bottom();
        ok = r && Load(r);
    } else {
        ok = LocateFrom(RecordCount(), -1);
    }
    if (!ok) {
        SetEof();
        bof_ = true;
    }
    return ok;
}

bool Table::Go(std::uint32_t recNo) {
    ReportGate gate(*this);
    if (!IsOpen()) return false;
    Flush();
    // Neither the filter nor the deletion flag is looked at, so each stored record can be reached
    // by its number.
    if (recNo >= 1 && recNo <= RecordCount() && Load(recNo)) {
        // The index moves to this record's key, so that a following Skip goes on from here in
        // index order.
        if (Order() > 0) index_->Sync(RecordView{buffer_.data(), recNo_});
        return true;
    }
    SetEof();
    return false;
}

bool Table::Skip(int count) {
    if (!IsOpen()) return false;
    // The plain walk in record order, the hottest path of all, reports nothing and goes without
    // the gate; a pending write reports once its lock is given back, the index after its own.
    if (dirty_ || appendPending_) {
        ReportGate gate(*this);
        Flush();
    }
    if (count == 0) {
        // Skip(0) reads the current record from the file again, which picks up changes made by
        // other handles.
        if (!eof_) Load(recNo_);
        return !eof_;
    }
    if (eof_) {
        // Going back from EOF, the step onto the last record counts as one: Skip(-1) stops there,
        // Skip(-2) goes on to the one before.
        if (count > 0) return false;
        if (!GoBottom()) return false;
        ++count;
        if (count == 0) return true;
    }
    const bool ordered = Order() > 0;
    // Kept for the case that a failed Load on the way back has sent the table to EOF.
    const std::uint32_t start = recNo_;
    // Running out of records ends at EOF, however many steps were done: Skip(5) from record 8 of
    // 10 does not stop on record 10.
    while (count > 0) {
        std::uint32_t next = ordered ? index_->Next() : 0;
        if (!ordered) {
            if (!LocateFrom(recNo_ + 1, +1)) {
                SetEof();
                return false;
            }
        } else if (!next || !Load(next)) {
            SetEof();
            return false;
        }
        --count;
    }
    while (count < 0) {
        std::uint32_t prev = ordered ? index_->Prev() : 0;
        bool moved = ordered ? (prev && Load(prev)) : (recNo_ > 1 && LocateFrom(recNo_ - 1, -1));
        if (!moved) {
            // Ran off the beginning: stay on the first record with BOF set.
            std::uint32_t here = recNo_;
            // In index order Top takes the index back to its first key. In record order recNo_ is
            // still the last record reached: Skip(-5) from record 3 ends on record 1.
            if (ordered) {
                std::uint32_t r = index_->Top();
                if (r) Load(r);
            } else if (here >= 1 && here <= RecordCount()) {
                Load(here);
            } else {
                // here lies beyond the count only after a failed Load; then the record the call
                // began on comes back.
                Load(start);
            }
            // Load clears bof_, so the flag can be set only now.
            bof_ = true;
            return false;
        }
        ++count;
    }
    return true;
}

// --- Orders ----------------------------------------------------------------------------------------

int Table::Order() const {
    return index_ ? index_->CurrentOrder() : 0;
}

bool Table::SetOrder(int order) {
    ReportGate gate(*this);
    if (!IsOpen()) return false;
    Flush();
    if (order == 0) {
        // Order 0 is record order; the current record does not change.
        if (index_) index_->SelectOrder(0);
        return true;
    }
    if (!index_ || !index_->SelectOrder(order)) {
        ReportError(5700, std::to_string(order));
        return false;
    }
    // Places the index on the current record's key, so that Skip continues from it. At EOF there
    // is no record to look up.
    if (!eof_) index_->Sync(RecordView{buffer_.data(), recNo_});
    return true;
}

bool Table::SetOrderByName(std::string_view tag) {
    ReportGate gate(*this);
    // A table without an index and an unknown tag both give 0, and so the same error.
    int n = index_ ? index_->TagByName(tag) : 0;
    if (n == 0) {
        ReportError(5700, tag);
        return false;
    }
    return SetOrder(n);
}

bool Table::Seek(const Value& key) {
    ReportGate gate(*this);
    return Seek(key, env_.softSeek);
}

bool Table::Seek(const Value& key, bool softSeek) {
    ReportGate gate(*this);
    if (!IsOpen()) return false;
    Flush();
    if (Order() == 0) {
        ReportError(5700, "0");
        return false;
    }
    IndexHooks::SeekResult r = index_->Seek(key, softSeek);
    // The index may offer a record without having found the key, as a soft seek does: the table
    // then stands on that record while the result is false. Without any record it goes to EOF.
    if (r.recNo && Load(r.recNo)) return r.found;
    SetEof();
    return false;
}

bool Table::SetScope(const Value& low, const Value& high) {
    ReportGate gate(*this);
    if (Order() == 0) {
        ReportError(5700, "0");
        return false;
    }
    Flush();
    // Only an empty character value counts as open. ("10", "") passes "10" as both bounds, ("",
    // "20") has no lower bound, and ("", "") removes the scope.
    bool highOpen = high.type == ValueType::Character && high.text.empty();
    // An empty high bound covers every key that begins with the low one.
    const Value* hi = highOpen ? &low : &high;
    bool lowOpen = low.type == ValueType::Character && low.text.empty();
    if (lowOpen && highOpen) {
        index_->ClearScope();
        return true;
    }
    int code = index_->SetScope(lowOpen ? nullptr : &low, hi);
    if (code != 0) {
        ReportError(code, "");
        return false;
    }
    return true;
}

bool Table::ClearScope() {
    ReportGate gate(*this);
    if (Order() == 0) return false;
    index_->ClearScope();
    return true;
}

std::uint32_t Table::KeyCount() {
    ReportGate gate(*this);
    if (Order() == 0) {
        // Without order and filter this is the count from the header, deleted records included.
        // With a filter each record is tested through Visible.
        if (!HasFilter()) return RecordCount();
        std::uint32_t n = 0, count = RecordCount();
        for (std::uint32_t r = 1; r <= count; ++r)
            n += Visible(r);
        return n;
    }
    return index_->KeyCount();
}

bool Table::CurrentKey(Value& key) {
    ReportGate gate(*this);
    return Order() > 0 && !eof_ && index_->CurrentKey(key);
}

bool Table::IndexFlip() {
    ReportGate gate(*this);
    if (Order() == 0) return false;
    index_->Flip();
    return true;
}

bool Table::IsIndexFlipped() const {
    return Order() > 0 && index_->IsDescending();
}

// --- Fields ------------------------------------------------------------------------------------------

std::uint32_t Table::MemoBlockSize() const {
    return memo_.IsOpen() ? memo_.BlockSize() : MemoFile::kDefaultBlockSize;
}

bool Table::FieldIsBinary(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < binary_.size() &&
           binary_[static_cast<std::size_t>(index)];
}

int Table::FieldOrReport(std::string_view name) {
    int i = layout_.Find(name);
    if (i < 0) ReportError(err::kFieldNotFound, name);
    return i;
}

bool Table::WritableOrReport() {
    if (!dbf_.IsOpen()) {
        ReportError(err::kWorkArea, "");
        return false;
    }
    if (readOnly_) {
        ReportError(err::kReadOnly, path_);
        return false;
    }
    // Without the key the buffer holds enciphered bytes, and storing it with a new field value
    // would mix plain and enciphered text in one record. Only writing is refused here.
    if (encrypted_ && !keyed_) {
        ReportError(err::kOpenMode, path_);
        return false;
    }
    return true;
}

// The field codes, shared by the current record and the images of ImageFields.
namespace {
std::string_view RawField(const std::uint8_t* rec, const FieldDesc& f) {
    // The view includes the padding and is valid only as long as rec is.
    return std::string_view(reinterpret_cast<const char*>(rec + f.offset), f.width);
}

bool IsTrueLetter(char c) {
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

double DecodeDouble(const std::uint8_t* rec, const FieldDesc& f) {
    std::string_view raw = RawField(rec, f);
    switch (f.type) {
        case 'D': {
            double d;  // the empty date reads as 0 like 30.12.1899 (IsEmptyDate tells them apart)
            return ParseDbfDate(raw, d) && !IsEmptyDateDays(d) ? d : 0;
        }
        case 'L':
            return IsTrueLetter(raw[0]) ? 1 : 0;
        case 'M':
            return 0;
        // Character fields come here as well as N fields, so digits kept as text read as a number.
        default:
            return ParseDbfNumber(raw);
    }
}

std::int32_t LongOf(double d) {
    // The cast would be undefined outside the range of a 32-bit integer, and the negated test also
    // catches NaN. Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (!(d > -2147483648.0 && d < 2147483648.0)) return 0;
    return static_cast<std::int32_t>(d);
}

bool DecodeLogical(const std::uint8_t* rec, const FieldDesc& f) {
    // T, t, Y and y are true; F, a blank and ? all read as false. The type of the field is not
    // checked, so in a C field the first character decides.
    return IsTrueLetter(static_cast<char>(rec[f.offset]));
}

double DecodeDate(const std::uint8_t* rec, const FieldDesc& f) {
    return DecodeDouble(rec, f);
}

bool IsBlankField(const std::uint8_t* rec, const FieldDesc& f) {
    std::string_view raw = RawField(rec, f);
    // In DBF files ? stands for a logical value not yet set, so it counts as blank like a space.
    if (f.type == 'L' && !raw.empty() && raw[0] == '?') return true;
    for (char c : raw)
        if (c != ' ' && c != '\0') return false;
    return true;
}
}  // namespace

bool Table::EncodeAnsi(std::uint8_t* rec, const FieldDesc& f, std::string_view v, std::string_view field) {
    std::uint8_t* p = rec + f.offset;
    switch (f.type) {
        case 'N':
            // The text is turned into a number first, so it is stored in the field's own width and
            // decimals, and refused if it does not fit.
            return EncodeDouble(rec, f, ParseDbfNumber(v), field);
        case 'D': {
            double d;
            // Only the first 8 characters count, so a time behind the date is ignored; shorter
            // text is padded to the 8 characters of a stored date.
            std::string s(v.substr(0, std::min<std::size_t>(v.size(), 8)));
            s.resize(8, ' ');
            if (!ParseDbfDate(s, d)) {
                ReportError(err::kInvalidDate, v);
                return false;
            }
            FormatDbfDate(d, reinterpret_cast<char*>(p));
            return true;
        }
        case 'L':
            // The first letter decides: "true" and "Yes" give T, an empty text or another letter
            // gives F.
            p[0] = (!v.empty() && IsTrueLetter(v[0])) ? 'T' : 'F';
            return true;
        default: {
            // Text wider than the field is cut without a report and shorter text is padded: in a
            // field of 5, "Rechnung" becomes "Rechn" and "ab" gets three blanks.
            std::size_t n = std::min<std::size_t>(v.size(), f.width);
            std::memcpy(p, v.data(), n);
            std::memset(p + n, ' ', f.width - n);
            return true;
        }
    }
}

bool Table::EncodeDouble(std::uint8_t* rec, const FieldDesc& f, double v, std::string_view field) {
    char* p = reinterpret_cast<char*>(rec + f.offset);
    switch (f.type) {
        case 'N': {
            // A number that does not fit would be stored as "*" (which every reader takes for a
            // lost value): the field keeps what it held and the caller is told.
            char text[256];
            if (!std::isfinite(v) || !FormatDbfNumber(v, f.width, f.decimals, text)) {
                ReportError(err::kFieldExtent, field);
                return false;
            }
            // The number was formatted in a separate buffer, so the record changes only once the
            // whole text is known to fit.
            std::memcpy(p, text, f.width);
            return true;
        }
        case 'D': {
            // Day 0 is 30.12.1899 and earlier days are dates too; days outside the years 1 to
            // 9999 are refused rather than stored as the empty date, which only kEmptyDate
            // (or ReplaceEmpty) writes.
            char text[8];
            // A time of day is removed with floor and not by cutting towards zero, so that it also
            // works before day 0: 45000.75 stores day 45000 and -0.25 stores day -1.
            if (!(IsEmptyDateDays(v) || std::isfinite(v)) ||
                !FormatDbfDate(IsEmptyDateDays(v) ? v : std::floor(v), text)) {
                ReportError(err::kInvalidDate, field);
                return false;
            }
            std::memcpy(p, text, sizeof text);
            return true;
        }
        case 'L':
            *p = v != 0 ? 'T' : 'F';
            return true;
        // Character and memo fields take no number through this call; it is refused rather than
        // formatted as text.
        default:
            ReportError(err::kReplaceType, field);
            return false;
    }
}

bool Table::NumberFits(int field, double v) const {
    // A field that does not exist or is not numeric has no limit to break, so the answer is true.
    if (field < 0 || field >= FieldCount()) return true;
    const FieldDesc& f = FieldAt(field);
    if (f.type != 'N') return true;
    if (!std::isfinite(v)) return false;
    // A number a whole digit below the room left of the point fits however it rounds; only
    // the others are formatted to see.
    int room = f.width - (f.decimals > 0 ? f.decimals + 1 : 0) - (v < 0 ? 1 : 0);
    // A field N 12,2 has 12 - 3 = 9 places left of the point, 8 for a negative number. A positive
    // value below 10^8 needs eight digits, and rounding up to 100000000.00 still takes only nine.
    // From 10^8 on the formatter decides.
    static constexpr double kPowers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
    if (room >= 2 && room <= 15 && std::fabs(v) < kPowers[room - 1]) return true;
    char text[256];
    return FormatDbfNumber(v, f.width, f.decimals, text);
}

std::string Table::GetAnsi(std::string_view field) {
    ReportGate gate(*this);
    int i = FieldOrReport(field);
    if (i < 0) return {};
    const FieldDesc& f = layout_.fields[static_cast<std::size_t>(i)];
    if (f.type == 'M') {
        // A failed read has already been reported by GetMemo and gives an empty string here.
        std::string s;
        GetMemo(field, s);
        return s;
    }
    return std::string(RawField(buffer_.data(), f));
}

std::string Table::GetString(std::string_view field) {
    ReportGate gate(*this);
    return rtl::Cp1252ToUtf8(GetAnsi(field));
}

std::string Table::GetTrimString(std::string_view field) {
    ReportGate gate(*this);
    std::string s = GetAnsi(field);
    // Only the end is trimmed, so the leading blanks of a right-aligned number stay.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0'))
        s.pop_back();
    return rtl::Cp1252ToUtf8(s);
}

double Table::GetDouble(std::string_view field) {
    ReportGate gate(*this);
    int i = FieldOrReport(field);
    return i < 0 ? 0 : DecodeDouble(buffer_.data(), FieldAt(i));
}

std::int32_t Table::GetLong(std::string_view field) {
    ReportGate gate(*this);
    return LongOf(GetDouble(field));
}

bool Table::GetLogical(std::string_view field) {
    ReportGate gate(*this);
    int i = FieldOrReport(field);
    return i >= 0 && DecodeLogical(buffer_.data(), FieldAt(i));
}

double Table::GetDate(std::string_view field) {
    ReportGate gate(*this);
    int i = FieldOrReport(field);
    return i < 0 ? 0 : DecodeDate(buffer_.data(), FieldAt(i));
}

bool Table::IsEmptyDate(std::string_view field) {
    ReportGate gate(*this);
    int i = FieldOrReport(field);
    if (i < 0) return false;
    const FieldDesc& f = FieldAt(i);
    if (f.type != 'D') return false;
    double d;
    // The result is not needed: for text that is no date, d holds the empty date.
    ParseDbfDate(RawField(buffer_.data(), f), d);
    return IsEmptyDateDays(d);
}

std::string Table::GetDateString(std::string_view field) {
    ReportGate gate(*this);
    int i = FieldOrReport(field);
    // An unknown field still gives eight characters, the length of a date text.
    if (i < 0) return std::string(8, ' ');
    const FieldDesc& f = layout_.fields[static_cast<std::size_t>(i)];
    if (f.type != 'D') {
        double v = GetDouble(field);  // date-times in N fields: 0 is none
        return DtoS(v == 0 ? kEmptyDate : v);
    }
    double d;
    ParseDbfDate(std::string_view(reinterpret_cast<const char*>(buffer_.data() + f.offset), 8), d);
    return DtoS(d);
}

Value Table::GetValue(int fieldIndex) {
    ReportGate gate(*this);
    // A wrong index gives a default Value without a report, unlike an unknown name in the calls by
    // name.
    if (fieldIndex < 0 || fieldIndex >= FieldCount()) return {};
    const FieldDesc& f = layout_.fields[static_cast<std::size_t>(fieldIndex)];
    switch (f.type) {
        case 'N':
            return Value::Num(DecodeDouble(buffer_.data(), f));
        case 'D': {
            double d;
            ParseDbfDate(RawField(buffer_.data(), f), d);  // the empty date also for text that is no date
            return Value::DateDays(d);
        }
        case 'L':
            return Value::Bool(DecodeLogical(buffer_.data(), f));
        case 'M': {
            std::string s;
            GetMemo(f.name, s);
            return Value::Str(std::move(s));
        }
        default:
            return Value::Str(std::string(RawField(buffer_.data(), f)));
    }
}

bool Table::ReplaceAnsi(std::string_view field, std::string_view v) {
    ReportGate gate(*this);
    if (!WritableOrReport()) return false;
    int i = FieldOrReport(field);
    if (i < 0) return false;
    // At EOF there is no record that the buffer could be written to.
    if (eof_) {
        ReportError(err::kWriteRecNo, field);
        return false;
    }
    const FieldDesc& f = layout_.fields[static_cast<std::size_t>(i)];
    // A memo field holds a block number in the record, so its text must go to the memo file and
    // not through EncodeAnsi.
    if (f.type == 'M') return PutMemo(field, v);
    if (!EncodeAnsi(buffer_.data(), f, v, field)) return false;
    // So far only the buffer has changed; the file and the index follow at the next Flush. A value
    // refused above leaves the flag as it was.
    dirty_ = true;
    return true;
}

bool Table::ReplaceString(std::string_view field, std::string_view utf8) {
    ReportGate gate(*this);
    // Find is used instead of FieldOrReport, so that an unknown name is reported once, by
    // ReplaceAnsi.
    int i = layout_.Find(field);
    if (i >= 0 && layout_.fields[static_cast<std::size_t>(i)].type == 'M') return PutMemoText(field, utf8);
    return ReplaceAnsi(field, ToAnsi(utf8));
}

bool Table::ReplaceDouble(std::string_view field, double v) {
    ReportGate gate(*this);
    if (!WritableOrReport()) return false;
    int i = FieldOrReport(field);
    if (i < 0) return false;
    if (eof_) {
        ReportError(err::kWriteRecNo, field);
        return false;
    }
    if (!EncodeDouble(buffer_.data(), FieldAt(i), v, field)) return false;
    dirty_ = true;
    return true;
}

bool Table::ReplaceLong(std::string_view field, std::int32_t v) {
    ReportGate gate(*this);
    return ReplaceDouble(field, v);
}

bool Table::ReplaceLogical(std::string_view field, bool v) {
    ReportGate gate(*this);
    int i = layout_.Find(field);
    // Checked first because EncodeAnsi would store the letter T or F as text in a C field. An
    // unknown name passes and is reported further down.
    if (i >= 0 && layout_.fields[static_cast<std::size_t>(i)].type != 'L') {
        ReportError(err::kReplaceType, field);
        return false;
    }
    return ReplaceAnsi(field, v ? "T" : "F");
}

bool Table::ReplaceDate(std::string_view field, double days) {
    ReportGate gate(*this);
    int i = layout_.Find(field);
    // Without this check an N field would accept the day count as an ordinary number.
    if (i >= 0 && layout_.fields[static_cast<std::size_t>(i)].type != 'D') {
        ReportError(err::kReplaceType, field);
        return false;
    }
    return ReplaceDouble(field, days);
}

bool Table::ReplaceDateString(std::string_view field, std::string_view yyyymmdd) {
    ReportGate gate(*this);
    int i = layout_.Find(field);
    if (i >= 0 && layout_.fields[static_cast<std::size_t>(i)].type != 'D') {
        ReportError(err::kReplaceType, field);
        return false;
    }
    return ReplaceAnsi(field, yyyymmdd);
}

bool Table::ReplaceEmpty(std::string_view field) {
    ReportGate gate(*this);
    int i = FieldOrReport(field);
    if (i < 0 || !WritableOrReport()) return false;
    const FieldDesc& f = layout_.fields[static_cast<std::size_t>(i)];
    if (f.type == 'M') return PutMemo(field, {});
    if (eof_) return false;
    // Blanks are written past the encoders. This leaves an N or L field blank, which ReplaceDouble
    // and ReplaceLogical cannot do.
    std::memset(buffer_.data() + f.offset, ' ', f.width);
    dirty_ = true;
    return true;
}

// --- Fields of a record image the caller keeps --------------------------------------------------------

const FieldDesc* ImageFields::Field(int field, bool memoAllowed) {
    if (field < 0 || field >= table_.FieldCount()) {
        // Field indexes count from 0, the number in the report from 1.
        table_.ReportError(err::kFieldNotFound, std::to_string(field + 1));
        return nullptr;
    }
    const FieldDesc& f = table_.FieldAt(field);
    if (f.type == 'M' && !memoAllowed) {
        table_.ReportError(err::kMemoRefRequired, f.name);
        return nullptr;
    }
    return &f;
}

// Like the current record's calls, a type check comes before the field's own code.
const FieldDesc* ImageFields::Typed(int field, char type) {
    // Memo fields are let through here, so that they too give kReplaceType for a wrong type and
    // not the memo error.
    const FieldDesc* f = Field(field, true);
    if (f && f->type != type) {
        table_.ReportError(err::kReplaceType, f->name);
        return nullptr;
    }
    return f;
}

std::string ImageFields::GetAnsi(int field) {
    const FieldDesc* f = Field(field, false);
    // The calls of ImageFields work on the caller's image: they do not set dirty_ and need no
    // current record. SetRecordBuffer takes a finished image into the table.
    return f ? std::string(RawField(image_, *f)) : std::string();
}

double ImageFields::GetDouble(int field) {
    const FieldDesc* f = Field(field, true);
    return f ? DecodeDouble(image_, *f) : 0;
}

std::int32_t ImageFields::GetLong(int field) {
    return LongOf(GetDouble(field));
}

bool ImageFields::GetLogical(int field) {
    const FieldDesc* f = Field(field, true);
    return f && DecodeLogical(image_, *f);
}

double ImageFields::GetDate(int field) {
    const FieldDesc* f = Field(field, true);
    return f ? DecodeDate(image_, *f) : 0;
}

bool ImageFields::IsBlank(int field) {
    const FieldDesc* f = Field(field, true);
    // An index out of range counts as blank, after the report made by Field.
    return !f || IsBlankField(image_, *f);
}

bool ImageFields::ReplaceAnsi(int field, std::string_view cp1252) {
    const FieldDesc* f = Field(field, false);
    // The table's own encoder is used, so the same rules hold as for the current record, and a
    // refused value leaves the image unchanged.
    return f && table_.EncodeAnsi(image_, *f, cp1252, f->name);
}

bool ImageFields::ReplaceString(int field, std::string_view utf8) {
    return ReplaceAnsi(field, Table::ToAnsi(utf8));
}

bool ImageFields::ReplaceDouble(int field, double v) {
    const FieldDesc* f = Field(field, true);
    return f && table_.EncodeDouble(image_, *f, v, f->name);
}

bool ImageFields::ReplaceLogical(int field, bool v) {
    const FieldDesc* f = Typed(field, 'L');
    return f && table_.EncodeAnsi(image_, *f, v ? "T" : "F", f->name);
}

bool ImageFields::ReplaceDate(int field, double days) {
    const FieldDesc* f = Typed(field, 'D');
    return f && table_.EncodeDouble(image_, *f, days, f->name);
}

bool ImageFields::ReplaceDateString(int field, std::string_view yyyymmdd) {
    const FieldDesc* f = Typed(field, 'D');
    return f && table_.EncodeAnsi(image_, *f, yyyymmdd, f->name);
}

bool ImageFields::ReplaceEmpty(int field) {
    const FieldDesc* f = Field(field, true);
    if (!f) return false;
    // A memo field may be blanked too: a blank reference means no memo. The memo file itself is
    // not touched.
    std::memset(image_ + f->offset, ' ', f->width);
    return true;
}

bool Table::SetRecordBuffer(const std::uint8_t* image, std::size_t size) {
    ReportGate gate(*this);
    if (!WritableOrReport()) return false;
    if (eof_ || size != layout_.recordSize) {
        ReportError(err::kWriteRecNo, path_);
        return false;
    }
    // The whole image replaces the buffer, deletion flag and memo references included. It has to
    // be plain, because WriteRecordImage enciphers it when it is written.
    std::memcpy(buffer_.data(), image, size);
    dirty_ = true;
    return true;
}

// --- Memos -------------------------------------------------------------------------------------------

namespace {
// Beyond every memo file (no digits give it): reads of it fail as damage.
constexpr std::uint32_t kDamagedMemoRef = 0xFFFFFFFFu;
}  // namespace

std::uint32_t Table::MemoBlockIn(const FieldDesc& f, const std::uint8_t* record) {
    const std::uint8_t* p = record + f.offset;
    // A reference of four bytes is binary, with the low byte first, and needs no parsing.
    if (f.width == 4) return GetLe32(p);
    std::uint32_t v = 0;
    for (int i = 0; i < f.width; ++i) {
        // Blanks and zero bytes before the number are skipped, and the first one behind it ends
        // it: eight blanks and "42" give 42. A field of blanks gives 0, which means no memo.
        std::uint8_t c = p[i];
        if (c == ' ' || c == 0) {
            if (v) break;
            continue;
        }
        // Anything but digits is a damaged reference: it reads as an error like one beyond the
        // memo file, never as "no memo".
        if (c < '0' || c > '9' || v > 429496728u) return kDamagedMemoRef;
        // v is at most 429496728 here, so the result is at most 4294967289. It neither overflows
        // nor reaches kDamagedMemoRef.
        v = v * 10 + (c - '0');
    }
    return v;
}

std::uint32_t Table::MemoBlock(const FieldDesc& f) const {
    return MemoBlockIn(f, buffer_.data());
}

void Table::SetMemoBlock(const FieldDesc& f, std::uint32_t block) {
    std::uint8_t* p = buffer_.data() + f.offset;
    if (f.width == 4) {
        PutLe32(p, block);
        return;
    }
    // Cleared first, so that no digit of a longer old number remains. Block 42 in ten bytes
    // becomes eight blanks and "42"; block 0 leaves the field blank, which reads back as no memo.
    std::memset(p, ' ', f.width);
    // Right-aligned decimal digits.
    for (int i = f.width - 1; i >= 0 && block; --i) {
        p[i] = static_cast<std::uint8_t>('0' + block % 10);
        block /= 10;
    }
}

bool Table::GetMemo(std::string_view field, std::string& bytes) {
    ReportGate gate(*this);
    // Cleared first, so that after a failure the caller does not hold the bytes of an earlier
    // memo.
    bytes.clear();
    int i = FieldOrReport(field);
    if (i < 0) return false;
    const FieldDesc& f = layout_.fields[static_cast<std::size_t>(i)];
    if (f.type != 'M') {
        ReportError(err::kMemoRefRequired, field);
        return false;
    }
    std::uint32_t block = MemoBlock(f);
    // Having no memo is a valid answer: true with empty bytes.
    if (block == 0) return true;
    if (!memo_.IsOpen() || !memo_.Read(block, bytes)) {
        bytes.clear();
        ReportError(err::kMemoFormat, memo_.Path());
        return false;
    }
    return true;
}

std::string Table::GetMemoText(std::string_view field) {
    ReportGate gate(*this);
    std::string s;
    // The result is not passed on: a damaged memo reads as empty text, and the report is the only
    // sign of it.
    GetMemo(field, s);
    return rtl::Cp1252ToUtf8(s);
}

std::uint32_t Table::GetMemoLength(std::string_view field) {
    ReportGate gate(*this);
    int i = FieldOrReport(field);
    if (i < 0) return 0;
    const FieldDesc& f = layout_.fields[static_cast<std::size_t>(i)];
    // 0 stands for no memo, for a field of another type and for a failure alike. An unknown field
    // and an unreadable memo are reported, a wrong type is not.
    if (f.type != 'M') return 0;
    std::uint32_t block = MemoBlock(f), len = 0;
    if (block == 0) return 0;
    if (!memo_.IsOpen() || !memo_.Length(block, len)) {
        ReportError(err::kMemoFormat, memo_.Path());
        return 0;
    }
    return len;
}

bool Table::PutMemo(std::string_view field, std::string_view bytes) {
    ReportGate gate(*this);
    if (!WritableOrReport()) return false;
    int i = FieldOrReport(field);
    if (i < 0) return false;
    const FieldDesc& f = layout_.fields[static_cast<std::size_t>(i)];
    if (f.type != 'M' || !memo_.IsOpen()) {
        ReportError(err::kMemoRefRequired, field);
        return false;
    }
    if (eof_) {
        ReportError(err::kWriteRecNo, field);
        return false;
    }
    // An empty memo is stored as no reference at all. The blocks used before stay in the memo file
    // until PackMemo leaves them out.
    if (bytes.empty()) {
        SetMemoBlock(f, 0);
        dirty_ = true;
        return true;
    }
    if (bytes.size() > MemoFile::kMaxLength) {
        ReportError(err::kMemoWrite, field);
        return false;
    }
    // Always fresh blocks: the record as stored keeps pointing to the old memo until the new
    // reference is committed, so an interruption in between leaves the acknowledged memo
    // whole, and a reference copied from another record never has that record's memo
    // overwritten.
    std::uint32_t block = 0;
    std::uint32_t type = binary_[static_cast<std::size_t>(i)] ? MemoFile::kTypeBinary : MemoFile::kTypeText;
    if (!memo_.Write(block, bytes.data(), static_cast<std::uint32_t>(bytes.size()), type)) {
        ReportError(err::kMemoWrite, memo_.Path());
        return false;
    }
    SetMemoBlock(f, block);
    dirty_ = true;
    return true;
}

bool Table::PutMemoText(std::string_view field, std::string_view utf8) {
    ReportGate gate(*this);
    return PutMemo(field, ToAnsi(utf8));
}

// --- Locks ---------------------------------------------------------------------------------------------

void Table::ChooseLockSchemes(bool flagged) {
    // The header flag says the table has a structural index; an index file beside a table
    // whose header does not say so is taken by some engines and not by others.
    bool indexFile = false;
    std::size_t slash = path_.find_last_of('/');
    std::size_t dot = path_.find_last_of('.');
    std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                           ? path_.substr(0, dot)
                           : path_;
    // The index beside the table has the case of its extension as a rule; the other only then.
    bool lower = path_.size() > stem.size() + 1 && path_[stem.size() + 1] >= 'a';
    const char* names[] = {lower ? ".cdx" : ".CDX", lower ? ".CDX" : ".cdx"};
    for (const char* ext : names)
        if (!indexFile && ::access((stem + ext).c_str(), F_OK) == 0) indexFile = true;
    // With the flag set only the structural locks are used, and without flag and index file only
    // the plain ones. An index file beside an unflagged table calls for both, so that this handle
    // conflicts with engines of either habit.
    structuralLocks_ = flagged || indexFile;
    plainLocks_ = !flagged;
}

std::uint32_t Table::MaxRecords() const {
    // Without structural locks the limit is one below the largest 32-bit number, so that SetEof
    // can still form count + 1.
    std::uint64_t most = structuralLocks_ ? kMaxLockedRecords : 0xFFFFFFFEull;
    if (plainLocks_) {
        // The last record's byte must lie inside the plain file lock.
        std::uint64_t room = std::uint64_t(kPlainLockPool) - 1;
        // Finds the last record whose lock byte is within the pool. If the pool had 1000 bytes, a
        // header of 97 and records of 20 would give (999 - 97) / 20 + 1 = 46: record 46 lies at
        // 997, record 47 would lie at 1017.
        std::uint64_t plain = room < headerSize_ ? 0 : (room - headerSize_) / layout_.recordSize + 1;
        most = std::min(most, plain);
    }
    return static_cast<std::uint32_t>(most);
}

off_t Table::PlainLockOffset(std::uint32_t recNo) const {
    // Number 0 stands for the header. A record's byte is its own position in the file moved up by
    // the base: with a header of 97 and records of 20 bytes, record 3 has base + 137.
    if (recNo == 0) return kPlainLockBase;
    return kPlainLockBase + static_cast<off_t>(headerSize_) +
           static_cast<off_t>(recNo - 1) * static_cast<off_t>(layout_.recordSize);
}

bool Table::LockBytes(std::uint32_t recNo, bool wait) {
    // Structural positions run downwards from kLockBase, one byte for each record, with the header
    // at 0. The plain byte comes second, and if it is refused the structural one is given back, so
    // no half lock remains.
    if (structuralLocks_ && !dbf_.Lock(kLockBase - static_cast<off_t>(recNo), 1, true, wait)) return false;
    if (plainLocks_ && !dbf_.Lock(PlainLockOffset(recNo), 1, true, wait)) {
        if (structuralLocks_) dbf_.Unlock(kLockBase - static_cast<off_t>(recNo), 1);
        return false;
    }
    return true;
}

void Table::UnlockBytes(std::uint32_t recNo) {
    // Goes by the same two flags as LockBytes, so they must not change while a lock is held.
    if (structuralLocks_) dbf_.Unlock(kLockBase - static_cast<off_t>(recNo), 1);
    if (plainLocks_) dbf_.Unlock(PlainLockOffset(recNo), 1);
}

bool Table::OpenedElsewhere() {
    // While this handle is exclusive no other can have the table open, so the lock need not be
    // asked.
    return IsOpen() && !exclusive_ && dbf_.LockedElsewhere(kOpenMarker, 1);
}

bool Table::LockRecord(std::uint32_t recNo, bool wait) {
    // Exclusive use and the file lock already cover the record, so no byte is taken and nothing is
    // entered in locks_.
    if (exclusive_ || fileLocked_) return true;
    // Locks are not counted: taking one twice leaves one entry, and a single unlock releases it.
    if (std::find(locks_.begin(), locks_.end(), recNo) != locks_.end()) return true;
    if (recNo > MaxRecords() || !LockBytes(recNo, wait)) return false;
    locks_.push_back(recNo);
    return true;
}

void Table::UnlockRecord(std::uint32_t recNo) {
    auto it = std::find(locks_.begin(), locks_.end(), recNo);
    if (it == locks_.end()) return;
    locks_.erase(it);
    // Under a file lock the byte lies inside the locked range, and releasing it would open a hole
    // there.
    if (!fileLocked_) UnlockBytes(recNo);
}

bool Table::RLock(std::uint32_t recNo) {
    ReportGate gate(*this);
    if (!IsOpen()) return false;
    if (recNo == 0) recNo = recNo_;
    if (recNo == 0 || recNo > RecordCount()) {
        ReportError(err::kRecNo, std::to_string(recNo));
        return false;
    }
    if (readOnly_) return true;  // a read-only handle never writes, so it needs no lock
    // AppendBlank took this lock by itself and the next Flush would release it. Clearing the mark
    // keeps it until the caller unlocks.
    if (recNo == recNo_ && autoLocked_) {
        autoLocked_ = false;  // now held on request
        return true;
    }
    // A conflict is an answer, not an error: the caller shows its own message.
    return LockRecord(recNo, false);
}

bool Table::Unlock(std::uint32_t recNo) {
    ReportGate gate(*this);
    if (!IsOpen()) return false;
    if (recNo == 0) recNo = recNo_;
    // The pending change is written while the lock still holds. Flush may drop an automatic lock
    // itself, so locks_ is searched only afterwards.
    if (recNo == recNo_) Flush();
    auto it = std::find(locks_.begin(), locks_.end(), recNo);
    // Unlocking a record that is not locked is no failure.
    if (it == locks_.end()) return true;
    locks_.erase(it);
    if (recNo == recNo_) autoLocked_ = false;
    if (fileLocked_) return true;  // the range lies inside the file lock
    UnlockBytes(recNo);
    return true;
}

void Table::UnlockAll() {
    ReportGate gate(*this);
    if (!dbf_.IsOpen()) return;
    Flush();
    if (fileLocked_) {
        // The range also covers the record locks taken before the file lock, so those need no
        // release of their own and locks_ is simply cleared.
        if (structuralLocks_) dbf_.Unlock(kLockBase - kLockPool + 1, kLockPool);
        if (plainLocks_) dbf_.Unlock(kPlainLockBase, kPlainLockPool);
        fileLocked_ = false;
    } else {
        for (std::uint32_t r : locks_)
            UnlockBytes(r);
    }
    locks_.clear();
    autoLocked_ = false;
}

bool Table::FLock() {
    ReportGate gate(*this);
    if (!IsOpen()) return false;
    // A read-only handle gets true without any lock, as in RLock.
    if (exclusive_ || fileLocked_ || readOnly_) return true;
    // Our own record locks are inside the ranges; they do not conflict with ourselves.
    if (structuralLocks_ && !dbf_.Lock(kLockBase - kLockPool + 1, kLockPool, true, false)) return false;
    if (plainLocks_ && !dbf_.Lock(kPlainLockBase, kPlainLockPool, true, false)) {
        // Give back what the structural range covered, but keep our own record locks.
        if (structuralLocks_) {
            // Releasing the range also frees the single bytes inside it, so the record locks have
            // to be taken again one by one.
            dbf_.Unlock(kLockBase - kLockPool + 1, kLockPool);
            for (std::uint32_t r : locks_)
                dbf_.Lock(kLockBase - static_cast<off_t>(r), 1, true, false);
        }
        return false;
    }
    // From here on HeaderLock and LockRecord take no bytes of their own, since the ranges include
    // the header's byte as well as those of the records.
    fileLocked_ = true;
    return true;
}

bool Table::IsLocked(std::uint32_t recNo) const {
    if (recNo == 0) recNo = recNo_;
    return exclusive_ || fileLocked_ || std::find(locks_.begin(), locks_.end(), recNo) != locks_.end();
}

bool Table::HeaderLock() {
    if (exclusive_ || fileLocked_) return true;
    // Short waits first: appends of other handles hold the lock only for a few writes.
    for (int i = 0; i < 20000; ++i) {
        // The loop yields 50 times, then sleeps 950 times for 50 and 19000 times for 500
        // microseconds. It gives up after at least nine and a half seconds of sleep, and
        // AppendBlank then reports a lock error.
        if (LockBytes(0, false)) return true;
        if (i < 50) {
            sched_yield();
        } else {
            SleepMicros(i < 1000 ? 50 : 500);
        }
    }
    return false;
}

void Table::HeaderUnlock() {
    // The same test as in HeaderLock: under a file lock, releasing the header's byte would open a
    // hole in it.
    if (exclusive_ || fileLocked_) return;
    UnlockBytes(0);
}

// --- Writing records -------------------------------------------------------------------------------------

void Table::TouchHeader(std::uint32_t count) {
    // The date goes to bytes 1 to 3 and the count to bytes 4 to 7, so one write covers both and
    // leaves the version in byte 0 alone.
    std::uint8_t h[7];
    HeaderDate(h);
    PutLe32(h + 3, count);
    dbf_.WriteAt(h, sizeof h, 1);
}

bool Table::WriteRecordImage(std::uint32_t recNo, const std::uint8_t* image, RecordChange kind) {
    bool tempLock = false;
    // A caller without a lock gets one for this write only. It is tried without waiting, and on a
    // conflict neither the index nor the file is touched.
    if (!IsLocked(recNo)) {
        if (!LockRecord(recNo, false)) {
            ReportError(err::kLock, path_);
            return false;
        }
        tempLock = true;
    }
    bool ok = true;
    if (index_) {
        // The index gets the stored image so that it can tell which keys change. An append has
        // none to give: AppendBlank writes the blank record without telling the index, which first
        // hears of it here.
        const std::uint8_t* old = nullptr;
        if (kind != RecordChange::Append) {
            if (ReadRecord(recNo, scratch_.data())) old = scratch_.data();
        }
        // Called before the record is written, while the old image can still be read from the
        // file.
        if (!index_->RecordChanged(kind, recNo, old, image)) {
            ReportError(4750, path_);
            ok = false;
        }
    }
    std::uint64_t off = std::uint64_t(headerSize_) + std::uint64_t(recNo - 1) * layout_.recordSize;
    if (keyed_) {
        // A copy is enciphered, because image is as a rule buffer_ itself, which must stay plain
        // for the getters.
        cipher_.assign(image, image + layout_.recordSize);
        Crypt(recNo, cipher_.data());
        image = cipher_.data();
    }
    // The index is told of the outcome in both cases, so each RecordChanged is followed by either
    // RecordWriteFailed or RecordWritten.
    if (!dbf_.WriteWholeAt(image, layout_.recordSize, off)) {
        if (index_) index_->RecordWriteFailed(recNo);
        ReportError(err::kWrite, path_);
        ok = false;
    } else if (index_) {
        index_->RecordWritten(recNo);
    }
    if (tempLock) UnlockRecord(recNo);
    return ok;
}

bool Table::Flush() {
    if (!dbf_.IsOpen() || eof_ || (!dirty_ && !appendPending_)) return true;
    RecordChange kind = appendPending_ ? RecordChange::Append : RecordChange::Replace;
    // The flags are taken down before the write, so a call that comes back into Flush meanwhile
    // finds nothing to do.
    dirty_ = appendPending_ = false;
    bool ok = WriteRecordImage(recNo_, buffer_.data(), kind);
    // The lock taken by AppendBlank lasts until the new record has been written with its first
    // values.
    if (autoLocked_) {
        autoLocked_ = false;
        UnlockRecord(recNo_);
    }
    return ok;
}

bool Table::Commit() {
    ReportGate gate(*this);
    if (!IsOpen()) return false;
    bool ok = Flush();
    // The index is flushed even if the record could not be written; either failure makes the
    // result false.
    if (index_ && !index_->Flush()) ok = false;
    return ok;
}

bool Table::AppendBlank() {
    ReportGate gate(*this);
    if (!WritableOrReport()) return false;
    Flush();
    // The header lock spans everything from reading the count to writing the new one. Without it
    // two handles appending at the same time could pick the same record number.
    if (!HeaderLock()) {
        ReportError(err::kLock, path_);
        return false;
    }
    std::uint32_t count = RecordCount();
    if (count >= MaxRecords()) {
        // Beyond the lock range (and before the count could wrap) no record is added.
        HeaderUnlock();
        ReportError(err::kWriteRecNo,
                    path_ + ": die Tabelle kann keine weiteren Datensätze aufnehmen (höchstens " +
                        std::to_string(MaxRecords()) + ")");
        return false;
    }
    std::uint32_t recNo = count + 1;
    std::vector<std::uint8_t>& img = scratch_;
    std::fill(img.begin(), img.end(), ' ');
    // The blank record is enciphered too, otherwise it would not read back as blanks through Load.
    Crypt(recNo, img.data());
    // Record and end-of-file mark go out in one write that starts where the old mark stood: with a
    // header of 97 bytes and 3 records of 20, 21 bytes go to offset 157 and the new mark lies at
    // 177.
    img.push_back(0x1A);
    std::uint64_t off = std::uint64_t(headerSize_) + std::uint64_t(count) * layout_.recordSize;
    bool ok = dbf_.WriteAt(img.data(), img.size(), off);
    // scratch_ must have recordSize bytes again for its other users.
    img.pop_back();
    // The count is raised only after the record is in the file, so that other handles are not
    // shown a record that has not been written.
    if (ok) TouchHeader(recNo);
    bool wasLocked = IsLocked(recNo);
    // Tried without waiting. If the lock is refused the append still stands, and the later write
    // tries for a lock of its own.
    bool locked = ok && LockRecord(recNo, false);
    HeaderUnlock();
    if (!ok) {
        ReportError(err::kWrite, path_);
        return false;
    }
    std::fill(buffer_.begin(), buffer_.end(), ' ');
    recNo_ = recNo;
    eof_ = bof_ = false;
    // The next Flush writes this record as an append even if no field was set, because the index
    // has not heard of it yet.
    appendPending_ = true;
    dirty_ = false;
    // Flush releases only a lock that this call itself has taken.
    autoLocked_ = locked && !wasLocked && !exclusive_ && !fileLocked_;
    return true;
}

bool Table::SetDeletedFlag(bool deleted) {
    if (!WritableOrReport() || eof_) return false;
    const std::uint8_t before = buffer_[0];
    // The whole buffer is written, pending field changes with it, which is why dirty_ falls on
    // success. A fresh append goes through Flush, so that the index learns of it as an append; a
    // stored record is written as Delete or Recall.
    buffer_[0] = deleted ? '*' : ' ';
    bool ok = appendPending_ ? Flush()
                             : WriteRecordImage(recNo_, buffer_.data(),
                                                deleted ? RecordChange::Delete : RecordChange::Recall);
    if (ok) {
        dirty_ = false;
    } else if (!appendPending_) {
        buffer_[0] = before;  // not written (another handle holds the record): the buffer says so
    }
    return ok;
}

bool Table::Delete() {
    ReportGate gate(*this);
    return SetDeletedFlag(true);
}

bool Table::Recall() {
    ReportGate gate(*this);
    return SetDeletedFlag(false);
}

bool Table::PackMemo() {
    if (!memo_.IsOpen()) return true;
    std::vector<int> memoFields;
    for (std::size_t i = 0; i < layout_.fields.size(); ++i) {
        if (layout_.fields[i].type == 'M') memoFields.push_back(static_cast<int>(i));
    }
    if (memoFields.empty()) return true;
    // The work copy "F.$$$" stays until every record points into the compacted memo file, so an
    // interrupted pack leaves it behind as the sign that memo references need repair.
    std::string tmpPath = WorkCopyName(path_);
    // The copy has the block size of the memo file, and below its key as well, because its bytes
    // are later copied over that file unchanged and the block numbers given out here must hold
    // there.
    if (MemoFile::Create(tmpPath, memo_.BlockSize()) != 0) {
        ReportError(err::kFileCreate, tmpPath);
        return false;
    }
    MemoFile tmp;
    if (tmp.Open(tmpPath, true) != 0) {
        ReportError(err::kFileOpen, tmpPath);
        return false;
    }
    if (keyed_) tmp.SetKey(key_);
    std::uint32_t count = RecordCount();
    // One slot for each record and memo field, at (r - 1) * fields + k: with 2 memo fields, the
    // second one of record 3 has slot 5. A slot left at 0 means no memo.
    std::vector<std::uint32_t> newBlocks(std::size_t(count) * memoFields.size(), 0);
    std::string data;
    bool ok = true;
    for (std::uint32_t r = 1; r <= count && ok; ++r) {
        // Load overwrites buffer_, so the current record is lost; Pack goes to the top at the end.
        // Deleted records are passed over because Pack removes them afterwards.
        if (!Load(r) || buffer_[0] == '*') continue;
        for (std::size_t k = 0; k < memoFields.size(); ++k) {
            const FieldDesc& f = layout_.fields[static_cast<std::size_t>(memoFields[k])];
            std::uint32_t block = MemoBlock(f), type = MemoFile::kTypeText;
            if (block == 0) continue;
            if (!memo_.Read(block, data, &type)) continue;  // a damaged reference stays empty
            // 0 asks for fresh blocks, and Write puts the number it chose into nb. Two records
            // that shared a block each get a copy.
            std::uint32_t nb = 0;
            if (!data.empty() && !tmp.Write(nb, data.data(), static_cast<std::uint32_t>(data.size()), type)) {
                ok = false;
                break;
            }
            newBlocks[std::size_t(r - 1) * memoFields.size() + k] = nb;
        }
    }
    // Copy the compact memo file over the old one, then point the records at it.
    std::uint64_t size = tmp.Size();
    // Copied in pieces of 1 MiB; the first failure ends the loop and keeps the record references
    // from being changed.
    std::vector<char> chunk(1 << 20);
    for (std::uint64_t pos = 0; ok && pos < size; pos += chunk.size()) {
        std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), size - pos));
        ok = tmp.Raw().ReadAt(chunk.data(), n, pos) && memo_.Raw().WriteAt(chunk.data(), n, pos);
    }
    if (ok) ok = memo_.Raw().Truncate(size);
    tmp.Close();
    if (!ok) {
        ReportError(err::kMemoWrite, memo_.Path());
        return false;
    }
    for (std::uint32_t r = 1; r <= count; ++r) {
        if (!Load(r) || buffer_[0] == '*') continue;
        for (std::size_t k = 0; k < memoFields.size(); ++k) {
            SetMemoBlock(layout_.fields[static_cast<std::size_t>(memoFields[k])],
                         newBlocks[std::size_t(r - 1) * memoFields.size() + k]);
        }
        std::uint64_t off = std::uint64_t(headerSize_) + std::uint64_t(r - 1) * layout_.recordSize;
        // Enciphered in place and written directly, past WriteRecordImage. The index is not told,
        // because Pack rebuilds it at the end.
        Crypt(r, buffer_.data());
        if (!dbf_.WriteAt(buffer_.data(), layout_.recordSize, off)) {
            ReportError(err::kWrite, path_);
            return false;
        }
    }
    ::unlink(tmpPath.c_str());
    return true;
}

bool Table::Pack() {
    ReportGate gate(*this);
    if (!WritableOrReport()) return false;
    if (!exclusive_) {
        ReportError(err::kExclusiveNeeded, path_);
        return false;
    }
    // Compaction reads the records from the file, so the pending one has to be there first.
    Flush();
    if (!PackMemo()) return false;
    std::uint32_t count = RecordCount(), w = 0;
    for (std::uint32_t r = 1; r <= count; ++r) {
        const std::uint8_t* p = StoredRecord(r);
        if (!p) break;
        if (p[0] == '*') continue;
        // w is the new number of the record and never passes r, so a write does not hit a record
        // still to be read. With record 2 of 3 deleted, record 3 moves to place 2 and is
        // enciphered anew for number 2.
        ++w;
        if (w != r) {
            std::memcpy(scratch_.data(), p, layout_.recordSize);
            Crypt(r, scratch_.data());  // the record's keystream follows its number
            Crypt(w, scratch_.data());
            std::uint64_t off = std::uint64_t(headerSize_) + std::uint64_t(w - 1) * layout_.recordSize;
            if (!dbf_.WriteAt(scratch_.data(), layout_.recordSize, off)) {
                ReportError(err::kWrite, path_);
                return false;
            }
        }
    }
    std::uint64_t end = std::uint64_t(headerSize_) + std::uint64_t(w) * layout_.recordSize;
    const std::uint8_t eofMark = 0x1A;
    // The mapping goes before the file shrinks, because touching mapped pages past the new end
    // would raise SIGBUS.
    dbf_.Unmap();
    if (!dbf_.WriteAt(&eofMark, 1, end) || !dbf_.Truncate(end + 1)) {
        ReportError(err::kWrite, path_);
        return false;
    }
    TouchHeader(w);
    // The filter's bits and the index entries name records by their old numbers, so the filter is
    // dropped and the index built anew.
    filter_.reset();
    queryText_.clear();
    if (index_ && !index_->Rebuild()) ReportError(4750, path_);
    GoTop();
    return true;
}

bool Table::Zap() {
    ReportGate gate(*this);
    if (!WritableOrReport()) return false;
    if (!exclusive_) {
        ReportError(err::kExclusiveNeeded, path_);
        return false;
    }
    // A pending change belongs to a record that is about to go, so it is dropped instead of
    // written.
    dirty_ = appendPending_ = false;
    const std::uint8_t eofMark = 0x1A;
    dbf_.Unmap();
    if (!dbf_.Truncate(headerSize_) || !dbf_.WriteAt(&eofMark, 1, headerSize_)) {
        ReportError(err::kWrite, path_);
        return false;
    }
    // The file now ends behind its header, and the count has to say so before the index is rebuilt
    // from the table.
    TouchHeader(0);
    if (memo_.IsOpen() && !memo_.Reset()) ReportError(err::kMemoWrite, memo_.Path());
    filter_.reset();
    queryText_.clear();
    if (index_ && !index_->Rebuild()) ReportError(4750, path_);
    SetEof();
    bof_ = true;
    return true;
}

// --- Encryption ------------------------------------------------------------------------------------------

bool Table::WriteCryptHeader() {
    // The 16 bytes go to offset 12: the check value from byte 12 on, the mark in byte 15 and the
    // salt from byte 16, where ParseHeader reads them. Without encryption they are all written as
    // zero.
    std::uint8_t h[16] = {};
    if (encrypted_) {
        std::memcpy(h, check_, sizeof check_);
        h[3] = 1;
        std::memcpy(h + 4, salt_, sizeof salt_);
    }
    if (!dbf_.WriteAt(h, sizeof h, 12)) {
        ReportError(err::kWrite, path_);
        return false;
    }
    return true;
}

bool Table::Recipher(const std::uint8_t* from, const std::uint8_t* to) {
    // Converts records and memos from one key to another, where a null key means plain: (nullptr,
    // key) enciphers and (key, nullptr) deciphers. The header is left to the caller.
    const std::uint32_t count = RecordCount();
    // A block must be converted only once, since a second pass would read bytes that already have
    // the new form with the old key.
    std::vector<std::uint32_t> done;  // memo blocks already rewritten (a block two records share)
    std::string memo;
    for (std::uint32_t r = 1; r <= count; ++r) {
        const std::uint8_t* p = StoredRecord(r);
        if (!p) break;
        std::memcpy(scratch_.data(), p, layout_.recordSize);
        // Memo references can be read only from the plain record, so the memos are handled between
        // deciphering and enciphering it.
        if (from) CryptRecord(from, r, scratch_.data(), layout_.recordSize);
        for (std::size_t i = 0; i < layout_.fields.size() && memo_.IsOpen(); ++i) {
            const FieldDesc& f = layout_.fields[i];
            if (f.type != 'M') continue;
            std::uint32_t block = MemoBlockIn(f, scratch_.data()), type = MemoFile::kTypeText;
            if (block == 0 || std::find(done.begin(), done.end(), block) != done.end()) continue;
            memo_.SetKey(from);
            if (!memo_.Read(block, memo, &type)) continue;  // a damaged reference stays as it is
            memo_.SetKey(to);
            // The memo has to return to its own block, because the references in the records are
            // not changed here.
            std::uint32_t same = block;
            if (!memo_.Write(same, memo.data(), static_cast<std::uint32_t>(memo.size()), type, true) ||
                same != block) {
                ReportError(err::kMemoWrite, memo_.Path());
                return false;
            }
            done.push_back(block);
        }
        if (to) CryptRecord(to, r, scratch_.data(), layout_.recordSize);
        std::uint64_t off = std::uint64_t(headerSize_) + std::uint64_t(r - 1) * layout_.recordSize;
        if (!dbf_.WriteAt(scratch_.data(), layout_.recordSize, off)) {
            ReportError(err::kWrite, path_);
            return false;
        }
    }
    return true;
}

bool Table::SetPassword(std::string_view password) {
    ReportGate gate(*this);
    if (!IsOpen()) return false;
    // A table without encryption accepts any password, so callers need not ask first.
    if (!encrypted_) return true;
    std::uint8_t key[kKeyBytes], check[kCheckBytes];
    // The key comes from the password and the salt of the header, and its check value is compared
    // with the stored one before key_ is touched. A wrong password therefore leaves the key in use
    // as it was.
    DeriveKey(password, salt_, key);
    PasswordCheck(key, check);
    if (std::memcmp(check, check_, sizeof check) != 0) {
        WipeKey(key);
        ReportError(err::kFileOpen, "password");
        return false;
    }
    std::memcpy(key_, key, sizeof key_);
    WipeKey(key);
    keyed_ = true;
    memo_.SetKey(key_);
    // The buffer may have been filled without the key, so the current record is read again and
    // deciphered.
    if (!eof_) Load(recNo_);
    return true;
}

bool Table::Encrypt(std::string_view password) {
    ReportGate gate(*this);
    if (!WritableOrReport()) return false;
    if (!exclusive_) {
        ReportError(err::kExclusiveNeeded, path_);
        return false;
    }
    if (encrypted_) {
        ReportError(err::kOpenMode, path_);
        return false;
    }
    // Recipher works on the stored records, so the pending one has to be there first.
    Flush();
    std::uint8_t key[kKeyBytes];
    RandomSalt(salt_);
    DeriveKey(password, salt_, key);
    PasswordCheck(key, check_);
    bool ok = Recipher(nullptr, key);
    // The memo file was last given the local key, which is wiped before the call ends; it gets
    // key_ below once that is filled.
    memo_.SetKey(nullptr);
    if (!ok) {
        WipeKey(key);
        return false;
    }
    encrypted_ = keyed_ = true;
    std::memcpy(key_, key, sizeof key_);
    WipeKey(key);
    memo_.SetKey(key_);
    // WriteCryptHeader goes by encrypted_, so the flag has to be set before this call.
    ok = WriteCryptHeader();
    if (!eof_) Load(recNo_);
    return ok;
}

bool Table::Decrypt(std::string_view password) {
    ReportGate gate(*this);
    // In both cases WritableOrReport reports the reason and returns false.
    if (!IsOpen() || readOnly_) return WritableOrReport();
    if (!exclusive_) {
        ReportError(err::kExclusiveNeeded, path_);
        return false;
    }
    if (!encrypted_) {
        ReportError(err::kOpenMode, path_);
        return false;
    }
    // The password given must be the table's, whatever was set before; a wrong one leaves the
    // table as readable as it was.
    const bool wasKeyed = keyed_;
    keyed_ = false;
    memo_.SetKey(nullptr);
    // Checks the password, and on success leaves key_ and the memo file's key set for the
    // conversion that follows.
    if (!SetPassword(password)) {
        keyed_ = wasKeyed;
        if (wasKeyed) memo_.SetKey(key_);
        return false;
    }
    Flush();
    bool ok = Recipher(key_, nullptr);
    memo_.SetKey(nullptr);
    keyed_ = false;
    if (!ok) {
        memo_.SetKey(key_);
        keyed_ = true;
        return false;
    }
    WipeKey(key_);
    // Cleared before WriteCryptHeader, which then writes zeros over the mark, the check value and
    // the salt.
    encrypted_ = false;
    std::memset(salt_, 0, sizeof salt_);
    std::memset(check_, 0, sizeof check_);
    ok = WriteCryptHeader();
    if (!eof_) Load(recNo_);
    return ok;
}

// --- Expressions -------------------------------------------------------------------------------------------

std::unique_ptr<Expression> Table::CompileExpression(std::string_view source, int& errorCode,
                                                     std::string& errorDetail) {
    return Expression::Compile(source, layout_, this, errorCode, errorDetail);
}

std::unique_ptr<Expression> Table::Compile(std::string_view cp1252) {
    ReportGate gate(*this);
    int code = 0;
    std::string detail;
    auto e = CompileExpression(cp1252, code, detail);
    // If the compiler names no detail, the report shows the expression itself.
    if (!e) ReportError(code, detail.empty() ? std::string(cp1252) : detail);
    return e;
}

Expression* Table::CachedExpr(std::string_view cp1252) {
    // Only the last expression is kept, which serves callers that evaluate one text over many
    // records. After a failed compile evalExpr_ is null, so the same text is compiled and reported
    // again. The pointer is valid until another text is asked for or the table is closed.
    if (evalExpr_ && evalText_ == cp1252) return evalExpr_.get();
    evalExpr_ = Compile(cp1252);
    evalText_.assign(cp1252);
    return evalExpr_.get();
}

int Table::ExpressionType(std::string_view cp1252) {
    ReportGate gate(*this);
    int code = 0;
    std::string detail;
    // Errors are not reported: whether the text compiles is the question here, and kExprInvalid is
    // the answer.
    auto e = CompileExpression(cp1252, code, detail);
    if (!e) return kExprInvalid;
    switch (e->Type()) {
        case ValueType::Character:
            return kExprCharacter;
        case ValueType::Numeric:
            return kExprNumeric;
        case ValueType::Logical:
            return kExprLogical;
        case ValueType::Date:
            return kExprDate;
        default:
            return kExprInvalid;
    }
}

bool Table::EvalValue(std::string_view cp1252Expr, Value& out) {
    ReportGate gate(*this);
    Expression* e = CachedExpr(cp1252Expr);
    if (!e) return false;
    // At EOF the expression sees the blank buffer under record number 0.
    out = e->Evaluate(RecordView{buffer_.data(), eof_ ? 0 : recNo_});
    if (e->LastError()) {
        ReportError(e->LastError(), cp1252Expr);
        return false;
    }
    return true;
}

std::string Table::EvalString(std::string_view utf8Expr) {
    ReportGate gate(*this);
    Value v;
    if (!EvalValue(ToAnsi(utf8Expr), v)) return {};
    switch (v.type) {
        case ValueType::Character:
            return rtl::Cp1252ToUtf8(v.text);
        case ValueType::Numeric:
            // Numbers come without padding or trailing zeros: 1234.5 * 2 gives "2469".
            return FormatGeneralNumber(v.number, 10);
        case ValueType::Date:
            return DtoS(v.number);
        case ValueType::Logical:
            return v.logical ? "T" : "F";
        default:
            return {};
    }
}

bool Table::EvalLogical(std::string_view utf8Expr) {
    ReportGate gate(*this);
    Value v;
    if (!EvalValue(ToAnsi(utf8Expr), v)) return false;
    if (v.type != ValueType::Logical) {
        ReportError(err::kExprNotLogical, utf8Expr);
        return false;
    }
    return v.logical;
}

double Table::EvalDouble(std::string_view utf8Expr) {
    ReportGate gate(*this);
    Value v;
    if (!EvalValue(ToAnsi(utf8Expr), v)) return 0;
    if (v.type == ValueType::Numeric) return v.number;
    // A date gives its day number and the empty date 0, so here the empty date looks like
    // 30.12.1899.
    if (v.type == ValueType::Date) return v.IsEmptyDate() ? 0 : v.number;
    if (v.type == ValueType::Logical) return v.logical ? 1 : 0;
    return ParseDbfNumber(v.text);
}

bool Table::QKeyVal(std::string_view tagName, const RecordView& rec, std::string& key) {
    ReportGate gate(*this);
    return index_ && index_->KeyOf(tagName, rec, key);
}

bool Table::MemoText(const RecordView& rec, int fieldIndex, std::string& text) {
    ReportGate gate(*this);
    text.clear();
    // A wrong field or an unreadable memo gives false without a report from here. A blank
    // reference gives true and an empty text.
    if (fieldIndex < 0 || fieldIndex >= FieldCount() || !memo_.IsOpen() || !rec.data) return false;
    const FieldDesc& f = layout_.fields[static_cast<std::size_t>(fieldIndex)];
    if (f.type != 'M') return false;
    std::uint32_t block = MemoBlockIn(f, rec.data);
    return block == 0 || memo_.Read(block, text);
}

// --- Queries
// -------------------------------------------------------------------------------------------------

bool Table::RunQuery(Expression& expr, QueryBitmap& out) {
    ReportGate gate(*this);
    Flush();
    std::uint32_t count = RecordCount();
    // The bitmap starts clear, so records that are skipped or do not match need no step of their
    // own.
    out = QueryBitmap(count);
    if (count == 0) return true;
    std::uint64_t end = std::uint64_t(headerSize_) + std::uint64_t(count) * layout_.recordSize;
    // With all records mapped beforehand the loop can step through them by address, without asking
    // StoredRecord for each one.
    if (!dbf_.EnsureMapped(static_cast<std::size_t>(end))) {
        ReportError(err::kRead, path_);
        return false;
    }
    cipher_.resize(layout_.recordSize);
    // With deleted records hidden they never enter a result, so its count is what navigation shows.
    const bool skipDeleted = !env_.showDeleted;
    const std::uint8_t* base = dbf_.Map() + headerSize_;
    for (std::uint32_t r = 1; r <= count; ++r) {
        const std::uint8_t* p = base + std::size_t(r - 1) * layout_.recordSize;
        if (skipDeleted && p[0] == '*') continue;
        if (keyed_) {
            // Deciphering works in place, so it needs a copy; the mapping shows the file itself.
            std::memcpy(cipher_.data(), p, layout_.recordSize);
            Crypt(r, cipher_.data());
            p = cipher_.data();
        }
        if (expr.EvaluateLogical(RecordView{p, r})) out.Set(r, true);
        // The first error ends the run with out only partly filled, so a caller must not use the
        // bitmap after false.
        if (expr.LastError()) {
            ReportError(expr.LastError(), expr.Source());
            return false;
        }
        // The index layer may have remapped the file through QKeyVal.
        base = dbf_.Map() + headerSize_;
    }
    return true;
}

std::uint32_t Table::Query(std::string_view utf8Expr) {
    ReportGate gate(*this);
    if (!IsOpen()) return 0;
    std::string src = ToAnsi(utf8Expr);
    bool blank = std::all_of(src.begin(), src.end(), [](char c) { return c == ' '; });
    // An empty or blank expression removes the query. The 0 returned then does not mean that no
    // record matches.
    if (blank) {
        ClearQuery();
        return 0;
    }
    auto e = Compile(src);
    if (!e) return 0;
    if (e->Type() != ValueType::Logical) {
        ReportError(err::kExprNotLogical, src);
        return 0;
    }
    QueryBitmap bm;
    if (!RunQuery(*e, bm)) return 0;
    // The old filter is replaced only here, after compiling and running have succeeded, so a
    // faulty expression leaves the last query in force. GoTop then leaves a record that may not be
    // in the new result.
    filter_ = std::make_unique<QueryBitmap>(std::move(bm));
    queryText_ = utf8Expr;
    GoTop();
    return filter_->Count();
}

int Table::QueryTest(std::string_view utf8Expr) {
    ReportGate gate(*this);
    // 0 means that the text can be used as a query. Neither the filter nor the current record
    // changes.
    return ExpressionType(ToAnsi(utf8Expr)) == kExprLogical ? 0 : -1;
}

void Table::ClearQuery() {
    ReportGate gate(*this);
    filter_.reset();
    queryText_.clear();
}

QueryBitmap Table::CopyFilter() {
    ReportGate gate(*this);
    // Without a filter every record counts as in, so the copy has all bits set. NewFilter gives
    // the empty counterpart.
    if (filter_) return *filter_;
    return QueryBitmap(RecordCount(), true);
}

QueryBitmap Table::NewFilter() {
    ReportGate gate(*this);
    return QueryBitmap(RecordCount(), false);
}

void Table::ActivateFilter(const QueryBitmap& bitmap, Combine mode) {
    ReportGate gate(*this);
    // Without a filter And leaves exactly the records of the bitmap. The caller's bitmap is
    // copied, and the current record does not move even if it is no longer in the result.
    if (mode == Combine::Replace || !filter_) {
        if (mode == Combine::Or && !filter_) return;  // no filter: every record is in already
        if (mode == Combine::And && !filter_) {
            filter_ = std::make_unique<QueryBitmap>(bitmap);
            return;
        }
        filter_ = std::make_unique<QueryBitmap>(bitmap);
        return;
    }
    // Or reaches only the records that both bitmaps have: with a filter of 10 records and a bitmap
    // of 12, records 11 and 12 would be lost without this step. The added bits are clear, so And
    // gives the same result with or without them.
    if (filter_->Size() < bitmap.Size()) filter_->Resize(bitmap.Size());
    if (mode == Combine::And) {
        filter_->And(bitmap);
    } else {
        filter_->Or(bitmap);
    }
}

bool Table::SetQueryBit(std::uint32_t recNo, bool on) {
    ReportGate gate(*this);
    if (recNo == 0 || recNo > RecordCount()) return false;
    // Without a filter all records are in, so the new one starts full: switching one bit off hides
    // just that record.
    if (!filter_) filter_ = std::make_unique<QueryBitmap>(RecordCount(), true);
    filter_->Set(recNo, on);
    return true;
}

bool Table::QueryBit(std::uint32_t recNo) const {
    // Without a filter each number above 0 is in; the record count is not checked.
    return filter_ ? filter_->Test(recNo) : recNo > 0;
}

}  // namespace xbase
