/*
 * Implements the rules over the stored player values: ownership, level unlocking, coins,
 * consumables and sound. The properties read and write the current preference store directly, so
 * most operations read a value, check it and write back only when the check passes.
 * HoldSessionChoice changes where those writes land by placing an in-memory overlay over the
 * store, and the other operations then work through it unchanged.
 */
#include "state/StaticVariables.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/prefs/OverlayPrefsStore.h"

namespace zs {
namespace {

// The id is checked against the item count and the stored length. With 14 items and "101" stored,
// id 3 is owned, id 4 is past the end and id 15 is no item.
bool IsOwned(const PrefProperty<std::string>& flags, int count, int id) {
    std::string_view text = flags.View();
    return id >= 1 && id <= count && static_cast<std::size_t>(id) <= text.size() &&
           text[static_cast<std::size_t>(id - 1)] == '1';
}

void SetOwned(const PrefProperty<std::string>& flags, int count, int id, std::string_view item) {
    if (id < 1 || id > count) {
        Log::Errorf("StaticVariables: {} id {} is outside 1..{}; ownership unchanged", item, id,
                    count);
        return;
    }
    std::string text = flags;
    // Only ever lengthens: "1" with 14 items and id 3 becomes "10100000000000", while a longer
    // stored string keeps its tail.
    if (text.size() < static_cast<std::size_t>(count))
        text.resize(static_cast<std::size_t>(count), '0');
    text[static_cast<std::size_t>(id - 1)] = '1';
    flags = text;
}

template <std::size_t N>
bool Holds(const std::array<int, N>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

bool TakeOne(const PrefProperty<int>& stock) {
    // A negative stored stock counts as empty as well.
    if (stock <= 0) return false;
    stock -= 1;
    return true;
}

}  // namespace

bool StaticVariables::IsGunOwned(int gunId) {
    return IsOwned(_sUnlockedGuns, kGunCount, gunId);
}
void StaticVariables::SetGunOwned(int gunId) {
    SetOwned(_sUnlockedGuns, kGunCount, gunId, "gun");
}
bool StaticVariables::IsCharOwned(int charId) {
    return IsOwned(_sUnlockedChars, kCharCount, charId);
}
void StaticVariables::SetCharOwned(int charId) {
    SetOwned(_sUnlockedChars, kCharCount, charId, "character");
}

// Each level from 1 to 20 is in exactly one list, so the order of the tests does not matter today.
// The maps rotate by threes only up to level 14; 15 is an office level, so a remainder could not
// replace the tables.
std::string_view StaticVariables::SceneOfLevel(int level) {
    if (Holds(_iOfcLvls, level)) return kOfficeScene;
    if (Holds(_iParkingLvls, level)) return kParkingScene;
    if (Holds(_iRailwayLvls, level)) return kRailwayScene;
    return {};
}

bool StaticVariables::CanUnlockNextLevel() {
    const int selected = _iSelectedLevel;
    // With 5 levels unlocked, selecting 5 qualifies, replaying 3 does not, and level 20 never
    // does.
    return selected >= _iUnlockedlevels && selected < _iTotalLevels;
}

bool StaticVariables::UnlockNextLevelAfterWin() {
    if (!CanUnlockNextLevel()) return false;
    // Moves up by one from the unlocked level, not to the one after the selection: with 5 unlocked
    // and 7 selected the result is 6.
    _iUnlockedlevels += 1;
    return true;
}

int StaticVariables::AddCoins(int amount) {
    const int coins = _iTotalCoins;
    if (amount < 0) {
        Log::Errorf("StaticVariables: coin credit {} is negative; balance {} unchanged", amount,
                    coins);
        return coins;
    }
    // Compares against the room left before adding, because signed overflow is undefined. A
    // balance of 2147483600 has room for 47, so a credit of 100 gives the maximum.
    const int credited = amount > std::numeric_limits<int>::max() - coins
                             ? std::numeric_limits<int>::max()
                             : coins + amount;
    _iTotalCoins = credited;
    return credited;
}

bool StaticVariables::SpendCoins(int price) {
    if (price < 0) {
        Log::Errorf("StaticVariables: price {} is negative; nothing taken", price);
        return false;
    }
    const int coins = _iTotalCoins;
    if (coins < price) return false;
    _iTotalCoins = coins - price;
    return true;
}

void StaticVariables::HoldSessionChoice(int level, int character) {
    // An overlay already in use is taken again, so repeated calls do not stack one over another.
    auto overlay = std::dynamic_pointer_cast<OverlayPrefsStore>(Prefs::Store());
    if (!overlay) {
        overlay = std::make_shared<OverlayPrefsStore>(Prefs::Store());
        Prefs::Use(overlay);
    }
    if (level >= 1 && level <= _iTotalLevels) {
        // The unlock is held only when the stored one falls short. With 3 unlocked, playing level
        // 8 holds 8 in memory; playing level 3 holds no unlock, so a win there is stored.
        if (_iUnlockedlevels < level) overlay->Hold(_iUnlockedlevels.Key(), level);
        overlay->Hold(_iSelectedLevel.Key(), level);
    }
    if (character >= 1 && character <= kCharCount) {
        // Both keys must be held with their current values before the two writes below, which then
        // stay in memory; in the other order they would reach the player's stored progress.
        overlay->Hold(_sUnlockedChars.Key(), std::string(_sUnlockedChars.View()));
        overlay->Hold(_iSelectedChar.Key(), _iSelectedChar.Get());
        SetCharOwned(character);
        _iSelectedChar = character;
    }
}

bool StaticVariables::UseGrenade() {
    return TakeOne(_iGrenadeCount);
}
void StaticVariables::AddGrenade() {
    _iGrenadeCount += 1;
}
bool StaticVariables::UseTimeBomb() {
    return TakeOne(_iTimeBombCount);
}
void StaticVariables::AddTimeBomb() {
    _iTimeBombCount += 1;
}

bool StaticVariables::SoundOn() {
    return _iSoundStatus == 1;
}

int StaticVariables::ToggleSound() {
    // A stray stored 7 reads as off, so the first toggle writes 1 and turns the sound on.
    const int status = SoundOn() ? 0 : 1;
    _iSoundStatus = status;
    return status;
}

float StaticVariables::MasterVolume() {
    return SoundOn() ? 1.0f : 0.0f;
}

}  // namespace zs
