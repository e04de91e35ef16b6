/*
 * Draws batches of instanced meshes, either lit into the colour target or as depth alone. Init
 * builds two lit programs, a depth program, the surface textures and the mesh buffers. Draw and
 * DrawDepth both bring library meshes up to date, upload their instance data into one shared
 * buffer, then bind and draw batch by batch. The order matters: mesh uploads change the bound
 * array buffer, so they have to come before the instance upload whose binding BindBatch relies on.
 */
#include "platform/render/GlMeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/render/GlShaderSources.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/SurfaceTextures.h"

namespace zs {
namespace {

// Approximates sRGB decoding with a 2.2 power; the clamp is there because pow of a negative base
// is undefined.
Vec3 ToLinear(Vec3 c) { return glm::pow(glm::max(c, Vec3(0)), Vec3(2.2f)); }

}  // namespace

bool GlMeshPass::BuildVariant(Variant& v, bool full) {
    // The defines go after the #version line, which must stay first.
    const char* defines = full ? "#define SHADOWS 1\n#define TRIPLANAR 1\n" : "#define SHADOWS 0\n#define TRIPLANAR 0\n";
    std::string vertex = shaders::kMeshVertex, fragment = shaders::kMeshFragment;
    // The insertion point is just past the first newline, so the source's first line stays whole
    // and the defines take effect for everything after it.
    for (std::string* src : {&vertex, &fragment}) src->insert(src->find('\n') + 1, defines);
    v.program = GlProgram(vertex.c_str(), fragment.c_str(), full ? "mesh (high)" : "mesh (low)");
    if (!v.program.valid()) {
        error_ = v.program.error();
        return false;
    }
    const GLuint p = v.program.id();
    // Filled by position: this order must match the declaration order in Uniforms. All members are
    // GLint, so a swapped pair would still compile and send values to the wrong uniform. A name
    // the program does not use gives -1, which glUniform calls silently ignore.
    v.u = {glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uCamera"),
           glGetUniformLocation(p, "uAmbientSky"),     glGetUniformLocation(p, "uAmbientGround"),
           glGetUniformLocation(p, "uSunDirection"),   glGetUniformLocation(p, "uSunColour"),
           glGetUniformLocation(p, "uLightCount"),     glGetUniformLocation(p, "uLightPosition"),
           glGetUniformLocation(p, "uLightColour"),    glGetUniformLocation(p, "uLightDirection"),
           glGetUniformLocation(p, "uFogColour"),      glGetUniformLocation(p, "uFog"),
           glGetUniformLocation(p, "uSurface"),        glGetUniformLocation(p, "uSurfaceMap"),
           glGetUniformLocation(p, "uShadowMap"),
           glGetUniformLocation(p, "uShadowMatrix"),   glGetUniformLocation(p, "uShadowRect"),
           glGetUniformLocation(p, "uShadowTexel"),    glGetUniformLocation(p, "uLightShadow"),
           glGetUniformLocation(p, "uDisplay")};
    return true;
}

bool GlMeshPass::Init() {
    if (!BuildVariant(variants_[0], false) || !BuildVariant(variants_[1], true)) return false;
    depthProgram_ = GlProgram(shaders::kDepthVertex, shaders::kDepthFragment, "depth");
    if (!depthProgram_.valid()) {
        error_ = depthProgram_.error();
        return false;
    }
    depthViewProjection_ = depthProgram_.Uniform("uViewProjection");
    CreateSurfaceTextures();

    instances_.Create();
    // The array index is the MeshKind value, which is how MeshOf finds a primitive.
    for (std::size_t k = 0; k < meshes_.size(); ++k) meshes_[k] = Upload(PrimitiveMesh::Build(static_cast<MeshKind>(k)));
    SyncAssets();
    glBindVertexArray(0);
    return true;
}

// Builds a vertex array with static position and normal in attributes 0 and 1. The per-instance
// attributes are only switched on here; their pointers come from BindBatch. Indices are 16-bit, so
// a mesh can address at most 65,536 vertices.
GlMeshPass::Mesh GlMeshPass::Upload(const MeshData& data) {
    Mesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vertices);
    glGenBuffers(1, &m.indices);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), GlOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), GlOffset(offsetof(MeshVertex, normal)));
    // The index buffer binding is part of the vertex array's state, so it is made while m.vao is
    // bound; drawing later needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    // Attributes 2 to 10 advance once per instance: four matrix columns (2-5), colour (6),
    // emission (7) and three normal columns (8-10).
    for (GLuint a = 2; a < 11; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return m;
}

