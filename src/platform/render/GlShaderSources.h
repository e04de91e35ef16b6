/*
 * Pairs a vertex and a fragment stage for each kind of drawing; the outputs of one and inputs of
 * the other link by name, so they are renamed together. The mesh stages must be built with the
 * same TRIPLANAR value, since vTexToWorld exists only when it is 1, and their kSurfaces must agree
 * because they share uSurface. The #ifndef defaults follow #version, which has to come first, so a
 * variant's defines belong between the two. ZS_GLSL_TONE is spliced into the mesh and resolve
 * fragment stages, and uDisplay decides whether the mesh stage applies it.
 */
#pragma once
// GLSL 3.30 core sources of the renderer's programs, kept as C++ string constants so the
// executable needs no files beside it.

namespace zs::shaders {

// The frame's tone curve and sRGB encoding (ToneMap.h has the same in C++).
#define ZS_GLSL_TONE \
    "vec3 tone(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }\n" \
    "vec3 srgb(vec3 c) { return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c)); }\n"

// Meshes: per-vertex position and normal; per-instance model matrix, colour, emission,
// normal matrix (its first column's w: the surface layer). The texture space is world
// space for floors and walls, the object's own scaled space for what moves (Surface.h).
inline constexpr const char* kMeshVertex = R"(#version 330 core
#ifndef TRIPLANAR
#define TRIPLANAR 1
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColour;
layout(location = 7) in vec4 iEmission;
layout(location = 8) in vec4 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
const int kSurfaces = 9;
uniform mat4 uViewProjection;
uniform vec3 uFogColour;
uniform vec4 uSurface[kSurfaces];  // repeats per metre, 1 world space, bump, gloss
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;  // linear rgb, alpha
out vec4 vEmission;
out vec3 vTexPos;     // in repeats of the texture
out vec3 vTexNormal;  // the normal in texture space
flat out int vSurface;
#if TRIPLANAR
flat out mat3 vTexToWorld;  // low quality bends no normals of moving things: fewer outputs
#endif
flat out vec3 vFogLinear;
// Once per vertex rather than per pixel: pow is dear on software renderers.
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1, iNormal2) * aNormal;
    vSurface = clamp(int(iNormal0.w + 0.5), 0, kSurfaces - 1);
    vec4 s = uSurface[vSurface];
    if (s.y > 0.5) {
        vTexPos = world.xyz * s.x;
        vTexNormal = vNormal;
#if TRIPLANAR
        vTexToWorld = mat3(1.0);
#endif
    } else {
        vec3 scale = max(vec3(length(iModel0.xyz), length(iModel1.xyz), length(iModel2.xyz)), vec3(1e-4));
        vTexPos = aPosition * scale * s.x;
        vTexNormal = aNormal / scale;
#if TRIPLANAR
        vTexToWorld = mat3(iModel0.xyz / scale.x, iModel1.xyz / scale.y, iModel2.xyz / scale.z);
#endif
    }
    vColour = vec4(toLinear(iColour.rgb), iColour.a);
    vFogLinear = toLinear(uFogColour);
    vEmission = iEmission;
    gl_Position = uViewProjection * world;
}
)";

