#pragma once
// A node of the scene: name, tag, layer, active flag, transform and components.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SpareBuffers.h"
#include "platform/engine/Transform.h"

namespace zs {

class Engine;
struct Template;

namespace detail {
// GetComponent<T> runs many times a frame; a dynamic_cast that misses compares type names.
// Each thread remembers, per T, which dynamic types are a T: each type in a place of its
// own (or the next, when that is taken), as the types an object tree holds (a screen's
// controls) outnumber a short list tried in turn.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);  // an interface: a cross cast
    } else {
        struct Seen {
            const std::type_info* type = nullptr;
            bool is = false;
        };
        constexpr std::size_t kPlaces = 32;
        thread_local std::array<Seen, kPlaces> seen{};
        const std::type_info* type = &typeid(*c);
        const std::size_t at = (reinterpret_cast<std::uintptr_t>(type) >> 3) % kPlaces;
        const std::size_t next = (at + 1) % kPlaces;
        if (seen[at].type == type) return seen[at].is ? static_cast<T*>(c) : nullptr;
        if (seen[next].type == type) return seen[next].is ? static_cast<T*>(c) : nullptr;
        T* t = dynamic_cast<T*>(c);
        seen[seen[at].type ? next : at] = Seen{type, t != nullptr};
        return t;
    }
}
}  // namespace detail

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const override { return name_; }
    void SetName(std::string_view name) { name_.assign(name); }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag) { tag_.assign(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    /// 0..31.
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// True when this object and all its parents are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    /// Destroy was called; the object still lives until the end of the frame.
    bool destroyQueued() const { return destroyQueued_; }
    bool survivesLoads() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->hooks_ = HooksOf<T>();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents<T>(out);
        for (Transform* child : transform_.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Room for `count` more components and `children` more children, for a builder that
    /// knows what it will add (one allocation each instead of several).
    void Reserve(std::size_t count, std::size_t children);
    Component* GetComponentByType(std::string_view typeName) const;

    /// Slash-separated path from the root, for diagnostics and the driver.
    std::string path() const;

    Engine& engine() const { return *engine_; }

private:
    friend class Engine;
    friend class Transform;
    friend class ShellStore;
    /// What a destroyed object leaves to the next object made in its storage: the buffers
    /// of its lists and strings, so a steady stream of clones allocates nothing.
    struct Buffers {
        std::string name, tag;
        std::vector<Transform*> children;
        std::vector<std::unique_ptr<Component>> components;
        SpareBuffers spares;
    };
    GameObject(Engine* engine, std::string_view name);
    GameObject(Engine* engine, std::string_view name, Buffers&& reuse);
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    /// Once, when a template build first makes this storage (the clone whole, no hook run):
    /// room to keep the components' lists, which may size themselves (SpareBuffers.h).
    void SizeBuffers();
    /// Keeps the list buffers of the components for those a later clone builds in this
    /// storage.
    void KeepBuffers();
    /// Frees the components and ends this identity (every Ref reads empty), keeping the
    /// storage for Reborn. Children must already be gone.
    void Retire();
    /// A fresh object in the storage of a retired one.
    static GameObject* Reborn(GameObject* retired, Engine* engine, std::string_view name);

    Engine* engine_;
    std::string name_;
    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool dontDestroyOnLoad_ = false;
    bool building_ = false;  // made inside a build; hooks wait for the build's end
    // Which template build made this object, and as its how-manyth object: where its
    // storage goes back when it is destroyed (null: freed).
    const Template* origin_ = nullptr;
    std::uint32_t originIndex_ = 0;
    GameObject* nextShell_ = nullptr;  // while parked (ShellStore)
    std::uint32_t objectIndex_ = 0;    // place in the engine's object list
    std::vector<std::unique_ptr<Component>> components_;
    SpareBuffers spares_;  // kept from the components of the clone this storage held before
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace zs
