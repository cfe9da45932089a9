#pragma once
// The table framework's message boxes, all through the dialogs service.

#include <string>
#include <string_view>

namespace tables {

void ShowTableError(std::string_view text);
void ShowTableWarning(std::string_view text);
void ShowTableInfo(std::string_view text);
// A plain box without icon (the query information).
void ShowTablePlain(std::string_view text);
// Yes/No; true on Yes.
bool AskTableYesNo(std::string_view text, bool warning = false);
// OK/Cancel; true on OK.
bool AskTableOkCancel(std::string_view text, bool warning = false);
// What the application's exception handler shows for an exception caught at an operation.
void ShowTableException(std::string_view message);
// Whether the Ctrl key is held down.
bool TableCtrlDown();

}  // namespace tables
