#pragma once
// The text control: one document with a selection, driven by the operations that
// the suite's code sends to a text control window (each names its message). It needs
// no window; the program uses it hidden for conversions, and an editor can sit on it.
//
// Field positions reported to callers follow the suite's convention: `Pos` is the
// 1-based first character, `PosEnd` the character position just past the field
// (so the field's characters are Pos-1 .. PosEnd-1, 0-based).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textcontrol/TextDocument.h"

namespace textcontrol {

constexpr int WM_USER = 0x400;

// Message numbers of the text-control interface (WM_USER based).
enum TextControlMessage : int {
    TX_NAVIGATE = WM_USER + 123,
    TX_GETTEXTLENGTH = WM_USER + 112,
    TX_GETSELECTION = WM_USER + 108,
    TX_GETCHARFORMAT = WM_USER + 126,
    TX_GETVIEWMODE = WM_USER + 127,
    TX_SETSELECTION = WM_USER + 134,
    TX_SETDEFAULTFONT = WM_USER + 140,
    TX_LINK = WM_USER + 142,
    TX_SETCHARFORMAT = WM_USER + 144,
    TX_SETVIEWMODE = WM_USER + 145,
    TX_LOADDATA = WM_USER + 161,
    TX_SAVERTF = WM_USER + 163,
    TX_REPLACESEL = WM_USER + 169,
    TX_GETTEXT = WM_USER + 179,
    TX_SETTEXT = WM_USER + 180,
    TX_GETPLAINTEXT = WM_USER + 181,
    TX_GETPLAINTEXTSIZE = WM_USER + 182,
    TX_SETFIELDTEXT = WM_USER + 200,
    TX_HASFIELD = WM_USER + 201,
    TX_GETFIELDTEXT = WM_USER + 203,
    TX_GETFIELDPOS = WM_USER + 204,
    TX_MAKEFIELD = WM_USER + 205,
    TX_SETFIELDTYPE = WM_USER + 206,
    TX_DELETEFIELD = WM_USER + 207,
    TX_GETTXDATA = WM_USER + 1000,
    TX_GETTXDATASIZE = WM_USER + 1001,
    TX_LOADTXDATA = WM_USER + 1003,
    TX_SETOPTION = WM_USER + 1013,
    TX_SUSPENDCHAIN = WM_USER + 3704,
};

// Notification codes sent to the parent (as WM_COMMAND with the control's id).
constexpr int TXN_ERROR = 1798;
constexpr int TXN_FIELDSCHANGED = 1799;
constexpr int TXN_NEEDLINK = 1816;
constexpr int TXN_FIELDDELETED = 1828;

// The field type code the suite gives every text field.
constexpr int kTextFieldTypeCode = 32770;
// The type code given to fields inside a range that is about to be cleared.
constexpr int kClearedFieldTypeCode = 49152;

// Error codes read after TXN_ERROR.
constexpr int TXERR_NONE = 0;
constexpr int TXERR_TOOLARGE = 0x0E00;   // a text beyond the control's bounds
constexpr int TXERR_BADTXDATA = 0x100A;  // data that is not TX data
constexpr int TXERR_RTFDEPTH = 0x2C01;   // RTF nested too deeply
constexpr int TXERR_NOTRTF = 0x2C02;     // data the RTF filter does not read

// The style record handed to a new control.
struct TextControlStyle {
    std::string fontName = "Arial";
    int pointSize = 9;
};

class TextControl;

// The parent window of a control: receives its notifications.
class TextControlHost {
  public:
    virtual ~TextControlHost() = default;
    virtual void OnTextControlNotify(TextControl& sender, int controlId, int code) = 0;
};

// The data formats that TX_LOADDATA accepts.
enum class TextFilter { TXData, Rtf };

// Selection modes of TX_SETSELECTION.
constexpr int kSelShow = 1;
constexpr int kSelHide = 2;
constexpr int kSelKeep = 99;

// TX_SETCHARFORMAT modes.
constexpr int kCharFormatColor = 8;
constexpr int kCharFormatAll = 16;

class TextControl {
  public:
    TextControl(TextControlHost* parent, int id, const TextControlStyle* style = nullptr);
    TextControl(const TextControl&) = delete;
    TextControl& operator=(const TextControl&) = delete;

    int Id() const { return id_; }
    // The parent that receives the notifications (the field manager notifies it too).
    TextControlHost* Parent() const { return parent_; }
    TextDocument& Document() { return doc_; }
    const TextDocument& Document() const { return doc_; }

    // TX_NAVIGATE: a control of ours never overflows into a linked one, so the chain is
    // this control alone: first, last, next and previous are itself (next/previous:
    // none), the count is 1 and its text starts at 0.
    TextControl* FirstInChain() { return this; }
    TextControl* NextInChain() { return nullptr; }
    int ChainCount() const { return 1; }
    std::size_t ChainStart() const { return 0; }

    // TX_GETTEXTLENGTH
    std::size_t TextLength() const { return doc_.Length(); }

