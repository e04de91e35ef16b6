#pragma once
// Something that adds to the frame's RenderList: the scene walk over the engine's render
// components, the showcase, a debug overlay. Sources run in the order they were added.

#include "platform/render/RenderList.h"

namespace zs {

class Engine;
class PoseHistory;

struct FrameContext {
    int width = 0, height = 0;    // drawable pixels
    float fixedStepFraction = 0;  // for PoseHistory::Pose
    const PoseHistory* poses = nullptr;
};

class RenderSource {
public:
    virtual ~RenderSource() = default;
    virtual void Collect(Engine& engine, const FrameContext& frame, RenderList& out) = 0;
};

}  // namespace zs
