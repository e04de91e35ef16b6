#pragma once
// Where content/ lives: ZS_CONTENT_DIR from the environment, else the nearest "content"
// folder up from the working directory or the program. The app or a test may set it.

#include <string>

namespace zs {

const std::string& ContentDir();
void SetContentDir(std::string dir);
/// ContentDir() + "/" + relative.
std::string ContentPath(const std::string& relative);

}  // namespace zs