    // TX_GETSELECTION / TX_SETSELECTION (0-based; end may lie before start). Positions
    // beyond the text are clamped to its end.
    std::size_t SelStart() const { return selStart_; }
    std::size_t SelEnd() const { return selEnd_; }
    void SetSelection(std::size_t start, std::size_t end, int mode = kSelShow);
    void SelectAll() { SetSelection(0, doc_.Length()); }
    void SetCaret(std::size_t pos) { SetSelection(pos, pos); }

    // TX_SETDEFAULTFONT
    void SetDefaultFont(int pointSize, std::string_view fontName);

    // TX_LOADDATA: inserts RTF or TX data in place of the selection; false (and an
    // error notification) when the data is refused. The selection becomes the caret
    // after the inserted text.
    bool LoadData(std::string_view data, TextFilter filter);
    // TX data blocks loaded in turn, each in front of the text (as LoadData with the caret
    // at 0 would load them one by one), in time linear in the whole text: the text then
    // holds them last first. Says for each block whether it was taken; a refused block is
    // reported as LoadData reports it.
    std::vector<bool> LoadTXDataInFront(const std::vector<std::string_view>& blocks);
    // TX_SAVERTF: the whole text as RTF.
    std::string SaveRtf() const;

    // TX_REPLACESEL: replaces the selection by plain text (UTF-8; CR LF, CR or LF end a
    // paragraph) in the format at the selection start; the caret goes behind it.
    void ReplaceSelection(std::string_view text);
    // TX_SETTEXT: the whole text; fields are gone, the caret stands at 0.
    void SetText(std::string_view text);
    // TX_GETTEXT: the text with one LF per paragraph or line break, so character
    // positions are those of the control.
    std::string GetText() const { return doc_.Utf8(false); }
    // TX_GETPLAINTEXT / TX_GETPLAINTEXTSIZE: the text with CR LF line ends.
    std::string GetPlainText() const { return doc_.Utf8(true); }
    std::size_t GetPlainTextSize() const { return GetPlainText().size(); }

    // TX_GETTXDATA / TX_GETTXDATASIZE / TX_LOADTXDATA (the whole document).
    std::string GetTXData() const;
    std::size_t GetTXDataSize() const { return GetTXData().size(); }
    bool LoadTXData(std::string_view data);

    // --- Fields ---
    // TX_MAKEFIELD: with text, the text is inserted at the caret (in place of the
    // selection) and becomes the field; without, the selection becomes the field.
    // Returns the new field id, 0 on failure.
    int MakeField(int typeCode, const std::string* text = nullptr);
    // TX_SETFIELDTEXT
    bool SetFieldText(int id, std::string_view text);
    // TX_HASFIELD
    bool HasField(int id) const { return doc_.FindField(id) != nullptr; }
    // TX_GETFIELDTEXT
    std::string GetFieldText(int id) const;
    // TX_GETFIELDPOS: false when there is no such field.
    bool GetFieldPos(int id, int& pos, int& posEnd) const;
    // TX_SETFIELDTYPE
    bool SetFieldType(int id, int typeCode) { return doc_.SetFieldType(id, typeCode); }
    // TX_DELETEFIELD: with `withText` the field's characters go too.
    bool DeleteField(int id, bool withText);

    // --- Character formats ---
    // TX_GETCHARFORMAT: the format at the selection start.
    CharFormat GetCharFormat() const;
    // TX_SETCHARFORMAT with kCharFormatColor: the selection's text colour.
    void SetSelectionColor(std::uint32_t color);
    // TX_SETCHARFORMAT with kCharFormatAll: the whole format over the selection; an
    // empty selection sets the format for the next inserted text.
    void SetSelectionFormat(const CharFormat& format);

    // TX_SETVIEWMODE / TX_GETVIEWMODE, TX_SETOPTION, TX_SUSPENDCHAIN: kept for the
    // callers; a control without a window draws nothing either way.
    void SetViewMode(int mode) { viewMode_ = mode; }
    int ViewMode() const { return viewMode_; }
    void SetOption(int option) { option_ = option; }
    int Option() const { return option_; }
    void SuspendChain(bool suspend) { suspended_ = suspend; }
    bool ChainSuspended() const { return suspended_; }

    // The error of the last refused operation (TXERR_*).
    int LastError() const { return lastError_; }

  private:
    void Fail(int error);
    std::size_t SelLow() const { return std::min(selStart_, selEnd_); }
    std::size_t SelHigh() const { return std::max(selStart_, selEnd_); }
    CharFormat FormatForInsert() const;

    TextControlHost* parent_;
    int id_;
    TextDocument doc_;
    std::size_t selStart_ = 0;
    std::size_t selEnd_ = 0;
    bool hasPendingFormat_ = false;
    CharFormat pendingFormat_;
    int viewMode_ = 0;
    int option_ = 0;
    bool suspended_ = false;
    int lastError_ = TXERR_NONE;
};

// The error code of the most recent refusal of any control (the library's error
// query); TXERR_NONE when there was none.
int LastTextControlError();

}  // namespace textcontrol
