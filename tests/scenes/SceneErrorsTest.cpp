/*
 * Feeds a table of faulty scene texts through SceneFile::Parse and then SceneLoader::Build, and
 * checks how each fault is reported. Both steps share one ContentErrors, and Build is where the
 * test expects the ContentError to be thrown, with its list of issues. Each BadScene row says
 * which file, entry, field and piece of message one of those issues must carry. Obj and Click wrap
 * a fragment into a full "objects" list, Texts() keeps the finished strings alive, and the table
 * at the end picks them by index. After each failed build the engine must hold no objects and no
 * Awake may have run.
 */
#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "scenes/ContentError.h"
#include "scenes/SceneFile.h"
#include "scenes/SceneLoader.h"

namespace zs::test {
namespace {

using nlohmann::json;

// One row of the table: a faulty scene and the issue it must cause. The members are bare pointers,
// so whatever they point to has to outlive the test run; string literals and the strings held by
// Texts() do.
struct BadScene {
    const char* name;
    const char* objects;  // the "objects" of a scene file "bad.json"
    // Compared whole, as are field and file. It is an object's name such as "A" or "W", a position
    // such as "objects[0]", or a template such as "template 'Loop'".
    const char* entry;
    const char* field;
    // Only has to occur somewhere in the message, so the rest of the wording can change without
    // breaking the row.
    const char* mustMention;
    // Overridden by the rows whose fault lies in a template, where the issue must name the
    // template's file and not the scene that uses it.
    const char* file = "bad.json";
};

// Left open on purpose: the closing brace is missing so that a row can append "fields" or "refs"
// and then close the object itself.
const char* kCrate = R"({"type": "Crate")";

class SceneErrors : public ::testing::TestWithParam<BadScene> {};

// An issue counts only if file, entry, field and message all match on the same one; further issues
// beside it are tolerated.
TEST_P(SceneErrors, NameFileEntryAndFieldAndBuildNothing) {
    Log::SetEcho(false);
    // The journal is shared by the whole test program, so entries left by an earlier test would
    // fail the last check.
    awakened().clear();
    const BadScene& b = GetParam();
    ContentErrors errors;
    TemplateLibrary lib;
    // "Wobbly" gives a float field a word and "Loop" names itself, yet Add has to accept both.
    // Their faults must come up only when a scene uses them, which is what the two rows with
    // "extra_templates.json" check.
    lib.Add(json::parse(R"({"templates": {
        "Shelf": {"name": "Shelf", "children": [{"name": "Top"}]},
        "Wobbly": {"name": "Wobbly", "components": [{"type": "Crate", "fields": {"mass": "heavy"}}]},
        "Loop": {"template": "Loop"}}})"),
            "extra_templates.json", errors);
    // Stops here if the templates already caused an issue, since the shared list would then mix it
    // with the scene's own.
    ASSERT_TRUE(errors.empty());
    std::string text = std::string(R"({"scene": "Bad", "objects": )") + b.objects + "}";
    // An empty text stands for a scene with no "objects" key at all; pasting it in as it is would
    // give invalid JSON, and json::parse would throw.
    if (std::string(b.objects).empty()) text = R"({"scene": "Bad"})";
    // Called outside the try block, so a fault found while parsing has to be collected in errors
    // and not thrown.
    SceneDocument doc = SceneFile::Parse(json::parse(text), "bad.json", lib, errors);

    // Declared before the try block so that it can still be inspected after Build has thrown.
    Engine engine;
    try {
        SceneLoader::Build(engine, doc, errors);
        // FAIL returns from the test at once, so the checks below run only after a ContentError.
        FAIL() << "built a scene with a fault";
    } catch (const ContentError& e) {
        bool found = false;
        for (const ContentIssue& i : e.issues())
            found |= i.file == b.file && i.entry == b.entry && i.field == b.field &&
                     i.message.find(b.mustMention) != std::string::npos;
        // Lists every issue in the failure text, so a row that does not match shows what was
        // reported instead.
        std::string all;
        for (const ContentIssue& i : e.issues()) all += "\n  " + i.Describe();
        EXPECT_TRUE(found) << "issues:" << all;
    }
    EXPECT_EQ(engine.objectCount(), 0u);
    EXPECT_TRUE(awakened().empty());
}

