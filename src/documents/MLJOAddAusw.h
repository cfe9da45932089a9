#pragma once
// The selection dialog of the additional-data tables: ten free texts, each a prefix of its
// field. MLJOAddQueryFromTexts and MLJOAddHasFilter are the plain mapping of the edits.

#include <array>
#include <string>

#include "documents/TabMLJOAdd.h"
#include "tables/AuswBaseDlg.h"
#include "ui/NbxEdit.h"

namespace documents {

using TMLJOAddTexts = std::array<std::string, 10>;

TMLJOAddQueryRec MLJOAddQueryFromTexts(const TMLJOAddTexts& texts);
bool MLJOAddHasFilter(const TMLJOAddTexts& texts);

class TMLJOAddAuswDlg : public tables::TAuswBaseDlg {
  public:
    explicit TMLJOAddAuswDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TMLJOAddAuswDlg"; }

    TMLJOAddTexts Texts() const;
    void InitFromTable() override;
    bool HasFilter(vcl::TObject* sender) override;
    bool ExecuteQuery() override;

    vcl::TPanel* ScrollBox = nullptr;
    ui::TNbxEdit* NbxEdit_Zusatz[10] = {};
};

}  // namespace documents
