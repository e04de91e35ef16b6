// The page layouts are written by scripts/framework_ui.py: the shipped files must be what
// it writes, or an edit made to one of them by hand is lost at the next run.

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

TEST(FrameworkLayouts, ShippedFilesAreWhatTheScriptWrites) {
    const std::string cmd = std::string("python3 ") + ZS_SOURCE_DIR + "/scripts/framework_ui.py --check";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}
