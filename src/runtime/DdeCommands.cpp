/*
 * Turns a request to open or create a document into text command lines and hands them to a DDE
 * service in one short conversation. The line builders check their input and return an empty
 * vector for anything they refuse; the two document calls take that as false and otherwise pass
 * the lines to the sender. The sender derives the service name, links, executes, closes and then
 * decides whether a log is written. No state is kept between calls.
 */
#include "runtime/DdeCommands.h"

#include <QString>
#include <QSysInfo>

#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Text.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Keys.h"
#include "platform/winapi/DdeClient.h"
#include "runtime/DokNr.h"
#include "runtime/NbxIni.h"
#include "runtime/NbxReg.h"
#include "runtime/SuiteContext.h"

namespace runtime {

namespace {

bool DocumentKind(int kind) {
    return (kind >= 1 && kind <= 5) || kind == 7 || kind == 9;
}

bool HoldsLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// Kinds that pass DocumentKind are below 10, so the field is the digit itself: kind 3 gives "3",
// not the prefix letter "R" of its numbers.
std::string KindLetter(int kind) {
    return rtl::Trim(std::string(1, DokTypLetter(kind)));
}

// The program the client starts when the service does not answer: the service's file in the
// running program's directory, "<SERVICE>.EXE" or the bare name, whatever case it has there.
std::string ServiceApplication(const std::string& service) {
    const std::string dir = rtl::ExtractFilePath(RunningProgramFile());
    for (const std::string& name : {service + ".EXE", service}) {
        const std::string path = rtl::ResolveFileName(dir, name);
        if (rtl::FileExists(path)) return path;
    }
    // With neither file present the caller still gets a full path, so a failed start shows up
    // later, as a SetLink error.
    return dir + service + ".EXE";
}

// Exceptions must stay in here: the call sits inside the sender's own try block, where one would
// turn a successful send into false.
void WriteLog(const winapi::TDdeClientConv& conv) {
    try {
        std::vector<std::string> lines = conv.Log();
        const std::string terminal =
            std::string("IsTerminal: ") + (VrRegistry && VrRegistry->IsTerminal() ? "True" : "False");
        const std::string system =
            QSysInfo::prettyProductName().toStdString() + ", " + QSysInfo::productType().toStdString() + " " +
            QSysInfo::productVersion().toStdString() + ", Build " + QSysInfo::kernelVersion().toStdString();
        // The two environment lines go below the first log line; an empty log has no position 1,
        // so they then go to the front.
        const size_t at = lines.empty() ? 0 : 1;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), {terminal, system});
        std::string text;
        for (const std::string& l : lines)
            text += l + "\r\n";
        rtl::WriteFileAtomic(Suite().DirEntry(deTemp) + "DDE.log", rtl::Utf8ToCp1252(text));
    } catch (...) {
        // The log is a diagnosis only.
    }
}

}  // namespace

bool SendDdeCommands(std::string_view programName, const std::vector<std::string>* lines) {
    if (!lines) return false;
    try {
        std::string service = rtl::UpperCase(rtl::ExtractFileName(programName));
        const std::string ext = rtl::ExtractFileExt(service);
        // Cuts the extension off the end: "varlo.exe" becomes "VARLO.EXE", the extension ".EXE"
        // takes four characters, and "VARLO" remains.
        service.resize(service.size() - ext.size());
        winapi::TDdeClientConv conv;
        // Must come before SetLink, which may have to start this program.
        conv.SetServiceApplication(ServiceApplication(service));
        bool ok = conv.SetLink(service, kDdeTopic);
        if (!ok) {
            vcl::ShowError(rtl::Format(
                "Die DDE-Verbindung konnte nicht hergestellt werden.\r\nFehlercode: %.4x", conv.LastError()));
        } else {
            ok = conv.ExecuteMacroLines(*lines, false);
            if (!ok)
                vcl::ShowError(
                    rtl::Format("Die DDE-Befehle konnten nicht ausgeführt werden.\r\nFehlercode: %.4x",
                                conv.LastError()));
        }
        conv.CloseLink();
        // Ctrl is read after the send has finished, so the key must still be down at that moment.
        if (!ok || vcl::IsCtrlDown()) WriteLog(conv);
        return ok;
    } catch (...) {
        // An exception also ends as false, without a message from this handler.
        return false;
    }
}

std::vector<std::string> DdeOpenDocumentLines(int kind, std::string_view number,
                                              const std::vector<std::string>& extraLines, bool readOnly,
                                              int lineId) {
    if (!DocumentKind(kind) || number.size() < 7 || number.size() > 12) return {};
    if (HoldsLineBreak(number) || number.find('|') != std::string_view::npos) return {};
    // An extra line is a whole command and may contain "|", but a line break would make two
    // commands of it. One bad line refuses the entire request.
    for (const std::string& l : extraLines)
        if (HoldsLineBreak(l)) return {};
    std::vector<std::string> lines;
    lines.push_back(std::string(readOnly ? "DOKUMENTREADONLYOEFFNEN|" : "DOKUMENTOEFFNEN|") +
                    KindLetter(kind) + "|" + std::string(number));
    lines.insert(lines.end(), extraLines.begin(), extraLines.end());
    // Goes last, so the scroll follows the opening and the extra lines; zero and negative ids add
    // nothing.
    if (lineId > 0) lines.push_back("SCROLLTOLINEID|" + std::to_string(lineId));
    return lines;
}

std::vector<std::string> DdeNewDocumentLines(int kind, std::string_view addressNr, std::string_view text) {
    if (!DocumentKind(kind) || addressNr.size() != 5) return {};
    if (HoldsLineBreak(addressNr) || addressNr.find('|') != std::string_view::npos) return {};
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // Takes CR LF as one break, so "a\r\nb" becomes "a b" with a single blank.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            plain += ' ';
        } else if (c == '|') {
            plain += "¦";
        } else {
            plain += c;
        }
    }
    return {"DOKUMENTNEU|" + KindLetter(kind) + "|" + std::string(addressNr) + "|" + plain};
}

bool DdeOpenDocument(int kind, std::string_view number, const std::vector<std::string>& extraLines,
                     bool readOnly, int lineId) {
    const std::vector<std::string> lines = DdeOpenDocumentLines(kind, number, extraLines, readOnly, lineId);
    // Refused input stops here, before any connection or message.
    return !lines.empty() && SendDdeCommands(kDdeDocumentProgram, &lines);
}

bool DdeNewDocument(int kind, std::string_view addressNr, std::string_view text) {
    const std::vector<std::string> lines = DdeNewDocumentLines(kind, addressNr, text);
    return !lines.empty() && SendDdeCommands(kDdeDocumentProgram, &lines);
}

}  // namespace runtime
