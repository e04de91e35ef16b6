/*
 * Builds SceneNode trees from JSON, expanding templates, repeats and patches on the way. ParseList
 * and ExpandTemplate are the ways in; Parse handles repeats, and ParseOne makes a single node,
 * going through Instance when it names a template. Instance calls ParseOne again for a library
 * template, and Apply then lays the instance's own JSON over the result. Ctx carries down the
 * file, the place for messages, the base for references and the template depth. Most faults are
 * noted and parsing goes on, so a returned node does not mean its JSON was good.
 */
#include "scenes/NodeParser.h"

#include <cmath>

#include "platform/engine/JsonText.h"

#include <array>
#include <set>

#include "platform/engine/Templates.h"

namespace zs {
namespace {

using nlohmann::json;

constexpr int kMaxTemplateDepth = 16;  // deeper is a template that names itself

const std::set<std::string, std::less<>> kNodeKeys{"name", "tag", "layer", "active", "position", "rotation",
                                                   "scale", "components", "children", "template", "patch",
                                                   "repeat", "comment"};
// Unlike a node, a patch may not carry a name, template, repeat or further patch: it changes an
// object already in the tree.
const std::set<std::string, std::less<>> kPatchKeys{"tag", "layer", "active", "position", "rotation",
                                                    "scale", "components", "children", "comment"};
const std::set<std::string, std::less<>> kComponentKeys{"type", "fields", "refs", "comment"};

}  // namespace

void NodeParser::ParseList(const json& list, const std::string& file, const std::string& where,
                           SceneNode* parent, SceneNodes& out) {
    const std::string entry = parent ? parent->Path() : std::string{};
    if (!list.is_array()) {
        Error(file, entry, where, "expected a list of objects");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string at = where + "[" + std::to_string(i) + "]";
        // Messages get the parent's path and the list position, such as "A/B: objects[2]". The
        // context has no base, no template depth and no default name, so an entry must bring a
        // name or a template.
        Parse(list[i], Ctx{file, entry.empty() ? at : entry + ": " + at, nullptr, false, 0, {}}, parent, out);
    }
}

std::unique_ptr<SceneNode> NodeParser::ExpandTemplate(std::string_view name) {
    std::size_t before = errors_.issues().size();
    auto node = Instance(std::string(name), Ctx{"", "template '" + std::string(name) + "'", nullptr, false, 0, {}}, nullptr,
                         "template '" + std::string(name) + "'");
    // Apply can report faults and still leave a node behind, so the growth of the issue list
    // decides whether the tree is handed out.
    if (errors_.issues().size() != before) return nullptr;
    return node;
}

void NodeParser::Parse(const json& j, const Ctx& ctx, SceneNode* parent, SceneNodes& out) {
    if (!j.is_object()) {
        Error(ctx.file, ctx.where, "", "expected an object, got " + JsonText::QuoteValue(j));
        return;
    }
    if (!j.contains("repeat")) {
        if (auto node = ParseOne(j, ctx, parent)) out.push_back(std::move(node));
        return;
    }
    // A row of copies: Name_1 .. Name_n, each `step` further along.
    const json& r = j["repeat"];
    Vec3 step{0, 0, 0};
    if (!r.is_object() || !r.contains("count") || !r["count"].is_number_integer() || r["count"].get<long long>() < 1 ||
        r["count"].get<long long>() > kMaxRepeat) {
        Error(ctx.file, ctx.where, "repeat.count",
              "expected a whole number of copies from 1 to " + std::to_string(kMaxRepeat) +
                  (r.is_object() && r.contains("count") ? ", got " + JsonText::QuoteValue(r["count"]) : std::string()));
        return;
    }
    // Vec returns false for an absent key as well as a bad one, so contains is asked first;
    // without a step the copies share one position.
    if (r.contains("step") && !Vec(r, "step", step, ctx.file, ctx.where)) return;
    const int count = r["count"].get<int>();
    for (int i = 0; i < count; ++i) {
        // Every copy is parsed anew and owns its whole subtree. The number is added afterwards, so
        // faults found while parsing carry the plain name.
        auto node = ParseOne(j, ctx, parent);
        if (!node) return;
        node->name += '_';
        node->name += std::to_string(i + 1);
        // The first copy is not moved. "Desk" at x = 1 with count 3 and step [2, 0, 0] gives
        // Desk_1 at 1, Desk_2 at 3 and Desk_3 at 5.
        node->position += step * static_cast<float>(i);
        // Position and step were each within bounds, but their sum may not be. The negated test
        // also catches NaN.
        if (!(std::fabs(node->position.x) <= kMaxCoordinate && std::fabs(node->position.y) <= kMaxCoordinate &&
              std::fabs(node->position.z) <= kMaxCoordinate)) {
            Error(ctx.file, ctx.where, "repeat.step",
                  "copy " + std::to_string(i + 1) + " lands beyond " +
                      std::to_string(static_cast<long long>(kMaxCoordinate)) + " m");
            return;
        }
        // Both values now come from the repeat, so they are marked as given even if the JSON has
        // no position.
        node->given |= SceneNode::kName | SceneNode::kPosition;
        out.push_back(std::move(node));
    }
}

std::unique_ptr<SceneNode> NodeParser::ParseOne(const json& j, const Ctx& ctx, SceneNode* parent) {
    for (const auto& [key, _] : j.items())
        if (!kNodeKeys.count(key)) Error(ctx.file, ctx.where, key, "unknown key");

    std::unique_ptr<SceneNode> node;
    if (j.contains("template")) {
        if (!j["template"].is_string()) {
            Error(ctx.file, ctx.where, "template", "expected a template name");
            return nullptr;
        }
        node = Instance(j["template"].get<std::string>(), ctx, parent, ctx.where);
        if (!node) return nullptr;
        // When a template's root is itself an instance of another template, it takes the outer
        // template's name. A "name" key in the JSON still wins, as Apply runs later.
        if (!ctx.defaultName.empty()) node->name = ctx.defaultName;
    } else {
        node = std::make_unique<SceneNode>();
        // The parent link is set before Apply, which builds its messages from the node's path; the
        // parent takes the node into its children only later.
        node->parent = parent;
        node->file = ctx.file;
        if (!j.contains("name")) {
            if (ctx.defaultName.empty()) {
                Error(ctx.file, ctx.where, "name", "missing required key");
                return nullptr;
            }
            node->name = ctx.defaultName;
        }
    }
    // References written in a template's own file get that template's root as base, while those
    // written by an instance keep the base of the place that uses it. For an instance, Apply
    // overwrites only what its JSON names, and the rest stays as the template set it.
    Apply(j, *node, ctx, ctx.selfBase ? node.get() : ctx.base, false);
    return node;
}

std::unique_ptr<SceneNode> NodeParser::Instance(const std::string& name, const Ctx& ctx, SceneNode* parent,
                                                const std::string& entry) {
    // Depth starts at 0 and grows by one per library template, so sixteen may nest and a lookup
    // inside the sixteenth is refused. This is what ends the recursion of a template that contains
    // itself.
    if (ctx.depth >= kMaxTemplateDepth) {
        Error(ctx.file, entry, "template", "templates nest too deep at '" + name + "' (one names itself?)");
        return nullptr;
    }
    // The content library is asked first, so its template hides one built by code under the same
    // name.
    if (const TemplateLibrary::Entry* t = lib_.Find(name)) {
        Ctx inner{t->file, "template '" + name + "'", nullptr, true, ctx.depth + 1, name};
        return ParseOne(t->node, inner, parent);
    }
    // For a template built by code only its name is recorded; the objects inside it are unknown
    // here, which is why Apply refuses to patch them.
    if (Templates::Find(name)) {
        auto node = std::make_unique<SceneNode>();
        node->name = name;
        node->parent = parent;
        node->file = ctx.file;
        node->codeTemplate = name;
        return node;
    }
    Error(ctx.file, entry, "template", "no template named '" + name + "'");
    return nullptr;
}

// Changes only what `j` mentions, so the same code fills a new node, overrides a template instance
// and applies a patch; `patch` just narrows the allowed keys.
void NodeParser::Apply(const json& j, SceneNode& node, const Ctx& ctx, const SceneNode* base, bool patch) {
    const std::string& file = ctx.file;
    if (patch)
        for (const auto& [key, _] : j.items())
            if (!kPatchKeys.count(key)) Error(file, node.Path(), key, "not a key a patch may change");
    if (j.contains("name")) {
        const json& n = j["name"];
        // The comma in the else branch ties the assignment to its `given` flag. Split into two
        // statements without braces, the flag would be set even for a rejected value. The same
        // form is used for tag, layer and active.
        if (!n.is_string() || n.get<std::string>().empty() || n.get<std::string>().find('/') != std::string::npos)
            Error(file, ctx.where, "name", "expected a non-empty name without '/', got " + n.dump());
        else node.name = n.get<std::string>(), node.given |= SceneNode::kName;
    }
    // Taken after the name is settled, so the messages below show the final path.
    const std::string entry = node.Path();
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) Error(file, entry, "tag", "expected a string");
        else node.tag = j["tag"].get<std::string>(), node.given |= SceneNode::kTag;
    }
    if (j.contains("layer")) {
        const json& l = j["layer"];
        if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31)
            Error(file, entry, "layer", "expected a layer number 0..31, got " + l.dump());
        else node.layer = l.get<int>(), node.given |= SceneNode::kLayer;
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) Error(file, entry, "active", "expected true or false");
        else node.active = j["active"].get<bool>(), node.given |= SceneNode::kActive;
    }
    // A missing or faulty vector leaves both the old value and its flag untouched.
    if (Vec(j, "position", node.position, file, entry)) node.given |= SceneNode::kPosition;
    if (Vec(j, "rotation", node.rotation, file, entry)) node.given |= SceneNode::kRotation;
    if (Vec(j, "scale", node.scale, file, entry)) node.given |= SceneNode::kScale;
    if (j.contains("components")) ApplyComponents(j["components"], node, file, base);
    if (j.contains("children")) {
        SceneNodes added;
        const json& kids = j["children"];
        if (!kids.is_array()) {
            Error(file, entry, "children", "expected a list of objects");
        } else {
            // Children keep the template depth, so a template that names itself among its children
            // still reaches the limit. They also share this node's base for references.
            for (std::size_t i = 0; i < kids.size(); ++i)
                Parse(kids[i], Ctx{file, entry + ": children[" + std::to_string(i) + "]", base, false, ctx.depth, {}},
                      &node, added);
        }
        // Added before the patch step, so patch paths are looked up in a tree that already holds
        // these children.
        for (auto& a : added) node.children.push_back(std::move(a));
    }
    if (j.contains("patch")) {
        const json& p = j["patch"];
        if (!p.is_object()) {
            Error(file, entry, "patch", "expected an object of relative paths");
        } else if (!node.codeTemplate.empty()) {
            Error(file, entry, "patch", "cannot patch inside '" + node.codeTemplate + "', a template built by code");
        } else {
            // The base is passed on unchanged: a reference written in a patch belongs to the place
            // that wrote the patch, not to the template being patched.
            for (const auto& [rel, over] : p.items()) {
                SceneNode* target = node.Descendant(rel);
                if (!target) Error(file, entry, "patch." + rel, "no object at this path in the template");
                else if (!over.is_object()) Error(file, entry, "patch." + rel, "expected an object");
                else Apply(over, *target, ctx, base, true);
            }
        }
    }
}

