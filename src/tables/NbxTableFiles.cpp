// TNbxTable: the file set, SetActive with its checks and messages, the lock file, the table
// settings, the second handle, the disk state of the files.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/SuiteContext.h"
#include "runtime/TextHelpers.h"
#include "tables/EngineErrors.h"
#include "tables/NbxTable.h"
#include "tables/TableIndex.h"
#include "tables/TableMessages.h"
#include "tables/TableServices.h"

namespace tables {

namespace {
// The file's read-only attribute (no write permission for anyone), or no right to write it.
bool IsWriteProtected(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    return xbase::Table::IsReadOnlyFile(path);
}

std::string InDir(const std::string& dir, const std::string& name) {
    return rtl::ResolveFileName(rtl::IncludeTrailingPathDelimiter(dir), name);
}
}  // namespace

// --- File set ---------------------------------------------------------------------------------

std::string TNbxTable::SaveDir() const {
    return rtl::IncludeTrailingPathDelimiter(databaseName_) + "SAVE/";
}

std::string TNbxTable::DBFFileName(bool save) const {
    std::string dir = save ? SaveDir() : databaseName_;
    return InDir(dir, rtl::ExtractFileName(tableName_));
}

std::string TNbxTable::MemoFileName(bool save) const {
    // The engine's memo name beside the table file (same case style as its extension).
    return xbase::Table::MemoFileName(DBFFileName(save));
}

std::string TNbxTable::IndexFileName() const {
    return IndexFileOf(DBFFileName());
}

std::string TNbxTable::FTSFileName(int n) const {
    return InDir(databaseName_,
                 rtl::ChangeFileExt(rtl::ExtractFileName(tableName_), n == 0 ? ".TS1" : ".TS2"));
}

std::string TNbxTable::LockFileName() const {
    return InDir(databaseName_, rtl::ChangeFileExt(rtl::ExtractFileName(tableName_), ".lck"));
}

std::string TNbxTable::TableIniFileName() const {
    return InDir(databaseName_, rtl::ChangeFileExt(rtl::ExtractFileName(tableName_), ".ini"));
}

runtime::TVrIniFile& TNbxTable::TableIni() {
    if (!tableIni_) tableIni_ = std::make_unique<runtime::TVrIniFile>(TableIniFileName());
    return *tableIni_;
}

std::string TNbxTable::TableUID() {
    if (!tableUID_.empty()) return tableUID_;
    std::string uid = rtl::Utf8Left(rtl::Trim(TableIni().ReadString("Konstanten", "UID", "")), 5);
    if (uid.empty()) {
        uid = runtime::RandomCodeText(5);
        try {
            TableIni().WriteString("Konstanten", "UID", uid);
        } catch (const std::exception&) {
            // The ini class has shown why; the id still serves this object.
        }
    }
    while (rtl::Utf8Length(uid) < 5)
        uid += ' ';
    tableUID_ = uid;
    return tableUID_;
}

// --- Lock file ----------------------------------------------------------------------------------

namespace {
int lockfileRetryDelayMs = 250;
}  // namespace

void TNbxTable::SetLockfileRetryDelayMs(int ms) {
    lockfileRetryDelayMs = ms;
}

bool TNbxTable::CreateLockfile() {
    if (lockFd_ >= 0) return false;
    std::string path = LockFileName();
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(lockfileRetryDelayMs));
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        // The holder before us may have deleted the file between our open and our lock: then
        // we hold a lock on a file nobody else sees, and must try again on the new one.
        struct stat held {
        }, named{};
        if (::fstat(fd, &held) != 0 || ::stat(path.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
            held.st_dev != named.st_dev) {
            ::close(fd);
            --attempt;
            continue;
        }
        lockFd_ = fd;
        return true;
    }
    return false;
}

void TNbxTable::DeleteLockFile() {
    if (lockFd_ < 0) return;
    // Deleted while still held, so that no one else's lock is ever removed.
    ::unlink(LockFileName().c_str());
    ::close(lockFd_);
    lockFd_ = -1;
}

