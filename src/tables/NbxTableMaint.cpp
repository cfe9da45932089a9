// TNbxTable: creating the file from the schema, the structure upgrade from an older file,
// reorganisation, backups.
#include <cstring>

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/CursorStack.h"
#include "runtime/ShellFiles.h"
#include "runtime/SuiteContext.h"
#include "tables/EngineErrors.h"
#include "tables/FtsText.h"
#include "tables/NbxTable.h"
#include "tables/TableIndex.h"
#include "tables/TableMessages.h"
#include "tables/TableServices.h"

namespace tables {

// Builds an empty table file from the schema rows. The dataset and the engine are closed and the
// index files deleted first, because index files of the former table would not fit the new one. A
// failure that arrives as an exception ends in a message box and false; a plain false from Create
// is passed on without a box.
bool TNbxTable::CreateNewDBF() {
    if (Active()) SetActive(false);
    CloseEngine();
    DeleteIndexFiles();
    std::vector<xbase::FieldDef> defs;
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        // Rows that are not stored get no column, so a schema row number is not a field number in
        // the file: with row 2 not stored, row 3 becomes the second column. Code that needs the
        // column therefore looks it up by name.
        if (!r.IsStored()) continue;
        defs.push_back(xbase::FieldDef{std::string(r.N.View()), r.T, r.W, r.D});
    }
    try {
        rtl::ForceDirectories(databaseName_);
        return xbase::Table::Create(DBFFileName(), defs, GlobalApolloEnv());
    } catch (const std::exception& e) {
        ShowTableException(e.what());
        return false;
    }
}

// The version plays no part here: the source is searched under the field's present name, so
// ImportOlderVersion treats a field that is named differently there as missing.
std::string TNbxTable::FieldRecName(int n, TImportVersion) {
    return std::string(Row(n).N.View());
}

