/*
 * Reads and writes the suite's settings files on top of the plain ini classes, adding tolerant
 * parsing, retried writes and storage of window layout. LocateFile picks the file's directory, and
 * the CreateEx functions build an object on that path. Sizes and positions of forms and splitters
 * are stored in 96-dpi units and converted by MulDiv with the current screen's pixels per inch.
 * The text rules for booleans and numbers live in free functions, so the file-based and in-memory
 * classes read values alike.
 */
#include "runtime/NbxIni.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"
#include "platform/winapi/ShellFolders.h"
#include "runtime/NbxReg.h"
#include "runtime/SuiteContext.h"
#include "runtime/WindowHooks.h"

namespace runtime {

// May be null; the dock functions then fall back to the object they are called on.
TVrCtrlIniFile* VrCtrlIni = nullptr;

namespace {

// Shared by all TVrIniFile objects, not kept per file.
int retryDelayMs = 200;
std::string programFileOverride;

}  // namespace

std::string RunningProgramFile() {
    if (!programFileOverride.empty()) return programFileOverride;
    return rtl::ProgramDir() + rtl::ProgramFileName();
}

void SetRunningProgramFile(std::string path) {
    // An empty path removes the override, and RunningProgramFile reports the real program again.
    programFileOverride = std::move(path);
}

// The first character alone decides: "1", "Ja", "true" and "Yes" are true, while "0", "Nein", an
// empty text or one with a leading blank are false.
bool IniTextIsTrue(std::string_view value) {
    if (value.empty()) return false;
    switch (value.front()) {
        case '1':
        case 'J':
        case 'T':
        case 'Y':
        case 'j':
        case 't':
        case 'y':
            return true;
        default:
            return false;
    }
}

// Blanks are dropped anywhere, and one comma or point is accepted as the decimal separator. So "1
// 234,5" gives 1234.5, but "1.234,5" has two separators and gives `def`, as does any other
// character or a minus after the first digit.
double LenientIniFloat(std::string_view value, double def) {
    if (value.empty()) return def;
    const char sep = rtl::FormatSettings().DecimalSeparator;
    std::string kept;
    bool separatorSeen = false;
    for (char c : value) {
        if (c == ' ') continue;
        if (c >= '0' && c <= '9') {
            kept += c;
        } else if ((c == ',' || c == '.') && !separatorSeen) {
            // Either character is replaced by the separator of the current format settings, so a
            // file written under another regional setting still parses.
            kept += sep;
            separatorSeen = true;
        } else if (c == '-' && kept.empty()) {
            kept += c;
        } else {
            return def;
        }
    }
    double result;
    if (!rtl::TryStrToFloat(kept, result)) return def;
    return result;
}

// Computes value * numerator / denominator with rounding: 5 * 96 / 64 is 7.5 and gives 8, and -5
// gives -8. A zero denominator or a result outside int gives -1, which a caller cannot tell from a
// genuine -1.
int MulDiv(int value, int numerator, int denominator) {
    if (denominator == 0) return -1;
    // The product of two ints fits in 64 bits, so nothing is lost before the division. The
    // rounding direction below comes from the signs of the operands because the quotient may be 0:
    // for -1 * 1 / 2 it is 0 with remainder -1, and the result is -1.
    long long p = static_cast<long long>(value) * numerator;
    long long q = p / denominator, r = p % denominator;
    // Round half away from zero.
    if (2 * std::llabs(r) >= std::llabs(static_cast<long long>(denominator)))
        q += ((p < 0) != (denominator < 0)) ? -1 : 1;
    if (q > INT_MAX || q < INT_MIN) return -1;
    return static_cast<int>(q);
}

// --- TVrIniFile ------------------------------------------------------------------------------

std::string TVrIniFile::LocateFile(std::string_view fileName, bool isTerminal, bool copyIfTerminal,
                                   bool isPackage) {
    std::string baseDir;
    // Without a registry object a package falls back to the folder of the running program.
    if (isPackage && VrRegistry)
        baseDir = VrRegistry->ProgPath();
    else
        baseDir = rtl::ExtractFilePath(RunningProgramFile());
    if (isTerminal) {
        std::string userDir = winapi::SpecialFolderPath(winapi::CSIDL_APPDATA) + "VarloTavk/";
        std::string userFile = rtl::ResolveFileName(userDir, fileName);
        // On a terminal each user works on a file below the application data folder. An existing
        // file is left alone; otherwise the folder is created and, if asked for, the file is
        // seeded from the base directory.
        if (!rtl::FileExists(userFile)) {
            rtl::ForceDirectories(userDir);
            if (copyIfTerminal) {
                std::string source = rtl::ResolveFileName(baseDir, fileName);
                if (rtl::FileExists(source)) rtl::CopyFile(source, userDir + std::string(fileName), true);
            }
        }
        baseDir = userDir;
    }
    // Resolved after the copying, so that a file just created in the user folder is the one found.
    return rtl::ResolveFileName(baseDir, fileName);
}

TVrIniFile* TVrIniFile::CreateEx(std::string_view fileName, bool isTerminal, bool copyIfTerminal,
                                 bool isPackage) {
    // The caller owns the returned object.
    return new TVrIniFile(LocateFile(fileName, isTerminal, copyIfTerminal, isPackage));
}

bool TVrIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) {
    // The default travels as text through the same test as a stored value, using the letters
    // WriteBool writes.
    return IniTextIsTrue(ReadString(section, ident, def ? "T" : "F"));
}