// Forward lighting in linear space: hemisphere ambient, one sun, up to 16 point / spot
// lights with a smooth range falloff and, for up to 4, a shadow map; a little specular;
// the surface texture (triplanar, or its main projection alone at low quality) over the
// colour with its normal; distance fog. uDisplay 1: tone-mapped and sRGB-encoded here (the
// window's buffer); 0: linear out, for the resolve pass to do once. Built twice, with
// SHADOWS and TRIPLANAR defined 0 or 1 (GlMeshPass::BuildVariant): a software rasteriser runs both
// sides of a branch, so what low quality does not use must not be in its program.
inline constexpr const char* kMeshFragment = R"(#version 330 core
#ifndef SHADOWS
#define SHADOWS 1
#endif
#ifndef TRIPLANAR
#define TRIPLANAR 1
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec4 vEmission;
in vec3 vTexPos;
in vec3 vTexNormal;
flat in int vSurface;
#if TRIPLANAR
flat in mat3 vTexToWorld;
#endif
flat in vec3 vFogLinear;
out vec4 fragColour;
const int kMaxLights = 16;
const int kMaxShadows = 4;
const int kSurfaces = 9;
uniform vec3 uCamera;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColour;      // linear, times intensity; 0 without a sun
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];   // xyz, range
uniform vec4 uLightColour[kMaxLights];     // linear rgb × intensity, w: 1 point, 2 spot
uniform vec4 uLightDirection[kMaxLights];  // travel direction, cos of the half cone
uniform int uLightShadow[kMaxLights];      // its shadow map, -1 none
uniform vec2 uFog;                          // start, end; end <= start: no fog
uniform vec4 uSurface[kSurfaces];
uniform sampler2DArray uSurfaceMap;  // normal xy, colour factor / 2, gloss
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix[kMaxShadows];   // world to atlas uv and depth
uniform vec4 uShadowRect[kMaxShadows];     // the light's tile in the atlas
uniform vec2 uShadowTexel;
uniform int uDisplay;
// x^32 by squaring: the specular lobe without a pow per light.
float lobe(float x) { x *= x; x *= x; x *= x; x *= x; return x * x; }
)" ZS_GLSL_TONE R"(
float shadowAt(int s, vec3 p) {
    vec4 q = uShadowMatrix[s] * vec4(p, 1.0);
    if (q.w <= 0.0) return 1.0;
    q.xyz /= q.w;
    vec4 r = uShadowRect[s];
    if (q.x <= r.x || q.y <= r.y || q.x >= r.z || q.y >= r.w || q.z >= 1.0) return 1.0;
    vec2 o = uShadowTexel * 0.75;
    return 0.25 * (texture(uShadowMap, vec3(q.xy + vec2(-o.x, -o.y), q.z)) +
                   texture(uShadowMap, vec3(q.xy + vec2(o.x, -o.y), q.z)) +
                   texture(uShadowMap, vec3(q.xy + vec2(-o.x, o.y), q.z)) +
                   texture(uShadowMap, vec3(q.xy + vec2(o.x, o.y), q.z)));
}
void main() {
    vec3 albedo = vColour.rgb;
    vec3 geometric = normalize(vNormal);
    vec3 n = geometric;
    float gloss = 1.0;
    if (vSurface > 0) {
        vec4 s = uSurface[vSurface];
        float layer = float(vSurface);
        vec3 nt = normalize(vTexNormal);
        vec3 a = abs(nt);
        vec4 texel;
        vec3 bent;
#if !TRIPLANAR
        {
            vec2 uv;
            int axis = a.x >= a.y && a.x >= a.z ? 0 : a.y >= a.z ? 1 : 2;
            uv = axis == 0 ? vTexPos.zy : axis == 1 ? vTexPos.xz : vTexPos.xy;
            texel = texture(uSurfaceMap, vec3(uv, layer));
            vec2 t = (texel.xy * 2.0 - 1.0) * s.z;
            bent = axis == 0 ? vec3(nt.x, nt.y + t.y, nt.z + t.x)
                 : axis == 1 ? vec3(nt.x + t.x, nt.y, nt.z + t.y)
                             : vec3(nt.x + t.x, nt.y + t.y, nt.z);
        }
#else
        {
            vec3 w = a * a;
            w *= w;
            w /= w.x + w.y + w.z;
            vec2 uvX = vTexPos.zy, uvY = vTexPos.xz, uvZ = vTexPos.xy;
            vec4 x = texture(uSurfaceMap, vec3(uvX, layer));
            vec4 y = texture(uSurfaceMap, vec3(uvY, layer));
            vec4 z = texture(uSurfaceMap, vec3(uvZ, layer));
            texel = x * w.x + y * w.y + z * w.z;
            vec2 tX = (x.xy * 2.0 - 1.0) * s.z;
            vec2 tY = (y.xy * 2.0 - 1.0) * s.z;
            vec2 tZ = (z.xy * 2.0 - 1.0) * s.z;
            bent = nt + vec3(0.0, tX.y, tX.x) * w.x + vec3(tY.x, 0.0, tY.y) * w.y + vec3(tZ.x, tZ.y, 0.0) * w.z;
        }
#endif
        albedo *= texel.z * 2.0;
        gloss = texel.w * s.w;
#if TRIPLANAR
        n = normalize(vTexToWorld * normalize(bent));
#else
        if (s.y > 0.5) n = normalize(bent);
#endif
    }
    vec3 toEye = normalize(uCamera - vWorld);
    vec3 light;
    if (vEmission.w > 0.5) {
        light = albedo;
    } else {
        vec3 diffuse = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vec3 specular = vec3(0.0);
        float sun = max(dot(n, uSunDirection), 0.0);
        diffuse += uSunColour * sun;
        specular += uSunColour * lobe(max(dot(n, normalize(uSunDirection + toEye)), 0.0)) * step(0.0, sun);
        // Shadow lookups a little off the surface along its geometric normal: no acne.
#if SHADOWS
        vec3 shadowPos = vWorld + geometric * 0.04;
#endif
        for (int i = 0; i < uLightCount; ++i) {
            vec3 d = uLightPosition[i].xyz - vWorld;
            float dist = length(d);
            if (dist >= uLightPosition[i].w) continue;  // most pixels are out of most lights' reach
            vec3 l = d / max(dist, 1e-4);
            float x = dist / uLightPosition[i].w;
            float falloff = clamp(1.0 - x * x, 0.0, 1.0);
            float att = falloff * falloff / (1.0 + 4.0 * x * x);
            if (uLightColour[i].w > 1.5) {
                float cosOuter = uLightDirection[i].w;
                float cosInner = mix(cosOuter, 1.0, 0.25);
                att *= smoothstep(cosOuter, cosInner, dot(-l, uLightDirection[i].xyz));
            }
            float lambert = max(dot(n, l), 0.0);
#if SHADOWS
            if (uLightShadow[i] >= 0 && lambert > 0.0 && att > 0.0) att *= shadowAt(uLightShadow[i], shadowPos);
#endif
            vec3 c = uLightColour[i].rgb * att;
            diffuse += c * lambert;
            specular += c * lobe(max(dot(n, normalize(l + toEye)), 0.0)) * step(0.0, lambert);
        }
        light = albedo * diffuse + specular * 0.25 * gloss;
    }
    light += vEmission.rgb;
    if (uFog.y > uFog.x) {
        float f = clamp((length(uCamera - vWorld) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        light = mix(light, vFogLinear, f * f * (3.0 - 2.0 * f));
    }
    fragColour = vec4(uDisplay != 0 ? srgb(tone(light)) : light, vColour.a);
}
)";

// Shadow maps: depth only, the same instances from the light.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0)); }
)";

// Empty because the rasteriser writes depth from gl_Position by itself; colour and alpha are not
// read, so a see-through instance drawn here casts a solid shadow. The vertex stage reads
// locations 0 and 2 to 5 just as kMeshVertex does, so the same vertex layout serves both, and a
// location moved in one must move in the other. The depth is used by shadowAt in kMeshFragment,
// which averages four comparisons 0.75 texel off centre: with three lit and one dark, unfiltered,
// the light keeps 0.75 of its strength. Points outside the light's tile count as lit, so
// neighbouring tiles in the atlas are not read by mistake.
inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Decals: a square on the surface around its normal; the shape drawn in the shader. The
// output multiplies the colour under it (1: unchanged).
inline constexpr const char* kDecalVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;          // -0.5 .. 0.5
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iNormalRotation;
layout(location = 3) in vec2 iKindOpacity;
uniform mat4 uViewProjection;
out vec2 vLocal;
flat out vec3 vKind;  // kind, opacity, shape seed
void main() {
    vec3 n = normalize(iNormalRotation.xyz);
    vec3 t = normalize(abs(n.y) < 0.9 ? cross(vec3(0.0, 1.0, 0.0), n) : cross(vec3(1.0, 0.0, 0.0), n));
    vec3 b = cross(n, t);
    float c = cos(iNormalRotation.w), s = sin(iNormalRotation.w);
    vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * iPositionSize.w;
    vLocal = aCorner * 2.0;
    vKind = vec3(iKindOpacity, iNormalRotation.w);
    gl_Position = uViewProjection * vec4(iPositionSize.xyz + t * r.x + b * r.y, 1.0);
}
)";

