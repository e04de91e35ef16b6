#include "scenes/SceneLoader.h"

#include <map>

#include "platform/engine/Engine.h"
#include "scenes/NodeBuilder.h"
#include "scenes/NodeParser.h"
#include "scenes/SceneValidator.h"

namespace zs {

std::vector<GameObject*> SceneLoader::Build(Engine& engine, const SceneDocument& doc, ContentErrors& errors) {
    SceneValidator::Check(doc.roots, errors);
    errors.ThrowIfAny();
    return NodeBuilder::Build(engine, doc.roots);
}

void SceneLoader::RegisterTemplates(std::shared_ptr<const TemplateLibrary> library) {
    // Expanded and checked once per name, then reused by every clone (zombies spawn often).
    auto cache = std::make_shared<std::map<std::string, std::shared_ptr<const SceneNodes>>>();
    for (const std::string& name : library->Names()) {
        Templates::Register(name, [library, cache, name](Engine& engine) -> GameObject* {
            auto& slot = (*cache)[name];
            if (!slot) {
                ContentErrors errors;
                auto roots = std::make_shared<SceneNodes>();
                if (auto node = NodeParser(*library, errors).ExpandTemplate(name)) roots->push_back(std::move(node));
                SceneValidator::Check(*roots, errors);
                errors.ThrowIfAny();
                slot = roots;
            }
            return NodeBuilder::Build(engine, *slot).front();
        });
    }
}

}  // namespace zs
