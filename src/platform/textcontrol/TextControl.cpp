/*
 * Keeps a text document with a selection and turns the control's calls into edits of that
 * document. Loaded data is first read into a separate document and put in place only once it has
 * been accepted, so a failed load leaves the text as it was. Edits at the selection take their
 * format first, then erase, insert and move the caret. A format set without a selection is held as
 * pending for the next insertion. Failures pass through Fail, which records the error and tells
 * the parent.
 */
#include "platform/textcontrol/TextControl.h"

#include <algorithm>

#include "platform/textcontrol/Rtf.h"
#include "platform/textcontrol/TxData.h"

namespace textcontrol {

namespace {
// Shared by the controls of the process and written by Fail alone, so a later success does not
// reset it.
int gLastError = TXERR_NONE;
}

int LastTextControlError() {
    return gLastError;
}

TextControl::TextControl(TextControlHost* parent, int id, const TextControlStyle* style)
    : parent_(parent), id_(id) {
    if (style) SetDefaultFont(style->pointSize, style->fontName);
}

// Positions beyond the text are cut back to its length. A pending format belongs to the old caret
// position and is dropped, even if the new selection is the same.
void TextControl::SetSelection(std::size_t start, std::size_t end, int /*mode*/) {
    selStart_ = std::min(start, doc_.Length());
    selEnd_ = std::min(end, doc_.Length());
    hasPendingFormat_ = false;
}

void TextControl::SetDefaultFont(int pointSize, std::string_view fontName) {
    // The document counts in half points: 9 pt is passed on as 18, and a size of zero or less as
    // 0.
    doc_.SetDefaultFont(std::string(fontName), pointSize > 0 ? pointSize * 2 : 0);
}

void TextControl::Fail(int error) {
    lastError_ = error;
    gLastError = error;
    // The error is stored before the parent is called, so its handler can already query it.
    if (parent_) parent_->OnTextControlNotify(*this, id_, TXN_ERROR);
}

CharFormat TextControl::FormatForInsert() const {
    // A pending format wins over the text. Next comes the first selected character, and with no
    // selection the format the document gives for insertion at that point.
    if (hasPendingFormat_) return pendingFormat_;
    std::size_t lo = SelLow();
    if (SelHigh() > lo) return doc_.FormatAt(lo);
    return doc_.InsertionFormat(lo);
}

bool TextControl::LoadData(std::string_view data, TextFilter filter) {
    TextDocument part;
    if (filter == TextFilter::Rtf) {
        RtfError e = RtfError::None;
        if (!ReadRtf(data, part, &e)) {
            Fail(e == RtfError::TooDeep    ? TXERR_RTFDEPTH
                 : e == RtfError::TooLarge ? TXERR_TOOLARGE
                                           : TXERR_NOTRTF);
            return false;
        }
    } else if (!textcontrol::LoadTXData(data, part)) {
        Fail(TXERR_BADTXDATA);
        return false;
    }
    std::size_t lo = SelLow();
    std::size_t hi = SelHigh();
    // The selection is replaced, so its length does not count: 100 characters with 10 selected and
    // 30 loaded make 120. The check comes before Erase so that a refusal changes nothing.
    if (doc_.Length() - (hi - lo) + part.Length() > kMaxDocumentLength) {
        Fail(TXERR_TOOLARGE);
        return false;
    }
    doc_.Erase(lo, hi);
    std::size_t n = doc_.InsertDocument(lo, part);
    SetCaret(lo + n);
    return true;
}

std::vector<bool> TextControl::LoadTXDataInFront(const std::vector<std::string_view>& blocks) {
    // Sized once and never grown, because `parts` keeps pointers to its elements.
    std::vector<TextDocument> loaded(blocks.size());
    std::vector<const TextDocument*> parts;
    std::vector<bool> taken(blocks.size(), false);
    std::size_t length = doc_.Length();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (!textcontrol::LoadTXData(blocks[i], loaded[i])) {
            Fail(TXERR_BADTXDATA);
            continue;
        }
        // `length` counts the blocks accepted so far. One that does not fit is passed over, and a
        // shorter one after it may still be taken.
        if (length + loaded[i].Length() > kMaxDocumentLength) {
            Fail(TXERR_TOOLARGE);
            continue;
        }
        length += loaded[i].Length();
        parts.push_back(&loaded[i]);
        taken[i] = true;
    }
    // With no block accepted, both text and caret stay where they were.
    if (parts.empty()) return taken;
    doc_.InsertDocumentsInFront(0, parts);
    SetCaret(parts.back()->Length());
    return taken;
}

