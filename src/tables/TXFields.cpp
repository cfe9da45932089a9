/*
 * Keeps the list of field records that belongs to the fields of one text control, and computes the
 * text each field shows. The control hands out the field ids and the list is indexed by them, so a
 * record and its field are tied together by id alone. Users can delete field text in the control
 * at any time, so most methods first ask IDOK, which drops records whose field is gone. Positions
 * in the records are copies that go stale when text changes and are refreshed by StorePos or
 * UpdateFieldPositions. Texts come from FieldText, which draws on the options and on the address,
 * dunning, contract and document data the object points to.
 */
#include "tables/TXFields.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <istream>
#include <ostream>

#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "runtime/OptionCatalogue.h"
#include "runtime/SystemProcs.h"
#include "runtime/TextHelpers.h"
#include "runtime/VrOptions.h"
#include "tables/FieldOptDlg.h"

namespace tables {

using textcontrol::TextControl;

// The text of these kinds is the content itself and not a computed value, so UpdateSingleField
// leaves them alone and SelectField writes the edited data straight into the control.
bool IsFreeTXFieldKind(TTX_FieldTypes k) {
    return k == tft_FreeStyle || k == tft_GAEB_Bieter || k == tft_GAEB_Ausschr || k == tft_TabrixData;
}

// The range 20 to 49 runs from tft_KuNr to tft_KuArt. The single numbers are address kinds with
// later ordinals: tft_KuBriefAnrede, IBAN and SWIFT, the SEPA mandate with its date, the VAT id
// and the account holder. A new address kind has to be added here, or FieldText never reaches its
// case in the address switch.
bool IsAdrTXFieldKind(TTX_FieldTypes k) {
    return (k >= 20 && k <= 49) || k == 118 || k == 144 || k == 145 || k == 153 || k == 154 || k == 155 ||
           k == 171;
}

TTXFields::TTXFields(TextControl* tx) : hTX(tx) {
    // The dialog is reached through a replaceable callback that edits the record in place and
    // returns whether it changed.
    OnFieldOptions = [](TTXFieldRecord& rec) { return ShowFieldOptDlg(rec); };
}

void TTXFields::StorePos(int id, TTXFieldRecord& r) {
    // The record is packed: its positions cannot be bound to references.
    int pos = 0, posEnd = 0;
    // When the control does not know the id, the record keeps its former positions.
    if (!hTX || !hTX->GetFieldPos(id, pos, posEnd)) return;
    r.Pos = pos;
    r.PosEnd = posEnd;
}

// Options set on this object win over the global ones. Both may be null, so callers have to check
// the result.
const runtime::TVrOptions* TTXFields::Opts() const {
    return Options ? Options : runtime::VrOptions;
}

// This check has a side effect: a record whose field the control no longer has is deleted, and the
// list may get shorter. Loops therefore read the size again on each pass, and a reference into the
// list is taken after the call. With no control attached, a used slot counts as lost as well.
bool TTXFields::IDOK(int id) {
    if (id < 1 || id >= static_cast<int>(FieldArray.size())) return false;
    if (FieldArray[static_cast<std::size_t>(id)].Typ == tft_None) return false;
    if (hTX && hTX->HasField(id)) return true;
    // The control lost the field (its text was deleted): the slot goes too.
    DeleteField(id);
    return false;
}

// Overwrites whatever the slot held. Slots skipped when the list grows are filled with empty
// records, whose kind 0 marks them as free.
void TTXFields::Add(const TTXFieldRecord& rec, int id) {
    if (id < 1) return;
    if (static_cast<std::size_t>(id) >= FieldArray.size())
        FieldArray.resize(static_cast<std::size_t>(id) + 1);
    FieldArray[static_cast<std::size_t>(id)] = rec;
}

// Replaces the selection with a new field and returns its id, or 0 when there is no control or the
// control makes no field. The record is added to the list last, with the positions the control
// reports.
int TTXFields::InsertField(TTXFieldRecord rec, std::string_view text, std::string_view suffix,
                           bool dontAddBlank, bool) {
    TextControl* tx = GetTXwithCaret();
    if (!tx) return 0;
    tx->ReplaceSelection("");
    // Read before the field colour is set and applied again behind the field, so that text typed
    // after it does not take on the field's colour.
    const textcontrol::CharFormat format = tx->GetCharFormat();
    const auto kind = static_cast<TTX_FieldTypes>(rec.Typ);
    tx->SetSelectionColor(GetFieldColor(kind));
    // The flag covers the MakeField call alone and is cleared before the result is tested, so a
    // failure cannot leave it set.
    Inserting = true;
    std::string fieldText;
    // A free field without text gets one blank, so it does not start out empty.
    if (IsFreeTXFieldKind(kind))
        fieldText = text.empty() ? std::string(" ") : std::string(text);
    else
        fieldText = FieldText(kind, rec.Data.Str());
    const int id = tx->MakeField(textcontrol::kTextFieldTypeCode, &fieldText);
    Inserting = false;
    if (id <= 0) return 0;
    int pos = 0, posEnd = 0;
    tx->GetFieldPos(id, pos, posEnd);
    rec.Pos = pos;
    rec.PosEnd = posEnd;
    // PosEnd is 1-based and inclusive, which makes it equal to the 0-based place behind the last
    // character: a field on characters 5 to 7 puts the caret at 7.
    SetCaretToPos(posEnd);
    tx->SetSelectionFormat(format);
    const std::string after = (dontAddBlank ? std::string() : std::string(" ")) + std::string(suffix);
    if (!after.empty()) tx->ReplaceSelection(after);
    Add(rec, id);
    return id;
}

// Clears the list entry without touching the control. Free entries at the end are cut off, so the
// last element is a used one, while gaps in the middle stay because ids must not shift. With ids 1
// and 3 in use, deleting 3 also removes the free slot 2. Element 0 is kept.
void TTXFields::DeleteField(int id) {
    if (id < 1 || id >= static_cast<int>(FieldArray.size())) return;
    FieldArray[static_cast<std::size_t>(id)] = TTXFieldRecord{};
    while (FieldArray.size() > 1 && FieldArray.back().Typ == tft_None)
        FieldArray.pop_back();
}

// Returns the 1-based place behind the field that ends last, or 0 without fields. It uses the
// stored positions, so they must be up to date.
int TTXFields::EndOfLastField() {
    int end = 0;
    for (int id = 1; id < static_cast<int>(FieldArray.size()); ++id)
        if (IDOK(id)) end = std::max(end, FieldArray[static_cast<std::size_t>(id)].PosEnd + 1);
    return end;
}

std::string TTXFields::GetFieldText(int id) {
    if (!IDOK(id)) return {};
    return hTX->GetFieldText(id);
}

// Our controls never overflow into linked ones, so the chain is the first control alone.
TextControl* TTXFields::GetTXwithCaret() {
    return hTX;
}

TextControl* TTXFields::SetCaretToPos(int pos) {
    if (!hTX) return nullptr;
    // The position counts through the whole chain, so the start of this control is taken off.
    // Negative values are raised to 0 before the cast, which would otherwise turn them into huge
    // numbers.
    hTX->SetCaret(static_cast<std::size_t>(std::max(pos, 0)) - hTX->ChainStart());
    return hTX;
}

void TTXFields::ClearSelection() {
    if (!hTX) return;
    // The end of a selection may lie before its start when it was made backwards, hence the larger
    // of the two.
    hTX->SetCaret(std::max(hTX->SelStart(), hTX->SelEnd()));
}

void TTXFields::DeleteAllFields(TTX_FieldTypes kind, bool includeCRandBlank) {
    // Runs downwards because each deletion can cut several entries off the end at once. The size
    // test inside the loop is needed for the same reason: if 5 is deleted while 4 is free, 4 is no
    // longer a valid index.
    for (int id = static_cast<int>(FieldArray.size()) - 1; id >= 1; --id)
        if (id < static_cast<int>(FieldArray.size()) &&
            FieldArray[static_cast<std::size_t>(id)].Typ == kind && IDOK(id))
            DeleteTXField(id, includeCRandBlank);
}

// The parent takes the value before the code, the reverse of the order here.
void TTXFields::Notify(int code, int value) {
    if (hTX && hTX->Parent()) hTX->Parent()->OnTextControlNotify(*hTX, value, code);
}

// Removes the field with its text from the control, then its record, tells the parent, and finally
// closes the gap in the text.
void TTXFields::DeleteTXField(int id, bool includeCRandBlank) {
    if (!hTX) return;
    // Without a record only the control is asked to delete; no messages are sent and the
    // surrounding text stays as it is.
    if (!IDOK(id)) {
        hTX->DeleteField(id, true);
        return;
    }
    // A copy, because the slot is cleared further down while the kind and position are still
    // needed.
    const TTXFieldRecord rec = FieldArray[static_cast<std::size_t>(id)];
    int pos = rec.Pos, posEnd = 0;
    hTX->GetFieldPos(id, pos, posEnd);
    hTX->DeleteField(id, true);
    const std::size_t start = static_cast<std::size_t>(std::max(pos - 1, 0));
    SetCaretToPos(static_cast<int>(start));
    hTX->SetSelectionFormat(hTX->GetCharFormat());
    // The serial number belongs to the field, so deleting the field empties the position's number
    // too.
    if (rec.Typ == tft_Seriennummer && PPosRec && PSerienNr) PSerienNr->clear();
    DeleteField(id);
    // Sent after the record is gone, so a handler that looks at the list finds the slot free.
    Notify(textcontrol::TXN_FIELDDELETED, id & 0xFFFF);
    Notify(textcontrol::TXN_FIELDSCHANGED, hTX->Id());
    // Close the gap: a blank before the old start takes the blank after it along, and with
    // includeCRandBlank a line feed before it too.
    const std::u32string& text = hTX->Document().Chars();
    // Positions are 0-based here. Deleting the field in "ab F cd" leaves two blanks with start 3,
    // and the second one, 3 to 4, is removed. In "ab F." no blank follows, so the one before the
    // field, 2 to 3, goes and "ab." remains.
    std::size_t from = start, to = start;
    if (start > 0 && start <= text.size() && text[start - 1] == U' ') {
        if (start < text.size() && text[start] == U' ')
            to = start + 1;
        else
            from = start - 1;
    }
    // Looks at the character before the range found so far. When a blank stands on both sides of
    // the field, that character is the blank that stays, so the line feed before it is kept.
    if (includeCRandBlank && from > 0 && from <= text.size() && text[from - 1] == U'\n') --from;
    if (to > from) {
        hTX->SetSelection(from, to);
        hTX->ReplaceSelection("");
    }
}

// Computes the text anew from the record's parameter and the current data. Free kinds are left
// out, since FieldText would give a blank for them and wipe out what was typed.
void TTXFields::UpdateSingleField(int id) {
    if (!IDOK(id)) return;
    const TTXFieldRecord& r = FieldArray[static_cast<std::size_t>(id)];
    const auto kind = static_cast<TTX_FieldTypes>(r.Typ);
    if (IsFreeTXFieldKind(kind)) return;
    UpdateSingleFieldWithStr(id, FieldText(kind, r.Data.Str()));
}

void TTXFields::UpdateSingleFieldWithStr(int id, std::string_view text) {
    if (!IDOK(id)) return;
    // A field that already shows the text is not written again, and its stored positions are not
    // refreshed in that case.
    if (rtl::SameText(hTX->GetFieldText(id), text)) return;
    hTX->SetFieldText(id, text);
    TTXFieldRecord& r = FieldArray[static_cast<std::size_t>(id)];
    // Only this field's positions are refreshed. Fields further on have moved too if the length
    // changed; UpdateFieldPositions brings them up to date.
    StorePos(id, r);
}

void TTXFields::UpdateFields(bool disableChain) {
    if (!hTX) return;
    // The chain is suspended for the whole run and must be released again, so the loop has no
    // early exit.
    if (disableChain) hTX->SuspendChain(true);
    for (int id = 1; id < static_cast<int>(FieldArray.size()); ++id)
        UpdateSingleField(id);
    if (disableChain) hTX->SuspendChain(false);
}

// Typing in the control moves fields without changing the records, so code that compares positions
// with a selection or stores them calls this first.
void TTXFields::UpdateFieldPositions() {
    if (!hTX) return;
    for (int id = 1; id < static_cast<int>(FieldArray.size()); ++id) {
        if (!IDOK(id)) continue;
        TTXFieldRecord& r = FieldArray[static_cast<std::size_t>(id)];
        StorePos(id, r);
    }
}

// Puts the description in braces back in place of the value, such as "{heutiges Datum + 14 Tage}"
// for an offset of 14. The parameters in the records stay, so UpdateFields can fill the computed
// fields again.
void TTXFields::ResetFields() {
    for (int id = 1; id < static_cast<int>(FieldArray.size()); ++id) {
        if (!IDOK(id)) continue;
        TTXFieldRecord& r = FieldArray[static_cast<std::size_t>(id)];
        hTX->SetFieldText(id, "{" + FieldDisplayText(static_cast<TTX_FieldTypes>(r.Typ), r.Data.Str()) + "}");
        StorePos(id, r);
    }
}

// Dissolves the fields but leaves their text standing, which is the meaning of the false passed to
// the control. The list ends up without even element 0.
void TTXFields::AllFieldsToText() {
    if (hTX)
        for (int id = 1; id < static_cast<int>(FieldArray.size()); ++id)
            if (FieldArray[static_cast<std::size_t>(id)].Typ != tft_None) hTX->DeleteField(id, false);
    FieldArray.clear();
}

// For a document the callback decides, even when it returns null; the own address record is used
// when there is no document or no callback.
const runtime::TAdressenRec* TTXFields::UsedAdrRec() const {
    if (PDokRec && OnGetAssignedAdrRec) return OnGetAssignedAdrRec();
    return PAdrRec;
}

// Returns null for an id without a live field. The dialog result is set to false first, so it is
// defined on each way out.
TextControl* TTXFields::SelectField(int id, bool openDialog, bool* dlgResult) {
    if (dlgResult) *dlgResult = false;
    if (!IDOK(id)) return nullptr;
    int pos = 0, posEnd = 0;
    hTX->GetFieldPos(id, pos, posEnd);
    // The 1-based inclusive positions become a 0-based range with an open end: 5 to 7 turns into 4
    // to 7, three characters.
    hTX->SetSelection(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(posEnd));
    if (openDialog && OnFieldOptions) {
        // The dialog works directly on the list element, so the callback must not add fields:
        // growing the list could move its elements and leave this reference dangling.
        TTXFieldRecord& r = FieldArray[static_cast<std::size_t>(id)];
        const bool changed = OnFieldOptions(r);
        if (dlgResult) *dlgResult = changed;
        if (changed) {
            // The edited parameter is the text of a free field and feeds a computed one.
            if (IsFreeTXFieldKind(static_cast<TTX_FieldTypes>(r.Typ)))
                UpdateSingleFieldWithStr(id, r.Data.IsEmpty() ? std::string(" ") : r.Data.Str());
            else
                UpdateSingleField(id);
        }
    }
    return hTX;
}

// Four free kinds have a colour entry of their own and the rest share one. Without options the
// automatic colour is used.
std::uint32_t TTXFields::GetFieldColor(TTX_FieldTypes kind) const {
    const runtime::TVrOptions* o = Opts();
    if (!o) return textcontrol::kAutoColor;
    runtime::TIntEntries e = runtime::ieFieldColor;
    if (kind == tft_FreeStyle) e = runtime::ieFieldColorFreeStyle;
    if (kind == tft_GAEB_Bieter) e = runtime::ieFieldColorGAEBBieter;
    if (kind == tft_GAEB_Ausschr) e = runtime::ieFieldColorGAEBAusschr;
    if (kind == tft_TabrixData) e = runtime::ieFieldColorTabrix;
    return static_cast<std::uint32_t>(o->GetIntEntry(e));
}

void TTXFields::ChangeFieldColor(bool toBkControl) {
    if (!hTX) return;
    // The loop selects one field after another, so the user's selection is saved here and set
    // again at the end.
    const std::size_t a = hTX->SelStart(), b = hTX->SelEnd();
    for (int id = 1; id < static_cast<int>(FieldArray.size()); ++id) {
        if (!IDOK(id)) continue;
        SelectField(id, false);
        const auto kind = static_cast<TTX_FieldTypes>(FieldArray[static_cast<std::size_t>(id)].Typ);
        // Either only the colour of the current format is replaced by the automatic one, or the
        // field gets the colour of its kind.
        if (toBkControl) {
            textcontrol::CharFormat f = hTX->GetCharFormat();
            f.color = textcontrol::kAutoColor;
            hTX->SetSelectionFormat(f);
        } else {
            hTX->SetSelectionColor(GetFieldColor(kind));
        }
        // Gives the field the normal type code, also if BeforeWMClear had marked it as cleared.
        hTX->SetFieldType(id, textcontrol::kTextFieldTypeCode);
    }
    hTX->SetSelection(a, b);
}

std::string TTXFields::GetStatusBarText(int id, bool shiftHeld) {
    // Taken before IDOK, which may shorten the list, so the message shows the highest id as it was
    // when the caller asked.
    const int highest = Count();
    if (!IDOK(id))
        return "Datenfeld mit ungültiger ID: " + std::to_string(id) + "/" + std::to_string(highest);
    const TTXFieldRecord& r = FieldArray[static_cast<std::size_t>(id)];
    const auto kind = static_cast<TTX_FieldTypes>(r.Typ);
    std::string s = "Datenfeld: " + FieldCategoryName(kind) + " - ";
    // FieldDisplayText returns just the data for such kinds, so the caption is put in front here.
    if (FieldEditKind(kind) == ekMemo) {
        s += FieldTypeCaption(kind) + ": " + r.Data.Str();
    } else if ((kind == tft_ProzAnteilNetto || kind == tft_ProzAnteilBrutto) && PDokRec && PDokData) {
        // These two percentages are taken from the document, not from the record's parameter. With
        // 40 the gross kind reads "40% vom Bruttobetrag".
        const double p = kind == tft_ProzAnteilNetto ? PDokData->ProzAnteilNetto : PDokData->ProzAnteilBrutto;
        s += FieldDisplayText(kind, rtl::FloatToStr(p));
    } else {
        s += FieldDisplayText(kind, r.Data.Str());
    }
    // The positions shown are the stored ones and are not refreshed for this display.
    if (shiftHeld || runtime::DebuggerActive())
        s += "   ID: " + std::to_string(id) + "/" + std::to_string(highest) +
             "  Pos: " + std::to_string(r.Pos) + " - " + std::to_string(r.PosEnd);
    return s;
}

// Goes by the records alone and does not ask the control, so a field the control has lost still
// counts until IDOK clears it. IsFieldUsed works the same way.
bool TTXFields::AnyAdrFields() const {
    for (std::size_t i = 1; i < FieldArray.size(); ++i)
        if (FieldArray[i].Typ != tft_None && IsAdrTXFieldKind(static_cast<TTX_FieldTypes>(FieldArray[i].Typ)))
            return true;
    return false;
}

bool TTXFields::IsFieldUsed(TTX_FieldTypes kind) const {
    for (std::size_t i = 1; i < FieldArray.size(); ++i)
        if (FieldArray[i].Typ == kind) return true;
    return false;
}

// Searches by text position, not by id, and returns 0 when nothing lies in the direction asked
// for. Fields of kind tft_TabrixData are passed over. The stored positions are used, so they have
// to be current.
int TTXFields::FindNextFreeEditTXFieldID(int curPos, bool back, bool alsoGAEBAusschr) {
    int best = 0;
    int bestDist = 0;
    for (int id = 1; id < static_cast<int>(FieldArray.size()); ++id) {
        const TTXFieldRecord& r = FieldArray[static_cast<std::size_t>(id)];
        const bool editable = r.Typ == tft_FreeStyle || r.Typ == tft_GAEB_Bieter ||
                              (alsoGAEBAusschr && r.Typ == tft_GAEB_Ausschr);
        if (!editable || !IDOK(id)) continue;
        if (!back) {
            // The smallest distance that is not negative wins: from position 10, a field starting
            // at 12 is preferred to one starting at 20.
            const int d = r.Pos - curPos;
            if (d >= 0 && (best == 0 || d < bestDist)) best = id, bestDist = d;
        } else {
            // Here the largest value not above 0 wins. From position 10, a field ending at 9 gives
            // 0 and one ending at 6 gives -3, so the first is chosen. A field that reaches
            // position 10 gives 1 and is skipped.
            const int d = r.PosEnd - curPos + 1;
            if (d <= 0 && (best == 0 || d > bestDist)) best = id, bestDist = d;
        }
    }
    return best;
}

// Builds the control's fields anew from the stored positions, for text that is already in the
// control. The ids are assigned afresh in text order, so ids remembered from before are no longer
// valid.
void TTXFields::ReCreateFields() {
    std::vector<TTXFieldRecord> used;
    for (std::size_t i = 1; i < FieldArray.size(); ++i)
        if (FieldArray[i].Typ != tft_None) used.push_back(FieldArray[i]);
    std::stable_sort(used.begin(), used.end(),
                     [](const TTXFieldRecord& a, const TTXFieldRecord& b) { return a.Pos < b.Pos; });
    // The list is emptied first because Add stores under the new ids; the records survive as
    // copies in used.
    FieldArray.assign(1, TTXFieldRecord{});
    if (!hTX) return;
    for (TTXFieldRecord& r : used) {
        hTX->SetSelection(static_cast<std::size_t>(std::max(r.Pos - 1, 0)),
                          static_cast<std::size_t>(r.PosEnd));
        hTX->SetSelectionColor(GetFieldColor(static_cast<TTX_FieldTypes>(r.Typ)));
        // No text is passed, so the selected characters themselves become the field.
        const int id = hTX->MakeField(textcontrol::kTextFieldTypeCode, nullptr);
        // A record for which the control makes no field is dropped.
        if (id > 0) {
            StorePos(id, r);
            Add(r, id);
        }
    }
    hTX->SetCaret(0);
}

// Removes a field that has lost all its characters and then returns, so one call takes out at most
// one. Slots without a field in the control get their positions set to 0 but keep their kind.
void TTXFields::DeleteEmptyFields() {
    for (int id = 1; id < static_cast<int>(FieldArray.size()); ++id) {
        TTXFieldRecord& r = FieldArray[static_cast<std::size_t>(id)];
        if (r.Typ == tft_None || !hTX || !hTX->HasField(id)) {
            r.Pos = r.PosEnd = 0;
            continue;
        }
        StorePos(id, r);
        // The end is inclusive, so a field of one character has PosEnd equal to Pos, and an empty
        // one has it one lower.
        if (r.PosEnd < r.Pos) {
            hTX->DeleteField(id, true);
            DeleteField(id);
            return;
        }
    }
}

// The selection is 0-based with an open end and must be in ascending order. The three cases are:
// the field's first character is selected, its last one is, or the selection lies within the
// field. For a field on 5 to 7, the selection 0 to 4 does not touch it and 0 to 5 does. An empty
// selection directly at either edge, at 4 or 7, counts as touching.
bool TTXFields::Touches(const TTXFieldRecord& r, int selStart, int selEnd) const {
    return (r.Pos - 1 >= selStart && r.Pos - 1 < selEnd) || (r.PosEnd > selStart && r.PosEnd <= selEnd) ||
           (selStart >= r.Pos - 1 && selEnd <= r.PosEnd);
}

// Collects the images of the touched records, 65 bytes each, before the control copies.
// AfterWMCopy then adds them to the clipboard, so the two calls belong together around the copy.
void TTXFields::BeforeWMCopy(int selStart, int selEnd) {
    UpdateFieldPositions();
    FClipFields.clear();
    for (int id = 1; id < static_cast<int>(FieldArray.size()); ++id)
        if (IDOK(id) && Touches(FieldArray[static_cast<std::size_t>(id)], selStart, selEnd))
            FClipFields += FieldRecordBytes(FieldArray[static_cast<std::size_t>(id)]);
}

void TTXFields::AfterWMCopy() {
    if (FClipFields.empty()) return;
    // Without a window system there is no clipboard; the block is dropped.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        FClipFields.clear();
        return;
    }
    if (QClipboard* clip = QGuiApplication::clipboard()) {
        // Setting clipboard data replaces everything on it, so the formats the control just placed
        // there are copied into the new object first. The clipboard takes ownership of that
        // object.
        auto* data = new QMimeData;
        if (const QMimeData* old = clip->mimeData())
            for (const QString& f : old->formats())
                data->setData(f, old->data(f));
        data->setData(kTXFieldsClipboardFormat,
                      QByteArray(FClipFields.data(), static_cast<qsizetype>(FClipFields.size())));
        clip->setMimeData(data);
    }
    FClipFields.clear();
}

