#pragma once
// Poses the bones of an animated body from its Animator: each late update it reads the
// state and normalised time of one layer, finds that clip's pose (PoseLibrary.h) and sets
// the bones' local rotations and positions from their rest pose, easing from the pose
// before so state changes do not snap. Colliders on the bones follow, so hit boxes match
// what is drawn. A disabled Animator (a ragdoll took over) leaves the bones alone.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/PoseLibrary.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace zs {

class BonePose : public Component {
    ZS_COMPONENT(BonePose)
public:
    /// File under content/anim/, without extension.
    std::string poses = "poses";
    int layer = 0;
    /// Per second: how fast a new state's pose takes over.
    float blendRate = 12;
    /// Out of the main camera's view the bones keep their last pose (no camera: always posed).
    bool cullUnseen = true;

    /// Uses this library instead of the file named by `poses` (tests, tools).
    void SetLibrary(std::shared_ptr<const PoseLibrary> library) {
        library_ = std::move(library);
        motionsOf_ = nullptr;
    }

    void Start() override;
    void LateUpdate() override;
    void TradeBuffers(SpareBuffers& spares) override;
    /// Sets the bones for `state` at normalised time `t` at once (no easing).
    void Apply(std::string_view state, double t);

private:
    struct Bone {
        std::uint32_t nameAt = 0, nameSize = 0;  // its path in names_
        Ref<GameObject> object;
        Vec3 restPosition{0, 0, 0};
        Quat restRotation{1, 0, 0, 0};
        Vec3 angles{0, 0, 0}, move{0, 0, 0};  // as drawn now
        Vec3 pivot{0, 0, 0};
    };
    Bone* BoneAt(std::string_view path);
    std::string_view NameOf(const Bone& b) const { return std::string_view(names_).substr(b.nameAt, b.nameSize); }
    void Pose(std::string_view state, double t, float blend);

    std::shared_ptr<const PoseLibrary> library_;
    std::vector<Bone> bones_;
    std::string names_;  // the bones' paths one after another: one buffer, not one per bone
    // Per bone, the motion of `motionsOf_`'s clip that moves it (-1: none) and the sine and
    // cosine of its phase; looked up once per clip rather than by name every frame.
    struct Motion {
        int index = -1;
        double phaseSin = 0, phaseCos = 1;
    };
    const PoseClip* motionsOf_ = nullptr;
    std::vector<Motion> motion_;
};

}  // namespace zs
