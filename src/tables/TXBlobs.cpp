/*
 * Recognises the three blob kinds and converts them to plain text, RTF, TX data or ExtTX. Plain
 * and TX blobs passed to the free functions go through a short-lived hidden control, while ExtTX
 * blobs go through TTXConvertObject, which joins the blocks and rebuilds the fields. Its
 * conversions share one control and FConvertFields, so they reset both, load the blob and then
 * read the result out. An index in FConvertFields is the control's id for that field. Records
 * count characters from 1 with an inclusive end; the control counts from 0 with an exclusive end.
 */
#include "tables/TXBlobs.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/rtl/Text.h"
#include "platform/textcontrol/Rtf.h"
#include "platform/textcontrol/TxData.h"
#include "runtime/SuiteContext.h"
#include "tables/TXLibrary.h"

using textcontrol::TextControl;
using textcontrol::TextFilter;

namespace {

std::function<void(const std::string&)>& DebugOutput() {
    // Created on first use, so it is ready whenever the first caller comes. An empty function
    // means the standard error stream.
    static std::function<void(const std::string&)> output;
    return output;
}

void ShowTXMessage(const std::string& text) {
    runtime::ShowRuntimeMessage(runtime::MsgType::Information, text);
}

void WriteDebug(const std::string& text) {
    if (DebugOutput())
        DebugOutput()(text);
    else
        std::cerr << text << '\n';
}

std::uint16_t Word16(std::string_view b, std::size_t at) {
    // The casts to unsigned bytes prevent sign extension: AE 01 reads as 430. There is no bounds
    // check, so callers must make sure that at + 1 lies inside the view.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) |
                                      (static_cast<std::uint8_t>(b[at + 1]) << 8));
}
std::uint32_t Word32(std::string_view b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + i])) << (8 * i);
    return v;
}
void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A plain blob is CP1252 text that may end in a NUL byte; the text ends at the first.
std::string PlainBlobText(std::string_view blob) {
    std::size_t nul = blob.find('\0');
    if (nul != std::string_view::npos) blob = blob.substr(0, nul);
    return rtl::Cp1252ToUtf8(blob);
}

struct ExtTXParts {
    TTXFieldArray fields;  // element 0 unused
    std::vector<std::string_view> blocks;
    bool complete = true;  // false when the container ends inside a block
};

// Splits an ExtTX blob; false when its field records do not fit.
bool ParseExtTX(std::string_view blob, ExtTXParts& parts) {
    // Six bytes are the smallest header: the magic word and the record count.
    if (blob.size() < 6 || Word16(blob, 0) != ExtTXBlobMagic) return false;
    auto n = static_cast<std::int32_t>(Word32(blob, 2));
    // Dividing the space left avoids an overflow that multiplying a damaged count could cause.
    // With n = 2 the blob needs at least 6 + 2 x 65 = 136 bytes.
    if (n < 0 || static_cast<std::size_t>(n) > (blob.size() - 6) / TXFieldRecordSize) return false;
    // The filler at index 0 lets record 1 sit at index 1.
    parts.fields.assign(1, TTXFieldRecord{});
    for (std::int32_t i = 0; i < n; ++i)
        parts.fields.push_back(
            FieldRecordFromBytes(blob.data() + 6 + static_cast<std::size_t>(i) * TXFieldRecordSize));
    std::size_t p = 6 + static_cast<std::size_t>(n) * TXFieldRecordSize;
    // A blob that ends right after its records is complete and has no blocks; one to three stray
    // bytes mark it as cut off.
    if (blob.size() - p < 4) {
        parts.complete = p == blob.size();
        return true;
    }
    auto m = static_cast<std::int32_t>(Word32(blob, p));
    p += 4;
    for (std::int32_t i = 0; i < m; ++i) {
        // p never passes the end of the blob, so this unsigned subtraction cannot wrap. The size
        // check below compares with the remainder for the same reason, instead of adding to p.
        if (blob.size() - p < 4) {
            parts.complete = false;
            break;
        }
        std::uint32_t size = Word32(blob, p);
        p += 4;
        if (size > blob.size() - p) {
            parts.complete = false;
            break;
        }
        // A view into the caller's blob, not a copy: the blob must outlive the parts.
        parts.blocks.push_back(blob.substr(p, size));
        p += size;
    }
    // A negative count skips the loop above, so it has to be marked as damage here.
    if (m < 0) parts.complete = false;
    return true;
}

