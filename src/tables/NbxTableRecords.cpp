// TNbxTable: unique numbers, history lines, CSV text, record transfer, data comparison, the
// selection-dialog descriptors with their base answers, and the text memos of TNbxTXTable.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Messages.h"
#include "runtime/Rounding.h"
#include "runtime/TextHelpers.h"
#include "tables/NbxTable.h"
#include "tables/TXBlobs.h"
#include "tables/TableServices.h"

namespace tables {

namespace {
// One sender for the whole program, shared by all tables. It is created on first use, so code that
// runs during static initialization can install one too. While it is empty, SendTransMessage goes
// through the window layer.
TransMessageSender& Sender() {
    static TransMessageSender sender;
    return sender;
}

// Works on CP1252 bytes, so text has to be converted from UTF-8 before it comes here. The number
// searches use it to build their keys.
std::string Upper1252(std::string_view s) {
    return rtl::UpperCaseBytes1252(s);
}
}  // namespace

// Replaces the sender for every table at once; an empty one brings back the window layer's
// SendMessage.
void SetTransMessageSender(TransMessageSender sender) {
    Sender() = std::move(sender);
}

// --- Unique numbers ------------------------------------------------------------------------------

std::string TNbxTable::GetUniqueNr() {
    if (!UniqueField) return {};
    int size = UniqueField->Size();
    // With no records there is nothing to search, so the start value is returned at once, whatever
    // the UniqueMode. It is fitted to the field: above 5 characters blanks follow it, otherwise
    // zeros go in front, so "7" becomes "0007" in a field of 4.
    if (TableIsEmpty() || RecCount() == 0) {
        std::string v = UniqueStart.empty() ? std::string("00001") : UniqueStart;
        // The start value is UTF-8, so its characters are counted, not its bytes.
        std::size_t len = rtl::Utf8Length(v);
        if (static_cast<int>(len) < size) {
            if (size > 5)
                v += std::string(static_cast<std::size_t>(size) - len, ' ');
            else
                v = std::string(static_cast<std::size_t>(size) - len, '0') + v;
        }
        return v;
    }
    // The prefix and the current number are read from this table's record, so its work area must
    // be selected first.
    engine_->Env().Select(engine_->WorkArea());
    std::string prefix = rtl::Utf8ToCp1252(PrefixOfCurrent());
    std::string current = rtl::Trim(Record().GetAnsi(UniqueField->FieldName()));
    // Order changes, scopes and seeks run on this second table object, which leaves the position
    // and order the user sees untouched.
    TTempTable temp(*this);
    if (!temp) return {};
    temp->SetOrder(UniqueIndex);
    bool numeric =
        UniqueField->DataType() == TFieldType::ftFloat || UniqueField->DataType() == TFieldType::ftInteger;
    auto found = [&](const std::string& value) {
        return temp->Seek(xbase::Value::Str(Upper1252(prefix + value)), false);
    };
    // Numeric keys are looked up by their value, as the number tag holds them.
    auto foundNumber = [&](long long n) {
        if (temp->Index() && temp->Index()->KeyType() == xbase::ValueType::Numeric)
            return temp->Seek(xbase::Value::Num(static_cast<double>(n)), false);
        // In a text tag the number is searched right-aligned to the field size: 42 in a field of 5
        // becomes three blanks and 42.
        std::string text = std::to_string(n);
        if (static_cast<int>(text.size()) < size)
            text = std::string(static_cast<std::size_t>(size) - text.size(), ' ') + text;
        return temp->Seek(xbase::Value::Str(prefix + text), false);
    };
    std::string result;
    switch (UniqueMode) {
        // Counts up from the number of the current record to the first free one. With 7 current
        // and 8 and 9 taken, the result is 10. Raising comes before the first search, so the
        // current number itself is not offered again.
        case TUniqueMode::umNextFree: {
            if (numeric) {
                long long n = static_cast<long long>(GetDouble(UniqueField->FieldName()));
                do
                    ++n;
                while (foundNumber(n));
                result = std::to_string(n);
            } else {
                std::string value = current;
                for (;;) {
                    if (!runtime::IncrementNumberText(value, -1)) break;
                    if (!found(value)) break;
                }
                result = value;
            }
            break;
        }
        // Takes the last key in the tag and adds one, leaving gaps below it unfilled: 3, 5 and 9
        // give 10.
        case TUniqueMode::umIncLast: {
            // The scope makes GoBottom stop at the last number of the same prefix. Without it the
            // last number of another prefix would be continued.
            if (!rtl::Trim(prefix).empty())
                temp->SetScope(xbase::Value::Str(Upper1252(prefix)), xbase::Value::Str(""));
            temp->GoBottom();
            if (numeric) {
                // Eof after GoBottom means that there is no number yet, so numeric fields begin at
                // 1.
                long long last =
                    temp->Eof() ? 0 : static_cast<long long>(temp->GetDouble(UniqueField->FieldName()));
                result = std::to_string(last + 1);
            } else {
                std::string value =
                    temp->Eof() ? std::string() : rtl::TrimRight(temp->GetAnsi(UniqueField->FieldName()));
                runtime::IncrementNumberText(value, -1);
                result = value;
            }
            break;
        }
        // No number is proposed in this mode.
        case TUniqueMode::umUniqueOnly:
            result.clear();
            break;
        // Fills gaps from UniqueStart upwards, and the start value itself may be the answer. With
        // start 100 and 100 and 101 in use, the result is 102.
        case TUniqueMode::umNextFreeFromUniqueStart: {
            if (numeric) {
                // A start value that is not a number counts as 0.
                long long n = rtl::StrToInt64Def(rtl::Trim(UniqueStart), 0);
                while (foundNumber(n))
                    ++n;
                result = std::to_string(n);
            } else {
                std::string value = rtl::Utf8ToCp1252(UniqueStart);
                // The search stands first in the condition, so a start value that is free is
                // returned without being raised.
                while (found(value) && runtime::IncrementNumberText(value, -1)) {
                }
                result = value;
            }
            break;
        }
    }
    // The helper table is closed before the own work area is selected, so that the selection left
    // behind is that of this table.
    temp.reset();
    engine_->Env().Select(engine_->WorkArea());
    return rtl::Cp1252ToUtf8(result);
}

// --- History lines ---------------------------------------------------------------------------------

void TNbxTable::AddHistoryLine(std::string_view field, rtl::TDateTime datum, std::string_view lineIn) {
    if (lineIn.empty()) return;
    // New lines go in front of the old text. Blanks and line ends at the end of the old text are
    // cut off first, which also removes the padding an earlier call added below.
    std::string old = BlobToAnsiString(field);
    while (!old.empty() && static_cast<unsigned char>(old.back()) <= ' ')
        old.pop_back();
    std::string line = rtl::Utf8ToCp1252(lineIn);
    // A date of 0 or 1 leaves the line without a date in front.
    if (datum > 1) line = rtl::Utf8ToCp1252(rtl::DateToStr(datum)) + "  " + line;
    if (line.empty() || line.back() != '\n') line += "\r\n";
    std::size_t block = engine_->MemoBlockSize();
    std::string content;
    if (MemoFileSizeCritical()) {
        // The memo keeps the blocks it has: the oldest lines drop off its end.
        std::size_t r = (old.size() + 24) % block;
        // Turns the remainder into the room left in the last block. Say the block is 64 and the
        // old text 100: 124 leaves 60, so 4 bytes are free. A new line of 20 then keeps 84 old
        // bytes, and the result is 104, which with the 24 fills exactly two blocks again.
        if (r > 0) r = block - r;
        // The sizes are unsigned, so a new line longer than the available room has to give 0 here
        // instead of a huge number.
        std::size_t keep = old.size() + r > line.size() ? old.size() + r - line.size() : 0;
        content = line + old.substr(0, std::min(keep, old.size()));
    } else {
        content = line + old;
    }
    while (true) {
        // Adds blanks while the length runs 1 to 8 bytes into a new block. With blocks of 64, a
        // text of 106 gives 130 and a remainder of 2, so seven blanks follow until the remainder
        // is 9.
        std::size_t m = (content.size() + 24) % block;
        if (m >= 1 && m <= 8)
            content += ' ';
        else
            break;
    }
    AnsiStringToBlob(field, content);
}

// --- CSV -------------------------------------------------------------------------------------------

std::string CleanCSVText(std::string_view s) {
    // Expects CP1252 bytes, because the mark put in for a line break is the single byte B6, the
    // pilcrow of that code page.
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\t') {
            out += ' ';
        } else if (c == '\r' || c == '\n') {
            // CR LF and LF CR count as one break, while two equal characters are two breaks:
            // "a\r\nb" gets one mark, "a\n\nb" two.
            char other = c == '\r' ? '\n' : '\r';
            if (i + 1 < s.size() && s[i + 1] == other) ++i;
            out += " \xB6 ";
        } else {
            out += c;
        }
    }
    return out;
}

