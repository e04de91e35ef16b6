/*
 * Load reads a session line by line: the first line is checked as the header, an object with an
 * "end" key closes the session, and the others become requests in file order. It stops at the
 * first bad line and keeps what it had read by then, so the data is complete only after a true
 * result.
 */
#include "app/SessionRecording.h"

#include <fstream>

#include <fmt/format.h>

#include "app/SessionRecorder.h"

namespace zs {

bool SessionRecording::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = fmt::format("cannot read the recording '{}'", path);
        return false;
    }
    std::string text;
    int lineNo = 0;
    auto bad = [&](const std::string& what) {
        error = fmt::format("{}:{}: {}", path, lineNo, what);
        return false;
    };
    while (std::getline(in, text)) {
        ++lineNo;
        if (text.empty()) continue;
        // With exceptions off, bad JSON gives a discarded value, which the next line turns into an
        // error.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");
        try {
            if (lineNo == 1) {
                if (j.value("format", "") != SessionRecorder::kFormat) return bad("not a session recording");
                if (j.value("version", 0) != SessionRecorder::kVersion)
                    return bad(fmt::format("recording version {} (this build reads {})", j.value("version", 0),
                                           SessionRecorder::kVersion));
                header_ = std::move(j);
            } else if (j.contains("end")) {
                // A missing key or a wrong type throws here, and the catch below reports it with
                // the line number.
                end_ = End{j.at("frame").get<std::uint64_t>(), j.at("hash").get<std::string>()};
            } else {
                requests_.push_back(Request{j.at("at").get<std::uint64_t>(), j.at("line").get<std::string>(),
                                            j.at("after").get<std::uint64_t>(), j.at("hash").get<std::string>()});
            }
        } catch (const nlohmann::json::exception& e) {
            return bad(e.what());
        }
    }
    if (lineNo == 0) return bad("empty file");
    return true;
}

}  // namespace zs
