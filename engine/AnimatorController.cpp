/*
 * Builds an animator controller definition and turns it into a form that can be run by index.
 * Parameters, layers and states are added by name, then finalize checks the whole definition and
 * stores the index behind each name, using the same two find functions that callers can use. It
 * also numbers the track and event slots of all states in one sequence across layers. The adding
 * methods clear the finalized flag, but the vectors are public, so a direct edit leaves it set and
 * finalize has to be called again.
 */
#include "engine/AnimatorController.h"

#include "engine/Errors.h"

namespace engine {

// The reference points into the vector, so fill it in before adding another parameter, which may
// move the elements. The same goes for layers and states.
AnimatorParameter& AnimatorController::addParameter(std::string name, AnimatorParameterType type) {
    finalized_ = false;
    parameters.push_back({std::move(name), type});
    return parameters.back();
}

AnimatorLayer& AnimatorController::addLayer(std::string name) {
    finalized_ = false;
    layers.push_back({});
    layers.back().name = std::move(name);
    return layers.back();
}

AnimatorState& AnimatorController::addState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    finalized_ = false;
    // With no layer yet, one named "Base Layer" is made, the default argument of addLayer.
    if (layers.empty()) addLayer();
    auto& states = layers.front().states;
    states.push_back({});
    states.back().name = std::move(name);
    states.back().clip = std::move(clip);
    return states.back();
}

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    const AnimatorLayer& l = layers[static_cast<std::size_t>(layer)];
    // "<layer>.<state>" names the same state; state names may hold dots of
    // their own, so the plain name is tried first.
    std::string_view plain = name;
    // For layer "Base Layer" and name "Base Layer.run", the first pass compares the whole text,
    // then the 11 characters of the prefix are cut and the second pass looks for "run". A name
    // without the prefix, or with nothing after the dot, ends after one pass.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < l.states.size(); ++i)
            if (l.states[i].name == plain) return static_cast<int>(i);
        if (name.size() > l.name.size() + 1 && name.substr(0, l.name.size()) == l.name && name[l.name.size()] == '.')
            plain = name.substr(l.name.size() + 1);
        else
            break;
    }
    return -1;
}

namespace {

[[noreturn]] void fail(std::string_view where, const std::string& at, const std::string& what) {
    throw EngineError(std::string(where) + ": " + at + ": " + what);
}

bool numeric(AnimatorParameterType t) { return t == AnimatorParameterType::Float || t == AnimatorParameterType::Int; }

}  // namespace

