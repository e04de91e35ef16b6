/*
 * Runs the frame loop and owns the objects in it: it builds them from templates, wakes their
 * components, calls their hooks phase by phase and frees them. Step drives one frame;
 * SyncComponent compares what a component should be with its flags and fires the hooks that are
 * due. buildDepth_ holds hooks back until a build is whole, while hookDepth_ and inFrame_ keep
 * queued destroys waiting as long as running code may still use the objects. Destroyed clones are
 * parked in shells_ for later clones of the same template, until a scene is discarded.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/DueOrder.h"
#include <chrono>
#include <exception>
#include <thread>

#include "platform/engine/TypeInfo.h"

namespace zs {
namespace {
// Each engine remembers the one that was current before it and puts it back when it dies, so
// nested engines must end in reverse order.
Engine* g_engine = nullptr;

// A hook that throws is logged and the frame goes on, as one broken behaviour must not stop
// the game.
template <class F>
void Guard(Component* c, const char* hook, F&& f) {
    // Just exceptions derived from std::exception stop here, so a hook has to throw one of those
    // for the frame to go on.
    try {
        f();
    } catch (const std::exception& e) {
        Log::Errorf("{} of {} on '{}' threw: {}", hook, c->Type().name(), c->gameObject().path(),
                    e.what());
    }
}

}  // namespace

// ---- dispatch lists ----------------------------------------------------------------------

void Engine::DispatchList::Add(Component* c) {
    // The slot kept in the component lets Remove find the entry without a search, so it must match
    // the index at all times.
    SlotOf(c) = static_cast<std::int32_t>(items.size());
    items.push_back(c);
}

void Engine::DispatchList::Remove(Component* c) {
    std::int32_t& s = SlotOf(c);
    // A slot of -1 means "not in this list", which makes removing twice, or from a list never
    // joined, a no-op.
    if (s < 0) return;
    // During a walk the entry is just nulled: closing the gap would shift later entries under the
    // loop's index and one would be skipped. The end of the walk compacts.
    items[s] = nullptr;
    s = -1;
    holes = true;
    if (!walking) Compact();
}

// Slides the remaining entries down in order and rewrites their slots: [A, null, B, C] becomes [A,
// B, C], with B's slot going from 2 to 1 and C's from 3 to 2.
void Engine::DispatchList::Compact() {
    std::size_t w = 0;
    for (std::size_t r = 0; r < items.size(); ++r) {
        if (Component* c = items[r]) {
            items[w] = c;
            SlotOf(c) = static_cast<std::int32_t>(w);
            ++w;
        }
    }
    items.resize(w);
    holes = false;
}

template <class F>
void Engine::DispatchList::Walk(F&& f) {
    // A count, not a flag, as a hook may start another walk of the same list; the outermost one
    // compacts.
    ++walking;
    const std::size_t n = items.size();  // joiners during the walk wait for the next one
    // Indexed, since a joiner's push_back may move the array.
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = items[i]) f(c);
    --walking;
    if (holes && !walking) Compact();
}

// ---- construction ------------------------------------------------------------------------

Engine::Engine() : previous_(g_engine) {
    g_engine = this;
    Time::Use(&clock_);
    // Dying zombies and spent effects: a level's worth at once, a blast's damage numbers
    // (one per body part in reach) among them. The destroy queue trades its list with the
    // walk's each round, so both get the room.
    constexpr std::size_t kDestroys = 1024;
    timedDestroys_.reserve(kDestroys);
    destroyQueue_.reserve(kDestroys);
    destroyLists_.Take()->reserve(kDestroys);
}

Engine::~Engine() {
    // Free every object while the scheduler and invoker still exist.
    keepShells_ = false;
    // Destroying a root takes its children along. What OnDestroy hooks queue meanwhile is left to
    // the flush after the loop.
    for (auto& o : objects_)
        if (o && !o->transform().parent()) DestroyTree(o.get());
    FlushDestroys();
    CompactObjects();
    shells_.Clear();
    systemLookups_.clear();
    systems_.clear();
    g_engine = previous_;
    Time::Use(previous_ ? &previous_->clock_ : nullptr);
}

Engine* Engine::Current() { return g_engine; }

// ---- lifecycle ---------------------------------------------------------------------------

void Engine::Register(Component* c) {
    // Until Start has run a component waits in the start list alone; RunPendingStarts then
    // registers it again for the hooks its class overrides. The start list shares a slot with a
    // hook list, so a component must not be in both.
    if (!c->started_) {
        startList_.Add(c);
        return;
    }
    if (c->hooks_ & kHookUpdate) updateList_.Add(c);
    if (c->hooks_ & kHookFixedUpdate) fixedList_.Add(c);
    if (c->hooks_ & kHookLateUpdate) lateList_.Add(c);
}

// Mirrors Register, so started_ must not change while the component is still listed. Lists it
// never joined ignore the removal.
void Engine::Unregister(Component* c) {
    if (!c->started_) {
        startList_.Remove(c);
        return;
    }
    updateList_.Remove(c);
    fixedList_.Remove(c);
    lateList_.Remove(c);
}

// Ends a stretch in which hooks may run. Outside a frame the outermost one frees what the hooks
// queued; inside a frame that waits for EndOfFrame, so a hook can call Destroy on its own object
// and still return through it.
void Engine::LeaveHooks() {
    if (--hookDepth_ == 0 && !inFrame_) FlushDestroys();
}

// Brings one component in line with its object and its own switch. Awake needs an active, fully
// built object but not enabled_; OnEnable needs enabled_ as well. With nothing changed a call does
// nothing, so callers need not work out which hooks are due.
void Engine::SyncComponent(Component* c) {
    ++hookDepth_;
    GameObject& go = *c->gameObject_;
    auto awakeNow = [&] { return go.activeInHierarchy_ && !go.building_ && !c->destroyed_; };
    if (awakeNow() && !c->awake_) {
        // Set before the hook, like live_ below: a hook that toggles its own object re-enters this
        // method and must not set off the same hook again.
        c->awake_ = true;
        Guard(c, "Awake", [&] { c->Awake(); });
    }
    // Awake may have changed things: read the state again.
    bool want = awakeNow() && c->enabled_;
    if (want && !c->live_) {
        c->live_ = true;
        Register(c);
        Guard(c, "OnEnable", [&] { c->OnEnable(); });
    } else if (!want && c->live_ && !go.building_) {
        c->live_ = false;
        Unregister(c);
        Guard(c, "OnDisable", [&] { c->OnDisable(); });
    }
    LeaveHooks();
}

// Switches an object and the part of its subtree that follows it. Children are pushed last to
// first, so the stack yields them in sibling order, each after its parent.
void Engine::PropagateActive(GameObject& go, bool active) {
    // The whole subtree's flags change first, so a hook sees its children's new state (a
    // page collecting the handlers of its active children in Awake); then the hooks run,
    // parents before children.
    ++hookDepth_;
    auto changedList = objectLists_.Take();
    auto stackList = objectLists_.Take();
    std::vector<GameObject*>& changed = *changedList;
    std::vector<GameObject*>& stack = *stackList;
    stack.push_back(&go);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->activeInHierarchy_ = active;
        changed.push_back(o);
        const auto& kids = o->transform_.children();
        for (std::size_t i = kids.size(); i-- > 0;) {
            GameObject& child = kids[i]->gameObject();
            // A child whose flag is already right is left out with all below it: when the parent
            // is activated, a child with activeSelf_ off stays inactive, and so does its subtree.
            if (child.activeInHierarchy_ != (active && child.activeSelf_)) stack.push_back(&child);
        }
    }
    for (GameObject* o : changed) {
        // Sequences end with deactivation, before OnDisable runs; delayed calls are not touched
        // here.
        if (!active)
            for (const auto& c : o->components_) scheduler_.StopAll(c.get());
        // By index, with the size read anew each time, as a hook may add components to this
        // object.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            if (o->activeInHierarchy_ != active) break;  // a hook flipped it back
            SyncComponent(o->components_[i].get());
        }
    }
    LeaveHooks();
}

// The walk's length is fixed at its start, so a component enabled by another's Start waits for the
// next call. Step calls this before the fixed steps and again before the updates: an object made
// in FixedUpdate gets its Start before the Update phase of the same frame.
void Engine::RunPendingStarts() {
    startList_.Walk([&](Component* c) {
        // Has to come before started_ is set: from then on Unregister looks in the hook lists and
        // would leave this entry behind.
        startList_.Remove(c);
        c->started_ = true;
        Guard(c, "Start", [&] { c->Start(); });
        // Start may have switched the component off; it then joins the hook lists when it is next
        // enabled.
        if (c->live_) Register(c);
    });
}

// ---- objects -----------------------------------------------------------------------------

void Engine::Adopt(GameObject* go) {
    // The object list owns the object from here on. DestroyTree reaches the entry through this
    // index, so it must be rewritten whenever objects_ is rearranged.
    go->objectIndex_ = static_cast<std::uint32_t>(objects_.size());
    objects_.emplace_back(go);
    ++liveObjects_;
    // The mark holds the object's hooks back until EndBuild, which wakes the listed objects in the
    // order they were made.
    if (buildDepth_ > 0) {
        go->building_ = true;
        buildList_.emplace_back(go);
    }
}

// Makes an object or, while a template is being built, revives a parked one. Shells are matched by
// template and by position in the build: the third object a build makes has index 2 and asks for
// the shell parked under index 2. This relies on a template making its objects in the same order
// each time.
GameObject* Engine::CreateObject(std::string_view name, Transform* parent) {
    GameObject* go = nullptr;
    const Template* origin = nullptr;
    std::uint32_t index = 0;
    if (!cloneFrames_.empty()) {
        origin = cloneFrames_.back().origin;
        index = cloneFrames_.back().made++;
        if (GameObject* shell = shells_.Take(origin, index)) go = GameObject::Reborn(shell, this, name);
        else cloneFrames_.back().fresh = true;
    }
    if (!go) go = new GameObject(this, name);
    go->origin_ = origin;
    go->originIndex_ = index;
    Adopt(go);
    go->activeInHierarchy_ = !parent || parent->gameObject().activeInHierarchy();
    if (parent) {
        // Both directions are linked, as DestroyTree needs them to detach. The active flag was
        // already taken from the parent, so no hook pass is needed.
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        go->transform_.Touch();
    }
    return go;
}

void Engine::SizeStorage(GameObject& go) {
    // Objects made outside a template have no origin_ and are never parked, so they need no room.
    if (go.origin_ && !go.spares_.sized()) go.SizeBuffers();
    for (Transform* child : go.transform_.children()) SizeStorage(child->gameObject());
}

void Engine::BeginBuild() { ++buildDepth_; }

// Closes one level of a build; the outermost one wakes what was made since the first BeginBuild.
void Engine::EndBuild() {
    ZS_ASSERT(buildDepth_ > 0, "EndBuild without BeginBuild");
    if (--buildDepth_ > 0) return;
    ++hookDepth_;
    // Hooks may build more: this build's list is taken out first.
    auto list = builtLists_.Take();
    std::vector<Ref<GameObject>>& built = *list;
    built.swap(buildList_);
    // Cleared across the whole build first, so a hook that switches another new object finds it
    // ready.
    for (auto& r : built)
        if (GameObject* go = r.get()) go->building_ = false;
    for (auto& r : built) {
        GameObject* go = r.get();
        // Empty when the object was destroyed during the build, as WarmClones does, or by an
        // earlier hook.
        if (!go) continue;
        for (std::size_t i = 0; i < go->components_.size(); ++i)
            SyncComponent(go->components_[i].get());
    }
    LeaveHooks();
}

GameObject* Engine::Instantiate(const Template* t, Transform* parent) {
    if (!t || !t->build) {
        Log::Errorf("Instantiate: no template '{}'", t ? t->name : std::string("(null)"));
        return nullptr;
    }
    // Holds the hooks back until the clone is whole and hangs under its parent.
    BeginBuild();
    GameObject* root = nullptr;
    // Objects the build makes are numbered within it, so their storage comes back to the
    // same place in a later clone.
    struct Frame {
        std::vector<CloneFrame>& frames;
        ~Frame() { frames.pop_back(); }
    };
    {
        cloneFrames_.push_back(CloneFrame{t, 0, false});
        // The frame is popped before EndBuild can run hooks: an object that Awake creates must not
        // take a number from this clone.
        Frame frame{cloneFrames_};
        try {
            // A nested Instantiate pushes a frame of its own, so its objects are numbered under
            // the nested template.
            root = t->build(*this);
        } catch (const std::exception& e) {
            Log::Errorf("Instantiate: template '{}' failed: {}", t->name, e.what());
        }
        // New storage gets, once, the room it will need when it is parked, so the first
        // destroy (or a warm-up) allocates nothing either.
        if (root && cloneFrames_.back().fresh) {
            shells_.Expect(t, cloneFrames_.back().made);
            SizeStorage(*root);
        }
    }
    if (root && parent) root->transform().SetParent(parent, false);
    EndBuild();
    return root;
}

GameObject* Engine::Instantiate(const Template* t, Vec3 position, Quat rotation, Transform* parent) {
    if (!t || !t->build) return Instantiate(t, parent);
    // This outer level keeps the inner EndBuild from waking the clone, so Awake and OnEnable
    // already see the final pose.
    BeginBuild();
    GameObject* root = Instantiate(t, parent);
    if (root) root->transform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return root;
}

GameObject* Engine::Instantiate(std::string_view name, Vec3 position, Quat rotation,
                                Transform* parent) {
    const Template* t = Templates::Find(name);
    if (!t) {
        Log::Errorf("Instantiate: no template named '{}'", name);
        return nullptr;
    }
    return Instantiate(t, position, rotation, parent);
}

// Tops up the parked clones of a template to `count`. With 3 parked and a count of 8, the first 3
// clones reuse those, 5 are new, and all 8 are parked at the end.
void Engine::WarmClones(const Template* t, std::size_t count) {
    if (!t || !t->build || shells_.Count(t) >= count) return;
    BeginBuild();  // hooks of what is built wait for its end, and it is gone by then
    ++warming_;
    auto list = objectLists_.Take();
    // The clones take what is parked first: build `count` of them, then park them all.
    for (std::size_t i = 0; i < count; ++i) {
        GameObject* go = Instantiate(t);
        if (!go) break;
        list->push_back(go);
    }
    // None of these components has been awake, so no OnDisable or OnDestroy runs, and EndBuild
    // finds empty refs.
    for (GameObject* go : *list) DestroyTree(go);
    --warming_;
    EndBuild();
    if (!inFrame_) CompactObjects();
}

std::size_t Engine::ParkedClones(const Template* t) const { return shells_.Count(t); }

// Queues an object with its subtree; a second call for a queued one is ignored. A delay counts in
// game time and can be overtaken: if the object goes earlier, the timed entry finds an empty ref
// and does nothing.
void Engine::Destroy(GameObject* go, float delay) {
    if (!go || go->destroyQueued_) return;
    if (delay > 0) {
        timedDestroys_.push_back(TimedDestroy{clock_.time + delay, destroyOrder_++, go});
        std::push_heap(timedDestroys_.begin(), timedDestroys_.end(), LaterDue{});
        return;
    }
    go->destroyQueued_ = true;
    destroyQueue_.emplace_back(go);
    if (!inFrame_ && hookDepth_ == 0) FlushDestroys();
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    // From here on SyncComponent will not wake or enable it, though the component itself exists
    // until the flush.
    c->destroyed_ = true;
    componentDestroyQueue_.emplace_back(c);
    if (!inFrame_ && hookDepth_ == 0) FlushDestroys();
}

// Frees or parks the object before returning, even within a frame, so the caller must drop its
// pointer.
void Engine::DestroyImmediate(GameObject* go) {
    if (go) DestroyTree(go);
    if (!inFrame_ && hookDepth_ == 0) FlushDestroys();
    CompactObjects();
}

void Engine::DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    if (go->transform().parent()) {
        Log::Warningf("DontDestroyOnLoad: '{}' is not a root object; its root survives instead",
                      go->path());
        // DiscardSceneObjects checks the flag on roots alone, so setting it on a child would not
        // save it.
        go = &go->transform().root()->gameObject();
    }
    go->dontDestroyOnLoad_ = true;
}

// Runs the closing hooks a component is owed: OnDisable if it is live, OnDestroy if Awake has run.
// Freeing its memory is left to the caller.
void Engine::DestroyComponentNow(Component* c) {
    c->destroyed_ = true;
    if (c->live_) {
        c->live_ = false;
        Unregister(c);
        Guard(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awake_) Guard(c, "OnDestroy", [&] { c->OnDestroy(); });
    // Comes after both hooks, so that delayed calls and sequences they started go too.
    invoker_.Cancel(c, nullptr);
    scheduler_.StopAll(c);
    Unregister(c);
}

void Engine::DestroyTree(GameObject* root) {
    // 1. OnDisable across the tree, 2. OnDestroy across it, 3. free, children included.
    // The whole tree is marked first and hooks only queue further destroys: an OnDestroy
    // that destroys an object of this same tree must not free it under the walk.
    ++hookDepth_;
    if (root->activeInHierarchy_) PropagateActive(*root, false);
    auto list = objectLists_.Take();
    std::vector<GameObject*>& tree = *list;
    // Collected level by level, so a parent precedes its children and the reverse pass below frees
    // children first.
    tree.push_back(root);
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform_.children()) tree.push_back(&c->gameObject());
    for (GameObject* go : tree) go->destroyQueued_ = true;
    for (GameObject* go : tree)
        for (std::size_t i = 0; i < go->components_.size(); ++i)
            DestroyComponentNow(go->components_[i].get());
    // A plain decrement instead of LeaveHooks, as a flush must not start while this tree is still
    // to be freed. What the hooks queued is left for the next flush.
    --hookDepth_;
    if (Transform* p = root->transform_.parent_) {
        auto& sib = p->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &root->transform_), sib.end());
        root->transform_.parent_ = nullptr;
        root->transform_.Touch();  // its world pose is its local one now
    }
    // Storage that is kept keeps its components' buffers too.
    if (keepShells_)
        for (GameObject* go : tree)
            if (go->origin_) go->KeepBuffers();
    // Free children before parents; the objects_ entries become holes.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        // Taking the object out leaves a null entry, so the indexes of the others stay right until
        // CompactObjects renumbers them.
        std::unique_ptr<GameObject>& owned = objects_[(*it)->objectIndex_];
        ZS_ASSERT(owned.get() == *it, "an object's index in the object list is stale");
        FreeObject(std::move(owned));
        --liveObjects_;
        objectHoles_ = true;
    }
}

// Returning early destroys the object with its unique_ptr. A template's object is retired instead
// and passes into the ownership of shells_.
void Engine::FreeObject(std::unique_ptr<GameObject> go) {
    if (!go->origin_ || !keepShells_) return;  // freed
    go->Retire();
    shells_.Park(go.release());
}

void Engine::FlushDestroys() {
    // OnDestroy may destroy more: keep going until both queues are empty. Each round takes
    // the queues out first, as hooks may queue again (or flush, outside a frame).
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        auto compList = componentLists_.Take();
        std::vector<Ref<Component>>& comps = *compList;
        comps.swap(componentDestroyQueue_);
        for (auto& r : comps) {
            Component* c = r.get();
            // Already gone, with its object or through an earlier hook of this round.
            if (!c) continue;
            DestroyComponentNow(c);
            auto& list = c->gameObject_->components_;
            auto it = std::find_if(list.begin(), list.end(),
                                   [c](const auto& p) { return p.get() == c; });
            // Erasing the owning entry frees the component, so `c` must not be used after this.
            // The entry is looked up after the hooks, which may have changed the list.
            if (it != list.end()) list.erase(it);
        }
        auto objList = destroyLists_.Take();
        std::vector<Ref<GameObject>>& objs = *objList;
        objs.swap(destroyQueue_);
        for (auto& r : objs)
            if (GameObject* go = r.get()) DestroyTree(go);
    }
}

void Engine::RunTimedDestroys() {
    // The heap keeps the earliest due entry in front. Destroy(go, 2) called at time 10 is due at
    // 12 and acts in the first frame whose time reaches 12; there it is queued like any other, and
    // the object leaves at the end of that frame.
    while (!timedDestroys_.empty() && timedDestroys_.front().due <= clock_.time) {
        std::pop_heap(timedDestroys_.begin(), timedDestroys_.end(), LaterDue{});
        Ref<GameObject> target = timedDestroys_.back().target;
        timedDestroys_.pop_back();
        Destroy(target.get());
    }
}

void Engine::CompactObjects() {
    if (!objectHoles_) return;
    // Order is kept, so among equal matches the finders go on returning the object that was made
    // first.
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->objectIndex_ = static_cast<std::uint32_t>(i);
    objectHoles_ = false;
}

// A bare name matches an object at any depth; "A/B/C" takes a root named A and has its transform
// look up "B/C". When that root lacks the path, or the match is inactive and not wanted, the next
// root named A is tried.
GameObject* Engine::FindImpl(std::string_view path, bool includeInactive) const {
    auto ok = [&](const GameObject* o) { return includeInactive || o->activeInHierarchy(); };
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) {
        for (const auto& o : objects_)
            if (o && o->name() == path && ok(o.get())) return o.get();
        return nullptr;
    }
    std::string_view rootName = path.substr(0, slash);
    for (const auto& o : objects_) {
        if (!o || o->transform().parent() || o->name() != rootName) continue;
        if (Transform* t = o->transform().Find(path.substr(slash + 1)))
            if (ok(&t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

GameObject* Engine::Find(std::string_view p) const { return FindImpl(p, false); }
GameObject* Engine::FindAny(std::string_view p) const { return FindImpl(p, true); }

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy() && o->CompareTag(tag)) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o && o->activeInHierarchy() && o->CompareTag(tag)) out.push_back(o.get());
    return out;
}

// ---- systems -----------------------------------------------------------------------------

EngineSystem* Engine::AddSystem(std::unique_ptr<EngineSystem> s) {
    // Emptied with each change of systems_, so no lookup names a removed system or misses a new
    // one.
    systemLookups_.clear();
    // The order of adding is the order in which each phase of the frame calls the systems.
    systems_.push_back(std::move(s));
    return systems_.back().get();
}

void Engine::RemoveSystem(EngineSystem* s) {
    systemLookups_.clear();
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(),
                                  [s](const auto& p) { return p.get() == s; }),
                   systems_.end());
}

// ---- scenes ------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, int buildIndex, SceneBuilder builder) {
    // A repeated name overwrites the entry where it stands. Its place matters when scenes share a
    // build index, as the first one found is loaded.
    for (auto& s : scenes_) {
        if (s.name == name) {
            s.buildIndex = buildIndex;
            s.builder = std::move(builder);
            return;
        }
    }
    scenes_.push_back(SceneEntry{std::move(name), buildIndex, std::move(builder)});
}

bool Engine::UnregisterScene(std::string_view name) {
    return std::erase_if(scenes_, [name](const SceneEntry& s) { return s.name == name; }) > 0;
}

const Engine::SceneEntry* Engine::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Engine::HasScene(std::string_view name) const { return FindScene(name) != nullptr; }

// True means the scene is known, not that it loaded: within a frame the work waits for EndOfFrame,
// and a failure is left in lastLoadError_. One request is held at a time, so a newer one replaces
// it.
bool Engine::LoadScene(std::string_view name) {
    const SceneEntry* s = FindScene(name);
    if (!s) {
        Log::Errorf("LoadScene: no scene named '{}' is registered", name);
        return false;
    }
    if (pendingLoad_.op) pendingLoad_.op->Finish("replaced by a load of '" + s->name + "'");
    pendingLoad_ = LoadRequest{s, nullptr, 0};
    if (!inFrame_) {
        pendingLoad_ = {};
        PerformLoad(*s);
    }
    return true;
}

bool Engine::LoadScene(int buildIndex) {
    for (const auto& s : scenes_)
        if (s.buildIndex == buildIndex) return LoadScene(s.name);
    Log::Errorf("LoadScene: no scene with build index {} is registered", buildIndex);
    return false;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name) {
    const SceneEntry* s = FindScene(name);
    if (!s) {
        Log::Errorf("LoadSceneAsync: no scene named '{}' is registered", name);
        return nullptr;
    }
    if (pendingLoad_.op) pendingLoad_.op->Finish("replaced by a load of '" + s->name + "'");
    // EndOfFrame works this off in stages, so the operation moves on only while Step is called.
    pendingLoad_ = LoadRequest{s, std::make_shared<AsyncOperation>(), 0};
    return pendingLoad_.op;
}

void Engine::UnloadScene() {
    // Pending timed destroys of survivors stay; those of the old scene are now empty refs.
    DiscardSceneObjects();
    for (auto& s : systems_) s->OnSceneUnloaded(*this);
}

// Builds a scene, wakes it and announces it. An error from the builder or a system goes into
// lastLoadError_, empties the scene again and keeps the callbacks from running. Objects marked to
// survive loads stay either way.
void Engine::BuildScene(const SceneEntry& scene) {
    active_ = SceneInfo{scene.name, scene.buildIndex};
    lastLoadError_.clear();
    BeginBuild();
    try {
        if (scene.builder) scene.builder(*this);
    } catch (const std::exception& e) {
        lastLoadError_ = e.what();
    }
    // A failed builder's half is thrown away before the build ends, so none of it wakes.
    if (!lastLoadError_.empty()) DiscardSceneObjects();
    EndBuild();
    if (lastLoadError_.empty()) {
        for (auto& s : systems_) {
            // Awake and OnEnable have run by now, Start has not. The first system to report an
            // error ends the round.
            std::string err = s->OnSceneBuilt(*this, active_);
            if (!err.empty()) {
                lastLoadError_ = std::move(err);
                break;
            }
        }
    }
    if (!lastLoadError_.empty()) {
        Log::Errorf("Scene '{}' failed to load: {}", scene.name, lastLoadError_);
        DiscardSceneObjects();
        return;
    }
    // Copy: a callback may subscribe or unsubscribe.
    auto callbacks = sceneCallbacks_;
    for (auto& cb : callbacks) {
        // `owned` tells a callback whose owner has been destroyed from one registered without an
        // owner, as both hold an empty ref.
        if (cb.owned && !cb.owner) continue;
        try {
            cb.fn(active_);
        } catch (const std::exception& e) {
            Log::Errorf("scene-loaded callback threw: {}", e.what());
        }
    }
    std::erase_if(sceneCallbacks_, [](const SceneCallback& cb) { return cb.owned && !cb.owner; });
}

void Engine::DiscardSceneObjects() {
    // A scene going away leaves no storage for later clones: the next one clones other
    // things, or warms up again.
    keepShells_ = false;
    for (auto& o : objects_)
        if (o && !o->transform().parent() && !o->dontDestroyOnLoad_) Destroy(o.get());
    FlushDestroys();
    CompactObjects();
    keepShells_ = true;
    // Storage parked before this call goes as well.
    shells_.Clear();
}

void Engine::PerformLoad(const SceneEntry& scene) {
    UnloadScene();
    BuildScene(scene);
}

int Engine::OnSceneLoaded(std::function<void(const SceneInfo&)> callback, Object* owner) {
    int id = nextCallbackId_++;
    sceneCallbacks_.push_back(SceneCallback{id, std::move(callback), owner, owner != nullptr});
    return id;
}

void Engine::RemoveSceneLoaded(int id) {
    std::erase_if(sceneCallbacks_, [id](const SceneCallback& cb) { return cb.id == id; });
}

// ---- the frame ---------------------------------------------------------------------------

void Engine::FixedStep() {
    // The FixedUpdate hooks come first, so what they set is there for the systems' own step;
    // sequences resumed last see its outcome.
    clock_.inFixedStep = true;
    clock_.fixedTime += clock_.fixedDeltaTime;
    fixedList_.Walk([](Component* c) { Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
    for (auto& s : systems_) s->OnFixedStep(*this, clock_.fixedDeltaTime);
    scheduler_.RunFixedStep();
    clock_.inFixedStep = false;
}

// Sequences get their last turn before the queued destroys run, and both are done before a scene
// load begins.
void Engine::EndOfFrame() {
    scheduler_.RunEndOfFrame();
    FlushDestroys();
    if (pendingLoad_.scene) {
        LoadRequest& r = pendingLoad_;
        if (!r.op) {
            const SceneEntry* s = r.scene;
            // Taken out before the load: a hook that asks for another scene fills pendingLoad_
            // again, and clearing it afterwards would lose that request.
            pendingLoad_ = {};
            PerformLoad(*s);
        } else if (r.stage == 0) {
            r.stage = 1;  // the frame it was asked in ends; unload on the next
        } else if (r.stage == 1) {
            // An async load asked for during frame 10 passes stage 0 at the end of 10, unloads at
            // the end of 11 and builds at the end of 12, so frame 12 runs without the old scene.
            UnloadScene();
            r.op->SetProgress(0.5f);
            r.stage = 2;
        } else {
            // Moved out for the same reason as above, which also keeps the operation alive until
            // Finish.
            LoadRequest done = std::move(pendingLoad_);
            pendingLoad_ = {};
            BuildScene(*done.scene);
            done.op->Finish(lastLoadError_);
        }
    }
    for (auto& s : systems_) s->OnEndOfFrame(*this);
    CompactObjects();
}

void Engine::Step(float seconds) {
    Clock& c = clock_;
    // From here on Destroy and LoadScene put their work off until EndOfFrame.
    inFrame_ = true;
    ++c.frameCount;
    const float unscaled = std::max(0.0f, seconds);
    c.unscaledDeltaTime = unscaled;
    c.unscaledTime += unscaled;
    c.realTime += unscaled;
    // The cap and the scale touch game time alone. With a maximum of 0.1 and a scale of 0.5, a
    // step of 0.25 s gives a deltaTime of 0.05, while unscaledTime and realTime gain the full
    // 0.25.
    c.deltaTime = std::min(unscaled, c.maximumDeltaTime) * c.timeScale;
    c.time += c.deltaTime;
    scheduler_.gameTime = c.time;
    scheduler_.realTime = c.realTime;

    // 1. input
    for (auto& s : systems_) s->OnInput(*this);

    // 2. fixed steps
    RunPendingStarts();
    // While paused nothing is added to the accumulator and the step fraction keeps its last value.
    if (c.timeScale > 0) {
        fixedAccumulator_ += c.deltaTime;
        int steps = 0;
        // With fixed steps of 0.02, a deltaTime of 0.05 runs two and carries 0.01 over; the next
        // 0.05 makes 0.06 and runs three. The small tolerance keeps a step from slipping to the
        // next frame through rounding.
        while (fixedAccumulator_ + 1e-9 >= c.fixedDeltaTime && steps < c.maxFixedStepsPerFrame) {
            fixedAccumulator_ -= c.fixedDeltaTime;
            FixedStep();
            ++steps;
        }
        // At the step limit the backlog is cut to one step at most, so a slow frame does not load
        // its debt onto the next. With 0.1 left and steps of 0.02, 0.08 of simulation is dropped.
        if (steps == c.maxFixedStepsPerFrame)
            fixedAccumulator_ = std::min<double>(fixedAccumulator_, c.fixedDeltaTime);
        // How far time has moved towards the next fixed step: 0.01 carried over of 0.02 gives 0.5.
        // The clamp covers a slightly negative rest from the tolerance and a full step left by the
        // limit.
        c.fixedStepFraction = static_cast<float>(
            std::clamp(fixedAccumulator_ / c.fixedDeltaTime, 0.0, 0.9999));
    }

    // 3. updates
    RunPendingStarts();
    updateList_.Walk([](Component* x) { Guard(x, "Update", [x] { x->Update(); }); });
    for (auto& s : systems_) s->OnUpdate(*this, c.deltaTime);

    // 4. delayed calls
    invoker_.Run(c.time);
    RunTimedDestroys();

    // 5. timed sequences
    scheduler_.RunFrame(c.time, c.realTime);

    // 6. animation
    for (auto& s : systems_) s->OnAnimate(*this, c.deltaTime);

    // 7. IK (the animation system calls OnAnimatorIK for animators with an IK pass)
    for (auto& s : systems_) s->OnIK(*this);

    // 8. late updates
    lateList_.Walk([](Component* x) { Guard(x, "LateUpdate", [x] { x->LateUpdate(); }); });

    // 9. render
    for (auto& s : systems_) s->OnRender(*this);

    // 10. end of frame
    EndOfFrame();
    // A destroy queued after EndOfFrame's flush, such as from a system's OnEndOfFrame, waits for
    // the next flush.
    inFrame_ = false;
}

void Engine::RunFrames(int frames, float frameSeconds) {
    for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

// Steps by measured time until keepRunning says no, which is asked once before each frame. A
// maxFrameRate of 0 or less means no limit.
void Engine::RunRealtime(const std::function<bool()>& keepRunning, float maxFrameRate) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    const auto minFrame = maxFrameRate > 0 ? std::chrono::duration<double>(1.0 / maxFrameRate)
                                           : std::chrono::duration<double>(0);
    while (keepRunning()) {
        auto now = clock::now();
        std::chrono::duration<double> dt = now - last;
        // The time since the last frame began includes the work done in it, so just the rest is
        // slept: at 50 frames a second, 20 ms apart, a frame that took 5 ms sleeps 15.
        if (dt < minFrame) {
            std::this_thread::sleep_for(minFrame - dt);
            // Measured again, as a sleep may run over; the excess then counts in this step and is
            // not lost.
            now = clock::now();
            dt = now - last;
        }
        last = now;
        Step(static_cast<float>(dt.count()));
    }
}

}  // namespace zs
