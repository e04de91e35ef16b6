#pragma once
// Plays an animator controller on its object: parameters, layers with weights, per-layer
// state machines stepped by the animation system (AnimationSystem.h) with the scaled frame
// time, animation events calling reflected operations by name on this object, humanoid
// bones and the IK goals the renderer reads.
//
// Disabling the component freezes it (state, time and parameters kept). Deactivating its
// object resets it to the controller's defaults on the next activation, so an appear
// animation starts over, unless keepStateOnDisable is set.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorParameters.h"
#include "platform/anim/HumanBone.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace zs {

class AnimationSystem;

/// The state a layer plays. Views into the controller: valid until it changes.
struct AnimatorStateInfo {
    std::string_view layer;
    std::string_view name;      // empty when the animator has no controller
    double normalizedTime = 0;  // integer part: completed loops (or > 1 once a clip ended)
    float length = 0;           // s of one pass at the state's speed
    float speed = 1;
    bool loop = false;
    /// "State" or "Layer.State".
    bool IsName(std::string_view name) const;
};

/// One hand or foot goal of the IK pass; weights 0..1.
struct IKGoalState {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    float positionWeight = 0;
    float rotationWeight = 0;
};

class Animator : public Component {
    ZS_COMPONENT(Animator)
public:
    ~Animator() override;

    /// Plays `controller` from its defaults (null stops the animator).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller played, or null.
    const AnimatorController* controller() const { return controller_.get(); }
    /// Its name, or empty (for log lines and the driver).
    std::string controllerName() const { return controller_ ? controller_->name : std::string(); }
    /// Shares content/anim/<file>.json; throws ReflectError naming the fault when it is bad.
    void SetControllerNamed(std::string file);
    /// Back to the default states and parameter values.
    void Rebind();

    /// Keep state and parameters when the object is deactivated (default: reset).
    bool keepStateOnDisable = false;

    // ---- parameters (unknown names log one line per controller and name) ---------------
    /// Sets a trigger; it stays set until a transition uses it or ResetTrigger.
    void SetTrigger(std::string_view name) { params_.SetTrigger(name); }
    /// Clears a trigger that no transition used yet.
    void ResetTrigger(std::string_view name) { params_.ResetTrigger(name); }
    /// Sets a bool, an int or a float parameter (a plain float set stops any damping).
    void SetBool(std::string_view name, bool v) { params_.SetBool(name, v); }
    void SetInteger(std::string_view name, int v) { params_.SetInteger(name, v); }
    void SetFloat(std::string_view name, float v) { params_.SetFloat(name, v); }
    /// Damped: settles in about dampTime s when called every frame with the frame time.
    void SetFloat(std::string_view name, float v, float dampTime, float deltaTime) {
        params_.SetFloat(name, v, dampTime, deltaTime);
    }
    /// Current values; a trigger reads true while set. 0 / false for unknown names.
    bool GetBool(std::string_view name) const { return params_.GetBool(name); }
    int GetInteger(std::string_view name) const { return params_.GetInteger(name); }
    float GetFloat(std::string_view name) const { return params_.GetFloat(name); }

    // ---- layers --------------------------------------------------------------------------
    /// Layers of the controller (0 without one).
    int layerCount() const { return static_cast<int>(layers_.size()); }
    /// Index of a layer by name, or -1.
    int GetLayerIndex(std::string_view name) const;
    /// 0..1. A layer of weight 0 keeps playing but fires no events.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    /// The state a layer plays; empty name for a bad index.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // ---- bones and IK ----------------------------------------------------------------------
    /// The bone's transform: the one set with SetBone, else the descendant named after the
    /// bone (HumanBoneName); null when there is none.
    Transform* GetBoneTransform(HumanBone bone) const;
    /// Maps a bone to a transform explicitly (null: back to finding it by name).
    void SetBone(HumanBone bone, Transform* t);
    /// True when a layer has an IK pass: OnAnimatorIK(layer) is then called on this
    /// object's components each frame, after the goals were cleared.
    bool hasIKPass() const;
    /// IK goal of a hand or foot in world space; weights clamp to 0..1.
    void SetIKPosition(IKGoal goal, Vec3 position);
    void SetIKRotation(IKGoal goal, Quat rotation);
    void SetIKPositionWeight(IKGoal goal, float weight);
    void SetIKRotationWeight(IKGoal goal, float weight);
    /// What the renderer reads after the IK phase.
    const IKGoalState& GetIKGoal(IKGoal goal) const;
    Vec3 GetIKPosition(IKGoal goal) const { return GetIKGoal(goal).position; }
    Quat GetIKRotation(IKGoal goal) const { return GetIKGoal(goal).rotation; }
    float GetIKPositionWeight(IKGoal goal) const { return GetIKGoal(goal).positionWeight; }
    float GetIKRotationWeight(IKGoal goal) const { return GetIKGoal(goal).rotationWeight; }
    /// Head look-at target (world) and its weight 0..1, also cleared before each IK pass.
    void SetLookAtPosition(Vec3 position) { lookAtPosition_ = position; }
    void SetLookAtWeight(float weight);
    Vec3 lookAtPosition() const { return lookAtPosition_; }
    float lookAtWeight() const { return lookAtWeight_; }

    // ---- driven by the animation system ---------------------------------------------------
    /// Steps every layer by `dt` game seconds and fires the events passed.
    void Advance(float dt);
    /// Clears the goals and calls OnAnimatorIK(layer) for each layer with an IK pass.
    void RunIK();

    void OnEnable() override;
    void OnDisable() override;
    void TradeBuffers(SpareBuffers& spares) override;

private:
    friend class AnimationSystem;
    struct ExitPoint {
        double at;
        const Transition* t;
    };
    std::vector<ExitPoint> exitPoints_;  // StepLayer's scratch, kept to spare a heap list per step
    struct LayerRun {
        int state = 0;
        double time = 0;  // normalised
        float weight = 1;
        bool entering = true;  // events at time 0 still due
    };
    void StepLayer(int layer, float dt);
    void Enter(int layer, const Transition& t);
    /// Events of the current state in (from, to], or [from, to] while entering. False when
    /// a call stopped this animator (disabled, new controller, destroyed).
    bool FireEvents(int layer, double from, double to);
    void CallEvent(const AnimEvent& e);
    bool Stopped(unsigned epoch) const;
    void ClearIK();

    std::shared_ptr<const AnimatorController> controller_;
    AnimatorParameters params_;
    std::vector<LayerRun> layers_;
    unsigned epoch_ = 0;  // bumped by anything that invalidates a step in progress
    bool resetOnEnable_ = false;
    AnimationSystem* system_ = nullptr;
    int systemSlot_ = -1;
    mutable std::array<Ref<GameObject>, static_cast<std::size_t>(HumanBone::Count)> bones_;
    std::array<bool, static_cast<std::size_t>(HumanBone::Count)> boneSet_{};
    std::array<IKGoalState, static_cast<std::size_t>(IKGoal::Count)> ik_{};
    Vec3 lookAtPosition_{0, 0, 0};
    float lookAtWeight_ = 0;
};

}  // namespace zs
