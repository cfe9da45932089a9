#pragma once
// The base window of every table selection dialog: the concrete dialog puts its filter
// controls on Panel_Dock and builds the query in ExecuteQuery; this base runs the query on
// the bound table (on "Testen", OK, or 800 ms after the last change in a modal dialog),
// shows the table's selection texts and hands the result back as the modal result.
// A table makes its dialog through its AuswDlgClass (QueryDlg modally, DockQueryPanel
// docked); a dialog counts as docked when its panel was moved to another parent or a
// ParentForm was given.

#include <functional>
#include <string>

#include "platform/vcl/Controls.h"
#include "platform/vcl/Timer.h"
#include "runtime/VrTypes.h"
#include "tables/NbxTable.h"
#include "ui/NbxEdit.h"
#include "ui/NbxForm.h"

namespace tables {

// The messages by which the suite library hands a chosen record to the dialog (WParam:
// pointer to the record).
constexpr vcl::UINT WM_TRANS_ADRESSE = 0x0BD1;
constexpr vcl::UINT WM_TRANS_POSITION = 0x0BD2;
constexpr vcl::UINT WM_TRANS_PERSONAL = 0x0BD3;
constexpr vcl::UINT WM_TRANS_DOKUMENT = 0x0BD5;

class TAuswBaseDlg : public ui::TNbxBaseForm {
  public:
    explicit TAuswBaseDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TAuswBaseDlg"; }

    TNbxLLTable* Table() const { return FTable; }
    // Not owned; the concrete dialog fills its controls from it.
    void SetTable(TNbxLLTable* table);
    // The window that hosts the docked dialog; not owned.
    void SetParentForm(vcl::TForm* form) { FParentForm = form; }
    vcl::TLabel* AuswahlLabel() const { return FAuswahlLabel; }
    // Not owned; shows the current selection texts at once.
    void SetAuswahlLabel(vcl::TLabel* label);
    bool Found() const { return FFound; }
    bool QueryOk() const { return FQueryOk; }
    bool Docked() const;

    // Called with the table: after every query, and on every filter change.
    TTableEvent OnAfterQuery;
    TTableEvent OnChange;

    // The last records the suite library handed over.
    runtime::TAdressenRec TransAdrRec{};
    runtime::TPersonalRec TransPersRec{};
    runtime::TDokumentRec TransDokRec{};
    runtime::TPositionRec TransPosRec{};
    // While set, OK and the change timer do nothing.
    bool IsLocked = false;

    vcl::TPanel* Panel_Dock = nullptr;
    vcl::TButton* Button_Ok = nullptr;
    vcl::TButton* Button_Query = nullptr;
    vcl::TButton* Button_Cancel = nullptr;
    vcl::TTimer* Timer_Change = nullptr;

    // Sets captions and fills lists from the bound table.
    virtual void InitFromTable() {}
    // Enables and disables dependent controls.
    virtual void UpdateControls(vcl::TObject*) {}
    // Whether any filter is entered.
    virtual bool HasFilter(vcl::TObject* sender) = 0;
    // Builds the query and runs it on the table; true when records were found.
    virtual bool ExecuteQuery() = 0;

    // The suite library's pickers for a filter edit: asked with the edit's label caption +
    // " auswählen" and its text; a chosen record is handed over by message before the call
    // returns and its key goes into the edit. True when the user chose one.
    bool SelectAdresse(ui::TNbxEdit* edit);
    bool SelectDokument(ui::TNbxEdit* edit);
    bool SelectPersonal(ui::TNbxEdit* edit);

    // The change event of every filter control.
    void FilterChanged(vcl::TObject* sender);
    void QueryClick(vcl::TObject* sender);
    // OK and the change timer's tick.
    void OkClick(vcl::TObject* sender);

    void FormCreate(vcl::TObject* sender) override;
    void FormClose(vcl::TObject* sender, vcl::TCloseAction& action) override;
    void WndProc(vcl::TMessage& message) override;

  protected:
    TNbxLLTable* FTable = nullptr;
    vcl::TForm* FParentForm = nullptr;
    vcl::TLabel* FAuswahlLabel = nullptr;
    bool FFound = false;
    bool FQueryOk = false;

  private:
    void ShowAuswahl();
};

}  // namespace tables