// The components text goes inside the array and extra goes after it, so extra must begin with a
// comma. With no components and an extra of , "layer": 40 the result is [{"name": "A",
// "components": [], "layer": 40}].
std::string Obj(const std::string& components, const std::string& extra = "") {
    return R"([{"name": "A", "components": [)" + components + "]" + extra + "}]";
}

// A Crate on "A", an empty "B", and a button on "A" whose click makes `call`.
std::string Click(const std::string& call) {
    // The call is pasted in as raw JSON, which lets a row pass a plain string where an object is
    // expected, as text 28 does.
    return R"([{"name": "B"}, {"name": "A", "components": [{"type": "Crate"}, {"type": "Button", "refs": {"onClick": [)" +
           call + "]}}]}]";
}

// Kept alive for the table's const char* pointers.
const std::vector<std::string>& Texts() {
    // Built once and never changed, so the c_str() pointers taken from it stay valid. The table
    // below refers to these by index: add new texts at the end, because inserting one in the
    // middle shifts every later row onto the wrong scene.
    static const std::vector<std::string> t{
        Obj(R"({"type": "Crat"})"),                                              // 0
        Obj(std::string(kCrate) + R"(, "fields": {"cuont": 1}})"),               // 1
        Obj(std::string(kCrate) + R"(, "fields": {"count": "three"}})"),         // 2
        Obj(std::string(kCrate) + R"(, "fields": {"size": [1, 2]}})"),           // 3
        Obj(std::string(kCrate) + R"(, "fields": {"codes": [1, "x"]}})"),        // 4
        Obj(std::string(kCrate) + R"(, "refs": {"buddy": "Nowhere"}})"),         // 5
        Obj(std::string(kCrate) + R"(, "refs": {"stack": ["A", "Gone"]}})"),     // 6
        R"([{"name": "P", "children": [{"name": "Twin"}, {"name": "Twin"}]},
            {"name": "A", "components": [{"type": "Crate", "refs": {"buddy": "P/Twin"}}]}])",  // 7
        Obj(std::string(kCrate) + R"(, "fields": {"buddy": "A"}})"),             // 8
        Obj(std::string(kCrate) + R"(, "refs": {"count": "A"}})"),               // 9
        Obj(std::string(kCrate) + R"(, "refs": {"stack": "A"}})"),               // 10
        R"([{"position": [0, 0, 0]}])",                                          // 11
        Obj(R"({"fields": {}})"),                                                // 12
        Obj("", R"(, "postion": [0, 0, 0])"),                                    // 13
        Obj("", R"(, "layer": 40)"),                                             // 14
        R"([{"template": "Nope"}])",                                             // 15
        R"([{"template": "Shelf", "patch": {"Lid": {"active": false}}}])",       // 16
        "",                                                                      // 17
        R"([{"template": "Wobbly", "name": "W"}])",                              // 18
        R"([{"template": "Loop"}])",                                             // 19
        R"([{"name": "Plain"}, {"name": "A", "components": [{"type": "Crate", "refs": {"stack": ["Plain"]}}]}])",  // 20
        Obj("", R"(, "position": [0, "up", 0])"),                                // 21
        R"([{"name": "A/B"}])",                                                  // 22
        Click(R"({"object": "A", "component": "Crate", "op": "Bumpp"})"),       // 23
        Click(R"({"object": "A", "component": "Crate", "op": "Add"})"),         // 24
        Click(R"({"object": "A", "component": "Crate", "op": "Add", "args": ["x"]})"),  // 25
        Click(R"({"object": "B", "component": "Crate", "op": "Bump"})"),        // 26
        Click(R"({"object": "Nowhere", "component": "Crate", "op": "Bump"})"),  // 27
        Click(R"("A.Crate.Bump")"),                                              // 28
        Click(R"({"object": "A", "component": "Crat", "op": "Bump"})"),         // 29
        Obj(R"({"type": "Button", "fields": {"onClick": []}})"),                 // 30
        Obj(R"({"type": "MeshRenderer", "fields": {"surface": "marble"}})"),     // 31
    };
    return t;
}

