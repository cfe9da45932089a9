/*
 * Builds the hint window in code and runs it through its short life. ShowFlashHint sets the text,
 * shows and paints the form and starts the timer, whose tick closes the form, and closing frees
 * it. The returned pointer is therefore valid only until then.
 */
#include "ui/FlashFrm.h"

namespace ui {

TFlashForm::TFlashForm(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetCaption("Hinweis");
    SetBorderIcons(0);
    SetFormStyle(vcl::TFormStyle::fsStayOnTop);
    SetPosition(vcl::TPosition::poScreenCenter);
    SetClientSize(vcl::ScaleBy96(168), vcl::ScaleBy96(79));
    SetBorderStyle(vcl::TBorderStyle::bsToolWindow);

    Panel1 = new vcl::TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetBevelOuter(vcl::TBevelCut::bvLowered);
    Panel1->SetParent(this);
    Panel1->SetAlign(vcl::TAlign::alClient);
    Label1 = new vcl::TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(Panel1);
    Label1->SetAutoSize(false);
    Label1->SetWordWrap(true);
    Label1->SetAlignment(vcl::TAlignment::taCenter);
    Label1->SetLayoutCenter(true);
    Label1->SetBounds(vcl::ScaleBy96(6), vcl::ScaleBy96(6), vcl::ScaleBy96(156), vcl::ScaleBy96(67));

    Timer1 = new vcl::TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(750);
    Timer1->SetEnabled(false);
    Timer1->SetOnTimer([this](vcl::TObject*) {
        // Stopped first so that the timer fires once per start.
        Timer1->SetEnabled(false);
        Close();
    });
    OnClose = [](vcl::TObject*, vcl::TCloseAction& action) { action = vcl::TCloseAction::caFree; };
}

TFlashForm* ShowFlashHint(vcl::TComponent* owner, std::string_view text) {
    auto* form = vcl::CreateForm<TFlashForm>(owner);
    form->Label1->SetCaption(text);
    form->Show();
    // Paints at once, even if the caller goes on working without handling messages. The timer
    // starts afterwards, so painting does not use up display time.
    form->Repaint();
    form->Timer1->SetEnabled(true);
    return form;
}

}  // namespace ui
