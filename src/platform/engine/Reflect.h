/*
 * Exposes a component's members and methods as JSON-readable fields and callable operations. A
 * JsonCodec specialisation converts a value to JSON and, where it can be set, back, throwing
 * ReflectError on input it refuses. TypeBuilder wraps member pointers in lambdas over those codecs
 * and hands the finished records to a TypeInfo. The macro's StaticType builds that TypeInfo once,
 * and its namespace-scope reference triggers this during static initialisation. The lambdas cast
 * Component* to the concrete class unchecked, so a record must only be used on a component of its
 * own class.
 */
#pragma once
// Declaring a component's reflected fields and operations. Include in the component's
// source file only (it pulls in the JSON library):
//
//   ZS_REFLECT(Oscillator) {
//       t.field("m_Speed", &Oscillator::m_Speed);
//       t.op("Call_Start", &Oscillator::Call_Start);
//   }

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/EnumValues.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/JsonText.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpareBuffers.h"
#include "platform/engine/Templates.h"
#include "platform/engine/TypeInfo.h"

namespace zs {

// Left undefined, so reflecting a type that has no specialisation fails to compile. The second
// parameter gives the partial specialisations below a place for enable_if.
template <class T, class = void>
struct JsonCodec;

template <class T>
struct JsonCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
    static const char* kind() {
        if constexpr (std::is_same_v<T, bool>) return "bool";
        else if constexpr (std::is_enum_v<T>) return "enum";
        else if constexpr (std::is_integral_v<T>) return "int";
        else return "float";
    }
    // Enums are written as their number, the same form from() takes back.
    static nlohmann::json to(const T& v) {
        if constexpr (std::is_enum_v<T>) return static_cast<long long>(v);
        else return v;
    }
    static T from(const nlohmann::json& j) {
        // Integers count as bools too: 0 is false, any other is true. A float such as 1.0 matches
        // neither test and reaches the final throw.
        if constexpr (std::is_same_v<T, bool>) {
            if (j.is_boolean()) return j.get<bool>();
            if (j.is_number_integer()) return j.get<long long>() != 0;
        } else if constexpr (std::is_enum_v<T>) {
            using U = std::underlying_type_t<T>;
            // FitsInteger has to come before the conversion: for an int-based enum,
            // 18446744073709551615 would otherwise turn into -1 as a long long and could match a
            // real enumerator. Enums take no whole doubles, so 2.0 is refused here although an int
            // field accepts it.
            if (j.is_number_integer() && FitsInteger<U>(j) && EnumValues<T>::Has(j.get<long long>()))
                return static_cast<T>(j.get<long long>());
            if (j.is_number_integer()) throw ReflectError{"expected one of " + EnumList() + ", got " + JsonText::QuoteValue(j)};
        } else if constexpr (std::is_integral_v<T>) {
            // A whole double is accepted, so 3.0 reads as 3 while 3.5 is refused. The range is
            // already known to fit, which matters because casting an out-of-range double to an
            // integer is undefined.
            if (FitsInteger<T>(j)) {
                if (j.is_number_integer()) return j.get<T>();
                return static_cast<T>(j.get<double>());
            }
            if (j.is_number())
                throw ReflectError{std::string("expected int from ") + std::to_string(std::numeric_limits<T>::min()) +
                                   " to " + std::to_string(std::numeric_limits<T>::max()) + ", got " + JsonText::QuoteValue(j)};
        } else {
            // A double beyond the float's range would be stored as infinity (read back as null).
            if (j.is_number()) {
                // Read as a double first so the limit can be tested before narrowing: 1e39 parses
                // as a double but exceeds the float maximum of about 3.4e38.
                double d = j.get<double>();
                if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))
                    return static_cast<T>(d);
                throw ReflectError{std::string("expected a finite float, got ") + JsonText::QuoteValue(j)};
            }
        }
        throw ReflectError{std::string("expected ") + kind() + ", got " + JsonText::QuoteValue(j)};
    }

