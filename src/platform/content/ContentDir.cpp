#include "platform/content/ContentDir.h"

#include <cstdlib>

namespace zs {
namespace {
std::string& Dir() {
    static std::string dir = [] {
        const char* env = std::getenv("ZS_CONTENT_DIR");
        return std::string(env && *env ? env : "content");
    }();
    return dir;
}
}  // namespace

const std::string& ContentDir() { return Dir(); }
void SetContentDir(std::string dir) { Dir() = std::move(dir); }
std::string ContentPath(const std::string& relative) { return Dir() + "/" + relative; }

}  // namespace zs