void GlMeshPass::Release(Mesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vertices) glDeleteBuffers(1, &m.vertices);
    if (m.indices) glDeleteBuffers(1, &m.indices);
    // Resetting the names to 0 lets a repeated Release do nothing.
    m = {};
}

void GlMeshPass::SyncAssets() {
    // The count is compared as well as the revision, so an emptied assets_ is refilled even when
    // the revisions happen to agree.
    if (assetRevision_ == MeshLibrary::Revision() && assets_.size() == MeshLibrary::Count()) return;
    for (Mesh& m : assets_) Release(m);
    assets_.clear();
    // Library ids start at 1 because a batch's asset 0 means a primitive; id n lands at assets_[n
    // - 1]. Any change uploads the whole library again.
    for (std::size_t id = 1; id <= MeshLibrary::Count(); ++id)
        assets_.push_back(Upload(*MeshLibrary::Get(static_cast<MeshLibrary::Id>(id))));
    assetRevision_ = MeshLibrary::Revision();
}

void GlMeshPass::Shutdown() {
    for (Mesh& m : meshes_) Release(m);
    for (Mesh& m : assets_) Release(m);
    assets_.clear();
    assetRevision_ = 0;
    instances_.Destroy();
    if (surfaceMap_) glDeleteTextures(1, &surfaceMap_);
    surfaceMap_ = 0;
    for (Variant& v : variants_) v = Variant{};
    depthProgram_ = GlProgram();
}

