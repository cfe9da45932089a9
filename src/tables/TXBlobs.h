#pragma once
// Text blobs: the long texts that memo fields hold, in three kinds told apart by
// their first 16-bit word (little-endian):
//   plain   8-bit text (CP1252), possibly ending in a NUL byte
//   TX      430: the data of one text control
//   ExtTX   431: field records plus blocks of TX data
//       0  2       431
//       2  4       n, the number of field records (signed)
//       6  65 x n  TTXFieldRecord 1..n
//          4       m, the number of blocks
//          m x (4 + size)  each block: its size and that many bytes of TX data
// Blobs travel as byte strings; texts handed in and out are UTF-8.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/textcontrol/TextControl.h"
#include "tables/TXFieldDefs.h"

enum TTXBlobKind { txbPlain = 0, txbTX = 1, txbExtTX = 2 };

constexpr std::uint16_t TXBlobMagic = 430;
constexpr std::uint16_t ExtTXBlobMagic = 431;

bool IsTXBlob(std::string_view blob);
TTXBlobKind TXBlobKind(const void* data, std::size_t length);
TTXBlobKind TXBlobKindOfString(std::string_view blob);
// Empty, or TX data whose text is empty (no need to load it).
bool IsEmptyTXBlob(std::string_view blob);

// Plain text (CR LF line ends) of any blob kind.
std::string TXBlobToPlainText(std::string_view blob);
// RTF of any blob kind; a plain text is set in `fontName` at `pointSize` when both
// are given.
std::string TXBlobToRTF(std::string_view blob, std::string_view fontName, int pointSize);
// TX data of `rtf` followed by `appendText`, loaded into `control` or, when none is
// given, into a new hidden control. Empty when the RTF is refused.
std::string RTFToTXBlob(std::string_view rtf, std::string_view appendText, textcontrol::TextControl* control);
// A TX blob with `count` > 0 fields (records 1..count of `fields`) becomes an ExtTX
// blob with one block; false and the blob unchanged otherwise.
bool WrapTXAsExtTX(std::string& blob, const TTXFieldArray& fields, int count);
// Plain text of an ExtTX blob.
std::string ExtTXToPlainText(std::string_view blob);

// 1-based index of "{\rtf" (any case) after leading LF, CR and blanks; -1 when the
// text does not begin so.
int FindRTFStart(std::string_view text);
// Inserts "\f0" behind the group "{\fonttbl...}".
std::string InsertDefaultFont(std::string_view rtf);

// The converters report damaged texts to the user (an information box through the dialogs
// service) and the text control's errors to the debug output: the standard error stream, or
// the output set here (tests).
void SetTXDebugOutput(std::function<void(const std::string&)> output);

class TTXConvertObject;

// The hidden host of the converter's controls: receives their notifications.
class TConvTXForm : public textcontrol::TextControlHost {
  public:
    TConvTXForm() = default;
    std::string Caption = "Form1";
    TTXConvertObject* AssignedConvertObject = nullptr;
    void OnTextControlNotify(textcontrol::TextControl& sender, int controlId, int code) override;
};

// Converts text blobs over a hidden text control; the order import uses it to build
// the long text of a shop position.
class TTXConvertObject {
  public:
    TTXConvertObject();
    ~TTXConvertObject();
    TTXConvertObject(const TTXConvertObject&) = delete;
    TTXConvertObject& operator=(const TTXConvertObject&) = delete;

    // Every field deleted, the whole text given the default format and emptied.
    void ResetConvertTX();
    // Appends at the end: RTF when the text begins with "{\rtf", else plain text with
    // BEL characters shown as bullets.
    void AddText(std::string_view text);
    // The chain's content as an ExtTX blob with the converter's fields.
    std::string GetLinkedTXData();
    std::string GetLinkedText();  // CR LF line ends
    std::size_t GetLinkedTextSize();
    std::string GetLinkedTextAsTTXString();  // one LF per line end, as the control counts
    void SelectLinkChain();
    void ConvertClearPageFormatting(bool keepLeftIndent);
    void ConvertRemoveEmptyLines();

    std::string ConvertExtTXtoText(std::string_view blob);
    // With `removeTabrixFields` the spreadsheet fields go with their text and empty
    // lines left behind are closed up.
    std::string ConvertExtTXtoASCII(std::string_view blob, bool removeTabrixFields);
    std::string ConvertExtTXtoRTF(std::string_view blob);
    std::string ConvertExtTXtoTX(std::string_view blob);
    // TX data of the base blob (any kind) with `add` appended as a new paragraph;
    // empty for an empty base.
    std::string ConvertExtTXtoTXAdd(std::string_view blob, std::string_view add);
    // A text that does not begin with "{\rtf" is returned unchanged.
    std::string ConvertRTFToASCII(std::string_view text);

    // Loads a blob of any kind into the chain (text cleared first); false when a part
    // of it was refused (the user has been told).
    bool LoadTXBlobIntoControl(std::string_view blob);

    textcontrol::TextControl& FirstConvertTX() { return *FFirstConvertTX; }
    TTXFieldArray& ConvertFields() { return FConvertFields; }

  private:
    void ReCreateFields();
    void UpdateFieldPositions();

    TConvTXForm FConfBaseForm;
    std::unique_ptr<textcontrol::TextControl> FFirstConvertTX;
    TTXFieldArray FConvertFields;
};