bool IsValidRecord(const TTXFieldRecord& r, std::size_t length) {
    // PosEnd may be one less than Pos, which is an empty field. In a text of 10 characters, 3 to 5
    // covers three characters, and Pos 11 with PosEnd 10 is an empty field at the very end.
    return r.Typ != tft_None && r.Pos >= 1 && r.PosEnd >= r.Pos - 1 &&
           static_cast<std::size_t>(r.PosEnd) <= length;
}

}  // namespace

void SetTXDebugOutput(std::function<void(const std::string&)> output) {
    // Passing an empty function brings back the standard error stream.
    DebugOutput() = std::move(output);
}

// --- Kinds ----------------------------------------------------------------------------

bool IsTXBlob(std::string_view blob) {
    return blob.size() > 2 && Word16(blob, 0) == TXBlobMagic;
}

TTXBlobKind TXBlobKind(const void* data, std::size_t length) {
    // Two bytes that hold just a magic word still count as plain, in line with IsTXBlob. The null
    // test also covers an empty view without data.
    if (!data || length < 3) return txbPlain;
    std::string_view b(static_cast<const char*>(data), length);
    switch (Word16(b, 0)) {
        case TXBlobMagic:
            return txbTX;
        case ExtTXBlobMagic:
            return txbExtTX;
        default:
            return txbPlain;
    }
}

TTXBlobKind TXBlobKindOfString(std::string_view blob) {
    return TXBlobKind(blob.data(), blob.size());
}

bool IsEmptyTXBlob(std::string_view blob) {
    if (blob.empty()) return true;
    // The minimum size keeps both reads in range. Shorter TX data counts as not empty and is left
    // for the control to judge.
    return blob.size() >= 19 && Word16(blob, 0) == TXBlobMagic && Word16(blob, 8) == 0 &&
           Word32(blob, 14) == 0;
}

// --- Conversions ------------------------------------------------------------------------

std::string TXBlobToPlainText(std::string_view blob) {
    switch (TXBlobKindOfString(blob)) {
        case txbPlain:
            return PlainBlobText(blob);
        case txbTX: {
            auto tx = NewHiddenTextControl(nullptr);
            if (!tx->LoadTXData(blob)) return {};
            return tx->GetPlainText();
        }
        case txbExtTX:
            return ExtTXToPlainText(blob);
    }
    return {};
}

std::string TXBlobToRTF(std::string_view blob, std::string_view fontName, int pointSize) {
    switch (TXBlobKindOfString(blob)) {
        case txbPlain: {
            auto tx = NewHiddenTextControl(nullptr);
            if (!fontName.empty() && pointSize > 0) tx->SetDefaultFont(pointSize, fontName);
            tx->SetText(PlainBlobText(blob));
            return tx->SaveRtf();
        }
        case txbTX: {
            auto tx = NewHiddenTextControl(nullptr);
            tx->LoadTXData(blob);
            return tx->SaveRtf();
        }
        case txbExtTX: {
            TTXConvertObject conv;
            return conv.ConvertExtTXtoRTF(blob);
        }
    }
    return {};
}

std::string RTFToTXBlob(std::string_view rtf, std::string_view appendText, TextControl* control) {
    // Holds the temporary control until the function returns; a control passed in stays the
    // caller's.
    std::unique_ptr<TextControl> own;
    if (!control) {
        own = NewHiddenTextControl(nullptr);
        control = own.get();
    }
    // Whatever a passed control held is lost, even when the RTF is then refused.
    control->SetText("");
    if (!control->LoadData(rtf, TextFilter::Rtf)) return {};
    if (!appendText.empty()) {
        // The caret has to be at the end, or the appended text could land elsewhere in the loaded
        // text.
        control->SetCaret(control->TextLength());
        control->ReplaceSelection(appendText);
    }
    return control->GetTXData();
}

