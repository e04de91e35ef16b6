/*
 * Exposes an image to reflection and implements the setters that check their input: a sprite name
 * must be known to the registry, and a fill amount is brought into 0 to 1.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GraphicReflect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRegistry.h"

namespace zs {

ZS_REFLECT(Image) {
    ReflectGraphicFields(t);
    t.property("sprite", &Image::spriteName, &Image::SetSpriteByName);
    t.field("type", &Image::type);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("preserveAspect", &Image::preserveAspect);
    t.property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    t.op("SetNativeSize", &Image::SetNativeSize);
}

void Image::SetSpriteByName(std::string name) {
    if (name.empty()) {
        sprite_.reset();
        return;
    }
    // The lookup goes into a local first, so an unknown name throws with the current sprite still
    // in place.
    auto s = SpriteRegistry::Find(name);
    if (!s) throw ReflectError{"unknown sprite '" + name + "'"};
    sprite_ = std::move(s);
}

void Image::SetFillAmount(float f) {
    // std::clamp lets NaN through, so NaN becomes 0 before it; 1.5 becomes 1.
    fillAmount_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    rectTransform().SetSizeDelta({static_cast<float>(sprite_->width()), static_cast<float>(sprite_->height())});
}

}  // namespace zs
