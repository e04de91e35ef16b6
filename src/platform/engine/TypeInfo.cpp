/*
 * Implements lookup by name at two levels: component types in a process-wide registry, and the
 * fields and operations within each type. Lookups return null for unknown names, while adding a
 * duplicate trips an assertion.
 */
#include "platform/engine/TypeInfo.h"

#include "platform/engine/Log.h"

namespace zs {
namespace {
std::map<std::string, TypeInfo*, std::less<>>& Types() {
    // Built on first use, so types can be added during static initialization, whatever its order.
    // The map does not own the TypeInfo objects.
    static std::map<std::string, TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    auto it = fieldIndex_.find(name);
    return it == fieldIndex_.end() ? nullptr : it->second;
}

const OpInfo* TypeInfo::FindOp(std::string_view name) const {
    auto it = opIndex_.find(name);
    return it == opIndex_.end() ? nullptr : it->second;
}

void TypeInfo::AddField(std::unique_ptr<FieldInfo> f) {
    ZS_ASSERT(!fieldIndex_.count(f->name), "field declared twice");
    // Indexed before the move, which leaves f null. The pointer stays good as fields_ grows,
    // because only the owning pointers are relocated.
    fieldIndex_[f->name] = f.get();
    fields_.push_back(std::move(f));
}

void TypeInfo::AddOp(std::unique_ptr<OpInfo> op) {
    ZS_ASSERT(!opIndex_.count(op->name), "operation declared twice");
    opIndex_[op->name] = op.get();
    ops_.push_back(std::move(op));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

void TypeRegistry::Add(TypeInfo* info) {
    ZS_ASSERT(!Types().count(info->name()), "component type registered twice");
    Types()[info->name()] = info;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    // The map is sorted, so types come out in name order, not in order of registration.
    for (auto& [_, t] : Types()) out.push_back(t);
    return out;
}

}  // namespace zs
