/*
 * Computes the surface textures in code, one square RGBA layer for each surface kind. Generate
 * walks the texels of a layer and asks Make for colour factor, height and gloss, then goes over
 * the layer again to turn the heights into normals. Make builds its patterns from hashed noise and
 * grid distances, with fixed seeds and no stored state, so the same size gives the same texels. In
 * the result red and green hold the normal, blue half the mean colour factor and alpha the gloss.
 */
#include "platform/render/SurfaceTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Math.h"

namespace zs {
namespace {

std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float Rand01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    // Keeps 24 bits because a float holds such integers exactly; the result can reach both 0 and
    // 1.
    return static_cast<float>(Hash(x, y, seed) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

// Has zero slope at t = 0 and t = 1, so neighbouring noise cells join without a crease.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Value noise on a lattice of `period` cells across the unit square, wrapping at its edges.
float Noise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
    auto at = [&](int i, int j) {
        // The double modulo also brings negative cells into range: with a period of 4, -1 becomes
        // 3 and 4 becomes 0. The last column thus blends into the first and the noise repeats
        // without a seam.
        const auto wi = static_cast<std::uint32_t>(((i % period) + period) % period);
        const auto wj = static_cast<std::uint32_t>(((j % period) + period) % period);
        return Rand01(wi, wj, seed);
    };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

// Octaves of noise from `period` cells up, 0..1.
float Fbm(float u, float v, int period, int octaves, std::uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        // Doubling the cells keeps the period a whole number, so each octave still wraps at the
        // edges; the changed seed gives each its own pattern.
        sum += Noise(u, v, period << o, seed + static_cast<std::uint32_t>(o) * 101u) * amp;
        norm += amp;
        amp *= 0.5f;
    }
    // Dividing by the summed weights brings the result back to 0..1: three octaves weigh 0.5 +
    // 0.25 + 0.125 = 0.875. At least one octave is needed, or this divides 0 by 0.
    return sum / norm;
}

struct Texel {
    Vec3 factor{1, 1, 1};  // on the linear colour (its mean is kept)
    float height = 0.5f;   // 0..1
    float gloss = 0.5f;
};

// Distance (in cells) to the nearest edge of a grid of `cells` across the unit square.
float EdgeDistance(float u, float v, int cells) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const float fx = x - std::floor(x), fy = y - std::floor(y);
    return std::min({fx, 1 - fx, fy, 1 - fy});
}

Texel Make(SurfaceKind kind, float u, float v, int size) {
    Texel t;
    switch (kind) {
        case SurfaceKind::None:
            break;
        case SurfaceKind::Concrete: {
            const float n = Fbm(u, v, 4, 6, 11);
            const float pits = std::max(0.0f, Noise(u, v, 64, 12) - 0.78f) * 4;
            const float stain = Fbm(u, v, 2, 3, 13);
            t.height = n * 0.8f - pits * 0.5f;
            const float f = 0.78f + 0.42f * n - pits * 0.35f - (stain - 0.5f) * 0.25f;
            t.factor = Vec3(f * 1.02f, f, f * 0.96f);
            t.gloss = 0.25f + 0.2f * n;
            break;
        }
        case SurfaceKind::Tiles: {
            const int cells = 2;
            const float edge = EdgeDistance(u, v, cells) * static_cast<float>(size) / cells;  // texels
            // 0 in the grout line, 1 on the tile's face. The width is set in texels and so does
            // not grow with the texture: up to 1.5 texels from the edge is pure grout, from 3.5 on
            // pure tile.
            const float grout = std::clamp((edge - 1.5f) / 2.0f, 0.0f, 1.0f);
            const auto tx = static_cast<std::uint32_t>(u * cells), ty = static_cast<std::uint32_t>(v * cells);
            const float tone = 0.92f + 0.16f * Rand01(tx, ty, 21);
            const float speckle = Fbm(u, v, 32, 3, 22);
            t.height = 0.3f + 0.7f * grout;
            const float f = grout * (tone + (speckle - 0.5f) * 0.18f) + (1 - grout) * 0.45f;
            t.factor = Vec3(f);
            t.gloss = 0.2f + 0.8f * grout;
            break;
        }
        case SurfaceKind::Asphalt: {
            const float grain = Noise(u, v, 128, 31);
            const float stones = std::max(0.0f, Noise(u, v, 96, 32) - 0.7f) * 3;
            // Folding the noise at 0.5 turns its middle contour into a ridge of height 1. Only the
            // crest becomes a crack: it starts above 0.965, that is for noise between 0.4825 and
            // 0.5175, and is full from about 0.998.
            const float ridge = 1 - std::abs(Fbm(u, v, 3, 4, 33) * 2 - 1);
            const float crack = std::clamp((ridge - 0.965f) * 30, 0.0f, 1.0f);
            const float wear = Fbm(u, v, 2, 3, 34);
            t.height = 0.5f + (grain - 0.5f) * 0.5f + stones * 0.3f - crack * 0.4f;
            const float f = (0.8f + 0.35f * grain + stones * 0.5f) * (0.85f + 0.3f * wear) * (1 - 0.35f * crack);
            t.factor = Vec3(f);
            t.gloss = 0.15f;
            break;
        }
        case SurfaceKind::Wood: {
            const int planks = 4;
            const float y = v * planks;
            const auto plank = static_cast<std::uint32_t>(y);
            const float across = y - std::floor(y);
            // 0 in the joint between planks, 1 from 1.5 texels inwards; it lowers, darkens and
            // dulls the joint below.
            const float gap = std::clamp(std::min(across, 1 - across) * static_cast<float>(size) / planks / 1.5f, 0.0f, 1.0f);
            const float offset = Rand01(plank, 0, 41);
            // The plank number shifts the seed, so the grain does not run on across a joint.
            const float warp = Fbm(u, v, 4, 3, 42 + plank);
            const float rings = 0.5f + 0.5f * std::sin((across * 9 + warp * 6 + offset * 20) * 3.14159f);
            const float fine = Noise(u + offset, v, 64, 43);
            const float tone = 0.85f + 0.3f * offset;
            t.height = 0.6f * gap + 0.1f * rings + 0.05f * fine;
            const float f = tone * (0.8f + 0.25f * rings + 0.1f * fine) * (0.35f + 0.65f * gap);
            t.factor = Vec3(f * 1.05f, f, f * 0.92f);
            t.gloss = 0.4f * gap;
            break;
        }
        case SurfaceKind::Metal: {
            const float brushed = Noise(u * 0.03125f, v, 128, 51) * 0.6f + Noise(u, v, 16, 52) * 0.4f;
            // 1 on the panel, falling to 0 over the last 1.2 texels before its edge.
            const float seam = std::clamp(EdgeDistance(u, v, 2) * static_cast<float>(size) / 2 / 1.2f, 0.0f, 1.0f);
            const float dent = Fbm(u, v, 4, 3, 53);
            t.height = 0.5f + (brushed - 0.5f) * 0.2f + (dent - 0.5f) * 0.3f - (1 - seam) * 0.4f;
            const float f = (0.9f + 0.2f * brushed) * (0.6f + 0.4f * seam);
            t.factor = Vec3(f);
            t.gloss = 0.6f + 0.4f * brushed;
            break;
        }
        case SurfaceKind::Skin: {
            const float blotch = Fbm(u, v, 3, 4, 61);
            const float pores = Noise(u, v, 96, 62);
            // Only pore noise above 0.8 dents the height, by at most 0.3.
            t.height = 0.5f + (blotch - 0.5f) * 0.4f - std::max(0.0f, pores - 0.8f) * 1.5f;
            const float f = 0.9f + 0.2f * blotch;
            t.factor = Vec3(f * (1.0f + 0.06f * (blotch - 0.5f)), f, f * (1.0f - 0.05f * (blotch - 0.5f)));
            t.gloss = 0.3f + 0.2f * blotch;
            break;
        }
        case SurfaceKind::Cloth: {
            const float threads = 48;
            const float a = 0.5f + 0.5f * std::sin(u * threads * 6.28318f);
            const float b = 0.5f + 0.5f * std::sin(v * threads * 6.28318f);
            // A checkerboard with two squares to each thread period, 96 across the texture, picks
            // which of the two thread directions lies on top.
            const bool over = (static_cast<int>(u * threads * 2) + static_cast<int>(v * threads * 2)) % 2 == 0;
            const float weave = over ? a : b;
            const float fuzz = Noise(u, v, 64, 71);
            const float wear = Fbm(u, v, 4, 3, 72);
            t.height = 0.3f + 0.5f * weave + 0.2f * fuzz;
            const float f = (0.78f + 0.3f * weave + 0.1f * fuzz) * (0.9f + 0.2f * wear);
            t.factor = Vec3(f);
            t.gloss = 0.1f;
            break;
        }
        case SurfaceKind::Plaster: {
            const float n = Fbm(u, v, 4, 5, 81);
            const float trowel = Noise(u * 0.25f, v, 16, 82);
            t.height = 0.5f + (n - 0.5f) * 0.5f + (trowel - 0.5f) * 0.2f;
            const float f = 0.88f + 0.18f * n + 0.06f * trowel;
            t.factor = Vec3(f);
            t.gloss = 0.3f;
            break;
        }
        case SurfaceKind::Count:
            break;
    }
    return t;
}

// Clamping first keeps the cast in range, and adding 0.5 rounds to nearest: 0.5 becomes 128.
std::uint8_t Byte(float x) { return static_cast<std::uint8_t>(std::clamp(x, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SurfaceLayers SurfaceTextures::Generate(int size) {
    SurfaceLayers out;
    out.size = size = std::max(16, size);
    out.layers = Surfaces::kCount;
    const std::size_t layerBytes = static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4;
    out.texels.resize(layerBytes * static_cast<std::size_t>(out.layers));
    // One buffer serves all layers; the first pass overwrites the whole of it before the second
    // reads it.
    std::vector<float> height(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int layer = 0; layer < out.layers; ++layer) {
        const auto kind = static_cast<SurfaceKind>(layer);
        std::uint8_t* texel = out.texels.data() + layerBytes * static_cast<std::size_t>(layer);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
                const Texel t = Make(kind, u, v, size);
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
                height[i] = t.height;
                // Half the mean is stored so that factors up to 2 fit in a byte: 1 becomes 128,
                // and a reader has to double the value.
                texel[i * 4 + 2] = Byte((t.factor.r + t.factor.g + t.factor.b) / 3 * 0.5f);
                texel[i * 4 + 3] = Byte(t.gloss);
            }
        // Normals from the height's slopes, wrapping like the texture; a rise of 1 over the
        // whole height range is 4 texels of slope at full strength.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                auto h = [&](int i, int j) {
                    return height[static_cast<std::size_t>(((j + size) % size) * size + ((i + size) % size))];
                };
                // Needs the finished heights on both sides, hence the second pass. If they differ
                // by 0.5 along x and not along y, dx is 1, the normal tilts by 45 degrees and red
                // becomes 37.
                const float dx = (h(x + 1, y) - h(x - 1, y)) * 0.5f * 4.0f;
                const float dy = (h(x, y + 1) - h(x, y - 1)) * 0.5f * 4.0f;
                const Vec3 n = glm::normalize(Vec3(-dx, -dy, 1));
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x);
                // A flat spot stores 128 in both channels. The normal's z is left out; it is
                // always positive, so it can be rebuilt from x and y.
                texel[i * 4 + 0] = Byte(n.x * 0.5f + 0.5f);
                texel[i * 4 + 1] = Byte(n.y * 0.5f + 0.5f);
            }
    }
    return out;
}

}  // namespace zs
