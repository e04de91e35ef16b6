/*
 * Collects scene entries in one shared list and hands out sorted copies of it.
 */
#include "scenes/SceneCatalog.h"

#include <algorithm>

namespace zs {
namespace {
std::vector<SceneCatalog::Entry>& Entries() {
    // Created on first call, so static initialisers in other source files can add entries whatever
    // order they run in.
    static std::vector<SceneCatalog::Entry> entries;
    return entries;
}
}  // namespace

bool SceneCatalog::Add(std::string name, int buildIndex, SceneBuilder builder) {
    Entries().push_back(Entry{std::move(name), buildIndex, std::move(builder)});
    return true;
}

std::vector<SceneCatalog::Entry> SceneCatalog::All() {
    std::vector<Entry> out = Entries();
    // Stable, so entries with the same build index keep the order they were added in.
    std::stable_sort(out.begin(), out.end(),
                     [](const Entry& a, const Entry& b) { return a.buildIndex < b.buildIndex; });
    return out;
}

}  // namespace zs
