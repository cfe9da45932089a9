/*
 * Keeps numbered item lists in step with their files and lets the user edit them. A concrete list
 * sets its fields and then calls the base AfterConstruction, which loads the file into FList; the
 * lookups and fill methods call CheckReload first, so they answer from a list that follows the
 * file. Editing goes from FillGrid through the dialog's grid back by ReadGrid, and then Save
 * writes the file in the encoding remembered by Load. An item's number is its line index, so blank
 * lines between items have to survive each of these steps.
 */
#include "ui/ItemFiles.h"

#include <QString>
#include <cstring>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "runtime/SuiteContext.h"
#include "ui/NbxSGrid.h"

namespace ui {

namespace {

// One clock for all lists. It stays empty until SetTickSource is called, and Ticks then uses the
// system's tick count.
std::function<unsigned long long()>& TickSource() {
    static std::function<unsigned long long()> source;
    return source;
}

constexpr unsigned kReloadCheckMs = 2000;

const char kUtf8Bom[] = "\xEF\xBB\xBF";
const char kUtf16LeBom[] = "\xFF\xFE";

// Expects the bytes after the byte-order mark. Two bytes make one unit, so an odd last byte is
// dropped: 5 bytes give 2 units.
std::string Utf16LeToUtf8(std::string_view bytes) {
    const QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()),
                                         static_cast<qsizetype>(bytes.size() / 2));
    return s.toStdString();
}

std::string Utf8ToUtf16Le(std::string_view utf8) {
    const QString s = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // size() counts 16-bit units, hence the factor 2: "Post" has 4 units and gives 8 bytes. The
    // bytes are copied while s still owns them.
    return std::string(reinterpret_cast<const char*>(s.utf16()), static_cast<std::size_t>(s.size()) * 2);
}

}  // namespace

// --- TNbxItemFile ------------------------------------------------------------------------------

void TNbxItemFile::SetTickSource(std::function<unsigned long long()> ticks) {
    // Passing an empty function brings the system clock back.
    TickSource() = std::move(ticks);
}

unsigned long long TNbxItemFile::Ticks() {
    if (TickSource()) return TickSource()();
    return rtl::TickCount();
}

TNbxItemFile::TNbxItemFile() = default;
TNbxItemFile::~TNbxItemFile() = default;

// Loading cannot happen in the constructor, because the derived class has not yet set the file
// name and the defaults by then.
void TNbxItemFile::AfterConstruction() {
    Load();
}

// Uses the directory of the last Load, so a Save goes back to the place the list was read from
// even if the suite's directory has changed since.
std::string TNbxItemFile::FullFileName() const {
    return rtl::ResolveFileName(FPath, FFileName);
}

void TNbxItemFile::Load() {
    // Set first, as FullFileName builds on it and CheckReload later compares against it.
    FPath = rtl::IncludeTrailingPathDelimiter(runtime::Suite().DirEntry(FDirEntry));
    const std::string file = FullFileName();
    // The age is taken before the text: a change that another program makes meanwhile
    // leaves the file newer than the age kept, so the next check loads it.
    const rtl::TDateTime age = rtl::FileAge(file);
    std::string bytes;
    if (rtl::ReadFileBytes(file, bytes)) {
        // rfind with position 0 looks only at the start of the bytes, so this asks whether they
        // begin with the mark.
        if (bytes.rfind(kUtf8Bom, 0) == 0) {
            FEncoding = TEncoding::Utf8Bom;
            FList.SetText(std::string_view(bytes).substr(3));
        } else if (bytes.rfind(kUtf16LeBom, 0) == 0) {
            FEncoding = TEncoding::Utf16LeBom;
            FList.SetText(Utf16LeToUtf8(std::string_view(bytes).substr(2)));
        } else {
            FEncoding = TEncoding::Ansi;
            FList.SetText(rtl::Cp1252ToUtf8(bytes));
        }
        // A negative age means that none could be read; the one kept before then stays.
        if (age >= 0) FAge = age;
    } else {
        // A missing or unreadable file gives the defaults, silently; the file keeps its age.
        FList.Clear();
        FEncoding = TEncoding::Ansi;
    }
    // An existing but empty file gets the defaults as well, not just a missing one.
    if (FList.IsEmpty()) FList.SetText(FDefaultItems);
    if (!FFixedItemName.empty()) {
        // SetString needs an existing line. With FFixedItemNr 3 and one line loaded, three blank
        // lines are added, which makes index 3 valid.
        while (FList.Count() <= FFixedItemNr)
            FList.Add("");
        FList.SetString(FFixedItemNr, FFixedItemName);
    }
}

