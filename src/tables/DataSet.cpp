/*
 * Keeps the current record of an open table as an image in buffer_ and lets callers read, change,
 * post and move through typed fields. A TField holds no value itself: its accessors convert and
 * then call the data set, which goes to the image, to calcValues_ for calculated fields, or to
 * blobs_ for changed blob contents. state_ decides what may be written, and a move first leaves
 * edit mode through CheckBrowseMode. LoadCurrent refills the image after a move, post, cancel or
 * delete. TBufferRecord offers the same record by field name.
 */
#include "tables/DataSet.h"

#include <cmath>
#include <cstring>

#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/xbase/Errors.h"

namespace tables {

void Abort() {
    throw EAbort();
}

std::string NumberTooLargeText(double v, std::string_view fieldLabel) {
    return rtl::Format("Der Wert %s ist für das Feld %s zu groß.", rtl::FloatToStr(v), fieldLabel);
}

namespace {
// NUL counts as blank too, as it does when AsBytes strips the end of a text.
bool AllBlank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\0') return false;
    return true;
}

// Whole-number columns also become ftFloat, whatever their decimals, so opening a table gives no
// field the type ftInteger. An unknown letter still gets a field, but one that reads as empty text
// and ignores SetAsString.
TFieldType TypeOfLetter(char t, int decimals) {
    (void)decimals;
    switch (t) {
        case 'C':
            return TFieldType::ftString;
        case 'N':
        case 'F':
            return TFieldType::ftFloat;
        case 'D':
            return TFieldType::ftDate;
        case 'L':
            return TFieldType::ftBoolean;
        case 'M':
            return TFieldType::ftMemo;
        case 'B':
        case 'G':
            return TFieldType::ftBlob;
        default:
            return TFieldType::ftUnknown;
    }
}
}  // namespace

// --- TField --------------------------------------------------------------------------------

TField::TField(TDataSet& owner, std::string fieldName, TFieldType type, int size, int decimals,
               TFieldKind kind)
    : owner_(owner),
      fieldName_(std::move(fieldName)),
      type_(type),
      size_(size),
      decimals_(decimals),
      kind_(kind) {}

int TField::DisplayWidth() const {
    return displayWidth_ > 0 ? displayWidth_ : DefaultDisplayWidth();
}

// The widths follow the longest usual text: 10 for a date such as 31.12.2024, 5 for "False". A
// number takes the column's width, or 10 when the field was made without one.
int TField::DefaultDisplayWidth() const {
    switch (type_) {
        case TFieldType::ftString:
            return size_;
        case TFieldType::ftDate:
            return 10;
        case TFieldType::ftBoolean:
            return 5;
        case TFieldType::ftFloat:
        case TFieldType::ftInteger:
            return size_ > 0 ? size_ : 10;
        default:
            return 10;
    }
}

std::string TField::AsBytes() const {
    if (IsBlob()) return owner_.BlobBytes(*this);
    std::string raw = owner_.FieldAnsi(*this);
    // Only text fields lose their padding: "AB   " gives "AB", while leading blanks stay. Other
    // types return the characters as stored.
    if (type_ == TFieldType::ftString) {
        std::size_t end = raw.size();
        while (end > 0 && (raw[end - 1] == ' ' || raw[end - 1] == '\0'))
            --end;
        raw.resize(end);
    }
    return raw;
}

void TField::SetAsBytes(std::string_view bytes) {
    if (IsBlob()) {
        owner_.SetBlobBytes(*this, bytes);
        return;
    }
    owner_.PutAnsi(*this, bytes);
}

std::string TField::AsString() const {
    switch (type_) {
        case TFieldType::ftString:
        case TFieldType::ftMemo:
        case TFieldType::ftBlob:
            return rtl::Cp1252ToUtf8(AsBytes());
        case TFieldType::ftDate: {
            double d = AsDateTime();
            // An empty date reads as 0 and must give an empty text, not the date that day 0 stands
            // for.
            return d == 0 ? std::string() : rtl::DateToStr(d);
        }
        case TFieldType::ftBoolean:
            return IsNull() ? std::string() : (AsBoolean() ? "True" : "False");
        case TFieldType::ftFloat:
        case TFieldType::ftInteger:
            return IsNull() ? std::string() : rtl::FloatToStr(AsFloat());
        default:
            return {};
    }
}

