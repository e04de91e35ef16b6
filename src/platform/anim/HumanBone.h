#pragma once
// Named bones of a humanoid rig. An animator maps each to a child transform of its object,
// by default the descendant whose name is the bone's name ("Chest", "Head", ...).

#include <optional>
#include <string_view>

namespace zs {

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};

/// Hand and foot goals of the IK pass.
enum class IKGoal { LeftFoot, RightFoot, LeftHand, RightHand, Count };

/// "Hips", "Chest", ...: also the default child name the bone binds to.
std::string_view HumanBoneName(HumanBone bone);
std::optional<HumanBone> ParseHumanBone(std::string_view name);

}  // namespace zs
