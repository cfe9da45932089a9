#pragma once
// Yearly archives. A table whose old records move out of the live file derives from
// TNbxArchivableTable: per calendar year an archive (kept as a ZIP beside the data and read from
// a DBF unpacked into the temporary directory), one all-years archive ("Gesamt") and a content
// table that lists what lies in the archives. The archiving run itself belongs to the suite;
// here are its hooks, opening an archive and searching through the content table.
// TNbxArchivADSTable reads either its own file or, switched over, the content table with the
// same calls.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/Timer.h"
#include "tables/NbxTable.h"

namespace vcl {
class TForm;
}

namespace tables {

class TNbxArchivableTable;

// The base of every archive content table. A concrete one takes its schema from the source's
// ArchivGetContentFieldRecs/ArchivGetContentIndexRecs and its file from ArchivName(0, true).
class TNbxArchivCNTTable : public TNbxLLTable {
  public:
    TNbxArchivCNTTable(const TTableDef& def, TNbxArchivableTable* source);
    // Writes the content row of the source's current record in `year`; the base writes none.
    virtual bool AddRecordFromSource(TNbxArchivableTable& source, std::uint16_t year);
};

using TNbxArchivContentTableClass = std::function<std::unique_ptr<TNbxArchivCNTTable>(TNbxArchivableTable&)>;

enum class TArchivInfo { ariArchivBez, ariDatumBez, ariWantToBez, ariDataInfo };

class TNbxArchivableTable : public TNbxTXTable {
  public:
    using TNbxTXTable::TNbxTXTable;
    ~TNbxArchivableTable() override;

    // The class name the archive warnings begin with.
    virtual std::string ClassName() const { return "TNbxArchivableTable"; }
    const std::string& ActiveQueryString() const { return FActiveQueryString; }
    // The class of content table to create; a concrete table sets it in its constructor.
    TNbxArchivContentTableClass FArchivContentTableClass;
    TNbxArchivCNTTable* ContentTable() const { return FContentTable.get(); }

    // --- Hooks of the archiving run, with the base answers ------------------------------------
    virtual std::string ArchivBez(TArchivInfo) { return {}; }
    virtual PFieldRecs ArchivGetContentFieldRecs(int& count, bool& isSource);
    // isSource: the content table numbers its tags as this table does.
    virtual PIndexRecs ArchivGetContentIndexRecs(int& count, bool& isSource);
    // ";A;B;" for the calculated fields A and B, empty without any.
    virtual std::string ArchivGetSourceCalcFields();
    virtual int ArchivGetSourceIndex() { return UniqueIndex; }
    // The display text of the data-set field named exactly so, empty without one.
    virtual std::string ArchivGetSourceCalcValue(std::string_view fieldName);
    virtual void ArchivCreateSubTables(std::vector<TNbxTable*>&) {}
    virtual bool ArchivingStarts(int) { return true; }
    virtual void ArchivingFinished(bool) {}
    // A concrete table queries the records of the year that may be archived.
    virtual bool ArchivSetSourceQuery(int, int) { return false; }
    virtual bool ArchivRecordIsArchivable() { return true; }
    // The current record into the content table, the year archive and the all-years archive,
    // in this order; stops at the first that fails.
    virtual bool ArchivateRecord(std::uint16_t year, TNbxTable* jahresTable, TNbxTable* gesamtTable,
                                 TNbxArchivCNTTable* contentTable, std::vector<std::uint32_t>* recNos,
                                 std::vector<TNbxTable*>* subTables);
    virtual bool ArchivGetFiles(rtl::TStringList&, std::string& zipFileName) {
        zipFileName.clear();
        return true;
    }
    virtual int ArchivSeekIndex() { return -1; }
    virtual std::string ArchivKeyExpr() { return {}; }
    // The expression over the content table's fields whose date decides a record's year.
    virtual std::string ArchivGetContentDateExpr() { return {}; }

    // --- Overrides ------------------------------------------------------------------------------
    int Query(std::string_view value, bool showInfo) override;
    void CloseAllChildTables() override { FreeContentTable(); }
    bool ArchivingDone(int year, std::vector<std::uint32_t>* recNos, void* subTables) override;