void TField::SetAsString(std::string_view utf8) {
    switch (type_) {
        case TFieldType::ftString:
        case TFieldType::ftMemo:
        case TFieldType::ftBlob:
            // Callers work in UTF-8 but the table stores code page 1252, so the conversion happens
            // here and is undone in AsString. SetAsBytes takes bytes that are already converted.
            SetAsBytes(rtl::Utf8ToCp1252(utf8));
            return;
        case TFieldType::ftDate: {
            if (rtl::Trim(utf8).empty()) {
                Clear();
                return;
            }
            SetAsDateTime(rtl::StrToDate(rtl::Trim(utf8)));
            return;
        }
        case TFieldType::ftBoolean: {
            std::string t = rtl::Trim(utf8);
            if (t.empty()) {
                Clear();
                return;
            }
            // The first character decides: "Ja", "true", "Yes" and "1" give true, any other text
            // that is not blank gives false.
            char c = t[0];
            SetAsBoolean(c == 'T' || c == 't' || c == 'J' || c == 'j' || c == 'Y' || c == 'y' || c == '1');
            return;
        }
        case TFieldType::ftFloat:
        case TFieldType::ftInteger: {
            std::string t = rtl::Trim(utf8);
            if (t.empty()) {
                Clear();
                return;
            }
            SetAsFloat(rtl::StrToFloat(t));
            return;
        }
        default:
            return;
    }
}

double TField::AsFloat() const {
    // AsFloat, AsDateTime and AsBoolean pass foreign types on to each other. This ends because
    // each answers its own type directly from the data set; a change here must not send a type
    // back to where it came from.
    switch (type_) {
        case TFieldType::ftFloat:
        case TFieldType::ftInteger:
            return owner_.FieldNumber(*this);
        case TFieldType::ftDate:
            return AsDateTime();
        case TFieldType::ftBoolean:
            return AsBoolean() ? 1 : 0;
        default: {
            double v = 0;
            std::string t = rtl::Trim(AsString());
            // Text that is no number counts as 0, so AsBoolean on a text field is true for "1" but
            // false for "True".
            return rtl::TryStrToFloat(t, v) ? v : 0;
        }
    }
}

void TField::SetAsFloat(double v) {
    if (type_ == TFieldType::ftFloat || type_ == TFieldType::ftInteger) {
        // A number too wide for the field would be stored as "*": the value stays as it was.
        owner_.CheckWritable(*this);
        // The writable check comes first, so a call outside edit mode is answered by the state
        // error and not by a width error. Calculated fields have no column width and skip this
        // test.
        if (!Calculated() && !owner_.table_->NumberFits(fieldNo_ - 1, v))
            throw EDatabaseError(NumberTooLargeText(v, DisplayLabel()));
        owner_.PutNumber(*this, v);
    } else if (type_ == TFieldType::ftDate) {
        SetAsDateTime(v);
    } else if (type_ == TFieldType::ftBoolean) {
        SetAsBoolean(v != 0);
    } else {
        SetAsString(rtl::FloatToStr(v));
    }
}

std::int32_t TField::AsInteger() const {
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<std::int32_t>(std::llround(AsFloat()));
}
void TField::SetAsInteger(std::int32_t v) {
    SetAsFloat(v);
}

rtl::TDateTime TField::AsDateTime() const {
    if (type_ != TFieldType::ftDate) return AsFloat();
    return owner_.FieldNumber(*this);
}

void TField::SetAsDateTime(rtl::TDateTime v) {
    if (type_ != TFieldType::ftDate) {
        SetAsFloat(v);
        return;
    }
    // Values below 1 stand for "no date" and empty the field. Otherwise the time of day is cut
    // off: 45000.75 is stored as 45000.
    if (v < 1)
        owner_.PutEmpty(*this);
    else
        owner_.PutNumber(*this, std::floor(v));
}

