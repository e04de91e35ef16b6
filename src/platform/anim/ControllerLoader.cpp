/*
 * Turns JSON into a shared AnimatorController, checking every field on the way so that a bad
 * document yields an error text and no controller. Control narrows from Named to LoadFile to Parse
 * to FromJson, which runs Read; Read goes top down through parameters, layers, states, events and
 * transitions, and each level hands a Reader carrying its own place in the document to the next.
 * Names become indices as they are read, so parameters must come before layers, and all states of
 * a layer before its transitions. The first fault throws BadEntry, which FromJson turns into the
 * message. Only Named keeps results between calls.
 */
#include "platform/anim/ControllerLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <initializer_list>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "platform/engine/JsonText.h"
#include <nlohmann/json.hpp>

#include "platform/content/ContentDir.h"
#include "platform/engine/Log.h"

namespace zs {
namespace {

using nlohmann::json;

/// Thrown inside the loader only; turned into ControllerLoad::error.
struct BadEntry {
    // Does not derive from std::exception, so only a handler for this very type catches it; the
    // one in FromJson covers everything that Read calls.
    std::string entry, field, what;
};

// Typed access to one JSON object, with a readable path for error messages. Nested readers extend
// the parent's path, giving for example "layer 'Base' > state 'Run' > transition 0 > condition 1".
// The Reader holds only that path; the object is passed to each call.
class Reader {
public:
    explicit Reader(std::string entry) : entry_(std::move(entry)) {}

    // Being noreturn lets Req end without a return value, and lets callers use what they just
    // tested without an else branch.
    [[noreturn]] void Fail(std::string_view field, std::string what) const {
        throw BadEntry{entry_, std::string(field), std::move(what)};
    }

