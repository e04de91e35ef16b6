#include "platform/content/ContentDir.h"

#include <cstdlib>
#include <filesystem>

namespace zs {
namespace {

// ZS_CONTENT_DIR, else the nearest "content" folder up from the working directory, then up
// from the program (runs from build/test find the source tree's), else "content".
std::string FindContentDir() {
    if (const char* env = std::getenv("ZS_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    for (std::filesystem::path start : {std::filesystem::current_path(ec),
                                        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path()}) {
        for (auto at = start; !at.empty(); at = at.parent_path()) {
            if (std::filesystem::is_directory(at / "content" / "audio", ec)) return (at / "content").string();
            if (at == at.parent_path()) break;
        }
    }
    return "content";
}

std::string& Dir() {
    static std::string dir = FindContentDir();
    return dir;
}
}  // namespace

const std::string& ContentDir() { return Dir(); }
void SetContentDir(std::string dir) { Dir() = std::move(dir); }
std::string ContentPath(const std::string& relative) { return Dir() + "/" + relative; }

}  // namespace zs
