// Renders the game's synthesised clips to 16-bit WAV files for listening, and prints each
// clip's length, peak and loudness.
//
//   zs_soundgen --out /tmp/clips                 every clip of content/audio/clips.json
//   zs_soundgen --out /tmp/clips shot_rifle revive
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/content/ContentDir.h"

namespace {

// Copies the value's bytes in host order, which matches WAV's little-endian fields on a
// little-endian machine. The explicit type at each call fixes the field's width.
template <class T>
void Put(std::ofstream& f, T v) { f.write(reinterpret_cast<const char*>(&v), sizeof v); }

// Writes the 44-byte header and then the samples; returns false if the file can't be opened or a
// write fails.
bool WriteWav(const std::string& path, const zs::AudioClip& clip) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const auto& s = clip.samples();
    const std::uint32_t bytes = static_cast<std::uint32_t>(s.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte chunk header: 44 - 8 = 36, plus the sample data.
    Put<std::uint32_t>(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    // Size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put<std::uint32_t>(f, 16);
    Put<std::uint16_t>(f, 1);  // PCM
    Put<std::uint16_t>(f, 1);  // mono
    Put<std::uint32_t>(f, static_cast<std::uint32_t>(clip.sampleRate()));
    // Bytes per second, at two bytes a sample; the next two fields are bytes per frame and bits
    // per sample.
    Put<std::uint32_t>(f, static_cast<std::uint32_t>(clip.sampleRate() * 2));
    Put<std::uint16_t>(f, 2);
    Put<std::uint16_t>(f, 16);
    f.write("data", 4);
    Put<std::uint32_t>(f, bytes);
    // Clamping comes first because a louder sample would not fit in 16 bits. 1.0 becomes 32767,
    // -1.0 becomes -32767 and 2.0 is held at 32767.
    for (float v : s) Put<std::int16_t>(f, static_cast<std::int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767)));
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Render the game's synthesised clips to WAV files"};
    std::string out = ".";
    std::string content;
    std::vector<std::string> names;
    app.add_option("--out", out, "Folder for the WAV files");
    app.add_option("--content", content, "The content folder (default: ZS_CONTENT_DIR or ./content)");
    app.add_option("clips", names, "Clip names (default: all)");
    CLI11_PARSE(app, argc, argv);
    // Has to precede ContentPath below, which locates the clip list.
    if (!content.empty()) zs::SetContentDir(content);

    auto& library = zs::AudioClipLibrary::Shared();
    if (!library.Load(zs::ContentPath("audio/clips.json"))) return 1;
    if (names.empty()) names = library.Names();
    std::filesystem::create_directories(out);
    // Errors from loading count too, so the exit code can be 1 even when every requested file was
    // written.
    int failures = static_cast<int>(library.errors().size());
    std::printf("%-18s %8s %7s %9s\n", "clip", "seconds", "peak", "rms dBFS");
    for (const std::string& name : names) {
        auto clip = library.Get(name);
        // An unknown name is counted and skipped, and the remaining clips are still rendered.
        if (!clip) {
            ++failures;
            continue;
        }
        double sum = 0;
        float peak = 0;
        for (float v : clip->samples()) {
            sum += double(v) * v;
            peak = std::fmax(peak, std::fabs(v));
        }
        // The divisor of at least 1 keeps an empty clip from giving 0/0. Below, the 1e-9 floor
        // makes silence print as -180.0 rather than minus infinity; an rms of 0.5 prints as -6.0.
        const double rms = std::sqrt(sum / std::max<std::size_t>(1, clip->samples().size()));
        std::printf("%-18s %8.3f %7.3f %9.1f\n", name.c_str(), clip->length(), peak,
                    20 * std::log10(std::max(rms, 1e-9)));
        if (!WriteWav(out + "/" + name + ".wav", *clip)) {
            std::fprintf(stderr, "cannot write %s/%s.wav\n", out.c_str(), name.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