    // A new, closed table of this table's class; a concrete table gives one of its own class.
    virtual std::unique_ptr<TNbxArchivableTable> CreateTable() { return nullptr; }
    // Opens the table on the archive of `year` (0 gives false and the live paths); `forUpdate`
    // opens it exclusive and writable and creates a missing file. A missing archive gives false.
    bool OpenAsArchiv(std::uint16_t year, bool speedMode, bool forUpdate);
    // Deletes the files of the archive of `year`, only while the table is closed on it.
    void DeleteArchivDBF(std::uint16_t year);
    bool ArchivExists(std::uint16_t year, bool global) const;
    // The content table's tag matching tag `sourceIndex` of this table, -1 when none.
    int ArchivGetContentIndex(int sourceIndex);
    // Seeks `key` in the live file, then through the content table in the archive of the
    // record's year (the all-years archive when that year is not unpacked).
    bool ArchivSeek(std::string_view key);
    // The record number of `key` in the archive of `year` (changed to 1 when that year is not
    // unpacked), 0 when not found.
    std::uint32_t ArchivRecNo(std::string_view key, std::uint16_t& year);

  protected:
    // Makes the content table ready for reading in `contentIndex`; false after a warning when
    // there is no such index, or when it cannot be opened.
    bool SelectContentIndex(int contentIndex, bool descending);
    void FreeContentTable();
    // The year of the content table's current row.
    std::uint16_t ContentYear();

    std::string FActiveQueryString;
    std::unique_ptr<TNbxArchivCNTTable> FContentTable;
};

// An archivable table whose reads can go to its content table.
class TNbxArchivADSTable : public TNbxArchivableTable {
  public:
    using TNbxArchivableTable::TNbxArchivableTable;
    ~TNbxArchivADSTable() override;

    // How long the content table stays open after reading from it was switched off.
    static constexpr unsigned kContentReleaseMs = 30000;

    bool ReadFromContentTable() const { return FReadFromContentTable; }
    // On: the content table in the tag matching the current one (false stays when there is
    // none); off: the content table is freed after kContentReleaseMs unless switched on again.
    void SetReadFromContentTable(bool value);
    // The table the reads go to: the content table while reading from it, else this one.
    TNbxTable& ActiveDataSet();
    // Switches reading and, reading from the content table, runs the caller's query on it and
    // raises the progress window's maximum by its count.
    bool PrepareForStatistik(bool readFromContentTable, vcl::TForm* gaugeForm,
                             const std::function<void()>& contentQueryProc);
    // The release timer's tick.
    void ReleaseContentTable();
    bool ReleasePending() const { return FContentTimer && FContentTimer->Enabled(); }

    // Forwarded to the content table while reading from it.
    std::int32_t GetInteger(std::string_view field) override;
    bool Seek(std::string_view key) override;
    bool SetScope(std::string_view low, std::string_view high) override;
    std::uint16_t GetArchivYear() const override;
    int Query(std::string_view value, bool showInfo) override;
    std::string BlobToWideString(std::string_view field) override;

    // The reads and moves on ActiveDataSet (a caller holding a plain TNbxTable gets the table's
    // own).
    std::size_t GetBlob(std::string_view field, std::string& buffer) {
        return ActiveDataSet().GetBlob(field, buffer);
    }
    std::size_t GetBlobLength(std::string_view field) { return ActiveDataSet().GetBlobLength(field); }
    rtl::TDateTime GetDate(std::string_view field) { return ActiveDataSet().GetDate(field); }
    double GetDouble(std::string_view field) { return ActiveDataSet().GetDouble(field); }
    bool GetLogical(std::string_view field) { return ActiveDataSet().GetLogical(field); }
    std::int32_t GetLong(std::string_view field) { return ActiveDataSet().GetInteger(field); }
    std::string GetString(std::string_view field) { return ActiveDataSet().GetString(field); }
    std::string GetTrimString(std::string_view field) { return ActiveDataSet().GetTrimString(field); }
    std::string GetWideString(std::string_view field) { return ActiveDataSet().GetWideString(field); }
    std::string EvalString(std::string_view expr) { return ActiveDataSet().EvalString(expr); }
    bool EvalLogical(std::string_view expr) { return ActiveDataSet().EvalLogical(expr); }
    bool Go(std::uint32_t recNo) { return ActiveDataSet().Go(recNo); }
    bool GoTop() { return ActiveDataSet().GoTop(); }
    bool GoBottom() { return ActiveDataSet().GoBottom(); }
    bool Skip(int count = 1) { return ActiveDataSet().Skip(count); }
    bool EOF_() { return ActiveDataSet().EOF_(); }
    bool BOF_() { return ActiveDataSet().BOF_(); }
    std::string BlobToAnsiString(std::string_view field) { return ActiveDataSet().BlobToAnsiString(field); }
    bool IndexFlip() { return ActiveDataSet().IndexFlip(); }
    bool IsIndexFlipped() { return ActiveDataSet().IsIndexFlipped(); }

  private:
    std::unique_ptr<vcl::TTimer> FContentTimer;
    bool FReadFromContentTable = false;
};

}  // namespace tables
