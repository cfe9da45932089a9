/*
 * Maps the errno values that file operations commonly report to fixed German texts, and leaves
 * other numbers to rtl::SysErrorMessage.
 */
#include "platform/ftp/FtpError.h"

#include <cerrno>

namespace ftp {

// The number comes in as an argument and errno is not read here, so a caller has to pick up errno
// before another call can change it.
std::string GermanSysError(int errorCode) {
    switch (errorCode) {
        case ENOENT:
            return "Datei oder Verzeichnis nicht gefunden";
        case EACCES:
        case EPERM:
            return "Zugriff verweigert";
        case ENOSPC:
            return "Kein Speicherplatz mehr auf dem Datenträger";
        case EDQUOT:
            return "Speicherkontingent überschritten";
        case EFBIG:
            return "Datei zu groß";
        case EROFS:
            return "Datenträger ist schreibgeschützt";
        case EISDIR:
            return "Ist ein Verzeichnis";
        case ENOTDIR:
            return "Ist kein Verzeichnis";
        case EIO:
            return "Ein-/Ausgabefehler";
        case EEXIST:
            return "Datei existiert bereits";
        case ENAMETOOLONG:
            return "Dateiname zu lang";
        case EMFILE:
        case ENFILE:
            return "Zu viele offene Dateien";
        default:
            return rtl::SysErrorMessage(errorCode);
    }
}

}  // namespace ftp