// Throws at the first problem found. The finalized flag is set only at the end, but indices
// written before the throw stay written.
void AnimatorController::finalize(std::string_view where) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name.empty())
            fail(where, "parameters[" + std::to_string(i) + "]", "a parameter needs a name");
        // Lookups return the first match, so a second parameter of the same name could never be
        // reached.
        for (std::size_t j = 0; j < i; ++j)
            if (parameters[j].name == parameters[i].name)
                fail(where, "parameters[" + std::to_string(i) + "]",
                     "duplicate parameter '" + parameters[i].name + "'");
    }
    if (layers.empty()) fail(where, "layers", "a controller needs at least one layer with a state");

    // The destination is searched in the transition's own layer only, so a transition cannot cross
    // layers. An exit time above 1 is accepted.
    auto resolveTransition = [&](AnimatorTransition& t, int layer, const std::string& at) {
        t.destinationIndex = findState(layer, t.destination);
        if (t.destinationIndex < 0) fail(where, at, "no state '" + t.destination + "'");
        if (t.exitTime < 0.0f) fail(where, at, "exitTime must not be negative");
        for (std::size_t c = 0; c < t.conditions.size(); ++c) {
            auto& cond = t.conditions[c];
            std::string cat = at + ".conditions[" + std::to_string(c) + "]";
            cond.parameterIndex = findParameter(cond.parameter);
            if (cond.parameterIndex < 0) fail(where, cat, "no parameter '" + cond.parameter + "'");
            auto type = parameters[static_cast<std::size_t>(cond.parameterIndex)].type;
            cond.parameterType = type;
            bool ok = false;
            switch (cond.mode) {
                case AnimatorConditionMode::If:
                    ok = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                    break;
                case AnimatorConditionMode::IfNot:
                    // A trigger is refused here: it can be tested for being set, not for being
                    // unset.
                    ok = type == AnimatorParameterType::Bool;
                    break;
                case AnimatorConditionMode::Greater:
                case AnimatorConditionMode::Less:
                    ok = numeric(type);
                    break;
                case AnimatorConditionMode::Equals:
                case AnimatorConditionMode::NotEqual:
                    ok = type == AnimatorParameterType::Int;
                    break;
            }
            if (!ok) fail(where, cat, "mode does not fit the type of parameter '" + cond.parameter + "'");
        }
    };

    int slots = 0, events = 0;
    for (std::size_t li = 0; li < layers.size(); ++li) {
        AnimatorLayer& layer = layers[li];
        std::string lat = "layers[" + std::to_string(li) + "]";
        if (layer.states.empty()) fail(where, lat, "a layer needs at least one state");
        for (std::size_t si = 0; si < layer.states.size(); ++si) {
            AnimatorState& s = layer.states[si];
            std::string sat = lat + ".states[" + std::to_string(si) + "]";
            if (s.name.empty()) fail(where, sat, "a state needs a name");
            for (std::size_t sj = 0; sj < si; ++sj)
                if (layer.states[sj].name == s.name) fail(where, sat, "duplicate state '" + s.name + "'");
            // Reset first, so that finalizing again after the name was emptied leaves no old index
            // behind.
            s.speedParameterIndex = -1;
            if (!s.speedParameter.empty()) {
                s.speedParameterIndex = findParameter(s.speedParameter);
                if (s.speedParameterIndex < 0 ||
                    parameters[static_cast<std::size_t>(s.speedParameterIndex)].type != AnimatorParameterType::Float)
                    fail(where, sat + ".speedParameter", "no float parameter '" + s.speedParameter + "'");
            }
            // Bases are running totals: clips of 3 and 2 tracks get bases 0 and 3, and 5 slots in
            // all. States sharing a clip still get separate slots, and a state without a clip
            // takes none.
            s.trackBase = slots;
            s.eventBase = events;
            if (s.clip) events += static_cast<int>(s.clip->events().size());
            s.exitTimes = false;
            for (const auto& t : s.transitions) s.exitTimes = s.exitTimes || t.hasExitTime;
            s.stillTracks = false;
            s.otherTracks.clear();
            if (s.clip) {
                slots += static_cast<int>(s.clip->tracks().size());
                for (const auto& t : s.clip->tracks()) {
                    if (!AnimationTrack::isTransform(t.property())) {
                        // The index comes from the element's address, so the loop must bind by
                        // reference, not to a copy.
                        s.otherTracks.push_back(static_cast<int>(&t - s.clip->tracks().data()));
                        continue;
                    }
                    const auto& keys = t.keys();
                    // The key count is tested first, so keys.back() is reached only with two or
                    // more keys. A clip that does not loop stays at its end, holding its last
                    // values; if exit times may cut that short, a last key before the end is
                    // needed, such as 0.6 s in a clip of 1 s.
                    s.stillTracks = s.stillTracks || keys.size() < 2 ||
                                    t.interpolation() == AnimationTrack::Interpolation::Step ||
                                    (!s.loop() && (!s.exitTimes || keys.back().time < s.clip->length()));
                }
            }
        }
        // Runs after the loop above has checked every state name in the layer, so a destination
        // may be a later state and matches exactly one name.
        for (std::size_t si = 0; si < layer.states.size(); ++si)
            for (std::size_t ti = 0; ti < layer.states[si].transitions.size(); ++ti)
                resolveTransition(layer.states[si].transitions[ti], static_cast<int>(li),
                                  lat + ".states[" + std::to_string(si) + "].transitions[" + std::to_string(ti) + "]");
        for (std::size_t ti = 0; ti < layer.anyState.size(); ++ti)
            resolveTransition(layer.anyState[ti], static_cast<int>(li), lat + ".anyState[" + std::to_string(ti) + "]");
        // Index 0 is valid because an empty layer was refused above.
        layer.defaultStateIndex = 0;
        if (!layer.defaultState.empty()) {
            layer.defaultStateIndex = findState(static_cast<int>(li), layer.defaultState);
            if (layer.defaultStateIndex < 0)
                fail(where, lat + ".defaultState", "no state '" + layer.defaultState + "'");
        }
    }
    bindingCount_ = slots;
    eventCount_ = events;
    finalized_ = true;
}

}  // namespace engine
