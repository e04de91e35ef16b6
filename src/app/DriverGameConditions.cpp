/*
 * Makes the level state usable as a wait condition. A name or number from the request is turned
 * into an index once, and the returned test compares it with GameManager's state at each call.
 * Without a GameManager the state counts as 0, None.
 */
#include "app/DriverGameConditions.h"

#include <array>

#include <fmt/format.h>

#include "gameplay/GameManager.h"
#include "platform/automation/AutomationConditions.h"

namespace zs {
namespace {

// Each position is the numeric value of m_GameState, so the order must follow that enum.
constexpr std::array<std::string_view, 6> kStates{"None", "GamePlay", "Pause", "LC", "LF", "Revive"};

int CurrentState() {
    const GameManager* gm = GameManager::_instance.get();
    return gm ? static_cast<int>(gm->m_GameState) : 0;
}

}  // namespace

std::string_view DriverGameConditions::StateName(int state) {
    return state >= 0 && state < static_cast<int>(kStates.size()) ? kStates[state] : "None";
}

void DriverGameConditions::Register() {
    AutomationConditions::Register("gameState", [](const AutomationArgs& a) -> AutomationTest {
        const nlohmann::json& v = a.Value("gameState");
        // Stays -1 for an unknown name, a number outside 0 to 5 or another type, so one check
        // below refuses them all.
        int want = -1;
        if (v.is_number_integer()) {
            const long long n = v.get<long long>();
            if (n >= 0 && n < static_cast<long long>(kStates.size())) want = static_cast<int>(n);
        } else if (v.is_string()) {
            for (int i = 0; i < static_cast<int>(kStates.size()); ++i)
                if (kStates[i] == v.get<std::string>()) want = i;
        }
        if (want < 0)
            a.Fail("gameState", fmt::format("one of {} or 0..5", fmt::join(kStates, ", ")));
        return [want] { return CurrentState() == want; };
    });
}

}  // namespace zs