bool TField::AsBoolean() const {
    if (type_ != TFieldType::ftBoolean) return AsFloat() != 0;
    return owner_.FieldLogical(*this);
}

void TField::SetAsBoolean(bool v) {
    if (type_ != TFieldType::ftBoolean) {
        SetAsFloat(v ? 1 : 0);
        return;
    }
    owner_.PutLogical(*this, v);
}

bool TField::IsNull() const {
    // A blob has no blank form in the image, so it is null when its contents are empty, counting a
    // change that is not yet posted.
    if (IsBlob()) return owner_.BlobBytes(*this).empty();
    return owner_.FieldBlank(*this);
}

void TField::Clear() {
    if (IsBlob()) {
        owner_.SetBlobBytes(*this, {});
        return;
    }
    owner_.PutEmpty(*this);
}

std::string TField::FormattedText(bool display) const {
    switch (type_) {
        case TFieldType::ftBoolean: {
            if (IsNull()) return {};
            // DisplayValues holds the texts for true and false, split by a semicolon: "Ja;Nein"
            // shows "Ja" or "Nein". With "X" alone, false shows as empty. The text for editing
            // ignores it and stays "True" or "False".
            if (display && !DisplayValues.empty()) {
                auto parts = rtl::SplitString(DisplayValues, ';');
                std::string yes = parts.empty() ? std::string() : parts[0];
                std::string no = parts.size() > 1 ? parts[1] : std::string();
                return AsBoolean() ? yes : no;
            }
            return AsBoolean() ? "True" : "False";
        }
        case TFieldType::ftFloat:
        case TFieldType::ftInteger: {
            if (IsNull()) return {};
            double v = AsFloat();
            // An explicit DisplayFormat wins over Currency. Both apply to display only, so the
            // text for editing is the plain number.
            if (display && !DisplayFormat.empty()) return rtl::FormatFloat(DisplayFormat, v);
            if (display && Currency) return rtl::FloatToStrF(v, rtl::TFloatFormat::ffCurrency, 15, 2);
            return rtl::FloatToStr(v);
        }
        default:
            return AsString();
    }
}

std::string TField::Text() const {
    std::string text = FormattedText(false);
    if (OnGetText) {
        std::string t;
        // The handler replaces the built-in text completely: it starts from an empty string, and
        // what it leaves there is the answer. The last argument tells it whether the text is for
        // display (true) or for editing (false).
        OnGetText(const_cast<TField&>(*this), t, false);
        return t;
    }
    return text;
}

std::string TField::DisplayText() const {
    if (OnGetText) {
        std::string t;
        OnGetText(const_cast<TField&>(*this), t, true);
        return t;
    }
    return FormattedText(true);
}

// --- TDataSet ------------------------------------------------------------------------------

TField* TDataSet::FindField(std::string_view name) const {
    for (const auto& f : fields_)
        if (rtl::SameText(f->FieldName(), name)) return f.get();
    return nullptr;
}

// The variant for names that must exist: it throws where FindField answers nullptr.
TField& TDataSet::FieldByName(std::string_view name) const {
    TField* f = FindField(name);
    if (!f) throw EDatabaseError("Feld '" + std::string(name) + "' nicht gefunden");
    return *f;
}

TField& TDataSet::AddCalculatedField(std::string name, TFieldType type, int size) {
    auto f = std::make_unique<TField>(*this, std::move(name), type, size, 0, TFieldKind::fkCalculated);
    // The slot is the field's fixed index into calcValues_. Slots are not given back, and the
    // field object survives opening and closing, so the returned reference stays usable for as
    // long as the data set keeps the field.
    f->calcSlot_ = static_cast<int>(calcValues_.size());
    calcValues_.emplace_back();
    fields_.push_back(std::move(f));
    return *fields_.back();
}

