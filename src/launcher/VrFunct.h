#pragma once
// The launcher: one static table of the suite's programs and master-data dialogs, and lists of
// entries a program shows in its tool bars, menus and views and keeps in its own ini section.
// Executing an entry starts a sibling program, sends it DDE commands, opens a master-data
// dialog or opens a file or folder. Programs are started with an argument vector and files
// with the desktop's opener; nothing goes through a shell.

#include <QPixmap>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/vcl/Graphics.h"

namespace rtl {
class TCustomIniFile;
}
class QListWidget;
class QToolBar;
class QTreeWidget;

namespace launcher {

enum class TVarloFunctionTyp { hftNone, hftExe, hftDDE, hftInternal, hftExternal, hftShell };

// One value per table row, in table order: the value is the row's position.
using TVarloFunction = int;
inline constexpr TVarloFunction hfNone = 0;

struct TVarloFunctionRec {
    int ID;
    const char* Caption;
    TVarloFunctionTyp Typ;
    const char* Exe;
    const char* Params;
    int MasterID;  // 0 for a top-level row
    int Image;     // 0: the row's own position
};

// The whole table in its order.
const std::vector<TVarloFunctionRec>& FunctionTable();
int FunctionCount();
const TVarloFunctionRec& FunctionRec(TVarloFunction f);
// The master row of a row (hfNone for a top-level row).
TVarloFunction MasterOf(TVarloFunction f);
// The row with this ID; hfNone for a negative or unknown number.
TVarloFunction FuncFromID(int id);
// The functions of the rows named here.
TVarloFunction FuncBackup();
TVarloFunction FuncShell();
TVarloFunction FuncExternal();

// The hint of a function ("" for most); lines are separated by "\r\n" or "@" as in the table.
std::string FunctionHint(TVarloFunction f);

// "%A" stands for the caller's address number. Only a plain number (1 to 10 letters or digits)
// is put in; anything else is put in as empty text, so an address number can never add
// fields, commands or parameters.
bool IsPlainAddressNr(std::string_view adrNr);
std::string ReplaceAddressMarker(std::string_view line, std::string_view adrNr);
// DDE command text of a row: split into command lines first (commas separate, and so do
// blanks outside double quotes), then "%A" replaced in each line.
std::vector<std::string> DdeCommandLines(std::string_view params, std::string_view adrNr);

// What executing an entry reaches outside the launcher; tests install fakes.
class ILauncherServices {
  public:
    virtual ~ILauncherServices() = default;
    virtual unsigned long long TickCount() = 0;
    // A sibling program of the suite with its parameters; true when it started.
    virtual bool StartProgram(const std::string& program, const std::vector<std::string>& params) = 0;
    virtual bool SendDde(const std::string& program, const std::vector<std::string>& lines) = 0;
    // Shell entry: an executable file, started with its parameters in its folder.
    virtual bool StartExecutable(const std::string& file, const std::vector<std::string>& params,
                                 const std::string& workDir) = 0;
    // Shell entry: any other file or a folder, opened with the desktop's opener.
    virtual bool OpenWithDesktop(const std::string& file) = 0;
    virtual void ReleaseTables() = 0;
    // The master-data dialog of an internal row; the backup row's result is its success.
    virtual bool RunInternal(int id) = 0;
};
ILauncherServices& LauncherServices();
// Installs `services` (nullptr: the real ones); returns the previous ones.
ILauncherServices* SetLauncherServices(ILauncherServices* services);

enum class TVrFuncIconStyle { fisOldest = 0, fisOldToolBar = 1, fisStandard = 2, fisRibbon = 3 };

class TFuncList;
class TFuncInfo;
using TVrFuncExecEvent = std::function<void(TFuncInfo& info, bool success)>;

class TFuncInfo {
  public:
    explicit TFuncInfo(TFuncList* list) : FFuncList(list) {}

    TFuncList* FFuncList;
    unsigned long long LastExec = 0;
    bool Executed = false;  // the first execution always passes
    std::string Caption;
    std::string AccelCaption;
    std::string Exe;
    std::string Params;
    std::vector<TVarloFunction> SubFuncts;

