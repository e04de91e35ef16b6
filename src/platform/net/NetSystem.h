#pragma once
// Finishes the shared HTTP client's requests on the main loop, after the updates and
// before the timed sequences, so a sequence waiting on a request resumes the frame its
// answer is handed over.

#include "platform/engine/EngineSystem.h"
#include "platform/net/HttpClient.h"

namespace zs {

class NetSystem : public EngineSystem {
public:
    void OnUpdate(Engine&, float) override { HttpClient::PollShared(); }
};

}  // namespace zs
