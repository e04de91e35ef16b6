#pragma once
// A session file written by SessionRecorder, read back for a replay.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zs {

class SessionRecording {
public:
    struct Request {
        std::uint64_t at;
        std::string line;
        std::uint64_t after;
        std::string hash;
    };
    struct End {
        std::uint64_t frame;
        std::string hash;
    };

    /// False, with the file, line number and what is wrong, for a file that is not a
    /// session recording. A missing end (the recorder died) is allowed, and so is a last
    /// line cut off mid-way: it is dropped and cutAtLine() names it.
    bool Load(const std::string& path, std::string& error);

    const nlohmann::json& header() const { return header_; }
    const std::vector<Request>& requests() const { return requests_; }
    const std::optional<End>& end() const { return end_; }
    /// The line number of a dropped last line that was cut off; 0 when none was.
    int cutAtLine() const { return cutAtLine_; }

private:
    nlohmann::json header_;
    std::vector<Request> requests_;
    std::optional<End> end_;
    int cutAtLine_ = 0;
};

}  // namespace zs