// vLocal runs from -1 to 1 over the quad, so r is 1 at the edge midpoints and the corners are cut
// away. The kind arrives as a float and is split at 0.5 and 1.5: 0 is a hole, 1 blood, and 2 or
// more a contact shadow. The seed is the decal's rotation, so equal rotations of one kind give
// equal shapes. The output is a factor for multiplying blending, so zero cover must give white. A
// contact shadow at r = 0.5 has k = 0.75 and cover 0.5625; with opacity 0.8 that is 0.45, and the
// surface keeps 0.55 of its colour.
inline constexpr const char* kDecalFragment = R"(#version 330 core
in vec2 vLocal;
flat in vec3 vKind;
out vec4 fragColour;
float hash(float x) { return fract(sin(x * 91.345) * 47453.5453); }
void main() {
    float r = length(vLocal);
    if (r >= 1.0) discard;
    float angle = atan(vLocal.y, vLocal.x);
    float seed = vKind.z;
    vec3 tint;
    float cover;
    if (vKind.x < 0.5) {
        // A bullet hole: a black core, a scorched ring, short cracks.
        float crack = 0.12 * max(0.0, sin(angle * 5.0 + seed * 3.0)) * max(0.0, sin(angle * 3.0 - seed));
        float ring = smoothstep(0.75 + crack * 2.0, 0.35, r);
        float core = smoothstep(0.32, 0.22, r);
        tint = mix(vec3(0.45, 0.42, 0.40), vec3(0.03), core);
        cover = max(ring * 0.8, core);
    } else if (vKind.x < 1.5) {
        // Blood: a lobed splat and a few drops around it.
        float lobes = 0.55 + 0.12 * sin(angle * 5.0 + seed * 7.0) + 0.08 * sin(angle * 9.0 + seed * 3.0)
                    + 0.05 * sin(angle * 17.0 + seed);
        cover = smoothstep(lobes + 0.04, lobes - 0.04, r);
        for (int i = 0; i < 5; ++i) {
            float fi = float(i) + seed;
            vec2 c = vec2(cos(fi * 2.3), sin(fi * 2.3)) * (0.6 + 0.3 * hash(fi));
            cover = max(cover, smoothstep(0.09, 0.05, length(vLocal - c) / (0.5 + hash(fi + 1.0))));
        }
        tint = mix(vec3(0.30, 0.015, 0.01), vec3(0.12, 0.005, 0.005), smoothstep(0.0, 0.5, 0.5 - r * 0.5));
    } else {
        // A contact shadow: dark in the middle, nothing at the rim.
        float k = 1.0 - r * r;
        cover = k * k;
        tint = vec3(0.0);
    }
    fragColour = vec4(mix(vec3(1.0), tint, clamp(cover * vKind.y, 0.0, 1.0)), 1.0);
}
)";

