#pragma once
// The small data-set layer the table framework works in when it is not in speed mode: states,
// fields with display label, width, format and text handler, calculated fields, blob fields,
// the record buffer being edited, and the data-set events in the order the platform fired them:
//   Append/Insert: BeforeInsert, BeforeScroll, OnNewRecord, AfterInsert, AfterScroll
//   Edit:          BeforeEdit, AfterEdit
//   Post:          BeforePost, (write), AfterPost
//   Cancel:        BeforeCancel, AfterCancel
//   Delete:        BeforeDelete, (delete), AfterDelete, AfterScroll
//   Open/Close:    BeforeOpen, AfterOpen / BeforeClose, AfterClose
// A Before* handler that calls Abort() stops the operation; the EAbort passes to the caller.
//
// The record image is the DBF's own (byte 0 the deletion flag, fields at their offsets, text in
// CP1252); the class that owns the storage (TNbxTable) supplies it through the Internal* calls.
// The data set never codes field bytes itself: the engine table behind it (InternalTable) reads
// and writes every value of the image (xbase::ImageFields), so that a field holds the same
// bytes whether it was written here or straight through the engine. BufferRecord() gives the
// edit buffer as the record access of RecordAccess.h.
//
// The data set lives in the table framework, not among the platform layers: it is made for one
// storage, the xBase engine's record images, and for one owner, TNbxTable, whose field rows
// give its fields their labels, formats and special roles; nothing below the table framework
// uses it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/xbase/Table.h"
#include "tables/RecordAccess.h"

namespace tables {

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };
enum class TFieldType { ftUnknown, ftString, ftFloat, ftInteger, ftDate, ftBoolean, ftMemo, ftBlob };
enum class TFieldKind { fkData, fkCalculated };

// The silent exception: stops an operation without a message.
using rtl::EAbort;
[[noreturn]] void Abort();

class EDatabaseError : public rtl::Exception {
  public:
    using rtl::Exception::Exception;
};

// "Der Wert %s ist für das Feld %s zu groß.": a number refused because it does not fit its field.
std::string NumberTooLargeText(double v, std::string_view fieldLabel);

// "Der Wert %s ist für das Feld %s zu groß.": a number refused because it does not fit its field.
std::string NumberTooLargeText(double v, std::string_view fieldLabel);

class TDataSet;

class TField {
  public:
    using TFieldGetTextEvent = std::function<void(TField& sender, std::string& text, bool displayText)>;

    TField(TDataSet& owner, std::string fieldName, TFieldType type, int size, int decimals, TFieldKind kind);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet& DataSet() const { return owner_; }
    const std::string& FieldName() const { return fieldName_; }
    TFieldType DataType() const { return type_; }
    TFieldKind FieldKind() const { return kind_; }
    bool Calculated() const { return kind_ == TFieldKind::fkCalculated; }
    bool IsBlob() const { return type_ == TFieldType::ftMemo || type_ == TFieldType::ftBlob; }
    // A blob field's kind: ftMemo (text) or ftBlob (binary); other fields keep their type.
    void SetBlobType(TFieldType type) {
        if (IsBlob() && (type == TFieldType::ftMemo || type == TFieldType::ftBlob)) type_ = type;
    }
    int Size() const { return size_; }
    int Decimals() const { return decimals_; }
    // 1-based number of the field in the record (0 for calculated fields).
    int FieldNo() const { return fieldNo_; }
    std::uint16_t Offset() const { return offset_; }

    // Display settings.
    std::string DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(std::string label) { displayLabel_ = std::move(label); }
    int DisplayWidth() const;
    // The width shown while none is set.
    int DefaultDisplayWidth() const;
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    std::string DisplayFormat;  // numeric fields: FormatFloat pattern
    std::string DisplayValues;  // logical fields: "true text;false text"
    bool Currency = false;      // float fields shown as currency
    double EuroFactor = 0;      // float fields: factor to the old currency (0 = none)
    bool LeftAligned = false;
    int Index = 0;  // column position
    bool Visible = true;
    std::intptr_t Tag = 0;
    TFieldGetTextEvent OnGetText;