void TDataSet::SetActive(bool active) {
    if (active == Active()) return;
    if (active) {
        DoBeforeOpen();
        std::vector<FieldLayout> layout;
        // A failed open leaves the data set inactive without an exception: DoBeforeOpen has run
        // but DoAfterOpen does not. Callers must ask Active() afterwards.
        if (!InternalOpen(layout)) return;
        table_ = &InternalTable();
        // Data fields are rebuilt for every open (the file may have another layout now);
        // calculated ones stay, before the data fields' positions.
        std::vector<std::unique_ptr<TField>> kept;
        for (auto& f : fields_)
            if (f->Calculated()) kept.push_back(std::move(f));
        fields_ = std::move(kept);
        dataFields_.clear();
        int no = 0;
        for (const FieldLayout& l : layout) {
            // Field numbers count from 1 in the order of the layout. The image counts from 0,
            // which is why accesses to it use fieldNo_ - 1.
            ++no;
            auto f = std::make_unique<TField>(*this, l.name, TypeOfLetter(l.type, l.decimals), l.width,
                                              l.decimals, TFieldKind::fkData);
            f->fieldNo_ = no;
            f->offset_ = l.offset;
            dataFields_.push_back(f.get());
            fields_.push_back(std::move(f));
        }
        // Must be set before LoadCurrent: CalculateFields leaves the calculated values unset for
        // an empty table only in browse state.
        state_ = TDataSetState::dsBrowse;
        bool on = InternalFirst();
        LoadCurrent(on);
        bof_ = true;
        DoAfterOpen();
    } else {
        // Runs while the record and its fields still exist, so a handler can read them for the
        // last time.
        DoBeforeClose();
        state_ = TDataSetState::dsInactive;
        blobs_.clear();
        buffer_.clear();
        InternalClose();
        // Data fields are destroyed here, so a TField pointer or reference to one must not be kept
        // across a close. Calculated fields are only moved to the new list and keep their address.
        std::vector<std::unique_ptr<TField>> kept;
        for (auto& f : fields_)
            if (f->Calculated()) kept.push_back(std::move(f));
        fields_ = std::move(kept);
        dataFields_.clear();
        eof_ = bof_ = true;
        onRecord_ = false;
        DoAfterClose();
    }
}

// Makes the image, the flag and the calculated values agree with the table's current record.
// Pending blob contents and the modified mark belong to the old record and are dropped, so
// anything worth keeping must be posted before.
void TDataSet::LoadCurrent(bool onRecord) {
    onRecord_ = onRecord;
    blobs_.clear();
    modified_ = false;
    const std::uint8_t* image = onRecord ? InternalCurrentImage() : nullptr;
    if (image) {
        buffer_.assign(image, image + InternalRecordSize());
    } else {
        // A position without an image counts as no record. The image is filled with blanks, so
        // that fields read as empty instead of showing the previous record.
        onRecord_ = false;
        buffer_.assign(InternalRecordSize(), ' ');
    }
    CalculateFields();
}

void TDataSet::CalculateFields() {
    // Without calculated fields the event is not raised at all.
    if (calcValues_.empty()) return;
    for (auto& v : calcValues_)
        v = TCalcValue{};
    // No record while browsing means nothing to calculate from. During an insert there may be no
    // stored record either, but the new image is worth calculating.
    if (!onRecord_ && state_ == TDataSetState::dsBrowse) return;
    TDataSetState saved = state_;
    // In this state CheckWritable admits calculated fields and refuses data fields, so a handler
    // cannot change the record it calculates from. The previous state comes back even when the
    // handler throws, otherwise the data set would stay stuck in it.
    state_ = TDataSetState::dsCalcFields;
    try {
        DoOnCalcFields();
    } catch (...) {
        state_ = saved;
        throw;
    }
    state_ = saved;
}

// Loads the record for a position found by other means than the moves below. The flags are taken
// as given, so the caller must pass ones that fit.
void TDataSet::SetPosition(bool onRecord, bool bof, bool eof) {
    LoadCurrent(onRecord);
    bof_ = bof;
    eof_ = eof;
}

// Reads the current record again without moving. When there is none any more, the data set reports
// its end, so that a loop up to Eof stops.
void TDataSet::Resync() {
    if (!Active()) return;
    const std::uint8_t* image = InternalCurrentImage();
    LoadCurrent(image != nullptr);
    if (!onRecord_) eof_ = true;
}

