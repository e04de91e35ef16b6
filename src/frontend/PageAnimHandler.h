#pragma once
// Plays every TweenHandler of a page forward or in reverse.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class TweenHandler;

class PageAnimHandler : public zs::Component {
    ZS_COMPONENT(PageAnimHandler)
public:
    /// The page's handlers: on its object and its active children, collected when the page
    /// is created.
    std::vector<zs::Ref<TweenHandler>> Tween_Objs;

    void Awake() override;
    void Call_TweenIn();
    void Call_TweenOut();
};
