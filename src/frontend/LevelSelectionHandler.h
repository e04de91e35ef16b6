#pragma once
// The level selection page: one button per level in a horizontally scrolling strip, each
// with a lock, a current-target marker and a "LEVEL - n" label. Each opening scales every
// button in (spring, 0.5 s), scrolls the strip towards the newest unlocked level and
// refreshes the locks. A button calls Select_Level(n); a locked level only clicks.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

class LevelSelectionHandler : public zs::Component {
    ZS_COMPONENT(LevelSelectionHandler)
public:
    /// The instance on the active page: set on activation (if empty), cleared on deactivation.
    static zs::Ref<LevelSelectionHandler> _instance;

    std::vector<zs::Ref<zs::GameObject>> mlist_Levels;
    std::vector<zs::Ref<zs::Image>> mlist_LvlImages;
    std::vector<zs::Ref<zs::GameObject>> _gLocks;
    std::vector<zs::Ref<zs::GameObject>> _gLvlTargets;
    std::vector<zs::Ref<zs::Text>> mlist_LevelNum;
    zs::Ref<zs::GameObject> _content;
    zs::Ref<zs::Scrollbar> _horzBar;

    void OnEnable() override;
    void OnDisable() override;

    void Set_ScrollOnPosition();
    void Check_Locks();
    void Select_Level(int n);

    /// _iUnlockedlevels within 1..the button count; a stored value outside is logged once.
    int UnlockedLevels() const;

private:
    bool labelled_ = false;
    mutable bool warned_ = false;
};