void TNbxItemFile::CheckReload() {
    // Checked without waiting for the interval, since another directory means another file whose
    // age says nothing about the list held now. Both sides end in a delimiter, so equal
    // directories compare equal.
    if (rtl::IncludeTrailingPathDelimiter(runtime::Suite().DirEntry(FDirEntry)) != FPath) {
        Load();
        return;
    }
    const unsigned long long now = Ticks();
    // The tick count is a 32-bit value that wraps; the difference is taken the same way.
    const auto elapsed = static_cast<std::uint32_t>(now - FAgeChecked);
    if (elapsed > kReloadCheckMs) {
        const rtl::TDateTime age = rtl::FileAge(FullFileName());
        // FAge is never negative, so a file whose age cannot be read does not trigger a load and
        // the list in memory stays in use.
        if (age > FAge) Load();
    }
    FAgeChecked = now;
}

// Encodes FList as Load found the file, writes it and takes over the new age. On failure FList
// keeps its contents, so the caller can try again.
bool TNbxItemFile::Save() {
    const std::string file = FullFileName();
    std::string text = FList.Text();
    std::string bytes;
    switch (FEncoding) {
        case TEncoding::Utf8Bom:
            bytes = kUtf8Bom + text;
            break;
        case TEncoding::Utf16LeBom:
            bytes = std::string(kUtf16LeBom, 2) + Utf8ToUtf16Le(text);
            break;
        case TEncoding::Ansi: {
            bytes = rtl::Utf8ToCp1252(text);
            // A text the code page cannot hold would turn into question marks.
            if (rtl::Cp1252ToUtf8(bytes) != text) {
                // Remembered in the field, so later saves keep writing UTF-8 until a Load sets the
                // encoding anew.
                FEncoding = TEncoding::Utf8Bom;
                bytes = kUtf8Bom + text;
            }
            break;
        }
    }
    try {
        rtl::WriteFileAtomic(file, bytes);
    } catch (const std::exception& e) {
        vcl::ShowError(rtl::Format("Die Liste \"%s\" konnte nicht gespeichert werden.\r\n\r\n%s", FCaption,
                                   std::string(e.what())));
        return false;
    }
    // Without the new age, the next check would take the list's own write for a change by another
    // program and load it again.
    const rtl::TDateTime age = rtl::FileAge(file);
    if (age >= 0) FAge = age;
    return true;
}

// Falls back to the number as text when the index is out of range or the item is empty. With the
// default shipping list, Name(2) gives "Fax" and Name(40) gives "40".
std::string TNbxItemFile::Name(int nr) {
    CheckReload();
    std::string text = nr < 0 || nr >= FList.Count() ? std::string() : ItemText(FList[nr]);
    return text.empty() ? rtl::IntToStr(nr) : text;
}

// The first match wins, regardless of case. An unknown name gives 0, which is also the number of
// the first item, so the result alone does not tell the two apart.
int TNbxItemFile::Nr(std::string_view name) {
    CheckReload();
    for (int i = 0; i < FList.Count(); ++i)
        if (rtl::SameText(ItemText(FList[i]), name)) return i;
    return 0;
}

void TNbxItemFile::FillComboItems(rtl::TStringList* items) {
    if (!items) return;
    CheckReload();
    items->BeginUpdate();
    items->Clear();
    for (int i = 0; i < FList.Count(); ++i) {
        std::string text = ItemText(FList[i]);
        // The number travels with the text because skipped blanks shift the positions: lines "A",
        // "" and "C" give two entries numbered 0 and 2.
        if (i == 0 || !rtl::Trim(text).empty()) items->AddInteger(std::move(text), i);
    }
    items->EndUpdate();
}

void TNbxItemFile::FillComboItems(vcl::TComboBox* combo) {
    if (!combo) return;
    rtl::TStringList items;
    // Goes through the virtual overload, so a list that overrides it fills its combo boxes by the
    // same rule.
    FillComboItems(&items);
    combo->ClearItems();
    for (int i = 0; i < items.Count(); ++i)
        combo->AddItem(items[i], items.Integers(i));
}

void TNbxItemFile::FillGrid(TNbxStringGrid* grid) {
    if (!grid) return;
    CheckReload();
    const int fixed = grid->FixedRows();
    // One row for every possible item, so that free numbers can be filled in the editor. Rows past
    // the end of the list are blanked below, which removes text left from an earlier fill.
    grid->SetRowCount(fixed + FMaxItems);
    if (fixed > 0) {
        grid->SetCells(0, 0, "Nr");
        grid->SetCells(1, 0, "Bezeichnung");
    }
    for (int i = 0; i < FMaxItems; ++i) {
        grid->SetCells(0, fixed + i, rtl::IntToStr(i));
        grid->SetCells(1, fixed + i, i < FList.Count() ? FList[i] : std::string());
    }
}