bool WrapTXAsExtTX(std::string& blob, const TTXFieldArray& fields, int count) {
    // Record 0 is unused, so count = 2 needs an array of at least three elements.
    if (count <= 0 || !IsTXBlob(blob) || fields.size() <= static_cast<std::size_t>(count)) return false;
    std::string out;
    // The 14 extra bytes are the magic word (2), the record count (4), the block count (4) and the
    // block size (4).
    out.reserve(TXFieldRecordSize * static_cast<std::size_t>(count) + blob.size() + 14);
    out += static_cast<char>(ExtTXBlobMagic & 0xFF);
    out += static_cast<char>(ExtTXBlobMagic >> 8);
    Put32(out, static_cast<std::uint32_t>(count));
    for (int i = 1; i <= count; ++i)
        out += FieldRecordBytes(fields[static_cast<std::size_t>(i)]);
    Put32(out, 1);
    Put32(out, static_cast<std::uint32_t>(blob.size()));
    out += blob;
    // The blob is replaced only once the result is whole.
    blob.swap(out);
    return true;
}

std::string ExtTXToPlainText(std::string_view blob) {
    TTXConvertObject conv;
    return conv.ConvertExtTXtoText(blob);
}

int FindRTFStart(std::string_view text) {
    std::size_t p = 0;
    while (p < text.size() && (text[p] == '\n' || text[p] == '\r' || text[p] == ' '))
        ++p;
    // The result counts from 1, so a find is always positive: a CR LF before the group gives 3.
    if (text.size() - p >= 5 && rtl::SameText(text.substr(p, 5), "{\\rtf")) return static_cast<int>(p) + 1;
    return -1;
}

std::string InsertDefaultFont(std::string_view rtf) {
    std::string s(rtf);
    std::size_t start = s.find("{\\fonttbl");
    if (start == std::string::npos) return s;
    // Counts nested groups to find the brace that closes the font table: "{\fonttbl{\f0
    // Arial;}}\pard" becomes "{\fonttbl{\f0 Arial;}}\f0\pard". Without a font table, or when its
    // group never closes, the text comes back unchanged.
    int depth = 0;
    for (std::size_t i = start; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\') {
            ++i;  // an escaped brace does not count
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            s.insert(i + 1, "\\f0");
            break;
        }
    }
    return s;
}

// --- The hidden host ----------------------------------------------------------------------

void TConvTXForm::OnTextControlNotify(TextControl& /*sender*/, int controlId, int code) {
    if (code != textcontrol::TXN_ERROR) return;
    // The messages name the codes in hexadecimal, so 3584 appears as $0E00. Codes not listed here
    // are dropped silently.
    switch (TextControlErrorCode(controlId)) {
        case 3584:
            WriteDebug("TX Error $0E00");
            break;
        case 4106:
            WriteDebug("TX Error $100A");
            break;
        case 11265:
        case 11266:
            WriteDebug("TX Error $2C01 / $2C02");
            break;
        default:
            break;
    }
}

// --- The converter ------------------------------------------------------------------------

TTXConvertObject::TTXConvertObject() {
    // The form is declared before the control in the class, so it exists before the control that
    // reports to it and is destroyed after it.
    FConfBaseForm.AssignedConvertObject = this;
    FFirstConvertTX = NewHiddenTextControl(&FConfBaseForm);
}

TTXConvertObject::~TTXConvertObject() = default;

void TTXConvertObject::ResetConvertTX() {
    TextControl& tx = *FFirstConvertTX;
    tx.Document().RemoveAllFields();
    tx.SelectAll();
    tx.SetSelectionFormat(textcontrol::CharFormat{});
    tx.ReplaceSelection("");
    // Loading a plain or TX blob does not replace these records, so leftovers from the previous
    // blob would be turned into fields in the new text.
    FConvertFields.clear();
}