private:
    // Skips gaps between the lowest and highest value: enumerators 0, 1 and 3 give "0, 1, 3".
    static std::string EnumList() {
        std::string out;
        if constexpr (std::is_enum_v<T>)
            for (int v = EnumValues<T>::kLow; v <= EnumValues<T>::kHigh; ++v)
                if (EnumValues<T>::Has(v)) out += (out.empty() ? "" : ", ") + std::to_string(v);
        return out;
    }

    /// Whether `j` is an integer (or a whole double) that I holds; compared before any cast.
    template <class I>
    static bool FitsInteger(const nlohmann::json& j) {
        // The upper bound is exclusive because the maximum of a 64-bit type has no exact double:
        // 2^63 - 1 rounds up to 2^63, and "<=" would let 2^63 through. For a 32-bit int the bound
        // is 2147483648.0, so 2147483647.0 passes and 2147483648.0 does not.
        constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
        constexpr double hiExclusive = static_cast<double>(std::numeric_limits<I>::max()) + 1.0;
        // Must precede the is_number_integer test, which is also true for unsigned values; reading
        // a large one as long long would wrap it to a negative number.
        if (j.is_number_unsigned())
            return j.get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<I>::max());
        if (j.is_number_integer()) {
            long long n = j.get<long long>();
            if constexpr (std::is_unsigned_v<I>) return n >= 0 && static_cast<unsigned long long>(n) <= std::numeric_limits<I>::max();
            else return n >= static_cast<long long>(std::numeric_limits<I>::min()) && n <= static_cast<long long>(std::numeric_limits<I>::max());
        }
        if (!j.is_number_float()) return false;
        double d = j.get<double>();
        // NaN fails the first comparison and infinity the second, so neither gets as far as the
        // cast in from().
        return d >= lo && d < hiExclusive && d == std::floor(d);
    }
};

template <>
struct JsonCodec<std::string> {
    static const char* kind() { return "string"; }
    static nlohmann::json to(const std::string& v) { return v; }
    static std::string from(const nlohmann::json& j) {
        if (j.is_string()) return j.get<std::string>();
        throw ReflectError{"expected string, got " + JsonText::QuoteValue(j)};
    }
};

// Shared conversion for the vector types, written as an array of exactly N numbers; the derived
// specialisations add only the kind name.
template <int N>
struct VecCodec {
    using V = glm::vec<N, float, glm::defaultp>;
    static nlohmann::json to(const V& v) {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static V from(const nlohmann::json& j) {
        if (!j.is_array() || j.size() != N) throw ReflectError{"expected " + std::to_string(N) + " numbers, got " + JsonText::QuoteValue(j)};
        V v;
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) throw ReflectError{"expected numbers, got " + JsonText::QuoteValue(j)};
            // Goes through the float codec so that each component gets the same finite and
            // in-range test as a plain float field.
            v[i] = JsonCodec<float>::from(j[i]);
        }
        return v;
    }
};
template <> struct JsonCodec<Vec2> : VecCodec<2> { static const char* kind() { return "vec2"; } };
template <> struct JsonCodec<Vec3> : VecCodec<3> { static const char* kind() { return "vec3"; } };
template <> struct JsonCodec<Vec4> : VecCodec<4> { static const char* kind() { return "vec4"; } };

// Rotations travel as three Euler numbers rather than four quaternion components, so an array of
// four is refused by the Vec3 codec.
template <>
struct JsonCodec<Quat> {
    static const char* kind() { return "rotation"; }
    static nlohmann::json to(const Quat& q) { return JsonCodec<Vec3>::to(QuatToEuler(q)); }
    static Quat from(const nlohmann::json& j) { return EulerToQuat(JsonCodec<Vec3>::from(j)); }
};

