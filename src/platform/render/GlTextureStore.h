#pragma once
// Sprite textures by id: made from RGBA pixels or loaded from an image file (SDL2_image),
// once; UI quads name them by TextureId.

#include <cstdint>
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/RenderList.h"

namespace zs {

class GlTextureStore {
public:
    ~GlTextureStore();
    /// `rgba` is width × height × 4 bytes, the top row first.
    TextureId Create(int width, int height, const std::uint8_t* rgba, bool smooth = true);
    /// 0 and a log line naming the file when it cannot be read.
    TextureId Load(const std::string& path);
    void Destroy(TextureId id);
    void Clear();
    /// GL name of the texture, 0 when unknown.
    GLuint Gl(TextureId id) const;

private:
    std::unordered_map<TextureId, GLuint> textures_;
    TextureId next_ = 1;
};

}  // namespace zs
