#pragma once
// The checks that need the engine's reflection: every component type is registered, every
// field exists and its value has the field's kind, every reference path resolves to exactly
// one object. Runs on the whole tree before anything is built.

#include <set>
#include <string>

#include "scenes/ContentErrors.h"
#include "scenes/SceneNode.h"

namespace zs {

class SceneValidator {
public:
    /// Adds an issue per fault. Returns the component types that are not registered (the
    /// scene cannot be built until their code exists).
    static std::set<std::string> Check(const SceneNodes& roots, ContentErrors& errors);
    /// Index fields (FieldInfo::indexes) against the lists the same trees give; Check runs
    /// it on its own trees. Several trees at once: every template together.
    static void CheckIndexes(const SceneNodes& roots, ContentErrors& errors);
    /// Every component type the tree uses.
    static std::set<std::string> TypesUsed(const SceneNodes& roots);
};

}  // namespace zs
