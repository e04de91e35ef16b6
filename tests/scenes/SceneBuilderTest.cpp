#include <gtest/gtest.h>

#include "SceneTestKit.h"
#include "scenes/ContentCatalog.h"
#include "scenes/SceneFile.h"
#include "scenes/SceneLoader.h"

namespace zs::test {
namespace {

class SceneBuilder : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        awakened().clear();
        ASSERT_TRUE(errors.empty()) << errors.issues().front().Describe();
        const auto* yard = catalog.Find("Yard");
        ASSERT_NE(yard, nullptr);
        doc = catalog.Compose(*yard, errors);
        SceneLoader::Build(engine, doc, errors);
    }
    Crate* CrateAt(const char* path) {
        GameObject* go = engine.FindAny(path);
        return go ? go->GetComponent<Crate>() : nullptr;
    }

    Engine engine;
    ContentErrors errors;
    ContentCatalog catalog{FixtureContent(), errors};
    SceneDocument doc;
};

TEST_F(SceneBuilder, ObjectsGetTheirTreeTransformsTagsLayersAndActiveFlags) {
    GameObject* boss = engine.Find("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->tag(), "Player");
    EXPECT_EQ(boss->layer(), 3);
    Transform& t = boss->transform();
    EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(t.localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(t.localScale(), Vec3(2, 2, 2));
    // The child's world position goes through the parent's rotation and scale.
    GameObject* hat = engine.Find("Boss/Hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_NEAR(hat->transform().position().y, 4, 1e-4);

    EXPECT_EQ(engine.Find("Yard/Gate"), nullptr);  // inactive
    ASSERT_NE(engine.FindAny("Yard/Gate"), nullptr);
    EXPECT_FALSE(engine.FindAny("Yard/Gate")->activeSelf());
    // Hooks ran once the build ended, for active objects only.
    EXPECT_NE(std::find(awakened().begin(), awakened().end(), "Boss/Hat"), awakened().end());
    EXPECT_EQ(std::find(awakened().begin(), awakened().end(), "Yard/Gate"), awakened().end());
}

TEST_F(SceneBuilder, FieldValuesAndReferencesAreSet) {
    Crate* c = CrateAt("Boss");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->count, 3);
    EXPECT_FLOAT_EQ(c->mass, 2.5f);
    EXPECT_TRUE(c->loose);
    EXPECT_EQ(c->label, "boss");
    EXPECT_EQ(c->size, Vec3(1, 2, 3));
    EXPECT_EQ(c->codes, (std::vector<int>{4, 5}));
    EXPECT_EQ(c->buddy.get(), engine.FindAny("Yard/Gate"));
    // A list in content order, with its hole kept: index = position in the list.
    ASSERT_EQ(c->stack.size(), 3u);
    EXPECT_EQ(c->stack[0].get(), CrateAt("Shelves/Shelf_1"));
    EXPECT_FALSE(c->stack[1]);
    EXPECT_EQ(c->stack[2].get(), CrateAt("Shelves/Tall"));
    // Untouched fields keep the component's defaults.
    EXPECT_EQ(CrateAt("Ground")->label, "");
    EXPECT_EQ(CrateAt("Ground")->size, Vec3(40, 1, 40));
}

TEST_F(SceneBuilder, TemplatesExpandWithOverridesPatchesAndRows) {
    // A row of two, named and spaced by the repeat; the override replaces one field only.
    for (const char* path : {"Shelves/Shelf_1", "Shelves/Shelf_2"}) {
        Crate* shelf = CrateAt(path);
        ASSERT_NE(shelf, nullptr) << path;
        EXPECT_EQ(shelf->label, "row");
        EXPECT_FLOAT_EQ(shelf->mass, 30);
        EXPECT_EQ(shelf->gameObject().tag(), "Obstacle");
        // A reference inside a template points into its own copy.
        EXPECT_EQ(shelf->buddy.get(), &shelf->transform().Find("Top")->gameObject());
    }
    EXPECT_EQ(engine.Find("Shelves/Shelf_2")->transform().localPosition(), Vec3(2, 0, 0));
    // A template built on another, with a patch on a child and a child added by the scene.
    GameObject* tall = engine.Find("Shelves/Tall");
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->transform().localScale(), Vec3(1, 2, 1));
    EXPECT_EQ(tall->transform().localPosition(), Vec3(0, 0, 5));
    EXPECT_EQ(engine.Find("Shelves/Tall/Top")->transform().localPosition(), Vec3(0, 3, 0));
    EXPECT_EQ(CrateAt("Shelves/Tall/Top")->label, "top");
    EXPECT_NE(engine.Find("Shelves/Tall/Bottom"), nullptr);
    EXPECT_NE(engine.Find("Shelves/Tall/Extra"), nullptr);
}

TEST_F(SceneBuilder, ContentTemplatesCloneByNameThroughTheEngine) {
    catalog.Register(engine);
    GameObject* clone = engine.Instantiate("TallShelf", Vec3(7, 0, 0), QuatIdentity());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "TallShelf");
    EXPECT_EQ(clone->transform().position(), Vec3(7, 0, 0));
    Crate* c = clone->GetComponent<Crate>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->buddy.get(), &clone->transform().Find("Top")->gameObject());
    // Awake and enabled when the clone returns.
    EXPECT_EQ(awakened().back(), "TallShelf/Top");
    // A second clone is its own copy.
    GameObject* again = engine.Instantiate("TallShelf", Vec3(0, 0, 0), QuatIdentity());
    EXPECT_EQ(again->GetComponent<Crate>()->buddy.get(), &again->transform().Find("Top")->gameObject());
}

// Clones are built from what the first worked out, in storage earlier clones gave back:
// each one's references must still lead into its own tree, never into a clone before it.
TEST_F(SceneBuilder, EveryCloneOfATemplateLinksIntoItsOwnTree) {
    // Built by code, so one reference runs below an object only its build makes.
    RegisterLamp();
    catalog.Register(engine);
    Ref<GameObject> previous;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        GameObject* rack = engine.Instantiate("Rack", Vec3(0), QuatIdentity());
        ASSERT_NE(rack, nullptr);
        const Transform& t = rack->transform();
        auto crateAt = [&](const char* path) { return t.Find(path)->gameObject().GetComponent<Crate>(); };
        Crate* c = rack->GetComponent<Crate>();
        EXPECT_EQ(c->buddy.get(), &t.Find("Shelf/Top")->gameObject());
        EXPECT_EQ(c->stack, (std::vector<Ref<Crate>>{crateAt("Shelf/Top"), crateAt("Shelf"), crateAt("Lamp/Bulb")}));
        EXPECT_EQ(c->codes, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(crateAt("Shelf")->buddy.get(), &t.Find("Shelf/Top")->gameObject());
        // One clone stays while the next is built; the one before goes.
        if (GameObject* p = previous.get()) engine.Destroy(p);
        previous = rack;
    }
    EXPECT_GT(engine.parkedObjectCount(), 0u);
}

}  // namespace
}  // namespace zs::test