void TVrIniFile::WriteBool(std::string_view section, std::string_view ident, bool value) {
    WriteString(section, ident, value ? "T" : "F");
}

double TVrIniFile::ReadDouble(std::string_view section, std::string_view ident, double def) {
    // A missing entry arrives as empty text, for which LenientIniFloat returns `def`.
    return LenientIniFloat(ReadString(section, ident, ""), def);
}

void TVrIniFile::WriteDouble(std::string_view section, std::string_view ident, double value) {
    WriteString(section, ident, rtl::FloatToStr(value));
}

rtl::AnsiString TVrIniFile::ReadAnsiString(std::string_view section, std::string_view ident,
                                           std::string_view def) {
    return rtl::AnsiString(ReadString(section, ident, def));
}

void TVrIniFile::SetRetryDelayMs(int ms) {
    retryDelayMs = ms;
}

void TVrIniFile::WriteString(std::string_view section, std::string_view ident, std::string_view value) {
    // A write without a section or a key is dropped silently.
    if (section.empty() || ident.empty()) return;
    // Makes up to five attempts with four pauses between them, so at 200 ms a lasting failure
    // blocks the caller for about 0.8 seconds before it is reported.
    for (int attempt = 1;; ++attempt) {
        try {
            // The qualified call reaches the base class; unqualified, the method would call
            // itself.
            rtl::TIniFile::WriteString(section, ident, value);
            return;
        } catch (const rtl::Exception& e) {
            if (attempt < 5) {
                // Another program of the suite may hold the file for a moment.
                std::this_thread::sleep_for(std::chrono::milliseconds(retryDelayMs));
                continue;
            }
            // Stays 0 when the exception carries no system code, and the Windows part of the
            // message is then left out.
            int code = 0;
            if (auto* ie = dynamic_cast<const rtl::EIniFileException*>(&e)) code = ie->ErrorCode();
            if (auto* io = dynamic_cast<const rtl::EInOutError*>(&e)) code = io->ErrorCode();
            std::string message = e.what();
            if (code != 0)
                message += "\r\n\r\nWindows meldet folgenden Fehler:\r\n" + rtl::SysErrorMessage(code) +
                           "\r\n(Fehlercode " + std::to_string(code) + ")";
            // The user has already seen the message when EIniWriteError reaches the caller.
            ShowRuntimeMessage(MsgType::Error, message);
            throw EIniWriteError(message, code);
        }
    }
}

void TVrIniFile::WriteSection(std::string_view section, const rtl::TStringList& strings) {
    // The strings are keys here: each becomes a line "key=" with an empty value.
    if (section.empty()) return;
    rtl::TStringList lines;
    for (int i = 0; i < strings.Count(); ++i)
        lines.Add(strings[i] + "=");
    WriteSectionValues(section, lines);
}

