/*
 * Converts between bone enumerators and their names through one table indexed by the enumerator's
 * value. A value outside the table gives "?", and an unknown name gives nullopt.
 */
#include "platform/anim/HumanBone.h"

#include <array>

namespace zs {
namespace {
// Entries must stay in the order of the HumanBone enumerators, since both lookups take the index
// as the enumerator's value.
constexpr std::array<std::string_view, static_cast<std::size_t>(HumanBone::Count)> kNames{
    "Hips",          "Spine",         "Chest",         "UpperChest",    "Neck",
    "Head",          "LeftShoulder",  "LeftUpperArm",  "LeftLowerArm",  "LeftHand",
    "RightShoulder", "RightUpperArm", "RightLowerArm", "RightHand",     "LeftUpperLeg",
    "LeftLowerLeg",  "LeftFoot",      "RightUpperLeg", "RightLowerLeg", "RightFoot"};
}  // namespace

std::string_view HumanBoneName(HumanBone bone) {
    const auto i = static_cast<std::size_t>(bone);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

std::optional<HumanBone> ParseHumanBone(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<HumanBone>(i);
    return std::nullopt;
}

}  // namespace zs
