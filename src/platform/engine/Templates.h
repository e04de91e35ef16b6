#pragma once
// Templates (prefabs): named factories that build an object tree. Content names them;
// scene builders register them; Engine::Instantiate clones one.

#include <functional>
#include <string>
#include <string_view>

namespace zs {

class Engine;
class GameObject;

struct Template {
    std::string name;
    /// Builds the tree and returns its root. Runs inside a build: hooks fire after it.
    std::function<GameObject*(Engine&)> build;
};

class Templates {
public:
    /// Replaces a template of the same name.
    static void Register(std::string name, std::function<GameObject*(Engine&)> build);
    static const Template* Find(std::string_view name);
    static void Clear();
};

}  // namespace zs
