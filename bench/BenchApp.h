#pragma once
// The game started headless for a benchmark, its log quiet; a game that cannot start
// fails the benchmark with its reason.

#include <stdexcept>
#include <string>

#include "app/GameApp.h"
#include "platform/engine/Log.h"

namespace bench {

inline zs::Engine& StartOrThrow(zs::GameApp& app) {
    std::string error;
    if (!app.Start(error)) throw std::runtime_error(error);
    zs::Log::SetEcho(false);
    return app.engine();
}

}  // namespace bench
