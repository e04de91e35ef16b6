#pragma once
// Words painted across the middle of a generated sprite, as a banner's artwork carries
// its title ("LEVEL FAILED" on the red one): one line, anti-aliased, in the UI's bold
// font through SDL2_ttf, blended over the sprite's pixels.

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/ui/Sprite.h"

namespace zs {

class SpriteCaption {
public:
    /// A copy of `base` with `text` centred on it, `pixelSize` tall. Null, and the reason
    /// in `error`, when the font cannot be opened or the line is wider than the sprite.
    static std::shared_ptr<const Sprite> Draw(const Sprite& base, const std::string& text, int pixelSize,
                                              Color color, std::string& error);
};

}  // namespace zs
