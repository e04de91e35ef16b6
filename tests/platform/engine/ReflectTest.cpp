/*
 * Drives component fields and operations by name, with JSON values, as content and tools do. Each
 * test finds a TypeInfo, through the registry or from a live component, then goes through its
 * FieldInfo or OpInfo and compares the result with the real Recorder members. Bad values must
 * raise a ReflectError that names the problem and leaves the field as it was; references are
 * linked to objects instead of being set from JSON.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineTestKit.h"
#include "platform/engine/TypeInfo.h"

namespace zs::test {
namespace {

TEST(Reflect, FieldsAndOperationsByName) {
    Log::SetEcho(false);
    Engine engine;
    GameObject* go = engine.CreateObject("A");
    const TypeInfo* type = TypeRegistry::Find("Recorder");
    ASSERT_NE(type, nullptr);
    // The type-erased way to add a component: create attaches it to the object, as the lookup by
    // type name on the next line confirms.
    Component* c = type->create(*go);
    ASSERT_EQ(go->GetComponentByType("Recorder"), c);

    const FieldInfo* f = type->FindField("updates");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, "int");
    f->set(c, 7);
    EXPECT_EQ(f->get(c), 7);

    // A list written whole replaces what was there.
    static_cast<Recorder*>(c)->scores = {9};
    type->FindField("scores")->set(c, nlohmann::json::array({1, 2, 3}));
    EXPECT_EQ(type->FindField("scores")->get(c), nlohmann::json::array({1, 2, 3}));

    const OpInfo* add = type->FindOp("Add");
    ASSERT_NE(add, nullptr);
    // Arguments are passed as one JSON array in parameter order, and the return value comes back
    // as JSON: 2 + 3 gives 5.
    EXPECT_EQ(add->call(c, nlohmann::json::array({2, 3})), 5);
}

// One refused write or call: the value to pass, and a piece of text the error message has to
// contain. The name also becomes the test's name suffix, so it must be unique and hold only
// characters gtest allows there.
struct BadCase {
    const char* name;
    const char* field;  // or operation when `op`
    bool op;
    nlohmann::json value;
    const char* mustMention;
};

class ReflectErrors : public ::testing::TestWithParam<BadCase> {};

// Runs each case through set or call and expects a ReflectError. For fields it then reads the
// value back and runs check on the same input, so that the two ways of validating cannot drift
// apart.
TEST_P(ReflectErrors, NameWhatIsWrong) {
    Log::SetEcho(false);
    Engine engine;
    GameObject* go = engine.CreateObject("A");
    auto* rec = go->AddComponent<Recorder>();
    // Starts filled so that a half-done write shows: for the input [1, "x"], a setter that cleared
    // the list or stored the 1 before meeting "x" would no longer read back as [4, 5].
    rec->scores = {4, 5};
    Component* c = rec;
    const TypeInfo& t = c->Type();
    const BadCase& b = GetParam();
    // Taken before the attempt, to compare with afterwards. An operation has no field to read, so
    // it gets a null placeholder.
    const nlohmann::json before = b.op ? nlohmann::json() : t.FindField(b.field)->get(c);
    try {
        if (b.op) t.FindOp(b.field)->call(c, b.value);
        else t.FindField(b.field)->set(c, b.value);
        // Reached only if nothing was thrown; FAIL also returns from the test, so the later checks
        // are skipped.
        FAIL() << "accepted " << b.value.dump();
    } catch (const ReflectError& e) {
        EXPECT_NE(e.message.find(b.mustMention), std::string::npos) << e.message;
    }
    // What follows looks the name up as a field, and an operation's name is not one.
    if (b.op) return;
    EXPECT_EQ(t.FindField(b.field)->get(c), before) << "a refused write changed the field";
    // Content is checked before anything is built: the check must refuse what set refuses.
    try {
        t.FindField(b.field)->check(b.value);
        FAIL() << "check accepted " << b.value.dump();
    } catch (const ReflectError& e) {
        EXPECT_NE(e.message.find(b.mustMention), std::string::npos) << e.message;
    }
}

// Expected texts count differently: "item 1" is a zero-based list index, while "argument 2" counts
// from one, though both point at the "x" in [1, "x"]. The large numbers cover separate JSON forms:
// signed, unsigned and floating point. 9223372036854775808.0 is 2^63, the first whole number past
// the signed 64-bit range, so converting it to such an integer before checking would be undefined.
INSTANTIATE_TEST_SUITE_P(
    Engine, ReflectErrors,
    ::testing::Values(BadCase{"StringForInt", "updates", false, "seven", "expected int"},
                      BadCase{"FractionForInt", "updates", false, 1.5, "expected int"},
                      BadCase{"IntForBool", "logUpdates", false, "yes", "expected bool"},
                      BadCase{"BadItemInList", "scores", false, nlohmann::json::array({1, "x"}), "item 1"},
                      BadCase{"ScalarForList", "scores", false, 3, "expected a list"},
                      BadCase{"TooFewArguments", "Add", true, nlohmann::json::array({1}), "takes 2"},
                      BadCase{"WrongArgument", "Add", true, nlohmann::json::array({1, "x"}),
                              "argument 2"},
                      // Numbers the field's type cannot hold are refused, never cast.
                      BadCase{"BeyondInt32", "updates", false, 3000000000LL, "expected int from -2147483648 to 2147483647"},
                      BadCase{"HugeDoubleForInt", "updates", false, 1e20, "expected int from"},
                      BadCase{"TwoTo63ForInt", "updates", false, 9223372036854775808.0, "expected int from"},
                      BadCase{"UnsignedMaxForInt", "updates", false, 18446744073709551615ULL, "expected int from"},
                      BadCase{"BeyondTheFloatRange", "speed", false, 1e308, "expected a finite float"},
                      BadCase{"ArgumentBeyondInt32", "Add", true, nlohmann::json::array({1, 1e10}), "argument 2"},
                      // Declared ranges.
                      BadCase{"EnumPastItsValues", "mode", false, 99, "expected one of 0, 1, 2, got 99"},
                      BadCase{"NegativeEnum", "mode", false, -1, "expected one of 0, 1, 2"},
                      BadCase{"BelowTheDeclaredRange", "level", false, 0, "from 1 to 20"},
                      BadCase{"AboveTheDeclaredRange", "level", false, -2147483648LL, "from 1 to 20"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Reflect, ValuesInsideTheRangesAreTaken) {
    Log::SetEcho(false);
    Engine engine;
    auto* rec = engine.CreateObject("A")->AddComponent<Recorder>();
    const TypeInfo& t = rec->Type();
    t.FindField("mode")->set(rec, 2);
    t.FindField("level")->set(rec, 20);
    // A floating-point JSON number is fine for an int field when it is whole and in range; this
    // one is exactly the largest 32-bit int, whereas 1.5 is refused above.
    t.FindField("updates")->set(rec, 2147483647.0);
    // Close to the limit of a float, about 3.4e38 either way, but still finite once narrowed.
    t.FindField("speed")->set(rec, -3.0e38);
    EXPECT_EQ(rec->mode, Recorder::Mode::Auto);
    EXPECT_EQ(rec->level, 20);
    EXPECT_EQ(rec->updates, 2147483647);
    EXPECT_FLOAT_EQ(rec->speed, -3.0e38f);
    EXPECT_EQ(t.FindField("level")->range, std::make_pair(1.0, 20.0));
}

// An enum field takes only its named values, or the driver's "set" and content could store
// a value the code's switch statements never meet: every reflected one's values are known
// (found by the compile-time probe, reported as its range).
TEST(Reflect, EveryEnumFieldKnowsItsValues) {
    // Gathers every miss before the check, so a single failing run lists all the fields to mend.
    std::string missing;
    for (const TypeInfo* type : TypeRegistry::All())
        for (const auto& f : type->fields())
            if (f->kind == "enum" && !f->range) missing += " " + type->name() + "." + f->name;
    EXPECT_TRUE(missing.empty()) << "enum fields whose values the probe did not find:" << missing;
    // Off, On and Auto are 0, 1 and 2, so the range runs from 0 to 2 with both ends included.
    EXPECT_EQ(TypeRegistry::Find("Recorder")->FindField("mode")->range, std::make_pair(0.0, 2.0));
}

TEST(Reflect, ReferenceFieldsLinkToObjectsAndReadTheirPath) {
    Log::SetEcho(false);
    Engine engine;
    GameObject* a = engine.CreateObject("A");
    GameObject* b = engine.CreateObject("B", &a->transform());
    auto* ra = a->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    const TypeInfo& t = ra->Type();
    EXPECT_TRUE(t.FindField("buddy")->link(ra, b));
    // A reference reads back as the target's path from its root, parent first, not as an id.
    EXPECT_EQ(t.FindField("buddy")->get(ra), "A/B");
    EXPECT_FALSE(t.FindField("buddy")->set);  // references come from content wiring
    // The list holds Recorder references, yet link is handed an object: it stores the Recorder
    // found on B, which is why the entry equals rb below.
    EXPECT_TRUE(t.FindField("team")->link(ra, b));
    // An object without the needed component is refused and adds no entry, so the size stays at
    // one.
    EXPECT_FALSE(t.FindField("team")->link(ra, engine.CreateObject("NoRecorder")));
    ASSERT_EQ(ra->team.size(), 1u);
    EXPECT_EQ(ra->team[0].get(), rb);
    t.FindField("team")->clear(ra);
    EXPECT_TRUE(ra->team.empty());
    // No target: an empty slot in a list (one entry per level, say), an empty reference.
    EXPECT_TRUE(t.FindField("team")->link(ra, nullptr));
    // Linking null still appends, keeping later entries at their index; it differs from the
    // refused object above, which adds nothing.
    ASSERT_EQ(ra->team.size(), 1u);
    EXPECT_FALSE(ra->team[0]);
    EXPECT_TRUE(t.FindField("buddy")->link(ra, nullptr));
    EXPECT_FALSE(ra->buddy);
}

}  // namespace
}  // namespace zs::test
