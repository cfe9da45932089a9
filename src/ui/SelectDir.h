#pragma once
// The folder picker: the desktop's folder browser through the dialogs service, opened at
// the given folder when it exists.

#include <string>

namespace ui {

// True when the user chose a folder; `directory` then holds its path. A start folder
// that does not exist is emptied first, so the browser opens at the root without choice.
bool SelectDirectory(const std::string& title, const std::string& root, std::string& directory, bool editBox,
                     bool includeFiles, bool newFolderButton);

}  // namespace ui
