#pragma once
// A sprite (or a plain colour rectangle when it has none) in its RectTransform. Filled
// images show fillAmount of the picture: cut horizontally, vertically or as a pie
// (Radial360) — health bars and countdown rings.

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace zs {

class Image : public Graphic {
    ZS_COMPONENT(Image)
public:
    enum class ImageType { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
    /// 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    /// Name of the sprite, empty when none.
    std::string spriteName() const { return sprite_ ? sprite_->name() : std::string(); }
    /// From the SpriteRegistry; an unknown name throws ReflectError naming it (content
    /// errors), an empty name clears the sprite.
    void SetSpriteByName(std::string name);

    /// 0..1 (clamped).
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);

    /// Resizes the rectangle to the sprite's size in pixels (one unit per pixel).
    void SetNativeSize();

private:
    std::shared_ptr<const Sprite> sprite_;
    float fillAmount_ = 1;
};

}  // namespace zs
