#pragma once
// A selection dialog over fields the table names: a text field gets one edit (the field
// begins with the text), a whole-number or date field two ("von", "bis"). The query is built
// from the edits' texts by BuildAuswQuery; a value that is no number or date is named under
// the edits and keeps OK and "Testen" disabled, so the query never runs on it.

#include <string>
#include <vector>

#include "tables/AuswBaseDlg.h"
#include "tables/AuswQuery.h"

namespace tables {

class TFieldAuswDlg : public TAuswBaseDlg {
  public:
    TFieldAuswDlg(vcl::TComponent* owner, std::vector<std::string> fields);
    std::string ClassName() const override { return "TFieldAuswDlg"; }

    struct TRow {
        TAuswControlValue::Kind kind;
        std::string field;
        vcl::TLabel* label = nullptr;
        vcl::TEdit* from = nullptr;
        vcl::TEdit* to = nullptr;  // ranges only
    };
    const std::vector<TRow>& Rows() const { return FRows; }
    // The edit of a field's value, or of a range's bound; nullptr when the field has none.
    vcl::TEdit* FromEdit(std::string_view field) const;
    vcl::TEdit* ToEdit(std::string_view field) const;
    vcl::TLabel* Label_Error = nullptr;

    // The edits' texts as the query takes them.
    std::vector<TAuswControlValue> ControlValues() const;

    void InitFromTable() override;
    void UpdateControls(vcl::TObject* sender) override;
    bool HasFilter(vcl::TObject* sender) override;
    bool ExecuteQuery() override;

  private:
    const TRow* Find(std::string_view field) const;
    std::vector<std::string> FFields;
    std::vector<TRow> FRows;
};

// The dialog class of a table whose selection dialog offers these fields.
TAuswDlgClass FieldAuswDlgClass(std::vector<std::string> fields);

}  // namespace tables
