#include "platform/render/GlMeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/GlShaderSources.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/PrimitiveMesh.h"

namespace zs {
namespace {

Vec3 ToLinear(Vec3 c) { return glm::pow(glm::max(c, Vec3(0)), Vec3(2.2f)); }

}  // namespace

bool GlMeshPass::Init() {
    program_ = GlProgram(shaders::kMeshVertex, shaders::kMeshFragment, "mesh");
    if (!program_.valid()) {
        error_ = program_.error();
        return false;
    }
    const GLuint p = program_.id();
    u_ = {glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uCamera"),
          glGetUniformLocation(p, "uAmbientSky"),     glGetUniformLocation(p, "uAmbientGround"),
          glGetUniformLocation(p, "uSunDirection"),   glGetUniformLocation(p, "uSunColour"),
          glGetUniformLocation(p, "uLightCount"),     glGetUniformLocation(p, "uLightPosition"),
          glGetUniformLocation(p, "uLightColour"),    glGetUniformLocation(p, "uLightDirection"),
          glGetUniformLocation(p, "uFogColour"),      glGetUniformLocation(p, "uFog")};

    instances_.Create();
    for (std::size_t k = 0; k < meshes_.size(); ++k) meshes_[k] = Upload(PrimitiveMesh::Build(static_cast<MeshKind>(k)));
    SyncAssets();
    glBindVertexArray(0);
    return true;
}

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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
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
    m = {};
}

void GlMeshPass::SyncAssets() {
    if (assetRevision_ == MeshLibrary::Revision() && assets_.size() == MeshLibrary::Count()) return;
    for (Mesh& m : assets_) Release(m);
    assets_.clear();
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
    program_ = GlProgram();
}

void GlMeshPass::SetUniforms(const MeshPassInput& in) {
    glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, &in.viewProjection[0][0]);
    glUniform3fv(u_.camera, 1, &in.cameraPosition[0]);
    const Environment& env = in.environment;
    const Vec3 sky = ToLinear(env.ambientSky), ground = ToLinear(env.ambientGround);
    glUniform3fv(u_.ambientSky, 1, &sky[0]);
    glUniform3fv(u_.ambientGround, 1, &ground[0]);
    Vec3 sunDir{0, 1, 0}, sunColour{0, 0, 0};
    if (const LightData* s = in.lights.sun) {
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
        colour[i] = Vec4(ToLinear(l.colour) * l.intensity, l.kind == LightKind::Spot ? 2.0f : 1.0f);
        const Vec3 d = glm::length(l.direction) > 0 ? glm::normalize(l.direction) : kForward;
        dir[i] = Vec4(d, std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f)));
    }
    glUniform1i(u_.lightCount, count);
    if (count) {
        glUniform4fv(u_.lightPosition, count, &pos[0][0]);
        glUniform4fv(u_.lightColour, count, &colour[0][0]);
        glUniform4fv(u_.lightDirection, count, &dir[0][0]);
    }
    glUniform3fv(u_.fogColour, 1, &env.fogColour[0]);
    const Vec2 fog = env.fog ? Vec2(env.fogStart, env.fogEnd) : Vec2(0, 0);
    glUniform2fv(u_.fog, 1, &fog[0]);
}

int GlMeshPass::Draw(const MeshPassInput& in) {
    const auto& data = in.batches.instances();
    if (data.empty() || !program_.valid()) return 0;
    SyncAssets();
    glUseProgram(program_.id());
    SetUniforms(in);

    instances_.Upload(data.data(), data.size() * sizeof(InstanceData));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    int calls = 0;
    bool blending = false;
    for (const DrawBatch& b : in.batches.batches()) {
        const bool transparent = b.material == MaterialKind::Transparent;
        if (transparent != blending) {
            blending = transparent;
            blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(blending ? GL_FALSE : GL_TRUE);
        }
        if (b.asset > assets_.size()) continue;
        const Mesh& m = b.asset ? assets_[b.asset - 1u] : meshes_[static_cast<std::size_t>(b.mesh)];
        glBindVertexArray(m.vao);
        // GL 3.3 has no base instance: point the instance attributes at the batch.
        const std::size_t base = b.first * sizeof(InstanceData);
        for (GLuint col = 0; col < 4; ++col)
            glVertexAttribPointer(2 + col, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  GlOffset(base + col * sizeof(Vec4)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              GlOffset(base + offsetof(InstanceData, colour)));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              GlOffset(base + offsetof(InstanceData, emission)));
        for (GLuint col = 0; col < 3; ++col)
            glVertexAttribPointer(8 + col, 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  GlOffset(base + offsetof(InstanceData, normal) + col * sizeof(Vec4)));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr,
                                static_cast<GLsizei>(b.count));
        ++calls;
    }
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
    return calls;
}

}  // namespace zs
