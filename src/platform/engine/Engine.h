#pragma once
// The engine: objects, components, the frame, clocks, delayed calls, timed sequences,
// scenes and templates. Everything runs on the main thread.
//
// Lifecycle of a component (hooks of Component.h)
//  1. Awake      once, when its object is first active in the hierarchy (also if the
//                component itself is disabled). Objects made inside a build (scene build,
//                template clone) wait for the build's end; then every component of the
//                build is woken in creation order, parents before children.
//  2. OnEnable   right after Awake when enabled, and on every later activation of the
//                object or re-enabling of the component.
//  3. Start      once, before the component's first FixedUpdate or Update, at the next
//                start point of the frame (before the fixed steps, and before updates).
//  4. OnDisable  on deactivation of the object (or a parent) or disabling of the component;
//                deactivation also stops the object's timed sequences.
//  5. OnDestroy  at the end of the frame in which Destroy was called (or after a delay on
//                the game clock): OnDisable first when live, then OnDestroy, for the object
//                and all its children; then they are freed and every Ref to them reads empty.
//                Delayed calls and sequences of a component die with it.
//  A clone is awake and enabled when Instantiate returns. A scene load destroys every
//  object not marked to survive loads, builds the new scene, wakes it, fires the
//  scene-loaded notification, then its components Start on the next frame.
//
// Frame order (Engine::Step, one function that reads in this order)
//  1. input          systems' OnInput
//  2. fixed steps    zero or more per frame (fixed step 0.02 s of game time; none at time
//                    scale 0); each: FixedUpdate, systems' OnFixedStep (physics step and
//                    contact callbacks), sequences waiting for a fixed step
//  3. updates        Update, then systems' OnUpdate (navigation agents)
//  4. delayed calls  Invoke / InvokeRepeating that are due, delayed destroys
//  5. sequences      timed sequences whose waits are over
//  6. animation      systems' OnAnimate (animator state, animation events)
//  7. IK             systems' OnIK: the animation system calls OnAnimatorIK(layer) on the
//                    components of each object whose animator has a layer with an IK pass
//  8. late updates   LateUpdate
//  9. render         systems' OnRender
// 10. end of frame   end-of-frame waits, destroys, a requested scene load, systems'
//                    OnEndOfFrame
//
// Structural changes during a walk (clone, destroy, activate, re-parent, enable) are safe:
// dispatch lists leave holes and compact after the walk; components added during a walk
// join on a later frame; destruction is deferred to the end of the frame.
//
// The storage of destroyed template clones is kept for later clones of the same template
// (ShellStore.h), until the next scene unload. An object made in it is new in every way: a
// new instance id, only the components its build adds, and old Refs stay empty.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Invoker.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/ScratchStack.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/ShellStore.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace zs {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