void TNbxItemFile::ReadGrid(TNbxStringGrid* grid) {
    if (!grid) return;
    rtl::TStringList lines = grid->Cols(1).ToStringList();
    for (int i = 0; i < grid->FixedRows() && lines.Count() > 0; ++i)
        lines.Delete(0);
    // Only blanks at the end go, because the grid has FMaxItems rows whether used or not. A blank
    // in the middle stays, or every later item would get a smaller number. If all rows are blank
    // the list becomes empty, and the next Load from such a file gives the defaults.
    while (lines.Count() > 0 && rtl::Trim(lines[lines.Count() - 1]).empty())
        lines.Delete(lines.Count() - 1);
    FList = lines;
}

// Virtual, so that a list can bring its own editor; Edit takes ownership of what is returned.
TEditItemFileDlg* TNbxItemFile::CreateEditor() {
    return vcl::CreateForm<TEditItemFileDlg>(&vcl::Application());
}

bool TNbxItemFile::Edit() {
    vcl::Application().ProcessMessages();
    std::unique_ptr<TEditItemFileDlg> dlg(CreateEditor());
    dlg->SetShowMandant(false);
    // Fills the grid and captions, so it comes before the dialog is shown.
    dlg->SetItemFile(this);
    // The dialog reports mrOk only after a successful Save, so true means that the file was
    // written.
    return dlg->ShowModal() == vcl::mrOk;
}

// --- The lists of this unit --------------------------------------------------------------------

void TKostenArten::AfterConstruction() {
    FFileName = "KostenArten.Itm";
    FDirEntry = runtime::deDaten;
    FCaption = "Kostenarten";
    FMaxItems = 100;
    FDefaultItems = "nicht festgelegt";
    // Comes last, because it loads the file with the fields set above.
    TNbxItemFile::AfterConstruction();
}

void TVersandArten::AfterConstruction() {
    FFileName = "VersandArten.Itm";
    FDirEntry = runtime::deDaten;
    FCaption = "Versandarten";
    FMaxItems = 32;
    // The order fixes the numbers: Post is 1, Fax 2 and EMail 3.
    FDefaultItems = "nicht festgelegt\r\nPost\r\nFax\r\nEMail";
    TNbxItemFile::AfterConstruction();
}

// The slot keeps ownership. The pointer is valid until FreeItemFileSingletons, after which the
// next call makes and loads a new list.
TKostenArten* KostenArtenList() {
    return ItemFileSingleton<TKostenArten>();
}

TVersandArten* VersandArtenList() {
    return ItemFileSingleton<TVersandArten>();
}

void FreeItemFileSingletons() {
    ItemFileSlot<TKostenArten>().reset();
    ItemFileSlot<TVersandArten>().reset();
}

bool EditItemFile(TNbxItemFile* list) {
    return list && list->Edit();
}

// --- TEditItemFileDlg --------------------------------------------------------------------------