// The end of a high-quality frame: the linear scene tone-mapped and sRGB-encoded, once.
inline constexpr const char* kResolveVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The vertex stage turns ids 0, 1 and 2 into corners (-1,-1), (3,-1) and (-1,3): one triangle
// larger than the window, with no buffer and no diagonal seam. Over the visible part vUv runs from
// 0 to 1, so with a scene texture of the window's size each pixel reads its own texel. A scene
// value of 1.0 becomes 2.54 / 3.16, about 0.80, in tone and about 0.91 after srgb. The clamp in
// tone also matters to srgb, whose pow needs input that is not negative. Scene alpha is dropped
// and 1 written, so blending leftovers do not reach the window.
inline constexpr const char* kResolveFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColour;
)" ZS_GLSL_TONE R"(
void main() { fragColour = vec4(srgb(tone(max(texture(uScene, vUv).rgb, vec3(0.0)))), 1.0); }
)";

// Particles: a unit quad spread along the camera's right and up; a soft round spot.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;           // -0.5 .. 0.5
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColour;
layout(location = 3) in vec2 iRotationAdditive; // radians, 1 when additive
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
uniform int uLinear;  // 1: into the linear scene buffer (colours are sRGB)
out vec2 vCorner;
out vec4 vColour;
void main() {
    float c = cos(iRotationAdditive.x), s = sin(iRotationAdditive.x);
    vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * iPositionSize.w;
    vec3 world = iPositionSize.xyz + uRight * r.x + uUp * r.y;
    vCorner = aCorner * 2.0;
    // Premultiplied: an additive particle writes no alpha, so it only adds light.
    vec3 rgb = uLinear != 0 ? pow(max(iColour.rgb, vec3(0.0)), vec3(2.2)) : iColour.rgb;
    vColour = vec4(rgb * iColour.a, iRotationAdditive.y > 0.5 ? 0.0 : iColour.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The falloff scales all four channels, because the colour is already multiplied by alpha; fading
// alpha alone would leave a bright rim. Take a white particle with alpha 0.8 at half the radius:
// r2 is 0.25, k is 0.5625, and the colour becomes 0.45. A blended particle also has alpha 0.45, so
// premultiplied blending keeps 0.55 of what lies behind; an additive one has alpha 0 and keeps all
// of it, which is how both kinds share one draw. No encoding happens here: the vertex stage has
// already chosen linear or sRGB through uLinear, which must match the buffer being drawn into.
inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 >= 1.0) discard;
    float k = (1.0 - r2) * (1.0 - r2);
    fragColour = vColour * k;
}
)";

