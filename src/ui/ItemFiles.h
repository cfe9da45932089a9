#pragma once
// Numbered item lists kept in ".Itm" files (one item per line, the line index is the
// item's number) in one of the suite's data directories. A list reloads itself when its
// directory changes or its file becomes newer, answers number-to-text and text-to-number
// questions, fills combo boxes and grids, and is edited in TEditItemFileDlg. The file is
// found whatever the case of its name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Controls.h"
#include "runtime/VrTypes.h"
#include "ui/NbxForm.h"

namespace ui {

class TNbxStringGrid;
class TNbxItemFile;

// The editor of an item list.
class TEditItemFileDlg : public TNbxBaseForm {
  public:
    explicit TEditItemFileDlg(vcl::TComponent* owner);
    std::string ClassName() const override { return "TEditItemFileDlg"; }
    TNbxItemFile* ItemFile() const { return FItemFile; }
    virtual void SetItemFile(TNbxItemFile* list);
    void FormCreate(vcl::TObject* sender) override;

    vcl::TPanel* Panel_Buttons = nullptr;
    vcl::TButton* Button_Ok = nullptr;
    vcl::TButton* Button_Cancel = nullptr;
    vcl::TButton* Button_AppendNewItems = nullptr;
    vcl::TPanel* Panel_Main = nullptr;
    vcl::TPanel* Panel_Top = nullptr;
    TNbxStringGrid* NbxStringGrid = nullptr;

  protected:
    TNbxItemFile* FItemFile = nullptr;
    // OK: the grid into the list, then the file; a failed save keeps the dialog open, so
    // that nothing typed is lost.
    virtual void ButtonOkClick(vcl::TObject* sender);
    void ButtonAppendNewItemsClick(vcl::TObject* sender);
    void GetDrawValues(int col, int row, vcl::TFont& font, vcl::TAlignment& alignment);
};

class TNbxItemFile {
  public:
    TNbxItemFile();
    virtual ~TNbxItemFile();
    TNbxItemFile(const TNbxItemFile&) = delete;
    TNbxItemFile& operator=(const TNbxItemFile&) = delete;

    // Sets the fields of the concrete list and loads it (the platform's AfterConstruction).
    virtual void AfterConstruction();

    virtual void Load();
    virtual bool Edit();
    virtual std::string Name(int nr);
    virtual int Nr(std::string_view name);
    // Item 0 always, every later item whose text is not blank, each with its number.
    virtual void FillComboItems(rtl::TStringList* items);
    void FillComboItems(vcl::TComboBox* combo);
    virtual void FillGrid(TNbxStringGrid* grid);
    virtual void ReadGrid(TNbxStringGrid* grid);
    virtual const rtl::TStringList* NewItems() { return nullptr; }
    virtual void AddNewItems(TNbxStringGrid*) {}
    // Writes the list; false (and a message shown) when the file could not be written.
    bool Save();
    // Reload when the directory changed, or the file changed and the previous check lies
    // more than 2000 ms back.
    void CheckReload();

    const std::string& Caption() const { return FCaption; }
    const std::string& Info() const { return FInfo; }
    const std::string& FileName() const { return FFileName; }
    int MaxItems() const { return FMaxItems; }
    int FixedItemNr() const { return FFixedItemNr; }
    const std::string& FixedItemName() const { return FFixedItemName; }
    const rtl::TStringList& List() const { return FList; }
    rtl::TStringList& List() { return FList; }
    // The full path of the file as found (the existing name's case wins).
    std::string FullFileName() const;
    rtl::TDateTime Age() const { return FAge; }

    // Tests give the lists another clock for the 2000 ms rule.
    static void SetTickSource(std::function<unsigned long long()> ticks);
    static unsigned long long Ticks();

  protected:
    virtual TEditItemFileDlg* CreateEditor();
    // The text of an item as its line holds it (the colour lists put a mark before it).
    virtual std::string ItemText(const std::string& line) const { return line; }

    std::string FCaption;
    runtime::TDirEntries FDirEntry = runtime::deDaten;
    std::string FFileName;
    int FMaxItems = 32;
    std::string FDefaultItems;
    int FFixedItemNr = 0;
    std::string FFixedItemName;
    std::string FInfo;
    rtl::TStringList FList;

  private:
    // How the file was written: the system's 8-bit code page unless it starts with a
    // byte-order mark. A save keeps the form it found; an 8-bit file that cannot hold a
    // text typed in the editor is written as UTF-8 with a byte-order mark instead.
    enum class TEncoding { Ansi, Utf8Bom, Utf16LeBom };

    rtl::TDateTime FAge = 0;
    unsigned long long FAgeChecked = 0;
    std::string FPath;
    TEncoding FEncoding = TEncoding::Ansi;
};

class TKostenArten : public TNbxItemFile {
  public:
    void AfterConstruction() override;
};
class TVersandArten : public TNbxItemFile {
  public:
    void AfterConstruction() override;
};

TKostenArten* KostenArtenList();
TVersandArten* VersandArtenList();
bool EditItemFile(TNbxItemFile* list);
// Frees the lists (program end; tests start afresh).
void FreeItemFileSingletons();

// Creates a list of the given class and runs its AfterConstruction.
template <typename T>
std::unique_ptr<T> MakeItemFile() {
    auto list = std::make_unique<T>();
    list->AfterConstruction();
    return list;
}

// The process-wide list of a class: made, and so loaded, on first use; freed by resetting
// its slot.
template <typename T>
std::unique_ptr<T>& ItemFileSlot() {
    static std::unique_ptr<T> list;
    return list;
}
template <typename T>
T* ItemFileSingleton() {
    auto& slot = ItemFileSlot<T>();
    if (!slot) slot = MakeItemFile<T>();
    return slot.get();
}

}  // namespace ui