    /// Rejects keys outside `known`: a misspelt key would otherwise be silently ignored.
    void OnlyKeys(const json& j, std::initializer_list<std::string_view> known) const {
        // Must come before the loop, since key() on the iterator of a list or a plain value throws
        // a json exception that would name no entry. The readers below therefore call OnlyKeys
        // before they look at any field.
        if (!j.is_object()) Fail("", "expected an object, got " + j.dump());
        for (auto it = j.begin(); it != j.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                Fail(it.key(), "unknown field");
    }
    // A key present with the value null still counts as given: the pointer is not null, and the
    // type checks then refuse the value instead of using the fallback.
    const json* Opt(const json& j, std::string_view key) const {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    // The reference points into `j`, so it is good only as long as the document lives.
    const json& Req(const json& j, std::string_view key) const {
        if (const json* v = Opt(j, key)) return *v;
        Fail(key, "missing");
    }
    std::string String(const json& j, std::string_view key) const {
        const json& v = Req(j, key);
        // The type test has to come first, because get_ref throws when the value is not a string.
        // Refusing empty names also matters to ReadLayer and Read, whose unread slots still have
        // empty names.
        if (!v.is_string() || v.get_ref<const std::string&>().empty())
            Fail(key, "expected a non-empty string, got " + v.dump());
        return v.get<std::string>();
    }
    float Number(const json& j, std::string_view key, float fallback) const {
        const json* v = Opt(j, key);
        if (!v) return fallback;
        // Whole numbers pass as well as fractions. The finite test matters for documents built in
        // code and given to FromJson, as JSON text has no spelling for NaN or infinity.
        if (!v->is_number() || !std::isfinite(v->get<double>()))
            Fail(key, "expected a number, got " + v->dump());
        return v->get<float>();
    }
    bool Bool(const json& j, std::string_view key, bool fallback) const {
        const json* v = Opt(j, key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(key, "expected true or false, got " + v->dump());
        return v->get<bool>();
    }
    const json& Array(const json& j, std::string_view key, bool required) const {
        // Static because the function returns a reference: an absent optional list must refer to
        // something that outlives the call.
        static const json empty = json::array();
        const json* v = required ? &Req(j, key) : Opt(j, key);
        if (!v) return empty;
        if (!v->is_array()) Fail(key, "expected a list, got " + v->dump());
        if (required && v->empty()) Fail(key, "must not be empty");
        return *v;
    }
    const std::string& entry() const { return entry_; }

private:
    std::string entry_;
};

// Labels an entry before it has been checked, so it has to cope with one that is no object or has
// no string name: it gives "state 'Run'" when it can, else the position, such as "state 2".
std::string Named(const json& j, std::string_view kind, std::size_t i) {
    auto it = j.is_object() ? j.find("name") : j.end();
    if (it != j.end() && it->is_string()) return fmt::format("{} '{}'", kind, it->get<std::string>());
    return fmt::format("{} {}", kind, i);
}

ParamDef ReadParam(const json& j, const Reader& r) {
    r.OnlyKeys(j, {"name", "type", "default"});
    ParamDef p;
    p.name = r.String(j, "name");
    const std::string type = r.String(j, "type");
    // Read ahead of the type because its mere presence is a fault for triggers, and because ints
    // need a stricter test than Number makes: 1.5 is refused rather than cut to 1.
    const json* def = r.Opt(j, "default");
    if (type == "trigger") {
        p.type = ParamType::Trigger;
        if (def) r.Fail("default", "triggers have no default");
    } else if (type == "bool") {
        p.type = ParamType::Bool;
        p.defaultBool = r.Bool(j, "default", false);
    } else if (type == "int") {
        p.type = ParamType::Int;
        if (def && !def->is_number_integer()) r.Fail("default", "expected an integer, got " + def->dump());
        p.defaultInt = def ? def->get<int>() : 0;
    } else if (type == "float") {
        p.type = ParamType::Float;
        p.defaultFloat = r.Number(j, "default", 0);
    } else {
        r.Fail("type", "expected trigger, bool, int or float, got \"" + type + "\"");
    }
    return p;
}

Condition ReadCondition(const json& j, const Reader& r, const AnimatorController& c) {
    r.OnlyKeys(j, {"param", "equals", "greater", "less"});
    Condition cond;
    const std::string name = r.String(j, "param");
    // Stored as an index into the controller's parameter list, so that list must not be reordered
    // after the layers are read.
    cond.param = c.FindParam(name);
    if (cond.param < 0) r.Fail("param", "no parameter named '" + name + "'");
    const ParamDef& p = c.params[cond.param];
    const json* eq = r.Opt(j, "equals");
    const json* gt = r.Opt(j, "greater");
    const json* lt = r.Opt(j, "less");
    const int given = (eq != nullptr) + (gt != nullptr) + (lt != nullptr);
    // With two comparisons ruled out here, the choices below between eq, gt and lt cannot hide a
    // second one that was also given.
    if (given > 1) r.Fail("param", "give one of equals, greater, less");
    switch (p.type) {
        case ParamType::Trigger:
            if (given) r.Fail(eq ? "equals" : gt ? "greater" : "less",
                              "trigger '" + name + "' is tested without a comparison");
            cond.op = Condition::Op::IsSet;
            break;
        case ParamType::Bool:
            if (!eq) r.Fail("equals", "bool '" + name + "' is tested with equals: true or false");
            cond.op = Condition::Op::IsSet;
            // Bools share the IsSet test with triggers and differ by the flag: "equals": false
            // stores flag = false, so the condition passes while the bool is false.
            cond.flag = r.Bool(j, "equals", true);
            break;
        case ParamType::Int: {
            if (!given) r.Fail("equals", "int '" + name + "' needs equals, greater or less");
            const char* key = eq ? "equals" : gt ? "greater" : "less";
            const json& v = *(eq ? eq : gt ? gt : lt);
            if (!v.is_number_integer()) r.Fail(key, "expected an integer, got " + v.dump());
            cond.op = eq ? Condition::Op::Equals : gt ? Condition::Op::Greater : Condition::Op::Less;
            cond.value = v.get<double>();
            break;
        }
        case ParamType::Float:
            if (eq) r.Fail("equals", "float '" + name + "' is tested with greater or less");
            if (!given) r.Fail("greater", "float '" + name + "' needs greater or less");
            cond.op = gt ? Condition::Op::Greater : Condition::Op::Less;
            // Goes through float before widening to double, so a threshold of 0.1 is rounded just
            // as a float parameter set to 0.1 is.
            cond.value = r.Number(j, gt ? "greater" : "less", 0);
            break;
    }
    return cond;
}

Transition ReadTransition(const json& j, const Reader& r, const AnimatorController& c,
                          const LayerDef& layer, bool anyState) {
    // The two kinds take different keys: exitTime is refused on any-state transitions and toSelf
    // on a state's own, so the shared reading code below finds those absent and leaves their
    // defaults.
    if (anyState) r.OnlyKeys(j, {"to", "when", "toSelf"});
    else r.OnlyKeys(j, {"to", "when", "exitTime"});
    Transition t;
    const std::string to = r.String(j, "to");
    t.to = layer.FindState(to);
    if (t.to < 0) r.Fail("to", "no state named '" + to + "' in layer '" + layer.name + "'");
    const json& when = r.Array(j, "when", false);
    for (std::size_t i = 0; i < when.size(); ++i)
        t.when.push_back(ReadCondition(when[i], Reader(fmt::format("{} > condition {}", r.entry(), i)), c));
    // Presence is tested apart from the value because 0 is a valid exit time and differs from
    // none. Values above 1 are allowed too: 2.5 on a looping state means halfway through its third
    // pass.
    if (r.Opt(j, "exitTime")) {
        const float e = r.Number(j, "exitTime", 0);
        if (e < 0) r.Fail("exitTime", fmt::format("must be 0 or more, got {}", e));
        t.exitTime = e;
    }
    t.toSelf = r.Bool(j, "toSelf", false);
    // An any-state transition cannot have an exitTime, so for it this demands a condition in every
    // case. A state's own transition may have an empty list if it has an exit time, and then
    // depends on time alone.
    if (t.when.empty() && !t.exitTime)
        r.Fail("when", "a transition without exitTime needs at least one condition");
    return t;
}

AnimEvent ReadEvent(const json& j, const Reader& r) {
    r.OnlyKeys(j, {"time", "call", "arg"});
    AnimEvent e;
    if (!r.Opt(j, "time")) r.Fail("time", "missing");
    e.time = r.Number(j, "time", 0);
    if (e.time < 0 || e.time > 1) r.Fail("time", fmt::format("must be within 0..1, got {}", e.time));
    e.call = r.String(j, "call");
    if (const json* a = r.Opt(j, "arg")) {
        // The spelling in the file picks the argument's type: 1 is stored as an int, 1.0 as a
        // float. Without "arg" the variant stays at monostate.
        if (a->is_number_integer()) e.arg = a->get<int>();
        else if (a->is_number_float()) e.arg = a->get<float>();
        else if (a->is_string()) e.arg = a->get<std::string>();
        else r.Fail("arg", "expected an int, a float or a string, got " + a->dump());
    }
    return e;
}

void ReadState(const json& j, const Reader& r, StateDef& s) {
    // "transitions" is accepted here but not read; ReadLayer does that once every state of the
    // layer has its name.
    r.OnlyKeys(j, {"name", "clip", "speed", "events", "transitions"});
    s.name = r.String(j, "name");
    const json& clip = r.Req(j, "clip");
    Reader cr(r.entry() + " > clip");
    cr.OnlyKeys(clip, {"length", "loop"});
    if (!cr.Opt(clip, "length")) cr.Fail("length", "missing");
    s.length = cr.Number(clip, "length", 1);
    // Tested after the narrowing to float, so a tiny length such as 1e-60, which becomes 0, is
    // refused as well. Speed, by contrast, may be 0.
    if (!(s.length > 0)) cr.Fail("length", fmt::format("must be more than 0 s, got {}", s.length));
    s.loop = cr.Bool(clip, "loop", false);
    s.speed = r.Number(j, "speed", 1);
    if (s.speed < 0) r.Fail("speed", fmt::format("must be 0 or more, got {}", s.speed));
    const json& events = r.Array(j, "events", false);
    for (std::size_t i = 0; i < events.size(); ++i)
        s.events.push_back(ReadEvent(events[i], Reader(fmt::format("{} > event {}", r.entry(), i))));
    // StateDef promises events in order of time. The stable sort keeps events with equal times in
    // file order, so two at 0.5 stay as written.
    std::stable_sort(s.events.begin(), s.events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

void ReadLayer(const json& j, const Reader& r, AnimatorController& c, LayerDef& layer) {
    r.OnlyKeys(j, {"name", "weight", "ikPass", "defaultState", "states", "anyState"});
    layer.name = r.String(j, "name");
    layer.weight = r.Number(j, "weight", 1);
    if (layer.weight < 0 || layer.weight > 1)
        r.Fail("weight", fmt::format("must be within 0..1, got {}", layer.weight));
    layer.ikPass = r.Bool(j, "ikPass", false);
    // States first, so transitions may name any state of the layer.
    const json& states = r.Array(j, "states", true);
    // Sized up front so that state i of the layer matches entry i of the JSON list in both passes.
    layer.states.resize(states.size());
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < states.size(); ++i) {
        entries.push_back(fmt::format("{} > {}", r.entry(), Named(states[i], "state", i)));
        Reader sr(entries.back());
        ReadState(states[i], sr, layer.states[i]);
        // Relies on FindState giving the first match: if states 0 and 2 are both called 'Run', the
        // lookup for 2 gives 0 and fails. Slots not read yet have empty names and cannot match.
        if (layer.FindState(layer.states[i].name) != static_cast<int>(i))
            sr.Fail("name", "a state of this name comes earlier in the layer");
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        const json& ts = Reader(entries[i]).Array(states[i], "transitions", false);
        for (std::size_t k = 0; k < ts.size(); ++k) {
            Reader tr(fmt::format("{} > transition {}", entries[i], k));
            layer.states[i].transitions.push_back(ReadTransition(ts[k], tr, c, layer, false));
        }
    }
    const json& any = r.Array(j, "anyState", false);
    for (std::size_t k = 0; k < any.size(); ++k) {
        Reader tr(fmt::format("{} > anyState transition {}", r.entry(), k));
        layer.anyState.push_back(ReadTransition(any[k], tr, c, layer, true));
    }
    // Index 0 is valid without a further check, since the required list of states was refused if
    // empty.
    layer.defaultState = 0;
    if (r.Opt(j, "defaultState")) {
        const std::string d = r.String(j, "defaultState");
        layer.defaultState = layer.FindState(d);
        if (layer.defaultState < 0) r.Fail("defaultState", "no state named '" + d + "'");
    }
}

std::shared_ptr<AnimatorController> Read(const json& doc, std::string_view source) {
    auto c = std::make_shared<AnimatorController>();
    c->source = source;
    Reader top("controller");
    top.OnlyKeys(doc, {"name", "parameters", "layers"});
    c->name = top.String(doc, "name");
    // From here on errors name the controller; until its name was read they could only say
    // "controller".
    top = Reader(fmt::format("controller '{}'", c->name));
    const json& params = top.Array(doc, "parameters", false);
    for (std::size_t i = 0; i < params.size(); ++i) {
        Reader pr(Named(params[i], "parameter", i));
        // Added before the duplicate check, so a unique name finds itself at index i and a
        // repeated one finds the earlier entry.
        c->params.push_back(ReadParam(params[i], pr));
        if (c->FindParam(c->params.back().name) != static_cast<int>(i))
            pr.Fail("name", "a parameter of this name comes earlier");
    }
    const json& layers = top.Array(doc, "layers", true);
    c->layers.resize(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Reader lr(Named(layers[i], "layer", i));
        ReadLayer(layers[i], lr, *c, c->layers[i]);
        if (c->FindLayer(c->layers[i].name) != static_cast<int>(i))
            lr.Fail("name", "a layer of this name comes earlier");
    }
    return c;
}

// Logs and returns the same text, so callers that pass the result on need not log it again.
ControllerLoad Failed(std::string error) {
    Log::Error(error);
    return ControllerLoad{nullptr, std::move(error)};
}

}  // namespace

// A fault leaves no partly filled controller behind: the one being built goes away as the
// exception unwinds. A typical message is "door.json: layer 'Base' > state 'Run' > transition 0:
// field 'to': no state named 'Rum' in layer 'Base'".
ControllerLoad ControllerLoader::FromJson(const json& doc, std::string_view source) {
    try {
        return ControllerLoad{Read(doc, source), {}};
    } catch (const BadEntry& e) {
        if (e.field.empty()) return Failed(fmt::format("{}: {}: {}", source, e.entry, e.what));
        return Failed(fmt::format("{}: {}: field '{}': {}", source, e.entry, e.field, e.what));
    } catch (const json::exception& e) {
        // Values of the wrong width (an int beyond 32 bits, ...) land here.
        return Failed(fmt::format("{}: {}", source, e.what()));
    }
}

ControllerLoad ControllerLoader::Parse(std::string_view text, std::string_view source) {
    std::string error;
    std::optional<json> doc = JsonText::Parse(text, error);
    if (!doc) return Failed(fmt::format("{}: not valid JSON: {}", source, error));
    return FromJson(*doc, source);
}

ControllerLoad ControllerLoader::LoadFile(const std::string& path) {
    // Binary mode hands the parser the file's bytes as they are, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Failed(fmt::format("{}: cannot open the file", path));
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

ControllerLoad ControllerLoader::Named(std::string_view file) {
    // Lives until the program ends and keeps its controllers alive, so every caller asking for one
    // name shares one controller. The std::less<> comparator lets a string_view be looked up
    // without building a string.
    static std::map<std::string, ControllerLoad, std::less<>> cache;
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    // Keeps the path directly inside anim/: "door" passes, while "doors/front" and "door.json" do
    // not. Such a name is neither logged nor cached here; the caller gets the error each time.
    if (file.empty() || file.find_first_of("/\\.") != std::string_view::npos) {
        ControllerLoad bad;
        bad.error = fmt::format("controller '{}': expected a file name under anim/, without folder or extension", file);
        return bad;
    }
    ControllerLoad load = LoadFile(ContentPath("anim/" + std::string(file) + ".json"));
    // Failed loads are stored too, so a broken file is read and logged once and later calls get
    // the same error back. A file corrected while the program runs is not picked up.
    return cache.emplace(std::string(file), std::move(load)).first->second;
}

}  // namespace zs