// Refills this table from sourceFile, one record at a time. Whatever can refuse the import is
// checked before Zap(), so a false from those checks leaves the table's records alone; a false
// after it leaves the table empty or partly filled, and the caller needs a backup. The table is
// closed at the end, whatever the result.
bool TNbxTable::ImportOlderVersion(const std::string& sourceFile, TImportVersion version,
                                   std::string_view xBase) {
    if (!rtl::FileExists(sourceFile)) {
        ShowTableError(rtl::Format("Die Quelldatei \"%s\" existiert nicht.", sourceFile));
        return false;
    }
    xbase::Environment& env = GlobalApolloEnv();
    xbase::Table source(env);
    // The source is opened shared and read-only. It gets an alias of its own because it may bear
    // the same file name as this table, as ALT/TEST.DBF and TEST.DBF do, and both are open at
    // once.
    if (!OpenKeyed(source, sourceFile, false, true, env.UniqueAlias())) {
        ShowTableError(rtl::Format("Die Quelldatei \"%s\" konnte nicht geöffnet werden.", sourceFile));
        return false;
    }
    if (version == TImportVersion::ivAutoDetect) version = DetectImportVersion(source);

    runtime::TCursorGuard cursor;
    // The table's own open has to end first, since the exclusive open below tolerates no other
    // one.
    if (Active()) SetActive(false);
    CloseEngine();
    if (!OpenKeyed(*engine_, DBFFileName(), true, false)) {
        ShowTableError(
            Msg("Die %s-Datenbank wird zur Zeit von einem anderen Anwender oder einer anderen "
                "VARLO-Komponente benutzt. Schließen Sie alle anderen VARLO-Komponenten, bevor Sie diese "
                "Funktion ausführen!"));
        return false;
    }
    // Per stored row: where its field lies in the source (-1: the source has none).
    struct Map {
        // Row number in the schema, counted from 1; target and source are field indexes counted
        // from 0.
        int row;
        int target;
        int source;
    };
    std::vector<Map> map;
    std::vector<int> offsets;
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        if (!r.IsStored()) continue;
        int src = source.FieldIndex(FieldRecName(n, version));
        int dst = engine_->FieldIndex(r.N.View());
        // One entry for each stored row, even if the row finds no target, so that
        // ConvertImportRecord can count on the order of the stored rows. 0 marks a missing field
        // and cannot be mistaken for a real one: byte 0 of a record is the deletion mark, and the
        // first field starts at 1.
        offsets.push_back(src >= 0 ? source.FieldAt(src).offset : 0);
        if (dst >= 0) map.push_back(Map{n, dst, src});
    }
    // From here on the old records are gone from the live file.
    engine_->Zap();
    bool oldest = version == TImportVersion::iv1;
    bool hasUser = engine_->FieldIndex("USER") >= 0;
    bool hasChanged = engine_->FieldIndex("CHANGED") >= 0;
    std::string user = runtime::Suite().UserShortName();

    // Each record is put together in this buffer and written in one go. The fields object writes
    // numbers into the same bytes.
    std::vector<std::uint8_t> image(engine_->RecordSize(), ' ');
    xbase::ImageFields fields(*engine_, image.data());
    std::vector<std::string> fieldNames;
    for (int i = 0; i < source.FieldCount(); ++i)
        fieldNames.emplace_back(source.FieldAt(i).name);
    bool ok = true;
    std::uint32_t count = source.RecordCount();
    for (std::uint32_t rec = 1; rec <= count && ok; ++rec) {
        // A record that cannot be read fails the import (the live file comes back from the
        // backup) instead of being left out of the new file.
        if (!source.Go(rec)) {
            ok = false;
            break;
        }
        // Without this, a field that the source lacks or leaves empty would show the value of the
        // record before.
        std::fill(image.begin(), image.end(), ' ');
        const std::uint8_t* old = source.RecordBuffer();
        std::vector<std::pair<int, std::string>> memos;
        // memos holds just the memos to be written, with their target field; memoList has one
        // entry per memo field found in the source, empty ones included. With TXDATA filled and
        // HIST empty, memos has one entry and memoList two, so positions in memoList do not shift
        // from record to record.
        std::vector<std::string> memoList;
        for (const Map& m : map) {
            if (m.source < 0) continue;
            const xbase::FieldDesc& sf = source.FieldAt(m.source);
            const xbase::FieldDesc& tf = engine_->FieldAt(m.target);
            char t = Row(m.row).T;
            if (t == 'C' || t == 'D' || t == 'L') {
                // The bytes are copied as they are, up to the shorter width. NAME going from 20 to
                // 30 keeps ten blanks from the fill above; going from 40 to 30 it loses its last
                // ten characters.
                std::size_t n = std::min<std::size_t>(sf.width, tf.width);
                std::memcpy(image.data() + tf.offset, old + sf.offset, n);
            } else if (t == 'N') {
                // A number that no longer fits its narrower field stays empty rather than "*".
                if (!rtl::Trim(source.GetAnsi(sf.name)).empty()) {
                    // Numbers are written anew instead of copied, because they stand
                    // right-aligned: the 8 bytes "12345.67" must become "    12345.67" in a field
                    // 12 wide. A blank number never gets here and stays blank.
                    double v = source.GetDouble(sf.name);
                    if (engine_->NumberFits(m.target, v)) fields.ReplaceDouble(m.target, v);
                }
            } else if (t == 'M' || t == 'B') {
                std::uint32_t len = source.GetMemoLength(sf.name);
                std::string data;
                // An empty, oversized or unreadable memo is imported as empty and does not fail
                // the import.
                if (len >= 1 && len <= 99999999u && source.GetMemo(sf.name, data)) {
                    memoList.push_back(data);
                    memos.emplace_back(m.target, std::move(data));
                } else {
                    memoList.emplace_back();
                }
            }
        }
        // Deleted records come along with their mark. If no record is skipped below, all of them
        // keep their numbers.
        image[0] = old[0] == '*' ? '*' : ' ';
        // The condition is evaluated on the source record, with the source's field names and
        // values. A record turned down here or by one of the two hooks is left out without making
        // the import fail.
        bool take = xBase.empty() || source.EvalLogical(xBase);
        if (!take) continue;
        if (!ConvertImportRecord(source, image, version, offsets)) continue;
        if (!AcceptImportRecord(source, fieldNames, version, memoList)) continue;
        if (!engine_->AppendBlank() || !engine_->SetRecordBuffer(image.data(), image.size())) {
            ok = false;
            break;
        }
        // The stamps have to follow SetRecordBuffer(), which would otherwise overwrite them with
        // the image.
        if (oldest) {
            if (hasUser) engine_->ReplaceString("USER", user);
            if (hasChanged) engine_->ReplaceDouble("CHANGED", rtl::Now());
        }
        // Memos also wait until the record exists and holds its image: PutMemo() enters the
        // reference in the current record, where the image has blanks.
        for (const auto& [target, data] : memos)
            if (!engine_->PutMemo(engine_->FieldAt(target).name, data)) ok = false;
        if (!engine_->Commit()) ok = false;
    }
    engine_->Commit();
    source.Close();
    CloseEngine();
    // The index files belong to the replaced records. With them gone, the next open builds new
    // ones.
    DeleteIndexFiles();
    return ok;
}