template <class E>
struct JsonCodec<std::vector<E>> {
    static const char* kind() { return "list"; }
    static nlohmann::json to(const std::vector<E>& v) {
        nlohmann::json a = nlohmann::json::array();
        for (const E& e : v) a.push_back(JsonCodec<E>::to(e));
        return a;
    }
    static std::vector<E> from(const nlohmann::json& j) {
        std::vector<E> v;
        into(j, v);
        return v;
    }
    /// Replaces the contents of `v` in its own buffer (a recycled component's list has its
    /// room); on a bad item `v` is left as it was.
    static void into(const nlohmann::json& j, std::vector<E>& v) {
        if (!j.is_array()) throw ReflectError{"expected a list, got " + JsonText::QuoteValue(j)};
        // Decodes every item once just to test it, before anything is cleared. With [1, 2, "x"]
        // for a list of ints, the throw says "item 2: ..." and the old contents survive; decoding
        // straight into the list would leave it half filled.
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                (void)JsonCodec<E>::from(j[i]);
            } catch (ReflectError& e) {
                throw ReflectError{"item " + std::to_string(i) + ": " + e.message};
            }
        }
        v.clear();
        v.reserve(j.size());
        for (const auto& item : j) v.push_back(JsonCodec<E>::from(item));
    }
};

/// Templates read and write as their registered name.
template <>
struct JsonCodec<const Template*> {
    static const char* kind() { return "template"; }
    static nlohmann::json to(const Template* t) {
        return t ? nlohmann::json(t->name) : nlohmann::json(nullptr);
    }
    // Null clears the field, but an unknown name is an error rather than a silent null. The
    // template must therefore be registered before content naming it is read or checked.
    static const Template* from(const nlohmann::json& j) {
        if (j.is_null()) return nullptr;
        if (!j.is_string()) throw ReflectError{"expected a template name, got " + JsonText::QuoteValue(j)};
        const Template* t = Templates::Find(j.get<std::string>());
        if (!t) throw ReflectError{"no template named '" + j.get<std::string>() + "'"};
        return t;
    }
};

/// Operations may return an object: it reads as its path (or null).
template <>
struct JsonCodec<GameObject*> {
    static const char* kind() { return "object"; }
    static nlohmann::json to(GameObject* go) { return go ? nlohmann::json(go->path()) : nlohmann::json(nullptr); }
};

/// References read as the target's path (or null) and are set from content wiring, not
/// from JSON.
template <class T>
struct JsonCodec<Ref<T>> {
    static const char* kind() { return "ref"; }
    // A destroyed target reads as null, because get() looks it up anew each time. A component
    // reads as its object's path, a colon and the type name, which tells apart two components of
    // different types on one object.
    static nlohmann::json to(const Ref<T>& r) {
        T* p = r.get();
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<GameObject, T>) return p->path();
        else return p->gameObject().path() + ":" + p->Type().name();
    }
    // Only the presence of this member is tested, by IsReadOnly. It is needed because this codec
    // has no from(), which the setter lambdas would require.
    static constexpr bool kReadOnly = true;
};

// Detects kReadOnly through void_t: where the codec lacks the member, the specialisation below
// drops out and the type counts as writable.
template <class T, class = void>
struct IsReadOnly : std::false_type {};
template <class T>
struct IsReadOnly<T, std::void_t<decltype(JsonCodec<T>::kReadOnly)>> : std::true_type {};
// The list codec has no kReadOnly of its own, so lists of references are named here; otherwise
// field() would instantiate a from() that Ref does not have.
template <class T>
struct IsReadOnly<std::vector<Ref<T>>, void> : std::true_type {};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsRefList : std::false_type {};
template <class T> struct IsRefList<std::vector<Ref<T>>> : std::true_type { using Target = T; };
template <class T> struct IsList : std::false_type {};
template <class T> struct IsList<std::vector<T>> : std::true_type {};

