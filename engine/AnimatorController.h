#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool (If also a set trigger); Greater, Less test a float
// or int against the threshold; Equals, NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;                                            // set by AnimatorController::finalize
    AnimatorParameterType parameterType = AnimatorParameterType::Bool;  // likewise
};

// A transition is taken when all its conditions hold (and, with an exit
// time, once the state has played to exitTime, in normalised time; 1 is the
// end of the clip). Transitions are instant: no blending. A trigger in the
// conditions is consumed when the transition is taken.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float offset = 0.0f;               // normalised start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
    int destinationIndex = -1;         // set by finalize
};

// A state plays its clip (a state without a clip lasts 1 s and animates
// nothing) at `speed`, multiplied by the float parameter `speedParameter`
// when one is named.
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    std::string speedParameter;
    std::vector<AnimatorTransition> transitions;  // checked in order
    int speedParameterIndex = -1;                 // set by finalize
    int trackBase = 0;                            // first binding slot of its tracks, set by finalize
    int eventBase = 0;                            // first event slot of its clip's events, set by finalize
    bool exitTimes = false;                       // some transition has an exit time, set by finalize
    // Some position, rotation or scale track may hold still while the state
    // plays (fewer than two keys, step keys, or a clip that may stay on past
    // its last key), set by finalize.
    bool stillTracks = false;
    // Set by finalize: the indices of its clip's tracks other than position,
    // rotation and scale (an animator that leaves its transforms out still
    // applies these).
    std::vector<int> otherTracks;

    float length() const { return clip ? clip->length() : 1.0f; }
    bool loop() const { return clip && clip->loop() && clip->length() > 0.0f; }
};

// Layers run side by side; a later layer's tracks are applied after an
// earlier one's. Any-state transitions are checked before the current
// state's own.
struct AnimatorLayer {
    std::string name = "Base Layer";
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorTransition> anyState;
    int defaultStateIndex = 0;  // set by finalize
};

// The shared, read-only definition behind any number of Animators: the
// parameters with their defaults and the layers of states and transitions.
// A state's full name is the name it is given here (templates name them
// "<template>@<action>", e.g. "unat0100200@wait"); it is unique in its
// layer. "<layer name>.<state name>" ("Base Layer.unat0100200@wait") names
// the same state.
class AnimatorController {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    AnimatorParameter& addParameter(std::string name, AnimatorParameterType type);
    AnimatorLayer& addLayer(std::string name = "Base Layer");
    // Adds to the first layer (made when there is none).
    AnimatorState& addState(std::string name, std::shared_ptr<const AnimationClip> clip = {});

    // Resolves every name to an index and checks the definition; throws
    // EngineError starting with `where` and naming what is wrong (e.g.
    // "layers[0].states[1].transitions[0]: no state 'x'").
    void finalize(std::string_view where = "animator controller");
    bool finalized() const { return finalized_; }

    int findParameter(std::string_view name) const;
    int findState(int layer, std::string_view name) const;  // name or "<layer>.<name>"
    int bindingCount() const { return bindingCount_; }
    int eventCount() const { return eventCount_; }  // of every state's clip

private:
    int bindingCount_ = 0;
    int eventCount_ = 0;
    bool finalized_ = false;
};

}  // namespace engine
