#include "scenes/SceneLoader.h"

#include <map>

#include "platform/audio/AudioClipLibrary.h"
#include "platform/engine/Engine.h"
#include "scenes/NodeBuilder.h"
#include "scenes/NodeParser.h"
#include "scenes/SceneValidator.h"

namespace zs {

std::vector<GameObject*> SceneLoader::Build(Engine& engine, const SceneDocument& doc, ContentErrors& errors) {
    SceneValidator::Check(doc.roots, errors);
    errors.ThrowIfAny();
    // Rendered (or read from the disk cache) here, in the load, so the scene's first frame
    // does not stall synthesising the sounds its components pick up in Start.
    AudioClipLibrary::Shared().Preload();
    return NodeBuilder::Build(engine, doc.roots);
}

void SceneLoader::CheckTemplates(const TemplateLibrary& library, ContentErrors& errors) {
    SceneNodes all;
    for (const std::string& name : library.Names()) {
        SceneNodes roots;
        if (auto node = NodeParser(library, errors).ExpandTemplate(name)) roots.push_back(std::move(node));
        SceneValidator::Check(roots, errors);
        for (auto& root : roots) all.push_back(std::move(root));
    }
    SceneValidator::CheckIndexes(all, errors);
}

void SceneLoader::RegisterTemplates(std::shared_ptr<const TemplateLibrary> library) {
    // Expanded and checked once per name, then reused by every clone (zombies spawn often),
    // with the builder's plan for the tree, so a clone does none of that work again.
    struct Expanded {
        SceneNodes roots;
        NodeBuilder::Plan plan;
    };
    auto cache = std::make_shared<std::map<std::string, std::unique_ptr<Expanded>>>();
    for (const std::string& name : library->Names()) {
        Templates::Register(name, [library, cache, name](Engine& engine) -> GameObject* {
            auto& slot = (*cache)[name];
            if (!slot) {
                ContentErrors errors;
                auto expanded = std::make_unique<Expanded>();
                if (auto node = NodeParser(*library, errors).ExpandTemplate(name))
                    expanded->roots.push_back(std::move(node));
                SceneValidator::Check(expanded->roots, errors);
                errors.ThrowIfAny();
                slot = std::move(expanded);
            }
            return NodeBuilder::BuildRoot(engine, slot->roots, slot->plan);
        });
    }
}

}  // namespace zs