// Only an ExtTX blob brings its own records. For the other kinds the records already in
// FConvertFields are applied to the new text, so a caller that does not want them must call
// ResetConvertTX first.
bool TTXConvertObject::LoadTXBlobIntoControl(std::string_view blob) {
    TextControl& tx = *FFirstConvertTX;
    tx.SetText("");
    bool ok = true;
    switch (TXBlobKindOfString(blob)) {
        case txbPlain:
            tx.SetText(PlainBlobText(blob));
            break;
        case txbTX:
            // Our control refuses only damaged data, so a retry in a larger window would
            // fail the same way.
            if (!tx.LoadTXData(blob)) {
                ShowTXMessage("DATENFEHLER");
                ok = false;
            }
            break;
        case txbExtTX: {
            ExtTXParts parts;
            if (!ParseExtTX(blob, parts)) {
                ShowTXMessage("TX-DATENFEHLER SetText");
                // Returns with the text empty and FConvertFields untouched, since nothing after a
                // bad record table can be located.
                return false;
            }
            FConvertFields = std::move(parts.fields);
            std::size_t first = 0;
            // An empty leading block is passed over when another follows, and the next block
            // becomes the base text.
            if (parts.blocks.size() >= 2 && IsEmptyTXBlob(parts.blocks[0])) first = 1;
            if (first < parts.blocks.size() && !tx.LoadTXData(parts.blocks[first])) {
                ShowTXMessage("TX-DATENFEHLER SetText");
                ok = false;
            }
            // Blocks come last control first: each later one goes in front of the text.
            if (first + 1 < parts.blocks.size()) {
                std::vector<std::string_view> rest(
                    parts.blocks.begin() + static_cast<std::ptrdiff_t>(first + 1), parts.blocks.end());
                // There is one result per block, so a refused block gets its own message and the
                // others are still taken. Blocks A, B, C end up in the order C, B, A.
                for (bool taken : tx.LoadTXDataInFront(rest)) {
                    if (taken) continue;
                    ShowTXMessage("DATENVERLUST!");
                    ok = false;
                }
            }
            // The blocks read before the break are already loaded and stay; the message reports
            // the missing rest.
            if (!parts.complete) {
                ShowTXMessage("DATENVERLUST!");
                ok = false;
            }
            break;
        }
    }
    // Comes after all blocks are in, because the record positions count through the joined text.
    // An ExtTX blob with no records still has the filler element, so this runs for it too and
    // removes any fields in the document.
    if (!FConvertFields.empty()) ReCreateFields();
    tx.SetCaret(0);
    return ok;
}

void TTXConvertObject::ReCreateFields() {
    TextControl& tx = *FFirstConvertTX;
    // Used slots in ascending start order; the control numbers the new fields 1, 2, 3...
    std::vector<TTXFieldRecord> used;
    for (std::size_t i = 1; i < FConvertFields.size(); ++i)
        if (FConvertFields[i].Typ != tft_None) used.push_back(FConvertFields[i]);
    // A stable sort keeps records with the same start in their array order.
    std::stable_sort(used.begin(), used.end(),
                     [](const TTXFieldRecord& a, const TTXFieldRecord& b) { return a.Pos < b.Pos; });
    tx.Document().RemoveAllFields();
    // The array is rebuilt because the ids may differ from the old slots: if slot 2 starts at 9
    // and slot 3 at 4, old slot 3 becomes field 1 and old slot 2 becomes field 2.
    FConvertFields.assign(1, TTXFieldRecord{});
    for (const auto& rec : used) {
        if (!IsValidRecord(rec, tx.TextLength())) continue;  // a damaged record does not become a field
        // Changes the counting: Pos 3 and PosEnd 5 select the range from 2 up to, but not
        // including, 5. The end needs no adjustment.
        tx.SetSelection(static_cast<std::size_t>(rec.Pos - 1), static_cast<std::size_t>(rec.PosEnd));
        int id = tx.MakeField(textcontrol::kTextFieldTypeCode);
        if (id <= 0) continue;
        // Grows the array to reach the id the control gave, so that id and index stay equal.
        if (FConvertFields.size() <= static_cast<std::size_t>(id)) FConvertFields.resize(id + 1);
        FConvertFields[static_cast<std::size_t>(id)] = rec;
    }
    tx.SetCaret(0);
}

