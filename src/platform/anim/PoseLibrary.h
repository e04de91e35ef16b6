#pragma once
// Procedural poses per animation clip, from content/anim/<file>.json. Clips carry timing
// only, so a pose says how the bones move through one pass: per bone (a child path of the
// animated object) an Euler offset and swing in degrees, a position move and bob in
// metres, a phase, and the joint it turns about. For a state at normalised time t:
//
//   angle = offset · ramp + swing · sin(2π (cycles · t + phase))
//   move  = move · ramp + bob · sin(2π (2 · cycles · t + phase))
//
// ramp is 1 in looping clips; in one-shot clips (a hit, a death) it eases from 0 to 1 over
// the pass, so the body falls into the end pose and stays there.
//
// A state takes the pose whose "match" is the longest prefix of its name ("Walk" for
// "Walk_3", "CrawlIdle" before "Crawl" for "CrawlIdle_21").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Math.h"

namespace zs {

struct BoneMotion {
    std::string bone;  // path below the animated object: "Torso/Arm_L"
    Vec3 offset{0, 0, 0}, swing{0, 0, 0};
    Vec3 move{0, 0, 0}, bob{0, 0, 0};
    Vec3 pivot{0, 0, 0};  // the joint, in the bone's own space
    float phase = 0;
};

struct PoseClip {
    std::string match;
    float cycles = 1;  // swings per pass
    std::vector<BoneMotion> bones;
};

class PoseLibrary {
public:
    /// Throws ReflectError naming the clip and the field at fault.
    static PoseLibrary FromJson(const nlohmann::json& doc);
    /// content/anim/<file>.json, read once; null (logged once) when missing or bad.
    static std::shared_ptr<const PoseLibrary> Named(std::string_view file);

    /// The pose of a state, or null when none matches.
    const PoseClip* Find(std::string_view stateName) const;
    const std::vector<PoseClip>& clips() const { return clips_; }

private:
    std::vector<PoseClip> clips_;
};

}  // namespace zs