// Limits a section to 32768 characters including terminators. A first line of 40000 characters
// does not fit and is cut to 32768 - 1 - 1 = 32766, which leaves room for its own NUL and the
// closing one. The lines after a cut are dropped.
void CutToProfileBuffer(const rtl::TStringList& all, rtl::TStringList& strings) {
    constexpr std::size_t kBuffer = 32768;
    strings.BeginUpdate();
    strings.Clear();
    // The profile call fills one buffer: each line and its NUL, plus the closing NUL.
    std::size_t used = 1;
    for (int i = 0; i < all.Count(); ++i) {
        std::size_t len = rtl::Utf8Length(all[i]);
        if (used + len + 1 > kBuffer) {
            // With 32767 used, just a terminator would fit, so no empty remnant of the line is
            // added.
            if (used < kBuffer - 1) strings.Add(rtl::Utf8Left(all[i], kBuffer - 1 - used));
            break;
        }
        used += len + 1;
        strings.Add(all[i]);
    }
    strings.EndUpdate();
}

std::string IniWriteFailureText(const std::string& fileName, int code) {
    return rtl::Format(
        "In %s kann nicht geschrieben werden\r\n\r\nWindows meldet folgenden Fehler:\r\n%s\r\n"
        "(Fehlercode %d)",
        fileName, rtl::SysErrorMessage(code), code);
}

void TVrIniFile::ReadSectionValues(std::string_view section, rtl::TStringList& strings) {
    // A separate list is needed because CutToProfileBuffer clears its target before it copies.
    rtl::TStringList all;
    rtl::TIniFile::ReadSectionValues(section, all);
    CutToProfileBuffer(all, strings);
}

void TVrIniFile::WriteSectionValues(std::string_view section, const rtl::TStringList& strings) {
    if (section.empty()) return;
    try {
        ReplaceSection(section, strings);
    } catch (const rtl::EIniFileException& e) {
        // Rethrown with the same type and code, but with a text that names the file. There is
        // neither a retry nor a message box on this path, so showing the error is up to the
        // caller.
        throw rtl::EIniFileException(IniWriteFailureText(FileName(), e.ErrorCode()), e.ErrorCode());
    }
}

// --- TVrCtrlIniFile --------------------------------------------------------------------------

TVrCtrlIniFile* TVrCtrlIniFile::CreateEx(std::string_view fileName, bool isTerminal, bool copyIfTerminal,
                                         bool isPackage) {
    return new TVrCtrlIniFile(LocateFile(fileName, isTerminal, copyIfTerminal, isPackage));
}

// Scales the stored 96-dpi values to the screen, so a width of 800 becomes 1000 at 120 pixels per
// inch. INT_MAX stands for a missing entry; a missing width or height keeps the value the caller
// put into `p`.
void TVrCtrlIniFile::ReadFormPos(std::string_view section, TFormPlacement& p) {
    const TScreenInfo screen = CurrentScreenInfo();
    const int ppi = screen.PixelsPerInch;
    p.Show = static_cast<std::uint16_t>(ReadInteger(section, "Show", p.Show));
    int v = ReadInteger(section, "Width", INT_MAX);
    if (v != INT_MAX) p.Width = MulDiv(v, ppi, 96);
    v = ReadInteger(section, "Height", INT_MAX);
    if (v != INT_MAX) p.Height = MulDiv(v, ppi, 96);
    v = ReadInteger(section, "Left", INT_MAX);
    // The marker must not go through MulDiv, which would overflow to -1 above 96 dpi and look like
    // a real position.
    p.Left = v == INT_MAX ? v : MulDiv(v, ppi, 96);
    v = ReadInteger(section, "Top", INT_MAX);
    p.Top = v == INT_MAX ? v : MulDiv(v, ppi, 96);
    // A missing Left or Top is still INT_MAX and fails this test just like a position beyond the
    // desktop. Either one centres the form in both directions, using the size that was scaled
    // above.
    if (!(screen.DesktopWidth >= p.Left && screen.DesktopHeight >= p.Top)) {
        p.Left = (screen.ScreenWidth - p.Width) / 2;
        p.Top = (screen.ScreenHeight - p.Height) / 2;
    }
}

