#pragma once
// The surface textures, generated in code at start: one layer per SurfaceKind (layer 0 is
// flat), each tileable, one RGBA texel holding all a lookup needs (one fetch per
// projection): r, g the normal's x and y in the layer's tangent space (z out of the surface,
// rebuilt from them) as 0..255, from the same height field as the detail; b the factor on
// the material's linear colour, stored halved (128 is ×1); a the gloss. The hue stays the
// material's.

#include <cstdint>
#include <vector>

#include "platform/render/Surface.h"

namespace zs {

struct SurfaceLayers {
    int size = 0;                      // texels across each square layer
    int layers = 0;
    std::vector<std::uint8_t> texels;  // layers × size × size × 4
};

class SurfaceTextures {
public:
    static constexpr int kDefaultSize = 256;
    /// `size` a power of two from 16 up. The same size always gives the same bytes.
    static SurfaceLayers Generate(int size = kDefaultSize);
};

}  // namespace zs
