#include "platform/xbase/Record.h"

namespace xbase {

int RecordLayout::Find(std::string_view name) const {
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    // Field names are stored in capitals; most differ from the name sought in the first letter.
    char first = name.empty() ? '\0' : name[0];
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 32);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const char* n = fields[i].name;
        if (n[0] != first) continue;
        std::size_t k = 0;
        for (; k < name.size() && n[k]; ++k) {
            char c = name[k];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            if (c != n[k]) break;
        }
        if (k == name.size() && n[k] == '\0') return static_cast<int>(i);
    }
    return -1;
}

}  // namespace xbase
