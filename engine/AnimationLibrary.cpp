/*
 * Turns JSON definitions of animation clips and animator controllers into shared, read-only
 * objects and caches them by path or by JSON node. The readers all work through a JsonWalker,
 * which checks each member's type and throws ResourceError with the JSON path, so a definition is
 * either read whole or yields nothing. parseController reads parameters, then layers with their
 * states and transitions, and runs finalize last. A state's clip comes from the path cache or is
 * read in place. Results enter a cache only after reading succeeds, so a failed load is attempted
 * again on the next call.
 */
#include "engine/AnimationLibrary.h"

#include "engine/Engine.h"
#include "engine/Errors.h"
#include "engine/Resources.h"

namespace engine {

using nlohmann::json;

namespace {

// Reads one JSON definition, naming `source` and the JSON path of whatever
// is wrong.
class JsonWalker {
public:
    explicit JsonWalker(const std::string& source) : source_(source) {}

    // With an empty source the message starts at the JSON path, without a leading separator: an
    // `at` of "tracks[0]" gives "tracks[0]: ...".
    [[noreturn]] void fail(const std::string& at, const std::string& what) const {
        std::string msg = source_;
        if (!at.empty()) msg += (msg.empty() ? "" : ": ") + at;
        throw ResourceError(msg + ": " + what);
    }

    // The root has the empty path, so its members get no leading dot. Together with index this
    // builds paths step by step: "" and "tracks" give "tracks", then "tracks[0]", then
    // "tracks[0].keys".
    static std::string join(const std::string& at, std::string_view key) {
        return at.empty() ? std::string(key) : at + "." + std::string(key);
    }
    static std::string index(const std::string& at, std::size_t i) { return at + "[" + std::to_string(i) + "]"; }