void TTXFields::BeforeWMClear(int selStart, int selEnd) {
    UpdateFieldPositions();
    if (selEnd < selStart) std::swap(selStart, selEnd);
    for (int id = 1; id < static_cast<int>(FieldArray.size()); ++id) {
        if (!IDOK(id)) continue;
        const TTXFieldRecord& r = FieldArray[static_cast<std::size_t>(id)];
        // Marks fields that lie wholly inside the selection. A field on 5 to 7 is marked for 4 to
        // 7, but not for 5 to 7, which leaves its first character standing.
        if (selStart < r.Pos && selEnd >= r.PosEnd) hTX->SetFieldType(id, textcontrol::kClearedFieldTypeCode);
    }
}

// An empty selection right beside a field is reported as part of it too, because Touches counts
// both edges.
bool TTXFields::IsSelectionPartOfAField(int selStart, int selEnd) {
    UpdateFieldPositions();
    if (selEnd < selStart) std::swap(selStart, selEnd);
    for (int id = 1; id < static_cast<int>(FieldArray.size()); ++id)
        if (IDOK(id) && Touches(FieldArray[static_cast<std::size_t>(id)], selStart, selEnd)) return true;
    return false;
}

// Free slots are written as well, because the place in the string is the id: the first 65 bytes
// are id 1, the next 65 id 2. The records include their positions, which is why those are
// refreshed first.
std::string TTXFields::SaveToAnsiString() {
    UpdateFieldPositions();
    std::string out;
    for (std::size_t i = 1; i < FieldArray.size(); ++i)
        out += FieldRecordBytes(FieldArray[i]);
    return out;
}

