#pragma once
// Shared fixture pieces for engine tests: a component that records its hooks into a
// journal, so a test can compare the exact order of lifecycle calls.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace zs::test {

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& s) { lines.push_back(s); }
    std::string Take() {
        std::string out;
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        lines.clear();
        return out;
    }
};

Journal& journal();

/// Records Awake/OnEnable/Start/Update/OnDisable/OnDestroy as "<object>.<hook>".
class Recorder : public Component {
    ZS_COMPONENT(Recorder)
public:
    bool logUpdates = false;
    int updates = 0;
    int fixedUpdates = 0;
    int calls = 0;
    void Awake() override { journal().Add(gameObject().name() + ".Awake"); }
    void OnEnable() override { journal().Add(gameObject().name() + ".OnEnable"); }
    void Start() override { journal().Add(gameObject().name() + ".Start"); }
    void Update() override {
        ++updates;
        if (logUpdates) journal().Add(gameObject().name() + ".Update");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { journal().Add(gameObject().name() + ".OnDisable"); }
    void OnDestroy() override { journal().Add(gameObject().name() + ".OnDestroy"); }
    void Ping() {
        ++calls;
        journal().Add(gameObject().name() + ".Ping");
    }
    int Add(int a, int b) { return a + b; }
    Ref<GameObject> buddy;
    std::vector<Ref<Recorder>> team;
    std::vector<int> scores;
    float speed = 1;
    enum class Mode { Off, On, Auto } mode = Mode::Off;
    int level = 1;  // declared 1..20
};

/// Runs the test's callbacks from its hooks, to act from inside a frame.
class Scripted : public Component {
    ZS_COMPONENT(Scripted)
public:
    std::function<void(Scripted&)> onUpdate, onLateUpdate, onDestroy;
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

}  // namespace zs::test
