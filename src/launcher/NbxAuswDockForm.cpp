/*
 * Moves a live box of controls into a modal dialog, lets the user edit it there and moves it back,
 * so the window's own controls are what the user changes. ExecuteAuswahlDock drives it: it settles
 * whether to show, docks the box on P_Dock, lays out the buttons, records a TEditUndoObj per
 * control, runs the dialog and then goes back over one common path for OK, Cancel and exceptions.
 * The caller's lock flag is true from before the move until the box is back. Save and Delete work
 * on the box and section that ExecuteAuswahlDock hands to the form.
 */
#include "launcher/NbxAuswDockForm.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <exception>
#include <functional>

#include "platform/rtl/Text.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Groups.h"
#include "runtime/SuiteContext.h"
#include "ui/DateEdit.h"
#include "ui/FavoritEdit.h"
#include "ui/FlashFrm.h"
#include "ui/GlyphChanger.h"
#include "ui/NbxCombo.h"
#include "ui/NbxFormParam.h"
#include "ui/NbxListEdit.h"
#include "ui/NumEdit.h"

namespace launcher {

namespace {

constexpr const char* kDockSection = "TForm_NbxAuswDock";

// 16x16 glyphs of our own: a funnel for the selection, a gear-like dot ring for the options.
QImage Glyph(int kind) {
    // Kind 0 is the funnel, 1 the green ring, any other value the orange one.
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == 0) {
        p.setBrush(QColor(40, 110, 190));
        p.setPen(Qt::NoPen);
        const QPointF funnel[] = {{1, 2}, {15, 2}, {9.5, 8}, {9.5, 14}, {6.5, 12}, {6.5, 8}};
        p.drawPolygon(funnel, 6);
    } else {
        p.setPen(QPen(kind == 1 ? QColor(90, 140, 60) : QColor(170, 100, 30), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(3, 3, 10, 10));
        p.drawPoint(QPointF(8, 8));
    }
    return img;
}

// Goes depth first, a container before its own children; the parent passed in is not visited
// itself.
void Walk(vcl::TWinControl* parent, const std::function<void(vcl::TControl*)>& visit) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        vcl::TControl* c = parent->Controls(i);
        visit(c);
        if (auto* w = dynamic_cast<vcl::TWinControl*>(c)) Walk(w, visit);
    }
}

// Where the show-on-start flag lives: the window's section, else one key for all such windows.
bool ShowOnStartSetting(const std::string& section, std::string& sec, std::string& key) {
    // Hands back section and key as well, so that the same entry can be written after OK. "Liste"
    // gives AuswahlOnStart in [Liste]; a blank section gives DoOnStart in [TForm_NbxAuswDock]. A
    // missing entry reads as false.
    if (!rtl::Trim(section).empty()) {
        sec = section;
        key = "AuswahlOnStart";
    } else {
        sec = kDockSection;
        key = "DoOnStart";
    }
    return runtime::Suite().ControlIni().ReadBool(sec, key, false);
}

}  // namespace

// Chain order and value types must match Restore(), where std::get throws if the variant holds
// another type. The special edits are asked before plain TEdit, so one that derives from it is not
// stored as raw text. A control of no listed type leaves Value at monostate. The control is not
// owned and must outlive this object.
TEditUndoObj::TEditUndoObj(vcl::TControl* control) : Control(control) {
    if (auto* d = dynamic_cast<ui::TDateEdit*>(control))
        Value = d->Date();
    else if (auto* n = dynamic_cast<ui::TNumEdit*>(control))
        Value = n->CurrentValue();
    else if (auto* cb = dynamic_cast<vcl::TCheckBox*>(control))
        Value = cb->Checked();
    else if (auto* rb = dynamic_cast<vcl::TRadioButton*>(control))
        Value = rb->Checked();
    else if (auto* rg = dynamic_cast<vcl::TRadioGroup*>(control))
        Value = rg->ItemIndex();
    else if (auto* co = dynamic_cast<ui::TNbxComboBox*>(control))
        Value = co->ItemIndex();
    else if (auto* e = dynamic_cast<vcl::TEdit*>(control))
        Value = e->Text();
    if (auto* f = dynamic_cast<ui::TNbxFavoritEdit*>(control)) {
        IsFavorit = true;
        ExtQuery = f->ExtendedQuery();
        ExtInfo = f->ExtendedQueryInfo();
    }
}

