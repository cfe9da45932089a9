#include "launcher/RibbonLists.h"

#include "platform/rtl/Text.h"

namespace launcher {

namespace {

constexpr std::size_t kNameStart = 6;

bool IsBlank(std::string_view text) {
    return rtl::Trim(text).empty();
}

std::string NoSemicolons(std::string_view name) {
    return rtl::StringReplace(name, ";", ",", rtl::rfReplaceAll);
}

}  // namespace

std::string JoinRibbonList(const std::vector<std::string>& entries) {
    std::string out;
    for (const std::string& e : entries) {
        if (!out.empty()) out += ';';
        out += e;
    }
    return out;
}

std::vector<TRibbonListEntry> SplitRibbonList(std::string_view text) {
    std::vector<TRibbonListEntry> out;
    for (const std::string& part : rtl::SplitString(text, ';')) {
        if (part.empty()) continue;
        TRibbonListEntry e;
        e.Kind = part[0];
        e.Flags = part.substr(1, kNameStart - 1);
        if (part.size() > kNameStart) e.Name = part.substr(kNameStart);
        out.push_back(std::move(e));
    }
    return out;
}

std::string RibbonListName(std::string_view name, bool upperCase) {
    std::string n = NoSemicolons(rtl::StringReplace(name, "&", "", rtl::rfReplaceAll));
    return upperCase ? rtl::UpperCase(n) : n;
}

std::string FormatQATList(const std::vector<TQATEntry>& entries) {
    std::vector<std::string> parts;
    for (const TQATEntry& e : entries) {
        std::string name = RibbonListName(e.Name, true);
        if (name.empty()) continue;
        parts.push_back(std::string(1, e.Kind) + (e.Visible ? "1" : "0") + "0000" + name);
    }
    return parts.empty() ? std::string("*") : JoinRibbonList(parts);
}

std::optional<std::vector<TQATEntry>> ParseQATList(std::string_view text) {
    if (IsBlank(text)) return std::nullopt;
    std::vector<TQATEntry> out;
    if (rtl::Trim(text) == "*") return out;
    for (const TRibbonListEntry& e : SplitRibbonList(text)) {
        if ((e.Kind != 'A' && e.Kind != 'G') || e.Name.empty()) continue;
        out.push_back({e.Kind, !e.Flags.empty() && e.Flags[0] == '1', e.Name});
    }
    return out;
}

std::string FormatQAPList(const std::vector<TQAPEntry>& entries) {
    std::vector<std::string> parts;
    for (const TQAPEntry& e : entries) {
        if (e.Kind == 'G') {
            std::string caption = NoSemicolons(e.Name);
            if (!caption.empty()) parts.push_back("G10000" + caption);
        } else {
            std::string name = RibbonListName(e.Name, true);
            if (!name.empty()) parts.push_back(std::string("A1") + (e.Large ? "1" : "0") + "000" + name);
        }
    }
    return JoinRibbonList(parts);
}

std::vector<TQAPEntry> ParseQAPList(std::string_view text) {
    std::vector<TQAPEntry> out;
    for (const TRibbonListEntry& e : SplitRibbonList(text)) {
        if ((e.Kind != 'A' && e.Kind != 'G') || e.Name.empty()) continue;
        out.push_back({e.Kind, e.Kind == 'A' && e.Flags.size() >= 2 && e.Flags[1] == '1', e.Name});
    }
    return out;
}

std::string FormatARCList(const std::vector<std::string>& actionNames) {
    std::vector<std::string> parts;
    for (const std::string& n : actionNames) {
        std::string name = RibbonListName(n, true);
        if (!name.empty()) parts.push_back("A10000" + name);
    }
    return JoinRibbonList(parts);
}

std::optional<std::vector<std::string>> ParseARCList(std::string_view text) {
    if (rtl::Trim(text) == "*") return std::nullopt;
    std::vector<std::string> out;
    for (const TRibbonListEntry& e : SplitRibbonList(text))
        if (e.Kind == 'A' && !e.Name.empty()) out.push_back(e.Name);
    return out;
}

}  // namespace launcher
