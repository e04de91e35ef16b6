#include "platform/anim/BonePose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"

namespace zs {

ZS_REFLECT(BonePose) {
    t.field("poses", &BonePose::poses);
    t.field("layer", &BonePose::layer);
    t.field("blendRate", &BonePose::blendRate);
    t.field("cullUnseen", &BonePose::cullUnseen);
}

namespace {

// Whether the main camera can see a body standing at `feet` (2 m around its middle). The
// frustum is worked out once a frame.
bool Seen(Vec3 feet) {
    const Camera* cam = Camera::main();
    if (!cam) return true;  // headless without a camera, tools: always pose
    static const Camera* of = nullptr;
    static std::uint64_t frame = ~0ull;
    static Frustum frustum{Mat4(1)};
    if (of != cam || frame != Time::frameCount()) {
        frustum = Frustum(cam->projectionMatrix() * cam->viewMatrix());
        of = cam;
        frame = Time::frameCount();
    }
    return frustum.Intersects(feet + Vec3(0, 1, 0), 2);
}

}  // namespace

void BonePose::Start() {
    if (!library_) library_ = PoseLibrary::Named(poses);
}

BonePose::Bone* BonePose::BoneAt(std::string_view path) {
    for (Bone& b : bones_)
        if (NameOf(b) == path) return b.object.get() ? &b : nullptr;
    Transform* t = transform().Find(path);
    Bone b;
    b.nameAt = static_cast<std::uint32_t>(names_.size());
    b.nameSize = static_cast<std::uint32_t>(path.size());
    names_.append(path);
    if (t) {
        b.object = &t->gameObject();
        b.restPosition = t->localPosition();
        b.restRotation = t->localRotation();
    }
    bones_.push_back(b);
    return t ? &bones_.back() : nullptr;
}

void BonePose::TradeBuffers(SpareBuffers& spares) {
    if (spares.sizing()) {
        // The room every clip's bones will take, so a clip first played late grows nothing.
        std::shared_ptr<const PoseLibrary> lib = library_ ? library_ : PoseLibrary::Named(poses);
        std::vector<std::string_view> paths;
        if (lib)
            for (const PoseClip& clip : lib->clips())
                for (const BoneMotion& m : clip.bones) paths.push_back(m.bone);
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        std::size_t chars = 0;
        for (std::string_view p : paths) chars += p.size();
        bones_.reserve(paths.size());
        names_.reserve(chars);
        motion_.reserve(paths.size());
    }
    spares.Trade(bones_);
    spares.Trade(names_);
    spares.Trade(motion_);
}

void BonePose::LateUpdate() {
    const Animator* animator = GetComponent<Animator>();
    if (!animator || !animator->enabled()) return;
    // A body out of sight keeps its last pose, as an animator culling its transforms does:
    // only hit boxes nobody can aim at lag behind.
    if (cullUnseen && !Seen(transform().position())) return;
    const AnimatorStateInfo s = animator->GetCurrentAnimatorStateInfo(layer);
    if (s.name.empty()) return;
    Pose(s.name, s.normalizedTime, 1 - std::exp(-blendRate * Time::deltaTime()));
}

void BonePose::Apply(std::string_view state, double t) {
    if (!library_) library_ = PoseLibrary::Named(poses);
    Pose(state, t, 1);
}

void BonePose::Pose(std::string_view state, double t, float blend) {
    const PoseClip* clip = library_ ? library_->Find(state) : nullptr;
    if (!clip) return;
    const Animator* animator = GetComponent<Animator>();
    const AnimatorStateInfo s = animator ? animator->GetCurrentAnimatorStateInfo(layer) : AnimatorStateInfo{};
    const bool oneShot = animator && s.name == state && !s.loop;
    const double pass = oneShot ? std::min(t, 1.0) : t - std::floor(t);
    // One-shot clips ease into their end pose; looping ones hold it.
    const float ramp = oneShot ? static_cast<float>(pass * pass * (3 - 2 * pass)) : 1.0f;
    constexpr double kTau = 2 * std::numbers::pi;
    if (motionsOf_ != clip) {
        for (const BoneMotion& m : clip->bones) BoneAt(m.bone);
        motion_.assign(bones_.size(), Motion{});
        for (std::size_t i = 0; i < bones_.size(); ++i)
            for (std::size_t k = 0; k < clip->bones.size(); ++k)
                if (clip->bones[k].bone == NameOf(bones_[i])) {
                    const double phase = kTau * clip->bones[k].phase;
                    motion_[i] = {static_cast<int>(k), std::sin(phase), std::cos(phase)};
                }
        motionsOf_ = clip;
    }
    // Every bone's swing is the clip's wave shifted by the bone's phase: the wave's sine and
    // cosine once a pose, the shift by the angle sum, not two sines per bone.
    const double turn = kTau * clip->cycles * pass;
    const double sin1 = std::sin(turn), cos1 = std::cos(turn), sin2 = std::sin(2 * turn), cos2 = std::cos(2 * turn);
    // Bones this clip leaves out go back to rest.
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        if (!b.object.get()) continue;
        const Motion& mo = motion_[i];
        const BoneMotion* m = mo.index >= 0 ? &clip->bones[mo.index] : nullptr;
        Vec3 angles{0, 0, 0}, move{0, 0, 0};
        if (m) {
            const float wave = static_cast<float>(sin1 * mo.phaseCos + cos1 * mo.phaseSin);
            const float bobWave = static_cast<float>(sin2 * mo.phaseCos + cos2 * mo.phaseSin);
            angles = m->offset * ramp + m->swing * wave;
            move = m->move * ramp + m->bob * bobWave;
            b.pivot = m->pivot;
        }
        b.angles += (angles - b.angles) * blend;
        b.move += (move - b.move) * blend;
        const Quat turn = EulerToQuat(b.angles);
        Transform& bt = b.object->transform();
        // Turning about the joint rather than the bone's centre moves the centre too.
        const Vec3 position = b.restPosition + b.restRotation * (b.pivot - turn * b.pivot) + b.move;
        const Quat rotation = b.restRotation * turn;
        // A bone at rest, or settled at a held pose, stays as it is: nothing below it or in
        // the physics body it belongs to needs to hear of it.
        if (position == bt.localPosition() && glm::normalize(rotation) == bt.localRotation()) continue;
        bt.SetLocalPose(position, rotation);
    }
}

}  // namespace zs
