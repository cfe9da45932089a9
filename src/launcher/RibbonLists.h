#pragma once
// The stored lists of a ribbon: the commands of the quick access toolbar, the custom page
// "Benutzermenü" and the recent commands of the application menu. Every list is a text of
// entries joined by ";"; an entry is a kind letter, five flag characters and a name from the
// seventh character on. A ";" inside a name is written as ",", so names never split an entry.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace launcher {

// One entry as it stands in a list.
struct TRibbonListEntry {
    char Kind = 0;
    std::string Flags;  // characters 2 to 6 (fewer when the entry is shorter)
    std::string Name;   // from character 7 on
    bool operator==(const TRibbonListEntry&) const = default;
};

// Entries joined into a list text.
std::string JoinRibbonList(const std::vector<std::string>& entries);
// The entries of a list text, in order; empty parts are dropped.
std::vector<TRibbonListEntry> SplitRibbonList(std::string_view text);
// A name as the lists store it: without "&", ";" as ",", upper-cased when asked.
std::string RibbonListName(std::string_view name, bool upperCase);

// --- Quick access toolbar ------------------------------------------------------------------
// Kind 'A': a command by its action's name; 'G': a ribbon group by caption; 'B': an entry
// without action, by caption (written, never restored).
struct TQATEntry {
    char Kind = 'A';
    bool Visible = true;
    std::string Name;
    bool operator==(const TQATEntry&) const = default;
};

// The value of "QATActions": entries without name are left out; an empty toolbar is "*", so
// that reading it back empties the toolbar instead of keeping the platform's default one.
std::string FormatQATList(const std::vector<TQATEntry>& entries);
// A blank value means "change nothing" (nullopt); "*" an empty toolbar; otherwise the entries
// of the kinds 'A' and 'G' that have a name, visible when their digit is "1".
std::optional<std::vector<TQATEntry>> ParseQATList(std::string_view text);

// --- Custom page ---------------------------------------------------------------------------
// A group ('G', its caption as written) starts a new group on the page; a command ('A', the
// action's name) goes into the current group, as large button when Large.
struct TQAPEntry {
    char Kind = 'A';
    bool Large = false;
    std::string Name;
    bool operator==(const TQAPEntry&) const = default;
};

// The value of "QAPActions"; empty for no entries.
std::string FormatQAPList(const std::vector<TQAPEntry>& entries);
// The entries of kinds 'A' and 'G' that have a name; a blank text gives none.
std::vector<TQAPEntry> ParseQAPList(std::string_view text);

// --- Recent commands -----------------------------------------------------------------------
// The value of "ARCActions": the actions' names, most recent first.
std::string FormatARCList(const std::vector<std::string>& actionNames);
// "*" keeps the list as it is (nullopt); any other text, a blank one too, replaces it by the
// named commands in order.
std::optional<std::vector<std::string>> ParseARCList(std::string_view text);

}  // namespace launcher
