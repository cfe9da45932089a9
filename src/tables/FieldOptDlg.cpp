/*
 * Asks for the value that a data field can carry, such as a number of days, a date, an amount or a
 * text, and takes it over only once it has passed a check. ShowFieldOptDlg opens the dialog just
 * for kinds that take a value. The dialog works on its own copy of the record: the constructor
 * picks caption and input control by edit kind, and OK stores the input in the copy after Check
 * accepts it. Only then does the caller's record change.
 */
#include "tables/FieldOptDlg.h"

#include <memory>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"

namespace tables {

bool HasFieldOptions(TTX_FieldTypes kind) {
    // Only the low three bits of the edit kind count here; when they are all zero, the field takes
    // no value and gets no dialog.
    return (FieldEditKind(kind) & 7) != 0;
}

TFieldOptDlg::TFieldOptDlg(vcl::TComponent* owner, const TTXFieldRecord& rec)
    : ui::TNbxBaseForm(owner), FRec(rec), FEditKind(FieldEditKind(static_cast<TTX_FieldTypes>(rec.Typ))) {
    const auto kind = static_cast<TTX_FieldTypes>(rec.Typ);
    SetName("FieldOptDlg");
    SetCaption("Datenfeld - " + FieldTypeCaption(kind));
    SetBorderStyle(vcl::TBorderStyle::bsDialog);
    SetBorderIcons(vcl::biSystemMenu);
    SetPosition(vcl::TPosition::poScreenCenter);
    const bool memo = FEditKind == ekMemo;
    SetClientSize(vcl::ScaleBy96(330), vcl::ScaleBy96(memo ? 150 : 80));

    // Stays "Text" for kinds the switch does not list, the memo among them.
    const char* what = "Text";
    switch (FEditKind) {
        case ekOffset:
        case ekOffsetOrAdrDays:
            what = "Tage";
            break;
        case ekDate:
            what = "Datum";
            break;
        case ekAmount:
            what = "Betrag";
            break;
        case ekPercentage:
            what = "Prozent";
            break;
        case ekSerial:
            what = "Seriennummer";
            break;
        default:
            break;
    }
    Label_Caption = new vcl::TLabel(this);
    Label_Caption->SetParent(this);
    Label_Caption->SetCaption(FieldTypeCaption(kind) + " - " + what);
    Label_Caption->SetBounds(vcl::ScaleBy96(8), vcl::ScaleBy96(8), vcl::ScaleBy96(230), vcl::ScaleBy96(15));
    // Exactly one of the two controls is created and the other pointer stays null; Value() relies
    // on this to know where to read.
    if (memo) {
        Memo_Value = new vcl::TMemo(this);
        Memo_Value->SetName("Memo_Value");
        Memo_Value->SetParent(this);
        Memo_Value->SetBounds(vcl::ScaleBy96(8), vcl::ScaleBy96(26), vcl::ScaleBy96(230),
                              vcl::ScaleBy96(114));
        Memo_Value->SetText(rec.Data.Str());
    } else {
        Edit_Value = new vcl::TEdit(this);
        Edit_Value->SetName("Edit_Value");
        Edit_Value->SetParent(this);
        Edit_Value->SetBounds(vcl::ScaleBy96(8), vcl::ScaleBy96(26), vcl::ScaleBy96(230), vcl::ScaleBy96(22));
        // Stops longer typing in the edit. The memo gets no such limit, so for it the length is
        // tested only in Check.
        Edit_Value->SetMaxLength(static_cast<int>(rtl::ShortString<48>::Capacity()));
        Edit_Value->SetText(rec.Data.Str());
    }
    auto button = [&](const char* name, const char* caption, int top) {
        auto* b = new vcl::TButton(this);
        b->SetName(name);
        b->SetParent(this);
        b->SetCaption(caption);
        b->SetBounds(vcl::ScaleBy96(246), vcl::ScaleBy96(top), vcl::ScaleBy96(75), vcl::ScaleBy96(25));
        return b;
    };
    Button_Ok = button("Button_Ok", "OK", 8);
    Button_Ok->SetDefault(true);
    // Unlike Cancel, this button has no modal result of its own. After an error the dialog
    // therefore stays open with the input kept.
    Button_Ok->OnClick = [this](vcl::TObject*) {
        const std::string error = Check();
        if (!error.empty()) {
            vcl::ShowError(error);
            return;
        }
        FRec.Data = Value();
        SetModalResult(vcl::mrOk);
    };
    Button_Cancel = button("Button_Cancel", "Abbruch", 40);
    Button_Cancel->SetCancel(true);
    Button_Cancel->SetModalResult(vcl::mrCancel);
}

std::string TFieldOptDlg::Value() const {
    return Memo_Value ? Memo_Value->Text() : Edit_Value->Text();
}

// Returns the message to show, or an empty string when the value is acceptable. Numbers and dates
// must parse, so they cannot be left empty. The length is then tested for each kind after
// conversion to the one-byte character set: 48 umlauts fit, although they take 96 bytes in UTF-8.
std::string TFieldOptDlg::Check() const {
    const std::string v = rtl::Trim(Value());
    switch (FEditKind) {
        case ekOffset:
        case ekOffsetOrAdrDays: {
            int days = 0;
            if (!rtl::TryStrToInt(v, days)) return "Bitte eine ganze Zahl von Tagen eingeben.";
            break;
        }
        case ekDate: {
            rtl::TDateTime d = 0;
            if (!rtl::TryStrToDate(v, d)) return "Bitte ein Datum eingeben (TT.MM.JJJJ).";
            break;
        }
        case ekAmount:
        case ekPercentage: {
            double x = 0;
            if (!rtl::TryStrToFloat(v, x)) return "Bitte eine Zahl eingeben.";
            break;
        }
        default:
            break;
    }
    // The record keeps 48 characters of the suite's character set.
    if (rtl::Utf8ToCp1252(Value()).size() > rtl::ShortString<48>::Capacity())
        return "Der Text ist zu lang (höchstens 48 Zeichen).";
    return {};
}

bool ShowFieldOptDlg(TTXFieldRecord& rec, bool allowChanges) {
    // False means that the record was not changed, whether the dialog was not allowed, not needed,
    // cancelled or confirmed with the same value.
    if (!allowChanges || !HasFieldOptions(static_cast<TTX_FieldTypes>(rec.Typ))) return false;
    auto dlg = std::make_unique<TFieldOptDlg>(nullptr, rec);
    if (dlg->ShowModal() != vcl::mrOk) return false;
    // Has to be compared before the assignment below, after which both records would be equal.
    const bool changed = dlg->Record().Data.Bytes() != rec.Data.Bytes();
    rec = dlg->Record();
    return changed;
}

}  // namespace tables
