/*
 * Builds and recycles scene nodes, attaches their components and keeps their active state. A
 * recycled node goes through KeepBuffers, then Retire, then Reborn, which constructs a new object
 * at the same address from the old one's buffers. Attach hands the kept buffers to a component of
 * the same type at the same place in the list. SetActive and OnParentChanged call the engine only
 * when the effective state flips.
 */
#include "platform/engine/GameObject.h"

#include <new>

#include "platform/engine/Engine.h"
#include "platform/engine/TypeInfo.h"

namespace zs {

GameObject::GameObject(Engine* engine, std::string_view name)
    : engine_(engine), name_(name), transform_(this) {}

GameObject::GameObject(Engine* engine, std::string_view name, Buffers&& reuse)
    : engine_(engine),
      name_(std::move(reuse.name)),
      transform_(this),
      tag_(std::move(reuse.tag)),
      components_(std::move(reuse.components)),
      spares_(std::move(reuse.spares)) {
    // assign and clear drop the old contents but keep the capacity that was moved in, so a name
    // that fits needs no allocation.
    name_.assign(name);
    tag_.assign("Untagged");
    transform_.children_ = std::move(reuse.children);
    transform_.children_.clear();
    components_.clear();
}

GameObject::~GameObject() = default;

namespace {
// Sizing, keeping and taking back all make this same walk, fields first and then the component's
// own buffers, so buffers come up in the same order each time.
void Trade(Component* c, SpareBuffers& spares) {
    for (const auto& f : c->Type().fields())
        if (f->trade) f->trade(c, spares);
    c->TradeBuffers(spares);
}
}  // namespace

void GameObject::SizeBuffers() {
    spares_.BeginSizing();
    for (const auto& c : components_) Trade(c.get(), spares_);
    spares_.EndSizing();
}

// Must run before Retire, which destroys the components whose buffers are traded here. Type and
// list index form the key that Attach asks for later.
void GameObject::KeepBuffers() {
    spares_.BeginKeeping();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        spares_.KeepFor(&c->Type(), static_cast<std::uint32_t>(i));
        Trade(c, spares_);
    }
    spares_.EndKeeping();
}

void GameObject::Retire() {
    components_.clear();  // as the destructor would: components go while the object's Ref still reads
    transform_.children_.clear();
    Object::Retire();
}

GameObject* GameObject::Reborn(GameObject* retired, Engine* engine, std::string_view name) {
    Buffers b{std::move(retired->name_), std::move(retired->tag_), std::move(retired->transform_.children_),
              std::move(retired->components_), std::move(retired->spares_)};
    // Retire has already set the slot to 0, so this destructor does not release it a second time.
    // The buffers had to be moved out first.
    retired->~GameObject();
    return new (retired) GameObject(engine, name, std::move(b));
}

void GameObject::Reserve(std::size_t count, std::size_t children) {
    components_.reserve(components_.size() + count);
    transform_.children_.reserve(transform_.children_.size() + children);
}

void GameObject::SetLayer(int layer) {
    ZS_ASSERT(layer >= 0 && layer < 32, "layer must be 0..31");
    layer_ = layer;
}

bool GameObject::survivesLoads() const {
    // Only the root's flag counts; one set on a child has no effect while it has a parent.
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().dontDestroyOnLoad_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent. Activating a child under an inactive parent sets
    // activeSelf_ but leaves the effective state false, so nothing is propagated.
    bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy_;
    bool now = active && parentActive;
    if (now != activeInHierarchy_) engine_->PropagateActive(*this, now);
}

void GameObject::OnParentChanged() {
    bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy_;
    bool now = activeSelf_ && parentActive;
    if (now != activeInHierarchy_) engine_->PropagateActive(*this, now);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component* raw = c.get();
    // Pushed before the trade below, so size() - 1 is this component's own index.
    components_.push_back(std::move(c));
    // Before any hook and before content sets its fields: they fill the handed-over room.
    if (!spares_.empty() && spares_.TakeFor(&raw->Type(), static_cast<std::uint32_t>(components_.size() - 1)))
        Trade(raw, spares_);
    engine_->SyncComponent(raw);
}

Component* GameObject::GetComponentByType(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->Type().name() == typeName) return c.get();
    return nullptr;
}

std::string GameObject::path() const {
    // Built from the leaf upwards: "Arm" becomes "Body/Arm", then "Hero/Body/Arm".
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

}  // namespace zs
