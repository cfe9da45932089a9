#pragma once
// The about box: title, version and date of the program, its copyright, and on a second
// page (double click) the details of its version information. The version information
// is what the program registers at start (SetProgramVersionInfo); an executable without
// it shows the designed labels and no details.

#include <map>
#include <optional>
#include <string>

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Forms.h"

namespace ui {

class TNbxStringGrid;

// The version information of the program, as a version resource holds it.
struct TVersionInfo {
    int Major = 0, Minor = 0, Release = 0, Build = 0;
    bool PreRelease = false;
    // Language and code page as 8 hexadecimal digits ("040704E4"); empty: no string table.
    std::string Translation;
    // The string table by key ("CompanyName", "FileDescription", ...).
    std::map<std::string, std::string> Strings;
};

// Registers the program's version information (none: nullopt) and the executable whose
// link time and file date the box shows (empty: the running program).
void SetProgramVersionInfo(std::optional<TVersionInfo> info);
void SetAboutExecutable(std::string file);

// One detail row: label, key of the string table, value (read at the first opening and
// kept until the program ends).
struct TInfoRec {
    const char* Label;
    const char* Key;
    std::string Value;
};
constexpr int kInfoRecCount = 11;
// Forgets the values read (the next opening reads them again).
void ResetAboutInfo();

class TAboutBox : public vcl::TForm {
  public:
    explicit TAboutBox(vcl::TComponent* owner);
    std::string ClassName() const override { return "TAboutBox"; }

    vcl::TNotebook* Notebook = nullptr;
    vcl::TImage* IconImage = nullptr;
    vcl::TLabel* H = nullptr;
    vcl::TLabel* Label_Version = nullptr;
    vcl::TLabel* L_VersNr = nullptr;
    vcl::TLabel* Label_Vom = nullptr;
    vcl::TLabel* L_FileDate = nullptr;
    vcl::TLabel* L_Copyright = nullptr;
    TNbxStringGrid* StrG_Details = nullptr;
    vcl::TPanel* P_Button = nullptr;
    vcl::TButton* OKButton = nullptr;

    // Switches between the pages "Standard" and "Details", as a double click does.
    void TogglePage();
    int OrgHeight = 0, OrgWidth = 0, HeightMinusGrid = 0, WidthMinusGrid = 0;

  protected:
    void DoCreate() override;
    void Resize() override;

  private:
    void FillFromVersionInfo();
};

// Shows the about box modally.
void ShowAboutBox();

}  // namespace ui
