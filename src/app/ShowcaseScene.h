#pragma once
// The renderer's showcase: a lamp-lit yard between walls at night, with crates, barrels,
// pillars, a lit exit sign, blinking diodes, a flickering lamp and one that fails, a
// turning alarm spot, a barrel fire with sparks and smoke, a few zombie-like figures
// walking in fixed steps, and a HUD. It stands in for the game's scenes until they draw
// through the scene walk, and is what the window test photographs.

#include <memory>
#include <vector>

#include "app/ShowcaseFigure.h"
#include "platform/engine/Ref.h"
#include "platform/render/RenderSource.h"
#include "platform/render/RenderStats.h"

namespace zs {

class Engine;
class GameObject;
class GlRenderer;
class ShowcaseWalker;

class ShowcaseScene : public RenderSource {
public:
    static constexpr const char* kSceneName = "Showcase";
    static constexpr int kFigures = 5;
    static constexpr int kBuildIndex = 90;  // clear of the game's scenes

    /// Registers the scene with the engine; `renderer` may be null (no sprites, no stats,
    /// no interpolation), as in the benchmark.
    ShowcaseScene(Engine& engine, GlRenderer* renderer);

    void Collect(Engine& engine, const FrameContext& frame, RenderList& out) override;

    /// Where the HUD's title label is drawn in a drawable of that size.
    static PixelRect LabelRect(int width, int height);

    /// The room alone: walls, floor tiles, props, lamp posts.
    static void AppendRoom(std::vector<MeshInstance>& out);

private:
    struct Particle {
        Vec3 position, velocity;
        float age = 0, life = 1, size = 0.1f;
        bool spark = false;
    };
    void Build(Engine& engine);
    void AddLights(double t, RenderList& out) const;
    void AddParticles(float dt, RenderList& out);
    void AddHud(const FrameContext& frame, double t, RenderList& out) const;

    GlRenderer* renderer_;
    std::vector<MeshInstance> room_;
    std::vector<Ref<ShowcaseWalker>> walkers_;
    std::vector<FigureLook> looks_;
    std::vector<Particle> particles_;
    unsigned seed_ = 12345;
    std::uint32_t disc_ = 0, ring_ = 0;  // sprite textures
};

}  // namespace zs
