// A session recording read back for a replay: any file is read or refused with a message
// naming the file and line, never a crash.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/SessionRecording.h"
#include "kit/FuzzKit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zs::fuzz::ScratchFile file("recording.jsonl");
    zs::SessionRecording recording;
    std::string error;
    bool ok = recording.Load(file.Write(data, size).string(), error);
    if (!ok && error.empty()) std::abort();  // a refusal says why
    zs::fuzz::Say(ok ? std::to_string(recording.requests().size()) + " request(s)" : error);
    return 0;
}