// --- Second handle, disk state -------------------------------------------------------------------

void TNbxTable::CloseEngine() {
    // The second handle goes first: it would keep the files from an exclusive open.
    spareTemp_.reset();
    engine_->Close();
}

void TNbxTable::KeepTempTable(std::unique_ptr<xbase::Table> temp) {
    if (!temp || !temp->IsOpen() || !engine_->IsOpen()) return;
    temp->ClearQuery();
    temp->ClearScope();
    temp->SetOrder(0);
    spareTemp_ = std::move(temp);
}

std::unique_ptr<xbase::Table> TNbxTable::OpenTempTable() {
    if (spareTemp_ && engine_->IsOpen()) return std::move(spareTemp_);
    spareTemp_.reset();
    auto t = std::make_unique<xbase::Table>(GlobalApolloEnv());
    xbase::Environment& env = GlobalApolloEnv();
    if (!OpenKeyed(*t, DBFFileName(), false, false, env.UniqueAlias())) return nullptr;
    std::string cdx = IndexFileName();
    if (NumIndexes > 0 && rtl::FileExists(cdx) && AttachIndexFile(*t)) MarkHandFilled(*t, RYOArray);
    return t;
}

bool TNbxTable::DeleteIndexFiles() {
    if (Active() || engine_->IsOpen()) return false;
    return RemoveIndexFiles();
}

bool TNbxTable::RemoveIndexFiles() {
    CloseFTSFiles();
    bool ok = true;
    std::vector<std::string> files = {IndexFileName(), FTSFileName(0), FTSFileName(1)};
    bool hadIndex = rtl::FileExists(files[0]);
    for (const std::string& f : files)
        if (rtl::FileExists(f) && !rtl::DeleteFile(f)) ok = false;
    // The table's header no longer claims a compound index (not possible while the table is
    // open, as during a reorganisation, which makes the index anew at once).
    if (hadIndex && !rtl::FileExists(files[0])) xbase::Table::MarkCompoundIndex(DBFFileName(), false);
    return ok;
}

bool TNbxTable::ModifiedOnDisk() {
    double sum = rtl::FileAge(DBFFileName());
    std::string cdx = IndexFileName();
    int fd = ::open(cdx.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        unsigned char b[4] = {};
        if (::pread(fd, b, 4, 8) == 4)
            sum += static_cast<double>((std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) |
                                       (std::uint32_t(b[2]) << 8) | b[3]);
        ::close(fd);
    }
    bool changed = lastModifiedKnown_ && sum != lastModifiedOnDisk_;
    lastModifiedOnDisk_ = sum;
    lastModifiedKnown_ = true;
    return changed;
}

long long TNbxTable::MemoFileSize() {
    if (!HasMemo) return 0;
    long long n = rtl::FileSize(MemoFileName());
    return n < 0 ? 0 : n;
}

bool TNbxTable::MemoFileSizeCritical() {
    if (memoFileSizeCritical_ || !HasMemo) return memoFileSizeCritical_;
    if (memoFileSizeCriticalCounter_++ % 1000 == 0) memoFileSizeCritical_ = MemoFileSize() > 1610612736LL;
    return memoFileSizeCritical_;
}

bool TNbxTable::OpenedByNobodyElse() {
    xbase::ErrorScope quiet(xbase::ErrorScope::kQuiet, GlobalApolloEnv());
    spareTemp_.reset();
    bool unused = engine_->Open(DBFFileName(), true, false);
    CloseEngine();
    return unused;
}

bool TNbxTable::OpenKeyed(xbase::Table& table, const std::string& path, bool exclusive, bool readOnly,
                          std::string_view alias) {
    if (!table.Open(path, exclusive, readOnly, alias)) return false;
    if (table.IsEncrypted() && !table.SetPassword(runtime::Suite().TablePassword())) {
        table.Close();
        return false;
    }
    return true;
}

