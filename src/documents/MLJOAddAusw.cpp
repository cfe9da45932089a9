/*
 * Builds a dialog with ten text edits, captions them from the open table and turns their texts
 * into a record query. The filter test and the query both read the edits afresh through Texts().
 * Index i stands for the same entry in the edits, the texts and Zusatz, while control and field
 * names count from 1.
 */
#include "documents/MLJOAddAusw.h"

#include <string>

namespace documents {

TMLJOAddQueryRec MLJOAddQueryFromTexts(const TMLJOAddTexts& texts) {
    TMLJOAddQueryRec q;
    for (std::size_t i = 0; i < texts.size(); ++i)
        q.Zusatz[i] = texts[i];
    return q;
}

// Texts are not trimmed, so a single blank already counts as a filter.
bool MLJOAddHasFilter(const TMLJOAddTexts& texts) {
    for (const std::string& t : texts)
        if (!t.empty()) return true;
    return false;
}

TMLJOAddAuswDlg::TMLJOAddAuswDlg(vcl::TComponent* owner) : tables::TAuswBaseDlg(owner) {
    SetName("MLJOAddAuswDlg");
    SetCaption("Zusatzdaten auswählen");
    SetClientSize(vcl::ScaleBy96(406), vcl::ScaleBy96(206));
    Panel_Dock->SetWidth(vcl::ScaleBy96(318));
    for (vcl::TButton* b : {Button_Ok, Button_Query, Button_Cancel})
        b->SetLeft(vcl::ScaleBy96(324));
    ScrollBox = new vcl::TPanel(this);
    ScrollBox->SetName("ScrollBox");
    ScrollBox->SetParent(Panel_Dock);
    ScrollBox->SetBevelOuter(vcl::TBevelCut::bvNone);
    ScrollBox->SetBounds(vcl::ScaleBy96(4), vcl::ScaleBy96(4), vcl::ScaleBy96(310), vcl::ScaleBy96(198));
    for (int i = 0; i < 10; ++i) {
        auto* e = new ui::TNbxEdit(this);
        e->SetName("NbxEdit_Zusatz" + std::to_string(i + 1));
        e->SetParent(ScrollBox);
        // Five edits fill each column: i = 7 gives column 1, row 2, hence left 225 and top 80
        // before scaling.
        const int column = i / 5, row = i % 5;
        e->SetBounds(vcl::ScaleBy96(70 + column * 155), vcl::ScaleBy96(8 + row * 36), vcl::ScaleBy96(80),
                     vcl::ScaleBy96(21));
        e->SetLabelCaption("Zusatz " + std::to_string(i + 1));
        e->OnChange = [this](vcl::TObject* s) { FilterChanged(s); };
        NbxEdit_Zusatz[i] = e;
    }
}

void TMLJOAddAuswDlg::InitFromTable() {
    tables::TNbxLLTable* t = Table();
    // Without an open table the edits keep the constructor's captions.
    if (!t || !t->Active()) return;
    for (int i = 0; i < 10; ++i)
        NbxEdit_Zusatz[i]->SetLabelCaption(t->FieldByName("ZUSATZ_" + std::to_string(i + 1)).DisplayLabel());
}

TMLJOAddTexts TMLJOAddAuswDlg::Texts() const {
    TMLJOAddTexts texts;
    for (int i = 0; i < 10; ++i)
        texts[static_cast<std::size_t>(i)] = NbxEdit_Zusatz[i]->Text();
    return texts;
}

bool TMLJOAddAuswDlg::HasFilter(vcl::TObject*) {
    return MLJOAddHasFilter(Texts());
}

bool TMLJOAddAuswDlg::ExecuteQuery() {
    if (!Table()) return false;
    TMLJOAddQueryRec q = MLJOAddQueryFromTexts(Texts());
    return Table()->QueryByRecord(&q);
}

}  // namespace documents
