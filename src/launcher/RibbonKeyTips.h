#pragma once
// The keyboard letters of a ribbon: one per tab, unique across the tabs (the application
// menu's letter counts as taken), and one per command, unique on its page. A letter is the
// first character of the caption that, upper-cased, is one of A-Z, Ä, Ö, Ü and still free; a
// command takes the character after the first "&" of its caption first. What already has a
// letter keeps it; what finds no free letter gets none.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

struct TKeyTipEntry {
    std::string Caption;
    std::string KeyTip;
};

struct TKeyTipPage {
    std::string Caption;
    std::string KeyTip;
    std::vector<TKeyTipEntry> Entries;
};

// With `useKeyTips` off, the letters of the pages concerned are cleared. `onlyPage` -1: all
// pages, their tabs and their commands; else only that page's tab gets a letter.
void AssignKeyTips(std::vector<TKeyTipPage>& pages, std::string_view appMenuKeyTip, bool useKeyTips,
                   int onlyPage = -1);

// The first character of `caption` that, upper-cased, is A-Z, Ä, Ö or Ü and not in `taken`;
// empty when there is none.
std::string FirstFreeKeyTipLetter(std::string_view caption, const std::set<std::string>& taken);

}  // namespace launcher
