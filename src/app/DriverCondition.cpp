/*
 * Turns a request's arguments into two closures: one tests the condition, the other describes it
 * along with the present state. Parse settles on exactly one kind, checks its arguments at once
 * and, for the built-in kinds, copies what the closures need, so that Test and Describe no longer
 * depend on the request. Named objects are looked up again at each call, while a field condition
 * stays with the component found at parse time. Closures that refer to the engine or the driver
 * must not outlive them.
 */
#include "app/DriverCondition.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/DriverTargets.h"
#include "app/DriverUi.h"
#include "platform/automation/AutomationConditions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeInfo.h"

namespace zs {
namespace {

const std::vector<std::string> kKinds = {"active", "inactive", "field", "text", "log"};
const std::vector<std::string> kComparisons = {"equals", "notEquals", "atLeast", "atMost", "contains"};

// A comparison of a JSON value against the request's, from the one comparison argument.
struct Comparison {
    std::string op;
    nlohmann::json want;

    // textOnly is set for label text, where the value under test is a string: the two ordering
    // comparisons are refused and the wanted value must be a string.
    static Comparison Parse(const AutomationArgs& a, bool textOnly) {
        Comparison c;
        for (const std::string& k : kComparisons) {
            if (!a.Has(k)) continue;
            if (!c.op.empty()) a.Fail(fmt::format("give one comparison, not both '{}' and '{}'", c.op, k));
            c.op = k;
            c.want = a.Value(k);
        }
        if (c.op.empty()) a.Fail(fmt::format("missing a comparison ({})", fmt::join(kComparisons, ", ")));
        // Holds converts want to a number or a string without checking it, so its type has to be
        // settled here.
        if ((c.op == "atLeast" || c.op == "atMost") && (textOnly || !c.want.is_number())) a.Fail(c.op, "a number");
        if (c.op == "contains" && !c.want.is_string()) a.Fail(c.op, "a string");
        if (textOnly && !c.want.is_string()) a.Fail(c.op, "a string");
        return c;
    }
    // For the ordering comparisons and "contains", a value of another type gives false, not an
    // error: "atLeast" 3 against the string "5" does not hold. Equality follows JSON, so 1 equals
    // 1.0 but not "1".
    bool Holds(const nlohmann::json& v) const {
        if (op == "equals") return v == want;
        if (op == "notEquals") return v != want;
        if (op == "contains") return v.is_string() && v.get_ref<const std::string&>().find(want.get<std::string>()) != std::string::npos;
        if (!v.is_number()) return false;
        return op == "atLeast" ? v.get<double>() >= want.get<double>() : v.get<double>() <= want.get<double>();
    }
    std::string Text() const { return op + " " + want.dump(); }
};

}  // namespace

std::vector<std::string> DriverCondition::ArgNames() {
    std::vector<std::string> out = kKinds;
    out.insert(out.end(), kComparisons.begin(), kComparisons.end());
    for (const char* k : {"object", "objectId", "component", "maxFrames"}) out.push_back(k);
    for (const std::string& n : AutomationConditions::Names()) {
        out.push_back(n);
        // The dereference relies on ArgsOf having an entry for each name that Names returns.
        for (const std::string& arg : *AutomationConditions::ArgsOf(n)) out.push_back(arg);
    }
    return out;
}

DriverCondition DriverCondition::Parse(const AutomationArgs& a, Driver& d) {
    std::vector<std::string> kinds = kKinds;
    // Registered names are read at each parse, so a condition must be registered before the first
    // request that uses it.
    for (const std::string& n : AutomationConditions::Names()) kinds.push_back(n);
    std::string kind;
    for (const std::string& k : kinds) {
        if (!a.Has(k)) continue;
        if (!kind.empty()) a.Fail(fmt::format("give one condition, not both '{}' and '{}'", kind, k));
        kind = k;
    }
    if (kind.empty()) a.Fail(fmt::format("missing a condition ({})", fmt::join(kinds, ", ")));

    DriverCondition c;
    Engine& engine = d.engine();
    if (kind == "active" || kind == "inactive") {
        std::string name = a.String(kind);
        bool want = kind == "active";
        c.test_ = [&engine, name, want] {
            GameObject* go = engine.FindAny(name);
            // "inactive" negates the whole test, so a missing object or one queued for destruction
            // satisfies it too.
            return (go && go->activeInHierarchy() && !go->destroyQueued()) == want;
        };
        c.describe_ = [&engine, name, kind] {
            GameObject* go = engine.FindAny(name);
            return fmt::format("{} '{}' (now {})", kind, name,
                               !go ? "missing" : go->activeInHierarchy() ? "active" : "inactive");
        };
    } else if (kind == "field") {
        Component& comp = DriverTargets::ComponentOf(a, DriverTargets::Object(a, engine));
        const FieldInfo* f = &DriverTargets::Field(a, comp);
        Comparison cmp = Comparison::Parse(a, false);
        // Frames run between tests and may destroy the component, so both closures check the Ref
        // before reading through it. Once it is gone the test is false, even for "notEquals". The
        // FieldInfo is kept as a plain pointer and must stay valid as long as the condition.
        Ref<Component> ref(&comp);
        std::string label = DriverTargets::Label(comp, f->name);
        c.test_ = [ref, f, cmp] { return ref && cmp.Holds(f->get(ref.get())); };
        c.describe_ = [ref, f, cmp, label] {
            return fmt::format("{} {} (now {})", label, cmp.Text(), ref ? f->get(ref.get()).dump() : "destroyed");
        };
    } else if (kind == "text") {
        std::string name = a.String("text");
        Comparison cmp = Comparison::Parse(a, true);
        c.test_ = [&engine, name, cmp] {
            GameObject* go = engine.FindAny(name);
            std::string text;
            // A missing object or one without a label fails whatever the comparison, so
            // "notEquals" needs a label that is really there.
            return go && DriverUi::LabelText(*go, text) && cmp.Holds(text);
        };
        c.describe_ = [&engine, name, cmp] {
            GameObject* go = engine.FindAny(name);
            std::string text;
            std::string now = !go ? "missing" : DriverUi::LabelText(*go, text) ? nlohmann::json(text).dump() : "no label";
            return fmt::format("text of '{}' {} (now {})", name, cmp.Text(), now);
        };
    } else if (kind == "log") {
        std::string text = a.String("log");
        // The serial is taken at parse time, so a matching line already in the log does not
        // satisfy the condition.
        std::uint64_t after = d.lastSerial();
        c.test_ = [&d, text, after] {
            for (const Driver::Line* l : d.LinesAfter(after))
                if (l->line.text.find(text) != std::string::npos) return true;
            return false;
        };
        c.describe_ = [text] { return fmt::format("a log line containing \"{}\"", text); };
    } else {
        // A kind that reaches this branch came from Names, which is why the result of Find is used
        // without a check. The registered parser runs here, so it can refuse a bad value before
        // any waiting starts.
        AutomationTest test = (*AutomationConditions::Find(kind))(a);
        c.test_ = test;
        c.describe_ = [kind, want = a.Value(kind).dump()] { return fmt::format("{} {}", kind, want); };
    }
    return c;
}

}  // namespace zs