// Replaces the list without touching the control. Bytes that do not fill a whole record are
// ignored, so 140 bytes give two records.
void TTXFields::LoadFromAnsiString(std::string_view bytes) {
    FieldArray.clear();
    const std::size_t n = bytes.size() / TXFieldRecordSize;
    if (n == 0) return;
    FieldArray.assign(n + 1, TTXFieldRecord{});
    for (std::size_t i = 0; i < n; ++i)
        FieldArray[i + 1] = FieldRecordFromBytes(bytes.data() + i * TXFieldRecordSize);
}

// Writes a 16-bit count and then, per field, the flags and data with a length byte in front, the
// kind, a zero byte and the id. Positions are not part of this format.
bool TTXFields::SaveToFile(std::ostream& out) {
    auto put16 = [&](int v) {
        // Low byte first, independent of the machine; get16 in LoadFromFile puts the bytes
        // together in the same order.
        const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
        out.write(b, 2);
    };
    // Fields the control lost go first: the count is the id of the last entry written, where
    // a load stops reading (the list is followed by the rest of the file).
    for (int id = Count(); id >= 1; --id)
        IDOK(id);
    const int count = Count();
    put16(count);
    for (int id = 1; id <= count; ++id) {
        // Gaps are left out here, which works because each entry carries its own id.
        if (!IDOK(id)) continue;
        const TTXFieldRecord& r = FieldArray[static_cast<std::size_t>(id)];
        out.put(7);
        out.write(reinterpret_cast<const char*>(r.FlagsX), 7);
        const std::string_view data = r.Data.Bytes();
        out.put(static_cast<char>(data.size()));
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        out.put(static_cast<char>(r.Typ));
        out.put(0);
        put16(id);
    }
    return static_cast<bool>(out);
}