/// The object itself for Ref<GameObject>, else its component of type T (or null).
template <class T>
T* RefTarget(GameObject* go) {
    if (!go) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) return go;
    else return go->GetComponent<T>();
}

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Fills in only the accessors that V supports and leaves the rest as empty functions, so
    // callers must test one before calling it. A plain value gets set and check, a reference gets
    // link, and a list also gets clear, reserve and trade.
    template <class V>
    TypeBuilder& field(const char* name, V C::*member) {
        auto f = std::make_unique<FieldInfo>();
        f->name = name;
        f->kind = JsonCodec<V>::kind();
        f->get = [member](const Component* c) {
            return JsonCodec<V>::to(static_cast<const C*>(c)->*member);
        };
        if constexpr (!IsReadOnly<V>::value) {
            f->set = [member](Component* c, const nlohmann::json& j) {
                // Lists are filled in place to keep their capacity and to stay unchanged when an
                // item is bad.
                if constexpr (IsList<V>::value) JsonCodec<V>::into(j, static_cast<C*>(c)->*member);
                else static_cast<C*>(c)->*member = JsonCodec<V>::from(j);
            };
            // Decodes and discards the result, so a value can be validated with no component at
            // hand.
            f->check = [](const nlohmann::json& j) { (void)JsonCodec<V>::from(j); };
        }
        if constexpr (IsRef<V>::value) {
            f->link = [member](Component* c, GameObject* go) {
                auto* target = RefTarget<typename IsRef<V>::Target>(go);
                // An object without the wanted component is a failure and leaves the member as it
                // was. A null object is valid and empties the reference.
                if (go && !target) return false;
                static_cast<C*>(c)->*member = target;
                return true;
            };
        } else if constexpr (IsRefList<V>::value) {
            f->kind = "reflist";
            // Each call appends, so replacing a list means calling clear first. A null object
            // appends an empty reference, which keeps the later items at their positions.
            f->link = [member](Component* c, GameObject* go) {
                auto* target = RefTarget<typename IsRefList<V>::Target>(go);
                if (go && !target) return false;
                (static_cast<C*>(c)->*member).emplace_back(target);
                return true;
            };
        }
        if constexpr (IsList<V>::value) {
            f->clear = [member](Component* c) { (static_cast<C*>(c)->*member).clear(); };
            f->reserve = [member](Component* c, std::size_t n) { (static_cast<C*>(c)->*member).reserve(n); };
            f->trade = [member](Component* c, SpareBuffers& s) { s.Trade(static_cast<C*>(c)->*member); };
        }
        if constexpr (std::is_enum_v<V>) {
            if (EnumValues<V>::Known()) f->range = {EnumValues<V>::Min(), EnumValues<V>::Max()};
        }
        // Taken before the move below; handing over the unique_ptr does not relocate the
        // FieldInfo, so range() and the other modifiers can still reach it.
        last_ = f.get();
        info_.AddField(std::move(f));
        return *this;
    }

    /// The list field just declared must hold at least one item (code reads its first).
    TypeBuilder& nonEmpty() {
        // A field must have been declared before this call. Input that is not an array passes this
        // test and is left for the codec to refuse with its own message.
        FieldInfo* f = last_;
        auto refuse = [](const nlohmann::json& j) {
            if (j.is_array() && j.empty()) throw ReflectError{"expected a list of at least one item, got []"};
        };
        Guard(*f, refuse);
        return *this;
    }

    /// The values the field just declared holds, inclusive: content and the driver's `set`
    /// are refused outside them (a level index past the list, an enum past its values). A
    /// number field takes numbers in [lo, hi]; a list field, lists of such numbers.
    TypeBuilder& range(double lo, double hi) {
        // Replaces any range that field() or property() took from an enum. For a read-only field
        // the range is only recorded, since Guard has no setter to wrap.
        FieldInfo* f = last_;
        f->range = {lo, hi};
        auto inRange = [lo, hi](const nlohmann::json& j) {
            auto one = [&](const nlohmann::json& v) {
                // Written as a negated "inside" test so that NaN, which fails both comparisons, is
                // refused. Non-numbers pass through and get the codec's type error instead.
                if (v.is_number() && !(v.get<double>() >= lo && v.get<double>() <= hi))
                    throw ReflectError{"expected a value from " + FormatBound(lo) + " to " + FormatBound(hi) +
                                       ", got " + JsonText::QuoteValue(v)};
            };
            // Vector fields are JSON arrays as well, so each of their components is tested. With
            // range(0, 1), the list [0.5, 2] fails with a message starting "item 1:".
            if (j.is_array()) {
                for (std::size_t i = 0; i < j.size(); ++i) {
                    try {
                        one(j[i]);
                    } catch (ReflectError& e) {
                        throw ReflectError{"item " + std::to_string(i) + ": " + e.message};
                    }
                }
            } else {
                one(j);
            }
        };
        Guard(*f, inRange);
        return *this;
    }

    /// The number field just declared picks an item of `listField` of component `type`
    /// (a gun's scope picture among the screens' pictures): content that gives both is
    /// checked at load, so an index past the list is a content error, not a fault in play.
    TypeBuilder& indexes(const char* type, const char* listField) {
        // Only the two names are stored; nothing is looked up here, so the other component's type
        // need not be registered yet.
        last_->indexes = {type, listField};
        return *this;
    }

    /// A property backed by a getter and setter (setter may be null for read-only).
    template <class V>
    TypeBuilder& property(const char* name, V (C::*getter)() const, void (C::*setter)(V)) {
        // The decayed type picks the codec, so a getter may return const std::string& and the
        // setter take the same. The setter test below happens at run time, so V's codec needs a
        // from() even for a read-only property.
        auto f = std::make_unique<FieldInfo>();
        f->name = name;
        f->kind = JsonCodec<std::decay_t<V>>::kind();
        f->get = [getter](const Component* c) {
            return JsonCodec<std::decay_t<V>>::to((static_cast<const C*>(c)->*getter)());
        };
        if constexpr (std::is_enum_v<std::decay_t<V>>) {
            using E = std::decay_t<V>;
            if (EnumValues<E>::Known()) f->range = {EnumValues<E>::Min(), EnumValues<E>::Max()};
        }
        last_ = f.get();
        if (setter) {
            f->set = [setter](Component* c, const nlohmann::json& j) {
                (static_cast<C*>(c)->*setter)(JsonCodec<std::decay_t<V>>::from(j));
            };
            f->check = [](const nlohmann::json& j) { (void)JsonCodec<std::decay_t<V>>::from(j); };
        }
        info_.AddField(std::move(f));
        return *this;
    }

    /// An event (a button's click): content binds parameterless operations to it by name;
    /// the event's arguments are dropped. Reads as the number of listeners.
    template <class L>
    TypeBuilder& event(const char* name, L C::*member) {
        auto f = std::make_unique<FieldInfo>();
        f->name = name;
        f->kind = "event";
        f->get = [member](const Component* c) {
            return nlohmann::json((static_cast<const C*>(c)->*member).count());
        };
        // The generic lambda accepts whatever arguments the event passes and ignores them, so one
        // parameterless call fits every event signature.
        f->bind = [member](Component* c, std::function<void()> call) {
            (static_cast<C*>(c)->*member).Add([call = std::move(call)](auto&&...) { call(); });
        };
        info_.AddField(std::move(f));
        return *this;
    }

    /// A field whose access the class writes by hand (nested records, computed values).
    TypeBuilder& custom(std::unique_ptr<FieldInfo> f) {
        // Lets range() and nonEmpty() follow a custom field. If it supplies set it must supply
        // check too, because Guard wraps both and calls the wrapped check unconditionally.
        last_ = f.get();
        info_.AddField(std::move(f));
        return *this;
    }

    // The const and non-const overloads both reduce to a callable taking C*, so AddOp handles them
    // alike.
    template <class R, class... A>
    TypeBuilder& op(const char* name, R (C::*fn)(A...)) {
        AddOp<R, A...>(name, [fn](C* c, A... a) -> R { return (c->*fn)(std::forward<A>(a)...); });
        return *this;
    }
    template <class R, class... A>
    TypeBuilder& op(const char* name, R (C::*fn)(A...) const) {
        AddOp<R, A...>(name, [fn](C* c, A... a) -> R { return (c->*fn)(std::forward<A>(a)...); });
        return *this;
    }

