/*
 * Stores each clip as one flat binary file: a fixed header, then the raw floats. Read and Write
 * pass the same gate (a directory is set, the name is plain) and share the header layout, so Read
 * accepts just what a Write with the same key and sample rate left behind. A failed Read returns
 * false; a failed Write cleans up its temporary file and at most logs.
 */
#include "platform/audio/ClipDiskCache.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/ClipSynth.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {

constexpr char kMagic[8] = {'Z', 'S', 'C', 'L', 'I', 'P', '0', '1'};
// A minute of sound: anything longer in a header is a damaged file, not a clip.
constexpr std::uint32_t kMaxSamples = 60u * 48000u;

// Written and read as raw memory, so the field order and sizes are the file format: 8 + 8 + 4 + 4
// bytes, with no padding between them.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::int32_t sampleRate;
    std::uint32_t count;
};

// Takes the running hash as h, so calls can be chained over several pieces of text.
std::uint64_t Fnv1a(std::uint64_t h, std::string_view text) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Clip names come from content; only plain names become file names.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace

std::string ClipDiskCache::DefaultDir() {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    auto set = [](const char* var) -> const char* {
        const char* v = std::getenv(var);
        return v && *v ? v : nullptr;
    };
    if (const char* dir = set("ZS_CACHE_DIR")) return std::string(dir) + "/clips";
    if (const char* xdg = set("XDG_CACHE_HOME")) return std::string(xdg) + "/zombie-siege/clips";
    if (const char* home = set("HOME")) return std::string(home) + "/.cache/zombie-siege/clips";
    return {};
}

std::uint64_t ClipDiskCache::Key(std::string_view recipeText) {
    return Fnv1a(Fnv1a(14695981039346656037ull, ClipSynth::BuildStamp()), recipeText);
}

std::string ClipDiskCache::PathOf(const std::string& name) const { return dir_ + "/" + name + ".clip"; }

bool ClipDiskCache::Read(const std::string& name, std::uint64_t key, int sampleRate,
                         std::vector<float>& out) const {
    if (dir_.empty() || !PlainName(name)) return false;
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return false;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    // The count is checked before the resize below, so a damaged header cannot ask for a huge
    // buffer.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.key != key || h.sampleRate != sampleRate ||
        h.count > kMaxSamples)
        return false;
    out.resize(h.count);
    const auto bytes = static_cast<std::streamsize>(h.count * sizeof(float));
    // Both a short file and one with bytes left over after the samples are refused, and out is
    // emptied so no partial clip remains.
    if (!in.read(reinterpret_cast<char*>(out.data()), bytes) || in.peek() != std::ifstream::traits_type::eof()) {
        out.clear();
        return false;
    }
    return true;
}

void ClipDiskCache::Write(const std::string& name, std::uint64_t key, int sampleRate,
                          const std::vector<float>& samples) const {
    if (dir_.empty() || !PlainName(name) || samples.size() > kMaxSamples) return;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::string path = PathOf(name);
    // The process id keeps two processes writing the same clip out of each other's temporary file.
    const std::string temp = path + "." + std::to_string(::getpid()) + ".tmp";
    bool ok = false;
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        Header h{};
        std::memcpy(h.magic, kMagic, sizeof kMagic);
        h.key = key;
        h.sampleRate = sampleRate;
        h.count = static_cast<std::uint32_t>(samples.size());
        f.write(reinterpret_cast<const char*>(&h), sizeof h);
        f.write(reinterpret_cast<const char*>(samples.data()),
                static_cast<std::streamsize>(samples.size() * sizeof(float)));
        // Closing flushes the buffer, so a write error that shows up only then still reaches the
        // check below.
        f.close();
        ok = static_cast<bool>(f);
    }
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        if (!warned_)
            Log::Warningf("audio: cannot write the clip cache in '{}'; clips are synthesised each run", dir_);
        warned_ = true;
    }
}

}  // namespace zs
