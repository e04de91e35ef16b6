#pragma once
// Components for scene-builder tests: every field kind content can set, a reference and a
// reference list, operations for events to call, and a journal of Awake calls (a failed load must wake nothing).

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace zs::test {

std::vector<std::string>& awakened();
std::filesystem::path FixtureContent();
/// The code-built template "Lamp" the fixture's "Rack" holds (a lamp with a crate on its
/// "Bulb"): a catalog load checks every template, so it must exist before one.
void RegisterLamp();

class Crate : public Component {
    ZS_COMPONENT(Crate)
public:
    int count = 0;
    float mass = 1;
    bool loose = false;
    std::string label;
    Vec3 size{1, 1, 1};
    std::vector<int> codes;
    Ref<GameObject> buddy;
    std::vector<Ref<Crate>> stack;
    void Awake() override { awakened().push_back(gameObject().path()); }
    void Bump() { count += 1; }
    void Add(int n) { count += n; }
};

class Marker : public Component {
    ZS_COMPONENT(Marker)
public:
    void Awake() override { awakened().push_back(gameObject().path()); }
};

}  // namespace zs::test
