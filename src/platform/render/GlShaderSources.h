/*
 * Holds the vertex and fragment pairs for meshes, particles and the UI. Attribute locations must
 * agree with the vertex arrays set up by the passes, and uniforms are found by name: a misspelt
 * one yields location -1, which GL silently ignores. Mesh colours are raised to 2.2, lit and
 * fogged in linear space, then tone-mapped and raised to 1/2.2; particle and UI colours skip that
 * conversion. A local light fades smoothly to nothing at its range: at half range x is 0.5, the
 * falloff 0.75, and the attenuation 0.5625 / 2, about 0.28.
 */
#pragma once
// GLSL 3.30 core sources of the renderer's programs, kept as C++ string constants so the
// executable needs no files beside it.

namespace zs::shaders {

// Meshes: per-vertex position and normal; per-instance model matrix, colour, emission.
inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColour;
layout(location = 7) in vec4 iEmission;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
uniform mat4 uViewProjection;
uniform vec3 uFogColour;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColour;  // linear rgb, alpha
out vec4 vEmission;
flat out vec3 vFogLinear;
// Once per vertex rather than per pixel: pow is dear on software renderers.
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    vColour = vec4(toLinear(iColour.rgb), iColour.a);
    vFogLinear = toLinear(uFogColour);
    vEmission = iEmission;
    gl_Position = uViewProjection * world;
}
)";

// Forward lighting in linear space: hemisphere ambient, one sun, up to 16 point / spot
// lights with a smooth range falloff, a little specular, distance fog, filmic tone curve.
inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColour;
in vec4 vEmission;
flat in vec3 vFogLinear;
out vec4 fragColour;
const int kMaxLights = 16;
uniform vec3 uCamera;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uSunDirection;   // towards the sun
uniform vec3 uSunColour;      // linear, times intensity; 0 without a sun
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];   // xyz, range
uniform vec4 uLightColour[kMaxLights];     // linear rgb × intensity, w: 1 point, 2 spot
uniform vec4 uLightDirection[kMaxLights];  // travel direction, cos of the half cone
uniform vec2 uFog;                          // start, end; end <= start: no fog
// x^32 by squaring: the specular lobe without a pow per light.
float lobe(float x) { x *= x; x *= x; x *= x; x *= x; return x * x; }
vec3 tone(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }
void main() {
    vec3 albedo = vColour.rgb;
    vec3 n = normalize(vNormal);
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
            vec3 c = uLightColour[i].rgb * att;
            diffuse += c * lambert;
            specular += c * lobe(max(dot(n, normalize(l + toEye)), 0.0)) * step(0.0, lambert);
        }
        light = albedo * diffuse + specular * 0.25;
    }
    light += vEmission.rgb;
    if (uFog.y > uFog.x) {
        float f = clamp((length(uCamera - vWorld) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0);
        light = mix(light, vFogLinear, f * f * (3.0 - 2.0 * f));
    }
    fragColour = vec4(pow(tone(light), vec3(1.0 / 2.2)), vColour.a);
}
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
out vec2 vCorner;
out vec4 vColour;
void main() {
    float c = cos(iRotationAdditive.x), s = sin(iRotationAdditive.x);
    vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y) * iPositionSize.w;
    vec3 world = iPositionSize.xyz + uRight * r.x + uUp * r.y;
    vCorner = aCorner * 2.0;
    // Premultiplied: an additive particle writes no alpha, so it only adds light.
    vColour = vec4(iColour.rgb * iColour.a, iRotationAdditive.y > 0.5 ? 0.0 : iColour.a);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The corner coordinate runs from -1 to 1 across the quad, so r2 is the squared distance from the
// centre in units of the radius, and everything outside the inscribed circle is discarded. The
// weight k is 1 at the centre and reaches 0 at the rim with no visible edge; halfway out r2 is
// 0.25 and k is 0.5625. It scales all four channels, because the colour arrives premultiplied and
// rgb and alpha must shrink together: an alpha of 0.8 becomes 0.45 there. An additive particle's
// alpha of 0 stays 0, so it still only adds.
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
