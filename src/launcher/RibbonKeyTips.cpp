#include "launcher/RibbonKeyTips.h"

#include "platform/rtl/Text.h"

namespace launcher {

namespace {

bool IsKeyTipLetter(char32_t cp) {
    return (cp >= U'A' && cp <= U'Z') || cp == U'Ä' || cp == U'Ö' || cp == U'Ü';
}

std::string Letter(char32_t cp) {
    std::string s;
    rtl::Utf8Append(s, cp);
    return s;
}

// The upper-cased character after the first "&" when it is not the last one.
std::string AccelLetter(std::string_view caption) {
    std::size_t amp = caption.find('&');
    if (amp == std::string_view::npos || amp + 1 >= caption.size()) return {};
    std::size_t pos = amp + 1;
    return Letter(rtl::UpperCodePoint(rtl::Utf8Next(caption, pos)));
}

void AssignEntries(TKeyTipPage& page) {
    std::set<std::string> used;
    for (const TKeyTipEntry& e : page.Entries)
        if (!e.KeyTip.empty()) used.insert(rtl::UpperCase(e.KeyTip));
    for (TKeyTipEntry& e : page.Entries) {
        if (!e.KeyTip.empty()) continue;
        std::string letter = AccelLetter(e.Caption);
        if (letter.empty() || used.count(letter)) letter = FirstFreeKeyTipLetter(e.Caption, used);
        if (letter.empty()) continue;
        e.KeyTip = letter;
        used.insert(letter);
    }
}

}  // namespace

std::string FirstFreeKeyTipLetter(std::string_view caption, const std::set<std::string>& taken) {
    std::size_t pos = 0;
    while (pos < caption.size()) {
        char32_t cp = rtl::UpperCodePoint(rtl::Utf8Next(caption, pos));
        if (!IsKeyTipLetter(cp)) continue;
        std::string letter = Letter(cp);
        if (!taken.count(letter)) return letter;
    }
    return {};
}

void AssignKeyTips(std::vector<TKeyTipPage>& pages, std::string_view appMenuKeyTip, bool useKeyTips,
                   int onlyPage) {
    auto concerned = [&](std::size_t i) { return onlyPage < 0 || static_cast<std::size_t>(onlyPage) == i; };
    if (!useKeyTips) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (!concerned(i)) continue;
            pages[i].KeyTip.clear();
            for (TKeyTipEntry& e : pages[i].Entries)
                e.KeyTip.clear();
        }
        return;
    }
    std::set<std::string> taken;
    if (!appMenuKeyTip.empty()) taken.insert(rtl::UpperCase(appMenuKeyTip));
    for (const TKeyTipPage& p : pages)
        if (!p.KeyTip.empty()) taken.insert(rtl::UpperCase(p.KeyTip));
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!concerned(i) || !pages[i].KeyTip.empty()) continue;
        pages[i].KeyTip = FirstFreeKeyTipLetter(pages[i].Caption, taken);
        if (!pages[i].KeyTip.empty()) taken.insert(pages[i].KeyTip);
    }
    if (onlyPage >= 0) return;
    for (TKeyTipPage& p : pages)
        AssignEntries(p);
}

}  // namespace launcher