// Holds the table exclusively throughout and works in a fixed order: repair after an interrupted
// pack, pack, full-text files, index. Packing renumbers the records, so whatever refers to record
// numbers is built after it. The table is closed on return, and opening it again is up to the
// caller.
bool TNbxTable::Reorganize(bool pack) {
    if (Active()) TDataSet::SetActive(false);
    CloseEngine();
    CloseFTSFiles();
    runtime::TCursorGuard cursor;
    xbase::Environment& env = GlobalApolloEnv();
    std::string path = DBFFileName();
    bool ok = false;
    {
        bool opened;
        int code;
        {
            xbase::ErrorScope capture(xbase::ErrorScope::kCapture, env);
            opened = OpenKeyed(*engine_, path, true, false);
            // The code has to be read while the capturing scope is still alive.
            code = capture.Code();
        }
        if (!opened) {
            // A sharing violation gets the hint to close the other modules, another system error
            // its system text, and a failure without a system error the engine's code and the
            // path.
            int os = engine_->LastOsError();
            if (os == xbase::kSharingViolation)
                ShowTableError(
                    Msg("Die %s-Datenbank konnte nicht reorganisiert werden,\r\nda sie momentan noch in "
                        "Benutzung ist.\r\nBitte schließen Sie erst alle Varlo-Module an allen "
                        "Arbeitsplätzen"));
            else if (os != 0)
                ShowTableException(Msg("Bei der Reorganisation der %s-Datenbank hat Windows folgenden Fehler "
                                       "gemeldet:\r\n") +
                                   rtl::SysErrorMessage(os));
            else
                ShowTableException("Fehler " + std::to_string(code) + "\r\n\r\n" + path);
            return false;
        }
    }
    // The index files go only while the table is held exclusively: removed under another
    // user's open table they would live on for him and no longer match the new ones.
    if (!RemoveIndexFiles()) {
        CloseEngine();
        ShowTableError(
            rtl::Format("Die %s-Datenbank ist derzeit in Benutzung.\r\nEine Reorganisation ist daher "
                        "nicht möglich.",
                        sDBFName));
        return false;
    }
    try {
        // An interrupted pack left its work copy: memo references that point past the memo
        // file or at no memo are emptied before anything else reads them.
        std::string work = xbase::Table::WorkCopyName(path);
        if (rtl::FileExists(work) && engine_->HasMemo()) {
            std::uint32_t n = engine_->RecordCount();
            for (std::uint32_t r = 1; r <= n; ++r) {
                if (!engine_->Go(r)) continue;
                for (int i = 0; i < engine_->FieldCount(); ++i) {
                    if (engine_->FieldAt(i).type != 'M') continue;
                    std::string data;
                    bool readable;
                    {
                        // A failing read is an expected outcome here and must not be reported as
                        // an error.
                        xbase::ErrorScope quiet(xbase::ErrorScope::kQuiet, env);
                        readable = engine_->GetMemo(engine_->FieldAt(i).name, data);
                    }
                    if (!readable) engine_->ReplaceEmpty(engine_->FieldAt(i).name);
                }
                engine_->Commit();
            }
            // The work copy goes last. A repair that is broken off before this point finds it
            // again next time and starts over.
            rtl::DeleteFile(work);
        }
        ok = true;
        if (pack && !engine_->Pack()) ok = false;
        for (int k = 0; ok && k < FTSCount(); ++k) {
            TFts& fts = *FTSArray[static_cast<std::size_t>(k)].FTS;
            if (!fts.Create(FTSFileName(k))) {
                ok = false;
                break;
            }
            // Counted after the pack, which may have lowered the number.
            std::uint32_t n = engine_->RecordCount();
            for (std::uint32_t r = 1; r <= n; ++r) {
                if (!engine_->Go(r)) continue;
                // A deleted record keeps its slot (empty), so that the file covers every record.
                xbase::Value v;
                std::string text;
                if (!engine_->Deleted() &&
                    engine_->EvalValue(FTSArray[static_cast<std::size_t>(k)].FTSEvalExpr, v))
                    text = v.text;
                fts.Add(r, NormalizeFTSText(text, false));
            }
            fts.Close();
        }
        if (ok && NumIndexes > 0) {
            std::vector<TTagDef> tags;
            for (int i = 1; i <= NumIndexes; ++i) {
                const TIndexRec& x = IndexRecs[i - 1];
                // Names are passed on as they are, while expressions and conditions are converted
                // to code page 1252, where an "ä" takes one byte instead of the two of UTF-8.
                tags.push_back(TTagDef{std::string(x.N.View()), rtl::Utf8ToCp1252(x.E.View()),
                                       rtl::Utf8ToCp1252(x.C.View()), x.D != 0, x.RYO != 0});
            }
            ok = CreateIndexFile(*engine_, tags);
            // The hand-filled tags are filled here only while they are in use.
            for (std::size_t k = 0; ok && FEnableRYO && k < RYOArray.size(); ++k) {
                // RYOArray holds index numbers counted from 1, IndexRecs is counted from 0.
                const TIndexRec& x = IndexRecs[RYOArray[k] - 1];
                ok = FillHandFilledTag(*engine_, RYOArray[k], rtl::Utf8ToCp1252(x.E.View()),
                                       rtl::Utf8ToCp1252(x.C.View()));
            }
        }
    } catch (const std::exception& e) {
        ShowTableException(std::string(e.what()) + "\r\n\r\n" + path);
        ok = false;
    }
    CloseEngine();
    return ok;
}