std::string TNbxTable::GetCSVString(std::string_view field, std::string_view textKz, bool allowCRLF) {
    // The result is CP1252. Text and memos are wrapped in textKz; dates, numbers and the remaining
    // types come out bare. An unknown field gives an empty string.
    int i = engine_->FieldIndex(field);
    if (i < 0) return {};
    const xbase::FieldDesc& f = engine_->FieldAt(i);
    char t = f.type == 'M' && engine_->FieldIsBinary(i) ? 'B' : f.type;
    std::string kz(textKz);
    switch (t) {
        case 'B':
        case 'M': {
            // The memo is reduced to plain text and cut at the first zero byte. The conversion to
            // CP1252 must precede CleanCSVText, whose pilcrow byte would not be valid UTF-8.
            std::string plain = TXBlobToPlainText(BlobToAnsiString(field));
            std::size_t z = plain.find('\0');
            if (z != std::string::npos) plain.resize(z);
            plain = rtl::Utf8ToCp1252(plain);
            if (!allowCRLF) plain = CleanCSVText(plain);
            return kz + plain + kz;
        }
        case 'C': {
            std::string v = rtl::Trim(GetString(field));
            // This value is still UTF-8, so its line breaks are replaced before the conversion,
            // the other way round from the memo above.
            if (!allowCRLF) v = runtime::LinesToPilcrowText(v);
            return kz + rtl::Utf8ToCp1252(v) + kz;
        }
        case 'D': {
            std::string raw = rtl::Trim(Record().GetAnsi(field));
            // A blank date stays an empty column instead of being formatted as some day.
            if (raw.empty()) return {};
            return rtl::Utf8ToCp1252(rtl::DateToStr(GetDate(field)));
        }
        case 'N': {
            std::string v = rtl::Trim(Record().GetAnsi(field));
            // The record stores a decimal point; the file gets the separator of the regional
            // settings, so 12.50 may become 12,50.
            std::replace(v.begin(), v.end(), '.', rtl::FormatSettings().DecimalSeparator);
            return v;
        }
        default:
            return rtl::Trim(Record().GetAnsi(field));
    }
}