    // An object with only the given members: a misspelt member would
    // otherwise be dropped without a word.
    void expectObject(const json& j, const std::string& at, std::initializer_list<std::string_view> members) const {
        // Must come before the loop: it.key() is only valid on iterators of an object. A null
        // definition also ends here.
        if (!j.is_object()) fail(at, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (auto m : members) known = known || it.key() == m;
            if (!known) fail(join(at, it.key()), "unknown member");
        }
    }
    // The member or nullptr; null counts as absent.
    const json* find(const json& obj, std::string_view key) const {
        // The result points into `obj` and is valid only as long as that JSON is neither changed
        // nor destroyed.
        auto it = obj.find(key);
        return it == obj.end() || it->is_null() ? nullptr : &*it;
    }
    const json& array(const json& obj, std::string_view key, const std::string& at) const {
        // Static so that a reference can be returned when the member is absent. Callers therefore
        // can't tell a missing or null array from an empty one.
        static const json kEmpty = json::array();
        const json* v = find(obj, key);
        if (!v) return kEmpty;
        if (!v->is_array()) fail(join(at, key), "expected an array");
        return *v;
    }
    std::string text(const json& obj, std::string_view key, const std::string& at, bool required,
                     std::string fallback = {}) const {
        const json* v = find(obj, key);
        if (!v) {
            // `required` rules out an absent or null member only. An empty string passes, so a
            // caller that can't accept one has to test for it.
            if (required) fail(join(at, key), "missing");
            return fallback;
        }
        if (!v->is_string()) fail(join(at, key), "expected text");
        return v->get<std::string>();
    }
    float number(const json& obj, std::string_view key, const std::string& at, float fallback,
                 bool required = false) const {
        const json* v = find(obj, key);
        if (!v) {
            if (required) fail(join(at, key), "missing");
            return fallback;
        }
        return number(*v, join(at, key));
    }
    float number(const json& v, const std::string& at) const {
        // Whole numbers pass too and are converted to float, so "time": 0 is as good as 0.0.
        if (!v.is_number()) fail(at, "expected a number");
        return v.get<float>();
    }
    bool flag(const json& obj, std::string_view key, const std::string& at, bool fallback) const {
        const json* v = find(obj, key);
        if (!v) return fallback;
        if (!v->is_boolean()) fail(join(at, key), "expected true or false");
        return v->get<bool>();
    }

private:
    const std::string& source_;
};

// Packs any kind of value into the track's four floats: a rotation or flag uses only the first,
// with true as 1 and false as 0, and the rest stay 0.
AnimationTrack::Value keyValue(const JsonWalker& w, AnimatedProperty property, const json& v, const std::string& at) {
    AnimationTrack::Value out{};
    switch (property) {
        case AnimatedProperty::Rotation:
            out[0] = w.number(v, at);
            break;
        case AnimatedProperty::Active:
        case AnimatedProperty::ColliderEnabled:
            if (!v.is_boolean()) w.fail(at, "expected true or false");
            out[0] = v.get<bool>() ? 1.0f : 0.0f;
            break;
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
        case AnimatedProperty::Color: {
            bool color = property == AnimatedProperty::Color;
            // Two or three numbers for a position or scale, three or four for a color. The upper
            // limit also keeps the loop below within the four floats of `out`.
            std::size_t lo = color ? 3 : 2, hi = color ? 4 : 3;
            if (!v.is_array() || v.size() < lo || v.size() > hi)
                w.fail(at, color ? "expected [r, g, b] or [r, g, b, a]" : "expected [x, y] or [x, y, z]");
            // A missing z keeps depth 0 for positions and 1 for scales; a
            // missing alpha is opaque.
            out = {0.0f, 0.0f, property == AnimatedProperty::Scale ? 1.0f : 0.0f, 1.0f};
            // Overwrites only the numbers given, so the defaults set above remain for the others:
            // scale [2, 3] becomes {2, 3, 1, 1} and color [1, 0, 0] becomes {1, 0, 0, 1}.
            for (std::size_t i = 0; i < v.size(); ++i) out[i] = w.number(v[i], JsonWalker::index(at, i));
            break;
        }
    }
    return out;
}

// `at` is the path of the clip inside its document: empty when the clip is the whole document,
// "states[0].clip" or similar when it stands inside a controller. `defaultName` is used when the
// definition has no "name".
std::shared_ptr<const AnimationClip> readClip(const JsonWalker& w, const json& def, const std::string& at,
                                              const std::string& defaultName) {
    w.expectObject(def, at, {"name", "length", "loop", "tracks", "events"});
    auto clip = std::make_shared<AnimationClip>(w.text(def, "name", at, false, defaultName));
    // Read before the events because their times are checked against it. Zero is allowed, and then
    // an event can only stand at time 0.
    float length = w.number(def, "length", at, 1.0f);
    if (length < 0.0f) w.fail(JsonWalker::join(at, "length"), "must not be negative");
    clip->setLength(length);
    clip->setLoop(w.flag(def, "loop", at, false));

    const json& tracks = w.array(def, "tracks", at);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        std::string tat = JsonWalker::index(JsonWalker::join(at, "tracks"), i);
        const json& t = tracks[i];
        w.expectObject(t, tat, {"path", "property", "interpolation", "keys"});
        std::string name = w.text(t, "property", tat, true);
        auto property = AnimationTrack::parseProperty(name);
        if (!property) w.fail(JsonWalker::join(tat, "property"), "unknown property '" + name + "'");
        // Checked for every track, though for the flag properties the AnimationTrack constructor
        // uses Step whatever is given here.
        std::string interp = w.text(t, "interpolation", tat, false, "linear");
        if (interp != "linear" && interp != "step")
            w.fail(JsonWalker::join(tat, "interpolation"), "expected \"linear\" or \"step\"");
        AnimationTrack track(
            w.text(t, "path", tat, false), *property,
            interp == "step" ? AnimationTrack::Interpolation::Step : AnimationTrack::Interpolation::Linear);
        const json& keys = w.array(t, "keys", tat);
        // Absent, null and empty "keys" all arrive here as an empty array, so this one test covers
        // them.
        if (keys.empty()) w.fail(JsonWalker::join(tat, "keys"), "a track needs at least one key");
        for (std::size_t k = 0; k < keys.size(); ++k) {
            std::string kat = JsonWalker::index(JsonWalker::join(tat, "keys"), k);
            w.expectObject(keys[k], kat, {"time", "value"});
            float time = w.number(keys[k], "time", kat, 0.0f, true);
            if (time < 0.0f) w.fail(JsonWalker::join(kat, "time"), "must not be negative");
            // Only presence is tested here. The type a value must have depends on the property, so
            // keyValue checks that.
            const json* value = w.find(keys[k], "value");
            if (!value) w.fail(JsonWalker::join(kat, "value"), "missing");
            // Keys may be listed in any order since addKey sorts them. Of two keys with the same
            // time, the later one in the list wins.
            track.addKey(time, keyValue(w, *property, *value, JsonWalker::join(kat, "value")));
        }
        clip->addTrack(std::move(track));
    }