// Reorganises the table and puts it back into its former state. Order and record number are read
// before closing, while the engine still has them. A table that was closed is opened once all the
// same, so true also means that the result can be opened.
bool TNbxTable::PackAndNewIndex() {
    bool wasActive = Active();
    int order = engine_->Order();
    std::uint32_t recNo = engine_->RecNo();
    SetActive(false);
    if (!Reorganize(!NoAutoPack)) {
        // Nothing was removed: the table opens again as it was.
        if (wasActive) {
            SetActive(true);
            if (Active()) {
                SetOrder(order);
                Go(recNo);
            }
        }
        return false;
    }
    SetActive(true);
    if (!Active()) return false;
    if (wasActive) {
        SetOrder(order);
        Go(recNo);
    } else {
        SetActive(false);
    }
    return true;
}

// Rebuilds the index without packing, so record numbers stay: with NoAutoPack raised,
// PackAndNewIndex() calls Reorganize(false). The caller's setting is put back on success and
// failure alike.
bool TNbxTable::NewIndex() {
    bool saved = NoAutoPack;
    NoAutoPack = true;
    bool ok = PackAndNewIndex();
    NoAutoPack = saved;
    return ok;
}

// Fills two parallel lists, where copies[i] is the backup of live[i] and the table file comes
// first. The memo file is listed only if it exists, as a missing source would make the copying
// fail.
void TNbxTable::GetBackupFiles(std::vector<std::string>& live, std::vector<std::string>& copies) {
    live.clear();
    copies.clear();
    live.push_back(DBFFileName());
    copies.push_back(DBFFileName(true));
    if (rtl::FileExists(MemoFileName())) {
        live.push_back(MemoFileName());
        copies.push_back(MemoFileName(true));
    }
}