void TEditUndoObj::Restore() const {
    if (auto* d = dynamic_cast<ui::TDateEdit*>(Control))
        d->SetDate(std::get<double>(Value));
    else if (auto* n = dynamic_cast<ui::TNumEdit*>(Control))
        n->SetCurrentValue(std::get<double>(Value));
    else if (auto* cb = dynamic_cast<vcl::TCheckBox*>(Control))
        cb->SetChecked(std::get<bool>(Value));
    else if (auto* rb = dynamic_cast<vcl::TRadioButton*>(Control))
        rb->SetChecked(std::get<bool>(Value));
    else if (auto* rg = dynamic_cast<vcl::TRadioGroup*>(Control))
        rg->SetItemIndex(std::get<int>(Value));
    else if (auto* co = dynamic_cast<ui::TNbxComboBox*>(Control))
        co->SetItemIndex(std::get<int>(Value));
    else if (auto* e = dynamic_cast<vcl::TEdit*>(Control))
        e->SetText(std::get<std::string>(Value));
    if (IsFavorit) {
        // IsFavorit is set only after a successful dynamic_cast of the same pointer, so the
        // static_cast holds.
        auto* f = static_cast<ui::TNbxFavoritEdit*>(Control);
        // The value goes back first, then the extended query. With an empty one the extended mode
        // is reset before the stored pair is set.
        if (ExtQuery.empty()) f->ResetExtendedMode();
        f->RestoreExtendedMode(ExtQuery, ExtInfo);
    }
}

TForm_NbxAuswDock::TForm_NbxAuswDock(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetName("Form_NbxAuswDock");
    SetBorderStyle(vcl::TBorderStyle::bsDialog);
    SetShowHint(true);
    // These images stay invisible: they only carry the glyphs that GetAuswahlDummyBitmap and
    // GetOptionsBitmap read out.
    auto image = [this](const char* name, int kind) {
        auto* img = new vcl::TImage(this);
        img->SetName(name);
        img->SetParent(this);
        img->SetBounds(0, 0, 16, 16);
        img->SetPictureFromImage(Glyph(kind));
        img->SetVisible(false);
        return img;
    };
    I_AuswahlDummy = image("I_AuswahlDummy", 0);
    Img_ChildOptions = image("Img_ChildOptions", 1);
    Img_MainOptions = image("Img_MainOptions", 2);
    P_Dock = new vcl::TPanel(this);
    P_Dock->SetName("P_Dock");
    P_Dock->SetParent(this);
    P_Dock->SetBevelOuter(vcl::TBevelCut::bvNone);
    auto button = [this](const char* name, const char* caption, vcl::TBitBtnKind kind, int result) {
        auto* b = new vcl::TBitBtn(this);
        b->SetName(name);
        b->SetParent(this);
        b->SetCaption(caption);
        b->SetKind(kind);
        b->SetModalResult(result);
        b->SetBounds(0, 0, 97, 25);
        return b;
    };
    B_OK = button("B_OK", "OK", vcl::TBitBtnKind::bkOK, vcl::mrOk);
    B_OK->SetDefault(true);
    B_Cancel = button("B_Cancel", "Abbrechen", vcl::TBitBtnKind::bkCancel, vcl::mrCancel);
    B_Cancel->SetCancel(true);
    ChkB_ShowOnStart = new vcl::TCheckBox(this);
    ChkB_ShowOnStart->SetName("ChkB_ShowOnStart");
    ChkB_ShowOnStart->SetParent(this);
    ChkB_ShowOnStart->SetCaption("diesen Dialog beim Start anzeigen");
    ChkB_ShowOnStart->SetHint("Sie können dann sofort die Auswahlbedingungen festlegen.|");
    ChkB_DoStore = new vcl::TCheckBox(this);
    ChkB_DoStore->SetName("ChkB_DoStore");
    ChkB_DoStore->SetParent(this);
    ChkB_DoStore->SetCaption("diese Auswahl als Vorgabe speichern");
    ChkB_DoStore->SetVisible(false);
    auto speed = [this](const char* name, const char* hint, int left) {
        auto* b = new vcl::TSpeedButton(this);
        b->SetName(name);
        b->SetParent(this);
        b->SetHint(hint);
        b->SetBounds(left, 0, 25, 25);
        return b;
    };
    B_Delete = speed("B_Delete", "Vorgabe löschen", 40);
    B_Delete->OnClick = [this](vcl::TObject*) { B_DeleteClick(); };
    B_Save = speed("B_Save", "Diese Auswahl als Vorgabe speichern.", 8);
    B_Save->OnClick = [this](vcl::TObject*) { B_SaveClick(); };
}

