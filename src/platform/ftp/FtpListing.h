#pragma once
// Detailed directory listings of FTP servers (Unix "ls -l" style, DOS style and machine
// listings with facts) parsed into entries, and the check whether a listed name may become a
// local file name.

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"

namespace ftp {

enum class EntryKind { File, Directory, Link, Other };

struct DirEntry {
    std::string name;
    long long size = -1;      // -1 when the listing gives none
    rtl::TDateTime time = 0;  // 0 when the listing gives none; local time of the server
    EntryKind kind = EntryKind::File;
    std::string linkTarget;  // for links of Unix listings

    bool operator==(const DirEntry&) const = default;
};

enum class LineResult {
    Entry,       // `out` holds the entry
    Ignored,     // a line without an entry: blank, "total 12", the listed directory or its parent in a
                 // machine listing (Unix listings give "." and ".." as directories)
    Unreadable,  // not a listing line this parser knows
};

// One line without its line end. `now` decides the year of Unix lines that give a time of day
// instead of a year: the latest year that does not put the date into the future.
LineResult ParseListingLine(std::string_view line, DirEntry& out, rtl::TDateTime now);

// All lines of a listing; unreadable lines are left out and, when asked for, handed back.
std::vector<DirEntry> ParseListing(std::string_view text, rtl::TDateTime now,
                                   std::vector<std::string>* unreadable = nullptr);

// Whether a name from a server may be used as a file name in a local folder: not empty, no path
// separator, no "..", no control character, no leading "-", not longer than a file name may be.
bool IsSafeLocalName(std::string_view name);

}  // namespace ftp
