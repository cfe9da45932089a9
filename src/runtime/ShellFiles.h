#pragma once
// One file operation over a list of files, as the shell does it for the suite: no
// questions, missing target folders created, overwriting allowed, deleted files go to the
// desktop's trash so the deletion can be undone.

#include <string>
#include <vector>

namespace runtime {

enum TShellFileOperation : int { FO_MOVE = 1, FO_COPY = 2, FO_DELETE = 3, FO_RENAME = 4 };

// `sources` may hold "*" and "?" in their last part; without `withFolders` such masks take
// files only. `targets`: one target per source (as many as sources, also one for one; a
// target that is an existing folder takes the item into it), else one folder for all sources,
// or none for FO_DELETE. Missing folders are created. The hourglass shows meanwhile. True when
// every item was done.
bool ShellCopyFiles(const std::vector<std::string>& sources, const std::vector<std::string>& targets,
                    TShellFileOperation operation, bool withFolders, const std::string& progressTitle = {});

// Moves `path` into the user's trash (XDG trash with its info file); false when that fails.
bool MoveToTrash(const std::string& path);

}  // namespace runtime