using SceneBuilder = std::function<void(Engine&)>;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine of this process (the last one constructed and still alive).
    static Engine* Current();

    // ---- the frame --------------------------------------------------------------------
    /// One frame of `seconds` real time (game time = seconds × time scale).
    void Step(float seconds);
    /// `frames` frames of a fixed frame time: the headless loop, repeatable.
    void RunFrames(int frames, float frameSeconds);
    /// Real-time loop: steps with measured frame times while keepRunning() holds.
    void RunRealtime(const std::function<bool()>& keepRunning, float maxFrameRate = 0);
    bool inFrame() const { return inFrame_; }

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Invoker& invoker() { return invoker_; }

    // ---- objects ----------------------------------------------------------------------
    GameObject* CreateObject(std::string_view name, Transform* parent = nullptr);
    /// Clone of a template: world pose, optional parent. Awake and enabled on return.
    GameObject* Instantiate(const Template* t, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);
    /// Clone with the template's own pose, under `parent` (local pose kept).
    GameObject* Instantiate(const Template* t, Transform* parent = nullptr);
    GameObject* Instantiate(std::string_view templateName, Vec3 position, Quat rotation,
                            Transform* parent = nullptr);

    /// Builds clones of `t` and parks them at once, never woken (no hook runs), until the
    /// storage of `count` clones waits (ShellStore.h): the first clones of a level then
    /// cost what later ones do. Until the next scene unload, like any parked storage.
    void WarmClones(const Template* t, std::size_t count);
    /// The storage of clones of `t` that waits for a clone.
    std::size_t ParkedClones(const Template* t) const;
    /// Inside WarmClones: storage shared between templates (render materials) is made anew
    /// rather than taken from what an earlier warm-up gave back, so each warm-up adds its own.
    bool warming() const { return warming_ > 0; }

    void Destroy(GameObject* object, float delay = 0);
    void Destroy(Component* component);
    /// Right now, not at the end of the frame. Not for use inside hooks of the same tree.
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);

    /// Hooks of objects made between BeginBuild and the outer EndBuild wait for EndBuild.
    void BeginBuild();
    void EndBuild();

    /// Active object by name, or by a path from a root ("Canvas/Pause/Btn_Resume").
    GameObject* Find(std::string_view nameOrPath) const;
    /// Like Find but also inactive objects (tools, the driver).
    GameObject* FindAny(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!o || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if (o && (includeInactive || o->activeInHierarchy())) o->GetComponents<T>(out);
        return out;
    }
    /// Every live object, in creation order (may hold nulls during a frame).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t objectCount() const { return liveObjects_; }
    /// Destroyed template clones whose storage waits for the next clone (diagnostics).
    std::size_t parkedObjectCount() const { return shells_.size(); }

    // ---- scenes -----------------------------------------------------------------------
    void RegisterScene(std::string name, int buildIndex, SceneBuilder builder);
    /// Withdraws a registered scene (the scene that is open stays open); false if unknown.
    bool UnregisterScene(std::string_view name);
    bool HasScene(std::string_view name) const;
    /// Loads at the end of this frame (at once outside a frame). False and a log line when
    /// no such scene is registered.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    /// Unloads on a later frame, then builds; progress 0 → 0.5 → 1. Null when unknown.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    const SceneInfo& activeScene() const { return active_; }
    /// Reason the last load failed, empty when it succeeded.
    const std::string& lastLoadError() const { return lastLoadError_; }
    /// Called after each scene load. With an owner, the callback dies with it.
    int OnSceneLoaded(std::function<void(const SceneInfo&)> callback, Object* owner = nullptr);
    void RemoveSceneLoaded(int id);

    // ---- systems ----------------------------------------------------------------------
    EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system);
    void RemoveSystem(EngineSystem* system);
    template <class T>
    T* GetSystem() const {
        // Asked many times a frame (each physics query): a cast that misses compares type
        // names, so each answer is kept until the systems change.
        const std::type_info* want = &typeid(T);
        for (const SystemLookup& l : systemLookups_)
            if (l.type == want) return static_cast<T*>(l.system);
        T* found = nullptr;
        for (const auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        systemLookups_.push_back({want, found});
        return found;
    }

    // ---- internal: called by GameObject and Component -------------------------------------
    void Adopt(GameObject* object);
    void SyncComponent(Component* c);
    void PropagateActive(GameObject& object, bool active);

private:
    struct DispatchList {
        std::vector<Component*> items;
        int walking = 0;
        bool holes = false;
        int slot;  // index into Component::listSlot_ (the start list shares slot 0)
        void Add(Component* c);
        void Remove(Component* c);
        void Compact();
        template <class F>
        void Walk(F&& f);
        std::int32_t& SlotOf(Component* c) { return c->listSlot_[slot]; }
    };
    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
    };
    struct LoadRequest {
        const SceneEntry* scene = nullptr;
        std::shared_ptr<AsyncOperation> op;  // null: synchronous
        int stage = 0;
    };
    struct SceneCallback {
        int id;
        std::function<void(const SceneInfo&)> fn;
        Ref<Object> owner;
        bool owned;
    };
    struct TimedDestroy {
        double due;
        std::uint64_t order;
        Ref<GameObject> target;
    };

    /// Ends a run of hooks; outside a frame, destroys asked for inside it happen now, once
    /// no hook of the object can still be running.
    void LeaveHooks();
    void Register(Component* c);
    void Unregister(Component* c);
    void RunPendingStarts();
    void FixedStep();
    void EndOfFrame();
    void RunTimedDestroys();
    void FlushDestroys();
    void DestroyTree(GameObject* object);
    /// Frees an object of objects_, or keeps its storage for the next clone of its template.
    void FreeObject(std::unique_ptr<GameObject> object);
    void DestroyComponentNow(Component* c);
    /// GameObject::SizeBuffers for the template-made objects of a tree not sized yet.
    void SizeStorage(GameObject& root);
    void CompactObjects();
    void PerformLoad(const SceneEntry& scene);
    void UnloadScene();
    void BuildScene(const SceneEntry& scene);
    void DiscardSceneObjects();
    const SceneEntry* FindScene(std::string_view name) const;
    GameObject* FindImpl(std::string_view nameOrPath, bool includeInactive) const;

    Clock clock_;
    Scheduler scheduler_;
    Invoker invoker_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    struct SystemLookup {
        const std::type_info* type;
        void* system;  // the T* GetSystem<T> found, or null
    };
    mutable std::vector<SystemLookup> systemLookups_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::size_t liveObjects_ = 0;
    bool objectHoles_ = false;
    DispatchList startList_{{}, 0, false, 0};
    DispatchList updateList_{{}, 0, false, 0};
    DispatchList fixedList_{{}, 0, false, 1};
    DispatchList lateList_{{}, 0, false, 2};
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<TimedDestroy> timedDestroys_;
    std::uint64_t destroyOrder_ = 0;
    int buildDepth_ = 0;
    int hookDepth_ = 0;  // hooks running (outside a frame, Destroy waits for them)
    // Working lists of the walks that run hooks (switching, destroying, ending a build),
    // kept so that pooled effects and template clones coming and going allocate nothing.
    ScratchStack<std::vector<GameObject*>> objectLists_;
    ScratchStack<std::vector<Ref<GameObject>>> builtLists_, destroyLists_;
    ScratchStack<std::vector<Ref<Component>>> componentLists_;
    std::vector<Ref<GameObject>> buildList_;
    // Template builds under way, innermost last, with the count of objects each has made.
    struct CloneFrame {
        const Template* origin;
        std::uint32_t made;
        bool fresh;  // some object of it was not made in parked storage
    };
    std::vector<CloneFrame> cloneFrames_;
    ShellStore shells_;
    bool keepShells_ = true;  // false while a whole scene goes
    int warming_ = 0;
    std::vector<SceneEntry> scenes_;
    SceneInfo active_;
    std::string lastLoadError_;
    LoadRequest pendingLoad_;
    std::vector<SceneCallback> sceneCallbacks_;
    int nextCallbackId_ = 1;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    Engine* previous_ = nullptr;
};

/// Scene loading for game code, on the current engine.
class SceneManager {
public:
    static bool LoadScene(std::string_view name) { return Engine::Current()->LoadScene(name); }
    static bool LoadScene(int buildIndex) { return Engine::Current()->LoadScene(buildIndex); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
        return Engine::Current()->LoadSceneAsync(name);
    }
    static const SceneInfo& GetActiveScene() { return Engine::Current()->activeScene(); }
};

}  // namespace zs
