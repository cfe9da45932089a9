#include "tables/TableSchema.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace tables {

namespace {
// Rows are constant data built during static initialisation; the pool only grows and its
// strings never move (deque), so a reference stays valid for the life of the process.
std::deque<std::string>& Pool() {
    static std::deque<std::string> pool;
    return pool;
}
std::unordered_map<std::string_view, std::uint32_t>& Ids() {
    static std::unordered_map<std::string_view, std::uint32_t> ids;
    return ids;
}
}  // namespace

TTextRef::TTextRef(const char* text) {
    if (!text) return;
    auto& ids = Ids();
    auto it = ids.find(std::string_view(text));
    if (it != ids.end()) {
        id = it->second;
        return;
    }
    auto& pool = Pool();
    pool.emplace_back(text);
    id = static_cast<std::uint32_t>(pool.size());
    ids.emplace(pool.back(), id);
}

const char* TTextRef::c_str() const {
    if (id == 0) return nullptr;
    return Pool()[id - 1].c_str();
}

std::string_view TTextRef::View() const {
    if (id == 0) return {};
    return Pool()[id - 1];
}

}  // namespace tables