std::string TextControl::SaveRtf() const {
    return WriteRtf(doc_);
}

void TextControl::ReplaceSelection(std::string_view text) {
    // Must come before Erase, which removes the characters the format may be read from.
    CharFormat format = FormatForInsert();
    std::size_t lo = SelLow();
    doc_.Erase(lo, SelHigh());
    std::size_t n = doc_.Insert(lo, PlainTextToChars(text), format);
    SetCaret(lo + n);
}

void TextControl::SetText(std::string_view text) {
    doc_.Clear();
    doc_.Insert(0, PlainTextToChars(text), CharFormat{});
    SetCaret(0);
}

std::string TextControl::GetTXData() const {
    return SaveTXData(doc_);
}

// Replaces the whole document, unlike LoadData, which replaces only the selection.
bool TextControl::LoadTXData(std::string_view data) {
    TextDocument loaded;
    if (!textcontrol::LoadTXData(data, loaded)) {
        Fail(TXERR_BADTXDATA);
        return false;
    }
    doc_ = std::move(loaded);
    SetCaret(0);
    return true;
}

int TextControl::MakeField(int typeCode, const std::string* text) {
    std::size_t lo = SelLow();
    std::size_t hi = SelHigh();
    // Without `text` the field is laid over the selected characters. With it, they are replaced
    // first and `hi` moves to the end of the new text.
    if (text) {
        CharFormat format = FormatForInsert();
        doc_.Erase(lo, hi);
        hi = lo + doc_.Insert(lo, PlainTextToChars(*text), format);
    }
    int id = doc_.AddField(lo, hi, typeCode);
    // An id of 0 means no field was made, and the caret is then not moved.
    if (text && id) SetCaret(hi);
    return id;
}

bool TextControl::SetFieldText(int id, std::string_view text) {
    if (!doc_.SetFieldText(id, PlainTextToChars(text))) return false;
    SetSelection(selStart_, selEnd_);  // clamp to the new length
    return true;
}

std::string TextControl::GetFieldText(int id) const {
    const TextField* f = doc_.FindField(id);
    return f ? doc_.Utf8(f->start, f->end, false) : std::string();
}

bool TextControl::GetFieldPos(int id, int& pos, int& posEnd) const {
    const TextField* f = doc_.FindField(id);
    if (!f) return false;
    // Converts the half-open range from zero into an inclusive one from 1: a field at [4, 9) gives
    // 5 and 9. For an unknown id both outputs stay untouched.
    pos = static_cast<int>(f->start) + 1;
    posEnd = static_cast<int>(f->end);
    return true;
}

bool TextControl::DeleteField(int id, bool withText) {
    if (!doc_.RemoveField(id, withText)) return false;
    // Removing the text may leave the selection beyond the end, so it is cut back here.
    SetSelection(selStart_, selEnd_);
    return true;
}

CharFormat TextControl::GetCharFormat() const {
    if (hasPendingFormat_) return pendingFormat_;
    std::size_t lo = SelLow();
    return SelHigh() > lo ? doc_.FormatAt(lo) : doc_.InsertionFormat(lo);
}

void TextControl::SetSelectionColor(std::uint32_t color) {
    if (SelHigh() > SelLow()) {
        doc_.SetColor(SelLow(), SelHigh(), color);
    } else {
        // Starts from the format in force at the caret, so that only the colour differs in what is
        // inserted next.
        CharFormat f = GetCharFormat();
        f.color = color;
        pendingFormat_ = f;
        hasPendingFormat_ = true;
    }
}

void TextControl::SetSelectionFormat(const CharFormat& format) {
    if (SelHigh() > SelLow()) {
        doc_.SetFormat(SelLow(), SelHigh(), format);
    } else {
        pendingFormat_ = format;
        hasPendingFormat_ = true;
    }
}

}  // namespace textcontrol