TEditItemFileDlg::TEditItemFileDlg(vcl::TComponent* owner) : TNbxBaseForm(owner) {
    SetName("EditItemFileDlg");
    SetBorderIcons(vcl::biSystemMenu);
    SetClientSize(vcl::ScaleBy96(386), vcl::ScaleBy96(265));
    SetConstraints(vcl::ScaleBy96(300), vcl::ScaleBy96(150));

    // The dialog owns its controls and frees them; the parent set below only decides where a
    // control is shown.
    Panel_Buttons = new vcl::TPanel(this);
    Panel_Buttons->SetName("Panel_Buttons");
    Panel_Buttons->SetBevelOuter(vcl::TBevelCut::bvNone);
    Panel_Buttons->SetParent(this);
    Panel_Buttons->SetWidth(vcl::ScaleBy96(94));
    Panel_Buttons->SetAlign(vcl::TAlign::alRight);

    // Positions and sizes are given for 96 dpi and scaled here, so callers pass unscaled numbers.
    auto button = [this](const char* name, const char* caption, int top) {
        auto* b = new vcl::TButton(this);
        b->SetName(name);
        b->SetCaption(caption);
        b->SetParent(Panel_Buttons);
        b->SetBounds(vcl::ScaleBy96(8), vcl::ScaleBy96(top), vcl::ScaleBy96(80), vcl::ScaleBy96(25));
        return b;
    };
    Button_Ok = button("Button_Ok", "Sichern", 8);
    Button_Cancel = button("Button_Cancel", "Abbruch", 40);
    Button_Cancel->SetModalResult(vcl::mrCancel);
    Button_Cancel->SetCancel(true);
    Button_AppendNewItems = button("Button_AppendNewItems", "Hinzufügen", 88);
    // Stays hidden until SetItemFile finds a list that offers new items.
    Button_AppendNewItems->SetVisible(false);
    // OK closes only after the list was written (see ButtonOkClick).
    Button_Ok->OnClick = [this](vcl::TObject* s) { ButtonOkClick(s); };
    Button_AppendNewItems->OnClick = [this](vcl::TObject* s) { ButtonAppendNewItemsClick(s); };

    Panel_Main = new vcl::TPanel(this);
    Panel_Main->SetName("Panel_Main");
    Panel_Main->SetBevelOuter(vcl::TBevelCut::bvNone);
    Panel_Main->SetParent(this);
    Panel_Main->SetAlign(vcl::TAlign::alClient);

    Panel_Top = new vcl::TPanel(this);
    Panel_Top->SetName("Panel_Top");
    Panel_Top->SetBevelOuter(vcl::TBevelCut::bvNone);
    Panel_Top->SetParent(Panel_Main);
    Panel_Top->SetHeight(vcl::ScaleBy96(24));
    Panel_Top->SetAlign(vcl::TAlign::alTop);
    Panel_Top->SetCaptionAlignment(vcl::TAlignment::taLeftJustify);

    NbxStringGrid = new TNbxStringGrid(this);
    NbxStringGrid->SetName("NbxStringGrid");
    NbxStringGrid->SetParent(Panel_Main);
    NbxStringGrid->SetColCount(2);
    // Without fixed rows the row index equals the item number. The fixed column 0 shows that
    // number and is not open to editing.
    NbxStringGrid->SetFixedRows(0);
    NbxStringGrid->SetFixedCols(1);
    NbxStringGrid->SetDefaultRowHeight(vcl::ScaleBy96(16));
    NbxStringGrid->SetColWidth(0, vcl::ScaleBy96(20));
    NbxStringGrid->SetColWidth(1, vcl::ScaleBy96(261));
    NbxStringGrid->SetOptions(vcl::goFixedVertLine | vcl::goFixedHorzLine | vcl::goVertLine |
                              vcl::goHorzLine | vcl::goEditing | vcl::goTabs | vcl::goAlwaysShowEditor |
                              vcl::goThumbTracking);
    NbxStringGrid->SetAlign(vcl::TAlign::alClient);
    NbxStringGrid->OnGetDrawValues = [this](vcl::TObject*, int col, int row, vcl::TFont& font,
                                            vcl::TAlignment& alignment) {
        GetDrawValues(col, row, font, alignment);
    };
}

void TEditItemFileDlg::FormCreate(vcl::TObject* sender) {
    // The base class does its own set-up first; the last column, which holds the item texts, is
    // then made to follow the grid's width.
    TNbxBaseForm::FormCreate(sender);
    NbxStringGrid->SetAutoReSizeCol(NbxStringGrid->ColCount() - 1);
    NbxStringGrid->SetForceUnStyledDefaultDraw(true);
}

void TEditItemFileDlg::SetItemFile(TNbxItemFile* list) {
    // The list is not owned and has to outlive the dialog. With a null list nothing is filled, and
    // OK then acts like Cancel.
    FItemFile = list;
    if (!list) return;
    SetCaption("Varlo - " + list->Caption());
    if (!list->Info().empty())
        Panel_Top->SetCaption("  " + list->Info());
    else
        Panel_Top->SetCaption("  Benennung der " + list->Caption());
    list->FillGrid(NbxStringGrid);
    const rtl::TStringList* items = list->NewItems();
    Button_AppendNewItems->SetVisible(items && items->Count() > 0);
    Button_AppendNewItems->SetHint("Neue " + list->Caption() + " hinzufügen");
}

void TEditItemFileDlg::GetDrawValues(int col, int row, vcl::TFont& font, vcl::TAlignment& alignment) {
    if (col == 0) alignment = vcl::TAlignment::taCenter;
    // Greys the text of the fixed item: with FixedItemNr 3 and no fixed rows that is row 3 of the
    // last column. An empty fixed name means there is no such item, although the number is then 0.
    if (FItemFile && !FItemFile->FixedItemName().empty() && col == NbxStringGrid->ColCount() - 1 &&
        row == NbxStringGrid->FixedRows() + FItemFile->FixedItemNr())
        font.Color = vcl::clGray;
}

void TEditItemFileDlg::ButtonAppendNewItemsClick(vcl::TObject*) {
    // The list works on the grid it is handed; the base class version does nothing.
    if (FItemFile) FItemFile->AddNewItems(NbxStringGrid);
}

void TEditItemFileDlg::ButtonOkClick(vcl::TObject*) {
    if (!FItemFile) {
        SetModalResult(vcl::mrCancel);
        return;
    }
    // Save writes FList, so the grid has to be read into it first.
    FItemFile->ReadGrid(NbxStringGrid);
    if (FItemFile->Save()) SetModalResult(vcl::mrOk);
}

}  // namespace ui
