#pragma once
// The family's ini file classes. TVrIniFile is the platform's file-backed ini file with
// the family's rules: where a bare file name lives, a per-user copy in remote sessions,
// booleans stored "T"/"F" and read leniently, floats read with either decimal separator
// and writes that retry before they give up. TVrCtrlIniFile adds the window and control
// settings every window keeps ("VRTEMP.INI"); TVrMemIniFile is the in-memory ini file
// with the same boolean and float rules.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Text.h"

namespace runtime {

// A write that failed after its retries. Its message has been shown to the user already;
// callers that go on catch it (the option object turns it into a false result).
class EIniWriteError : public rtl::EIniFileException {
  public:
    using rtl::EIniFileException::EIniFileException;
};

// True when the first character is one of 1 J T Y j t y.
bool IniTextIsTrue(std::string_view value);
// The lenient float rule: digits, one "," or "." (either is the decimal separator),
// a leading "-", blanks skipped; anything else, or no number, gives `def`.
double LenientIniFloat(std::string_view value, double def);
// The platform's MulDiv: value * numerator / denominator rounded half away from zero;
// -1 for a zero denominator.
int MulDiv(int value, int numerator, int denominator);

// The key=value lines of a section as the platform's profile call returns them: in file
// order, cut at 32768 characters.
void CutToProfileBuffer(const rtl::TStringList& all, rtl::TStringList& strings);
// The message of a failed write of `fileName` with the system's text of `code`.
std::string IniWriteFailureText(const std::string& fileName, int code);

class TVrIniFile : public rtl::TIniFile {
  public:
    explicit TVrIniFile(std::string fileName) : rtl::TIniFile(std::move(fileName)) {}
    // `fileName` is a bare file name. The base directory is the registry's ProgPath with
    // `isPackage`, else the running program's directory; in a remote session the user's
    // directory (application data + "VarloTavk/") replaces it, with a copy of the base
    // directory's file made once when `copyIfTerminal`.
    static std::string LocateFile(std::string_view fileName, bool isTerminal, bool copyIfTerminal,
                                  bool isPackage);
    static TVrIniFile* CreateEx(std::string_view fileName, bool isTerminal, bool copyIfTerminal,
                                bool isPackage);

    bool ReadBool(std::string_view section, std::string_view ident, bool def) override;
    void WriteBool(std::string_view section, std::string_view ident, bool value) override;
    double ReadDouble(std::string_view section, std::string_view ident, double def);
    void WriteDouble(std::string_view section, std::string_view ident, double value);
    // The value in CP1252, as the suite's records hold it.
    rtl::AnsiString ReadAnsiString(std::string_view section, std::string_view ident, std::string_view def);

    // Nothing is written for an empty section or key. Up to five attempts, 200 ms apart;
    // after the last the error is shown with the system's text and EIniWriteError raised.
    void WriteString(std::string_view section, std::string_view ident, std::string_view value) override;
    // Erases the section and writes each line as a key with an empty value.
    void WriteSection(std::string_view section, const rtl::TStringList& strings);
    // Every key=value line of the section in file order, cut at 32768 characters.
    void ReadSectionValues(std::string_view section, rtl::TStringList& strings) override;
    // Replaces the section by the lines in one write; EIniFileException with the
    // system's text when that fails.
    void WriteSectionValues(std::string_view section, const rtl::TStringList& strings);

    // Tests shorten the wait between attempts.
    static void SetRetryDelayMs(int ms);
};

// The placement of a window: show state and rectangle in screen pixels.
struct TFormPlacement {
    std::uint16_t Show = 0;
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// A dock control as the dock settings need it: whether it floats, the position of its
// floating host window and its own size.
struct TDockState {
    bool Floating = false;
    int HostLeft = 0;
    int HostTop = 0;
    int Width = 0;
    int Height = 0;
};

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
struct TIniFont {
    std::string Name;
    int Size = 0;
    int Color = 0;
    unsigned Style = 0;
};

// The pages of a page control, for the hidden tabs.
class TTabPages {
  public:
    virtual ~TTabPages() = default;
    virtual int PageCount() const = 0;
    virtual std::string PageName(int index) const = 0;
    virtual int PageTag(int index) const = 0;
    virtual bool TabVisible(int index) const = 0;
    virtual void SetTabVisible(int index, bool visible) = 0;
};

class TVrCtrlIniFile : public TVrIniFile {
  public:
    explicit TVrCtrlIniFile(std::string fileName) : TVrIniFile(std::move(fileName)) {}
    static TVrCtrlIniFile* CreateEx(std::string_view fileName, bool isTerminal, bool copyIfTerminal,
                                    bool isPackage);

    void ReadFormPos(std::string_view section, TFormPlacement& placement);
    void WriteFormPos(std::string_view section, const TFormPlacement& placement);
    std::string GetLastPicture();
    void SetLastPicture(std::string_view value);
    // Always on the global control ini, whatever object they are called on.
    TRect ReadDockPos(std::string_view section, int dockIndex);
    void WriteDockPos(std::string_view section, const TDockState& dock, int dockIndex);
    int ReadSplitPos(std::string_view section);
    int ReadSplitPos(std::string_view section, std::string_view ident);
    void WriteSplitPos(std::string_view section, int value);
    void WriteSplitPos(std::string_view section, std::string_view ident, int value);
    // Values stored at 96 dpi, scaled to the screen's pixels per inch.
    int Read96DPI(std::string_view section, std::string_view ident, int def);
    void Write96DPI(std::string_view section, std::string_view ident, int value);
    void ReadColorDef(std::string_view section, rtl::TStringList& colors);
    void WriteColorDef(std::string_view section, const rtl::TStringList& colors);
    void ReadFont(std::string_view section, std::string_view ident, TIniFont& font);
    void WriteFont(std::string_view section, std::string_view ident, const TIniFont& font);
    void ReadHiddenTabs(std::string_view section, std::string_view ident, TTabPages* pages);
    void WriteHiddenTabs(std::string_view section, std::string_view ident, const TTabPages* pages);
};

class TVrMemIniFile : public rtl::TMemIniFile {
  public:
    explicit TVrMemIniFile(std::string fileName) : rtl::TMemIniFile(std::move(fileName)) {}
    bool ReadBool(std::string_view section, std::string_view ident, bool def) override;
    double ReadDouble(std::string_view section, std::string_view ident, double def);
};

// The control ini "VRTEMP.INI" (null before the start-up and after the shut-down).
extern TVrCtrlIniFile* VrCtrlIni;

// The running program's file (full path). Tests and tools set another one; empty puts
// the real one back.
std::string RunningProgramFile();
void SetRunningProgramFile(std::string path);

}  // namespace runtime