// Ends an open edit or insert before the record changes: with changes it goes to PostPending,
// without any it is cancelled. An untouched Append followed by a move therefore leaves no empty
// record behind.
void TDataSet::CheckBrowseMode() {
    if (!Active()) throw EDatabaseError("Die Datenmenge ist geschlossen");
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) {
        if (modified_)
            PostPending();
        else
            Cancel();
    }
}

void TDataSet::First() {
    CheckBrowseMode();
    DoBeforeScroll();
    bool on = InternalFirst();
    LoadCurrent(on);
    bof_ = true;
    // On an empty table both ends are reported at once, so a loop from First to Eof runs zero
    // times.
    eof_ = !on;
    DoAfterScroll();
}

void TDataSet::Last() {
    CheckBrowseMode();
    DoBeforeScroll();
    bool on = InternalLast();
    LoadCurrent(on);
    eof_ = true;
    bof_ = !on;
    DoAfterScroll();
}

void TDataSet::Next() {
    CheckBrowseMode();
    if (eof_) return;
    DoBeforeScroll();
    bool on = InternalNext();
    if (on) {
        LoadCurrent(true);
        bof_ = false;
    } else {
        // Past the last record: the data set stays on it, as the platform's did.
        InternalLast();
        LoadCurrent(InternalCurrentImage() != nullptr);
        eof_ = true;
    }
    DoAfterScroll();
}

void TDataSet::Prior() {
    CheckBrowseMode();
    if (bof_) return;
    DoBeforeScroll();
    bool on = InternalPrior();
    if (on) {
        LoadCurrent(true);
        eof_ = false;
    } else {
        // The mirror of Next: the step before the first record goes back to it and sets the flag.
        InternalFirst();
        LoadCurrent(InternalCurrentImage() != nullptr);
        bof_ = true;
    }
    DoAfterScroll();
}

// Stops at either end. From record 2 of 4, MoveBy(5) steps to 3 and 4, the third step sets eof_
// and the rest is dropped. The scroll events come once for each step.
void TDataSet::MoveBy(int distance) {
    for (; distance > 0 && !eof_; --distance)
        Next();
    for (; distance < 0 && !bof_; ++distance)
        Prior();
}