// Reads what SaveToFile writes, replacing the list. It returns false as soon as the stream ends
// too early, and the entries read up to then stay in the list. A count of 0 is a valid empty list.
bool TTXFields::LoadFromFile(std::istream& in) {
    FieldArray.clear();
    auto get = [&](char* into, std::size_t n) {
        in.read(into, static_cast<std::streamsize>(n));
        return static_cast<std::size_t>(in.gcount()) == n;
    };
    auto get16 = [&](int& v) {
        unsigned char b[2];
        if (!get(reinterpret_cast<char*>(b), 2)) return false;
        v = b[0] | (b[1] << 8);
        return true;
    };
    int count = 0;
    if (!get16(count)) return false;
    if (count <= 0) return true;
    // All slots start out free, so ids that do not occur in the stream remain gaps.
    FieldArray.assign(static_cast<std::size_t>(count) + 1, TTXFieldRecord{});
    for (;;) {
        TTXFieldRecord r;
        char len = 0;
        if (!get(&len, 1)) return false;
        const auto flagLen = static_cast<unsigned char>(len);
        // A flag block longer than the record's 7 bytes is read into this buffer and dropped,
        // which keeps the stream in step with the entries that follow.
        std::string skip(flagLen, '\0');
        if (flagLen >= 1 && flagLen <= 7) {
            if (!get(reinterpret_cast<char*>(r.FlagsX), flagLen)) return false;
        } else if (flagLen > 0 && !get(skip.data(), flagLen)) {
            return false;
        }
        if (!get(&len, 1)) return false;
        const auto dataLen = static_cast<unsigned char>(len);
        std::string data(dataLen, '\0');
        if (dataLen > 0 && !get(data.data(), dataLen)) return false;
        // Longer data does not fit into the 48 characters of the record. Its bytes have been
        // consumed, but the field's data stays empty.
        if (dataLen >= 1 && dataLen <= 48) r.Data.AssignBytes(data);
        char typ = 0, zero = 0;
        if (!get(&typ, 1) || !get(&zero, 1)) return false;
        r.Typ = static_cast<std::uint8_t>(typ);
        int id = 0;
        if (!get16(id)) return false;
        if (id >= 1 && id <= count) FieldArray[static_cast<std::size_t>(id)] = r;
        // The entry with the highest id ends the list; there is no other end mark. Reading on
        // would eat into whatever follows in the stream.
        if (id >= count) return true;
    }
}

