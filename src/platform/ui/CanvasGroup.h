#pragma once
// Settings shared by a UI subtree: alpha multiplies every graphic below; interactable
// false switches off every control below; blocksRaycasts false lets the pointer pass
// through. Groups nest (alphas multiply, flags AND) up to one with ignoreParentGroups.

#include "platform/engine/Component.h"

namespace zs {

class CanvasGroup : public Component {
    ZS_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Combined values of the enabled groups at and above `object`.
    static float AlphaOf(const GameObject& object);
    static bool InteractableAt(const GameObject& object);
    static bool BlocksRaycastsAt(const GameObject& object);
};

}  // namespace zs
