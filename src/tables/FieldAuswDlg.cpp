/*
 * Builds a filter dialog at run time from a list of field names, one row of edits per usable
 * field. InitFromTable creates the rows once a table is set; before that the dialog has no values
 * to offer. UpdateControls, HasFilter and ExecuteQuery all pass the same ControlValues through
 * CheckAuswValues, so the error shown and the refusal to run follow one check.
 */
#include "tables/FieldAuswDlg.h"

#include <algorithm>

#include "platform/rtl/Text.h"

namespace tables {

namespace {
constexpr int kRowHeight = 44;

// Maps a field's type to the kind of filter input; false means the field gets no row. A float
// counts as a number only with 0 decimals, so a field with 2 decimals is left out although kind
// has already been set.
bool KindOf(const TField& f, TAuswControlValue::Kind& kind) {
    switch (f.DataType()) {
        case TFieldType::ftString:
            kind = TAuswControlValue::Kind::Text;
            return true;
        case TFieldType::ftInteger:
            kind = TAuswControlValue::Kind::Number;
            return true;
        case TFieldType::ftFloat:
            kind = TAuswControlValue::Kind::Number;
            return f.Decimals() == 0;
        case TFieldType::ftDate:
            kind = TAuswControlValue::Kind::Date;
            return true;
        default:
            return false;
    }
}
}  // namespace

TFieldAuswDlg::TFieldAuswDlg(vcl::TComponent* owner, std::vector<std::string> fields)
    : TAuswBaseDlg(owner), FFields(std::move(fields)) {
    SetName("FieldAuswDlg");
    Label_Error = new vcl::TLabel(this);
    Label_Error->SetName("Label_Error");
    Label_Error->SetParent(Panel_Dock);
    Label_Error->SetWordWrap(true);
    Label_Error->SetAutoSize(false);
    // The font is edited as a local copy and has no effect until SetFont hands it back.
    vcl::TFont font = Label_Error->Font();
    font.Color = vcl::clRed;
    Label_Error->SetFont(font);
}

void TFieldAuswDlg::InitFromTable() {
    // Existing rows make a repeated call do nothing, so edits are not created twice and typed text
    // survives. Without a table the rows stay empty and a later call can still build them.
    if (!FRows.empty() || !Table()) return;
    const int w = Panel_Dock->Width() - vcl::ScaleBy96(16);
    const int half = (w - vcl::ScaleBy96(8)) / 2;
    int top = vcl::ScaleBy96(8);
    for (const std::string& name : FFields) {
        TField* f = Table()->FindField(name);
        TRow row;
        if (!f || !KindOf(*f, row.kind)) continue;
        row.field = f->FieldName();
        const bool range = row.kind != TAuswControlValue::Kind::Text;
        row.label = new vcl::TLabel(this);
        row.label->SetParent(Panel_Dock);
        row.label->SetCaption(range ? f->DisplayLabel() + " von / bis" : f->DisplayLabel());
        row.label->SetBounds(vcl::ScaleBy96(8), top, w, vcl::ScaleBy96(15));
        // Uses the current row and top by reference, so it must run before top moves on to the
        // next row.
        auto edit = [&](const std::string& suffix, int left, int width) {
            auto* e = new vcl::TEdit(this);
            e->SetName("Edit_" + row.field + suffix);
            e->SetParent(Panel_Dock);
            e->SetBounds(left, top + vcl::ScaleBy96(16), width, vcl::ScaleBy96(22));
            e->OnChange = [this](vcl::TObject* s) { FilterChanged(s); };
            return e;
        };
        if (range) {
            row.from = edit("_Von", vcl::ScaleBy96(8), half);
            // With w = 300 at 96 dpi, half is 146: the edits start at 8 and 162, leave a gap of 8
            // and end at 308, level with the label.
            row.to = edit("_Bis", vcl::ScaleBy96(16) + half, half);
        } else {
            row.from = edit("", vcl::ScaleBy96(8), w);
        }
        FRows.push_back(row);
        top += vcl::ScaleBy96(kRowHeight);
    }
    Label_Error->SetBounds(vcl::ScaleBy96(8), top, w, vcl::ScaleBy96(40));
    const int needed = top + vcl::ScaleBy96(44);
    // The form only grows. Two rows at 96 dpi put top at 96 and need a height of 140.
    if (needed > ClientHeight()) SetClientSize(ClientWidth(), needed);
}

// The pointer refers into FRows and is valid only until a row is added.
const TFieldAuswDlg::TRow* TFieldAuswDlg::Find(std::string_view field) const {
    for (const TRow& r : FRows)
        if (rtl::SameText(r.field, field)) return &r;
    return nullptr;
}

vcl::TEdit* TFieldAuswDlg::FromEdit(std::string_view field) const {
    const TRow* r = Find(field);
    return r ? r->from : nullptr;
}

vcl::TEdit* TFieldAuswDlg::ToEdit(std::string_view field) const {
    const TRow* r = Find(field);
    return r ? r->to : nullptr;
}

std::vector<TAuswControlValue> TFieldAuswDlg::ControlValues() const {
    std::vector<TAuswControlValue> out;
    for (const TRow& r : FRows)
        out.push_back({r.kind, r.field, r.from->Text(), r.to ? r.to->Text() : std::string()});
    return out;
}

void TFieldAuswDlg::UpdateControls(vcl::TObject*) {
    Label_Error->SetCaption(Table() ? CheckAuswValues(*Table(), ControlValues()) : std::string());
}

bool TFieldAuswDlg::HasFilter(vcl::TObject*) {
    if (!Table()) return false;
    bool any = false;
    // The check has to stand left of the && because it fills any; empty edits pass it but are no
    // filter.
    return CheckAuswValues(*Table(), ControlValues(), &any).empty() && any;
}

bool TFieldAuswDlg::ExecuteQuery() {
    // A value the query cannot take is shown under the edits; the table's query stays.
    if (!Table() || !CheckAuswValues(*Table(), ControlValues()).empty()) return false;
    BuildAuswQuery(*Table(), ControlValues());
    return Table()->ExecutePreparedQuery();
}

TAuswDlgClass FieldAuswDlgClass(std::vector<std::string> fields) {
    return [fields = std::move(fields)](vcl::TComponent* owner) -> TAuswBaseDlg* {
        return new TFieldAuswDlg(owner, fields);
    };
}

}  // namespace tables
