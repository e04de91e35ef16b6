#pragma once
// Highlights one active button of a list, chosen at random, while this object is active.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class StoreBtnHighlight : public zs::Component {
    ZS_COMPONENT(StoreBtnHighlight)
public:
    std::vector<zs::Ref<zs::GameObject>> mlist_Btns;
    /// Index in mlist_Btns of the highlighted button; -1 when none.
    int _rnd = -1;

    void OnEnable() override;
    void OnDisable() override;
};