// Writes the box's present values at once, so the stored default remains even if the dialog is
// then cancelled. Without a box or with a blank section nothing happens.
void TForm_NbxAuswDock::B_SaveClick() {
    if (!FAuswBox || rtl::Trim(FIniSection).empty()) return;
    ui::TNbxStartAuswahlParam param(FAuswBox, FIniSection);
    param.SaveToIni();
    ui::ShowFlashHint(this, "Auswahl als Vorgabe gespeichert");
}

void TForm_NbxAuswDock::B_DeleteClick() {
    if (rtl::Trim(FIniSection).empty()) return;
    ui::TNbxStartAuswahlParam::ClearIni(FIniSection);
    ui::ShowFlashHint(this, "Vorgabe gelöscht");
}

bool ExecuteAuswahlDock(vcl::TWinControl* box, const std::string& caption, const std::string& iniSection,
                        bool* lockFlag, bool atStart, bool alwaysOnStart, bool /*unused*/,
                        TAuswDockPoint position, bool canStart, bool& doStore) {
    if (atStart && !canStart) return false;
    const bool offerStore = doStore;
    doStore = false;
    if (!box || !box->Parent()) return false;

    std::string sec, key;
    bool showOnStart = ShowOnStartSetting(iniSection, sec, key);
    // Overrides the stored flag for this call only; the checkbox is hidden in that case, so
    // nothing is written back.
    if (alwaysOnStart) showOnStart = true;
    if (atStart && !showOnStart) return false;

    vcl::TWinControl* oldParent = box->Parent();
    const int oldLeft = box->Left(), oldTop = box->Top(), oldWidth = box->Width(), oldHeight = box->Height();
    const bool wasHidden = !box->Visible();
    bool dummy = false;
    // Without a caller's flag a local one takes its place, so the code below need not test for
    // null.
    bool* lock = lockFlag ? lockFlag : &dummy;
    *lock = true;

    bool confirmed = false;
    // Declared outside the try block because the clean-up needs them after an exception too. dlg
    // may still be null then, and snapshot may be empty.
    std::unique_ptr<TForm_NbxAuswDock> dlg;
    std::vector<TEditUndoObj> snapshot;
    std::vector<vcl::TControl*> tagHidden;
    std::exception_ptr failure;
    try {
        dlg = std::make_unique<TForm_NbxAuswDock>(nullptr);
        dlg->SetCaption(caption);
        vcl::Application().ProcessMessages();
        box->SetParent(dlg->P_Dock);
        if (wasHidden) box->SetVisible(true);
        if (box->Align() == vcl::TAlign::alNone) box->SetBounds(0, 0, oldWidth, oldHeight);
        dlg->FIniSection = iniSection;
        dlg->FAuswBox = box;

        dlg->ChkB_ShowOnStart->SetChecked(showOnStart);
        dlg->ChkB_ShowOnStart->SetVisible(canStart && !alwaysOnStart);

        // A box 150 wide and 90 high gets a dock 210 wide (97 + 97 + 16). With the checkbox shown,
        // lowest is 111, the buttons start at 119 and the client height is 148; without it these
        // are 90, 98 and 127.
        const int dockWidth = std::max(oldWidth, dlg->B_OK->Width() + dlg->B_Cancel->Width() + 16);
        dlg->P_Dock->SetBounds(0, 0, dockWidth, oldHeight);
        dlg->ChkB_ShowOnStart->SetBounds(8, oldHeight + 4, dockWidth - 16, 17);
        dlg->ChkB_DoStore->SetBounds(8, oldHeight + 21, dockWidth - 16, 17);
        const int lowest = dlg->ChkB_ShowOnStart->Visible() ? oldHeight + 21 : oldHeight;
        const int buttonTop = lowest + 8;
        const int middle = dockWidth / 2;
        // At start OK stands alone in the middle. Otherwise both buttons keep 4 pixels from the
        // centre: at width 210 OK ends at 101 and Cancel starts at 109.
        if (atStart) {
            dlg->B_OK->SetBounds(middle - dlg->B_OK->Width() / 2, buttonTop, 97, 25);
            dlg->B_Cancel->SetVisible(false);
        } else {
            dlg->B_OK->SetBounds(middle - 4 - 97, buttonTop, 97, 25);
            dlg->B_Cancel->SetBounds(middle + 4, buttonTop, 97, 25);
        }
        const bool offer = offerStore;
        dlg->B_Save->SetBounds(8, buttonTop, 25, 25);
        dlg->B_Delete->SetBounds(40, buttonTop, 25, 25);
        dlg->B_Save->SetVisible(offer);
        dlg->B_Delete->SetVisible(offer);
        dlg->SetClientSize(dockWidth, buttonTop + 25 + 4);

        // Taken after docking and before the user can edit. Only controls visible now go into
        // tagHidden, so one that was hidden already is not shown afterwards.
        Walk(box, [&](vcl::TControl* c) {
            snapshot.emplace_back(c);
            if (c->Tag() == 1 && c->Visible()) {
                c->SetVisible(false);
                tagHidden.push_back(c);
            }
        });

        // One positive coordinate is enough to use the position; {0, 0} means centring over the
        // box's form, or over the owning form for an MDI child. A form from 100 to 700 and a
        // dialog 200 wide give a left edge of 300.
        if (position.x > 0 || position.y > 0) {
            dlg->SetBounds(position.x, position.y, dlg->Width(), dlg->Height());
        } else if (vcl::TForm* form = oldParent->GetParentForm()) {
            if (form->FormStyle() == vcl::TFormStyle::fsMDIChild && form->Showing())
                if (auto* ownerForm = dynamic_cast<vcl::TForm*>(form->Owner())) form = ownerForm;
            if (form->Showing()) {
                const vcl::TRect r = form->BoundsRect();
                dlg->SetBounds(r.Left + (r.Right - r.Left - dlg->Width()) / 2,
                               r.Top + (r.Bottom - r.Top - dlg->Height()) / 2, dlg->Width(), dlg->Height());
            }
        }
        confirmed = ui::ShowModalWithGlyphs(dlg.get()) == vcl::mrOk;
        vcl::Application().ProcessMessages();
    } catch (...) {
        // Kept until the box is back in its window and rethrown at the end. It counts as not
        // confirmed, so the values are restored as well.
        failure = std::current_exception();
        confirmed = false;
    }

    // With the checkbox hidden the user had no say in the flag, so the ini stays as it is.
    if (confirmed && dlg && dlg->ChkB_ShowOnStart->Visible())
        runtime::Suite().ControlIni().WriteBool(sec, key, dlg->ChkB_ShowOnStart->Checked());
    // Common path for OK, Cancel and failure. The box has to leave P_Dock before dlg is destroyed
    // below.
    if (wasHidden) box->SetVisible(false);
    box->SetParent(oldParent);
    if (box->Align() == vcl::TAlign::alNone) box->SetBounds(oldLeft, oldTop, oldWidth, oldHeight);
    Walk(box, [](vcl::TControl* c) {
        if (auto* le = dynamic_cast<ui::TNbxBaseListEdit*>(c)) le->UpdateListBoxParent();
    });
    for (vcl::TControl* c : tagHidden)
        c->SetVisible(true);
    if (!confirmed)
        for (const TEditUndoObj& u : snapshot)
            u.Restore();
    doStore = dlg && dlg->ChkB_DoStore->Visible() && dlg->ChkB_DoStore->Checked();
    dlg.reset();
    *lock = false;
    // Last of all, when the lock is released and the dialog gone.
    if (failure) std::rethrow_exception(failure);
    return confirmed;
}

bool ExecuteAuswahlDockStore(vcl::TWinControl* box, const std::string& caption, const std::string& iniSection,
                             bool* lockFlag, bool alwaysOnStart, TAuswDockPoint position, bool canStart,
                             bool canStore) {
    // No section means no place to store a default, so Save and Delete are not offered. The local
    // variable serves as the in/out argument, and its result is dropped.
    bool doStore = canStore && !iniSection.empty();
    return ExecuteAuswahlDock(box, caption, iniSection, lockFlag, false, alwaysOnStart, false, position,
                              canStart, doStore);
}

void GetAuswahlDummyBitmap(vcl::TBitmap& bitmap) {
    // A complete form is built just for its picture and destroyed on return.
    TForm_NbxAuswDock form(nullptr);
    bitmap = form.I_AuswahlDummy->Picture();
}

void GetOptionsBitmap(vcl::TBitmap& bitmap, bool child) {
    TForm_NbxAuswDock form(nullptr);
    bitmap = child ? form.Img_ChildOptions->Picture() : form.Img_MainOptions->Picture();
}

}  // namespace launcher