void TTXConvertObject::UpdateFieldPositions() {
    // The control's fields by id, in one pass over them.
    std::vector<const textcontrol::TextField*> byId(FConvertFields.size(), nullptr);
    for (const auto& f : FFirstConvertTX->Document().Fields()) {
        // A field whose id lies beyond the array has no record here and is left out.
        if (f.id > 0 && static_cast<std::size_t>(f.id) < byId.size())
            byId[static_cast<std::size_t>(f.id)] = &f;
    }
    for (std::size_t i = 1; i < FConvertFields.size(); ++i) {
        auto& rec = FConvertFields[i];
        if (rec.Typ == tft_None) continue;
        if (const textcontrol::TextField* f = byId[i]) {
            // The reverse of the step in ReCreateFields: start 2 and end 5 become Pos 3 and PosEnd
            // 5.
            rec.Pos = static_cast<std::int32_t>(f->start) + 1;
            rec.PosEnd = static_cast<std::int32_t>(f->end);
        } else {
            rec = TTXFieldRecord{};  // the control no longer holds it
        }
    }
    // Only trailing empty slots are dropped. A gap in the middle must stay, or the later records
    // would no longer match their ids. Element 0 always remains.
    while (FConvertFields.size() > 1 && FConvertFields.back().Typ == tft_None)
        FConvertFields.pop_back();
}

void TTXConvertObject::AddText(std::string_view text) {
    TextControl& tx = *FFirstConvertTX;
    tx.SetCaret(tx.TextLength());
    int rtfStart = FindRTFStart(text);
    if (rtfStart > 0) {
        // The line end before the RTF is cut from the RTF text; a text that is already
        // there still ends its paragraph first, so the RTF starts on a line of its own.
        bool newLine = rtfStart > 1 && tx.TextLength() > 0;
        std::string rtf = InsertDefaultFont(text.substr(static_cast<std::size_t>(rtfStart - 1)));
        std::size_t before = tx.TextLength();
        if (newLine) tx.ReplaceSelection("\n");
        // When the RTF is refused, the line end added for it is taken out again, so the text is as
        // it was before the call.
        if (!tx.LoadData(rtf, TextFilter::Rtf) && newLine) {
            tx.SetSelection(before, tx.TextLength());
            tx.ReplaceSelection("");
        }
        return;
    }
    std::string plain(text);
    std::string bullet = "\xE2\x80\xA2";  // the bullet of the 8-bit set (149)
    // Replaces BEL with the bullet's UTF-8 form, since texts are handed to the control as UTF-8.
    plain = rtl::StringReplace(plain, "\x07", bullet, rtl::rfReplaceAll);
    tx.ReplaceSelection(plain);
}

std::string TTXConvertObject::GetLinkedTXData() {
    // Must come first: it corrects the positions and may shorten the array, which decides the
    // count written below.
    UpdateFieldPositions();
    std::string out;
    out += static_cast<char>(ExtTXBlobMagic & 0xFF);
    out += static_cast<char>(ExtTXBlobMagic >> 8);
    // The array is empty after a reset, and subtracting from zero would wrap.
    std::size_t n = FConvertFields.empty() ? 0 : FConvertFields.size() - 1;
    Put32(out, static_cast<std::uint32_t>(n));
    for (std::size_t i = 1; i <= n; ++i)
        out += FieldRecordBytes(FConvertFields[i]);
    std::string data = FFirstConvertTX->GetTXData();
    // One block is enough however many were loaded, because the control already holds them joined
    // in reading order.
    Put32(out, 1);
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out += data;
    return out;
}

std::string TTXConvertObject::GetLinkedText() {
    return FFirstConvertTX->GetPlainText();
}
std::size_t TTXConvertObject::GetLinkedTextSize() {
    return FFirstConvertTX->GetPlainTextSize();
}
std::string TTXConvertObject::GetLinkedTextAsTTXString() {
    return FFirstConvertTX->GetText();
}
void TTXConvertObject::SelectLinkChain() {
    FFirstConvertTX->SelectAll();
}

// Our documents carry no page or paragraph formatting, so there is nothing to clear.
void TTXConvertObject::ConvertClearPageFormatting(bool /*keepLeftIndent*/) {}

