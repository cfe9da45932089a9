#pragma once
// The entries of a directory looked up without regard to case. A large directory (the suite's
// data directory holds every document's files) would be read once per lookup of a name that
// exists in no spelling; where the kernel reports every change of a directory (a local
// filesystem, through inotify) its names are kept between lookups and brought up to date from
// those reports, by whichever process made the change. Elsewhere each lookup reads the
// directory.

#include <string>
#include <string_view>

namespace rtl {

// The name of the entry of `dir` ("" for the current directory) that equals `name` without
// regard to case, the first in name order when several do; "" when none does.
std::string FindSpelling(const std::string& dir, std::string_view name);

// The key under which names are equal without regard to case (upper-cased code points).
std::string SpellingKey(std::string_view name);

}  // namespace rtl
