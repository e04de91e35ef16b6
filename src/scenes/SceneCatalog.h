#pragma once
// The game's scenes by name and build index. Each scene builder in src/scenes adds its
// scene from a static initialiser in its own source file, so a new scene needs no edit
// anywhere else:
//
//   static const bool registered = zs::SceneCatalog::Add("0_Menu", 1, BuildMenu);
//
// The app registers every entry with the engine at start-up and opens the lowest build
// index first.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace zs {

class SceneCatalog {
public:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };

    /// Returns true so it can initialise a static.
    static bool Add(std::string name, int buildIndex, SceneBuilder builder);
    /// Ordered by build index.
    static std::vector<Entry> All();
};

}  // namespace zs