// UI: window pixels, top-left origin. params: local x / y in the rectangle (y up), fill
// amount, and a code: bit 0 the texture is a coverage mask (glyph atlas), bit 1 radial
// fill, bit 2 clockwise, bits 3-4 the radial origin.
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColour;
out vec4 vParams;
void main() {
    vUv = aUv;
    vColour = aColour;
    vParams = aParams;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The code is interpolated like the other params, so every corner of a quad must carry the same
// value; adding 0.5 guards the cast against rounding. Origins 0 to 3 start the fill at the bottom,
// right, top and left. A pixel's angle from there, as a fraction of a turn, is kept up to the fill
// amount. Code 22 is radial, clockwise, from the top: with fill 0.25 a pixel straight below is at
// 0.5 and goes, one to the left is at 0.75 and goes, and the upper right quarter stays. A fill of
// 1 skips the test. Masks take coverage from red alone.
inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColour;
in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColour;
const float kTau = 6.28318530718;
void main() {
    int code = int(vParams.w + 0.5);
    if ((code & 2) != 0 && vParams.z < 1.0) {
        vec2 p = vParams.xy - vec2(0.5);
        int origin = (code >> 3) & 3;
        vec2 o = origin == 0 ? vec2(0.0, -1.0) : origin == 1 ? vec2(1.0, 0.0) : origin == 2 ? vec2(0.0, 1.0) : vec2(-1.0, 0.0);
        float turn = (atan(p.y, p.x) - atan(o.y, o.x)) / kTau;
        if ((code & 4) != 0) turn = -turn;
        if (fract(turn + 1.0) > vParams.z) discard;
    }
    vec4 t = texture(uTexture, vUv);
    fragColour = (code & 1) != 0 ? vec4(vColour.rgb, vColour.a * t.r) : vColour * t;
}
)";

}  // namespace zs::shaders