private:
    /// `refuse` (throws ReflectError) runs before the field's setter and its check.
    template <class F>
    static void Guard(FieldInfo& f, F refuse) {
        if (!f.set) return;
        // The old function moves into the new one, so guards stack: with range() followed by
        // nonEmpty(), the emptiness test runs first, then the range test, then the original
        // setter.
        f.set = [refuse, set = std::move(f.set)](Component* c, const nlohmann::json& j) {
            refuse(j);
            set(c, j);
        };
        f.check = [refuse, check = std::move(f.check)](const nlohmann::json& j) {
            refuse(j);
            check(j);
        };
    }

    static std::string FormatBound(double v) {
        // std::to_string would print 0.01 as 0.010000.
        return fmt::format("{}", v);  // shortest form: 0.01, 1e+06, 2147483647
    }

    template <class R, class... A, class F>
    void AddOp(const char* name, F f) {
        auto op = std::make_unique<OpInfo>();
        op->name = name;
        op->arity = sizeof...(A);
        // Runs the operation without any JSON and drops its result; it stays empty for operations
        // that take arguments.
        if constexpr (sizeof...(A) == 0) op->call0 = [f](Component* c) { (void)f(static_cast<C*>(c)); };
        op->check = [n = std::string(name)](const nlohmann::json& args) {
            CheckArgs<A...>(n, args, std::index_sequence_for<A...>{});
        };
        op->call = [f, n = std::string(name)](Component* c, const nlohmann::json& args) -> nlohmann::json {
            // The count has to be verified before decoding, since indexing a const JSON array past
            // its end is undefined.
            CheckCount(n, sizeof...(A), args);
            return Call<R, A...>(f, static_cast<C*>(c), args, std::index_sequence_for<A...>{});
        };
        info_.AddOp(std::move(op));
    }

    // Even an operation without parameters needs an empty array here; null is refused.
    static void CheckCount(const std::string& n, std::size_t count, const nlohmann::json& args) {
        if (!args.is_array() || args.size() != count)
            throw ReflectError{n + " takes " + std::to_string(count) + " argument(s), got " + JsonText::QuoteValue(args)};
    }

    template <class... A, std::size_t... I>
    static void CheckArgs(const std::string& n, const nlohmann::json& args, std::index_sequence<I...>) {
        // The braced initialiser below evaluates left to right, so the first bad argument is the
        // one reported.
        CheckCount(n, sizeof...(A), args);
        (void)std::tuple<std::decay_t<A>...>{Arg<std::decay_t<A>>(args, I)...};
    }

    template <class R, class... A, class F, std::size_t... I>
    static nlohmann::json Call(F& f, C* c, const nlohmann::json& args, std::index_sequence<I...>) {
        // The decoded arguments stay in this tuple until the call returns, so parameters taken by
        // const reference refer to live storage.
        std::tuple<std::decay_t<A>...> values{Arg<std::decay_t<A>>(args, I)...};
        if constexpr (std::is_void_v<R>) {
            f(c, std::get<I>(values)...);
            return nullptr;
        } else {
            return JsonCodec<std::decay_t<R>>::to(f(c, std::get<I>(values)...));
        }
    }

    template <class V>
    static V Arg(const nlohmann::json& args, std::size_t i) {
        try {
            return JsonCodec<V>::from(args[i]);
        } catch (ReflectError& e) {
            // Arguments are numbered from 1 but list items from 0: a bad first item in the second
            // argument reads "argument 2: item 0: ...".
            throw ReflectError{"argument " + std::to_string(i + 1) + ": " + e.message};
        }
    }

    TypeInfo& info_;
    FieldInfo* last_ = nullptr;  // the field range() applies to
};

template <class C>
TypeInfo* BuildType(const char* name) {
    auto* info = new TypeInfo(name);  // lives for the process, like the class itself
    // Abstract classes still get their fields and operations, but create stays empty because
    // AddComponent could not construct one.
    if constexpr (!std::is_abstract_v<C>)
        info->create = [](GameObject& go) -> Component* { return go.AddComponent<C>(); };
    TypeBuilder<C> builder(*info);
    // Runs before the type is added, so the registry receives it with its fields and operations
    // already in place.
    C::Reflect(builder);
    TypeRegistry::Add(info);
    return info;
}

}  // namespace zs

/// In the component's source file, followed by the body of its Reflect(t).
#define ZS_REFLECT(Cls)                                                          \
    const ::zs::TypeInfo& Cls::StaticType() {                                    \
        static const ::zs::TypeInfo* info = ::zs::BuildType<Cls>(#Cls);          \
        return *info;                                                            \
    }                                                                            \
    [[maybe_unused]] static const ::zs::TypeInfo& zs_registered_##Cls = Cls::StaticType(); \
    void Cls::Reflect([[maybe_unused]] ::zs::TypeBuilder<Cls>& t)