void TDataSet::Append() {
    CheckBrowseMode();
    DoBeforeInsert();
    DoBeforeScroll();
    // The blank image and the insert state must stand before DoOnNewRecord, because its handler
    // writes default values and CheckWritable would refuse them while browsing.
    buffer_.assign(InternalRecordSize(), ' ');
    blobs_.clear();
    state_ = TDataSetState::dsInsert;
    modified_ = false;
    try {
        DoOnNewRecord();
    } catch (...) {
        // A failing handler must not leave a half-filled insert open: the data set returns to
        // browsing before the exception goes on.
        Cancel();
        throw;
    }
    CalculateFields();
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::Edit() {
    if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return;
    CheckBrowseMode();
    // With no record to change, editing starts a new one.
    if (!onRecord_) {
        Append();
        return;
    }
    DoBeforeEdit();
    // Asked before the state changes, so when the table refuses, the data set is still browsing
    // the old record.
    if (!InternalEdit()) throw EDatabaseError("Der Datensatz wird gerade bearbeitet.");
    // The stored image may be newer than the one shown.
    const std::uint8_t* image = InternalCurrentImage();
    // Copied only after InternalEdit has succeeded, so changes are made on the present contents.
    // Calculated values are then worked out anew from this image.
    if (image) buffer_.assign(image, image + InternalRecordSize());
    blobs_.clear();
    state_ = TDataSetState::dsEdit;
    modified_ = false;
    CalculateFields();
    DoAfterEdit();
}

void TDataSet::Post() {
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
    DoBeforePost();
    bool inserting = state_ == TDataSetState::dsInsert;
    // The state changes only after this call. If it or DoBeforePost throws, the data set stays in
    // edit or insert mode with the input intact, and the user can correct it.
    InternalPost(inserting);
    state_ = TDataSetState::dsBrowse;
    // Reloads from the table, so the fields show what was stored and not what was typed.
    LoadCurrent(InternalCurrentImage() != nullptr);
    eof_ = bof_ = false;
    DoAfterPost();
}

void TDataSet::Cancel() {
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
    DoBeforeCancel();
    InternalCancel();
    state_ = TDataSetState::dsBrowse;
    LoadCurrent(InternalCurrentImage() != nullptr);
    // A cancelled insert into an empty table has no record to return to, so both ends are
    // reported.
    if (!onRecord_) eof_ = bof_ = true;
    DoAfterCancel();
}

void TDataSet::Delete() {
    // A record that was never posted is not in the table, so dropping the input is enough. An edit
    // is first closed by CheckBrowseMode, which may post it before the record is deleted.
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    CheckBrowseMode();
    if (!onRecord_) throw EDatabaseError("Kein Datensatz vorhanden");
    DoBeforeDelete();
    DoBeforeScroll();
    InternalDelete();
    // The record shown next is the one InternalDelete leaves current; this method does not choose
    // it.
    LoadCurrent(InternalCurrentImage() != nullptr);
    if (!onRecord_) eof_ = bof_ = true;
    DoAfterDelete();
    DoAfterScroll();
}

// --- Field values of the image --------------------------------------------------------------------

std::string TDataSet::FieldAnsi(const TField& f) {
    if (f.Calculated()) {
        const TCalcValue& c = calcValues_[static_cast<std::size_t>(f.calcSlot_)];
        if (!c.set) return {};
        // Calculated values are kept as UTF-8-free bytes for text and as a number for all other
        // types, so only the number has to be turned into text here.
        return f.DataType() == TFieldType::ftString ? c.text : rtl::Utf8ToCp1252(rtl::FloatToStr(c.number));
    }
    return Image().GetAnsi(f.fieldNo_ - 1);
}

double TDataSet::FieldNumber(const TField& f) {
    if (f.Calculated()) {
        const TCalcValue& c = calcValues_[static_cast<std::size_t>(f.calcSlot_)];
        return c.set ? c.number : 0;
    }
    // Dates and numbers are coded differently in the image, so the field's type must choose the
    // reader.
    return f.DataType() == TFieldType::ftDate ? Image().GetDate(f.fieldNo_ - 1)
                                              : Image().GetDouble(f.fieldNo_ - 1);
}

bool TDataSet::FieldLogical(const TField& f) {
    if (f.Calculated()) return FieldNumber(f) != 0;
    return Image().GetLogical(f.fieldNo_ - 1);
}

bool TDataSet::FieldBlank(const TField& f) {
    if (f.Calculated()) {
        const TCalcValue& c = calcValues_[static_cast<std::size_t>(f.calcSlot_)];
        // A calculated 0 is a value and not blank: only a slot that was never set, or a text of
        // nothing but blanks, counts as empty.
        return !c.set || (f.DataType() == TFieldType::ftString && AllBlank(c.text));
    }
    return Image().IsBlank(f.fieldNo_ - 1);
}

bool TDataSet::PutAnsi(const TField& f, std::string_view cp1252) {
    CheckWritable(f);
    if (f.Calculated()) {
        TCalcValue& c = calcValues_[static_cast<std::size_t>(f.calcSlot_)];
        c.set = true;
        // Types other than text need a readable number. When the text is none, the slot falls back
        // to unset, so the field reads as null instead of 0.
        if (f.DataType() == TFieldType::ftString)
            c.text = std::string(cp1252);
        else if (!rtl::TryStrToFloat(rtl::Trim(rtl::Cp1252ToUtf8(cp1252)), c.number))
            c = TCalcValue{};
        return true;
    }
    return Changed(Image().ReplaceAnsi(f.fieldNo_ - 1, cp1252));
}

bool TDataSet::PutNumber(const TField& f, double v) {
    CheckWritable(f);
    if (f.Calculated()) {
        TCalcValue& c = calcValues_[static_cast<std::size_t>(f.calcSlot_)];
        c.set = true;
        c.number = v;
        return true;
    }
    int i = f.fieldNo_ - 1;
    return Changed(f.DataType() == TFieldType::ftDate ? Image().ReplaceDate(i, v)
                                                      : Image().ReplaceDouble(i, v));
}

bool TDataSet::PutLogical(const TField& f, bool v) {
    // Goes first because PutNumber makes the writable check itself. The value is kept as 1 or 0,
    // which FieldLogical reads back as "not 0".
    if (f.Calculated()) return PutNumber(f, v ? 1 : 0);
    CheckWritable(f);
    return Changed(Image().ReplaceLogical(f.fieldNo_ - 1, v));
}

bool TDataSet::PutEmpty(const TField& f) {
    CheckWritable(f);
    if (f.Calculated()) {
        calcValues_[static_cast<std::size_t>(f.calcSlot_)] = TCalcValue{};
        return true;
    }
    return Changed(Image().ReplaceEmpty(f.fieldNo_ - 1));
}

// Calculated fields may be set while they are calculated and also during an edit or insert; data
// fields only in the latter two. Every write passes here, so browsing can never change the image.
void TDataSet::CheckWritable(const TField& f) {
    if (f.Calculated()) {
        if (state_ != TDataSetState::dsCalcFields && state_ != TDataSetState::dsEdit &&
            state_ != TDataSetState::dsInsert)
            throw EDatabaseError("Feld '" + f.FieldName() + "' kann nicht geändert werden");
        return;
    }
    if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert)
        throw EDatabaseError("Die Datenmenge ist nicht im Bearbeitungs- oder Einfügemodus");
}