bool TNbxTable::MakeBackup(bool noWarning) {
    std::vector<std::string> live, copies;
    GetBackupFiles(live, copies);
    bool allExist = !copies.empty();
    // Only a complete set counts as an existing backup; after a partial one no question is asked.
    for (const std::string& c : copies)
        if (!rtl::FileExists(c)) allExist = false;
    if (allExist && !noWarning) {
        std::string stamp = rtl::FormatDateTime("dd.mm.yyyy hh:nn", rtl::FileAge(copies[0]));
        if (!AskTableOkCancel(
                rtl::Format("Sicherung der %s-Datenbank...\r\n\r\nEs existiert bereits eine "
                            "Sicherungskopie\r\nmit Stand vom %s Uhr.\r\nDiese Sicherung wird jetzt "
                            "überschrieben.",
                            sDBFName, stamp),
                true))
            return false;
    }
    // Written out first, so that the copy contains the latest changes.
    if (engine_->IsOpen()) engine_->Commit();
    bool ok = true;
    // The old copies are removed before copying. If one cannot be deleted, the rest stay and
    // nothing is copied.
    for (const std::string& c : copies)
        if (ok && rtl::FileExists(c) && !rtl::DeleteFile(c)) ok = false;
    ok = ok && runtime::ShellCopyFiles(live, copies, runtime::FO_COPY, false,
                                       "Sicherung der " + sDBFName + "-Datenbank");
    if (!ok) {
        ShowTableError("Während der Datensicherung ist ein Fehler aufgetreten.");
        return false;
    }
    return true;
}

// Copies the backup over the live files and rebuilds the index files, which still describe the
// overwritten records. A missing copy, a refusal by the user or another user's open table ends it
// before any live file is changed.
bool TNbxTable::RestoreBackup() {
    std::vector<std::string> live, copies;
    GetBackupFiles(live, copies);
    // The memo's copy counts even when the live memo is missing.
    if (HasMemo && copies.size() < 2) {
        live.push_back(MemoFileName());
        copies.push_back(MemoFileName(true));
    }
    for (const std::string& c : copies) {
        if (!rtl::FileExists(c)) {
            ShowTableError(rtl::Format("Es existiert keine Sicherung der %s-Datenbank.", sDBFName));
            return false;
        }
    }
    std::string stamp = rtl::FormatDateTime("dd.mm.yyyy hh:nn", rtl::FileAge(copies[0]));
    if (!AskTableOkCancel(
            rtl::Format("Es existiert eine Sicherung der %s-Datenbank\r\nmit Stand vom %s "
                        "Uhr.\r\n\r\nDiese Sicherung wiederherstellen?\r\n\r\nAchtung!\r\nDabei gehen "
                        "alle Änderungen seit dieser Zeit verloren!",
                        sDBFName, stamp),
            true))
        return false;
    bool wasActive = Active();
    SetActive(false);
    Services().ReleaseMasterData();
    const char* const kNotRestored =
        "Die Datenbank konnte nicht wiederhergestellt werden.\r\nEventuell ist sie noch in Benutzung.";
    // The copies go over the live files only while nobody else has the table open: on Linux the
    // copy would succeed under another user's open table and his next write would mix the two.
    if (rtl::FileExists(DBFFileName()) && !OpenedByNobodyElse()) {
        ShowTableError(kNotRestored);
        if (wasActive) SetActive(true);
        return false;
    }
    bool ok = runtime::ShellCopyFiles(copies, live, runtime::FO_COPY, false,
                                      "Rücksicherung der " + sDBFName + "-Datenbank");
    if (!ok) {
        ShowTableError(kNotRestored);
        return false;
    }
    ShowTableInfo(
        "Die Datenbank wurde erfolgreich wiederhergestellt.\r\nUm die zugehörigen Indexdateien "
        "wiederherzustellen,\r\nwird jetzt eine Reorganisation durchgeführt.");
    // If ReorgRelations() fails, the index is not rebuilt and the restore counts as failed,
    // although the files have already been copied.
    bool done = ReorgRelations() && PackAndNewIndex();
    // The table ends open only if it was open before and everything succeeded.
    if (wasActive && done) {
        if (!Active()) SetActive(true);
    } else if (Active()) {
        SetActive(false);
    }
    return done;
}

}  // namespace tables
