/*
 * Shows the table framework's messages as modal boxes with German captions and turns the answers
 * to questions into a bool. Every box goes through vcl::GetDialogs(), so replacing that service
 * redirects them all.
 */
#include "tables/TableMessages.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Keys.h"

namespace tables {

void ShowTableError(std::string_view text) {
    vcl::GetDialogs().MessageBox(text, "Fehler", vcl::MB_OK | vcl::MB_ICONERROR);
}
void ShowTableWarning(std::string_view text) {
    vcl::GetDialogs().MessageBox(text, "Warnung", vcl::MB_OK | vcl::MB_ICONWARNING);
}
void ShowTableInfo(std::string_view text) {
    vcl::GetDialogs().MessageBox(text, "Information", vcl::MB_OK | vcl::MB_ICONINFORMATION);
}
void ShowTablePlain(std::string_view text) {
    // Same caption as ShowTableInfo, but no icon flag.
    vcl::GetDialogs().MessageBox(text, "Information", vcl::MB_OK);
}
bool AskTableYesNo(std::string_view text, bool warning) {
    // The warning flag changes both icon and caption: true gives "Warnung" with the warning icon,
    // false "Bestätigen" with the question mark.
    unsigned icon = warning ? vcl::MB_ICONWARNING : vcl::MB_ICONQUESTION;
    return vcl::GetDialogs().MessageBox(text, warning ? "Warnung" : "Bestätigen", vcl::MB_YESNO | icon) ==
           vcl::IDYES;
}
bool AskTableOkCancel(std::string_view text, bool warning) {
    unsigned icon = warning ? vcl::MB_ICONWARNING : vcl::MB_ICONQUESTION;
    // Any result other than IDOK counts as a refusal.
    return vcl::GetDialogs().MessageBox(text, warning ? "Warnung" : "Bestätigen", vcl::MB_OKCANCEL | icon) ==
           vcl::IDOK;
}
void ShowTableException(std::string_view message) {
    vcl::GetDialogs().MessageBox(message, "Fehler", vcl::MB_OK | vcl::MB_ICONERROR);
}
bool TableCtrlDown() {
    return vcl::IsCtrlDown();
}

}  // namespace tables
