#pragma once
// Where content/ lives: ZS_CONTENT_DIR from the environment, else "content" below the
// working directory. The app or a test may set it at start-up.

#include <string>

namespace zs {

const std::string& ContentDir();
void SetContentDir(std::string dir);
/// ContentDir() + "/" + relative.
std::string ContentPath(const std::string& relative);

}  // namespace zs
