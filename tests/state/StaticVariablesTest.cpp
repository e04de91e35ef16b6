/*
 * Checks the player's saved state and the rules over it: item ownership, level progress,
 * consumables, sound and coins. The fixture puts an empty in-memory store behind Prefs, so a test
 * begins as a fresh install and can read the raw keys to see what the static properties wrote.
 * Most rule tests walk a table of cases, set the starting values through the properties, call one
 * operation, then compare its result and the stored value. The session tests at the end install
 * their own stores and look into them directly, because there a value in play may differ from the
 * saved one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/Prefs.h"
#include "state/StaticVariables.h"

namespace zs {
namespace {

using SV = StaticVariables;

// Read before any test runs: the value a launch starts with.
const bool kShowLSAtLaunch = SV::_bShowLS;

// Counts writes, so a test can tell that reading wrote nothing.
class CountingStore : public MemoryPrefsStore {
  public:
    // Counts the write first, then lets the base class store it, so the store behaves as usual
    // while it counts.
    void Set(std::string_view key, PrefValue value) override {
        ++writes;
        MemoryPrefsStore::Set(key, std::move(value));
    }
    int writes = 0;
};

// The framework builds a new fixture for each test, so store_ starts empty every time. The
// installed store and the log echo are global and are put back in TearDown.
class StaticVariablesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Use(store_);
        Log::SetEcho(false);
        Log::Drain();
    }
    void TearDown() override {
        Prefs::Use(nullptr);
        Log::SetEcho(true);
    }

    std::shared_ptr<CountingStore> store_ = std::make_shared<CountingStore>();
};

// The key is spelled out here instead of being taken from the property, so a changed key, which
// would lose players' saved values, fails the test.
struct IntProperty {
    const PrefProperty<int>* property;
    const char* key;
    int firstLaunch;
};

const IntProperty kIntProperties[] = {
    {&SV::_iTotalCoins, "TotalCoins", 0},       {&SV::_iUnlockedlevels, "Unlockedlevels", 1},
    {&SV::_iSelectedLevel, "SelectedLevel", 1}, {&SV::_iSelectedGun, "SelectedGun", 1},
    {&SV::_iSelectedChar, "SelectedChar", 1},   {&SV::_iGrenadeCount, "GrenadeCount", 1},
    {&SV::_iTimeBombCount, "TimeBombCount", 1}, {&SV::_iSoundStatus, "SoundStatus", 1},
    {&SV::_iTimeBombHelp, "TimeBombHelp", 0},
};

TEST_F(StaticVariablesTest, FreshInstallReadsDefaultsAndWritesNothing) {
    for (const IntProperty& p : kIntProperties) EXPECT_EQ(int(*p.property), p.firstLaunch) << p.key;
    EXPECT_EQ(SV::_sUnlockedGuns.Get(), "10000000000000000000");
    EXPECT_EQ(SV::_sUnlockedChars.Get(), "10000000000000");
    EXPECT_EQ(SV::MasterVolume(), 1.0f);
    EXPECT_TRUE(SV::IsGunOwned(1));
    EXPECT_TRUE(SV::IsCharOwned(1));
    // Showing a default must not save it: reading leaves both the write count and the number of
    // keys at zero.
    EXPECT_EQ(store_->writes, 0);
    EXPECT_EQ(store_->Size(), 0u);
}

// Each step goes in through one side and is checked from the other. The value runs 41, then 7
// written under the key, then 12 and 10 through the compound operators, which must read the store
// before they write.
TEST_F(StaticVariablesTest, PropertiesGoToTheirKeysOnEveryAccess) {
    for (const IntProperty& p : kIntProperties) {
        SCOPED_TRACE(p.key);
        *p.property = 41;
        EXPECT_EQ(Prefs::GetInt(p.key, -1), 41);
        Prefs::SetInt(p.key, 7);  // written behind its back: no cached copy may answer
        EXPECT_EQ(*p.property, 7);
        *p.property += 5;
        EXPECT_EQ(Prefs::GetInt(p.key), 12);
        *p.property -= 2;
        EXPECT_EQ(*p.property, 10);
    }
    struct StringProperty {
        const PrefProperty<std::string>* property;
        const char* key;
    };
    for (StringProperty p : {StringProperty{&SV::_sUnlockedGuns, "UnlockedGuns"},
                             StringProperty{&SV::_sUnlockedChars, "UnlockedChars"}}) {
        *p.property = "110";
        EXPECT_EQ(Prefs::GetString(p.key), "110");
        Prefs::SetString(p.key, "111");
        EXPECT_TRUE(*p.property == "111");
    }
}

TEST_F(StaticVariablesTest, ShowLevelSelectionStartsFalseAndIsNeverStored) {
    EXPECT_FALSE(kShowLSAtLaunch);
    SV::_bShowLS = true;
    EXPECT_EQ(store_->writes, 0);
    // The flag is a static that outlives the test, so it is set back by hand.
    SV::_bShowLS = false;
}

// An absent `stored` is not the same as an empty string: the first leaves the key unwritten and
// reads as the default, the second is a saved value with no flags in it. An absent `after` means
// that the id must be refused.
struct OwnershipCase {
    const char* name;
    bool gun;                           // else a character
    std::optional<std::string> stored;  // none: the key was never written
    int id;
    bool ownedBefore;
    std::optional<std::string> after;  // none: the key stays as it was
};

// Item n owns the character at position n - 1, and '1' there means owned. Buying gun 2 in
// "0x1?..." changes only the 'x', giving "011?...". A short string is filled with '0' up to 20
// guns or 14 characters, and a longer one keeps its extra tail.
TEST_F(StaticVariablesTest, OwnershipTestAndSetTouchOnlyTheItemsCharacter) {
    const OwnershipCase cases[] = {
        {"buy gun 5, fresh", true, {}, 5, false, "10001000000000000000"},
        {"buy character 14, fresh", false, {}, 14, false, "10000000000001"},
        {"gun 1 owned, fresh", true, {}, 1, true, "10000000000000000000"},
        {"other characters kept", true, "0x1?0000000000000000", 2, false, "011?0000000000000000"},
        {"short string padded", true, "1", 5, false, "10001000000000000000"},
        {"empty string padded", false, "", 14, false, "00000000000001"},
        {"garbage padded", false, "ab1", 3, true, "ab100000000000"},
        {"long string kept long", true, std::string(25, '0'), 20, false,
         std::string(19, '0') + "1" + std::string(5, '0')},
        {"gun 0 ignored", true, {}, 0, false, {}},
        {"gun 21 ignored", true, std::string(25, '1'), 21, false, {}},
        {"character 15 ignored", false, "11111111111111", 15, false, {}},
        {"negative id ignored", false, {}, -3, false, {}},
    };
    for (const OwnershipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so that an absent `stored` really means a key that was never
        // written.
        Prefs::Use(std::make_shared<MemoryPrefsStore>());
        const PrefProperty<std::string>& flags = c.gun ? SV::_sUnlockedGuns : SV::_sUnlockedChars;
        if (c.stored) flags = *c.stored;
        auto isOwned = c.gun ? &SV::IsGunOwned : &SV::IsCharOwned;
        auto setOwned = c.gun ? &SV::SetGunOwned : &SV::SetCharOwned;

        EXPECT_EQ(isOwned(c.id), c.ownedBefore);
        // Drained after the first ownership read, so the lines counted below come from the set
        // call alone.
        Log::Drain();
        setOwned(c.id);
        const std::vector<LogLine> log = Log::Drain();
        if (c.after) {
            EXPECT_EQ(flags.Get(), *c.after);
            EXPECT_TRUE(isOwned(c.id));
            EXPECT_TRUE(log.empty());
        } else {
            // A refused id may not create the key, not even with the default value in it.
            EXPECT_EQ(Prefs::HasKey(flags.Key()), c.stored.has_value());
            if (c.stored) {
                EXPECT_EQ(flags.Get(), *c.stored);
            }
            EXPECT_FALSE(isOwned(c.id));
            ASSERT_EQ(log.size(), 1u);
            // Exactly one line is logged for a refused id, and it must contain that id.
            EXPECT_NE(log[0].text.find(std::to_string(c.id)), std::string::npos) << log[0].text;
        }
    }
}

// The number 11111 under a string key is not read as flags; if it were, gun 2 would count as
// owned. The purchase then builds on the default, where gun 1 is owned, and replaces the number
// with a proper string.
TEST_F(StaticVariablesTest, OwnershipStoredAsAnotherTypeReadsAsTheDefault) {
    Prefs::SetInt("UnlockedGuns", 11111);
    EXPECT_TRUE(SV::IsGunOwned(1));
    EXPECT_FALSE(SV::IsGunOwned(2));
    SV::SetGunOwned(3);
    EXPECT_EQ(Prefs::GetString("UnlockedGuns"), "10100000000000000000");
}

TEST(StaticVariablesLevels, EachLevelRoutesToItsMapScene) {
    struct Case {
        int level;
        std::string_view scene;
    };
    // Both edges of the range are covered: 1 and 20 have scenes, while 0, 21 and -1 give an empty
    // name.
    const Case cases[] = {
        {1, "F_PoliceOfc"},
        {2, "F_Parking"},
        {3, "F_Railway"},
        {12, "F_Railway"},
        {13, "F_PoliceOfc"},
        {14, "F_Parking"},
        {15, "F_PoliceOfc"},
        {16, "F_Railway"},
        {17, "F_Parking"},
        {18, "F_PoliceOfc"},
        {19, "F_Railway"},
        {20, "F_Parking"},
        {0, ""},
        {21, ""},
        {-1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SV::SceneOfLevel(c.level), c.scene) << c.level;
}

// The three lists are joined, sorted and compared with 1 up to the total. A missing level, a
// repeated one or one out of range each makes the vectors differ.
TEST(StaticVariablesLevels, ListsHoldEveryLevelExactlyOnce) {
    std::vector<int> all(SV::_iOfcLvls.begin(), SV::_iOfcLvls.end());
    all.insert(all.end(), SV::_iParkingLvls.begin(), SV::_iParkingLvls.end());
    all.insert(all.end(), SV::_iRailwayLvls.begin(), SV::_iRailwayLvls.end());
    std::sort(all.begin(), all.end());
    std::vector<int> expected(SV::_iTotalLevels);
    for (int i = 0; i < SV::_iTotalLevels; ++i) expected[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(all, expected);
}

// A win counts when the selected level is at least the newest unlocked one and below the last. It
// adds one to the unlocked level and does not jump past the selected one: playing 8 with 7
// unlocked gives 8, not 9.
TEST_F(StaticVariablesTest, WinUnlocksTheNextLevelOnlyFromTheNewestBelowTheLast) {
    struct Case {
        int selected;
        int unlocked;
        int unlockedAfter;
    };
    const Case cases[] = {
        {1, 1, 2},                   // first win
        {19, 19, 20}, {20, 20, 20},  // the last level unlocks nothing
        {3, 7, 7},                   // an older level
        {8, 7, 8},                   // selected beyond the newest (after a skip) still counts
        {21, 21, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        SV::_iSelectedLevel = c.selected;
        SV::_iUnlockedlevels = c.unlocked;
        // The return value must say whether anything was unlocked, since the caller pays the
        // reward on it.
        EXPECT_EQ(SV::UnlockNextLevelAfterWin(), c.unlockedAfter != c.unlocked);
        EXPECT_EQ(SV::_iUnlockedlevels, c.unlockedAfter);
        // Unlocking does not move the player's selection on to the new level.
        EXPECT_EQ(SV::_iSelectedLevel, c.selected);
    }
}

// The count starts at the default of 1, so the first use succeeds and the second fails without
// going below 0. Two additions then give 2.
TEST_F(StaticVariablesTest, ConsumablesAreUsedOnlyWhileInStock) {
    struct Consumable {
        const PrefProperty<int>* count;
        bool (*use)();
        void (*add)();
    };
    for (Consumable c : {Consumable{&SV::_iGrenadeCount, &SV::UseGrenade, &SV::AddGrenade},
                         Consumable{&SV::_iTimeBombCount, &SV::UseTimeBomb, &SV::AddTimeBomb}}) {
        SCOPED_TRACE(c.count->Key());
        EXPECT_TRUE(c.use());  // the one a fresh install has
        EXPECT_EQ(*c.count, 0);
        EXPECT_FALSE(c.use());
        EXPECT_EQ(*c.count, 0);
        c.add();
        c.add();
        EXPECT_EQ(*c.count, 2);
        *c.count = -4;  // a stray stored value neither crashes nor goes lower
        EXPECT_FALSE(c.use());
        EXPECT_EQ(*c.count, -4);
    }
}

// Only 1 means on. From 7 the toggle goes to 1, because it turns on whatever is not on; the volume
// follows the status as 0 or 1.
TEST_F(StaticVariablesTest, SoundToggleFlipsStatusAndVolume) {
    EXPECT_EQ(SV::ToggleSound(), 0);
    EXPECT_EQ(SV::MasterVolume(), 0.0f);
    EXPECT_EQ(SV::ToggleSound(), 1);
    EXPECT_EQ(Prefs::GetInt("SoundStatus"), 1);
    EXPECT_EQ(SV::MasterVolume(), 1.0f);

    SV::_iSoundStatus = 7;  // a stray value is off, and the toggle turns it on
    EXPECT_FALSE(SV::SoundOn());
    EXPECT_EQ(SV::MasterVolume(), 0.0f);
    EXPECT_EQ(SV::ToggleSound(), 1);
    EXPECT_EQ(SV::MasterVolume(), 1.0f);
}

struct CoinCase {
    const char* name;
    int balance;
    int amount;
    bool spend;  // false: a credit
    int after;
    bool taken;  // spends only
};

// The saturating case would reach 2147484000, which is 353 above the int32 maximum, so the sum
// must be limited before it can overflow. For spends the edge is 750 against 749: a price equal to
// the balance is paid, one coin short takes nothing.
const CoinCase kCoinCases[] = {
    {"credit adds", 100, 250, false, 350, false},
    {"credit saturates at the int32 maximum", 2147483000, 1000, false, 2147483647, false},
    {"credit at the maximum stays there", 2147483647, 1, false, 2147483647, false},
    {"negative credit is ignored", 100, -50, false, 100, false},
    {"spend of exactly the balance leaves 0", 750, 750, true, 0, true},
    {"spend beyond the balance takes nothing", 749, 750, true, 749, false},
    {"negative price is refused", 10, -5, true, 10, false},
};

TEST_F(StaticVariablesTest, CoinsNeverWrapNorGoBelowZero) {
    for (const CoinCase& c : kCoinCases) {
        SCOPED_TRACE(c.name);
        SV::_iTotalCoins = c.balance;
        if (c.spend) {
            // A spend answers whether it was taken, a credit answers the new balance; the stored
            // balance is checked after both.
            EXPECT_EQ(SV::SpendCoins(c.amount), c.taken);
        } else {
            EXPECT_EQ(SV::AddCoins(c.amount), c.after);
        }
        EXPECT_EQ(static_cast<int>(SV::_iTotalCoins), c.after);
    }
}

}  // namespace
}  // namespace zs

namespace zs {
namespace {

// The level in play is the larger of the stored progress and the chosen level: stored 3 with level
// 20 reads 20, stored 9 with level 4 stays 9.
struct SessionCase {
    const char* name;
    int storedUnlocked, level;
    int unlockedInPlay;      // what the session reads
    int storedAfterWin;      // "Unlockedlevels" in the store after a win of the level
};

// `--level N` plays a level the player may not have reached; the store keeps the player's
// own progress, and takes only what the level earns.
TEST(SessionChoice, APlayedLevelIsHeldInMemoryAndOnlyWhatItEarnsIsStored) {
    const SessionCase cases[] = {
        {"a level past the stored progress", 3, 20, 20, 3},
        {"a level past the stored progress, won", 3, 7, 7, 3},
        {"the newest stored level, won", 7, 7, 7, 8},
        {"an older level", 9, 4, 9, 9},
    };
    for (const SessionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The test keeps its own pointer to the store, since reading through Prefs would give the
        // value held for the session instead of the saved one.
        auto store = std::make_shared<MemoryPrefsStore>();
        Prefs::Use(store);
        SV::_iUnlockedlevels = c.storedUnlocked;
        // A selection that no case plays, so finding 2 in the store afterwards proves that the
        // held level was not saved.
        SV::_iSelectedLevel = 2;
        SV::_iTotalCoins = 100;
        SV::HoldSessionChoice(c.level, 0);
        EXPECT_EQ(SV::_iSelectedLevel, c.level);
        EXPECT_EQ(SV::_iUnlockedlevels, c.unlockedInPlay);
        // The win as the outcome screen books it.
        if (SV::UnlockNextLevelAfterWin()) SV::AddCoins(500);
        // Level 7 over a stored 3 does unlock a level in play, yet the store keeps 3. With 7
        // already stored, the same win is real progress and is saved as 8.
        EXPECT_EQ(std::get<int>(*store->Find("Unlockedlevels")), c.storedAfterWin);
        EXPECT_EQ(std::get<int>(*store->Find("SelectedLevel")), 2);
        // The reward depends on the progress in play, not on the stored one. Level 7 over a stored
        // 3 therefore pays 500 and saves 600, while the last level and an older one leave 100.
        const bool paid = c.level >= c.unlockedInPlay && c.level < SV::_iTotalLevels;
        EXPECT_EQ(std::get<int>(*store->Find("TotalCoins")), paid ? 600 : 100);  // earned coins are kept
        Prefs::Use(nullptr);
    }
}

// Character 9 reads as selected and owned, while the store still has character 1 selected and no
// ownership string at all.
TEST(SessionChoice, ACharacterChosenForTheSessionIsOwnedAndSelectedOnlyInMemory) {
    auto store = std::make_shared<MemoryPrefsStore>();
    Prefs::Use(store);
    SV::_iSelectedChar = 1;
    SV::HoldSessionChoice(0, 9);
    EXPECT_EQ(SV::_iSelectedChar, 9);
    EXPECT_TRUE(SV::IsCharOwned(9));
    EXPECT_EQ(std::get<int>(*store->Find("SelectedChar")), 1);
    EXPECT_EQ(store->Find("UnlockedChars"), nullptr);  // never written: the default still
    SV::SetGunOwned(3);  // anything else is the player's own
    // Holding a character does not hold back other keys: the gun purchase goes straight to the
    // store, built on the default with gun 1 owned.
    EXPECT_EQ(std::get<std::string>(*store->Find("UnlockedGuns")), "10100000000000000000");
    Prefs::Use(nullptr);
}

}  // namespace
}  // namespace zs
