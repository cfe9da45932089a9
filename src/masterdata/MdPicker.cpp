/*
 * Lets the user choose one row of a table and hands the matching record to the window that asked
 * for it. The Pick functions read their table into TPickRow cells, run the modal dialog through
 * RunPicker, go back to the chosen row by its record number and send the filled record with
 * SendToOwner. The table object therefore has to outlive the dialog. A cancelled dialog ends them
 * before anything is sent, and a table that cannot be opened shows as an empty grid.
 */
#include "masterdata/MdPicker.h"

#include <cstring>
#include <functional>

#include "documents/TabDok.h"
#include "documents/TabMat.h"
#include "documents/TabPers.h"
#include "masterdata/detail/MdControls.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "runtime/BraskoCalls.h"
#include "runtime/DokNr.h"
#include "tables/AuswBaseDlg.h"
#include "ui/FavoritEdit.h"
#include "ui/NbxSGrid.h"
#include "warehouse/TabLaRef.h"

namespace masterdata {

// The grid, the edit and the OK button must exist before the closing Filter call, which uses all
// three. rows_ must not change after that, because shown_ and chosen_ point into it.
TMdPickerForm::TMdPickerForm(vcl::TComponent* owner, std::string caption, std::vector<std::string> titles,
                             std::vector<TPickRow> rows, std::string search)
    : ui::TNbxBaseForm(owner), titles_(std::move(titles)), rows_(std::move(rows)) {
    SetName("MdPickerForm");
    SetCaption(caption.empty() ? std::string("Auswahl") : caption);
    SetBorderStyle(vcl::TBorderStyle::bsDialog);
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientSize(vcl::ScaleBy96(520), vcl::ScaleBy96(360));

    using detail::Place;
    Edit_Such = Place<vcl::TEdit>(this, "Edit_Such", 8, 8, 420, 22);
    Grid = Place<ui::TNbxStringGrid>(this, "Grid", 8, 38, 420, 314);
    Grid->SetOptions(vcl::goFixedVertLine | vcl::goFixedHorzLine | vcl::goVertLine | vcl::goHorzLine |
                     vcl::goRowSelect | vcl::goColSizing);
    Grid->SetColCount(static_cast<int>(titles_.size()));
    Grid->SetFixedCols(0);
    // The key narrow, the first text column twice as wide as each further one.
    const int n = static_cast<int>(titles_.size());
    const int rest = 420 - 80 - 24;  // room for the lines and the vertical scroll bar
    for (int c = 0; c < n; ++c) {
        // The first text column takes two shares and each further one takes one, n shares in all.
        // With rest = 316, three columns become 80, 210 and 105, and four become 80, 158, 79 and
        // 79.
        const int w = c == 0 ? 80 : (n == 2 ? rest : (c == 1 ? 2 * rest / n : rest / n));
        Grid->SetColWidth(c, vcl::ScaleBy96(w));
    }
    Grid->OnDblClick = [this](vcl::TObject*) { OkClick(); };
    detail::PlaceOkCancel(this, 436, Button_Ok, Button_Cancel, [this] { OkClick(); });

    Edit_Such->SetText(rtl::Trim(search));
    // Attached after the start text is set, so the first filling comes from the single call below
    // and not from the change event as well.
    Edit_Such->OnChange = [this](vcl::TObject*) { Filter(); };
    Filter();
}

// Rebuilds shown_ in the order of rows_ and then the grid from it, so that grid row r + 1 is
// shown_[r]; OkClick relies on this offset.
void TMdPickerForm::Filter() {
    // A row is shown when one of its cells contains the search text, case ignored.
    const std::string needle = rtl::UpperCase(rtl::Trim(Edit_Such->Text()));
    shown_.clear();
    for (const TPickRow& r : rows_) {
        // An empty search text matches every row, which also skips the loop over the cells.
        bool match = needle.empty();
        for (std::size_t i = 0; !match && i < r.cells.size(); ++i)
            match = rtl::UpperCase(r.cells[i]).find(needle) != std::string::npos;
        if (match) shown_.push_back(&r);
    }
    // One more than the matches, for the titles in row 0.
    Grid->SetRowCount(static_cast<int>(shown_.size()) + 1);
    Grid->SetFixedRows(1);
    for (std::size_t c = 0; c < titles_.size(); ++c)
        Grid->SetCells(static_cast<int>(c), 0, titles_[c]);
    // A row with fewer cells than titles gets empty text in the rest, which also clears what the
    // previous search left in those grid cells.
    for (std::size_t r = 0; r < shown_.size(); ++r)
        for (std::size_t c = 0; c < titles_.size(); ++c)
            Grid->SetCells(static_cast<int>(c), static_cast<int>(r) + 1,
                           c < shown_[r]->cells.size() ? shown_[r]->cells[c] : std::string());
    // Each change of the search puts the selection back on the first match, so OK takes that row
    // unless the user moves on.
    if (!shown_.empty()) Grid->SelectRow(1);
    Button_Ok->SetEnabled(!shown_.empty());
}

// The range check is needed although OK is disabled on an empty grid, because a double click comes
// here too and may find the title row current.
void TMdPickerForm::OkClick() {
    const int row = Grid->Row();
    if (row < 1 || row > static_cast<int>(shown_.size())) return;
    chosen_ = shown_[static_cast<std::size_t>(row) - 1];
    SetModalResult(vcl::mrOk);
}

namespace {

// Runs the picker; the chosen row, or nullptr when cancelled.
bool RunPicker(runtime::TBraskoCallRec* rec, const std::string& defaultCaption,
               std::vector<std::string> titles, std::vector<TPickRow> rows, TPickRow& chosen) {
    // A caption in the call record wins over the picker's own. rec may be null: the picker then
    // starts with no search text and returns the choice through `chosen` alone.
    std::string caption = rec && !rec->Caption.IsEmpty() ? rec->Caption.Str() : defaultCaption;
    std::string search = rec ? rec->SuchText.Str() : std::string();
    TMdPickerForm form(nullptr, caption, std::move(titles), std::move(rows), search);
    if (form.ShowModal() != vcl::mrOk || !form.Chosen()) return false;
    // Copied, because Chosen() points into the form's rows, which are gone when this function
    // returns.
    chosen = *form.Chosen();
    // Needs at least one cell in the row, the key; the row builders here put it first.
    if (rec) rec->SuchText = chosen.cells.front();
    return true;
}

// The record as WParam; data that travels beside it (a group's member entries) as LParam.
void SendToOwner(const runtime::TBraskoCallRec* rec, vcl::UINT msg, const void* record,
                 const void* beside = nullptr) {
    // With no owner, or one whose window is gone, nothing is sent, yet the pick still counts as
    // done. The pointers lead to locals of the Pick functions, so a receiver must copy what it
    // needs before its handler returns.
    if (rec && rec->Owner && vcl::IsWindow(rec->Owner))
        vcl::SendMessage(rec->Owner, msg, reinterpret_cast<vcl::WPARAM>(record),
                         reinterpret_cast<vcl::LPARAM>(beside));
}

// The rows of a table on its tag 1; `keep` leaves rows out.
std::vector<TPickRow> Rows(tables::TNbxTable& t, const std::vector<const char*>& fields,
                           const std::function<bool()>& keep = {}) {
    std::vector<TPickRow> rows;
    if (!t.Active() && !t.Open()) return rows;
    t.SetSpeedMode(true);
    t.SetOrder(1);
    for (t.GoTop(); !t.EOF_(); t.Skip()) {
        // The continue still runs t.Skip(). `keep` takes no argument: it reads the table it
        // captured, which stands on the row in question.
        if (keep && !keep()) continue;
        TPickRow r;
        for (const char* f : fields)
            r.cells.push_back(t.GetTrimString(f));
        // Remembered so that the row can be found again after the dialog, whatever the order and
        // even if its key is not unique.
        r.recNo = t.RecNo();
        rows.push_back(std::move(r));
    }
    return rows;
}

// Like Rows, but through OpenKeyed, so a missing first index also gives an empty list instead of
// rows in some other order.
std::vector<TPickRow> KeyRows(TMdTable& t, const std::vector<const char*>& fields) {
    std::vector<TPickRow> rows;
    if (!t.OpenKeyed()) return rows;
    for (t.GoTop(); !t.EOF_(); t.Skip()) {
        TPickRow r;
        for (const char* f : fields)
            r.cells.push_back(t.GetTrimString(f));
        r.recNo = t.RecNo();
        rows.push_back(std::move(r));
    }
    return rows;
}

}  // namespace

bool PickAdresse(const std::string& dir, runtime::TBraskoCallRec* rec) {
    TMdTable t(TMdKind::Adressen, dir);
    TPickRow chosen;
    if (!RunPicker(rec, "Adresse auswählen", {"Nummer", "Name", "Ort"}, KeyRows(t, {"NR", "NAME", "ORT"}),
                   chosen))
        return false;
    // Zeroed first, so that a Go that fails sends an empty record and not stray bytes.
    runtime::TAdressenRec adr{};
    if (t.Go(chosen.recNo)) t.RowToRecord(&adr);
    SendToOwner(rec, tables::WM_TRANS_ADRESSE, &adr);
    return true;
}

bool PickDokument(const std::string& dir, runtime::TBraskoCallRec* rec, int dokTyp) {
    documents::TNbxDokumentTable t(dir);
    std::vector<TPickRow> rows;
    // A failed open leaves `rows` empty and the dialog still appears.
    if (t.Open()) {
        t.SetSpeedMode(true);
        const std::string id(1, runtime::DokTypLetter(dokTyp));
        t.SetOrder(documents::kTagSIDNAME);
        for (t.GoTop(); !t.EOF_(); t.Skip()) {
            // The whole table is walked and other document types are dropped here. Just the field
            // is upper-cased, so DokTypLetter has to give a capital letter for a match.
            if (rtl::UpperCase(t.GetTrimString("ID")) != id) continue;
            const std::string name = t.GetTrimString("NAME");
            // The cells follow the four titles below: the raw NAME comes first as the key for the
            // search text, and its display form second.
            rows.push_back(
                {{name, documents::DokNumberDisplayText(static_cast<runtime::TAllDokTyp>(dokTyp), name),
                  t.GetTrimString("BETREFF"), t.GetTrimString("KUNDE")},
                 t.RecNo()});
        }
    }
    TPickRow chosen;
    if (!RunPicker(rec, dokTyp == runtime::dtProj ? "Projekt auswählen" : "Dokument auswählen",
                   {"Schlüssel", "Nummer", "Betreff", "Kunde"}, std::move(rows), chosen))
        return false;
    runtime::TDokumentRec dok{};
    if (t.Go(chosen.recNo)) t.RecToRecord(&dok, false);
    SendToOwner(rec, tables::WM_TRANS_DOKUMENT, &dok);
    return true;
}

bool PickPersonal(const std::string& adrDir, runtime::TBraskoCallRec* rec) {
    documents::TNbxPersTable t(adrDir);
    TPickRow chosen;
    // Rows with the ID "G" are left out. The lambda holds t by reference, and Rows moves that same
    // object.
    auto rows =
        Rows(t, {"NR", "NAME", "TAETIGKEIT"}, [&] { return rtl::UpperCase(t.GetTrimString("ID")) != "G"; });
    if (!RunPicker(rec, "Mitarbeiter auswählen", {"Nummer", "Name", "Tätigkeit"}, std::move(rows), chosen))
        return false;
    runtime::TPersonalRec pers{};
    if (t.Go(chosen.recNo)) t.RecToRecord(&pers, false);
    SendToOwner(rec, tables::WM_TRANS_PERSONAL, &pers);
    return true;
}

bool PickMaterial(const std::string& matDir, runtime::TBraskoCallRec* rec) {
    documents::TNbxMatTable t(matDir);
    TPickRow chosen;
    // The same MATNR may occur with several suppliers; the record number, not the key, brings back
    // the row that was chosen.
    auto rows = Rows(t, {"MATNR", "LIEFERANT", "KURZTEXT"});
    if (!RunPicker(rec, "Material auswählen", {"Material-Nr", "Lief", "Kurztext"}, std::move(rows), chosen))
        return false;
    runtime::TPositionRec pos{};
    if (t.Go(chosen.recNo)) t.RecToRecord(&pos, false);
    SendToOwner(rec, tables::WM_TRANS_POSITION, &pos);
    return true;
}

bool PickMatGruppe(const std::string& lagerDir, runtime::TBraskoCallRec* rec) {
    warehouse::TNbxLaRefTable t(lagerDir);
    TPickRow chosen;
    // The opposite test to PickPersonal: here just the rows with the ID "G" stay.
    auto rows = Rows(t, {"NR", "KURZTEXT", "PRFX", "TYP"},
                     [&] { return rtl::UpperCase(t.GetTrimString("ID")) == "G"; });
    if (!RunPicker(rec, "Gruppe auswählen", {"Nummer", "Bezeichnung", "Lagerort", "Art"}, std::move(rows),
                   chosen))
        return false;
    warehouse::TLaRefRec group{};
    // Has to live until SendToOwner returns, since LParam points into it. If Go fails it stays
    // empty and LParam is null.
    warehouse::TLaRefPosArray members;
    if (t.Go(chosen.recNo)) {
        t.RecToRecord(&group, false);
        members = t.GetPosArray();
    }
    // The receiver reads as many entries as the record announces: never more than are there.
    if (group.PosCount > static_cast<int>(members.size())) group.PosCount = static_cast<int>(members.size());
    SendToOwner(rec, runtime::kBraskoMsgMatGruppe, &group, members.empty() ? nullptr : members.data());
    return true;
}

bool PickKeyName(const std::string& dir, runtime::TBraskoCallRec* rec, TMdKind kind) {
    TMdTable t(kind, dir);
    // The Floskeln table calls its text column BEZ; the other kinds with a number and a name use
    // NAME.
    const char* name = kind == TMdKind::Floskeln ? "BEZ" : "NAME";
    TPickRow chosen;
    if (!RunPicker(rec, "Auswahl", {"Nummer", "Bezeichnung"}, KeyRows(t, {"NR", name}), chosen)) return false;
    // The favourite edits take an account, a cost centre or a time regime only by their
    // message: the key as a short string at the start of the record.
    if (kind == TMdKind::Konten) {
        runtime::TKontoRec konto{};
        if (t.Go(chosen.recNo)) t.RowToRecord(&konto);
        SendToOwner(rec, ui::WM_BRASKO_KONTO, &konto);
    } else if (kind == TMdKind::Kostenstellen || kind == TMdKind::ZeitRegime) {
        // Filled from the picked cells without reading the table again. Nr must stay the first
        // member, and its 8 and 40 characters match the widest key and name of these two tables.
        // Kinds outside the branches send no message: their result is the key in the search text.
        struct {
            rtl::ShortString<8> Nr;
            rtl::ShortString<40> Name;
        } keyName{};
        keyName.Nr = chosen.cells.front();
        keyName.Name = chosen.cells.size() > 1 ? chosen.cells[1] : std::string();
        SendToOwner(rec,
                    kind == TMdKind::Kostenstellen ? ui::WM_BRASKO_KOSTENSTELLE : ui::WM_BRASKO_ZEITREGIME,
                    &keyName);
    }
    return true;
}

}  // namespace masterdata