// --- Field texts ---------------------------------------------------------------------------------

namespace {
// Generic because the address fields are short strings of different capacity.
std::string Trimmed(const auto& shortString) {
    return rtl::Trim(shortString.Str());
}

// Compares without regard to case or outer blanks, so "herr " matches too.
bool IsHerr(const runtime::TAdressenRec& a) {
    return rtl::UpperCase(Trimmed(a.HerrFrau)) == "HERR";
}

bool NoSalutation(const runtime::TAdressenRec& a) {
    return Trimmed(a.HerrFrau).empty() && Trimmed(a.Ansprech).empty();
}
}  // namespace

// Tries the sources in order: date and own company, address, dunning, contract, serial number. A
// kind that none of them handles gives a single blank. Address and dunning kinds show their
// caption in braces while their data is not set.
std::string TTXFields::FieldText(TTX_FieldTypes kind, std::string_view data) {
    const runtime::TVrOptions* o = Opts();
    auto opt = [&](runtime::TStringEntries e) { return o ? o->GetStringEntry(e) : std::string(); };
    auto braces = [&] { return "{" + FieldTypeCaption(kind) + "}"; };
    switch (kind) {
        case tft_Heute:
            return rtl::DateToStr(Today());
        case tft_HeuteOffset: {
            int days = 0;
            // The parameter is the number of days, so "14" gives the date two weeks after today.
            rtl::TryStrToInt(rtl::Trim(data), days);
            return rtl::DateToStr(Today() + days);
        }
        case tft_CurrencyStr: {
            // A document decides by its own currency flag; the setting in the options applies when
            // there is no document.
            const bool euro =
                PDokRec ? static_cast<bool>(PDokRec->IsEuro) : (o && o->GetBoolEntry(runtime::beHausIsEuro));
            return o ? o->GetWaehrung(euro) : std::string(" ");
        }
        case tft_Firmenname:
            return opt(runtime::seFirmenname);
        case tft_Name1:
            return opt(runtime::seName1);
        case tft_Name2:
            return opt(runtime::seName2);
        case tft_Strasse:
            return opt(runtime::seStrasse);
        case tft_PLZ:
            return opt(runtime::sePLZ);
        case tft_Ort:
            return opt(runtime::seOrt);
        case tft_Tel:
            return opt(runtime::seTel);
        case tft_Fax:
            return opt(runtime::seFax);
        case tft_VolleAnschrift:
            return opt(runtime::seFirmenanschrift);
        case tft_eigeneUStID:
            return opt(runtime::seUStIdNr);
        case tft_eigeneIBAN:
            return opt(runtime::seZugferdIBAN);
        case tft_eigeneBIC:
            return opt(runtime::seZugferdBIC);
        default:
            break;
    }
    if (IsAdrTXFieldKind(kind)) {
        const runtime::TAdressenRec* a = UsedAdrRec();
        // Shows a placeholder such as "{Firma/Titel}" as long as no address is assigned.
        if (!a) return braces();
        switch (kind) {
            case tft_KuNr:
                return a->Nr.Str();
            case tft_KuFirma:
                return a->Fa_Titel.Str();
            case tft_KuName1:
                return a->Name.Str();
            case tft_KuName2:
                return a->Name2.Str();
            case tft_KuHerrFrau:
                return NoSalutation(*a) ? "Damen und Herren" : Trimmed(a->HerrFrau);
            case tft_KuHerrnFrau:
                // The inflected form as used in an address line: "Herr" becomes "Herrn", other
                // salutations stay as they are.
                if (NoSalutation(*a)) return "Damen und Herren";
                return IsHerr(*a) ? Trimmed(a->HerrFrau) + "n" : Trimmed(a->HerrFrau);
            case tft_KuAnredeEndung: {
                // The ending that completes "Sehr geehrt": "er" for Herr, "e" for Frau, couples
                // and families. Another salutation, or a contact name without one, gives a blank.
                if (IsHerr(*a)) return "er";
                const std::string t = rtl::UpperCase(Trimmed(a->HerrFrau));
                // "Sehr geehrte Damen und Herren" when there is nobody to name.
                if (NoSalutation(*a) || t == "FAM." || t == "FAMILIE" || t == "EHELEUTE" || t == "FRAU")
                    return "e";
                return " ";
            }
            case tft_KuAnsprech:
                return a->Ansprech.Str();
            case tft_KuStrasse:
                return a->Strasse.Str();
            case tft_KuPLZ:
                return a->PLZ.Str();
            case tft_KuOrt:
                return a->Ort.Str();
            case tft_KuTel:
                // Falls back to the mobile number when no telephone number is entered.
                return a->Tel.IsEmpty() ? a->Funk_Priv.Str() : a->Tel.Str();
            case tft_KuFax:
                return a->Fax.Str();
            case tft_KuFunkTel:
                return a->Funk_Priv.Str();
            case tft_KuZusatz1:
                return a->Zusatz_1.Str();
            case tft_KuZusatz2:
                return a->Zusatz_2.Str();
            case tft_KuZusatz3:
                return a->Zusatz_3.Str();
            case tft_KuZusatz4:
                return a->Zusatz_4.Str();
            case tft_KuZusatz5:
                return a->Zusatz_5.Str();
            case tft_KuZusatz6:
                return a->Zusatz_6.Str();
            case tft_KuZusatz7:
                return a->Zusatz_7.Str();
            case tft_KuZusatz8:
                return a->Zusatz_8.Str();
            case tft_KuZusatz9:
                return a->Zusatz_9.Str();
            case tft_KuZusatz10:
                return a->Zusatz_10.Str();
            case tft_KuBank:
                return a->Bank.Str();
            case tft_KuKonto:
                return a->Konto.Str();
            case tft_KuBLZ:
                return a->BLZ.Str();
            case tft_KuMail:
                return a->eMail.Str();
            case tft_KuBranche:
                return a->Branche.Str();
            case tft_KuArt:
                return a->Art.Str();
            case tft_KuBriefAnrede:
                return runtime::SalutationText(*a);
            case tft_KuIBAN:
                return a->IBAN.Str();
            case tft_KuSWIFT:
                return a->SWIFT.Str();
            case tft_KuSepaMandat:
                return a->SEPAMandat.Str();
            case tft_KuSepaMandatDat:
                // A date of 0 means none is entered, and the field then stays empty instead of
                // showing the calendar's base date.
                return a->SEPAMandatDat > 0 ? rtl::DateToStr(a->SEPAMandatDat) : std::string();
            case tft_KuUStID:
                return a->UstIDNr.Str();
            case tft_KuKontoInhaber:
                return a->KontoInhaber.Str();
            default:
                return " ";
        }
    }
    switch (kind) {
        case tft_MRngNummer:
        case tft_MRngDatum:
        case tft_MFaelligZum:
        case tft_MRngBetrag:
        case tft_MBuchungenBis:
        case tft_MahnGeb:
        case tft_MZinsProz:
        case tft_MZinsen:
        case tft_MRngBetreff:
        case tft_MGesamt: {
            const TMahnFieldContents* m = PMahnFieldCont;
            if (!m) return braces();
            switch (kind) {
                case tft_MRngNummer:
                    return m->RechNr;
                case tft_MRngDatum:
                    return m->RechDatum;
                case tft_MFaelligZum:
                    return m->Faellig;
                case tft_MRngBetrag:
                    return m->Betrag;
                case tft_MBuchungenBis:
                    return m->MahnDatum;
                case tft_MahnGeb:
                    return m->MahnGebuehr;
                case tft_MZinsProz:
                    return m->ZinsProz;
                case tft_MZinsen:
                    return m->Zinsen;
                case tft_MRngBetreff:
                    return m->Betreff;
                default: {
                    // The total has to match what the letter lists, so it depends on which fields
                    // the text contains. With an interest field but no fee field it is
                    // Gesamt_Zins; with neither it is the plain invoice amount.
                    const bool zins = IsFieldUsed(tft_MZinsen), geb = IsFieldUsed(tft_MahnGeb);
                    if (zins && geb) return m->Gesamt;
                    if (zins) return m->Gesamt_Zins;
                    if (geb) return m->Gesamt_MahnGeb;
                    return m->Betrag;
                }
            }
        }
        default:
            break;
    }
    // The pointer picks the matching text. Without contract data, or when the text is empty, the
    // function falls through to the blank at its end and shows no caption in braces.
    if (const TVertragFieldContents* v = PVertragFieldCont) {
        const std::string* s = nullptr;
        switch (kind) {
            case tft_VertragNr:
                s = &v->VertragNr;
                break;
            case tft_VertragArt:
                s = &v->VertragsArt;
                break;
            case tft_VertragZyklus:
                s = &v->Zyklus;
                break;
            case tft_VertragAbsprache:
                s = &v->NextTerm;
                break;
            case tft_VertragTermin:
                s = &v->RealTerm;
                break;
            case tft_VertragAnlSN:
                s = &v->AnlSN;
                break;
            case tft_VertragAnlBez:
                s = &v->AnlBez;
                break;
            case tft_VertragAnlHerstDat:
                s = &v->AnlHerstDat;
                break;
            case tft_VertragAnlStandort:
                s = &v->AnlStandort;
                break;
            case tft_VertragAnlBemerk:
                s = &v->AnlBemerk;
                break;
            case tft_VertragAbgeschlAm:
                s = &v->AbschlDat;
                break;
            case tft_VertragBeginn:
                s = &v->VBeginn;
                break;
            case tft_VertragGekuendAm:
                s = &v->KuendDat;
                break;
            case tft_VertragEnde:
                s = &v->VEnde;
                break;
            case tft_VertragAnlInbetrDat:
                s = &v->AnlInbetrDat;
                break;
            default:
                break;
        }
        if (s && !s->empty()) return *s;
    }
    if (kind == tft_Seriennummer) {
        // The options hold a template for the text, with a separate one for documents that have
        // ZSSerienNummer set.
        std::string text =
            opt(PDokData && PDokData->ZSSerienNummer ? runtime::seZSSerienNummer : runtime::seSerienNummer);
        const std::string serial = PSerienNr ? rtl::Trim(*PSerienNr) : std::string();
        // Replaces each "{S/N}" of the template, so "Nr. {S/N}" with the number A1 becomes "Nr.
        // A1". The search goes on behind the inserted number, so a number that itself contains the
        // mark cannot make the loop endless. Without a number the mark is simply removed.
        for (std::size_t p = text.find("{S/N}"); p != std::string::npos;
             p = text.find("{S/N}", p + serial.size()))
            text.replace(p, 5, serial);
        return text;
    }
    return " ";
}

}  // namespace tables