// List positions in the expected fields count from 0. In text 6 the "stack" list is "A", "Gone":
// "A" has a Crate and resolves, so the fault is at Crate.stack[1]. In text 7 two children of "P"
// are called "Twin", so the path "P/Twin" fits 2 objects and is ambiguous. The lambda at the end
// turns each row's name into the test's suffix, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Content, SceneErrors,
    ::testing::Values(
        BadScene{"UnknownComponentType", Texts()[0].c_str(), "A", "Crat", "unknown component type"},
        BadScene{"UnknownField", Texts()[1].c_str(), "A", "Crate.cuont", "unknown field"},
        BadScene{"WrongKind", Texts()[2].c_str(), "A", "Crate.count", "expected int"},
        BadScene{"WrongVectorSize", Texts()[3].c_str(), "A", "Crate.size", "expected 3 numbers"},
        BadScene{"WrongListItem", Texts()[4].c_str(), "A", "Crate.codes", "item 1"},
        BadScene{"ReferenceDoesNotResolve", Texts()[5].c_str(), "A", "Crate.buddy", "'Nowhere' does not resolve"},
        BadScene{"ListItemDoesNotResolve", Texts()[6].c_str(), "A", "Crate.stack[1]", "'Gone' does not resolve"},
        BadScene{"DuplicateNameOnAReferencedPath", Texts()[7].c_str(), "A", "Crate.buddy", "ambiguous: 2 objects"},
        BadScene{"ReferenceGivenAsValue", Texts()[8].c_str(), "A", "Crate.buddy", "is a reference field"},
        BadScene{"ValueGivenAsReference", Texts()[9].c_str(), "A", "Crate.count", "is not a reference field"},
        BadScene{"ListReferenceNotAList", Texts()[10].c_str(), "A", "Crate.stack", "expected a list"},
        BadScene{"MissingName", Texts()[11].c_str(), "objects[0]", "name", "missing required key"},
        BadScene{"MissingComponentType", Texts()[12].c_str(), "A", "components[0].type", "missing required key"},
        BadScene{"UnknownKey", Texts()[13].c_str(), "objects[0]", "postion", "unknown key"},
        BadScene{"LayerOutOfRange", Texts()[14].c_str(), "A", "layer", "0..31"},
        BadScene{"UnknownSurface", Texts()[31].c_str(), "A", "MeshRenderer.surface", "no surface 'marble'"},
        BadScene{"UnknownTemplate", Texts()[15].c_str(), "objects[0]", "template", "no template named 'Nope'"},
        BadScene{"PatchOfAMissingChild", Texts()[16].c_str(), "Shelf", "patch.Lid", "no object at this path"},
        BadScene{"MissingObjects", Texts()[17].c_str(), "", "objects", "missing required key"},
        BadScene{"FaultInsideATemplateNamesItsFile", Texts()[18].c_str(), "W", "Crate.mass", "expected float",
                 "extra_templates.json"},
        BadScene{"TemplateThatNamesItself", Texts()[19].c_str(), "template 'Loop'", "template", "nest too deep",
                 "extra_templates.json"},
        BadScene{"TargetWithoutTheReferencedComponent", Texts()[20].c_str(), "A", "Crate.stack[0]",
                 "has no component of the type"},
        BadScene{"PositionNotNumbers", Texts()[21].c_str(), "A", "position", "expected 3 numbers"},
        BadScene{"NameWithASlash", Texts()[22].c_str(), "objects[0]", "name", "without '/'"},
        BadScene{"EventCallsAMissingOperation", Texts()[23].c_str(), "A", "Button.onClick[0]", "no operation 'Bumpp'"},
        BadScene{"EventCallLacksArguments", Texts()[24].c_str(), "A", "Button.onClick[0]", "takes 1 argument"},
        BadScene{"EventCallArgumentOfWrongKind", Texts()[25].c_str(), "A", "Button.onClick[0]", "expected int"},
        BadScene{"EventTargetWithoutTheComponent", Texts()[26].c_str(), "A", "Button.onClick[0]", "'B' has no Crate"},
        BadScene{"EventTargetDoesNotResolve", Texts()[27].c_str(), "A", "Button.onClick[0]", "'Nowhere' does not resolve"},
        BadScene{"EventEntryNotAnObject", Texts()[28].c_str(), "A", "Button.onClick[0]", "expected {\"object\""},
        BadScene{"EventCallsAnUnknownType", Texts()[29].c_str(), "A", "Button.onClick[0]", "unknown component type 'Crat'"},
        BadScene{"EventGivenAsValue", Texts()[30].c_str(), "A", "Button.onClick", "is a reference field"}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace zs::test