void NodeParser::ApplyComponents(const json& list, SceneNode& node, const std::string& file, const SceneNode* base) {
    const std::string entry = node.Path();
    if (!list.is_array()) {
        Error(file, entry, "components", "expected a list of components");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        const std::string at = "components[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            Error(file, entry, at, "expected an object");
            continue;
        }
        for (const auto& [key, _] : c.items())
            if (!kComponentKeys.count(key)) Error(file, entry, at + "." + key, "unknown key");
        if (!c.contains("type") || !c["type"].is_string()) {
            Error(file, entry, at + ".type", "missing required key (the component type)");
            continue;
        }
        const std::string type = c["type"].get<std::string>();
        // Components merge by type. If a template gives a type fields A and B and the override
        // gives only B, A keeps the template's value. Two entries of one type in the same list
        // merge likewise.
        ComponentSpec* recipe = node.FindComponent(type);  // a template's component: override its fields
        if (!recipe) {
            node.components.push_back(ComponentSpec{type, file, {}, {}});
            // Fetched anew for each entry, because a later push_back may move the components.
            recipe = &node.components.back();
        }
        if (c.contains("fields")) {
            // Each value keeps the file it came from, since one component can mix values from a
            // template and from its user.
            if (!c["fields"].is_object()) Error(file, entry, type + ".fields", "expected an object of field values");
            else
                for (const auto& [k, v] : c["fields"].items()) recipe->fields[k] = FieldValue{v, file};
        }
        if (c.contains("refs")) {
            if (!c["refs"].is_object()) Error(file, entry, type + ".refs", "expected an object of object paths");
            else
                for (const auto& [k, v] : c["refs"].items()) recipe->refs[k] = RefSpec{v, base, file};
        }
    }
}

bool NodeParser::Vec(const json& j, const char* key, Vec3& out, const std::string& file, const std::string& entry) {
    if (!j.contains(key)) return false;
    const json& v = j[key];
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number()) {
        Error(file, entry, key, "expected 3 numbers, got " + JsonText::QuoteValue(v));
        return false;
    }
    const std::string_view k = key;
    // "position" and a repeat's "step" both fall under the coordinate limit.
    const double limit = k == "scale" ? kMaxScale : k == "rotation" ? kMaxDegrees : kMaxCoordinate;
    for (int i = 0; i < 3; ++i) {
        const double d = v[i].get<double>();
        // Compared as a double, before narrowing to float, and negated so that NaN fails too.
        if (!(std::fabs(d) <= limit)) {
            const std::string bound = std::to_string(static_cast<long long>(limit));
            Error(file, entry, key, "expected numbers from -" + bound + " to " + bound + ", got " + JsonText::QuoteValue(v));
            return false;
        }
    }
    // Written only once all three numbers have passed, so a refused vector never leaves `out` half
    // changed.
    out = Vec3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

}  // namespace zs
