/*
 * Keeps the contents list of an archive as a table of its own and offers the dialog that searches
 * it. The source table describes the fields and indexes; the constructor takes them over and sets
 * FIsOK, without which neither the file nor a row is created. AddRecordFromSource then copies a
 * source row field by field. The dialog gets its controls once, from up to twelve slots named by
 * the source, and ExecuteQuery turns the same slots into query terms. The slot numbers are fixed:
 * they decide the kind of control and how it is queried.
 */
#include "documents/TabArchivContent.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "platform/xbase/Environment.h"
#include "runtime/VrOptions.h"
#include "ui/DateEdit.h"
#include "ui/FavoritEdit.h"
#include "ui/ItemFiles.h"
#include "ui/NbxCombo.h"
#include "ui/NbxEdit.h"

namespace documents {

namespace {

// Runs in the constructor's initializer list, before the source has been checked, so a null source
// has to give an empty definition here. The field and index descriptions are pointers obtained
// from the source, not copies made here.
tables::TTableDef ContentDef(tables::TNbxArchivableTable* source) {
    tables::TTableDef d;
    if (!source) return d;
    bool isSource = false;
    d.FieldRecs = source->ArchivGetContentFieldRecs(d.NumFields, isSource);
    d.IndexRecs = source->ArchivGetContentIndexRecs(d.NumIndexes, isSource);
    // Without fields the indexes are dropped as well, so the definition is either complete or
    // empty. The constructor recognises the empty one by NumFields being 0.
    if (!d.FieldRecs || d.NumFields <= 0) {
        d.FieldRecs = nullptr;
        d.NumFields = 0;
        d.IndexRecs = nullptr;
        d.NumIndexes = 0;
    }
    d.DirEntry = source->DirEntry;
    d.DatabaseName = source->ArchivDir(0, true);
    d.TableName = source->ArchivName(0, true);
    d.sDBFName = rtl::ChangeFileExt(d.TableName, "");
    d.sArtikel = source->sArtikel;
    d.sEndung = source->sEndung;
    d.sName = source->sName;
    return d;
}

// The dates come in pairs, 3 with 4 and 10 with 11: the first is the start of a range, the second
// its end.
bool SlotIsDate(int slot) {
    return slot == 3 || slot == 4 || slot == 10 || slot == 11;
}

// Has to agree with kFavorit in BuildArchivQueryControls: these four slots are the ones with a
// type other than ftNone there.
bool SlotIsFavorit(int slot) {
    return slot == 2 || slot == 6 || slot == 7 || slot == 8;
}

}  // namespace

TNbxArchivContentTable::TNbxArchivContentTable(tables::TNbxArchivableTable* source)
    : TNbxArchivCNTTable(ContentDef(source), source), FSourceTable(source) {
    // The base class has already been built from an empty definition. The return is needed because
    // the lines below read from the source.
    if (!source) {
        vcl::ShowError("Keine Quell-Datenbank angegeben.");
        FIsOK = false;
        return;
    }
    if (NumFields == 0) {
        vcl::ShowError("Datenbank " + source->sDBFName +
                       ": keine Strukturinformationen für das Archiv-Inhaltsverzeichnis gefunden.");
        FIsOK = false;
    }
    FSourceCalcFields = source->ArchivGetSourceCalcFields();
    LLFileMask = sDBFName + "??";
    // FFirstIndex counts from 1 and names the first index whose T is not empty. If entry 0 is
    // empty and entry 1 is filled, it becomes 2; if all are empty, it keeps its initial value.
    for (int i = 0; i < NumIndexes; ++i)
        if (!IndexRecs[i].T.View().empty()) {
            FFirstIndex = i + 1;
            break;
        }
    // A table without a usable structure must not be created on opening.
    AutoCreate = FIsOK;
    AuswDlgClass = [](vcl::TComponent* owner) { return new TArchivAuswDlg(owner); };
}

TNbxArchivContentTable::~TNbxArchivContentTable() = default;

// The directory is made first, since the file is created in it. A file that already exists counts
// as success and is left untouched, so the call can be repeated.
bool TNbxArchivContentTable::CreateContentDBF() {
    if (!FIsOK) return false;
    if (!rtl::DirectoryExists(DatabaseName()) && !rtl::ForceDirectories(DatabaseName())) return false;
    if (rtl::FileExists(DBFFileName())) return true;
    return CreateNewDBF();
}

// Fields are matched by name, so a field that is not calculated has to exist in the source under
// the same name and with a fitting type. A std::exception is shown to the user and answered with
// false; it does not reach the caller.
bool TNbxArchivContentTable::AddRecordFromSource(tables::TNbxArchivableTable& source, std::uint16_t) {
    if (!FIsOK) return false;
    try {
        // The mode is switched here only if it was off, so a caller that adds many rows in speed
        // mode stays in it.
        const bool speed = InSpeedMode();
        if (!speed) SetSpeedMode(true);
        bool ok = AppendBlank();
        // The first failed write ends the loop. The row is committed even then, but the result
        // stays false.
        for (int n = 1; ok && n <= NumFields; ++n) {
            const tables::TFieldRec& f = Row(n);
            if (f.Has(tables::ffCalculated)) continue;
            const std::string name(f.N.View());
            // The semicolons on both sides make this a match of whole names: ";NR;" is not found
            // in ";KKNR;". The list therefore needs a semicolon before its first and after its
            // last name.
            const bool calculated = FSourceCalcFields.find(";" + name + ";") != std::string::npos;
            // A calculated memo or an empty one is left as the new row has it, which is no error.
            if (f.T == 'M') {
                std::string blob;
                if (!calculated && source.GetBlobLength(name) > 0 && source.GetBlob(name, blob) > 0)
                    ok = PutBlob(name, blob.data(), blob.size());
                continue;
            }
            if (f.T != 'C' && f.T != 'D' && f.T != 'L' && f.T != 'N') continue;
            if (!calculated) {
                switch (f.T) {
                    case 'C':
                        ok = ReplaceString(name, source.GetString(name));
                        break;
                    case 'D':
                        ok = ReplaceDate(name, source.GetDate(name));
                        break;
                    case 'L':
                        ok = ReplaceBoolean(name, source.GetLogical(name));
                        break;
                    default:
                        // The number of decimals decides how a numeric field is copied: with
                        // decimals as a double, without as an integer.
                        ok = f.D > 0 ? ReplaceDouble(name, source.GetDouble(name))
                                     : ReplaceInteger(name, source.GetInteger(name));
                }
                continue;
            }
            // A calculated field arrives as its display text: dates and numbers are read back
            // from it, so they keep their value.
            const std::string text = rtl::Trim(source.ArchivGetSourceCalcValue(name));
            switch (f.T) {
                case 'C':
                    ok = ReplaceString(name, text);
                    break;
                case 'D': {
                    rtl::TDateTime d = 0;
                    // An empty text or one that is no date is stored as 0 instead of failing the
                    // row.
                    ok = ReplaceDate(name, !text.empty() && rtl::TryStrToDate(text, d) ? d : 0);
                    break;
                }
                case 'L':
                    ok = ReplaceBoolean(name, false);
                    break;
                default: {
                    // Display texts group thousands ("1.234,50").
                    std::string digits = text;
                    // Points are removed only if there is a comma: "1.234,50" becomes "1234,50"
                    // and is read as 1234.5, while a text without a comma keeps its points.
                    if (digits.find(',') != std::string::npos) std::erase(digits, '.');
                    double v = 0;
                    // An empty text gives 0. If the strict reading fails, the lenient one takes
                    // over; for a field without decimals the value is then cut towards zero, so
                    // 7.9 is stored as 7.
                    if (!digits.empty() && !rtl::TryStrToFloat(digits, v)) v = rtl::StrToFloatLenient(digits);
                    ok =
                        f.D > 0 ? ReplaceDouble(name, v) : ReplaceInteger(name, static_cast<std::int32_t>(v));
                }
            }
        }
        // The archiving run does not post the content row: it is written here.
        ok = Commit() && ok;
        if (!speed) SetSpeedMode(false);
        return ok;
    } catch (const std::exception& e) {
        vcl::ShowError(e.what());
        return false;
    }
}

int TNbxArchivContentTable::Query(std::string_view value, bool showInfo) {
    if (!Engine().IsOpen()) return 0;
    // Collects engine errors while the query runs, so that a bad expression can be answered with 0
    // below.
    xbase::ErrorScope scope(xbase::ErrorScope::kCapture, Engine().Env());
    const std::string v = rtl::Trim(value);
    // The expression is checked before it is used as a filter: it has to be logical, and it is
    // converted to code page 1252 for the engine. An empty value skips the check and goes on to
    // the base class.
    if (!v.empty() && Engine().ExpressionType(rtl::Utf8ToCp1252(v)) != xbase::kExprLogical) return 0;
    const int n = TNbxArchivCNTTable::Query(value, showInfo);
    // An error during the query outweighs the count the base class returned.
    return scope.Code() != 0 ? 0 : n;
}

// Runs a query whose text was prepared elsewhere, together with its descriptions. The list passed
// in must not be this table's own AuswStrings, which is emptied before the copy; null leaves it
// empty.
bool TNbxArchivContentTable::SourceQuery(const std::string& queryString,
                                         const rtl::TStringList* auswStrings) {
    QueryStr = queryString;
    AuswStrings.Clear();
    if (auswStrings)
        for (int i = 0; i < auswStrings->Count(); ++i)
            AuswStrings.Add((*auswStrings)[i]);
    return ExecutePreparedQuery();
}

vcl::TForm* TNbxArchivContentTable::DockQueryPanel(vcl::TWinControl* dockSite,
                                                   tables::TTableEvent onAfterQuery,
                                                   tables::TTableEvent onChange) {
    vcl::TForm* form =
        TNbxArchivCNTTable::DockQueryPanel(dockSite, std::move(onAfterQuery), std::move(onChange));
    auto* dlg = dynamic_cast<TArchivAuswDlg*>(form);
    // A source that names no slots leaves the dialog without controls. It is deleted before
    // FAuswDlg is set, so no pointer to it remains, and the caller gets null and has to expect
    // that.
    if (dlg && !dlg->HasControls()) {
        delete dlg;
        form = nullptr;
        dlg = nullptr;
    }
    FAuswDlg = dlg;
    return form;
}

// --- Selection dialog --------------------------------------------------------------------------

TArchivAuswDlg::TArchivAuswDlg(vcl::TComponent* owner) : tables::TAuswBaseDlg(owner) {
    // No controls are made here, because they depend on the source table, which is known only when
    // InitFromTable runs.
    SetName("ArchivAuswDlg");
    SetCaption("Archiv durchsuchen");
}

void TArchivAuswDlg::InitFromTable() {
    // The controls are built once; a second call must not put another set on top of the first.
    if (HasControls()) return;
    if (auto* index = dynamic_cast<TNbxArchivContentTable*>(FTable))
        BuildArchivQueryControls(this, index->SourceTable());
}

// The cost type combo is asked for separately because it is kept in Combo and not in Controls,
// where its slot 9 stays null.
bool TArchivAuswDlg::HasControls() const {
    if (Combo) return true;
    for (vcl::TControl* c : Controls)
        if (c) return true;
    return false;
}

bool TArchivAuswDlg::HasFilter(vcl::TObject*) {
    for (int i = 0; i < 12; ++i) {
        vcl::TControl* c = Controls[static_cast<std::size_t>(i)];
        if (!c) continue;
        // The date edit is tried first, so it is judged by its date and not by its text. Values up
        // to 1 count as no date.
        if (auto* d = dynamic_cast<ui::TDateEdit*>(c)) {
            if (d->Date() > 1) return true;
        } else if (auto* e = dynamic_cast<vcl::TEdit*>(c)) {
            if (!rtl::Trim(e->Text()).empty()) return true;
        }
    }
    return Combo && Combo->ItemIndex() > 0;
}

bool TArchivAuswDlg::ExecuteQuery() {
    if (!FTable) return false;
    // The terms below are added to what is there, so the ones from the last run have to go first.
    FTable->QueryStr.clear();
    FTable->AuswStrings.Clear();
    // Gives null for a slot without a field name as well as for a name the table does not find;
    // such a slot adds no term.
    auto fieldOf = [&](int slot) -> tables::TField* {
        const std::string& name = Slots[static_cast<std::size_t>(slot)].field;
        return name.empty() ? nullptr : FTable->FindField(name);
    };
    auto dateOf = [&](int slot) -> rtl::TDateTime {
        auto* d = dynamic_cast<ui::TDateEdit*>(Controls[static_cast<std::size_t>(slot)]);
        return d ? d->Date() : 0;
    };
    for (int i = 0; i < 12; ++i) {
        vcl::TControl* c = Controls[static_cast<std::size_t>(i)];
        tables::TField* field = fieldOf(i);
        // Slots 4 and 11 are skipped because they are read together with 3 and 10 as the end of
        // the range.
        if (!c || !field || i == 4 || i == 11) continue;
        if (SlotIsDate(i)) {
            // A range: the first slot gives the start, the next one the end.
            rtl::TDateTime from = dateOf(i),
                           to = Controls[static_cast<std::size_t>(i + 1)] ? dateOf(i + 1) : 0;
            // One date is enough; the open side is passed as 0.
            if (from > 1 || to > 1) FTable->AddDateQueryTerm(*field, from > 1 ? from : 0, to > 1 ? to : 0);
        } else if (auto* e = dynamic_cast<vcl::TEdit*>(c)) {
            FTable->AddQueryTerm(rtl::Trim(e->Text()), *field, SlotIsFavorit(i), {}, true);
        }
    }
    // The item's object holds the cost type's number. It is passed as both ends of the range, so
    // exactly that number matches; item 0 is the blank one and adds no term.
    if (Combo && Combo->ItemIndex() > 0)
        if (tables::TField* field = fieldOf(9))
            FTable->AddRangeQueryTerm(static_cast<std::int32_t>(Combo->ItemObject(Combo->ItemIndex())),
                                      static_cast<std::int32_t>(Combo->ItemObject(Combo->ItemIndex())),
                                      *field, Combo->Text(), Combo->Text());
    return FTable->ExecutePreparedQuery();
}

// Creates a control for each slot that has a caption and returns whether there was one. A form
// that already has controls is refused with false. The controls are created with the form as their
// owner, while Controls and Combo just point to them.
bool BuildArchivQueryControls(TArchivAuswDlg* form, tables::TNbxArchivableTable* sourceTable) {
    if (!form || form->HasControls()) return false;
    // A source that does not offer slots leaves form->Slots as it is.
    if (auto* slotSource = dynamic_cast<IArchivQuerySlotSource*>(sourceTable))
        slotSource->ArchivGetQuerySlots(form->Slots);
    static const ui::TFavoritTyp kFavorit[12] = {ui::ftNone, ui::ftNone, ui::ftPersonal, ui::ftNone,
                                                 ui::ftNone, ui::ftNone, ui::ftLohnart,  ui::ftProjekt,
                                                 ui::ftKST,  ui::ftNone, ui::ftNone,     ui::ftNone};
    vcl::TWinControl* panel = form->Panel_Dock;
    auto changed = [form](vcl::TObject* s) { form->FilterChanged(s); };
    int top = 8;
    bool any = false;
    for (int i = 0; i < 12; ++i) {
        const std::string& caption = form->Slots[static_cast<std::size_t>(i)].caption;
        if (caption.empty()) continue;
        // Slot 9 is a list instead of an edit. The number of each cost type goes with its item,
        // because ExecuteQuery needs the number and not the position; the blank first item has 0.
        if (i == 9) {
            auto* combo = new ui::TNbxComboBox(form);
            combo->SetParent(panel);
            combo->SetStyle(vcl::TComboBoxStyle::csDropDownList);
            combo->SetLabelCaption(runtime::VrOptions
                                       ? runtime::VrOptions->GetStringEntry(runtime::seNameOfKostenArt)
                                       : caption);
            combo->AddItem("", 0);
            rtl::TStringList names;
            ui::KostenArtenList()->FillComboItems(&names);
            for (int k = 0; k < names.Count(); ++k)
                combo->AddItem(names[k], ui::KostenArtenList()->Nr(names[k]));
            combo->SetItemIndex(0);
            combo->SetBounds(99, top, 200, combo->Height());
            combo->OnChange = changed;
            combo->SetVisible(true);
            top += combo->Height() + 2;
            form->Combo = combo;
            any = true;
            continue;
        }
        ui::TNbxBaseEdit* edit = nullptr;
        if (SlotIsDate(i)) {
            edit = new ui::TDateEdit(form);
        } else if (SlotIsFavorit(i)) {
            auto* fav = new ui::TNbxFavoritEdit(form);
            fav->SetFavoritTyp(kFavorit[i]);
            fav->SetLeftControlType(ui::TLeftControlType::lctButton);
            fav->SetButtonWidth(80);
            edit = fav;
        } else {
            edit = new ui::TNbxEdit(form);
        }
        edit->SetParent(panel);
        edit->OnChange = changed;
        const bool rangeEnd = i == 4 || i == 11;
        // The end of a range finds its start edit in the slot before it, which the loop has
        // already passed. If there is none, it is placed like any other edit, with its own caption
        // and row.
        vcl::TControl* first = rangeEnd ? form->Controls[static_cast<std::size_t>(i - 1)] : nullptr;
        if (first) {
            // The start's label grows from "Datum" to "Datum von", and the end sits on the same
            // row, 130 to the right. That is why top moves on only in the other branch. The cast
            // holds because all entries in Controls were created as TNbxBaseEdit.
            auto* firstEdit = static_cast<ui::TNbxBaseEdit*>(first);
            firstEdit->SetLabelCaption(firstEdit->LabelCaption() + " von");
            edit->SetBounds(first->Left() + 130, first->Top(), 100, edit->Height());
            edit->SetLabelCaption("bis");
        } else {
            edit->SetBounds(100, top, 100, edit->Height());
            edit->SetLabelCaption(caption);
            top += edit->Height() + 2;
        }
        edit->SetVisible(true);
        form->Controls[static_cast<std::size_t>(i)] = edit;
        any = true;
    }
    if (any) {
        // Room for the slots and the "bis" column beside the dialog's buttons.
        panel->SetWidth(std::max(panel->Width(), 350));
        // The buttons stand 8 right of the panel. At the minimum width of 350 that is 358, and the
        // client area becomes 441 wide; its height is only ever increased.
        form->Button_Ok->SetLeft(panel->Width() + 8);
        form->Button_Query->SetLeft(panel->Width() + 8);
        form->Button_Cancel->SetLeft(panel->Width() + 8);
        form->SetClientSize(panel->Width() + 91, std::max(form->ClientHeight(), top + 8));
    }
    return any;
}

}  // namespace documents