void TTXConvertObject::ConvertRemoveEmptyLines() {
    textcontrol::TextDocument& doc = FFirstConvertTX->Document();
    auto isBreak = [&doc](std::size_t i) {
        const char32_t c = doc.CharAt(i);
        return c == textcontrol::kParagraphBreak || c == textcontrol::kLineBreak;
    };
    // A line end at the start of a line ends an empty line: it goes. Runs of them are
    // taken together and removed from the back, so positions hold.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    const std::size_t length = doc.Length();
    for (std::size_t i = 0; i < length; ++i) {
        // Finds a break at the very start or right after another break. In "a¶¶b¶¶¶" that gives
        // the ranges 2 to 3 and 5 to 7, with exclusive ends.
        if (!isBreak(i) || (i > 0 && !isBreak(i - 1))) continue;
        if (!runs.empty() && runs.back().second == i)
            ++runs.back().second;
        else
            runs.emplace_back(i, i + 1);
    }
    // A line end that the text then ends with leaves an empty last line: it goes too.
    std::size_t kept = length;  // one past the last character that stays
    // In the same example the last run reaches the end, so kept is 5. The break at 4 now ends the
    // text, and the run grows to 4 to 7, leaving "a¶b". A text made only of breaks gives kept = 0
    // and is erased whole.
    if (!runs.empty() && runs.back().second == length) kept = runs.back().first;
    if (kept > 0 && isBreak(kept - 1)) {
        // Extending an adjoining run keeps the ranges separate and in order, which the erasing
        // from the back relies on. In "a¶" there is no run yet, so 1 to 2 is added as a new one.
        if (!runs.empty() && runs.back().first == kept)
            runs.back().first = kept - 1;
        else
            runs.emplace_back(kept - 1, kept);
    }
    for (auto it = runs.rbegin(); it != runs.rend(); ++it)
        doc.Erase(it->first, it->second);
    FFirstConvertTX->SetCaret(0);
}

std::string TTXConvertObject::ConvertExtTXtoText(std::string_view blob) {
    ResetConvertTX();
    // The result is not needed here: the load has shown its own message, and the text that could
    // be loaded is returned.
    LoadTXBlobIntoControl(blob);
    return GetLinkedText();
}

std::string TTXConvertObject::ConvertExtTXtoASCII(std::string_view blob, bool removeTabrixFields) {
    ResetConvertTX();
    LoadTXBlobIntoControl(blob);
    if (!removeTabrixFields) return GetLinkedText();
    // Goes from the last slot down to 1 and skips the filler; an empty array never enters the
    // loop. The index serves as the control's field id, which holds because ReCreateFields filed
    // each record under its id.
    for (std::size_t i = FConvertFields.size(); i-- > 1;) {
        if (FConvertFields[i].Typ == tft_TabrixData) {
            FFirstConvertTX->DeleteField(static_cast<int>(i), true);
            // The slot is emptied rather than erased, so the remaining records keep their ids.
            FConvertFields[i] = TTXFieldRecord{};
        }
    }
    std::string text = GetLinkedText();
    // Lines holding one blank are closed up before the empty ones. Both steps work on the whole
    // returned string, so other empty lines are closed up too, while the control keeps its text.
    text = rtl::StringReplace(text, "\r\n \r\n", "\r\n", rtl::rfReplaceAll);
    text = rtl::StringReplace(text, "\r\n\r\n", "\r\n", rtl::rfReplaceAll);
    return text;
}

std::string TTXConvertObject::ConvertExtTXtoRTF(std::string_view blob) {
    ResetConvertTX();
    LoadTXBlobIntoControl(blob);
    return FFirstConvertTX->SaveRtf();
}

std::string TTXConvertObject::ConvertExtTXtoTX(std::string_view blob) {
    ResetConvertTX();
    LoadTXBlobIntoControl(blob);
    // Returns the control's data alone; the records in FConvertFields are not written out.
    return FFirstConvertTX->GetTXData();
}

std::string TTXConvertObject::ConvertExtTXtoTXAdd(std::string_view blob, std::string_view add) {
    if (blob.empty()) return {};
    ResetConvertTX();
    LoadTXBlobIntoControl(blob);
    // The line end starts a new paragraph for plain text. For RTF, FindRTFStart skips it and
    // returns 2, which makes AddText put in a line end itself if there is text before it.
    if (!add.empty()) AddText("\n" + std::string(add));
    return FFirstConvertTX->GetTXData();
}

std::string TTXConvertObject::ConvertRTFToASCII(std::string_view text) {
    // Stricter than FindRTFStart: RTF with a blank or line end in front counts as ordinary text
    // here.
    if (!rtl::StartsText("{\\rtf", text)) return std::string(text);
    ResetConvertTX();
    // RTF the filter refuses stays as it came rather than vanish.
    if (!FFirstConvertTX->LoadData(text, TextFilter::Rtf)) return std::string(text);
    return GetLinkedText();
}
