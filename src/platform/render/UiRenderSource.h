#pragma once
// The UI walk: every enabled root canvas, lowest sort order first (later-made on top among
// equals), its tree in pre-order; each active Image becomes a quad (sprite, colour × tint ×
// group alpha, fill) and each Text a label, in window pixels. Sprites become textures
// through `textureOf` once per sprite; without it images draw as their colour.

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderSource.h"

namespace zs {

class Canvas;
class Sprite;
class Transform;

class UiRenderSource : public RenderSource {
public:
    using TextureMaker = std::function<TextureId(const Sprite&)>;
    explicit UiRenderSource(TextureMaker textureOf = {}) : textureOf_(std::move(textureOf)) {}

    void Collect(Engine& engine, const FrameContext& frame, RenderList& out) override;

private:
    void Walk(const Transform& t, float height, RenderList& out);
    TextureId TextureOf(const std::shared_ptr<const Sprite>& sprite);

    TextureMaker textureOf_;
    struct Made {
        std::weak_ptr<const Sprite> sprite;  // an id is reused only while its sprite lives
        TextureId id = 0;
    };
    std::unordered_map<const Sprite*, Made> textures_;
    std::vector<const Canvas*> roots_;  // this frame's root canvases, kept for its room
};

}  // namespace zs
