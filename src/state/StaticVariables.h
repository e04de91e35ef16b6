#pragma once
// What the game remembers about the player between launches, and the level-to-map tables.
//
// Each persisted value is a PrefProperty over its preference key: a read is a store read, an
// assignment is a store write (committed before it returns), with no cache, so what one
// scene wrote is what the next read in any scene sees. Reading never writes: a fresh install
// has no keys and reads the defaults below. Writers do not validate; callers keep values in
// range. None of the operations can fail or crash, whatever the store holds.
//
// Ownership strings: one character per item in id order, index id - 1 for item id (ids are
// 1-based), '1' owned and anything else not. A stored string shorter than the item count
// reads as not owned past its end; setting an item pads it with '0' to its full length first.

#include <array>
#include <string>
#include <string_view>

#include "platform/prefs/PrefProperty.h"

namespace zs {

class StaticVariables {
  public:
    // Persisted: key and first-launch default.
    static constexpr PrefProperty<int> _iTotalCoins{"TotalCoins", 0};
    /// Highest playable level; level N may be played when N <= this.
    static constexpr PrefProperty<int> _iUnlockedlevels{"Unlockedlevels", 1};
    static constexpr PrefProperty<int> _iSelectedLevel{"SelectedLevel", 1};  ///< 1..20
    static constexpr PrefProperty<int> _iSelectedGun{"SelectedGun", 1};      ///< 1..20
    static constexpr PrefProperty<int> _iSelectedChar{"SelectedChar", 1};    ///< 1..14
    static constexpr PrefProperty<std::string> _sUnlockedGuns{"UnlockedGuns",
                                                              "10000000000000000000"};
    static constexpr PrefProperty<std::string> _sUnlockedChars{"UnlockedChars", "10000000000000"};
    static constexpr PrefProperty<int> _iGrenadeCount{"GrenadeCount", 1};
    static constexpr PrefProperty<int> _iTimeBombCount{"TimeBombCount", 1};
    /// 1 sound on, anything else off; also the master volume (see MasterVolume).
    static constexpr PrefProperty<int> _iSoundStatus{"SoundStatus", 1};
    /// 0 until the time bomb hint has been closed once, then 1.
    static constexpr PrefProperty<int> _iTimeBombHelp{"TimeBombHelp", 0};

    // For this process only, never stored.
    /// The menu opens on level selection when true (set by "NEXT" after a win).
    static inline bool _bShowLS = false;
    static constexpr int _iTotalLevels = 20;
    static constexpr std::array<int, 7> _iOfcLvls{1, 4, 7, 10, 13, 15, 18};
    static constexpr std::array<int, 7> _iParkingLvls{2, 5, 8, 11, 14, 17, 20};
    static constexpr std::array<int, 6> _iRailwayLvls{3, 6, 9, 12, 16, 19};

    static constexpr int kGunCount = 20;
    static constexpr int kCharCount = 14;
    static constexpr std::string_view kOfficeScene = "F_PoliceOfc";
    static constexpr std::string_view kParkingScene = "F_Parking";
    static constexpr std::string_view kRailwayScene = "F_Railway";

    /// Owned: the gun's character in the ownership string is '1'. False for an id outside
    /// 1..20 or past the end of the stored string.
    static bool IsGunOwned(int gunId);
    /// Marks the gun owned, changing no other character. An id outside 1..20 is logged and
    /// ignored.
    static void SetGunOwned(int gunId);
    static bool IsCharOwned(int charId);   ///< as IsGunOwned, for ids 1..14
    static void SetCharOwned(int charId);  ///< as SetGunOwned, for ids 1..14

    /// Scene that plays `level`: the first of the office, car park and railway lists holding
    /// it. Empty for a level in no list: such a level loads nothing.
    static std::string_view SceneOfLevel(int level);

    /// The selected level is the newest unlocked one (or beyond) and not the last: a win (or
    /// a rewarded skip) of it unlocks the next and pays its reward.
    static bool CanUnlockNextLevel();
    /// After a win: when CanUnlockNextLevel, unlocks one more level. Returns whether it did.
    static bool UnlockNextLevelAfterWin();

    /// Every coin credit goes through here (level rewards, framework rewards, the shop's
    /// refunds): adds `amount` to `_iTotalCoins`, saturating at the int32 maximum so a rich
    /// player never wraps to a negative balance. A negative amount is logged and ignored.
    /// Returns the new balance.
    static int AddCoins(int amount);
    /// Takes `price` coins when the balance covers it; false (and no change) otherwise, so
    /// a purchase never takes the balance below 0. A negative price is logged and refused.
    static bool SpendCoins(int price);

    /// A session that plays a chosen level (`--level N`) and character (`--character N`, 0:
    /// none) leaves the player's stored progress as it was: the selection, and an unlock the
    /// stored progress has not reached, are held in memory for the rest of the process (as is
    /// the character's selection and ownership). What the play earns beyond them (coins,
    /// stock, the next level when the stored progress had reached the level) is stored.
    static void HoldSessionChoice(int level, int character);

    /// Takes one grenade when there is any; false (and no change) when the stock is empty.
    static bool UseGrenade();
    static void AddGrenade();  ///< one bought in the shop
    static bool UseTimeBomb();
    static void AddTimeBomb();

    /// Sound is on when the stored status is 1; a stray stored value counts as off, for the
    /// labels, the volume and the toggle alike.
    static bool SoundOn();
    /// Writes 0 when the sound is on, else 1, and returns the new value.
    static int ToggleSound();
    /// The master volume of the sound switch: 1.0 on, 0.0 off.
    static float MasterVolume();
};

}  // namespace zs

// Game code names the player state without a namespace, as its other classes.
using StaticVariables = zs::StaticVariables;
