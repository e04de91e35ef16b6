/*
 * Turns pixels or image files into GL textures and hands out ids that stand for them. Load
 * converts a file to RGBA and passes it to Create. Ids count upwards and Destroy and Clear do not
 * rewind them, so a stale id resolves to 0 and not to a newer texture. The destructor deletes
 * through GL, so the context must still be current then.
 */
#include "platform/render/GlTextureStore.h"

#include <SDL2/SDL_image.h>

#include "platform/engine/Log.h"
#include "platform/render/GlSampling.h"

namespace zs {

GlTextureStore::~GlTextureStore() { Clear(); }

TextureId GlTextureStore::Create(int width, int height, const std::uint8_t* rgba, bool smooth) {
    if (width <= 0 || height <= 0 || !rgba) return 0;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    SetClampedSampling(filter);
    const TextureId id = next_++;
    textures_[id] = t;
    return id;
}

TextureId GlTextureStore::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Errorf("texture {} cannot be read: {}", path, IMG_GetError());
        return 0;
    }
    // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory as
    // R, G, B, A, the order Create uploads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Errorf("texture {} cannot be converted: {}", path, SDL_GetError());
        return 0;
    }
    TextureId id = 0;
    // Create takes no row stride, so rows must carry no padding: a 100-pixel row has to be exactly
    // 400 bytes.
    if (rgba->pitch == rgba->w * 4 && SDL_LockSurface(rgba) == 0) {
        id = Create(rgba->w, rgba->h, static_cast<const std::uint8_t*>(rgba->pixels));
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return id;
}

void GlTextureStore::Destroy(TextureId id) {
    if (auto it = textures_.find(id); it != textures_.end()) {
        glDeleteTextures(1, &it->second);
        textures_.erase(it);
    }
}

void GlTextureStore::Clear() {
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
    textures_.clear();
}

GLuint GlTextureStore::Gl(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? 0 : it->second;
}

}  // namespace zs
