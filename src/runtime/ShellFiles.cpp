/*
 * Carries out one copy, move, rename or delete over a list of paths that may hold masks.
 * ShellCopyFiles turns each source into concrete items through Expand, works out a target for each
 * item and hands the work to CopyItem, MoveItem, fs::rename or MoveToTrash. MoveToTrash itself
 * relies on MoveItem once it has found a free name. Failures come back as false and are gathered
 * into one result, so a bad item does not stop the ones after it.
 */
#include "runtime/ShellFiles.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/winapi/ShellFolders.h"
#include "runtime/CursorStack.h"

namespace runtime {

namespace fs = std::filesystem;

namespace {

bool HasMask(const std::string& path) {
    const std::string name = rtl::ExtractFileName(path);
    return name.find_first_of("*?") != std::string::npos;
}

std::vector<std::string> Expand(const std::string& source, bool withFolders) {
    if (!HasMask(source)) return {source};
    const std::string dir = rtl::ExtractFilePath(source);
    const std::string mask = rtl::ExtractFileName(source);
    std::vector<std::string> out;
    for (const std::string& f : rtl::FindFiles(dir.empty() ? std::string("./") : dir, mask))
        out.push_back(dir + f);
    if (withFolders)
        for (const std::string& d : rtl::FindDirectories(dir.empty() ? std::string("./") : dir))
            if (rtl::MatchesMask(d, mask)) out.push_back(dir + d);
    return out;
}

// Copying a folder onto an existing one merges into it. After an error, whatever was copied so far
// stays at the target.
bool CopyItem(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::copy(from, to, fs::copy_options::overwrite_existing | fs::copy_options::recursive, ec);
    return !ec;
}

bool MoveItem(const std::string& from, const std::string& to) {
    std::error_code ec;
    if (fs::is_directory(from, ec)) {
        // A rename cannot cross file systems, so its failure leads to the slower way below.
        fs::rename(from, to, ec);
        if (!ec) return true;
        // Across file systems: copy, then remove the source.
        if (!CopyItem(from, to)) return false;
        // Reached only after a complete copy, so a failed copy leaves the source whole. If the
        // removal fails, the result is false although the target exists.
        fs::remove_all(from, ec);
        return !ec;
    }
    return rtl::MoveFile(from, to);
}

std::string TrashInfoName(const std::string& name) {
    // Percent-encode what a URI path may not hold.
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type keeps bytes above 127 from becoming negative indexes into hex. A space
    // (0x20) becomes "%20"; "/" stays, so the path keeps its separators.
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool MoveToTrash(const std::string& path) {
    std::error_code ec;
    const fs::path source = fs::absolute(path, ec);
    // symlink_status looks at the link itself, so a link whose target is gone can still be
    // trashed.
    if (ec || !fs::exists(fs::symlink_status(source, ec))) return false;
    const fs::path trash = fs::path(winapi::XdgDataHome()) / "Trash";
    fs::create_directories(trash / "files", ec);
    fs::create_directories(trash / "info", ec);
    const std::string base = source.filename().string();
    std::string name = base;
    // The item and its info file share one name, so a candidate must be free in both folders. If
    // "c.txt" is taken, "c.txt.2" is tried, then "c.txt.3".
    for (int n = 2; fs::exists(fs::symlink_status(trash / "files" / name, ec)) ||
                    fs::exists(fs::symlink_status(trash / "info" / (name + ".trashinfo"), ec));
         ++n)
        name = base + "." + std::to_string(n);
    {
        std::ofstream info(trash / "info" / (name + ".trashinfo"));
        info << "[Trash Info]\nPath=" << TrashInfoName(source.string())
             << "\nDeletionDate=" << rtl::FormatDateTime("yyyy-mm-dd'T'hh:nn:ss", rtl::Now()) << "\n";
        if (!info) return false;
    }
    if (MoveItem(source.string(), (trash / "files" / name).string())) return true;
    // The info file was written before the move, so a failed move takes it back; otherwise the
    // trash would list an item it does not hold.
    fs::remove(trash / "info" / (name + ".trashinfo"), ec);
    return false;
}

bool ShellCopyFiles(const std::vector<std::string>& sources, const std::vector<std::string>& targets,
                    TShellFileOperation operation, bool withFolders, const std::string& /*progressTitle*/) {
    TCursorGuard wait;
    // As many targets as sources name one target each (also one source with one target);
    // a target that is an existing folder takes the item into it.
    const bool oneTargetEach = targets.size() == sources.size();
    // An empty source list counts as failure.
    bool ok = !sources.empty();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::vector<std::string> items = Expand(sources[i], withFolders);
        for (const std::string& item : items) {
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(item, ec))) {
                ok = false;
                continue;
            }
            if (operation == FO_DELETE) {
                // The call stands left of && so that it runs even when an earlier item has failed;
                // the copy and move branches do the same.
                ok = MoveToTrash(item) && ok;
                continue;
            }
            if (targets.empty()) {
                ok = false;
                continue;
            }
            std::string target;
            const std::string& named = targets[oneTargetEach ? i : 0];
            // "src/a.dbf" with target "save/a.dbk" is copied to that very name, but with an
            // existing folder "save" it goes to "save/a.dbf". A mask makes the target a folder
            // even when the counts match, since it may yield several items.
            if (operation == FO_RENAME ||
                (oneTargetEach && !HasMask(sources[i]) && !rtl::DirectoryExists(named))) {
                target = named;
                if (const std::string parent = rtl::ExtractFilePath(target);
                    operation != FO_RENAME && !parent.empty())
                    rtl::ForceDirectories(parent);
            } else {
                const std::string folder = rtl::IncludeTrailingPathDelimiter(named);
                rtl::ForceDirectories(folder);
                // The trailing delimiter is cut first, as "src/sub/" would otherwise give an empty
                // name.
                target = folder + rtl::ExtractFileName(rtl::ExcludeTrailingPathDelimiter(item));
            }
            if (operation == FO_COPY)
                ok = CopyItem(item, target) && ok;
            else if (operation == FO_MOVE)
                ok = MoveItem(item, target) && ok;
            else if (operation == FO_RENAME) {
                fs::rename(item, target, ec);
                ok = !ec && ok;
            } else {
                ok = false;
            }
        }
        if (items.empty() && !HasMask(sources[i])) ok = false;
    }
    return ok;
}

}  // namespace runtime
