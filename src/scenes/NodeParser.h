#pragma once
// Turns the JSON object tree of a scene or template file into SceneNodes, expanding
// templates with their overrides. Checks the shape of the data (keys, kinds of the object
// keys, templates that exist); component types and their fields are the validator's job.
//
// Node keys: name, tag, layer, active, position, rotation (Euler degrees), scale,
// components [{type, fields, refs}], children, template, patch {"Rel/Path": {...}},
// repeat {count, step}, comment.
//
// Limits, so content cannot make a load hang or overflow (a map object scaled 1e6 or placed
// at 1e30 once made the navigation mesh's tile count overflow): a position or repeat step
// within kMaxCoordinate metres on each axis, a scale within kMaxScale, a rotation within
// kMaxDegrees, and at most kMaxRepeat copies. Beyond them is a content error naming the
// file, the entry and the field.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "scenes/ContentErrors.h"
#include "scenes/SceneNode.h"
#include "scenes/TemplateLibrary.h"

namespace zs {

class NodeParser {
public:
    static constexpr double kMaxCoordinate = 10000;
    static constexpr double kMaxScale = 1000;
    static constexpr double kMaxDegrees = 36000;
    static constexpr int kMaxRepeat = 1000;

    NodeParser(const TemplateLibrary& library, ContentErrors& errors) : lib_(library), errors_(errors) {}

    /// Parses an array of nodes written in `file` under `parent` (null: scene roots).
    /// `where` names the list in messages ("objects").
    void ParseList(const nlohmann::json& list, const std::string& file, const std::string& where,
                   SceneNode* parent, SceneNodes& out);
    /// One template on its own, as a root (what a clone by name builds). Null after errors.
    std::unique_ptr<SceneNode> ExpandTemplate(std::string_view name);

private:
    struct Ctx {
        std::string file;
        std::string where;
        const SceneNode* base = nullptr;  // where this document's reference paths start
        bool selfBase = false;            // this node is a template root: paths start at it
        int depth = 0;
        std::string defaultName;          // a template root's name when it gives none
    };

    void Parse(const nlohmann::json& j, const Ctx& ctx, SceneNode* parent, SceneNodes& out);
    std::unique_ptr<SceneNode> ParseOne(const nlohmann::json& j, const Ctx& ctx, SceneNode* parent);
    std::unique_ptr<SceneNode> Instance(const std::string& name, const Ctx& ctx, SceneNode* parent,
                                        const std::string& entry);
    /// Applies the keys of `j` to `node`. Reference paths written here start at `base`.
    void Apply(const nlohmann::json& j, SceneNode& node, const Ctx& ctx, const SceneNode* base, bool patch);
    void ApplyComponents(const nlohmann::json& list, SceneNode& node, const std::string& file,
                         const SceneNode* base);
    bool Vec(const nlohmann::json& j, const char* key, Vec3& out, const std::string& file,
             const std::string& entry);
    void Error(const std::string& file, const std::string& entry, const std::string& field,
               const std::string& message) {
        errors_.Add(file, entry, field, message);
    }

    const TemplateLibrary& lib_;
    ContentErrors& errors_;
};

}  // namespace zs
