// Replays fuzz inputs without libFuzzer: fuzz_replay TARGET FILE_OR_FOLDER...
// Every file named, or found (recursively) in a folder named, goes through the target's
// entry point once. The test build runs each target over its committed corpus this way, so
// a found fault stays fixed. An empty corpus fails: a replay of nothing would pass whatever
// the code does.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/FuzzTargets.h"

int main(int argc, char** argv) {
    using zs::fuzz::kTargets;
    const zs::fuzz::Target* target = nullptr;
    for (const auto* t = kTargets; argc > 1 && t->name; ++t)
        if (std::strcmp(t->name, argv[1]) == 0) target = t;
    if (!target) {
        std::fprintf(stderr, "usage: fuzz_replay TARGET FILE_OR_FOLDER...\ntargets:");
        for (const auto* t = kTargets; t->name; ++t) std::fprintf(stderr, " %s", t->name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (int i = 2; i < argc; ++i) {
        std::filesystem::path p = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (std::filesystem::is_regular_file(p, ec)) {
            files.push_back(p);
        } else {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", p.c_str());
            return 2;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "replay: no inputs for %s (give corpus files or folders)\n", target->name);
        return 2;
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", f.c_str(), bytes.size());
        target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "replay: %s: %zu input(s) ran\n", target->name, files.size());
    return 0;
}