    TVarloFunction Func() const { return FFunc; }
    void SetFunc(TVarloFunction value);
    TVarloFunction MasterFunc() const { return MasterOf(FFunc); }
    int ID() const { return FunctionRec(FFunc).ID; }
    int MasterID() const { return FunctionRec(MasterOf(FFunc)).ID; }
    TVarloFunctionTyp Typ() const { return FunctionRec(FFunc).Typ; }

    // Appends the sub-function only when its master is this entry's function.
    void AddSubFunc(TVarloFunction sub);
    // Executes the entry (sub = hfNone) or one of its sub-functions; false when nothing ran
    // because the same entry ran less than a second ago.
    bool Exec(TVarloFunction sub = hfNone);
    // The entry's hint; a shell entry names its target.
    std::string Hint() const;
    QPixmap GetIcon(bool hot) const;
    // The entry's picture (or, with `sub` of a kind below shell, the sub-function's) drawn
    // over the bitmap filled white; a shell entry draws its icon into a bitmap of its size.
    void GetBitmap(vcl::TBitmap& bm, bool hot, TVarloFunction sub = hfNone) const;

    void WriteIni(rtl::TCustomIniFile& ini, std::string_view section, int index) const;
    void ReadIni(rtl::TCustomIniFile& ini, std::string_view section, int index);

  private:
    TVarloFunction FFunc = hfNone;
};

class TFuncList {
  public:
    TFuncList();  // IconSize 32, IconStyle from the options

    TVrFuncExecEvent OnExecFunc;
    int IconSize = 32;
    std::string AdrNr;
    int Tag = 0;
    TVrFuncIconStyle IconStyle = TVrFuncIconStyle::fisStandard;

    int Count() const { return static_cast<int>(items_.size()); }
    TFuncInfo& Items(int i) { return *items_.at(static_cast<std::size_t>(i)); }
    const TFuncInfo& Items(int i) const { return *items_.at(static_cast<std::size_t>(i)); }
    void Clear() { items_.clear(); }

    // Every row but the first and the external one; rows with a master indented by two blanks.
    static std::vector<std::pair<std::string, TVarloFunction>> GetAvailFuncts();
    static std::vector<std::pair<std::string, TVarloFunction>> GetAvailSubFuncts(TVarloFunction master);
    void LoadAllAvailable();
    void LoadAllMasterFuncts();
    // Caption, exe and params count for the shell kind only.
    TFuncInfo& AddFunc(TVarloFunction f, std::string_view caption = {}, std::string_view exe = {},
                       std::string_view params = {});
    int IndexOfFunc(TVarloFunction f) const;
    int IndexOfID(int id) const;

    // Our own icons: one per table row (or per image index of the standard and ribbon styles).
    QPixmap GetIcon(TVarloFunction f, bool hot) const;
    // The icon as a bitmap of the icon size, drawn over white.
    void GetBitmap(TVarloFunction f, bool hot, vcl::TBitmap& bm) const;
    // Views carry the entry (TFuncInfo*) in Qt::UserRole; tree sub-nodes carry the sub-function
    // in Qt::UserRole + 1.
    void FillListBox(QListWidget& list) const;
    void FillListView(QListWidget& view) const;
    void FillTreeView(QTreeWidget& tree) const;
    void FillImageList(std::vector<QPixmap>& images) const;
    // One button per entry; an entry with sub-functions gets a drop-down menu (the entry, a
    // separator, its sub-functions) with icons of IconSize - 8 from 24 pixels on, else 16.
    void FillToolBar(QToolBar& bar);
    // The entry itself, a separator and one button per sub-function, icons of `iconSize`.
    void FillSubToolBar(QToolBar& bar, int entryIndex, int iconSize);
    int MenuIconSize() const { return IconSize >= 24 ? IconSize - 8 : 16; }

    // Writes only the launcher's keys: the caller's other keys in the section stay.
    void SaveToIni(rtl::TCustomIniFile* ini, std::string_view section) const;
    void LoadFromIni(rtl::TCustomIniFile* ini, std::string_view section);

    static TVarloFunction GetFuncFromID(int id) { return FuncFromID(id); }

  private:
    std::vector<std::unique_ptr<TFuncInfo>> items_;
};

// The icon key of a function in a style: the table position, or the row's image index in
// the standard and ribbon styles when it has one (which list the key indexes is part of it).
std::pair<int, int> IconKey(TVarloFunction f, TVrFuncIconStyle style);

}  // namespace launcher
