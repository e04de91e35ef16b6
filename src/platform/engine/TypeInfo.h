#pragma once
// Reflection: each component class declares its fields and operations once, by name.
// That one declaration serves content loading, delayed calls, animation events, button
// wiring, the automation driver and diagnostics. Values cross as JSON.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace zs {

class Component;
class GameObject;
class SpareBuffers;

/// Thrown by a field setter or an operation call when an argument does not fit.
struct ReflectError {
    std::string message;
};

struct FieldInfo {
    std::string name;
    std::string kind;  // "int", "float", "bool", "string", "vec3", "list", "ref", ...
    /// Declared values, inclusive (TypeBuilder::range); `set` and `check` refuse others.
    std::optional<std::pair<double, double>> range;
    /// A number field that indexes another type's list field (TypeBuilder::indexes):
    /// {type, list field}. Content loading checks the index against every such list given.
    std::optional<std::pair<std::string, std::string>> indexes;
    std::function<nlohmann::json(const Component*)> get;
    /// Throws ReflectError naming the expected kind; null when read-only.
    std::function<void(Component*, const nlohmann::json&)> set;
    /// Same conversion as `set` without a component: throws the ReflectError `set` would.
    /// Lets content be validated before anything is built. Null when read-only.
    std::function<void(const nlohmann::json&)> check;
    /// For reference fields ("ref", "reflist"): points the field at `target` (a list field
    /// appends). Returns false when the target lacks the referenced component type. A null
    /// target empties a reference, or appends an empty slot to a list (lists indexed by
    /// number, such as one entry per level, have holes).
    std::function<bool(Component*, GameObject* target)> link;
    /// For event fields ("event"): adds `call` to the event's listeners.
    std::function<void(Component*, std::function<void()>)> bind;
    /// For list fields: empties the list before content links or sets it.
    std::function<void(Component*)> clear;
    /// For list fields: room for `count` entries, for a builder that knows how many it links.
    std::function<void(Component*, std::size_t count)> reserve;
    /// For list fields: trades the list's buffer with a recycled clone's (SpareBuffers.h).
    std::function<void(Component*, SpareBuffers&)> trade;
};

struct OpInfo {
    std::string name;
    int arity = 0;
    /// Fast path for parameterless operations (delayed calls); null otherwise.
    std::function<void(Component*)> call0;
    /// Arguments as a JSON array; throws ReflectError on a bad count or kind.
    std::function<nlohmann::json(Component*, const nlohmann::json&)> call;
    /// Converts the arguments as `call` would, without a component: throws the same
    /// ReflectError. Lets content bind a call with arguments and have it checked at load.
    std::function<void(const nlohmann::json&)> check;
};

class TypeInfo {
public:
    explicit TypeInfo(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    const FieldInfo* FindField(std::string_view name) const;
    const OpInfo* FindOp(std::string_view name) const;
    const std::vector<std::unique_ptr<FieldInfo>>& fields() const { return fields_; }
    const std::vector<std::unique_ptr<OpInfo>>& ops() const { return ops_; }

    /// Adds this component type to an object; null for abstract types.
    Component* (*create)(GameObject&) = nullptr;

    void AddField(std::unique_ptr<FieldInfo> f);
    void AddOp(std::unique_ptr<OpInfo> op);

private:
    std::string name_;
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<std::unique_ptr<OpInfo>> ops_;
    std::map<std::string, const FieldInfo*, std::less<>> fieldIndex_;
    std::map<std::string, const OpInfo*, std::less<>> opIndex_;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static void Add(TypeInfo* info);
    static std::vector<const TypeInfo*> All();
};

}  // namespace zs
