#pragma once
// Base of everything a canvas draws (Image, Text). A graphic lives in a RectTransform
// (added on Awake when missing) and is what the GraphicRaycaster hits. The renderer draws
// colour × tint × the CanvasGroup alpha; controls (Button) set the tint, so their
// feedback never overwrites a colour fade.

#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zs {

class RectTransform;

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    /// False: the pointer passes through this graphic.
    bool raycastTarget = true;
    /// Set by controls (colour transitions); multiplies `color` when drawn.
    Color tint{1, 1, 1, 1};

    float alpha() const { return color.a; }
    /// Keeps the colour, changes its alpha.
    void SetAlpha(float a) { color.a = a; }

    /// The object's RectTransform, added when missing.
    RectTransform& rectTransform();
    const RectTransform& rectTransform() const;

    /// Enabled graphics on active objects, in the order they were enabled.
    static const std::vector<Graphic*>& Enabled();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Graphic() override;

private:
    void Unlist();
    mutable Ref<RectTransform> rect_;
    int listIndex_ = -1;
};

}  // namespace zs
