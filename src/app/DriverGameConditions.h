#pragma once
// Conditions of the level run for the driver's "until":
//   {"cmd":"until","gameState":"LC","maxFrames":20000}
// holds when GameManager's m_GameState is that state (None, GamePlay, Pause, LC, LF,
// Revive; a number 0..5 works too). Outside a level scene the state reads None.

#include <string_view>

namespace zs {

class DriverGameConditions {
public:
    static void Register();
    /// The state's name; "None" outside a level scene.
    static std::string_view StateName(int state);
};

}  // namespace zs