void TVrCtrlIniFile::WriteFormPos(std::string_view section, const TFormPlacement& p) {
    // The inverse of the scaling in ReadFormPos: 1000 pixels at 120 per inch are stored as 800.
    const int ppi = CurrentScreenInfo().PixelsPerInch;
    WriteInteger(section, "Show", p.Show);
    WriteInteger(section, "Left", MulDiv(p.Left, 96, ppi));
    WriteInteger(section, "Top", MulDiv(p.Top, 96, ppi));
    WriteInteger(section, "Width", MulDiv(p.Width, 96, ppi));
    WriteInteger(section, "Height", MulDiv(p.Height, 96, ppi));
}

std::string TVrCtrlIniFile::GetLastPicture() {
    return ReadString("Bildauswahl", "Letzte", "");
}
void TVrCtrlIniFile::SetLastPicture(std::string_view value) {
    WriteString("Bildauswahl", "Letzte", value);
}

TRect TVrCtrlIniFile::ReadDockPos(std::string_view section, int dockIndex) {
    // Dock positions go to the shared control file when there is one, whichever object was asked.
    // WriteDockPos makes the same choice, so both use the same file.
    TVrCtrlIniFile& ini = VrCtrlIni ? *VrCtrlIni : *this;
    std::string n = "Dock" + std::to_string(dockIndex);
    TRect r;
    r.Left = ini.ReadInteger(section, n + "Left", 0);
    r.Top = ini.ReadInteger(section, n + "Top", 0);
    // The file holds width and height, not edges. A dock without entries gives an empty rectangle
    // at 0,0.
    r.Right = r.Left + ini.ReadInteger(section, n + "Width", 0);
    r.Bottom = r.Top + ini.ReadInteger(section, n + "Height", 0);
    return r;
}

void TVrCtrlIniFile::WriteDockPos(std::string_view section, const TDockState& dock, int dockIndex) {
    TVrCtrlIniFile& ini = VrCtrlIni ? *VrCtrlIni : *this;
    std::string n = "Dock" + std::to_string(dockIndex);
    // A dock that is not floating stores zeros, which overwrites its earlier floating position and
    // reads back as an empty rectangle.
    ini.WriteInteger(section, n + "Left", dock.Floating ? dock.HostLeft : 0);
    ini.WriteInteger(section, n + "Top", dock.Floating ? dock.HostTop : 0);
    ini.WriteInteger(section, n + "Width", dock.Floating ? dock.Width : 0);
    ini.WriteInteger(section, n + "Height", dock.Floating ? dock.Height : 0);
}

int TVrCtrlIniFile::ReadSplitPos(std::string_view section) {
    return Read96DPI(section, "Splitter1", 0);
}
int TVrCtrlIniFile::ReadSplitPos(std::string_view section, std::string_view ident) {
    return Read96DPI(section, ident, 0);
}
void TVrCtrlIniFile::WriteSplitPos(std::string_view section, int value) {
    Write96DPI(section, "Splitter1", value);
}
void TVrCtrlIniFile::WriteSplitPos(std::string_view section, std::string_view ident, int value) {
    Write96DPI(section, ident, value);
}

int TVrCtrlIniFile::Read96DPI(std::string_view section, std::string_view ident, int def) {
    // The default is scaled as well and must be given in 96-dpi units: 100 comes back as 150 at
    // 144 pixels per inch.
    return MulDiv(ReadInteger(section, ident, def), CurrentScreenInfo().PixelsPerInch, 96);
}

void TVrCtrlIniFile::Write96DPI(std::string_view section, std::string_view ident, int value) {
    WriteInteger(section, ident, MulDiv(value, 96, CurrentScreenInfo().PixelsPerInch));
}

void TVrCtrlIniFile::ReadColorDef(std::string_view section, rtl::TStringList& colors) {
    // The list first receives the key names, and each is then replaced in place by "key=value".
    ReadSection(section, colors);
    for (int i = 0; i < colors.Count(); ++i) {
        std::string key = colors[i];
        colors.SetString(i, key + "=" + ReadString(section, key, "FFFFFFFF"));
    }
}