std::string TDataSet::BlobBytes(const TField& f) const {
    // Contents changed but not yet posted win over the stored ones.
    auto it = blobs_.find(f.fieldNo_);
    if (it != blobs_.end()) return it->second;
    // During an insert onRecord_ may still be true from the record shown before. Without the test
    // of the state, the new record would show that one's blob.
    if (state_ == TDataSetState::dsInsert || !onRecord_) return {};
    std::string bytes;
    const_cast<TDataSet*>(this)->InternalReadBlob(f, bytes);
    return bytes;
}

void TDataSet::SetBlobBytes(const TField& f, std::string_view bytes) {
    CheckWritable(f);
    // Only held here, under the field number, until the next LoadCurrent clears the map. The image
    // does not change, so the modified mark is set by hand; otherwise CheckBrowseMode would cancel
    // a change made to a blob alone.
    blobs_[f.fieldNo_] = std::string(bytes);
    modified_ = true;
}

// --- The edit buffer as a record access ----------------------------------------------------------------

// Data fields are coded by the engine on the image, as the engine codes its current record;
// calculated fields and blobs are the data set's own.
class TDataSet::TBufferRecord final : public TRecordAccess {
  public:
    // Runs while the data set is still being constructed, so it may store the reference but not
    // use it.
    explicit TBufferRecord(TDataSet& ds) : ds_(ds) {}