    // Values (text is UTF-8). The setters raise EDatabaseError unless the data set is editing
    // or inserting; SetAsFloat also for a number too wide for the field (NumberTooLargeText),
    // which keeps its value.
    std::string AsString() const;
    void SetAsString(std::string_view utf8);
    // The stored text in CP1252 (trailing blanks cut), or the blob's bytes.
    std::string AsBytes() const;
    void SetAsBytes(std::string_view bytes);
    double AsFloat() const;
    void SetAsFloat(double v);
    std::int32_t AsInteger() const;
    void SetAsInteger(std::int32_t v);
    rtl::TDateTime AsDateTime() const;
    void SetAsDateTime(rtl::TDateTime v);  // whole days count; 0 clears
    bool AsBoolean() const;
    void SetAsBoolean(bool v);
    bool IsNull() const;
    void Clear();
    // The field's text through OnGetText: Text for editing, DisplayText for showing.
    std::string Text() const;
    std::string DisplayText() const;

  private:
    friend class TDataSet;
    std::string FormattedText(bool display) const;

    TDataSet& owner_;
    std::string fieldName_;
    TFieldType type_;
    int size_;
    int decimals_;
    TFieldKind kind_;
    int fieldNo_ = 0;
    std::uint16_t offset_ = 0;
    int calcSlot_ = -1;
    std::string displayLabel_;
    int displayWidth_ = 0;
};

class TDataSet {
  public:
    using TDataSetNotifyEvent = std::function<void(TDataSet&)>;

    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    TDataSetState State() const { return state_; }
    bool Active() const { return state_ != TDataSetState::dsInactive; }
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    virtual void SetActive(bool active);