void GlMeshPass::CreateSurfaceTextures() {
    // The surface count is fixed in the shaders too, so adding a surface must stop the build until
    // both sides agree.
    static_assert(Surfaces::kCount == 9, "kSurfaces in the mesh shaders");
    const SurfaceLayers layers = SurfaceTextures::Generate();
    {
        glGenTextures(1, &surfaceMap_);
        glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceMap_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, layers.size, layers.size, layers.layers, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, layers.texels.data());
        glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        // Remembers the filter set on the texture so that SetUniforms changes it only when the
        // quality switches.
        surfaceFilter_ = GL_LINEAR_MIPMAP_LINEAR;
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

// Needs current_ to point at the locations of the program in use, since glUniform writes to
// whichever program is current. Draw sets both first.
void GlMeshPass::SetUniforms(const MeshPassInput& in) {
    const Uniforms& u_ = *current_;
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, &in.viewProjection[0][0]);
    glUniform3fv(u_.camera, 1, &in.cameraPosition[0]);
    const Environment& env = in.environment;
    const Vec3 sky = ToLinear(env.ambientSky), ground = ToLinear(env.ambientGround);
    glUniform3fv(u_.ambientSky, 1, &sky[0]);
    glUniform3fv(u_.ambientGround, 1, &ground[0]);
    // Without a sun the colour stays black, so the placeholder direction adds no light while still
    // being a valid unit vector.
    Vec3 sunDir{0, 1, 0}, sunColour{0, 0, 0};
    if (const LightData* s = in.lights.sun) {
        // Flipped to point from the surface towards the sun.
        sunDir = -glm::normalize(s->direction);
        sunColour = ToLinear(s->colour) * s->intensity;
    }
    glUniform3fv(u_.sunDirection, 1, &sunDir[0]);
    glUniform3fv(u_.sunColour, 1, &sunColour[0]);

    constexpr int kMax = LightSelection::kMaxLocalLights;
    Vec4 pos[kMax], colour[kMax], dir[kMax];
    const int count = std::min<int>(kMax, static_cast<int>(in.lights.local.size()));
    for (int i = 0; i < count; ++i) {
        const LightData& l = *in.lights.local[static_cast<std::size_t>(i)];
        pos[i] = Vec4(l.position, l.range);
        // The w component carries the kind: 2 for a spot, 1 for the rest.
        colour[i] = Vec4(ToLinear(l.colour) * l.intensity, l.kind == LightKind::Spot ? 2.0f : 1.0f);
        // Normalising a zero vector would give NaN, so a light without a direction gets the
        // forward axis.
        const Vec3 d = glm::length(l.direction) > 0 ? glm::normalize(l.direction) : kForward;
        // Stores the cosine of half the cone: a 60 degree spot gives cos(30°), about 0.866. The
        // clamp keeps the half angle under 90 degrees and the cosine positive.
        dir[i] = Vec4(d, std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f)));
    }
    glUniform1i(u_.lightCount, count);
    if (count) {
        glUniform4fv(u_.lightPosition, count, &pos[0][0]);
        glUniform4fv(u_.lightColour, count, &colour[0][0]);
        glUniform4fv(u_.lightDirection, count, &dir[0][0]);
    }
    glUniform3fv(u_.fogColour, 1, &env.fogColour[0]);
    // Fog that is off travels as start and end both 0.
    const Vec2 fog = env.fog ? Vec2(env.fogStart, env.fogEnd) : Vec2(0, 0);
    glUniform2fv(u_.fog, 1, &fog[0]);

    Vec4 surfaces[Surfaces::kCount];
    for (int k = 0; k < Surfaces::kCount; ++k) {
        const SurfaceInfo& info = Surfaces::Info(static_cast<SurfaceKind>(k));
        // Sent as repeats per metre: a texture spanning 2 m gives 0.5.
        surfaces[k] = Vec4(1.0f / info.metresPerRepeat, info.worldSpace ? 1.0f : 0.0f, info.bump, info.gloss);
    }
    glUniform4fv(u_.surface, Surfaces::kCount, &surfaces[0][0]);
    glUniform1i(u_.display, in.display ? 1 : 0);
    // The two maps need separate units, since GL refuses to draw when samplers of different types
    // share one.
    glUniform1i(u_.surfaceMap, 1);
    glUniform1i(u_.shadowMap, 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceMap_);
    // Blending two mip levels costs a software rasteriser more than it shows.
    const GLint filter = in.full ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    if (filter != surfaceFilter_) {
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, filter);
        surfaceFilter_ = filter;
    }
    glActiveTexture(GL_TEXTURE0);

    GLint slots[kMax];
    // All kMax entries are written, with -1 for no shadow, so no slot from an earlier frame
    // survives in the uniform.
    for (int i = 0; i < kMax; ++i)
        slots[i] = in.shadows && i < count ? in.shadows->slotOfLight[static_cast<std::size_t>(i)] : -1;
    glUniform1iv(u_.lightShadow, kMax, slots);
    if (in.shadows && !in.shadows->views.empty()) {
        Mat4 matrices[ShadowFrame::kMaxViews];
        Vec4 rects[ShadowFrame::kMaxViews];
        const int n = static_cast<int>(std::min<std::size_t>(in.shadows->views.size(), ShadowFrame::kMaxViews));
        for (int i = 0; i < n; ++i) {
            matrices[i] = in.shadows->views[static_cast<std::size_t>(i)].toAtlas;
            rects[i] = in.shadows->views[static_cast<std::size_t>(i)].rect;
        }
        glUniformMatrix4fv(u_.shadowMatrix, n, GL_FALSE, &matrices[0][0][0]);
        glUniform4fv(u_.shadowRect, n, &rects[0][0]);
        // The size of one atlas texel in texture coordinates, such as 1/2048; the max avoids
        // dividing by the default size of 0.
        const Vec2 texel(1.0f / std::max(in.shadowAtlasSize, 1.0f));
        glUniform2fv(u_.shadowTexel, 1, &texel[0]);
    }
}

