// Content files that are hostile or damaged: each is refused with a content error naming
// the file, never a crash.

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ContentTestKit.h"
#include "platform/engine/Log.h"
#include "scenes/ContentCatalog.h"
#include "scenes/ContentErrors.h"
#include "scenes/JsonFile.h"
#include "scenes/NodeParser.h"
#include "scenes/SceneLoader.h"
#include "scenes/SceneValidator.h"

namespace zs::test {
namespace {

TEST(ContentLimits, JsonThatWouldCrashTheReaderIsAContentError) {
    struct Bad {
        std::string text;
        const char* mustMention;
    };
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
        ASSERT_EQ(errors.issues().size(), 1u);
        const ContentIssue& i = errors.issues()[0];
        EXPECT_EQ(i.file, "levels/level_01.json");
        EXPECT_NE(i.message.find(b.mustMention), std::string::npos) << i.message;
        EXPECT_LT(i.message.size(), 600u);
    }
}

// The shipped content with one value changed, read and checked as a scene load does: the
// change is a content error naming the file, the entry and the field.
TEST(ContentLimits, ValuesBeyondTheLimitsOrThatBreakTheGameAreContentErrors) {
    struct Bad {
        const char* name;
        const char* file;     // relative to the content folder
        const char* from;     // text in the shipped file
        const char* to;
        const char* scene;    // the scene whose load reads it
        const char* field;    // of the error
        const char* mustMention;
    };
    const Bad kBad[] = {
        {"scaled far out", "maps/car_park.json", R"("scale": [64, 0.2, 48])", R"("scale": [64000000, 0.2, 48])",
         "F_Parking", "scale", "expected numbers from -1000 to 1000"},
        {"placed far out", "maps/car_park.json", R"("position": [-21, 0, 2.5])", R"("position": [1e30, 0, 2.5])",
         "F_Parking", "position", "expected numbers from -10000 to 10000"},
        {"copied a hundred million times", "maps/car_park.json", R"("count": 4)",
         R"("count": 100000000)", "F_Parking", "repeat.count", "from 1 to 1000, got 100000000"},
        {"zombie without health", "templates/gameplay.json", R"("_fMaxHealth": 100,)", R"("_fMaxHealth": 0,)",
         "F_Parking", "ZombieController._fMaxHealth", "expected a value from 0.01 to"},
        {"magazine of -1", "templates/characters.json", R"("MagazineSize": 30,)", R"("MagazineSize": -1,)",
         "F_Parking", "WeaponManger.MagazineSize", "expected a value from 1 to 10000"},
        {"no damage values", "templates/characters.json", R"("Weapondamagevalues": [20])",
         R"("Weapondamagevalues": [])", "F_Parking", "Playercontrol.Weapondamagevalues", "at least one item"},
        {"level under two scenes", "scenes/catalog.json", R"("levels": [2, 5,)", R"("levels": [1, 2, 5,)",
         "F_Parking", "levels", "level 1 is also listed under 'F_PoliceOfc'"},
    };
    Log::SetEcho(false);
    for (const Bad& b : kBad) {
        SCOPED_TRACE(b.name);
        const auto dir = std::filesystem::temp_directory_path() / ("zs-limits-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::copy(ShippedContent(), dir, std::filesystem::copy_options::recursive);
        std::stringstream text;
        text << std::ifstream(dir / b.file).rdbuf();
        std::string all = text.str();
        const auto at = all.find(b.from);
        ASSERT_NE(at, std::string::npos) << "the shipped " << b.file << " changed";
        all.replace(at, std::string(b.from).size(), b.to);
        std::ofstream(dir / b.file, std::ios::trunc) << all;

        ContentErrors errors;
        ContentCatalog catalog(dir, errors);
        SceneLoader::RegisterTemplates(std::make_shared<TemplateLibrary>(catalog.templates()));
        if (const ContentCatalog::Entry* e = catalog.Find(b.scene)) {
            SceneDocument doc = catalog.Compose(*e, errors);
            SceneValidator::Check(doc.roots, errors);
        }
        // Templates cloned by name during play (zombies, guns) are checked as their first
        // clone checks them.
        for (const std::string& name : catalog.templates().Names()) {
            SceneNodes roots;
            if (auto n = NodeParser(catalog.templates(), errors).ExpandTemplate(name)) roots.push_back(std::move(n));
            SceneValidator::Check(roots, errors);
        }
        bool found = false;
        std::string seen;
        for (const ContentIssue& i : errors.issues()) {
            seen += "\n  " + i.Describe();
            found |= i.file.find(std::filesystem::path(b.file).filename().string()) != std::string::npos &&
                     i.field == b.field && i.message.find(b.mustMention) != std::string::npos && !i.entry.empty();
        }
        EXPECT_TRUE(found) << "errors:" << seen;
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace zs::test
