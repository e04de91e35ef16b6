/*
 * Writes a session through one path: Header, Request and End each build an object and hand it to
 * Write.
 */
#include "app/SessionRecorder.h"

#include <cerrno>
#include <cstring>

namespace zs {

bool SessionRecorder::Open(const std::string& path, std::string& error) {
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        error = "cannot write the recording '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

void SessionRecorder::Header(nlohmann::json header) {
    // Set last, so these replace any such keys from the caller.
    header["format"] = kFormat;
    header["version"] = kVersion;
    Write(header);
}

void SessionRecorder::Request(std::uint64_t at, const std::string& line, std::uint64_t after,
                              const std::string& hash) {
    Write({{"at", at}, {"line", line}, {"after", after}, {"hash", hash}});
}

void SessionRecorder::End(std::uint64_t frame, const std::string& hash) {
    Write({{"end", true}, {"frame", frame}, {"hash", hash}});
}

void SessionRecorder::Write(const nlohmann::json& j) {
    if (!out_.is_open()) return;
    // Invalid UTF-8 in a request becomes a replacement character instead of an exception, so the
    // line is still recorded.
    out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
}

}  // namespace zs
