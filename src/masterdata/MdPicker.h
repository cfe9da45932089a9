#pragma once
// The library's pickers: one dialog on the suite's base window with a search edit, a grid of
// the rows (key first) and OK/Cancel. The search edit starts with the call record's search
// text and narrows the rows as the user types; OK or a double click takes the selected row.
// A chosen record goes to the owner window by the suite's transfer message and its key into
// the call record's search text; a cancelled picker changes neither.

#include <string>
#include <vector>

#include "masterdata/MdTables.h"
#include "runtime/VrTypes.h"
#include "ui/NbxForm.h"

namespace ui {
class TNbxStringGrid;
}
namespace vcl {
class TEdit;
class TButton;
}  // namespace vcl

namespace masterdata {

struct TPickRow {
    std::vector<std::string> cells;  // the key first
    std::uint32_t recNo = 0;
};

class TMdPickerForm : public ui::TNbxBaseForm {
  public:
    TMdPickerForm(vcl::TComponent* owner, std::string caption, std::vector<std::string> titles,
                  std::vector<TPickRow> rows, std::string search);
    std::string ClassName() const override { return "TMdPickerForm"; }

    // The chosen row after OK, nullptr when none.
    const TPickRow* Chosen() const { return chosen_; }
    // The rows the grid shows now (after the search).
    std::vector<const TPickRow*> Shown() const { return shown_; }

    vcl::TEdit* Edit_Such = nullptr;
    ui::TNbxStringGrid* Grid = nullptr;
    vcl::TButton* Button_Ok = nullptr;
    vcl::TButton* Button_Cancel = nullptr;

  private:
    void Filter();
    void OkClick();
    std::vector<std::string> titles_;
    std::vector<TPickRow> rows_;
    std::vector<const TPickRow*> shown_;
    const TPickRow* chosen_ = nullptr;
};

// The pickers of the library's calls: true when the user chose.
bool PickAdresse(const std::string& dir, runtime::TBraskoCallRec* rec);
bool PickDokument(const std::string& dir, runtime::TBraskoCallRec* rec, int dokTyp);
bool PickPersonal(const std::string& adrDir, runtime::TBraskoCallRec* rec);
bool PickMaterial(const std::string& matDir, runtime::TBraskoCallRec* rec);
bool PickMatGruppe(const std::string& lagerDir, runtime::TBraskoCallRec* rec);
bool PickKeyName(const std::string& dir, runtime::TBraskoCallRec* rec, TMdKind kind);

}  // namespace masterdata
