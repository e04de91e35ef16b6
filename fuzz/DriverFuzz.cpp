// The driver's request handling: each line of the input is one request, as on stdin or
// TCP, and each must get one reply line that is a JSON object with "ok". The Sandbox scene
// is loaded afresh for every input so an input replays alone. Requests that load scenes,
// run the bot or quit are left out (they are slow or end the session, not wrong), and so
// are the crash-reporting tests (ThrowUncaughtException, crash.*), which end the process on purpose.

#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/GameApp.h"
#include "kit/FuzzKit.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zs;
    GameApp& app = fuzz::SharedGame();
    static Driver* driver = [&] {
        auto* d = new Driver(app, 1.0f / 60);
        d->SetFrameLimit(120);  // a long wait is refused, not timed out
        return d;
    }();
    app.engine().LoadScene("Sandbox");
    Time::SetTimeScale(1);

    std::string input = fuzz::Text(data, size);
    std::size_t start = 0;
    for (int lines = 0; start <= input.size() && lines < 16; ++lines) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        std::string line = input.substr(start, end - start);
        start = end + 1;
        if (line.find("load") != std::string::npos || line.find("bot") != std::string::npos ||
            line.find("quit") != std::string::npos || line.find("ThrowUncaughtException") != std::string::npos ||
            line.find("crash.") != std::string::npos)
            continue;
        std::string reply = driver->Handle(line);
        fuzz::Say(reply.substr(0, 200));
        nlohmann::json r = nlohmann::json::parse(reply, nullptr, false);
        if (reply.find('\n') != std::string::npos || !r.is_object() || !r.contains("ok") || !r["ok"].is_boolean())
            std::abort();  // every line is answered with one reply line
    }
    driver->TakeLogs(nullptr);
    driver->TakeSounds(nullptr);
    return 0;
}
