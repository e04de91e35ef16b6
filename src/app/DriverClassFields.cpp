/*
 * Keeps a table that maps a class name and field name to a kind, an optional range and a pair of
 * functions reading and writing the static as JSON. Two templates generate the entries, one for
 * plain variables and one for stored properties. The table is built on first use and then only
 * read, and lookups scan it in order. The range is only recorded here: a caller of set has to
 * check it first.
 */
#include "app/DriverClassFields.h"

#include <algorithm>
#include <climits>

#include "gameplay/UIcontrol.h"
#include "platform/engine/Reflect.h"
#include "state/StaticVariables.h"

namespace zs {
namespace {

using Field = DriverClassFields::Field;

// A plain static variable.
template <auto* V>
Field Var(const char* cls, const char* name, std::optional<std::pair<double, double>> range = {}) {
    using T = std::remove_pointer_t<decltype(V)>;
    // V is a template argument, so the lambdas capture nothing and convert to the plain function
    // pointers that Field holds; a captured address would not. The conversion runs before the
    // assignment, so a value it rejects by throwing leaves the variable as it was.
    return {cls, name, JsonCodec<T>::kind(), range, [] { return JsonCodec<T>::to(*V); },
            [](const nlohmann::json& j) { *V = JsonCodec<T>::from(j); }};
}

// A stored player-state property: every access goes to the preference store.
template <const auto* P>
Field Pref(const char* cls, const char* name, std::optional<std::pair<double, double>> range = {}) {
    using T = std::decay_t<decltype(P->Get())>;
    // T is the type Get returns, so the kind and the conversion follow the stored value and not
    // the property object around it.
    return {cls, name, JsonCodec<T>::kind(), range, [] { return JsonCodec<T>::to(P->Get()); },
            [](const nlohmann::json& j) { *P = JsonCodec<T>::from(j); }};
}

// An entry given no range leaves the optional empty. The order of the entries is also the order in
// which Classes reports the classes: UIcontrol, then StaticVariables.
std::vector<Field> Make() {
    using SV = StaticVariables;
    // A double holds INT_MAX exactly, so 2147483647 is within the range and 2147483648 is not.
    const std::pair<double, double> counts{0, INT_MAX};
    std::vector<Field> f = {
        Var<&UIcontrol::Noofenemieskilled>("UIcontrol", "Noofenemieskilled", counts),
        Var<&UIcontrol::Noofheadshots>("UIcontrol", "Noofheadshots", counts),
        Var<&UIcontrol::CheckCrouch>("UIcontrol", "CheckCrouch"),
        Var<&UIcontrol::CheckProne>("UIcontrol", "CheckProne"),
        Var<&UIcontrol::CheckJump>("UIcontrol", "CheckJump"),
        Var<&UIcontrol::Enablezoom>("UIcontrol", "Enablezoom"),
        Var<&UIcontrol::Levelselected>("UIcontrol", "Levelselected", std::pair{0.0, 20.0}),
        Var<&SV::_bShowLS>("StaticVariables", "_bShowLS"),
        Pref<&SV::_iTotalCoins>("StaticVariables", "_iTotalCoins", counts),
        Pref<&SV::_iUnlockedlevels>("StaticVariables", "_iUnlockedlevels", std::pair{1.0, 20.0}),
        Pref<&SV::_iSelectedLevel>("StaticVariables", "_iSelectedLevel", std::pair{1.0, 20.0}),
        Pref<&SV::_iSelectedGun>("StaticVariables", "_iSelectedGun", std::pair{1.0, 20.0}),
        Pref<&SV::_iSelectedChar>("StaticVariables", "_iSelectedChar", std::pair{1.0, 14.0}),
        Pref<&SV::_sUnlockedGuns>("StaticVariables", "_sUnlockedGuns"),
        Pref<&SV::_sUnlockedChars>("StaticVariables", "_sUnlockedChars"),
        Pref<&SV::_iGrenadeCount>("StaticVariables", "_iGrenadeCount", counts),
        Pref<&SV::_iTimeBombCount>("StaticVariables", "_iTimeBombCount", counts),
        Pref<&SV::_iSoundStatus>("StaticVariables", "_iSoundStatus", std::pair{0.0, 1.0}),
        Pref<&SV::_iTimeBombHelp>("StaticVariables", "_iTimeBombHelp", std::pair{0.0, 1.0}),
    };
    return f;
}

}  // namespace

const std::vector<Field>& DriverClassFields::All() {
    // Never changed after it is built, so the pointers that Find returns stay valid.
    static const std::vector<Field> fields = Make();
    return fields;
}

// Both names must match exactly, case included; the result is null when no entry does.
const Field* DriverClassFields::Find(std::string_view cls, std::string_view name) {
    for (const Field& f : All())
        if (f.cls == cls && f.name == name) return &f;
    return nullptr;
}

std::vector<std::string> DriverClassFields::Classes() {
    // Each class is listed once, at its first appearance in the table.
    std::vector<std::string> out;
    for (const Field& f : All())
        if (std::find(out.begin(), out.end(), f.cls) == out.end()) out.push_back(f.cls);
    return out;
}

}  // namespace zs
