#pragma once
// A counter label for the sample pages: the launch count or a page's visit count, as the
// ad manager stored it, 0.5 s after the scene starts.

#include "monetisation/AdPlacement.h"
#include "platform/engine/Component.h"

class Session_N_PageNav_CountDisplay : public zs::Component {
    ZS_COMPONENT(Session_N_PageNav_CountDisplay)
public:
    bool isSessionNavteCount = false;
    PageType pageType = PageType::Menu;

    void Start() override { Invoke("ShowCount", 0.5f); }
    void ShowCount();
};
