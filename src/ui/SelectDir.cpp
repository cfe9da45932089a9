/*
 * Clears a start folder that no longer exists, then lets the dialogs service ask and passes the
 * chosen path back.
 */
#include "ui/SelectDir.h"

#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"

namespace ui {

bool SelectDirectory(const std::string& title, const std::string& root, std::string& directory, bool editBox,
                     bool includeFiles, bool newFolderButton) {
    if (!directory.empty() && !rtl::DirectoryExists(directory)) directory.clear();
    vcl::TSelectDirOptions options;
    options.EditBox = editBox;
    options.IncludeFiles = includeFiles;
    options.NewFolderButton = newFolderButton;
    // The service works on a copy, so cancelling never leaves a half-made choice in directory.
    std::string chosen = directory;
    if (!vcl::GetDialogs().SelectDirectory(title, root, chosen, options)) return false;
    directory = chosen;
    return true;
}

}  // namespace ui
