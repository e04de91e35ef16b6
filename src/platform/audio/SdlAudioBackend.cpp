/*
 * Plays voices on SDL2_mixer channels. Open starts SDL audio, then the mixer, and passes the
 * format the device settled on to the constructor. Play takes a converted chunk from ChunkFor,
 * starts it on a free channel and writes a fresh voice id into owner_. Stop, SetVolume, SetPan and
 * IsPlaying find their channel again through ChannelOf, so an id whose channel has since gone to
 * another voice matches nothing and the call has no effect.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

namespace zs {
namespace {

// ALSA fills the terminal with its configuration errors when it opens a device on a machine
// that has no sound card; the kernel's card list says so first, quietly.
bool AlsaListsNoCard() {
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return true;
    const std::string text((std::istreambuf_iterator<char>(cards)), std::istreambuf_iterator<char>());
    return text.find("no soundcards") != std::string::npos || text.find_first_not_of(" \t\n") == std::string::npos;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    // A driver named in SDL_AUDIODRIVER skips this check, so an explicit choice is tried even
    // where no card is listed.
    if (!(asked && *asked) && driver && std::strcmp(driver, "alsa") == 0 && AlsaListsNoCard()) {
        error = "no sound card (ALSA lists none)";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with another rate or channel count than the one asked for, and ChunkFor
    // must convert to what is really in use.
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(rate, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int rate, std::uint16_t format, int channels)
    : rate_(rate), format_(format), channels_(channels) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Order matters: channels stop before their chunks are freed, and chunks are freed while the
    // mixer is still open. Mix_FreeChunk leaves the sample bytes alone, as they belong to
    // Chunk::data.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : chunks_) Mix_FreeChunk(c->chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const ClipPtr& clip, float pitch) {
    const int step = std::clamp(static_cast<int>(std::lround(pitch * 100)), 10, 400);
    // The key holds the clip's bare address. The cached Chunk shares ownership of the clip, so
    // that address cannot be reused by another clip while the entry exists.
    auto key = std::make_pair(clip.get(), step);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second->chunk;

    // Playing a clip made at rate r as if it were made at r × pitch shifts it by pitch.
    const auto& samples = clip->samples();
    SDL_AudioCVT cvt;
    // With a 22050 Hz clip and pitch 1.5, step is 150 and the source rate becomes 33075. Steps are
    // held to 10..400, so a pitch of 0 plays as 0.1.
    const int srcRate = std::max(1, clip->sampleRate() * step / 100);
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, srcRate, format_, channels_, rate_) < 0)
        return nullptr;
    auto c = std::make_unique<Chunk>();
    c->clip = clip;
    const std::size_t bytes = samples.size() * sizeof(float);
    // SDL converts in place and may need len_mult times the input size while it works, so the
    // buffer is sized for that and not for the result.
    c->data.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    if (bytes) std::memcpy(c->data.data(), samples.data(), bytes);
    cvt.buf = c->data.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
    const Uint32 len = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    // The mixer keeps this pointer without copying the bytes. Moving the unique_ptr into the map
    // leaves the buffer where it is, so the pointer stays good.
    c->chunk = Mix_QuickLoad_RAW(c->data.data(), len);
    if (!c->chunk) return nullptr;
    Mix_Chunk* out = c->chunk;
    chunks_.emplace(key, std::move(c));
    return out;
}

VoiceId SdlAudioBackend::Play(const VoiceStart& s) {
    if (!s.clip || s.clip->samples().empty()) return 0;
    Mix_Chunk* chunk = ChunkFor(s.clip, s.pitch);
    if (!chunk) return 0;
    // Channel -1 asks for any free one. When all are busy the result is -1 and Play returns 0, the
    // id that stands for no voice.
    const int ch = Mix_PlayChannel(-1, chunk, s.loop ? -1 : 0);
    if (ch < 0 || ch >= kChannels) return 0;
    const VoiceId id = next_++;
    owner_[ch] = id;
    // A channel keeps the volume of its last voice, so it is set on each start.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(s.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    Pan(ch, s.pan);  // also clears the last voice's panning on this channel
    return id;
}

void SdlAudioBackend::Pan(int ch, float pan) {
    // Equal power: the sound is as loud panned as centred. 255/255 removes the effect.
    const float a = (std::clamp(pan, -1.0f, 1.0f) + 1) * 0.785398f;
    // Centre gives 255/255. Half right (0.5) gives about 0.541 and 1.307, capped to 1, so 138/255;
    // full right gives 0/255.
    const float l = std::cos(a) * 1.41421f, r = std::sin(a) * 1.41421f;
    Mix_SetPanning(ch, static_cast<Uint8>(std::lround(std::min(l, 1.0f) * 255)),
                   static_cast<Uint8>(std::lround(std::min(r, 1.0f) * 255)));
}

void SdlAudioBackend::SetPan(VoiceId voice, float pan) {
    if (const int ch = ChannelOf(voice); ch >= 0) Pan(ch, pan);
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    // Free slots in owner_ hold 0, so without this test voice 0 would match the first of them.
    if (voice == 0) return -1;
    for (int ch = 0; ch < kChannels; ++ch)
        if (owner_[ch] == voice) return ch;
    return -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    owner_[ch] = 0;
    Mix_HaltChannel(ch);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    // A voice that ran to its end still owns its slot until the channel is reused, so the mixer
    // has the last word.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace zs
