/*
 * Reads a recorded session back into a header, a list of requests and an optional end record,
 * checking as it goes. The first line that is not blank must be the header; after it, a line with
 * an "end" key is the end record and any other is a request. Errors carry the path and line
 * number. Use the contents only after Load returns true, since lines read before an error stay in
 * the object.
 */
#include "app/SessionRecording.h"

#include <fstream>

#include <fmt/format.h>

#include "app/SessionRecorder.h"
#include "platform/engine/JsonText.h"

namespace zs {
namespace {

// What is wrong with a header field the replay reads; empty when it is absent or good.
std::string BadHeaderField(const nlohmann::json& h) {
    struct Field {
        const char* name;
        bool (*good)(const nlohmann::json&);
        const char* what;
    };
    // The checks have no captures, so they convert to plain function pointers. The JSON parser
    // stores whole numbers from 0 up as unsigned, so a seed of 7 passes while -1 and 7.0 are
    // refused.
    static const Field kFields[] = {
        {"seed", [](const nlohmann::json& v) { return v.is_number_unsigned(); }, "a whole number, 0 or more"},
        {"frameTime", [](const nlohmann::json& v) { return v.is_number() && v.get<double>() > 0 && v.get<double>() <= 1; },
         "a number of seconds in (0, 1]"},
        {"scene", [](const nlohmann::json& v) { return v.is_string(); }, "a scene name"},
        {"level", [](const nlohmann::json& v) { return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 20; },
         "a level number 0 to 20"},
        {"character", [](const nlohmann::json& v) { return v.is_number_integer() && v.get<long long>() >= 0 && v.get<long long>() <= 14; },
         "a character number 0 to 14"},
        {"deviceTime", [](const nlohmann::json& v) { return v.is_number(); }, "a number of seconds"},
        {"startHash", [](const nlohmann::json& v) { return v.is_string(); }, "a hash string"},
    };
    for (const Field& f : kFields) {
        // Absent fields pass, and names not in the table are not looked at; the first bad field
        // ends the check.
        auto it = h.find(f.name);
        if (it != h.end() && !f.good(*it))
            return fmt::format("header field '{}' must be {}, got {}", f.name, f.what, JsonText::QuoteValue(*it));
    }
    return {};
}

}  // namespace

bool SessionRecording::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = fmt::format("cannot read the recording '{}'", path);
        return false;
    }
    std::string text;
    int lineNo = 0;
    bool haveHeader = false;
    // Captures the line counter by reference, so the message names the line being read, and
    // returns false so callers can write `return bad(...)`.
    auto bad = [&](const std::string& what) {
        error = fmt::format("{}:{}: {}", path, lineNo, what);
        return false;
    };
    while (std::getline(in, text)) {
        ++lineNo;
        // The recorder writes each line whole and then its newline: a last line without
        // one was cut off (the recorder died, the disk filled) and is dropped.
        const bool cut = in.eof();
        // The file is opened in binary, so a recording saved with CRLF line ends keeps its
        // carriage return here. Blank lines are skipped but still counted.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty()) continue;
        std::string parseError;
        std::optional<nlohmann::json> parsed = JsonText::Parse(text, parseError);
        if (!parsed) {
            if (cut && haveHeader) {
                cutAtLine_ = lineNo;
                break;
            }
            return bad("not JSON: " + parseError);
        }
        nlohmann::json& j = *parsed;
        if (!j.is_object()) return bad("not a JSON object");
        // A missing key or a value of the wrong type makes at() or get() throw; the catch below
        // turns that into an error for this line.
        try {
            if (!haveHeader) {
                if (!j.contains("format") || !j["format"].is_string() || j["format"] != SessionRecorder::kFormat)
                    return bad("not a session recording (no \"format\": \"zs-session\" header)");
                if (!j.contains("version") || j["version"] != SessionRecorder::kVersion)
                    return bad(fmt::format("recording version {} (this build reads {})",
                                           JsonText::QuoteValue(j.value("version", nlohmann::json())), SessionRecorder::kVersion));
                if (std::string why = BadHeaderField(j); !why.empty()) return bad(why);
                header_ = std::move(j);
                haveHeader = true;
            } else if (j.contains("end")) {
                end_ = End{j.at("frame").get<std::uint64_t>(), j.at("hash").get<std::string>()};
            } else {
                requests_.push_back(Request{j.at("at").get<std::uint64_t>(), j.at("line").get<std::string>(),
                                            j.at("after").get<std::uint64_t>(), j.at("hash").get<std::string>()});
            }
        } catch (const nlohmann::json::exception& e) {
            return bad(JsonText::Quote(std::string_view(e.what())));
        }
    }
    // Zero lines means nothing could be read at all; a file of blank lines gets the other message.
    if (!haveHeader) return bad(lineNo == 0 ? "empty file" : "no header line");
    return true;
}

}  // namespace zs
