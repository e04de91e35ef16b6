/*
 * Builds the costly fixtures as function-local statics, so the first call in a process pays for
 * them and later calls get the same objects. A map request goes through the catalog, which
 * therefore has its templates registered before the map is parsed. Faults in these fixtures throw,
 * which keeps them apart from the content errors an input causes. Scratch files instead belong to
 * their object and go when it does.
 */
#include "kit/FuzzKit.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>

#include "app/GameApp.h"
#include "platform/engine/Log.h"
#include "scenes/ContentCatalog.h"
#include "scenes/SceneFile.h"
#include "scenes/SceneLoader.h"

namespace zs::fuzz {

const ContentCatalog& ShippedContent() {
    static const ContentCatalog* catalog = [] {
        Log::SetEcho(false);
        ContentErrors errors;
        // Never deleted, so references handed out stay valid even while other statics are
        // destroyed at exit.
        auto* c = new ContentCatalog(std::filesystem::path(ZS_SOURCE_DIR) / "content", errors);
        errors.ThrowIfAny();  // the shipped content loads; a fault here is not the input's
        // Registered as a game start registers them: scene checks look names up there.
        SceneLoader::RegisterTemplates(std::make_shared<TemplateLibrary>(c->templates()));
        return c;
    }();
    return *catalog;
}

const SceneDocument& ShippedMap(const std::string& scene) {
    static std::map<std::string, SceneDocument> maps;
    auto it = maps.find(scene);
    if (it != maps.end()) return it->second;
    const ContentCatalog& c = ShippedContent();
    const ContentCatalog::Entry* e = c.Find(scene);
    if (!e) throw std::runtime_error("no shipped scene " + scene);
    ContentErrors errors;
    SceneDocument doc = SceneFile::Read(c.contentRoot() / e->map, e->map, c.templates(), errors);
    errors.ThrowIfAny();
    // Reached only by a map without faults. Map nodes do not move, so references returned earlier
    // survive later insertions.
    return maps.emplace(scene, std::move(doc)).first->second;
}

GameApp& SharedGame() {
    static std::unique_ptr<GameApp> app = [] {
        Log::SetEcho(false);
        GameAppOptions o;
        o.seed = 1;
        o.firstScene = "Sandbox";
        auto a = std::make_unique<GameApp>(o);
        std::string error;
        // A throw here leaves the static uninitialised, so the next call tries to start again.
        if (!a->Start(error)) throw std::runtime_error("the game did not start: " + error);
        return a;
    }();
    return *app;
}

void Say(const std::string& what) {
    static const bool verbose = std::getenv("ZS_FUZZ_VERBOSE") != nullptr;
    if (verbose) std::fprintf(stderr, "  %s\n", what.c_str());
}

void Say(const ContentErrors& errors) {
    Say(std::to_string(errors.issues().size()) + " content error(s)");
    for (const ContentIssue& i : errors.issues()) Say("  " + i.Describe());
}

void DrainLog() { Log::Drain(); }

namespace {
// Memory-backed where there is one: the store's fsyncs on a disk cap a target at a few
// runs a second.
std::filesystem::path ScratchFolder() {
    // With the error code, a failed lookup counts as no folder instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}
}  // namespace

// The process id keeps parallel runs apart; within one process the name must be unique.
ScratchFile::ScratchFile(std::string_view name)
    : path_(ScratchFolder() / ("zs-fuzz-" + std::to_string(::getpid()) + "-" + std::string(name))) {}

ScratchFile::~ScratchFile() {
    std::error_code ec;
    for (const char* part : {"", "-wal", "-shm", "-journal", ".lock"})  // a store leaves these beside it
        std::filesystem::remove(path_.string() + part, ec);
}

const std::filesystem::path& ScratchFile::Write(const std::uint8_t* data, std::size_t size) {
    // Truncation drops the previous input's tail; the stream closes on return, so the caller can
    // open the path at once.
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path_;
}

}  // namespace zs::fuzz