namespace {
// Compares without regard to case. A missing list contains nothing, so callers that take a null
// list to mean "all fields" must test for null themselves, as the two CSV methods do for included.
bool ListHas(const rtl::TStringList* list, std::string_view name) {
    if (!list) return false;
    for (int i = 0; i < list->Count(); ++i)
        if (rtl::SameText((*list)[i], name)) return true;
    return false;
}
}  // namespace

std::string TNbxTable::GetCSVHeader(bool mitLangtext, std::string_view prefix,
                                    const rtl::TStringList* included, const rtl::TStringList* excluded,
                                    std::string_view separator, std::string_view textKz) {
    std::string out;
    // Null for tables without TX memos; their header then gets no memo column.
    auto* tx = dynamic_cast<TNbxTXTable*>(this);
    for (int i = 0; i < engine_->FieldCount(); ++i) {
        const xbase::FieldDesc& f = engine_->FieldAt(i);
        std::string name = f.name;
        // A null included list lets every field through. A field named in both lists is left out.
        if (included && !ListHas(included, name)) continue;
        if (excluded && ListHas(excluded, name)) continue;
        if (f.type == 'M' &&
            !(mitLangtext && tx && tx->TXMemoField && rtl::SameText(tx->TXMemoField->FieldName(), name)))
            continue;
        out +=
            std::string(textKz) + std::string(prefix) + name + std::string(textKz) + std::string(separator);
    }
    // Takes off the last separator, and exactly one character of it, so the separator must be a
    // single character.
    if (!out.empty()) out.pop_back();
    return out;
}

