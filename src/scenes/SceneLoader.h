#pragma once
// The last steps of every content load: validate the whole tree, then build it, or throw
// ContentError with every fault and build nothing. Also registers content templates with
// the engine so that game code clones them by name.

#include <memory>
#include <vector>

#include "scenes/ContentErrors.h"
#include "scenes/SceneDocument.h"
#include "scenes/TemplateLibrary.h"

namespace zs {

class Engine;
class GameObject;

class SceneLoader {
public:
    /// `errors` may already hold faults found while reading; then nothing is built.
    static std::vector<GameObject*> Build(Engine& engine, const SceneDocument& doc, ContentErrors& errors);
    /// Expands and checks every template of `library` as its first clone would, and the
    /// index fields of all of them together (a gun's scope number against the screens'
    /// pictures), so a bad template fails the load that reads it rather than a clone in
    /// play. Template names that fields give must be registered (RegisterTemplates) first.
    static void CheckTemplates(const TemplateLibrary& library, ContentErrors& errors);
    /// Each template of `library` becomes an engine template (Engine::Instantiate by name).
    /// A template is expanded and checked at its first clone; a bad one clones nothing and
    /// logs why.
    static void RegisterTemplates(std::shared_ptr<const TemplateLibrary> library);
};

}  // namespace zs
