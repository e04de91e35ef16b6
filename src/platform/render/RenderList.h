#pragma once
// What one frame draws, in plain data: the renderer's own draw interface. Sources (the
// scene walk over camera, lights, mesh renderers, particle systems and canvases; the
// showcase) fill it each frame; the GL passes only read it.
//
// Units and spaces: world space is left-handed (+X right, +Y up, +Z forward), metres.
// UI rectangles are window pixels of the drawable, origin top-left, y down.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Surface.h"

namespace zs {

/// Unit primitives: box 1 m cube; sphere 1 m across; capsule and cylinder 2 m tall, 1 m
/// across, along Y; plane 10 × 10 m on XZ facing +Y; quad 1 × 1 m on XY facing -Z.
enum class MeshKind : std::uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad, Count };

/// How a surface is shaded. Lit: forward lighting and fog. Unlit: its colour as is (plus
/// emission), still fogged. Transparent: lit, alpha-blended, drawn after the opaque ones
/// back to front.
enum class MaterialKind : std::uint8_t { Lit, Unlit, Transparent, Count };

struct MeshInstance {
    MeshKind mesh = MeshKind::Box;
    MaterialKind material = MaterialKind::Lit;
    Mat4 model{1.0f};
    Vec4 colour{1, 1, 1, 1};
    /// Added light, linear RGB already scaled by its intensity; lit signs and diodes.
    Vec3 emission{0, 0, 0};
    /// A MeshLibrary id; when not 0 it is drawn instead of `mesh` (its own size, metres).
    std::uint16_t asset = 0;
    /// The procedural texture over the colour (Surface.h).
    SurfaceKind surface = SurfaceKind::None;
    bool castShadows = true;
};

enum class LightKind : std::uint8_t { Directional, Point, Spot };

struct LightData {
    LightKind kind = LightKind::Point;
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};  // where the light travels (directional, spot)
    Vec3 colour{1, 1, 1};
    float intensity = 1;
    float range = 10;        // metres; nothing lit beyond (point, spot)
    float spotAngle = 30;    // full cone, degrees (spot)
    /// Casts shadow-mapped shadows (high quality): a point light's reach below it, a spot's cone.
    bool shadows = false;
};

struct CameraData {
    Mat4 cameraToWorld{1.0f};  // the camera's pose; it looks along its +Z
    float fieldOfView = 60;    // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Vec4 clearColour{0.19f, 0.30f, 0.47f, 1};
};

struct Environment {
    Vec3 ambientSky{0.25f, 0.27f, 0.32f};     // ambient from above
    Vec3 ambientGround{0.12f, 0.11f, 0.10f};  // ambient from below
    bool fog = true;
    Vec3 fogColour{0.19f, 0.30f, 0.47f};
    float fogStart = 15;  // metres from the camera
    float fogEnd = 80;
};

/// A camera-facing particle. Additive ones add light (sparks, flashes); the others blend
/// over the scene (smoke, blood).
struct Billboard {
    Vec3 position{0, 0, 0};
    float size = 0.2f;  // metres across
    Vec4 colour{1, 1, 1, 1};
    float rotation = 0;  // degrees about the view axis
    bool additive = false;
};

/// A mark laid on a surface: it multiplies what is drawn under it (a bullet hole darkens,
/// blood reddens, a blob shadow dims), so it takes the light of the surface it lies on.
enum class DecalKind : std::uint8_t { BulletHole, Blood, Blob, Count };

struct DecalData {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 1, 0};   // out of the surface
    float size = 0.1f;      // metres across
    float rotation = 0;     // radians about the normal; also varies the shape
    DecalKind kind = DecalKind::BulletHole;
    float opacity = 1;      // 0..1, falls as it fades
};

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
};

/// Image fill: a share (0..1) of the rectangle is shown, growing from the origin.
/// Horizontal origin 0 left, 1 right; vertical 0 bottom, 1 top; radial origin 0 bottom,
/// 1 right, 2 top, 3 left, turning clockwise or not.
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

using TextureId = std::uint32_t;  // 0: none (a solid colour)

struct UiQuad {
    PixelRect rect;
    Vec4 colour{1, 1, 1, 1};
    TextureId texture = 0;
    Vec4 uv{0, 0, 1, 1};  // u0, v0, u1, v1 of the texture, v0 at the top
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
};

enum class TextAlign : std::uint8_t { Left, Center, Right };
enum class TextVAlign : std::uint8_t { Top, Middle, Bottom };

struct UiText {
    // UTF-8; '\n' breaks lines. A view of the label's own text (no copy a frame): the list is
    // drawn in the frame it is collected in, before any game code could change the label.
    std::string_view text;
    PixelRect rect;
    float pixelSize = 16;
    Vec4 colour{1, 1, 1, 1};
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    Vec4 shadowColour{0, 0, 0, 0};  // drawn 1/12 of the size down-right when alpha > 0
    float squash = 1;  // glyph width over height scale: a label squeezed on x (a banner folding away)
};

using UiCommand = std::variant<UiQuad, UiText>;

struct RenderList {
    CameraData camera;
    Environment environment;
    std::vector<LightData> lights;
    std::vector<MeshInstance> meshes;
    std::vector<Billboard> billboards;
    std::vector<DecalData> decals;
    std::vector<UiCommand> ui;  // painter's order: later commands on top

    void Clear() {
        camera = {};
        environment = {};
        lights.clear();
        meshes.clear();
        billboards.clear();
        decals.clear();
        ui.clear();
    }
};

}  // namespace zs