std::string TNbxTable::GetCSVData(bool mitLangtext, const rtl::TStringList* included,
                                  const rtl::TStringList* excluded, bool doCreateEmptyLine,
                                  std::string_view separator, std::string_view textKz) {
    std::string out;
    std::string sep(separator), kz(textKz);
    for (int i = 0; i < engine_->FieldCount(); ++i) {
        const xbase::FieldDesc& f = engine_->FieldAt(i);
        std::string name = f.name;
        if (included && !ListHas(included, name)) continue;
        if (excluded && ListHas(excluded, name)) continue;
        bool blob = f.type == 'M';
        if (blob && !mitLangtext) continue;
        // An empty line has the same columns as a filled one, with an empty pair of text marks for
        // text and nothing for the other types. A text and a number field with quotes and
        // semicolons give "";.
        if (doCreateEmptyLine)
            out += (blob || f.type == 'C') ? kz + kz + sep : sep;
        else
            out += GetCSVString(name, textKz, false) + sep;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

// --- Record transfer --------------------------------------------------------------------------------

std::vector<std::uint32_t>& TNbxTable::GetTransList() {
    if (!transList_) transList_ = std::make_unique<std::vector<std::uint32_t>>();
    return *transList_;
}

bool TNbxTable::IsInTransList(std::uint32_t recNo) const {
    // Unlike GetTransList, this does not create the list; as long as nothing has been sent there
    // is none, and the answer is false.
    if (!UseTransList || !transList_) return false;
    return std::find(transList_->begin(), transList_->end(), recNo) != transList_->end();
}

bool TNbxTable::SendTransMessage(TransHWND receiver, std::intptr_t userData) {
    // The message is handled while the sender waits, so the receiver may call back into this
    // table. The flag turns such a nested call away.
    if (inSendTransMessage_ || TableIsEmpty() || TransMsg <= 0 || TransRecSize <= 0) return false;
    inSendTransMessage_ = true;
    // Clears the flag on every way out, also when a handler cancels or throws. Otherwise the table
    // could not send again.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inSendTransMessage_};
    // The buffer lives until this call returns. The receiver gets its address as wParam and must
    // copy whatever it wants to keep.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(TransRecSize), 0);
    RecToRecord(buffer.data(), true);
    bool doSend = true;
    // The handler sees the filled buffer before it goes out, may change it, and can stop the
    // sending through doSend.
    if (OnBeforeSendTransMsg) OnBeforeSendTransMsg(*this, buffer.data(), doSend);
    if (!doSend) return false;
    // Through the window layer's SendMessage unless another sender was installed.
    auto wParam = reinterpret_cast<std::uintptr_t>(buffer.data());
    auto msg = static_cast<std::uint32_t>(TransMsg);
    std::intptr_t answer = Sender() ? Sender()(receiver, msg, wParam, userData)
                                    : vcl::SendMessage(receiver, msg, wParam, userData);
    // An answer of 0 is what puts the record on the transfer list; with other answers the call
    // still counts as sent.
    if (answer == 0 && UseTransList) GetTransList().push_back(engine_->RecNo());
    if (OnAfterSendTransMsg) OnAfterSendTransMsg(*this);
    // The stamp is written when the stored day is not today, so sending a record several times a
    // day changes it once.
    if (LastTransField && std::floor(GetDate(LastTransField->FieldName())) != std::floor(rtl::Date())) {
        // Written straight through the engine: no edit and post, so no change stamps.
        engine_->Env().Select(engine_->WorkArea());
        std::uint32_t r = engine_->RecNo();
        // If the lock is not granted, the stamp is skipped and the method still returns true,
        // since the message has already gone out.
        if (engine_->RLock(r)) {
            engine_->ReplaceDate(LastTransField->FieldName(), std::floor(rtl::Date()));
            engine_->Commit();
            engine_->Unlock(r);
            // The engine was changed behind the table, so the table's own state has to be brought
            // up to date. In speed mode this is left out.
            if (!InSpeedMode()) ResyncFromEngine();
        }
    }
    return true;
}

// --- Data comparison ----------------------------------------------------------------------------------

void TNbxTable::FillAbgleichList(rtl::TStringList& list, std::string& memo) {
    // Each entry reads: type letter, ten flag characters, label, semicolon, field name, equals
    // sign, stored value. A visible money field may give "NVE", eight blanks and then
    // "Betrag;BETRAG=12.50". The memo parameter names the wanted memo field on entry and holds its
    // content afterwards.
    if (!engine_->IsOpen() || engine_->Eof()) return;
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        if (engine_->FieldIndex(r.N.View()) < 0) continue;
        if ((r.T == 'C' || r.T == 'D' || r.T == 'L' || r.T == 'N') && !rtl::SameText(r.N.View(), "CHANGED")) {
            std::string flags(10, ' ');
            if (r.Has(ffVisible))
                flags[0] = 'V';
            else
                flags[0] = 'H';
            if (r.T == 'N' && r.Has(ffMoney)) flags[1] = 'E';
            if (r.Has(ffCalculated)) flags[2] = 'C';
            std::string label =
                rtl::Trim(r.DL.View()).empty() ? std::string(r.N.View()) : std::string(r.DL.View());
            // The first equals sign must be the one before the value, so those in the label become
            // hyphens.
            std::replace(label.begin(), label.end(), '=', '-');
            std::string raw = engine_->GetAnsi(r.N.View());
            std::size_t z = raw.find('\0');
            if (z != std::string::npos) raw.resize(z);
            list.Add(std::string(1, r.T) + flags + label + ";" + std::string(r.N.View()) + "=" +
                     rtl::Cp1252ToUtf8(raw));
        } else if (r.T == 'M' && rtl::SameText(r.N.View(), memo)) {
            memo = BlobToAnsiString(r.N.View());
        }
    }
}

bool TNbxTable::GetAbgleichData(std::vector<std::uint8_t>& data, std::vector<std::string>& memos) {
    try {
        // Emptied before anything can fail, so a false answer leaves no texts of an earlier record
        // behind.
        for (auto& m : memos)
            m.clear();
        if (!engine_->IsOpen() || engine_->Eof()) return false;
        data.assign(engine_->RecordBuffer(), engine_->RecordBuffer() + engine_->RecordSize());
        xbase::ImageFields fields(*engine_, data.data());
        std::size_t taken = 0;
        for (int n = 1; n <= NumFields; ++n) {
            const TFieldRec& r = Row(n);
            if (r.T != 'M') continue;
            // The last element of memos is left empty: a vector of three takes up to two memos,
            // and an empty vector takes none.
            if (memos.empty() || taken >= memos.size() - 1) break;
            int i = engine_->FieldIndex(r.N.View());
            if (i < 0) continue;
            memos[taken++] = BlobToAnsiString(r.N.View());
            // The memo reference in the image points into this table's own memo file and means
            // nothing elsewhere, so it is blanked. The text travels in memos.
            fields.ReplaceEmpty(i);
        }
        int c = engine_->FieldIndex("CHANGED");
        // With the change stamp blanked, two images that differ just in the time of the change
        // come out equal.
        if (c >= 0) fields.ReplaceEmpty(c);
        return true;
    } catch (...) {
        return false;
    }
}

bool TNbxTable::PutAbgleichData(const std::vector<std::uint8_t>& dataIn, std::string_view newUnique,
                                const std::vector<std::string>& memos, bool doAppend,
                                rtl::TDateTime changed) {
    try {
        std::vector<std::uint8_t> data = dataIn;
        // An image of another length comes from a different record layout and is refused before
        // anything is written.
        if (data.size() != engine_->RecordSize()) return false;
        // A new number means a new record, even if the caller did not ask for appending. FieldNo
        // counts from 1, the image fields from 0.
        if (UniqueField && !rtl::Trim(newUnique).empty()) {
            xbase::ImageFields(*engine_, data.data()).ReplaceString(UniqueField->FieldNo() - 1, newUnique);
            doAppend = true;
        }
        bool speed = InSpeedMode();
        if (!speed) SetSpeedMode(true);
        // Leaves speed mode on every way out, but only if it was switched on here; a caller
        // already in speed mode stays in it.
        struct Back {
            TNbxTable& t;
            bool restore;
            ~Back() {
                if (restore) t.SetSpeedMode(false);
            }
        } back{*this, !speed};
        if (doAppend) {
            if (!engine_->AppendBlank()) return false;
        } else if (!engine_->RLock()) {
            return false;
        }
        std::uint32_t r = engine_->RecNo();
        // Memo references stay those of the target record; an empty memo leaves its memo alone.
        const std::uint8_t* cur = engine_->RecordBuffer();
        std::vector<std::pair<int, std::string_view>> written;
        std::size_t k = 0;
        for (int i = 0; i < engine_->FieldCount(); ++i) {
            const xbase::FieldDesc& f = engine_->FieldAt(i);
            if (f.type != 'M') continue;
            // Overwrites the image's memo references with those of the target record. Without this
            // the record would point to blocks that belong to other texts.
            std::memcpy(data.data() + f.offset, cur + f.offset, f.width);
        }
        for (int n = 1; n <= NumFields && !memos.empty() && k < memos.size() - 1; ++n) {
            if (Row(n).T != 'M') continue;
            const std::string& m = memos[k++];
            int i = engine_->FieldIndex(Row(n).N.View());
            // Just views of the texts are collected, so memos must stay unchanged until
            // WriteCurrent has run.
            if (i >= 0 && !m.empty()) written.emplace_back(i, m);
        }
        // The first byte of a dBase record is its deletion mark. A blank makes the written record
        // a valid one, even if the image came from a deleted record.
        data[0] = ' ';
        int c = engine_->FieldIndex("CHANGED");
        if (c >= 0) xbase::ImageFields(*engine_, data.data()).ReplaceDouble(c, changed);
        // A part that cannot be written leaves the record as it was (a new one deleted).
        if (!WriteCurrent(data, written, doAppend)) return false;
        // The full-text index is not kept up in speed mode, so the entry is made here, after the
        // write has succeeded.
        if (HasFTSIndex()) UpdateFTS(doAppend ? TFTSState::ftsAdd : TFTSState::ftsEdit, r);
        return true;
    } catch (...) {
        return false;
    }
}

bool TNbxTable::MergeAbgleichData(const std::vector<std::uint8_t>& src, std::vector<std::uint8_t>& dst,
                                  const rtl::TStringList* fieldList) {
    if (!fieldList) return false;
    auto lenToZero = [](const std::vector<std::uint8_t>& v) {
        auto it = std::find(v.begin(), v.end(), 0);
        return static_cast<std::size_t>(it - v.begin());
    };
    // The position of the first zero byte serves as the length, or the whole size if there is
    // none. Images that differ in it are not merged, and dst stays as it was.
    if (lenToZero(src) != lenToZero(dst)) return false;
    for (int i = 0; i < fieldList->Count(); ++i) {
        int fi = engine_->FieldIndex((*fieldList)[i]);
        if (fi < 0) continue;
        const xbase::FieldDesc& f = engine_->FieldAt(fi);
        // The field must lie fully inside both images, otherwise it is skipped. The copy itself
        // takes the raw bytes, so a listed memo field would bring its reference along.
        if (f.offset + f.width > src.size() || f.offset + f.width > dst.size()) continue;
        std::memcpy(dst.data() + f.offset, src.data() + f.offset, f.width);
    }
    return true;
}

std::string TNbxTable::GetAbgleichNextNr() {
    // Reads and seeks directly on the engine, so it is meant for speed mode and answers with an
    // empty string otherwise.
    if (!InSpeedMode() || !UniqueField) return {};
    std::string start = rtl::TrimRight(engine_->GetAnsi(UniqueField->FieldName()));
    std::string prefix;
    for (TField* f : {UPraefixField, UPraefix2Field})
        if (f) prefix += engine_->GetAnsi(f->FieldName());
    // The search moves the engine itself, not a helper table, so order and record are noted here
    // and restored after the loop.
    int order = engine_->Order();
    std::uint32_t rec = engine_->RecNo();
    if (order != UniqueIndex) engine_->SetOrder(UniqueIndex);
    std::string value = start;
    for (;;) {
        // Counts up from the number of the current record within its prefix: from 0007, with 0008
        // taken, it gets to 0009.
        if (!runtime::IncrementNumberText(value, -1)) break;
        if (!engine_->Seek(xbase::Value::Str(Upper1252(prefix + value)), false)) break;
    }
    engine_->SetOrder(order);
    engine_->Go(rec);
    // If the number could not be raised at all, the caller gets an empty string instead of the
    // number already in use.
    return value == start ? std::string() : rtl::Cp1252ToUtf8(value);
}

// --- Selection-dialog descriptors -----------------------------------------------------------------------

std::string TNbxTable::SQLGetFTSEValExpr(int ftsNo) {
    if (ftsNo < 0 || ftsNo >= FTSCount()) return {};
    return FTSArray[static_cast<std::size_t>(ftsNo)].FTSEvalExpr;
}

std::string TNbxTable::SQLGetFTSFieldBez(int ftsNo) {
    // Two full-text field groups exist, 0 and 1. Other numbers give an empty text here and leave
    // the list unchanged in SQLGetFTSFields.
    if (ftsNo != 0 && ftsNo != 1) return {};
    std::string out;
    for (int n = 1; n <= NumFields; ++n) {
        if (!Row(n).Has(ftsNo == 0 ? ffFTS1 : ffFTS2)) continue;
        if (!out.empty()) out += ", ";
        out += Row(n).DL.View();
    }
    return out;
}

bool TNbxTable::SQLIsTextMemo(std::string_view fieldName) {
    // Recognizes text memos by a fixed set of field names, in any case. SQLGetMemoFields offers
    // only these, so a new text memo has to be added here to show up.
    std::string up = rtl::UpperCase(fieldName);
    return up == "TXDATA" || up == "MELDUNG" || up == "PREISHIST" || up == "BEMERKUNG" || up == "BESCHR";
}

void TNbxTable::SQLGetUniqueFields(rtl::TStringList& list, std::string_view praefix) {
    for (int n = 1; n <= NumFields; ++n) {
        // One of the three flags is enough, so the prefix fields are listed along with the number
        // itself. The names are added to what the list already holds, with a praefix of "K" as
        // K.NR.
        if (!(Row(n).Flags & (ffUnique | ffPraefix | ffPraefix2))) continue;
        std::string name = rtl::UpperCase(Row(n).N.View());
        list.Add(praefix.empty() ? name : std::string(praefix) + "." + name);
    }
}

void TNbxTable::SQLGetFTSFields(rtl::TStringList& list, int ftsNr, std::string_view praefix) {
    if (ftsNr != 0 && ftsNr != 1) return;
    for (int n = 1; n <= NumFields; ++n) {
        if (!Row(n).Has(ftsNr == 0 ? ffFTS1 : ffFTS2)) continue;
        std::string name = rtl::UpperCase(Row(n).N.View());
        list.Add(praefix.empty() ? name : std::string(praefix) + "." + name);
    }
}

void TNbxTable::SQLGetMemoFields(rtl::TStringList& names, rtl::TStringList* labels,
                                 std::string_view praefix) {
    for (int n = 1; n <= NumFields; ++n) {
        const TFieldRec& r = Row(n);
        if (!r.IsBlob() || !SQLIsTextMemo(r.N.View())) continue;
        std::string name = rtl::UpperCase(r.N.View());
        names.Add(praefix.empty() ? name : std::string(praefix) + "." + name);
        // Names and labels are added in step, so an index in one list fits the other if both came
        // in with the same length.
        if (labels) labels->Add(std::string(r.DL.View()));
    }
}

// --- TNbxTXTable ---------------------------------------------------------------------------------------

void TNbxTXTable::SetupSpecialFields() {
    TNbxLLTable::SetupSpecialFields();
    // Both pointers are cleared first, so a repeated setup does not keep a field that no longer
    // carries the flag. If several fields carry the same one, the last wins.
    TXMemoField = TXMeldungField = nullptr;
    for (int n = 1; n <= NumFields; ++n) {
        TField* f = FindField(Row(n).N.View());
        if (!f || !f->IsBlob()) continue;
        if (Row(n).Has(ffTXMemo)) TXMemoField = f;
        if (Row(n).Has(ffTXMeldung)) TXMeldungField = f;
    }
}

bool TNbxTXTable::IsTXMemoEmpty() {
    // A table without the field counts as empty, so callers need no null check of their own.
    return !TXMemoField || IsEmptyTXBlob(BlobToAnsiString(TXMemoField->FieldName()));
}
bool TNbxTXTable::IsTXMeldungEmpty() {
    return !TXMeldungField || IsEmptyTXBlob(BlobToAnsiString(TXMeldungField->FieldName()));
}

void TNbxTXTable::ReplaceTXMemo(TField* field, std::string_view value) {
    if (!field) return;
    // A blob that holds formatting but no text is stored as an empty memo.
    AnsiStringToBlob(field->FieldName(), IsEmptyTXBlob(value) ? std::string_view() : value);
}

std::string TNbxTXTable::GetTXMemo(TField* field) {
    if (!field) return {};
    std::string content = BlobToAnsiString(field->FieldName());
    // The counterpart for reading: content without text, such as older records may hold, also
    // comes back as an empty string.
    return IsEmptyTXBlob(content) ? std::string() : content;
}

}  // namespace tables