    const json& events = w.array(def, "events", at);
    for (std::size_t i = 0; i < events.size(); ++i) {
        std::string eat = JsonWalker::index(JsonWalker::join(at, "events"), i);
        const json& e = events[i];
        w.expectObject(e, eat, {"time", "operation", "int", "float", "string"});
        float time = w.number(e, "time", eat, 0.0f, true);
        // Both ends are included: with a length of 0.5, events at 0 and at 0.5 are accepted and
        // one at 0.6 is refused.
        if (time < 0.0f || time > length)
            w.fail(JsonWalker::join(eat, "time"), "must lie within the clip (0 to " + std::to_string(length) + ")");
        std::string op = w.text(e, "operation", eat, true);
        if (op.empty()) w.fail(JsonWalker::join(eat, "operation"), "must not be empty");
        EventArgs args;
        // Counts the arguments that are present and not null. None at all is fine and leaves
        // `args` as constructed; {"int": 1, "string": null} counts as one.
        int given = 0;
        if (const json* v = w.find(e, "int")) {
            // Tests how the number is stored, not its value: 1 passes, while 1.0 is held as a
            // floating-point number and is refused.
            if (!v->is_number_integer()) w.fail(JsonWalker::join(eat, "int"), "expected a whole number");
            args.intValue = v->get<int>();
            ++given;
        }
        if (w.find(e, "float")) {
            args.floatValue = w.number(e, "float", eat, 0.0f);
            ++given;
        }
        if (w.find(e, "string")) {
            args.stringValue = w.text(e, "string", eat, false);
            ++given;
        }
        if (given > 1) w.fail(eat, "an event takes at most one of \"int\", \"float\" and \"string\"");
        clip->addEvent(time, std::move(op), std::move(args));
    }
    return clip;
}

AnimatorParameterType parameterType(const JsonWalker& w, const std::string& name, const std::string& at) {
    if (name == "float") return AnimatorParameterType::Float;
    if (name == "int") return AnimatorParameterType::Int;
    if (name == "bool") return AnimatorParameterType::Bool;
    if (name == "trigger") return AnimatorParameterType::Trigger;
    // fail never returns, so no return statement is needed after it. The names are matched
    // exactly, including case.
    w.fail(at, "unknown parameter type '" + name + "' (float, int, bool, trigger)");
}

AnimatorConditionMode conditionMode(const JsonWalker& w, const std::string& name, const std::string& at) {
    static const std::pair<std::string_view, AnimatorConditionMode> kModes[] = {
        {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEqual", AnimatorConditionMode::NotEqual},
    };
    for (const auto& [n, m] : kModes)
        if (n == name) return m;
    w.fail(at, "unknown mode '" + name + "' (if, ifNot, greater, less, equals, notEqual)");
}

AnimatorTransition readTransition(const JsonWalker& w, const json& def, const std::string& at) {
    w.expectObject(def, at, {"to", "exitTime", "offset", "canTransitionToSelf", "conditions"});
    AnimatorTransition t;
    // Kept as a name and not looked up, because the state it refers to may stand later in the
    // "states" array and not have been read yet.
    t.destination = w.text(def, "to", at, true);
    // The presence of the member is what switches the exit time on, so "exitTime": 0 differs from
    // leaving it out. The fallback of 1.0 below is never used, as the member is known to exist by
    // then.
    if (w.find(def, "exitTime")) {
        t.hasExitTime = true;
        t.exitTime = w.number(def, "exitTime", at, 1.0f);
    }
    t.offset = w.number(def, "offset", at, 0.0f);
    t.canTransitionToSelf = w.flag(def, "canTransitionToSelf", at, false);
    const json& conds = w.array(def, "conditions", at);
    for (std::size_t i = 0; i < conds.size(); ++i) {
        std::string cat = JsonWalker::index(JsonWalker::join(at, "conditions"), i);
        w.expectObject(conds[i], cat, {"parameter", "mode", "threshold"});
        AnimatorCondition c;
        c.parameter = w.text(conds[i], "parameter", cat, true);
        // The mode's own path is passed along so that an unknown name is reported at
        // "conditions[0].mode" and not at the condition as a whole.
        c.mode = conditionMode(w, w.text(conds[i], "mode", cat, false, "if"), JsonWalker::join(cat, "mode"));
        c.threshold = w.number(conds[i], "threshold", cat, 0.0f);
        t.conditions.push_back(std::move(c));
    }
    return t;
}

}  // namespace

AnimationLibrary& AnimationLibrary::of(Engine& engine) {
    // Looks for an existing library first so that all callers with the same engine share one set
    // of caches.
    if (auto* lib = engine.findService<AnimationLibrary>()) return *lib;
    return engine.provide(std::make_unique<AnimationLibrary>(engine.resources()));
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(std::string_view path) {
    // The maps use std::less<>, so a string_view is looked up without building a std::string.
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::string source = std::string(path) + ".json";
    if (!resources_.hasJson(path)) throw ResourceError(source + ": animation clip not found");
    auto slash = path.rfind('/');
    // The default name is the last part of the path: "Animations/attack" gives "attack", and a
    // path without a slash is used whole.
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    auto made = readClip(JsonWalker(source), resources_.json(path), "", name);
    // Reached only if readClip didn't throw, so the cache never holds a half-read clip.
    clips_.emplace(std::string(path), made);
    return made;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(std::string_view path) {
    if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
    std::string source = std::string(path) + ".json";
    if (!resources_.hasJson(path)) throw ResourceError(source + ": animator controller not found");
    // Clips that the states name by path are loaded along the way and end up in clips_, where
    // other controllers find them.
    auto made = parseController(resources_.json(path), source);
    controllers_.emplace(std::string(path), made);
    return made;
}

// A string is taken as a data-asset path, and `where` plays no part in that case. Anything else is
// treated as an inline definition and looked up by the address of its node, so an equal definition
// at another address is parsed separately.
std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const json& value, const std::string& where) {
    if (value.is_string()) return controller(value.get_ref<const std::string&>());
    for (auto& entry : inline_) {
        if (entry.node != &value) continue;
        // The address alone proves nothing, since the node may have been edited or replaced, so
        // the content is compared with the stored copy as well.
        if (entry.copy == value) return entry.controller;
        // Another definition at a reused address (a temporary): it takes the
        // place, so the cache does not grow with every call.
        entry.controller = parseController(value, where);
        // Updated only after parsing succeeded. If parseController throws, the entry still pairs
        // the old copy with the old controller. Parsing doesn't add to inline_, so `entry` stays
        // valid throughout.
        entry.copy = value;
        return entry.controller;
    }
    auto made = parseController(value, where);
    inline_.push_back({&value, value, made});
    return made;
}

// Not cached: each call builds a new clip, whose name is empty unless the definition gives one.
std::shared_ptr<const AnimationClip> AnimationLibrary::parseClip(const json& definition, const std::string& where) {
    return readClip(JsonWalker(where), definition, "", {});
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clipValue(const json& value, const std::string& where) {
    if (!value.is_string()) return nullptr;
    try {
        return clip(value.get_ref<const std::string&>());
    } catch (const EngineError& e) {
        // Puts the place that refers to the clip before the clip's own error, giving
        // "<controller>: states[0].clip: <clip>.json: ...".
        throw ResourceError(where + ": " + e.what());
    }
}

std::shared_ptr<const AnimatorController> AnimationLibrary::parseController(const json& def, const std::string& where) {
    JsonWalker w(where);
    // The two forms exclude each other: once "layers" is there, "states", "defaultState" or
    // "anyState" at the top is reported as an unknown member.
    if (def.contains("layers"))
        w.expectObject(def, "", {"parameters", "layers"});
    else
        w.expectObject(def, "", {"parameters", "states", "defaultState", "anyState"});
    auto c = std::make_shared<AnimatorController>();

    const json& params = w.array(def, "parameters", "");
    for (std::size_t i = 0; i < params.size(); ++i) {
        std::string pat = JsonWalker::index("parameters", i);
        w.expectObject(params[i], pat, {"name", "type", "default"});
        auto type = parameterType(w, w.text(params[i], "type", pat, true), JsonWalker::join(pat, "type"));
        AnimatorParameter& p = c->addParameter(w.text(params[i], "name", pat, true), type);
        // Only the default that matches the type is read and checked. A trigger has no starting
        // value to set.
        if (type == AnimatorParameterType::Bool) p.defaultBool = w.flag(params[i], "default", pat, false);
        if (type == AnimatorParameterType::Float) p.defaultFloat = w.number(params[i], "default", pat, 0.0f);
        if (type == AnimatorParameterType::Int) {
            if (const json* v = w.find(params[i], "default")) {
                if (!v->is_number_integer()) w.fail(JsonWalker::join(pat, "default"), "expected a whole number");
                p.defaultInt = v->get<int>();
            }
        }
    }

    // Shared by both forms. `lat` is empty for the short form, so errors read "states[0].name"
    // there and "layers[1].states[0].name" otherwise.
    auto readLayer = [&](const json& ldef, const std::string& lat, AnimatorLayer& layer) {
        layer.defaultState = w.text(ldef, "defaultState", lat, false);
        const json& states = w.array(ldef, "states", lat);
        for (std::size_t i = 0; i < states.size(); ++i) {
            std::string sat = JsonWalker::index(JsonWalker::join(lat, "states"), i);
            const json& sdef = states[i];
            w.expectObject(sdef, sat, {"name", "clip", "speed", "speedParameter", "transitions"});
            AnimatorState s;
            s.name = w.text(sdef, "name", sat, true);
            if (const json* clip = w.find(sdef, "clip")) {
                std::string cat = JsonWalker::join(sat, "clip");
                // A path goes through the cache, so states naming the same asset share one clip.
                // An inline clip belongs to this state, takes the state's name by default, and is
                // read with the same walker so that its error paths continue from this document's
                // root.
                if (clip->is_string())
                    s.clip = clipValue(*clip, (where.empty() ? "" : where + ": ") + cat);
                else
                    s.clip = readClip(w, *clip, cat, s.name);
            }
            s.speed = w.number(sdef, "speed", sat, 1.0f);
            s.speedParameter = w.text(sdef, "speedParameter", sat, false);
            const json& trs = w.array(sdef, "transitions", sat);
            for (std::size_t t = 0; t < trs.size(); ++t)
                s.transitions.push_back(
                    readTransition(w, trs[t], JsonWalker::index(JsonWalker::join(sat, "transitions"), t)));
            layer.states.push_back(std::move(s));
        }
        // Read with the same rules as a state's own transitions, but stored on the layer.
        const json& any = w.array(ldef, "anyState", lat);
        for (std::size_t t = 0; t < any.size(); ++t)
            layer.anyState.push_back(
                readTransition(w, any[t], JsonWalker::index(JsonWalker::join(lat, "anyState"), t)));
    };

    if (w.find(def, "layers")) {
        const json& layers = w.array(def, "layers", "");
        for (std::size_t i = 0; i < layers.size(); ++i) {
            std::string lat = JsonWalker::index("layers", i);
            w.expectObject(layers[i], lat, {"name", "defaultState", "states", "anyState"});
            AnimatorLayer& layer = c->addLayer(w.text(layers[i], "name", lat, false, "Base Layer"));
            // The layer is filled completely before the next addLayer call, so the reference is
            // not kept across additions.
            readLayer(layers[i], lat, layer);
        }
    } else {
        readLayer(def, "", c->addLayer());
    }

    // Must come after all parameters and layers have been added. A ResourceError passes unchanged,
    // and its handler has to stand before the one for the broader EngineError, which turns other
    // engine errors into ResourceError with the same text.
    try {
        c->finalize(where);
    } catch (const ResourceError&) {
        throw;
    } catch (const EngineError& e) {
        throw ResourceError(e.what());
    }
    return c;
}

}  // namespace engine