// Sets no depth, culling or viewport state, so the caller's settings apply. Batches that are not
// Lit are passed over and cast nothing.
int GlMeshPass::DrawDepth(const RenderBatcher& batches, const Mat4& viewProjection) {
    const auto& data = batches.instances();
    if (data.empty() || !depthProgram_.valid()) return 0;
    // Must precede the instance upload: uploading meshes leaves a vertex buffer bound to
    // GL_ARRAY_BUFFER.
    SyncAssets();
    glUseProgram(depthProgram_.id());
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    instances_.Upload(data.data(), data.size() * sizeof(InstanceData));
    int calls = 0;
    for (const DrawBatch& b : batches.batches()) {
        const Mesh* m = MeshOf(b);
        if (b.material != MaterialKind::Lit || !m) continue;
        BindBatch(*m, b);
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(b.count));
        ++calls;
    }
    glBindVertexArray(0);
    return calls;
}

const GlMeshPass::Mesh* GlMeshPass::MeshOf(const DrawBatch& b) const {
    // Asset 3 reads assets_[2] and asset 0 falls through to the primitives; an id past the end
    // gives null and the callers skip the batch.
    if (b.asset > assets_.size()) return nullptr;
    return b.asset ? &assets_[b.asset - 1u] : &meshes_[static_cast<std::size_t>(b.mesh)];
}

void GlMeshPass::BindBatch(const Mesh& m, const DrawBatch& b) const {
    glBindVertexArray(m.vao);
    // GL 3.3 has no base instance: point the instance attributes at the batch.
    const std::size_t base = b.first * sizeof(InstanceData);
    // The matrix columns are read from offset 0, so the matrix has to stay the first member of
    // InstanceData.
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              GlOffset(base + col * sizeof(Vec4)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          GlOffset(base + offsetof(InstanceData, colour)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          GlOffset(base + offsetof(InstanceData, emission)));
    // Columns lie a Vec4 apart even where only three components are read.
    for (GLuint col = 0; col < 3; ++col)  // the first column's w is the surface
        glVertexAttribPointer(8 + col, col == 0 ? 4 : 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              GlOffset(base + offsetof(InstanceData, normal) + col * sizeof(Vec4)));
}

int GlMeshPass::Draw(const MeshPassInput& in) {
    const auto& data = in.batches.instances();
    const Variant& v = variants_[in.full ? 1 : 0];
    if (data.empty() || !v.program.valid()) return 0;
    SyncAssets();
    glUseProgram(v.program.id());
    // Points into variants_, so SetUniforms writes to the locations of the program just bound.
    current_ = &v.u;
    SetUniforms(in);

    instances_.Upload(data.data(), data.size() * sizeof(InstanceData));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    int calls = 0;
    // Assumes blending is off and depth writes are on at entry, because state is touched only when
    // a batch differs from the one before.
    bool blending = false;
    for (const DrawBatch& b : in.batches.batches()) {
        const bool transparent = b.material == MaterialKind::Transparent;
        if (transparent != blending) {
            blending = transparent;
            blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // Transparent surfaces are tested against depth but do not write it, so they cannot
            // hide what is drawn after them.
            glDepthMask(blending ? GL_FALSE : GL_TRUE);
        }
        const Mesh* m = MeshOf(b);
        if (!m) continue;
        BindBatch(*m, b);
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++calls;
    }
    // If the last batch was transparent the state is put back; a depth mask left off would also
    // make the next depth clear do nothing.
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace zs
