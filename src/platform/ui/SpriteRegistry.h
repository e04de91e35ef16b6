#pragma once
// Sprites by name, for content and reflection ("sprite": "btn_round"). One per process;
// the app fills it at start-up (generated sprites and the PNG files under content/).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Sprite.h"

namespace zs {

class SpriteRegistry {
public:
    /// Adds or replaces the sprite of that name; null is ignored.
    static void Add(std::shared_ptr<const Sprite> sprite);
    /// Null when unknown.
    static std::shared_ptr<const Sprite> Find(std::string_view name);
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace zs