void TVrCtrlIniFile::WriteColorDef(std::string_view section, const rtl::TStringList& colors) {
    for (int i = 0; i < colors.Count(); ++i) {
        const std::string& line = colors[i];
        std::size_t eq = line.find('=');
        // Lines without "=" are skipped. The first "=" separates key and value, so the value may
        // contain more of them, and it is cut to 255 characters.
        if (eq == std::string::npos) continue;
        WriteString(section, line.substr(0, eq), rtl::Utf8Left(line.substr(eq + 1), 255));
    }
}

// Expects "name;size;colour;styles", for example "Arial;10;255;BU". Parsing stops at the first
// part that is missing or not a number, and the fields after it keep the caller's values:
// "Arial;x;0;" changes the name alone.
void TVrCtrlIniFile::ReadFont(std::string_view section, std::string_view ident, TIniFont& font) {
    std::string value = ReadString(section, ident, "");
    std::size_t p = value.find(';');
    if (p == std::string::npos) return;
    font.Name = value.substr(0, p);
    std::string rest = value.substr(p + 1);
    p = rest.find(';');
    if (p == std::string::npos) return;
    int n;
    if (!rtl::TryStrToInt(rest.substr(0, p), n)) return;
    font.Size = n;
    rest = rest.substr(p + 1);
    p = rest.find(';');
    if (p == std::string::npos) return;
    if (!rtl::TryStrToInt(rest.substr(0, p), n)) return;
    font.Color = n;
    rest = rest.substr(p + 1);
    // Cleared only once name, size and colour were read; an empty style part therefore means a
    // plain font, while a broken entry leaves the style as it was.
    font.Style = 0;
    if (rest.find('B') != std::string::npos) font.Style |= fsBold;
    if (rest.find('I') != std::string::npos) font.Style |= fsItalic;
    if (rest.find('U') != std::string::npos) font.Style |= fsUnderline;
    if (rest.find('S') != std::string::npos) font.Style |= fsStrikeOut;
}

void TVrCtrlIniFile::WriteFont(std::string_view section, std::string_view ident, const TIniFont& font) {
    // The semicolon after the colour is written even without styles, because ReadFont takes the
    // colour only when a third one follows.
    std::string value = rtl::Format("%s;%d;%d;", font.Name, font.Size, font.Color);
    if (font.Style & fsBold) value += 'B';
    if (font.Style & fsItalic) value += 'I';
    if (font.Style & fsUnderline) value += 'U';
    if (font.Style & fsStrikeOut) value += 'S';
    WriteString(section, ident, value);
}

void TVrCtrlIniFile::ReadHiddenTabs(std::string_view section, std::string_view ident, TTabPages* pages) {
    if (!pages) return;
    std::string value = ReadString(section, ident, "");
    for (int i = 0; i < pages->PageCount(); ++i) {
        // Only pages with an odd tag take part; the visibility of the others is never touched.
        if ((pages->PageTag(i) & 1) == 0) continue;
        // The entry lists hidden pages, so a missing or empty one makes all participating pages
        // visible.
        pages->SetTabVisible(i, value.find(pages->PageName(i) + ";") == std::string::npos);
    }
}

void TVrCtrlIniFile::WriteHiddenTabs(std::string_view section, std::string_view ident,
                                     const TTabPages* pages) {
    if (!pages) return;
    std::string value;
    for (int i = 0; i < pages->PageCount(); ++i)
        if ((pages->PageTag(i) & 1) != 0 && !pages->TabVisible(i)) value += pages->PageName(i) + ";";
    // Written even when empty, so that tabs shown again disappear from the stored list.
    WriteString(section, ident, value);
}

// --- TVrMemIniFile ---------------------------------------------------------------------------

bool TVrMemIniFile::ReadBool(std::string_view section, std::string_view ident, bool def) {
    return IniTextIsTrue(ReadString(section, ident, def ? "T" : "F"));
}

// A missing and an empty entry both end in `def`, as in TVrIniFile.
double TVrMemIniFile::ReadDouble(std::string_view section, std::string_view ident, double def) {
    return LenientIniFloat(ReadString(section, ident, ""), def);
}

}  // namespace runtime