bool TNbxTable::CryptDBF(bool encrypt) {
    std::string password = runtime::Suite().TablePassword();
    if (password.empty()) return false;  // no password set up for this installation
    xbase::Table t(GlobalApolloEnv());
    if (!t.Open(DBFFileName(), true, false)) return false;
    bool ok = false;
    if (encrypt && !t.IsEncrypted())
        ok = t.Encrypt(password);
    else if (!encrypt && t.IsEncrypted())
        ok = t.Decrypt(password);
    t.Close();
    return ok;
}

bool TNbxTable::NbxEncryptDBF() {
    if (Active()) SetActive(false);
    CloseEngine();
    if (!CryptDBF(true)) return false;
    runtime::Suite().SetDataVersion(DirEntry, "V21");
    return true;
}

bool TNbxTable::NbxDecryptDBF() {
    if (Active()) SetActive(false);
    CloseEngine();
    return CryptDBF(false);
}

// --- Opening --------------------------------------------------------------------------------------

bool TNbxTable::EngineOpen(const std::string& path, bool exclusive, bool readOnly) {
    if (!OpenKeyed(*engine_, path, exclusive, readOnly)) return false;
    std::string cdx = IndexFileName();
    if (NumIndexes > 0 && rtl::FileExists(cdx) && AttachIndexFile(*engine_))
        MarkHandFilled(*engine_, RYOArray);
    return true;
}

bool TNbxTable::Open(int archivYear) {
    FArchivYear = 0;
    if (archivYear == 0) {
        if (!OnLivePlace()) {
            if (Active()) SetActive(false);
            SetFilePlace(liveDatabaseName_, liveTableName_);
            ReadOnly = liveReadOnly_;
            if (liveExclusive_) Exclusive = *liveExclusive_;
            liveExclusive_.reset();
        }
        SetActive(true);
        return Active();
    }
    auto year = static_cast<std::uint16_t>(archivYear < 0 ? -archivYear : archivYear);
    if (Active()) SetActive(false);
    if (OnLivePlace()) liveReadOnly_ = ReadOnly;
    SetFilePlace(ArchivDir(year, false), ArchivName(year, false));
    ReadOnly = archivYear > 0;
    // An archive is made by the archiving run, never by opening it.
    bool autoCreate = AutoCreate;
    AutoCreate = false;
    SetActive(true);
    AutoCreate = autoCreate;
    if (Active()) FArchivYear = year;
    return Active();
}

bool TNbxTable::StructureNeedsUpgrade() {
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        if (!r.IsStored()) continue;
        int i = engine_->FieldIndex(r.N.View());
        if (i < 0) return true;
        const xbase::FieldDesc& f = engine_->FieldAt(i);
        if (r.IsBlob()) continue;
        if (r.T == 'C' || r.T == 'N') {
            if (f.width < r.W) return true;
            if (r.T == 'N' && f.decimals < r.D) return true;
        }
    }
    return false;
}

bool TNbxTable::IndexNeedsRebuild(bool& onlyTags) {
    onlyTags = false;
    bool filesMissing = false;
    if (NumIndexes > 0 && !rtl::FileExists(IndexFileName())) filesMissing = true;
    for (int i = 0; i < FTSCount(); ++i)
        if (!rtl::FileExists(FTSFileName(i))) filesMissing = true;
    if (filesMissing) return true;
    if (NumIndexes == 0) return false;
    xbase::IndexHooks* ix = engine_->Index();
    bool differ = !ix || ix->TagCount() != NumIndexes;
    for (int i = 1; !differ && i <= NumIndexes; ++i) {
        std::string want = rtl::UpperCase(rtl::Utf8Left(IndexRecs[i - 1].N.View(), 10));
        if (ix->TagName(i) != want) differ = true;
    }
    onlyTags = differ;
    // Tags as they should be, but out of step with the records: rebuilt, not trusted.
    return differ || !IndexInStep(*engine_);
}

