// Content files that are hostile or damaged: each is refused with a content error naming
// the file, never a crash.

#include <gtest/gtest.h>

#include "scenes/ContentErrors.h"
#include "scenes/JsonFile.h"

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

}  // namespace
}  // namespace zs::test