    // Navigation (posts a pending edit first).
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return eof_ && bof_; }

    // Editing.
    void Append();
    void Insert() { Append(); }
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();
    bool Modified() const { return modified_; }

    // Fields: data fields are created from the record layout on open, calculated fields by
    // the owner at construction (they live as long as the data set).
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Fields(int i) const { return *fields_[static_cast<std::size_t>(i)]; }
    TField* FindField(std::string_view name) const;
    TField& FieldByName(std::string_view name) const;  // EDatabaseError when missing
    TField& AddCalculatedField(std::string name, TFieldType type, int size);

    void DisableControls() { ++disableCount_; }
    void EnableControls() {
        if (disableCount_ > 0) --disableCount_;
    }
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Record buffer of the current record (the edit buffer while editing).
    const std::vector<std::uint8_t>& ActiveBuffer() const { return buffer_; }
    std::vector<std::uint8_t>& ActiveBuffer() { return buffer_; }
    // Pending blob contents of the edit buffer (written on post).
    const std::map<int, std::string>& PendingBlobs() const { return blobs_; }
    void SetPendingBlobs(std::map<int, std::string> blobs) { blobs_ = std::move(blobs); }

    // Re-reads the current record from the storage (after the storage moved).
    void Resync();

    // The current record (the edit buffer while editing) as a record access: every value coded
    // by the engine table, blobs from the pending ones or the stored record, writes only while
    // editing or inserting (else EDatabaseError); calculated fields read and write as fields.
    TRecordAccess& BufferRecord();

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, OnNewRecord;
    TDataSetNotifyEvent BeforeEdit, AfterEdit, BeforePost, AfterPost;
    TDataSetNotifyEvent BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TDataSetNotifyEvent BeforeScroll, AfterScroll, OnCalcFields;

  protected:
    // Field layout of the storage: name, type letter, offset, width, decimals (per data field).
    struct FieldLayout {
        std::string name;
        char type;
        std::uint16_t offset;
        std::uint8_t width;
        std::uint8_t decimals;
    };
    // Storage hooks of the owner.
    virtual bool InternalOpen(std::vector<FieldLayout>& layout) = 0;
    // The engine table whose record images the data set keeps; it codes every field value.
    virtual xbase::Table& InternalTable() = 0;
    virtual void InternalClose() = 0;
    // Moves; the result is whether the storage stands on a record afterwards.
    virtual bool InternalFirst() = 0;
    virtual bool InternalLast() = 0;
    virtual bool InternalNext() = 0;
    virtual bool InternalPrior() = 0;
    // The stored image of the current record (nullptr when none) and its size.
    virtual const std::uint8_t* InternalCurrentImage() = 0;
    virtual std::size_t InternalRecordSize() const = 0;
    virtual bool InternalReadBlob(const TField& field, std::string& bytes) = 0;
    // Locks the current record for editing; false (with a reason raised by the caller's
    // message) when another user holds it.
    virtual bool InternalEdit() = 0;
    // Writes the edit buffer with its pending blobs (append when inserting).
    virtual void InternalPost(bool inserting) = 0;
    virtual void InternalCancel() = 0;
    virtual void InternalDelete() = 0;

    // The post of a changed record that a move or a new edit makes first (CheckBrowseMode). An
    // owner whose Post does more than the data set's (locks, messages) routes it through there;
    // a post that does not happen must raise, so that the move does not go on.
    virtual void PostPending() { Post(); }

    // Event steps; the owner overrides them and calls the inherited step.
    virtual void DoBeforeOpen() { Fire(BeforeOpen); }
    virtual void DoAfterOpen() { Fire(AfterOpen); }
    virtual void DoBeforeClose() { Fire(BeforeClose); }
    virtual void DoAfterClose() { Fire(AfterClose); }
    virtual void DoBeforeInsert() { Fire(BeforeInsert); }
    virtual void DoOnNewRecord() { Fire(OnNewRecord); }
    virtual void DoAfterInsert() { Fire(AfterInsert); }
    virtual void DoBeforeEdit() { Fire(BeforeEdit); }
    virtual void DoAfterEdit() { Fire(AfterEdit); }
    virtual void DoBeforePost() { Fire(BeforePost); }
    virtual void DoAfterPost() { Fire(AfterPost); }
    virtual void DoBeforeCancel() { Fire(BeforeCancel); }
    virtual void DoAfterCancel() { Fire(AfterCancel); }
    virtual void DoBeforeDelete() { Fire(BeforeDelete); }
    virtual void DoAfterDelete() { Fire(AfterDelete); }
    virtual void DoBeforeScroll() { Fire(BeforeScroll); }
    virtual void DoAfterScroll() { Fire(AfterScroll); }
    virtual void DoOnCalcFields() { Fire(OnCalcFields); }

    void Fire(const TDataSetNotifyEvent& e) {
        if (e) e(*this);
    }
    // After the owner moved the storage itself: take the new position.
    void SetPosition(bool onRecord, bool bof, bool eof);

  private:
    friend class TField;
    class TBufferRecord;
    // A calculated field's value (kept typed: it has no bytes in the record image).
    struct TCalcValue {
        bool set = false;
        std::string text;   // string fields, CP1252
        double number = 0;  // number and date fields
    };
    // The engine's coding of the current image.
    xbase::ImageFields Image() { return xbase::ImageFields(*table_, buffer_.data()); }
    // What the data fields and calculated fields hold, for TField and TBufferRecord.
    std::string FieldAnsi(const TField& f);
    double FieldNumber(const TField& f);
    bool FieldLogical(const TField& f);
    bool FieldBlank(const TField& f);
    // Writes (CheckWritable first); false when the engine refused the value (it said why).
    bool PutAnsi(const TField& f, std::string_view cp1252);
    bool PutNumber(const TField& f, double v);
    bool PutLogical(const TField& f, bool v);
    bool PutEmpty(const TField& f);
    bool Changed(bool ok) {
        if (ok) modified_ = true;
        return ok;
    }
    std::string BlobBytes(const TField& f) const;
    void SetBlobBytes(const TField& f, std::string_view bytes);
    void CheckWritable(const TField& f);
    void LoadCurrent(bool onRecord);
    void CalculateFields();

    TDataSetState state_ = TDataSetState::dsInactive;
    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<TField*> dataFields_;
    std::vector<TCalcValue> calcValues_;
    std::vector<std::uint8_t> buffer_;
    std::map<int, std::string> blobs_;
    bool onRecord_ = false;
    bool eof_ = true;
    bool bof_ = true;
    bool modified_ = false;
    int disableCount_ = 0;
    xbase::Table* table_ = nullptr;  // InternalTable() while open
    std::unique_ptr<TBufferRecord> bufferRecord_;
};

}  // namespace tables