void TNbxTable::SetActive(bool active) {
    if (!active) {
        SpecialFieldsOk = false;
        CloseFTSFiles();
        TDataSet::SetActive(false);
        CloseEngine();
        tableIni_.reset();
        transList_.reset();
        return;
    }
    if (Active() || inSetActive_) return;
    inSetActive_ = true;
    DisableControls();
    try {
        OpenChecked();
    } catch (const EAbort&) {
        CloseAfterFailure();
    } catch (const std::exception& e) {
        CloseAfterFailure();
        ShowTableException(std::string(e.what()) + "\r\n\r\n" + DBFFileName());
    }
    EnableControls();
    inSetActive_ = false;
    if (Active() && AfterReallyOpen) AfterReallyOpen(*this);
}

void TNbxTable::CloseAfterFailure() {
    SpecialFieldsOk = false;
    CloseFTSFiles();
    if (Active()) TDataSet::SetActive(false);
    CloseEngine();
}

void TNbxTable::OpenChecked() {
    xbase::Environment& env = GlobalApolloEnv();
    std::string path = DBFFileName();
    bool opened = false;
    {
        xbase::ErrorScope capture(xbase::ErrorScope::kCapture, env);
        auto failOpen = [&]() {
            int os = engine_->LastOsError();
            if (capture.Code() == xbase::err::kOs && os == xbase::kSharingViolation) {
                if (Exclusive)
                    ShowTableError(Msg(
                        "Die %s-Datenbank im Pfad %s konnte nicht exklusiv geöffnet werden,\r\nda sie "
                        "momentan noch in Benutzung ist.\r\nBitte schließen Sie erst alle Varlo-Module an "
                        "allen Arbeitsplätzen"));
                else
                    ShowTableError(Msg(
                        "Die %s-Datenbank im Pfad %s ist zur Zeit gesperrt.\r\nSie müssen warten, bis der "
                        "entsprechende Vorgang (Reorganisation, Datenabgleich...) beendet ist."));
            } else if (os != 0) {
                ShowTableException(rtl::SysErrorMessage(os) + "\r\n\r\n" + path);
            } else if (capture.Code() != 0) {
                xbase::ErrorInfo first = capture.First();
                EngineErrorHandler(&first);
            }
        };
        if (rtl::FileExists(path)) {
            if (!ReadOnly && IsWriteProtected(path)) {
                ShowTableError(
                    Msg("Die %s-Datenbank im Pfad %s ist schreibgeschützt.\r\nEntfernen Sie den "
                        "Schreibschutz bzw. stellen Sie sicher,\r\ndass Sie die erforderlichen "
                        "Zugriffsrechte besitzen."));
                return;
            }
            if (!EngineOpen(path, Exclusive, ReadOnly)) {
                failOpen();
                return;
            }
            opened = true;
        } else {
            // Without AutoCreate the missing file is reported, also when Ctrl held with
            // AutoConvert creates it after the message.
            if (!AutoCreate)
                ShowTableError(rtl::Format(
                    "Die %s-Datenbank konnte im Pfad %s nicht geöffnet werden.%s", sDBFName, databaseName_,
                    DBFIsOnNetwork
                        ? "\r\nBitte überprüfen Sie die Verbindung zum Server bzw. schalten Sie ihn ein."
                        : ""));
            if (!AutoCreate && !(AutoConvert && TableCtrlDown())) return;
            if (!CreateNewDBF() || !EngineOpen(path, Exclusive, ReadOnly)) {
                ShowTableError(
                    Msg("Die %s-Datenbank konnte im Pfad %s nicht erstellt werden.\r\nBitte überprüfen Sie "
                        "den Pfadnamen sowie die Zugriffsrechte."));
                return;
            }
            opened = true;
        }
    }
    if (!opened) return;

    // Structure check: a stored row missing in the file, or narrower there, upgrades the file.
    // The upgrade runs only after its backup succeeded; otherwise the table opens as it is,
    // and its index is left alone (the schema's tags may need the fields it lacks). A table
    // opened read-only is upgraded too and opened read-only again, unless its file is write
    // protected: that one opens as it is.
    bool outdated = AutoConvert && StructureNeedsUpgrade();
    if (outdated && !(ReadOnly && IsWriteProtected(path))) {
        if (ShowConvertWarning)
            ShowTableWarning(
                Msg("Die Struktur der %s-Datenbank muß aktualisiert werden.\r\nStellen Sie sicher, daß die "
                    "Datenbank zur Zeit nicht benutzt wird.\r\nVor der Aktualisierung wird eine "
                    "Sicherheitskopie angelegt."));
        bool encrypted = engine_->IsEncrypted();
        CloseEngine();
        // The new file replaces the old one: only while nobody else has it open.
        if (!OpenedByNobodyElse())
            ShowTableError(
                Msg("Die %s-Datenbank wird zur Zeit von einem anderen Anwender oder einer anderen "
                    "VARLO-Komponente benutzt. Schließen Sie alle anderen VARLO-Komponenten, bevor Sie "
                    "diese Funktion ausführen!"));
        else if (MakeBackup(!ShowConvertWarning)) {
            bool ok = false;
            try {
                ok = CreateNewDBF() && (!encrypted || CryptDBF(true)) &&
                     ImportOlderVersion(DBFFileName(true), TImportVersion::ivAutoDetect);
            } catch (const EAbort&) {
            } catch (const std::exception& e) {
                // A hook of the import that raised fails the upgrade like any other step.
                ShowTableException(std::string(e.what()) + "\r\n\r\n" + path);
            }
            outdated = !ok;
            if (!ok) {
                // Nothing is lost: the live files come back from the backup just taken.
                CloseEngine();
                std::vector<std::string> live, copies;
                GetBackupFiles(live, copies);
                for (std::size_t i = 0; i < live.size() && i < copies.size(); ++i)
                    rtl::CopyFile(copies[i], live[i], false);
                DeleteIndexFiles();
            }
        }
        // Without a backup the upgrade does not run: the table opens as it is.
        if (!EngineOpen(path, Exclusive, ReadOnly)) {
            ShowTableError(
                Msg("Die %s-Datenbank im Pfad %s ist zur Zeit gesperrt.\r\nSie müssen warten, bis der "
                    "entsprechende Vorgang (Reorganisation, Datenabgleich...) beendet ist."));
            return;
        }
    }

    // Index check.
    bool onlyTags = false;
    if (!outdated && IndexNeedsRebuild(onlyTags)) {
        CloseEngine();
        // A missing or different index is only rebuilt: packing would remove deleted rows and
        // move the record numbers that other tables and the full-text files hold.
        bool ok = Reorganize(false);
        (void)onlyTags;
        if (!ok || !EngineOpen(path, Exclusive, ReadOnly)) return;
    }
    OpenFTSFiles();
    if (KeepFTSIndexClosed) CloseFTSFiles();

    TDataSet::SetActive(true);
    if (!Active()) return;
    int pos = 0;
    for (int n = 1; n <= NumFields; ++n, ++pos) {
        const TFieldRec& r = Row(n);
        TField* f = FindField(r.N.View());
        if (!f) continue;
        if (r.Has(ffCalculated)) f->Index = n - 1;
    }
    SetupSpecialFields();
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        TField* f = FindField(r.N.View());
        if (!f) continue;
        if (f->DataType() == TFieldType::ftBlob) {
            // Binary memos are offered as memos (their bytes stay as they are stored).
            f->SetBlobType(TFieldType::ftMemo);
        } else if (f->DataType() == TFieldType::ftFloat || f->DataType() == TFieldType::ftInteger) {
            if (!r.DF.IsNil()) f->DisplayFormat = r.DF.View();
            f->EuroFactor = runtime::Suite().EuroFaktor();
        } else if (f->DataType() == TFieldType::ftBoolean) {
            f->DisplayValues =
                r.DF.IsNil() || r.DF.View().empty() ? std::string("Ja;Nein") : std::string(r.DF.View());
        }
    }
    if (AutoConvert && !FIniSection.empty()) LoadFieldConfig();
    if (!FMainQuery.empty()) ResetQuery();
    SpecialFieldsOk = true;
}

}  // namespace tables
