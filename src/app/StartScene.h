#pragma once
// The scene the game opens when neither a level nor a scene is asked for. Kept in this one
// place so that a loading scene can take its turn in front of the menu.

#include <string_view>

namespace zs {

inline constexpr std::string_view kStartScene = "0_Menu";

}  // namespace zs