    std::string GetAnsi(std::string_view field) override {
        TField* f = Find(field);
        if (!f) return {};
        return f->IsBlob() ? ds_.BlobBytes(*f) : ds_.FieldAnsi(*f);
    }
    double GetDouble(std::string_view field) override {
        TField* f = Find(field);
        if (!f || f->IsBlob()) return 0;
        // Reads the column as a number whatever its type, as the caller asked, while FieldNumber
        // would choose the date reader for a date field.
        return f->Calculated() ? ds_.FieldNumber(*f) : ds_.Image().GetDouble(f->FieldNo() - 1);
    }
    std::int32_t GetLong(std::string_view field) override {
        TField* f = Find(field);
        if (!f || f->IsBlob()) return 0;
        return f->Calculated() ? f->AsInteger() : ds_.Image().GetLong(f->FieldNo() - 1);
    }
    bool GetLogical(std::string_view field) override {
        TField* f = Find(field);
        return f && !f->IsBlob() && ds_.FieldLogical(*f);
    }
    double GetDate(std::string_view field) override {
        TField* f = Find(field);
        if (!f || f->IsBlob()) return 0;
        return f->Calculated() ? ds_.FieldNumber(*f) : ds_.Image().GetDate(f->FieldNo() - 1);
    }
    bool ReplaceAnsi(std::string_view field, std::string_view cp1252) override {
        TField* f = Find(field);
        if (!f) return false;
        // Blob contents do not fit into the image and go to the pending map instead.
        if (f->IsBlob()) return PutBlob(field, cp1252);
        return ds_.PutAnsi(*f, cp1252);
    }
    bool ReplaceDouble(std::string_view field, double v) override {
        TField* f = Find(field);
        if (!f) return false;
        if (f->Calculated()) return ds_.PutNumber(*f, v);
        ds_.CheckWritable(*f);
        // Writes straight to the image, so the width check and its exception, which belong to
        // SetAsFloat, do not apply; the answer comes from the engine's own coding.
        return ds_.Changed(ds_.Image().ReplaceDouble(f->FieldNo() - 1, v));
    }
    bool ReplaceLogical(std::string_view field, bool v) override {
        TField* f = Find(field);
        if (!f) return false;
        if (f->Calculated()) return ds_.PutNumber(*f, v ? 1 : 0);
        ds_.CheckWritable(*f);
        return ds_.Changed(ds_.Image().ReplaceLogical(f->FieldNo() - 1, v));
    }
    bool ReplaceDate(std::string_view field, double days) override {
        TField* f = Find(field);
        if (!f) return false;
        if (f->Calculated()) return ds_.PutNumber(*f, days);
        ds_.CheckWritable(*f);
        return ds_.Changed(ds_.Image().ReplaceDate(f->FieldNo() - 1, days));
    }
    bool ReplaceDateString(std::string_view field, std::string_view yyyymmdd) override {
        TField* f = Find(field);
        if (!f) return false;
        if (f->Calculated()) return ds_.PutAnsi(*f, yyyymmdd);
        ds_.CheckWritable(*f);
        return ds_.Changed(ds_.Image().ReplaceDateString(f->FieldNo() - 1, yyyymmdd));
    }
    bool ReplaceEmpty(std::string_view field) override {
        TField* f = Find(field);
        if (!f) return false;
        // Emptying a blob means storing empty contents, which IsNull then reports as null.
        if (f->IsBlob()) return PutBlob(field, {});
        return ds_.PutEmpty(*f);
    }
    bool GetBlob(std::string_view field, std::string& bytes) override {
        // Cleared first, so after a false answer the caller does not find the contents of an
        // earlier call.
        bytes.clear();
        TField* f = Blob(field);
        if (!f) return false;
        bytes = ds_.BlobBytes(*f);
        return true;
    }
    std::size_t GetBlobLength(std::string_view field) override {
        TField* f = Find(field);
        return f && f->IsBlob() ? ds_.BlobBytes(*f).size() : 0;
    }
    bool PutBlob(std::string_view field, std::string_view bytes) override {
        TField* f = Blob(field);
        if (!f) return false;
        ds_.SetBlobBytes(*f, bytes);
        return true;
    }

  private:
    // As the engine does for its record: an unknown field is reported (1500).
    TField* Find(std::string_view field) {
        TField* f = ds_.FindField(field);
        if (!f && ds_.table_) ds_.table_->ReportError(xbase::err::kFieldNotFound, field);
        return f;
    }
    TField* Blob(std::string_view field) {
        TField* f = Find(field);
        // An unknown name was already reported by Find. A known field that is no blob gets its own
        // error, and both cases end in nullptr, so callers test only once.
        if (f && !f->IsBlob()) {
            if (ds_.table_) ds_.table_->ReportError(xbase::err::kMemoRefRequired, field);
            return nullptr;
        }
        return f;
    }

    TDataSet& ds_;
};

// Defined here because make_unique needs the complete TBufferRecord, which is known only in this
// source.
TDataSet::TDataSet() : bufferRecord_(std::make_unique<TBufferRecord>(*this)) {}
TDataSet::~TDataSet() = default;

TRecordAccess& TDataSet::BufferRecord() {
    return *bufferRecord_;
}

}  // namespace tables
