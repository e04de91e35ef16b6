#pragma once
// Writes a session as JSON lines, each flushed as it happens so a crash keeps what came
// before it:
//   {"format":"zs-session","version":1,"seed":7,"frameTime":0.0166667,"scene":"Sandbox",...}
//   {"at":0,"line":"{\"cmd\":\"step\",\"frames\":10}","after":10,"hash":"..."}
//   {"end":true,"frame":10,"hash":"..."}
// Every request goes in as the exact line received, with the frame it arrived at, the frame
// it left the game at and the state hash then, so a replay finds the first step that differs.

#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace zs {

class SessionRecorder {
public:
    static constexpr const char* kFormat = "zs-session";
    static constexpr int kVersion = 1;

    /// False, with the reason, when the file cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool isOpen() const { return out_.is_open(); }

    /// The header: format and version are added.
    void Header(nlohmann::json header);
    void Request(std::uint64_t at, const std::string& line, std::uint64_t after, const std::string& hash);
    void End(std::uint64_t frame, const std::string& hash);

private:
    void Write(const nlohmann::json& j);
    std::ofstream out_;
};

}  // namespace zs
