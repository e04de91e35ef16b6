// Content files that are hostile or damaged: each is refused with a content error naming
// the file, never a crash.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <cstdlib>
#include <unistd.h>

#include "ContentTestKit.h"
#include "platform/engine/Log.h"
#include "scenes/ContentCatalog.h"
#include "scenes/ContentErrors.h"
#include "scenes/JsonFile.h"
#include "scenes/LoadingScene.h"
#include "scenes/SceneLoader.h"

namespace zs::test {
namespace {

// Feeds each text straight to JsonFile::Parse, with no catalog or engine. A text passes only if
// the parse returns false, leaves exactly one issue and names the file it was given.
TEST(ContentLimits, JsonThatWouldCrashTheReaderIsAContentError) {
    struct Bad {
        std::string text;
        const char* mustMention;
    };
    // 1e400 and -1e999 are well-formed JSON numbers, but a double ends near 1.8e308. The 100000
    // brackets balance, so depth is their only fault. The 300 braces, 301 levels with the outer
    // object, are also bad syntax, yet the depth message is the one expected. The last text simply
    // stops after a key.
    const Bad kBad[] = {
        {R"({"level": 1, "reward": 1e400})", "number overflow"},
        {R"({"templates": {"Crate": {"scale": [1, -1e999, 1]}}})", "number overflow"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested deeper than 256 levels"},
        {R"({"objects": )" + std::string(300, '{') + "}", "nested deeper than 256 levels"},
        {R"({"level": )", "not valid JSON"},
    };
    for (const Bad& b : kBad) {
        SCOPED_TRACE(b.text.substr(0, 60));
        ContentErrors errors;
        EXPECT_FALSE(JsonFile::Parse(b.text, "levels/level_01.json", errors));
        // Fatal on a mismatch, because the next line indexes the first issue.
        ASSERT_EQ(errors.issues().size(), 1u);
        const ContentIssue& i = errors.issues()[0];
        EXPECT_EQ(i.file, "levels/level_01.json");
        EXPECT_NE(i.message.find(b.mustMention), std::string::npos) << i.message;
        // Bounds the message even for the 200000-character text, so an error cannot quote its
        // whole input.
        EXPECT_LT(i.message.size(), 600u);
    }
}

// The shipped content with one value changed, loaded as the game loads it: the scene's
// load fails, its first fault naming the file, the entry and the field. A fault in a
// template or the catalog also fails the first scene ("Loading"), long before any clone.
TEST(ContentLimits, ValuesBeyondTheLimitsOrThatBreakTheGameFailTheLoad) {
    struct Bad {
        const char* name;
        const char* file;   // relative to the content folder
        // Matched as plain text and replaced at its first occurrence only, so it must be spelled
        // and spaced exactly as in the file. A trailing comma ends the number: "100," does not
        // match 1000.
        const char* from;   // text in the shipped file
        const char* to;
        const char* scene;  // a scene whose load reads it
        const char* entry;
        const char* field;
        const char* mustMention;
        bool loading;       // "Loading" fails too
    };
    // Scopeindexvalue 4 is the first index past a list of four, whose valid items are 0 to 3.
    // Level 1 is put in front of F_Parking's own list, so two scenes claim it.
    const Bad kBad[] = {
        {"scaled far out", "maps/car_park.json", R"("scale": [64, 0.2, 48])", R"("scale": [64000000, 0.2, 48])",
         "F_Parking", "Environment/Floors/Ground", "scale", "expected numbers from -1000 to 1000", false},
        {"placed far out", "maps/car_park.json", R"("position": [-21, 0, 2.5])", R"("position": [1e30, 0, 2.5])",
         "F_Parking", "Hazards/Barrel_1", "position", "expected numbers from -10000 to 10000", false},
        {"copied a hundred million times", "maps/car_park.json", R"("count": 4)", R"("count": 100000000)",
         "F_Parking", "Effects", "children[0]: repeat.count", "from 1 to 1000, got 100000000", false},
        {"zombie without health", "templates/gameplay.json", R"("_fMaxHealth": 100,)", R"("_fMaxHealth": 0,)",
         "F_Parking", "Zombie", "ZombieController._fMaxHealth", "expected a value from 0.01 to", true},
        {"magazine of -1", "templates/characters.json", R"("MagazineSize": 30,)", R"("MagazineSize": -1,)",
         "F_Parking", "Character/Gun", "WeaponManger.MagazineSize", "expected a value from 1 to 10000, got -1", true},
        {"scope past the screens' pictures", "templates/characters.json", R"("Scopeindexvalue": 3,)",
         R"("Scopeindexvalue": 4,)", "F_Parking", "Char_13/Gun", "WeaponManger.Scopeindexvalue",
         "expected an item of UIcontrol.Allsniperscopes from 0 to 3 (it has 4, templates/screens.json", true},
        {"no damage values", "templates/characters.json", R"("Weapondamagevalues": [20])",
         R"("Weapondamagevalues": [])", "F_Parking", "Char_01", "Playercontrol.Weapondamagevalues", "at least one item",
         true},
        {"level under two scenes", "scenes/catalog.json", R"("levels": [2, 5,)", R"("levels": [1, 2, 5,)",
         "F_Parking", "F_Parking", "levels", "level 1 is also listed under 'F_PoliceOfc'", true},
    };
    Log::SetEcho(false);
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("zs-limits-" + std::to_string(::getpid()));
    for (const Bad& b : kBad) {
        SCOPED_TRACE(b.name);
        // Every row starts from a fresh copy, so one row's edit cannot cause the next row's fault.
        // The recursive copy would also throw on files that already exist.
        std::filesystem::remove_all(dir);
        std::filesystem::copy(ShippedContent(), dir, std::filesystem::copy_options::recursive);
        std::stringstream text;
        text << std::ifstream(dir / b.file).rdbuf();
        std::string all = text.str();
        const auto at = all.find(b.from);
        ASSERT_NE(at, std::string::npos) << "the shipped " << b.file << " changed";
        all.replace(at, std::string(b.from).size(), b.to);
        // The temporary stream closes at the end of this statement, so the edit is on disk before
        // the catalog reads the folder.
        std::ofstream(dir / b.file, std::ios::trunc) << all;

        ContentErrors errors;
        ContentCatalog catalog(dir, errors);
        Engine engine;
        catalog.Register(engine);
        // Holds the edited copy's path while this row's scenes load, replacing any earlier value,
        // and is unset at the end of the row.
        ASSERT_TRUE(::setenv("ZS_CONTENT_DIR", dir.c_str(), 1) == 0);
        engine.RegisterScene("Loading", 0, &BuildLoadingScene);
        std::vector<std::string> scenes{b.scene};
        if (b.loading) scenes.push_back("Loading");
        for (const std::string& scene : scenes) {
            SCOPED_TRACE(scene);
            engine.LoadScene(scene);
            const std::string& why = engine.lastLoadError();
            EXPECT_FALSE(why.empty()) << "the load went through";
            // Without a message there is nothing to take apart, and substr would throw on an empty
            // string.
            if (why.empty()) continue;
            // Searching backwards from position 0 can match only there, which makes this a
            // starts-with test.
            EXPECT_EQ(why.rfind(std::string(b.file) + ": ", 0), 0u) << why;
            // The 2 skips the colon and space. "maps/car_park.json: Hazards/Barrel_1: position:
            // expected..." leaves "Hazards/Barrel_1: position: expected...".
            const std::string afterFile = why.substr(std::string(b.file).size() + 2);
            // The separators on both sides make the field a whole part of the message, not a piece
            // of a longer name.
            EXPECT_NE(afterFile.rfind(": " + std::string(b.field) + ": "), std::string::npos) << why;
            EXPECT_NE(afterFile.rfind(std::string(b.field), 0), 0u) << "an entry comes before the field: " << why;
            if (*b.entry) EXPECT_EQ(afterFile.rfind(std::string(b.entry) + ": ", 0), 0u) << why;
            EXPECT_NE(why.find(b.mustMention), std::string::npos) << why;
        }
        ::unsetenv("ZS_CONTENT_DIR");
    }
    // Clears the last row's copy; earlier ones went at the start of the following pass.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zs::test
